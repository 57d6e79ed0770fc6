#include "engine/core/ActionManager.h"

#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/core/RunningNode.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

constexpr std::size_t kSqueezeAtLeast = 32;
constexpr std::uint64_t kNever = WakeTicks::kNever;
// A busy battle holds a few thousand actions, live and ended. Growing the list moves every entry
// and touches fresh memory in one frame (the worst of such a battle's minute), so there is room
// for this many from the start (under half a megabyte).
constexpr std::size_t kEntriesAtStart = 8192;

} // namespace

ActionManager::ActionManager()
{
    m_entries.reserve(kEntriesAtStart);
    m_wake.reserve(kEntriesAtStart);
}

ActionManager::~ActionManager()
{
    reset();
}

void ActionManager::addAction(Action* action, Node* target, std::uint64_t firstTick)
{
    assert(action && target);
    if (!action || !target) {
        return;
    }
    // A running action has a target; starting it a second time would share its state.
    assert(!action->getTarget() && "an action runs on one node at a time");
    if (action->getTarget()) {
        return;
    }
    if (target->m_actionCount == 0) {
        target->m_firstActionAt = m_entries.size();
    }
    Entry entry;
    entry.action = action;
    entry.target = target;
    entry.firstTick = firstTick;
    entry.running = target->isRunning();
    m_wake.push_back(entry.running ? firstTick : kNever);
    m_entries.push_back(std::move(entry));
    ++target->m_actionCount;
    action->startWithTarget(target);
}

void ActionManager::fold(std::size_t index, std::uint64_t now) const
{
    // The promise's steps run up to the walk before its wake tick; those before `now` were
    // skipped.
    const Entry& entry = m_entries[index];
    if (entry.quietLeft == 0) {
        return;
    }
    const std::uint64_t wake = m_wake[index];
    const std::uint64_t ahead = wake > now ? wake - now : 0;
    const std::uint32_t remaining =
        ahead < entry.quietLeft ? static_cast<std::uint32_t>(ahead) : entry.quietLeft;
    entry.quietSkipped += entry.quietLeft - remaining;
    entry.quietLeft = remaining;
}

void ActionManager::dropPromise(std::size_t index, std::uint64_t now)
{
    // The steps it promised would only count time: taking them for real instead does the same.
    fold(index, now);
    m_entries[index].quietLeft = 0;
}

void ActionManager::catchUp(std::size_t index) const
{
    fold(index, nextVisit(index));
    const Entry& entry = m_entries[index];
    if (entry.quietSkipped > 0) {
        const std::uint32_t count = entry.quietSkipped;
        entry.quietSkipped = 0;
        entry.action->skipQuietSteps(count, entry.quietDt);
    }
}

void ActionManager::kill(std::size_t index, bool targetDying)
{
    Entry& entry = m_entries[index];
    if (entry.dead) {
        return;
    }
    if (!targetDying) {
        // The stop hook sees the action's clock as it stands.
        catchUp(index);
    }
    entry.dead = true;
    m_wake[index] = kNever;
    --entry.target->m_actionCount;
    m_hasDead = true;
    m_dead.push_back(index);
    // The stop hook may start actions, which can move the list: the entry is not used after it.
    Action* action = entry.action.get();
    if (targetDying) {
        action->detachTarget();
    } else {
        action->stop();
    }
}

void ActionManager::removeAction(Action* action)
{
    Node* target = action ? action->getTarget() : nullptr;
    if (!target || target->m_actionCount == 0) {
        return;
    }
    // kill() runs the action's stop hook, which may stop other actions: the list is only
    // compacted once the walk is over, so no entry shifts under it.
    ++m_walkDepth;
    for (std::size_t i = target->m_firstActionAt; i < m_entries.size(); ++i) {
        if (!m_entries[i].dead && m_entries[i].action == action) {
            kill(i);
            break;
        }
    }
    --m_walkDepth;
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    if (!target || target->m_actionCount == 0) {
        return;
    }
    ++m_walkDepth;
    for (std::size_t i = target->m_firstActionAt; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        if (!entry.dead && entry.target == target && entry.action->getTag() == tag) {
            kill(i);
            break;
        }
    }
    --m_walkDepth;
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target, bool targetDying)
{
    if (!target || target->m_actionCount == 0) {
        return;
    }
    // kill() stops the action, which may run code; index access survives growth of the list,
    // and compaction waits for the end of the walk.
    ++m_walkDepth;
    for (std::size_t i = target->m_firstActionAt; i < m_entries.size() && target->m_actionCount > 0; ++i) {
        if (!m_entries[i].dead && m_entries[i].target == target) {
            kill(i, targetDying);
        }
    }
    --m_walkDepth;
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (!target || target->m_actionCount == 0) {
        return nullptr;
    }
    for (std::size_t i = target->m_firstActionAt; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        if (!entry.dead && entry.target == target && entry.action->getTag() == tag) {
            // Whoever asks may read the action's clock.
            catchUp(i);
            return entry.action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    return target ? target->m_actionCount : 0;
}

void ActionManager::targetRunningChanged(Node* target)
{
    const bool running = target->isRunning();
    std::uint32_t left = target->m_actionCount;
    for (std::size_t i = target->m_firstActionAt; i < m_entries.size() && left > 0; ++i) {
        Entry& entry = m_entries[i];
        if (entry.dead || entry.target != target) {
            continue;
        }
        --left;
        if (entry.running == running) {
            continue;
        }
        entry.running = running;
        if (!running) {
            // Off stage the walks pass it by; back on stage it takes its steps for real.
            dropPromise(i, nextVisit(i));
            m_wake[i] = kNever;
        } else {
            m_wake[i] = std::max(nextVisit(i), entry.firstTick);
        }
    }
}

std::size_t ActionManager::getActionCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.dead; }));
}

void ActionManager::update(double dtSec, std::uint64_t tick)
{
    m_updating = true;
    m_tick = tick;
    if (m_walked && dtSec != m_lastDt) {
        // A quiet promise holds for the dt it was made for: under another the entry steps.
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].quietLeft > 0) {
                dropPromise(i, tick);
                m_wake[i] = std::min(m_wake[i], tick);
            }
        }
    }
    m_walked = true;
    m_lastDt = dtSec;
    // Most entries are passed over (ended, off stage, or quiet) on their wake tick alone; the
    // walk keeps the lists' place and length at hand, and reads them again only after a step,
    // which may have grown the lists.
    Entry* entries = m_entries.data();
    std::size_t count = m_entries.size();
    for (std::size_t i = 0;; ++i) {
        i = m_wake.firstDue(i, count, tick);
        if (i >= count) {
            break;
        }
        Entry& entry = entries[i];
        if (entry.dead || !entry.running) {
            m_wake[i] = kNever;
            continue;
        }
        if (entry.firstTick > tick) {
            m_wake[i] = entry.firstTick;
            continue;
        }
        m_walkAt = i;
        // On its wake tick the promise is over: the walks since its last step skipped them all.
        const std::uint32_t skipped = entry.quietSkipped + entry.quietLeft;
        if (skipped > 0) {
            entry.quietSkipped = 0;
            entry.quietLeft = 0;
            entry.action->skipQuietSteps(skipped, entry.quietDt);
        }
        // The entry holds the action until compact(), which waits for the end of the walk, so it
        // survives being stopped (and its node removed) mid-step without a reference of its own.
        Action* action = entry.action.get();
        {
            RunningNode::Scope running(entry.target);
            action->step(dtSec);
        }
        entries = m_entries.data();
        count = m_entries.size();
        Entry& stepped = entries[i];
        if (stepped.dead) {
            continue;
        }
        if (action->isDone()) {
            kill(i);
            entries = m_entries.data();
            count = m_entries.size();
        } else {
            // Off stage since its step (its own doing), it makes no promise.
            const std::uint32_t quiet = stepped.running ? action->quietSteps(dtSec) : 0;
            stepped.quietLeft = quiet;
            stepped.quietDt = dtSec;
            m_wake[i] = stepped.running ? tick + 1 + quiet : kNever;
        }
    }
    m_updating = false;
    m_tick = tick + 1;
    compact();
    // The empty places are only skipped over by the walks until they are a good part of the
    // list: squeezing touches every node that has actions, so doing it every frame something
    // ended cost more than the walks over the places it saved.
    if (m_emptyPlaces >= kSqueezeAtLeast && m_emptyPlaces * 4 >= m_entries.size()) {
        squeeze();
    }
}

void ActionManager::compact()
{
    // Dropping an action can release a node (a call-back holding it), whose clean-up comes back
    // here; the loop picks those up.
    if (m_updating || m_compacting || m_walkDepth > 0) {
        return;
    }
    m_compacting = true;
    while (m_hasDead) {
        m_hasDead = false;
        // Let go in list order, as a walk over the whole list would.
        m_releasing.swap(m_dead);
        std::sort(m_releasing.begin(), m_releasing.end());
        for (std::size_t index : m_releasing) {
            m_graveyard.push_back(std::move(m_entries[index].action));
        }
        m_emptyPlaces += m_releasing.size();
        m_releasing.clear();
        // The two lists trade places, each keeping its storage for the next time.
        m_doomed.swap(m_graveyard);
        m_doomed.clear();
    }
    m_compacting = false;
}

void ActionManager::squeeze()
{
    if (m_emptyPlaces == 0 || m_updating || m_compacting || m_walkDepth > 0 || m_hasDead) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        m_wake[kept] = m_wake[i];
        kept += m_entries[i].dead ? 0 : 1;
    }
    m_wake.resize(kept);
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.dead; }),
                    m_entries.end());
    m_emptyPlaces = 0;
    for (std::size_t i = m_entries.size(); i-- > 0;) {
        m_entries[i].target->m_firstActionAt = i;
    }
}

void ActionManager::reset()
{
    ++m_walkDepth;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        kill(i);
    }
    --m_walkDepth;
    compact();
    squeeze();
    m_tick = 0;
    m_walked = false;
}

} // namespace engine
