// TMemoFileForm: the modal memo-file settings dialog "メモファイル設定". The user chooses the memo-file
// folder from its history, changes the number of memos (3 to 26), reorders them, renames their titles
// and erases them; after OK the opener calls Execute, which renames the memo files to the new order,
// hands the new menu captions to the opener and has the files of untitled memos removed.
// Invariant: OrderList has one entry per row, the number of the memo file the row shows; renumbering
// never replaces a file, and nothing is renumbered or deleted while another instance holds the folder.
#pragma once

#include "foundation/AppWinFix.h"

#include <QStringList>
#include <cstdint>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class TM_ComboBox;
class TM_ListView;

// Which window opened the memo-file settings.
enum TMemoFileShowType : uint8_t { mfsMain, mfsChild, mfsDSL };

// The show type the next opening of the dialog uses; the menu items set it just before.
TMemoFileShowType& MemoFileShowType();
// The placement sub-key of a show type: "Main", "Child" or "DSL".
QString MemoFileShowTypeName(TMemoFileShowType Type);

// The title of a memo-menu caption: the caption from its fourth character ("&" + letter + "：" before it).
QString MemoTitleOf(const QString& Caption);
// The menu caption of memo I (from 0) with Title.
QString MemoCaption(int32_t I, const QString& Title);

// Reads the titles of Dir's "MemoFileInfo.dat" (UTF-16LE lines separated by CR LF); a title is empty
// where the memo's file cannot be opened. True when at least 3 lines were read.
bool LoadMemoFileInfo(const QString& Dir, QStringList& Titles);

// Renames the memo files of Dir (with "/") to the new order: row i takes the files of memo
// OrderList[i] (its "MemoFile<n>.wrk" and "MemoFile<n>#<k>.wrk" companions), through temporary names
// ending in "A". Only the first min(MenuCount, rows) memos are moved aside. A rename whose target
// exists is skipped; the names that stayed for that reason are returned.
QStringList ChangeMemoFileName(const QString& Dir, int32_t MenuCount, const QStringList& OrderList);

class TMemoFileForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TMemoFileForm(QWidget* Owner = nullptr);
    ~TMemoFileForm() override;

    // Fills the list from the memo menu's item captions (the items after the menu's first one).
    void SetMemoFileListView(const QStringList& Captions);
    // Fills the list from the current memo-file folder's information file, else 5 empty rows.
    void ResetMemoFileListView();

    // True (after the notice) when another instance holds the current memo-file folder.
    bool CheckUsing();
    void IncItem();
    void DecItem();
    void Up();
    void Down();
    void Change();
    void Erase();
    // Takes the folder chosen in the folder list as the current memo-file folder and reads its memos.
    void ChangeMemoFileDirComboBox();
    void MemoFileDirEditBtnClick();
    void OKBtnClick();
    void CancelBtnClick();
    // After OK: the chosen folder, the renumbering, the menu (OnSetMenuItemCaptions) and the removal of
    // untitled memos (OnDeleteUnnecessaryMemoFile). False, changing nothing, while another instance
    // holds the folder.
    bool Execute();

    int32_t RowCount() const;
    QString Title(int32_t Row) const;

    TM_ComboBox* MemoFileDirComboBox = nullptr;
    QPushButton* MemoFileDirEditBtn = nullptr;
    TM_ListView* MemoFileListView = nullptr;
    QLabel* CountLabel = nullptr;
    QPushButton *UpBtn = nullptr, *DownBtn = nullptr, *ChangeBtn = nullptr, *EraseBtn = nullptr,
                *IncBtn = nullptr, *DecBtn = nullptr, *OKBtn = nullptr, *CancelBtn = nullptr,
                *HelpBtn = nullptr;
    QCheckBox* ShowMemoFileMenuCheckBox = nullptr;
    QTimer* Timer1 = nullptr;  // scrolls the list while a drag is near its top or bottom
    // Over the column header the items up to M1_EndPopItem, over the rows the items after it.
    QMenu* PopupMenu = nullptr;
    QAction* M1_EndPopItem = nullptr;

    QString TempCurrentMemoFileDir;
    int32_t TempItemCount = 0;
    int32_t MenuItemCount = 0;  // memos in the menu when the list was filled from it
    QStringList OrderList, OrderUndoList, CaptionUndoList;
    QStringList LineNumberList;  // the row numbers at the start of a drag
    bool MemoFileResult = false;
    TMemoFileShowType ShowType = mfsMain;
    std::function<void(const QStringList&)> OnSetMenuItemCaptions;
    std::function<void()> OnDeleteUnnecessaryMemoFile;

  protected:
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void done(int Result) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void ListKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    // After rows were dropped in new places: OrderList follows them, and the rows are numbered anew.
    void DragDropOrder();
    // The list's column widths and font from (Write: to) the "Common" sub-key.
    void RegisRead();
    void RegisWrite();
    void AddRow(const QString& Title);
    void Renumber();
    void SetCurrent(int32_t Row);
    void Move(int32_t Delta);
    void UpdateCountLabel();
    void SetMemoFileDirComboBox();
    // Tells every running instance, this one included, that the memo-folder history changed.
    void SetMemoFileDirList_OtherApp();

    int DragScrollCode = -1;
};
