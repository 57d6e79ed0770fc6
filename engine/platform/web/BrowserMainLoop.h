#pragma once

#include <functional>

namespace engine {

/// Runs the game from the browser's animation frames: each frame runs as many fixed steps of
/// the frame interval as the real time since the last one calls for (FixedStepClock).
class BrowserMainLoop
{
public:
    /// Never returns: the browser owns the loop from here. `step` runs one frame interval.
    [[noreturn]] static void start(double intervalSec, std::function<void()> step);
};

} // namespace engine
