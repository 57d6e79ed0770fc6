#pragma once

#include "tools/common/RgbaImage.h"

#include <map>
#include <string>

namespace toolcommon {

/// Collects named frames and writes them as one packed texture plus its plist description.
class SpriteSheet
{
public:
    /// Adds or replaces a frame. Names are the ones the game asks for ("select0.png").
    void add(const std::string& name, RgbaImage image);

    bool has(const std::string& name) const { return m_frames.count(name) != 0; }
    const std::map<std::string, RgbaImage>& frames() const { return m_frames; }

    /// Writes "<outDir>/<plistName>" and its texture "<outDir>/sheets/<base>.png"; false on failure.
    bool write(const std::string& outDir, const std::string& plistName) const;

private:
    std::map<std::string, RgbaImage> m_frames;
};

} // namespace toolcommon
