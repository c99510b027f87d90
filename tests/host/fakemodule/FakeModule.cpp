// A small program module for the shell's tests: its controller keeps the
// contract of module/DLLBaseCtrller.h, and its form stands for a condition
// form ("frmKtxr58" with "btnOk" and "btnCancel"). The form asks the shell's
// validator for the program's name, as a condition form does; Esc or Cancel
// close it with result 2, OK with result 1 and the value "FAKE-JOB". Its
// "btnCheck" asks the host for the catalogue message W;000004 and shows it
// with Yes and No, as a form's check does; Yes closes the form with result 1
// and the value "CHECKED". Its "btnLookup" opens the shell's lookup of
// parent items ("BOMMJ", several rows) and puts the codes taken, joined by
// ",", into "edChosen"; its "btnDay" opens the shell's date picker on
// 31 January 2004 and puts the day picked into "edChosen".
#include <stdexcept>

#include "module/DLLBaseCtrller.h"
#include "platform/core/Automation.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/core/CodePage.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

namespace kw {

class TfrmFakeCondition : public TForm {
    KW_CLASS(TfrmFakeCondition)
public:
    // All buttons share the bottom row at y 320 and differ only in their left edge.
    explicit TfrmFakeCondition(TComponent* owner) : TForm(owner) {
        SetName("frmKtxr58");
        SetBounds(0, 0, 509, 355);
        AddButton("btnOk", "确定", 1, "FAKE-JOB", 340);
        AddButton("btnCancel", "取消", 2, "", 420)->SetCancel(true);
        auto* check = AddButton("btnCheck", "检查", 1, "CHECKED", 260);
        // btnCheck keeps the closing handler that AddButton installed and runs it only on Yes; No
        // leaves the form open with no result set.
        check->OnClick = [this, close = check->OnClick](TObject* sender) {
            if (AskCatalogue("W", "000004") == mrYes) close(sender);
        };
        chosen_ = new TEdit(this);
        chosen_->SetName("edChosen");
        chosen_->SetBounds(8, 8, 300, 21);
        chosen_->SetParent(this);
        AddButton("btnLookup", "查询", 0, "", 180)->OnClick = [this](TObject*) { LookUpParentItems(); };
        AddButton("btnDay", "日期", 0, "", 100)->OnClick = [this](TObject*) { PickDay(); };
        // caFree makes closing destroy the form, which fires OnDestroy, where the controller
        // copies the result.
        OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    }

    bool Initialize(const Variant& params) {
        // At least five parameters are needed (high() of 4 or more); fewer makes CreateForm return
        // -1.
        if (!params.isArray() || params.high() < 4) return false;
        UserId = VarToStr(params[0]);
        CompanyId = VarToStr(params[1]);
        if (HostObject.isDispatch()) {
            Variant validator = CallMethod(HostObject, "Com_Validator");
            Args args{Variant("ADMMB"), Variant("01"), params[2], Variant::ArrayOf({Variant(ProgramCode)}), Variant()};
            // The program name is read back from args[4][0] after CheckValue, so only a true
            // result with that slot filled sets ProgramName.
            if (validator.toObject()->Invoke("CheckValue", args).toBool()) ProgramName = VarToStr(args[4][0]);
        }
        return true;
    }

    Variant HostObject;
    std::string UserId, CompanyId, ProgramCode = "KTXR58", ProgramName;
    int32_t ResultCode = 0;
    Variant ResultValue;

private:
    int AskCatalogue(const char* type, const char* id) {
        std::string text = std::string(type) + ";" + id;
        if (HostObject.isDispatch())
            text = VarToStr(CallMethod(HostObject, "GetMessage", {Variant(type), Variant(id)}));
        return MessageDlg(text, mtWarning, MsgDlgButtons({mbYes, mbNo}));
    }

    void LookUpParentItems() {
        if (!HostObject.isDispatch()) return;
        std::vector<Variant> request = {Variant("BOMMJ"), Variant("01"), Variant::ArrayOf({Variant("")}), Variant(true),
                                        Variant("")};
        // The request is padded with empty strings to 19 entries after the five set above.
        request.resize(19, Variant(""));
        const Variant rows =
            CallMethod(CallMethod(HostObject, "Com_F2Window"), "F2GetData", {Variant::ArrayOf(std::move(request))});
        std::string codes;
        if (rows.isArray())
            for (const Variant& row : rows.array().items()) codes += (codes.empty() ? "" : ",") + VarToStr(row[0]);
        chosen_->SetText(codes);
    }

    void PickDay() {
        if (!HostObject.isDispatch()) return;
        const Variant request = Variant::ArrayOf({Variant(false), Variant("20040131"), Variant("DEMO")});
        chosen_->SetText(VarToStr(CallMethod(CallMethod(HostObject, "Com_F2Window"), "ShowInputDay", {request})));
    }

    TEdit* chosen_ = nullptr;

    TButton* AddButton(const char* name, const char* caption, int32_t code, const char* value, int left) {
        auto* button = new TButton(this);
        button->SetName(name);
        button->SetText(DesignText(caption));
        button->SetBounds(left, 320, 75, 25);
        button->SetParent(this);
        // Every plain button records its code and value and then closes; the value is stored as
        // UTF-16 text.
        button->OnClick = [this, code, value](TObject*) {
            ResultCode = code;
            ResultValue = Variant(std::u16string(Utf8ToWide(value)));
            Close();
        };
        return button;
    }
};

KW_BEGIN_CLASS(TfrmFakeCondition, TForm)
KW_END_CLASS(TfrmFakeCondition)

class TFakeController : public TDLLBaseController {
public:
    ~TFakeController() override {
        if (form_) FreeForm();
    }
    void GetVersion(std::u16string& text) override {
        if (form_) text = u"870401-0.00.00";
    }
    // Visible is reported as -1 and hidden as 0.
    int32_t GetVisible() override { return form_ && form_->Visible() ? -1 : 0; }
    void SetVisible(int16_t value) override {
        if (!form_) return;
        form_->SetVisible(value != 0);
        if (value != 0) {
            // A minimized form is restored before it is activated.
            if (form_->WindowState() == wsMinimized) form_->SetWindowState(wsNormal);
            form_->Activate();
        }
    }
    TDLLWindowHandle GetWindowHandle() override { return form_ ? form_->Handle() : 0; }
    int32_t CreateForm(const Variant& params) override {
        if (!form_) {
            // The form is built only once; later calls only rerun Initialize with the new
            // parameters.
            form_ = kw::CreateForm<TfrmFakeCondition>(nullptr);
            form_->HostObject = HostObject;
            DoFormCreated();
            savedShow_ = form_->OnShow;
            // The form's own show, hide and destroy handlers are saved and then called first by
            // the controller's overrides.
            form_->OnShow = TNotifyEvent::Of<&TFakeController::DoFormShow>(this);
            savedHide_ = form_->OnHide;
            form_->OnHide = TNotifyEvent::Of<&TFakeController::DoFormHide>(this);
            savedDestroy_ = form_->OnDestroy;
            form_->OnDestroy = TNotifyEvent::Of<&TFakeController::DoFormDestroy>(this);
        }
        return form_->Initialize(params) ? 0 : -1;
    }
    int32_t SendParams(const Variant& params) override {
        if (!form_ || params.isNull() || !params.isArray()) return -1;
        // received_ records true with the second parameter, or an empty value when there is none.
        received_ = Variant::ArrayOf({Variant(true), params.high() >= 1 ? params[1] : Variant()});
        return 0;
    }
    int32_t SendNotice(int32_t kind, const Variant& data) override {
        // Only notice kinds 5 and 9 are accepted; received_ then records false with the data.
        if (!form_ || (kind != 5 && kind != 9)) return -1;
        received_ = Variant::ArrayOf({Variant(false), data});
        return 0;
    }
    void ShowModalForm(Variant& modalResult) override {
        modalResult = Variant(form_ ? static_cast<int>(form_->ShowModal()) : static_cast<int>(mrCancel));
    }
    void FreeForm() override {
        // The csDestroying check keeps FreeForm from freeing a form that is already being
        // destroyed.
        if (form_ && !form_->HasState(csDestroying)) form_->Free();
    }
    int32_t GetFormInfo(Variant& info) override {
        if (!form_) return -1;
        info = Variant::ArrayOf({Variant(form_->UserId), Variant(form_->CompanyId), Variant(form_->ProgramCode),
                                 Variant(form_->ProgramName)});
        return 0;
    }
    bool IsFormFreed() override { return form_ == nullptr; }
    void DoFormShow(TObject* sender) override {
        savedShow_(sender);
        TDLLBaseController::DoFormShow(sender);
    }
    void DoFormHide(TObject* sender) override {
        savedHide_(sender);
        TDLLBaseController::DoFormHide(sender);
    }
    void DoFormDestroy(TObject* sender) override {
        if (form_) {
            // The result is copied before form_ is cleared, and form_ is set to null even if it
            // was already null, so IsFormFreed reports true afterward.
            ResultCode = form_->ResultCode;
            ResultValue = form_->ResultValue;
            savedDestroy_(sender);
            TDLLBaseController::DoFormDestroy(sender);
        }
        form_ = nullptr;
    }

private:
    TfrmFakeCondition* form_ = nullptr;
    TNotifyEvent savedShow_, savedHide_, savedDestroy_;
    Variant received_;
};

// Returns a new controller on each call, unowned by this module.
extern "C" __attribute__((visibility("default"))) TDLLBaseController* GetController() { return new TFakeController(); }

}  // namespace kw
