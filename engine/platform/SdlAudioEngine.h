#pragma once

#include "engine/platform/AudioEngine.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

/// Sound through SDL_mixer: one music stream (looped or once) and one-shot effects on the free
/// mixing channels. Paths are asset names resolved through FileUtils; decoded files are kept for
/// reuse. A missing or undecodable file plays nothing and is reported once.
class SdlAudioEngine : public AudioEngine
{
public:
    SdlAudioEngine() = default;
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    /// Opens the audio device. False when there is none (openError() says why, for the caller
    /// to report); the engine then stays silent but keeps answering isMusicPlaying as if it played.
    /// Until it is opened the engine is just as silent; music asked for before starts when it opens.
    bool open();
    /// Why the last open() failed; empty after a successful one.
    const std::string& openError() const { return m_openError; }

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void playEffect(const std::string& path) override;

    /// The last music asked for (empty before any).
    const std::string& music() const { return m_musicPath; }
    /// Effects asked for since the last call, oldest first (the state dump reports them).
    std::vector<std::string> takeEffects() { return m_played.take(); }

private:
    _Mix_Music* music(const std::string& path);
    Mix_Chunk* effect(const std::string& path);
    void reportBroken(const std::string& path, const char* why);
    // Plays the music last asked for, when the device is open and the file loads.
    void startMusic();

    const MixerLibrary* m_mix = nullptr; // loaded by open()
    bool m_open = false;
    std::string m_openError;
    bool m_musicRequested = false;
    bool m_musicLoops = false;
    std::string m_musicPath;
    std::map<std::string, _Mix_Music*> m_music;
    std::map<std::string, Mix_Chunk*> m_effects;
    std::set<std::string> m_reported;
    // Sounds asked for while the device was closed (found or reported missing once).
    std::set<std::string> m_waiting;
    PlayedEffects m_played;
};

} // namespace engine
