// The board's clock: one second per tick while it is not stopped.
#include <climits>
#include <string>

#include "board/board_rules.h"
#include "engine/label.h"

namespace game {

namespace {

// The digits come from the settings store, so a damaged value may be any
// int; it counts on without wrapping, but never past the int range.
int plusOne(int digit) { return digit < INT_MAX ? digit + 1 : digit; }

void show(engine::Label* label, int digit) {
    if (label != nullptr) label->setString(std::to_string(digit));
}

}  // namespace

void BoardRules::LevTimer(float /*interval*/) {
    if (clockStopped) return;
    // The clock stops at 99 minutes; the tick that finds it there still
    // counts its second.
    if (minTens == 9 && minUnits == 9) clockStopped = true;
    if (secTens == 5 && secUnits == 9) {
        minUnits = plusOne(minUnits);
        if (minUnits == 10) {
            minUnits = 0;
            minTens = plusOne(minTens);
            show(clockLabels.minTens, minTens);
        }
        show(clockLabels.minUnits, minUnits);
    }
    if (secUnits == 9) {
        secTens = plusOne(secTens);
        if (secTens == 6) secTens = 0;
        show(clockLabels.secTens, secTens);
    }
    secUnits = plusOne(secUnits);
    if (secUnits == 10) secUnits = 0;
    show(clockLabels.secUnits, secUnits);
    if (minTens == 9 && minUnits == 9) clockStopped = true;
}

}  // namespace game
