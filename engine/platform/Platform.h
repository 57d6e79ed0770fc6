#pragma once

#include <string>

namespace engine {

class AudioEngine;
class HostBridge;
class KeyValueStore;

enum class Language
{
    chinese,
    english,
    other,
};

/// Where the game reaches the platform's services. The application installs the real ones at
/// start (or the recording and in-memory ones when headless); tests install their own.
/// Never null once installed: the defaults are the recording audio, the recording host and an
/// in-memory store.
class Platform
{
public:
    static AudioEngine& audio();
    static HostBridge& host();
    static KeyValueStore& store();
    static Language language();

    /// Installs a service; the caller keeps ownership and keeps it alive while installed.
    /// Passing null puts the default back.
    static void setAudio(AudioEngine* audio);
    static void setHost(HostBridge* host);
    static void setStore(KeyValueStore* store);
    static void setLanguage(Language language);
};

}  // namespace engine
