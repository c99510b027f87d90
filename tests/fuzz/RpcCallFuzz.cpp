// Fuzz target: the call envelopes a server and a client read from a frame's
// body. Any bytes either decode or raise ERpcError; a request that decodes
// travels again in a frame that decodes to a call encoded the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/data/RpcCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* body = reinterpret_cast<const char*>(data);
    try {
        kw::DecodeResponse(body, size);
    } catch (const kw::ERpcError&) {
    }
    kw::TRpcRequest request;
    try {
        request = kw::DecodeRequest(body, size);
    } catch (const kw::ERpcError&) {
        return 0;
    }
    std::string frame;
    try {
        frame = kw::EncodeRequestFrame(request);
    } catch (const kw::ERpcError&) {
        return 0;  // decoded, but past a frame once encoded again
    }
    const kw::TRpcRequest again =
        kw::DecodeRequest(frame.data() + kw::RpcFrameHeaderBytes, frame.size() - kw::RpcFrameHeaderBytes);
    if (kw::EncodeRequestFrame(again) != frame) std::abort();
    return 0;
}
