/*
 * Paints a theme's scenery as vector shapes on a canvas the caller has sized, coloured from a
 * ThemePalette and varied by its theme number. Small painters for plants, rocks and boxes are
 * shared by the tile, object, background and vignette painters, which decide what covers what,
 * since later shapes hide earlier ones. Plants and rocks take the middle of their foot and a
 * scale, while boxes take a position and a size in canvas units. Scattered details come from a
 * Scatter made afresh inside the painter that needs it, seeded from its theme and tile number, so
 * no stream carries over between calls.
 */
#include "tools/assetgen/ThemePainter.h"

#include "tools/assetgen/ArtKit.h"

#include <cmath>
#include <cstdint>

namespace themepaint {

namespace {

const Color kInk = Canvas::outlineColor();
const Color kWhite{1, 1, 1, 1};

// A small deterministic number stream for scattering details.
struct Scatter
{
    uint32_t state;
    // The multiplication spreads neighbouring seeds far apart, so tiles numbered one after another
    // do not start alike. Unsigned arithmetic may wrap here without harm.
    explicit Scatter(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    // Steps the state and returns a number from 0 up to but not including 1. Each call uses up one
    // number, so adding a draw in a painter moves every detail drawn after it.
    double next()
    {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits are the better mixed ones in this kind of generator; divided by 2^24
        // they stay below 1.
        return (state >> 8) / 16777216.0;
    }
    double range(double a, double b) { return a + (b - a) * next(); }
};

// Paints one small ground detail at (x, y). Themes without a case of their own, 0, 3 and 8 among
// them, get grass.
void tuft(Canvas& c, const ThemePalette& p, double x, double y, double s)
{
    switch (p.theme) {
    case 1: // desert: pebbles
        c.ellipse(x, y, 3 * s, 2 * s);
        c.fill(p.ground2.darker(0.2));
        break;
    case 2: // snow: sparkles
        c.star(x, y, 3 * s, 1 * s, 4, 0);
        c.fill(kWhite);
        break;
    case 4: // lava: glowing cracks
        cairo_move_to(c.cr(), x - 4 * s, y);
        cairo_line_to(c.cr(), x, y - 2 * s);
        cairo_line_to(c.cr(), x + 4 * s, y + 1 * s);
        c.stroke(Color::hex("#ff6a2a").withAlpha(0.8), 1.5 * s);
        break;
    case 5: // sea: bubbles
        c.circle(x, y, 2 * s);
        c.stroke(kWhite.withAlpha(0.6), 1);
        break;
    case 6: // candy: sprinkles
        c.save();
        c.translate(x, y);
        // The angle comes from the position instead of a Scatter, so a sprinkle needs no extra
        // random number. Turning after the move to (x, y) spins it about its own middle.
        c.rotate(x * 7);
        c.roundRect(-3 * s, -1 * s, 6 * s, 2 * s, s);
        // The colour also follows the position: x + y = 51.4 is cut to 51, which is odd, and picks
        // the first colour.
        c.fill(Color::hex(static_cast<int>(x + y) % 2 ? "#6ad0ff" : "#ffe14d"));
        c.restore();
        break;
    case 7: // sky: little clouds
        c.circle(x, y, 3 * s);
        c.circle(x + 3 * s, y + 1 * s, 2.5 * s);
        c.fill(kWhite.withAlpha(0.7));
        break;
    default: // grass blades
        // The tips spread wider than the feet: at scale 1 the feet stand 2 apart and the tips 3.5
        // apart. All three blades go into one path for a single stroke.
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(c.cr(), x + k * 2 * s, y);
            cairo_line_to(c.cr(), x + k * 3.5 * s, y - 5 * s);
        }
        c.stroke(p.ground2.darker(0.25), 1.4 * s);
    }
}

// Paints a theme's tall plant with its foot at (x, y), growing upward. The shadow goes down first
// so that the trunk stands on it; themes without a case fall through to the round tree, which
// reaches 40 * s above the foot.
void tree(Canvas& c, const ThemePalette& p, double x, double y, double s)
{
    c.ellipse(x, y, 14 * s, 4 * s);
    c.fill(kInk.withAlpha(0.25));
    switch (p.theme) {
    case 1: // cactus
        c.roundRect(x - 5 * s, y - 34 * s, 10 * s, 34 * s, 5 * s);
        c.fillStroke(p.prop, 2);
        c.roundRect(x - 14 * s, y - 24 * s, 6 * s, 12 * s, 3 * s);
        c.fillStroke(p.prop, 2);
        c.roundRect(x + 8 * s, y - 28 * s, 6 * s, 12 * s, 3 * s);
        c.fillStroke(p.prop, 2);
        return;
    case 2: // snowy pine
        for (int k = 0; k < 3; ++k) {
            // Each tier sits 9 * s higher and is 4 * s narrower on each side than the one below.
            // At scale 1 the bases are 10, 19 and 28 above the foot and each tier is 14 tall, so
            // they overlap and leave no gap.
            const double ty = y - 10 * s - k * 9 * s;
            c.polygon({{x - (15 - k * 4) * s, ty}, {x, ty - 14 * s}, {x + (15 - k * 4) * s, ty}});
            c.fillStroke(p.prop, 2);
            c.polygon({{x - 5 * s, ty - 9 * s}, {x, ty - 14 * s}, {x + 5 * s, ty - 9 * s}});
            c.fill(kWhite);
        }
        return;
    case 4: // dead tree
        c.polygon({{x - 4 * s, y}, {x - 2 * s, y - 30 * s}, {x + 2 * s, y - 30 * s}, {x + 4 * s, y}});
        c.fillStroke(p.prop2, 2);
        // Both branches start on the trunk and share one stroke; the second move_to keeps them
        // from being joined.
        cairo_move_to(c.cr(), x, y - 20 * s);
        cairo_line_to(c.cr(), x - 12 * s, y - 30 * s);
        cairo_move_to(c.cr(), x, y - 24 * s);
        cairo_line_to(c.cr(), x + 10 * s, y - 34 * s);
        c.stroke(p.prop2, 3 * s);
        return;
    case 5: // coral
        for (int k = -1; k <= 1; ++k) {
            // The middle arm is 32 * s tall and the outer two 22 * s. The height is also taken off
            // y, so all three end at the foot.
            c.roundRect(x + k * 8 * s - 3 * s, y - (22 + (k == 0 ? 10 : 0)) * s, 6 * s,
                        (22 + (k == 0 ? 10 : 0)) * s, 3 * s);
            c.fillStroke(p.prop, 2);
        }
        return;
    case 6: // lollipop
        c.roundRect(x - 2 * s, y - 22 * s, 4 * s, 22 * s, 2 * s);
        c.fillStroke(kWhite, 1.5);
        c.circle(x, y - 28 * s, 11 * s);
        c.fillStroke(p.prop, 2);
        c.circle(x, y - 28 * s, 6 * s);
        c.stroke(kWhite, 2.5 * s);
        return;
    case 7: // cloud puff on a pole
        c.roundRect(x - 2 * s, y - 18 * s, 4 * s, 18 * s, 2 * s);
        c.fillStroke(p.prop2, 1.5);
        c.circle(x - 7 * s, y - 24 * s, 8 * s);
        c.circle(x + 6 * s, y - 26 * s, 9 * s);
        c.circle(x, y - 32 * s, 8 * s);
        c.fillStroke(kWhite, 2);
        return;
    default:
        c.roundRect(x - 4 * s, y - 16 * s, 8 * s, 16 * s, 2 * s);
        c.fillStroke(p.prop2, 2);
        c.circle(x, y - 26 * s, 14 * s);
        c.fillStroke(p.prop, 2);
        c.circle(x - 5 * s, y - 30 * s, 4 * s);
        c.fill(kWhite.withAlpha(0.25));
    }
}

// The base is centred on (x, y), 28 * s wide, and the top is 16 * s above it. Only the grey
// changes with the theme, plus glowing cracks for theme 4, painted last so that they lie on the
// stone.
void rock(Canvas& c, const ThemePalette& p, double x, double y, double s)
{
    const Color col = p.theme == 4   ? Color::hex("#2b1f1f")
                      : p.theme == 2 ? Color::hex("#b8c8d8")
                                     : Color::hex("#9a948c");
    c.polygon({{x - 14 * s, y},
               {x - 10 * s, y - 12 * s},
               {x - 2 * s, y - 16 * s},
               {x + 9 * s, y - 12 * s},
               {x + 14 * s, y}});
    c.fillStroke(col, 2);
    c.polygon({{x - 8 * s, y - 10 * s}, {x - 2 * s, y - 14 * s}, {x + 2 * s, y - 9 * s}});
    c.fill(kWhite.withAlpha(0.3));
    if (p.theme == 4) {
        cairo_move_to(c.cr(), x - 6 * s, y - 4 * s);
        cairo_line_to(c.cr(), x, y - 8 * s);
        cairo_line_to(c.cr(), x + 6 * s, y - 3 * s);
        c.stroke(Color::hex("#ff6a2a"), 1.5);
    }
}

void bush(Canvas& c, const ThemePalette& p, double x, double y, double s)
{
    const Color col = p.prop.lighter(0.1);
    c.circle(x - 8 * s, y - 6 * s, 8 * s);
    c.circle(x + 8 * s, y - 6 * s, 8 * s);
    c.circle(x, y - 11 * s, 9 * s);
    c.fillStroke(col, 2);
    // The same three circles again, each 1.5 * s smaller and without an outline. They paint over
    // the outline arcs that cross inside the bush, so it reads as one shape with a rim around it.
    c.circle(x - 8 * s, y - 6 * s, 6.5 * s);
    c.circle(x + 8 * s, y - 6 * s, 6.5 * s);
    c.circle(x, y - 11 * s, 7.5 * s);
    c.fill(col);
    c.circle(x - 3 * s, y - 14 * s, 2.5 * s);
    c.fill(kWhite.withAlpha(0.3));
}

void flowers(Canvas& c, const ThemePalette& p, double x, double y, double s)
{
    const char* cols[3] = {"#ff6a8a", "#ffe14d", "#ffffff"};
    for (int k = 0; k < 3; ++k) {
        // Three blooms stand 10 * s apart on stems from the same ground line, the middle one 10 *
        // s tall and the outer two 6 * s.
        const double fx = x + (k - 1) * 10 * s, fy = y - (k % 2 ? 10 : 6) * s;
        cairo_move_to(c.cr(), fx, y);
        cairo_line_to(c.cr(), fx, fy);
        c.stroke(p.prop.darker(0.2), 1.6);
        c.star(fx, fy, 5 * s, 3 * s, 5);
        c.fillStroke(p.theme == 2 ? Color::hex("#bfe8ff") : Color::hex(cols[k]), 1.2);
        c.circle(fx, fy, 1.6 * s);
        c.fill(Color::hex("#ffb33d"));
    }
}

// Here x and y are the top left corner. The inner frame is inset by a fixed 4 on each side, so w
// and h must both be more than 8.
void crate(Canvas& c, double x, double y, double w, double h, const Color& col)
{
    c.roundRect(x, y, w, h, 3);
    c.fillStroke(col, 2.2);
    c.roundRect(x + 4, y + 4, w - 8, h - 8, 2);
    c.stroke(col.darker(0.3), 1.8);
    cairo_move_to(c.cr(), x + 5, y + 5);
    cairo_line_to(c.cr(), x + w - 5, y + h - 5);
    c.stroke(col.darker(0.3), 2.5);
}

// Takes the middle of the barrel across, but its top edge down.
void barrel(Canvas& c, double cx, double y, double w, double h, const Color& col)
{
    c.roundRect(cx - w / 2, y, w, h, w * 0.3);
    c.fillStroke(col, 2.2);
    for (int k = 1; k <= 2; ++k) {
        // The hoops sit at one and two thirds of the height; the - 2 centres each 4-high hoop on
        // its third.
        c.roundRect(cx - w / 2, y + h * k / 3.0 - 2, w, 4, 1);
        c.fillStroke(Color::hex("#8a8f99"), 1.2);
    }
    c.ellipse(cx - w * 0.2, y + h * 0.2, w * 0.1, h * 0.12);
    c.fill(kWhite.withAlpha(0.3));
}

void chest(Canvas& c, double x, double y, double w, double h, const Color& col)
{
    c.roundRect(x, y + h * 0.35, w, h * 0.65, 3);
    c.fillStroke(col, 2.2);
    // The lid reaches down to 0.42 of the height while the body starts at 0.35, and it is painted
    // second, so it hides the body's top edge. The gold band then covers the lid's lower edge.
    c.roundRect(x, y, w, h * 0.42, w * 0.2);
    c.fillStroke(col.lighter(0.1), 2.2);
    c.roundRect(x + w / 2 - 4, y + h * 0.3, 8, 10, 2);
    c.fillStroke(artkit::gold(), 1.5);
    c.roundRect(x + 3, y + h * 0.4, w - 6, 3, 1);
    c.fill(artkit::gold());
}

} // namespace

// Paints one ground tile. Variant 0 is the plainest with three details, 1 to 3 add soft patches, 4
// and 5 have more details, and 6 and up also get flowers.
void ground(Canvas& c, const ThemePalette& p, int variant)
{
    const double w = c.width(), h = c.height();
    c.roundRect(0, 0, w, h, 0);
    c.fill(p.ground);
    // The factor of 100 keeps the seeds of different themes apart as long as variants stay below
    // 100: theme 2, variant 3 gives 204.
    Scatter sc(p.theme * 100 + variant + 1);
    if (variant >= 1 && variant <= 3) {
        // Soft patches of the second ground colour.
        for (int i = 0; i < variant + 1; ++i) {
            c.ellipse(sc.range(20, w - 20), sc.range(20, h - 20), sc.range(8, 16), sc.range(5, 10));
            c.fill(p.ground2);
        }
    }
    const int details = variant == 0 ? 3 : 4 + variant;
    for (int i = 0; i < details; ++i) {
        // The margins are wider than a detail reaches at its largest scale, so no tuft is cut at
        // the tile's edge and the tiles can lie in any order.
        tuft(c, p, sc.range(12, w - 12), sc.range(14, h - 10), sc.range(0.9, 1.4));
    }
    if (variant >= 6) {
        flowers(c, p, sc.range(28, w - 28), sc.range(40, h - 14), 0.7);
    }
}

// The props a theme scatters over its map: one or two pieces each, placed from the tile's bottom
// centre (x across, `up` above the bottom edge) at a scale.
struct PropPiece
{
    // Any painter with this signature can be used in the list: tree, rock, bush and flowers all
    // share it.
    void (*paint)(Canvas&, const ThemePalette&, double x, double y, double s);
    double x, up, scale;
};

struct PropDesign
{
    PropPiece pieces[2];
    // How many pieces are filled in. An unused second piece has a null paint pointer, so a count
    // that is too high would call through null.
    int count;
};

// The position in this list is the index prop() is given, so reordering it changes which picture a
// tile shows. In the pairs the piece further up comes first, so the nearer one is painted over it.
const PropDesign kProps[] = {
    {{{tree, 0, 10, 1.6}}, 1},
    {{{tree, 0, 12, 1.2}}, 1},
    {{{bush, 0, 16, 1.5}}, 1},
    {{{rock, 0, 18, 2.0}}, 1},
    {{{flowers, 0, 20, 1.4}}, 1},
    {{{rock, -12, 20, 1.1}, {rock, 14, 14, 0.8}}, 2},
    {{{bush, -12, 20, 0.9}, {flowers, 14, 14, 0.9}}, 2},
    {{{tree, -14, 16, 0.9}, {tree, 14, 10, 1.0}}, 2},
};
constexpr int kPropCount = static_cast<int>(sizeof kProps / sizeof kProps[0]);

void prop(Canvas& c, const ThemePalette& p, int index)
{
    const double w = c.width(), h = c.height();
    // Every index past the list draws its last prop.
    const PropDesign& design = kProps[index >= 0 && index < kPropCount ? index : kPropCount - 1];
    for (int i = 0; i < design.count; ++i) {
        const PropPiece& piece = design.pieces[i];
        piece.paint(c, p, w / 2 + piece.x, h - piece.up, piece.scale);
    }
}

// Paints a path tile from a mask of its open sides: 1 is top, 2 right, 4 bottom and 8 left. Mask 5
// is therefore a straight road from top to bottom, and mask 0 a lone patch in the middle.
void path(Canvas& c, const ThemePalette& p, int mask)
{
    const double w = c.width(), h = c.height();
    const double half = 24;
    // Only lays out the outline; the caller fills it. A centre block is joined by one arm for each
    // open side, and each arm runs 2 past the tile so that the road meets the neighbouring tile
    // without a seam.
    auto shape = [&](double grow) {
        c.roundRect(w / 2 - half - grow, h / 2 - half - grow, 2 * (half + grow), 2 * (half + grow),
                    half * 0.7);
        if (mask & 1)
            c.roundRect(w / 2 - half - grow, -2, 2 * (half + grow), h / 2 + 2, 0);
        if (mask & 2)
            c.roundRect(w / 2, h / 2 - half - grow, w / 2 + 2, 2 * (half + grow), 0);
        if (mask & 4)
            c.roundRect(w / 2 - half - grow, h / 2, 2 * (half + grow), h / 2 + 2, 0);
        if (mask & 8)
            c.roundRect(-2, h / 2 - half - grow, w / 2 + 2, 2 * (half + grow), 0);
    };
    // The centre block and the arms overlap. The winding rule fills them as one shape, where the
    // even-odd rule would leave holes in the overlaps.
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_WINDING);
    // The edge colour goes down first, 5 wider all round, and the road covers its middle. On an 80
    // tile the road is 48 wide and 58 with its rim, and no rim crosses an open side.
    shape(5);
    c.fill(p.pathEdge);
    shape(0);
    c.fill(p.path);
    Scatter sc(p.theme * 50 + mask + 7);
    for (int i = 0; i < 4; ++i) {
        // At most 16 from the centre with a radius of up to 4, the specks stay within the road's
        // half width of 24, whatever the mask.
        c.ellipse(w / 2 + sc.range(-16, 16), h / 2 + sc.range(-16, 16), sc.range(2, 4), sc.range(1.5, 3));
        c.fill(p.pathEdge.withAlpha(0.5));
    }
}

// Paints one map object to fit its canvas. The shapes mix fractions of w and h with fixed
// distances, so each id relies on the footprint that objectSize in ThemeArt.cpp gives it.
void object(Canvas& c, const ThemePalette& p, int id)
{
    const double w = c.width(), h = c.height();
    c.ellipse(w / 2, h - 5, w * 0.42, 4.5);
    c.fill(kInk.withAlpha(0.3));
    const Color wood = p.theme == 6   ? Color::hex("#ff9ad0")
                       : p.theme == 2 ? Color::hex("#b07a4a")
                                      : Color::hex("#c98a4a");
    // The pot and the cart are painted in the theme's main prop colour; where that is near white
    // (the sky castle's clouds) they would read as blank boxes on the pale ground, so they take
    // the second prop colour instead.
    const bool paleProp = p.prop.r + p.prop.g + p.prop.b > 2.6;
    // With channels from 0 to 1, white adds up to 3.0 and counts as pale, while a grey of 0.8 adds
    // up to 2.4 and does not.
    const Color body = paleProp ? p.prop2 : p.prop;
    switch (id) {
    case 1:
        crate(c, 10, 8, w - 20, h - 14, wood);
        break;
    case 2:
        barrel(c, w / 2, 5, w * 0.55, h - 10, p.prop2.mix(wood, 0.5));
        break;
    case 3:
        c.ellipse(w / 2, h * 0.55, w * 0.32, h * 0.36);
        c.fillStroke(body, 2.2);
        c.roundRect(w / 2 - 8, 4, 16, 10, 3);
        c.fillStroke(body.darker(0.2), 2);
        c.ellipse(w / 2 - 7, h * 0.45, 4, 7);
        c.fill(kWhite.withAlpha(0.35));
        break;
    case 4:
        chest(c, 9, 12, w - 18, h - 18, wood.darker(0.1));
        break;
    case 5:
        for (int k = 0; k < 3; ++k) {
            // The rows are 14 apart and 15 high, so they touch. The middle one is shifted 8 to the
            // right, and the ring below makes the same shift to stay 8 in from its end.
            const double y = 10 + k * 14.0;
            c.roundRect(8 + (k % 2) * 8, y, w - 24, 15, 7);
            c.fillStroke(wood.darker(k * 0.08), 2);
            c.circle(w - 16 - (k % 2 ? 0 : 8), y + 7.5, 6);
            c.fillStroke(Color::hex("#f0d8a8"), 1.6);
        }
        break;
    case 6:
        for (int k = 0; k < 5; ++k) {
            // Dividing by 4 spreads five posts over four gaps: at a width of 133 they start at 8,
            // 35.25, 62.5, 89.75 and 117. The rails come afterwards and so lie across them.
            c.roundRect(8 + k * (w - 24) / 4.0, 6, 10, h - 12, 3);
            c.fillStroke(p.theme == 2 ? kWhite : wood, 2);
        }
        c.roundRect(4, 18, w - 8, 7, 2);
        c.fillStroke(wood.darker(0.15), 1.8);
        c.roundRect(4, 36, w - 8, 7, 2);
        c.fillStroke(wood.darker(0.15), 1.8);
        break;
    case 7:
        crate(c, 6, 10, w * 0.45, h - 16, wood);
        barrel(c, w * 0.72, 8, w * 0.3, h - 14, p.prop2.mix(wood, 0.5));
        break;
    case 8:
        c.roundRect(10, 12, w - 20, h - 26, 8);
        c.fillStroke(body, 2.2);
        for (int s = 0; s < 2; ++s) {
            // Painted after the body, so the two wheels overlap its lower edge; s only picks the
            // left or right one.
            c.circle(s ? w - 26 : 26, h - 12, 9);
            c.fillStroke(Color::hex("#5a5060"), 2);
        }
        c.roundRect(18, 18, w - 36, 10, 4);
        c.fill(kWhite.withAlpha(0.3));
        break;
    case 9:
        // At this scale the widest plant spans about 63 of the 67 points this object is given, so
        // there is little room to enlarge it.
        tree(c, p, w / 2, h - 5, 2.1);
        break;
    case 10:
        c.roundRect(w / 2 - 18, 20, 36, h - 26, 4);
        c.fillStroke(p.theme == 4 ? Color::hex("#4a3a3a") : Color::hex("#c8c0b8"), 2.2);
        for (int k = 0; k < 3; ++k) {
            // Three blocks, 14 wide and 17 apart, run from 24 left of the middle to 24 right of
            // it, 6 past the wall on each side.
            c.roundRect(w / 2 - 24 + k * 17, 8, 14, 14, 2);
            c.fillStroke(p.theme == 4 ? Color::hex("#4a3a3a") : Color::hex("#c8c0b8"), 2);
        }
        c.roundRect(w / 2 - 7, h - 34, 14, 24, 7);
        c.fillStroke(wood.darker(0.3), 2);
        break;
    case 11:
        c.roundRect(14, h * 0.42, w - 28, h * 0.52, 4);
        c.fillStroke(p.theme == 6 ? Color::hex("#fff0a8") : Color::hex("#f0e0c8"), 2.2);
        // The roof's base lies a little below the wall's top, and it is painted later, so it hides
        // that edge.
        c.polygon({{6, h * 0.45}, {w / 2, 6}, {w - 6, h * 0.45}});
        c.fillStroke(p.theme == 2 ? kWhite : artkit::red().mix(p.prop2, 0.3), 2.2);
        c.roundRect(w / 2 - 10, h - 36, 20, 30, 9);
        c.fillStroke(wood.darker(0.3), 2);
        c.roundRect(24, h * 0.55, 18, 16, 2);
        c.fillStroke(Color::hex("#9fe6ff"), 2);
        c.roundRect(w - 42, h * 0.55, 18, 16, 2);
        c.fillStroke(Color::hex("#9fe6ff"), 2);
        break;
    // Id 12 lands here, as does any id without a case.
    default:
        rock(c, p, w / 2, h - 6, 4.2);
        bush(c, p, w * 0.22, h - 4, 0.8);
        break;
    }
}

// Paints the full battle background from back to front: ground, patches, details, then the sky
// strip and its trees. The strip has to come after the ground details because it covers those that
// reach above y = 46.
void background(Canvas& c, const ThemePalette& p)
{
    const double w = c.width(), h = c.height();
    c.roundRect(0, 0, w, h, 0);
    c.fill(p.ground);
    Scatter sc(p.theme + 991);
    for (int i = 0; i < 26; ++i) {
        c.ellipse(sc.range(0, w), sc.range(40, h), sc.range(20, 60), sc.range(10, 26));
        c.fill(p.ground2.withAlpha(0.8));
    }
    for (int i = 0; i < 140; ++i) {
        tuft(c, p, sc.range(6, w - 6), sc.range(50, h - 6), sc.range(1.0, 1.6));
    }
    // A frame of scenery along the top edge behind the HUD.
    c.roundRect(0, 0, w, 46, 0);
    c.fillVertical(p.sky, p.sky2, 0, 46);
    for (int i = 0; i < 14; ++i) {
        // Fourteen trees at a fixed spacing of 58 run from 30 to 784, which suits a canvas 800
        // wide; the shift of up to 8 breaks up the even row. Their feet at 58 stand below the
        // strip, so they cover its lower edge.
        tree(c, p, 30 + i * 58 + sc.range(-8, 8), 58, 0.9);
    }
}

namespace {

void cloud(Canvas& c, double x, double y, double s, const Color& col)
{
    // Three round puffs above a flat bar, about 2.9 * s wide in all, so s is roughly a third of
    // the width.
    c.circle(x - s * 0.9, y + s * 0.15, s * 0.55);
    c.circle(x, y - s * 0.15, s * 0.8);
    c.circle(x + s * 0.9, y + s * 0.2, s * 0.5);
    c.fill(col);
    c.roundRect(x - s * 1.4, y, s * 2.8, s * 0.7, s * 0.35);
    c.fill(col);
}

void sun(Canvas& c, double x, double y, double r, const Color& col)
{
    // The rays go down first and the disc covers their middle. For r = 20 the tips reach 29, so 9
    // shows beyond the disc.
    c.star(x, y, r * 1.45, r * 1.1, 12, 0);
    c.fill(col.withAlpha(0.55));
    c.circle(x, y, r);
    c.fillStroke(col, 2);
}

// What each theme's sky shows behind the scene, so the theme pictures differ at a glance.
void skyline(Canvas& c, const ThemePalette& p, double w, double h)
{
    // Must match the height where vignette starts its ground. That ground is painted afterwards
    // and hides whatever a skyline shape has below this line, such as the lower halves of the
    // dunes.
    const double horizon = h * 0.42;
    Scatter sc(p.theme + 57);
    switch (p.theme) {
    case 0: // Meadow: sun and soft clouds.
        sun(c, w * 0.12, h * 0.14, 14, Color::hex("#ffd84a"));
        cloud(c, w * 0.42, h * 0.13, 14, Color{1, 1, 1, 0.9});
        cloud(c, w * 0.68, h * 0.22, 10, Color{1, 1, 1, 0.85});
        break;
    case 1: // Desert: a big hot sun over dunes.
        sun(c, w * 0.5, h * 0.2, 20, Color::hex("#ffb347"));
        // The centres are 0.35 of the width apart and each dune reaches 0.25 to either side, so
        // they overlap into one ridge.
        for (int i = 0; i < 3; ++i) {
            c.ellipse(w * (0.15 + i * 0.35), horizon + 4, w * 0.25, h * 0.1);
            c.fill(p.ground2.darker(0.05));
        }
        break;
    case 2: // Snow: white peaks and falling flakes.
        c.polygon({{0, horizon}, {w * 0.18, h * 0.12}, {w * 0.36, horizon}});
        c.fillStroke(Color::hex("#f4fbff"), Color::hex("#7aa0b8"), 2);
        c.polygon({{w * 0.26, horizon}, {w * 0.5, h * 0.05}, {w * 0.74, horizon}});
        c.fillStroke(Color::hex("#ffffff"), Color::hex("#7aa0b8"), 2);
        for (int i = 0; i < 22; ++i) {
            c.circle(sc.range(4, w - 4), sc.range(4, h * 0.9), sc.range(1.5, 3));
            c.fill(Color{1, 1, 1, 0.95});
        }
        break;
    case 3: // Forest: a dark tree line on the horizon.
        for (int i = 0; i < 14; ++i) {
            // Dividing by 13 puts the first crown on the left edge and the last on the right.
            // Height repeats every three and size every two, so the pattern only returns after
            // six.
            const double x = i * w / 13.0;
            c.circle(x, horizon - 6 - (i % 3) * 5, 16 + (i % 2) * 5);
            c.fill(p.prop.darker(0.15));
        }
        break;
    case 4: // Lava: a smoking volcano.
        c.polygon({{w * 0.3, horizon + 2}, {w * 0.45, h * 0.1}, {w * 0.55, h * 0.1}, {w * 0.7, horizon + 2}});
        c.fillStroke(Color::hex("#4a3030"), 2);
        c.polygon({{w * 0.45, h * 0.1}, {w * 0.55, h * 0.1}, {w * 0.53, h * 0.2}, {w * 0.47, h * 0.2}});
        c.fill(Color::hex("#ff6a2a"));
        for (int i = 0; i < 3; ++i) {
            // Each puff is further right, higher and larger than the last, so the smoke drifts
            // away: sizes 7, 9 and 11.
            cloud(c, w * (0.5 + i * 0.06), h * (0.06 - i * 0.01), 7 + i * 2,
                  Color::hex("#6b5a5a").withAlpha(0.7));
        }
        break;
    case 5: // Deep sea: light rays and rising bubbles.
        for (int i = 0; i < 4; ++i) {
            const double x = w * (0.1 + i * 0.25);
            // The ray leans right and widens on its way down, from 22 at the top to 34 at the
            // horizon.
            c.polygon({{x, 0}, {x + 22, 0}, {x + 50, horizon}, {x + 16, horizon}});
            c.fill(Color{1, 1, 1, 0.15});
        }
        for (int i = 0; i < 14; ++i) {
            c.circle(sc.range(6, w - 6), sc.range(6, h * 0.7), sc.range(2, 5));
            c.stroke(Color{1, 1, 1, 0.8}, 1.5);
        }
        break;
    case 6: // Candy: a rainbow and pink clouds.
        for (int i = 0; i < 4; ++i) {
            const char* cols[4] = {"#ff6ab0", "#ffd84a", "#6ad0ff", "#9b6aff"};
            // Without a new sub-path cairo would draw a line from the current point to the start
            // of the arc.
            cairo_new_sub_path(c.cr());
            // In cairo y grows downward, so the angles from pi to two pi give the upper half. The
            // radius shrinks by 7 a band, with strokes 6 wide, and w must be over 70 to keep the
            // innermost radius above zero; at 84 it is 4.2.
            cairo_arc(c.cr(), w * 0.5, horizon + 10, w * 0.3 - i * 7, M_PI, 2 * M_PI);
            c.stroke(Color::hex(cols[i]), 6);
        }
        cloud(c, w * 0.22, h * 0.3, 12, Color::hex("#ffe6f4"));
        cloud(c, w * 0.8, h * 0.26, 12, Color::hex("#ffe6f4"));
        break;
    case 7: // Sky castle: towers among the clouds.
        for (int i = 0; i < 3; ++i) {
            const double x = w * (0.42 + i * 0.08);
            // Only the middle tower has i % 2 set, so it starts lower than the two beside it.
            const double top = h * (0.12 + (i % 2) * 0.06);
            c.roundRect(x - 8, top, 16, horizon - top, 2);
            c.fillStroke(Color::hex("#f0f0f0"), 1.6);
            c.polygon({{x - 10, top}, {x, top - 14}, {x + 10, top}});
            c.fillStroke(Color::hex("#f0c040"), 1.6);
        }
        cloud(c, w * 0.2, h * 0.2, 14, Color{1, 1, 1, 0.95});
        // Painted after the towers so that it hides their feet.
        cloud(c, w * 0.5, horizon - 4, 16, Color{1, 1, 1, 0.95});
        cloud(c, w * 0.84, h * 0.14, 11, Color{1, 1, 1, 0.95});
        break;
    default:
        cloud(c, w * 0.3, h * 0.16, 14, Color{1, 1, 1, 0.9});
        cloud(c, w * 0.72, h * 0.2, 11, Color{1, 1, 1, 0.9});
        break;
    }
}

} // namespace

// Paints a small scene of the whole theme from back to front: sky, skyline, ground, details, road,
// then scenery. Positions follow the canvas size but scales and stroke widths are fixed, so a
// canvas of another size changes the proportions.
void vignette(Canvas& c, const ThemePalette& p)
{
    const double w = c.width(), h = c.height();
    c.roundRect(0, 0, w, h, 0);
    c.fillVertical(p.sky, p.sky2, 0, h * 0.45);
    skyline(c, p, w, h);
    // Starts above the end of the sky gradient and runs slightly past the bottom, so no bare strip
    // is left at either end.
    c.roundRect(0, h * 0.42, w, h * 0.6, 0);
    c.fill(p.ground);
    Scatter sc(p.theme + 31);
    for (int i = 0; i < 30; ++i) {
        tuft(c, p, sc.range(4, w - 4), sc.range(h * 0.48, h - 4), 1.2);
    }
    // The curve starts and ends 10 outside the canvas so that the road's ends stay out of sight.
    // It is laid out twice, a 30 wide edge under a 22 wide road, which leaves a rim of 4 on each
    // side; both copies must stay the same.
    cairo_move_to(c.cr(), -10, h * 0.8);
    cairo_curve_to(c.cr(), w * 0.3, h * 0.5, w * 0.6, h * 1.0, w + 10, h * 0.6);
    c.stroke(p.pathEdge, 30);
    cairo_move_to(c.cr(), -10, h * 0.8);
    cairo_curve_to(c.cr(), w * 0.3, h * 0.5, w * 0.6, h * 1.0, w + 10, h * 0.6);
    c.stroke(p.path, 22);
    tree(c, p, w * 0.15, h * 0.55, 1.4);
    tree(c, p, w * 0.85, h * 0.5, 1.2);
    rock(c, p, w * 0.55, h * 0.6, 1.2);
    bush(c, p, w * 0.35, h * 0.95, 1.2);
    artkit::fish(c, w * 0.78, h * 0.78, 40, Color::hex("#ff8a3d"));
}

} // namespace themepaint
