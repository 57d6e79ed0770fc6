#pragma once

#include "engine/core/FadeTo.h"

namespace engine {

/// Fades the node out to opacity 0.
class FadeOut : public FadeTo
{
public:
    /// Autoreleased.
    static FadeOut* create(float durationSec);

private:
    explicit FadeOut(double durationSec) : FadeTo(durationSec, 0) {}
};

} // namespace engine
