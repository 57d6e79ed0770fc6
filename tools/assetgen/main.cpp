// assetgen: draws every picture and sprite sheet, writes the string table and synthesises the
// sounds of the game from the readable sources in assets-src.
//
//   assetgen --src DIR --out DIR --group NAME [--group NAME ...] [--stamp FILE]
//   assetgen --src DIR --out DIR --all
//   assetgen --list-groups
#include "tools/assetgen/Groups.h"
#include "tools/common/PlistWriter.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::string src;
    std::string out;
    std::string stamp;
    std::vector<std::string> wanted;
    bool all = false;
    const auto groups = allAssetGroups();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--src" && hasValue) {
            src = argv[++i];
        } else if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--group" && hasValue) {
            wanted.emplace_back(argv[++i]);
        } else if (arg == "--stamp" && hasValue) {
            stamp = argv[++i];
        } else if (arg == "--all") {
            all = true;
        } else if (arg == "--list-groups") {
            for (const auto& g : groups) {
                std::printf("%s\n", g.name.c_str());
            }
            return 0;
        } else {
            std::fprintf(stderr, "assetgen: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    if (src.empty() || out.empty() || (wanted.empty() && !all)) {
        std::fprintf(stderr,
                     "usage: assetgen --src DIR --out DIR (--group NAME ... | --all) [--stamp FILE]\n");
        return 2;
    }
    AssetContext ctx(src, out);
    for (const auto& g : groups) {
        bool selected = all;
        for (const auto& w : wanted) {
            selected = selected || w == g.name;
        }
        if (selected && !g.run(ctx, g.arg)) {
            ctx.fail("group " + g.name + " failed");
        }
    }
    for (const auto& w : wanted) {
        bool known = false;
        for (const auto& g : groups) {
            known = known || g.name == w;
        }
        if (!known) {
            ctx.fail("unknown group " + w);
        }
    }
    if (ctx.failed()) {
        return 1;
    }
    if (!stamp.empty() && !toolcommon::PlistWriter::writeText(stamp, "done\n")) {
        return 1;
    }
    return 0;
}
