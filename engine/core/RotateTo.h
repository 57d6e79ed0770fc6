#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace engine {

/// Turns the node to an angle (degrees, clockwise) the short way round; it ends exactly on the angle given.
class RotateTo : public ActionInterval
{
public:
    /// Autoreleased.
    static RotateTo* create(float durationSec, float degrees);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    RotateTo(double durationSec, float degrees);

    float m_start = 0;
    float m_end;
    float m_delta = 0;
};

} // namespace engine
