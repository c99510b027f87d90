// Reaching the application server the way the condition forms do: through
// a TSocketConnection, either created in this process by class name (address
// "127.0.0.1") or over TCP from a kwappserver child process.
#pragma once

#include <memory>
#include <string>
#include <tuple>

#include "appserver/CompanyDb.h"
#include "appserver/ReportCounter.h"
#include "platform/core/CodePage.h"
#include "platform/data/SocketConn.h"
#include "tests/appserver/Engines.h"
#include "tests/appserver/ServerProcess.h"

namespace kw::testing {

enum class TTransport { InProcess, Tcp };

inline std::string TransportName(TTransport transport) {
    return transport == TTransport::InProcess ? "InProcess" : "Tcp";
}

// Data text as a form sends it: bytes of code page 936.
inline Variant Data(const std::string& utf8) { return Variant(Utf8ToCodePage(utf8, 936)); }
// A data text the server answered, as UTF-8.
inline std::string Utf8Of(const Variant& value) {
    return value.type() == VarType::WideString ? WideToUtf8(value.toWide()) : CodePageToUtf8(VarToStr(value), 936);
}

// An opened connection to a kwappserver on this machine, logged on as user
// (by default the administrator, who may act for every user).
inline std::unique_ptr<TSocketConnection> ConnectTcp(int port, const std::string& user = TestAdministrator,
                                                     const std::string& secret = TestAdministratorSecret) {
    auto connection = std::make_unique<TSocketConnection>(nullptr);
    connection->SetServerName(ReportCounterClassName);
    connection->SetAddress("localhost");
    connection->SetPort(port);
    connection->SetUserName(user);
    connection->SetSecret(secret);
    connection->Open();
    return connection;
}

// One new database on an engine (a file in a temporary folder or a
// PostgreSQL database), served in-process or by a kwappserver started with
// the options given.
class TServedDatabase {
public:
    explicit TServedDatabase(TTransport transport, const TServerOptions& options = {})
        : TServedDatabase(transport, TEngine::SQLite, options) {}
    TServedDatabase(TTransport transport, TEngine engine, const TServerOptions& options = {})
        : transport_(transport), location_(NewDatabaseOn(engine, folder_)) {
        if (transport == TTransport::Tcp)
            server_ = std::make_unique<TServerProcess>(DatabasePath(), folder_.File("server.log"), options);
        else
            SetCompanyDbPath(DatabasePath());
    }
    ~TServedDatabase() {
        if (transport_ == TTransport::InProcess) SetCompanyDbPath("");
    }

    // The file's path or the database's connection URI.
    std::string DatabasePath() const { return location_; }
    TServerProcess* Server() { return server_.get(); }

    // A new, opened connection (one server object with its own state).
    std::unique_ptr<TSocketConnection> Connect() const {
        if (transport_ == TTransport::Tcp) return ConnectTcp(server_->Port());
        auto connection = std::make_unique<TSocketConnection>(nullptr);
        connection->SetServerName(ReportCounterClassName);
        connection->SetAddress(LocalServerAddress);
        connection->Open();
        return connection;
    }

private:
    TTransport transport_;
    TTempFolder folder_;
    std::string location_;
    std::unique_ptr<TServerProcess> server_;
};

// Tests of the server's methods, each case on each transport and engine.
using TServedCase = std::tuple<TTransport, TEngine>;

inline const auto AllServedCases =
    ::testing::Combine(::testing::Values(TTransport::InProcess, TTransport::Tcp), AllEngines);

inline std::string ServedCaseName(const ::testing::TestParamInfo<TServedCase>& info) {
    return TransportName(std::get<0>(info.param)) + "_" + EngineName(std::get<1>(info.param));
}

class ServedDatabaseTest : public ::testing::TestWithParam<TServedCase> {
protected:
    void SetUp() override {
        if (const std::string why = EngineMissing(Engine()); !why.empty()) GTEST_SKIP() << why;
        // The jobs stay as the methods stored them.
        database_ = std::make_unique<TServedDatabase>(std::get<0>(GetParam()), Engine(), NoJobRunner);
    }
    TEngine Engine() const { return std::get<1>(GetParam()); }
    TServedDatabase& Database() { return *database_; }

private:
    std::unique_ptr<TServedDatabase> database_;
};

// Calls a method of a connection's server object, keeping the arguments.
inline Variant Call(TSocketConnection& connection, const std::string& method, Args& args) {
    return connection.AppServer().toObject()->Invoke(method, args);
}
inline Variant Call(TSocketConnection& connection, const std::string& method, Args&& args = {}) {
    Args kept = std::move(args);
    return Call(connection, method, kept);
}

}  // namespace kw::testing
