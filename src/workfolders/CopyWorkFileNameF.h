// The target dialog of copying or moving a work file: an individual work folder from the panel's folder
// list and the real file name the copy or the moved work file will carry.
// Invariant: CopyNameResult is true only after OK passed every check (one existing-or-new single folder,
// a copy under another name, a move into another folder, a name no instance has open and without work
// files); the results are read only then.
#pragma once

#include "foundation/AppWinFix.h"

#include <QPointer>
#include <QString>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Who shows the dialog; the name of each is its sub-key under "PosSize".
enum TCopyWorkFileNameShowType : uint8_t { cwfnsCopy, cwfnsMove };
QString CopyWorkFileNameShowTypeName(TCopyWorkFileNameShowType Type);

class TCopyWorkFileNameForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TCopyWorkFileNameForm(QWidget* Owner = nullptr);

    QComboBox* CopyWorkDirComboBox = nullptr;
    QLabel* WorkFileNameStaticText = nullptr;
    QLineEdit* WorkFileNameEdit = nullptr;
    QPushButton *WorkFileNameRefBtn = nullptr, *OkBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;

    QString OriginalFileName; // full path of the work file's real file
    QString OriginalWorkDir;  // the individual work folder entry it lives in
    bool Copying = true;      // true: copy, false: move
    QString ResultWorkDir, ResultFileName;
    bool CopyNameResult = false;
    TCopyWorkFileNameShowType CopyWorkFileNameShowType = cwfnsCopy;

    // OK: checks the choice (telling the user what is wrong) and closes with the result when it holds.
    void Exec();
    // "参 照(&J)": the save dialog for the name, remembering its folder, extension and filter per kind.
    void WorkFileNameRefBtnClick();
    // The file name the save dialog returns; empty when cancelled (tests answer it).
    virtual QString AskFileName(const QString& Title, const QString& Folder, const QString& FileName,
                                const QStringList& Filters, int32_t& FilterIndex, QString& FilterText);

  protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;
    void keyPressEvent(QKeyEvent* Event) override;
};

struct TCopyWorkFileNameDatas {
    TCopyWorkFileNameShowType TempCopyWorkFileNameShowType = cwfnsCopy;
    QPointer<QWidget> TempStandardForm_CopyWorkFileName;
};
TCopyWorkFileNameDatas& CopyWorkFileNameDatas();
