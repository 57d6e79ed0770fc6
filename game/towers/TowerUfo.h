#pragma once

#include "game/towers/Tower.h"

/// The ufo tower, a special tower without upgrades. Its target check runs every frame (interval
/// 0); what it does with a target comes with its timed charge.
class TowerUfo : public Tower
{
public:
    static constexpr int kTowerId = 12;

    static TowerUfo* create();
    bool init() override;

    using Tower::createSprite;
    /// The selection frame, the hidden range circle and the body "tower_ufo_0_0.png".
    void createSprite() override;

    bool m_superReady = false;

protected:
    TowerUfo() = default;
};
