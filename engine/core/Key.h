#pragma once

namespace engine {

/// Keys other than Back that reach the layers with the keypad enabled (Back has its own call).
enum class Key
{
    tab,
};

} // namespace engine
