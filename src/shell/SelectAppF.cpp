/*
 * Offers the instances registered in the registry as a ticked list and narrows their handles to
 * the ticked ones. The constructor fills the list and AppHands together, row by row, then loads
 * the stored size, count and font. A caller that wants a count sets DoInputNum before the form is
 * shown, reads SelectAppResult and NumResult after it closes, and calls Execute itself, as no
 * button does. Row i of the list and AppHands[i] must stay the same instance, so neither may be
 * sorted or shortened alone.
 */
#include "SelectAppF.h"

#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/ProgramIdentity.h"
#include "settings/ControlFontF.h"
#include "shell/EditorMainF.h"

#include <algorithm>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

TSelectAppForm::TSelectAppForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("SelectAppForm"));
    TempCaption = QStringLiteral("設定するミレザエディタの選択");
    setWindowTitle(TempCaption);
    setMinimumSize(304, 206);
    auto* grid = new QGridLayout(this);
    SelectAppStaticText = new QLabel(QStringLiteral("実行するミレザエディタにチェックをつけてください(&U)"), this);
    SelectAppStaticText->setObjectName(QStringLiteral("SelectAppStaticText"));
    SelectAppCheckListBox = new QListWidget(this);
    SelectAppCheckListBox->setObjectName(QStringLiteral("SelectAppCheckListBox"));
    SelectAppStaticText->setBuddy(SelectAppCheckListBox);
    grid->addWidget(SelectAppStaticText, 0, 0);
    grid->addWidget(SelectAppCheckListBox, 1, 0);
    auto* column = new QVBoxLayout;
    NumStaticText = new QLabel(QStringLiteral("横の数（＆Ｉ）"), this);
    NumStaticText->setObjectName(QStringLiteral("NumStaticText"));
    NumUpDown = new QSpinBox(this);
    NumUpDown->setObjectName(QStringLiteral("NumUpDown"));
    NumUpDown->setRange(1, 50);
    NumUpDown->setValue(1);
    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    SelectAllBtn = button("SelectAllBtn", QStringLiteral("全部(&J)"));
    OKBtn = button("OKBtn", QStringLiteral("OK(&/)"));
    CancelBtn = button("CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = button("HelpBtn", QStringLiteral("ヘルプ"));
    // The casts give the braced list one element type; label, spin box and button pointers would
    // not deduce to a common one.
    for (QWidget* w : {static_cast<QWidget*>(NumStaticText), static_cast<QWidget*>(NumUpDown),
                       static_cast<QWidget*>(SelectAllBtn), static_cast<QWidget*>(OKBtn),
                       static_cast<QWidget*>(CancelBtn), static_cast<QWidget*>(HelpBtn)})
        column->addWidget(w);
    column->addStretch();
    grid->addLayout(column, 1, 1);
    NumStaticText->hide();
    NumUpDown->hide();
    OKBtn->setDefault(true);
    connect(SelectAllBtn, &QPushButton::clicked, this, [this] { SelectAllBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60901000); });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [] { DoShowHelp(60901000); });
    // An item view receives its mouse events at the viewport, so a filter on the list widget
    // itself would miss the released button.
    SelectAppCheckListBox->viewport()->installEventFilter(this);
    // Taken before RegisRead, which replaces only the family and size it finds stored; the rest of
    // the font stays the list's own.
    ListFont = SelectAppCheckListBox->font();
    SetSelfRegPath(QStringLiteral("SelectApp"));
    SetSelectAppCheckBox();
    RegisRead();
}

// Both lists are emptied before the registry is tried, so a failed open leaves them equally empty.
// A value named 3 gives the handle of number 3 and a row starting with "3 "; showEvent searches
// for that exact text, so the two formats must change together.
void TSelectAppForm::SetSelectAppCheckBox() {
    SelectAppCheckListBox->clear();
    AppHands.clear();
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(MirezaRegis().WorkPath + QStringLiteral("App_Num_Hnd\\"), true)) return;
    // The names are fetched in one go, so the loop does not depend on which key is open after a
    // handle has been read.
    const QStringList numbers = reg->GetValueNames();
    for (const QString& n : numbers) {
        AppHands.append(RegisRead_AppHandle(n.toInt()));
        auto* item = new QListWidgetItem(n + u' ' + ProgramIdentity().InternalName, SelectAppCheckListBox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

void TSelectAppForm::showEvent(QShowEvent* Event) {
    // Lowering the maximum also cuts the value: a stored count of 5 with three instances becomes
    // 3. Without DoInputNum the range stays 1 to 50.
    if (DoInputNum) {
        NumStaticText->show();
        NumUpDown->show();
        // No more across or down than there are instances.
        NumUpDown->setMaximum(std::max(1, SelectAppCheckListBox->count()));
    }
    const QString own = QString::number(MirezaDatas().AppNumber) + u' ' + ProgramIdentity().InternalName;
    const QList<QListWidgetItem*> found = SelectAppCheckListBox->findItems(own, Qt::MatchExactly);
    SelectAppCheckListBox->setCurrentRow(found.isEmpty() ? 0 : SelectAppCheckListBox->row(found.first()));
    SelectAppCheckListBox->setFocus();
    CenterOnDialogParentOnce();
    TDlgForm::showEvent(Event);
}

// DoCheck is flipped before it is applied. It starts true to match a freshly filled list, so the
// first press unticks every row and the second ticks them again, whatever single rows were changed
// in between.
void TSelectAppForm::SelectAllBtnClick() {
    DoCheck = !DoCheck;
    for (int i = 0; i < SelectAppCheckListBox->count(); ++i)
        SelectAppCheckListBox->item(i)->setCheckState(DoCheck ? Qt::Checked : Qt::Unchecked);
}

// The results are set before accept, which ends the dialog. NumResult changes only here, so a
// cancelled dialog leaves it as it was.
void TSelectAppForm::OKBtnClick() {
    SelectAppResult = true;
    NumResult = NumUpDown->value();
    accept();
}

void TSelectAppForm::CancelBtnClick() {
    SelectAppResult = false;
    reject();
}

// An unticked row gets 0 instead of being removed, which keeps the indexes aligned: handles 11,
// 12, 13 with the second row unticked become 11, 0, 13. Ticking the row again does not bring the
// handle back; only refilling the list does.
void TSelectAppForm::Execute() {
    for (int i = 0; i < SelectAppCheckListBox->count() && i < AppHands.size(); ++i)
        if (SelectAppCheckListBox->item(i)->checkState() != Qt::Checked) AppHands[i] = 0;
}

// Without stored values the size starts as 300 by 170 and is then raised to the form's minimum,
// giving 304 by 206. Width and height are judged separately, so one may be kept while the other
// falls back.
void TSelectAppForm::RegisRead() {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath, true)) return;
    int32_t w = reg->ValueExists(QStringLiteral("Width")) ? reg->ReadInteger(QStringLiteral("Width")) : 300;
    int32_t h = reg->ValueExists(QStringLiteral("Height")) ? reg->ReadInteger(QStringLiteral("Height")) : 170;
    // A size stored on a larger screen that this one cannot show is not taken.
    QRect area;
    GetScreenClientRect(area);
    if (w > area.width()) w = 300;
    if (h > area.height()) h = 170;
    resize(std::max(w, minimumWidth()), std::max(h, minimumHeight()));
    const int32_t num = reg->ValueExists(QStringLiteral("Num")) ? reg->ReadInteger(QStringLiteral("Num")) : 1;
    NumUpDown->setValue(num);
    if (reg->ValueExists(QStringLiteral("FontName"))) {
        const QString family = reg->ReadString(QStringLiteral("FontName"));
        if (!family.isEmpty()) ListFont.setFamily(family);
    }
    // Sizes from 1 to 199 are accepted. This also drops the -1 that pointSize returns, and
    // RegisWrite stores, for a font set in pixels.
    if (reg->ValueExists(QStringLiteral("FontSize")))
        if (const int32_t size = reg->ReadInteger(QStringLiteral("FontSize")); size > 0 && size < 200)
            ListFont.setPointSize(size);
    SetListFont();
}

void TSelectAppForm::SetListFont() {
    SelectAppCheckListBox->setFont(ListFont);
}

void TSelectAppForm::SelectAppCheckListBoxMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift) {
    if (Button != Qt::RightButton || (Shift & Qt::ShiftModifier)) return;
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    // The kind and the calling form go through the shared font data, so they are set before the
    // font form is opened. ListFont is passed by its address and must live as long as that form
    // uses it.
    ControlFontDatas().TempControlFontShowType = cfsSelectApp;
    ControlFontDatas().TempStandardForm_ControlFont = this;
    main->ShowSetControlFontForm(this, QStringLiteral("ミレザエディタ"), &ListFont, nullptr, SelectAppCheckListBox,
                                 QStringLiteral("SelectApp"));
}

bool TSelectAppForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == SelectAppCheckListBox->viewport() && Event->type() == QEvent::MouseButtonRelease) {
        const auto* e = static_cast<QMouseEvent*>(Event);
        ReportErrors("SelectAppF", "SelectAppCheckListBoxMouseUp", this,
                     [&] { SelectAppCheckListBoxMouseUp(e->button(), e->modifiers()); });
    }
    // The release is not consumed, so the list still handles the click that toggles a tick.
    return TDlgForm::eventFilter(Watched, Event);
}

void TSelectAppForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    // Deleting the key first drops values that are no longer written; it must then be opened again
    // to be created.
    reg->DeleteKey(SelfRegPath);
    if (!reg->OpenKey(SelfRegPath, true)) return;
    reg->WriteInteger(QStringLiteral("Width"), width());
    reg->WriteInteger(QStringLiteral("Height"), height());
    reg->WriteString(QStringLiteral("FontName"), ListFont.family());
    reg->WriteInteger(QStringLiteral("FontSize"), ListFont.pointSize());
    reg->WriteInteger(QStringLiteral("Num"), NumUpDown->value());
}

// accept and reject both end here, so size, font and count are stored after a cancel too.
void TSelectAppForm::done(int Result) {
    RegisWrite();
    TDlgForm::done(Result);
}
