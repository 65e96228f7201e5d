// The list-column dialog ("項目表示"): which columns of a list window are shown, in which order and
// how wide. It works in place on the window's list, column infos and order array, and OK applies the
// rows at once; the window writes its layout file when it closes.
// Invariant: dialog row r stands for display column r of the target; ItemChecks, AutoChecks and
// ItemWidths move with their rows; row 0 never moves and is always checked at OK. The program has
// at most one list-column dialog (ListViewItemsDatas().ListViewItemsForm).
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/AppWinFix.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/Mireza_Types.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QWidget;

// Which window asked for the dialog: names the stored position.
enum TListViewItemsShowType : uint8_t {
    lvisWorkFiler, lvisWindowsList, lvisBookMark, lvisSearchData, lvisSearchOption, lvisRecentFiles,
    lvisIndWorkDir, lvisFolder, lvisDiskSearchFiles, lvisDefinedSearchFile, lvisCSV_Edit
};
// The registry sub-key of a show type's position.
QString ListViewItemsShowTypeName(TListViewItemsShowType Type);

class TListViewItemsForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TListViewItemsForm(QWidget* Owner = nullptr);
    ~TListViewItemsForm() override;

    QString RegName;                               // the calling window's registry name
    QPointer<QTreeView> ObjectView;                // the list whose columns are set
    int32_t ObjectShowColumnCount = 0;             // N: the columns that can be shown
    TColumnInfoArray* ObjectColumnInfos = nullptr; // the list's design column infos
    std::span<int32_t> ObjectItemOrders;           // the list's order array, changed in place
    bool Showing = false;                          // shown since the last fill

    std::vector<bool> ItemChecks, AutoChecks;      // per row: shown; fit the width automatically
    std::vector<int32_t> ItemWidths;               // per row: the width to give the column
    QStringList LineNumberList;                    // the row numbers at the start of a drag
    bool AllCheck = false, AllAutoWidth = false;
    TListViewItemsShowType ListViewItemsShowType = lvisWorkFiler;

    // Refills the rows from the target list (one row per display column 0 to N-1).
    virtual void SetInit();
    // Shows the dialog without blocking.
    virtual void ShowModeless();
    // Applies the rows to the target: captions, order, cells, widths and sort types.
    void Execute();
    // Moves the selected rows before row Before (the row count: to the end); row 0 and moves before
    // it are refused (Before 0 shows the message). False when nothing moved.
    bool DropRows(int32_t Before);
    // Moves the selected rows for a drop on row Target (-1: below the last row) with the keys held.
    bool DropOnRow(int32_t Target, Qt::KeyboardModifiers Keys);

    // ---- controls
    TM_ListView* ItemOrderListView = nullptr;
    QPushButton *UpBtn = nullptr, *DownBtn = nullptr, *WidthOkBtn = nullptr, *AllBtn = nullptr,
                *AllAutoWidthBtn = nullptr, *OkBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;
    QCheckBox *AutoWidthCheck = nullptr, *OK_CloseCheck = nullptr;
    QLineEdit* ColumnWidthEdit = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* PopupMenu = nullptr;

signals:
    // OK changed the target list (its columns and the cells of its rows).
    void Applied(QTreeView* View);

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    // F1 opens the dialog's help.
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void BuildControls();
    int32_t Row() const;
    void ShowItemInfo();
    // Widens the list to at least what its columns need to show every caption whole, in its font.
    void FitListWidth();
    void SetWidthControls(bool Checked, bool Auto);
    void MoveRow(bool Up);
    void ReorderRows(const std::vector<int32_t>& Order, const std::vector<int32_t>& Selected);
    void Renumber();
    void RegisRead();
    void RegisWrite();
    bool Filling = false;
    int ScrollCode = 0;
};

struct TListViewItemsDatas {
    TListViewItemsForm* ListViewItemsForm = nullptr; // the dialog, once made
    // Set by the window's menu handler before it opens the dialog.
    TListViewItemsShowType TempListViewItemsShowType = lvisWorkFiler;
    QPointer<QWidget> TempStandardForm_LVItems;
};

// The list-column dialog's program-wide values.
inline TListViewItemsDatas& ListViewItemsDatas() {
    static TListViewItemsDatas datas;
    return datas;
}
