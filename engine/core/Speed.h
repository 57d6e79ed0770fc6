#pragma once

#include "engine/core/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

/// Runs an action with its time multiplied by a factor that may change while it runs:
/// 0.5 makes the rest take twice as long, 0 holds it still (instant parts included).
class Speed : public Action
{
public:
    /// Autoreleased.
    static Speed* create(Action* action, float factor);

    float getSpeed() const { return m_speed; }
    void setSpeed(float factor) { m_speed = factor; }
    Action* getInnerAction() const { return m_inner.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dtSec) override;

private:
    Speed(Action* action, float factor) : m_inner(action), m_speed(factor) {}

    RefPtr<Action> m_inner;
    float m_speed;
};

} // namespace engine
