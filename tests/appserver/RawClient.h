// A plain socket to a server on this machine (on the loopback address unless
// another of its addresses is given), for sending raw bytes and
// watching how the server ends the connection.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace kw::testing {

class TRawClient {
public:
    explicit TRawClient(int port, const std::string& host = "127.0.0.1") {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, host.c_str(), &address.sin_addr);
        if (fd_ < 0 || connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            if (fd_ >= 0) close(fd_);
            throw std::runtime_error("cannot connect to port " + std::to_string(port));
        }
        timeval timeout{10, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }
    ~TRawClient() { close(fd_); }
    TRawClient(const TRawClient&) = delete;
    TRawClient& operator=(const TRawClient&) = delete;

    void Send(const std::string& bytes) { send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    void EndSending() { shutdown(fd_, SHUT_WR); }
    // True when the server closed the connection (end of stream or reset)
    // without answering; waits up to 10 s.
    bool ClosedByServer() {
        char byte;
        ssize_t got = recv(fd_, &byte, 1, 0);
        return got == 0 || (got < 0 && errno == ECONNRESET);
    }
    // True when the server has closed the connection by now (no wait).
    bool ClosedYet() {
        pollfd watched{fd_, POLLIN, 0};
        if (poll(&watched, 1, 0) != 1) return false;
        char byte;
        ssize_t got = recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        return got == 0 || (got < 0 && errno == ECONNRESET);
    }

private:
    int fd_ = -1;
};

// A frame header announcing a body of length bytes.
inline std::string FrameHeader(uint32_t length) {
    std::string header(4, '\0');
    for (int i = 3; i >= 0; --i, length >>= 8) header[i] = static_cast<char>(length & 0xFF);
    return header;
}

}  // namespace kw::testing
