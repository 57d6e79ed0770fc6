/*
 * Builds a menu of buttons and turns one touch at a time into selecting and activating them. A
 * touch that begins on an item starts tracking, moves shift the selected look from item to item,
 * and the end of the touch activates the selected item if it is still hit. m_tracking and
 * m_selectedItem carry this state between the touch calls, and leaving the stage clears both. The
 * align methods spread the children around the menu's origin.
 */
#include "engine/core/Menu.h"

#include "engine/core/Director.h"
#include "engine/core/Touch.h"

namespace engine {

Menu* Menu::create()
{
    return createWithArray({});
}

Menu* Menu::create(std::initializer_list<MenuItem*> items)
{
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    auto* menu = new Menu();
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    int z = 0;
    for (MenuItem* item : items) {
        // A null takes no z value: {A, null, B} gives A z 0 and B z 1.
        if (item) {
            menu->addChild(item, z++);
        }
    }
    menu->autorelease();
    return menu;
}

bool Menu::init()
{
    if (!Layer::init()) {
        return false;
    }
    const Size& win = Director::shared().getWinSize();
    setPosition(win.width / 2, win.height / 2);
    setTouchEnabled(true);
    return true;
}

void Menu::setTouchPriority(int priority)
{
    m_touchPriority = priority;
    if (isRunning() && isTouchEnabled()) {
        registerWithTouchDispatcher();
    }
}

void Menu::registerWithTouchDispatcher()
{
    Director::shared().getTouchDispatcher().addTargetedDelegate(this, m_touchPriority, true);
}

MenuItem* Menu::itemForWorldPoint(const Vec2& worldPoint) const
{
    const auto& children = getChildren();
    // Children are kept in drawing order, so walking backwards meets the top-most item first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(const Touch& touch)
{
    // While one touch is tracked, a second one is refused, so it cannot replace m_selectedItem.
    if (m_tracking || !m_enabled || !isShownOnStage()) {
        return false;
    }
    MenuItem* item = itemForWorldPoint(touch.getLocation());
    if (!item) {
        return false;
    }
    m_selectedItem = item;
    m_tracking = true;
    item->selected();
    return true;
}

void Menu::onTouchMoved(const Touch& touch)
{
    if (!m_tracking) {
        return;
    }
    MenuItem* item = itemForWorldPoint(touch.getLocation());
    if (item == m_selectedItem.get()) {
        return;
    }
    if (m_selectedItem) {
        m_selectedItem->unselected();
    }
    // May be null when the touch slides off; m_tracking stays set, so sliding back onto an item
    // selects it again.
    m_selectedItem = item;
    if (item) {
        item->selected();
    }
}

void Menu::onTouchEnded(const Touch& touch)
{
    if (!m_tracking) {
        return;
    }
    m_tracking = false;
    // The state is cleared before any item code runs, and the local reference keeps the item alive
    // meanwhile.
    RefPtr<MenuItem> item = std::move(m_selectedItem);
    m_selectedItem = nullptr;
    if (!item) {
        return;
    }
    item->unselected();
    // Only an item still in this menu, still hit and still enabled fires.
    if (item->getParent() == this && item->isVisible() && item->isEnabled() &&
        item->containsWorldPoint(touch.getLocation())) {
        // The call-back may remove this menu from its parent; the reference keeps it alive until
        // activate() returns.
        RefPtr<Menu> keep(this);
        item->activate();
    }
}

void Menu::onTouchCancelled(const Touch&)
{
    m_tracking = false;
    if (RefPtr<MenuItem> item = std::move(m_selectedItem)) {
        m_selectedItem = nullptr;
        item->unselected();
    }
}

void Menu::onExit()
{
    // Without this reset a menu that leaves mid-touch would refuse every touch after coming back.
    if (m_tracking) {
        m_tracking = false;
        if (m_selectedItem) {
            m_selectedItem->unselected();
        }
        m_selectedItem = nullptr;
    }
    Layer::onExit();
}

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    // Starting at -padding cancels the one gap too many that the loop adds. Widths 40 and 60 with
    // padding 5 give 105, so x starts at -52.5 and the centres land at -32.5 and 22.5.
    float width = -padding;
    for (Node* child : getChildren()) {
        width += child->getContentSize().width * child->getScaleX() + padding;
    }
    float x = -width / 2;
    for (Node* child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding)
{
    float height = -padding;
    for (Node* child : getChildren()) {
        height += child->getContentSize().height * child->getScaleY() + padding;
    }
    // Runs downwards from the top edge, as y grows upwards.
    float y = height / 2;
    for (Node* child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

} // namespace engine
