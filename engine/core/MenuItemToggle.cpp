/*
 * Holds a list of sub-items and shows one at a time as its child. Activation steps the index,
 * swaps the child and then runs the toggle's own call-back, not the sub-item's. Selected state
 * goes to the current sub-item, enabled state to the whole list.
 */
#include "engine/core/MenuItemToggle.h"

namespace engine {

MenuItemToggle* MenuItemToggle::create(Callback callback, std::initializer_list<MenuItem*> items)
{
    return create(std::move(callback), std::vector<MenuItem*>(items));
}

MenuItemToggle* MenuItemToggle::create(Callback callback, const std::vector<MenuItem*>& items)
{
    auto* toggle = new MenuItemToggle();
    toggle->setCallback(std::move(callback));
    for (MenuItem* item : items) {
        toggle->addSubItem(item);
    }
    toggle->autorelease();
    return toggle;
}

void MenuItemToggle::addSubItem(MenuItem* item)
{
    if (!item) {
        return;
    }
    m_items.emplace_back(item);
    if (m_items.size() == 1) {
        setSelectedIndex(0);
    }
}

void MenuItemToggle::setSelectedIndex(unsigned index)
{
    if (index >= m_items.size()) {
        return;
    }
    m_selectedIndex = index;
    if (m_shown) {
        // Removed before adding, as addChild refuses a node that has a parent, which matters when
        // the same index is set again. No cleanup, so its actions and timers survive; m_items
        // keeps it alive.
        removeChild(m_shown, false);
    }
    m_shown = m_items[index].get();
    m_shown->setAnchorPoint(Vec2(0, 0));
    m_shown->setPosition(0, 0);
    addChild(m_shown);
    setContentSize(m_shown->getContentSize());
}

MenuItem* MenuItemToggle::getSelectedItem() const
{
    return m_selectedIndex < m_items.size() ? m_items[m_selectedIndex].get() : nullptr;
}

void MenuItemToggle::activate()
{
    if (!isEnabled()) {
        return;
    }
    if (!m_items.empty()) {
        // Wraps round: with two items, index 1 goes to (1 + 1) % 2 = 0. The empty check avoids a
        // division by zero.
        setSelectedIndex((m_selectedIndex + 1) % static_cast<unsigned>(m_items.size()));
    }
    MenuItem::activate();
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) {
        item->selected();
    }
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) {
        item->unselected();
    }
}

void MenuItemToggle::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    for (auto& item : m_items) {
        item->setEnabled(enabled);
    }
}

} // namespace engine
