/*
 * Splits a line by stream extraction, which skips runs of white space, so a blank line gives an
 * empty list.
 */
#include "engine/core/SplitWords.h"

#include <sstream>

namespace engine {

std::vector<std::string> splitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream stream(line);
    std::string word;
    while (stream >> word) {
        words.push_back(word);
    }
    return words;
}

} // namespace engine
