#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace engine {

/// The persistent key/value store of strings. `set` changes memory only; `flush` makes every
/// change so far durable in one step, and when it returns true the data is on disk.
class KeyValueStore
{
public:
    virtual ~KeyValueStore() = default;

    virtual std::optional<std::string> get(const std::string& key) const = 0;
    void set(const std::string& key, const std::string& value)
    {
        noteChange();
        write(key, value);
    }
    virtual bool flush() = 0;
    /// Waits until every flush so far is on disk, for a store that writes in the background: the
    /// app going to the background or closing, and anything about to read the file back, call
    /// it. True when the last write landed.
    virtual bool waitForWrites() { return true; }
    /// Why saving does not work: the reason the last flush failed, or a known fault that will make
    /// the next one fail; empty once a flush has succeeded.
    virtual std::string lastError() const { return {}; }

    /// Every key and its value, for the state dump.
    virtual std::map<std::string, std::string> entries() const = 0;

    /// Counts every change to any store's contents (each `set`, through a wrapper or not) and each
    /// swap of the platform's store, so that a value read once may be kept until the count moves.
    static std::uint64_t changeCount() { return s_changeCount; }
    static void noteChange() { ++s_changeCount; }

protected:
    /// Changes the value in memory; `set` is the way in, so that no change goes uncounted.
    virtual void write(const std::string& key, const std::string& value) = 0;

private:
    inline static std::uint64_t s_changeCount = 0;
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
    bool flush() override
    {
        ++m_flushCount;
        m_lastError = m_failure;
        return m_failure.empty();
    }
    std::string lastError() const override { return m_lastError; }
    std::map<std::string, std::string> entries() const override { return m_values; }

    int flushCount() const { return m_flushCount; }
    /// Makes every later flush fail with `reason` (empty: succeed again), as a full disk would.
    void failFlushesForTesting(const std::string& reason) { m_failure = reason; }

protected:
    void write(const std::string& key, const std::string& value) override { m_values[key] = value; }

private:
    std::map<std::string, std::string> m_values;
    std::string m_failure;
    std::string m_lastError;
    int m_flushCount = 0;
};

} // namespace engine
