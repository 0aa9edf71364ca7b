#pragma once

// The bridge to the host activity's ad banner: four functions with plain
// names, each calling the host's static void method of the same name.
extern "C" {
void showAdmobJNI();
void hideAdmobJNI();
void setAdmobVisibleJNI(int value);
void setVisibleAdmobJNI(bool visible);
}

namespace game {

// The host activity class that offers the banner methods.
inline constexpr const char* kHostActivityClass = "org/quorvalin/dravomel/AppActivity";

// Every board after the first one of a run asks for the banner: reads
// "Reklam", counts the first board, and writes and flushes it back.
void applyBoardAdRule();

}  // namespace game
