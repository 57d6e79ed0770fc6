/*
 * Turns each request into a call, by method name, of a static method on the host class. The other
 * direction runs through HostEvents, which reaches nativeStopMusic once installHandlers has
 * registered it.
 */
#include "game/services/HostActivity.h"

#include "engine/platform/HostBridge.h"
#include "engine/platform/HostEvents.h"
#include "engine/platform/JniHostBridge.h"
#include "engine/platform/Platform.h"
#include "game/services/M3AudioManager.h"

namespace {

void callHost(const char* method)
{
    engine::Platform::host().callStaticVoid(HostActivity::classPath(), method);
}

} // namespace

const char* HostActivity::classPath()
{
    return engine::JniHostBridge::hostClassPath();
}

void HostActivity::showBanner()
{
    callHost("showBanner");
}
void HostActivity::closeBanner()
{
    callHost("closeBanner");
}
void HostActivity::showFullScreen()
{
    callHost("showFullScreen");
}
void HostActivity::showRating()
{
    callHost("showRating");
}
void HostActivity::showMoregame()
{
    callHost("showMoregame");
}
void HostActivity::showExit()
{
    callHost("showExit");
}

void HostActivity::nativeStopMusic()
{
    // shareInstance creates the manager on first use, so a stop request that comes before any
    // sound also preloads the menu theme.
    M3AudioManager::shareInstance()->stopBackground();
}

void HostActivity::installHandlers()
{
    engine::HostEvents::setStopMusicHandler(&HostActivity::nativeStopMusic);
}
