#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Renderer.h"
#include "engine/core/SmallObjectPool.h"
#include "engine/core/Texture.h"

#include <string>
#include <vector>

namespace engine {

/// A text of fixed-size glyphs cut from a character-map image: glyph i of the map (row by row,
/// `itemWidth` × `itemHeight` pixels each) shows the character `firstChar` + i. The content size
/// is the number of characters × the item size; the anchor defaults to the centre. Characters
/// the map does not hold take their place but draw nothing. A missing map is reported once and
/// the label keeps its size. The map is resolved like a sprite's picture: a frame of the
/// sprite-frame cache (not rotated) first, else an image file.
class LabelAtlas : public Node
{
public:
    /// Autoreleased.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, char firstChar);

    const std::string& getString() const { return m_text; }
    void setString(const std::string& text);
    Texture* getTexture() const { return m_texture.get(); }
    const std::string& getCharMapFile() const { return m_charMapFile; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    LabelAtlas();

    std::string m_text;
    std::string m_charMapFile;
    RefPtr<Texture> m_texture;
    // The map's area inside the texture, in pixels from the top-left.
    Rect m_mapRect;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    char m_firstChar = '0';
    // In the small-object pool: a game shows short numbers (a reward, a price) by the hundred a
    // minute, each a label of its own.
    std::vector<Vertex, PoolAllocator<Vertex>> m_vertices;
    std::vector<int, PoolAllocator<int>> m_indices;
};

} // namespace engine
