#include "engine/platform/ImageLoader.h"

#include "engine/core/Log.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SdlTexture.h"

namespace engine {

RefPtr<Texture> ImageLoader::load(const std::string& name)
{
    const std::vector<std::uint8_t> bytes = FileUtils::shared().readBytes(name);
    if (bytes.empty()) {
        return nullptr;
    }
    std::string error;
    RefPtr<SdlTexture> texture = SdlTexture::decode(bytes.data(), bytes.size(), &error);
    if (!texture) {
        ENGINE_LOG_ERROR("picture %s does not decode: %s", name.c_str(), error.c_str());
        return nullptr;
    }
    return RefPtr<Texture>(texture.get());
}

void ImageLoader::install()
{
    TextureCache::shared().setLoader(&ImageLoader::load);
}

} // namespace engine
