// One theme's battle art: the background sheet, the tileset of the level maps, the map objects
// and the small sheet of the level choice.
#include "tools/assetgen/ThemeArt.h"

#include "tools/assetgen/ArtKit.h"
#include "tools/assetgen/Groups.h"

using artkit::draw;
using toolcommon::RgbaImage;
using toolcommon::SpriteSheet;

namespace themeart {

ThemePalette palette(AssetContext& ctx, int theme)
{
    const std::string key = std::to_string(theme);
    const SourceTable& t = ctx.themes();
    ThemePalette p;
    p.theme = theme;
    // The order here is the column order of the table: slot i is read from field 3 + i, so ground
    // is field 3 and sky2 is field 10. A missing row or field leaves that colour mid-grey.
    Color* slots[8] = {&p.ground, &p.ground2, &p.path, &p.pathEdge, &p.prop, &p.prop2, &p.sky, &p.sky2};
    for (int i = 0; i < 8; ++i) {
        *slots[i] = Color::hex(t.field(key, 3 + i, "#808080"));
    }
    return p;
}

} // namespace themeart

namespace {

// Object footprints in screen points (map cells of 80 scaled to 66.7 x 60).
std::pair<int, int> objectSize(int id)
{
    // Ids 1 to 4 cover one cell, 5 to 8 two cells side by side, 9 and 10 two cells stacked, and
    // the rest a block of two by two.
    if (id <= 4)
        return {67, 60};
    if (id <= 8)
        return {133, 60};
    if (id <= 10)
        return {67, 120};
    return {133, 120};
}

} // namespace

bool generateTheme(AssetContext& ctx, int theme)
{
    const ThemePalette p = themeart::palette(ctx, theme);
    const std::string t = std::to_string(theme);

    SpriteSheet bg;
    bg.add("theme_" + t + "_bg.png", draw(800, 480, [&](Canvas& c) { themepaint::background(c, p); }));
    bool ok = ctx.writeSheet(bg, "theme_" + t + "_bg.plist");

    RgbaImage tiles(640, 320);
    for (int id = 0; id < 32; ++id) {
        // Eight ground tiles, eight props, then sixteen path tiles whose id - 16 is the mask of
        // open sides. Id 21, for example, is path mask 5 and lands in column 5 of row 2, at (400,
        // 160).
        RgbaImage tile = draw(80, 80, [&](Canvas& c) {
            if (id < 8) {
                themepaint::ground(c, p, id);
            } else if (id < 16) {
                themepaint::prop(c, p, id - 8);
            } else {
                themepaint::path(c, p, id - 16);
            }
        });
        tiles.blit(tile, (id % 8) * 80, (id / 8) * 80);
    }
    // Once a write has failed, ok && skips the later writes, though their pictures are still
    // drawn.
    ok = ok && ctx.writeImage("tiles_theme_" + t + ".png", tiles);

    SpriteSheet objects;
    for (int id = 1; id <= 12; ++id) {
        const auto [w, h] = objectSize(id);
        objects.add("object" + std::to_string(id) + ".png",
                    draw(w, h, [&](Canvas& c) { themepaint::object(c, p, id); }));
    }
    ok = ok && ctx.writeSheet(objects, "object_" + t + ".plist");

    // The level choice's per-theme sheet; the level previews themselves are separate files.
    SpriteSheet small;
    small.add("small_map_theme_" + t + "_badge.png", draw(96, 64, [&](Canvas& c) {
                  c.roundRect(2, 2, 92, 60, 10);
                  c.fillStroke(p.ground, 2.5);
                  c.save();
                  c.translate(6, 6);
                  // The scene gets a canvas of its own because vignette fills and measures the
                  // whole canvas it is given; whatever it paints past 84 x 52 is cut off there and
                  // cannot run over the badge's border.
                  Canvas inner(84, 52);
                  themepaint::vignette(inner, p);
                  c.restore();
                  c.drawImage(inner.image(), 6, 6);
                  c.roundRect(2, 2, 92, 60, 10);
                  c.stroke(Canvas::outlineColor(), 2.5);
              }));
    ok = ok && ctx.writeSheet(small, "small_map_theme_" + t + ".plist");
    return ok;
}
