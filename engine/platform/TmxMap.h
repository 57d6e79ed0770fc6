#pragma once

#include "engine/platform/TmxLimits.h"
#include "engine/platform/TmxObjectGroup.h"
#include "engine/platform/TmxTileLayer.h"
#include "engine/platform/TmxTileset.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A parsed TMX tile map (orthogonal): its size, tilesets, tile layers and object groups.
/// Layer data may be XML, CSV or base64 (uncompressed, zlib or gzip).
class TmxMap
{
public:
    /// Parses TMX text. External tilesets (.tsx) are read through FileUtils relative to
    /// `directory` (the folder of the map's asset name, may be empty). Nothing on failure;
    /// `error` then says why.
    /// Tileset sources and image names that are absolute or have a ".." component are refused: a
    /// map may only name files inside the asset folders.
    static std::optional<TmxMap> parse(const std::string& xmlText, const std::string& directory = {},
                                       std::string* error = nullptr, const TmxLimits& limits = TmxLimits());

    /// Reads and parses a map asset; a missing file is reported as a missing asset, a broken one
    /// logged with its name.
    static std::optional<TmxMap> loadFile(const std::string& assetName,
                                          const TmxLimits& limits = TmxLimits());

    int width() const { return m_width; }
    int height() const { return m_height; }
    int tileWidth() const { return m_tileWidth; }
    int tileHeight() const { return m_tileHeight; }
    const std::string& orientation() const { return m_orientation; }
    const std::map<std::string, std::string>& properties() const { return m_properties; }

    const std::vector<TmxTileset>& tilesets() const { return m_tilesets; }
    const std::vector<TmxTileLayer>& layers() const { return m_layers; }
    const std::vector<TmxObjectGroup>& objectGroups() const { return m_objectGroups; }

    /// Null when there is no layer or group of that name.
    const TmxTileLayer* layerNamed(const std::string& name) const;
    const TmxObjectGroup* objectGroupNamed(const std::string& name) const;
    /// The tileset a tile id (flip bits ignored) belongs to, or null.
    const TmxTileset* tilesetForGid(std::uint32_t gid) const;

private:
    int m_width = 0;
    int m_height = 0;
    int m_tileWidth = 0;
    int m_tileHeight = 0;
    std::string m_orientation = "orthogonal";
    std::map<std::string, std::string> m_properties;
    std::vector<TmxTileset> m_tilesets;
    std::vector<TmxTileLayer> m_layers;
    std::vector<TmxObjectGroup> m_objectGroups;
};

} // namespace engine
