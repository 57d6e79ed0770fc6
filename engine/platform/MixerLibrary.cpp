/*
 * Fills a table of SDL_mixer function pointers once and hands out a pointer to it. Under
 * Emscripten the pointers come from captureless lambdas around the linked functions; elsewhere
 * they are looked up by name in the shared library. The outcome, good or bad, stays in a
 * function-local static, so the first get() pays for the load and later ones reuse it.
 */
#include "engine/platform/MixerLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {

using Loaded = FunctionTable<MixerLibrary>;

Loaded load()
{
    Loaded loaded;
    MixerLibrary& f = loaded.functions;
#ifdef __EMSCRIPTEN__
    // The browser build links SDL_mixer into the page.
    f.init = [](int flags) { return Mix_Init(flags); };
    f.quit = [] { Mix_Quit(); };
    f.openAudio = [](int frequency, Uint16 format, int channels, int chunkSize) {
        return Mix_OpenAudio(frequency, format, channels, chunkSize);
    };
    f.closeAudio = [] { Mix_CloseAudio(); };
    f.allocateChannels = [](int channels) { return Mix_AllocateChannels(channels); };
    f.loadMusic = [](const char* file) { return Mix_LoadMUS(file); };
    f.loadWav = [](const char* file) { return Mix_LoadWAV(file); };
    f.freeMusic = [](Mix_Music* music) { Mix_FreeMusic(music); };
    f.freeChunk = [](Mix_Chunk* chunk) { Mix_FreeChunk(chunk); };
    f.playMusic = [](Mix_Music* music, int loops) { return Mix_PlayMusic(music, loops); };
    f.playingMusic = [] { return Mix_PlayingMusic(); };
    f.haltMusic = [] { return Mix_HaltMusic(); };
    f.playChannel = [](int channel, Mix_Chunk* chunk, int loops) {
        return Mix_PlayChannel(channel, chunk, loops);
    };
    f.haltChannel = [](int channel) { return Mix_HaltChannel(channel); };
    loaded.complete = true;
#else
    // Static so that the library object outlives this call: the pointers bound below lead into its
    // code.
    static SharedLibrary library("libSDL2_mixer-2.0.so.0");
    // The chain stops at the first bind that fails, and pointers after it keep their null
    // defaults. If Mix_LoadMUS is missing, loadWav and those behind it are never looked up, so the
    // table is usable only when complete is true.
    loaded.complete =
        library.bind(f.init, "Mix_Init") && library.bind(f.quit, "Mix_Quit") &&
        library.bind(f.openAudio, "Mix_OpenAudio") && library.bind(f.closeAudio, "Mix_CloseAudio") &&
        library.bind(f.allocateChannels, "Mix_AllocateChannels") &&
        library.bind(f.loadMusic, "Mix_LoadMUS") && library.bind(f.loadWav, "Mix_LoadWAV") &&
        library.bind(f.freeMusic, "Mix_FreeMusic") && library.bind(f.freeChunk, "Mix_FreeChunk") &&
        library.bind(f.playMusic, "Mix_PlayMusic") && library.bind(f.playingMusic, "Mix_PlayingMusic") &&
        library.bind(f.haltMusic, "Mix_HaltMusic") && library.bind(f.playChannel, "Mix_PlayChannel") &&
        library.bind(f.haltChannel, "Mix_HaltChannel");
    loaded.error = library.error();
#endif
    return loaded;
}

} // namespace

const MixerLibrary* MixerLibrary::get(std::string& error)
{
    // The language runs this initialiser once, even with several threads arriving together. A
    // failed load is kept too and not tried again.
    static const Loaded loaded = load();
    return loaded.completeOrNull(error);
}

} // namespace engine
