// The standard controls as native widgets. Edits and memos show the model's
// text and selection; what the user types goes through the model, while a
// mouse press still places the caret natively and hands the selection back.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextBlock>
#include <iostream>
#include <QToolButton>

#include "platform/ui/Spin.h"
#include "platform/ui/StdCtrls.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtKinds.h"
#include "platform/qt/QtText.h"

namespace kw {

namespace {
// The text as shown changed since it was last written into the widget.
bool TextMoved(TMirror& m, const std::string& text) {
    // Keeping the last written text here makes every Sync method write the widget only when the
    // model's text changes. Resetting ShownText forces the next write.
    if (m.ShownText == text) return false;
    m.ShownText = text;
    return true;
}

// The whole item list is compared as strings. On a change the new list is kept, so callers build
// the widget's items from ShownItems.
bool ItemsMoved(TMirror& m, const TStrings& items) {
    std::vector<std::string> now = items.ToVector();
    if (m.ShownItems == now) return false;
    m.ShownItems = std::move(now);
    return true;
}

// Each item goes through FontText with the control's font, just as single texts do in the Sync
// methods.
QStringList Decoded(const std::vector<std::string>& items, const TFont& font) {
    QStringList list;
    for (const std::string& item : items) list << FontText(item, font);
    return list;
}

// Edit-like widgets paint their field with the Base role and their text with the Text role, so the
// model's Color and font colour go there. Each kind calls this after TWidgetKind::SyncColors.
void SetEditColors(TMirror& m) {
    QPalette palette = m.Widget->palette();
    palette.setColor(QPalette::Base, QtColor(m.Control->Color()));
    palette.setColor(QPalette::Text, QtColor(m.Control->Font()->Color()));
    m.Widget->setPalette(palette);
}

// ---------------------------------------------------------------- label

class TLabelKind : public TWidgetKind {
public:
    QWidget* Create(TMirror& m, QWidget* parent) const override {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        // Only a message dialog's icon place gets a pixmap. SP_CustomBase is DialogIcon's answer
        // for no icon.
        if (const QStyle::StandardPixmap icon = DialogIcon(*m.Control); icon != QStyle::SP_CustomBase)
            label->setPixmap(QApplication::style()->standardIcon(icon).pixmap(32, 32));
        return label;
    }
    void SyncText(TMirror& m) const override {
        auto* label = static_cast<QLabel*>(m.Widget.data());
        // A label showing a dialog icon keeps its pixmap, since setting a QLabel's text replaces
        // its pixmap.
        if (!label->pixmap().isNull()) return;
        const auto& c = static_cast<const TCustomLabel&>(*m.Control);
        if (TextMoved(m, c.DisplayText())) label->setText(FontText(*m.ShownText, *c.Font()));
    }
    void SyncState(TMirror& m) const override {
        auto* label = static_cast<QLabel*>(m.Widget.data());
        const auto& c = static_cast<const TCustomLabel&>(*m.Control);
        // Horizontal and vertical alignment combine into one flag set. For example, taRightJustify
        // with tlBottom gives AlignRight | AlignBottom. Any other values fall back to left and
        // top.
        Qt::Alignment align = c.Alignment() == taCenter         ? Qt::AlignHCenter
                              : c.Alignment() == taRightJustify ? Qt::AlignRight
                                                                : Qt::AlignLeft;
        align |= c.Layout() == tlCenter ? Qt::AlignVCenter : c.Layout() == tlBottom ? Qt::AlignBottom : Qt::AlignTop;
        if (label->alignment() != align) label->setAlignment(align);
        if (label->wordWrap() != c.WordWrap()) label->setWordWrap(c.WordWrap());
        // The setter runs only when autoFillBackground equals Transparent, which is exactly when
        // they disagree. A transparent label must not fill its background.
        if (label->autoFillBackground() == c.Transparent()) label->setAutoFillBackground(!c.Transparent());
    }

private:
    // The icon place of a message dialog: a label "Image" whose caption
    // names the dialog's kind.
    static QStyle::StandardPixmap DialogIcon(const TControl& c) {
        // Any other label, including one named Image on another form, gets no icon.
        if (c.Name() != "Image" || !c.Owner() || c.Owner()->ClassName() != "TMessageForm") return QStyle::SP_CustomBase;
        const std::string& kind = c.Text();
        if (kind == "WARNING") return QStyle::SP_MessageBoxWarning;
        if (kind == "ERROR") return QStyle::SP_MessageBoxCritical;
        if (kind == "INFORMATION") return QStyle::SP_MessageBoxInformation;
        if (kind == "CONFIRMATION") return QStyle::SP_MessageBoxQuestion;
        return QStyle::SP_CustomBase;
    }
};

// ---------------------------------------------------------------- edit

class TQtLineEdit : public QLineEdit {
public:
    // Drops are refused, so no text enters the widget except through the model.
    explicit TQtLineEdit(QWidget* parent) : QLineEdit(parent) { setAcceptDrops(false); }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // The base handler runs first, so the caret and selection have already moved when
        // PushSelection reads them.
        QLineEdit::mousePressEvent(e);
        PushSelection();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        QLineEdit::mouseMoveEvent(e);
        PushSelection();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLineEdit::mouseReleaseEvent(e);
        PushSelection();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QLineEdit::mouseDoubleClickEvent(e);
        PushSelection();
    }

private:
    // The caret the mouse placed becomes the edit's selection.
    void PushSelection() {
        TMirror* m = MirrorAt(this);
        // Skipped while Syncing, so a selection the model is writing into the widget is not
        // written back to the model.
        if (!m || m->Syncing) return;
        auto* edit = static_cast<TCustomEdit*>(m->Control);
        const std::string text = edit->Text();
        const int cp = edit->Font()->CodePage();
        // Without a selection, the caret becomes an empty selection at its position.
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        const int end = hasSelectedText() ? selectionEnd() : start;
        // Qt counts UTF-16 characters while the model counts bytes in the font's code page. For
        // example, in a two-byte code page a caret after two Chinese characters gives SelStart 4.
        const int from = BytePosOfCharPos(text, start, cp);
        edit->SetSelStart(from);
        edit->SetSelLength(BytePosOfCharPos(text, end, cp) - from);
    }
};

class TEditKind : public TWidgetKind {
public:
    QWidget* Create(TMirror& m, QWidget* parent) const override { return new TQtLineEdit(parent); }
    void SyncText(TMirror& m) const override {
        auto* edit = static_cast<QLineEdit*>(m.Widget.data());
        if (TextMoved(m, m.Control->Text())) edit->setText(FontText(*m.ShownText, *m.Control->Font()));
    }
    void SyncState(TMirror& m) const override {
        auto* edit = static_cast<QLineEdit*>(m.Widget.data());
        const auto& c = static_cast<const TCustomEdit&>(*m.Control);
        // Any non-zero PasswordChar hides the text. Qt draws its own mask character rather than
        // the model's.
        const QLineEdit::EchoMode echo = c.PasswordChar() ? QLineEdit::Password : QLineEdit::Normal;
        if (edit->echoMode() != echo) edit->setEchoMode(echo);
        if (edit->isReadOnly() != c.ReadOnly()) edit->setReadOnly(c.ReadOnly());
        const std::string text = c.Text();
        const int cp = c.Font()->CodePage();
        // The model's byte selection is mapped to characters. A positive length selects a range;
        // otherwise only the caret is placed at start.
        const int start = CharPosOfBytePos(text, c.SelStart(), cp);
        const int end = CharPosOfBytePos(text, c.SelStart() + c.SelLength(), cp);
        if (end > start) {
            if (edit->selectionStart() != start || edit->selectionEnd() != end) edit->setSelection(start, end - start);
        } else if (edit->hasSelectedText() || edit->cursorPosition() != start) {
            edit->setCursorPosition(start);
        }
    }
    void SyncColors(TMirror& m) const override {
        TWidgetKind::SyncColors(m);
        SetEditColors(m);
    }
    // True lets the widget handle mouse presses itself. The selection it makes comes back to the
    // model through PushSelection.
    bool NativeMouse(const TMirror&) const override { return true; }
};

// A spin edit: the edit with up and down arrows at its right edge; the
// arrows step the value through the model.
class TSpinKind : public TEditKind {
public:
    QWidget* Create(TMirror& m, QWidget* parent) const override {
        auto* edit = new TQtLineEdit(parent);
        // Each arrow is a child of the edit, and SyncState finds it again by object name.
        // autoRepeat makes holding an arrow fire clicked repeatedly.
        auto arrow = [edit](Qt::ArrowType type, bool up) {
            auto* button = new QToolButton(edit);
            button->setArrowType(type);
            button->setObjectName(up ? "up" : "down");
            button->setAutoRepeat(true);
            // The mirror is looked up when the click happens. UpClick or DownClick then runs as
            // user input, so the model, not the widget, steps the value.
            QObject::connect(button, &QToolButton::clicked, edit, [edit, up] {
                TMirror* mirror = MirrorAt(edit);
                if (!mirror) return;
                auto* target = static_cast<TSpinEdit*>(mirror->Control);
                QtBackend()->UserInput([target, up] { up ? target->UpClick() : target->DownClick(); });
            });
            return button;
        };
        arrow(Qt::UpArrow, true);
        arrow(Qt::DownArrow, false);
        return edit;
    }
    void SyncState(TMirror& m) const override {
        TEditKind::SyncState(m);
        auto* edit = static_cast<QLineEdit*>(m.Widget.data());
        // The arrows are 16 px wide and share the edit's height. For example, a 21 px edit gives a
        // 10 px up arrow and an 11 px down arrow. The max keeps h at 1 or more for an edit of
        // height 0 or 1.
        const int w = 16, h = std::max(edit->height() / 2, 1);
        if (auto* up = edit->findChild<QToolButton*>("up")) up->setGeometry(edit->width() - w, 0, w, h);
        if (auto* down = edit->findChild<QToolButton*>("down"))
            down->setGeometry(edit->width() - w, h, w, edit->height() - h);
        // The right text margin keeps text from running under the arrows.
        edit->setTextMargins(0, 0, w, 0);
    }
    // The arrows work by themselves.
    bool RoutesInputOf(const TMirror& m, const QWidget* part) const override {
        // Input on an arrow is not routed to the model, so the button receives its own click.
        return !qobject_cast<const QToolButton*>(part) && TEditKind::RoutesInputOf(m, part);
    }
};

// ---------------------------------------------------------------- memo

// Memo texts break lines with CR LF; the widget with LF alone.
int DisplayPos(const QString& crlfText, int pos) { return pos - static_cast<int>(crlfText.left(pos).count('\r')); }
// Walks the CR LF text, counting every character except CR, until displayPos have been seen. For
// "a\r\nb" and display position 2 it stops at 3, where b starts, and DisplayPos maps 3 back to 2.
// A position past the end gives the text's size.
int CrLfPos(const QString& crlfText, int displayPos) {
    int seen = 0, i = 0;
    for (; i < crlfText.size() && seen < displayPos; ++i)
        if (crlfText[i] != '\r') ++seen;
    return i;
}

class TQtMemo : public QPlainTextEdit {
public:
    explicit TQtMemo(QWidget* parent) : QPlainTextEdit(parent) {
        // Drops are refused on the viewport as well, since that is where the memo receives mouse
        // input.
        setAcceptDrops(false);
        viewport()->setAcceptDrops(false);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        QPlainTextEdit::mousePressEvent(e);
        PushSelection();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        QPlainTextEdit::mouseMoveEvent(e);
        PushSelection();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QPlainTextEdit::mouseReleaseEvent(e);
        PushSelection();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QPlainTextEdit::mouseDoubleClickEvent(e);
        PushSelection();
    }

private:
    void PushSelection() {
        TMirror* m = MirrorAt(this);
        if (!m || m->Syncing) return;
        auto* memo = static_cast<TMemo*>(m->Control);
        const std::string text = memo->Text();
        const int cp = memo->Font()->CodePage();
        // The model text is decoded with its CR LF kept, so the widget's LF-only positions can be
        // mapped back through CrLfPos before they become bytes.
        const QString crlf = DecodeText(text, cp);
        const QTextCursor cursor = textCursor();
        const int from = BytePosOfCharPos(text, CrLfPos(crlf, cursor.selectionStart()), cp);
        memo->SetSelStart(from);
        memo->SetSelLength(BytePosOfCharPos(text, CrLfPos(crlf, cursor.selectionEnd()), cp) - from);
    }
};

class TMemoKind : public TWidgetKind {
public:
    QWidget* Create(TMirror& m, QWidget* parent) const override { return new TQtMemo(parent); }
    void SyncText(TMirror& m) const override {
        auto* memo = static_cast<QPlainTextEdit*>(m.Widget.data());
        if (!TextMoved(m, m.Control->Text())) return;
        QString text = FontText(*m.ShownText, *m.Control->Font());
        // ShownText keeps the model's CR LF; only the copy given to the widget has LF alone.
        memo->setPlainText(text.replace("\r\n", "\n"));
    }
    void SyncState(TMirror& m) const override {
        auto* memo = static_cast<QPlainTextEdit*>(m.Widget.data());
        const auto& c = static_cast<const TMemo&>(*m.Control);
        if (memo->isReadOnly() != c.ReadOnly()) memo->setReadOnly(c.ReadOnly());
        const auto wrap = c.WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
        if (memo->lineWrapMode() != wrap) memo->setLineWrapMode(wrap);
        const TScrollStyle bars = c.ScrollBars();
        // Scroll bars are forced on or off by ScrollBars and never shown only as needed.
        memo->setHorizontalScrollBarPolicy(bars == ssHorizontal || bars == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                                  : Qt::ScrollBarAlwaysOff);
        memo->setVerticalScrollBarPolicy(bars == ssVertical || bars == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                              : Qt::ScrollBarAlwaysOff);
        const std::string text = c.Text();
        const int cp = c.Font()->CodePage();
        const QString crlf = DecodeText(text, cp);
        // The byte selection becomes a character position in the CR LF text, then a position in
        // the widget's LF-only text.
        const int start = DisplayPos(crlf, CharPosOfBytePos(text, c.SelStart(), cp));
        const int end = DisplayPos(crlf, CharPosOfBytePos(text, c.SelStart() + c.SelLength(), cp));
        QTextCursor cursor = memo->textCursor();
        // An unchanged selection leaves the cursor alone.
        if (cursor.selectionStart() == start && cursor.selectionEnd() == end) return;
        // Setting start and then moving to end with KeepAnchor leaves start as the anchor, so the
        // selection runs from start to end.
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
    }
    void SyncColors(TMirror& m) const override {
        TWidgetKind::SyncColors(m);
        SetEditColors(m);
    }
    bool NativeMouse(const TMirror&) const override { return true; }
};

// ---------------------------------------------------------------- combo box

class TQtComboBox : public QComboBox {
public:
    explicit TQtComboBox(QWidget* parent) : QComboBox(parent) {
        // activated is emitted for a user's pick, not for setCurrentIndex, so the model's own
        // index changes are not sent back. The pick reaches SelectByUser as user input.
        connect(this, &QComboBox::activated, this, [this](int index) {
            TMirror* m = MirrorAt(this);
            if (!m || m->Syncing) return;
            auto* combo = static_cast<TComboBox*>(m->Control);
            QtBackend()->UserInput([combo, index] { combo->SelectByUser(index); });
        });
    }
    void showPopup() override {
        // The model hears that the list is opening before the list shows.
        Dropped(true);
        QComboBox::showPopup();
    }
    // The list closes after the pick it was closed for, as on the platform.
    void hidePopup() override {
        QComboBox::hidePopup();
        // The queued call runs once control is back in the event loop, so the model hears of the
        // closing after the activated signal of the same pick.
        QMetaObject::invokeMethod(
            this, [this] { Dropped(false); }, Qt::QueuedConnection);
    }
    // The model's DroppedDown as last synchronised: only a change the model
    // makes opens or closes the list, not the moment between the list
    // closing and the model hearing of it.
    bool SyncedDropped = false;

private:
    void Dropped(bool down) {
        TMirror* m = MirrorAt(this);
        // Skipped while Syncing, so a change the model made is not reported back to it.
        if (!m || m->Syncing) return;
        auto* combo = static_cast<TComboBox*>(m->Control);
        QtBackend()->UserInput([combo, down] { combo->SetDroppedDown(down); });
    }
};

class TComboKind : public TWidgetKind {
public:
    QWidget* Create(TMirror& m, QWidget* parent) const override { return new TQtComboBox(parent); }
    void SyncText(TMirror& m) const override {
        auto* combo = static_cast<QComboBox*>(m.Widget.data());
        // A non-editable box shows the current item's text, so there is no edit text to write.
        if (!combo->isEditable()) return;
        if (TextMoved(m, m.Control->Text())) combo->setEditText(FontText(*m.ShownText, *m.Control->Font()));
    }
    void SyncState(TMirror& m) const override {
        auto* combo = static_cast<QComboBox*>(m.Widget.data());
        const auto& c = static_cast<const TComboBox&>(*m.Control);
        // csDropDown and csSimple take typed text; the other styles only pick from the list.
        const bool editable = c.Style() == csDropDown || c.Style() == csSimple;
        if (combo->isEditable() != editable) {
            combo->setEditable(editable);
            if (QLineEdit* line = combo->lineEdit()) {
                // The line edit that setEditable creates takes no focus and no drops of its own.
                line->setFocusPolicy(Qt::NoFocus);
                line->setAcceptDrops(false);
            }
            // Switching editability changes the line edit, so ShownText is cleared and SyncText
            // below writes the text again.
            m.ShownText.reset();
        }
        // Both change an editable box's text: it is written again after them.
        if (ItemsMoved(m, *c.Items())) {
            combo->clear();
            combo->addItems(Decoded(*m.ShownItems, *c.Font()));
            m.ShownText.reset();
        }
        // An ItemIndex of -1 leaves the box with no current item, as it does in the model.
        if (combo->currentIndex() != c.ItemIndex()) {
            combo->setCurrentIndex(c.ItemIndex());
            m.ShownText.reset();
        }
        SyncText(m);
        // The cast holds because Create always makes a TQtComboBox.
        SyncDropped(*static_cast<TQtComboBox*>(combo), c.DroppedDown());
    }
    // The model dropping its list down (or closing it) does so on the desktop.
    static void SyncDropped(TQtComboBox& combo, bool dropped) {
        // Only a change in the model's DroppedDown acts, compared against SyncedDropped rather
        // than the view. The list is therefore opened or closed once per model change.
        if (dropped == combo.SyncedDropped) return;
        combo.SyncedDropped = dropped;
        const bool shown = combo.view()->isVisible();
        // An invisible box does not open its list. SyncedDropped is already updated, so the list
        // stays closed until the model changes DroppedDown again.
        if (dropped && !shown && combo.isVisible())
            combo.showPopup();
        else if (!dropped && shown)
            combo.hidePopup();
    }
    void SyncColors(TMirror& m) const override {
        TWidgetKind::SyncColors(m);
        SetEditColors(m);
    }
    bool NativeMouse(const TMirror&) const override { return true; }
};

// ---------------------------------------------------------------- list box

class TListBoxKind : public TWidgetKind {
public:
    QWidget* Create(TMirror& m, QWidget* parent) const override {
        auto* list = new QListWidget(parent);
        // Drops are refused, so items change only through the model.
        list->setAcceptDrops(false);
        return list;
    }
    void SyncState(TMirror& m) const override {
        auto* list = static_cast<QListWidget*>(m.Widget.data());
        const auto& c = static_cast<const TListBox&>(*m.Control);
        // MultiSelect allows extended selection; otherwise one row at a time.
        const auto mode = c.MultiSelect() ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
        if (list->selectionMode() != mode) list->setSelectionMode(mode);
        if (ItemsMoved(m, *c.Items())) {
            list->clear();
            list->addItems(Decoded(*m.ShownItems, *c.Font()));
        }
        // When ItemIndex is negative, the selection is cleared as well as the current row, so no
        // row stays highlighted.
        if (list->currentRow() != c.ItemIndex()) {
            list->setCurrentRow(c.ItemIndex());
            if (c.ItemIndex() < 0) list->clearSelection();
        }
    }
    void SyncColors(TMirror& m) const override {
        TWidgetKind::SyncColors(m);
        SetEditColors(m);
    }
    // The item under the mouse becomes the list's item before the press.
    void BeforePress(TMirror& m, QPoint pos) const override {
        auto* list = static_cast<QListWidget*>(m.Widget.data());
        // The press position is in the list's coordinates, while indexAt needs viewport ones,
        // hence mapFrom. A press on empty space gives row -1 and leaves ItemIndex unchanged.
        const int row = list->indexAt(list->viewport()->mapFrom(list, pos)).row();
        if (row >= 0) static_cast<TListBox*>(m.Control)->SetItemIndex(row);
    }
};

// ---------------------------------------------------------------- buttons

// A check or radio button whose model may paint its caption itself: the
// style draws the mark without the caption, then what the model's
// PaintCaption drew on a see-through canvas goes over it.
template <class Button, QStyle::ControlElement Element>
class TCaptionPaintedButton : public Button {
public:
    using Button::Button;

protected:
    void paintEvent(QPaintEvent* event) override {
        TMirror* m = MirrorAt(this);
        auto* control = m ? dynamic_cast<const TButtonControl*>(m->Control) : nullptr;
        // Without a model button control, or when it does not paint its own caption, the stock
        // painting is used.
        if (!control || !control->PaintsOwnCaption()) {
            Button::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionButton option;
        this->initStyleOption(&option);
        // The caption is removed from the style option, so the style draws only the mark.
        option.text.clear();
        painter.drawControl(Element, option);
        constexpr TColor seeThrough = 0x00FE01FF;  // a colour no form uses
        // The caption is drawn onto a 24-bit bitmap the size of the button. The bitmap is first
        // filled with the see-through colour, which is then made transparent, so only what
        // PaintCaption drew shows over the mark.
        TBitmap surface;
        surface.SetPixelFormat(pf24bit);
        surface.SetSize(this->width(), this->height());
        TCanvas& canvas = *surface.Canvas();
        canvas.Brush()->SetColor(seeThrough);
        canvas.Brush()->SetStyle(bsSolid);
        canvas.FillRect(Rect(0, 0, surface.Width(), surface.Height()));
        surface.SetTransparentColor(seeThrough);
        surface.SetTransparent(true);
        // A PaintCaption that throws is reported, and whatever it drew so far is still painted.
        try {
            control->PaintCaption(canvas);
        } catch (const std::exception& e) {
            std::cerr << "Painting the caption of " << control->Name() << " failed: " << e.what() << '\n';
        }
        PaintCanvas(painter, canvas);
    }
};
using TQtCheckBox = TCaptionPaintedButton<QCheckBox, QStyle::CE_CheckBox>;
using TQtRadioButton = TCaptionPaintedButton<QRadioButton, QStyle::CE_RadioButton>;

// Base of the push, check and radio kinds. Captions go through FontText, and ShowPressed presses
// the native button visually through setDown.
template <class Button>
class TButtonKindBase : public TWidgetKind {
public:
    QWidget* Create(TMirror& m, QWidget* parent) const override { return new Button(parent); }
    void SyncText(TMirror& m) const override {
        if (TextMoved(m, m.Control->Text()))
            static_cast<QAbstractButton*>(m.Widget.data())->setText(FontText(*m.ShownText, *m.Control->Font()));
    }
    void ShowPressed(TMirror& m, bool down) const override {
        static_cast<QAbstractButton*>(m.Widget.data())->setDown(down);
    }
};

class TButtonKind : public TButtonKindBase<QPushButton> {
public:
    void SyncState(TMirror& m) const override {
        auto* button = static_cast<QPushButton*>(m.Widget.data());
        const bool isDefault = static_cast<const TButton&>(*m.Control).Default();
        // autoDefault is turned off so that focus never makes a button the default; only the
        // model's Default does.
        if (button->autoDefault()) button->setAutoDefault(false);
        if (button->isDefault() != isDefault) button->setDefault(isDefault);
    }
};

Qt::LayoutDirection MarkSide(TAlignment alignment) {
    // taLeftJustify puts the caption on the left, so the mark moves to the right through a
    // right-to-left layout. Any other alignment keeps the mark on the left.
    return alignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight;
}

class TCheckBoxKind : public TButtonKindBase<TQtCheckBox> {
public:
    void SyncState(TMirror& m) const override {
        auto* box = static_cast<QCheckBox*>(m.Widget.data());
        const auto& c = static_cast<const TCheckBox&>(*m.Control);
        const Qt::CheckState state = c.State() == cbChecked  ? Qt::Checked
                                     : c.State() == cbGrayed ? Qt::PartiallyChecked
                                                             : Qt::Unchecked;
        // Tristate is switched on when needed and never switched off here. A grayed state on a box
        // without AllowGrayed still turns it on, so PartiallyChecked can show.
        if (!box->isTristate() && (c.AllowGrayed() || state == Qt::PartiallyChecked)) box->setTristate(true);
        if (box->checkState() != state) box->setCheckState(state);
        if (box->layoutDirection() != MarkSide(c.Alignment())) box->setLayoutDirection(MarkSide(c.Alignment()));
    }
};

class TRadioButtonKind : public TButtonKindBase<TQtRadioButton> {
public:
    QWidget* Create(TMirror& m, QWidget* parent) const override {
        auto* radio = new TQtRadioButton(parent);
        radio->setAutoExclusive(false);  // the model unchecks the others
        return radio;
    }
    void SyncState(TMirror& m) const override {
        auto* radio = static_cast<QRadioButton*>(m.Widget.data());
        const auto& c = static_cast<const TRadioButton&>(*m.Control);
        if (radio->isChecked() != c.Checked()) radio->setChecked(c.Checked());
        if (radio->layoutDirection() != MarkSide(c.Alignment())) radio->setLayoutDirection(MarkSide(c.Alignment()));
    }
};

// Radio buttons of other families (a button control publishing Checked and
// Alignment): read through their published properties, as the platform's
// property access does.
class TPublishedRadioKind : public TButtonKindBase<TQtRadioButton> {
public:
    QWidget* Create(TMirror& m, QWidget* parent) const override {
        auto* radio = new TQtRadioButton(parent);
        radio->setAutoExclusive(false);
        return radio;
    }
    void SyncState(TMirror& m) const override {
        auto* radio = static_cast<QRadioButton*>(m.Widget.data());
        const TClassInfo& info = m.Control->ClassInfo();
        // A property that is missing or has no ordinal getter is skipped, leaving the widget as it
        // was. Any non-zero value counts as checked.
        if (const TPropInfo* checked = info.FindProp("Checked"); checked && checked->GetOrd) {
            const bool on = checked->GetOrd(*m.Control) != 0;
            if (radio->isChecked() != on) radio->setChecked(on);
        }
        if (const TPropInfo* alignment = info.FindProp("Alignment"); alignment && alignment->GetOrd) {
            // The ordinal value is read as a TAlignment, so it takes the same mark side as a
            // TRadioButton.
            const auto side = MarkSide(static_cast<TAlignment>(alignment->GetOrd(*m.Control)));
            if (radio->layoutDirection() != side) radio->setLayoutDirection(side);
        }
    }
};

// ---------------------------------------------------------------- group box

class TGroupBoxKind : public TWidgetKind {
public:
    QWidget* Create(TMirror& m, QWidget* parent) const override {
        auto* box = new QGroupBox(parent);
        // The box fills its own background, so it covers whatever lies behind it.
        box->setAutoFillBackground(true);
        // The title sits on the frame's top line, as the forms' layouts
        // expect: their first row starts just below it.
        box->setStyleSheet(
            "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 7px; }"
            "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 6px; padding: 0 2px; "
            "}");
        return box;
    }
    void SyncText(TMirror& m) const override {
        if (TextMoved(m, m.Control->Text()))
            static_cast<QGroupBox*>(m.Widget.data())->setTitle(FontText(*m.ShownText, *m.Control->Font()));
    }
};
}  // namespace

// The kinds are function-local statics, so the pointers handed to RegisterWidgetKind stay valid
// for the program's life. Each is registered under a class name string.
void RegisterStdKinds() {
    static const TLabelKind label;
    static const TEditKind edit;
    static const TMemoKind memo;
    static const TComboKind combo;
    static const TListBoxKind list;
    static const TButtonKind button;
    static const TCheckBoxKind check;
    static const TRadioButtonKind radio;
    static const TGroupBoxKind group;
    static const TSpinKind spin;
    static const TPublishedRadioKind publishedRadio;
    RegisterWidgetKind("TCustomLabel", &label);
    RegisterWidgetKind("TCustomEdit", &edit);
    RegisterWidgetKind("TMemo", &memo);
    RegisterWidgetKind("TComboBox", &combo);
    RegisterWidgetKind("TListBox", &list);
    RegisterWidgetKind("TButton", &button);
    RegisterWidgetKind("TCheckBox", &check);
    RegisterWidgetKind("TRadioButton", &radio);
    RegisterWidgetKind("TCustomGroupBox", &group);
    RegisterWidgetKind("TSpinEdit", &spin);
    RegisterWidgetKind("TKwRadioButton", &publishedRadio);
}

}  // namespace kw
