// Program-wide state that every part of the program reads: the running instance's number and the
// texts put around it in captions. One owner (this unit), reached through MirezaDatas().
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>

namespace plat {
class InstanceChannel;
}

struct TMirezaDatas {
    int32_t AppNumber = 0;        // the instance number; 0 until the instance is registered
    QString CaptionPrefix;        // put before the instance number in captions
    QString CaptionSuffix;        // put after it
    QPointer<QWidget> MainForm;   // the main window, once it exists

    // Folders of the program and of its per-user data (no trailing "/" unless said).
    QString ExeFileName;           // the program file's full path
    QString ExeDir;                // its folder: the shipped "Init" and "Option" defaults sit here
    QString AppDataDir;            // the application data folder; empty until GetAppDataDir
    QString AppInstanceDir;        // AppDataDir + "/" + this instance's handle
    QString AppInitDir;            // AppDataDir + "/Init"
    QString AppOptionDir;          // AppDataDir + "/Option"
    QString AppOptionDir2;         // the same folder
    QString AppComboBoxDir;        // AppDataDir + "/ComboBox"
    QString AppSearchWordDir;      // AppDataDir + "/SearchWord"
    QString InitialCommonWorkDir;  // the four work-system folders chosen at first run
    QString InitialIndWorkDir;
    QString InitialMemoFileDir;
    QString InitialFSLDir;
    QString CommonWorkDir;         // the current common work folder, with a trailing "/"
    QString CommonWorkFileName;    // CommonWorkDir + "CommonWorkFile.txt"
    QString CurrentFSLDir;         // the current file-search-list folder, with a trailing "/"
    QString CurrentIndWorkDir;    // the individual work folders in use (one or more, ";"-separated)
    // Memo files: the current memo-file folder, with a trailing "/".
    QString CurrentMemoFileDir;

    // This instance's channel to the others; its handle is the application window handle.
    QPointer<plat::InstanceChannel> AppChannel;

    // The beep setting: DoBeep and DoMessageBeep sound only while it is on.
    bool DoBeeping = true;

    // State the editor, the search engine and the windows above them share.
    // The last fixed-width wrap settings switched a document between stored and quick word wrap.
    bool WordWrapModeChanged = false;
    // A progress window exists (Escape key-downs are swallowed meanwhile).
    bool EditProgressFormExists = false;
    // A repeated command key is held.
    bool KeyRepeating = false;
    // An undo command or a find-next runs.
    bool UndoOrFindNextRunning = false;
    // A window that ignores Escape is showing.
    bool EscapeIgnoring = false;
    // A progress window is showing (Escape is swallowed meanwhile).
    bool ProgressWindowShowing = false;
    // Milliseconds the machine was suspended since ResetSuspendTime, and when the suspend began (-1:
    // none); the suspended milliseconds only grow between two ResetSuspendTime calls.
    int64_t SuspendedMs = 0, SuspendStartMs = -1;
    // The main window's base caption; its title is GetCaption of it.
    QString TempCaption;
    // The number of open document windows.
    int32_t UseMDIChildCount = 0;

    // Busy flags: a command handler that must not run meanwhile checks IsAppWorking first.
    bool AppWorking = false;             // a long operation of this instance is running
    bool WMUserProcessing = false;       // a request posted to another instance awaits its answer
    bool SearchDialogReturning = false;  // an open dialog hands control back to the search dialog
    bool IsFileViewing = false;          // a file viewer window is open
    bool ListUpFinish = false;           // ListUp found its menu item (the caller clears it first)

    // Instance registration: start-up went through (false when the first-run folder set-up was
    // cancelled); this start is the user's very first (no folder set-up was stored before it); a
    // window-state request is being applied; the last count found an instance that had ended.
    bool CanOpen = true;
    bool IsFirstRun = false;
    bool AppSetting = false;
    bool IsEditorError = false;

    // Closing delays of the main and the document windows (milliseconds).
    bool MainWindowClosingDelay = true;
    uint16_t MainWindowClosingDelayTime = 250;
    bool TextWindowClosingDelay = false;
    uint16_t TextWindowClosingDelayTime = 250;

    // The current-open values a new document window or file viewer reads when it is created.
    QString CurrentChildName;
    uint8_t CurrentCharCode = 0;
    uint8_t CurrentChildWorkFileCharCodeType = 0;
    bool CurrentChildEncodeUTF8 = false;
    bool CurrentPartIsInvalidLineEndCode = false;
    int32_t CurrentPartLineEndCodeSet = -1;
    uint8_t CurrentPartCtrlCodeSet = 3;
    int64_t CurrentPartOffSet = 0;
    int64_t CurrentPartReadSize = -1;
    int32_t CurrentPartWF_CharNum = 0;
    bool CurrentPartWF_CharNumDefine = false;
    QString CurrentPartOriginalFileName;
    QString CurrentPartUseFileName;
    // The work-file encoding settings and the copies an open that forces them keeps.
    uint8_t AlwaysUseWorkFileCharCodeType = 0;
    bool WorkFileCharCodeType_Priority = false;
    bool AlwaysUseWorkFileEncodeUTF8 = false;
    bool WorkFileEncodeUTF8_Priority = false;
    uint8_t TempAlwaysUseWorkFileCharCodeType = 0;
    bool TempWorkFileCharCodeType_Priority = false;
    bool TempAlwaysUseWorkFileEncodeUTF8 = false;
    bool TempWorkFileEncodeUTF8_Priority = false;
    // The common options' work-file block length for newly opened files (thousands of characters).
    int32_t AlwaysUseStrMassLength = 2048;
    // The start of the main window's current search (days since 1899-12-30), -1 when none.
    double MainSearchBeginTime = -1;
    // Show the file information in the save questions.
    bool ShowFileInfoWhenSave = false;
    // Where a new document's tab goes and which tab becomes active after a close: 0 not given, 1 first,
    // 2 before the current one, 3 after it, 4 last.
    uint8_t OpenTabPosType = 0;
    uint8_t NextActiveType = 3;
    // The common options' block length applies to newly opened files before their own.
    bool StrMassLength_Priority = false;
};

// The program-wide state of this instance.
TMirezaDatas& MirezaDatas();
// Set while a click on the main window's status bar is handled; the first right-button release after
// it opens no reset pop-up of the options dialog.
bool& StatusBarClicked();

// Zeroes the suspend bookkeeping.
inline void ResetSuspendTime() {
    MirezaDatas().SuspendedMs = 0;
    MirezaDatas().SuspendStartMs = -1;
}
