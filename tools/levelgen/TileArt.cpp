#include "tools/levelgen/TileArt.h"

#include "tools/levelgen/MapGrid.h"

#include <cstdint>

namespace levelgen {

namespace {

// A fixed scramble of (theme, level, cell, salt), so the same design always gets the same art.
std::uint32_t scramble(int theme, int level, int cell, std::uint32_t salt)
{
    std::uint32_t h = static_cast<std::uint32_t>(theme * 7919 + level * 104729 + cell * 31) ^ salt;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

} // namespace

TileArt::TileArt(const MapDesign& map)
{
    const MapGrid grid(map);
    m_hasGround = map.hasGround;
    m_ground.fill(-1);
    m_path.fill(-1);
    m_scenery.fill(-1);
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (grid.isPath(cell)) {
            m_path[cell] = kPathTileBase + grid.pathMask(cell);
        }
        if (!m_hasGround) {
            continue;
        }
        m_ground[cell] = map.groundTile;
        // About one plain cell in four shows a variant of the ground.
        if (!map.groundSprinkle.empty() && scramble(map.theme, map.level, cell, 0x9e37u) % 4 == 0) {
            const auto pick = scramble(map.theme, map.level, cell, 0x51edu) % map.groundSprinkle.size();
            m_ground[cell] = map.groundSprinkle[pick];
        }
    }
    for (const TileChoice& choice : map.groundChoices) {
        for (int cell : choice.cells) {
            if (MapGrid::inGrid(cell) && m_hasGround) {
                m_ground[cell] = choice.tile;
            }
        }
    }
    for (const TileChoice& choice : map.sceneryChoices) {
        for (int cell : choice.cells) {
            if (MapGrid::inGrid(cell)) {
                m_scenery[cell] = choice.tile;
            }
        }
    }
    // Props only on bare ground: never on a road, a buildable cell or under a map object.
    if (!map.scenerySprinkle.empty()) {
        for (int cell = 0; cell < kCellCount; ++cell) {
            if (grid.isPath(cell) || grid.isSite(cell) || grid.isObject(cell) || m_scenery[cell] >= 0) {
                continue;
            }
            if (scramble(map.theme, map.level, cell, 0x2545u) % 10 < 3) {
                const auto pick = scramble(map.theme, map.level, cell, 0x7a3bu) % map.scenerySprinkle.size();
                m_scenery[cell] = map.scenerySprinkle[pick];
            }
        }
    }
}

} // namespace levelgen
