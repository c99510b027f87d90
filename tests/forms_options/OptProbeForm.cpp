/*
 * Registers the option probe as a creatable class on top of TfrmBaseOpt, so fixtures can build it
 * by class.
 */
#include "tests/forms_options/OptProbeForm.h"

#include "platform/classes/ClassBuilder.h"

namespace kw::testing {

KW_BEGIN_CLASS(TfrmOptProbe, TfrmBaseOpt)
b.Creatable();
KW_END_CLASS(TfrmOptProbe)

}  // namespace kw::testing
