/*
 * Finds map designs on disk and loads each with its wave files. Theme and level numbers come from
 * the path alone, as in theme_2/level_5.map, and the names of the wave files are derived from the
 * map's.
 */
#include "tools/levelgen/DesignSet.h"

#include "tools/common/TextFile.h"
#include "tools/levelgen/DesignParser.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <tuple>

namespace fs = std::filesystem;

namespace levelgen {

namespace {

// Indexed by difficulty and used in file names, so the order and spelling must match the files on
// disk.
const char* const kDifficultyWords[] = {"easy", "normal", "hard"};

} // namespace

bool DesignSet::readText(const std::string& path, std::string& text)
{
    return toolcommon::readTextFile(path, text);
}

bool DesignSet::themeAndLevel(const std::string& mapPath, int& theme, int& level)
{
    const fs::path p(mapPath);
    static const std::regex themeName("theme_([0-9]+)");
    static const std::regex levelName("level_([0-9]+)\\.map");
    std::smatch t, l;
    const std::string dir = p.parent_path().filename().string();
    const std::string file = p.filename().string();
    // The whole name has to match. On failure both outputs stay untouched, which findMaps() relies
    // on for its -1 defaults.
    if (!std::regex_match(dir, t, themeName) || !std::regex_match(file, l, levelName)) {
        return false;
    }
    theme = std::stoi(t[1]);
    level = std::stoi(l[1]);
    return true;
}

std::vector<std::string> DesignSet::findMaps(const std::string& root)
{
    std::vector<std::tuple<int, int, std::string>> found;
    std::error_code ec;
    // With the error code, a root that cannot be opened gives an empty list instead of an
    // exception.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".map") {
            int theme = -1, level = -1;
            themeAndLevel(it->path().string(), theme, level);
            found.emplace_back(theme, level, it->path().string());
        }
    }
    // Sorting by number puts level_10 after level_2; misnamed maps carry -1 and come first.
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (auto& f : found) {
        out.push_back(std::get<2>(f));
    }
    return out;
}

// For theme_1/level_3.map and difficulty 2 this gives theme_1/level_3.hard.waves. The difficulty
// must be 0 to 2.
std::string DesignSet::wavesPath(const std::string& mapPath, int difficulty)
{
    fs::path p(mapPath);
    const std::string stem = p.stem().string();
    return (p.parent_path() / (stem + "." + kDifficultyWords[difficulty] + ".waves")).string();
}

LevelDesign DesignSet::loadLevel(const std::string& mapPath, Diagnostics& diagnostics)
{
    LevelDesign level;
    int theme = 0, number = 0;
    if (!themeAndLevel(mapPath, theme, number)) {
        // Loading goes on with theme and level 0, so errors inside a misnamed file are reported
        // too.
        diagnostics.error(mapPath, 0, "a map design must be named theme_T/level_L.map");
    }
    std::string text;
    if (!readText(mapPath, text)) {
        diagnostics.error(mapPath, 0, "cannot read the file");
        level.map.file = mapPath;
        return level;
    }
    level.map = DesignParser::parseMap(text, mapPath, theme, number, diagnostics);
    for (int d = 0; d < kDifficultyCount; ++d) {
        const std::string path = wavesPath(mapPath, d);
        std::string wavesText;
        // A wave file that cannot be read is not reported here; that difficulty keeps its default
        // WaveDesign.
        if (readText(path, wavesText)) {
            level.waves[d] = DesignParser::parseWaves(wavesText, path, d, diagnostics);
        }
    }
    return level;
}

} // namespace levelgen
