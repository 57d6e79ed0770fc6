// The harness's JSON: what parses must print back to text that parses to the same print.
#include "engine/platform/JsonValue.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<engine::JsonValue> value =
        engine::JsonValue::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!value) {
        return 0;
    }
    const std::string printed = value->dump();
    (void)value->dumpPretty();
    const std::optional<engine::JsonValue> again = engine::JsonValue::parse(printed);
    if (!again || again->dump() != printed) {
        __builtin_trap();
    }
    return 0;
}
