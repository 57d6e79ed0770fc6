#include "EngineFixture.h"

#include "engine/core/DelayTime.h"
#include "engine/core/Node.h"
#include "engine/core/Timing.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using engine::Node;

namespace {

class SchedulerTest : public EngineFixture
{
protected:
    // A node on stage under the running scene.
    Node* stagedNode()
    {
        engine::Scene* scene = runScene();
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }

    // Steps frames numbered from 1, so call-backs can record m_frame.
    void runFrames(int frames, float dt)
    {
        for (int f = 1; f <= frames; ++f) {
            m_frame = f;
            stepFrames(1, dt);
        }
    }

    int m_frame = 0;
};

struct RepeatCase
{
    float fps;
    float interval;
    float delay;
    std::vector<int> expectedFrames;
};

} // namespace

// A repeating timer first fires one interval (or its delay) after scheduling, then every
// interval, on the frame the scheduler time reaches each due time.
TEST_F(SchedulerTest, RepeatingTimerFiresOnDueFrames)
{
    const std::vector<RepeatCase> cases = {
        {60, 0.5f, 0, {30, 60, 90}},
        {30, 0.5f, 0, {15, 30, 45}},
        {60, 0.1f, 0, {6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72, 78, 84, 90}},
        {30, 0.1f, 0, {3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45}},
        {60, 0.5f, 0.25f, {15, 45, 75}},
        {30, 0.5f, 1.0f, {30, 45}},
        // An interval that is not a multiple of the frame keeps its remainder: 0.05 s at 30 fps
        // is due at 1.5 frames, 3 frames, 4.5 frames...
        {30, 0.05f, 0, {2,  3,  5,  6,  8,  9,  11, 12, 14, 15, 17, 18, 20, 21, 23,
                        24, 26, 27, 29, 30, 32, 33, 35, 36, 38, 39, 41, 42, 44, 45}},
    };
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.fps << " fps, interval " << c.interval << ", delay " << c.delay);
        resetEngine();
        Node* node = stagedNode();
        std::vector<int> fired;
        node->schedule(
            "tick", [&](float) { fired.push_back(m_frame); }, c.interval, Node::kRepeatForever, c.delay);
        const int frames = static_cast<int>(std::lround(c.fps * 1.5f));
        runFrames(frames, 1.0f / c.fps);
        EXPECT_EQ(fired, c.expectedFrames);
    }
}

// A debuff's one-shot end timer, re-scheduled while pending, still fires at its first time.
TEST_F(SchedulerTest, OneShotRescheduledWhilePendingKeepsFirstTime)
{
    Node* node = stagedNode();
    std::vector<int> fired;
    auto end = [&](float) { fired.push_back(m_frame); };
    node->scheduleOnce("resume", end, 1.0f);
    for (int f = 1; f <= 120; ++f) {
        m_frame = f;
        if (f == 30) {
            node->scheduleOnce("resume", end, 1.0f);
        }
        stepFrames(1, 1.0f / 60);
    }
    EXPECT_EQ(fired, std::vector<int>({60}));
    // After it fired, scheduling again starts afresh.
    node->scheduleOnce("resume", end, 0.5f);
    runFrames(30, 1.0f / 60);
    EXPECT_EQ(fired, std::vector<int>({60, 30}));
}

// Re-scheduling a repeating key keeps its pending time and takes the new interval after that.
TEST_F(SchedulerTest, RescheduleUpdatesOnlyTheInterval)
{
    Node* node = stagedNode();
    std::vector<int> fired;
    node->schedule(
        "attack", [&](float) { fired.push_back(m_frame); }, 1.0f);
    for (int f = 1; f <= 120; ++f) {
        m_frame = f;
        if (f == 10) {
            node->schedule(
                "attack", [&](float) { ADD_FAILURE() << "callback replaced"; }, 0.5f);
        }
        stepFrames(1, 1.0f / 60);
    }
    EXPECT_EQ(fired, std::vector<int>({60, 90, 120}));
}

// A timer that unschedules itself (and one that removes its own node) stops cleanly.
TEST_F(SchedulerTest, UnschedulingAndRemovingInsideOwnCallbackIsSafe)
{
    Node* node = stagedNode();
    int selfStops = 0;
    node->schedule(
        "once",
        [&](float) {
            ++selfStops;
            node->unschedule("once");
        },
        0.1f);
    Node* doomed = Node::create();
    node->getParent()->addChild(doomed);
    int removals = 0;
    doomed->schedule(
        "remove",
        [&](float) {
            ++removals;
            doomed->removeFromParent();
        },
        0.1f);
    stepFrames(60, 1.0f / 60);
    EXPECT_EQ(selfStops, 1);
    EXPECT_EQ(removals, 1);
    EXPECT_FALSE(node->isScheduled("once"));
    EXPECT_EQ(director().getScheduler().getTimerCount(), 0u);
}

// Timers of a node off stage do not advance; they resume with their pending time on entering.
TEST_F(SchedulerTest, OffStageTimersAreFrozen)
{
    engine::Scene* scene = runScene();
    engine::RefPtr<Node> node = Node::create();
    int fired = 0;
    node->schedule(
        "tick", [&](float) { ++fired; }, 0.5f);
    stepFrames(60, 1.0f / 60);
    EXPECT_EQ(fired, 0);
    scene->addChild(node.get());
    stepFrames(29, 1.0f / 60);
    EXPECT_EQ(fired, 0);
    node->removeFromParent(false);
    stepFrames(60, 1.0f / 60);
    EXPECT_EQ(fired, 0);
    scene->addChild(node.get());
    stepFrames(1, 1.0f / 60);
    EXPECT_EQ(fired, 1);
    // Removal with clean-up drops the timers for good.
    node->removeFromParent(true);
    EXPECT_FALSE(node->isScheduled("tick"));
}

// A repeat count gives that many firings after the first; interval 0 fires every frame.
TEST_F(SchedulerTest, RepeatCountAndEveryFrame)
{
    Node* node = stagedNode();
    int repeated = 0;
    int everyFrame = 0;
    float lastDt = 0;
    node->schedule(
        "three", [&](float) { ++repeated; }, 0.1f, 2);
    node->schedule("frame", [&](float dt) {
        ++everyFrame;
        lastDt = dt;
    });
    stepFrames(120, 1.0f / 60);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(everyFrame, 120);
    EXPECT_FLOAT_EQ(lastDt, 1.0f / 60);
}

// A timer scheduled from another timer's call-back starts counting from that frame.
TEST_F(SchedulerTest, TimerAddedDuringUpdateStartsNextFrame)
{
    Node* node = stagedNode();
    std::vector<int> fired;
    node->scheduleOnce(
        "spawn",
        [&](float) {
            node->schedule(
                "child", [&](float) { fired.push_back(m_frame); }, 0.25f);
        },
        0.5f);
    runFrames(60, 1.0f / 60);
    EXPECT_EQ(fired, std::vector<int>({45, 60}));
}

// Time scale 2 halves the real time to every timer.
TEST_F(SchedulerTest, TimeScaleTwoHalvesTimers)
{
    Node* node = stagedNode();
    std::vector<int> fired;
    director().getScheduler().setTimeScale(2);
    node->schedule(
        "tick", [&](float) { fired.push_back(m_frame); }, 0.5f);
    runFrames(60, 1.0f / 60);
    EXPECT_EQ(fired, std::vector<int>({15, 30, 45, 60}));
}

namespace {

// A node that counts its per-frame updates into a counter that outlives it.
class CountingNode : public Node
{
public:
    static CountingNode* create(int& updates)
    {
        auto* node = new CountingNode(updates);
        node->autorelease();
        return node;
    }
    void update(float) override { ++m_updates; }

private:
    explicit CountingNode(int& updates) : m_updates(updates) {}
    int& m_updates;
};

} // namespace

// A node with several timers and a per-frame update, its timers interleaved with a neighbour's,
// is removed (and deleted) between frames, from its neighbour's timer, or from one of its own
// timers. None of its timers may outlive it, and the neighbour's keep their rhythm.
TEST_F(SchedulerTest, RemovingANodeWithSeveralTimersDropsThemAll)
{
    enum class RemovedFrom
    {
        betweenFrames,
        neighbourTimer,
        ownTimer,
        ownEveryFrameTimer
    };
    for (RemovedFrom from : {RemovedFrom::betweenFrames, RemovedFrom::neighbourTimer, RemovedFrom::ownTimer,
                             RemovedFrom::ownEveryFrameTimer}) {
        SCOPED_TRACE(static_cast<int>(from));
        resetEngine();
        engine::Scene* scene = runScene();
        int doomedUpdates = 0;
        int neighbourUpdates = 0;
        CountingNode* neighbour = CountingNode::create(neighbourUpdates);
        CountingNode* doomed = CountingNode::create(doomedUpdates);
        scene->addChild(neighbour);
        scene->addChild(doomed);
        neighbour->scheduleUpdate();
        doomed->scheduleUpdate();
        int doomedFirings = 0;
        std::vector<int> neighbourFired;
        // The doomed node's timers lie next to each other in the list, the neighbour's after them.
        for (int i = 0; i < 5; ++i) {
            doomed->schedule(
                "t" + std::to_string(i),
                [&, i](float) {
                    ++doomedFirings;
                    if (from == RemovedFrom::ownTimer && i == 2 && m_frame == 30) {
                        doomed->removeFromParent();
                    }
                },
                0.25f);
        }
        if (from == RemovedFrom::ownEveryFrameTimer) {
            doomed->schedule(
                "every-frame",
                [&](float) {
                    if (m_frame == 30) {
                        doomed->unscheduleAllSelectors();
                        doomed->removeFromParent();
                    }
                },
                0);
        }
        for (int i = 0; i < 5; ++i) {
            neighbour->schedule(
                "t" + std::to_string(i),
                [&, i](float) {
                    if (i == 0) {
                        neighbourFired.push_back(m_frame);
                    }
                    if (from == RemovedFrom::neighbourTimer && i == 3 && m_frame == 30) {
                        doomed->removeFromParent();
                    }
                },
                0.25f);
        }
        runFrames(29, 1.0f / 60);
        if (from == RemovedFrom::betweenFrames) {
            doomed->removeFromParent();
        }
        const int updatesBefore = doomedUpdates;
        for (int f = 30; f <= 60; ++f) {
            m_frame = f;
            stepFrames(1, 1.0f / 60);
        }
        EXPECT_LE(doomedUpdates, updatesBefore + 1);
        EXPECT_LE(doomedFirings, 5 * 2);
        EXPECT_EQ(neighbourFired, std::vector<int>({15, 30, 45, 60}));
        EXPECT_EQ(neighbourUpdates, 60);
        // Only the neighbour's five timers and its update are left.
        EXPECT_EQ(director().getScheduler().getTimerCount(), 6u);
        neighbour->removeFromParent();
        EXPECT_EQ(director().getScheduler().getTimerCount(), 0u);
    }
}

// Nodes find their timers and actions from where their first one sits, and dead entries leave
// empty places until the end of a frame: whatever came and went before, a node still finds each
// of its own (a second schedule keeps the pending time), and clean-up drops them all.
TEST_F(SchedulerTest, NodesFindTheirTimersAndActionsAfterOthersCameAndWent)
{
    engine::Scene* scene = runScene();
    std::vector<Node*> nodes;
    for (int i = 0; i < 6; ++i) {
        nodes.push_back(Node::create());
        scene->addChild(nodes.back());
    }
    std::vector<std::string> fired;
    const auto timer = [&fired](Node* node, const std::string& key, float delay) {
        node->scheduleOnce(
            key, [&fired, key](float) { fired.push_back(key); }, delay);
    };
    // Interleaved: every node has timers and actions spread over the lists, and an update.
    for (int round = 0; round < 3; ++round) {
        for (std::size_t n = 0; n < nodes.size(); ++n) {
            const std::string key = "n" + std::to_string(n) + "r" + std::to_string(round);
            timer(nodes[n], key, 1.0f + static_cast<float>(round));
            engine::Action* wait = nodes[n]->runAction(engine::DelayTime::create(5));
            wait->setTag(round);
        }
    }
    nodes[2]->scheduleUpdate();
    // Some go: a node's first entries die and the lists are squeezed at the end of the frame.
    nodes[0]->unschedule("n0r0");
    nodes[1]->stopActionByTag(0);
    scene->removeChild(nodes[3], true);
    runFrames(1, 1.0f / 60);
    // A second schedule of a pending key is found and keeps its time; a new one starts afresh.
    timer(nodes[1], "n1r0", 0.1f);
    timer(nodes[1], "late", 0.1f);
    EXPECT_TRUE(nodes[1]->isScheduled("n1r1"));
    EXPECT_FALSE(nodes[0]->isScheduled("n0r0"));
    EXPECT_EQ(nodes[1]->getActionByTag(0), nullptr);
    EXPECT_NE(nodes[1]->getActionByTag(2), nullptr);
    EXPECT_EQ(nodes[4]->getNumberOfRunningActions(), 3u);
    runFrames(6, 1.0f / 60);
    EXPECT_EQ(fired, std::vector<std::string>{"late"});
    runFrames(54, 1.0f / 60);
    EXPECT_EQ(fired, (std::vector<std::string>{"late", "n1r0", "n2r0", "n4r0", "n5r0"}));
    nodes[5]->cleanup();
    EXPECT_FALSE(nodes[5]->isScheduled("n5r1"));
    EXPECT_EQ(nodes[5]->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(nodes[4]->isScheduled("n4r1"));
}

namespace {

// A timer counted down step by step, as the scheduler would if it took every step.
struct TimerModel
{
    double untilNext = 0;
    double interval = 0;
    double span = 0;
    unsigned remaining = 0;
    bool dead = false;

    TimerModel(float intervalSec, float delaySec, unsigned repeat)
        : untilNext(delaySec > 0 ? delaySec : intervalSec), interval(intervalSec > 0 ? intervalSec : 0),
          span(untilNext), remaining(repeat)
    {
    }

    void step(double dt, int frame, std::vector<std::pair<int, float>>& fired)
    {
        if (dead) {
            return;
        }
        untilNext -= dt;
        while (untilNext <= engine::kTimeEpsilon) {
            fired.emplace_back(frame, static_cast<float>(span > 0 ? span : dt));
            if (remaining == 0) {
                dead = true;
                return;
            }
            if (remaining != Node::kRepeatForever) {
                --remaining;
            }
            if (interval <= 0) {
                untilNext = 0;
                span = 0;
                return;
            }
            untilNext += interval;
            span = interval;
        }
    }
};

struct TimerCase
{
    const char* key;
    float interval;
    float delay;
    unsigned repeat;
};

} // namespace

// The walk passes timers that would only count down on that frame; each still fires on the
// frame, and with the elapsed time, of a timer counted down step by step: through changes of
// the time scale and of the frame time, spells off stage begun and ended from another timer in
// the middle of the walk (before and after the timers it stops), and a new interval.
TEST_F(SchedulerTest, SkippedTimerStepsFireAsStepsTakenOneByOne)
{
    engine::Scene* scene = runScene();
    const std::vector<TimerCase> cases = {
        {"slow", 0.7f, 0, Node::kRepeatForever},
        {"delayed", 0.13f, 1.1f, Node::kRepeatForever},
        {"odd", 0.0537f, 0, Node::kRepeatForever},
        {"counted", 0.4f, 0.05f, 5},
        {"once", 0, 2.3f, 0},
        {"everyFrame", 0, 0, Node::kRepeatForever},
    };
    struct Side
    {
        engine::RefPtr<Node> node;
        std::vector<TimerModel> models;
        std::vector<std::vector<std::pair<int, float>>> fired;
        std::vector<std::vector<std::pair<int, float>>> expected;
    };
    auto makeSide = [&] {
        Side side;
        side.node = Node::create();
        scene->addChild(side.node.get());
        side.fired.resize(cases.size());
        side.expected.resize(cases.size());
        return side;
    };
    auto scheduleAll = [&](Side& side) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const TimerCase& c = cases[i];
            side.node->schedule(
                c.key, [&side, i, this](float passed) { side.fired[i].emplace_back(m_frame, passed); },
                c.interval, c.repeat, c.delay);
            side.models.emplace_back(c.interval, c.delay, c.repeat);
        }
    };
    // The earlier side's timers come before the mover's in the scheduler's list, the later's after.
    Side earlier = makeSide();
    Side later = makeSide();
    scheduleAll(earlier);
    auto toggle = [&](Side& side) {
        if (side.node->getParent()) {
            side.node->removeFromParent(false);
        } else {
            scene->addChild(side.node.get());
        }
    };
    Node* mover = Node::create();
    scene->addChild(mover);
    int calls = 0;
    mover->schedule(
        "move",
        [&](float) {
            switch (calls++ % 5) {
            case 0:
            case 2:
                toggle(earlier);
                break;
            case 1:
            case 3:
                toggle(later);
                break;
            default:
                // Off and back on at once, and a new interval, which takes effect after its next firing.
                toggle(earlier);
                toggle(earlier);
                toggle(later);
                toggle(later);
                later.node->schedule(
                    "slow", [&later, this](float passed) { later.fired[0].emplace_back(m_frame, passed); },
                    0.21f);
                later.models[0].interval = 0.21f;
            }
        },
        0.37f);
    scheduleAll(later);

    for (int frame = 1; frame <= 900; ++frame) {
        m_frame = frame;
        if (frame == 300) {
            director().getScheduler().setTimeScale(2);
        }
        const float dtSec = frame > 500 && frame <= 600 ? 1.0f / 30 : 1.0f / 60;
        const bool earlierOnStage = earlier.node->isRunning();
        stepFrames(1, dtSec);
        const double dt = static_cast<double>(dtSec) * director().getScheduler().getTimeScale();
        for (Side* side : {&earlier, &later}) {
            if (side == &earlier ? earlierOnStage : side->node->isRunning()) {
                for (std::size_t i = 0; i < cases.size(); ++i) {
                    side->models[i].step(dt, frame, side->expected[i]);
                }
            }
        }
    }
    EXPECT_GE(calls, 20);
    for (Side* side : {&earlier, &later}) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << (side == &earlier ? "earlier " : "later ") << cases[i].key);
            EXPECT_FALSE(side->expected[i].empty());
            EXPECT_EQ(side->fired[i], side->expected[i]);
        }
    }
}
