/*
 * Fits the design area into an output measured in pixels and maps output points back into design
 * points. toDesign inverts the rectangle that fit computed, so both calls need the same design
 * size.
 */
#include "engine/platform/DesignViewport.h"

#include <algorithm>
#include <cmath>

namespace engine {

DesignViewport DesignViewport::fit(int outputWidth, int outputHeight, const Size& design, bool keepAspect)
{
    DesignViewport viewport;
    viewport.width = std::max(outputWidth, 0);
    viewport.height = std::max(outputHeight, 0);
    if (!keepAspect || design.width <= 0 || design.height <= 0 || outputWidth <= 0 || outputHeight <= 0) {
        return viewport;
    }
    // The smaller ratio lets both sides fit: a 960x640 design in 1920x1080 takes min(2, 1.6875),
    // giving 1620x1080 at x = 150.
    const double scale = std::min(static_cast<double>(outputWidth) / design.width,
                                  static_cast<double>(outputHeight) / design.height);
    viewport.width = std::min(outputWidth, static_cast<int>(std::lround(design.width * scale)));
    viewport.height = std::min(outputHeight, static_cast<int>(std::lround(design.height * scale)));
    viewport.x = (outputWidth - viewport.width) / 2;
    viewport.y = (outputHeight - viewport.height) / 2;
    return viewport;
}

Vec2 DesignViewport::toDesign(float outputX, float outputY, const Size& design) const
{
    // An empty viewport counts as one pixel, which avoids dividing by zero.
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    return Vec2((outputX - static_cast<float>(x)) * design.width / w,
                design.height - (outputY - static_cast<float>(y)) * design.height / h);
}

} // namespace engine
