// The game's icon: the fish in its bowl on a meadow tile, guarded by a small bottle tower. The
// desktop wants it in several pixel sizes (menus use 16 to 48, launchers 128 to 512) and as an
// SVG, and the window shows it in its title bar; all are drawn from one vector drawing.
#include "tools/assetgen/ArtKit.h"
#include "tools/assetgen/Groups.h"

#include <cairo.h>

#include <string>

namespace {

const double kDesign = 256;
const int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

void drawIcon(Canvas& c)
{
    const Color ink = Canvas::outlineColor();
    // The tile: a rounded square of meadow under a pale sky, as the first theme looks.
    c.roundRect(8, 8, 240, 240, 44);
    c.fillVertical(Color::hex("#9fe0ff"), Color::hex("#e8f8ff"), 8, 120);
    c.save();
    c.roundRect(8, 8, 240, 240, 44);
    cairo_clip(c.cr());
    c.ellipse(128, 250, 190, 96);
    c.fill(Color::hex("#7cc95a"));
    c.ellipse(128, 262, 170, 70);
    c.fill(Color::hex("#5fb043"));
    c.restore();
    c.roundRect(8, 8, 240, 240, 44);
    c.stroke(ink, 8);

    // The bowl with its water and the orange fish.
    const double cx = 140, cy = 138, r = 78;
    c.ellipse(cx, 222, 66, 10);
    c.fill(ink.withAlpha(0.3));
    c.roundRect(cx - 46, 200, 92, 24, 10);
    c.fillStroke(Color::hex("#8b5a2b"), ink, 6);
    c.circle(cx, cy, r);
    c.fill(Color::hex("#dff4ff").withAlpha(0.95));
    c.save();
    c.circle(cx, cy, r);
    cairo_clip(c.cr());
    c.roundRect(0, cy - r * 0.45, 256, 256, 0);
    c.fill(Color::hex("#62c0f0"));
    c.roundRect(0, cy - r * 0.45, 256, 10, 0);
    c.fill(Color::hex("#a8e2ff"));
    c.restore();
    c.circle(cx, cy, r);
    c.stroke(ink, 6);
    c.save();
    c.translate(cx + 4, cy + 16);
    c.scale(2.2, 2.2);
    artkit::fish(c, 0, 0, 48, Color::hex("#ff8a3d"));
    c.restore();
    // A glint on the glass.
    cairo_new_path(c.cr());
    cairo_arc(c.cr(), cx, cy, r - 14, 3.5, 4.3);
    c.stroke(Color{1, 1, 1, 0.8}, 8);

    // The bottle tower at the left, on its plinth.
    c.roundRect(22, 176, 60, 30, 8);
    c.fillStroke(Color::hex("#b08a5a"), ink, 6);
    c.roundRect(36, 112, 32, 68, 10);
    c.fillStroke(artkit::green(), ink, 6);
    c.roundRect(44, 88, 16, 28, 4);
    c.fillStroke(artkit::green().darker(0.15), ink, 6);
    c.roundRect(42, 130, 20, 22, 4);
    c.fill(Color{1, 1, 1, 0.85});
}

} // namespace

bool generateIcon(AssetContext& ctx, int)
{
    bool ok = true;
    for (int size : kSizes) {
        ok = ctx.writeImage("icons/quillmere_" + std::to_string(size) + ".png",
                            artkit::draw(size, size,
                                         [size](Canvas& c) {
                                             c.scale(size / kDesign, size / kDesign);
                                             drawIcon(c);
                                         })) &&
             ok;
    }
    {
        Canvas svg(static_cast<int>(kDesign), static_cast<int>(kDesign),
                   ctx.outDir() + "/icons/quillmere.svg");
        if (!svg.ok()) {
            ctx.fail("cannot write icons/quillmere.svg");
            return false;
        }
        drawIcon(svg);
    }
    return ok;
}
