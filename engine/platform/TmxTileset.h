#pragma once

#include <string>

namespace engine {

/// A tileset of a TMX map: one image cut into tiles, numbered from `firstGid`.
struct TmxTileset
{
    int firstGid = 1;
    std::string name;
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int columns = 0;
    int tileCount = 0;
    /// The image as the file names it (resolved through FileUtils when drawn).
    std::string image;
    int imageWidth = 0;
    int imageHeight = 0;

    bool containsGid(unsigned gid) const
    {
        return gid >= static_cast<unsigned>(firstGid) && gid < static_cast<unsigned>(firstGid + tileCount);
    }
};

} // namespace engine
