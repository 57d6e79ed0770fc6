#pragma once

#include "engine/core/MenuItemSprite.h"

#include <string>

namespace engine {

/// A sprite button made from picture names (frame cache, then image file); an empty name means
/// no picture for that state.
class MenuItemImage : public MenuItemSprite
{
public:
    /// Autoreleased.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback)
    {
        return create(normal, selected, std::string(), std::move(callback));
    }

private:
    MenuItemImage() = default;
};

} // namespace engine
