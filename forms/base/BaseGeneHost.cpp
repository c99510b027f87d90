// TfrmBaseGene: the shell's services as the base form uses them — system
// information and (release 9) counters through the counter service, and
// validator queries and (release 9) value checks.
#include "forms/base/BaseGene.h"

#include "platform/core/Automation.h"
#include "platform/core/CodePage.h"
#include "platform/ui/Mask.h"
#include "platform/core/SysUtils.h"
#include "services/CodeConverter.h"
#include "services/LibStrs.h"

namespace kw {

#if KWT_RELEASE >= 9
namespace {

// The captions of the four item-category schemes (SYS007..SYS010) when the
// company has none of its own (release 7 has no defaults).
std::string DefaultSysInfoCaption(const std::string& upperKey, bool english) {
    static const char* const English[] = {"Inv.Cate.1", "Inv.Cate.2", "Inv.Cate.3", "Inv.Cate.4"};
    static const char* const Chinese[] = {"商品分类方式一", "商品分类方式二", "商品分类方式三", "商品分类方式四"};
    // The last character picks the entry: '7' gives 0 and '0' gives 3.
    const int index = upperKey.back() == '0' ? 3 : upperKey.back() - '7';
    return english ? English[index] : DesignText(Chinese[index]);
}

}  // namespace
#endif

// ---------------------------------------------------------------- System information

std::string TfrmBaseGene::GetSysInfo(const std::string& key) {
    std::string result;
    try {
        // An empty key reloads the cache from the counter service and returns "". The answer's
        // first row holds the names and its second the values, stored as "name=value".
        if (key.empty()) {
            if (CounterService.isDispatch() && SysInfoCache) {
                Args args{Variant(CompanyId)};
                const Variant table = CounterService.toObject()->Invoke("GetSysInfo", args);
                SysInfoCache->Clear();
                if (table.isArray() && table.dimCount() == 2)
                    for (int i = table.low(2); i <= table.high(2); ++i)
                        SysInfoCache->Add(VarToStr(table.array().at({0, i})) + "=" +
                                          VarToStr(table.array().at({1, i})));
            }
            return {};
        }
        if (SysInfoCache) {
            const int index = SysInfoCache->IndexOfName(key);
            // The text after "key=" is the value; a missing name or a failure leaves it "".
            if (index >= 0) result = SysInfoCache->Strings(index).substr(key.size() + 1);
        }
    } catch (const Exception&) {
        result.clear();
    }
#if KWT_RELEASE >= 9
    const std::string upperKey = UpperCase(key);
    // The default captions return before the conversion below. English is chosen when the screen
    // code page is "437".
    if (result.empty() && upperKey >= "SYS007" && upperKey <= "SYS010" && upperKey.size() == 6)
        return DefaultSysInfoCaption(upperKey, UICodePage() == "437");
#endif
    if (Converted() && KwConverter()) result = VarToStr(KwConverter()->ConvertDBVariant(Variant(result)));
    return result;
}

// ---------------------------------------------------------------- Validator

bool TfrmBaseGene::ValidatorQuery(const std::string& table, const std::string& kind, bool queryMode, Variant& result,
                                  const Variant& params) {
    // Parameters are converted to the database form before the query.
    const Variant dbParams = KwConverter() ? KwConverter()->ConvertToDBVariant(params) : params;
    if (!Validator.isDispatch()) return false;
    AutoRef validator = Validator.toObject();
    // ProductID and BaseLimited are set before every call, and a failure to set them is ignored.
    try {
        validator->PutProperty("ProductID", Variant(ProductId));
    } catch (const Exception&) {
    }
    try {
        validator->PutProperty("BaseLimited", Variant(LimitText));
    } catch (const Exception&) {
    }
    bool ok = false;
    try {
        // The service writes its answer into the fifth argument, so it is read back from args. A
        // failing call returns false and leaves Result as it was.
        Args args{Variant(table), Variant(kind), Variant(DatabaseName), dbParams, result};
        ok = validator->Invoke(queryMode ? "QueryData" : "CheckValue", args).toBool();
        result = args[4];
    } catch (const Exception&) {
        return false;
    }
    if (Converted() && KwConverter()) result = KwConverter()->ConvertDBVariant(result);
    return ok;
}

#if KWT_RELEASE >= 9
bool TfrmBaseGene::ValidateValue(const std::string& table, const std::string& kind, const std::string& msgType,
                                 int index, Variant& value, const Variant& params) {
    // Leaving towards Cancel checks nothing: the user is leaving the form.
    if (LeavingThroughCancel()) return true;
    Variant answer;
    // Index -2 asks for QueryData instead of CheckValue. Empty parameters skip the query, so Value
    // is cleared and the check passes.
    if (!VarIsEmptyOrNull(params) && !ValidatorQuery(table, kind, index == -2, answer, params)) {
        const std::string notFound = GetCatalogText("I", "000008");
        if (msgType == "E") ShowCatalogMessages("E;000001;" + notFound);
        if (msgType == "W") ShowCatalogMessages("W;000004;" + notFound);
        return false;
    }
    value = Variant();
    if (VarIsEmptyOrNull(answer)) return true;
    // For example, with an answer indexed 0..2, Index 1 gives the second element and Index 5 gives
    // the whole answer.
    const bool inside = answer.isArray() && answer.dimCount() == 1 && index >= answer.low() && index <= answer.high();
    value = inside ? answer[index] : answer;
    return true;
}

// ---------------------------------------------------------------- Counters

void TfrmBaseGene::GetCounter(const std::string& name, const Variant& params, Variant& result) {
    result = Variant();
    if (!CounterService.isDispatch()) return;
    try {
        Args args{Variant(UpperCase(name)), params,
                  Variant::ArrayOf({Variant(CompanyId), Variant(DatabaseName)})};
        // The service gets the upper-cased name, the parameters and a [CompanyId, DatabaseName]
        // pair. A failure is logged and leaves Result empty.
        result = CounterService.toObject()->Invoke("GetCounter", args);
    } catch (const Exception& e) {
        RecordError(e.what());
        result = Variant();
        return;
    }
    if (Converted() && KwConverter()) result = KwConverter()->ConvertDBVariant(result);
}
#endif

// ---------------------------------------------------------------- Date style

int TfrmBaseGene::DateStyle() { return StrToIntDef(GetSysInfo("Sys001"), 1); }

// "/" is used when Sys002 is empty.
std::string TfrmBaseGene::DateSeparator() {
    const std::string separator = GetSysInfo("Sys002");
    return separator.empty() ? "/" : separator;
}

}  // namespace kw
