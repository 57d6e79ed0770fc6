#include "game/entities/LifeBar.h"

#include "engine/core/CallFuncN.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/ScaleTo.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "game/entities/LifeBarRun.h"

#include <string>

namespace {

constexpr float kGreenRunSec = 0.1f;
constexpr float kRedRunSec = 0.5f;
constexpr float kShowSec = 3.0f;
constexpr float kShrinkSec = 0.2f;
const char* const kScaleHideKey = "scaleHide";

// Made once: the names are longer than a string keeps in itself, and every enemy has a bar.
const std::string kGreyPicture("lifebar_grey.png");
const std::string kGreenPicture("lifebar_green.png");
const std::string kRedPicture("lifebar_red.png");

engine::ProgressTimer* makeBar(const std::string& picture, int percent)
{
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(picture));
    bar->setMidpoint(engine::Vec2(0, 0));
    bar->setBarChangeRate(engine::Vec2(1, 0));
    bar->setPercentage(static_cast<float>(percent));
    return bar;
}

} // namespace

LifeBar* LifeBar::create()
{
    LifeBar* bar = new LifeBar();
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

LifeBar::~LifeBar() = default;

bool LifeBar::init()
{
    m_lifePercent = 100;
    return true;
}

void LifeBar::createSpirte()
{
    m_greyBar = engine::Sprite::create(kGreyPicture);
    addChild(m_greyBar, 0);
    m_greenBar = makeBar(kGreenPicture, m_lifePercent);
    addChild(m_greenBar, 2);
    m_redBar = makeBar(kRedPicture, m_lifePercent);
    addChild(m_redBar, 1);
}

void LifeBar::runProgress(int percent)
{
    if (!m_greenBar) {
        return;
    }
    // Both runs start from the percentage the red trail last ran to, so a second hit within
    // 0.1 s starts its green run from before the first hit. The red trail follows once the green
    // run's time is over; the green run itself only shows while it is the newest.
    LifeBarRun* run = LifeBarRun::createGreen(
        kGreenRunSec, static_cast<float>(m_lifePercent), static_cast<float>(percent), m_greenBar, this,
        [](engine::Node* owner, engine::Node* bar, int trailTo) {
            static_cast<LifeBar*>(owner)->redProgress(bar, trailTo);
        },
        percent);
    m_greenBar->runAction(run);
    replaceRun(m_greenRun, run);
}

void LifeBar::redProgress(engine::Node* /*node*/, int percent)
{
    if (m_redBar) {
        LifeBarRun* run = LifeBarRun::create(kRedRunSec, static_cast<float>(m_lifePercent),
                                             static_cast<float>(percent), m_redBar);
        m_redBar->runAction(run);
        replaceRun(m_redRun, run);
    }
    m_lifePercent = percent;
}

void LifeBar::replaceRun(engine::RefPtr<LifeBarRun>& newest, LifeBarRun* run)
{
    if (newest) {
        newest->retire();
    }
    newest = run;
}

void LifeBar::show()
{
    unschedule(kScaleHideKey);
    setScale(1);
    stopAllActions();
    setVisible(true);
    scheduleOnce(
        kScaleHideKey, [this](float dtSec) { scaleHide(dtSec); }, kShowSec);
}

void LifeBar::scaleHide(float /*dtSec*/)
{
    runAction(engine::Sequence::create({engine::ScaleTo::create(kShrinkSec, 0.5f),
                                        engine::CallFuncN::create([this](engine::Node*) { hide(); })}));
}

void LifeBar::hide()
{
    setVisible(false);
}
