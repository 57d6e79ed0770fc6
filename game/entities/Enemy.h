#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "game/entities/ToBeatObject.h"

namespace engine {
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
    /// The debuffs of the slowing, stunning, burning, teleporting and weakening towers; does
    /// nothing yet.
    void showDebuff(int towerId, int towerLevel) override;
    void showPoint() override;

    /// The factor of the walk (1 normal, 0 standing); 1 when no walk runs.
    float getWalkSpeedFactor() const;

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
};
