#pragma once

namespace engine {

/// Bounds on every size and count a TMX map file gives; a file past one is broken. The defaults
/// suit any orthogonal map; a game passes the tighter bounds of its own levels.
struct TmxLimits
{
    int maxSide = 256;        ///< map and layer width and height, in tiles
    int maxTileSide = 1024;   ///< tile width and height, spacing and margin, in pixels
    int maxImageSide = 16384; ///< a tileset image's width and height, in pixels
    int maxTileCount = 65536; ///< tiles in one tileset
    int maxTilesets = 64;
    int maxLayers = 64;
    int maxTotalTiles = 262144; ///< tiles in all layers together (each may become a sprite)
    int maxObjectGroups = 64;
    int maxObjects = 4096; ///< objects in all groups together
};

} // namespace engine
