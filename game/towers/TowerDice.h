#pragma once

#include "game/towers/Tower.h"

/// The dice tower, a special tower without upgrades: it shoots dice bullets that carry its face
/// (the damage is face × power). The face is 1 until the roll at creation is added.
class TowerDice : public Tower
{
public:
    static constexpr int kTowerId = 11;

    static TowerDice* create();
    bool init() override;

    using Tower::createSprite;
    /// The selection frame, the hidden range circle, the body "tower_dice_%d.png" of its face and
    /// the aura icons; no plinth.
    void createSprite() override;
    void attackLogic(ToBeatObject* target) override;
    /// The fire animation of its face ("%s_%d_%d.png" with the face in place of the level).
    void toFire(ToBeatObject* target, const engine::Vec2& aim) override;
    /// A dice bullet with the face.
    void createBullet(ToBeatObject* target) override;

    int m_diceFace = 1;

protected:
    TowerDice() = default;
};
