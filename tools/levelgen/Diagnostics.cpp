/*
 * Turns each reported problem into one line of text and keeps the lines in the order they came. A
 * line number of 0 or below is left out of the prefix.
 */
#include "tools/levelgen/Diagnostics.h"

namespace levelgen {

void Diagnostics::error(const SourceLine& where, const std::string& message)
{
    error(where.file, where.line, message);
}

void Diagnostics::error(const std::string& file, int line, const std::string& message)
{
    std::string text = file;
    if (line > 0) {
        text += ":" + std::to_string(line);
    }
    m_messages.push_back(text + ": " + message);
}

std::string Diagnostics::text() const
{
    std::string out;
    for (const std::string& m : m_messages) {
        out += m;
        out += '\n';
    }
    return out;
}

} // namespace levelgen
