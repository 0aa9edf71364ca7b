#include "app/board_view.h"

#include "board/board_text.h"
#include "board/levels.h"
#include "common/settings_keys.h"
#include "engine/director.h"
#include "engine/settings_store.h"

namespace game {

std::string lookAtRunningBoard() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene != nullptr) {
        for (const auto& child : scene->getChildren()) {
            if (const auto* board = dynamic_cast<const BoardRules*>(child.get())) return drawBoard(*board);
        }
    }
    return "(no board)\n";
}

void openBoardAsFirstScene() {
    const bool newDesign = engine::SettingsStore::getInstance()->getIntegerForKey(keys::kIsNewDesign) == 1;
    engine::Scene* scene = newDesign ? LevelsN::createScene() : Levels::createScene();
    auto* director = engine::Director::getInstance();
    director->replaceScene(scene);
    // A scene change takes effect at the end of a frame: run one, so that the
    // first command already sees the board.
    director->mainLoop();
}

}  // namespace game
