#pragma once

#include <string>

/// Picture names written in the code, each made a string once. The engine looks pictures up by
/// string, and a name longer than a string keeps in itself would take heap memory every time an
/// effect or a shot shows it, several times a frame in a busy battle.
class KeptNames
{
public:
    /// The kept copy of `name`, found again by its address: pass only string literals (or other
    /// text that lives, unchanged, as long as the program).
    static const std::string& of(const char* name);
};
