// TfrmBaseGene: required fields — highlighted, and tested for emptiness
// when OK, Query, Design or the period button is pressed.
#include "controls/SelectPnl.h"
#include "forms/base/BaseGene.h"
#include "forms/base/FieldLists.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Mask.h"
#include "services/LibStrs.h"
#include "services/PropAccess.h"

namespace kw {

namespace {

// The colour of a required field: red 255, green 255, blue 175.
constexpr TColor RequiredColor = 0x00AFFFFF;

// The buttons whose clicks are held back while a required field is empty.
constexpr const char* GuardedButtonNames[] = {"btnOk", "btnQuery", "btnDesign", "btnPeriod"};

// The part of a selection panel that a saved colour belongs to.
TControl* PanelPart(TSelectPanel& panel, const std::string& part) {
    // These suffixes must match the keys built in SetRequiredFields.
    if (part == "edBegin") return panel.BeginEdit();
    if (part == "edFinal") return panel.EndEdit();
    if (part == "ListBox") return panel.ListView();
    return nullptr;
}

// The focus target of a required field: a panel's begin edit in range mode,
// its list view in list mode, any other control itself.
TWinControl* FocusTarget(TComponent* component) {
    // Used for the focus after a failed check. It must agree with FocusFirstOnPage, which picks
    // the same part of a panel.
    if (auto* panel = dynamic_cast<TSelectPanel*>(component))
        return panel->IsRangeMode() ? static_cast<TWinControl*>(panel->BeginEdit()) : panel->ListView();
    return dynamic_cast<TWinControl*>(component);
}

}  // namespace

// Replaces the required-field list. The old highlights and button guards are undone first, so the
// colours saved next are the real ones and not the highlight. Names in the list with no component
// are skipped.
void TfrmBaseGene::SetRequiredFields(const std::string& list) {
    if (!RequiredFields.empty()) RestoreRequiredFields();
    RequiredFields = Trim(list);
    bool any = false;
    for (const TRequiredEntry& entry : RequiredEntries(RequiredFields)) {
        TComponent* component = FindComponent(entry.Name);
        if (!component) continue;
        any = true;
        if (auto* panel = dynamic_cast<TSelectPanel*>(component)) {
            // Part 0 highlights all three parts of a panel. Parts 1, 2 and 3 each highlight a
            // single part.
            if (entry.Part == 0 || entry.Part == 1) HighlightRequired(panel->BeginEdit(), entry.Name + ".edBegin");
            if (entry.Part == 0 || entry.Part == 2) HighlightRequired(panel->EndEdit(), entry.Name + ".edFinal");
            if (entry.Part == 0 || entry.Part == 3) HighlightRequired(panel->ListView(), entry.Name + ".ListBox");
        } else if (component->ClassInfo().FindProp("Color")) {
            HighlightRequired(component, entry.Name);
        }
    }
    // The buttons are guarded only if at least one listed name was found.
    if (any) GuardButtons();
}

void TfrmBaseGene::HighlightRequired(TComponent* component, const std::string& key) {
    if (!component) return;
    // The original colour is saved under "name" or "name.part", which lets RestoreRequiredFields
    // find the component again.
    savedColors_.emplace(key, static_cast<TColor>(GetOrdinalProperty(component, "Color")));
    SetOrdinalProperty(component, "Color", RequiredColor);
}

// Returns only those guarded buttons that exist on this form and have an OnClick event.
std::vector<TComponent*> TfrmBaseGene::GuardedButtons() {
    std::vector<TComponent*> buttons;
    for (const char* name : GuardedButtonNames)
        if (TComponent* button = FindComponent(name); button && button->ClassInfo().FindProp("OnClick"))
            buttons.push_back(button);
    return buttons;
}

void TfrmBaseGene::GuardButtons() {
    for (TComponent* button : GuardedButtons()) {
        const TMethod current = GetEventProperty(*button, "OnClick");
        // A button that is already guarded is left alone, so RequiredExit is never saved as its
        // own original handler.
        if (current == OnRequiredExit.Method()) continue;
        // Only an assigned handler is saved. A button that had none gets no handler back on
        // restore.
        if (current.Assigned()) savedClickHandlers_[button->Name()] = current;
        SetEventProperty(*button, "OnClick", OnRequiredExit.Method());
    }
}

void TfrmBaseGene::RestoreRequiredFields() {
    for (const auto& [key, color] : savedColors_) {
        // A key without a dot is a plain component. Otherwise, the text after the dot picks the
        // panel part.
        const size_t dot = key.find('.');
        TComponent* component = FindComponent(key.substr(0, dot));
        if (auto* panel = dynamic_cast<TSelectPanel*>(component); panel && dot != std::string::npos)
            component = PanelPart(*panel, key.substr(dot + 1));
        if (component) SetOrdinalProperty(component, "Color", color);
    }
    savedColors_.clear();
    for (TComponent* button : GuardedButtons()) {
        // Only buttons still pointing at RequiredExit are restored. A handler set by other code
        // since then is left in place.
        if (GetEventProperty(*button, "OnClick") != OnRequiredExit.Method()) continue;
        const auto saved = savedClickHandlers_.find(button->Name());
        SetEventProperty(*button, "OnClick", saved != savedClickHandlers_.end() ? saved->second : TMethod{});
    }
    savedClickHandlers_.clear();
}

// The click handler of every guarded button. OK, Query, Design, or any click while the period
// button is down, first checks the required fields. The button's own saved handler runs only if
// that check passes.
void TfrmBaseGene::RequiredExit(TObject* sender) {
    CheckFailed = false;
    TComponent* period = FindComponent("btnPeriod");
    if (sender == btnOk || (period && GetOrdinalProperty(period, "Down") != 0))
        CheckFailed = CheckRequiredFields(RequiredFields);
    if (sender == FindComponent("btnQuery") || sender == FindComponent("btnDesign"))
        CheckFailed = CheckRequiredFields(RequiredFields);
    // A periodic job that cannot start leaves periodic mode: the button is
    // raised and the periodic page's tab hidden.
    if (period && CheckFailed && pgOption && pgOption->PageCount() > 0) {
        TTabSheet* last = pgOption->Pages(pgOption->PageCount() - 1);
        if (pgOption->ActivePage() != last) {
            SetOrdinalProperty(period, "Down", 0);
            last->SetTabVisible(false);
        }
    }
    // A failed check keeps the button's own handler from running. pgOptionChanging also reads
    // CheckFailed.
    if (CheckFailed) return;
    auto* component = dynamic_cast<TComponent*>(sender);
    const auto saved = component ? savedClickHandlers_.find(component->Name()) : savedClickHandlers_.end();
    if (saved == savedClickHandlers_.end()) return;
    TNotifyEvent handler;
    handler.SetMethod(saved->second);
    handler(sender);
}

// Finds the first tested entry that is empty and reports it. It shows the message, switches to the
// field's page, focuses the field and returns true. It returns false when every tested entry has a
// value.
bool TfrmBaseGene::CheckRequiredFields(const std::string& list) {
    for (const TRequiredEntry& entry : RequiredEntries(list)) {
        TComponent* component = FindComponent(entry.Name);
        if (!component || !entry.Tested) continue;
        bool empty = false;
        if (auto* panel = dynamic_cast<TSelectPanel*>(component))
            empty = panel->IsRangeMode() ? IsBlank(panel->BeginEdit()) || IsBlank(panel->EndEdit())
                                         : panel->Items()->Count() == 0;
        else
            empty = IsBlank(component);
        if (!empty) continue;
        ShowCatalogMessages("E;000037");
        auto* control = dynamic_cast<TControl*>(component);
        TWinControl* holder = control ? control->Parent() : nullptr;
        // Walks up to the nearest tab sheet, stopping at the form, so a field nested in panels
        // still opens its page.
        while (holder && !dynamic_cast<TTabSheet*>(holder) && !dynamic_cast<TCustomForm*>(holder))
            holder = holder->Parent();
        if (auto* sheet = dynamic_cast<TTabSheet*>(holder); sheet && sheet->PageControl())
            sheet->PageControl()->SetActivePage(sheet);
        if (control && control->Enabled())
            if (TWinControl* target = FocusTarget(component); target && target->CanFocus()) target->SetFocus();
        return true;
    }
    return false;
}

bool TfrmBaseGene::IsBlank(TComponent* component) {
    // A component with no Text property never counts as blank.
    if (!component || !component->ClassInfo().FindProp("Text")) return false;
    const std::string text = GetTextProperty(component, "Text");
    std::string emptyText;
    const std::string mask = GetTextProperty(component, "EditMask");
    std::string rest = mask;
    const std::string format = SplitFirstField(rest, ";");
    // For a mask whose second field is "1", the empty text is found by setting the mask to keep no
    // literals, clearing the text, and putting the mask back. The text and mask are restored
    // afterwards. For example, "!99/99;1;_" is briefly set to "!99/99;0;_".
    if (component->ClassInfo().FindProp("EditMask") && SplitFirstField(rest, ";") == "1") {
        // What the edit shows when empty under a mask that keeps its
        // literals: the separators between blanks.
        SetTextProperty(component, "EditMask", format + ";0;" + rest);
        SetTextProperty(component, "Text", "");
        SetTextProperty(component, "EditMask", mask);
        emptyText = GetTextProperty(component, "Text");
        SetTextProperty(component, "Text", text);
    }
    // Without such a mask, emptyText is "" and only whitespace counts as blank.
    return Trim(text) == Trim(emptyText);
}

}  // namespace kw
