// TFolderForm "フォルダーの参照": the program's own folder picker: a folder tree on the left, an optional
// list of the selected folder's sub-folders and files on the right, the folder name with the folders
// chosen before, back and forward through the folders visited, and commands to make and rename
// folders, open the file manager, view a file and copy its name. The caller sets DialogParent,
// ControlRegPath, InitDir and Comment, shows it modally, reads FolderResult and SelectDir, and
// releases it.
// Invariant: FolderResult is true only after OK on a folder that exists, and SelectDir is then it;
// HistoryList[HistoryIndex] is the folder shown once the window has been activated.
#pragma once

#include <QStringList>
#include <array>
#include <cstdint>

#include "foundation/AppWinFix.h"
#include "foundation/Mireza_Types.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTreeView;
class TM_ListView;

// The name of a folder-window job in its stop question: 1 "ファイル検索", 2 "フォルダツリーの展開",
// 3 "フォルダツリーの折りたたみ"; empty for 0.
QString FolderJobName(uint8_t DoType);

class TFolderForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TFolderForm(QWidget* Owner = nullptr);
    ~TFolderForm() override;

    // Inputs and outputs.
    QString ControlRegPath; // the caller's key for its last folder
    QString Comment;        // appended to the caption after "："
    QString InitDir;        // the start when no last folder is kept
    QString SelectDir;      // the chosen folder
    bool FolderResult = false;

    bool FFirstSort = false;
    uint8_t DoType = 0; // 0 none, 1 file listing, 2 tree expansion, 3 tree collapse
    QString TempSelectedFolder;
    QStringList HistoryList;
    int HistoryIndex = 0;
    std::array<int32_t, 6> FS_ItemOrders{0, 1, 2, 3, 4, 5};
    std::array<uint8_t, 1> FS_YearTypes{0}, FS_HourTypes{1};
    TColumnInfoArray FS_ColumnInfos;

    QTreeView* FolderShellTreeView = nullptr;
    TM_ListView* FileListView = nullptr;
    QSplitter* Splitter = nullptr;
    QComboBox* FolderNameComboBox = nullptr;
    QPushButton *FolderNameListEditBtn = nullptr, *GoBackBtn = nullptr, *GoAheadBtn = nullptr,
                *OKBtn = nullptr, *OKABtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr,
                *ExplorerBtn = nullptr, *CreateBtn = nullptr, *ShowFileListViewBtn = nullptr;
    QCheckBox *RootCheck = nullptr, *HiddenFolderCheck = nullptr, *HiddenFileCheck = nullptr;
    QLabel *FileLabel = nullptr, *SortLabel = nullptr;
    QMenu *TreePopupMenu = nullptr, *ListPopupMenu = nullptr;
    QAction* ListSeparator = nullptr;

    // The folder selected in the tree.
    QString TreePath() const;
    // Selects Dir in the tree; false when it is no folder.
    bool SetTreePath(const QString& Dir);
    // Lists the tree's folder when it is not the one listed.
    void ShowFolderName();
    // Lists Dir: folders first, then files, dot-names only when their box is ticked, while the list
    // shows; events are handled after each entry and the listing stops when DoType leaves 1.
    void Search_Files(const QString& Dir);
    // The tree's folder was chosen: listed and made the current history entry.
    void DoSelectFolder();
    void GoBack();
    void GoAhead();
    // Enter in the folder-name box: the folder is selected, or made after the question.
    void FolderNameEnter();
    // Takes the folder in FolderNameComboBox; a folder that does not exist is told and the window stays.
    void OKBtnClick();
    void CancelBtnClick();
    // Asks for a name (Mode 0 a new folder under the tree's folder, 1 the tree's folder's new name) until
    // it is acceptable or the input is cancelled; empty then.
    QString GetDirName(int Mode);
    void CreateNewDir();
    void ChangeSelectDirName();
    // Expands (true) or collapses the selected folder's whole sub-tree.
    void ExpandAll(bool Expand);
    // Shows or hides the file list, as the button's caption names.
    void ShowFileListView();
    // The file list's row commands.
    void ViewFileItem();
    void CopyFileNameItem();
    void PropertyItem();
    // The stop question of the running job; true when it was stopped.
    bool AskStop();

  protected:
    void showEvent(QShowEvent* Event) override;
    bool event(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void done(int Result) override;

  private:
    void regisRead();
    void regisWrite();
    void updateHistoryButtons();
    void setFolderFilter();
    void firstSortLabel();
    QString selectedRowName(bool* IsFolder) const;
    QString comboBoxFile() const;
    QString perCallerKey() const;
    QFileSystemModel* model_ = nullptr;
    bool closing_ = false;
};
