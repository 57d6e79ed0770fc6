/*
 * Keeps script commands, state-dump sections and extra dumps under their names, so that code
 * running a script can look them up and call them. Commands and dumps sit in maps, while sections
 * sit in a vector because their order is part of the result. Names can be announced before their
 * provider registers them, which gives a helpful message for a command and a reserved position for
 * a section. Lookups return pointers into these containers, so a pointer must not be kept across a
 * change to them.
 */
#include "engine/platform/AutomationRegistry.h"

#include <cctype>

namespace engine {

// Walks the raw line instead of joining words, so inner spacing survives: "echo a  b" with a count
// of 1 gives "a  b". A count beyond the last word gives an empty string, since pos stops at
// line.size(), which substr accepts.
std::string AutomationRegistry::Invocation::restAfter(std::size_t count) const
{
    std::size_t pos = 0;
    for (std::size_t word = 0; word < count; ++word) {
        // The cast matters because isspace is undefined for negative char values, which UTF-8
        // bytes can be.
        while (pos < line.size() && std::isspace(static_cast<unsigned char>(line[pos]))) {
            ++pos;
        }
        while (pos < line.size() && !std::isspace(static_cast<unsigned char>(line[pos]))) {
            ++pos;
        }
    }
    while (pos < line.size() && std::isspace(static_cast<unsigned char>(line[pos]))) {
        ++pos;
    }
    return line.substr(pos);
}

AutomationRegistry& AutomationRegistry::shared()
{
    static AutomationRegistry registry;
    return registry;
}

void AutomationRegistry::addCommand(const std::string& name, Command command, const std::string& usage)
{
    m_commands[name] = CommandEntry{std::move(command), usage};
}

void AutomationRegistry::removeCommand(const std::string& name)
{
    m_commands.erase(name);
}

const AutomationRegistry::Command* AutomationRegistry::findCommand(const std::string& name) const
{
    auto found = m_commands.find(name);
    return found == m_commands.end() ? nullptr : &found->second.command;
}

std::string AutomationRegistry::usageOf(const std::string& name) const
{
    auto found = m_commands.find(name);
    return found == m_commands.end() ? std::string() : found->second.usage;
}

void AutomationRegistry::expectCommand(const std::string& name, const std::string& usage,
                                       const std::string& provider)
{
    m_expectedCommands[name] = ExpectedCommand{usage, provider};
}

std::string AutomationRegistry::unavailableMessage(const std::string& name) const
{
    auto found = m_expectedCommands.find(name);
    // A registered command wins over its expected entry, which stays stored, so the message comes
    // back if the command is removed.
    if (found == m_expectedCommands.end() || m_commands.count(name) != 0) {
        return {};
    }
    return "\"" + name + "\" is unavailable: " + found->second.provider + " has not registered it (" +
           found->second.usage + ")";
}

AutomationRegistry::SectionEntry* AutomationRegistry::findSectionEntry(const std::string& name)
{
    for (SectionEntry& entry : m_sections) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

void AutomationRegistry::addStateSection(const std::string& name, Section section, Place place)
{
    // An existing entry keeps its position and its place; the place argument counts only for a new
    // name.
    if (SectionEntry* entry = findSectionEntry(name)) {
        entry->section = std::move(section);
        return;
    }
    m_sections.push_back(SectionEntry{name, std::move(section), place});
}

void AutomationRegistry::expectStateSection(const std::string& name, Place place)
{
    // Expecting a name that is already present changes nothing, so a section added earlier is not
    // emptied.
    if (!findSectionEntry(name)) {
        m_sections.push_back(SectionEntry{name, Section(), place});
    }
}

void AutomationRegistry::removeStateSection(const std::string& name)
{
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it) {
        if (it->name == name) {
            // Erasing invalidates the iterator, hence the immediate return. The reserved position
            // goes too, so adding the name again puts it at the end.
            m_sections.erase(it);
            return;
        }
    }
}

const AutomationRegistry::Section* AutomationRegistry::findStateSection(const std::string& name) const
{
    for (const SectionEntry& entry : m_sections) {
        // An entry that is only expected holds an empty function, so it gives null just like an
        // unknown name.
        if (entry.name == name && entry.section) {
            return &entry.section;
        }
    }
    return nullptr;
}

std::vector<std::string> AutomationRegistry::stateSectionNames(Place place) const
{
    std::vector<std::string> names;
    for (const SectionEntry& entry : m_sections) {
        if (entry.place == place) {
            names.push_back(entry.name);
        }
    }
    return names;
}

void AutomationRegistry::clear()
{
    m_commands.clear();
    m_expectedCommands.clear();
    m_sections.clear();
    m_dumps.clear();
}

void AutomationRegistry::addDump(const std::string& name, Section section)
{
    m_dumps[name] = std::move(section);
}

const AutomationRegistry::Section* AutomationRegistry::findDump(const std::string& name) const
{
    const auto found = m_dumps.find(name);
    return found == m_dumps.end() ? nullptr : &found->second;
}

} // namespace engine
