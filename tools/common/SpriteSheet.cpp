#include "tools/common/SpriteSheet.h"

#include "tools/common/PlistWriter.h"
#include "tools/common/PngWriter.h"
#include "tools/common/SheetPacker.h"

namespace toolcommon {

void SpriteSheet::add(const std::string& name, RgbaImage image)
{
    m_frames[name] = std::move(image);
}

bool SpriteSheet::write(const std::string& outDir, const std::string& plistName) const
{
    SheetPacker packer;
    for (const auto& [name, image] : m_frames) {
        packer.add(name, image.width, image.height);
    }
    packer.pack();
    RgbaImage texture(packer.sheetWidth(), packer.sheetHeight());
    for (const auto& p : packer.placements()) {
        texture.blit(m_frames.at(p.name), p.x, p.y);
    }
    std::string base = plistName;
    const auto dot = base.rfind(".plist");
    if (dot != std::string::npos) {
        base = base.substr(0, dot);
    }
    const std::string textureName = "sheets/" + base + ".png";
    return writePng(outDir + "/" + textureName, texture) &&
           PlistWriter::writeText(outDir + "/" + plistName, PlistWriter::sheetXml(packer, textureName));
}

} // namespace toolcommon
