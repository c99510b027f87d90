// TfrmBaseGene of BaseGene.h: the condition schemes of the left pane. The
// list mirrors the user's schemes of the program on the application server
// (provider "pvdConSave", read through ClientDataSet1); the pane opens,
// deletes and renames them, and SaveScheme stores the current conditions.
#include "forms/base/BaseGene.h"

#include "platform/core/Automation.h"
#include "platform/core/CodePage.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/SysUtils.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListViews.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBars.h"
#include "services/CodeConverter.h"
#include "services/LibStrs.h"

namespace kw {

namespace {

// The field order matches the array built by SchemeKey: name, user, program.
constexpr const char* SchemeKeyFields = "NCONDITION;CREATOR;PROGRAMME";
constexpr size_t SchemeNameLimit = 20;  // bytes of the data code page

// The view handlers in the order ToolButton1 steps through them.
constexpr const char* ViewHandlers[] = {"ViewIcon", "ViewSmallIcon", "ViewList", "ViewReport"};

// The hourglass while a scheme is loaded or applied.
class THourglass {
public:
    // The cursor is reset in the destructor, so an exception thrown while loading still restores
    // it.
    THourglass() { Screen()->SetCursor(crHourGlass); }
    ~THourglass() { Screen()->SetCursor(crDefault); }
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;
};

}  // namespace

// Screen text converted to the data code page, unchanged when there is no converter. Scheme names
// and values are stored in this form.
Variant TfrmBaseGene::DataText(const std::string& screenText) const {
    return KwConverter() ? KwConverter()->ConvertToDBVariant(Variant(screenText)) : Variant(screenText);
}

std::string TfrmBaseGene::ScreenText(const Variant& dataText) const {
    return VarToStr(KwConverter() ? KwConverter()->ConvertDBVariant(dataText) : dataText);
}

// The name is converted, so it matches the stored NCONDITION.
Variant TfrmBaseGene::SchemeKey(const std::string& caption) const {
    return Variant::ArrayOf({DataText(caption), Variant(UserId), Variant(ProgramCode)});
}

// ---------------------------------------------------------------- list

void TfrmBaseGene::BuildSchemeColumns() {
    if (!lstCondition) return;
    TListColumns* columns = lstCondition->Columns();
    columns->Clear();
    const auto addColumn = [&](const std::string& caption, TAlignment alignment) {
        TListColumn* column = columns->Add();
        column->SetCaption(caption);
        column->SetAlignment(alignment);
        // Wide enough for its header, with the header's margins.
        const int headerMargins = 16;
        // The width fits only the header text, for example a 60-pixel caption gives a 76-pixel
        // column.
        column->SetWidth(lstCondition->TextExtent(caption).cx + headerMargins);
    };
    addColumn(ResourceString("TfrmBaseGene", "sProjectName", DesignText("方案名称")), taRightJustify);
    addColumn(ResourceString("TfrmBaseGene", "sCreateTime", DesignText("创建时间")), taLeftJustify);
}

bool TfrmBaseGene::LoadSchemeList() {
    // Returns false, without touching the list, when the server, the list or the dataset is
    // missing.
    if (!AppServer.isDispatch() || !lstCondition || !ClientDataSet1) return false;
    TListItems* items = lstCondition->Items();
    items->BeginUpdate();
    THourglass hourglass;
    const TViewStyle style = lstCondition->ViewStyle();
    lstCondition->SetViewStyle(vsList);
    // The view style is restored and the update ended on every exit, including when LoadTable
    // throws.
    ScopeExit restore([&] {
        lstCondition->SetViewStyle(style);
        items->EndUpdate();
    });
    items->Clear();
    // The server is asked to load the user's schemes for this program before the dataset is
    // reopened and read.
    CallMethod(AppServer, "LoadTable", {Variant::ArrayOf({Variant(UserId), Variant(ProgramCode)})});
    ClientDataSet1->Close();
    ClientDataSet1->Open();
    ClientDataSet1->First();
    const TField& name = ClientDataSet1->FieldByName("NCONDITION");
    const TField& created = ClientDataSet1->FieldByName("CREATE_DATE");
    // The loop runs RecordCount times, advancing with Next, rather than testing for the end of the
    // data.
    for (int n = ClientDataSet1->RecordCount(); n > 0; --n) {
        TListItem* item = items->Add();
        item->SetImageIndex(0);
        item->SetCaption(ScreenText(name.Value()));
        // A stored date that is no calendar day shows no date rather than a
        // made-up one.
        const std::string day = created.AsString();
        // An empty date text is left empty and never turned into a date.
        item->SubItems()->Add(IsValidDateText(day) && !day.empty() ? DateToStr(DateFromYMDText(day)) : "");
        ClientDataSet1->Next();
    }
    return true;
}

// ---------------------------------------------------------------- open, delete, rename

void TfrmBaseGene::btnOpenClick(TObject*) {
    TListItem* item = lstCondition ? lstCondition->Selected() : nullptr;
    if (!item || !ClientDataSet1 || !ClientDataSet1->Active()) return;
    // Nothing happens if no record matches the selected name, the current user and the program.
    if (!ClientDataSet1->Locate(SchemeKeyFields, SchemeKey(item->Caption()))) return;
    const std::string properties = ClientDataSet1->FieldByName("SCONDITION").AsString();
    const std::string values = ScreenText(ClientDataSet1->FieldByName("VCONDITION").Value());
    bool restored = false;
    {
        THourglass hourglass;
        // The scope ends the hourglass before any failure dialog appears.
        restored = RestoreScheme(properties, values);
    }
    // AfterSchemeOpened runs even when the restore failed.
    if (!restored) ShowCatalogDialog("R", "200235", 0, {});
    AfterSchemeOpened();
}

void TfrmBaseGene::btnDeleteClick(TObject*) {
    TListItem* item = lstCondition ? lstCondition->Selected() : nullptr;
    if (!item) return;
    const std::string question = ResourceString("TfrmBaseGene", "sDeleteProj", DesignText("确实要删除此方案吗？"));
    // Asks for confirmation with the scheme name added to the question. Anything other than Yes
    // cancels.
    if (ShowConvertedDialog(question + item->Caption(), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes) return;
    // A non-empty reply from the server is an error text, so it is thrown, and the list is not
    // reloaded.
    const std::string error = VarToStr(CallMethod(AppServer, "DeleteConTable", {SchemeKey(item->Caption())}));
    if (!error.empty()) throw Exception(error);
    LoadSchemeList();
}

// Checks a renamed scheme before it is stored. On a refusal, text is set back to the old caption,
// so the list keeps the old name.
void TfrmBaseGene::lstConditionEdited(TObject*, TListItem* item, std::string& text) {
    const std::string old = item->Caption();
    const auto refuse = [&](const char* name, const char* defaultText) {
        ShowConvertedDialog(ResourceString("TfrmBaseGene", name, DesignText(defaultText)), mtError,
                            MsgDlgButtons({mbOK}));
        text = old;
    };
    if (Trim(text).empty()) return refuse("sProjNameEmpty", "方案名不可空白!");
    // The limit is measured in data bytes after conversion, not in screen characters.
    if (VarToStr(DataText(text)).size() > SchemeNameLimit) return refuse("sProjNameError", "方案名长度不可大于20!");
    for (int i = 0; i < lstCondition->Items()->Count(); ++i) {
        const TListItem* other = lstCondition->Items()->Item(i);
        // Names are compared on screen as exact strings, and the edited item itself is excluded.
        if (other != item && other->Caption() == text) return refuse("sProjNameExist", "此方案名称已经存在！");
    }
    // An unchanged name needs no call to the server.
    if (text == old) return;
    const Variant newKey = SchemeKey(text);
    const std::string error = VarToStr(CallMethod(AppServer, "ChangeConName", {SchemeKey(old), newKey}));
    if (!error.empty()) {
        refuse("sFailedRename", "更改方案名失败!");
        // The old caption is put back before the server's error is thrown.
        throw Exception(error);
    }
    // The local record is renamed too, so later calls to Locate by the new caption, as in
    // btnOpenClick, still find it.
    if (ClientDataSet1 && ClientDataSet1->Active() && ClientDataSet1->Locate(SchemeKeyFields, SchemeKey(old))) {
        ClientDataSet1->Edit();
        // Element 0 of the key is the converted name.
        ClientDataSet1->FieldByName("NCONDITION").SetValue(newKey[0]);
        ClientDataSet1->Post();
    }
}

// ---------------------------------------------------------------- save

void TfrmBaseGene::btnInsertClick(TObject*) {
    if (pnlCondition) FocusControl(pnlCondition);
}

bool TfrmBaseGene::SaveScheme(const std::string& propertyList, const std::string& name, bool replace) {
    try {
        // Both the value text and the name are stored in the data code page.
        const Variant values = DataText(BuildValueText(propertyList));
        const Variant record =
            Variant::ArrayOf({DataText(name), Variant(UserId), Variant(FormatDateTime("yyyymmdd", Now())),
                              Variant(ProgramCode), Variant(propertyList), values, Variant(replace)});
        // Returns true only when the server replies with an empty string. Any exception also gives
        // false.
        return VarToStr(CallMethod(AppServer, "InsertConTable", {record})).empty();
    } catch (const Exception&) {
        return false;
    }
}

// ---------------------------------------------------------------- view styles

void TfrmBaseGene::ShowSchemesAs(TViewStyle style, TObject* sender) {
    if (!lstCondition) return;
    lstCondition->Items()->BeginUpdate();
    lstCondition->SetViewStyle(style);
    lstCondition->Items()->EndUpdate();
    // The sender's item is checked only when the sender is a menu item.
    if (auto* item = dynamic_cast<TMenuItem*>(sender)) item->SetChecked(true);
}

void TfrmBaseGene::ViewIconExecute(TObject* sender) { ShowSchemesAs(vsIcon, sender); }
void TfrmBaseGene::ViewSmallIconExecute(TObject* sender) { ShowSchemesAs(vsSmallIcon, sender); }
void TfrmBaseGene::ViewListExecute(TObject* sender) { ShowSchemesAs(vsList, sender); }
void TfrmBaseGene::ViewReportExecute(TObject* sender) { ShowSchemesAs(vsReport, sender); }

void TfrmBaseGene::ToolButton1Click(TObject* sender) {
    auto* button = dynamic_cast<TComponent*>(sender);
    if (!button) return;
    // The Tag cycles 0 to 3 and picks a handler from ViewHandlers. For example, tag 3 becomes 0,
    // which calls ViewIconExecute, and a fresh button's first click goes to ViewSmallIcon.
    const int tag = (button->Tag() + 1) % 4;
    button->SetTag(tag);
    const std::string handler = std::string(ViewHandlers[tag]) + "Execute";
    // The handler is found by name through ClassInfo. A name with no published method does
    // nothing.
    if (const auto method = ClassInfo().FindMethod(handler, this)) {
        TNotifyEvent event;
        event.SetMethod(*method);
        event(sender);
    }
}

}  // namespace kw
