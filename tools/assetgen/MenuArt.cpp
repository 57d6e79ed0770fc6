// The menu screens: main menu, theme and level choice, difficulty, loadout and store with their
// information panels. Every word is drawn in a "_zh" and an "_en" picture.
#include "tools/assetgen/ArtKit.h"
#include "tools/assetgen/Groups.h"
#include "tools/assetgen/ThemeArt.h"
#include "tools/assetgen/TowerArt.h"

#include <algorithm>
#include <cmath>

using artkit::draw;
using toolcommon::RgbaImage;
using toolcommon::SpriteSheet;

namespace {

const Color kInk = Canvas::outlineColor();
const Color kWhite{1, 1, 1, 1};
const Lang kLangs[2] = {Lang::zh, Lang::en};
// Gives the language part of picture names, without the underscore. Whatever is not zh counts as
// en, so a third language would need its own case here.
const char* tag(Lang l)
{
    return l == Lang::zh ? "zh" : "en";
}

// A full-window menu backdrop: a soft sky, rolling hills and confetti of little stars.
RgbaImage backdrop(const Color& top, const Color& bottom, const Color& hills)
{
    return draw(800, 480, [&](Canvas& c) {
        c.roundRect(0, 0, 800, 480, 0);
        c.fillVertical(top, bottom, 0, 480);
        // The hills are centred at x 150, 410 and 670. The middle one sits 10 pixels lower, and
        // each later hill is 10 less tall and a little darker, so it stands out from the one it
        // overlaps.
        for (int i = 0; i < 3; ++i) {
            c.ellipse(150 + i * 260, 470 + i % 2 * 10, 260, 110 - i * 10);
            c.fill(hills.darker(i * 0.08).withAlpha(0.9));
        }
        // The star positions come from the index and not from a random source, so each run draws
        // the same picture. Star 6, for example, lands at x 822 % 800 = 22 and y 20 + 426 % 300 =
        // 146. The y stays between 20 and 319, which keeps the stars in the upper part.
        for (int i = 0; i < 24; ++i) {
            artkit::starShape(c, (i * 137) % 800, 20 + (i * 71) % 300, 3 + i % 3, kWhite.withAlpha(0.5));
        }
    });
}

// Wraps the artkit function of the same name, which draws on an existing canvas, so that it
// returns a finished picture. The artkit:: prefix in the body is what tells the two apart.
RgbaImage wordButton(int w, int h, const Color& col, const std::string& text, Lang l, bool pressed = false)
{
    return draw(w, h, [&](Canvas& c) { artkit::wordButton(c, w, h, col, text, l, pressed); });
}

RgbaImage titleRibbon(int w, int h, const Color& col, const std::string& text, Lang l)
{
    return draw(w, h, [&](Canvas& c) { artkit::ribbonTitle(c, w, h, col, text, l); });
}

// Pressing moves the disc and its arrow down 2 pixels together and darkens the disc. The picture
// keeps its size of 64 by 72, so the two states can be swapped without a jump. Direction 0 is
// right and 1 is left.
RgbaImage pageArrow(bool right, bool pressed)
{
    return draw(64, 72, [&](Canvas& c) {
        c.circle(32, 36 + (pressed ? 2 : 0), 28);
        c.fillStroke(pressed ? Color::hex("#e0a020") : artkit::gold(), 2.5);
        artkit::arrow(c, 32, 36 + (pressed ? 2 : 0), 34, right ? 0 : 1, kWhite);
    });
}

RgbaImage dot(bool lit)
{
    return draw(18, 18, [&](Canvas& c) {
        c.circle(9, 9, 7);
        c.fillStroke(lit ? artkit::gold() : Color::hex("#d8d0e0"), 2);
    });
}

// The padlock scales with the picture: at s = 96 it is drawn at size 76.8, centred at (48, 48).
RgbaImage lockPicture(int s)
{
    return draw(s, s, [&](Canvas& c) { artkit::padlock(c, s / 2.0, s / 2.0, s * 0.8); });
}

// The text size follows the height: a 34 pixel high picture gets text of size 21.08. The width
// passed for the text is w - 4, which keeps 2 pixels free on either side.
RgbaImage smallWord(int w, int h, const std::string& text, Lang l, const Color& col)
{
    return draw(w, h, [&](Canvas& c) { c.text(text, w / 2.0, h / 2.0, h * 0.62, col, kInk, 2, l, w - 4); });
}

// The corner radius is half the inner height, which makes the ends full half circles. At h = 30
// the inner height is 26 and the radius 13.
RgbaImage badge(int w, int h, const std::string& text, Lang l, const Color& col)
{
    return draw(w, h, [&](Canvas& c) {
        c.roundRect(2, 2, w - 4, h - 4, (h - 4) / 2.0);
        c.fillStroke(col, 2);
        c.text(text, w / 2.0, h / 2.0, h * 0.5, kWhite, kInk, 1.6, l, w - 10);
    });
}

// A screen's title ribbon, then its Back and Next buttons, in language `l`: the pictures
// `<title>_<lang>.png`, `<buttons>button_back_<lang>.png` and `<buttons>button_next_<lang>.png`.
void addTitleAndButtons(SpriteSheet& s, AssetContext& ctx, Lang l, const std::string& title, int titleWidth,
                        const Color& titleColor, const std::string& buttons)
{
    // A picture's name without its tag and extension is also the key of its word, so renaming a
    // picture here means renaming the entry in the word table too. `buttons` may be empty: the
    // names then start at "button_back_" and "button_next_".
    const std::string t = tag(l);
    s.add(title + "_" + t + ".png", titleRibbon(titleWidth, 64, titleColor, ctx.word(title, l), l));
    s.add(buttons + "button_back_" + t + ".png",
          wordButton(150, 52, Color::hex("#ff8a3d"), ctx.word(buttons + "button_back", l), l));
    s.add(buttons + "button_next_" + t + ".png",
          wordButton(150, 52, artkit::green(), ctx.word(buttons + "button_next", l), l));
}

// The page arrows (still and pressed), the page dots and the lock of a paged choice screen.
void addPaging(SpriteSheet& s, const std::string& prefix, const std::string& arrows)
{
    // The arrows have a prefix of their own because a screen may name them differently from its
    // dots and lock: the theme screen has mech_theme_lt_a.png beside mech_p_a.png. For the arrows
    // "_a" is still and "_b" pressed; for the dots "_a" is unlit and "_b" lit.
    for (bool right : {false, true}) {
        s.add(arrows + (right ? "rt" : "lt") + "_a.png", pageArrow(right, false));
        s.add(arrows + (right ? "rt" : "lt") + "_b.png", pageArrow(right, true));
    }
    s.add(prefix + "p_a.png", dot(false));
    s.add(prefix + "p_b.png", dot(true));
    s.add(prefix + "lock.png", lockPicture(96));
}

// A tower's card on the loadout and store screens: its portrait on a rounded cream card.
RgbaImage towerCard(int w, int h, double radius, const RgbaImage& portrait, int x, int y)
{
    // (x, y) is the portrait's top left corner, and the caller must work it out to centre the
    // portrait. On the 120 by 132 card a portrait of 110 by 120 needs (5, 6). The card is inset by
    // 3 pixels so that its outline fits in the picture.
    return draw(w, h, [&](Canvas& c) {
        c.roundRect(3, 3, w - 6, h - 6, radius);
        c.fillStroke(artkit::cream(), 2.5);
        c.drawImage(portrait, x, y);
    });
}

// The white loudspeaker of the sound buttons, centred on (m, m).
void speaker(Canvas& c, double m)
{
    // The shape reaches from m - 14 to m + 4, which leaves the right side of the disc free for the
    // sound waves or the cross that the callers add.
    c.polygon(
        {{m - 14, m - 6}, {m - 6, m - 6}, {m + 4, m - 14}, {m + 4, m + 14}, {m - 6, m + 6}, {m - 14, m + 6}});
    c.fillStroke(kWhite, 1.6);
}

// Draws a shadow 1.5 pixels lower, then the disc, then the icon on top. The callback receives the
// centre, s / 2, as its one coordinate for both x and y. The icons use fixed pixel offsets from
// it, so they do not grow with s and have to be adjusted when a button's size changes.
RgbaImage roundIcon(int s, const Color& col, const std::function<void(Canvas&, double)>& icon)
{
    return draw(s, s, [&](Canvas& c) {
        c.circle(s / 2.0, s / 2.0 + 1.5, s / 2.0 - 3);
        c.fill(kInk.withAlpha(0.35));
        c.circle(s / 2.0, s / 2.0, s / 2.0 - 3);
        c.fillStroke(col, 2.5);
        icon(c, s / 2.0);
    });
}

} // namespace

// Writes the background picture and three sheets in turn. Since `ok &&` stops at the first
// failure, nothing after a failed write is written, and the function returns false.
bool generateMainMenu(AssetContext& ctx, int)
{
    const ThemePalette meadow = themeart::palette(ctx, 0);
    RgbaImage bg = draw(800, 480, [&](Canvas& c) {
        // vignette() is told no size, so it gets a canvas of its own with the size wanted, and the
        // result is pasted in as a picture.
        Canvas scene(800, 480);
        themepaint::vignette(scene, meadow);
        c.drawImage(scene.image(), 0, 0);
        // The name is the same text in either language, so a single background is made, under the
        // "_en" name.
        c.text("Quillmere", 400, 110, 76, artkit::gold(), kInk, 5, Lang::en);
        artkit::fish(c, 400, 200, 120, Color::hex("#ff8a3d"));
    });
    bool ok = ctx.writeImage("mainbg_en.png", bg);
    SpriteSheet main;
    for (Lang l : kLangs) {
        // tag() returns a plain C string, and two of those cannot be joined with +, hence the
        // std::string around it.
        main.add("main_play_" + std::string(tag(l)) + ".png",
                 wordButton(210, 76, artkit::green(), ctx.word("main_play", l), l));
    }
    ok = ok && ctx.writeSheet(main, "mainMenu.plist");
    SpriteSheet add;
    add.add("main_sound_on.png", roundIcon(64, artkit::blue(), [](Canvas& c, double m) {
                speaker(c, m);
                // Two arcs, of radius 6 and 12, open to the right around (m + 4, m), where the
                // speaker's body ends. cairo_new_sub_path keeps cairo from joining the arc to an
                // earlier point with a straight line.
                for (int k = 1; k <= 2; ++k) {
                    cairo_new_sub_path(c.cr());
                    cairo_arc(c.cr(), m + 4, m, 6.0 * k, -0.8, 0.8);
                    c.stroke(kWhite, 2.5);
                }
            }));
    add.add("main_sound_off.png", roundIcon(64, Color::hex("#9e9e9e"), [](Canvas& c, double m) {
                speaker(c, m);
                // Both strokes of the cross are collected in one path and drawn by a single stroke
                // call. With m = 32 the cross spans x 40 to 50, to the right of the speaker, which
                // ends at 36.
                cairo_move_to(c.cr(), m + 8, m - 8);
                cairo_line_to(c.cr(), m + 18, m + 8);
                cairo_move_to(c.cr(), m + 18, m - 8);
                cairo_line_to(c.cr(), m + 8, m + 8);
                c.stroke(artkit::red(), 3);
            }));
    add.add("main_moregames.png", roundIcon(64, Color::hex("#ff8a3d"), [](Canvas& c, double m) {
                // A grid of two by two: i % 2 is the column and i / 2, an integer division, the
                // row. Squares of 12 at steps of 14 leave gaps of 2 pixels and fill m - 13 to m +
                // 13 evenly around the centre.
                for (int i = 0; i < 4; ++i) {
                    c.roundRect(m - 13 + (i % 2) * 14, m - 13 + (i / 2) * 14, 12, 12, 3);
                    c.fillStroke(kWhite, 1.4);
                }
            }));
    ok = ok && ctx.writeSheet(add, "main_add.plist");
    SpriteSheet vimbra;
    for (Lang l : kLangs) {
        vimbra.add("vimbra_rate_" + std::string(tag(l)) + ".png",
                   wordButton(150, 52, Color::hex("#ff8a3d"), ctx.word("vimbra_rate", l), l));
        vimbra.add("vimbra_more_" + std::string(tag(l)) + ".png",
                   wordButton(150, 52, artkit::blue(), ctx.word("vimbra_more", l), l));
    }
    return ok && ctx.writeSheet(vimbra, "vimbra.plist");
}

bool generateThemeChoice(AssetContext& ctx, int)
{
    SpriteSheet common;
    common.add("mech_theme_bg.png",
               backdrop(Color::hex("#8fd0ff"), Color::hex("#e8f6ff"), Color::hex("#7cc65a")));
    addPaging(common, "mech_", "mech_theme_");
    bool ok = true;
    for (Lang l : kLangs) {
        // The zh sheet starts as a copy of the shared pictures, while the en sheet starts empty.
        // The backdrop, arrows, dots and lock are thus found in theme_choose_zh.plist alone, and
        // the English screen needs that sheet as well as its own.
        SpriteSheet s = l == Lang::zh ? common : SpriteSheet();
        const std::string t = tag(l);
        addTitleAndButtons(s, ctx, l, "mech_title", 380, Color::hex("#8e5bd6"), "mech_");
        // Runs to 8 inclusive, one past the last theme that has a group of its own in Groups.cpp.
        // The palette and the theme table must therefore have an entry for 8 too.
        for (int theme = 0; theme <= 8; ++theme) {
            const ThemePalette p = themeart::palette(ctx, theme);
            // The table's row is keyed by the theme number as text; field 1 holds the zh name and
            // field 2 the en name.
            const std::string name = ctx.themes().field(std::to_string(theme), l == Lang::zh ? 1 : 2);
            s.add("mech_theme_pic_" + std::to_string(theme) + "_" + t + ".png",
                  draw(380, 250, [&](Canvas& c) {
                      Canvas scene(356, 190);
                      themepaint::vignette(scene, p);
                      RgbaImage img = scene.image();
                      // Theme 8 is shown greyed. This is done to the scene before it is pasted, so
                      // the card, its frame and the name keep their colours.
                      if (theme == 8) {
                          img = Canvas::greyed(img, 0.1);
                      }
                      // The scene is 356 wide and placed at 12, leaving 12 pixels on either side
                      // of the 380 wide card. It ends at y 202, and the name is centred at 224 in
                      // the strip below. The inner frame is stroked after the picture, or the
                      // picture would cover it.
                      c.roundRect(2, 2, 376, 246, 16);
                      c.fillStroke(artkit::cream(), 3);
                      c.drawImage(img, 12, 12);
                      c.roundRect(12, 12, 356, 190, 8);
                      c.stroke(kInk, 2.5);
                      // Themes are numbered from 0 in the code and from 1 on the card, so theme 0
                      // reads "1." before its name. The outline width of 0 leaves the dark text
                      // plain.
                      c.text(std::to_string(theme + 1) + ". " + name, 190, 224, 24, Color::hex("#5a3a1a"),
                             kInk, 0, l, 350);
                  }));
        }
        ok = ok && ctx.writeSheet(s, "theme_choose_" + t + ".plist");
    }
    return ok;
}

bool generateLevelChoice(AssetContext& ctx, int)
{
    // Unlike the theme choice, this screen keeps both languages in one sheet, so the shared
    // pictures are added once, before the language loop.
    SpriteSheet s;
    s.add("lech_bg.png", backdrop(Color::hex("#ffd59a"), Color::hex("#fff4dc"), Color::hex("#e9c46a")));
    for (int f = 0; f < 4; ++f) {
        s.add("lech_bd_" + std::to_string(f) + ".png", draw(388, 268, [f](Canvas& c) {
                  c.roundRect(3, 3, 382, 262, 16);
                  c.stroke(kInk, 9);
                  c.roundRect(3, 3, 382, 262, 16);
                  c.stroke(f == 0 ? artkit::gold() : artkit::gold().lighter(0.2 * f), 5 + f);
                  // Frame f carries 3 * f stars, so frame 0 has none. Even ones sit on the bottom
                  // bar and odd ones on the top bar: frame 1 has them at (20, 258), (117, 10) and
                  // (214, 258).
                  for (int k = 0; k < f * 3; ++k) {
                      artkit::starShape(c, 20 + (k * 97) % 350, k % 2 ? 10 : 258, 6, kWhite);
                  }
              }));
    }
    addPaging(s, "lech_", "lech_");
    // The key serves both as the picture's name and as the key of its word, so the two cannot be
    // renamed apart.
    const struct
    {
        const char* key;
        const char* color;
    } marks[4] = {{"lech_cj_mt_clear", "#e8524a"},
                  {"lech_cj_ob_clear", "#4aa3e8"},
                  {"lech_cj_pass", "#5cc85a"},
                  {"lech_cj_perfect", "#ffb33d"}};
    for (Lang l : kLangs) {
        const std::string t = tag(l);
        addTitleAndButtons(s, ctx, l, "lech_title", 380, Color::hex("#ff8a3d"), "lech_");
        for (const char* row : {"lech_cj_jd_title", "lech_cj_zd_title", "lech_cj_kn_title"}) {
            s.add(std::string(row) + "_" + t + ".png",
                  badge(84, 30, ctx.word(row, l), l, Color::hex("#8e5bd6")));
        }
        for (const auto& m : marks) {
            s.add(std::string(m.key) + "_" + t + ".png",
                  badge(74, 28, ctx.word(m.key, l), l, Color::hex(m.color)));
        }
    }
    return ctx.writeSheet(s, "level_choose_common.plist");
}

bool generateDifficultyChoice(AssetContext& ctx, int)
{
    SpriteSheet s;
    s.add("dich_theme_bg.png", backdrop(Color::hex("#b8a8f0"), Color::hex("#f0eaff"), Color::hex("#8e7bd6")));
    const struct
    {
        const char* key;
        const char* color;
        int stars;
    } cards[3] = {{"dfch_simple", "#5cc85a", 1}, {"dfch_normal", "#4aa3e8", 2}, {"dfch_hard", "#e8524a", 3}};
    for (Lang l : kLangs) {
        const std::string t = tag(l);
        // The empty prefix makes the buttons button_back_<lang>.png and button_next_<lang>.png,
        // with the words taken from the keys "button_back" and "button_next".
        addTitleAndButtons(s, ctx, l, "dfch_title", 380, Color::hex("#8e5bd6"), "");
        for (const auto& card : cards) {
            s.add(std::string(card.key) + "_" + t + ".png", draw(170, 210, [&](Canvas& c) {
                      artkit::panel(c, 0, 0, 170, 210, artkit::cream(), Color::hex(card.color));
                      for (int k = 0; k < card.stars; ++k) {
                          // Centres the row of stars on x 85, the middle of the card: one star
                          // sits at 85, two at 67 and 103, three at 49, 85 and 121. Dividing by
                          // 2.0 matters, since an integer division would put two stars at 85 and
                          // 121.
                          artkit::starShape(c, 85 + (k - (card.stars - 1) / 2.0) * 36, 70, 15,
                                            artkit::gold());
                      }
                      artkit::fish(c, 85, 120, 50, Color::hex("#ff8a3d"));
                      c.text(ctx.word(card.key, l), 85, 175, 28, Color::hex(card.color), kInk, 2.2, l, 150);
                  }));
        }
    }
    return ctx.writeSheet(s, "diffcult_choose.plist");
}

// Makes the loadout sheet, the store sheet, the shared panel sheet, one loose picture and the two
// description sheets, in that order. The first failed write stops the later ones from being
// written, though their pictures are still drawn, and the result is false.
bool generateShopScreens(AssetContext& ctx, int)
{
    // The loadout screen.
    SpriteSheet choose;
    choose.add("twch_bg.png", backdrop(Color::hex("#9fd8ff"), Color::hex("#e6f7ff"), Color::hex("#6ab34b")));
    choose.add("twch_diamond.png", draw(34, 34, [](Canvas& c) { artkit::diamond(c, 17, 17, 15); }));
    choose.add("twch_wd_bg.png", draw(120, 52, [](Canvas& c) {
                   // The shape starts 20 pixels left of the picture, so its left end is cut off
                   // flat and the rounded end shows on the right alone, at x 116.
                   c.roundRect(-20, 4, 136, 44, 22);
                   c.fillStroke(Color::hex("#8e5bd6"), 2.5);
               }));
    choose.add("twch_cell_null.png", draw(100, 100, [](Canvas& c) {
                   c.roundRect(4, 4, 92, 92, 16);
                   c.fillStroke(Color{1, 1, 1, 0.6}, Color::hex("#8e5bd6"), 3);
                   // The two bars form a faint plus centred at (50, 50), the middle of the empty
                   // slot.
                   c.roundRect(46, 30, 8, 40, 3);
                   c.fill(Color::hex("#8e5bd6").withAlpha(0.4));
                   c.roundRect(30, 46, 40, 8, 3);
                   c.fill(Color::hex("#8e5bd6").withAlpha(0.4));
               }));
    // The padlock is centred on the seventh slot, over its purchase button: a small lock where
    // the button shows its diamond, so the price under it stays readable while it is locked.
    choose.add("twch_lock.png", draw(76, 76, [](Canvas& c) {
                   // The disc and the diamond on the unselected slot buttons made further down
                   // share the centre (38, 19). If the diamond moves there, this disc and its
                   // padlock have to move too.
                   c.circle(38, 19, 13);
                   c.fill(artkit::gold());
                   artkit::padlock(c, 38, 18, 24);
               }));
    choose.add("twch_close_icon.png", roundIcon(30, artkit::red(), [](Canvas& c, double m) {
                   cairo_move_to(c.cr(), m - 5, m - 5);
                   cairo_line_to(c.cr(), m + 5, m + 5);
                   cairo_move_to(c.cr(), m + 5, m - 5);
                   cairo_line_to(c.cr(), m - 5, m + 5);
                   c.stroke(kWhite, 3);
               }));
    // Has the same size and cross as the icon above and differs in its darker red alone; a change
    // to one cross should be made to both.
    choose.add("twch_close_icon_b.png", roundIcon(30, artkit::red().darker(0.25), [](Canvas& c, double m) {
                   cairo_move_to(c.cr(), m - 5, m - 5);
                   cairo_line_to(c.cr(), m + 5, m + 5);
                   cairo_move_to(c.cr(), m + 5, m - 5);
                   cairo_line_to(c.cr(), m - 5, m + 5);
                   c.stroke(kWhite, 3);
               }));
    choose.add("twch_scrollBar_out.png", draw(320, 14, [](Canvas& c) {
                   c.roundRect(1, 1, 318, 12, 6);
                   c.fillStroke(Color::hex("#d8d0e0"), 2);
               }));
    // The handle is 10 high and the track 14, so it fits with 2 pixels to spare above and below
    // when centred.
    choose.add("twch_scrollBar_inner.png", draw(70, 10, [](Canvas& c) {
                   c.roundRect(0, 0, 70, 10, 5);
                   c.fill(Color::hex("#8e5bd6"));
               }));
    for (int i = 0; i < 19; ++i) {
        // The card's name carries no language tag, so it shows the tower alone, without words.
        const RgbaImage card = towerCard(120, 132, 14, towerart::portrait(ctx, i + 1, 110, 120), 5, 6);
        // Picture numbers start at 0 and tower ids at 1, so twch_tower_pic_0 shows tower 1. The
        // "_dk" picture is made from the finished card, which keeps both the same in shape and
        // size.
        choose.add("twch_tower_pic_" + std::to_string(i) + ".png", card);
        choose.add("twch_tower_pic_" + std::to_string(i) + "_dk.png", Canvas::greyed(card, 0.45));
        choose.add("twch_t" + std::to_string(i) + ".png", towerart::portrait(ctx, i + 1, 96, 96));
    }
    for (Lang l : kLangs) {
        const std::string t = tag(l);
        // The title and the two buttons follow the same names, sizes and colours as
        // addTitleAndButtons(), so a change to the look there has to be repeated here.
        choose.add("twch_title_" + t + ".png",
                   titleRibbon(400, 64, artkit::green(), ctx.word("twch_title", l), l));
        choose.add("twch_wd_bx_" + t + ".png", smallWord(90, 34, ctx.word("twch_wd_bx", l), l, kWhite));
        choose.add("twch_wd_cz_" + t + ".png", smallWord(90, 34, ctx.word("twch_wd_cz", l), l, kWhite));
        choose.add("twch_pic_already_" + t + ".png",
                   badge(76, 28, ctx.word("twch_pic_already", l), l, artkit::red()));
        choose.add("twch_button_back_" + t + ".png",
                   wordButton(150, 52, Color::hex("#ff8a3d"), ctx.word("twch_button_back", l), l));
        choose.add("twch_button_next_" + t + ".png",
                   wordButton(150, 52, artkit::green(), ctx.word("twch_button_next", l), l));
        // Seven slots, two states and two languages give 28 pictures. Slot 5 takes its text from
        // kc_cost_1000 and the other slots from kc_cost_2000.
        for (int slot = 0; slot < 7; ++slot) {
            const std::string cost = slot == 5 ? "kc_cost_1000" : "kc_cost_2000";
            for (int sel = 0; sel < 2; ++sel) {
                choose.add("kc_" + std::to_string(slot) + "_" + t + (sel ? "_sel.png" : "_normal.png"),
                           draw(76, 76, [&](Canvas& c) {
                               // `sel` is an int so that it can also serve as an offset: a
                               // selected button, with all that is on it, sits 2 pixels lower. It
                               // then ends at 3 + 2 + 70 = 75, still inside the 76 pixel picture.
                               c.roundRect(3, 3 + sel * 2, 70, 70, 12);
                               c.fillStroke(sel ? artkit::gold().darker(0.2) : artkit::gold(), 2.5);
                               // The price large, the word "unlock" under it.
                               const auto rows = artkit::lines(ctx.word(cost, l));
                               artkit::diamond(c, 38, 19 + sel * 2, 10);
                               c.text(rows.front(), 38, 41 + sel * 2, 19, kWhite, kInk, 2, l, 64);
                               // The second row is drawn when there is more than one line, so that
                               // a text of one line is not drawn twice. front() above needs at
                               // least one line. With three or more lines the middle ones would
                               // not show.
                               if (rows.size() > 1) {
                                   c.text(rows.back(), 38, 61 + sel * 2, l == Lang::zh ? 14 : 13, kWhite,
                                          kInk, 1.6, l, 64);
                               }
                           }));
            }
        }
    }
    bool ok = ctx.writeSheet(choose, "tower_choose.plist");

    // The store.
    SpriteSheet store;
    store.add("store_bg.png", backdrop(Color::hex("#ffc0e0"), Color::hex("#fff0fa"), Color::hex("#ff9ad0")));
    // On a store button the price is centred 0.9 icon widths right of this icon's centre, so a
    // three-digit price starts only 4 px right of it: the diamond is drawn small, at the icon's
    // left, to leave the digits clear.
    store.add("store_diamond.png", draw(35, 34, [](Canvas& c) { artkit::diamond(c, 10.5, 17, 10); }));
    store.add("store_scrollBar_out.png", draw(420, 14, [](Canvas& c) {
                  c.roundRect(1, 1, 418, 12, 6);
                  c.fillStroke(Color::hex("#ffe0f0"), 2);
              }));
    store.add("store_scrollBar_inner.png", draw(80, 10, [](Canvas& c) {
                  c.roundRect(0, 0, 80, 10, 5);
                  c.fill(Color::hex("#ff6ab0"));
              }));
    // These two carry no word, so they need no language tag; their words are the separate
    // store_buy and store_update pictures. The grey button c has its word drawn in and is
    // therefore made per language.
    store.add("store_button_a.png",
              draw(150, 48, [](Canvas& c) { artkit::button(c, 0, 0, 150, 48, artkit::green()); }));
    store.add("store_button_b.png",
              draw(150, 48, [](Canvas& c) { artkit::button(c, 0, 0, 150, 48, artkit::green(), true); }));
    for (int i = 0; i < 19; ++i) {
        // As on the loadout cards: no language tag in the name, so no words on the picture.
        const RgbaImage card = towerCard(160, 160, 16, towerart::portrait(ctx, i + 1, 150, 150), 5, 5);
        store.add("store_tower_pic_" + std::to_string(i) + "b.png", card);
        // "b" is the plain card and "a" the locked one. The padlock is drawn after the greying, so
        // it keeps its colours, and it sits in the upper right part of the card.
        store.add("store_tower_pic_" + std::to_string(i) + "a.png", draw(160, 160, [&](Canvas& c) {
                      c.drawImage(Canvas::greyed(card, 0.4), 0, 0);
                      artkit::padlock(c, 122, 40, 36);
                  }));
    }
    for (Lang l : kLangs) {
        const std::string t = tag(l);
        addTitleAndButtons(store, ctx, l, "store_title", 400, Color::hex("#ff6ab0"), "store_");
        store.add("store_button_c_" + t + ".png",
                  wordButton(150, 48, Color::hex("#9e9e9e"), ctx.word("store_button_c", l), l));
        // The button's word starts at its centre and has the right half of the button to itself:
        // set as large as that allows. "Buy" comes with three-digit prices, whose last digit
        // reaches past the word's start, so it keeps clear of the word's left edge.
        store.add("store_buy_" + t + ".png", draw(72, 36, [&](Canvas& c) {
                      // Centred at 42 with a width of 56, the word has x 14 to 70, which leaves 14
                      // pixels clear at the left and 2 at the right.
                      c.text(ctx.word("store_buy", l), 42, 18, 22, kWhite, kInk, 2, l, 56);
                  }));
        store.add("store_update_" + t + ".png", draw(72, 36, [&](Canvas& c) {
                      // A long word is set a little narrower rather than much smaller. Text sizes
                      // are absolute, so the word is set apart and its picture squeezed.
                      const std::string word = ctx.word("store_update", l);
                      const double size = 20;
                      // The factor that brings the word to 70 pixels, held between 0.78 and 1. A
                      // word measuring 80 gets 0.875; one of 60 gets 1 and is not stretched. One
                      // of 100 would need 0.7 but stops at 0.78, so the letters do not become too
                      // narrow.
                      const double squeeze =
                          std::clamp(70.0 / Canvas::measureText(word, size, l).first, 0.78, 1.0);
                      // The width that becomes about 70 once squeezed, rounded up to whole pixels.
                      // At 0.875 it is 80, and at the limit of 0.78 it is 90; a still longer word
                      // has to fit into those 90 by the width given to text().
                      const int setWidth = static_cast<int>(std::ceil(70 / squeeze));
                      const RgbaImage set = draw(setWidth, 36, [&](Canvas& w) {
                          w.text(word, setWidth / 2.0, 18, size, kWhite, kInk, 2, l, setWidth);
                      });
                      c.save();
                      // Centres the squeezed picture on x 36, the middle of the button's word. The
                      // move must come before the scale, or the offset would be squeezed as well.
                      // Since y keeps its scale of 1, the letters keep their height.
                      c.translate(36 - setWidth * squeeze / 2, 0);
                      c.scale(squeeze, 1);
                      c.drawImage(set, 0, 0);
                      c.restore();
                  }));
    }
    ok = ok && ctx.writeSheet(store, "store.plist");

    // The information panels shared by both screens.
    SpriteSheet shop;
    // One even colour throughout, so the small square can be stretched over a larger area without
    // showing it.
    shop.add("shop_mask.png", draw(32, 32, [](Canvas& c) {
                 c.roundRect(0, 0, 32, 32, 0);
                 c.fill(Color::hex("#140d1e").withAlpha(0.7));
             }));
    // Tall enough that the buy button, placed 0.4 panel heights below the centre, clears the
    // third rating row, whose place follows from the picture's height and not the panel's.
    shop.add("info_bg.png", draw(440, 384, [](Canvas& c) {
                 artkit::panel(c, 0, 0, 440, 384, artkit::cream(), Color::hex("#8e5bd6"));
             }));
    // `pressed` is used both as a flag and as a number: it picks the file name and scales the
    // darkening of the close button and the 2 pixel shift of the icons below.
    for (int pressed = 0; pressed < 2; ++pressed) {
        shop.add(pressed ? "shopClose_b.png" : "shopClose_a.png",
                 roundIcon(40, artkit::red().darker(pressed * 0.2), [](Canvas& c, double m) {
                     cairo_move_to(c.cr(), m - 7, m - 7);
                     cairo_line_to(c.cr(), m + 7, m + 7);
                     cairo_move_to(c.cr(), m + 7, m - 7);
                     cairo_line_to(c.cr(), m - 7, m + 7);
                     c.stroke(kWhite, 4);
                 }));
        shop.add(pressed ? "info_button_buy_b.png" : "info_button_buy.png", draw(150, 52, [&](Canvas& c) {
                     artkit::button(c, 0, 0, 150, 52, artkit::green(), pressed);
                     // The icons move down with the pressed button. Their centres, 56 and 94, lie
                     // 19 pixels either side of 75, the middle of the button.
                     artkit::diamond(c, 56, 24 + pressed * 2, 13);
                     artkit::check(c, 94, 24 + pressed * 2, 12);
                 }));
        shop.add(pressed ? "info_button_upgrade_b.png" : "info_button_upgrade.png",
                 draw(150, 52, [&](Canvas& c) {
                     artkit::button(c, 0, 0, 150, 52, artkit::blue(), pressed);
                     artkit::diamond(c, 56, 24 + pressed * 2, 13);
                     artkit::arrow(c, 94, 24 + pressed * 2, 26, 2, Color::hex("#6bff5a"));
                 }));
    }
    shop.add("info_attack.png", draw(22, 22, [](Canvas& c) {
                 // A sword pointing up: the tip is at (11, 1), the cross guard spans x 5 to 17
                 // between y 15 and 17, and the grip ends at y 21.
                 c.polygon({{11, 1},
                            {14, 5},
                            {13, 15},
                            {17, 15},
                            {17, 17},
                            {13, 17},
                            {13, 21},
                            {9, 21},
                            {9, 17},
                            {5, 17},
                            {5, 15},
                            {9, 15},
                            {8, 5}});
                 c.fillStroke(Color::hex("#e8eef5"), 1.4);
             }));
    shop.add("info_range.png", draw(22, 22, [](Canvas& c) {
                 c.circle(11, 11, 8.5);
                 c.stroke(artkit::blue(), 3);
                 c.circle(11, 11, 3);
                 c.fill(artkit::red());
             }));
    shop.add("info_speed.png", draw(22, 22, [](Canvas& c) {
                 c.polygon({{13, 1}, {4, 13}, {10, 13}, {8, 21}, {18, 8}, {12, 8}});
                 c.fillStroke(artkit::gold(), 1.4);
             }));
    // The trough for info_inner.png, which is 158 by 10: that leaves a margin of 3 pixels all
    // round, so the two sizes should be changed together.
    shop.add("info_outer.png", draw(164, 16, [](Canvas& c) {
                 c.roundRect(1, 1, 162, 14, 7);
                 c.fillStroke(Color::hex("#e8dcc8"), 2);
             }));
    // The grey and the gold star have the same size and place, so one can replace the other in a
    // rating row without a shift.
    shop.add("star_a.png",
             draw(26, 26, [](Canvas& c) { artkit::starShape(c, 13, 14, 11, Color::hex("#d8d0c8")); }));
    shop.add("star_b.png", draw(26, 26, [](Canvas& c) { artkit::starShape(c, 13, 14, 11, artkit::gold()); }));
    // The position in this table decides which drawing a trait gets, since the switch below goes
    // by index. Inserting or reordering entries means renumbering the cases.
    const struct
    {
        const char* name;
        const char* color;
    } traits[11] = {{"ud_attack", "#e8524a"},   {"ud_slow_effect", "#a8733f"}, {"ud_speed", "#ffb33d"},
                    {"ud_range", "#4aa3e8"},    {"ud_add_attack", "#f06a4a"},  {"ud_dizzy", "#e25bd8"},
                    {"ud_max_hold", "#f7a1c0"}, {"ud_lucky", "#5cc85a"},       {"ud_reduce_cd", "#3a9e8f"},
                    {"ud_growth", "#e84a5f"},   {"ud_weak", "#7d5bd6"}};
    for (int i = 0; i < 11; ++i) {
        shop.add(std::string(traits[i].name) + ".png",
                 roundIcon(36, Color::hex(traits[i].color), [i](Canvas& c, double m) {
                     // The cases are not in numeric order. Index 4, ud_add_attack, has no case of
                     // its own and gets the arrow of the default branch.
                     switch (i) {
                     case 0:
                         artkit::starShape(c, m, m, 9, kWhite);
                         break;
                     case 2:
                         c.polygon({{m + 2, m - 11},
                                    {m - 7, m + 2},
                                    {m - 1, m + 2},
                                    {m - 3, m + 11},
                                    {m + 7, m - 2},
                                    {m + 1, m - 2}});
                         c.fillStroke(kWhite, 1.2);
                         break;
                     case 3:
                         c.circle(m, m, 9);
                         c.stroke(kWhite, 2.5);
                         c.circle(m, m, 3);
                         c.fill(kWhite);
                         break;
                     case 6:
                         artkit::coin(c, m, m, 9, artkit::gold());
                         break;
                     case 7:
                         artkit::starShape(c, m, m, 10, Color::hex("#fff36b"));
                         break;
                     case 8:
                         c.circle(m, m, 9);
                         c.stroke(kWhite, 2.5);
                         // Two clock hands from the centre, one up and one to the right; y grows
                         // downwards, so m - 7 is above the centre.
                         cairo_move_to(c.cr(), m, m);
                         cairo_line_to(c.cr(), m, m - 7);
                         cairo_move_to(c.cr(), m, m);
                         cairo_line_to(c.cr(), m + 5, m);
                         c.stroke(kWhite, 2);
                         break;
                     case 1: // slowing mud: a drop
                         // The first curve runs from the tip down the right side to the bottom,
                         // and the second is its mirror image back up to the tip, which closes the
                         // drop.
                         cairo_move_to(c.cr(), m, m - 11);
                         cairo_curve_to(c.cr(), m + 11, m + 2, m + 7, m + 9, m, m + 9);
                         cairo_curve_to(c.cr(), m - 7, m + 9, m - 11, m + 2, m, m - 11);
                         c.fillStroke(kWhite, 1.2);
                         break;
                     case 5: // dizzy: stars circling
                         for (int k = 0; k < 3; ++k) {
                             // The angles are in radians: a third of a turn between stars, less a
                             // quarter turn so that the first stands straight above the centre, at
                             // (m, m - 7). The second lands near (m + 6, m + 3.5).
                             const double a = k * 2.0944 - 1.5708;
                             artkit::starShape(c, m + std::cos(a) * 7, m + std::sin(a) * 7, 5, kWhite);
                         }
                         break;
                     case 9: // growth: a plus
                         // The upright bar is filled after the level one has been outlined, so it
                         // covers that outline where the two cross.
                         c.roundRect(m - 9, m - 3, 18, 6, 2);
                         c.fillStroke(kWhite, 1.2);
                         c.roundRect(m - 3, m - 9, 6, 18, 2);
                         c.fill(kWhite);
                         break;
                     case 10:
                         artkit::arrow(c, m, m, 18, 3, kWhite);
                         break; // weakening
                     default:
                         artkit::arrow(c, m, m, 18, 2, kWhite);
                         break;
                     }
                 }));
    }
    // The signs are the same in both languages, so these three pictures have no tag and are set
    // with Lang::en throughout.
    shop.add("ud_jia.png", draw(20, 30, [](Canvas& c) {
                 c.text("+", 10, 15, 26, Color::hex("#7dff6b"), kInk, 2, Lang::en, 19);
             }));
    shop.add("ud_jian.png", draw(20, 30, [](Canvas& c) {
                 c.text("-", 10, 15, 26, Color::hex("#7dff6b"), kInk, 2, Lang::en, 19);
             }));
    shop.add("ud_bai.png", draw(22, 30, [](Canvas& c) {
                 c.text("%", 11, 15, 24, Color::hex("#7dff6b"), kInk, 2, Lang::en, 21);
             }));
    shop.add("ud_max_gold.png", draw(70, 60, [](Canvas& c) {
                 // A crown with its points at x 6, 35 and 64, symmetrical about x 35, where the
                 // red jewel sits.
                 c.polygon({{6, 52}, {6, 14}, {22, 32}, {35, 6}, {48, 32}, {64, 14}, {64, 52}});
                 c.fillStroke(artkit::gold(), 2.5);
                 c.circle(35, 40, 6);
                 c.fill(artkit::red());
             }));
    shop.add("ud_max.png", draw(110, 40, [](Canvas& c) {
                 // The stars stand at x 25, 55 and 85, which centres the row in the 110 pixel
                 // picture.
                 for (int k = 0; k < 3; ++k) {
                     artkit::starShape(c, 25 + k * 30, 20, 14, artkit::gold());
                 }
             }));
    shop.add("ud_arrow.png",
             draw(70, 40, [](Canvas& c) { artkit::arrow(c, 35, 20, 56, 0, artkit::green()); }));
    shop.add("ud_next.png", roundIcon(40, artkit::green(),
                                      [](Canvas& c, double m) { artkit::arrow(c, m, m, 22, 2, kWhite); }));
    ok = ok && ctx.writeSheet(shop, "shop.plist");
    // Written as an image of its own and not as part of shop.plist. The gradient runs over its
    // full height of 10.
    ok = ok && ctx.writeImage("info_inner.png", draw(158, 10, [](Canvas& c) {
                                  c.roundRect(0, 0, 158, 10, 5);
                                  c.fillVertical(Color::hex("#9cff6b"), Color::hex("#3fc43a"), 0, 10);
                              }));

    // Tower descriptions, one sheet per language.
    for (Lang l : kLangs) {
        // The picture names are the same in both sheets, and the language shows in the sheet's
        // file name alone. A fresh sheet per language keeps the two sets apart.
        SpriteSheet info;
        for (int i = 0; i < 19; ++i) {
            // The picture number counts from 0 and the word key from 1: info_tower_0_mess.png
            // holds the text of info_tower_1.
            info.add("info_tower_" + std::to_string(i) + "_mess.png", draw(260, 90, [&](Canvas& c) {
                         // Dark plain text: it sits on the cream info panel.
                         artkit::paragraph(c, 260, 90, ctx.word("info_tower_" + std::to_string(i + 1), l), l,
                                           Color::hex("#4a2e14"), l == Lang::zh ? 20 : 17);
                     }));
        }
        ok = ok && ctx.writeSheet(info, l == Lang::zh ? "store_info.plist" : "store_info_en.plist");
    }
    return ok;
}
