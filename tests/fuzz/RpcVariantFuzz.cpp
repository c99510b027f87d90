// Fuzz target: the variant decoder. Any bytes either decode or raise
// ERpcError; what decodes encodes again to bytes that decode to a value
// which encodes to the very same bytes (compared as bytes, so that a NaN
// counts as itself).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/data/RpcCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    kw::Variant value;
    try {
        value = kw::DecodeVariant(bytes);
    } catch (const kw::ERpcError&) {
        return 0;
    }
    const std::string encoded = kw::EncodeVariant(value);
    if (kw::EncodeVariant(kw::DecodeVariant(encoded)) != encoded) std::abort();
    return 0;
}
