#pragma once

#include "engine/platform/AutomationDriver.h"
#include "engine/platform/CommandLineOptions.h"
#include "engine/platform/FramePerf.h"
#include "engine/platform/WindowPlacement.h"

#include <cstdint>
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
class Renderer;
class SdlAudioEngine;
class SdlRenderer;

/// The desktop program around the game: sets up the services from the command line, opens the
/// window (or the headless stage), calls the application delegate, runs the frame loop, turns
/// SDL events into touches, Back keys and lifecycle calls, and drives automation scripts.
///
/// Every frame advances the director by exactly the animation interval, so a window and a
/// headless run of one script stay identical. Windowed frames are paced to real time by an
/// accumulator: a frame runs when a whole interval of real time has built up, a slow frame is
/// caught up by running a few frames without drawing the ones in between, and the wait's
/// rounding never adds up to drift. Headless frames run as fast as possible, draw nothing unless
/// a screenshot or pixel check asks (or `perf draw on`), and use the recording audio.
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
    FramePerf* framePerf() override { return &m_perf; }
    bool setDrawEveryFrame(bool on) override;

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
    void waitForFrameDue();
    /// One frame: update, drawing into `renderer` when given, the end of the step; timed.
    void stepOnce(float dtSec, Renderer* renderer);
    std::uint64_t frameTicks() const;
    // Opens the window's sound device (once, after the first frame is shown).
    void openSoundDevice();

    static constexpr std::uint64_t kMostFramesCaughtUp = 4;

    CommandLineOptions m_options;
    std::string m_programPath;
    Application* m_application = nullptr;
    std::unique_ptr<AudioEngine> m_audio;
    // The window's sound engine until its device is opened, after the first frame is shown.
    SdlAudioEngine* m_audioToOpen = nullptr;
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
    // Real time built up and not yet run as frames, in performance-counter ticks.
    std::uint64_t m_pendingTicks = 0;
    bool m_drawEveryFrame = false;
    FramePerf m_perf;
};

/// The whole program: parses the command line and runs `application`. main() returns this.
int runApplication(int argc, char** argv, Application& application);

} // namespace engine
