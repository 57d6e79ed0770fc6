#pragma once

#include "engine/core/Node.h"
#include "engine/platform/TmxMap.h"

#include <string>

namespace engine {

/// A TMX map on screen: one child node per visible tile layer (named by `getLayer`), each tile a
/// sprite cut from its tileset's texture, drawn in file order. The node's content size is the map
/// in pixels (width × tile width, height × tile height), origin at its bottom-left; objects keep
/// their map-pixel coordinates (y from the bottom) so they match positions inside the node.
class TmxTiledMap : public Node
{
public:
    /// Loads the map asset `fileName`. Null when it is missing (reported as a missing asset) or
    /// broken (logged with its name); callers must handle that. A missing tileset picture is
    /// reported and its tiles are left out. Autoreleased.
    static TmxTiledMap* create(const std::string& fileName, const TmxLimits& limits = TmxLimits());
    /// The same from an already parsed map.
    static TmxTiledMap* createWithMap(TmxMap map);

    const TmxMap& getMap() const { return m_map; }
    /// The object group, or null.
    const TmxObjectGroup* getObjectGroup(const std::string& name) const
    {
        return m_map.objectGroupNamed(name);
    }
    /// The node holding a tile layer's sprites, or null.
    Node* getLayer(const std::string& name) const;
    /// Map size in tiles and tile size in pixels.
    Size getMapSize() const;
    Size getTileSize() const;

private:
    TmxTiledMap() = default;
    bool initWithMap(TmxMap map);

    TmxMap m_map;
    std::vector<std::pair<std::string, Node*>> m_layers;
};

} // namespace engine
