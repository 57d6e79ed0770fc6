#pragma once

#include "game/towers/Tower.h"

/// The savings bank: it never attacks; every 10 s its sell value grows by a step that itself
/// grows by 4, up to a cap set by its store trait. The cash reaches the player when it is sold.
class TowerPiggy : public Tower
{
public:
    static constexpr int kTowerId = 9;
    static constexpr int kStartSavedCash = 200;
    static constexpr int kStartSavingsStep = 10;
    static constexpr int kStepGrowth = 4;
    static constexpr float kSavingSec = 10.0f;
    static constexpr float kRiseSec = 0.5f;
    static constexpr int kTagCoin = 1000;
    static constexpr int kTagCoinLabel = 1001;

    /// The cap of every savings bank: 5000 + 1000 × the store level, written by each one's
    /// initialisation.
    static int savingsCap;

    static TowerPiggy* create();
    bool init() override;

    using Tower::createSprite;
    /// The selection frame and the body "tower_piggy.png", which counts the 10 s steps.
    void createSprite() override;
    /// What it has saved.
    int getSellPrice() override;
    void dumpFamily(engine::JsonValue& entry) const override;

    /// One saving step: the rising coin with the step, then the grown step is saved.
    void piggyAddCash();
    void removeCashJump();

    int m_savingsStep = kStartSavingsStep;
    int m_savedCash = kStartSavedCash;

protected:
    TowerPiggy() = default;
};
