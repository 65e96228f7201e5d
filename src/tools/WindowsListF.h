// TWindowsListForm: the instance's window list, one row per open document window with the window's
// position in the window order as the row's caption, and a strip of six buttons that work the main
// window's window tabs in the mode FWindowChangeType. The main window makes it once and shows it on
// command. Invariant: a row's caption is the 1-based position of its document in the window order,
// so a row is tied to its window by that number, not by its place in the list.
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

#include "foundation/AppWinFix.h"

class QPushButton;
class QTreeWidget;
class QWidget;
struct TFileInfo;

// Who opened the window list.
enum TWindowListShowType : uint8_t { wlsMain, wlsFileNameTab, wlsCompareFile_A, wlsCompareFile_B };
// What the six buttons do: switch the active window, scroll the tabs, or move the active tab.
enum TWindowChangeType : uint8_t { wcMoveCurrent, wcScroll, wcMoveTab };
// The six buttons in their order: first, back by the step, back one, forward one, forward by the
// step, last.
enum TWindowTabButton : uint8_t { wtbTop, wtbPrior2, wtbPrior, wtbNext, wtbNext2, wtbLast };

class TWindowsListForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TWindowsListForm(QWidget* Owner = nullptr);

    // The list's columns.
    enum TColumn : int { colTab, colActive, colFileName, colFullPath, colCount };

    QString Title = QStringLiteral("ウィンドウ一覧表");
    TWindowListShowType WindowListShowType = wlsMain;
    TWindowChangeType FWindowChangeType = wcMoveCurrent;
    QTreeWidget* WindowsListView = nullptr;
    QWidget* OpeWindowTabPanel = nullptr;
    // The main window's current tab index (-1 without one); given by the main window.
    std::function<int32_t()> CurrentTabIndex;
    // Runs a button of the strip in the current mode; given by the main window.
    std::function<void(TWindowChangeType, TWindowTabButton)> TabOperation;

    // Appends a row for a new document window.
    void AddWindowsList(const TFileInfo& AFileInfo);
    // The first row whose full path is AFileName; -1 when none.
    int32_t GetWindowsListIndex(const QString& AFileName) const;
    // Removes the row of AFileName; nothing when it has none.
    void DeleteWindowsList(const QString& AFileName);
    // Puts "●" on AFileName's row only (no row: every mark cleared).
    void SetActiveSymbol(const QString& AFileName);
    // The first row whose caption is AIndex + 1; -1 for a negative index or no such row.
    int32_t GetListIndexFromTabIndex(int32_t AIndex) const;
    // The row of the main window's current tab; -1 without one.
    int32_t CurListIndexFromTab() const;
    // The tab index of the current row; -1 without one.
    int32_t CurTabIndexFromList() const;
    // The current row (-1 none); making row ARow current (-1: none).
    int32_t CurrentRow() const;
    void SelectRow(int32_t ARow);
    // Sets the caption of the row of AFileName to ANumber (nothing when it has no row).
    void SetRowNumber(const QString& AFileName, int32_t ANumber);
    // The mode of the button strip, with its caption.
    void SetWindowChangeType(TWindowChangeType Value);
    QPushButton* ChangeBtn = nullptr;
};

struct TWindowsListDatas {
    QPointer<TWindowsListForm> WindowsListForm; // the instance's window list, once made; gone with its owner
};
// The window list's program-wide values.
inline TWindowsListDatas& WindowsListDatas() {
    static TWindowsListDatas datas;
    return datas;
}
