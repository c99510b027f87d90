// TfrmKtxr58: the condition window of the report program KTXR58 (bills of
// materials by parent item, with their component items): the parent items
// (required), two date ranges, a page break per parent item, the valid date
// of the components and whether only standard-cost components are printed.
#pragma once

#include "forms/report/BaseRpt.h"

namespace kw {

class TBitCheckBox;
class TSelectPanel;

class TfrmKtxr58 : public TfrmBaseRpt {
    KW_CLASS(TfrmKtxr58)
public:
    explicit TfrmKtxr58(TComponent* owner);

    void DefineProgram() override;
    bool Initialize(const Variant& params) override;
    bool FillConditionValues(Variant& values, int offset) override;
    bool FillConditionCaptions(Variant& captions, int offset) override;
    void LookupOnControl(int key, TWinControl* control) override;

    TGroupBox* gp01 = nullptr;
    TSelectPanel* sp01 = nullptr;
    TSelectPanel* sp02 = nullptr;
    TSelectPanel* sp03 = nullptr;
    TBitCheckBox* chk04 = nullptr;
    TGroupBox* gp02 = nullptr;
    TLabel* lbl05 = nullptr;
    TMaskEdit* me05 = nullptr;
    TF2Button* F2Button1 = nullptr;
    TBitCheckBox* chk06 = nullptr;
};

}  // namespace kw
