/*
 * Builds a node tree that draws a TMX map: one child node per tile layer and one sprite per tile
 * that can be drawn. create loads the map and createWithMap takes one already parsed; both end in
 * initWithMap, which keeps the map and creates the sprites once. Object groups are not drawn.
 */
#include "engine/platform/TmxTiledMap.h"

#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/core/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

TmxTiledMap* TmxTiledMap::create(const std::string& fileName, const TmxLimits& limits)
{
    std::optional<TmxMap> map = TmxMap::loadFile(fileName, limits);
    if (!map) {
        return nullptr;
    }
    return createWithMap(std::move(*map));
}

TmxTiledMap* TmxTiledMap::createWithMap(TmxMap map)
{
    auto* node = new TmxTiledMap();
    // A failed node has not been passed to autorelease yet, so it must be deleted here.
    if (!node->initWithMap(std::move(map))) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool TmxTiledMap::initWithMap(TmxMap map)
{
    if (!Node::init()) {
        return false;
    }
    m_map = std::move(map);
    const float tileWidth = static_cast<float>(m_map.tileWidth());
    const float tileHeight = static_cast<float>(m_map.tileHeight());
    setContentSize(
        Size(static_cast<float>(m_map.width()) * tileWidth, static_cast<float>(m_map.height()) * tileHeight));
    setAnchorPoint(Vec2(0, 0));
    bool reportedDiagonal = false;
    int zOrder = 0;
    for (const TmxTileLayer& layer : m_map.layers()) {
        Node* layerNode = Node::create();
        layerNode->setContentSize(getContentSize());
        layerNode->setVisible(layer.visible);
        // File order becomes z order, 0 for the first layer. Hidden layers are added too, so
        // getLayer can find them and they can be shown later.
        addChild(layerNode, zOrder++);
        m_layers.emplace_back(layer.name, layerNode);
        // Rounds to the nearest step: an opacity of 0.5 gives floor(127.5 + 0.5) = 128.
        const auto opacity =
            static_cast<std::uint8_t>(std::floor(std::clamp(layer.opacity, 0.0f, 1.0f) * 255.0f + 0.5f));
        for (int row = 0; row < layer.height; ++row) {
            for (int column = 0; column < layer.width; ++column) {
                // Indexed without a bounds check, relying on parse to accept only layers with
                // exactly width * height ids.
                const std::uint32_t raw =
                    layer.gids[static_cast<std::size_t>(row) * static_cast<std::size_t>(layer.width) +
                               static_cast<std::size_t>(column)];
                const std::uint32_t gid = raw & TmxTileLayer::kGidMask;
                if (gid == 0) {
                    continue;
                }
                const TmxTileset* tileset = m_map.tilesetForGid(gid);
                Texture* texture = tileset ? TextureCache::shared().addImage(tileset->image) : nullptr;
                if (!tileset || !texture) {
                    continue;
                }
                // With firstGid 101 and 8 columns, id 119 is local tile 18, in column 2 and row 2.
                // For 32 pixel tiles with margin 1 and spacing 2, its rectangle starts at 1 + 2 *
                // 34 = 69 both ways.
                const int local = static_cast<int>(gid) - tileset->firstGid;
                const int tileColumn = local % tileset->columns;
                const int tileRow = local / tileset->columns;
                const Rect rect(
                    static_cast<float>(tileset->margin +
                                       tileColumn * (tileset->tileWidth + tileset->spacing)),
                    static_cast<float>(tileset->margin + tileRow * (tileset->tileHeight + tileset->spacing)),
                    static_cast<float>(tileset->tileWidth), static_cast<float>(tileset->tileHeight));
                // The columns and tile count come from the map's files, not from the loaded
                // picture, so a smaller picture can leave a tile outside it; that cell stays
                // empty.
                if (rect.getMaxX() > static_cast<float>(texture->pixelWidth()) ||
                    rect.getMaxY() > static_cast<float>(texture->pixelHeight())) {
                    continue;
                }
                Sprite* tile = Sprite::createWithTexture(texture, rect);
                // Anchored at its lower left corner, a tile in row 0 of a 10-row layer with 32
                // pixel cells sits at y 288, and one in row 9 at y 0.
                tile->setAnchorPoint(Vec2(0, 0));
                // Rows count from the top in the file; tiles taller than a cell stand on its bottom.
                tile->setPosition(static_cast<float>(column) * tileWidth,
                                  static_cast<float>(layer.height - 1 - row) * tileHeight);
                tile->setFlipX((raw & TmxTileLayer::kFlipHorizontal) != 0);
                tile->setFlipY((raw & TmxTileLayer::kFlipVertical) != 0);
                tile->setOpacity(opacity);
                // The flag lives outside the layer loop, so the warning appears once per map,
                // naming the first layer concerned.
                if ((raw & TmxTileLayer::kFlipDiagonal) != 0 && !reportedDiagonal) {
                    reportedDiagonal = true;
                    ENGINE_LOG_WARNING("TMX layer %s: diagonally flipped tiles are drawn unflipped",
                                       layer.name.c_str());
                }
                layerNode->addChild(tile);
            }
        }
    }
    return true;
}

// Returns the first layer node with this name in file order, or null.
Node* TmxTiledMap::getLayer(const std::string& name) const
{
    for (const auto& [layerName, node] : m_layers) {
        if (layerName == name) {
            return node;
        }
    }
    return nullptr;
}

// Counted in tiles; the content size is the one in pixels.
Size TmxTiledMap::getMapSize() const
{
    return Size(static_cast<float>(m_map.width()), static_cast<float>(m_map.height()));
}

Size TmxTiledMap::getTileSize() const
{
    return Size(static_cast<float>(m_map.tileWidth()), static_cast<float>(m_map.tileHeight()));
}

} // namespace engine
