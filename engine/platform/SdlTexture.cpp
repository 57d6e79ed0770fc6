#include "engine/platform/SdlTexture.h"

#include "engine/core/Log.h"
#include "engine/platform/PngDecoder.h"

#include <SDL.h>

#include <cstring>
#include <set>

namespace engine {
namespace {

std::set<SdlTexture*>& liveTextures()
{
    // Never destroyed: textures still held by caches are released during static destruction,
    // after a function-local set would already be gone.
    static auto* textures = new std::set<SdlTexture*>;
    return *textures;
}

} // namespace

SdlTexture::SdlTexture(SDL_Surface* surface) : Texture(surface->w, surface->h), m_surface(surface)
{
    liveTextures().insert(this);
}

SdlTexture::~SdlTexture()
{
    liveTextures().erase(this);
    for (auto& [renderer, texture] : m_uploaded) {
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(m_surface);
}

RefPtr<SdlTexture> SdlTexture::adopt(SDL_Surface* surface)
{
    if (!surface) {
        return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!converted) {
            ENGINE_LOG_ERROR("cannot convert a picture to RGBA: %s", SDL_GetError());
            return nullptr;
        }
        surface = converted;
    }
    RefPtr<SdlTexture> texture(new SdlTexture(surface));
    texture->release(); // the RefPtr holds the creator's reference now
    return texture;
}

RefPtr<SdlTexture> SdlTexture::fromPixels(int width, int height, const std::uint8_t* rgba)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return nullptr;
    }
    for (int row = 0; row < height; ++row) {
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(row) * surface->pitch,
                    rgba + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4,
                    static_cast<std::size_t>(width) * 4);
    }
    return adopt(surface);
}

RefPtr<SdlTexture> SdlTexture::decode(const std::uint8_t* bytes, std::size_t size, std::string* error)
{
    // Every picture of the game is a PNG. Other formats are refused rather than handed to a
    // dozen more decoders that a file laid over the assets could reach.
    PngDecoder::Image image;
    if (!PngDecoder::decode(bytes, size, image, error)) {
        return nullptr;
    }
    RefPtr<SdlTexture> texture = fromPixels(image.width, image.height, image.rgba.data());
    if (!texture && error) {
        *error = std::string("cannot hold the pixels: ") + SDL_GetError();
    }
    return texture;
}

SDL_Texture* SdlTexture::textureFor(SDL_Renderer* renderer)
{
    auto found = m_uploaded.find(renderer);
    if (found != m_uploaded.end()) {
        return found->second;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, m_surface);
    if (!texture) {
        ENGINE_LOG_ERROR("cannot upload a %dx%d picture: %s", m_surface->w, m_surface->h, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    m_uploaded[renderer] = texture;
    return texture;
}

void SdlTexture::forgetRenderer(SDL_Renderer* renderer)
{
    for (SdlTexture* texture : liveTextures()) {
        auto found = texture->m_uploaded.find(renderer);
        if (found != texture->m_uploaded.end()) {
            SDL_DestroyTexture(found->second);
            texture->m_uploaded.erase(found);
        }
    }
}

} // namespace engine
