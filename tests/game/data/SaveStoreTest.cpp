/*
 * Checks how progress is kept in the platform's key-value store. A numeric save key becomes a
 * store key with the prefix Quillmere, and its value is stored as the Base64 of its text; reading
 * decodes it again and takes the leading number. Outside a batch each save is flushed at once,
 * while a SaveBatch holds the flush back, and SaveStatus carries the outcome of failed flushes to
 * a listener. The first-start and upgrade steps use marker keys in the same store, so what a test
 * saves beforehand decides which steps run.
 */
#include "game/data/SaveStore.h"

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "game/data/Base64.h"
#include "game/data/SaveBatch.h"
#include "game/data/SaveStatus.h"
#include "game/data/TowerCatalogue.h"

#include <gtest/gtest.h>

namespace {

// Every test starts from an empty store of its own.
class SaveStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Platform::setStore(&m_store);
        SaveStatus::reset();
    }
    void TearDown() override
    {
        // The platform holds a plain pointer to m_store, so it is taken away before the fixture
        // and its store are destroyed. The listener goes too, as it may refer to locals of the
        // finished test.
        engine::Platform::setStore(nullptr);
        SaveStatus::reset();
        SaveStatus::setFailureListener(nullptr);
    }

    // Collects warnings and errors until the test ends.
    struct LogCapture
    {
        // The sink captures this, so the destructor has to restore the previous sink before lines
        // disappears.
        LogCapture()
        {
            previous = engine::Log::setSink(
                [this](engine::LogLevel level, const char*, int, const std::string& text) {
                    if (level >= engine::LogLevel::warning) {
                        lines.push_back(text);
                    }
                });
        }
        ~LogCapture() { engine::Log::setSink(previous); }
        std::vector<std::string> lines;
        engine::Log::Sink previous;
    };

    // Writes straight to the store, past the savers, so a test can plant text that saving an int
    // would not produce, such as "17abc".
    void putRaw(int key, const std::string& plainText)
    {
        m_store.set(storeKeyFor(key), base64_encode(plainText));
    }

    engine::MemoryKeyValueStore m_store;
};

} // namespace

TEST_F(SaveStoreTest, AbsentKeysReadAsZero)
{
    EXPECT_EQ(loadDataByKey(0), 0);
    EXPECT_EQ(loadDataByKey(2), 0);
    EXPECT_EQ(loadDataByKey(1207009), 0);
    // Reading an absent key must not create it, since an entry that is absent and one that holds 0
    // are told apart elsewhere.
    EXPECT_TRUE(m_store.entries().empty());
}

TEST_F(SaveStoreTest, NumbersAreBase64OfTheirDecimalTextAndEverySaveFlushes)
{
    saveDataByKeyValue(2, 30);
    EXPECT_EQ(m_store.get("Quillmere2"), base64_encode("30"));
    EXPECT_EQ(m_store.get("Quillmere2"), "MzA=");
    EXPECT_EQ(loadDataByKey(2), 30);
    EXPECT_EQ(m_store.flushCount(), 1);

    saveDataByKeyValue(1000107, -45);
    EXPECT_EQ(m_store.get("Quillmere1000107"), base64_encode("-45"));
    EXPECT_EQ(loadDataByKey(1000107), -45);
    EXPECT_EQ(m_store.flushCount(), 2);

    saveDataByKeyValue(-3, 7);
    EXPECT_EQ(m_store.get("Quillmere-3"), base64_encode("7"));
}

TEST_F(SaveStoreTest, StoredTextsReadAsTheirLeadingNumber)
{
    struct Case
    {
        std::string plain;
        int number;
    };
    // Reading stops at the first character that is not part of the number, and values outside the
    // int range are clamped to its ends: 99999999999 becomes 2147483647.
    const Case cases[] = {
        {"  42", 42},
        {"+8", 8},
        {"17abc", 17},
        {"abc", 0},
        {"", 0},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        putRaw(6, c.plain);
        EXPECT_EQ(loadDataByKey(6), c.number) << "stored text '" << c.plain << "'";
    }
    // A value that is not Base64 decodes up to its first bad character.
    m_store.set("Quillmere6", "MzA*LTEy");
    EXPECT_EQ(loadDataByKey(6), 30);
}

TEST_F(SaveStoreTest, LoadoutTextRoundTripsAndAnAbsentOneIsTheSingleByteD3)
{
    // This is what the Base64 text "00" decodes to: the character 0 stands for 52, or 110100 in
    // bits, and the first eight bits of 110100 110100 are 11010011, which is D3.
    EXPECT_EQ(loadLastTowerChoose(), "\xD3");

    saveLastTowerChoose("010215");
    EXPECT_EQ(m_store.get("Quillmere8"), base64_encode("010215"));
    EXPECT_EQ(loadLastTowerChoose(), "010215");
    EXPECT_EQ(m_store.flushCount(), 1);
}

TEST(SaveStoreRecords, KeysFollowThemeRecordDifficultyAndLevel)
{
    struct Case
    {
        LevelRecord record;
        int theme, difficulty, level;
        int key;
    };
    // A key is 1000000 + 100000 × theme + a block for record and difficulty + level. The blocks
    // start at 100 for monsterClear, 400 for levelPass, 700 for objectClear and 1000 for perfect,
    // with 100 more per difficulty step. levelPass for theme 2, difficulty 1, level 7 is 1000000 +
    // 200000 + 500 + 7 = 1200507.
    const Case cases[] = {
        {LevelRecord::monsterClear, 0, 0, 0, 1000100},
        {LevelRecord::perfect, 7, 2, 9, 7 * 100000 + 1000000 + 1200 + 9},
        {LevelRecord::levelPass, 2, 1, 7, 2 * 100000 + 1000000 + 500 + 7},
        {LevelRecord::objectClear, 1, 0, 3, 1100703},
        {LevelRecord::monsterClear, 0, 1, 0, 1000200},
        {LevelRecord::levelPass, 0, 2, 0, 1000600},
        {LevelRecord::objectClear, 0, 5, 0, 1000900}, // any other difficulty counts as hard
        {LevelRecord::perfect, 0, -1, 0, 1001200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recordSaveKey(c.record, c.theme, c.difficulty, c.level), c.key);
    }
}

TEST_F(SaveStoreTest, RecordSaversStoreOneUnderTheirOwnKey)
{
    saveLevelPassData(2, 1, 7);
    saveMonsterClearData(0, 0, 0);
    saveObjectClearData(3, 2, 4);
    savePerfectData(7, 2, 9);
    EXPECT_EQ(loadDataByKey(1200507), 1);
    EXPECT_EQ(loadDataByKey(1000100), 1);
    EXPECT_EQ(loadDataByKey(1300904), 1);
    EXPECT_EQ(loadDataByKey(1701209), 1);
    EXPECT_EQ(getLevelPassData(2, 1, 7), 1);
    EXPECT_EQ(getPerfectData(7, 2, 9), 1);
    // The same theme, difficulty and level have a pass stored, yet the other records stay 0
    // because each kind has its own key.
    EXPECT_EQ(getMonsterClearData(2, 1, 7), 0);
    EXPECT_EQ(getObjectClearData(2, 1, 7), 0);
    EXPECT_EQ(m_store.entries().size(), 4u);
}

TEST_F(SaveStoreTest, FreshInstallationWritesExactlyTheFirstStartKeys)
{
    runSaveInitialisationSteps();

    const std::map<int, int> expected = {
        {2, 30}, {5, 1},  {6, 1},  {7, 0},   {9, 5},   {10, 1},  {11, 1},  {12, 1},  {13, 1},
        {14, 1}, {15, 1}, {16, 1}, {100, 0}, {301, 1}, {302, 1}, {401, 0}, {402, 0},
    };
    std::map<std::string, std::string> expectedEntries;
    for (const auto& [key, value] : expected) {
        expectedEntries[storeKeyFor(key)] = base64_encode(std::to_string(value));
    }
    // Comparing the whole store catches an extra key as well as a missing or wrong one. Key 0 is
    // not among them and still reads as 0.
    EXPECT_EQ(m_store.entries(), expectedEntries);
    EXPECT_EQ(loadDataByKey(0), 0);

    // Every marker is set now: a second main menu changes nothing and writes nothing.
    const int flushes = m_store.flushCount();
    runSaveInitialisationSteps();
    EXPECT_EQ(m_store.entries(), expectedEntries);
    EXPECT_EQ(m_store.flushCount(), flushes);
}

TEST_F(SaveStoreTest, FirstStartWritesItsKeysInOrder)
{
    // A store that remembers the order keys were first written in.
    class OrderedStore : public engine::MemoryKeyValueStore
    {
    public:
        std::vector<std::string> order;

    protected:
        void write(const std::string& key, const std::string& value) override
        {
            order.push_back(key);
            // The base class must still store the value, because the initialisation steps read
            // back keys while they run.
            MemoryKeyValueStore::write(key, value);
        }
    } ordered;
    engine::Platform::setStore(&ordered);
    runSaveInitialisationSteps();
    const std::vector<std::string> firstSeven(ordered.order.begin(), ordered.order.begin() + 7);
    EXPECT_EQ(firstSeven,
              (std::vector<std::string>{"Quillmere6", "Quillmere5", "Quillmere301", "Quillmere302",
                                        "Quillmere2", "Quillmere100", "Quillmere7"}));
}

TEST_F(SaveStoreTest, KeptTraitLevelsFollowEveryChangeOfTheStore)
{
    // The catalogue keeps the levels it read: a write by any path and a swap of stores must show.
    const int key = kSaveKeyTraitLevelBase + 1;
    EXPECT_EQ(TowerCatalogue::storeLevel(1), 0);
    saveDataByKeyValue(key, 2);
    EXPECT_EQ(TowerCatalogue::storeLevel(1), 2);
    // Goes to the store directly, past saveDataByKeyValue, so a cache refreshed only by the saver
    // would still answer 2.
    m_store.set(storeKeyFor(key), base64_encode("1"));
    EXPECT_EQ(TowerCatalogue::storeLevel(1), 1);

    engine::MemoryKeyValueStore other;
    engine::Platform::setStore(&other);
    EXPECT_EQ(TowerCatalogue::storeLevel(1), 0);
    m_store.set(storeKeyFor(key), base64_encode("3")); // the store not in use: nothing to see
    EXPECT_EQ(TowerCatalogue::storeLevel(1), 0);
    // The 3 was written while this store was out of use, so the level must be read afresh after
    // the swap and not taken from what was seen before it.
    engine::Platform::setStore(&m_store);
    EXPECT_EQ(TowerCatalogue::storeLevel(1), 3);
}

TEST_F(SaveStoreTest, OldSavesHaveTraitLevelsOfOwnedTowersCappedOnce)
{
    // Key 5 marks a save that has already been through the first start, so the fresh-installation
    // values are not written over it. Tower type n has its ownership at 300 + n and its trait
    // level at 400 + n. Type 1 is owned and drops from 5 to 3, type 3 is below the cap and keeps
    // 2, and type 4 is not owned and keeps 5.
    saveDataByKeyValue(5, 1);
    saveDataByKeyValue(301, 1);
    saveDataByKeyValue(401, 5);
    saveDataByKeyValue(303, 1);
    saveDataByKeyValue(403, 2);
    saveDataByKeyValue(304, 0);
    saveDataByKeyValue(404, 5);
    saveDataByKeyValue(312, 1); // beyond the first eleven types: left alone
    saveDataByKeyValue(412, 7);

    runSaveInitialisationSteps();

    EXPECT_EQ(loadDataByKey(401), 3);
    EXPECT_EQ(loadDataByKey(403), 2);
    EXPECT_EQ(loadDataByKey(404), 5);
    EXPECT_EQ(loadDataByKey(412), 7);
    EXPECT_EQ(loadDataByKey(10), 1);
    EXPECT_FALSE(m_store.get(storeKeyFor(402)).has_value()); // type 2 not owned in this old save
}

TEST_F(SaveStoreTest, OldSavesUnlockTheNextThemeWhenTheLastLevelIsHeld)
{
    struct Case
    {
        int frontierKey;   // 100 + theme whose level 9 is held
        int unlockedTheme; // expected key 0 afterwards
    };
    const Case cases[] = {{101, 2}, {102, 3}, {103, 4}, {104, 5}, {105, 6}, {106, 7}};
    for (const Case& c : cases) {
        // Each case needs a new store, because the markers set by one run would stop the steps in
        // the next.
        engine::MemoryKeyValueStore store;
        engine::Platform::setStore(&store);
        saveDataByKeyValue(5, 1);
        // With the marker of the trait-level step already set, that step is skipped and the theme
        // steps still run.
        saveDataByKeyValue(10, 1);
        saveDataByKeyValue(c.frontierKey, 9);
        runSaveInitialisationSteps();
        EXPECT_EQ(loadDataByKey(0), c.unlockedTheme) << "frontier key " << c.frontierKey;
        EXPECT_EQ(loadDataByKey(11), 1);
        EXPECT_EQ(loadDataByKey(9), 5);
    }
    // The last case's store is destroyed with the loop, so the fixture's store must be in use
    // before anything more is saved.
    engine::Platform::setStore(&m_store);

    // Frontiers 101 and 102 both at 9: the later step wins. A frontier below 9 unlocks nothing.
    saveDataByKeyValue(5, 1);
    saveDataByKeyValue(101, 9);
    // 101 at 9 unlocks theme 2, then 102 at 9 raises key 0 to 3; 103 at 8 falls short of unlocking
    // theme 4.
    saveDataByKeyValue(102, 9);
    saveDataByKeyValue(103, 8);
    runSaveInitialisationSteps();
    EXPECT_EQ(loadDataByKey(0), 3);

    // A step already done does not run again, even when its condition now holds.
    saveDataByKeyValue(0, 1);
    // Level 9 under key 105 would unlock theme 6, but the markers from the run above are set, so
    // key 0 keeps the 1 just written.
    saveDataByKeyValue(105, 9);
    runSaveInitialisationSteps();
    EXPECT_EQ(loadDataByKey(0), 1);
}

TEST_F(SaveStoreTest, StoredKeysListOnlyWellFormedSaveKeysInOrder)
{
    saveDataByKeyValue(400, 1);
    saveDataByKeyValue(2, 30);
    saveDataByKeyValue(-5, 1);
    saveTextByKey(8, "0102");
    // None of these four is a form storeKeyFor gives: leading zeros, no number, a letter after the
    // number and another prefix.
    m_store.set("Quillmere007", "MQ==");
    m_store.set("Quillmere", "MQ==");
    m_store.set("Quillmere3x", "MQ==");
    m_store.set("otherGame2", "MQ==");
    // The order is numeric; sorted as text, 400 would come before 8.
    EXPECT_EQ(storedSaveKeys(), (std::vector<int>{-5, 2, 8, 400}));
    EXPECT_EQ(loadTextByKey(8), "0102");
    EXPECT_EQ(loadTextByKey(9), std::nullopt);
}

// Saves inside a batch reach the store in one flush when the outermost batch ends; a batch with
// nothing saved in it writes nothing.
TEST_F(SaveStoreTest, ABatchFlushesItsSavesOnceWhenTheOutermostOneEnds)
{
    {
        SaveBatch purchase;
        saveDataByKeyValue(kSaveKeyDiamonds, 20);
        {
            SaveBatch inner;
            saveDataByKeyValue(saveKeyTowerOwned(3), 1);
            // An inner commit answers true although nothing has been flushed yet; the flush is
            // left to the outer batch, as the count of 0 below shows.
            EXPECT_TRUE(inner.commit());
        }
        saveTextByKey(kSaveKeyLastLoadout, "0103");
        EXPECT_EQ(m_store.flushCount(), 0);
        // Values saved in an open batch can be read back before the flush.
        EXPECT_EQ(loadDataByKey(kSaveKeyDiamonds), 20);
    }
    EXPECT_EQ(m_store.flushCount(), 1);
    EXPECT_EQ(loadDataByKey(saveKeyTowerOwned(3)), 1);
    {
        SaveBatch nothing;
    }
    EXPECT_EQ(m_store.flushCount(), 1);
    saveDataByKeyValue(kSaveKeyDiamonds, 10);
    EXPECT_EQ(m_store.flushCount(), 2);
}

// A save that does not reach the disk says so: the saver answers false, the value stays in
// memory, the listener hears of every failure and each distinct reason is logged once.
TEST_F(SaveStoreTest, FailedSavesAreReportedAndLoggedOncePerReason)
{
    LogCapture log;
    std::vector<std::string> heard;
    SaveStatus::setFailureListener([&](const std::string& reason) { heard.push_back(reason); });
    m_store.failFlushesForTesting("No space left on device");
    EXPECT_FALSE(saveDataByKeyValue(kSaveKeyDiamonds, 40));
    EXPECT_FALSE(saveTextByKey(kSaveKeyLastLoadout, "01"));
    {
        SaveBatch purchase;
        saveDataByKeyValue(kSaveKeyDiamonds, 30);
        saveDataByKeyValue(saveKeyTowerOwned(4), 1);
        // Saves inside the batch do not fail one by one; the failure shows here, at the single
        // flush. Code that must know whether its saves reached the disk has to check this result.
        EXPECT_FALSE(purchase.commit());
    }
    EXPECT_EQ(loadDataByKey(kSaveKeyDiamonds), 30);
    EXPECT_EQ(SaveStatus::lastError(), "No space left on device");
    // Two single saves and one batch make three failures. The batch's end adds no fourth after its
    // commit, and one shared reason gives one log line.
    EXPECT_EQ(heard.size(), 3u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("No space left on device"), std::string::npos);

    m_store.failFlushesForTesting("Read-only file system");
    EXPECT_FALSE(saveDataByKeyValue(kSaveKeyDiamonds, 30));
    EXPECT_EQ(log.lines.size(), 2u);
    m_store.failFlushesForTesting("");
    EXPECT_TRUE(saveDataByKeyValue(kSaveKeyDiamonds, 30));
    EXPECT_EQ(SaveStatus::lastError(), "");
    // The read-only failure was the fourth; the save that succeeded clears the last error and is
    // not reported to the listener.
    EXPECT_EQ(heard.size(), 4u);
}

// A stored value that is not Base64 still reads as far as it decodes, and the first read of each
// such key is logged.
TEST_F(SaveStoreTest, ValuesThatAreNotBase64AreLoggedOncePerKey)
{
    LogCapture log;
    m_store.set(storeKeyFor(2101), "MzA*LTEy");
    m_store.set(storeKeyFor(2102), "%%%");
    m_store.set(storeKeyFor(2103), base64_encode("12"));
    // "MzA" before the star decodes to "30", so the part after it is not read.
    EXPECT_EQ(loadDataByKey(2101), 30);
    EXPECT_EQ(loadDataByKey(2101), 30);
    EXPECT_EQ(loadDataByKey(2102), 0);
    EXPECT_EQ(loadTextByKey(2102), "");
    EXPECT_EQ(loadDataByKey(2103), 12);
    // Key 2101 is read twice as a number and 2102 once as a number and once as text, yet each logs
    // one line; 2103 is valid and logs none.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("save key 2101"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("save key 2102"), std::string::npos) << log.lines[1];
}
