/*
 * Applies the lasting effects of tower hits to an enemy and ends them again. showDebuff picks the
 * effect by tower id, and each effect shows its picture as a child of the enemy. Slow, ice slow,
 * stun and teleport all act on the single factor of m_speedAction, so the slows and the stun end
 * one another before setting their own value. Weakness only sets a factor that hurt applies, and
 * the burn runs as actions on its own flame sprite. Named one-shot timers end the slows, the stun
 * and the weakness, and start the jump back of the teleport.
 */
#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/AnimationCache.h"
#include "engine/core/CallFunc.h"
#include "engine/core/CallFuncN.h"
#include "engine/core/Repeat.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/Sequence.h"
#include "engine/core/Speed.h"
#include "engine/core/Sprite.h"
#include "engine/platform/JsonValue.h"
#include "game/data/Globals.h"
#include "game/data/TowerCatalogue.h"
#include "game/entities/Enemy.h"
#include "game/services/KeptNames.h"
#include "game/world/BattleStats.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kSlowFrameSec = 0.2f;
constexpr int kSlowFrames = 2;
constexpr float kDizzyFrameSec = 0.15f;
constexpr int kDizzyFrames = 3;
constexpr float kBurnFrameSec = 0.25f;
constexpr int kBurnFrames = 4;
constexpr float kTransFrameSec = 0.15f;
constexpr int kTransFrames = 4;
constexpr float kWeakFrameSec = 0.2f;
constexpr int kWeakFrames = 3;
constexpr float kBurnShare = 0.25f;

const char* const kSlowResumeKey = "setEnemySlowResume";
const char* const kIceResumeKey = "setEnemyIceStarResume";
const char* const kDizzyResumeKey = "setEnemyDizzyResume";
const char* const kWeakResumeKey = "setEnemyWeakResume";
const char* const kTransBackKey = "setEnemyTransBack";

engine::Animation* numberedAnimation(const char* prefix, int frames, float frameSec)
{
    return engine::AnimationCache::shared().numbered(prefix, frames, frameSec);
}

/// A sprite showing frame 0 of `prefix` and running its frames forever.
engine::Sprite* loopingSprite(const char* prefix, int frames, float frameSec)
{
    engine::Animation* animation = engine::AnimationCache::shared().numbered(prefix, frames, frameSec);
    const auto& shown = animation->getFrames();
    // The frames > 0 test keeps front() off an empty list. If frames are missing, the picture is
    // loaded by its file name instead. The sprite comes back without a parent, so the caller has
    // to add it.
    engine::Sprite* sprite = frames > 0 && static_cast<int>(shown.size()) == frames
                                 ? engine::Sprite::createWithSpriteFrame(shown.front().get())
                                 : engine::Sprite::create(std::string(prefix) + "0.png");
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    return sprite;
}

/// Removes a visual that is still shown and forgets it.
void dropEffect(engine::Sprite*& effect)
{
    // The enemy's effect pointers are plain ones that own nothing, so the pointer is cleared even
    // when the sprite has already left the stage.
    if (effect && effect->isRunning()) {
        effect->removeFromParent(true);
    }
    effect = nullptr;
}

} // namespace

void Enemy::showDebuff(int towerId, int towerLevel)
{
    if (m_isDead) {
        return;
    }
    const HitDebuff debuff = TowerCatalogue::hitDebuff(towerId);
    // Immunity covers the two slows only; a stun or teleport still halts these kinds. It is tested
    // here and not in applySlow, so calling the slow methods directly would bypass it.
    if ((debuff == HitDebuff::slow || debuff == HitDebuff::freeze) && isSlowImmuneKind(m_enemyKind)) {
        return;
    }
    switch (debuff) {
    case HitDebuff::slow:
        enemyBeShitDebuff(towerId, towerLevel);
        break;
    case HitDebuff::freeze:
        enemyBeIceStarDebuff(towerLevel);
        break;
    case HitDebuff::stun:
        enemyBeBallDizzyDebuff(towerLevel);
        break;
    case HitDebuff::burn:
        enemyBeStarFireDebuff(towerId, towerLevel);
        break;
    case HitDebuff::teleport:
        enemyBeUfoTransDebuff(towerLevel);
        break;
    case HitDebuff::weaken:
        enemyBeWeakDebuff(towerLevel);
        break;
    case HitDebuff::none:
        break;
    }
}

// Movement effects ---------------------------------------------------------------------------

void Enemy::resumeMovementEffect(bool& flag, engine::Sprite*& effect)
{
    if (!m_speedAction || m_isDead) {
        return;
    }
    // The factor goes straight back to 1, not to an earlier value; this works because applySlow
    // and the stun clear the other slows before setting their own factor.
    m_speedAction->setSpeed(1.0f);
    flag = false;
    dropEffect(effect);
}

void Enemy::setEnemySlowResume(float /*dtSec*/)
{
    resumeMovementEffect(m_isSlowed, m_slowEffect);
}

void Enemy::setEnemyIceStarResume(float /*dtSec*/)
{
    resumeMovementEffect(m_isIceSlowed, m_iceEffect);
}

void Enemy::setEnemyDizzyResume(float /*dtSec*/)
{
    resumeMovementEffect(m_isDizzy, m_dizzyEffect);
}

void Enemy::endSlowNow()
{
    // The timer must be cancelled along with the effect. If a 3 s slow is replaced after 2 s, its
    // old timer would otherwise end the new slow after only 1 s.
    unschedule(kSlowResumeKey);
    setEnemySlowResume(0);
}

void Enemy::endIceSlowNow()
{
    unschedule(kIceResumeKey);
    setEnemyIceStarResume(0);
}

void Enemy::endDizzyNow()
{
    unschedule(kDizzyResumeKey);
    setEnemyDizzyResume(0);
}

void Enemy::applySlow(bool ice, int towerLevel)
{
    // This test also covers a stunned enemy without a walk, which the comparison of factors below
    // does not reach.
    if (m_isDizzy) {
        return;
    }
    const HitDebuff kind = ice ? HitDebuff::freeze : HitDebuff::slow;
    const float reduce = TowerCatalogue::debuffStrength(kind, towerLevel);
    const float duration = TowerCatalogue::debuffSeconds(kind, towerLevel);
    // The strength is a percentage taken off the speed: 40 gives a factor of 0.6.
    const float factor = 1.0f - reduce / 100.0f;
    // An ice picture kept from the frost this one replaces (it has no animation of its own, so
    // it shows what a new one would).
    engine::Sprite* kept = nullptr;
    if (m_speedAction && !m_isDead) {
        // A stronger effect already holds the enemy: this one leaves no trace.
        if (m_speedAction->getSpeed() < factor) {
            return;
        }
        if (m_isSlowed) {
            endSlowNow();
        }
        if (m_isIceSlowed) {
            if (ice) {
                // The same frost again: its picture stays, as a new one would stand.
                kept = m_iceEffect;
                // Cleared before endIceSlowNow, which would otherwise remove the picture that is
                // to be kept.
                m_iceEffect = nullptr;
            }
            endIceSlowNow();
        }
        // Has to follow the two endings above, since each of them sets the factor back to 1.
        m_speedAction->setSpeed(factor);
        BattleStats::shared().debuffApplied(BattleStats::Debuff::slow, duration);
        if (ice) {
            scheduleOnce(
                kIceResumeKey, [this](float dtSec) { setEnemyIceStarResume(dtSec); }, duration);
        } else {
            scheduleOnce(
                kSlowResumeKey, [this](float dtSec) { setEnemySlowResume(dtSec); }, duration);
        }
    }
    bool& flag = ice ? m_isIceSlowed : m_isSlowed;
    // For a living enemy with a walk the endings above have cleared the flag. It is still set here
    // only on an enemy without a walk, which already has its picture.
    if (flag || m_isDead) {
        return;
    }
    flag = true;
    if (kept && kept->isRunning() && kept->getParent() == this) {
        // Last among its equals, where a new picture would go: already there unless something
        // came after it.
        if (getChildren().back() != kept) {
            reorderChild(kept, kZDebuffEffect);
        }
        m_iceEffect = kept;
        return;
    }
    // Reached with a kept picture only if that picture has left the enemy or the stage; a new one
    // then takes its place.
    dropEffect(kept);
    engine::Sprite* effect = ice ? engine::Sprite::create(KeptNames::of("tower_iceStar_effect_0.png"))
                                 : loopingSprite("tower_shit_effect_", kSlowFrames, kSlowFrameSec);
    addChild(effect, kZDebuffEffect);
    (ice ? m_iceEffect : m_slowEffect) = effect;
}

void Enemy::enemyBeShitDebuff(int /*towerId*/, int towerLevel)
{
    applySlow(false, towerLevel);
}

void Enemy::enemyBeIceStarDebuff(int towerLevel)
{
    applySlow(true, towerLevel);
}

void Enemy::enemyBeBallDizzyDebuff(int towerLevel)
{
    // The slows must end first: a slow's timer running out during the stun would set the factor to
    // 1 and let the enemy walk while stunned.
    if (m_isSlowed) {
        endSlowNow();
    }
    if (m_isIceSlowed) {
        endIceSlowNow();
    }
    // A repeated stun ends the current one, timer included, so the full time starts anew.
    if (m_isDizzy) {
        endDizzyNow();
    }
    m_isDizzy = true;
    if (m_speedAction && !m_isDead) {
        m_speedAction->setSpeed(0.0f);
        BattleStats::shared().debuffApplied(BattleStats::Debuff::stun,
                                            TowerCatalogue::debuffSeconds(HitDebuff::stun, towerLevel));
        scheduleOnce(
            kDizzyResumeKey, [this](float dtSec) { setEnemyDizzyResume(dtSec); },
            TowerCatalogue::debuffSeconds(HitDebuff::stun, towerLevel));
    }
    // A stun that could not end (an enemy without a walk) still holds its visual.
    dropEffect(m_dizzyEffect);
    m_dizzyEffect = loopingSprite("tower_fish_dizzy_", kDizzyFrames, kDizzyFrameSec);
    const float height = m_targetSprite ? m_targetSprite->getContentSize().height : 0.0f;
    // The enemy's picture is anchored a tenth of its height up. At a height of 100 it spans -10 to
    // 90, and the stun stands at 50, a little above its middle.
    m_dizzyEffect->setPosition(0, height / 2);
    addChild(m_dizzyEffect, kZDebuffEffect);
}

// Burn ---------------------------------------------------------------------------------------

void Enemy::enemyBeStarFireDebuff(int towerId, int towerLevel)
{
    if (m_isDead) {
        return;
    }
    if (m_fireEffect) {
        // Removing it with clean-up also cancels the ticks it still carries.
        m_fireEffect->removeFromParent(true);
        m_fireEffect = nullptr;
    }
    m_fireEffect = engine::Sprite::create(KeptNames::of("tower_star_fire_0.png"));
    // Remembered now because the ticks come later, when another tower may be the current source.
    m_burnSource = BattleStats::shared().currentSource();
    // Read once when the burn is lit, so the ticks of this burn keep the same power.
    const int value = TowerCatalogue::power(towerId, towerLevel);
    // The animation sets the pace: 4 frames of 0.25 s make one second, and the damage follows
    // them, so the first tick hurts a second after the hit. A power of 40 gives 10 per tick and
    // 120 over 12 ticks, before weakness. Changing the frame count or frame time changes the
    // burn's rate.
    engine::FiniteTimeAction* tick = engine::Sequence::create(
        {engine::Animate::create(numberedAnimation("tower_star_fire_", kBurnFrames, kBurnFrameSec)),
         engine::CallFunc::create([this, value] { setEnemyStarFireDamage(value); })});
    // Runs on the flame and not on the enemy, so stopping the enemy's own actions does not stop
    // the burn; removing the flame does.
    m_fireEffect->runAction(engine::Sequence::create(
        {engine::Repeat::create(tick, kBurnTicks),
         engine::CallFuncN::create([this](engine::Node* node) { removeStarFireEffect(node); })}));
    addChild(m_fireEffect, kZDebuffEffect);
}

void Enemy::setEnemyStarFireDamage(int damage)
{
    // Must stay a named local: it has to last through hurt, so that the damage and a possible kill
    // are credited to the tower that lit the fire.
    const BattleStats::CreditScope litBy(m_burnSource);
    hurt(static_cast<float>(damage) * kBurnShare);
}

void Enemy::removeStarFireEffect(engine::Node* node)
{
    // Forgets the flame only if it is still the current one, so a late call for an old flame
    // cannot clear a newer one.
    if (node == m_fireEffect) {
        m_fireEffect = nullptr;
    }
    if (node) {
        node->removeFromParent(true);
    }
}

// Teleport -----------------------------------------------------------------------------------

void Enemy::enemyBeUfoTransDebuff(int /*towerLevel*/)
{
    if (m_isDead) {
        return;
    }
    // Only an enemy with a walk is halted and sent back; for others the hit does nothing.
    if (m_speedAction) {
        m_speedAction->setSpeed(0.0f);
        scheduleOnce(
            kTransBackKey, [this](float dtSec) { setEnemyTransBack(dtSec); }, kTransDelaySec);
    }
}

void Enemy::setEnemyTransBack(float /*dtSec*/)
{
    // An enemy that died while it stood waiting stays where it fell: a new walk would carry its
    // invisible body to the base.
    if (m_isDead) {
        return;
    }
    m_walkDis = 0;
    if (m_speedAction) {
        // The old walk must stop before runInRoad starts another, or two walks would move the
        // enemy at once.
        stopAction(m_speedAction.get());
    }
    setPosition(m_startX, m_startY);
    if (m_targetSprite) {
        // Flip markers toggle the picture, so a new walk has to begin unflipped. After an odd
        // number of flips the enemy would otherwise face the wrong way all along the path.
        m_targetSprite->setFlipX(false);
    }
    engine::Sprite* cloud = engine::Sprite::create(KeptNames::of("enemy_trans_0.png"));
    cloud->runAction(engine::Sequence::create(
        {engine::Animate::create(numberedAnimation("enemy_trans_", kTransFrames, kTransFrameSec)),
         engine::CallFuncN::create([this](engine::Node* node) { TransOver(node); })}));
    addChild(cloud, kZTransEffect);
    m_transEffect = cloud;
    // runInRoad measures the next distance sample from here, the start point.
    runInRoad();
}

void Enemy::TransOver(engine::Node* node)
{
    // A cloud plays for 4 frames of 0.15 s, or 0.6 s, and the wait before a jump is 0.5 s, so a
    // second teleport can show its cloud while the first still plays. The end of the first must
    // not clear the pointer to the second.
    if (node == m_transEffect) {
        m_transEffect = nullptr;
    }
    if (node) {
        node->removeFromParent(true);
    }
}

// Weakness -----------------------------------------------------------------------------------

void Enemy::enemyBeWeakDebuff(int towerLevel)
{
    // Turns the strength into a damage multiplier: 20 gives 100 / 80 = 1.25, so a hit of 40 does
    // 50. The strength must stay below 100, where the divisor reaches zero. A repeated hit updates
    // this factor at once, even though the running time stays as it was.
    m_weakFactor = 100.0f / (100.0f - TowerCatalogue::debuffStrength(HitDebuff::weaken, towerLevel));
    const float duration = TowerCatalogue::debuffSeconds(HitDebuff::weaken, towerLevel);
    if (m_speedAction && !m_isDead) {
        BattleStats::shared().debuffApplied(BattleStats::Debuff::weakness, duration);
        // A pending end keeps its first time: a repeated weakness does not last longer (and needs
        // no new call-back made for the timer to turn away).
        if (!isScheduled(kWeakResumeKey)) {
            scheduleOnce(
                kWeakResumeKey, [this](float dtSec) { setEnemyWeakResume(dtSec); }, duration);
        }
    }
    if (m_isWeak || m_isDead) {
        return;
    }
    m_isWeak = true;
    m_weakEffect = loopingSprite("tower_hippocampus_effect_", kWeakFrames, kWeakFrameSec);
    // The same anchor as the enemy's own picture, so both rest on the same point.
    m_weakEffect->setAnchorPoint(engine::Vec2(0.5f, 0.1f));
    addChild(m_weakEffect, kZDebuffEffect);
}

void Enemy::setEnemyWeakResume(float /*dtSec*/)
{
    if (!m_speedAction || m_isDead) {
        return;
    }
    // m_weakFactor keeps its last value; hurt reads it only while m_isWeak is set.
    m_isWeak = false;
    dropEffect(m_weakEffect);
}

engine::JsonValue Enemy::dumpDebuffs() const
{
    engine::JsonValue state = engine::JsonValue::object();
    state.set("isSlowed", m_isSlowed);
    state.set("isIceSlowed", m_isIceSlowed);
    state.set("isDizzy", m_isDizzy);
    state.set("isWeak", m_isWeak);
    state.set("weakFactor", m_weakFactor);
    state.set("burning", m_fireEffect != nullptr);
    // Covers both phases: the timer while the enemy stands waiting, and the cloud after it has
    // jumped back.
    state.set("teleporting", m_transEffect != nullptr || isScheduled(kTransBackKey));
    state.set("speedFactor", getWalkSpeedFactor());
    return state;
}
