/*
 * Turns cell numbers, counted from the top-left, into screen points and back; y grows upward on
 * the screen, so each formula flips the row.
 */
#include "game/battle/BattleGrid.h"

#include "game/app/Globals.h"

engine::Vec2 BattleGrid::cellCentre(int cell)
{
    const int x = CELL_WIDTH / 2 + (cell % kColumns) * CELL_WIDTH;
    const int y = (kRows - cell / kColumns) * CELL_HEIGHT - CELL_HEIGHT / 2;
    return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
}

int BattleGrid::cellAtPoint(float x, float y)
{
    const int column = static_cast<int>(x / static_cast<float>(CELL_WIDTH));
    const int row = static_cast<int>(y / static_cast<float>(CELL_HEIGHT));
    // With 66 × 60 cells the point (33, 450) gives column 0 and row 7 from the bottom: 0 − 84 + 84
    // = cell 0.
    return column - row * kColumns + (kRows - 1) * kColumns;
}

engine::Vec2 BattleGrid::pathPoint(int cell)
{
    if (cell == kFlipMarkerCell) {
        return engine::Vec2(-1, -1);
    }
    const int x = (cell % kColumns) * CELL_WIDTH + CELL_WIDTH / 2;
    const float y =
        static_cast<float>(CELL_HEIGHT * (kRows - cell / kColumns)) - static_cast<float>(CELL_HEIGHT) * 0.75f;
    return engine::Vec2(static_cast<float>(x), y);
}
