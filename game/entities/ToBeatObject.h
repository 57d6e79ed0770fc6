#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

namespace engine {
class Sprite;
}
class LifeBar;

/// Everything towers and bullets can hit: an enemy (targetKind 1) or a map object (2). Owns the
/// target's life, its picture, its life bar and the focus marker the player can put on it.
class ToBeatObject : public engine::Node
{
public:
    static constexpr int kTargetKindEnemy = 1;
    static constexpr int kTargetKindMapObject = 2;
    /// Tag of the focus marker child.
    static constexpr int kPointTag = 6789;

    bool init() override;

    /// Makes the life bar and attaches it above the picture (always visible).
    virtual void createLifeBar();
    /// Plays the hit effect of tower type `towerId` on the target; nothing on a dead target.
    virtual void showHurtEffect(int towerId, int towerLevel);
    /// Lets go of the hit effects kept for the next hits (the battle is over: their pictures may
    /// go with its sheets).
    static void forgetKeptHurtEffects();
    /// Removes a finished effect sprite.
    virtual void removeEffect(engine::Node* node);
    /// The lasting effect of a tower type; the base does nothing.
    virtual void showDebuff(int towerId, int towerLevel);
    /// Lowers the life (never below 0) and runs the life bar.
    virtual void hurt(float damage);

    /// Runs the life bar to the current percentage (cut towards zero).
    void updateLifeBar();
    /// The middle of the picture, in world space. Inline with the size: the hit tests ask for
    /// every bullet and target pair.
    engine::Vec2 getTargetMiddlePosition() const
    {
        if (!m_targetSprite) {
            return convertToWorldSpace(engine::Vec2());
        }
        const engine::Vec2& position = m_targetSprite->getPosition();
        const engine::Vec2& anchor = m_targetSprite->getAnchorPoint();
        const engine::Size size = getTargetSize();
        return convertToWorldSpace(engine::Vec2(position.x + (0.5f - anchor.x) * size.width,
                                                position.y + (0.5f - anchor.y) * size.height));
    }
    /// The size of the picture's texture rectangle.
    engine::Size getTargetSize() const
    {
        return m_targetSprite ? m_targetSprite->getTextureRect().size : engine::Size();
    }
    /// The touch rectangle in the parent's space: the node's position is the bottom centre.
    engine::Rect getSpriteRect() const;
    /// The point of the picture's box (corner, edge middle or centre) that faces `p`, world space.
    engine::Vec2 getMinBeatPointByPoint(const engine::Vec2& p) const;
    /// Shows the animated focus marker (once).
    virtual void showPoint();
    /// Removes the focus marker if it is shown.
    void removePoint();

    int m_targetKind = 0;
    float m_maxLife = 0;
    float m_life = 0;
    bool m_isDead = false;
    engine::Sprite* m_targetSprite = nullptr; // child of the target
    LifeBar* m_lifeBar = nullptr;             // child of the target
    bool m_isPointShown = false;

protected:
    ToBeatObject() = default;
};
