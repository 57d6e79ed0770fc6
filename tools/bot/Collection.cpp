/*
 * Converts a Collection into save commands for a fresh save, and into JSON and back. Both outputs
 * leave out traits at zero, because a new collection starts there. Reading is the strict side: it
 * drops tower ids out of range and clamps traits and slots, while writing puts the fields out as
 * they are.
 */
#include "tools/bot/Collection.h"

#include "game/data/SaveKeys.h"

#include <algorithm>

namespace bot {

std::vector<std::string> Collection::saveLines() const
{
    std::vector<std::string> lines;
    for (int id : owned) {
        lines.push_back("save set " + std::to_string(saveKeyTowerOwned(id)) + " 1");
    }
    for (int id = 1; id <= kTowerTypeCount; ++id) {
        if (traits[static_cast<std::size_t>(id)] > 0) {
            lines.push_back("save set " + std::to_string(saveKeyTraitLevel(id)) + " " +
                            std::to_string(traits[static_cast<std::size_t>(id)]));
        }
    }
    // The diamonds are not among these lines; only toJson carries them.
    lines.push_back("save set " + std::to_string(kSaveKeyLoadoutSlots) + " " + std::to_string(slots));
    return lines;
}

engine::JsonValue Collection::toJson() const
{
    engine::JsonValue ids = engine::JsonValue::array();
    for (int id : owned) {
        ids.push(id);
    }
    engine::JsonValue levels = engine::JsonValue::object();
    for (int id = 1; id <= kTowerTypeCount; ++id) {
        if (traits[static_cast<std::size_t>(id)] > 0) {
            levels.set(std::to_string(id), traits[static_cast<std::size_t>(id)]);
        }
    }
    return engine::JsonValue::object(
        {{"owned", ids}, {"traits", levels}, {"slots", slots}, {"diamonds", diamonds}});
}

Collection Collection::fromJson(const engine::JsonValue& json)
{
    Collection c;
    if (const engine::JsonValue* ids = json.find("owned")) {
        // The default list already holds types 1 and 2, so it is emptied before the stored ids go
        // in; without an "owned" entry those two stay.
        c.owned.clear();
        for (const engine::JsonValue& id : ids->items()) {
            const int v = static_cast<int>(id.asNumber());
            if (v >= 1 && v <= kTowerTypeCount) {
                c.owned.push_back(v);
            }
        }
    }
    if (const engine::JsonValue* levels = json.find("traits")) {
        for (const auto& [key, value] : levels->members()) {
            // A key that is not a number gives 0 here and fails the range check below.
            const int id = std::atoi(key.c_str());
            if (id >= 1 && id <= kTowerTypeCount) {
                c.traits[static_cast<std::size_t>(id)] = std::clamp(static_cast<int>(value.asNumber()), 0, 3);
            }
        }
    }
    if (const engine::JsonValue* slots = json.find("slots")) {
        // A stored 9 becomes 7 and a 0 becomes 1; a missing entry leaves the default of 5.
        c.slots = std::clamp(static_cast<int>(slots->asNumber()), 1, 7);
    }
    if (const engine::JsonValue* diamonds = json.find("diamonds")) {
        c.diamonds = static_cast<int>(diamonds->asNumber());
    }
    return c;
}

} // namespace bot
