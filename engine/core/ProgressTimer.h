#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Sprite.h"

namespace engine {

/// Shows part of a sprite as a bar. The shown part grows from the midpoint (fractions of the
/// sprite's size) along the axes whose bar change rate is 1; an axis with rate 0 is always shown
/// whole. Midpoint (0, y) with rate (1, 0) fills from the left. Percentage runs 0–100.
/// The content size is the sprite's; the anchor defaults to the centre. Drawn with the sprite's
/// colour, and the sprite's opacity times the timer's.
class ProgressTimer : public Node
{
public:
    /// Autoreleased; the timer retains the sprite (it is not a child).
    static ProgressTimer* create(Sprite* sprite);

    Sprite* getSprite() const { return m_sprite.get(); }
    void setSprite(Sprite* sprite);

    float getPercentage() const { return m_percentage; }
    /// Clamped to 0–100.
    void setPercentage(float percentage);
    const Vec2& getMidpoint() const { return m_midpoint; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    void setBarChangeRate(const Vec2& rate);

    /// The shown part in this node's space (may be empty).
    Rect getShownRect() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    ProgressTimer();

    RefPtr<Sprite> m_sprite;
    float m_percentage = 0;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1, 1};
};

} // namespace engine
