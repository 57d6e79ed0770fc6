#pragma once

#include "engine/core/Geometry.h"
#include "game/entities/Enemy.h"
#include "game/world/ListSnapshot.h"

namespace engine {
class Node;
}
class ToBeatObject;

/// What a blast covers: its node rectangle in world space, worked out once for every target it
/// is tested against (a rocket's or a star's blast tests the whole road).
class BlastArea
{
public:
    /// The area of `blast` (may be null: it then covers nothing).
    explicit BlastArea(const engine::Node* blast);

    /// Whether the target's rectangle (its size centred on its middle) meets the area.
    bool covers(const ToBeatObject* target) const;
    /// The battle's enemies that the area may cover, in list order, each held while the walk
    /// lasts: the ones the enemy grid places near it, or every enemy when it cannot tell.
    ListSnapshot<Enemy> enemiesNear() const;

private:
    bool m_valid = false;
    engine::Rect m_area;
};
