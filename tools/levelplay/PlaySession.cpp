/*
 * Times a plan's purchases by running the game repeatedly with a growing list. Each pass of play
 * writes and runs a script, checks the unconfirmed purchases against the dumped states, then
 * schedules the next affordable ones from those same states. It ends when no step is left, no
 * state pays for the next one, a run fails or too many taps miss.
 */
#include "tools/levelplay/PlaySession.h"

#include "tools/levelplay/PlayPlan.h"

namespace levelplay {

using namespace levelgen;

namespace {

constexpr int kRetries = 12;

PlayScript::Options scriptOptions(const MapDesign& map, int difficulty)
{
    PlayScript::Options o;
    o.theme = map.theme;
    o.level = map.level;
    o.difficulty = difficulty;
    return o;
}

// A higher level also counts: a step to level 2 is done when the cell shows 2 or 3. A cell absent
// from the map is not done.
bool done(const BattleState& s, const PlayStep& step)
{
    const auto it = s.towers.find(step.cell);
    return it != s.towers.end() && it->second >= step.level;
}

} // namespace

PlaySession::Result PlaySession::playNothing(const MapDesign& map, int difficulty, const std::string& name,
                                             const PlayRunner::Options& options)
{
    Result result;
    result.script = PlayScript::write(map, {}, scriptOptions(map, difficulty));
    const RunRecord run = PlayRunner::run(name, result.script, options);
    result.runs = 1;
    result.end = run.last;
    result.error = run.error;
    return result;
}

PlaySession::Result PlaySession::play(const MapDesign& map, const WaveDesign& waves, const std::string& name,
                                      const PlayRunner::Options& options)
{
    Result result;
    const PlayPlan plan = PlayPlan::make(map, waves);
    const std::vector<PlayStep>& steps = plan.steps();
    const PlayScript::Options scriptOpts = scriptOptions(map, waves.difficulty);
    std::size_t next = 0;   // the next purchase of the plan
    std::size_t placed = 0; // purchases already confirmed by a run
    int retries = 0;
    for (;;) {
        result.script = PlayScript::write(map, result.purchases, scriptOpts);
        const RunRecord run = PlayRunner::run(name, result.script, options);
        ++result.runs;
        result.end = run.last;
        if (!run.error.empty()) {
            result.error = run.error;
            return result;
        }
        auto stateAt = [&](int round) -> const BattleState* {
            for (const BattleState& s : run.rounds) {
                if (s.round == round) {
                    return &s;
                }
            }
            return nullptr;
        };
        // The purchases of this run's new rounds: a tap that missed (an enemy walking over the
        // cell, say) is tried again in the next round.
        int from = 0;
        bool missed = false;
        for (std::size_t i = placed; i < result.purchases.size(); ++i) {
            const BattleState* s = stateAt(result.purchases[i].round);
            if (!s) {
                break; // the level ended before it
            }
            if (!done(*s, result.purchases[i].step)) {
                missed = true;
                // Later purchases are dropped too, since they were timed on the cash left after
                // this one. purchases[i] always holds steps[i], so next = i resumes the plan at
                // the missed step.
                result.purchases.resize(i);
                next = i;
                from = s->round;
                break;
            }
            placed = i + 1;
            from = result.purchases[i].round;
        }
        // The count covers the whole play, not one purchase: 12 misses are retried and the 13th
        // ends it with the error.
        if (missed && ++retries > kRetries) {
            result.error = "the taps for a purchase kept missing";
            return result;
        }
        if (next >= steps.size()) {
            return result;
        }
        // The first round after the last purchase whose state pays for the next ones.
        bool scheduled = false;
        for (const BattleState& s : run.rounds) {
            if (s.round < from || s.finished) {
                continue;
            }
            double cash = s.cash;
            // Steps can share a round: with 500 cash and prices 200, 250 and 100, the first two
            // are bought and the third waits, as 50 is left.
            while (next < steps.size() && cash >= steps[next].price) {
                cash -= steps[next].price;
                // The state was dumped after its round's taps, so the following round is the
                // earliest that can spend this cash.
                result.purchases.push_back({s.round + 1, steps[next]});
                ++next;
                scheduled = true;
            }
            if (scheduled) {
                break;
            }
        }
        if (!scheduled) {
            return result;
        }
    }
}

} // namespace levelplay
