#pragma once

#include "engine/core/Geometry.h"

namespace engine {

class TableView;
class TableViewCell;

/// What a TableView shows. Not owned by the table; it must outlive it (or be unset).
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;

    /// Size of every cell, in points.
    virtual Size cellSizeForTable(TableView* table) = 0;
    /// The cell for `idx`, autoreleased: a reused one from `table->dequeueCell()` or a new one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
};

} // namespace engine
