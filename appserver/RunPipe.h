// RunPipe: the frames between the job runner and its run processes (the
// program kwjobworker): a 4-byte big-endian length, then a variant in the
// lossless encoding (platform/data/RpcCodec.h). The runner sends
// [library path, run array]; the process answers [error text] (UTF-8, ""
// after a run that succeeded).
#pragma once

#include <optional>
#include <string>

#include "platform/core/Variant.h"

namespace kw {

// Writes one frame to a descriptor; false when it could not be written whole.
bool WriteRunFrame(int fd, const Variant& value);
// Reads one frame; none at the end of the stream or on a damaged frame.
std::optional<Variant> ReadRunFrame(int fd);

}  // namespace kw
