#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Sound: one looping background-music channel and one-shot effects, by asset path.
/// A missing or unreadable file plays nothing (and is logged once by the implementation).
class AudioEngine
{
public:
    virtual ~AudioEngine() = default;

    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void playEffect(const std::string& path) = 0;
};

/// The silent back end of headless runs and tests: plays nothing and records every call.
class RecordingAudioEngine : public AudioEngine
{
public:
    struct Call
    {
        std::string what; // "preloadMusic", "playMusic", "stopMusic", "playEffect"
        std::string path;
        bool loop = false;
    };

    void preloadMusic(const std::string& path) override { m_calls.push_back({"preloadMusic", path, false}); }
    void playMusic(const std::string& path, bool loop) override
    {
        m_calls.push_back({"playMusic", path, loop});
        m_music = path;
        m_musicPlaying = true;
    }
    void stopMusic() override
    {
        m_calls.push_back({"stopMusic", {}, false});
        m_musicPlaying = false;
    }
    bool isMusicPlaying() const override { return m_musicPlaying; }
    void playEffect(const std::string& path) override
    {
        m_calls.push_back({"playEffect", path, false});
        m_effectsSinceTaken.push_back(path);
    }

    const std::vector<Call>& calls() const { return m_calls; }
    const std::string& music() const { return m_music; }
    /// Effects played since the last call, oldest first (the state dump reports them this way).
    std::vector<std::string> takeEffects() { return std::exchange(m_effectsSinceTaken, {}); }

private:
    std::vector<Call> m_calls;
    std::vector<std::string> m_effectsSinceTaken;
    std::string m_music;
    bool m_musicPlaying = false;
};

} // namespace engine
