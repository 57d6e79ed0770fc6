// TMX maps: the reader (with an external tileset and a real tileset picture in the asset folder)
// and the tiled map node built from what it accepts, under both the engine's and a level's bounds.
#include "engine/core/AutoreleasePool.h"
#include "engine/platform/ImageLoader.h"
#include "engine/platform/TmxMap.h"
#include "engine/platform/TmxTiledMap.h"
#include "fuzz/FuzzFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        fuzzsupport::silenceLog();
        fuzzsupport::writePicture("tiles.png", 64, 32);
        const char* tsx =
            "<tileset name=\"ext\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"8\" columns=\"4\">"
            "<image source=\"tiles.png\" width=\"64\" height=\"32\"/></tileset>";
        fuzzsupport::writeAsset("ext.tsx", reinterpret_cast<const std::uint8_t*>(tsx), std::strlen(tsx));
        engine::ImageLoader::install();
        return true;
    }();
    (void)ready;
    // The first byte picks the bounds, so both stay covered.
    engine::TmxLimits limits;
    if (size > 0 && (data[0] & 1) != 0) {
        limits.maxSide = 64;
        limits.maxLayers = 16;
        limits.maxTilesets = 16;
        limits.maxObjectGroups = 16;
        limits.maxObjects = 416;
    }
    std::string error;
    std::optional<engine::TmxMap> map =
        engine::TmxMap::parse(std::string(reinterpret_cast<const char*>(data), size), {}, &error, limits);
    if (map) {
        for (const engine::TmxTileLayer& layer : map->layers()) {
            for (int y = -1; y <= layer.height; ++y) {
                (void)layer.gidAt(0, y);
                (void)layer.gidAt(layer.width - 1, y);
            }
        }
        for (const engine::TmxObjectGroup& group : map->objectGroups()) {
            (void)group.intProperty("pathNumber");
            for (const engine::TmxObject& object : group.objects) {
                (void)object.intProperty("x");
                (void)object.intProperty("pn");
            }
        }
        engine::TmxTiledMap* node = engine::TmxTiledMap::createWithMap(std::move(*map));
        (void)node;
    }
    engine::AutoreleasePool::shared().drain();
    fuzzsupport::forgetReports();
    return 0;
}
