#pragma once

namespace engine {

/// The game's application delegate: the platform calls these on the main thread, between frames.
/// Constructing one makes it the current application; destroying it clears that.
class Application
{
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Once, when the window (or the headless stage) is ready. Returns false to quit.
    virtual bool didFinishLaunching() = 0;
    /// The app went to the background (window minimised, system lifecycle event).
    virtual void didEnterBackground() = 0;
    /// The app is coming back to the foreground.
    virtual void willEnterForeground() = 0;

    /// The current application, or null.
    static Application* getInstance();
};

} // namespace engine
