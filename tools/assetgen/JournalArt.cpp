// The prompt that offers to resume a battle the app was killed in: a panel with its question and
// two buttons, in both languages.
#include "tools/assetgen/ArtKit.h"
#include "tools/assetgen/Groups.h"

#include <string>

using artkit::draw;

namespace {

const Lang kPromptLangs[2] = {Lang::zh, Lang::en};
const char* tagOf(Lang l)
{
    return l == Lang::zh ? "zh" : "en";
}

} // namespace

// Both languages go into one sheet, told apart by the tag in the picture names. The panel and its
// two buttons are separate pictures.
bool generateJournalPrompt(AssetContext& ctx, int /*arg*/)
{
    toolcommon::SpriteSheet sheet;
    for (Lang l : kPromptLangs) {
        const std::string tag = tagOf(l);
        sheet.add("resume_panel_" + tag + ".png", draw(420, 230, [&](Canvas& c) {
                      artkit::panel(c, 0, 0, 420, 230, artkit::cream(), Color::hex("#3f6fb0"));
                      artkit::fish(c, 64, 86, 60, Color::hex("#ff9a3d"));
                      // paragraph() is given a box size but no position, so the canvas is moved
                      // first. Without the save and restore pair the second translate would add to
                      // this one and put the text at (220, 90).
                      c.save();
                      c.translate(110, 18);
                      artkit::paragraph(c, 290, 52, ctx.word("resume_title", l), l, Color::hex("#3f6fb0"),
                                        l == Lang::zh ? 30 : 28);
                      c.restore();
                      // The title's box ends at y 70 (18 + 52), so this one starts just below it.
                      // Both end at x 400, 20 pixels short of the panel's edge.
                      c.save();
                      c.translate(110, 72);
                      artkit::paragraph(c, 290, 76, ctx.word("resume_text", l), l, Color::hex("#4a2e14"),
                                        l == Lang::zh ? 22 : 19);
                      c.restore();
                  }));
        sheet.add("resume_yes_" + tag + ".png", draw(150, 46, [&](Canvas& c) {
                      artkit::wordButton(c, 150, 46, artkit::green(), ctx.word("resume_yes", l), l);
                  }));
        sheet.add("resume_no_" + tag + ".png", draw(150, 46, [&](Canvas& c) {
                      artkit::wordButton(c, 150, 46, artkit::red(), ctx.word("resume_no", l), l);
                  }));
    }
    return ctx.writeSheet(sheet, "journal.plist");
}
