/*
 * Paints a map design as a small PNG with cairo, working from back to front so that later shapes
 * cover earlier ones: ground, sites, scenery, roads, flags, objects, towers, base, frame. MapGrid
 * says which cells are sites, roads or objects and gives the walked cells, TileArt gives the
 * ground and scenery tiles, and the palette comes from the theme. All steps share one cairo
 * context, whose colour, line width, caps and joins stay set until changed, so each step sets the
 * colour and width it needs before it draws.
 */
#include "tools/levelgen/PreviewPainter.h"

#include "tools/levelgen/MapGrid.h"
#include "tools/levelgen/TileArt.h"

#include <cairo.h>

#include <cmath>

namespace levelgen {

namespace {

struct Rgb
{
    double r, g, b;
};

struct Palette
{
    // paletteFor fills these by position, so the order here must match its brace lists.
    Rgb ground, groundAlt, site, road, roadEdge, prop, object;
};

Rgb hex(unsigned v)
{
    // Cairo wants channels from 0 to 1: 0x8cc63f has red 0x8c = 140, which becomes 140 / 255,
    // about 0.55.
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

// One palette per theme; the tile art of the same theme uses the same families of colour.
Palette paletteFor(int theme)
{
    // Themes repeat after eight, so 8 gets the colours of 0. A remainder of 7 falls to the
    // default, as does a negative one.
    switch (theme % 8) {
    case 0: // meadow
        return {hex(0x8cc63f), hex(0x7ab535), hex(0xc8e68c), hex(0xe3c07a),
                hex(0x9c7a3c), hex(0x3f7d2a), hex(0xb5804a)};
    case 1: // desert
        return {hex(0xe8c97a), hex(0xdcb865), hex(0xf6e6b4), hex(0xc98f4f),
                hex(0x8a5a2b), hex(0x6f8f3a), hex(0xa0643a)};
    case 2: // snow field
        return {hex(0xe4eef6), hex(0xd3e2ee), hex(0xffffff), hex(0x9fb6c9),
                hex(0x5f7a92), hex(0x2f6f5a), hex(0x7aa6c8)};
    case 3: // deep forest
        return {hex(0x4f8f3f), hex(0x457f37), hex(0x9acb6e), hex(0xb58d5a),
                hex(0x6b4a26), hex(0x23502a), hex(0x8b5a3a)};
    case 4: // sea shore
        return {hex(0x6fc7d6), hex(0x5fb7c8), hex(0xf2e2a8), hex(0xe8cf8a),
                hex(0xa8874a), hex(0x2f8f6f), hex(0xd08a5a)};
    case 5: // volcano
        return {hex(0x6b4a44), hex(0x5e3f3a), hex(0xa8867c), hex(0xe07a3a),
                hex(0x8a2f1a), hex(0x2f2424), hex(0x9a4a3a)};
    case 6: // sweets
        return {hex(0xf4b6cf), hex(0xeda3c0), hex(0xfde3ee), hex(0xc98fd6),
                hex(0x7f4a8f), hex(0x5fbf9f), hex(0xe0705a)};
    default: // night
        return {hex(0x3f3f6f), hex(0x36365f), hex(0x7a7ab0), hex(0xb8a8e0),
                hex(0x5a4a8a), hex(0x1f1f3a), hex(0x8a6ab0)};
    }
}

void setColour(cairo_t* cr, const Rgb& c, double alpha = 1.0)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // Without a new sub-path, cairo would draw a line from any current point to the first arc. The
    // arcs run clockwise from the top right corner, and cairo adds the straight sides between
    // them. The radius must not exceed half the shorter side.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

double centreX(int cell)
{
    // The middle of the column: cell 27 is in column 3, so x is 3.5 * 30 = 105.
    return (cell % kGridColumns + 0.5) * PreviewPainter::kCellPixels;
}

double centreY(int cell)
{
    // The division is a whole-number one and must come before the 0.5 is added: cell 27 is in row
    // 2, so y is 2.5 * 30 = 75.
    return (cell / kGridColumns + 0.5) * PreviewPainter::kCellPixels;
}

// Only lays down the path; the caller sets colour and width and strokes it.
void roadLine(cairo_t* cr, const std::vector<int>& cells)
{
    if (cells.empty()) {
        return;
    }
    cairo_move_to(cr, centreX(cells[0]), centreY(cells[0]));
    for (std::size_t k = 1; k < cells.size(); ++k) {
        cairo_line_to(cr, centreX(cells[k]), centreY(cells[k]));
    }
    // A lone move_to would stroke nothing. This tiny segment, with the round caps set in paint,
    // shows as a dot as wide as the road.
    if (cells.size() == 1) {
        cairo_line_to(cr, centreX(cells[0]) + 0.1, centreY(cells[0]));
    }
}

} // namespace

std::string PreviewPainter::fileName(int theme, int level)
{
    return "lech_theme_" + std::to_string(theme) + "_level_" + std::to_string(level) + ".png";
}

bool PreviewPainter::paint(const MapDesign& map, const std::string& pngPath, std::string& error)
{
    const Palette pal = paletteFor(map.theme);
    const MapGrid grid(map);
    const TileArt art(map);
    const double s = kCellPixels;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);

    // Ground, with the variants the map shows.
    for (int cell = 0; cell < kCellCount; ++cell) {
        // Any tile id above 0 takes the second ground colour; tile 0 and cells without a tile take
        // the first.
        const bool variant = art.hasGround() && art.ground(cell) > 0;
        setColour(cr, variant ? pal.groundAlt : pal.ground);
        cairo_rectangle(cr, (cell % kGridColumns) * s, (cell / kGridColumns) * s, s, s);
        cairo_fill(cr);
    }

    // Buildable cells: light tiles with a soft edge.
    for (int cell = 0; cell < kCellCount; ++cell) {
        // Roads and objects cover these cells later, so a site tile there would only show around
        // their edges.
        if (!grid.isSite(cell) || grid.isPath(cell) || grid.isObject(cell)) {
            continue;
        }
        roundedRect(cr, (cell % kGridColumns) * s + 2, (cell / kGridColumns) * s + 2, s - 4, s - 4, 4);
        setColour(cr, pal.site, 0.85);
        // Keeps the path so the same outline can be stroked next; a plain fill would clear it.
        cairo_fill_preserve(cr);
        setColour(cr, pal.roadEdge, 0.35);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }

    // Scenery: small rounded props.
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (art.scenery(cell) < 0) {
            continue;
        }
        // The tile id only varies the size, giving a radius of 5, 6 or 7: tile 8 gives 5 + 2 = 7.
        const double r = 5 + (art.scenery(cell) % 3);
        cairo_arc(cr, centreX(cell), centreY(cell), r, 0, 2 * M_PI);
        setColour(cr, pal.prop);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }

    // Roads: an outlined band through the walked cells.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Round caps finish the road ends and are what makes a one-cell road visible.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // All the edges are drawn before any road surface. In a single pass, the dark edge of a later
    // road would cut across an earlier one where they meet. The widths are 18.6 and 14.4 pixels,
    // which leaves an edge of 2.1 on each side.
    for (const PathDesign& path : map.paths) {
        roadLine(cr, MapGrid::walkedCells(path));
        setColour(cr, pal.roadEdge);
        cairo_set_line_width(cr, s * 0.62);
        cairo_stroke(cr);
    }
    for (const PathDesign& path : map.paths) {
        roadLine(cr, MapGrid::walkedCells(path));
        setColour(cr, pal.road);
        cairo_set_line_width(cr, s * 0.48);
        cairo_stroke(cr);
    }

    // Start flags at the first cell of every path.
    for (const PathDesign& path : map.paths) {
        const std::vector<int> cells = MapGrid::walkedCells(path);
        // A path with no point on the grid has no first cell to mark.
        if (cells.empty()) {
            continue;
        }
        const double x = centreX(cells[0]), y = centreY(cells[0]);
        cairo_set_source_rgb(cr, 0.25, 0.2, 0.15);
        cairo_set_line_width(cr, 1.6);
        cairo_move_to(cr, x - 4, y + 9);
        cairo_line_to(cr, x - 4, y - 10);
        cairo_stroke(cr);
        // The stroke above cleared the pole from the path, so the pennant starts afresh at the
        // pole's top.
        cairo_move_to(cr, x - 4, y - 10);
        cairo_line_to(cr, x + 8, y - 6);
        cairo_line_to(cr, x - 4, y - 2);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.9, 0.2, 0.2);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.25, 0.2, 0.15);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }

    // Map objects: outlined boxes the size of their rectangle.
    for (const MapObjectDesign& o : map.objects) {
        // The box is inset by 3 pixels on each side: an object of 2 x 1 cells becomes 54 x 24.
        roundedRect(cr, o.rect.column * s + 3, o.rect.row * s + 3, o.rect.columns * s - 6,
                    o.rect.rows * s - 6, 5);
        setColour(cr, pal.object);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.15, 0.1, 0.05, 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        if (!o.towerIds.empty() && o.dropChance > 0) {
            // A hidden tower shows as a small star on the box.
            const double cx = (o.rect.column + o.rect.columns / 2.0) * s;
            const double cy = (o.rect.row + o.rect.rows / 2.0) * s;
            cairo_move_to(cr, cx, cy - 6);
            // The tip above is point 0, and nine more follow in steps of 36 degrees. Odd points
            // lie on the inner radius and even ones on the outer, which gives five spikes.
            for (int k = 1; k < 10; ++k) {
                const double a = -M_PI / 2 + k * M_PI / 5;
                const double rad = k % 2 ? 2.6 : 6;
                cairo_line_to(cr, cx + rad * std::cos(a), cy + rad * std::sin(a));
            }
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, 1.0, 0.85, 0.2);
            cairo_fill(cr);
        }
    }

    // Placed towers.
    for (const PlacedTowerDesign& t : map.towers) {
        // A cell outside the grid has no place in the picture, so that tower is left out.
        if (!MapGrid::inGrid(t.cell)) {
            continue;
        }
        const double x = centreX(t.cell), y = centreY(t.cell);
        cairo_arc(cr, x, y, 9, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.3, 0.45, 0.85);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.1, 0.15, 0.35);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_arc(cr, x, y, 3.5, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }

    // The base at the end of the last path.
    if (!map.paths.empty()) {
        // Only the last path in the list is looked at. If it has no cells on the grid, no base is
        // drawn, even when earlier paths have some.
        const std::vector<int> cells = MapGrid::walkedCells(map.paths.back());
        if (!cells.empty()) {
            const double x = centreX(cells.back()), y = centreY(cells.back());
            cairo_arc(cr, x, y, 10, 0, 2 * M_PI);
            cairo_set_source_rgb(cr, 1.0, 0.6, 0.15);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.45, 0.2, 0.05);
            cairo_set_line_width(cr, 1.8);
            cairo_stroke(cr);
            cairo_arc(cr, x + 3, y - 2, 2, 0, 2 * M_PI);
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
            cairo_fill(cr);
        }
    }

    // Frame.
    cairo_rectangle(cr, 1, 1, kWidth - 2, kHeight - 2);
    // The line is centred 1 pixel inside the image, so its full width of 2 pixels stays visible.
    cairo_set_source_rgba(cr, 0.1, 0.08, 0.05, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    // The context goes first, but the surface must live until the PNG is written. An error the
    // surface already carries, such as a failed creation, also comes back from the write, so this
    // one status covers both.
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        // The text is set only on failure; on success the caller's string is left as it was.
        error = cairo_status_to_string(status);
        return false;
    }
    return true;
}

} // namespace levelgen
