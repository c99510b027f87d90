// OK pressed on the KTXR58 form until the job number is back (the job
// parameter array collected and checked, made wide text, sent with Request
// and stored durably by a kwappserver over loopback, the answer taken),
// against the floor of the same run: the bare echo of the same array over a
// connection of its own to the same server. Counters: ok_us and echo_us per
// submission, ratio = ok / echo (goal: at most 2 x echo plus one durable
// insert, which the server's own Request bench shows).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "forms/report/Ktxr58CF.h"
#include "platform/data/RpcClient.h"
#include "platform/data/SocketConn.h"
#include "platform/ui/Buttons.h"
#include "tests/appserver/ServerProcess.h"
#include "tests/forms_base/FakeHost.h"

namespace kw {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void OkToAnswer(benchmark::State& state) {
    testing::TTempFolder folder;
    testing::TServerProcess server(folder.File("Company.db"), folder.File("server.log"));
    ::setenv("KWT_REGISTRY", "/nonexistent/none.reg", 1);
    ::setenv("KWT_COMPANY_DB", folder.File("Client.db").c_str(), 1);
    auto* form = CreateForm<TfrmKtxr58>(nullptr);
    form->SetModuleFileName("/opt/kwt/KTXR58C.so");
    form->HostObject = Variant(AutoRef(std::make_shared<testing::FakeHost>()));
    form->Initialize(Variant::ArrayOf({Variant("DS"), Variant("DEMO"), Variant("KWDEMO"), Variant(0), Variant()}));
    // Over the loopback connection to the server, not the object in this process.
    form->MainMidas->Close();
    form->MainMidas->SetAddress("localhost");
    form->MainMidas->SetPort(server.Port());
    form->MainMidas->Open();
    form->AppServer = form->MainMidas->AppServer();
    form->CloseAfterSubmit = false;
    form->ShowSubmitInfo = false;

    auto echo = std::make_shared<TRpcClient>();
    echo->Connect("127.0.0.1", server.Port());
    double okTotal = 0, echoTotal = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        form->btnOk->Click();
        const Clock::time_point answered = Clock::now();
        Args args{form->JobParams};
        benchmark::DoNotOptimize(echo->Call("@Echo", args));
        const Clock::time_point echoed = Clock::now();
        if (form->ResultCode != 1) state.SkipWithError("the submission failed");
        okTotal += Seconds(answered - start);
        echoTotal += Seconds(echoed - answered);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ok_us"] = 1e6 * okTotal / iterations;
    state.counters["echo_us"] = 1e6 * echoTotal / iterations;
    state.counters["ratio"] = okTotal / echoTotal;
    form->Free();
}
BENCHMARK(OkToAnswer)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace kw
