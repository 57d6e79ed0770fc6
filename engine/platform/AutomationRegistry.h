#pragma once

#include "engine/platform/JsonValue.h"

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

/// Where the game adds its own automation-script commands and state-dump sections, without the
/// harness knowing the game. Registered at launch (typically from the application delegate).
class AutomationRegistry
{
public:
    /// One script line being run by a registered command.
    struct Invocation
    {
        /// The line split at white space; words[0] is the command name.
        std::vector<std::string> words;
        /// The whole line as written (comments removed, ends trimmed).
        std::string line;
        /// Where the command prints its answer (standard output of the run).
        std::ostream& out;
        /// Set by a failing command: the message the harness prints before it stops.
        std::string error;

        /// The text of the line after its first `count` words, as written (inner spaces kept).
        std::string restAfter(std::size_t count) const;
    };
    /// Runs a command; returns false (with `error` set) when it failed.
    using Command = std::function<bool(Invocation& invocation)>;
    /// Builds one section of the state dump when a dump is taken.
    using Section = std::function<JsonValue()>;

    static AutomationRegistry& shared();

    /// Adds or replaces a command. `usage` is one line for error messages and help
    /// ("save get KEY | save set KEY NUMBER").
    void addCommand(const std::string& name, Command command, const std::string& usage);
    void removeCommand(const std::string& name);
    const Command* findCommand(const std::string& name) const;
    std::string usageOf(const std::string& name) const;

    /// Adds or replaces the state-dump section `name` (a top-level key of the state JSON).
    void addStateSection(const std::string& name, Section section);
    void removeStateSection(const std::string& name);
    const Section* findStateSection(const std::string& name) const;
    /// Registered section names, in the order they were first added.
    std::vector<std::string> stateSectionNames() const;

    /// Drops everything (tests).
    void clear();

private:
    struct CommandEntry
    {
        Command command;
        std::string usage;
    };
    std::map<std::string, CommandEntry> m_commands;
    std::vector<std::pair<std::string, Section>> m_sections;
};

} // namespace engine
