#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Texture.h"
#include "engine/platform/TextureAtlas.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

/// A picture kept as RGBA pixels (straight alpha), uploaded to each SDL renderer that draws it on
/// first use. Window and screenshot renderers therefore draw from the same pixels.
///
/// A PNG file is only decoded when something draws it: its size comes from the file's header, and
/// a headless run that takes no screenshot never pays for inflating the sheets. Once the window
/// has its copy on the graphics side, the pixels in memory are dropped again (the encoded bytes
/// stay, so another renderer can still decode them).
class SdlTexture : public Texture
{
public:
    /// Takes ownership of `surface` (converted to RGBA32 when needed). Null when the surface is
    /// null or cannot be converted. The returned pointer holds the one reference.
    static RefPtr<SdlTexture> adopt(SDL_Surface* surface);
    /// A texture of `width` × `height` pixels, rows of RGBA bytes from the top.
    static RefPtr<SdlTexture> fromPixels(int width, int height, const std::uint8_t* rgba);
    /// A texture of PNG bytes, kept encoded and decoded on first use. Null (with `error`) when
    /// the header does not read, gives a size out of the decoder's bounds, or the chunks do not
    /// run whole to the end chunk (a file cut short). `name` labels the
    /// report of a picture whose data turns out to be broken.
    static RefPtr<SdlTexture> fromEncoded(std::vector<std::uint8_t> bytes, const std::string& name,
                                          std::string* error = nullptr);
    /// Decodes PNG bytes at once within the decoder's bounds; null (with `error`) when they do not
    /// decode or are not a PNG.
    static RefPtr<SdlTexture> decode(const std::uint8_t* bytes, std::size_t size,
                                     std::string* error = nullptr);

    /// The pixels, decoding them first when needed. A picture whose data turns out to be broken
    /// is reported once as a broken asset and shows as fully transparent pixels of its size. Null only when
    /// no surface can be made at all.
    SDL_Surface* surface();
    /// Whether the pixels are decoded and held in memory now.
    bool hasPixels() const { return m_surface != nullptr; }
    /// The SDL texture of this picture for `renderer`, created on first use. With
    /// `dropPixelsAfterUpload`, a picture that can be decoded again frees its pixels once uploaded.
    /// `format`, when given, is the pixel format the texture holds its texels in (the one SDL's
    /// software renderer blends fastest onto its output); 0 (unknown) keeps them as decoded.
    SDL_Texture* textureFor(SDL_Renderer* renderer, bool dropPixelsAfterUpload = false,
                            std::uint32_t format = 0);

    /// Where the picture is drawn from for one renderer: a texture of its own, or a place in a page.
    struct Placement
    {
        SDL_Texture* texture = nullptr;
        // Where the picture starts in `texture`, and that texture's size (the picture's own
        // when it is not in a page).
        int x = 0;
        int y = 0;
        int textureWidth = 0;
        int textureHeight = 0;
    };
    /// As textureFor, but a picture read from a file that fits a page of `atlas` goes into one
    /// (null `atlas`: a texture of its own; `format` only applies to one of its own). False when
    /// there is nothing to draw from.
    bool placementFor(SDL_Renderer* renderer, bool dropPixelsAfterUpload, TextureAtlas* atlas,
                      std::uint32_t format, Placement& placement);

    /// The smallest rectangle of texels within `rect` (texels, from the top left) that holds
    /// every texel that is not fully transparent, relative to `rect`; empty (zero size) when all
    /// of them are. False when that is not known yet: the pixels are neither in memory nor were
    /// looked at when they were last decoded.
    struct TexelRect
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    bool visibleBounds(const TexelRect& rect, TexelRect& bounds);

    /// Whether this picture has its SDL texture for `renderer` already.
    bool isUploadedTo(SDL_Renderer* renderer) const { return m_uploaded.count(renderer) != 0; }
    /// Decodes side by side, on a few threads, those of `textures` whose pixels still wait to be
    /// decoded: a new screen's first frame draws a dozen sheets, which one after another would
    /// hold that frame for a tenth of a second. A picture that does not decode is left to
    /// `surface()`, which reports it.
    /// With `whenDecoded`, each picture is handed to it on this thread as soon as its pixels are in
    /// (to upload it while the others are still decoding), in the order they end. `meanwhile`
    /// runs on this thread once the threads are at work (to make room for the pictures).
    static void decodeTogether(const std::vector<SdlTexture*>& textures,
                               const std::function<void(SdlTexture*)>& whenDecoded = {},
                               const std::function<void()>& meanwhile = {});
    /// Keeps a place in a page of `atlas` for this picture, for `renderer`, when it would go into
    /// one on its first upload (read from a file, fits a page, not uploaded yet): placementFor
    /// then fills that place. Pictures decoded together take their places in a fixed order so,
    /// whatever order they are decoded in, and the pages are made while the threads decode.
    void reservePlace(SDL_Renderer* renderer, TextureAtlas* atlas);

    /// Destroys every SDL texture made for `renderer`; call before destroying the renderer.
    static void forgetRenderer(SDL_Renderer* renderer);

private:
    explicit SdlTexture(SDL_Surface* surface);
    SdlTexture(int width, int height, std::shared_ptr<const std::vector<std::uint8_t>> encoded,
               std::string name);
    ~SdlTexture() override;

    // Which texels are not fully transparent, one bit each, rows of m_maskRowBytes from the top.
    void keepVisibleMask(const std::uint8_t* rgba, std::size_t pitch);
    bool texelVisible(int x, int y) const;

    SDL_Surface* m_surface = nullptr;
    std::vector<std::uint8_t> m_visibleMask;
    std::size_t m_maskRowBytes = 0;
    std::unordered_map<std::uint64_t, TexelRect> m_boundsCache;
    std::shared_ptr<const std::vector<std::uint8_t>> m_encoded;
    std::string m_name;
    // What each renderer draws this picture from: a texture of its own, or a place in a page of
    // that renderer's atlas.
    struct Upload
    {
        SDL_Texture* texture = nullptr;
        TextureAtlas* atlas = nullptr;
        TextureAtlas::Slot slot;
    };
    static void forget(Upload& upload);
    // A texture of `pixels` for `renderer`: in SDL's software renderer one whose texels can be read.
    static SDL_Texture* createTexture(SDL_Renderer* renderer, SDL_Surface* pixels);
    std::map<SDL_Renderer*, Upload> m_uploaded;
    // Places kept in a page for a first upload still to come.
    std::map<SDL_Renderer*, Upload> m_reserved;
};

} // namespace engine
