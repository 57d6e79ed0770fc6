#pragma once

#include "engine/platform/KeyValueStore.h"

#include <functional>

/// Stands in front of the save store while a battle is recorded: every write is announced to
/// the journal (which writes its line first) and then passes to the real store. A resumed battle
/// replays up to the last announced write, so nothing the battle saved is saved a second time.
class JournalingStore : public engine::KeyValueStore
{
public:
    using Announce = std::function<void(const std::string& key, const std::string& value)>;

    void wrap(engine::KeyValueStore* inner, Announce announce)
    {
        m_inner = inner;
        m_announce = std::move(announce);
    }
    engine::KeyValueStore* inner() const { return m_inner; }

    std::optional<std::string> get(const std::string& key) const override
    {
        return m_inner ? m_inner->get(key) : std::nullopt;
    }
    bool flush() override { return m_inner && m_inner->flush(); }
    bool waitForWrites() override { return !m_inner || m_inner->waitForWrites(); }
    std::string lastError() const override { return m_inner ? m_inner->lastError() : std::string(); }
    std::map<std::string, std::string> entries() const override
    {
        return m_inner ? m_inner->entries() : std::map<std::string, std::string>();
    }

protected:
    void write(const std::string& key, const std::string& value) override
    {
        if (m_announce) {
            m_announce(key, value);
        }
        if (m_inner) {
            m_inner->set(key, value);
        }
    }

private:
    engine::KeyValueStore* m_inner = nullptr;
    Announce m_announce;
};
