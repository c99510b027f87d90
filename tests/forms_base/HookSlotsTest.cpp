// The slot order of the base condition form's hooks, through which the
// option layer, the report layer and the concrete form plug in: they follow
// the form base's TranslateForm and TranslateFormOwnChain in their order.
// Release 7 has no TranslateDataSets, so the hooks after RunServerLibrary
// sit one slot earlier there.
#include "forms/base/BaseGene.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace kw::testing {
namespace {

// The slot of a virtual member function in its class's table of virtual
// functions: under the Itanium C++ ABI (GCC, Clang) a pointer to a virtual
// member function holds 1 plus the slot's offset in bytes.
template <class Member>
std::ptrdiff_t Slot(Member member) {
    static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t));
    std::ptrdiff_t words[2];
    std::memcpy(words, &member, sizeof words);
    return (words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

TEST(HookSlots, TheHooksFollowTheFormBasesOperationsInTheirOrder) {
    EXPECT_EQ(Slot(&TKWForm::TranslateFormOwnChain), Slot(&TKWForm::TranslateForm) + 1);
    const std::ptrdiff_t beforeFirst = Slot(&TKWForm::TranslateFormOwnChain);
    // The hooks after RunServerLibrary move up by one in release 7.
    const int moved = KWT_RELEASE >= 9 ? 0 : 1;
    struct Case {
        const char* Name;
        std::ptrdiff_t Slot;
        int Order;  // from 1
    };
    const Case cases[] = {
        {"ArrangeSystemPage", Slot(&TfrmBaseGene::ArrangeSystemPage), 1},
        {"CollectParameters", Slot(&TfrmBaseGene::CollectParameters), 2},
        {"DefineProgram", Slot(&TfrmBaseGene::DefineProgram), 3},
        {"FillFromPhrase", Slot(&TfrmBaseGene::FillFromPhrase), 4},
        {"SetRequiredFields", Slot(&TfrmBaseGene::SetRequiredFields), 5},
        {"RunServerLibrary", Slot(&TfrmBaseGene::RunServerLibrary), 6},
#if KWT_RELEASE >= 9
        {"TranslateDataSets", Slot(&TfrmBaseGene::TranslateDataSets), 7},
#endif
        {"AttachHost", Slot(&TfrmBaseGene::AttachHost), 8 - moved},
        {"Initialize", Slot(&TfrmBaseGene::Initialize), 9 - moved},
        {"SpareHook", Slot(&TfrmBaseGene::SpareHook), 10 - moved},
        {"FillConditionValues", Slot(&TfrmBaseGene::FillConditionValues), 11 - moved},
        {"AcceptReceivedValues", Slot(&TfrmBaseGene::AcceptReceivedValues), 12 - moved},
        {"ResetOptions", Slot(&TfrmBaseGene::ResetOptions), 13 - moved},
        {"FillHeader", Slot(&TfrmBaseGene::FillHeader), 14 - moved},
        {"FillConditionCaptions", Slot(&TfrmBaseGene::FillConditionCaptions), 15 - moved},
        {"AfterRightsLoaded", Slot(&TfrmBaseGene::AfterRightsLoaded), 16 - moved},
        {"LookupData", Slot(&TfrmBaseGene::LookupData), 17 - moved},
        {"ConfigureConnection", Slot(&TfrmBaseGene::ConfigureConnection), 18 - moved},
        {"SaveScheme", Slot(&TfrmBaseGene::SaveScheme), 19 - moved},
        {"RestoreScheme", Slot(&TfrmBaseGene::RestoreScheme), 20 - moved},
        {"LoadSchemeList", Slot(&TfrmBaseGene::LoadSchemeList), 21 - moved},
        {"AfterSchemeOpened", Slot(&TfrmBaseGene::AfterSchemeOpened), 22 - moved},
        {"HandleRequest", Slot(&TfrmBaseGene::HandleRequest), 23 - moved},
        {"BeforeRestoreValue", Slot(&TfrmBaseGene::BeforeRestoreValue), 24 - moved},
        {"AfterRestoreValue", Slot(&TfrmBaseGene::AfterRestoreValue), 25 - moved},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Slot - beforeFirst, c.Order) << c.Name;
}

}  // namespace
}  // namespace kw::testing
