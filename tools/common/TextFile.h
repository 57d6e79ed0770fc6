#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace toolcommon {

/// Reads a whole file as bytes into `text`. False (and `text` emptied) when it cannot be opened.
/// Inline so that every tool can use it without linking the image helpers.
inline bool readTextFile(const std::string& path, std::string& text)
{
    text.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

} // namespace toolcommon
