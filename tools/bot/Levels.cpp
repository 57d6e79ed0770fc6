/*
 * Reads the level designs found in a directory tree into a map keyed by theme and level, and looks
 * them up by that pair.
 */
#include "tools/bot/Levels.h"

#include "tools/levelgen/DesignSet.h"
#include "tools/levelgen/Diagnostics.h"

#include <filesystem>
#include <regex>

namespace bot {

bool Levels::load(const std::string& root, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    static const std::regex name("theme_([0-9]+)/level_([0-9]+)\\.map$");
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        // The generic form has forward slashes on any platform, which the pattern needs;
        // theme_2/level_13.map gives the key {2, 13}.
        const std::string path = it->path().generic_string();
        std::smatch m;
        if (!std::regex_search(path, m, name)) {
            continue;
        }
        levelgen::Diagnostics d;
        levelgen::LevelDesign level = levelgen::DesignSet::loadLevel(path, d);
        // One design with diagnostics ends the load; designs read before it stay in m_levels.
        if (!d.empty()) {
            error = d.text();
            return false;
        }
        m_levels[{std::stoi(m[1]), std::stoi(m[2])}] = std::move(level);
    }
    if (ec || m_levels.empty()) {
        error = "no level designs under " + root;
        return false;
    }
    return true;
}

const levelgen::LevelDesign* Levels::find(int theme, int level) const
{
    const auto it = m_levels.find({theme, level});
    return it == m_levels.end() ? nullptr : &it->second;
}

} // namespace bot
