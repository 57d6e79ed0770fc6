/*
 * Turns points, nodes and sprites into the angles, velocities and rectangles that aiming and hit
 * tests use. aimAngle and velocity belong together: both flip the y axis, so an angle from the
 * first gives a movement towards the target in the second. The rectangle helpers differ in the
 * space of their result, and a null node, sprite or target gives an empty rectangle or the origin.
 */
#include "game/projectiles/BulletGeometry.h"

#include "engine/core/Sprite.h"
#include "game/entities/ToBeatObject.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kDegreesToRadians = 0.017453292f;

} // namespace

int BulletGeometry::aimAngle(const engine::Vec2& a, const engine::Vec2& b)
{
    // Angles run clockwise while y runs upwards, hence a.y − b.y: a point straight above gives
    // −90, which becomes 270.
    const double dy = static_cast<double>(a.y) - static_cast<double>(b.y);
    const double dx = static_cast<double>(b.x) - static_cast<double>(a.x);
    // The cast drops the fraction, so −0.5 becomes 0 and stays 0, while −1 becomes 359.
    int angle = static_cast<int>(std::atan2(dy, dx) * 180.0 / kPi);
    if (angle < 0) {
        angle += 360;
    }
    return angle;
}

engine::Vec2 BulletGeometry::velocity(float degrees, float speed)
{
    const float radians = degrees * kDegreesToRadians;
    return engine::Vec2(std::cos(radians) * speed, -std::sin(radians) * speed);
}

engine::Rect BulletGeometry::centredRect(const engine::Vec2& centre, const engine::Size& size)
{
    return engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}

engine::Rect BulletGeometry::centredPictureRect(const engine::Sprite* sprite)
{
    return centredRect(sprite ? sprite->getPosition() : engine::Vec2(),
                       sprite ? sprite->getTextureRect().size : engine::Size());
}

engine::Rect BulletGeometry::pictureRect(const engine::Sprite* sprite)
{
    if (!sprite) {
        return engine::Rect();
    }
    const engine::Vec2& position = sprite->getPosition();
    const engine::Vec2& anchor = sprite->getAnchorPoint();
    const engine::Size size = sprite->getTextureRect().size;
    // At position (100, 50) with size 20 × 10, anchor (0, 0) puts the corner at (100, 50) and
    // anchor (0.5, 0.5) at (90, 45).
    return engine::Rect(position.x - anchor.x * size.width, position.y - anchor.y * size.height, size.width,
                        size.height);
}

engine::Rect BulletGeometry::nodeRect(const engine::Node* node)
{
    if (!node) {
        return engine::Rect();
    }
    const engine::Vec2& position = node->getPosition();
    const engine::Vec2& anchor = node->getAnchorPoint();
    const engine::Size& size = node->getContentSize();
    return engine::Rect(position.x - anchor.x * size.width, position.y - anchor.y * size.height, size.width,
                        size.height);
}

engine::Rect BulletGeometry::targetRect(const ToBeatObject* target)
{
    if (!target) {
        return engine::Rect();
    }
    return centredRect(target->getTargetMiddlePosition(), target->getTargetSize());
}

engine::Vec2 BulletGeometry::spriteMiddle(const engine::Sprite* sprite)
{
    if (!sprite) {
        return engine::Vec2();
    }
    const engine::Vec2& position = sprite->getPosition();
    const engine::Vec2& anchor = sprite->getAnchorPoint();
    const engine::Size size = sprite->getTextureRect().size;
    // The offset from anchor to middle vanishes for a centred anchor; with anchor (0, 0) and size
    // 20 × 10 it is (10, 5).
    const engine::Vec2 local(position.x + (0.5f - anchor.x) * size.width,
                             position.y + (0.5f - anchor.y) * size.height);
    const engine::Node* parent = sprite->getParent();
    // Without a parent there is nothing to convert by, so the local point is the answer.
    return parent ? parent->convertToWorldSpace(local) : local;
}
