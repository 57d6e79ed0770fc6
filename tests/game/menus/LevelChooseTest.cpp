/*
 * Runs the level page headlessly: each test writes save values, builds the scene with show(),
 * finds pictures by frame name, then taps or steps the director and looks again. The values go in
 * before show() because the page is built from them. sprites() also counts hidden pictures while
 * shownSprites() leaves them out, and the tests use the difference to tell a picture that exists
 * from one the player sees. Levels and themes are counted from 0.
 */
#include "game/menus/LevelChoose.h"

#include "MenuScreenFixture.h"

#include <map>

namespace {

class LevelChooseTest : public MenuScreenFixture
{
};

} // namespace

TEST_F(LevelChooseTest, EachRowShowsTheMarksEarnedOnItsDifficultyAndItsTitleOnlyWhenPassed)
{
    // Theme 1, level 4: easy passed with all monsters cleared, normal only objects cleared
    // (not passed), hard passed perfectly.
    saveDataByKeyValue(kSaveKeyChosenTheme, 1);
    saveDataByKeyValue(saveKeyUnlockedLevel(1), 6);
    saveDataByKeyValue(saveKeyChosenLevel(1), 4);
    // The arguments are theme, difficulty and level, with difficulty 0 for easy, 1 for normal and
    // 2 for hard.
    saveLevelPassData(1, 0, 4);
    saveMonsterClearData(1, 0, 4);
    saveObjectClearData(1, 1, 4);
    saveLevelPassData(1, 2, 4);
    savePerfectData(1, 2, 4);
    // The single mark of level 5 is used after paging, to show that the panel was rebuilt from
    // that level's data.
    saveObjectClearData(1, 0, 5);
    show(LevelChoose::scene());

    EXPECT_EQ(LevelChoose::currentLevel, 4);
    // These two stop the test on failure, because the lit dot is indexed just below.
    ASSERT_EQ(shownSprites("lech_p_b.png").size(), 1u);
    ASSERT_EQ(sprites("lech_p_a.png").size(), 9u);
    // The lit dot is the fifth of the row.
    float litX = shownSprites("lech_p_b.png")[0]->getPositionX();
    int dotsLeftOfLit = 0;
    for (engine::Sprite* dot : sprites("lech_p_a.png")) {
        dotsLeftOfLit += dot->getPositionX() < litX ? 1 : 0;
    }
    // Nine plain dots and the lit one make ten; four to its left put it at index 4, the zero-based
    // level.
    EXPECT_EQ(dotsLeftOfLit, 4);

    // Rows from the top: easy, normal, hard; each mark's row is told by its y.
    const float easyY = sprites("lech_cj_jd_title_en.png").at(0)->getPositionY();
    const float normalY = sprites("lech_cj_zd_title_en.png").at(0)->getPositionY();
    const float hardY = sprites("lech_cj_kn_title_en.png").at(0)->getPositionY();
    EXPECT_FLOAT_EQ(easyY, 0.82f * 480);
    EXPECT_GT(easyY, normalY);
    EXPECT_GT(normalY, hardY);
    // Gives the y of each visible mark in drawing order, so the comparisons below check both the
    // rows and their order from the top.
    auto shownRows = [&](const std::string& frame) {
        std::vector<float> rows;
        for (engine::Sprite* mark : shownSprites(frame)) {
            rows.push_back(mark->getPositionY());
        }
        return rows;
    };
    EXPECT_EQ(shownRows("lech_cj_pass_en.png"), (std::vector<float>{easyY, hardY}));
    EXPECT_EQ(shownRows("lech_cj_mt_clear_en.png"), (std::vector<float>{easyY}));
    EXPECT_EQ(shownRows("lech_cj_ob_clear_en.png"), (std::vector<float>{normalY}));
    EXPECT_EQ(shownRows("lech_cj_perfect_en.png"), (std::vector<float>{hardY}));
    EXPECT_EQ(shownSprites("lech_cj_jd_title_en.png").size(), 1u);
    EXPECT_EQ(shownSprites("lech_cj_zd_title_en.png").size(), 0u);
    EXPECT_EQ(shownSprites("lech_cj_kn_title_en.png").size(), 1u);
    // Fifteen sprites in all, marks at their columns.
    EXPECT_EQ(sprites("lech_cj_perfect_en.png").size(), 3u);
    EXPECT_FLOAT_EQ(sprites("lech_cj_ob_clear_en.png").at(0)->getPositionX(), 0.77f * 800);

    // Paging right rebuilds the panel for level 5 once the slide is over.
    ASSERT_TRUE(press("lech_rt_a.png"));
    // The old panel is gone as soon as the arrow is pressed; 0.3 s, or 18 frames, later the new
    // one stands in its place.
    EXPECT_TRUE(sprites("lech_cj_pass_en.png").empty());
    advance(0.3f);
    EXPECT_EQ(LevelChoose::currentLevel, 5);
    EXPECT_EQ(sprites("lech_cj_pass_en.png").size(), 3u);
    EXPECT_TRUE(shownSprites("lech_cj_pass_en.png").empty());
    // easyY is a plain number copied from the old panel, so it outlives that panel's sprites.
    EXPECT_EQ(shownRows("lech_cj_ob_clear_en.png"), (std::vector<float>{easyY}));
}

TEST_F(LevelChooseTest, ADamagedSaveOpensOnAValidPage)
{
    // Theme 42 ends up as 7, so the level values are stored under theme 7's keys. Chosen level 15
    // lies beyond unlocked level 9 and opens as 9.
    saveDataByKeyValue(kSaveKeyChosenTheme, 42);
    saveDataByKeyValue(saveKeyChosenLevel(7), 15);
    saveDataByKeyValue(saveKeyUnlockedLevel(7), 9);
    show(LevelChoose::scene());
    EXPECT_EQ(LevelChoose::chosenTheme, 7);
    EXPECT_EQ(LevelChoose::currentLevel, 9);
    EXPECT_EQ(shownSprites("lech_rt_a.png").size(), 0u);
    EXPECT_EQ(shownSprites("lech_theme_7_level_9.png").size(), 1u);
}

TEST_F(LevelChooseTest, EnteringALevelAnimatesFourFramesThenOpensTheStore)
{
    saveDataByKeyValue(saveKeyUnlockedLevel(0), 3);
    saveDataByKeyValue(saveKeyChosenLevel(0), 2);
    show(LevelChoose::scene());
    // Kept only for comparing addresses, to see when the director has moved to another scene.
    engine::Scene* levelScene = engine::Director::shared().getRunningScene();
    ASSERT_TRUE(press("lech_button_next_en.png"));
    EXPECT_EQ(effects(), (std::vector<std::string>{"music/ad_menu.mp3"}));
    // Menus are off during the animation: paging now does nothing.
    EXPECT_FALSE(shown(sprites("lech_bd_0.png").at(0)));
    // The arrow stays visible while the menus are off, so the tap lands on it and must still do
    // nothing.
    EXPECT_EQ(shownSprites("lech_rt_a.png").size(), 1u);
    tap(worldCentre(shownSprites("lech_rt_a.png").at(0)));
    // The check after the press emptied the recorded effects, so a sound here could come only from
    // the arrow.
    EXPECT_TRUE(effects().empty());
    advance(0.1f);
    EXPECT_EQ(engine::Director::shared().getRunningScene(), levelScene);
    // The switch falls between frame 6 and frame 18 after the press.
    advance(0.2f);
    EXPECT_NE(engine::Director::shared().getRunningScene(), levelScene);
    // Still 2: the tap on the arrow did not page on to level 3.
    EXPECT_EQ(loadDataByKey(saveKeyChosenLevel(0)), 2);
}
