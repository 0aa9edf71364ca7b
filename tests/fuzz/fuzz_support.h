#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace game {
struct DriverOptions;
}

// What the fuzz targets share.
namespace fuzz_support {

// A new empty folder in the system's temporary folder ($TMPDIR, else /tmp),
// removed with everything in it when the object goes. The path ends in "/".
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Writes `size` bytes to `path`, replacing the file.
void writeBytes(const std::string& path, const std::uint8_t* data, std::size_t size);

// Runs the program on `commands` with the project's assets, a fixed seed
// and `dataFolder`, its output dropped; the other options as given.
int runProgram(game::DriverOptions options, const std::string& dataFolder, std::istream& commands);
int runProgram(game::DriverOptions options, const std::string& dataFolder, const std::string& script);

}  // namespace fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
