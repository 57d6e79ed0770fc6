#pragma once

#include <functional>
#include <map>
#include <string>

namespace testsupport {

// Reads a command line of "--name value" pairs, handing each value to the setter of its name.
// False on a name without a setter or a name without its value.
inline bool readNamedOptions(int argc, char** argv,
                             const std::map<std::string, std::function<void(const std::string&)>>& setters)
{
    if (argc % 2 != 1) {
        return false;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const auto setter = setters.find(argv[i]);
        if (setter == setters.end()) {
            return false;
        }
        setter->second(argv[i + 1]);
    }
    return true;
}

} // namespace testsupport
