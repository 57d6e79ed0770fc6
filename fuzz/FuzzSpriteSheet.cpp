// Sprite sheets: a property list read as a sheet through the asset folder, frames cut from a
// small real texture, and the "{a,b}" number strings.
#include "engine/core/AutoreleasePool.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/platform/ImageLoader.h"
#include "engine/platform/SpriteSheetLoader.h"
#include "fuzz/FuzzFiles.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        fuzzsupport::silenceLog();
        fuzzsupport::writePicture("sheet.png", 64, 32);
        engine::ImageLoader::install();
        return true;
    }();
    (void)ready;
    fuzzsupport::writeAsset("sheet.plist", data, size);
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    engine::SpriteSheetLoader::load("sheet.plist", cache);
    std::vector<float> numbers;
    engine::SpriteSheetLoader::parseNumbers(std::string(reinterpret_cast<const char*>(data), size), numbers);
    // The texture stays cached: it is the same picture every time.
    cache.removeSpriteFrames();
    engine::AutoreleasePool::shared().drain();
    fuzzsupport::forgetReports();
    return 0;
}
