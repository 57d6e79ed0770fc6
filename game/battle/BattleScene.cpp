/*
 * Runs a battle on one layer that outlives its scenes: entering prepares an empty state, the end
 * of the transition builds and starts the battle, and leaving or retrying tears it down. The
 * spawner, HUD, rewards and end panels do their own work; the first two and the panels report back
 * through hooks set in the constructor. m_hasBattleData marks the span from initData to
 * releaseBattle, and m_levelOver lets only the first result count. Speed, pause, menu, continue,
 * retry, leave and Back inputs change the battle only after BattleSession admits them.
 */
#include "game/battle/BattleScene.h"
#include "game/entities/ToBeatObject.h"

#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/AnimationCache.h"
#include "engine/core/CallFunc.h"
#include "engine/core/CallFuncN.h"
#include "engine/core/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/MenuItemToggle.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/battle/BattleSession.h"
#include "game/battle/LayerNodes.h"
#include "game/battle/TopBar.h"
#include "game/data/GameData.h"
#include "game/data/Globals.h"
#include "game/data/ReadFile.h"
#include "game/data/SaveStore.h"
#include "game/services/BattleLink.h"
#include "game/services/HostActivity.h"
#include "game/services/M3AudioManager.h"
#include "game/services/SceneControl.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kSelectSound = 2;
// About 69 % opaque on the 0 to 255 scale.
constexpr std::uint8_t kPauseDimOpacity = 175;
constexpr float kHomeBackDelaySec = 0.5f;
const char* const kGameLogicKey = "gameLogic";
constexpr int kCloudFrames = 5;
constexpr float kCloudFrameSec = 0.12f;

// A menu call-back may tear down the menu that is running it; keep the item and its menu alive
// until the frame is over.
void keepAliveThisFrame(engine::Node* node)
{
    // The retain is paired with an autorelease, so the count stays balanced and only the last
    // release is put off. The climb stops at the battle layer, which is never destroyed. A null
    // node, which Back passes on, does nothing.
    for (engine::Node* n = node; n && !dynamic_cast<BattleScene*>(n); n = n->getParent()) {
        n->retain();
        n->autorelease();
    }
}

} // namespace

namespace {

// Entities, towers and bullets find the battle through the world; asking makes the instance.
[[maybe_unused]] const bool kOffersItselfAsTheWorld =
    BattleWorld::setProvider([]() -> BattleWorld* { return BattleScene::shareBattleScene(); });

} // namespace

BattleScene* BattleScene::shareBattleScene()
{
    // The hooks installed here look the instance up only when they run. Calling shareBattleScene
    // from init or installBattleLink itself would re-enter this static's initialisation, which is
    // undefined behaviour.
    static BattleScene* instance = [] {
        BattleScene* battle = new BattleScene();
        battle->init();
        battle->installBattleLink();
        return battle;
    }();
    return instance;
}

// Runs at creation and again on every entry, so the battle's hooks replace whatever was installed
// in between. They capture nothing and ask for the instance at each call.
void BattleScene::installBattleLink()
{
    BattleLink::Hooks hooks;
    hooks.isLevelOver = [] { return shareBattleScene()->m_levelOver; };
    hooks.pauseHomeBack = [] { shareBattleScene()->pauseHomeBack(); };
    BattleLink::install(hooks);
    // Replays feed their recorded inputs through the scene's own input path.
    BattleSession::shared().setInputSink(
        [](const std::vector<std::string>& words) { return shareBattleScene()->applyJournalInput(words); });
}

engine::Scene* BattleScene::scene()
{
    // A node hangs under one parent only, so the layer must leave its old scene before the new one
    // takes it. Releasing the data first means an onExit caused by the removal finds nothing left
    // to tear down.
    BattleScene* battle = shareBattleScene();
    if (battle->getParent()) {
        // A battle scene replacing a battle scene: the old one gives the layer up at once.
        if (battle->m_hasBattleData) {
            battle->releaseData();
        }
        battle->removeFromParent(true);
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(battle);
    return scene;
}

// The parts get references to lists and a window size that are not filled yet. BattleRewards keeps
// its reference to m_winSize, so it sees the value initData assigns later; nothing here may read
// the size before that.
BattleScene::BattleScene()
    : m_spawner(*this, m_enemies, m_paths),
      m_hud(*this, m_winSize, grid(), m_paths, m_pathDirections, m_mapCells),
      m_rewards(*this, m_winSize, grid()), m_levelEnd(*this, m_winSize)
{
    WaveSpawner::Hooks waves;
    // The bar is looked up at each call, because every battle builds a new one and a tear-down
    // forgets the old.
    waves.topBar = [this] { return m_hud.topBar(); };
    waves.levelOver = [this] { return m_levelOver; };
    waves.wavesWon = [this] { showLevelSuccessed(); };
    m_spawner.setHooks(std::move(waves));

    BattleHud::Hooks hud;
    hud.speedToggled = [this](engine::Node* sender) { speedAdjustCallBack(sender); };
    hud.countDownOver = [this] { startFighting(); };
    m_hud.setHooks(std::move(hud));

    LevelEndPanels::Hooks panels;
    panels.retry = [this](engine::Node* sender) { pauseGameRetryCallBack(sender); };
    panels.backToLevels = [this](engine::Node* sender) { pauseGameBackLevelCallBack(sender); };
    m_levelEnd.setHooks(std::move(panels));
}

BattleScene::~BattleScene() = default;

void BattleScene::onEnter()
{
    engine::Layer::onEnter();
    installBattleLink();
    // A battle still on the layer has to go before initData, which resets the state but removes no
    // child nodes.
    if (m_hasBattleData) {
        releaseData();
    }
    initData();
    setKeypadEnabled(true);
}

void BattleScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    startBattleSequence();
}

void BattleScene::onExit()
{
    // Leaving by any way other than the panels' buttons (which release first) still tears the
    // battle down, but leaves the frame cache to the screen that is coming.
    if (m_hasBattleData) {
        releaseBattle(false);
    }
    // By now releaseBattle has run, here or earlier, so the session hears of the battle's end
    // before it hears that the scene was left.
    BattleSession::shared().battleSceneLeft();
    engine::Layer::onExit();
    ToBeatObject::forgetKeptHurtEffects();
}

void BattleScene::initData()
{
    // Width and height fall back to the director's size separately when the globals hold no
    // positive value. Only the cell size follows these globals; m_winSize is the director's size
    // in any case.
    const float screenWidth =
        initScreenWidth > 0 ? initScreenWidth : engine::Director::shared().getWinSize().width;
    const float screenHeight =
        initScreenHeight > 0 ? initScreenHeight : engine::Director::shared().getWinSize().height;
    grid().setCellSizeForDesign(screenWidth, screenHeight);
    m_winSize = engine::Director::shared().getWinSize();

    m_mapCells.clear();
    m_enemies.clear();
    m_paths.clear();
    m_sites.clear();
    m_mapObjects.clear();
    m_pathDirections.clear();
    m_spawner.restart();
    m_selectedCell = -1;
    m_pauseMenuOpen = false;
    m_levelOver = false;
    // The plain pointer is only dropped here. The node it named goes with removeAllChildren in
    // releaseBattle.
    m_towerSelecter = nullptr;
    m_hud.forgetNodes();
    m_shootTarget = nullptr;

    battleTheme = battleLevel = battleDifficulty = 0;
    baseCell = 0;
    baseDamage = 0;
    battleInputEnabled = false;
    m_hasBattleData = true;

    // Runs every 0.05 s, 20 times per second of scheduler time. releaseBattle's
    // unscheduleAllSelectors ends it, so each initData has to schedule it again.
    schedule(
        kGameLogicKey, [this](float dtSec) { gameLogic(dtSec); }, kGameLogicIntervalSec);
}

// Needed for each battle, because releaseData empties the frame cache. battleTheme must be set
// before the call: theme 3 loads object_3.plist.
void BattleScene::initResurce()
{
    static const char* const kSheets[] = {
        "item.plist",
        "",
        "game_start.plist",
        "base_enemy.plist",
        "tower_bottle.plist",
        "tower_shit.plist",
        "tower_lz.plist",
        "tower_ball.plist",
        "tower_star.plist",
        "tower_iceStar.plist",
        "tower_arrow.plist",
        "tower_snipe.plist",
        "lb.plist",
        "taa.plist",
        "tower_piggy.plist",
        "tower_dice.plist",
        "battle_clear.plist",
        "tower_ufo.plist",
        "tower_roket.plist",
        "tower_mushroom.plist",
        "tower_mortar.plist",
        "tower_hippocampus.plist",
        "tower_lantern.plist",
        "tower_bigball.plist",
        "tower_evil.plist",
    };
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    for (const char* sheet : kSheets) {
        if (*sheet) {
            cache.addSpriteFramesWithFile(sheet);
        } else {
            cache.addSpriteFramesWithFile("object_" + std::to_string(battleTheme) + ".plist");
        }
    }
}

void BattleScene::startBattleSequence()
{
    // The chosen level is saved per theme, so the theme has to be known before the level can be
    // read.
    const int theme = loadDataByKey(kSaveKeyChosenTheme);
    startBattleSequence(theme, loadDataByKey(saveKeyChosenLevel(theme)), loadDataByKey(kSaveKeyDifficulty));
}

void BattleScene::startBattleSequence(int theme, int level, int difficulty)
{
    // Before anything draws a random number or reads a save value the journal must hold.
    BattleSession::shared().battleStarted(theme, level, difficulty);
    battleTheme = theme;
    battleLevel = level;
    battleDifficulty = difficulty;
    currentCash = startCashForDifficulty(battleDifficulty);
    // The call passes difficulty ahead of level, the reverse of this function's own parameter
    // order.
    ReadFile::shareReadFile()->getFileByName(battleTheme, battleDifficulty, battleLevel);
    createMap();
    initResurce();
    loadMapData();
    m_spawner.loadEnemyData();
    m_hud.createTopBar(m_spawner.waves());
    // Comes after createTopBar because the icons are placed by the bar's height.
    createPauseIcon();
    m_base.build(this, grid(), baseCell, kZBase, kTagBase);
    // On the first level of themes 3 and 4 the hint replaces the countdown while its saved value
    // is 0; the countdown then waits for the hint's button.
    if ((battleTheme == 3 || battleTheme == 4) && battleLevel == 0 &&
        loadDataByKey(saveKeyHintConfirmed(battleTheme)) == 0) {
        m_hud.creatHint();
    } else {
        m_hud.startCountDown();
    }
    M3AudioManager::shareInstance()->stopBackground();
    if (BattleSession::shared().isWatching()) {
        showReplaySpeed(BattleSession::shared().playbackSpeed());
    }
}

// Called through the HUD's countDownOver hook. initData left battleInputEnabled false, and waves
// count from 0, so this brings the first one.
void BattleScene::startFighting()
{
    setTouchEnabled(true);
    battleInputEnabled = true;
    m_spawner.loadCurrentWave(0);
}

// Also empties the sprite frame cache, which suits callers that rebuild the battle or leave
// through the panels; onExit keeps the frames instead.
void BattleScene::releaseData()
{
    releaseBattle(true);
}

// Must run before initData, which zeroes baseDamage and battleDifficulty: the lives left and the
// cash reset below are worked out from them. Three hits, for example, are reported as 10 − 3 = 7
// lives.
void BattleScene::releaseBattle(bool purgeFrames)
{
    engine::Director& director = engine::Director::shared();
    // However the battle goes away, its journal ends here if nothing ended it before.
    BattleSession::shared().battleEnded("left", kMaxBaseDamage - baseDamage);
    setTouchEnabled(false);
    director.getTouchDispatcher().removeDelegate(this);
    // The time scale belongs to the shared scheduler, so double speed would otherwise carry over
    // into the next screen.
    dealSpeedX1();
    currentCash = startCashForDifficulty(battleDifficulty);
    m_mapCells.clear();
    m_enemies.clear();
    // The timer and the layer's own actions stop before the nodes go. Among them may be
    // pauseHomeBack's delayed menu, which could otherwise open over the battle that a retry
    // starts.
    unscheduleAllSelectors();
    stopAllActions();
    m_shootTarget = nullptr;
    m_towerSelecter = nullptr;
    // The HUD drops its pointers before removeAllChildren destroys the nodes behind them.
    m_hud.forgetNodes();
    removeAllChildren(true);
    if (purgeFrames) {
        engine::SpriteFrameCache::shared().removeSpriteFrames();
    }
    m_paths.clear();
    m_sites.clear();
    m_mapObjects.clear();
    m_pathDirections.clear();
    m_hasBattleData = false;
    // Pausing is also shared by all screens: a battle left from the pause menu would leave the
    // next screen frozen.
    if (director.isPaused()) {
        director.resume();
    }
}

void BattleScene::gameLogic(float /*dtSec*/)
{
    adjustZorder();
}

void BattleScene::adjustZorder()
{
    if (!m_hasBattleData) {
        return;
    }
    for (const engine::RefPtr<Enemy>& enemy : m_enemies) {
        // Enemies lower on the screen are drawn in front: y 100 gives the base value less 100, y
        // 200 the base value less 200, so the one at 100 covers the other.
        const int z = static_cast<int>(static_cast<float>(kZEnemyBase) - enemy->getPositionY());
        // Re-sorting only on a change keeps the order of enemies that stand level.
        if (enemy->getParent() == this && enemy->getZOrder() != z) {
            reorderChild(enemy.get(), z);
        }
    }
}

void BattleScene::speedAdjustCallBack(engine::Node* sender)
{
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
    // The toggle has already switched when this runs, so its index is the speed asked for: 1 means
    // double. A sender that is no toggle counts as normal speed.
    const bool twice = toggle && toggle->getSelectedIndex() == 1;
    BattleSession& session = BattleSession::shared();
    // While a replay is watched the test stops at isWatching, so the press is never put to admit.
    if (session.isWatching() || !session.admit(twice ? "speed 2" : "speed 1")) {
        // A replay keeps the recorded speed; watching one, the toggle picks how fast it plays.
        if (toggle) {
            // Undoes the switch the tap made, from 1 back to 0 or from 0 back to 1, so the toggle
            // keeps showing the speed in force.
            toggle->setSelectedIndex(twice ? 0 : 1);
        }
        if (session.isWatching()) {
            showReplaySpeed(session.cyclePlaybackSpeed());
        }
        return;
    }
    M3AudioManager::shareInstance()->playSound(kSelectSound);
    if (twice) {
        dealSpeedX2();
    } else {
        dealSpeedX1();
    }
}

void BattleScene::dealSpeedX1()
{
    engine::Director::shared().getScheduler().setTimeScale(1.0f);
}

void BattleScene::dealSpeedX2()
{
    engine::Director::shared().getScheduler().setTimeScale(2.0f);
}

void BattleScene::createPauseIcon()
{
    // Without a bar the height counts as 0 and the icons centre on the window's top edge. In a
    // window 640 high, a bar of 80 puts them at y 600.
    const float barHeight = m_hud.topBar() ? m_hud.topBar()->getHeight() : 0;
    const float y = m_winSize.height - barHeight / 2;

    engine::MenuItemImage* pauseItem = engine::MenuItemImage::create(
        "besc_pause.png", "", [this](engine::MenuItem* item) { pauseMenuCallBack(item); });
    pauseItem->setTag(kTagPauseIconItem);
    engine::Menu* pauseMenu = engine::Menu::create({pauseItem});
    pauseMenu->setPosition(0.95f * m_winSize.width, y);
    // Both corner menus start disabled; setMenuEnabled later finds them by their tags.
    pauseMenu->setEnabled(false);
    addChild(pauseMenu, kZHud, kTagPauseIconMenu);

    engine::MenuItemImage* menuItem = engine::MenuItemImage::create(
        "besc_menu.png", "", [this](engine::MenuItem* item) { menuShowClickCallBack(item); });
    engine::Menu* menuButton = engine::Menu::create({menuItem});
    menuButton->setPosition(0.05f * m_winSize.width, y);
    menuButton->setEnabled(false);
    addChild(menuButton, kZHud, kTagMenuButtonMenu);
}

void BattleScene::setPauseIconPicture(const std::string& picture)
{
    // Looking the item up by tag each time leaves no pointer to dangle after a tear-down. If the
    // menu is gone, the call does nothing.
    engine::Node* menu = getChildByTag(kTagPauseIconMenu);
    auto* item =
        menu ? dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(kTagPauseIconItem)) : nullptr;
    if (item) {
        item->setNormalImage(engine::Sprite::create(picture));
    }
}

void BattleScene::pauseMenuCallBack(engine::Node* /*sender*/)
{
    if (!BattleSession::shared().admit("pause")) {
        return;
    }
    M3AudioManager::shareInstance()->playSound(kSelectSound);
    engine::Director& director = engine::Director::shared();
    // A freeze without overlay: map taps still build, upgrade and sell.
    if (director.isPaused()) {
        director.resume();
        setPauseIconPicture("besc_pause.png");
    } else {
        // battleInputEnabled is left alone here, whereas openPauseMenu clears it.
        director.pause();
        setPauseIconPicture("besc_continue.png");
    }
}

void BattleScene::menuShowClickCallBack(engine::Node* /*sender*/)
{
    if (!BattleSession::shared().admit("menu")) {
        return;
    }
    openPauseMenu();
}

// Shared by the menu button, Back and the return from the background. It asks no admission itself,
// so a caller that answers a player's input must do so first.
void BattleScene::openPauseMenu()
{
    engine::Director& director = engine::Director::shared();
    if (!m_hasBattleData || m_levelOver) {
        return;
    }
    if (m_pauseMenuOpen) {
        // Asked again while it is up (a return from the background): one menu, still paused.
        director.pause();
        return;
    }
    m_pauseMenuOpen = true;
    // The pause icon may have frozen the battle already.
    if (!director.isPaused()) {
        director.pause();
    }
    M3AudioManager::shareInstance()->playSound(kSelectSound);
    // Pausing the director does not stop taps, so the map and the two corner menus have to be shut
    // off separately; continueBattle turns them on again.
    battleInputEnabled = false;
    setMenuEnabled(*this, kTagMenuButtonMenu, false);
    setMenuEnabled(*this, kTagPauseIconMenu, false);

    const engine::Vec2 centre(m_winSize.width / 2, m_winSize.height / 2);
    engine::Sprite* dim = engine::Sprite::create("besc_menu_back.png");
    dim->setPosition(centre);
    // Read before scaleToCoverWindow, so that the title is placed by the picture's own height and
    // not by the window's.
    const float dimHeight = dim->getContentSize().height;
    scaleToCoverWindow(dim, m_winSize);
    dim->setOpacity(kPauseDimOpacity);
    addChild(dim, kZPauseMenuBackground, kTagPauseMenuBackground);

    engine::Sprite* title = engine::Sprite::create(localizedPicture("besc_menu_title"));
    title->setAnchorPoint(engine::Vec2(0.5f, 1));
    const float titleHeight = title->getContentSize().height;
    // The anchor is the title's top edge, which lands half a title height below the top of the
    // unscaled picture. With centre 320, picture 400 and title 60 that is 320 + 200 − 30 = 490.
    title->setPosition(centre.x, centre.y + dimHeight / 2 - titleHeight / 2);
    addChild(title, kZPauseMenu, kTagPauseMenuTitle);

    auto button = [](const std::string& picture, engine::MenuItem::Callback callback) {
        return engine::MenuItemImage::create(picture, picture, std::move(callback));
    };
    engine::Menu* buttons =
        engine::Menu::create({button(localizedPicture("besc_menu_continue", "_a.png"),
                                     [this](engine::MenuItem* item) { pauseGameContinueCallBack(item); }),
                              button(localizedPicture("besc_menu_retry", "_a.png"),
                                     [this](engine::MenuItem* item) { pauseGameRetryCallBack(item); }),
                              button(localizedPicture("besc_menu_back_level", "_a.png"),
                                     [this](engine::MenuItem* item) { pauseGameBackLevelCallBack(item); })});
    buttons->setPosition(0.5f * m_winSize.width, 0.425f * m_winSize.height);
    buttons->alignItemsVerticallyWithPadding(titleHeight / 2);
    addChild(buttons, kZPauseMenu, kTagPauseMenuButtons);

    // Continue, retry and leave each close the banner again.
    HostActivity::showBanner();
}

void BattleScene::pauseGameContinueCallBack(engine::Node* sender)
{
    if (!BattleSession::shared().admit("continue")) {
        return;
    }
    continueBattle(sender);
}

// Undoes openPauseMenu. Back calls it with a null sender, having been admitted as its own input.
void BattleScene::continueBattle(engine::Node* sender)
{
    // The menu whose call-back is running is removed further down, so it must be held until this
    // returns.
    keepAliveThisFrame(sender);
    m_pauseMenuOpen = false;
    M3AudioManager::shareInstance()->playSound(kSelectSound);
    engine::Director::shared().resume();
    battleInputEnabled = true;
    setMenuEnabled(*this, kTagMenuButtonMenu, true);
    // The battle now runs even if the pause icon had frozen it before the menu opened, so the icon
    // has to offer pause again.
    setPauseIconPicture("besc_pause.png");
    setMenuEnabled(*this, kTagPauseIconMenu, true);
    removeChildByTag(kTagPauseMenuBackground, true);
    removeChildByTag(kTagPauseMenuTitle, true);
    removeChildByTag(kTagPauseMenuButtons, true);
    HostActivity::closeBanner();
}

void BattleScene::pauseGameRetryCallBack(engine::Node* sender)
{
    BattleSession& session = BattleSession::shared();
    if (!session.admit("retry")) {
        return;
    }
    // Has to come before releaseData, whose own ending would otherwise name this battle "left"
    // instead of "retry".
    session.battleEnded("retry", kMaxBaseDamage - baseDamage);
    keepAliveThisFrame(sender);
    m_levelOver = false;
    m_pauseMenuOpen = false;
    M3AudioManager::shareInstance()->playSound(kSelectSound);
    // Winning a theme's last level makes the next theme the chosen one in the save store; the
    // retry still replays the level just fought.
    const int theme = battleTheme;
    const int level = battleLevel;
    const int difficulty = battleDifficulty;
    // The order is fixed: the release still reads battleDifficulty, initData then zeroes theme,
    // level and difficulty, and the copies taken above restart the same battle.
    releaseData();
    initData();
    startBattleSequence(theme, level, difficulty);
    HostActivity::closeBanner();
}

void BattleScene::pauseGameBackLevelCallBack(engine::Node* sender)
{
    if (!BattleSession::shared().admit("leave")) {
        return;
    }
    keepAliveThisFrame(sender);
    m_levelOver = false;
    m_pauseMenuOpen = false;
    M3AudioManager::shareInstance()->playSound(kSelectSound);
    // Ends the journal as "left" if it is still open and resumes the director before the next
    // screen is asked for. onExit then finds no battle data and skips its own tear-down.
    releaseData();
    SceneControl::goToLevelChoose();
    HostActivity::closeBanner();
}

void BattleScene::pauseHomeBack()
{
    if (!m_hasBattleData || m_levelOver) {
        return;
    }
    if (m_pauseMenuOpen) {
        // The foreground rule has just resumed the director under an open pause menu.
        engine::Director::shared().pause();
        return;
    }
    // The wait is an action of this layer, so a tear-down within the half second cancels it.
    // openPauseMenu checks the state again, in case the level ended meanwhile.
    runAction(engine::Sequence::create({engine::DelayTime::create(kHomeBackDelaySec),
                                        engine::CallFunc::create([this] { openPauseMenu(); })}));
}

void BattleScene::keyBackClicked()
{
    BattleSession& session = BattleSession::shared();
    // The end code is 1 only for a replay that finished with a differing result; one that matched
    // or was left early gives 0.
    if (session.isWatching()) {
        // Back leaves a replay being watched.
        engine::Director::shared().end(session.verdict().finished && !session.verdict().same ? 1 : 0);
        return;
    }
    if (!m_hasBattleData || m_levelOver) {
        return;
    }
    // Asked only after the state check, so a Back press that can do nothing is not put to the
    // session.
    if (!session.admit("back")) {
        return;
    }
    if (m_pauseMenuOpen) {
        // Goes past pauseGameContinueCallBack, which would ask admission for a second input,
        // "continue", on the same key press.
        continueBattle(nullptr);
    } else {
        openPauseMenu();
    }
}

int BattleScene::getGameDataValue(int index) const
{
    // The leading :: picks the global function; without it the method would call itself without
    // end.
    return ::getGameDataValue(index);
}

void BattleScene::updateCashInfo()
{
    if (TopBar* bar = m_hud.topBar()) {
        bar->updateCashInfo();
    }
}

void BattleScene::addToLayer(engine::Node* node, int zOrder)
{
    addChild(node, zOrder);
}

// What the parts do for the battle ------------------------------------------------------------------

void BattleScene::checkLoadNextWave()
{
    m_spawner.checkLoadNextWave();
}

void BattleScene::removeEnemy(Enemy* enemy)
{
    if (!enemy) {
        return;
    }
    // The erase drops the list's reference, which may be the last but for this one; without it
    // removeFromLayer could be handed a destroyed enemy.
    engine::RefPtr<Enemy> keep(enemy);
    // Erasing moves the later enemies down and invalidates iterators, so a loop over the list must
    // not carry on with its old iterator after this call. An enemy not in the list is still taken
    // off the layer.
    m_enemies.erase(std::remove_if(m_enemies.begin(), m_enemies.end(),
                                   [enemy](const engine::RefPtr<Enemy>& e) { return e.get() == enemy; }),
                    m_enemies.end());
    removeFromLayer(enemy);
}

void BattleScene::createEnemyCloud(float x, float y, int /*kind*/)
{
    // Every death shows one: the animation is made once and shared.
    engine::Animation* animation =
        engine::AnimationCache::shared().numbered("enemy_dead_cloud_0_", kCloudFrames, kCloudFrameSec);
    const auto& shown = animation->getFrames();
    // The frames are used only if all five were found, which also keeps front() off an empty list.
    // Otherwise the sprite starts from the separate picture.
    engine::Sprite* cloud = static_cast<int>(shown.size()) == kCloudFrames
                                ? engine::Sprite::createWithSpriteFrame(shown.front().get())
                                : engine::Sprite::create("enemy_dead_cloud_0_0.png");
    cloud->setPosition(x, y);
    cloud->setAnchorPoint(engine::Vec2(0.5f, 0.25f));
    addChild(cloud, kZHud);
    // Five frames of 0.12 s play for 0.6 s, after which the cloud removes itself; nothing else
    // keeps track of it.
    cloud->runAction(engine::Sequence::create(
        {engine::Animate::create(animation),
         engine::CallFuncN::create([](engine::Node* node) { removeFromLayer(node); })}));
}

// Pays the amount as well as showing it, since m_rewards only draws the pop-up. The sum is raised
// before updateCashInfo so that the label shows the new total.
void BattleScene::showGetCash(float x, float y, int amount)
{
    m_rewards.showGetCash(x, y, amount);
    currentCash += static_cast<float>(amount);
    updateCashInfo();
}

void BattleScene::checkEnemyDropDiamond(const engine::Vec2& point)
{
    m_rewards.checkEnemyDropDiamond(point);
}

// The caller must have taken the destroyed object out of m_mapObjects first, or the last one would
// still count as standing. Each call on an empty map shows the banner.
void BattleScene::checkClearAll()
{
    if (m_mapObjects.empty()) {
        m_rewards.showClearAllBanner();
    }
}

// The first result stands: once a win or a loss is set, a later call of either kind returns at
// once, so only one end panel appears.
void BattleScene::showLevelSuccessed()
{
    if (m_levelOver) {
        return;
    }
    m_levelOver = true;
    // An empty object list tells the panel that the map was cleared as well as won.
    m_levelEnd.showLevelSuccessed(m_mapObjects.empty());
}

void BattleScene::showLevelFailed()
{
    if (m_levelOver) {
        return;
    }
    // The flag also keeps the pause menu from opening, by button, Back or return from the
    // background, until retry, leave or initData clears it.
    m_levelOver = true;
    m_levelEnd.showLevelFailed();
}

void BattleScene::hintSureCallback(engine::Node* sender)
{
    m_hud.hintSureCallback(sender);
}
