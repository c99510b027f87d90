// Fuzz target: whole frames, through a server running in this process. Each
// input is sent on a connection of its own, which then stops sending; the
// server must answer what it can and end the connection within the frame
// time-out, never hang it and never fall over.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>

#include "appserver/RpcServer.h"
#include "platform/core/Automation.h"

namespace {

const char* const FuzzClass = "KwFuzz.Echo";

// The object a connection opens: answers its first argument.
class TFuzzEcho : public kw::DispatchObject {
public:
    TFuzzEcho() : DispatchObject(FuzzClass) {
        AddMethod("Echo", [](kw::Args& args) { return args.empty() ? kw::Variant() : args[0]; });
    }
};

kw::AutoClassRegistrar registrar(FuzzClass, [] { return std::make_shared<TFuzzEcho>(); });

// The server of the whole run, stopped when the program ends.
struct TRunServer {
    static kw::TRpcServerLimits Limits() {
        kw::TRpcServerLimits limits;
        limits.FrameTimeout = std::chrono::seconds(1);
        limits.IdleTimeout = std::chrono::seconds(1);
        return limits;
    }
    kw::TRpcServer Server{"127.0.0.1", 0, 2, [](const std::string&) {}, Limits()};
    std::thread Worker{[this] { Server.Run(); }};
    ~TRunServer() {
        Server.Stop();
        Worker.join();
    }
};

uint16_t ServerPort() {
    static TRunServer run;
    return run.Server.Port();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(ServerPort());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
    timeval timeout{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    send(fd, data, size, MSG_NOSIGNAL);
    shutdown(fd, SHUT_WR);
    char answer[4096];
    for (;;) {
        const ssize_t got = recv(fd, answer, sizeof answer, 0);
        if (got == 0 || (got < 0 && errno == ECONNRESET)) break;
        if (got < 0) std::abort();  // no end within 5 s: the server hung the connection
    }
    close(fd);
    return 0;
}
