/*
 * Turns a turret's body after one locked target and fires when it is lined up. attackLogic locks
 * the target and starts a chain in which rotateFollowingTarget runs one step and
 * callBackRotateOver asks for the next. The chain ends when the target is no longer usable. The
 * static helpers do the angle arithmetic in whole degrees.
 */
#include "game/towers/TowerWithRotate.h"

#include "engine/core/CallFunc.h"
#include "engine/core/DelayTime.h"
#include "engine/core/RotateBy.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Zero has no sign here, so a pair containing 0 is handled as same-signed.
bool oppositeSigns(int c, int b)
{
    return (c > 0 && b < 0) || (c < 0 && b > 0);
}

} // namespace

int TowerWithRotate::reducedRotation(float rotation)
{
    // The cast drops the fraction before the reduction: 270.9 becomes 270 and then −90. Both 180
    // and −180 can come out.
    int c = static_cast<int>(rotation) % 360;
    if (c > 180) {
        c -= 360;
    } else if (c < -180) {
        c += 360;
    }
    return c;
}

int TowerWithRotate::angleTowards(const engine::Vec2& from, const engine::Vec2& to)
{
    // y grows upwards while rotation counts clockwise, so the y difference is taken the other way
    // round. A target straight above gives −90, which is also what the start rotation of 270
    // reduces to.
    const double dy = static_cast<double>(from.y) - static_cast<double>(to.y);
    const double dx = static_cast<double>(to.x) - static_cast<double>(from.x);
    return static_cast<int>(std::atan2(dy, dx) * 180.0 / kPi);
}

int TowerWithRotate::angularGap(int c, int b)
{
    if (oppositeSigns(c, b)) {
        const int sum = std::abs(c) + std::abs(b);
        // Angles of 170 and −170 sum to 340, so the gap is 20, measured across 180.
        return sum <= 180 ? sum : 360 - sum;
    }
    return std::abs(c - b);
}

int TowerWithRotate::turnStep(int c, int b, float step)
{
    const int s = static_cast<int>(step);
    if (oppositeSigns(c, b)) {
        const int g = std::abs(c) + std::abs(b);
        // With c = 120 and b = −120 the sum is 240, so a step of 35 turns by +35 to 155 instead of
        // going back through 0.
        if (g > 180) {
            // The short way crosses 180.
            return c > 0 ? s : -s;
        }
        if (c > 0) {
            return s < g ? -s : -g;
        }
        return s < g ? s : g;
    }
    const int f = std::abs(c - b);
    if (c > b) {
        return s < f ? -s : -f;
    }
    return s < f ? s : f;
}

bool TowerWithRotate::init()
{
    if (!Tower::init()) {
        return false;
    }
    m_rotateTarget = nullptr;
    m_rotateStep = kDefaultRotateStep;
    return true;
}

void TowerWithRotate::createSprite(int id)
{
    Tower::createSprite(id);
    if (m_bodySprite) {
        m_bodySprite->setRotation(kStartRotation);
    }
}

int TowerWithRotate::setTarget(ToBeatObject* target)
{
    if (m_rotateTarget.get() == target) {
        return 0;
    }
    clearTarget();
    m_rotateTarget = target;
    return 1;
}

void TowerWithRotate::clearTarget()
{
    m_rotateTarget = nullptr;
}

bool TowerWithRotate::isTargetUsable() const
{
    return m_rotateTarget && m_rotateTarget->isRunning() && !m_rotateTarget->m_isDead;
}

void TowerWithRotate::attackLogic(ToBeatObject* target)
{
    if (!target) {
        stopFiring();
        clearTarget();
        setFirstFrame();
        return;
    }
    // Held for the whole call: a turning step may drop the lock.
    engine::RefPtr<ToBeatObject> held(target);
    // Only a fresh lock starts the chain; further checks on the same target leave it to continue
    // by itself.
    if (setTarget(target) == 1) {
        rotateFollowingTarget();
    }
    // Checked after the turning step, because that step may have cleared the lock.
    if (isTargetUsable() && m_bodySprite) {
        const int c = reducedRotation(m_bodySprite->getRotation());
        const int b = angleTowards(getPosition(), target->getTargetMiddlePosition());
        if (m_rotateStep >= static_cast<float>(angularGap(c, b))) {
            toFire(target, target->getTargetMiddlePosition());
        }
    }
}

void TowerWithRotate::rotateFollowingTarget()
{
    if (!isTargetUsable() || !m_bodySprite) {
        clearTarget();
        stopFiring();
        return;
    }
    const int c = reducedRotation(m_bodySprite->getRotation());
    const int b = angleTowards(getPosition(), m_rotateTarget->getTargetMiddlePosition());
    const int d = std::abs(c - b);
    engine::FiniteTimeAction* turn = nullptr;
    // Within one step the body snaps to the exact angle, and the delay keeps the 0.1 s rhythm so
    // that a moving target is still followed. From −90 towards 0 the body goes to −55, then −20,
    // then snaps to 0.
    if (m_rotateStep >= static_cast<float>(d)) {
        m_bodySprite->setRotation(static_cast<float>(b));
        turn = engine::DelayTime::create(kRotateStepSec);
    } else {
        turn = engine::RotateBy::create(kRotateStepSec, static_cast<float>(turnStep(c, b, m_rotateStep)));
    }
    m_bodySprite->runAction(
        engine::Sequence::create({turn, engine::CallFunc::create([this] { callBackRotateOver(); })}));
}

void TowerWithRotate::callBackRotateOver()
{
    if (isTargetUsable()) {
        rotateFollowingTarget();
        return;
    }
    clearTarget();
    stopFiring();
}

void TowerWithRotate::towerUpdate()
{
    Tower::towerUpdate();
    clearTarget();
}
