// Property lists: the XML reader and every conversion of the values it gives.
#include "engine/platform/PropertyList.h"
#include "fuzz/FuzzFiles.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void visit(const engine::PropertyList& value, int depth)
{
    // The reader refuses deeper files, so this recursion is bounded too.
    if (depth > 80) {
        __builtin_trap();
    }
    (void)value.asString();
    (void)value.asInteger();
    (void)value.asReal();
    (void)value.asBoolean();
    for (const engine::PropertyList& item : value.items()) {
        visit(item, depth + 1);
    }
    for (const auto& entry : value.entries()) {
        visit(entry.second, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (fuzzsupport::silenceLog(), true);
    (void)quiet;
    std::string error;
    const engine::PropertyList value =
        engine::PropertyList::parse(std::string(reinterpret_cast<const char*>(data), size), &error);
    visit(value, 0);
    return 0;
}
