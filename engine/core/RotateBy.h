#pragma once

#include "engine/core/RotateTo.h"

namespace engine {

/// Turns the node by an angle (degrees, clockwise; whole turns included): a turn to the start
/// angle plus the angle, taken the way the angle says rather than the short way.
class RotateBy : public RotateTo
{
public:
    /// Autoreleased.
    static RotateBy* create(float durationSec, float degrees);

    void startWithTarget(Node* target) override;

private:
    RotateBy(double durationSec, float degrees);

    float m_by;
};

} // namespace engine
