// Reading the bills of materials the report lists from the company database:
// the parent items (BOMMC with their item records) that meet the conditions,
// each with the component lines (BOMMD) in force, in item and line order.
#pragma once

#include <string>
#include <vector>

#include "appserver/CompanyDb.h"
#include "serverlib/BomConditions.h"

namespace kw {

struct TBomLine {
    std::string LineNo;
    std::string Component;
    std::string Name;
    std::string Spec;
    std::string Unit;
    double Quantity = 0;
    double ScrapRate = 0;
    std::string EffectiveFrom;   // day text or ""
    std::string EffectiveUntil;  // day text or ""
    bool CountsTowardsCost = true;
    std::string Remark;
};

struct TBomParent {
    std::string Item;
    std::string Name;
    std::string Spec;
    std::string Unit;
    double BatchQuantity = 1;
    std::string EntryDate;
    std::string ChangeDate;
    std::vector<TBomLine> Lines;  // may be empty: no line meets the conditions
};

// The one statement that reads the report's rows, with its parameters.
struct TBomQuery {
    std::string Sql;
    std::vector<DbValue> Params;
};
TBomQuery BuildBomQuery(const TBomConditions& conditions);

// Runs the query and groups its rows by parent item. Raises EDbError.
std::vector<TBomParent> SelectBoms(TCompanyDb& db, const TBomConditions& conditions);

}  // namespace kw
