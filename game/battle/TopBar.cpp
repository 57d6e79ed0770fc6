/*
 * Builds the top line of the battle screen and rewrites its two numbers. createTopBar adds the
 * background first, because the height of that picture sets the y of the icons and labels. Until
 * it has run, both update methods do nothing and getHeight gives 0.
 */
#include "game/battle/TopBar.h"

#include "engine/core/Director.h"
#include "engine/core/LabelAtlas.h"
#include "engine/core/Sprite.h"
#include "game/battle/WaveState.h"
#include "game/data/Globals.h"

#include <string>

namespace {

// The HUD's digit strip: "0" to "9", then ":".
const char* const kDigits = "store_diamond_text.png";
constexpr int kDigitWidth = 18;
constexpr int kDigitHeight = 35;

} // namespace

TopBar* TopBar::create()
{
    TopBar* bar = new TopBar();
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

engine::LabelAtlas* TopBar::createDigitLabel(const std::string& text)
{
    // The strip starts at '0', and ':' directly follows '9' in ASCII, so a wave text such as
    // "3:15" maps straight onto its cells.
    return engine::LabelAtlas::create(text, kDigits, kDigitWidth, kDigitHeight, '0');
}

void TopBar::createTopBar(const WaveState& waves)
{
    m_winSize = engine::Director::shared().getWinSize();
    const float width = m_winSize.width;

    m_barBackground = engine::Sprite::create("menu_bg.png");
    m_barBackground->setScaleX(1.5f);
    // Anchored at its top centre on the node's origin, the picture hangs downwards, which is why y
    // below is negative: a height of 60 puts the row at -30.
    m_barBackground->setAnchorPoint(engine::Vec2(0.5f, 1));
    m_barBackground->setPosition(0, 0);
    addChild(m_barBackground, 0);
    const float y = -getHeight() / 2;

    engine::Sprite* waveIcon = engine::Sprite::create("mon_icon.png");
    waveIcon->setPosition(-0.36f * width, y);
    addChild(waveIcon, 0);
    m_waveLabel = createDigitLabel("");
    // Measured from the icon's position in icon widths, so the label moves along when the
    // picture's size changes.
    m_waveLabel->setPosition(-0.36f * width + 1.3f * waveIcon->getContentSize().width, y);
    addChild(m_waveLabel, 1);
    updateWaveInfo(waves);

    engine::Sprite* cashIcon = engine::Sprite::create("game_money.png");
    cashIcon->setPosition(-0.18f * width, y);
    addChild(cashIcon, 0);
    m_cashLabel = createDigitLabel("");
    m_cashLabel->setPosition(-0.18f * width + 1.4f * cashIcon->getContentSize().width, y);
    addChild(m_cashLabel, 1);
    updateCashInfo();
}

void TopBar::updateWaveInfo(const WaveState& waves)
{
    if (!m_waveLabel) {
        return;
    }
    m_waveLabel->setString(std::to_string(waves.shown) + ":" + std::to_string(waves.count));
}

void TopBar::updateCashInfo()
{
    if (m_cashLabel) {
        m_cashLabel->setString(std::to_string(static_cast<int>(currentCash)));
    }
}

float TopBar::getHeight() const
{
    return m_barBackground ? m_barBackground->getContentSize().height : 0;
}
