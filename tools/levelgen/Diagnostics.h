#pragma once

#include "tools/levelgen/LevelDesign.h"

#include <string>
#include <vector>

namespace levelgen {

/// Collects the problems found in design and output files as "file:line: message" lines.
class Diagnostics
{
public:
    void error(const SourceLine& where, const std::string& message);
    void error(const std::string& file, int line, const std::string& message);

    bool empty() const { return m_messages.empty(); }
    std::size_t count() const { return m_messages.size(); }
    const std::vector<std::string>& messages() const { return m_messages; }
    /// All messages, one per line.
    std::string text() const;

private:
    std::vector<std::string> m_messages;
};

} // namespace levelgen
