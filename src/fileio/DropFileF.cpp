/*
 * Shows the progress of opening several dropped files and lets the user end the run early. The
 * constructor registers the window in DropFileForm() and raises the shared progress flag, which
 * the destructor lowers. A one-second timer rewrites the elapsed time, while the run itself is
 * steered through ShellDatas().SerialDropFiles, which closeEvent clears when the user agrees to
 * stop.
 */
#include "DropFileF.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "M_Msgs.h"
#include "M_TimeStrs.h"
#include "Mireza_Stds.h"
#include "foundation/Mireza_Datas.h"
#include "platform/Clock.h"
#include "shell/Mireza_Datas.h"

namespace {
const int kHeight = 200;
const int kMinWidth = 200;
}  // namespace

// The QPointer turns null by itself when the window is destroyed, so callers must test it before
// use.
QPointer<TDropFileForm>& DropFileForm()
{
    static QPointer<TDropFileForm> form;
    return form;
}

TDropFileForm::TDropFileForm(QWidget* Owner) : TDlgForm(Owner)
{
    setObjectName(QStringLiteral("DropFileForm"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    WindowSizeChangeType = 1;
    MirezaDatas().ProgressWindowShowing = true;
    TempCaption = QStringLiteral("ドロップファイル中...");
    setWindowTitle(GetCaption(TempCaption));
    auto* layout = new QVBoxLayout(this);
    QLabel** labels[6] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6};
    for (int i = 0; i < 6; ++i) {
        *labels[i] = new QLabel(this);
        (*labels[i])->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        layout->addWidget(*labels[i]);
    }
    Label6->setText(QStringLiteral("（ウィンドウ幅可変）"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TDropFileForm::Timer1Timer);
    ResetSuspendTime();
    StartTime = plat::MonotonicMs();
    setMinimumWidth(kMinWidth);
    setFixedHeight(kHeight);
    DropFileForm() = this;
}

TDropFileForm::~TDropFileForm()
{
    MirezaDatas().ProgressWindowShowing = false;
}

void TDropFileForm::showEvent(QShowEvent* event)
{
    TDlgForm::showEvent(event);
    // Counting restarts here, so time between building and showing the window is left out.
    StartTime = plat::MonotonicMs();
    Timer1->start();
}

void TDropFileForm::changeEvent(QEvent* event)
{
    TDlgForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) setWindowTitle(GetCaption(TempCaption));
}

void TDropFileForm::Timer1Timer()
{
    // Shown at 10000, now 75000 and 5000 suspended gives 60000 ms. The lower bound of 0 keeps a
    // suspended time larger than the difference from giving a negative time.
    const int64_t elapsed = std::max<int64_t>(0, plat::MonotonicMs() - StartTime - MirezaDatas().SuspendedMs);
    QString text;
    GetTimeStrFromA(true, text, elapsed);
    Label4->setText(text);
}

void TDropFileForm::closeEvent(QCloseEvent* event)
{
    if (!ShellDatas().SerialDropFiles) {
        TDlgForm::closeEvent(event);
        return;
    }
    // The window stays open even after a yes, since the current file is still loading. Clearing
    // the flag below lets a later close go through the branch above.
    event->ignore();
    const QString question = QStringLiteral(
        "ドロップファイルを中止しますか？\r\n\r\n中止する場合は\r\n　今のファイル読み込みが終了すると\r\n"
        "　ドロップファイルを終了します。\r\n\r\n　直ちに中止したい場合は\r\n　[はい]ボタンを実行した後\r\n"
        "　今のファイル読み込みを中止してください。");
    if (MessageDlgCenterPos(question, mtConfirmation, mbYesNo, mbYes, this) != mrYes) return;
    Label5->setText(QStringLiteral("今のファイル読み込みが終了すると、ドロップファイルは終了します。"));
    ShellDatas().SerialDropFiles = false;
}
