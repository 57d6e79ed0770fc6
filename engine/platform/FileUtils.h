#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Finds asset files through an ordered list of asset directories: the first directory that has
/// the name wins, so a test can lay an overlay directory over the generated assets.
class FileUtils
{
public:
    static FileUtils& shared();

    void setSearchPaths(std::vector<std::string> directories);
    const std::vector<std::string>& searchPaths() const { return m_searchPaths; }

    /// The full path of an asset name, or an empty string when no directory has it. A name that
    /// is absolute or has a ".." component is refused (reported once as a broken asset): asset
    /// names, including those read from asset files, resolve only inside the search path.
    std::string fullPathFor(const std::string& name) const;

    /// True when a name read from an asset file (a tileset source, a sheet's texture name) stays
    /// inside the asset folders: relative, not empty, and without a ".." component. Readers refuse
    /// the other names with a log line instead of opening them.
    static bool isConfinedName(const std::string& name);

    /// The whole file; empty when it is missing or unreadable (the name is then reported as a
    /// missing asset).
    std::vector<std::uint8_t> readBytes(const std::string& name) const;
    std::string readText(const std::string& name) const;

private:
    std::vector<std::string> m_searchPaths;
};

} // namespace engine
