#pragma once

#include "engine/platform/DesignViewport.h"
#include "engine/platform/JsonValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FramePerf;

/// What the automation harness needs from the program's run loop.
class AutomationDriver
{
public:
    virtual ~AutomationDriver() = default;

    /// Runs one whole frame (input, scheduler step, drawing).
    virtual void runFrame() = 0;
    /// The unscaled time one frame advances, in seconds.
    virtual double frameIntervalSec() const = 0;
    /// Renders the current frame (without advancing anything) as RGBA rows from the top.
    virtual bool renderPixels(std::vector<std::uint8_t>& rgba, int& width, int& height,
                              std::string& error) = 0;
    /// Renders the current frame into a PNG file.
    virtual bool screenshot(const std::string& path, std::string& error) = 0;
    /// True once the application asked to quit.
    virtual bool isQuitting() const = 0;
    /// The per-frame cost recorder of `dump perf`, or null when the loop keeps none.
    virtual FramePerf* framePerf() { return nullptr; }
    /// Headless only: whether every frame is drawn (into a renderer that makes no pixels), to
    /// measure what drawing costs. False when the loop cannot do it.
    virtual bool setDrawEveryFrame(bool on)
    {
        (void)on;
        return false;
    }
    /// Resizes the window (in window pixels); false with `error` when there is none.
    virtual bool resizeWindow(int width, int height, std::string& error)
    {
        (void)width;
        (void)height;
        error = "there is no window to resize (headless run)";
        return false;
    }
    /// Moves the window (top-left corner, screen pixels); false with `error` when there is none.
    virtual bool moveWindow(int x, int y, std::string& error)
    {
        (void)x;
        (void)y;
        error = "there is no window to move (headless run)";
        return false;
    }
    /// Presses a window key ("f11", "alt+enter") through the window's own event handling.
    virtual bool pressWindowKey(const std::string& key, std::string& error)
    {
        error = "there is no window for the key " + key + " (headless run)";
        return false;
    }
    /// The window's title, icon, place, size and full-screen state; null without a window.
    virtual JsonValue windowState() const { return JsonValue(); }
    /// Where the last rendered frame of `width` × `height` pixels put the design area.
    virtual DesignViewport frameViewport(int width, int height, const Size& design) const
    {
        return DesignViewport::fit(width, height, design, false);
    }
};

} // namespace engine
