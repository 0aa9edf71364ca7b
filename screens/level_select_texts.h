#pragma once

namespace game {

// The heading of a set's score total, the number following on the next
// line; nothing for a set the game does not know.
inline const char* totalHeading(int levelSet, bool russian) {
    struct Heading {
        const char* english;
        const char* russian;
    };
    static constexpr Heading kHeadings[] = {
        {"Beginner Total:\n", "Итого новичок:\n"},
        {"Expert Total:\n", "Итого эксперт:\n"},
        {"Master Total:\n", "Итого мастер:\n"},
    };
    if (levelSet < 0 || levelSet > 2) return nullptr;
    return russian ? kHeadings[levelSet].russian : kHeadings[levelSet].english;
}

// The panel's question before restarting one level, English in both
// languages.
inline constexpr const char* kRestartQuestion = "Start level again?";
// The panel's question before resetting the whole set.
inline constexpr const char* kResetQuestion = "Reset all statistics?";

}  // namespace game
