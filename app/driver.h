#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The headless program: the game run on the engine stand-in, driven by a
// script of commands, one a line.
struct DriverOptions {
    int frameWidth = 640;
    int frameHeight = 960;
    std::string language;    // "english" or "russian"; empty: from LANG
    std::string dataDir;     // empty: $XDG_DATA_HOME/dravomel or ~/.local/share/dravomel
    std::string assetsDir;   // empty: beside the program
    std::optional<std::uint32_t> seed;
    std::string scriptFile;  // not given: standard input
    bool board = false;      // open a board instead of the title
    bool help = false;       // --help or -h: print the help and run nothing
};

// The program's exit statuses.
inline constexpr int kExitOk = 0;              // the commands ran out, `quit`, or the app ended
inline constexpr int kExitNoFirstScreen = 1;   // the first screen (or the --board board) could not be built
inline constexpr int kExitBadUsage = 2;        // a bad option or command, no data folder, no assets, the
                                               // data folder in use by another program, a file there that
                                               // cannot be read
inline constexpr int kExitWriteFailed = 3;     // a file could not be written, even when tried again at the end

// The usage line, the commands and the exit statuses.
void printHelp(std::ostream& out);

// Parses the command line; on a bad option writes a message and returns
// false. After --help or -h the rest is not looked at.
bool parseDriverOptions(const std::vector<std::string>& args, DriverOptions& options, std::ostream& err);

// Runs the game and the commands; returns the exit status. Commands stop at
// the end of the input, at `quit`, at a bad command, when the app has ended
// (the Back key on a title, a pop that leaves no scene), or at SIGINT,
// SIGTERM or SIGHUP (the status is then 128 + the signal's number): then no
// later command runs, and the files are written as at every end. `programPath` locates the assets installed beside the
// program.
int runDriver(const DriverOptions& options, const std::string& programPath, std::istream& commands,
              std::ostream& out, std::ostream& err);

}  // namespace game
