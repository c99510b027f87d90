// TfrmRunPreview: the next runs of a periodic job before it is submitted:
// each run's date and time and the value each movable date condition will
// have in it, with a note when the range ends the list sooner or the
// schedule cannot be read.
#pragma once

#include <string>
#include <vector>

#include "forms/base/KWForm.h"

namespace kw {

class TBitBtn;
class TLabel;
class TStringGrid;

class TfrmRunPreview : public TKWForm {
    KW_CLASS(TfrmRunPreview)
public:
    explicit TfrmRunPreview(TComponent* owner);

    // Headers: the run column's and one per condition; rows likewise.
    void ShowRuns(const std::vector<std::string>& headers, const std::vector<std::vector<std::string>>& rows,
                  const std::string& note);

    TStringGrid* grRuns = nullptr;
    TLabel* lblNote = nullptr;
    TBitBtn* btnClose = nullptr;

protected:
    void FormCreate() override;
};

}  // namespace kw
