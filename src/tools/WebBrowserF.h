// The web browser list (TWebBrowserForm "ウェブフラウザ"): the browsers the favourite web sites are
// opened with, each a name and a program file, kept in the registry by number. The list dialog edits
// a copy of the stored list; only its OK stores it again.
// Invariant: a stored browser has a number, a name and a program file; reading numbers the rows
// 1..N in the order of their stored numbers.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "foundation/AppWinFix.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QTreeWidget;
class TM_ListView;

// One browser: its number text, name and program file.
struct TWebBrowserRow {
    QString No, Name, Exe;
    bool operator==(const TWebBrowserRow&) const = default;
};

// Scrolls the list View Pixels sideways (negative: to the left).
void ScrollSideways(QTreeWidget* View, int Pixels);
// The registry key of the stored list ("WebBrowser\ListItem\" under the controls key).
QString WebBrowserListKey();
// The slot k each row of a numbered list is stored under, so that reading from k = Count down to 1
// gives the rows in the order of their numbers: the row of the lowest number under Count, the
// highest under 1. Texts that are no number come after the numbered rows, in list order; every row
// gets its own slot, so none is lost.
std::vector<int32_t> ListItemSlots(const QStringList& Numbers);
// The stored browsers: from k = "Count" down to 1, each only when its "_No", "_Name" and "_Exe" are
// all present and not empty; numbered 1, 2, ... in that order.
std::vector<TWebBrowserRow> ReadWebBrowserList();
// Rewrites the stored list: "Count" = the row count, each row under its slot (ListItemSlots) with
// "_No" = the slot, "_Name" and "_Exe".
void WriteWebBrowserList(const std::vector<TWebBrowserRow>& Rows);
// The browsers installed here, in the order of the known-browser table, numbered 1, 2, ...
std::vector<TWebBrowserRow> InstalledWebBrowserRows();

class TWebBrowserForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TWebBrowserForm(QWidget* Owner = nullptr);

    QString SelfRegPath_ListInfo, SelfRegPath_ListItem;
    bool FFirstSort = false;
    bool ListDoubleClicked = false;
    bool WebBrowserResult = false; // OK stored the list
    QString ResultName, ResultExeFile;

    TM_ListView* BrowserListView = nullptr;
    QPushButton *AddBtn = nullptr, *ChangeBtn = nullptr, *DeleteBtn = nullptr, *UpBtn = nullptr,
                *DownBtn = nullptr, *CollectiveAddBtn = nullptr, *OKBtn = nullptr, *CancelBtn = nullptr,
                *HelpBtn = nullptr;
    QLabel* SortLabel = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction *M1_EndPopItem = nullptr, *ConfirmDeletePopItem = nullptr;

    // The rows in screen order.
    std::vector<TWebBrowserRow> Rows() const;
    // Replaces the rows.
    void SetRows(const std::vector<TWebBrowserRow>& Rows);

    // OK: stores the list and closes; an empty list is refused.
    void DoExec();
    // Adds (0) or changes the selected (1) browser through the one-browser dialog.
    void SetWebInfo(uint8_t SetType);
    // Removes the current row after the question when it is asked.
    void Delete();
    // Appends every browser installed here after the question.
    void CollectiveAdd();
    // Moves the selected row one place up or down.
    void UpDown(bool Up);

  protected:
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void done(int Result) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

  private:
    void appendRow(const QString& Name, const QString& Exe);
    void listKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void finish();
    int dragScroll_ = -1;
    bool finished_ = false;
};

// Shows the browser list over AParent (modal); true when it was closed with OK.
bool ShowWebBrowserForm(QWidget* AParent);
