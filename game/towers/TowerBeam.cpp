/*
 * Makes, aims and gives up the beam sprite that a tower holds through a plain pointer. The class
 * keeps no state: create returns a sprite with one extra reference owned by the caller, pointAt
 * can be called as often as the target moves, and either remove or release must end the ownership.
 */
#include "game/towers/TowerBeam.h"

#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/AnimationCache.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/Sprite.h"
#include "game/data/TowerCatalogue.h"
#include "game/services/TowerPictures.h"
#include "game/towers/Tower.h"
#include "game/world/BattleWorld.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

} // namespace

engine::Sprite* TowerBeam::create(const Tower* tower, float frameSec, const engine::Vec2& position, int z)
{
    // A beam comes and goes with every target: its animation is made once per type and level.
    char prefix[96];
    std::snprintf(prefix, sizeof prefix, "%s_bullet_%d_", TowerPictures::prefixOf(tower->m_towerId),
                  tower->m_towerLevel);
    const int frames = TowerCatalogue::bulletFrames(tower->m_towerId);
    engine::Animation* animation = engine::AnimationCache::shared().numbered(prefix, frames, frameSec);
    const auto& shown = animation->getFrames();
    // The first cached frame is used only when the full number of frames was found; otherwise the
    // picture is loaded by name.
    engine::Sprite* beam = frames > 0 && static_cast<int>(shown.size()) == frames
                               ? engine::Sprite::createWithSpriteFrame(shown.front().get())
                               : engine::Sprite::create(std::string(prefix) + "0.png");
    if (!shown.empty()) {
        beam->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
    // With the anchor at the left middle, turning and stretching leave the tower's end of the beam
    // in place.
    beam->setAnchorPoint(engine::Vec2(0, 0.5f));
    beam->setPosition(position);
    // The beam stays until its tower takes it away; the layer holds it.
    beam->retain();
    BattleWorld::current().addToLayer(beam, z);
    return beam;
}

void TowerBeam::pointAt(engine::Sprite* beam, const engine::Vec2& target, float scaleY)
{
    const engine::Vec2 from =
        beam->getParent() ? beam->getParent()->convertToWorldSpace(beam->getPosition()) : beam->getPosition();
    // The y difference is taken as from minus target, so a target 100 right and 100 up gives -45
    // degrees. The cast below drops the fraction.
    const double angle = std::atan2(static_cast<double>(from.y) - static_cast<double>(target.y),
                                    static_cast<double>(target.x) - static_cast<double>(from.x)) *
                         180.0 / kPi;
    beam->setRotation(static_cast<float>(static_cast<int>(angle)));
    const float width = beam->getContentSize().width;
    // A picture 50 wide with the target 200 away is scaled by 4; a width of zero keeps scale 1 and
    // avoids the division.
    beam->setScaleX(width > 0 ? from.distance(target) / width : 1.0f);
    beam->setScaleY(scaleY);
}

void TowerBeam::remove(engine::Sprite*& beam)
{
    if (!beam) {
        return;
    }
    beam->stopAllActions();
    beam->removeFromParent(true);
    // Gives back the reference taken in create; until here it keeps the sprite alive after the
    // layer has let go of it.
    beam->release();
    beam = nullptr;
}

void TowerBeam::release(engine::Sprite*& beam)
{
    if (beam) {
        beam->release();
        beam = nullptr;
    }
}
