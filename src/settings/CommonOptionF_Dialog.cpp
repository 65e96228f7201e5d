/*
 * Builds the options dialog in code and moves its values between the widgets and the holder's
 * Controls table. While the constructor builds the pages, the helper functions tie a widget's
 * object name to a pair of load and store functions, so that name is the key that joins a widget,
 * its binding and its entry in Controls. Showing the dialog runs FormShow, which reads the
 * registry and, on the first opening, fills the widgets. OK checks the input, copies the widgets
 * to Controls and sets CommonOptionResult before it closes; the values are not applied here. Every
 * way of closing passes through done, which runs FormClose once per showing to save the histories,
 * the page, the file-type lists and the window position.
 */
#include "CommonOptionF_Dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <vector>

#include "CommonOptionF.h"
#include "CommonOptionF_FileType.h"
#include "CommonOptionF_Files.h"
#include "FontF.h"
#include "OptionF.h"
#include "OptionF_Pages.h"
#include "WindowNameF.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Edits.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_FormCtrls.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "foundation/WorkDirTypes.h"

namespace {

// The unit name passed to ReportErrors beside a handler's routine name, and also to the
// window-name editor and to the error raised for a font form.
const char* const kUnit = "CommonOptionF";

// The value table's range of the value a control shows; [Min, Max] when none is found.
std::pair<int64_t, int64_t> RangeOf(const QString& Control, int64_t Min, int64_t Max) {
    // A row matches by its first control alone, so for a value with several style boxes just the
    // first of them finds the range. The limits that Spin's callers write out are fallbacks:
    // Spin(p, "OpeTab2Edit", 2, 20) uses 2 to 20 only if no row of the value table names that
    // control first.
    for (const TCommonOptionValue& v : CommonOptionValueTable())
        if (!v.Controls.isEmpty() && v.Controls[0] == Control) return {v.Min, v.Max};
    return {Min, Max};
}

// The order of the texts carries meaning. IndexCombo and Radio use an entry's position as the
// value, so inserting or moving a text changes what an already stored number stands for; new
// entries belong at the end.
QStringList Items(std::initializer_list<const char*> Texts) {
    QStringList l;
    for (const char* t : Texts)
        l << QString::fromUtf8(t);
    return l;
}

// The history combos: file, list-editor kind and the text put in when empty.
struct THistory {
    // The combo box's object name, by which HistoryOf finds the entry.
    const char* Combo;
    // Appended directly to GetComboBoxListDir(), with no separator put between the two.
    const char* File;
    uint8_t ListType; // the list editor's kind of this history
    // UTF-8 text. An empty string means that SetTextComboBoxes leaves a blank box blank.
    const char* Empty;
};
// Being listed here is what makes a box a history: TextCombo then creates a TM_ComboBox and adds
// it to histories_, whose lists are loaded on showing and saved on closing. The two font-size
// boxes are also made by TextCombo but are not listed, so they are plain combo boxes without a
// file.
constexpr THistory kHistories[] = {
    {"TabFontNameComboBox", "CO_TabFontNameComboBox.cbl", 36, "ＭＳ Ｐゴシック"},
    {"CommonWorkDirComboBox", "CO_CommonWorkDirComboBox.cbl", 37, ""},
    {"NewFileNameComboBox", "CO_NewFileNameComboBox.cbl", 39, "新規-"},
    {"NewFileTopStrComboBox", "CO_NewFileTopStrComboBox.cbl", 40, ""},
    {"NewFileExtComboBox", "CO_NewFileExtComboBox.cbl", 41, "txt"},
    {"NewFileDirComboBox", "CO_NewFileDirComboBox.cbl", 38, ""},
    {"DSL_FontNameComboBox", "CO_DSL_FontNameComboBox.cbl", 42, "ＭＳ Ｐゴシック"},
    {"AppDataDirComboBox", "CO_AppDataDirComboBox.cbl", 43, ""},
};

// The result points into the constant table and so stays valid for the whole run. It is null for a
// name that is not listed. The loops over histories_ use it unchecked, which holds because
// TextCombo adds a box there only after this lookup succeeded.
const THistory* HistoryOf(const QString& Combo) {
    for (const THistory& h : kHistories)
        if (Combo == QLatin1StringView(h.Combo)) return &h;
    return nullptr;
}

// The characters a new-file name may not hold.
const QString kBadNameChars = QStringLiteral("\\/:*?\"<>|.");

// The six 64-bit values: edit, spin button and default.
struct TBigSpin {
    // The edit's object name, which is also the key of the binding and of the range lookup; the
    // spin button's name is not bound to a value.
    const char* Edit;
    const char* IncDec;
    // Put in when the edit is left empty or its text is not a number.
    int64_t Default;
};
// The page functions pick these entries by position: 0 and 1 in IndOption, 2 in File1, 3 to 5 in
// Confirm. Reordering the rows would put a value on another page, beside the wrong label.
constexpr TBigSpin kBigSpins[] = {
    {"NowStrMassLengthEdit", "NowStrMassLengthIncDec", 2048},
    {"NowSaveFileSizeEdit", "NowSaveFileSizeIncDec", 2048},
    {"CommonWorkFileSizeEdit", "CommonWorkFileSizeIncDec", 2048},
    {"WFF_DeleteCharNumEdit", "WFF_DeleteCharNumIncDec", 500},
    {"WordWrap_Confirm_CharCountEdit", "WordWrap_Confirm_CharCountIncDec", 1000},
    {"WordWrap_Confirm_ReturnCountEdit", "WordWrap_Confirm_ReturnCountIncDec", 1000},
};

} // namespace

// ---------------------------------------------------------------- the cursor-line preview

class TLineCursorPanel : public QWidget {
  public:
    // The panel keeps its own pointer to the dialog because Dsl4 gives it a page as parent
    // afterwards. It looks up the colour buttons and cursor controls through that pointer; as a
    // descendant of the dialog it does not outlive it.
    explicit TLineCursorPanel(TCommonOptionDialog* Dialog) : QWidget(Dialog), dialog_(Dialog) {
        setObjectName(QStringLiteral("DSL_LineCursorPanel"));
        setMinimumSize(120, 44);
    }
    // Which colour row is shown: the focused one ("A") or the other ("N").
    bool FDrawFocusCursorLine = true;

  protected:
    // Everything is read from the controls at the moment of painting, so after a change a call of
    // update() is enough and no copy of the settings has to be kept in step. A control that is not
    // found gives black, no vertical line or no horizontal line.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().base());
        p.setPen(palette().text().color());
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("ｶｰｿﾙ線"));
        const auto colour = [&](const char* Name) {
            auto* b = dialog_->findChild<TOptionColorBtn*>(QString::fromLatin1(Name));
            return b ? TOptionColorBtn::ScreenColor(b->BtnFaceColor(), palette()) : QColor(Qt::black);
        };
        const QColor bk =
            colour(FDrawFocusCursorLine ? "DSL_FocusLineCursorBkColBtn" : "DSL_NonFocusLineCursorBkColBtn");
        const QColor fg =
            colour(FDrawFocusCursorLine ? "DSL_FocusLineCursorFgColBtn" : "DSL_NonFocusLineCursorFgColBtn");
        // The lines invert what lies under them by a pattern of the row's two colours, pixel by
        // pixel as the list draws them: drawn twice, a line is gone.
        QImage pattern(2, 2, QImage::Format_RGB32);
        // The two colours form a checkerboard, so even a line one pixel wide alternates between
        // them. Under exclusive-or a white pixel (0xFFFFFF) inverts what lies below and a black
        // one (0x000000) leaves it, so a black and white pair shows as a dotted line.
        pattern.setPixel(0, 0, fg.rgb());
        pattern.setPixel(1, 1, fg.rgb());
        pattern.setPixel(1, 0, bk.rgb());
        pattern.setPixel(0, 1, bk.rgb());
        const QBrush brush(pattern);
        // Ties the pattern to the panel's corner: pixel (x, y) takes cell (x mod 2, y mod 2)
        // wherever the line lies.
        p.setBrushOrigin(0, 0);
        // Must come after the background and the sample text, which are painted normally. Set
        // earlier, it would combine them with whatever the panel held before.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        const auto* vert = dialog_->findChild<QCheckBox*>(QStringLiteral("DSL_VertLineCursorCheck"));
        if (vert && vert->isChecked()) p.fillRect(QRect(width() / 2, 0, 1, height()), brush);
        const auto* type = dialog_->findChild<QComboBox*>(QStringLiteral("DSL_CursorHorzLineTypeComboBox"));
        // The index of the combo box made in Dsl4: 0 none, 1 above, 2 below, 3 both.
        const int t = type ? type->currentIndex() : 0;
        const int fh = fontMetrics().height();
        // Both lines keep two pixels away from the centred text. In a panel 44 high with a font
        // height of 16 the upper line is at (44 - 16) / 2 - 2 = 12 and the lower one at (44 + 16)
        // / 2 + 2 = 32.
        if (t == 1 || t == 3) p.fillRect(QRect(0, (height() - fh) / 2 - 2, width(), 1), brush);
        if (t == 2 || t == 3) p.fillRect(QRect(0, (height() + fh) / 2 + 2, width(), 1), brush);
    }

  private:
    TCommonOptionDialog* dialog_;
};

// ---------------------------------------------------------------- building the pages

class TCommonOptionPages {
  public:
    // The builder is a temporary inside the dialog's constructor and is gone before the user can
    // click anything. That is why the connected lambdas copy the dialog pointer with [d = d] and
    // do not capture this; a handler that captured the builder would use a dead object.
    explicit TCommonOptionPages(TCommonOptionDialog* D) : d(D) {}
    TCommonOptionDialog* d;

    // The name must be the one under which the holder keeps the value in Controls. Binding a name
    // again replaces its earlier pair, which Window1 uses to turn the status-bar font size from an
    // index into a text.
    void Bind(const QString& Name, TCommonOptionDialog::TBinding B) {
        d->bindings_.insert(Name, std::move(B));
    }

    // Making a control through this and the other helpers is also what binds it. A widget created
    // with a bare new takes no part in LoadControls and StoreControls unless Bind is called for
    // it, as File2 does for its memo.
    QCheckBox* Check(QWidget* Parent, const char* Name, const char* Caption) {
        auto* c = new QCheckBox(QString::fromUtf8(Caption), Parent);
        c->setObjectName(QString::fromLatin1(Name));
        // A box is as wide as its caption, so that only the box and its caption take a click.
        c->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        // A value that is missing or cannot be converted reads as unchecked.
        Bind(c->objectName(), {[c](const QVariant& V) { c->setChecked(V.toBool()); },
                               [c] { return QVariant(c->isChecked()); }});
        return c;
    }
    // A combo box whose item index is the value.
    QComboBox* IndexCombo(QWidget* Parent, const char* Name, const QStringList& ItemTexts) {
        auto* c = new QComboBox(Parent);
        c->setObjectName(QString::fromLatin1(Name));
        c->addItems(ItemTexts);
        // A missing value selects the first entry. The index goes back as a qlonglong, as the
        // spin, colour and radio bindings also do, so that whole numbers in Controls share one
        // variant type.
        Bind(c->objectName(), {[c](const QVariant& V) { c->setCurrentIndex(V.isValid() ? V.toInt() : 0); },
                               [c] { return QVariant(qlonglong(c->currentIndex())); }});
        return c;
    }
    // An editable combo box whose text is the value.
    // The history boxes are the program's drawn lists, widened to their widest entry on drop-down.
    QComboBox* TextCombo(QWidget* Parent, const char* Name, const QStringList& ItemTexts = {}) {
        const QString name = QString::fromLatin1(Name);
        // The lookup decides the class here and membership in histories_ below, so both depend on
        // the same table entry.
        QComboBox* c = HistoryOf(name) ? new TM_ComboBox(Parent) : new QComboBox(Parent);
        c->setObjectName(name);
        c->setEditable(true);
        // Enter in the box must not add an entry by itself; a history gets its texts through
        // SetTextComboBox and the list editor instead.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItems(ItemTexts);
        Bind(c->objectName(), {[c](const QVariant& V) { c->setEditText(V.toString()); },
                               [c] { return QVariant(c->currentText()); }});
        if (HistoryOf(c->objectName())) d->histories_ << c;
        return c;
    }
    QLineEdit* Edit(QWidget* Parent, const char* Name) {
        auto* e = new QLineEdit(Parent);
        e->setObjectName(QString::fromLatin1(Name));
        Bind(e->objectName(),
             {[e](const QVariant& V) { e->setText(V.toString()); }, [e] { return QVariant(e->text()); }});
        return e;
    }
    // A number edit with its up-down; the position is the value.
    QSpinBox* Spin(QWidget* Parent, const char* Name, int64_t Min, int64_t Max) {
        auto* s = new QSpinBox(Parent);
        s->setObjectName(QString::fromLatin1(Name));
        // The value table's range wins over the caller's limits, so to widen a setting's range
        // change the table and not the page.
        const auto [min, max] = RangeOf(s->objectName(), Min, Max);
        // QSpinBox works with int while the table's limits are 64 bits wide, so they are cut to
        // what an int holds: a maximum of 3,000,000,000 would become 2,147,483,647. Values that
        // need more than that use BigSpin.
        s->setRange(int(std::max<int64_t>(min, INT32_MIN)), int(std::min<int64_t>(max, INT32_MAX)));
        s->setGroupSeparatorShown(true);
        Bind(s->objectName(), {[s](const QVariant& V) { s->setValue(V.toInt()); },
                               [s] { return QVariant(qlonglong(s->value())); }});
        return s;
    }
    // A 64-bit value: an edit and the spin button beside it, kept in step; the count is the value.
    QWidget* BigSpin(QWidget* Parent, const TBigSpin& B) {
        // The spin button's count is the value that gets stored; the edit is its visible text. So
        // whatever changes the text has to end in SetCount, or StoreControls would keep the old
        // number.
        auto* box = new QWidget(Parent);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        // The program's number edit: digits only, thousands commas, kept within its range when left.
        auto* e = new TM_Edit(box);
        e->setObjectName(QString::fromLatin1(B.Edit));
        e->SetOnlyNumber(true);
        e->SetIntNumber(true);
        e->SetThousands(true);
        e->SetReturnBeep(false);
        e->SetAlignment(Qt::AlignRight);
        auto* s = new TIncDec(box);
        s->setObjectName(QString::fromLatin1(B.IncDec));
        s->SetSize(9);
        // The edit and the button get the same limits, before any handler is attached, so that
        // neither accepts a number the other would refuse.
        const auto [min, max] = RangeOf(e->objectName(), 0, INT32_MAX);
        e->SetIntMin(min);
        e->SetIntMax(max);
        s->SetMin(min);
        s->SetMax(max);
        s->SetAutoChange(true);
        h->addWidget(e, 1);
        h->addWidget(s);
        const int64_t def = B.Default;
        const bool workFile = e->objectName() == u"CommonWorkFileSizeEdit";
        // Writes the new count into the edit. QLineEdit reports textEdited for the user's typing
        // and not for a text set by the program, so the handlers below do not treat this as input.
        s->OnCountChange = [e](TIncDec*, int64_t Count) { e->SetText(QString::number(Count)); };
        // Taking the focus makes the edit lose it, so a number just typed is handed over to the
        // count before the button steps from it.
        s->OnMouseDown = [](TIncDec* S, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            if (!S->hasFocus()) S->setFocus();
        };
        // The number of the edit's text without its commas; Def when there is none.
        const auto number = [](const TM_Edit* E, int64_t Def) {
            // The conversion fails for an empty text, a lone minus sign and a number too large for
            // 64 bits; these give Def. So "300" gives 300, while an empty text in an edit whose
            // default is 2048 gives 2048.
            bool ok = false;
            const qlonglong n = E->Text().toLongLong(&ok);
            return ok ? int64_t(n) : Def;
        };
        QObject::connect(e, &QLineEdit::textEdited, e, [e, s, def, workFile, number](const QString& Text) {
            if (Text.isEmpty()) {
                s->SetCount(0);
                return;
            }
            // The count follows each keystroke, except for the shared work file's size: there it
            // waits until the edit is left or its input is finished, so a half-typed size does not
            // become the count.
            if (!workFile) s->SetCount(number(e, def));
        });
        // Runs before the edit corrects its text to its range as the focus leaves; the count then
        // takes the corrected number.
        QObject::connect(e, &QLineEdit::editingFinished, e, [e, s, def, number] {
            // An edit left blank shows its default again, for instance 500 for
            // WFF_DeleteCharNumEdit, before the count is taken from the text.
            if (e->Text().isEmpty()) e->SetText(QString::number(def));
            s->SetCount(number(e, def));
        });
        // Reads the text a second time on leaving the edit, so that the count matches a number the
        // edit has corrected.
        e->OnExit = [s, def, number](TM_Edit* E) { s->SetCount(number(E, def)); };
        // The count is set first and the text made from what the button then holds, so the edit
        // shows the number that will be stored. Writing the text here as well means that filling
        // the edit does not depend on OnCountChange being called.
        Bind(e->objectName(), {[e, s](const QVariant& V) {
                                   s->SetCount(V.toLongLong());
                                   e->SetText(QString::number(s->Count()));
                               },
                               [s] { return QVariant(qlonglong(s->Count())); }});
        return box;
    }
    TOptionColorBtn* Color(QWidget* Parent, const char* Name) {
        auto* b = new TOptionColorBtn(Parent);
        b->setObjectName(QString::fromLatin1(Name));
        b->setFixedSize(40, 20);
        QObject::connect(b, &QPushButton::clicked, d, [d = d, b] { d->ColorBtnClick(b); });
        // The colour is an unsigned 32-bit number and travels as a 64-bit one, so a value with the
        // top bit set stays positive: 0x80000000 is stored as 2147483648 and comes back unchanged.
        Bind(b->objectName(), {[b](const QVariant& V) { b->SetBtnFaceColor(uint32_t(V.toLongLong())); },
                               [b] { return QVariant(qlonglong(b->BtnFaceColor())); }});
        return b;
    }
    // A radio group whose checked button's index is the value.
    QGroupBox* Radio(QWidget* Parent, const char* Name, const char* Caption, const QStringList& Texts,
                     bool Horizontal = false) {
        auto* g = new QGroupBox(QString::fromUtf8(Caption), Parent);
        g->setObjectName(QString::fromLatin1(Name));
        QBoxLayout* l = Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(g)) : new QVBoxLayout(g);
        auto* group = new QButtonGroup(g);
        for (int i = 0; i < Texts.size(); ++i) {
            auto* r = new QRadioButton(Texts[i], g);
            r->setObjectName(g->objectName() + QString::number(i));
            // The id given to the button group is the text's position, and that id is the stored
            // value.
            group->addButton(r, i);
            l->addWidget(r);
        }
        // A number without a button leaves the present choice alone. With nothing checked
        // checkedId() is -1, which is stored as 0, the first choice.
        Bind(g->objectName(), {[group](const QVariant& V) {
                                   if (QAbstractButton* b = group->button(V.toInt())) b->setChecked(true);
                               },
                               [group] { return QVariant(qlonglong(std::max(0, group->checkedId()))); }});
        return g;
    }
    QPushButton* Button(QWidget* Parent, const char* Name, const char* Caption) {
        auto* b = new QPushButton(QString::fromUtf8(Caption), Parent);
        b->setObjectName(QString::fromLatin1(Name));
        // Push buttons in a QDialog are auto-default unless told otherwise, and then a focused one
        // answers Enter. Switching that off keeps Enter for OkBtn, which the constructor makes the
        // default.
        b->setAutoDefault(false);
        return b;
    }
    // The small button that opens a history's list editor.
    QPushButton* HistoryBtn(QWidget* Parent, QComboBox* Combo, const char* Name) {
        // The button finds its history through the combo box it captures. ListEditBtnClick ignores
        // a box that has no table entry, so this is of use only beside a box listed in kHistories.
        QPushButton* b = Button(Parent, Name, "▼");
        b->setFixedWidth(24);
        QObject::connect(b, &QPushButton::clicked, d, [d = d, Combo] { d->ListEditBtnClick(Combo); });
        return b;
    }
    QWidget* Row(QWidget* Parent, std::initializer_list<QWidget*> Widgets) {
        auto* w = new QWidget(Parent);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget* x : Widgets) {
            x->setParent(w);
            h->addWidget(x);
        }
        h->addStretch(1);
        return w;
    }
    QGroupBox* Group(QWidget* Parent, const char* Caption, QLayout* Layout) {
        auto* g = new QGroupBox(QString::fromUtf8(Caption), Parent);
        // Setting the layout makes the group box the parent of the widgets in it. That is why the
        // page functions can create them with the page as parent first; later lookups by name
        // still work because findChild searches all levels.
        g->setLayout(Layout);
        return g;
    }
    // The page has no parent until it is added to a tab widget. Its name is the one that ShowPage,
    // HelpContext and the holder's CommonOptionPages go by, so a rename must be made in all of
    // them.
    QWidget* Page(const char* Name) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(Name));
        return w;
    }
    // A tab widget that is itself a page of the outer one. ShowPage and HelpContext recognise such
    // a page by casting it to QTabWidget.
    QTabWidget* Sheets(const char* Name) {
        auto* t = new QTabWidget;
        t->setObjectName(QString::fromLatin1(Name));
        // With neither scroll buttons nor shortened captions, all the tabs stay visible and the
        // tab row sets a least width for the dialog.
        t->setUsesScrollButtons(false);
        t->setElideMode(Qt::ElideNone);
        return t;
    }
    QLabel* Label(QWidget* Parent, const char* Text) { return new QLabel(QString::fromUtf8(Text), Parent); }

    // ---- the pages
    void Build();
    // These functions make a page and return it without an owner; Build puts it into a tab widget,
    // which owns it from then on. Each is called once per dialog, because a second copy would
    // repeat the object names by which controls are found.
    QWidget* Window1();
    QWidget* Window2();
    QWidget* Tab();
    QWidget* File1();
    QWidget* File2();
    QWidget* Dialog2();
    QWidget* IndOption();
    QWidget* Dsl1();
    QWidget* Dsl2();
    QWidget* Dsl3();
    QWidget* Dsl4();
    QWidget* SearchReplace();
    QWidget* Confirm();
    QWidget* Other();
};

QWidget* TCommonOptionPages::Window1() {
    QWidget* p = Page("TabSheet_Window1");
    auto* v = new QVBoxLayout(p);
    auto* sizes = new QHBoxLayout;
    auto* app = new QVBoxLayout;
    app->addWidget(IndexCombo(
        p, "AppWindowSizeComboBox",
        Items({"前回終了時と同じ", "最大化", "最大サイズ", "中間サイズ", "最小化", "最小化（確認）"})));
    sizes->addWidget(Group(p, " 起動時のサイズ(&E) ", app));
    auto* text = new QVBoxLayout;
    text->addWidget(
        IndexCombo(p, "TextWindowSizeComboBox", Items({"フルウィンドウ", "非フルウィンドウ", "前回と同じ"})));
    sizes->addWidget(Group(p, " ﾌｧｲﾙを開くときのｻｲｽﾞ(&D) ", text));
    v->addLayout(sizes);
    auto* bar = new QGridLayout;
    bar->addWidget(Check(p, "StatusBarShowCheck", "表示する(&S)"), 0, 0);
    // Made as an index combo box to get its items, then bound again below, so that Controls holds
    // the size as shown, such as "10", and not its position in the list.
    auto* font = IndexCombo(p, "StatusBarFontComboBox", StatusBarFontSizeItems());
    // The value is the size text.
    Bind(font->objectName(), {[font](const QVariant& V) {
                                  // Spaces around the stored text are dropped before the search,
                                  // so " 12 " finds the entry "12". A size that is not in the list
                                  // falls back to the entry "10".
                                  const int i = font->findText(V.toString().trimmed());
                                  font->setCurrentIndex(i >= 0 ? i : font->findText(QStringLiteral("10")));
                              },
                              [font] { return QVariant(font->currentText()); }});
    bar->addWidget(Label(p, "ﾌｫﾝﾄｻｲｽﾞ(&G) "), 0, 1);
    bar->addWidget(font, 0, 2);
    auto* shown = new QGridLayout;
    QCheckBox* code = Check(p, "StatusBarCodeCheck", "文字コード(&B)");
    shown->addWidget(Check(p, "StatusBarXYCheck", "行 ： 桁(&Y)"), 0, 0);
    shown->addWidget(Check(p, "StatusBarCharCheck", "文字(&C)"), 0, 1);
    shown->addWidget(code, 1, 0);
    shown->addWidget(Check(p, "StatusBar10Check", "10進数(&U)"), 1, 1);
    shown->addWidget(Check(p, "StatusBarInsCheck", "挿入・上書き(&I)"), 2, 0);
    shown->addWidget(Check(p, "StatusBarOptionCheck", "オプション(&O)"), 2, 1);
    shown->addWidget(Check(p, "StatusBarLineEndCodeCheck", "改行コード(&L)"), 3, 0);
    shown->addWidget(Check(p, "StatusBarCtrlCodeCheck", "制御コード(&T)"), 3, 1);
    // The decimal form belongs to the character code, so its box can be used only while the code
    // is shown. LoadControls calls the same handler, since loading an unchanged state raises no
    // signal.
    QObject::connect(code, &QCheckBox::toggled, d, [d = d] { d->StatusBarCodeCheckClick(); });
    bar->addWidget(Group(p, " 表示 ", shown), 1, 0, 1, 3);
    v->addWidget(Group(p, " ステｰタスﾊﾞｰ ", bar));
    v->addStretch(1);
    return p;
}

QWidget* TCommonOptionPages::Window2() {
    QWidget* p = Page("TabSheet_Window2");
    auto* v = new QVBoxLayout(p);
    auto* names = new QHBoxLayout;
    names->addWidget(Check(p, "AllSameWindowNameCheck", "すべて同じウィンドウ名にする(&A)"));
    QPushButton* set = Button(p, "SetAllSameWindowNameBtn", "共通ウィンドウ名の設定(&F)");
    // The number passed to SetWindowNameBtnClick selects the setting to edit: 0 here, 1 for the
    // tab name, 2 for the option window and 3 for the progress dialog.
    QObject::connect(set, &QPushButton::clicked, d, [d = d] { d->SetWindowNameBtnClick(0); });
    names->addWidget(set);
    v->addWidget(Group(p, " ウィンドウ名 ", names));
    v->addWidget(Check(p, "ShowPartFileOpeBtnsCheck", "部分ファイル操作ボタン表示(&I)"));
    auto* delay = new QGridLayout;
    delay->addWidget(Check(p, "MainWindowClosingDelayCheck", "メインウィンドウ(&M)"), 0, 0);
    delay->addWidget(Spin(p, "MainWindowClosingDelayTimeEdit", 0, 5000), 0, 1);
    delay->addWidget(Label(p, "ミリ秒"), 0, 2);
    delay->addWidget(Check(p, "TextWindowClosingDelayCheck", "テキストウィンドウ(&T)"), 1, 0);
    delay->addWidget(Spin(p, "TextWindowClosingDelayTimeEdit", 0, 5000), 1, 1);
    delay->addWidget(Label(p, "ミリ秒"), 1, 2);
    v->addWidget(Group(p, " ウィンドウを閉じるときの遅延時間 ", delay));
    auto* fit = new QVBoxLayout;
    fit->addWidget(Check(p, "AutoModifyChildWinSize_MaximizeCheck", "ミレザエディタ最大化時(&U)"));
    fit->addWidget(Check(p, "AutoModifyChildWinSize_ToolBarCheck", "ツールバー設定時(&J)"));
    v->addWidget(Group(p, "テキストウィンドウサイズ自動調整", fit));
    v->addStretch(1);
    return p;
}

QWidget* TCommonOptionPages::Tab() {
    QWidget* p = Page("TabSheet_Tab");
    auto* v = new QVBoxLayout(p);
    auto* tabs = new QGridLayout;
    auto* font = new QGridLayout;
    QComboBox* name = TextCombo(p, "TabFontNameComboBox");
    QPushButton* ref = Button(p, "TabFontNameRefBtn", "選択(&F)");
    QObject::connect(ref, &QPushButton::clicked, d, [d = d] { d->FontNameRefBtnClick(false); });
    font->addWidget(name, 0, 0, 1, 2);
    font->addWidget(ref, 0, 2);
    font->addWidget(HistoryBtn(p, name, "TabFontNameListEditBtn"), 0, 3);
    QComboBox* size = TextCombo(p, "TabFontSizeComboBox");
    font->addWidget(size, 1, 0);
    // Builds the same block for the active and the other tabs. The check box names are put
    // together from the prefix: "ActiveTab" gives ActiveTabBoldCheck, "Tab" gives TabBoldCheck.
    // The results have to match the control names the holder uses.
    const auto styleGroup = [&](const char* Caption, const char* Prefix, const char* Fore, const char* Back) {
        auto* g = new QGridLayout;
        g->addWidget(Label(p, "文字"), 0, 0);
        g->addWidget(Color(p, Fore), 0, 1);
        g->addWidget(Label(p, "背景"), 0, 2);
        g->addWidget(Color(p, Back), 0, 3);
        const QByteArray pre(Prefix);
        // The joined name is a temporary that lives to the end of the statement. That is long
        // enough, because Check makes its own QString from it.
        g->addWidget(Check(p, (pre + "BoldCheck").constData(), "太字"), 1, 0, 1, 2);
        g->addWidget(Check(p, (pre + "ItalicCheck").constData(), "斜体"), 1, 2, 1, 2);
        g->addWidget(Check(p, (pre + "UnderLineCheck").constData(), "下線"), 2, 0, 1, 2);
        return Group(p, Caption, g);
    };
    font->addWidget(styleGroup(" アクティブ ", "ActiveTab", "ActiveTabFontColBtn", "ActiveTabBackColBtn"), 2,
                    0, 1, 2);
    font->addWidget(styleGroup(" 非アクティブ  ", "Tab", "TabFontColBtn", "TabBackColBtn"), 2, 2, 1, 2);
    tabs->addWidget(Group(p, " 文字 ", font), 0, 0, 3, 1);
    auto* tabName = new QVBoxLayout;
    QPushButton* setTab = Button(p, "SetTabNameBtn", "設定(&X)");
    QObject::connect(setTab, &QPushButton::clicked, d, [d = d] { d->SetWindowNameBtnClick(1); });
    tabName->addWidget(setTab);
    tabs->addWidget(Group(p, " タブ名 ", tabName), 0, 1);
    auto* ope = new QVBoxLayout;
    ope->addWidget(Spin(p, "OpeTab2Edit", 2, 20));
    tabs->addWidget(Group(p, " 複数操作の数(&L) ", ope), 1, 1);
    // OkBtnClick compares this group's value with FWindowTabPos and sets FWindowTabChanged when
    // they differ.
    tabs->addWidget(Radio(p, "WindowTabPosGroup", "位置(&E)", Items({"上部", "下部", "非表示"})), 3, 0);
    tabs->addWidget(Radio(p, "WindowTabTypeGroup", " 種類(&D) ", Items({"フラットボタン", "ボタン", "タブ"})),
                    3, 1);
    // One list serves both the opening and the closing rule, so an index means the same place in
    // both boxes.
    const QStringList where = Items({"無指定", "先頭", "今の前", "今の後", "最後"});
    auto* openClose = new QFormLayout;
    openClose->addRow(QStringLiteral("開くとき(&O)"), IndexCombo(p, "OpenTabComboBox", where));
    openClose->addRow(QStringLiteral("閉じるとき(&P)"), IndexCombo(p, "NextTabComboBox", where));
    tabs->addLayout(openClose, 2, 1);
    v->addWidget(Group(p, " ウィンドウタブ ", tabs));
    v->addStretch(1);
    return p;
}

QWidget* TCommonOptionPages::File1() {
    QWidget* p = Page("TabSheet_File1");
    auto* v = new QVBoxLayout(p);
    auto* work = new QGridLayout;
    work->addWidget(Label(p, "サイズ(MB) (&T)"), 0, 0);
    work->addWidget(BigSpin(p, kBigSpins[2]), 0, 1);
    work->addWidget(Label(p, "共用ワークフォルダ(&Y) :"), 1, 0);
    QComboBox* dir = TextCombo(p, "CommonWorkDirComboBox");
    work->addWidget(dir, 1, 1, 1, 2);
    QPushButton* pick = Button(p, "CommonWorkDirBtn", "↓ 選択(&U)");
    QObject::connect(pick, &QPushButton::clicked, d, [d = d] { d->CommonWorkDirBtnClick(); });
    work->addWidget(pick, 1, 3);
    work->addWidget(HistoryBtn(p, dir, "CommonWorkDirListEditBtn"), 1, 4);
    v->addWidget(Group(p, " 共用ワークファイル ", work));
    auto* fresh = new QGridLayout;
    QComboBox* name = TextCombo(p, "NewFileNameComboBox");
    fresh->addWidget(Label(p, "ファイル名(&N)"), 0, 0);
    fresh->addWidget(name, 0, 1);
    fresh->addWidget(HistoryBtn(p, name, "NewFileNameListEditBtn"), 0, 2);
    QComboBox* date = IndexCombo(
        p, "NewFileAsDateTypeComboBox",
        Items({"00  日付で指定しない", "01  YYYYMMDDHHMMSS", "02  YYYYMMDD_HHMMSS", "03  YYYY_MM_DD_HH_MM_SS",
               "04  MMDDHHMMSS", "05  MMDD_HHMMSS", "06  MM_DD_HH_MM_SS", "07  DDHHMMSS", "08  DD_HHMMSS",
               "09  DD_HH_MM_SS", "10  HHMMSS", "11  HH_MM_SS"}));
    // Connected after the items are in, so filling the box does not call the handler. Entry 0, no
    // date, is the one that lets the user type a file name.
    QObject::connect(date, &QComboBox::currentIndexChanged, d,
                     [d = d] { d->NewFileAsDateTypeComboBoxChange(); });
    fresh->addWidget(Label(p, "日付(&D)"), 1, 0);
    fresh->addWidget(date, 1, 1);
    QComboBox* top = TextCombo(p, "NewFileTopStrComboBox");
    fresh->addWidget(Label(p, "先頭文字(&S)"), 2, 0);
    fresh->addWidget(top, 2, 1);
    fresh->addWidget(HistoryBtn(p, top, "NewFileTopStrListEditBtn"), 2, 2);
    QComboBox* ext = TextCombo(p, "NewFileExtComboBox");
    fresh->addWidget(Label(p, "拡張子(&E)"), 3, 0);
    fresh->addWidget(ext, 3, 1);
    fresh->addWidget(HistoryBtn(p, ext, "NewFileExtListEditBtn"), 3, 2);
    QComboBox* folder = TextCombo(p, "NewFileDirComboBox");
    fresh->addWidget(Label(p, "フォルダ(&F)"), 4, 0);
    fresh->addWidget(folder, 4, 1);
    fresh->addWidget(HistoryBtn(p, folder, "NewFileDirListEditBtn"), 4, 2);
    QPushButton* ref = Button(p, "NewFileDirBtn", "↓ 参照(&N)");
    QObject::connect(ref, &QPushButton::clicked, d, [d = d] { d->NewFileDirBtnClick(); });
    fresh->addWidget(ref, 4, 3);
    v->addWidget(Group(p, " 新規作成ファイル ", fresh));
    v->addStretch(1);
    return p;
}

QWidget* TCommonOptionPages::File2() {
    QWidget* p = Page("TabSheet_File2");
    auto* v = new QVBoxLayout(p);
    auto* drop = new QGridLayout;
    drop->addWidget(Check(p, "DropFileNumCheck", "ファイル数の上限(&N)"), 0, 0);
    drop->addWidget(Spin(p, "DropFileNumUpDown", 0, 1024), 0, 1);
    drop->addWidget(Check(p, "DoNotDropFileExtCheck", "拡張子を考慮する(&I)"), 1, 0);
    auto* memo = new QPlainTextEdit(p);
    memo->setObjectName(QStringLiteral("DoNotDropFileExtMemo"));
    memo->setMaximumHeight(90);
    // The memo travels as one text with line breaks between the extensions, not as a list.
    Bind(memo->objectName(), {[memo](const QVariant& V) { memo->setPlainText(V.toString()); },
                              [memo] { return QVariant(memo->toPlainText()); }});
    drop->addWidget(memo, 2, 0, 1, 2);
    QPushButton* init = Button(p, "InitDoNotDropFileExtBtn", "初期設定(&M)");
    // The holder's function asks the user and returns nothing, so whether anything was loaded is
    // seen by comparing its list before and after. When the user declines, the list is unchanged
    // and what was typed into the memo stays.
    QObject::connect(init, &QPushButton::clicked, d, [d = d, memo] {
        const QStringList before = d->Options->DoNotDropFileExtMemo;
        d->Options->InitDoNotDropFileExtBtnClick();
        if (d->Options->DoNotDropFileExtMemo != before)
            memo->setPlainText(d->Options->DoNotDropFileExtMemo.join(QStringLiteral("\n")));
    });
    drop->addWidget(init, 1, 1);
    v->addWidget(Group(p, " ドロップファイル ", drop));
    v->addWidget(Check(p, "ConfirmSaveFileCheck", "上書き時の確認(&G)"));
    v->addWidget(Check(p, "ConfirmSaveFile_InfoCheck", "上書き時のファイル情報(&V)"));
    v->addWidget(Check(p, "ConfirmSaveWorkFileCheck", "ワークファイル保存の確認(&C)"));
    v->addStretch(1);
    return p;
}

QWidget* TCommonOptionPages::Dialog2() {
    QWidget* p = Page("TabSheet_Dialog2");
    auto* v = new QVBoxLayout(p);
    QPushButton* progress =
        Button(p, "SetEditProgressShowFileNameBtn", "[編集経過]ダイアログボックスのファイル名(&U)");
    QObject::connect(progress, &QPushButton::clicked, d, [d = d] { d->SetWindowNameBtnClick(3); });
    QPushButton* option =
        Button(p, "SetOptionWindowNameBtn", "[個別オプション]ダイアログボックスのウィンドウ名(&J)");
    QObject::connect(option, &QPushButton::clicked, d, [d = d] { d->SetWindowNameBtnClick(2); });
    v->addWidget(progress);
    v->addWidget(option);
    auto* ime = new QFormLayout;
    ime->addRow(QStringLiteral("ファイル名入力時文字変換モード(&H)"),
                IndexCombo(p, "FileNameImeModeComboBox",
                           Items({"前回", "変えない", "ひらがな", "全角カタカナ", "全角英数", "半角カタカナ",
                                  "半角英数", "直接入力"})));
    v->addLayout(ime);
    // Made without Check and so without a binding: this setting does not pass through Controls.
    // FormShow reads it from the host at every showing, and a click stores it at once, which
    // closing with Cancel does not undo.
    QCheckBox* show = new QCheckBox(QStringLiteral("[ファイルを開く]ダイアログボックスを初めに表示(&Y)"), p);
    show->setObjectName(QStringLiteral("ShowOpenFileDlgCheck"));
    // Uses clicked and not toggled, so that FormShow can set the box without writing the setting
    // back.
    QObject::connect(show, &QCheckBox::clicked, d, [](bool On) {
        if (TCommonOptionHost* h = CommonOptionHost()) h->SetShowOpenFileDlg(On);
    });
    v->addWidget(show);
    auto* prog = new QHBoxLayout;
    prog->addWidget(Check(p, "UseEditProgressIntervalCheck", "有効(&I)"));
    prog->addWidget(Spin(p, "EditProgressIntervalEdit", 1, 2000));
    prog->addWidget(Label(p, "ミリ秒"));
    v->addWidget(Group(p, " 編集経過ダイアログボックス ", prog));
    auto* delay = new QHBoxLayout;
    delay->addWidget(Spin(p, "DlgShowDelayTimeEdit", 0, 2000));
    delay->addWidget(Label(p, "ミリ秒"));
    v->addWidget(Group(p, "  メモリ常駐ダイアログボックス ", delay));
    v->addStretch(1);
    return p;
}

QWidget* TCommonOptionPages::IndOption() {
    QWidget* p = Page("TabSheet_Ind_Option");
    auto* v = new QVBoxLayout(p);
    auto* files = new QGridLayout;
    auto* make = new QGridLayout;
    make->addWidget(Label(p, "タリナファイル文字数(&T) "), 0, 0);
    make->addWidget(BigSpin(p, kBigSpins[0]), 0, 1);
    make->addWidget(Label(p, "K"), 0, 2);
    make->addWidget(Check(p, "Priority_StrMassLengthCheck", "優先(&Y)"), 0, 3);
    make->addWidget(Label(p, "タリナフォルダ内タリナファイル数(&L)"), 1, 0);
    make->addWidget(Spin(p, "FileNumInWorkStrDirEdit", 10, 1000000), 1, 1);
    files->addWidget(Group(p, " ファイル構成 ", make), 0, 0, 1, 2);
    files->addWidget(Radio(p, "NowWorkFileCharCodeRadioGroup", " ワークファイル文字コード (&G) ",
                           Items({"自動", "Shift_JIS", "Unicode", "UTF-8"}), true),
                     1, 0);
    files->addWidget(Check(p, "Priority_WorkFileCharCodeCheck", "優先"), 1, 1);
    files->addWidget(Check(p, "NowEncodeUTF8Check", "ワークファイルをUTF-8コードで保存(&V)"), 2, 0);
    files->addWidget(Check(p, "Priority_EncodeUTF8Check", "優先"), 2, 1);
    auto* code = new QHBoxLayout;
    code->addWidget(Label(p, "新規作成：文字コード(&U) "));
    code->addWidget(IndexCombo(p, "NewFileCharCodeComboBox",
                               Items({"Shift_JIS", "JIS", "EUC-JP", "UTF-16LE", "UTF-16LE（BOM）", "UTF-16BE",
                                      "UTF-16BE（BOM）", "UTF-8", "UTF-8（BOM）", "UTF-7"})));
    code->addStretch(1);
    files->addLayout(code, 3, 0, 1, 2);
    v->addWidget(Group(p, " 今後開くファイル ", files));
    auto* save = new QGridLayout;
    save->addWidget(Label(p, "サイズ - MB(&J)"), 0, 0);
    save->addWidget(BigSpin(p, kBigSpins[1]), 0, 1);
    auto* gb = new QLabel(p);
    gb->setObjectName(QStringLiteral("SaveFileSizeGBLabel"));
    save->addWidget(gb, 0, 2);
    if (auto* e = p->findChild<QLineEdit*>(QStringLiteral("NowSaveFileSizeEdit")))
        QObject::connect(e, &QLineEdit::textChanged, gb, [gb](const QString& T) {
            gb->setText(QStringLiteral("%1 GB").arg(T.toLongLong() / 1024.0, 0, 'f', 2));
        });
    save->addWidget(Check(p, "Priority_SaveFileSizeCheck", "優先"), 0, 3);
    save->addWidget(Check(p, "NowSaveOneFileCheck", "単一ファイル(&N)"), 1, 0);
    save->addWidget(Check(p, "Priority_SaveOneFileCheck", "優先"), 1, 3);
    v->addWidget(Group(p, " 保存ファイルサイズ ", save));
    v->addStretch(1);
    return p;
}

QWidget* TCommonOptionPages::Dsl1() {
    QWidget* p = Page("TabSheet_DSL1");
    auto* v = new QVBoxLayout(p);
    auto* number = new QGridLayout;
    number->addWidget(Check(p, "DSL_VScaleMinFigureCheck", "最小桁数固定(&R)"), 0, 0);
    number->addWidget(Spin(p, "DSL_VScaleMinFigureNumEdit", 1, 20), 0, 1);
    number->addWidget(Check(p, "DSL_VScaleShowEndFigureCheck", "数字の一桁のみ表示する(&C)"), 0, 2);
    auto* ruled = new QGridLayout;
    ruled->addWidget(Check(p, "DSL_VScaleRuledLineCheck", "罫線(&T)"), 0, 0);
    ruled->addWidget(Color(p, "DSL_VScaleRuledLineColBtn"), 0, 1);
    ruled->addWidget(Check(p, "DSL_VScaleRuledLine_ReturnCheck", "改行(&G)"), 0, 2);
    ruled->addWidget(Color(p, "DSL_VScaleRuledLine_ReturnColBtn"), 0, 3);
    ruled->addWidget(Check(p, "DSL_VScaleRuledLine_EOFCheck", "EOF(&V)"), 0, 4);
    ruled->addWidget(Color(p, "DSL_VScaleRuledLine_EOFColBtn"), 0, 5);
    number->addWidget(Group(p, " 罫線 ", ruled), 1, 0, 1, 3);
    v->addWidget(Group(p, " 行番号 ", number));
    auto* lines = new QGridLayout;
    lines->addWidget(Check(p, "DSL_HorzRuledLineCheck", "水平(&Y)"), 0, 0);
    lines->addWidget(Color(p, "DSL_HorzRuledLineColBtn"), 0, 1);
    lines->addWidget(Spin(p, "DSL_HorzRuledLineNumEdit", 1, 500), 0, 2);
    lines->addWidget(Check(p, "DSL_VertRuledLineCheck", "鉛直(&U)"), 1, 0);
    lines->addWidget(Color(p, "DSL_VertRuledLineColBtn"), 1, 1);
    lines->addWidget(Spin(p, "DSL_VertRuledLineNumEdit", 1, 500), 1, 2);
    lines->addWidget(Check(p, "DSL_WordWrapReturnLineCheck", "改行(&I) "), 2, 0);
    lines->addWidget(Color(p, "DSL_WordWrapReturnLineColBtn"), 2, 1);
    lines->addWidget(Check(p, "DSL_EOFLineCheck", "EOF(&K) "), 3, 0);
    lines->addWidget(Color(p, "DSL_EOFLineColBtn"), 3, 1);
    lines->addWidget(Check(p, "DSL_LineInWordWrapCheck", "折り返しまで(&M)"), 4, 0);
    v->addWidget(Group(p, " 罫線 ", lines));
    v->addWidget(Check(p, "DSL_UseMinchoScaleCheck", "行番号、ルーラー ： MS 明朝(&L)"));
    v->addStretch(1);
    return p;
}

QWidget* TCommonOptionPages::Dsl2() {
    QWidget* p = Page("TabSheet_DSL2");
    auto* v = new QVBoxLayout(p);
    auto* word = new QGridLayout;
    auto* colours = new QGridLayout;
    colours->addWidget(Label(p, "文字"), 0, 0);
    colours->addWidget(Color(p, "DSL_SearchWordFontColBtn"), 0, 1);
    colours->addWidget(Label(p, "背景"), 1, 0);
    colours->addWidget(Color(p, "DSL_SearchWordBackColBtn"), 1, 1);
    word->addWidget(Group(p, " 色 ", colours), 0, 0);
    auto* styles = new QGridLayout;
    styles->addWidget(Check(p, "DSL_SearchWordBoldCheck", "太字"), 0, 0);
    styles->addWidget(Check(p, "DSL_SearchWordItalicCheck", "斜体"), 0, 1);
    styles->addWidget(Check(p, "DSL_SearchWordUnderlineCheck", "下線"), 1, 0);
    styles->addWidget(Check(p, "DSL_SearchWordStrikeoutCheck", "取消線"), 1, 1);
    word->addWidget(Group(p, " 文字属性 ", styles), 0, 1);
    word->addWidget(Check(p, "DSL_CanDrawSearchedWordCheck", "検索文字強調(&M)"), 1, 0, 1, 2);
    v->addWidget(Group(p, " 検索文字列 ", word));
    auto* font = new QGridLayout;
    QComboBox* name = TextCombo(p, "DSL_FontNameComboBox");
    QPushButton* ref = Button(p, "DSL_FontNameRefBtn", "選択(&G)");
    QObject::connect(ref, &QPushButton::clicked, d, [d = d] { d->FontNameRefBtnClick(true); });
    font->addWidget(name, 0, 0, 1, 2);
    font->addWidget(ref, 0, 2);
    font->addWidget(HistoryBtn(p, name, "DSL_FontNameListEditBtn"), 0, 3);
    // These two labels are bound like controls although the user cannot edit them.
    // FontNameRefBtnClick writes them when a font is chosen for the result list, and the character
    // set's name is read back from its label as the starting choice of the next font dialog.
    auto* charSet = new QLabel(p);
    charSet->setObjectName(QStringLiteral("CharSetLabel"));
    auto* prop = new QLabel(p);
    prop->setObjectName(QStringLiteral("ProportionalLabel"));
    for (QLabel* l : {charSet, prop})
        Bind(l->objectName(),
             {[l](const QVariant& V) { l->setText(V.toString()); }, [l] { return QVariant(l->text()); }});
    font->addWidget(charSet, 1, 0);
    font->addWidget(prop, 1, 1);
    font->addWidget(TextCombo(p, "DSL_FontSizeComboBox"), 2, 0);
    font->addWidget(Label(p, "行間"), 2, 1);
    font->addWidget(Spin(p, "DSL_LineSpaceEdit", 0, 30), 2, 2);
    v->addWidget(Group(p, " 文字 ", font));
    auto* tag = new QVBoxLayout;
    tag->addWidget(
        IndexCombo(p, "DSL_TagJumpFileComboBox",
                   Items({"ワークファイル優先", "外部ファイル優先", "どうするか尋ねる", "何もしない"})));
    v->addWidget(Group(p, " 同名ファイルへのタグジャンプ(&B) ", tag));
    v->addStretch(1);
    return p;
}

QWidget* TCommonOptionPages::Dsl3() {
    QWidget* p = Page("TabSheet_DSL3");
    auto* v = new QVBoxLayout(p);
    auto* marks = new QGridLayout;
    // The colour button goes into the column after its check box, so callers use columns 0 and 2:
    // a mark at (0, 2) has its button at (0, 3). A null button name stands for a mark without a
    // colour of its own.
    const auto mark = [&](int Row, int Col, const char* CheckName, const char* Caption, const char* Btn) {
        marks->addWidget(Check(p, CheckName, Caption), Row, Col);
        if (Btn) marks->addWidget(Color(p, Btn), Row, Col + 1);
    };
    mark(0, 0, "DSL_EOFSymbolCheck", "EOF(&T)", "DSL_EOFColBtn");
    mark(0, 2, "DSL_ReturnSymbolCheck", "改行 CR+LF(&G)", "DSL_ReturnColBtn");
    mark(1, 0, "DSL_ReturnSymbol_CRCheck", "改行 CR(&V)", "DSL_ReturnColor_CRColBtn");
    mark(1, 2, "DSL_ReturnSymbol_LFCheck", "改行 LF(&Y)", "DSL_ReturnColor_LFColBtn");
    mark(2, 0, "DSL_FormFeedSymbolCheck", "改ページ FF(&H)", "DSL_FormFeedColBtn");
    mark(2, 2, "DSL_TabSymbolCheck", "ﾀﾌﾞ(&B)", "DSL_TabColBtn");
    mark(3, 0, "DSL_SpaceSymbolCheck", "半角ｽﾍﾟｰｽ(&U)", "DSL_SpaceColBtn");
    mark(3, 2, "DSL_WideSpaceSymbolCheck", "全角ｽﾍﾟｰｽ(&J)", "DSL_WideSpaceColBtn");
    mark(4, 0, "DSL_BoxSpaceCheck", "ﾎﾞｯｸｽ型(&N)", nullptr);
    v->addWidget(Group(p, " 記号 ", marks));
    auto* wrap = new QGridLayout;
    wrap->addWidget(Check(p, "DSL_WordWrapCheck", "折り返す(&M)"), 0, 0);
    wrap->addWidget(Spin(p, "DSL_WordWrapLengthEdit", 10, 2048), 0, 1);
    wrap->addWidget(Check(p, "DSL_WordWrapLineCheck", "折り返しﾗｲﾝ(&I)"), 1, 0);
    wrap->addWidget(Color(p, "DSL_WordWrapLineColBtn"), 1, 1);
    v->addWidget(Group(p, " ワードラップ ", wrap));
    auto* keep = new QHBoxLayout;
    keep->addWidget(Spin(p, "DSL_StrMassLengthEdit", 10, 4096));
    keep->addWidget(Label(p, "K"));
    v->addWidget(Group(p, " リストの保持文字数 ", keep));
    auto* show = new QHBoxLayout;
    show->addWidget(Spin(p, "DSL_LineShowCharNumEdit", 4, 524288));
    show->addWidget(Label(p, "文字"));
    v->addWidget(Group(p, " 検索行表示 ", show));
    v->addStretch(1);
    return p;
}

QWidget* TCommonOptionPages::Dsl4() {
    QWidget* p = Page("TabSheet_DSL4");
    auto* v = new QVBoxLayout(p);
    auto* cursor = new QGridLayout;
    QCheckBox* vert = Check(p, "DSL_VertLineCursorCheck", "鉛直ｶｰｿﾙ(&N)");
    cursor->addWidget(vert, 0, 0);
    auto* colours = new QGridLayout;
    colours->addWidget(Label(p, "BG"), 0, 1);
    colours->addWidget(Label(p, "FG"), 0, 2);
    colours->addWidget(Label(p, "A(&I)"), 1, 0);
    colours->addWidget(Color(p, "DSL_FocusLineCursorBkColBtn"), 1, 1);
    colours->addWidget(Color(p, "DSL_FocusLineCursorFgColBtn"), 1, 2);
    colours->addWidget(Label(p, "N(&O)"), 2, 0);
    colours->addWidget(Color(p, "DSL_NonFocusLineCursorBkColBtn"), 2, 1);
    colours->addWidget(Color(p, "DSL_NonFocusLineCursorFgColBtn"), 2, 2);
    cursor->addWidget(Group(p, " ｶｰｿﾙ線色 ", colours), 1, 0);
    // Must exist before the handlers at the end of this function are connected, since they call
    // update() on it without a check. It is built with the dialog, from which it reads the
    // colours, and then given the page as parent.
    d->LineCursorPanel = new TLineCursorPanel(d);
    d->LineCursorPanel->setParent(p);
    cursor->addWidget(d->LineCursorPanel, 1, 1);
    // The caption tells which colour row the preview shows. "A" agrees with the panel's starting
    // state, in which FDrawFocusCursorLine is true; the two have to be changed together.
    QPushButton* swap = Button(p, "DSL_ChangeCursorColorBtn", "A");
    QObject::connect(swap, &QPushButton::clicked, d, [d = d] { d->DSL_ChangeCursorColorBtnClick(); });
    cursor->addWidget(swap, 1, 2);
    auto* horz = new QGridLayout;
    QComboBox* type =
        IndexCombo(p, "DSL_CursorHorzLineTypeComboBox", Items({"なし", "上のみ", "下のみ", "上下共"}));
    horz->addWidget(type, 0, 0);
    horz->addWidget(Spin(p, "DSL_CursorHorzLineSpaceEdit", 0, 100), 0, 1);
    horz->addWidget(Check(p, "DSL_VScaleHorzLineCursorCheck", "行番号(&U)"), 1, 0);
    horz->addWidget(Check(p, "DSL_WordWrapHorzLineCursorCheck", "折り返しまで(&J)"), 1, 1);
    cursor->addWidget(Group(p, " 水平カーソル ", horz), 2, 0, 1, 3);
    v->addWidget(Group(p, " カーソル線 ", cursor));
    v->addStretch(1);
    // A change of the position or of the vertical cursor repaints the preview.
    QObject::connect(type, &QComboBox::currentIndexChanged, d, [d = d] { d->LineCursorPanel->update(); });
    QObject::connect(vert, &QCheckBox::toggled, d, [d = d] { d->LineCursorPanel->update(); });
    return p;
}

QWidget* TCommonOptionPages::SearchReplace() {
    QWidget* p = Page("TabSheet_Search_Replace");
    auto* v = new QVBoxLayout(p);
    v->addWidget(Check(p, "SearchBeepCheck", "検索したとき音を鳴らす(&E)"));
    auto* dirs = new QHBoxLayout;
    const auto dir = [&](const char* Caption, const char* Text, const char* Back, const char* Edit) {
        auto* g = new QGridLayout;
        g->addWidget(Label(p, "文字"), 0, 0);
        g->addWidget(Color(p, Text), 0, 1);
        g->addWidget(Label(p, "背景"), 0, 2);
        g->addWidget(Color(p, Back), 0, 3);
        // The parameter named Edit hides the function of that name, so this-> is needed to call
        // the function.
        g->addWidget(this->Edit(p, Edit), 1, 0, 1, 4);
        dirs->addWidget(Group(p, Caption, g));
    };
    dir("↓下方検索 ", "SearchDownTextColBtn", "SearchDownBackColBtn", "SearchDownStrEdit");
    dir("↑上方検索 ", "SearchUpTextColBtn", "SearchUpBackColBtn", "SearchUpStrEdit");
    v->addLayout(dirs);
    auto* words = new QGridLayout;
    words->addWidget(Label(p, "文字"), 0, 0);
    words->addWidget(Color(p, "SearchReplaceStrTextColBtn"), 0, 1);
    words->addWidget(Label(p, "背景"), 0, 2);
    words->addWidget(Color(p, "SearchReplaceStrBackColBtn"), 0, 3);
    words->addWidget(Label(p, "矢印"), 0, 4);
    words->addWidget(Color(p, "SearchReplaceArrowColBtn"), 0, 5);
    words->addWidget(Color(p, "SearchReplaceArrowBackColBtn"), 0, 6);
    words->addWidget(Check(p, "SearchStrShowCheck", "検索文字列：表示(&Y)"), 1, 0, 1, 2);
    words->addWidget(Spin(p, "SearchStrNumEdit", 1, 512), 1, 2);
    words->addWidget(Check(p, "ReplaceStrShowCheck", "置換文字列：表示(&U)"), 1, 3, 1, 2);
    words->addWidget(Spin(p, "ReplaceStrNumEdit", 1, 512), 1, 5);
    auto* blanks = new QHBoxLayout;
    blanks->addWidget(Check(p, "SpaceVisibleCheck", "半角空白(&S)"));
    blanks->addWidget(Check(p, "Space2VisibleCheck", "全角空白(&D)"));
    words->addWidget(Group(p, "空白の可視化", blanks), 2, 0, 1, 7);
    v->addWidget(Group(p, "検索文字列・置換文字列", words));
    auto* option = new QGridLayout;
    option->addWidget(Label(p, "文字"), 0, 0);
    option->addWidget(Color(p, "SearchOptionStrTextColBtn"), 0, 1);
    option->addWidget(Label(p, "背景"), 0, 2);
    option->addWidget(Color(p, "SearchOptionStrBackColBtn"), 0, 3);
    option->addWidget(Label(p, "OFF"), 0, 4);
    option->addWidget(Edit(p, "SearchOptionOffStrEdit"), 0, 5);
    option->addWidget(IndexCombo(p, "SearchOptionShowTypeComboBox",
                                 Items({"A： 表示しない", "B： ONのみ表示する", "C： ON、OFF共に表示する"})),
                      1, 0, 1, 6);
    v->addWidget(Group(p, "検索オプション文字列", option));
    v->addStretch(1);
    return p;
}

QWidget* TCommonOptionPages::Confirm() {
    QWidget* p = Page("TabSheet_Confirm");
    auto* v = new QVBoxLayout(p);
    v->addWidget(Check(p, "DoBeepCheck", "音を鳴す(&T)"));
    auto* del = new QGridLayout;
    del->addWidget(Check(p, "WFF_DeleteConfirmCheck", "確認する(&Y)"), 0, 0);
    del->addWidget(Label(p, "文字数(&H))："), 0, 1);
    // The position must stay in line with kBigSpins: 3 is the delete confirmation's count, and 4
    // and 5 below are the character and line counts of the word-wrap question.
    del->addWidget(BigSpin(p, kBigSpins[3]), 0, 2);
    del->addWidget(Label(p, "メガ個"), 0, 3);
    v->addWidget(Group(p, "ベルダファイル削除時の確認 ", del));
    auto* wrap = new QGridLayout;
    wrap->addWidget(Check(p, "WordWrap_Confirm_CharCount_DoCheck", "文字数(&U)"), 0, 0);
    wrap->addWidget(BigSpin(p, kBigSpins[4]), 0, 1);
    wrap->addWidget(Label(p, "メガ個"), 0, 2);
    wrap->addWidget(Check(p, "WordWrap_Confirm_ReturnCount_DoCheck", "改行数(&J)"), 1, 0);
    wrap->addWidget(BigSpin(p, kBigSpins[5]), 1, 1);
    wrap->addWidget(Label(p, "万行"), 1, 2);
    v->addWidget(Group(p, "ウィンドウ幅で折り返し ： 確認", wrap));
    v->addStretch(1);
    return p;
}

QWidget* TCommonOptionPages::Other() {
    QWidget* p = Page("TabSheet_Other");
    auto* v = new QVBoxLayout(p);
    auto* data = new QGridLayout;
    data->addWidget(Label(p, "データフォルダ(&Y) :"), 0, 0);
    QComboBox* dir = TextCombo(p, "AppDataDirComboBox");
    data->addWidget(dir, 1, 0);
    QPushButton* ref = Button(p, "AppDataDirBtn", "↓ 参照(&U)");
    QObject::connect(ref, &QPushButton::clicked, d, [d = d] { d->AppDataDirBtnClick(); });
    data->addWidget(ref, 1, 1);
    data->addWidget(HistoryBtn(p, dir, "AppDataDirListEditBtn"), 1, 2);
    v->addWidget(Group(p, "ミレザエディタデータフォルダ ", data));
    QGroupBox* folder =
        Radio(p, "GetFolderTypeRadioGroup", "[フォルダーの参照]ダイアログ使用タイプ(&H)",
              Items({"Windows共通：１面型", "Windows共通：２面型", "ミレザエディタ独自ダイアログ"}));
    // The type takes effect at once, so that this dialog's own folder buttons use it.
    if (auto* group = folder->findChild<QButtonGroup*>())
        QObject::connect(group, &QButtonGroup::idClicked, d,
                         [](int Id) { CommonOptionDatas().GetFolderType = uint8_t(std::clamp(Id, 0, 2)); });
    v->addWidget(folder);
    auto* recent = new QHBoxLayout;
    recent->addWidget(Label(p, "表示ファイル数(&B)"));
    recent->addWidget(Spin(p, "RecentFileListNumEdit", 4, 524288));
    recent->addStretch(1);
    v->addWidget(Group(p, "最近開いたファイルリスト", recent));
    v->addStretch(1);
    return p;
}

void TCommonOptionPages::Build() {
    // The order of the tabs is part of the saved state, because the page to reopen is kept as a
    // tab index. A page added in the middle moves the later ones by one and makes a remembered
    // index open its neighbour.
    QTabWidget* pages = d->CommonOptionPageControl;
    const auto add = [&](QWidget* Page, const char* Caption) {
        pages->addTab(Page, QString::fromUtf8(Caption));
    };
    const auto sheet = [](QTabWidget* Sheets, QWidget* Page, const char* Caption) {
        Sheets->addTab(Page, QString::fromUtf8(Caption));
    };
    QTabWidget* window = Sheets("TabSheet_Window");
    sheet(window, Window1(), "ウィンドウ-1");
    sheet(window, Window2(), "ウィンドウ-2");
    add(window, "ウィンドウ");
    add(Tab(), "タブ");
    QTabWidget* file = Sheets("TabSheet_File");
    sheet(file, File1(), "ファイル-1");
    sheet(file, File2(), "ファイル-2");
    add(file, "ファイル");
    QTabWidget* dialog = Sheets("TabSheet_Dialog");
    auto* types = new TFileTypeSheet(d->Options);
    types->setObjectName(QStringLiteral("TabSheet_Dialog1"));
    // The holder fills and reads the file-type list through this pointer, so it has to be set
    // before FormShow calls SetFileTypeListView. The dialog's destructor clears it again.
    d->Options->FileTypeSheet = types;
    sheet(dialog, types, "ファイルの種類");
    sheet(dialog, Dialog2(), "その他");
    add(dialog, "ダイアログボックス");
    add(IndOption(), "個別オプション");
    QTabWidget* dsl = Sheets("TabSheet_DSL");
    sheet(dsl, Dsl1(), "FSL-1");
    sheet(dsl, Dsl2(), "FSL-2");
    sheet(dsl, Dsl3(), "FSL-3");
    sheet(dsl, Dsl4(), "FSL-4");
    add(dsl, "ファイル検索リスト");
    add(SearchReplace(), "検索・置換");
    add(Confirm(), "確認");
    add(Other(), "その他");
    // A label's access key moves to the control beside it.
    for (QLabel* label : d->findChildren<QLabel*>()) {
        // Passed over are labels without an access key, those that have a buddy already, such as
        // the ones QFormLayout makes for its rows, and those without a parent widget whose layout
        // could be searched.
        if (!label->text().contains(u'&') || label->buddy() || !label->parentWidget()) continue;
        QLayout* layout = label->parentWidget()->layout();
        QWidget* next = nullptr;
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int row = 0, col = 0, rows = 0, cols = 0;
            grid->getItemPosition(grid->indexOf(label), &row, &col, &rows, &cols);
            // The cell to the right of the label is tried first and the one below it next. The
            // size label in File1 finds its edit to the right; the data folder's label in Other
            // has nothing at (0, 1), so it takes the combo box at (1, 0).
            QLayoutItem* item = grid->itemAtPosition(row, col + cols);
            if (!item) item = grid->itemAtPosition(row + rows, col);
            if (item) next = item->widget();
        } else if (layout) {
            // In a box layout the target is the item after the label. Nested layouts are looked
            // through first, and the widget's own layout is used when they gave nothing. In the
            // recent-files row the label is item 0 and the number box item 1.
            for (QLayout* l : layout->findChildren<QLayout*>())
                if (const int at = l->indexOf(label); at >= 0 && l->itemAt(at + 1))
                    next = l->itemAt(at + 1)->widget();
            if (const int at = layout->indexOf(label); !next && at >= 0 && layout->itemAt(at + 1))
                next = layout->itemAt(at + 1)->widget();
        }
        // A widget that cannot take the focus, such as the box BigSpin puts round its edit and
        // button, would make the access key useless. The edit inside it becomes the buddy instead.
        if (next && !next->focusPolicy())
            if (auto* edit = next->findChild<QLineEdit*>()) next = edit;
        if (next) label->setBuddy(next);
    }
    // The names are listed in tab order, so that the entry at CommonOptionPageIndex names the page
    // of that index. The list belongs to the holder, which may have had a dialog before, so it is
    // emptied first.
    d->Options->CommonOptionPages.clear();
    for (int i = 0; i < pages->count(); ++i)
        d->Options->CommonOptionPages << pages->widget(i)->objectName();
}

// ---------------------------------------------------------------- the dialog

namespace {

// Every dialog that exists, so that a holder can end the ones that point at it before it goes.
// Never destroyed: a holder that is itself a static may end its dialogs after every other static went.
std::vector<TCommonOptionDialog*>& LiveCommonOptionDialogs() {
    static auto* dialogs = new std::vector<TCommonOptionDialog*>;
    return *dialogs;
}

} // namespace

void EndCommonOptionDialogs(const TCommonOptionForm* Options) {
    // The dialogs to end are collected first and deleted afterwards. A dialog's destructor removes
    // it from the live list, which would invalidate a loop still running over that list.
    std::vector<TCommonOptionDialog*> ending;
    for (TCommonOptionDialog* d : LiveCommonOptionDialogs())
        if (d->Options == Options) ending.push_back(d);
    for (TCommonOptionDialog* d : ending) delete d;
}

// Options must not be null, since its registry paths are read at once. The constructor makes the
// widgets but loads no values; that waits for FormShow, because the dialog is kept and shown
// again.
TCommonOptionDialog::TCommonOptionDialog(TCommonOptionForm* AOptions, QWidget* Owner)
    : TDlgForm(Owner), Options(AOptions) {
    LiveCommonOptionDialogs().push_back(this);
    setObjectName(QStringLiteral("CommonOptionForm"));
    TempCaption = QStringLiteral("共通オプション");
    setWindowTitle(TempCaption);
    SelfRegPath = Options->SelfRegPath;
    SelfRegPath_Common = Options->SelfRegPath_Common;
    SelfRegPath_PosSize = Options->SelfRegPath_PosSize;
    // Makes this dialog the owner of questions and messages the holder shows, until the destructor
    // takes it back.
    Options->DialogParent = this;
    auto* v = new QVBoxLayout(this);
    CommonOptionPageControl = new QTabWidget(this);
    CommonOptionPageControl->setObjectName(QStringLiteral("CommonOptionPageControl"));
    // Every page's tab shows its whole caption: the dialog is at least as wide as the tab row.
    CommonOptionPageControl->setUsesScrollButtons(false);
    CommonOptionPageControl->setElideMode(Qt::ElideNone);
    v->addWidget(CommonOptionPageControl, 1);
    // Needs Options and CommonOptionPageControl set, since the pages are added to that tab widget
    // and the file-type sheet is made for the holder.
    TCommonOptionPages(this).Build();
    auto* buttons = new QHBoxLayout;
    // The button is taken by reference to a pointer, so that one call both creates it and sets the
    // member the connections below use.
    const auto button = [&](QPushButton*& B, const char* Name, const char* Caption) {
        B = new QPushButton(QString::fromUtf8(Caption), this);
        B->setObjectName(QString::fromLatin1(Name));
        B->setAutoDefault(false);
        buttons->addWidget(B);
    };
    button(InitBtn, "InitBtn", "初期設定(&3)");
    button(ReadBtn, "ReadBtn", "読み込み(&1)");
    button(WriteBtn, "WriteBtn", "保存(&2)");
    buttons->addStretch(1);
    button(OkBtn, "OkBtn", "OK(&/)");
    button(CancelBtn, "CancelBtn", "キャンセル");
    button(HelpBtn, "HelpBtn", "ヘルプ");
    OkBtn->setDefault(true);
    v->addLayout(buttons);
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { DoShowHelp(HelpContext()); });
    connect(InitBtn, &QPushButton::clicked, this, [this] { InitBtnClick(); });
    connect(ReadBtn, &QPushButton::clicked, this, [this] { ReadBtnClick(); });
    connect(WriteBtn, &QPushButton::clicked, this, [this] { WriteBtnClick(); });
    // The same size that FormShow passes to ReadPosSize as the default, so a change must be made
    // in both places.
    resize(567, 423);
}

TCommonOptionDialog::~TCommonOptionDialog() {
    // Comes first and without a condition, so that EndCommonOptionDialogs cannot find a dialog
    // that is being destroyed.
    std::erase(LiveCommonOptionDialogs(), this);
    // The holder ends its dialogs before it goes (EndCommonOptionDialogs), so it is still there.
    if (!Options) return;
    if (Options->DialogParent == this) Options->DialogParent = nullptr;
    // The pointer is cleared only if the sheet lies in this dialog; one that belongs to another
    // dialog stays. The child widgets are deleted after this body has run, so the sheet can still
    // be asked for its window.
    if (Options->FileTypeSheet && Options->FileTypeSheet->window() == this) Options->FileTypeSheet = nullptr;
}

void TCommonOptionDialog::LoadControls() {
    // A control whose name has no value in Controls keeps its present state and is not reset.
    for (auto it = bindings_.cbegin(); it != bindings_.cend(); ++it)
        if (Options->Controls.contains(it.key())) it->Load(Options->Control(it.key()));
    // A widget loaded with the state it already has emits no change signal. The enabled states
    // that depend on other controls are therefore worked out here directly, after the values are
    // in.
    StatusBarCodeCheckClick();
    NewFileAsDateTypeComboBoxChange();
    if (LineCursorPanel) LineCursorPanel->update();
}

void TCommonOptionDialog::StoreControls() {
    // Unlike loading, this writes every bound control, so afterwards Controls has an entry for
    // each of them, including names it did not hold before.
    for (auto it = bindings_.cbegin(); it != bindings_.cend(); ++it)
        Options->SetControl(it.key(), it->Store());
}

void TCommonOptionDialog::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // A spontaneous event comes from the window system, for instance when a minimized window is
    // restored. Running FormShow then would read the registry again and reset the result in the
    // middle of an edit.
    if (!Event->spontaneous()) FormShow();
}

void TCommonOptionDialog::FormShow() {
    // The dialog is reused, so the mark left by the last closing is removed here; otherwise done
    // would skip FormClose from the second showing on.
    closing_ = false;
    TCommonOptionForm& o = *Options;
    // 1. to 5.
    LoadTextComboBoxes();
    o.FileTypeChanged = false;
    o.CommonOptionResult = false;
    // Registers this instance as the one with the options dialog open. FormClose writes 0 under
    // the same name.
    RegisWrite_Handle(QStringLiteral("CommonOption"), OwnAppHandle());
    o.RegisRead();
    o.SetFileTypeListView();
    // 6.
    TCommonOptionHost* host = CommonOptionHost();
    if (auto* box = findChild<QCheckBox*>(QStringLiteral("ShowOpenFileDlgCheck")))
        box->setChecked(host && host->ShowOpenFileDlg());
    // 7. The data folder can change only while this instance runs alone.
    const bool alone = GetAppCount() < 2;
    for (const char* name : {"AppDataDirComboBox", "AppDataDirListEditBtn", "AppDataDirBtn"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) w->setEnabled(alone);
    // 8.
    if (!o.FCommonOptionOpened) {
        // Done while FCommonOptionOpened is false; a showing that finds it true keeps the widgets
        // as they stand. LoadControls comes last in the block because it copies Controls as it
        // finds it. The remembered page is not selected while FDSL_Showing is set, so a page
        // chosen for that purpose stays in front.
        RegisRead_CommonOptionPage();
        if (!o.FDSL_Showing) CommonOptionPageControl->setCurrentIndex(o.CommonOptionPageIndex);
        o.SetCurrentOptionItems();
        LoadControls();
        o.FCommonOptionOpened = true;
    }
    if (auto* dir = findChild<QComboBox*>(QStringLiteral("CommonWorkDirComboBox")))
        dir->setEditText(MirezaDatas().CommonWorkDir);
    // 9.
    o.IsNewFileOpening = host && host->IsNewFileOpening();
    NewFileAsDateTypeComboBoxChange();
    // 10.
    SetTextComboBoxes();
    // 11.
    auto* window = findChild<QTabWidget*>(QStringLiteral("TabSheet_Window"));
    if (CommonOptionPageControl->currentWidget() == window && window && window->currentIndex() == 0)
        if (auto* c = findChild<QComboBox*>(QStringLiteral("AppWindowSizeComboBox"))) c->setFocus();
    // 12.
    StandardForm = MirezaDatas().MainForm;
    // Kept in the holder so that FormClose writes the position under the same name, "Main" or
    // "Child", that it is read from here.
    o.CommonOptionShowType = CommonOptionDatas().TempCommonOptionShowType;
    ReadPosSize(o.CommonOptionShowType == cosMain ? QStringLiteral("Main") : QStringLiteral("Child"), 567,
                423, false, false);
    // Asks for FormActivate once for this showing. A window that is active already gets no further
    // activation event, so in that case it is called directly.
    activationPending_ = true;
    if (isActiveWindow()) FormActivate();
}

void TCommonOptionDialog::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // The pending mark limits this to the first activation after a showing. Without it, coming
    // back from a font, colour or window-name dialog would run FormActivate again and clear the
    // change flags the user's edits have set.
    if (Event->type() == QEvent::ActivationChange && activationPending_ && isActiveWindow()) FormActivate();
}

void TCommonOptionDialog::FormActivate() {
    activationPending_ = false;
    TCommonOptionForm& o = *Options;
    setWindowTitle(GetCaption(TempCaption));
    // The user's edits start here with nothing changed. SetWindowNameBtnClick and OkBtnClick set
    // these flags later, which is why they must not be cleared after the first activation.
    o.FWindowTabChanged = o.FWindowNameChanged = o.FOptionWindowNameChanged =
        o.FEditProgressWindowNameChanged = false;
}

void TCommonOptionDialog::FormClose() {
    // Drops an activation that never came, so that a dialog already closing does not run
    // FormActivate.
    activationPending_ = false;
    TCommonOptionForm& o = *Options;
    // Puts the present texts into the history lists before the next call saves them. In the
    // opposite order a folder or name typed during this showing would be missing from its file.
    SetTextComboBoxes();
    SaveTextComboBoxes();
    o.CommonOptionPageIndex = CommonOptionPageControl->currentIndex();
    RegisWrite_CommonOptionPage();
    // The view holds just one of the two lists at a time. It is first kept as the working copy of
    // the list it shows, and the file-type state is written to the registry after that.
    o.FileTypeSaveAs(o.CurrentSetFileType);
    o.RegisWrite_FileType();
    RegisWrite_Handle(QStringLiteral("CommonOption"), 0);
    // Stores the folder dialog's type, which took effect at the click and so is kept after Cancel
    // too.
    o.RegisWrite_CommonA();
    if (StandardForm)
        WritePosSize(o.CommonOptionShowType == cosMain ? QStringLiteral("Main") : QStringLiteral("Child"));
}

void TCommonOptionDialog::done(int Result) {
    // OK, Cancel, Esc and the window's close button all end here. The mark, set before the work
    // starts, keeps FormClose from running twice for one showing if done is entered again while
    // closing.
    if (!closing_) {
        closing_ = true;
        // Esc and the close button do not pass through CancelBtnClick, so the result is withdrawn
        // here for any ending other than Accepted.
        if (Result != QDialog::Accepted) Options->CommonOptionResult = false;
        ReportErrors(kUnit, "FormClose", this, [&] { FormClose(); });
    }
    TDlgForm::done(Result);
}

void TCommonOptionDialog::keyPressEvent(QKeyEvent* Event) {
    // Only F1 without a modifier is taken; with Shift or Ctrl it goes on to the base class like
    // other keys.
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(HelpContext());
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

// Pages are found by object name and not by index, so callers are unaffected by the tab order. An
// empty Sheet leaves the inner tab as it is, and an unknown page name changes nothing. The OK
// check uses "TabSheet_File" with "TabSheet_File1" to bring up the file name it refuses.
void TCommonOptionDialog::ShowPage(const QString& Name, const QString& Sheet) {
    for (int i = 0; i < CommonOptionPageControl->count(); ++i)
        if (CommonOptionPageControl->widget(i)->objectName() == Name) {
            CommonOptionPageControl->setCurrentIndex(i);
            if (auto* sheets = qobject_cast<QTabWidget*>(CommonOptionPageControl->widget(i));
                sheets && !Sheet.isEmpty())
                for (int j = 0; j < sheets->count(); ++j)
                    if (sheets->widget(j)->objectName() == Sheet) sheets->setCurrentIndex(j);
            return;
        }
}

int32_t TCommonOptionDialog::HelpContext() const {
    const QWidget* page = CommonOptionPageControl->currentWidget();
    const QString name = page ? page->objectName() : QString();
    const auto* sheets = qobject_cast<const QTabWidget*>(page);
    const int s = sheets ? sheets->currentIndex() : -1;
    // Picks the help number of the sheet in front. On the window page with its second sheet shown
    // s is 1, which gives 40002200. A page without sheets has s = -1 and an index beyond the list
    // is caught too; both give Other. The numbers must stand in the order in which Build adds the
    // sheets.
    const auto pick = [s](std::initializer_list<int32_t> Sheets, int32_t Other) {
        return s >= 0 && s < int(Sheets.size()) ? *(Sheets.begin() + s) : Other;
    };
    if (name == u"TabSheet_Window") return pick({40002100, 40002200}, 40002000);
    if (name == u"TabSheet_Tab") return 40003000;
    if (name == u"TabSheet_File") return pick({40004100, 40004200}, 40004000);
    if (name == u"TabSheet_Dialog") return pick({40005100, 40005200}, 40005000);
    if (name == u"TabSheet_Ind_Option") return 40006000;
    if (name == u"TabSheet_DSL") return pick({40007100, 40007200, 40007300, 40007400}, 40007000);
    if (name == u"TabSheet_Search_Replace") return 40008000;
    if (name == u"TabSheet_Confirm") return 40008500;
    if (name == u"TabSheet_Other") return 40009000;
    return 40002000;
}

bool TCommonOptionDialog::OkBtnClick() {
    // A return inside the lambda leaves just the lambda, so a failed check ends the work while
    // this stays false. The function's result is true only when the dialog was accepted.
    bool closed = false;
    ReportErrors(kUnit, "OkBtnClick", this, [&] {
        // The focused control finishes its input first.
        if (auto* e = qobject_cast<QLineEdit*>(focusWidget())) emit e->editingFinished();
        TCommonOptionForm& o = *Options;
        auto* dirBox = findChild<QComboBox*>(QStringLiteral("AppDataDirComboBox"));
        const QString dir = dirBox ? dirBox->currentText().trimmed() : QString();
        const QString cr = QStringLiteral("\r\n");
        // 1. and 2. (only while the folder can be changed)
        if (dirBox && dirBox->isEnabled()) {
            if (dir.isEmpty()) {
                DoMessageBeep(0x30);
                MessageDlgCenterPos(QStringLiteral("ミレザエディタデータフォルダが指定されていません。"),
                                    mtInformation, mbOKOnly, mbOK, this);
                ShowPage(QStringLiteral("TabSheet_Other"));
                return;
            }
            if (!QFileInfo(dir).isDir()) {
                DoMessageBeep(0x30);
                const QString head = QStringLiteral("ミレザエディタデータフォルダ：") + cr + dir + cr +
                                     QStringLiteral("このフォルダは存在しません。") + cr;
                if (MessageDlgCenterPos(head + QStringLiteral("作成しますか？"), mtConfirmation, mbYesNo,
                                        mbYes, this) == mrYes)
                    QDir().mkpath(dir);
                // The folder itself is looked at again instead of the result of mkpath, so a
                // declined question and a failed creation both end here. The dialog stays open
                // with the folder box focused.
                if (!QFileInfo(dir).isDir()) {
                    MessageDlgCenterPos(head + QStringLiteral("データフォルダをもう一度指定してください。"),
                                        mtInformation, mbOKOnly, mbOK, this);
                    ShowPage(QStringLiteral("TabSheet_Other"));
                    dirBox->setFocus();
                    return;
                }
            }
        }
        // 3.
        auto* nameBox = findChild<QComboBox*>(QStringLiteral("NewFileNameComboBox"));
        const QString name = nameBox ? nameBox->currentText() : QStringLiteral("新規-");
        // Common ending of the two name checks: a beep, the message, then the page with the box.
        // The page is brought forward before the focus is set, because a box on a hidden page
        // could not show it.
        const auto refuse = [&](const QString& Msg) {
            DoMessageBeep(0x30);
            MessageDlgCenterPos(Msg, mtInformation, mbOKOnly, mbOK, this);
            ShowPage(QStringLiteral("TabSheet_File"), QStringLiteral("TabSheet_File1"));
            if (nameBox) nameBox->setFocus();
        };
        if (name.isEmpty()) {
            refuse(QStringLiteral("新規作成ファイル名が指定されていません。"));
            return;
        }
        // The full stop is among the refused characters, so "memo.txt" is turned down; the
        // extension has its own box.
        if (std::any_of(name.cbegin(), name.cend(), [](QChar c) { return kBadNameChars.contains(c); })) {
            QString chars;
            // Lists the characters in the message with a space after each, taken from the same
            // constant as the check, so the two cannot disagree.
            for (QChar c : kBadNameChars)
                chars += c + QStringLiteral(" ");
            refuse(QStringLiteral("「新規作成ファイル名」に") + cr + chars +
                   QStringLiteral("を含むことはできません"));
            return;
        }
        // Placed after the checks, so a refused OK leaves Controls as it was, and before the
        // comparisons below, which read the new values from Controls and set them against the ones
        // in force.
        StoreControls();
        // 4.
        if (o.Control(QStringLiteral("WindowTabPosGroup")).toInt() != o.FWindowTabPos)
            o.FWindowTabChanged = true;
        if (o.Control(QStringLiteral("AllSameWindowNameCheck")).toBool() != o.FAllSameWindowName)
            o.FWindowNameChanged = true;
        // 5.
        o.CommonOptionResult = true;
        // Leads to done, which runs FormClose and leaves CommonOptionResult alone for an accepted
        // dialog. The flag is therefore still set when the caller looks at it.
        accept();
        closed = true;
    });
    return closed;
}

void TCommonOptionDialog::CancelBtnClick() {
    Options->CommonOptionResult = false;
    reject();
}

// ---------------------------------------------------------------- the ".cop" buttons

bool TCommonOptionDialog::WriteFile(const QString& FileName) {
    // The file is written from the holder, not from the widgets, so what the user has changed must
    // be copied there first.
    StoreControls();
    return WriteCommonOption(*Options, FileName, this);
}

bool TCommonOptionDialog::ReadFile(const QString& FileName) {
    // Controls without a key keep what the user set.
    StoreControls();
    // On failure the widgets are not touched, so the user goes on with what was on the screen.
    if (!ReadCommonOption(*Options, FileName, this)) return false;
    LoadControls();
    return true;
}

namespace {

// The file dialog of the ".cop" buttons, set up from the remembered folder and extension.
QString AskCopFile(QWidget* Owner, bool Save) {
    const QString reg = QStringLiteral("CommonOption\\");
    QString dir, ext;
    ReadReg_Dir_Ext(reg, dir, ext);
    if (ext.isEmpty()) ext = QStringLiteral(".cop");
    // Falls back to the Option folder under the application's data when no folder is remembered or
    // the remembered one is gone.
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir() + QStringLiteral("/Option");
    // The dialog is shown again until the name is acceptable or the user gives up, which returns
    // an empty name. A changed extension is kept from one round to the next and shapes the
    // following dialog's filter.
    for (;;) {
        QFileDialog dlg(Owner,
                        GetCaption(Save ? QStringLiteral("[共通オプション]ファイルの保存")
                                        : QStringLiteral("[共通オプション]ファイルの読み込み")),
                        dir);
        dlg.setObjectName(Save ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"));
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setAcceptMode(Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dlg.setFileMode(Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dlg.setNameFilters({QStringLiteral("[共通オプション]ファイル(*%1)").arg(ext),
                            QStringLiteral("すべてのファイル(*)")});
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
        QString file = dlg.selectedFiles().first();
        const QFileInfo info(file);
        if (Save) {
            // A name typed without an extension is put to the user by MessageFileExt; a false
            // answer brings the file dialog back.
            if (info.suffix().isEmpty() && !MessageFileExt(file, ext)) continue;
            const QString typed = QFileInfo(file).suffix().isEmpty() ? ext : u'.' + QFileInfo(file).suffix();
            // The answer steers the loop: 0 gives up, 2 takes the typed extension as the new
            // standard one and asks again, 3 and 4 ask again as before, and other values go on
            // with the file.
            const uint8_t r = CheckSaveFileExt(file, ext, Owner);
            if (r == 0) return {};
            if (r == 2) {
                ext = typed;
                continue;
            }
            if (r == 3 || r == 4) continue;
        } else {
            // For reading, the same name with the standard extension is preferred: choosing
            // "a.b.txt" with ".cop" tries "a.b.cop" in that folder. If there is no such file, the
            // chosen one is used.
            file = info.absolutePath() + u'/' + info.completeBaseName() + ext;
            if (!QFileInfo(file).exists()) file = info.absoluteFilePath();
        }
        // Remembered before a link is resolved, so that the next dialog opens in the folder the
        // user chose and not in the one the link leads to.
        WriteReg_Dir_Ext(reg, QFileInfo(file).absolutePath(), ext);
        if (!Save) {
            QString target;
            FileName_CheckLink(file, target);
            if (!target.isEmpty()) file = target;
        }
        return file;
    }
}

} // namespace

void TCommonOptionDialog::WriteBtnClick() {
    ReportErrors(kUnit, "WriteBtnClick", this, [&] {
        const QString file = AskCopFile(this, true);
        if (!file.isEmpty()) WriteFile(file);
    });
}

void TCommonOptionDialog::ReadBtnClick() {
    ReportErrors(kUnit, "ReadBtnClick", this, [&] {
        const QString file = AskCopFile(this, false);
        if (!file.isEmpty()) ReadFile(file);
    });
}

void TCommonOptionDialog::InitBtnClick() {
    ReportErrors(kUnit, "InitBtnClick", this, [&] {
        if (MessageDlgCenterPos(QStringLiteral("共通オプションを初期設定に戻しますか？"), mtConfirmation,
                                mbYesNo, mbYes, this) != mrYes)
            return;
        // The initial settings are themselves an option file, read by the same ReadFile as the
        // read button, so the widgets are refilled in the same way.
        const QString file = InitCommonOptionFile();
        if (CanOpenFile(file))
            ReadFile(file);
        else
            MessageDlgCenterPos(QStringLiteral("共通オプションの初期化ファイル\r\n") + file +
                                    QStringLiteral("\r\nを開くことができません。"),
                                mtError, mbOKOnly, mbOK, this);
    });
}

// ---------------------------------------------------------------- control handlers

void TCommonOptionDialog::SetWindowNameBtnClick(int Which) {
    // The two tables and WindowNameTempFields are all indexed by Which, so their entries must stay
    // in the same order. The routine name is used for error reports and is also passed to the
    // window-name editor.
    static const char* const routines[] = {"SetAllSameWindowNameBtnClick", "SetTabNameBtnClick",
                                           "SetOptionWindowNameBtnClick",
                                           "SetEditProgressShowFileNameBtnClick"};
    static const TWindowNameShowType types[] = {wnsCommonOption_SetAllSame, wnsCommonOption_SetTabName,
                                                wnsCommonOption_SetOption, wnsCommonOption_SetEditProgress};
    if (Which < 0 || Which > 3) return;
    ReportErrors(kUnit, routines[Which], this, [&] {
        // Holds pointers to the holder's members for the chosen setting. Through o.*f one body of
        // code serves all four sets of working copies.
        const TWindowNameTempFields& f = WindowNameTempFields(Which);
        TCommonOptionForm& o = *Options;
        // The editor works on a copy. Leaving it without accepting returns before anything is
        // written, so the holder's fields keep their values.
        TWindowNameSetting setting{o.*f.Names,    o.*f.FolderLen, o.*f.FileLen, o.*f.Texts[0],
                                   o.*f.Texts[1], o.*f.Texts[2],  o.*f.Texts[3]};
        if (!EditWindowNameSetting(this, types[Which], QString::fromLatin1(kUnit),
                                   QString::fromLatin1(routines[Which]), setting))
            return;
        o.*f.Names = setting.Names;
        o.*f.FolderLen = uint16_t(setting.ShortFolderNameLen);
        o.*f.FileLen = uint16_t(setting.ShortFileNameLen);
        const QString texts[4] = {setting.NumberForward, setting.NumberBackward, setting.ReadOnlyForward,
                                  setting.ReadOnlyBackward};
        for (int i = 0; i < 4; ++i)
            o.*f.Texts[i] = texts[i];
        // Note for the later steps which names were edited. The flags are set only after the
        // editor was accepted, and FormActivate clears them when the dialog is shown.
        if (Which == 0) o.FWindowNameChanged = true;
        if (Which == 2) o.FOptionWindowNameChanged = true;
        if (Which == 3) o.FEditProgressWindowNameChanged = true;
    });
}

void TCommonOptionDialog::NewFileAsDateTypeComboBoxChange() {
    auto* type = findChild<QComboBox*>(QStringLiteral("NewFileAsDateTypeComboBox"));
    // A fixed file name can be entered only with entry 0, no date, and only while no document
    // window holds a new file that was never named.
    const bool on = type && type->currentIndex() == 0 && !Options->IsNewFileOpening;
    for (const char* name : {"NewFileNameComboBox", "NewFileNameListEditBtn"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) w->setEnabled(on);
}

void TCommonOptionDialog::StatusBarCodeCheckClick() {
    auto* code = findChild<QCheckBox*>(QStringLiteral("StatusBarCodeCheck"));
    if (auto* ten = findChild<QCheckBox*>(QStringLiteral("StatusBar10Check")))
        ten->setEnabled(code && code->isChecked());
}

void TCommonOptionDialog::ColorBtnClick(TOptionColorBtn* Button) {
    ReportErrors(kUnit, "SetColorBtn", this, [&] {
        // The colour choice is done by the individual options' form. When that form does not exist
        // the click has no effect.
        TOptionForm* form = OptionDatas().OptionForm;
        if (!form || !Button) return;
        uint32_t colour = Button->BtnFaceColor();
        // The button is repainted only when the chooser reports a choice; after a cancel it keeps
        // its colour.
        if (form->SetColorBtnB(Button, colour)) Button->SetBtnFaceColor(colour);
        // Done for any colour button, since four of them feed the cursor preview and the repaint
        // costs little.
        if (LineCursorPanel) LineCursorPanel->update();
    });
}

void TCommonOptionDialog::FontNameRefBtnClick(bool ResultList) {
    ReportErrors(kUnit, ResultList ? "DSL_FontNameRefBtnClick" : "TabFontNameRefBtnClick", this, [&] {
        auto* name = findChild<QComboBox*>(ResultList ? QStringLiteral("DSL_FontNameComboBox")
                                                      : QStringLiteral("TabFontNameComboBox"));
        auto* size = findChild<QComboBox*>(ResultList ? QStringLiteral("DSL_FontSizeComboBox")
                                                      : QStringLiteral("TabFontSizeComboBox"));
        auto* charSet = findChild<QLabel*>(QStringLiteral("CharSetLabel"));
        auto* form = new TFontForm(this);
        if (!form)
            Error_CreateObject(QString::fromLatin1(kUnit), QStringLiteral("FontNameRefBtnClick"),
                               QStringLiteral("TFontForm"));
        // The form is released on every way out of this block, also when an exception reaches
        // ReportErrors.
        const auto release = qScopeGuard([form] { FormRelease(form); });
        form->DialogParent = sender() ? qobject_cast<QWidget*>(sender()) : this;
        form->InitFontName = name ? name->currentText() : QString();
        form->CharSetName =
            charSet && !charSet->text().isEmpty() ? charSet->text() : QStringLiteral("デフォルト");
        form->exec();
        if (form->FontResult && name) {
            name->setEditText(form->FontName);
            // Enters the chosen font into the box's list, comparing without regard to case.
            SetTextComboBox(name, false);
            // The character set and the fixed or proportional note exist for the result list's
            // font only; the tab font has no such labels.
            if (ResultList) {
                if (charSet) charSet->setText(form->CharSetName);
                if (auto* prop = findChild<QLabel*>(QStringLiteral("ProportionalLabel")))
                    prop->setText(form->IsProportional ? QStringLiteral("プロポーショナル文字")
                                                       : QStringLiteral("固定幅文字"));
            }
        }
        if (size && name) {
            // Runs after a cancel too, because the name may have been typed by hand since the
            // sizes were last filled in. Refilling the list may replace the edit text, so the size
            // is kept aside and put back, even if the new list does not contain it.
            const QString keep = size->currentText();
            ChangeFontSizeComboBox(size, name->currentText());
            size->setEditText(keep);
        }
    });
}

void TCommonOptionDialog::CommonWorkDirBtnClick() {
    ReportErrors(kUnit, "CommonWorkDirBtnClick", this, [&] {
        auto* box = findChild<QComboBox*>(QStringLiteral("CommonWorkDirComboBox"));
        if (!box) return;
        QString dir;
        // The work-folder dialog serves this dialog's box.
        TempWorkDirType = wdCommonOption_CommonWorkDir;
        TempWorkDirShowType = wdsSetCommonWorkDir;
        GetCommonWorkDir(this, box->currentText(), dir);
        // An empty folder means that none was chosen, and the box keeps its text.
        if (dir.isEmpty()) return;
        box->setEditText(dir);
        SetTextComboBox(box, false);
    });
}

void TCommonOptionDialog::NewFileDirBtnClick() {
    ReportErrors(kUnit, "NewFileDirBtnClick", this, [&] {
        auto* box = findChild<QComboBox*>(QStringLiteral("NewFileDirComboBox"));
        TCommonOptionHost* host = CommonOptionHost();
        if (!box || !host) return;
        QString dir;
        // The chooser starts at the desktop, whatever folder the box holds.
        GetWindowFolderPath(CSIDL_DESKTOP, dir);
        if (!host->GetFolder(dir, QStringLiteral("新規作成ファイルのフォルダを選択してください"),
                             QStringLiteral("CommonOption_NewFile"), this))
            return;
        // The new-file folder is kept with a closing slash, so "C:/Work" becomes "C:/Work/" and
        // one that already ends in a slash is not given a second.
        if (!dir.endsWith(u'/')) dir += u'/';
        box->setEditText(dir);
        SetTextComboBox(box, false);
    });
}

void TCommonOptionDialog::AppDataDirBtnClick() {
    ReportErrors(kUnit, "AppDataDirBtnClick", this, [&] {
        auto* box = findChild<QComboBox*>(QStringLiteral("AppDataDirComboBox"));
        TCommonOptionHost* host = CommonOptionHost();
        if (!box || !host) return;
        // The chooser starts at the data folder in use, not at the text in the box.
        QString dir = GetAppDataDir();
        if (!host->GetFolder(dir, QStringLiteral("ミレザエディタデータフォルダを選択してください"),
                             QStringLiteral("CommonOption_AppData"), this))
            return;
        box->setEditText(dir);
        SetTextComboBox(box, false);
    });
}

void TCommonOptionDialog::ListEditBtnClick(QComboBox* Combo) {
    const THistory* h = Combo ? HistoryOf(Combo->objectName()) : nullptr;
    if (!h) return;
    ReportErrors(kUnit, "ListEditBtnClick", this, [&] {
        if (TCommonOptionHost* host = CommonOptionHost()) host->ShowListEditForm(h->ListType, Combo, this);
        // The edited list is saved at once, so changes made in the list editor do not depend on
        // how the options dialog is closed.
        SaveTextComboBox(Combo, GetComboBoxListDir() + QString::fromLatin1(h->File));
    });
}

void TCommonOptionDialog::LoadTextComboBoxes() {
    for (QComboBox* c : histories_) {
        // Loading a history refills the box and may change its edit text, so the text shown is
        // taken first and set again afterwards.
        const QString text = c->currentText();
        LoadTextComboBox(c, GetComboBoxListDir() + QString::fromLatin1(HistoryOf(c->objectName())->File));
        c->setEditText(text);
    }
}

void TCommonOptionDialog::SaveTextComboBoxes() {
    for (QComboBox* c : histories_)
        SaveTextComboBox(c, GetComboBoxListDir() + QString::fromLatin1(HistoryOf(c->objectName())->File));
}

void TCommonOptionDialog::SetTextComboBoxes() {
    for (QComboBox* c : histories_) {
        const THistory* h = HistoryOf(c->objectName());
        // A blank box gets its table text: NewFileExtComboBox becomes "txt", while
        // CommonWorkDirComboBox, whose text is empty, stays blank. A box that is still blank is
        // then not entered into its list.
        if (c->currentText().isEmpty() && *h->Empty) c->setEditText(QString::fromUtf8(h->Empty));
        // The new file's leading text matches case-sensitively; the others do not.
        if (!c->currentText().isEmpty()) SetTextComboBox(c, c->objectName() == u"NewFileTopStrComboBox");
    }
}

void TCommonOptionDialog::DSL_ChangeCursorColorBtnClick() {
    ReportErrors(kUnit, "DSL_ChangeCursorColorBtnClick", this, [&] {
        // Changes which colour row the preview draws, not the colours themselves. The holder gets
        // the same state, and the button's caption follows it.
        LineCursorPanel->FDrawFocusCursorLine = !LineCursorPanel->FDrawFocusCursorLine;
        Options->FDrawFocusCursorLine = LineCursorPanel->FDrawFocusCursorLine;
        if (auto* b = findChild<QPushButton*>(QStringLiteral("DSL_ChangeCursorColorBtn")))
            b->setText(LineCursorPanel->FDrawFocusCursorLine ? QStringLiteral("A") : QStringLiteral("N"));
        LineCursorPanel->update();
    });
}

TCommonOptionDialog* CommonOptionDialog(QWidget* Owner) {
    // The pointer becomes null by itself when the dialog is deleted, by its owner or by
    // EndCommonOptionDialogs, and the next call then builds a new one.
    static QPointer<TCommonOptionDialog> dialog;
    TCommonOptionForm* o = CommonOptionForm();
    if (!o) return nullptr;
    // The dialog is reused as long as it belongs to the present holder, and in that case Owner is
    // ignored. An old dialog is deleted before the new one is built, so that its destructor cannot
    // clear pointers the new one has set; deleting a null pointer does nothing.
    if (!dialog || dialog->Options != o) {
        delete dialog.data();
        dialog = new TCommonOptionDialog(o, Owner);
    }
    return dialog;
}
