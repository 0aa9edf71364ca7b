#include "screens/menu_layers.h"

namespace game {

MenuLayer* MenuLayer::create() { return engine::createObject<MenuLayer>(); }
bool MenuLayer::init() { return Layer::init(); }

MenuLayerN* MenuLayerN::create() { return engine::createObject<MenuLayerN>(); }
bool MenuLayerN::init() { return LayerColor::init(); }

}  // namespace game
