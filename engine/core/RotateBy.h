#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

/// Turns the node by an angle (degrees, clockwise).
class RotateBy : public ActionInterval
{
public:
    /// Autoreleased.
    static RotateBy* create(float durationSec, float degrees);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    RotateBy(double durationSec, float degrees);

    float m_start = 0;
    float m_delta;
};

} // namespace engine
