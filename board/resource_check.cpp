// Whether a board has everything it is drawn with. A board that lacks a
// block frame shows holes that no launch can fill, so its level can never
// end; one that lacks a button cannot be left. Such a board is not built.
#include <algorithm>
#include <iterator>
#include <string>

#include "board/board_rules.h"
#include "board/layout.h"
#include "common/pictures.h"
#include "common/settings_keys.h"
#include "engine/label.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"

namespace game {

namespace {

// Every arrow a block can show: one for each queue's direction.
constexpr const char* kArrowLetters[] = {letter::kLeft, letter::kRight, letter::kDown, letter::kUp};

// The items of both designs; each has a Russian variant.
constexpr const char* kItemPictures[] = {
    layout::kUndo, layout::kUndoDisabled, layout::kReset,   layout::kMenu,
    layout::kLoad, layout::kLevelEnd,     layout::kResetNo, layout::kResetYes,
};

// Asks for every name, also after a missing one, so that the record names
// each missing file.
template <class Available>
bool allAvailable(const std::vector<std::string>& names, Available available) {
    bool all = true;
    for (const std::string& name : names) all = available(name) && all;
    return all;
}

}  // namespace

void BoardRules::Resources::addFont(const char* font) {
    // Designs share fonts between labels; each is looked up once.
    if (std::find(fonts.begin(), fonts.end(), font) == fonts.end()) fonts.emplace_back(font);
}

bool BoardRules::hasEveryResource(const engine::SettingsStore& store) const {
    const bool russian = isRussian(store);
    const int colours = coloursInPlay(store.getIntegerForKey(keys::kStatus));

    Resources needed;
    needed.frames.reserve(static_cast<std::size_t>(colours) * (1 + std::size(kArrowLetters)) +
                          std::size(kItemPictures) + 4);
    for (int colour = 1; colour <= colours; ++colour) {
        needed.frames.push_back(blockFrame(colour));
        for (const char* arrow : kArrowLetters) needed.frames.push_back(arrowFrame(colour, arrow));
    }
    for (const char* item : kItemPictures) needed.frames.push_back(localizedPicture(item, russian));
    needed.frames.emplace_back(layout::kCup);
    needed.pictures.emplace_back(gridPicture());
    needed.addFont(layout::kLevelFont);
    addDesignResources(needed, russian);

    const bool pictures = allAvailable(needed.pictures, engine::Sprite::canCreate);
    const bool frames = allAvailable(needed.frames, engine::Sprite::canCreateWithSpriteFrameName);
    const bool fonts = allAvailable(needed.fonts, engine::Label::canCreateWithTTF);
    return pictures && frames && fonts;
}

}  // namespace game
