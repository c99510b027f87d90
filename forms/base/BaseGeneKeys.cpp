// TfrmBaseGene: keys, Enter navigation, page changes with their exit check,
// the lookup request message, help, and repainting the shell under the form.
#include <algorithm>

#include "forms/base/BaseGene.h"
#include "controls/SelectPnl.h"
#include "platform/core/Automation.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/StdCtrls.h"

namespace kw {

namespace {

// The caret's line in a multi-line edit, or -1 for any other control.
int MemoCaretLine(TWinControl* control) {
    // A memo reports the caret's row counted from zero, so 0 is the first line; FormKeyPress
    // relies on this to tell the memo's first two lines apart from the rest.
    auto* memo = dynamic_cast<TMemo*>(control);
    return memo ? memo->CaretPos().Y : -1;
}

// The control that stands for Control in the page-end list: a selection
// panel for its inner edits and list, a radio group for its buttons.
TWinControl* PageEndOwner(TWinControl* control) {
    // The owner is checked before the parent, so an edit or list view inside a selection panel is
    // matched to the panel even if the panel also lies in a radio group.
    if (!control) return nullptr;
    TComponent* owner = control->Owner();
    if (owner && owner->InheritsFrom("TSelectPanel") &&
        (control->InheritsFrom("TCustomEdit") || control->InheritsFrom("TCustomListView")))
        return dynamic_cast<TWinControl*>(owner);
    TWinControl* parent = control->Parent();
    if (parent && parent->InheritsFrom("TKwRadioGroup") && control->InheritsFrom("TButtonControl")) return parent;
    return nullptr;
}

}  // namespace

// Decides whether Enter on this control should move to the next page instead of the next control.
// It counts as a page end if it is in pageEndControls_ itself or if its selection panel or radio
// group is listed there.
bool TfrmBaseGene::IsPageEndControl(TWinControl* control) const {
    if (!control) return false;
    const auto listed = [this](TWinControl* c) {
        return c && std::find(pageEndControls_.begin(), pageEndControls_.end(), c) != pageEndControls_.end();
    };
    return listed(control) || listed(PageEndOwner(control));
}

// Moves one page forward or back and stops at either end, with no wrap-around. For example, on
// page 0 of 3, forward goes to page 1, and back does nothing.
void TfrmBaseGene::SelectPage(bool forward) {
    if (!pgOption || pgOption->PageCount() == 0) return;
    const int index = pgOption->ActivePageIndex();
    const int target = forward ? index + 1 : index - 1;
    if (target < 0 || target >= pgOption->PageCount()) return;
    pgOption->ChangePageByUser(pgOption->Pages(target));
}

// Form-wide shortcuts, read before the focused control sees the key.
void TfrmBaseGene::FormKeyDown(TObject*, uint16_t& key, TShiftState shift) {
    const bool ctrl = shift & SS_CTRL, alt = shift & SS_ALT;
    switch (key) {
        case VK_ESCAPE: Close(); return;
        case VK_F1: ShowHelp(); return;
        // F2 asks for a lookup on whatever control has the focus.
        case VK_F2: LookupOnControl(VK_F2, ActiveControl()); return;
        case 'V':
            // This only fires with exactly Ctrl+Alt held. Ctrl+Alt+Shift+V does nothing.
            if (shift == (SS_CTRL | SS_ALT)) Backend().ShellExecute(Handle(), "properties", ModuleFileName, "", "", 1);
            return;
        case VK_TAB:
            if (ctrl && !alt) {
                // Ctrl+Tab goes forward and Ctrl+Shift+Tab goes back. Setting key to 0 keeps the
                // tab key from also moving the focus.
                SelectPage(!(shift & SS_SHIFT));
                key = 0;
            }
            return;
        case VK_PRIOR:
        case VK_NEXT:
            if (ctrl && !alt) {
                // Ctrl+PageDown goes to the next page and Ctrl+PageUp to the previous one.
                SelectPage(key == VK_NEXT);
                key = 0;
            }
            return;
        default: return;
    }
}

// Makes Enter act like Tab. The checks run in order: a grid, then a page-end control, then any
// other control. A memo keeps Enter as a line break only while the caret is on its first or second
// line.
void TfrmBaseGene::FormKeyPress(TObject*, char& key) {
    if (key != '\r') return;
    TWinControl* active = ActiveControl();
    const int caretLine = MemoCaretLine(active);
    // With no page control, the form counts as being on its last page, so Enter on a page-end
    // control then only swallows the key.
    const bool onLastPage = !pgOption || pgOption->ActivePageIndex() >= pgOption->PageCount() - 1;

    if (auto* grid = dynamic_cast<TDrawGrid*>(active)) {
        // Enter walks the cells: right, then on to the first cell of the
        // next row, adding a row at the end.
        key = 0;
        // In the last column Enter moves to the next row at the first non-fixed column. For
        // example, with 4 columns and 2 fixed, Enter on column 3 goes to column 2 of the next row.
        if (grid->Col() == grid->ColCount() - 1) {
            // On the last row a row is added first, so SetRow never goes past the end.
            if (grid->Row() == grid->RowCount() - 1) grid->SetRowCount(grid->RowCount() + 1);
            grid->SetRow(grid->Row() + 1);
            grid->SetCol(grid->FixedCols());
        } else {
            grid->SetCol(grid->Col() + 1);
        }
        return;
    }
    if (IsPageEndControl(active)) {
        // A page-end memo still takes line breaks on its first two lines. From the third line on,
        // Enter turns the page.
        if (caretLine >= 0 && caretLine < 2) return;  // the memo takes the line break
        key = 0;
        if (!onLastPage) SelectPage(true);
        return;
    }
    if (caretLine >= 0 && caretLine < 2) return;
    key = 0;
    // Moves forward to the next tab stop, as Tab would.
    SelectNext(active, true, true);
}

void TfrmBaseGene::pgOptionChange(TObject*) { FocusFirstOnPage(); }

// Focuses the enabled control with the lowest tab order on the active page. Tab orders are tried
// 0, 1, 2 and so on, and the search stops at the first order that no control on the page has. So a
// gap in the numbering hides every control after it.
void TfrmBaseGene::FocusFirstOnPage() {
    if (!pgOption || !pgOption->ActivePage()) return;
    const std::vector<TWinControl*>& tabList = pgOption->ActivePage()->TabList();
    for (int order = 0;; ++order) {
        auto it =
            std::find_if(tabList.begin(), tabList.end(), [order](TWinControl* c) { return c->TabOrder() == order; });
        if (it == tabList.end()) return;  // no control has the wanted tab order
        TWinControl* control = *it;
        // A disabled control is skipped, and the search goes on with the next tab order.
        if (!control->Enabled()) continue;
        // A selection panel gives the focus to its begin edit in range mode
        // and to its list in list mode.
        if (auto* panel = dynamic_cast<TSelectPanel*>(control)) {
            control = panel->IsRangeMode() ? static_cast<TWinControl*>(panel->BeginEdit())
                                           : static_cast<TWinControl*>(panel->ListView());
        }
        if (control->CanFocus()) control->SetFocus();
        return;
    }
}

// Runs the exit check of the control being left before the page is allowed to change. InPageChange
// keeps ShowDialog from showing anything but errors during the check, and the handler reports a
// failed check through CheckFailed.
void TfrmBaseGene::pgOptionChanging(TObject*, bool& allowChange) {
    InPageChange = true;
    CheckFailed = false;
    TWinControl* active = ActiveControl();
    if (active) {
        // Inside a selection panel, the panel's OnExit is the one that runs, not the inner edit's.
        TWinControl* owner = active->Owner() && active->Owner()->InheritsFrom("TSelectPanel")
                                 ? dynamic_cast<TWinControl*>(active->Owner())
                                 : nullptr;
        TWinControl* target = owner ? owner : active;
        if (target->OnExit.Assigned()) target->OnExit(target);
    }
    InPageChange = false;
    allowChange = !CheckFailed;
}

void TfrmBaseGene::tsOption2Show(TObject*) {
    // The system page is arranged only once, the first time it is shown.
    if (!SystemPageArranged) ArrangeSystemPage();
}

void TfrmBaseGene::WMLookupRequest(TMessage& message) {
    // The message's LParam carries the control to look up on, passed as a pointer.
    LookupOnControl(VK_F2, reinterpret_cast<TWinControl*>(message.LParam));
}

void TfrmBaseGene::WMMove(TMessage& message) {
    // The move is handled first, so the shell is repainted around the form's new position.
    DefaultHandler(message);
    RepaintShellWindow();
}

void TfrmBaseGene::CMFocusChanged(TMessage& message) {
    // This is recorded before the default handling. ShowDialog uses LastFocused to put the focus
    // back after an error dialog.
    LastFocused = ActiveControl();
    DefaultHandler(message);
}

void TfrmBaseGene::Resize() {
    TKWForm::Resize();
    RepaintShellWindow();
}

void TfrmBaseGene::RepaintShellWindow() {
    // Nothing happens if ShellWindow is no longer a control of this process.
    if (TWinControl* shell = FindControl(ShellWindow)) shell->Repaint();
}

void TfrmBaseGene::ShowHelp() {
    // Builds a help number from ProgramCode and passes it to the host, using the first three
    // characters as the system. The fourth character picks the leading digit; if that character is
    // 'A' or 'M', the fifth character picks the type instead. Only type 'B' or 'R' opens help. For
    // example, "XYZMR12" gives prefix "8", then "82", then "82120000".
    if (ProgramCode.size() < 5) return;
    const char c4 = static_cast<char>(std::toupper(static_cast<unsigned char>(ProgramCode[3])));
    std::string prefix = "1";
    char type = c4;
    if (c4 == 'A' || c4 == 'M') {
        prefix = c4 == 'A' ? "6" : "8";
        type = static_cast<char>(std::toupper(static_cast<unsigned char>(ProgramCode[4])));
    }
    if (type == 'B')
        prefix += "3";
    else if (type == 'R')
        prefix += "2";
    else
        return;
    // The last two characters of ProgramCode go into the number. For a 5-character code, these
    // overlap the type character.
    const std::string number = prefix + ProgramCode.substr(ProgramCode.size() - 2) + "0000";
    try {
        CallMethod(HostObject, "CallHelp", {Variant::ArrayOf({Variant(ProgramCode.substr(0, 3)), Variant(number)})});
    } catch (const Exception& e) {
        RecordError(e.what());
    }
}

}  // namespace kw
