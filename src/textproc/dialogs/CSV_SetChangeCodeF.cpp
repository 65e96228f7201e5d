/*
 * Runs a small modal editor for one code replacement, handing its result back through public
 * members. The caller sets CodeType and the two edit texts; showing the dialog then puts the focus
 * on the field that may be changed. OK checks the object text for a code row, sets
 * CSV_SetChangeCodeResult and closes, and every close passes through done(), which stores the
 * position. The caller must read the flag, because OK ends with close() and not with accept().
 */
#include "CSV_SetChangeCodeF.h"

#include <QEvent>
#include <QShowEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "CSV_EditF.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StrUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"

namespace {

const char* const kUnit = "CSV_SetChangeCodeF";
constexpr int32_t kHelp = 60916000;
const QString kCrLf = QStringLiteral("\r\n");

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* b = new QPushButton(Caption, Parent);
    b->setObjectName(QString::fromLatin1(Name));
    return b;
}

} // namespace

TCSV_SetChangeCodeForm::TCSV_SetChangeCodeForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("CSV_SetChangeCodeForm"));
    TempCaption = QStringLiteral("コード変更");
    setWindowTitle(TempCaption);
    ObjectEdit = new QLineEdit(this);
    ObjectEdit->setObjectName(QStringLiteral("ObjectEdit"));
    ChangeEdit = new QLineEdit(this);
    ChangeEdit->setObjectName(QStringLiteral("ChangeEdit"));
    OkBtn = Button(this, "OkBtn", QStringLiteral("OK(&/)"));
    OkBtn->setDefault(true);
    CloseBtn = Button(this, "CloseBtn", QStringLiteral("閉じる"));
    HelpBtn = Button(this, "HelpBtn", QStringLiteral("ヘルプ"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("対象コード(&H)"), ObjectEdit);
    form->addRow(QStringLiteral("変更コード(&J)"), ChangeEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {OkBtn, CloseBtn, HelpBtn})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] {
        // Cleared before close(), so that the flag is already settled when done() runs.
        CSV_SetChangeCodeResult = false;
        close();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(kHelp); });
    SetSelfRegPath(QStringLiteral("CSV_SetChangeCode"));
    // Only the width follows the user's drag.
    WindowSizeChangeType = 1;
}

QString TCSV_SetChangeCodeForm::CheckObjectStr(const QString& Text) {
    // An empty object is accepted here, so a caller that needs a code has to test for it itself.
    if (Text.isEmpty()) return QString();
    const QString format = QStringLiteral("対象コードは3文字または4文字の16進法で指定してください。");
    if (Text.size() != 3 && Text.size() != 4)
        return format + kCrLf + QStringLiteral("たとえば、コンマは0x2c、半角スペースは0x20という表示です。");
    if (!Is16NumberStr(Text))
        return format + kCrLf + QStringLiteral("文字列が間違っています。") + kCrLf +
               QStringLiteral("書式は \"0x\" の次に16進数を表す1文字または2文字を追加します。") + kCrLf +
               QStringLiteral("使える文字は\"0\"から\"9\"、\"A\"から\"F\",\"a\"から\"f\" です。");
    // The range test comes last because toInt() yields 0 for text it cannot read, which would pass
    // as code 0. With a valid form, "0x2c" gives 44 and passes, while "0x80" gives 128, above 127,
    // and is refused.
    if (Text.mid(2).toInt(nullptr, 16) > 0x7F)
        return QStringLiteral("対象コードとして") + kCrLf + QStringLiteral("指定することができるコードは、") +
               kCrLf + QStringLiteral("　　0x00 ～ 0x7F") + kCrLf + QStringLiteral("だけです。");
    return QString();
}

void TCSV_SetChangeCodeForm::OkBtnClick() {
    ReportErrors(kUnit, "OkBtnClick", this, [&] {
        // Only a code row is checked. The object of a line-end row is a name such as "CRLF", which
        // the hexadecimal test would refuse.
        if (CodeType == 1) {
            if (const QString wrong = CheckObjectStr(ObjectEdit->text()); !wrong.isEmpty()) {
                MessageDlgCenterPos(wrong, mtInformation, mbOKOnly, mbOK, this);
                ObjectEdit->setFocus();
                // Leaves the dialog open with the flag untouched, so the user can correct the
                // text.
                return;
            }
        }
        CSV_SetChangeCodeResult = true;
        close();
    });
}

void TCSV_SetChangeCodeForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // A spontaneous show comes from the window system, for instance on restoring a minimised
    // window; it must not reread the position or move the focus.
    if (Event->spontaneous()) return;
    ReportErrors(kUnit, "FormShow", this, [&] {
        // The reference window: the dialog that asked, else the editing window, else the main window.
        QWidget* reference = nullptr;
        if (DialogParent && DialogParent->isVisible())
            reference = DialogParent;
        else if (TCSV_EditForm* edit = CSV_EditDatas().CSV_EditForm; edit && edit->isVisible())
            reference = edit;
        StandardForm = reference ? reference : MirezaDatas().MainForm.data();
        ReadPosSize(QString(), 300, 170, true, false);
        Opened = true;
        (CodeType == 1 ? ObjectEdit : ChangeEdit)->setFocus();
    });
}

void TCSV_SetChangeCodeForm::done(int Result) {
    // Stored before the base class ends the dialog, while the window still has its geometry.
    ReportErrors(kUnit, "FormClose", this, [&] { WritePosSize(QString()); });
    TDlgForm::done(Result);
}

void TCSV_SetChangeCodeForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        DoShowHelp(kHelp);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

bool TCSV_SetChangeCodeForm::event(QEvent* Event) {
    if (Event->type() == QEvent::WindowActivate) setWindowTitle(GetCaption(TempCaption));
    return TDlgForm::event(Event);
}
