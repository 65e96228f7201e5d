/*
 * Takes the name and mask of one file type and decides whether they may join the list. OK passes
 * both texts to EntryFault, which tests each text by itself first and then looks for its double in
 * the rows of CheckedView; a fault keeps the dialog open with the focus on the edit concerned. OK,
 * cancel, Escape and the close box all end in done, which stores the width that the constructor
 * reads back the next time. The list is only consulted here: the opener takes the texts from the
 * edits once FileTypeResult is true.
 */
#include "FileTypeF.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "CommonOptionF.h"
#include "CommonOptionF_FileType.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"

namespace {

constexpr const char* kUnit = "FileTypeF";
constexpr int32_t kDefaultClientWidth = 395;
const QString kClientWidth = QStringLiteral("ClientWidth");

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* b = new QPushButton(Caption, Parent);
    b->setObjectName(QLatin1String(Name));
    return b;
}

// Why Text cannot be a name or mask of a list (What names it in the message); empty when it can.
QString TextFault(const QString& Text, const QString& What) {
    if (Text.contains(u'|')) return What + QStringLiteral("に「|」を含むことはできません。");
    // size() counts UTF-16 units, so a character outside the basic plane counts as two; a text of
    // exactly FileTypeLineMax units still passes.
    if (Text.size() > FileTypeLineMax)
        return What + QStringLiteral("は") + QString::number(FileTypeLineMax) +
               QStringLiteral("文字以内で入力してください。");
    return QString();
}

} // namespace

TFileTypeForm::TFileTypeForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("FileTypeForm"));
    SetSelfRegPath(QStringLiteral("FileType"));
    TempCaption = QStringLiteral("ファイルの種類");
    setWindowTitle(TempCaption);
    WindowSizeChangeType = 1;

    NameLabel = new QLabel(QStringLiteral("種類(&Y)"), this);
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    NameLabel->setBuddy(NameEdit);
    MaskLabel = new QLabel(QStringLiteral("ファイルマスク(&H)"), this);
    MaskLabel->setObjectName(QStringLiteral("MaskLabel"));
    MaskEdit = new QLineEdit(this);
    MaskEdit->setObjectName(QStringLiteral("MaskEdit"));
    MaskLabel->setBuddy(MaskEdit);
    OKBtn = Button(this, "OKBtn", QStringLiteral("OK(&/)"));
    OKBtn->setDefault(true);
    CancelBtn = Button(this, "CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = Button(this, "HelpBtn", QStringLiteral("ヘルプ"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(NameLabel);
    layout->addWidget(NameEdit);
    layout->addWidget(MaskLabel);
    layout->addWidget(MaskEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &TFileTypeForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TFileTypeForm::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60502000); });

    int32_t width = kDefaultClientWidth;
    // Without a registry, a path or a stored key the width stays at kDefaultClientWidth.
    if (TRegistry* reg = AppRegistry(); reg && !SelfRegPath.isEmpty() && reg->OpenKey(SelfRegPath, false)) {
        width = IntegerRead(kClientWidth, kDefaultClientWidth);
        reg->CloseKey();
    }
    // The height comes from the layout, so it is asked for after all widgets are in; equal minimum
    // and maximum heights then leave only the width to drag.
    const int height = sizeHint().height();
    // A stored width is held within 200 to 4000: 50 opens as 200, 9000 as 4000.
    resize(std::clamp(width, 200, 4000), height);
    setMinimumHeight(height);
    setMaximumHeight(height);
}

// A view set by the opener wins over the one of the options dialog; null when neither exists.
TM_ListView* TFileTypeForm::CheckedView() const {
    if (FileTypeListView) return FileTypeListView;
    const TCommonOptionForm* o = CommonOptionForm();
    return o && o->FileTypeSheet ? o->FileTypeSheet->FileTypeListView : nullptr;
}

// Control is set ahead of each group of tests, so an early return leaves it on the edit to
// correct. Only the first fault is reported, and Control is null when there is none.
QString TFileTypeForm::EntryFault(QWidget*& Control) const {
    const QString name = NameEdit->text(), mask = MaskEdit->text();
    Control = NameEdit;
    if (name.isEmpty()) return QStringLiteral("種類を入力してください。");
    if (QString fault = TextFault(name, QStringLiteral("種類")); !fault.isEmpty()) return fault;
    Control = MaskEdit;
    if (mask.isEmpty()) return QStringLiteral("ファイルマスクを入力してください。");
    if (QString fault = TextFault(mask, QStringLiteral("ファイルマスク")); !fault.isEmpty()) return fault;
    const TM_ListView* view = CheckedView();
    // The selected row's own number, so that a change may keep its name or mask: while row 3 is
    // changed, a match at No 3 passes and one at No 5 is refused. When adding, any match refuses,
    // and 0 means no match.
    const int32_t own = IsAdd ? 0 : GetItemIndexNo(view);
    Control = NameEdit;
    if (const int32_t no = GetSameNameNo(view, name); no != 0 && (IsAdd || no != own))
        return name + QStringLiteral("\r\nは既に No") + QString::number(no) +
               QStringLiteral(" の種類名として存在します。\r\n同名の種類を複数定義することはできません。");
    Control = MaskEdit;
    if (const int32_t no = GetSameMaskNo(view, mask); no != 0 && (IsAdd || no != own))
        return mask + QStringLiteral("\r\nは既に No") + QString::number(no) +
               QStringLiteral(" のファイルマスクとして存在します。\r\n同じファイルマスクを複数定義することは"
                              "できません。");
    Control = nullptr;
    return QString();
}

void TFileTypeForm::OKBtnClick() {
    ReportErrors(kUnit, "OKBtnClick", this, [&] {
        QWidget* control = nullptr;
        const QString fault = EntryFault(control);
        if (!fault.isEmpty()) {
            MessageDlgCenterPos(fault, mtInformation, mbOKOnly, mbOK, this);
            if (control) control->setFocus();
            return;
        }
        // Set before accept, which ends the modal loop after which the opener reads it.
        FileTypeResult = true;
        accept();
    });
}

void TFileTypeForm::CancelBtnClick() {
    FileTypeResult = false;
    // The base version is named on purpose: the reject of this class calls CancelBtnClick, so an
    // unqualified call would recurse without end.
    TDlgForm::reject();
}

void TFileTypeForm::reject() {
    // Escape and the close box are a cancel.
    CancelBtnClick();
}

// Both accept and reject arrive here, so the width is kept after a cancel too. The base call
// stands outside the block and closes the dialog even when no key could be opened.
void TFileTypeForm::done(int Result) {
    ReportErrors(kUnit, "FormClose", this, [&] {
        if (TRegistry* reg = AppRegistry();
            reg && !SelfRegPath.isEmpty() && reg->OpenKey(SelfRegPath, true)) {
            reg->WriteInteger(kClientWidth, width());
            reg->CloseKey();
        }
    });
    TDlgForm::done(Result);
}

void TFileTypeForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    CenterOnDialogParentOnce();
    NameEdit->setFocus();
}

bool TFileTypeForm::event(QEvent* Event) {
    // Each activation rewrites the title from TempCaption, so a caption set with setWindowTitle
    // alone does not last.
    if (Event->type() == QEvent::WindowActivate) setWindowTitle(GetCaption(TempCaption));
    return TDlgForm::event(Event);
}

void TFileTypeForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(60502000);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}
