/*
 * Checks the text form of battle journals and the files that hold them. JournalRecord::parse turns
 * text into a header, event lines and an optional end or cut, and the format functions turn the
 * header and end back into text. BattleJournal keeps a running battle in battles/current.journal:
 * create opens it, append adds event lines and finish renames it after the header. The file tests
 * give each case its own directory and read journals back through the same parser.
 */
#include "game/battle/JournalRecord.h"
#include "game/battle/BattleJournal.h"
#include "game/battle/BattleSession.h"
#include "game/data/GameVersion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string kHeader = "quillmere-journal 1\n"
                            "game quillmere 1.0.0\n"
                            "rules 1\n"
                            "seed 42\n"
                            "started 20261224-101500\n"
                            "battle 2 3 1\n"
                            "lang zh\n"
                            "loadout 1,3,19\n"
                            "save 2 41\n"
                            "start\n";

TEST(JournalRecord, HeaderLinesAndEndReadBack)
{
    Journal journal;
    std::string error;
    ASSERT_TRUE(JournalRecord::parse(kHeader + "0 tick\n218 tap 165.5 210\n300 speed 2\n"
                                               "400 end won lives=9 damage=12.50 kills=3\n",
                                     journal, error))
        << error;
    EXPECT_EQ(journal.header.seed, 42u);
    EXPECT_EQ(journal.header.theme, 2);
    EXPECT_EQ(journal.header.level, 3);
    EXPECT_EQ(journal.header.difficulty, 1);
    EXPECT_EQ(journal.header.language, "zh");
    EXPECT_EQ(journal.header.loadout, (std::vector<int>{1, 3, 19}));
    ASSERT_EQ(journal.header.saves.size(), 1u);
    EXPECT_EQ(journal.header.saves[0], (std::pair<int, int>{2, 41}));
    // Four lines follow the header, but the end goes to journal.end, which leaves three here.
    // lastFrame still takes the end's frame, 400, over the last event's 300.
    ASSERT_EQ(journal.lines.size(), 3u);
    EXPECT_EQ(journal.lines[1].frame, 218);
    EXPECT_EQ(journal.lines[1].words, (std::vector<std::string>{"tap", "165.5", "210"}));
    ASSERT_TRUE(journal.end);
    EXPECT_EQ(journal.end->outcome, "won");
    EXPECT_EQ(journal.end->lives, 9);
    EXPECT_EQ(journal.lastFrame(), 400);
    // What the writer formats, the reader reads.
    Journal again;
    ASSERT_TRUE(JournalRecord::parse(
        JournalRecord::formatHeader(journal.header) + JournalRecord::formatEnd(*journal.end), again, error))
        << error;
    EXPECT_EQ(again.header.loadout, journal.header.loadout);
    EXPECT_EQ(again.end->totals, journal.end->totals);
}

TEST(JournalRecord, ATornLastLineIsIgnored)
{
    // The process died in the middle of writing its last line.
    Journal journal;
    std::string error;
    // The last line has neither its second coordinate nor a line break. It is dropped without an
    // error, so frame 61 does not count and lastFrame stays at 60.
    ASSERT_TRUE(JournalRecord::parse(kHeader + "0 tick\n60 tick\n61 tap 12", journal, error)) << error;
    EXPECT_EQ(journal.lines.size(), 2u);
    EXPECT_EQ(journal.lastFrame(), 60);
    EXPECT_FALSE(journal.end);
}

TEST(JournalRecord, MalformedJournalsAreRefusedWithTheLine)
{
    struct Case
    {
        const char* why;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"not a journal", "hello\n", "line 1"},
        {"another format", "quillmere-journal 2\n", "format 2"},
        {"header cut short", "quillmere-journal 1\ngame x\n", "header is incomplete"},
        {"theme out of range", "quillmere-journal 1\nbattle 9 0 0\nstart\n", "line 2"},
        {"bad loadout", "quillmere-journal 1\nloadout 1,x\nstart\n", "line 2"},
        {"frames going back", kHeader + "10 tick\n9 tick\n", "line 12"},
        {"no frame", kHeader + "tap 1 2\n", "line 11"},
        {"a line after the end", kHeader + "5 end lost lives=0\n6 tick\n", "line 12"},
        {"bad outcome", kHeader + "5 end maybe lives=0\n", "line 11"},
        {"lives out of range", kHeader + "5 end won lives=11\n", "line 11"},
        {"a line far too long", kHeader + "5 tap " + std::string(5000, '1') + " 2\n", "too long"},
    };
    for (const Case& c : cases) {
        Journal journal;
        std::string error;
        EXPECT_FALSE(JournalRecord::parse(c.text, journal, error)) << c.why;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.why << ": " << error;
    }
}

TEST(JournalRecord, NumbersReadBackExactly)
{
    // One third has no finite decimal form, so formatNumber must write enough digits for strtof to
    // land on the same float; EXPECT_EQ allows no rounding error.
    for (float value : {0.0f, 165.0f, 210.5f, 1.0f / 3.0f, 799.99f, -12.25f}) {
        EXPECT_EQ(std::strtof(JournalRecord::formatNumber(value).c_str(), nullptr), value);
    }
}

TEST(JournalRecord, OtherBattleRulesAreRefusedNamingBothVersions)
{
    // Both checks use the same game text and differ in the rules number alone, so that number
    // decides; the game text matters for the message.
    JournalHeader header;
    header.gameVersion = "quillmere 0.9.0";
    header.rules = game::kBattleRulesVersion;
    std::string error;
    EXPECT_TRUE(BattleSession::checkVersion(header, error));
    header.rules = game::kBattleRulesVersion + 1;
    EXPECT_FALSE(BattleSession::checkVersion(header, error));
    EXPECT_NE(error.find("quillmere 0.9.0"), std::string::npos) << error;
    EXPECT_NE(error.find(game::versionText()), std::string::npos) << error;
}

class BattleJournalFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The random seed is 0 unless the tests are shuffled, so a later run can get the same
        // name. Anything left there is removed before the directory is made afresh.
        m_dir =
            std::filesystem::temp_directory_path() /
            ("quillmere-journal-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    static std::string read(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    std::filesystem::path m_dir;
};

TEST_F(BattleJournalFiles, AFinishedBattleIsRenamedAndAnUnfinishedOneNeverOverwritten)
{
    JournalHeader header;
    header.started = "20261224-101500";
    header.theme = 4;
    header.level = 7;
    header.difficulty = 2;
    BattleJournal writer;
    ASSERT_TRUE(writer.create(m_dir.string(), header));
    writer.append(12, "tap 1 2");
    // A second battle starting over an unfinished journal keeps the first one aside.
    BattleJournal second;
    // The first writer has not finished, so current.journal is still there and create has to move
    // it. Both battles share one header, so the -abandoned ending is what keeps the two final
    // names apart; difficulty 2 is written as hard.
    ASSERT_TRUE(second.create(m_dir.string(), header));
    EXPECT_TRUE(std::filesystem::exists(m_dir / "battles" / "20261224-101500-t4-l7-hard-abandoned.journal"));
    JournalEnd end;
    end.frame = 30;
    end.outcome = "lost";
    second.finish(end);
    const auto finished = m_dir / "battles" / "20261224-101500-t4-l7-hard.journal";
    ASSERT_TRUE(std::filesystem::exists(finished));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "battles" / "current.journal"));
    Journal journal;
    std::string error;
    ASSERT_TRUE(JournalRecord::parse(read(finished), journal, error)) << error;
    ASSERT_TRUE(journal.end);
    EXPECT_EQ(journal.end->frame, 30);
}

TEST_F(BattleJournalFiles, OnlyTheNewestFiftyAreKept)
{
    const auto folder = m_dir / "battles";
    std::filesystem::create_directories(folder);
    const auto now = std::filesystem::file_time_type::clock::now();
    // Makes 55 files, 000010 to 000064, with write times from 100 hours ago up to 46 hours ago.
    // Trimming to 50 removes i = 0 to 4, so 000010 goes and 000064 stays. The fixed names below
    // hold for a limit of 50.
    for (int i = 0; i < BattleJournal::kKeptJournals + 5; ++i) {
        const auto path = folder / ("20260101-0000" + std::to_string(10 + i) + "-t0-l0-easy.journal");
        std::ofstream(path) << "x\n";
        std::filesystem::last_write_time(path, now - std::chrono::hours(100 - i));
    }
    // The running battle's file must survive the trim and not count against the limit, so the
    // counting loop skips it.
    std::ofstream(folder / "current.journal") << "x\n";
    BattleJournal::trim(folder.string());
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        kept += entry.path().filename() != "current.journal" ? 1 : 0;
    }
    EXPECT_EQ(kept, BattleJournal::kKeptJournals);
    EXPECT_TRUE(std::filesystem::exists(folder / "current.journal"));
    EXPECT_FALSE(std::filesystem::exists(folder / "20260101-000010-t0-l0-easy.journal"));
    EXPECT_TRUE(std::filesystem::exists(folder / "20260101-000064-t0-l0-easy.journal"));
}

TEST_F(BattleJournalFiles, AJournalStopsAtItsSizeLimitWithACut)
{
    JournalHeader header;
    header.started = "20261224-101500";
    // With matching rules a version refusal is ruled out, so the replay below is turned down for
    // the cut.
    header.rules = game::kBattleRulesVersion;
    BattleJournal writer;
    ASSERT_TRUE(writer.create(m_dir.string(), header));
    // 206 characters a line, so 10000 lines exceed 2,060,000 bytes; the limit must lie below that
    // for a cut to happen.
    const std::string words = "tap " + std::string(200, '1') + " 2";
    for (int i = 0; i < 10000; ++i) {
        writer.append(i, words);
    }
    const auto current = m_dir / "battles" / "current.journal";
    EXPECT_LE(static_cast<std::int64_t>(std::filesystem::file_size(current)), BattleJournal::kMaxBytes);
    Journal journal;
    std::string error;
    ASSERT_TRUE(JournalRecord::parse(read(current), journal, error)) << error;
    ASSERT_TRUE(journal.cutAtFrame);
    std::string why;
    EXPECT_FALSE(BattleSession::shared().startReplay(journal, 0, BattleSession::Purpose::check, why));
    EXPECT_NE(why.find("cut"), std::string::npos) << why;
}

} // namespace
