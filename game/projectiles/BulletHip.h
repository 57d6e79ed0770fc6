#pragma once

#include "game/projectiles/Bullet.h"

/// The weakening tower's shot: it flies straight to its aim point and bursts there, weakening
/// and hurting every living enemy inside the burst.
class BulletHip : public Bullet
{
public:
    static constexpr float kBlastDistanceCells = 0.5f;
    static constexpr float kBlastFrameSec = 0.15f;
    static constexpr int kBlastFrames = 3;
    static constexpr int kBlastZ = 10001;

    static BulletHip* create();
    bool init() override;

    /// Flies on towards the unchanged aim point.
    void bulletMoveCallBack() override;
    void update(float dtSec) override;
    void removeBulletHip(engine::Node* node);

protected:
    BulletHip() = default;
};
