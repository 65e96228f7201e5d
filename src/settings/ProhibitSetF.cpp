/*
 * Edits one named list of characters for the options form: the line-top family when
 * ProhibitLineType() is 0, the line-end family otherwise. OptionForm and Adding must be set before
 * the dialog is shown, because showEvent fills the fields and caption from them. OKBtnClick writes
 * the name into the family's combo box and the characters into its edit and string list, which has
 * to stay in step with the combo box index for index. ProhibitSetResult carries the outcome.
 */
#include "ProhibitSetF.h"

#include "OptionF.h"
#include "OptionF_Prohibit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/M_WinPoses.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdCtrls.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Registry.h"

TProhibitSetForm::TProhibitSetForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("ProhibitSetForm"));
    setModal(true);
    TempCaption = QStringLiteral("禁則文字の");
    SetSelfRegPath(QStringLiteral("ProhibitSet"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto* tl = new QLabel(QStringLiteral("名前(&N) :"), this);
    TitleEdit = new QLineEdit(this);
    TitleEdit->setObjectName(QStringLiteral("TitleEdit"));
    tl->setBuddy(TitleEdit);
    auto* sl = new QLabel(QStringLiteral("文字(&S) :"), this);
    ProhibitStrEdit = new QLineEdit(this);
    ProhibitStrEdit->setObjectName(QStringLiteral("ProhibitStrEdit"));
    sl->setBuddy(ProhibitStrEdit);
    grid->addWidget(tl, 0, 0);
    grid->addWidget(TitleEdit, 0, 1);
    grid->addWidget(sl, 1, 0);
    grid->addWidget(ProhibitStrEdit, 1, 1);
    layout->addLayout(grid);
    auto* row = new QHBoxLayout;
    CurrentPosLabel = new QLabel(this);
    CurrentPosLabel->setObjectName(QStringLiteral("CurrentPosLabel"));
    CurrentCharLabel = new QLabel(this);
    CurrentCharLabel->setObjectName(QStringLiteral("CurrentCharLabel"));
    row->addWidget(CurrentPosLabel);
    row->addWidget(CurrentCharLabel);
    row->addStretch();
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn = new QPushButton(QStringLiteral("ヘルプ"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    row->addWidget(OKBtn);
    row->addWidget(CancelBtn);
    row->addWidget(HelpBtn);
    layout->addLayout(row);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        ProhibitSetResult = false;
        reject();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60606000); });
    connect(ProhibitStrEdit, &QLineEdit::cursorPositionChanged, this, [this] { ShowProhibitStr(); });
}

void TProhibitSetForm::SetData() {
    if (!OptionForm) return;
    const bool top = OptionForm->ProhibitLineType() == 0;
    QComboBox* c = top ? OptionForm->LineTopProhibitComboBox : OptionForm->LineEndProhibitComboBox;
    TitleEdit->setText(c->currentText());
    OriginalTitle = c->currentText();
    ProhibitStrEdit->setText(
        (top ? OptionForm->LineTopProhibitEdit : OptionForm->LineEndProhibitEdit)->text());
    setWindowTitle(GetCaption((top ? QStringLiteral("行頭") : QStringLiteral("行末")) + TempCaption +
                              (Adding ? QStringLiteral("追加") : QStringLiteral("変更"))));
}

void TProhibitSetForm::ShowProhibitStr() {
    const int p = GetCaretPos_Edit(ProhibitStrEdit);
    CurrentPosLabel->setText(QString::number(p));
    CurrentCharLabel->setText(GetCurChar_Edit(ProhibitStrEdit, p));
}

// Rewrites the edit itself, so the later reads in OKBtnClick get the reduced text. It runs before
// the name check, so a refused name still leaves the repeats removed. The result is true in all
// cases.
bool TProhibitSetForm::CheckSameChar() {
    ProhibitStrEdit->setText(RemoveSameChars(ProhibitStrEdit->text()));
    return true;
}

void TProhibitSetForm::OKBtnClick() {
    ReportErrors("ProhibitSetF", "OKBtnClick", this, [&] {
        if (!OptionForm) return;
        CheckSameChar();
        const bool top = OptionForm->ProhibitLineType() == 0;
        QComboBox* c = top ? OptionForm->LineTopProhibitComboBox : OptionForm->LineEndProhibitComboBox;
        QLineEdit* e = top ? OptionForm->LineTopProhibitEdit : OptionForm->LineEndProhibitEdit;
        QStringList& chars =
            top ? OptionForm->ProhibitLineTopStringList : OptionForm->ProhibitLineEndStringList;
        const int i = c->currentIndex();
        const QString name = TitleEdit->text();
        // Setting stays raised while the combo box and edit are changed from here. Its former
        // value is put back on both ways out, so a caller that had already raised it finds it so.
        const bool wasSetting = std::exchange(OptionForm->Setting, true);
        // An unchanged name skips the search, which would otherwise find the entry being edited
        // and refuse it as a duplicate.
        if (Adding || name != OriginalTitle) {
            for (int k = 0; k < c->count(); ++k)
                if (c->itemText(k) == name) {
                    OptionForm->Setting = wasSetting;
                    DoMessageBeep(0x30);
                    MessageDlgCenterPos(
                        name + QStringLiteral("は既に使われています。\r\n他の名前に変えてください。"),
                        mtInformation, mbOKOnly, mbOK, this);
                    return;
                }
            if (Adding)
                c->addItem(name);
            else if (i >= 0)
                c->setItemText(i, name);
        }
        e->setText(ProhibitStrEdit->text());
        // Entry k of the combo box belongs to entry k of the string list, so an addition appends
        // to both. With entries 0 to 2 present, the new one becomes 3, which count() - 1 selects
        // below. A change with nothing selected has i = -1 and alters neither.
        if (Adding)
            chars << ProhibitStrEdit->text();
        else if (i >= 0 && i < chars.size())
            chars[i] = ProhibitStrEdit->text();
        c->setCurrentIndex(Adding ? c->count() - 1 : i);
        OptionForm->Setting = wasSetting;
        OptionForm->SetProhibitBtnEnabled();
        top ? OptionForm->LineTopProhibitComboBoxChangeA() : OptionForm->LineEndProhibitComboBoxChangeA();
        ProhibitSetResult = true;
        accept();
    });
}

namespace {
QString WidthKey(const QString& SelfRegPath) {
    QString path = SelfRegPath;
    while (path.startsWith(u'\\'))
        path.remove(0, 1);
    while (path.endsWith(u'\\'))
        path.chop(1);
    return path;
}
} // namespace

void TProhibitSetForm::RegisRead() {
    if (!AppRegistry()) return;
    const QString path = WidthKey(SelfRegPath);
    if (!plat::Registry::KeyExists(path)) plat::Registry::CreateKey(path);
    int32_t width = plat::Registry::ReadInteger(path, u"Width").value_or(488);
    // A width stored on a larger screen that this one cannot show is not taken.
    QRect area;
    GetScreenClientRect(area);
    if (width > area.width()) width = 488;
    resize(width, height());
}

void TProhibitSetForm::RegisWrite() {
    const QString path = WidthKey(SelfRegPath);
    if (!AppRegistry() || path.isEmpty()) return;
    plat::Registry::Batch([&] {
        // The tree goes first; deleting it after the write would take the new Width with it.
        plat::Registry::DeleteTree(path);
        plat::Registry::CreateKey(path);
        plat::Registry::WriteInteger(path, u"Width", width());
    });
}

// accept and reject both end in done, so saving here covers OK, Cancel and the window's close
// button alike.
void TProhibitSetForm::done(int Result) {
    ReportErrors("ProhibitSetF", "FormClose", this, [&] { RegisWrite(); });
    TDlgForm::done(Result);
}

void TProhibitSetForm::showEvent(QShowEvent* Event) {
    RegisRead();
    SetData();
    // Called directly because setCursorPosition(0) emits no signal when the caret is already
    // there, as with an empty list, and the labels would then not be filled.
    ShowProhibitStr();
    ProhibitStrEdit->setCursorPosition(0);
    CenterOnDialogParentOnce();
    TDlgForm::showEvent(Event);
}

void TProhibitSetForm::closeEvent(QCloseEvent* Event) {
    // Closing through the window frame counts as cancelling.
    ProhibitSetResult = false;
    TDlgForm::closeEvent(Event);
}

void TProhibitSetForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        DoShowHelp(60606000);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}
