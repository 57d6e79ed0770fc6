#pragma once

#include "engine/core/ActionInterval.h"

namespace engine {

/// Fades the node in to full opacity (255).
class FadeIn : public ActionInterval
{
public:
    /// Autoreleased.
    static FadeIn* create(float durationSec);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    explicit FadeIn(double durationSec) : ActionInterval(durationSec) {}

    float m_start = 0;
};

} // namespace engine
