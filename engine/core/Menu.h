#pragma once

#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"
#include "engine/core/RefPtr.h"

#include <initializer_list>
#include <vector>

namespace engine {

/// A layer of menu items that takes touches with a priority (default −128) and swallows those it
/// claims. It claims a touch only when it is visible (with its ancestors), enabled, on stage and
/// the touch hits an enabled, visible item; the item shows selected while the touch is on it and
/// is activated when the touch ends on it. Stands at the window centre by default; items are
/// positioned relative to it.
class Menu : public Layer
{
public:
    static constexpr int kDefaultTouchPriority = -128;

    /// Autoreleased; null items are skipped.
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);

    bool init() override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    int getTouchPriority() const { return m_touchPriority; }
    /// Takes effect at once, also while on stage.
    void setTouchPriority(int priority);

    /// Lines the items up left to right, centred on the menu, `padding` points apart.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);
    /// Stacks the items top to bottom, centred on the menu, `padding` points apart.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);

    /// The enabled, visible item under `worldPoint` (the top-most one), or null.
    MenuItem* itemForWorldPoint(const Vec2& worldPoint) const;

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void onExit() override;

protected:
    Menu() = default;

private:
    static constexpr float kDefaultPadding = 5;

    bool m_enabled = true;
    int m_touchPriority = kDefaultTouchPriority;
    RefPtr<MenuItem> m_selectedItem;
    bool m_tracking = false;
};

} // namespace engine
