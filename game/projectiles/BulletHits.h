#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/core/SmallObjectPool.h"
#include "game/entities/ToBeatObject.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class FiniteTimeAction;
class Node;
class Sprite;
} // namespace engine
class Bullet;
class GameMapObject;

/// What the blast and straight bullets share: the blast pictures, the tests that decide what a
/// blast or a bullet covers, the screen edge and the lists of what was already hit.
class BulletHits
{
public:
    using HitList =
        std::vector<engine::RefPtr<ToBeatObject>, engine::PoolAllocator<engine::RefPtr<ToBeatObject>>>;

    /// A blast picture "<prefix>0.png" at `position` on the battle layer at `z`, playing the
    /// frames "<prefix>%d.png" for 0..frames − 1 once, `frameSec` each, then `done(blast)` (which
    /// removes it when not given).
    /// `held` (when given) stays alive until the blast ends: the bullet whose call-back it is.
    static engine::Sprite* createBlast(const char* prefix, int frames, float frameSec,
                                       const engine::Vec2& position, int z,
                                       std::function<void(engine::Node*)> done = nullptr,
                                       engine::Ref* held = nullptr);
    /// The animation of "<prefix>%d.png" for 0..frames − 1.
    static engine::FiniteTimeAction* framesOf(const char* prefix, int frames, float frameSec);
    static engine::FiniteTimeAction* framesOf(const std::string& prefix, int frames, float frameSec)
    {
        return framesOf(prefix.c_str(), frames, frameSec);
    }
    /// Whether the target's rectangle meets the blast's node rectangle (both in world space).
    static bool isInBlast(const engine::Node* blast, const ToBeatObject* target);
    /// The target's rectangle (its size centred on its middle) in the space of `node`.
    static engine::Rect targetRectIn(const engine::Node* node, const ToBeatObject* target);
    /// Whether the node's position lies outside the battle layer's window.
    static bool hasLeftScreen(const engine::Node* node);
    /// The battle's focus target when it is on stage and a map object, else null.
    static ToBeatObject* focusMapObject();
    static bool contains(const HitList& list, const ToBeatObject* object);
    /// The straight bullets' test on map objects: the first map object on stage, not yet in
    /// `hitList`, whose rectangle holds `point` (in the bullet's space) joins the list, shows the
    /// hurt effect of the bullet's tower and loses `damage`. Returns it, or null when none.
    static engine::RefPtr<GameMapObject> hitMapObjectAt(const Bullet* bullet, const engine::Vec2& point,
                                                        HitList& hitList, float damage);
};
