#include "engine/core/ActionManager.h"

#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/core/RunningNode.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

constexpr std::size_t kSqueezeAtLeast = 32;

} // namespace

ActionManager::ActionManager() = default;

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
    m_entries.push_back(std::move(entry));
    ++target->m_actionCount;
    action->startWithTarget(target);
}

void ActionManager::catchUp(const Entry& entry)
{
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
        catchUp(entry);
    }
    entry.dead = true;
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
            catchUp(entry);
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
    std::uint32_t left = target->m_actionCount;
    for (std::size_t i = target->m_firstActionAt; i < m_entries.size() && left > 0; ++i) {
        Entry& entry = m_entries[i];
        if (!entry.dead && entry.target == target) {
            entry.running = target->isRunning();
            --left;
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
    // Most entries are passed over (ended, off stage, or quiet): the walk keeps the list's place
    // and length at hand, and reads them again only after a step, which may have grown the list.
    Entry* entries = m_entries.data();
    std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = entries[i];
        if (entry.dead || entry.firstTick > tick || !entry.running) {
            continue;
        }
        if (entry.quietLeft > 0 && entry.quietDt == dtSec) {
            // Only the action's clock would move: counted here without touching the action.
            --entry.quietLeft;
            ++entry.quietSkipped;
            continue;
        }
        entry.quietLeft = 0;
        catchUp(entry);
        // Held here so that the action survives being stopped (and its node removed) mid-step.
        RefPtr<Action> action = entry.action;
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
            stepped.quietLeft = action->quietSteps(dtSec);
            stepped.quietDt = dtSec;
        }
    }
    m_updating = false;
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
}

} // namespace engine
