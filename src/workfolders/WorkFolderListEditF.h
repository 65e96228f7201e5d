// The folder history editor "…の編集" (TWorkFolderListEditForm): shows the items of a folder
// drop-down as numbered rows, adds folders with the folder picker, deletes and reorders them, and
// on OK its Execute copies the rows back into the drop-down; the opener saves them as its history.
// Invariant: row i always shows the number i + 1; the drop-down is touched only by Execute.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "foundation/AppWinFix.h"
#include "foundation/WorkDirTypes.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class TM_ListView;

// Where the dialog keeps its placement; wfleNone: centred on its parent, nothing stored.
enum TWorkFolderListEditType : uint8_t {
    wfleWorkDir,
    wfleSearchFolder,
    wfleSearch,
    wfleMemoFile,
    wfleCommonOption,
    wfleNone
};

// Set by the opener before it creates the dialog.
inline TWorkFolderListEditType TempWorkFolderListEditType = wfleNone;
inline QPointer<QWidget> TempStandardForm_WorkFolderListEdit;

// The registry key of a kind under the controls key ("SearchFolderListEdit").
QString WorkDirTypeKeyName(TWorkDirType AType);
// The placement name of a position kind ("SearchFolder"); empty for wfleNone.
QString WorkFolderListEditTypeName(TWorkFolderListEditType AType);
// Appends Dir (given a trailing "/") unless it is listed; returns the index of its row.
int AddFolderRow(QStringList& Items, const QString& Dir);

class TWorkFolderListEditForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TWorkFolderListEditForm(QWidget* Owner = nullptr);

    QString SelfRegPath_ListView;
    QString FolderRegPath;                 // the folder picker's settings name
    QPointer<QComboBox> OriginalComboBox;  // the drop-down edited
    QString Title;                         // the opener's name of the folder kind
    bool WorkFolderListEditResult = false; // true after OK
    QPointer<QWidget> OwnerForm;           // the dialog whose drop-down is edited
    TWorkDirType WorkDirType = wdWorkDir_Common;
    TWorkFolderListEditType WorkFolderListEditType = wfleNone;

    QLabel* WFLStaticText = nullptr;
    TM_ListView* WorkFolderListView = nullptr;
    QPushButton *AddBtn = nullptr, *DeleteBtn = nullptr, *UpBtn = nullptr, *DownBtn = nullptr,
                *ExplorerBtn = nullptr, *OkBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* M1_EndPopItem = nullptr;

    // Empties the drop-down and adds the rows' texts in row order.
    void Execute();

    void AddBtnClick();
    void DeleteBtnClick();
    void UpDownClick(bool Up);
    void ExplorerBtnClick();
    void OkBtnClick();

protected:
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void done(int Result) override;
    // F1 on any control of the dialog opens its help, as on the list.
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QStringList Items() const;
    // The selected row (the focused one while selected); −1 when none.
    int SelectedRow() const;
    void ShowRows(const QStringList& Items, int Current);
    // True with a selected row; otherwise tells the user.
    bool NeedSelected();
    void ListKeyDown(int& Key, Qt::KeyboardModifiers Shift);

    int DragScrollCode = -1;
};
