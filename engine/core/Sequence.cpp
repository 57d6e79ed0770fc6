#include "engine/core/Sequence.h"

namespace engine {
namespace {

double totalDuration(const std::vector<FiniteTimeAction*>& actions)
{
    double total = 0;
    for (FiniteTimeAction* action : actions) {
        total += action ? action->getDuration() : 0;
    }
    return total;
}

} // namespace

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* sequence = new Sequence(actions);
    sequence->autorelease();
    return sequence;
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : FiniteTimeAction(totalDuration(actions))
{
    for (FiniteTimeAction* action : actions) {
        if (action) {
            m_actions.emplace_back(action);
        }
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
        FiniteTimeAction* current = m_actions[m_index].get();
        if (!m_currentStarted) {
            current->startWithTarget(m_target);
            m_currentStarted = true;
        }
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
    m_done = true;
    return left;
}

} // namespace engine
