// TWindowsListForm "ウィンドウ一覧表": the instance's window list, one row per open document window
// with its name, encodings, counts, marks, date-times and open and active times. From it the user
// brings a window to the front, closes one, and works the main window's window tabs through a strip
// of six buttons in the mode FWindowChangeType; the file comparison lets the user pick a window with
// it. The main window makes it once and shows it on command; the document windows keep its rows.
// Invariant: the cell of field k (k >= 1) is view column WL_ItemOrders[k]; a row's caption is the
// 1-based position of its document in the window order, so a row is tied to its window by that
// number, not by its place in the list (rows may be sorted or dragged into any order).
#pragma once

#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/AppWinFix.h"
#include "foundation/M_Types.h"
#include "foundation/Mireza_Types.h"
#include "settings/WindowNameF.h"

class QAction;
class QKeyEvent;
class QMenu;
class QPushButton;
class QTimer;
class QTreeWidgetItem;
class TM_ListView;

// Who opened the window list; the name of each is its sub-key under "PosSize".
enum TWindowListShowType : uint8_t { wlsMain, wlsFileNameTab, wlsCompareFile_A, wlsCompareFile_B };
// What the six buttons do: switch the active window, scroll the tabs, or move the active tab.
enum TWindowChangeType : uint8_t { wcMoveCurrent, wcScroll, wcMoveTab };
// The six buttons in their order: first, back by the step, back one, forward one, forward by the
// step, last.
enum TWindowTabButton : uint8_t { wtbTop, wtbPrior2, wtbPrior, wtbNext, wtbNext2, wtbLast };

class TWindowsListForm : public TDlgForm {
    Q_OBJECT
  public:
    // The fields of a row; field 0 is the caption.
    enum TField : int32_t {
        wfTab,
        wfActive,
        wfFileName,
        wfExt,
        wfC_Code,
        wfWFC_Code,
        wfLineEnd,
        wfChars,
        wfReturns,
        wfLines,
        wfWordWrap,
        wfReadOnly,
        wfBookMarks,
        wfEdit,
        wfOpenTime,
        wfFileCreateTime,
        wfLastAccessTime,
        wfEditTime,
        wfOpenSpan,
        wfTotalOpenSpan,
        wfActiveSpan,
        wfTotalActiveSpan,
        wfVersion,
        wfFolder,
        wfFullPath,
        wfOpenTimeA,
        wfFileCreateTimeA,
        wfLastAccessTimeA,
        wfEditTimeA,
        wfCount
    };
    static constexpr int32_t kShowItemCount = 25, kTimeCount = 4;

    explicit TWindowsListForm(QWidget* Owner = nullptr);
    ~TWindowsListForm() override;

    // ---- rows kept by the document windows
    // Appends a row for a new document window; its number is the new row count.
    void AddWindowsList(const TFileInfo& AFileInfo);
    // Refills row AIndex from the record; a row that has a number keeps it. Nothing for a negative index.
    void SetWindowsListItem(const TFileInfo& AFileInfo, int32_t AIndex);
    // The document window's refresh of its row: counts, marks and the four time spans (milliseconds);
    // the latest time, the edit mark and the edit time only when Accessed.
    void RefreshWindowsListItem(const TFileInfo& AFileInfo, bool Accessed, int64_t OpenSpan,
                                int64_t ActiveSpan);
    // The first row whose full path is AFileName (compared exactly); -1 when none.
    int32_t GetWindowsListIndex(const QString& AFileName) const;
    // Removes the row of AFileName; nothing when it has none.
    void DeleteWindowsList(const QString& AFileName);
    // Puts "●" on AFileName's row and makes it the current row; other rows keep their marks.
    void SetActiveSymbol(const QString& AFileName);
    // The document window's activation: other rows lose "●", AFileName's row is scrolled into view
    // when Scroll is set and the list shows and did not start the change, then gets the mark.
    void ActivateWindowsListItem(const QString& AFileName, bool Scroll);
    // Renames row AIndex: full path, folder, kind and file name; nothing outside the list.
    void ChangeFileNameTo(int32_t AIndex, const QString& AFileName);
    // The "改行" cell of AFileName's row.
    void SetLineEndCodeType(const QString& AFileName, TCharacterCodeType ACharCode,
                            uint8_t AUseLineEndCodeType);
    // The "C-Code" and "WFC-Code" cells of AFileName's row.
    void SetCharCodes(const QString& AFileName, TCharacterCodeType ACharCode,
                      TCharacterCodeType AWorkFileCharCode);
    // The "×" cell of AFileName's row.
    void SetReadOnlyMark(const QString& AFileName, bool ReadOnly);
    // Changes the bookmark count of AFileName's row by AChange, never below 0 (0 shows empty).
    void ChangeBookMark_WindowsList(const QString& AFileName, int32_t AChange);
    // Sets the caption of the row of AFileName to ANumber (nothing when it has no row).
    void SetRowNumber(const QString& AFileName, int32_t ANumber);

    // ---- look-ups
    // The tab index of the current row; -1 without one.
    int32_t CurTabIndexFromList() const;
    // The row of the main window's current tab; -1 without one.
    int32_t CurListIndexFromTab() const;
    // The first row whose caption is AIndex + 1; -1 for a negative index or no such row.
    int32_t GetListIndexFromTabIndex(int32_t AIndex) const;
    // The current row (-1 none); making row ARow current (-1: none).
    int32_t CurrentRow() const;
    void SelectRow(int32_t ARow);
    int32_t RowCount() const;
    QString Cell(int32_t Row, int32_t Field) const;
    void SetCell(int32_t Row, int32_t Field, const QString& Text);

    // ---- file names and times
    void SetFileName(int32_t I);
    void SetFileNames();
    // Brings the open times of all rows up to date.
    void SetOpenTimes();

    // ---- commands
    // Brings the current row's window to the front (in the choosing mode: takes the row as the
    // choice); after a key or a double click (FromKey) the list closes when SelectQuit is set.
    void SetWindowsListItem_Open(bool FromKey);
    // Brings the current row's window to the front and closes the list.
    void SetWindowsListItem_Close();
    // Closes the window of the current row's document.
    void CloseSelectWindow();
    // Cycles the strip's mode.
    void ChangeBtnClick();
    // A button of the strip in the current mode.
    void TabButtonClick(TWindowTabButton Button);
    // The file-name setting of the list.
    void FileNamePopItemClick();
    // The mode of the button strip, with its caption.
    void SetWindowChangeType(TWindowChangeType Value);
    // The caption of a mode.
    static QString WindowChangeCaption(TWindowChangeType Value);

    // The "Common" values.
    void RegisRead();
    void RegisWrite();

    QString Title = QStringLiteral("ウィンドウ一覧表");
    TWindowListShowType WindowListShowType = wlsMain;
    TWindowChangeType FWindowChangeType = wcMoveCurrent;
    bool Created = false, FWindowsListOpened = false, FFirstSort = true, ListDoubleClicked = false,
         DoGetWindow = false, SelectQuit = false;
    int32_t ResultWindowIndex = 0;
    QString ResultWindowName;
    uint8_t From_WLF_Type = 0;

    std::array<int32_t, wfCount> WL_ItemOrders{};
    std::vector<uint8_t> WL_YearTypes = std::vector<uint8_t>(kTimeCount, 0);
    std::vector<uint8_t> WL_HourTypes = std::vector<uint8_t>(kTimeCount, 1);
    TColumnInfoArray WL_ColumnInfos;
    TWindowNames WL_WindowNames;
    int32_t WL_WindowShortFolderNameLen = 20, WL_WindowShortFileNameLen = 20;
    QString WL_WindowNameNumberForwardStr, WL_WindowNameNumberBackwardStr = QStringLiteral(" "),
                                           WL_WindowNameReadOnlyForwardStr = QStringLiteral("★"),
                                           WL_WindowNameReadOnlyBackwardStr;

    TM_ListView* WindowsListView = nullptr;
    QWidget* OpeWindowTabPanel = nullptr;
    QPushButton *ChangeBtn = nullptr, *CloseBtn = nullptr, *HelpBtn = nullptr;
    std::array<QPushButton*, 6> TabButtons{};
    QMenu* WindowsListPopupMenu = nullptr;
    QAction *M1_EndPopItem = nullptr, *SelectQuitPopItem = nullptr;
    // The pop-up's window commands need a current row: set when the pop-up is about to show.
    void SetPopupMenu_Enabled();
    QTimer* Timer1 = nullptr;

  protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void FormShow();
    void FormActivate();
    bool ListKeyDown(QKeyEvent* Event);
    bool BtnKeyDown(QWidget* Button, QKeyEvent* Event);
    void ColumnClick(int32_t Column);
    void ListChanged();
    void ShowCaption(const QString& Caption);
    void PaintStrip(bool Focused);
    void SetTimeColumns();
    void FillItem(QTreeWidgetItem* Item, const TFileInfo& AFileInfo, int32_t AIndex);
    QString TimeText(TDateTime Value, int32_t Pair, bool EmptyForZero) const;
    QString FileNameOf(const QString& FullPath, int32_t Index) const;
    void LoadWL_ColumnInfos();
    void SaveWL_ColumnInfos();
    QString ShowTypeName() const;
    int FScrollCode = -1; // the edge scrolling of a drag: -1 none, 0 up, 1 down
};

struct TWindowsListDatas {
    QPointer<TWindowsListForm> WindowsListForm; // the instance's window list, once made; gone with its owner
    // Set by the opener before the list shows: the show type and the reference window (none: the main
    // window).
    TWindowListShowType TempWindowListShowType = wlsMain;
    QPointer<QWidget> TempStandardForm_WindowList;
};
// The window list's program-wide values.
inline TWindowsListDatas& WindowsListDatas() {
    static TWindowsListDatas datas;
    return datas;
}
