// The edit progress window: created hidden for one long operation, set up for its kind, fed with
// the amount done after each step, shown only when more than five seconds remain, and the channel
// through which the user stops the operation (the close button or Break, after a question).
// Invariant: Result turns false only when the user confirmed a stop, and stays false; the recorded
// windows form a stack, so an inner window never takes an outer one's place.
#pragma once

#include <QCursor>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Editors_Datas.h"
#include "foundation/AppWinFix.h"

class QLabel;
class QMenu;
class QAction;
class QProgressBar;
class QTimer;
class QWidget;
class TCustomEditor;
struct TStrMass;

// Kinds of long operation; the marker values (fp1 ... fp20a) bound the groups and are never a kind.
enum TEditProgress : uint8_t {
    fp1,
    fpRead,
    fpRead_WordWrap,
    fpPartRead,
    fpPartRead_WordWrap,
    fpDividedRead,
    fpDividedRead_WordWrap,
    fpPluralRead,
    fpPluralRead_WordWrap,
    fp1a,
    fp1_1,
    fpInsertSerialFile,
    fpInsertSerialPluralFile,
    fpInsertSerialDividedFile,
    fpOverWriteSerialFile,
    fpOverWriteSerialPluralFile,
    fpOverWriteSerialDividedFile,
    fpInsertSerialWorkFile,
    fpInsertSerialCommonWorkFile,
    fpInsertSerialMemoFile,
    fpInsertSerialClipboard,
    fpOverWriteSerialWorkFile,
    fpOverWriteSerialCommonWorkFile,
    fpOverWriteSerialMemoFile,
    fpOverWriteSerialClipboard,
    fpInsertBoxFile,
    fpInsertBoxPluralFile,
    fpInsertBoxDividedFile,
    fpOverWriteBoxFile,
    fpOverWriteBoxPluralFile,
    fpOverWriteBoxDividedFile,
    fpInsertBoxWorkFile,
    fpInsertBoxCommonWorkFile,
    fpInsertBoxMemoFile,
    fpInsertBoxClipboard,
    fpOverWriteBoxWorkFile,
    fpOverWriteBoxCommonWorkFile,
    fpOverWriteBoxMemoFile,
    fpOverWriteBoxClipboard,
    fp1_1a,
    fp2,
    fpInsertSerialText,
    fpOverWriteSerialText,
    fpInsertBoxText,
    fp2a,
    fp2_1,
    fpWrite,
    fpWriteAsName,
    fpDividedWrite,
    fpDividedWriteAsName,
    fpDiskSearchListWrite,
    fpDiskSearchListDividedWrite,
    fpSaveAsFileSelSerial,
    fpSaveAsFileSelSerialMore,
    fpSaveAsWorkFileSelSerial,
    fpSaveAsWorkFileSelSerialMore,
    fpSaveAsCommonWorkFileSelSerial,
    fpSaveAsCommonWorkFileSelSerialMore,
    fpSaveAsCommonWorkFileSelSerialDSL,
    fpSaveAsCommonWorkFileSelSerialMoreDSL,
    fpSaveAsMemoFileSelSerial,
    fpSaveAsMemoFileSelSerialDSL,
    fpSaveAsDiskSearchListSelSerial,
    fpSaveAsDiskSearchListSelSerialMore,
    fpSaveAsLines,
    fpSaveAsDiskSearchListLines,
    fpSaveForInsert,
    fpSaveForOverWrite,
    fpSaveForDelete,
    fpSaveSerialFile,
    fpCopySerialToClipboard,
    fp2_1a,
    fp3,
    fpUndoWordWrap,
    fpTrimBox,
    fpUndoTrimBox,
    fpRedoTrimBox,
    fpRestoreLineInfo,
    fpInsertTabToLineTop,
    fpUndoInsertTabToLineTop,
    fpDeleteTabFromLineTop,
    fpUndoDeleteTabFromLineTop,
    fpDeleteSpaceFromLineTop,
    fpUndoDeleteSpaceFromLineTop,
    fpChangeCharType,
    fpUndoChangeCharType,
    fpRedoChangeCharType,
    fp3a,
    fp3_1,
    fpSaveAsFileSelBox,
    fpSaveAsFileSelBoxMore,
    fpSaveAsWorkFileSelBox,
    fpSaveAsWorkFileSelBoxMore,
    fpSaveAsCommonWorkFileSelBox,
    fpSaveAsCommonWorkFileSelBoxMore,
    fpSaveAsCommonWorkFileSelBoxDSL,
    fpSaveAsCommonWorkFileSelBoxMoreDSL,
    fpSaveAsMemoFileSelBox,
    fpSaveAsMemoFileSelBoxDSL,
    fpSaveAsDiskSearchListSelBox,
    fpSaveAsDiskSearchListSelBoxMore,
    fpCopyBoxToClipboard,
    fp3_1a,
    fp3_2,
    fpDeleteBox,
    fpUndoDeleteBox,
    fpRedoDeleteBox,
    fpUndoInsertBox,
    fpRedoInsertBox,
    fpUndoOverWriteBox,
    fpRedoOverWriteBox,
    fp3_2a,
    fp4,
    fpReplaceAll,
    fp4a,
    fp4_1,
    fpUndoReplaceAll,
    fpRedoReplaceAll,
    fp4_1a,
    fp5,
    fpModifyStrMass,
    fp5a,
    fp6,
    fpDoWordWrap,
    fpSearch,
    fpCompareFile,
    fp6a,
    fp7,
    fpDeleteRepeatedSameLines,
    fp7a,
    fp8,
    fpCSVFile_Edit_0,
    fp8A,
    fp9,
    fpCSVFile_Edit_1,
    fp9A,
    fp10,
    fpArrange_CSV_Fieldes,
    fp10a,
    fp11,
    fpSaveLineInfo,
    fp11a,
    fp12,
    fpCopyWorkDir,
    fpMoveWorkDir,
    fp12a,
    fp20,
    fpMakeRndText,
    fp20a
};

// The clock progress windows read (milliseconds, suspend left out) and the way they wait while
// pumping messages; tests replace both with a stepped clock.
struct TEditProgressClock {
    std::function<int64_t()> Now;
    std::function<void(int32_t)> Wait;
};
// The program-wide clock of the progress windows.
TEditProgressClock& EditProgressClock();
// Puts the monotonic clock and the pumping wait back.
void ResetEditProgressClock();

// Program-wide flags of the progress windows.
struct TEditProgressDatas {
    bool EditingFormActivated = false; // a progress window exists or was activated
    bool DoShowAllLabel = true;        // the detail view, set afresh at every window creation
};
// The progress windows' program-wide values.
TEditProgressDatas& EditProgressDatas();

// The windows a progress window reports to besides the main window: the file viewer, the
// folder-search result list and the windows that run work over many files. The application
// installs the calls; an empty call means no such window is there.
struct TEditProgressHost {
    // The file viewer shows; then its caption (read and replaced) and the file it shows.
    std::function<bool()> ViewerShowing;
    std::function<QString()> ViewerCaption;
    std::function<void(const QString&)> SetViewerCaption;
    std::function<QString()> ViewerFileName;
    // The folder-search result list has the focus and lists files; its caption while it exists.
    std::function<bool()> ResultListWorking;
    std::function<std::optional<QString>()> ResultListCaption;
    // A replace over documents, or a work-file or file-search command over many files, runs: the
    // window goes to the top of the screen.
    std::function<bool()> ManyFilesWorking;
    // While the work-file panel saves several files: whether the user asked to skip the file at
    // hand (nothing while no such save runs).
    std::function<std::optional<bool>()> SkipCurrentFile;
};
// The progress windows' host.
TEditProgressHost& EditProgressHost();

class TEditProgressForm : public TDlgForm {
    Q_OBJECT
  public:
    // FormCreate: hidden, stay-on-top, detail view on, width from the registry (600 when missing).
    explicit TEditProgressForm(QWidget* Owner = nullptr);
    // FormDestroy: a recorded window gives back its control's cursor, stores its width and leaves
    // the record; the program's flags are cleared when no progress window is left.
    ~TEditProgressForm() override;

    // Sets the window up for one operation of kind AType over AMax units.
    virtual void StartProgress(QWidget* AControl, const QString& AFileName, const QString& BFileName,
                               int64_t AMax, int64_t AShowCount, bool AProgress, bool ACanClose,
                               TEditProgress AType, uint8_t AUndoType);
    // Adds AStep to the amount done, refreshes (as the interval setting says) and pumps messages once.
    virtual void SetProgressStep(int64_t AStep);
    // The refresh: counters, times, bar, the show decision and the main window's caption.
    void ShowProgress();
    // Ends the operation's display: the final refresh, the captions back, hidden; a window that showed
    // stays up a moment first, one that never showed ends at once.
    virtual void StopProgress();
    // Stores the four label types and the first two values of counters 2 and 3.
    virtual void SetLabelData(uint8_t AState2Type, uint8_t ASpeed2Type, uint8_t AState3Type,
                              uint8_t ASpeed3Type, int64_t AState2_Data, int64_t AState2_Data_1,
                              int64_t AState3_Data, int64_t AState3_Data_1);
    // The savers' size and line reports (nothing once DoShowForm is off).
    void ShowSaveSizeA(int64_t TotalSaveSize, int64_t TotalSaveReturn);
    void ShowSaveSizeB(int64_t TotalSaveSize, int64_t SaveReturn, int64_t TotalSaveReturn);
    void ShowSaveSizeC(bool ShowBoth, int64_t SpeedSaveSize, int64_t SaveSize, int64_t TotalSaveSize,
                       int64_t SaveReturn, int64_t TotalSaveReturn);
    void ShowSaveSizeD1(int64_t SaveSize, int64_t SaveReturn, int64_t TotalSaveReturn);
    void ShowSaveSizeD2(int64_t SaveSize, int64_t TotalSaveSize, int64_t CurSaveReturn,
                        int64_t CurTotalSaveReturn, int64_t SaveReturn, int64_t TotalSaveReturn);
    // Format(" %0.0n / %0.0n : ", [AIndex, ACount]).
    static QString GetSerialNumber(int64_t AIndex, int64_t ACount);
    // " No.%0.0n : " + the name part of AFileName (+ the 2 GB limit when AFileSize > 0), after "追加：" when
    // More.
    static QString GetNumberFileName(bool More, int32_t AIndex, int64_t AFileSize, const QString& AFileName);
    // AFileName shortened as the application options say for progress windows; empty without options.
    static QString GetUseFileName(const QString& AFileName);
    // Turns the detail view over (both menu checks follow) and applies it.
    void Set_DoShowAllLabel();
    // The user's stop request (close button, Break, the close command of other windows): a beep when
    // the operation cannot be stopped, else the question; Yes clears Result.
    void RequestStop();
    // The caption of kind AType without its undo or redo prefix; empty for the kinds without one.
    static QString KindTitle(TEditProgress AType);

    // State of the operation.
    TEditProgress ProgressType = fp1;
    uint8_t UndoType = 0;
    bool CanClose = false, DoProgress = false;
    QString AEditProgressFileName, BEditProgressFileName;
    int64_t ProgressMax = 0, ASizeCount = 0, ShowCount = 0;
    int32_t ACount = 0;
    long double BMax = 0, Ratio_Int = 1;
    QString FmtStr, MaxStr, MaxStrA, SpeedUnitStr1;
    uint8_t State2LabelType = 0, Speed2LabelType = 0, State3LabelType = 0, Speed3LabelType = 0;
    int64_t State2Label_Data = 0, State2Label_Data_1 = 0, State2Label_Data_2 = 0, State2Label_Data_3 = 0;
    int64_t State3Label_Data = 0, State3Label_Data_1 = 0, State3Label_Data_2 = 0, State3Label_Data_3 = 0;
    bool State2Label_DataUse = true, State3Label_DataUse = true;
    QString StateUnitStr2, SpeedUnitStr2, StateUnitStr3, SpeedUnitStr3;
    bool State2_Visible = false, Speed2_Visible = false, State3_Visible = false, Speed3_Visible = false;
    int64_t StartTime = 0, ShowTime = 0;
    QDateTime StartNow;
    int32_t PastSec = 0;
    bool Result = true, PowerStop = false, Finish = false, IsLast = false, Started = true, FirstShow = false,
         DoChangeLabel = true, DoShowForm = true;
    int32_t ShowMainCaptionCount = 0;
    QString MainCaptionTime;
    // The caption last put on the main window, the main window's caption right after it (the
    // document area may decorate it) and the tick it was put there (-1: not in this operation).
    QString MainCaptionShown, MainCaptionAfter;
    int64_t MainCaptionTick = -1;
    QPointer<QWidget> TempControl, CallControl;
    QString TempCaption; // the window title of the operation
    uint8_t ShowType = 0;
    QString TempViewCaption, TempViewFileName, SizeRegPath;
    int32_t BarMax = 0, BarPos = 0; // the bar's integer range and position
    // The window has been on the screen during this operation; only then do its closing pauses run.
    bool EverShown = false;
    // A question or notice hid the window at amount HiddenAtCount; it shows again once the operation
    // moves on past that amount (one that ends after the box, or after an error box, never shows it).
    bool HiddenForMessage = false;
    int64_t HiddenAtCount = 0;

    // The controls (objectName as their field name).
    QWidget* ExplanationPanel = nullptr;
    QWidget* ShowPanel = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    QLabel *NeedTimeTitleLabel = nullptr, *NeedTime_M_Label = nullptr, *NeedTime_S_Label = nullptr;
    QLabel *PastTimeTitleLabel = nullptr, *PastTime_M_Label = nullptr, *PastTime_S_Label = nullptr;
    QLabel *LeftTimeTitleLabel = nullptr, *LeftTime_M_Label = nullptr, *LeftTime_S_Label = nullptr;
    QLabel *NeedTime_M_Unit = nullptr, *NeedTime_S_Unit = nullptr, *PastTime_M_Unit = nullptr,
           *PastTime_S_Unit = nullptr, *LeftTime_M_Unit = nullptr, *LeftTime_S_Unit = nullptr;
    QLabel *StartTimeLabel = nullptr, *StartTimeLabelA = nullptr, *CurrentTimeLabel = nullptr,
           *CurrentTimeLabelA = nullptr, *StopTimeLabel = nullptr, *StopTimeLabelA = nullptr;
    QLabel *State1Label = nullptr, *State1LabelA = nullptr, *Speed1Label = nullptr, *Speed1LabelA = nullptr;
    QLabel *State2Label = nullptr, *State2LabelA = nullptr, *Speed2Label = nullptr, *Speed2LabelA = nullptr;
    QLabel *State3Label = nullptr, *State3LabelA = nullptr, *Speed3Label = nullptr, *Speed3LabelA = nullptr;
    QLabel* PercentLabel = nullptr;
    QProgressBar* EditProgressBar = nullptr;
    QLabel* CommentLabel = nullptr;
    QTimer* EditProgressTimer = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* ShowLabelAllPopItem = nullptr;

  protected:
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

  private:
    void SetMaxStr(const QString& Name, const QString& Unit, long double Max);
    void SetUpCounters();
    void LayoutCounters();
    // The rows' height and pitch, the show panel's height with or without the detail rows and the
    // bottom panel's height, each the designed one or more when the font needs it.
    int RowHeight() const;
    int RowPitch() const;
    int ShowPanelHeight(bool Detail) const;
    int Panel1Height() const;
    // Places every control of the show panel and the bottom panel for the font and the width.
    void ArrangeControls();
    // Widens the window when a counter value or the stop hint no longer fits.
    void FitValues();
    void ShowCaptions();
    void ShowLabelRows(int32_t Rows);
    void SetDoShowLabel(bool Show);
    void ShowLabelType();
    int64_t DisplayValue(int64_t Amount) const;
    void ShowTimes(int64_t Estimate);
    void ShowCounters(int64_t Value);
    void ShowMainCaption(int32_t Percent, int64_t Estimate);
    void PlaceWindow();
    void BringToFront();
    QString CurrentMainCaption() const;

    friend bool Create_Progress(TEditProgressForm*& Form, const QString& Routine);
    QCursor* tempCursor_ = nullptr;
    bool recorded_ = false; // Create_Progress recorded the window
};

// Creates a window for Routine's operation, records it as the current progress window and returns
// true; a window that cannot be made raises the creation error naming Routine.
bool Create_Progress(TEditProgressForm*& Form, const QString& Routine);
// Makes Create_Progress use Factory from now on (tests record and stop with it); none restores the window.
void SetEditProgressFactory(TEditProgressForm* (*Factory)());
// When DoShow and the window accepts updates: advances it by Step and sets Stop when the user stopped.
void ShowProgress(bool DoShow, TEditProgressForm* Form, bool& Stop, int64_t Step);
// Stops the window (when DoShow) and releases it; after a window that showed, waits 50 ms pumping messages.
void Finalize_Progress(bool DoShow, TEditProgressForm*& Form);
// The innermost window Create_Progress recorded that is not released yet, or null.
TEditProgressForm* RecordedEditProgress();
// Sends the close command to the recorded window when it shows: the user is asked as for the close button.
void CloseRecordedEditProgress();

// Writes the window's second row for entry Index of List as the document's insert type says.
void ShowProgressLabel2(TCustomEditor* Editor, TEditProgressForm* Form,
                        const std::vector<TSerialFilesListInfo>& List, int32_t Index);
// Sums the listed files' sizes, drops the empty and missing ones and decides SF_DoShow; false (after
// the beep and the notice) when none is left.
bool CalcSerialFilesInfo(TCustomEditor* Editor, TSerialFilesInfo& Info);
// From AIndex on, the next listed file that exists and is not binary, with its code and line-end set;
// AFileName is empty when none is left.
void GetFilesListInfo(const std::vector<TSerialFilesListInfo>& List, int32_t& AIndex, QString& AFileName,
                      TCharacterCodeType& ACharCode, int32_t& ALineEndCodeSet);
// Adds (Add) or subtracts the block's counts to or from the document's totals.
void ResetLastInfo(TCustomEditor* Editor, TStrMass* Mass, bool Add);
