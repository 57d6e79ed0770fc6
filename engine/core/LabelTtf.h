#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"

#include <functional>
#include <string>

namespace engine {

/// A text in a system font, drawn as a sprite of the texture the installed text rasteriser makes
/// (the platform renders it with its bundled font). Without a rasteriser, or when it fails, the
/// label draws nothing but keeps an estimated size: 0.6 × font size per character (UTF-8 code
/// point) of the longest line, 1.2 × font size per line. Anchor defaults to the centre.
class LabelTtf : public Sprite
{
public:
    /// Renders `text` (may hold '\n') in `fontName` at `fontSize` points; null on failure.
    using Rasterizer =
        std::function<RefPtr<Texture>(const std::string& text, const std::string& fontName, float fontSize)>;

    static void setRasterizer(Rasterizer rasterizer);

    /// Autoreleased.
    static LabelTtf* create(const std::string& text, const std::string& fontName, float fontSize);

    const std::string& getString() const { return m_text; }
    /// Re-renders when the text changes.
    void setString(const std::string& text);
    const std::string& getFontName() const { return m_fontName; }
    float getFontSize() const { return m_fontSize; }

private:
    LabelTtf() = default;
    void render();

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 0;
};

} // namespace engine
