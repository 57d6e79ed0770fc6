#pragma once

/// The tower catalogue: prices and per-level stats of the 19 tower types, indexed by tower id
/// (1..19; row 0 is unused and all zero) and level (0..3). The special types 5, 9, 11, 12 and 19
/// have no upgrades; their rows repeat the level-0 values.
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

    /// The store trait level of a tower type (save key 400 + id), kept within 0..3 whatever the
    /// save holds.
    static int storeLevel(int id);
};

/// One pair of the price table: pair 0 holds the build price and the level-0 sell value; pair L
/// (1..3) the price of the upgrade to level L and the sell value at level L.
struct TowerPricePair
{
    int price;
    int sell;
};

extern const TowerPricePair towerPriceTable[TowerCatalogue::kRowCount][TowerCatalogue::kLevelCount];
extern const int towerPowerTable[TowerCatalogue::kRowCount][TowerCatalogue::kLevelCount];
/// Seconds between two target checks.
extern const float towerSpeedTable[TowerCatalogue::kRowCount][TowerCatalogue::kLevelCount];
/// Reach in cells; towers multiply it by the battle grid's cell width.
extern const float towerRangeTable[TowerCatalogue::kRowCount][TowerCatalogue::kLevelCount];
/// Frames of the fire animation.
extern const float towerFireFrameCount[TowerCatalogue::kRowCount];
/// Frames of the bullet, beam or burst animation.
extern const int bulletFrameCount[TowerCatalogue::kRowCount];
