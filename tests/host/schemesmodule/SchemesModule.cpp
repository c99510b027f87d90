// A test module for scripted runs of schemes and submissions: the KTXR58 form
// with a range panel (sp01) and an edit (edNote) on its first page, built by
// the module's own controller and export.
#include "controls/SelectPnl.h"
#include "forms/report/Ktxr58CF.h"
#include "module/DLLRPCtrller.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace kw {

class TfrmSchemesProbe : public TfrmKtxr58 {
    KW_CLASS(TfrmSchemesProbe)
public:
    using TfrmKtxr58::TfrmKtxr58;

    void DefineProgram() override {
        TfrmKtxr58::DefineProgram();
        auto* panel = new TSelectPanel(this);
        panel->SetName("sp01");
        panel->SetParent(tsOption1);
        panel->SetBounds(8, 8, 300, 60);
        auto* note = new TEdit(this);
        note->SetName("edNote");
        note->SetParent(tsOption1);
        note->SetBounds(8, 78, 200, 21);
    }
};

KW_BEGIN_CLASS(TfrmSchemesProbe, TfrmKtxr58)
b.Creatable();
KW_END_CLASS(TfrmSchemesProbe)

namespace {
const bool formClassRegistered = [] {
    frmBaseGeneClass = &TfrmSchemesProbe::StaticClassInfo();
    return true;
}();
}  // namespace

}  // namespace kw
