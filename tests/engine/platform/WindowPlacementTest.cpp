/*
 * Checks the text form of a remembered window placement and its storage in a given folder. One
 * test runs a table of good and bad texts through the parser; the other makes a round trip through
 * disk, then damages the file and tries a folder that does not exist.
 */
#include "engine/platform/WindowPlacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(WindowPlacementTest, ParsesOnlyWholePlacements)
{
    // The two accepted rows show that a negative position is fine and the final newline optional.
    // Among the rejected ones are a field too few or too many, a zero width and a last field of 2.
    const struct
    {
        const char* text;
        bool valid;
    } cases[] = {
        {"quillmere-window 1\n10 -20 900 540 0\n", true},
        {"quillmere-window 1\n10 20 900 540 1", true},
        {"", false},
        {"quillmere-window 2\n10 20 900 540 0\n", false},
        {"quillmere-window 1\n10 20 900 540\n", false},
        {"quillmere-window 1\n10 20 900 540 0 7\n", false},
        {"quillmere-window 1\n10 20 900 540 0\n10 20 900 540 0\n", false},
        {"quillmere-window 1\n10 20 0 540 0\n", false},
        {"quillmere-window 1\n10 20 900 9000 0\n", false},
        {"quillmere-window 1\n10 20 900 540 2\n", false},
        {"quillmere-window 1\n10 20 nine 540 0\n", false},
        {"quillmere-window 1\n10 99999999999 900 540 0\n", false},
        {"quillmere-window 1\n999999 20 900 540 0\n", false},
    };
    for (const auto& c : cases) {
        std::string why;
        const auto placement = WindowPlacement::parse(c.text, why);
        EXPECT_EQ(placement.has_value(), c.valid) << c.text;
        // The reason must be filled in exactly when parsing fails; a fresh string for each row
        // keeps an earlier reason from leaking in.
        EXPECT_EQ(why.empty(), c.valid) << c.text;
    }
}

TEST(WindowPlacementTest, SavesAndLoadsAndIgnoresDamagedFiles)
{
    const fs::path directory =
        fs::temp_directory_path() / ("quillmere-window-test-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id could hold a window.txt and spoil the
    // first check.
    fs::remove_all(directory);
    fs::create_directories(directory);
    EXPECT_FALSE(WindowPlacement::load(directory.string())) << "no file: the default window";

    WindowPlacement placement;
    placement.x = -30;
    placement.y = 40;
    placement.width = 1000;
    placement.height = 600;
    placement.fullscreen = true;
    ASSERT_TRUE(placement.save(directory.string()));
    const auto loaded = WindowPlacement::load(directory.string());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->format(), placement.format());
    EXPECT_FALSE(fs::exists(directory / "window.txt.tmp"));

    {
        // The block closes the stream, so the whole text is on disk before it is loaded.
        std::ofstream out(directory / "window.txt", std::ios::trunc);
        out << "quillmere-window 1\n" << std::string(4000, '7') << "\n";
    }
    EXPECT_FALSE(WindowPlacement::load(directory.string())) << "an oversized file";

    EXPECT_FALSE(placement.save((directory / "missing" / "folder").string()));
    fs::remove_all(directory);
}

} // namespace
} // namespace engine
