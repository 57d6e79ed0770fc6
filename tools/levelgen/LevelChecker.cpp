/*
 * Tests level data in three forms: the parsed design, the flat list of stage numbers and the TMX
 * map text. Problems go to the Diagnostics passed in and checking goes on where it can, so one run
 * can list many of them. The TMX check rebuilds a MapDesign from the XML and hands it to the same
 * map rules a design goes through, so both forms obey one set of rules. The wave checks need the
 * number of paths, which comes from the map. The functions keep no state between calls.
 */
#include "tools/levelgen/LevelChecker.h"

#include "tools/levelgen/MapGrid.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace levelgen {

namespace {

// Indexed by the same number as LevelDesign::waves, so the order here must stay that of the waves
// array.
const char* const kDifficultyNames[] = {"easy", "normal", "hard"};

std::string cellName(int cell)
{
    return "cell " + std::to_string(cell);
}

// The cell number is row x 12 + column: a rectangle at column 3, row 2, two cells wide and one
// high reads "at cell 27 (2x1)".
std::string rectText(const CellRect& r)
{
    return "at cell " + std::to_string(r.row * kGridColumns + r.column) + " (" + std::to_string(r.columns) +
           "x" + std::to_string(r.rows) + ")";
}

// Walks the points once with two memories: the last real cell, for the straight-run rule, and
// whether the last point was a flip marker, for the rule against two in a row. A second pass then
// compares a stated direction with the first step. The index serves only to name the path in
// messages.
void checkPath(const PathDesign& path, std::size_t index, Diagnostics& d)
{
    const std::string name = "path " + std::to_string(index);
    int realPoints = 0;
    int previousReal = -1;
    bool previousWasFlip = false;
    for (std::size_t k = 0; k < path.points.size(); ++k) {
        const int p = path.points[k];
        // This test has to come before the grid test, because 99 lies outside cells 0 to 95 and
        // would be reported as off the grid. The marker leaves previousReal alone, so the
        // straight-run rule still holds between the cells on both sides of it: 13, 99, 16 is
        // checked as 13 to 16.
        if (p == kFlipMarker) {
            if (k == 0) {
                d.error(path.where,
                        name + " starts with a flip marker (99); enemies would spawn off the map");
            } else if (k + 1 == path.points.size()) {
                d.error(path.where, name + " ends with a flip marker (99); the base needs a cell");
            } else if (previousWasFlip) {
                d.error(path.where,
                        name + " has two flip markers (99) in a row; enemies would walk off the map");
            }
            previousWasFlip = true;
            continue;
        }
        previousWasFlip = false;
        if (!MapGrid::inGrid(p)) {
            d.error(path.where, name + ": point " + std::to_string(p) +
                                    " is off the grid (cells are 0 to 95, 99 is a flip marker)");
            // The bad point does not become previousReal, so the next point is measured from the
            // last good cell and one wrong number does not bring a second message.
            continue;
        }
        if (previousReal >= 0) {
            const bool sameRow = previousReal / kGridColumns == p / kGridColumns;
            const bool sameColumn = previousReal % kGridColumns == p % kGridColumns;
            // A run is straight when row or column stays the same. From 13 (row 1, column 1) to 37
            // (row 3, column 1) passes; from 13 to 26 (row 2, column 2) is reported.
            if (!sameRow && !sameColumn) {
                d.error(path.where, name + ": from cell " + std::to_string(previousReal) + " to cell " +
                                        std::to_string(p) + " is not a straight run along a row or a column");
            }
        }
        previousReal = p;
        ++realPoints;
    }
    if (realPoints < 2) {
        d.error(path.where, name + " needs at least two cells");
        return;
    }
    // A negative direction means the design states none, so there is nothing to compare. The value
    // also indexes the four names below, so it must not be above 3; checkTmx replaces values
    // outside 0 to 3 with -1 for this reason.
    if (path.direction >= 0) {
        int first = -1, second = -1;
        for (int p : path.points) {
            if (!MapGrid::inGrid(p)) {
                continue;
            }
            if (first < 0) {
                // The first step runs from the first cell to the next different one. A repeated
                // first cell gives no direction and is passed over: 13, 13, 25 compares 13 with
                // 25.
                first = p;
            } else if (second < 0 && p != first) {
                second = p;
            }
        }
        if (second >= 0) {
            const int dc = second % kGridColumns - first % kGridColumns;
            const int dr = second / kGridColumns - first / kGridColumns;
            // Numbers follow the Direction enum. Rows count from the top, so a smaller row means
            // up: 13 to 25 gives dr = 1 and dc = 0, which is 2, down. A slanted first step has no
            // single direction and was already reported above, so the next test leaves it out.
            const int actual = dr < 0 ? 0 : dc < 0 ? 1 : dr > 0 ? 2 : 3;
            if ((dc == 0 || dr == 0) && actual != path.direction) {
                static const char* const names[] = {"up", "left", "down", "right"};
                d.error(path.where, name + " is said to leave its first cell " + names[path.direction] +
                                        " but its first step goes " + names[actual]);
            }
        }
    }
}

// Searches from the back so that trailing entries which are not cells are skipped. Gives -1 when
// the path has no cell on the grid; callers must test for that before they use the result.
int lastCell(const PathDesign& path)
{
    for (auto it = path.points.rbegin(); it != path.points.rend(); ++it) {
        if (MapGrid::inGrid(*it)) {
            return *it;
        }
    }
    return -1;
}

// Both ends of the range count as valid.
bool tileOk(int tile, int from, int to)
{
    return tile >= from && tile <= to;
}

} // namespace

// The result is columns first, then rows. {0, 0} marks a picture without a footprint, and checkMap
// relies on it to tell an unknown picture from a wrong size.
std::pair<int, int> LevelChecker::objectPictureSize(int picture)
{
    // Footprints of the map-object pictures the asset generator draws (assets-src/sizes.txt).
    if (picture >= 1 && picture <= 4) {
        return {1, 1};
    }
    if (picture >= 5 && picture <= 8) {
        return {2, 1};
    }
    if (picture == 9 || picture == 10) {
        return {1, 2};
    }
    if (picture == 11 || picture == 12) {
        return {2, 2};
    }
    return {0, 0};
}

// Checks the paths first, then builds one grid of the whole map and tests sites, objects, towers
// and tile art against it. A rule that fails does not stop the later ones, so the code below has
// to cope with values that were already reported.
void LevelChecker::checkMap(const MapDesign& map, Diagnostics& d)
{
    if (map.paths.empty()) {
        d.error(map.file, 0, "the map has no path");
    }
    for (std::size_t i = 0; i < map.paths.size(); ++i) {
        checkPath(map.paths[i], i, d);
    }
    // The base stands at the end of the last path; every path must lead there.
    if (map.paths.size() > 1) {
        const int base = lastCell(map.paths.back());
        for (std::size_t i = 0; i + 1 < map.paths.size(); ++i) {
            const int end = lastCell(map.paths[i]);
            // Ends of -1 are left out: such a path has no cell on the grid and checkPath has
            // already reported it.
            if (end >= 0 && base >= 0 && end != base) {
                d.error(map.paths[i].where,
                        "path " + std::to_string(i) + " ends at cell " + std::to_string(end) +
                            " but the base stands at the end of the last path, cell " + std::to_string(base));
            }
        }
    }

    // The base is drawn centred on its cell; in the top row half of it hides under the top bar.
    if (!map.paths.empty()) {
        // Cells 0 to 11 form the top row, so a cell below kGridColumns is enough to recognise it.
        // This stands outside the block above because it applies to a map with a single path too.
        const int base = lastCell(map.paths.back());
        if (base >= 0 && base < kGridColumns) {
            d.error(map.paths.back().where, "the base stands on " + cellName(base) +
                                                " in the top row, where the top bar would hide half of it");
        }
    }

    const MapGrid grid(map);
    // Meant for cells where grid.isPath is true, since it asks the grid which path runs there.
    auto pathNote = [&](int cell) {
        return cellName(cell) + " of path " + std::to_string(grid.pathAt(cell));
    };

    for (const SiteDesign& site : map.sites) {
        if (!site.rect.onGrid()) {
            d.error(site.where, "buildable site " + rectText(site.rect) + " is off the grid");
        }
        // cells() leaves out what lies beyond the grid, so a site that sticks out is still checked
        // on the part that remains.
        for (int cell : site.rect.cells()) {
            if (grid.isPath(cell)) {
                d.error(site.where, "buildable site covers " + pathNote(cell));
            }
            if (grid.isObject(cell)) {
                d.error(site.where,
                        "buildable site covers " + cellName(cell) + ", which a map object stands on");
            }
            if (cell >= 0 && cell < kGridColumns) {
                d.error(site.where, "buildable site covers " + cellName(cell) +
                                        " in the top row, where the top bar would hide a tower");
            }
        }
    }

    // Cells taken by the objects seen so far. An insert that fails means an earlier object covers
    // the cell, so the message lands on the later of the two.
    std::set<int> objectCells;
    for (const MapObjectDesign& object : map.objects) {
        if (!object.rect.onGrid()) {
            d.error(object.where, "map object " + rectText(object.rect) + " is off the grid");
        }
        for (int cell : object.rect.cells()) {
            if (grid.isPath(cell)) {
                d.error(object.where, "map object stands over " + pathNote(cell));
            }
            if (cell >= 0 && cell < kGridColumns) {
                // A fallen object leaves its cells buildable, so the same bar would hide the towers.
                d.error(object.where, "map object covers " + cellName(cell) +
                                          " in the top row, which becomes buildable when it falls");
            }
            if (!objectCells.insert(cell).second) {
                d.error(object.where, "map object overlaps another map object on " + cellName(cell));
            }
        }
        // Unknown pictures are sorted out first; otherwise a size of 0x0 would be reported as a
        // mismatch as well. Picture 5 is 2x1, so an object of 1x2 cells with it is reported.
        const auto size = objectPictureSize(object.picture);
        if (size.first == 0) {
            d.error(object.where, "map object picture " + std::to_string(object.picture) +
                                      " does not exist (pictures 0 to 9)");
        } else if (size.first != object.rect.columns || size.second != object.rect.rows) {
            d.error(object.where, "map object picture " + std::to_string(object.picture) + " is " +
                                      std::to_string(size.first) + "x" + std::to_string(size.second) +
                                      " cells but the object is " + std::to_string(object.rect.columns) +
                                      "x" + std::to_string(object.rect.rows));
        }
        if (object.life < 1) {
            d.error(object.where, "map object life must be at least 1");
        }
        if (object.cash < 0) {
            d.error(object.where, "map object cash must not be negative");
        }
        if (object.dropChance < 0 || object.dropChance > 100) {
            d.error(object.where,
                    "drop chance " + std::to_string(object.dropChance) + " is not a percentage (0 to 100)");
        }
        // A chance above 0 needs at least one id to drop. With a chance of 0 the id list may stay
        // empty, but ids that are given are still checked below.
        if (object.dropChance > 0 && object.towerIds.empty()) {
            d.error(object.where, "drop chance " + std::to_string(object.dropChance) +
                                      " without tower ids (add towers 1,2)");
        }
        for (int id : object.towerIds) {
            if (!isTowerId(id)) {
                d.error(object.where, "dropped tower id " + std::to_string(id) + " is not a tower (1 to 19)");
            }
        }
        if (object.towerLevel < 0 || object.towerLevel > 3) {
            d.error(object.where,
                    "dropped tower level " + std::to_string(object.towerLevel) + " is not 0 to 3");
        }
    }

    std::set<int> towerCells;
    for (const PlacedTowerDesign& tower : map.towers) {
        // The grid is asked about this cell further down, so a tower off the grid is dropped here
        // after its message.
        if (!MapGrid::inGrid(tower.cell)) {
            d.error(tower.where, "placed tower cell " + std::to_string(tower.cell) + " is off the grid");
            continue;
        }
        if (!isTowerId(tower.towerId)) {
            d.error(tower.where,
                    "placed tower id " + std::to_string(tower.towerId) + " is not a tower (1 to 19)");
        }
        // Special towers exist only at level 0: tower 9 at level 1 is reported, tower 8 at level 3
        // passes. An unknown id counts as an ordinary tower here, since its own message was given
        // above.
        const int maxLevel = isSpecialTower(tower.towerId) ? 0 : 3;
        if (tower.level < 0 || tower.level > maxLevel) {
            d.error(tower.where, "placed tower level " + std::to_string(tower.level) + " is not 0 to " +
                                     std::to_string(maxLevel) + " for tower " +
                                     std::to_string(tower.towerId));
        }
        if (grid.isPath(tower.cell) || grid.isObject(tower.cell) || !grid.isSite(tower.cell)) {
            // Only one reason is named even if several apply, in the order path, object, no site.
            const std::string why = grid.isPath(tower.cell)     ? "a path runs there"
                                    : grid.isObject(tower.cell) ? "a map object stands there"
                                                                : "it is not in a buildable site";
            d.error(tower.where, "placed tower stands on blocked " + cellName(tower.cell) + " (" + why + ")");
        }
        if (!towerCells.insert(tower.cell).second) {
            d.error(tower.where, "two placed towers on " + cellName(tower.cell));
        }
    }

    // Tile ids fall into two ranges: 0 to 7 for ground and 8 to 15 for props. A map built by
    // checkTmx keeps ground tile 0 and empty tile lists, so the tile rules from here on find
    // nothing to report in it.
    if (!tileOk(map.groundTile, 0, 7)) {
        d.error(map.file, 0,
                "ground tile " + std::to_string(map.groundTile) + " is not a ground tile (0 to 7)");
    }
    for (const TileChoice& choice : map.groundChoices) {
        if (!tileOk(choice.tile, 0, 7)) {
            d.error(choice.where,
                    "ground tile " + std::to_string(choice.tile) + " is not a ground tile (0 to 7)");
        }
        for (int cell : choice.cells) {
            if (!MapGrid::inGrid(cell)) {
                d.error(choice.where, "ground " + cellName(cell) + " is off the grid");
            }
        }
    }
    for (int tile : map.groundSprinkle) {
        if (!tileOk(tile, 0, 7)) {
            d.error(map.file, 0,
                    "sprinkled ground tile " + std::to_string(tile) + " is not a ground tile (0 to 7)");
        }
    }
    for (const TileChoice& choice : map.sceneryChoices) {
        if (!tileOk(choice.tile, 8, 15)) {
            d.error(choice.where, "scenery tile " + std::to_string(choice.tile) + " is not a prop (8 to 15)");
        }
        for (int cell : choice.cells) {
            if (!MapGrid::inGrid(cell)) {
                d.error(choice.where, "scenery " + cellName(cell) + " is off the grid");
            } else if (grid.isPath(cell) || grid.isSite(cell) || grid.isObject(cell)) {
                // The grid is asked only about cells that passed the test before, so an off-grid
                // cell gets one message, not two.
                d.error(choice.where, "scenery on " + cellName(cell) +
                                          " would cover a path, a buildable cell or a map object");
            }
        }
    }
    for (int tile : map.scenerySprinkle) {
        if (!tileOk(tile, 8, 15)) {
            d.error(map.file, 0,
                    "sprinkled scenery tile " + std::to_string(tile) + " is not a prop (8 to 15)");
        }
    }
}

// Checks each record by itself, apart from two things that span records: whether a continuing
// record has a wave to continue, and the sum of lives the enemies can take. pathCount is the
// number of paths in the map these waves belong to.
void LevelChecker::checkWaves(const WaveDesign& waves, int pathCount, Diagnostics& d)
{
    if (waves.records.empty()) {
        d.error(waves.file, 0, "no waves");
        return;
    }
    int livesAtStake = 0;
    for (std::size_t i = 0; i < waves.records.size(); ++i) {
        const WaveRecordDesign& r = waves.records[i];
        // The record before must open a wave or continue one itself. The roles opensWave,
        // continuesWave, continuesWave pass; wholeWave followed by continuesWave is reported, and
        // so is continuesWave as the first record.
        if (r.role == RecordRole::continuesWave &&
            (i == 0 || waves.records[i - 1].role == RecordRole::wholeWave)) {
            d.error(r.where, "\"then\" continues a wave, but no wave of several records is open here "
                             "(start it with \"group\")");
        }
        if (r.count.value < 1) {
            d.error(r.where, "count " + std::to_string(r.count.value) + " is below 1");
        }
        if (r.kind.value < 1) {
            d.error(r.where, "enemy kind " + std::to_string(r.kind.value) + " is not an enemy kind");
        }
        if (r.life.value < 1) {
            d.error(r.where, "life " + std::to_string(r.life.value) + " is below 1");
        }
        if (r.speed.value < 1) {
            d.error(r.where,
                    "speed " + std::to_string(r.speed.value) + " is below 1; the enemies would never arrive");
        }
        if (r.interval.value < 0 || r.delay.value < 0 || r.cash.value < 0) {
            d.error(r.where, "every, delay and cash must not be negative");
        }
        const int p = r.path.value;
        // Selectors 0 to 10 name one path by index. From 11 to 99 they stand for value - 10 paths
        // and from 101 up for value - 100, so 13 takes three paths and 102 takes two. 100 would
        // take none and is refused along with negative values.
        if (p < 0 || p == 100) {
            d.error(r.where, "path selector " + std::to_string(p) + " names no path");
        } else if (p <= 10) {
            if (p >= pathCount) {
                d.error(r.where, "path selector " + r.path.text + " names missing path " + std::to_string(p) +
                                     " (the map has " + std::to_string(pathCount) + ")");
            }
        } else {
            const int n = p < 100 ? p - 10 : p - 100;
            if (n > pathCount) {
                d.error(r.where, "path selector " + r.path.text + " takes " + std::to_string(n) +
                                     " paths but the map has " + std::to_string(pathCount));
            }
        }
        // Counts below 1 were reported above and must not lower the sum. An enemy kind above 99
        // costs two lives: 3 enemies of kind 100 add 6, while 3 of kind 99 add 3.
        if (r.count.value > 0) {
            livesAtStake += r.count.value * (r.kind.value > 99 ? 2 : 1);
        }
    }
    // With nothing built every enemy reaches the base; the level must be lost then.
    if (livesAtStake < 10) {
        d.error(waves.file, 0,
                "all enemies together take only " + std::to_string(livesAtStake) +
                    " lives; a level must be lost when nothing is built (10)");
    }
}

// Checks the map once and each difficulty against its number of paths. An empty file name marks a
// waves file that was not there; the message then points at the map, and the other difficulties
// are still checked.
void LevelChecker::checkLevel(const LevelDesign& level, Diagnostics& d)
{
    checkMap(level.map, d);
    for (int diff = 0; diff < kDifficultyCount; ++diff) {
        if (level.waves[diff].file.empty()) {
            d.error(level.map.file, 0,
                    std::string("the ") + kDifficultyNames[diff] + " waves file is missing");
            continue;
        }
        checkWaves(level.waves[diff], static_cast<int>(level.map.paths.size()), d);
    }
}

// Entry 0 is the number of waves, followed by records of nine entries each. Record r starts at 9 x
// r + 1, so record 0 fills entries 1 to 9 and record 1 entries 10 to 18. The function walks the
// list wave by wave and returns as soon as an entry it needs lies past the end, because nothing
// after that can be read.
void LevelChecker::checkStageValues(const std::vector<int>& values, int pathCount, const std::string& file,
                                    Diagnostics& d)
{
    if (values.empty()) {
        d.error(file, 0, "the stage list is empty");
        return;
    }
    const int waveCount = values[0];
    if (waveCount < 1) {
        d.error(file, 0, "entry 0 (the number of waves) is " + std::to_string(waveCount));
        return;
    }
    auto entry = [&](std::size_t index) { return values[index]; };
    // Counts records over the whole list and is not reset for a new wave, since one wave may use
    // several records.
    std::size_t r = 0;
    for (int wave = 1; wave <= waveCount; ++wave) {
        for (;;) {
            const std::size_t base = 9 * r + 1;
            const std::string where = "record " + std::to_string(r) + " (wave " + std::to_string(wave) + ")";
            // The last entry of the record is base + 8. Record 1 has base 10 and so needs at least
            // 19 entries. This test must stay ahead of the reads below, which do no range check of
            // their own.
            if (base + 8 >= values.size()) {
                d.error(file, 0,
                        where + " is cut short: the list holds " + std::to_string(values.size()) +
                            " entries, it needs " + std::to_string(base + 9));
                return;
            }
            if (entry(base + 1) < 1) {
                d.error(file, 0, where + ": count " + std::to_string(entry(base + 1)) + " is below 1");
            }
            if (entry(base + 4) < 1) {
                d.error(file, 0, where + ": speed " + std::to_string(entry(base + 4)) + " is below 1");
            }
            const int p = entry(base + 7);
            // The same selector rule as in checkWaves, in one expression. With two paths, 1 and 12
            // pass, while 2, 13 and 100 are refused.
            const bool pathOk =
                p >= 0 && p != 100 && (p <= 10 ? p < pathCount : (p < 100 ? p - 10 : p - 100) <= pathCount);
            if (!pathOk) {
                d.error(file, 0,
                        where + ": path selector " + std::to_string(p) + " names a missing path (" +
                            std::to_string(pathCount) + " paths)");
            }
            // A marker of 1 closes the wave with this record. Any other value leaves it to the
            // first entry of the next record: -1 there keeps the wave going, anything else ends
            // it. Markers 0, -1, -1, 1 therefore make one wave of three records, then a wave of
            // one.
            const int marker = entry(base);
            ++r;
            if (marker == 1) {
                break;
            }
            const std::size_t lookAhead = 9 * r + 1;
            // The entry is needed even after the last wave: a final record whose marker is not 1
            // must be followed by one more entry that ends it.
            if (lookAhead >= values.size()) {
                d.error(file, 0,
                        where + " does not stand alone (marker " + std::to_string(marker) +
                            ") and the look-ahead entry after it is missing");
                return;
            }
            if (entry(lookAhead) != -1) {
                break;
            }
        }
    }
}

namespace {

// Counts the line breaks before the offset and adds 1. A negative offset means the position is
// unknown and gives 0, which Diagnostics leaves out of the message. An offset past the end is cut
// to the text size.
int lineOf(const std::string& text, std::ptrdiff_t offset)
{
    if (offset < 0) {
        return 0;
    }
    const auto end =
        text.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// Returns the value of the first property with this name, or an empty string if there is none. An
// empty node is allowed, because pugixml gives empty results for its children.
std::string propertyOf(const pugi::xml_node& node, const char* name)
{
    for (pugi::xml_node p : node.child("properties").children("property")) {
        if (std::string(p.attribute("name").value()) == name) {
            return p.attribute("value").value();
        }
    }
    return {};
}

// A missing property or one without leading digits reads as 0, so an absent count simply means
// none of that thing.
int intPropertyOf(const pugi::xml_node& node, const char* name)
{
    return static_cast<int>(std::strtol(propertyOf(node, name).c_str(), nullptr, 10));
}

pugi::xml_node objectNamed(const pugi::xml_node& group, const std::string& name)
{
    for (pugi::xml_node o : group.children("object")) {
        if (name == o.attribute("name").value()) {
            return o;
        }
    }
    return {};
}

// The engine's view of an object rectangle: y from the bottom of the map to the bottom edge,
// then scaled to the 800 x 480 screen.
struct ScreenRect
{
    float x, y, width, height;
};

// Flips y and scales in one step. On a map 640 high, a square at x 80, y 80 with sides of 80
// becomes x 66.67, y (640 - 80 - 80) x 0.75 = 360, width 66.67 and height 60.
ScreenRect screenRect(const pugi::xml_node& o, float mapHeight)
{
    const float x = o.attribute("x").as_float();
    const float yTop = o.attribute("y").as_float();
    const float w = o.attribute("width").as_float();
    const float h = o.attribute("height").as_float();
    const float sx = 800.0f / 960.0f;
    const float sy = 480.0f / 640.0f;
    return {x * sx, (mapHeight - yTop - h) * sy, w * sx, h * sy};
}

// A twelfth of 800 is 66.67, but cells here are 66 wide. Column 11 starts at 733.33 for a
// rectangle from the map and at 726 for a cell, so the tests below must tolerate that drift.
constexpr int kCellWidth = 66;
constexpr int kCellHeight = 60;

} // namespace

// Reads the XML, turns the numbered objects of the "path" group into a MapDesign and passes it to
// checkMap at the end. Unreadable XML or a missing group ends the check with 0. Otherwise the
// result counts the path objects found, which can be fewer than pathNumber asks for.
int LevelChecker::checkTmx(const std::string& xmlText, const std::string& file, Diagnostics& d)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xmlText.data(), xmlText.size());
    if (!parsed) {
        d.error(file, lineOf(xmlText, parsed.offset),
                std::string("not readable as XML: ") + parsed.description());
        return 0;
    }
    const pugi::xml_node mapNode = doc.child("map");
    pugi::xml_node group;
    // The loop does not stop at a match, so the last group with this name is used.
    for (pugi::xml_node g : mapNode.children("objectgroup")) {
        if (std::string(g.attribute("name").value()) == "path") {
            group = g;
        }
    }
    if (!group) {
        d.error(file, 0, "there is no object group named \"path\"");
        return 0;
    }
    const float mapHeight =
        static_cast<float>(mapNode.attribute("height").as_int() * mapNode.attribute("tileheight").as_int());
    auto where = [&](const pugi::xml_node& n) { return SourceLine{file, lineOf(xmlText, n.offset_debug())}; };

    MapDesign map;
    map.file = file;
    const int pathNumber = intPropertyOf(group, "pathNumber");
    const int siteNumber = intPropertyOf(group, "siteNumber");
    const int objectNumber = intPropertyOf(group, "objectNumber");
    const int towerNumber = intPropertyOf(group, "towerNumber");
    if (pathNumber < 1) {
        d.error(where(group), "pathNumber is " + std::to_string(pathNumber) + "; a level needs a path");
    }
    // Looks up an object by prefix and number, such as "site0", and reports it if it is absent.
    // The caller gets an empty node then and has to skip it.
    auto need = [&](const char* prefix, int i, const char* count) {
        const std::string name = prefix + std::to_string(i);
        pugi::xml_node o = objectNamed(group, name);
        if (!o) {
            d.error(where(group), std::string(count) + " asks for " + name + " but there is no such object");
        }
        return o;
    };

    for (int i = 0; i < pathNumber; ++i) {
        pugi::xml_node o = need("path", i, "pathNumber");
        if (!o) {
            continue;
        }
        PathDesign path;
        path.where = where(o);
        path.direction = intPropertyOf(o, "direction");
        if (path.direction < 0 || path.direction > 3) {
            d.error(path.where, "path" + std::to_string(i) + ": direction " + std::to_string(path.direction) +
                                    " is not 0 to 3");
            // The wrong value has its message already; -1 makes checkPath skip its comparison,
            // which could not look up a name for it.
            path.direction = -1;
        }
        const int pn = intPropertyOf(o, "pn");
        const std::string pv = propertyOf(o, "pv");
        if (static_cast<int>(pv.size()) < 2 * pn) {
            d.error(path.where, "path" + std::to_string(i) + ": pv holds " + std::to_string(pv.size()) +
                                    " characters, shorter than 2 x pn = " + std::to_string(2 * pn));
        }
        // Each point is two characters of pv: "131415" with pn 3 gives 13, 14 and 15. The second
        // condition stops before an incomplete pair. A pair that is not two digits becomes -1,
        // which checkPath then reports as off the grid.
        for (int j = 0; j < pn && 2 * j + 1 < static_cast<int>(pv.size()); ++j) {
            const std::string two = pv.substr(static_cast<std::size_t>(2 * j), 2);
            const bool digits = std::isdigit(static_cast<unsigned char>(two[0])) &&
                                std::isdigit(static_cast<unsigned char>(two[1]));
            path.points.push_back(digits ? std::stoi(two) : -1);
        }
        map.paths.push_back(path);
    }

    for (int i = 0; i < siteNumber; ++i) {
        pugi::xml_node o = need("site", i, "siteNumber");
        if (!o) {
            continue;
        }
        const ScreenRect r = screenRect(o, mapHeight);
        // The cells whose centres lie in the site, by the battle's own test.
        for (int c = 0; c < kCellCount; ++c) {
            const float cx = static_cast<float>(c % kGridColumns) * kCellWidth + kCellWidth * 0.5f;
            const float cy = kCellHeight * static_cast<float>(8 - c / kGridColumns) - kCellHeight * 0.5f;
            // The centre of cell 0 is at x 33, y 450, since y counts from the bottom. An authored
            // cell in the top left corner spans x 0 to 66.67 and y 420 to 480, so it holds that
            // centre and no other. Each cell found becomes a 1x1 site, and all of them point at
            // the same object in the file.
            if (r.x <= cx && cx < r.x + r.width && r.y < cy && cy <= r.y + r.height) {
                SiteDesign site;
                site.where = where(o);
                site.rect = {c % kGridColumns, c / kGridColumns, 1, 1};
                map.sites.push_back(site);
            }
        }
    }

    for (int i = 0; i < objectNumber; ++i) {
        pugi::xml_node o = need("object", i, "objectNumber");
        if (!o) {
            continue;
        }
        MapObjectDesign object;
        object.where = where(o);
        const float x = o.attribute("x").as_float(), y = o.attribute("y").as_float();
        const float w = o.attribute("width").as_float(), h = o.attribute("height").as_float();
        // Besides keeping the object on the map, this makes width and height positive, so the walk
        // below runs at least once and sets the minimum and maximum.
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > 960.0f || y + h > mapHeight) {
            d.error(object.where, "object" + std::to_string(i) + " is off the grid");
            continue;
        }
        // The cells a destroyed object frees, by the battle's own walk over its rectangle.
        const ScreenRect r = screenRect(o, mapHeight);
        int minC = kGridColumns, maxC = -1, minR = kGridRows, maxR = -1;
        // The extra pixel keeps the wider authored cells from spilling over: one column is 66.67
        // wide, and 66.67 / 67 stays below 1, so k takes only 0. Divided by 66 it would exceed 1
        // and claim a second column. Two columns give 133.33 / 67 = 1.99, so k takes 0 and 1.
        for (int j = 0; static_cast<float>(j) < r.height / (kCellHeight + 1); ++j) {
            for (int k = 0; static_cast<float>(k) < r.width / (kCellWidth + 1); ++k) {
                const int col = static_cast<int>(r.x / kCellWidth + static_cast<float>(k));
                const int rowFromBottom = static_cast<int>(r.y / kCellHeight + static_cast<float>(j));
                // Rows are numbered from the top but y is measured from the bottom: y 420 gives 7
                // from the bottom, which is row 0.
                const int row = 7 - rowFromBottom;
                minC = std::min(minC, col), maxC = std::max(maxC, col);
                minR = std::min(minR, row), maxR = std::max(maxR, row);
            }
        }
        object.rect = {minC, minR, maxC - minC + 1, maxR - minR + 1};
        object.picture = intPropertyOf(o, "objectId");
        object.cash = intPropertyOf(o, "objectCash");
        object.life = intPropertyOf(o, "objectLife");
        object.dropChance = intPropertyOf(o, "towerDrop");
        object.towerLevel = intPropertyOf(o, "towerLevel");
        // Despite its name, towerType is used as the number of ids packed into towerId, two digits
        // each: with 2 and "0107" the dropped towers are 1 and 7.
        const int count = intPropertyOf(o, "towerType");
        const std::string ids = propertyOf(o, "towerId");
        if (object.dropChance > 0 && count < 1) {
            d.error(object.where, "object" + std::to_string(i) + ": drop chance " +
                                      std::to_string(object.dropChance) +
                                      " without tower ids (towerType is " + std::to_string(count) + ")");
        }
        if (count > 0 && static_cast<int>(ids.size()) < 2 * count) {
            d.error(object.where, "object" + std::to_string(i) + ": towerId holds fewer than " +
                                      std::to_string(count) + " two-digit ids");
        }
        for (int k = 0; k < count && 2 * k + 1 < static_cast<int>(ids.size()); ++k) {
            object.towerIds.push_back(std::atoi(ids.substr(static_cast<std::size_t>(2 * k), 2).c_str()));
        }
        if (object.dropChance > 0 && object.towerIds.empty()) {
            object.dropChance = 0; // already reported
        }
        map.objects.push_back(object);
    }

    for (int i = 0; i < towerNumber; ++i) {
        pugi::xml_node o = need("tower", i, "towerNumber");
        if (!o) {
            continue;
        }
        PlacedTowerDesign tower;
        tower.where = where(o);
        tower.towerId = intPropertyOf(o, "towerId");
        tower.level = intPropertyOf(o, "towerLevel");
        const ScreenRect r = screenRect(o, mapHeight);
        // Must precede the cast to a cell, which cuts toward zero and would turn a slightly
        // negative position into column or row 0.
        if (r.x < 0 || r.y < 0 || r.x >= 800.0f || r.y >= 480.0f) {
            d.error(tower.where, "tower" + std::to_string(i) + " is off the grid");
            continue;
        }
        // 84 is the first cell of the bottom row, and each 60 units of height go up one row of 12.
        // A tower at x 200, y 300 gives 3 - 5 x 12 + 84 = 27, which is column 3 of row 2.
        tower.cell = static_cast<int>(r.x / kCellWidth) - static_cast<int>(r.y / kCellHeight) * 12 + 84;
        map.towers.push_back(tower);
    }

    // Runs last because it compares the objects with each other and so needs the complete map.
    checkMap(map, d);
    return static_cast<int>(map.paths.size());
}

} // namespace levelgen
