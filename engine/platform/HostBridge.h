#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Static calls into the app's host activity: a method without arguments or result ("()V"),
/// found by class path and name. A call that cannot be made does nothing.
class HostBridge
{
public:
    virtual ~HostBridge() = default;

    virtual void callStaticVoid(const std::string& classPath, const std::string& method) = 0;
};

/// Records every call (desktop, headless runs and tests).
class RecordingHostBridge : public HostBridge
{
public:
    void callStaticVoid(const std::string& classPath, const std::string& method) override
    {
        m_calls.push_back({classPath, method});
        m_methodsSinceTaken.push_back(method);
    }

    const std::vector<std::pair<std::string, std::string>>& calls() const { return m_calls; }
    /// Method names called since the last call, oldest first.
    std::vector<std::string> takeMethods() { return std::exchange(m_methodsSinceTaken, {}); }

private:
    std::vector<std::pair<std::string, std::string>> m_calls;
    std::vector<std::string> m_methodsSinceTaken;
};

} // namespace engine
