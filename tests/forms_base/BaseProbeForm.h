// TfrmBaseProbe: a condition window of the program KTXR58 that stands on the
// base form alone, so the base form's behaviour is tested without the option
// and report layers that the real KTXR58 form adds.
#pragma once

#include "forms/base/BaseGene.h"

namespace kw::testing {

class TfrmBaseProbe : public TfrmBaseGene {
    KW_CLASS(TfrmBaseProbe)
public:
    explicit TfrmBaseProbe(TComponent* owner) : TfrmBaseGene(owner) {}
    // Names the report counter, as the option layer does for real forms.
    void ConfigureConnection(TSocketConnection* connection) override;
};

}  // namespace kw::testing
