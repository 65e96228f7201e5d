// The box that says a search found nothing more (caption "検索情報"): the finishing sentence, the word
// searched for, " は見つかりませんでした。" and, in a selection, the question whether to end it.
// Invariant: SearchMessageResult is 5 until a button closes the box; OK gives 1, Yes 6, No 7.
#pragma once

#include <QString>
#include <cstdint>

#include "AppWinFix.h"

class QLabel;
class QPushButton;

class TSearchMessageForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TSearchMessageForm(QWidget* Owner = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* LabelW1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    QString Msg;                       // the text of LabelW1
    uint8_t MessageType = 0;           // 0 OK only, 1 Yes and No
    int32_t SearchMessageResult = 5;   // the result the box closed with

    // Lays the box out for a question (Selecting: Yes and No) or a notice (OK).
    void SetSize(bool Selecting);
    // The client width: the widest label plus its left plus 20 when wider, never wider than the screen less 10.
    void SetFormWidth();
    // The labels at left 100, one and a half label heights apart.
    void SetHeights();
    // The buttons below the last label shown, centred; the client height follows them.
    void SetButtonPos(bool Selecting);
    // Result 1 (OK) or 6 (Yes), then the box closes.
    void Button1Click();
    // Result 7 (No), then the box closes.
    void Button2Click();

protected:
    void showEvent(QShowEvent* Event) override;
};
