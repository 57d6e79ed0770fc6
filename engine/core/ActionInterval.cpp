#include "engine/core/ActionInterval.h"

#include "engine/core/Timing.h"

namespace engine {

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_elapsed = 0;
}

double ActionInterval::step(double dtSec)
{
    m_elapsed += dtSec;
    if (m_elapsed + kTimeEpsilon >= m_duration) {
        m_done = true;
        update(1.0f);
        const double left = m_elapsed - m_duration;
        m_elapsed = m_duration;
        return left > 0 ? left : 0;
    }
    update(static_cast<float>(m_elapsed / m_duration));
    return 0;
}

} // namespace engine
