// The bills-of-materials report of KTXR58S for N parent items of 10 lines
// each (N = 1,000 and 10,000), run through the library's controller as a
// design run does (one job folder; the job's output bits ask for the PDF
// (1) or the HTML page (2)), against the bare statement that reads the same
// rows, timed in the same iteration. Counters: sql_ms, the
// bare statement's time; ratio, report time over statement time (goal: at
// most 3); rows, the rows read. Growth: compare the two sizes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>

#include "appserver/CompanyDb.h"
#include "forms/base/SvrController.h"
#include "platform/core/CodePage.h"
#include "platform/data/RpcCodec.h"
#include "platform/os/DynLib.h"
#include "serverlib/BomConditions.h"
#include "serverlib/BomSelection.h"
#include "tests/os/ScopedEnvironment.h"

namespace {

using namespace kw;
using Clock = std::chrono::steady_clock;

// Each parent gets exactly this many BOMMD lines, the l-th using Components[l], so Components must
// hold at least this many entries.
constexpr int LinesPerParent = 10;
const char* const Components[] = {"RM-FOAM01", "RM-FAB01",  "RM-PLY01", "HW-SCR01", "HW-NUT01",
                                  "PT-GAS01",  "PT-CAST01", "PT-ARM01", "PK-BOX01", "RM-GLUE01"};

// One demo database per size, filled once for the whole run.
class BenchInstallation {
public:
    // Members are built in declaration order, so scratch_ exists before registry_ and database_
    // call its Write and Path; KWT_REGISTRY then names a registry file in the scratch folder whose
    // ServerPath points at the folder's Server subfolder, and KWT_COMPANY_DB names Company.db
    // there.
    explicit BenchInstallation(int parents)
        : registry_("KWT_REGISTRY", scratch_.Write("registry.reg",
                                                   "[HKEY_LOCAL_MACHINE\\Software\\KWT\\Baton]\n"
                                                   "\"ServerPath\"=\"" +
                                                       scratch_.Path() + "Server\"\n")),
          database_("KWT_COMPANY_DB", scratch_.Path() + "Company.db") {
        // The database is opened only after both environment variables have been set by the
        // initialisers.
        auto db = OpenCompanyDb();
        // Every insert runs inside this one transaction, and Commit is reached only when all of
        // them succeed.
        TDbTransaction transaction(*db);
        for (int p = 0; p < parents; ++p) {
            char item[32];
            // Item numbers are padded to six digits, so p = 42 gives BENCH-000042, which lies
            // inside the BENCH-000000 to BENCH-999999 range that Values asks for.
            std::snprintf(item, sizeof item, "BENCH-%06d", p);
            db->Execute("INSERT INTO INVMB (MB001, MB002, MB003) VALUES (?, '基准测试主件', '规格 1200x600')",
                        {std::string(item)});
            db->Execute("INSERT INTO BOMMC (MC001, MC003) VALUES (?, '20240101')", {std::string(item)});
            for (int l = 0; l < LinesPerParent; ++l) {
                char lineNo[8];
                // Line numbers are (l + 1) * 10 in four digits, so l = 0 gives 0010 and l = 9
                // gives 0100; the buffer of 8 holds them with the terminator.
                std::snprintf(lineNo, sizeof lineNo, "%04d", (l + 1) * 10);
                db->Execute(
                    "INSERT INTO BOMMD (MD001, MD002, MD003, MD004, MD005, MD009) VALUES (?, ?, ?, ?, 0.02, "
                    "'备注')",
                    {std::string(item), std::string(lineNo), std::string(Components[l]), 1.0 + l});
            }
        }
        transaction.Commit();
    }
    // The scratch folder path, with the same trailing separator the constructor relies on when it
    // appends file names.
    std::string Path() const { return scratch_.Path(); }

private:
    // Declared first, so it is destroyed last, after both environment variables are restored.
    testing::ScratchFolder scratch_;
    testing::ScopedEnv registry_, database_;
};

// The same condition array goes into the stored job, into the run array and into
// ReadBomConditions, so the report and the bare statement select the same parents.
Variant Values() {
    auto range = [](const char* begin, const char* end) {
        return Variant::ArrayOf({Variant("\x04"), Variant(begin), Variant(end)});
    };
    auto block = [] {
        return Variant::ArrayOf({Variant(""), Variant(false), Variant(""), Variant(""), Variant(""), Variant("")});
    };
    return Variant::ArrayOf(
        1, {range("BENCH-000000", "BENCH-999999"), range("", ""), range("", ""), Variant("N"), Variant(""),
            Variant("N"), block(), block(), Variant::ArrayOf({Variant(1), Variant("")}), Variant("20240115")});
}

// A stored job whose header asks for the given output bits.
void StoreJob(TCompanyDb& db, const std::string& jobNumber, int outputFlags) {
    // Only element 13 of the header is filled, with the output bits; the rest stay at their
    // defaults.
    Variant header = Variant::Array(1, 14);
    header[13] = Variant(outputFlags);
    db.Execute("INSERT INTO JOBS (JOBNO, SUBMITTED, ORIGIN, PARAMS) VALUES (?, '2024-01-15 08:00:00.000', 'L', ?)",
               {jobNumber, DbBlob{EncodeVariant(Variant::ArrayOf({header, Variant::Array(1, 10), Values()}))}});
}

// The run handed to the controller; its first element is the job number that StoreJob stored, and
// its sixth repeats Values().
Variant RunArray(const std::string& jobNumber) {
    return Variant::ArrayOf({Variant(jobNumber), Variant(""), Variant("DEMO"), Variant("DS"), Variant("KWTDEMO"),
                             Values(), Variant(1), Variant("R"), Variant("202401150001"), Variant(3), Variant(0),
                             Variant("936")});
}

void BM_ReportAgainstBareSql(benchmark::State& state) {
    const int parents = static_cast<int>(state.range(0));
    BenchInstallation installation(parents);
    DynLib library(KTXR58S_PATH);
    auto getController = library.Function<TDLLSvrController*()>("GetSvrController");
    if (!getController) {
        state.SkipWithError("KTXR58S not loadable");
        return;
    }
    std::unique_ptr<TDLLSvrController> controller(getController());
    const int outputFlags = static_cast<int>(state.range(1));
    // The output bits are appended to the job number, so the PDF run and the HTML run each get
    // their own job.
    const std::string jobNumber = "2024011500000" + std::to_string(outputFlags);
    auto db = OpenCompanyDb();
    StoreJob(*db, jobNumber, outputFlags);
    const Variant run = RunArray(jobNumber);
    // The bare statement is built once, outside the loop, from the same conditions the report
    // reads.
    const TBomQuery query = BuildBomQuery(ReadBomConditions(Values(), Variant()));

    double reportSeconds = 0, sqlSeconds = 0;
    size_t rows = 0;
    for (auto _ : state) {
        // Three clock reads bracket the statement and then the report, in the same iteration.
        const auto sqlStart = Clock::now();
        rows = db->Query(query.Sql, query.Params).rows.size();
        const auto reportStart = Clock::now();
        controller->Execute(run);
        const auto end = Clock::now();
        const double report = std::chrono::duration<double>(end - reportStart).count();
        sqlSeconds += std::chrono::duration<double>(reportStart - sqlStart).count();
        reportSeconds += report;
        // With UseManualTime the reported time is the report's alone; the statement's time only
        // feeds sql_ms and ratio.
        state.SetIterationTime(report);
    }
    std::u16string error;
    controller->GetErrorText(error);
    // The error text is read once, after all iterations; a non-empty one marks the whole run as
    // failed.
    if (!error.empty()) state.SkipWithError(WideToUtf8(error).c_str());
    // Rows read by the last iteration's statement.
    state.counters["rows"] = static_cast<double>(rows);
    // Average statement time in milliseconds: three iterations totalling 0.6 s give 200.
    state.counters["sql_ms"] = 1000 * sqlSeconds / state.iterations();
    // Total report time over total statement time: 1.5 s over 0.6 s gives 2.5, within the goal of
    // 3.
    state.counters["ratio"] = reportSeconds / sqlSeconds;
}
// ArgsProduct makes four runs (1,000 or 10,000 parents, each with output bits 1 and 2), each fixed
// at three iterations.
BENCHMARK(BM_ReportAgainstBareSql)
    ->ArgNames({"parents", "outputs"})
    ->ArgsProduct({{1000, 10000}, {1, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
