#include "BattleFixture.h"

#include "engine/core/LabelAtlas.h"
#include "engine/core/Speed.h"
#include "game/battle/TopBar.h"
#include "game/data/ReadFile.h"

namespace {

std::string waveText(BattleScene* b)
{
    return b->topBar()->m_waveLabel->getString();
}

} // namespace

TEST_F(BattleFixture, SingleRecordWavesStartOnlyWhenTheMapIsEmptyAndTheThirdWins)
{
    // Three waves of one record each (markers 1, 1, 1); every enemy is killed through the hook.
    startBattle("waves_singles");
    BattleScene* b = battle();
    EXPECT_EQ(b->waves().count, 3);
    EXPECT_EQ(waveText(b), "0:3");
    ASSERT_TRUE(finishCountDown());
    EXPECT_EQ(waveText(b), "0:3");
    ASSERT_TRUE(stepUntil([&] { return !b->enemies().empty(); }));
    EXPECT_EQ(waveText(b), "1:3");
    for (int wave = 1; wave <= 3; ++wave) {
        ASSERT_TRUE(stepUntil([&] { return b->waves().spawned == 2; })) << wave;
        EXPECT_EQ(b->waves().shown, wave);
        b->killAllEnemies();
        // The next wave waits for the dead to leave the map (1.5 s).
        stepSeconds(1.4f);
        EXPECT_EQ(b->waves().shown, wave);
        EXPECT_EQ(b->waves().recordIndex, wave - 1);
        stepSeconds(0.2f);
        EXPECT_TRUE(b->enemies().empty());
        if (wave < 3) {
            EXPECT_EQ(b->waves().recordIndex, wave);
            EXPECT_FALSE(b->isLevelOver());
        }
    }
    EXPECT_TRUE(b->isLevelOver());
    EXPECT_TRUE(director().isPaused());
}

TEST_F(BattleFixture, ChainedRecordsFormOneWaveTheHudCountsOnce)
{
    // Records 2, -1, 1: the first two are wave 1; the second starts after the first's last spawn.
    startBattle("waves_chain");
    BattleScene* b = battle();
    ASSERT_TRUE(finishCountDown());
    ASSERT_TRUE(stepUntil([&] { return b->waves().recordIndex == 1; }));
    EXPECT_EQ(b->enemies().size(), 2u);
    EXPECT_EQ(b->waves().groupMark, 2);
    EXPECT_EQ(waveText(b), "1:2");
    // Killing the first record's enemies does not start wave 2 while the second still spawns.
    b->killAllEnemies();
    stepSeconds(1.6f);
    EXPECT_EQ(b->waves().recordIndex, 1);
    ASSERT_TRUE(stepUntil([&] { return b->waves().spawned == 2; }));
    EXPECT_EQ(waveText(b), "1:2");
    b->killAllEnemies();
    ASSERT_TRUE(stepUntil([&] { return b->waves().recordIndex == 2; }, 120));
    ASSERT_TRUE(stepUntil([&] { return !b->enemies().empty(); }));
    EXPECT_EQ(waveText(b), "2:2");
    b->killAllEnemies();
    ASSERT_TRUE(stepUntil([&] { return b->isLevelOver(); }, 120));
}

TEST_F(BattleFixture, PathModesTakePathsInTurnAtRandomOrFixed)
{
    // Five paths; records with selectors 13 (paths 0..2 in turn), 102 (0 or 1 at random), 4.
    startBattle("path_modes");
    BattleScene* b = battle();
    ASSERT_TRUE(finishCountDown());
    auto pathOf = [&](const Enemy* enemy) {
        for (std::size_t p = 0; p < b->paths().size(); ++p) {
            if (b->paths()[p].front() == engine::Vec2(enemy->m_startX, enemy->m_startY)) {
                return static_cast<int>(p);
            }
        }
        return -1;
    };
    auto pathsOfWave = [&](std::size_t count) {
        EXPECT_TRUE(stepUntil([&] { return b->enemies().size() == count; }));
        std::vector<int> paths;
        for (const auto& enemy : b->enemies()) {
            paths.push_back(pathOf(enemy.get()));
        }
        b->killAllEnemies();
        return paths;
    };
    const std::vector<int> turns = pathsOfWave(5);
    ASSERT_EQ(turns.size(), 5u);
    for (std::size_t i = 1; i < turns.size(); ++i) {
        EXPECT_EQ(turns[i], (turns[i - 1] + 1) % 3) << i;
    }
    ASSERT_TRUE(stepUntil([&] { return b->waves().recordIndex == 1; }));
    for (int path : pathsOfWave(6)) {
        EXPECT_TRUE(path == 0 || path == 1) << path;
    }
    ASSERT_TRUE(stepUntil([&] { return b->waves().recordIndex == 2; }));
    EXPECT_EQ(pathsOfWave(2), (std::vector<int>{4, 4}));
}

TEST_F(BattleFixture, FirstEnemyComesAfterTheFirstDelayThenOneEveryInterval)
{
    // One record of two enemies, 2 s apart; first delays of 0 and 1 s. Frames are counted from
    // the end of the countdown, which loads the record.
    struct Case
    {
        const char* stage;
        int firstSpawnFrames;
    };
    const Case cases[] = {
        {"1,1,2,1,100,60,20,0,0,10", 1},
        {"1,1,2,1,100,60,20,1,0,10", 60},
    };
    for (const Case& c : cases) {
        startBattle("waves_singles");
        BattleScene* b = battle();
        ReadFile::shareReadFile()->SplitString(c.stage, ",");
        ASSERT_TRUE(finishCountDown());
        int frames = 0;
        while (b->enemies().empty() && frames < 600) {
            step();
            ++frames;
        }
        EXPECT_NEAR(frames, c.firstSpawnFrames, 1) << c.stage;
        stepSeconds(1.9f);
        EXPECT_EQ(b->enemies().size(), 1u) << c.stage;
        stepSeconds(0.2f);
        EXPECT_EQ(b->enemies().size(), 2u) << c.stage;
        b->releaseData();
        director().reset();
    }
}

TEST_F(BattleFixture, EnemyLifeIsScaledByDifficultyWhenItsRecordLoads)
{
    // The victory level's record gives life 1000: easy 850, normal 950, hard 1000 on theme 0.
    const int expected[] = {850, 950, 1000};
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        startBattle("victory", 0, 0, difficulty);
        ASSERT_TRUE(finishCountDown());
        EXPECT_EQ(battle()->waves().enemyLife, expected[difficulty]);
        EXPECT_EQ(currentCash, BattleScene::startCashForDifficulty(difficulty));
        battle()->releaseData();
        director().reset();
    }
}

TEST_F(BattleFixture, EnemyWalksItsPathFlipsAtTheMarkerAndCountsItsGround)
{
    // Path 24 → 25, flip, → 37 → 39 at 120 points per second, then the base is hit.
    startBattle("two_paths");
    BattleScene* b = battle();
    ASSERT_TRUE(finishCountDown());
    ASSERT_TRUE(stepUntil([&] { return !b->enemies().empty(); }));
    engine::RefPtr<Enemy> enemy = b->enemies()[0];
    EXPECT_EQ(enemy->m_walkDis, 0);
    EXPECT_EQ(enemy->getZOrder(), static_cast<int>(10000 - 315));
    EXPECT_FALSE(enemy->m_targetSprite->isFlipX());
    // 66 points to cell 25 take 0.55 s; the flip comes at once, then 60 points down.
    stepSeconds(0.6f);
    EXPECT_TRUE(enemy->m_targetSprite->isFlipX());
    stepSeconds(0.4f);
    EXPECT_NEAR(enemy->getPositionX(), 99, 0.01);
    EXPECT_GT(enemy->getPositionY(), 255);
    EXPECT_LT(enemy->getPositionY(), 270);
    EXPECT_NEAR(enemy->m_walkDis, 66 + (315 - enemy->getPositionY()), 15);
    // The game loop re-sorts it by its new height.
    stepSeconds(0.1f);
    EXPECT_EQ(enemy->getZOrder(), static_cast<int>(10000 - enemy->getPositionY()));
    // Standing still, the walked distance does not grow.
    enemy->m_speedAction->setSpeed(0);
    const float walked = enemy->m_walkDis;
    stepSeconds(0.5f);
    EXPECT_NEAR(enemy->m_walkDis, walked, 2.0);
    enemy->m_speedAction->setSpeed(1);
    ASSERT_TRUE(stepUntil([&] { return enemy->m_isDead; }, 60 * 5));
    EXPECT_EQ(baseDamage, 1);
    EXPECT_FALSE(enemy->isVisible());
    ASSERT_TRUE(stepUntil([&] { return b->enemies().empty(); }, 100));
}

namespace {

struct EarlyEndCase
{
    const char* fixture;
    int enemies; // sent before the data ends
};

void PrintTo(const EarlyEndCase& c, std::ostream* out)
{
    *out << c.fixture;
}

class StageDataEndsEarlyTest : public BattleFixture, public ::testing::WithParamInterface<EarlyEndCase>
{
};

} // namespace

TEST_P(StageDataEndsEarlyTest, TheWavesEndThereAndTheLevelIsWonOnceTheMapIsClear)
{
    const EarlyEndCase& c = GetParam();
    startBattle(c.fixture);
    BattleScene* b = battle();
    if (c.enemies > 0) {
        ASSERT_TRUE(finishCountDown());
        ASSERT_TRUE(stepUntil([&] { return b->waves().spawned == c.enemies; }));
        // The rest of the announced waves never come; until the map is clear nothing ends.
        stepSeconds(3);
        EXPECT_FALSE(b->isLevelOver());
        EXPECT_EQ(b->enemies().size(), static_cast<std::size_t>(c.enemies));
        b->killAllEnemies();
    }
    // With nothing sent at all the level is won as the countdown ends.
    ASSERT_TRUE(stepUntil([&] { return b->isLevelOver(); }, 60 * 8));
    EXPECT_EQ(b->waves().count, b->waves().shown);
    EXPECT_EQ(std::count_if(
                  m_warnings.begin(), m_warnings.end(),
                  [](const std::string& w) { return w.find("the waves end there") != std::string::npos; }),
              1);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageDataEndsEarlyTest,
                         ::testing::Values(EarlyEndCase{"stage_cut", 2}, EarlyEndCase{"stage_cut_record", 1},
                                           EarlyEndCase{"stage_empty", 0}),
                         [](const ::testing::TestParamInfo<EarlyEndCase>& info) {
                             return std::string(info.param.fixture);
                         });
