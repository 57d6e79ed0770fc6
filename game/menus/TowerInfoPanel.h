#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class MenuItemImage;
class Node;
class Sprite;
} // namespace engine
class NoTouchLayer;

/// The modal information panel of the loadout screen and the store: a touch blocker, a dimming
/// mask, the panel with its close button, the tower's picture and description, and whatever the
/// screen adds. Every part lives in the screen's layer and is removed by `close()`.
class TowerInfoPanel
{
public:
    /// Opens the frame over `parent`: blocker at z 1000, mask at z 4, the rest at z 5. The close
    /// button carries `closeCarried` and calls `onClose` with itself.
    void open(engine::Node* parent, const std::string& picture, float pictureScale, int towerId,
              std::intptr_t closeCarried, std::function<void(engine::MenuItemImage*)> onClose);
    /// The three rating bars of `towerId` (attack, range, speed), the attack icon
    /// `attackDrop` picture heights below the picture.
    void addRatingBars(int towerId, float attackDrop);
    /// A panel button carrying `carried`, asked before the blocker, at `position`.
    engine::MenuItemImage* addButton(const std::string& normal, const std::string& pressed,
                                     const engine::Vec2& position, std::intptr_t carried,
                                     std::function<void(engine::MenuItemImage*)> onPress);
    /// Adds `node` to the panel (z 5) so that `close()` removes it.
    void addPart(engine::Node* node);
    /// Removes the blocker and every part; safe when not open.
    void close();

    bool isOpen() const { return m_blocker != nullptr; }
    const engine::Vec2& panelPosition() const { return m_panelPosition; }
    /// The panel picture's own size (before its scale): panel layouts are fractions of it.
    const engine::Size& panelSize() const { return m_panelSize; }
    engine::Sprite* picture() const { return m_picture; }

private:
    engine::Node* m_parent = nullptr;
    // Held so that closing stays safe whatever happened to the screen's children meanwhile.
    engine::RefPtr<engine::Node> m_blocker;
    std::vector<engine::RefPtr<engine::Node>> m_parts;
    engine::Vec2 m_panelPosition;
    engine::Size m_panelSize;
    engine::Sprite* m_picture = nullptr;
};
