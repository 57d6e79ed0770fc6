/*
 * Records a running battle line by line in a current file and gives that file a lasting name when
 * the battle ends. create or reopen must succeed first; append then adds lines, and finish writes
 * the end, renames the file and trims the folder. The descriptor doubles as the state: while it is
 * −1, append and finish do nothing. A failed write sets it to −1, so the battle goes on without a
 * record.
 */
#include "game/battle/BattleJournal.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char kFolder[] = "battles";
constexpr char kCurrentName[] = "current.journal";
constexpr char kExtension[] = ".journal";
// Room kept for the end line after a cut.
constexpr std::int64_t kEndLineRoom = 1024;

// Gives the last part of a journal's file name; 2 and any value outside 0 and 1 become "hard".
const char* difficultyName(int difficulty)
{
    switch (difficulty) {
    case 0:
        return "easy";
    case 1:
        return "normal";
    default:
        return "hard";
    }
}

} // namespace

// Closes without renaming: a battle that never reached finish leaves its current journal in place,
// for reopen to continue or the next create to set aside.
BattleJournal::~BattleJournal()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

// An empty result means there is no usable folder: create then gives up, and trim returns at once.
std::string BattleJournal::battlesFolder(const std::string& dataDirectory)
{
    if (dataDirectory.empty()) {
        return "";
    }
    const fs::path folder = fs::path(dataDirectory) / kFolder;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        ENGINE_LOG_ERROR("cannot make the journal folder %s: %s", folder.c_str(), error.message().c_str());
        return "";
    }
    return folder.string();
}

// Builds the path without creating the folder or checking that the file exists.
std::string BattleJournal::currentPath(const std::string& dataDirectory)
{
    if (dataDirectory.empty()) {
        return "";
    }
    return (fs::path(dataDirectory) / kFolder / kCurrentName).string();
}

bool BattleJournal::create(const std::string& dataDirectory, const JournalHeader& header)
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (battlesFolder(dataDirectory).empty()) {
        return false;
    }
    const std::string path = currentPath(dataDirectory);
    std::error_code ignored;
    if (fs::exists(path, ignored)) {
        // Never written over: whatever it held stays readable under its own name.
        Journal old;
        std::string why;
        std::string text;
        if (FILE* file = std::fopen(path.c_str(), "rb")) {
            char buffer[4096];
            std::size_t got = 0;
            while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
                text.append(buffer, got);
            }
            std::fclose(file);
        }
        // The old file is named after its own battle when its header can be parsed; otherwise the
        // new battle's header has to supply the name.
        const bool readable = JournalRecord::parse(text, old, why);
        ENGINE_LOG_WARNING("an unfinished battle journal was left behind; keeping it as %s",
                           archive(path, readable ? old.header : header, true).c_str());
    }
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        ENGINE_LOG_ERROR("cannot write the battle journal %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    m_dataDirectory = dataDirectory;
    // Kept for finish, which builds the final file name from it.
    m_header = header;
    m_bytes = 0;
    m_cut = false;
    return writeAll(JournalRecord::formatHeader(header));
}

// `bytes` is the length of the whole lines already in the file. It becomes the running size, so
// the limit covers the battle from its beginning. No header is written, and without O_CREAT a
// missing file makes this fail.
bool BattleJournal::reopen(const std::string& dataDirectory, const JournalHeader& header, std::int64_t bytes)
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    const std::string path = currentPath(dataDirectory);
    m_fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (m_fd < 0) {
        ENGINE_LOG_ERROR("cannot go on writing the battle journal %s: %s", path.c_str(),
                         std::strerror(errno));
        return false;
    }
    // A torn last line would glue onto the next one: cut the file back to its whole lines.
    if (::ftruncate(m_fd, bytes) != 0) {
        ENGINE_LOG_WARNING("cannot trim the torn end of %s: %s", path.c_str(), std::strerror(errno));
    }
    m_dataDirectory = dataDirectory;
    m_header = header;
    m_bytes = bytes;
    m_cut = false;
    return true;
}

bool BattleJournal::writeAll(const std::string& text)
{
    const char* data = text.data();
    std::size_t left = text.size();
    // write may take just part of the text or be interrupted by a signal, so the loop goes on from
    // where it stopped. On a real failure the descriptor is closed, which turns later calls into
    // no-ops.
    while (left > 0) {
        const ssize_t wrote = ::write(m_fd, data, left);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            ENGINE_LOG_ERROR(
                "the battle journal could not be written (%s); this battle is no longer recorded",
                std::strerror(errno));
            ::close(m_fd);
            m_fd = -1;
            return false;
        }
        data += wrote;
        left -= static_cast<std::size_t>(wrote);
    }
    m_bytes += static_cast<std::int64_t>(text.size());
    return true;
}

void BattleJournal::append(std::int64_t frame, const std::string& words)
{
    if (m_fd < 0 || m_cut) {
        return;
    }
    const std::string line = JournalRecord::formatLine(frame, words);
    // Ordinary lines must fit into 1048576 − 1024 = 1047552 bytes. At 1047540 bytes a line of 12
    // still fits, while one of 13 is replaced by the "cut" line. That line and the end line use
    // the reserved room.
    if (m_bytes + static_cast<std::int64_t>(line.size()) > kMaxBytes - kEndLineRoom) {
        ENGINE_LOG_WARNING("the battle journal reached %lld bytes; the rest of this battle is not recorded",
                           static_cast<long long>(kMaxBytes - kEndLineRoom));
        m_cut = true;
        writeAll(JournalRecord::formatLine(frame, "cut"));
        return;
    }
    writeAll(line);
}

void BattleJournal::finish(const JournalEnd& end)
{
    if (m_fd < 0) {
        return;
    }
    writeAll(JournalRecord::formatEnd(end));
    // writeAll closes the file when it fails; the journal then keeps its current name and is not
    // archived as finished.
    if (m_fd < 0) {
        return;
    }
    ::fdatasync(m_fd);
    ::close(m_fd);
    m_fd = -1;
    archive(currentPath(m_dataDirectory), m_header, false);
    trim(battlesFolder(m_dataDirectory));
}

// Theme 1, level 3, difficulty 1 and no start time give "00000000-000000-t1-l3-normal.journal",
// with "-abandoned" before the extension for an abandoned battle. Returns the new path, or the old
// one when the rename fails.
std::string BattleJournal::archive(const std::string& path, const JournalHeader& header, bool abandoned)
{
    const fs::path folder = fs::path(path).parent_path();
    std::string stem = (header.started.empty() ? std::string("00000000-000000") : header.started) + "-t" +
                       std::to_string(header.theme) + "-l" + std::to_string(header.level) + "-" +
                       difficultyName(header.difficulty);
    if (abandoned) {
        stem += "-abandoned";
    }
    // Battles started in the same second get -2, -3 ...
    fs::path target = folder / (stem + kExtension);
    std::error_code error;
    // A rename would silently replace an existing file of that name, so a free name is looked for
    // first.
    for (int n = 2; fs::exists(target, error) && n < 10000; ++n) {
        target = folder / (stem + "-" + std::to_string(n) + kExtension);
    }
    fs::rename(path, target, error);
    if (error) {
        ENGINE_LOG_ERROR("cannot rename the battle journal %s: %s", path.c_str(), error.message().c_str());
        return path;
    }
    return target.string();
}

// Abandoned journals count towards the limit as well; the current one and files with another
// extension are left alone. With 53 journals, the three oldest are deleted.
void BattleJournal::trim(const std::string& folder)
{
    if (folder.empty()) {
        return;
    }
    struct Entry
    {
        fs::file_time_type time;
        fs::path path;
    };
    std::vector<Entry> journals;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const fs::path& path = entry.path();
        if (path.extension() != kExtension || path.filename() == kCurrentName) {
            continue;
        }
        std::error_code timeError;
        journals.push_back({fs::last_write_time(path, timeError), path});
    }
    if (static_cast<int>(journals.size()) <= kKeptJournals) {
        return;
    }
    // Newest first: by the time of the last write, then by name.
    std::sort(journals.begin(), journals.end(), [](const Entry& a, const Entry& b) {
        return a.time != b.time ? a.time > b.time : a.path.filename() > b.path.filename();
    });
    for (std::size_t i = kKeptJournals; i < journals.size(); ++i) {
        fs::remove(journals[i].path, error);
    }
}
