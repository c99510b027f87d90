/*
 * Opens one connection to the first application server of the client settings when constructed and
 * relays method calls on its server object. Automation errors become EShellServerError with a
 * readable reason. CallRows also checks the shape of list answers, and AnswerText and AnswerTexts
 * read entries from such rows as UTF-8, decoding them from GBK.
 */
#include "host/ShellServer.h"

#include "appserver/ReportCounter.h"
#include "host/ShellData.h"
#include "platform/core/CodePage.h"
#include "platform/data/SocketConn.h"
#include "services/BatonINI.h"

namespace kw {

TShellServer::TShellServer() : connection_(std::make_unique<TSocketConnection>(nullptr)) {
    const TBatonIniC settings;
    const Variant& servers = settings.ServerList;
    // The server list is a two-dimensional array with servers along dimension 2; an empty second
    // dimension means no server is named.
    if (!servers.isArray() || servers.dimCount() != 2 || servers.high(2) < servers.low(2))
        throw EShellServerError(
            "the client settings " +
            (settings.SettingsFileName.empty() ? std::string("(BatonC.ini)") : settings.SettingsFileName) +
            " name no application server");
    // Only the first server is used: row 0 gives its address and row 1 its port.
    const int entry = servers.low(2);
    connection_->SetServerName(ReportCounterClassName);
    connection_->SetAddress(VarToStr(servers.array().at({0, entry})));
    connection_->SetPort(servers.array().at({1, entry}).toInt());
    // The settings give seconds and the connection takes milliseconds, so 30 becomes 30000.
    connection_->SetReadTimeout(settings.ReadTimeoutSeconds * 1000);
    const std::string where =
        connection_->Address() == LocalServerAddress
            ? std::string("the application server object in this process")
            : "the application server " + connection_->Address() + ":" + std::to_string(connection_->Port());
    try {
        connection_->Open();
    } catch (const ELogonRefused&) {
        throw EShellServerError(where +
                                " refused the logon: the user name or the secret is not right (the secret comes "
                                "from --secret-file or KWT_SECRET)");
    } catch (const EOleError& e) {
        throw EShellServerError("cannot reach " + where + ": " + e.what());
    }
}

TShellServer::~TShellServer() = default;

Variant TShellServer::Call(const std::string& method, Args args) {
    try {
        return connection_->AppServer().toObject()->Invoke(method, args);
    } catch (const EOleError& e) {
        throw EShellServerError(e.what());
    }
}

std::vector<Variant> TShellServer::CallRows(const std::string& method, Args args, size_t entries) {
    const Variant answer = Call(method, std::move(args));
    std::vector<Variant> rows;
    if (answer.isArray())
        for (const Variant& row : answer.array().items())
            if (row.isArray() && row.dimCount() == 1 && row.array().size() >= entries) rows.push_back(row);
    // Any row that is not a one-dimensional array with enough entries makes the counts differ.
    // Example: 4 rows with entries 3, one of them holding 2, keeps 3, and 3 differs from 4, so the
    // call raises. An empty array answers an empty vector.
    if (!answer.isArray() || rows.size() != answer.array().size())
        throw EShellServerError("the application server answered " + method + " with rows of another shape");
    return rows;
}

// index counts from the row's low bound, so with a low bound of 1, index 0 reads row[1].
std::string AnswerText(const Variant& row, int index) { return DataTextUtf8(row[row.low() + index], CP_GBK); }

std::vector<std::string> AnswerTexts(const Variant& row, int index) {
    std::vector<std::string> texts;
    const Variant& items = row[row.low() + index];
    if (items.isArray())
        for (const Variant& item : items.array().items()) texts.push_back(DataTextUtf8(item, CP_GBK));
    return texts;
}

}  // namespace kw
