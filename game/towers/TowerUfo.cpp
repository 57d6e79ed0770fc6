#include "game/towers/TowerUfo.h"

#include "engine/core/Sprite.h"

TowerUfo* TowerUfo::create()
{
    return finishCreate(new TowerUfo());
}

bool TowerUfo::init()
{
    m_cellKind = kCellKindSpecialTower;
    m_superReady = false;
    m_towerId = kTowerId;
    return Tower::init();
}

void TowerUfo::createSprite()
{
    MapCell::createSprite();
    m_rangeSprite = engine::Sprite::create("range.png");
    m_rangeSprite->setVisible(false);
    addChild(m_rangeSprite, kZRange);
    m_bodySprite = engine::Sprite::create("tower_ufo_0_0.png");
    addChild(m_bodySprite, kZBody);
    m_firstFrame = m_bodySprite->getDisplayFrame();
}
