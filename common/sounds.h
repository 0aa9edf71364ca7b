#pragma once

#include <string>

namespace game::sounds {

inline constexpr const char* kClick = "click.wav";
inline constexpr const char* kPlay = "play.wav";
inline constexpr const char* kBlock = "block.wav";
inline constexpr const char* kDelete = "delete.wav";
inline constexpr const char* kGameEnd = "game_end.wav";

// Plays an effect once (pitch 1, pan 0, gain 1) when `enabled`.
void play(const char* effect, bool enabled);

}  // namespace game::sounds
