#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Texture.h"

#include <cstdint>
#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

/// A picture kept as RGBA pixels (straight alpha), uploaded to each SDL renderer that draws it on
/// first use. Window and screenshot renderers therefore draw from the same pixels.
class SdlTexture : public Texture
{
public:
    /// Takes ownership of `surface` (converted to RGBA32 when needed). Null when the surface is
    /// null or cannot be converted. The returned pointer holds the one reference.
    static RefPtr<SdlTexture> adopt(SDL_Surface* surface);
    /// A texture of `width` × `height` pixels, rows of RGBA bytes from the top.
    static RefPtr<SdlTexture> fromPixels(int width, int height, const std::uint8_t* rgba);
    /// Decodes PNG bytes within the decoder's bounds; null (with `error`) when they do not decode
    /// or are not a PNG.
    static RefPtr<SdlTexture> decode(const std::uint8_t* bytes, std::size_t size,
                                     std::string* error = nullptr);

    SDL_Surface* surface() const { return m_surface; }
    /// The SDL texture of this picture for `renderer`, created on first use.
    SDL_Texture* textureFor(SDL_Renderer* renderer);

    /// Destroys every SDL texture made for `renderer`; call before destroying the renderer.
    static void forgetRenderer(SDL_Renderer* renderer);

private:
    explicit SdlTexture(SDL_Surface* surface);
    ~SdlTexture() override;

    SDL_Surface* m_surface;
    std::map<SDL_Renderer*, SDL_Texture*> m_uploaded;
};

} // namespace engine
