#include "engine/platform/SdlAudioEngine.h"

#include "engine/core/Log.h"
#include "engine/core/MissingAssets.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MixerLibrary.h"
#include "engine/platform/StderrCapture.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

SdlAudioEngine::~SdlAudioEngine()
{
    if (!m_open) {
        return;
    }
    m_mix->haltMusic();
    m_mix->haltChannel(-1);
    for (auto& [path, track] : m_music) {
        m_mix->freeMusic(track);
    }
    for (auto& [path, chunk] : m_effects) {
        m_mix->freeChunk(chunk);
    }
    m_mix->closeAudio();
    m_mix->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioEngine::open()
{
    if (m_open) {
        return true;
    }
    // Without a sound card the audio libraries under SDL print a dozen lines of their own while
    // SDL tries its drivers; SDL's own reason says it all, so the caller reports that in one
    // line and the chatter is dropped. When the device does open, whatever was printed stays.
    std::string libraryError;
    m_mix = MixerLibrary::get(libraryError);
    if (!m_mix) {
        m_openError = "no SDL_mixer: " + libraryError;
        return false;
    }
    StderrCapture chatter;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_openError = std::string("no audio: ") + SDL_GetError();
        chatter.finish();
        return false;
    }
    m_mix->init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (m_mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        m_openError = Mix_GetError();
        m_mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        chatter.finish();
        return false;
    }
    m_mix->allocateChannels(16);
    m_open = true;
    m_openError.clear();
    // What was asked for meanwhile loads when next asked for.
    m_waiting.clear();
    // Music asked for while the device was not open yet starts now.
    if (m_musicRequested) {
        startMusic();
    }
    return true;
}

void SdlAudioEngine::reportBroken(const std::string& path, const char* why)
{
    if (m_reported.insert(path).second) {
        ENGINE_LOG_WARNING("cannot play %s: %s", path.c_str(), why);
    }
}

namespace {

// Music and effects are found, loaded and cached the same way; only the loader differs.
// `waiting` holds what was asked for while the device was closed, found (or reported missing)
// once: without a sound card the device never opens, and every shot's sound would otherwise look
// for its file again, building paths on the heap.
template <typename Sound, typename Load, typename ReportBroken>
Sound* cachedSound(std::map<std::string, Sound*>& cache, std::set<std::string>& waiting,
                   const std::string& path, bool deviceOpen, Load load, ReportBroken reportBroken)
{
    auto found = cache.find(path);
    if (found != cache.end()) {
        return found->second;
    }
    if (!deviceOpen && waiting.count(path) != 0) {
        return nullptr;
    }
    const std::string fullPath = FileUtils::shared().fullPathFor(path);
    if (fullPath.empty()) {
        MissingAssets::report(path);
        if (!deviceOpen) {
            waiting.insert(path);
        }
        return nullptr;
    }
    if (!deviceOpen) {
        waiting.insert(path);
        return nullptr;
    }
    Sound* sound = load(fullPath.c_str());
    if (!sound) {
        reportBroken(path, Mix_GetError());
        return nullptr;
    }
    cache[path] = sound;
    return sound;
}

} // namespace

_Mix_Music* SdlAudioEngine::music(const std::string& path)
{
    return cachedSound(
        m_music, m_waiting, path, m_open, [this](const char* file) { return m_mix->loadMusic(file); },
        [this](const std::string& broken, const char* why) { reportBroken(broken, why); });
}

Mix_Chunk* SdlAudioEngine::effect(const std::string& path)
{
    return cachedSound(
        m_effects, m_waiting, path, m_open, [this](const char* file) { return m_mix->loadWav(file); },
        [this](const std::string& broken, const char* why) { reportBroken(broken, why); });
}

void SdlAudioEngine::preloadMusic(const std::string& path)
{
    music(path);
}

void SdlAudioEngine::playMusic(const std::string& path, bool loop)
{
    m_musicPath = path;
    m_musicLoops = loop;
    m_musicRequested = true;
    startMusic();
}

void SdlAudioEngine::startMusic()
{
    Mix_Music* track = music(m_musicPath);
    if (track && m_mix->playMusic(track, m_musicLoops ? -1 : 1) != 0) {
        reportBroken(m_musicPath, Mix_GetError());
    }
}

void SdlAudioEngine::stopMusic()
{
    m_musicRequested = false;
    if (m_open) {
        m_mix->haltMusic();
    }
}

bool SdlAudioEngine::isMusicPlaying() const
{
    if (!m_open || !m_music.count(m_musicPath)) {
        // Nothing audible, but the caller's "is the music on" logic must still see its request.
        return m_musicRequested;
    }
    return m_musicRequested && m_mix->playingMusic() != 0;
}

void SdlAudioEngine::playEffect(const std::string& path)
{
    m_played.add(m_played.intern(path));
    Mix_Chunk* chunk = effect(path);
    if (chunk) {
        // All channels busy is not an error: the effect is simply dropped.
        m_mix->playChannel(-1, chunk, 0);
    }
}

} // namespace engine
