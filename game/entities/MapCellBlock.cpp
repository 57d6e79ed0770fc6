/*
 * Answers a build attempt with a sound and a fading sign instead of a selection frame. The sign is
 * taken off by a callback at the end of its fade, so hiding has nothing to undo.
 */
#include "game/entities/MapCellBlock.h"

#include "engine/core/CallFuncN.h"
#include "engine/core/FadeOut.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "game/services/M3AudioManager.h"

namespace {

constexpr int kForbiddenSound = 11;
constexpr float kForbiddenFadeSec = 0.75f;

} // namespace

MapCellBlock* MapCellBlock::create()
{
    MapCellBlock* cell = new MapCellBlock();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool MapCellBlock::init()
{
    // The base init marks the cell free, so the blocked kind must be set after it.
    if (!MapCell::init()) {
        return false;
    }
    m_cellKind = kCellKindBlocked;
    return true;
}

void MapCellBlock::createSprite() {}

void MapCellBlock::showWhatToDo()
{
    M3AudioManager::shareInstance()->playSound(kForbiddenSound);
    // Each call adds its own sign, so calls less than 0.75 s apart overlap and every sign is
    // removed separately.
    engine::Sprite* forbidden = engine::Sprite::create("forbidden.png");
    addChild(forbidden);
    forbidden->runAction(engine::Sequence::create(
        {engine::FadeOut::create(kForbiddenFadeSec),
         engine::CallFuncN::create([this](engine::Node* node) { removeForbidden(node); })}));
}

void MapCellBlock::hideWhatToDo() {}

void MapCellBlock::removeForbidden(engine::Node* node)
{
    if (node) {
        node->removeFromParent(true);
    }
}
