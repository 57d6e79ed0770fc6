#pragma once

#include <string>

namespace engine {

/// Finds the asset folder when the command line names none. A build folder keeps the assets
/// beside the binary; an installed copy keeps them in a data folder at a fixed place relative to
/// the binary, so a prefix can be moved as a whole and still runs from any working folder.
class AssetLocator
{
public:
    /// `assets` beside `programDirectory` when it is a folder, else `installedRelative` resolved
    /// against `programDirectory` when that is a folder, else the first (which the caller reports
    /// as missing).
    static std::string defaultFolder(const std::string& programDirectory,
                                     const std::string& installedRelative);

    /// The installed folder relative to the binary, as the build configured it.
    static std::string installedRelativeFolder();
};

} // namespace engine
