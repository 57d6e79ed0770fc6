#pragma once

#include <SDL_image.h>

#include <string>

namespace engine {

/// SDL_image's functions, from the library opened the first time a picture is written or read
/// whole (a screenshot, a pixel check's reference, the window's icon): the game's own pictures go
/// through the engine's PNG decoder, so most headless runs never load it.
struct ImageLibrary
{
    SDL_Surface* (*load)(const char* file) = nullptr;
    int (*savePng)(SDL_Surface* surface, const char* file) = nullptr;

    /// The functions, with SDL_image started for PNG, or null when the library or one of its
    /// functions cannot be found; `error` then says why.
    static const ImageLibrary* get(std::string& error);
    /// Stops SDL_image if get() started it; a later get() starts it again.
    static void shutdown();
};

} // namespace engine
