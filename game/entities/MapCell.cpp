/*
 * Gives a build cell a looping selection frame, which is switched on and off, and a start flash
 * that removes itself. The frame exists only after createSprite; until then showing and hiding it
 * do nothing. The flash is a separate child and needs no such preparation.
 */
#include "game/entities/MapCell.h"

#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/CallFuncN.h"
#include "engine/core/FadeIn.h"
#include "engine/core/FadeOut.h"
#include "engine/core/Repeat.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"

namespace {

constexpr float kSelectFrameSec = 0.2f;
constexpr float kCouldBuildFadeSec = 1.0f;
constexpr unsigned kCouldBuildBlinks = 3;

} // namespace

MapCell* MapCell::create()
{
    MapCell* cell = new MapCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool MapCell::init()
{
    m_cellKind = kCellKindFree;
    m_selectSprite = nullptr;
    return true;
}

// Meant to run once per cell: a second call would add another frame and lose the pointer to the
// first.
void MapCell::createSprite()
{
    m_selectSprite = engine::Sprite::create("select0.png");
    m_selectSprite->setVisible(false);
    addChild(m_selectSprite, 10);
    engine::Animation* animation = engine::Animation::create();
    animation->addSpriteFrameWithName("select0.png");
    animation->addSpriteFrameWithName("select1.png");
    animation->setDelayPerUnit(kSelectFrameSec);
    // The loop is started once, here, so showing and hiding only have to switch visibility.
    m_selectSprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

void MapCell::showWhatToDo()
{
    if (m_selectSprite) {
        m_selectSprite->setVisible(true);
    }
}

void MapCell::hideWhatToDo()
{
    if (m_selectSprite) {
        m_selectSprite->setVisible(false);
    }
}

void MapCell::gameStartShowCouldBuiding()
{
    engine::Sprite* flash = engine::Sprite::create("game_start_7.png");
    addChild(flash);
    // Each blink fades out for 1 s and back in for 1 s, so three take 6 s; the callback comes last
    // in the sequence and takes the flash off.
    flash->runAction(engine::Sequence::create(
        {engine::Repeat::create(engine::Sequence::create({engine::FadeOut::create(kCouldBuildFadeSec),
                                                          engine::FadeIn::create(kCouldBuildFadeSec)}),
                                kCouldBuildBlinks),
         engine::CallFuncN::create([this](engine::Node* node) { gameStartRemoveBase(node); })}));
}

void MapCell::gameStartRemoveBase(engine::Node* node)
{
    if (node) {
        node->removeFromParent(true);
    }
}
