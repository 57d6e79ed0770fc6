#pragma once

#include "engine/core/Layer.h"

/// The statistics over a running or finished battle (Tab): damage per tower as bars, with kills
/// and what each tower cost, then where the cash came from and the lives lost, in the battle's
/// language. Drawn from BattleStats when it is made; Tab makes a fresh one.
class StatsOverlay : public engine::Layer
{
public:
    /// Rows shown; the rest are summed up in one line.
    static constexpr int kMaxRows = 10;

    static StatsOverlay* create(bool chinese);
    bool init() override;

private:
    StatsOverlay() = default;
    void build();

    bool m_chinese = false;
};
