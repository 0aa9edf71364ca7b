#include "app/driver.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "app/ad_bridge.h"
#include "app/app_delegate.h"
#include "app/board_view.h"
#include "common/level_sets.h"
#include "common/navigation.h"
#include "engine/director.h"
#include "engine/dump.h"
#include "engine/file_utils.h"
#include "engine/file_writer.h"
#include "engine/folder_lock.h"
#include "engine/missing_resources.h"
#include "engine/platform.h"
#include "engine/plist.h"

namespace game {

namespace {

constexpr const char* kUsage =
    "usage: dravomel [--frame WxH] [--language english|russian] [--data DIR] [--assets DIR] "
    "[--seed N] [--script FILE] [--board]";

struct CommandHelp {
    const char* command;
    const char* what;
};
constexpr CommandHelp kCommandHelp[] = {
    {"tap X Y", "touch the window at X Y and let go (points, origin lower left)"},
    {"wait S", "run the frame loop for S seconds"},
    {"key back", "press and release the Back key"},
    {"background", "send the app to the background: taps and keys are dropped until foreground"},
    {"foreground", "bring the app back"},
    {"set KEY VALUE", "store a setting (a whole number, else text) and flush the settings"},
    {"dump", "print the running scene"},
    {"look", "draw the running board as text"},
    {"settings", "print the stored settings"},
    {"calls", "print the platform calls (sounds, banner, links, log) since the last calls"},
    {"quit", "end the program"},
};

struct ExitHelp {
    int status;
    const char* meaning;
};
constexpr ExitHelp kExitHelp[] = {
    {kExitOk, "the commands ran out, quit, or the app ended (then no later command runs)"},
    {kExitNoFirstScreen, "the first screen, or the board of --board, could not be built (the missing file is named)"},
    {kExitBadUsage, "a bad option or command, no data folder, no assets, the data folder in use, or a file there "
                    "that cannot be read (each is named)"},
    {kExitWriteFailed, "a file could not be written, even when tried again at the end (each is named)"},
};

bool parseWholeNumber(const std::string& text, long long& value) {
    if (text.empty() || text.size() > 18) return false;
    std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) return false;
    for (std::size_t j = i; j < text.size(); ++j) {
        if (text[j] < '0' || text[j] > '9') return false;
    }
    value = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

bool parseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> value;
    return !in.fail() && in.eof() && std::isfinite(value);
}

bool parseFrame(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!parseWholeNumber(text.substr(0, x), a) || !parseWholeNumber(text.substr(x + 1), b)) return false;
    if (a <= 0 || b <= 0 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::string(xdg) + "/dravomel";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/dravomel";
    }
    return "";
}

std::string folderOfProgram(const std::string& programPath) {
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string path = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : programPath;
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string defaultAssetsDir(const std::string& programPath) {
    const std::string beside = folderOfProgram(programPath) + "/assets";
    if (engine::fileExists(beside + "/iphone/block.plist")) return beside;
#ifdef DRAVOMEL_DEFAULT_ASSETS
    return DRAVOMEL_DEFAULT_ASSETS;
#else
    return beside;
#endif
}

// `path` from the current folder; empty stays empty.
std::string absolutePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    char buffer[4096];
    if (::getcwd(buffer, sizeof buffer) == nullptr) return path;
    const std::string folder = buffer;
    return folder.back() == '/' ? folder + path : folder + "/" + path;
}

// The host activity as the app's Java part offers it.
void registerHostActivity(engine::JavaBridge& bridge) {
    bridge.registerStaticMethod(kHostActivityClass, "showAdmobJNI", "()V");
    bridge.registerStaticMethod(kHostActivityClass, "hideAdmobJNI", "()V");
    bridge.registerStaticMethod(kHostActivityClass, "setAdmobVisibleJNI", "(I)V");
    bridge.registerStaticMethod(kHostActivityClass, "setVisibleAdmobJNI", "(Z)V");
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// One line a file: "cannot write FILE: REASON".
void reportFailedWrites(const std::vector<engine::FailedWrite>& failed, std::ostream& err) {
    for (const engine::FailedWrite& f : failed) err << "dravomel: cannot write " << f.path << ": " << f.reason << "\n";
}

// The signal that asked the program to end (SIGINT, SIGTERM, SIGHUP), or 0.
volatile sig_atomic_t g_endingSignal = 0;
// /dev/null, put in the place of standard input by the handler, so that a
// read of commands that waits there, or is about to, ends at once.
int g_noMoreInput = -1;

void onEndingSignal(int signal) {
    g_endingSignal = signal;
    if (g_noMoreInput >= 0) ::dup2(g_noMoreInput, STDIN_FILENO);
}

bool endingSignalCame() { return g_endingSignal != 0; }

// From its construction to its end, a signal that asks the program to end
// stops the commands: the program then ends as after the last command,
// with 128 + the signal's number. The handlers before it come back after.
class EndingSignals {
public:
    EndingSignals() {
        g_endingSignal = 0;
        g_noMoreInput = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        struct sigaction on {};
        on.sa_handler = onEndingSignal;
        sigemptyset(&on.sa_mask);
        on.sa_flags = 0;  // no restart: a read of commands that waits gives up
        for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &on, &before_[i]);
    }
    ~EndingSignals() {
        for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &before_[i], nullptr);
        if (g_noMoreInput >= 0) ::close(g_noMoreInput);
        g_noMoreInput = -1;
    }
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

    // The exit status of a program that a signal ended, else `status`.
    static int exitStatus(int status) { return endingSignalCame() ? 128 + g_endingSignal : status; }

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction before_[std::size(kSignals)] {};
};

class Session {
public:
    Session(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    // Returns -1 to go on, else the exit code.
    int command(const std::string& rawLine, int lineNumber) {
        std::string line = rawLine;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> w = words(line);
        if (w.empty()) return -1;
        const std::string& name = w[0];
        auto fail = [&](const std::string& message) {
            err_ << "dravomel: line " << lineNumber << ": " << message << "\n";
            return kExitBadUsage;
        };
        auto* director = engine::Director::getInstance();
        // A device delivers no input to an app in the background.
        auto dropped = [&](const std::string& what) {
            err_ << "dravomel: line " << lineNumber << ": " << what << " dropped: the app is in the background\n";
        };
        if (name == "tap") {
            double x = 0, y = 0;
            if (w.size() != 3 || !parseNumber(w[1], x) || !parseNumber(w[2], y)) {
                return fail("tap needs two numbers: tap X Y");
            }
            if (inBackground_) {
                dropped("tap");
                return -1;
            }
            director->getEventDispatcher().dispatchTap(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
            engine::AutoreleasePool::drain();
        } else if (name == "wait") {
            double seconds = 0;
            if (w.size() != 2 || !parseNumber(w[1], seconds) || seconds < 0 || seconds > 86400) {
                return fail("wait needs a number of seconds from 0 to 86400: wait S");
            }
            const long frames = std::lround(seconds * engine::kFramesPerSecond);
            for (long i = 0; i < frames && !director->hasEnded() && !endingSignalCame(); ++i) director->mainLoop();
        } else if (name == "key") {
            if (w.size() != 2 || w[1] != "back") return fail("the only key is back: key back");
            if (inBackground_) {
                dropped("key back");
                return -1;
            }
            director->getEventDispatcher().dispatchKeyReleased(engine::KeyCode::Back);
            engine::AutoreleasePool::drain();
        } else if (name == "background" || name == "foreground") {
            if (w.size() != 1) return fail(name + " takes no argument");
            inBackground_ = name == "background";
            if (inBackground_) {
                appDelegate()->applicationDidEnterBackground();
                // The system may end an app in the background: what it
                // could not write is tried again now, and named if it
                // still fails.
                reportFailedWrites(engine::writeFailedFilesAgain(), err_);
            } else {
                appDelegate()->applicationWillEnterForeground();
            }
        } else if (name == "set") {
            if (w.size() < 3) return fail("set needs a key and a value: set KEY VALUE");
            if (line.find('\0') != std::string::npos) return fail("set takes no NUL byte in its key or value");
            // The value is the rest of the line after the key.
            std::string rest = line.substr(line.find(w[1], line.find("set") + 3) + w[1].size());
            const auto first = rest.find_first_not_of(" \t");
            const auto last = rest.find_last_not_of(" \t\r");
            const std::string value = rest.substr(first, last - first + 1);
            auto* store = engine::SettingsStore::getInstance();
            long long number = 0;
            if (parseWholeNumber(value, number) && number >= INT32_MIN && number <= INT32_MAX) {
                store->setIntegerForKey(w[1], static_cast<int>(number));
            } else {
                store->setStringForKey(w[1], value);
            }
            // A write that fails is a write like any other: the end names it.
            if (!store->flush() && store->lastFlushWasTooLarge()) {
                return fail("set would make the settings file larger than " +
                            std::to_string(engine::plist::kMaxFileBytes) +
                            " bytes, the most that is read back: nothing was written");
            }
        } else if (name == "dump") {
            if (w.size() != 1) return fail("dump takes no argument");
            engine::Scene* scene = director->getRunningScene();
            if (scene == nullptr) {
                out_ << "(no scene)\n";
            } else {
                out_ << engine::dumpTree(scene);
            }
        } else if (name == "look") {
            if (w.size() != 1) return fail("look takes no argument");
            out_ << lookAtRunningBoard();
        } else if (name == "settings") {
            if (w.size() != 1) return fail("settings takes no argument");
            for (const auto& [key, value] : engine::SettingsStore::getInstance()->entries()) {
                out_ << key << "=" << value << "\n";
            }
        } else if (name == "calls") {
            if (w.size() != 1) return fail("calls takes no argument");
            for (const auto& call : engine::Platform::get().calls().take()) out_ << call << "\n";
        } else if (name == "quit") {
            if (w.size() != 1) return fail("quit takes no argument");
            return kExitOk;
        } else {
            return fail("unknown command '" + name + "'");
        }
        out_.flush();
        return -1;
    }

private:
    std::ostream& out_;
    std::ostream& err_;
    bool inBackground_ = false;
};

bool holdsScreen(const engine::Scene* scene) { return scene != nullptr && !scene->getChildren().empty(); }

// What the sprite, label and frame-cache creators could not find, for the
// message about a screen that was not built.
std::string missingFiles() {
    std::string text;
    for (const engine::MissingResource& m : engine::missingResources()) {
        text += std::string(text.empty() ? ": cannot find the " : ", the ") + engine::kindName(m.kind) + " \"" +
                m.name + "\"";
    }
    return text;
}

// The files of the data folder that the game reads: one that is there but
// cannot be read is no damaged file to be set aside or replaced. The start
// names it and changes nothing.
bool gameFilesReadable(const std::string& folder, std::ostream& err) {
    std::vector<std::string> files{engine::Platform::kSettingsFile};
    for (int set = kBeginner; set <= kMaster; ++set) files.push_back(levelSetInfo(set)->savedBoardFile);
    const std::string prefix = folder.back() == '/' ? folder : folder + "/";
    for (const std::string& file : files) {
        if (const auto why = engine::whyUnreadable(prefix + file)) {
            err << "dravomel: cannot read " << prefix + file << ": " << *why << "\n";
            return false;
        }
    }
    return true;
}

// Every run of the program ends here, whatever ended it.
int endProgram(int status, std::ostream& err) {
    // THE single place where the program waits for the files still being
    // written: every exit passes here. The game has stopped by now (after the
    // app's end the engine's end has run), and the tear-down writes nothing.
    // A file whose newest write failed is written once more.
    const std::vector<engine::FailedWrite> failed = engine::writeFailedFilesAgain();
    reportFailedWrites(failed, err);
    engine::Platform::tearDown();
    destroyAppDelegate();
    return !failed.empty() && status == kExitOk ? kExitWriteFailed : status;
}

}  // namespace

void printHelp(std::ostream& out) {
    out << kUsage << "\n\nCommands, one a line, from --script FILE or standard input (# starts a comment):\n";
    for (const CommandHelp& c : kCommandHelp) {
        out << "  " << std::left << std::setw(16) << c.command << c.what << "\n";
    }
    out << "\nExit status:\n";
    for (const ExitHelp& e : kExitHelp) out << "  " << e.status << "  " << e.meaning << "\n";
    out << "  128+N  signal N (SIGINT, SIGTERM or SIGHUP) ended the commands; the files were written first\n";
}

bool parseDriverOptions(const std::vector<std::string>& args, DriverOptions& options, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                err << "dravomel: " << a << " needs a value\n";
                return false;
            }
            out = args[++i];
            return true;
        };
        // An empty value would fall back to the default: a script's unset
        // variable must not write into the player's real data folder, nor
        // turn a script into standard input.
        auto given = [&](std::string& out, const char* what) {
            if (!value(out)) return false;
            if (!out.empty()) return true;
            err << "dravomel: no " << what << " given\n";
            return false;
        };
        std::string v;
        if (a == "--frame") {
            if (!value(v)) return false;
            if (!parseFrame(v, options.frameWidth, options.frameHeight)) {
                err << "dravomel: --frame takes WIDTHxHEIGHT in pixels, for example 640x960\n";
                return false;
            }
        } else if (a == "--language") {
            if (!value(v)) return false;
            if (v != "english" && v != "russian") {
                err << "dravomel: --language takes english or russian\n";
                return false;
            }
            options.language = v;
        } else if (a == "--data") {
            if (!given(options.dataDir, "data folder")) return false;
        } else if (a == "--assets") {
            if (!given(options.assetsDir, "asset folder")) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            long long seed = 0;
            if (!parseWholeNumber(v, seed) || seed < 0 || seed > UINT32_MAX) {
                err << "dravomel: --seed takes a whole number from 0 to 4294967295\n";
                return false;
            }
            options.seed = static_cast<std::uint32_t>(seed);
        } else if (a == "--script") {
            if (!given(options.scriptFile, "script")) return false;
        } else if (a == "--board") {
            options.board = true;
        } else if (a == "--help" || a == "-h") {
            options.help = true;
            return true;
        } else {
            err << "dravomel: unknown option '" << a << "'\n" << kUsage << "\n";
            return false;
        }
    }
    return true;
}

namespace {

// Start-up, the first screen and the commands; answers the exit status.
// `lock` keeps the data folder for the whole run, past the last write.
int runSession(const DriverOptions& options, const std::string& programPath, std::istream& commands,
               std::ostream& out, std::ostream& err, std::optional<engine::FolderLock>& lock) {
    engine::Platform::Config config;
    // Absolute once, here: a relative folder would otherwise be looked up
    // through the asset search paths.
    config.resourceRoot = absolutePath(options.assetsDir.empty() ? defaultAssetsDir(programPath) : options.assetsDir);
    config.writablePath = absolutePath(options.dataDir.empty() ? defaultDataDir() : options.dataDir);
    if (config.writablePath.empty()) {
        err << "dravomel: no data folder: set --data, XDG_DATA_HOME or HOME\n";
        return kExitBadUsage;
    }
    // Before the data folder is touched: a start that cannot play makes
    // nothing there.
    if (!engine::fileExists(config.resourceRoot + "/iphone/block.plist")) {
        err << "dravomel: no assets in " << config.resourceRoot << " (use --assets DIR)\n";
        return kExitBadUsage;
    }
    if (!engine::makeDirectories(config.writablePath)) {
        err << "dravomel: cannot make the data folder " << config.writablePath << "\n";
        return kExitBadUsage;
    }
    // Before anything reads or sweeps the folder: another program's files
    // there, its temporary ones included, are its own.
    bool inUse = false;
    lock = engine::FolderLock::acquire(config.writablePath, inUse);
    if (!lock) {
        if (inUse) {
            err << "dravomel: the data folder " << config.writablePath << " is in use by another dravomel\n";
        } else {
            err << "dravomel: cannot lock the data folder " << config.writablePath << ": " << std::strerror(errno)
                << "\n";
        }
        return kExitBadUsage;
    }
    if (!gameFilesReadable(config.writablePath, err)) return kExitBadUsage;
    const char* lang = std::getenv("LANG");
    config.language = options.language.empty() ? engine::languageFromName(lang ? lang : "")
                                               : engine::languageFromName(options.language);
    if (options.seed) {
        config.seed = *options.seed;
    } else {
        config.seed = static_cast<std::uint32_t>(
            std::chrono::system_clock::now().time_since_epoch().count() ^ static_cast<long long>(::getpid()));
        err << "dravomel: seed " << config.seed << "\n";
    }
    engine::Platform::setUp(config);
    registerHostActivity(engine::Platform::get().jni());

    // Start-up as the engine runs it: the view, the library's hook, the GL
    // attributes, then the end of launching.
    auto* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::createWithFrameSize(
        "dravomel", engine::Size(static_cast<float>(options.frameWidth), static_cast<float>(options.frameHeight))));
    dravomel_app_init();
    appDelegate()->initGLContextAttrs();
    appDelegate()->applicationDidFinishLaunching();
    const char* firstScreen = "the title screen";
    if (options.board) {
        openBoardAsFirstScene();
        firstScreen = "the board";
    }
    engine::AutoreleasePool::drain();
    if (!holdsScreen(director->getRunningScene())) {
        // An empty scene takes neither a tap nor the Back key: there is
        // nothing to run the commands on.
        err << "dravomel: " << firstScreen << " could not be built" << missingFiles() << "\n";
        return kExitNoFirstScreen;
    }

    Session session(out, err);
    std::string line;
    int lineNumber = 0;
    // A later screen that cannot be built leaves the one below running, and
    // the commands go on; what it lacked is said once, then forgotten.
    struct NotBuiltReport {
        NotBuiltReport(std::ostream& err, const int& lineNumber) {
            setScreenNotBuiltHook([&err, &lineNumber] {
                err << "dravomel: line " << lineNumber << ": a screen could not be built" << missingFiles() << "\n";
                engine::clearMissingResources();
            });
        }
        ~NotBuiltReport() { setScreenNotBuiltHook(nullptr); }
    } report(err, lineNumber);
    while (!endingSignalCame() && std::getline(commands, line)) {
        if (endingSignalCame()) break;  // the line came in after the signal
        const int result = session.command(line, ++lineNumber);
        if (result >= 0) return result;
        if (director->hasEnded()) {
            // The app is gone: the engine's end runs at the next frame, and
            // no later command runs.
            director->mainLoop();
            return kExitOk;
        }
    }
    return kExitOk;
}

}  // namespace

int runDriver(const DriverOptions& options, const std::string& programPath, std::istream& commands,
              std::ostream& out, std::ostream& err) {
    const EndingSignals signals;
    std::optional<engine::FolderLock> lock;
    const int status = endProgram(runSession(options, programPath, commands, out, err, lock), err);
    return EndingSignals::exitStatus(status);
}

}  // namespace game
