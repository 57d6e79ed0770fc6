// Picture decoding: the bounded PNG decoder, its header-only size reader, and the texture decode
// every asset picture goes through.
#include "engine/platform/PngDecoder.h"
#include "engine/platform/SdlTexture.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int width = 0;
    int height = 0;
    const bool sized = engine::PngDecoder::readSize(data, size, width, height);
    engine::PngDecoder::Image image;
    std::string error;
    if (engine::PngDecoder::decode(data, size, image, &error)) {
        if (!sized || image.width != width || image.height != height ||
            image.rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
            __builtin_trap();
        }
    }
    engine::RefPtr<engine::SdlTexture> texture = engine::SdlTexture::decode(data, size, &error);
    (void)texture;
    return 0;
}
