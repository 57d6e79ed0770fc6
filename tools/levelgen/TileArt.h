#pragma once

#include "tools/levelgen/LevelDesign.h"

#include <array>

namespace levelgen {

/// The tile ids of a map's three tile layers (-1 = no tile), worked out from a design: the path
/// pieces by connection mask, the ground and the scenery the design chose or sprinkled.
class TileArt
{
public:
    static constexpr int kPathTileBase = 16;

    explicit TileArt(const MapDesign& map);

    bool hasGround() const { return m_hasGround; }
    int ground(int cell) const { return m_ground[cell]; }
    int path(int cell) const { return m_path[cell]; }
    int scenery(int cell) const { return m_scenery[cell]; }

private:
    bool m_hasGround = true;
    std::array<int, kCellCount> m_ground{};
    std::array<int, kCellCount> m_path{};
    std::array<int, kCellCount> m_scenery{};
};

} // namespace levelgen
