/*
 * Turns TBomConditions into one parameterised query over the BOMMC parents, BOMMD lines and INVMB
 * names. Its rows, ordered by parent and line number, are folded into parents that each hold their
 * lines. Parameters are appended in the same order as their placeholders appear: those of the join
 * first, then those of the where clause.
 */
#include "serverlib/BomSelection.h"

namespace kw {

namespace {

// Column positions of the query's rows.
enum BomColumn {
    // The order must match the columns of SelectPart; a column added to one needs its place in the
    // other.
    colParent,
    colParentName,
    colParentSpec,
    colParentUnit,
    colBatch,
    colEntered,
    colChanged,
    colLineNo,
    colComponent,
    colName,
    colSpec,
    colUnit,
    colQuantity,
    colScrap,
    colFrom,
    colUntil,
    colCost,
    colRemark
};

constexpr const char* SelectPart =
    "SELECT C.MC001, P.MB002, P.MB003, P.MB004, C.MC002, C.MC003, C.MC004, "
    "D.MD002, D.MD003, M.MB002, M.MB003, M.MB004, D.MD004, D.MD005, D.MD006, D.MD007, D.MD008, D.MD009 "
    "FROM BOMMC C LEFT JOIN INVMB P ON P.MB001 = C.MC001 ";

// A blank bound adds nothing. For example, {"A", ""} adds " AND column >= ?" and the single
// parameter "A".
void AddBounds(const std::string& column, const TTextRange& range, std::string& where, std::vector<DbValue>& params) {
    if (!range.Begin.empty()) {
        where += " AND " + column + " >= ?";
        params.emplace_back(range.Begin);
    }
    if (!range.End.empty()) {
        where += " AND " + column + " <= ?";
        params.emplace_back(range.End);
    }
}

}  // namespace

TBomQuery BuildBomQuery(const TBomConditions& conditions) {
    TBomQuery query;
    // The line conditions sit in the join, so that a parent item whose lines
    // are all left out still appears (with no lines).
    std::string join = "LEFT JOIN BOMMD D ON D.MD001 = C.MC001";
    if (!conditions.EffectiveDate.empty()) {
        // A blank from or until date leaves that side open; the effective date is bound twice,
        // once per placeholder.
        join += " AND (D.MD006 = '' OR D.MD006 <= ?) AND (D.MD007 = '' OR D.MD007 >= ?)";
        query.Params.emplace_back(conditions.EffectiveDate);
        query.Params.emplace_back(conditions.EffectiveDate);
    }
    if (conditions.CostLinesOnly) join += " AND D.MD008 = 'Y'";
    join += " LEFT JOIN INVMB M ON M.MB001 = D.MD003 ";

    std::string where = "WHERE 1 = 1";
    if (conditions.ItemsAsList) {
        where += " AND C.MC001 IN (";
        for (size_t i = 0; i < conditions.ItemList.size(); ++i) {
            where += i == 0 ? "?" : ", ?";
            query.Params.emplace_back(conditions.ItemList[i]);
        }
        where += conditions.ItemList.empty() ? "NULL)" : ")";
    } else {
        AddBounds("C.MC001", conditions.ItemRange, where, query.Params);
    }
    AddBounds("C.MC003", conditions.EntryDates, where, query.Params);
    // A change-date range leaves out parents that have no change date at all.
    if (!conditions.ChangeDates.IsOpen()) {
        where += " AND C.MC004 <> ''";
        AddBounds("C.MC004", conditions.ChangeDates, where, query.Params);
    }
    query.Sql = SelectPart + join + where + " ORDER BY C.MC001, D.MD002";
    return query;
}

std::vector<TBomParent> SelectBoms(TCompanyDb& db, const TBomConditions& conditions) {
    const TBomQuery query = BuildBomQuery(conditions);
    const DbRows rows = db.Query(query.Sql, query.Params);
    std::vector<TBomParent> parents;
    for (const DbRow& row : rows.rows) {
        const std::string item = DbText(row[colParent]);
        // The rows are sorted by parent item, so a new parent starts whenever the item changes
        // from the row before.
        if (parents.empty() || parents.back().Item != item) {
            parents.push_back({item,
                               DbText(row[colParentName]),
                               DbText(row[colParentSpec]),
                               DbText(row[colParentUnit]),
                               DbReal(row[colBatch], 1),
                               DbText(row[colEntered]),
                               DbText(row[colChanged]),
                               {}});
        }
        // A parent with no matching lines comes back from the left join as one row whose line
        // columns are null; it keeps its parent but gets no line.
        if (DbIsNull(row[colLineNo])) continue;
        parents.back().Lines.push_back({DbText(row[colLineNo]), DbText(row[colComponent]), DbText(row[colName]),
                                        DbText(row[colSpec]), DbText(row[colUnit]), DbReal(row[colQuantity]),
                                        DbReal(row[colScrap]), DbText(row[colFrom]), DbText(row[colUntil]),
                                        DbText(row[colCost]) == "Y", DbText(row[colRemark])});
    }
    return parents;
}

}  // namespace kw
