// TCompareFileForm "ファイル比較": the small window that runs comparisons of the two documents the
// comparison settings chose. It holds where a comparison starts (CompareFilePosCombo), runs one with
// "実行(&/)" and reopens the settings with "設定(&P)"; closing it during a run asks first.
// Invariant: the program has at most one comparison window (CompareFileFormDatas().CompareFileForm);
// it is hidden when closed, not freed.
#pragma once

#include <QString>
#include <cstdint>

#include "foundation/AppWinFix.h"

class QComboBox;
class QPushButton;

class TCompareFileForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TCompareFileForm(QWidget* Owner = nullptr);

    QComboBox* CompareFilePosCombo = nullptr;
    QPushButton *ExeBtn = nullptr, *SetBtn = nullptr, *CloseBtn = nullptr, *HelpBtn = nullptr;

    // The caption: "ファイル比較", then "    実行 = " and ShortCutText when there is one.
    static QString CaptionFor(const QString& ShortCutText);
    // The start position chosen (a CompareFromPosType value).
    uint8_t FromPos() const;
    // Shows the window without blocking (placed at its first showing) and brings it forward.
    void ShowModeless();
    // "実行(&/)" and "設定(&P)": nothing while a comparison runs.
    void ExeBtnClick();
    void SetBtnClick();

  protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
};

struct TCompareFileFormDatas {
    TCompareFileForm* CompareFileForm = nullptr; // the window, once made
};

// The comparison window's program-wide values.
inline TCompareFileFormDatas& CompareFileFormDatas() {
    static TCompareFileFormDatas datas;
    return datas;
}
