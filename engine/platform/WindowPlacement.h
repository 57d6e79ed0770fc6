#pragma once

#include <optional>
#include <string>

namespace engine {

/// The window's place (the top-left corner of its frame), size and full-screen state, kept
/// between runs in a small file of the data folder ("window.txt"):
///   quillmere-window 1
///   X Y WIDTH HEIGHT FULLSCREEN(0|1)
/// The size is the windowed size even when the window was left in full screen, so leaving full
/// screen next time gives the window back. A missing, foreign or damaged file gives the default
/// window; it is never fatal.
struct WindowPlacement
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    static constexpr int kMaxSide = 8192;

    /// The placement in `text`, or nothing (with `why`) when it is not one.
    static std::optional<WindowPlacement> parse(const std::string& text, std::string& why);
    std::string format() const;

    /// Reads `directory`/window.txt; nothing when there is none or it is broken (logged).
    static std::optional<WindowPlacement> load(const std::string& directory);
    /// Writes `directory`/window.txt through a temporary file; false (logged) when it cannot.
    bool save(const std::string& directory) const;

    static std::string filePath(const std::string& directory);
};

} // namespace engine
