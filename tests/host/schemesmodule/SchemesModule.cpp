// A test module for scripted runs of schemes and submissions: the KTXR58 form
// with an edit more (edNote) on its first page, built by the module's own
// controller and export.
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
        auto* note = new TEdit(this);
        note->SetName("edNote");
        note->SetParent(tsOption1);
        note->SetBounds(360, 8, 150, 21);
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
