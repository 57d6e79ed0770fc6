#include "engine/platform/FileKeyValueStore.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

class FileKeyValueStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_directory =
            fs::temp_directory_path() / ("quillmere-store-test-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_directory);
        m_previousSink = Log::setSink([this](LogLevel level, const char*, int, const std::string& message) {
            if (level >= LogLevel::error) {
                m_errors.push_back(message);
            }
        });
    }
    void TearDown() override
    {
        Log::setSink(m_previousSink);
        fs::remove_all(m_directory);
    }

    std::string storeFile() const { return (m_directory / "store.txt").string(); }
    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void writeFile(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path m_directory;
    std::vector<std::string> m_errors;
    Log::Sink m_previousSink;
};

TEST_F(FileKeyValueStoreTest, FlushedValuesSurviveReopeningWithAwkwardCharacters)
{
    {
        FileKeyValueStore store(m_directory.string());
        store.set("Quillmere2", "MzA=");
        store.set("tab\tkey", "line\nbreak\\ and \r return");
        store.set("empty", "");
        EXPECT_TRUE(store.flush());
    }
    FileKeyValueStore reopened(m_directory.string());
    EXPECT_EQ(reopened.get("Quillmere2"), "MzA=");
    EXPECT_EQ(reopened.get("tab\tkey"), "line\nbreak\\ and \r return");
    EXPECT_EQ(reopened.get("empty"), "");
    EXPECT_FALSE(reopened.get("never"));
    EXPECT_TRUE(reopened.setAsidePath().empty());
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(FileKeyValueStoreTest, ACrashDuringAFlushLosesNothingAlreadySaved)
{
    for (auto crash : {FileKeyValueStore::CrashPoint::afterTemporaryWrite,
                       FileKeyValueStore::CrashPoint::midTemporaryWrite}) {
        fs::remove_all(m_directory);
        {
            FileKeyValueStore store(m_directory.string());
            store.set("Quillmere2", "MzA=");
            ASSERT_TRUE(store.flush());
            store.set("Quillmere2", "OTk=");
            store.set("Quillmere5", "MQ==");
            store.simulateCrashForTesting(crash);
            EXPECT_FALSE(store.flush());
        }
        EXPECT_TRUE(fs::exists(storeFile() + ".tmp"));
        FileKeyValueStore reopened(m_directory.string());
        EXPECT_EQ(reopened.get("Quillmere2"), "MzA=");
        EXPECT_FALSE(reopened.get("Quillmere5"));
        EXPECT_TRUE(reopened.setAsidePath().empty());
        // The torn temporary file is dropped, and the next flush works normally.
        EXPECT_FALSE(fs::exists(storeFile() + ".tmp"));
        reopened.set("Quillmere5", "MQ==");
        EXPECT_TRUE(reopened.flush());
        EXPECT_EQ(FileKeyValueStore(m_directory.string()).get("Quillmere5"), "MQ==");
    }
}

TEST_F(FileKeyValueStoreTest, ACorruptFileIsKeptAsideAndReadAsEmpty)
{
    std::map<std::string, std::string> values = {{"Quillmere2", "MzA="}, {"Quillmere6", "MQ=="}};
    const std::string good = FileKeyValueStore::serialize(values);
    std::string flipped = good;
    flipped[flipped.find("MzA=")] = 'N';
    const std::string cases[] = {
        "garbage that is no store",
        good.substr(0, good.size() / 2), // torn in the middle
        good.substr(0, good.size() - 1), // last line end missing
        flipped,                         // a changed byte: the checksum disagrees
        "quillmere-store 1\nno tab here\nend 1 00000000\n",
    };
    int n = 0;
    for (const std::string& text : cases) {
        ++n;
        fs::create_directories(m_directory);
        writeFile(storeFile(), text);
        m_errors.clear();
        FileKeyValueStore store(m_directory.string());
        EXPECT_FALSE(store.get("Quillmere2")) << n;
        EXPECT_EQ(store.setAsidePath(), storeFile() + ".corrupt-" + std::to_string(n)) << n;
        EXPECT_EQ(readFile(store.setAsidePath()), text) << n;
        EXPECT_EQ(m_errors.size(), 1u) << n;
        EXPECT_FALSE(fs::exists(storeFile())) << n;
        // New saves go to a fresh file; the kept copy is not touched.
        store.set("Quillmere2", "MQ==");
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(readFile(store.setAsidePath()), text) << n;
        fs::remove(storeFile());
    }
    std::map<std::string, std::string> parsed;
    EXPECT_TRUE(FileKeyValueStore::parse(good, parsed));
    EXPECT_EQ(parsed, values);
}

// A store that cannot be read is handled as a corrupt one: a directory in the file's place is moved
// aside like a torn file; when nothing can be moved aside the game runs from empty data, keeps the
// file untouched and every flush fails with a reason that says progress is not saved.
TEST_F(FileKeyValueStoreTest, UnreadableStoresAreSetAsideOrNeverOverwritten)
{
    fs::create_directories(storeFile());
    writeFile(storeFile() + "/inside", "kept");
    {
        FileKeyValueStore store(m_directory.string());
        EXPECT_EQ(store.setAsidePath(), storeFile() + ".corrupt-1");
        EXPECT_EQ(readFile(store.setAsidePath() + "/inside"), "kept");
        ASSERT_EQ(m_errors.size(), 1u);
        EXPECT_NE(m_errors[0].find("unreadable (it is a directory)"), std::string::npos) << m_errors[0];
        EXPECT_EQ(store.lastError(), "");
        store.set("Quillmere2", "MQ==");
        EXPECT_TRUE(store.flush());
    }

    // Every name to move the corrupt file to is taken.
    fs::remove_all(m_directory);
    fs::create_directories(m_directory);
    writeFile(storeFile(), "garbage that is no store");
    for (int n = 1; n <= 9999; ++n) {
        writeFile(storeFile() + ".corrupt-" + std::to_string(n), "");
    }
    m_errors.clear();
    FileKeyValueStore store(m_directory.string());
    EXPECT_TRUE(store.setAsidePath().empty());
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_NE(m_errors[0].find("cannot be moved aside (every name from"), std::string::npos) << m_errors[0];
    EXPECT_EQ(m_errors[0].find("Success"), std::string::npos) << m_errors[0];
    EXPECT_NE(store.lastError().find("progress will not be saved"), std::string::npos) << store.lastError();
    store.set("Quillmere2", "MQ==");
    EXPECT_EQ(store.get("Quillmere2"), "MQ==");
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    EXPECT_NE(store.lastError().find("progress will not be saved"), std::string::npos);
    EXPECT_EQ(readFile(storeFile()), "garbage that is no store");
    // The store itself does not log each failed flush; the game reports them.
    EXPECT_EQ(m_errors.size(), 1u);
}

// A data folder that is a file: the store works in memory, and each flush fails with the reason.
TEST_F(FileKeyValueStoreTest, ADataFolderThatIsAFileFailsEveryFlushWithTheReason)
{
    fs::create_directories(m_directory);
    const std::string notAFolder = (m_directory / "file").string();
    writeFile(notAFolder, "x");
    // A store that writes in the background answers its first flush exactly all the same.
    for (const bool background : {false, true}) {
        FileKeyValueStore store(notAFolder);
        store.setWritesInBackground(background);
        EXPECT_NE(store.lastError().find("cannot create the data directory"), std::string::npos)
            << store.lastError();
        store.set("Quillmere2", "MQ==");
        EXPECT_FALSE(store.flush());
        EXPECT_NE(store.lastError().find("Not a directory"), std::string::npos) << store.lastError();
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(store.get("Quillmere2"), "MQ==");
        EXPECT_EQ(readFile(notAFolder), "x");
    }
}

TEST_F(FileKeyValueStoreTest, BackgroundWritesLandInOrderAndBeforeTheStoreCloses)
{
    {
        FileKeyValueStore store(m_directory.string());
        store.setWritesInBackground(true);
        for (int i = 0; i < 300; ++i) {
            store.set("Quillmere" + std::to_string(i % 7), std::to_string(i));
            ASSERT_TRUE(store.flush());
            if (i == 150) {
                // Whatever waits sees the file as the last flush left it.
                ASSERT_TRUE(store.waitForWrites());
                EXPECT_EQ(FileKeyValueStore(m_directory.string()).entries(), store.entries());
            }
        }
        ASSERT_TRUE(store.waitForWrites());
        EXPECT_EQ(FileKeyValueStore(m_directory.string()).get("Quillmere5"), "299");
        // The last flush is still on its way when the store closes.
        store.set("Quillmere2", "last");
        ASSERT_TRUE(store.flush());
    }
    const FileKeyValueStore reopened(m_directory.string());
    EXPECT_EQ(reopened.get("Quillmere2"), "last");
    EXPECT_EQ(reopened.get("Quillmere4"), "298");
    EXPECT_FALSE(fs::exists(storeFile() + ".tmp"));
    EXPECT_TRUE(m_errors.empty());
}

// A background write that fails is logged as soon as anything waits, and the flushes after it
// answer exactly (written in the caller's thread) until one lands again.
TEST_F(FileKeyValueStoreTest, AFailedBackgroundWriteIsLoggedAndTheNextFlushesAnswerExactly)
{
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    FileKeyValueStore store(m_directory.string());
    store.setWritesInBackground(true);
    store.set("Quillmere2", "MzA=");
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(store.waitForWrites());
    fs::create_symlink("/dev/full", storeFile() + ".tmp");
    store.set("Quillmere2", "OTk=");
    EXPECT_TRUE(store.flush()); // not known yet
    EXPECT_FALSE(store.waitForWrites());
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_NE(m_errors[0].find("No space left on device"), std::string::npos) << m_errors[0];
    EXPECT_NE(store.lastError().find("No space left on device"), std::string::npos) << store.lastError();
    EXPECT_EQ(FileKeyValueStore(m_directory.string()).get("Quillmere2"), "MzA=");
    fs::create_symlink("/dev/full", storeFile() + ".tmp");
    EXPECT_FALSE(store.flush());
    EXPECT_NE(store.lastError().find("No space left on device"), std::string::npos) << store.lastError();
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.lastError(), "");
    EXPECT_EQ(FileKeyValueStore(m_directory.string()).get("Quillmere2"), "OTk=");
    store.set("Quillmere2", "MTI=");
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(store.waitForWrites());
    EXPECT_EQ(FileKeyValueStore(m_directory.string()).get("Quillmere2"), "MTI=");
    EXPECT_EQ(m_errors.size(), 1u);
}

// A full disk (the temporary file leads to /dev/full): the flush fails with the reason, the file on
// disk keeps the last saved values and the next flush that can write succeeds.
TEST_F(FileKeyValueStoreTest, AFullDiskFailsTheFlushAndKeepsTheSavedFile)
{
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    FileKeyValueStore store(m_directory.string());
    store.set("Quillmere2", "MzA=");
    ASSERT_TRUE(store.flush());
    fs::create_symlink("/dev/full", storeFile() + ".tmp");
    store.set("Quillmere2", "OTk=");
    EXPECT_FALSE(store.flush());
    EXPECT_NE(store.lastError().find("No space left on device"), std::string::npos) << store.lastError();
    EXPECT_EQ(store.get("Quillmere2"), "OTk=");
    EXPECT_EQ(FileKeyValueStore(m_directory.string()).get("Quillmere2"), "MzA=");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.lastError(), "");
    EXPECT_EQ(FileKeyValueStore(m_directory.string()).get("Quillmere2"), "OTk=");
}

TEST_F(FileKeyValueStoreTest, DataDirectoryComesFromTheOptionThenTheEnvironment)
{
    EXPECT_EQ(FileKeyValueStore::defaultDirectory("/tmp/chosen"), "/tmp/chosen");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(FileKeyValueStore::defaultDirectory(), "/tmp/xdg/quillmere");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
    EXPECT_EQ(FileKeyValueStore::defaultDirectory(),
              std::string(std::getenv("HOME")) + "/.local/share/quillmere");
    if (oldXdg) {
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

} // namespace
} // namespace engine
