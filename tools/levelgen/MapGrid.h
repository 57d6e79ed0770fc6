#pragma once

#include "tools/levelgen/LevelDesign.h"

#include <array>
#include <vector>

namespace levelgen {

/// What each cell of a map holds, worked out from a design: path cells with their connection
/// masks (north 1, east 2, south 4, west 8), buildable cells, cells under map objects.
class MapGrid
{
public:
    explicit MapGrid(const MapDesign& map);

    /// Every cell a path walks through, corners and the straight runs between them. Only points
    /// on the grid count; flip markers are skipped.
    static std::vector<int> walkedCells(const PathDesign& path);

    bool isPath(int cell) const { return inGrid(cell) && m_pathMask[cell] != 0; }
    int pathMask(int cell) const { return inGrid(cell) ? m_pathMask[cell] : 0; }
    bool isSite(int cell) const { return inGrid(cell) && m_site[cell]; }
    bool isObject(int cell) const { return inGrid(cell) && m_object[cell]; }
    /// The path that first walks through a cell, or -1.
    int pathAt(int cell) const { return inGrid(cell) ? m_pathIndex[cell] : -1; }

    /// The buildable cells merged into rectangles (row runs grown downwards), top to bottom.
    std::vector<CellRect> siteRects() const;

    static bool inGrid(int cell) { return cell >= 0 && cell < kCellCount; }

private:
    std::array<int, kCellCount> m_pathMask{};
    std::array<int, kCellCount> m_pathIndex{};
    std::array<bool, kCellCount> m_site{};
    std::array<bool, kCellCount> m_object{};
};

} // namespace levelgen
