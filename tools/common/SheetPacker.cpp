/*
 * Lays out named rectangles on horizontal shelves and works out the sheet size that holds them.
 * Callers add every frame, call pack() once the set is complete, and only then read placements and
 * size; adding more requires packing again, which recomputes everything from the start.
 */
#include "tools/common/SheetPacker.h"

#include <algorithm>

namespace toolcommon {

SheetPacker::SheetPacker(int maxWidth, int padding) : m_maxWidth(maxWidth), m_padding(padding) {}

void SheetPacker::add(const std::string& name, int width, int height)
{
    Placement p;
    p.name = name;
    p.width = width;
    p.height = height;
    m_placements.push_back(p);
}

void SheetPacker::pack()
{
    // Sorting pointers leaves m_placements in place while positions are written through them. The
    // final sort by name moves the elements, so it has to come after the last use of these
    // pointers.
    std::vector<Placement*> order;
    for (auto& p : m_placements) {
        order.push_back(&p);
    }
    std::sort(order.begin(), order.end(), [](const Placement* a, const Placement* b) {
        if (a->height != b->height) {
            return a->height > b->height;
        }
        if (a->width != b->width) {
            return a->width > b->width;
        }
        return a->name < b->name;
    });

    int widest = 0;
    for (const auto* p : order) {
        widest = std::max(widest, p->width);
    }
    // A frame wider than the maximum widens the limit instead of failing, so the sheet can exceed
    // m_maxWidth.
    const int rowLimit = std::max(m_maxWidth, widest + 2 * m_padding);

    int x = m_padding;
    int y = m_padding;
    int shelfHeight = 0;
    m_sheetWidth = 0;
    for (auto* p : order) {
        // With limit 100 and padding 2, a 60x40 frame lands at (2,2) and x becomes 64. A 50x30
        // frame would need 64 + 50 + 2 = 116, so it starts a shelf at (2,44), and the sheet ends
        // up 64 by 76.
        if (x + p->width + m_padding > rowLimit && x > m_padding) {
            y += shelfHeight + m_padding;
            x = m_padding;
            shelfHeight = 0;
        }
        p->x = x;
        p->y = y;
        x += p->width + m_padding;
        shelfHeight = std::max(shelfHeight, p->height);
        m_sheetWidth = std::max(m_sheetWidth, x);
    }
    m_sheetHeight = y + shelfHeight + m_padding;
    if (m_placements.empty()) {
        // With no frames the sheet is still 1x1, so its dimensions are never zero after packing.
        m_sheetWidth = m_sheetHeight = 1;
    }
    std::sort(m_placements.begin(), m_placements.end(),
              [](const Placement& a, const Placement& b) { return a.name < b.name; });
}

} // namespace toolcommon
