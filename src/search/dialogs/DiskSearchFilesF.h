// TDiskSearchFilesForm: the found-files window of the last folder search. It shows a range of the
// search's "SearchFileList.sfl" (one row per file with hits), jumps the result window to a file's
// block of hit lines, opens, views and copies the files' names, and keeps its range, options and
// placement. Closing only hides it; the main window keeps it for its whole run.
// Invariant: the text of logical column c of a row is in list column SF_ItemOrders[c]; Range holds
// what is loaded (BeginFileCount, ShowFileCount) and what the range controls show (Begin, Count).
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/AppWinFix.h"
#include "foundation/Mireza_Types.h"
#include "search/SearchFileListParse.h"
#include "search/dialogs/FoundFilesView.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QWidget;
class TIncDec;
class TM_Edit;
class TM_Edit_MB;

class TDiskSearchFilesForm : public TDlgForm {
    Q_OBJECT
public:
    static constexpr int32_t ColumnCount = FoundFilesColumnCount; // logical columns 0 ("No") .. 16
    static constexpr int32_t ShowColumnCount = 15; // the columns the column dialog offers
    explicit TDiskSearchFilesForm(QWidget* Owner = nullptr);
    ~TDiskSearchFilesForm() override;

    bool Showing = false;       // the window is showing
    uint8_t From_DSFF_Type = 0; // 1 while the batch open runs
    bool Created = false;
    bool ListDoubleClicked = false;
    bool SelectFileOpening = false; // the batch open runs; clearing it stops the batch
    bool DoShowControl = true;      // the top controls are shown
    bool FFirstSort = false;
    bool ShowFromMenu = false;
    TFoundFilesRange Range;
    std::array<int32_t, ColumnCount> SF_ItemOrders{};
    std::array<uint8_t, 2> SF_YearTypes{0, 0}, SF_HourTypes{1, 1};
    TColumnInfoArray SF_ColumnInfos;

    // ---- controls
    TFoundFilesView* DiskSearchFilesListView = nullptr;
    QWidget *Panel1 = nullptr, *Panel2 = nullptr;
    QLabel *File_No_Label = nullptr, *SortLabel = nullptr, *DiskSearchFilesStaticText = nullptr;
    QLabel *BeginStaticText = nullptr, *ShowCountStaticText = nullptr;
    QPushButton *ReadBtn = nullptr, *TopBtn = nullptr, *PrevBtn = nullptr, *NextBtn = nullptr, *EndBtn = nullptr,
                *AllBtn = nullptr, *QuitBtn = nullptr, *Show_Hide_Btn = nullptr, *JumpFileBtn = nullptr,
                *ViewFileBtn = nullptr, *HelpBtn = nullptr, *MinimizeBtn = nullptr, *ExplorerBtn = nullptr,
                *OpenBtn = nullptr;
    TM_Edit_MB* BeginEdit = nullptr;
    TIncDec* BeginIncDec = nullptr;
    TM_Edit* ShowCountEdit = nullptr;
    TIncDec* ShowCountUpDown = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* DiskSearchFilesPopupMenu = nullptr;
    QAction *JumpQuitPopItem = nullptr, *CloseWithDSLPopItem = nullptr, *M1_EndPopItem = nullptr;

    // ---- the list file
    // "SearchFileList.sfl" (Which 0) or "SearchFileInfo.sfl" (1) of the search object's work folder;
    // empty without the main window or its search object.
    static QString GetFileName_SearchFileList(int Which);
    // "SearchFileCount" of the totals; -1 without the search object.
    static int64_t GetSearchFileCount();
    // "SearchFileDateTime" of the totals; 0 without the search object.
    static double GetSearchFileTime();
    // Re-reads the totals; true when the list belongs to a new search (the range starts again).
    bool DoLoadSearchFileInfo();
    // Fills the list with rows First .. First + Count - 1 of the list file; a damaged line or file
    // is reported once. The rows' texts are made when the list first asks for them. The rows in the
    // list take the new range's lines in place, forgetting texts set on their cells; the list gains
    // or loses only the rows by which the two ranges differ.
    void LoadSearchFileInfo(const QString& FileName, int64_t Count, int64_t First);
    // The text of logical column c of row Row.
    QString Column(int32_t Row, int32_t C) const;
    // The folder plus file name of row Row.
    QString RowFileName(int32_t Row) const;
    // The index of the first row whose folder plus file name is FileName, or -1.
    int32_t GetDiskSearchFilesListViewIndex(const QString& FileName) const;

    // ---- range controls
    void ShowCaption();
    void ShowFileRange();
    void Set_Begin_Show_Positions();
    void ReadBtnClick();
    void TopBtnClick();
    void PrevBtnClick();
    void NextBtnClick();
    void EndBtnClick();
    void AllBtnClick();

    // ---- row commands
    void Msg_NoSelect();
    // Moves the result list to the current row's first hit line; closes afterwards when asked.
    void Jump();
    // Opens the current row's file through the main window.
    void Open();
    // Opens the selected rows' files one after the other, after the question; stoppable.
    void OpenSelectFilePopItemClick();
    void ViewFileBtnClick();
    void ExplorerBtnClick();
    void CopyFileNamePopItemClick();
    // Enables the row items that need what the list holds: the name copy a current row, the
    // selection of all rows some rows.
    void SetPopupItemsEnabled();
    void ShowHelp();
    // Shows or hides the top controls by DoShowControl.
    void Show_TopControls_Do();
    // The top controls and the command buttons enabled (and the controls shown) by On.
    void Show_Enabled_Controls(bool On);
    void RegisRead();
    void RegisWrite();

protected:
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void BuildControls();
    // Empties the list and forgets the loaded range.
    void ClearRows();
    // Removes the rows from Row to the end in one call.
    void RemoveRowsFrom(int32_t Row);
    void BuildPopupMenu();
    void ListKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    // The controls show Range's Begin and Count; Range takes what was typed.
    void RangeToControls();
    void ControlsToRange();
    void DefaultColumnInfos();
    // Reads "DiskSearchFiles.mzd" (the window keeps its columns when it is missing or damaged).
    void LoadLayout(QString* Problem);
    // Rewrites the two date columns from their raw twins by the year and hour styles.
    void RefreshTimeColumns();
    void ApplyHiddenColumns();
    void ShowDiskSearchFilesTimePosItemClick();
    int32_t CurrentRow() const;
    // Moves the selected rows before row Row (Shift: to the top, Ctrl: to the end) and numbers "No"
    // from 1 again.
    void DropRows(int Row, Qt::KeyboardModifiers Keys);
    QString FSavedMark; // the "完了" text of the row the batch open marked
    int32_t FMarkedRow = -1;
    std::shared_ptr<TSearchFileRowTexts> FRowTexts; // the shared text maker of the last load
    std::shared_ptr<TFoundFileRows> FRows;         // the rows of the loaded range
};
