#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/driver.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    game::DriverOptions options;
    // Nothing has started yet: these exits leave no file being written.
    if (!game::parseDriverOptions(args, options, std::cerr)) return game::kExitBadUsage;
    if (options.help) {
        game::printHelp(std::cout);
        return game::kExitOk;
    }
    if (!options.scriptFile.empty()) {
        // A folder opens as a stream that then reads nothing: it would run
        // no command and pass for an empty script.
        std::error_code ignored;
        if (std::filesystem::is_directory(options.scriptFile, ignored)) {
            std::cerr << "dravomel: cannot read the script " << options.scriptFile << ": it is a folder\n";
            return game::kExitBadUsage;
        }
        std::ifstream script(options.scriptFile);
        if (!script) {
            std::cerr << "dravomel: cannot read the script " << options.scriptFile << ": " << std::strerror(errno)
                      << "\n";
            return game::kExitBadUsage;
        }
        return game::runDriver(options, argv[0], script, std::cout, std::cerr);
    }
    return game::runDriver(options, argv[0], std::cin, std::cout, std::cerr);
}
