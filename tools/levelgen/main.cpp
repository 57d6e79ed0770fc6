// levelgen: turns the readable level designs into the game's level maps, stage files and level
// pictures, and checks designs and generated files against the rules the game's loaders trust.

#include "tools/levelgen/BalanceEstimate.h"
#include "tools/levelgen/DesignSet.h"
#include "tools/levelgen/Diagnostics.h"
#include "tools/levelgen/LevelChecker.h"
#include "tools/levelgen/MapGrid.h"
#include "tools/levelgen/PreviewPainter.h"
#include "tools/levelgen/StageFile.h"
#include "tools/levelgen/TileArt.h"
#include "tools/levelgen/TmxWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace levelgen;

namespace {

// Exit status 2 marks a wrong command line, apart from the 1 that the verbs return when they find
// problems.
int usage()
{
    std::cerr << "usage: levelgen generate --out DIR MAP...   write maps, stage files and pictures\n"
                 "       levelgen check DESIGN...             check map designs (files or folders)\n"
                 "       levelgen check-output DIR            check generated maps and stage files\n"
                 "       levelgen show MAP                    print the map as a grid of cells\n"
                 "       levelgen balance [--min M] DESIGN... estimate each difficulty's weakest wave\n";
    return 2;
}

// Writes to a neighbour file with .tmp added and then renames it over the target, so a write that
// fails leaves the file already there untouched.
bool writeFile(const fs::path& path, const std::string& content)
{
    const fs::path temp = path.string() + ".tmp";
    {
        // The inner block closes the stream, which flushes its buffer, before the rename moves the
        // file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(content.data(), static_cast<std::streamsize>(content.size()))) {
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return !ec;
}

// Expands each folder into the maps findMaps returns for it and passes any other argument on as it
// stands, even a path that does not exist. Argument order is kept and duplicates are not removed,
// so a map named twice is handled twice.
std::vector<std::string> collectMaps(const std::vector<std::string>& args)
{
    std::vector<std::string> maps;
    for (const std::string& a : args) {
        if (fs::is_directory(a)) {
            for (const std::string& m : DesignSet::findMaps(a)) {
                maps.push_back(m);
            }
        } else {
            maps.push_back(a);
        }
    }
    return maps;
}

// Handles each map by itself: a design with problems is reported and skipped, and the rest still
// get their files. One failed map is enough to make the result 1.
int generate(const std::string& outDir, const std::vector<std::string>& args)
{
    std::error_code ec;
    // This overload does not throw; if the folder cannot be made, the writes below fail and are
    // counted.
    fs::create_directories(outDir, ec);
    int failures = 0;
    for (const std::string& mapPath : collectMaps(args)) {
        Diagnostics d;
        const LevelDesign level = DesignSet::loadLevel(mapPath, d);
        LevelChecker::checkLevel(level, d);
        // One problem, from loading or from the rules, stops all output for this level, so files
        // generated earlier for it stay as they are.
        if (!d.empty()) {
            std::cerr << d.text();
            ++failures;
            continue;
        }
        const MapDesign& map = level.map;
        bool ok =
            writeFile(fs::path(outDir) / TmxWriter::mapFileName(map.theme, map.level), TmxWriter::write(map));
        for (int diff = 0; diff < kDifficultyCount; ++diff) {
            // The short circuit skips the remaining stage files after a failed write; the picture
            // below is tried all the same.
            ok = ok && writeFile(fs::path(outDir) / StageFile::fileName(map.theme, diff, map.level),
                                 StageFile::encode(level.waves[diff]));
        }
        std::string error;
        const fs::path picture = fs::path(outDir) / PreviewPainter::fileName(map.theme, map.level);
        if (!PreviewPainter::paint(map, picture.string(), error)) {
            std::cerr << picture.string() << ": cannot write the level picture: " << error << "\n";
            ok = false;
        }
        if (!ok) {
            std::cerr << mapPath << ": cannot write the generated files into " << outDir << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

// One Diagnostics collects the problems of the whole run, so the final count covers every design.
// loadLevel finishes before checkLevel starts, as its result is the argument, so a map's loading
// problems are recorded ahead of its rule problems.
int check(const std::vector<std::string>& args)
{
    Diagnostics d;
    const std::vector<std::string> maps = collectMaps(args);
    for (const std::string& mapPath : maps) {
        LevelChecker::checkLevel(DesignSet::loadLevel(mapPath, d), d);
    }
    // An empty folder would otherwise count as a success with nothing checked.
    if (maps.empty()) {
        d.error("levelgen", 0, "no map designs found");
    }
    std::cout << d.text();
    std::cout << "checked " << maps.size() << " level designs, " << d.count() << " problems\n";
    return d.empty() ? 0 : 1;
}

// Takes the map files as the list of levels and expects a stage file per difficulty and a picture
// for each. Stage files and pictures without a map are not looked at.
int checkOutput(const std::string& dir)
{
    Diagnostics d;
    static const std::regex mapName("map_theme_([0-9]+)_level_([0-9]+)\\.tmx");
    int levels = 0;
    std::vector<fs::path> files;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives no entries, so it ends in the "no level
    // maps found" problem below instead of an exception.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        files.push_back(it->path());
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run. It goes
    // by text, so level 10 comes before level 2 of the same theme.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::smatch m;
        const std::string name = file.filename().string();
        // The whole name has to fit, so a leftover such as map_theme_1_level_3.tmx.tmp is passed
        // over.
        if (!std::regex_match(name, m, mapName)) {
            continue;
        }
        ++levels;
        const int theme = std::stoi(m[1]);
        const int level = std::stoi(m[2]);
        std::string text;
        DesignSet::readText(file.string(), text);
        // The map goes first because its result is what the stage values of each difficulty are
        // checked against.
        const int paths = LevelChecker::checkTmx(text, name, d);
        for (int diff = 0; diff < kDifficultyCount; ++diff) {
            const std::string stage = StageFile::fileName(theme, diff, level);
            std::string content;
            if (!DesignSet::readText((fs::path(dir) / stage).string(), content)) {
                d.error(stage, 0, "stage file missing for " + name);
                continue;
            }
            LevelChecker::checkStageValues(StageFile::readValues(content), paths, stage, d);
        }
        if (!fs::exists(fs::path(dir) / PreviewPainter::fileName(theme, level))) {
            d.error(PreviewPainter::fileName(theme, level), 0, "level picture missing for " + name);
        }
    }
    if (levels == 0) {
        d.error(dir, 0, "no level maps found");
    }
    std::cout << d.text();
    std::cout << "checked " << levels << " generated levels, " << d.count() << " problems\n";
    return d.empty() ? 0 : 1;
}

// Prints the estimate of every level and difficulty; fails when one falls below `minimum`.
int balance(double minimum, const std::vector<std::string>& args)
{
    // Indexed by difficulty, so it needs an entry for each value below kDifficultyCount, in the
    // order of level.waves.
    static const char* const words[] = {"easy", "normal", "hard"};
    int below = 0;
    const std::vector<std::string> maps = collectMaps(args);
    for (const std::string& mapPath : maps) {
        Diagnostics d;
        const LevelDesign level = DesignSet::loadLevel(mapPath, d);
        std::printf("theme %d level %d", level.map.theme, level.map.level);
        for (int diff = 0; diff < kDifficultyCount; ++diff) {
            const BalanceEstimate::Result r = BalanceEstimate::estimate(level.map, level.waves[diff]);
            std::printf("  %s %.2f (wave %d)", words[diff], r.weakestMargin, r.weakestWave);
            // Compares the full value, not the two decimals printed: with a minimum of 1.20, a
            // margin of 1.196 prints as 1.20 and still counts as below. A margin equal to the
            // minimum passes.
            if (r.weakestMargin < minimum) {
                ++below;
            }
        }
        std::printf("\n");
        std::cout << d.text();
    }
    if (below > 0) {
        std::printf("%d estimates below %.2f\n", below, minimum);
    }
    return below == 0 && !maps.empty() ? 0 : 1;
}

// S start, B base, = road, # buildable, O map object, T placed tower, * scenery, . bare ground.
int show(const std::string& mapPath)
{
    Diagnostics d;
    const LevelDesign level = DesignSet::loadLevel(mapPath, d);
    const MapDesign& map = level.map;
    const MapGrid grid(map);
    const TileArt art(map);
    std::vector<char> mark(kCellCount, '.');
    // Marks are laid in rising priority, each overwriting the one before: scenery, site, object,
    // road, then towers, then the road ends.
    for (int c = 0; c < kCellCount; ++c) {
        if (art.scenery(c) >= 0) {
            mark[c] = '*';
        }
        if (grid.isSite(c)) {
            mark[c] = '#';
        }
        if (grid.isObject(c)) {
            mark[c] = 'O';
        }
        if (grid.isPath(c)) {
            mark[c] = '=';
        }
    }
    for (const PlacedTowerDesign& t : map.towers) {
        // LevelChecker has not run on this design, so a tower cell may lie outside the grid and
        // must not be used as an index.
        if (MapGrid::inGrid(t.cell)) {
            mark[t.cell] = 'T';
        }
    }
    for (const PathDesign& p : map.paths) {
        const std::vector<int> cells = MapGrid::walkedCells(p);
        if (!cells.empty()) {
            mark[cells.front()] = 'S';
            mark[cells.back()] = 'B';
        }
    }
    for (int r = 0; r < kGridRows; ++r) {
        // The label is the index of the row's first cell: with 12 columns the third row reads 24,
        // and its fifth mark is cell 28.
        std::printf("%2d  ", r * kGridColumns);
        for (int c = 0; c < kGridColumns; ++c) {
            std::printf(" %c", mark[r * kGridColumns + c]);
        }
        std::printf("\n");
    }
    std::cout << d.text();
    return d.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        return usage();
    }
    const std::string verb = args.front();
    args.erase(args.begin());
    if (verb == "generate") {
        // Three is the least that works: --out, the folder and one map.
        if (args.size() < 3 || args[0] != "--out") {
            return usage();
        }
        const std::string out = args[1];
        return generate(out, std::vector<std::string>(args.begin() + 2, args.end()));
    }
    if (verb == "check" && !args.empty()) {
        return check(args);
    }
    if (verb == "balance" && !args.empty()) {
        double minimum = 0;
        // The option counts only with a value and at least one design after it, so the erase
        // leaves args non-empty. atof turns text that is not a number into 0, the same as giving
        // no minimum.
        if (args.size() >= 3 && args[0] == "--min") {
            minimum = std::atof(args[1].c_str());
            args.erase(args.begin(), args.begin() + 2);
        }
        return balance(minimum, args);
    }
    if (verb == "show" && args.size() == 1) {
        return show(args[0]);
    }
    if (verb == "check-output" && args.size() == 1) {
        return checkOutput(args[0]);
    }
    return usage();
}
