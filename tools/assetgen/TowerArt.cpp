// One sprite sheet per tower type: plinth, body frames per level (idle and fire), build icons,
// bullets, hit effects and the type's super attack and debuff pictures.
#include "tools/assetgen/TowerArt.h"

#include "tools/assetgen/ArtKit.h"
#include "tools/assetgen/Groups.h"

#include <algorithm>
#include <cmath>

using artkit::draw;
using toolcommon::RgbaImage;
using toolcommon::SpriteSheet;

namespace {

// Taken from Canvas, not written out here, so shafts, pips and price outlines inked by hand follow
// any change to the shared outline colour.
const Color kInk = Canvas::outlineColor();
const Color kWhite{1, 1, 1, 1};

// Frame counts by tower id (index 0 unused): fire animation, bullet animation, hit effect.
const int kFireFrames[20] = {0, 4, 4, 3, 4, 0, 3, 4, 4, 0, 4, 3, 4, 2, 2, 4, 4, 4, 3, 5};
// Ids 5, 9 and 12 have 0 and get no bullet frames. The 4 for id 18 is not read by the general
// bullet loop, which skips that id; addExtras draws its four frames per level with a literal
// count.
const int kBulletFrames[20] = {0, 1, 1, 1, 2, 0, 1, 1, 4, 0, 1, 1, 0, 4, 1, 1, 1, 3, 4, 4};
// The count also sets the time step of the hit effect: 2 frames give t = 0 and 1, while the 4 of
// id 16 give 0, 1/3, 2/3 and 1.
const int kHitFrames[20] = {0, 2, 2, 2, 2, 0, 2, 2, 2, 0, 2, 2, 0, 2, 2, 2, 4, 2, 2, 2};

// Decides how many levels are drawn: four (0 to 3) when true, one when false. portrait() uses it
// too, to pin the other towers to level 0, the one level that has pictures.
bool upgradable(int id)
{
    return id != 5 && id != 9 && id != 11 && id != 12 && id != 19;
}

// Width and height in pixels of one bullet picture, growing with level for all shapes but
// "crossbow" and "eye". A sniper bullet goes from 26 x 8 at level 0 to 32 x 8 at level 3. A shape
// not named here gets the square at the end, 14 to 20 pixels wide, so a new long bullet needs its
// own case.
std::pair<int, int> bulletSize(const std::string& shape, int level)
{
    if (shape == "sniper")
        return {26 + level * 2, 8};
    if (shape == "coil")
        return {28 + level * 2, 16 + level};
    if (shape == "crossbow")
        return {26, 10};
    if (shape == "rocket")
        return {30 + level * 2, 14 + level};
    if (shape == "orb")
        return {64, 14 + level * 2};
    if (shape == "eye")
        return {64, 20};
    if (shape == "mortar")
        return {16 + level * 2, 16 + level * 2};
    return {14 + level * 2, 14 + level * 2};
}

// Square picture whose side comes from the level. Idle pictures pass 0 for both fire and
// fireCount; animation frames pass the frame index and the total. face matters to the dice of id
// 11, and the default of 1 serves callers that have no face to choose.
RgbaImage bodyFrame(const TowerLook& k, int level, int fire, int fireCount, int face = 1)
{
    const int s = towerpaint::bodySize(level);
    return draw(s, s, [&](Canvas& c) { towerpaint::body(c, k, level, fire, fireCount, face); });
}

// Build button picture, 54 x 58: card, dark price strip, level 0 body, coin and price. Drawn twice
// per tower, with affordable changing the price colour and the final greying.
RgbaImage icon(AssetContext& ctx, int id, bool affordable)
{
    const TowerLook k = towerart::look(ctx, id);
    // The dice tower shows face 6 here, as it does in portrait(), so the menu pictures agree.
    const RgbaImage b = id == 11 ? bodyFrame(k, 0, 0, 0, 6) : bodyFrame(k, 0, 0, 0);
    const std::string price = ctx.towers().field(std::to_string(id), 8, "");
    // The card takes a light tint of the tower's body colour; a grey or white body would give a
    // grey card that looks like the greyed, unaffordable icon, so those cards take the accent.
    const Color& b0 = k.body;
    // Spread between the strongest and weakest channel, on a 0 to 1 scale. #888888 gives 0 and so
    // takes the accent; #4ad0ff gives about 1 - 0.29 = 0.71 and keeps the body colour.
    const double saturation = std::max({b0.r, b0.g, b0.b}) - std::min({b0.r, b0.g, b0.b});
    const Color card = (saturation < 0.12 ? k.accent : k.body).lighter(0.55);
    RgbaImage img = draw(54, 58, [&](Canvas& c) {
        c.roundRect(2, 2, 50, 54, 10);
        c.fillStroke(card, 2.2);
        c.roundRect(2, 40, 50, 16, 8);
        c.fill(kInk.withAlpha(0.75));
        c.drawImageFit(b, 27, 22, 44, 38);
        artkit::coin(c, 10, 48, 5, artkit::gold());
        c.text(price, 31, 48.5, 11, affordable ? Color::hex("#ffe14d") : Color::hex("#ff8a8a"), kInk, 0,
               Lang::en, 34);
    });
    // Greying comes after the whole card is drawn, so it covers the card, tower, coin and price
    // together.
    return affordable ? img : Canvas::greyed(img, 0.25);
}

// The expanding ring of an area attack at time t.
RgbaImage ring(int size, double t, const Color& col, int spikes)
{
    // t runs from 0 to 1 across the frames, and the radius grows from half of R to all of it. The
    // 2 pixels taken off R leave room for the outer half of the 4 pixel stroke: with size 180, R
    // is 88 and the last ring reaches 90, exactly the edge.
    return draw(size, size, [&](Canvas& c) {
        const double R = size / 2.0 - 2;
        const double r = R * (0.5 + 0.5 * t);
        // Full strength up to t = 0.7, then a fade that ends at 1 - 0.3 / 0.4 = 0.25, so the last
        // frame is faint but still visible. With four frames at t = 0, 1/3, 2/3 and 1, only the
        // last one is faded.
        c.setAlpha(t < 0.7 ? 1.0 : 1 - (t - 0.7) / 0.4);
        c.circle(size / 2.0, size / 2.0, r);
        c.fill(col.withAlpha(0.28));
        c.circle(size / 2.0, size / 2.0, r);
        c.stroke(col, 4);
        c.circle(size / 2.0, size / 2.0, r * 0.8);
        c.stroke(kWhite.withAlpha(0.7), 2);
        c.star(size / 2.0, size / 2.0, r * 0.6, r * 0.3, spikes, t * 40);
        c.fill(col.lighter(0.5).withAlpha(0.6));
        c.setAlpha(1);
    });
}

// Adds the pictures that only one tower type has; ids without a case, such as 14 and 19, add
// nothing. Names are literals here, not built from the table's prefix, so changing a prefix in the
// table leaves them as they are. The body frames of ids 5, 9 and 11 and the bullets of id 18 also
// come from here, because generateTowerSheet leaves them out of its loops.
void addExtras(SpriteSheet& s, AssetContext& ctx, int id, const TowerLook& k)
{
    switch (id) {
    case 1:
        for (int f = 0; f < 5; ++f) {
            s.add("leiting_" + std::to_string(f) + ".png", draw(84, 84, [&](Canvas& c) {
                      c.circle(42, 42, 34 + (f % 2) * 3);
                      c.stroke(Color::hex("#fff36b").withAlpha(0.8), 3);
                      for (int a = 0; a < 6; ++a) {
                          // Six bolts 60 degrees apart, turned 17 degrees more per frame. As 17
                          // does not divide 60, the five frames show different positions: 0, 17,
                          // 34, 51 and 68, which looks like 8.
                          const double ang = (a * 60 + f * 17) * M_PI / 180;
                          c.save();
                          c.translate(42 + std::cos(ang) * 34, 42 + std::sin(ang) * 34);
                          // The bolt is drawn upright around the origin; the extra 90 degrees lays
                          // its long axis along the spoke from the centre.
                          c.rotate(a * 60 + f * 17 + 90);
                          c.polygon({{-3, -8}, {3, -2}, {0, -1}, {3, 8}, {-3, 2}, {0, 1}});
                          c.fillStroke(Color::hex("#fff6a0"), k.accent, 1.2);
                          c.restore();
                      }
                  }));
        }
        break;
    case 2:
        for (int f = 0; f < 2; ++f) {
            s.add("tower_shit_effect_" + std::to_string(f) + ".png", draw(46, 20, [&](Canvas& c) {
                      c.ellipse(23, 12, 20 - f, 6 + f);
                      c.fillStroke(k.body.withAlpha(0.85), 1.6);
                      c.circle(10 + f * 4, 9, 3);
                      c.fillStroke(k.body.lighter(0.2), 1.2);
                      c.circle(34 - f * 4, 10, 2.5);
                      c.fillStroke(k.body.lighter(0.2), 1.2);
                  }));
        }
        break;
    case 3:
        s.add("tower_snip_bullet_super.png", draw(40, 16, [&](Canvas& c) {
                  c.roundRect(2, 3, 36, 10, 5);
                  c.fill(artkit::red().withAlpha(0.5));
                  c.roundRect(6, 5, 32, 6, 3);
                  c.fillStroke(Color::hex("#fff6a0"), artkit::red(), 1.5);
              }));
        break;
    case 4:
        for (int f = 0; f < 2; ++f) {
            s.add("tower_lz_super_bullet_" + std::to_string(f) + ".png", draw(60, 30, [&](Canvas& c) {
                      c.roundRect(2, 6, 56, 18, 9);
                      c.fill(k.accent.withAlpha(0.4));
                      c.polygon({{4, 15}, {22, 3 + f * 2}, {24, 12}, {56, 15}, {36, 27 - f * 2}, {34, 18}});
                      c.fillStroke(Color::hex("#fff6a0"), k.accent, 1.6);
                  }));
        }
        break;
    case 5:
        for (int kind = 0; kind < 3; ++kind) {
            // A copy per kind, so that recolouring one leaves the tower's own colours intact for
            // kind 0 and for the rest of the sheet.
            TowerLook kk = k;
            if (kind == 1)
                kk.body = Color::hex("#4ad0ff");
            if (kind == 2)
                kk.body = Color::hex("#ffd23f");
            for (int f = 0; f < 2; ++f) {
                s.add("TAA_" + std::to_string(kind) + "_" + std::to_string(f) + ".png",
                      bodyFrame(kk, 0, f, 2));
            }
        }
        break;
    case 6:
        for (int f = 0; f < 2; ++f) {
            s.add("tower_arrow_super_bullet_" + std::to_string(f) + ".png", draw(64, 24, [&](Canvas& c) {
                      c.roundRect(2, 6, 60, 12, 6);
                      c.fill(artkit::gold().withAlpha(0.35 + 0.2 * f));
                      // The path is built directly on the cairo context and then stroked through
                      // Canvas. The same line is stroked twice, 5 wide in ink and 3 wide in gold,
                      // which leaves a 1 pixel outline on both sides.
                      cairo_move_to(c.cr(), 6, 12);
                      cairo_line_to(c.cr(), 50, 12);
                      c.stroke(kInk, 5);
                      cairo_move_to(c.cr(), 6, 12);
                      cairo_line_to(c.cr(), 50, 12);
                      c.stroke(artkit::gold(), 3);
                      c.polygon({{46, 4}, {62, 12}, {46, 20}});
                      c.fillStroke(Color::hex("#fff3a0"), 1.6);
                      c.polygon({{4, 5}, {14, 12}, {4, 19}});
                      c.fillStroke(artkit::red(), 1.4);
                  }));
        }
        break;
    case 7:
        s.add("tower_iceStar_effect_0.png", draw(48, 28, [&](Canvas& c) {
                  c.polygon({{4, 26}, {8, 6}, {18, 2}, {30, 4}, {42, 8}, {44, 26}});
                  c.fillStroke(k.body.withAlpha(0.6), Color::hex("#e8f8ff"), 2);
                  c.polygon({{12, 10}, {16, 6}, {16, 16}});
                  c.fill(Color{1, 1, 1, 0.7});
              }));
        for (int f = 0; f < 6; ++f) {
            s.add("tower_iceStar_blast_effect_" + std::to_string(f) + ".png", draw(110, 110, [&](Canvas& c) {
                      // Six frames, so dividing by 5 makes t start at 0 and end at exactly 1. The
                      // other blast loops follow the same pattern; changing a frame count means
                      // changing its divisor too.
                      towerpaint::blast(c, f / 5.0, Color::hex("#e8fbff"), k.accent, 6);
                  }));
        }
        break;
    case 8:
        for (int f = 0; f < 4; ++f) {
            s.add("tower_ball_super_bullet_" + std::to_string(f) + ".png", ring(180, f / 3.0, k.body, 8));
        }
        for (int f = 0; f < 3; ++f) {
            s.add("tower_fish_dizzy_" + std::to_string(f) + ".png", draw(44, 20, [&](Canvas& c) {
                      c.ellipse(22, 10, 17, 6);
                      c.stroke(Color::hex("#fff36b").withAlpha(0.6), 1.5);
                      for (int i = 0; i < 3; ++i) {
                          // Three stars 120 degrees apart, advancing 40 degrees per frame: after
                          // three frames each star stands where the next one began, so the
                          // animation loops without a jump. The smaller vertical radius, 5.5
                          // against 16, flattens the circle into a halo seen from the side.
                          const double a = (i * 120 + f * 40) * M_PI / 180;
                          artkit::starShape(c, 22 + std::cos(a) * 16, 10 + std::sin(a) * 5.5, 4.5,
                                            Color::hex("#fff36b"));
                      }
                  }));
        }
        break;
    case 9:
        // The sole body picture of this tower, since generateTowerSheet skips id 9 in its body
        // loop.
        s.add("tower_piggy.png", bodyFrame(k, 0, 0, 0));
        break;
    case 10:
        s.add("tower_star_superBullet.png", draw(40, 40, [&](Canvas& c) {
                  c.circle(20, 20, 18);
                  c.fill(Color::hex("#ff6a2a").withAlpha(0.4));
                  c.star(20, 20, 17, 8, 5);
                  c.fillStroke(Color::hex("#ffb33d"), Color::hex("#e53935"), 2);
              }));
        for (int f = 0; f < 6; ++f) {
            s.add("tower_star_bullet_blast_" + std::to_string(f) + ".png", draw(96, 96, [&](Canvas& c) {
                      towerpaint::blast(c, f / 5.0, Color::hex("#fff6a0"), k.accent, 5);
                  }));
            s.add("tower_star_super_blast_" + std::to_string(f) + ".png", draw(150, 150, [&](Canvas& c) {
                      towerpaint::blast(c, f / 5.0, Color::hex("#ffb33d"), Color::hex("#e53935"), 10);
                  }));
        }
        for (int f = 0; f < 4; ++f) {
            s.add("tower_star_fire_" + std::to_string(f) + ".png", draw(40, 44, [&](Canvas& c) {
                      for (int i = 0; i < 3; ++i) {
                          const double x = 10 + i * 10;
                          // Flame heights cycle through 22, 28 and 34, shifted by one flame per
                          // frame. That cycle repeats after three frames, but the tip's lean flips
                          // on odd frames, so frame 3 has the heights of frame 0 with the tips
                          // leaning the other way.
                          const double hgt = 22 + ((i + f) % 3) * 6;
                          cairo_t* cr = c.cr();
                          cairo_new_sub_path(cr);
                          cairo_move_to(cr, x - 6, 42);
                          cairo_curve_to(cr, x - 8, 42 - hgt * 0.5, x, 42 - hgt * 0.7, x + (f % 2 ? 2 : -2),
                                         42 - hgt);
                          cairo_curve_to(cr, x + 4, 42 - hgt * 0.6, x + 8, 42 - hgt * 0.4, x + 6, 42);
                          cairo_close_path(cr);
                          c.fillStroke(Color::hex("#ffb33d").withAlpha(0.9), Color::hex("#e53935"), 1.5);
                      }
                  }));
        }
        break;
    case 11:
        for (int face = 1; face <= 6; ++face) {
            // The resting picture of a face has the same arguments as frame 0 of its animation
            // below, so the two match and the dice does not jump when it starts to move.
            s.add("tower_dice_" + std::to_string(face) + ".png", bodyFrame(k, 0, 0, 3, face));
            for (int f = 0; f < 3; ++f) {
                s.add("tower_dice_" + std::to_string(face) + "_" + std::to_string(f) + ".png",
                      bodyFrame(k, 0, f, 3, face));
            }
            s.add("bullet_dice_" + std::to_string(face) + ".png", draw(22, 22, [&](Canvas& c) {
                      c.roundRect(2, 2, 18, 18, 4);
                      c.fillStroke(kWhite, 1.6);
                      // One row per face, with an unused row 0 so that face can be the index
                      // directly. The nine entries are a 3 x 3 grid read left to right, top to
                      // bottom.
                      static const int kPips[7][9] = {{0},
                                                      {0, 0, 0, 0, 1, 0, 0, 0, 0},
                                                      {1, 0, 0, 0, 0, 0, 0, 0, 1},
                                                      {1, 0, 0, 0, 1, 0, 0, 0, 1},
                                                      {1, 0, 1, 0, 0, 0, 1, 0, 1},
                                                      {1, 0, 1, 0, 1, 0, 1, 0, 1},
                                                      {1, 0, 1, 1, 0, 1, 1, 0, 1}};
                      for (int i = 0; i < 9; ++i) {
                          if (kPips[face][i]) {
                              // Turns the grid index into an offset from the centre, 11: i = 5 is
                              // column 2, row 1, so its pip lies at (16, 11).
                              c.circle(11 + (i % 3 - 1) * 5, 11 + (i / 3 - 1) * 5, 1.8);
                              c.fill(face == 1 ? k.accent : kInk);
                          }
                      }
                  }));
        }
        break;
    case 12:
        for (int f = 0; f < 4; ++f) {
            s.add("enemy_trans_" + std::to_string(f) + ".png", draw(56, 64, [&](Canvas& c) {
                      const double t = f / 3.0;
                      c.ellipse(28, 56, 22, 6);
                      c.fill(k.body.withAlpha(0.5));
                      // The top moves down by as much as the height shrinks, so the bottom edge
                      // stays at y = 56: 4 + 52 in the first frame, 24 + 32 in the last.
                      c.roundRect(8, 4 + t * 20, 40, 52 - t * 20, 14);
                      c.fill(Color::hex("#b8ffde").withAlpha(0.55 * (1 - t * 0.6)));
                      for (int i = 0; i < 5; ++i) {
                          // The remainder wraps the rising stars back to the bottom, keeping y
                          // between 11 and 50. For i = 4, f = 3 it is 85 % 40 = 5, giving y = 45.
                          artkit::starShape(c, 12 + i * 8, 50 - ((i * 13 + f * 11) % 40), 3,
                                            Color::hex("#e0fff0"));
                      }
                  }));
        }
        break;
    case 13:
        for (int f = 0; f < 6; ++f) {
            s.add("tower_roket_blast_effect_" + std::to_string(f) + ".png", draw(90, 90, [&](Canvas& c) {
                      towerpaint::blast(c, f / 5.0, Color::hex("#ffe14d"), Color::hex("#ff5a3d"), 12);
                  }));
        }
        break;
    case 15:
        s.add("tower_mortar_superBullet.png", draw(32, 32, [&](Canvas& c) {
                  c.circle(16, 16, 14);
                  c.fillStroke(Color::hex("#3a3f48"), 2);
                  c.circle(16, 16, 7);
                  c.fill(k.accent);
                  c.star(16, 16, 13, 9, 8);
                  c.stroke(artkit::red(), 1.5);
              }));
        for (int f = 0; f < 3; ++f) {
            s.add("tower_mortar_bullet_blast_" + std::to_string(f) + ".png", draw(110, 110, [&](Canvas& c) {
                      towerpaint::blast(c, f / 2.0, Color::hex("#ffe14d"), Color::hex("#8a8f99"), 9);
                  }));
        }
        for (int f = 0; f < 4; ++f) {
            s.add("tower_mortar_super_blast_" + std::to_string(f) + ".png", draw(170, 170, [&](Canvas& c) {
                      towerpaint::blast(c, f / 3.0, Color::hex("#ffb33d"), Color::hex("#e53935"), 14);
                  }));
        }
        break;
    case 16:
        for (int f = 0; f < 3; ++f) {
            s.add("tower_hippocampus_effect_" + std::to_string(f) + ".png", draw(46, 54, [&](Canvas& c) {
                      for (int i = 0; i < 4; ++i) {
                          // Bubbles rise 6 pixels per frame and wrap after 44. The last one shows
                          // it: offsets 36, 42, then 48 % 44 = 4, which puts it back near the
                          // bottom at y = 44.
                          const double y = 48 - ((i * 12 + f * 6) % 44);
                          c.circle(10 + i * 9, y, 3 + (i % 2));
                          c.fillStroke(k.accent.lighter(0.4).withAlpha(0.7), k.accent, 1.2);
                      }
                      c.ellipse(23, 50, 18, 4);
                      c.fill(k.accent.withAlpha(0.35));
                  }));
            s.add("tower_hippocampus_blast_effect_" + std::to_string(f) + ".png",
                  draw(120, 120, [&](Canvas& c) {
                      towerpaint::blast(c, f / 2.0, k.accent.lighter(0.6), k.accent, 8);
                  }));
        }
        break;
    case 17:
        for (int f = 0; f < 4; ++f) {
            s.add("tower_lantern_super_" + std::to_string(f) + ".png", draw(92, 92, [&](Canvas& c) {
                      c.circle(46, 46, 36 + (f % 2) * 4);
                      c.fill(Color::hex("#ffca28").withAlpha(0.25));
                      for (int i = 0; i < 8; ++i) {
                          // Eight lights 45 degrees apart, turned 11 degrees per frame. The step
                          // from the last frame back to the first is then 45 - 33 = 12 degrees as
                          // seen, close enough to the others for an even loop.
                          const double a = (i * 45 + f * 11) * M_PI / 180;
                          c.circle(46 + std::cos(a) * 36, 46 + std::sin(a) * 36, 5);
                          c.fillStroke(Color::hex("#ffca28"), Color::hex("#e53935"), 1.4);
                      }
                  }));
        }
        break;
    case 18:
        for (int level = 0; level < 4; ++level) {
            for (int f = 0; f < 4; ++f) {
                // Id 18 attacks with rings, so these stand in place of the general bullet frames.
                // Higher levels mix in more accent, up to 3 / 6 = 0.5, and have more spikes, from
                // 10 to 16.
                s.add("tower_bigball_bullet_" + std::to_string(level) + "_" + std::to_string(f) + ".png",
                      ring(100, f / 3.0, k.body.mix(k.accent, level / 6.0), 10 + level * 2));
                // Level enters only the name here: the super ring looks the same at all four
                // levels.
                s.add("tower_bigball_bullet_super_" + std::to_string(level) + "_" + std::to_string(f) +
                          ".png",
                      ring(100, f / 3.0, k.accent, 16));
            }
        }
        break;
    default:
        break;
    }
    (void)ctx;
}

} // namespace

namespace towerart {

// Reads shape, body colour and accent from columns 3, 4 and 5 of the tower's row. The colours have
// grey fallbacks, but the shape has none, which lets generateTowerSheet detect an incomplete row
// by its empty shape.
TowerLook look(AssetContext& ctx, int id)
{
    const std::string key = std::to_string(id);
    const SourceTable& t = ctx.towers();
    return {t.field(key, 3), Color::hex(t.field(key, 4, "#888888")), Color::hex(t.field(key, 5, "#444444"))};
}

// Column 1 of the tower's row, the start of the names of its base, icon, body, bullet and hit
// frames.
std::string prefix(AssetContext& ctx, int id)
{
    return ctx.towers().field(std::to_string(id), 1);
}

// Plinth and body at any size, without card or price. The level is ignored for towers that cannot
// be upgraded.
RgbaImage portrait(AssetContext& ctx, int id, int w, int h, int level)
{
    const TowerLook k = look(ctx, id);
    const bool special = !upgradable(id);
    const int lv = special ? 0 : level;
    const RgbaImage b = bodyFrame(k, lv, 0, 0, 6);
    const RgbaImage plinth = draw(64, 60, [&](Canvas& c) { towerpaint::base(c, k); });
    return draw(w, h, [&](Canvas& c) {
        // Sizes are laid out for an 80 x 80 picture and scaled by the shorter side, so a 160 x 80
        // request keeps s = 1 and centres the tower instead of stretching it.
        const double s = std::min(w, h) / 80.0;
        c.drawImageFit(plinth, w / 2.0, h / 2.0 + 8 * s, 70 * s, 66 * s);
        Canvas* cc = &c;
        // Moving the origin to the centre first makes the rotation below turn the body about its
        // own middle. The plinth is already drawn and stays level.
        cc->save();
        cc->translate(w / 2.0, h / 2.0);
        // Turrets are shown turned a little upwards, as they stand in the battle.
        if (k.shape == "bottle" || k.shape == "rocket" || k.shape == "mortar") {
            cc->rotate(-35);
        }
        cc->drawImageFit(b, 0, 0, 76 * s, 76 * s);
        cc->restore();
    });
}

} // namespace towerart

// Builds and writes the whole sheet of one tower, returning false if its table row is incomplete
// or the sheet cannot be written. id indexes the 20-entry frame tables directly, so it must lie
// within 0 to 19, and a further tower needs an entry in all three.
bool generateTowerSheet(AssetContext& ctx, int id)
{
    const TowerLook k = towerart::look(ctx, id);
    const std::string p = towerart::prefix(ctx, id);
    const std::string sheetName = ctx.towers().field(std::to_string(id), 2);
    // Checked before anything is drawn: prefix and sheet name are needed for naming, and the shape
    // selects the bullet size and steers the drawing.
    if (p.empty() || sheetName.empty() || k.shape.empty()) {
        ctx.fail("towers.txt lacks tower " + std::to_string(id));
        return false;
    }
    SpriteSheet s;
    s.add(p + "_base_0.png", draw(64, 60, [&](Canvas& c) { towerpaint::base(c, k); }));
    s.add(p + "_icon_1.png", icon(ctx, id, true));
    s.add(p + "_icon_0.png", icon(ctx, id, false));
    const int fire = kFireFrames[id];
    const int levels = upgradable(id) ? 4 : 1;
    // These three get their body pictures from addExtras, under names that carry a colour kind or
    // a dice face instead of a level.
    if (id != 5 && id != 9 && id != 11) {
        for (int level = 0; level < levels; ++level) {
            // At least one frame per level is drawn, so a tower entered with 0 fire frames would
            // still get its idle picture. Id 1, with 4 levels and 4 frames, gets 16 pictures.
            for (int f = 0; f < std::max(fire, 1); ++f) {
                s.add(p + "_" + std::to_string(level) + "_" + std::to_string(f) + ".png",
                      bodyFrame(k, level, f, fire));
            }
        }
    }
    const int bullets = kBulletFrames[id];
    // Id 18 is left out because addExtras draws its rings. A count of 0 needs no test, as the
    // inner loop then does not run.
    if (id != 18) {
        for (int level = 0; level < levels; ++level) {
            for (int f = 0; f < bullets; ++f) {
                const auto [w, h] = bulletSize(k.shape, level);
                s.add(p + "_bullet_" + std::to_string(level) + "_" + std::to_string(f) + ".png",
                      draw(w, h, [&, f = f](Canvas& c) { towerpaint::bullet(c, k, level, f, bullets); }));
            }
        }
    }
    const int hits = kHitFrames[id];
    for (int f = 0; f < hits; ++f) {
        s.add(p + "_blast_" + std::to_string(f) + ".png", draw(40, 40, [&](Canvas& c) {
                  // Spreads the frames evenly from t = 0 to 1. The test avoids dividing by zero
                  // for a single frame, which would show the middle of the blast instead.
                  towerpaint::blast(c, hits > 1 ? f / static_cast<double>(hits - 1) : 0.5,
                                    k.body.lighter(0.5), k.accent, 8);
              }));
    }
    addExtras(s, ctx, id, k);
    return ctx.writeSheet(s, sheetName);
}
