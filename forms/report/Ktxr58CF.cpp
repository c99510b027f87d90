#include "forms/report/Ktxr58CF.h"

#include "platform/classes/ClassBuilder.h"

namespace kw {

KW_BEGIN_CLASS(TfrmKtxr58, TfrmBaseRpt)
b.Creatable();
KW_END_CLASS(TfrmKtxr58)

TfrmKtxr58::TfrmKtxr58(TComponent* owner) : TfrmBaseRpt(owner) {}

}  // namespace kw
