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

    void dumpFamily(engine::JsonValue& entry) const override;

    /// A face rolled with the type's chances: 2, 5, 6, 3 and 4 are tried in that order, each
    /// with its chance, and 1 comes when none succeeds.
    int getRandomAttack() const;
    /// Writes the face chances for the store level `storeLevel`.
    static void writeChances(int storeLevel);

    /// Chances in percent of the faces 2, 5, 6, 3 and 4, written by every dice tower's
    /// initialisation from the store level.
    static int chances[5];

    int m_diceFace = 1;

protected:
    TowerDice() = default;
};
