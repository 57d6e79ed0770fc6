#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Sprite;
}
class Tower;

/// The beam of the beam and evil towers: a picture on the battle layer anchored at its left
/// middle, turned towards the target and stretched to reach it.
class TowerBeam
{
public:
    /// The beam "%s_bullet_%d_0.png" of the tower's type and level at `position`, running its
    /// frames forever `frameSec` each, on the battle layer at `z`.
    static engine::Sprite* create(const Tower* tower, float frameSec, const engine::Vec2& position, int z);
    /// Turns the beam towards `target` (world space) and stretches it to reach; `scaleY` is its
    /// thickness.
    static void pointAt(engine::Sprite* beam, const engine::Vec2& target, float scaleY);
    /// Takes the beam off the stage and forgets it.
    static void remove(engine::Sprite*& beam);
    /// Forgets the beam without touching the stage (for a tower being destroyed).
    static void release(engine::Sprite*& beam);
};
