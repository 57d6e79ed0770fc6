#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// One value of an XML property list: a dictionary, an array, a string, an integer, a real or a
/// boolean (plus "none" for a missing entry or a failed parse). Values are plain copies; a
/// dictionary keeps its keys sorted.
class PropertyList
{
public:
    enum class Kind
    {
        none,
        dictionary,
        array,
        string,
        integer,
        real,
        boolean,
    };

    PropertyList() = default;
    static PropertyList makeString(std::string text);
    static PropertyList makeInteger(std::int64_t value);
    static PropertyList makeReal(double value);
    static PropertyList makeBoolean(bool value);
    static PropertyList makeArray(std::vector<PropertyList> items = {});
    static PropertyList makeDictionary(std::map<std::string, PropertyList> entries = {});

    /// Parses the XML text of a property list (its top element inside <plist>). Returns a value of
    /// kind none when the text is not a property list; `error` then says why.
    static PropertyList parse(const std::string& xmlText, std::string* error = nullptr);

    /// Reads and parses an asset through FileUtils. A missing file is reported as a missing asset,
    /// a broken one (bad XML, nested deeper than 64 levels) once as a broken asset. Both give a
    /// value of kind none.
    static PropertyList loadFile(const std::string& assetName);

    Kind kind() const { return m_kind; }
    bool isNone() const { return m_kind == Kind::none; }
    bool isDictionary() const { return m_kind == Kind::dictionary; }
    bool isArray() const { return m_kind == Kind::array; }

    /// The entry under `key` of a dictionary; a value of kind none when absent or not a dictionary.
    const PropertyList& operator[](const std::string& key) const;
    /// The item at `index` of an array; a value of kind none when out of range or not an array.
    const PropertyList& operator[](std::size_t index) const;
    bool has(const std::string& key) const;

    /// Items of an array (empty for other kinds) and entries of a dictionary.
    const std::vector<PropertyList>& items() const { return m_items; }
    const std::map<std::string, PropertyList>& entries() const { return m_entries; }
    std::size_t size() const;

    /// Conversions that never fail: a string gives its text; numbers and booleans give their
    /// decimal text ("true"/"false"); other kinds give `fallback`.
    std::string asString(const std::string& fallback = {}) const;
    /// Integers and reals (truncated, clamped to the 64-bit range), booleans (0/1) and strings
    /// that start with a number (the same); not-a-number gives `fallback`.
    std::int64_t asInteger(std::int64_t fallback = 0) const;
    double asReal(double fallback = 0) const;
    /// Booleans, non-zero numbers, and the strings "true"/"yes"/"1".
    bool asBoolean(bool fallback = false) const;

    void set(const std::string& key, PropertyList value);
    void append(PropertyList value);

private:
    Kind m_kind = Kind::none;
    std::string m_text;
    std::int64_t m_integer = 0;
    double m_real = 0;
    bool m_boolean = false;
    std::vector<PropertyList> m_items;
    std::map<std::string, PropertyList> m_entries;
};

} // namespace engine
