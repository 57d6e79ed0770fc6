#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

/// The persistent key/value store of strings. `set` changes memory only; `flush` makes every
/// change so far durable, and when it returns true the data is on disk.
class KeyValueStore
{
public:
    virtual ~KeyValueStore() = default;

    virtual std::optional<std::string> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, const std::string& value) = 0;
    virtual bool flush() = 0;

    /// Every key and its value, for the state dump.
    virtual std::map<std::string, std::string> entries() const = 0;
};

/// A store that lives in memory only: tests, and a fallback when no data directory can be had.
class MemoryKeyValueStore : public KeyValueStore
{
public:
    std::optional<std::string> get(const std::string& key) const override
    {
        auto found = m_values.find(key);
        if (found == m_values.end()) {
            return std::nullopt;
        }
        return found->second;
    }
    void set(const std::string& key, const std::string& value) override { m_values[key] = value; }
    bool flush() override
    {
        ++m_flushCount;
        return true;
    }
    std::map<std::string, std::string> entries() const override { return m_values; }

    int flushCount() const { return m_flushCount; }

private:
    std::map<std::string, std::string> m_values;
    int m_flushCount = 0;
};

}  // namespace engine
