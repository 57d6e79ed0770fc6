/*
 * Writes the balance report as JSON, reads its plays back, and draws the picture with cairo. The
 * picture has two parts on one surface: a grid of coloured cells per profile, grouped from the
 * plays, and below it a line chart of the campaign's collections. Both parts use the same
 * horizontal layout, so a point in the chart stands under the column of its level. The grid judges
 * a cell by the same median and majority rules as the targets.
 */
#include "tools/bot/Report.h"

#include "tools/bot/Play.h"
#include "tools/bot/Profiles.h"

#include <algorithm>
#include <cairo.h>
#include <map>
#include <tuple>

namespace bot {

using engine::JsonValue;

namespace {

// The position is the left end of the baseline, not the top corner, and the text takes whatever
// source colour was set last.
void text(cairo_t* cr, double x, double y, const std::string& s, double size = 11)
{
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

// Red for a loss, then from orange (1 life) to green (10 lives).
void livesColour(cairo_t* cr, bool won, int lives)
{
    // The lives are ignored for a loss, so a lost cell has one fixed colour.
    if (!won) {
        cairo_set_source_rgb(cr, 0.55, 0.08, 0.1);
        return;
    }
    // The fraction runs from 0 at 1 life to 1 at 10 lives and is held there outside that range.
    // With 4 lives it is 1/3, which gives about 0.70, 0.58, 0.18.
    const double f = std::clamp((lives - 1) / 9.0, 0.0, 1.0);
    cairo_set_source_rgb(cr, 0.95 - 0.75 * f, 0.45 + 0.4 * f, 0.15 + 0.1 * f);
}

} // namespace

// Difficulties are written by name and ids through idList, which playsFromJson undoes. The
// campaign value is passed on as it is.
JsonValue Report::toJson(const std::vector<PlayEntry>& plays, const std::vector<TargetResult>& targets,
                         const JsonValue& campaign)
{
    JsonValue list = JsonValue::array();
    for (const PlayEntry& p : plays) {
        list.push(JsonValue::object({{"theme", p.theme},
                                     {"level", p.level},
                                     {"difficulty", difficultyName(p.difficulty)},
                                     {"profile", p.profile},
                                     {"seed", p.seed},
                                     {"won", p.won},
                                     {"lives", p.lives},
                                     {"wave", p.wave},
                                     {"waves", p.waves},
                                     {"towers", idList(p.towers)},
                                     {"owned", idList(p.owned)},
                                     {"plan", p.plan},
                                     {"error", p.error}}));
    }
    JsonValue t = JsonValue::array();
    for (const TargetResult& r : targets) {
        JsonValue misses = JsonValue::array();
        for (const std::string& m : r.misses) {
            misses.push(m);
        }
        t.push(JsonValue::object(
            {{"target", r.name}, {"held", r.held}, {"checked", r.checked}, {"misses", misses}}));
    }
    return JsonValue::object({{"plays", list}, {"targets", t}, {"campaign", campaign}});
}

// Reads back only the plays, not the targets or the campaign. A report without a list gives no
// plays, and a missing field gives 0, false or an empty value, except for the difficulty, which
// becomes -1.
std::vector<PlayEntry> Report::playsFromJson(const JsonValue& json)
{
    std::vector<PlayEntry> out;
    const JsonValue* list = json.find("plays");
    if (!list) {
        return out;
    }
    for (const JsonValue& v : list->items()) {
        PlayEntry p;
        auto num = [&](const char* key) {
            const JsonValue* f = v.find(key);
            return f ? static_cast<int>(f->asNumber()) : 0;
        };
        auto str = [&](const char* key) {
            const JsonValue* f = v.find(key);
            return f ? f->asString() : std::string();
        };
        p.theme = num("theme");
        p.level = num("level");
        p.difficulty = difficultyFromName(str("difficulty"));
        p.profile = str("profile");
        p.seed = static_cast<unsigned>(num("seed"));
        const JsonValue* won = v.find("won");
        p.won = won && won->asBoolean();
        p.lives = num("lives");
        p.wave = num("wave");
        p.waves = num("waves");
        p.towers = idsOf(v.find("towers"));
        p.owned = idsOf(v.find("owned"));
        p.plan = str("plan");
        p.error = str("error");
        out.push_back(p);
    }
    return out;
}

bool Report::writePicture(const std::string& path, const std::vector<PlayEntry>& plays,
                          const CollectionTable& collections)
{
    // Per profile: 8 themes side by side, each 10 levels wide and 3 difficulties high; a cell
    // shows the median lives over the seeds.
    constexpr double kCell = 11, kThemeGap = 8, kLeft = 86, kTop = 40, kBlock = 3 * kCell + 34;
    // Eight themes of 10 * 11 + 8 = 118 pixels, with the margins, make 1050. The 4 below is the
    // number of profiles in Profiles::names(), so a fifth would run into the chart unless it is
    // raised.
    const double width = kLeft + 8 * (10 * kCell + kThemeGap) + 20;
    const double chartTop = kTop + 4 * kBlock + 20;
    const double height = chartTop + 150;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = cairo_create(surface);
    // A new image surface starts out black, so the white background has to be painted before
    // anything else.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_source_rgb(cr, 0, 0, 0);
    text(cr, 10, 20,
         "Lives left per level (median over the seeds; dark red: lost)   easy / normal / hard rows", 13);

    // Both maps share one key of profile, theme, level and difficulty, so a key found in the first
    // is also in the second.
    std::map<std::tuple<std::string, int, int, int>, std::vector<int>> lives;
    std::map<std::tuple<std::string, int, int, int>, int> wins;
    for (const PlayEntry& p : plays) {
        // A loss counts as 0 lives whatever the play recorded, which pulls the median down.
        lives[{p.profile, p.theme, p.level, p.difficulty}].push_back(p.won ? p.lives : 0);
        wins[{p.profile, p.theme, p.level, p.difficulty}] += p.won ? 1 : 0;
    }
    const std::vector<std::string>& profiles = Profiles::names();
    for (std::size_t pi = 0; pi < profiles.size(); ++pi) {
        const double y0 = kTop + static_cast<double>(pi) * kBlock;
        cairo_set_source_rgb(cr, 0, 0, 0);
        // Half of the three rows down, so the name stands beside the middle of its block.
        text(cr, 10, y0 + 14 + 1.5 * kCell, profiles[pi], 12);
        for (int t = 0; t < 8; ++t) {
            const double x0 = kLeft + t * (10 * kCell + kThemeGap);
            // The theme titles are needed only once, above the first profile.
            if (pi == 0) {
                cairo_set_source_rgb(cr, 0, 0, 0);
                text(cr, x0, y0 + 10, "theme " + std::to_string(t), 10);
            }
            for (int l = 0; l < 10; ++l) {
                for (int d = 0; d < 3; ++d) {
                    const auto key = std::make_tuple(profiles[pi], t, l, d);
                    const auto it = lives.find(key);
                    const double x = x0 + l * kCell, y = y0 + 14 + d * kCell;
                    // Light grey marks a combination without plays, which keeps it apart from a
                    // lost one.
                    if (it == lives.end()) {
                        cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
                    } else {
                        std::vector<int> v = it->second;
                        std::sort(v.begin(), v.end());
                        // The lower middle value for an even count: 0, 5, 7, 9 gives 5.
                        const int median = v[(v.size() - 1) / 2];
                        // Won means on more than half of the seeds, so one win out of two is drawn
                        // as a loss.
                        livesColour(cr, 2 * wins[key] > static_cast<int>(v.size()), median);
                    }
                    // One pixel less than the cell leaves a white line between neighbours.
                    cairo_rectangle(cr, x, y, kCell - 1, kCell - 1);
                    cairo_fill(cr);
                }
            }
        }
    }
    // The campaign's collection: types owned, slots, trait levels, over the 80 levels.
    cairo_set_source_rgb(cr, 0, 0, 0);
    text(cr, 10, chartTop,
         "The campaign's collection on arrival at each level: types owned (blue), loadout slots "
         "(green), trait levels / 3 (orange), diamonds / 50 (grey)",
         12);
    // A value of 20 is 110 pixels high, which ends 20 pixels below chartTop and leaves room for
    // the caption.
    const double base = chartTop + 130, scale = 5.5;
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
    for (int v = 0; v <= 20; v += 5) {
        cairo_move_to(cr, kLeft, base - v * scale);
        cairo_line_to(cr, width - 20, base - v * scale);
        cairo_stroke(cr);
        // Lines and labels share the source colour, so it is switched for the label and set back
        // for the next line.
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        text(cr, kLeft - 20, base - v * scale + 4, std::to_string(v), 9);
        cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
    }
    // One curve: its colour and how to read its value from a collection. The lambdas capture
    // nothing, so they fit a plain function pointer.
    struct Series
    {
        double r, g, b;
        double (*value)(const Collection&);
    };
    // The divisors bring the four values onto one axis from 0 to 20. Diamonds are also capped
    // there, so 1000 and more lie on the top line.
    const Series series[] = {
        {0.1, 0.3, 0.9, [](const Collection& c) { return static_cast<double>(c.owned.size()); }},
        {0.1, 0.6, 0.2, [](const Collection& c) { return static_cast<double>(c.slots); }},
        {0.95, 0.5, 0.1,
         [](const Collection& c) {
             int sum = 0;
             for (int v : c.traits) {
                 sum += v;
             }
             return sum / 3.0;
         }},
        {0.5, 0.5, 0.5, [](const Collection& c) { return std::min(20.0, c.diamonds / 50.0); }},
    };
    for (const Series& s : series) {
        cairo_set_source_rgb(cr, s.r, s.g, s.b);
        cairo_set_line_width(cr, 2);
        bool first = true;
        // The map is sorted by theme, then level, so the curve runs from left to right. Theme 1,
        // level 2 lies at 86 + 118 + 22 + 5.5 = 231.5.
        for (const auto& [key, c] : collections) {
            const double x = kLeft + key.first * (10 * kCell + kThemeGap) + key.second * kCell + kCell / 2;
            const double y = base - s.value(c) * scale;
            first ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
            first = false;
        }
        // Draws the whole curve as one path and clears it, so the next series starts afresh.
        cairo_stroke(cr);
    }
    // The surface has its own reference and outlives the context; it is released after the write,
    // whether that worked or not.
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace bot
