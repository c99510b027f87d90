/*
 * Implements TComponentRead, which applies the attributes of one XML element to one component.
 * ReadAll goes through the attributes by position, ReadItem finds one attribute by position or by
 * name, and ApplyAttribute passes the attribute's name and its value, read in CP_DESIGN, to
 * ApplyPackageProperty.
 */
#include "services/ComponentRead.h"

#include "platform/core/CodePage.h"
#include "services/LanguagePackage.h"
#include "services/PackagePropertyPath.h"

namespace kw {

TComponentRead::TComponentRead(TComponent* component, pugi::xml_node element)
    : component_(component), element_(element) {}

void TComponentRead::ApplyAttribute(pugi::xml_attribute attribute) {
    if (!component_ || !attribute) return;
    ApplyPackageProperty(*component_, attribute.name(), PackageValue(attribute.value(), CP_DESIGN));
}

void TComponentRead::ReadItem(const Variant& key) {
    pugi::xml_attribute attribute;
    if (key.type() == VarType::Int32 || key.type() == VarType::Int64) {
        int64_t position = key.toInt64();
        // The walk starts at the first attribute for every key: key 2 gives the third attribute,
        // and a key past the last one leaves a null attribute.
        for (attribute = element_.first_attribute(); attribute && position > 0; attribute = attribute.next_attribute())
            --position;
        // With a negative key the loop never runs, so the first attribute has to be cleared here.
        if (position < 0) attribute = pugi::xml_attribute();
    } else {
        attribute = element_.attribute(VarToStr(key).c_str());
    }
    if (attribute) ApplyAttribute(attribute);
}

void TComponentRead::ReadAll() {
    int position = 0;
    for (pugi::xml_attribute attribute = element_.first_attribute(); attribute; attribute = attribute.next_attribute())
        ReadItem(Variant(position++));
}

}  // namespace kw
