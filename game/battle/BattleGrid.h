#pragma once

#include "engine/core/Geometry.h"

/// The arithmetic of the 12 × 8 battle grid. Cell 0 is the top-left cell; rows count from the
/// top, 12 cells each. Sizes are CELL_WIDTH × CELL_HEIGHT (66 × 60 in a battle).
class BattleGrid
{
public:
    static constexpr int kColumns = 12;
    static constexpr int kRows = 8;
    static constexpr int kCellCount = kColumns * kRows;
    /// In a path's point list: the enemy mirrors its picture here instead of walking.
    static constexpr int kFlipMarkerCell = 99;

    /// Centre of a cell in integer points.
    static engine::Vec2 cellCentre(int cell);
    /// The cell under a screen point (may fall outside 0..95 for points off the grid).
    static int cellAtPoint(float x, float y);
    /// The walking point of a path cell: its centre column, a quarter cell below its centre.
    /// The flip marker gives (−1, −1).
    static engine::Vec2 pathPoint(int cell);
    static bool isValidCell(int cell) { return cell >= 0 && cell < kCellCount; }
};
