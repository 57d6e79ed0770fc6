#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

/// Multiplies the node's x and y scale by the given factors.
class ScaleBy : public ActionInterval
{
public:
    /// Autoreleased.
    static ScaleBy* create(float durationSec, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    static ScaleBy* create(float durationSec, float factor) { return create(durationSec, factor, factor); }

private:
    ScaleBy(double durationSec, float factorX, float factorY);

    float m_startX = 1;
    float m_startY = 1;
    float m_byX;
    float m_byY;
};

} // namespace engine
