#include "tests/fuzz/fuzz_support.h"

#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/driver.h"

namespace fuzz_support {

ScratchFolder::ScratchFolder() {
    std::string pattern = "/tmp/dravomel-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern + "/";
}

ScratchFolder::~ScratchFolder() {
    ::nftw(path_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
           FTW_DEPTH | FTW_PHYS);
}

void writeBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

int runProgram(game::DriverOptions options, const std::string& dataFolder, const std::string& script) {
    options.dataDir = dataFolder;
    options.assetsDir = DRAVOMEL_ASSETS_DIR;
    options.seed = 1;
    options.scriptFile.clear();
    std::istringstream commands(script);
    std::ostringstream out;
    std::ostringstream err;
    return game::runDriver(options, "dravomel", commands, out, err);
}

}  // namespace fuzz_support
