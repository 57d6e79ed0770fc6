#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {
class ProgressTimer;
}

/// One run of a life bar from one percentage to another, as a progress run does it. A target hit
/// many times a second starts a run per hit on the same bar, and each run would write the bar
/// at every step although only the newest one's value shows (the newest steps last, and all
/// last as long): a newer run retires the one before it, which then ends after its next step,
/// so the bar shows the same values in every frame while one run steps instead of dozens.
class LifeBarRun : public engine::ActionInterval
{
public:
    /// Autoreleased.
    static LifeBarRun* create(float durationSec, float fromPercentage, float toPercentage);

    void startWithTarget(engine::Node* target) override;
    double step(double dtSec) override;
    void update(float progress) override;
    /// Ends the run after its next step (its value there still shows, as it would have).
    void retire() { m_retiring = true; }

private:
    LifeBarRun(double durationSec, float from, float to) : ActionInterval(durationSec), m_from(from), m_to(to)
    {
    }

    float m_from;
    float m_to;
    engine::ProgressTimer* m_timer = nullptr;
    bool m_retiring = false;
};
