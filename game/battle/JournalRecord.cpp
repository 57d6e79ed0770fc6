/*
 * Converts a battle journal between its structs and its text. The format functions write the
 * header, the frame lines and the end line; parse walks the text once, going from the magic line
 * through the header to the frame lines after "start". Helpers check single words and lines and
 * give a reason, to which parse adds the line number. Writer and reader share the magic word and
 * the format version, so a change to one side's wording needs the same change on the other.
 */
#include "game/battle/JournalRecord.h"

#include "engine/core/SplitWords.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// Written by formatHeader and compared by parse; changing it makes every journal already written
// unreadable.
constexpr char kMagic[] = "quillmere-journal";

// Accepts a word only when all of it is a decimal number; `value` is left untouched on failure.
bool parseInt64(const std::string& word, std::int64_t& value)
{
    // Nineteen characters are enough for the largest 64-bit value, 9223372036854775807.
    if (word.empty() || word.size() > 19) {
        return false;
    }
    // strtoll reports overflow through errno but never resets it, so a stale error would reject a
    // good number.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(word.c_str(), &end, 10);
    // "12x" stops at the x and is refused; a word without digits leaves `end` at its first
    // character and is refused as well.
    if (errno != 0 || *end != '\0') {
        return false;
    }
    value = parsed;
    return true;
}

// Both limits are inclusive. The comparison happens in 64 bits before narrowing, so 4294967297 is
// refused instead of wrapping to 1.
bool parseInt(const std::string& word, int& value, int low, int high)
{
    std::int64_t parsed = 0;
    if (!parseInt64(word, parsed) || parsed < low || parsed > high) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// "-" stands for an empty list, as formatHeader writes it; "3,7" gives 3 and 7. Order and
// duplicates are kept, and on failure `ids` holds the items read so far.
bool parseIdList(const std::string& text, std::vector<int>& ids)
{
    ids.clear();
    if (text == "-") {
        return true;
    }
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        int id = 0;
        if (!parseInt(item, id, 1, 99)) {
            return false;
        }
        ids.push_back(id);
    }
    return !ids.empty();
}

// Header lines: "NAME VALUE..." until "start".
bool readHeaderLine(const std::vector<std::string>& words, JournalHeader& header, bool& done,
                    std::string& why)
{
    // `words` must not be empty; parse skips blank lines first. Header lines may come in any
    // order: a repeated one replaces the earlier value, except "save", which appends, and an
    // absent one leaves the struct's default.
    const std::string& name = words[0];
    const std::size_t n = words.size();
    if (name == "start" && n == 1) {
        done = true;
        return true;
    }
    if (name == "game") {
        header.gameVersion.clear();
        // The version may hold several words; they are joined again with single spaces.
        for (std::size_t i = 1; i < n; ++i) {
            header.gameVersion += (i > 1 ? " " : "") + words[i];
        }
        return true;
    }
    if (name == "rules" && n == 2) {
        // The comma expression sets the reason and yields false, so a failed check reports and
        // returns in one step.
        return parseInt(words[1], header.rules, 0, INT_MAX) || (why = "a bad rules version", false);
    }
    if (name == "seed" && n == 2) {
        // Read in 64 bits because a seed may go up to 4294967295, which parseInt cannot hold.
        std::int64_t seed = 0;
        if (!parseInt64(words[1], seed) || seed < 0 || seed > 0xffffffffLL) {
            why = "a bad seed";
            return false;
        }
        header.seed = static_cast<std::uint32_t>(seed);
        return true;
    }
    if (name == "started" && n == 2) {
        header.started = words[1];
        // The size is tested first so that index 8 exists. This checks the shape only, not whether
        // the digits form a real date and time.
        const bool shaped = words[1].size() == 15 && words[1][8] == '-' &&
                            std::all_of(words[1].begin(), words[1].end(),
                                        [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
        return shaped || (why = "a bad start time", false);
    }
    if (name == "battle" && n == 4) {
        if (!parseInt(words[1], header.theme, 0, 7) || !parseInt(words[2], header.level, 0, 9) ||
            !parseInt(words[3], header.difficulty, 0, 2)) {
            why = "a battle outside themes 0-7, levels 0-9, difficulties 0-2";
            return false;
        }
        return true;
    }
    if (name == "lang" && n == 2 && (words[1] == "en" || words[1] == "zh")) {
        header.language = words[1];
        return true;
    }
    if (name == "loadout" && n == 2) {
        return parseIdList(words[1], header.loadout) || (why = "a bad loadout", false);
    }
    if (name == "save" && n == 3) {
        int key = 0;
        int value = 0;
        if (!parseInt(words[1], key, 0, INT_MAX) || !parseInt(words[2], value, INT_MIN, INT_MAX)) {
            why = "a bad save value";
            return false;
        }
        header.saves.emplace_back(key, value);
        return true;
    }
    // A known name with the wrong number of words, or a language other than en and zh, also ends
    // here.
    why = "an unknown header line";
    return false;
}

bool readEnd(const std::vector<std::string>& words, std::int64_t frame, JournalEnd& end, std::string& why)
{
    // "F end OUTCOME lives=N name=value..."
    const auto& outcomes = JournalRecord::outcomes();
    // The word count is checked before any indexing. "lives=" has six characters, so "lives=7"
    // leaves "7" to parse.
    if (words.size() < 3 || std::find(outcomes.begin(), outcomes.end(), words[1]) == outcomes.end() ||
        words[2].rfind("lives=", 0) != 0 || !parseInt(words[2].substr(6), end.lives, 0, 10)) {
        why = "a bad end line";
        return false;
    }
    end.frame = frame;
    end.outcome = words[1];
    for (std::size_t i = 3; i < words.size(); ++i) {
        // The first '=' splits the pair: "a=b=c" becomes name "a" with value "b=c". An empty name
        // is refused, an empty value is kept.
        const std::size_t equals = words[i].find('=');
        if (equals == std::string::npos || equals == 0) {
            why = "a bad total in the end line";
            return false;
        }
        end.totals.emplace_back(words[i].substr(0, equals), words[i].substr(equals + 1));
    }
    return true;
}

} // namespace

// The last element is enough because parse refuses a frame smaller than the one before.
std::int64_t Journal::lastFrame() const
{
    if (end) {
        return end->frame;
    }
    return lines.empty() ? 0 : lines.back().frame;
}

// readEnd refuses an end line whose outcome is not in this list, so a new outcome must be added
// here too.
const std::vector<std::string>& JournalRecord::outcomes()
{
    static const std::vector<std::string> kOutcomes = {"won", "lost", "retry", "left"};
    return kOutcomes;
}

// Tries more digits until the text reads back equal: 0.1f stops at six with "0.1", while 16777216
// needs eight. Nine digits are enough for any finite float.
std::string JournalRecord::formatNumber(float value)
{
    char buffer[32];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) {
            break;
        }
    }
    return buffer;
}

// Writes kFormatVersion, not `header.format`. `started` must be filled in, since readHeaderLine
// wants exactly one word after the name.
std::string JournalRecord::formatHeader(const JournalHeader& header)
{
    std::ostringstream text;
    text << kMagic << " " << kFormatVersion << "\n";
    text << "game " << (header.gameVersion.empty() ? std::string("unknown") : header.gameVersion) << "\n";
    text << "rules " << header.rules << "\n";
    text << "seed " << header.seed << "\n";
    text << "started " << header.started << "\n";
    text << "battle " << header.theme << " " << header.level << " " << header.difficulty << "\n";
    text << "lang " << header.language << "\n";
    text << "loadout ";
    // Without the dash the line would have a single word, and readHeaderLine would refuse it.
    if (header.loadout.empty()) {
        text << "-";
    }
    for (std::size_t i = 0; i < header.loadout.size(); ++i) {
        text << (i ? "," : "") << header.loadout[i];
    }
    text << "\n";
    for (const auto& [key, value] : header.saves) {
        text << "save " << key << " " << value << "\n";
    }
    text << "start\n";
    return text.str();
}

// `words` must not contain a newline: parse takes the newline as the sign that a line is complete.
std::string JournalRecord::formatLine(std::int64_t frame, const std::string& words)
{
    return std::to_string(frame) + " " + words + "\n";
}

// Names and values must be free of spaces, and names of '=', or readEnd would split them
// differently.
std::string JournalRecord::formatEnd(const JournalEnd& end)
{
    std::string line =
        std::to_string(end.frame) + " end " + end.outcome + " lives=" + std::to_string(end.lives);
    for (const auto& [name, value] : end.totals) {
        line.append(" ").append(name).append("=").append(value);
    }
    return line + "\n";
}

// Starts from an empty journal; after a failure it still holds whatever was read before the bad
// line.
bool JournalRecord::parse(const std::string& text, Journal& journal, std::string& error)
{
    journal = Journal();
    bool inHeader = true;
    bool sawMagic = false;
    std::int64_t previousFrame = 0;
    std::size_t lineStart = 0;
    int lineNumber = 0;
    while (lineStart < text.size()) {
        const std::size_t newline = text.find('\n', lineStart);
        if (newline == std::string::npos) {
            break; // a torn last line: the process died while writing it
        }
        ++lineNumber;
        const std::string line = text.substr(lineStart, newline - lineStart);
        // Moved on before any check, so each `continue` below goes to the next line.
        lineStart = newline + 1;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        if (line.size() > kMaxLineLength) {
            return fail("the line is too long");
        }
        const std::vector<std::string> words = engine::splitWords(line);
        // Blank lines are skipped but already counted, so errors name the true line of the file.
        if (words.empty()) {
            continue;
        }
        if (journal.end) {
            return fail("a line after the end line");
        }
        if (!sawMagic) {
            if (words.size() != 2 || words[0] != kMagic) {
                return fail("this is not a battle journal");
            }
            if (!parseInt(words[1], journal.header.format, 0, INT_MAX) ||
                journal.header.format != kFormatVersion) {
                return fail("journal format " + words[1] + " is not format " +
                            std::to_string(kFormatVersion));
            }
            sawMagic = true;
            continue;
        }
        if (inHeader) {
            bool done = false;
            std::string why;
            if (!readHeaderLine(words, journal.header, done, why)) {
                return fail(why + " in the header");
            }
            inHeader = !done;
            continue;
        }
        std::int64_t frame = 0;
        // Equal frames are allowed, so several lines can share one frame; starting from 0 also
        // rules out negative frames.
        if (words.size() < 2 || !parseInt64(words[0], frame) || frame < previousFrame) {
            return fail("a line must start with a frame number no smaller than the one before");
        }
        previousFrame = frame;
        std::vector<std::string> rest(words.begin() + 1, words.end());
        if (rest[0] == "end") {
            JournalEnd end;
            std::string why;
            if (!readEnd(rest, frame, end, why)) {
                return fail(why);
            }
            journal.end = end;
            continue;
        }
        // Only a bare "cut" is taken as the marker; it goes to `cutAtFrame` and not into the input
        // lines.
        if (rest[0] == "cut" && rest.size() == 1) {
            journal.cutAtFrame = frame;
            continue;
        }
        journal.lines.push_back(JournalLine{frame, std::move(rest)});
    }
    // Empty text and a journal torn inside its header end here; one torn after "start" still
    // succeeds with its complete lines.
    if (!sawMagic || inHeader) {
        error = "the header is incomplete";
        return false;
    }
    return true;
}
