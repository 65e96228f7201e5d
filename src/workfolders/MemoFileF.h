// TMemoFileForm: the modal memo-file settings dialog "メモファイル設定". This form asks for the memo
// folder; the opener shows it, reads MemoFileResult and applies it with Execute.
// Invariant: MemoFileResult is true only after an OK with a folder named.
#pragma once

#include "foundation/AppWinFix.h"

#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// Which window opened the memo-file settings.
enum TMemoFileShowType : uint8_t { mfsMain, mfsDSL, mfsChild };

// The show type the next opening of the dialog uses; the menu items set it just before.
TMemoFileShowType& MemoFileShowType();

class TMemoFileForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TMemoFileForm(QWidget* Owner = nullptr);

    // OK: an empty folder is refused with a notice and the edit focused; otherwise closes.
    void OKBtnClick();
    void CancelBtnClick();
    // Makes the folder the current memo folder, then removes the memo files without a titled item
    // (OnDeleteUnnecessaryMemoFile).
    void Execute();

    QLabel* MemoFileDirStaticText = nullptr;
    QLineEdit* MemoFileDirEdit = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    bool MemoFileResult = false;
    std::function<void()> OnDeleteUnnecessaryMemoFile;
};
