#pragma once

#include "engine/core/Node.h"

namespace engine {
class TmxMap;
}

/// The tile layers of a level map drawn as sprites, one per tile, in the map's own pixels
/// (960 × 640 for a level); the battle scales it to the window. Layers draw in file order.
class LevelMapNode : public engine::Node
{
public:
    /// A node showing `map`'s visible tile layers; tiles of a missing tileset picture are skipped
    /// (the picture is reported once).
    static LevelMapNode* create(const engine::TmxMap& map);

protected:
    LevelMapNode() = default;
    void buildTiles(const engine::TmxMap& map);
};
