#pragma once

#include "engine/core/Layer.h"

#include <array>

namespace engine {
class Menu;
class MenuItemImage;
class Scene;
class Sprite;
} // namespace engine

/// The theme choice: one large picture per theme, paged with two arrows; a theme above the
/// highest unlocked one carries a padlock and cannot be entered. The ninth page is never
/// playable.
class ThemeChoose : public engine::Layer
{
public:
    static constexpr int kPageCount = 9;

    static engine::Scene* scene();
    static ThemeChoose* create();

    bool init() override;
    void keyBackClicked() override;

    void themeLeftButtonCallBack();
    void themeRightButtonCallBack();
    /// The picture and the next button: enters the level choice of an unlocked theme.
    void nextButtonCallBack();
    void backButtonCallBack();

    void createLayer();
    /// Slides the shown picture out and the neighbouring page in (`toLeft` nonzero: the page
    /// on the left).
    void themePicMove(int toLeft);
    void moveOverCallBack();
    void removeSelf(engine::Node* node);

    // Shared by every instance; reset when the screen is created.
    static int maxUnlockedTheme;
    static int currentTheme;

protected:
    ThemeChoose() = default;

private:
    engine::Menu* addThemePicture(int theme, const engine::Vec2& position);
    engine::Sprite* addPadlockIfLocked(int theme, const engine::Vec2& position);
    void updateArrows();

    engine::Menu* m_pictureMenu = nullptr;
    engine::Sprite* m_padlock = nullptr;
    engine::Menu* m_arrowsMenu = nullptr;
    engine::MenuItemImage* m_leftArrow = nullptr;
    engine::MenuItemImage* m_rightArrow = nullptr;
    std::array<engine::Sprite*, kPageCount> m_dots{};
};
