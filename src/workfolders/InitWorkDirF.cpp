/*
 * Settles the five data folders when the program starts. CheckWorkDir reads the stored names, and
 * one missing name is enough for MakeWorkDir to run the dialog, whose boxes are filled from
 * DefaultInitWorkDirs. That proposal weighs the fixed volumes through ChooseInitBase. The dialog
 * answers through InitWorkDirResult, which MakeWorkDir copies into the shared CanOpen flag before
 * the names are stored. Folders are then created and names normalised in CheckWorkDir, once
 * CanOpen permits it. One folder order, the values "0" to "4", runs through the text table, the
 * edit boxes and the registry and has to stay the same in all of them.
 */
#include "workfolders/InitWorkDirF.h"
#include "workfolders/M_DiskInfos.h"

#include "foundation/M_Files.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Stds.h"
#include "platform/Beep.h"
#include "platform/Launcher.h"
#include "tools/M_FolderEx.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Places.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStandardPaths>
#include <QStorageInfo>
#include <algorithm>
#include <array>
#include <exception>
#include <vector>

// With 100 GiB free on the system volume, another volume with 30 GiB wins because it passes the 20
// GiB mark, while one with 8 GiB loses to Documents. If the system volume has just 5 GiB, the
// volume with 8 GiB is taken after all.
QString ChooseInitBase(const std::vector<TInitVolume>& Volumes, const QString& SystemMount,
                       int64_t SystemFreeBytes, const QString& Documents) {
    // 5 * 2^32 bytes, which is 20 GiB. The cast has to come before the shift, since shifting a
    // 32-bit int by 32 is undefined.
    constexpr int64_t kEnough = int64_t(5) << 32;
    int64_t best = 0;
    const TInitVolume* chosen = nullptr;
    for (const TInitVolume& v : Volumes) {
        // The system volume is recognised by comparing mount points as text, so both sides must be
        // written alike, without a trailing "/".
        if (v.Kind != plat::DriveKind::Fixed || !v.CanMakeFolder || v.MountPoint == SystemMount) continue;
        // The comparison is strict and best starts at 0, so a full or unreadable volume, which
        // reports 0 bytes, is never chosen.
        if (v.FreeBytes > best) {
            best = v.FreeBytes;
            chosen = &v;
        }
    }
    if (!chosen || (best < kEnough && SystemFreeBytes > best)) return Documents;
    QString base = chosen->MountPoint;
    // Stops at one character so that the root itself is not cut down to nothing by this loop.
    while (base.size() > 1 && base.endsWith(u'/'))
        base.chop(1);
    // For the root an empty base is returned; DefaultInitWorkDirs appends the "/" again, so the
    // path comes out as "/" + program name and not with a doubled slash.
    return base == QStringLiteral("/") ? QString() : base;
}

// Nothing is created here, the result is names alone. With the base "/data" the work folder
// becomes "/data/" + program name + "/Work".
TInitWorkDirs DefaultInitWorkDirs() {
    // A relocated home keeps everything inside it; otherwise the mounted volumes are weighed, the
    // user's data folder standing where the documents folder stood.
    QString base = plat::UserDataDir();
    if (plat::RelocatedHome().isEmpty()) {
        std::vector<TInitVolume> volumes;
        for (const QString& root : GetFixedDrives()) {
            int64_t total = 0, free = 0, used = 0;
            // A volume that cannot be read gives free = 0 and so drops out in ChooseInitBase.
            GetDiskInfoes(root, total, free, used);
            // GetFixedDrives has already dropped the other drive kinds, so Fixed can be set
            // without asking again. Writability is tested on the mount point itself, because the
            // program's folder would be made directly below it.
            volumes.push_back({root, plat::DriveKind::Fixed, free, QFileInfo(root).isWritable()});
        }
        // The volume that holds the home folder counts as the system volume, which need not be the
        // one mounted at "/".
        const QStorageInfo system(plat::HomeDir());
        base = ChooseInitBase(volumes, system.rootPath(), system.bytesAvailable(), base);
    }
    if (!base.endsWith(u'/')) base += u'/';
    base += ProgramIdentity().InternalName + u'/';
    TInitWorkDirs dirs;
    dirs.CommonWorkDir = base + QStringLiteral("CommonWork");
    dirs.WorkDir = base + QStringLiteral("Work");
    dirs.MemoFileDir = base + QStringLiteral("MemoWork");
    dirs.FSLDir = base + QStringLiteral("DSLWork");
    // The application data folder does not depend on base: the choice of volume moves the four
    // work folders and leaves this one alone.
    GetInitAppDataDir(dirs.AppDataDir);
    return dirs;
}

namespace {
// Set just before the modal run, so it stays false when a runner or an unattended run answers in
// place of the user.
bool dialogShown = false;
} // namespace

bool InitWorkDirDialogShown() {
    return dialogShown;
}

// Hands out a reference, so a caller installs its runner by assigning to the result. The local
// static is built on the first call, which makes it independent of the initialisation order of
// other globals.
std::function<void(TInitWorkDirForm&)>& InitWorkDirFormRunner() {
    static std::function<void(TInitWorkDirForm&)> runner;
    return runner;
}

namespace {

// Shows the first-start dialog and takes its folders into Vars when it was confirmed; CanOpen tells.
// Whatever the answer, the key is written anew with the five variables (the old values after Cancel).
void MakeWorkDir(const std::array<QString*, 5>& Vars, const QString& Key) {
    TMirezaDatas& d = MirezaDatas();
    // Cleared before the form is built, so an exception on the way leaves the start refused.
    d.CanOpen = false;
    {
        // A hidden active window is not used as owner; the dialog then has no parent.
        QWidget* owner = QApplication::activeWindow();
        TInitWorkDirForm form(owner && owner->isVisible() ? owner : nullptr);
        // A runner takes precedence over the unattended setting, so tests that drive the dialog
        // also work in an unattended run.
        if (InitWorkDirFormRunner())
            InitWorkDirFormRunner()(form);
        else if (!qEnvironmentVariableIsEmpty("MRZA_UNATTENDED"))
            // Nobody can answer an unattended run (the tests): the proposed folders are taken.
            form.InitWorkDirResult = true;
        else {
            dialogShown = true;
            form.exec();
        }
        // The texts are copied while the form still lives, as its edit boxes are destroyed at the
        // end of this block.
        d.CanOpen = form.InitWorkDirResult;
        if (d.CanOpen)
            for (size_t i = 0; i < Vars.size(); ++i) *Vars[i] = form.Edit(int(i))->text();
    }
    // The names "0" to "4" are the ones CheckWorkDir reads. After Cancel the incomplete old set is
    // written back, so a missing name is still missing at the next start and the dialog comes up
    // again.
    std::vector<std::pair<QString, plat::RegValue>> values;
    for (size_t i = 0; i < Vars.size(); ++i) values.emplace_back(QString::number(i), plat::RegValue(*Vars[i]));
    plat::Registry::RewriteValues(Key, values);
}

} // namespace

// The steps depend on each other: read, ask if needed, stop if refused, create, normalise. The
// names are normalised in memory after the registry was written, so the stored text may lack the
// trailing "/" and the step is repeated at each start.
void CheckWorkDir() {
    TMirezaDatas& d = MirezaDatas();
    // In the order of the values "0" to "4".
    const std::array<QString*, 5> vars = {&d.InitialCommonWorkDir, &d.InitialIndWorkDir, &d.InitialMemoFileDir,
                                          &d.InitialFSLDir, &d.AppDataDir};
    try {
        // Emptied first, so a key that does not exist yet leaves five empty names and leads to the
        // dialog.
        for (QString* v : vars) v->clear();
        const QString program = QStringLiteral("Software\\") + ProgramIdentity().InternalName;
        plat::Registry::CreateKey(program);
        const QString key = program + QStringLiteral("\\Data\\InitialWorkDir");
        // A value that is absent and a value stored as empty text are treated alike: both count as
        // missing.
        if (plat::Registry::KeyExists(key))
            for (size_t i = 0; i < vars.size(); ++i)
                *vars[i] = plat::Registry::ReadString(key, QString::number(i)).value_or(QString());
        // The dialog shows newly proposed folders in all five boxes, even when four of the names
        // were stored.
        if (std::any_of(vars.begin(), vars.end(), [](const QString* v) { return v->isEmpty(); }))
            MakeWorkDir(vars, key);
        // When all five names were found no dialog ran, and CanOpen still has the value it had on
        // entry.
        if (!d.CanOpen) return;
        for (QString* v : vars)
            if (!QFileInfo(*v).isDir()) plat::MakePrivateDir(*v);
        // Input and output are the same string, so the input is passed as a copy that cannot
        // change while the result is written. The flag is true for the four work folders, which
        // end in "/", and false for the data folder, which does not.
        for (size_t i = 0; i < 4; ++i) GetDirectoryName(QString(*vars[i]), true, *vars[i]);
        GetDirectoryName(QString(d.AppDataDir), false, d.AppDataDir);
    } catch (const std::exception& e) {
        Message_Error(ExceptionMessage(e), nullptr);
    }
}

// ---------------------------------------------------------------- the first-start dialog

namespace {

constexpr const char* kInitUnit = "InitWorkDirF";

// The texts of one folder. The names are kept apart because the messages word some folders
// differently: the memo folder is "メモファイルワーク" in the checks but "メモファイル" in the picker. The
// strings are UTF-8 and go through QString::fromUtf8.
struct TInitFolderText {
    const char* Label;
    const char* Edit;
    const char* Ref;
    const char* EmptyName; // the name in the empty-box message
    const char* Name;      // the name in the drive and existence messages
    const char* PickName;  // the name in the picker's comment
};
// The row number is the folder's index everywhere: in Edit, in RefBtns and in the stored values.
// Moving a row here alone would attach labels and messages to the wrong folder.
const TInitFolderText kInitFolders[5] = {
    {"共用ワークフォルダ(&Y) :", "CommonWorkDirEdit", "参照(&U)", "共用ワーク", "共用ワーク", "共用ワーク"},
    {"個別ワークフォルダ(&H) :", "WorkDirEdit", "参照(&J)", "個別ワーク", "個別ワーク", "個別ワーク"},
    {"メモファイルフォルダ(&B) :", "MemoFileDirEdit", "参照(&N)", "メモファイルワーク", "メモファイルワーク",
     "メモファイル"},
    {"ファイル検索リストフォルダ(&I) :", "FSLDirEdit", "参照(&O)", "ディスク検索リストワーク",
     "ディスク検索リスト", "ディスク検索リスト"},
    {"ミレザエディタデータフォルダ(&K) :", "AppDataDirEdit", "参照(&L)", "ミレザエディタデータ",
     "ミレザエディタデータ", "ミレザエディタデータ"},
};

// The result is false every time; the callers here ignore it and return on their own.
bool InitInform(const QString& Text, QWidget* Owner) {
    DoMessageBeep(plat::MB_ICONEXCLAMATION);
    MessageDlgCenterPos(Text, mtInformation, mbOKOnly, mbOK, Owner);
    return false;
}

} // namespace

// An empty result means the drive is accepted. Any kind without a case of its own falls to the
// request for an external storage device.
QString InitDriveRefusal(plat::DriveKind Kind) {
    switch (Kind) {
    case plat::DriveKind::Fixed:
        return {};
    case plat::DriveKind::Unknown:
        return QStringLiteral("未知のドライブです");
    case plat::DriveKind::NoRoot:
        return QStringLiteral("存在しません");
    default:
        return QStringLiteral("外部記憶装置を指定してください");
    }
}

TInitWorkDirForm::TInitWorkDirForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("InitWorkDirForm"));
    TempCaption = QStringLiteral("五つのフォルダ");
    setWindowTitle(TempCaption);
    auto* grid = new QGridLayout(this);
    auto* note = new QLabel(
        QStringLiteral(
            "五つのフォルダは必ず指定してください。指定しないとミレザエディタは正常に稼動できません。"
            "ヘルプ参照。"),
        this);
    note->setWordWrap(true);
    grid->addWidget(note, 0, 0, 1, 2);
    // Pointers to the members, so that the loop can fill them in table order.
    QLineEdit** edits[5] = {&CommonWorkDirEdit, &WorkDirEdit, &MemoFileDirEdit, &FSLDirEdit, &AppDataDirEdit};
    for (int i = 0; i < 5; ++i) {
        const TInitFolderText& t = kInitFolders[i];
        auto* label = new QLabel(QString::fromUtf8(t.Label), this);
        *edits[i] = new QLineEdit(this);
        (*edits[i])->setObjectName(QString::fromLatin1(t.Edit));
        // The buddy makes the letter after "&" in the label move the focus to this box.
        label->setBuddy(*edits[i]);
        RefBtns[i] = new QPushButton(QString::fromUtf8(t.Ref), this);
        // Object names count from 1 while the index counts from 0: RefBtns[0] is "RefBtn1".
        RefBtns[i]->setObjectName(QStringLiteral("RefBtn%1").arg(i + 1));
        RefBtns[i]->setAutoDefault(false);
        // Each folder takes two grid rows after the note in row 0: folder 0 has rows 1 and 2,
        // folder 4 has rows 9 and 10. That is why the button row below is row 11.
        grid->addWidget(label, 1 + 2 * i, 0, 1, 2);
        grid->addWidget(*edits[i], 2 + 2 * i, 0);
        grid->addWidget(RefBtns[i], 2 + 2 * i, 1);
        connect(RefBtns[i], &QPushButton::clicked, this, [this, i] { SetWorkDir(i); });
    }
    auto* row = new QHBoxLayout;
    const auto button = [&](QPushButton*& B, const char* Name, const QString& Caption) {
        B = new QPushButton(Caption, this);
        B->setObjectName(QString::fromLatin1(Name));
        B->setAutoDefault(false);
        row->addWidget(B);
    };
    button(ExplorerBtn, "ExplorerBtn", QStringLiteral("Explorer(&E)"));
    row->addStretch(1);
    button(OKBtn, "OKBtn", QStringLiteral("OK(&/)"));
    // Enter in a folder field presses OK, as in the other dialogs.
    OKBtn->setDefault(true);
    button(HelpBtn, "HelpBtn", QStringLiteral("ヘルプ"));
    button(CancelBtn, "CancelBtn", QStringLiteral("キャンセル"));
    grid->addLayout(row, 11, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    // The close goes through closeEvent, which asks whether to end the program as long as the
    // result is false.
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        InitWorkDirResult = false;
        close();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60201000); });
    connect(ExplorerBtn, &QPushButton::clicked, this,
            [] { plat::OpenDocument(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)); });
    // The width has to be set first, as the height is then fixed from it.
    resize(std::max(480, minimumSizeHint().width()), sizeHint().height());
    FitHeightToWidth();
    ReportErrors(kInitUnit, "FormCreate", this, [&] { SetInitWorkDir(); });
}

// Fixing the height sends another resize event. The test against the present limits and the width
// test in resizeEvent keep that from going round in circles.
void TInitWorkDirForm::FitHeightToWidth() {
    const int h = hasHeightForWidth() ? heightForWidth(width()) : sizeHint().height();
    if (h > 0 && (minimumHeight() != h || maximumHeight() != h)) setFixedHeight(h);
}

void TInitWorkDirForm::resizeEvent(QResizeEvent* Event) {
    TDlgForm::resizeEvent(Event);
    if (Event->size().width() != Event->oldSize().width()) FitHeightToWidth();
}

QLineEdit* TInitWorkDirForm::Edit(int I) const {
    QLineEdit* const edits[5] = {CommonWorkDirEdit, WorkDirEdit, MemoFileDirEdit, FSLDirEdit, AppDataDirEdit};
    return I >= 0 && I < 5 ? edits[I] : nullptr;
}

void TInitWorkDirForm::SetInitWorkDir() {
    const TInitWorkDirs d = DefaultInitWorkDirs();
    const QString texts[5] = {d.CommonWorkDir, d.WorkDir, d.MemoFileDir, d.FSLDir, d.AppDataDir};
    for (int i = 0; i < 5; ++i)
        Edit(i)->setText(texts[i]);
}

void TInitWorkDirForm::SetWorkDir(int I) {
    ReportErrors(kInitUnit, "SetWorkDir", this, [&] {
        TFolderEx picker(this);
        picker.FTitle = QStringLiteral("フォルダ選択");
        picker.FComment =
            QString::fromUtf8(kInitFolders[I].PickName) + QStringLiteral("フォルダを指定してください");
        // Each pick starts where the last one ended, whichever box that was for; the first starts
        // at the home folder.
        picker.FDefaultFolder = InitFolder.isEmpty() ? plat::HomeDir() : InitFolder;
        picker.FPosSizeType = psOwnerCenter;
        const QString dir = picker.Execute();
        // An empty result leaves both the box and the remembered folder as they were.
        if (dir.isEmpty()) return;
        Edit(I)->setText(dir);
        InitFolder = dir;
    });
}

void TInitWorkDirForm::OKBtnClick() {
    ReportErrors(kInitUnit, "OKBtnClick", this, [&] {
        // The three passes, each over the five boxes; the first failure keeps the dialog open.
        for (int i = 0; i < 5; ++i)
            if (Edit(i)->text().isEmpty()) {
                InitInform(QString::fromUtf8(kInitFolders[i].EmptyName) +
                               QStringLiteral("フォルダを設定してください"),
                           this);
                Edit(i)->setFocus();
                return;
            }
        for (int i = 0; i < 5; ++i) {
            const QString dir = Edit(i)->text();
            // A relative name such as "work" is refused as not existing before any drive is looked
            // up, since it would otherwise depend on the current folder.
            const QString reason = InitDriveRefusal(QDir::isAbsolutePath(dir) ? plat::DriveKindOf(dir)
                                                                              : plat::DriveKind::NoRoot);
            if (reason.isEmpty()) continue;
            InitInform(QString::fromUtf8(kInitFolders[i].Name) + QStringLiteral("フォルダのドライブは") +
                           reason,
                       this);
            Edit(i)->setFocus();
            return;
        }
        // Creation comes last, so no folder is made while a box is empty or names an unsuitable
        // drive. Folders already made stay when a later one is declined; on the next OK they pass
        // as existing.
        for (int i = 0; i < 5; ++i) {
            const QString dir = Edit(i)->text(), name = QString::fromUtf8(kInitFolders[i].Name);
            if (QFileInfo(dir).isDir()) continue;
            DoMessageBeep(plat::MB_ICONEXCLAMATION);
            if (MessageDlgCenterPos(name + QStringLiteral("フォルダ\r\n") + dir +
                                        QStringLiteral("\r\nは存在しません\r\n作成しますか？"),
                                    mtConfirmation, mbYesNo, mbYes, this) != mrYes) {
                Edit(i)->setFocus();
                return;
            }
            plat::MakePrivateDir(dir);
            Delay(500);
            // Success is judged by looking for the folder again, not by a result of the call.
            if (!QFileInfo(dir).isDir()) {
                InitInform(
                    name + QStringLiteral("\r\n") + dir +
                        QStringLiteral(
                            "\r\nは作成できませんでした。\r\n他のフォルダを指定または作成してください。"),
                    this);
                Edit(i)->setFocus();
                return;
            }
            MessageDlgCenterPos(name + QStringLiteral("フォルダ\r\n") + dir +
                                    QStringLiteral("\r\nは作成されました。"),
                                mtInformation, mbOKOnly, mbOK, this);
        }
        QString data = AppDataDirEdit->text();
        GetDirectoryName(QString(data), false, data);
        // Stored before SetAppDataDiries, which is given no folder of its own.
        MirezaDatas().AppDataDir = data;
        SetAppDataDiries();
        if (MessageDlgCenterPos(QStringLiteral("五つのフォルダは指定されました。\r\n次に進みますか？"),
                                mtConfirmation, mbYesNo, mbYes, this) != mrYes)
            return;
        // MakeWorkDir goes by this flag and not by the dialog's result code, so it is set before
        // the dialog ends.
        InitWorkDirResult = true;
        accept();
    });
}

// Escape arrives here. Going through close() brings up the question in closeEvent, which
// QDialog::reject would pass by.
void TInitWorkDirForm::reject() {
    InitWorkDirResult = false;
    close();
}

// QDialog::closeEvent must not be called from here: it calls reject(), which calls close() again.
void TInitWorkDirForm::closeEvent(QCloseEvent* Event) {
    if (!InitWorkDirResult &&
        MessageDlgCenterPos(
            QStringLiteral("ミレザエディタの稼動には「五つのフォルダ」が必要です。\r\n"
                           "「五つのフォルダ」を指定しない場合はミレザエディタを終了します。\r\n"
                           "終了してもよろしいですか？\r\n\r\n[はい]ならば、\r\n 　終了します。\r\n\r\n"
                           "[いいえ] [キャンセル]ならば、\r\n 　もう一度「五つのフォルダ」を指定します。"),
            mtConfirmation, mbYesNo, mbYes, this) != mrYes) {
        Event->ignore();
        return;
    }
    Event->accept();
    // Since the base handler is not used, the result code is set here, which also ends the modal
    // loop.
    QDialog::done(InitWorkDirResult ? Accepted : Rejected);
}

void TInitWorkDirForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        DoShowHelp(60201000);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}
