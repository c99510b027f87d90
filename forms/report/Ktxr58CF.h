// TfrmKtxr58: the condition window of the report program KTXR58 (bills of
// materials by parent item). It stands on the report layer; its own
// conditions come with their own work.
#pragma once

#include "forms/report/BaseRpt.h"

namespace kw {

class TfrmKtxr58 : public TfrmBaseRpt {
    KW_CLASS(TfrmKtxr58)
public:
    explicit TfrmKtxr58(TComponent* owner);
};

}  // namespace kw
