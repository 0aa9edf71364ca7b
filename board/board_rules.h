#pragma once

#include <string>
#include <vector>

#include "board/block_records.h"
#include "board/board_furniture.h"
#include "board/board_state.h"
#include "board/geometry.h"
#include "engine/director.h"

namespace engine {
class Array;
class Event;
class MenuItemSprite;
class Node;
class Ref;
class SettingsStore;
class Sprite;
class String;
class Touch;
}  // namespace engine

namespace game {

struct LevelSetInfo;
struct Travel;

// The board's state and rules, written once for both designs. The design
// classes (`Levels`, `LevelsN`) add the base layer and their own furniture
// through the hooks below; everything else is here.
//
// The object is created zero-filled by the engine's creator, so this class
// has no user-provided constructor.
class BoardRules : public BoardState, public BoardFurniture {
public:
    virtual ~BoardRules() = default;

    // The board layer itself.
    virtual engine::Node& boardNode() = 0;
    virtual const engine::Node& boardNode() const = 0;

    // P and bs of this board.
    BoardGeometry geometry() const;

    // New board: the four queues, the five base blocks, then the fixed
    // blocks of the current set's level.
    void InitBlockNew();
    void LevelsBeginer();
    void LevelsExpert();
    void LevelsMaster();
    // With `first` set, makes both previews of a new board; otherwise the
    // refill after a launch. The text is not used.
    void Static_New(engine::String* text, bool first);
    // Marks the launchable front blocks; with an empty board, the level end.
    void Static_isMoving();
    // Rebuilds the saved board from `savedBoard`.
    void LoadBlockLevel();
    // The clock tick, once a second.
    void LevTimer(float interval);
    // A tap on the board, in window points.
    void selectSpriteForTouch(const engine::Vec2& location);

    // The board's buttons.
    void goUndo(engine::Ref* sender);
    void goReset(engine::Ref* sender);
    void goMenu(engine::Ref* sender);
    void goLoad(engine::Ref* sender);
    void goExit(engine::Ref* sender);
    void goResetNo(engine::Ref* sender);
    void goResetYes(engine::Ref* sender);

    // The number of colours in play on a board of `levelSet`: random
    // colours are 1 to this number.
    static int coloursInPlay(int levelSet);

protected:
    // The construction step after the base layer's own; reports success.
    bool build();

    // What a board is drawn with, each name once: pictures loaded by file
    // name, frames of the sprite-frame cache, TrueType font files.
    struct Resources {
        std::vector<std::string> pictures;
        std::vector<std::string> frames;
        std::vector<std::string> fonts;
        void addFont(const char* font);
    };
    // Whether every picture, frame and font this board would use is there;
    // each missing one is recorded in the engine's record of missing
    // resources. Nothing is made and nothing is written.
    bool hasEveryResource(const engine::SettingsStore& store) const;
    // What only this design uses, in the language given.
    virtual void addDesignResources(Resources& into, bool russian) const = 0;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // What the designs lay out differently, called at fixed points of the
    // construction.
    virtual void readDesignSettings(const engine::SettingsStore& store);
    virtual void addBackground() = 0;
    virtual const char* gridPicture() const = 0;
    virtual void addHeaderAndFooter();
    virtual void addLevelLabels(const LevelSetInfo& set, int level) = 0;
    // The score, the clock, the top buttons and both panels.
    virtual void addFurniture() = 0;

    // Furniture pieces both designs use.
    void addClockLabels(float y, const engine::Color3B& colour);
    void addTopButtons(bool russian);
    void addEndPanel(bool russian);
    void addResetPanel(bool russian, const char* questionFont, const std::string& picture);

private:
    using Handler = void (BoardRules::*)(engine::Ref*);
    engine::MenuItemSprite* makeItem(const std::string& frame, const std::string& disabledFrame, Handler handler);
    void registerTouchListener();
    void readCurrentLevel(const engine::SettingsStore& store);

    // 1 + a random number modulo the set's colour count.
    int drawColour() const;
    // Raises the tag counter and makes a block: a sprite of the colour's
    // plain frame at `position`, a child of the board at z-order 1 with its
    // tag, appended to `into`, its record written. Null, with the tag still
    // used up, when the frame is missing.
    engine::Sprite* addBlock(const engine::Vec2& position, engine::Array& into, const BlockRecord& record);
    // A fixed block at the centre of a cell.
    void placeFixedBlock(int column, int row, int color);
    // Places every entry of the set's list whose minimum level is at most
    // `level`, in list order.
    void placeLevelSet(int set, int level);
    void addAfterNextPreview(int color);

    // ---- The saved board, undo, the panels and the way off the board ----
public:
    // Writes the board to its set's file and the level's time and score to
    // the settings; run at the end of a move that removed a group.
    void goSaveLevel();
    // The end of the undo's return move: the launchability pass.
    void undoisMoving(engine::Node* sender);
    // The end of the end panel's leaving move: the next board or the title.
    void scrolEnd(engine::Node* sender);
    // Whether a tap on the board is acted on now: not while the undo's
    // return move runs, nor once the board has asked for another screen.
    bool acceptsTaps() const { return !undoReturning && !leaving; }

protected:
    // The screens a board opens, of its own design; null when the creator
    // fails.
    virtual engine::Node* createTitleScreen() const = 0;
    virtual engine::Node* createBoard() const = 0;
    // How the title screen comes in from the menu button.
    virtual engine::TransitionScene::Kind menuTransition() const = 0;

    // The set this board was built for. The level end may raise `levelSet`
    // past it; the won level's saved board is this set's.
    int playedSet = 0;

private:
    // Stops every move of the board and its clock, so that nothing it does
    // from now on writes a file or a setting.
    void stopMovesAndClock();
    // Stops the board and pushes `screen` in a new scene; false, and the
    // board left as it is, when there is no screen.
    bool openScreen(engine::Node* screen, engine::TransitionScene::Kind transition);

    bool undoReturning = false;  // the undo's return move runs
    bool leaving = false;        // another screen was asked for
    bool exitStarted = false;    // the end panel is leaving

    // ---- The move: launch, refill, contact groups, slides, level end ----
public:
    // What the advance call-back does: the refill when a launch is under
    // way. The node is not used.
    void initNewSprite(engine::Node* node);
    // The landing of the launched block `node`.
    void delMoveSprite(engine::Node* node);
    // The contact search where the block `movingTag` stands; the node is not used.
    void initBlockContact(engine::Node* node);
    // Gathers the group of `color` around `position`, then removes it or
    // goes on with the move.
    void BlokCheckContact(const engine::Vec2& position, int color);
    // The end of a removal; the node is not used.
    void DelMeEnd(engine::Node* node);
    // Whether two points lie in the same cell: both differences under 2.
    bool spriteContak(const engine::Vec2& a, const engine::Vec2& b) const;
    // One step of the slide cascade.
    void Dynamic_isMoving();
    // An edge exit's receiving queue has made room; the node is not used.
    void sprite_dynMov_End(engine::Node* node);

protected:
    // What the end panel's labels say: the text before the score and before
    // the time, and their font.
    struct EndPanelTexts {
        const char* font;
        std::string score;
        std::string time;
    };
    virtual EndPanelTexts endPanelTexts() const = 0;

private:
    engine::Sprite* blockWithTag(int tag) const;
    // A tap that launches nothing.
    void refuseTap();
    // The launched block's target cell and the slot behind it; false when
    // there is no room to fly.
    bool findTarget(const std::string& vector);
    void refillAfterLaunch();
    void endStepWithoutGroup();
    void removeContactGroup();
    void startSlide(engine::Sprite* block, const engine::Vec2& stop);
    void startEdgeExit(engine::Sprite* block, const Travel& travel);
    void endCascade();
    void markLaunchable();
    void endLevel();
    void writeLevelProgress();
    void showEndPanel();
};

}  // namespace game
