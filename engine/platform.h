#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/file_utils.h"
#include "engine/settings_store.h"

namespace engine {

// Everything the game asks of the platform, one line per call, in order.
class CallRecorder {
public:
    void record(std::string line) { lines_.push_back(std::move(line)); }
    // The lines since the last take, which are then forgotten.
    std::vector<std::string> take();
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

// Sound effects; no audio device is needed, each call is recorded.
class AudioPlayer {
public:
    explicit AudioPlayer(CallRecorder& calls) : calls_(calls) {}
    static AudioPlayer* getInstance();
    void preloadEffect(const std::string& file);
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    const std::vector<std::string>& preloaded() const { return preloaded_; }
    const std::vector<std::string>& played() const { return played_; }

private:
    CallRecorder& calls_;
    std::vector<std::string> preloaded_;
    std::vector<std::string> played_;
    unsigned nextId_ = 1;
};

enum class LanguageType { English, Russian, German, French, Other };
LanguageType languageFromName(const std::string& name);  // "russian", "ru_RU.UTF-8", …

// The device: its language and the system browser.
class Device {
public:
    Device(CallRecorder& calls, LanguageType language) : calls_(calls), language_(language) {}
    LanguageType getCurrentLanguage() const { return language_; }
    void setCurrentLanguage(LanguageType language) { language_ = language; }
    // Opens a link in the system browser; recorded.
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return urls_; }

private:
    CallRecorder& calls_;
    LanguageType language_;
    std::vector<std::string> urls_;
};

// The bridge to the host activity's static Java methods. The program (or a
// test) registers the methods that the host offers; calls are recorded.
class JavaBridge {
public:
    struct Argument {
        enum class Kind { None, Int, Bool } kind = Kind::None;
        int value = 0;
    };
    using Method = std::function<void(const Argument&)>;
    struct MethodInfo {
        std::string className, methodName, signature;
        bool found = false;
    };

    explicit JavaBridge(CallRecorder& calls) : calls_(calls) {}
    void registerStaticMethod(const std::string& className, const std::string& method, const std::string& signature,
                              Method body = {});
    void unregisterStaticMethod(const std::string& className, const std::string& method,
                                const std::string& signature);
    // Looks a static method up by class, name and signature.
    bool getStaticMethodInfo(MethodInfo& info, const std::string& className, const std::string& method,
                             const std::string& signature) const;
    void callStaticVoidMethod(const MethodInfo& info);
    void callStaticVoidMethod(const MethodInfo& info, int value);
    void callStaticVoidMethod(const MethodInfo& info, bool value);

private:
    void call(const MethodInfo& info, const Argument& argument);
    using Key = std::tuple<std::string, std::string, std::string>;
    CallRecorder& calls_;
    std::map<Key, Method> methods_;
};

// Uniform unsigned 32-bit numbers.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::uint32_t next() = 0;
    static RandomSource* getInstance();
};

class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    std::uint32_t next() override { return static_cast<std::uint32_t>(engine_()); }

private:
    std::mt19937 engine_;
};

// Hands out the numbers it was given, in order, then starts again.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<std::uint32_t> numbers) : numbers_(std::move(numbers)) {}
    std::uint32_t next() override;
    std::size_t drawn() const { return drawn_; }

private:
    std::vector<std::uint32_t> numbers_;
    std::size_t drawn_ = 0;
};

// The system log; lines are recorded.
class Log {
public:
    explicit Log(CallRecorder& calls) : calls_(calls) {}
    enum class Priority { Verbose, Debug, Info, Warn, Error };
    void print(Priority priority, const std::string& tag, const std::string& text);

private:
    CallRecorder& calls_;
};

// The platform services of one run. The program sets them up; tests set up
// their own, with a temporary data folder and a replaceable random source.
class Platform {
public:
    struct Config {
        std::string resourceRoot;   // the assets folder
        std::string writablePath;   // the data folder; made when missing
        LanguageType language = LanguageType::English;
        std::uint32_t seed = 1;
    };

    static void setUp(const Config& config);
    static void tearDown();
    static bool isSetUp();
    static Platform& get();

    FileUtils& files() { return *files_; }
    SettingsStore& settings() { return *settings_; }
    AudioPlayer& audio() { return *audio_; }
    Device& device() { return *device_; }
    JavaBridge& jni() { return *jni_; }
    RandomSource& random() { return *random_; }
    void setRandom(std::unique_ptr<RandomSource> random) { random_ = std::move(random); }
    Log& log() { return *log_; }
    CallRecorder& calls() { return calls_; }

    // The settings file inside the data folder.
    static constexpr const char* kSettingsFile = "settings.plist";

private:
    CallRecorder calls_;
    std::unique_ptr<FileUtils> files_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<AudioPlayer> audio_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<JavaBridge> jni_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<Log> log_;
};

}  // namespace engine
