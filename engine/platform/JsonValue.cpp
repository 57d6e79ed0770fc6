/*
 * Parses JSON text into a tree of JsonValue and writes such a tree back, on one line or indented.
 * parse() runs a recursive-descent Parser whose single position moves forward through the text; a
 * failure at any depth ends the whole parse. Trees are built with push() and set(), which the
 * parser uses too, and read with find() and at(). Both dump forms share the recursive write() and
 * differ only in the indent they pass.
 */
#include "engine/platform/JsonValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

void writeString(std::string& out, const std::string& text)
{
    out += '"';
    // Read as unsigned so that the bytes of a multi-byte UTF-8 character (0x80 and up) are copied
    // as they are; as negative values they would pass the `< 0x20` test and be escaped.
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                // The escape is six characters, so it fits with its terminator.
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

class Parser
{
public:
    explicit Parser(const std::string& text) : m_text(text) {}

    bool parseDocument(JsonValue& out)
    {
        // Only white space may follow the value: "1 2" stops at the 2, short of the end, and
        // fails.
        if (!parseValue(out, 0)) {
            return false;
        }
        skipSpace();
        return m_pos == m_text.size();
    }

private:
    void skipSpace()
    {
        // strchr also matches the terminator of its list, so without the last test a zero byte in
        // the text would pass as white space.
        while (m_pos < m_text.size() && std::strchr(" \t\r\n", m_text[m_pos]) && m_text[m_pos] != '\0') {
            ++m_pos;
        }
    }
    // Moves past `word` only on a full match; otherwise the position stays put and the caller can
    // try something else. At the end of the text the comparison simply fails.
    bool consume(const char* word)
    {
        const std::size_t length = std::strlen(word);
        if (m_text.compare(m_pos, length, word) == 0) {
            m_pos += length;
            return true;
        }
        return false;
    }
    // Appends the decoded text to `out`. The position must be on the opening quote and ends just
    // past the closing one; text that runs out first is a failure.
    bool parseString(std::string& out)
    {
        if (m_pos >= m_text.size() || m_text[m_pos] != '"') {
            return false;
        }
        ++m_pos;
        while (m_pos < m_text.size()) {
            char c = m_text[m_pos++];
            if (c == '"') {
                return true;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_pos >= m_text.size()) {
                return false;
            }
            c = m_text[m_pos++];
            switch (c) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                // Four characters must remain, or the position would move past the end of the
                // text.
                if (m_pos + 4 > m_text.size()) {
                    return false;
                }
                const unsigned code =
                    static_cast<unsigned>(std::strtoul(m_text.substr(m_pos, 4).c_str(), nullptr, 16));
                m_pos += 4;
                // Basic plane only; enough for what the dumps contain.
                if (code < 0x80) {
                    out += static_cast<char>(code);
                } else if (code < 0x800) {
                    // Two UTF-8 bytes: 0xe9 becomes 0xc3 0xa9.
                    out += static_cast<char>(0xc0 | (code >> 6));
                    out += static_cast<char>(0x80 | (code & 0x3f));
                } else {
                    // Three UTF-8 bytes: 0x20ac becomes 0xe2 0x82 0xac.
                    out += static_cast<char>(0xe0 | (code >> 12));
                    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
                    out += static_cast<char>(0x80 | (code & 0x3f));
                }
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }
    bool parseValue(JsonValue& out, int depth)
    {
        // Each nested array or object adds one to the depth, which starts at 0. The limit makes
        // deeply nested input fail instead of exhausting the stack.
        if (depth > 200) {
            return false;
        }
        skipSpace();
        if (m_pos >= m_text.size()) {
            return false;
        }
        const char c = m_text[m_pos];
        if (c == '{') {
            ++m_pos;
            out = JsonValue::object();
            skipSpace();
            // The empty object is handled before the loop because the loop demands a key on every
            // round; that is also why a comma just before the closing brace fails.
            if (consume("}")) {
                return true;
            }
            while (true) {
                skipSpace();
                std::string key;
                if (!parseString(key)) {
                    return false;
                }
                skipSpace();
                if (!consume(":")) {
                    return false;
                }
                JsonValue value;
                if (!parseValue(value, depth + 1)) {
                    return false;
                }
                // A repeated key overwrites the earlier value but keeps the first one's place:
                // {"a":1,"b":2,"a":3} yields a = 3, then b = 2.
                out.set(key, std::move(value));
                skipSpace();
                if (consume("}")) {
                    return true;
                }
                if (!consume(",")) {
                    return false;
                }
            }
        }
        if (c == '[') {
            ++m_pos;
            out = JsonValue::array();
            skipSpace();
            if (consume("]")) {
                return true;
            }
            while (true) {
                JsonValue value;
                if (!parseValue(value, depth + 1)) {
                    return false;
                }
                out.push(std::move(value));
                skipSpace();
                if (consume("]")) {
                    return true;
                }
                if (!consume(",")) {
                    return false;
                }
            }
        }
        if (c == '"') {
            std::string text;
            if (!parseString(text)) {
                return false;
            }
            out = JsonValue(std::move(text));
            return true;
        }
        if (consume("true")) {
            out = JsonValue(true);
            return true;
        }
        if (consume("false")) {
            out = JsonValue(false);
            return true;
        }
        if (consume("null")) {
            out = JsonValue();
            return true;
        }
        // What matched nothing above must be a number. strtod reports where it stopped, and if it
        // took no characters the text is no value at all.
        const char* start = m_text.c_str() + m_pos;
        char* end = nullptr;
        const double number = std::strtod(start, &end);
        if (end == start) {
            return false;
        }
        m_pos += static_cast<std::size_t>(end - start);
        out = JsonValue(number);
        return true;
    }

    // A reference, not a copy: the text must outlive the parser.
    const std::string& m_text;
    std::size_t m_pos = 0;
};

} // namespace

JsonValue JsonValue::array(std::vector<JsonValue> items)
{
    JsonValue value;
    value.m_kind = Kind::array;
    value.m_items = std::move(items);
    return value;
}

JsonValue JsonValue::object(std::vector<Member> members)
{
    JsonValue value;
    value.m_kind = Kind::object;
    value.m_members = std::move(members);
    return value;
}

std::optional<JsonValue> JsonValue::parse(const std::string& text)
{
    JsonValue value;
    Parser parser(text);
    // On failure `value` may hold a half-built tree, which is dropped here and never reaches the
    // caller.
    if (!parser.parseDocument(value)) {
        return std::nullopt;
    }
    return value;
}

JsonValue& JsonValue::push(JsonValue value)
{
    if (m_kind == Kind::null) {
        m_kind = Kind::array;
    }
    // The returned reference points into the vector, so a later push may leave it dangling.
    m_items.push_back(std::move(value));
    return m_items.back();
}

JsonValue& JsonValue::set(const std::string& key, JsonValue value)
{
    if (m_kind == Kind::null) {
        m_kind = Kind::object;
    }
    // A linear search, so building an object of n keys takes on the order of n² comparisons. The
    // reference returned may dangle once another key is added.
    for (Member& member : m_members) {
        if (member.first == key) {
            member.second = std::move(value);
            return member.second;
        }
    }
    m_members.emplace_back(key, std::move(value));
    return m_members.back().second;
}

const JsonValue* JsonValue::find(const std::string& key) const
{
    for (const Member& member : m_members) {
        if (member.first == key) {
            return &member.second;
        }
    }
    return nullptr;
}

// Resolves the first token against this value and lets the child resolve the rest: "/frames/0"
// looks up `frames`, which gets "/0", whose item gets an empty pointer and returns itself.
const JsonValue* JsonValue::at(const std::string& pointer) const
{
    if (pointer.empty()) {
        return this;
    }
    if (pointer[0] != '/') {
        return nullptr;
    }
    const std::size_t next = pointer.find('/', 1);
    // The token starts at 1, so its length is next - 1: in "/ab/c" the second slash is at 3 and
    // the token is the two characters "ab".
    std::string token = pointer.substr(1, next == std::string::npos ? std::string::npos : next - 1);
    std::string unescaped;
    // Both escapes are decoded in one pass, so "~01" becomes "~1"; replacing "~0" first and "~1"
    // afterwards would turn it into "/".
    for (std::size_t i = 0; i < token.size(); ++i) {
        if (token[i] == '~' && i + 1 < token.size()) {
            unescaped += token[i + 1] == '1' ? '/' : '~';
            ++i;
        } else {
            unescaped += token[i];
        }
    }
    const std::string rest = next == std::string::npos ? std::string() : pointer.substr(next);
    const JsonValue* child = nullptr;
    if (m_kind == Kind::object) {
        child = find(unescaped);
    } else if (m_kind == Kind::array) {
        char* end = nullptr;
        const unsigned long index = std::strtoul(unescaped.c_str(), &end, 10);
        // The number must reach the token's end and lie within the array: "2x", an empty token and
        // an index equal to the size all give null.
        if (!unescaped.empty() && *end == '\0' && index < m_items.size()) {
            child = &m_items[index];
        }
    }
    return child ? child->at(rest) : nullptr;
}

void JsonValue::write(std::string& out, int indent, int depth) const
{
    // Does nothing at indent 0, which keeps the compact form on one line; at indent 2, level 3
    // starts a line with six spaces.
    auto newline = [&](int level) {
        if (indent > 0) {
            out += '\n';
            out.append(static_cast<std::size_t>(level) * static_cast<std::size_t>(indent), ' ');
        }
    };
    switch (m_kind) {
    case Kind::null:
        out += "null";
        break;
    case Kind::boolean:
        out += m_boolean ? "true" : "false";
        break;
    case Kind::number: {
        // JSON has no notation for infinity or NaN.
        if (!std::isfinite(m_number)) {
            out += "null";
        } else if (m_number == std::floor(m_number) && std::fabs(m_number) < 1e15) {
            // Whole numbers below 1e15 print in full, where a float's seven digits would turn
            // 10000000 into 1e+07. At most 15 digits and a sign fit the buffer easily.
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.0f", m_number);
            // Negative zero passes the whole-number test and would print as "-0".
            out += std::strcmp(buffer, "-0") == 0 ? "0" : buffer;
        } else {
            char buffer[40];
            // The digits were chosen by the constructor: at 15 a double 0.1 prints as 0.1, while
            // 17 would show 0.10000000000000001. Integers of 1e15 and up come here too and need
            // their 17 to avoid losing final digits.
            std::snprintf(buffer, sizeof buffer, "%.*g", m_digits, m_number);
            out += buffer;
        }
        break;
    }
    case Kind::string:
        writeString(out, m_text);
        break;
    case Kind::array:
        if (m_items.empty()) {
            out += "[]";
            break;
        }
        out += '[';
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (i > 0) {
                // When indenting, a line break follows the comma, so a space there would trail at
                // the line's end.
                out += indent > 0 ? "," : ", ";
            }
            newline(depth + 1);
            m_items[i].write(out, indent, depth + 1);
        }
        newline(depth);
        out += ']';
        break;
    case Kind::object:
        if (m_members.empty()) {
            out += "{}";
            break;
        }
        out += '{';
        for (std::size_t i = 0; i < m_members.size(); ++i) {
            if (i > 0) {
                out += indent > 0 ? "," : ", ";
            }
            newline(depth + 1);
            writeString(out, m_members[i].first);
            out += ": ";
            m_members[i].second.write(out, indent, depth + 1);
        }
        newline(depth);
        out += '}';
        break;
    }
}

std::string JsonValue::dump() const
{
    std::string out;
    write(out, 0, 0);
    return out;
}

std::string JsonValue::dumpPretty() const
{
    std::string out;
    write(out, 2, 0);
    return out + "\n";
}

} // namespace engine
