/*
 * Checks how an encoded stage file becomes the list of numbers the game reads by index. The path
 * runs from theme, difficulty and level to a file name, then through Base64 decoding, removal of
 * spaces and splitting at commas to one int per token. One shared ReadFile holds the current list,
 * getGameDataValue reads from it, and each load or split replaces it, so a test must load its own
 * data before it reads.
 */
#include "game/data/ReadFile.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/data/Base64.h"
#include "game/data/GameData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Stage files are written into a directory of their own that is the only asset path.
class ReadFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_directory = std::filesystem::temp_directory_path() /
                      ("quillmere-stage-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_directory);
        // The search paths are shared by the whole process, so the old ones are kept here for
        // TearDown to put back; otherwise later tests would look in a directory that is gone.
        m_savedPaths = engine::FileUtils::shared().searchPaths();
        engine::FileUtils::shared().setSearchPaths({m_directory.string()});
    }
    void TearDown() override
    {
        engine::FileUtils::shared().setSearchPaths(m_savedPaths);
        std::filesystem::remove_all(m_directory);
    }

    void writeFile(const std::string& name, const std::string& content)
    {
        std::ofstream(m_directory / name, std::ios::binary) << content;
    }

    std::filesystem::path m_directory;
    std::vector<std::string> m_savedPaths;
};

} // namespace

TEST(ReadFileNames, SuffixByDifficultyWithAnExtraCFromThemeTwoOn)
{
    struct Case
    {
        int theme, difficulty, level;
        const char* name;
    };
    // Difficulty 0 gives a and 1 gives b, while other values, here 2, 5 and -1, give c. Theme 4
    // with difficulty -1 therefore ends in cc: one c for the difficulty, one for the theme.
    const Case cases[] = {
        {1, 0, 0, "stage1_a_0.dat"}, {2, 0, 0, "stage2_ac_0.dat"},  {3, 1, 4, "stage3_bc_4.dat"},
        {0, 1, 9, "stage0_b_9.dat"}, {0, 2, 3, "stage0_c_3.dat"},   {7, 2, 9, "stage7_cc_9.dat"},
        {1, 5, 2, "stage1_c_2.dat"}, {4, -1, 0, "stage4_cc_0.dat"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadFile::stageFileName(c.theme, c.difficulty, c.level), c.name);
    }
}

TEST(ReadFileTokens, SymbolsAreExactAndEverythingElseIsDecimal)
{
    struct Case
    {
        const char* token;
        int value;
    };
    // A word that is not an exact symbol is read as a leading decimal number, so "12x" gives 12,
    // and "emnormal", which has no leading digits, gives 0.
    const Case cases[] = {
        {"emVerySlow", 70}, {"emSlow", 90},      {"emNormal", 120},
        {"emFast", 160},    {"emSuper", 190},    {"DC_EN", 16},
        {"DC_ES", 25},      {"DC_SN", 50},       {"DC_SS", 100},
        {"DC_BD", 80},      {"DC_BC", 120},      {"DC_BB", 160},
        {"DC_BA", 200},     {"DC_BS", 250},      {"etVerySlow", 32},
        {"etSlow", 16},     {"etNormal", 8},     {"etFast", 4},
        {"etVeryFast", 2},  {"etWave", 2},       {"etBWave", 1},
        {"etBWaveBoss", 2}, {"etWaveSpecal", 3}, {"emnormal", 0},
        {"EMNORMAL", 0},    {"emNormal2", 0},    {"", 0},
        {"-1", -1},         {"+7", 7},           {"12x", 12},
        {"\n5", 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadFile::tokenValue(c.token), c.value) << "token '" << c.token << "'";
    }
}

TEST(ReadFileSplit, EmptyTokensGiveZeroEntries)
{
    ReadFile* reader = ReadFile::shareReadFile();
    // Two commas make three tokens, and the empty middle one still takes a place, so later values
    // keep their index. A wholly empty text gives no tokens at all.
    reader->SplitString("4,,5", ",");
    EXPECT_EQ(reader->getDataArray(), (std::vector<int>{4, 0, 5}));
    reader->SplitString(",7,", ",");
    EXPECT_EQ(reader->getDataArray(), (std::vector<int>{0, 7, 0}));
    reader->SplitString("", ",");
    EXPECT_TRUE(reader->getDataArray().empty());
}

TEST_F(ReadFileTest, ExampleStageLoadsAsItsTenNumbers)
{
    // One wave of three kind-5 enemies, life 300, speed 120, one every 0.8 s after 2 s, path 0.
    writeFile("stage1_a_0.dat", base64_encode("1, 1,3,5, 300 ,emNormal,etNormal,2,0,DC_EN"));
    ReadFile* reader = ReadFile::shareReadFile();
    // The spaces around 1 and 300 are gone before the tokens are read, and indexes start at 0:
    // index 4 is the life, index 9 the last entry.
    reader->getFileByName(1, 0, 0);
    EXPECT_EQ(reader->getDataArray(), (std::vector<int>{1, 1, 3, 5, 300, 120, 8, 2, 0, 16}));
    EXPECT_EQ(getGameDataValue(4), 300);
    EXPECT_EQ(getGameDataValue(9), 16);
}

TEST_F(ReadFileTest, OnlySpacesAreRemovedAndDecodingStopsAtTheFirstForeignCharacter)
{
    // The tab stays in its token (and is skipped as leading white space); the line break after
    // the encoded text ends it, so the trailing garbage is never read.
    writeFile("stage2_bc_3.dat", base64_encode("1 2,\t3,emSlow , et Fast") + "\n" + base64_encode("9,9"));
    ReadFile* reader = ReadFile::shareReadFile();
    reader->getFileByName(2, 1, 3);
    // Removing the space joins "1 2" into 12 and turns "et Fast" into the symbol etFast, which is
    // 4.
    EXPECT_EQ(reader->getDataArray(), (std::vector<int>{12, 3, 90, 4}));
}

TEST_F(ReadFileTest, MissingFileGivesAnEmptyListAndReadsBeyondItAreZero)
{
    ReadFile* reader = ReadFile::shareReadFile();
    // The shared reader may still hold an earlier test's numbers, so a failed load has to empty
    // the list.
    reader->getFileByName(6, 2, 9);
    EXPECT_TRUE(reader->getDataArray().empty());
    EXPECT_EQ(getGameDataValue(0), 0);

    writeFile("stage0_a_0.dat", base64_encode("2,1,1"));
    reader->getFileByName(0, 0, 0);
    std::vector<std::string> warnings;
    // The sink refers to the local warnings list, so the previous sink must be back in place
    // before this test returns.
    auto previousSink =
        engine::Log::setSink([&](engine::LogLevel level, const char*, int, const std::string& line) {
            if (level == engine::LogLevel::warning) {
                warnings.push_back(line);
            }
        });
    EXPECT_EQ(getGameDataValue(2), 1);
    // The list has indexes 0 to 2. Of the four bad reads, 3 is asked for twice, which leaves three
    // distinct indexes and so three warnings.
    EXPECT_EQ(getGameDataValue(3), 0);
    EXPECT_EQ(getGameDataValue(3), 0);
    EXPECT_EQ(getGameDataValue(-1), 0);
    EXPECT_EQ(getGameDataValue(1000), 0);
    engine::Log::setSink(previousSink);

    // Each bad index is reported once, naming the file that lacks it.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("stage0_a_0.dat"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("3"), std::string::npos) << warnings[0];
}
