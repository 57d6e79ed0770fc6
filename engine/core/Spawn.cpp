#include "engine/core/Spawn.h"

#include <algorithm>

namespace engine {
namespace {

double longestDuration(const std::vector<FiniteTimeAction*>& actions)
{
    double longest = 0;
    for (FiniteTimeAction* action : actions) {
        longest = std::max(longest, action ? action->getDuration() : 0.0);
    }
    return longest;
}

} // namespace

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* spawn = new Spawn(actions);
    spawn->autorelease();
    return spawn;
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : FiniteTimeAction(longestDuration(actions))
{
    for (FiniteTimeAction* action : actions) {
        if (action) {
            m_actions.emplace_back(action);
        }
    }
}

void Spawn::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    for (auto& action : m_actions) {
        action->startWithTarget(target);
    }
}

void Spawn::stop()
{
    for (auto& action : m_actions) {
        if (!action->isDone() && action->getTarget()) {
            action->stop();
        }
    }
    FiniteTimeAction::stop();
}

double Spawn::step(double dtSec)
{
    bool allDone = true;
    double left = dtSec;
    for (auto& action : m_actions) {
        if (action->isDone()) {
            continue;
        }
        const double actionLeft = action->step(dtSec);
        if (!m_target) {
            return 0;
        }
        if (action->isDone()) {
            action->stop();
            left = std::min(left, actionLeft);
        } else {
            allDone = false;
        }
    }
    if (!allDone) {
        return 0;
    }
    m_done = true;
    return left;
}

} // namespace engine
