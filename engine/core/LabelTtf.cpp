/*
 * Shows text through one replaceable rasteriser shared by all labels. `create` and `setString`
 * both end in `render`, which wraps the resulting texture in a sprite frame covering all of it, or
 * falls back to an estimated size.
 */
#include "engine/core/LabelTtf.h"

#include <algorithm>

namespace engine {
namespace {

LabelTtf::Rasterizer& rasterizer()
{
    static LabelTtf::Rasterizer instance;
    return instance;
}

// "ab\ncde" at font size 10 has a longest line of 3 and 2 lines, giving 18 × 24.
Size estimatedSize(const std::string& text, float fontSize)
{
    std::size_t lines = 1;
    std::size_t longest = 0;
    std::size_t current = 0;
    for (const char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        // Count code points, not bytes: continuation bytes are 10xxxxxx.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++current;
            longest = std::max(longest, current);
        }
    }
    return Size(0.6f * fontSize * static_cast<float>(longest), 1.2f * fontSize * static_cast<float>(lines));
}

} // namespace

// Labels already made keep their picture until their text changes, as nothing here renders them
// again.
void LabelTtf::setRasterizer(Rasterizer value)
{
    rasterizer() = std::move(value);
}

LabelTtf* LabelTtf::create(const std::string& text, const std::string& fontName, float fontSize)
{
    auto* label = new LabelTtf();
    label->m_text = text;
    label->m_fontName = fontName;
    label->m_fontSize = fontSize;
    label->render();
    label->autorelease();
    return label;
}

void LabelTtf::setString(const std::string& text)
{
    if (text == m_text) {
        return;
    }
    m_text = text;
    render();
}

void LabelTtf::render()
{
    // An empty `std::function` tests false, so neither a missing rasteriser nor an empty text
    // leads to a call.
    RefPtr<Texture> texture =
        rasterizer() && !m_text.empty() ? rasterizer()(m_text, m_fontName, m_fontSize) : nullptr;
    // Dropping the frame keeps the previous text's picture from staying on show beside the new
    // size.
    if (!texture) {
        setDisplayFrame(nullptr);
        setContentSize(m_text.empty() ? Size() : estimatedSize(m_text, m_fontSize));
        return;
    }
    SpriteFrame* frame =
        SpriteFrame::create(texture.get(), Rect(0, 0, static_cast<float>(texture->pixelWidth()),
                                                static_cast<float>(texture->pixelHeight())));
    setDisplayFrame(frame);
}

} // namespace engine
