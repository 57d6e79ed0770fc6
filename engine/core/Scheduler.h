#pragma once

#include "engine/core/ActionManager.h"
#include "engine/core/Node.h"
#include "engine/core/SmallObjectPool.h"
#include "engine/core/WakeTicks.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// One timer or per-frame update held by the Scheduler (its own business; nodes only point at
/// the first of theirs).
struct ScheduledTimer
{
    // What a step reads first, together at the front: most steps of a timer only count down.
    bool isUpdate = false;
    bool dead = false;
    // The target's running flag (plain timers only), kept by targetRunningChanged().
    bool running = false;
    unsigned remaining = Node::kRepeatForever;
    std::uint64_t firstTick = 0;
    double untilNext = 0;
    double interval = 0;
    // The span of scheduler time that `untilNext` counted down from; handed to the call-back.
    double span = 0;
    // Steps of `quietDt` coming after the last run that would only count down (fire nothing):
    // the walks skip them, up to the one before the timer's wake tick, and `untilNext` is then
    // `quietEnd`, the same sums made one by one ahead of time.
    std::uint32_t quietLeft = 0;
    double quietEnd = 0;
    double quietDt = 0;
    Node* target = nullptr;
    // The key's one kept copy (keys are few and come back all the time).
    const std::string* key = nullptr;
    // The timer's place in its list.
    std::size_t at = 0;
    // The target's other live plain timers, in no particular order (a node holds each key once).
    ScheduledTimer* prevOfTarget = nullptr;
    ScheduledTimer* nextOfTarget = nullptr;
    Node::TimerCallback callback;
    // Kept alive with the timer (see Node::scheduleOnce).
    RefPtr<Ref> held;

    // Timers come and go by the hundred a second in a busy scene: their memory is recycled.
    static void* operator new(std::size_t size) { return SmallObjectPool::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { SmallObjectPool::deallocate(p, size); }
};

/// Advances per-node timers and actions by scheduler time.
///
/// One frame's `update(dtSec)` scales dt by the time scale, then runs, in this order: per-frame
/// updates, timers (both in order of scheduling), actions (in order of starting). Timers and
/// actions added during an update first run on the next one. Only running nodes advance;
/// a node off stage keeps its pending times frozen until it enters again.
class Scheduler
{
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Multiplies every timer and action (1 = normal speed, 2 = twice as fast).
    float getTimeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale; }

    /// Scheduler time: the sum of every scaled dt so far, in seconds.
    double getTime() const { return m_time; }
    /// Number of completed updates.
    std::uint64_t getTick() const { return m_tick; }
    /// True while `update` runs (timers and actions added now first run on the next update).
    bool isUpdating() const { return m_updating; }

    /// Advances by `dtSec` × time scale.
    void update(float dtSec);

    /// See Node::schedule.
    void schedule(Node* target, std::string_view key, Node::TimerCallback callback, float intervalSec,
                  unsigned repeat, float delaySec, Ref* held = nullptr);
    void unschedule(Node* target, std::string_view key);
    bool isScheduled(const Node* target, std::string_view key) const;
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    /// Drops every timer and the per-frame update of the node.
    void unscheduleAllForTarget(Node* target);
    /// Called by a node with actions or timers when it starts or stops running: the lists keep
    /// a copy of the flag, so that a step reads its own entry instead of the node.
    void targetRunningChanged(Node* target);
    /// Drops everything (timers and actions); the time scale goes back to 1.
    void reset();

    ActionManager& getActionManager() { return m_actionManager; }
    std::size_t getTimerCount() const;

private:
    using Timer = ScheduledTimer;

    Timer* findTimer(const Node* target, std::string_view key) const;
    /// The kept copy of `key`, made on its first use.
    static const std::string* keep(std::string_view key);
    Timer* findUpdate(const Node* target) const;
    void addTimer(std::unique_ptr<Timer> timer);
    void killTimer(Timer& timer);
    void runTimer(Timer& timer, double dt);
    /// The tick of the next timers' walk that will pass `timer` (the one under way, or the next).
    std::uint64_t nextVisit(const Timer& timer) const
    {
        return m_updating && timer.at < m_timersPassed ? m_tick + 1 : m_tick;
    }
    /// Counts the quiet steps the walks skipped before the walk of tick `now`, one by one, and
    /// gives up the rest of them: the timer counts down when next walked, which does the same.
    void endQuiet(Timer& timer, std::uint64_t now);
    /// The steps of `dt` after this one that would only count the timer down.
    static void promiseQuiet(Timer& timer, double dt);
    /// Destroys the dead timers, in list order (the updates first); their places stay empty
    /// until `squeeze()`, so no place moves outside an update.
    void compact();
    /// Takes the empty places out of the lists and tells each node where its update now is.
    void squeeze();

    float m_timeScale = 1;
    double m_time = 0;
    std::uint64_t m_tick = 0;
    bool m_updating = false;
    bool m_hasDead = false;
    bool m_compacting = false;
    std::vector<std::unique_ptr<Timer>> m_graveyard;
    std::vector<std::unique_ptr<Timer>> m_doomed;
    std::vector<std::unique_ptr<Timer>> m_updates;
    std::vector<std::unique_ptr<Timer>> m_timers;
    // By place in m_timers: the tick whose walk must run the timer (its first step, the end of
    // its quiet steps; never for a dead timer, one off stage or an empty place).
    WakeTicks m_timerWake;
    // How many places of m_timers this update's walk has passed, and the dt of the last walk.
    std::size_t m_timersPassed = 0;
    double m_lastDt = 0;
    bool m_walked = false;
    // Dead timers not yet destroyed, as (is an update, place), and how many places are empty.
    std::vector<std::pair<bool, std::size_t>> m_dead;
    std::vector<std::pair<bool, std::size_t>> m_releasing;
    std::size_t m_emptyPlaces = 0;
    ActionManager m_actionManager;
};

} // namespace engine
