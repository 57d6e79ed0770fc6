#pragma once

#include "game/data/TowerRecords.h"

/// The tower catalogue: prices and per-level stats of the 19 tower types by tower id (1..19) and
/// level (0..3), read from their records. Every query has a safe answer (0) outside the table.
class TowerCatalogue
{
public:
    static constexpr int kFirstTowerId = 1;
    static constexpr int kLastTowerId = 19;
    static constexpr int kRowCount = kLastTowerId + 1;
    static constexpr int kLevelCount = 4;
    static constexpr int kFullLevel = 3;

    /// True for the ids 1..19 that create a tower.
    static bool isTowerId(int id) { return id >= kFirstTowerId && id <= kLastTowerId; }
    /// True for a level 0..3.
    static bool isLevel(int level) { return level >= 0 && level < kLevelCount; }
    /// The special types (aura, savings bank, dice, ufo, evil): no upgrades, sold only.
    static bool isSpecialTowerId(int id);

    /// The build price (pair 0); 0 for an id outside 1..19.
    static int buildPrice(int id);
    /// The price of the upgrade to `level` (1..3); 0 outside the table.
    static int upgradePrice(int id, int level);
    /// The cash returned for a tower of that level; 0 outside the table.
    static int sellPrice(int id, int level);
    /// Table stats; 0 outside the table. Range is in cells.
    static int power(int id, int level);
    static float interval(int id, int level);
    static float rangeInCells(int id, int level);
    static float fireFrameCount(int id);
    static int bulletFrames(int id);
    /// Points per second of the type's bullets; 0 outside the table.
    static float bulletSpeed(int id);
    /// Frames of the effect a hit of the type shows; 0 for none.
    static int hurtFrames(int id);
    /// What a hit of the type does beyond its damage.
    static HitDebuff hitDebuff(int id);
    /// Strength and seconds of `debuff` from a tower of `towerLevel` (a level outside 0..3 reads
    /// the nearest), with the store trait of its type worked in; 0 when no type gives it.
    static float debuffStrength(HitDebuff debuff, int towerLevel);
    static float debuffSeconds(HitDebuff debuff, int towerLevel);
    /// The power factor of the power aura, with the aura type's store trait worked in; 1 when no
    /// type has one.
    static float powerAuraFactor();
    /// Attacks the focus target only when it is an enemy.
    static bool focusesEnemiesOnly(int id);
    /// Fires on its own rhythm without looking for a target.
    static bool searchesNoTarget(int id);
    /// `value` raised (or lowered) by the type's store trait when the trait drives `stat`.
    static float withTrait(int id, TraitStat stat, float value);

    /// The store trait level of a tower type (save key 400 + id), kept within 0..3 whatever the
    /// save holds.
    static int storeLevel(int id);
};
