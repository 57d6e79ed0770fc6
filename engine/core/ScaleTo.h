#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

/// Scales the node to the given x and y scale.
class ScaleTo : public ActionInterval
{
public:
    /// Autoreleased.
    static ScaleTo* create(float durationSec, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    static ScaleTo* create(float durationSec, float scale) { return create(durationSec, scale, scale); }

protected:
    ScaleTo(double durationSec, float scaleX, float scaleY);

    float m_startX = 1;
    float m_startY = 1;
    float m_endX;
    float m_endY;
};

} // namespace engine
