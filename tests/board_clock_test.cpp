// The board's clock.
#include <gtest/gtest.h>

#include <string>

#include "board/levels.h"
#include "engine/label.h"
#include "tests/board_fixture.h"

namespace {

// Reads the clock in two ways: shown() from the labels, digits() from the counters behind them.
// Comparing both catches a label that lags behind its counter.
class Clock : public testing_support::BoardFixture {
protected:
    std::string shown() const {
        const game::ClockLabels& l = board->clockLabels;
        return l.minTens->getString() + l.minUnits->getString() + l.colon->getString() + l.secTens->getString() +
               l.secUnits->getString();
    }
    std::string digits() const {
        return std::to_string(board->minTens) + std::to_string(board->minUnits) + ":" +
               std::to_string(board->secTens) + std::to_string(board->secUnits);
    }
};

TEST_F(Clock, TicksCountSecondsAndStopAt99Minutes) {
    // One tick carries through all digits: 09:59 becomes 10:00. From 98:59 the first tick gives
    // 99:00 and stops the clock, so five ticks end at the same time as one.
    const struct {
        int minTens, minUnits, secTens, secUnits;
        int ticks;
        const char* after;
        bool stopped;
    } cases[] = {
        {0, 0, 0, 0, 60, "01:00", false},
        {0, 0, 0, 0, 600, "10:00", false},
        {0, 9, 5, 9, 1, "10:00", false},
        {1, 9, 5, 9, 1, "20:00", false},
        {5, 9, 5, 9, 1, "60:00", false},
        {9, 8, 5, 9, 1, "99:00", true},
        {9, 8, 5, 9, 5, "99:00", true},  // stopped ticks change nothing
    };
    openBoard<game::Levels>();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minTens << c.minUnits << ":" << c.secTens << c.secUnits << " + "
                                        << c.ticks);
        // One board serves every row, and the row before may have stopped its clock; without this
        // the last row would stay at 98:59.
        board->clockStopped = false;
        board->minTens = c.minTens;
        board->minUnits = c.minUnits;
        board->secTens = c.secTens;
        board->secUnits = c.secUnits;
        // The labels as the board shows the stored time.
        board->clockLabels.minTens->setString(std::to_string(c.minTens));
        board->clockLabels.minUnits->setString(std::to_string(c.minUnits));
        board->clockLabels.secTens->setString(std::to_string(c.secTens));
        board->clockLabels.secUnits->setString(std::to_string(c.secUnits));
        for (int i = 0; i < c.ticks; ++i) board->LevTimer(i % 2 == 0 ? 1.0f : 7.5f);  // the interval is not used
        EXPECT_EQ(digits(), c.after);
        EXPECT_EQ(shown(), c.after);
        EXPECT_EQ(board->clockStopped, c.stopped);
    }
}

TEST_F(Clock, RunsOnTheBoardsTimerOnlyWhileNotStopped) {
    openBoard<game::Levels>();
    runSeconds(3);
    EXPECT_EQ(shown(), "00:03");
    board->clockStopped = true;
    runSeconds(3);
    EXPECT_EQ(shown(), "00:03");
    // A launch at 99 minutes adds one second, then the clock stops again.
    board->minTens = board->minUnits = 9;
    // The seconds stand at 03 here. The first tick makes 99:04 and stops the clock, so the other
    // two seconds add nothing.
    board->clockStopped = false;
    runSeconds(3);
    // The counters are compared, not the labels, because the minutes were set above without
    // touching their labels.
    EXPECT_EQ(digits(), "99:04");
    EXPECT_TRUE(board->clockStopped);
}

}  // namespace
