#include "game/data/SaveStore.h"

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "game/data/Base64.h"
#include "game/data/DecimalText.h"
#include "game/data/SaveBatch.h"
#include "game/data/SaveStatus.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

const char kStoreKeyPrefix[] = "Quillmere";

// What an absent number and an absent loadout are taken as before decoding.
const char kAbsentNumberText[] = "0";
const char kAbsentLoadoutText[] = "00";

bool storeText(int key, const std::string& plainText)
{
    engine::Platform::store().set(storeKeyFor(key), base64_encode(plainText));
    if (SaveBatch::isOpen()) {
        SaveBatch::notePendingSave();
        return true;
    }
    return SaveStatus::flushStore();
}

// Decodes a stored value. The game only ever stores canonical Base64, so a value that does not
// survive decoding and encoding again was damaged or written by something else: it still decodes
// as far as it goes, and the first read of each such key says so in the log.
std::string decodeStored(int key, const std::string& stored)
{
    std::string decoded = base64_decode(stored);
    if (base64_encode(decoded) != stored) {
        static std::set<int> reported;
        if (reported.insert(key).second) {
            // The value came from a file: only printable characters go to the log.
            std::string shown;
            for (unsigned char c : stored.substr(0, 40)) {
                shown += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
            }
            ENGINE_LOG_WARNING(
                "save key %d holds \"%s\", which is not valid Base64; it reads only as far as it "
                "decodes",
                key, shown.c_str());
        }
    }
    return decoded;
}

std::string loadText(int key, const char* absentText)
{
    const auto stored = engine::Platform::store().get(storeKeyFor(key));
    return stored ? decodeStored(key, *stored) : base64_decode(absentText);
}

int recordBase(LevelRecord record, int difficulty)
{
    const int difficultyStep = difficulty == 0 ? 0 : difficulty == 1 ? 100 : 200;
    switch (record) {
    case LevelRecord::monsterClear:
        return 100 + difficultyStep;
    case LevelRecord::levelPass:
        return 400 + difficultyStep;
    case LevelRecord::objectClear:
        return 700 + difficultyStep;
    case LevelRecord::perfect:
        return 1000 + difficultyStep;
    }
    return 100 + difficultyStep;
}

// The theme-unlock step that also brought the five loadout slots.
constexpr int kSlotsUpgradeMarker = kSaveKeyThemeUnlockDoneFirst + 3;
constexpr int kSlotsAfterUpgrade = 5;

// Unlocks theme `unlockTheme` for a player who already holds the last level of the theme before it.
void runThemeUnlockStep(int markerKey, int unlockTheme)
{
    if (loadDataByKey(markerKey) != 0) {
        return;
    }
    saveDataByKeyValue(markerKey, 1);
    if (markerKey == kSlotsUpgradeMarker) {
        saveDataByKeyValue(kSaveKeyLoadoutSlots, kSlotsAfterUpgrade);
    }
    if (loadDataByKey(saveKeyUnlockedLevel(unlockTheme - 1)) == kLevelsPerTheme - 1) {
        saveDataByKeyValue(kSaveKeyUnlockedTheme, unlockTheme);
    }
}

} // namespace

std::string storeKeyFor(int key)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%d", kStoreKeyPrefix, key);
    return buffer;
}

bool saveDataByKeyValue(int key, int value)
{
    char decimal[16];
    std::snprintf(decimal, sizeof decimal, "%d", value);
    return storeText(key, decimal);
}

int loadDataByKey(int key)
{
    return parseDecimalInt(loadText(key, kAbsentNumberText));
}

bool saveTextByKey(int key, const std::string& text)
{
    return storeText(key, text);
}

std::optional<std::string> loadTextByKey(int key)
{
    const auto stored = engine::Platform::store().get(storeKeyFor(key));
    if (!stored) {
        return std::nullopt;
    }
    return decodeStored(key, *stored);
}

std::vector<int> storedSaveKeys()
{
    std::vector<int> keys;
    const std::string prefix = kStoreKeyPrefix;
    for (const auto& [storeKey, value] : engine::Platform::store().entries()) {
        if (storeKey.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const std::string digits = storeKey.substr(prefix.size());
        // Only the exact "%d" form names a save key.
        if (!digits.empty() && storeKeyFor(parseDecimalInt(digits)) == storeKey) {
            keys.push_back(parseDecimalInt(digits));
        }
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool saveLastTowerChoose(const std::string& loadout)
{
    return storeText(kSaveKeyLastLoadout, loadout);
}

std::string loadLastTowerChoose()
{
    return loadText(kSaveKeyLastLoadout, kAbsentLoadoutText);
}

int recordSaveKey(LevelRecord record, int theme, int difficulty, int level)
{
    return theme * kSaveKeyRecordThemeStride + kSaveKeyRecordBase + recordBase(record, difficulty) + level;
}

int getMonsterClearData(int theme, int difficulty, int level)
{
    return loadDataByKey(recordSaveKey(LevelRecord::monsterClear, theme, difficulty, level));
}
int getLevelPassData(int theme, int difficulty, int level)
{
    return loadDataByKey(recordSaveKey(LevelRecord::levelPass, theme, difficulty, level));
}
int getObjectClearData(int theme, int difficulty, int level)
{
    return loadDataByKey(recordSaveKey(LevelRecord::objectClear, theme, difficulty, level));
}
int getPerfectData(int theme, int difficulty, int level)
{
    return loadDataByKey(recordSaveKey(LevelRecord::perfect, theme, difficulty, level));
}
void saveMonsterClearData(int theme, int difficulty, int level)
{
    saveDataByKeyValue(recordSaveKey(LevelRecord::monsterClear, theme, difficulty, level), 1);
}
void saveLevelPassData(int theme, int difficulty, int level)
{
    saveDataByKeyValue(recordSaveKey(LevelRecord::levelPass, theme, difficulty, level), 1);
}
void saveObjectClearData(int theme, int difficulty, int level)
{
    saveDataByKeyValue(recordSaveKey(LevelRecord::objectClear, theme, difficulty, level), 1);
}
void savePerfectData(int theme, int difficulty, int level)
{
    saveDataByKeyValue(recordSaveKey(LevelRecord::perfect, theme, difficulty, level), 1);
}

void runSaveInitialisationSteps()
{
    // One flush for all steps: a crash half-way must not leave a marker set without its values.
    SaveBatch batch;
    if (loadDataByKey(kSaveKeyFirstStartDone) == 0) {
        saveDataByKeyValue(kSaveKeySoundOn, 1);
        saveDataByKeyValue(kSaveKeyFirstStartDone, 1);
        saveDataByKeyValue(saveKeyTowerOwned(1), 1);
        saveDataByKeyValue(saveKeyTowerOwned(2), 1);
        saveDataByKeyValue(kSaveKeyDiamonds, 30);
        saveDataByKeyValue(saveKeyUnlockedLevel(0), 0);
        saveDataByKeyValue(kSaveKeyReserved, 0);
    }

    if (loadDataByKey(kSaveKeyTraitCapDone) == 0) {
        saveDataByKeyValue(kSaveKeyTraitCapDone, 1);
        // Old versions allowed more trait levels on the first eleven tower types.
        for (int id = 1; id <= 11; ++id) {
            if (loadDataByKey(saveKeyTowerOwned(id)) == 1) {
                const int level = loadDataByKey(saveKeyTraitLevel(id));
                saveDataByKeyValue(saveKeyTraitLevel(id), level >= kMaxTraitLevel ? kMaxTraitLevel : level);
            }
        }
    }

    for (int marker = kSaveKeyThemeUnlockDoneFirst; marker <= kSaveKeyThemeUnlockDoneLast; ++marker) {
        runThemeUnlockStep(marker, marker - kSaveKeyThemeUnlockDoneFirst + 2);
    }
}
