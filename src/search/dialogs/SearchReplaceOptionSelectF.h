// The page selection window of the search dialog's option files: the user ticks the pages a
// reset, save or load applies to, and the action runs on the search dialog in use. Invariant:
// "すべて" stands for every page; the window's size never changes between openings.
#pragma once

#include <QPointer>

#include "foundation/AppWinFix.h"
#include "search/SearchReplaceOption.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class TSearchForm;

class TSearchReplaceOptionSelectForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TSearchReplaceOptionSelectForm(QWidget* Owner = nullptr);
    ~TSearchReplaceOptionSelectForm() override;

    uint8_t SearchReplaceOptionType = 1; // 0 reset, 1 save, 2 load
    TSearchReplaceOptionSet SearchReplaceOptions{sroAll};
    bool SearchReplaceOptionSelectResult = false;
    QPointer<TSearchForm> SearchForm; // the dialog that opened the window

    QGroupBox* PageGroup = nullptr;
    QCheckBox *All_Check = nullptr, *Base_Check = nullptr, *Opt1_Check = nullptr, *Opt2_Check = nullptr,
              *FSL_Check = nullptr, *FileReplace_Check = nullptr, *FileOpt1_Check = nullptr,
              *FileOpt2_Check = nullptr, *CloseDirectlyCheck = nullptr;
    QPushButton *ExecBtn = nullptr, *CloseBtn = nullptr, *HelpBtn = nullptr;

    // The word of the action: "初期化", "保存" or "読み込み".
    QString ActionWord() const;
    // The seven page checks in page order.
    QList<QCheckBox*> PageChecks() const;
    // The pages the checks choose: sroAll alone when "すべて" is ticked.
    TSearchReplaceOptionSet CheckedOptions() const;
    // Runs the action on the search dialog in use, closes when asked, and tells the outcome.
    void ExecBtnClick();
    void CloseBtnClick();
    void FormShow();

  protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

  private:
    void RegisRead();
    void RegisWrite();
};
