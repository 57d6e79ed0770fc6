#include "engine/core/Scheduler.h"

#include "engine/core/RunningNode.h"
#include "engine/core/Timing.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

// A timer far shorter than a frame catches up at most this many firings per frame; the rest of
// its backlog is dropped rather than stalling the frame.
constexpr int kMaxFiringsPerFrame = 1000;

constexpr std::size_t kSqueezeAtLeast = 32;
constexpr std::uint64_t kNever = WakeTicks::kNever;
// A promise of quiet steps is worked out with the sums a step makes, at most this many at once.
constexpr std::uint32_t kMostQuietAtOnce = 4096;

} // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler()
{
    reset();
}

std::size_t Scheduler::getTimerCount() const
{
    std::size_t count = 0;
    for (const auto& timer : m_timers) {
        count += timer && !timer->dead ? 1 : 0;
    }
    for (const auto& timer : m_updates) {
        count += timer && !timer->dead ? 1 : 0;
    }
    return count;
}

Scheduler::Timer* Scheduler::findTimer(const Node* target, std::string_view key) const
{
    // Only the node's own live timers: a debuffed enemy re-schedules its one-shots every few
    // frames, and a walk over the list would pass every other node's timers.
    for (Timer* timer = target->m_firstTimer; timer; timer = timer->nextOfTarget) {
        if (*timer->key == key) {
            return timer;
        }
    }
    return nullptr;
}

Scheduler::Timer* Scheduler::findUpdate(const Node* target) const
{
    // A node has one update at most, and it knows where.
    if (target->m_timerCount == 0 || target->m_updateAt >= m_updates.size()) {
        return nullptr;
    }
    const auto& timer = m_updates[target->m_updateAt];
    return timer && !timer->dead && timer->target == target ? timer.get() : nullptr;
}

const std::string* Scheduler::keep(std::string_view key)
{
    // Looked up by a view of the kept copy itself, so that finding a key allocates nothing.
    static std::unordered_map<std::string_view, std::unique_ptr<std::string>> kept;
    auto found = kept.find(key);
    if (found != kept.end()) {
        return found->second.get();
    }
    auto copy = std::make_unique<std::string>(key);
    const std::string* stored = copy.get();
    kept.emplace(std::string_view(*stored), std::move(copy));
    return stored;
}

void Scheduler::addTimer(std::unique_ptr<Timer> timer)
{
    timer->firstTick = m_updating ? m_tick + 1 : m_tick;
    Node* target = timer->target;
    ++target->m_timerCount;
    if (timer->isUpdate) {
        timer->at = m_updates.size();
        target->m_updateAt = timer->at;
        m_updates.push_back(std::move(timer));
    } else {
        timer->at = m_timers.size();
        timer->running = target->m_running;
        m_timerWake.push_back(timer->running ? timer->firstTick : kNever);
        ++target->m_plainTimerCount;
        timer->nextOfTarget = target->m_firstTimer;
        if (target->m_firstTimer) {
            target->m_firstTimer->prevOfTarget = timer.get();
        }
        target->m_firstTimer = timer.get();
        m_timers.push_back(std::move(timer));
    }
}

void Scheduler::schedule(Node* target, std::string_view key, Node::TimerCallback callback, float intervalSec,
                         unsigned repeat, float delaySec, Ref* held)
{
    assert(target && callback);
    if (!target || !callback) {
        return;
    }
    const double interval = intervalSec > 0 ? intervalSec : 0;
    if (Timer* existing = findTimer(target, key)) {
        // Re-scheduling keeps the pending time: a repeated one-shot does not push back the first.
        existing->interval = interval;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = keep(key);
    timer->callback = std::move(callback);
    timer->held = held;
    timer->interval = interval;
    timer->untilNext = delaySec > 0 ? delaySec : interval;
    timer->span = timer->untilNext;
    timer->remaining = repeat;
    addTimer(std::move(timer));
}

void Scheduler::scheduleUpdate(Node* target)
{
    if (!target || findUpdate(target)) {
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->isUpdate = true;
    addTimer(std::move(timer));
}

void Scheduler::unscheduleUpdate(Node* target)
{
    if (Timer* timer = target ? findUpdate(target) : nullptr) {
        killTimer(*timer);
        compact();
    }
}

void Scheduler::unschedule(Node* target, std::string_view key)
{
    if (Timer* timer = target ? findTimer(target, key) : nullptr) {
        killTimer(*timer);
        compact();
    }
}

bool Scheduler::isScheduled(const Node* target, std::string_view key) const
{
    return target && findTimer(target, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(Node* target)
{
    if (!target || target->m_timerCount == 0) {
        return;
    }
    // Every timer of the node is marked first and the lists are compacted once after the walk:
    // compacting inside the walk would shift the list under it and skip the node's next timer,
    // leaving it pointing at a node about to be deleted.
    if (Timer* update = findUpdate(target)) {
        killTimer(*update);
    }
    while (Timer* timer = target->m_firstTimer) {
        killTimer(*timer);
    }
    compact();
}

void Scheduler::targetRunningChanged(Node* target)
{
    for (Timer* timer = target->m_firstTimer; timer; timer = timer->nextOfTarget) {
        if (timer->running == target->m_running) {
            continue;
        }
        timer->running = target->m_running;
        if (!timer->running) {
            // Off stage the walks pass it by, its time frozen.
            endQuiet(*timer, nextVisit(*timer));
            m_timerWake[timer->at] = kNever;
        } else {
            m_timerWake[timer->at] = std::max(nextVisit(*timer), timer->firstTick);
        }
    }
    m_actionManager.targetRunningChanged(target);
}

void Scheduler::killTimer(Timer& timer)
{
    if (timer.dead) {
        return;
    }
    // Only marks: the caller compacts once it has finished walking the lists.
    timer.dead = true;
    --timer.target->m_timerCount;
    if (!timer.isUpdate) {
        // Out of the node's chain at once (the timer itself lives on until compact()).
        Node* target = timer.target;
        --target->m_plainTimerCount;
        (timer.prevOfTarget ? timer.prevOfTarget->nextOfTarget : target->m_firstTimer) = timer.nextOfTarget;
        if (timer.nextOfTarget) {
            timer.nextOfTarget->prevOfTarget = timer.prevOfTarget;
        }
        timer.prevOfTarget = nullptr;
        timer.nextOfTarget = nullptr;
        m_timerWake[timer.at] = kNever;
    }
    m_hasDead = true;
    m_dead.emplace_back(timer.isUpdate, timer.at);
}

void Scheduler::compact()
{
    // The call-back of a dead timer may still be running (it unscheduled itself), so timers are
    // only destroyed between updates. Destroying a call-back can release a node whose own
    // clean-up comes back here (it only marks then); the loop picks those up. The lists are
    // never walked while the graveyard is emptied.
    if (m_updating || m_compacting) {
        return;
    }
    m_compacting = true;
    while (m_hasDead) {
        m_hasDead = false;
        m_releasing.swap(m_dead);
        // The updates' list first, each in list order, as a walk over both lists would go.
        std::sort(m_releasing.begin(), m_releasing.end(),
                  [](const std::pair<bool, std::size_t>& a, const std::pair<bool, std::size_t>& b) {
                      return a.first != b.first ? a.first : a.second < b.second;
                  });
        for (const auto& [isUpdate, at] : m_releasing) {
            m_graveyard.push_back(std::move((isUpdate ? m_updates : m_timers)[at]));
        }
        m_emptyPlaces += m_releasing.size();
        m_releasing.clear();
        // The two lists trade places, each keeping its storage for the next time.
        m_doomed.swap(m_graveyard);
        m_doomed.clear();
    }
    m_compacting = false;
}

void Scheduler::squeeze()
{
    if (m_emptyPlaces == 0 || m_updating || m_compacting || m_hasDead) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        m_timerWake[kept] = m_timerWake[i];
        kept += m_timers[i] ? 1 : 0;
    }
    m_timerWake.resize(kept);
    for (auto* list : {&m_updates, &m_timers}) {
        list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
        for (std::size_t i = list->size(); i-- > 0;) {
            Timer& timer = *(*list)[i];
            timer.at = i;
            if (timer.isUpdate) {
                timer.target->m_updateAt = i;
            }
        }
    }
    m_emptyPlaces = 0;
}

void Scheduler::runTimer(Timer& timer, double dt)
{
    timer.untilNext -= dt;
    int firings = 0;
    while (timer.untilNext <= kTimeEpsilon) {
        const float passed = static_cast<float>(timer.span > 0 ? timer.span : dt);
        const bool last = timer.remaining == 0;
        if (!last && timer.remaining != Node::kRepeatForever) {
            --timer.remaining;
        }
        if (last) {
            // Gone before the call-back runs, so the call-back may schedule the key afresh.
            killTimer(timer);
        }
        timer.callback(passed);
        if (timer.dead) {
            return;
        }
        if (timer.interval <= 0) {
            timer.untilNext = 0;
            timer.span = 0;
            return;
        }
        timer.untilNext += timer.interval;
        timer.span = timer.interval;
        if (++firings >= kMaxFiringsPerFrame) {
            timer.untilNext = timer.interval;
            return;
        }
    }
}

void Scheduler::endQuiet(Timer& timer, std::uint64_t now)
{
    if (timer.quietLeft == 0) {
        return;
    }
    const std::uint64_t wake = m_timerWake[timer.at];
    const std::uint64_t ahead = wake > now ? wake - now : 0;
    if (ahead == 0) {
        timer.untilNext = timer.quietEnd;
    } else {
        const std::uint32_t remaining =
            ahead < timer.quietLeft ? static_cast<std::uint32_t>(ahead) : timer.quietLeft;
        for (std::uint32_t i = remaining; i < timer.quietLeft; ++i) {
            timer.untilNext -= timer.quietDt;
        }
    }
    timer.quietLeft = 0;
}

void Scheduler::promiseQuiet(Timer& timer, double dt)
{
    // The sums runTimer() makes, so that the count is exact; a step that reaches the epsilon
    // fires and is not quiet.
    double left = timer.untilNext;
    std::uint32_t count = 0;
    while (count < kMostQuietAtOnce) {
        const double next = left - dt;
        if (next <= kTimeEpsilon) {
            break;
        }
        left = next;
        ++count;
    }
    timer.quietLeft = count;
    timer.quietEnd = left;
    timer.quietDt = dt;
}

void Scheduler::update(float dtSec)
{
    assert(!m_updating && "Scheduler::update is not re-entrant");
    if (m_updating) {
        return;
    }
    const double dt = static_cast<double>(dtSec) * m_timeScale;
    m_updating = true;
    m_time += dt;
    const float scaled = static_cast<float>(dt);
    // Lists only grow during the update (dead timers are just marked), so indices stay valid
    // while call-backs run; timers added now carry the next tick and wait.
    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        if (!m_updates[i]) {
            continue;
        }
        Timer& timer = *m_updates[i];
        if (timer.dead || timer.firstTick > m_tick || !timer.target->m_running) {
            continue;
        }
        RunningNode::Scope running(timer.target);
        timer.target->update(scaled);
    }
    if (m_walked && dt != m_lastDt) {
        // A quiet promise holds for the dt it was made for.
        for (std::size_t i = 0; i < m_timers.size(); ++i) {
            if (m_timers[i] && m_timers[i]->quietLeft > 0) {
                endQuiet(*m_timers[i], m_tick);
                m_timerWake[i] = std::min(m_timerWake[i], m_tick);
            }
        }
    }
    m_walked = true;
    m_lastDt = dt;
    // Most timers only count down this frame: the walk passes them on their wake tick alone.
    std::size_t count = m_timers.size();
    for (std::size_t i = 0;; ++i) {
        i = m_timerWake.firstDue(i, count, m_tick);
        if (i >= count) {
            break;
        }
        Timer* timer = m_timers[i].get();
        if (!timer || timer->dead || !timer->running) {
            m_timerWake[i] = kNever;
            continue;
        }
        if (timer->firstTick > m_tick) {
            m_timerWake[i] = timer->firstTick;
            continue;
        }
        m_timersPassed = i + 1;
        // On its wake tick the promise is over: the walks since its last run skipped it all.
        if (timer->quietLeft > 0) {
            timer->untilNext = timer->quietEnd;
            timer->quietLeft = 0;
        }
        {
            RunningNode::Scope running(timer->target);
            runTimer(*timer, dt);
        }
        // Its call-back may have added timers (they wait for the next tick) or stopped this one;
        // a timer lives on until compact(), after the update.
        count = m_timers.size();
        if (timer->dead || !timer->running) {
            m_timerWake[i] = kNever;
            continue;
        }
        promiseQuiet(*timer, dt);
        m_timerWake[i] = m_tick + 1 + timer->quietLeft;
    }
    m_timersPassed = ~std::size_t{0};
    m_actionManager.update(dt, m_tick);
    m_updating = false;
    m_timersPassed = 0;
    ++m_tick;
    compact();
    // As the action manager does: empty places are skipped until they are a good part of the
    // lists, since squeezing touches every node that has a timer.
    if (m_emptyPlaces >= kSqueezeAtLeast && m_emptyPlaces * 4 >= m_updates.size() + m_timers.size()) {
        squeeze();
    }
}

void Scheduler::reset()
{
    for (auto* list : {&m_updates, &m_timers}) {
        for (auto& timer : *list) {
            if (timer) {
                killTimer(*timer);
            }
        }
    }
    compact();
    squeeze();
    m_actionManager.reset();
    m_timeScale = 1;
    m_time = 0;
    m_tick = 0;
    m_walked = false;
}

} // namespace engine
