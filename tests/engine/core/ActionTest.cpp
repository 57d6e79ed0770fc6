#include "EngineFixture.h"

#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/CallFunc.h"
#include "engine/core/CallFuncN.h"
#include "engine/core/DelayTime.h"
#include "engine/core/FadeIn.h"
#include "engine/core/FadeOut.h"
#include "engine/core/FadeTo.h"
#include "engine/core/FlipX.h"
#include "engine/core/Hide.h"
#include "engine/core/JumpBy.h"
#include "engine/core/MoveBy.h"
#include "engine/core/MoveTo.h"
#include "engine/core/Place.h"
#include "engine/core/ProgressFromTo.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/ProgressTo.h"
#include "engine/core/Repeat.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/RotateBy.h"
#include "engine/core/RotateTo.h"
#include "engine/core/ScaleBy.h"
#include "engine/core/ScaleTo.h"
#include "engine/core/Sequence.h"
#include "engine/core/Show.h"
#include "engine/core/Spawn.h"
#include "engine/core/Speed.h"
#include "engine/core/Sprite.h"
#include "engine/core/TintTo.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class ActionTest : public EngineFixture
{
protected:
    Sprite* stagedSprite()
    {
        Scene* scene = runScene();
        Sprite* sprite = Sprite::create();
        scene->addChild(sprite);
        return sprite;
    }
};

struct EndStateCase
{
    const char* name;
    std::function<Action*()> make;
    std::function<void(Node*)> prepare;
    // Reads the state under test; compared once just before the end and at the end.
    std::function<float(Node*)> read;
    float expectedEnd;
};

} // namespace

// Each interval action of duration d reaches exactly its final state on the frame where
// d has passed, at 60 and at 30 frames per second, and not a frame earlier.
TEST_F(ActionTest, IntervalActionsEndExactlyOnTime)
{
    auto x = [](Node* n) { return n->getPositionX(); };
    auto y = [](Node* n) { return n->getPositionY(); };
    auto none = [](Node*) {};
    const std::vector<EndStateCase> cases = {
        {"MoveTo", [] { return MoveTo::create(0.5f, Vec2(100, 30)); }, none, x, 100},
        {"MoveBy", [] { return MoveBy::create(0.5f, Vec2(-40, 0)); }, [](Node* n) { n->setPosition(10, 5); },
         x, -30},
        {"JumpBy", [] { return JumpBy::create(0.5f, Vec2(0, 20), 50, 2); }, none, y, 20},
        {"RotateTo", [] { return RotateTo::create(0.5f, 270); }, [](Node* n) { n->setRotation(10); },
         [](Node* n) { return n->getRotation(); }, 270},
        {"RotateBy", [] { return RotateBy::create(0.5f, 720); }, none,
         [](Node* n) { return n->getRotation(); }, 720},
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 3); }, none, [](Node* n) { return n->getScaleY(); }, 3},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 2, 4); }, [](Node* n) { n->setScale(0.5f); },
         [](Node* n) { return n->getScaleY(); }, 2},
        {"FadeOut", [] { return FadeOut::create(0.5f); }, none,
         [](Node* n) { return float(n->getOpacity()); }, 0},
        {"FadeIn", [] { return FadeIn::create(0.5f); }, [](Node* n) { n->setOpacity(0); },
         [](Node* n) { return float(n->getOpacity()); }, 255},
        {"FadeTo", [] { return FadeTo::create(0.5f, 128); }, none,
         [](Node* n) { return float(n->getOpacity()); }, 128},
        {"TintTo", [] { return TintTo::create(0.5f, Color3B(0, 10, 20)); }, none,
         [](Node* n) { return float(n->getColor().b); }, 20},
        {"ProgressTo", [] { return ProgressTo::create(0.5f, 100); }, none,
         [](Node* n) { return static_cast<ProgressTimer*>(n)->getPercentage(); }, 100},
        {"ProgressFromTo", [] { return ProgressFromTo::create(0.5f, 100, 25); }, none,
         [](Node* n) { return static_cast<ProgressTimer*>(n)->getPercentage(); }, 25},
    };
    for (const float fps : {60.0f, 30.0f}) {
        for (const EndStateCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << " at " << fps << " fps");
            resetEngine();
            Scene* scene = runScene();
            Node* node = ProgressTimer::create(Sprite::create());
            scene->addChild(node);
            c.prepare(node);
            node->runAction(c.make());
            const int frames = static_cast<int>(fps / 2);
            stepFrames(frames - 1, 1.0f / fps);
            EXPECT_NE(c.read(node), c.expectedEnd);
            EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
            stepFrames(1, 1.0f / fps);
            EXPECT_EQ(c.read(node), c.expectedEnd);
            EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        }
    }
}

// Instant call-backs in a sequence run on the frame their turn comes; the leftover time of a
// finished part goes on into the next one.
TEST_F(ActionTest, SequenceRunsInstantPartsOnTheirFrame)
{
    Sprite* sprite = stagedSprite();
    int frame = 0;
    std::vector<std::string> log;
    auto mark = [&](const char* what) {
        return CallFunc::create([&log, &frame, what] { log.push_back(what + std::to_string(frame)); });
    };
    sprite->runAction(
        Sequence::create({mark("start@"), MoveBy::create(0.5f, Vec2(60, 0)), mark("half@"), Hide::create(),
                          DelayTime::create(0.25f), Show::create(), mark("shown@"),
                          MoveBy::create(0.25f, Vec2(30, 0)), Place::create(Vec2(7, 8)), mark("end@")}));
    for (frame = 1; frame <= 70; ++frame) {
        stepFrames(1, 1.0f / 60);
        if (frame == 40) {
            EXPECT_FALSE(sprite->isVisible());
        }
    }
    EXPECT_EQ(log, std::vector<std::string>({"start@1", "half@30", "shown@45", "end@60"}));
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->getPosition(), Vec2(7, 8));
}

// An enemy's walk is one sequence of moves and call-backs inside a speed action: factor 0 holds
// it (call-backs included), 0.5 makes the rest take twice as long, 1 goes on as before.
TEST_F(ActionTest, SpeedFactorChangesTheRestOfTheWalk)
{
    Sprite* sprite = stagedSprite();
    int arrivals = 0;
    Speed* walk = Speed::create(
        Sequence::create({MoveBy::create(1.0f, Vec2(100, 0)), CallFunc::create([&] { ++arrivals; }),
                          MoveBy::create(1.0f, Vec2(0, 100)), CallFunc::create([&] { ++arrivals; })}),
        1.0f);
    sprite->runAction(walk);
    stepFrames(30, 1.0f / 60);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 50);
    walk->setSpeed(0);
    stepFrames(120, 1.0f / 60);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 50);
    walk->setSpeed(1);
    stepFrames(30, 1.0f / 60);
    walk->setSpeed(0);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 100);
    // While held, the next arrival call-back does not run either.
    stepFrames(60, 1.0f / 60);
    EXPECT_EQ(arrivals, 1);
    walk->setSpeed(0.5f);
    stepFrames(119, 1.0f / 60);
    EXPECT_LT(sprite->getPositionY(), 100);
    EXPECT_EQ(arrivals, 1);
    stepFrames(1, 1.0f / 60);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), 100);
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

// A call-back that removes its own node (the last reference to it) ends the sequence safely.
TEST_F(ActionTest, CallbackRemovingItsOwnNodeEndsTheSequence)
{
    Scene* scene = runScene();
    Sprite* cloud = Sprite::create();
    scene->addChild(cloud);
    bool afterRemoval = false;
    cloud->runAction(Sequence::create({DelayTime::create(0.1f),
                                       CallFuncN::create([](Node* node) { node->removeFromParent(true); }),
                                       CallFunc::create([&] { afterRemoval = true; })}));
    // A second node removed without clean-up by its own call-back is destroyed mid-step.
    Sprite* other = Sprite::create();
    scene->addChild(other);
    other->runAction(Sequence::create({DelayTime::create(0.1f),
                                       CallFuncN::create([](Node* node) { node->removeFromParent(false); }),
                                       CallFunc::create([&] { afterRemoval = true; })}));
    stepFrames(30, 1.0f / 60);
    EXPECT_FALSE(afterRemoval);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(director().getActionManager().getActionCount(), 0u);
}

// A call-back that stops all actions of its node and starts a new one leaves only the new one.
TEST_F(ActionTest, CallbackStoppingItsNodeStartsAfresh)
{
    Sprite* sprite = stagedSprite();
    int lateCalls = 0;
    sprite->runAction(Sequence::create({DelayTime::create(0.1f), CallFuncN::create([](Node* node) {
                                            node->stopAllActions();
                                            node->runAction(MoveTo::create(0.5f, Vec2(50, 0)));
                                        }),
                                        CallFunc::create([&] { ++lateCalls; })}));
    stepFrames(60, 1.0f / 60);
    EXPECT_EQ(lateCalls, 0);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 50);
}

// A forever-repeating frame animation keeps its rhythm without drift at any frame rate.
TEST_F(ActionTest, RepeatForeverAnimationKeepsRhythm)
{
    addFrames({"walk_0.png", "walk_1.png", "walk_2.png"});
    for (const float fps : {60.0f, 30.0f}) {
        SCOPED_TRACE(fps);
        Scene* scene = runScene();
        Sprite* sprite = Sprite::create("walk_0.png");
        scene->addChild(sprite);
        Animation* animation = Animation::create();
        for (const char* name : {"walk_0.png", "walk_1.png", "walk_2.png"}) {
            animation->addSpriteFrameWithName(name);
        }
        animation->setDelayPerUnit(0.1f);
        sprite->runAction(RepeatForever::create(Animate::create(animation)));
        const int framesPerSecond = static_cast<int>(fps);
        stepFrames(framesPerSecond / 10, 1.0f / fps);
        EXPECT_EQ(sprite->getFrameName(), "walk_1.png");
        stepFrames(framesPerSecond / 10, 1.0f / fps);
        EXPECT_EQ(sprite->getFrameName(), "walk_2.png");
        stepFrames(framesPerSecond / 10, 1.0f / fps);
        EXPECT_EQ(sprite->getFrameName(), "walk_0.png");
        // 100.1 s in all: 1001 frames of 0.1 s, 1001 mod 3 = 2.
        stepFrames(framesPerSecond * 100 - 2 * framesPerSecond / 10, 1.0f / fps);
        EXPECT_EQ(sprite->getFrameName(), "walk_2.png");
        EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
        sprite->removeFromParent();
    }
}

// Repeat n and spawn end exactly when their parts say; time scale 2 halves actions.
TEST_F(ActionTest, RepeatSpawnAndTimeScale)
{
    Sprite* sprite = stagedSprite();
    director().getScheduler().setTimeScale(2);
    int ends = 0;
    sprite->runAction(Sequence::create({Repeat::create(MoveBy::create(0.25f, Vec2(10, 0)), 4),
                                        Spawn::create({RotateBy::create(0.5f, 90), FadeOut::create(0.25f)}),
                                        CallFunc::create([&] { ++ends; })}));
    stepFrames(29, 1.0f / 60);
    EXPECT_LT(sprite->getPositionX(), 40);
    stepFrames(1, 1.0f / 60);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 40);
    stepFrames(14, 1.0f / 60);
    EXPECT_EQ(ends, 0);
    stepFrames(1, 1.0f / 60);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(sprite->getRotation(), 90);
    EXPECT_EQ(sprite->getOpacity(), 0);
}

// Actions of a node off stage do not run, and a paused director freezes them.
TEST_F(ActionTest, OffStageAndPausedActionsHold)
{
    Scene* scene = runScene();
    RefPtr<Sprite> sprite = Sprite::create();
    sprite->runAction(MoveTo::create(0.5f, Vec2(100, 0)));
    stepFrames(60, 1.0f / 60);
    EXPECT_EQ(sprite->getPositionX(), 0);
    scene->addChild(sprite.get());
    director().pause();
    stepFrames(60, 1.0f / 60);
    EXPECT_EQ(sprite->getPositionX(), 0);
    director().resume();
    stepFrames(30, 1.0f / 60);
    EXPECT_EQ(sprite->getPositionX(), 100);
    sprite->runAction(FlipX::create(true));
    stepFrames(1, 1.0f / 60);
    EXPECT_TRUE(sprite->isFlipX());
}

// An action started from a timer's call-back at scheduler time t with duration d ends exactly at
// t + d, not a frame early.
TEST_F(ActionTest, ActionStartedInsideTheFrameEndsOnTime)
{
    Sprite* sprite = stagedSprite();
    int frame = 0;
    int arrived = 0;
    sprite->scheduleOnce(
        "go",
        [&](float) {
            sprite->runAction(Sequence::create(
                {MoveTo::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { arrived = frame; })}));
        },
        0.5f);
    for (frame = 1; frame <= 90; ++frame) {
        stepFrames(1, 1.0f / 60);
    }
    EXPECT_EQ(arrived, 60);
}

namespace {

// An action whose stop hook stops another action, as a composite that owns a partner might.
class StopsPartnerAction : public Action
{
public:
    explicit StopsPartnerAction(Action* partner) : m_partner(partner) {}
    void stop() override
    {
        Node* target = getTarget();
        Action::stop();
        if (target && m_partner) {
            target->stopAction(m_partner);
        }
    }
    double step(double) override { return 0; }

private:
    Action* m_partner;
};

} // namespace

// Stopping every action of a node whose stop hooks stop others stops them all; none is skipped
// because the list shifted under the walk.
TEST_F(ActionTest, StopHookStoppingAnotherActionSkipsNone)
{
    Sprite* sprite = stagedSprite();
    Action* partner = RepeatForever::create(RotateBy::create(1, 90));
    RefPtr<Action> hook(new StopsPartnerAction(partner));
    hook->release();
    sprite->runAction(hook.get());
    sprite->runAction(partner);
    sprite->runAction(RepeatForever::create(MoveBy::create(1, Vec2(10, 0))));
    sprite->runAction(RepeatForever::create(FadeTo::create(1, 10)));
    stepFrames(2, 1.0f / 60);
    ASSERT_EQ(sprite->getNumberOfRunningActions(), 4u);
    sprite->stopAllActions();
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    stepFrames(2, 1.0f / 60);
    EXPECT_EQ(director().getActionManager().getActionCount(), 0u);
}

// The action manager skips the steps an animation or a wait promises only count time: frames,
// call-backs and the clock match actions stepped by hand on every frame, through a change of
// the time scale, a spell off stage, and a look at the clock in between.
TEST_F(ActionTest, SkippedQuietStepsMatchStepsMadeEveryFrame)
{
    addFrames({"walk_0.png", "walk_1.png", "walk_2.png"});
    Scene* scene = runScene();
    auto animation = [] {
        Animation* made = Animation::create();
        for (const char* name : {"walk_0.png", "walk_1.png", "walk_2.png"}) {
            made->addSpriteFrameWithName(name);
        }
        made->setDelayPerUnit(0.07f);
        return made;
    };
    Sprite* managed = Sprite::create("walk_0.png");
    scene->addChild(managed);
    int managedCalls = 0;
    managed->runAction(RepeatForever::create(Animate::create(animation())));
    auto* wait = DelayTime::create(7.0f);
    Action* managedWait = Sequence::create({wait, CallFunc::create([&] { ++managedCalls; })});
    managedWait->setTag(7);
    managed->runAction(managedWait);

    // The same actions, stepped by hand with the scheduler's scaled dt whenever it steps them.
    RefPtr<Sprite> byHand = Sprite::create("walk_0.png");
    int byHandCalls = 0;
    RefPtr<Action> handAnimation = RepeatForever::create(Animate::create(animation()));
    auto* handDelay = DelayTime::create(7.0f);
    RefPtr<Action> handWait = Sequence::create({handDelay, CallFunc::create([&] { ++byHandCalls; })});
    handAnimation->startWithTarget(byHand.get());
    handWait->startWithTarget(byHand.get());

    bool onStage = true;
    for (int frame = 0; frame < 400; ++frame) {
        if (frame == 150) {
            director().getScheduler().setTimeScale(2);
        }
        if (frame == 220) {
            managed->retain();
            managed->removeFromParent(false);
            onStage = false;
        }
        if (frame == 260) {
            scene->addChild(managed);
            managed->release();
            onStage = true;
        }
        if (frame == 300) {
            ASSERT_EQ(managed->getActionByTag(7), managedWait);
            EXPECT_EQ(wait->getElapsed(), handDelay->getElapsed());
        }
        stepFrames(1, 1.0f / 60);
        if (onStage) {
            const double dt = static_cast<double>(1.0f / 60) * director().getScheduler().getTimeScale();
            handAnimation->step(dt);
            if (!handWait->isDone()) {
                handWait->step(dt);
            }
        }
        ASSERT_EQ(managed->getFrameName(), byHand->getFrameName()) << "frame " << frame;
        ASSERT_EQ(managedCalls, byHandCalls) << "frame " << frame;
    }
    EXPECT_EQ(managedCalls, 1);
}

// Nodes that leave and rejoin the stage from a call-back in the middle of the action walk: a
// node whose actions come earlier in the list has taken this frame's step already, one whose
// actions come later takes it only if it is on stage when the walk reaches it. Their skipped
// quiet steps still add up to the clock of actions stepped by hand.
TEST_F(ActionTest, QuietStepsOfNodesLeavingInTheMiddleOfTheWalk)
{
    addFrames({"walk_0.png", "walk_1.png", "walk_2.png"});
    Scene* scene = runScene();
    auto animation = [](float delay) {
        Animation* made = Animation::create();
        for (const char* name : {"walk_0.png", "walk_1.png", "walk_2.png"}) {
            made->addSpriteFrameWithName(name);
        }
        made->setDelayPerUnit(delay);
        return made;
    };
    struct Walker
    {
        RefPtr<Sprite> managed;
        Animate* managedAnimate = nullptr;
        RefPtr<Sprite> byHand;
        RefPtr<Animate> handAnimate;
        RefPtr<Action> handRepeat;
    };
    auto makeWalker = [&](float delay) {
        Walker w;
        w.managed = Sprite::create("walk_0.png");
        scene->addChild(w.managed.get());
        w.managedAnimate = Animate::create(animation(delay));
        Action* repeat = w.managed->runAction(RepeatForever::create(w.managedAnimate));
        repeat->setTag(3);
        w.byHand = Sprite::create("walk_0.png");
        w.handAnimate = Animate::create(animation(delay));
        w.handRepeat = RepeatForever::create(w.handAnimate.get());
        w.handRepeat->startWithTarget(w.byHand.get());
        return w;
    };
    // The earlier walker's actions come before the mover's in the list, the later one's after.
    Walker earlier = makeWalker(0.11f);
    int calls = 0;
    auto toggle = [&](Walker& w) {
        if (w.managed->getParent()) {
            w.managed->removeFromParent(false);
        } else {
            scene->addChild(w.managed.get());
        }
    };
    Node* mover = Node::create();
    scene->addChild(mover);
    Walker later;
    mover->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.29f), CallFunc::create([&] {
                                                                 switch (calls++ % 5) {
                                                                 case 0:
                                                                     toggle(earlier);
                                                                     break;
                                                                 case 1:
                                                                     toggle(later);
                                                                     break;
                                                                 case 2:
                                                                     toggle(earlier);
                                                                     break;
                                                                 case 3:
                                                                     toggle(later);
                                                                     break;
                                                                 default:
                                                                     // Off and back on at once.
                                                                     toggle(earlier);
                                                                     toggle(earlier);
                                                                     toggle(later);
                                                                     toggle(later);
                                                                 }
                                                             })})));
    later = makeWalker(0.13f);

    for (int frame = 0; frame < 600; ++frame) {
        if (frame == 333) {
            director().getScheduler().setTimeScale(2);
        }
        const bool earlierStepped = earlier.managed->isRunning();
        stepFrames(1, 1.0f / 60);
        const double dt = static_cast<double>(1.0f / 60) * director().getScheduler().getTimeScale();
        if (earlierStepped) {
            earlier.handRepeat->step(dt);
        }
        if (later.managed->isRunning()) {
            later.handRepeat->step(dt);
        }
        ASSERT_EQ(earlier.managed->getFrameName(), earlier.byHand->getFrameName()) << "frame " << frame;
        ASSERT_EQ(later.managed->getFrameName(), later.byHand->getFrameName()) << "frame " << frame;
        if (frame % 37 == 0) {
            // A look at the clocks hands the skipped steps over.
            ASSERT_NE(earlier.managed->getActionByTag(3), nullptr);
            ASSERT_NE(later.managed->getActionByTag(3), nullptr);
            ASSERT_EQ(earlier.managedAnimate->getElapsed(), earlier.handAnimate->getElapsed())
                << "frame " << frame;
            ASSERT_EQ(later.managedAnimate->getElapsed(), later.handAnimate->getElapsed())
                << "frame " << frame;
        }
    }
    EXPECT_GE(calls, 20);
}
