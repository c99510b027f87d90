/*
 * Frames variants over a descriptor: a big-endian length header, then the encoded body, with both
 * the writer and the reader bounding the body by RpcMaxFrameBytes.
 */
#include "appserver/RunPipe.h"

#include <unistd.h>

#include <cerrno>

#include "platform/data/RpcCodec.h"

namespace kw {

namespace {

// Loops over partial writes and retries on EINTR; any other error or a zero-byte write gives
// false.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool ReadAll(int fd, char* data, size_t size) {
    while (size > 0) {
        const ssize_t got = ::read(fd, data, size);
        if (got < 0 && errno == EINTR) continue;
        // End of stream before size bytes, as with a truncated frame, gives false.
        if (got <= 0) return false;
        data += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

bool WriteRunFrame(int fd, const Variant& value) {
    const std::string body = EncodeVariant(value);
    // An oversized body is refused before anything is written.
    if (body.size() > RpcMaxFrameBytes) return false;
    const uint32_t size = static_cast<uint32_t>(body.size());
    // A 300-byte body gives the header bytes 0, 0, 1, 44.
    const char header[RpcFrameHeaderBytes] = {static_cast<char>(size >> 24), static_cast<char>(size >> 16),
                                              static_cast<char>(size >> 8), static_cast<char>(size)};
    return WriteAll(fd, header, sizeof header) && WriteAll(fd, body.data(), body.size());
}

std::optional<Variant> ReadRunFrame(int fd) {
    unsigned char header[RpcFrameHeaderBytes];
    if (!ReadAll(fd, reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    const uint32_t size = FrameBodyLength(header);
    // The length is checked before the buffer is made, and an empty body counts as damaged.
    if (size == 0 || size > RpcMaxFrameBytes) return std::nullopt;
    std::string body(size, '\0');
    if (!ReadAll(fd, body.data(), size)) return std::nullopt;
    try {
        return DecodeVariant(body);
    } catch (const Exception&) {
        return std::nullopt;
    }
}

}  // namespace kw
