#include "engine/platform/FixedStepClock.h"

namespace engine {

int FixedStepClock::advance(double elapsedSec)
{
    if (m_intervalSec <= 0) {
        return 1;
    }
    if (elapsedSec < 0) {
        elapsedSec = 0; // a clock that went backwards gives no time
    }
    // A frame a little early (a 59.9 Hz screen, timer jitter) still counts as one step.
    const double slack = m_intervalSec * 0.05;
    double available = m_carriedSec + elapsedSec + slack;
    int steps = static_cast<int>(available / m_intervalSec);
    if (steps > m_maxSteps) {
        steps = m_maxSteps;
        available = steps * m_intervalSec + slack; // the rest of a long pause is dropped
    }
    m_carriedSec = available - steps * m_intervalSec - slack;
    if (m_carriedSec < 0) {
        m_carriedSec = 0;
    }
    return steps;
}

} // namespace engine
