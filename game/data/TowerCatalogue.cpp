#include "game/data/TowerCatalogue.h"

#include "game/data/SaveKeys.h"
#include "game/data/SaveStore.h"

#include <algorithm>

// The special types never upgrade; their unused pairs are 0.
const TowerPricePair towerPriceTable[TowerCatalogue::kRowCount][TowerCatalogue::kLevelCount] = {
    {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {{100, 80}, {160, 208}, {220, 384}, {300, 624}},
    {{150, 120}, {180, 264}, {220, 440}, {270, 656}},
    {{150, 120}, {200, 280}, {250, 480}, {300, 720}},
    {{200, 160}, {250, 360}, {300, 600}, {350, 880}},
    {{800, 400}, {0, 0}, {0, 0}, {0, 0}},
    {{250, 200}, {300, 440}, {400, 760}, {500, 1160}},
    {{200, 160}, {250, 360}, {300, 600}, {350, 880}},
    {{200, 160}, {250, 360}, {300, 600}, {350, 880}},
    {{800, 0}, {0, 0}, {0, 0}, {0, 0}},
    {{300, 240}, {450, 600}, {650, 1120}, {900, 1840}},
    {{900, 300}, {0, 0}, {0, 0}, {0, 0}},
    {{1000, 500}, {0, 0}, {0, 0}, {0, 0}},
    {{800, 640}, {1000, 1440}, {1200, 2400}, {1500, 3600}},
    {{300, 240}, {500, 640}, {800, 1280}, {1000, 2080}},
    {{500, 400}, {800, 1040}, {1100, 1920}, {1400, 3040}},
    {{500, 400}, {500, 800}, {500, 1200}, {500, 1600}},
    {{500, 400}, {600, 880}, {800, 1520}, {1000, 2320}},
    {{800, 640}, {1000, 1440}, {1500, 2640}, {2000, 4240}},
    {{3000, 2400}, {0, 0}, {0, 0}, {0, 0}},
};

const int towerPowerTable[TowerCatalogue::kRowCount][TowerCatalogue::kLevelCount] = {
    {0, 0, 0, 0},       {10, 18, 27, 38}, {2, 4, 6, 8},       {30, 100, 200, 350}, {13, 30, 50, 100},
    {0, 0, 0, 0},       {30, 45, 60, 80}, {5, 10, 15, 20},    {4, 10, 20, 30},     {0, 0, 0, 0},
    {35, 65, 110, 180}, {60, 60, 60, 60}, {0, 0, 0, 0},       {36, 110, 220, 420}, {30, 80, 200, 320},
    {20, 50, 90, 140},  {5, 10, 15, 20},  {25, 55, 100, 180}, {50, 100, 170, 250}, {300, 300, 300, 300},
};

const float towerSpeedTable[TowerCatalogue::kRowCount][TowerCatalogue::kLevelCount] = {
    {0, 0, 0, 0},
    {0.7f, 0.5f, 0.3f, 0.3f},
    {0.7f, 0.6f, 0.5f, 0.4f},
    {2.3f, 2.3f, 2.3f, 2.3f},
    {1.2f, 1.1f, 0.9f, 0.8f},
    {0, 0, 0, 0},
    {1.0f, 0.9f, 0.8f, 0.7f},
    {1.0f, 0.9f, 0.8f, 0.7f},
    {0.25f, 0.25f, 0.25f, 0.25f},
    {0, 0, 0, 0},
    {1.5f, 1.3f, 1.1f, 0.9f},
    {0.5f, 0.5f, 0.5f, 0.5f},
    {0, 0, 0, 0},
    {1.6f, 1.5f, 1.4f, 1.3f},
    {0.5f, 0.5f, 0.5f, 0.5f},
    {1.3f, 1.2f, 1.0f, 0.9f},
    {1.0f, 1.0f, 1.0f, 1.0f},
    {1.3f, 1.2f, 1.0f, 0.9f},
    {1.2f, 1.2f, 1.2f, 1.2f},
    {5.0f, 5.0f, 5.0f, 5.0f},
};

const float towerRangeTable[TowerCatalogue::kRowCount][TowerCatalogue::kLevelCount] = {
    {0, 0, 0, 0},
    {2.1f, 2.5f, 2.5f, 2.9f},
    {2.0f, 2.0f, 2.0f, 2.0f},
    {2.9f, 2.9f, 3.5f, 3.9f},
    {1.7f, 1.7f, 1.7f, 1.7f},
    {0, 0, 0, 0},
    {2.0f, 2.3f, 2.6f, 3.0f},
    {1.5f, 1.7f, 1.9f, 2.1f},
    {1.5f, 1.7f, 1.9f, 2.1f},
    {0, 0, 0, 0},
    {1.5f, 1.8f, 2.1f, 2.4f},
    {2.0f, 2.0f, 2.0f, 2.0f},
    {1.0f, 1.0f, 1.0f, 1.0f},
    {4.0f, 4.0f, 4.0f, 4.0f},
    {2.0f, 2.5f, 3.0f, 3.5f},
    {5.2f, 5.2f, 5.2f, 5.2f},
    {1.6f, 1.6f, 1.6f, 1.6f},
    {3.0f, 3.0f, 3.0f, 3.0f},
    {1.4f, 1.7f, 2.0f, 2.3f},
    {10.0f, 10.0f, 10.0f, 10.0f},
};

const float towerFireFrameCount[TowerCatalogue::kRowCount] = {0, 4, 4, 3, 4, 0, 3, 4, 4, 0,
                                                              4, 3, 4, 2, 2, 4, 4, 4, 3, 5};

const int bulletFrameCount[TowerCatalogue::kRowCount] = {0, 1, 1, 1, 2, 0, 1, 1, 4, 0,
                                                         1, 1, 0, 4, 1, 1, 1, 3, 4, 4};

bool TowerCatalogue::isSpecialTowerId(int id)
{
    return id == 5 || id == 9 || id == 11 || id == 12 || id == 19;
}

int TowerCatalogue::buildPrice(int id)
{
    return isTowerId(id) ? towerPriceTable[id][0].price : 0;
}

int TowerCatalogue::upgradePrice(int id, int level)
{
    return isTowerId(id) && level >= 1 && level <= kFullLevel ? towerPriceTable[id][level].price : 0;
}

int TowerCatalogue::sellPrice(int id, int level)
{
    return isTowerId(id) && isLevel(level) ? towerPriceTable[id][level].sell : 0;
}

int TowerCatalogue::power(int id, int level)
{
    return isTowerId(id) && isLevel(level) ? towerPowerTable[id][level] : 0;
}

float TowerCatalogue::interval(int id, int level)
{
    return isTowerId(id) && isLevel(level) ? towerSpeedTable[id][level] : 0.0f;
}

float TowerCatalogue::rangeInCells(int id, int level)
{
    return isTowerId(id) && isLevel(level) ? towerRangeTable[id][level] : 0.0f;
}

float TowerCatalogue::fireFrameCount(int id)
{
    return isTowerId(id) ? towerFireFrameCount[id] : 0.0f;
}

int TowerCatalogue::bulletFrames(int id)
{
    return isTowerId(id) ? bulletFrameCount[id] : 0;
}

int TowerCatalogue::storeLevel(int id)
{
    if (!isTowerId(id)) {
        return 0;
    }
    return std::clamp(loadDataByKey(kSaveKeyTraitLevelBase + id), 0, kMaxTraitLevel);
}
