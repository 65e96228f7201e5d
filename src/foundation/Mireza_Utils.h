// Error reports: every handler that catches a failure reports it through Message_Error, whose
// first line names the instance and the program, followed by "Unit -> Routine" and the failure's
// own message. Also the one way into the help file.
#pragma once

#include "M_Types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <Qt>
#include <vector>

#include "Mireza_Types.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

class QWidget;

// Shows Text as an error box (OK) headed by the instance number and the program's file name.
int Message_Error(const QString& Text, QWidget* Owner);
// Shows Text as an error box (OK) headed by the program file's full path (the document store's form).
int Message_Error_Editor(const QString& Text, QWidget* Owner);
// Opens the help file at the topic ContextId; a missing help file is told to the user.
void DoShowHelp(int ContextId);

// The text of a failure report: Unit, " -> ", Routine, CR LF, then the failure's message.
QString ErrorReportText(const QString& Unit, const QString& Routine, const std::exception& e);
// The message of a failure: the program's own text for its exceptions, the C++ text otherwise.
QString ExceptionMessage(const std::exception& e);

// Runs body; a failure is reported with Message_Error as "Unit -> Routine" over Owner, and the
// routine ends there (what was done before the failure stays done). Returns false on a failure.
template <class Body>
bool ReportErrors(const char* Unit, const char* Routine, QWidget* Owner, Body&& body) {
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const std::exception& e) {
        Message_Error(ErrorReportText(QString::fromUtf8(Unit), QString::fromUtf8(Routine), e), Owner);
        return false;
    }
}

// ---- Drop-down histories: one UTF-16LE file per list (no byte-order mark), every entry followed
// by CR LF, the latest entry first.
class QComboBox;
class QIODevice;

// Writes the entries of ComboBox to FileName; raises EFileError when the file cannot be written.
void SaveTextComboBox(QComboBox* ComboBox, const QString& FileName);
// Replaces the entries by the lines of FileName (none for a missing file) and selects the first. A
// damaged history (see ReadHistoryEntries; no more entries than the box may hold) is told to the
// user once, dropped and its file removed; the list is then empty.
void LoadTextComboBox(QComboBox* ComboBox, const QString& FileName);
// The longest entry a history holds: the longest text an edit line takes.
constexpr int kHistoryMaxEntryLength = 32767;
// The most entries a history holds.
constexpr int kHistoryMaxEntries = 32767;
// Reads the entries of a history from Device as HistoryLinesFromBytes splits them, and checks them
// on the way: false, with no entries, for a damaged history, one that is not whole UTF-16 units,
// holds a NUL or a surrogate without its partner, an entry longer than kHistoryMaxEntryLength or
// more than MaxEntries entries. The read stops at the first damage.
bool ReadHistoryEntries(QIODevice& Device, int MaxEntries, QStringList& Entries);
// Empties the list and deletes its history file.
void ClearTextComboBox(QComboBox* ComboBox, const QString& FileName);
// Sets the text to Text and makes Text the first entry, selected.
void SetTopItem_ComboBox(QComboBox* ComboBox, const QString& Text, bool CaseSensitive);
// Makes Text the first entry (an empty Text only when AllowEmpty) and selects the first entry.
void AddList_ComboBox(const QString& Text, QComboBox* ComboBox, bool AllowEmpty, bool CaseSensitive);
// The history lines of a file's bytes: split at CR LF, CR or LF; a last line end adds no entry.
QStringList HistoryLinesFromBytes(const QByteArray& Bytes);
// The bytes of a history file holding Lines as far as a history holds them: the first
// kHistoryMaxEntries of them, an entry longer than kHistoryMaxEntryLength left out.
QByteArray HistoryBytesFromLines(const QStringList& Lines);

// Refills a font-size list for FontName and selects the size nearest the current text (10 when
// empty); raises EConvertError when the current text is no integer.
void ChangeFontSizeComboBox(QComboBox* ComboBox, const QString& FontName);
// Tells the user (over Control) when Text is not an integer of 0 or more.
void CheckIntText(QWidget* Control, const QString& Caption, const QString& Text);

// ---- The application data folder: AppDataDir with "Init", "Option", "ComboBox", "SearchWord" and
// one folder per running instance; the shipped defaults beside the program are copied into "Init"
// and "Option" when missing there or older than the shipped file (a copy the user changed stays).

// The application data folder, made sure to exist with its sub-folders and shipped defaults.
void GetAppDataDir(QString& Dir);
QString GetAppDataDir();
// Reads the folder again from the registry (or the default), whatever AppDataDir held, and sets it up.
void SetAppDataDirFromReg();
// The default application data folder: the user's data folder + "/" + the internal program name.
void GetInitAppDataDir(QString& Dir);
// Rebuilds the sub-folder paths from AppDataDir, creates missing sub-folders, copies the defaults.
void SetAppDataDiries();
// The folder of this instance's own files below the data folder AppDataDir; empty while it has no handle.
QString InstanceDirOf(const QString& AppDataDir);
// The folder of the instance with that handle in AppDataDir; empty for handle 0.
QString InstanceDirOf(const QString& AppDataDir, quint64 Handle);
// Copies ExeDir + SubFolder + FileName into AppDataDir + SubFolder when missing or older there.
void Init_Copy(const QString& SubFolder, const QString& FileName);
// Init_Copy of every shipped default, "/Init/" files first, then "/Option/" files.
void CopyAppData();
// The history folder, with a trailing "/".
void GetComboBoxListDir(QString& Dir);
QString GetComboBoxListDir();
// CommonWorkDir := Dir with exactly one trailing "/"; CommonWorkFileName follows it.
void SetCommonWorkFileName(const QString& Dir);
// Whether the combo box holds a block length from 256 to 10240 (thousands); tells the user otherwise.
bool CheckWF_CharNum(QComboBox* ComboBox, QWidget* Owner);

// ---- File-dialog memory (key ControlsPath + "SaveDialog\" + Name, Name ending in "\") and filters
// ("description|mask|description|mask...", descriptions carrying their extension in parentheses).
class QPlainTextEdit;

// Stores the folder, extension, filter description and 1-based filter index chosen last.
void WriteReg_Dialog(const QString& Name, const QString& Dir, const QString& Ext, const QString& Filter,
                     int32_t FilterIndex);
// Reads what WriteReg_Dialog stored (empty texts and index 1 when never stored; the key is created).
void ReadReg_Dialog(const QString& Name, QString& Dir, QString& Ext, QString& Filter, int32_t& FilterIndex);
// Stores the folder and extension only.
void WriteReg_Dir_Ext(const QString& Name, const QString& Dir, const QString& Ext);
// Reads the folder and extension only.
void ReadReg_Dir_Ext(const QString& Name, QString& Dir, QString& Ext);
// The 1-based number of the description/mask pair in whose text Description first occurs; 0 when none.
int32_t IndexOfFilter(const QString& Filter, const QString& Description);
// The description of the 1-based pair Index; empty when there is none.
void GetFilterFromFilterIndex(const QString& Filter, int32_t Index, QString& Description);
// The entries a file dialog offers for Filter: each pair's description (pairs without a mask left
// out), with WithMasks its parenthesised tail replaced by " (" + the pair's masks + ")" ("*.*"
// standing for every file); without any pair the one entry "すべてのファイル(*)", so that any file
// can still be picked.
QStringList FileDialogFilters(const QString& Filter, bool WithMasks);
// The extension in the description's parentheses, from its "." to ")" (".txt" of "(*.txt)").
void GetExtFromFilter(const QString& Description, QString& Ext);
// Parses a typed extension list: one entry per line, blanks dropped, "//" comments, no repeats.
void SetFileExts(const QString& Text, QStringList& Exts);
// The lines of a UTF-16LE text file (mark optional); raises EFileError when it cannot be read.
QStringList ReadFileExtsLines(const QString& FileName);
// Replaces the memo's lines by the lines of FileName.
void ReadFileExtsFromFile(QPlainTextEdit* Memo, const QString& FileName);

// ---- Busy state and waiting for other instances

// False at once while SearchDialogReturning; otherwise whether a long operation or a wait for
// another instance runs, showing the busy notice on the main window when it does.
bool IsAppWorking();
// The busy notice's text for instance number AppNumber.
QString AppWorkingNotice(int32_t AppNumber);
// AppWorking := true and the hourglass cursor; returns the cursor shape that was in place.
int Working_Cursor_Begin();
// Puts back the cursor of Working_Cursor_Begin; AppWorking := false.
void Working_Cursor_End(int OldCursor);
// Brackets a long operation: AppWorking and the hourglass from construction to destruction.
class TWorkingCursor {
public:
    TWorkingCursor() : old_(Working_Cursor_Begin()) {}
    ~TWorkingCursor() { Working_Cursor_End(old_); }
    TWorkingCursor(const TWorkingCursor&) = delete;
    TWorkingCursor& operator=(const TWorkingCursor&) = delete;

private:
    int old_;
};

// The message by which an instance answers a request: wParam the answer, lParam the request's number.
constexpr uint32_t WM_APP_ANSWER = 0x7400;
// Posts Msg with WParam (lParam: this instance's handle) to the instance TargetWindow and waits,
// handling events, for the answer that echoes this post. True with *Answer set when it came; false
// when the post failed, the target ended, or the user stopped waiting (a refusal).
bool Post_Msg(quint64 TargetWindow, uint32_t Msg, int64_t WParam, int64_t* Answer = nullptr);
// Whether an instance still runs under that handle.
bool WindowExists(quint64 Window);
// Waits MainWindowClosingDelayTime while handling events when MainWindowClosingDelay is on.
void DelayMainWindowClosing();
// The same for a document window, with TextWindowClosingDelay and TextWindowClosingDelayTime.
void DelayTextWindowClosing();
// Resets the current-open values for an ordinary open (the line-end code set keeps its value).
void Initialize_CurrentPartInfo();
// Keeps the work-file encoding settings and forces CodeType and EncodeUTF8 for the next open.
void SaveTempWorkFileCharCodeInfo(uint8_t CodeType, bool EncodeUTF8);
// Puts back what SaveTempWorkFileCharCodeInfo kept.
void RestoreTempWorkFileCharCodeInfo();
// How many parts the previous/next-part buttons move for the keys held (1 when a mouse button is in).
int32_t GetOpenFilePartNumFrom(Qt::KeyboardModifiers Shift, Qt::MouseButtons Buttons = Qt::NoButton);

// ---- Output file names derived from an input file name (text-processing and CSV dialogs)

// The output file name that Info derives from FileName.
void GetOtherFileName(const QString& FileName, const TOtherFileName_Infos& Info, QString& Result);
// Empties the folder, forward, backward and extension texts and the options; the other texts stay.
void Reset_OtherFileName_Info(TOtherFileName_Infos& Info);

// ---- Save-time checks and settings files the user picks

// Asks about a new extension (Yes 2, No 3, Cancel 0) and, when none was asked, about replacing an
// existing file (Yes 1, No 4, close 0); 1 when nothing needed asking.
uint8_t CheckSaveFileExt(const QString& FileName, const QString& OldExt, QWidget* Owner);
// Asks in Dir for the name a settings file is saved under, with the filters Filters makes for an
// extension, until the name's extension and an existing file are settled; Ext follows a new
// extension the user agreed to. Empty when the user cancels.
QString AskSettingsFileSaveName(QWidget* Owner, const QString& Title, const QString& Dir, QString& Ext,
                                const std::function<QStringList(const QString&)>& Filters);
// Whether FileName is UTF-16LE with its byte-order mark; tells the user otherwise.
bool IsUTF16LE_BOM(const QString& FileName, QWidget* Owner);

// ---- File information records (the documents' "FileInfo.dat")
struct TFileInfo;
enum TBoolFileInfo : uint8_t;

// Fills Info from Dir's "FileInfo.dat"; false (after telling the user) when it cannot be read.
// DamageTold: the document's own load has just told the user that the file's last indexes are out
// of range; they are taken as it takes them, and not told again.
bool ReadFileInfo(TFileInfo& Info, const QString& Dir, QWidget* Owner, bool DamageTold = false);
// ReadFileInfo, then the creation time of the file, not opened, no tab; Extra is not read.
bool GetFileInfoFromFile(TFileInfo& Info, const QString& Dir, const QString& Extra, QWidget* Owner);
// GetFileInfoFromFile without telling anyone: false with Problem saying what is wrong with the file.
bool GetFileInfoFromFileQuietly(TFileInfo& Info, const QString& Dir, QString& Problem);
// Sets or clears one bit of [FileInfo] "BoolInfo" in Dir's "FileInfo.dat"; nothing when Dir is gone.
void WriteFileInfo_Bools(const QString& Dir, TBoolFileInfo Which, bool Value);
// The four-line information text of a file on disk (name, encoding, size, last write).
void GetFileInfoStr(const QString& FileName, QString& S);
// The question before a document is saved to FileName (replace an existing file, or save anew).
void GetAddMsgWhenSave(const QString& FileName, QString& S);
// Shortens a "yyyy/MM/dd H:mm:ss" text: DateType 1 "MM/dd", 2 "dd" alone, 3 none; TimeType 1 no
// seconds, 2 hours only, 3 none; 0 keeps the part whole.
void SetTimeStr(QString& S, uint8_t DateType, uint8_t TimeType);
// A date-time as the full text ("yyyy/MM/dd H:mm:ss"; the date alone at midnight).
QString DateTimeToStr(double Value);

// ---- Picking and confirming work folders through the work-folder subsystem's dialogs

// What the work-folder dialog is asked to show.
struct TWorkDirRequest {
    QWidget* Owner = nullptr;
    bool ForFileSearchList = false;  // the file-search-list folder rather than the common work folder
    QString Title, InitialDir, CurrentDir, DirKey;
};
// The dialogs of the work-folder subsystem, installed by it; without them nothing is picked.
class IWorkDirDialogs {
public:
    virtual ~IWorkDirDialogs() = default;
    // Shows the work-folder dialog modally; the folder chosen, or empty when the user cancelled.
    virtual QString PickWorkDir(const TWorkDirRequest& Request) = 0;
    // Shows the folders of an individual work folder entry (Text) for confirmation, modally.
    virtual void ConfirmWorkDirs(const QString& Text, const QStringList& Folders, QWidget* Owner) = 0;
};
// Installs the dialogs (none: the silent default); returns the ones in place before.
IWorkDirDialogs* SetWorkDirDialogs(IWorkDirDialogs* Dialogs);

// Lets the user pick a folder in the work-folder dialog; Dir is empty when the user cancels.
void GetWorkDir(QWidget* Owner, bool ForFileSearchList, const QString& Title, const QString& InitialDir,
                const QString& CurrentDir, const QString& DirKey, QString& Dir);
// Picks the common work folder ("CommonWorkDirs" history, default InitialCommonWorkDir).
void GetCommonWorkDir(QWidget* Owner, const QString& CurrentDir, QString& Dir);
// Picks the file-search-list folder; the dialog starts at CurrentFSLDir whatever CurrentDir says.
void GetFSLDir(QWidget* Owner, const QString& CurrentDir, QString& Dir);
// Shows the folders an individual work folder entry names, or tells that it names none.
void ConfirmIndWorkDirName(const QString& Text, QWidget* Owner);
// Shows Folders, the folders of the entry Text, for confirmation.
void ConfirmIndWorkDir_Plural(const QString& Text, const QStringList& Folders, QWidget* Owner);

// ---- Time columns of the program's list views: each visible time column has a raw companion
// column, captioned with the visible caption + "A", whose cells hold the date-time as a float text.
class QTreeView;
class TM_ListView;

// The index of the N-th (from 0) column whose sort type is a time; -1 when there is none (or the
// view keeps no column kinds).
int32_t GetTimeColumnIndex(const QTreeView* ListView, int32_t N);
// The index of the first column from From captioned Caption + "A"; 0 when there is none.
int32_t GetTimeColumnIndexFrom(const QTreeView* ListView, const QString& Caption, int32_t From);
// Refills the N-th time column from its raw column, shortened by the Pos-th date and time types.
void SetTimeColumn(QTreeView* ListView, int32_t N, int32_t Pos, const TColumnInfoArray& Columns,
                   const std::vector<uint8_t>& DateTypes, const std::vector<uint8_t>& TimeTypes);
// Moves the current item's number one towards 1, unless CheckBusy and the program is busy.
void ListView_Up(TM_ListView* ListView, bool CheckBusy);
// Moves the current item's number one towards the item count, unless CheckBusy and busy.
void ListView_Down(TM_ListView* ListView, bool CheckBusy);

// The word naming an editor control of kind Type in messages: 1 "アクティブファイル", 2 "ファイル検索リスト",
// 3 "今見ているファイル"; any other kind leaves S as it is.
void GetFile_Selection(uint8_t Type, QString& S);
