/*
 * Draws the shared buttons, panels, lettering and icons onto a Canvas. Each piece lays a path and
 * then fills or strokes it, working from back to front so that later parts cover earlier ones.
 * Coordinates grow downwards, and most details are fractions of the given size, often with a least
 * line width so that small icons keep a visible outline. The helpers hold no state between calls,
 * so what is drawn depends on the arguments and the canvas alone.
 */
#include "tools/assetgen/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace artkit {

Color gold()
{
    return Color::hex("#ffc83d");
}
Color green()
{
    return Color::hex("#5cc85a");
}
Color blue()
{
    return Color::hex("#4aa3e8");
}
Color red()
{
    return Color::hex("#e8524a");
}
Color cream()
{
    return Color::hex("#fff4dc");
}

toolcommon::RgbaImage draw(int w, int h, const std::function<void(Canvas&)>& fn)
{
    Canvas c(w, h);
    fn(c);
    return c.image();
}

// The face is h - 5 tall, which leaves room below it for the lip and for the shift of a pressed
// button. At rest the lip shows 2.5 px under the face; pressed, the face moves by 2 and the lip by
// 1, so 1.5 px remain.
void button(Canvas& c, double x, double y, double w, double h, const Color& color, bool pressed)
{
    const Color base = pressed ? color.darker(0.2) : color;
    const double dy = pressed ? 2 : 0;
    const double r = h / 2.4;
    // Shadow lip under the button.
    c.roundRect(x + 1, y + 4 + dy * 0.5, w - 2, h - 5, r);
    c.fill(Canvas::outlineColor().withAlpha(0.35));
    c.roundRect(x + 1.5, y + 1.5 + dy, w - 3, h - 5, r);
    c.fillStroke(base, 2.5);
    c.roundRect(x + 6, y + 4.5 + dy, w - 12, (h - 5) * 0.38, r * 0.6);
    c.fill(Color{1, 1, 1, 0.35});
}

void wordButton(Canvas& c, double w, double h, const Color& color, const std::string& text, Lang lang,
                bool pressed)
{
    button(c, 0, 0, w, h, color, pressed);
    // This must match the shift in button(), or the word would not move with the face. For h = 65
    // the face is 60 tall and its middle lies at 31.5, or 33.5 when pressed; the text size is 31.2
    // for Chinese and 27.6 otherwise.
    const double dy = pressed ? 2 : 0;
    const double size = (h - 5) * (lang == Lang::zh ? 0.52 : 0.46);
    c.text(text, w / 2, (h - 5) / 2 + 1.5 + dy, size, Color{1, 1, 1, 1}, Canvas::outlineColor(), 2.2, lang,
           w - 16);
}

void panel(Canvas& c, double x, double y, double w, double h, const Color& fillColor, const Color& frame)
{
    c.roundRect(x + 2, y + 2, w - 4, h - 4, 18);
    c.fillStroke(frame, 3);
    c.roundRect(x + 10, y + 10, w - 20, h - 20, 12);
    c.fillStroke(fillColor, frame.darker(0.35), 2);
}

void ribbonTitle(Canvas& c, double w, double h, const Color& color, const std::string& text, Lang lang)
{
    // The tails hang lower than the band by t. For h = 100, t is 18: the tails span 22 to 98 and
    // the band 2 to 80. The tails come first because the band, starting at 0.08 w, has to cover
    // their inner ends at 0.12 w. Their fifth point cuts the notch in the outer edge.
    const double t = h * 0.18;
    c.polygon({{0, t + 4}, {w * 0.12, t + 4}, {w * 0.12, h - 2}, {0, h - 2}, {w * 0.05, (t + h) / 2 + 1}});
    c.fillStroke(color.darker(0.25), 2);
    c.polygon({{w, t + 4}, {w * 0.88, t + 4}, {w * 0.88, h - 2}, {w, h - 2}, {w * 0.95, (t + h) / 2 + 1}});
    c.fillStroke(color.darker(0.25), 2);
    c.roundRect(w * 0.08, 2, w * 0.84, h - t - 4, 8);
    c.fillStroke(color, 2.5);
    c.roundRect(w * 0.1, 6, w * 0.8, (h - t) * 0.3, 6);
    c.fill(Color{1, 1, 1, 0.3});
    c.text(text, w / 2, (h - t) / 2, (h - t) * 0.5, Color{1, 1, 1, 1}, Canvas::outlineColor(), 2.5, lang,
           w * 0.76);
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::string rest = text;
    std::size_t pos;
    // The search is for the two characters backslash and n, not for a real line break, hence the
    // step of 2. Text without a break, even empty text, still gives one row; bigWord() and
    // paragraph() need this because they compute rows.size() - 1 on an unsigned value.
    while ((pos = rest.find("\\n")) != std::string::npos) {
        out.push_back(rest.substr(0, pos));
        rest = rest.substr(pos + 2);
    }
    out.push_back(rest);
    return out;
}

void bigWord(Canvas& c, double w, double h, const std::string& text, Lang lang, const Color& color,
             double size)
{
    const std::vector<std::string> rows = lines(text);
    const double lineHeight = size * 1.3;
    // This is the middle of the first row, chosen so that the whole block is centred. Three rows
    // at size 20 are 26 apart and sit at h / 2 - 26, h / 2 and h / 2 + 26.
    const double top = h / 2 - lineHeight * (rows.size() - 1) / 2.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        c.text(rows[i], w / 2, top + i * lineHeight, size, color, Canvas::outlineColor(), size * 0.09 + 1,
               lang, w - 8);
    }
}

void paragraph(Canvas& c, double w, double h, const std::string& text, Lang lang, const Color& color,
               double size)
{
    const std::vector<std::string> rows = lines(text);
    // One size for every line, so a long line does not end up smaller than its neighbours.
    double widest = 0;
    for (const auto& r : rows) {
        widest = std::max(widest, Canvas::measureText(r, size, lang).first);
    }
    // Width is fitted before height. The second step can only shrink the text further, so rows
    // that fit the width here still fit afterwards.
    if (widest > w - 8) {
        size *= (w - 8) / widest;
    }
    const double lineHeight = size * (lang == Lang::zh ? 1.45 : 1.35);
    if (lineHeight * rows.size() > h - 4) {
        // Five rows at size 20 with the factor 1.35 need 135; if h is 104, only 100 are free and
        // the size drops to about 14.8.
        size *= (h - 4) / (lineHeight * rows.size());
    }
    // The spacing is worked out again because the size may just have changed; the old lineHeight
    // would spread the rows beyond the panel.
    const double step = size * (lang == Lang::zh ? 1.45 : 1.35);
    const double top = h / 2 - step * (rows.size() - 1) / 2.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        c.text(rows[i], w / 2, top + i * step, size, color, color, 0, lang);
    }
}

void diamond(Canvas& c, double cx, double cy, double r)
{
    c.polygon({{cx - r, cy - r * 0.3},
               {cx - r * 0.55, cy - r * 0.8},
               {cx + r * 0.55, cy - r * 0.8},
               {cx + r, cy - r * 0.3},
               {cx, cy + r}});
    // The outline stays 1.5 wide up to a radius of 12.5 and grows with the diamond from there.
    c.fillStroke(Color::hex("#5fd3ff"), std::max(1.5, r * 0.12));
    c.polygon({{cx - r * 0.55, cy - r * 0.8},
               {cx + r * 0.55, cy - r * 0.8},
               {cx + r, cy - r * 0.3},
               {cx - r, cy - r * 0.3}});
    c.fill(Color::hex("#b8f0ff"));
    c.polygon({{cx - r * 0.35, cy - r * 0.3}, {cx + r * 0.35, cy - r * 0.3}, {cx, cy + r * 0.9}});
    c.fill(Color::hex("#2fb0e8").withAlpha(0.6));
}

void coin(Canvas& c, double cx, double cy, double r, const Color& color)
{
    c.circle(cx, cy, r);
    c.fillStroke(color, std::max(1.5, r * 0.14));
    c.circle(cx, cy, r * 0.66);
    c.stroke(color.darker(0.3), std::max(1.0, r * 0.1));
    c.ellipse(cx - r * 0.3, cy - r * 0.35, r * 0.22, r * 0.14);
    c.fill(Color{1, 1, 1, 0.6});
}

void starShape(Canvas& c, double cx, double cy, double r, const Color& color)
{
    c.star(cx, cy, r, r * 0.48, 5);
    c.fillStroke(color, std::max(1.5, r * 0.12));
}

void heart(Canvas& c, double cx, double cy, double r)
{
    cairo_t* cr = c.cr();
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + r * 0.9);
    // The two curves mirror each other: the first climbs the left side from the bottom tip to the
    // notch, the second returns down the right side.
    cairo_curve_to(cr, cx - r * 1.4, cy - r * 0.1, cx - r * 0.7, cy - r * 1.2, cx, cy - r * 0.45);
    cairo_curve_to(cr, cx + r * 0.7, cy - r * 1.2, cx + r * 1.4, cy - r * 0.1, cx, cy + r * 0.9);
    cairo_close_path(cr);
    c.fillStroke(red(), std::max(1.5, r * 0.12));
}

void check(Canvas& c, double cx, double cy, double r)
{
    c.circle(cx, cy, r);
    c.fillStroke(green(), 2);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, cx - r * 0.5, cy);
    cairo_line_to(cr, cx - r * 0.1, cy + r * 0.4);
    cairo_line_to(cr, cx + r * 0.55, cy - r * 0.4);
    c.stroke(Color{1, 1, 1, 1}, r * 0.28);
}

void cross(Canvas& c, double cx, double cy, double r)
{
    c.circle(cx, cy, r);
    c.fillStroke(Color::hex("#9e9e9e"), 2);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, cx - r * 0.4, cy - r * 0.4);
    cairo_line_to(cr, cx + r * 0.4, cy + r * 0.4);
    // A second move starts a separate bar; a line here would join the two strokes of the cross.
    cairo_move_to(cr, cx + r * 0.4, cy - r * 0.4);
    cairo_line_to(cr, cx - r * 0.4, cy + r * 0.4);
    c.stroke(Color{1, 1, 1, 1}, r * 0.26);
}

void padlock(Canvas& c, double cx, double cy, double s)
{
    cairo_t* cr = c.cr();
    // Without a new sub-path, cairo_arc would draw a line from any current point to the start of
    // the arc. The arc from pi to 2 pi runs over the top because y grows downwards.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - s * 0.1, s * 0.3, M_PI, 2 * M_PI);
    c.stroke(Canvas::outlineColor(), s * 0.2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - s * 0.1, s * 0.3, M_PI, 2 * M_PI);
    // The same arc is stroked again, narrower, which leaves a dark edge of 0.045 s on both sides
    // of the grey.
    c.stroke(Color::hex("#c0c8d0"), s * 0.11);
    c.roundRect(cx - s * 0.45, cy - s * 0.1, s * 0.9, s * 0.6, s * 0.1);
    c.fillStroke(gold(), std::max(2.0, s * 0.06));
    c.circle(cx, cy + s * 0.15, s * 0.08);
    c.fill(Canvas::outlineColor());
    c.roundRect(cx - s * 0.03, cy + s * 0.15, s * 0.06, s * 0.18, s * 0.02);
    c.fill(Canvas::outlineColor());
}

void arrow(Canvas& c, double cx, double cy, double s, int dir, const Color& color)
{
    c.save();
    c.translate(cx, cy);
    static const double kRot[4] = {0, 180, -90, 90};
    // The mask keeps the index within the table: 4 wraps to 0 and -1 becomes 3. The shape below
    // points right around the origin, so moving to the centre first and then turning spins it in
    // place; -90 points up.
    c.rotate(kRot[dir & 3]);
    c.polygon({{-s * 0.5, -s * 0.2},
               {0, -s * 0.2},
               {0, -s * 0.45},
               {s * 0.5, 0},
               {0, s * 0.45},
               {0, s * 0.2},
               {-s * 0.5, s * 0.2}});
    c.fillStroke(color, std::max(2.0, s * 0.07));
    c.restore();
}

void fish(Canvas& c, double cx, double cy, double s, const Color& color)
{
    // The fish looks left. Its tail is drawn first so that the body, which reaches cx + 0.4 s,
    // hides the tail's tip at cx + 0.35 s.
    c.polygon({{cx + s * 0.35, cy}, {cx + s * 0.62, cy - s * 0.28}, {cx + s * 0.62, cy + s * 0.28}});
    c.fillStroke(color.darker(0.15), 2);
    c.ellipse(cx - s * 0.05, cy, s * 0.45, s * 0.3);
    c.fillStroke(color, 2);
    c.circle(cx - s * 0.25, cy - s * 0.05, s * 0.08);
    c.fillStroke(Color{1, 1, 1, 1}, 1.5);
    c.circle(cx - s * 0.23, cy - s * 0.05, s * 0.035);
    c.fill(Canvas::outlineColor());
}

} // namespace artkit
