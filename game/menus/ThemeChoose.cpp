/*
 * Pages through the theme pictures one at a time and, for an unlocked theme, saves the choice and
 * goes on to the level choice. createLayer builds page 0; an arrow press then runs themePicMove,
 * which slides the old picture out and its neighbour in and ends in moveOverCallBack. The arrows
 * are disabled from the start of a slide to its end, so slides do not overlap. The page number and
 * the unlock limit are statics shared between instances, so createLayer sets both before it draws.
 */
#include "game/menus/ThemeChoose.h"

#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/data/SaveStore.h"
#include "game/menus/MenuLayout.h"
#include "game/services/LanguageNames.h"
#include "game/services/M3AudioManager.h"
#include "game/services/SceneControl.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kPictureZ = 1;
// Above kPictureZ, so the padlock is drawn over the picture it locks.
constexpr int kPadlockZ = 3;
constexpr int kDotsZ = 1;

// Theme 3 gives the stem "mech_theme_pic_3", from which localizedName makes the picture name.
std::string themePictureName(int theme)
{
    char stem[48];
    std::snprintf(stem, sizeof stem, "mech_theme_pic_%d", theme);
    return localizedName(stem);
}

} // namespace

// Highest theme that may be entered, counted from 0: with 2, themes 0 to 2 are open.
int ThemeChoose::maxUnlockedTheme = 0;
int ThemeChoose::currentTheme = 0;

engine::Scene* ThemeChoose::scene()
{
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be set up, the scene is still returned, without a child.
    if (ThemeChoose* layer = ThemeChoose::create()) {
        scene->addChild(layer);
    }
    return scene;
}

ThemeChoose* ThemeChoose::create()
{
    auto* layer = new ThemeChoose();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ThemeChoose::init()
{
    if (!Layer::init()) {
        return false;
    }
    createLayer();
    return true;
}

void ThemeChoose::createLayer()
{
    const engine::Size winSize = engine::Director::shared().getWinSize();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    // Both languages' sheets, whatever the language: frames are picked by name.
    frames.addSpriteFramesWithFile("theme_choose_zh.plist");
    frames.addSpriteFramesWithFile("theme_choose_en.plist");
    // Play unlocks at most the last playable theme, so the ninth page stays locked even if the
    // save says otherwise.
    maxUnlockedTheme = std::min(loadDataByKey(kSaveKeyUnlockedTheme), kThemeCount - 1);
    currentTheme = 0;

    addFilledBackground(this, "mech_theme_bg.png", 0, true);
    addTopTitle(this, localizedName("mech_title"), 1);

    const engine::Vec2 centre(winSize.width / 2, winSize.height / 2);
    // Picture and padlock depend on the two statics, which therefore have to be set above.
    m_pictureMenu = addThemePicture(currentTheme, centre);
    m_padlock = addPadlockIfLocked(currentTheme, centre);

    m_leftArrow = engine::MenuItemImage::create("mech_theme_lt_a.png", "mech_theme_lt_b.png",
                                                [this](engine::MenuItem*) { themeLeftButtonCallBack(); });
    m_rightArrow = engine::MenuItemImage::create("mech_theme_rt_a.png", "mech_theme_rt_b.png",
                                                 [this](engine::MenuItem*) { themeRightButtonCallBack(); });
    m_arrowsMenu = engine::Menu::create({m_leftArrow, m_rightArrow});
    m_arrowsMenu->alignItemsHorizontallyWithPadding(0.7f * winSize.width);
    m_arrowsMenu->setPosition(centre);
    addChild(m_arrowsMenu, 1);
    // Page 0 has no left neighbour.
    m_leftArrow->setVisible(false);

    addPageDots(this, "mech_p_a.png", kPageCount, 0.15f * winSize.height, kDotsZ, m_dots.data());
    // No dot is lit yet, hence -1 as the old page.
    lightPageDot(m_dots.data(), -1, currentTheme, "mech_p_a.png", "mech_p_b.png");

    addBackNextMenu(
        this, localizedName("mech_button_back"), localizedName("mech_button_next"), 1,
        [this] { backButtonCallBack(); }, [this] { nextButtonCallBack(); });
    setKeypadEnabled(true);
}

engine::Menu* ThemeChoose::addThemePicture(int theme, const engine::Vec2& position)
{
    engine::Menu* menu = engine::Menu::create(
        {makeSamePictureButton(themePictureName(theme), [this] { nextButtonCallBack(); })});
    menu->setPosition(position);
    addChild(menu, kPictureZ);
    return menu;
}

engine::Sprite* ThemeChoose::addPadlockIfLocked(int theme, const engine::Vec2& position)
{
    // A null result means the theme is open; themePicMove tests for it before it slides the
    // padlock.
    if (theme <= maxUnlockedTheme) {
        return nullptr;
    }
    engine::Sprite* padlock = engine::Sprite::create("mech_lock.png");
    padlock->setPosition(position);
    addChild(padlock, kPadlockZ);
    return padlock;
}

void ThemeChoose::keyBackClicked()
{
    SceneControl::goToMain();
}

void ThemeChoose::themeLeftButtonCallBack()
{
    M3AudioManager::shareInstance()->playSound(0);
    if (currentTheme == 0) {
        return;
    }
    themePicMove(1);
}

void ThemeChoose::themeRightButtonCallBack()
{
    M3AudioManager::shareInstance()->playSound(0);
    // The click sounds on the last page too. Past this test currentTheme is at most 7, so the new
    // page stays within 0 to 8.
    if (currentTheme == kPageCount - 1) {
        return;
    }
    themePicMove(0);
}

void ThemeChoose::themePicMove(int toLeft)
{
    const engine::Size winSize = engine::Director::shared().getWinSize();
    // With a window 800 wide and toLeft set, dx is 800: the old picture goes from x 400 to 1200,
    // the new one from -400 to 400. Otherwise dx is -800 and the new one comes in from 1200.
    const float dx = toLeft ? winSize.width : -winSize.width;
    // Works on the node it is given, because m_pictureMenu and m_padlock already belong to the new
    // page when the old nodes finish sliding.
    const auto dropNode = [this](engine::Node* node) { removeSelf(node); };

    slideThen(m_pictureMenu, dx, dropNode);
    if (m_padlock) {
        slideThen(m_padlock, dx, dropNode);
    }

    const int newTheme = currentTheme + (toLeft ? -1 : 1);
    const engine::Vec2 start(toLeft ? -0.5f * winSize.width : 1.5f * winSize.width, 0.5f * winSize.height);
    m_pictureMenu = addThemePicture(newTheme, start);
    m_pictureMenu->setEnabled(false);
    slideThen(m_pictureMenu, dx, [this](engine::Node*) { moveOverCallBack(); });
    m_padlock = addPadlockIfLocked(newTheme, start);
    if (m_padlock) {
        // Needs no callback: the picture slides the same distance, and its end finishes the move.
        slideThen(m_padlock, dx, nullptr);
    }

    // Takes the old page as well as the new one, so it must run before currentTheme changes.
    lightPageDot(m_dots.data(), currentTheme, newTheme, "mech_p_a.png", "mech_p_b.png");
    currentTheme = newTheme;
    m_arrowsMenu->setEnabled(false);
}

void ThemeChoose::moveOverCallBack()
{
    m_pictureMenu->setEnabled(true);
    m_arrowsMenu->setEnabled(true);
    updateArrows();
}

void ThemeChoose::updateArrows()
{
    showPageArrows(m_leftArrow, m_rightArrow, currentTheme, kPageCount);
}

void ThemeChoose::removeSelf(engine::Node* node)
{
    node->removeFromParent(true);
}

void ThemeChoose::nextButtonCallBack()
{
    M3AudioManager::shareInstance()->playSound(0);
    // A locked page can be looked at but not entered: with maxUnlockedTheme 2, page 3 stops here
    // and nothing is saved.
    if (currentTheme > maxUnlockedTheme) {
        return;
    }
    saveDataByKeyValue(kSaveKeyChosenTheme, currentTheme);
    purgeSpriteFrames();
    SceneControl::goToLevelChoose();
}

void ThemeChoose::backButtonCallBack()
{
    leaveWithSoundAndPurge(&SceneControl::goToMain);
}
