/*
 * Packs pictures into large shared textures. reserve() finds room in an existing page or makes a
 * new one, fill() copies the pixels in, and place() does both at once. Each page counts its
 * reserved pictures, and release() either keeps the freed room for reuse or, with the last
 * picture, destroys the page. Slots refer to a page by its SDL texture, so they stay valid when
 * the vector of pages moves its elements.
 */
#include "engine/platform/TextureAtlas.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// Fills a rectangle of a page with transparent black, a strip of rows at a time.
bool clear(SDL_Texture* page, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0) {
        return true;
    }
    constexpr int kRows = 64;
    // One shared block of zeros serves each strip, so a strip may be at most a page wide and kRows
    // high. A height of 150 goes out as 64, 64 and 22 rows.
    static const std::vector<std::uint8_t> zeros(
        static_cast<std::size_t>(TextureAtlas::kPageWidth) * 4 * kRows, 0);
    for (int row = y; row < y + height; row += kRows) {
        const SDL_Rect strip{x, row, width, std::min(kRows, y + height - row)};
        if (SDL_UpdateTexture(page, &strip, zeros.data(), TextureAtlas::kPageWidth * 4) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* renderer) : m_renderer(renderer) {}

// SDL frees a renderer's textures along with it, so the atlas has to be destroyed before its
// renderer.
TextureAtlas::~TextureAtlas()
{
    for (Page& page : m_pages) {
        SDL_DestroyTexture(page.texture);
    }
}

bool TextureAtlas::fits(int width, int height)
{
    // With the padding counted in, the largest picture is 2046x2046.
    return width > 0 && height > 0 && width + kPadding <= kPageWidth && height + kPadding <= kPageHeight;
}

bool TextureAtlas::findRoom(Page& page, int width, int height, Room& room)
{
    const int roomWidth = width + kPadding;
    const int roomHeight = height + kPadding;
    // The first freed room that is big enough is handed over whole, without splitting off the
    // surplus, so a slot can be larger than its picture needs.
    for (auto it = page.freed.begin(); it != page.freed.end(); ++it) {
        if (it->width >= roomWidth && it->height >= roomHeight) {
            room = *it;
            page.freed.erase(it);
            return true;
        }
    }
    // The lowest shelf that takes the picture, so that tall shelves stay for tall pictures.
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves) {
        if (shelf.height >= roomHeight && kPageWidth - shelf.usedWidth >= roomWidth &&
            (!best || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (!best) {
        if (page.usedHeight + roomHeight > kPageHeight) {
            return false;
        }
        // A new shelf is exactly as tall as this picture with its padding, and its height never
        // changes afterwards.
        page.shelves.push_back(Shelf{page.usedHeight, roomHeight, 0});
        page.usedHeight += roomHeight;
        best = &page.shelves.back();
    }
    // The room takes the shelf's full height, so once freed it can serve any picture that suits
    // the shelf. A 30-tall picture on a 40-tall shelf gets a room 40 high.
    room = Room{best->usedWidth, best->y, roomWidth, best->height};
    best->usedWidth += roomWidth;
    return true;
}

SDL_Texture* TextureAtlas::newPage()
{
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             kPageWidth, kPageHeight);
    if (!texture) {
        ENGINE_LOG_WARNING("no page for pictures side by side (%s); they are drawn on their own",
                           SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

bool TextureAtlas::place(SDL_Surface* pixels, Slot& slot)
{
    if (!pixels || pixels->format->format != SDL_PIXELFORMAT_RGBA32 || !reserve(pixels->w, pixels->h, slot)) {
        return false;
    }
    if (!fill(slot, pixels)) {
        // Gives the room back, so `slot` must not be used after a false result.
        release(slot);
        return false;
    }
    return true;
}

bool TextureAtlas::reserve(int width, int height, Slot& slot)
{
    if (!fits(width, height)) {
        return false;
    }
    Room room;
    Page* target = nullptr;
    for (Page& page : m_pages) {
        if (findRoom(page, width, height, room)) {
            target = &page;
            break;
        }
    }
    if (!target) {
        SDL_Texture* texture = newPage();
        if (!texture) {
            return false;
        }
        m_pages.push_back(Page{});
        target = &m_pages.back();
        target->texture = texture;
        // This cannot fail: the page is empty and fits() has already accepted the size.
        findRoom(*target, width, height, room);
    }
    // Counted at reservation, not at filling, so a page with slots still waiting for pixels is not
    // destroyed.
    ++target->pictures;
    slot = Slot{target->texture, room.x, room.y, room.width, room.height};
    return true;
}

bool TextureAtlas::fill(const Slot& slot, SDL_Surface* pixels)
{
    // The slot's size includes the padding, so the picture must leave at least kPadding texels
    // free on the right and below.
    if (!pixels || pixels->format->format != SDL_PIXELFORMAT_RGBA32 || pixels->w + kPadding > slot.width ||
        pixels->h + kPadding > slot.height) {
        return false;
    }
    const SDL_Rect rect{slot.x, slot.y, pixels->w, pixels->h};
    // A new page's texels are whatever the renderer left in them: the room around the picture is
    // made transparent (the rest of the page is never sampled).
    if (!clear(slot.page, slot.x + pixels->w, slot.y, slot.width - pixels->w, slot.height) ||
        !clear(slot.page, slot.x, slot.y + pixels->h, pixels->w, slot.height - pixels->h) ||
        SDL_UpdateTexture(slot.page, &rect, pixels->pixels, pixels->pitch) != 0) {
        ENGINE_LOG_WARNING("cannot copy a picture into its page (%s)", SDL_GetError());
        return false;
    }
    return true;
}

void TextureAtlas::release(const Slot& slot)
{
    auto page = std::find_if(m_pages.begin(), m_pages.end(),
                             [&](const Page& candidate) { return candidate.texture == slot.page; });
    if (page == m_pages.end()) {
        return;
    }
    // Each slot must be released just once, since the count decides when the texture dies. The
    // freed rooms of a page vanish with it.
    if (--page->pictures <= 0) {
        SDL_DestroyTexture(page->texture);
        m_pages.erase(page);
        return;
    }
    page->freed.push_back(Room{slot.x, slot.y, slot.width, slot.height});
}

float TextureAtlas::pageCoordinate(float coordinate, int size, int offset, int pageSize)
{
    // For example, coordinate 0.5 of a 100-texel picture at offset 10 is texel 60.
    const float texel = static_cast<float>(offset) + coordinate * static_cast<float>(size);
    const float whole = std::round(texel);
    const float page = static_cast<float>(pageSize);
    // Farther than a thousandth from a whole texel the point is not on an edge, and plain division
    // is enough.
    if (std::fabs(texel - whole) >= 1e-3f) {
        return texel / page;
    }
    float onEdge = whole / page;
    // The division may round down, and truncation would then pick the texel before, so the result
    // is raised by the smallest float steps until it reaches the edge. With a power-of-two page
    // such as 2048 the division is normally exact and the loop does not run.
    while (onEdge * page < whole) {
        onEdge = std::nextafter(onEdge, 2.0f);
    }
    return onEdge;
}

} // namespace engine
