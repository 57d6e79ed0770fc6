/*
 * Lets the page's JavaScript read the current harness as JSON; the harness is a borrowed pointer,
 * and without one both functions return the text "null", which is still valid JSON.
 */
#include "engine/platform/web/BrowserStateExport.h"

#include "engine/platform/AutomationHarness.h"

#include <emscripten.h>

#include <string>

namespace engine {

namespace {

AutomationHarness*& currentHarness()
{
    static AutomationHarness* harness = nullptr;
    return harness;
}

} // namespace

void BrowserStateExport::setHarness(AutomationHarness* harness)
{
    currentHarness() = harness;
}

} // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE const char* engine_state_json()
{
    // Static so the returned pointer stays valid after the call; the next call overwrites the
    // text.
    static std::string text;
    engine::AutomationHarness* harness = engine::currentHarness();
    text = harness ? harness->stateDump(false).dump() : "null";
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* engine_tree_json()
{
    static std::string text;
    engine::AutomationHarness* harness = engine::currentHarness();
    text = harness ? harness->treeDump().dump() : "null";
    return text.c_str();
}
