#pragma once

#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {

class Node;

/// Something a node does over scheduler time. An action object runs on one node at a time;
/// composite actions restart their parts, so a part may run many times but never on two nodes
/// at once.
class Action : public Ref
{
public:
    /// Begins the action on `target` (called when it starts, and again each time a repeat
    /// restarts it). Overrides call the base.
    virtual void startWithTarget(Node* target);
    /// Ends the action early or after it is done; afterwards `getTarget()` is null.
    virtual void stop();
    /// Forgets the target without touching it (its node is being destroyed).
    void detachTarget() { m_target = nullptr; }
    /// Advances by `dtSec` of scheduler time. Returns the part of `dtSec` left over after the
    /// action finished in this step (0 when it is still running).
    virtual double step(double dtSec) = 0;
    /// How many of the next steps of `dtSec` would only count time: change nothing else, call
    /// nothing and not end the action. The action manager then skips them and hands them over
    /// with skipQuietSteps() before the next real step (or before the action stops), so the
    /// action's clock adds up exactly as it would have; it may also give the promise up (the
    /// node left the stage, the dt changed) and take the rest of them for real, which must come
    /// to the same. None by default.
    virtual std::uint32_t quietSteps(double /*dtSec*/) const { return 0; }
    /// Counts `count` steps of `dtSec` that quietSteps() promised, one by one as step() would.
    virtual void skipQuietSteps(std::uint32_t /*count*/, double /*dtSec*/) {}

    bool isDone() const { return m_done; }
    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    bool m_done = false;

private:
    int m_tag = -1;
};

} // namespace engine
