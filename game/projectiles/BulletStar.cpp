/*
 * Lets the shell come within half a cell of its end point, then bursts it and hurts everything in
 * the blast in the same frame. m_isSuper is set by the create method used and decides the blast
 * pictures, the sound and whether enemies also get the debuff. The blast sprite comes first, as it
 * defines the area for enemies and map objects alike, and it outlives the shell.
 */
#include "game/projectiles/BulletStar.h"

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

BulletStar* BulletStar::create()
{
    return finishCreate(new BulletStar());
}

bool BulletStar::init()
{
    if (!Bullet::init()) {
        return false;
    }
    m_isSuper = false;
    return true;
}

void BulletStar::createSprite(int towerId, int towerLevel, float power)
{
    m_isSuper = false;
    Bullet::createSprite(towerId, towerLevel, power);
    m_bulletSprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnSec, 360)));
}

void BulletStar::createSuperBullet(int towerId, int towerLevel, float power)
{
    m_isSuper = true;
    setTowerData(towerId, towerLevel, power);
    useStillPicture("tower_star_superBullet.png");
    // Started after useStillPicture, so that the turn runs on the picture now in use.
    m_bulletSprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnSec, 360)));
}

void BulletStar::update(float /*dtSec*/)
{
    // With cells 80 wide the shell flies on while it is more than 40 away and bursts at 40 or
    // less.
    if (bulletMiddle().distance(m_endPoint) >
        kBlastDistanceCells * static_cast<float>(BattleWorld::current().grid().cellWidth())) {
        return;
    }
    // Holds the shell until this method ends; the blast holds it separately for its call-back.
    engine::RefPtr<BulletStar> self(this);
    engine::Sprite* blast = BulletHits::createBlast(
        m_isSuper ? "tower_star_super_blast_" : "tower_star_bullet_blast_", kBlastFrames, kBlastFrameSec,
        getPosition(), getZOrder(), [this](engine::Node* node) { removeMultStar(node); }, this);
    if (m_isSuper) {
        M3AudioManager::shareInstance()->playBigSkill(10);
    }
    // Without a target, or with a map object as target, no enemy is hurt, even one inside the
    // blast.
    if (m_target && m_target->m_targetKind == ToBeatObject::kTargetKindEnemy) {
        const BlastArea area(blast);
        const ListSnapshot<Enemy> enemies = area.enemiesNear();
        for (const engine::RefPtr<Enemy>& enemy : enemies) {
            if (!enemy || enemy->m_isDead || !area.covers(enemy.get())) {
                continue;
            }
            if (m_isSuper) {
                enemy->showDebuff(m_towerId, m_towerLevel);
            }
            enemy->showHurtEffect(m_towerId, m_towerLevel);
            // Each living enemy covered takes the full power, wherever it stands in the blast; the
            // target gets nothing extra.
            enemy->hurt(m_power);
        }
    }
    // Outside the test on the target's kind, so a shell aimed at an enemy reaches map objects as
    // well.
    hurtMapObjectsInBlast(blast);
    removeSelf();
}

void BulletStar::removeMultStar(engine::Node* node)
{
    node->removeFromParent(true);
}
