#pragma once

#include "engine/core/Node.h"

namespace engine {

/// One cell of a TableView; the data source fills it with pictures. Cells that scroll out of
/// view are kept for reuse (`TableView::dequeueCell`).
class TableViewCell : public Node
{
public:
    static constexpr unsigned kInvalidIndex = 0xffffffffu;

    /// Autoreleased.
    static TableViewCell* create();

    unsigned getIdx() const { return m_idx; }
    void setIdx(unsigned idx) { m_idx = idx; }

protected:
    TableViewCell() = default;

private:
    unsigned m_idx = kInvalidIndex;
};

} // namespace engine
