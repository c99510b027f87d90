#include "platform/data/RpcClient.h"

#include <asio.hpp>

#include <mutex>

#include "platform/core/CodePage.h"
#include "platform/data/RpcCodec.h"

namespace kw {

using asio::ip::tcp;

struct TRpcClient::Impl {
    asio::io_context io;
    tcp::socket socket{io};
    std::mutex mutex;
    uint32_t nextId = 1;
    std::string address;
    std::chrono::milliseconds readTimeout = DefaultRpcReadTimeout;

    void Close() {
        std::error_code ignored;
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }

    [[noreturn]] void Broken(const std::string& what) {
        Close();
        throw EOleError("connection to the application server " + address + " lost: " + what);
    }

    // Runs one transfer (asio::async_read or async_write with its buffer)
    // to its end or to the read time-out, which closes the connection.
    template <typename Transfer>
    void Within(const std::string& method, Transfer transfer) {
        std::error_code error;
        bool done = false;
        transfer([&](std::error_code e, size_t) {
            error = e;
            done = true;
        });
        io.restart();
        if (readTimeout.count() > 0)
            io.run_for(readTimeout);
        else
            io.run();
        if (!done) {
            Close();
            io.restart();
            io.run();  // lets the cancelled transfer finish before its buffer goes
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(readTimeout).count();
            throw EOleError(
                "the application server " + address + " did not answer " + method + " within " +
                (seconds > 0 ? std::to_string(seconds) + " s" : std::to_string(readTimeout.count()) + " ms") +
                "; the connection is closed");
        }
        if (error) Broken(error.message());
    }
};

TRpcClient::TRpcClient() : impl_(std::make_unique<Impl>()) {}

TRpcClient::~TRpcClient() { Disconnect(); }

void TRpcClient::Connect(const std::string& host, int port) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->Close();
    impl_->address = host + ":" + std::to_string(port);
    std::error_code error;
    tcp::resolver resolver(impl_->io);
    auto endpoints = resolver.resolve(host, std::to_string(port), error);
    if (!error) asio::connect(impl_->socket, endpoints, error);
    if (error) {
        impl_->Close();
        throw EOleError("cannot connect to the application server " + impl_->address + ": " + error.message());
    }
    impl_->socket.set_option(tcp::no_delay(true), error);
}

void TRpcClient::Disconnect() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->Close();
}

bool TRpcClient::Connected() const { return impl_->socket.is_open(); }

std::chrono::milliseconds TRpcClient::ReadTimeout() const { return impl_->readTimeout; }

void TRpcClient::SetReadTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->readTimeout = timeout;
}

Variant TRpcClient::Call(const std::string& method, Args& args) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (!impl_->socket.is_open()) throw EOleError("not connected to the application server");
    TRpcRequest request;
    request.Id = impl_->nextId++;
    request.Method = method;
    request.Params = args;
    std::string frame;
    try {
        frame = EncodeRequestFrame(request);
    } catch (const ERpcError& e) {
        throw EOleError(method + ": " + e.what());
    }
    tcp::socket& socket = impl_->socket;
    impl_->Within(method, [&](auto done) { asio::async_write(socket, asio::buffer(frame), done); });

    unsigned char header[RpcFrameHeaderBytes];
    impl_->Within(method, [&](auto done) { asio::async_read(socket, asio::buffer(header), done); });
    const uint32_t length = FrameBodyLength(header);
    if (length == 0 || length > RpcMaxFrameBytes) impl_->Broken("answer of " + std::to_string(length) + " bytes");
    std::string body(length, '\0');
    impl_->Within(method, [&](auto done) { asio::async_read(socket, asio::buffer(body), done); });

    TRpcResponse response;
    try {
        response = DecodeResponse(body.data(), body.size());
    } catch (const ERpcError& e) {
        impl_->Broken(e.what());
    }
    if (response.Id != request.Id) impl_->Broken("answer to another call");
    if (response.Failed) throw EOleError(response.Error);
    for (auto& [index, value] : response.Written)
        if (index < args.size()) args[index] = std::move(value);
    return std::move(response.Result);
}

namespace {

class TRemoteObject : public AutoObject {
public:
    TRemoteObject(std::shared_ptr<TRpcClient> client, std::string className)
        : client_(std::move(client)), className_(std::move(className)) {}

    std::string className() const override { return className_; }
    Variant Invoke(const std::string& method, Args& args) override { return client_->Call(method, args); }

private:
    std::shared_ptr<TRpcClient> client_;
    std::string className_;
};

}  // namespace

AutoRef OpenRemoteObject(std::shared_ptr<TRpcClient> client, const std::string& className, const std::string& user,
                         const std::string& secret) {
    Args open{Variant(className)};
    if (!user.empty()) {
        open.push_back(Variant(Utf8ToWide(user)));
        open.push_back(Variant(Utf8ToWide(secret)));
    }
    client->Call("@Open", open);
    return std::make_shared<TRemoteObject>(std::move(client), className);
}

}  // namespace kw
