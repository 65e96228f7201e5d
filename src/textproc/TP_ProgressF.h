// TTP_ProgressForm: the progress window of a text-processing run and of the dialog's line count. It
// runs nothing itself: the engine calls its operations between steps and, pumping events meanwhile,
// learns from TP_Stop that the user asked to stop. Its one button stops the run, then, once the run
// has ended, closes the window. One window exists at a time; TP_ProgressForm() refers to it.
#pragma once

#include "foundation/AppWinFix.h"

#include <QString>

#include <cstdint>

class QPushButton;
class QTimer;
class TM_LabelEx;

class TTP_ProgressForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TTP_ProgressForm(QWidget* Owner = nullptr);
    ~TTP_ProgressForm() override;

    TM_LabelEx *ObjectTitleLabel, *DirLabel, *FileLabel, *InfoLabel;
    TM_LabelEx *OutputTitleLabel, *OutputDirLabel, *OutputFileLabel, *OutputInfoLabel;
    TM_LabelEx *WorkTitleLabel, *DivideWorkLabel, *RepeatCountLabel, *WorkLabel, *WorkLabelA, *WorkLabelB;
    TM_LabelEx *ResultLabel, *PercentLabel, *TimeTitleLabel, *TimeLabel, *PulseLabel, *WinWidthLabel;
    QPushButton* StopBtn;
    QTimer* TP_Timer;

    int64_t StartTime = 0; // monotonic milliseconds at Start
    bool Finished = false; // the run has ended; the button closes the window
    bool DoClose = false;  // the window may close; Stop waits for it
    int32_t RepeatCountLabel_Right = 0;
    int32_t ResultLabel_Top = 0;
    QWidget* DlgParent = nullptr; // the window to centre on when shown
    int32_t ObjectFileCount = 0;
    int32_t OutputFileCount = 0;
    uint32_t ShowTimeInterval = 5000;
    uint8_t ProcessType = 0; // 0 .. 6 the job's process type, 20 the line count
    bool IsChildSort = false;
    bool ShowCloseBtn = true; // false: the window closes by itself 2 seconds after the end

    // Begins a run: clock, names with their count suffixes, layout Type; shows the window.
    virtual void Start(const QString& AFileName, const QString& BFileName, int32_t Type);
    // The folder and name lines of the input and output file, each name followed by its suffix.
    virtual void ShowFileName(const QString& AFileName, const QString& BFileName, const QString& Add_AStr,
                              const QString& Add_BStr);
    // Switches the layout of the work lines (types 0 .. 4, 10 .. 12).
    virtual void ChangeLabel(int32_t Type);
    // The repeat counter, right-aligned to its designed right edge.
    void ShowRepeatCountLabel(const QString& S);
    // The text of a step code on the work line (an unknown code empties it).
    virtual void ShowWork(int32_t Step);
    // The part lines of a divided job.
    void ShowWorkA(int32_t No, int32_t Count, int32_t ChildNo, int32_t ChildCount, int32_t Step);
    void ShowWorkAB(int32_t No, int32_t Count, int32_t Step);
    void ShowWorkAA(const QString& S);
    // "ファイルサイズ ： n KB   行数 ： n 行" (KB rounded up) on Label, "[合計] " first for several inputs.
    virtual void ShowInfo(TM_LabelEx* Label, int64_t Size, int64_t Count);
    // The result line.
    virtual void ShowResult(const QString& S);
    // Ends the run's display; returns once the window is closed (by the user, or 2 seconds after the
    // end without ShowCloseBtn).
    virtual void Stop();
    // Empties the work, result, percentage and pulse lines before a further repetition.
    void ClearRunLabels();
    // Asks whether the run is to be stopped; true for Yes.
    bool CanStop();
    // The step text of a step code, empty for an unknown one.
    static QString WorkText(int32_t Step);
    // The confirmation name of a process type.
    static QString ProcessName(uint8_t Type);

  protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    // The end display: final time, timer off, the finished step, "【 終了 】", the close caption.
    void SetStop();

  private:
    void ShowTime();
    void StopBtnClick();
    void PressKey(const QString& Text);
    void RegisRead();
    void RegisWrite();
    bool closing_ = false;
};

// The progress window of the running job, or none.
TTP_ProgressForm*& TP_ProgressForm();
