#include "game/towers/TowerPiggy.h"

#include "engine/core/Sprite.h"

TowerPiggy* TowerPiggy::create()
{
    return finishCreate(new TowerPiggy());
}

bool TowerPiggy::init()
{
    m_cellKind = kCellKindSpecialTower;
    m_towerId = kTowerId;
    if (!Tower::init()) {
        return false;
    }
    m_savingsStep = kStartSavingsStep;
    m_savedCash = kStartSavedCash;
    return true;
}

void TowerPiggy::createSprite()
{
    MapCell::createSprite();
    m_bodySprite = engine::Sprite::create("tower_piggy.png");
    addChild(m_bodySprite, kZBody);
    m_firstFrame = m_bodySprite->getDisplayFrame();
}

int TowerPiggy::getSellPrice()
{
    return m_savedCash;
}
