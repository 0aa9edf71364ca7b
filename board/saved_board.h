#pragma once

#include <vector>

#include "board/geometry.h"

namespace engine {
class Dictionary;
}

namespace game {

struct LevelSetInfo;

// Key names of the saved-board file (a dictionary of strings). Per block
// entry i: "dictag<i>" (its tag) and "dictip<i>" ("stat" or "dyn"); per tag
// the position "tag<tag>_X", "tag<tag>_Y" and the five record values.
namespace saved {
inline constexpr const char* kCount = "count";
inline constexpr const char* kMaxTag = "max_tag";
inline constexpr const char* kEntryTag = "dictag";
inline constexpr const char* kEntryKind = "dictip";
inline constexpr const char* kStatic = "stat";
inline constexpr const char* kDynamic = "dyn";
}  // namespace saved

// The entry numbers 1..count that the file holds a "dictag<i>" key for, in
// ascending order. Found from the keys, so a hostile "count" costs nothing.
std::vector<int> savedEntryNumbers(const engine::Dictionary& saved);

// Whether a saved board fits the board laid out with `geometry`: each of the
// four line-0 queue places that always hold one block (bottom back, left
// front, top front, right front) must be matched exactly once by the saved
// positions of its entries, at the new board's slot or where an edge exit
// into that line puts its blocks. A board saved with another window height
// or block size fails and is replaced by a new board.
bool savedBoardIsValid(const engine::Dictionary& saved, const BoardGeometry& geometry);

// Whether any entry stands on the board. The save of a level's winning move
// holds queue blocks only; restoring it would end, at once and unplayed, the
// level that comes after the won one.
bool savedBoardHasBoardBlocks(const engine::Dictionary& saved);

// Whether a saved board is whole, as the save writes it: a "count" of
// entries that a board (182 blocks) can hold and that names every entry the
// dictionary holds (no key belongs to none of them), every entry
// with all of its keys readable (a positive tag, "stat" or "dyn", a
// position, colour 1 to 7, front "0" or "1", a known direction letter, "YES"
// or "NO"), tags unique and no greater than "max_tag", and exactly one of
// each preview. Only a whole board can be rebuilt without reading past what
// is there.
bool savedBoardIsWhole(const engine::Dictionary& saved);

// Whether a whole saved board (above) holds what the game can save on the
// board laid out with `geometry`: every board block on its own cell, every
// queue block in its own slot of the queue its letter names (the front or
// the back slot as its Front flag says), the previews on their places with
// Front "0", and every queue slot filled. A place is the text's value within
// 0.01 point of one a save writes (the "%f" of a float position), and for a
// cell or a slot also the whole number the load puts the block on; a queue
// slot may be the new board's or the one an edge exit gives, which can lie
// one point apart. A block even one point off its place is refused: the
// rules compare places exactly, so it would not play as the board it seems
// to be.
bool savedBoardCouldBeSaved(const engine::Dictionary& saved, const BoardGeometry& geometry);

// Whether a saved board could have been written by the game on the board
// laid out with `geometry`: whole, one a save can write, and of that layout.
// The construction restores such a board when it also holds board blocks.
bool savedBoardIsSound(const engine::Dictionary& saved, const BoardGeometry& geometry);

// The saved board of a set, read from its file; an empty dictionary is
// written there first when there is no file. A file that gives a key twice
// reads as empty: no save writes one, and which of the two values is meant
// cannot be told.
engine::Dictionary* readSavedBoard(const LevelSetInfo& set);

}  // namespace game
