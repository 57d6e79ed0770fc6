#include "engine/core/MenuItem.h"

#include "engine/core/RefPtr.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback)
{
    auto* item = new MenuItem();
    item->m_callback = std::move(callback);
    item->autorelease();
    return item;
}

MenuItem::MenuItem()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

void MenuItem::activate()
{
    if (!m_enabled || !m_callback) {
        return;
    }
    // The call-back may remove this item (or its whole screen); keep both alive until it returns.
    RefPtr<MenuItem> keep(this);
    Callback callback = m_callback;
    callback(this);
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const
{
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

} // namespace engine
