#pragma once

#include <functional>

class Tower;

/// The cash bonus of the full-level debuff towers: a coin with the amount rises from the tower
/// for 0.5 s while the amount goes straight into the battle cash.
class TowerCashBonus
{
public:
    static constexpr float kRiseSec = 0.5f;

    /// Shows the coin (tag 1002) with `amount`, pays it and calls `over` when the coin has risen.
    static void pay(Tower* tower, int amount, std::function<void()> over);
};
