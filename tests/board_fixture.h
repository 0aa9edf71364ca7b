#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/board_rules.h"
#include "board/geometry.h"
#include "engine/sprite.h"
#include "tests/game_test.h"

namespace testing_support {

// A real board in a running scene, whose board blocks a test replaces by a
// few lines of text:
//
//     openBoard<game::Levels>();
//     clearBoard();
//     placeBlocks({"rr.",
//                  "..R"}, "T");  // rows 1 and 0; R: a launched red, up
//
// Letters are the colours r o p g b n k (codes 1 to 7). Lower case is a
// fixed block ("X", "NO"); upper case a launched block travelling in the
// given direction ("YES", arrow frame). "." or " " is an empty cell.
class BoardFixture : public GameTest {
public:  // also for the lambdas of case tables
    // Makes a board of the design with every random draw taken from
    // `numbers` in turn (all red by default) and runs it as the only scene.
    // Once per platform: a table test calls setUpPlatform() before each case.
    template <class Board>
    Board* openBoard(std::vector<std::uint32_t> numbers = {0}) {
        if (engine::Director::getInstance()->getRunningScene() != nullptr) {
            ADD_FAILURE() << "a scene runs already: call setUpPlatform() first";
        }
        scriptRandom(std::move(numbers));
        Board* made = Board::create();
        runInScene(made);
        board = made;
        return made;
    }

    // Takes every block off the board: sprites, array entries and records.
    void clearBoard();
    // Adds blocks from rows of text, the first line the highest row; the
    // last line is row `bottomRow`, the first character column `leftColumn`.
    void placeBlocks(const std::vector<std::string>& rows, const char* direction = "T", int bottomRow = 0,
                     int leftColumn = 0);
    // The 10 x 10 board as text, top row first, from `dynamicBlocks`: the
    // colour letter of each block standing on a cell centre, upper case when
    // its "isMoving" is "YES".
    std::string cells() const;

    // The centre of a cell and a queue slot of this board.
    engine::Vec2 cell(int column, int row) const;
    engine::Vec2 slot(game::Queue queue, int line, bool front) const;
    // The block of `dynamicBlocks` at a cell, or of `staticBlocks` at a
    // queue slot (the first in array order); null when there is none.
    engine::Sprite* blockAt(int column, int row) const;
    engine::Sprite* queueBlock(game::Queue queue, int line, bool front) const;
    // Gives a queue block another colour (its record and its plain frame).
    void paintQueueBlock(game::Queue queue, int line, bool front, char colour);

    // A record value of a block.
    std::string field(const engine::Node* block, const char* name) const;

    // Taps the centre of a node.
    void tapOn(const engine::Node* node);
    // Runs frames until the move ends; returns the frames run, or -1 when
    // the board was still busy after `maxFrames`.
    int runUntilIdle(int maxFrames = 1200);

    game::BoardRules* board = nullptr;  // owned by the running scene
};

// The colour code of a letter of the text boards; 0 for any other.
int colourOfLetter(char letter);

}  // namespace testing_support
