#pragma once

namespace engine {

class TableView;
class TableViewCell;

/// Told about taps and scrolling of a TableView. Not owned by the table.
class TableViewDelegate
{
public:
    virtual ~TableViewDelegate() = default;

    /// A touch began and ended on `cell` without dragging.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    /// The content offset changed.
    virtual void scrollViewDidScroll(TableView* table) { (void)table; }
};

} // namespace engine
