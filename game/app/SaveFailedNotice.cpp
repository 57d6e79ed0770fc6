/*
 * Shows the save-failure banner and keeps it up across screen changes by remembering an end time
 * instead of a remaining time. show moves that end time forward, carryTo leaves it alone, and both
 * go through place, which puts the banner on the given scene for whatever time is left.
 */
#include "game/app/SaveFailedNotice.h"

#include "engine/core/CallFuncN.h"
#include "engine/core/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/core/FadeOut.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "game/services/LanguageNames.h"

namespace {

constexpr float kShownSec = 3.0f;
constexpr float kFadeSec = 0.4f;
// Above every layer a screen builds, panels and menus included.
constexpr int kZ = 100000;

// Unscaled frame time at which the banner goes; a banner lives on one scene at a time.
double hideAtSec = 0;

void place(engine::Scene* scene)
{
    if (!scene) {
        return;
    }
    engine::Director& director = engine::Director::shared();
    // Shown at 10.0 s the banner ends at 13.0; a screen change at 11.5 gives the new scene's
    // banner 1.5 s before its fade.
    const double left = hideAtSec - director.getTotalTime();
    if (left <= 0) {
        return;
    }
    engine::Node* banner = scene->getChildByTag(SaveFailedNotice::kTag);
    if (!banner) {
        banner = engine::Sprite::create(localizedName("save_failed_notice"));
        const engine::Size& win = director.getWinSize();
        banner->setPosition(win.width / 2, win.height - 0.12f * win.height);
        scene->addChild(banner, kZ, SaveFailedNotice::kTag);
    }
    // A banner found by its tag may be halfway through fading, so its old actions and opacity are
    // reset before the new countdown.
    banner->stopAllActions();
    banner->setOpacity(255);
    banner->runAction(engine::Sequence::create(
        {engine::DelayTime::create(static_cast<float>(left)), engine::FadeOut::create(kFadeSec),
         engine::CallFuncN::create([](engine::Node* node) { node->removeFromParent(true); })}));
}

} // namespace

void SaveFailedNotice::show()
{
    engine::Director& director = engine::Director::shared();
    hideAtSec = director.getTotalTime() + kShownSec;
    // A replacement already queued is what the player will see, so it is preferred over the
    // running scene.
    engine::Scene* next = director.getNextScene();
    place(next ? next : director.getRunningScene());
}

void SaveFailedNotice::carryTo(engine::Scene* scene)
{
    place(scene);
}
