#pragma once

#include <string>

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

    /// The window's title; empty gives the program's file name.
    virtual std::string windowTitle() const { return {}; }
    /// An image of the asset folders shown as the window's icon; empty for none.
    virtual std::string windowIconFile() const { return {}; }

    /// The current application, or null.
    static Application* getInstance();
};

} // namespace engine
