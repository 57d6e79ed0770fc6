/*
 * Answers each question about a tower type by finding its record and reading from it, with a
 * neutral value when there is no record. Queries by id and level go through a lookup that checks
 * both before a per-level array is indexed, while the debuff queries search by effect and clamp
 * the level instead. The plain stat queries leave the store trait out; it enters through
 * withTrait, the debuff queries and the aura factor, which all take the trait level from
 * storeLevel and its cache of saved levels.
 */
#include "game/data/TowerCatalogue.h"

#include "engine/platform/KeyValueStore.h"
#include "game/data/SaveKeys.h"
#include "game/data/SaveStore.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Null for a bad level as well as a bad id, so one null check in the caller also covers the array
// index.
const TowerRecord* levelRecord(int id, int level)
{
    return TowerCatalogue::isLevel(level) ? TowerRecords::find(id) : nullptr;
}

std::size_t at(int level)
{
    return static_cast<std::size_t>(level);
}

} // namespace

bool TowerCatalogue::isSpecialTowerId(int id)
{
    const TowerRecord* record = TowerRecords::find(id);
    return record && record->special;
}

int TowerCatalogue::buildPrice(int id)
{
    const TowerRecord* record = TowerRecords::find(id);
    return record ? record->prices[0].price : 0;
}

int TowerCatalogue::upgradePrice(int id, int level)
{
    // Level 0 is refused here because pair 0 holds the build price, not an upgrade price.
    const TowerRecord* record = level >= 1 ? levelRecord(id, level) : nullptr;
    return record ? record->prices[at(level)].price : 0;
}

int TowerCatalogue::sellPrice(int id, int level)
{
    const TowerRecord* record = levelRecord(id, level);
    return record ? record->prices[at(level)].sell : 0;
}

int TowerCatalogue::power(int id, int level)
{
    const TowerRecord* record = levelRecord(id, level);
    return record ? record->power[at(level)] : 0;
}

float TowerCatalogue::interval(int id, int level)
{
    const TowerRecord* record = levelRecord(id, level);
    return record ? record->interval[at(level)] : 0.0f;
}

float TowerCatalogue::rangeInCells(int id, int level)
{
    const TowerRecord* record = levelRecord(id, level);
    return record ? record->rangeInCells[at(level)] : 0.0f;
}

float TowerCatalogue::fireFrameCount(int id)
{
    const TowerRecord* record = TowerRecords::find(id);
    return record ? record->fireFrames : 0.0f;
}

int TowerCatalogue::bulletFrames(int id)
{
    const TowerRecord* record = TowerRecords::find(id);
    return record ? record->bulletFrames : 0;
}

float TowerCatalogue::bulletSpeed(int id)
{
    const TowerRecord* record = TowerRecords::find(id);
    return record ? record->bulletSpeed : 0.0f;
}

int TowerCatalogue::hurtFrames(int id)
{
    const TowerRecord* record = TowerRecords::find(id);
    return record ? record->hurtFrames : 0;
}

HitDebuff TowerCatalogue::hitDebuff(int id)
{
    const TowerRecord* record = TowerRecords::find(id);
    return record ? record->debuff : HitDebuff::none;
}

float TowerCatalogue::debuffStrength(HitDebuff debuff, int towerLevel)
{
    const TowerRecord* record = TowerRecords::findByDebuff(debuff);
    if (!record) {
        return 0.0f;
    }
    const float strength = record->debuffStrength.strength[at(std::clamp(towerLevel, 0, kFullLevel))];
    if (!record->debuffStrength.traitAddsToStrength) {
        return strength;
    }
    // The step is added as whole percent points, not as a fraction: strength 30 with a step of 5
    // at trait level 2 gives 30 + 5 × 2 = 40.
    return strength +
           static_cast<float>(record->trait.stepPercent) * static_cast<float>(storeLevel(record->id));
}

float TowerCatalogue::debuffSeconds(HitDebuff debuff, int towerLevel)
{
    const TowerRecord* record = TowerRecords::findByDebuff(debuff);
    if (!record) {
        return 0.0f;
    }
    const float seconds = record->debuffStrength.seconds[at(std::clamp(towerLevel, 0, kFullLevel))];
    // The trait works on strength or on seconds, not both, so a debuff whose strength already grew
    // keeps its table time.
    if (record->debuffStrength.traitAddsToStrength) {
        return seconds;
    }
    const auto step = static_cast<float>(record->trait.step());
    // For example, 2 seconds with a 10 percent step at trait level 3 become 2 × 1.3 = 2.6.
    return seconds * (1.0f + step * static_cast<float>(storeLevel(record->id)));
}

float TowerCatalogue::powerAuraFactor()
{
    for (const TowerRecord& record : TowerRecords::all()) {
        // The first record with a positive factor decides; later ones are not looked at.
        if (record.auraPowerFactor > 0) {
            const auto step = static_cast<float>(record.trait.step());
            return record.auraPowerFactor + step * static_cast<float>(storeLevel(record.id));
        }
    }
    return 1.0f;
}

bool TowerCatalogue::focusesEnemiesOnly(int id)
{
    const TowerRecord* record = TowerRecords::find(id);
    return record && record->focusesEnemiesOnly;
}

bool TowerCatalogue::searchesNoTarget(int id)
{
    const TowerRecord* record = TowerRecords::find(id);
    return record && record->searchesNoTarget;
}

float TowerCatalogue::withTrait(int id, TraitStat stat, float value)
{
    const TowerRecord* record = TowerRecords::find(id);
    // The test for none matters when a caller passes none: it would equal the stat of a type whose
    // trait drives something else, and the value would be changed.
    if (!record || record->trait.stat != stat || stat == TraitStat::none) {
        return value;
    }
    return record->trait.apply(value, storeLevel(id));
}

int TowerCatalogue::storeLevel(int id)
{
    if (!isTowerId(id)) {
        return 0;
    }
    // Every debuff and many shots ask this: the levels read are kept until any store changes
    // (a write through any path, or another store put in place), so a kept level is never stale.
    constexpr int kUnread = -1;
    static std::array<int, kRowCount> levels{};
    static std::uint64_t readAt = 0;
    static bool anyKept = false;
    const std::uint64_t changes = engine::KeyValueStore::changeCount();
    // The flag forces the first fill even if the change count is still 0 and equals readAt;
    // otherwise the zeros in the array would pass for levels already read.
    if (!anyKept || readAt != changes) {
        levels.fill(kUnread);
        readAt = changes;
        anyKept = true;
    }
    int& level = levels[static_cast<std::size_t>(id)];
    if (level == kUnread) {
        // Clamping keeps the result apart from the unread mark of -1, so a damaged save value is
        // also read just once per store change.
        level = std::clamp(loadDataByKey(kSaveKeyTraitLevelBase + id), 0, kMaxTraitLevel);
    }
    return level;
}
