#pragma once

#include "tools/levelgen/Diagnostics.h"
#include "tools/levelgen/LevelDesign.h"

#include <string>

namespace levelgen {

/// Reads the text of ".map" and ".waves" design files. Syntax errors go to the diagnostics with
/// the file and line; the parsed parts are kept so that one run reports as much as it can.
class DesignParser
{
public:
    static MapDesign parseMap(const std::string& text, const std::string& fileName, int theme, int level,
                              Diagnostics& diagnostics);
    static WaveDesign parseWaves(const std::string& text, const std::string& fileName, int difficulty,
                                 Diagnostics& diagnostics);
};

} // namespace levelgen
