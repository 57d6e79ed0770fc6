#include "engine/platform/Platform.h"

#include "engine/platform/AudioEngine.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/KeyValueStore.h"

namespace engine {
namespace {

struct Services
{
    RecordingAudioEngine defaultAudio;
    RecordingHostBridge defaultHost;
    MemoryKeyValueStore defaultStore;
    AudioEngine* audio = &defaultAudio;
    HostBridge* host = &defaultHost;
    KeyValueStore* store = &defaultStore;
    Language language = Language::english;
};

Services& services()
{
    static Services instance;
    return instance;
}

}  // namespace

AudioEngine& Platform::audio() { return *services().audio; }
HostBridge& Platform::host() { return *services().host; }
KeyValueStore& Platform::store() { return *services().store; }
Language Platform::language() { return services().language; }

void Platform::setAudio(AudioEngine* audio) { services().audio = audio ? audio : &services().defaultAudio; }
void Platform::setHost(HostBridge* host) { services().host = host ? host : &services().defaultHost; }
void Platform::setStore(KeyValueStore* store) { services().store = store ? store : &services().defaultStore; }
void Platform::setLanguage(Language language) { services().language = language; }

}  // namespace engine
