// The program run on any input as its script, in a fresh data folder. A
// first line "%% OPTIONS" gives it command-line options. Waits longer than a
// few seconds are cut short here, so that one input stays cheap; the program
// itself keeps its limits.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr double kLongestWait = 3.0;

std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The line, or a wait of at most kLongestWait when it asks for more.
std::string capped(const std::string& line) {
    const std::vector<std::string> w = wordsOf(line.substr(0, line.find('#')));
    if (w.size() != 2 || w[0] != "wait") return line;
    return std::strtod(w[1].c_str(), nullptr) > kLongestWait ? "wait 3" : line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    game::DriverOptions options;
    std::string line;
    std::string script;
    bool first = true;
    while (std::getline(input, line)) {
        if (first && line.compare(0, 2, "%%") == 0) {
            std::ostringstream ignored;
            if (!game::parseDriverOptions(wordsOf(line.substr(2)), options, ignored)) return 0;
        } else {
            script += capped(line) + "\n";
        }
        first = false;
    }
    const fuzz_support::ScratchFolder folder;
    fuzz_support::runProgram(options, folder.path(), script);
    return 0;
}
