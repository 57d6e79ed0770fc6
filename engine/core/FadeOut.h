#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

/// Fades the node out to opacity 0.
class FadeOut : public ActionInterval
{
public:
    /// Autoreleased.
    static FadeOut* create(float durationSec);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    explicit FadeOut(double durationSec) : ActionInterval(durationSec) {}

    float m_start = 0;
};

} // namespace engine
