// The store file: whatever parses must serialise back to a file that parses to the same values.
#include "engine/platform/FileKeyValueStore.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::map<std::string, std::string> values;
    if (!engine::FileKeyValueStore::parse(std::string(reinterpret_cast<const char*>(data), size), values)) {
        return 0;
    }
    std::map<std::string, std::string> again;
    if (!engine::FileKeyValueStore::parse(engine::FileKeyValueStore::serialize(values), again) ||
        again != values) {
        __builtin_trap();
    }
    return 0;
}
