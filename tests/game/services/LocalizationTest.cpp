/*
 * Checks where file names get their language tag, which platform languages count as Chinese, and
 * how tower name prefixes are looked up from a property list. The tests change process-wide state:
 * a global flag, the platform language and the file search paths. The flag and the paths are saved
 * first and put back at the end, while the language stays at the last value set.
 */
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"
#include "game/data/Globals.h"
#include "game/services/LanguageNames.h"
#include "game/services/LocalizedStringGetter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

TEST(LanguageNames, TagFollowsTheLanguageFlagWhereverTheStemEnds)
{
    struct Case
    {
        bool chinese;
        const char* stem;
        const char* tail;
        const char* name;
    };
    // The tag goes between stem and tail, so the split decides its place: besc_end_b_retry with
    // _a.png puts _zh before _a, not before the extension.
    const Case cases[] = {
        {true, "main_play", ".png", "main_play_zh.png"},
        {false, "main_play", ".png", "main_play_en.png"},
        {true, "besc_end_b_retry", "_a.png", "besc_end_b_retry_zh_a.png"},
        {false, "besc_menu_continue", "_a.png", "besc_menu_continue_en_a.png"},
        {true, "mech_theme_pic_3", ".png", "mech_theme_pic_3_zh.png"},
        {false, "theme_choose", ".plist", "theme_choose_en.plist"},
    };
    const bool saved = isChinese;
    for (const Case& c : cases) {
        isChinese = c.chinese;
        EXPECT_EQ(localizedName(c.stem, c.tail), c.name);
    }
    isChinese = saved;
}

TEST(LocalizedStringGetter, OnlyChineseCountsAsChinese)
{
    engine::Platform::setLanguage(engine::Language::chinese);
    EXPECT_TRUE(LocalizedStringGetter::isChinese());
    engine::Platform::setLanguage(engine::Language::other);
    EXPECT_FALSE(LocalizedStringGetter::isChinese());
    engine::Platform::setLanguage(engine::Language::english);
    EXPECT_FALSE(LocalizedStringGetter::isChinese());
}

TEST(LocalizedStringGetter, TowerPrefixesComeFromTheRootTableAndUnknownIdsAreEmpty)
{
    const auto directory =
        std::filesystem::temp_directory_path() / ("quillmere-strings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // getter reads it.
    std::ofstream(directory / "names.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>Root</key><dict>
  <key>tower_name_1</key><string>tower_bottle</string>
  <key>tower_name_12</key><string>tower_ufo</string>
  <key>title</key><string>other entries are ignored</string>
</dict></dict></plist>)";
    const auto savedPaths = engine::FileUtils::shared().searchPaths();
    engine::FileUtils::shared().setSearchPaths({directory.string()});

    // The RefPtr takes hold before the pool is drained, so the lookups also prove that the getter
    // outlives the drain.
    engine::RefPtr<LocalizedStringGetter> getter(LocalizedStringGetter::createWithFile("names.plist"));
    engine::AutoreleasePool::shared().drain();
    EXPECT_STREQ(getter->getTowerNameByID(1), "tower_bottle");
    EXPECT_STREQ(getter->getTowerNameByID(12), "tower_ufo");
    // An absent id must give an empty string, not null, which EXPECT_STREQ would reject.
    EXPECT_STREQ(getter->getTowerNameByID(2), "");
    EXPECT_STREQ(getter->getTowerNameByID(-1), "");
    // The text stays put across later lookups.
    const char* first = getter->getTowerNameByID(1);
    getter->getTowerNameByID(12);
    // Compares the pointers, not the text: looking up id 12 must not move the string handed out
    // for id 1.
    EXPECT_EQ(first, getter->getTowerNameByID(1));

    engine::FileUtils::shared().setSearchPaths(savedPaths);
    std::filesystem::remove_all(directory);
}

TEST(LocalizedStringGetter, TheSharedGetterIsMadeOnce)
{
    EXPECT_EQ(LocalizedStringGetter::shareLocalizedStringGetter(),
              LocalizedStringGetter::shareLocalizedStringGetter());
}
