// TBookMarkForm "しおり": the instance's one bookmark window. One row per bookmark of every work file
// of the current individual work folders, open or not; from it the user adds a bookmark at the
// caret, jumps to one (the instance that has its file open makes the jump), deletes one or all,
// numbers and orders the rows and chooses how file names show. The rows are also kept current from
// outside: the work-folder scan fills the list and the document windows add and delete rows.
// Invariant: the cell of field k (k >= 1) is view column BM_ItemOrders[k]; a row is found by its
// bookmark name and its full path, both compared exactly. The "No" numbers run 1..n after every
// change made here.
#pragma once

#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "editor/editing/BookMarkList.h"
#include "foundation/AppWinFix.h"
#include "foundation/M_Types.h"
#include "foundation/Mireza_Types.h"
#include "settings/WindowNameF.h"

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QTreeWidgetItem;
class TM_LabelButton;
class TM_ListView;

enum TDoEdit_BookMark : uint8_t;

// Who shows the window; the name of each is its sub-key under "PosSize".
enum TBookMarkShowType : uint8_t { bmsMain, bmsChild };

class TBookMarkForm : public TDlgForm, public TBookMarkList {
    Q_OBJECT
  public:
    // The fields of a row.
    enum TField : int32_t {
        bfNo,
        bfName,
        bfCreateTime,
        bfAccessTime,
        bfAccessCount,
        bfApp,
        bfOpen,
        bfFileName,
        bfExt,
        bfChars,
        bfReturns,
        bfFileCreateTime,
        bfLastAccessTime,
        bfVersion,
        bfID,
        bfFolder,
        bfFullPath,
        bfCreateTimeA,
        bfAccessTimeA,
        bfFileCreateTimeA,
        bfLastAccessTimeA,
        bfCount
    };
    static constexpr int32_t kShowItemCount = 17, kTimeCount = 4;

    explicit TBookMarkForm(QWidget* Owner = nullptr);
    ~TBookMarkForm() override;

    // ---- what other windows ask of the list
    int32_t GetBookMarkListViewIndex(const QString& ABookMarkName, const QString& AFileName) const override;
    void AddBookMarkList(const TBookMarkInfo& ABookMarkInfo) override;
    void ClearBookMarkList() override;
    void DeleteListViewItem(int32_t AIndex) override;
    void DoJumpFrom(const QString& ABookMarkName, const QString& AFileName) override;
    bool HasWindow() const override { return true; }
    void ShowModeless() override;

    // Fills the cells of row AIndex.
    void SetBookMarkListItem(const TBookMarkInfo& ABookMarkInfo, int32_t AIndex);
    // The rows named ABookMarkName of files other than AFileName.
    int32_t GetUseCount_SameBookMarkName(const QString& ABookMarkName, const QString& AFileName) const;
    // Whether the bookmark may be deleted: its file must be open here and writable (else a message).
    bool CanDeleteBookMark(const QString& ABookMarkName, const QString& AFileName);
    void DeleteBookMarkList(int32_t DelIndex, TDoEdit_BookMark DoEdit_BookMarkType, bool CheckCanDelete,
                            bool IsSingle);
    void DeleteBookMarkListAll(const QString& AFileName);
    void DeleteFileBookMarks(const QString& AFileName);
    void ChangeFileNameTo(const QString& OriginalName, const QString& DestName);
    void RenameBookMark(const QString& NowName, const QString& NewName);
    // "●" on AFileName's rows; every other "●" becomes "○".
    void ActiveBookMark(const QString& AFileName);
    // The document window of AFileName came to the front: other documents' "●" become "○", its rows
    // get this instance's number and "●" and, unless a jump started here runs, come into view when
    // DoScroll.
    void ChildActivated(const QString& AFileName, bool DoScroll);
    // The document window of AFileName closes: its rows lose the instance number and the open mark.
    void ChildClosed(const QString& AFileName);
    // The rows of the document AFileInfo names take its instance number and counts; with Accessed
    // its latest access time.
    void RefreshDocumentRows(const TFileInfo& AFileInfo, bool Accessed);
    // 0 not opened, 1 another instance shows it, 2 and 3 opened here and jumped.
    uint8_t JumpFrom(const QString& ABookMarkName, const QString& AFileName);

    // ---- numbering and view state
    void RegisRead_FileIndex();
    void RegisWrite_FileIndex();
    void RegisWrite_Closing() { RegisWrite_FileIndex(); }
    void Save_BMF_Info();
    void Restore_BMF_Info();
    void SaveItemIndex();
    void SetItemIndex();
    // The main window's activation and deactivation of the application. Refresh: the list is read
    // again; without it only the saved list state comes back.
    void AppActivated(bool Refresh = true);
    void AppDeactivated();

    // ---- file names
    void SetFileName(int32_t Index);
    void SetFileNamesA();
    void SetFileNames();

    // ---- commands
    void Add();
    void Jump_A();
    void Jump();
    void Delete();
    void AllDelete();
    void Up();
    void Down();
    void Do_FileName();
    void ShowControls();

    // ---- cells
    QString Cell(int32_t Row, int32_t Field) const;
    void SetCell(int32_t Row, int32_t Field, const QString& Text);
    int32_t RowCount() const;

    // The "Common" settings.
    void RegisRead();
    void RegisWrite();

    std::array<int32_t, bfCount> BM_ItemOrders{};
    std::vector<uint8_t> BM_YearTypes = std::vector<uint8_t>(kTimeCount, 0);
    std::vector<uint8_t> BM_HourTypes = std::vector<uint8_t>(kTimeCount, 1);
    TColumnInfoArray BM_ColumnInfos;
    TWindowNames BM_WindowNames;
    int32_t BM_WindowShortFolderNameLen = 20, BM_WindowShortFileNameLen = 20;
    QString BM_WindowNameNumberForwardStr, BM_WindowNameNumberBackwardStr = QStringLiteral(" "),
                                           BM_WindowNameReadOnlyForwardStr = QStringLiteral("★"),
                                           BM_WindowNameReadOnlyBackwardStr;

    int32_t SortColumnIndex = -1, TempItemIndex = -1;
    QString TempBookMarkName, TempFileName, TempSortCaption = QStringLiteral("▼ No"), TempTopItemCaption;
    std::vector<bool> SelectItems;
    int32_t SelectItemCount = -1;
    bool IsHiding = false, FBookMarkOpened = false, FFirstSort = false, Created = false,
         ListDoubleClicked = false, SelectQuit = false, ControlBtnsShowing = false;
    uint8_t From_BMF_Type = 0;
    TBookMarkShowType BookMarkShowType = bmsMain;
    QString SelfRegPath_FileIndex;

    TM_ListView* BookMarkListView = nullptr;
    QPushButton *AddBtn = nullptr, *JumpBtn = nullptr, *DelBtn = nullptr, *AllDelBtn = nullptr,
                *UpBtn = nullptr, *DownBtn = nullptr, *CloseBtn = nullptr, *HelpBtn = nullptr;
    QLabel *ListLabel = nullptr, *SortLabel = nullptr;
    TM_LabelButton *ShowControl_LabelBtn = nullptr, *Menu1_LabelBtn = nullptr, *Menu2_LabelBtn = nullptr;
    QMenu* BookMarkPopupMenu = nullptr;
    QAction *M1_EndPopItem = nullptr, *SelectQuitPopItem = nullptr;
    // The pop-up's add needs an open document, its jump a chosen row: set when the pop-up is about to show.
    void SetPopupMenu_Enabled();
    QTimer* Timer1 = nullptr;

  protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void FormShow();
    void FormActivate();
    // Whether a document window may scroll the list to its rows: not while hiding, hidden or jumping.
    bool MayScrollForDocument() const;
    void ListKeyDown(QKeyEvent* Event);
    void ColumnClick(int32_t Column);
    void SortByNo();
    void ListChanged();
    void SetTimeColumns();
    QString TimeText(TDateTime Value, int32_t Pair) const;
    // Fills the cells of Item, the row at AIndex, from a bookmark.
    void FillItem(QTreeWidgetItem* Item, const TBookMarkInfo& ABookMarkInfo, int32_t AIndex);
    // The file-name cell of the row at Index for the full path.
    QString FileNameOf(const QString& FullPath, int32_t Index) const;
    void LoadBM_ColumnInfos();
    void SaveBM_ColumnInfos();
    QString FAppFileName; // the closed file whose instance number FAppNumber was read last
    int32_t FAppNumber = 0;
    int FScrollCode = -1; // the edge scrolling of a drag: -1 none, 0 up, 1 down
};

// The window when it is the real one (not a bare list holder); nil otherwise.
TBookMarkForm* BookMarkWindow();
