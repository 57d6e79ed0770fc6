// contactsheet: lays every frame of a sprite sheet out in one picture with its name, on a
// checkerboard, so the art of a whole sheet can be looked at in one go.
//
//   contactsheet SHEET.plist OUT.png [columns] [scale] [filter]
//
// scale magnifies every frame (2 shows small art at twice its size); filter keeps only the frames
// whose name contains it. Labels drop the name part all frames share.
//
//   contactsheet --edges SHEET.plist
//
// lists the frames whose art touches the frame's border (often a shape cut off by its frame).
#include "tools/common/TextFile.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Frame
{
    std::string name;
    int x, y, w, h;
    std::string texture; // the texture it lies in, relative to the plist's folder
};

// The text of the <string> that follows `key` in xml[from, to), or empty.
std::string stringAfter(const std::string& xml, const std::string& key, std::size_t from, std::size_t to)
{
    const std::size_t k = xml.find("<key>" + key + "</key>", from);
    if (k == std::string::npos || k >= to) {
        return {};
    }
    const std::size_t s = xml.find("<string>", k) + 8;
    return xml.substr(s, xml.find("</string>", s) - s);
}

// Frames in the sheet's own texture, or in one their dictionary names.
std::vector<Frame> readFrames(const std::string& xml)
{
    std::vector<Frame> frames;
    std::size_t pos = xml.find("<key>frames</key>");
    const std::size_t end = xml.find("<key>metadata</key>");
    const std::string texture = stringAfter(xml, "textureFileName", end, xml.size());
    while (pos != std::string::npos) {
        const std::size_t k = xml.find("<key>", pos + 5);
        if (k == std::string::npos || k >= end) {
            break;
        }
        const std::size_t ke = xml.find("</key>", k);
        const std::string name = xml.substr(k + 5, ke - k - 5);
        const std::size_t f = xml.find("<string>{{", ke);
        Frame fr{name, 0, 0, 0, 0, texture};
        std::sscanf(xml.c_str() + f + 8, "{{%d,%d},{%d,%d}}", &fr.x, &fr.y, &fr.w, &fr.h);
        pos = xml.find("</dict>", f);
        const std::string own = stringAfter(xml, "textureFileName", f, pos);
        if (!own.empty()) {
            fr.texture = own;
        }
        frames.push_back(fr);
    }
    return frames;
}

// The sheet's textures, read once each; null (after a line saying so) when one does not read.
class Textures
{
public:
    explicit Textures(const char* plist) : m_folder(std::filesystem::path(plist).parent_path()) {}
    ~Textures()
    {
        for (auto& [name, surface] : m_read) {
            cairo_surface_destroy(surface);
        }
    }
    cairo_surface_t* of(const Frame& f)
    {
        auto found = m_read.find(f.texture);
        if (found != m_read.end()) {
            return found->second;
        }
        const auto path = m_folder / f.texture;
        cairo_surface_t* tex = cairo_image_surface_create_from_png(path.string().c_str());
        if (cairo_surface_status(tex) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot read %s\n", path.string().c_str());
            cairo_surface_destroy(tex);
            tex = nullptr;
        }
        return m_read[f.texture] = tex;
    }

private:
    std::filesystem::path m_folder;
    std::map<std::string, cairo_surface_t*> m_read;
};

// Opaque pixels on the outermost ring of a frame, read from the sheet's texture.
int edgePixels(cairo_surface_t* tex, const Frame& f)
{
    cairo_surface_flush(tex);
    const unsigned char* data = cairo_image_surface_get_data(tex);
    const int stride = cairo_image_surface_get_stride(tex);
    int count = 0;
    for (int y = 0; y < f.h; ++y) {
        for (int x = 0; x < f.w; ++x) {
            if (x != 0 && y != 0 && x != f.w - 1 && y != f.h - 1) {
                continue;
            }
            const auto* px = reinterpret_cast<const uint32_t*>(data + (f.y + y) * stride) + f.x + x;
            if ((*px >> 24) > 96) {
                ++count;
            }
        }
    }
    return count;
}

int listEdges(const char* plist)
{
    std::string text;
    toolcommon::readTextFile(plist, text);
    const auto frames = readFrames(text);
    Textures textures(plist);
    for (const auto& f : frames) {
        cairo_surface_t* tex = textures.of(f);
        if (!tex) {
            return 1;
        }
        const int n = edgePixels(tex, f);
        if (n > 0) {
            std::printf("%s %dx%d: %d border pixels\n", f.name.c_str(), f.w, f.h, n);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--edges") {
        return listEdges(argv[2]);
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: contactsheet SHEET.plist OUT.png [columns] [scale] [filter]\n");
        return 2;
    }
    std::string text;
    toolcommon::readTextFile(argv[1], text);
    auto frames = readFrames(text);
    const double zoom = argc > 4 ? std::max(0.25, std::atof(argv[4])) : 1.0;
    if (argc > 5) {
        const std::string filter = argv[5];
        frames.erase(std::remove_if(frames.begin(), frames.end(),
                                    [&](const Frame& f) { return f.name.find(filter) == std::string::npos; }),
                     frames.end());
    }
    // The shared start of all names says nothing; leave it out of the labels.
    std::size_t common = frames.empty() ? 0 : frames[0].name.size();
    for (const auto& f : frames) {
        std::size_t i = 0;
        while (i < common && i < f.name.size() && f.name[i] == frames[0].name[i]) {
            ++i;
        }
        common = i;
    }
    if (frames.size() < 2) {
        common = 0;
    }
    Textures textures(argv[1]);
    for (const auto& f : frames) {
        if (!textures.of(f)) {
            return 1;
        }
    }
    const int columns = argc > 3 ? std::atoi(argv[3]) : 8;
    int cellW = 90, cellH = 40;
    for (const auto& f : frames) {
        cellW = std::max(cellW, static_cast<int>(f.w * zoom) + 10);
        cellH = std::max(cellH, static_cast<int>(f.h * zoom) + 24);
    }
    cellW = std::min(cellW, static_cast<int>(210 * zoom));
    cellH = std::min(cellH, static_cast<int>(180 * zoom));
    const int rows = (static_cast<int>(frames.size()) + columns - 1) / columns;
    cairo_surface_t* out =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cellW, std::max(1, rows) * cellH);
    cairo_t* cr = cairo_create(out);
    for (int y = 0; y < rows * cellH; y += 8) {
        for (int x = 0; x < columns * cellW; x += 8) {
            const bool dark = ((x / 8) + (y / 8)) % 2;
            cairo_set_source_rgb(cr, dark ? 0.62 : 0.75, dark ? 0.66 : 0.79, dark ? 0.62 : 0.75);
            cairo_rectangle(cr, x, y, 8, 8);
            cairo_fill(cr);
        }
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto& f = frames[i];
        const int cx = static_cast<int>(i % columns) * cellW;
        const int cy = static_cast<int>(i / columns) * cellH;
        const double scale = std::min(zoom, std::min((cellW - 10.0) / f.w, (cellH - 24.0) / f.h));
        cairo_save(cr);
        cairo_translate(cr, cx + 5, cy + 4);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, textures.of(f), -f.x, -f.y);
        cairo_pattern_set_filter(cairo_get_source(cr), zoom >= 2 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
        cairo_rectangle(cr, 0, 0, f.w, f.h);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 0, 0, 0.5);
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, cx + 4.5, cy + 3.5, f.w * scale + 1, f.h * scale + 1);
        cairo_stroke(cr);
        PangoLayout* layout = pango_cairo_create_layout(cr);
        PangoFontDescription* desc = pango_font_description_from_string("DejaVu Sans 7");
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);
        const std::string label =
            f.name.substr(common) + " " + std::to_string(f.w) + "x" + std::to_string(f.h);
        pango_layout_set_text(layout, label.c_str(), -1);
        pango_layout_set_width(layout, (cellW - 4) * PANGO_SCALE);
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_START);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, cx + 3, cy + cellH - 16);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    }
    cairo_surface_write_to_png(out, argv[2]);
    cairo_destroy(cr);
    cairo_surface_destroy(out);
    return 0;
}
