#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

class ProgressTimer;

/// Moves a progress timer's percentage from one value to another (0–100).
/// On a node that is not a progress timer it only takes its time.
class ProgressFromTo : public ActionInterval
{
public:
    /// Autoreleased.
    static ProgressFromTo* create(float durationSec, float fromPercentage, float toPercentage);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    ProgressFromTo(double durationSec, float from, float to)
        : ActionInterval(durationSec), m_from(from), m_to(to)
    {
    }

    float m_from;
    float m_to;
    // The target as a progress timer, found once when the run starts (a battle steps hundreds
    // of these a frame, one per hit on a life bar).
    ProgressTimer* m_timer = nullptr;
};

} // namespace engine
