/*
 * Keeps a string map in memory and saves it as one checksummed text file. The constructor loads
 * the file; after that, writes change only the map until flush serialises all of it and replaces
 * the file through a temporary one. With the writer thread running, flush passes the text through
 * a single pending slot guarded by m_mutex, and the last result decides whether the next flush may
 * use that slot or must write in the calling thread. The map stays with the calling thread; the
 * writer sees only finished text.
 */
#include "engine/platform/FileKeyValueStore.h"

#include "engine/core/Log.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr const char* kFileName = "store.txt";
constexpr const char* kHeader = "quillmere-store 1";

// Escaped fields hold no raw tab or line feed, so parse can split on both. The backslash is
// doubled too, or a value holding a backslash followed by "t" would read back as a tab.
std::string escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

bool unescape(const std::string& text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash at the very end escapes nothing. escape never produces that, so the text
        // counts as damaged.
        if (++i == text.size()) {
            return false;
        }
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return false;
        }
    }
    return true;
}

// Padding to eight digits gives each checksum one spelling, so parse can compare it as text.
std::string crcText(const std::string& bytes)
{
    const uLong crc =
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08lx", static_cast<unsigned long>(crc));
    return buffer;
}

// write may take fewer bytes than asked, so the loop advances past what was accepted and repeats.
// On failure errno is left for the caller to read.
bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Reads the whole file. On any failure (no permission, a directory, an I/O error) answers false
// and says why in `reason`.
bool readWholeFile(const std::string& path, std::string& text, std::string& reason)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = S_ISDIR(info.st_mode) ? "it is a directory" : "it is not a regular file";
        ::close(fd);
        return false;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            reason = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

// A rename changes the directory, not the file's contents, so the directory needs its own sync to
// make the new name durable. This is best effort: a failure is not reported.
void syncDirectory(const std::string& directory)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

FileKeyValueStore::FileKeyValueStore(std::string directory) : m_directory(std::move(directory))
{
    std::error_code error;
    std::filesystem::create_directories(m_directory, error);
    if (error) {
        // Saves will fail until the folder can be made; the first flush says why.
        m_lastError = "cannot create the data directory " + m_directory + ": " + error.message();
        ENGINE_LOG_ERROR("%s", m_lastError.c_str());
    }
    load();
}

std::string FileKeyValueStore::filePath() const
{
    return (std::filesystem::path(m_directory) / kFileName).string();
}

std::optional<std::string> FileKeyValueStore::get(const std::string& key) const
{
    auto found = m_values.find(key);
    if (found == m_values.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Changes memory only; nothing reaches the disk before the next flush.
void FileKeyValueStore::write(const std::string& key, const std::string& value)
{
    m_values[key] = value;
}

std::string FileKeyValueStore::serialize(const std::map<std::string, std::string>& values)
{
    std::string body = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values) {
        body += escape(key) + "\t" + escape(value) + "\n";
    }
    // The checksum covers the header and every record but not the trailer itself. One entry a = b
    // gives the body lines "quillmere-store 1" and "a TAB b", then "end 1" and the CRC.
    return body + "end " + std::to_string(values.size()) + " " + crcText(body) + "\n";
}

bool FileKeyValueStore::parse(const std::string& text, std::map<std::string, std::string>& values)
{
    values.clear();
    if (text.empty() || text.back() != '\n') {
        return false;
    }
    // Starting at size - 2 skips the final line feed, so the search finds the one before the
    // trailer. For "h\ne\n" (4 bytes) it starts at index 2 and finds index 1: the body is "h\n"
    // and the trailer "e".
    const std::size_t trailerStart = text.rfind('\n', text.size() - 2);
    if (trailerStart == std::string::npos) {
        return false;
    }
    const std::string body = text.substr(0, trailerStart + 1);
    const std::string trailer = text.substr(trailerStart + 1, text.size() - trailerStart - 2);
    std::istringstream lines(body);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader) {
        return false;
    }
    // Entries collect in a local map and move to the caller only after the trailer matches, so a
    // failed parse leaves `values` empty, never half filled.
    std::map<std::string, std::string> parsed;
    while (std::getline(lines, line)) {
        const std::size_t tab = line.find('\t');
        std::string key;
        std::string value;
        // A repeated key is refused as well: serialize writes from a map and cannot produce one.
        if (tab == std::string::npos || !unescape(line.substr(0, tab), key) ||
            !unescape(line.substr(tab + 1), value) || parsed.count(key) != 0) {
            return false;
        }
        parsed.emplace(std::move(key), std::move(value));
    }
    const std::string expected = "end " + std::to_string(parsed.size()) + " " + crcText(body);
    if (trailer != expected) {
        return false;
    }
    values = std::move(parsed);
    return true;
}

void FileKeyValueStore::load()
{
    namespace fs = std::filesystem;
    const std::string path = filePath();
    std::error_code error;
    // A temporary file left by a flush that never reached its rename holds nothing saved yet.
    fs::remove(path + ".tmp", error);
    // The link itself is examined, so a dangling link counts as something present and is not
    // mistaken for a first run. The type is tested before `error`, because a missing file may set
    // that too.
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found) {
        return;
    }
    std::string text;
    std::string reason;
    bool readable = !error;
    if (!readable) {
        reason = error.message();
    } else {
        readable = readWholeFile(path, text, reason);
    }
    if (readable && parse(text, m_values)) {
        return;
    }
    // Whatever could not be read is handled as a corrupt file: kept aside under a free name, and
    // the game starts from empty data.
    m_values.clear();
    const std::string what = readable ? "corrupt" : "unreadable (" + reason + ")";
    constexpr int kMaxSetAside = 9999;
    std::string whyNotMoved;
    // Taken names are skipped, but the first failed rename fills whyNotMoved and ends the loop.
    // With .corrupt-1 present, the file goes to .corrupt-2.
    for (int n = 1; n <= kMaxSetAside && whyNotMoved.empty(); ++n) {
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(aside, error))) {
            continue;
        }
        fs::rename(path, aside, error);
        if (!error) {
            m_setAsidePath = aside;
            ENGINE_LOG_ERROR("the save file %s is %s; it was moved to %s and the game starts from empty data",
                             path.c_str(), what.c_str(), aside.c_str());
            syncDirectory(m_directory);
            return;
        }
        whyNotMoved = error.message();
    }
    if (whyNotMoved.empty()) {
        whyNotMoved = "every name from " + path + ".corrupt-1 to .corrupt-" + std::to_string(kMaxSetAside) +
                      " is taken";
    }
    // From here on flush returns false before touching the disk, which protects the file that
    // could not be moved.
    m_canWrite = false;
    m_lastError = "the save file " + path + " is " + what + " and cannot be moved aside (" + whyNotMoved +
                  "); progress will not be saved";
    ENGINE_LOG_ERROR("%s; the game runs from empty data", m_lastError.c_str());
}

FileKeyValueStore::~FileKeyValueStore()
{
    // Lets a queued snapshot finish and joins the thread, since destroying a joinable std::thread
    // terminates the program. Changes made after the last flush are not saved here.
    setWritesInBackground(false);
}

void FileKeyValueStore::setWritesInBackground(bool on)
{
    // A joinable thread is itself the record that background mode is on, so repeating the same
    // setting does nothing.
    if (on == m_writer.joinable()) {
        return;
    }
    if (on) {
        // A store that opened without a fault is taken as working until a write fails; one that
        // did not writes its first snapshot in the caller's thread, which then hears why.
        if (m_lastWrite == WriteResult::none && m_canWrite && m_lastError.empty()) {
            m_lastWrite = WriteResult::landed;
        }
        m_stopping = false;
        m_writer = std::thread([this] { runWriter(); });
        return;
    }
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Settling first finishes the queued snapshot and logs a failure nobody has heard of yet.
        settle(lock);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_writer.join();
}

std::string FileKeyValueStore::lastError() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A failed write by the writer is newer than m_lastError, which flush cleared when it handed
    // the snapshot over.
    return m_lastWrite == WriteResult::failed ? m_writerError : m_lastError;
}

void FileKeyValueStore::runWriter()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // The flags are tested under the lock, so a notification sent while the thread was busy is
        // not lost. A pending snapshot is written even when stopping; the thread returns only once
        // the slot is empty.
        m_wake.wait(lock, [this] { return m_hasPending || m_stopping; });
        if (!m_hasPending) {
            return;
        }
        const std::string text = std::move(m_pendingText);
        const CrashPoint crashPoint = m_pendingCrashPoint;
        m_pendingText.clear();
        m_hasPending = false;
        // m_writing is set in the same locked section that empties the slot, so settle never sees
        // the store as idle while this text is still unwritten.
        m_writing = true;
        // The disk work runs unlocked, so flush can fill the slot again meanwhile without waiting
        // for it.
        lock.unlock();
        std::string error;
        const bool ok = writeFile(text, crashPoint, error);
        lock.lock();
        m_writing = false;
        m_lastWrite = ok ? WriteResult::landed : WriteResult::failed;
        m_writerError = ok ? std::string() : error;
        // A failure stays unheard until settle logs it; a success leaves nothing to tell.
        m_failureHeard = ok;
        m_idle.notify_all();
    }
}

bool FileKeyValueStore::settle(std::unique_lock<std::mutex>& lock)
{
    m_idle.wait(lock, [this] { return !m_hasPending && !m_writing; });
    if (m_lastWrite == WriteResult::failed && !m_failureHeard) {
        // Nobody waited for this write: the log says what was lost, now.
        m_failureHeard = true;
        ENGINE_LOG_ERROR("a save written in the background did not reach the disk: %s",
                         m_writerError.c_str());
    }
    // No write so far also counts as true.
    return m_lastWrite != WriteResult::failed;
}

bool FileKeyValueStore::waitForWrites()
{
    if (!m_writer.joinable()) {
        return m_lastError.empty();
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    return settle(lock);
}

bool FileKeyValueStore::flush()
{
    // Failures are not logged here: the caller reports them (once per distinct reason) from
    // lastError().
    if (!m_canWrite) {
        return false;
    }
    // Taken before any lock: the writer never reads m_values, and later changes cannot alter this
    // text.
    std::string text = serialize(m_values);
    if (m_writer.joinable()) {
        std::unique_lock<std::mutex> lock(m_mutex);
        // A simulated crash goes the direct way too, so that the caller sees its result.
        if (m_lastWrite == WriteResult::landed && m_crashPoint == CrashPoint::none) {
            // Saving works: the writer takes it from here, after the snapshots before it.
            m_pendingText = std::move(text);
            m_pendingCrashPoint = m_crashPoint;
            m_hasPending = true;
            lock.unlock();
            m_wake.notify_one();
            m_lastError.clear();
            // True means accepted, not yet on disk. If the write fails, m_lastWrite turns to
            // failed and the next flush takes the direct path below.
            return true;
        }
        // The first write, or saving failed last time: written here, once the writer is idle, so
        // that the answer is exact.
        settle(lock);
        std::string error;
        // The writer is idle and the mutex stays held, so the two threads never write the same
        // temporary file at once. A success here reopens the background path for the next flush.
        const bool ok = writeFile(text, m_crashPoint, error);
        m_lastWrite = ok ? WriteResult::landed : WriteResult::failed;
        m_writerError = error;
        // The caller gets this result directly, so settle must not log it again.
        m_failureHeard = true;
        m_lastError = error;
        return ok;
    }
    std::string error;
    const bool ok = writeFile(text, m_crashPoint, error);
    m_lastError = error;
    return ok;
}

// The order matters: the data is synced before the rename, so the real name never points at text
// that is not yet on disk, and the directory is synced last. Until the rename, the old file is
// untouched.
bool FileKeyValueStore::writeFile(const std::string& text, CrashPoint crashPoint, std::string& error) const
{
    const std::string path = filePath();
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + temporary + ": " + std::strerror(errno);
        return false;
    }
    const std::size_t length = crashPoint == CrashPoint::midTemporaryWrite ? text.size() / 2 : text.size();
    bool ok = writeAll(fd, text.data(), length);
    // errno is saved at once because fsync and close may overwrite it. The `ok` tests below keep
    // the first reason when several steps fail.
    int writeErrno = ok ? 0 : errno;
    if (::fsync(fd) != 0 && ok) {
        ok = false;
        writeErrno = errno;
    }
    // close can report a write error too, so its result counts before the old file is replaced.
    if (::close(fd) != 0 && ok) {
        ok = false;
        writeErrno = errno;
    }
    if (!ok) {
        error = "cannot write " + temporary + ": " + std::strerror(writeErrno);
        ::unlink(temporary.c_str());
        return false;
    }
    // The temporary file is left behind on purpose, as after a real crash; the next load removes
    // it.
    if (crashPoint != CrashPoint::none) {
        error = "simulated crash";
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(m_directory);
    error.clear();
    return true;
}

std::string FileKeyValueStore::defaultDirectory(const std::string& overrideDirectory)
{
    if (!overrideDirectory.empty()) {
        return overrideDirectory;
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdg && xdg[0] == '/') {
        return std::string(xdg) + "/quillmere";
    }
    const char* home = std::getenv("HOME");
    // An empty HOME would otherwise yield a path starting at the root folder.
    if (home && home[0] != '\0') {
        return std::string(home) + "/.local/share/quillmere";
    }
    return {};
}

} // namespace engine
