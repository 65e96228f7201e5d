/*
 * Splits a file name into a folder box and a name box, lets the user edit both, and puts the
 * ticked parts on the clipboard as one text. ShowCopyFileNameDialog runs one modal pass: it loads
 * the check boxes, fills the edits, waits for the dialog to close and then releases the form. The
 * free functions hold the rules for refusing, joining and changing case without touching a widget,
 * and the form's handlers feed them. The case and restore buttons act on CurrentEdit, which
 * eventFilter keeps up to date as the focus moves. OriginalFileName is what the restore button
 * goes back to.
 */
#include "CopyFileNameF.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/CommonOptionDatas.h"
#include "foundation/M_Clipbrds.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FormCtrls.h"
#include "foundation/M_Files.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"

namespace {

constexpr const char* kUnit = "CopyFileNameF";
constexpr int32_t kHelpContext = 60117000;
const QString kDialogKey = QStringLiteral("CopyFileName\\");

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* b = new QPushButton(Caption, Parent);
    b->setObjectName(QString::fromLatin1(Name));
    // With autoDefault on, a focused button would take over Enter. Off, Enter in the dialog stays
    // with the one button made default, CopyBtn.
    b->setAutoDefault(false);
    return b;
}

QCheckBox* Check(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* c = new QCheckBox(Caption, Parent);
    c->setObjectName(QString::fromLatin1(Name));
    return c;
}

QLineEdit* Edit(QWidget* Parent, const char* Name) {
    auto* e = new QLineEdit(Parent);
    e->setObjectName(QString::fromLatin1(Name));
    return e;
}

} // namespace

// The result is the name under which showEvent reads and done writes the window position, so
// changing a string abandons the positions saved under it. The array is indexed by the enum value
// and must keep its order; a value above cfnsViewer falls back to "Main".
QString CopyFileNameShowTypeName(TCopyFileNameShowType AType) {
    static const char* const names[] = {"Main", "Child", "DSL", "Viewer"};
    return AType <= cfnsViewer ? QString::fromLatin1(names[AType]) : QStringLiteral("Main");
}

// The order matters: the last two tests rely on at least one box being ticked. Folder "/a" with an
// empty name, only the name ticked, passes the first two tests and gives 3, since nothing would be
// copied. A result of 0 means at least one ticked part has text.
int CopyFileNameRefusal(const QString& Dir, const QString& File, bool DirCheck, bool FileCheck) {
    if (Dir.isEmpty() && File.isEmpty()) return 1;
    if (!DirCheck && !FileCheck) return 2;
    if (!Dir.isEmpty() && !DirCheck && File.isEmpty()) return 3;
    if (Dir.isEmpty() && !File.isEmpty() && !FileCheck) return 4;
    return 0;
}

QString CopyFileNameMessage(int Refusal) {
    switch (Refusal) {
    case 1:
        return QStringLiteral("フォルダ名もファイル名も指定されていません。");
    case 2:
        return QStringLiteral("フォルダ名とファイル名の[取得]にチェックがついていません。\r\n"
                              "少なくともどちらか一つにチェックをつけてください。");
    case 3:
        return QStringLiteral("フォルダ名の[取得]にチェックがついていません。");
    case 4:
        return QStringLiteral("ファイル名の[取得]にチェックがついていません。");
    default:
        return {};
    }
}

// A ticked name forces the closing separator on the folder whatever WithSlash says, because the
// name is appended directly to it. This holds even when the name is empty. WithSlash decides only
// when the folder is copied alone.
QString CopyFileNameText(const QString& Dir, const QString& File, bool DirCheck, bool FileCheck,
                         bool WithSlash) {
    QString text;
    if (DirCheck && !Dir.isEmpty()) GetDirectoryName(Dir, FileCheck || WithSlash, text);
    if (FileCheck) text += File;
    return text;
}

// Changes only A-Z and a-z, so full-width and accented letters stay as they are and the length
// never changes; ChangeCase relies on that to reselect the same range. The range is clipped to the
// text: "abc" with Start 1, Length 5 and Upper gives end = min(3, 6) = 3 and "aBC".
QString ChangeAsciiCase(const QString& Text, int Start, int Length, bool Upper) {
    QString result = Text;
    const int end = std::min<int>(int(result.size()), Start + Length);
    for (int i = std::max(0, Start); i < end; ++i) {
        const char16_t c = result.at(i).unicode();
        if (Upper && c >= u'a' && c <= u'z') result[i] = QChar(char16_t(c - 0x20));
        if (!Upper && c >= u'A' && c <= u'Z') result[i] = QChar(char16_t(c + 0x20));
    }
    return result;
}

TCopyFileNameForm::TCopyFileNameForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("CopyFileNameForm"));
    TempCaption = QStringLiteral("ファイル名コピー");
    setWindowTitle(TempCaption);
    WindowSizeChangeType = 1;
    SetSelfRegPath(QStringLiteral("CopyFileName"));

    DirEdit = Edit(this, "DirEdit");
    FileEdit = Edit(this, "FileEdit");
    auto* dirLabel = new QLabel(QStringLiteral("フォルダ名(&T)"), this);
    dirLabel->setBuddy(DirEdit);
    auto* fileLabel = new QLabel(QStringLiteral("ファイル名(&G)"), this);
    fileLabel->setBuddy(FileEdit);
    DirCheck = Check(this, "DirCheck", QStringLiteral("取得(&Y)"));
    FileCheck = Check(this, "FileCheck", QStringLiteral("取得(&H)"));
    EnCheck = Check(this, "EnCheck", QStringLiteral("最後に/をつける(&U)"));
    CloseAfterCopyCheck = Check(this, "CloseAfterCopyCheck", QStringLiteral("コピー後閉じるく(&C)"));
    LargeBtn = Button(this, "LargeBtn", QStringLiteral("英大文字(&V)"));
    SmallBtn = Button(this, "SmallBtn", QStringLiteral("英小文字(&B)"));
    OriginalBtn = Button(this, "OriginalBtn", QStringLiteral("元に戻す(&N)"));
    ReferBtn = Button(this, "ReferBtn", QStringLiteral("参照(&M)"));
    CopyBtn = Button(this, "CopyBtn", QStringLiteral("コピー(&/)"));
    CopyBtn->setDefault(true);
    CloseBtn = Button(this, "CloseBtn", QStringLiteral("閉じる"));
    HelpBtn = Button(this, "HelpBtn", QStringLiteral("ヘルプ"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(dirLabel, 0, 0);
    grid->addWidget(DirEdit, 1, 0);
    grid->addWidget(DirCheck, 1, 1);
    grid->addWidget(fileLabel, 2, 0);
    grid->addWidget(FileEdit, 3, 0);
    grid->addWidget(FileCheck, 3, 1);
    grid->addWidget(EnCheck, 4, 0);
    auto* aids = new QHBoxLayout;
    for (QPushButton* b : {LargeBtn, SmallBtn, OriginalBtn, ReferBtn})
        aids->addWidget(b);
    aids->addStretch(1);
    grid->addLayout(aids, 5, 0, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CloseAfterCopyCheck);
    bottom->addStretch(1);
    for (QPushButton* b : {CopyBtn, CloseBtn, HelpBtn})
        bottom->addWidget(b);
    grid->addLayout(bottom, 6, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    resize(445, 268);

    // FileCheck has no filter; its click handler clears CurrentEdit instead. The push buttons are
    // not watched either, so moving the focus to one leaves CurrentEdit on the box last used,
    // which is what they act on.
    for (QWidget* w : {static_cast<QWidget*>(DirEdit), static_cast<QWidget*>(FileEdit),
                       static_cast<QWidget*>(EnCheck), static_cast<QWidget*>(DirCheck)})
        w->installEventFilter(this);
    connect(FileCheck, &QCheckBox::clicked, this, [this] { CurrentEdit = nullptr; });
    // clicked is not emitted by setChecked, so loading the saved state in ReadChecks does not
    // reshape the folder text.
    connect(EnCheck, &QCheckBox::clicked, this, [this] { enCheckClick(); });
    connect(LargeBtn, &QPushButton::clicked, this, [this] { ChangeCase(true); });
    connect(SmallBtn, &QPushButton::clicked, this, [this] { ChangeCase(false); });
    connect(OriginalBtn, &QPushButton::clicked, this, [this] { OriginalBtnClick(); });
    connect(ReferBtn, &QPushButton::clicked, this, [this] { ReferBtnClick(); });
    connect(CopyBtn, &QPushButton::clicked, this, [this] { CopyBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { reject(); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(kHelpContext); });
}

// Must run before SetFileName, because folderText reads EnCheck. When the key can't be opened,
// EnCheck keeps the unticked state of a new check box.
void TCopyFileNameForm::ReadChecks() {
    TRegistry* reg = AppRegistry();
    if (reg && reg->OpenKey(SelfRegPath_Common, true)) {
        DirCheck->setChecked(BoolRead(QStringLiteral("DirCheck"), true));
        EnCheck->setChecked(BoolRead(QStringLiteral("EnCheck"), false));
        FileCheck->setChecked(BoolRead(QStringLiteral("FileCheck"), true));
        CloseAfterCopyCheck->setChecked(BoolRead(QStringLiteral("CloseAfterCopy"), true));
        reg->CloseKey();
    } else {
        DirCheck->setChecked(true);
        FileCheck->setChecked(true);
        CloseAfterCopyCheck->setChecked(true);
    }
    // Both boxes may have been saved unticked, as done stores them unchecked. CopyFileNameRefusal
    // would then refuse every copy, so both are ticked again.
    if (!DirCheck->isChecked() && !FileCheck->isChecked()) {
        DirCheck->setChecked(true);
        FileCheck->setChecked(true);
    }
}

QString TCopyFileNameForm::folderText() const {
    if (OriginalFileName.isEmpty()) return {};
    QString dir;
    GetDirectoryNameFrom(OriginalFileName, EnCheck->isChecked(), dir);
    return dir;
}

// Replaces the text of both boxes, dropping what was typed, and makes FileName the new value that
// OriginalBtnClick restores. An empty name empties both boxes.
void TCopyFileNameForm::SetFileName(const QString& FileName) {
    OriginalFileName = FileName;
    DirEdit->setText(folderText());
    FileEdit->setText(FileName.isEmpty() ? QString() : QFileInfo(FileName).fileName());
}

void TCopyFileNameForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    if (Opened) return;
    ReportErrors(kUnit, "FormShow", this, [&] {
        // The Temp values are taken over here, when the form is shown, so a caller has to set them
        // beforehand. The show type must be copied before ReadPosSize, which uses it to pick the
        // position entry.
        CopyFileNameShowType = TempCopyFileNameShowType;
        StandardForm = TempStandardForm_CopyFileName ? TempStandardForm_CopyFileName.data()
                                                     : static_cast<QWidget*>(MirezaDatas().MainForm);
        ReadPosSize(CopyFileNameShowTypeName(CopyFileNameShowType), 445, 268, true, true);
        setWindowTitle(GetCaption(TempCaption));
    });
    // The resulting FocusIn passes through eventFilter and makes DirEdit the CurrentEdit, so the
    // buttons have a target from the start.
    DirEdit->setFocus();
}

// accept, reject and closing the window all end here, so the check boxes are saved even when
// nothing was copied. The position goes under the same name that showEvent read it from.
void TCopyFileNameForm::done(int Result) {
    ReportErrors(kUnit, "FormClose", this, [&] {
        TRegistry* reg = AppRegistry();
        if (reg && reg->OpenKey(SelfRegPath_Common, true)) {
            reg->WriteBool(QStringLiteral("DirCheck"), DirCheck->isChecked());
            reg->WriteBool(QStringLiteral("EnCheck"), EnCheck->isChecked());
            reg->WriteBool(QStringLiteral("FileCheck"), FileCheck->isChecked());
            reg->WriteBool(QStringLiteral("CloseAfterCopy"), CloseAfterCopyCheck->isChecked());
            reg->CloseKey();
        }
        if (StandardForm) WritePosSize(CopyFileNameShowTypeName(CopyFileNameShowType));
    });
    TDlgForm::done(Result);
}

void TCopyFileNameForm::CopyBtnClick() {
    ReportErrors(kUnit, "CopyBtnClick", this, [&] {
        const QString dir = DirEdit->text(), file = FileEdit->text();
        const bool dirCheck = DirCheck->isChecked(), fileCheck = FileCheck->isChecked();
        if (const int refusal = CopyFileNameRefusal(dir, file, dirCheck, fileCheck)) {
            MessageDlgCenterPos(CopyFileNameMessage(refusal), mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        SetClipboardText(CopyFileNameText(dir, file, dirCheck, fileCheck, EnCheck->isChecked()));
        // accept leads to done, which saves the settings. With the box unticked the dialog stays
        // open for further copies.
        if (CloseAfterCopyCheck->isChecked()) accept();
    });
}

// Works on the text in the box rather than on OriginalFileName, so a folder edited by hand keeps
// its changes and only its end is reshaped.
void TCopyFileNameForm::enCheckClick() {
    const QString dir = DirEdit->text();
    if (dir.isEmpty()) return;
    QString shaped;
    GetDirectoryName(dir, EnCheck->isChecked(), shaped);
    DirEdit->setText(shaped);
}

void TCopyFileNameForm::ChangeCase(bool Upper) {
    QLineEdit* edit = CurrentEdit;
    if (!edit) return;
    // A shortcut key can press the button while the box still has the focus, so its live selection
    // counts. Otherwise the selection is already gone and the one stored by eventFilter is used.
    // Without a selection Start is -1 and nothing happens.
    const Sel sel = edit->hasFocus() ? Sel{edit->selectionStart(), int(edit->selectedText().size())}
                                     : (edit == DirEdit ? dirSel_ : fileSel_);
    if (sel.Start < 0 || sel.Length <= 0) return;
    const QString changed = ChangeAsciiCase(edit->text(), sel.Start, sel.Length, Upper);
    edit->setFocus();
    // setText would clear the undo history, whereas insert replaces the selection as one edit.
    // With "readme.txt" and Start 0, Length 6, only "readme" is replaced by "README". Unchanged
    // text is not inserted, so no empty undo step arises.
    if (changed != edit->text()) {
        // Through the box's own editing, so that Ctrl+Z takes the change back.
        edit->setSelection(sel.Start, sel.Length);
        edit->insert(changed.mid(sel.Start, sel.Length));
    }
    // insert drops the selection; setting it again lets the other case button be pressed straight
    // away on the same range.
    edit->setSelection(sel.Start, sel.Length);
}

// The folder is rebuilt with the present state of EnCheck, so its ending may differ from the one
// first shown. After a file was picked with ReferBtn, that file is the one restored.
void TCopyFileNameForm::OriginalBtnClick() {
    QLineEdit* edit = CurrentEdit;
    if (!edit || OriginalFileName.isEmpty()) return;
    edit->setText(edit == DirEdit ? folderText() : QFileInfo(OriginalFileName).fileName());
    edit->setFocus();
    edit->setCursorPosition(0);
}

void TCopyFileNameForm::ReferBtnClick() {
    ReportErrors(kUnit, "ReferBtnClick", this, [&] {
        QString dir, ext, filterText;
        int32_t filterIndex = 1;
        ReadReg_Dialog(kDialogKey, dir, ext, filterText, filterIndex);
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
        if (ext.isEmpty()) ext = QStringLiteral(".txt");
        if (!ext.startsWith(u'.')) ext.prepend(u'.');
        const QString filter = CommonOptionDatas().OpenFileTypeFilter;
        const QStringList entries = FileDialogFilters(filter, true);
        // The extension stored last time picks the filter; the stored filterIndex is not used for
        // it. Filter numbers count from 1 and the entries list from 0, so index 3 selects
        // entries[2], and an extension without a filter falls back to the first.
        int32_t index = IndexOfFilter(filter, QStringLiteral("*") + ext);
        if (index <= 0) index = 1;
        QFileDialog dialog(this, QStringLiteral("ファイル名コピー"), dir);
        dialog.setObjectName(QStringLiteral("OpenDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setNameFilters(entries);
        dialog.selectNameFilter(entries.value(index - 1));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        const QString chosen = dialog.selectedFiles().first();
        // indexOf gives -1 for a filter not in the list, which becomes 0 after adding 1 and is
        // raised to 1, keeping the stored number valid.
        const int32_t chosenIndex =
            std::max<int32_t>(1, int32_t(entries.indexOf(dialog.selectedNameFilter())) + 1);
        QString description;
        GetFilterFromFilterIndex(filter, chosenIndex, description);
        const QFileInfo info(chosen);
        // Stored before the link is looked up, so the next dialog opens in the folder the user
        // browsed, not in that of a link's target. A file without a suffix leaves the earlier
        // extension in place.
        WriteReg_Dialog(kDialogKey, info.absolutePath(), info.suffix().isEmpty() ? ext : u'.' + info.suffix(),
                        description, chosenIndex);
        QString target;
        FileName_CheckLink(chosen, target);
        // target stays empty when there is nothing to follow, and then the chosen path itself is
        // used.
        SetFileName(target.isEmpty() ? chosen : target);
        if (!DirCheck->isChecked() && !FileCheck->isChecked()) {
            DirCheck->setChecked(true);
            FileCheck->setChecked(true);
        }
    });
}

bool TCopyFileNameForm::eventFilter(QObject* Watched, QEvent* Event) {
    // The selection of a box as the focus leaves it (the box then drops it), for the buttons.
    if (Event->type() == QEvent::FocusAboutToChange && (Watched == DirEdit || Watched == FileEdit)) {
        auto* e = static_cast<QLineEdit*>(Watched);
        Sel& sel = e == DirEdit ? dirSel_ : fileSel_;
        sel.Start = e->selectionStart();
        sel.Length = int(e->selectedText().size());
    }
    // Focus on EnCheck or DirCheck clears the target, so the case and restore buttons then do
    // nothing until a box is entered again. The event is only observed and goes on to the base
    // class.
    if (Event->type() == QEvent::FocusIn) {
        if (Watched == DirEdit || Watched == FileEdit)
            CurrentEdit = static_cast<QLineEdit*>(Watched);
        else if (Watched == EnCheck || Watched == DirCheck)
            CurrentEdit = nullptr;
    }
    return TDlgForm::eventFilter(Watched, Event);
}

void TCopyFileNameForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(kHelpContext);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

void ShowCopyFileNameDialog(const QString& AFileName, QWidget* AControl) {
    // A QPointer turns null by itself if the owner destroys the form while exec is running, so
    // FormRelease is never handed a dangling pointer.
    QPointer<TCopyFileNameForm> form;
    ReportErrors(kUnit, "ShowCopyFileNameForm", AControl, [&] {
        form = new TCopyFileNameForm(GetOwnerHandle(AControl));
        if (form->isMinimized()) form->showNormal();
        form->DialogParent = AControl;
        form->ReadChecks();
        form->SetFileName(AFileName);
        form->exec();
    });
    FormRelease(form);
}
