/*
 * Serves a dispatch object named PilotWorkCenter.Counter with two methods. GetSysInfo returns the
 * SYSINFO keys and values of one company. GetCounter knows only SimpleSQL, which runs the caller's
 * statement only when KnownQuery recognizes it as a read of one listed setting, and then with the
 * setting name bound. The shared TShellData turns arguments into UTF-8 text, supplies the database
 * and turns rows into Variants. Each refusal or failure is logged under kwshell and answered with
 * an empty Variant.
 */
#include "host/CounterService.h"

#include <chrono>
#include <regex>
#include <set>

#include "platform/core/ScopeGuard.h"
#include "platform/core/SysUtils.h"
#include "services/LogUtils.h"

namespace kw {

namespace {

constexpr const char* LogName = "kwshell";
// The longest a SimpleSQL statement may run before it is stopped.
constexpr std::chrono::seconds SimpleSqlTimeLimit{2};

// Splits a comma list into trimmed names and drops empty ones: " A, ,b," gives {"A","b"}, and an
// empty list gives none, which SimpleSql takes as all columns.
std::vector<std::string> SplitColumns(const std::string& list) {
    std::vector<std::string> names;
    size_t start = 0;
    // The <= lets the segment after the last comma be read once, even when it is empty, before the
    // loop breaks.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string name = Trim(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!name.empty()) names.push_back(name);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return names;
}

}  // namespace

std::optional<TBoundQuery> KnownQuery(const std::string& sql) {
    // The statements the condition forms send: one setting of the
    // integration table, read by its name. Spacing, letter case and a
    // closing ";" may differ; the name is bound, never run as sent.
    static const std::regex setting(
        R"(^\s*SELECT\s+MA003\s+FROM\s+KWTINTMA\s+WHERE\s+MA001\s*=\s*'([^']*)'\s*;?\s*$)", std::regex::icase);
    // Only these two names pass; a well-formed statement naming any other setting is refused.
    static const std::set<std::string> knownSettings = {"StartupPortal", "Portal WS"};
    std::smatch match;
    if (!std::regex_match(sql, match, setting) || !knownSettings.count(match[1].str())) return std::nullopt;
    // The statement run is always this fixed text; the captured name goes only into the bound
    // value.
    return TBoundQuery{"SELECT MA003 FROM KWTINTMA WHERE MA001 = ?", {match[1].str()}};
}

TCounterService::TCounterService(std::shared_ptr<TShellData> data)
    : DispatchObject("PilotWorkCenter.Counter"), data_(std::move(data)) {
    AddMethod("GetSysInfo", [this](Args& a) {
        RequireArgs("GetSysInfo", a, 1);
        return GetSysInfo(data_->Utf8Of(a[0]));
    });
    AddMethod("GetCounter", [this](Args& a) {
        RequireArgs("GetCounter", a, 2);
        return GetCounter(data_->Utf8Of(a[0]), a[1]);
    });
}

Variant TCounterService::GetSysInfo(const std::string& companyUtf8) {
    DbRows rows = data_->Db().Query("SELECT INFO_KEY, INFO_VALUE FROM SYSINFO WHERE COMPANY_ID = ? ORDER BY INFO_KEY",
                                    {Trim(companyUtf8)});
    const int count = static_cast<int>(rows.rows.size());
    // The array is 2 by count: first index 0 for the key and 1 for the value, second index the
    // row; with no rows the second bound runs from 0 to -1.
    VarArray info({{0, 1}, {0, count - 1}});
    for (int i = 0; i < count; ++i) {
        info.at({0, i}) = data_->DataText(DbText(rows.rows[i][0]));
        info.at({1, i}) = data_->DataText(DbText(rows.rows[i][1]));
    }
    return Variant(std::move(info));
}

Variant TCounterService::GetCounter(const std::string& name, const Variant& params) {
    // The name is trimmed and compared without regard to case, so " simplesql" also reaches
    // SimpleSql.
    if (SameText(Trim(name), "SimpleSQL")) return SimpleSql(data_->ParamTexts(params));
    WriteAlertLog(LogName, "GetCounter: no counter named \"" + name + "\"", "D");
    return Variant();
}

Variant TCounterService::SimpleSql(const std::vector<std::string>& params) {
    const std::string sql = params.empty() ? "" : params[0];
    const std::optional<TBoundQuery> query = KnownQuery(sql);
    if (!query) {
        WriteAlertLog(LogName, "GetCounter SimpleSQL refused (not a known statement): " + sql, "D");
        return Variant();
    }
    std::vector<DbValue> values(query->Values.begin(), query->Values.end());
    DbRows rows;
    try {
        // The limit is set just before the query, and the ScopeExit puts it back to 0 ms when the
        // try block is left, whether Query returns or throws.
        data_->Db().SetTimeLimit(SimpleSqlTimeLimit);
        ScopeExit noLimit([this] { data_->Db().SetTimeLimit(std::chrono::milliseconds(0)); });
        rows = data_->Db().Query(query->Sql, values);
    } catch (const EDbError& e) {
        WriteAlertLog(LogName, std::string("GetCounter SimpleSQL failed: ") + e.what(), "D");
        return Variant();
    }
    // params[1] names the columns to return, in the order given; a single unknown name refuses the
    // whole answer.
    const std::vector<std::string> wanted = SplitColumns(params.size() > 1 ? params[1] : "");
    std::vector<size_t> picks;
    for (const std::string& name : wanted) {
        size_t i = 0;
        while (i < rows.columns.size() && !SameText(rows.columns[i], name)) ++i;
        if (i == rows.columns.size()) {
            WriteAlertLog(LogName, "GetCounter SimpleSQL: no column " + name + " in " + sql, "D");
            return Variant();
        }
        picks.push_back(i);
    }
    // With no names given, every column comes back in query order.
    if (picks.empty())
        for (size_t i = 0; i < rows.columns.size(); ++i) picks.push_back(i);
    std::vector<Variant> answer;
    // Each row becomes one Variant of its picked values; with no rows the answer has no elements.
    for (const DbRow& row : rows.rows) {
        DbRow picked;
        for (size_t i : picks) picked.push_back(row[i]);
        answer.push_back(data_->RowToVariant(picked));
    }
    return Variant::ArrayOf(std::move(answer));
}

}  // namespace kw
