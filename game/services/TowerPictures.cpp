/*
 * Builds picture names for towers from short patterns. name() finds the type's prefix by id and
 * passes it to format(), which walks the pattern once and feeds each piece to a NameBuilder on the
 * stack. Nothing is kept between calls.
 */
#include "game/services/TowerPictures.h"

#include "game/services/LocalizedStringGetter.h"

#include <cstdio>
#include <cstring>

namespace {

/// Picture names are made for every shot and hit: a name is put together in a buffer and made
/// a string once, so that a short one needs no allocation at all.
class NameBuilder
{
public:
    // The first piece that does not fit moves all earlier text to m_spill, and later pieces follow
    // it there, so the order holds: after 120 bytes a piece of 8 still fits, one of 9 spills.
    void put(const char* text, std::size_t count)
    {
        if (!m_spilled && m_length + count <= sizeof m_buffer) {
            std::memcpy(m_buffer + m_length, text, count);
            m_length += count;
            return;
        }
        if (!m_spilled) {
            m_spill.assign(m_buffer, m_length);
            m_spilled = true;
        }
        m_spill.append(text, count);
    }
    std::string take() { return m_spilled ? std::move(m_spill) : std::string(m_buffer, m_length); }

private:
    char m_buffer[128];
    std::size_t m_length = 0;
    std::string m_spill;
    bool m_spilled = false;
};

} // namespace

std::string TowerPictures::prefix(int towerId)
{
    const char* name = LocalizedStringGetter::shareLocalizedStringGetter()->getTowerNameByID(towerId);
    return name ? std::string(name) : std::string();
}

const char* TowerPictures::prefixOf(int towerId)
{
    const char* name = LocalizedStringGetter::shareLocalizedStringGetter()->getTowerNameByID(towerId);
    return name ? name : "";
}

std::string TowerPictures::name(std::string_view pattern, int towerId, std::initializer_list<int> numbers)
{
    return format(pattern, prefixOf(towerId), numbers);
}

std::string TowerPictures::format(std::string_view pattern, std::string_view prefix,
                                  std::initializer_list<int> numbers)
{
    NameBuilder out;
    const int* next = numbers.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A '%' at the very end is copied as it is, without reading past the pattern.
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            const char kind = pattern[i + 1];
            if (kind == 's') {
                out.put(prefix.data(), prefix.size());
                ++i;
                continue;
            }
            // With the numbers used up this test fails, the '%' is copied alone and the 'd'
            // follows on the next pass.
            if (kind == 'd' && next != numbers.end()) {
                // Room for the longest int, "-2147483648": 11 characters and the terminator.
                char number[16];
                const int written = std::snprintf(number, sizeof number, "%d", *next++);
                out.put(number, written > 0 ? static_cast<std::size_t>(written) : 0);
                ++i;
                continue;
            }
        }
        out.put(&pattern[i], 1);
    }
    return out.take();
}
