// Notices the game lays over any screen: the banner that says progress cannot be saved right now
// (a full disk, a read-only data folder). One loose picture per language, so every screen can
// show it without loading a sheet.
#include "tools/assetgen/ArtKit.h"
#include "tools/assetgen/Groups.h"

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 56;

// A dark rounded banner with a warning triangle on the left and the word beside it.
toolcommon::RgbaImage saveFailedBanner(const std::string& text, Lang lang)
{
    return artkit::draw(kWidth, kHeight, [&](Canvas& c) {
        c.roundRect(3, 3, kWidth - 6, kHeight - 6, 18);
        c.fillStroke(Color::hex("#3a2f4a").withAlpha(0.92), Color::hex("#ffcf40"), 3);
        // The warning sign.
        c.polygon({{30, 12}, {50, 44}, {10, 44}});
        c.fillStroke(Color::hex("#ffcf40"), Canvas::outlineColor(), 2);
        c.roundRect(28, 21, 4, 13, 2);
        c.fill(Canvas::outlineColor());
        c.circle(30, 39, 2.4);
        c.fill(Canvas::outlineColor());
        c.text(text, 60 + (kWidth - 70) / 2.0, kHeight / 2.0, 22, Color{1, 1, 1, 1}, Canvas::outlineColor(),
               2, lang, kWidth - 80);
    });
}

} // namespace

bool generateNotices(AssetContext& ctx, int)
{
    for (Lang lang : {Lang::zh, Lang::en}) {
        const std::string tag = lang == Lang::zh ? "zh" : "en";
        if (!ctx.writeImage("save_failed_notice_" + tag + ".png",
                            saveFailedBanner(ctx.word("save_failed_notice", lang), lang))) {
            return false;
        }
    }
    return true;
}
