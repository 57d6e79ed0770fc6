#pragma once

#include "engine/core/Action.h"

namespace engine {

/// An action with a known duration in seconds (instant actions have 0).
class FiniteTimeAction : public Action
{
public:
    double getDuration() const { return m_duration; }

protected:
    explicit FiniteTimeAction(double durationSec) : m_duration(durationSec < 0 ? 0 : durationSec) {}

    double m_duration;
};

} // namespace engine
