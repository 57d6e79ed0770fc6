#pragma once

#include <string>
#include <vector>

/// A readable table from assets-src: one row per line, fields separated by "|", surrounding
/// spaces trimmed, "#" lines and blank lines skipped.
class SourceTable
{
public:
    /// Loads the file; an unreadable file gives an empty table and ok() false.
    explicit SourceTable(const std::string& path);

    bool ok() const { return m_ok; }
    const std::vector<std::vector<std::string>>& rows() const { return m_rows; }
    /// The first row whose first field is key, or null.
    const std::vector<std::string>* find(const std::string& key) const;
    /// Field i of the row keyed by key, or fallback.
    std::string field(const std::string& key, std::size_t i, const std::string& fallback = "") const;

private:
    bool m_ok = false;
    std::vector<std::vector<std::string>> m_rows;
};
