// The board's construction step, the same sequence in both designs.
#include "app/ad_bridge.h"
#include "board/board_rules.h"
#include "board/saved_board.h"
#include "common/level_sets.h"
#include "common/settings_keys.h"
#include "engine/collections.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/menu.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"

namespace game {

namespace {

// The frame whose width is the cell size.
constexpr const char* kMeasureFrame = "blok_blue.png";
constexpr const char* kClockTimer = "LevTimer";
constexpr float kClockInterval = 1.0f;

// The member that holds each set's current level.
int BoardState::* const kCurrentLevelMembers[] = {
    &BoardState::begLevel,
    &BoardState::expLevel,
    &BoardState::masLevel,
};

}  // namespace

bool BoardRules::build() {
    engine::SettingsStore& store = *engine::SettingsStore::getInstance();
    // Before anything is shown, asked for or written: a board that cannot
    // be built counts as no board opened.
    if (!hasEveryResource(store)) return false;
    applyBoardAdRule();

    slideInProgress = false;
    tagCounter = 0;
    launchDirection = 0;
    saveAfterSlide = false;
    endShown = false;
    clockStopped = false;
    boardBusy = false;
    setFinished = false;

    registerTouchListener();
    totalCount = store.getIntegerForKey(keys::kTotalCount);

    staticBlocks = engine::Array::create();
    dynamicBlocks = engine::Array::create();
    blockRecords = engine::Dictionary::create();
    savedBoard = engine::Dictionary::create();
    contactGroup = engine::Array::create();
    slideCandidates = engine::Array::create();

    screenSize = engine::Director::getInstance()->getWinSize();
    levelSet = store.getIntegerForKey(keys::kStatus);
    playedSet = levelSet;
    isSound = store.getIntegerForKey(keys::kSound) == 0;
    readDesignSettings(store);

    addBackground();
    gridSprite = engine::Sprite::create(gridPicture());
    if (gridSprite != nullptr) {
        gridSprite->setPosition(geometry().centre);
        boardNode().addChild(gridSprite, 1);
    }
    addHeaderAndFooter();

    // Without the block sheet there is no cell size and no block: such a
    // board would be empty and end its level at once, writing progress for a
    // level nobody played. The construction fails instead, as it does for a
    // damaged sheet whose cell could not hold a block or would overflow the
    // layout's sums.
    engine::Sprite* measure = engine::Sprite::createWithSpriteFrameName(kMeasureFrame);
    if (measure == nullptr) return false;
    blockSize = wholePart(measure->getContentSize().width);
    if (blockSize < 1 || blockSize > kMaxBlockSize) return false;
    readCurrentLevel(store);
    addFurniture();

    undoTag = 0;
    if (itemUndo != nullptr) itemUndo->setEnabled(false);

    if (const LevelSetInfo* set = levelSetInfo(levelSet)) {
        if (engine::Dictionary* saved = readSavedBoard(*set)) savedBoard = saved;
    }
    // A damaged board, one no save can write, one of another layout and the
    // winning move's save (queue blocks only) are not restored; the file
    // stays until the next save.
    if (savedBoardIsSound(*savedBoard, geometry()) && savedBoardHasBoardBlocks(*savedBoard)) {
        LoadBlockLevel();
    } else {
        InitBlockNew();
        Static_New(engine::String::create(letter::kNext), true);
    }
    Static_isMoving();
    boardNode().schedule([this](float interval) { LevTimer(interval); }, kClockInterval, kClockTimer);
    return true;
}

void BoardRules::readCurrentLevel(const engine::SettingsStore& store) {
    const LevelSetInfo* set = levelSetInfo(levelSet);
    if (set == nullptr) return;
    const int level = currentLevel(store, *set);
    this->*kCurrentLevelMembers[set->id] = level;
    addLevelLabels(*set, level);
    const LevelStats stats = readLevelStats(store, *set, level);
    secUnits = stats.secUnits;
    secTens = stats.secTens;
    minUnits = stats.minUnits;
    minTens = stats.minTens;
    levelScore = stats.score;
}

void BoardRules::registerTouchListener() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                               &boardNode());
}

bool BoardRules::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) { return true; }

void BoardRules::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    if (!acceptsTaps()) return;
    selectSpriteForTouch(touch->getLocation());
}

void BoardRules::readDesignSettings(const engine::SettingsStore& /*store*/) {}

void BoardRules::addHeaderAndFooter() {}

}  // namespace game
