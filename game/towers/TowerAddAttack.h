#pragma once

#include "game/towers/Tower.h"

/// The aura tower, a special tower without upgrades: it raises the power of the upgradable towers
/// (and the dice tower) left, right, above and below it. The factory always builds aura kind 0,
/// the power aura, whose factor is its record's (TowerCatalogue::powerAuraFactor).
class TowerAddAttack : public Tower
{
public:
    static constexpr int kTowerId = 5;
    static constexpr int kPowerAura = 0;
    static constexpr float kGlowFrameSec = 1.0f;

    static TowerAddAttack* create();
    bool init() override;

    using Tower::createSprite;
    /// The pictures of aura kind `kind` (the argument is the kind, not a tower id).
    void createSprite(int kind) override;
    /// Only the selection frame: the aura tower has no range circle.
    void showWhatToDo() override;
    void hideWhatToDo() override;

    /// Grants the aura to the towers around `cell` (run by the factory).
    void makeEffect(int cell);
    /// Takes the aura back from the towers around it (run when it is sold).
    void deleteEffect();
    void makeTheTowerEffect(int cell);
    /// The aura tower's sound, after every two frames of its glow.
    void playTowerEffect();
    void dumpFamily(engine::JsonValue& entry) const override;
    void removeTheTowerEffect(int cell);

    int m_auraKind = kPowerAura;
    int m_auraCell = -1;

protected:
    TowerAddAttack() = default;

    /// The tower on `cell` that takes auras (upgradable towers and the dice tower), or null.
    static Tower* auraReceiverAt(int cell);
};
