#pragma once

#include "engine/core/Layer.h"

#include <array>

namespace engine {
class Menu;
class MenuItemImage;
class Scene;
class Sprite;
} // namespace engine

/// The level choice of the chosen theme: one picture per level, paged with two arrows, opening
/// on the level last chosen there. Levels above the frontier carry a padlock. A panel shows which
/// achievements of the level on display were earned on each difficulty.
class LevelChoose : public engine::Layer
{
public:
    static constexpr int kPageCount = 10;
    /// Rows of the achievements panel (easy, normal, hard) and marks per row.
    static constexpr int kAchievementRows = 3;
    static constexpr int kMarksPerRow = 4;

    static engine::Scene* scene();
    static LevelChoose* create();

    bool init() override;
    void keyBackClicked() override;

    void levelLeftButtonCallBack();
    void levelRightButtonCallBack();
    /// The picture and the next button: an unlocked level plays a short animation, then the
    /// store opens.
    void nextButtonCallBack();
    void backButtonCallBack();

    void levelPicMove(int toLeft);
    void moveOverCallBack();
    /// Builds the achievements panel for the level on display.
    void createCJ();
    /// Removes the achievements panel.
    void deleteCJ();
    /// Remembers the level, clears the screen and opens the store.
    void jumpScene();
    void removeSelf(engine::Node* node);

    // Shared by every instance; re-read when the screen is created.
    static int chosenTheme;
    static int currentLevel;
    static int maxUnlockedLevel;

protected:
    LevelChoose() = default;

private:
    engine::Menu* addLevelPicture(int level, const engine::Vec2& position);
    engine::Sprite* addPictureFrame(const engine::Vec2& position);
    void updateArrows();

    engine::Menu* m_pictureMenu = nullptr;
    engine::Sprite* m_pictureFrame = nullptr;
    engine::Sprite* m_padlock = nullptr;
    engine::Menu* m_arrowsMenu = nullptr;
    engine::Menu* m_backNextMenu = nullptr;
    engine::MenuItemImage* m_leftArrow = nullptr;
    engine::MenuItemImage* m_rightArrow = nullptr;
    std::array<engine::Sprite*, kPageCount> m_dots{};
    // The row titles, then the four marks of each row.
    std::array<engine::Sprite*, kAchievementRows> m_rowTitles{};
    std::array<std::array<engine::Sprite*, kMarksPerRow>, kAchievementRows> m_marks{};
};
