// The one message box of the program: every question, warning, notice and error goes through
// MessageDlgCenterPos, centred on the asking window, kept on top, with the instance number in its
// caption, its text shown as plain text; and the beeps that the beep setting governs. The box itself
// is drawn by a presenter that tests replace with a scripted responder.
#pragma once

#include <QString>
#include <cstdint>

class QWidget;

// Message kinds, by ordinal as everywhere in the program.
enum TMsgDlgType : uint8_t { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3 };
// Buttons, by ordinal; a button set has bit n for button n.
enum TMsgDlgBtn : uint8_t { mbYes = 0, mbNo = 1, mbOK = 2, mbCancel = 3 };
using TMsgDlgButtons = uint32_t;
constexpr TMsgDlgButtons MsgButtons(std::initializer_list<TMsgDlgBtn> b) {
    TMsgDlgButtons s = 0;
    for (TMsgDlgBtn x : b) s |= 1u << x;
    return s;
}
constexpr TMsgDlgButtons mbOKOnly = 1u << mbOK;                                   // 4
constexpr TMsgDlgButtons mbYesNo = (1u << mbYes) | (1u << mbNo);                  // 3
constexpr TMsgDlgButtons mbYesNoCancel = (1u << mbYes) | (1u << mbNo) | (1u << mbCancel);  // 11

// Modal results.
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// The caption the platform gives a kind ("警告", "エラー", "情報", "確認").
QString MsgDlgTypeCaption(TMsgDlgType DlgType);
// The label of a button ("はい(&Y)", "いいえ(&N)", "OK", "キャンセル").
QString MsgDlgBtnLabel(TMsgDlgBtn Btn);
// The modal result of a button.
int MsgDlgBtnResult(TMsgDlgBtn Btn);

// What a presenter is asked to show.
struct TMessageRequest {
    QString Caption;  // already carries the instance number
    QString Text;
    TMsgDlgType DlgType = mtInformation;
    TMsgDlgButtons Buttons = mbOKOnly;
    TMsgDlgBtn DefaultButton = mbOK;
    QWidget* Owner = nullptr;
};

// Draws a message box and returns its modal result.
class IMessagePresenter {
public:
    virtual ~IMessagePresenter() = default;
    virtual int Present(const TMessageRequest& request) = 0;
};

// Makes `presenter` draw every message box from now on; nullptr restores the program's own box.
// Returns the presenter that was in place.
IMessagePresenter* SetMessagePresenter(IMessagePresenter* presenter);

// Shows the message box, centred over Owner, and returns its modal result.
int MessageDlgCenterPos(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton,
                        QWidget* Owner);
// A warning with OK, after the warning sound.
void WarningMsg(const QString& Msg, QWidget* Owner);
// An error with OK, after the warning sound.
void ErrorMsg(const QString& Msg, QWidget* Owner);
// A notice with OK, after the information sound.
void InfoMsg(const QString& Msg, QWidget* Owner);

// Whether beeps are allowed (the beep setting DoBeeping).
bool IsDoBeep();
// The default beep, when beeps are allowed.
void DoBeep();
// The beep of a message-box sound value (0x30 warning, 0x40 information), when beeps are allowed.
void DoMessageBeep(uint32_t Type);
