// The file-name copy dialog "ファイル名コピー" (TCopyFileNameForm): puts a file's folder, its name or both
// onto the clipboard as plain text, the folder with or without its trailing "/", and can turn the
// ASCII letters of a selected part to capitals or small letters. The opener sets the show type and
// the reference window, then calls ShowCopyFileNameForm.
// Invariant: a refused copy leaves the clipboard as it was.
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>

#include "foundation/AppWinFix.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// Who opened the dialog; the names are the placement sub-keys.
enum TCopyFileNameShowType : uint8_t { cfnsMain, cfnsChild, cfnsDSL, cfnsViewer };
// "Main", "Child", "DSL" or "Viewer".
QString CopyFileNameShowTypeName(TCopyFileNameShowType AType);

// Set by the opener before the dialog is created (the list windows leave them as they are).
inline TCopyFileNameShowType TempCopyFileNameShowType = cfnsMain;
inline QPointer<QWidget> TempStandardForm_CopyFileName;

// Which refusal a copy meets: 0 none, else the number of the message CopyFileNameMessage gives.
int CopyFileNameRefusal(const QString& Dir, const QString& File, bool DirCheck, bool FileCheck);
// The text of refusal 1 to 4.
QString CopyFileNameMessage(int Refusal);
// The text copied: the folder (with its "/" when the name follows, else as WithSlash says) when its
// box is ticked and not empty, then the name when its box is ticked.
QString CopyFileNameText(const QString& Dir, const QString& File, bool DirCheck, bool FileCheck,
                         bool WithSlash);
// Text with the ASCII letters from Start for Length characters made capitals (Upper) or small letters.
QString ChangeAsciiCase(const QString& Text, int Start, int Length, bool Upper);

class TCopyFileNameForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TCopyFileNameForm(QWidget* Owner = nullptr);

    QString OriginalFileName;        // the file the dialog was opened with or chose
    QPointer<QLineEdit> CurrentEdit; // the name box last entered, none after the check boxes
    TCopyFileNameShowType CopyFileNameShowType = cfnsMain;

    QLineEdit *DirEdit = nullptr, *FileEdit = nullptr;
    QCheckBox *DirCheck = nullptr, *FileCheck = nullptr, *EnCheck = nullptr, *CloseAfterCopyCheck = nullptr;
    QPushButton *LargeBtn = nullptr, *SmallBtn = nullptr, *OriginalBtn = nullptr, *ReferBtn = nullptr,
                *CopyBtn = nullptr, *CloseBtn = nullptr, *HelpBtn = nullptr;

    // Reads the four check states (both "取得" ticked when neither is).
    void ReadChecks();
    // Fills both boxes from FileName (both empty for an empty name).
    void SetFileName(const QString& FileName);
    // Copies as the boxes and checks say, or tells why not.
    void CopyBtnClick();
    // Capitals (Upper) or small letters in the selection of the box last entered.
    void ChangeCase(bool Upper);
    // Resets the box last entered from OriginalFileName.
    void OriginalBtnClick();
    // Chooses a file with the open dialog and fills the boxes from it.
    void ReferBtnClick();

  protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

  private:
    QString folderText() const;
    void enCheckClick();
    struct Sel {
        int Start = -1, Length = 0;
    } dirSel_, fileSel_;
};

// Creates the dialog for AFileName (empty: both boxes empty), shows it modally and frees it.
void ShowCopyFileNameDialog(const QString& AFileName, QWidget* AControl);
