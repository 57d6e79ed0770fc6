// Every picture a screen draws must be a frame of a sheet that screen loads itself (each screen
// change purges the frame cache), and every file it names must exist.
#include "tests/assets/AssetFixture.h"
#include "tests/assets/NeededNames.h"

#include "engine/core/SpriteFrameCache.h"

#include <filesystem>

namespace {

// The parameter is the name of one screen's list in the "needed" folder.
class NeededNamesTest : public GeneratedAssets, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(NeededNamesTest, ScreenFindsEveryNameInItsOwnSheets)
{
    const auto prefixes = readPrefixes(assetDir());
    // Fatal, because the names read below are built from these prefixes.
    ASSERT_EQ(prefixes.size(), 19u) << "zh.plist must name the prefix of all 19 tower types";
    const std::string file = sourceDir() + "/needed/" + GetParam();
    bool perTheme = false;
    // This first read only learns whether the screen differs by theme; its names are thrown away.
    // The loop then reads again for each theme, 0 to 7, or just once.
    readScreenNeeds(file, 0, prefixes, &perTheme);
    for (int theme = 0; theme < (perTheme ? 8 : 1); ++theme) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        const ScreenNeeds needs = readScreenNeeds(file, theme, prefixes);
        // Without this, a frame left by the previous theme's sheets could hide that this theme's
        // own sheets lack it.
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        for (const auto& sheet : needs.sheets) {
            EXPECT_TRUE(loadSheet(sheet)) << "sheet " << sheet;
        }
        for (const auto& name : needs.frames) {
            EXPECT_NE(engine::SpriteFrameCache::shared().getSpriteFrameByName(name), nullptr)
                << "frame " << name;
        }
        // Must follow the loading of the sheets: on an empty cache this check would always pass.
        for (const auto& name : needs.forbidden) {
            EXPECT_EQ(engine::SpriteFrameCache::shared().getSpriteFrameByName(name), nullptr)
                << "frame " << name << " would shadow a file of the same name";
        }
        for (const auto& name : needs.files) {
            EXPECT_TRUE(fileExists(name)) << "file " << name;
        }
    }
}

std::vector<std::string> screenFiles()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(QUILLMERE_TEST_ASSET_SRC "/needed")) {
        if (entry.path().extension() == ".txt" && entry.path().filename() != "README.txt") {
            names.push_back(entry.path().filename().string());
        }
    }
    // Directory order is unspecified; sorting keeps the order of the tests the same on every
    // machine.
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Screens, NeededNamesTest, ::testing::ValuesIn(screenFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // Test names may hold only letters, digits and underscores. The last
                             // 4 characters are ".txt", which screenFiles guarantees, so
                             // "main-menu.txt" becomes "main_menu".
                             std::string n = info.param.substr(0, info.param.size() - 4);
                             for (auto& ch : n) {
                                 // The cast matters: isalnum is undefined for a negative char.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return n;
                         });

TEST(NeededNamePatterns, ExpandRangesAlternativesAndPrefixes)
{
    const std::map<int, std::string> prefixes = {{1, "tower_a"}, {2, "tower_b"}};
    // Ranges include both ends, and the leftmost group changes slowest: zh with a and b, then en.
    // An inner range picks the prefix ids, so 1 and 2 give tower_a and tower_b. An id without a
    // prefix, here 7, comes out as "?7?".
    const struct
    {
        const char* pattern;
        std::vector<std::string> names;
    } cases[] = {
        {"plain.png", {"plain.png"}},
        {"x{0..2}.png", {"x0.png", "x1.png", "x2.png"}},
        {"b_{zh,en}_{a,b}.png", {"b_zh_a.png", "b_zh_b.png", "b_en_a.png", "b_en_b.png"}},
        {"{P:{1..2}}_icon.png", {"tower_a_icon.png", "tower_b_icon.png"}},
        {"{P:7}.png", {"?7?.png"}},
    };
    for (const auto& c : cases) {
        // Compares whole vectors, so the order of the names counts too.
        EXPECT_EQ(expandNames(c.pattern, prefixes), c.names) << c.pattern;
    }
}

} // namespace
