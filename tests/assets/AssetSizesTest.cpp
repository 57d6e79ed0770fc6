// The pictures that are measuring sticks of the rules (range circle, burst and blast areas, map
// objects, the HUD bar, digit strips) have the sizes of assets-src/sizes.txt; enemies fit a cell
// and bosses are bigger.
#include "tests/assets/AssetFixture.h"
#include "tests/assets/NeededNames.h"

#include "engine/core/SpriteFrame.h"
#include "engine/core/SpriteFrameCache.h"

#include <fstream>
#include <sstream>

namespace {

// Strips blanks and tabs at both ends, and a carriage return at the end only, so a table saved
// with Windows line ends reads the same. Text of blanks alone gives an empty string.
std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    const auto e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// Adding 0.5 before the cast rounds to the nearest pixel, so a width stored as 65.99 counts as 66.
// When the cache has no such frame the answer is false and w and h keep their old values.
bool frameSize(const std::string& name, int& w, int& h)
{
    engine::SpriteFrame* f = engine::SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (!f) {
        return false;
    }
    w = static_cast<int>(f->getOriginalSize().width + 0.5f);
    h = static_cast<int>(f->getOriginalSize().height + 0.5f);
    return true;
}

using AssetSizes = GeneratedAssets;

// Each row holds names, places, width and height, split at the bars. Both names and places may be
// patterns, so one row checks every expanded name in every expanded place: two names in three
// sheets make six checks.
TEST_F(AssetSizes, GameplaySizesMatchTheTable)
{
    std::ifstream in(sourceDir() + "/sizes.txt");
    ASSERT_TRUE(in) << "assets-src/sizes.txt";
    // Left empty on purpose of the lookup: a {P:id} pattern in this table would become "?id?",
    // which names no frame, and the row would fail.
    const std::map<int, std::string> prefixes;
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (trim(line).empty() || trim(line)[0] == '#') {
            continue;
        }
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, '|')) {
            f.push_back(trim(field));
        }
        // Must stop the test here, as the fields at index 2 and 3 are read next.
        ASSERT_GE(f.size(), 4u) << line;
        const int wantW = std::stoi(f[2]);
        const int wantH = std::stoi(f[3]);
        ++rows;
        for (const auto& where : expandNames(f[1], prefixes)) {
            // The cache is emptied before each place, otherwise a frame left by an earlier sheet
            // could stand in for one that this sheet lacks.
            engine::SpriteFrameCache::shared().removeSpriteFrames();
            if (where != "file") {
                ASSERT_TRUE(loadSheet(where)) << where;
            }
            for (const auto& name : expandNames(f[0], prefixes)) {
                int w = 0;
                int h = 0;
                // The place "file" means a loose PNG in the asset folder; its size is read from
                // disk and no sheet is loaded.
                if (where == "file") {
                    ASSERT_TRUE(toolcommon::readPngSize(assetDir() + "/" + name, w, h)) << name;
                } else {
                    ASSERT_TRUE(frameSize(name, w, h)) << name << " in " << where;
                }
                EXPECT_EQ(w, wantW) << name << " in " << where;
                EXPECT_EQ(h, wantH) << name << " in " << where;
            }
        }
    }
    // Without this, a table with no rows would pass, because the loop would check nothing.
    EXPECT_GT(rows, 10);
}

TEST_F(AssetSizes, HudBarSpansTheWindowAtItsScale)
{
    ASSERT_TRUE(loadSheet("item.plist"));
    int w = 0;
    int h = 0;
    ASSERT_TRUE(frameSize("menu_bg.png", w, h));
    // 800 / 1.5 is 533.3, so the narrowest picture that passes is 534 pixels wide.
    EXPECT_GE(w * 1.5, 800.0);
}

TEST_F(AssetSizes, EnemiesFitACellAndBossesAreBigger)
{
    ASSERT_TRUE(loadSheet("base_enemy.plist"));
    // Starts above any area the limits below admit (66 × 60 = 3960), so the first enemy replaces
    // it.
    int smallest = 1 << 30;
    for (int kind = 1; kind <= 21; ++kind) {
        int w = 0;
        int h = 0;
        ASSERT_TRUE(frameSize("enemy_" + std::to_string(kind) + "_move_0.png", w, h)) << kind;
        EXPECT_LE(w, 66) << kind;
        EXPECT_LE(h, 60) << kind;
        smallest = std::min(smallest, w * h);
    }
    for (int kind = 101; kind <= 108; ++kind) {
        int w = 0;
        int h = 0;
        ASSERT_TRUE(frameSize("enemy_" + std::to_string(kind) + "_move_0.png", w, h)) << kind;
        // Bosses are judged by area against the smallest enemy, which is why the enemy loop comes
        // first. If that enemy is 40 × 40 = 1600, a boss needs more than 3200.
        EXPECT_GT(w * h, 2 * smallest) << kind;
    }
}

TEST_F(AssetSizes, TowerBodiesGrowWithTheirLevel)
{
    const auto prefixes = readPrefixes(assetDir());
    ASSERT_TRUE(loadSheet("tower_arrow.plist"));
    int previous = 0;
    for (int level = 0; level <= 3; ++level) {
        int w = 0;
        int h = 0;
        ASSERT_TRUE(frameSize(prefixes.at(6) + "_" + std::to_string(level) + "_0.png", w, h));
        // The area must grow strictly at each step; level 0 is compared with 0 and so only has to
        // be non-empty.
        EXPECT_GT(w * h, previous) << "level " << level;
        previous = w * h;
    }
}

} // namespace
