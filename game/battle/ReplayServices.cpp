/*
 * Swaps the services held by engine::Platform, and two globals, for the replay's own, then puts
 * them back. Between install and restore Platform points at members of this object, so the
 * destructor restores before those members die.
 */
#include "game/battle/ReplayServices.h"

#include "engine/platform/Platform.h"
#include "game/data/Globals.h"
#include "game/data/SaveStore.h"

ReplayServices::~ReplayServices()
{
    restore();
}

void ReplayServices::install(const JournalHeader& header, bool silent)
{
    // Without this, a second install would save the replay's own members as the real services and
    // lose the app's.
    if (m_installed) {
        restore();
    }
    m_realStore = &engine::Platform::store();
    m_realHost = &engine::Platform::host();
    m_realAudio = &engine::Platform::audio();
    m_realChinese = isChinese;
    m_realLoadout = selectedTowerToBattle;
    m_installed = true;

    m_store = engine::MemoryKeyValueStore();
    m_host = engine::RecordingHostBridge();
    m_audio = engine::RecordingAudioEngine();
    engine::Platform::setStore(&m_store);
    engine::Platform::setHost(&m_host);
    if (silent) {
        engine::Platform::setAudio(&m_audio);
    }
    for (const auto& [key, value] : header.saves) {
        saveDataByKeyValue(key, value);
    }
    // The battle reads which battle to fight from the store.
    saveDataByKeyValue(kSaveKeyChosenTheme, header.theme);
    // Written after the header's saves, so these values win over entries with the same key.
    saveDataByKeyValue(saveKeyChosenLevel(header.theme), header.level);
    saveDataByKeyValue(kSaveKeyDifficulty, header.difficulty);
    isChinese = header.language == "zh";
    selectedTowerToBattle = header.loadout;
}

void ReplayServices::restore()
{
    if (!m_installed) {
        return;
    }
    // Cleared so that the destructor does nothing after an explicit restore.
    m_installed = false;
    engine::Platform::setStore(m_realStore);
    engine::Platform::setHost(m_realHost);
    engine::Platform::setAudio(m_realAudio);
    isChinese = m_realChinese;
    selectedTowerToBattle = m_realLoadout;
}
