#include "game/app/AppDelegate.h"

#include "engine/core/Director.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "game/app/GameAutomation.h"
#include "game/app/GameScreens.h"
#include "game/app/ResumePrompt.h"
#include "game/app/SaveFailedNotice.h"
#include "game/battle/BattleAutomation.h"
#include "game/battle/BattleSession.h"
#include "game/battle/JournalAutomation.h"
#include "game/battle/JournalLaunch.h"
#include "game/data/Globals.h"
#include "game/data/SaveStatus.h"
#include "game/services/BattleLink.h"
#include "game/services/HostActivity.h"
#include "game/services/SceneControl.h"

namespace {

constexpr float kDesignWidth = 800.0f;
constexpr float kDesignHeight = 480.0f;
constexpr int kLayoutClass = 2;
constexpr double kFrameIntervalSec = 1.0 / 60.0;

} // namespace

bool AppDelegate::didFinishLaunching()
{
    engine::Director& director = engine::Director::shared();
    initScreenWidth = kDesignWidth;
    initScreenHeight = kDesignHeight;
    deviceId = kLayoutClass;
    // The platform stretches the design to the whole window in both directions (exact fit) and
    // shows no frame-rate counter.
    director.setWinSize(engine::Size(kDesignWidth, kDesignHeight));
    director.setAnimationInterval(kFrameIntervalSec);
    HostActivity::installHandlers();
    SaveStatus::setFailureListener([](const std::string&) { SaveFailedNotice::show(); });
    GameAutomation::registerAll();
    BattleAutomation::registerAll();
    GameScreens::registerAll();
    JournalAutomation::registerAll();
    BattleSession::shared().install();
    BattleLink::setResumeOffer(&ResumePrompt::showIfNeeded);
    // --replay and --stats play a journal instead of opening the main menu.
    if (!JournalLaunch::start()) {
        SceneControl::runFirstScene();
        if (!engine::Platform::store().lastError().empty()) {
            // The store is known not to save (a save file that could not be moved aside, a data
            // folder that cannot be made): the player hears of it on the first screen.
            SaveFailedNotice::show();
        }
    }
    return true;
}

void AppDelegate::didEnterBackground()
{
    if (isInBattle && !BattleSession::shared().admit("background")) {
        return;
    }
    engine::Director::shared().pause();
}

void AppDelegate::willEnterForeground()
{
    engine::Director& director = engine::Director::shared();
    if (!isInBattle) {
        director.resume();
        return;
    }
    if (!BattleSession::shared().admit("foreground")) {
        return;
    }
    if (BattleLink::isLevelOver()) {
        // The end panel stays up over a paused battle.
        return;
    }
    director.resume();
    BattleLink::pauseHomeBack();
}
