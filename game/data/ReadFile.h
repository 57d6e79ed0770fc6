#pragma once

#include <set>
#include <string>
#include <vector>

/// Reads the stage data file of a battle (a Base64 text of comma-separated integers and
/// symbolic names) and keeps its integers until the next load.
class ReadFile
{
public:
    /// The process-wide reader, created on first use and never destroyed.
    static ReadFile* shareReadFile();

    /// "stage%d_%s_%d.dat": suffix "a" easy, "b" normal, "c" hard (any other difficulty too),
    /// with a further "c" from theme 2 on.
    static std::string stageFileName(int theme, int difficulty, int level);

    /// Loads the file of that battle. A missing file gives an empty list; an undecodable one
    /// keeps what decodes before its first invalid character.
    void getFileByName(int theme, int difficulty, int level);

    const std::vector<int>& getDataArray() const { return m_dataArray; }

    /// Replaces the list by the integers of `text` split at `delimiter`; two delimiters in a
    /// row give a 0 entry, and an empty text gives an empty list.
    // NOLINTNEXTLINE(readability-identifier-naming)
    void SplitString(const std::string& text, const std::string& delimiter);

    /// The integer of one token: a symbolic name (exact, case-sensitive) or a decimal number.
    static int tokenValue(const std::string& token);

    /// Entry `index` of the list. An index outside it is a broken stage file: it reads 0 and is
    /// logged once per loaded file and index, naming the file.
    int valueAt(int index);

private:
    ReadFile() = default;

    std::vector<int> m_dataArray;
    std::string m_fileName;
    std::set<int> m_reportedIndexes;
};
