// The sprite-frame cache reading any file as a sheet, and sprites made from
// frames a board asks for.
#include <string>

#include "engine/collections.h"
#include "engine/platform.h"
#include "engine/sprite.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, because the platform is set up once per process with its data folder in here; a
    // folder made for each input would vanish under it after the first.
    static const fuzz_support::ScratchFolder folder;
    if (!engine::Platform::isSetUp()) {
        engine::Platform::setUp(engine::Platform::Config{DRAVOMEL_ASSETS_DIR, folder.path() + "data/"});
    }
    const std::string sheet = folder.path() + "sheet.plist";
    fuzz_support::writeBytes(sheet, data, size);
    auto* cache = engine::SpriteFrameCache::getInstance();
    if (cache->addSpriteFramesWithFile(sheet)) {
        for (const char* name : {"blok_blue.png", "blok_redL.png", "header.png"}) {
            if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name)) {
                static_cast<void>(sprite->getBoundingBox());
            }
        }
    }
    // The cache is shared by all inputs in the process, so this sheet's frames go before the next
    // input writes another sheet to the same path.
    cache->removeSpriteFramesFromFile(sheet);
    engine::AutoreleasePool::drain();
    return 0;
}
