#pragma once

#include <cstddef>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

/// Pages of pictures laid side by side in big textures of one SDL renderer, so that sprites of
/// different sheets drawn one after another go out in one call on one texture.
///
/// Mesa's software rasteriser keeps about 64 KiB of state in the frame for every change of
/// texture, freed only once the frame is drawn: a busy frame that changes sheet several hundred
/// times holds tens of megabytes for it, and draws slower. With the sheets in a few pages it
/// changes texture a few times a frame.
///
/// Pictures sit on shelves (rows as tall as their first picture), a few transparent texels apart,
/// so that a picture sampled between texels (a resized window) does not take colour from its
/// neighbour: the room around a picture is cleared when it is placed. The room of a released picture is given
/// to the next one that fits in it; a page whose pictures are all gone is destroyed.
class TextureAtlas
{
public:
    static constexpr int kPageWidth = 2048;
    static constexpr int kPageHeight = 2048;
    static constexpr int kPadding = 2;

    /// Where a picture is in its page.
    struct Slot
    {
        SDL_Texture* page = nullptr;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    explicit TextureAtlas(SDL_Renderer* renderer);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    /// Whether a picture of this size can go in a page.
    static bool fits(int width, int height);
    /// Copies the RGBA32 `pixels` into a page (a new one when none has room); false when the
    /// picture does not fit a page or the renderer cannot make or fill one.
    bool place(SDL_Surface* pixels, Slot& slot);
    /// Keeps room for a picture of `width` × `height` texels (making a page when none has it)
    /// without copying anything yet: pictures decoded on threads take the places they were given
    /// in a fixed order, whatever order they are decoded in, and the pages are made while the
    /// threads decode. False when the picture does not fit a page or no page can be made.
    bool reserve(int width, int height, Slot& slot);
    /// Copies the RGBA32 `pixels` (of the reserved size) into a reserved slot; false (the slot
    /// then still to be released) when they do not fit it or the renderer cannot fill it.
    bool fill(const Slot& slot, SDL_Surface* pixels);
    /// Gives the room of a placed picture back.
    void release(const Slot& slot);
    std::size_t pageCount() const { return m_pages.size(); }

    /// A texture coordinate of a picture `size` texels long placed at `offset` in a page
    /// `pageSize` long. On a texel's edge it stays exactly on that edge of the page (where SDL's
    /// software renderer, which truncates coordinates to whole texels, finds it too).
    static float pageCoordinate(float coordinate, int size, int offset, int pageSize);

private:
    struct Room
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    struct Shelf
    {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
    };
    struct Page
    {
        SDL_Texture* texture = nullptr;
        std::vector<Shelf> shelves;
        std::vector<Room> freed;
        int usedHeight = 0;
        int pictures = 0;
    };

    static bool findRoom(Page& page, int width, int height, Room& room);
    SDL_Texture* newPage();

    SDL_Renderer* m_renderer;
    std::vector<Page> m_pages;
};

} // namespace engine
