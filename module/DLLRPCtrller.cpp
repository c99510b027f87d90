/*
 * Implements the module side of the controller contract for one TfrmBaseGene form. CreateForm
 * builds the form once, chains its show, hide and destroy handlers to the controller and runs
 * Initialize. The other operations answer -1, 0 or defaults while FormRef is null. DoFormDestroy
 * copies the form's result and then clears FormRef, which IsFormFreed reports.
 */
#include "module/DLLRPCtrller.h"

#include <stdexcept>

#include "platform/core/ScopeGuard.h"
#include "forms/base/BaseGene.h"
#include "module/DLLFunc.h"
#include "platform/core/CodePage.h"
#include "platform/os/DynLib.h"

namespace kw {

// CreateForm raises while this class, or its factory, is unassigned.
const TClassInfo* frmBaseGeneClass = nullptr;

namespace {

// The controller unit registers its class when the library loads, unless
// another unit did so first.
const bool registered = [] {
    // Registers only when no other unit registered first, so another controller class registered
    // earlier is kept.
    if (!DLLControllerClass) DLLControllerClass = []() -> TDLLBaseController* { return new TDLLRPCtrller(); };
    return true;
}();

}  // namespace

TDLLRPCtrller::~TDLLRPCtrller() {
    // Freeing the form runs DoFormDestroy, which clears FormRef.
    if (FormRef) FreeForm();
}

void TDLLRPCtrller::GetVersion(std::u16string& Text) {
    if (FormRef) Text = MultiByteToWide(FormRef->VersionText, CP_ACP);
}

// The contract's -1 means true.
int32_t TDLLRPCtrller::GetVisible() { return FormRef && FormRef->Visible() ? -1 : 0; }

void TDLLRPCtrller::SetVisible(int16_t Value) {
    if (!FormRef) return;
    FormRef->SetVisible(Value != 0);
    // Showing also restores a minimized form and activates it; hiding does neither.
    if (Value != 0) {
        if (FormRef->WindowState() == wsMinimized) FormRef->SetWindowState(wsNormal);
        FormRef->Activate();
    }
}

TDLLWindowHandle TDLLRPCtrller::GetWindowHandle() { return FormRef ? FormRef->Handle() : 0; }

int32_t TDLLRPCtrller::CreateForm(const Variant& Params) {
    int32_t result = -1;
    const Variant params = Params;  // kept for the duration of the call
    // A second call on the same form skips creation and only runs Initialize with the new
    // parameters.
    if (!FormRef) {
        if (!frmBaseGeneClass || !frmBaseGeneClass->Factory())
            throw Exception("KWT DLL Internal Error :\rNot Assign \"frmBaseGeneClass\" varible");
        TComponent* created = frmBaseGeneClass->Factory()(nullptr);
        auto* form = dynamic_cast<TfrmBaseGene*>(created);
        if (!form) {
            // A created component that is not a TfrmBaseGene is freed before raising.
            if (created) created->Free();
            throw Exception("KWT DLL Internal Error :\rNot Assign \"frmBaseGeneClass\" varible");
        }
        {
            // The form is freed if InitializeForm raises, and FormRef stays null.
            ScopeFailure freeForm([form] { form->Free(); });
            form->InitializeForm();
        }
        FormRef = form;
        FormRef->SetModuleFileName(ModuleFileName(reinterpret_cast<const void*>(&GetController)));
        FormRef->HostObject = HostObject;
        // The created event fires before the handlers are chained.
        DoFormCreated();
        // Each form is chained once, when it is created: a second CreateForm
        // on the same form must not chain the controller to itself.
        SavedOnShow = FormRef->OnShow;
        FormRef->OnShow = TNotifyEvent::Of<&TDLLRPCtrller::DoFormShow>(this);
        SavedOnHide = FormRef->OnHide;
        FormRef->OnHide = TNotifyEvent::Of<&TDLLRPCtrller::DoFormHide>(this);
        SavedOnDestroy = FormRef->OnDestroy;
        FormRef->OnDestroy = TNotifyEvent::Of<&TDLLRPCtrller::DoFormDestroy>(this);
    }
    // Answers 0 only when Initialize accepts the parameters, otherwise -1.
    if (FormRef->Initialize(params)) result = 0;
    return result;
}

int32_t TDLLRPCtrller::DeliverToForm(bool marker, const Variant& payload) {
    try {
        // The form receives a two-entry array: true with the parameters, false with a notice's
        // data. An Exception from the form answers -1.
        FormRef->ReceiveParams(Variant::ArrayOf({Variant(marker), payload}));
        return 0;
    } catch (const Exception&) {
        return -1;
    }
}

int32_t TDLLRPCtrller::SendParams(const Variant& Params) {
    if (!FormRef || Params.isNull() || !Params.isArray()) return -1;
    // Only the entry at index 1 is passed on; an array without it passes an empty Variant.
    return DeliverToForm(true, Params.high() >= 1 ? Params[1] : Variant());
}

int32_t TDLLRPCtrller::SendNotice(int32_t Kind, const Variant& Data) {
    // Only notice kinds 5 and 9 reach the form; any other kind answers -1.
    if (!FormRef || (Kind != 5 && Kind != 9)) return -1;
    return DeliverToForm(false, Data);
}

void TDLLRPCtrller::ShowModalForm(Variant& ModalResult) {
    ModalResult = Variant(FormRef ? static_cast<int>(FormRef->ShowModal()) : static_cast<int>(mrCancel));
}

void TDLLRPCtrller::FreeForm() {
    // A form already being destroyed is not freed a second time.
    if (FormRef && !FormRef->HasState(csDestroying)) FormRef->Free();
}

int32_t TDLLRPCtrller::GetFormInfo(Variant& Info) {
    if (!FormRef) return -1;
    Info = Variant::ArrayOf({Variant(FormRef->UserId), Variant(FormRef->CompanyId), Variant(FormRef->ProgramCode),
                             Variant(FormRef->ProgramName)});
    return 0;
}

bool TDLLRPCtrller::IsFormFreed() { return FormRef == nullptr; }

void TDLLRPCtrller::DoFormShow(TObject* Sender) {
    // The form's own handler runs first, then the shell hears the event.
    if (SavedOnShow.Assigned()) SavedOnShow(Sender);
    TDLLBaseController::DoFormShow(Sender);
}

void TDLLRPCtrller::DoFormHide(TObject* Sender) {
    if (SavedOnHide.Assigned()) SavedOnHide(Sender);
    TDLLBaseController::DoFormHide(Sender);
}

void TDLLRPCtrller::DoFormDestroy(TObject* Sender) {
    if (FormRef) {
        // The result is copied before the shell hears EV_FORM_DESTROYED, so the shell can read
        // ResultCode and ResultValue from that event.
        ResultCode = FormRef->ResultCode;
        ResultValue = FormRef->ResultValue;
        if (SavedOnDestroy.Assigned()) SavedOnDestroy(Sender);
        TDLLBaseController::DoFormDestroy(Sender);
    }
    FormRef = nullptr;
}

}  // namespace kw
