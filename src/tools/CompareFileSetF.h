// TCompareFileSetForm "ファイル比較の設定": the settings of a character-by-character comparison of two
// documents open in this instance: which document is A and which B (typed, from the histories or
// chosen in the window list), how their windows are arranged, which line ends count as equal, which
// characters are skipped and whether letter case matters. OK checks the two names, keeps the
// settings for the comparison (CompareFileDatas), arranges the two windows and shows the comparison
// window.
// Invariant: the program has at most one settings dialog (CompareFileSetDatas().CompareFileSetForm);
// it is hidden when closed, not freed. Nothing is stored when OK refuses.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "foundation/AppWinFix.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TM_ComboBox;

// The refusal of OK for the names A and B, "" when both may be compared: both given, different
// (compared exactly) and each open here (IsOpen).
QString CompareFileSetRefusal(const QString& A, const QString& B,
                              const std::function<bool(const QString&)>& IsOpen);

// The line-end choices of the three boxes: item i means the line ends of B that equal one of A.
QStringList CompareLineEndItems();

class TCompareFileSetForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TCompareFileSetForm(QWidget* Owner = nullptr);

    QGroupBox *AGroupBox = nullptr, *BGroupBox = nullptr, *ArrangeGroupBox = nullptr,
              *LineEndGroupBox = nullptr, *JumpEndGroupBox = nullptr, *SkipGroupBox = nullptr;
    TM_ComboBox *AFileComboBox = nullptr, *BFileComboBox = nullptr, *SkipCharsComboBox = nullptr;
    QPushButton *Refe_A_Btn = nullptr, *Refer_B_Btn = nullptr, *AFileListEditBtn = nullptr,
                *BFileListEditBtn = nullptr, *ChangeFileBtn = nullptr, *SkipCharsListEditBtn = nullptr,
                *OkBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;
    QRadioButton *HorzRadioBtn = nullptr, *VertRadioBtn = nullptr, *CurrentRadioBtn = nullptr;
    QCheckBox *CompareLineEndCodeCheck = nullptr, *IsSameCurrentLineEndCodeCheck = nullptr;
    QComboBox *CRLF_ComboBox = nullptr, *CR_ComboBox = nullptr, *LF_ComboBox = nullptr;
    QCheckBox *JumpEndWhenCompare_A_Check = nullptr, *JumpEndWhenCompare_B_Check = nullptr;
    QCheckBox *SkipCode_Use_Check = nullptr, *CRLF_Check = nullptr, *CR_Check = nullptr, *LF_Check = nullptr,
              *Tab_Check = nullptr, *Space_Check = nullptr, *Space2_Check = nullptr, *C0_Check = nullptr,
              *C1_Check = nullptr, *SkipChars_Check = nullptr, *Alphabet_Check = nullptr;

    QString CompareFileName_A, CompareFileName_B;
    int32_t CompareFileIndex_A = -1, CompareFileIndex_B = -1;
    uint8_t FArrangeType = 2;      // 0 side by side, 1 one above the other, 2 as they are
    uint8_t WindowNameGetType = 0; // 0 none, 1 choosing A, 2 choosing B
    bool CompareFileSetResult = false;

    // Shows the dialog without blocking (its values read afresh) or brings it forward.
    void ShowModeless();
    // "A 選択(&R)" (1) and "B 選択(&F)" (2): the window list in its window-choosing mode.
    void ReferBtnClick(uint8_t Side);
    // "A、Bファイル交換(&Q)".
    void ChangeFileBtnClick();
    // An edit button: the list editor on the box's history, then the history file is saved.
    void ListEditBtnClick(uint8_t AType, QPushButton* Button, TM_ComboBox* Box);
    // "比較(&X)" enables or disables the settings that depend on it.
    void CompareLineEndCodeCheckClick();
    void OkBtnClick();

    // The "Common" values into the controls (the names only when open here), and back.
    void RegisRead();
    void RegisWrite();

  protected:
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void done(int Result) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void FormShow();
    void FormActivate();
    // The window list's choice into the box of the side being chosen, once the list ended choosing.
    void TakeChosenWindow();
    void LoadTextComboBoxes();
    void SaveTextComboBoxes();
    // Steps after the checks: the settings kept, the windows arranged, the comparison window shown.
    void Execute();
    void SetArrangeType(uint8_t Type);
    uint8_t ArrangeTypeOf() const;
};

struct TCompareFileSetDatas {
    QPointer<TCompareFileSetForm> CompareFileSetForm; // the dialog, once made
};

// The settings dialog's program-wide values.
inline TCompareFileSetDatas& CompareFileSetDatas() {
    static TCompareFileSetDatas datas;
    return datas;
}
