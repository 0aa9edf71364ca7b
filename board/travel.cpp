/*
 * Looks up the fixed table of travel directions by letter or by code and returns a pointer into
 * that table.
 */
#include "board/travel.h"

#include "board/block_records.h"

namespace game {

namespace {

// The last letter of a row is the opposite direction: a block travelling kUp enters the kDown
// queue.
constexpr Travel kTravels[] = {
    {letter::kUp, 1, 0, 1, letter::kDown},
    {letter::kDown, 2, 0, -1, letter::kUp},
    {letter::kRight, 3, 1, 0, letter::kLeft},
    {letter::kLeft, 4, -1, 0, letter::kRight},
};

}  // namespace

const Travel* travelOfLetter(const std::string& letter) {
    for (const Travel& t : kTravels) {
        if (letter == t.letter) return &t;
    }
    return nullptr;
}

const Travel* travelOfCode(int code) {
    for (const Travel& t : kTravels) {
        if (code == t.code) return &t;
    }
    return nullptr;
}

}  // namespace game
