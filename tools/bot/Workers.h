#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bot {

/// Runs jobs in child processes, a few at a time. The game keeps its director, its caches and
/// its random generator process-wide, so every play gets a fresh process forked from a parent
/// that never started the game: it starts exactly as the binary does.
class Workers
{
public:
    using Job = std::function<std::string(std::size_t index)>;
    /// Called in the parent as each job ends, in the order they end.
    using Done = std::function<void(std::size_t index, const std::string& result)>;

    /// Runs jobs 0..count-1 with at most `processes` at once; returns each job's text. A job
    /// whose process dies returns an empty text.
    static std::vector<std::string> run(std::size_t count, int processes, const Job& job,
                                        const Done& done = nullptr);
};

} // namespace bot
