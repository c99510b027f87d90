// A test module for scripted runs of the field checks: the KTXR58 form with
// a required selection panel (sp01) and a date panel (sp02) on its first
// page, built by the module's own controller and export.
#include "controls/SelectPnl.h"
#include "forms/report/Ktxr58CF.h"
#include "module/DLLRPCtrller.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/ui/ComCtrls.h"

namespace kw {

class TfrmChecksProbe : public TfrmKtxr58 {
    KW_CLASS(TfrmChecksProbe)
public:
    using TfrmKtxr58::TfrmKtxr58;

    void DefineProgram() override {
        TfrmKtxr58::DefineProgram();
        int top = 8;
        for (const char* name : {"sp01", "sp02"}) {
            auto* panel = new TSelectPanel(this);
            panel->SetName(name);
            panel->SetParent(tsOption1);
            panel->SetBounds(8, top, 300, 60);
            top += 70;
        }
        SetDateFields("sp02");
        SetRequiredFields("sp01");
    }
};

KW_BEGIN_CLASS(TfrmChecksProbe, TfrmKtxr58)
b.Creatable();
KW_END_CLASS(TfrmChecksProbe)

namespace {
const bool formClassRegistered = [] {
    frmBaseGeneClass = &TfrmChecksProbe::StaticClassInfo();
    return true;
}();
}  // namespace

}  // namespace kw
