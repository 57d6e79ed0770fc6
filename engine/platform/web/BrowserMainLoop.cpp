#include "engine/platform/web/BrowserMainLoop.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

namespace engine {

namespace {

struct LoopState
{
    double intervalSec = 1.0 / 60.0;
    std::function<void()> step;
    double lastMs = 0;
    double remainderSec = 0;
};

LoopState& state()
{
    static LoopState loop;
    return loop;
}

void onAnimationFrame()
{
    LoopState& loop = state();
    const double now = emscripten_get_now();
    const double elapsedSec = loop.lastMs > 0 ? (now - loop.lastMs) / 1000.0 : loop.intervalSec;
    loop.lastMs = now;
    const int steps = BrowserMainLoop::stepsFor(elapsedSec, loop.intervalSec, loop.remainderSec, 4);
    for (int i = 0; i < steps; ++i) {
        loop.step();
    }
}

} // namespace

int BrowserMainLoop::stepsFor(double elapsedSec, double intervalSec, double& remainderSec, int maxSteps)
{
    if (intervalSec <= 0) {
        return 1;
    }
    // A frame a little early (59.9 Hz screens, timer jitter) still counts as one step.
    double available = remainderSec + elapsedSec + intervalSec * 0.05;
    int steps = static_cast<int>(available / intervalSec);
    if (steps > maxSteps) {
        steps = maxSteps;
        available = steps * intervalSec;
    }
    remainderSec = available - steps * intervalSec - intervalSec * 0.05;
    if (remainderSec < 0) {
        remainderSec = 0;
    }
    return steps;
}

void BrowserMainLoop::start(double intervalSec, std::function<void()> step)
{
    state().intervalSec = intervalSec;
    state().step = std::move(step);
    // 0 frames a second: requestAnimationFrame. Simulating an infinite loop ends main here.
    emscripten_set_main_loop(onAnimationFrame, 0, 1);
    std::abort(); // not reached
}

} // namespace engine
