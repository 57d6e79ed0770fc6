#pragma once

#include "tools/levelgen/LevelDesign.h"

#include <string>
#include <vector>

namespace levelgen {

/// The stage file of one level and difficulty: its name, its plain list and its encoded form.
class StageFile
{
public:
    /// "stage%d_%s_%d.dat": theme, "a"/"b"/"c" by difficulty with a further "c" from theme 2 on, level.
    static std::string fileName(int theme, int difficulty, int level);

    /// The tokens of the list: the wave count, nine per record (names kept as written), and a
    /// closing look-ahead entry when the last record does not stand alone.
    static std::vector<std::string> tokens(const WaveDesign& waves);
    /// The group marker of each record: 1 whole wave, the group's size for the record opening a
    /// wave of several records, -1 for a record that continues the wave before it.
    static std::vector<int> groupMarkers(const WaveDesign& waves);
    static std::string plainText(const WaveDesign& waves);
    /// The Base64 file content.
    static std::string encode(const WaveDesign& waves);

    /// What the game reads from a file's content: decode, drop spaces, split at "," and convert.
    static std::vector<int> readValues(const std::string& fileContent);
};

} // namespace levelgen
