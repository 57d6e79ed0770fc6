#include "engine/platform/AssetLocator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A build folder keeps the assets beside the binary; an installed prefix keeps them under
// share/, reached through the binary's own folder wherever the prefix was put.
TEST(AssetLocatorTest, PrefersTheFolderBesideTheBinaryThenTheInstalledOne)
{
    const fs::path root = fs::temp_directory_path() / ("quillmere-assets-test-" + std::to_string(::getpid()));
    const std::string installed = "../share/games/quillmere/assets";
    const struct
    {
        const char* name;
        bool beside;
        bool share;
        const char* expected; // relative to root
    } cases[] = {
        {"build folder", true, false, "games/assets"},
        {"both: the build folder wins", true, true, "games/assets"},
        {"installed prefix", false, true, "share/games/quillmere/assets"},
        {"neither: the folder beside, reported missing", false, false, "games/assets"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(root / "games");
        if (c.beside) {
            fs::create_directories(root / "games/assets");
        }
        if (c.share) {
            fs::create_directories(root / "share/games/quillmere/assets");
        }
        EXPECT_EQ(fs::path(AssetLocator::defaultFolder((root / "games").string(), installed)),
                  (root / c.expected).lexically_normal());
    }
    fs::remove_all(root);
}

TEST(AssetLocatorTest, TheConfiguredInstalledFolderIsRelative)
{
    const fs::path relative = AssetLocator::installedRelativeFolder();
    EXPECT_FALSE(relative.empty());
    EXPECT_TRUE(relative.is_relative()) << relative;
}

} // namespace
} // namespace engine
