/*
 * Draws shapes, text and pictures through one cairo context and hands the result back as straight
 * RGBA. Path helpers only collect geometry in the context's current path, and a fill or stroke
 * then paints that path and clears it, so shapes come first and colour second. The group alpha
 * multiplies the opacity of whatever is painted after it is set. Text goes through a shared Pango
 * layout builder, so measuring and drawing use the same font settings. Cairo stores pixels with
 * colour premultiplied by alpha, so pictures are converted on the way in and on the way out.
 */
#include "tools/assetgen/Canvas.h"

#include <cairo-svg.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

// The caller owns the returned layout and must release it with g_object_unref.
PangoLayout* makeLayout(cairo_t* cr, const std::string& utf8, double size, Lang lang)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // Fixed rendering options so the output never depends on the desktop's font settings.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Unrounded glyph advances let text width follow the font size closely, which the
    // shrink-to-fit step in text() relies on.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    // The layout must be told that its context changed, or it could keep using results from the
    // old options.
    pango_layout_context_changed(layout);

    PangoFontDescription* desc = pango_font_description_from_string(
        lang == Lang::zh ? "WenQuanYi Micro Hei Bold" : "DejaVu Sans Bold");
    // An absolute size is in device units rather than points, so the screen resolution does not
    // affect it.
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, utf8.c_str(), -1);
    return layout;
}

} // namespace

Canvas::Canvas(int width, int height) : m_width(width), m_height(height)
{
    // Nothing is checked here: cairo returns an object in an error state instead of null, and ok()
    // reads that state later.
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    m_cr = cairo_create(m_surface);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::Canvas(int width, int height, const std::string& svgPath) : m_width(width), m_height(height)
{
    m_surface = cairo_svg_surface_create(svgPath.c_str(), width, height);
    m_cr = cairo_create(m_surface);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
}

bool Canvas::ok() const
{
    return cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS &&
           cairo_status(m_cr) == CAIRO_STATUS_SUCCESS;
}

Canvas::~Canvas()
{
    // The context holds its own reference to the surface. Dropping the last reference finishes the
    // surface, which completes the file for an SVG canvas.
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

toolcommon::RgbaImage Canvas::image()
{
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(m_surface);
    toolcommon::RgbaImage out(m_width, m_height);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    for (int y = 0; y < m_height; ++y) {
        // Rows are stepped by the stride, in bytes, because cairo may pad them. Each pixel is a
        // native-endian 32-bit value with alpha in the top byte.
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < m_width; ++x) {
            const uint32_t p = row[x];
            const int a = (p >> 24) & 0xff;
            int r = (p >> 16) & 0xff;
            int g = (p >> 8) & 0xff;
            int b = p & 0xff;
            // Undoes the premultiplication, rounding to nearest: alpha 128 with stored red 64
            // gives (64 * 255 + 64) / 128 = 128. Alpha 0 is skipped to avoid dividing by zero, and
            // alpha 255 needs no change.
            if (a > 0 && a < 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            uint8_t* o = out.at(x, y);
            o[0] = static_cast<uint8_t>(r > 255 ? 255 : r);
            o[1] = static_cast<uint8_t>(g > 255 ? 255 : g);
            o[2] = static_cast<uint8_t>(b > 255 ? 255 : b);
            o[3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

void Canvas::circle(double cx, double cy, double r)
{
    // Starting a new sub-path stops cairo from joining the arc to the previous shape with a line.
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(m_cr);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry)
{
    // Adds a unit circle under a stretched matrix. The path keeps its transformed points after the
    // restore, so a later stroke has an even width instead of a stretched one.
    cairo_save(m_cr);
    cairo_translate(m_cr, cx, cy);
    cairo_scale(m_cr, rx, ry);
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(m_cr);
    cairo_restore(m_cr);
}

void Canvas::roundRect(double x, double y, double w, double h, double r)
{
    // The radius is capped at half the shorter side so corners cannot overlap: a 20 x 10 box asked
    // for radius 8 gets 5.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(m_cr);
    // Cairo links each arc to the end of the one before, so the four corners in this order also
    // produce the straight sides.
    cairo_arc(m_cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(m_cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(m_cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(m_cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(m_cr);
}

void Canvas::polygon(const std::vector<std::pair<double, double>>& points)
{
    if (points.empty()) {
        return;
    }
    cairo_new_sub_path(m_cr);
    cairo_move_to(m_cr, points[0].first, points[0].second);
    for (std::size_t i = 1; i < points.size(); ++i) {
        cairo_line_to(m_cr, points[i].first, points[i].second);
    }
    cairo_close_path(m_cr);
}

// Outer and inner corners alternate, 180 / points degrees apart: 5 points give 10 corners at 36
// degree steps. With y downwards, a rotation of -90 puts the first tip at the top. Zero points
// leave the list empty and add no path.
void Canvas::star(double cx, double cy, double outer, double inner, int points, double rotationDeg)
{
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = (rotationDeg + i * 180.0 / points) * kPi / 180.0;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    polygon(pts);
}

// The radius reaches to the corners, not the sides; n = 4 at -90 degrees gives a diamond.
void Canvas::regular(double cx, double cy, double r, int n, double rotationDeg)
{
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < n; ++i) {
        const double a = (rotationDeg + i * 360.0 / n) * kPi / 180.0;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    polygon(pts);
}

void Canvas::fill(const Color& c)
{
    cairo_set_source_rgba(m_cr, c.r, c.g, c.b, c.a * m_groupAlpha);
    cairo_fill(m_cr);
}

// The width is measured in the current user space, so an active scale thickens or thins the line
// too.
void Canvas::stroke(const Color& c, double width)
{
    cairo_set_source_rgba(m_cr, c.r, c.g, c.b, c.a * m_groupAlpha);
    cairo_set_line_width(m_cr, width);
    cairo_stroke(m_cr);
}

void Canvas::fillStroke(const Color& fillColor, double lineWidth)
{
    fillStroke(fillColor, outlineColor(), lineWidth);
}

void Canvas::fillStroke(const Color& fillColor, const Color& line, double lineWidth)
{
    cairo_set_source_rgba(m_cr, fillColor.r, fillColor.g, fillColor.b, fillColor.a * m_groupAlpha);
    // The path has to survive the fill because the stroke needs it; the line then covers the edge
    // of the fill.
    cairo_fill_preserve(m_cr);
    stroke(line, lineWidth);
}

// The gradient runs from y0 to y1 in user space, and beyond those the end colours simply continue.
void Canvas::fillVertical(const Color& top, const Color& bottom, double y0, double y1)
{
    cairo_pattern_t* pat = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(pat, 0, top.r, top.g, top.b, top.a * m_groupAlpha);
    cairo_pattern_add_color_stop_rgba(pat, 1, bottom.r, bottom.g, bottom.b, bottom.a * m_groupAlpha);
    cairo_set_source(m_cr, pat);
    cairo_fill(m_cr);
    cairo_pattern_destroy(pat);
}

std::pair<double, double> Canvas::measureText(const std::string& utf8, double size, Lang lang)
{
    // A static method has no canvas to use, so a tiny scratch surface supplies the context. The
    // result is the logical box in whole pixels, not the inked area.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(s);
    PangoLayout* layout = makeLayout(cr, utf8, size, lang);
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return {static_cast<double>(logical.width), static_cast<double>(logical.height)};
}

void Canvas::text(const std::string& utf8, double cx, double cy, double size, const Color& fillColor,
                  const Color& outline, double outlineWidth, Lang lang, double maxWidth)
{
    if (maxWidth > 0) {
        auto [w, h] = measureText(utf8, size, lang);
        (void)h;
        // Scales the size by the room left after the outline: width 200, outline 4 and limit 104
        // turn size 40 into 40 * 100 / 200 = 20. Text that already fits is never enlarged.
        if (w + outlineWidth > maxWidth && w > 0) {
            size = size * (maxWidth - outlineWidth) / w;
        }
    }
    PangoLayout* layout = makeLayout(m_cr, utf8, size, lang);
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // The ink offset is subtracted because the layout is placed by its own origin: ink.x 2 and
    // width 40 around cx 100 start the layout at 78, so the ink spans 80 to 120.
    cairo_save(m_cr);
    // Centre the inked glyphs, not the line box, so words sit visually in the middle.
    cairo_move_to(m_cr, cx - ink.x - ink.width / 2.0, cy - ink.y - ink.height / 2.0);
    pango_cairo_layout_path(m_cr, layout);
    if (outlineWidth > 0) {
        cairo_set_source_rgba(m_cr, outline.r, outline.g, outline.b, outline.a * m_groupAlpha);
        // The line is doubled because its inner half is painted over by the fill, leaving
        // outlineWidth visible outside an opaque glyph.
        cairo_set_line_width(m_cr, outlineWidth * 2);
        cairo_stroke_preserve(m_cr);
    }
    cairo_set_source_rgba(m_cr, fillColor.r, fillColor.g, fillColor.b, fillColor.a * m_groupAlpha);
    cairo_fill(m_cr);
    cairo_restore(m_cr);
    g_object_unref(layout);
}

void Canvas::drawImage(const toolcommon::RgbaImage& img, double x, double y, double scale, double alpha)
{
    if (img.width <= 0 || img.height <= 0) {
        return;
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int yy = 0; yy < img.height; ++yy) {
        auto* row = reinterpret_cast<uint32_t*>(data + yy * stride);
        for (int xx = 0; xx < img.width; ++xx) {
            const uint8_t* p = img.at(xx, yy);
            const uint32_t a = p[3];
            // Premultiplies with rounding, as cairo expects: 200 at alpha 128 becomes 25727 / 255
            // = 100.
            const uint32_t r = (p[0] * a + 127) / 255;
            const uint32_t g = (p[1] * a + 127) / 255;
            const uint32_t b = (p[2] * a + 127) / 255;
            row[xx] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Cairo must be told about pixels written behind its back before the surface is used as a
    // source.
    cairo_surface_mark_dirty(s);
    cairo_save(m_cr);
    // Translating before scaling keeps x and y in the caller's units, unaffected by scale.
    cairo_translate(m_cr, x, y);
    cairo_scale(m_cr, scale, scale);
    cairo_set_source_surface(m_cr, s, 0, 0);
    cairo_paint_with_alpha(m_cr, alpha * m_groupAlpha);
    cairo_restore(m_cr);
    cairo_surface_destroy(s);
}

void Canvas::drawImageFit(const toolcommon::RgbaImage& img, double cx, double cy, double w, double h,
                          double alpha)
{
    if (img.width <= 0 || img.height <= 0) {
        return;
    }
    // The tighter side decides: 100 x 50 in a 60 x 60 box gets min(0.6, 1.2) = 0.6 and is drawn 60
    // x 30. Small pictures are enlarged in the same way.
    const double scale = std::min(w / img.width, h / img.height);
    drawImage(img, cx - img.width * scale / 2, cy - img.height * scale / 2, scale, alpha);
}

toolcommon::RgbaImage Canvas::greyed(const toolcommon::RgbaImage& img, double darken)
{
    toolcommon::RgbaImage out = img;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            uint8_t* p = out.at(x, y);
            // The weights add up to 1, so a darken value from 0 to 1 keeps the result within a
            // byte: white at 0.35 becomes 165. Alpha is left as it was.
            const double lum = (0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]) * (1 - darken);
            p[0] = p[1] = p[2] = static_cast<uint8_t>(lum);
        }
    }
    return out;
}
