/*
 * Draws each tower with cairo vector calls: its plinth, its body in every firing frame, its
 * projectile and the burst of a hit. body() turns a frame number into a pose through firePose(),
 * puts the origin in the middle of the canvas at 70 units across, and hands over to one paint
 * function chosen by the look's shape string. The paint functions keep no state between calls;
 * within each, later parts cover earlier ones, so the order of drawing matters. bullet() tests the
 * same shape strings, so a new shape needs a branch there too unless the plain ball will do.
 * base(), bullet() and blast() work from the canvas's own width and height instead of the 70-unit
 * space.
 */
#include "tools/assetgen/TowerPainter.h"

#include "tools/assetgen/ArtKit.h"

#include <cmath>

namespace towerpaint {

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kInk = Canvas::outlineColor();
const double kLine = 2.2;

// The move starts a fresh sub-path, so the segment never joins onto an earlier one. Callers get an
// outlined bar by calling twice, first wide in ink and then narrower in colour.
void line(Canvas& c, double x0, double y0, double x1, double y1, const Color& col, double w)
{
    cairo_move_to(c.cr(), x0, y0);
    cairo_line_to(c.cr(), x1, y1);
    c.stroke(col, w);
}

// Shine spot on a round part.
void shine(Canvas& c, double x, double y, double rx, double ry)
{
    c.ellipse(x, y, rx, ry);
    c.fill(Color{1, 1, 1, 0.45});
}

// gap is half the distance between the eyes: with x = 0 and gap = 7 they sit at -7 and 7. Both
// pupils shift right and down by a fraction of r, so the two eyes look the same way.
void eyes(Canvas& c, double x, double y, double gap, double r)
{
    for (int s = -1; s <= 1; s += 2) {
        c.circle(x + s * gap, y, r);
        c.fillStroke(kWhite, 1.4);
        c.circle(x + s * gap + r * 0.2, y + r * 0.15, r * 0.5);
        c.fill(kInk);
    }
}

// Level marks shared by all shapes: gold studs, and a crown at the full level.
void levelMarks(Canvas& c, int level, double y)
{
    for (int i = 0; i < level; ++i) {
        // Centres the row on x = 0 at a spacing of 9: level 2 gives -4.5 and 4.5, level 3 gives
        // -9, 0 and 9. Level 0 draws nothing.
        const double x = (i - (level - 1) / 2.0) * 9;
        artkit::starShape(c, x, y, 4.2, artkit::gold());
    }
}

// y is the bottom edge and the points rise from it, the middle one highest at 1.1 * s. body()
// passes y = -25 and s = 7, which puts the tip at -32.7, inside the 35 units above the centre.
void crown(Canvas& c, double x, double y, double s)
{
    c.polygon({{x - s, y},
               {x - s, y - s * 0.9},
               {x - s * 0.5, y - s * 0.45},
               {x, y - s * 1.1},
               {x + s * 0.5, y - s * 0.45},
               {x + s, y - s * 0.9},
               {x + s, y}});
    c.fillStroke(artkit::gold(), 1.6);
    c.circle(x, y - s * 0.35, s * 0.18);
    c.fill(artkit::red());
}

// The pose of one fire frame. The frames after the idle one run wind-up, shot, settle: with
// three frames after idle that is wind-up, shot, settle; with two, shot and settle; with one, the
// shot; with four, two wind-up steps first.
struct FirePose
{
    double kick = 0;    // recoil or effect strength, 1 on the shot
    double windUp = 0;  // gathering before the shot
    double stretch = 0; // the body leaping on the shot
    bool shot = false;  // muzzle flash frame
};

// Frame 0 is idle and the rest are the movement. With fireCount = 5, frame 1 has windUp 0.5 and
// kick 0.125, frame 2 has windUp 1 and kick 0.25, frame 3 is the shot and frame 4 settles.
FirePose firePose(int fire, int fireCount)
{
    FirePose pose;
    const int moving = fireCount - 1;
    // The idle frame, and a tower with no frames beyond it, keep the all-zero pose, which the
    // painters draw as the body at rest.
    if (fire <= 0 || moving <= 0) {
        return pose;
    }
    // From three moving frames on, the shot is the next to last, so one frame is left to settle
    // and any extra ones go to the wind-up. With fewer there is no room for a wind-up and the shot
    // comes first.
    const int shotFrame = moving >= 3 ? moving - 1 : 1;
    if (fire < shotFrame) {
        pose.windUp = static_cast<double>(fire) / (shotFrame - 1 > 0 ? shotFrame - 1 : 1);
        pose.kick = 0.25 * pose.windUp;
    } else if (fire == shotFrame) {
        pose.kick = 1;
        pose.stretch = 1;
        pose.shot = true;
    } else {
        // Part of the recoil and stretch stays on, so the step back to the idle frame is not a
        // jump from full strength.
        pose.kick = 0.4;
        pose.stretch = 0.3;
    }
    return pose;
}

// An eight-pointed star with a white core. Callers place it just past the muzzle, inside their own
// transform, so it follows the barrel.
void flash(Canvas& c, double x, double y, double r, const Color& col)
{
    c.star(x, y, r, r * 0.45, 8, 0);
    c.fillStroke(Color::hex("#fff6a0"), col, 1.5);
    c.circle(x, y, r * 0.35);
    c.fill(kWhite);
}

// Lies along +x with the neck as the barrel; recoil slides every part left together because each x
// is taken from the shifted origin. The neck goes first so that the belly covers its inner end.
// Upgrades show in the star (from level 1), the cream label (from 2) and the gold lip (3).
void paintBottle(Canvas& c, const TowerLook& k, int level, double recoil, bool firing)
{
    const double x = -recoil;
    c.roundRect(x + 6, -6, 18, 12, 4);
    c.fillStroke(k.body.lighter(0.15), kLine);
    c.roundRect(x + 22, -7.5, 6, 15, 2);
    c.fillStroke(level >= 3 ? artkit::gold() : Color::hex("#c98a4a"), kLine);
    c.ellipse(x - 6, 0, 18, 15);
    c.fillStroke(k.body, kLine);
    c.roundRect(x - 14, -8, 14, 16, 3);
    c.fillStroke(level >= 2 ? artkit::cream() : k.accent.lighter(0.3), 1.6);
    if (level >= 1) {
        artkit::starShape(c, x - 7, 0, 5, level >= 3 ? artkit::gold() : artkit::red());
    }
    shine(c, x - 8, -8, 8, 3.5);
    if (firing) {
        flash(c, x + 32, 0, 8.5, Color::hex("#ff8a3d"));
    }
}

// Three stacked blobs, bottom one first, under a pointed tip that grows by 2 units a level. At
// squash = 1 the pile becomes 1.1 times as wide and 0.88 times as high.
void paintGoo(Canvas& c, const TowerLook& k, int level, double squash)
{
    c.save();
    c.scale(1 + squash * 0.1, 1 - squash * 0.12);
    c.ellipse(0, 14, 25, 11);
    c.fillStroke(k.accent, kLine);
    c.ellipse(0, 4, 19, 10);
    c.fillStroke(k.body, kLine);
    c.ellipse(0, -6, 13, 8);
    c.fillStroke(k.body.lighter(0.12), kLine);
    c.polygon({{-5, -12}, {0, -24 - level * 2}, {5, -12}});
    c.fillStroke(k.body.lighter(0.2), kLine);
    shine(c, -6, -8, 5, 2.5);
    eyes(c, 0, 4, 7, 4);
    // cairo_arc draws a line from the current point to the start of the arc if there is one; the
    // new sub-path prevents that. The same call stands before the other arcs here.
    cairo_new_sub_path(c.cr());
    cairo_arc(c.cr(), 0, 10, 4, 0.3, 2.8);
    c.stroke(kInk, 1.6);
    c.restore();
    // Painted after the restore, so the droplet stays round while the body is squashed. It grows
    // with the kick: radius 5 on the shot, 3.8 while settling.
    if (squash > 0) {
        c.circle(9, -22 - squash * 2, 3 + squash * 2);
        c.fillStroke(k.body, 1.6);
    }
}

void paintSniper(Canvas& c, const TowerLook& k, int level, double recoil, bool firing)
{
    // A long rifle on a tripod aiming up to the right.
    line(c, -2, 6, -14, 26, kInk, 5);
    line(c, -2, 6, -14, 26, k.accent, 2.5);
    line(c, 2, 6, 14, 26, kInk, 5);
    line(c, 2, 6, 14, 26, k.accent, 2.5);
    c.save();
    // Rotating before translating makes the recoil run along the tilted barrel instead of straight
    // to the left. The legs were drawn before the save and the pivot comes after the restore, so
    // both stay still.
    c.rotate(-28);
    c.translate(-recoil, 0);
    c.roundRect(-18, -5, 26, 11, 4);
    c.fillStroke(k.body, kLine);
    c.roundRect(6, -2.5, 19 + level * 1.5, 5, 2);
    c.fillStroke(k.accent.lighter(0.2), kLine);
    c.roundRect(-8, -12, 16, 6, 3);
    c.fillStroke(level >= 2 ? artkit::gold() : Color::hex("#444b57"), 1.6);
    c.circle(8, -9, 2.6);
    c.fill(Color::hex("#9fe6ff"));
    c.roundRect(-26, -3, 10, 9, 3);
    c.fillStroke(Color::hex("#8b5a2b"), 1.6);
    if (firing) {
        // The barrel ends at 25 + 1.5 * level, so the flash sits 4 units beyond it at any level.
        // Change the two lengths together.
        flash(c, 29 + level * 1.5, 0, 6.5, artkit::red());
    }
    c.restore();
    c.circle(0, 6, 4);
    c.fillStroke(k.accent, 1.6);
}

// glow is 0 at rest; body() otherwise passes 0.4 plus the share of the cycle done, so it can
// exceed 1. With four frames it runs 0.65, 0.9, 1.15.
void paintCoil(Canvas& c, const TowerLook& k, int level, double glow)
{
    c.polygon({{-12, 24}, {12, 24}, {7, -4}, {-7, -4}});
    c.fillStroke(k.accent, kLine);
    // Three rings, four from level 2, each 7 units higher and 1.5 narrower than the last to follow
    // the tapering post.
    for (int i = 0; i < 3 + (level >= 2 ? 1 : 0); ++i) {
        c.ellipse(0, 16 - i * 7, 11 - i * 1.5, 3.2);
        c.fillStroke(Color::hex("#d08a3a"), 1.6);
    }
    const double r = 10 + level * 0.8;
    if (glow > 0) {
        c.circle(0, -14, r + 6 * glow);
        c.fill(k.body.withAlpha(0.35));
    }
    c.circle(0, -14, r);
    c.fillStroke(k.body, kLine);
    shine(c, -3, -18, 4, 2.5);
    if (glow > 0) {
        for (int a = 0; a < 4; ++a) {
            // Four bent sparks a quarter turn apart, starting on the ball's rim. Adding glow to
            // the angle turns them a little from frame to frame.
            const double ang = a * M_PI / 2 + glow;
            cairo_move_to(c.cr(), std::cos(ang) * r, -14 + std::sin(ang) * r);
            cairo_line_to(c.cr(), std::cos(ang + 0.3) * (r + 5), -14 + std::sin(ang + 0.3) * (r + 5));
            cairo_line_to(c.cr(), std::cos(ang) * (r + 9), -14 + std::sin(ang) * (r + 9));
            c.stroke(Color::hex("#fff6a0"), 2);
        }
    }
}

// Takes the raw frame number instead of a pose strength, and shows no level of its own.
void paintTotem(Canvas& c, const TowerLook& k, int frame)
{
    c.roundRect(-13, -6, 26, 30, 5);
    c.fillStroke(k.body, kLine);
    c.roundRect(-16, -26, 32, 22, 7);
    c.fillStroke(k.accent, kLine);
    eyes(c, 0, -16, 7, 4);
    c.polygon({{-4, -6}, {4, -6}, {0, 0}});
    c.fill(kInk);
    // Two arrows rising alternately: the aura pulses.
    for (int s = -1; s <= 1; s += 2) {
        // Exactly one arrow is raised in any frame: the left one when idle, the right one in every
        // firing frame. Negative y is up.
        const double lift = ((frame == 0) == (s < 0)) ? -5 : 0;
        artkit::arrow(c, s * 22, 6 + lift, 14, 2, Color::hex("#fff06b"));
    }
    c.roundRect(-9, 4, 18, 4, 2);
    c.fill(k.accent.darker(0.2));
    c.roundRect(-9, 12, 18, 4, 2);
    c.fill(k.accent.darker(0.2));
}

// pull is 0 at rest and otherwise 1 minus the share of the cycle done, so the string is furthest
// back on the first firing frame and eases forward: 0.75, 0.5, 0.25 with four frames.
void paintCrossbow(Canvas& c, const TowerLook& k, int level, double pull)
{
    c.roundRect(-5, -20, 10, 42, 4);
    c.fillStroke(k.accent, kLine);
    cairo_new_sub_path(c.cr());
    // The bow is stroked twice along the same arc, 7 wide in ink and then 4 wide in colour, which
    // leaves an edge of 1.5 on each side.
    cairo_arc(c.cr(), 0, 8, 26, M_PI * 1.12, M_PI * 1.88);
    c.stroke(kInk, 7);
    cairo_new_sub_path(c.cr());
    cairo_arc(c.cr(), 0, 8, 26, M_PI * 1.12, M_PI * 1.88);
    c.stroke(k.body, 4);
    // The string's end is the arc's starting point, about (-24.2, -1.6). The two arc angles mirror
    // each other about straight up, so -sx gives the other end; changing one angle alone would
    // detach the string.
    const double sx = 26 * std::cos(M_PI * 1.12), sy = 8 + 26 * std::sin(M_PI * 1.12);
    cairo_move_to(c.cr(), sx, sy);
    cairo_line_to(c.cr(), 0, 4 + pull * 8);
    cairo_line_to(c.cr(), -sx, sy);
    c.stroke(kWhite, 1.5);
    // Two arrows at level 0 and three from level 1 on. They are centred like the level marks, at
    // -3 and 3 or at -6, 0 and 6, and move with the string by the same pull * 8.
    const int arrows = level + 2 > 3 ? 3 : level + 2;
    for (int a = 0; a < arrows; ++a) {
        const double ax = (a - (arrows - 1) / 2.0) * 6;
        line(c, ax, 2 + pull * 8, ax, -26 + pull * 8, kInk, 3.5);
        line(c, ax, 2 + pull * 8, ax, -26 + pull * 8, Color::hex("#f0e0c0"), 1.6);
        c.polygon({{ax - 3, -24 + pull * 8}, {ax, -31 + pull * 8}, {ax + 3, -24 + pull * 8}});
        c.fillStroke(level >= 3 ? artkit::gold() : Color::hex("#c0c8d0"), 1.2);
    }
}

// The side shards come before the tall middle one, so it overlaps them, and the pale foot goes
// last to hide the lower ends. The middle shard rises by 2 units a level.
void paintCrystal(Canvas& c, const TowerLook& k, int level, double glow)
{
    if (glow > 0) {
        c.circle(0, -2, 26 + 4 * glow);
        c.fill(k.body.withAlpha(0.3 * glow));
    }
    const double h = 24 + level * 2;
    c.polygon({{-16, 16}, {-20, 0}, {-12, -8}, {-8, 16}});
    c.fillStroke(k.accent.lighter(0.3), kLine);
    c.polygon({{16, 16}, {20, -2}, {12, -10}, {8, 16}});
    c.fillStroke(k.accent.lighter(0.3), kLine);
    c.polygon({{-9, 18}, {-10, -h + 10}, {0, -h}, {10, -h + 10}, {9, 18}});
    c.fillStroke(k.body, kLine);
    // A translucent layer over the right half only, reusing the outline's points so that it reads
    // as a shaded facet.
    c.polygon({{0, -h}, {10, -h + 10}, {9, 18}, {0, 18}});
    c.fill(k.accent.withAlpha(0.35));
    shine(c, -4, -h + 14, 2.5, 6);
    c.ellipse(0, 20, 20, 5);
    c.fillStroke(Color::hex("#e8f8ff"), 1.6);
}

// pulse swells the ball and its halo, brightens the core and swings the ring from 20 to 60
// degrees. At level 3 on the shot the radius is 13 + 3 + 3 = 19.
void paintOrb(Canvas& c, const TowerLook& k, int level, double pulse)
{
    c.polygon({{-10, 24}, {10, 24}, {5, 4}, {-5, 4}});
    c.fillStroke(k.accent, kLine);
    const double r = 13 + level + pulse * 3;
    c.circle(0, -8, r + 5);
    c.fill(k.body.withAlpha(0.25 + 0.25 * pulse));
    c.circle(0, -8, r);
    c.fillStroke(k.body, kLine);
    c.circle(0, -8, r * 0.5);
    c.fill(kWhite.withAlpha(0.6 + 0.3 * pulse));
    c.save();
    // Moves the origin to the ball's centre first, so the ring turns about the ball and not about
    // the middle of the tower.
    c.translate(0, -8);
    c.rotate(20 + pulse * 40);
    c.ellipse(0, 0, r + 7, 4);
    c.stroke(k.accent.lighter(0.3), 2);
    c.restore();
}

// Takes neither level nor frame, and body() gives this shape no squash, halo or marks. Only the
// canvas size and the gold tint of the accent tell its levels apart.
void paintPiggy(Canvas& c, const TowerLook& k)
{
    for (int s = -1; s <= 1; s += 2) {
        c.roundRect(s * 11 - 4, 12, 8, 12, 3);
        c.fillStroke(k.accent, kLine);
    }
    c.ellipse(0, 2, 24, 18);
    c.fillStroke(k.body, kLine);
    c.polygon({{-14, -12}, {-10, -22}, {-4, -14}});
    c.fillStroke(k.accent, 1.8);
    c.polygon({{14, -12}, {10, -22}, {4, -14}});
    c.fillStroke(k.accent, 1.8);
    c.roundRect(-6, -16, 12, 4, 2);
    c.fill(kInk);
    c.ellipse(14, 6, 7, 5.5);
    c.fillStroke(k.accent.lighter(0.2), 1.6);
    c.circle(12, 6, 1.4);
    c.fill(kInk);
    c.circle(16, 6, 1.4);
    c.fill(kInk);
    c.circle(4, -3, 2.6);
    c.fill(kInk);
    shine(c, -10, -6, 7, 3.5);
    artkit::coin(c, -2, -22, 6, artkit::gold());
}

void paintStarCannon(Canvas& c, const TowerLook& k, int level, double spin)
{
    c.roundRect(-12, 10, 24, 14, 4);
    c.fillStroke(k.accent, kLine);
    c.roundRect(-4, 2, 8, 10, 2);
    c.fillStroke(k.accent.darker(0.1), kLine);
    c.save();
    c.translate(0, -10);
    // A five-pointed star looks the same every 72 degrees, so a full cycle ends where it began.
    // With four frames the angles are 0, 18, 36 and 54, and the next step is the idle pose again.
    c.rotate(spin * 72);
    c.star(0, 0, 17 + level, 8 + level * 0.5, 5);
    c.fillStroke(k.body, kLine);
    c.star(0, 0, 8, 4, 5);
    c.fill(kWhite.withAlpha(0.55));
    c.restore();
    // Drawn after the restore, so the eyes stay level while the star turns.
    eyes(c, 0, -9, 4, 2.2);
}

// s is the width the pips are laid out for, and (cx, cy) is the middle of the face. face indexes
// the table directly, so it must be 0 to 6; 0 leaves the face blank.
void dicePips(Canvas& c, double cx, double cy, double s, int face, const Color& col)
{
    static const int kPips[7][9] = {{0},
                                    {0, 0, 0, 0, 1, 0, 0, 0, 0},
                                    {1, 0, 0, 0, 0, 0, 0, 0, 1},
                                    {1, 0, 0, 0, 1, 0, 0, 0, 1},
                                    {1, 0, 1, 0, 0, 0, 1, 0, 1},
                                    {1, 0, 1, 0, 1, 0, 1, 0, 1},
                                    {1, 0, 1, 1, 0, 1, 1, 0, 1}};
    for (int i = 0; i < 9; ++i) {
        if (kPips[face][i]) {
            // i runs over a 3 by 3 grid row by row: the remainder gives the column, the quotient
            // the row, each from -1 to 1. With s = 28 the pips stand 8.4 apart with a radius of
            // 2.8.
            c.circle(cx + (i % 3 - 1) * s * 0.3, cy + (i / 3 - 1) * s * 0.3, s * 0.1);
            c.fill(col);
        }
    }
}

// Top and side go first so that the rounded front covers their inner edges. The pips are centred
// on (-5, 4), the middle of that front, and share its wobble of up to 12 degrees either way.
void paintDice(Canvas& c, const TowerLook& k, int face, double wobble)
{
    c.save();
    c.rotate(wobble * 12);
    c.polygon({{-20, -12}, {-8, -22}, {22, -22}, {10, -12}});
    c.fillStroke(k.body.darker(0.08), kLine);
    c.polygon({{10, -12}, {22, -22}, {22, 10}, {10, 20}});
    c.fillStroke(k.body.darker(0.2), kLine);
    c.roundRect(-20, -12, 30, 32, 5);
    c.fillStroke(k.body, kLine);
    dicePips(c, -5, 4, 28, face, face == 1 ? k.accent : kInk);
    c.restore();
}

void paintUfo(Canvas& c, const TowerLook& k, int fire)
{
    if (fire > 0) {
        c.polygon({{-8, 4}, {8, 4}, {18, 28}, {-18, 28}});
        c.fill(Color::hex("#b8ffde").withAlpha(0.5));
    }
    c.ellipse(0, -6, 12, 12);
    c.fillStroke(Color::hex("#c8f4ff").withAlpha(0.9), kLine);
    shine(c, -4, -10, 4, 2.5);
    c.ellipse(0, 2, 27, 9);
    c.fillStroke(k.body, kLine);
    for (int i = 0; i < 5; ++i) {
        // The lit lamps swap places with every frame: the first, third and fifth on even frames,
        // the second and fourth on odd ones.
        const bool lit = (i + fire) % 2 == 0;
        c.circle(-18 + i * 9, 3, 2.4);
        c.fillStroke(lit ? Color::hex("#fff36b") : k.accent, 1.2);
    }
    eyes(c, 0, -6, 4, 2.4);
}

void paintRocket(Canvas& c, const TowerLook& k, int level, double recoil, bool firing)
{
    const double x = -recoil;
    c.roundRect(x - 16, -10, 36, 20, 6);
    c.fillStroke(k.accent, kLine);
    // From level 2 a second tube appears. At y = -5 and 5 the two tubes, each 9 high, leave a gap
    // of 1 between them.
    const int tubes = level >= 2 ? 2 : 1;
    for (int t = 0; t < tubes; ++t) {
        const double y = tubes == 1 ? 0 : (t == 0 ? -5 : 5);
        c.roundRect(x - 4, y - 4.5, 22, 9, 3);
        c.fillStroke(kWhite, 1.6);
        c.polygon({{x + 18, y - 4.5}, {x + 26, y}, {x + 18, y + 4.5}});
        c.fillStroke(k.body, 1.6);
    }
    c.roundRect(x - 22, -6, 8, 12, 2);
    c.fillStroke(k.accent.darker(0.3), 1.6);
    if (level >= 3) {
        artkit::starShape(c, x - 8, 0, 4, artkit::gold());
    }
    // The flame leaves at the rear, unlike the muzzle flashes of the other guns, so it is placed
    // left of the body.
    if (firing) {
        c.polygon({{x - 22, -5}, {x - 30, 0}, {x - 22, 5}});
        c.fillStroke(Color::hex("#ffb33d"), Color::hex("#ff5a3d"), 1.6);
    }
}

void paintMushroom(Canvas& c, const TowerLook& k, int level, double squash)
{
    c.roundRect(-9, 0, 18, 22, 7);
    c.fillStroke(k.accent, kLine);
    eyes(c, 0, 9, 4, 2.4);
    c.save();
    c.translate(0, -4);
    // Only the cap is squashed, about its own base; the stem and the eyes were drawn before the
    // save and keep their shape.
    c.scale(1 + squash * 0.12, 1 - squash * 0.15);
    cairo_new_sub_path(c.cr());
    // Angles from pi to two pi trace the upper half of the circle, and closing the path adds the
    // flat underside.
    cairo_arc(c.cr(), 0, 2, 24 + level, M_PI, 2 * M_PI);
    cairo_close_path(c.cr());
    c.fillStroke(k.body, kLine);
    const double dots[5][3] = {{-12, -6, 4}, {2, -14, 5}, {13, -5, 3.5}, {-3, -4, 3}, {-16, 0, 2.5}};
    // The integer division adds a dot at every second level: 3 dots at levels 0 and 1, 4 at levels
    // 2 and 3. The table holds five, so a level of 6 or more would read past its end.
    for (int i = 0; i < 3 + level / 2; ++i) {
        c.circle(dots[i][0], dots[i][1], dots[i][2]);
        c.fill(k.accent);
    }
    c.restore();
    if (squash > 0) {
        for (int i = 0; i < 3; ++i) {
            c.circle(-10 + i * 10, -24 - squash * 3 + (i % 2) * 3, 2.2);
            c.fill(Color::hex("#ffe0f0"));
        }
    }
}

void paintMortar(Canvas& c, const TowerLook& k, int level, double recoil, bool firing)
{
    const double x = -recoil;
    // Top edge and height change together, half a unit up and one unit taller a level, so the
    // barrel stays centred on y = 0 and on its muzzle ring.
    c.roundRect(x - 6, -9 - level * 0.5, 26, 18 + level, 5);
    c.fillStroke(k.body, kLine);
    c.roundRect(x + 16, -11 - level * 0.5, 7, 22 + level, 3);
    c.fillStroke(k.body.darker(0.2), kLine);
    c.roundRect(x + 2, -10, 4, 20, 1.5);
    c.fill(k.accent);
    c.circle(x - 10, 0, 13);
    c.fillStroke(k.body.lighter(0.15), kLine);
    c.circle(x - 10, 0, 5);
    c.fillStroke(k.accent, 1.6);
    if (firing) {
        for (int i = 0; i < 3; ++i) {
            // Three puffs fan out ahead of the muzzle, each further right, lower and smaller:
            // radii 5.5, 4.5 and 3.5.
            c.circle(x + 29 + i * 3, (i - 1) * 6, 5.5 - i);
            c.fillStroke(Color::hex("#e0e0e0"), 1.4);
        }
    }
}

void paintSeahorse(Canvas& c, const TowerLook& k, int level, double blow)
{
    cairo_t* cr = c.cr();
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -2, -24);
    cairo_curve_to(cr, 16, -26, 16, -6, 4, 0);
    cairo_curve_to(cr, 14, 8, 10, 22, -2, 20);
    cairo_curve_to(cr, -10, 18, -8, 10, -2, 12);
    cairo_curve_to(cr, -10, 4, -14, -10, -2, -24);
    cairo_close_path(cr);
    c.fillStroke(k.body, kLine);
    c.polygon({{6, -20}, {22, -22}, {22, -16}, {8, -14}});
    c.fillStroke(k.body.lighter(0.1), kLine);
    // Back fins at a spacing of 7, one more a level; at level 3 there are six, the last starting
    // at y = 17.
    for (int i = 0; i < 3 + level; ++i) {
        c.polygon({{-7 - i * 0.5, -18 + i * 7}, {-14, -15 + i * 7}, {-8, -12 + i * 7}});
        c.fillStroke(k.accent, 1.4);
    }
    c.circle(4, -18, 3.2);
    c.fillStroke(kWhite, 1.4);
    c.circle(5, -18, 1.5);
    c.fill(kInk);
    if (blow > 0) {
        // The bubble drifts up and to the right as it grows, reaching (23, -26) with radius 5 on
        // the shot.
        c.circle(20 + blow * 3, -22 - blow * 4, 2.5 + blow * 2.5);
        c.fillStroke(Color::hex("#d8c8ff").withAlpha(0.8), 1.4);
    }
}

void paintLantern(Canvas& c, const TowerLook& k, int level, double glow)
{
    c.circle(0, -2, 24 + 6 * glow);
    c.fill(Color::hex("#ffca28").withAlpha(0.15 + 0.3 * glow));
    c.roundRect(-4, -30, 8, 6, 2);
    c.fillStroke(k.accent, 1.6);
    c.ellipse(0, -4, 18 + level, 20);
    // The paper shifts up to 40 percent towards the flame colour on the shot, while the halo
    // behind it never fades out fully.
    c.fillStroke(k.body.mix(Color::hex("#ffca28"), glow * 0.4), kLine);
    for (int i = -1; i <= 1; ++i) {
        c.ellipse(0, -4, std::abs(i) * 10 + 3, 20);
        c.stroke(k.body.darker(0.25), 1.2);
    }
    c.roundRect(-11, -25, 22, 5, 2);
    c.fillStroke(k.accent, 1.6);
    c.roundRect(-11, 13, 22, 5, 2);
    c.fillStroke(k.accent, 1.6);
    line(c, 0, 18, 0, 28, k.accent, 3);
    shine(c, -7, -12, 3, 6);
}

void paintUrchin(Canvas& c, const TowerLook& k, int level, double burst)
{
    const int spikes = 12 + level * 2;
    const double r = 14 + level;
    // The inner radius is one unit less than the body's, so the circle drawn next hides the
    // valleys and the spikes seem to grow out of it. At level 3 there are 18 spikes, reaching 26
    // units at rest and 31 on the shot.
    c.star(0, 0, r + 9 + burst * 5, r - 1, spikes, -90);
    c.fillStroke(k.accent, kLine);
    c.circle(0, 0, r);
    c.fillStroke(k.body, kLine);
    shine(c, -5, -6, 5, 3);
    eyes(c, 0, 1, 5, 3);
}

void paintEye(Canvas& c, const TowerLook& k, int fire, int fireCount)
{
    // Opens along half a sine wave instead of following the pose. With four frames the values are
    // 0.45, 0.84, 1 and 0.84, so the lid is widest mid-cycle and half closed at rest. Testing for
    // frame 0 first also keeps an idle call with fireCount = 0 from dividing by zero.
    const double open = fire == 0 ? 0.45 : 0.45 + 0.55 * std::sin(M_PI * fire / fireCount);
    c.polygon({{-20, 20}, {20, 20}, {12, 6}, {-12, 6}});
    c.fillStroke(Color::hex("#3a2f45"), kLine);
    for (int s = -1; s <= 1; s += 2) {
        c.polygon({{s * 10.0, -16}, {s * 20.0, -30}, {s * 18.0, -12}});
        c.fillStroke(k.body.darker(0.2), 1.6);
    }
    c.circle(0, -6, 18);
    c.fillStroke(k.body, kLine);
    c.ellipse(0, -6, 14, 12 * open);
    c.fillStroke(Color::hex("#fff0f0"), 1.4);
    c.circle(0, -6, 6 * std::min(1.0, open + 0.3));
    c.fill(k.accent);
    c.circle(0, -6, 2.5);
    c.fill(kInk);
    if (fire > 0) {
        c.circle(0, -6, 22 + 3 * open);
        c.stroke(k.accent.withAlpha(0.5), 2);
    }
}

} // namespace

// Canvas side for a level: 56 at level 0, 74 at level 3. body() scales to its canvas, so a larger
// side enlarges the whole tower.
int bodySize(int level)
{
    return 56 + level * 6;
}

// Expects a square canvas, since the width alone sets both the centre and the scale. fire runs
// from 0 (idle) to fireCount - 1; face matters to the dice only.
void body(Canvas& c, const TowerLook& look, int level, int fire, int fireCount, int face)
{
    const double size = c.width();
    // Share of the cycle done, for the shapes that move steadily instead of following the pose. It
    // stays below 1 while fire is below fireCount: 0.25, 0.5 and 0.75 with four frames.
    const double p = fireCount > 0 && fire > 0 ? static_cast<double>(fire) / fireCount : 0.0;
    const FirePose pose = firePose(fire, fireCount);
    const double kick = pose.kick;
    const bool firing = pose.shot;
    c.save();
    c.translate(size / 2, size / 2);
    // 70 units across leaves a margin for the stretch of the shot and the outline.
    const double s = size / 70.0;
    c.scale(s, s);
    const bool turret = look.shape == "bottle" || look.shape == "rocket" || look.shape == "mortar";
    // Turrets are left out because they have a swell of their own below; the other three keep a
    // fixed outline.
    const bool squashes = !turret && look.shape != "piggy" && look.shape != "dice" && look.shape != "ufo";
    if (squashes && fire > 0) {
        // Squash while winding up, stretch on the shot, about the foot of the tower.
        const double sx = 1 + 0.06 * pose.windUp - 0.04 * pose.stretch;
        const double sy = 1 - 0.09 * pose.windUp + 0.04 * pose.stretch;
        // The two opposite translations hold y = 10 in place while everything else scales around
        // it. A full wind-up gives 1.06 by 0.91, the shot 0.96 by 1.04.
        c.translate(0, 10);
        c.scale(sx, sy);
        c.translate(0, -10);
    } else if (turret && fire > 0) {
        // Turrets swell as they load and snap back on the shot.
        const double grow = 1 + 0.07 * pose.windUp;
        c.scale(grow, grow);
    }
    // A copy, because the caller's look is const and the gold tint must reach only this drawing.
    TowerLook k = look;
    if (level >= 3) {
        k.accent = k.accent.mix(artkit::gold(), 0.35);
    }
    // Painted before the body, so the gold disc shows only around it.
    if (level >= 3 && look.shape != "piggy" && look.shape != "dice" && look.shape != "ufo") {
        c.circle(0, 0, 31);
        c.fill(artkit::gold().withAlpha(0.18));
    }
    const std::string& sh = look.shape;
    // Exactly one branch runs. A shape that matches none gets no body, though the marks below are
    // still drawn. The factor on kick is the recoil in units, so the mortar jumps furthest.
    if (sh == "bottle") {
        paintBottle(c, k, level, kick * 6, firing);
    } else if (sh == "goo") {
        paintGoo(c, k, level, kick);
    } else if (sh == "sniper") {
        paintSniper(c, k, level, kick * 5, firing);
    } else if (sh == "coil") {
        paintCoil(c, k, level, fire > 0 ? 0.4 + p : 0);
    } else if (sh == "totem") {
        paintTotem(c, k, fire);
    } else if (sh == "crossbow") {
        paintCrossbow(c, k, level, fire > 0 ? 1 - p : 0);
    } else if (sh == "crystal") {
        paintCrystal(c, k, level, kick);
    } else if (sh == "orb") {
        paintOrb(c, k, level, kick);
    } else if (sh == "piggy") {
        paintPiggy(c, k);
    } else if (sh == "starcan") {
        paintStarCannon(c, k, level, p);
    } else if (sh == "dice") {
        paintDice(c, k, face, fire == 0 ? 0 : (fire % 2 ? 1 : -1));
    } else if (sh == "ufo") {
        paintUfo(c, k, fire);
    } else if (sh == "rocket") {
        paintRocket(c, k, level, kick * 4, firing);
    } else if (sh == "mushroom") {
        paintMushroom(c, k, level, kick);
    } else if (sh == "mortar") {
        paintMortar(c, k, level, kick * 7, firing);
    } else if (sh == "seahorse") {
        paintSeahorse(c, k, level, kick);
    } else if (sh == "lantern") {
        paintLantern(c, k, level, kick);
    } else if (sh == "urchin") {
        paintUrchin(c, k, level, kick);
    } else if (sh == "eye") {
        paintEye(c, k, fire, fireCount);
    }
    // The marks stay inside the tower's own cell, even at the full level's size: a tower in
    // the bottom row would otherwise lose them past the screen's edge.
    if (turret) {
        // Turrets turn, so their level marks ride along the back of the barrel.
        c.save();
        // A quarter turn carries the row from below the centre to x = -22, behind a barrel that
        // points along +x.
        c.rotate(90);
        levelMarks(c, level, 22);
        c.restore();
    } else if (sh != "piggy" && sh != "dice" && sh != "ufo" && sh != "totem") {
        levelMarks(c, level, 21.5);
        if (level >= 3) {
            crown(c, 0, -25, 7);
        }
    }
    c.restore();
}

// Measured in fractions of the canvas, so the plinth fits any size. The shadow goes first and a
// little lower, then the slab, then its smaller top tinted with the accent.
void base(Canvas& c, const TowerLook& look)
{
    const double w = c.width(), h = c.height();
    c.ellipse(w / 2, h * 0.8 + 2, w * 0.44, h * 0.15);
    c.fill(kInk.withAlpha(0.3));
    c.ellipse(w / 2, h * 0.76, w * 0.44, h * 0.15);
    c.fillStroke(Color::hex("#b8a898"), kLine);
    c.ellipse(w / 2, h * 0.72, w * 0.36, h * 0.1);
    c.fillStroke(look.accent.mix(Color::hex("#d8cabc"), 0.6), 1.6);
}

// Shapes with a direction are drawn pointing along +x. Shapes without a branch of their own get a
// ball in the body colour.
void bullet(Canvas& c, const TowerLook& k, int level, int frame, int frameCount)
{
    const double w = c.width(), h = c.height();
    const double cx = w / 2, cy = h / 2;
    const std::string& sh = k.shape;
    // Phase of the loop, from 0 up to but not including 1; a single frame stays at 0.
    const double ph = frameCount > 1 ? static_cast<double>(frame) / frameCount : 0;
    if (sh == "orb" || sh == "eye") {
        // A beam: full width is one unit of horizontal scale.
        const Color col = sh == "orb" ? k.body : k.accent;
        // The beam's thickness swings between 0.45 and 0.65 of the height over one loop.
        const double th = h * (0.55 + 0.1 * std::sin(ph * 2 * M_PI));
        c.roundRect(0, cy - th / 2, w, th, th / 2);
        c.fill(col.withAlpha(0.55));
        c.roundRect(0, cy - th / 4, w, th / 2, th / 4);
        c.fill(Color{1, 1, 1, 0.9});
        for (int i = 0; i < 4; ++i) {
            // Sparks start a quarter of the width apart and travel up to a quarter more. With w =
            // 40 at phase 0.5 they stand at 5, 15, 25 and 35.
            const double x = std::fmod(i * w / 4 + ph * w / 4, w);
            c.circle(x, cy + ((i % 2) ? th / 3 : -th / 3), 1.6);
            c.fill(kWhite);
        }
        return;
    }
    // This shape has no flying projectile: the canvas is left as it was.
    if (sh == "urchin") {
        return;
    }
    // Two units are kept free at the edge so that the outline of a round projectile is not cut
    // off.
    const double r = std::min(w, h) / 2 - 2;
    if (sh == "bottle") {
        c.ellipse(cx, cy, r, r * 0.7);
        c.fillStroke(k.body, 1.6);
        shine(c, cx - r * 0.3, cy - r * 0.3, r * 0.35, r * 0.2);
    } else if (sh == "goo") {
        c.circle(cx, cy, r);
        c.fillStroke(k.body, 1.6);
        c.circle(cx - r * 0.5, cy + r * 0.5, r * 0.4);
        c.fillStroke(k.body, 1.2);
    } else if (sh == "sniper") {
        c.roundRect(2, cy - 2.5, w - 4, 5, 2.5);
        c.fillStroke(Color::hex("#ffe9a0"), 1.4);
    } else if (sh == "coil") {
        c.polygon({{2, cy},
                   {w * 0.4, cy - h * 0.4},
                   {w * 0.45, cy - 1},
                   {w - 2, cy},
                   {w * 0.6, cy + h * 0.4},
                   {w * 0.55, cy + 1}});
        c.fillStroke(frame % 2 ? Color::hex("#fff6a0") : k.body, 1.4);
    } else if (sh == "crossbow") {
        line(c, 3, cy, w - 6, cy, kInk, 3.5);
        line(c, 3, cy, w - 6, cy, Color::hex("#f0e0c0"), 1.8);
        c.polygon({{w - 9, cy - 4}, {w - 1, cy}, {w - 9, cy + 4}});
        c.fillStroke(Color::hex("#c0c8d0"), 1.2);
        c.polygon({{2, cy - 4}, {7, cy}, {2, cy + 4}});
        c.fill(artkit::red());
    } else if (sh == "crystal") {
        c.star(cx, cy, r, r * 0.4, 6);
        c.fillStroke(k.body, 1.4);
    } else if (sh == "starcan") {
        c.star(cx, cy, r, r * 0.45, 5);
        c.fillStroke(k.body, 1.4);
    } else if (sh == "rocket") {
        c.roundRect(w * 0.25, cy - h * 0.18, w * 0.55, h * 0.36, 3);
        c.fillStroke(kWhite, 1.4);
        c.polygon({{w * 0.8, cy - h * 0.18}, {w - 2, cy}, {w * 0.8, cy + h * 0.18}});
        c.fillStroke(k.body, 1.4);
        const double flame = w * (0.18 + 0.08 * (frame % 2));
        c.polygon({{w * 0.25, cy - h * 0.14}, {w * 0.25 - flame, cy}, {w * 0.25, cy + h * 0.14}});
        c.fillStroke(Color::hex("#ffb33d"), Color::hex("#ff5a3d"), 1.2);
    } else if (sh == "mushroom") {
        c.circle(cx, cy, r);
        c.fillStroke(Color::hex("#ffd6e8"), 1.4);
        c.circle(cx - r * 0.3, cy - r * 0.3, r * 0.3);
        c.fill(k.body);
    } else if (sh == "mortar") {
        c.circle(cx, cy, r);
        c.fillStroke(Color::hex("#3a3f48"), 1.6);
        shine(c, cx - r * 0.35, cy - r * 0.35, r * 0.3, r * 0.2);
    } else if (sh == "seahorse") {
        c.circle(cx, cy, r);
        c.fillStroke(k.accent.lighter(0.5).withAlpha(0.85), 1.4);
        shine(c, cx - r * 0.35, cy - r * 0.35, r * 0.3, r * 0.2);
    } else if (sh == "lantern") {
        // The glowing ball breathes between 0.7 and 1 times r, so it never outgrows the margin.
        const double rr = r * (0.85 + 0.15 * std::sin(ph * 2 * M_PI));
        c.circle(cx, cy, rr);
        c.fillStroke(Color::hex("#ffca28"), Color::hex("#e53935"), 1.6);
        c.circle(cx, cy, rr * 0.45);
        c.fill(kWhite);
    } else {
        c.circle(cx, cy, r);
        c.fillStroke(k.body, 1.4);
    }
    (void)level;
}

// t is the progress of the burst, from 0 to 1; beyond 1 the ring would outgrow the canvas.
void blast(Canvas& c, double t, const Color& inner, const Color& outer, int rays)
{
    const double w = c.width(), h = c.height();
    const double cx = w / 2, cy = h / 2;
    // The ring is stroked 2.5 wide, so 1.25 lies outside its radius; the margin of 1.5 keeps it
    // whole at t = 1.
    const double R = std::min(w, h) / 2 - 1.5;
    const double grow = 0.55 + 0.45 * t;
    // Fully opaque up to t = 0.6, then fading: 0.5 at t = 0.9 and still a third at t = 1, so the
    // last frame remains visible.
    const double alpha = t < 0.6 ? 1.0 : 1.0 - (t - 0.6) / 0.6;
    c.setAlpha(alpha);
    c.circle(cx, cy, R * grow);
    c.fill(outer.withAlpha(0.35));
    c.star(cx, cy, R * grow * 0.95, R * grow * 0.55, rays, -90 + t * 20);
    c.fillStroke(inner, outer, 2);
    c.circle(cx, cy, R * grow * 0.4);
    c.fill(Color{1, 1, 1, 0.85});
    c.circle(cx, cy, R * grow);
    c.stroke(outer, 2.5);
    // The alpha belongs to the canvas, so it is put back for whatever is drawn there next.
    c.setAlpha(1);
}

} // namespace towerpaint
