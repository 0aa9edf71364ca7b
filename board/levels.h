#pragma once

#include "board/board_screen.h"
#include "engine/node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace game {

class HelloWorld;
class HelloWorldN;

// The game board of the classic design: a picture background with a
// header and a footer.
class Levels : public BoardScreen<engine::Layer> {
public:
    // The title screen this design returns to.
    using TitleScreen = HelloWorld;

    static Levels* create();
    static engine::Scene* createScene();
    const char* typeName() const override { return "Levels"; }

    // Classic-only furniture, owned by the node tree; the set letter is
    // null on a board of no known set.
    engine::Sprite* background = nullptr;
    engine::Sprite* header = nullptr;
    engine::Sprite* footer = nullptr;
    engine::Label* levelSetLabel = nullptr;

protected:
    void addBackground() override;
    const char* gridPicture() const override;
    void addHeaderAndFooter() override;
    void addLevelLabels(const LevelSetInfo& set, int level) override;
    void addFurniture() override;
    void addDesignResources(Resources& into, bool russian) const override;
    engine::Node* createTitleScreen() const override;
    engine::Node* createBoard() const override;
    engine::TransitionScene::Kind menuTransition() const override;

    EndPanelTexts endPanelTexts() const override;
};

// The game board of the new design: a plain colour background in a day and
// a night theme, the buttons in the top corners.
class LevelsN : public BoardScreen<engine::LayerColor> {
public:
    using TitleScreen = HelloWorldN;

    static LevelsN* create();
    static engine::Scene* createScene();
    const char* typeName() const override { return "LevelsN"; }

    // The board's copy of "Theme": 0 day colours, anything else night.
    int nightMode = 0;

protected:
    void readDesignSettings(const engine::SettingsStore& store) override;
    void addBackground() override;
    const char* gridPicture() const override;
    void addLevelLabels(const LevelSetInfo& set, int level) override;
    void addFurniture() override;
    void addDesignResources(Resources& into, bool russian) const override;
    engine::Node* createTitleScreen() const override;
    engine::Node* createBoard() const override;
    engine::TransitionScene::Kind menuTransition() const override;

    EndPanelTexts endPanelTexts() const override;

private:
    const engine::Color3B& textColour() const;
};

}  // namespace game
