#pragma once

#include "engine/core/Geometry.h"

#include <vector>

/// The 12 × 8 battle grid and its arithmetic. Cell 0 is the top-left cell; rows count from the
/// top, 12 cells each. A battle sets the cell size from the design size when it starts (66 × 60
/// on the 800 × 480 design); until the first battle a cell is 80 × 80.
class BattleGrid
{
public:
    static constexpr int kColumns = 12;
    static constexpr int kRows = 8;
    static constexpr int kCellCount = kColumns * kRows;
    /// In a path's point list: the enemy mirrors its picture here instead of walking.
    static constexpr int kFlipMarkerCell = 99;
    static constexpr int kStartCellSize = 80;

    static bool isValidCell(int cell) { return cell >= 0 && cell < kCellCount; }

    /// Cell size in points.
    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_cellHeight; }
    void setCellSize(int width, int height);
    /// The cell size the battle uses on a design of `width` × `height` points.
    void setCellSizeForDesign(float width, float height);

    /// Centre of a cell in integer points.
    engine::Vec2 cellCentre(int cell) const;
    /// The cell under a screen point (may fall outside 0..95 for points off the grid).
    int cellAtPoint(float x, float y) const;
    /// The walking point of a path cell: its centre column, a quarter cell below its centre.
    /// The flip marker gives (−1, −1).
    engine::Vec2 pathPoint(int cell) const;
    /// Centre of a cell in fractional points (half cells are not rounded).
    engine::Vec2 cellMiddle(int cell) const;
    /// The cells left, right, above and below `cell` that lie on the grid.
    static std::vector<int> neighbourCells(int cell);
    /// Left edge of a cell's column.
    float columnLeft(int cell) const { return static_cast<float>((cell % kColumns) * m_cellWidth); }

private:
    int m_cellWidth = kStartCellSize;
    int m_cellHeight = kStartCellSize;
};
