// The export of the server library KTXR58S: "GetSvrController" hands out a
// controller bound by virtual-table position (forms/base/SvrController.h).
// Slot 3 runs the bills-of-materials report with the run array; slot 2
// answers the run's error text, "" after a run that succeeded.
#include "forms/base/SvrController.h"
#include "platform/core/CodePage.h"
#include "serverlib/BomReportRun.h"
#include "services/LogUtils.h"

namespace kw {

namespace {

class TKtxr58SvrController : public TDLLSvrController {
public:
    void Reserved0() override {}
    void Reserved1() override {}
    void GetErrorText(std::u16string& text) override { text = Utf8ToWide(error_); }
    void Execute(const Variant& params) override;

private:
    std::string error_;
};

void TKtxr58SvrController::Execute(const Variant& params) {
    error_.clear();
    try {
        RunBomReport(params);
    } catch (const Exception& e) {
        error_ = std::string("KTXR58S: ") + e.what();
    } catch (...) {
        // Nothing may pass the library's boundary: the caller is another
        // program's form and answers only the error text of slot 2.
        error_ = "KTXR58S: the report failed unexpectedly";
    }
    if (!error_.empty()) WriteAlertLog("KTXR58S", error_, "D");
}

}  // namespace

}  // namespace kw

extern "C" __attribute__((visibility("default"))) kw::TDLLSvrController* GetSvrController() {
    return new kw::TKtxr58SvrController();
}
