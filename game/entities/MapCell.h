#pragma once

#include "engine/core/Node.h"

namespace engine {
class Sprite;
}

/// One cell of the 12 × 8 battle grid on which the player may build. Towers derive from it and
/// take its place in the battle's cell list.
class MapCell : public engine::Node
{
public:
    static constexpr int kCellKindFree = 0;
    static constexpr int kCellKindBlocked = 1;
    static constexpr int kCellKindTower = 2;
    static constexpr int kCellKindSpecialTower = 4;

    /// A free cell (no pictures until createSprite).
    static MapCell* create();
    bool init() override;

    /// The pulsing selection frame, hidden.
    virtual void createSprite();
    /// The cell's feedback when its build menu opens.
    virtual void showWhatToDo();
    virtual void hideWhatToDo();

    /// Three slow blinks during the start countdown, saying "you can build here".
    void gameStartShowCouldBuiding();
    void gameStartRemoveBase(engine::Node* node);

    int m_cellKind = kCellKindFree;
    engine::Sprite* m_selectSprite = nullptr; // child at z 10

protected:
    MapCell() = default;
};
