/*
 * Opens menu screens one at a time, leaves or operates them by button or back key, and checks
 * where the director goes next, what was stored, which sounds played and which host calls were
 * made. A press runs its callback at once but the new scene stays pending, so the tests read the
 * target from getNextScene() without entering it. The back key is queued instead and needs one
 * step of the director to be handled.
 */
#include "game/menus/DiffcultChoose.h"
#include "game/menus/HelloWorld.h"
#include "game/menus/LevelChoose.h"
#include "game/menus/StoreScene.h"
#include "game/menus/ThemeChoose.h"
#include "game/menus/TowerChoose.h"

#include "MenuScreenFixture.h"

#include "engine/core/SpriteFrame.h"

#include <typeinfo>

namespace {

class NavigationTest : public MenuScreenFixture
{
protected:
    // A frame that only a purge removes.
    void addMarkerFrame()
    {
        engine::Texture* texture = engine::TextureCache::shared().addImage("marker.png");
        engine::SpriteFrameCache::shared().addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 4, 4)), "marker_frame.png");
    }
    static bool markerFrameKept()
    {
        // The cache answers null for a name it no longer holds, which is how a purge shows.
        return engine::SpriteFrameCache::shared().getSpriteFrameByName("marker_frame.png") != nullptr;
    }
    // The class of the screen the next frame will show.
    static const engine::Node* nextScreen()
    {
        const engine::Scene* next = engine::Director::shared().getNextScene();
        // The screen is the first child of its scene. Null means that no scene is pending or that
        // it is empty, and then nextIs() is false for any class.
        return next && !next->getChildren().empty() ? next->getChildren()[0] : nullptr;
    }
    // Being static and without parameters, each instance can be stored in the case table as a
    // plain function pointer.
    template <typename Screen> static bool nextIs()
    {
        return dynamic_cast<const Screen*>(nextScreen()) != nullptr;
    }
};

} // namespace

TEST_F(NavigationTest, BackButtonsPlayTheMenuSoundAndPurgeWhileTheBackKeyDoesNeither)
{
    struct Case
    {
        engine::Scene* (*scene)();
        const char* backPicture;
        bool (*expectedNext)();
    };
    const Case cases[] = {
        {&ThemeChoose::scene, "mech_button_back_en.png", &nextIs<HelloWorld>},
        {&StoreScene::scene, "store_button_back_en.png", &nextIs<LevelChoose>},
        {&DiffcultChoose::scene, "button_back_en.png", &nextIs<TowerChoose>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backPicture);
        show(c.scene());
        addMarkerFrame();
        engine::Director::shared().queueBackKey();
        // One frame handles the queued key; the scene it asks for is still pending afterwards, so
        // it can be examined.
        advance(1.0f / 60.0f);
        EXPECT_TRUE(c.expectedNext());
        EXPECT_TRUE(markerFrameKept());
        EXPECT_TRUE(effects().empty());

        show(c.scene());
        // Added again so that the marker is certainly present just before the press, and its
        // absence afterwards is the work of the button.
        addMarkerFrame();
        ASSERT_TRUE(press(c.backPicture));
        EXPECT_TRUE(c.expectedNext());
        EXPECT_FALSE(markerFrameKept());
        EXPECT_EQ(effects(), (std::vector<std::string>{"music/ad_menu.mp3"}));
    }
}

TEST_F(NavigationTest, DifficultyStartsOnEasyEveryTimeAndNextStoresTheHighlightedOne)
{
    // A stored hard difficulty must not be picked up when the screen opens.
    saveDataByKeyValue(kSaveKeyDifficulty, 2);
    show(DiffcultChoose::scene());
    EXPECT_EQ(DiffcultChoose::selectedDifficulty, 0);
    // The picture's parent is the button, and it is the button that is enlarged.
    EXPECT_FLOAT_EQ(sprites("dfch_simple_en.png").at(0)->getParent()->getScale(), 1.25f);

    // Pressing the highlighted button again plays the sound and changes nothing.
    ASSERT_TRUE(press("dfch_simple_en.png"));
    EXPECT_EQ(effects(), (std::vector<std::string>{"music/mc_main_choose.mp3"}));
    EXPECT_EQ(DiffcultChoose::selectedDifficulty, 0);

    ASSERT_TRUE(press("dfch_normal_en.png"));
    EXPECT_EQ(DiffcultChoose::selectedDifficulty, 1);
    const engine::Node* easy = sprites("dfch_simple_en.png").at(0)->getParent();
    const engine::Node* normal = sprites("dfch_normal_en.png").at(0)->getParent();
    EXPECT_FLOAT_EQ(easy->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(normal->getScale(), 1.25f);
    // One level further up, the highlighted button's own parent is raised from 1 to 3, so the
    // enlarged button is drawn over its neighbours.
    EXPECT_EQ(normal->getParent()->getZOrder(), 3);
    EXPECT_EQ(easy->getParent()->getZOrder(), 1);
    // Each button carries its difficulty number as user data.
    EXPECT_EQ(normal->getUserData(), 1);
    EXPECT_EQ(easy->getUserData(), 0);

    // A new visit is back on easy; next without a touch stores easy.
    show(DiffcultChoose::scene());
    EXPECT_EQ(DiffcultChoose::selectedDifficulty, 0);
    ASSERT_TRUE(press("button_next_en.png"));
    // The save began at 2, so reading 0 proves that next wrote the value and did not leave the old
    // one.
    EXPECT_EQ(loadDataByKey(kSaveKeyDifficulty), 0);
}

TEST_F(NavigationTest, MainMenuAsksForTheExitDialogOnceThenQuits)
{
    show(HelloWorld::scene());
    // Drops the host calls made while the menu opened, so that the lists below hold just what the
    // keys and buttons cause.
    m_host.takeMethods();
    EXPECT_EQ(shownSprites("main_sound_on.png").size(), 1u);
    EXPECT_TRUE(m_audio.isMusicPlaying());

    engine::Director::shared().queueBackKey();
    advance(1.0f / 60.0f);
    EXPECT_EQ(m_host.takeMethods(), (std::vector<std::string>{"showExit"}));
    // The first back key asks the host for its dialog and leaves the game running; the second one
    // ends it.
    EXPECT_FALSE(engine::Director::shared().isEnding());
    engine::Director::shared().queueBackKey();
    advance(1.0f / 60.0f);
    EXPECT_TRUE(engine::Director::shared().isEnding());

    // Ending is a flag on the director at this point: the scene is still there and its buttons
    // still answer.
    ASSERT_TRUE(press("vimbra_rate_en.png"));
    ASSERT_TRUE(press("vimbra_more_en.png"));
    EXPECT_EQ(m_host.takeMethods(), (std::vector<std::string>{"showRating", "showMoregame"}));
}

TEST_F(NavigationTest, MainMenuWithSoundOffShowsTheOffButtonAndTurnsMusicOnAtOnce)
{
    saveDataByKeyValue(kSaveKeySoundOn, 0);
    show(HelloWorld::scene());
    EXPECT_FALSE(m_audio.isMusicPlaying());
    EXPECT_TRUE(shownSprites("main_sound_on.png").empty());
    ASSERT_TRUE(press("main_sound_off.png"));
    EXPECT_TRUE(m_audio.isMusicPlaying());
    // The button both starts the music and stores the setting, so the next start keeps it.
    EXPECT_EQ(loadDataByKey(kSaveKeySoundOn), 1);
    EXPECT_EQ(shownSprites("main_sound_on.png").size(), 1u);
    EXPECT_TRUE(shownSprites("main_sound_off.png").empty());

    // Leaving the main menu closes the banner.
    m_host.takeMethods();
    show(ThemeChoose::scene());
    EXPECT_EQ(m_host.takeMethods(), (std::vector<std::string>{"closeBanner"}));
}
