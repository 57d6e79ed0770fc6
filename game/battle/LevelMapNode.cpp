/*
 * Turns a tile map into child sprites, one for each drawable cell. For every visible layer it
 * reads the cell's tile number, finds the tileset, cuts the tile's rectangle out of that picture
 * and places the sprite with the layer's z order. The node's size is the whole map in unscaled
 * pixels.
 */
#include "game/battle/LevelMapNode.h"

#include "engine/core/Sprite.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/TmxMap.h"

LevelMapNode* LevelMapNode::create(const engine::TmxMap& map)
{
    LevelMapNode* node = new LevelMapNode();
    node->init();
    node->setAnchorPoint(engine::Vec2(0, 0));
    node->buildTiles(map);
    node->autorelease();
    return node;
}

void LevelMapNode::buildTiles(const engine::TmxMap& map)
{
    const float tileWidth = static_cast<float>(map.tileWidth());
    const float tileHeight = static_cast<float>(map.tileHeight());
    setContentSize(engine::Size(tileWidth * static_cast<float>(map.width()),
                                tileHeight * static_cast<float>(map.height())));
    int z = 0;
    for (const engine::TmxTileLayer& layer : map.layers()) {
        if (!layer.visible) {
            // A hidden layer still uses up its z, so z stays equal to the layer's index in the
            // file.
            ++z;
            continue;
        }
        for (int y = 0; y < layer.height; ++y) {
            for (int x = 0; x < layer.width; ++x) {
                // Cells are stored row by row: in a layer 30 wide, x 4 and y 2 is entry 64. The
                // high bits carry flip flags and must be masked off before the tileset lookup.
                const std::uint32_t raw = layer.gids[static_cast<std::size_t>(y * layer.width + x)];
                const std::uint32_t gid = raw & engine::TmxTileLayer::kGidMask;
                if (gid == 0) {
                    continue;
                }
                const engine::TmxTileset* tileset = map.tilesetForGid(gid);
                // `columns` is a divisor below, so zero has to be skipped here.
                if (!tileset || tileset->columns <= 0) {
                    continue;
                }
                engine::Texture* texture = engine::TextureCache::shared().addImage(tileset->image);
                if (!texture) {
                    continue;
                }
                // With firstGid 1 and 10 columns, gid 24 is local 23: column 3, row 2. For
                // 32-pixel tiles with margin 1 and spacing 2, its rectangle starts at 1 + 3 × 34 =
                // 103 and 1 + 2 × 34 = 69.
                const int local = static_cast<int>(gid) - tileset->firstGid;
                const int column = local % tileset->columns;
                const int row = local / tileset->columns;
                const engine::Rect rect(
                    static_cast<float>(tileset->margin + column * (tileset->tileWidth + tileset->spacing)),
                    static_cast<float>(tileset->margin + row * (tileset->tileHeight + tileset->spacing)),
                    static_cast<float>(tileset->tileWidth), static_cast<float>(tileset->tileHeight));
                engine::Sprite* tile = engine::Sprite::createWithTexture(texture, rect);
                tile->setAnchorPoint(engine::Vec2(0, 0));
                // Map rows count from the top but node positions from the bottom, so row 0 of a
                // 20-row map lands at 19 tile heights.
                tile->setPosition(static_cast<float>(x) * tileWidth,
                                  static_cast<float>(map.height() - 1 - y) * tileHeight);
                tile->setFlipX((raw & engine::TmxTileLayer::kFlipHorizontal) != 0);
                tile->setFlipY((raw & engine::TmxTileLayer::kFlipVertical) != 0);
                // Scales a layer opacity of 0 to 1 to a byte, dropping the fraction: 0.5 becomes
                // 127.
                tile->setOpacity(static_cast<std::uint8_t>(layer.opacity * 255.0f));
                addChild(tile, z);
            }
        }
        ++z;
    }
}
