/*
 * Supplies the bullet classes with stateless helpers: animations and one-shot blast sprites on one
 * side, hit tests on the other. The rectangle and point tests work in the bullet's own space, into
 * which a target's world position is converted, while blasts are compared through BlastArea.
 * Nothing is remembered here between calls: the caller owns the hit list that stops a second hit
 * on the same object. Screen size, focus target and map objects are read from the current
 * BattleWorld at each call.
 */
#include "game/projectiles/BulletHits.h"

#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/AnimationCache.h"
#include "engine/core/CallFuncN.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "game/entities/GameMapObject.h"
#include "game/entities/ToBeatObject.h"
#include "game/projectiles/BlastArea.h"
#include "game/projectiles/Bullet.h"
#include "game/projectiles/BulletGeometry.h"
#include "game/world/BattleWorld.h"

#include <algorithm>

engine::FiniteTimeAction* BulletHits::framesOf(const char* prefix, int frames, float frameSec)
{
    return engine::Animate::create(engine::AnimationCache::shared().numbered(prefix, frames, frameSec));
}

engine::Sprite* BulletHits::createBlast(const char* prefix, int frames, float frameSec,
                                        const engine::Vec2& position, int z,
                                        std::function<void(engine::Node*)> done, engine::Ref* held)
{
    engine::Animation* animation = engine::AnimationCache::shared().numbered(prefix, frames, frameSec);
    const auto& shown = animation->getFrames();
    // The first picture comes from the shared animation when it has every frame.
    engine::Sprite* blast = frames > 0 && static_cast<int>(shown.size()) == frames
                                ? engine::Sprite::createWithSpriteFrame(shown.front().get())
                                : engine::Sprite::create(std::string(prefix) + "0.png");
    blast->setPosition(position);
    // A caller that passes its own `done` has to remove the blast in it, because this default is
    // then not used and the finished picture would stay on the layer.
    if (!done) {
        done = [](engine::Node* node) { node->removeFromParent(true); };
    }
    // The call-back follows the last frame: 6 frames of 0.15 s put it 0.9 s after the start.
    // `held` goes into the call-back action because `done` usually captures a bare `this`, and
    // that bullet may leave the stage long before the blast ends.
    blast->runAction(engine::Sequence::create(
        {engine::Animate::create(animation), engine::CallFuncN::create(std::move(done), held)}));
    BattleWorld::current().addToLayer(blast, z);
    return blast;
}

bool BulletHits::isInBlast(const engine::Node* blast, const ToBeatObject* target)
{
    return BlastArea(blast).covers(target);
}

engine::Rect BulletHits::targetRectIn(const engine::Node* node, const ToBeatObject* target)
{
    // Only the middle is converted; the size is used as it is. A middle at (10, 20) in the node's
    // space and a size of 40 x 60 give a rectangle from (-10, -10) to (30, 50).
    return BulletGeometry::centredRect(node->convertToNodeSpace(target->getTargetMiddlePosition()),
                                       target->getTargetSize());
}

bool BulletHits::hasLeftScreen(const engine::Node* node)
{
    const engine::Size& screen = BattleWorld::current().layerSize();
    const engine::Vec2& p = node->getPosition();
    // A node exactly on an edge still counts as inside.
    return p.x < 0 || p.x > screen.width || p.y < 0 || p.y > screen.height;
}

ToBeatObject* BulletHits::focusMapObject()
{
    ToBeatObject* focus = BattleWorld::current().focusTarget();
    return focus && focus->isRunning() && focus->m_targetKind == ToBeatObject::kTargetKindMapObject ? focus
                                                                                                    : nullptr;
}

bool BulletHits::contains(const HitList& list, const ToBeatObject* object)
{
    // Entries are compared by identity, not by any property of the object.
    return std::any_of(list.begin(), list.end(),
                       [object](const engine::RefPtr<ToBeatObject>& entry) { return entry.get() == object; });
}

engine::RefPtr<GameMapObject> BulletHits::hitMapObjectAt(const Bullet* bullet, const engine::Vec2& point,
                                                         HitList& hitList, float damage)
{
    for (const engine::RefPtr<GameMapObject>& entry : BattleWorld::current().mapObjects()) {
        // This copy keeps the object alive through hurt(), even if the world's list lets go of it
        // meanwhile.
        engine::RefPtr<GameMapObject> object = entry;
        if (!object || !object->isRunning() || contains(hitList, object.get()) ||
            !targetRectIn(bullet, object.get()).containsPoint(point)) {
            continue;
        }
        // The entry makes later calls with the same list pass this object over. Returning straight
        // after the hit also means that the loop never goes on over a list that hurt() may have
        // changed; a second object under the same point waits for the next call.
        hitList.emplace_back(object.get());
        object->showHurtEffect(bullet->m_towerId, bullet->m_towerLevel);
        object->hurt(damage);
        return object;
    }
    return nullptr;
}
