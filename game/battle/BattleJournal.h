#pragma once

#include "game/battle/JournalRecord.h"

#include <cstdint>
#include <string>

/// The journal file of the running battle: `battles/current.journal` in the data folder while the
/// battle runs, renamed to `battles/YYYYMMDD-HHMMSS-tT-lL-D.journal` when it ends; the newest
/// kKeptJournals are kept. Every line goes to the file with one write(2) before the input it
/// records takes effect, so a killed process loses nothing it acted on.
class BattleJournal
{
public:
    /// A battle at ×1 for longer than the longest level plus an hour of pausing stays far below.
    static constexpr std::int64_t kMaxBytes = 1024 * 1024;
    static constexpr int kKeptJournals = 50;

    BattleJournal() = default;
    ~BattleJournal();
    BattleJournal(const BattleJournal&) = delete;
    BattleJournal& operator=(const BattleJournal&) = delete;

    /// The battles folder under `dataDirectory`, made when missing; empty when it cannot be had.
    static std::string battlesFolder(const std::string& dataDirectory);
    static std::string currentPath(const std::string& dataDirectory);

    /// Starts a new current journal with `header`. A current journal left behind by an earlier
    /// run is kept first, renamed as abandoned. False (logged) when the folder cannot be written.
    bool create(const std::string& dataDirectory, const JournalHeader& header);
    /// Goes on writing an existing current journal (a resumed battle).
    bool reopen(const std::string& dataDirectory, const JournalHeader& header, std::int64_t bytes);
    bool isOpen() const { return m_fd >= 0; }
    /// Appends "FRAME WORDS". Past kMaxBytes one "cut" line is written and later lines are dropped.
    void append(std::int64_t frame, const std::string& words);
    /// Writes the end line, closes the file and renames it; then trims the folder.
    void finish(const JournalEnd& end);

    /// Renames a current journal `path` as finished (with its end line) or abandoned, beside it.
    static std::string archive(const std::string& path, const JournalHeader& header, bool abandoned);
    /// Deletes the oldest finished journals beyond kKeptJournals.
    static void trim(const std::string& folder);

private:
    bool writeAll(const std::string& text);

    int m_fd = -1;
    std::string m_dataDirectory;
    JournalHeader m_header;
    std::int64_t m_bytes = 0;
    bool m_cut = false;
};
