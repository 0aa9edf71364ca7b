// The settings store loading any file as its settings file.
#include <string>

#include "engine/settings_store.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz_support::ScratchFolder folder;
    const std::string path = folder.path() + "settings.plist";
    // The input has to be on disk before the store is built on its path.
    fuzz_support::writeBytes(path, data, size);
    const engine::SettingsStore store(path);
    // Each entry is read both as an integer and as a bool, whatever its value looks like.
    for (const auto& entry : store.entries()) {
        store.getIntegerForKey(entry.first);
        store.getBoolForKey(entry.first);
    }
    return 0;
}
