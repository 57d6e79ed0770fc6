#pragma once

#include <functional>
#include <string>

namespace engine {

class AudioEngine;
class HostBridge;
class KeyValueStore;
struct CommandLineOptions;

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
    /// The command line the program was started with (empty options in tests).
    static const CommandLineOptions& launchOptions();
    /// The folder the persistent store lives in; empty when progress is kept in memory only.
    static const std::string& dataDirectory();

    /// Installs a service; the caller keeps ownership and keeps it alive while installed.
    /// Passing null puts the default back.
    static void setAudio(AudioEngine* audio);
    static void setHost(HostBridge* host);
    static void setStore(KeyValueStore* store);
    static void setLanguage(Language language);
    static void setLaunchOptions(const CommandLineOptions* options);
    /// Writes the current frame as a PNG file (what a script's screenshot does); installed by
    /// the program's run loop. Without one it fails with `error` set.
    using FrameCapture = std::function<bool(const std::string& path, std::string& error)>;
    static void setFrameCapture(FrameCapture capture);
    static bool captureFrame(const std::string& path, std::string& error);
    static void setDataDirectory(const std::string& directory);
};

} // namespace engine
