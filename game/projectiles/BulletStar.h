#pragma once

#include "game/projectiles/Bullet.h"

/// The star tower's shell: it homes in on its target and bursts near it, hurting every enemy
/// inside the burst. The super shell's burst also sets them on fire.
class BulletStar : public Bullet
{
public:
    /// How close to its aim point, in cells, the shell bursts.
    static constexpr float kBlastDistanceCells = 0.5f;
    static constexpr float kTurnSec = 0.3f;
    static constexpr float kBlastFrameSec = 0.15f;
    static constexpr int kBlastFrames = 6;

    static BulletStar* create();
    bool init() override;

    /// The normal shell: the base picture, turning.
    void createSprite(int towerId, int towerLevel, float power) override;
    /// The super shell: the still picture "tower_star_superBullet.png", turning.
    void createSuperBullet(int towerId, int towerLevel, float power);
    /// Bursts within half a cell of the aim point, whether the target still lives or not.
    void update(float dtSec) override;
    void removeMultStar(engine::Node* node);

    bool m_isSuper = false;

protected:
    BulletStar() = default;
};
