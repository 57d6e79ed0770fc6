/*
 * Drives the game's fixed steps from browser frames: `start` fills the static state and registers
 * `onAnimationFrame`, which measures the time since the last frame and runs as many steps as the
 * clock answers. The state is static because it must outlive `start`, whose stack Emscripten
 * unwinds.
 */
#include "engine/platform/web/BrowserMainLoop.h"

#include "engine/platform/FixedStepClock.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace engine {

namespace {

struct LoopState
{
    std::unique_ptr<FixedStepClock> clock;
    std::function<void()> step;
    double intervalSec = 1.0 / 60.0;
    double lastMs = 0;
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
    // The first frame has no earlier time to measure from, so it counts as one interval.
    const double elapsedSec = loop.lastMs > 0 ? (now - loop.lastMs) / 1000.0 : loop.intervalSec;
    loop.lastMs = now;
    for (int steps = loop.clock->advance(elapsedSec); steps > 0; --steps) {
        loop.step();
    }
}

} // namespace

void BrowserMainLoop::start(double intervalSec, std::function<void()> step)
{
    state().intervalSec = intervalSec;
    state().clock = std::make_unique<FixedStepClock>(intervalSec, 4);
    state().step = std::move(step);
    // 0 frames a second: requestAnimationFrame. Simulating an infinite loop ends main here.
    emscripten_set_main_loop(onAnimationFrame, 0, 1);
    std::abort(); // not reached
}

} // namespace engine
