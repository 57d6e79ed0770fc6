#pragma once

#include "tools/common/RgbaImage.h"

#include <map>
#include <string>

namespace toolcommon {

/// Collects named frames and writes them as packed textures plus their plist description: one
/// texture for the sheet, and one more for each page that frames were given.
class SpriteSheet
{
public:
    /// Adds or replaces a frame. Names are the ones the game asks for ("select0.png"). A frame
    /// given a `page` goes into a texture of its own with that page's other frames: the game
    /// decodes a texture when it first draws one of its frames, so frames shown only now and then
    /// (a theme's hint, in one language) kept apart from the ones every battle shows cost nothing
    /// until they are shown.
    void add(const std::string& name, RgbaImage image, const std::string& page = {});

    bool has(const std::string& name) const { return m_frames.count(name) != 0; }
    const std::map<std::string, RgbaImage>& frames() const { return m_frames; }

    /// Writes "<outDir>/<plistName>" and its textures "<outDir>/sheets/<base>.png" and, for each
    /// page, "<outDir>/sheets/<base>_<page>.png"; false on failure.
    bool write(const std::string& outDir, const std::string& plistName) const;

private:
    std::map<std::string, RgbaImage> m_frames;
    std::map<std::string, std::string>
        m_pages; // frame name → page, for frames not in the sheet's own texture
};

} // namespace toolcommon
