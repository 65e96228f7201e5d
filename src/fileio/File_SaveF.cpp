/*
 * Lets the user choose the name and format options for a save, and hands the choice back as result
 * fields; writing the document itself is left to the caller. An opener fills the public input
 * fields and the shared FileSaveDatas record, then showEvent merges them with the registry
 * settings of that kind of save and resets the record's opener entries. The name comes from
 * typing, the history list or the file dialog, and Exec runs it through its checks before it fills
 * the results and accepts. Whichever way the dialog closes, done stores the history, options and
 * position. AskSaveFileName offers the same file dialog to other windows without this form.
 */
#include "File_SaveF.h"
#include "editor/store/LineEndCodeSetF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "File_OpenF.h"
#include "M_CharCodes.h"
#include "M_FileNames.h"
#include "M_FileUtils.h"
#include "M_Msgs.h"
#include "M_OpeCtrls.h"
#include "Mireza_Regis.h"
#include "Mireza_Stds.h"
#include "Mireza_Utils.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors_Types.h"
#include "editor/store/Editors_Utils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/CommonOptionDatas.h"
#include "shell/EditorMainF.h"
#include "tools/ListEditF.h"
#include "shell/Mireza_AppDirs.h"
#include "shell/Mireza_Datas.h"
#include "workfolders/WorkFilerF.h"
#include "platform/LineEnds.h"

namespace {
// The height is a lower limit: the constructor takes the larger of this and what the layout needs.
const int kWidth = 435, kHeight = 250;
const char* const kUnit = "File_SaveF";
// One list file serves loading in the constructor, the write after list editing and the write in
// done.
QString HistoryFile() { return GetComboBoxListDir() + QStringLiteral("FSA_FileNameComboBox.cbl"); }

// The C1 box is usable unless the documents of the current command keep their work files in
// Shift_JIS, which cannot carry C1 codes; a disabled box is unchecked.
void SetCtrlCode_1_Enabled(QCheckBox* Check)
{
    // Starts as true so that the box stays usable when there is no main window, no editors or no
    // common data to ask.
    bool enabled = true;
    if (TEditorMainForm* main = EditorMainForm())
        if (TEditors* editors = main->GetEditors())
            if (TCommonData* c = editors->CommonDatas()) enabled = c->C_WorkFileCharCode != ccShift_JIS;
    Check->setEnabled(enabled);
    if (!enabled) Check->setChecked(false);
}
}  // namespace

// The record is built on first use and lives until the program ends, so openers and the dialog can
// exchange values through it without owning it.
TFileSaveDatas& FileSaveDatas()
{
    static TFileSaveDatas datas;
    return datas;
}

QString GetFileSaveShowTypeName(uint8_t ShowType)
{
    // Indexed directly by the show type, so the order must follow TFileSaveShowType, and a new
    // enum value needs a name here as well as a new upper limit in the test below.
    static const char* const names[] = {"Main",     "DSL",     "WorkFiler", "WorkFiler_Save_Plural_Confirm",
                                        "SaveChangedFiles", "MainSel", "DSLSel"};
    return ShowType <= fssDSLSel ? QLatin1String(names[ShowType]) : QString();
}

QString SaveFileFilter()
{
    return CommonOptionDatas().SaveFileTypeFilter;
}

// With a filter whose extension is ".txt", "memo", "memo." and "memo.*" all become "memo.txt",
// while "memo.log" is returned as it is.
QString WithFilterExtension(const QString& Name, const QString& Description)
{
    // The dot is looked for in the last path part, so a dot in a folder name, as in "a.b/memo",
    // does not count as an extension.
    const QString fileName = QFileInfo(Name).fileName();
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString ext = dot < 0 ? QString() : fileName.mid(dot);
    if (!ext.isEmpty() && ext != QStringLiteral(".") && ext != QStringLiteral(".*")) return Name;
    QString filterExt;
    GetExtFromFilter(Description, filterExt);
    // A filter without one definite extension, such as an all-files mask, has nothing to append.
    if (filterExt.isEmpty() || filterExt == QStringLiteral(".*") || filterExt.contains(u'*')) return Name;
    // ext is the tail of Name, so cutting its length from the end keeps the folder part: "memo.*"
    // has 6 characters, loses 2 and gets ".txt" after "memo".
    return Name.left(Name.size() - ext.size()) + filterExt;
}

QString AskSaveFileName(QWidget* Owner, const QString& Title, const QString& RegName, const QString& BoxName,
                        bool RefFolder, bool AddToHistory) {
    QString dir, ext, filterText;
    int32_t filterIndex = 1;
    ReadReg_Dialog(RegName, dir, ext, filterText, filterIndex);
    TEditorMainForm* main = EditorMainForm();
    // Comes after the registry read so that a folder picked here takes the place of the stored
    // one.
    if (RefFolder && main) main->Set_OpenDir(dir);
    if (dir.isEmpty() && !BoxName.isEmpty()) dir = QFileInfo(BoxName).absolutePath();
    // Also catches a stored folder that has since been deleted or is on a drive that is gone; the
    // box's folder is not tried again in that case.
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
    if (ext.isEmpty()) ext = QStringLiteral(".txt");
    const QStringList qtFilters = FileDialogFilters(SaveFileFilter(), false);
    QString chosen, chosenFilter;
    // Each round builds a new dialog with the same folder and suggested name, but filterIndex
    // carries over, so the filter chosen last stays selected after a refused extension.
    for (;;) {
        QFileDialog dlg(Owner, Title, dir);
        dlg.setObjectName(QStringLiteral("SaveDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        // The dialog itself does not ask about overwriting; this function just returns a name,
        // even if that file exists.
        dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setNameFilters(qtFilters);
        // filterIndex counts from 1 as in the registry, the list from 0: index 2 selects
        // qtFilters[1]. A stored index beyond the list leaves the dialog's own selection.
        if (filterIndex >= 1 && filterIndex <= qtFilters.size()) dlg.selectNameFilter(qtFilters[filterIndex - 1]);
        dlg.selectFile(BoxName.isEmpty() ? QStringLiteral("*") + ext : QFileInfo(BoxName).fileName());
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
        chosenFilter = dlg.selectedNameFilter();
        // indexOf gives -1 for an unknown filter, which becomes 0 and is raised to 1, the first
        // filter.
        filterIndex = std::max<int32_t>(1, int32_t(qtFilters.indexOf(chosenFilter)) + 1);
        chosen = WithFilterExtension(dlg.selectedFiles().first(), chosenFilter);
        if (MessageFileExt(chosen, ext)) break;
    }
    const QFileInfo info(chosen);
    // suffix() is the text after the last dot without the dot, so it is put back: "a.tar.gz"
    // stores ".gz".
    WriteReg_Dialog(RegName, info.absolutePath(), info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix(),
                    chosenFilter, filterIndex);
    if (AddToHistory && main) main->RegisWrite_OpenDir(chosen);
    QString target;
    // The link is followed after storing, so the registry keeps the folder the user browsed while
    // the caller gets the link's target.
    FileName_CheckLink(chosen, target);
    return target;
}

TFile_SaveForm::TFile_SaveForm(QWidget* Owner) : TDlgForm(Owner)
{
    setObjectName(QStringLiteral("File_SaveForm"));
    WindowSizeChangeType = 1;
    TempCaption = QStringLiteral("名前をつけて保存");
    setWindowTitle(GetCaption(TempCaption));
    auto named = [](auto* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto button = [this, &named](const char* name, const QString& text) {
        auto* b = named(new QPushButton(text, this), name);
        // With auto-default off, QDialog does not make a focused button the default one; Enter is
        // handled by keyPressEvent and eventFilter, which run Exec.
        b->setAutoDefault(false);
        return b;
    };
    auto* nameLabel = new QLabel(QStringLiteral("ファイル名(&T) "), this);
    FileNameComboBox = named(new QComboBox(this), "FileNameComboBox");
    FileNameComboBox->setEditable(true);
    // Typed text is not added by the box itself; AddList_ComboBox does that in Exec and done.
    FileNameComboBox->setInsertPolicy(QComboBox::NoInsert);
    nameLabel->setBuddy(FileNameComboBox);
    FileNameListEditBtn = button("FileNameListEditBtn", QStringLiteral("…"));
    ReferBtn = button("ReferBtn", QStringLiteral("参 照(&Y)"));
    auto* codeLabel = new QLabel(QStringLiteral("文字コード(&G) "), this);
    CharCodeComboBox = named(new QComboBox(this), "CharCodeComboBox");
    // Item 0 stands for the document's present encoding; showEvent appends the encoding's name. It
    // shifts the real encodings by one place, which GetCurrentCharCode takes into account.
    CharCodeComboBox->addItem(QStringLiteral("現状 "));
    CharCodeComboBox->addItems(CharCodeItemNames());
    CharCodeComboBox->setCurrentIndex(0);
    codeLabel->setBuddy(CharCodeComboBox);
    ChangeFileNameCheck = named(new QCheckBox(QStringLiteral("ファイル名変更(&M)"), this), "ChangeFileNameCheck");
    ChangeFileNameCheck->setChecked(true);
    RefFolderCheck = named(new QCheckBox(QStringLiteral("フォルダ指定く(&H)"), this), "RefFolderCheck");
    LineEndCodeGroupBox = named(new QGroupBox(QStringLiteral(" 改行コード "), this), "LineEndCodeGroupBox");
    LineEndCode_CRLF_Label = named(new QLabel(LineEndCodeGroupBox), "LineEndCode_CRLF_Label");
    LineEndCode_CR_Label = named(new QLabel(LineEndCodeGroupBox), "LineEndCode_CR_Label");
    LineEndCode_LF_Label = named(new QLabel(LineEndCodeGroupBox), "LineEndCode_LF_Label");
    LineEndCodeBtn = named(new QPushButton(QStringLiteral("設定(&J)"), LineEndCodeGroupBox), "LineEndCodeBtn");
    LineEndCodeBtn->setAutoDefault(false);
    LineEndCode_InvalidCheck =
        named(new QCheckBox(QStringLiteral("無効(&U)"), LineEndCodeGroupBox), "LineEndCode_InvalidCheck");
    LineEndCode_InvalidCheck->setChecked(plat::kDefaultIsInvalidLineEndCode);
    {
        auto* g = new QGridLayout(LineEndCodeGroupBox);
        const QString heads[] = {QStringLiteral("CRLF  → "), QStringLiteral("CR    → "), QStringLiteral("LF    → ")};
        QLabel* results[] = {LineEndCode_CRLF_Label, LineEndCode_CR_Label, LineEndCode_LF_Label};
        for (int i = 0; i < 3; ++i) {
            g->addWidget(new QLabel(heads[i], LineEndCodeGroupBox), i, 0);
            g->addWidget(results[i], i, 1);
        }
        g->addWidget(LineEndCodeBtn, 0, 2);
        g->addWidget(LineEndCode_InvalidCheck, 1, 2);
    }
    CtrlCodeGroup = named(new QGroupBox(QStringLiteral(" 制御コード "), this), "CtrlCodeGroup");
    CtrlCode_0_Check =
        named(new QCheckBox(QStringLiteral("C0 ： 0x00 ～ 0x1F(&I)"), CtrlCodeGroup), "CtrlCode_0_Check");
    CtrlCode_1_Check =
        named(new QCheckBox(QStringLiteral("C1 ： 0x80 ～ 0x9F(&K)"), CtrlCodeGroup), "CtrlCode_1_Check");
    CtrlCode_0_Check->setChecked(true);
    CtrlCode_1_Check->setChecked(true);
    {
        auto* v = new QVBoxLayout(CtrlCodeGroup);
        v->addWidget(CtrlCode_0_Check);
        v->addWidget(CtrlCode_1_Check);
    }
    ShowMsg_FinishCheck = named(new QCheckBox(QStringLiteral("終了メッセージ(&Z)"), this), "ShowMsg_FinishCheck");
    OkBtn = button("OkBtn", QStringLiteral("OK(&/)"));
    CancelBtn = button("CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = button("HelpBtn", QStringLiteral("ヘルプ"));

    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(FileNameComboBox, 1);
    nameRow->addWidget(FileNameListEditBtn);
    nameRow->addWidget(ReferBtn);
    layout->addLayout(nameRow);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(codeLabel);
    codeRow->addWidget(CharCodeComboBox, 1);
    codeRow->addWidget(ChangeFileNameCheck);
    codeRow->addWidget(RefFolderCheck);
    layout->addLayout(codeRow);
    auto* groups = new QHBoxLayout;
    groups->addWidget(LineEndCodeGroupBox, 1);
    groups->addWidget(CtrlCodeGroup);
    layout->addLayout(groups);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ShowMsg_FinishCheck);
    buttons->addStretch(1);
    for (QPushButton* b : {OkBtn, CancelBtn, HelpBtn}) buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(FileNameListEditBtn, &QPushButton::clicked, this, [this] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        // Handed over before the list editor opens; after the call returns, the items of the box
        // are written to the history file at once instead of waiting for the dialog to close.
        TempStandardForm_ListEdit = this;
        main->ShowListEditForm(ltFSA_FileName, FileNameListEditBtn, this);
        ReportErrors(kUnit, "FileNameListEditBtnClick", this, [&] { SaveTextComboBox(FileNameComboBox, HistoryFile()); });
    });
    connect(OkBtn, &QPushButton::clicked, this, &TFile_SaveForm::Exec);
    connect(CancelBtn, &QPushButton::clicked, this, &TFile_SaveForm::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60108000); });
    connect(ReferBtn, &QPushButton::clicked, this, &TFile_SaveForm::ShowSaveDialog);
    connect(LineEndCodeBtn, &QPushButton::clicked, this, &TFile_SaveForm::LineEndCodeBtnClick);
    // clicked reports user actions but not setChecked, so code that changes this box must refresh
    // the labels itself, as showEvent does.
    connect(LineEndCode_InvalidCheck, &QCheckBox::clicked, this, &TFile_SaveForm::RefreshLineEndLabels);
    // Unlike clicked, this signal also fires when code changes the index. It is connected after
    // the list is filled, so building the list does not trigger it.
    connect(CharCodeComboBox, &QComboBox::currentIndexChanged, this, [this] {
        ResultCharCode = GetCurrentCharCode();
        RefreshLineEndLabels();
    });
    // In an editable box the keys normally arrive at the inner line edit, so both objects need the
    // filter.
    FileNameComboBox->installEventFilter(this);
    if (FileNameComboBox->lineEdit()) FileNameComboBox->lineEdit()->installEventFilter(this);
    CharCodeComboBox->installEventFilter(this);
    ReportErrors(kUnit, "FormCreate", this, [&] { LoadTextComboBox(FileNameComboBox, HistoryFile()); });
    // Clears whatever loading the history left in the edit field; showEvent puts in the real name.
    FileNameComboBox->setEditText(QString());
    setMinimumWidth(kWidth);
    // A layout needing 280 pixels gives 280, one needing 230 gives 250. The height is then fixed,
    // while the width may grow from its minimum.
    setFixedHeight(std::max(kHeight, sizeHint().height()));
    resize(kWidth, height());
}

// Selection and disk-search saves keep their settings apart from all other kinds, which share one
// key. SaveFileType must therefore be set before the dialog is shown, because showEvent picks the
// key.
QString TFile_SaveForm::RegKeyName() const
{
    switch (SaveFileType) {
    case ftSelect: return QStringLiteral("SaveFile\\Select");
    case ftDiskSearch: return QStringLiteral("SaveFile\\DiskSearch");
    default: return QStringLiteral("SaveFile\\File");
    }
}

// Names the key of the file dialog's folder and filter, separate from this form's own settings.
// For a kind without a key the result is empty: ShowSaveDialog then reads nothing but stores under
// the plain-file key.
QString TFile_SaveForm::DialogRegName() const
{
    switch (SaveFileType) {
    case ftClosing:
    case ftPlane: return QStringLiteral("SaveFileAs_Plane\\");
    case ftSelect: return QStringLiteral("SaveFileAs_Select\\");
    case ftDiskSearch: return QStringLiteral("SaveFileAs_DiskSearch\\");
    default: return {};
    }
}

void TFile_SaveForm::showEvent(QShowEvent* event)
{
    TDlgForm::showEvent(event);
    // Must come first, because the reads below and the writes in Exec and done go to the key
    // selected here.
    SetSelfRegPath(RegKeyName());
    // Without an original encoding, a preset ResultCharCode is taken if it lies between
    // ccShift_JIS and ccUTF7 in the enum; any other value becomes ccShift_JIS.
    if (OriginalCharCode == ccNone)
        OriginalCharCode = ResultCharCode >= ccShift_JIS && ResultCharCode <= ccUTF7 ? ResultCharCode : ccShift_JIS;
    // The original name wins over a preset result name; the name stored by an earlier save is read
    // below if both are empty.
    QString name = OriginalFileName.isEmpty() ? ResultFileName : OriginalFileName;
    if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath_Common, true)) {
        if (name.isEmpty()) StringNameRead(QStringLiteral("FileName"), QString(), name);
        RefFolderCheck->setChecked(BoolRead(QStringLiteral("RefFolder"), false));
        // A disabled or hidden box keeps its present state instead of taking the stored one.
        if (ChangeFileNameCheck->isEnabled() && ChangeFileNameCheck->isVisible())
            ChangeFileNameCheck->setChecked(BoolRead(QStringLiteral("ChangeFileName"), true));
        CtrlCode_0_Check->setChecked(BoolRead(QStringLiteral("CtrlCode_0"), true));
        CtrlCode_1_Check->setChecked(BoolRead(QStringLiteral("CtrlCode_1"), true));
        UseLineEndCodeSet = IntegerRead(QStringLiteral("LineEndCodeSet"), -1);
        IsInvalidLineEndCode =
            BoolRead(QStringLiteral("IsInvalidLineEndCode"), plat::kDefaultIsInvalidLineEndCode);
    }
    FileNameComboBox->setEditText(name);
    // Remembered so that Exec can refuse the unchanged provisional name of a new file.
    if (IsNewFileSavingAs) NewFileName = OriginalFileName;
    QString codeName;
    GetCharCodeName(OriginalCharCode, false, codeName);
    CharCodeComboBox->setItemText(0, QStringLiteral("現状 → ") + codeName);
    // If the index really changes, the connected handler runs and sets ResultCharCode; if it was 0
    // already, nothing fires, so the result is set explicitly on the next line.
    CharCodeComboBox->setCurrentIndex(0);
    ResultCharCode = OriginalCharCode;
    // The shared values are copied into the form before they are reset below, since done needs
    // them again to store the position.
    StandardForm = FileSaveDatas().TempStandardForm_FileSave;
    if (!StandardForm) StandardForm = MirezaDatas().MainForm;
    FileSaveShowType = FileSaveDatas().TempFileSaveShowType;
    // The next opener sets its own.
    FileSaveDatas().TempFileSaveShowType = fssMain;
    FileSaveDatas().TempStandardForm_FileSave = nullptr;
    const QString posName = GetFileSaveShowTypeName(FileSaveShowType);
    // A stored position is used when the opener is of a known type and there is a window to relate
    // it to; done tests the same two conditions before writing.
    if (posName.isEmpty() || !StandardForm)
        CenterOnDialogParentOnce();
    else
        ReadPosSize(posName, kWidth, height(), true, false);
    LineEndCode_InvalidCheck->setChecked(IsInvalidLineEndCode);
    RefreshLineEndLabels();
    // Runs after the stored state was restored, because it unchecks a disabled box; in the
    // opposite order a stored "true" would check it again.
    SetCtrlCode_1_Enabled(CtrlCode_1_Check);
    const TShellDatas& s = ShellDatas();
    // Saving a selection and saving a whole file have separate finish-message flags; done writes
    // back to the same one.
    ShowMsg_FinishCheck->setChecked(SaveFileType == ftSelect ? s.ShowMsg_Finish_SaveSel : s.ShowMsg_Finish_SaveAs);
    FileNameComboBox->setFocus();
}

// Needed after a change of encoding or of the invalid box, and once on showing. A change of the
// set is shown by LineEndCodeBtnClick through the labels it passes on.
void TFile_SaveForm::RefreshLineEndLabels()
{
    SetLineEndCodeTypes(GetCurrentCharCode(), UseLineEndCodeSet, LineEndCode_InvalidCheck, LineEndCodeBtn,
                        LineEndCode_CRLF_Label, LineEndCode_CR_Label, LineEndCode_LF_Label);
}

void TFile_SaveForm::LineEndCodeBtnClick()
{
    // The opener type and window are placed in the shared record before the call that uses the
    // line-end settings, the same hand-over this dialog has with its own openers.
    LineEndCodeSetDatas().TempLineEndCodeSetShowType = SaveFileType == ftSelect ? lecssSaveSel : lecssFileSave;
    LineEndCodeSetDatas().TempStandardForm_LineEndCodeSet = this;
    UseLineEndCodeSet = GetLineEndCodeTypes(this, GetCurrentCharCode(), UseLineEndCodeSet, LineEndCode_CRLF_Label,
                                            LineEndCode_CR_Label, LineEndCode_LF_Label, false);
}

TCharacterCodeType TFile_SaveForm::GetCurrentCharCode() const
{
    const int32_t i = CharCodeComboBox->currentIndex();
    const TCharacterCodeType original = OriginalCharCode == ccNone ? ccShift_JIS : OriginalCharCode;
    // An index of -1, nothing selected, counts as item 0. Before showEvent has settled the
    // original encoding, ccNone is answered as ccShift_JIS.
    return i <= 0 ? original : GetCharCodeFromIndex(i, true);
}

// Each return inside the block ends the whole attempt. Refusals leave the dialog open for another
// try, and the cancelling answer to the existing-file question closes it without a result.
void TFile_SaveForm::Exec()
{
    ReportErrors(kUnit, "Exec", this, [&] {
        const QString name = FileNameComboBox->currentText().trimmed();
        // 1.
        if (name.isEmpty()) return;
        // 2.
        if (IsNewFileSavingAs && name == NewFileName) {
            DoMessageBeep(0x40);
            MessageDlgCenterPos(GetMsg_Dir_FileName(name) + QStringLiteral("\r\n新しい名前をつけてください。"),
                                mtInformation, mbOKOnly, mbOK, this);
            FileNameComboBox->setFocus();
            return;
        }
        // A selection is written to its own file, so it does not rename the document, whatever the
        // box says.
        const bool renaming = SaveFileType != ftSelect && ChangeFileNameCheck->isChecked();
        // The in-use test is made just for a rename to a different name; a nonzero answer sends
        // the user back to the name box.
        if (renaming && name != OriginalFileName && GetUsingTypeB(name, this) != 0) {
            FileNameComboBox->setFocus();
            return;
        }
        // 3.
        if (!CanSaveFile_Msg(name, IsDoBeep(), this)) return;
        // 4.
        const bool exists = QFileInfo::exists(name);
        // 5.
        DoChangeFileName = renaming && !OriginalFileName.isEmpty() && name != OriginalFileName;
        // Cleared on every attempt, so that a consent given for an earlier name does not carry
        // over to this one.
        FileSaveDatas().DoSaveAsAnotherName = false;
        // 6.
        if (DoChangeFileName) {
            TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
            // An index of 0 or more means the new name already has an entry in the work file list,
            // so the document cannot take it over. The user may still save under that name:
            // renaming is then switched off and the shared flag tells the caller why.
            if (panel && panel->GetWorkFileListIndex(name) >= 0) {
                const QString dirName = GetMsg_Dir_FileName(name);
                const QString msg = dirName + QStringLiteral("\r\nは既にワークファイルフォルダが存在しますので、\r\n") +
                                    OriginalFileName + QStringLiteral("\r\nの名前を変更することはできません。\r\n\r\nしかし、\r\n") +
                                    dirName + QStringLiteral("\r\nのファイル名で保存することはできます。\r\n\r\n実行しますか？");
                if (MessageDlgCenterPos(msg, mtConfirmation, mbYesNo, mbYes, this) != mrYes) return;
                DoChangeFileName = false;
                FileSaveDatas().DoSaveAsAnotherName = true;
            }
        }
        // 7.
        if (TRegistry* reg = AppRegistry()) {
            // Deleting the key drops values not written again below. RefFolder and ChangeFileName
            // are among them and come back when done writes them. All this happens before the
            // existing-file question, so the choices are kept even if that is answered with
            // cancel.
            if (reg->KeyExists(SelfRegPath_Common)) reg->DeleteKey(SelfRegPath_Common);
            if (reg->OpenKey(SelfRegPath_Common, true)) {
                reg->WriteString(QStringLiteral("FileName"), name);
                reg->WriteInteger(QStringLiteral("LineEndCodeSet"), UseLineEndCodeSet);
                reg->WriteBool(QStringLiteral("CtrlCode_0"), CtrlCode_0_Check->isChecked());
                // The box is unchecked by force while disabled, so that state is not stored; with
                // the key just deleted, the next dialog finds no value and uses the default,
                // checked.
                if (CtrlCode_1_Check->isEnabled())
                    reg->WriteBool(QStringLiteral("CtrlCode_1"), CtrlCode_1_Check->isChecked());
                reg->WriteBool(QStringLiteral("IsInvalidLineEndCode"), LineEndCode_InvalidCheck->isChecked());
            }
        }
        // 8. and 9.
        ResultSaveType = 0;
        ResultSerialNumberFormat.clear();
        if (exists) {
            OpeCtrlsDatas().TempSave_Single_ConfirmShowType = sscsFileSave;
            OpeCtrlsDatas().TempStandardForm_SaveSingle = this;
            QString format;
            const uint8_t answer = Do_Save_Single(format, name, GetCurrentCharCode(), this);
            // Answer 0 goes on with save type 0 and answer 4 with save type 2; answer 3 keeps the
            // dialog open with a caption asking for another name, and the rest end it without a
            // result.
            switch (answer) {
            case 0: break;
            case 4: ResultSaveType = 2; break;
            case 3:
                SaveFileAnotherName = true;
                TempCaption = QStringLiteral("名前をつけて保存：他の名前に変えてください");
                setWindowTitle(GetCaption(TempCaption));
                FileNameComboBox->setFocus();
                return;
            default:
                File_SaveResult = false;
                ResultCharCode = ccNone;
                TDlgForm::reject();
                return;
            }
            // Reached for answers 0 and 4, the two that go on with the save.
            ResultSerialNumberFormat = format;
        }
        // 10.
        File_SaveResult = true;
        AddList_ComboBox(name, FileNameComboBox, false, false);
        ResultFileName = name;
        ResultCharCode = GetCurrentCharCode();
        // The value -10 tells the caller that line-end conversion is switched off: with set 2
        // chosen, a checked box gives -10 and an unchecked one gives 2.
        ResultLineEndCodeSet = LineEndCode_InvalidCheck->isChecked() ? -10 : UseLineEndCodeSet;
        ResultCtrlCodeSet = GetCtrlCodeSet(CtrlCode_0_Check->isChecked(), CtrlCode_1_Check->isChecked());
        accept();
    });
}

// Just fills the name box; nothing is saved, and the chosen name still has to pass the checks in
// Exec. Cancelling leaves the box and the stored folder as they were.
void TFile_SaveForm::ShowSaveDialog()
{
    ReportErrors(kUnit, "ShowSaveDialog", this, [&] {
        QString dir, ext, filterText;
        int32_t filterIndex = 1;
        const QString regName = DialogRegName();
        if (!regName.isEmpty()) ReadReg_Dialog(regName, dir, ext, filterText, filterIndex);
        TEditorMainForm* main = EditorMainForm();
        if (RefFolderCheck->isChecked() && main) main->Set_OpenDir(dir);
        const QString boxName = FileNameComboBox->currentText().trimmed();
        if (dir.isEmpty() && !boxName.isEmpty()) dir = QFileInfo(boxName).absolutePath();
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
        if (ext.isEmpty()) ext = QStringLiteral(".txt");
        // Worked out once, so a refused extension reopens the dialog with the same suggestion;
        // with an empty box and no stored extension it is "*.txt".
        const QString shown = boxName.isEmpty() ? QStringLiteral("*") + ext : QFileInfo(boxName).fileName();
        const QString filter = SaveFileFilter();
        // The filter is found by its stored description, not its stored number, so the choice
        // holds even if the filter list is reordered. If it is not found, the first filter is
        // used.
        int32_t index = filterText.isEmpty() ? 0 : IndexOfFilter(filter, filterText);
        if (index <= 0) index = 1;
        const QStringList qtFilters = FileDialogFilters(filter, false);
        QString chosen;
        QString chosenFilter;
        for (;;) {
            QFileDialog dlg(this, DialogTitle.isEmpty() ? windowTitle() : DialogTitle, dir);
            dlg.setObjectName(QStringLiteral("SaveDialog"));
            dlg.setAcceptMode(QFileDialog::AcceptSave);
            dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
            dlg.setOption(QFileDialog::DontUseNativeDialog, true);
            dlg.setNameFilters(qtFilters);
            // After an unknown filter index can be 0; value() then returns an empty string for -1
            // instead of reading outside the list.
            if (index - 1 < qtFilters.size()) dlg.selectNameFilter(qtFilters.value(index - 1));
            dlg.selectFile(shown);
            if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
            chosenFilter = dlg.selectedNameFilter();
            index = int32_t(qtFilters.indexOf(chosenFilter)) + 1;
            chosen = WithFilterExtension(dlg.selectedFiles().first(), chosenFilter);
            if (MessageFileExt(chosen, ext)) break;
        }
        const QFileInfo info(chosen);
        // Extension and folder are taken from the name after the filter's extension was added, so
        // a typed "memo" with a ".txt" filter stores ".txt".
        WriteReg_Dialog(regName.isEmpty() ? QStringLiteral("SaveFileAs_Plane\\") : regName, info.absolutePath(),
                        info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix(), chosenFilter,
                        std::max(1, index));
        if (main) main->RegisWrite_OpenDir(chosen);
        QString target;
        FileName_CheckLink(chosen, target);
        // The box receives the link's target, so Exec checks and returns the real file rather than
        // the link.
        FileNameComboBox->setEditText(target);
    });
}

void TFile_SaveForm::keyPressEvent(QKeyEvent* event)
{
    // Combinations with Shift, Ctrl or Alt are left to the base class, as are all keys not listed.
    if (event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_F1: DoShowHelp(60108000); return;
        case Qt::Key_F2: Exec(); return;
        case Qt::Key_F5: ShowSaveDialog(); return;
        case Qt::Key_Return:
        case Qt::Key_Enter: Exec(); return;
        default: break;
        }
    }
    TDlgForm::keyPressEvent(event);
}

// Sees keys before the boxes do. Returning true consumes the key, so the box does not act on it as
// well and Exec does not run a second time through keyPressEvent.
bool TFile_SaveForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool inName = watched == FileNameComboBox || watched == FileNameComboBox->lineEdit();
        if (k->modifiers() == Qt::NoModifier) {
            if (inName && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_F2)) {
                Exec();
                return true;
            }
            // F4 would open the drop-down list of a combo box; in the name box it opens the file
            // dialog instead, while the encoding box keeps the usual meaning.
            if (inName && k->key() == Qt::Key_F4) {
                ShowSaveDialog();
                return true;
            }
            if (watched == CharCodeComboBox && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                Exec();
                return true;
            }
        }
    }
    return TDlgForm::eventFilter(watched, event);
}

void TFile_SaveForm::CancelBtnClick() { reject(); }

void TFile_SaveForm::reject()
{
    // Set before the base class closes the dialog, so that a caller waiting on it finds the
    // cancelled state.
    File_SaveResult = false;
    ResultCharCode = ccNone;
    TDlgForm::reject();
}

// Runs for accepting and cancelling alike, so a name typed before cancelling also enters the
// history.
void TFile_SaveForm::done(int r)
{
    ReportErrors(kUnit, "FormClose", this, [&] {
        const QString name = FileNameComboBox->currentText().trimmed();
        if (!name.isEmpty()) AddList_ComboBox(name, FileNameComboBox, false, false);
        SaveTextComboBox(FileNameComboBox, HistoryFile());
    });
    TShellDatas& s = ShellDatas();
    (SaveFileType == ftSelect ? s.ShowMsg_Finish_SaveSel : s.ShowMsg_Finish_SaveAs) = ShowMsg_FinishCheck->isChecked();
    // The path is empty if the dialog was not shown, and then there is no key to write to. After
    // an accepted save this restores the two values that Exec removed with the key.
    if (TRegistry* reg = AppRegistry(); reg && !SelfRegPath_Common.isEmpty() && reg->OpenKey(SelfRegPath_Common, true)) {
        reg->WriteBool(QStringLiteral("RefFolder"), RefFolderCheck->isChecked());
        reg->WriteBool(QStringLiteral("ChangeFileName"), ChangeFileNameCheck->isChecked());
    }
    if (!GetFileSaveShowTypeName(FileSaveShowType).isEmpty() && StandardForm)
        WritePosSize(GetFileSaveShowTypeName(FileSaveShowType));
    // Comes last, because the base class ends the modal loop and everything above must be stored
    // by then.
    TDlgForm::done(r);
}
