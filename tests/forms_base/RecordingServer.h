// A server object for form tests that stands between the form and the real
// one: it passes every call on, keeps the names of the calls, and answers a
// set text instead of passing on the methods named in Refuse, or raises the
// set text for the methods named in Raise.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <memory>

#include "forms/base/BaseGene.h"
#include "platform/core/Automation.h"
#include "platform/data/SocketConn.h"

namespace kw::testing {

class TRecordingServer : public AutoObject {
public:
    explicit TRecordingServer(Variant server) : server_(std::move(server)) {}
    std::string className() const override { return "Recording.Server"; }
    Variant Invoke(const std::string& method, Args& args) override {
        Calls.push_back(method);
        if (const auto refusal = Refuse.find(method); refusal != Refuse.end()) return Variant(refusal->second);
        if (const auto failure = Raise.find(method); failure != Raise.end()) throw EOleError(failure->second);
        return server_.toObject()->Invoke(method, args);
    }
    std::vector<std::string> Calls;
    std::map<std::string, std::string> Refuse, Raise;

private:
    Variant server_;
};

// Puts a recording server between an initialised form and its server object,
// for the form's own calls and its datasets alike.
inline std::shared_ptr<TRecordingServer> RecordServerCalls(TfrmBaseGene* form) {
    auto server = std::make_shared<TRecordingServer>(form->AppServer);
    form->AppServer = Variant(AutoRef(server));
    form->MainMidas->SetAppServer(server);
    return server;
}

}  // namespace kw::testing
