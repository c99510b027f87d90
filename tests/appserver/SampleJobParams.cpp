/*
 * Builds sample job parameters as nested variant arrays, with texts converted from UTF-8 to wide
 * strings. The single job is a three-element array of header, caption pairs and condition values.
 * The periodic job starts from the single job's result, overwrites two header entries, and appends
 * a schedule and a rules array.
 */
#include "tests/appserver/SampleJobParams.h"

#include "platform/core/CodePage.h"
#include "platform/core/SysUtils.h"

namespace kw::testing {

namespace {

// W turns a UTF-8 literal into a wide-string variant.
Variant W(const char* utf8) { return Variant(Utf8ToWide(utf8)); }

// A caption and a component name form a two-element wide-text array.
Variant Pair(const char* caption, const char* component) { return Variant::ArrayOf({W(caption), W(component)}); }

}  // namespace

// The header and captions arrays are built with low bound 1. The outer array keeps the default
// bound.
Variant Ktxr58JobParams(const std::string& user) {
    const double now = Now();
    Variant header = Variant::ArrayOf(
        1, {W("KTXR58"), Variant(14), Variant(10), W("DEMO"), W(user.c_str()), W("KWTDEMO"), Variant::FromDate(now),
            W("KTXR58S.Class1"), W("R"), Variant(0), Variant::FromDate(now), W(""), Variant(1), W("")});
    // There are ten caption pairs, one per condition, in the same order as the ten entries of
    // values.
    Variant captions = Variant::ArrayOf(
        1, {Pair("选择品号", "sp01"), Pair("选择录入日期", "sp02"), Pair("选择更改日期", "sp03"),
            Pair("不同品号分页", "chk04"), Pair("选择有效日期", "me05"), Pair("仅打印纳入标准成本元件品号", "chk06"),
            Pair("签核", "grpSignIn"), Pair("页脚", "grpNote"), Pair("日期类型", "cboDateType"),
            Pair("制表日期", "edPrintDate")});
    Variant items = Variant::ArrayOf({W("\x05"), Variant::ArrayOf({W("FG-CH01"), W("人体工学办公椅")}),
                                      Variant::ArrayOf({W("FG-CH02"), W("会议椅")}),
                                      Variant::ArrayOf({W("FG-DK01"), W("电动升降办公桌")})});
    Variant values = Variant::ArrayOf(
        1, {items, Variant::ArrayOf({W("\x04"), W("20230101"), W("20231231")}),
            Variant::ArrayOf({W("\x04"), W(""), W("")}), W("N"), W("20240101"), W("Y"),
            Variant::ArrayOf({W("每页打印签核"), Variant(false), W("S01"), W("制表:"), W("审核:"), W("核准:")}),
            Variant::ArrayOf({W("每页打印页脚"), Variant(false), W("F01"), W("本报表仅供内部使用"),
                              W("如有疑问请联系生管部"), W("")}),
            Variant::ArrayOf({Variant(1), W("公历 YYYYMMDD")}), W("20240115")});
    return Variant::ArrayOf({header, captions, values});
}

Variant Ktxr58PeriodicJobParams(const std::string& user) {
    Variant single = Ktxr58JobParams(user);
    // The two header entries are overwritten in the single job's returned array. The indices are
    // applied through Variant's element access.
    single[0][9] = W("r");
    single[0][10] = Variant(2);
    Variant cycle = Variant::ArrayOf({Variant(2), Variant::ArrayOf({Variant(0), W("1"), W("5")})});
    Variant schedule = Variant::ArrayOf({W("Y"), W("06:30"), cycle, Variant::ArrayOf({W("20240201"), Variant(0)})});
    // Fields are split into separate literals after each "\x03". Otherwise a following hex digit,
    // such as the 1 or 0 here, would be read as part of the escape.
    Variant rules = Variant::ArrayOf({Variant(1), W("0\x03sp02\x03Y\x03-1\x03"
                                                    "1\x03"
                                                    "1\x03"
                                                    "0\x03N\x03"
                                                    "0\x03"
                                                    "0\x03"
                                                    "0\x03"
                                                    "0\x03"
                                                    "2")});
    // The first three elements are reused unchanged, and schedule and rules become elements 3 and
    // 4.
    return Variant::ArrayOf({single[0], single[1], single[2], schedule, rules});
}

}  // namespace kw::testing
