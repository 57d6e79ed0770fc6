/*
 * Draws a cut-down copy of a sprite's quad according to a percentage. The setters clamp what they
 * store, getShownRect() turns those values into a rectangle in node space, and draw() intersects
 * it with the sprite's quad, works out matching texture coordinates and submits a single quad.
 * Texture, colour and quad are read from the sprite at each draw, whereas the content size is
 * copied when the sprite is set.
 */
#include "engine/core/ProgressTimer.h"

#include "engine/core/Texture.h"

#include <algorithm>

namespace engine {
namespace {

float clamp01(float value)
{
    return std::min(1.0f, std::max(0.0f, value));
}

Vec2 lerp(const Vec2& a, const Vec2& b, float t)
{
    return a + (b - a) * t;
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    auto* timer = new ProgressTimer();
    timer->setSprite(sprite);
    timer->autorelease();
    return timer;
}

ProgressTimer::ProgressTimer()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    m_sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage)
{
    m_percentage = std::min(100.0f, std::max(0.0f, percentage));
}

void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    m_midpoint = Vec2(clamp01(midpoint.x), clamp01(midpoint.y));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate)
{
    m_barChangeRate = Vec2(clamp01(rate.x), clamp01(rate.y));
}

Rect ProgressTimer::getShownRect() const
{
    const float alpha = m_percentage / 100.0f;
    const Size& size = getContentSize();
    // Along each axis the shown extent is alpha (rate 1) or everything (rate 0), placed so that
    // it grows out of the midpoint.
    const float extentX = m_barChangeRate.x * alpha + (1 - m_barChangeRate.x);
    const float extentY = m_barChangeRate.y * alpha + (1 - m_barChangeRate.y);
    // The hidden remainder is split by the midpoint: at 25 percent with rate 1 the extent is 0.25,
    // so midpoint 0 starts at 0, 0.5 at 0.375 and 1 at 0.75.
    const float minX = m_midpoint.x * (1 - extentX);
    const float minY = m_midpoint.y * (1 - extentY);
    return Rect(minX * size.width, minY * size.height, extentX * size.width, extentY * size.height);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!m_sprite || !m_sprite->getTexture() || m_percentage <= 0) {
        return;
    }
    const Quad& full = m_sprite->getQuad();
    // Corners 0 and 3 are diagonally opposite, so their min and max give the quad's bounds
    // whichever way round they lie.
    const float qx0 = std::min(full.position[0].x, full.position[3].x);
    const float qx1 = std::max(full.position[0].x, full.position[3].x);
    const float qy0 = std::min(full.position[0].y, full.position[3].y);
    const float qy1 = std::max(full.position[0].y, full.position[3].y);
    const Rect shown = getShownRect();
    const float x0 = std::max(qx0, shown.getMinX());
    const float x1 = std::min(qx1, shown.getMaxX());
    const float y0 = std::max(qy0, shown.getMinY());
    const float y1 = std::min(qy1, shown.getMaxY());
    // An empty intersection draws nothing; testing the full quad too keeps uvAt() from dividing by
    // zero.
    if (x1 <= x0 || y1 <= y0 || qx1 <= qx0 || qy1 <= qy0) {
        return;
    }
    // Texture coordinates follow the corners of the full quad, which already carry rotation
    // and flips; the cut corners take theirs by interpolation.
    auto uvAt = [&](float x, float y) {
        const float fx = (x - qx0) / (qx1 - qx0);
        const float fy = (y - qy0) / (qy1 - qy0);
        // Blends along the bottom edge and the top edge by x, then between the two results by y.
        return lerp(lerp(full.uv[0], full.uv[1], fx), lerp(full.uv[2], full.uv[3], fx), fy);
    };
    Quad part;
    part.position[0] = {x0, y0};
    part.position[1] = {x1, y0};
    part.position[2] = {x0, y1};
    part.position[3] = {x1, y1};
    for (int i = 0; i < 4; ++i) {
        part.uv[i] = uvAt(part.position[i].x, part.position[i].y);
    }
    const Color3B& color = m_sprite->getColor();
    // The product is computed as int, so it cannot wrap at 255; opacities 128 and 128 give 64.
    const auto alpha = static_cast<std::uint8_t>(m_sprite->getOpacity() * getOpacity() / 255);
    part.submit(renderer, m_sprite->getTexture(), nodeToWorld, Color4B(color.r, color.g, color.b, alpha));
}

} // namespace engine
