#include "BattleFixture.h"

#include "engine/core/LabelAtlas.h"
#include "engine/core/Menu.h"
#include "game/battle/TopBar.h"
#include "game/services/BattleLink.h"

namespace {

bool menuEnabled(BattleScene* b, int tag)
{
    auto* menu = dynamic_cast<engine::Menu*>(b->getChildByTag(tag));
    return menu && menu->isEnabled();
}

std::string labelText(BattleScene* b, int tag)
{
    auto* label = dynamic_cast<engine::LabelAtlas*>(b->getChildByTag(tag));
    return label ? label->getString() : "<none>";
}

} // namespace

TEST_F(BattleFixture, CountDownLasts3Point4SecondsAtX1AndHalfThatAtX2)
{
    // The countdown of a fresh battle, once at normal speed and once after tapping the x2 toggle.
    for (const bool fast : {false, true}) {
        startBattle("victory");
        BattleScene* b = battle();
        EXPECT_FALSE(battleInputEnabled);
        EXPECT_FALSE(menuEnabled(b, BattleScene::kTagPauseIconMenu));
        EXPECT_NE(childShowing("game_start_3.png"), nullptr);
        int frames = 0;
        if (fast) {
            tap(0.85f * 800, 480 - b->topBar()->getHeight() / 2);
            ++frames;
            EXPECT_EQ(director().getScheduler().getTimeScale(), 2.0f);
        }
        while (!battleInputEnabled && frames < 600) {
            step();
            ++frames;
        }
        const int expected = fast ? 102 : 204;
        EXPECT_NEAR(frames, expected, 2) << (fast ? "x2" : "x1");
        EXPECT_TRUE(menuEnabled(b, BattleScene::kTagPauseIconMenu));
        EXPECT_TRUE(menuEnabled(b, BattleScene::kTagMenuButtonMenu));
        EXPECT_TRUE(director().getTouchDispatcher().hasDelegate(b));
        EXPECT_EQ(b->waves().recordIndex, 0);
        b->releaseData();
        // Leaving the battle puts the speed back to x1.
        EXPECT_EQ(director().getScheduler().getTimeScale(), 1.0f);
        director().reset();
    }
}

TEST_F(BattleFixture, BackDuringTheCountDownFreezesItAndContinueResumesIt)
{
    // Back at 1 s into the countdown, 2 s of waiting, continue: the battle starts 2.4 s later.
    startBattle("victory");
    BattleScene* b = battle();
    stepSeconds(1.0f);
    pressBack();
    EXPECT_TRUE(b->isPauseMenuOpen());
    EXPECT_TRUE(director().isPaused());
    EXPECT_NE(b->getChildByTag(BattleScene::kTagPauseMenuButtons), nullptr);
    EXPECT_TRUE(hostCalled("showBanner"));
    stepSeconds(2.0f);
    EXPECT_FALSE(battleInputEnabled);
    pressBack();
    EXPECT_FALSE(b->isPauseMenuOpen());
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(b->getChildByTag(BattleScene::kTagPauseMenuBackground), nullptr);
    EXPECT_TRUE(hostCalled("closeBanner"));
    // The icons work at once; map taps only once the countdown is over.
    EXPECT_TRUE(menuEnabled(b, BattleScene::kTagPauseIconMenu));
    EXPECT_FALSE(director().getTouchDispatcher().hasDelegate(b));
    stepSeconds(2.2f);
    EXPECT_FALSE(director().getTouchDispatcher().hasDelegate(b));
    stepSeconds(0.3f);
    EXPECT_TRUE(director().getTouchDispatcher().hasDelegate(b));
}

TEST_F(BattleFixture, ForegroundReturnWithThePauseMenuOpenKeepsOneMenuAndThePause)
{
    // The pause menu is open; the app comes back from the background (the director resumed).
    startBattle("victory");
    ASSERT_TRUE(finishCountDown());
    BattleScene* b = battle();
    b->menuShowClickCallBack(nullptr);
    ASSERT_TRUE(b->isPauseMenuOpen());
    director().resume();
    BattleLink::pauseHomeBack();
    stepSeconds(1.0f);
    EXPECT_TRUE(director().isPaused());
    int menus = 0;
    for (engine::Node* child : b->getChildren()) {
        menus += child->getTag() == BattleScene::kTagPauseMenuButtons ? 1 : 0;
    }
    EXPECT_EQ(menus, 1);
    // A running battle gets its menu half a second after the return.
    b->pauseGameContinueCallBack(nullptr);
    BattleLink::pauseHomeBack();
    stepSeconds(0.4f);
    EXPECT_FALSE(b->isPauseMenuOpen());
    stepSeconds(0.2f);
    EXPECT_TRUE(b->isPauseMenuOpen());
    EXPECT_TRUE(director().isPaused());
}

TEST_F(BattleFixture, PauseIconFreezesWithoutOverlayAndKeepsMapInput)
{
    startBattle("victory");
    ASSERT_TRUE(finishCountDown());
    BattleScene* b = battle();
    const float y = 480 - b->topBar()->getHeight() / 2;
    tap(0.95f * 800, y);
    EXPECT_TRUE(director().isPaused());
    EXPECT_TRUE(battleInputEnabled);
    EXPECT_FALSE(b->isPauseMenuOpen());
    EXPECT_NE(childShowing("besc_continue.png"), nullptr);
    // A tap on a free cell of the frozen battle opens its build menu.
    tap(33, 30);
    EXPECT_EQ(b->selectedCell(), 84);
    EXPECT_NE(b->towerSelecter(), nullptr);
    EXPECT_TRUE(director().isPaused());
    tap(0.95f * 800, y);
    EXPECT_FALSE(director().isPaused());
    EXPECT_NE(childShowing("besc_pause.png"), nullptr);
}

TEST_F(BattleFixture, TenEnemiesThroughLoseTheLevelAndRetryStartsItAfresh)
{
    // Ten fast ordinary enemies reach the base on normal; then the retry button of the panel.
    startBattle("defeat", 0, 0, 1);
    BattleScene* b = battle();
    ASSERT_TRUE(finishCountDown());
    ASSERT_TRUE(stepUntil([&] { return baseDamage == 1; }));
    EXPECT_EQ(labelText(b, BattleScene::kTagLivesLabel), "9");
    EXPECT_NE(childShowing("lb_1.png"), nullptr);
    ASSERT_TRUE(stepUntil([&] { return b->isLevelOver(); }));
    EXPECT_EQ(baseDamage, 10);
    EXPECT_TRUE(director().isPaused());
    EXPECT_FALSE(battleInputEnabled);
    EXPECT_NE(childShowing("besc_end_title_fail_en.png"), nullptr);
    EXPECT_TRUE(hostCalled("showFullScreen"));
    // Back on the end panel does nothing.
    pressBack();
    EXPECT_FALSE(b->isPauseMenuOpen());
    currentCash = 12345;
    engine::Sprite* retry = childShowing("besc_end_b_retry_en_a.png");
    ASSERT_NE(retry, nullptr);
    const engine::Vec2 at = retry->convertToWorldSpace(engine::Vec2(retry->getContentSize().width / 2, 10));
    tap(at.x, at.y);
    EXPECT_FALSE(b->isLevelOver());
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(currentCash, 600);
    EXPECT_EQ(baseDamage, 0);
    EXPECT_EQ(b->waves().shown, 0);
    EXPECT_EQ(b->waves().recordIndex, -1);
    EXPECT_EQ(labelText(b, BattleScene::kTagLivesLabel), "10");
    EXPECT_TRUE(b->enemies().empty());
    ASSERT_TRUE(finishCountDown());
    EXPECT_EQ(b->waves().recordIndex, 0);
}

TEST_F(BattleFixture, BaseLosesOneLifePerEnemyTwoPerBossAndFallsAtTen)
{
    // Sequences of arrivals straight at the base: (boss?) per arrival, lives after, lost?
    struct Case
    {
        std::vector<bool> arrivals;
        int damage;
        bool lost;
        const char* frame;
    };
    const Case cases[] = {
        {{false}, 1, false, "lb_1.png"},
        {{true}, 2, false, "lb_2.png"},
        {std::vector<bool>(9, false), 9, false, "lb_9.png"},
        {std::vector<bool>(10, false), 10, true, nullptr},
        {{false, false, false, false, false, false, false, false, false, true}, 10, true, nullptr},
        {{true, true, true, true, true}, 10, true, nullptr},
    };
    for (const Case& c : cases) {
        startBattle("victory");
        BattleScene* b = battle();
        for (bool boss : c.arrivals) {
            b->checkFishCrash(boss);
        }
        EXPECT_EQ(baseDamage, c.damage);
        EXPECT_EQ(b->isLevelOver(), c.lost);
        if (c.frame) {
            EXPECT_NE(childShowing(c.frame), nullptr) << c.frame;
            EXPECT_EQ(labelText(b, BattleScene::kTagLivesLabel), std::to_string(10 - c.damage));
            // A hurt base no longer idles.
            EXPECT_EQ(b->getChildByTag(BattleScene::kTagBase)->getNumberOfRunningActions(), 0u);
        }
        b->releaseData();
        director().reset();
    }
}
