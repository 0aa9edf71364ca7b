/*
 * Builds the title screens of the two designs, each as the layer of a scene of its own. A title
 * that initialises ends by hiding the ad banner.
 */
#include "screens/title_screens.h"

#include "app/ad_bridge.h"

namespace game {

HelloWorld* HelloWorld::create() { return engine::createObject<HelloWorld>(); }

engine::Scene* HelloWorld::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // When create() hands back null the scene is still returned, only without a layer.
    if (HelloWorld* layer = create()) scene->addChild(layer);
    return scene;
}

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    setVisibleAdmobJNI(false);
    return true;
}

HelloWorldN* HelloWorldN::create() { return engine::createObject<HelloWorldN>(); }

engine::Scene* HelloWorldN::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (HelloWorldN* layer = create()) scene->addChild(layer);
    return scene;
}

bool HelloWorldN::init() {
    if (!LayerColor::init()) return false;
    setVisibleAdmobJNI(false);
    return true;
}

}  // namespace game
