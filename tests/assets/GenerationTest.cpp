// Generating the same sources twice gives the same bytes, and the same bytes as the build's
// own asset folder: no time stamps, no dependence on run order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> readTree(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            files[fs::relative(entry.path(), root).string()] = ss.str();
        }
    }
    return files;
}

int generate(const fs::path& out, const std::string& groups)
{
    const std::string cmd = std::string("\"") + QUILLMERE_TEST_ASSETGEN + "\" --src \"" +
                            QUILLMERE_TEST_ASSET_SRC + "\" --out \"" + out.string() + "\" " + groups;
    return std::system(cmd.c_str());
}

TEST(AssetGeneration, TwoRunsGiveTheSameBytesAsTheBuild)
{
    // A sample that covers every kind of output: sheets with text, tile sets, plain files,
    // the string table and sounds.
    const std::string groups =
        "--group strings --group digits --group item --group tower_6 --group theme_3 --group menu_difficulty "
        "--group sound_effects";
    const fs::path base = fs::temp_directory_path() / ("quillmere-assetgen-" + std::to_string(::getpid()));
    fs::remove_all(base);
    ASSERT_EQ(generate(base / "a", groups), 0);
    ASSERT_EQ(generate(base / "b", groups), 0);
    const auto a = readTree(base / "a");
    const auto b = readTree(base / "b");
    fs::remove_all(base);
    ASSERT_GT(a.size(), 20u);
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between two runs";
        std::ifstream built(fs::path(QUILLMERE_TEST_ASSET_DIR) / name, std::ios::binary);
        std::stringstream ss;
        ss << built.rdbuf();
        EXPECT_TRUE(ss.str() == bytes) << name << " differs from the build's copy";
    }
}

TEST(AssetGeneration, UnknownGroupFails)
{
    const fs::path out = fs::temp_directory_path() / ("quillmere-assetgen-bad-" + std::to_string(::getpid()));
    EXPECT_NE(generate(out, "--group no_such_group"), 0);
    fs::remove_all(out);
}

} // namespace
