#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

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
    /// Resizes the window (in window pixels); false with `error` when there is none.
    virtual bool resizeWindow(int width, int height, std::string& error)
    {
        (void)width;
        (void)height;
        error = "there is no window to resize (headless run)";
        return false;
    }
};

} // namespace engine
