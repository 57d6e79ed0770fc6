/*
 * Flies to a fixed point and bursts there. bulletMoveCallBack starts the next leg without moving
 * m_endPoint, and update waits for arrival, creates the blast, hurts what it covers and removes
 * the bullet, so the burst happens once. The blast sprite is taken away separately, through
 * removeBulletHip.
 */
#include "game/projectiles/BulletHip.h"

#include "engine/core/Sprite.h"
#include "game/data/Globals.h"
#include "game/entities/Enemy.h"
#include "game/projectiles/BlastArea.h"
#include "game/projectiles/BulletHits.h"
#include "game/world/BattleWorld.h"
#include "game/world/ListSnapshot.h"

BulletHip* BulletHip::create()
{
    return finishCreate(new BulletHip());
}

bool BulletHip::init()
{
    return Bullet::init();
}

void BulletHip::bulletMoveCallBack()
{
    // Each leg takes a fresh angle from the present position, which corrects the drift of
    // whole-degree aiming.
    runToTarget();
}

void BulletHip::update(float /*dtSec*/)
{
    if (bulletMiddle().distance(m_endPoint) >
        kBlastDistanceCells * static_cast<float>(BattleWorld::current().grid().cellWidth())) {
        return;
    }
    engine::RefPtr<BulletHip> self(this);
    engine::Sprite* blast = BulletHits::createBlast(
        "tower_hippocampus_blast_effect_", kBlastFrames, kBlastFrameSec, getPosition(), kBlastZ,
        [this](engine::Node* node) { removeBulletHip(node); }, this);
    // The kind of the bullet's target picks one group: enemies here, or map objects in
    // hurtMapObjectsInBlast.
    if (m_target && m_target->m_targetKind == ToBeatObject::kTargetKindEnemy) {
        const BlastArea area(blast);
        const ListSnapshot<Enemy> enemies = area.enemiesNear();
        for (const engine::RefPtr<Enemy>& enemy : enemies) {
            // enemiesNear may return more than the blast touches, so covers decides.
            if (enemy && !enemy->m_isDead && area.covers(enemy.get())) {
                enemy->showHurtEffect(m_towerId, m_towerLevel);
                enemy->showDebuff(m_towerId, m_towerLevel);
                enemy->hurt(m_power);
            }
        }
    }
    hurtMapObjectsInBlast(blast);
    removeSelf();
}

void BulletHip::removeBulletHip(engine::Node* node)
{
    node->removeFromParent(true);
}
