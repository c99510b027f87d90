// Status bars: panels of text along the bottom of a form.
#pragma once

#include <string>

#include "platform/ui/Controls.h"

namespace kw {

enum TStatusPanelStyle { psText, psOwnerDraw };
KW_DECLARE_ENUM(TStatusPanelStyle)
enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
KW_DECLARE_ENUM(TStatusPanelBevel)

class TStatusPanel : public TCollectionItem {
    KW_CLASS(TStatusPanel)
public:
    explicit TStatusPanel(TCollection* collection) : TCollectionItem(collection) {}
    const std::string& Text() const { return text_; }
    void SetText(const std::string& t) {
        text_ = t;
        // Each setter stores its value and calls Changed, which the owning bar turns into a
        // repaint through the collection's OnUpdate.
        Changed();
    }
    int Width() const { return width_; }
    void SetWidth(int w) {
        width_ = w;
        Changed();
    }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) {
        alignment_ = a;
        Changed();
    }
    TStatusPanelStyle Style() const { return style_; }
    void SetStyle(TStatusPanelStyle s) {
        style_ = s;
        Changed();
    }
    TStatusPanelBevel Bevel() const { return bevel_; }
    void SetBevel(TStatusPanelBevel b) {
        bevel_ = b;
        Changed();
    }
    void Assign(const TPersistent* source) override;

private:
    std::string text_;
    // A new panel is 50 wide, left-justified, plain text and lowered.
    int width_ = 50;
    TAlignment alignment_ = taLeftJustify;
    TStatusPanelStyle style_ = psText;
    TStatusPanelBevel bevel_ = pbLowered;
};

class TStatusBar;

class TStatusPanels : public TCollection {
    KW_CLASS(TStatusPanels)
public:
    explicit TStatusPanels(TStatusBar* owner);
    // The casts hold because the collection's factory, given in the constructor, only ever creates
    // TStatusPanel items.
    TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
    TStatusPanel* Items(int index) const { return static_cast<TStatusPanel*>(TCollection::Items(index)); }
};

class TStatusBar : public TWinControl {
    KW_CLASS(TStatusBar)
public:
    explicit TStatusBar(TComponent* owner);
    ~TStatusBar() override;
    TStatusPanels* Panels() const { return panels_; }
    // The given collection's items are copied into the owned one. The pointer is not kept, so
    // panels_ stays owned by the bar.
    void SetPanels(TStatusPanels* p) { panels_->Assign(p); }
    bool SimplePanel() const { return simplePanel_; }
    // SimplePanel and SizeGrip only store the flag and do not repaint, unlike SetSimpleText.
    void SetSimplePanel(bool s) { simplePanel_ = s; }
    const std::string& SimpleText() const { return simpleText_; }
    void SetSimpleText(const std::string& t) {
        simpleText_ = t;
        Invalidate();
    }
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool s) { sizeGrip_ = s; }

private:
    // Created in the constructor with this bar as owner and deleted in the destructor.
    TStatusPanels* panels_;
    bool simplePanel_ = false;
    std::string simpleText_;
    bool sizeGrip_ = true;
};

}  // namespace kw
