/*
 * Turns the text of map and wave designs into MapDesign and WaveDesign values. Each line with
 * content is split into words: the first one selects the handling, and a LineReader hands out the
 * rest and reports problems. An error does not stop the run, as the following lines are still
 * read. Cell numbers are not checked against the grid here.
 */
#include "tools/levelgen/DesignParser.h"

#include "engine/core/SplitWords.h"
#include "tools/levelgen/StageNames.h"

#include <optional>
#include <sstream>

namespace levelgen {

using engine::splitWords;

namespace {

// Lines without their comments, numbered from 1.
std::vector<std::pair<int, std::string>> contentLines(const std::string& text)
{
    std::vector<std::pair<int, std::string>> out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const auto hash = line.find('#');
        if (hash != std::string::npos) {
            // The cut is made at the first "#" anywhere in the line, so even a title cannot
            // contain one.
            line.erase(hash);
        }
        // Empty lines are dropped but still counted, so the numbers match the file. Both parsers
        // call words.front() without a check and rely on blank lines being gone.
        if (line.find_first_not_of(" \t\r") != std::string::npos) {
            out.emplace_back(number, line);
        }
    }
    return out;
}

// Hands out the words of one line from left to right and remembers whether anything went wrong.
// The reading methods report their own errors, so a caller only has to look at the result or at
// failed(). The diagnostics are held by reference and must outlive the reader.
class LineReader
{
public:
    LineReader(const SourceLine& where, std::vector<std::string> words, Diagnostics& diagnostics)
        : m_where(where), m_words(std::move(words)), m_diagnostics(diagnostics)
    {
    }

    bool atEnd() const { return m_next >= m_words.size(); }
    // Valid only while atEnd() is false; unlike take(), it has no fallback for the end of the
    // line.
    const std::string& peek() const { return m_words[m_next]; }
    std::string take() { return atEnd() ? std::string() : m_words[m_next++]; }
    bool failed() const { return m_failed; }

    void fail(const std::string& message)
    {
        // Only the first problem of a line is reported, because later ones are often just its
        // consequences.
        if (!m_failed) {
            m_diagnostics.error(m_where, message);
        }
        m_failed = true;
    }

    // `what` is the name used in the error message, such as "tower cell" or the setting's own
    // keyword. An empty result means that the failure has already been reported.
    std::optional<int> number(const char* what)
    {
        if (atEnd()) {
            fail(std::string("missing ") + what);
            return std::nullopt;
        }
        const std::string word = take();
        auto v = StageNames::decimalValue(word);
        if (!v) {
            fail(std::string(what) + " \"" + word + "\" is not a whole number");
        }
        return v;
    }

    // "24", or a run of cell numbers "24-29".
    std::vector<int> cellList(bool allowRanges)
    {
        // Takes all the words left on the line. After a bad word it returns the cells read so far,
        // so the caller must check failed() to tell a cut list from a full one. An empty list is
        // not an error here.
        std::vector<int> cells;
        while (!atEnd()) {
            const std::string word = take();
            // The search starts at the second character so that a leading minus sign is not taken
            // for the dash of a run.
            const auto dash = word.find('-', 1);
            if (allowRanges && dash != std::string::npos) {
                auto from = StageNames::decimalValue(word.substr(0, dash));
                auto to = StageNames::decimalValue(word.substr(dash + 1));
                // Both ends belong to the run: 24-26 gives 24, 25 and 26, and 24-24 a single cell,
                // while 26-24 is refused.
                if (!from || !to || *to < *from) {
                    fail("\"" + word + "\" is not a run of cells like 24-29");
                    return cells;
                }
                for (int c = *from; c <= *to; ++c) {
                    cells.push_back(c);
                }
                continue;
            }
            auto v = StageNames::decimalValue(word);
            if (!v) {
                fail("\"" + word + "\" is not a cell number");
                return cells;
            }
            cells.push_back(*v);
        }
        return cells;
    }

    // "2x1": columns by rows.
    std::optional<std::pair<int, int>> size()
    {
        // At the end of the line take() gives an empty word, which has no "x" and so ends in the
        // same error as a malformed size.
        const std::string word = take();
        const auto x = word.find('x');
        if (x != std::string::npos) {
            auto w = StageNames::decimalValue(word.substr(0, x));
            auto h = StageNames::decimalValue(word.substr(x + 1));
            if (w && h) {
                return std::make_pair(*w, *h);
            }
        }
        fail("\"" + word + "\" is not a size like 2x1 (columns x rows)");
        return std::nullopt;
    }

private:
    SourceLine m_where;
    std::vector<std::string> m_words;
    std::size_t m_next = 0;
    Diagnostics& m_diagnostics;
    bool m_failed = false;
};

CellRect rectAt(int cell, int columns, int rows)
{
    CellRect r;
    // A cell off the grid still gives a rectangle, which the check then reports.
    r.column = cell >= 0 ? cell % kGridColumns : -1;
    // Integer division rounds towards zero, so without this test cell -1 would pass for one in row
    // 0.
    r.row = cell >= 0 ? cell / kGridColumns : -1;
    r.columns = columns;
    r.rows = rows;
    return r;
}

// The numbers are the direction codes stored in PathDesign. No result means the word is not a
// direction, which is not an error in itself.
std::optional<int> directionWord(const std::string& word)
{
    if (word == "up") {
        return 0;
    }
    if (word == "left") {
        return 1;
    }
    if (word == "down") {
        return 2;
    }
    if (word == "right") {
        return 3;
    }
    return std::nullopt;
}

// Reads the cell, the size and then settings in any order, as in "object 24 2x1 picture 3 life 100
// towers 3,10". The object is stored only if the whole line was good. A number setting given twice
// keeps its last value, while a second "towers" list adds to the first.
void parseObject(LineReader& in, const SourceLine& where, MapDesign& map)
{
    MapObjectDesign object;
    object.where = where;
    auto cell = in.number("object cell");
    auto size = cell ? in.size() : std::nullopt;
    if (!cell || !size) {
        return;
    }
    object.rect = rectAt(*cell, size->first, size->second);
    bool sawPicture = false;
    bool sawLife = false;
    while (!in.atEnd() && !in.failed()) {
        const std::string key = in.take();
        if (key == "towers") {
            if (in.atEnd()) {
                in.fail("missing tower ids after \"towers\"");
                break;
            }
            std::string list = in.take();
            std::istringstream ids(list);
            std::string id;
            while (std::getline(ids, id, ',')) {
                auto v = StageNames::decimalValue(id);
                if (!v) {
                    in.fail("\"" + list + "\" is not a list of tower ids like 3,10");
                    // This leaves only the loop over the ids; the outer loop then ends because the
                    // reader has failed.
                    break;
                }
                object.towerIds.push_back(*v);
            }
            continue;
        }
        // Each remaining setting takes one number, so the branches only choose where it goes and
        // the reading is done once below.
        int* target = nullptr;
        if (key == "picture") {
            target = &object.picture;
            sawPicture = true;
        } else if (key == "cash") {
            target = &object.cash;
        } else if (key == "life") {
            target = &object.life;
            sawLife = true;
        } else if (key == "drop") {
            target = &object.dropChance;
        } else if (key == "level") {
            target = &object.towerLevel;
        } else {
            in.fail("unknown object setting \"" + key + "\" (use picture, cash, life, drop, towers, level)");
            break;
        }
        if (auto v = in.number(key.c_str())) {
            *target = *v;
        }
    }
    // Tracked with flags rather than by value, so that an explicit 0 still counts as given.
    if (!in.failed() && (!sawPicture || !sawLife)) {
        in.fail("an object needs a picture and a life");
    }
    if (!in.failed()) {
        map.objects.push_back(object);
    }
}

// Works like parseObject(): the cell comes first, then settings in any order, and nothing is
// stored after an error. The id is required; a level left out keeps the default of
// PlacedTowerDesign.
void parseTower(LineReader& in, const SourceLine& where, MapDesign& map)
{
    PlacedTowerDesign tower;
    tower.where = where;
    auto cell = in.number("tower cell");
    if (!cell) {
        return;
    }
    tower.cell = *cell;
    bool sawId = false;
    while (!in.atEnd() && !in.failed()) {
        const std::string key = in.take();
        int* target = nullptr;
        if (key == "id") {
            target = &tower.towerId;
            sawId = true;
        } else if (key == "level") {
            target = &tower.level;
        } else {
            in.fail("unknown tower setting \"" + key + "\" (use id, level)");
            break;
        }
        if (auto v = in.number(key.c_str())) {
            *target = *v;
        }
    }
    if (!in.failed() && !sawId) {
        in.fail("a tower needs an id");
    }
    if (!in.failed()) {
        map.towers.push_back(tower);
    }
}

// "ground none", "ground 0", "ground 3 at 5 17", "ground sprinkle 1 2"; "scenery 9 at 0 11",
// "scenery sprinkle 8 10".
void parseTiles(LineReader& in, const SourceLine& where, MapDesign& map, bool ground)
{
    if (in.atEnd()) {
        in.fail(ground ? "missing ground tile" : "missing scenery tile");
        return;
    }
    // "none" has this meaning for ground only; on a scenery line it goes on to be read as a tile
    // id.
    if (ground && in.peek() == "none") {
        in.take();
        map.hasGround = false;
        return;
    }
    if (in.peek() == "sprinkle") {
        in.take();
        // Runs are switched off because these are tile ids, not cells. The list replaces that of
        // an earlier sprinkle line, whereas the "at" lines further down add up.
        std::vector<int> tiles = in.cellList(false);
        if (tiles.empty()) {
            in.fail("\"sprinkle\" needs at least one tile id");
        }
        (ground ? map.groundSprinkle : map.scenerySprinkle) = tiles;
        return;
    }
    auto tile = in.number("tile id");
    if (!tile) {
        return;
    }
    if (in.atEnd()) {
        if (ground) {
            // A tile id alone sets the base ground tile and turns the ground back on, so between
            // "ground none" and "ground 3" the later line wins.
            map.groundTile = *tile;
            map.hasGround = true;
        } else {
            in.fail("scenery needs \"at\" and the cells it stands on");
        }
        return;
    }
    if (in.take() != "at") {
        in.fail("expected \"at\" and a list of cells after the tile id");
        return;
    }
    TileChoice choice;
    choice.where = where;
    choice.tile = *tile;
    // This takes the rest of the line, so "at" and its cells have to come last. Runs are allowed:
    // "ground 3 at 5-7" covers cells 5, 6 and 7.
    choice.cells = in.cellList(true);
    if (choice.cells.empty()) {
        in.fail("\"at\" needs at least one cell");
    }
    (ground ? map.groundChoices : map.sceneryChoices).push_back(choice);
}

} // namespace

// Theme and level are stored as given, not read from the text. The order of the path lines
// matters: the first becomes path 0, and wave records refer to paths by these numbers, so moving a
// path line changes where enemies walk.
MapDesign DesignParser::parseMap(const std::string& text, const std::string& fileName, int theme, int level,
                                 Diagnostics& diagnostics)
{
    MapDesign map;
    map.file = fileName;
    map.theme = theme;
    map.level = level;
    for (const auto& [number, line] : contentLines(text)) {
        const SourceLine where{fileName, number};
        std::vector<std::string> words = splitWords(line);
        const std::string keyword = words.front();
        words.erase(words.begin());
        LineReader in(where, words, diagnostics);
        if (keyword == "title") {
            // The title is cut from the raw line instead of the split words, so spaces inside it
            // survive: "title  Two  Roads " gives "Two  Roads". The 5 is the length of the
            // keyword.
            const auto start = line.find("title") + 5;
            const auto first = line.find_first_not_of(" \t", start);
            const auto last = line.find_last_not_of(" \t\r");
            map.title = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
        } else if (keyword == "path") {
            PathDesign path;
            path.where = where;
            if (!in.atEnd()) {
                // The direction is optional. Any other first word stays in the reader and is read
                // as the first point of the path.
                if (auto d = directionWord(in.peek())) {
                    path.direction = *d;
                    in.take();
                }
            }
            path.points = in.cellList(false);
            if (!in.failed()) {
                map.paths.push_back(path);
            }
        } else if (keyword == "build") {
            // Each cell becomes a site of its own, so "build 24-26" adds three sites of 1x1. Cells
            // before a bad word are still added.
            for (int cell : in.cellList(true)) {
                map.sites.push_back({where, rectAt(cell, 1, 1)});
            }
            // The reader works on its own copy, so `words` still holds everything after the
            // keyword and shows whether the line had any cells.
            if (words.empty()) {
                in.fail("\"build\" needs a list of cells");
            }
        } else if (keyword == "site") {
            auto cell = in.number("site cell");
            auto size = cell ? in.size() : std::nullopt;
            if (cell && size) {
                map.sites.push_back({where, rectAt(*cell, size->first, size->second)});
            }
        } else if (keyword == "object") {
            parseObject(in, where, map);
        } else if (keyword == "tower") {
            parseTower(in, where, map);
        } else if (keyword == "ground" || keyword == "scenery") {
            parseTiles(in, where, map, keyword == "ground");
        } else {
            in.fail("unknown line \"" + keyword +
                    "\" (use title, path, build, site, object, tower, ground, scenery)");
        }
        // Catches leftovers such as the 5 in "site 3 2x1 5". Titles are exempt because their words
        // are never taken from the reader.
        if (!in.failed() && !in.atEnd() && keyword != "title") {
            in.fail("unexpected \"" + in.peek() + "\" at the end of the line");
        }
    }
    return map;
}

namespace {

// Reads one field that may be a number or a name known to StageNames. The word as written is kept
// next to its value.
std::optional<WaveField> waveField(LineReader& in, const char* what)
{
    if (in.atEnd()) {
        in.fail(std::string("missing ") + what +
                " (a record is: count kind life speed every delay path cash)");
        return std::nullopt;
    }
    WaveField field;
    field.text = in.take();
    auto v = StageNames::value(field.text);
    if (!v) {
        in.fail(std::string(what) + " \"" + field.text +
                "\" is neither a number nor a known name (names are case-sensitive)");
        return std::nullopt;
    }
    field.value = *v;
    return field;
}

// "0" one path, "turn2" the first two paths in turn, "any2" a random one of the first two.
std::optional<WaveField> pathField(LineReader& in)
{
    if (in.atEnd()) {
        in.fail("missing path (a record is: count kind life speed every delay path cash)");
        return std::nullopt;
    }
    WaveField field;
    field.text = in.take();
    std::optional<int> v;
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test. The three forms share one number: "turn2" becomes 12, "any2" becomes 102, and a plain
    // "2" stays 2. roadsOf() in the balance estimate relies on these offsets.
    if (field.text.rfind("turn", 0) == 0) {
        if (auto n = StageNames::decimalValue(field.text.substr(4))) {
            v = 10 + *n;
        }
    } else if (field.text.rfind("any", 0) == 0) {
        if (auto n = StageNames::decimalValue(field.text.substr(3))) {
            v = 100 + *n;
        }
    } else {
        v = StageNames::decimalValue(field.text);
    }
    if (!v) {
        in.fail("path \"" + field.text + "\" is not a path number, turnN or anyN");
        return std::nullopt;
    }
    field.value = *v;
    return field;
}

} // namespace

// Reads one record per line, with eight fields in a fixed order after the keyword. The keyword
// only sets the record's role, which tells whether it starts a new wave or carries on the current
// one. Records keep the order of the file, and a faulty one is left out whole.
WaveDesign DesignParser::parseWaves(const std::string& text, const std::string& fileName, int difficulty,
                                    Diagnostics& diagnostics)
{
    WaveDesign waves;
    waves.file = fileName;
    waves.difficulty = difficulty;
    for (const auto& [number, line] : contentLines(text)) {
        const SourceLine where{fileName, number};
        std::vector<std::string> words = splitWords(line);
        const std::string keyword = words.front();
        words.erase(words.begin());
        LineReader in(where, words, diagnostics);
        WaveRecordDesign record;
        record.where = where;
        if (keyword == "wave") {
            record.role = RecordRole::wholeWave;
        } else if (keyword == "group") {
            record.role = RecordRole::opensWave;
        } else if (keyword == "then") {
            record.role = RecordRole::continuesWave;
        } else {
            in.fail("unknown line \"" + keyword + "\" (use wave, group, then)");
            continue;
        }
        // Each field is read only if the one before it succeeded, so the first bad field ends the
        // chain. A value in `cash` therefore proves that all eight are set, and the single test
        // below is enough to make the dereferences valid.
        auto count = waveField(in, "count");
        auto kind = count ? waveField(in, "kind") : std::nullopt;
        auto life = kind ? waveField(in, "life") : std::nullopt;
        auto speed = life ? waveField(in, "speed") : std::nullopt;
        auto interval = speed ? waveField(in, "every") : std::nullopt;
        auto delay = interval ? waveField(in, "delay") : std::nullopt;
        auto path = delay ? pathField(in) : std::nullopt;
        auto cash = path ? waveField(in, "cash") : std::nullopt;
        if (!cash) {
            continue;
        }
        if (!in.atEnd()) {
            in.fail("unexpected \"" + in.peek() + "\" after the cash");
            continue;
        }
        record.count = *count;
        record.kind = *kind;
        record.life = *life;
        record.speed = *speed;
        record.interval = *interval;
        record.delay = *delay;
        record.path = *path;
        record.cash = *cash;
        waves.records.push_back(record);
    }
    return waves;
}

} // namespace levelgen
