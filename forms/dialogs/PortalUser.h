// TfrmPortalUser: the chooser of one portal user, a list of codes and
// names, opened by the recipients dialog.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "forms/dialogs/KWDialogCF.h"

namespace kw {

class TBitBtn;
class TStringAlignGrid;

class TfrmPortalUser : public TfrmKWDialog {
    KW_CLASS(TfrmPortalUser)
public:
    explicit TfrmPortalUser(TComponent* owner);

    // The code and name of the current row; empty texts without a user.
    std::pair<std::string, std::string> Result() const;

    TStringAlignGrid* grUser = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;

protected:
    void FormCreate() override;
};

// Lets the user choose one of the users (code, name); true with the choice
// after OK, false with empty texts otherwise (also when there is no user).
bool PickPortalUser(TComponent* owner, const std::vector<std::pair<std::string, std::string>>& users, std::string& code,
                    std::string& name);

}  // namespace kw
