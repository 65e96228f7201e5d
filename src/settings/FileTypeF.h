// TFileTypeForm "ファイルの種類": the entry of one file type (name and mask) for the file-type list of
// the options dialog, opened to add an entry or to change the selected one. The opener sets IsAdd,
// the caption, DialogParent and the view checked against, shows it modally and releases it.
// Invariant: FileTypeResult is true only after an OK whose name and mask are neither empty, nor
// hold "|", nor are longer than a list file's line, nor name another row of the view.
#pragma once

#include <QString>

#include "foundation/AppWinFix.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TM_ListView;

class TFileTypeForm : public TDlgForm {
    Q_OBJECT
  public:
    // Resizable in width only; the client width comes from the key Data\Controls\FileType.
    explicit TFileTypeForm(QWidget* Owner = nullptr);

    bool FileTypeResult = false; // true after OK
    bool IsAdd = true;           // adding (true) or changing the selected row (false)
    // The rows a new name or mask must not repeat; none: the options dialog's file-type view.
    TM_ListView* FileTypeListView = nullptr;

    QLabel *NameLabel = nullptr, *MaskLabel = nullptr;
    QLineEdit *NameEdit = nullptr, *MaskEdit = nullptr;
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;

    // Checks the entry; closes with FileTypeResult when it is sound, else tells why and stays open.
    void OKBtnClick();
    // Closes without an entry.
    void CancelBtnClick();
    // The message that refuses the entry; empty when it is sound.
    QString EntryFault(QWidget*& Control) const;

  protected:
    void showEvent(QShowEvent* Event) override;
    bool event(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void reject() override;
    void done(int Result) override;

  private:
    TM_ListView* CheckedView() const;
};
