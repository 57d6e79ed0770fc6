/*
 * Reads a property list into a map of strings and answers tower-name lookups from it. Both
 * factories run loadTable before handing the getter out; it fills the map first, then an array of
 * pointers into the map's own strings. getTowerNameByID reads that array where it can and searches
 * the map otherwise.
 */
#include "game/services/LocalizedStringGetter.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PropertyList.h"

namespace {

const char kStringTableFile[] = "zh.plist";

} // namespace

LocalizedStringGetter* LocalizedStringGetter::shareLocalizedStringGetter()
{
    static LocalizedStringGetter* instance = [] {
        auto* getter = new LocalizedStringGetter();
        getter->loadTable(kStringTableFile);
        return getter;
    }();
    return instance;
}

LocalizedStringGetter* LocalizedStringGetter::createWithFile(const std::string& plistName)
{
    auto* getter = new LocalizedStringGetter();
    getter->loadTable(plistName);
    getter->autorelease();
    return getter;
}

bool LocalizedStringGetter::isChinese()
{
    return engine::Platform::language() == engine::Language::chinese;
}

void LocalizedStringGetter::loadTable(const std::string& plistName)
{
    const engine::PropertyList file = engine::PropertyList::loadFile(plistName);
    const engine::PropertyList& root = file["Root"];
    if (!root.isDictionary()) {
        // Without the table every tower prefix is empty: the towers find no pictures, nothing crashes.
        if (!file.isNone()) {
            ENGINE_LOG_ERROR("%s has no \"Root\" dictionary; tower names are empty", plistName.c_str());
        }
        return;
    }
    for (const auto& [key, value] : root.entries()) {
        if (value.kind() == engine::PropertyList::Kind::string) {
            m_stringTable[key] = value.asString();
        }
    }
    // The table does not change after loading, so its texts stay where they are.
    for (int id = 0; id < kKeptNames; ++id) {
        const auto found = m_stringTable.find("tower_name_" + std::to_string(id));
        // A missing id is stored as "" and not as null, so a non-null first slot shows that the
        // whole array was filled.
        m_towerNames[id] = found == m_stringTable.end() ? "" : found->second.c_str();
    }
}

const char* LocalizedStringGetter::getTowerNameByID(int id) const
{
    // The first slot is null only when loadTable returned early for want of a "Root" dictionary.
    // In that case, and for negative ids or ids from 64 up, the map is searched.
    if (id >= 0 && id < kKeptNames && m_towerNames[0]) {
        return m_towerNames[id];
    }
    const auto found = m_stringTable.find("tower_name_" + std::to_string(id));
    return found == m_stringTable.end() ? "" : found->second.c_str();
}
