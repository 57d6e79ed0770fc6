#pragma once

#include "engine/platform/AudioEngine.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/KeyValueStore.h"
#include "game/battle/JournalRecord.h"

#include <optional>
#include <vector>

/// What a replay borrows from the app while it plays: a save store in memory holding the
/// journal's save values (so nothing reaches the real store), a host that only records (no
/// banner, advertisement or rating page), silence when asked, and the journal's language and
/// loadout. `restore` gives everything back.
class ReplayServices
{
public:
    ~ReplayServices();

    void install(const JournalHeader& header, bool silent);
    void restore();
    bool isInstalled() const { return m_installed; }

private:
    bool m_installed = false;
    engine::MemoryKeyValueStore m_store;
    engine::RecordingHostBridge m_host;
    engine::RecordingAudioEngine m_audio;
    engine::KeyValueStore* m_realStore = nullptr;
    engine::HostBridge* m_realHost = nullptr;
    engine::AudioEngine* m_realAudio = nullptr;
    bool m_realChinese = false;
    std::vector<int> m_realLoadout;
};
