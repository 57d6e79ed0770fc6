#pragma once

namespace engine {

/// Turns the real time between a host's frames into whole steps of the game's frame interval.
/// A browser calls at the screen's rate (60, 120 or 144 Hz, or slower in a busy tab); the game
/// still advances in fixed steps, as many as the time elapsed calls for, with the rest carried
/// to the next frame and a cap so a tab coming back from the background does not race through
/// seconds of game at once.
class FixedStepClock
{
public:
    FixedStepClock(double intervalSec, int maxSteps) : m_intervalSec(intervalSec), m_maxSteps(maxSteps) {}

    /// The steps to run for `elapsedSec` of real time since the last frame.
    int advance(double elapsedSec);

private:
    double m_intervalSec;
    int m_maxSteps;
    double m_carriedSec = 0;
};

} // namespace engine
