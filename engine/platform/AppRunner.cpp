#include "engine/platform/AppRunner.h"

#include "engine/core/Application.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/NullRenderer.h"
#include "engine/core/Random.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/AssetLocator.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/AutomationHarness.h"
#include "engine/platform/DesktopHostBridge.h"
#include "engine/platform/FileKeyValueStore.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ImageLibrary.h"
#include "engine/platform/ImageLoader.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlAudioEngine.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/platform/SpriteSheetLoader.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/TtfTextRasterizer.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserMainLoop.h"
#include "engine/platform/web/BrowserStateExport.h"
#include "engine/platform/web/BrowserSyncedStore.h"
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace engine {
namespace {

bool hasDisplay()
{
#ifdef __EMSCRIPTEN__
    return true; // the page's canvas
#endif
    // SDL falls back to an invisible off-screen driver without a display, so ask ourselves.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value && value[0] != '\0') {
            return true;
        }
    }
    return false;
}

// Mesa's software OpenGL (where there is no GPU) splits every frame over one thread per core. Our
// frames are small (800 × 480): past eight threads the tiles handed between threads cost more CPU
// than they save time, and on a busy machine the extra threads only wait for each other. A value
// set in the environment is kept.
void limitSoftwareRasteriserThreads()
{
#ifndef __EMSCRIPTEN__
    const int threads = std::clamp(SDL_GetCPUCount(), 1, 8);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
#endif
}

} // namespace

AppRunner::AppRunner(CommandLineOptions options, std::string programPath)
    : m_options(std::move(options)), m_programPath(std::move(programPath))
{
}

AppRunner::~AppRunner()
{
    tearDown();
}

std::string AppRunner::programDirectory(const std::string& argv0)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) {
        self = fs::absolute(argv0, error);
    }
    return self.parent_path().string();
}

bool AppRunner::setUp(const Application& application, std::string& error)
{
    // Services first: the delegate may read the store and the language while launching.
    std::vector<std::string> assets = m_options.assetDirectories;
    if (assets.empty()) {
        assets.push_back(AssetLocator::defaultFolder(programDirectory(m_programPath),
                                                     AssetLocator::installedRelativeFolder()));
    }
    for (const std::string& directory : assets) {
        std::error_code ignored;
        if (!std::filesystem::is_directory(directory, ignored)) {
            ENGINE_LOG_WARNING("asset folder %s does not exist", directory.c_str());
        }
    }
    FileUtils::shared().setSearchPaths(assets);

    const std::string dataDirectory = FileKeyValueStore::defaultDirectory(m_options.dataDirectory);
    Platform::setLaunchOptions(&m_options);
    Platform::setFrameCapture(
        [this](const std::string& path, std::string& error) { return screenshot(path, error); });
    Platform::setDataDirectory(dataDirectory);
    if (dataDirectory.empty()) {
        ENGINE_LOG_WARNING("no data folder (HOME is not set): progress is kept in memory only");
        m_store = std::make_unique<MemoryKeyValueStore>();
    } else {
#ifdef __EMSCRIPTEN__
        m_store = std::make_unique<BrowserSyncedStore>(std::make_unique<FileKeyValueStore>(dataDirectory));
#else
        // Saves reach the disk from a thread of their own, so a frame that saves does not wait.
        auto files = std::make_unique<FileKeyValueStore>(dataDirectory);
        files->setWritesInBackground(true);
        m_store = std::move(files);
        m_dataDirectory = dataDirectory; // also keeps the window's placement
#endif
    }
    Platform::setStore(m_store.get());
    Platform::setLanguage(m_options.language ? *m_options.language : SystemLanguage::detect());

    m_host = std::make_unique<DesktopHostBridge>();
    m_host->setExitPrompt([] { return false; });
    Platform::setHost(m_host.get());

    if (m_options.headless) {
        if (SDL_Init(0) != 0) {
            error = std::string("SDL does not start: ") + SDL_GetError();
            return false;
        }
        m_audio = std::make_unique<RecordingAudioEngine>();
    } else {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        // SDL's software renderer would otherwise show its frames through a second, OpenGL
        // renderer: on a machine without a GPU that rasteriser costs as much again, with its
        // own threads and texture memory, for a plain copy that X can do by itself.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        limitSoftwareRasteriserThreads();
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("SDL video does not start: ") + SDL_GetError();
            return false;
        }
        // The sound device opens once the first frame is on screen (runFrame): finding it, or
        // finding there is none, takes SDL from 10 ms to over a tenth of a second, which the
        // window would otherwise spend blank. Until then the engine is silent and keeps what it
        // is asked to play; the music asked for starts when the device opens.
        auto audio = std::make_unique<SdlAudioEngine>();
        m_audioToOpen = audio.get();
        m_audio = std::move(audio);
    }
    m_sdlReady = true;
    Platform::setAudio(m_audio.get());
    ImageLoader::install();
    SpriteSheetLoader::install();
    TtfTextRasterizer::install();
    if (m_options.seed) {
        Random::seed(*m_options.seed);
    }

    m_nullRenderer = std::make_unique<NullRenderer>();
    if (!m_options.headless && !openWindow(application, error)) {
        return false;
    }
    return true;
}

bool AppRunner::openWindow(const Application& application, std::string& error)
{
    const Size design = Director::shared().getWinSize();
    WindowPlacement placement;
    placement.x = SDL_WINDOWPOS_CENTERED;
    placement.y = SDL_WINDOWPOS_CENTERED;
    placement.width = static_cast<int>(design.width);
    placement.height = static_cast<int>(design.height);
    const std::optional<WindowPlacement> saved =
        m_dataDirectory.empty() ? std::nullopt : WindowPlacement::load(m_dataDirectory);
    if (saved) {
        placement.width = saved->width;
        placement.height = saved->height;
        placement.fullscreen = saved->fullscreen;
        // A place on a screen that is gone (a second monitor unplugged) is not kept: the window
        // must show at least a corner big enough to grab.
        const SDL_Rect window{saved->x, saved->y, saved->width, saved->height};
        for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
            SDL_Rect bounds;
            SDL_Rect shown;
            if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_IntersectRect(&window, &bounds, &shown) &&
                shown.w >= std::min(64, window.w) && shown.h >= std::min(64, window.h)) {
                placement.x = saved->x;
                placement.y = saved->y;
                break;
            }
        }
    }
    std::string title = application.windowTitle();
    if (title.empty()) {
        title = std::filesystem::path(m_programPath).filename().string();
    }
    m_window = SDL_CreateWindow(title.c_str(), placement.x, placement.y, placement.width, placement.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!m_window) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    rememberWindowedPlacement();
    showWindowIcon(application.windowIconFile());
    m_windowSdlRenderer =
        SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_windowSdlRenderer) {
        ENGINE_LOG_WARNING("no accelerated renderer (%s); drawing in software", SDL_GetError());
        m_windowSdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_windowSdlRenderer) {
        error = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    m_windowRenderer = std::make_unique<SdlRenderer>(m_windowSdlRenderer, design, true);
    // In the pixels of the window, so that the layers blend into the cache as onto the window.
    m_windowRenderer->setLayerCache(true, SDL_GetWindowPixelFormat(m_window));
    m_windowRenderer->setTrimTransparentEdges(true);
    SDL_RendererInfo rendererInfo;
    if (SDL_GetRendererInfo(m_windowSdlRenderer, &rendererInfo) == 0 &&
        (rendererInfo.flags & SDL_RENDERER_SOFTWARE) == 0) {
        // One texture for many sheets: Mesa's software OpenGL holds state for every change of
        // texture in a frame. SDL's own software renderer blends each sprite on its own anyway.
        m_windowRenderer->setPicturesSideBySide(true);
    }
#ifndef __EMSCRIPTEN__
    // A page cannot close its tab: in the browser the exit request is only logged.
    m_host->setExitPrompt(DesktopHostBridge::messageBoxPrompt(m_window));
#endif
    if (placement.fullscreen) {
        toggleFullscreen();
    }
    return true;
}

void AppRunner::showWindowIcon(const std::string& file)
{
    if (file.empty()) {
        return;
    }
    const std::string path = FileUtils::shared().fullPathFor(file);
    std::string libraryError;
    const ImageLibrary* image = path.empty() ? nullptr : ImageLibrary::get(libraryError);
    SDL_Surface* icon = image ? image->load(path.c_str()) : nullptr;
    if (!icon) {
        ENGINE_LOG_WARNING("the window icon %s cannot be read; the window shows none", file.c_str());
        return;
    }
    SDL_SetWindowIcon(m_window, icon);
    SDL_FreeSurface(icon);
    m_hasIcon = true;
}

bool AppRunner::isFullscreen() const
{
    return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void AppRunner::toggleFullscreen()
{
    if (!m_window) {
        return;
    }
    const bool entering = !isFullscreen();
    if (entering) {
        rememberWindowedPlacement();
    }
    if (SDL_SetWindowFullscreen(m_window, entering ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        ENGINE_LOG_WARNING("cannot %s full screen: %s", entering ? "enter" : "leave", SDL_GetError());
        return;
    }
    if (!entering) {
        SDL_SetWindowSize(m_window, m_windowed.width, m_windowed.height);
    }
    if (m_windowRenderer) {
        m_windowRenderer->setKeepAspect(entering);
    }
}

void AppRunner::rememberWindowedPlacement()
{
    if (!m_window || isFullscreen()) {
        return;
    }
    SDL_GetWindowPosition(m_window, &m_windowed.x, &m_windowed.y);
    SDL_GetWindowSize(m_window, &m_windowed.width, &m_windowed.height);
    // The place kept is the frame's, where window managers put a new window, so the window
    // does not creep down by its title bar from run to run.
    int top = 0;
    int left = 0;
    if (SDL_GetWindowBordersSize(m_window, &top, &left, nullptr, nullptr) == 0) {
        m_windowed.x -= left;
        m_windowed.y -= top;
    }
}

void AppRunner::saveWindowPlacement()
{
    if (!m_window || m_dataDirectory.empty()) {
        return;
    }
    rememberWindowedPlacement();
    WindowPlacement placement = m_windowed;
    placement.fullscreen = isFullscreen();
    std::string why;
    if (WindowPlacement::parse(placement.format(), why)) {
        placement.save(m_dataDirectory);
    }
}

void AppRunner::tearDown()
{
    if (m_application) {
        Director::shared().reset();
        AutoreleasePool::shared().drain();
        SpriteFrameCache::shared().removeSpriteFrames();
        TextureCache::shared().removeAllTextures();
        m_application = nullptr;
    }
    m_windowRenderer.reset();
    m_offscreenRenderer.reset();
    if (m_offscreenSdlRenderer) {
        SDL_DestroyRenderer(m_offscreenSdlRenderer);
        m_offscreenSdlRenderer = nullptr;
    }
    if (m_offscreenSurface) {
        SDL_FreeSurface(m_offscreenSurface);
        m_offscreenSurface = nullptr;
    }
    if (m_windowSdlRenderer) {
        SDL_DestroyRenderer(m_windowSdlRenderer);
        m_windowSdlRenderer = nullptr;
    }
    if (m_window) {
        saveWindowPlacement();
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    Platform::setAudio(nullptr);
    Platform::setHost(nullptr);
    Platform::setStore(nullptr);
    Platform::setLaunchOptions(nullptr);
    Platform::setFrameCapture(nullptr);
    Platform::setDataDirectory("");
    m_audioToOpen = nullptr;
    m_audio.reset();
    m_host.reset();
    m_store.reset();
    if (m_sdlReady) {
        TtfTextRasterizer::shutdown();
        ImageLibrary::shutdown();
        SDL_Quit();
        m_sdlReady = false;
    }
}

int AppRunner::run(Application& application)
{
    // Statistics are computed from a playback nobody watches.
    if (m_options.statsFile) {
        m_options.headless = true;
    }
    if (m_options.help) {
        std::cout << CommandLineOptions::usage("quillmere");
        return 0;
    }
    if (!m_options.headless && !hasDisplay()) {
        std::cerr
            << "quillmere: no display (DISPLAY and WAYLAND_DISPLAY are not set).\n"
               "Run it on a desktop, under xvfb-run, or with --headless (usually with --script FILE).\n";
        return 1;
    }
    // A playback or a statistics run drives itself; anything else headless needs a script.
    const bool drivesItself = m_options.replayFile || m_options.statsFile;
    if (m_options.headless && !m_options.script && !drivesItself) {
        std::cerr << "quillmere: --headless needs --script FILE (or - for standard input), --replay FILE or "
                     "--stats FILE: nothing else can drive a run without a window.\n";
        return 2;
    }
    for (const std::string& directory : m_options.assetDirectories) {
        std::error_code ignored;
        if (!std::filesystem::is_directory(directory, ignored)) {
            std::cerr << "quillmere: the asset folder " << directory
                      << " given with --assets does not exist\n";
            return 2;
        }
    }
    m_harness = std::make_unique<AutomationHarness>(*this, std::cout, std::cerr);
    AutomationHarness& harness = *m_harness;
    if (m_options.script) {
        std::string error;
        if (!harness.loadScript(*m_options.script, error)) {
            std::cerr << "quillmere: " << error << "\n";
            return 2;
        }
    }
    std::string error;
    if (!setUp(application, error)) {
        std::cerr << "quillmere: " << error << "\n";
        tearDown();
        return 1;
    }
    m_application = &application;
    if (!application.didFinishLaunching()) {
        ENGINE_LOG_INFO("the application declined to launch");
        tearDown();
        return 0;
    }
    m_lastFrameCounter = SDL_GetPerformanceCounter();
    // The first frame is due at once: the window shows its first picture without waiting a
    // frame's interval for it.
    m_pendingTicks = frameTicks();
    int status = 0;
    if (m_options.script) {
        status = harness.run();
    }
#ifdef __EMSCRIPTEN__
    if (!m_options.headless && status == 0) {
        BrowserStateExport::setHarness(m_harness.get());
        m_paced = false; // the browser's animation frames pace the loop
        BrowserMainLoop::start(frameIntervalSec(), [this] { runFrame(); });
    }
#else
    if ((!m_options.headless || (drivesItself && !m_options.script)) && status == 0) {
        while (!isQuitting()) {
            runFrame();
        }
        status = Director::shared().exitStatus();
    }
#endif
    tearDown();
    return status;
}

double AppRunner::frameIntervalSec() const
{
    return Director::shared().getAnimationInterval();
}

bool AppRunner::isQuitting() const
{
    return Director::shared().isEnding();
}

void AppRunner::runFrame()
{
    Director& director = Director::shared();
    pollEvents();
    if (isQuitting()) {
        return;
    }
    if (!m_options.headless && m_paced) {
        // In the browser its own loop calls each frame at the display's pace instead.
        waitForFrameDue();
    }
    const float dtSec = static_cast<float>(frameIntervalSec());
    if (m_options.headless) {
        // A fast-forwarding playback steps its frames here too, all undrawn.
        for (int step = 0; step < director.stepsPerShownFrame() && !isQuitting(); ++step) {
            stepOnce(dtSec, m_drawEveryFrame ? m_nullRenderer.get() : nullptr);
        }
        return;
    }
    // A fast-forwarding playback steps several frames for each one it shows.
    for (int extra = 1; extra < director.stepsPerShownFrame() && !isQuitting(); ++extra) {
        stepOnce(dtSec, nullptr);
    }
    // Frames that catch up a slow one are not drawn either: only the last of them is seen.
    const bool shown = m_pendingTicks < frameTicks() || m_inBackground;
    if (shown) {
        m_windowRenderer->setDesignSize(director.getWinSize());
    }
    stepOnce(dtSec, shown ? m_windowRenderer.get() : nullptr);
    if (shown && m_audioToOpen) {
        openSoundDevice();
    }
    if (m_inBackground && m_paced) {
        SDL_Delay(50); // a minimised window does not wait for vsync
        m_pendingTicks = 0;
        m_lastFrameCounter = SDL_GetPerformanceCounter();
    }
}

void AppRunner::openSoundDevice()
{
    // Without a device the engine stays silent and still answers as if it played.
    if (!m_audioToOpen->open()) {
        ENGINE_LOG_WARNING("no sound device (%s): playing without sound", m_audioToOpen->openError().c_str());
    }
    m_audioToOpen = nullptr;
    // The time the device took is not caught up with frames that are not drawn: it passes once,
    // before anything has moved on screen, as the time taken to open the window does.
    m_lastFrameCounter = SDL_GetPerformanceCounter();
}

std::uint64_t AppRunner::frameTicks() const
{
    const double ticks = frameIntervalSec() * static_cast<double>(SDL_GetPerformanceFrequency());
    return std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::llround(ticks)));
}

void AppRunner::waitForFrameDue()
{
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t step = frameTicks();
    // More than this many frames behind (a stall, a dragged window) is not caught up: the game
    // would race through seconds at once. It continues from now instead.
    const std::uint64_t most = kMostFramesCaughtUp * step;
    for (;;) {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        m_pendingTicks = std::min(most, m_pendingTicks + (now - m_lastFrameCounter));
        m_lastFrameCounter = now;
        if (m_pendingTicks >= step) {
            m_pendingTicks -= step;
            return;
        }
        // Vsync usually makes this wait short or empty. Rounded up, the wait ends at most a
        // millisecond late, and that lateness stays in the account for the next frame.
        const std::uint64_t missing = step - m_pendingTicks;
        SDL_Delay(static_cast<Uint32>((missing * 1000 + frequency - 1) / frequency));
    }
}

void AppRunner::stepOnce(float dtSec, Renderer* renderer)
{
    Director& director = Director::shared();
    m_perf.beginFrame();
    director.advance(dtSec);
    m_perf.endUpdate();
    if (renderer) {
        director.drawScene(*renderer);
    }
    m_perf.endDraw();
    director.endStep(dtSec);
    m_perf.endFrame();
}

bool AppRunner::setDrawEveryFrame(bool on)
{
    if (!m_options.headless) {
        return false;
    }
    m_drawEveryFrame = on;
    return true;
}

void AppRunner::pollEvents()
{
    if (m_options.headless) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(&event);
    }
}

void AppRunner::enterBackground()
{
    if (!m_inBackground && m_application) {
        m_inBackground = true;
        m_application->didEnterBackground();
        // The app may not come back: what it saved is on disk before it rests.
        if (m_store) {
            m_store->waitForWrites();
        }
    }
}

void AppRunner::enterForeground()
{
    if (m_inBackground && m_application) {
        m_inBackground = false;
        m_application->willEnterForeground();
    }
}

void AppRunner::handleEvent(const void* rawEvent)
{
    const SDL_Event& event = *static_cast<const SDL_Event*>(rawEvent);
    Director& director = Director::shared();
    const Size design = director.getWinSize();
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    // Window points to design points through the same fit the drawing uses (bars in full screen).
    const DesignViewport viewport = DesignViewport::fit(windowWidth, windowHeight, design, isFullscreen());
    auto fromWindow = [&](float x, float y) { return viewport.toDesign(x, y, design); };
    switch (event.type) {
    case SDL_QUIT:
        director.end();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            m_mouseDown = true;
            director.queueTouch(
                TouchPhase::began, 0,
                fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        if (m_mouseDown && event.motion.which != SDL_TOUCH_MOUSEID) {
            director.queueTouch(
                TouchPhase::moved, 0,
                fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown &&
            event.button.which != SDL_TOUCH_MOUSEID) {
            m_mouseDown = false;
            director.queueTouch(
                TouchPhase::ended, 0,
                fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger coordinates are fractions of the window; ids start after the mouse (0) and the
        // automation harness (1).
        const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::began
                                 : event.type == SDL_FINGERUP ? TouchPhase::ended
                                                              : TouchPhase::moved;
        const Vec2 location = fromWindow(event.tfinger.x * static_cast<float>(windowWidth),
                                         event.tfinger.y * static_cast<float>(windowHeight));
        director.queueTouch(phase, 2 + static_cast<int>(event.tfinger.fingerId & 0xffff), location);
        break;
    }
    case SDL_KEYDOWN:
        if (!event.key.repeat &&
            (event.key.keysym.sym == SDLK_F11 ||
             ((event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
              (event.key.keysym.mod & KMOD_ALT) != 0))) {
            toggleFullscreen();
        } else if (!event.key.repeat &&
                   (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                    event.key.keysym.sym == SDLK_AC_BACK)) {
            director.queueBackKey();
        } else if (!event.key.repeat && event.key.keysym.sym == SDLK_TAB) {
            director.queueKey(Key::tab);
        }
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MOVED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            rememberWindowedPlacement();
        }
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN) {
            enterBackground();
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                   event.window.event == SDL_WINDOWEVENT_SHOWN ||
                   event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
            enterForeground();
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        enterBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground();
        break;
    default:
        break;
    }
}

bool AppRunner::resizeWindow(int width, int height, std::string& error)
{
    if (!m_window) {
        return AutomationDriver::resizeWindow(width, height, error);
    }
    if (width < 1 || height < 1 || width > 8192 || height > 8192) {
        error = "the window size must be 1 to 8192 pixels each way";
        return false;
    }
    SDL_SetWindowSize(m_window, width, height);
    pollEvents();
    return true;
}

bool AppRunner::moveWindow(int x, int y, std::string& error)
{
    if (!m_window) {
        return AutomationDriver::moveWindow(x, y, error);
    }
    SDL_SetWindowPosition(m_window, x, y);
    pollEvents();
    return true;
}

bool AppRunner::pressWindowKey(const std::string& key, std::string& error)
{
    if (!m_window) {
        return AutomationDriver::pressWindowKey(key, error);
    }
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(m_window);
    event.key.state = SDL_PRESSED;
    if (key == "f11") {
        event.key.keysym.sym = SDLK_F11;
        event.key.keysym.scancode = SDL_SCANCODE_F11;
    } else if (key == "alt+enter") {
        event.key.keysym.sym = SDLK_RETURN;
        event.key.keysym.scancode = SDL_SCANCODE_RETURN;
        event.key.keysym.mod = KMOD_LALT;
    } else {
        error = "no window key " + key;
        return false;
    }
    handleEvent(&event);
    pollEvents();
    return true;
}

JsonValue AppRunner::windowState() const
{
    if (!m_window) {
        return JsonValue();
    }
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    SDL_GetWindowSize(m_window, &width, &height);
    return JsonValue::object({{"title", std::string(SDL_GetWindowTitle(m_window))},
                              {"icon", m_hasIcon},
                              {"fullscreen", isFullscreen()},
                              {"x", x},
                              {"y", y},
                              {"width", width},
                              {"height", height}});
}

DesignViewport AppRunner::frameViewport(int width, int height, const Size& design) const
{
    return DesignViewport::fit(width, height, design, m_window && isFullscreen());
}

bool AppRunner::renderPixels(std::vector<std::uint8_t>& rgba, int& width, int& height, std::string& error)
{
    Director& director = Director::shared();
    SdlRenderer* renderer = m_windowRenderer.get();
    if (m_options.headless) {
        const Size design = director.getWinSize();
        const int w = static_cast<int>(design.width);
        const int h = static_cast<int>(design.height);
        if (m_offscreenSurface && (m_offscreenSurface->w != w || m_offscreenSurface->h != h)) {
            m_offscreenRenderer.reset();
            SDL_DestroyRenderer(m_offscreenSdlRenderer);
            SDL_FreeSurface(m_offscreenSurface);
            m_offscreenSdlRenderer = nullptr;
            m_offscreenSurface = nullptr;
        }
        if (!m_offscreenSurface) {
            m_offscreenSurface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            m_offscreenSdlRenderer =
                m_offscreenSurface ? SDL_CreateSoftwareRenderer(m_offscreenSurface) : nullptr;
            if (!m_offscreenSdlRenderer) {
                error = std::string("no software renderer: ") + SDL_GetError();
                return false;
            }
            m_offscreenRenderer =
                std::make_unique<SdlRenderer>(m_offscreenSdlRenderer, design, false, m_offscreenSurface);
        }
        renderer = m_offscreenRenderer.get();
    }
    renderer->setDesignSize(director.getWinSize());
    renderer->captureNextFrame();
    director.drawScene(*renderer);
    if (renderer->capturedPixels().empty()) {
        error = "cannot read the frame back: " + renderer->lastCaptureError();
        return false;
    }
    rgba = renderer->capturedPixels();
    width = renderer->capturedWidth();
    height = renderer->capturedHeight();
    return true;
}

bool AppRunner::screenshot(const std::string& path, std::string& error)
{
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    if (!renderPixels(rgba, width, height, error)) {
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    std::string libraryError;
    const ImageLibrary* image = ImageLibrary::get(libraryError);
    const bool ok = image && image->savePng(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        error = "cannot write " + path + ": " + (image ? SDL_GetError() : libraryError.c_str());
    }
    return ok;
}

int runApplication(int argc, char** argv, Application& application)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    CommandLineOptions options;
    std::string error;
    if (!CommandLineOptions::parse(arguments, options, error)) {
        std::cerr << "quillmere: " << error << "\n" << CommandLineOptions::usage("quillmere");
        return 2;
    }
#ifdef __EMSCRIPTEN__
    // The browser's loop outlives main: the runner stays for the page's lifetime.
    static AppRunner* runner = new AppRunner(std::move(options), argc > 0 ? argv[0] : "quillmere");
    return runner->run(application);
#else
    AppRunner runner(std::move(options), argc > 0 ? argv[0] : "quillmere");
    return runner.run(application);
#endif
}

} // namespace engine
