// The connection of a form to the application server: address, port and the
// class name of the server object. Opening it gives the remote object
// (AppServer), an automation object called late-bound by method name.
//
// For the address "127.0.0.1" the server object is created in this process
// by class name (CreateOleObject; the class registers itself when its
// library is loaded or is found through the registry stand-in). For any other
// address the connection opens a TCP connection to a kwappserver and
// AppServer is a proxy whose calls travel as msgpack frames
// (platform/data/RpcClient.h) and the connection logs on as UserName with
// its Secret; a connection without a user of its own logs on with the
// process's default logon (SetDefaultServerLogon, which the shell sets for
// the user it runs as). The secret is kept for the logon alone: it is no
// published property and appears in no error text or log. The in-process
// server ("127.0.0.1") needs no logon. Over TCP a call waits at most ReadTimeout
// milliseconds for its answer (0: without limit); a later answer fails the
// call with an error naming the server and closes the connection.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Automation.h"
#include "platform/classes/Classes.h"

namespace kw {

class TRpcClient;
class TSimpleObjectBroker;

// The address that means "create the server object in this process".
inline constexpr const char* LocalServerAddress = "127.0.0.1";
inline constexpr int DefaultServerPort = 211;
inline constexpr int DefaultServerReadTimeoutMs = 60000;

// Raised by Open when the server refused the user name or the secret.
class ELogonRefused : public EOleError {
public:
    using EOleError::EOleError;
};

// The user and secret of connections that name no user of their own.
void SetDefaultServerLogon(const std::string& userUtf8, const std::string& secretUtf8);

class TSocketConnection : public TComponent {
    KW_CLASS(TSocketConnection)
public:
    explicit TSocketConnection(TComponent* owner);
    ~TSocketConnection() override;

    const std::string& Address() const { return address_; }
    void SetAddress(const std::string& address) { address_ = address; }
    int Port() const { return port_; }
    void SetPort(int port) { port_ = port; }
    // The class name of the server object, e.g. "ReportCounterS.dmReportCounter".
    const std::string& ServerName() const { return serverName_; }
    void SetServerName(const std::string& name) { serverName_ = name; }
    // The user (UTF-8) the connection logs on as over TCP, and its secret.
    const std::string& UserName() const { return userName_; }
    void SetUserName(const std::string& user) { userName_ = user; }
    void SetSecret(const std::string& secret) { secret_ = secret; }

    // How long a call over TCP waits for its answer, in milliseconds; 0
    // waits without limit. Takes effect at the next Open.
    int ReadTimeout() const { return readTimeout_; }
    void SetReadTimeout(int milliseconds) { readTimeout_ = milliseconds < 0 ? 0 : milliseconds; }
    // The PEM file of the certificates trusted for a server on another
    // machine (TRpcClient::SetTrustFile); "" trusts the system's. Takes
    // effect at the next Open.
    const std::string& TrustFile() const { return trustFile_; }
    void SetTrustFile(const std::string& path) { trustFile_ = path; }

    // A broker that names the server to use instead of Address and Port;
    // none by default.
    TSimpleObjectBroker* ObjectBroker() const { return broker_; }
    void SetObjectBroker(TSimpleObjectBroker* broker);

    // True while a server object is open (for TCP: and the connection holds).
    bool Connected() const;
    void SetConnected(bool connected);
    // Opens the server object; raises EOleError when it cannot be created or
    // reached. Nothing happens when already connected.
    void Open();
    void Close();

    // The server object as an automation variant; unassigned (empty) when
    // not connected.
    Variant AppServer() const;
    // Makes an object created by the caller the connection's server object.
    void SetAppServer(AutoRef object);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    // Opens the server object at one address.
    void OpenAt(const std::string& address, int port);

    TSimpleObjectBroker* broker_ = nullptr;
    std::string address_;
    int port_ = DefaultServerPort;
    std::string serverName_;
    int readTimeout_ = DefaultServerReadTimeoutMs;
    std::string trustFile_;
    std::string userName_;
    std::string secret_;
    std::shared_ptr<TRpcClient> client_;
    AutoRef appServer_;
};

}  // namespace kw
