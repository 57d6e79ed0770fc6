#include "engine/platform/FileKeyValueStore.h"

#include "engine/core/Log.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace engine {
namespace {

constexpr const char* kFileName = "store.txt";
constexpr const char* kHeader = "quillmere-store 1";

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

std::string crcText(const std::string& bytes)
{
    const uLong crc =
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08lx", static_cast<unsigned long>(crc));
    return buffer;
}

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
        ENGINE_LOG_ERROR("cannot create the data directory %s: %s", m_directory.c_str(),
                         error.message().c_str());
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

void FileKeyValueStore::set(const std::string& key, const std::string& value)
{
    m_values[key] = value;
}

std::string FileKeyValueStore::serialize(const std::map<std::string, std::string>& values)
{
    std::string body = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values) {
        body += escape(key) + "\t" + escape(value) + "\n";
    }
    return body + "end " + std::to_string(values.size()) + " " + crcText(body) + "\n";
}

bool FileKeyValueStore::parse(const std::string& text, std::map<std::string, std::string>& values)
{
    values.clear();
    if (text.empty() || text.back() != '\n') {
        return false;
    }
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
    std::map<std::string, std::string> parsed;
    while (std::getline(lines, line)) {
        const std::size_t tab = line.find('\t');
        std::string key;
        std::string value;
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
    if (!fs::exists(path, error)) {
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text;
    bool readable = static_cast<bool>(in);
    if (readable) {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        readable = !in.bad();
    }
    if (readable && parse(text, m_values)) {
        return;
    }
    m_values.clear();
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        if (fs::exists(aside, error)) {
            continue;
        }
        fs::rename(path, aside, error);
        if (!error) {
            m_setAsidePath = aside;
            ENGINE_LOG_ERROR("the save file %s is %s; it was moved to %s and the game starts from empty data",
                             path.c_str(), readable ? "corrupt" : "unreadable", aside.c_str());
            syncDirectory(m_directory);
            return;
        }
        break;
    }
    m_canWrite = false;
    ENGINE_LOG_ERROR("the save file %s is %s and cannot be moved aside (%s); nothing will be saved over it",
                     path.c_str(), readable ? "corrupt" : "unreadable", error.message().c_str());
}

bool FileKeyValueStore::flush()
{
    if (!m_canWrite) {
        ENGINE_LOG_ERROR("not saving: the old save file in %s could not be moved aside", m_directory.c_str());
        return false;
    }
    const std::string path = filePath();
    const std::string temporary = path + ".tmp";
    const std::string text = serialize(m_values);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        ENGINE_LOG_ERROR("cannot write %s: %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    const std::size_t length = m_crashPoint == CrashPoint::midTemporaryWrite ? text.size() / 2 : text.size();
    bool ok = writeAll(fd, text.data(), length);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ENGINE_LOG_ERROR("cannot write %s: %s", temporary.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    if (m_crashPoint != CrashPoint::none) {
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        ENGINE_LOG_ERROR("cannot replace %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(m_directory);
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
    if (home && home[0] != '\0') {
        return std::string(home) + "/.local/share/quillmere";
    }
    return {};
}

} // namespace engine
