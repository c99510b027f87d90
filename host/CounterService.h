// The shell's counter service: the company's system information and named
// counters.
//
//   GetSysInfo(var company)                 -> [0..1, 0..n-1]: key at [0, i], value at [1, i]
//   GetCounter(name, var params, [company, database]) -> the counter's answer
//
// Counters:
//   "SIMPLESQL"  params [statement, columns]: answers the rows of one of the
//                statements the condition forms send (KnownQuery: the
//                settings "StartupPortal" and "Portal WS" of the
//                integration table, whatever their spacing and case), each row an array
//                of column texts, only the named columns (comma-separated;
//                "" = all) in that order. The statement's values are bound,
//                never run as sent; any other statement is refused, logged,
//                and answered with an empty result: a client may not run SQL
//                of its choosing. A statement that runs longer than 2 s is
//                stopped, logged and answered empty.
// An unknown counter answers unassigned.
#pragma once

#include <memory>
#include <optional>

#include "host/ShellData.h"
#include "platform/core/Automation.h"

namespace kw {

class TCounterService : public DispatchObject {
public:
    explicit TCounterService(std::shared_ptr<TShellData> data);

    Variant GetSysInfo(const std::string& companyUtf8);
    Variant GetCounter(const std::string& name, const Variant& params);

private:
    Variant SimpleSql(const std::vector<std::string>& params);
    std::shared_ptr<TShellData> data_;
};

// A statement the counter runs: its SQL with "?" placeholders, and the
// values that fill them.
struct TBoundQuery {
    std::string Sql;
    std::vector<std::string> Values;
};

// The known statement a client's text stands for, or none. Known: the
// portal settings the condition forms read, "SELECT MA003 FROM KWTINTMA
// WHERE MA001 = '<StartupPortal|Portal WS>'" (blanks and a trailing ";"
// free, keywords in any case).
std::optional<TBoundQuery> KnownQuery(const std::string& sql);

}  // namespace kw
