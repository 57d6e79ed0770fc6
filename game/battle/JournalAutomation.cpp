#include "game/battle/JournalAutomation.h"

#include "engine/core/Director.h"
#include "engine/core/NullRenderer.h"
#include "engine/platform/AutomationRegistry.h"
#include "engine/platform/JsonValue.h"
#include "game/battle/BattleSession.h"
#include "game/data/Globals.h"
#include "game/world/BattleStats.h"

namespace {

using engine::AutomationRegistry;

// Frames a replay may run past its journal's last one before the script gives up on it: the
// scene change before the battle and the countdown's first frame.
constexpr std::int64_t kSpareFrames = 120;

bool replayCommand(AutomationRegistry::Invocation& call)
{
    if (call.words.size() < 2) {
        call.error = "usage: replay FILE";
        return false;
    }
    const std::string path = call.restAfter(1);
    BattleSession& session = BattleSession::shared();
    std::string error;
    if (!session.startReplay(path, BattleSession::Purpose::script, error)) {
        call.error = "replay: " + error;
        return false;
    }
    // The script waits between frames, so the replay can run its frames here as fast as it goes.
    engine::Director& director = engine::Director::shared();
    engine::NullRenderer renderer;
    const float dtSec = static_cast<float>(director.getAnimationInterval());
    const std::int64_t limit = session.targetFrame() + kSpareFrames;
    std::int64_t steps = 0;
    while (!session.verdict().finished && !director.isEnding() && steps++ < limit) {
        director.step(dtSec, renderer);
    }
    if (!session.verdict().finished) {
        call.error = "replay: the battle did not reach the journal's last frame " +
                     std::to_string(session.targetFrame());
        return false;
    }
    call.out << "replay: " << session.verdict().message << "\n";
    if (!session.verdict().same) {
        call.error = "replay: diverged: " + session.verdict().message;
        return false;
    }
    return true;
}

} // namespace

void JournalAutomation::registerAll()
{
    AutomationRegistry& registry = AutomationRegistry::shared();
    registry.addCommand("replay", &replayCommand, "replay FILE");
    registry.addDump("stats", [] { return BattleStats::shared().toJson(currentCash); });
}
