#include "game/services/TowerPictures.h"

#include "game/services/LocalizedStringGetter.h"

std::string TowerPictures::prefix(int towerId)
{
    const char* name = LocalizedStringGetter::shareLocalizedStringGetter()->getTowerNameByID(towerId);
    return name ? std::string(name) : std::string();
}

std::string TowerPictures::name(const std::string& pattern, int towerId, std::initializer_list<int> numbers)
{
    return format(pattern, prefix(towerId), numbers);
}

std::string TowerPictures::format(const std::string& pattern, const std::string& prefix,
                                  std::initializer_list<int> numbers)
{
    std::string out;
    out.reserve(pattern.size() + prefix.size() + 8);
    const int* next = numbers.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            const char kind = pattern[i + 1];
            if (kind == 's') {
                out += prefix;
                ++i;
                continue;
            }
            if (kind == 'd' && next != numbers.end()) {
                out += std::to_string(*next++);
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}
