/*
 * Loads the whole table into memory in the constructor, and lookups then scan those rows without
 * touching the file again. Lines are trimmed before the blank and "#" tests, so an indented "#"
 * line is skipped too.
 */
#include "tools/assetgen/SourceTable.h"

#include <fstream>

namespace {

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) {
        return "";
    }
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

} // namespace

SourceTable::SourceTable(const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        return;
    }
    m_ok = true;
    std::string line;
    while (std::getline(in, line)) {
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#') {
            continue;
        }
        std::vector<std::string> fields;
        std::size_t start = 0;
        while (true) {
            const auto bar = t.find('|', start);
            // Empty fields are kept so that later columns do not shift: "a||b" gives "a", "" and
            // "b", and a bar at the end of the line adds one last empty field.
            fields.push_back(
                trim(t.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
            if (bar == std::string::npos) {
                break;
            }
            start = bar + 1;
        }
        m_rows.push_back(fields);
    }
}

const std::vector<std::string>* SourceTable::find(const std::string& key) const
{
    // The returned pointer points into m_rows, so it is good only while this table lives.
    for (const auto& row : m_rows) {
        if (!row.empty() && row[0] == key) {
            return &row;
        }
    }
    return nullptr;
}

std::string SourceTable::field(const std::string& key, std::size_t i, const std::string& fallback) const
{
    const auto* row = find(key);
    if (!row || i >= row->size()) {
        return fallback;
    }
    return (*row)[i];
}
