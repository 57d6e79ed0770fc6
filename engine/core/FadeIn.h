#pragma once

#include "engine/core/FadeTo.h"

namespace engine {

/// Fades the node in to full opacity (255).
class FadeIn : public FadeTo
{
public:
    /// Autoreleased.
    static FadeIn* create(float durationSec);

private:
    explicit FadeIn(double durationSec) : FadeTo(durationSec, 255) {}
};

} // namespace engine
