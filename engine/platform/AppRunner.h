#pragma once

#include "engine/platform/AutomationDriver.h"
#include "engine/platform/CommandLineOptions.h"
#include "engine/platform/WindowPlacement.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class Application;
class AudioEngine;
class AutomationHarness;
class DesktopHostBridge;
class KeyValueStore;
class NullRenderer;
class SdlRenderer;

/// The desktop program around the game: sets up the services from the command line, opens the
/// window (or the headless stage), calls the application delegate, runs the frame loop, turns
/// SDL events into touches, Back keys and lifecycle calls, and drives automation scripts.
///
/// Windowed frames advance the director by the animation interval and are paced to it (vsync
/// and a wait); headless frames advance a virtual clock by exactly one interval each, as fast as
/// possible, draw nothing unless a screenshot is asked for, and use the recording audio.
class AppRunner : public AutomationDriver
{
public:
    AppRunner(CommandLineOptions options, std::string programPath);
    ~AppRunner() override;
    AppRunner(const AppRunner&) = delete;
    AppRunner& operator=(const AppRunner&) = delete;

    /// Runs the program to its end; returns the process exit status.
    int run(Application& application);

    void runFrame() override;
    double frameIntervalSec() const override;
    bool renderPixels(std::vector<std::uint8_t>& rgba, int& width, int& height, std::string& error) override;
    bool screenshot(const std::string& path, std::string& error) override;
    bool isQuitting() const override;
    bool resizeWindow(int width, int height, std::string& error) override;
    bool moveWindow(int x, int y, std::string& error) override;
    bool pressWindowKey(const std::string& key, std::string& error) override;
    JsonValue windowState() const override;
    DesignViewport frameViewport(int width, int height, const Size& design) const override;

    /// The folder of the running program.
    static std::string programDirectory(const std::string& argv0);

private:
    bool setUp(const Application& application, std::string& error);
    bool openWindow(const Application& application, std::string& error);
    void showWindowIcon(const std::string& file);
    /// F11 and Alt+Enter: full screen at the desktop's resolution, the design kept in its
    /// aspect between bars; again, back to the window as it was.
    void toggleFullscreen();
    bool isFullscreen() const;
    /// Keeps the windowed place and size, which full screen must not overwrite.
    void rememberWindowedPlacement();
    void saveWindowPlacement();
    void tearDown();
    void pollEvents();
    void handleEvent(const void* event);
    void enterBackground();
    void enterForeground();

    CommandLineOptions m_options;
    std::string m_programPath;
    Application* m_application = nullptr;
    std::unique_ptr<AudioEngine> m_audio;
    std::unique_ptr<DesktopHostBridge> m_host;
    std::unique_ptr<KeyValueStore> m_store;
    std::unique_ptr<NullRenderer> m_nullRenderer;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_windowSdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_windowRenderer;
    std::string m_dataDirectory;
    WindowPlacement m_windowed;
    bool m_hasIcon = false;
    bool m_paced = true;
    std::unique_ptr<AutomationHarness> m_harness;
    SDL_Surface* m_offscreenSurface = nullptr;
    SDL_Renderer* m_offscreenSdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_offscreenRenderer;
    bool m_sdlReady = false;
    bool m_inBackground = false;
    bool m_mouseDown = false;
    std::uint64_t m_lastFrameCounter = 0;
};

/// The whole program: parses the command line and runs `application`. main() returns this.
int runApplication(int argc, char** argv, Application& application);

} // namespace engine
