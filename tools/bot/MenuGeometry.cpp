/*
 * Maps between grid cells and screen points and searches for the best point to tap in a cell.
 * Cells are numbered row by row from the top left, twelve to a row, while y grows upwards, so both
 * conversions flip the row. cellTap proposes points around cellCentre and checks them with cellAt
 * and the button boxes.
 */
#include "tools/bot/MenuGeometry.h"

#include <algorithm>
#include <cmath>

namespace bot {

namespace {

struct Box
{
    double x0, y0, x1, y1;
    bool contains(TapPoint p, double margin = 0) const
    {
        return p.x >= x0 - margin && p.x <= x1 + margin && p.y >= y0 - margin && p.y <= y1 + margin;
    }
};

Box boxAround(double cx, double cy, double w, double h)
{
    return {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
}

// The heads-up display's menu buttons (menu, speed switch, pause) swallow any tap on them.
const Box kHudButtons[] = {boxAround(40, 458, 40, 40), boxAround(680, 458, 52, 34),
                           boxAround(760, 458, 40, 40)};

bool onScreenAndFree(TapPoint p)
{
    if (p.x < 1 || p.x > 789 || p.y < 1 || p.y > 479) {
        return false;
    }
    for (const Box& b : kHudButtons) {
        if (b.contains(p, 3)) {
            return false;
        }
    }
    return true;
}

} // namespace

TapPoint MenuGeometry::cellCentre(int cell)
{
    // Cell 0 has its centre at (33, 450) and cell 95 at (759, 30).
    return {(cell % 12) * kCellWidth + kCellWidth / 2, (7 - cell / 12) * kCellHeight + kCellHeight / 2};
}

int MenuGeometry::cellAt(TapPoint p)
{
    // Twelve columns end at 792, so holding x at 790 keeps the right edge in column 11 instead of
    // running into the next row.
    const double x = p.x >= 790 ? 790 : p.x;
    const int cell = static_cast<int>(x / kCellWidth) - static_cast<int>(p.y / kCellHeight) * 12 + 84;
    return cell >= 0 && cell < 96 ? cell : -1;
}

std::optional<TapPoint> MenuGeometry::cellTap(int cell, const bool pathCells[96])
{
    const TapPoint c = cellCentre(cell);
    std::optional<TapPoint> best;
    double bestScore = -1;
    for (double dx = -24; dx <= 24; dx += 4) {
        for (double dy = -22; dy <= 22; dy += 2) {
            const TapPoint p{c.x + dx, c.y + dy};
            if (!onScreenAndFree(p) || cellAt(p) != cell) {
                continue;
            }
            // Distance to the nearest road cell's walking line (a quarter cell below its centre).
            double nearest = 1e9;
            for (int other = 0; other < 96; ++other) {
                if (pathCells[other]) {
                    const TapPoint r = cellCentre(other);
                    nearest = std::min(nearest, std::hypot(p.x - r.x, p.y - (r.y - kCellHeight / 4)));
                }
            }
            // The small penalty settles near ties in favour of the centre: 10 points off costs
            // 0.1. With no road cells the centre itself wins, if it is free.
            const double score = nearest - 0.01 * std::hypot(dx, dy);
            if (score > bestScore) {
                best = p, bestScore = score;
            }
        }
    }
    return best;
}

} // namespace bot
