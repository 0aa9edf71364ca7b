// The level end: an empty board wins the level, its progress is written
// and the end panel slides in with the score and the time.
#include <algorithm>
#include <climits>
#include <string>

#include "board/board_rules.h"
#include "board/layout.h"
#include "common/level_sets.h"
#include "common/settings_keys.h"
#include "common/sounds.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"

namespace game {

namespace {

constexpr float kPanelSeconds = 0.4f;
constexpr float kScoreSize = 16;
constexpr float kTimeSize = 14;
constexpr int kLabelZ = 2;
constexpr int kCupZ = 3;

// The stored total and score may be any int; the sum stays in range.
int saturatingSum(int a, int b) {
    // Added in 64 bits, so a total of 2147483647 plus 10 is clamped back to 2147483647 and doesn't
    // wrap round.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// Indexed by the set's id, so the order here must follow the ids.
int BoardState::* const kCurrentLevel[] = {&BoardState::begLevel, &BoardState::expLevel, &BoardState::masLevel};

}  // namespace

// Reached when no block is left on the board. Progress is written first because showEndPanel()
// reads the setFinished flag it sets and may then raise levelSet; the other way round, the win
// would be stored under the wrong set.
void BoardRules::endLevel() {
    clockStopped = true;
    boardBusy = false;
    undoTag = 0;
    if (itemUndo != nullptr) itemUndo->setEnabled(false);
    writeLevelProgress();
    showEndPanel();
}

void BoardRules::writeLevelProgress() {
    engine::SettingsStore& store = *engine::SettingsStore::getInstance();
    if (const LevelSetInfo* set = levelSetInfo(levelSet)) {
        // A reference to the board's own member, so the level chosen below is also the board's
        // current one. The copy in won keeps the level just played.
        int& current = this->*kCurrentLevel[set->id];
        const int won = current;
        // Stored before the search, so that the search already sees this level as finished. If 1
        // and 3 are finished and 4 is won, the search stops at 2.
        store.setIntegerForKey(levelKeys(*set, won).finished, 1);
        if (won == set->levelCount) {
            setFinished = true;
        } else if (won < set->levelCount) {
            // The first unfinished level, the lowest first; the won level
            // stays when every level is finished.
            for (int i = 1; i <= set->levelCount; ++i) {
                if (store.getIntegerForKey(levelKeys(*set, i).finished) == 0) {
                    current = i;
                    break;
                }
            }
        }
        store.setIntegerForKey(set->currentLevelKey, current);
        store.flush();
    }
    // The score is added even when levelSet matches no known set.
    totalCount = saturatingSum(totalCount, levelScore);
    store.setIntegerForKey(keys::kTotalCount, totalCount);
    store.flush();
}

void BoardRules::showEndPanel() {
    const EndPanelTexts texts = endPanelTexts();
    const engine::Size panel = endPanel != nullptr ? endPanel->getContentSize() : screenSize;
    const float x = panel.width / 2;
    const float y = panel.height / 2;
    // Children use the panel's coordinates and so slide in with it. Without a panel they are not
    // attached to anything.
    auto addToPanel = [this](engine::Node* node, int z) {
        if (node != nullptr && endPanel != nullptr) endPanel->addChild(node, z);
    };

    engine::Label* score =
        engine::Label::createWithTTF(texts.score + std::to_string(levelScore), texts.font, kScoreSize);
    if (score != nullptr) score->setPosition(x, y);
    addToPanel(score, kLabelZ);
    // The clock is kept as single digits, so 1, 2, 0 and 5 simply join to "12:05".
    const std::string clock = std::to_string(minTens) + std::to_string(minUnits) + ":" + std::to_string(secTens) +
                              std::to_string(secUnits);
    engine::Label* time = engine::Label::createWithTTF(texts.time + clock, texts.font, kTimeSize);
    if (time != nullptr) time->setPosition(x, plusReal(y, -(blockSize / 1.4)));
    addToPanel(time, kLabelZ);

    if (setFinished) {
        engine::Sprite* cup = engine::Sprite::createWithSpriteFrameName(layout::kCup);
        // With bs = 40 the cup stands 60 points left of the panel's middle and 16 below it.
        if (cup != nullptr) cup->setPosition(plusWhole(x, -60), plusReal(y, -(blockSize / 2.5)));
        // The sets run Beginner, Expert, Master; after Master it stays.
        if (levelSet != kMaster) levelSet += 1;
        engine::SettingsStore& store = *engine::SettingsStore::getInstance();
        store.setIntegerForKey(keys::kStatus, levelSet);
        store.flush();
        addToPanel(cup, kCupZ);
    }

    endShown = true;
    // Starts from the place below the window where addEndPanel() left the panel.
    if (endPanel != nullptr) endPanel->runAction(engine::MoveTo::create(kPanelSeconds, engine::Vec2(0, 0)));
    sounds::play(sounds::kGameEnd, isSound);
}

}  // namespace game
