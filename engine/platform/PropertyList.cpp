/*
 * Turns property list XML into a tree of tagged values and reads those values back leniently.
 * loadFile() fetches the text and parse() finds the top element; parseElement() and
 * parseDictionary() then call each other down the tree, and the first error abandons the whole
 * result. Lookups that miss give a shared none value, and conversions fall back or clamp, so
 * callers can chain reads without checking each step.
 */
#include "engine/platform/PropertyList.h"

#include "engine/core/BrokenAssets.h"
#include "engine/platform/FileUtils.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// Lookups return references, so a miss needs an object that outlives the call. Indexing this one
// misses again and gives the same object, so list["a"]["b"] works even when "a" is absent.
const PropertyList& noneValue()
{
    static const PropertyList none;
    return none;
}

// Arrays and dictionaries nest at most this deep; our deepest sheet nests three. Deeper files
// are broken, not a reason to recurse until the stack runs out.
constexpr int kMaxDepth = 64;

// Declared ahead because dictionaries and elements parse each other recursively.
bool parseElement(const pugi::xml_node& node, PropertyList& out, std::string& error, int depth);

// Reads the children as key and value pairs. On failure `out` keeps the entries read so far;
// parse() throws that partial tree away.
bool parseDictionary(const pugi::xml_node& node, PropertyList& out, std::string& error, int depth)
{
    out = PropertyList::makeDictionary();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::strcmp(child.name(), "key") != 0) {
            error = std::string("expected <key> in <dict>, found <") + child.name() + ">";
            return false;
        }
        const std::string key = child.text().get();
        // The value is the next element after the key, whatever other nodes lie between them. A
        // second <key> in that place is taken as the value and refused by parseElement() as an
        // unknown element.
        pugi::xml_node valueNode = child.next_sibling();
        while (valueNode && valueNode.type() != pugi::node_element) {
            valueNode = valueNode.next_sibling();
        }
        if (!valueNode) {
            error = "key \"" + key + "\" has no value";
            return false;
        }
        PropertyList value;
        if (!parseElement(valueNode, value, error, depth + 1)) {
            return false;
        }
        // A repeated key replaces the earlier value, so the last one in the file wins.
        out.set(key, std::move(value));
        // Moves onto the value, so that the loop's own step goes to the next key. For key a,
        // integer 1, key b, the second round starts at b.
        child = valueNode;
    }
    return true;
}

bool parseElement(const pugi::xml_node& node, PropertyList& out, std::string& error, int depth)
{
    // The top element has depth 0 and each container adds one, so depth 64 still parses and an
    // element at depth 65 is refused, even a plain string.
    if (depth > kMaxDepth) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
        return parseDictionary(node, out, error, depth);
    }
    if (std::strcmp(name, "array") == 0) {
        // The kind must be set before the loop, because append() ignores values that are not
        // arrays.
        out = PropertyList::makeArray();
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            PropertyList item;
            if (!parseElement(child, item, error, depth + 1)) {
                return false;
            }
            out.append(std::move(item));
        }
        return true;
    }
    if (std::strcmp(name, "string") == 0) {
        out = PropertyList::makeString(node.text().get());
        return true;
    }
    if (std::strcmp(name, "integer") == 0) {
        const char* text = node.text().get();
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an ERANGE left by an
        // earlier call would make a good number look bad.
        errno = 0;
        const long long value = std::strtoll(text, &end, 10);
        // Empty or non-numeric text leaves `end` at the start and is refused, as is a number
        // beyond 64 bits. Trailing text is accepted: "12abc" gives 12.
        if (end == text || errno == ERANGE) {
            error = std::string("bad <integer> \"") + text + "\"";
            return false;
        }
        out = PropertyList::makeInteger(value);
        return true;
    }
    if (std::strcmp(name, "real") == 0) {
        const char* text = node.text().get();
        char* end = nullptr;
        // Overflow is not an error here: strtod returns infinity, which clampedInteger() later
        // brings into range if an integer is asked for.
        const double value = std::strtod(text, &end);
        if (end == text) {
            error = std::string("bad <real> \"") + text + "\"";
            return false;
        }
        out = PropertyList::makeReal(value);
        return true;
    }
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        out = PropertyList::makeBoolean(name[0] == 't');
        return true;
    }
    // <date> and <data> are kept as their text; no asset of ours uses them.
    if (std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
        out = PropertyList::makeString(node.text().get());
        return true;
    }
    error = std::string("unknown element <") + name + ">";
    return false;
}

// Truncates towards zero and clamps to the 64-bit range: converting a real outside it is
// undefined. Not-a-number has no integer; it gives the fallback.
std::int64_t clampedInteger(double number, std::int64_t fallback)
{
    // Not-a-number compares false with both limits below, so without this test it would reach the
    // cast.
    if (std::isnan(number)) {
        return fallback;
    }
    // 2^63 is exactly representable; every double below it converts safely.
    constexpr double kLimit = 9223372036854775808.0;
    if (number >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (number <= -kLimit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(number);
}

} // namespace

PropertyList PropertyList::makeString(std::string text)
{
    PropertyList value;
    value.m_kind = Kind::string;
    value.m_text = std::move(text);
    return value;
}

PropertyList PropertyList::makeInteger(std::int64_t number)
{
    PropertyList value;
    value.m_kind = Kind::integer;
    value.m_integer = number;
    return value;
}

PropertyList PropertyList::makeReal(double number)
{
    PropertyList value;
    value.m_kind = Kind::real;
    value.m_real = number;
    return value;
}

PropertyList PropertyList::makeBoolean(bool flag)
{
    PropertyList value;
    value.m_kind = Kind::boolean;
    value.m_boolean = flag;
    return value;
}

PropertyList PropertyList::makeArray(std::vector<PropertyList> items)
{
    PropertyList value;
    value.m_kind = Kind::array;
    value.m_items = std::move(items);
    return value;
}

PropertyList PropertyList::makeDictionary(std::map<std::string, PropertyList> entries)
{
    PropertyList value;
    value.m_kind = Kind::dictionary;
    value.m_entries = std::move(entries);
    return value;
}

// `error`, when given, is overwritten on success too, with an empty string.
PropertyList PropertyList::parse(const std::string& xmlText, std::string* error)
{
    std::string reason;
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xmlText.data(), xmlText.size());
    PropertyList value;
    if (!result) {
        reason =
            std::string("not XML: ") + result.description() + " at offset " + std::to_string(result.offset);
    } else {
        pugi::xml_node root = document.child("plist");
        // Without a <plist> wrapper the search starts at the document itself, so a bare <dict> is
        // accepted.
        if (!root) {
            root = document;
        }
        pugi::xml_node top = root.first_child();
        while (top && top.type() != pugi::node_element) {
            top = top.next_sibling();
        }
        if (!top) {
            reason = "no value in the property list";
        } else if (!parseElement(top, value, reason, 0)) {
            // Drops whatever was built before the error, so a failed parse shows as kind none and
            // not as a shortened list.
            value = PropertyList();
        }
    }
    if (error) {
        *error = reason;
    }
    return value;
}

PropertyList PropertyList::loadFile(const std::string& assetName)
{
    const bool found = !FileUtils::shared().fullPathFor(assetName).empty();
    const std::string text = FileUtils::shared().readText(assetName); // reports a missing name
    // Stops before parsing, so a missing file is not reported a second time as a broken one.
    if (!found) {
        return {};
    }
    std::string error;
    PropertyList value = parse(text, &error);
    // A successful parse always sets a real kind, so none can only mean failure here, and `error`
    // holds the reason.
    if (value.isNone()) {
        BrokenAssets::report(assetName, "property list: " + error);
    }
    return value;
}

// No kind check is needed: only dictionaries ever hold entries, so other kinds miss. The reference
// is into this value and lasts only while that entry does.
const PropertyList& PropertyList::operator[](const std::string& key) const
{
    auto found = m_entries.find(key);
    return found == m_entries.end() ? noneValue() : found->second;
}

const PropertyList& PropertyList::operator[](std::size_t index) const
{
    return index < m_items.size() ? m_items[index] : noneValue();
}

bool PropertyList::has(const std::string& key) const
{
    return m_entries.count(key) != 0;
}

// Counts direct children only; a string gives 0, not its length.
std::size_t PropertyList::size() const
{
    switch (m_kind) {
    case Kind::array:
        return m_items.size();
    case Kind::dictionary:
        return m_entries.size();
    default:
        return 0;
    }
}

std::string PropertyList::asString(const std::string& fallback) const
{
    switch (m_kind) {
    case Kind::string:
        return m_text;
    case Kind::integer:
        return std::to_string(m_integer);
    case Kind::real: {
        char buffer[64];
        // %g keeps six significant digits: 0.5 gives "0.5", but 1234567 gives "1.23457e+06".
        std::snprintf(buffer, sizeof buffer, "%g", m_real);
        return buffer;
    }
    case Kind::boolean:
        return m_boolean ? "true" : "false";
    default:
        return fallback;
    }
}

std::int64_t PropertyList::asInteger(std::int64_t fallback) const
{
    switch (m_kind) {
    case Kind::integer:
        return m_integer;
    case Kind::real:
        return clampedInteger(m_real, fallback);
    case Kind::boolean:
        return m_boolean ? 1 : 0;
    case Kind::string: {
        char* end = nullptr;
        // Going through a double lets "3.9" give 3 and "1e3" give 1000. Whole numbers beyond 2^53
        // may be rounded, unlike those of kind integer.
        const double number = std::strtod(m_text.c_str(), &end);
        return end == m_text.c_str() ? fallback : clampedInteger(number, fallback);
    }
    default:
        return fallback;
    }
}

double PropertyList::asReal(double fallback) const
{
    switch (m_kind) {
    case Kind::integer:
        // Integers beyond 2^53 may lose their lowest digits in a double.
        return static_cast<double>(m_integer);
    case Kind::real:
        return m_real;
    case Kind::boolean:
        return m_boolean ? 1 : 0;
    case Kind::string: {
        char* end = nullptr;
        const double number = std::strtod(m_text.c_str(), &end);
        return end == m_text.c_str() ? fallback : number;
    }
    default:
        return fallback;
    }
}

bool PropertyList::asBoolean(bool fallback) const
{
    switch (m_kind) {
    case Kind::boolean:
        return m_boolean;
    case Kind::integer:
        return m_integer != 0;
    case Kind::real:
        return m_real != 0;
    case Kind::string:
        // The match is exact and case-sensitive. Any other string, "2" or an empty one included,
        // gives false and not the fallback.
        return m_text == "true" || m_text == "yes" || m_text == "1";
    default:
        return fallback;
    }
}

// Does nothing on other kinds, which keeps their entries empty as the lookups expect. An existing
// key is overwritten.
void PropertyList::set(const std::string& key, PropertyList value)
{
    if (m_kind == Kind::dictionary) {
        m_entries[key] = std::move(value);
    }
}

// Ignored unless this is an array; a default-constructed value is none, so start from makeArray().
void PropertyList::append(PropertyList value)
{
    if (m_kind == Kind::array) {
        m_items.push_back(std::move(value));
    }
}

} // namespace engine
