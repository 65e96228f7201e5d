// The folder lists of the file manager (TExpl_OpenDirForm): a numbered list of folders that opens
// the chosen one in the desktop's file manager (kind 1 the user's own selection, kind 2 the history
// of folders files were opened from) or hands it back to the open dialogs (kind 3, modal). The lists
// are kept in the registry by number and can be saved to and read from ".oes" / ".oeh" files.
// Invariant: every row has a folder and the rows' numbers are distinct positive numbers.
#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <vector>

#include "foundation/AppWinFix.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class TM_ListView;

// One row: its number text and its folder.
struct TFolderListRow {
    QString No;
    QString Dir;
    bool operator==(const TFolderListRow&) const = default;
};

// The bytes of a numbered list file (UTF-16LE): the byte-order mark, then every line ending in
// CR LF; no lines give no bytes at all.
QByteArray ListFileBytes(const QStringList& Lines);
// The lines of a numbered list file's text after its byte-order mark: each ends at a CR, whose LF
// is stepped over; an empty line ends the list; the last line may lack its CR LF.
QStringList ListFileLines(QStringView Text);
// The row numbers with each text that is no positive number or repeats an earlier one replaced by
// the next free number (after the highest one given).
QStringList FreeRowNumbers(const QStringList& Numbers);

// The bytes of a folder-list file: the byte-order mark, then per row its number and its folder, each
// line ending in CR LF (UTF-16LE); an empty list gives no bytes at all.
QByteArray FolderListFileBytes(const std::vector<TFolderListRow>& Rows);
// The rows of a folder-list file's text after its byte-order mark. A number line without a folder
// is dropped; a number text that is no positive number or repeats an earlier one gets the next free
// number.
std::vector<TFolderListRow> ParseFolderListText(QStringView Text);
// The rows stored under the Items key: "1" .. "Count" in that order, the missing and those whose
// folder is gone left out, numbered 1..N.
std::vector<TFolderListRow> ReadFolderListItems(const QString& ItemsKey);
// Rewrites the Items key: "Count", then every row whose folder exists under its number text; Count
// covers the highest number, so that every row is read back.
void WriteFolderListItems(const QString& ItemsKey, const std::vector<TFolderListRow>& Rows);

class TExpl_OpenDirForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TExpl_OpenDirForm(QWidget* Owner = nullptr);

    // 1 selection, 2 history, 3 folder for opening a file, 4 the desktop's bookmarked folders, 5 the
    // folders of the desktop's recently used files (4 and 5 are shown, never stored)
    uint8_t Expl_Open_Type = 1;
    bool Expl_OpenDirResult = false; // kind 3: a folder was chosen
    QString ResultExpl_OpenDir;      // kind 3: the chosen folder
    QString SelfRegPath_Items;
    bool FFirstSort = false;

    TM_ListView* Expl_DirListView = nullptr;
    QPushButton *AddBtn = nullptr, *DeleteBtn = nullptr, *UpBtn = nullptr, *DownBtn = nullptr,
                *ReadBtn = nullptr, *WriteBtn = nullptr, *ExplorerBtn = nullptr, *CloseBtn = nullptr,
                *HelpBtn = nullptr;
    QCheckBox* RootCheckBox = nullptr;
    QLabel* SortLabel = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction *M1_EndPopItem = nullptr, *DoClosePopItem = nullptr, *ConfirmDeletePopItem = nullptr,
            *AddPopItem = nullptr, *ReadPopItem = nullptr, *WritePopItem = nullptr;

    // The rows in screen order.
    std::vector<TFolderListRow> Rows() const;
    // Replaces the rows.
    void SetRows(const std::vector<TFolderListRow>& Rows);

    // Opens (or, kind 3, hands back) the selected folder.
    void Exec();
    // Adds a folder chosen with the folder prompt (kind 1).
    void AddDir();
    // Removes the current row after the question when it is asked.
    void DeleteDir();
    // Moves the selected row one place up or down.
    void UpDown(bool Up);
    // Reads the list from a file chosen in the open dialog / from FileName.
    void LoadFile();
    void LoadFileA(const QString& FileName);
    // Writes the list to a file chosen in the save dialog / to FileName.
    void SaveFile();
    void SaveFileA(const QString& FileName);

  protected:
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void done(int Result) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

  private:
    QString listName() const;
    QString slotName() const;
    QString filePrefix() const;
    QString fileExt() const;
    int32_t helpContext(int Part) const;
    bool isItemSelected();
    void listKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void firstSortLabel();
    void finish();
    int dragScroll_ = -1;
    bool finished_ = false;
};

// The window of kind 1 or 2 over Main: the one already shown is raised (a minimised one restored);
// refused while another instance shows the same kind.
void Expl_OpenDir(QWidget* Main, uint8_t Kind);
// The window of kind 4 (the desktop's bookmarked folders) or 5 (the folders of its recently used
// files) over Main, listing Dirs; one shown already takes the new list.
void Expl_OpenDesktopList(QWidget* Main, uint8_t Kind, const QStringList& Dirs);
// Closes the selection and history windows still showing, so that they store their lists before
// the program ends.
void CloseExpl_OpenDirForms();
// Kind 3 over AParentForm: the folder chosen, empty when none was.
QString Expl_OpenFileDir(QWidget* AParentForm);
