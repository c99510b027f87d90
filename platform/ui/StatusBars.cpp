/*
 * Registers the status panel enums and published properties, and defines the panel collection and
 * the bar that owns it. Each panel setter calls Changed. The bar hooks the collection's OnUpdate,
 * so any panel edit invalidates the bar. The bar creates its collection in the constructor and
 * deletes it in the destructor.
 */
#include "platform/ui/StatusBars.h"

#include "platform/classes/ClassBuilder.h"

namespace kw {

KW_DEFINE_ENUM(TStatusPanelStyle, "psText", "psOwnerDraw")
KW_DEFINE_ENUM(TStatusPanelBevel, "pbNone", "pbLowered", "pbRaised")

KW_BEGIN_CLASS(TStatusPanel, TCollectionItem)
b.Prop("Text", &TStatusPanel::Text, &TStatusPanel::SetText);
b.Prop("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth);
b.Prop("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment);
b.Prop("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle);
b.Prop("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel);
KW_END_CLASS(TStatusPanel)

void TStatusPanel::Assign(const TPersistent* source) {
    auto p = dynamic_cast<const TStatusPanel*>(source);
    // A source that is not a status panel goes to the base Assign unchanged.
    if (!p) return TCollectionItem::Assign(source);
    text_ = p->text_;
    width_ = p->width_;
    alignment_ = p->alignment_;
    style_ = p->style_;
    bevel_ = p->bevel_;
    // Changed is called once, after all five fields are copied, so listeners see a single update.
    Changed();
}

KW_BEGIN_CLASS(TStatusPanels, TCollection)
KW_END_CLASS(TStatusPanels)

TStatusPanels::TStatusPanels(TStatusBar* owner)
    : TCollection(owner, [](TCollection* c) { return new TStatusPanel(c); }) {}

KW_BEGIN_CLASS(TStatusBar, TWinControl)
b.Object("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels);
b.Prop("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel);
b.Prop("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
b.Prop("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip);
b.Creatable();
KW_END_CLASS(TStatusBar)

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner), panels_(new TStatusPanels(this)) {
    SetBounds(0, 0, 100, 19);
    SetAlign(alBottom);
    // The item argument is ignored, so a change to any one panel repaints the whole bar.
    panels_->OnUpdate = [this](TCollectionItem*) { Invalidate(); };
}

TStatusBar::~TStatusBar() {
    BeforeDestruction();
    delete panels_;
}

}  // namespace kw
