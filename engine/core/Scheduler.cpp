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
    if (target->m_timerCount == 0) {
        return nullptr;
    }
    for (const auto& timer : m_timers) {
        if (timer && !timer->dead && timer->target == target && *timer->key == key) {
            return timer.get();
        }
    }
    return nullptr;
}

Scheduler::Timer* Scheduler::findUpdate(const Node* target) const
{
    if (target->m_timerCount == 0) {
        return nullptr;
    }
    for (const auto& timer : m_updates) {
        if (timer && !timer->dead && timer->target == target) {
            return timer.get();
        }
    }
    return nullptr;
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
    ++timer->target->m_timerCount;
    if (timer->isUpdate) {
        m_updates.push_back(std::move(timer));
    } else {
        m_timers.push_back(std::move(timer));
    }
}

void Scheduler::schedule(Node* target, std::string_view key, Node::TimerCallback callback, float intervalSec,
                         unsigned repeat, float delaySec)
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
    for (auto* list : {&m_updates, &m_timers}) {
        for (auto& timer : *list) {
            if (timer && !timer->dead && timer->target == target) {
                killTimer(*timer);
            }
        }
    }
    compact();
}

void Scheduler::killTimer(Timer& timer)
{
    if (timer.dead) {
        return;
    }
    // Only marks: the caller compacts once it has finished walking the lists.
    timer.dead = true;
    --timer.target->m_timerCount;
    m_hasDead = true;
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
        for (auto* list : {&m_updates, &m_timers}) {
            for (auto& timer : *list) {
                if (timer && timer->dead) {
                    m_graveyard.push_back(std::move(timer));
                }
            }
            list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
        }
        // The two lists trade places, each keeping its storage for the next time.
        m_doomed.swap(m_graveyard);
        m_doomed.clear();
    }
    m_compacting = false;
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
        Timer& timer = *m_updates[i];
        if (timer.dead || timer.firstTick > m_tick || !timer.target->m_running) {
            continue;
        }
        RunningNode::Scope running(timer.target);
        timer.target->update(scaled);
    }
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        Timer& timer = *m_timers[i];
        if (timer.dead || timer.firstTick > m_tick || !timer.target->m_running) {
            continue;
        }
        RunningNode::Scope running(timer.target);
        runTimer(timer, dt);
    }
    m_actionManager.update(dt, m_tick);
    m_updating = false;
    ++m_tick;
    compact();
}

void Scheduler::reset()
{
    for (auto* list : {&m_updates, &m_timers}) {
        for (auto& timer : *list) {
            if (timer && !timer->dead) {
                timer->dead = true;
                --timer->target->m_timerCount;
                m_hasDead = true;
            }
        }
    }
    compact();
    m_actionManager.reset();
    m_timeScale = 1;
    m_time = 0;
    m_tick = 0;
}

} // namespace engine
