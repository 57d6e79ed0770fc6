#pragma once

#include "tools/assetgen/Color.h"
#include "tools/common/RgbaImage.h"

#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

enum class Lang
{
    zh,
    en
};

/// One picture being drawn: a cairo surface with the house style's helpers. Coordinates are
/// pixels with y downwards; path helpers add to the current path, fill/stroke helpers consume it.
class Canvas
{
public:
    Canvas(int width, int height);
    /// A vector picture written to an SVG file when the canvas is destroyed (text and
    /// image() are for raster canvases only).
    Canvas(int width, int height, const std::string& svgPath);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() { return m_cr; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    /// False when the surface could not be made (an SVG file that cannot be written).
    bool ok() const;

    /// The picture in straight RGBA.
    toolcommon::RgbaImage image();

    // Paths.
    void circle(double cx, double cy, double r);
    void ellipse(double cx, double cy, double rx, double ry);
    void roundRect(double x, double y, double w, double h, double r);
    void polygon(const std::vector<std::pair<double, double>>& points);
    void star(double cx, double cy, double outer, double inner, int points, double rotationDeg = -90);
    /// A regular polygon with n corners.
    void regular(double cx, double cy, double r, int n, double rotationDeg = -90);

    // Painting the current path.
    void fill(const Color& c);
    void stroke(const Color& c, double width);
    /// Fills, then outlines in the house outline colour (or the given one).
    void fillStroke(const Color& fillColor, double lineWidth = 2.0);
    void fillStroke(const Color& fillColor, const Color& line, double lineWidth);
    /// Vertical two-colour gradient fill of the current path.
    void fillVertical(const Color& top, const Color& bottom, double y0, double y1);

    /// Draws one line of text centred on (cx, cy), shrunk to fit maxWidth when given (> 0).
    /// Chinese is set in the CJK font, English in a bold sans.
    void text(const std::string& utf8, double cx, double cy, double size, const Color& fillColor,
              const Color& outline, double outlineWidth, Lang lang, double maxWidth = 0);
    /// Width and height the text would take at that size.
    static std::pair<double, double> measureText(const std::string& utf8, double size, Lang lang);

    /// Paints a picture with its top-left corner at (x, y), scaled, with an overall alpha.
    void drawImage(const toolcommon::RgbaImage& img, double x, double y, double scale = 1.0,
                   double alpha = 1.0);
    /// Paints a picture centred on (cx, cy), scaled to fit a box of w x h (keeping its proportions).
    void drawImageFit(const toolcommon::RgbaImage& img, double cx, double cy, double w, double h,
                      double alpha = 1.0);
    /// A grey, darker copy of a picture (for locked and unaffordable variants).
    static toolcommon::RgbaImage greyed(const toolcommon::RgbaImage& img, double darken = 0.35);

    void save() { cairo_save(m_cr); }
    void restore() { cairo_restore(m_cr); }
    void translate(double x, double y) { cairo_translate(m_cr, x, y); }
    void rotate(double deg) { cairo_rotate(m_cr, deg * 3.14159265358979 / 180.0); }
    void scale(double sx, double sy) { cairo_scale(m_cr, sx, sy); }
    void setAlpha(double a) { m_groupAlpha = a; }

    /// The house outline colour.
    static Color outlineColor() { return Color::hex("#2b2035"); }

private:
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    int m_width;
    int m_height;
    double m_groupAlpha = 1.0;
};
