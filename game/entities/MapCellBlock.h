#pragma once

#include "game/entities/MapCell.h"

/// A cell on which nothing can be built; tapping it flashes a "forbidden" sign.
class MapCellBlock : public MapCell
{
public:
    static MapCellBlock* create();
    bool init() override;

    void createSprite() override;
    void showWhatToDo() override;
    void hideWhatToDo() override;
    void removeForbidden(engine::Node* node);

protected:
    MapCellBlock() = default;
};
