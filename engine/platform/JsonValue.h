#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// A JSON value for the automation harness's dumps: null, boolean, number, string, array or
/// object. Objects keep their keys in insertion order, so dumps are stable and readable.
class JsonValue
{
public:
    enum class Kind
    {
        null,
        boolean,
        number,
        string,
        array,
        object,
    };
    using Member = std::pair<std::string, JsonValue>;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : m_kind(Kind::boolean), m_boolean(value) {}
    JsonValue(int value) : m_kind(Kind::number), m_number(value), m_digits(17) {}
    JsonValue(unsigned value) : m_kind(Kind::number), m_number(value), m_digits(17) {}
    JsonValue(std::int64_t value) : m_kind(Kind::number), m_number(static_cast<double>(value)), m_digits(17)
    {
    }
    JsonValue(std::uint64_t value) : m_kind(Kind::number), m_number(static_cast<double>(value)), m_digits(17)
    {
    }
    /// Single-precision values print with the digits a float holds (33.4, not 33.400001).
    JsonValue(float value) : m_kind(Kind::number), m_number(value), m_digits(7) {}
    JsonValue(double value) : m_kind(Kind::number), m_number(value), m_digits(15) {}
    JsonValue(const char* text) : m_kind(Kind::string), m_text(text) {}
    JsonValue(std::string text) : m_kind(Kind::string), m_text(std::move(text)) {}

    static JsonValue array(std::vector<JsonValue> items = {});
    static JsonValue object(std::vector<Member> members = {});

    /// Parses JSON text; nothing when it is not valid JSON.
    static std::optional<JsonValue> parse(const std::string& text);

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::null; }
    bool asBoolean() const { return m_boolean; }
    double asNumber() const { return m_number; }
    const std::string& asString() const { return m_text; }
    const std::vector<JsonValue>& items() const { return m_items; }
    const std::vector<Member>& members() const { return m_members; }

    /// Appends to an array (a null value becomes an empty array first).
    JsonValue& push(JsonValue value);
    /// Sets a member of an object (a null value becomes an empty object first); an existing key
    /// keeps its place.
    JsonValue& set(const std::string& key, JsonValue value);
    /// A member, or null when absent.
    const JsonValue* find(const std::string& key) const;
    /// The value at a JSON pointer ("/director/paused"), or null when there is none.
    const JsonValue* at(const std::string& pointer) const;

    /// Compact text (one line).
    std::string dump() const;
    /// Indented text, two spaces per level.
    std::string dumpPretty() const;

private:
    void write(std::string& out, int indent, int depth) const;

    Kind m_kind = Kind::null;
    bool m_boolean = false;
    double m_number = 0;
    int m_digits = 15;
    std::string m_text;
    std::vector<JsonValue> m_items;
    std::vector<Member> m_members;
};

} // namespace engine
