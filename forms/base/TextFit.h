// TextFit: makes room on a page for texts that grew in translation. A
// label, check box or radio button whose text no longer fits before the
// next control of its row pushes that control, and the rest of the row,
// to the right; a drop-down list whose widest item no longer fits grows into
// the free room to its right. The designed places stay where the texts fit.
#pragma once

namespace kw {

class TWinControl;

// Fits the rows of Container and of every container inside it.
void FitRowsToTexts(TWinControl& container);

}  // namespace kw
