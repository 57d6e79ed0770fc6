#pragma once

#include "engine/core/MenuItem.h"
#include "engine/core/RefPtr.h"

#include <initializer_list>
#include <vector>

namespace engine {

/// A button that cycles through sub-items (for example "x1" and "x2"): each activation shows
/// the next one, then runs the call-back, which reads `getSelectedIndex()`.
class MenuItemToggle : public MenuItem
{
public:
    /// Autoreleased; the first item shows first.
    static MenuItemToggle* create(Callback callback, std::initializer_list<MenuItem*> items);
    static MenuItemToggle* create(Callback callback, const std::vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return m_items; }
    unsigned getSelectedIndex() const { return m_selectedIndex; }
    /// Shows sub-item `index` (out of range is ignored); does not run the call-back.
    void setSelectedIndex(unsigned index);
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    MenuItemToggle() = default;

    std::vector<RefPtr<MenuItem>> m_items;
    unsigned m_selectedIndex = 0;
    MenuItem* m_shown = nullptr;
};

} // namespace engine
