#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// What a battle journal says: the header that rebuilds the battle, the input lines in frame
/// order, and the end line when the battle ended. docs/journal.md describes the text.
struct JournalHeader
{
    int format = 1;
    std::string gameVersion;
    int rules = 0;
    std::uint32_t seed = 0;
    std::string started; // local time "YYYYMMDD-HHMMSS"
    int theme = 0;
    int level = 0;
    int difficulty = 0;
    std::string language = "en";
    std::vector<int> loadout;
    /// Save values the battle reads, by save key (absent keys are not listed).
    std::vector<std::pair<int, int>> saves;
};

/// One line after the header: the battle frame and the words after it ("tap 412 233").
struct JournalLine
{
    std::int64_t frame = 0;
    std::vector<std::string> words;
};

/// The end line: how the battle ended, at which frame, with its totals.
struct JournalEnd
{
    std::int64_t frame = 0;
    std::string outcome; // won, lost, retry, left
    int lives = 0;
    /// name=value pairs after the lives, in order (damage, kills, cash ...).
    std::vector<std::pair<std::string, std::string>> totals;
};

struct Journal
{
    JournalHeader header;
    std::vector<JournalLine> lines;
    std::optional<JournalEnd> end;
    /// The writer stopped at its size limit: inputs after this frame are missing.
    std::optional<std::int64_t> cutAtFrame;
    /// The frame of the last line (the end line included); 0 for a header alone.
    std::int64_t lastFrame() const;
};

class JournalRecord
{
public:
    static constexpr int kFormatVersion = 1;
    /// Longest line a reader accepts; a journal line is far shorter.
    static constexpr std::size_t kMaxLineLength = 4096;

    /// The header as text, ending with its "start" line.
    static std::string formatHeader(const JournalHeader& header);
    static std::string formatLine(std::int64_t frame, const std::string& words);
    static std::string formatEnd(const JournalEnd& end);

    /// Reads a journal's text. A last line without its newline (torn by a kill) is ignored;
    /// anything else malformed fails with `error` naming the line.
    static bool parse(const std::string& text, Journal& journal, std::string& error);
    /// A number as the journal writes it: the shortest text that reads back the same float.
    static std::string formatNumber(float value);
    static const std::vector<std::string>& outcomes();
};
