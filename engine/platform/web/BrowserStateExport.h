#pragma once

namespace engine {

class AutomationHarness;

/// Gives the page (and the browser tests) the same JSON as the harness's `dump state` and
/// `dump tree`, through the exported C functions engine_state_json() and engine_tree_json().
class BrowserStateExport
{
public:
    static void setHarness(AutomationHarness* harness);
};

} // namespace engine
