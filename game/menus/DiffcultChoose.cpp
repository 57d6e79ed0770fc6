/*
 * Lets the player highlight one of three battle modes and carries that choice to the save store.
 * The first selection in init and the three mode buttons all end in selectDifficulty, which keeps
 * the static selectedDifficulty, the buttons' scale, their user data and the draw order of their
 * menus in step. The user data doubles as the "highlighted" flag, so init clears it on each button
 * before it makes the first selection. The next button alone writes the choice to the save;
 * leaving by back does not touch it.
 */
#include "game/menus/DiffcultChoose.h"

#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/data/SaveStore.h"
#include "game/menus/MenuLayout.h"
#include "game/services/LanguageNames.h"
#include "game/services/M3AudioManager.h"
#include "game/services/SceneControl.h"

namespace {

constexpr int kSelectionSound = 2;
constexpr float kSelectedScale = 1.25f;
constexpr int kSelectedZ = 3;
constexpr int kUnselectedZ = 1;

struct ModeButton
{
    const char* pictureStem;
    float xFraction;
};
// The position in this table is the difficulty number, so its order must match the callbacks array
// in init.
constexpr ModeButton kModeButtons[3] = {
    {"dfch_simple", 0.2f},
    {"dfch_normal", 0.5f},
    {"dfch_hard", 0.8f},
};

} // namespace

int DiffcultChoose::selectedDifficulty = 0;

engine::Scene* DiffcultChoose::scene()
{
    engine::Scene* scene = engine::Scene::create();
    if (DiffcultChoose* layer = DiffcultChoose::create()) {
        scene->addChild(layer);
    }
    return scene;
}

DiffcultChoose* DiffcultChoose::create()
{
    auto* layer = new DiffcultChoose();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DiffcultChoose::init()
{
    if (!Layer::init()) {
        return false;
    }
    selectedDifficulty = 0;
    const engine::Size winSize = engine::Director::shared().getWinSize();

    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("diffcult_choose.plist");
    addFilledBackground(this, "dich_theme_bg.png", 0, true);
    addTopTitle(this, localizedName("dfch_title"), 5);
    addBackNextMenu(
        this, localizedName("button_back"), localizedName("button_next"), 5, [this] { backButtonCallBack(); },
        [this] { nextButtonCallBack(); });

    const std::function<void()> callbacks[3] = {
        [this] { easyModeCallBack(); }, [this] { normalModeCallBack(); }, [this] { hardModeCallback(); }};
    for (int mode = 0; mode < 3; ++mode) {
        const std::string picture = localizedName(kModeButtons[mode].pictureStem);
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            picture, std::string(), [callback = callbacks[mode]](engine::MenuItem*) { callback(); });
        // Zero marks the button as not highlighted. selectDifficulty returns early on any other
        // value, so the first selection below depends on this.
        item->setUserData(0);
        // Each button has a menu of its own so that the highlighted one can be drawn on top.
        engine::Menu* menu = engine::Menu::create({item});
        menu->setPosition(kModeButtons[mode].xFraction * winSize.width, 0.58f * winSize.height);
        addChild(menu, kUnselectedZ);
        m_modeMenus[static_cast<std::size_t>(mode)] = menu;
        m_modeItems[static_cast<std::size_t>(mode)] = item;
    }

    // Has to follow the loop, because selectDifficulty touches all three items and menus. Calling
    // easyClick rather than easyModeCallBack keeps the entry silent.
    easyClick();
    setKeypadEnabled(true);
    return true;
}

void DiffcultChoose::keyBackClicked()
{
    // Unlike the back button, the key plays no sound and leaves the sprite frames cached.
    SceneControl::goToTowerChoose();
}

void DiffcultChoose::easyModeCallBack()
{
    M3AudioManager::shareInstance()->playSound(kSelectionSound);
    easyClick();
}

void DiffcultChoose::normalModeCallBack()
{
    M3AudioManager::shareInstance()->playSound(kSelectionSound);
    normalClick();
}

void DiffcultChoose::hardModeCallback()
{
    M3AudioManager::shareInstance()->playSound(kSelectionSound);
    hardClick();
}

void DiffcultChoose::easyClick()
{
    selectDifficulty(0);
}

void DiffcultChoose::normalClick()
{
    selectDifficulty(1);
}

void DiffcultChoose::hardClick()
{
    selectDifficulty(2);
}

void DiffcultChoose::selectDifficulty(int difficulty)
{
    const auto chosen = static_cast<std::size_t>(difficulty);
    // Pressing the highlighted mode again changes nothing here, although the button's callback has
    // already played the sound.
    if (m_modeItems[chosen]->getUserData() != 0) {
        return;
    }
    selectedDifficulty = difficulty;
    for (std::size_t mode = 0; mode < m_modeItems.size(); ++mode) {
        const bool isChosen = mode == chosen;
        m_modeItems[mode]->setScale(isChosen ? kSelectedScale : 1.0f);
        m_modeItems[mode]->setUserData(isChosen ? 1 : 0);
        // The scale goes on the item but the z order on its menu, because the menu is what was
        // added to this layer.
        reorderChild(m_modeMenus[mode], isChosen ? kSelectedZ : kUnselectedZ);
    }
}

void DiffcultChoose::backButtonCallBack()
{
    leaveWithSoundAndPurge(&SceneControl::goToTowerChoose);
}

void DiffcultChoose::nextButtonCallBack()
{
    M3AudioManager::shareInstance()->playSound(0);
    // Stored before the scene change, so the battle can already find the new value when it starts.
    saveDataByKeyValue(kSaveKeyDifficulty, selectedDifficulty);
    purgeSpriteFrames();
    SceneControl::goToBattle();
}
