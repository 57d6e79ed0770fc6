#pragma once

#include "engine/core/Geometry.h"

namespace engine {

/// Where the design area lands in an output (a window or a screen) of some size. A window
/// stretches it over all of itself; full screen keeps its aspect, as large as it fits and
/// centred, with black bars on the two sides that are left over.
struct DesignViewport
{
    // In whole output pixels, origin top-left.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static DesignViewport fit(int outputWidth, int outputHeight, const Size& design, bool keepAspect);

    /// A point of the output (pixels, origin top-left) in design points (origin bottom-left).
    /// Points on the bars map outside the design area.
    Vec2 toDesign(float outputX, float outputY, const Size& design) const;
};

} // namespace engine
