// Requests between running instances and the application's message filter: the request numbers,
// what the receiving instance does for each and what it answers, and the keys the filter handles
// before ordinary dispatch (a pending memo-file choice, the repeat state, the tool-window keys).
// Invariant: every answer goes back to the request's sender with the request's own sequence number,
// so that it ends only the wait of that request.
#pragma once

#include <QObject>
#include <QPointer>
#include <Qt>
#include <cstdint>

// The request numbers: the contract between instances.
constexpr uint32_t UM_Reply = 0x7400;
constexpr uint32_t UM_CloseFileName = 0x7401;
constexpr uint32_t UM_Active_App_File = 0x7402;
constexpr uint32_t UM_Jump_BookMark = 0x7403;
constexpr uint32_t UM_SaveWhenDeactive = 0x7404;
constexpr uint32_t UM_WorkingFileName = 0x7405;
constexpr uint32_t UM_WorkDirListChanged = 0x740A;
constexpr uint32_t UM_MemoFileDirChanged = 0x740B;
constexpr uint32_t UM_CommonOptionChanged = 0x740C;
constexpr uint32_t UM_ToolBarChanged = 0x740D;
constexpr uint32_t UM_ShortCutChanged = 0x740E;
constexpr uint32_t UM_AppMenuItemEnabled = 0x740F;
constexpr uint32_t UM_TempMaxWindowChanged = 0x7414;
constexpr uint32_t UM_AppQuit = 0x7415;
constexpr uint32_t UM_AppMaximize = 0x7417;
constexpr uint32_t UM_AppMinimize = 0x7418;
constexpr uint32_t UM_AppRestore = 0x7419;
constexpr uint32_t UM_AppArrangePosSize = 0x741A;
constexpr uint32_t UM_FileOpenDialog = 0x741E;
constexpr uint32_t UM_OpenSerialFilesDialog = 0x741F;
constexpr uint32_t UM_OpenDividedFilesDialog = 0x7420;
constexpr uint32_t UM_SearchWordSaved = 0x7423;
constexpr uint32_t UM_ReplaceWordSaved = 0x7424;

// Window messages the filter sees besides the requests.
constexpr uint32_t WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_LBUTTONDOWN = 0x0201;

// One message as the filter sees it.
struct TAppMsg {
    uint32_t Message = 0;       // a request number, WM_KEYDOWN, WM_KEYUP or WM_LBUTTONDOWN
    int64_t WParam = 0;         // the request's argument, or the key's virtual-key code
    int64_t LParam = 0;         // the sender's handle for a request
    uint64_t Seq = 0;           // the channel's sequence number of a request, echoed by its answer
    bool ToApplication = false; // addressed to the application window (every request is)
    QObject* Window = nullptr;  // the window a key or mouse message is addressed to
    Qt::KeyboardModifiers Shift = Qt::NoModifier;
};

// The application's message filter: handles Msg and sets Handled when its dispatch must stop.
// A failing action is reported under "AppMessage"; an answered request is answered all the same.
void AppMessage(TAppMsg& Msg, bool& Handled);

// Posts Msg with argument 0 through Post_Msg to every registered instance whose window exists, the
// own instance included, each in turn after the previous one answered.
void Post_Msg_Apps(uint32_t Msg);

// The virtual-key code of a Qt key event's key (digits, letters, keypad digits and function keys
// included); 0 for a key without one.
uint16_t AppVirtualKey(int QtKey, Qt::KeyboardModifiers Modifiers);

// Feeds AppMessage: the requests arriving on the instance's channel and the key and mouse events of
// every window of the application. One per instance; the main window makes it when it is created.
class TAppMessageHook : public QObject {
  public:
    // Starts filtering; requests come from the channel in MirezaDatas().AppChannel at this moment.
    explicit TAppMessageHook(QObject* Parent = nullptr);
    ~TAppMessageHook() override;

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    const QEvent* lastEvent_ = nullptr; // the key event last seen, to skip its passes up to the parents
    QPointer<QObject> lastReceiver_;
    // The key press the filter already had as a shortcut check, and whether it used it up.
    bool pressSeen_ = false, seenHandled_ = false;
    int seenKey_ = 0;
    Qt::KeyboardModifiers seenModifiers_;
    quint64 seenTimestamp_ = 0;
};
