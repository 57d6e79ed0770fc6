/*
 * Checks every frame whether the shot has come close to its end point, and on arrival does all its
 * damage at once. A living target takes the full hit first, then a blast sprite is placed and its
 * area decides who gets the splash. The shot then removes itself, while the blast plays on and is
 * taken away by its own call-back. The flight itself is left to Bullet.
 */
#include "game/projectiles/BulletIceStar.h"

#include "engine/core/CallFuncN.h"
#include "engine/core/FadeOut.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/RotateBy.h"
#include "engine/core/Sequence.h"
#include "engine/core/Spawn.h"
#include "engine/core/Sprite.h"
#include "game/data/Globals.h"
#include "game/entities/Enemy.h"
#include "game/projectiles/BlastArea.h"
#include "game/projectiles/BulletHits.h"
#include "game/services/KeptNames.h"
#include "game/world/BattleWorld.h"
#include "game/world/ListSnapshot.h"

BulletIceStar* BulletIceStar::create()
{
    return finishCreate(new BulletIceStar());
}

bool BulletIceStar::init()
{
    return Bullet::init();
}

void BulletIceStar::createSprite(int towerId, int towerLevel, float power)
{
    Bullet::createSprite(towerId, towerLevel, power);
    // The turn runs on the picture, not on the bullet node, so the base call has to come first to
    // provide m_bulletSprite.
    m_bulletSprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnSec, 360)));
}

void BulletIceStar::update(float /*dtSec*/)
{
    raiseDrawingOrderOnThirdFrame();
    if (bulletMiddle().distance(m_endPoint) >=
        kHitDistanceCells * static_cast<float>(BattleWorld::current().grid().cellWidth())) {
        return;
    }
    // Keeps the shot alive to the end of this method, whatever hurt() and removeSelf() release.
    engine::RefPtr<BulletIceStar> self(this);
    if (isTargetAlive()) {
        // A reference of its own, so the target outlasts the three calls even if m_target changes
        // during them.
        engine::RefPtr<ToBeatObject> target = m_target;
        target->showHurtEffect(m_towerId, m_towerLevel);
        target->showDebuff(m_towerId, m_towerLevel);
        target->hurt(m_power);

        BattleWorld& world = BattleWorld::current();
        engine::Sprite* blast = engine::Sprite::create(KeptNames::of("tower_iceStar_blast_effect_0.png"));
        blast->setPosition(getPosition());
        // The frames end after 6 x 0.15 = 0.9 s, the half turn and the fade after 1 s. Removal is
        // chained behind the fade, so the blast goes only once it is invisible.
        blast->runAction(engine::Spawn::create(
            {BulletHits::framesOf("tower_iceStar_blast_effect_", kBlastFrames, kBlastFrameSec),
             engine::RotateBy::create(kBlastFadeSec, 180),
             engine::Sequence::create(
                 {engine::FadeOut::create(kBlastFadeSec),
                  engine::CallFuncN::create([this](engine::Node* node) { removeMultStar(node); }, this)})}));
        world.addToLayer(blast, getZOrder());

        // The splash is dealt in the frame of arrival, not when the blast ends. The direct target
        // is not left out: if it is still alive and covered, a shot of power 100 hurts it by 100
        // and then by 25.
        const BlastArea area(blast);
        const ListSnapshot<Enemy> enemies = area.enemiesNear();
        for (const engine::RefPtr<Enemy>& enemy : enemies) {
            if (enemy && !enemy->m_isDead && area.covers(enemy.get())) {
                enemy->showHurtEffect(m_towerId, m_towerLevel);
                enemy->showDebuff(m_towerId, m_towerLevel);
                enemy->hurt(kSplashShare * m_power);
            }
        }
    }
    removeSelf();
}

void BulletIceStar::removeMultStar(engine::Node* node)
{
    node->removeFromParent(true);
}
