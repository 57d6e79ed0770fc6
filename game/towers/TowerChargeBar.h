#pragma once

#include <functional>

namespace engine {
class ProgressTimer;
}
class Tower;

/// The charge bar under a full-level tower: the frame "outer.png" (tag 1000, z 0) and a fill
/// over "inner.png" that grows from the left (tag 1001, z 1), both at a fraction of the body's
/// height below the tower's origin.
class TowerChargeBar
{
public:
    /// Where the shot-charged towers put the bar, and where the timed ones do.
    static constexpr float kShotBarHeight = -0.5f;
    static constexpr float kTimedBarHeight = -0.55f;

    /// Builds both children with the fill at 0 %, at `heightFactor` × the body's height.
    static engine::ProgressTimer* build(Tower* tower, float heightFactor);
    /// The fill, or null when the bar is not shown.
    static engine::ProgressTimer* fill(const Tower* tower);
    /// Shows `percent` on the fill, if there is one.
    static void show(Tower* tower, float percent);
    /// Removes both children (with clean-up).
    static void remove(Tower* tower);
    /// Runs the fill from 0 % to 100 % over `seconds`, then `done`.
    static void runTimer(Tower* tower, float seconds, std::function<void()> done);
    /// What the fill shows; −1 when the bar is not shown (for the state dump).
    static float percent(const Tower* tower);
};
