/*
 * Shows the modal folder prompt and hands back its answer through SetDirResult and the text of
 * DirEdit. The constructor lays out the controls, wires the buttons and restores the stored width.
 * OK checks the typed path before it closes the dialog, while the browse button reaches the
 * application's folder window through the host and puts its choice into DirEdit. Accepting and
 * rejecting both end in done, which stores the width under the key the constructor chose.
 */
#include "SetDirF.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "M_Msgs.h"
#include "M_WinPoses.h"
#include "Mireza_Regis.h"
#include "Mireza_Stds.h"
#include "Mireza_Utils.h"

namespace {
const int kDefaultWidth = 400;
}  // namespace

TSetDirHost& SetDirHost()
{
    // Created on the first call, so the application can install its picker before a prompt exists;
    // later calls return the same object.
    static TSetDirHost host;
    return host;
}

TSetDirForm::TSetDirForm(QWidget* Owner) : TDlgForm(Owner)
{
    setObjectName(QStringLiteral("SetDirForm"));
    WindowSizeChangeType = 1;
    TempCaption = QStringLiteral("フォルダの設定");
    setWindowTitle(GetCaption(TempCaption));
    DirStaticText = new QLabel(QStringLiteral("フォルダを指定してください(&Y) :"), this);
    DirStaticText->setObjectName(QStringLiteral("DirStaticText"));
    DirEdit = new QLineEdit(this);
    DirEdit->setObjectName(QStringLiteral("DirEdit"));
    // Without the buddy the &Y in the label would not move the focus to DirEdit.
    DirStaticText->setBuddy(DirEdit);
    DirBtn = new QPushButton(QStringLiteral("参照(&U)"), this);
    DirBtn->setObjectName(QStringLiteral("DirBtn"));
    OKBtn = new QPushButton(QStringLiteral("OK(&/)"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn = new QPushButton(QStringLiteral("ヘルプ"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DirStaticText);
    auto* row = new QHBoxLayout;
    row->addWidget(DirEdit, 1);
    row->addWidget(DirBtn);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &TSetDirForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TSetDirForm::CancelBtnClick);
    connect(DirBtn, &QPushButton::clicked, this, &TSetDirForm::DirBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TSetDirForm::HelpBtnClick);

    // The height is what the controls need; the width is the one the user left last time.
    int width = kDefaultWidth;
    // Must come before the key is opened here and in done, since both use SelfRegPath.
    SetSelfRegPath(QStringLiteral("SetDir"));
    if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath, true)) {
        width = IntegerRead(QStringLiteral("Width"), kDefaultWidth);
        // A width no screen could show is a damaged value: the default stands.
        QRect screen;
        GetScreenClientRect(screen);
        // On a screen 1920 wide a stored 5000 gives 400 again, and so does a width below what the
        // layout needs.
        if (width < minimumSizeHint().width() || width > screen.width()) width = kDefaultWidth;
    }
    resize(width, sizeHint().height());
}

void TSetDirForm::showEvent(QShowEvent* event)
{
    TDlgForm::showEvent(event);
    CenterOnDialogParentOnce();
}

void TSetDirForm::done(int r)
{
    // Runs before the base class closes the dialog; QDialog's accept and reject both pass through
    // here.
    if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath, true))
        reg->WriteInteger(QStringLiteral("Width"), width());
    TDlgForm::done(r);
}

void TSetDirForm::OKBtnClick()
{
    ReportErrors("SetDirF", "OKBtnClick", this, [this] {
        const QString dir = DirEdit->text();
        // Tested first, because an empty path would also fail isDir and get the message about a
        // missing folder.
        if (dir.isEmpty()) {
            MessageDlgCenterPos(QStringLiteral("フォルダが指定されていません。"), mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        // isDir is also false for an existing plain file, so a file's path is turned down here
        // too.
        if (!QFileInfo(dir).isDir()) {
            MessageDlgCenterPos(QStringLiteral("フォルダが存在しません。\r\n新しいフォルダはExplorerで作成してください。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        // Set before accept, so the flag already holds when the caller's modal loop returns.
        SetDirResult = true;
        accept();
    });
}

void TSetDirForm::CancelBtnClick()
{
    SetDirResult = false;
    reject();
}

void TSetDirForm::DirBtnClick()
{
    ReportErrors("SetDirF", "SetDir", this, [this] {
        QString dir = DirEdit->text();
        const auto& pick = SetDirHost().PickFolder;
        // The picker works on a local copy, so a cancelled choice leaves DirEdit as it was. An
        // empty std::function would throw when called, hence the test of pick first.
        const bool picked = pick && pick(dir, QStringLiteral("フォルダを選択してください"), this);
        repaint();
        if (picked) DirEdit->setText(dir);
    });
}
