#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Texture.h"

#include <string>

namespace engine {

/// Renders system-font labels with SDL_ttf. The font name picks a font file only when it names
/// one (an asset or an absolute path ending in .ttf, .ttc or .otf); otherwise the bundled Debian
/// fonts are used: DejaVu Sans for Latin text and WenQuanYi Micro Hei for text with CJK
/// characters (or whichever of the two is installed). One point is one pixel; the text is white
/// on transparent so the label's colour tints it.
class TtfTextRasterizer
{
public:
    /// Installs `render` as the labels' rasteriser; SDL_ttf is loaded and started when the first
    /// text is drawn. True: a missing library is reported then, and labels draw nothing.
    static bool install();
    /// Closes the fonts and SDL_ttf; labels fall back to drawing nothing.
    static void shutdown();

    /// The picture of `text` ('\n' starts a new line), or null when no font can be found or the
    /// text is empty.
    static RefPtr<Texture> render(const std::string& text, const std::string& fontName, float fontSize);

    /// The font file used for `text` in `fontName`; empty when none is installed.
    static std::string fontFileFor(const std::string& text, const std::string& fontName);
};

} // namespace engine
