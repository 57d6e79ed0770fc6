#include "game/menus/HelloWorld.h"

#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/app/Globals.h"
#include "game/app/SceneControl.h"
#include "game/data/SaveStore.h"
#include "game/services/HostActivity.h"
#include "game/services/LanguageNames.h"
#include "game/services/LocalizedStringGetter.h"
#include "game/services/M3AudioManager.h"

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
    runSaveInitialisationSteps();
    setKeypadEnabled(true);
    return true;
}

void HelloWorld::onEnter()
{
    Layer::onEnter();
    isChinese = LocalizedStringGetter::isChinese();
    const engine::Size winSize = engine::Director::shared().getWinSize();

    // The one background shared by both languages, stretched over the whole window.
    engine::Sprite* background = engine::Sprite::create("mainbg_en.png");
    const engine::Size pictureSize = background->getContentSize();
    if (pictureSize.width > 0 && pictureSize.height > 0) {
        background->setScale(winSize.width / pictureSize.width, winSize.height / pictureSize.height);
    }
    background->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(background, 0);

    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("mainMenu.plist");
    const std::string playPicture = localizedName("main_play");
    engine::MenuItemImage* start = engine::MenuItemImage::create(
        playPicture, playPicture, [this](engine::MenuItem*) { menuStartCallback(); });
    engine::Menu* startMenu = engine::Menu::create({start});
    startMenu->setPosition(winSize.width - start->getContentSize().width / 2, winSize.height / 8);
    start->setPosition(0, 0);
    addChild(startMenu, 2);

    if (loadDataByKey(kSaveKeySoundOn) == 1) {
        M3AudioManager::shareInstance()->playBackground();
    }
    HostActivity::showBanner();
}

void HelloWorld::onExit()
{
    Layer::onExit();
    removeAllChildren(true);
    HostActivity::closeBanner();
}

void HelloWorld::keyBackClicked()
{
    if (!m_exitAsked) {
        m_exitAsked = true;
        HostActivity::showExit();
        return;
    }
    engine::Director::shared().end();
}

void HelloWorld::menuStartCallback()
{
    M3AudioManager::shareInstance()->playSound(0);
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    SceneControl::goToThemeChoose();
}
