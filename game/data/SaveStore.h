#pragma once

#include "game/data/SaveKeys.h"

#include <optional>
#include <string>
#include <vector>

// The save store: every value lives in the platform's key/value store under "Quillmere" + the
// decimal save key, as the Base64 text of its decimal form. Every save flushes at once, unless a
// SaveBatch is open: then the batch flushes them together. The savers answer false when the value
// did not reach the disk (it is kept in memory all the same; SaveStatus says why).

/// The store key of a save key ("Quillmere2" for 2).
std::string storeKeyFor(int key);

/// Stores `value` under `key` and flushes the store.
bool saveDataByKeyValue(int key, int value);
/// The number under `key`; 0 when absent or not a number.
int loadDataByKey(int key);

/// Stores a text value (Base64 of the text itself) under `key` and flushes.
bool saveTextByKey(int key, const std::string& text);
/// The decoded text under `key`, or nothing when the key is absent.
std::optional<std::string> loadTextByKey(int key);
/// Every save key present in the store, in increasing order (store keys of other shapes are
/// left out).
std::vector<int> storedSaveKeys();

/// Stores the loadout text (two digits per tower id) under the last-loadout key and flushes.
bool saveLastTowerChoose(const std::string& loadout);
/// The stored loadout text. An absent key reads as the text "00" decoded, the single byte 0xD3,
/// which the two-character reader sees as one entry with id 0.
std::string loadLastTowerChoose();

/// Per-level achievement records; theme 0..7, difficulty 0 easy, 1 normal, anything else hard,
/// level 0..9. The getters answer 1 when earned, 0 otherwise; the savers store 1.
enum class LevelRecord
{
    monsterClear,
    levelPass,
    objectClear,
    perfect,
};
int recordSaveKey(LevelRecord record, int theme, int difficulty, int level);

int getMonsterClearData(int theme, int difficulty, int level);
int getLevelPassData(int theme, int difficulty, int level);
int getObjectClearData(int theme, int difficulty, int level);
int getPerfectData(int theme, int difficulty, int level);
void saveMonsterClearData(int theme, int difficulty, int level);
void saveLevelPassData(int theme, int difficulty, int level);
void saveObjectClearData(int theme, int difficulty, int level);
void savePerfectData(int theme, int difficulty, int level);

/// The first-start values and the one-time upgrades of old saves, each group guarded by its
/// marker key. The main menu runs this every time it is created; once the markers are set it
/// changes nothing.
void runSaveInitialisationSteps();
