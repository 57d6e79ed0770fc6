/*
 * Collects frames by name and writes them as packed textures with one plist describing them all.
 * On write, each page gets its own packer, the packed placements are drawn into a texture, and the
 * plist comes last, once all the images are saved.
 */
#include "tools/common/SpriteSheet.h"

#include "tools/common/PlistWriter.h"
#include "tools/common/PngWriter.h"
#include "tools/common/SheetPacker.h"

#include <vector>

namespace toolcommon {

void SpriteSheet::add(const std::string& name, RgbaImage image, const std::string& page)
{
    m_frames[name] = std::move(image);
    if (page.empty()) {
        // Adding a frame again without a page has to drop its earlier page, or it would stay in
        // that page's texture.
        m_pages.erase(name);
    } else {
        m_pages[name] = page;
    }
}

bool SpriteSheet::write(const std::string& outDir, const std::string& plistName) const
{
    std::string base = plistName;
    const auto dot = base.rfind(".plist");
    if (dot != std::string::npos) {
        base = base.substr(0, dot);
    }
    // The sheet's own texture first (its frames are the ones without a page), then the pages in
    // the order of their names.
    std::map<std::string, SheetPacker> packers;
    // Creates the sheet's own packer even when every frame has a page; the empty key sorts before
    // all page names.
    packers[""];
    for (const auto& [name, image] : m_frames) {
        const auto page = m_pages.find(name);
        packers[page == m_pages.end() ? std::string() : page->second].add(name, image.width, image.height);
    }
    std::vector<PlistWriter::SheetTexture> textures;
    for (auto& [page, packer] : packers) {
        packer.pack();
        RgbaImage texture(packer.sheetWidth(), packer.sheetHeight());
        for (const auto& p : packer.placements()) {
            texture.blit(m_frames.at(p.name), p.x, p.y);
        }
        const std::string textureName = "sheets/" + base + (page.empty() ? "" : "_" + page) + ".png";
        if (!writePng(outDir + "/" + textureName, texture)) {
            return false;
        }
        // The pointer stays valid because a std::map does not move its elements and `packers`
        // outlives the sheetXml() call.
        textures.push_back({&packer, textureName});
    }
    return PlistWriter::writeText(outDir + "/" + plistName, PlistWriter::sheetXml(textures));
}

} // namespace toolcommon
