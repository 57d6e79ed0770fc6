#pragma once

#include <functional>

namespace engine {

/// Runs the game from the browser's animation frames. The browser calls at the screen's rate
/// (60, 120, 144 Hz, or slower in a busy tab); the game still advances in fixed steps of its
/// frame interval, as many as the real time elapsed calls for, with a cap so a tab that was in
/// the background does not race through seconds of game at once.
class BrowserMainLoop
{
public:
    /// Never returns: the browser owns the loop from here. `step` runs one frame interval.
    [[noreturn]] static void start(double intervalSec, std::function<void()> step);
    /// How many whole steps `elapsedSec` (plus the carried remainder) holds, at most `maxSteps`;
    /// updates the remainder.
    static int stepsFor(double elapsedSec, double intervalSec, double& remainderSec, int maxSteps);
};

} // namespace engine
