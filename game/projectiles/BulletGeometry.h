#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine
class ToBeatObject;

/// The geometry every projectile and several towers share. Lengths in points, angles in whole
/// degrees measured clockwise from +x (the sense in which nodes rotate).
class BulletGeometry
{
public:
    /// The aim angle from `a` to `b`: 0..359, cut towards zero, computed in double precision.
    static int aimAngle(const engine::Vec2& a, const engine::Vec2& b);
    /// Velocity of angle `degrees` at `speed`: (cos, −sin) × speed.
    static engine::Vec2 velocity(float degrees, float speed);
    /// The rectangle of size `size` centred on `centre`.
    static engine::Rect centredRect(const engine::Vec2& centre, const engine::Size& size);
    /// A sprite's picture rectangle in its parent's space, from its texture rectangle's size.
    static engine::Rect pictureRect(const engine::Sprite* sprite);
    /// The same size centred on the sprite's position whatever its anchor; empty at the origin
    /// for no sprite.
    static engine::Rect centredPictureRect(const engine::Sprite* sprite);
    /// A node's rectangle in its parent's space, from its content size.
    static engine::Rect nodeRect(const engine::Node* node);
    /// A target's rectangle in world space: its size centred on its middle.
    static engine::Rect targetRect(const ToBeatObject* target);
    /// The middle of a sprite's picture, in world space.
    static engine::Vec2 spriteMiddle(const engine::Sprite* sprite);
};
