// The battle's shared pictures: cells and marks, HUD, pause menu, the base, the end panels, the
// digit strips and the string table of tower name prefixes.
#include "tools/assetgen/ArtKit.h"
#include "tools/assetgen/Groups.h"
#include "tools/common/PlistWriter.h"

#include <cmath>
#include <map>

using artkit::draw;
using toolcommon::RgbaImage;
using toolcommon::SpriteSheet;

namespace {

const Color kWhite{1, 1, 1, 1};
// This is set during static initialisation, so Canvas::outlineColor() must not depend on a
// namespace-scope object of another source file, which may not have been built yet.
const Color kInk = Canvas::outlineColor();
// The sheet builders loop over this array to make one picture per language. A third language also
// needs its own case in langTag, because its pictures would otherwise get the "en" names a second
// time.
const Lang kLangs[2] = {Lang::zh, Lang::en};
const char* langTag(Lang l)
{
    return l == Lang::zh ? "zh" : "en";
}

// Draws eleven equal cells in the order 0 to 9 and then the colon, so a glyph's cell index is its
// digit and the colon is cell 10. With gw = 18 the strip is 198 pixels wide, "0" is centred at x =
// 9 and ":" at x = 189.
RgbaImage digitStrip(int gw, int gh, const Color& fill, const Color& outline, double outlineWidth)
{
    const char* glyphs[11] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":"};
    // The callback captures the parameters by reference, so it has to run inside this draw call
    // and must not be kept for later.
    return draw(gw * 11, gh, [&](Canvas& c) {
        for (int i = 0; i < 11; ++i) {
            c.text(glyphs[i], gw * i + gw / 2.0, gh / 2.0, gh * 0.86, fill, outline, outlineWidth, Lang::en,
                   gw - 0.5);
        }
    });
}

// A round icon button of the HUD.
RgbaImage roundButton(int size, const Color& color,
                      const std::function<void(Canvas&, double, double, double)>& icon)
{
    return draw(size, size, [&](Canvas& c) {
        // The margin of 2 leaves room for the shadow and the outline. For size 40 the radius is
        // 18: the shadow, set 1.5 lower, ends at y = 39.5, and the disc spans 1.5 to 37.5 before
        // its outline is added.
        const double r = size / 2.0 - 2;
        c.circle(size / 2.0, size / 2.0 + 1.5, r);
        c.fill(kInk.withAlpha(0.35));
        c.circle(size / 2.0, size / 2.0 - 0.5, r);
        c.fillStroke(color, 2.2);
        c.ellipse(size / 2.0, size / 2.0 - r * 0.45, r * 0.6, r * 0.3);
        c.fill(Color{1, 1, 1, 0.3});
        // The icon is painted last, over the gloss, and gets the disc's own centre and radius
        // rather than the picture's. Icons that measure themselves in r therefore stay centred on
        // the disc and follow its size.
        icon(c, size / 2.0, size / 2.0 - 0.5, r);
    });
}

void addCells(SpriteSheet& s)
{
    // Pulsing selection frame: corner brackets that breathe between the two frames.
    for (int f = 0; f < 2; ++f) {
        s.add("select" + std::to_string(f) + ".png", draw(66, 60, [f](Canvas& c) {
                  // The inset makes the frame breathe: frame 0 runs from (3, 3) to (63, 57) and
                  // frame 1 from (6, 6) to (60, 54). The picture stays 66 x 60 in both, so
                  // swapping frames does not move it.
                  const double in = f == 0 ? 3 : 6;
                  const double len = 16;
                  const Color col = f == 0 ? Color::hex("#fff36b") : Color::hex("#ffffff");
                  c.roundRect(in, in, 66 - 2 * in, 60 - 2 * in, 8);
                  c.fill(col.withAlpha(0.18));
                  cairo_t* cr = c.cr();
                  const double x0 = in, y0 = in, x1 = 66 - in, y1 = 60 - in;
                  // The brackets are traced twice because stroking uses up the path. The first
                  // pass lays down ink 6 wide and the second puts colour 3 wide on top, which
                  // leaves a dark rim of 1.5 pixels on either side.
                  for (int k = 0; k < 2; ++k) {
                      cairo_move_to(cr, x0, y0 + len);
                      cairo_line_to(cr, x0, y0);
                      cairo_line_to(cr, x0 + len, y0);
                      cairo_move_to(cr, x1 - len, y0);
                      cairo_line_to(cr, x1, y0);
                      cairo_line_to(cr, x1, y0 + len);
                      cairo_move_to(cr, x1, y1 - len);
                      cairo_line_to(cr, x1, y1);
                      cairo_line_to(cr, x1 - len, y1);
                      cairo_move_to(cr, x0 + len, y1);
                      cairo_line_to(cr, x0, y1);
                      cairo_line_to(cr, x0, y1 - len);
                      if (k == 0) {
                          c.stroke(kInk, 6);
                      } else {
                          c.stroke(col, 3);
                      }
                  }
              }));
    }
    // Ring and slash are both a wide dark stroke with a narrower red one over it. The slash ends
    // lie about 18.4 from the centre, just within the ring's radius of 19, so the bar joins the
    // ring. Its dark pass has to come after the red ring to keep an edge where they meet.
    s.add("forbidden.png", draw(48, 48, [](Canvas& c) {
              c.circle(24, 24, 19);
              c.fillStroke(Color{1, 1, 1, 0.55}, kInk, 6.5);
              c.circle(24, 24, 19);
              c.stroke(artkit::red(), 4);
              cairo_move_to(c.cr(), 11, 37);
              cairo_line_to(c.cr(), 37, 11);
              c.stroke(kInk, 7);
              cairo_move_to(c.cr(), 11, 37);
              cairo_line_to(c.cr(), 37, 11);
              c.stroke(artkit::red(), 4);
          }));
    // Radius 78.5 plus half of the 2.5 stroke comes to 79.75, just inside the 80 available, so the
    // rim is not cut flat at the picture's edges.
    s.add("range.png", draw(160, 160, [](Canvas& c) {
              c.circle(80, 80, 78.5);
              c.fill(Color::hex("#7fd0ff").withAlpha(0.22));
              c.circle(80, 80, 78.5);
              c.stroke(Color::hex("#ffffff").withAlpha(0.85), 2.5);
              // A dash count of 0 turns dashing off in cairo, so the inner ring is a solid line.
              cairo_set_dash(c.cr(), nullptr, 0, 0);
              c.circle(80, 80, 74);
              c.stroke(Color::hex("#3a8fd0").withAlpha(0.35), 1.5);
          }));
    // Charge bar under full-level towers; the fill is cut by a progress bar from the left.
    s.add("outer.png", draw(52, 10, [](Canvas& c) {
              c.roundRect(1, 1, 50, 8, 4);
              c.fillStroke(Color::hex("#3a2f45"), 2);
          }));
    // This is 6 pixels narrower and 4 lower than outer.png, so when the two are centred on each
    // other the frame shows 3 pixels at the ends and 2 above and below.
    s.add("inner.png", draw(46, 6, [](Canvas& c) {
              c.roundRect(0, 0, 46, 6, 3);
              c.fillVertical(Color::hex("#ffe66b"), Color::hex("#ff9a1f"), 0, 6);
          }));
    // The grey frame and the two coloured bars share one 38 x 7 canvas. The bars are inset by one
    // pixel more than the frame, so all three can be placed at the same position and the frame's
    // edge stays visible.
    s.add("lifebar_grey.png", draw(38, 7, [](Canvas& c) {
              c.roundRect(0.5, 0.5, 37, 6, 3);
              c.fillStroke(Color::hex("#4a4052"), kInk, 1.2);
          }));
    s.add("lifebar_red.png", draw(38, 7, [](Canvas& c) {
              c.roundRect(1.5, 1.5, 35, 4, 2);
              c.fill(Color::hex("#ff4a4a"));
          }));
    s.add("lifebar_green.png", draw(38, 7, [](Canvas& c) {
              c.roundRect(1.5, 1.5, 35, 4, 2);
              c.fillVertical(Color::hex("#9cff6b"), Color::hex("#3fc43a"), 1.5, 5.5);
          }));
    // Focus marker: a bouncing target arrow over the chosen target.
    for (int f = 0; f < 3; ++f) {
        s.add("point_" + std::to_string(f) + ".png", draw(32, 40, [f](Canvas& c) {
                  // The arrow drops 4 pixels per frame, taking its tip from y = 30 to 34 and 38,
                  // while the shadow's half-width shrinks from 9 to 8 and 7. Three frames is the
                  // limit for this height: a fourth would put the tip at 42 on a 40-pixel picture.
                  const double dy = f * 4.0;
                  c.ellipse(16, 37, 9 - f, 2.5);
                  c.fill(kInk.withAlpha(0.3));
                  c.polygon({{8, 4 + dy},
                             {24, 4 + dy},
                             {24, 14 + dy},
                             {30, 14 + dy},
                             {16, 30 + dy},
                             {2, 14 + dy},
                             {8, 14 + dy}});
                  c.fillStroke(Color::hex("#ff3b5c"), 2.2);
                  c.polygon({{10, 6 + dy}, {15, 6 + dy}, {15, 15 + dy}, {10, 15 + dy}});
                  c.fill(Color{1, 1, 1, 0.45});
              }));
    }
    // Upgrade mark: a green arrow that hops.
    for (int f = 0; f < 3; ++f) {
        s.add("update_able_" + std::to_string(f) + ".png", draw(24, 30, [f](Canvas& c) {
                  // The trailing + 3 applies to all three frames and keeps the hop from going
                  // negative: dy is 3, 0 and 5, which centres the arrow at y = 17, 14 and 19.
                  const double dy = (f == 1 ? -3.0 : f == 2 ? 2.0 : 0.0) + 3;
                  artkit::arrow(c, 12, 14 + dy, 20, 2, Color::hex("#6bff5a"));
              }));
    }
    // Aura icons, by aura kind: 0 power, 1 speed, 2 range.
    const char* auraColors[3] = {"#ff6a4a", "#4ad0ff", "#ffd23f"};
    // The index goes into the file name as well as choosing colour and symbol, so the order of
    // auraColors and of the branches below must stay in step with the aura kinds.
    for (int k = 0; k < 3; ++k) {
        s.add("effect_" + std::to_string(k) + ".png", draw(26, 26, [k, &auraColors](Canvas& c) {
                  c.circle(13, 13, 11);
                  c.fillStroke(Color::hex(auraColors[k]), 2);
                  if (k == 0) {
                      // The sword is one closed outline mirrored about x = 13, the disc's centre.
                      // It runs from the tip at y = 4 down to the guard at 17 to 19 and ends with
                      // the grip at 22; a single outline leaves no inner lines between the parts.
                      c.polygon({{13, 4},
                                 {16, 8},
                                 {14.5, 8},
                                 {14.5, 17},
                                 {17, 17},
                                 {17, 19},
                                 {14.5, 19},
                                 {14.5, 22},
                                 {11.5, 22},
                                 {11.5, 19},
                                 {9, 19},
                                 {9, 17},
                                 {11.5, 17},
                                 {11.5, 8},
                                 {10, 8}});
                      c.fillStroke(kWhite, 1.2);
                  } else if (k == 1) {
                      artkit::arrow(c, 13, 13, 15, 0, kWhite);
                  } else {
                      c.circle(13, 13, 6);
                      c.stroke(kWhite, 2.5);
                      c.circle(13, 13, 2);
                      c.fill(kWhite);
                  }
              }));
    }
}

void addCoinsAndClouds(SpriteSheet& s)
{
    // Cash pop-ups: a small coin, then ever bigger piles.
    for (int m = 0; m < 4; ++m) {
        // The canvas grows with the pile, giving 22, 27, 32 and 37 pixels, and the coin radius
        // follows at 0.3 of that, from 6.6 to 11.1.
        const int size = 22 + m * 5;
        s.add("m" + std::to_string(m) + ".png", draw(size, size, [m, size](Canvas& c) {
                  const double r = size * 0.3;
                  const int count = m + 1;
                  // Counting down paints the highest, rearmost coin first, so that each lower coin
                  // overlaps the one behind it. Coin 0 comes last and lies in front.
                  for (int i = count - 1; i >= 0; --i) {
                      // Coin 0 stays in the middle, odd coins shift right and even ones left by
                      // 0.45 of the radius. For m = 1 the size is 27 and r is 8.1, so coin 0 sits
                      // at about (13.5, 16.9) and coin 1 at about (17.1, 13.5).
                      const double cx = size / 2.0 + (i % 2 == 0 ? -1 : 1) * (i > 0 ? r * 0.45 : 0);
                      const double cy = size - r - 2 - i * r * 0.42;
                      artkit::coin(c, cx, cy, r, artkit::gold());
                  }
              }));
    }
    s.add("diamond.png", draw(30, 30, [](Canvas& c) { artkit::diamond(c, 15, 15, 13); }));
    // Death cloud: a puff that swells and thins out.
    for (int f = 0; f < 5; ++f) {
        s.add("enemy_dead_cloud_0_" + std::to_string(f) + ".png", draw(64, 56, [f](Canvas& c) {
                  // All of the animation hangs on t, which runs from 0 to 1 over the five frames.
                  // Alpha falls from 1 to 0.25, the puff radius doubles from 9 to 18 and the puffs
                  // move out to 1.5 times their starting distance.
                  const double t = f / 4.0;
                  const double alpha = 1.0 - t * 0.75;
                  const double r = 9 + t * 9;
                  c.setAlpha(alpha);
                  // The first three puffs form the lower row and keep the full radius; the other
                  // three sit above them at 0.85 of it. The loops below tell them apart by i < 3,
                  // so the order of the points matters.
                  const double pts[6][2] = {{32, 34}, {20, 36}, {44, 36}, {26, 24}, {38, 24}, {32, 18}};
                  for (int i = 0; i < 6; ++i) {
                      const double spread = 1 + t * 0.5;
                      c.circle(32 + (pts[i][0] - 32) * spread, 30 + (pts[i][1] - 30) * spread,
                               r * (i < 3 ? 1 : 0.85));
                      c.fillStroke(Color::hex("#f2eef7"), Color::hex("#8a7f99"), 2);
                  }
                  // A second pass repaints the puffs without an outline and 2 pixels smaller. It
                  // covers the outlines that the first pass left inside the overlaps, so the
                  // cluster reads as one cloud with a single edge. It has to use the same
                  // positions as the first pass.
                  for (int i = 0; i < 6; ++i) {
                      const double spread = 1 + t * 0.5;
                      c.circle(32 + (pts[i][0] - 32) * spread, 30 + (pts[i][1] - 30) * spread,
                               r * (i < 3 ? 1 : 0.85) - 2);
                      c.fill(Color::hex("#f2eef7"));
                  }
                  // The f < 4 test leaves the stars out of the last frame. The outer two drift
                  // apart while the middle one keeps x = 32: at frame 2, where t is 0.5, they
                  // stand at x = 10, 32 and 54, raised by 3 pixels.
                  for (int i = 0; i < 3 && f < 4; ++i) {
                      artkit::starShape(c, 14 + i * 18 + t * (i - 1) * 8, 12 + (i % 2) * 30 - t * 6, 3.5,
                                        artkit::gold());
                  }
              }));
    }
}

// The context is needed only for the words on the pictures. It is not const because looking up a
// word may load the word table first.
void addHud(AssetContext& ctx, SpriteSheet& s)
{
    // The rounded bar starts at -12 and reaches x = 546 on a 534-pixel picture, so its top and
    // side outlines fall outside. What shows is a strip whose dark line runs along the bottom, at
    // y = 42.
    s.add("menu_bg.png", draw(534, 44, [](Canvas& c) {
              c.roundRect(-12, -12, 558, 54, 14);
              c.fillVertical(Color::hex("#5a4a78"), Color::hex("#3b2f52"), 0, 42);
              c.roundRect(-12, -12, 558, 54, 14);
              c.stroke(kInk, 3);
              c.roundRect(4, 3, 526, 12, 6);
              c.fill(Color{1, 1, 1, 0.12});
          }));
    // The wave and cash labels stand at a multiple of their icon's width to the right of the
    // icon's centre, so these two icons are wider than what they show, drawn at their left:
    // that moves the label clear of the picture far enough for "20:20" and six digits of cash,
    // and the cash label still ends before the diamond icon.
    s.add("mon_icon.png", draw(44, 32, [](Canvas& c) {
              c.ellipse(16, 18, 12, 11);
              c.fillStroke(Color::hex("#b05bcf"), 2);
              c.polygon({{7, 10}, {9, 2}, {13, 8}});
              c.fillStroke(Color::hex("#f2d3b8"), 1.5);
              c.polygon({{25, 10}, {23, 2}, {19, 8}});
              c.fillStroke(Color::hex("#f2d3b8"), 1.5);
              c.circle(11.5, 16, 3.2);
              c.fillStroke(kWhite, 1.2);
              c.circle(20.5, 16, 3.2);
              c.fillStroke(kWhite, 1.2);
              c.circle(12, 16.5, 1.4);
              c.fill(kInk);
              c.circle(20, 16.5, 1.4);
              c.fill(kInk);
              cairo_move_to(c.cr(), 12, 23);
              cairo_line_to(c.cr(), 20, 23);
              c.stroke(kInk, 1.8);
          }));
    s.add("game_money.png", draw(45, 30, [](Canvas& c) {
              artkit::coin(c, 14, 15, 12.5, artkit::gold());
              c.text("$", 14, 15.5, 13, Color::hex("#b8860b"), kInk, 0, Lang::en);
          }));
    s.add("life.png", draw(30, 30, [](Canvas& c) { artkit::heart(c, 15, 16, 12); }));
    for (int speed = 1; speed <= 2; ++speed) {
        s.add("x" + std::to_string(speed) + ".png", draw(52, 34, [speed](Canvas& c) {
                  artkit::button(c, 0, 0, 52, 34, speed == 1 ? artkit::blue() : Color::hex("#ff8a3d"));
                  for (int k = 0; k < speed; ++k) {
                      // A single triangle is centred at 26, the middle of the button; a pair
                      // stands at 20 and 32, evenly about it. The pair spans 14 to 27 and 26 to
                      // 39, so the second slightly overlaps the first.
                      const double x = speed == 1 ? 26 : 20 + k * 12;
                      c.polygon({{x - 6, 8}, {x + 7, 14.5}, {x - 6, 21}});
                      c.fillStroke(kWhite, 1.5);
                  }
              }));
    }
    s.add("besc_pause.png",
          roundButton(40, Color::hex("#4aa3e8"), [](Canvas& c, double x, double y, double r) {
              // The bars mirror each other about x, covering 0.12 to 0.42 of the radius on either
              // side. With the radius of 18 that size 40 gives, each bar is 5.4 wide and the gap
              // is about 4.3.
              c.roundRect(x - r * 0.42, y - r * 0.45, r * 0.3, r * 0.9, 2);
              c.fillStroke(kWhite, 1.5);
              c.roundRect(x + r * 0.12, y - r * 0.45, r * 0.3, r * 0.9, 2);
              c.fillStroke(kWhite, 1.5);
          }));
    s.add("besc_continue.png", roundButton(40, artkit::green(), [](Canvas& c, double x, double y, double r) {
              // The tip reaches further right than the back edge reaches left, 0.5 against 0.3 of
              // the radius. This puts the triangle's centre of mass almost on x, so it looks
              // centred although its bounds are not.
              c.polygon({{x - r * 0.3, y - r * 0.48}, {x + r * 0.5, y}, {x - r * 0.3, y + r * 0.48}});
              c.fillStroke(kWhite, 1.5);
          }));
    s.add("besc_menu.png",
          roundButton(40, Color::hex("#ff8a3d"), [](Canvas& c, double x, double y, double r) {
              for (int k = -1; k <= 1; ++k) {
                  // The bars are 0.34 of the radius apart, and taking off 0.1, half of a bar's
                  // height, makes the middle one sit exactly on y.
                  c.roundRect(x - r * 0.5, y + k * r * 0.34 - r * 0.1, r, r * 0.2, 2);
                  c.fillStroke(kWhite, 1.2);
              }
          }));
    s.add("start_sign.png", draw(40, 46, [](Canvas& c) {
              c.ellipse(14, 42, 10, 3);
              c.fill(kInk.withAlpha(0.3));
              c.roundRect(11, 4, 5, 38, 2);
              c.fillStroke(Color::hex("#8b5a2b"), 1.8);
              // The flag's straight edge at x = 16 meets the right side of the pole, which is 5
              // wide from x = 11.
              c.polygon({{16, 6}, {37, 12}, {16, 22}});
              c.fillStroke(artkit::red(), 2);
              c.circle(13.5, 4, 3);
              c.fillStroke(artkit::gold(), 1.5);
          }));
    // Pause menu: dim board, title and three word buttons (same picture in both states).
    s.add("besc_menu_back.png", draw(400, 320, [](Canvas& c) {
              c.roundRect(0, 0, 400, 320, 0);
              c.fill(Color::hex("#140d1e").withAlpha(0.82));
          }));
    s.add("besc_mask.png", draw(32, 32, [](Canvas& c) {
              // Corner radius 0 keeps the fill square, so the whole picture is one even tone up to
              // its edges.
              c.roundRect(0, 0, 32, 32, 0);
              c.fill(Color::hex("#140d1e").withAlpha(0.7));
          }));
    for (Lang l : kLangs) {
        const std::string t = langTag(l);
        // A word missing from the table is drawn as its key and does not fail the step, so such a
        // gap shows up only in the finished picture.
        s.add("besc_menu_title_" + t + ".png", draw(280, 50, [&](Canvas& c) {
                  artkit::ribbonTitle(c, 280, 50, Color::hex("#8e5bd6"), ctx.word("besc_menu_title", l), l);
              }));
        // name is the start of the picture's name and ends in an underscore, ready for the
        // language tag; word is the key in the word table and carries no language. The second row
        // in Chinese gives "besc_menu_retry_zh_a.png" with the text of "besc_menu_retry".
        const struct
        {
            const char* name;
            const char* word;
            const char* color;
        } buttons[3] = {{"besc_menu_continue_", "besc_menu_continue", "#5cc85a"},
                        {"besc_menu_retry_", "besc_menu_retry", "#4aa3e8"},
                        {"besc_menu_back_level_", "besc_menu_back_level", "#ff8a3d"}};
        for (const auto& b : buttons) {
            s.add(std::string(b.name) + t + "_a.png", draw(220, 48, [&](Canvas& c) {
                      artkit::wordButton(c, 220, 48, Color::hex(b.color), ctx.word(b.word, l), l);
                  }));
        }
        // The maximum-level mark of the tower menu.
        // As wide as the upgrade button it stands in for: the menu spaces its buttons by this width.
        s.add("upgrade_max_" + t + ".png", draw(60, 46, [&](Canvas& c) {
                  c.circle(30, 23, 20);
                  c.fillStroke(artkit::gold(), 2.2);
                  artkit::starShape(c, 30, 16, 8, Color::hex("#fff3a0"));
                  c.text(ctx.word("upgrade_max", l), 30, 32, l == Lang::zh ? 12 : 11, kWhite, kInk, 1.6, l,
                         38);
              }));
    }
    // Tower menu buttons. The price label starts just left of the button's centre, low down, in
    // 9-pixel digits; the dark tab under it runs out to the picture's right edge, which is
    // wide enough for a four-digit price.
    auto towerButton = [](const Color& color, const std::function<void(Canvas&)>& icon) {
        // The tab is painted after the icon and covers the disc from y = 27 down, so the icons
        // passed in are centred near y = 15 to stay clear of it. It runs from x = 20 to 59, one
        // pixel short of the picture's edge.
        return draw(60, 46, [&](Canvas& c) {
            c.circle(30, 23, 20);
            c.fillStroke(color, 2.2);
            icon(c);
            c.roundRect(20, 27, 39, 15, 7);
            c.fillStroke(kInk.withAlpha(0.78), color.darker(0.3), 1.5);
        });
    };
    s.add("update_a_base.png",
          towerButton(artkit::green(), [](Canvas& c) { artkit::arrow(c, 30, 15, 18, 2, kWhite); }));
    // Only the greys differ from update_a_base.png. Size and arrow position are the same, so one
    // can replace the other in place.
    s.add("update_b_base.png", towerButton(Color::hex("#9e9e9e"), [](Canvas& c) {
              artkit::arrow(c, 30, 15, 18, 2, Color::hex("#dddddd"));
          }));
    s.add("sell_base.png", towerButton(Color::hex("#ffb33d"), [](Canvas& c) {
              artkit::coin(c, 30, 15, 8, artkit::gold());
              c.text("$", 30, 15.5, 10, Color::hex("#a06a00"), kInk, 0, Lang::en);
          }));
}

// Looks up the row keyed by the id in decimal and returns its field 1. The tower table is loaded
// by the first call, and generateStringTable takes an empty result as a missing entry.
std::string towerPrefix(AssetContext& ctx, int id)
{
    return ctx.towers().field(std::to_string(id), 1);
}

} // namespace

// Gathers all the entries before writing, so a missing prefix stops the step without touching
// zh.plist. The unnamed int is not used by this step or by the other generators here.
bool generateStringTable(AssetContext& ctx, int)
{
    std::map<std::string, std::string> entries;
    // The range is fixed and every id in it is required. A tower 20 added to the table stays out
    // of the output until this limit is raised.
    for (int id = 1; id <= 19; ++id) {
        const std::string prefix = towerPrefix(ctx, id);
        if (prefix.empty()) {
            ctx.fail("towers.txt has no prefix for tower " + std::to_string(id));
            return false;
        }
        // The map orders its keys as text, not by number: tower_name_1 is followed by
        // tower_name_10, and tower_name_2 comes after tower_name_19. The order does not depend on
        // the order of insertion.
        entries["tower_name_" + std::to_string(id)] = prefix;
    }
    return ctx.writeText("zh.plist", toolcommon::PlistWriter::stringTableXml(entries));
}

bool generateDigitStrips(AssetContext& ctx, int)
{
    const Color ink = kInk;
    // The && chain stops at the first strip that cannot be written and returns false; strips
    // written before it stay on disk. The first two numbers are the size of one cell, not of the
    // strip, so this one is 198 x 35 and price_number.png is 99 x 14.
    return ctx.writeImage("store_diamond_text.png", digitStrip(18, 35, kWhite, ink, 2.2)) &&
           ctx.writeImage("money_text.png", digitStrip(16, 25, Color::hex("#ffe14d"), ink, 2.0)) &&
           ctx.writeImage("besc_level_ss_number.png", digitStrip(22, 30, Color::hex("#ffd23f"), ink, 2.2)) &&
           ctx.writeImage("price_number.png", digitStrip(9, 14, kWhite, ink, 0.0)) &&
           ctx.writeImage("info_ud_nunber.png", digitStrip(20, 30, Color::hex("#7dff6b"), ink, 2.0));
}

bool generateItemSheet(AssetContext& ctx, int)
{
    SpriteSheet s;
    // The three helpers fill the same sheet, so their picture names share one namespace and must
    // not clash. Only addHud takes the context, as the other two draw no words from the table.
    addCells(s);
    addCoinsAndClouds(s);
    addHud(ctx, s);
    return ctx.writeSheet(s, "item.plist");
}

bool generateGameStartSheet(AssetContext& ctx, int)
{
    SpriteSheet s;
    s.add("game_start_3.png", draw(120, 120, [](Canvas& c) {
              // A stopwatch: the countdown has begun.
              c.circle(60, 66, 46);
              c.fillStroke(Color::hex("#ff8a3d"), 4);
              c.roundRect(50, 8, 20, 14, 4);
              c.fillStroke(Color::hex("#ffb33d"), 3);
              c.circle(60, 66, 36);
              c.fillStroke(artkit::cream(), 3);
              // The twelve ticks are 30 degrees apart and run from radius 30 to 34, inside the
              // face's radius of 36. They are collected in one path and stroked together after the
              // loop.
              for (int k = 0; k < 12; ++k) {
                  const double a = k * M_PI / 6;
                  cairo_move_to(c.cr(), 60 + 30 * std::cos(a), 66 + 30 * std::sin(a));
                  cairo_line_to(c.cr(), 60 + 34 * std::cos(a), 66 + 34 * std::sin(a));
              }
              c.stroke(kInk, 2.5);
              cairo_move_to(c.cr(), 60, 66);
              cairo_line_to(c.cr(), 60, 40);
              c.stroke(artkit::red(), 5);
              cairo_move_to(c.cr(), 60, 66);
              cairo_line_to(c.cr(), 78, 74);
              c.stroke(kInk, 4);
              // The hub is drawn last to cover the point where the two hands meet.
              c.circle(60, 66, 5);
              c.fill(kInk);
          }));
    s.add("game_start_6.png", draw(140, 140, [](Canvas& c) {
              // The battle begins: a burst with crossed swords.
              c.star(70, 70, 66, 44, 14, -90);
              c.fillStroke(Color::hex("#ffd23f"), 4);
              c.circle(70, 70, 40);
              c.fillStroke(Color::hex("#ff5a3d"), 3);
              // Both swords are drawn upright about the origin, with the blade from y = -32 to 12,
              // the guard from 10 to 16 and the grip down to 30, then turned about the centre (70,
              // 70). Without the save and restore the second would start from the first one's
              // position and angle.
              for (int k = 0; k < 2; ++k) {
                  c.save();
                  c.translate(70, 70);
                  c.rotate(k == 0 ? 45 : -45);
                  c.roundRect(-4, -32, 8, 44, 3);
                  c.fillStroke(Color::hex("#e8eef5"), 2.5);
                  c.roundRect(-12, 10, 24, 6, 3);
                  c.fillStroke(artkit::gold(), 2.5);
                  c.roundRect(-3.5, 16, 7, 14, 3);
                  c.fillStroke(Color::hex("#8b5a2b"), 2.5);
                  c.restore();
              }
          }));
    s.add("game_start_7.png", draw(66, 60, [](Canvas& c) {
              c.roundRect(4, 4, 58, 52, 10);
              c.fillStroke(Color{1, 1, 1, 0.45}, Color{1, 1, 1, 0.9}, 2.5);
              // The two bars of the plus share the centre (33, 30), which is the middle of the 66
              // x 60 picture.
              c.roundRect(29, 16, 8, 28, 3);
              c.fill(Color{1, 1, 1, 0.95});
              c.roundRect(19, 26, 28, 8, 3);
              c.fill(Color{1, 1, 1, 0.95});
          }));
    s.add("game_start_8.png",
          draw(40, 34, [](Canvas& c) { artkit::arrow(c, 20, 17, 34, 0, Color::hex("#ffe14d")); }));
    // This reference stays good while the loop asks for words, because each table is held in a
    // slot of its own and loading the word table does not replace this one.
    const SourceTable& themes = ctx.themes();
    for (int t = 0; t < 8; ++t) {
        // Field 7 of the theme's row colours the panel; the green given here is the fallback for a
        // theme without one.
        const Color tone = Color::hex(themes.field(std::to_string(t), 7, "#3f9e4a"));
        for (Lang l : kLangs) {
            const std::string tag = langTag(l);
            // Each hint in a texture of its own: a battle shows at most one, in one language, and
            // the count-down every battle starts with is decoded without them.
            const std::string hint = "theme" + std::to_string(t) + "_hint_" + tag;
            s.add(hint + ".png",
                  draw(480, 270,
                       [&](Canvas& c) {
                           artkit::panel(c, 0, 0, 480, 270, artkit::cream(), tone);
                           artkit::fish(c, 70, 95, 80, Color::hex("#ff9a3d"));
                           artkit::arrow(c, 70, 160, 36, 2, Color::hex("#ffe14d"));
                           c.save();
                           const std::string text = ctx.word("theme" + std::to_string(t) + "_hint", l);
                           c.restore();
                           // Text area right of the mascot; the confirm button sits at the bottom.
                           Canvas* cc = &c;
                           cc->save();
                           // The paragraph is laid out from the origin, so the origin is moved to
                           // the text area. The 340 x 170 box then covers x = 120 to 460 and y =
                           // 20 to 190, leaving 80 pixels below it for the 46-pixel button.
                           cc->translate(120, 20);
                           artkit::paragraph(*cc, 340, 170, text, l, Color::hex("#4a2e14"),
                                             l == Lang::zh ? 28 : 24);
                           cc->restore();
                       }),
                  hint);
            s.add("hint_btn_" + tag + ".png", draw(150, 46, [&](Canvas& c) {
                      artkit::wordButton(c, 150, 46, artkit::green(), ctx.word("hint_btn", l), l);
                  }));
        }
    }
    return ctx.writeSheet(s, "game_start.plist");
}

namespace {

// The base: a fish in a round bowl. damage 0..9 adds cracks, a bandage and less water; idle
// frames wag the tail, blink and blow bubbles.
RgbaImage fishBowl(int damage, int idleFrame)
{
    // The base stands a fifth of a cell above its cell's bottom edge, so the picture may be at
    // most four fifths of a cell tall (48 of 60) to keep out of the towers above it. The bowl is
    // drawn on a 72 x 70 plan and scaled into that.
    return draw(66, 48, [=](Canvas& c) {
        // Fits the plan's height of 70 into 48 pixels, a factor of about 0.686. The shift comes
        // before the scaling and so counts in output pixels: it brings the plan's middle, x = 36,
        // to 33, half of the picture's width. Coordinates below this point are in plan units.
        const double fit = 48.0 / 70.0;
        c.translate(33 - 36 * fit, 0);
        c.scale(fit, fit);
        const double cx = 36, cy = 38, r = 29;
        c.ellipse(cx, 66, 26, 4);
        c.fill(kInk.withAlpha(0.3));
        c.roundRect(18, 58, 36, 10, 4);
        c.fillStroke(Color::hex("#8b5a2b"), 2);
        // Water level sinks with the damage.
        const double water = cy - r * 0.55 + damage * 2.2;
        c.circle(cx, cy, r);
        c.fill(Color::hex("#dff4ff").withAlpha(0.9));
        c.save();
        c.circle(cx, cy, r);
        // The clip keeps the water inside the round glass although it is drawn as plain
        // rectangles. In cairo a clip can only be narrowed until the state is restored; without
        // the restore below, everything drawn later would be cut to the bowl too.
        cairo_clip(c.cr());
        c.roundRect(0, water, 72, 70, 0);
        c.fill(Color::hex("#62c0f0"));
        c.roundRect(0, water, 72, 4, 0);
        c.fill(Color::hex("#a8e2ff"));
        c.restore();
        // The fish swims a little with the idle frames.
        const double phase = idleFrame >= 0 ? std::sin(idleFrame * M_PI / 5.0) : 0;
        const double fx = cx - 2 + phase * 3;
        // Keeps the fish below the falling surface. Up to damage 4 the second value wins and fy
        // stays at 38; from damage 5 the water does, giving about 39 there and about 48 at damage
        // 9.
        const double fy = std::max(water + 12, cy + 6.0) - 6;
        // Dividing by 12 rather than 9 stops the fading at three quarters, so some of the orange
        // is left even at damage 9.
        const Color body = Color::hex("#ff8a3d").mix(Color::hex("#c0a090"), damage / 12.0);
        const double tail = idleFrame >= 0 ? std::sin(idleFrame * M_PI / 2.5) * 4 : 0;
        c.polygon({{fx + 11, fy}, {fx + 21, fy - 8 + tail}, {fx + 21, fy + 8 + tail}});
        c.fillStroke(body.darker(0.15), 2);
        c.ellipse(fx - 2, fy, 15, 11);
        c.fillStroke(body, 2);
        c.polygon({{fx - 6, fy - 9}, {fx + 2, fy - 16}, {fx + 6, fy - 9}});
        c.fillStroke(body.darker(0.1), 1.5);
        const bool blink = idleFrame == 4 || idleFrame == 5;
        // Crossed-out eyes take precedence over the blink and the open eye. Together with the
        // frown from damage 3 and the bandage from damage 4, they mark the stages of harm.
        if (damage >= 6) {
            cairo_move_to(c.cr(), fx - 12, fy - 6);
            cairo_line_to(c.cr(), fx - 6, fy);
            cairo_move_to(c.cr(), fx - 6, fy - 6);
            cairo_line_to(c.cr(), fx - 12, fy);
            c.stroke(kInk, 1.8);
        } else if (blink) {
            cairo_move_to(c.cr(), fx - 12, fy - 3);
            cairo_line_to(c.cr(), fx - 5, fy - 3);
            c.stroke(kInk, 1.8);
        } else {
            c.circle(fx - 8, fy - 3, 3.6);
            c.fillStroke(kWhite, 1.4);
            c.circle(fx - 9, fy - 3, 1.7);
            c.fill(kInk);
        }
        // Mouth: a smile that turns into a frown.
        cairo_new_sub_path(c.cr());
        if (damage < 3) {
            // With y pointing down, the angles from 0.2 to 2.4 pass through the bottom of the
            // circle and give a smile. The frown runs the other way over the top, and its centre
            // is 4 lower so that the mouth stays at about the same height.
            cairo_arc(c.cr(), fx - 12, fy + 3, 3, 0.2, 2.4);
        } else {
            cairo_arc_negative(c.cr(), fx - 12, fy + 7, 3, -0.3, -2.6);
        }
        c.stroke(kInk, 1.6);
        if (damage >= 4) {
            c.save();
            c.translate(fx + 2, fy - 6);
            c.rotate(-25);
            c.roundRect(-8, -2.5, 16, 5, 1.5);
            c.fillStroke(Color::hex("#fff2d6"), 1.3);
            c.restore();
        }
        // Bubbles rise in the idle frames.
        if (idleFrame >= 0) {
            for (int b = 0; b < 3; ++b) {
                // The offset climbs 3 units per frame and wraps at 22, with the bubbles 7 apart.
                // In frame 0 of the undamaged bowl they would be at y = 30, 23 and 16; the surface
                // is at about 22, so the test below lets only the first one through.
                const double by = fy - 8 - ((idleFrame * 3 + b * 7) % 22);
                if (by > water + 2) {
                    c.circle(fx - 14 + b * 3, by, 1.6 + b * 0.5);
                    c.stroke(kWhite, 1.2);
                }
            }
        }
        // Glass, highlight and cracks.
        c.circle(cx, cy, r);
        // The rim is stroked after the water and the fish so that it lies over their edges.
        c.stroke(kInk, 2.5);
        cairo_new_sub_path(c.cr());
        // The angles 3.6 to 4.4 lie in the upper left quarter when y points down, which places the
        // shine there, 5 units inside the glass.
        cairo_arc(c.cr(), cx, cy, r - 5, 3.6, 4.4);
        c.stroke(Color{1, 1, 1, 0.8}, 3);
        // There is one row per damage step, holding the crack's start and end points. The loop
        // below reads as many rows as the damage value, so damage must not exceed 9 unless rows
        // are added.
        const double cracks[9][4] = {{14, 24, 20, 30}, {58, 26, 52, 33}, {22, 52, 28, 46},
                                     {50, 52, 44, 46}, {36, 10, 36, 18}, {12, 40, 19, 41},
                                     {60, 42, 53, 40}, {26, 14, 30, 21}, {46, 14, 42, 21}};
        // Cracks add up: a higher damage keeps the earlier ones in place and adds the next row.
        // The middle point is pushed 2 units to the right to give a kink, so the first crack goes
        // from (14, 24) through (19, 27) to (20, 30).
        for (int k = 0; k < damage; ++k) {
            cairo_move_to(c.cr(), cracks[k][0], cracks[k][1]);
            cairo_line_to(c.cr(), (cracks[k][0] + cracks[k][2]) / 2 + 2, (cracks[k][1] + cracks[k][3]) / 2);
            cairo_line_to(c.cr(), cracks[k][2], cracks[k][3]);
            c.stroke(kInk, 1.6);
        }
    });
}

} // namespace

bool generateBaseSheet(AssetContext& ctx, int)
{
    SpriteSheet s;
    for (int d = 0; d <= 9; ++d) {
        s.add("lb_" + std::to_string(d) + ".png", fishBowl(d, -1));
    }
    // The idle frames exist only for the undamaged bowl. Frame 0 has no sway or wag, so it differs
    // from lb_0.png only by its bubble.
    for (int i = 0; i <= 10; ++i) {
        s.add("lb_0_" + std::to_string(i) + ".png", fishBowl(0, i));
    }
    return ctx.writeSheet(s, "lb.plist");
}

bool generateBattleClearSheet(AssetContext& ctx, int)
{
    SpriteSheet s;
    s.add("besc_level_end_bg.png", draw(800, 480, [](Canvas& c) {
              // The dimming covers the full 800 x 480 and has to come before the panel, which
              // would otherwise be darkened as well.
              c.roundRect(0, 0, 800, 480, 0);
              c.fill(Color::hex("#140d1e").withAlpha(0.72));
              // Wide enough for the rows' status marks, which stand right of the reward labels.
              artkit::panel(c, 140, 20, 520, 440, artkit::cream(), Color::hex("#8e5bd6"));
              // A divider under the title ribbon marks off the panel's head from its rows.
              for (int side = -1; side <= 1; side += 2) {
                  // The two halves run from 235 to 385 and from 415 to 565, leaving a gap of 30
                  // around x = 400 for the star. Its centre at y = 104.5 is the middle of the
                  // 3-pixel line.
                  c.roundRect(side < 0 ? 235 : 415, 103, 150, 3, 1.5);
                  c.fill(Color::hex("#c9a878"));
              }
              artkit::starShape(c, 400, 104.5, 9, artkit::gold());
          }));
    s.add("besc_level_ss_reward_icon_yes.png", draw(30, 30, [](Canvas& c) { artkit::check(c, 15, 15, 13); }));
    s.add("besc_level_ss_reward_icon_no.png", draw(30, 30, [](Canvas& c) { artkit::cross(c, 15, 15, 13); }));
    s.add("besc_diamond.png", draw(32, 32, [](Canvas& c) { artkit::diamond(c, 16, 16, 14); }));
    for (Lang l : kLangs) {
        const std::string t = langTag(l);
        s.add("clear_" + t + ".png", draw(380, 62, [&](Canvas& c) {
                  artkit::ribbonTitle(c, 380, 62, artkit::green(), ctx.word("clear", l), l);
              }));
        // The reward rows hang two title heights below the title's centre: a slimmer ribbon
        // closes the empty band under it and leaves the total room above the buttons.
        s.add("besc_level_ss_title_" + t + ".png", draw(320, 52, [&](Canvas& c) {
                  artkit::ribbonTitle(c, 320, 52, Color::hex("#ff8a3d"), ctx.word("besc_level_ss_title", l),
                                      l);
              }));
        s.add("besc_end_title_fail_" + t + ".png", draw(320, 64, [&](Canvas& c) {
                  artkit::ribbonTitle(c, 320, 64, Color::hex("#7a7f8c"), ctx.word("besc_end_title_fail", l),
                                      l);
              }));
        s.add("besc_end_fail_word_" + t + ".png", draw(380, 110, [&](Canvas& c) {
                  // Dark words: the message sits on the cream end panel.
                  artkit::paragraph(c, 380, 110, ctx.word("besc_end_fail_word", l), l, Color::hex("#5a2a3a"),
                                    l == Lang::zh ? 30 : 26);
              }));
        s.add("besc_reward_" + t + ".png", draw(130, 36, [&](Canvas& c) {
                  // The last argument stays 4 below the picture's width, which leaves 2 pixels on
                  // either side of the centred word for its outline.
                  c.text(ctx.word("besc_reward", l), 65, 18, 24, artkit::gold(), kInk, 2.2, l, 126);
              }));
        // These strings serve both as keys of the word table and as the start of the picture
        // names, so their spelling must match the table exactly. A key changed only here would be
        // drawn as its own text on the row.
        const char* rows[4] = {"besc_moster_clear", "besc_pass", "besc_object_clear", "besc_pass_good"};
        for (const char* row : rows) {
            s.add(std::string(row) + "_" + t + ".png", draw(280, 34, [&](Canvas& c) {
                      c.roundRect(2, 3, 276, 28, 14);
                      c.fillStroke(Color::hex("#f4e2c0"), Color::hex("#c9a878"), 2);
                      c.text(ctx.word(row, l), 140, 17, 19, Color::hex("#5a3a1a"), kInk, 0, l, 250);
                  }));
        }
        s.add("besc_level_ss_already_get_" + t + ".png", draw(76, 30, [&](Canvas& c) {
                  c.roundRect(3, 3, 70, 24, 6);
                  // The fill is fully transparent, so only the red frame and the words are visible
                  // and whatever lies behind the stamp shows through.
                  c.fillStroke(Color{1, 1, 1, 0}, Color::hex("#d94141"), 2.5);
                  c.text(ctx.word("besc_level_ss_already_get", l), 38, 15, 15, Color::hex("#d94141"), kInk, 0,
                         l, 64);
              }));
        s.add("besc_level_ss_total_" + t + ".png", draw(110, 36, [&](Canvas& c) {
                  c.text(ctx.word("besc_level_ss_total", l), 55, 18, 24, artkit::gold(), kInk, 2.2, l, 106);
              }));
        // The flag picks the suffix, _a for released and _b for pressed, and is handed on to
        // wordButton. Both states are 160 x 52, so switching between them does not shift the
        // button.
        for (int pressed = 0; pressed < 2; ++pressed) {
            const std::string state = pressed ? "_b.png" : "_a.png";
            s.add("besc_end_b_retry_" + t + state, draw(160, 52, [&](Canvas& c) {
                      artkit::wordButton(c, 160, 52, artkit::blue(), ctx.word("besc_end_b_retry", l), l,
                                         pressed);
                  }));
            s.add("besc_end_b_back_level_" + t + state, draw(160, 52, [&](Canvas& c) {
                      artkit::wordButton(c, 160, 52, Color::hex("#ff8a3d"),
                                         ctx.word("besc_end_b_back_level", l), l, pressed);
                  }));
        }
    }
    return ctx.writeSheet(s, "battle_clear.plist");
}
