/*
 * Shows a data source's cells as a horizontally dragged strip, keeping node objects just for the
 * cells in view. Reloads, resizes and drags all go through setContentOffset, which clamps the
 * shift, moves the container node and lets layoutCells recycle or request cells, then tells the
 * delegate if the offset changed. Cells move between an in-use list and a free list, so the data
 * source can refill old ones through dequeueCell. Touch handling follows one finger at a time and
 * ends as either a scroll or a tap on one cell.
 */
#include "engine/core/TableView.h"

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/core/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize)
{
    auto* table = new TableView();
    if (!table->init()) {
        delete table;
        return nullptr;
    }
    table->m_dataSource = dataSource;
    table->m_container = Node::create();
    table->addChild(table->m_container);
    table->setContentSize(viewSize);
    table->setTouchEnabled(true);
    table->autorelease();
    table->reloadData();
    return table;
}

void TableView::setViewSize(const Size& size)
{
    setContentSize(size);
    // Clamps the old offset against the new width, then fills or recycles cells at the right edge.
    setContentOffset(m_offset);
}

float TableView::getStripWidth() const
{
    if (!m_dataSource) {
        return 0;
    }
    auto* self = const_cast<TableView*>(this);
    return m_dataSource->cellSizeForTable(self).width *
           static_cast<float>(m_dataSource->numberOfCellsInTableView(self));
}

float TableView::getMinOffsetX() const
{
    // The floor of 0 pins a short strip to the left: view 300 and strip 1000 give -700, strip 200
    // gives 0.
    return std::min(0.0f, getContentSize().width - getStripWidth());
}

void TableView::setContentOffset(const Vec2& offset)
{
    const Vec2 clamped(std::min(0.0f, std::max(getMinOffsetX(), offset.x)), 0);
    const bool moved = clamped != m_offset;
    m_offset = clamped;
    if (m_container) {
        m_container->setPosition(m_offset);
    }
    // Runs even when the offset is unchanged, because reloadData and setViewSize rely on it to
    // refresh the cells. The delegate comes after it and so sees cells that match the new offset.
    layoutCells();
    if (moved && m_delegate) {
        m_delegate->scrollViewDidScroll(this);
    }
}

void TableView::reloadData()
{
    // Cells are freed before the layout, so the data source can dequeue these same ones while the
    // view is refilled.
    for (auto& cell : m_cellsInUse) {
        cell->removeFromParent(true);
        cell->setIdx(TableViewCell::kInvalidIndex);
        m_freeCells.push_back(cell);
    }
    m_cellsInUse.clear();
    setContentOffset(m_offset);
}

TableViewCell* TableView::dequeueCell()
{
    if (m_freeCells.empty()) {
        return nullptr;
    }
    RefPtr<TableViewCell> cell = std::move(m_freeCells.back());
    m_freeCells.pop_back();
    // The local RefPtr gives up its reference on return; this extra one, balanced by autorelease,
    // keeps the cell alive for the caller.
    cell->retain();
    cell->autorelease();
    return cell.get();
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const
{
    for (const auto& cell : m_cellsInUse) {
        if (cell->getIdx() == idx) {
            return cell.get();
        }
    }
    return nullptr;
}

void TableView::layoutCells()
{
    if (!m_dataSource || !m_container) {
        return;
    }
    const float cellWidth = m_dataSource->cellSizeForTable(this).width;
    const unsigned count = m_dataSource->numberOfCellsInTableView(this);
    // An empty range: with no cells or no width, everything in use is recycled and nothing is
    // requested.
    long first = 0;
    long last = -1;
    if (cellWidth > 0 && count > 0) {
        // With cells 100 wide, view 300 and offset -150, first is floor(1.5) = 1 and last is
        // ceil(4.5) - 1 = 4. At offset -100 last is 3, as cell 4 would only touch the right edge.
        first = static_cast<long>(std::floor(-m_offset.x / cellWidth));
        last = static_cast<long>(std::ceil((-m_offset.x + getContentSize().width) / cellWidth)) - 1;
        first = std::max(0L, first);
        last = std::min(static_cast<long>(count) - 1, last);
    }
    // Cells that left the view go to the reuse queue.
    for (std::size_t i = 0; i < m_cellsInUse.size();) {
        const long idx = static_cast<long>(m_cellsInUse[i]->getIdx());
        if (idx < first || idx > last) {
            // Holds the cell while it is erased from the list and detached from its parent. The
            // index stays put after an erase because the next cell slides into it.
            RefPtr<TableViewCell> cell = m_cellsInUse[i];
            m_cellsInUse.erase(m_cellsInUse.begin() + static_cast<std::ptrdiff_t>(i));
            cell->removeFromParent(true);
            cell->setIdx(TableViewCell::kInvalidIndex);
            m_freeCells.push_back(cell);
        } else {
            ++i;
        }
    }
    for (long idx = first; idx <= last; ++idx) {
        // Cells still in view are neither requested again nor repositioned, so changed contents or
        // cell width need reloadData.
        if (cellAtIndex(static_cast<unsigned>(idx))) {
            continue;
        }
        TableViewCell* cell = m_dataSource->tableCellAtIndex(this, static_cast<unsigned>(idx));
        // Null leaves a gap, and the index is requested again at the next layout.
        if (!cell) {
            continue;
        }
        cell->setIdx(static_cast<unsigned>(idx));
        cell->setAnchorPoint(Vec2(0, 0));
        cell->setPosition(static_cast<float>(idx) * cellWidth, 0);
        if (cell->getParent() != m_container) {
            cell->removeFromParent(false);
            m_container->addChild(cell);
        }
        m_cellsInUse.emplace_back(cell);
    }
}

void TableView::setTouchPriority(int priority)
{
    m_touchPriority = priority;
    // Registering again moves the table to its new priority in the dispatcher; otherwise the value
    // waits for the next registration.
    if (isRunning() && isTouchEnabled()) {
        registerWithTouchDispatcher();
    }
}

void TableView::registerWithTouchDispatcher()
{
    Director::shared().getTouchDispatcher().addTargetedDelegate(this, m_touchPriority, false);
}

TableViewCell* TableView::cellAtWorldPoint(const Vec2& worldPoint) const
{
    if (!m_dataSource) {
        return nullptr;
    }
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& view = getContentSize();
    if (!Rect(0, 0, view.width, view.height).containsPoint(local)) {
        return nullptr;
    }
    const float cellWidth = m_dataSource->cellSizeForTable(const_cast<TableView*>(this)).width;
    if (cellWidth <= 0) {
        return nullptr;
    }
    // Undoes the scroll shift: x 50 in the view at offset -150 is 200 on the strip, which is cell
    // 2 when cells are 100 wide.
    const float stripX = local.x - m_offset.x;
    // Must precede the cast below, since converting a negative float to unsigned is undefined.
    if (stripX < 0) {
        return nullptr;
    }
    return cellAtIndex(static_cast<unsigned>(stripX / cellWidth));
}

bool TableView::onTouchBegan(const Touch& touch)
{
    // A second finger is refused while one is tracked. Blank parts of the view still claim a
    // touch, with an invalid index.
    if (m_tracking || !isShownOnStage()) {
        return false;
    }
    const Vec2 local = convertToNodeSpace(touch.getLocation());
    const Size& view = getContentSize();
    if (!Rect(0, 0, view.width, view.height).containsPoint(local)) {
        return false;
    }
    m_tracking = true;
    m_dragging = false;
    TableViewCell* cell = cellAtWorldPoint(touch.getLocation());
    m_touchedIdx = cell ? cell->getIdx() : TableViewCell::kInvalidIndex;
    return true;
}

void TableView::onTouchMoved(const Touch& touch)
{
    if (!m_tracking) {
        return;
    }
    // From x 100, a move to 105 does nothing; reaching 110 starts the drag and shifts by the full
    // 10. Later events add just their own step, and returning to the start does not undo the drag.
    if (!m_dragging && touch.getLocation().distance(touch.getStartLocation()) > kDragThreshold) {
        m_dragging = true;
        // The drag takes the whole way the finger has moved, so the strip stays under it.
        setContentOffset(m_offset + Vec2(touch.getLocation().x - touch.getStartLocation().x, 0));
        return;
    }
    if (m_dragging) {
        setContentOffset(m_offset + Vec2(touch.getLocation().x - touch.getPreviousLocation().x, 0));
    }
}

void TableView::onTouchEnded(const Touch& touch)
{
    if (!m_tracking) {
        return;
    }
    m_tracking = false;
    const bool dragged = m_dragging;
    m_dragging = false;
    if (dragged || !m_delegate) {
        return;
    }
    TableViewCell* cell = cellAtWorldPoint(touch.getLocation());
    // A move too short to be a drag can still cross a cell border, so the touch must end on the
    // index where it began.
    if (cell && cell->getIdx() == m_touchedIdx) {
        // Keeps the table alive until the callback returns, even if the delegate drops its last
        // other reference.
        RefPtr<TableView> keep(this);
        m_delegate->tableCellTouched(this, cell);
    }
}

void TableView::onTouchCancelled(const Touch&)
{
    m_tracking = false;
    m_dragging = false;
}

void TableView::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    if (!isVisible()) {
        return;
    }
    const AffineTransform toWorld = parentToWorld.after(getNodeToParentTransform());
    const Size& view = getContentSize();
    // The clip is in world coordinates, hence the table's own transform here, while Layer::visit
    // still gets the parent's. Each push needs its pop, so hidden tables return before it.
    const Rect clip = toWorld.applyToRect(Rect(0, 0, view.width, view.height));
    renderer.pushClipRect(clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
    Layer::visit(renderer, parentToWorld);
    renderer.popClipRect();
}

} // namespace engine
