#pragma once

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/SourceTable.h"
#include "tools/common/SpriteSheet.h"

#include <memory>
#include <string>

/// What a generation step reads and where it writes: the source tables of assets-src and the
/// output folder. Tables are loaded on first use.
class AssetContext
{
public:
    AssetContext(std::string srcDir, std::string outDir);

    const std::string& srcDir() const { return m_srcDir; }
    const std::string& outDir() const { return m_outDir; }

    const SourceTable& towers();
    const SourceTable& enemies();
    const SourceTable& themes();
    const SourceTable& words();
    const SourceTable& sounds();

    /// The text of a word picture in a language; the key itself when the table lacks it.
    std::string word(const std::string& key, Lang lang);

    bool writeSheet(const toolcommon::SpriteSheet& sheet, const std::string& plistName);
    bool writeImage(const std::string& fileName, const toolcommon::RgbaImage& image);
    bool writeText(const std::string& fileName, const std::string& text);
    bool writeBytes(const std::string& fileName, const std::string& bytes);

    /// Set when a step reported a failure.
    bool failed() const { return m_failed; }
    void fail(const std::string& why);

private:
    const SourceTable& table(std::unique_ptr<SourceTable>& slot, const char* file);

    std::string m_srcDir;
    std::string m_outDir;
    std::unique_ptr<SourceTable> m_towers;
    std::unique_ptr<SourceTable> m_enemies;
    std::unique_ptr<SourceTable> m_themes;
    std::unique_ptr<SourceTable> m_words;
    std::unique_ptr<SourceTable> m_sounds;
    bool m_failed = false;
};
