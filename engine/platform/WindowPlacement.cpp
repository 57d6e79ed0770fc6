/*
 * Converts a window's geometry to and from two lines of text and keeps them in a file. `load`
 * reads a bounded amount and hands it to `parse`, which stops at the first broken rule and names
 * it in `why`. `save` writes what `format` returns; `format` checks no ranges, so values outside
 * those of `parse` are written but refused at the next load.
 */
#include "engine/platform/WindowPlacement.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// `parse` compares the whole line, so changing this text makes files saved earlier unreadable.
const char* const kHeader = "quillmere-window 1";
const char* const kFileName = "window.txt";

} // namespace

std::optional<WindowPlacement> WindowPlacement::parse(const std::string& text, std::string& why)
{
    std::istringstream lines(text);
    std::string header;
    std::string values;
    std::string rest;
    if (!std::getline(lines, header) || header != kHeader) {
        why = "it does not start with \"" + std::string(kHeader) + "\"";
        return std::nullopt;
    }
    // The newline that ends `format`'s output leaves nothing for the third getline; an empty third
    // line passes too, one with text does not.
    if (!std::getline(lines, values) || (std::getline(lines, rest) && !rest.empty())) {
        why = "it needs exactly one line of values";
        return std::nullopt;
    }
    std::istringstream fields(values);
    WindowPlacement placement;
    int fullscreen = -1;
    std::string extra;
    // A missing, non-numeric or overflowing value fails the extraction, and a sixth token is
    // caught by `extra`. "10 20 800 600 0" passes; "10 20 800.5 600 0" fails, because ".5" is left
    // for the height.
    if (!(fields >> placement.x >> placement.y >> placement.width >> placement.height >> fullscreen) ||
        (fields >> extra)) {
        why = "its values are not five whole numbers";
        return std::nullopt;
    }
    if (placement.width < 1 || placement.height < 1 || placement.width > kMaxSide ||
        placement.height > kMaxSide) {
        why = "its size is not 1 to 8192 pixels each way";
        return std::nullopt;
    }
    // Allows -32768 to 32768 (4 × 8192). Negative positions are valid: a monitor can lie left of
    // or above the main one.
    if (placement.x < -kMaxSide * 4 || placement.x > kMaxSide * 4 || placement.y < -kMaxSide * 4 ||
        placement.y > kMaxSide * 4) {
        why = "its position is far outside any screen";
        return std::nullopt;
    }
    if (fullscreen != 0 && fullscreen != 1) {
        why = "its full-screen flag is not 0 or 1";
        return std::nullopt;
    }
    placement.fullscreen = fullscreen == 1;
    return placement;
}

std::string WindowPlacement::format() const
{
    return std::string(kHeader) + "\n" + std::to_string(x) + " " + std::to_string(y) + " " +
           std::to_string(width) + " " + std::to_string(height) + " " + (fullscreen ? "1" : "0") + "\n";
}

std::string WindowPlacement::filePath(const std::string& directory)
{
    return (std::filesystem::path(directory) / kFileName).string();
}

std::optional<WindowPlacement> WindowPlacement::load(const std::string& directory)
{
    const std::string path = filePath(directory);
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened, as on a first run, is not logged.
    if (!in) {
        return std::nullopt;
    }
    // A placement is a few dozen bytes; a large file is not one.
    std::string text(256, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::string why = "it is too large";
    std::optional<WindowPlacement> placement;
    // Only a file shorter than the 256 bytes asked for sets eof; with 256 or more, `parse` is
    // skipped and `why` keeps its first text.
    if (in.eof()) {
        placement = parse(text, why);
    }
    if (!placement) {
        ENGINE_LOG_WARNING("ignoring the window placement in %s (%s); the window opens at its default size",
                           path.c_str(), why.c_str());
    }
    return placement;
}

bool WindowPlacement::save(const std::string& directory) const
{
    const std::string path = filePath(directory);
    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream before the rename. The flush is checked because a full
        // disk may show only when buffered bytes are written, which the destructor could not
        // report.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << format();
        if (!out.flush()) {
            ENGINE_LOG_WARNING("cannot write %s; the window's placement is not kept", temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    // The rename swaps in the finished file, so a failed write leaves the old placement intact.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        ENGINE_LOG_WARNING("cannot replace %s (%s); the window's placement is not kept", path.c_str(),
                           error.message().c_str());
        // Overwrites `error`, so the message has to be logged first.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace engine
