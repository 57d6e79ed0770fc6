/*
 * Turns the compact name patterns of the asset lists into the plain names that tests look up.
 * readPrefixes fetches the tower prefixes from the generated string table, and its map is handed
 * to the other two functions. readScreenNeeds cleans each line, puts in the theme, picks a list by
 * the line's first word and lets expandNames do the rest. Nothing is kept between calls.
 */
#include "tests/assets/NeededNames.h"

#include "engine/platform/PropertyList.h"

#include <fstream>
#include <sstream>

// Resolves one group, then calls itself on each result until no group is left. "a_{1..2}_{x,y}"
// becomes a_1_x, a_1_y, a_2_x, a_2_y. Repeated names are kept.
std::vector<std::string> expandNames(const std::string& pattern, const std::map<int, std::string>& prefixes)
{
    const auto close = pattern.find('}');
    if (close == std::string::npos) {
        return {pattern};
    }
    // The nearest opening brace before the first closing one marks an innermost group, so nested
    // groups resolve from the inside out.
    const auto open = pattern.rfind('{', close);
    if (open == std::string::npos) {
        return {pattern};
    }
    const std::string inner = pattern.substr(open + 1, close - open - 1);
    const std::string head = pattern.substr(0, open);
    const std::string tail = pattern.substr(close + 1);
    std::vector<std::string> choices;
    if (inner.rfind("P:", 0) == 0) {
        const int id = std::stoi(inner.substr(2));
        const auto it = prefixes.find(id);
        choices.push_back(it != prefixes.end() ? it->second : "?" + std::to_string(id) + "?");
    } else if (const auto dots = inner.find(".."); dots != std::string::npos) {
        const int a = std::stoi(inner.substr(0, dots));
        const int b = std::stoi(inner.substr(dots + 2));
        // Both ends count, and numbers are written without leading zeros. If a is greater than b
        // there are no choices, and the whole pattern yields no names.
        for (int i = a; i <= b; ++i) {
            choices.push_back(std::to_string(i));
        }
    } else {
        std::stringstream ss(inner);
        std::string item;
        while (std::getline(ss, item, ',')) {
            choices.push_back(item);
        }
    }
    std::vector<std::string> out;
    for (const auto& c : choices) {
        for (auto& name : expandNames(head + c + tail, prefixes)) {
            out.push_back(std::move(name));
        }
    }
    return out;
}

// Order within each list follows the file. A file that cannot be opened gives empty lists, just as
// an empty one does.
ScreenNeeds readScreenNeeds(const std::string& path, int theme, const std::map<int, std::string>& prefixes,
                            bool* usesTheme)
{
    ScreenNeeds needs;
    std::ifstream in(path);
    std::string line;
    if (usesTheme) {
        *usesTheme = false;
    }
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // This has to happen before expandNames, which would take {T} for a group with the single
        // choice "T". It also lets the theme stand inside another group: with theme 3, "{0..{T}}"
        // becomes "{0..3}".
        for (auto at = line.find("{T}"); at != std::string::npos; at = line.find("{T}")) {
            line.replace(at, 3, std::to_string(theme));
            if (usesTheme) {
                *usesTheme = true;
            }
        }
        std::vector<std::string>* target = &needs.frames;
        std::string pattern = line;
        // The keyword counts only with the blank after it; a line with none of the three keywords
        // names a frame.
        if (line.rfind("sheet ", 0) == 0) {
            target = &needs.sheets;
            pattern = line.substr(6);
        } else if (line.rfind("file ", 0) == 0) {
            target = &needs.files;
            pattern = line.substr(5);
        } else if (line.rfind("forbid ", 0) == 0) {
            target = &needs.forbidden;
            pattern = line.substr(7);
        }
        for (auto& name : expandNames(pattern, prefixes)) {
            target->push_back(std::move(name));
        }
    }
    return needs;
}

std::map<int, std::string> readPrefixes(const std::string& assetDir)
{
    std::ifstream in(assetDir + "/zh.plist");
    std::stringstream ss;
    ss << in.rdbuf();
    const auto table = engine::PropertyList::parse(ss.str());
    std::map<int, std::string> prefixes;
    const auto& root = table["Root"];
    for (int id = 1; id <= 19; ++id) {
        const auto& value = root["tower_name_" + std::to_string(id)];
        // An entry that is not a string gets no prefix, so expandNames later shows its id between
        // question marks.
        if (value.kind() == engine::PropertyList::Kind::string) {
            prefixes[id] = value.asString();
        }
    }
    return prefixes;
}
