/*
 * Holds the settings of one connection to an application server and opens the server object either
 * in this process or through a remote-call client. Open picks the address: Address and Port
 * directly, or each server the broker offers in turn until one opens, marking the failures
 * unavailable. OpenAt stores the client only after the remote object has opened, and Close
 * releases the server object before disconnecting the client. A connection without its own user
 * name takes the process-wide default logon, guarded by a mutex.
 */
#include "platform/data/SocketConn.h"

#include "platform/data/RpcCodec.h"

#include <mutex>

#include "platform/classes/ClassBuilder.h"
#include "platform/data/ObjectBroker.h"
#include "platform/data/RpcClient.h"

namespace kw {

// Secret and TrustFile are not published here; they are reachable only through their setters.
KW_BEGIN_CLASS(TSocketConnection, TComponent)
b.Prop("Address", &TSocketConnection::Address, &TSocketConnection::SetAddress);
b.Prop("Port", &TSocketConnection::Port, &TSocketConnection::SetPort);
b.Prop("ServerName", &TSocketConnection::ServerName, &TSocketConnection::SetServerName);
b.Prop("ReadTimeout", &TSocketConnection::ReadTimeout, &TSocketConnection::SetReadTimeout);
b.Prop("UserName", &TSocketConnection::UserName, &TSocketConnection::SetUserName);
b.Prop("ObjectBroker", &TSocketConnection::ObjectBroker, &TSocketConnection::SetObjectBroker);
b.Prop("Connected", &TSocketConnection::Connected, &TSocketConnection::SetConnected);
b.Creatable();
KW_END_CLASS(TSocketConnection)

namespace {

// One logon shared by every connection in the process; the mutex guards it against a concurrent
// set and read.
struct TDefaultLogon {
    std::mutex Mutex;
    std::string User;
    std::string Secret;
};

TDefaultLogon& DefaultLogon() {
    static TDefaultLogon logon;
    return logon;
}

}  // namespace

void SetDefaultServerLogon(const std::string& userUtf8, const std::string& secretUtf8) {
    TDefaultLogon& logon = DefaultLogon();
    std::lock_guard<std::mutex> lock(logon.Mutex);
    logon.User = userUtf8;
    logon.Secret = secretUtf8;
}

TSocketConnection::TSocketConnection(TComponent* owner) : TComponent(owner) {}

TSocketConnection::~TSocketConnection() { Close(); }

// The in-process server has no client, so having the object is enough; over TCP the client must
// also still hold its connection.
bool TSocketConnection::Connected() const {
    if (!appServer_) return false;
    return !client_ || client_->Connected();
}

void TSocketConnection::SetConnected(bool connected) {
    if (connected)
        Open();
    else
        Close();
}

// Keeps a free notification on the broker so that Notification can clear the pointer when the
// broker is destroyed.
void TSocketConnection::SetObjectBroker(TSimpleObjectBroker* broker) {
    if (broker == broker_) return;
    if (broker_) broker_->RemoveFreeNotification(this);
    broker_ = broker;
    if (broker_) broker_->FreeNotification(this);
}

void TSocketConnection::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == broker_) broker_ = nullptr;
}

void TSocketConnection::Open() {
    // Close also drops a server object whose TCP connection has gone, so reopening starts clean.
    if (Connected()) return;
    Close();
    if (serverName_.empty()) throw EOleError("the connection names no server class");
    if (!broker_) {
        OpenAt(address_, port_);
        return;
    }
    // Each server of the broker in turn, until one answers.
    for (;;) {
        // The loop ends only when a server opens or a non-EOleError escapes from NextServer or
        // OpenAt.
        const TBrokerServer server = broker_->NextServer();
        try {
            OpenAt(server.ComputerName, server.Port);
            return;
        } catch (const EOleError&) {
            broker_->SetUnavailable(server.ComputerName, server.Port);
        }
    }
}

void TSocketConnection::OpenAt(const std::string& address, int port) {
    if (address == LocalServerAddress) {
        appServer_ = CreateOleObject(serverName_);
        return;
    }
    if (address.empty()) throw EOleError("the connection names no server address");
    auto client = std::make_shared<TRpcClient>();
    client->SetReadTimeout(std::chrono::milliseconds(readTimeout_));
    client->SetTrustFile(trustFile_);
    client->Connect(address, port);
    std::string user = userName_;
    std::string secret = secret_;
    // The secret goes with the user: a connection without its own user never sends its own secret.
    if (user.empty()) {
        TDefaultLogon& logon = DefaultLogon();
        std::lock_guard<std::mutex> lock(logon.Mutex);
        user = logon.User;
        secret = logon.Secret;
    }
    try {
        appServer_ = OpenRemoteObject(client, serverName_, user, secret);
    } catch (const EOleError& e) {
        // The refusal is recognized by its text and raised as ELogonRefused so callers can tell it
        // from other failures.
        if (std::string(e.what()).find(RpcLogonRefusedText) != std::string::npos) throw ELogonRefused(e.what());
        throw;
    }
    // On any failure above, the client is dropped with this function's local pointer and client_
    // stays empty.
    client_ = std::move(client);
}

void TSocketConnection::Close() {
    // The server object is released first, before the connection it may depend on is closed.
    appServer_.reset();
    if (client_) client_->Disconnect();
    client_.reset();
}

Variant TSocketConnection::AppServer() const {
    if (!Connected()) return Variant();
    return Variant(appServer_);
}

void TSocketConnection::SetAppServer(AutoRef object) {
    // Anything open is closed first; with no client the new object counts as connected as soon as
    // it is set.
    Close();
    appServer_ = std::move(object);
}

}  // namespace kw
