#pragma once

#include "engine/core/Ref.h"

#include <string>

/// The one way the game plays sound: the menu theme on the music channel and numbered effects.
/// Every call reads the sound setting from the save store at that moment, so a change of the
/// setting applies to the next sound without telling the manager.
class M3AudioManager : public engine::Ref
{
public:
    /// The process-wide manager; created (and the menu theme preloaded) on first use.
    static M3AudioManager* shareInstance();

    /// Starts the menu theme, looping, when sound is on and no music is playing yet.
    void playBackground();
    /// Stops the music whatever the setting.
    void stopBackground();
    /// A fixed effect by id 0..14; other ids play nothing.
    void playSound(int id);
    /// "music/big_skill_%d.mp3" — a tower's super attack.
    void playBigSkill(int towerId);
    /// "music/ad_guai_%d.mp3", n 0..14 — an enemy was killed.
    void playMonsterDeadEffect(int n);
    /// "music/ad_ta_%d.mp3" — a tower fires or applies its effect.
    void playTowerEffect(int towerId);

    /// The file of a fixed effect, or null for an id outside the table.
    static const char* soundFileForId(int id);
    /// The player's sound setting: the one place that reads and writes its save key.
    static bool isSoundOn();
    static void setSoundOn(bool on);

private:
    M3AudioManager() = default;
    bool init();
    void playNumbered(const char* pattern, int number);
};
