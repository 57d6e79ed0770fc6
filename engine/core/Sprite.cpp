/*
 * Turns a picture name, a frame or a part of a texture into a textured quad. setDisplayFrame and
 * setTextureRect set the rectangle, offset and content size together and mark the quad dirty.
 * getQuad rebuilds it on the next read, so several changes between two draws cost one rebuild. A
 * setter that alters anything updateQuad reads must set m_quadDirty, or the old quad goes on being
 * drawn.
 */
#include "engine/core/Sprite.h"

#include "engine/core/MissingAssets.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture.h"
#include "engine/core/TextureCache.h"

#include <utility>

namespace engine {
namespace {

const std::string kNoName;

// `init` runs only once the sprite's own init has succeeded. A sprite that fails is deleted
// directly, as it has not been autoreleased yet.
template <typename Init> Sprite* makeSprite(Sprite* sprite, Init init)
{
    if (!sprite->init()) {
        delete sprite;
        return nullptr;
    }
    init(sprite);
    sprite->autorelease();
    return sprite;
}

} // namespace

Sprite::Sprite()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool Sprite::init()
{
    return true;
}

Sprite* Sprite::create()
{
    return makeSprite(new Sprite(), [](Sprite*) {});
}

SpriteFrame* Sprite::resolveFrame(const std::string& name)
{
    if (name.empty()) {
        MissingAssets::report("(empty picture name)");
        return nullptr;
    }
    if (SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name)) {
        return frame;
    }
    Texture* texture = TextureCache::shared().addImage(name);
    if (!texture) {
        return nullptr;
    }
    // This frame is not put in the frame cache, so each call for a plain image file makes a new
    // one, and setDisplayFrame sees it as a change.
    SpriteFrame* frame = SpriteFrame::create(texture, Rect(0, 0, static_cast<float>(texture->pixelWidth()),
                                                           static_cast<float>(texture->pixelHeight())));
    frame->setName(name);
    return frame;
}

Sprite* Sprite::create(const std::string& name)
{
    return makeSprite(new Sprite(), [&name](Sprite* s) { s->setDisplayFrame(resolveFrame(name)); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    return create(name);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return makeSprite(new Sprite(), [frame](Sprite* s) { s->setDisplayFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    if (!texture) {
        return create();
    }
    return createWithTexture(texture, Rect(0, 0, static_cast<float>(texture->pixelWidth()),
                                           static_cast<float>(texture->pixelHeight())));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect)
{
    return makeSprite(new Sprite(), [texture, &rect](Sprite* s) {
        // Must come first: setTextureRect builds the frame from m_texture.
        s->m_texture = texture;
        s->setTextureRect(rect);
    });
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    // Null is never skipped, since an empty sprite may have been given a content size that must go
    // back to zero.
    if (m_frame.get() == frame && frame) {
        return;
    }
    m_frame = frame;
    if (!frame) {
        m_texture = nullptr;
        m_rect = Rect();
        m_rotated = false;
        m_offset = Vec2();
        Node::setContentSize(Size());
    } else {
        m_texture = frame->getTexture();
        m_rect = frame->getRect();
        m_rotated = frame->isRotated();
        m_offset = frame->getOffset();
        Node::setContentSize(frame->getOriginalSize());
    }
    m_quadDirty = true;
}

bool Sprite::setDisplayFrameWithName(const std::string& name)
{
    SpriteFrame* frame = resolveFrame(name);
    setDisplayFrame(frame);
    return frame != nullptr;
}

const std::string& Sprite::getFrameName() const
{
    return m_frame ? m_frame->getName() : kNoName;
}

void Sprite::setTextureRect(const Rect& rect)
{
    m_rect = rect;
    m_rotated = false;
    m_offset = Vec2();
    // The frame is replaced, not edited, because the cache or other sprites may hold the same one.
    if (m_frame && m_frame->getRect() != rect) {
        // Keep the name for the tree dump, but describe the new part of the texture.
        SpriteFrame* part = SpriteFrame::create(m_texture.get(), rect);
        part->setName(m_frame->getName());
        m_frame = part;
    } else if (!m_frame && m_texture) {
        m_frame = SpriteFrame::create(m_texture.get(), rect);
    }
    Node::setContentSize(rect.size);
    m_quadDirty = true;
}

void Sprite::setFlipX(bool flip)
{
    m_flipX = flip;
    m_quadDirty = true;
}

void Sprite::setFlipY(bool flip)
{
    m_flipY = flip;
    m_quadDirty = true;
}

void Sprite::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    // The picture is centred in the content size, so its corners move when that changes.
    m_quadDirty = true;
}

const Quad& Sprite::getQuad() const
{
    if (m_quadDirty) {
        updateQuad();
    }
    return m_quad;
}

void Sprite::updateQuad() const
{
    m_quadDirty = false;
    const Size& content = getContentSize();
    const float w = m_rect.size.width;
    const float h = m_rect.size.height;
    // The trimmed picture sits at its offset from the centre of the original.
    float x0 = (content.width - w) / 2 + m_offset.x;
    float y0 = (content.height - h) / 2 + m_offset.y;
    // Mirrors the box within the content size: at width 100, a picture 60 wide with offset 10
    // starts at 30 and, flipped, at 100 - (30 + 60) = 10.
    if (m_flipX) {
        x0 = content.width - (x0 + w);
    }
    if (m_flipY) {
        y0 = content.height - (y0 + h);
    }
    m_quad.position[0] = {x0, y0};
    m_quad.position[1] = {x0 + w, y0};
    m_quad.position[2] = {x0, y0 + h};
    m_quad.position[3] = {x0 + w, y0 + h};

    // Without a texture the divisor is 1, so the divisions below stay defined.
    const float texW = m_texture ? static_cast<float>(m_texture->pixelWidth()) : 1.0f;
    const float texH = m_texture ? static_cast<float>(m_texture->pixelHeight()) : 1.0f;
    Vec2 bl;
    Vec2 br;
    Vec2 tl;
    Vec2 tr;
    // Positions count up from the bottom while rectangles count down from the texture's top, so
    // the bottom corners take the larger v.
    if (!m_rotated) {
        const float left = m_rect.origin.x / texW;
        const float right = (m_rect.origin.x + w) / texW;
        const float top = m_rect.origin.y / texH;
        const float bottom = (m_rect.origin.y + h) / texH;
        bl = {left, bottom};
        br = {right, bottom};
        tl = {left, top};
        tr = {right, top};
    } else {
        // Stored turned 90° clockwise: the picture's top edge runs down the stored area's right side.
        const float left = m_rect.origin.x / texW;
        // Width and height trade places: a 40 × 20 picture stored at (0, 0) of a 100 × 100 texture
        // covers 20 × 40 there, so right is 0.2 and bottom 0.4.
        const float right = (m_rect.origin.x + h) / texW;
        const float top = m_rect.origin.y / texH;
        const float bottom = (m_rect.origin.y + w) / texH;
        bl = {left, top};
        br = {left, bottom};
        tl = {right, top};
        tr = {right, bottom};
    }
    // Swapping whole corners after the mapping makes a flip work for turned pictures too.
    // Mirroring the position above moves only the trimmed box; this turns the picture inside it.
    if (m_flipX) {
        std::swap(bl, br);
        std::swap(tl, tr);
    }
    if (m_flipY) {
        std::swap(bl, tl);
        std::swap(br, tr);
    }
    m_quad.uv[0] = bl;
    m_quad.uv[1] = br;
    m_quad.uv[2] = tl;
    m_quad.uv[3] = tr;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0) {
        return;
    }
    const Color3B& color = getColor();
    getQuad().submit(renderer, m_texture.get(), nodeToWorld,
                     Color4B(color.r, color.g, color.b, getOpacity()));
}

} // namespace engine
