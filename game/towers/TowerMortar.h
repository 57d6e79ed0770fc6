#pragma once

#include "game/towers/TowerWithRotate.h"

/// The mortar: a turning turret whose shells fly straight to the aimed point and burst there,
/// harder the longer the shot. At full level each shot charges the bar by 5; the shot after the
/// bar is full is a super shell. Its store trait raises the power.
class TowerMortar : public TowerWithRotate
{
public:
    static constexpr int kTowerId = 15;
    static constexpr float kChargeStep = 5.0f;

    static TowerMortar* create();
    bool init() override;
    void fullLevelAction() override;
    void createBullet(ToBeatObject* target) override;
    void dumpFamily(engine::JsonValue& entry) const override;
    void timerForSuperAttack();

    float m_superCharge = 0;
    bool m_superEnabled = false;

protected:
    TowerMortar() = default;
};
