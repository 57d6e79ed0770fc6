#pragma once

#include "engine/platform/KeyValueStore.h"

#include <memory>

namespace engine {

/// The save store in a browser: the file store on a folder that Emscripten keeps in IndexedDB.
/// The folder lives in memory until it is synced, so every successful flush is followed by a
/// sync to IndexedDB; progress then survives a reload. (The page syncs the other way, from
/// IndexedDB into the folder, before the game starts.)
class BrowserSyncedStore : public KeyValueStore
{
public:
    explicit BrowserSyncedStore(std::unique_ptr<KeyValueStore> files);

    std::optional<std::string> get(const std::string& key) const override { return m_files->get(key); }
    bool flush() override;
    std::map<std::string, std::string> entries() const override { return m_files->entries(); }

protected:
    void write(const std::string& key, const std::string& value) override { m_files->set(key, value); }

private:
    std::unique_ptr<KeyValueStore> m_files;
};

} // namespace engine
