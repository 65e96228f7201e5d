// TDropFileForm: the modeless, stay-on-top progress window (caption "ドロップファイル中...") shown
// while several dropped files are opened one after the other. The caller fills the file labels; the
// window keeps the elapsed time and lets the user stop the run after the current file.
// Invariant: ProgressWindowShowing is true exactly while a progress window exists; the elapsed time
// runs on the monotonic clock less the time the machine was suspended.
#pragma once

#include <QPointer>

#include "AppWinFix.h"

class QLabel;
class QTimer;

class TDropFileForm : public TDlgForm {
    Q_OBJECT
public:
    // Builds the window (width only resizable), marks a progress window as showing and zeroes the
    // suspended time.
    explicit TDropFileForm(QWidget* Owner = nullptr);
    ~TDropFileForm() override;

    // Rewrites Label4 with the time since the window showed, suspended time left out.
    void Timer1Timer();

    QLabel* Label1 = nullptr;  // "<current> / <count>"
    QLabel* Label2 = nullptr;  // folder of the current file
    QLabel* Label3 = nullptr;  // name of the current file
    QLabel* Label4 = nullptr;  // elapsed time
    QLabel* Label5 = nullptr;  // stop hint or final state
    QLabel* Label6 = nullptr;
    QTimer* Timer1 = nullptr;
    int64_t StartTime = 0;  // monotonic milliseconds at show

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // While a run goes on, the close box asks whether to stop after the current file instead.
    void closeEvent(QCloseEvent* event) override;
};

// The progress window of the running drop, none when no drop of several files runs.
QPointer<TDropFileForm>& DropFileForm();
