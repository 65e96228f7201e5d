/*
 * Shows a small stay-on-top window during a multiple save and talks to the saving code through
 * shared state only. A confirmed stop sets DoStop on the main window, and the check box writes
 * DoConfirmWhenSaveFiles in the shell data. The stop button and an attempt to close the window
 * both lead to StopProgress, so the same question guards either way out.
 */
#include "WhileSaveFileAllF.h"

#include "EditorMainF.h"
#include "Mireza_Datas.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_ProgressAside.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>

TWhileSaveFileAllForm::TWhileSaveFileAllForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("WhileSaveFileAllForm"));
    TempCaption = QStringLiteral("複数保存：実行中...");
    setWindowTitle(TempCaption);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    StopBtn = new QPushButton(QStringLiteral("中止(&S)"), this);
    StopBtn->setObjectName(QStringLiteral("StopBtn"));
    ConfirmCheck = new QCheckBox(QStringLiteral("確認(&C)"), this);
    ConfirmCheck->setObjectName(QStringLiteral("ConfirmCheck"));
    ConfirmCheck->setToolTip(QStringLiteral("保存について一つ一つ確認します"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ConfirmCheck);
    layout->addStretch(1);
    layout->addWidget(StopBtn);
    // Clears a stop left from an earlier run. With the flag still set, closeEvent would let the
    // window go without asking.
    if (TEditorMainForm* main = EditorMainForm()) main->DoStop = false;
    RegisterProgressWindow(this, [](QWidget* Self, bool) { Self->show(); });
    connect(StopBtn, &QPushButton::clicked, this, &TWhileSaveFileAllForm::StopProgress);
    connect(ConfirmCheck, &QCheckBox::toggled, this,
            [](bool Checked) { ShellDatas().DoConfirmWhenSaveFiles = Checked; });
}

void TWhileSaveFileAllForm::StopProgress() {
    TEditorMainForm* main = EditorMainForm();
    bool stop = false;
    ReportErrors("WhileSaveFileAllF", "StopProgress", main, [&] {
        stop = MessageDlgCenterPos(
                   QStringLiteral("複数保存を中止しますか？") + QStringLiteral("\r\n\r\n") +
                       QStringLiteral("　　中止すると、このダイアログボックスは閉じますが、") + QStringLiteral("\r\n") +
                       QStringLiteral("　　今保存を実行中の場合は、その保存が終了するか、中止するかした後に") +
                       QStringLiteral("\r\n") + QStringLiteral("　　複数保存は終了します。"),
                   mtConfirmation, mbYesNo, mbYes, this) == mrYes;
    });
    if (!stop) return;
    // Set before close(), because closeEvent asks again while the window is visible and DoStop is
    // still false.
    if (main) main->DoStop = true;
    close();
}

void TWhileSaveFileAllForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // Blocks toggled while the stored choice is shown, so that filling the box does not write the
    // setting back.
    const QSignalBlocker block(ConfirmCheck);
    ConfirmCheck->setChecked(ShellDatas().DoConfirmWhenSaveFiles);
    setWindowTitle(GetCaption(TempCaption));
}

void TWhileSaveFileAllForm::closeEvent(QCloseEvent* Event) {
    TEditorMainForm* main = EditorMainForm();
    // Without a main window, after a confirmed stop, or once hidden, the close goes through
    // unasked.
    if (main && !main->DoStop && isVisible()) {
        Event->ignore();
        StopProgress();
        return;
    }
    TDlgForm::closeEvent(Event);
}
