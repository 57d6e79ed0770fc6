/*
 * Strikes everything in range at the moment of firing, without travelling bullets. createBullet
 * first settles whether the shot is a super one, since that picks both the picture and the damage
 * factor, then shows the burst and hurts the enemies, and under a condition the map objects as
 * well. The burst picture is decoration: it removes itself through remove when its frames end and
 * plays no part in the hits.
 */
#include "game/towers/TowerBigBall.h"

#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/AnimationCache.h"
#include "engine/core/CallFuncN.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/platform/JsonValue.h"
#include "game/data/TowerCatalogue.h"
#include "game/entities/Enemy.h"
#include "game/entities/GameMapObject.h"
#include "game/entities/ToBeatObject.h"
#include "game/projectiles/BulletHits.h"
#include "game/projectiles/EnemyHitGrid.h"
#include "game/services/M3AudioManager.h"
#include "game/services/TowerPictures.h"
#include "game/towers/TowerChargeBar.h"
#include "game/world/BattleStats.h"
#include "game/world/BattleWorld.h"
#include "game/world/ListSnapshot.h"

#include <algorithm>
#include <cstdio>
#include <string>

TowerBigBall* TowerBigBall::create()
{
    return finishCreate(new TowerBigBall());
}

bool TowerBigBall::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    m_superShot = false;
    return Tower::init();
}

void TowerBigBall::attackLogic(ToBeatObject* target)
{
    fireOrStop(target);
}

void TowerBigBall::fullLevelAction()
{
    m_superEnabled = true;
    TowerChargeBar::build(this, TowerChargeBar::kShotBarHeight);
}

void TowerBigBall::timerForSuperAttack()
{
    TowerChargeBar::show(this, m_superCharge);
}

// The limits are tested from the lowest up, so the first match is the strongest one: 25 of 100
// life gives 8, 40 gives 4, 60 gives 2 and 90 gives 1.
float TowerBigBall::lifeMultiplier(float life, float maxLife)
{
    if (life < 0.3f * maxLife) {
        return 8;
    }
    if (life < 0.5f * maxLife) {
        return 4;
    }
    if (life < 0.7f * maxLife) {
        return 2;
    }
    return 1;
}

void TowerBigBall::createBullet(ToBeatObject* target)
{
    bool refill = false;
    // Cleared on every shot, so a super shot lasts for one burst; until the next shot the flag
    // still tells what the last one was.
    m_superShot = false;
    if (m_superEnabled) {
        if (m_superCharge < 100) {
            // Ten bursts fill the bar from 0 to 100 and the eleventh is the super burst, which
            // adds no charge itself.
            m_superCharge = std::min(100.0f, m_superCharge + kChargeStep);
            timerForSuperAttack();
        } else {
            m_superShot = true;
            BattleStats::shared().superFired(this);
            m_superCharge = 0;
            TowerChargeBar::remove(this);
            refill = true;
        }
    }
    char prefix[96];
    std::snprintf(prefix, sizeof prefix, m_superShot ? "%s_bullet_super_%d_" : "%s_bullet_%d_",
                  TowerPictures::prefixOf(kTowerId), m_towerLevel);
    // Every shot shows one: the animation is shared and its first picture shown from it.
    const int frames = TowerCatalogue::bulletFrames(kTowerId);
    engine::Animation* animation = engine::AnimationCache::shared().numbered(prefix, frames, kBurstFrameSec);
    const auto& shown = animation->getFrames();
    engine::Sprite* burst = frames > 0 && static_cast<int>(shown.size()) == frames
                                ? engine::Sprite::createWithSpriteFrame(shown.front().get())
                                : engine::Sprite::create(std::string(prefix) + "0.png");
    burst->runAction(
        engine::Sequence::create({engine::Animate::create(animation),
                                  engine::CallFuncN::create([this](engine::Node* node) { remove(node); })}));
    // The scale is the diameter of the range in units of 100: a range of 150 gives 3.
    burst->setScale(m_attackRange * 2 / 100);
    addChild(burst, kBurstZ);
    // The old bar went when the super shot was chosen; building the new one at 0 % starts the next
    // round of charging.
    if (refill) {
        fullLevelAction();
    }

    BattleWorld& world = BattleWorld::current();
    const float superFactor = m_superShot ? 2.0f : 1.0f;
    // Only the enemies near enough to be in range are asked, in list order.
    const std::vector<std::uint32_t>* near =
        EnemyHitGrid::shared().mayBeWithin(world.enemies(), getPosition(), m_attackRange);
    const ListSnapshot<Enemy> enemies =
        near ? ListSnapshot<Enemy>(world.enemies(), *near) : ListSnapshot<Enemy>(world.enemies());
    for (const engine::RefPtr<Enemy>& enemy : enemies) {
        // Death is checked when the enemy's turn comes, so one that died from an earlier hit of
        // this same burst is passed over. An enemy exactly at the range is still hit.
        if (!enemy || enemy->m_isDead || distanceTo(enemy.get()) > m_attackRange) {
            continue;
        }
        // The factor comes from the life before this hit. With power 10, an enemy at 25 of 100
        // life takes 80, or 160 from a super burst.
        const float damage = m_attackPower * lifeMultiplier(enemy->m_life, enemy->m_maxLife) * superFactor;
        enemy->showHurtEffect(kTowerId, m_towerLevel);
        enemy->hurt(damage);
    }
    // Map objects are hurt only while the player's focus is a running map object and this shot was
    // also aimed at one. Then every object in range is hit, not just the focused one, with the
    // plain power: neither the life factor nor the super factor applies.
    const ToBeatObject* focus = world.focusTarget();
    if (focus && focus->isRunning() && focus->m_targetKind == ToBeatObject::kTargetKindMapObject && target &&
        target->m_targetKind == ToBeatObject::kTargetKindMapObject) {
        const ListSnapshot<GameMapObject> objects(world.mapObjects());
        for (const engine::RefPtr<GameMapObject>& object : objects) {
            if (object && distanceTo(object.get()) <= m_attackRange) {
                object->showHurtEffect(kTowerId, m_towerLevel);
                object->hurt(m_attackPower);
            }
        }
    }
    M3AudioManager::shareInstance()->playTowerEffect(kTowerId);
}

// Works on the node handed over by the action, because bursts carry no tag and several may be on
// show at once.
void TowerBigBall::remove(engine::Node* node)
{
    node->removeFromParent(true);
}

void TowerBigBall::dumpFamily(engine::JsonValue& entry) const
{
    entry.set("superCharge", m_superCharge);
    entry.set("superEnabled", m_superEnabled);
    entry.set("superShot", m_superShot);
}
