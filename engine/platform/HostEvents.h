#pragma once

#include <functional>

namespace engine {

/// Requests that come from the host side (the app's host activity on Android, the automation
/// harness on desktop). The game installs its handlers at launch.
class HostEvents
{
public:
    using Handler = std::function<void()>;

    /// Installs the handler of the host's "stop the music" request. Without one, the request
    /// stops the music of the installed audio engine.
    static void setStopMusicHandler(Handler handler);
    /// Delivers the host's "stop the music" request.
    static void stopMusic();
};

} // namespace engine
