#pragma once

#include "engine/platform/KeyValueStore.h"

#include <map>
#include <string>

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

    std::optional<std::string> get(const std::string& key) const override;
    /// True when every change so far is on disk.
    bool flush() override;
    std::string lastError() const override { return m_lastError; }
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

    std::string m_directory;
    std::map<std::string, std::string> m_values;
    std::string m_setAsidePath;
    std::string m_lastError;
    bool m_canWrite = true;
    CrashPoint m_crashPoint = CrashPoint::none;
};

} // namespace engine
