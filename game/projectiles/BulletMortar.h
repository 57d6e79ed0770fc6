#pragma once

#include "game/projectiles/Bullet.h"

/// The mortar's shell: it flies straight to the point it was aimed at and bursts there, hurting
/// every enemy inside the burst by its power scaled with the length of the shot.
class BulletMortar : public Bullet
{
public:
    static constexpr float kBlastDistanceCells = 0.5f;
    static constexpr float kTurnSec = 2.0f;
    static constexpr float kBlastFrameSec = 0.15f;
    static constexpr int kBlastFrames = 3;
    static constexpr int kSuperBlastFrames = 4;
    static constexpr int kBlastZ = 10001;

    static BulletMortar* create();
    bool init() override;

    void createSprite(int towerId, int towerLevel, float power) override;
    /// The super shell: the still picture "tower_mortar_superBullet.png".
    void createSuperBullet(int towerId, int towerLevel, float power);
    /// Flies on towards the unchanged aim point.
    void bulletMoveCallBack() override;
    void update(float dtSec) override;
    void removeMultStar(engine::Node* node);

    /// The range factor of a shot of straight length `distance`: distance / 350 up to 350, then
    /// 1 more for every further 100.
    static float rangeFactor(float distance);

    bool m_isSuper = false;

protected:
    BulletMortar() = default;
};
