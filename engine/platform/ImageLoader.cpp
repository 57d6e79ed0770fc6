#include "engine/platform/ImageLoader.h"

#include "engine/core/BrokenAssets.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SdlTexture.h"

namespace engine {

RefPtr<Texture> ImageLoader::load(const std::string& name)
{
    std::vector<std::uint8_t> bytes = FileUtils::shared().readBytes(name);
    if (bytes.empty()) {
        return nullptr;
    }
    std::string error;
    // Kept encoded until drawn: headless runs that take no screenshot never inflate the pixels.
    RefPtr<SdlTexture> texture = SdlTexture::fromEncoded(std::move(bytes), name, &error);
    if (!texture) {
        // Logged once; the cache then draws it as an empty sprite, as it does a missing one.
        BrokenAssets::report(name, "picture does not decode: " + error);
        return nullptr;
    }
    return RefPtr<Texture>(texture.get());
}

void ImageLoader::install()
{
    TextureCache::shared().setLoader(&ImageLoader::load);
}

} // namespace engine
