/*
 * Works out per-cell facts from a map design: where roads run and how their pieces join, which
 * cells can be built on, which lie under objects. The constructor fills the arrays, expanding each
 * path with walkedCells and linking neighbours with bitTowards; the queries afterwards only read
 * them. Cells are numbered row by row from the top left, so the remainder by kGridColumns is the
 * column and the quotient the row.
 */
#include "tools/levelgen/MapGrid.h"

#include <cstdlib>

namespace levelgen {

namespace {

// One bit per side, so sides combine without clashing: a straight west-east piece is 8 + 2 = 10.
// TileArt adds this sum to its path tile base, so the values also decide the tile id.
constexpr int kNorth = 1;
constexpr int kEast = 2;
constexpr int kSouth = 4;
constexpr int kWest = 8;

// The mask bit pointing from cell a to its neighbour b, 0 when they are not neighbours.
int bitTowards(int a, int b)
{
    // Columns and rows are compared because cell numbers alone mislead: with 12 columns, 11 and 12
    // are consecutive but lie at opposite ends of two rows, and give 0.
    const int ac = a % kGridColumns, ar = a / kGridColumns;
    const int bc = b % kGridColumns, br = b / kGridColumns;
    if (ac == bc && br == ar - 1) {
        return kNorth;
    }
    if (ac == bc && br == ar + 1) {
        return kSouth;
    }
    if (ar == br && bc == ac + 1) {
        return kEast;
    }
    if (ar == br && bc == ac - 1) {
        return kWest;
    }
    return 0;
}

} // namespace

// Each point is joined to the last cell kept, which is not added twice: 12, 15, 39 gives 12, 13,
// 14, 15, 27, 39. A repeated point adds nothing.
std::vector<int> MapGrid::walkedCells(const PathDesign& path)
{
    std::vector<int> cells;
    for (int p : path.points) {
        if (!inGrid(p)) {
            continue;
        }
        if (cells.empty()) {
            cells.push_back(p);
            continue;
        }
        const int from = cells.back();
        const int fc = from % kGridColumns, fr = from / kGridColumns;
        const int tc = p % kGridColumns, tr = p / kGridColumns;
        if (fc != tc && fr != tr) {
            // Not a straight run; the check reports it. Keep the corner so the rest still draws.
            cells.push_back(p);
            continue;
        }
        const int dc = tc > fc ? 1 : tc < fc ? -1 : 0;
        const int dr = tr > fr ? 1 : tr < fr ? -1 : 0;
        int c = fc, r = fr;
        while (c != tc || r != tr) {
            c += dc;
            r += dr;
            cells.push_back(r * kGridColumns + c);
        }
    }
    return cells;
}

MapGrid::MapGrid(const MapDesign& map)
{
    m_pathIndex.fill(-1);
    for (std::size_t i = 0; i < map.paths.size(); ++i) {
        const PathDesign& path = map.paths[i];
        const std::vector<int> cells = walkedCells(path);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const int cell = cells[k];
            if (m_pathIndex[cell] < 0) {
                m_pathIndex[cell] = static_cast<int>(i);
            }
            // Cells on either side of a diagonal jump are not neighbours and add 0 here, so no
            // joint is drawn between them.
            int mask = 0;
            if (k > 0) {
                mask |= bitTowards(cell, cells[k - 1]);
            }
            if (k + 1 < cells.size()) {
                mask |= bitTowards(cell, cells[k + 1]);
            }
            // The road comes in from beyond the map edge where a path starts on the border.
            if (k == 0 && path.direction >= 0) {
                // The direction is the way of walking, so the opening is on the opposite side: 3
                // walks right and opens the west edge, 0 walks up and opens the south edge.
                const int c = cell % kGridColumns, r = cell / kGridColumns;
                const int dir = path.direction;
                if (dir == 3 && c == 0) {
                    mask |= kWest;
                } else if (dir == 1 && c == kGridColumns - 1) {
                    mask |= kEast;
                } else if (dir == 2 && r == 0) {
                    mask |= kNorth;
                } else if (dir == 0 && r == kGridRows - 1) {
                    mask |= kSouth;
                }
            }
            // A lone point still shows as a path piece.
            m_pathMask[cell] |= mask == 0 ? kNorth : mask;
        }
    }
    for (const SiteDesign& site : map.sites) {
        for (int cell : site.rect.cells()) {
            m_site[cell] = true;
        }
    }
    for (const MapObjectDesign& object : map.objects) {
        for (int cell : object.rect.cells()) {
            m_object[cell] = true;
        }
    }
}

std::vector<CellRect> MapGrid::siteRects() const
{
    // Cells are struck off this copy once covered, so the rectangles never overlap and m_site
    // stays intact.
    std::array<bool, kCellCount> left = m_site;
    std::vector<CellRect> rects;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (!left[cell]) {
            continue;
        }
        CellRect r;
        r.column = cell % kGridColumns;
        r.row = cell / kGridColumns;
        r.columns = 1;
        // The column limit keeps a run from wrapping into the next row.
        while (r.column + r.columns < kGridColumns && left[cell + r.columns]) {
            ++r.columns;
        }
        r.rows = 1;
        for (;;) {
            const int nextRow = r.row + r.rows;
            if (nextRow >= kGridRows) {
                break;
            }
            // A row joins only if it is free across the whole width: sites 0, 1, 2, 12, 13 give a
            // 3 x 1 and a 2 x 1 rectangle.
            bool full = true;
            for (int c = r.column; c < r.column + r.columns; ++c) {
                full = full && left[nextRow * kGridColumns + c];
            }
            if (!full) {
                break;
            }
            ++r.rows;
        }
        for (int covered : r.cells()) {
            left[covered] = false;
        }
        rects.push_back(r);
    }
    return rects;
}

} // namespace levelgen
