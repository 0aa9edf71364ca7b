#pragma once

#include "engine/types.h"

namespace game {

// The opaque background every new-design screen lays behind everything
// else, chosen by "Theme": 0 (also a missing key) is day, any other value
// night.
inline engine::Color4B themeBackground(int theme) {
    return theme != 0 ? engine::Color4B(136, 133, 133, 255) : engine::Color4B(237, 239, 234, 255);
}

}  // namespace game
