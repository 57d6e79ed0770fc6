#pragma once

#include "engine/core/Layer.h"

#include <array>

namespace engine {
class Menu;
class MenuItemImage;
class Scene;
} // namespace engine

/// The last screen before a battle: easy, normal and hard, always all open. Easy is highlighted
/// on every entry; next stores the highlighted difficulty for the battle.
class DiffcultChoose : public engine::Layer
{
public:
    static engine::Scene* scene();
    static DiffcultChoose* create();

    bool init() override;
    void keyBackClicked() override;

    void easyModeCallBack();
    void normalModeCallBack();
    void hardModeCallback();
    void backButtonCallBack();
    void nextButtonCallBack();

    void easyClick();
    void normalClick();
    void hardClick();

    /// The highlighted difficulty (0 easy, 1 normal, 2 hard); shared by every instance.
    static int selectedDifficulty;

protected:
    DiffcultChoose() = default;

private:
    void selectDifficulty(int difficulty);

    std::array<engine::Menu*, 3> m_modeMenus{};
    std::array<engine::MenuItemImage*, 3> m_modeItems{};
};
