// TColorForm ("色の設定"): picks one colour from a list of colours or from the platform's colour dialog
// for a colour button of the settings dialogs. The caller places it (CF_Left, CF_Top), shows it
// modally and takes ResultColor when Execute is set.
// Invariant: Cancel leaves Execute false, so the caller's colour stays.
#pragma once

#include <cstdint>

#include "foundation/AppWinFix.h"
#include <cstdint>

class QFrame;
class QListWidget;
class QPushButton;

class TColorForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TColorForm(QWidget* Owner = nullptr);

    // Selects Color in the list when it is there and shows it in the panel.
    void SetColor(uint32_t Color);
    // The panel takes the list's selected colour.
    void SetColorBoxSelect();
    // "色リストにない色を探す(&H)": the platform's colour dialog; on OK the panel and the list take its colour.
    void DilalgoBtnClick();
    void OKBtnClick();
    void CancelBtnClick();
    // The colour the panel shows.
    uint32_t PanelColor() const { return panelColor_; }

    QListWidget* SetColorBox = nullptr;
    QFrame* ColorPanel = nullptr;
    QPushButton *DilalgoBtn = nullptr, *OKBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;
    int32_t CF_Left = 0, CF_Top = 0;  // where the caller wants the dialog, in screen coordinates
    bool Execute = false;
    uint32_t ResultColor = 0;

  protected:
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

  private:
    void ShowPanel(uint32_t Color);
    uint32_t panelColor_ = 0;
};

// The list's colours (0x00BBGGRR) with their names, in the list's order.
struct TNamedColor {
    uint32_t Color;
    const char* Name;
};
const TNamedColor* ColorBoxColors(int& Count);
