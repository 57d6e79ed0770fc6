#include "engine/platform/AutomationRegistry.h"

#include <cctype>

namespace engine {

std::string AutomationRegistry::Invocation::restAfter(std::size_t count) const
{
    std::size_t pos = 0;
    for (std::size_t word = 0; word < count; ++word) {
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

void AutomationRegistry::addStateSection(const std::string& name, Section section)
{
    for (auto& entry : m_sections) {
        if (entry.first == name) {
            entry.second = std::move(section);
            return;
        }
    }
    m_sections.emplace_back(name, std::move(section));
}

void AutomationRegistry::removeStateSection(const std::string& name)
{
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it) {
        if (it->first == name) {
            m_sections.erase(it);
            return;
        }
    }
}

const AutomationRegistry::Section* AutomationRegistry::findStateSection(const std::string& name) const
{
    for (const auto& entry : m_sections) {
        if (entry.first == name) {
            return &entry.second;
        }
    }
    return nullptr;
}

std::vector<std::string> AutomationRegistry::stateSectionNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : m_sections) {
        names.push_back(entry.first);
    }
    return names;
}

void AutomationRegistry::clear()
{
    m_commands.clear();
    m_sections.clear();
}

} // namespace engine
