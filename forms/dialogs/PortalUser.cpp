/*
 * A chooser of portal users: a two-column grid of code and name. PickPortalUser fills it, shows it
 * modally and reads the selected row back.
 */
#include "forms/dialogs/PortalUser.h"

#include <algorithm>

#include "platform/classes/ClassBuilder.h"
#include "platform/core/CodePage.h"
#include "platform/core/ScopeGuard.h"
#include "platform/ui/AlignGrid.h"
#include "platform/ui/Buttons.h"

namespace kw {

KW_BEGIN_CLASS(TfrmPortalUser, TfrmKWDialog)
b.Creatable();
b.Component("grUser", &TfrmPortalUser::grUser);
b.Component("BitBtn1", &TfrmPortalUser::BitBtn1);
b.Component("BitBtn2", &TfrmPortalUser::BitBtn2);
KW_END_CLASS(TfrmPortalUser)

TfrmPortalUser::TfrmPortalUser(TComponent* owner) : TfrmKWDialog(owner) {}

// The headers go in before the inherited FormCreate, whose ConvertOnce converts them. Resource
// strings override them afterwards.
void TfrmPortalUser::FormCreate() {
    // The headers are design texts, so they are in place before the dialog
    // base converts the form's texts; the language texts may name others.
    grUser->SetCells(0, 0, DesignText("用户编号"));
    grUser->SetCells(1, 0, DesignText("用户名称"));
    TfrmKWDialog::FormCreate();
    for (int col = 0; col < 2; ++col) {
        std::string header;
        GetResourceString("TfrmPortalUser", "Cells" + std::to_string(col) + "0", header, false, grUser->Cells(col, 0));
        grUser->SetCells(col, 0, header);
    }
}

// Returns an empty pair when the current row is outside the data rows.
std::pair<std::string, std::string> TfrmPortalUser::Result() const {
    const int row = grUser->Row();
    if (row < grUser->FixedRows() || row >= grUser->RowCount()) return {};
    return {grUser->Cells(0, row), grUser->Cells(1, row)};
}

bool PickPortalUser(TComponent* owner, const std::vector<std::pair<std::string, std::string>>& users, std::string& code,
                    std::string& name) {
    // Cleared first, so every false return leaves both empty.
    code.clear();
    name.clear();
    auto* chooser = CreateForm<TfrmPortalUser>(owner);
    TStringAlignGrid* grid = chooser->grUser;
    // At least one data row, even with no users.
    grid->SetRowCount(grid->FixedRows() + std::max<int>(static_cast<int>(users.size()), 1));
    for (size_t i = 0; i < users.size(); ++i) {
        const int row = grid->FixedRows() + static_cast<int>(i);
        grid->SetCells(0, row, users[i].first);
        grid->SetCells(1, row, users[i].second);
    }
    ScopeExit freeChooser([chooser] { chooser->Free(); });
    const bool chosen = chooser->ShowModal() == mrOk;
    // Read before the chooser is freed at return.
    const auto [pickedCode, pickedName] = chooser->Result();
    // With no users the only row is blank, so even OK returns false.
    if (!chosen || users.empty()) return false;
    code = pickedCode;
    name = pickedName;
    return true;
}

}  // namespace kw
