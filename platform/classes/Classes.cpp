/*
 * Implements the component ownership tree, the string lists and the collections that the type
 * information publishes. A component joins its owner's list and case-insensitive name index when
 * constructed, and the owner's matching published component field is set along with it; SetName
 * keeps the list, the index and that field in step. On destruction it tells its watchers, frees
 * its owned components and leaves its owner, in that order. TStrings brackets each edit with
 * OnChanging and OnChange, unless BeginUpdate has deferred them into one OnChange at the final
 * EndUpdate. TStringList adds binary search and sorted insertion, and TCollection owns items that
 * unlink themselves when deleted.
 */
#include "platform/classes/Classes.h"

#include <algorithm>

#include "platform/classes/ClassBuilder.h"
#include "platform/core/SysUtils.h"

namespace kw {

// Both types are function-local statics, so they are built on the first call and shared by every
// later one.
const TTypeInfo* TypeComponentState() {
    static auto element = MakeEnumType(
        "TComponentStateItem", {"csLoading", "csReading", "csWriting", "csDestroying", "csDesigning", "csAncestor",
                                "csUpdating", "csFixups", "csFreeNotification", "csInline", "csDesignInstance"});
    static auto type = MakeSetType("TComponentState", element);
    return type;
}

// ---------------------------------------------------------------- TPersistent

KW_BEGIN_CLASS(TPersistent, TObject)
KW_END_CLASS(TPersistent)

void TPersistent::Assign(const TPersistent* source) {
    // The source's AssignTo decides whether it can copy. The base AssignTo throws, so a pair of
    // classes in which neither side overrides fails with EPropertyError, and so does a null
    // source.
    if (source) {
        source->AssignTo(this);
        return;
    }
    throw EPropertyError("Cannot assign nil to a " + ClassName());
}

void TPersistent::AssignTo(TPersistent* dest) const {
    throw EPropertyError("Cannot assign a " + ClassName() + " to a " + dest->ClassName());
}

// ---------------------------------------------------------------- TComponent

KW_BEGIN_CLASS(TComponent, TPersistent)
b.Prop("Name", &TComponent::Name, &TComponent::SetName);
// Tag names its type explicitly, while Name's type is deduced from the getter.
b.Prop("Tag", TypeInteger(), &TComponent::Tag, &TComponent::SetTag);
KW_END_CLASS(TComponent)

bool IsValidIdent(const std::string& name) {
    // Only ASCII letters, underscore and digits count, and a digit may not come first: "_a1"
    // passes, "1a" fails, and any non-ASCII byte fails.
    if (name.empty()) return false;
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!alpha(name[0])) return false;
    return std::all_of(name.begin(), name.end(), [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

TComponent::TComponent(TComponent* owner) {
    // The name is still empty here, so the owner indexes nothing and sets no component field until
    // SetName runs later.
    if (owner) owner->InsertComponent(this);
}

// BeforeDestruction guards itself, so after Free has run it, the destructor's second call does
// nothing.
TComponent::~TComponent() { BeforeDestruction(); }

void TComponent::Free() {
    BeforeDestruction();
    delete this;
}

void TComponent::MarkDestroying() { state_ |= csDestroying; }

// The order matters. Watchers hear first while this component is whole, then owned components go,
// and the owner's list is left last.
void TComponent::BeforeDestruction() {
    if (destructionStarted_) return;
    destructionStarted_ = true;
    MarkDestroying();
    while (!freeNotifies_.empty()) {
        TComponent* watcher = freeNotifies_.back();
        freeNotifies_.pop_back();
        // The link is cut on the watcher's side before it is told, so its Notification finds no
        // link to remove back. The pop above ensures the loop ends.
        auto& theirs = watcher->freeNotifies_;
        theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
        watcher->Notification(this, opRemove);
    }
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

// Bounds are checked; an index of -1 or of Count throws EListError with the index in the message.
TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return components_[index];
}

int TComponent::ComponentIndex() const {
    if (!owner_) return -1;
    auto& list = owner_->components_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TComponent::SetName(const std::string& name) {
    if (name == name_) return;
    // An empty name is allowed and leaves the component unnamed and unindexed.
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError("Component name \"" + name + "\" is not a valid identifier");
    // Every check runs before any state changes, so a throw leaves the name, the index and the
    // fields as they were.
    if (owner_)
        owner_->ValidateRename(this, name_, name);
    else
        ValidateRename(nullptr, name_, name);
    std::string old = name_;
    if (owner_) owner_->Unindex(this);
    name_ = name;
    if (owner_) owner_->Index(this);
    // The field for the old name is cleared before the new one is set, so a form field never keeps
    // pointing at a renamed component.
    if (owner_) {
        owner_->ClassInfo().SetComponentField(*owner_, old, nullptr);
        owner_->ClassInfo().SetComponentField(*owner_, name_, this);
    }
}

void TComponent::ValidateRename(TComponent* component, const std::string& oldName, const std::string& newName) {
    // The duplicate check is skipped for an empty name or a change of case only, so renaming "btn"
    // to "BTN" passes. FindComponent compares without case, so "Ok" clashes with a sibling "OK".
    if (component && !newName.empty() && !SameText(oldName, newName)) {
        TComponent* other = FindComponent(newName);
        if (other && other != component) throw EComponentError("A component named " + newName + " already exists");
    }
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty()) return nullptr;
    // byName_ is keyed by the upper-case name, which makes lookups case-insensitive.
    const auto it = byName_.find(UpperCase(name));
    return it == byName_.end() ? nullptr : it->second;
}

void TComponent::Index(TComponent* component) {
    // emplace keeps an existing entry, so a second component with the same key is not indexed over
    // the first.
    if (!component->name_.empty()) byName_.emplace(UpperCase(component->name_), component);
}

void TComponent::Unindex(TComponent* component) {
    if (component->name_.empty()) return;
    const auto it = byName_.find(UpperCase(component->name_));
    // The entry is erased only when it maps to this component, so another holder of the same key
    // stays findable.
    if (it != byName_.end() && it->second == component) byName_.erase(it);
}

// The name is validated before the component is listed, so a clash throws before any change.
void TComponent::InsertComponent(TComponent* component) {
    ValidateRename(component, "", component->name_);
    Insert(component);
    if (!component->name_.empty()) ClassInfo().SetComponentField(*this, component->name_, component);
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    // Listeners are told first, while the component is still in the list and its field still set.
    Notification(component, opRemove);
    if (!component->name_.empty()) ClassInfo().SetComponentField(*this, component->name_, nullptr);
    Remove(component);
}

void TComponent::Insert(TComponent* component) {
    components_.push_back(component);
    Index(component);
    component->owner_ = this;
}

void TComponent::Remove(TComponent* component) {
    // Components mostly leave from the end (an owner frees the last first).
    if (!components_.empty() && components_.back() == component)
        components_.pop_back();
    else
        components_.erase(std::remove(components_.begin(), components_.end(), component), components_.end());
    Unindex(component);
    component->owner_ = nullptr;
}

// Each pass takes the last component and the loop runs until the list is empty, so every owned
// component is deleted.
void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* c = components_.back();
        // As on the platform, only a component that others asked to hear of
        // is announced to its siblings on its way out; the rest leave
        // quietly, so freeing n components takes time in proportion to n.
        if (!(c->state_ & csFreeNotification)) Remove(c);
        c->BeforeDestruction();  // a watched one leaves the list through RemoveComponent
        // A component whose destruction had already started returns from BeforeDestruction at once
        // and is still last; removing it here lets the loop progress.
        if (!components_.empty() && components_.back() == c) Remove(c);
        // The destructor calls BeforeDestruction again, which is then a no-op.
        delete c;
    }
}

void TComponent::FreeNotification(TComponent* component) {
    // The flag set here is this component's own, not the other's. A null argument or this
    // component itself is ignored.
    if (!component || component == this) return;
    state_ |= csFreeNotification;
    if (owner_ && component->owner_ == owner_) return;  // siblings hear of each other through the owner
    // Links are kept on both sides and without duplicates, so repeated calls add nothing.
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end())
        freeNotifies_.push_back(component);
    auto& theirs = component->freeNotifies_;
    if (std::find(theirs.begin(), theirs.end(), this) == theirs.end()) theirs.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), component), freeNotifies_.end());
    auto& theirs = component->freeNotifies_;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

// A removal first drops any link to the departing component, so it is never named to this one
// again.
void TComponent::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component) {
        auto it = std::find(freeNotifies_.begin(), freeNotifies_.end(), component);
        if (it != freeNotifies_.end()) RemoveFreeNotification(component);
    }
    // Only removals go on to the owned components: none of them acts on the
    // arrival of another, and telling every one of them of every insertion
    // made building a form of n components take time in proportion to n².
    if (operation == opInsert) return;
    // Copy: a component may go while the others hear of it.
    std::vector<TComponent*> owned = components_;
    // Each owned component passes the removal on to its own owned components, so a removal is
    // heard throughout the tree below this owner, except by the departing component itself.
    for (TComponent* c : owned)
        if (c != component) c->Notification(component, operation);
}

// Each of these setters changes one flag and leaves the others unchanged.
void TComponent::SetLoadingState(bool loading) { state_ = loading ? (state_ | csLoading) : (state_ & ~csLoading); }
void TComponent::SetReadingState(bool reading) { state_ = reading ? (state_ | csReading) : (state_ & ~csReading); }
void TComponent::SetAncestor(bool ancestor) { state_ = ancestor ? (state_ | csAncestor) : (state_ & ~csAncestor); }

void TComponent::SetDesigning(bool designing) {
    state_ = designing ? (state_ | csDesigning) : (state_ & ~csDesigning);
    // The flag is applied recursively to every owned descendant.
    for (TComponent* c : components_) c->SetDesigning(designing);
}

// Only the loading flag is cleared; reading and the other flags stay as they were.
void TComponent::Loaded() { state_ &= ~csLoading; }

// ---------------------------------------------------------------- TStrings

KW_BEGIN_CLASS(TStrings, TPersistent)
KW_END_CLASS(TStrings)

void TStrings::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

const std::string& TStrings::Strings(int index) const {
    CheckIndex(index);
    return items_[index].Text;
}

// The edit sits between Changing and Changed, so listeners see the state before and after.
void TStrings::Put(int index, const std::string& s) {
    CheckIndex(index);
    Changing();
    items_[index].Text = s;
    Changed();
}

TObject* TStrings::Objects(int index) const {
    CheckIndex(index);
    return items_[index].Object;
}

// Attaching an object raises no change events.
void TStrings::PutObject(int index, TObject* object) {
    CheckIndex(index);
    items_[index].Object = object;
}

int TStrings::Add(const std::string& s) {
    Insert(Count(), s);
    return Count() - 1;
}

int TStrings::AddObject(const std::string& s, TObject* object) {
    int i = Add(s);
    items_[i].Object = object;
    return i;
}

void TStrings::Insert(int index, const std::string& s) {
    // Index may equal Count, which appends; anything beyond throws.
    if (index < 0 || index > Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    Changing();
    items_.insert(items_.begin() + index, Item{s, nullptr});
    Changed();
}

void TStrings::InsertObject(int index, const std::string& s, TObject* object) {
    Insert(index, s);
    items_[index].Object = object;
}

void TStrings::Delete(int index) {
    CheckIndex(index);
    Changing();
    items_.erase(items_.begin() + index);
    Changed();
}

void TStrings::Clear() {
    // Clearing an empty list raises no events.
    if (items_.empty()) return;
    Changing();
    items_.clear();
    Changed();
}

void TStrings::Exchange(int a, int b) {
    CheckIndex(a);
    CheckIndex(b);
    Changing();
    std::swap(items_[a], items_[b]);
    Changed();
}

// Both indexes are checked against the count before the erase, and after it the target stays
// valid. For example, ["a","b","c"] with Move(0,2) becomes ["b","c"] and then ["b","c","a"].
void TStrings::Move(int from, int to) {
    if (from == to) return;
    CheckIndex(from);
    CheckIndex(to);
    Changing();
    Item item = items_[from];
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, item);
    Changed();
}

void TStrings::AddStrings(const TStrings& other) {
    // Under the update, the additions raise one OnChange at EndUpdate rather than one per line.
    BeginUpdate();
    for (const Item& item : other.items_) AddObject(item.Text, item.Object);
    EndUpdate();
}

int TStrings::IndexOf(const std::string& s) const {
    // The match ignores case through SameText.
    for (int i = 0; i < Count(); ++i)
        if (SameText(items_[i].Text, s)) return i;
    return -1;
}

int TStrings::IndexOfName(const std::string& name) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(Names(i), name) && items_[i].Text.find('=') != std::string::npos) return i;
    return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[i].Object == object) return i;
    return -1;
}

std::string TStrings::Text() const {
    std::string out;
    // Every line ends with CRLF, the last one too, and an empty list gives "".
    for (const Item& item : items_) out += item.Text + "\r\n";
    return out;
}

// CRLF, LF and CR all end a line. "a\r\nb\nc" gives a, b, c and "a\n\nb" gives a, "", b, while a
// trailing line end adds no empty line.
void TStrings::SetText(const std::string& text) {
    BeginUpdate();
    Clear();
    size_t i = 0;
    while (i < text.size()) {
        size_t j = i;
        while (j < text.size() && text[j] != '\r' && text[j] != '\n') ++j;
        Add(text.substr(i, j - i));
        if (j < text.size() && text[j] == '\r') ++j;
        if (j < text.size() && text[j] == '\n') ++j;
        i = j;
    }
    EndUpdate();
}

std::string TStrings::CommaText() const {
    std::string out;
    for (int i = 0; i < Count(); ++i) {
        if (i) out += ',';
        const std::string& s = items_[i].Text;
        // Empty items and items with a space, comma or quote are quoted, with inner quotes
        // doubled, so ["a","b c",""] gives a,"b c","".
        bool quote = s.empty() || s.find_first_of(" ,\"") != std::string::npos;
        if (!quote) {
            out += s;
            continue;
        }
        out += '"';
        for (char c : s) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    return out;
}

// Blanks are bytes 1 to 32. An unquoted item ends at a comma or a blank, so "a b" gives two items.
// "a,,b" gives a, "", b and a trailing comma adds an empty last item. An unclosed quote runs to
// the end of the text.
void TStrings::SetCommaText(const std::string& text) {
    BeginUpdate();
    Clear();
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && text[i] > 0 && text[i] <= ' ') ++i;
    };
    skipBlanks();
    while (i < text.size()) {
        std::string item;
        if (text[i] == '"') {
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < text.size() && text[i] != ',' && !(text[i] > 0 && text[i] <= ' ')) item += text[i++];
        }
        Add(item);
        skipBlanks();
        if (i < text.size() && text[i] == ',') {
            ++i;
            skipBlanks();
            if (i >= text.size()) Add("");
        }
    }
    EndUpdate();
}

std::string TStrings::Names(int index) const {
    const std::string& s = Strings(index);
    size_t eq = s.find('=');
    // A line without '=' returns whole as its name.
    return eq == std::string::npos ? s : s.substr(0, eq);
}

std::string TStrings::Values(const std::string& name) const {
    int i = IndexOfName(name);
    if (i < 0) return {};
    const std::string& s = items_[i].Text;
    // The value is everything after the first '=', so "k=a=b" gives "a=b".
    return s.substr(s.find('=') + 1);
}

void TStrings::SetValue(const std::string& name, const std::string& value) {
    int i = IndexOfName(name);
    // An empty value deletes the entry, so "name=" can't be stored through SetValue.
    if (value.empty()) {
        if (i >= 0) Delete(i);
    } else if (i >= 0) {
        Put(i, name + "=" + value);
    } else {
        Add(name + "=" + value);
    }
}

std::vector<std::string> TStrings::ToVector() const {
    std::vector<std::string> out;
    for (const Item& item : items_) out.push_back(item.Text);
    return out;
}

void TStrings::Assign(const TPersistent* source) {
    if (auto other = dynamic_cast<const TStrings*>(source)) {
        // Assigning a list to itself returns at once; without this check, Clear would empty the
        // source before the copy.
        if (other == this) return;
        BeginUpdate();
        Clear();
        AddStrings(*other);
        EndUpdate();
        return;
    }
    // Other sources go to the base, which hands over to the source's AssignTo.
    TPersistent::Assign(source);
}

bool TStrings::Equals(const TStrings& other) const {
    // The texts are compared with case and the attached objects are ignored.
    if (Count() != other.Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (items_[i].Text != other.items_[i].Text) return false;
    return true;
}

void TStrings::Changing() {
    // Both events are raised only outside BeginUpdate. EndUpdate raises one Changed when the count
    // falls back to zero, and an extra EndUpdate is ignored.
    if (updateCount_ == 0) OnChanging(this);
}

void TStrings::Changed() {
    if (updateCount_ == 0) OnChange(this);
}

void TStrings::EndUpdate() {
    if (updateCount_ > 0 && --updateCount_ == 0) Changed();
}

// ---------------------------------------------------------------- TStringList

KW_BEGIN_CLASS(TStringList, TStrings)
KW_END_CLASS(TStringList)

int TStringList::Compare(const std::string& a, const std::string& b) const {
    // Ordering follows caseSensitive_, which is used by Find, IndexOf and Sort alike.
    return caseSensitive_ ? a.compare(b) : CompareText(a, b);
}

// This is a binary search that needs the list sorted by Compare, and it leaves index at the
// insertion point. For ["a","c","e"] and "d", mid 1 gives lo 2 and mid 2 gives hi 1, so index is
// 2. With dupAccept a match keeps searching left and ends on the first equal item; otherwise lo =
// mid stops at the match found.
bool TStringList::Find(const std::string& s, int& index) const {
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int c = Compare(items_[mid].Text, s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                if (duplicates_ != dupAccept) lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

int TStringList::Add(const std::string& s) {
    // Unsorted lists append, as in the base.
    if (!sorted_) return TStrings::Add(s);
    int index;
    if (Find(s, index)) {
        // dupIgnore returns the existing index without inserting, and dupError throws. dupAccept
        // inserts before the first equal item.
        if (duplicates_ == dupIgnore) return index;
        if (duplicates_ == dupError) throw EListError("String list does not allow duplicates");
    }
    // This calls the base Insert directly, because this class's Insert refuses sorted lists.
    TStrings::Insert(index, s);
    return index;
}

void TStringList::Insert(int index, const std::string& s) {
    if (sorted_) throw EListError("Operation not allowed on sorted list");
    TStrings::Insert(index, s);
}

void TStringList::Put(int index, const std::string& s) {
    if (sorted_) throw EListError("Operation not allowed on sorted list");
    TStrings::Put(index, s);
}

int TStringList::IndexOf(const std::string& s) const {
    // Compare is used here so caseSensitive_ applies, unlike the base IndexOf, which always
    // ignores case.
    if (!sorted_) {
        for (int i = 0; i < Count(); ++i)
            if (Compare(items_[i].Text, s) == 0) return i;
        return -1;
    }
    int index;
    return Find(s, index) ? index : -1;
}

void TStringList::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    // The list is sorted before the flag is set, and turning the flag off keeps the current order.
    if (sorted) Sort();
    sorted_ = sorted;
}

void TStringList::Sort() {
    CustomSort([](const TStringList& list, int a, int b) { return list.Compare(list[a], list[b]); });
}

void TStringList::CustomSort(const std::function<int(const TStringList&, int, int)>& compare) {
    // Lists with fewer than two items are left alone and raise no events.
    if (Count() < 2) return;
    Changing();
    // Sort an index permutation so the comparison sees the list as it is.
    std::vector<int> order(Count());
    for (int i = 0; i < Count(); ++i) order[i] = i;
    // The stable sort keeps equal items in their former order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<Item> sorted;
    for (int i : order) sorted.push_back(items_[i]);
    items_ = std::move(sorted);
    Changed();
}

// ---------------------------------------------------------------- collections

KW_BEGIN_CLASS(TCollectionItem, TPersistent)
KW_END_CLASS(TCollectionItem)

TCollectionItem::TCollectionItem(TCollection* collection) : collection_(collection) {}

// The item unlinks itself and reports a change to the whole collection with nullptr.
TCollectionItem::~TCollectionItem() {
    if (collection_) {
        auto& items = collection_->items_;
        items.erase(std::remove(items.begin(), items.end(), this), items.end());
        collection_->Changed(nullptr);
    }
}

int TCollectionItem::Index() const {
    if (!collection_) return -1;
    auto& items = collection_->items_;
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

// An out-of-range target or the current position is silently ignored.
void TCollectionItem::SetIndex(int index) {
    int cur = Index();
    if (!collection_ || cur == index || index < 0 || index >= collection_->Count()) return;
    auto& items = collection_->items_;
    items.erase(items.begin() + cur);
    items.insert(items.begin() + index, this);
    collection_->Changed(nullptr);
}

void TCollectionItem::Changed(bool allItems) {
    // nullptr tells the collection that more than this one item may have changed.
    if (collection_) collection_->Changed(allItems ? nullptr : this);
}

KW_BEGIN_CLASS(TCollection, TPersistent)
KW_END_CLASS(TCollection)

TCollection::TCollection(TPersistent* owner, ItemFactory factory) : owner_(owner), factory_(std::move(factory)) {}

TCollection::~TCollection() {
    // Each item's destructor unlinks itself, which ends the loop, and the raised count keeps
    // Changed from calling Update.
    updateCount_ = 1;  // no notifications while going
    while (!items_.empty()) delete items_.back();
}

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[index];
}

TCollectionItem* TCollection::Add() { return Insert(Count()); }

TCollectionItem* TCollection::Insert(int index) {
    if (index < 0 || index > Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    // collection_ is set here whatever the factory did, so the item can unlink itself later.
    TCollectionItem* item = factory_(this);
    item->collection_ = this;
    items_.insert(items_.begin() + index, item);
    Changed(nullptr);
    return item;
}

// Items checks the index, and the destructor unlinks the item and reports the change.
void TCollection::Delete(int index) { delete Items(index); }

void TCollection::Clear() {
    if (items_.empty()) return;
    // Inside the update the deletions raise one notification at EndUpdate.
    BeginUpdate();
    while (!items_.empty()) delete items_.back();
    EndUpdate();
}

void TCollection::EndUpdate() {
    if (updateCount_ > 0 && --updateCount_ == 0) Changed(nullptr);
}

void TCollection::Changed(TCollectionItem* item) {
    if (updateCount_ == 0) Update(item);
}

void TCollection::Update(TCollectionItem* item) {
    // Nothing is called when no OnUpdate is set.
    if (OnUpdate) OnUpdate(item);
}

void TCollection::Assign(const TPersistent* source) {
    auto other = dynamic_cast<const TCollection*>(source);
    if (!other) return TPersistent::Assign(source);
    if (other == this) return;
    BeginUpdate();
    Clear();
    // Each new item copies its source through its own Assign, and one notification follows at
    // EndUpdate.
    for (TCollectionItem* item : other->items_) Add()->Assign(item);
    EndUpdate();
}

}  // namespace kw
