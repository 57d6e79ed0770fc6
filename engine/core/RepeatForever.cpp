#include "engine/core/RepeatForever.h"

#include "engine/core/Timing.h"

namespace engine {
namespace {

// A round this short (or empty) restarts once per step instead of looping in place.
constexpr int kMaxRoundsPerStep = 1000;

} // namespace

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    if (!action) {
        return nullptr;
    }
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (m_inner->getTarget()) {
        m_inner->stop();
    }
    Action::stop();
}

double RepeatForever::step(double dtSec)
{
    double left = dtSec;
    for (int round = 0; round < kMaxRoundsPerStep; ++round) {
        left = m_inner->step(left);
        if (!m_target || !m_inner->isDone()) {
            return 0;
        }
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        if (m_inner->getDuration() <= kTimeEpsilon || left <= 0) {
            return 0;
        }
    }
    return 0;
}

std::uint32_t RepeatForever::quietSteps(double dtSec) const
{
    // While the round runs on, a step only steps it.
    return m_target && !m_inner->isDone() ? m_inner->quietSteps(dtSec) : 0;
}

void RepeatForever::skipQuietSteps(std::uint32_t count, double dtSec)
{
    m_inner->skipQuietSteps(count, dtSec);
}

} // namespace engine
