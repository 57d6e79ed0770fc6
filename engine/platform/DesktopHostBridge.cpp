/*
 * Passes each host call to the recording base, logs it, and turns a confirmed "showExit" into the
 * end of the director's run. The prompt is a replaceable function, so the message box is only one
 * way to ask; with no prompt set, the request is just recorded and logged.
 */
#include "engine/platform/DesktopHostBridge.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

void DesktopHostBridge::callStaticVoid(const std::string& classPath, const std::string& method)
{
    RecordingHostBridge::callStaticVoid(classPath, method);
    ENGINE_LOG_INFO("host call %s.%s", classPath.c_str(), method.c_str());
    if (method == "showExit" && m_exitPrompt && m_exitPrompt()) {
        ENGINE_LOG_INFO("quitting: the player confirmed the exit request");
        Director::shared().end();
    }
}

DesktopHostBridge::ExitPrompt DesktopHostBridge::messageBoxPrompt(void* window)
{
    // The lambda keeps the raw pointer, so the window must outlive the prompt.
    return [window]() {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Keep playing"},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Quit"},
        };
        const SDL_MessageBoxData data = {SDL_MESSAGEBOX_INFORMATION,
                                         static_cast<SDL_Window*>(window),
                                         "Quillmere",
                                         "Quit the game?",
                                         2,
                                         buttons,
                                         nullptr};
        int pressed = 0;
        if (SDL_ShowMessageBox(&data, &pressed) != 0) {
            ENGINE_LOG_WARNING("no exit dialog (%s); staying", SDL_GetError());
            return false;
        }
        // Only id 1, the "Quit" button, confirms; any other way of closing the box keeps the game
        // running.
        return pressed == 1;
    };
}

} // namespace engine
