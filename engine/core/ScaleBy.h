#pragma once

#include "engine/core/ScaleTo.h"

namespace engine {

/// Multiplies the node's x and y scale by the given factors: a scale to the start scale times
/// the factors.
class ScaleBy : public ScaleTo
{
public:
    /// Autoreleased.
    static ScaleBy* create(float durationSec, float factorX, float factorY);
    static ScaleBy* create(float durationSec, float factor) { return create(durationSec, factor, factor); }

    void startWithTarget(Node* target) override;

private:
    ScaleBy(double durationSec, float factorX, float factorY);

    float m_byX;
    float m_byY;
};

} // namespace engine
