/*
 * Gives the fuzz targets a throwaway folder, a way to put raw input into a file there, and a run
 * of the whole program inside the fuzzing process. A target makes the folder first, writes its
 * input under that path and then passes the path on as the data folder. The folder object must
 * outlive the run, because its destructor deletes the tree.
 */
#include "tests/fuzz/fuzz_support.h"

#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "app/driver.h"

namespace fuzz_support {

namespace {

// The system's temporary folder: TMPDIR when it names one, else /tmp. The
// user may keep /tmp small, and a fuzzer makes a folder for every input.
std::string temporaryFolder() {
    const char* given = std::getenv("TMPDIR");
    std::string folder = given != nullptr && *given != '\0' ? given : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

ScratchFolder::ScratchFolder() {
    const std::string parent = temporaryFolder();
    std::string pattern = parent + "/dravomel-fuzz-XXXXXX";
    // mkdtemp() writes the chosen name over the six X's in place, so `pattern` holds the real path
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "cannot make a scratch folder in %s\n", parent.c_str());
        std::abort();
    }
    path_ = pattern + "/";
}

// FTW_DEPTH visits a folder's contents before the folder, so remove() meets it already emptied;
// FTW_PHYS removes a link itself and never follows it.
ScratchFolder::~ScratchFolder() {
    ::nftw(path_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
           FTW_DEPTH | FTW_PHYS);
}

void writeBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

int runProgram(game::DriverOptions options, const std::string& dataFolder, std::istream& commands) {
    // These replace whatever the caller's options held, including those a script's first line set.
    options.dataDir = dataFolder;
    options.assetsDir = DRAVOMEL_ASSETS_DIR;
    options.seed = 1;
    options.scriptFile.clear();
    std::ostringstream out;
    std::ostringstream err;
    return game::runDriver(options, "dravomel", commands, out, err);
}

int runProgram(game::DriverOptions options, const std::string& dataFolder, const std::string& script) {
    std::istringstream commands(script);
    return runProgram(std::move(options), dataFolder, commands);
}

}  // namespace fuzz_support
