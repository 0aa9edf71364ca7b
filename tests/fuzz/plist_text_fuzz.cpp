// The property-list reader on any text, and the writer and the reader again
// on what it read.
#include <string>

#include "engine/collections.h"
#include "engine/plist.h"
#include "engine/ref.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::RefPtr<engine::Dictionary> dict(engine::Dictionary::create());
    if (engine::plist::readDictionaryText(text, *dict)) {
        const std::string written = engine::plist::writeDictionaryText(*dict);
        engine::RefPtr<engine::Dictionary> again(engine::Dictionary::create());
        engine::plist::readDictionaryText(written, *again);
    }
    engine::AutoreleasePool::drain();
    return 0;
}
