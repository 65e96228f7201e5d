// TCommonOptionForm: the application options holder, one per instance, made by the main window at
// start-up and kept for the whole run. It reads every application option from the registry, writes
// them back whole, takes them from the options dialog's controls and pushes them where they are used,
// and follows a change another instance announces. The controls are kept by name in Controls until
// the dialog binds its widgets to them. Also the file-type lists of the open and save dialogs and the
// rules for dropped files.
// Invariant: a stored value outside its range reads as its default; writing the options replaces
// their key in one transaction, so no stale value survives and a failed write keeps the old key.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/CommonOptionDatas.h"

class QFont;
class QWidget;
class TEditors;
class TSearch;
class TFileTypeSheet;

// What the options need of the main window and the windows it owns. The application installs it;
// without one every push that needs a window does nothing.
class TCommonOptionHost {
  public:
    virtual ~TCommonOptionHost() = default;
    // The main window exists.
    virtual bool MainFormExists() const = 0;
    // The main window's tab strip: hides it; rebuilds it (SetWindowTab); whether it shows.
    virtual void HideWindowTabPanel() = 0;
    virtual void SetWindowTab() = 0;
    virtual bool WindowTabVisible() const = 0;
    // Gives the tab strip its look (0 flat buttons, 1 buttons, 2 tabs), font and height, then has the
    // main window recompute its tab captions (ResetWindowTabFileName).
    virtual void SetWindowTabStyle(uint8_t Type, const QFont& Font, int32_t PanelHeight) = 0;
    // Renames every document window; rebuilds the status bar; redraws the caret position.
    virtual void SetAllWindowNames() = 0;
    virtual void SetStatusBar() = 0;
    virtual void DrawEditorCaretPos() = 0;
    // The main window's search object, or none.
    virtual TSearch* SearchObject() = 0;
    // The folder-search result list's editor control while its window exists, or none.
    virtual TEditors* DiskSearchList() = 0;
    // The work-file panel exists; the check state of its delete-confirmation menu item.
    virtual bool WorkFilerExists() const = 0;
    virtual bool WorkFilerConfirmDelete() const = 0;
    virtual void SetWorkFilerConfirmDelete(bool Checked) = 0;
    // Refills the bookmark window (when it exists) from every work file of the individual work folders.
    virtual void LoadBookMarkInfoAll() {}
    // Whether the open dialog shows first ("ShowOpenFileDlg" of the open-file settings); stores it.
    virtual bool ShowOpenFileDlg() const { return false; }
    virtual void SetShowOpenFileDlg(bool /*Show*/) {}
    // Some document window holds a new file that was never named.
    virtual bool IsNewFileOpening() const { return false; }
    // The folder chooser: true with Dir set when the user chose a folder.
    virtual bool GetFolder(QString& /*Dir*/, const QString& /*Comment*/, const QString& /*RegPath*/,
                           QWidget* /*Owner*/) {
        return false;
    }
    // The list editor for history AType of the combo AControl in AForm.
    virtual void ShowListEditForm(uint8_t /*AType*/, QWidget* /*AControl*/, QWidget* /*AForm*/) {}
};

// Installs the host (none: the pushes that need a window do nothing).
void SetCommonOptionHost(TCommonOptionHost* Host);
TCommonOptionHost* CommonOptionHost();

// How a value of the options table is stored and shown.
enum TCommonOptionKind : uint8_t {
    cokInteger, // an integer value; its control is a spin count or an edit
    cokBool,    // an integer value 0 or 1; its control is a check box
    cokIndex,   // an integer value; its control is a combo box or radio group's item index
    cokColor,   // a colour value; its control is a colour button's face
    cokStyle,   // font-style bits; its controls are the style check boxes
    cokString,  // a string value; its control is an edit or a combo box's text
    cokInt64,   // a 64-bit integer kept as decimal text
    cokNames,   // a window-name bit set
};

class TCommonOptionForm;

// One value of the options table: its registry name, how it is kept, its default and range, the
// controls that show it, and the place it lives while the program runs.
struct TCommonOptionValue {
    QString Name;
    TCommonOptionKind Kind;
    int64_t Default;
    QString DefaultText;
    int64_t Min, Max;
    // The control (for cokStyle: the bold, italic, underline and strike-out check boxes, as many as
    // the value has); empty when no control shows it.
    QStringList Controls;
    std::function<QVariant(const TCommonOptionForm&)> Get;
    std::function<void(TCommonOptionForm&, const QVariant&)> Set;
};

// Every value of the options table, in the order of the table.
const std::vector<TCommonOptionValue>& CommonOptionValueTable();

class TCommonOptionForm : public TCommonOptionValues {
  public:
    TCommonOptionForm();
    ~TCommonOptionForm() override;
    TCommonOptionForm(const TCommonOptionForm&) = default;
    TCommonOptionForm& operator=(const TCommonOptionForm&) = default;

    // The registry keys: Data\CommonOption\, its "Common" and "PosSize" sub-keys.
    QString SelfRegPath, SelfRegPath_Common, SelfRegPath_PosSize;

    // The options dialog's controls by name: check states, item indexes, spin positions, colours and
    // texts. The dialog shows these and hands back what the user set.
    QHash<QString, QVariant> Controls;
    QVariant Control(const QString& Name) const { return Controls.value(Name); }
    void SetControl(const QString& Name, const QVariant& Value) { Controls.insert(Name, Value); }

    // ---- The registry
    // The file-type view's state, the options table and the drop settings.
    void RegisRead();
    // "AppWindowSize" alone.
    void RegisRead_AppWindowSize();
    void RegisRead_Common();
    // The options table and the drop settings; nothing without the main window.
    void RegisWrite();
    void RegisWrite_Common();
    // "GetFolderType" alone.
    void RegisWrite_CommonA();

    // ---- Between the values, the controls and the rest of the program
    void SetCurrentOptionItems();
    void SetCurrentValues();
    // Applies the dialog's values after it closed with OK.
    void Execute();
    // The same in an instance told that another instance changed the options.
    void Execute_OtherApp();
    void SetWindowTabs();
    void SetOptionWindowName();
    void SetEditProgressWindowName();
    void SetSearchOption();
    void SetDiskSearchListInfo();
    void SetSearchWordAccent();
    void SetCommonWorkFileNameA();
    void SetWorkDirList();
    void SetMemoFileDirList();
    // Refills the bookmark window with one row per bookmark of every work file (nothing without it).
    void LoadBookMarkInfoAll();
    // Kept for its callers; removing a file's rows is the bookmark window's own business.
    void DeleteBookMarkFrom(const QString& AFileName);
    // The window-name working copies from the values in force, and back.
    void CopyWindowNamesToTemp();

    // ---- File-type lists
    // The open and save dialogs' filters and this instance's copies of the lists, at start-up.
    void SetFileTypes_Init();
    // Prepares the file-type page when the dialog shows.
    void SetFileTypeListView();
    // Takes the lists the dialog changed.
    void SetFileTypes();
    // Follows the lists another instance changed.
    void SetFileTypeDataFiles();
    // The working copies of both lists, made again from this instance's copies (else the shared
    // lists, else the factory lists).
    void SetFileTypeTempFile();
    // Shows the working copy of the list CurrentSetFileType names, and its label.
    void DoSetFileTypeListView();
    // Gives the view the column widths and the selected row kept for the list it shows.
    void RestoreFileTypeViewState();
    // Reads a list file into the view; with Copy it also becomes the working copy of the list shown.
    void ReadFileType(const QString& FileName, bool Copy);
    // Writes the view to a list file; false when it cannot be written.
    bool WriteFileType(const QString& FileName);
    // Keeps the view as the working copy of list Kind (0 open, 1 save), with its widths and row.
    void FileTypeSaveAs(uint8_t Kind);
    void RegisRead_FileType();
    void RegisWrite_FileType();
    // The file-type page, once the dialog made it.
    TFileTypeSheet* FileTypeSheet = nullptr;

    // ---- Dropped files
    // Rebuilds FDoNotDropFileExts from the memo's lines.
    void SetNoDropFileExts();
    // Loads the shipped list of extensions not to open by drop.
    void SetInitDoNotDropFileExts();
    // Replaces the memo's lines with the extensions of a list file; false when it cannot be read.
    bool ReadDoNotDropFileExts(const QString& FileName);
    // "初期設定(&M)" of the drop group: asks, then loads the shipped list.
    void InitDoNotDropFileExtBtnClick();

    // The owner of the questions and messages the holder shows.
    QWidget* DialogParent = nullptr;
};

// The holder, once the main window made it.
TCommonOptionForm* CommonOptionForm();

// The filter text ("name|mask|" for every used entry) of a file-type list file, or of its text.
QString MakeUseFileTypeFrom(const QString& FileName);
QString MakeUseFileTypeFromPChar(QStringView Text);

// The memo's lines used until the registry or the shipped file supplies others.
QStringList DefaultDoNotDropFileExts();

// The drop settings in the registry: reading (at start-up and whenever the holder reads its values),
// the memo alone, and writing when the dialog's values are taken.
void RegisRead_DropFile();
void RegisRead_DropFileA();
void RegisWrite_DropFile();

// The options dialog's last page (Data\CommonOption\Page); left alone while the result list shows it.
void RegisRead_CommonOptionPage();
void RegisWrite_CommonOptionPage();
// Stores AppDataDir as the data folder of the next start.
void RegisWrite_AppDataDir();
