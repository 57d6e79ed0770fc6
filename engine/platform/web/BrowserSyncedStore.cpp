#include "engine/platform/web/BrowserSyncedStore.h"

#include <emscripten.h>

namespace engine {

BrowserSyncedStore::BrowserSyncedStore(std::unique_ptr<KeyValueStore> files) : m_files(std::move(files)) {}

bool BrowserSyncedStore::flush()
{
    if (!m_files->flush()) {
        return false;
    }
    // The page's syncSaves (main/web/pre.js) copies the folder into IndexedDB; the write
    // completes after this frame.
    emscripten_run_script("Module.syncSaves()");
    return true;
}

} // namespace engine
