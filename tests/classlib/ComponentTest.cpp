/*
 * Exercises the component and type-information layer: ownership and freeing order, name rules and
 * lookup, free notifications that clear references, published property and type lookup, the class
 * registry, stored event handlers and TStringList. TProbe is a component whose destructor and
 * Notification write into the global vectors destroyed and heard. Those two pointers stay null
 * except while a test points them at a local vector, and that test sets them back to null before
 * it ends.
 */
#include <gtest/gtest.h>

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/Classes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

namespace kw {
namespace {

// Records destruction order, and the removals a probe hears of.
std::vector<std::string>* destroyed = nullptr;
// Receives the removals that a probe hears, as "<listener> hears <removed>".
std::vector<std::string>* heard = nullptr;

// Test component. Its destructor logs its name, SetPartner asks the partner for a free
// notification, and Notification clears Partner when the partner goes.
class TProbe : public TComponent {
    KW_CLASS(TProbe)
public:
    explicit TProbe(TComponent* owner) : TComponent(owner) {}
    // The name is logged after BeforeDestruction(). In the ownership test, the owned probes are
    // already logged by the time the owner's own name is pushed.
    ~TProbe() override {
        BeforeDestruction();
        if (destroyed) destroyed->push_back(Name());
    }
    TComponent* Partner = nullptr;
    // FreeNotification is what makes a partner outside this probe's owner report its removal, so
    // Partner can be cleared.
    void SetPartner(TComponent* p) {
        Partner = p;
        if (p) p->FreeNotification(this);
    }

protected:
    // The base Notification runs first, then the removal is logged and the reference dropped.
    void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        // A probe that is itself being destroyed logs nothing, so the freeing owner's own
        // notifications stay out of the record.
        if (op == opRemove && heard && !(ComponentState() & csDestroying)) heard->push_back(Name() + " hears " + c->Name());
        if (op == opRemove && c == Partner) Partner = nullptr;
    }
};

}  // namespace

// Registers TProbe under TComponent as creatable. This is what lets the registry test build one by
// name through FindClass("TProbe").Factory().
KW_BEGIN_CLASS(TProbe, TComponent)
b.Creatable();
KW_END_CLASS(TProbe)

namespace {

TEST(Component, OwnerKeepsOwnedInCreationOrderAndFreesThemLastFirst) {
    std::vector<std::string> order;
    destroyed = &order;
    auto* owner = new TProbe(nullptr);
    owner->SetName("Owner");
    // Three probes made with owner as owner take indices 0, 1 and 2 in creation order.
    for (const char* name : {"A", "B", "C"}) (new TProbe(owner))->SetName(name);
    ASSERT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->Components(0)->Name(), "A");
    EXPECT_EQ(owner->Components(2)->Name(), "C");
    EXPECT_EQ(owner->Components(1)->ComponentIndex(), 1);
    // The expected record is C, B, A and then Owner: owned components are freed in reverse
    // creation order, and the owner is logged last.
    owner->Free();
    EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A", "Owner"}));
    destroyed = nullptr;
}

TEST(Component, FreeingAnOwnedComponentTakesItOutOfItsOwner) {
    TProbe owner(nullptr);
    auto* a = new TProbe(&owner);
    a->SetName("A");
    (new TProbe(&owner))->SetName("B");
    a->Free();
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.FindComponent("A"), nullptr);
    // The lookup ignores letter case, so "b" finds "B".
    EXPECT_EQ(owner.FindComponent("b")->Name(), "B");
}

TEST(Component, NamesAreIdentifiersUniqueWithinTheOwner) {
    TProbe owner(nullptr);
    auto* a = new TProbe(&owner);
    a->SetName("edName");
    auto* b = new TProbe(&owner);
    // Clashes are judged without regard to case, and the next two names are not identifiers: one
    // starts with a digit, one holds a space.
    EXPECT_THROW(b->SetName("EDNAME"), EComponentError);
    EXPECT_THROW(b->SetName("1st"), EComponentError);
    EXPECT_THROW(b->SetName("a b"), EComponentError);
    b->SetName("_x1");
    EXPECT_EQ(b->Name(), "_x1");
    // The clash check skips the component being renamed, so only the case of its name changes.
    a->SetName("EdName");  // a new letter case of its own name is no clash
    EXPECT_EQ(owner.FindComponent("edname"), a);
    EXPECT_EQ(owner.FindComponent(""), nullptr);
}

// A reference to a sibling and a reference to a component of another owner are both cleared when
// the target is freed.
TEST(Component, ReferencesAreClearedWhenTheirTargetGoes) {
    TProbe owner(nullptr);
    auto* watcher = new TProbe(&owner);
    auto* sibling = new TProbe(&owner);
    TProbe outsider(nullptr);
    auto* outside = new TProbe(&outsider);
    watcher->SetPartner(sibling);
    // Freeing the sibling takes it out of owner and notifies watcher, which nulls Partner.
    sibling->Free();
    EXPECT_EQ(watcher->Partner, nullptr);
    watcher->SetPartner(outside);
    outside->Free();
    EXPECT_EQ(watcher->Partner, nullptr);
}

// When an owner frees what it owns, a component that another asked to hear
// of is announced to the others; the rest go without a word.
TEST(Component, AnOwnerFreeingItsComponentsAnnouncesOnlyTheWatchedOnes) {
    // Free order is Plain, Watched, Watcher. Only Watched was asked about, by SetPartner, so
    // Watcher hears of it and of nothing else. The owner's own notifications are dropped because
    // it is already destroying.
    std::vector<std::string> removals;
    heard = &removals;
    auto* owner = new TProbe(nullptr);
    auto* watcher = new TProbe(owner);
    watcher->SetName("Watcher");
    auto* watched = new TProbe(owner);
    watched->SetName("Watched");
    (new TProbe(owner))->SetName("Plain");
    watcher->SetPartner(watched);
    owner->Free();
    EXPECT_EQ(removals, (std::vector<std::string>{"Watcher hears Watched"}));
    heard = nullptr;
}

// Renaming replaces the old name in the owner's lookup, and clearing the name leaves the component
// unnamed and not findable.
TEST(Component, ARenamedComponentIsFoundByItsNewNameOnly) {
    TProbe owner(nullptr);
    auto* a = new TProbe(&owner);
    a->SetName("edOld");
    a->SetName("edNew");
    EXPECT_EQ(owner.FindComponent("EDNEW"), a);
    EXPECT_EQ(owner.FindComponent("edOld"), nullptr);
    a->SetName("");
    EXPECT_EQ(owner.FindComponent("edNew"), nullptr);
}

// Tag holds negative values. Loaded() clears csLoading; the test does not check csReading
// afterwards.
TEST(Component, TagAndStateBits) {
    TProbe c(nullptr);
    c.SetTag(-5);
    EXPECT_EQ(c.Tag(), -5);
    EXPECT_EQ(c.ComponentState(), 0u);
    c.SetLoadingState(true);
    c.SetReadingState(true);
    EXPECT_TRUE(c.HasState(csLoading | csReading));
    c.Loaded();
    EXPECT_FALSE(c.HasState(csLoading));
}

// FindProp ignores case and also returns properties declared on base classes, as the trailing
// comments mark. Caption is not published for TEdit, and Font is a property that owns its object.
TEST(TypeInfo, PublishedPropertiesAreInheritedAndFoundWithoutRegardToCase) {
    const TClassInfo& edit = TEdit::StaticClassInfo();
    ASSERT_NE(edit.FindProp("TEXT"), nullptr);
    EXPECT_EQ(edit.FindProp("Text")->Type->Name, "TCaption");
    EXPECT_EQ(edit.FindProp("Name")->Type->Kind, TTypeKind::String);  // from TComponent
    EXPECT_EQ(edit.FindProp("Left")->Type->Name, "Integer");          // from TControl
    EXPECT_EQ(edit.FindProp("TabStop")->Type->Name, "Boolean");       // from TWinControl
    EXPECT_EQ(edit.FindProp("Caption"), nullptr);
    EXPECT_EQ(edit.FindProp("Font")->Type->Name, "TFont");
    EXPECT_TRUE(edit.FindProp("Font")->OwnsObject);
    EXPECT_EQ(edit.FindProp("OnChange")->Type->Kind, TTypeKind::Method);
    EXPECT_EQ(edit.FindProp("Color")->Type->Name, "TColor");
    EXPECT_EQ(edit.FindProp("Cursor")->Type->Name, "TCursor");
    EXPECT_EQ(TFont::StaticClassInfo().FindProp("Charset")->Type->Name, "TFontCharset");
    EXPECT_EQ(TFont::StaticClassInfo().FindProp("Style")->Type->Kind, TTypeKind::Set);
    EXPECT_EQ(TComboBox::StaticClassInfo().FindProp("Style")->Type->Name, "TComboBoxStyle");
    EXPECT_EQ(TLabel::StaticClassInfo().FindProp("FocusControl")->Type->Name, "TWinControl");
}

TEST(TypeInfo, EnumerationsSetsAndIdentifierMaps) {
    const TTypeInfo* align = TypeInfoOf(static_cast<TAlign*>(nullptr));
    EXPECT_EQ(align->Name, "TAlign");
    EXPECT_EQ(align->EnumValue("ALCLIENT"), alClient);
    EXPECT_EQ(align->EnumName(alLeft), "alLeft");
    // An unknown identifier gives -1 rather than throwing.
    EXPECT_EQ(align->EnumValue("alMiddle"), -1);
    EXPECT_EQ(TypeBoolean()->EnumValue("true"), 1);
    // The set text is bracketed and comma-separated, and the flags come out in the order shown
    // even though they were combined in another.
    EXPECT_EQ(SetToString(*TypeFontStyles(), (1u << fsBold) | (1u << fsUnderline)), "[fsBold,fsUnderline]");
    // Parsing tolerates spaces around the brackets and names, and accepts names in any order; an
    // unknown name throws EPropertyError.
    EXPECT_EQ(StringToSet(*TypeFontStyles(), " [ fsItalic , fsBold ] "), (1u << fsBold) | (1u << fsItalic));
    EXPECT_EQ(StringToSet(*TypeFontStyles(), "[]"), 0u);
    EXPECT_THROW(StringToSet(*TypeFontStyles(), "[fsHeavy]"), EPropertyError);
    int64_t v = 0;
    // Identifier maps ignore case, as "clred" shows; IntToIdent maps a value back to its
    // identifier.
    EXPECT_TRUE(TypeColor()->IdentMap->IdentToInt("clred", v));
    EXPECT_EQ(v, 255);
    EXPECT_TRUE(TypeCursor()->IdentMap->IdentToInt("crHourGlass", v));
    EXPECT_EQ(v, -11);
    EXPECT_TRUE(TypeFontCharset()->IdentMap->IdentToInt("GB2312_CHARSET", v));
    EXPECT_EQ(v, 134);
    std::string name;
    EXPECT_TRUE(TypeColor()->IdentMap->IntToIdent(clBtnFace, name));
    EXPECT_EQ(name, "clBtnFace");
}

// GetClass answers nullptr for an unknown name while FindClass throws. Lookup ignores case.
TEST(TypeInfo, ClassRegistryCreatesByName) {
    EXPECT_EQ(GetClass("tedit"), &TEdit::StaticClassInfo());
    EXPECT_EQ(GetClass("TNoSuchThing"), nullptr);
    EXPECT_THROW(FindClass("TNoSuchThing"), EClassNotFound);
    TForm owner(nullptr);
    // The factory builds the class by its registered name, with the given owner.
    TComponent* made = FindClass("TProbe").Factory()(&owner);
    EXPECT_EQ(made->ClassName(), "TProbe");
    EXPECT_EQ(made->Owner(), &owner);
    EXPECT_TRUE(made->InheritsFrom("TComponent"));
    EXPECT_FALSE(made->InheritsFrom("TControl"));
}

// Two hosts and two methods let the test see that a stored handler compares both its code and its
// data.
struct HandlerHost {
    int calls = 0;
    void Handle(TObject*) { ++calls; }
    void Other(TObject*) {}
};

// A published event property can be read as a TMethod, cleared with an empty TMethod, and written
// back later; writing a handler of another event type throws.
TEST(TypeInfo, EventHandlersAreCodeAndDataPairsThatCanBeKeptAndPutBack) {
    TForm form(nullptr);
    auto* edit = new TEdit(&form);
    HandlerHost host, other;
    edit->OnChange = TNotifyEvent::Of<&HandlerHost::Handle>(&host);
    const TPropInfo* prop = edit->ClassInfo().FindProp("OnChange");
    // kept equals a handler built from the same member on the same host, and differs if either the
    // host or the member differs.
    TMethod kept = prop->GetMethod(*edit);
    EXPECT_TRUE(kept.Assigned());
    EXPECT_EQ(kept.Data, &host);
    EXPECT_EQ(kept, TNotifyEvent::Of<&HandlerHost::Handle>(&host).Method());
    EXPECT_NE(kept, TNotifyEvent::Of<&HandlerHost::Handle>(&other).Method());
    EXPECT_NE(kept, TNotifyEvent::Of<&HandlerHost::Other>(&host).Method());
    // With the empty method in place, the text change below calls nothing, and host.calls stays 0.
    prop->SetMethod(*edit, TMethod{});
    edit->SetText("x");
    EXPECT_EQ(host.calls, 0);
    prop->SetMethod(*edit, kept);
    edit->SetText("y");
    EXPECT_EQ(host.calls, 1);
    // A key handler does not fit a notify event.
    TKeyEvent key = [](TObject*, uint16_t&, TShiftState) {};
    // The key handler's signature does not match TNotifyEvent, so SetMethod refuses it.
    EXPECT_THROW(prop->SetMethod(*edit, key.Method()), EPropertyError);
}

TEST(StringList, TextCommaTextAndValues) {
    TStringList list;
    // CRLF, LF and CR all end a line, giving three lines. Text() writes CRLF after each line, the
    // last included.
    list.SetText("a\r\nb\nc\r");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\n");
    // Spaces after a comma are dropped and a doubled quote inside quotes stands for one quote.
    // CommaText quotes again only the items that need it.
    list.SetCommaText("one, \"two words\",\"q\"\"uote\"");
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"one", "two words", "q\"uote"}));
    EXPECT_EQ(list.CommaText(), "one,\"two words\",\"q\"\"uote\"");
    list.Clear();
    // Values looks the name up without regard to case, and a missing name gives an empty string.
    list.SetValue("KWT002", "Company");
    EXPECT_EQ(list.Values("kwt002"), "Company");
    EXPECT_EQ(list.Values("missing"), "");
    TStringList sorted;
    sorted.SetSorted(true);
    // The sorted list drops the second "b" and orders without regard to case, so "C" comes after
    // "b".
    for (const char* s : {"b", "C", "a", "b"}) sorted.Add(s);
    EXPECT_EQ(sorted.ToVector(), (std::vector<std::string>{"a", "b", "C"}));
    // A sorted list refuses insertion at a position, and an index past the end throws EListError.
    EXPECT_THROW(sorted.Insert(0, "z"), EListError);
    EXPECT_THROW(sorted[5], EListError);
}

}  // namespace
}  // namespace kw
