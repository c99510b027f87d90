// TfrmOptProbe: a condition window of KTXR58 on the option layer alone,
// with one condition of its own (edItem on the first page), so the option
// layer is tested without the report layer above it.
#pragma once

#include "forms/options/BaseOpt.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace kw::testing {

class TfrmOptProbe : public TfrmBaseOpt {
    KW_CLASS(TfrmOptProbe)
public:
    explicit TfrmOptProbe(TComponent* owner) : TfrmBaseOpt(owner) {}
    TEdit* edItem = nullptr;
    void DefineProgram() override {
        TfrmBaseOpt::DefineProgram();
        edItem = new TEdit(this);
        edItem->SetName("edItem");
        edItem->SetParent(tsOption1);
        SetConditionCount(1);
    }
    bool FillConditionCaptions(Variant& captions, int offset) override {
        captions[1] = Variant::ArrayOf({Variant("Item"), Variant("edItem")});
        return TfrmBaseOpt::FillConditionCaptions(captions, offset);
    }
    bool FillConditionValues(Variant& values, int offset) override {
        values[1] = Variant(edItem->Text());
        return TfrmBaseOpt::FillConditionValues(values, offset);
    }
};

}  // namespace kw::testing
