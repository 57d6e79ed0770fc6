/*
 * Steps its parts side by side, each with the same full time, and finishes once none is left
 * running. startWithTarget starts them all at once; step stops a part as it ends and skips it from
 * then on, which relies on isDone staying true after stop.
 */
#include "engine/core/Spawn.h"

#include <algorithm>

namespace engine {
namespace {

double longestDuration(FiniteTimeAction* const* actions, std::size_t count)
{
    double longest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        longest = std::max(longest, actions[i] ? actions[i]->getDuration() : 0.0);
    }
    return longest;
}

} // namespace

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    auto* spawn = new Spawn(actions.begin(), actions.size());
    spawn->autorelease();
    return spawn;
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* spawn = new Spawn(actions.data(), actions.size());
    spawn->autorelease();
    return spawn;
}

Spawn::Spawn(FiniteTimeAction* const* actions, std::size_t count)
    : FiniteTimeAction(longestDuration(actions, count))
{
    m_actions.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (actions[i]) {
            m_actions.emplace_back(actions[i]);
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
        // Parts that ended were already stopped in step.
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
            // The part that ends last leaves the least: parts of 0.2 s and 0.5 s stepped by 0.6 s
            // leave 0.4 s and 0.1 s, so 0.1 s is returned.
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
