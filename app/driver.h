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
    std::string scriptFile;  // empty: standard input
    bool board = false;      // open a board instead of the title
};

// Parses the command line; on a bad option writes a message and returns false.
bool parseDriverOptions(const std::vector<std::string>& args, DriverOptions& options, std::ostream& err);

// Runs the game and the commands; returns the exit code (0, or 2 on a bad
// command). `programPath` locates the assets installed beside the program.
int runDriver(const DriverOptions& options, const std::string& programPath, std::istream& commands,
              std::ostream& out, std::ostream& err);

}  // namespace game
