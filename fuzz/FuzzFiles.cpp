/*
 * Gives fuzz targets a temporary asset folder with files in it, and quiets the engine's reports.
 * Both writers go through `assetFolder`, whose first call creates the folder and makes it the
 * search path, so targets need no separate setup call.
 */
#include "fuzz/FuzzFiles.h"

#include "engine/core/BrokenAssets.h"
#include "engine/core/Log.h"
#include "engine/core/MissingAssets.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SdlTexture.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fuzzsupport {
namespace {

struct Folder
{
    std::string path;
    Folder()
    {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the
        // result differs for each process.
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        path = pattern;
        engine::FileUtils::shared().setSearchPaths({path});
    }
    // Runs when the static object is destroyed at normal exit; std::abort skips it and leaves the
    // folder behind.
    ~Folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

const std::string& assetFolder()
{
    static Folder folder;
    return folder.path;
}

void writeAsset(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path path = std::filesystem::path(assetFolder()) / name;
    std::filesystem::create_directories(path.parent_path());
    // A fresh file rather than a truncated one: some file systems flush a truncated file to disk
    // on close, which made each input cost milliseconds of waiting.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void writePicture(const std::string& name, int width, int height)
{
    // Four 0xff bytes per pixel give opaque white. The casts make the product a size_t rather than
    // an int.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
                                   0xff);
    engine::RefPtr<engine::SdlTexture> texture = engine::SdlTexture::fromPixels(width, height, rgba.data());
    const std::filesystem::path path = std::filesystem::path(assetFolder()) / name;
    std::filesystem::create_directories(path.parent_path());
    // Stops the process, because a target would otherwise run on without the picture it relies on.
    if (!texture || IMG_SavePNG(texture->surface(), path.c_str()) != 0) {
        std::fprintf(stderr, "cannot write the fuzz picture %s\n", path.c_str());
        std::abort();
    }
}

void forgetReports()
{
    engine::MissingAssets::clear();
    engine::BrokenAssets::clear();
}

void silenceLog()
{
    // Replaces the sink for the whole process; nothing here restores the former one.
    engine::Log::setSink([](engine::LogLevel, const char*, int, const std::string&) {});
}

} // namespace fuzzsupport
