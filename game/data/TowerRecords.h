#pragma once

#include <array>

/// One pair of a type's price list: pair 0 holds the build price and the level-0 sell value; pair
/// L (1..3) the price of the upgrade to level L and the sell value at level L.
struct TowerPricePair
{
    int price;
    int sell;
};

/// The stat a type's store trait raises, and how its factor 1 ± step × trait level is worked in.
/// The forms differ only in rounding; each type keeps the one its numbers were tuned with.
enum class TraitStat
{
    none, // the trait drives something of the type's own (a charge, a cap, a debuff)
    power,
    interval,
    range,
};
enum class TraitForm
{
    scaled,             // value × (1 + step × level)
    addShare,           // value + step × level × value
    subShare,           // value − step × level × value
    scaledDownInDouble, // value × (1 − step × level), worked out in double precision
};

/// The store trait of a type: its icon, the bonus step in percent per trait level and the stat
/// it changes.
struct TowerTrait
{
    const char* icon;
    int stepPercent;
    TraitStat stat;
    TraitForm form;
    /// Cool-down traits are shown in the store as a reduction, with a minus sign.
    bool shownAsReduction;

    /// The step as a fraction (0.2 for 20 %).
    double step() const { return stepPercent / 100.0; }
    /// `value` with the trait of `traitLevel` worked in by the type's form.
    float apply(float value, int traitLevel) const;
};

/// What a hit of the type does to an enemy beyond its damage.
enum class HitDebuff
{
    none,
    slow,
    freeze,
    stun,
    burn,
    teleport,
    weaken,
};

/// How strong and how long a type's hit debuff is, by tower level. The trait either adds its step
/// (in percent) to the strength, or scales the seconds by 1 + step × trait level.
struct TowerDebuffStrength
{
    /// Percent of speed taken away (slows), or the weakness value (damage taken × 100 / (100 −
    /// value)); 0 where the debuff has no strength.
    std::array<float, 4> strength;
    std::array<float, 4> seconds;
    bool traitAddsToStrength;
};

/// Bar lengths from 0 to 1 shown in the information panels.
struct TowerRating
{
    float attack = 0;
    float speed = 0;
    float range = 0;
};

/// Everything the game knows of one tower type, by level 0..3 where it varies. The special types
/// never upgrade; their unused price pairs are 0 and their stats repeat level 0.
struct TowerRecord
{
    int id;
    /// Starts every frame name of the type's art (the string table hands the game the same).
    const char* prefix;
    std::array<TowerPricePair, 4> prices;
    std::array<int, 4> power;
    /// Seconds between two target checks.
    std::array<float, 4> interval;
    /// Reach in cells; towers multiply it by the battle grid's cell width.
    std::array<float, 4> rangeInCells;
    /// Frames of the fire animation, of the bullet (or beam, or burst) and of the hit effect.
    float fireFrames;
    int bulletFrames;
    /// Points per second; 0 for the types that fire no bullet object.
    float bulletSpeed;
    int hurtFrames;
    TowerTrait trait;
    HitDebuff debuff;
    TowerDebuffStrength debuffStrength;
    /// The power factor the type's aura gives the towers around it, before its trait adds
    /// step × trait level; 0 for a type without an aura.
    float auraPowerFactor;
    /// Aura, savings bank, dice, ufo and evil eye: no upgrades, sold only.
    bool special;
    /// Attacks the focus target only when it is an enemy.
    bool focusesEnemiesOnly;
    /// Fires on its own rhythm without looking for a target.
    bool searchesNoTarget;
    /// Diamonds to buy the type in the store (0: owned from the start).
    int diamondPrice;
    TowerRating rating;
};

/// The table of the 19 tower types, ids 1..19.
class TowerRecords
{
public:
    static constexpr int kCount = 19;

    /// The record of `id`; null for an id outside 1..19.
    static const TowerRecord* find(int id);
    /// The record of the type whose hits give `debuff`; null for none.
    static const TowerRecord* findByDebuff(HitDebuff debuff);
    static const std::array<TowerRecord, kCount>& all();
};
