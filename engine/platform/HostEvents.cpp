/*
 * Routes the host's request to stop the music to the installed handler, or to the platform's audio
 * engine while there is none.
 */
#include "engine/platform/HostEvents.h"

#include "engine/platform/AudioEngine.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

HostEvents::Handler& stopMusicHandler()
{
    static HostEvents::Handler handler;
    return handler;
}

} // namespace

void HostEvents::setStopMusicHandler(Handler handler)
{
    stopMusicHandler() = std::move(handler);
}

void HostEvents::stopMusic()
{
    // Installing an empty handler brings the audio engine's own stop back.
    if (stopMusicHandler()) {
        stopMusicHandler()();
    } else {
        Platform::audio().stopMusic();
    }
}

} // namespace engine
