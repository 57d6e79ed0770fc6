#pragma once

#include "engine/core/Node.h"
#include "engine/core/Quad.h"
#include "engine/core/RefPtr.h"
#include "engine/core/SpriteFrame.h"

#include <string>

namespace engine {

class Texture;

/// A picture drawn as one textured quad through the node's world transform, tinted by its
/// colour and opacity. Its content size is the shown frame's original (untrimmed) size; its
/// anchor defaults to the centre. A picture that cannot be found gives an empty sprite (0 × 0,
/// draws nothing) and the name is reported once as a missing asset.
class Sprite : public Node
{
public:
    /// An empty sprite.
    static Sprite* create();
    /// The picture `name`: a frame of the sprite-frame cache, else an image file of that name.
    static Sprite* create(const std::string& name);
    /// The same resolution as `create(name)` (frame first, then image file).
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);
    /// A part of a texture; `rect` in pixels from the texture's top-left corner.
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);

    Sprite* asSprite() override { return this; }

    bool init() override;

    /// Shows `frame` (null empties the sprite). Position, anchor, scale and the rest stay.
    void setDisplayFrame(SpriteFrame* frame);
    /// Shows the picture `name`, resolved as in `create(name)`; a missing one empties the sprite.
    /// Returns false when it was missing.
    bool setDisplayFrameWithName(const std::string& name);
    SpriteFrame* getDisplayFrame() const { return m_frame.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return m_frame.get() == frame; }
    /// The name of the frame or image file shown ("" when empty or unnamed).
    const std::string& getFrameName() const;

    /// Shows the rectangle `rect` (pixels, from the top-left) of the current texture, untrimmed;
    /// the content size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_rect; }
    Texture* getTexture() const { return m_texture.get(); }
    bool isTextureRectRotated() const { return m_rotated; }

    bool isFlipX() const { return m_flipX; }
    void setFlipX(bool flip);
    bool isFlipY() const { return m_flipY; }
    void setFlipY(bool flip);

    /// The quad in this node's space, as drawn (after trimming offsets and flips).
    const Quad& getQuad() const;

    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Sprite();

    /// Resolves a picture name: frame cache, then image file. Null (reported) when missing.
    static SpriteFrame* resolveFrame(const std::string& name);

private:
    void updateQuad() const;

    RefPtr<SpriteFrame> m_frame;
    RefPtr<Texture> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    bool m_flipX = false;
    bool m_flipY = false;
    mutable Quad m_quad;
    mutable bool m_quadDirty = true;
};

} // namespace engine
