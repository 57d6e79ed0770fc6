#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

class ProgressTimer;

/// Moves a progress timer's percentage from its current value to a target (0–100).
/// On a node that is not a progress timer it only takes its time.
class ProgressTo : public ActionInterval
{
public:
    /// Autoreleased.
    static ProgressTo* create(float durationSec, float percentage);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    ProgressTo(double durationSec, float percentage) : ActionInterval(durationSec), m_end(percentage) {}

    float m_start = 0;
    float m_end;
    // The target as a progress timer, found once when the run starts.
    ProgressTimer* m_timer = nullptr;
};

} // namespace engine
