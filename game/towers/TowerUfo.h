#pragma once

#include "game/towers/Tower.h"

/// The ufo tower: its bar fills over the type's charge time; once ready it sends the next enemy
/// that comes within a cell back to the start of its path. Every use by any ufo tower adds 20 s
/// to the charge time; building a ufo tower sets it back from the store level.
class TowerUfo : public Tower
{
public:
    static constexpr int kTowerId = 12;
    static constexpr float kChargeGrowthSec = 20.0f;

    /// Charge time of every ufo tower: 180 − 27 × the store level seconds, written by each ufo
    /// tower's initialisation and lengthened by every use.
    static float chargeTime;

    static TowerUfo* create();
    bool init() override;

    using Tower::createSprite;
    /// The selection frame, the hidden range circle and the body "tower_ufo_0_0.png".
    void createSprite() override;
    /// Once ready, sends an enemy target back; map objects and an empty search do nothing.
    void attackLogic(ToBeatObject* target) override;
    /// Only the teleport: no animation and no bullet.
    void toFire(ToBeatObject* target, const engine::Vec2& aim) override;
    void fullLevelAction() override;
    void dumpFamily(engine::JsonValue& entry) const override;
    void timerForSuperAttack();
    void superAttack();

    bool m_superReady = false;

protected:
    TowerUfo() = default;
};
