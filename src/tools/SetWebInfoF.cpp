/*
 * Edits one name and address in a modal dialog and accepts them only when neither clashes with
 * another row of ListRows. SetType has to be set before the dialog is first shown, because the
 * caption is built from it then; ListRows and ChangedRow are read when OK is pressed. Results
 * reach the public fields only after every check has passed. The width is the one thing remembered
 * between uses: the first show reads it from the registry and closing writes it back.
 */
#include "SetWebInfoF.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"

namespace {

constexpr const char* kUnit = "SetWebInfoF";
const QString kCrLf = QStringLiteral("\r\n");
const QString kCaption = QStringLiteral("ウェブサイト");

QString SetWebInfoKey() {
    return MirezaRegis().ControlsPath + QStringLiteral("SetWebInfo\\");
}

} // namespace

QString WebSiteConflictMsg(const std::vector<TWebSiteRow>& Rows, uint8_t SetType, int32_t ChangedRow,
                           const QString& Name, const QString& Address, bool& AddressTaken) {
    // A hit on the row being changed is no conflict: changing row 2 and keeping its address finds
    // index 2 and passes. When adding, the same hit counts, whatever ChangedRow holds.
    const auto conflicts = [&](int32_t Index) { return Index >= 0 && !(SetType == 1 && Index == ChangedRow); };
    // Set before the first return, so a name conflict or no conflict never leaves an old true in
    // the caller's variable.
    AddressTaken = false;
    int32_t index = GetWebAddressIndex(Rows, Address);
    if (conflicts(index)) {
        AddressTaken = true;
        return QStringLiteral("[アドレス]") + kCrLf + Address + kCrLf + QStringLiteral("は、ウェブサイトリストのNo.") +
               Rows[size_t(index)].No + QStringLiteral("と同じです。") + kCrLf +
               QStringLiteral("ウェブサイトリストに同じURLを複数指定することはできません。");
    }
    // Reached only with a free address, so when both clash the message concerns the address alone.
    index = GetWebNameIndex(Rows, Name);
    if (conflicts(index))
        return QStringLiteral("[名前]") + kCrLf + Name + kCrLf + QStringLiteral("は、ウェブサイトリストのNo.") +
               Rows[size_t(index)].No + QStringLiteral("と同じです。") + kCrLf +
               QStringLiteral("ウェブサイトリストに同じ名前を複数指定することはできません。");
    return {};
}

TSetWebInfoForm::TSetWebInfoForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("SetWebInfoForm"));
    setWindowTitle(kCaption);
    auto* nameLabel = new QLabel(QStringLiteral("名前(&N)"), this);
    auto* addressLabel = new QLabel(QStringLiteral("アドレス(&A)"), this);
    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    AddressEdit = new QLineEdit(this);
    AddressEdit->setObjectName(QStringLiteral("AddressEdit"));
    nameLabel->setBuddy(NameEdit);
    addressLabel->setBuddy(AddressEdit);
    const auto button = [this](const char* Name, const QString& Caption) {
        auto* b = new QPushButton(Caption, this);
        b->setObjectName(QString::fromLatin1(Name));
        // Keeps a focused button from becoming the default one; Enter stays with OK.
        b->setAutoDefault(false);
        return b;
    };
    OKBtn = button("OKBtn", QStringLiteral("OK"));
    OKBtn->setDefault(true);
    CancelBtn = button("CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = button("HelpBtn", QStringLiteral("ヘルプ"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(NameEdit, 1, 0);
    grid->addWidget(addressLabel, 2, 0);
    grid->addWidget(AddressEdit, 3, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn})
        buttons->addWidget(b);
    grid->addLayout(buttons, 4, 0);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        SetWebInfoResult = false;
        reject();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60906000); });
}

void TSetWebInfoForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    ReportErrors(kUnit, "FormShow", this, [&] {
        // A later show keeps the width, caption and focus as they are.
        if (Opened) return;
        TempCaption = kCaption + (SetType == 0 ? QStringLiteral(" - 追加") : QStringLiteral(" - 変更"));
        setWindowTitle(GetCaption(TempCaption));
        int32_t clientWidth = 329;
        TRegistry* reg = AppRegistry();
        if (reg && reg->OpenKey(SetWebInfoKey(), true)) {
            clientWidth = IntegerRead(QStringLiteral("ClientWidth"), 329);
            reg->CloseKey();
        }
        // Only the width follows the user.
        setFixedHeight(sizeHint().height());
        // A stored width below the layout's minimum is raised to it: 100 stored with a minimum of
        // 180 gives 180.
        resize(std::max(clientWidth, minimumSizeHint().width()), height());
        CenterOnDialogParentOnce();
        // Set once the size is settled; done() saves a width only after this.
        Opened = true;
        NameEdit->setFocus();
    });
}

void TSetWebInfoForm::OKBtnClick() {
    ReportErrors(kUnit, "OKBtnClick", this, [&] {
        const QString name = NameEdit->text(), address = AddressEdit->text();
        // Returns nothing, which lets each check below report, put the focus on the edit concerned
        // and leave the handler in one statement.
        const auto refuse = [this](const QString& Msg, QLineEdit* Edit) {
            MessageDlgCenterPos(Msg, mtInformation, mbOKOnly, mbOK, this);
            Edit->setFocus();
        };
        if (name.isEmpty()) return refuse(QStringLiteral("ウェブサイトの名前を入力してください。"), NameEdit);
        if (address.isEmpty()) return refuse(QStringLiteral("ウェブサイトのアドレスを入力してください。"), AddressEdit);
        bool addressTaken = false;
        const QString conflict = WebSiteConflictMsg(ListRows, SetType, ChangedRow, name, address, addressTaken);
        if (!conflict.isEmpty()) return refuse(conflict, addressTaken ? AddressEdit : NameEdit);
        // The results are in place before accept(), since that ends exec() and the caller may read
        // them at once.
        SetWebInfoResult = true;
        WebName = name;
        WebAddress = address;
        accept();
    });
}

// Both accept() and reject() pass through here, so the width is stored after a cancel too.
void TSetWebInfoForm::done(int Result) {
    if (Opened) {
        TRegistry* reg = AppRegistry();
        if (reg && reg->OpenKey(SetWebInfoKey(), true)) {
            reg->WriteInteger(QStringLiteral("ClientWidth"), width());
            reg->CloseKey();
        }
    }
    TDlgForm::done(Result);
}

void TSetWebInfoForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(60906000);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}
