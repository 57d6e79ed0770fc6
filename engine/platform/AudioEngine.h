#pragma once

#include "engine/platform/PlayedEffects.h"

#include <cstddef>
#include <string>
#include <string_view>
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
/// A headless game plays thousands of effects: each path is stored once and the records point
/// at it, so a call allocates nothing once its path was seen, and only the most recent calls are
/// kept, so a long run does not grow without bound.
class RecordingAudioEngine : public AudioEngine
{
public:
    struct Call
    {
        std::string_view what; // "preloadMusic", "playMusic", "stopMusic", "playEffect"
        std::string_view path;
        bool loop = false;
    };

    /// How many of the latest calls `calls()` keeps at least.
    static constexpr std::size_t kKeptCalls = 4096;

    // The list has its full room from the start: growing it in the middle of a battle moved every
    // call kept so far in one frame.
    RecordingAudioEngine() { m_calls.reserve(2 * kKeptCalls); }

    void preloadMusic(const std::string& path) override { record("preloadMusic", path, false); }
    void playMusic(const std::string& path, bool loop) override
    {
        record("playMusic", path, loop);
        m_music = path;
        m_musicPlaying = true;
    }
    void stopMusic() override
    {
        record("stopMusic", {}, false);
        m_musicPlaying = false;
    }
    bool isMusicPlaying() const override { return m_musicPlaying; }
    void playEffect(const std::string& path) override { m_played.add(record("playEffect", path, false)); }

    /// The latest calls, oldest first (at least the last kKeptCalls of them).
    const std::vector<Call>& calls() const { return m_calls; }
    const std::string& music() const { return m_music; }
    /// Effects played since the last call, oldest first (the state dump reports them this way).
    std::vector<std::string> takeEffects() { return m_played.take(); }

private:
    std::string_view record(std::string_view what, const std::string& path, bool loop)
    {
        const std::string_view stored = path.empty() ? std::string_view() : m_played.intern(path);
        if (m_calls.size() == 2 * kKeptCalls) {
            m_calls.erase(m_calls.begin(), m_calls.begin() + kKeptCalls);
        }
        m_calls.push_back({what, stored, loop});
        return stored;
    }

    PlayedEffects m_played;
    std::vector<Call> m_calls;
    std::string m_music;
    bool m_musicPlaying = false;
};

} // namespace engine
