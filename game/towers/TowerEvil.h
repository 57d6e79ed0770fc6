#pragma once

#include "game/towers/TowerWithBeam.h"

/// The evil tower: every 5 s it strikes, through a short beam, the living enemy that has walked
/// the least anywhere on the map, taking 45 % of its life (a boss loses a tenth of the tower's
/// power instead). Its store trait shortens the interval.
class TowerEvil : public TowerWithBeam
{
public:
    static constexpr int kTowerId = 19;
    static constexpr float kBeamStartSec = 0.05f;
    static constexpr float kHurtTickSec = 0.05f;
    static constexpr float kBeamFrameSec = 0.075f;
    static constexpr float kFireFrameSec = 0.1f;
    static constexpr float kBeamThickness = 0.7f;
    static constexpr float kLifeShare = 0.45f;
    static constexpr float kBossPowerShare = 0.1f;
    static const char* const kCreateBulletKey;

    static TowerEvil* create();
    bool init() override;
    /// The focus target within range first; otherwise the enemy with the shortest walk, in or
    /// out of range.
    void checkAttack(float dtSec) override;
    void attackLogic(ToBeatObject* target) override;
    void toFire(ToBeatObject* target, const engine::Vec2& aim) override;
    void createBullet(ToBeatObject* target) override;
    void dumpFamily(engine::JsonValue& entry) const override;

    /// One beam tick; the fourth lands the strike.
    void bulletCheckHurt(float dtSec);
    /// The damage of a strike on `target`.
    float strikeDamage(const ToBeatObject* target) const;

protected:
    TowerEvil() = default;

    void stopAndRest();
};
