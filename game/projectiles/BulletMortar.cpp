/*
 * Waits until the shell is near its aim point, then bursts and deals all damage in that one frame.
 * m_isSuper, set by whichever of createSprite and createSuperBullet ran last, selects the blast's
 * pictures and the sound and enters into the damage. The blast is created first because enemies
 * and map objects are both tested against it; it plays on after the shell has removed itself.
 */
#include "game/projectiles/BulletMortar.h"

#include "engine/core/RepeatForever.h"
#include "engine/core/RotateBy.h"
#include "engine/core/Sprite.h"
#include "game/data/Globals.h"
#include "game/entities/Enemy.h"
#include "game/projectiles/BlastArea.h"
#include "game/projectiles/BulletHits.h"
#include "game/services/M3AudioManager.h"
#include "game/world/BattleWorld.h"
#include "game/world/ListSnapshot.h"

BulletMortar* BulletMortar::create()
{
    return finishCreate(new BulletMortar());
}

bool BulletMortar::init()
{
    if (!Bullet::init()) {
        return false;
    }
    m_isSuper = false;
    return true;
}

void BulletMortar::createSprite(int towerId, int towerLevel, float power)
{
    m_isSuper = false;
    Bullet::createSprite(towerId, towerLevel, power);
    m_bulletSprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnSec, 360)));
}

void BulletMortar::createSuperBullet(int towerId, int towerLevel, float power)
{
    m_isSuper = true;
    setTowerData(towerId, towerLevel, power);
    useStillPicture("tower_mortar_superBullet.png");
}

void BulletMortar::bulletMoveCallBack()
{
    runToTarget();
}

float BulletMortar::rangeFactor(float distance)
{
    // Both branches give 1 at 350, so the factor has no jump there. A distance of 175 gives 0.5
    // and 550 gives 3; a shot of no length gives 0.
    return distance <= 350.0f ? distance / 350.0f : (distance - 350.0f) / 100.0f + 1.0f;
}

void BulletMortar::update(float /*dtSec*/)
{
    // The shell bursts at exactly half a cell too: with cells 80 wide, from a distance of 40 down.
    if (bulletMiddle().distance(m_endPoint) >
        kBlastDistanceCells * static_cast<float>(BattleWorld::current().grid().cellWidth())) {
        return;
    }
    // Covers this method only; the blast's later call-back is covered by the `this` handed over as
    // `held`.
    engine::RefPtr<BulletMortar> self(this);
    engine::Sprite* blast = BulletHits::createBlast(
        m_isSuper ? "tower_mortar_super_blast_" : "tower_mortar_bullet_blast_",
        m_isSuper ? kSuperBlastFrames : kBlastFrames, kBlastFrameSec, getPosition(), kBlastZ,
        [this](engine::Node* node) { removeMultStar(node); }, this);
    if (m_isSuper) {
        M3AudioManager::shareInstance()->playBigSkill(10);
    }
    // Measured between the stored start and end points, not to the shell's present position, so
    // the frame in which it bursts does not alter the damage.
    const float k = rangeFactor(m_startPoint.distance(m_endPoint));
    // Enemies are hurt only by a shell whose target is an enemy; map objects in the blast are
    // dealt with in either case.
    if (m_target && m_target->m_targetKind == ToBeatObject::kTargetKindEnemy) {
        const float damage = (m_isSuper ? 1.0f : 2.0f) * m_power * k;
        const BlastArea area(blast);
        const ListSnapshot<Enemy> enemies = area.enemiesNear();
        for (const engine::RefPtr<Enemy>& enemy : enemies) {
            if (enemy && !enemy->m_isDead && area.covers(enemy.get())) {
                enemy->showHurtEffect(m_towerId, m_towerLevel);
                enemy->hurt(damage);
            }
        }
    }
    hurtMapObjectsInBlast(blast);
    removeSelf();
}

void BulletMortar::removeMultStar(engine::Node* node)
{
    node->removeFromParent(true);
}
