// Stage data: Base64 (and its round trip), the comma tokenizer with symbolic names, and the
// decimal reader.
#include "game/data/Base64.h"
#include "game/data/DecimalText.h"
#include "game/data/ReadFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (base64_decode(base64_encode(input)) != input) {
        __builtin_trap();
    }
    const std::string text = base64_decode(input);
    ReadFile* reader = ReadFile::shareReadFile();
    reader->SplitString(text, ",");
    reader->SplitString(input, ",");
    const int count = static_cast<int>(reader->getDataArray().size());
    (void)reader->valueAt(count);
    (void)parseDecimalInt(input);
    (void)ReadFile::tokenValue(input);
    return 0;
}
