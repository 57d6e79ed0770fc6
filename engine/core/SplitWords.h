#pragma once

#include <string>
#include <vector>

namespace engine {

/// The words of `line`: the runs of characters between white space, in order.
std::vector<std::string> splitWords(const std::string& line);

} // namespace engine
