#include "engine/platform/FileUtils.h"

#include "engine/core/BrokenAssets.h"
#include "engine/core/MissingAssets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

FileUtils& FileUtils::shared()
{
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchPaths(std::vector<std::string> directories)
{
    m_searchPaths = std::move(directories);
}

std::string FileUtils::fullPathFor(const std::string& name) const
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (name.empty()) {
        return {};
    }
    if (!isConfinedName(name)) {
        // Names reach here from asset files too (tileset sources, sheet textures, names built
        // from a strings table); none may open a file outside the asset folders.
        BrokenAssets::report(name, "the name leaves the asset folders; refused");
        return {};
    }
    for (const std::string& directory : m_searchPaths) {
        fs::path candidate = fs::path(directory) / name;
        if (fs::is_regular_file(candidate, error)) {
            return candidate.string();
        }
    }
    return {};
}

bool FileUtils::isConfinedName(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        if (slash == std::string::npos) {
            slash = name.size();
        }
        if (name.compare(start, slash - start, "..") == 0) {
            return false;
        }
        start = slash + 1;
    }
    return true;
}

std::vector<std::uint8_t> FileUtils::readBytes(const std::string& name) const
{
    const std::string path = fullPathFor(name);
    if (path.empty()) {
        if (!BrokenAssets::contains(name)) {
            MissingAssets::report(name);
        }
        return {};
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        MissingAssets::report(name);
        return {};
    }
    // One read of the whole file: start-up reads every sheet, and a byte at a time was most of it.
    const std::streamoff size = in.tellg();
    if (size > 0) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes.data()), size);
        bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        return bytes;
    }
    // No size known (a pipe, an empty file): read what there is.
    in.clear();
    in.seekg(0);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FileUtils::readText(const std::string& name) const
{
    std::vector<std::uint8_t> bytes = readBytes(name);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace engine
