#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

/// Waits for the duration and does nothing else.
class DelayTime : public ActionInterval
{
public:
    /// Autoreleased.
    static DelayTime* create(float durationSec);

    void update(float) override {}
    std::uint32_t quietSteps(double dtSec) const override;
    void skipQuietSteps(std::uint32_t count, double dtSec) override;

private:
    explicit DelayTime(double durationSec) : ActionInterval(durationSec) {}
};

} // namespace engine
