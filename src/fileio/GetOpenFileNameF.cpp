/*
 * Runs a dialog that asks for a file name and its encoding and returns both in result fields. The
 * constructor builds the widgets and loads the history and stored values; showEvent then sets up
 * one run, with caption, owner form and position. Whichever way a name arrives, by history,
 * browsing or key, detection stores the encoding in AutoCharCode and shows it as item 0 of the
 * encoding list. Exec and reject set the results before calling the base class, which leads to
 * done, where the history, options and position are saved. RegisWrite replaces the registry key,
 * so the options written by RegisWriteA have to follow it.
 */
#include "GetOpenFileNameF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "File_OpenF.h"
#include "M_CharCodes.h"
#include "M_ComboBoxCtrls.h"
#include "M_FileNames.h"
#include "M_FileUtils.h"
#include "M_Msgs.h"
#include "M_WinUtils.h"
#include "foundation/Mireza_Datas.h"
#include "Mireza_Notices.h"
#include "Mireza_Regis.h"
#include "Mireza_Stds.h"
#include "Mireza_Utils.h"
#include "documents/FileViewerF.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_SmallDialogs.h"
#include "tools/ListEditF.h"

namespace {
constexpr const char* kUnit = "GetOpenFileNameF";
constexpr int kHelpContext = 60404200;
// Used for both reading and writing the browse dialog's folder, extension and filter, apart from
// the form's own settings.
const QString kDialogKey = QStringLiteral("GetOpenFileName\\");

// Keeps the concrete widget type, so the result can be assigned directly to the member.
template <typename W> W* Named(W* Widget, const char* Name) {
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
}

QString HistoryFile() { return GetComboBoxListDir() + QStringLiteral("GOFN_FileNameComboBox.cbl"); }
} // namespace

// The names serve as sub-keys for the window position, so renaming one loses the position stored
// under it. A value outside the enum gives an empty string.
QString GetOpenFileNameShowTypeName(TGetOpenFileNameShowType ShowType) {
    switch (ShowType) {
    case gofnsSearchWord: return QStringLiteral("SearchWord");
    case gofnsReplaceWord: return QStringLiteral("ReplaceWord");
    case gofnsListEdit: return QStringLiteral("ListEdit");
    }
    return QString();
}

// Name, encoding and options are read here, once per form object, whereas the position is read in
// showEvent, because it depends on the show type set before a run.
TGetOpenFileNameForm::TGetOpenFileNameForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("GetOpenFileNameForm"));
    setWindowTitle(QStringLiteral("ファイル名の取得"));
    SetSelfRegPath(QStringLiteral("GetOpenFileName"));
    FileNameStaticText = Named(new QLabel(QStringLiteral("ファイル名(&R) "), this), "FileNameStaticText");
    FileExistsCheck = Named(new QCheckBox(QStringLiteral("実在(&T)"), this), "FileExistsCheck");
    FileExistsCheck->setChecked(true);
    SameDirCheck = Named(new QCheckBox(QStringLiteral("同じフォルダ(&Y)"), this), "SameDirCheck");
    SameExtCheck = Named(new QCheckBox(QStringLiteral("同じ拡張子(&U)"), this), "SameExtCheck");
    SameDirCheck->setChecked(true);
    SameExtCheck->setChecked(true);
    FileNameComboBox = Named(new QComboBox(this), "FileNameComboBox");
    FileNameComboBox->setEditable(true);
    // Keeps Qt from adding typed names to the list on Enter; the history is updated in done.
    FileNameComboBox->setInsertPolicy(QComboBox::NoInsert);
    FileNameStaticText->setBuddy(FileNameComboBox);
    FileNameListEditBtn = Named(new QPushButton(QStringLiteral("..."), this), "FileNameListEditBtn");
    ReferBtn = Named(new QPushButton(QStringLiteral("参 照(&I)"), this), "ReferBtn");
    ChaCodeStaticText = Named(new QLabel(QStringLiteral("文字コード(&G) "), this), "ChaCodeStaticText");
    CharCodeComboBox = Named(new QComboBox(this), "CharCodeComboBox");
    // Item 0 stands for the detected encoding and later shows its name. The named encodings begin
    // at index 1, which the tests for an index above 0 depend on.
    CharCodeComboBox->addItem(QStringLiteral("自動判別"));
    CharCodeComboBox->addItems(CharCodeItemNames());
    ChaCodeStaticText->setBuddy(CharCodeComboBox);
    GetCharCodeBtn = Named(new QPushButton(QStringLiteral("文字コード判別(&V)"), this), "GetCharCodeBtn");
    ViewFileBtn = Named(new QPushButton(QStringLiteral("ファイルを見る(&H)"), this), "ViewFileBtn");
    RefFolderCheck = Named(new QCheckBox(QStringLiteral("フォルダ指定(&J)"), this), "RefFolderCheck");
    OkBtn = Named(new QPushButton(QStringLiteral("OK(&/)"), this), "OkBtn");
    CancelBtn = Named(new QPushButton(QStringLiteral("キャンセル"), this), "CancelBtn");
    HelpBtn = Named(new QPushButton(QStringLiteral("ヘルプ"), this), "HelpBtn");
    // Stops QDialog from turning a focused button into the default button that Enter would press.
    for (QPushButton* b : {FileNameListEditBtn, ReferBtn, GetCharCodeBtn, ViewFileBtn, OkBtn, CancelBtn, HelpBtn})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(FileNameStaticText, 0, 0);
    grid->addWidget(FileExistsCheck, 0, 1);
    grid->addWidget(SameDirCheck, 0, 2);
    grid->addWidget(SameExtCheck, 0, 3);
    grid->addWidget(FileNameComboBox, 1, 0, 1, 4);
    grid->addWidget(FileNameListEditBtn, 1, 4);
    grid->addWidget(ReferBtn, 1, 5);
    grid->addWidget(ChaCodeStaticText, 2, 0);
    grid->addWidget(CharCodeComboBox, 2, 1);
    grid->addWidget(GetCharCodeBtn, 2, 2);
    grid->addWidget(ViewFileBtn, 2, 3);
    grid->addWidget(RefFolderCheck, 2, 5);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    auto* layout = new QVBoxLayout(this);
    // Lets the explicit sizes below decide, instead of limits that the layout would derive from
    // its contents.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // Only the width can change.
    setMinimumWidth(470);
    setFixedHeight(200);
    resize(470, 200);

    connect(OkBtn, &QPushButton::clicked, this, &TGetOpenFileNameForm::Exec);
    connect(CancelBtn, &QPushButton::clicked, this, &TGetOpenFileNameForm::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TGetOpenFileNameForm::ShowHelp);
    connect(ReferBtn, &QPushButton::clicked, this, &TGetOpenFileNameForm::ShowOpenDialog);
    connect(GetCharCodeBtn, &QPushButton::clicked, this, [this] { CalcCharCode(true); });
    connect(ViewFileBtn, &QPushButton::clicked, this, &TGetOpenFileNameForm::ViewFileBtnClick);
    connect(FileNameListEditBtn, &QPushButton::clicked, this, &TGetOpenFileNameForm::FileNameListEditBtnClick);
    // An entry taken from the history is detected; typing is not.
    connect(FileNameComboBox, &QComboBox::currentTextChanged, this, [this] {
        // The flag is set by eventFilter when a navigation key is pressed in the name field. It is
        // cleared before detection, so one key press leads to at most one run and typed characters
        // lead to none.
        if (!FListNavigated) return;
        FListNavigated = false;
        SetCharCodeInfo();
    });
    connect(FileNameComboBox, &QComboBox::activated, this, [this] {
        // Choosing an entry detects the encoding itself, so a flag left by a navigation key is
        // dropped to avoid detecting again at the next text change.
        FListNavigated = false;
        SetCharCodeInfo();
    });
    for (QComboBox* c : {FileNameComboBox, CharCodeComboBox}) {
        c->installEventFilter(this);
        // The encoding list is not editable and has no line edit, hence the null test.
        if (c->lineEdit()) c->lineEdit()->installEventFilter(this);
    }

    ShowCursor(this, 0);
    ReportErrors(kUnit, "FormCreate", this, [&] {
        // Must come before RegisRead: loading the history empties the edit field, and RegisRead
        // fills in the stored name only if the field is empty.
        LoadTextComboBoxes();
        RegisRead();
    });
}

// The trimmed name used for the file tests; a field holding just blanks counts as empty.
QString TGetOpenFileNameForm::Name() const { return FileNameComboBox->currentText().trimmed(); }

void TGetOpenFileNameForm::LoadTextComboBoxes() {
    LoadTextComboBox(FileNameComboBox, HistoryFile());
    FileNameComboBox->setEditText(QString());
}

void TGetOpenFileNameForm::SetTextComboBoxes() {
    // File names compare exactly here.
    SetTextComboBox(FileNameComboBox, true);
}

void TGetOpenFileNameForm::SaveTextComboBoxes() { SaveTextComboBox(FileNameComboBox, HistoryFile()); }

void TGetOpenFileNameForm::RegisRead() {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
    // A name already in the field takes precedence over the stored one.
    if (FileNameComboBox->currentText().isEmpty()) {
        QString s;
        StringNameRead(QStringLiteral("FileName"), QString(), s);
        FileNameComboBox->setEditText(s);
    }
    // The stored index is only kept here; CalcCharCode applies it at its first successful
    // detection. With 12 items the valid range is 0 to 11, so -1 or 12 falls back to 0.
    InitItemIndex = IntegerRead(QStringLiteral("CharCode"), 0);
    if (InitItemIndex < 0 || InitItemIndex >= CharCodeComboBox->count()) InitItemIndex = 0;
    SameDirCheck->setChecked(BoolRead(QStringLiteral("SameDir"), true));
    SameExtCheck->setChecked(BoolRead(QStringLiteral("SameExt"), true));
    RefFolderCheck->setChecked(BoolRead(QStringLiteral("RefFolder"), false));
}

// Deletes the key before writing, which also removes the three options; done restores them through
// RegisWriteA shortly afterwards.
void TGetOpenFileNameForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    if (reg->KeyExists(SelfRegPath_Common)) reg->DeleteKey(SelfRegPath_Common);
    if (!reg->OpenKey(SelfRegPath_Common, true)) return;
    reg->WriteString(QStringLiteral("FileName"), FileNameComboBox->currentText());
    // The list position is stored, not the encoding, so a reordered encoding list would give old
    // values another meaning.
    reg->WriteInteger(QStringLiteral("CharCode"), CharCodeComboBox->currentIndex());
}

// Adds to the key without deleting it, so after a cancel the last confirmed name and encoding
// index remain.
void TGetOpenFileNameForm::RegisWriteA() {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
    reg->WriteBool(QStringLiteral("SameDir"), SameDirCheck->isChecked());
    reg->WriteBool(QStringLiteral("SameExt"), SameExtCheck->isChecked());
    reg->WriteBool(QStringLiteral("RefFolder"), RefFolderCheck->isChecked());
}

void TGetOpenFileNameForm::RegisRead_Pos_Size(const QString& Key) { ReadPosSize(Key, 470, 200, true, false); }

void TGetOpenFileNameForm::RegisWrite_Pos_Size(const QString& Key) { WritePosSize(Key); }

// FShowing makes this run once per opening; further show events are ignored until done clears it.
void TGetOpenFileNameForm::showEvent(QShowEvent* event) {
    TDlgForm::showEvent(event);
    if (FShowing) return;
    FShowing = true;
    setWindowTitle(GetCaption(TempCaption.isEmpty() ? QStringLiteral("ファイル名の取得") : TempCaption));
    ShowCursor(this, 0);
    const int32_t item = CharCodeComboBox->currentIndex();
    // A new run starts from the selected item, so an encoding detected in an earlier run is not
    // carried over when item 0 is selected.
    AutoCharCode = item > 0 ? GetCharCodeFromIndex(item, true) : ccAuto;
    StandardForm = TempStandardForm_GetOpenFileName ? TempStandardForm_GetOpenFileName.data()
                                                    : MirezaDatas().MainForm.data();
    // Copied, so that done saves the position under the key it was read from even if the shared
    // variable changes in between.
    GetOpenFileNameShowType = TempGetOpenFileNameShowType;
    ReportErrors(kUnit, "FormShow", this,
                 [&] { RegisRead_Pos_Size(GetOpenFileNameShowTypeName(GetOpenFileNameShowType)); });
    // From now on CalcCharCode may show messages; calls made before the dialog is open stay quiet.
    Opened = true;
    FileNameComboBox->setFocus();
}

// Detects the encoding and, the first time it succeeds, also applies the stored list index. If
// item 3 was stored and the file turns out to have that same encoding, item 0 is selected; if it
// differs, item 3 is. Later calls select item 0.
bool TGetOpenFileNameForm::CalcCharCode(bool AllowMsg) {
    bool result = false;
    ReportErrors(kUnit, "CalcCharCode", this, [&] {
        const QString name = Name();
        if (!name.isEmpty() && QFileInfo(name).isFile()) {
            TCharacterCodeType code = ccNone;
            // When detection fails, the earlier encoding and the pending stored index are kept and
            // the result is false.
            if (!GetCharCode(name, code, this)) return;
            AutoCharCode = code;
            const TCharacterCodeType preferred =
                InitItemIndex <= 0 ? code : GetCharCodeFromIndex(InitItemIndex, true);
            QString codeName;
            GetCharCodeName(code, false, codeName);
            CharCodeComboBox->setItemText(0, QStringLiteral("自動 → ") + codeName);
            CharCodeComboBox->setCurrentIndex(preferred == code ? 0 : InitItemIndex);
            // Uses up the stored index, so it cannot override the encoding of the next file.
            InitItemIndex = 0;
            result = true;
            return;
        }
        if (AllowMsg && Opened)
            MessageDlgCenterPos(name.isEmpty() ? QStringLiteral("ファイル名が指定されていません。")
                                               : GetMsg_Dir_FileName(name) +
                                                     QStringLiteral("\r\nは外部ファイルが存在しません。"),
                                mtInformation, mbOKOnly, mbOK, this);
    });
    return result;
}

// The quiet counterpart of CalcCharCode: a missing file or failed detection changes nothing and
// gives no message of its own. On success it selects item 0 and does not consult the stored index.
void TGetOpenFileNameForm::SetCharCodeInfo() {
    const QString name = Name();
    TCharacterCodeType code = ccNone;
    if (name.isEmpty() || !QFileInfo(name).isFile() || !GetCharCode(name, code, this)) return;
    AutoCharCode = code;
    QString codeName;
    GetCharCodeName(code, false, codeName);
    CharCodeComboBox->setItemText(0, QStringLiteral("自動 → ") + codeName);
    CharCodeComboBox->setCurrentIndex(0);
}

// An explicit choice wins. With a virtual name the answer is ccAuto and the file is not touched;
// next comes the encoding already held, and the file is examined only if that is ccNone. The
// result is ccNone if this fails as well.
TCharacterCodeType TGetOpenFileNameForm::GetUseCharCode() {
    const int32_t item = CharCodeComboBox->currentIndex();
    if (item > 0) return GetCharCodeFromIndex(item, true);
    if (UseVirtualFileName) return ccAuto;
    if (AutoCharCode != ccNone) return AutoCharCode;
    const QString name = Name();
    TCharacterCodeType code = ccNone;
    if (name.isEmpty() || !QFileInfo(name).isFile() || !GetCharCode(name, code, this)) return ccNone;
    return code;
}

void TGetOpenFileNameForm::MsgNoFileName() {
    IsFileNameNothing(QString(), MirezaDatas().DoBeeping, this);
    FileNameComboBox->setFocus();
}

// Start folder, extension and filter are settled from the current name and the stored values
// before the dialog is created. The chosen path is then judged by TakeChosenFile, so a cancel
// changes neither the name nor the stored dialog values.
void TGetOpenFileNameForm::ShowOpenDialog() {
    ReportErrors(kUnit, "ReferBtnClick", this, [&] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        // 1.
        QString dir, ext, filterText;
        int32_t filterIndex = 1;
        ReadReg_Dialog(kDialogKey, dir, ext, filterText, filterIndex);
        const QString name = Name();
        // 2.
        if ((!SameDirCheck->isChecked() || name.isEmpty()) && RefFolderCheck->isChecked()) main->Set_OpenDir(dir);
        // 4.
        QString start;
        // For an existing folder "work" and the name "work/a.log", browsing starts in "work". If
        // that folder is missing or the option is off, the stored folder is used, and after that
        // the application's data folder.
        if (SameDirCheck->isChecked() && !name.isEmpty() && QFileInfo(QFileInfo(name).absolutePath()).isDir())
            start = QFileInfo(name).absolutePath();
        else if (!dir.isEmpty())
            start = dir;
        else
            start = GetAppDataDir();
        // 5.
        const QString nameExt = QFileInfo(name).suffix();
        // With the name "a.log" the extension becomes ".log". A name without a suffix keeps the
        // stored extension, and ".txt" is the last resort.
        if (SameExtCheck->isChecked() && !name.isEmpty() && !nameExt.isEmpty()) ext = u'.' + nameExt;
        if (ext.isEmpty()) ext = QStringLiteral(".txt");
        if (!ext.startsWith(u'.')) ext.prepend(u'.');
        const QString filter = CommonOptionDatas().OpenFileTypeFilter;
        // Filter positions count from 1 here, while the entries list counts from 0, hence the
        // index - 1 below. An extension found in no filter selects the first one.
        int32_t index = IndexOfFilter(filter, QStringLiteral("*") + ext);
        if (index < 1) index = 1;
        const QStringList entries = FileDialogFilters(filter, true);
        // 3.
        QFileDialog dialog(this, QStringLiteral("ファイル名を指定してください"));
        dialog.setObjectName(QStringLiteral("OpenDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        // A name that does not exist must get through, because FileExistsCheck decides about it in
        // TakeChosenFile.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setDirectory(start);
        dialog.setNameFilters(entries);
        dialog.selectNameFilter(entries.value(index - 1));
        dialog.selectFile(QStringLiteral("*") + ext);
        // 6.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        // indexOf returns -1 for an unknown filter, which becomes 0 here and is replaced by 1 in
        // the calls below.
        const int32_t chosen = int32_t(entries.indexOf(dialog.selectedNameFilter())) + 1;
        QString description;
        GetFilterFromFilterIndex(filter, chosen > 0 ? chosen : 1, description);
        TakeChosenFile(dialog.selectedFiles().first(), chosen > 0 ? chosen : 1, description);
    });
}

// Continues with the link's target instead of the link. A refusal returns before anything is
// stored, so the name field and the remembered folder stay unchanged.
void TGetOpenFileNameForm::TakeChosenFile(const QString& FileName, int32_t FilterIndex, const QString& FilterText) {
    ReportErrors(kUnit, "ReferBtnClick", this, [&] {
        QString file;
        FileName_CheckLink(FileName, file);
        // 7.
        const bool exists = QFileInfo(file).isFile();
        // With the box checked the file has to be one that can be opened; with it unchecked a
        // missing file merely needs the user's consent.
        if (FileExistsCheck->isChecked()) {
            if (!CanOpenFile_Msg(file, MirezaDatas().DoBeeping, this)) return;
        } else if (!exists &&
                   MessageDlgCenterPos(GetMsg_Dir_FileName(file) +
                                           QStringLiteral("\r\n上記のファイルは実在しませんが、\r\nよろしいですか?"),
                                       mtConfirmation, mbYesNo, mbYes, this) != mrYes) {
            return;
        }
        // 8.
        const QString suffix = QFileInfo(file).suffix();
        // The extension is stored with its dot, ".log" for "a.log", or as an empty string if there
        // is no suffix, the form ShowOpenDialog starts from.
        WriteReg_Dialog(kDialogKey, QFileInfo(file).absolutePath(), suffix.isEmpty() ? QString() : u'.' + suffix,
                        FilterText, FilterIndex);
        if (TEditorMainForm* main = EditorMainForm()) main->RegisWrite_OpenDir(file);
        FileNameComboBox->setEditText(file);
        // Setting the text does not by itself start a detection, so it is requested here, provided
        // there is a file to examine.
        if (exists) SetCharCodeInfo();
    });
}

void TGetOpenFileNameForm::ViewFileBtnClick() {
    ReportErrors(kUnit, "ViewFileBtnClick", this, [&] {
        const QString name = Name();
        if (IsFileNameNothing(name, MirezaDatas().DoBeeping, this)) {
            FileNameComboBox->setFocus();
            return;
        }
        // Tells the viewer who opened it and must be set before ViewFile is called.
        TempViewFileType() = vfGetOpenFileName;
        QString line;
        ViewFile(name, GetUseCharCode(), -1, 0, 3, 0, this, line);
    });
}

void TGetOpenFileNameForm::FileNameListEditBtnClick() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    const QString before = FileNameComboBox->currentText();
    // The list editor learns its owner from this variable, so it is set before the form opens.
    TempStandardForm_ListEdit = this;
    main->ShowListEditForm(ltGO_FileName, FileNameListEditBtn, this);
    // The edited history is saved at once instead of waiting for the dialog to close; detection
    // follows only if the name in the field changed.
    ReportErrors(kUnit, "FileNameListEditBtnClick", this, [&] { SaveTextComboBoxes(); });
    if (FileNameComboBox->currentText() != before) SetCharCodeInfo();
}

void TGetOpenFileNameForm::ShowHelp() {
    update();
    DoShowHelp(kHelpContext);
}

// Stores the name and encoding index only after both tests have passed, so a refused name does not
// replace the last valid one. The answer is passed out through ok, as the lambda's returns do not
// leave the method.
bool TGetOpenFileNameForm::Check() {
    bool ok = false;
    ReportErrors(kUnit, "Check", this, [&] {
        const QString name = Name();
        if (name.isEmpty()) {
            MsgNoFileName();
            return;
        }
        if (!CanOpenFile_Msg(name, MirezaDatas().DoBeeping, this)) {
            FileNameComboBox->setFocus();
            return;
        }
        RegisWrite();
        ok = true;
    });
    return ok;
}

// With FileExistsCheck off, Check is skipped, and with it both the file test and RegisWrite. The
// results are set before accept, because accept runs done and closes the dialog.
void TGetOpenFileNameForm::Exec() {
    if (FileExistsCheck->isChecked() && !Check()) return;
    GetOpenFileNameResult = true;
    ResultFileName = FileNameComboBox->currentText();
    ResultCharCode = GetUseCharCode();
    accept();
}

// Clears the results first; the base call still passes through done, so the history and options
// are saved on cancel too.
void TGetOpenFileNameForm::reject() {
    GetOpenFileNameResult = false;
    ResultCharCode = ccNone;
    TDlgForm::reject();
}

void TGetOpenFileNameForm::done(int r) {
    ReportErrors(kUnit, "FormClose", this, [&] {
        // The current name has to be in the list before the list is written to its file.
        SetTextComboBoxes();
        SaveTextComboBoxes();
        RegisWriteA();
        if (StandardForm) RegisWrite_Pos_Size(GetOpenFileNameShowTypeName(GetOpenFileNameShowType));
    });
    // Allows the next showEvent to set up the dialog afresh if the same form object is opened
    // again.
    FShowing = false;
    TDlgForm::done(r);
}

bool TGetOpenFileNameForm::eventFilter(QObject* Watched, QEvent* Event) {
    const bool inName = Watched == FileNameComboBox || Watched == FileNameComboBox->lineEdit();
    // A navigation key that changed no text leaves the flag set; dropping it on a focus change
    // keeps it from affecting later input.
    if (inName && (Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut)) FListNavigated = false;
    if (Event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(Event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            Exec();
            return true;
        }
        // Taken before the combo box sees it, which would open its list on F4.
        if (inName && k->key() == Qt::Key_F4 && k->modifiers() == Qt::NoModifier) {
            SetCharCodeInfo();
            return true;
        }
        // The key is only noted, not consumed: the combo box still has to move to the entry, and
        // the text change that follows triggers the detection.
        if (inName && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || k->key() == Qt::Key_PageUp ||
                       k->key() == Qt::Key_PageDown))
            FListNavigated = true;
    }
    return TDlgForm::eventFilter(Watched, Event);
}

// Handles the function keys that no child widget used; other keys, such as Escape, go on to the
// base class.
void TGetOpenFileNameForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_F1: ShowHelp(); return;
    case Qt::Key_F2: Exec(); return;
    case Qt::Key_F5: ShowOpenDialog(); return;
    case Qt::Key_F8: ViewFileBtnClick(); return;
    default: break;
    }
    TDlgForm::keyPressEvent(event);
}
