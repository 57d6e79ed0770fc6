#pragma once

#include "engine/core/RefPtr.h"
#include "game/entities/ToBeatObject.h"
#include "game/towers/Tower.h"

/// The mushroom tower: plain bullets. At full level its power grows with every shot in a row at
/// the same target (the bar shows the growth) and drops back when it changes target. Its store
/// trait raises the growth.
class TowerMushRoom : public Tower
{
public:
    static constexpr int kTowerId = 14;
    static constexpr float kChargeStep = 10.0f;

    static TowerMushRoom* create();
    bool init() override;
    void attackLogic(ToBeatObject* target) override;
    void fullLevelAction() override;
    void createBullet(ToBeatObject* target) override;
    void dumpFamily(engine::JsonValue& entry) const override;
    void timerForSuperAttack();

    /// 1 when `target` is the target of the previous shot; otherwise it becomes that target, 0.
    int CompareTarget(ToBeatObject* target);
    void clearTarget();

    float m_superCharge = 0;
    bool m_superEnabled = false;
    engine::RefPtr<ToBeatObject> m_lastTarget;
    float m_fullPower = 0;
    /// Power gained per tenth of the bar, as a share of the full-level power.
    float m_growthFactor = 0.25f;

protected:
    TowerMushRoom() = default;
};
