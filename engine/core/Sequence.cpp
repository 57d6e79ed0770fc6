/*
 * Plays its parts in order: m_index marks the current one, and m_currentStarted tells whether it
 * has been started and not yet stopped. startWithTarget only rewinds; each part is started in step
 * when its turn comes, after the one before it has been stopped. step passes the time along the
 * parts until one is unfinished or none remain.
 */
#include "engine/core/Sequence.h"

namespace engine {
namespace {

double totalDuration(FiniteTimeAction* const* actions, std::size_t count)
{
    double total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        total += actions[i] ? actions[i]->getDuration() : 0;
    }
    return total;
}

} // namespace

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    auto* sequence = new Sequence(actions.begin(), actions.size());
    sequence->autorelease();
    return sequence;
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* sequence = new Sequence(actions.data(), actions.size());
    sequence->autorelease();
    return sequence;
}

Sequence::Sequence(FiniteTimeAction* const* actions, std::size_t count)
    : FiniteTimeAction(totalDuration(actions, count))
{
    for (std::size_t i = 0; i < count; ++i) {
        m_actions.add(actions[i]);
    }
}

void Sequence::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_index = 0;
    m_currentStarted = false;
}

void Sequence::stop()
{
    // The flag keeps a part from being stopped twice, or stopped without a start.
    if (m_index < m_actions.size() && m_currentStarted) {
        m_actions[m_index]->stop();
        m_currentStarted = false;
    }
    FiniteTimeAction::stop();
}

double Sequence::step(double dtSec)
{
    double left = dtSec;
    while (m_index < m_actions.size()) {
        FiniteTimeAction* current = m_actions[m_index];
        if (!m_currentStarted) {
            current->startWithTarget(m_target);
            m_currentStarted = true;
        }
        // With parts of 0.3 s and 1 s, a step of 0.5 s leaves 0.2 s, which the second part gets at
        // once.
        left = current->step(left);
        if (!m_target) {
            // Stopped from inside the step (a call-back stopped or removed the node).
            return 0;
        }
        if (!current->isDone()) {
            return 0;
        }
        current->stop();
        m_currentStarted = false;
        ++m_index;
    }
    // With no parts, the first step comes straight here and returns all of dtSec.
    m_done = true;
    return left;
}

std::uint32_t Sequence::quietSteps(double dtSec) const
{
    // While the running part goes on, a step only steps it.
    return m_target && m_index < m_actions.size() && m_currentStarted ? m_actions[m_index]->quietSteps(dtSec)
                                                                      : 0;
}

void Sequence::skipQuietSteps(std::uint32_t count, double dtSec)
{
    // Nothing is checked here: call it only after quietSteps gave a non-zero count, which means a
    // part is running.
    m_actions[m_index]->skipQuietSteps(count, dtSec);
}

} // namespace engine
