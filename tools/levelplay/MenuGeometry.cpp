/*
 * Works out where to tap on the battle screen to open a cell's menu, build a tower or upgrade one.
 * Box helpers lay out the icons and buttons around a cell's centre; the tap functions search a
 * raster of points in the wanted area and drop those off screen or too near another button. A
 * search that leaves no point gives an empty optional, which callers have to test. Cells count
 * from 0 at the top left, 12 to a row, while y grows upwards.
 */
#include "tools/levelplay/MenuGeometry.h"

#include <cmath>
#include <vector>

namespace levelplay {

namespace {

struct Box
{
    double x0, y0, x1, y1;
    // Edges count as inside, and a positive margin grows the box on every side.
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

constexpr double kIconWidth = 54;
constexpr double kIconHeight = 58;
constexpr double kButtonSize = 46;
constexpr int kLoadoutSize = 2;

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

// Works in whole points: width 66 gives a gap of 16 and a total of 124. In columns 1 to 11 the
// offset is -62, so the icon centres lie at -62 and +8 from the cell's centre. Column 0 uses 0 and
// +70, as -62 would put the first icon at x = -29.
Box iconBox(int cell, int slot)
{
    const TapPoint c = MenuGeometry::cellCentre(cell);
    const int width = static_cast<int>(MenuGeometry::kCellWidth);
    const int gap = width / 4;
    const int total = kLoadoutSize * static_cast<int>(kIconWidth) + gap * (kLoadoutSize - 1);
    const int x0 = (cell % 12) * width;
    const int room = 12 * width - x0;
    int offset = -total / 2;
    if (total / 2 > x0) {
        offset = 0;
    } else if (total / 2 > room) {
        offset = -total;
    }
    const double x = static_cast<int>(slot * gap + offset + slot * kIconWidth);
    return boxAround(c.x + x, c.y, kIconWidth, kIconHeight);
}

// The two top rows have the button at the side instead of above. Cell 23 is centred at x = 759, so
// a box on its right would reach 816.5, past the 800 wide screen.
Box upgradeBox(int cell)
{
    const TapPoint c = MenuGeometry::cellCentre(cell);
    const double d = 0.75 * kButtonSize;
    if (cell <= 22) {
        return boxAround(c.x + d, c.y, kButtonSize, kButtonSize);
    }
    if (cell == 23) {
        return boxAround(c.x - d, c.y, kButtonSize, kButtonSize);
    }
    return boxAround(c.x, c.y + d, kButtonSize, kButtonSize);
}

// The bottom row is centred at y = 30, so a button below it would be centred at -4.5; that row has
// it at the side.
Box sellBox(int cell)
{
    const TapPoint c = MenuGeometry::cellCentre(cell);
    const double d = 0.75 * kButtonSize;
    if (cell >= 84 && cell <= 94) {
        return boxAround(c.x + d, c.y, kButtonSize, kButtonSize);
    }
    if (cell == 95) {
        return boxAround(c.x - d, c.y, kButtonSize, kButtonSize);
    }
    return boxAround(c.x, c.y - d, kButtonSize, kButtonSize);
}

// The point of `inside` (shrunk by a few points) nearest its centre that is on screen and
// outside every box of `avoid`.
std::optional<TapPoint> pointIn(const Box& inside, const std::vector<Box>& avoid)
{
    const double cx = (inside.x0 + inside.x1) / 2, cy = (inside.y0 + inside.y1) / 2;
    std::optional<TapPoint> best;
    double bestDistance = 1e9;
    for (double x = inside.x0 + 4; x <= inside.x1 - 4; x += 2) {
        for (double y = inside.y0 + 4; y <= inside.y1 - 4; y += 2) {
            const TapPoint p{x, y};
            bool clear = onScreenAndFree(p);
            for (const Box& b : avoid) {
                clear = clear && !b.contains(p, 3);
            }
            const double distance = std::hypot(x - cx, y - cy);
            if (clear && distance < bestDistance) {
                best = p, bestDistance = distance;
            }
        }
    }
    return best;
}

} // namespace

TapPoint MenuGeometry::cellCentre(int cell)
{
    return {(cell % 12) * kCellWidth + kCellWidth / 2, (7 - cell / 12) * kCellHeight + kCellHeight / 2};
}

int MenuGeometry::cellAt(TapPoint p)
{
    // The cap keeps x from 792 on in column 11 instead of running into the next row. As an
    // example, (759, 30) gives 11 - 0 + 84 = 95, while closeTap's (400, -100) gives 102 and so -1.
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
            // Distance from the road decides; the small term, at most about 0.33, settles near
            // ties towards the centre. With no road cells, the free point closest to the centre
            // wins.
            const double score = nearest - 0.01 * std::hypot(dx, dy);
            if (score > bestScore) {
                best = p, bestScore = score;
            }
        }
    }
    return best;
}

std::optional<TapPoint> MenuGeometry::buildTap(int cell, int slot)
{
    return pointIn(iconBox(cell, slot), {upgradeBox(cell), sellBox(cell)});
}

std::optional<TapPoint> MenuGeometry::upgradeTap(int cell)
{
    std::vector<Box> avoid;
    for (int slot = 0; slot < kLoadoutSize; ++slot) {
        avoid.push_back(iconBox(cell, slot));
    }
    // For cells 0 to 22 the two boxes share a corner: upgrade starts 11.5 right of the centre and
    // reaches 23 down, sell reaches 23 right and starts 11.5 down.
    avoid.push_back(sellBox(cell));
    return pointIn(upgradeBox(cell), avoid);
}

} // namespace levelplay
