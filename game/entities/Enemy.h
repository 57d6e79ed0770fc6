#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "game/entities/ToBeatObject.h"

namespace engine {
class JsonValue;
class Speed;
class Sprite;
} // namespace engine

/// A walking target: it follows one path of the battle at its own speed, flips where the path
/// says so, counts the ground it covers and hurts the base at the end of its walk.
class Enemy : public ToBeatObject
{
public:
    /// A new enemy with no data yet (targetKind 1, no debuffs).
    static Enemy* create();
    bool init() override;

    /// Gives the enemy its kind, life, speed (points per second) and reward, its pictures and
    /// starts the 0.1 s distance count.
    void createEnemy(int kind, int life, int speed, int cash);
    /// Builds and starts the walk along the battle's current path (`m_pathIndex`).
    void runInRoad();
    /// Walking frames of a kind: 4 for kinds 14, 15, 20, 21, 107, 108, else 2.
    static int checkframeNum(int kind);
    /// Whether a kind ignores the slows of towers 2 and 7.
    static bool isSlowImmuneKind(int kind);
    /// The 0.1 s distance sample.
    void countWalkDis(float dtSec);
    void spriteFlipX();
    /// End of the walk: the base is hit and the enemy leaves play.
    void escape();
    /// Leaves play: dead, invisible and still; removed from the battle 1.5 s later.
    void removeEnemy();
    void delayRemove(float dtSec);

    void hurt(float damage) override;
    void showHurtEffect(int towerId, int towerLevel) override;
    /// The lasting effect of a tower type's hit: slow (2), ice slow (7), stun (8), burn (10),
    /// teleport back (12) or weakness (16); nothing on a dead enemy or for other ids.
    void showDebuff(int towerId, int towerLevel) override;
    void showPoint() override;

    /// The factor of the walk (1 normal, 0 standing); 1 when no walk runs.
    float getWalkSpeedFactor() const;

    // Debuffs (EnemyDebuffs.cpp) ---------------------------------------------------------------

    /// Slow of tower 2 at the firing tower's level: ignored while stunned or while a stronger
    /// slow holds; an equal or weaker one in place is replaced and the time restarts.
    void enemyBeShitDebuff(int towerId, int towerLevel);
    /// Ice slow of tower 7: as the slow, with the ice tables; each slow ends the other.
    void enemyBeIceStarDebuff(int towerLevel);
    /// Stun of tower 8: ends any slow or stun and stands the enemy for towerBallDizzyTime.
    void enemyBeBallDizzyDebuff(int towerLevel);
    /// Burn of tower 10: a quarter of the tower's table power once a second for 12 s; a new
    /// burn replaces the old one.
    void enemyBeStarFireDebuff(int towerId, int towerLevel);
    /// Teleport of tower 12: the enemy stands for 0.5 s, then walks its path again from the start.
    void enemyBeUfoTransDebuff(int towerLevel);
    /// Weakness of tower 16: more damage taken until the first weakness's timer ends.
    void enemyBeWeakDebuff(int towerLevel);

    /// One-shot timer ends of the effects.
    void setEnemySlowResume(float dtSec);
    void setEnemyIceStarResume(float dtSec);
    void setEnemyDizzyResume(float dtSec);
    void setEnemyWeakResume(float dtSec);
    void setEnemyTransBack(float dtSec);
    /// One burn tick of `damage` before the weakness factor.
    void setEnemyStarFireDamage(int damage);
    void removeStarFireEffect(engine::Node* node);
    void TransOver(engine::Node* node);

    /// The debuff flags and factors for the state dump.
    engine::JsonValue dumpDebuffs() const;

    /// Seconds per burn tick and the number of ticks of one burn.
    /// A dead or escaped enemy stays in the battle's list this long.
    static constexpr float kRemoveDelaySec = 1.5f;
    static constexpr float kBurnTickSec = 1.0f;
    static constexpr int kBurnTicks = 12;
    /// How long a teleported enemy stands before it jumps back.
    static constexpr float kTransDelaySec = 0.5f;
    /// Drawing order of the debuff visuals (the teleport cloud sits under the picture's level).
    static constexpr int kZDebuffEffect = 5;
    static constexpr int kZTransEffect = 0;

    float m_startX = 0;
    float m_startY = 0;
    float m_walkSpeed = 0;
    int m_enemyKind = 0;
    engine::RefPtr<engine::Speed> m_speedAction; // wraps the whole walk
    bool m_isSlowed = false;
    bool m_isIceSlowed = false;
    bool m_isDizzy = false;
    bool m_isWeak = false;
    float m_weakFactor = 1;
    bool m_isBoss = false;
    engine::Sprite* m_slowEffect = nullptr;
    engine::Sprite* m_fireEffect = nullptr;
    /// Who lit the burning: the statistics entry of the tower, or −1.
    int m_burnSource = -1;
    engine::Sprite* m_iceEffect = nullptr;
    engine::Sprite* m_dizzyEffect = nullptr;
    engine::Sprite* m_transEffect = nullptr;
    engine::Sprite* m_weakEffect = nullptr;
    int m_cashReward = 0;
    float m_walkDis = 0;
    engine::Vec2 m_lastPosition;
    engine::Vec2 m_currentPosition;

protected:
    Enemy();
    ~Enemy() override;

private:
    /// Shared form of the two slows (`ice` picks the ice tables, flag, timer and picture).
    void applySlow(bool ice, int towerLevel);
    /// Ends a movement effect at once: its timer is cancelled and its end runs now.
    void endSlowNow();
    void endIceSlowNow();
    void endDizzyNow();
    /// Restores the walk's factor, clears the flag and removes the visual (alive enemies only).
    void resumeMovementEffect(bool& flag, engine::Sprite*& effect);
};
