// The window-place list: named placements of the main window ("通常" with a stored rectangle, eight
// built-in moves within the work area, and the user's own), their position texts "left-top-width-height"
// and the list file (".swp", an ini of UTF-16LE). TWindowPlaceForm, a modeless dialog, shows the
// entries, places the main window from one, and keeps the list in the registry between runs.
// Invariant: names in the list are unique regardless of letter case; user entries are numbered from 10 on
// without gaps.
#pragma once

#include "foundation/AppWinFix.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

struct TWindowPlaceEntry {
    QString No;       // the number as text; it decides what executing the entry does
    QString Kind;     // "A" standard, "B" built-in, "C" the user's
    QString Name;
    QString PosSize;  // the position text; empty for a built-in entry
};
using TWindowPlaceList = std::vector<TWindowPlaceEntry>;

// "left-top-width-height", negatives with their sign ("10--20-800-600").
QString GetPos_Size_Str(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
// The four numbers of a position text; a missing field or one that is no 32-bit number reads as 0.
void SetPos_SizeFrom(const QString& AText, int32_t& ALeft, int32_t& ATop, int32_t& AWidth, int32_t& AHeight);
// The position text of "通常" for the work area Work: three quarters of it, centred.
QString Get0(const QRect& Work);
// The default list: "通常" then the eight built-in entries.
TWindowPlaceList DefaultWindowPlaceList(const QRect& Work);
// Index of the entry named AName ignoring letter case, leaving out ExceptIndex; -1 when none.
int32_t GetNameIndex(const TWindowPlaceList& AList, const QString& AName, int32_t ExceptIndex = -1);
// Removes entry Index; the entries numbered after it move down by one.
void DeleteWindowPlaceEntry(TWindowPlaceList& AList, int32_t Index);
// Where executing entry number ANo puts a window of bounds Current (restored) inside Work; MinSize stands
// for width or height 0 of a stored text. Current itself for a number that does nothing.
QRect WindowPlaceBounds(int32_t ANo, const QString& APosSize, const QRect& Current, const QRect& Work,
                        const QSize& MinSize);
// Writes the list into the list file FileName, keeping what else the file holds; raises on failure.
void SaveWindowPlaceListA(const QString& FileName, const TWindowPlaceList& AList);
// The entries of the list file FileName (entries without a name left out); false when the file lacks the
// UTF-16LE mark. Raises when it cannot be read.
bool LoadWindowPlaceListA(const QString& FileName, TWindowPlaceList& AList);

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidgetItem;
class TM_ListView;

enum TWindowPlaceShowType : uint8_t { wpsMain, wpsDSL, wpsChild };

class TWindowPlaceForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TWindowPlaceForm(QWidget* Owner = nullptr);
    ~TWindowPlaceForm() override;

    QGroupBox *NameGroup = nullptr, *ListGroup = nullptr;
    QLineEdit* WinPlaceEdit = nullptr;
    QLabel* SortLabel = nullptr;
    TM_ListView* WindowPlaceListView = nullptr;
    QPushButton *AddBtn = nullptr, *ChangeBtn = nullptr, *DeleteBtn = nullptr, *ExeBtn = nullptr,
                *CloselBtn = nullptr, *HelpBtn = nullptr;
    QMenu* WindowPlacePopupMenu = nullptr;
    QAction *M1_EndPopItem = nullptr, *DoClosePopItem = nullptr;

    bool FFirstSort = true;           // no header click since the list last changed
    bool WindowPlaceResult = false;   // an entry was executed
    TWindowPlaceShowType WindowPlaceShowType = wpsMain;

    // The entries in their displayed order, and the list made of Entries (nothing selected).
    TWindowPlaceList Entries() const;
    void SetEntries(const TWindowPlaceList& AList);
    // Places the main window from the selected entry (restoring it first); closes first when asked.
    void Execute();
    void SetSizePlace();
    // Adds the main window's bounds under the name in the name box, after asking.
    void Add();
    // The selected entry takes the name in the name box and the main window's bounds, after asking.
    void Change();
    // Deletes the selected user entry after asking; the later numbers move down by one.
    void Delete();
    // The default list again, after asking.
    void Reset();
    // The name box holds a name no other entry has (ignoring letter case); tells the user when not.
    bool CheckName(bool Adding);
    void AddListItem(const QString& ANo, const QString& AKind, const QString& AName, const QString& APosSize);
    // "通常" from the work area, and the eight built-in entries.
    void Set0();
    void SetDefault();
    // The list, the close tick, the font and the column widths from and to the registry.
    void RegisRead();
    void RegisWrite();
    // The list file chosen with the save (open) dialog.
    void SaveWindowPlaceList();
    void LoadWindowPlaceList();
    // A header click: the sort label shows the column and its direction, then the rows sort.
    void WindowPlaceListViewColumnClick(int Column);
    // The name box follows the selected entry.
    void FollowSelection();

  protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void reject() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void listChanged();
    void selectRow(int Row);
};

// The window-place dialog of the instance and what its opener sets before showing it.
struct TWindowPlaceDatas {
    QPointer<TWindowPlaceForm> WindowPlaceForm;
    QPointer<QWidget> StandardForm;  // the reference of the dialog's own place; none: the main window
    TWindowPlaceShowType WindowPlaceShowType = wpsMain;
};
TWindowPlaceDatas& WindowPlaceDatas();
