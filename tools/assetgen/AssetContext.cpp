/*
 * Supplies the source tables and writes the finished files. Tables are read from the source
 * directory when first asked for and then kept, while the write methods put their files under the
 * output directory. Failures from both sides meet in fail(), which prints a message and sets
 * m_failed, so work can go on and the result can be judged later.
 */
#include "tools/assetgen/AssetContext.h"

#include "tools/common/PlistWriter.h"
#include "tools/common/PngWriter.h"

#include <cstdio>

AssetContext::AssetContext(std::string srcDir, std::string outDir)
    : m_srcDir(std::move(srcDir)), m_outDir(std::move(outDir))
{
}

const SourceTable& AssetContext::table(std::unique_ptr<SourceTable>& slot, const char* file)
{
    // A table that could not be read stays in its slot too, so the failure is reported once and
    // callers still get a valid reference.
    if (!slot) {
        slot = std::make_unique<SourceTable>(m_srcDir + "/" + file);
        if (!slot->ok()) {
            fail(std::string("cannot read ") + file);
        }
    }
    return *slot;
}

const SourceTable& AssetContext::towers()
{
    return table(m_towers, "towers.txt");
}
const SourceTable& AssetContext::enemies()
{
    return table(m_enemies, "enemies.txt");
}
const SourceTable& AssetContext::themes()
{
    return table(m_themes, "themes.txt");
}
const SourceTable& AssetContext::words()
{
    return table(m_words, "words.txt");
}
const SourceTable& AssetContext::sounds()
{
    return table(m_sounds, "sounds.txt");
}

std::string AssetContext::word(const std::string& key, Lang lang)
{
    const auto* row = words().find(key);
    // Three cells are needed because index 2 may be read below. A missing word returns its key, so
    // the caller still has text to draw.
    if (!row || row->size() < 3) {
        fail("words.txt has no entry " + key);
        return key;
    }
    return (*row)[lang == Lang::zh ? 1 : 2];
}

void AssetContext::fail(const std::string& why)
{
    std::fprintf(stderr, "assetgen: %s\n", why.c_str());
    m_failed = true;
}

bool AssetContext::writeSheet(const toolcommon::SpriteSheet& sheet, const std::string& plistName)
{
    if (!sheet.write(m_outDir, plistName)) {
        fail("cannot write sheet " + plistName);
        return false;
    }
    return true;
}

bool AssetContext::writeImage(const std::string& fileName, const toolcommon::RgbaImage& image)
{
    if (!toolcommon::writePng(m_outDir + "/" + fileName, image)) {
        fail("cannot write " + fileName);
        return false;
    }
    return true;
}

bool AssetContext::writeText(const std::string& fileName, const std::string& text)
{
    if (!toolcommon::PlistWriter::writeText(m_outDir + "/" + fileName, text)) {
        fail("cannot write " + fileName);
        return false;
    }
    return true;
}

bool AssetContext::writeBytes(const std::string& fileName, const std::string& bytes)
{
    // Sharing writeText() gives both kinds of output the same failure report.
    return writeText(fileName, bytes);
}
