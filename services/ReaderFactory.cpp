/*
 * Chooses the reader class for a component of a language package: the wwDB combo boxes, then the
 * other combo boxes, then the generic reader.
 */
#include "services/ReaderFactory.h"

#include "platform/ui/StdCtrls.h"
#include "services/ComboBoxRead.h"

namespace kw {

ILangReadPtr TReaderFactory::CreateReader(TComponent* component, pugi::xml_node element) {
    // The first test goes by class name, and a null component skips both tests and gets
    // TComponentRead.
    if (component && component->InheritsFrom("TwwDBCustomComboBox"))
        return std::make_shared<TwwDBCustomComboBoxRead>(component, element);
    if (dynamic_cast<TComboBox*>(component)) return std::make_shared<TCustomComboBoxRead>(component, element);
    return std::make_shared<TComponentRead>(component, element);
}

}  // namespace kw
