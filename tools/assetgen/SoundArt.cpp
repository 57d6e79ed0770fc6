// The sounds: every effect and the menu music made from the recipes of assets-src/sounds.txt.
#include "tools/assetgen/Groups.h"
#include "tools/assetgen/Mp3Writer.h"
#include "tools/assetgen/Synth.h"

#include <cstdlib>

namespace {

// Expands "name_{a..b}" into its numbered names; other names stand for themselves.
std::vector<std::pair<std::string, int>> expand(const std::string& name)
{
    const auto open = name.find('{');
    const auto dots = name.find("..");
    const auto close = name.find('}');
    if (open == std::string::npos || dots == std::string::npos || close == std::string::npos) {
        return {{name, 0}};
    }
    std::vector<std::pair<std::string, int>> out;
    const int a = std::atoi(name.c_str() + open + 1);
    const int b = std::atoi(name.c_str() + dots + 2);
    for (int i = a; i <= b; ++i) {
        out.emplace_back(name.substr(0, open) + std::to_string(i) + name.substr(close + 1), i);
    }
    return out;
}

bool makeSounds(AssetContext& ctx, bool music)
{
    bool ok = true;
    for (const auto& row : ctx.sounds().rows()) {
        if (row.size() < 4) {
            ctx.fail("sounds.txt: short row");
            return false;
        }
        if ((row[1] == "music") != music) {
            continue;
        }
        const double pitch = std::atof(row[2].c_str());
        const double length = std::atof(row[3].c_str());
        for (const auto& [name, variant] : expand(row[0])) {
            const auto samples =
                music ? synth::music(pitch, length) : synth::effect(row[1], pitch, length, variant);
            // 56 kbit/s is the lowest mono rate whose frame can hold the gapless tag.
            const std::string bytes = encodeMp3(samples, music ? 64 : 56);
            if (bytes.empty()) {
                ctx.fail("cannot encode " + name);
                ok = false;
                continue;
            }
            ok = ctx.writeBytes("music/" + name + ".mp3", bytes) && ok;
        }
    }
    return ok;
}

} // namespace

bool generateSoundEffects(AssetContext& ctx, int)
{
    return makeSounds(ctx, false);
}
bool generateMusic(AssetContext& ctx, int)
{
    return makeSounds(ctx, true);
}
