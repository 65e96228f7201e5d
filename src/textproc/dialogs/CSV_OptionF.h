// TCSV_OptionForm "CSVファイル編集：項目オプション": edits the field option string of the current row
// of the CSV editing window: what happens to the double quotes around the field and which of the
// six replacements (CR LF, CR, LF and three single-byte codes) are made inside it, each with its own
// replacement text. Created once by the editing window, shown modal, hidden when closed.
// Invariant: the change-code list has at least six rows; rows 1 to 3 are the line-end rows, whose
// objects "CRLF", "CR" and "LF" never change; rows 4 to 6 are the codes A, B and C.
#pragma once

#include <QString>
#include <cstdint>

#include "foundation/AppWinFix.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class TM_ListView;

class TCSV_OptionForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TCSV_OptionForm(QWidget* Owner = nullptr);
    ~TCSV_OptionForm() override;

    // The columns of the change-code list.
    enum TColumn : int32_t { ccNo, ccObject, ccChange };

    bool CSV_OptionResult = false;
    // On entry the option string of the current row; after 実行 the string built.
    QString ResultOptionStr;

    QComboBox* DblQuartComboBox = nullptr;
    TM_ListView* ChangeCodeListView = nullptr;
    QLabel* OptionStrLabel = nullptr;
    QPushButton *GetOptionBtn = nullptr, *ChangeBtn = nullptr, *ExecBtn = nullptr, *CloseBtn = nullptr,
                *HelpBtn = nullptr;
    QCheckBox* InvalidCheck = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* M1_EndPopItem = nullptr;

    // Shows ResultOptionStr in the controls (only while the editing window exists).
    void SetControlFromOptionStr();
    // Builds the option string from the controls into OptionStrLabel.
    void SetOptionStr();
    // Edits the current row (the first when there is none) in the change-code dialog.
    void SetChangeCode();
    void ExecBtnClick();
    // Writes the built string (nothing when 無効 is ticked) into the editing window's current row.
    void SetFieldOption();
    void ShowSetControlFont();

    void RegisRead();
    void RegisWrite();
    void RegisWriteClose();

  protected:
    void showEvent(QShowEvent* Event) override;
    // Every way of closing (buttons, Escape, the title bar) stores the settings kept at close.
    void done(int Result) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    bool event(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;

  private:
    void Layout();
    void AddRow(const QString& Object, const QString& Change, bool Checked);
};
