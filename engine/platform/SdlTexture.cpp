#include "engine/platform/SdlTexture.h"

#include "engine/core/BrokenAssets.h"
#include "engine/core/Log.h"
#include "engine/platform/PngDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace engine {
namespace {

// Swaps the first and third byte of every pixel: RGBA bytes become the ARGB8888 layout of a
// little-endian machine (B, G, R, A), and back.
void swapRedAndBlue(SDL_Surface* surface)
{
    auto* row = static_cast<std::uint8_t*>(surface->pixels);
    const auto width = static_cast<std::size_t>(surface->w);
    for (int y = 0; y < surface->h; ++y, row += surface->pitch) {
        for (std::size_t x = 0; x < width; ++x) {
            std::swap(row[x * 4], row[x * 4 + 2]);
        }
    }
}

std::set<SdlTexture*>& liveTextures()
{
    // Never destroyed: textures still held by caches are released during static destruction,
    // after a function-local set would already be gone.
    static auto* textures = new std::set<SdlTexture*>;
    return *textures;
}

std::uint32_t bigEndian32(const std::uint8_t* bytes)
{
    return (static_cast<std::uint32_t>(bytes[0]) << 24) | (static_cast<std::uint32_t>(bytes[1]) << 16) |
           (static_cast<std::uint32_t>(bytes[2]) << 8) | static_cast<std::uint32_t>(bytes[3]);
}

// Whether the chunks after the signature run whole up to the end chunk, with pixel data among
// them. Cheap (no inflating, no checksums), it catches a file cut short or padded with junk
// when it is loaded rather than when it is first drawn.
bool chunksAreWhole(const std::uint8_t* bytes, std::size_t size, std::string* error)
{
    std::size_t at = 8;
    bool pixels = false;
    while (at + 12 <= size) {
        const std::uint32_t length = bigEndian32(bytes + at);
        if (length > 0x7fffffffu || length > size - at - 12) {
            break;
        }
        const std::uint8_t* type = bytes + at + 4;
        pixels = pixels || std::memcmp(type, "IDAT", 4) == 0;
        if (std::memcmp(type, "IEND", 4) == 0) {
            if (!pixels && error) {
                *error = "the file holds no pixel data";
            }
            return pixels;
        }
        at += 12 + length;
    }
    if (error) {
        *error = "the file ends inside a chunk, before its end chunk";
    }
    return false;
}

// An RGBA surface whose pixel memory is not cleared, for a decoder that writes every row before
// anything reads them. SDL clears a new surface's pixels, which for a battle's 30 MB of sheets
// cost about 30 ms on the main thread (a page fault and a clear per page) before a single thread
// could start decoding; untouched, each page is taken by the thread that first writes it. SDL
// frees the pixels with the surface: they come from its own allocator and the surface is not
// marked as holding borrowed memory.
SDL_Surface* uninitialisedSurface(int width, int height)
{
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    const std::size_t pitch = static_cast<std::size_t>(width) * 4;
    void* pixels = SDL_malloc(pitch * static_cast<std::size_t>(height));
    if (!pixels) {
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, width, height, 32, static_cast<int>(pitch), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        SDL_free(pixels);
        return nullptr;
    }
    surface->flags &= ~static_cast<Uint32>(SDL_PREALLOC);
    return surface;
}

SDL_Surface* toRgba(SDL_Surface* surface)
{
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        return surface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) {
        ENGINE_LOG_ERROR("cannot convert a picture to RGBA: %s", SDL_GetError());
    }
    return converted;
}

} // namespace

SdlTexture::SdlTexture(SDL_Surface* surface) : Texture(surface->w, surface->h), m_surface(surface)
{
    liveTextures().insert(this);
}

SdlTexture::SdlTexture(int width, int height, std::shared_ptr<const std::vector<std::uint8_t>> encoded,
                       std::string name)
    : Texture(width, height), m_encoded(std::move(encoded)), m_name(std::move(name))
{
    liveTextures().insert(this);
}

SdlTexture::~SdlTexture()
{
    liveTextures().erase(this);
    for (auto& [renderer, upload] : m_uploaded) {
        forget(upload);
    }
    for (auto& [renderer, reserved] : m_reserved) {
        forget(reserved);
    }
    if (m_surface) {
        SDL_FreeSurface(m_surface);
    }
}

RefPtr<SdlTexture> SdlTexture::adopt(SDL_Surface* surface)
{
    surface = toRgba(surface);
    if (!surface) {
        return nullptr;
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
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(row) * surface->pitch,
                    rgba + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4,
                    static_cast<std::size_t>(width) * 4);
    }
    return adopt(surface);
}

RefPtr<SdlTexture> SdlTexture::fromEncoded(std::vector<std::uint8_t> bytes, const std::string& name,
                                           std::string* error)
{
    // The header alone gives the size, within the decoder's bounds; the pixels wait.
    int width = 0;
    int height = 0;
    if (!PngDecoder::readSize(bytes.data(), bytes.size(), width, height, error) ||
        !chunksAreWhole(bytes.data(), bytes.size(), error)) {
        return nullptr;
    }
    RefPtr<SdlTexture> texture(new SdlTexture(
        width, height, std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)), name));
    texture->release(); // the RefPtr holds the creator's reference now
    return texture;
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

SDL_Surface* SdlTexture::surface()
{
    if (m_surface || !m_encoded) {
        return m_surface;
    }
    // Straight into the surface's own rows: no cleared copy first, no second copy after.
    std::string error;
    SDL_Surface* pixels = uninitialisedSurface(pixelWidth(), pixelHeight());
    if (!pixels) {
        error = std::string("cannot hold the pixels: ") + SDL_GetError();
    } else if (PngDecoder::decodeInto(m_encoded->data(), m_encoded->size(), pixelWidth(), pixelHeight(),
                                      static_cast<std::uint8_t*>(pixels->pixels),
                                      static_cast<std::size_t>(pixels->pitch), &error)) {
        m_surface = pixels;
        return m_surface;
    } else {
        SDL_FreeSurface(pixels);
    }
    // Logged once with the reason; it then shows as transparent pixels of its size.
    BrokenAssets::report(m_name, "picture does not decode: " + error);
    // Never decoded again: the blank stands in for it from now on.
    m_encoded.reset();
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth(), pixelHeight(), 32, SDL_PIXELFORMAT_RGBA32);
    if (m_surface) {
        SDL_FillRect(m_surface, nullptr, 0);
    }
    return m_surface;
}

SDL_Texture* SdlTexture::createTexture(SDL_Renderer* renderer, SDL_Surface* pixels)
{
    // SDL's software renderer draws from a streaming texture as from any other, and lets its
    // texels be read in place: SdlRenderer blends upright sprites from them itself, much faster.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
        !SDL_MUSTLOCK(pixels)) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            if (info.texture_formats[i] != pixels->format->format) {
                continue;
            }
            SDL_Texture* texture = SDL_CreateTexture(renderer, pixels->format->format,
                                                     SDL_TEXTUREACCESS_STREAMING, pixels->w, pixels->h);
            if (texture && SDL_UpdateTexture(texture, nullptr, pixels->pixels, pixels->pitch) == 0) {
                return texture;
            }
            if (texture) {
                SDL_DestroyTexture(texture);
            }
            break;
        }
    }
    return SDL_CreateTextureFromSurface(renderer, pixels);
}

void SdlTexture::forget(Upload& upload)
{
    if (upload.atlas) {
        upload.atlas->release(upload.slot);
    } else {
        SDL_DestroyTexture(upload.texture);
    }
    upload = Upload();
}

SDL_Texture* SdlTexture::textureFor(SDL_Renderer* renderer, bool dropPixelsAfterUpload, std::uint32_t format)
{
    Placement placement;
    return placementFor(renderer, dropPixelsAfterUpload, nullptr, format, placement) ? placement.texture
                                                                                     : nullptr;
}

bool SdlTexture::placementFor(SDL_Renderer* renderer, bool dropPixelsAfterUpload, TextureAtlas* atlas,
                              std::uint32_t format, Placement& placement)
{
    auto found = m_uploaded.find(renderer);
    if (found == m_uploaded.end()) {
        SDL_Surface* pixels = surface();
        if (!pixels) {
            return false;
        }
        Upload upload;
        auto reserved = m_reserved.find(renderer);
        if (reserved != m_reserved.end()) {
            Upload kept = reserved->second;
            m_reserved.erase(reserved);
            if (kept.atlas == atlas && atlas->fill(kept.slot, pixels)) {
                upload = kept;
            } else {
                forget(kept);
            }
        }
        // Only pictures read from files: they live as long as their name is cached, while a text's
        // picture is made afresh whenever the text changes and would only leave holes in a page.
        if (!upload.atlas && atlas && m_encoded && TextureAtlas::fits(pixels->w, pixels->h) &&
            atlas->place(pixels, upload.slot)) {
            upload.texture = upload.slot.page;
            upload.atlas = atlas;
        } else if (!upload.atlas) {
            if (format == SDL_PIXELFORMAT_ARGB8888 && SDL_PIXELFORMAT_RGBA32 == SDL_PIXELFORMAT_ABGR8888 &&
                pixels->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(pixels)) {
                // Texels in the output's own order blend through SDL's fast path instead of being
                // taken apart and put together again for every pixel. Red and blue trade places in
                // the pixels themselves (and back, when they are kept), so that no second copy of
                // a sheet is made.
                swapRedAndBlue(pixels);
                SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
                    pixels->pixels, pixels->w, pixels->h, 32, pixels->pitch, SDL_PIXELFORMAT_ARGB8888);
                if (view) {
                    upload.texture = createTexture(renderer, view);
                    SDL_FreeSurface(view);
                }
                if (!upload.texture || !dropPixelsAfterUpload || !m_encoded) {
                    swapRedAndBlue(pixels);
                }
            } else if (format != SDL_PIXELFORMAT_UNKNOWN && format != pixels->format->format) {
                SDL_Surface* converted = SDL_ConvertSurfaceFormat(pixels, format, 0);
                if (converted) {
                    upload.texture = createTexture(renderer, converted);
                    SDL_FreeSurface(converted);
                }
            }
            if (!upload.texture) {
                upload.texture = createTexture(renderer, pixels);
            }
            if (!upload.texture) {
                ENGINE_LOG_ERROR("cannot upload a %dx%d picture: %s", pixels->w, pixels->h, SDL_GetError());
                return false;
            }
            SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
        }
        found = m_uploaded.emplace(renderer, upload).first;
        if (dropPixelsAfterUpload && m_encoded) {
            if (m_visibleMask.empty()) {
                keepVisibleMask(static_cast<const std::uint8_t*>(m_surface->pixels),
                                static_cast<std::size_t>(m_surface->pitch));
            }
            SDL_FreeSurface(m_surface);
            m_surface = nullptr;
        }
    }
    const Upload& upload = found->second;
    placement.texture = upload.texture;
    if (upload.atlas) {
        placement.x = upload.slot.x;
        placement.y = upload.slot.y;
        placement.textureWidth = TextureAtlas::kPageWidth;
        placement.textureHeight = TextureAtlas::kPageHeight;
    } else {
        placement.x = 0;
        placement.y = 0;
        placement.textureWidth = pixelWidth();
        placement.textureHeight = pixelHeight();
    }
    return true;
}

void SdlTexture::reservePlace(SDL_Renderer* renderer, TextureAtlas* atlas)
{
    if (!atlas || !m_encoded || m_uploaded.count(renderer) != 0 || m_reserved.count(renderer) != 0) {
        return;
    }
    Upload upload;
    if (atlas->reserve(pixelWidth(), pixelHeight(), upload.slot)) {
        upload.texture = upload.slot.page;
        upload.atlas = atlas;
        m_reserved.emplace(renderer, upload);
    }
}

void SdlTexture::decodeTogether(const std::vector<SdlTexture*>& textures,
                                const std::function<void(SdlTexture*)>& whenDecoded,
                                const std::function<void()>& meanwhile)
{
    std::vector<SdlTexture*> waiting;
    for (SdlTexture* texture : textures) {
        if (texture && !texture->m_surface && texture->m_encoded &&
            std::find(waiting.begin(), waiting.end(), texture) == waiting.end()) {
            waiting.push_back(texture);
        }
    }
    if (waiting.size() < 2) {
        if (meanwhile) {
            meanwhile();
        }
        return;
    }
    // The largest first: the threads end together instead of one finishing a big sheet alone.
    std::stable_sort(waiting.begin(), waiting.end(), [](const SdlTexture* a, const SdlTexture* b) {
        return static_cast<long long>(a->pixelWidth()) * a->pixelHeight() >
               static_cast<long long>(b->pixelWidth()) * b->pixelHeight();
    });
    // The pixels' memory is taken here, where the one-by-one decoding takes it too (memory a
    // thread takes stays with that thread's heap); the threads only inflate the bytes into it.
    // Only this thread touches the textures' lists, and a picture that does not decode is
    // reported later by surface().
    std::vector<SDL_Surface*> surfaces(waiting.size(), nullptr);
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        surfaces[i] = uninitialisedSurface(waiting[i]->pixelWidth(), waiting[i]->pixelHeight());
    }
    std::vector<char> decoded(waiting.size(), 0);
    std::atomic<std::size_t> next{0};
    auto decodeOne = [&](std::size_t i) {
        SdlTexture& texture = *waiting[i];
        SDL_Surface* surface = surfaces[i];
        if (!surface) {
            return;
        }
        const std::vector<std::uint8_t>& bytes = *texture.m_encoded;
        auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
        const auto pitch = static_cast<std::size_t>(surface->pitch);
        if (PngDecoder::decodeInto(bytes.data(), bytes.size(), texture.pixelWidth(), texture.pixelHeight(),
                                   pixels, pitch)) {
            decoded[i] = 1;
            if (texture.m_visibleMask.empty()) {
                texture.keepVisibleMask(pixels, pitch);
            }
        }
    };
    auto work = [&] {
        for (std::size_t i = next++; i < waiting.size(); i = next++) {
            decodeOne(i);
        }
    };
    const std::size_t threads = std::min<std::size_t>(
        waiting.size(), std::max(1u, std::min(4u, std::thread::hardware_concurrency())));
    std::vector<std::thread> helpers;
    if (!whenDecoded) {
        for (std::size_t i = 1; i < threads; ++i) {
            helpers.emplace_back(work);
        }
        if (meanwhile) {
            meanwhile();
        }
        work();
        for (std::thread& helper : helpers) {
            helper.join();
        }
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            if (decoded[i]) {
                waiting[i]->m_surface = surfaces[i];
            } else if (surfaces[i]) {
                SDL_FreeSurface(surfaces[i]);
            }
        }
        return;
    }
    // This thread hands each picture on as soon as it is decoded (an upload, while the threads
    // still inflate the others), in the order they end.
    std::mutex mutex;
    std::condition_variable ended;
    std::deque<std::size_t> finished;
    auto workAndTell = [&] {
        for (std::size_t i = next++; i < waiting.size(); i = next++) {
            decodeOne(i);
            const std::lock_guard<std::mutex> lock(mutex);
            finished.push_back(i);
            ended.notify_one();
        }
    };
    for (std::size_t i = 0; i < threads; ++i) {
        helpers.emplace_back(workAndTell);
    }
    if (meanwhile) {
        meanwhile();
    }
    for (std::size_t handed = 0; handed < waiting.size(); ++handed) {
        std::size_t i = 0;
        {
            std::unique_lock<std::mutex> lock(mutex);
            ended.wait(lock, [&] { return !finished.empty(); });
            i = finished.front();
            finished.pop_front();
        }
        if (decoded[i]) {
            waiting[i]->m_surface = surfaces[i];
            whenDecoded(waiting[i]);
        } else if (surfaces[i]) {
            SDL_FreeSurface(surfaces[i]);
        }
    }
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

void SdlTexture::keepVisibleMask(const std::uint8_t* rgba, std::size_t pitch)
{
    const int width = pixelWidth();
    const int height = pixelHeight();
    m_maskRowBytes = (static_cast<std::size_t>(width) + 7) / 8;
    m_visibleMask.assign(m_maskRowBytes * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + pitch * static_cast<std::size_t>(y);
        std::uint8_t* bits = m_visibleMask.data() + m_maskRowBytes * static_cast<std::size_t>(y);
        for (int x = 0; x < width; ++x) {
            if (row[static_cast<std::size_t>(x) * 4 + 3] != 0) {
                bits[x / 8] = static_cast<std::uint8_t>(bits[x / 8] | (1u << (x % 8)));
            }
        }
    }
}

bool SdlTexture::texelVisible(int x, int y) const
{
    if (m_surface) {
        const auto* pixels = static_cast<const std::uint8_t*>(m_surface->pixels);
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_surface->pitch) +
                      static_cast<std::size_t>(x) * 4 + 3] != 0;
    }
    return (m_visibleMask[m_maskRowBytes * static_cast<std::size_t>(y) + static_cast<std::size_t>(x) / 8] >>
            (x % 8)) &
           1u;
}

bool SdlTexture::visibleBounds(const TexelRect& rect, TexelRect& bounds)
{
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
        rect.x + rect.width > pixelWidth() || rect.y + rect.height > pixelHeight()) {
        return false;
    }
    const std::uint64_t key = static_cast<std::uint64_t>(rect.x) | static_cast<std::uint64_t>(rect.y) << 16 |
                              static_cast<std::uint64_t>(rect.width) << 32 |
                              static_cast<std::uint64_t>(rect.height) << 48;
    auto found = m_boundsCache.find(key);
    if (found != m_boundsCache.end()) {
        bounds = found->second;
        return true;
    }
    if (!m_surface && m_visibleMask.empty()) {
        return false;
    }
    int left = rect.width;
    int right = -1;
    int top = rect.height;
    int bottom = -1;
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            if (texelVisible(rect.x + x, rect.y + y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    bounds = right < 0 ? TexelRect{} : TexelRect{left, top, right - left + 1, bottom - top + 1};
    m_boundsCache.emplace(key, bounds);
    return true;
}

void SdlTexture::forgetRenderer(SDL_Renderer* renderer)
{
    for (SdlTexture* texture : liveTextures()) {
        auto found = texture->m_uploaded.find(renderer);
        if (found != texture->m_uploaded.end()) {
            forget(found->second);
            texture->m_uploaded.erase(found);
        }
        auto reserved = texture->m_reserved.find(renderer);
        if (reserved != texture->m_reserved.end()) {
            forget(reserved->second);
            texture->m_reserved.erase(reserved);
        }
    }
}

} // namespace engine
