// TArrangeWindowForm: a see-through window the user moves and sizes over the screen; its rectangle,
// once confirmed, is the area of an arrangement of the instances or the temporary maximum rectangle.
// Invariant: the opacity value stays between 120 and 255.
#pragma once

#include "foundation/AppWinFix.h"

#include <QRect>
#include <cstdint>

class QLabel;
class QPushButton;

class TArrangeWindowForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TArrangeWindowForm(QWidget* Owner = nullptr);

    QPushButton *CenterBtn = nullptr, *LeftBtn = nullptr, *RightBtn = nullptr, *UpBtn = nullptr,
                *DownBtn = nullptr, *HStretchBtn = nullptr, *VStretchBtn = nullptr, *UndoBtn = nullptr;
    QPushButton *AlphaIncBtn = nullptr, *AlphaDecBtn = nullptr;
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;
    QLabel* AlphaLabel = nullptr;

    uint8_t SetType = 0;       // 0 an arrangement area, 1 the temporary maximum rectangle
    QRect UndoRect;            // the bounds before the last move or size operation
    bool ArrangeWindowResult = false;
    QRect ArrangeRectResult;   // left, top, width and height of the confirmed window
    int32_t AlphaBlendValue = 255;

    // Operation 0 centre, 1 left, 2 right, 3 top, 4 bottom, 5 full width, 6 full height, 7 undo, on the
    // work area.
    void OpeBtn(int32_t Operation);
    void AlphaIncBtnClick();  // more see-through
    void AlphaDecBtnClick();  // less see-through
    void OKBtnClick();
    void CancelBtnClick();
    // A dialog character: true when it was one of the window's keys and was used.
    bool DialogChar(QChar Ch);

  protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void done(int Result) override;
};
