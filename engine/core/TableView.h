#pragma once

#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "engine/core/TableViewCell.h"
#include "engine/core/TableViewDataSource.h"
#include "engine/core/TableViewDelegate.h"

#include <vector>

namespace engine {

/// A horizontal strip of equal cells inside a view rectangle (its content size, bottom-left at
/// its position), scrolled by dragging. Only the cells in view exist; cells leaving the view go
/// to a reuse queue. The content offset is the x shift of the strip: 0 shows cell 0 at the left,
/// and it stays between (view width − strip width) and 0. A touch that moves more than
/// `kDragThreshold` points is a drag and does not count as a cell touch. Touch priority
/// defaults to 0, not swallowing; drawing is clipped to the view.
class TableView : public Layer
{
public:
    static constexpr float kDragThreshold = 7;

    /// Autoreleased. The data source is not owned.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);

    void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }
    TableViewDataSource* getDataSource() const { return m_dataSource; }
    void setDelegate(TableViewDelegate* delegate) { m_delegate = delegate; }
    TableViewDelegate* getDelegate() const { return m_delegate; }

    const Size& getViewSize() const { return getContentSize(); }
    void setViewSize(const Size& size);

    /// Rebuilds the cells in view from the data source (the offset is kept, within bounds).
    void reloadData();
    /// A cell from the reuse queue (autoreleased), or null.
    TableViewCell* dequeueCell();
    /// The cell in view with that index, or null.
    TableViewCell* cellAtIndex(unsigned idx) const;

    const Vec2& getContentOffset() const { return m_offset; }
    /// Moves the strip (clamped to the bounds) and tells the delegate.
    void setContentOffset(const Vec2& offset);
    float getMinOffsetX() const;
    /// Total strip width: cell count × cell width.
    float getStripWidth() const;
    bool isDragging() const { return m_dragging; }

    int getTouchPriority() const { return m_touchPriority; }
    void setTouchPriority(int priority);

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    TableView() = default;

private:
    void layoutCells();
    TableViewCell* cellAtWorldPoint(const Vec2& worldPoint) const;

    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_delegate = nullptr;
    Node* m_container = nullptr;
    std::vector<RefPtr<TableViewCell>> m_cellsInUse;
    std::vector<RefPtr<TableViewCell>> m_freeCells;
    Vec2 m_offset;
    int m_touchPriority = 0;
    bool m_tracking = false;
    bool m_dragging = false;
    unsigned m_touchedIdx = TableViewCell::kInvalidIndex;
};

} // namespace engine
