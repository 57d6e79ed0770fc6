#pragma once

#include "engine/core/Ref.h"

#include <map>
#include <string>

/// Answers the language question and looks up each tower type's asset-name prefix in the
/// string table "zh.plist" (its "Root" dictionary, keys "tower_name_<id>").
class LocalizedStringGetter : public engine::Ref
{
public:
    /// The process-wide getter; the first call loads "zh.plist", later calls reuse it.
    static LocalizedStringGetter* shareLocalizedStringGetter();
    /// A getter of its own over another table file (autoreleased); the game uses the shared one.
    static LocalizedStringGetter* createWithFile(const std::string& plistName);

    /// True exactly when the device language is Chinese; every other language counts as English.
    static bool isChinese();

    /// The prefix of tower type `id`, or "" when the table lacks it. The text belongs to the
    /// getter and stays valid for its life (the shared one lives for the process).
    const char* getTowerNameByID(int id) const;

private:
    LocalizedStringGetter() = default;
    void loadTable(const std::string& plistName);

    std::map<std::string, std::string> m_stringTable;
    // The prefixes of the first tower ids, looked up once: every hit effect asks for one.
    static constexpr int kKeptNames = 64;
    const char* m_towerNames[kKeptNames] = {};
};
