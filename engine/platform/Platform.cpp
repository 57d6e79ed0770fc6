/*
 * Keeps one process-wide record of the services in use and hands out references to them. Service
 * and option pointers start at built-in defaults held in the same record. A setter swaps the
 * pointer, and null swaps the default back in, so the getters dereference without checking.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/AudioEngine.h"
#include "engine/platform/CommandLineOptions.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/KeyValueStore.h"

#include <utility>

namespace engine {
namespace {

// The pointers aim at members of this same object, so a copy would still refer to the original's
// defaults. services() builds the one instance in place and returns it by reference.
struct Services
{
    RecordingAudioEngine defaultAudio;
    RecordingHostBridge defaultHost;
    MemoryKeyValueStore defaultStore;
    AudioEngine* audio = &defaultAudio;
    HostBridge* host = &defaultHost;
    KeyValueStore* store = &defaultStore;
    Language language = Language::english;
    CommandLineOptions noOptions;
    const CommandLineOptions* options = &noOptions;
    std::string dataDirectory;
    Platform::FrameCapture capture;
};

Services& services()
{
    static Services instance;
    return instance;
}

} // namespace

AudioEngine& Platform::audio()
{
    return *services().audio;
}
HostBridge& Platform::host()
{
    return *services().host;
}
KeyValueStore& Platform::store()
{
    return *services().store;
}
Language Platform::language()
{
    return services().language;
}

void Platform::setAudio(AudioEngine* audio)
{
    services().audio = audio ? audio : &services().defaultAudio;
}
void Platform::setHost(HostBridge* host)
{
    services().host = host ? host : &services().defaultHost;
}
void Platform::setStore(KeyValueStore* store)
{
    // The pointer changes before the change is announced, so a value read again afterwards comes
    // from the new store.
    services().store = store ? store : &services().defaultStore;
    // What was read from the store before no longer holds.
    KeyValueStore::noteChange();
}
void Platform::setLanguage(Language language)
{
    services().language = language;
}

const CommandLineOptions& Platform::launchOptions()
{
    return *services().options;
}
const std::string& Platform::dataDirectory()
{
    return services().dataDirectory;
}
void Platform::setLaunchOptions(const CommandLineOptions* options)
{
    services().options = options ? options : &services().noOptions;
}
void Platform::setDataDirectory(const std::string& directory)
{
    services().dataDirectory = directory;
}
void Platform::setFrameCapture(FrameCapture capture)
{
    services().capture = std::move(capture);
}
bool Platform::captureFrame(const std::string& path, std::string& error)
{
    // Calling an empty std::function throws std::bad_function_call, so having no capture installed
    // becomes an ordinary failure here.
    if (!services().capture) {
        error = "nothing can capture frames here";
        return false;
    }
    return services().capture(path, error);
}

} // namespace engine
