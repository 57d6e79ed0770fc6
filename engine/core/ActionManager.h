#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/WakeTicks.h"

#include <cstdint>
#include <vector>

namespace engine {

class Action;
class Node;

/// Holds the running actions of every node and steps them; owned by the scheduler.
/// An action is retained while it runs; it is stopped and dropped when it is done, when it is
/// stopped, or when its node is cleaned up. Stopping an action from inside its own step (a
/// call-back that stops or removes its node) is safe.
class ActionManager
{
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target`. `firstTick` is the scheduler tick it first steps on.
    void addAction(Action* action, Node* target, std::uint64_t firstTick);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    /// With `targetDying` the actions are dropped without their stop hooks (which could touch
    /// the half-destroyed node).
    void removeAllActionsFromTarget(Node* target, bool targetDying = false);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getActionCount() const;
    /// Copies the node's running flag into its entries (see Scheduler::targetRunningChanged).
    void targetRunningChanged(Node* target);

    /// Steps every action whose node is running by `dtSec` (already scaled).
    void update(double dtSec, std::uint64_t tick);
    void reset();

private:
    struct Entry
    {
        RefPtr<Action> action;
        Node* target = nullptr;
        std::uint64_t firstTick = 0;
        bool dead = false;
        // The target's running flag, kept by targetRunningChanged().
        bool running = false;
        // Steps the action promised would only count time (Action::quietSteps) for `quietDt`:
        // the walks skip them, up to the one before the entry's wake tick; and steps skipped
        // before, not yet handed over.
        mutable std::uint32_t quietLeft = 0;
        mutable std::uint32_t quietSkipped = 0;
        double quietDt = 0;
    };

    /// The tick of the next walk that will pass `index` (the one under way, or the next).
    std::uint64_t nextVisit(std::size_t index) const
    {
        return m_updating && index <= m_walkAt ? m_tick + 1 : m_tick;
    }
    /// Counts the quiet steps the walks skipped before the walk of tick `now` as skipped.
    void fold(std::size_t index, std::uint64_t now) const;
    /// The same, and the rest of the promise is given up: the entry steps when next walked.
    void dropPromise(std::size_t index, std::uint64_t now);
    /// Hands the skipped quiet steps over to the action.
    void catchUp(std::size_t index) const;

    void kill(std::size_t index, bool targetDying = false);
    /// Lets go of the dead entries' actions, in list order; the entries themselves stay as
    /// empty places until `squeeze()`, so no index moves outside an update.
    void compact();
    /// Takes the empty places out of the list and tells each node where its actions now start.
    void squeeze();

    std::vector<Entry> m_entries;
    // By place in m_entries: the first tick whose walk must look at the entry (its first step,
    // the end of its quiet steps; never for an entry that is dead or off stage).
    WakeTicks m_wake;
    // Places of entries killed since the last compaction, and how many empty places there are.
    std::vector<std::size_t> m_dead;
    std::vector<std::size_t> m_releasing;
    std::size_t m_emptyPlaces = 0;
    std::vector<RefPtr<Action>> m_graveyard;
    std::vector<RefPtr<Action>> m_doomed;
    // The tick of the walk under way, or of the next one; the place the walk is at; the dt of
    // the last walk.
    std::uint64_t m_tick = 0;
    std::size_t m_walkAt = 0;
    double m_lastDt = 0;
    bool m_walked = false;
    bool m_updating = false;
    bool m_hasDead = false;
    bool m_compacting = false;
    // Walks of m_entries in progress outside update(); compaction waits until they are over.
    int m_walkDepth = 0;
};

} // namespace engine
