#pragma once

#include "engine/platform/KeyValueStore.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

/// The persistent key/value store on disk: one file, "store.txt", in a data directory.
///
/// File format (UTF-8 text, one record per line, "\n" line ends):
///   quillmere-store 1
///   <key> TAB <value>          (one line per entry, keys sorted)
///   end <entry count> <CRC-32 of every byte before this line, 8 lowercase hex digits>
/// In keys and values a backslash, tab, line feed and carriage return are written as "\\", "\t",
/// "\n" and "\r". A file that does not follow this exactly (a torn write, a foreign file) is
/// corrupt.
///
/// `flush` writes "store.txt.tmp", syncs it, renames it over "store.txt" and syncs the directory,
/// so a crash at any moment leaves either the old or the new file: every change since the last
/// flush (several keys of one purchase, say) lands together or not at all. A corrupt or unreadable
/// file (or a directory in its place) found on opening is renamed to "store.txt.corrupt-N" (the
/// first free N), logged, and the store starts empty; if it cannot be moved aside the store runs
/// from empty data and refuses to flush rather than overwrite it (lastError says so).
///
/// With writes in the background (the game's store), `flush` serialises the data at once and
/// hands the text to a writer thread, which writes the snapshots in the order they were made
/// (a snapshot overtaken before its turn is left out: the newer one holds all of it), so the
/// frame that saves does not wait for the disk. While saving works the flush answers true at
/// once; a background write that failed is logged when the store learns of it, and from then on
/// (and from the start, for a store that opened with a fault) flushes write in the calling thread
/// and answer exactly, until one succeeds again. `waitForWrites` and the destructor wait for the writer.
class FileKeyValueStore : public KeyValueStore
{
public:
    /// Where a flush stops early, to simulate a crash in tests.
    enum class CrashPoint
    {
        none,
        afterTemporaryWrite, // the temporary file is written and synced, the rename never happens
        midTemporaryWrite,   // only half of the temporary file is written
    };

    /// Opens (and reads) the store in `directory`, creating the directory when needed.
    explicit FileKeyValueStore(std::string directory);
    ~FileKeyValueStore() override;
    FileKeyValueStore(const FileKeyValueStore&) = delete;
    FileKeyValueStore& operator=(const FileKeyValueStore&) = delete;

    /// Starts the writer thread (on) or waits for it and writes in the caller's thread (off, the
    /// default).
    void setWritesInBackground(bool on);
    bool waitForWrites() override;

    std::optional<std::string> get(const std::string& key) const override;
    /// True when every change so far is on disk.
    bool flush() override;
    std::string lastError() const override;
    std::map<std::string, std::string> entries() const override { return m_values; }

    const std::string& directory() const { return m_directory; }
    std::string filePath() const;
    /// Where a corrupt file found on opening was moved; empty when none was.
    const std::string& setAsidePath() const { return m_setAsidePath; }

    void simulateCrashForTesting(CrashPoint point) { m_crashPoint = point; }

    /// Serialises and parses the file format above (exposed for tests). `parse` returns false
    /// for anything that is not a complete, intact store file.
    static std::string serialize(const std::map<std::string, std::string>& values);
    static bool parse(const std::string& text, std::map<std::string, std::string>& values);

    /// The data directory: `overrideDirectory` when given, else $XDG_DATA_HOME/quillmere, else
    /// $HOME/.local/share/quillmere; empty when none can be found.
    static std::string defaultDirectory(const std::string& overrideDirectory = {});

protected:
    void write(const std::string& key, const std::string& value) override;

private:
    void load();
    /// Writes `text` as the file (temporary, sync, rename, sync of the folder); false with the
    /// reason in `error`.
    bool writeFile(const std::string& text, CrashPoint crashPoint, std::string& error) const;
    void runWriter();
    /// Waits until the writer is idle; true when its last write (if any) landed. Logs a failure
    /// the store had not heard of yet. Caller holds `lock`.
    bool settle(std::unique_lock<std::mutex>& lock);

    std::string m_directory;
    std::map<std::string, std::string> m_values;
    std::string m_setAsidePath;
    std::string m_lastError;
    bool m_canWrite = true;
    CrashPoint m_crashPoint = CrashPoint::none;

    // The writer thread and what it shares with the store, under m_mutex.
    std::thread m_writer;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake; // a snapshot is waiting, or the writer should stop
    std::condition_variable m_idle; // the writer finished a snapshot
    std::string m_pendingText;
    CrashPoint m_pendingCrashPoint = CrashPoint::none;
    bool m_hasPending = false;
    bool m_writing = false;
    bool m_stopping = false;
    // How the writer's last snapshot went: none yet, landed, failed (m_writerError says why);
    // whether the store has heard of that failure.
    enum class WriteResult
    {
        none,
        landed,
        failed,
    };
    WriteResult m_lastWrite = WriteResult::none;
    std::string m_writerError;
    bool m_failureHeard = true;
};

} // namespace engine
