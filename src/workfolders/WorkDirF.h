// The folder chooser "…の選択" (TWorkDirForm) for the two folders that can be switched while the
// program runs: the common work folder and the file-search-list folder. The user picks one from a
// history, edits the history, or (file-search-list folder) takes a folder private to the active
// document. A file-search-list folder another instance works in is refused.
// Invariant: ResultWorkDir is set, with its trailing "/", only when the folder exists and no other
// instance holds it.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "foundation/AppWinFix.h"
#include "foundation/WorkDirTypes.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TM_ComboBox;

enum TGetWorkDirType : uint8_t { gwdCommon, gwdFSL };
inline QPointer<QWidget> TempStandardForm_WorkDir;

// The placement name of a show type; empty for wdsNone.
QString WorkDirShowTypeName(TWorkDirShowType AType);

class TWorkDirForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TWorkDirForm(QWidget* Owner = nullptr);

    // Set by the caller before Init.
    TGetWorkDirType UseGetWorkDirType = gwdCommon;
    QString Title, InitialDir, CurrentDir, DirKey;
    // Results.
    bool WorkDirResult = false;
    QString ResultWorkDir;

    QString Work_RegPath;    // data key + "CommonOption\"
    QStringList WorkDirList; // the history as loaded or last edited
    TWorkDirShowType WorkDirShowType = wdsNone;

    QLabel* WorkDirStaticText = nullptr;
    TM_ComboBox* WorkDirComboBox = nullptr;
    QCheckBox* IndiFSLDirCheck = nullptr;
    QPushButton *WorkDirEditBtn = nullptr, *OkBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;

    // The history file of the file-search-list folders.
    static QString FSLHistoryFileName();
    // The label and the drop-down from the history.
    void Init();
    // OK: checks and takes the folder; false when the dialog stays open.
    bool Exec();
    void WorkDirEditBtnClick();

  protected:
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void done(int Result) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    QString HistoryKey() const;
    QStringList Items() const;
    // CurrentDir made sure of; it heads the drop-down when missing from it, and is selected then.
    void EnsureCurrentDirListed();
    void TextEmptied();
    int32_t HelpContext() const;
};
