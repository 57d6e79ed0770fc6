/*
 * Loads a stage file into a list of ints and serves its entries by index. getFileByName decodes
 * the file's Base64 text, removes the spaces and passes it to SplitString, which turns each token
 * into a number through tokenValue. There is one shared instance, and each load replaces the list
 * of the one before.
 */
#include "game/data/ReadFile.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/data/Base64.h"
#include "game/data/DecimalText.h"

#include <cstdint>
#include <cstdio>

namespace {

struct StageSymbol
{
    const char* name;
    int value;
};

// Enemy speeds, spawn intervals (tenths of a second), kill rewards and wave markers by name.
const StageSymbol kStageSymbols[] = {
    {"emVerySlow", 70}, {"emSlow", 90},     {"emNormal", 120},   {"emFast", 160},   {"emSuper", 190},
    {"DC_EN", 16},      {"DC_ES", 25},      {"DC_SN", 50},       {"DC_SS", 100},    {"DC_BD", 80},
    {"DC_BC", 120},     {"DC_BB", 160},     {"DC_BA", 200},      {"DC_BS", 250},    {"etVerySlow", 32},
    {"etSlow", 16},     {"etNormal", 8},    {"etFast", 4},       {"etVeryFast", 2}, {"etWave", 2},
    {"etBWave", 1},     {"etBWaveBoss", 2}, {"etWaveSpecal", 3},
};

} // namespace

// Created at the first call and never deleted, so the pointer stays valid until the process ends.
ReadFile* ReadFile::shareReadFile()
{
    static ReadFile* instance = new ReadFile();
    return instance;
}

std::string ReadFile::stageFileName(int theme, int difficulty, int level)
{
    // Theme 1, difficulty 0, level 3 gives "stage1_a_3.dat"; theme 2 gives "stage2_ac_3.dat". Any
    // difficulty other than 0 or 1 takes "c".
    std::string suffix = difficulty == 0 ? "a" : difficulty == 1 ? "b" : "c";
    if (theme >= 2) {
        suffix += "c";
    }
    char name[64];
    std::snprintf(name, sizeof name, "stage%d_%s_%d.dat", theme, suffix.c_str(), level);
    return name;
}

void ReadFile::getFileByName(int theme, int difficulty, int level)
{
    m_fileName = stageFileName(theme, difficulty, level);
    // Lets the new file's missing entries be logged afresh.
    m_reportedIndexes.clear();
    const std::vector<std::uint8_t> bytes = engine::FileUtils::shared().readBytes(m_fileName);
    std::string text = base64_decode(std::string(bytes.begin(), bytes.end()));
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        // Symbol names are compared exactly, so a space left in front of "emFast" would make it
        // read as 0 instead of 160.
        if (c != ' ') {
            compact += c;
        }
    }
    SplitString(compact, ",");
}

void ReadFile::SplitString(const std::string& text, const std::string& delimiter)
{
    m_dataArray.clear();
    // A missing file decodes to nothing; that is an empty list, not one 0 entry.
    if (text.empty() || delimiter.empty()) {
        if (!text.empty()) {
            m_dataArray.push_back(tokenValue(text));
        }
        return;
    }
    // The added delimiter closes the last token as well, so find always succeeds. "5,emFast" gives
    // 5 and 160; a text that already ends in a comma gets a final 0 entry.
    const std::string terminated = text + delimiter;
    std::size_t position = 0;
    while (position < terminated.size()) {
        const std::size_t end = terminated.find(delimiter, position);
        m_dataArray.push_back(tokenValue(terminated.substr(position, end - position)));
        position = end + delimiter.size();
    }
}

int ReadFile::tokenValue(const std::string& token)
{
    for (const StageSymbol& symbol : kStageSymbols) {
        if (token == symbol.name) {
            return symbol.value;
        }
    }
    // A name not in the table has no leading digits and so becomes 0.
    return parseDecimalInt(token);
}

int ReadFile::valueAt(int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < m_dataArray.size()) {
        return m_dataArray[static_cast<std::size_t>(index)];
    }
    // insert reports true only for an index not seen since the last load, which keeps repeated
    // reads from filling the log.
    if (m_reportedIndexes.insert(index).second) {
        ENGINE_LOG_WARNING("stage data %s has no entry %d (it holds %zu); reading 0",
                           m_fileName.empty() ? "(none loaded)" : m_fileName.c_str(), index,
                           m_dataArray.size());
    }
    return 0;
}
