/*
 * Makes, restores, saves and activates one document window around its TEditors control. FormCreate
 * takes the opening parameters from ShellDatas and MirezaDatas, finds or makes the work folder,
 * then restores the saved state or loads the file. Later edits reach the folder through
 * CommitWorkFiles after a pause, or SaveWhenDeactive at a switch; SavedEditorInfo marks a state
 * already written. FileInfo.dat is shared by several save routines, each with its own keys.
 * WorkDirExists gates them, so a folder the store refused stays untouched. FormShow and
 * FormActivate tie the window to the main window's tab, menus and tool windows.
 */
#include "ChildEditorF.h"
#include "ChildEditorF_Items.h"

#include "settings/Ext_OptionF.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QTabBar>
#include <QVBoxLayout>
#include <optional>

#include "editor/editing/Editors_BoxDelete.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/EditProgressF.h"
#include "editor/store/Editors_Assist.h"
#include "editor/store/Editors_Datas.h"
#include "editor/store/Editors_ListInfo.h"
#include "editor/store/Editors_Save.h"
#include "editor/store/Editors_Load.h"
#include "editor/store/Editors_MassOpe.h"
#include "editor/store/Editors_UndoFiles.h"
#include "editor/store/Editors_Utils.h"
#include "editor/view/Editors_CurPos.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_Files.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/Places.h"
#include "platform/Tuning.h"
#include "platform/ProgramIdentity.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "settings/OptionF.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_AppDirs.h"
#include "settings/Mireza_Commands.h"
#include "shell/Mireza_Datas.h"
#include "shell/Mireza_Menus.h"
#include "ChildEditorF_Commands.h"
#include "shell/Regis_Dlgs.h"
#include "search/M_Searchs.h"
#include "tools/BookMarkF.h"
#include "tools/RecentFilesF.h"
#include "tools/WindowsListF.h"
#include "workfolders/WorkFilerF.h"
#include "platform/LineEnds.h"
#include "search/M_Searchs.h"
#include "foundation/OwnWorkFolders.h"
#include "foundation/DataFolderNames.h"

namespace {
// Set while a restoring window saves its options before the store has taken its work folder.
bool ColorSetDeferred = false;
} // namespace

namespace {

// Sections of FileInfo.dat: DataInfo holds names and the Finished mark, FileInfo the document's
// numbers and times, OptionInfo mainly the window's line-end, control-code and option-page
// choices. UseLineEndCodeType is kept twice, by SaveFileInfo in FileInfo and by SaveFormInfoB in
// OptionInfo, under different keys.
const QString kDataInfo = QStringLiteral("DataInfo");
const QString kFileInfo = QStringLiteral("FileInfo");
const QString kOptionInfo = QStringLiteral("OptionInfo");

// The folder with one trailing "/".
QString WithSlash(const QString& Dir) { return Dir.endsWith(u'/') ? Dir : Dir + u'/'; }

// Now as the stored date-time number.
double NowDateTime() { return DateTimeFromQDateTime(QDateTime::currentDateTime()); }

// The record's edit time from its parts; 0 for a document never edited.
double EditDateTimeOf(const TCommonData& c) {
    // The parts lie in the order of a Windows SYSTEMTIME, whose third field is the weekday, hence
    // the jump from index 1 to 3. All zeros make an invalid date and so give 0.
    const QDate d(c.C_EditSystemTime[0], c.C_EditSystemTime[1], c.C_EditSystemTime[3]);
    const QTime t(c.C_EditSystemTime[4], c.C_EditSystemTime[5], c.C_EditSystemTime[6], c.C_EditSystemTime[7]);
    return d.isValid() && t.isValid() ? DateTimeFromQDateTime(QDateTime(d, t)) : 0;
}

// The channel and operation name of line-end field i ("Clipboard_CopySerial" ...).
QString LineEndPair(size_t i) {
    // Four operations for each channel: field 5 is operation 1 of channel 1. The result is part of
    // the keys in the registry and in FileInfo.dat, so another field order would read stored
    // values into the wrong places.
    return QString::fromLatin1(kTransferChannels[i / 4]) + u'_' + QString::fromLatin1(kTransferOperations[i % 4]);
}
// The channel and "Copy"/"Paste" of control-code field i.
QString CtrlCodePair(size_t i) {
    // Two fields for each channel, the even one for copying and the odd one for pasting: field 3
    // is the paste field of channel 1.
    return QString::fromLatin1(kTransferChannels[i / 2]) + (i % 2 ? QStringLiteral("_Paste") : QStringLiteral("_Copy"));
}
// Index 0 must stay the drag-and-drop method, because Set_CR_LF_Method_DragDrop copies
// CR_LF_Method[0] into the document's record. The names are the keys both in the registry and in
// FileInfo.dat.
const std::array<QString, 4> kCR_LF_Names{QStringLiteral("CR_LF_Method_DragDrop"),
                                          QStringLiteral("CR_LF_Method_CommonWorkFile"),
                                          QStringLiteral("CR_LF_Method_WorkFile"),
                                          QStringLiteral("CR_LF_Method_MemoFile")};

// Creates Dir and its parents private (0700) where missing; raises EFileError when it cannot.
void MakePrivateDirPath(const QString& Dir) {
    if (!plat::MakePrivateDir(Dir)) throw EFileError(QStringLiteral("フォルダを作成できません。\r\n") + Dir, 0);
}

// Whether a tool window that acts on documents is active.
bool EditingFormActivated() { return EditProgressDatas().EditingFormActivated; }

// Reports a failure of a routine of this unit in the error box.
void ReportFailure(const char* Routine, const std::exception& e, QWidget* Owner) {
    Message_Error(ErrorReportText(QStringLiteral("ChildEditorF"), QString::fromUtf8(Routine), e), Owner);
}

// Runs Body on the data key's sub-key Name when it opens; nothing without a registry object.
template <class Body> void ReadInitKey(const QString& Name, Body&& body) {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    try {
        if (!reg->OpenKey(MirezaRegis().DataPath + Name, false)) return;
        body(*reg);
        reg->CloseKey();
    } catch (const std::exception&) {
        // The key is closed on this path too, as the registry object serves other readers. Fields
        // not read before the failure keep the values set by the InitInfo routines.
        reg->CloseKey();
    }
}
// The integer value Name of the current key; Default when missing or of another type.
int32_t IntegerOf(const TRegistry& Reg, const QString& Name, int32_t Default) {
    try {
        return Reg.ValueExists(Name) ? Reg.ReadInteger(Name) : Default;
    } catch (const std::exception&) {
        return Default;
    }
}

// The time name of a new work folder, moved on to the next free name while a folder of that name
// exists in any of Dirs (two documents made in one millisecond, or after the clock went back).
QString FreeWorkDirName(const QStringList& Dirs, const QString& TimeName) {
    bool ok = false;
    // The time name is a number written in base 36, so the next candidate is made by counting that
    // number up by one and writing it out again.
    int64_t n = TimeName.toLongLong(&ok, 36);
    QString name = TimeName;
    for (;;) {
        bool taken = false;
        for (const QString& d : Dirs)
            if (QFileInfo::exists(WithSlash(d) + name)) taken = true;
        // A name that is not a base-36 number cannot be counted on, so the loop ends with it at
        // once.
        if (!taken || !ok) return name;
        GetStr36(36, name, ++n);
    }
}

// Gives up a document while its window is made: its work files close and its work folders go; the
// window is marked closed (it never shows) and the document is registered nowhere.
void GiveUpNewDocument(TChildEditorForm& Form) {
    TCommonData& c = *Form.Common();
    // Both flags go up before the files are touched: LoadFailedClosing stops FormCreateFinish
    // before it registers anything, and Closed keeps CommitWorkFiles and ReleaseBlocks away from
    // the document.
    Form.LoadFailedClosing = true;
    Form.Closed = true;
    ReportErrors("ChildEditorF", "GiveUpNewDocument", EditorMainForm(), [&] {
        // The files are closed before their folders are deleted.
        Form.ChildEditor->CloseFiles();
        // With a single work folder this list holds the main folder itself; the comparison below
        // leaves it to the deletion after the loop, so it is deleted once.
        for (const QString& dir : c.C_UseWorkDirs)
            if (dir != c.C_MainUseWorkDir) DeleteOwnWorkFolder(dir);
        DeleteOwnWorkFolder(c.C_MainUseWorkDir);
    });
    ShellDatas().NewUseWorkDir.clear();
}

// The folders of the current individual work folder.
QStringList CurrentIndWorkDirFolders(QString& IndWorkDirName) {
    QString checked;
    // The check may hand back another folder set in checked. One that is not empty replaces the
    // program's current set, so later documents use it as well.
    CheckWorkDirs(MirezaDatas().CurrentIndWorkDir, QStringLiteral("個別ベルダファイルフォルダ"), EditorMainForm(),
                  checked);
    if (!checked.isEmpty()) MirezaDatas().CurrentIndWorkDir = checked;
    IndWorkDirName = MirezaDatas().CurrentIndWorkDir;
    QStringList folders;
    QString listFile;
    DivideFolderNames(IndWorkDirName, folders, true, listFile);
    // Callers append the work folder's name directly to these entries, so each needs its trailing
    // slash. The order matters too: the first folder becomes the main one.
    for (QString& f : folders) f = WithSlash(QDir::fromNativeSeparators(f));
    return folders;
}

// The window's line-end choice that matches the first line end of the document's first block (1 CR LF,
// 2 CR, 3 LF); 0 when that block holds none.
uint8_t FirstLineEndChoice(TCustomEditor* Pane) {
    TCommonData& c = *Pane->FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0) return 0;
    // The block's text may be out of memory. It is loaded for this look and dropped again only if
    // this call loaded it, so a block already in use stays.
    const bool loaded = Pane->DoLoadMassInfo(0);
    const PStrMass mass = c.C_Lines->Get(0);
    uint8_t choice = 0;
    // Line ends stand in the text as one-character marks, CR LF included, so comparing single
    // characters is enough. The scan stops at the first mark: an LF line followed by CR LF lines
    // gives 3.
    for (qsizetype i = 0; i < mass->MassStr.size() && choice == 0; ++i) {
        switch (mass->MassStr[i].unicode()) {
        case LEC_CRLF:
            choice = 1;
            break;
        case LEC_CR:
            choice = 2;
            break;
        case LEC_LF:
            choice = 3;
            break;
        default:
            break;
        }
    }
    if (loaded) Pane->DeleteMassInfo(mass);
    return choice;
}

} // namespace

TChildEditorDatas& ChildEditorDatas() {
    static TChildEditorDatas datas;
    return datas;
}

// ---------------------------------------------------------------- creation

TChildEditorForm::TChildEditorForm(QWidget* Parent) : TCustomChildForm(Parent) {
    setObjectName(QStringLiteral("ChildEditorForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ChildEditor = new TEditors(this);
    ChildEditor->setObjectName(QStringLiteral("ChildEditor"));
    layout->addWidget(ChildEditor, 1);
    // Focusing the window (its creation, the area's activation) is focusing its active pane.
    setFocusProxy(ChildEditor);
    BindChildEditorEvents();
    // The panes cover the control, so its own paint may never come: a pane's first paint counts too.
    ChildEditor->MainEditor()->installEventFilter(this);
    MakeChildEditorMenu();
    MakeChildPopupMenu();
    BindCsvItems();
    MakeFileStrip();
    MakeFilePartMenu();
    MakeWordWrapMenu();
    MakeSearchWordItems();
    MakeSearchInfoItems();
    MakeDocumentOnlyItems(this);
    // Called once the control, its bindings and the menus exist, since it works on ChildEditor
    // throughout. It also settles whether the file buttons show, so ApplyFileStrip comes after it.
    FormCreate();
    ApplyFileStrip();
}

void TChildEditorForm::MakeChildEditorMenu() {
    // The bar itself stays hidden: FormActivate hands it to the main window, which merges it into
    // its own menu.
    ChildEditorMenu = new QMenuBar(this);
    ChildEditorMenu->setObjectName(QStringLiteral("ChildEditorMenu"));
    ChildEditorMenu->hide();
    const TCommandHandlers handlers = ChildMenuHandlers(this);
    BuildMainEditorMenu(ChildEditorMenu, TempMenu(), handlers);
    CopyShortCutsFrom(TempMenu(), ChildEditorMenu, nullptr);
    const QString prefix = QStringLiteral("CHI_");
    for (QMenu* m : ChildEditorMenu->findChildren<QMenu*>())
        if (!m->objectName().isEmpty()) m->setObjectName(prefix + m->objectName());
    // The prefix keeps the document's items apart from main-window items of the same name; the
    // test leaves an item that already carries it alone.
    for (QAction* a : ChildEditorMenu->findChildren<QAction*>())
        if (!a->objectName().isEmpty() && !a->objectName().startsWith(prefix)) a->setObjectName(prefix + a->objectName());
}

TChildEditorForm::~TChildEditorForm() {
    ForgetLabelButtonCallbacks(this);
    FormDestroy();
    if (TEditorMainForm* main = EditorMainForm()) {
        // The main window only borrows these pointers. They are cleared only if they still mean
        // this window, because another document may have become active meanwhile.
        if (main->FActiveChild == this) main->FActiveChild = nullptr;
        if (main->ActiveChildEditors == ChildEditor) main->ActiveChildEditors = nullptr;
    }
}

TCommonData* TChildEditorForm::Common() const { return ChildEditor ? ChildEditor->CommonDatas() : nullptr; }

// Null while the window has no MDI frame around it, for example during its construction, so
// callers test the result.
QMdiSubWindow* TChildEditorForm::SubWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

// Creation has two roads: a work folder found with its files is restored, anything else starts in
// a fresh state and perhaps loads a file. The inputs are shared globals set before construction,
// and the one-shot ones are reset here so that the next document does not inherit them. Past the
// initial setup each way out, exceptions included, goes through FormCreateFinish.
void TChildEditorForm::FormCreate() {
    if (!ChildEditor) return;
    TShellDatas& s = ShellDatas();
    TMirezaDatas& m = MirezaDatas();
    TEditorMainForm* main = EditorMainForm();
    TCommonData& c = *Common();
    TCustomEditor* pane = ChildEditor->MainEditor();
    // 1.
    if (s.SerialDropFiles) QCoreApplication::processEvents();
    // 3.
    Closed = FirstPainted = SavedEditorInfo = CHI_Working = Undo_Redoing = false;
    ShortCutChanged = true;
    OpeWorkFileType = owfNone;
    AfterName.clear();
    OptionPage = 0;
    OptionChildPage = -1;
    // Emptied first so that no folder name of the previously opened document is left over when
    // SetWorkDir is called below.
    s.CurrentUseWorkDir.clear();
    // Built-in values come first and the user's stored defaults are read over them, so a missing
    // or unreadable registry key leaves usable values.
    SetLineEndCode_InitInfo();
    Set_CR_LF_InitInfo();
    SetCtrlCode_InitInfo();
    RegisRead_LineEndCodeSetMethod_Init();
    RegisRead_CR_LF_Method_Init();
    RegisRead_CtrlCodeSet_Init();
    bool restored = false;
    try {
        // 4.
        TOptionForm* options = OptionDatas().OptionForm;
        // If one of these windows is missing, the document is not prepared at all. ChildName then
        // stays empty, which is how FormCreateFinish knows that there is nothing to register.
        if (main && CommonOptionDatas().CommonOptionForm && options) {
            // 5.
            c.C_PAppWorking = &m.AppWorking;
            c.C_SearchObject = main->FSearch;
            // The record gets the address of the flag, not its value, so code that has only the
            // record sees the window become busy and free again.
            c.C_PWorking = &CHI_Working;
            // Only oefNewFile makes an unnamed document. CheckIsNewFileOpening looks for this
            // mark, and FormCreateFinish leaves such a document out of the folder history.
            c.C_FileNamed = s.OpenEmptyFileType != oefNewFile;
            c.C_ApplicationDir = m.ExeDir;
            c.C_VersionStr = ProgramIdentity().VersionText;
            FirstOpened = false;
            FileOpening = true;
            SelfDefaultStates.assign(29, TDefaultStates());
            ChildName = m.CurrentChildName;
            c.C_CurrentFileName = m.CurrentChildName;
            ChildCharCode = TCharacterCodeType(s.CurrentChildCharCode);
            ChildWorkFileCharCodeType = m.CurrentChildWorkFileCharCodeType;
            ChildEncodeUTF8 = m.CurrentChildEncodeUTF8;
            ChildPartOffSet = m.CurrentPartOffSet;
            ChildPartReadSize = m.CurrentPartReadSize;
            // 6.
            uint8_t ctrlCodeSet = s.CurrentCtrlCodeSet;
            if (s.FilePartOpening) {
                ChildPartOriginalFileName = m.CurrentPartOriginalFileName;
                ChildPartUseFileName = m.CurrentPartUseFileName;
                ChildPartLineEndCodeSet = m.CurrentPartLineEndCodeSet;
                ChildPartCtrlCodeSet = m.CurrentPartCtrlCodeSet;
                ChildPartIsInvalidLineEndCode = m.CurrentPartIsInvalidLineEndCode;
                ChildPartWF_CharNum = m.CurrentPartWF_CharNum;
                ChildPartWF_CharNumDefine = m.CurrentPartWF_CharNumDefine;
            }
            c.C_InputCtrlCodeType = 0;
            // A non-empty original name marks a part of a larger file, which brings its own
            // line-end and control-code choices; other documents take the shell's.
            if (!m.CurrentPartOriginalFileName.isEmpty()) {
                c.C_IsInvalidLineEndCode = m.CurrentPartIsInvalidLineEndCode;
                ctrlCodeSet = m.CurrentPartCtrlCodeSet;
                ChildLineEndCodeSet = m.CurrentPartLineEndCodeSet;
            } else {
                c.C_IsInvalidLineEndCode = s.CurrentIsInvalidLineEndCode;
                ChildLineEndCodeSet = s.CurrentLineEndCodeSet;
            }
            // Choice 4 stands for C_IsInvalidLineEndCode and 0 for the line end that belongs to
            // the character code. SetUseLineEndCode later turns the choice back into the record's
            // fields, so the two must agree.
            UseLineEndCodeType = c.C_IsInvalidLineEndCode ? 4 : 0;
            // The part's parameters are used up now. Left standing, they would make the next
            // document open as a part, with this one's offset and size.
            m.CurrentPartOriginalFileName.clear();
            m.CurrentPartUseFileName.clear();
            m.CurrentPartOffSet = 0;
            m.CurrentPartReadSize = -1;
            if (s.OpenEmptyFileType != oefNone) c.C_CurrentCharCode = ChildCharCode;
            c.C_UseLineEndCode = GetUseLineEndCode(c.C_CurrentCharCode);
            // 7.
            SaveSplitPosX = SaveSplitPosXB = SaveSplitPosY = SaveSplitPosYB = SaveWidth = SaveHeight = -1;
            DoCheck = IsFileSet = false;
            TickCounts = StartTickCount = TotalActiveTimes = StartActiveTickCount = 0;
            NewActiveTimes = 0;
            ChildOpenTime = ChildCloseTime = ChildSaveTime = 0;
            AccessCount = 1;
            // 8.
            QStringList indWorkDirs;
            int32_t index = 0;
            // Looks for an existing work folder of this file; the list stays empty when there is
            // none, and a new folder is made in step 10.
            SetWorkDir(indWorkDirs, s.CurrentUseWorkDir, m.CurrentChildName, index);
            const bool found = !indWorkDirs.isEmpty();
            if (found) {
                // 9.
                IndWorkDir = indWorkDirs.first();
                c.C_MainUseWorkDir = WithSlash(indWorkDirs.first() + s.CurrentUseWorkDir);
                c.C_UseWorkDirs.clear();
                // The list has two shapes: a single folder is listed itself, while with several
                // folders only the secondary ones are listed and the main one stands in
                // C_MainUseWorkDir alone. MakeWorkDirFolders builds the same shapes, and
                // GiveUpNewDocument relies on them.
                if (indWorkDirs.size() == 1) c.C_UseWorkDirs.append(c.C_MainUseWorkDir);
                for (qsizetype i = 1; i < indWorkDirs.size(); ++i)
                    c.C_UseWorkDirs.append(WithSlash(indWorkDirs[i] + s.CurrentUseWorkDir));
                s.NewUseWorkDir.clear();
            } else {
                // 10. A new work folder: never one that exists already.
                c.C_Compressed = s.CurrentChildCompress;
                QString timeName;
                GetDateTimeNowStr36(timeName);
                QString indName;
                const QStringList folders = CurrentIndWorkDirFolders(indName);
                // The name must be free in each folder of the set, because MakeWorkDir creates the
                // same name in all of them.
                const QString name = FreeWorkDirName(folders, timeName);
                MakeWorkDir(name + u'/');
                s.NewUseWorkDir = name + u'/';
            }
            // 11.
            c.C_IsPluralIndWorkDir = c.C_UseWorkDirs.isEmpty() || c.C_MainUseWorkDir != c.C_UseWorkDirs.first();
            // This counts the list, not the folders: three folders give 2 because the main one is
            // not listed, while one folder gives 1 and so do two. The flag above tells those last
            // two cases apart, by whether the main folder is the first entry.
            c.C_UseWorkDirCount = int32_t(c.C_UseWorkDirs.size());
            OptionName = WithSlash(c.C_MainUseWorkDir) + QStringLiteral("Option.wrk");
            ProhibitLevel = 1;
            // 12.
            c.C_WindowNames = TWindowNames{wnExt, wnFullPath, wnReadOnlyMark};
            c.C_WindowShortFolderNameLen = 20;
            c.C_WindowShortFileNameLen = 20;
            c.C_WindowNameNumberForwardStr.clear();
            c.C_WindowNameNumberBackwardStr = QStringLiteral(" ");
            c.C_WindowNameReadOnlyForwardStr = QStringLiteral("★");
            c.C_WindowNameReadOnlyBackwardStr.clear();
            DoCompareFileWith = false;
            // 13.
            restored = found && pane->WorkFilesExists() && !(main && main->FOpeningSerialFiles);
            bool extensionYes = false;
            // Restoring needs a folder that was found and that really holds the work files. A run
            // of serial files is loaded afresh even when its folder exists.
            if (restored) {
                // 14.
                FileInfoChanged = c.C_StrMassInfoChanged = BookMarkInfoChanged = false;
                // A changed extension may bring other options. On Yes the question itself loads
                // the list and applies the new options, so both the old option file and the
                // LoadListInfo call below are skipped.
                if (s.FileRenaming) {
                    ChildEditorDatas().IsWordWrap_FileRenaming = s.CurrentChildWordWrap;
                    extensionYes = AskExtensionOptionChange();
                }
                if (!extensionYes) {
                    ColorSetDeferred = true;
                    options->LoadOptionFile(OptionName);
                    // The restored text keeps the wrapping it was saved with.
                    options->ApplyOptions(this, false);
                    UseCharSet = options->Cur.Int("UseCharSet");
                    // The pages go into "FileInfo.dat", and the colour set into the folder, only once the
                    // store took the work folder.
                    SaveOptionInfo(true);
                    ColorSetDeferred = false;
                }
                // 16.
                SavedEditorInfo = true;
                // LoadFormInfo overwrites both pages with the stored ones; the values kept here
                // are put back after the restore.
                const int8_t optionPage = OptionPage, optionChildPage = OptionChildPage;
                LoadFormInfo();
                // A work folder the store refuses stays as it was found: nothing more is written into it.
                if (!extensionYes && !pane->LoadListInfo(ChildEditor)) RestoreRefused = true;
                // The word of a folder search over the open documents stays with the document when the
                // work-file panel did not open it.
                // A damaged file of it costs the word alone.
                if (const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
                    panel && panel->From_WF_Type == 0 && !RestoreRefused) {
                    try {
                        if (pane->LoadListInfo_SearchInfo(c.C_MainUseWorkDir)) GetSearchInfos(pane, c.C_SearchObject);
                    } catch (const std::exception&) {
                    }
                }
                if (!extensionYes && !RestoreRefused) {
                    // A restored window starts on the options' first pages.
                    OptionPage = optionPage;
                    OptionChildPage = optionChildPage;
                    SaveFormInfo();
                    if (TOptionForm* colors = OptionDatas().OptionForm; colors && WorkDirExists())
                        colors->SaveColorSetAs(WithSlash(c.C_MainUseWorkDir) + WorkFolderNames::FontColorSet);
                }
                // The store's load has put the document's character code into the record, and the
                // window's copy follows it. SetUseLineEndCode below reads the window's copy.
                ChildCharCode = c.C_CurrentCharCode;
                SetOtherWorkFiles(pane);
                TFileInfo info;
                // The store's load above has told of last indexes out of range in the same file.
                if (ReadFileInfo(info, c.C_MainUseWorkDir, this, !extensionYes)) {
                    // The line-end choice goes into the state with the document's records at its
                    // opening, at each commit and at the close; the window's own copy read above is
                    // written only at a close, and a window that never closed left none.
                    if (info.LineEndCodeType <= 4) UseLineEndCodeType = info.LineEndCodeType;
                    ChildLineEndCodeSet = info.LineEndCodeSet;
                    IsFileSet = info.BoolInfo.Contains(bfiFileSet);
                    DoCheck = info.BoolInfo.Contains(bfiDelCheck);
                    TickCounts = info.AccessTimes;
                    TotalActiveTimes = info.ActiveTimes;
                    // This opening counts as one more: a stored 5 becomes 6, and SaveFileInfo
                    // writes the 6.
                    AccessCount = info.AccessCounts + 1;
                    ChildOpenTime = info.OpenTime;
                    ChildCloseTime = info.CloseTime;
                    ChildSaveTime = info.SaveTime;
                    ChildSearchWordCount = info.SearchWordCount;
                    ChildSearchBeginTime = info.SearchBeginTime;
                }
                // Placed after both reads of the state file, because either may change
                // UseLineEndCodeType, from which the record's line-end fields are derived.
                SetUseLineEndCode();
            } else {
                // 15.
                FileInfoChanged = c.C_StrMassInfoChanged = BookMarkInfoChanged = true;
                ApplyOptionToOpeningFile();
                // The part's own block length comes before the general one. The numbers count in
                // thousands, so 2048 asks for 2,048,000. The flag of the value used is cleared, so
                // it holds for this opening alone.
                if (s.FilePartOpening && ChildPartWF_CharNumDefine) {
                    pane->SetStrMassLength(ChildPartWF_CharNum * 1000);
                    ChildPartWF_CharNumDefine = false;
                } else if (s.CurrentChildWF_CharNumDefine) {
                    pane->SetStrMassLength(s.CurrentChildWF_CharNum * 1000);
                    s.CurrentChildWF_CharNumDefine = false;
                }
            }
            s.FilePartOpening = false;
            // The records written once the text is in its blocks go to "FileInfo.dat" in one synced
            // write, ending with the mark that the document is not finished.
            std::optional<TM_MemIniFile::WriteBatch> records;
            if (!restored) {
                // 17.
                FirstOpened = true;
                const uint8_t readOnlyType = ChildEditorDatas().OpenReadOnlyType;
                // 1 forces read-only and 2 forces writable; other values leave what is already in
                // the record.
                if (readOnlyType == 1) c.C_ReadOnly = true;
                if (readOnlyType == 2) c.C_ReadOnly = false;
                // C_ReadOnly is the choice and C_IsReadOnly its effect: CSV key mode locks the
                // text even when the choice is writable.
                c.C_IsReadOnly = c.C_ReadOnly || c.C_CSV_Key_Mode;
                SetUseLineEndCode();
                SetOtherWorkFiles(pane);
                SaveFileNameToWorkDir(c.C_CurrentFileName, c.C_IndWorkDirName, c.C_IndWorkDirStr, s.NewUseWorkDir);
                (void)TakeNoRoomWorkFolder();
                // The call just above takes and drops a no-room note left from before, so that the
                // test after the load can speak only of this document.
                if (main && main->FOpeningSerialFiles) {
                    if (main->FSerialFiles)
                        ChildEditor->LoadSerialFiles(main->FSerialFiles.get(), ctrlCodeSet, s.IsPlural);
                    main->FOpeningSerialFiles = false;
                    // The load's preparation emptied the work folder: the journal files start afresh.
                    SetOtherWorkFiles(pane);
                } else if (!s.CurrentLoadFileName.isEmpty() && QFileInfo(s.CurrentLoadFileName).isFile()) {
                    // Remembered for later: the end of creation uses it to decide whether the
                    // closing sentinel is still to be set, and FormCreateFinish to add the file to
                    // the recent files.
                    loadedFromFile_ = true;
                    // The load clears the mark once it starts reading; a file refused before that
                    // leaves it set.
                    c.C_OpenError = true;
                    ChildEditor->LoadAsFile(s.CurrentLoadFileName, ChildCharCode, ChildLineEndCodeSet, ctrlCodeSet,
                                            c.C_IsInvalidLineEndCode, ChildPartOffSet, ChildPartReadSize);
                    DocumentLoaded = !c.C_OpenError;
                    records.emplace();
                    // The load's preparation emptied the work folder: the journal files start afresh.
                    SetOtherWorkFiles(pane);
                    // The load prepared the record anew, so a forced read-only opening is set once
                    // more and the effective flag is worked out again.
                    if (readOnlyType == 1) c.C_ReadOnly = true;
                    c.C_IsReadOnly = c.C_ReadOnly || c.C_CSV_Key_Mode;
                    ChildCharCode = c.C_CurrentCharCode;
                    // A file read with its line ends kept goes on with its own: new lines end as its
                    // first line does, and the status bar names that line end.
                    if (DocumentLoaded && !c.C_IsInvalidLineEndCode && UseLineEndCodeType == 0) {
                        // A first block without a line end gives 0, and then the character code
                        // goes on deciding.
                        UseLineEndCodeType = FirstLineEndChoice(pane);
                        SetUseLineEndCode();
                    }
                    if (s.OpenByRecentFilesForm_OpenDir) s.OpenDirFileName = s.CurrentLoadFileName;
                    if (DocumentLoaded) DoBeep();
                } else {
                    // The empty document's caret has no row yet: the first typed character needs one.
                    ChildEditor->ResetCurrent();
                }
                // A work folder without room for the document: the load told the user why; the document
                // is given up whole and its window never shows.
                if (!TakeNoRoomWorkFolder().isEmpty()) {
                    // Leaving here keeps the window out of the document count, the windows list
                    // and the opened state, which are all set further down.
                    GiveUpNewDocument(*this);
                    // Still needed on this path: it resets the word-wrap and compression
                    // parameters for the next document, then stops at LoadFailedClosing.
                    FormCreateFinish(restored);
                    return;
                }
                // The load cleared the record's drag-and-drop method with the history: the window's comes back.
                Set_CR_LF_Method_DragDrop();
                // The load's preparation emptied the work folder, so the file name saved before it
                // goes in once more for a named document.
                if (c.C_FileNamed)
                    SaveFileNameToWorkDir(ChildName, c.C_IndWorkDirName, c.C_IndWorkDirStr, s.NewUseWorkDir);
                SaveFormInfoA();
                c.C_LastAccessTime = NowDateTime();
                // A part of a file starts with its buttons shown as the common options say.
                if (!ChildPartOriginalFileName.isEmpty())
                    if (const TCommonOptionForm* o = CommonOptionForm())
                        CHI_ShowFileOpeBtnsChecked =
                            o->Controls.value(QStringLiteral("ShowPartFileOpeBtnsCheck"), true).toBool();
            }
            // 18.
            if (main)
                ReportErrors("EditorMainF", "LoadBookMarkInfo", this, [&] { main->LoadBookMarkInfo(ChildEditor); });
            SetWindowNames();
            // A document closed and opened again in its own tab is still counted from before; a
            // negative index means an ordinary opening.
            if (s.Close_Open_TabIndex < 0) MirezaDatas().UseMDIChildCount += 1;
            // 19.
            StartTickCount = plat::MonotonicMs();
            ChildOpenTime = NowDateTime();
            if (TWindowsListForm* list = WindowsListDatas().WindowsListForm) {
                TFileInfo info;
                SetFileInfoFromSelf(info);
                info.FileName = ChildName;
                info.OpenTime = ChildOpenTime;
                // A document opened again in its place keeps its row and number.
                const int32_t row = list->GetWindowsListIndex(ChildName);
                if (s.Close_Open_TabIndex < 0 || row < 0) {
                    list->AddWindowsList(info);
                } else {
                    // Tabs count from 0 and the list's numbers from 1, so tab 2 is shown as number
                    // 3.
                    info.OpenIndex = s.Close_Open_TabIndex + 1;
                    list->SetWindowsListItem(info, row);
                }
            }
            if (MirezaDatas().UseMDIChildCount == 1) options->SetActiveFileSymbol(true);
            // 20.
            c.C_Opened = true;
            c.C_ReadOnlyA = c.C_IsReadOnly;
            // The folder counts as unfinished until DoSaveEditorInfo has written a full state and
            // sets the mark to true.
            SetFinished(false);
            if (records) {
                try {
                    records->Commit();
                } catch (const std::exception& e) {
                    ReportFailure("SetFinished", e, this);
                }
            }
            // A document read from its file already ends in the sentinel the load wrote: its last
            // block is not read back for it.
            if (!loadedFromFile_ || c.C_OpenError) SetFileEnd(pane, char16_t(0xFFFF));
            // A document that read no file has its caret on its only block, so that what is typed
            // goes into the block the saves write.
            if (!c.C_CurPStrMass && c.C_Lines && c.C_Lines->Count() > 0) {
                c.C_CurMassIndex = 0;
                SetCurCharIndex(pane, 0, 0);
            }
        }
    } catch (...) {
        FormCreateFinish(restored);
        throw;
    }
    FormCreateFinish(restored);
}

// The last step of a creation, whether the document was restored, loaded or given up. It resets
// one-shot parameters first, then registers the document: its name, its work folders, the folder
// histories and the recent files.
void TChildEditorForm::FormCreateFinish(bool Restored) {
    TShellDatas& s = ShellDatas();
    TCommonData& c = *Common();
    restored_ = Restored;
    // 21.
    s.CurrentChildWordWrap = false;
    s.CurrentChildCompress = false;
    // A document given up while it was made is not registered anywhere.
    if (ChildName.isEmpty() || LoadFailedClosing) return;
    // Records under the file's name that this instance has it open. ChangeWindowName moves the
    // record when the document gets another name.
    RegisWrite_OpenFile(ChildName, OwnAppHandle());
    if (TEditorMainForm* main = EditorMainForm()) main->KeepWorkFileListCurrent();
    for (const QString& dir : c.C_UseWorkDirs) RegisWrite_IndWorkDir(dir, true);
    // The folder histories take newly opened files only: a restored document was entered when it
    // was first opened, and an unnamed one has no folder of its own.
    if (!Restored && c.C_FileNamed) {
        const QString folder = WithSlash(QFileInfo(ChildName).absolutePath());
        RegisWrite_RecentDir(folder);
        RegisWrite_HistoryDir(folder);
    }
    if (loadedFromFile_) {
        TRecentFilesForm* recent = ToolFormsDatas().RecentFilesForm;
        // A showing recent-files window writes its rows back when it closes: it goes first, so that
        // the file added now stays in the list.
        if (!s.OpenByRecentFilesForm && recent && recent->Window && recent->Window->isVisible())
            recent->Window->close();
        // A row opened from the window keeps its number unless the window numbers opened rows first.
        const bool keepNumber = s.OpenByRecentFilesForm && recent && !recent->OpenItemIndexTop &&
                                recent->GetRecentFilesListViewIndex(ChildName) >= 0;
        // Without this test a file opened from the recent-files window would be added again as the
        // newest and so lose its row number.
        if (!keepNumber) {
            TRecentFilesInfo info;
            info.FileName = ChildName;
            info.CharCode = c.C_CurrentCharCode;
            info.RecentFileTime = NowDateTime();
            RegisAdd_RecentFiles(info);
        }
    }
}

// Returns true only when the user chose the new extension's options, and by then they are applied
// and the document's list is loaded, so the caller must not do either again. False means the old
// options stay.
bool TChildEditorForm::AskExtensionOptionChange() {
    const TShellDatas& s = ShellDatas();
    const TExt_OptionForm* ext = OptionDatas().Ext_OptionForm;
    // Only the last suffix counts, so a.tar.gz has gz. The comparison below is case-sensitive: txt
    // to TXT counts as a change.
    const QString oldExt = QFileInfo(s.RenamingOldFileName).suffix();
    const QString newExt = QFileInfo(ChildName).suffix();
    if (oldExt == newExt || !ext) return false;
    const bool oldHas = ext->GetExtOptionListViewIndexEx(oldExt, true) >= 0;
    const bool newHas = ext->GetExtOptionListViewIndexEx(newExt, true) >= 0;
    // If neither extension has options of its own, both use the same general ones and the question
    // would have no effect.
    if (!oldHas && !newHas) return false;
    QStringList detail;
    const QString now = QStringLiteral("今の拡張子 ") + oldExt;
    const QString next = QStringLiteral("新しい拡張子 ") + newExt;
    // At least one of the two has options here, which leaves three wordings: only the old one,
    // only the new one, or both.
    if (oldHas && !newHas)
        detail = {now, QStringLiteral("は対応するファイルオプションがあります。"), next,
                  QStringLiteral("は対応するファイルオプションがありません。"), next,
                  QStringLiteral("に対応するオプションは初期設定のファイルオプションです。"),
                  QStringLiteral("初期設定のファイルオプションに変更しますか？")};
    else if (!oldHas)
        detail = {now, QStringLiteral("は対応するファイルオプションがありません。"), next,
                  QStringLiteral("は対応するファイルオプションがあります。"), QStringLiteral("新しい拡張子") + newExt,
                  QStringLiteral("に対応するファイルオプションに変更しますか？")};
    else
        detail = {now, QStringLiteral("は対応するファイルオプションがあります。"), next,
                  QStringLiteral("も対応するファイルオプションがあります。"), next,
                  QStringLiteral("に対応するファイルオプションに変更しますか？")};
    const QString msg =
        QStringLiteral("ファイル名変更で拡張子が変更されました。\r\nファイル拡張子に対応するファイルオプションが設定されています。\r\n"
                       "（メニュー → オプション → 拡張子とオプション）\r\n\r\n") +
        GetMsg_Dir_FileName(s.RenamingOldFileName) + QStringLiteral("\r\n  ↓\r\n") + GetMsg_Dir_FileName(ChildName) +
        QStringLiteral("\r\n\r\n") + detail.join(QStringLiteral("\r\n")) +
        QStringLiteral("\r\n\r\n[はい]\r\n　　新しいファイルオプションがテキストに反映されます。\r\n[いいえ]\r\n"
                       "　　ファイルオプションは変更しません。");
    if (MessageDlgCenterPos(msg, mtConfirmation, mbYesNo, mbYes, this) != mrYes) return false;
    // The caller skips its own load after a Yes, so the text's list must be loaded here, before
    // options are applied to it.
    ChildEditor->MainEditor()->LoadListInfo(ChildEditor);
    // The flag makes the first paint bring back the saved pane layout; cleared, the window keeps
    // the layout that the new options give it.
    Common()->C_NeedRestoreWindow = false;
    // Method 0 looks for the extension's own option file first and falls back to the current set,
    // which is what the question promised.
    ShellDatas().OptionSelectMethod = 0;
    ApplyOptionToOpeningFile();
    return true;
}

// Makes the folder in each given place and records the paths. It returns false only for an empty
// list; a folder that cannot be made raises EFileError, with the record already naming the main
// folder.
bool TChildEditorForm::MakeWorkDirFolders(const QStringList& Dirs, const QString& AUseWorkDir) {
    TCommonData& c = *Common();
    if (Dirs.isEmpty()) return false;
    c.C_MainUseWorkDir = WithSlash(Dirs.first() + AUseWorkDir);
    MakePrivateDirPath(c.C_MainUseWorkDir);
    c.C_UseWorkDirs.clear();
    if (Dirs.size() == 1) c.C_UseWorkDirs.append(c.C_MainUseWorkDir);
    for (qsizetype i = 1; i < Dirs.size(); ++i) {
        const QString d = WithSlash(Dirs[i] + AUseWorkDir);
        MakePrivateDirPath(d);
        c.C_UseWorkDirs.append(d);
    }
    return true;
}

void TChildEditorForm::MakeWorkDir(const QString& AUseWorkDir) {
    TCommonData& c = *Common();
    // 1.
    ChildSearchWordCount = -1;
    ChildSearchBeginTime = -1.0;
    // 2.
    QString indName;
    const QStringList folders = CurrentIndWorkDirFolders(indName);
    // The set's name and its folders, joined by <+>, must be in the record before
    // SetFileNameInWorkFileDir runs, since that writes both into FileInfo.dat.
    c.C_IndWorkDirName = indName;
    // 3.
    if (!MakeWorkDirFolders(folders, AUseWorkDir)) return;
    // 4.
    c.C_IndWorkDirStr = folders.join(QStringLiteral("<+>"));
    c.C_FileNumInWorkStrDir = plat::Tuned().FileNumInWorkStrDir;
    // 5.
    SetFileNameInWorkFileDir();
    // 6.
    for (qsizetype i = 1; i < folders.size(); ++i) {
        // Each secondary folder gets a note that leads back to the main one. With three folders,
        // indexes 1 and 2 are written with a count of 3; index 0 is the main folder, which has
        // FileInfo.dat instead.
        const QString dir = WithSlash(folders[i] + AUseWorkDir);
        if (!QFileInfo(dir).isDir()) continue;
        try {
            TM_MemIniFile ini(dir + QStringLiteral("SubWorkDirInfo.dat"));
            ini.WriteStringEx(kDataInfo, QStringLiteral("FileName"), MirezaDatas().CurrentChildName);
            ini.WriteStringEx(kDataInfo, QStringLiteral("MainWorkDir"), c.C_MainUseWorkDir);
            ini.WriteStringEx(kDataInfo, QStringLiteral("ThisDirName"), dir);
            ini.WriteStringEx(kDataInfo, QStringLiteral("IndWorkDirName"), c.C_IndWorkDirName);
            ini.WriteStringEx(kDataInfo, QStringLiteral("IndWorkDirStr"), c.C_IndWorkDirStr);
            ini.WriteInteger(kDataInfo, QStringLiteral("IndWorkDirCount"), int32_t(folders.size()));
            ini.WriteInteger(kDataInfo, QStringLiteral("WorkDirNo"), int32_t(i));
            ini.UpdateFile();
        } catch (const std::exception& e) {
            // A note that cannot be written is reported and the loop goes on, so the other folders
            // still get theirs.
            Message_Error_Editor(ErrorReportText(QStringLiteral("ChildEditorF"), QStringLiteral("SaveSubWorkDirInfo"), e),
                                 this);
        }
    }
}

void TChildEditorForm::SetFileNameInWorkFileDir() {
    const TCommonData& c = *Common();
    try {
        // Written as soon as the folder is made, so the folder names its document even if no state
        // is ever saved into it. A failure is reported but does not stop the opening.
        MakePrivateDirPath(c.C_MainUseWorkDir);
        TM_MemIniFile ini(WithSlash(c.C_MainUseWorkDir) + QStringLiteral("FileInfo.dat"));
        ini.WriteStringEx(kDataInfo, QStringLiteral("FileName"), c.C_CurrentFileName);
        ini.WriteStringEx(kDataInfo, QStringLiteral("IndWorkDirName"), c.C_IndWorkDirName);
        ini.WriteStringEx(kDataInfo, QStringLiteral("IndWorkDirStr"), c.C_IndWorkDirStr);
        ini.UpdateFile();
    } catch (const std::exception& e) {
        ReportFailure("SetFileNameInWorkFileDir", e, this);
    }
}

// Describes the live window for the rows of the tool windows. Time still running is not added:
// SetItemInfo passes the open time and the new active time separately.
void TChildEditorForm::SetFileInfoFromSelf(TFileInfo& AFileInfo) {
    TCommonData& c = *Common();
    AFileInfo.FileName = ChildName;
    AFileInfo.C_Code = c.C_CurrentCharCode;
    AFileInfo.WFC_Code = c.C_WorkFileCharCode;
    AFileInfo.LineEndCodeType = UseLineEndCodeType;
    AFileInfo.LineEndCodeSet = ChildLineEndCodeSet;
    AFileInfo.BoolInfo = TBoolFileInfos();
    if (c.C_ShowOption.Contains(soWordWrap)) AFileInfo.BoolInfo.Include(bfiWordWrap);
    if (c.C_IsReadOnly) AFileInfo.BoolInfo.Include(bfiReadOnly);
    // The record keeps last indexes, the info keeps counts: a last line of 0 is one line.
    AFileInfo.LinesCount = c.C_LastLine + 1;
    AFileInfo.ReturnsCount = c.C_LastReturnCharY + 1;
    AFileInfo.CharsCount = c.C_LastCharIndex + 1;
    AFileInfo.BookMarksCount = c.C_BookMarkCount;
    AFileInfo.SearchWordCount = ChildSearchWordCount;
    AFileInfo.SearchBeginTime = ChildSearchBeginTime;
    // The record holds the edit time both in parts and as one number; the number is refreshed from
    // the parts before it is used.
    c.C_EditDateTime = EditDateTimeOf(c);
    AFileInfo.EditTime = c.C_EditDateTime;
    AFileInfo.EditType = GetEditType();
    const QFileInfo fi(WithSlash(c.C_MainUseWorkDir) + QStringLiteral("FileInfo.dat"));
    // Not each file system records a birth time, so the last change stands in for it. Before the
    // file exists, the present time is given.
    AFileInfo.FileCreateTime = fi.exists() ? DateTimeFromQDateTime(fi.birthTime().isValid() ? fi.birthTime()
                                                                                            : fi.lastModified())
                                           : NowDateTime();
    AFileInfo.LastAccessTime = c.C_LastAccessTime;
    AFileInfo.ActiveTimes = TotalActiveTimes;
    AFileInfo.AccessTimes = TickCounts;
    AFileInfo.OpenTime = ChildOpenTime;
    AFileInfo.CloseTime = ChildCloseTime;
    AFileInfo.SaveTime = ChildSaveTime;
    AFileInfo.AccessCounts = AccessCount;
    AFileInfo.Version = ProgramIdentity().VersionText;
    AFileInfo.IndWorkDirName = c.C_IndWorkDirName;
    AFileInfo.IndWorkDirStr = c.C_IndWorkDirStr;
    AFileInfo.Compressed = c.C_Compressed;
}

// Turns the window's choice into the record's fields. 0 follows the character code, so
// ChildCharCode must be up to date; 2 is CR and 3 is LF; 1 and 4 both give the one-character CR LF
// mark, and 4 also sets C_IsInvalidLineEndCode. Choice 3, for example, gives 0x0A and then leLF.
void TChildEditorForm::SetUseLineEndCode() {
    TCommonData& c = *Common();
    c.C_IsInvalidLineEndCode = UseLineEndCodeType == 4;
    switch (UseLineEndCodeType) {
    case 0: c.C_UseLineEndCode = GetUseLineEndCode(ChildCharCode); break;
    case 2: c.C_UseLineEndCode = 0x0D; break;
    case 3: c.C_UseLineEndCode = 0x0A; break;
    default: c.C_UseLineEndCode = 0x7F; break;
    }
    c.C_UseLineEndCodeType = c.C_UseLineEndCode == 0x0A ? leLF : c.C_UseLineEndCode == 0x0D ? leCR : leCRLF;
}

// Lets the open document take over the character code and line ends it was just saved with, then
// brings the state file, the lists and the status bar into line with them.
void TChildEditorForm::TakeSavedFormat(TCharacterCodeType ACharCode, int32_t ALineEndCodeSet) {
    TCommonData* c = Common();
    TCustomEditor* pane = ChildEditor ? ChildEditor->ActiveEditor() : nullptr;
    if (!c || !pane) return;
    // ccAuto and ccNone name no real code, so the document keeps its current one.
    if (ACharCode == ccAuto || ACharCode == ccNone) ACharCode = c->C_CurrentCharCode;
    // Called before the new character code is stored, so the record still describes the text as it
    // was when the line ends are changed.
    TakeSavedLineEnds(pane, ACharCode, ALineEndCodeSet);
    c->C_CurrentCharCode = ChildCharCode = ACharCode;
    // A fixed choice goes through the same conversion as the text: if the save turned CR into LF,
    // choice 2 is looked up as leCR, comes back as leLF and becomes 3.
    if (UseLineEndCodeType >= 1 && UseLineEndCodeType <= 3) {
        // The line end new lines take went over as the file's did.
        static const TLineEndCodeType kinds[] = {leCRLF, leCR, leLF};
        switch (GetLineEndCodeTypeFrom(ACharCode, ALineEndCodeSet, kinds[UseLineEndCodeType - 1])) {
        case leCR: UseLineEndCodeType = 2; break;
        case leLF: UseLineEndCodeType = 3; break;
        default: UseLineEndCodeType = 1; break;
        }
    } else if (UseLineEndCodeType == 0) {
        // A document that followed its character code now takes the first line end found in its
        // text; with none in the first block the choice stays 0. Choice 4 passes through both
        // branches unchanged.
        if (const uint8_t first = FirstLineEndChoice(pane)) UseLineEndCodeType = first;
    }
    // The record's fields are derived first, so that the state file, the status bar and the lists
    // below are all given the new choice.
    SetUseLineEndCode();
    SaveFileInfo();
    SetCurrentUseLineEndCodeStr();
    if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm)
        panel->SetLineEndCodeType(ChildName, ACharCode, UseLineEndCodeType);
    if (TWindowsListForm* list = WindowsListDatas().WindowsListForm)
        list->SetLineEndCodeType(ChildName, ACharCode, UseLineEndCodeType);
    if (TEditorMainForm* main = EditorMainForm()) main->DrawStatusBar_UseLineEndCode();
    pane->update();
}

void TChildEditorForm::SetLineEndCode_InitInfo() {
    LineEndCodeIndex_CRLF = 1;
    LineEndCodeIndex_CR = 2;
    LineEndCodeIndex_LF = 3;
    LineEndCodeSetMethod_Dlg_Page = 0;
    // Even fields start at 1 and odd ones at 0. The registry and FileInfo.dat readers use the same
    // rule for missing values, so a change here has to be made there as well.
    for (size_t i = 0; i < LineEndCodeSetMethod.size(); ++i) LineEndCodeSetMethod[i] = i % 2 == 0 ? 1 : 0;
}

void TChildEditorForm::Set_CR_LF_InitInfo() {
    CR_LF_Method.fill(0);
    Set_CR_LF_Method_DragDrop();
}

void TChildEditorForm::SetCtrlCode_InitInfo() {
    CtrlCodeSet_Dlg_Page = 0;
    CtrlCodeSet.fill(3);
}

void TChildEditorForm::Set_CR_LF_Method_DragDrop() {
    // Of the four methods only this one also stands in the document's record, so the copy has to
    // be renewed whenever CR_LF_Method[0] changes or a load clears the record.
    if (TCommonData* c = Common()) c->C_CR_LF_Method_DragDrop = CR_LF_Method[0];
}

void TChildEditorForm::RegisRead_LineEndCodeSetMethod_Init() {
    ReadInitKey(QStringLiteral("LineEndCodeSetMethod_Init"), [this](TRegistry& reg) {
        for (size_t i = 0; i < LineEndCodeSetMethod.size(); ++i)
            LineEndCodeSetMethod[i] = uint8_t(IntegerOf(reg, LineEndPair(i), i % 2 == 0 ? 1 : 0));
    });
}

void TChildEditorForm::RegisRead_CR_LF_Method_Init() {
    ReadInitKey(QStringLiteral("CR_LF_Method_Init"), [this](TRegistry& reg) {
        for (size_t i = 0; i < CR_LF_Method.size(); ++i) CR_LF_Method[i] = uint8_t(IntegerOf(reg, kCR_LF_Names[i], 0));
        Set_CR_LF_Method_DragDrop();
    });
}

void TChildEditorForm::RegisRead_CtrlCodeSet_Init() {
    ReadInitKey(QStringLiteral("CtrlCodeSet_Init"), [this](TRegistry& reg) {
        for (size_t i = 0; i < CtrlCodeSet.size(); ++i) CtrlCodeSet[i] = uint8_t(IntegerOf(reg, CtrlCodePair(i), 3));
    });
}

// ---------------------------------------------------------------- state files

bool TChildEditorForm::WorkDirExists() const {
    // The one gate in front of the state writers: SaveFileInfo, the SaveFormInfo routines and
    // SetFinished do nothing when it is false. A folder the store refused therefore keeps its
    // files as they were found.
    const TCommonData* c = Common();
    return !RestoreRefused && c && !c->C_MainUseWorkDir.isEmpty() && QFileInfo(c->C_MainUseWorkDir).isDir();
}

QString TChildEditorForm::FileInfoName() const { return WithSlash(Common()->C_MainUseWorkDir) + QStringLiteral("FileInfo.dat"); }

void TChildEditorForm::SaveEditorInfo() {
    if (RestoreRefused) return;
    TCommonData& c = *Common();
    // The state files store the time of the last edit: it is taken from the edit's own record first.
    c.C_EditDateTime = EditDateTimeOf(c);
    try {
        // The text's blocks and their table go first, the records that describe them after. An
        // exception here skips the rest and reaches the caller.
        ChildEditor->MainEditor()->SaveListInfo();
        SaveFileInfo();
        if (TEditorMainForm* main = EditorMainForm()) main->SaveBookMarkInfo(ChildEditor);
        BookMarkInfoChanged = false;
    } catch (...) {
        c.C_StrMassInfoChanged = false;
        throw;
    }
    c.C_StrMassInfoChanged = false;
}

// The Finished mark is written last. If SaveEditorInfo throws, the mark is not set, so a
// half-written state is not taken for a complete one.
void TChildEditorForm::DoSaveEditorInfo() {
    SaveEditorInfo();
    SetFinished(true);
}

void TChildEditorForm::SaveFileInfo() {
    if (!WorkDirExists()) return;
    try {
        TCommonData& c = *Common();
        c.C_EditDateTime = EditDateTimeOf(c);
        TBoolFileInfos bools;
        if (IsFileSet) bools.Include(bfiFileSet);
        if (DoCheck) bools.Include(bfiDelCheck);
        if (c.C_ShowOption.Contains(soWordWrap)) bools.Include(bfiWordWrap);
        if (c.C_IsReadOnly) bools.Include(bfiReadOnly);
        const int64_t now = plat::MonotonicMs();
        // Active time is the sum of finished stretches plus, for the active document, the one
        // still running: a total of 10000, a new 500 and 200 since the activation are written as
        // 10700. The members are not changed, so saving twice counts nothing twice.
        int64_t active = NewActiveTimes;
        if (StartActiveTickCount > 0 && isActiveDocument()) active += now - StartActiveTickCount;
        TM_MemIniFile ini(FileInfoName());
        ini.WriteInteger(kFileInfo, QStringLiteral("BoolInfo"), bools.ToRaw());
        ini.WriteInteger(kFileInfo, QStringLiteral("LineEndCodeType"), UseLineEndCodeType);
        ini.WriteInteger(kFileInfo, QStringLiteral("LineEndCodeSet"), ChildLineEndCodeSet);
        ini.WriteInt64(kFileInfo, QStringLiteral("ActiveTimes"), TotalActiveTimes + active);
        // The open time is worked out in the same way, from the earlier sessions' total and the
        // time since this window finished loading.
        ini.WriteInt64(kFileInfo, QStringLiteral("AccessTimes"), TickCounts + (now - StartTickCount));
        ini.WriteInt64(kFileInfo, QStringLiteral("AccessCounts"), AccessCount);
        ini.WriteFloat(kFileInfo, QStringLiteral("OpenTime"), ChildOpenTime);
        ini.WriteFloat(kFileInfo, QStringLiteral("CloseTime"), ChildCloseTime);
        ini.WriteFloat(kFileInfo, QStringLiteral("SaveTime"), ChildSaveTime);
        ini.WriteInteger(kFileInfo, QStringLiteral("EditType"), GetEditType());
        ini.WriteInt64(kFileInfo, QStringLiteral("SearchWordCount"), ChildSearchWordCount);
        ini.WriteFloat(kFileInfo, QStringLiteral("SearchBeginTime"), ChildSearchBeginTime);
        ini.UpdateFile();
    } catch (const std::exception& e) {
        ReportFailure("SaveFileInfo", e, this);
    }
}

void TChildEditorForm::SaveFormInfo() {
    if (!WorkDirExists()) return;
    try {
        // The existing file is read in and written back with the changed keys, so what the other
        // save routines put there stays.
        TM_MemIniFile ini(FileInfoName());
        ini.WriteInteger(kOptionInfo, QStringLiteral("OptionPage"), OptionPage);
        ini.WriteInteger(kOptionInfo, QStringLiteral("OptionChildPage"), OptionChildPage);
        ini.UpdateFile();
    } catch (const std::exception& e) {
        ReportFailure("SaveFormInfo", e, this);
    }
}

// Stores what is fixed at the opening: the work file's coding and which part of a file this is.
// FormCreate calls it after the load, whose preparation empties the work folder.
void TChildEditorForm::SaveFormInfoA() {
    if (!WorkDirExists()) return;
    try {
        TM_MemIniFile ini(FileInfoName());
        ini.WriteInteger(kFileInfo, QStringLiteral("ChildWorkFileCharCodeType"), ChildWorkFileCharCodeType);
        ini.WriteBool(kFileInfo, QStringLiteral("ChildEncodeUTF8"), ChildEncodeUTF8);
        ini.WriteString(kFileInfo, QStringLiteral("PartOriginalFileName"), ChildPartOriginalFileName);
        ini.WriteString(kFileInfo, QStringLiteral("PartUseFileName"), ChildPartUseFileName);
        ini.WriteInteger(kFileInfo, QStringLiteral("PartLineEndCodeSet"), ChildPartLineEndCodeSet);
        ini.WriteInteger(kFileInfo, QStringLiteral("PartCtrlCodeSet"), ChildPartCtrlCodeSet);
        ini.WriteBool(kFileInfo, QStringLiteral("PartIsInvalidLineEndCode"), ChildPartIsInvalidLineEndCode);
        ini.WriteInt64(kFileInfo, QStringLiteral("PartOffSet"), ChildPartOffSet);
        ini.WriteInt64(kFileInfo, QStringLiteral("PartReadSize"), ChildPartReadSize);
        ini.WriteInteger(kFileInfo, QStringLiteral("PartWF_CharNum"), ChildPartWF_CharNum);
        ini.WriteBool(kFileInfo, QStringLiteral("PartWF_CharNumDefine"), ChildPartWF_CharNumDefine);
        ini.UpdateFile();
    } catch (const std::exception& e) {
        ReportFailure("SaveFormInfoA", e, this);
    }
}

// Stores the choices that can change while the window is open. LoadFormInfo reads the same section
// and key names back, so a renamed key must be changed in both.
void TChildEditorForm::SaveFormInfoB() {
    if (!WorkDirExists()) return;
    try {
        TM_MemIniFile ini(FileInfoName());
        ini.WriteBool(kFileInfo, QStringLiteral("ShowFileOpeBtns"), CHI_ShowFileOpeBtnsChecked);
        ini.WriteInteger(kOptionInfo, QStringLiteral("UseLineEndCodeType"), UseLineEndCodeType);
        ini.WriteInteger(kOptionInfo, QStringLiteral("LineEndCodeIndex_CRLF"), LineEndCodeIndex_CRLF);
        ini.WriteInteger(kOptionInfo, QStringLiteral("LineEndCodeIndex_CR"), LineEndCodeIndex_CR);
        ini.WriteInteger(kOptionInfo, QStringLiteral("LineEndCodeIndex_LF"), LineEndCodeIndex_LF);
        ini.WriteInteger(kOptionInfo, QStringLiteral("LineEndCodeSetMethod_Dlg_Page"), LineEndCodeSetMethod_Dlg_Page);
        for (size_t i = 0; i < LineEndCodeSetMethod.size(); ++i)
            ini.WriteInteger(kOptionInfo, QStringLiteral("LineEndCodeSet_") + LineEndPair(i), LineEndCodeSetMethod[i]);
        for (size_t i = 0; i < CR_LF_Method.size(); ++i) ini.WriteInteger(kOptionInfo, kCR_LF_Names[i], CR_LF_Method[i]);
        ini.WriteInteger(kOptionInfo, QStringLiteral("CtrlCodeSet_Dlg_Page"), CtrlCodeSet_Dlg_Page);
        for (size_t i = 0; i < CtrlCodeSet.size(); ++i)
            ini.WriteInteger(kOptionInfo, QStringLiteral("CtrlCodeEdit_") + CtrlCodePair(i), CtrlCodeSet[i]);
        ini.UpdateFile();
    } catch (const std::exception& e) {
        ReportFailure("SaveFormInfoB", e, this);
    }
}

void TChildEditorForm::SetFinished(bool Value) {
    if (!WorkDirExists()) return;
    try {
        TM_MemIniFile ini(FileInfoName());
        ini.WriteBool(kDataInfo, QStringLiteral("Finished"), Value);
        ini.UpdateFile();
    } catch (const std::exception& e) {
        ReportFailure("SetFinished", e, this);
    }
}

void TChildEditorForm::LoadFormInfo() {
    try {
        // Without a usable file the ini has no name and holds nothing, so the reads below give
        // their defaults and each member still gets a defined value.
        const bool exists = WorkDirExists() && QFileInfo(FileInfoName()).isFile();
        const TM_MemIniFile ini(exists ? FileInfoName() : QString());
        const auto byte = [&](const QString& section, const QString& key, int32_t def) {
            return uint8_t(ini.ReadInteger(section, key, def));
        };
        OptionPage = int8_t(ini.ReadInteger(kOptionInfo, QStringLiteral("OptionPage"), 0));
        OptionChildPage = int8_t(ini.ReadInteger(kOptionInfo, QStringLiteral("OptionChildPage"), -1));
        UseLineEndCodeType = byte(kOptionInfo, QStringLiteral("UseLineEndCodeType"),
                                  plat::kDefaultIsInvalidLineEndCode ? 4 : 0);
        LineEndCodeIndex_CRLF = byte(kOptionInfo, QStringLiteral("LineEndCodeIndex_CRLF"), 1);
        LineEndCodeIndex_CR = byte(kOptionInfo, QStringLiteral("LineEndCodeIndex_CR"), 2);
        LineEndCodeIndex_LF = byte(kOptionInfo, QStringLiteral("LineEndCodeIndex_LF"), 3);
        LineEndCodeSetMethod_Dlg_Page = byte(kOptionInfo, QStringLiteral("LineEndCodeSetMethod_Dlg_Page"), 0);
        for (size_t i = 0; i < LineEndCodeSetMethod.size(); ++i)
            LineEndCodeSetMethod[i] = byte(kOptionInfo, QStringLiteral("LineEndCodeSet_") + LineEndPair(i), i % 2 == 0 ? 1 : 0);
        for (size_t i = 0; i < CR_LF_Method.size(); ++i) {
            CR_LF_Method[i] = byte(kOptionInfo, kCR_LF_Names[i], 0);
            // The record's copy is renewed at once, since the drag-and-drop method is taken from
            // there.
            if (i == 0) Set_CR_LF_Method_DragDrop();
        }
        CtrlCodeSet_Dlg_Page = byte(kOptionInfo, QStringLiteral("CtrlCodeSet_Dlg_Page"), 0);
        for (size_t i = 0; i < CtrlCodeSet.size(); ++i)
            CtrlCodeSet[i] = byte(kOptionInfo, QStringLiteral("CtrlCodeEdit_") + CtrlCodePair(i), 3);
        ChildWorkFileCharCodeType = byte(kFileInfo, QStringLiteral("ChildWorkFileCharCodeType"), 0);
        ChildEncodeUTF8 = ini.ReadBool(kFileInfo, QStringLiteral("ChildEncodeUTF8"), false);
        ChildPartOriginalFileName = ini.ReadString(kFileInfo, QStringLiteral("PartOriginalFileName"), QString());
        ChildPartUseFileName = ini.ReadString(kFileInfo, QStringLiteral("PartUseFileName"), QString());
        ChildPartLineEndCodeSet = ini.ReadInteger(kFileInfo, QStringLiteral("PartLineEndCodeSet"), -1);
        ChildPartCtrlCodeSet = byte(kFileInfo, QStringLiteral("PartCtrlCodeSet"), 3);
        ChildPartIsInvalidLineEndCode = ini.ReadBool(kFileInfo, QStringLiteral("PartIsInvalidLineEndCode"),
                                                     plat::kDefaultIsInvalidLineEndCode);
        ChildPartOffSet = ini.ReadInt64(kFileInfo, QStringLiteral("PartOffSet"), 0);
        ChildPartReadSize = ini.ReadInt64(kFileInfo, QStringLiteral("PartReadSize"), -1);
        ChildPartWF_CharNum = ini.ReadInteger(kFileInfo, QStringLiteral("PartWF_CharNum"), 2048);
        ChildPartWF_CharNumDefine = ini.ReadBool(kFileInfo, QStringLiteral("PartWF_CharNumDefine"), false);
        CHI_ShowFileOpeBtnsChecked = ini.ReadBool(kFileInfo, QStringLiteral("ShowFileOpeBtns"), true);
        // Values no document writes are a damaged file: the defaults instead.
        if (UseLineEndCodeType > 4) UseLineEndCodeType = 4;
        if (ChildPartOffSet < 0) ChildPartOffSet = 0;
        // -1 is a proper value, the default for a document that is not a part; only smaller
        // numbers are taken as damage.
        if (ChildPartReadSize < -1) ChildPartReadSize = -1;
        if (ChildPartWF_CharNum <= 0 || ChildPartWF_CharNum > 1000000) ChildPartWF_CharNum = 2048;
    } catch (const std::exception& e) {
        ReportFailure("LoadFormInfo", e, this);
    }
}

std::vector<uint8_t> TChildEditorForm::OptionDefaultStates() {
    std::vector<uint8_t> states;
    states.reserve(SelfDefaultStates.size());
    for (const TDefaultStates& d : SelfDefaultStates) states.push_back(uint8_t(d.ToRaw()));
    return states;
}

void TChildEditorForm::SetOptionDefaultStates(const std::vector<uint8_t>& States) {
    // The list only grows. A shorter one replaces the leading entries and leaves the rest, so
    // indexes that were valid before stay valid.
    SelfDefaultStates.resize(std::max(SelfDefaultStates.size(), States.size()));
    for (size_t i = 0; i < States.size(); ++i) SelfDefaultStates[i] = TDefaultStates::FromRaw(States[i]);
}

void TChildEditorForm::SaveOptionInfo(bool Opening) {
    TOptionForm* options = OptionDatas().OptionForm;
    if (!options) return;
    try {
        const QString dir = WithSlash(Common()->C_MainUseWorkDir);
        // A work folder the store refused as damaged is left as it was.
        if (WorkDirExists() && !ColorSetDeferred) options->SaveColorSetAs(dir + WorkFolderNames::FontColorSet);
        // During a restore the pages in memory are not yet the final ones, so FormCreate writes
        // them itself after the store has accepted the folder.
        if (!Opening) SaveFormInfo();
        if (WorkDirExists()) options->SaveOptionFile(OptionName);
    } catch (const std::exception& e) {
        ReportFailure("SaveOptionInfo", e, this);
    }
}

uint8_t TChildEditorForm::GetEditType() {
    TCommonData& c = *Common();
    c.C_EditDateTime = EditDateTimeOf(c);
    // 0 means never edited, 2 that there are counted changes, and 1 that the document was edited
    // but its change count stands at zero.
    if (c.C_EditDateTime == 0) return 0;
    return c.C_FileChangeCount != 0 ? 2 : 1;
}

bool TChildEditorForm::isActiveDocument() const {
    const TEditorMainForm* main = EditorMainForm();
    return main && main->FActiveChild == this;
}

void TChildEditorForm::FormDeactivate() {
    if (TCommonData* c = Common()) c->C_MoveToSearchedWord = 0;
    // The window must still be the one the main window holds as active. For that reason FormShow
    // calls this on the old window before it puts the new one in its place.
    if (EditorMainForm() && !Closed && isActiveDocument()) SaveWhenDeactive();
}

// Drops loaded text blocks while the document is idle. The caret's own block may go too;
// ReloadCaretBlock fetches it again at the next activation.
void TChildEditorForm::ReleaseBlocks() {
    // Nothing is dropped under a running operation, which may hold the text.
    if (!ChildEditor || !ChildEditor->ActiveEditor() || Closed || CHI_Working || MirezaDatas().AppWorking ||
        EditorsDatas().EditProgressShowing || !Common() || !Common()->C_Opened)
        return;
    ReportErrors("ChildEditorF", "ReleaseBlocks", this, [&] { ReleaseResidentMasses(ChildEditor->ActiveEditor()); });
}

void TChildEditorForm::ReloadCaretBlock() {
    TCommonData* c = Common();
    // A changed caret line holds text that is not in its block yet, so fetching the line again
    // would lose the edit.
    if (!ChildEditor || !ChildEditor->ActiveEditor() || !c || !c->C_Lines || c->C_CurLineChanged) return;
    if (c->C_CurMassIndex < 0 || c->C_CurMassIndex >= c->C_Lines->Count()) return;
    const PStrMass m = c->C_Lines->Get(c->C_CurMassIndex);
    // An empty text with a file number means the block was released and its text is in a work
    // file. An empty block without a file is really empty and needs no loading.
    if (m->MassStr.isEmpty() && m->MassFileNameNum >= 0) SetCurLine(ChildEditor->ActiveEditor());
}

void TChildEditorForm::SaveWhenDeactive() {
    if (SavedEditorInfo) return;
    if (!EditorMainForm()) return;
    // Ends the running stretch of active time and refreshes the lists first, so that the save
    // below writes the time up to now.
    SetItemInfo(false);
    TCommonData& c = *Common();
    c.C_ProperSearching = false;
    c.C_Accessed = false;
    // The state counts as saved only once it really was.
    if (FirstPainted && !EditingFormActivated()) {
        // Reached only after the first paint, when the panes' layout is known, and not while a
        // tool window that works on documents is active.
        DoSaveEditorInfo();
        SavedEditorInfo = true;
    }
}

namespace {
// One switch for all document windows. Turned off, it keeps ScheduleCommit from starting the
// timer; a direct call of CommitWorkFiles still writes.
bool pauseCommitOn = true;
} // namespace

void TChildEditorForm::SetPauseCommit(bool On) { pauseCommitOn = On; }

// Each call starts the single-shot timer anew, so the write comes only after kCommitPauseMs
// without a further call: steady typing keeps putting it off. The timer is made at first need and
// belongs to the window.
void TChildEditorForm::ScheduleCommit() {
    if (!pauseCommitOn) return;
    if (!commitTimer_) {
        commitTimer_ = new QTimer(this);
        commitTimer_->setSingleShot(true);
        commitTimer_->setInterval(kCommitPauseMs);
        connect(commitTimer_, &QTimer::timeout, this, [this] {
            // A question or a menu open now may belong to an operation that is not done yet; a
            // command writes the edits itself before it starts.
            if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
                // The commit is put off by another pause, not dropped.
                ScheduleCommit();
                return;
            }
            CommitWorkFiles();
        });
    }
    commitTimer_->start();
}

bool TChildEditorForm::CommitPending() const { return commitTimer_ && commitTimer_->isActive(); }

void TChildEditorForm::CommitWorkFiles() {
    // A direct call takes the place of the waiting one, so the same edits are not written a second
    // time when the timer would have run out.
    if (commitTimer_) commitTimer_->stop();
    if (SavedEditorInfo || Closed || LoadFailedClosing || !ChildEditor || !EditorMainForm()) return;
    const TCommonData* c = Common();
    if (!c || !c->C_Opened || c->C_Closed) return;
    // An operation in progress (a drag of text, an input method's composition) may hold the text
    // half done; the panes' layout is known only once painted.
    const TCustomEditor* pane = ChildEditor->ActiveEditor();
    if (!FirstPainted || CHI_Working || MirezaDatas().AppWorking || EditorsDatas().EditProgressShowing ||
        EditingFormActivated() || c->C_DoNotSetCurLineToStrMass || c->C_DragDropStarted ||
        (pane && pane->FComposing)) {
        // Too early or too busy to write: the commit is tried again after the next pause, so the
        // edits are not forgotten.
        ScheduleCommit();
        return;
    }
    ReportErrors("ChildEditorF", "CommitWorkFiles", this, [&] {
        // The state files, each rewritten several times on the way, reach the disk once each, after
        // the blocks and the table they describe.
        TM_MemIniFile::WriteBatch records;
        DoSaveEditorInfo();
        records.Commit();
        // Set only after the records are committed. If anything above throws, the state still
        // counts as unsaved and a later pause or deactivation tries again.
        SavedEditorInfo = true;
    });
}

// Like SaveWhenDeactive, but it writes even if the state counts as saved or the window has not
// been painted yet. Only an active tool window that works on documents holds it back.
void TChildEditorForm::SaveWhenDeactiveA() {
    if (!EditorMainForm()) return;
    SetItemInfo(false);
    TCommonData& c = *Common();
    c.C_ProperSearching = false;
    c.C_Accessed = false;
    if (!EditingFormActivated()) {
        DoSaveEditorInfo();
        SavedEditorInfo = true;
    }
}

// ---------------------------------------------------------------- option choice

void TChildEditorForm::ApplyOptionToOpeningFile() {
    TOptionForm* options = OptionDatas().OptionForm;
    if (!ChildEditor || !EditorMainForm() || !CommonOptionDatas().CommonOptionForm || !options) return;
    TShellDatas& s = ShellDatas();
    const QString appData = GetAppDataDir();
    // Raised for the whole choice of options and lowered on both ways out, after an exception as
    // well as at the normal end.
    s.DiskFileOpening = true;
    const auto named = [&](const QString& name) { return appData + u'/' + name; };
    // False both when the file cannot be opened and when its options cannot be applied, so that
    // either failure moves on to the next source.
    const auto apply = [&](const QString& file) { return CanOpenFile(file) && options->ApplyOptionTo(this, file); };
    const auto common = [&] {
        UseCharSet = 1;
        if (!options->ApplyOptionTo(this, named(DataFolderNames::UseOption_Common))) {
            options->SetInitOption();
            options->ApplyOptionToChildForm(this);
        }
    };
    const auto init = [&] {
        UseCharSet = 1;
        options->SetInitOption();
        options->ApplyOptionToChildForm(this);
    };
    // The fallback chain: the named file, then the common one, then the built-in options. The last
    // step needs no file, so a missing set does not leave the document without options.
    const auto nowOrCommon = [&](const QString& name) {
        if (!apply(named(name))) {
            if (CanOpenFile(named(DataFolderNames::UseOption_Common)))
                common();
            else
                init();
        }
    };
    try {
        // Methods 0 to 5 try the extension's own option file first; 6 to 11 name the same six
        // sources without that step, hence the remainder below: 2 and 8 both read UseOption_Now2,
        // but only 2 lets the extension win. 12 asks the user.
        const uint8_t method = s.OptionSelectMethod;
        bool done = false;
        // 2.
        if (method < 6 && OptionDatas().Use_Ext_Option && OptionDatas().Ext_OptionForm) {
            const QString file = OptionDatas().Ext_OptionForm->GetOptionFileFromExt(QFileInfo(ChildName).suffix(), true);
            done = !file.isEmpty() && apply(file);
        }
        // 3.
        if (!done) {
            switch (method <= 11 ? method % 6 : method) {
            case 0: nowOrCommon(DataFolderNames::UseOption_Now); break;
            case 1: nowOrCommon(DataFolderNames::UseOption_Now1); break;
            case 2: nowOrCommon(DataFolderNames::UseOption_Now2); break;
            case 3:
                if (CanOpenFile(named(DataFolderNames::UseOption_Common)))
                    common();
                else
                    init();
                break;
            case 4: init(); break;
            case 5:
                // Uses the set of the document opened before, which the end of this method stores.
                // At the first opening there is none yet, and the current set is taken.
                if (CanOpenFile(named(DataFolderNames::UseOption_Prev)))
                    options->SetSameApplyOptionTo(this);
                else
                    nowOrCommon(DataFolderNames::UseOption_Now);
                break;
            case 12: {
                // 4. The user chooses the set in the options dialog; a cancelled choice goes the chain.
                options->ShowWhenFileOpening = true;
                options->Ok_ShowWhenFileOpening = false;
                options->OptionResult = false;
                options->StartShowWhenFileOpening(ChildName);
                // The dialog is taken out of its file-opening mode however this case is left, also
                // when showing it throws.
                const auto stop = qScopeGuard([&] {
                    options->StopShowWhenFileOpening();
                    options->ShowWhenFileOpening = false;
                });
                if (TEditorMainForm* main = EditorMainForm()) main->ShowIndividualOption(main, false, 2);
                if (options->OptionResult || options->Ok_ShowWhenFileOpening)
                    options->SetApplyOptionTo(this);
                else
                    nowOrCommon(DataFolderNames::UseOption_Now);
                options->Ok_ShowWhenFileOpening = false;
                break;
            }
            default: break;
            }
        }
        // Takes the value from the options finally in force, whichever source they came from; the
        // 1 set in the lambdas above served only while they were being applied.
        UseCharSet = options->Cur.Int("UseCharSet");
        // 5.
        const bool firstPrev = !CanOpenFile(named(DataFolderNames::UseOption_Prev));
        // The set just used becomes the previous one for the next document. Whether the file
        // existed was looked up before this write, because afterwards it would be there in any
        // case.
        if (method <= 12) options->WriteSpecialOption(named(DataFolderNames::UseOption_Prev), true);
        if (firstPrev) options->SetPreOpenSymbol();
    } catch (...) {
        s.DiskFileOpening = false;
        throw;
    }
    s.DiskFileOpening = false;
}

// ---------------------------------------------------------------- showing, activation, names, size

void TChildEditorForm::FormShow() {
    TShellDatas& s = ShellDatas();
    if (s.MainRestoring || !ChildEditor) return;
    ReportErrors("ChildEditorF", "FormShow", this, [&] {
        TCommonData& c = *Common();
        // 1.
        ChildEditor->ResetFocus(ChildEditor->ActiveEditorType());
        // 2.
        if (FirstOpened) {
            // The document's records, each written several times below, reach the disk once each.
            TM_MemIniFile::WriteBatch records;
            // Kept over SaveEditorInfo and put back, so that an unnamed document still counts as
            // unnamed after its first save.
            const bool named = c.C_FileNamed;
            SaveEditorInfo();
            c.C_FileNamed = named;
            SaveFileNameToWorkDir(ChildName, c.C_IndWorkDirName, c.C_IndWorkDirStr, s.NewUseWorkDir);
            if (TOptionForm* options = OptionDatas().OptionForm) {
                // The option file is written from the control as it now stands, so the options are
                // taken from there first.
                options->SetCurrentOptionFrom(ChildEditor);
                options->SaveOptionFile(OptionName);
            }
            records.Commit();
            FirstOpened = false;
            // The records are marked finished once the first pause has them complete.
            ScheduleCommit();
        }
        // 4.
        TEditorMainForm* main = EditorMainForm();
        if (!main || !CommonOptionDatas().CommonOptionForm || !main->FileNameTabControl) return;
        // The window in front until now is deactivated first, so its state is saved as at any switch.
        if (main->FActiveChild && main->FActiveChild != this) main->FActiveChild->FormDeactivate();
        // The main window must know this document before the tab is placed and the activation
        // starts, because both work on the active child.
        main->FActiveChild = this;
        main->ActiveChildEditors = ChildEditor;
        main->PlaceNewTab(this);
        // The activation that follows the first show gives the main window this document's menus,
        // buttons and status at once.
        main->ActivateChild(this);
    });
}

// Makes this document the one that menus, shortcuts, tab and tool windows refer to. The body runs
// under ReportErrors and may leave early, so what has to happen in each case stands after it.
void TChildEditorForm::FormActivate() {
    if (!ChildEditor) return;
    TShellDatas& s = ShellDatas();
    TEditorMainForm* main = EditorMainForm();
    // The title is kept because the activation rewrites it; it is put back at the end if a
    // progress run was showing its own.
    const QString caption = main ? main->windowTitle() : QString();
    bool closing = false;
    ReportErrors("ChildEditorF", "FormActivate", this, [&] {
        TCommonData& c = *Common();
        // The caret's block comes back before anything reads the caret's line.
        ReloadCaretBlock();
        // 1.
        RegisWrite_Active(OwnAppHandle());
        if (main) main->SetCaption_Option();
        if (main) main->MergeChildMenu(ChildEditorMenu);
        SetMenuItem_Enabled_Child();
        // 2.
        if (ShortCutChanged) SetShortCut_Child();
        ShortCutChanged = false;
        // 5. A document whose load failed cannot be shown: the program ends through its own close.
        if (c.C_OpenError) {
            MessageDlgCenterPos(QStringLiteral("ミレザエディタを終了しますので、再起動してください。"), mtInformation,
                                mbOKOnly, mbOK, main);
            // Cleared so that the message comes once. The closing itself is left to the end of the
            // method, outside the error-reporting body.
            c.C_OpenError = false;
            closing = true;
            return;
        }
        // 6.
        if (main) {
            main->FActiveChild = this;
            main->ActiveChildEditors = ChildEditor;
            main->FActivatedChild = this;
        }
        // The window may have been resized in the background, so the pane borders are scaled to
        // its present size before the main window reads the layout.
        RestoreSizeInfo();
        // The divide items and the toolbar take this document's layout.
        if (main) main->ChangeWindowItem(ChildEditor);
        c.C_Accessed = false;
        // A new stretch of active time begins; SetItemInfo ends it at the deactivation and adds it
        // to NewActiveTimes.
        StartActiveTickCount = plat::MonotonicMs();
        // 7.
        if (s.Close_Open_TabIndex >= 0) return;
        // 8.
        if (main && main->FileNameTabControl) {
            const int32_t i = int32_t(main->FWindowTabStr.indexOf(ChildName));
            if (i != main->FileNameTabControl->currentIndex() && i >= 0) {
                // The tab only follows an activation that is already under way. With its signals
                // let through, the change would be taken as the user choosing a tab.
                const QSignalBlocker block(main->FileNameTabControl);
                main->FileNameTabControl->setCurrentIndex(i);
                // The current tab's colours move with it.
                main->FileNameTabControlDrawTab();
            }
        }
        // The tool windows scroll to this document unless the main window itself activated it; the
        // panel in the middle of its own multi-row command always follows.
        TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
        const bool scroll = (!s.MainActivatedInEditor && !s.MainRestoring) ||
                            (panel && panel->isVisible() && panel->From_WF_Type >= 4);
        // 9.
        if (panel) panel->ActivateWorkFileItem(ChildName, scroll);
        // 10.
        if (TWindowsListForm* list = WindowsListDatas().WindowsListForm)
            list->ActivateWindowsListItem(ChildName, scroll);
        // 11.
        if (TBookMarkForm* marks = BookMarkWindow()) marks->ChildActivated(ChildName, scroll);
        // 12.
        if (TRecentFilesForm* recent = ToolFormsDatas().RecentFilesForm) recent->ChildActivated(ChildName, scroll);
        // 13.
        FileOpening = false;
        // From here on the shared names mean this document for code that asks for the current file
        // or its option file.
        MirezaDatas().CurrentChildName = ChildName;
        s.CurrentOptionName = OptionName;
        // 15.
        if (main) main->FCurrentFocus = 1;
    });
    // 16. A progress window's run keeps the caption it showed.
    if (main && (RecordedEditProgress() || SearchRunDatas().SearchProgressShowing))
        main->setWindowTitle(caption);
    // A one-time mark, read above for the scrolling. It is cleared out here so that it also goes
    // when the body left early.
    s.MainActivatedInEditor = false;
    if (closing && main) {
        // Closed goes up first, so no commit writes this document any more. The close is queued,
        // since the window is still in the middle of its own activation, and the QPointer covers a
        // frame that is gone by then.
        Closed = true;
        LoadFailedClosing = true;
        QMetaObject::invokeMethod(main, [main, sub = QPointer<QMdiSubWindow>(SubWindow())] {
            if (sub) sub->close();
            main->AppQuit();
        }, Qt::QueuedConnection);
    }
}

void TChildEditorForm::SetItemInfo(bool /*Value*/) {
    const int64_t now = plat::MonotonicMs();
    // The start moves on to now after the addition, so a repeated call adds only the new time:
    // with a start at 400, calls at 1000 and 1600 add 600 each. A start of 0 means the window was
    // not activated yet.
    if (StartActiveTickCount > 0) NewActiveTimes += uint32_t(now - StartActiveTickCount);
    StartActiveTickCount = now;
    TCommonData* c = Common();
    // The last access time moves only if the document was touched since C_Accessed was cleared, at
    // its activation or its last save on leaving.
    if (c && c->C_Accessed) c->C_LastAccessTime = NowDateTime();
    if (!c) return;
    TWindowsListForm* list = WindowsListDatas().WindowsListForm;
    TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
    TBookMarkForm* marks = BookMarkWindow();
    // A tool window without a row for this document has nothing to refresh and is left out, so the
    // info below is not gathered for nothing.
    if (list && list->GetWindowsListIndex(ChildName) < 0) list = nullptr;
    if (panel && panel->GetWorkFileListIndex(ChildName) < 0) panel = nullptr;
    if (!list && !panel && !marks) return;
    TFileInfo info;
    SetFileInfoFromSelf(info);
    info.ActiveTimes = TotalActiveTimes;
    const int64_t open = int64_t(uint32_t(now - StartTickCount));
    if (panel) panel->RefreshWorkFileItem(info, c->C_Accessed, open, NewActiveTimes);
    if (marks) marks->RefreshDocumentRows(info, c->C_Accessed);
    if (list) list->RefreshWindowsListItem(info, c->C_Accessed, open, NewActiveTimes);
}

void TChildEditorForm::ChangeWindowName(const QString& AFileName) {
    TEditorMainForm* main = EditorMainForm();
    const QString old = ChildName;
    // The row has to be found under the old name, so this comes before ChildName changes.
    if (TWindowsListForm* list = WindowsListDatas().WindowsListForm)
        list->ChangeFileNameTo(list->GetWindowsListIndex(old), AFileName);
    ChildName = AFileName;
    // The record of the document open in this instance moves with it to the new name (the instances
    // and the work-file panel judge "open here" by that record); a closing window records no name.
    if (old != AFileName && !LoadFailedClosing) {
        const quint64 own = OwnAppHandle();
        // Only a record that still belongs to this instance is cleared; if another instance has
        // opened the old file, its record stays.
        if (!old.isEmpty() && RegisRead_OpenFile(old) == own) RegisWrite_OpenFile(old, 0);
        if (!AFileName.isEmpty() && !Closed) RegisWrite_OpenFile(AFileName, own);
    }
    if (main) {
        const qsizetype i = main->FWindowTabStr.indexOf(old);
        if (i >= 0) {
            main->FWindowTabStr[i] = AFileName;
            if (main->FileNameTabControl) main->FileNameTabControl->setTabText(int(i), main->GetTabName(AFileName, int32_t(i)));
        }
    }
    // Looks the window's number up by the new name, so the tab list above must have been changed
    // already.
    SetWindowNames();
    MirezaDatas().CurrentChildName = Common()->C_CurrentFileName;
    if (main && old != AFileName) main->KeepWorkFileListCurrent();
}

void TChildEditorForm::SetWindowNames() {
    const TEditorMainForm* main = EditorMainForm();
    SetWindowNamesA(main ? main->GetWindowIndex(ChildName) : -1);
}

void TChildEditorForm::SetWindowNamesA(int32_t AIndex) {
    // A window that is not in the tab list has no number yet, and its whole file name serves as
    // the title.
    if (AIndex < 0) {
        UseWindowName = ChildName;
    } else {
        const TCommonData& c = *Common();
        const TCommonOptionForm* o = CommonOptionForm();
        // The common options can impose one form of title on all windows. Otherwise the document's
        // own settings are used, and the result goes into the Use members either way.
        if (o && o->FAllSameWindowName) {
            UseWindowNames = o->FCommonWindowNames;
            UseWindowShortFolderNameLen = o->FCommonWindowShortFolderNameLen;
            UseWindowShortFileNameLen = o->FCommonWindowShortFileNameLen;
            UseWindowNameNumberForwardStr = o->FCommonWindowNameNumberForwardStr;
            UseWindowNameNumberBackwardStr = o->FCommonWindowNameNumberBackwardStr;
            UseWindowNameReadOnlyForwardStr = o->FCommonWindowNameReadOnlyForwardStr;
            UseWindowNameReadOnlyBackwardStr = o->FCommonWindowNameReadOnlyBackwardStr;
        } else {
            UseWindowNames = c.C_WindowNames;
            UseWindowShortFolderNameLen = c.C_WindowShortFolderNameLen;
            UseWindowShortFileNameLen = c.C_WindowShortFileNameLen;
            UseWindowNameNumberForwardStr = c.C_WindowNameNumberForwardStr;
            UseWindowNameNumberBackwardStr = c.C_WindowNameNumberBackwardStr;
            UseWindowNameReadOnlyForwardStr = c.C_WindowNameReadOnlyForwardStr;
            UseWindowNameReadOnlyBackwardStr = c.C_WindowNameReadOnlyBackwardStr;
        }
        // The read-only mark follows the document's present state and overrides what the naming
        // options say about it.
        if (c.C_IsReadOnly)
            UseWindowNames.Include(wnReadOnly);
        else
            UseWindowNames.Exclude(wnReadOnly);
        GetShortenFileName(ChildName, UseWindowNames, AIndex, UseWindowShortFolderNameLen, UseWindowShortFileNameLen,
                           UseWindowNameNumberForwardStr, UseWindowNameNumberBackwardStr,
                           UseWindowNameReadOnlyForwardStr, UseWindowNameReadOnlyBackwardStr, UseWindowName);
    }
    setWindowTitle(UseWindowName);
    if (QMdiSubWindow* sub = SubWindow()) sub->setWindowTitle(UseWindowName);
}

void TChildEditorForm::Resize(Qt::WindowState Value) {
    QMdiSubWindow* sub = SubWindow();
    if (!sub || !sub->mdiArea()) return;
    if (Value == Qt::WindowMaximized) {
        sub->showMaximized();
    } else {
        // Leaves the maximised state first, then fills the client area as a normal window: here
        // the other state means filling the area, not going back to an earlier size.
        sub->showNormal();
        sub->setGeometry(QRect(QPoint(0, 0), sub->mdiArea()->viewport()->size()));
    }
}

void TChildEditorForm::Normalize() { Resize(Qt::WindowNoState); }
void TChildEditorForm::Maximize() { Resize(Qt::WindowMaximized); }

void TChildEditorForm::SaveSizeInfo() {
    // Split positions mean something only together with the window size they were made for. An
    // undivided window has none, and a size of zero could not be divided by later.
    if (ChildEditor->FWindowDivideState == wdSingle || width() <= 0 || height() <= 0) return;
    SaveSplitPosX = ChildEditor->FSplitPosX;
    SaveSplitPosXB = ChildEditor->FSplitPosXB;
    SaveSplitPosY = ChildEditor->FSplitPosY;
    SaveSplitPosYB = ChildEditor->FSplitPosYB;
    SaveWidth = width();
    SaveHeight = height();
}

void TChildEditorForm::RestoreSizeInfo() {
    // Nothing to scale in an undivided window, or before SaveSizeInfo has stored a size;
    // FormCreate starts the saved sizes at -1.
    if (ChildEditor->FWindowDivideState == wdSingle || SaveWidth <= 0 || SaveHeight <= 0) return;
    if (width() <= 0 || height() <= 0) return;
    // Scaled from the saved values and not from the present ones, so repeated resizing does not
    // pile up rounding losses. A border at 300 in a window 900 wide comes to 300 * 600 / 900 = 200
    // at width 600. The product is taken in 64 bits so that it cannot overflow.
    const int32_t x = int32_t(int64_t(SaveSplitPosX) * width() / SaveWidth);
    const int32_t xb = int32_t(int64_t(SaveSplitPosXB) * width() / SaveWidth);
    const int32_t y = int32_t(int64_t(SaveSplitPosY) * height() / SaveHeight);
    const int32_t yb = int32_t(int64_t(SaveSplitPosYB) * height() / SaveHeight);
    TEditors& e = *ChildEditor;
    // Unmoved borders end the call here, which saves a new layout at each resize step or
    // activation without effect.
    if (x == e.FSplitPosX && xb == e.FSplitPosXB && y == e.FSplitPosY && yb == e.FSplitPosYB) return;
    e.FSplitPosX = x;
    e.FSplitPosXB = xb;
    e.FSplitPosY = y;
    e.FSplitPosYB = yb;
    // The panes take the borders at once, not at the next resize; an interactive placement under
    // way lays them out itself at its click.
    if (!e.FWindowDividing) e.ChangeWindow(false);
}

bool TChildEditorForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::WindowStateChange && Watched == SubWindow()) SubWindowStateChanged();
    if (Event->type() == QEvent::Paint && ChildEditor && Watched == ChildEditor->MainEditor()) {
        // A restored document takes its panes' layout and caret back before its first paint, as the
        // control's own first paint would.
        TCommonData* c = Common();
        if (!FirstPainted && c && c->C_NeedRestoreWindow) {
            // Cleared before the restore, so that a paint it causes does not start it again.
            c->C_NeedRestoreWindow = false;
            ReportErrors("ChildEditorF", "RestoreWindow", this, [&] {
                ChildEditor->RestoreWindowA(&ChildEditor->FRestoreWindow, true);
                if (ChildEditor->FActiveEditor) ChildEditor->FActiveEditor->setFocus(Qt::OtherFocusReason);
            });
        }
        // From now on the state may be saved: SaveWhenDeactive and CommitWorkFiles hold back until
        // this is set.
        FirstPainted = true;
    }
    return TCustomChildForm::eventFilter(Watched, Event);
}

// SizeChangeCount is 0 until the window is first maximised, 1 while the first restore after that
// is still to come, and 2 once it has happened.
void TChildEditorForm::SubWindowStateChanged() {
    const QMdiSubWindow* sub = SubWindow();
    // Minimising leaves the count and the borders alone, so a window that comes back from an icon
    // goes on where it was.
    if (!sub || sub->isMinimized()) return;
    if (sub->isMaximized()) {
        if (SizeChangeCount == 0) SizeChangeCount = 1;
    } else if (SizeChangeCount == 1) {
        // The first restore of a window first shown maximised has no normal size of its own yet: it
        // fills the client area. The frame applies its remembered size after this event, so the
        // size follows once the event is handled.
        // A window maximised again before then (the main window refitting its documents to a new
        // client area) stays maximised, and its first real restore is still to come.
        SizeChangeCount = 2;
        QTimer::singleShot(0, this, [this] {
            const QMdiSubWindow* now = SubWindow();
            if (!now) return;
            if (now->isMaximized()) SizeChangeCount = 1;
            else Normalize();
        });
    }
    RestoreSizeInfo();
}

void TChildEditorForm::showEvent(QShowEvent* Event) {
    TCustomChildForm::showEvent(Event);
    // The first show alone places the tab and writes the first state; later shows, as after a
    // hide, are no new opening.
    if (shownOnce_) return;
    shownOnce_ = true;
    // The frame exists only now, so its filter could not be set in the constructor. A frame
    // already maximised has sent its state change before that, hence the direct call.
    if (QMdiSubWindow* sub = SubWindow()) {
        sub->installEventFilter(this);
        if (sub->isMaximized()) SubWindowStateChanged();
    }
    FormShow();
}

void TChildEditorForm::resizeEvent(QResizeEvent* Event) {
    TCustomChildForm::resizeEvent(Event);
    RestoreSizeInfo();
}

// ---------------------------------------------------------------- what other windows ask

TEditors* GetActiveChildEditor() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return nullptr;
    TChildEditorForm* child = main->ActiveChildForm();
    return child ? child->ChildEditor : nullptr;
}

int32_t GetTabNumber() {
    TEditorMainForm* main = EditorMainForm();
    // Without a main window GetActiveChildEditor is null too, so the test ends before main is
    // used.
    if (!GetActiveChildEditor() || !main->FileNameTabControl) return 0;
    // Tabs count from 0 and the number shown from 1. With no current tab, currentIndex is -1 and
    // the result is 0, the same as for no document.
    return main->FileNameTabControl->currentIndex() + 1;
}

void GetTabNumberStr(QString& S) {
    const int32_t n = GetTabNumber();
    S = n == 0 ? QString() : QStringLiteral("No.") + QString::number(n);
}

// Gives the number and the bare file name: the third tab with memo.txt becomes "No.3   memo.txt".
// The string is empty when no document is active.
void GetActiveFileName(QString& S) {
    S.clear();
    TEditorMainForm* main = EditorMainForm();
    TChildEditorForm* child = main ? main->ActiveChildForm() : nullptr;
    if (!child || !child->ChildEditor) return;
    S = QStringLiteral("No.") + QString::number(GetTabNumber()) + QStringLiteral("   ") +
        QFileInfo(child->ChildName).fileName();
}

bool IsActiveWorkFile(int32_t Index) {
    const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
    if (!panel || Index < 0 || size_t(Index) >= panel->WorkFileListView.size()) return false;
    // The place of the mark's column is looked up, not fixed: the order table counts one higher
    // than the index into SubItems.
    const int32_t col = panel->WF_ItemOrders[4] - 1;
    return panel->WorkFileListView[size_t(Index)].SubItems.value(col) == QStringLiteral("●");
}

// True as soon as one open document is still unnamed, that is, was made by oefNewFile and has not
// been given a name since.
bool CheckIsNewFileOpening() {
    const TEditorMainForm* main = EditorMainForm();
    if (!main) return false;
    for (const TChildEditorForm* f : main->ChildForms())
        if (f->Common() && !f->Common()->C_FileNamed) return true;
    return false;
}

// Describes an open document from its live window, with no look at saved records. It returns false
// and leaves Info as it was when no window has the name; upper and lower case count as equal.
bool GetFileInfo(TFileInfo& Info, const QString& FileName) {
    const TEditorMainForm* main = EditorMainForm();
    if (!main) return false;
    for (TChildEditorForm* w : main->ChildForms()) {
        if (!w->ChildEditor || w->ChildName.compare(FileName, Qt::CaseInsensitive) != 0) continue;
        TCommonData& d = *w->Common();
        Info.FileName = FileName;
        Info.C_Code = d.C_CurrentCharCode;
        Info.WFC_Code = d.C_WorkFileCharCode;
        Info.LineEndCodeType = w->UseLineEndCodeType;
        Info.LineEndCodeSet = w->ChildLineEndCodeSet;
        Info.BoolInfo = TBoolFileInfos();
        if (w->IsFileSet) Info.BoolInfo.Include(bfiFileSet);
        if (w->DoCheck) Info.BoolInfo.Include(bfiDelCheck);
        if (d.C_ShowOption.Contains(soWordWrap)) Info.BoolInfo.Include(bfiWordWrap);
        if (d.C_IsReadOnly) Info.BoolInfo.Include(bfiReadOnly);
        Info.Opened = true;
        // A name that is not in the tab list gives -1 + 1 = 0, so 0 stands for no tab.
        Info.OpenIndex = int32_t(main->FWindowTabStr.indexOf(w->ChildName)) + 1;
        // A last index can still be negative; it is raised to 0 first, so -1 is reported as a
        // count of 1 and not of 0.
        Info.LinesCount = std::max<int64_t>(d.C_LastLine, 0) + 1;
        Info.ReturnsCount = std::max<int64_t>(d.C_LastReturnCharY, 0) + 1;
        Info.CharsCount = std::max<int64_t>(d.C_LastCharIndex, 0) + 1;
        Info.BookMarksCount = d.C_BookMarkCount;
        Info.SearchWordCount = w->ChildSearchWordCount;
        Info.SearchBeginTime = w->ChildSearchBeginTime;
        Info.EditType = w->GetEditType();
        const QFileInfo fi(WithSlash(d.C_MainUseWorkDir) + QStringLiteral("FileInfo.dat"));
        // The creation time of the state file stands for the document's. Without the file the
        // result is 0, while SetFileInfoFromSelf gives the present time.
        Info.FileCreateTime = fi.exists() ? DateTimeFromQDateTime(fi.birthTime().isValid() ? fi.birthTime()
                                                                                           : fi.lastModified())
                                          : 0;
        Info.LastAccessTime = d.C_LastAccessTime;
        Info.OpenTime = w->ChildOpenTime;
        Info.CloseTime = w->ChildCloseTime;
        Info.SaveTime = w->ChildSaveTime;
        Info.EditTime = d.C_EditDateTime;
        Info.IndWorkDirName = d.C_IndWorkDirName;
        Info.IndWorkDirStr = d.C_IndWorkDirStr;
        // The open time runs on to this moment, whereas the active time on the next line holds
        // only the stretches closed so far.
        Info.AccessTimes = w->TickCounts + (plat::MonotonicMs() - w->StartTickCount);
        Info.ActiveTimes = w->TotalActiveTimes + w->NewActiveTimes;
        Info.AccessCounts = w->AccessCount;
        Info.Version = ProgramIdentity().VersionText;
        Info.Compressed = d.C_Compressed;
        return true;
    }
    return false;
}

void GetWorkFileInfoStr(TCommonData* CommonData, bool IsTextWindow, QString& S) {
    S.clear();
    if (!CommonData) return;
    const TEditorMainForm* main = EditorMainForm();
    QString head;
    // A text window is named by its number, folder and file; the record of a file search has no
    // such window and gets a fixed heading.
    if (IsTextWindow)
        head = QStringLiteral("テキストファイル： ") +
               QString::number(main ? main->GetWindowIndex(CommonData->C_CurrentFileName) : 0) +
               QStringLiteral("\r\n") + GetMsg_Dir_FileName(CommonData->C_CurrentFileName);
    else
        head = QStringLiteral("ファイル検索リスト");
    QString code, chars, returns;
    GetCharCodeName(CommonData->C_CurrentCharCode, false, code);
    // Last indexes count from 0, so 1 is added for the numbers shown to the user.
    ThousandFormat(CommonData->C_LastCharIndex + 1, chars);
    ThousandFormat(CommonData->C_LastReturnCharY + 1, returns);
    S = head + QStringLiteral("\r\n　文字コード： ") + code + QStringLiteral("\r\n　　　文字数： ") + chars +
        QStringLiteral(" 個\r\n　　　改行数： ") + returns + QStringLiteral(" 行");
}

void GetMsgWhenSave(TCommonData* CommonData, const QString& FileName, bool IsTextWindow, QString& S) {
    S.clear();
    if (!CommonData) return;
    QString add;
    // The message that depends on the file name is made in any case; the document's figures go
    // before it, with a blank line between, only if the user wants them shown at saving.
    GetAddMsgWhenSave(FileName, add);
    if (MirezaDatas().ShowFileInfoWhenSave) {
        QString info;
        GetWorkFileInfoStr(CommonData, IsTextWindow, info);
        S = info + QStringLiteral("\r\n\r\n");
    }
    S += add;
}
