#pragma once

#include "engine/core/RefPtr.h"
#include "game/entities/ToBeatObject.h"
#include "game/towers/Tower.h"

/// Base of the turret towers (bottle, rocket, mortar): the body turns towards one locked target
/// in steps of at most `m_rotateStep` degrees every 0.1 s, and the tower fires only while the
/// body points at the target within one step. Angles are in degrees, clockwise on screen.
class TowerWithRotate : public Tower
{
public:
    /// Seconds per turning step.
    static constexpr float kRotateStepSec = 0.1f;
    /// The body's rotation when it is built.
    static constexpr float kStartRotation = 270.0f;
    /// The step of every built turret.
    static constexpr float kDefaultRotateStep = 35.0f;

    // Virtual operations added after Tower's, in slot order ----------------------------------

    /// One turning step towards the locked target, then callBackRotateOver.
    virtual void rotateFollowingTarget();
    /// Continues the turning while the target stays usable, or ends it.
    virtual void callBackRotateOver();

    /// Tower::init, then no locked target and the default step.
    bool init() override;
    using Tower::createSprite;
    /// The base pictures, with the body turned to 270.
    void createSprite(int id) override;
    /// Locks the target, turns towards it, and fires when aligned within one step.
    void attackLogic(ToBeatObject* target) override;
    /// The base upgrade, then the target is released (the next check locks afresh).
    void towerUpdate() override;

    /// Locks `target`: 0 when it is already the locked one (nothing changes), else 1.
    int setTarget(ToBeatObject* target);
    void clearTarget();
    /// Set, on stage and alive.
    bool isTargetUsable() const;

    // The angle arithmetic -------------------------------------------------------------------

    /// A rotation reduced to a whole number within −180..180, keeping its sign.
    static int reducedRotation(float rotation);
    /// The angle from `from` towards `to`, cut towards zero (−180..180).
    static int angleTowards(const engine::Vec2& from, const engine::Vec2& to);
    /// The angular gap between two reduced angles.
    static int angularGap(int c, int b);
    /// The signed turn of one step from c towards b with the largest step `step`.
    static int turnStep(int c, int b, float step);

    engine::RefPtr<ToBeatObject> m_rotateTarget;
    float m_rotateStep = kDefaultRotateStep;

protected:
    TowerWithRotate() = default;
};
