/*
 * Passes an effect to the audio player, or does nothing when disabled.
 */
#include "common/sounds.h"

#include "engine/platform.h"

namespace game::sounds {

void play(const char* effect, bool enabled) {
    if (enabled) engine::AudioPlayer::getInstance()->playEffect(effect, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace game::sounds
