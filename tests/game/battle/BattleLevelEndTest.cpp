#include "BattleFixture.h"

#include "engine/core/LabelAtlas.h"
#include "game/world/BattleRandom.h"

namespace {

// Wins the victory level: the map object (unless kept) and the one enemy are destroyed.
void winVictoryLevel(BattleFixture& f, BattleScene* b, bool destroyObject, bool enemyThrough)
{
    (void)f;
    if (destroyObject) {
        b->hurtMapObject(0, 1000);
    }
    if (enemyThrough) {
        b->checkFishCrash(false);
    }
}

std::string totalText(BattleScene* b)
{
    for (engine::Node* child : b->getChildren()) {
        auto* label = dynamic_cast<engine::LabelAtlas*>(child);
        if (label && label->getCharMapFile() == "besc_level_ss_number.png") {
            return label->getString();
        }
    }
    return "<none>";
}

} // namespace

class BattleLevelEnd : public BattleFixture
{
protected:
    void playToVictory(int difficulty, bool destroyObject, bool enemyThrough)
    {
        startBattle("victory", 0, 0, difficulty);
        ASSERT_TRUE(finishCountDown());
        BattleScene* b = battle();
        ASSERT_TRUE(stepUntil([&] { return !b->enemies().empty(); }));
        winVictoryLevel(*this, b, destroyObject, enemyThrough);
        b->killAllEnemies();
        ASSERT_TRUE(stepUntil([&] { return b->isLevelOver(); }, 200));
    }

    void leave()
    {
        battle()->releaseData();
        director().reset();
    }

    int yesIcons() { return countShowing("besc_level_ss_reward_icon_yes.png"); }
    int noIcons() { return countShowing("besc_level_ss_reward_icon_no.png"); }
    int alreadyIcons() { return countShowing("besc_level_ss_already_get_en.png"); }
    int countShowing(const std::string& frame)
    {
        int count = 0;
        for (engine::Node* child : battle()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            count += sprite && sprite->getFrameName() == frame ? 1 : 0;
        }
        return count;
    }
};

TEST_F(BattleLevelEnd, FirstPerfectWinOnHardPaysNineAndTheSecondPaysNothing)
{
    // Hard, no enemy through, the map object destroyed: 1 + 1 + 1 + 6 diamonds, then again.
    saveDataByKeyValue(kSaveKeyDiamonds, 5);
    playToVictory(2, true, false);
    EXPECT_EQ(yesIcons(), 4);
    EXPECT_EQ(totalText(battle()), ":9");
    EXPECT_EQ(loadDataByKey(kSaveKeyDiamonds), 14);
    EXPECT_EQ(getPerfectData(0, 2, 0), 1);
    EXPECT_TRUE(hostCalled("showFullScreen"));
    EXPECT_TRUE(director().isPaused());
    leave();

    playToVictory(2, true, false);
    EXPECT_EQ(alreadyIcons(), 4);
    EXPECT_EQ(totalText(battle()), ":0");
    EXPECT_EQ(loadDataByKey(kSaveKeyDiamonds), 14);
}

TEST_F(BattleLevelEnd, EnemyThroughDeniesMonsterClearAndPerfectButObjectClearPays)
{
    // Easy, one enemy reached the base, the object destroyed.
    playToVictory(0, true, true);
    EXPECT_EQ(noIcons(), 2);
    EXPECT_EQ(yesIcons(), 2);
    EXPECT_EQ(totalText(battle()), ":2");
    EXPECT_EQ(getMonsterClearData(0, 0, 0), 0);
    EXPECT_EQ(getObjectClearData(0, 0, 0), 1);
    leave();
    // The object left standing: only level passed, already earned.
    playToVictory(0, false, false);
    EXPECT_EQ(totalText(battle()), ":1");
    EXPECT_EQ(getMonsterClearData(0, 0, 0), 1);
    EXPECT_EQ(getPerfectData(0, 0, 0), 0);
}

TEST_F(BattleLevelEnd, WinningTheNewestLevelUnlocksTheNextLevelOrTheme)
{
    // The unlock rule after a win, for (theme, level) with the unlock keys before the win.
    struct Case
    {
        int theme;
        int level;
        int unlockedLevel;
        int unlockedTheme;
        int chosenTheme;
        int unlockedLevelAfter;
        int unlockedThemeAfter;
        int chosenThemeAfter;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 1, 0, 0}, // the newest level: the next one opens
        {0, 4, 6, 0, 0, 6, 0, 0}, // an older level: nothing
        {2, 9, 9, 2, 2, 9, 3, 3}, // the last level of the newest theme: the next theme
        {2, 9, 9, 3, 3, 9, 3, 3}, // the same again: nothing more
        {7, 9, 9, 7, 7, 9, 7, 7}, // the very last level: nothing
    };
    for (const Case& c : cases) {
        startBattle("victory");
        saveDataByKeyValue(saveKeyUnlockedLevel(c.theme), c.unlockedLevel);
        saveDataByKeyValue(kSaveKeyUnlockedTheme, c.unlockedTheme);
        saveDataByKeyValue(kSaveKeyChosenTheme, c.chosenTheme);
        battleTheme = c.theme;
        battleLevel = c.level;
        battle()->showLevelSuccessed();
        EXPECT_EQ(loadDataByKey(saveKeyUnlockedLevel(c.theme)), c.unlockedLevelAfter)
            << c.theme << "/" << c.level;
        EXPECT_EQ(loadDataByKey(kSaveKeyUnlockedTheme), c.unlockedThemeAfter) << c.theme << "/" << c.level;
        EXPECT_EQ(loadDataByKey(kSaveKeyChosenTheme), c.chosenThemeAfter) << c.theme << "/" << c.level;
        leave();
    }
}

TEST_F(BattleLevelEnd, RetryAfterWinningTheLastLevelOfAThemeReplaysThatLevel)
{
    // The win makes theme 1 the chosen theme; the panel's retry still plays theme 0, level 9.
    startBattle("victory", 0, 9, 1);
    saveDataByKeyValue(saveKeyUnlockedLevel(0), 9);
    saveDataByKeyValue(kSaveKeyUnlockedTheme, 0);
    battle()->showLevelSuccessed();
    ASSERT_EQ(loadDataByKey(kSaveKeyChosenTheme), 1);
    battle()->pauseGameRetryCallBack(nullptr);
    EXPECT_FALSE(battle()->isLevelOver());
    EXPECT_EQ(battleTheme, 0);
    EXPECT_EQ(battleLevel, 9);
    EXPECT_EQ(battleDifficulty, 1);
    EXPECT_EQ(currentCash, 600);
    EXPECT_EQ(loadDataByKey(kSaveKeyChosenTheme), 1);
    leave();
}

TEST_F(BattleLevelEnd, DroppedDiamondIsSavedWhenItLands)
{
    // Find a seed of the battle's generator whose first draw drops a diamond (1 in 150), then drop
    // one mid-battle.
    startBattle("victory");
    ASSERT_TRUE(finishCountDown());
    std::uint32_t seed = 0;
    for (;; ++seed) {
        BattleRandom::seed(seed);
        if (BattleRandom::next() % 150 == 0) {
            break;
        }
    }
    saveDataByKeyValue(kSaveKeyDiamonds, 7);
    BattleRandom::seed(seed);
    battle()->checkEnemyDropDiamond(engine::Vec2(300, 200));
    stepSeconds(2.4f);
    EXPECT_EQ(loadDataByKey(kSaveKeyDiamonds), 7);
    stepSeconds(0.2f);
    EXPECT_EQ(loadDataByKey(kSaveKeyDiamonds), 8);
    auto* label = dynamic_cast<engine::LabelAtlas*>(battle()->getChildByTag(BattleScene::kTagDiamondLabel));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "8");
    // The next draw of this seed is no drop.
    const std::size_t children = battle()->getChildrenCount();
    BattleRandom::seed(seed + 1);
    if (BattleRandom::next() % 150 != 0) {
        BattleRandom::seed(seed + 1);
        battle()->checkEnemyDropDiamond(engine::Vec2(300, 200));
        EXPECT_EQ(battle()->getChildrenCount(), children);
    }
}

TEST_F(BattleLevelEnd, KilledEnemyPaysItsRewardOnceAndOnlyAtZeroLife)
{
    // The victory enemy has 850 life on easy and pays 99 (the smallest cash picture).
    startBattle("victory");
    ASSERT_TRUE(finishCountDown());
    BattleScene* b = battle();
    ASSERT_TRUE(stepUntil([&] { return !b->enemies().empty(); }));
    engine::RefPtr<Enemy> enemy = b->enemies()[0];
    b->setShootTarget(enemy.get());
    enemy->showPoint();
    const float cash = currentCash;
    enemy->hurt(849.999f);
    EXPECT_FALSE(enemy->m_isDead);
    EXPECT_EQ(currentCash, cash);
    enemy->hurt(5);
    EXPECT_TRUE(enemy->m_isDead);
    EXPECT_EQ(enemy->m_life, 0);
    EXPECT_EQ(currentCash, cash + 99);
    EXPECT_EQ(b->focusTarget(), nullptr);
    EXPECT_NE(childShowing("m1.png"), nullptr);
    enemy->hurt(5);
    EXPECT_EQ(currentCash, cash + 99);
    EXPECT_EQ(b->enemies().size(), 1u);
    stepSeconds(1.6f);
    EXPECT_TRUE(b->enemies().empty());
}

TEST_F(BattleLevelEnd, CashPopUpPicksItsPictureByTheAmountAndAddsTheCash)
{
    // Amount → picture "m%d.png": 1 up to 99, 2 from 100 to 999, 3 from 1000 on.
    struct Case
    {
        int amount;
        const char* picture;
    };
    const Case cases[] = {{1, "m1.png"}, {99, "m1.png"}, {100, "m2.png"}, {999, "m2.png"}, {1000, "m3.png"}};
    startBattle("victory");
    BattleScene* b = battle();
    for (const Case& c : cases) {
        const float cash = currentCash;
        const int shown = countShowing(c.picture);
        b->showGetCash(200, 200, c.amount);
        EXPECT_EQ(currentCash, cash + static_cast<float>(c.amount)) << c.amount;
        EXPECT_EQ(countShowing(c.picture), shown + 1) << c.amount;
    }
    EXPECT_EQ(childShowing("m1.png")->getZOrder(), BattleScene::kZCashPopUp);
    // The pop-ups rise two cells in 1.2 s and are gone.
    stepSeconds(1.3f);
    for (const Case& c : cases) {
        EXPECT_EQ(childShowing(c.picture), nullptr) << c.amount;
    }
}

TEST_F(BattleLevelEnd, CashPopUpsAtTheRightEdgeStayOnScreenAndDoNotCoverEachOther)
{
    // Three enemies worth 16 die together at the right edge: three amounts, all inside the
    // window, one above the other.
    startBattle("victory");
    BattleScene* b = battle();
    for (int k = 0; k < 3; ++k) {
        b->showGetCash(795, 200 + k, 16);
    }
    std::vector<engine::Rect> boxes;
    for (engine::Node* child : b->getChildren()) {
        if (child->getTag() == BattleScene::kTagCashPopUp) {
            const engine::Rect own = child->getBoundingBox();
            ASSERT_EQ(child->getChildrenCount(), 1u);
            const engine::Rect label = child->getChildren().front()->getBoundingBox();
            EXPECT_GE(own.getMinX(), 0.0f);
            EXPECT_LE(own.getMinX() + label.getMaxX(), 800.0f);
            boxes.push_back(engine::Rect(own.getMinX(), own.getMinY() + label.getMinY(), label.getMaxX(),
                                         label.size.height));
        }
    }
    ASSERT_EQ(boxes.size(), 3u);
    for (std::size_t i = 1; i < boxes.size(); ++i) {
        EXPECT_GE(boxes[i].getMinY(), boxes[i - 1].getMaxY() - 0.01f) << i;
    }
}

TEST_F(BattleFixture, StartHintShowsOnceOnTheFirstLevelOfTheme3)
{
    // Theme 3, level 0: the hint, then the countdown after confirming; the next battle has none.
    startBattle("hint", 3, 0, 0);
    BattleScene* b = battle();
    ASSERT_NE(b->getChildByTag(BattleScene::kTagHintPicture), nullptr);
    EXPECT_EQ(childShowing("game_start_3.png"), nullptr);
    stepSeconds(5);
    EXPECT_FALSE(battleInputEnabled);
    b->hintSureCallback(nullptr);
    EXPECT_EQ(b->getChildByTag(BattleScene::kTagHintPicture), nullptr);
    EXPECT_EQ(loadDataByKey(saveKeyHintConfirmed(3)), 1);
    ASSERT_TRUE(finishCountDown());
    b->releaseData();
    director().reset();
    startBattle("hint", 3, 0, 0);
    EXPECT_EQ(battle()->getChildByTag(BattleScene::kTagHintPicture), nullptr);
    EXPECT_NE(childShowing("game_start_3.png"), nullptr);
}
