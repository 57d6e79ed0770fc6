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

private:
    explicit DelayTime(double durationSec) : ActionInterval(durationSec) {}
};

} // namespace engine
