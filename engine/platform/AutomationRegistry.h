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
        /// True when the script's next command line runs this same command: a command may then
        /// leave work to the last of the run (the save commands flush the store once for it).
        bool followedBySame = false;

        /// The text of the line after its first `count` words, as written (inner spaces kept).
        std::string restAfter(std::size_t count) const;
    };
    /// Runs a command; returns false (with `error` set) when it failed.
    using Command = std::function<bool(Invocation& invocation)>;
    /// Builds one section of the state dump when a dump is taken.
    using Section = std::function<JsonValue()>;
    /// Where a section stands in the dump: before the harness's own sections or after them.
    enum class Place
    {
        first,
        last,
    };

    static AutomationRegistry& shared();

    /// Adds or replaces a command. `usage` is one line for error messages and help
    /// ("save get KEY | save set KEY NUMBER").
    void addCommand(const std::string& name, Command command, const std::string& usage);
    void removeCommand(const std::string& name);
    const Command* findCommand(const std::string& name) const;
    std::string usageOf(const std::string& name) const;

    /// Names a command that `provider` ("the game") registers later. Until it does, running it
    /// fails with a message that says so and gives `usage`, instead of "unknown command".
    void expectCommand(const std::string& name, const std::string& usage, const std::string& provider);
    /// The message for an expected command nobody registered yet; empty when `name` is not one.
    std::string unavailableMessage(const std::string& name) const;

    /// Adds or replaces the state-dump section `name` (a top-level key of the state JSON). A
    /// section keeps the place it was first expected or added with.
    void addStateSection(const std::string& name, Section section, Place place = Place::last);
    /// Reserves the place of a section that is added later; it reads as null until then.
    void expectStateSection(const std::string& name, Place place);
    void removeStateSection(const std::string& name);
    const Section* findStateSection(const std::string& name) const;
    /// Section names at `place` (expected ones included), in the order they were first named.
    std::vector<std::string> stateSectionNames(Place place = Place::last) const;

    /// Adds or replaces `dump NAME [FILE]`: a JSON document of the game's own, beside the built-in
    /// `dump state` and `dump tree`.
    void addDump(const std::string& name, Section section);
    const Section* findDump(const std::string& name) const;

    /// Drops everything (tests).
    void clear();

private:
    struct CommandEntry
    {
        Command command;
        std::string usage;
    };
    struct ExpectedCommand
    {
        std::string usage;
        std::string provider;
    };
    struct SectionEntry
    {
        std::string name;
        Section section; // empty while only expected
        Place place;
    };
    SectionEntry* findSectionEntry(const std::string& name);

    std::map<std::string, CommandEntry> m_commands;
    std::map<std::string, ExpectedCommand> m_expectedCommands;
    std::vector<SectionEntry> m_sections;
    std::map<std::string, Section> m_dumps;
};

} // namespace engine
