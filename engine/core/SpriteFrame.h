#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Texture.h"

#include <string>

namespace engine {

/// A picture inside a texture: the rectangle it occupies (pixels, origin at the texture's
/// top-left), whether it is stored turned 90° clockwise, and the untrimmed original size with the
/// offset of the trimmed centre from the original centre (points, y up).
class SpriteFrame : public Ref
{
public:
    /// The whole of `rect` is the picture (no trimming, not rotated). Autoreleased.
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    /// A sheet frame. Autoreleased. `rect` is the stored size (not swapped when rotated).
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);

    Texture* getTexture() const { return m_texture.get(); }
    /// The picture's rectangle in the texture, in pixels, with the picture's own width and
    /// height (when rotated, it covers height × width pixels in the texture).
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Vec2& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }

    /// The name the frame is known by (its cache name, or the image file it was made from).
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

private:
    SpriteFrame() = default;

    RefPtr<Texture> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
    std::string m_name;
};

} // namespace engine
