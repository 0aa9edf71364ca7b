// A board of the classic design built on any file as its set's saved board:
// the checks, and the load of what passes them, then a look at the board and
// a second of play.
#include <string>

#include "app/driver.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz_support::ScratchFolder folder;
    fuzz_support::writeBytes(folder.path() + "begin.plist", data, size);
    game::DriverOptions options;
    options.board = true;
    fuzz_support::runProgram(options, folder.path(), "look\nwait 1\nlook\n");
    return 0;
}
