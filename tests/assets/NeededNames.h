#pragma once

#include <map>
#include <string>
#include <vector>

/// Expands the name patterns of assets-src ("{a..b}", "{x,y}", "{P:id}") into plain names.
/// prefixes maps a tower id to its frame prefix; an unknown id expands to "?id?".
std::vector<std::string> expandNames(const std::string& pattern, const std::map<int, std::string>& prefixes);

/// One screen of assets-src/needed, for one theme.
struct ScreenNeeds
{
    std::vector<std::string> sheets;
    std::vector<std::string> files;
    std::vector<std::string> frames;
    std::vector<std::string> forbidden;
};

/// Reads a needed-names file; {T} is replaced by theme. usesTheme tells whether {T} occurs.
ScreenNeeds readScreenNeeds(const std::string& path, int theme, const std::map<int, std::string>& prefixes,
                            bool* usesTheme = nullptr);

/// The tower prefixes of the generated zh.plist ("Root" → "tower_name_<id>").
std::map<int, std::string> readPrefixes(const std::string& assetDir);
