#pragma once

#include <string>
#include <vector>

namespace toolcommon {

/// Places rectangles on shelves: tallest first (ties by name), left to right, a new shelf when a
/// row is full. The result depends only on the sizes and names, never on the order of adding.
class SheetPacker
{
public:
    struct Placement
    {
        std::string name;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    /// padding: empty pixels kept between two frames and around the sheet's edge.
    explicit SheetPacker(int maxWidth = 1024, int padding = 2);

    void add(const std::string& name, int width, int height);

    /// Computes the placements (sorted by name) and the sheet size.
    void pack();

    const std::vector<Placement>& placements() const { return m_placements; }
    int sheetWidth() const { return m_sheetWidth; }
    int sheetHeight() const { return m_sheetHeight; }

private:
    int m_maxWidth;
    int m_padding;
    std::vector<Placement> m_placements;
    int m_sheetWidth = 0;
    int m_sheetHeight = 0;
};

} // namespace toolcommon
