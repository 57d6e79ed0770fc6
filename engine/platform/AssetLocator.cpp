/*
 * Picks the asset folder by testing candidates on disk; the error-code overloads make a failed
 * test count as "no folder" instead of throwing.
 */
#include "engine/platform/AssetLocator.h"

#include <filesystem>

#ifndef QUILLMERE_INSTALLED_ASSETS
#define QUILLMERE_INSTALLED_ASSETS "../share/games/quillmere/assets"
#endif

namespace engine {

std::string AssetLocator::defaultFolder(const std::string& programDirectory,
                                        const std::string& installedRelative)
{
    namespace fs = std::filesystem;
    const fs::path beside = fs::path(programDirectory) / "assets";
    std::error_code error;
    // An empty relative path stops the search here, since joined to the program's folder it would
    // name that folder itself.
    if (fs::is_directory(beside, error) || installedRelative.empty()) {
        return beside.string();
    }
    const fs::path installed = (fs::path(programDirectory) / installedRelative).lexically_normal();
    if (fs::is_directory(installed, error)) {
        return installed.string();
    }
    return beside.string();
}

std::string AssetLocator::installedRelativeFolder()
{
    return QUILLMERE_INSTALLED_ASSETS;
}

} // namespace engine
