// The scheme pane's list of one user's schemes as the form loads it
// (LoadTable, the client dataset of "pvdConSave" opened through the report
// counter of this process, one list item per scheme, sorted by name), with
// 100, 1,000 and 10,000 stored schemes and as many of another user beside
// them. Growth should stay near n log n: compare each count with ten times
// the one before it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "appserver/CompanyDb.h"
#include "forms/report/Ktxr58CF.h"
#include "platform/ui/ListViews.h"
#include "tests/forms_base/FakeHost.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

struct TSchemeForm {
    fs::path folder = fs::temp_directory_path() / ("kwt_schemepane_" + std::to_string(::getpid()));
    TfrmKtxr58* Form = nullptr;

    explicit TSchemeForm(int schemes) {
        fs::create_directories(folder);
        const std::string database = (folder / ("Company" + std::to_string(schemes) + ".db")).string();
        {
            auto db = OpenCompanyDb(database);
            TDbTransaction transaction(*db);
            const std::string values(200, 'v');
            for (int i = 0; i < schemes; ++i)
                for (const char* user : {"DS", "LIMEI"})
                    db->Execute("INSERT INTO CONSAVE VALUES (?, ?, '20240101', 'KTXR58', 'a.text;b.checked;', ?)",
                                {std::to_string(7919 * i % 1000003), std::string(user), values});
            transaction.Commit();
        }
        ::setenv("KWT_REGISTRY", "/nonexistent/none.reg", 1);
        ::setenv("KWT_COMPANY_DB", database.c_str(), 1);
        Form = CreateForm<TfrmKtxr58>(nullptr);
        Form->SetModuleFileName("/opt/kwt/KTXR58C.so");
        Form->HostObject = Variant(AutoRef(std::make_shared<testing::FakeHost>()));
        Form->Initialize(Variant::ArrayOf({Variant("DS"), Variant("DEMO"), Variant("KWDEMO"), Variant(0), Variant()}));
    }
    ~TSchemeForm() {
        Form->Free();
        fs::remove_all(folder);
    }
};

void LoadSchemeList(benchmark::State& state) {
    const int schemes = static_cast<int>(state.range(0));
    TSchemeForm pane(schemes);
    if (!pane.Form->AppServer.isDispatch()) state.SkipWithError("no server object");
    for (auto _ : state) {
        if (!pane.Form->LoadSchemeList()) state.SkipWithError("the list did not load");
        if (pane.Form->lstCondition->Items()->Count() != schemes) state.SkipWithError("schemes are missing");
    }
    state.SetItemsProcessed(state.iterations() * schemes);
}
BENCHMARK(LoadSchemeList)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kw
