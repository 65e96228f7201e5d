// TDiskSearchListForm: the result window of a search over files. It holds the read-only result list
// (a TDiskSearchLists named "DiskSearchList"), starts tag jumps from its hit lines, steps between the
// blocks of hit lines of one file each, and turns the main window into result-list mode (menu,
// caption) while it is active. The main window docks it at its bottom and keeps it for its whole run.
// Invariant: SearchFileLineList holds the first hit line (from 1) of every file block in ascending
// order, as "SearchFileLine.dat" of the shown folder gave them; a damaged file leaves it empty.
#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

#include "editor/store/Search_Datas.h"

class QDockWidget;
class QMenu;
class QMenuBar;
class QObject;
class TCustomEditor;
class TDiskSearchLists;
class TEditors;
enum TRightMouseDownType : uint8_t;

// Where a result window dropped on another one goes: the side (or the centre) of the target.
enum TDockAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

// The zone of point P in a client area Width x Height and the rectangle a window dropped there
// takes (Rect empty for alNone).
struct TDockZone {
    TDockAlign Align = alNone;
    QRect Rect;
};
TDockZone ComputeDockingRect(int32_t Width, int32_t Height, const QPoint& P);

// The block of hit lines holding line ALine (from 1): StartLine and StopLine as the block-stepping
// commands use them (-1 where there is none). Lines is the list of first hit lines of the blocks.
void CalcFileLine(const std::vector<int64_t>& Lines, int64_t& StartLine, int64_t& StopLine, int64_t ALine);

// The first hit lines of the blocks read from the bytes of "SearchFileLine.dat": 8-byte little-endian
// values, each above the one before and at least 1. False (and Lines empty) for a file of another
// size or with values out of order: such a file gives no jump.
bool ReadSearchFileLines(const QByteArray& Bytes, std::vector<int64_t>& Lines);

// What a right click on the list does.
struct TDSLRightClick {
    enum TKind : uint8_t { rcPopup, rcSearch, rcJump, rcNothing } Kind = rcPopup;
    // The popup group to show (markers 0 = the menu's start, 1-4 = DSL_M1_EndPopItem..DSL_M4_EndPopItem,
    // 5 = the menu's end); GroupFrom < 0 leaves the groups as they were.
    int8_t GroupFrom = -1, GroupTo = -1;
};
// The action of a right click in area Area, with or without a selection, with a plain right button
// (no key held) or not, and the list's freeze flags.
TDSLRightClick DSLRightClickAction(TRightMouseDownType Area, bool HasSelection, bool PlainRight, bool Freezing,
                                   bool FreezingHot);

class TDiskSearchListForm : public QWidget {
    Q_OBJECT
  public:
    // Without a main window nothing is made: the list control stays nil.
    explicit TDiskSearchListForm(QWidget* Parent = nullptr);
    ~TDiskSearchListForm() override;

    bool DSL_Working = false;          // the list is busy; the list document's working flag points here
    bool Showing = false;              // the window is showing
    QPointer<QWidget> DiskSearchList;  // its result list control
    QString UseFSLDir;                 // the file-search-list folder whose results are shown
    bool ShortCutChanged = true;       // the result-list menu's keys must be applied at the next activation
    QString SelfRegPath, TempCaption;
    int32_t SaveWidth = -1, SaveHeight = -1;
    int32_t SaveSplitPosX = -1, SaveSplitPosXB = -1, SaveSplitPosY = -1, SaveSplitPosYB = -1;
    bool ChildeNameChanged = false, DidSetMenu = false, VerticalCursorMoving = false, DiskSearchListOpened = false;
    TSearchDatas OriginalSearchData;   // the settings of the run that wrote the list
    std::vector<int64_t> SearchFileLineList;

    // The list control; nil when it was not made.
    TDiskSearchLists* List() const;
    // "ディスク検索リスト<" followed by the shown folder.
    QString GetDSLCaption() const { return QStringLiteral("ディスク検索リスト<") + UseFSLDir; }
    // Whether Window is the active pane of the window's list.
    virtual bool IsActiveListPane(const QObject* Window) const;
    // Help topic 20017000.
    virtual void ShowHelp();

    // The caret is on a hit line or below it.
    bool IsSearchFileLine() const;
    // A tag jump from the caret line (nothing on a head line).
    void TagJump_Do();
    // Enables the result-list menu and popup items by the list's state.
    void SetMenuItem_Enabled_DSL();
    // Enables the 13 instance items of the result-list menu.
    void SetAppMenuItem_Enabled_DSL(bool Value);
    void SetToolBarToDSLMenu();
    // Puts the result-list caption on the main window (or on a maximised document window).
    void SetMainCaption();
    void RestoreCaption();
    // The caret to the next (previous) file block; nothing on an empty list.
    void NextSearchedFileLine();
    void PriorSearchedFileLine();
    // Reads "SearchFileLine.dat" of CurrentFSLDir into SearchFileLineList.
    void SetSearchFileLineList();
    void FreeSearchFileLineList() { SearchFileLineList.clear(); }
    // The split positions scaled from the saved size to the current one; saved from the current ones.
    void RestoreSizeInfo();
    void SaveSizeInfo();

    // The window's events.
    void FormActivate();
    void FormDeactivate();
    void FormShow();
    void FormHide();
    void FormClose();
    bool FormCloseQuery();
    // The close box: ignored while busy, otherwise the main window hides the list.
    void CloseBox();
    // The list's events.
    void DiskSearchListEsActivate();
    void DiskSearchListEsPreKeyDown(uint16_t& Key, uint8_t Shift);
    void DiskSearchListEsKeyDown(uint16_t& Key, uint8_t Shift);
    void DiskSearchListEsMouseDown(int32_t Button, uint8_t Shift);
    void DiskSearchListRightMouseDown(TRightMouseDownType RightDown, uint8_t Shift, int32_t X, int32_t Y);
    void DiskSearchListSelectChanged();
    void DiskSearchListWindowDivideStateChanged();

  protected:
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

  private:
    // Shows the hit of the caret line in its document, the focus staying in the list.
    void ShowLineKeepingFocus();
};

class TDiskSearchFilesForm;

struct TDiskSearchDatas {
    TDiskSearchListForm* DiskSearchListForm = nullptr;   // the result list, once made
    TDiskSearchFilesForm* DiskSearchFilesForm = nullptr; // the found-files window, once made
    // The main window's showing and saving of the list window; nothing while it has none.
    std::function<void()> ShowDiskSearchList, SaveDiskSearchList;
    // The run's pop-up step was done once (the search-word item redrawn).
    bool SearchWordItemRedrawn = false;
    bool DiskSearchListShowing = false; // the result list shows with a size
    bool DiskSearchListShowed = false;  // it was shown before in this run
    bool ClosingAllDialogs = false;     // a hiding of the result list or the closing of the dialogs runs
    uint8_t TempOpenSameSearchFileShowType = 0; // who started the tag jump (TOpenSameSearchFileShowType)
    // The main window's dock at its bottom, the result-list menu shown while the list is active and
    // its popup menu in groups between DSL_M1_EndPopItem .. DSL_M4_EndPopItem.
    QDockWidget* BottomDockPanel = nullptr;
    QMenuBar* DSLMenu = nullptr;
    QMenu* DSLPopupMenu = nullptr;
};

// The folder search's program-wide values.
inline TDiskSearchDatas& DiskSearchDatas() {
    static TDiskSearchDatas datas;
    return datas;
}
