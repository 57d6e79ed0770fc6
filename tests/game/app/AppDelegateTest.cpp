/*
 * Drives the application's lifecycle calls and scene changes with in-memory storage and recording
 * sound and host objects. What a return to the foreground does depends on isInBattle and on the
 * hooks held by BattleLink: the director may resume, stay paused, or resume and ask the battle for
 * its pause menu. Scene changes are only queued until applyPendingScene runs, so the tests look at
 * the next scene first and the running one afterwards.
 */
#include "game/app/AppDelegate.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "game/app/GameScreens.h"
#include "game/data/Globals.h"
#include "game/data/SaveStore.h"
#include "game/services/BattleLink.h"
#include "game/services/SceneControl.h"

#include <gtest/gtest.h>

namespace {

// The members are static so that their addresses can be installed as plain functions with no
// object behind them. Their values therefore outlive a test, and SetUp has to reset them.
struct FakeBattle
{
    static inline bool levelOver = false;
    static inline int pauseRequests = 0;
    static bool isLevelOver() { return levelOver; }
    static void pauseHomeBack() { ++pauseRequests; }
};

class AppDelegateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The platform is handed pointers to members of this fixture, so TearDown must take them
        // out again before the members are destroyed.
        engine::Platform::setStore(&m_store);
        engine::Platform::setAudio(&m_audio);
        engine::Platform::setHost(&m_host);
        GameScreens::registerAll();
        FakeBattle::levelOver = false;
        FakeBattle::pauseRequests = 0;
    }
    void TearDown() override
    {
        BattleLink::install({});
        isInBattle = false;
        // The scenes are dropped while the host, sound and store are still installed, in case
        // their clean-up calls them.
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        engine::Platform::setHost(nullptr);
        engine::Platform::setAudio(nullptr);
        engine::Platform::setStore(nullptr);
    }

    void installFakeBattle() { BattleLink::install({&FakeBattle::isLevelOver, &FakeBattle::pauseHomeBack}); }

    engine::MemoryKeyValueStore m_store;
    engine::RecordingAudioEngine m_audio;
    engine::RecordingHostBridge m_host;
    AppDelegate m_app;
};

} // namespace

TEST_F(AppDelegateTest, LaunchSetsTheDesignAndOpensTheMainMenuWithAFreshSave)
{
    ASSERT_TRUE(m_app.didFinishLaunching());
    engine::Director& director = engine::Director::shared();
    EXPECT_EQ(initScreenWidth, 800.0f);
    EXPECT_EQ(initScreenHeight, 480.0f);
    EXPECT_EQ(deviceId, 2);
    EXPECT_EQ(director.getWinSize().width, 800.0f);
    EXPECT_EQ(director.getWinSize().height, 480.0f);
    EXPECT_EQ(director.getAnimationInterval(), 0.016666666666666666);
    // Launching only queues the menu; it does not become the running scene until the pending scene
    // is applied.
    ASSERT_NE(director.getNextScene(), nullptr);
    // Creating the main menu ran the first-start steps.
    EXPECT_EQ(loadDataByKey(kSaveKeyDiamonds), 30);

    // Entering it starts the menu music (sound is on after the first start) and the banner.
    director.applyPendingScene();
    EXPECT_TRUE(m_audio.isMusicPlaying());
    // The list is compared whole, so the banner is the only host call recorded since launch.
    EXPECT_EQ(m_host.takeMethods(), (std::vector<std::string>{"showBanner"}));
}

TEST_F(AppDelegateTest, BackgroundPausesAndForegroundOutsideABattleResumes)
{
    installFakeBattle();
    FakeBattle::levelOver = true; // ignored outside a battle
    isInBattle = false;
    m_app.didEnterBackground();
    EXPECT_TRUE(engine::Director::shared().isPaused());
    m_app.willEnterForeground();
    EXPECT_FALSE(engine::Director::shared().isPaused());
    EXPECT_EQ(FakeBattle::pauseRequests, 0);
}

TEST_F(AppDelegateTest, ForegroundOverAFinishedBattleLeavesTheDirectorPaused)
{
    installFakeBattle();
    FakeBattle::levelOver = true;
    isInBattle = true;
    m_app.didEnterBackground();
    m_app.willEnterForeground();
    // With the level over, the return to the foreground neither resumes nor asks for the pause
    // menu.
    EXPECT_TRUE(engine::Director::shared().isPaused());
    EXPECT_EQ(FakeBattle::pauseRequests, 0);
}

TEST_F(AppDelegateTest, ForegroundDuringARunningBattleResumesAndAsksForThePauseMenu)
{
    installFakeBattle();
    isInBattle = true;
    m_app.didEnterBackground();
    m_app.willEnterForeground();
    EXPECT_FALSE(engine::Director::shared().isPaused());
    EXPECT_EQ(FakeBattle::pauseRequests, 1);
}

// SetUp installs no hooks, so this covers a battle flag that is set while BattleLink has nothing
// to call. The result is the same as outside a battle.
TEST_F(AppDelegateTest, ForegroundInABattleWithoutBattleHooksJustResumes)
{
    isInBattle = true;
    m_app.didEnterBackground();
    m_app.willEnterForeground();
    EXPECT_FALSE(engine::Director::shared().isPaused());
}

TEST_F(AppDelegateTest, SceneChangesSetTheBattleFlagOnlyForTheBattle)
{
    struct Case
    {
        void (*go)();
        bool inBattle;
    };
    // The battle is entered twice so that both the main menu and the theme screen are seen
    // clearing a flag that was set. The later rows start from a cleared flag and must leave it so.
    const Case cases[] = {
        {&SceneControl::goToBattle, true},       {&SceneControl::goToMain, false},
        {&SceneControl::goToBattle, true},       {&SceneControl::goToThemeChoose, false},
        {&SceneControl::goToLevelChoose, false}, {&SceneControl::goToStore, false},
        {&SceneControl::goToTowerChoose, false}, {&SceneControl::goToDiffcultChoose, false},
    };
    engine::Scene* previous = nullptr;
    for (const Case& c : cases) {
        c.go();
        EXPECT_EQ(isInBattle, c.inBattle);
        // Every visit builds its screen anew.
        ASSERT_NE(engine::Director::shared().getNextScene(), nullptr);
        // The previous scene is still the running one here, so a new scene cannot reuse its
        // address and comparing pointers is enough.
        EXPECT_NE(engine::Director::shared().getNextScene(), previous);
        previous = engine::Director::shared().getNextScene();
        engine::Director::shared().applyPendingScene();
        EXPECT_EQ(engine::Director::shared().getRunningScene(), previous);
    }
}
