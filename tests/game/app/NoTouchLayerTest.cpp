#include "game/app/NoTouchLayer.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace {

// A layer that claims every touch at a priority of its choosing and counts what it got.
class ProbeLayer : public engine::Layer
{
public:
    static ProbeLayer* create(int priority)
    {
        auto* layer = new ProbeLayer(priority);
        layer->init();
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    void registerWithTouchDispatcher() override
    {
        engine::Director::shared().getTouchDispatcher().addTargetedDelegate(this, m_priority, true);
    }
    bool onTouchBegan(const engine::Touch&) override
    {
        ++began;
        return true;
    }
    void onTouchEnded(const engine::Touch&) override { ++ended; }

    int began = 0;
    int ended = 0;

private:
    explicit ProbeLayer(int priority) : m_priority(priority) {}
    int m_priority;
};

class NoTouchLayerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
    }

    void tap()
    {
        engine::TouchDispatcher& touches = engine::Director::shared().getTouchDispatcher();
        touches.dispatch(engine::TouchPhase::began, 1, engine::Vec2(400, 240));
        touches.dispatch(engine::TouchPhase::ended, 1, engine::Vec2(400, 240));
    }
};

} // namespace

TEST_F(NoTouchLayerTest, BlocksOrdinaryHandlersWhileTheDialogStillGetsItsTouches)
{
    // A screen with an ordinary menu-priority handler; a dialog opens over it with its blocker.
    engine::Scene* scene = engine::Scene::create();
    ProbeLayer* screen = ProbeLayer::create(-128);
    scene->addChild(screen);
    engine::Director::shared().runWithScene(scene);
    engine::Director::shared().applyPendingScene();
    tap();
    EXPECT_EQ(screen->began, 1);

    NoTouchLayer* blocker = NoTouchLayer::create();
    ASSERT_NE(blocker, nullptr);
    scene->addChild(blocker, NoTouchLayer::kZOrder);
    ProbeLayer* dialog = ProbeLayer::create(NoTouchLayer::kDialogMenuPriority);
    scene->addChild(dialog, NoTouchLayer::kZOrder + 1);
    EXPECT_EQ(engine::Director::shared().getTouchDispatcher().getPriority(blocker), -100000);

    tap();
    EXPECT_EQ(dialog->began, 1);
    EXPECT_EQ(dialog->ended, 1);
    EXPECT_EQ(screen->began, 1);

    // Without the dialog's own handler the blocker claims the tap and nothing below sees it.
    scene->removeChild(dialog);
    tap();
    EXPECT_EQ(screen->began, 1);

    // Removing the blocker with its dialog gives the screen its touches back.
    scene->removeChild(blocker);
    tap();
    EXPECT_EQ(screen->began, 2);
}
