#pragma once

#include "engine/platform/HostBridge.h"

#include <functional>

namespace engine {

/// The desktop's stand-in for the app's host activity: records and logs every call; the exit
/// request ("showExit") asks the exit prompt and quits the application when it says yes.
class DesktopHostBridge : public RecordingHostBridge
{
public:
    /// Returns true when the player confirms quitting.
    using ExitPrompt = std::function<bool()>;

    void setExitPrompt(ExitPrompt prompt) { m_exitPrompt = std::move(prompt); }

    void callStaticVoid(const std::string& classPath, const std::string& method) override;

    /// A prompt that shows a message box over `window` (an SDL_Window*).
    static ExitPrompt messageBoxPrompt(void* window);

private:
    ExitPrompt m_exitPrompt;
};

} // namespace engine
