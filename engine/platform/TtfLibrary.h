#pragma once

#include <SDL_ttf.h>

#include <string>

namespace engine {

/// SDL_ttf's functions, from the library opened the first time a label's text is drawn: scenes
/// whose text is all in bitmap fonts never load it, nor the font libraries it links.
struct TtfLibrary
{
    int (*init)() = nullptr;
    void (*quit)() = nullptr;
    TTF_Font* (*openFont)(const char* file, int pointSize) = nullptr;
    void (*closeFont)(TTF_Font* font) = nullptr;
    SDL_Surface* (*renderUtf8BlendedWrapped)(TTF_Font* font, const char* text, SDL_Color colour,
                                             Uint32 wrapLength) = nullptr;

    /// The functions, or null when the library or one of its functions cannot be found;
    /// `error` then says why. Loaded once; later calls answer the same.
    static const TtfLibrary* get(std::string& error);
};

} // namespace engine
