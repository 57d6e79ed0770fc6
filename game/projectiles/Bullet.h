#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "game/entities/ToBeatObject.h"

namespace engine {
class Sprite;
}

/// The projectile a tower launches. The plain bullet homes in on its target: it re-aims at the
/// target's middle every 0.1 s, and on arrival deals `m_power` to the target with the tower
/// type's hit effect and debuff, if the target is still alive. Every other projectile derives
/// from it and reuses its fields, its picture set-up and, where it does not override them, its
/// flight and hit test.
///
/// Launching (the order matters: createSprite sets the speed): create(); setStartEndPoint;
/// createSprite; position and add to the battle layer just under the tower; runToTarget();
/// scheduleUpdate(). Tower::launchBullet does the last three.
class Bullet : public engine::Node
{
public:
    /// Seconds per homing leg.
    static constexpr float kLegSec = 0.1f;
    /// Seconds per frame of the bullet's animation.
    static constexpr float kFrameSec = 0.15f;
    /// A bullet this close to its aim point, in cells, has arrived.
    static constexpr float kHitDistanceCells = 0.75f;
    /// How far the third-frame raise lifts the bullet in the drawing order.
    static constexpr int kRaiseZ = 5000;

    static Bullet* create();
    bool init() override;

    // Virtual operations, in slot order ------------------------------------------------------

    /// Fills in the tower data, the speed and the animated picture "%s_bullet_%d_%d.png".
    virtual void createSprite(int towerId, int towerLevel, float power);
    /// Sets the flight: where it starts, what it hurts (retained; may be null) and where it aims.
    virtual void setStartEndPoint(const engine::Vec2& start, ToBeatObject* target, const engine::Vec2& end);
    /// Turns to the aim point and flies one 0.1 s leg towards it, then bulletMoveCallBack.
    virtual void runToTarget();
    /// End of a leg: re-aims at the target's middle while it lives, and flies on.
    virtual void bulletMoveCallBack();

    /// The hit test, every frame: on arrival the target (if alive) gets showHurtEffect,
    /// showDebuff and hurt, in that order, and the bullet removes itself.
    void update(float dtSec) override;

    /// True while the target is set, on stage and alive.
    bool isTargetAlive() const;
    /// The middle of the bullet's picture in world space.
    engine::Vec2 bulletMiddle() const;

    int m_updateCount = 0;
    float m_power = 0;
    float m_bulletSpeed = 0;
    int m_towerId = 0;
    int m_towerLevel = 0;
    engine::RefPtr<ToBeatObject> m_target;
    engine::Sprite* m_bulletSprite = nullptr; // child of the bullet
    engine::Vec2 m_startPoint;
    engine::Vec2 m_endPoint;

protected:
    Bullet() = default;
    /// Its tower's statistics stop counting it.
    ~Bullet() override;

    /// Runs `init()` on a new bullet and hands it back autoreleased, or null (released).
    template <typename T> static T* finishCreate(T* bullet)
    {
        if (!bullet->init()) {
            bullet->release();
            return nullptr;
        }
        bullet->autorelease();
        return bullet;
    }

    /// The drawing-order step of every frame: counts frames and, on the third, lifts the bullet
    /// above everything on the map (once).
    void raiseDrawingOrderOnThirdFrame();
    /// A still picture in place of the animated one.
    void useStillPicture(const std::string& name);
    /// The same for a name written in the code (a string literal: its string is made once, see
    /// KeptNames).
    void useStillPicture(const char* literal);
    /// Takes the bullet off the battle layer (its actions and update stop; it is released).
    void removeSelf();
    /// Fills in the tower data, with the speed of `towerId`'s bullets (0 for an unknown id).
    void setTowerData(int towerId, int towerLevel, float power);
    /// A blast's hits on map objects: when the bullet's target is a map object and the battle's
    /// focus is one, every map object `blast` covers shows the hurt effect and loses the power.
    void hurtMapObjectsInBlast(const engine::Node* blast);
};
