#pragma once

// Every integer save key of the game. Values are stored under "Quillmere" + the decimal key.

constexpr int kSaveKeyUnlockedTheme = 0;         // highest unlocked theme, 0..7
constexpr int kSaveKeyChosenTheme = 1;           // the theme the next battle is fought in
constexpr int kSaveKeyDiamonds = 2;              // diamond balance
constexpr int kSaveKeyDifficulty = 4;            // 0 easy, 1 normal, 2 hard
constexpr int kSaveKeyFirstStartDone = 5;        // 1 once the first-start values are written
constexpr int kSaveKeySoundOn = 6;               // 1 sound and music on; anything else off
constexpr int kSaveKeyReserved = 7;              // written 0 on the first start; nothing reads it
constexpr int kSaveKeyLastLoadout = 8;           // text: two decimal digits per tower id, slot order
constexpr int kSaveKeyLoadoutSlots = 9;          // number of usable loadout slots
constexpr int kSaveKeyTraitCapDone = 10;         // the one-time cap of trait levels has run
constexpr int kSaveKeyThemeUnlockDoneFirst = 11; // 11..16: one marker per one-time theme unlock
constexpr int kSaveKeyThemeUnlockDoneLast = 16;

constexpr int kSaveKeyUnlockedLevelBase = 100; // + theme: highest unlocked level, 0..9
constexpr int kSaveKeyChosenLevelBase = 200;   // + theme: level last chosen
constexpr int kSaveKeyTowerOwnedBase = 300;    // + tower id: 1 owned
constexpr int kSaveKeyTraitLevelBase = 400;    // + tower id: trait upgrade level 0..3
constexpr int kSaveKeyHintConfirmedBase = 500; // + theme: the start hint was confirmed

constexpr int kSaveKeyRecordBase = 1000000; // + theme × kSaveKeyRecordThemeStride + record base + level
constexpr int kSaveKeyRecordThemeStride = 100000;

constexpr int kThemeCount = 8;
constexpr int kLevelsPerTheme = 10;
constexpr int kTowerTypeCount = 19;
constexpr int kMaxTraitLevel = 3;

constexpr int saveKeyUnlockedLevel(int theme)
{
    return kSaveKeyUnlockedLevelBase + theme;
}
constexpr int saveKeyChosenLevel(int theme)
{
    return kSaveKeyChosenLevelBase + theme;
}
constexpr int saveKeyTowerOwned(int towerId)
{
    return kSaveKeyTowerOwnedBase + towerId;
}
constexpr int saveKeyTraitLevel(int towerId)
{
    return kSaveKeyTraitLevelBase + towerId;
}
constexpr int saveKeyHintConfirmed(int theme)
{
    return kSaveKeyHintConfirmedBase + theme;
}
