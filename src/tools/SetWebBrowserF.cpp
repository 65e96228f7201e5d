#include "SetWebBrowserF.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "M_BrowserURLs.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Browsers.h"

namespace {

constexpr const char* kUnit = "SetWebBrowserF";
const QString kCrLf = QStringLiteral("\r\n");
const QString kCaption = QStringLiteral("ウェブブラウザ");

} // namespace

int32_t BrowserNameExists(const std::vector<TWebBrowserRow>& Rows, const QString& Name) {
    for (size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].Name == Name) return int32_t(i);
    return -1;
}

int32_t BrowserExeExists(const std::vector<TWebBrowserRow>& Rows, const QString& ExeFile) {
    // File names differ by letter case on this platform.
    for (size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].Exe == ExeFile) return int32_t(i);
    return -1;
}

QString BrowserConflictMsg(const std::vector<TWebBrowserRow>& Rows, uint8_t SetType, int32_t ChangedRow,
                           const QString& Name, const QString& ExeFile, bool& NameTaken) {
    const auto conflicts = [&](int32_t Index) {
        return Index >= 0 && !(SetType == 1 && (ChangedRow < 0 || Index == ChangedRow));
    };
    int32_t index = BrowserNameExists(Rows, Name);
    NameTaken = conflicts(index);
    QString what = QStringLiteral("名前"), value = Name;
    if (!NameTaken) {
        index = BrowserExeExists(Rows, ExeFile);
        if (!conflicts(index)) return {};
        what = QStringLiteral("実行ファイル名");
        value = ExeFile;
    }
    const TWebBrowserRow& row = Rows[size_t(index)];
    return what + kCrLf + value + kCrLf + QStringLiteral("は下記の通り既に使用されています。") + kCrLf +
           QStringLiteral("他の名前に変更してください。") + kCrLf + kCrLf + QStringLiteral("No ： ") + row.No + kCrLf +
           QStringLiteral("名前 ： ") + row.Name + kCrLf + QStringLiteral("実行ファイル名 ： ") + kCrLf +
           QStringLiteral("  ") + row.Exe;
}

TSetWebBrowserForm::TSetWebBrowserForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("SetWebBrowserForm"));
    setWindowTitle(kCaption);
    auto* nameLabel = new QLabel(QStringLiteral("名前(&N)"), this);
    auto* exeLabel = new QLabel(QStringLiteral("実行ファイル名(&E)"), this);
    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    ExeFileEdit = new QLineEdit(this);
    ExeFileEdit->setObjectName(QStringLiteral("ExeFileEdit"));
    nameLabel->setBuddy(NameEdit);
    exeLabel->setBuddy(ExeFileEdit);
    const auto button = [this](const char* Name, const QString& Caption) {
        auto* b = new QPushButton(Caption, this);
        b->setObjectName(QString::fromLatin1(Name));
        b->setAutoDefault(false);
        return b;
    };
    ReferBtn = button("ReferBtn", QStringLiteral("参照(&J)"));
    OKBtn = button("OKBtn", QStringLiteral("OK"));
    OKBtn->setDefault(true);
    CancelBtn = button("CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = button("HelpBtn", QStringLiteral("ヘルプ"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(NameEdit, 1, 0, 1, 2);
    grid->addWidget(exeLabel, 2, 0);
    grid->addWidget(ExeFileEdit, 3, 0);
    grid->addWidget(ReferBtn, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn})
        buttons->addWidget(b);
    grid->addLayout(buttons, 4, 0, 1, 2);
    connect(ReferBtn, &QPushButton::clicked, this, [this] { ShowOpenDialog(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        SetWebBrowserResult = false;
        reject();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60908000); });
    SetSelfRegPath(QStringLiteral("SetWebBrowser"));
}

void TSetWebBrowserForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    ReportErrors(kUnit, "FormShow", this, [&] {
        if (Opened) return;
        TempCaption = kCaption + (SetType == 0 ? QStringLiteral(" - 追加") : QStringLiteral(" - 変更"));
        StandardForm = DialogParent && DialogParent->isVisible() ? DialogParent.data() : MirezaDatas().MainForm.data();
        ReadPosSize(QString(), 411, 215, true, false);
        // Only the width follows the user.
        setFixedHeight(sizeHint().height());
        Opened = true;
        setWindowTitle(GetCaption(TempCaption));
        NameEdit->setFocus();
    });
}

void TSetWebBrowserForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && isActiveWindow() && !TempCaption.isEmpty())
        setWindowTitle(GetCaption(TempCaption));
}

void TSetWebBrowserForm::ShowOpenDialog() {
    ReportErrors(kUnit, "ShowOpenDialog", this, [&] {
        const QString memory = QStringLiteral("BrowserExeFile\\");
        QString dir, ext, filterText;
        int32_t filterIndex = 1;
        ReadReg_Dialog(memory, dir, ext, filterText, filterIndex);
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = plat::ProgramsFolder();
        if (dir.isEmpty()) dir = GetAppDataDir();
        if (ext.isEmpty()) ext = QStringLiteral(".exe");
        const QString filter = CommonOptionDatas().OpenFileTypeFilter;
        const QStringList entries = FileDialogFilters(filter, true);
        int32_t index = filterText.isEmpty() ? 0 : IndexOfFilter(filter, filterText);
        if (index <= 0) index = 1;
        QFileDialog dialog(this, GetCaption(QStringLiteral("ウェブブラウザの実行ファイル名を選択してください")), dir);
        dialog.setObjectName(QStringLiteral("OpenDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setNameFilters(entries);
        dialog.selectNameFilter(entries.value(index - 1));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        const QString chosen = dialog.selectedFiles().first();
        const int32_t chosenIndex = std::max<int32_t>(1, int32_t(entries.indexOf(dialog.selectedNameFilter())) + 1);
        QString description;
        GetFilterFromFilterIndex(filter, chosenIndex, description);
        const QFileInfo info(chosen);
        WriteReg_Dialog(memory, info.absolutePath(), info.suffix().isEmpty() ? ext : u'.' + info.suffix(),
                        description, chosenIndex);
        QString target;
        FileName_CheckLink(chosen, target);
        const QString program = target.isEmpty() ? chosen : target;
        if (NameEdit->text().isEmpty()) NameEdit->setText(GetServiceStrFrom(program));
        ExeFileEdit->setText(program);
    });
}

void TSetWebBrowserForm::OKBtnClick() {
    ReportErrors(kUnit, "OKBtnClick", this, [&] {
        const QString name = NameEdit->text(), exe = ExeFileEdit->text();
        const auto refuse = [this](const QString& Msg, QLineEdit* Edit) {
            MessageDlgCenterPos(Msg, mtInformation, mbOKOnly, mbOK, this);
            Edit->setFocus();
        };
        if (name.isEmpty()) return refuse(QStringLiteral("ウェブブラウザの名前を入力してください。"), NameEdit);
        if (exe.isEmpty()) return refuse(QStringLiteral("ウェブブラウザの実行ファイル名を入力してください。"), ExeFileEdit);
        if (!QFileInfo(exe).isFile())
            return refuse(QStringLiteral("ウェブブラウザの実行ファイル") + kCrLf + exe + kCrLf +
                              QStringLiteral("は外部ファイルに存在しません。"),
                          ExeFileEdit);
        bool nameTaken = false;
        const QString conflict = BrowserConflictMsg(ListRows, SetType, ChangedRow, name, exe, nameTaken);
        if (!conflict.isEmpty()) return refuse(conflict, nameTaken ? NameEdit : ExeFileEdit);
        SetWebBrowserResult = true;
        BrowserName = name;
        ExeFileName = exe;
        accept();
    });
}

void TSetWebBrowserForm::done(int Result) {
    if (Opened && StandardForm) WritePosSize(QString());
    TDlgForm::done(Result);
}

void TSetWebBrowserForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(60908000);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}
