#pragma once

#include "board/geometry.h"
#include "engine/collections.h"
#include "engine/ref.h"
#include "engine/types.h"

namespace game {

// The game state of a board, the same in both designs. The board object is
// created zero-filled, so every member starts at 0, false or (0, 0) and the
// collections empty until the construction makes them.
//
// Ownership: the board holds one reference to each of the six collections
// for its lifetime. A block is an engine sprite that is a child of the board
// and an element of exactly one of `staticBlocks` and `dynamicBlocks`; its
// text record lives apart from it in `blockRecords`, under its tag.
struct BoardState {
    // Queue blocks and both previews; a launched block stays here until it lands.
    engine::RefPtr<engine::Array> staticBlocks;
    // Blocks standing on the 10 x 10 board; empty means the level is won.
    engine::RefPtr<engine::Array> dynamicBlocks;
    // The five text values of every block, keys "tag%d_Color" and so on.
    engine::RefPtr<engine::Dictionary> blockRecords;
    // The saved board of the current set as read when the board was built.
    engine::RefPtr<engine::Dictionary> savedBoard;
    // Work lists of the contact search and of the slides.
    engine::RefPtr<engine::Array> contactGroup;
    engine::RefPtr<engine::Array> slideCandidates;

    int launchDirection = 0;  // 0 none, 1 "T", 2 "B", 3 "R", 4 "L"
    int movingTag = 0;        // the block in motion
    engine::Size screenSize;  // the window, taken when the board is built

    bool clockStopped = false;
    bool boardBusy = false;  // a move is under way: touches are ignored
    bool setFinished = false;
    bool saveAfterSlide = false;
    bool endShown = false;
    bool isSound = false;  // "Sound" was 0 when the board was built
    bool slideInProgress = false;

    int blockSize = 0;     // bs, the side of a cell in points
    GridPoint gridOrigin;  // the centre of cell (0, 0)

    engine::Vec2 touchedPos;
    engine::Vec2 vacatedSlot;
    engine::Vec2 targetPos;
    engine::Vec2 queueEntrySlot;

    int tagCounter = 0;  // the last node tag given out
    int levelScore = 0;
    int totalCount = 0;  // the board's copy of "TotalCount"
    int secUnits = 0, secTens = 0, minUnits = 0, minTens = 0;
    int begLevel = 0, expLevel = 0, masLevel = 0;
    int levelSet = 0;  // the board's copy of "Status"
    int undoTag = 0;   // the last launched block; 0 = nothing to undo
};

}  // namespace game
