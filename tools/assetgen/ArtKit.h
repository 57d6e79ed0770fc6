#pragma once

#include "tools/assetgen/Canvas.h"
#include "tools/common/RgbaImage.h"

#include <functional>
#include <string>
#include <vector>

/// The house style's shared pieces: every screen draws its buttons, panels and icons with these,
/// so the whole game shares one look (flat fills, a dark plum outline, a soft top highlight).
namespace artkit {

/// Draws a w x h picture with fn and returns it.
toolcommon::RgbaImage draw(int w, int h, const std::function<void(Canvas&)>& fn);

/// Horizontal pill button with a lighter top half; pressed draws it darker and 2 px lower.
void button(Canvas& c, double x, double y, double w, double h, const Color& color, bool pressed = false);
/// Button with a word on it.
void wordButton(Canvas& c, double w, double h, const Color& color, const std::string& text, Lang lang,
                bool pressed = false);
/// Rounded panel with a frame.
void panel(Canvas& c, double x, double y, double w, double h, const Color& fillColor, const Color& frame);
/// A title word on a ribbon.
void ribbonTitle(Canvas& c, double w, double h, const Color& color, const std::string& text, Lang lang);
/// Big outlined word, no background.
void bigWord(Canvas& c, double w, double h, const std::string& text, Lang lang, const Color& color,
             double size);

/// Plain lines of text for light panels: no outline, one size for all lines (the largest up to
/// size that fits w x h), centred.
void paragraph(Canvas& c, double w, double h, const std::string& text, Lang lang, const Color& color,
               double size);
/// Splits a word of words.txt at its "\\n" line breaks.
std::vector<std::string> lines(const std::string& text);

void diamond(Canvas& c, double cx, double cy, double r);
void coin(Canvas& c, double cx, double cy, double r, const Color& color);
void starShape(Canvas& c, double cx, double cy, double r, const Color& color);
void heart(Canvas& c, double cx, double cy, double r);
void check(Canvas& c, double cx, double cy, double r);
void cross(Canvas& c, double cx, double cy, double r);
void padlock(Canvas& c, double cx, double cy, double s);
/// Chunky arrow pointing right (dir 0), left (1), up (2) or down (3).
void arrow(Canvas& c, double cx, double cy, double s, int dir, const Color& color);
void fish(Canvas& c, double cx, double cy, double s, const Color& color);

Color gold();
Color green();
Color blue();
Color red();
Color cream();

} // namespace artkit
