/*
 * Implements TLangReader, which walks a component tree and applies the matching package elements.
 * ReadComponent recurses through owned components, and ReadElement wraps each application in the
 * before and after events and passes the work to a reader made by TReaderFactory. elements_ is
 * rebuilt only at the outermost call, tracked by readDepth_, and every nested call shares it.
 */
#include "services/LangReader.h"

#include "platform/core/ScopeGuard.h"
#include "platform/core/SysUtils.h"
#include "services/LanguagePackage.h"
#include "services/ReaderFactory.h"

namespace kw {

namespace {

bool IsFormOrDataModule(const TComponent& component) {
    return component.InheritsFrom("TCustomForm") || component.InheritsFrom("TDataModule");
}

}  // namespace

TLangReader::TLangReader(const pugi::xml_document& document) : document_(document) {}

void TLangReader::SetExcludeControls(const TStrings& names) {
    excluded_.clear();
    // Names are trimmed once when stored; IsExcluded trims the queried name and compares with
    // SameText, ignoring case.
    for (int i = 0; i < names.Count(); ++i) excluded_.push_back(Trim(names[i]));
}

bool TLangReader::IsExcluded(const std::string& componentName) const {
    const std::string name = Trim(componentName);
    for (const std::string& excluded : excluded_)
        if (SameText(excluded, name)) return true;
    return false;
}

void TLangReader::ReadComponent(TComponent* component) {
    if (!component) return;
    // The package's elements are indexed once for each whole reading.
    if (readDepth_++ == 0) elements_ = TPackageElements(document_);
    // The guard lowers the depth on every exit, exceptions included, so the next outermost call
    // rebuilds the index.
    ScopeExit read([this] { --readDepth_; });
    const pugi::xml_node root = document_.document_element();
    // A form or data module can take two elements: first the root's, then the one named after it.
    if (IsFormOrDataModule(*component) && root) ReadElement(component, root);
    if (!component->Name().empty() && !IsExcluded(component->Name())) {
        const pugi::xml_node element = elements_.Find(component->Name());
        if (element) ReadElement(component, element);
    }
    // The owned components are copied before recursing, so the loop runs over that copy.
    const std::vector<TComponent*> owned = component->ComponentList();
    for (TComponent* child : owned) ReadComponent(child);
}

void TLangReader::ReadElement(TComponent* component, pugi::xml_node element) {
    DoBeforeLoadComponent(component, element);
    TReaderFactory::CreateReader(component, element)->ReadAll();
    DoAfterLoadComponent(component, element);
}

void TLangReader::DoBeforeLoadComponent(TComponent* component, pugi::xml_node element) {
    BeforeLoadComponent(component, element);
}

void TLangReader::DoAfterLoadComponent(TComponent* component, pugi::xml_node element) {
    AfterLoadComponent(component, element);
}

}  // namespace kw
