/*
 * Lists the tower types a plan builds: build steps for 4, 1 and 4 give 1 and 4, and upgrade steps
 * add nothing.
 */
#include "tools/bot/BattlePlan.h"

#include <algorithm>

namespace bot {

std::vector<int> BattlePlan::towerTypes() const
{
    std::vector<int> ids;
    for (const PlanStep& step : steps) {
        if (step.kind == PlanStep::Kind::build &&
            std::find(ids.begin(), ids.end(), step.towerId) == ids.end()) {
            ids.push_back(step.towerId);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace bot
