/*
 * Keeps the services of one run in a single Platform object and replaces real sound, browser, Java
 * and log calls with lines in its shared CallRecorder, so their relative order is preserved. The
 * getInstance functions go through Platform::get, which builds a default platform if there is
 * none. setUp ends the previous run before it starts another, and tearDown finishes pending work
 * before the services are destroyed.
 */
#include "engine/platform.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/director.h"
#include "engine/file_writer.h"
#include "engine/missing_resources.h"
#include "engine/sprite.h"

namespace engine {

namespace {
std::unique_ptr<Platform>& current() {
    static std::unique_ptr<Platform> platform;
    return platform;
}

std::string formatFloat(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}
}  // namespace

std::vector<std::string> CallRecorder::take() {
    std::vector<std::string> out;
    out.swap(lines_);
    return out;
}

AudioPlayer* AudioPlayer::getInstance() { return &Platform::get().audio(); }

void AudioPlayer::preloadEffect(const std::string& file) { preloaded_.push_back(file); }

// The settings are written only if at least one differs from its default, and then all four
// appear: a gain of 0.5 alone adds "loop=0 pitch=1 pan=0 gain=0.5". Ids count up from 1.
unsigned AudioPlayer::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    played_.push_back(file);
    std::string line = "sound " + file;
    if (loop || pitch != 1.0f || pan != 0.0f || gain != 1.0f) {
        line += std::string(" loop=") + (loop ? "1" : "0") + " pitch=" + formatFloat(pitch) +
                " pan=" + formatFloat(pan) + " gain=" + formatFloat(gain);
    }
    calls_.record(line);
    return nextId_++;
}

// Matches lower-cased prefixes, so "ru_RU.UTF-8" and "russian" both give Russian; "german" needs
// its own test because it does not start with "de". An empty name and the "C" and "POSIX" locales
// count as English.
LanguageType languageFromName(const std::string& name) {
    std::string lower;
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes.
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.rfind("ru", 0) == 0) return LanguageType::Russian;
    if (lower.rfind("de", 0) == 0 || lower.rfind("german", 0) == 0) return LanguageType::German;
    if (lower.rfind("fr", 0) == 0) return LanguageType::French;
    if (lower.empty() || lower == "c" || lower == "posix" || lower.rfind("en", 0) == 0) return LanguageType::English;
    return LanguageType::Other;
}

bool Device::openURL(const std::string& url) {
    urls_.push_back(url);
    calls_.record("url " + url);
    return true;
}

void JavaBridge::registerStaticMethod(const std::string& className, const std::string& method,
                                      const std::string& signature, Method body) {
    methods_[Key(className, method, signature)] = std::move(body);
}

void JavaBridge::unregisterStaticMethod(const std::string& className, const std::string& method,
                                        const std::string& signature) {
    methods_.erase(Key(className, method, signature));
}

bool JavaBridge::getStaticMethodInfo(MethodInfo& info, const std::string& className, const std::string& method,
                                     const std::string& signature) const {
    info = MethodInfo{className, method, signature, methods_.count(Key(className, method, signature)) != 0};
    return info.found;
}

// Looks the method up again, since it may have been unregistered after `info` was filled; in that
// case nothing is recorded. The line is recorded before the body runs, so it precedes whatever the
// body records.
void JavaBridge::call(const MethodInfo& info, const Argument& argument) {
    if (!info.found) return;
    auto it = methods_.find(Key(info.className, info.methodName, info.signature));
    if (it == methods_.end()) return;
    std::string line = "jni " + info.methodName + " " + info.signature;
    if (argument.kind == Argument::Kind::Int) line += " " + std::to_string(argument.value);
    if (argument.kind == Argument::Kind::Bool) line += argument.value ? " true" : " false";
    calls_.record(line);
    if (it->second) it->second(argument);
}

void JavaBridge::callStaticVoidMethod(const MethodInfo& info) { call(info, Argument{}); }

void JavaBridge::callStaticVoidMethod(const MethodInfo& info, int value) {
    call(info, Argument{Argument::Kind::Int, value});
}

void JavaBridge::callStaticVoidMethod(const MethodInfo& info, bool value) {
    call(info, Argument{Argument::Kind::Bool, value ? 1 : 0});
}

RandomSource* RandomSource::getInstance() { return &Platform::get().random(); }

// The index wraps: with three numbers the fourth draw has drawn_ = 3 and yields number 0 again. An
// empty list gives 0 and leaves drawn_ unchanged.
std::uint32_t ScriptedRandom::next() {
    if (numbers_.empty()) return 0;
    return numbers_[drawn_++ % numbers_.size()];
}

void Log::print(Priority priority, const std::string& tag, const std::string& text) {
    // Indexed by priority, so the letters must keep the order of the enum: Warn is 3 and gives
    // 'W'.
    static const char* const letters = "VDIWE";
    calls_.record(std::string("log ") + letters[static_cast<int>(priority)] + "/" + tag + ": " + text);
}

void Platform::setUp(const Config& config) {
    tearDown();
    auto p = std::make_unique<Platform>();
    takeUmaskForNewFiles();
    std::string writable = config.writablePath;
    makeDirectories(writable);
    p->files_ = std::make_unique<FileUtils>(config.resourceRoot, writable);
    p->log_ = std::make_unique<Log>(p->calls_);
    // Takes the raw log pointer, so the log has to be created first.
    p->settings_ = std::make_unique<SettingsStore>(p->files_->getWritablePath() + kSettingsFile, p->log_.get());
    p->audio_ = std::make_unique<AudioPlayer>(p->calls_);
    p->device_ = std::make_unique<Device>(p->calls_, config.language);
    p->jni_ = std::make_unique<JavaBridge>(p->calls_);
    p->random_ = std::make_unique<SeededRandom>(config.seed);
    // Moving the pointer leaves the Platform at its address, so the references to calls_ held by
    // the services stay valid.
    current() = std::move(p);
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    clearMissingResources();
}

void Platform::tearDown() {
    if (!current()) return;
    // Runs while current() is still set; otherwise a service request during the reset would make
    // get() build a default platform.
    Director::getInstance()->reset();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    // What the run handed over reaches its data folder before the folder
    // can be given up.
    waitForPendingWrites();
    current().reset();
}

bool Platform::isSetUp() { return current() != nullptr; }

Platform& Platform::get() {
    if (!current()) setUp(Config{"", "/tmp/dravomel-unset/", LanguageType::English, 1});
    return *current();
}

}  // namespace engine
