// The enemy kinds: round, boxy, pointed, drop-shaped and flying monsters in their own colours,
// each with walking frames; bosses are larger and crowned.
#include "tools/assetgen/ArtKit.h"
#include "tools/assetgen/Groups.h"

#include <cmath>

using artkit::draw;
using toolcommon::SpriteSheet;

namespace {

// Comes from a function rather than another file's global, so start-up order between files does
// not matter.
const Color kInk = Canvas::outlineColor();
const Color kWhite{1, 1, 1, 1};

struct EnemyLook
{
    // Selects the outline in bodyPath; "bat" also means flying, with wings and no feet.
    std::string body;
    Color color;
    Color belly;
    // One extra such as "horns" or "tail"; a name that paintEnemy does not test for adds nothing.
    std::string feature;
};

// The count sets both how many pictures are written and how far the phase moves per frame.
int walkFrames(int kind)
{
    return (kind == 14 || kind == 15 || kind == 20 || kind == 21 || kind == 107 || kind == 108) ? 4 : 2;
}

// Adds a body outline around the origin without painting it. Any name not matched here becomes the
// plain ellipse.
void bodyPath(Canvas& c, const std::string& body)
{
    if (body == "square") {
        c.roundRect(-18, -18, 36, 34, 9);
    } else if (body == "tri") {
        cairo_t* cr = c.cr();
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, -24);
        cairo_curve_to(cr, 10, -16, 22, 4, 19, 12);
        cairo_curve_to(cr, 16, 18, -16, 18, -19, 12);
        cairo_curve_to(cr, -22, 4, -10, -16, 0, -24);
        cairo_close_path(cr);
    } else if (body == "drop") {
        cairo_t* cr = c.cr();
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, -24);
        cairo_curve_to(cr, 6, -14, 19, -6, 19, 4);
        cairo_curve_to(cr, 19, 14, 10, 17, 0, 17);
        cairo_curve_to(cr, -10, 17, -19, 14, -19, 4);
        cairo_curve_to(cr, -19, -6, -6, -14, 0, -24);
        cairo_close_path(cr);
    } else {
        c.ellipse(0, 0, 20, 17);
    }
}

// Paints back to front: shadow, feet, wings, tail and spikes, then the body over their inner ends,
// and finally the head extras and face. Shapes use local coordinates centred on the body, so one
// set of numbers serves both picture sizes.
void paintEnemy(Canvas& c, const EnemyLook& k, int frame, int frames, bool boss)
{
    const double w = c.width(), h = c.height();
    const double scale = boss ? 1.32 : w / 64.0;
    const bool flying = k.body == "bat";
    // Spreads one full cycle over the frames: with 4 frames the sine runs 0, 1, 0, -1, so a flyer
    // bobs by 0, 3, 0, -3.
    const double phase = frame * 2 * M_PI / frames;
    const double bob = flying ? std::sin(phase) * 3 : (frame % 2 ? -2.0 : 0.0);
    // Shadow at the feet: the picture's anchor sits a tenth of its height above the bottom.
    c.ellipse(w / 2, h * 0.9, w * 0.3, h * 0.05);
    c.fill(kInk.withAlpha(0.3));
    c.save();
    // Moves the origin to the body's centre. A 60 x 58 picture has scale 0.9375, which puts it at
    // 52.2 - 20.6 = 31.6. Flyers sit higher above the shadow, which was painted before this
    // transform and so stays still.
    c.translate(w / 2, h * 0.9 - (flying ? 30 : 22) * scale + bob * scale);
    c.scale(scale, scale);
    if (!flying) {
        // Feet step in turn.
        const double step = frame % 2 ? 3 : -3;
        for (int s = -1; s <= 1; s += 2) {
            // Subtracting bob cancels the body's movement, so the feet stay on the ground while
            // the body rises. Their centres are at x -12 and 12 on even frames, -6 and 6 on odd
            // ones.
            c.ellipse(s * 9 + (s < 0 ? step : -step), 19 - bob, 7, 4.5);
            c.fillStroke(k.color.darker(0.25), 2);
        }
    }
    if (k.feature == "wings" || flying) {
        const double flap = std::sin(phase) * 10;
        for (int s = -1; s <= 1; s += 2) {
            // Wing tips stay inside the cell-sized picture at every flap.
            c.polygon({{s * 14.0, -6},
                       {s * 28.0, -16 - flap},
                       {s * 25.0, -2 - flap * 0.3},
                       {s * 29.0, 6 - flap * 0.2},
                       {s * 16.0, 6}});
            c.fillStroke(k.color.darker(0.2), 2);
        }
    }
    if (k.feature == "tail") {
        const double wag = frame % 2 ? 4 : -4;
        cairo_move_to(c.cr(), 16, 8);
        cairo_curve_to(c.cr(), 26, 10, 24, -4 + wag, 27, -8 + wag);
        c.stroke(kInk, 5);
        // The first stroke cleared the path, so the same curve is built again. The narrower line
        // on top leaves an ink rim of 1.25 on each side.
        cairo_move_to(c.cr(), 16, 8);
        cairo_curve_to(c.cr(), 26, 10, 24, -4 + wag, 27, -8 + wag);
        c.stroke(k.color, 2.5);
    }
    if (k.feature == "spikes") {
        // Only the tips show, since the body is painted over the middle. The ring turns 8 degrees
        // per frame.
        c.star(0, 0, 24, 17, 10, -90 + frame * 8);
        c.fillStroke(k.belly, 2);
    }
    // A bat's body uses the ellipse, its wings having been painted already.
    bodyPath(c, k.body == "bat" ? "blob" : k.body);
    c.fillStroke(k.color, 2.4);
    c.ellipse(0, 7, 11, 7);
    c.fill(k.belly);
    c.ellipse(-8, -9, 6, 3);
    c.fill(Color{1, 1, 1, 0.4});
    if (k.feature == "ears") {
        for (int s = -1; s <= 1; s += 2) {
            c.ellipse(s * 13, -16, 5, 8);
            c.fillStroke(k.color, 2);
            c.ellipse(s * 13, -16, 2.5, 5);
            c.fill(k.belly);
        }
    } else if (k.feature == "horns") {
        for (int s = -1; s <= 1; s += 2) {
            c.polygon({{s * 8.0, -14}, {s * 16.0, -25}, {s * 15.0, -12}});
            c.fillStroke(Color::hex("#fff3dc"), 2);
        }
    } else if (k.feature == "antenna") {
        const double sway = frame % 2 ? 2 : -2;
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(c.cr(), s * 5, -15);
            cairo_line_to(c.cr(), s * 9 + sway, -24);
            c.stroke(kInk, 2);
            c.circle(s * 9 + sway, -24, 2.8);
            c.fillStroke(k.belly, 1.5);
        }
    } else if (k.feature == "fins") {
        c.polygon({{-4, -16}, {2, -28}, {8, -14}});
        c.fillStroke(k.belly, 2);
    }
    // Face: angry brows for bosses, round eyes for everyone.
    for (int s = -1; s <= 1; s += 2) {
        c.circle(s * 7, -3, 5);
        c.fillStroke(kWhite, 1.6);
        c.circle(s * 7 - 1, -2, 2.3);
        c.fill(kInk);
        if (boss) {
            cairo_move_to(c.cr(), s * 12, -10);
            cairo_line_to(c.cr(), s * 3, -7);
            c.stroke(kInk, 2.5);
        }
    }
    if (boss) {
        c.polygon({{-7, 6}, {7, 6}, {5, 11}, {-5, 11}});
        c.fillStroke(Color::hex("#5a1a2a"), 1.5);
        c.polygon({{-5, 6}, {-3, 9}, {-1, 6}});
        c.fill(kWhite);
        c.polygon({{1, 6}, {3, 9}, {5, 6}});
        c.fill(kWhite);
        // The crown's base follows the top of the body: pointed shapes reach y -24, while the
        // ellipse ends at -17.
        const double cy = k.body == "tri" || k.body == "drop" ? -23 : -17;
        c.polygon(
            {{-10, cy}, {-10, cy - 9}, {-5, cy - 4}, {0, cy - 11}, {5, cy - 4}, {10, cy - 9}, {10, cy}});
        c.fillStroke(artkit::gold(), 1.8);
    } else {
        cairo_new_sub_path(c.cr());
        // With y downwards, this arc passes through the lowest point of the circle and so makes a
        // smile.
        cairo_arc(c.cr(), 0, 6, 3.5, 0.2, M_PI - 0.2);
        c.stroke(kInk, 1.8);
    }
    c.restore();
}

} // namespace

// Turns each enemy row into its walking frames and writes them as one sheet. A row with fewer than
// five fields stops the run before anything is written.
bool generateEnemySheet(AssetContext& ctx, int)
{
    SpriteSheet s;
    for (const auto& row : ctx.enemies().rows()) {
        if (row.size() < 5) {
            ctx.fail("enemies.txt: short row");
            return false;
        }
        const int kind = std::atoi(row[0].c_str());
        // The fields after the kind number are body, colour, belly colour and feature, in that
        // order.
        const EnemyLook look{row[1], Color::hex(row[2]), Color::hex(row[3]), row[4]};
        // Kind numbers from 100 up are bosses, with a larger picture, a crown and a fierce face.
        const bool boss = kind > 99;
        const int w = boss ? 96 : 60;
        const int h = boss ? 88 : 58;
        const int frames = walkFrames(kind);
        for (int f = 0; f < frames; ++f) {
            // The name carries the kind and the frame counted from 0, for example
            // enemy_14_move_3.png for the last of four.
            s.add("enemy_" + std::to_string(kind) + "_move_" + std::to_string(f) + ".png",
                  draw(w, h, [&](Canvas& c) { paintEnemy(c, look, f, frames, boss); }));
        }
    }
    return ctx.writeSheet(s, "base_enemy.plist");
}
