// The plural work folder dialog (TIndWorkDirListEditForm), in two modes. Editing ("個別ワークフォルダ -
// 複数指定"): the user builds a list of folders and OK hands the entry dialog either the folders joined
// by "<+>" or, with "ファイル形式", "<F>" + the name of a ".wfl" list file written into the application
// data folder. Viewing ("個別ワークフォルダ - 確認"): the folders of one entry, each once, which the
// user can only open in the file manager.
// Invariant: row i shows the number i + 1 and a folder with its trailing "/", no folder twice.
#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "foundation/AppWinFix.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class TM_ListView;

// Who opened the dialog; it names the placement kept for that opener.
enum TIndWorkDirListEditShowType : uint8_t {
    iwdleNone,
    iwdleIndWorkDir,
    iwdleIndWorkDirSet,
    iwdleWorkFiler,
    iwdleWorkFiler_Current,
    iwdleWorkFiler_Select,
    iwdleIndWorkDirSet_Add
};

// Set by the opener before the dialog first shows.
inline TIndWorkDirListEditShowType TempIndWorkDirListEditShowType = iwdleNone;
inline QPointer<QWidget> TempStandardForm_IndWorkDirListEdit;

// The placement name of a show type ("IndWorkDirSet_Add"); empty for iwdleNone.
QString IndWorkDirListEditShowTypeName(TIndWorkDirListEditShowType AType);
// The bytes of a ".wfl" list file: the folders in order, UTF-16LE without byte-order mark, joined by
// CR LF with no line end after the last one.
QByteArray WorkFolderListFileBytes(const QStringList& Folders);
// Whether Name may name a list file of the application data folder: not empty, no "/", not "." or
// "..".
bool IsWorkFolderListFileName(const QString& Name);

class TIndWorkDirListEditForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TIndWorkDirListEditForm(QWidget* Owner = nullptr);

    QString SelfRegPath_ListView;
    bool IndWorkDirListEditResult = false; // true after OK
    bool Confirm_Doing = false;            // viewing mode
    QStringList ConfirmWorkDirs;           // the folders viewed
    TIndWorkDirListEditShowType IndWorkDirListEditShowType = iwdleNone;
    // The editing mode's result: the entry OK composed; it goes into ResultComboBox when one is set.
    QString ResultText;
    QPointer<QComboBox> ResultComboBox;

    QLabel* IndWorkDirNameLabel = nullptr;
    TM_ListView* IndWorkDirListView = nullptr;
    QPushButton *AddBtn = nullptr, *DeleteBtn = nullptr, *UpBtn = nullptr, *DownBtn = nullptr,
                *ExplorerBtn = nullptr, *OkBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;
    QCheckBox* FileTypeCheck = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction *M1_EndPopItem = nullptr, *AddPopItem = nullptr, *DeletePopItem = nullptr,
            *ClearPopItem = nullptr;

    // The folders of the rows in row order.
    QStringList Items() const;

    void AddBtnClick();
    void DeleteBtnClick();
    void ClearClick();
    void UpDownClick(bool Up);
    void ExplorerBtnClick();
    // OK: composes the entry (writing the list file in file form); false when the dialog stays.
    bool SaveData();

  protected:
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void done(int Result) override;
    // F1 on any control of the dialog opens its help, as on the list.
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    int SelectedRow() const;
    void ShowRows(const QStringList& Rows, int Current);
    bool NeedSelected();
    void ListKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    int32_t HelpContext(int32_t Offset) const;

    int DragScrollCode = -1;
};
