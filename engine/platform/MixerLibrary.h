#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

/// SDL_mixer's functions, from the library opened the first time a sound device is wanted: a
/// headless run never loads it, nor the dozens of decoder libraries it links.
struct MixerLibrary
{
    int (*init)(int flags) = nullptr;
    void (*quit)() = nullptr;
    int (*openAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    void (*closeAudio)() = nullptr;
    int (*allocateChannels)(int channels) = nullptr;
    Mix_Music* (*loadMusic)(const char* file) = nullptr;
    Mix_Chunk* (*loadWav)(const char* file) = nullptr;
    void (*freeMusic)(Mix_Music* music) = nullptr;
    void (*freeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*playMusic)(Mix_Music* music, int loops) = nullptr;
    int (*playingMusic)() = nullptr;
    int (*haltMusic)() = nullptr;
    int (*playChannel)(int channel, Mix_Chunk* chunk, int loops) = nullptr;
    int (*haltChannel)(int channel) = nullptr;

    /// The functions, or null when the library or one of its functions cannot be found;
    /// `error` then says why. Loaded once; later calls answer the same.
    static const MixerLibrary* get(std::string& error);
};

} // namespace engine
