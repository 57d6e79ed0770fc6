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
    /// Autoreleased; `bar` is the bar it will run on, if known (one run per hit: it saves the
    /// look-up of the bar's kind when it starts).
    static LifeBarRun* create(float durationSec, float fromPercentage, float toPercentage,
                              engine::ProgressTimer* bar = nullptr);

    /// What a green run calls as its time ends: `owner` is who made the run, `bar` the bar it ran
    /// on, `percent` where the red trail goes.
    using TimeUp = void (*)(engine::Node* owner, engine::Node* bar, int percent);

    /// The green run of a hit: as its time ends it calls `timeUp` (to start the hit's red trail),
    /// as a wait of the same length running beside it did, just before its own last step.
    /// Retired, it leaves the bar alone and only waits for that moment.
    static LifeBarRun* createGreen(float durationSec, float fromPercentage, float toPercentage,
                                   engine::ProgressTimer* bar, engine::Node* owner, TimeUp timeUp,
                                   int percent);

    void startWithTarget(engine::Node* target) override;
    double step(double dtSec) override;
    std::uint32_t quietSteps(double dtSec) const override;
    void skipQuietSteps(std::uint32_t count, double dtSec) override;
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
    engine::ProgressTimer* m_bar = nullptr;
    bool m_retiring = false;
    // A green run's red trail: whose, to what, and whether the run still shows on the bar.
    engine::Node* m_owner = nullptr;
    TimeUp m_timeUp = nullptr;
    int m_redPercent = 0;
    bool m_showing = true;
};
