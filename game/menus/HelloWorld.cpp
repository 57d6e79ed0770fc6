/*
 * Runs the main menu, with its work split by life cycle: init prepares the instance once, onEnter
 * builds the controls and onExit takes them all down, so the layer can be entered again with a
 * fresh set. The sound setting itself lives in M3AudioManager, and two buttons at the same spot
 * mirror it, one visible at a time. The remaining buttons only pass the press on to the scene
 * control or the host activity.
 */
#include "game/menus/HelloWorld.h"

#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/data/Globals.h"
#include "game/data/SaveStore.h"
#include "game/menus/MenuLayout.h"
#include "game/services/BattleLink.h"
#include "game/services/HostActivity.h"
#include "game/services/LanguageNames.h"
#include "game/services/LocalizedStringGetter.h"
#include "game/services/M3AudioManager.h"
#include "game/services/SceneControl.h"

namespace {

constexpr int kControlsZ = 2;

// A control in a menu of its own, the button centred at `centre`.
void addControl(engine::Node* parent, engine::MenuItemImage* item, const engine::Vec2& centre)
{
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(centre);
    parent->addChild(menu, kControlsZ);
}

} // namespace

engine::Scene* HelloWorld::scene()
{
    engine::Scene* scene = engine::Scene::create();
    if (HelloWorld* layer = HelloWorld::create()) {
        scene->addChild(layer);
    }
    return scene;
}

HelloWorld* HelloWorld::create()
{
    auto* layer = new HelloWorld();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool HelloWorld::init()
{
    if (!Layer::init()) {
        return false;
    }
    m_exitAsked = false;
    // init comes before onEnter, so these steps are done by the time onEnter asks for the
    // language, the sound setting and a battle to resume.
    runSaveInitialisationSteps();
    setKeypadEnabled(true);
    return true;
}

void HelloWorld::onEnter()
{
    Layer::onEnter();
    // Refreshed on every entry, ahead of the first localizedName call below.
    isChinese = LocalizedStringGetter::isChinese();
    const engine::Size winSize = engine::Director::shared().getWinSize();

    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    // The sheets are loaded before any button is made or measured; pictureSize, for one, looks in
    // this cache first.
    frames.addSpriteFramesWithFile("mainMenu.plist");
    frames.addSpriteFramesWithFile("main_add.plist");
    frames.addSpriteFramesWithFile("vimbra.plist");

    // The one background shared by both languages.
    addFilledBackground(this, "mainbg_en.png", 0, false);

    const float rowY = winSize.height / 8;
    engine::MenuItemImage* start =
        makeSamePictureButton(localizedName("main_play"), [this] { menuStartCallback(); });
    // Half the button's own width in from the edge puts its right side flush with the window: a
    // button 200 wide in a window 960 wide is centred at 860.
    addControl(this, start, engine::Vec2(winSize.width - start->getContentSize().width / 2, rowY));

    // The x comes from the width of a different picture, main_moregames.png, not from the sound
    // buttons themselves. Both of them share this centre, so switching the sound does not move the
    // control.
    const engine::Vec2 soundCentre(pictureSize("main_moregames.png").width / 2, rowY);
    m_soundOnItem = makeSamePictureButton("main_sound_on.png", [this] { menuChangeSoundSet(); });
    m_soundOffItem = makeSamePictureButton("main_sound_off.png", [this] { menuChangeSoundSet(); });
    addControl(this, m_soundOnItem, soundCentre);
    addControl(this, m_soundOffItem, soundCentre);
    // The upper row stands one sound button's height above the lower one: with rowY at 80 and a
    // button 90 high, its centre is at 170.
    const float upperRowY = rowY + m_soundOnItem->getContentSize().height;

    engine::MenuItemImage* rate =
        makeSamePictureButton(localizedName("vimbra_rate"), [this] { menuRating(); });
    addControl(this, rate, engine::Vec2(rate->getContentSize().width / 2, upperRowY));
    engine::MenuItemImage* more =
        makeSamePictureButton(localizedName("vimbra_more"), [this] { menuMoregame(); });
    addControl(this, more, engine::Vec2(winSize.width - more->getContentSize().width / 2, upperRowY));

    // Both buttons call menuChangeSoundSet, which asks M3AudioManager and not the buttons for the
    // current state, so the visible one has to agree with it from the start.
    const bool soundOn = M3AudioManager::isSoundOn();
    m_soundOnItem->setVisible(soundOn);
    m_soundOffItem->setVisible(!soundOn);
    if (soundOn) {
        M3AudioManager::shareInstance()->playBackground();
    }
    showBanner();
    // A battle the app died in is offered back before anything else.
    BattleLink::offerResume(this);
}

void HelloWorld::onExit()
{
    Layer::onExit();
    // onEnter adds every control anew, so children left here would stand twice after the next
    // entry.
    removeAllChildren(true);
    // These pointed at children that have just been removed. Null makes menuChangeSoundSet return
    // early until onEnter has built new ones.
    m_soundOnItem = nullptr;
    m_soundOffItem = nullptr;
    HostActivity::closeBanner();
}

void HelloWorld::keyBackClicked()
{
    // Only init clears the flag, so a second press on the same instance ends the app however long
    // after the first it comes.
    if (!m_exitAsked) {
        m_exitAsked = true;
        HostActivity::showExit();
        return;
    }
    engine::Director::shared().end();
}

void HelloWorld::menuStartCallback()
{
    leaveWithSoundAndPurge(&SceneControl::goToThemeChoose);
}

void HelloWorld::menuChangeSoundSet()
{
    if (!m_soundOnItem || !m_soundOffItem) {
        return;
    }
    if (M3AudioManager::isSoundOn()) {
        M3AudioManager::setSoundOn(false);
        m_soundOnItem->setVisible(false);
        m_soundOffItem->setVisible(true);
        M3AudioManager::shareInstance()->stopBackground();
    } else {
        M3AudioManager::setSoundOn(true);
        m_soundOnItem->setVisible(true);
        m_soundOffItem->setVisible(false);
        M3AudioManager::shareInstance()->playBackground();
    }
}

void HelloWorld::menuRating()
{
    HostActivity::showRating();
}

void HelloWorld::menuMoregame()
{
    HostActivity::showMoregame();
}

void HelloWorld::showBanner()
{
    HostActivity::showBanner();
}
