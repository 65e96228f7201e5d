/*
 * Brings two streams together in AppMessage: messages from other instances, received over the
 * instance channel, and key and mouse events of this instance's widgets, taken by an
 * application-wide event filter. TAppMessageHook turns both into a TAppMsg whose ToApplication
 * tells them apart. A pending memo-file choice is looked at first, then applicationMessage or
 * keyMessage acts. File names and rectangles travel through the registry, as the message holds
 * only numbers, and an answer repeats the sequence number of its request. Handled means the
 * message was used up, which for a key press also keeps it from the shortcuts.
 */
#include "Mireza_AppMessages.h"

#include "EditorMainF.h"
#include "Mireza_Datas.h"
#include "M_Msgs.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "editor/editing/Editors_KeyDown.h"
#include "search/dialogs/DiskSearchListF.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "editor/editing/BookMarkList.h"
#include "workfolders/WorkFilerF.h"

#include "InstanceChannel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>

namespace {

// ---- Request payloads in the Work key

// Deletes the Work sub-key Sub with its values.
void deleteWorkKey(const QString& Sub) {
    // Without a registry or without the key there is nothing to do, so callers need not test for
    // either.
    TRegistry* reg = AppRegistry();
    if (reg && reg->KeyExists(MirezaRegis().WorkPath + Sub)) reg->DeleteKey(MirezaRegis().WorkPath + Sub);
}

// ---- Answers

// Posts the answer Result of the request Msg to its sender, echoing the request's sequence number.
void postAnswer(const TAppMsg& Msg, int64_t Result, int64_t AnswerLParam) {
    plat::InstanceChannel* channel = MirezaDatas().AppChannel;
    // A request's LParam is the handle of its sender, which makes it the address of the answer.
    // Without a channel no answer is sent.
    if (channel) channel->Post(quint64(Msg.LParam), UM_Reply, Result, AnswerLParam, Msg.Seq);
}

// Sets AppSetting for the lifetime of the guard.
class TAppSettingScope {
  public:
    TAppSettingScope() { MirezaDatas().AppSetting = true; }
    // The destructor sets false and does not restore an earlier value, so these guards must not be
    // nested: the inner one would end the state for the outer one.
    ~TAppSettingScope() { MirezaDatas().AppSetting = false; }
    // A copy would clear the flag a second time, at the end of its own life.
    TAppSettingScope(const TAppSettingScope&) = delete;
    TAppSettingScope& operator=(const TAppSettingScope&) = delete;
};

// Runs Action of a request; a failure is reported under "AppMessage" and the routine goes on.
template <class Body> void runAction(Body&& Action) {
    // A return inside Action leaves only the lambda. The code after runAction still runs, which is
    // how a case sets its result even when its action gave up early.
    ReportErrors("EditorMainF", "AppMessage", MirezaDatas().MainForm, std::forward<Body>(Action));
}

// The receiver's action of an answered request; returns the answer's wParam and sets its lParam.
int64_t doRequest(const TAppMsg& Msg, TEditorMainForm* Main, int64_t& AnswerLParam) {
    TShellDatas& s = ShellDatas();
    int64_t result = 0;
    // 0 stays for requests whose answer carries no value. UM_CloseFileName, UM_WorkingFileName and
    // the two word-saved requests put their own number here, by which the asker knows what the
    // result belongs to.
    AnswerLParam = 0;
    switch (Msg.Message) {
    case UM_CloseFileName:
        AnswerLParam = UM_CloseFileName;
        runAction([&] {
            if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm) panel->CloseWorkFileFolder();
        });
        // Read after the action and then reset, so that one value is answered once and does not
        // turn up again in the answer to a later request.
        result = s.FileNameType;
        s.FileNameType = 0;
        break;
    case UM_Active_App_File:
        runAction([&] {
            if (!Main) return;
            if (Main->isMinimized()) {
                Main->Application_Restore();
                Main->SysCommand(SC_RESTORE);
            }
            QString file;
            quint64 target = 0;
            RegisRead_Active_App_File(file, target);
            // File names compare exactly here: names that differ in case are different files.
            const QString active = Main->ActiveChildDocName();
            // When another document is active and the application is busy, the request is dropped
            // here, before its registry values are cleared. An active document that is the wanted
            // file does not stop it.
            if (!active.isEmpty() && active != file && IsAppWorking()) return;
            // Cleared before the file is opened, so the same request is not taken up a second
            // time.
            RegisWrite_Active_App_File(QString(), 0);
            if (file.isEmpty()) return;
            if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm)
                panel->OpenedByOtherApp = panel->Showing;
            Main->raise();
            Main->activateWindow();
            Main->OpenFile(file, file);
        });
        break;
    case UM_Jump_BookMark:
        runAction([&] {
            if (Main) Main->Application_Restore();
            QString bookMark, file;
            // The values are read before the key that holds them is deleted; nothing else carries
            // them.
            RegisRead_Jump_BookMark(bookMark, file);
            deleteWorkKey(QStringLiteral("Jump_BookMark"));
            // The file is opened first because the jump goes into it. An empty file name skips the
            // opening, yet the jump is still tried.
            if (!file.isEmpty() && Main) Main->OpenFile(file, file);
            if (TBookMarkList* window = BookMarkDatas().BookMarkForm) window->DoJumpFrom(bookMark, file);
        });
        break;
    case UM_SaveWhenDeactive:
        runAction([&] {
            if (!Main) return;
            const uint8_t focus = Main->FCurrentFocus;
            // Puts FCurrentFocus back on every way out of the action, an exception included,
            // whatever the two saves below do to it.
            struct Restore {
                TEditorMainForm* main;
                uint8_t focus;
                ~Restore() { main->FCurrentFocus = focus; }
            } restore{Main, focus};
            if (!Main->ActiveChildDocName().isEmpty()) Main->SaveWhenDeactiveA();
            Main->SaveAppInfoWhenDeactive();
        });
        break;
    case UM_WorkingFileName:
        AnswerLParam = UM_WorkingFileName;
        // Set to 0 beforehand, so that an action that fails is answered with "not working" and not
        // with the result of an earlier question.
        s.FileIsWorking = 0;
        runAction([&] { s.FileIsWorking = Main && Main->IsWorking(RegisRead_WorkingFileName()) ? 1 : 0; });
        result = s.FileIsWorking;
        break;
    case UM_WorkDirListChanged:
        runAction([&] {
            if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm) panel->SetWorkDirComboBoxFirst();
        });
        break;
    case UM_MemoFileDirChanged:
        runAction([&] {
            if (!Main) return;
            Main->RegisRead_MemoFileDir();
            Main->SetMemoFileItemInfos();
        });
        break;
    case UM_CommonOptionChanged:
        runAction([&] {
            TCommonOptionForm* options = CommonOptionForm();
            if (!options) return;
            // The stored options have to be read before the items and the actions that follow from
            // them are brought up to date. The tool bar and shortcut requests below keep the same
            // order.
            options->RegisRead();
            options->SetCurrentOptionItems();
            options->Execute_OtherApp();
        });
        break;
    case UM_ToolBarChanged:
        runAction([&] {
            if (!Main) return;
            Main->RegisRead_ToolBar();
            Main->ToolBarChanged();
        });
        break;
    case UM_ShortCutChanged:
        runAction([&] {
            if (!Main || !CommonOptionDatas().CommonOptionForm) return;
            Main->RegisRead_ShortCut();
            Main->SetShortCutKeys();
        });
        break;
    case UM_AppMenuItemEnabled:
        runAction([&] {
            if (Main) Main->DoSetAppMenuItem_Enabled(Msg.WParam != 0);
        });
        break;
    case UM_TempMaxWindowChanged:
        runAction([&] {
            if (!Main) return;
            TAppSettingScope setting;
            Main->RegisRead_UseTempMaxWindow();
            // A window that is already maximized would not take up the changed setting by itself,
            // so it is restored and maximized again. Any other window needs nothing now.
            if (Main->isMaximized()) {
                Main->SysCommand(SC_RESTORE);
                Main->SysCommand(SC_MAXIMIZE);
            }
        });
        break;
    case UM_AppQuit:
        runAction([&] {
            // A busy instance stays open, though its answer still goes back, so an answer does not
            // prove that the instance has ended.
            if (!Main || MirezaDatas().AppWorking) return;
            s.DoAppQuit = true;
            Main->AppQuit();
        });
        break;
    case UM_AppMaximize:
        runAction([&] {
            if (!Main || Main->isMaximized()) return;
            TAppSettingScope setting;
            Main->Application_Restore();
            Main->SysCommand(SC_MAXIMIZE);
        });
        break;
    case UM_AppMinimize:
        runAction([&] {
            if (Main && !Main->isMinimized()) Main->SysCommand(SC_MINIMIZE);
        });
        break;
    case UM_AppRestore:
        runAction([&] {
            if (!Main) return;
            TAppSettingScope setting;
            Main->Application_Restore();
            Main->SysCommand(SC_RESTORE);
        });
        break;
    case UM_AppArrangePosSize:
        runAction([&] {
            if (!Main) return;
            TAppSettingScope setting;
            Main->Application_Restore();
            // The window leaves a minimized or maximized state before its rectangle is set, since
            // the rectangle is meant for the normal state.
            Main->SysCommand(SC_RESTORE);
            quint64 target = 0;
            int32_t left = 0, top = 0, width = 0, height = 0;
            RegisRead_App_ArrangePosSize(target, left, top, width, height);
            // The rectangle is the window's frame, the window manager's borders included.
            SetWindowRectFramed(Main, QRect(left, top, width, height));
            Main->SetWindowControl(false);
            Main->ModifyChildFormPosition();
        });
        break;
    case UM_SearchWordSaved:
    case UM_ReplaceWordSaved: {
        const bool isSearch = Msg.Message == UM_SearchWordSaved;
        AnswerLParam = Msg.Message;
        // The result stays 0 when there is no search window or when the action fails before its
        // last line. The sender is noted before the word is taken over, so it is known while that
        // runs.
        runAction([&] {
            if (isSearch) DoBeep();
            if (TSearchForm* search = SearchFormDatas().SearchForm) {
                search->SearchWordSender = quint64(Msg.LParam);
                result = search->Set_SearchDoing_SearchWord(isSearch) ? 1 : 0;
            }
        });
        break;
    }
    default:
        break;
    }
    return result;
}

// Handles a message addressed to the application window: requests and answers.
void applicationMessage(TAppMsg& Msg, bool& Handled) {
    TEditorMainForm* main = EditorMainForm();
    TShellDatas& s = ShellDatas();
    switch (Msg.Message) {
    case plat::RaiseWindowRequest:
        Handled = true;
        runAction([&] {
            if (!main) return;
            if (main->isMinimized()) main->showNormal();
            main->raise();
            main->activateWindow();
        });
        return;
    case plat::WindowStateRequest:
        Handled = true;
        // Answered at once and without an action of its own: 1 for a minimized main window, 0
        // otherwise, also when there is no main window.
        postAnswer(Msg, main && main->isMinimized() ? 1 : 0, 0);
        return;
    case UM_Reply:
        // The wait this answer ends is the one its sequence number names (Post_Msg); here the
        // result is kept where the asker reads it.
        if (Msg.LParam == UM_CloseFileName)
            s.FileNameType = uint8_t(Msg.WParam);
        else if (Msg.LParam == UM_WorkingFileName)
            s.FileIsWorking = uint8_t(Msg.WParam);
        // Handled stays as it was, since the answer is only noted here. Answers to other requests
        // leave no value behind.
        return;
    case UM_FileOpenDialog:
    case UM_OpenSerialFilesDialog:
    case UM_OpenDividedFilesDialog:
        Handled = true;
        // No answer is posted for these three, unlike for the group below.
        runAction([&] {
            if (!main) return;
            if (Msg.Message == UM_FileOpenDialog)
                main->FileOpenItemClick();
            else if (Msg.Message == UM_OpenSerialFilesDialog)
                main->OpenSerialFilesItemClick();
            else
                main->OpenDividedFilesItemClick();
        });
        return;
    case UM_CloseFileName:
    case UM_Active_App_File:
    case UM_Jump_BookMark:
    case UM_SaveWhenDeactive:
    case UM_WorkingFileName:
    case UM_WorkDirListChanged:
    case UM_MemoFileDirChanged:
    case UM_CommonOptionChanged:
    case UM_ToolBarChanged:
    case UM_ShortCutChanged:
    case UM_AppMenuItemEnabled:
    case UM_TempMaxWindowChanged:
    case UM_AppQuit:
    case UM_AppMaximize:
    case UM_AppMinimize:
    case UM_AppRestore:
    case UM_AppArrangePosSize:
    case UM_SearchWordSaved:
    case UM_ReplaceWordSaved: {
        Handled = true;
        int64_t answerLParam = 0;
        int64_t result = 0;
        // The answer goes back whatever happened in the action, so the sender's wait ends.
        struct Answer {
            const TAppMsg& msg;
            // References, because doRequest fills both values after the guard was built and the
            // destructor must see the final ones. If doRequest throws, the result is still 0 and
            // that is what is sent.
            int64_t& result;
            int64_t& lParam;
            // The cast cuts the result to one byte, the size in which the asker stores it on
            // UM_Reply.
            ~Answer() { postAnswer(msg, uint8_t(result), lParam); }
        } answer{Msg, result, answerLParam};
        result = doRequest(Msg, main, answerLParam);
        return;
    }
    default:
        return; // the unused numbers and anything else go on to ordinary dispatch
    }
}

// The progress window of a folder search that runs with that window as the active form; nil otherwise.
TSearchProgressForm* folderSearchRunning() {
    TSearchProgressForm* progress = SearchRunDatas().SearchProgressForm;
    return progress && progress->FolderSearchShowing() ? progress : nullptr;
}

// Asks Text (Yes and No, Yes the default) over Owner; true on Yes.
bool confirm(const QString& Text, QWidget* Owner) {
    return MessageDlgCenterPos(Text, mtConfirmation, mbYesNo, mbYes, Owner) == mrYes;
}

// Handles a key press addressed to a window of the instance through the key table.
void keyMessage(TAppMsg& Msg, bool& Handled) {
    TShellDatas& s = ShellDatas();
    TEditorMainForm* main = EditorMainForm();
    const auto key = uint16_t(Msg.WParam);
    TSearchProgressForm* search = folderSearchRunning();
    switch (key) {
    case VK_RETURN:
        if (TJumpForm* jump = SearchFormDatas().JumpForm; jump && jump->IsActiveForm()) {
            // With the focus on the Close or Help button, Enter belongs to that button and goes on
            // to it; anywhere else in the window it starts the jump.
            if (jump->CloseOrHelpFocused()) return;
            jump->Execute();
            Handled = true;
            return;
        }
        if (!search) return;
        // The focused button of the progress window acts; the key goes on.
        switch (search->FocusedButton()) {
        case 1:
            search->ClickBreakBtn();
            break;
        case 2:
            search->ClickSkipDirBtn();
            break;
        case 3:
            search->ClickSkipFileBtn();
            break;
        default:
            break;
        }
        return;
    case VK_PAUSE:
        if (search) {
            // Only a Yes uses the key up. While a folder search runs, the question about dropped
            // files below is never asked, even if both are in progress.
            if (confirm(QStringLiteral("ファイル検索を中止しますか？"), search->Form())) {
                search->StopSearch();
                Handled = true;
            }
        } else if (s.SerialDropFiles &&
                   confirm(QStringLiteral("ドロップファイルを中止しますか？"), MirezaDatas().MainForm)) {
            // Clearing the flag is all that happens here; the loop over the dropped files is not
            // in this routine's hands.
            s.SerialDropFiles = false;
            Handled = true;
        }
        return;
    case VK_NEXT:
        // Page Down skips a folder and, below, the right arrow skips a file, but only while the
        // matching button shows. At all other times both keys keep their ordinary meaning.
        if (search && search->SkipDirVisible()) {
            search->ClickSkipDirBtn();
            Handled = true;
        }
        return;
    case VK_RIGHT:
        if (search && search->SkipFileVisible()) {
            search->ClickSkipFileBtn();
            Handled = true;
        }
        return;
    case VK_ESCAPE: {
        // Here Escape is swallowed without any effect, ahead of all other rules for the key.
        if (MirezaDatas().EscapeIgnoring) {
            Handled = true;
            return;
        }
        // During a folder search or a file drop Escape closes no window, and the key goes on
        // unhandled.
        if (search || s.SerialDropFiles) return;
        // An open drop-down or pop-up menu takes its own Escape and closes, not the window under it.
        if (QApplication::activePopupWidget()) return;
        QWidget* active = QApplication::activeWindow();
        // The main window, document windows and the file viewer are not closed by Escape; they get
        // the key themselves. Any other active window, such as a dialog, is closed below.
        if (!active || active == MirezaDatas().MainForm || qobject_cast<QMdiSubWindow*>(active) ||
            active->objectName() == QStringLiteral("FileViewerForm"))
            return;
        active->close();
        Handled = true;
        return;
    }
    case 0x70: // F1
        if (TDiskSearchListForm* list = DiskSearchDatas().DiskSearchListForm;
            list && list->IsActiveListPane(Msg.Window)) {
            list->ShowHelp();
            Handled = true;
        }
        return;
    case 0x75: { // F6
        if (!main || main->ActiveChildDocName().isEmpty()) return;
        // Other bits, such as the keypad's, are masked out because the comparisons below are
        // exact: Ctrl+F6 moves on, Ctrl+Shift+F6 moves back, and Ctrl+Alt+F6 does neither.
        const Qt::KeyboardModifiers mods =
            Msg.Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (mods == Qt::ControlModifier)
            main->MoveCurrentNext();
        else if (mods == (Qt::ControlModifier | Qt::ShiftModifier))
            main->MoveCurrentPrior();
        else
            return;
        Handled = true;
        return;
    }
    default:
        return;
    }
}

// The pending memo-file choice; true when the message was used up by it.
bool memoFileChoice(const TAppMsg& Msg) {
    TShellDatas& s = ShellDatas();
    if (s.MemoFileType == 0) return false;
    // A message from another instance ends the pending choice but is not used up by it, so the
    // request is still carried out.
    if (Msg.ToApplication) {
        s.MemoFileType = 0;
        return false;
    }
    // While DoShowMemoFileMenu is set, and for key releases and clicks, the choice stays pending
    // and the message takes its normal way.
    if (s.DoShowMemoFileMenu || Msg.Message != WM_KEYDOWN) return false;
    const auto key = uint16_t(Msg.WParam);
    // 0x30 is the digit 0, which cancels just as Escape does. Both keys are used up.
    if (key == VK_ESCAPE || key == 0x30) {
        s.MemoFileType = 0;
        return true;
    }
    if ((key >= 0x31 && key <= 0x39) || (key >= 0x41 && key <= 0x5A) || (key >= 0x61 && key <= 0x7A)) {
        // The key is used up even without a main window. MemoFileType is not reset at this point.
        if (TEditorMainForm* main = EditorMainForm()) main->OpeMemoFile(key);
        return true;
    }
    // Any other key ends the choice and then does what it normally does, since it is reported as
    // not used.
    s.MemoFileType = 0;
    return false;
}

} // namespace

void AppMessage(TAppMsg& Msg, bool& Handled) {
    // Nothing may be thrown past this point: the callers are a Qt event filter and a slot, and Qt
    // does not support exceptions that leave an event handler.
    try {
        if (memoFileChoice(Msg)) {
            Handled = true;
            return;
        }
        // A real key release or a left click ends the repeat state. A key held down does not,
        // because the event filter drops the releases of auto-repeat before they get here.
        if ((Msg.Message == WM_KEYUP || Msg.Message == WM_LBUTTONDOWN) && !Msg.ToApplication)
            ShellDatas().RepeatCommandState = 0;
        if (Msg.ToApplication)
            applicationMessage(Msg, Handled);
        else if (Msg.Message == WM_KEYDOWN)
            keyMessage(Msg, Handled);
    } catch (const std::exception& e) {
        Message_Error(ErrorReportText(QStringLiteral("EditorMainF"), QStringLiteral("AppMessage"), e),
                      MirezaDatas().MainForm);
    }
}

void Post_Msg_Apps(uint32_t Msg) {
    ReportErrors("EditorMainF", "Post_Msg_Apps", MirezaDatas().MainForm, [&] {
        // A listed handle may belong to an instance that has ended without being taken off the
        // list, so each is checked before the message is posted.
        for (quint64 handle : RegisRead_AppHandles())
            if (WindowExists(handle)) Post_Msg(handle, Msg, 0);
    });
}

uint16_t AppVirtualKey(int QtKey, Qt::KeyboardModifiers Modifiers) {
    if (QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9) {
        // The keypad's digits have codes of their own (0x60 to 0x69).
        if (Modifiers & Qt::KeypadModifier) return uint16_t(0x60 + (QtKey - Qt::Key_0));
        // The 5 of the main row stays 0x35, while the 5 of the keypad has become 0x60 + 5 = 0x65
        // above.
        return uint16_t(QtKey);
    }
    if (QtKey >= Qt::Key_A && QtKey <= Qt::Key_Z) return uint16_t(QtKey);
    // F1 gives 0x70 and F6 gives 0x70 + 5 = 0x75, the values keyMessage tests for.
    if (QtKey >= Qt::Key_F1 && QtKey <= Qt::Key_F24) return uint16_t(0x70 + (QtKey - Qt::Key_F1));
    // These characters have codes of their own on the keypad only. The same characters typed on
    // the main keys fall through to VirtualKeyOf.
    if (Modifiers & Qt::KeypadModifier) {
        switch (QtKey) {
        case Qt::Key_Asterisk:
            return 0x6A;
        case Qt::Key_Plus:
            return 0x6B;
        case Qt::Key_Minus:
            return 0x6D;
        case Qt::Key_Period:
            return 0x6E;
        case Qt::Key_Slash:
            return 0x6F;
        default:
            break;
        }
    }
    return VirtualKeyOf(QtKey);
}

TAppMessageHook::TAppMessageHook(QObject* Parent) : QObject(Parent) {
    if (plat::InstanceChannel* channel = MirezaDatas().AppChannel) {
        // With this object as the context, Qt ends the connection when the hook is destroyed.
        connect(channel, &plat::InstanceChannel::Received, this,
                [](quint32 msg, qint64 wParam, qint64 lParam, quint64 seq) {
                    TAppMsg m;
                    m.Message = msg;
                    m.WParam = wParam;
                    m.LParam = lParam;
                    m.Seq = seq;
                    m.ToApplication = true;
                    bool handled = false;
                    // What AppMessage reports in handled is not needed here, as a channel message
                    // has no further receiver in this routine.
                    AppMessage(m, handled);
                });
    }
    // A filter on the application object sees the events of all its widgets before they do, so no
    // window has to register itself.
    if (qApp) qApp->installEventFilter(this);
}

TAppMessageHook::~TAppMessageHook() {
    // qApp is null when the application object is already gone, and its filters have gone with it.
    if (qApp) qApp->removeEventFilter(this);
}

bool TAppMessageHook::eventFilter(QObject* Watched, QEvent* Event) {
    const QEvent::Type type = Event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease &&
        type != QEvent::MouseButtonPress)
        return false;
    // A widget's event, once: not its window's pass, nor its passes up to the parents.
    if (!Watched->isWidgetType()) return false;
    // Qt offers an event its receiver ignored to the parent widgets in turn. The same event
    // arriving at an ancestor of its first receiver is such a pass: a key pressed in an editor
    // acts once, not again for the frame around it. The address alone proves nothing, since a
    // later event may lie in the same place, so the ancestry is checked too.
    if (Event == lastEvent_ && lastReceiver_ && Watched != lastReceiver_) {
        for (QObject* p = lastReceiver_->parent(); p; p = p->parent())
            if (p == Watched) return false;
    }
    lastEvent_ = Event;
    lastReceiver_ = Watched;
    TAppMsg m;
    m.Window = Watched;
    if (type == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(Event)->button() != Qt::LeftButton) return false;
        m.Message = WM_LBUTTONDOWN;
    } else {
        auto* key = static_cast<QKeyEvent*>(Event);
        // The releases of an auto-repeating key are not real releases.
        if (type == QEvent::KeyRelease && key->isAutoRepeat()) return false;
        // Key, modifiers and time stamp together identify the press that already came by as a
        // ShortcutOverride. A press that had no such forerunner goes on and is filtered here.
        if (type == QEvent::KeyPress && pressSeen_ && key->key() == seenKey_ &&
            key->modifiers() == seenModifiers_ && key->timestamp() == seenTimestamp_) {
            // The filter had this press before the shortcuts did; it is not filtered twice.
            pressSeen_ = false;
            // True swallows a press that was used up at the shortcut stage; false lets the widget
            // have it. The flag cleared above makes each record good for one press.
            return seenHandled_;
        }
        // ShortcutOverride counts as a key-down too, so the key table acts at that stage and not
        // when the press itself follows.
        m.Message = type == QEvent::KeyRelease ? WM_KEYUP : WM_KEYDOWN;
        m.WParam = AppVirtualKey(key->key(), key->modifiers());
        m.Shift = key->modifiers();
    }
    bool handled = false;
    AppMessage(m, handled);
    if (type == QEvent::ShortcutOverride) {
        // A key press is asked of the shortcuts first: the filter takes it there, before a menu's
        // shortcut could, and a key it used up is kept from the shortcuts and then swallowed.
        auto* key = static_cast<QKeyEvent*>(Event);
        // Recorded only after AppMessage has returned: a question opened there sends its own key
        // presses through this filter, and they would overwrite values stored earlier.
        pressSeen_ = true;
        seenKey_ = key->key();
        seenModifiers_ = key->modifiers();
        seenTimestamp_ = key->timestamp();
        seenHandled_ = handled;
        // Accepting a ShortcutOverride tells Qt that the key is wanted as ordinary input. No
        // shortcut fires then, and the press that follows is swallowed by the comparison above.
        if (handled) Event->accept();
    }
    return handled;
}
