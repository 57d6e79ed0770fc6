#include "game/menus/NoTouchLayer.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace {

class NoTouchLayerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
    }

    // A menu at the window centre with one 200 × 200 button that counts its presses.
    static engine::Menu* countingMenu(int* presses, int priority)
    {
        engine::MenuItem* button = engine::MenuItem::create([presses](engine::MenuItem*) { ++*presses; });
        button->setContentSize(engine::Size(200, 200));
        engine::Menu* menu = engine::Menu::create({button});
        menu->setTouchPriority(priority);
        return menu;
    }

    static void tap()
    {
        engine::TouchDispatcher& touches = engine::Director::shared().getTouchDispatcher();
        touches.dispatch(engine::TouchPhase::began, 1, engine::Vec2(400, 240));
        touches.dispatch(engine::TouchPhase::ended, 1, engine::Vec2(400, 240));
    }
};

} // namespace

TEST_F(NoTouchLayerTest, BlocksOrdinaryMenusWhileTheDialogsOwnMenuStillWorks)
{
    // A screen with an ordinary menu; a dialog opens over it with a blocker under its pictures.
    int screenPresses = 0;
    int dialogPresses = 0;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(countingMenu(&screenPresses, engine::Menu::kDefaultTouchPriority));
    engine::Director::shared().runWithScene(scene);
    engine::Director::shared().applyPendingScene();
    tap();
    EXPECT_EQ(screenPresses, 1);

    NoTouchLayer* blocker = NoTouchLayer::create();
    ASSERT_NE(blocker, nullptr);
    scene->addChild(blocker, NoTouchLayer::kZOrder);
    engine::Menu* dialog = countingMenu(&dialogPresses, NoTouchLayer::kDialogMenuPriority);
    scene->addChild(dialog, NoTouchLayer::kZOrder + 1);
    EXPECT_EQ(engine::Director::shared().getTouchDispatcher().getPriority(blocker), -100000);

    tap();
    EXPECT_EQ(dialogPresses, 1);
    EXPECT_EQ(screenPresses, 1);

    // A tap beside the dialog's buttons is claimed by the blocker and reaches nothing below.
    dialog->setEnabled(false);
    tap();
    EXPECT_EQ(dialogPresses, 1);
    EXPECT_EQ(screenPresses, 1);

    // Removing the blocker with its dialog gives the screen its touches back.
    scene->removeChild(dialog);
    scene->removeChild(blocker);
    tap();
    EXPECT_EQ(screenPresses, 2);
}
