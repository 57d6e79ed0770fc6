/*
 * Converts between cell numbers and points. Cells are numbered row by row from the top left, while
 * y grows upwards, so each conversion flips the row. The results depend on the cell size set
 * beforehand, which must not be zero for cellAtPoint.
 */
#include "game/world/BattleGrid.h"

void BattleGrid::setCellSize(int width, int height)
{
    m_cellWidth = width;
    m_cellHeight = height;
}

// Sizes are cut to whole points: a width of 1024 gives 85, not 85.33.
void BattleGrid::setCellSizeForDesign(float width, float height)
{
    // The grid was drawn for a 960 × 640 design with 80-point cells.
    setCellSize(static_cast<int>(width / 960.0f * 80.0f), static_cast<int>(height / 640.0f * 80.0f));
}

// Halves are whole numbers here: a cell 85 wide has its centre at 42, whereas cellMiddle gives
// 42.5.
engine::Vec2 BattleGrid::cellCentre(int cell) const
{
    const int x = m_cellWidth / 2 + (cell % kColumns) * m_cellWidth;
    const int y = (kRows - cell / kColumns) * m_cellHeight - m_cellHeight / 2;
    return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
}

int BattleGrid::cellAtPoint(float x, float y) const
{
    // This row counts from the bottom, so row 0 maps to the last row of cells. The range is not
    // checked: a column equal to kColumns yields the first cell of the next row down.
    const int column = static_cast<int>(x / static_cast<float>(m_cellWidth));
    const int row = static_cast<int>(y / static_cast<float>(m_cellHeight));
    return column - row * kColumns + (kRows - 1) * kColumns;
}

engine::Vec2 BattleGrid::pathPoint(int cell) const
{
    if (cell == kFlipMarkerCell) {
        return engine::Vec2(-1, -1);
    }
    const int x = (cell % kColumns) * m_cellWidth + m_cellWidth / 2;
    const int row = cell / kColumns;
    // Three quarters down from the cell's top edge: in an 80-point cell, 20 above its bottom.
    const float y =
        static_cast<float>(m_cellHeight * (kRows - row)) - static_cast<float>(m_cellHeight) * 0.75f;
    return engine::Vec2(static_cast<float>(x), y);
}

engine::Vec2 BattleGrid::cellMiddle(int cell) const
{
    const int column = cell % kColumns;
    const int row = cell / kColumns;
    const float x = static_cast<float>(column * m_cellWidth) + static_cast<float>(m_cellWidth) * 0.5f;
    const float y =
        static_cast<float>(m_cellHeight * (kRows - row)) - static_cast<float>(m_cellHeight) * 0.5f;
    return engine::Vec2(x, y);
}

std::vector<int> BattleGrid::neighbourCells(int cell)
{
    std::vector<int> cells;
    if (!isValidCell(cell)) {
        return cells;
    }
    // The column tests stop a step sideways from wrapping into another row. Cell 0 yields only 1
    // and kColumns.
    if (cell % kColumns != 0) {
        cells.push_back(cell - 1);
    }
    if (cell % kColumns != kColumns - 1) {
        cells.push_back(cell + 1);
    }
    if (cell >= kColumns) {
        cells.push_back(cell - kColumns);
    }
    if (cell < kCellCount - kColumns) {
        cells.push_back(cell + kColumns);
    }
    return cells;
}
