/*
 * Turns a string into textured quads, one per character found in the map. `create` resolves the
 * map and stores the cell size and first character before it calls `setString`, which reads them
 * to build vertices and indices in node space. `draw` leaves that stored geometry alone and
 * applies position, colour and opacity to a copy, so moving or tinting the label needs no rebuild.
 */
#include "engine/core/LabelAtlas.h"

#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, char firstChar)
{
    auto* label = new LabelAtlas();
    label->m_charMapFile = charMapFile;
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(charMapFile);
    // A rotated frame is passed over, because the cell arithmetic in `setString` assumes upright
    // rows and columns; the name is then tried as an image file.
    if (frame && !frame->isRotated()) {
        label->m_texture = frame->getTexture();
        label->m_mapRect = frame->getRect();
    } else if (Texture* texture = TextureCache::shared().addImage(charMapFile)) {
        label->m_texture = texture;
        label->m_mapRect =
            Rect(0, 0, static_cast<float>(texture->pixelWidth()), static_cast<float>(texture->pixelHeight()));
    }
    label->m_itemWidth = itemWidth > 0 ? itemWidth : 0;
    label->m_itemHeight = itemHeight > 0 ? itemHeight : 0;
    label->m_firstChar = firstChar;
    label->setString(text);
    label->autorelease();
    return label;
}

LabelAtlas::LabelAtlas()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

void LabelAtlas::setString(const std::string& text)
{
    // Empty text is let through even when unchanged: a new label already holds an empty string,
    // and `create` still needs the content size set.
    if (text == m_text && !m_text.empty()) {
        return;
    }
    m_text = text;
    setContentSize(Size(static_cast<float>(text.size() * static_cast<std::size_t>(m_itemWidth)),
                        static_cast<float>(m_itemHeight)));
    // Glyph corners in node space; colour and world position are filled in at draw time.
    m_vertices.clear();
    // Cleared before the early return, so a label without a map or with a zero cell size has no
    // vertices and `draw` stops at once.
    m_indices.clear();
    if (!m_texture || m_itemWidth == 0 || m_itemHeight == 0) {
        return;
    }
    m_vertices.reserve(text.size() * 4);
    m_indices.reserve(text.size() * 6);
    const int texW = m_texture->pixelWidth();
    const int texH = m_texture->pixelHeight();
    // Integer division drops partial cells: a 105 pixel wide map with 10 pixel items has 10
    // columns. A map narrower than one item has 0, which the loop must test before dividing by it.
    const int columns = static_cast<int>(m_mapRect.size.width) / m_itemWidth;
    const int rows = static_cast<int>(m_mapRect.size.height) / m_itemHeight;
    const int mapX = static_cast<int>(m_mapRect.origin.x);
    const int mapY = static_cast<int>(m_mapRect.origin.y);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The unsigned casts keep bytes above 127 from turning negative. With '0' as first
        // character, '7' is glyph 7 and a space is -16, which is skipped; `i` still advances,
        // leaving a gap one item wide.
        const int glyph = static_cast<unsigned char>(text[i]) - static_cast<unsigned char>(m_firstChar);
        if (glyph < 0 || columns == 0 || glyph >= columns * rows) {
            continue;
        }
        const int glyphColumn = glyph % columns;
        const int glyphRow = glyph / columns;
        const float u0 = static_cast<float>(mapX + glyphColumn * m_itemWidth) / static_cast<float>(texW);
        const float u1 = u0 + static_cast<float>(m_itemWidth) / static_cast<float>(texW);
        // v grows downwards in the map while y grows upwards in the node, so v0 is paired with the
        // top corners and v1 with the bottom ones.
        const float v0 = static_cast<float>(mapY + glyphRow * m_itemHeight) / static_cast<float>(texH);
        const float v1 = v0 + static_cast<float>(m_itemHeight) / static_cast<float>(texH);
        const float x0 = static_cast<float>(i) * static_cast<float>(m_itemWidth);
        const float x1 = x0 + static_cast<float>(m_itemWidth);
        const float y1 = static_cast<float>(m_itemHeight);
        // Taken from the vertex count and not from `i`, since skipped characters add no vertices.
        const int base = static_cast<int>(m_vertices.size());
        m_vertices.push_back({x0, 0, u0, v1});
        m_vertices.push_back({x1, 0, u1, v1});
        m_vertices.push_back({x0, y1, u0, v0});
        m_vertices.push_back({x1, y1, u1, v0});
        for (int index : {0, 1, 2, 2, 1, 3}) {
            m_indices.push_back(base + index);
        }
    }
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (m_vertices.empty()) {
        return;
    }
    // Small texts: transform into a stack buffer in chunks rather than allocate per frame.
    constexpr std::size_t kChunkGlyphs = 32;
    Vertex world[kChunkGlyphs * 4];
    int indices[kChunkGlyphs * 6];
    const Color3B& color = getColor();
    const std::size_t glyphs = m_vertices.size() / 4;
    // 40 glyphs go out as two draw calls, of 32 and 8.
    for (std::size_t first = 0; first < glyphs; first += kChunkGlyphs) {
        const std::size_t count = std::min(kChunkGlyphs, glyphs - first);
        for (std::size_t v = 0; v < count * 4; ++v) {
            Vertex vertex = m_vertices[first * 4 + v];
            const Vec2 p = nodeToWorld.apply(Vec2(vertex.x, vertex.y));
            vertex.x = p.x;
            vertex.y = p.y;
            vertex.r = color.r;
            vertex.g = color.g;
            vertex.b = color.b;
            vertex.a = getOpacity();
            world[v] = vertex;
        }
        // Stored indices count from the first vertex of the whole text, but each chunk is
        // submitted from vertex 0. The second chunk starts at glyph 32, so 128 is subtracted.
        for (std::size_t i = 0; i < count * 6; ++i) {
            indices[i] = m_indices[first * 6 + i] - static_cast<int>(first * 4);
        }
        renderer.drawTriangles(m_texture.get(), world, static_cast<int>(count * 4), indices,
                               static_cast<int>(count * 6));
    }
}

} // namespace engine
