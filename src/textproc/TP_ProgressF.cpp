/*
 * Shows the progress of a text-processing run: source and output files, current step, elapsed
 * time, result, and a button that stops the run or closes the window. The constructor builds the
 * labels and restores the saved width, Start resets the flags and starts the timer, and the
 * ShowXxx methods fill in captions while ChangeLabel rearranges the rows. Control flows back
 * through the shared TP_Stop flag, which is cleared in Start and set when the user confirms a stop
 * or the window closes. Finished means the end display is up, and DoClose means the window may go
 * away; Stop waits on DoClose.
 */
#include "TP_ProgressF.h"

#include "M_TextProcessings.h"

#include "foundation/M_Files.h"
#include "foundation/M_Labels.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/M_SysUtils.h"
#include "foundation/M_TimeStrs.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Clock.h"
#include "platform/Registry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
// Also the fallback width when no usable width is stored, and the width from which the label sizes
// are computed.
constexpr int kDesignedWidth = 534;
constexpr int kMinWidth = 400;
// Left edge of the value column; the titles start at 8 and are cut to 90 wide, so they end at 98
// and stay clear of it.
constexpr int kValueLeft = 104;

QString Num(int64_t V) {
    QString S;
    ThousandFormat(static_cast<long double>(V), S);
    return S;
}

// Linear lookup from a step code to its text. A code that is not in the table gives an empty
// string, so the caller's label goes blank and no error is raised.
QString Steps(int32_t Step, std::initializer_list<std::pair<int32_t, const char*>> Table) {
    for (const auto& [Code, Text] : Table)
        if (Code == Step) return QString::fromUtf8(Text);
    return {};
}
} // namespace

// Returns a reference to the one shared slot, so the form can assign itself through it. The slot
// is null until a form is constructed, and again after the form it holds is destroyed.
TTP_ProgressForm*& TP_ProgressForm() {
    static TTP_ProgressForm* Form = nullptr;
    return Form;
}

TTP_ProgressForm::TTP_ProgressForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("TP_ProgressForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    // The newest form takes the slot at once; changeEvent takes it again whenever a form becomes
    // the active window.
    TP_ProgressForm() = this;
    WindowSizeChangeType = 1;
    // Must come before RegisRead below, which opens the key at this path.
    SetSelfRegPath(QStringLiteral("TP_Progress"));
    // Creates a label owned by the form and stretches it to 8 pixels short of the designed right
    // edge: Left 104 gives 534 - 104 - 8 = 422 wide.
    auto Label = [this](const char* Name, int Left, int Top, const QString& Text = {}) {
        auto* L = new TM_LabelEx(Text, this);
        L->setObjectName(QString::fromLatin1(Name));
        L->move(Left, Top);
        L->resize(kDesignedWidth - Left - 8, 17);
        return L;
    };
    ObjectTitleLabel = Label("ObjectTitleLabel", 8, 8, QStringLiteral("対象ファイル ："));
    DirLabel = Label("DirLabel", kValueLeft, 8);
    FileLabel = Label("FileLabel", kValueLeft, 27);
    InfoLabel = Label("InfoLabel", kValueLeft, 46);
    OutputTitleLabel = Label("OutputTitleLabel", 8, 75, QStringLiteral("出力ファイル ："));
    OutputDirLabel = Label("OutputDirLabel", kValueLeft, 75);
    OutputFileLabel = Label("OutputFileLabel", kValueLeft, 94);
    OutputInfoLabel = Label("OutputInfoLabel", kValueLeft, 113);
    WorkTitleLabel = Label("WorkTitleLabel", 8, 142, QStringLiteral("作業 ："));
    DivideWorkLabel = Label("DivideWorkLabel", kValueLeft, 142);
    RepeatCountLabel = Label("RepeatCountLabel", 300, 142);
    RepeatCountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    WorkLabel = Label("WorkLabel", kValueLeft, 161);
    WorkLabelA = Label("WorkLabelA", kValueLeft, 180);
    WorkLabelB = Label("WorkLabelB", kValueLeft, 199);
    ResultLabel = Label("ResultLabel", kValueLeft, 210);
    PercentLabel = Label("PercentLabel", kValueLeft, 248);
    // The labels of the bottom rows are created at top 0 because ChangeLabel places them relative
    // to the window height.
    TimeTitleLabel = Label("TimeTitleLabel", 8, 0, QStringLiteral("経過時間 ："));
    TimeLabel = Label("TimeLabel", kValueLeft, 0);
    TimeLabel->resize(200, 17);
    PulseLabel = Label("PulseLabel", 310, 0, QStringLiteral("■"));
    PulseLabel->resize(120, 17);
    WinWidthLabel = Label("WinWidthLabel", 8, 0, QStringLiteral("ウィンドウ幅可変(＋、－)"));
    WinWidthLabel->resize(200, 17);
    for (TM_LabelEx* L : {ObjectTitleLabel, OutputTitleLabel, WorkTitleLabel, TimeTitleLabel})
        L->resize(90, 17);
    StopBtn = new QPushButton(QStringLiteral("中止(&S)"), this);
    StopBtn->setObjectName(QStringLiteral("StopBtn"));
    StopBtn->resize(110, 27);
    StopBtn->setDefault(true);
    connect(StopBtn, &QPushButton::clicked, this, [this] { StopBtnClick(); });
    TP_Timer = new QTimer(this);
    TP_Timer->setObjectName(QStringLiteral("TP_Timer"));
    connect(TP_Timer, &QTimer::timeout, this, [this] { ShowTime(); });

    // Every value label starts empty.
    for (TM_LabelEx* L : {DirLabel, FileLabel, InfoLabel, OutputDirLabel, OutputFileLabel, OutputInfoLabel,
                          DivideWorkLabel, RepeatCountLabel, WorkLabel, WorkLabelA, WorkLabelB, ResultLabel,
                          PercentLabel, TimeLabel, PulseLabel})
        L->clear();
    const TTextProcessingDatas& D = TextProcessingDatas();
    QFont F = DivideWorkLabel->font();
    // The level is read only here, so it has to be set before the form is created. Levels 1 and 2
    // are emphasised in blue and red, while any other value counts as a run done in one pass.
    switch (D.TP_ProcessLevel) {
    case 1:
        F.setBold(true);
        DivideWorkLabel->setFont(F);
        DivideWorkLabel->setStyleSheet(QStringLiteral("color: blue"));
        DivideWorkLabel->setText(QStringLiteral("分割並び替え") + D.TP_DivideProcessNo_UseStr);
        break;
    case 2:
        F.setBold(true);
        DivideWorkLabel->setFont(F);
        DivideWorkLabel->setStyleSheet(QStringLiteral("color: red"));
        DivideWorkLabel->setText(QStringLiteral("統合処理"));
        break;
    default:
        DivideWorkLabel->setText(QStringLiteral("一貫処理"));
        break;
    }
    // Remembered while the label still has its full width, since ShowRepeatCountLabel later
    // shrinks it to its text. With left 300 and width 534 - 300 - 8 = 226, the right edge is 525.
    RepeatCountLabel_Right = RepeatCountLabel->geometry().right();
    RepeatCountLabel->hide();
    setMinimumWidth(kMinWidth);
    resize(kDesignedWidth, 368);
    // Runs before ChangeLabel, because ChangeLabel places the stop button from the current width.
    RegisRead();
    ChangeLabel(0);
}

TTP_ProgressForm::~TTP_ProgressForm() {
    // Another form may have taken the slot since, and in that case it must keep it.
    if (TP_ProgressForm() == this) TP_ProgressForm() = nullptr;
    if (isVisible()) MirezaDatas().ProgressWindowShowing = false;
}

// Without a registry or a readable key the width stays at 534. A stored width below the minimum is
// raised, so 250 becomes 400; height is not stored because ChangeLabel dictates it.
void TTP_ProgressForm::RegisRead() {
    int32_t Width = kDesignedWidth;
    if (TRegistry* Reg = AppRegistry(); Reg && Reg->OpenKey(SelfRegPath, true))
        Width = IntegerRead(QStringLiteral("Width"), kDesignedWidth);
    // A width stored on a larger screen that this one cannot show is not taken.
    QRect area;
    GetScreenClientRect(area);
    if (Width > area.width()) Width = kDesignedWidth;
    resize(std::max(Width, kMinWidth), height());
}

void TTP_ProgressForm::RegisWrite() {
    if (TRegistry* Reg = AppRegistry(); Reg && Reg->OpenKey(SelfRegPath, true))
        Reg->WriteInteger(QStringLiteral("Width"), width());
}

void TTP_ProgressForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    MirezaDatas().ProgressWindowShowing = true;
    // A widget still holding the mouse grab would receive the clicks meant for the stop button.
    if (QWidget* Grabber = QWidget::mouseGrabber()) Grabber->releaseMouse();
    TP_Timer->setInterval(int(ShowTimeInterval));
    // Positioned over the parent only when that parent is visible; otherwise this code leaves the
    // position alone.
    if (DlgParent && DlgParent->isVisible()) SetPosOnControl(this, DlgParent);
}

void TTP_ProgressForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // ActivationChange arrives on losing activation as well, so isActiveWindow() filters for the
    // gaining case. With several forms, the slot thus follows the one activated last.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow()) {
        TP_ProgressForm() = this;
        setWindowTitle(GetCaption(TempCaption));
    }
}

// Begins a run. ObjectFileCount, OutputFileCount and IsChildSort must be set beforehand, as the
// captions and the layout are derived from them here.
void TTP_ProgressForm::Start(const QString& AFileName, const QString& BFileName, int32_t Type) {
    ResetSuspendTime();
    QString T;
    GetPastTimeStr(0, T);
    TimeLabel->UpdateCaption(T);
    TP_Timer->setInterval(int(ShowTimeInterval));
    TP_Timer->start();
    // Both flags are left true by an earlier close, and a leftover DoClose would make Stop return
    // without waiting.
    DoClose = Finished = false;
    // Clears the stop request of a previous run, which would otherwise still be standing when the
    // new one begins.
    TextProcessingDatas().TP_Stop = false;
    // The suffix appears only for more than one file: with 3 files the name is followed by "など合計
    // 3個のファイル".
    const QString AddA = ObjectFileCount > 1
                             ? QStringLiteral("   など合計 ") + QString::number(ObjectFileCount) +
                                   QStringLiteral("個のファイル")
                             : QString();
    const QString AddB = OutputFileCount > 1
                             ? QStringLiteral("   など合計 ") + QString::number(OutputFileCount) +
                                   QStringLiteral("個のファイル")
                             : QString();
    ShowFileName(AFileName, BFileName, AddA, AddB);
    ChangeLabel(Type);
    StartTime = plat::MonotonicMs();
    show();
}

// Puts folder and file name on separate labels and blanks the info, result and percent labels, so
// nothing from the previous file remains. An empty name blanks both of its labels and drops the
// suffix too.
void TTP_ProgressForm::ShowFileName(const QString& AFileName, const QString& BFileName,
                                    const QString& Add_AStr, const QString& Add_BStr) {
    auto Split = [](const QString& Name, const QString& Add, TM_LabelEx* Dir, TM_LabelEx* File) {
        QString Folder;
        if (!Name.isEmpty()) GetDirectoryNameFrom(Name, true, Folder);
        Dir->UpdateCaption(Folder);
        File->UpdateCaption(Name.isEmpty() ? QString() : QFileInfo(Name).fileName() + Add);
    };
    Split(AFileName, Add_AStr, DirLabel, FileLabel);
    Split(BFileName, Add_BStr, OutputDirLabel, OutputFileLabel);
    InfoLabel->UpdateCaption(QString());
    OutputInfoLabel->UpdateCaption(QString());
    ResultLabel->UpdateCaption(QString());
    PercentLabel->UpdateCaption(QString());
    PercentLabel->hide();
}

// Arranges the window for a phase of the run. For every type but 2 the common part first sets
// height, WorkLabelB and the result row from IsChildSort; the switch then overrides single rows,
// so that order matters.
void TTP_ProgressForm::ChangeLabel(int32_t Type) {
    auto FixHeight = [this](int H) {
        // Equal minimum and maximum leave only the width adjustable by the user.
        setMinimumHeight(H);
        setMaximumHeight(H);
        resize(width(), H);
        // The time line, the width hint and the button keep their distance to the bottom edge.
        TimeTitleLabel->move(TimeTitleLabel->x(), H - 84);
        TimeLabel->move(TimeLabel->x(), H - 84);
        PulseLabel->move(PulseLabel->x(), H - 84);
        WinWidthLabel->move(WinWidthLabel->x(), H - 34);
        StopBtn->move(width() - StopBtn->width() - 16, H - 40);
    };
    if (Type != 2) {
        // The second-level row needs extra room: with IsChildSort the window is 390 high and the
        // result sits at 230, otherwise 368 and 210.
        WorkLabelB->setVisible(IsChildSort);
        FixHeight(IsChildSort ? 390 : 368);
        ResultLabel_Top = IsChildSort ? 230 : 210;
        ResultLabel->move(ResultLabel->x(), ResultLabel_Top);
    }
    switch (Type) {
    case 0:
        WorkLabelA->hide();
        WorkLabelB->hide();
        // With both detail rows hidden, the result moves up into the first of them, normally at
        // 180.
        ResultLabel->move(ResultLabel->x(), WorkLabelA->y());
        break;
    case 1:
        WorkLabelA->show();
        ResultLabel->move(ResultLabel->x(), ResultLabel_Top);
        break;
    case 2:
        // Compact layout without output or detail rows: the work row moves up to 79, the result
        // goes 19 below it at 98, and the height drops to 260.
        for (QWidget* W :
             std::initializer_list<QWidget*>{WorkLabelA, WorkLabelB, OutputTitleLabel, OutputDirLabel,
                                             OutputFileLabel, OutputInfoLabel, DivideWorkLabel})
            W->hide();
        WorkTitleLabel->move(WorkTitleLabel->x(), 79);
        WorkLabel->move(WorkLabel->x(), 79);
        ResultLabel->move(ResultLabel->x(), 98);
        FixHeight(260);
        break;
    case 3:
    case 11:
        // The common part may just have shown this row for a child sort, so it is hidden again and
        // the result takes its place.
        WorkLabelB->hide();
        ResultLabel->move(ResultLabel->x(), WorkLabelB->y());
        break;
    case 4:
        WorkLabelB->show();
        ResultLabel->move(ResultLabel->x(), ResultLabel_Top);
        break;
    case 10:
        // Set relative to WorkLabel because type 12 moves this row onto it; 161 + 19 brings it
        // back to 180.
        WorkLabelA->move(WorkLabelA->x(), WorkLabel->y() + 19);
        WorkLabelA->UpdateCaption(
            QStringLiteral("すべての分割ファイルを統合、並び替えをする準備をしています..."));
        WorkLabelA->show();
        // repaint() draws at once, so the message appears even if the caller goes on working
        // without returning to the event loop.
        WorkLabelA->repaint();
        break;
    case 12:
        WorkLabelA->move(WorkLabelA->x(), WorkLabel->y());
        WorkLabelA->UpdateCaption(QString());
        WorkLabelA->hide();
        WorkLabelA->repaint();
        WorkLabelB->hide();
        // The detail rows are gone, so the result follows directly under the work row: 161 + 19 =
        // 180.
        ResultLabel->move(ResultLabel->x(), WorkLabel->y() + 19);
        break;
    default:
        break;
    }
}

// Keeps the text flush with the remembered right edge while its width varies. QRect::right() is
// left + width - 1, hence the + 1: with right edge 525 and a text 60 wide, the label starts at 466
// and ends at 525 again.
void TTP_ProgressForm::ShowRepeatCountLabel(const QString& S) {
    RepeatCountLabel->UpdateCaption(S);
    RepeatCountLabel->adjustSize();
    RepeatCountLabel->move(RepeatCountLabel_Right - RepeatCountLabel->width() + 1, RepeatCountLabel->y());
    RepeatCountLabel->show();
}

// Codes are identifiers, not positions: code 2 is step 4 of 6, while code 10 is step 3. The
// entries from 10000 to 10600 are the closing messages, which SetStop computes from ProcessType,
// so their spacing of 100 must be kept.
QString TTP_ProgressForm::WorkText(int32_t Step) {
    return Steps(Step, {
                           {0, "Step 1 / 6 : ファイル情報を取得しています..."},
                           {1, "Step 2 / 6 : 行番号を初期設定しています..."},
                           {2, "Step 4 / 6 : 削除情報を初期設定しています..."},
                           {10, "Step 3 / 6 : 並び替えを実行中です..."},
                           {20, "Step 5 / 6 : 削除情報を作成しています..."},
                           {30, "Step 6 / 6 : 結果を出力しています..."},
                           {100, "Step 1 / 5 : ファイル情報を取得しています..."},
                           {110, "Step 2 / 5 : 分割ファイルを作成しています..."},
                           {120, "Step 3 / 5 : 分割ファイルを並び替えています..."},
                           {130, "Step 4 / 5 : ファイル全体の並び替えと削除情報の設定を実行中です..."},
                           {150, "Step 5 / 5 : 結果を出力しています..."},
                           {210, "Step 1 / 3 : ファイルを分割して並び替えを実行中です..."},
                           {220, "Step 2 / 3 : ファイル全体の並び替えと削除情報の設定を実行中です..."},
                           {240, "Step 3 / 3 : 結果を出力しています..."},
                           {300, "Step 1 / 4 : ファイル情報を取得しています..."},
                           {310, "Step 2 / 4 : 行番号を初期設定しています..."},
                           {320, "Step 3 / 4 : 並び替えを実行中です..."},
                           {330, "Step 4 / 4 : 結果を出力しています..."},
                           {400, "Step 1 / 2 : ファイルを分割して並び替えを実行中です..."},
                           {410, "Step 2 / 2 : ファイル全体の並び替えと結果の出力を実行中です..."},
                           {500, "Step 1 / 2 : ファイル情報を取得しています..."},
                           {510, "Step 2 / 2 : ランダムの並び替えと結果の出力を実行中です..."},
                           {600, "Step 1 / 1 : 文字コードの変換と結果の出力を実行中です..."},
                           {10000, "行 > 重複行削除は終了しました。"},
                           {10100, "行 > 重複行マークは終了しました。"},
                           {10200, "行 > 並び替えは終了しました。"},
                           {10300, "項目 > 重複行削除は終了しました。"},
                           {10400, "項目 > 重複行マークは終了しました。"},
                           {10500, "項目 > 並び替えは終了しました。"},
                           {10600, "文字コード変換は終了しました。"},
                           {20000, "行数を計算しています..."},
                           {20100, "行数計算は終了しました。"},
                       });
}

void TTP_ProgressForm::ShowWork(int32_t Step) {
    WorkLabel->UpdateCaption(WorkText(Step));
}

void TTP_ProgressForm::ShowWorkAB(int32_t No, int32_t Count, int32_t Step) {
    const QString Text =
        Steps(Step, {
                        {400, "Step 1 / 2 : 分割ファイルを２次分割して並び替えを実行中です..."},
                        {410, "Step 2 / 2 : 分割ファイル全体の並び替えと結果の出力を実行中です..."},
                    });
    // Clears the second-level row, so a caller that wants text there has to write it after this
    // call.
    WorkLabelB->UpdateCaption(QString());
    WorkLabelA->UpdateCaption(QStringLiteral("No. ") + Num(No) + QStringLiteral(" / ") + Num(Count) +
                              QStringLiteral(" 分割ファイル ： ") + Text);
}

void TTP_ProgressForm::ShowWorkA(int32_t No, int32_t Count, int32_t ChildNo, int32_t ChildCount,
                                 int32_t Step) {
    const QString Text = Steps(Step, {
                                         {100, "Step 1 / 4 : ファイル情報を取得しています..."},
                                         {110, "Step 2 / 4 : 行番号を初期設定しています..."},
                                         {120, "Step 3 / 4 : 並び替えを実行中です..."},
                                         {130, "Step 4 / 4 : 結果を出力しています..."},
                                         {200, "Step 1 / 3 : 行情報を取得しています..."},
                                         {210, "Step 2 / 3 : 並び替えを実行中です..."},
                                         {220, "Step 3 / 3 : 結果を出力しています..."},
                                         {300, "Step 1 / 2 : 行情報を取得しています..."},
                                         {310, "Step 2 / 2 : ランダムの並び替えと結果の出力を実行中です..."},
                                     });
    // A divided file that is not split again needs one row, with the step text placed directly on
    // it.
    if (ChildCount == 1) {
        WorkLabelA->UpdateCaption(QStringLiteral("No. ") + Num(No) + QStringLiteral(" / ") + Num(Count) +
                                  QStringLiteral(" 分割ファイル ： ") + Text);
        return;
    }
    // Must precede the WorkLabelB caption, because ShowWorkAB blanks that label. The first row
    // then names the divided file and the second the child file within it.
    ShowWorkAB(No, Count, 400);
    WorkLabelB->UpdateCaption(QStringLiteral("２次分割ファイル - No. ") + Num(ChildNo) +
                              QStringLiteral(" / ") + Num(ChildCount) + QStringLiteral("  ： ") + Text);
}

void TTP_ProgressForm::ShowWorkAA(const QString& S) {
    WorkLabelA->UpdateCaption(S);
}

void TTP_ProgressForm::ShowInfo(TM_LabelEx* Label, int64_t Size, int64_t Count) {
    if (!Label) return;
    // Rounds up to whole KB: 0 bytes gives 0, 1 byte gives 1, 1024 gives 1 and 1025 gives 2.
    QString S = QStringLiteral("ファイルサイズ ： ") + Num((Size + 1023) / 1024) +
                QStringLiteral(" KB   行数 ： ") + Num(Count) + QStringLiteral(" 行");
    // The totals mark depends on the number of source files for both labels; any other label
    // passed in is shown without it.
    if (ObjectFileCount > 1 && (Label == InfoLabel || Label == OutputInfoLabel))
        S = QStringLiteral("[合計] ") + S;
    Label->UpdateCaption(S);
}

void TTP_ProgressForm::ShowResult(const QString& S) {
    ResultLabel->UpdateCaption(S);
}

void TTP_ProgressForm::ShowTime() {
    QString T;
    // The lower bound keeps a negative difference from turning into a huge unsigned value. The
    // upper bound makes times beyond 32 bits of milliseconds, about 49.7 days, stay at the maximum
    // instead of wrapping to zero.
    const int64_t Past = std::max<int64_t>(plat::MonotonicMs() - StartTime, 0);
    GetPastTimeStr(uint32_t(std::min<int64_t>(Past, 0xFFFFFFFFLL)), T);
    TimeLabel->UpdateCaption(T);
    // Alternates between the two squares on each call as a sign of life. Any other text, including
    // the empty one at the start, becomes "□" first.
    PulseLabel->UpdateCaption(PulseLabel->text() == QStringLiteral("□") ? QStringLiteral("■")
                                                                        : QStringLiteral("□"));
    PulseLabel->repaint();
}

QString TTP_ProgressForm::ProcessName(uint8_t Type) {
    switch (Type) {
    case 0:
        return QStringLiteral("行 > 重複行削除");
    case 1:
        return QStringLiteral("行 > 重複行マーク");
    case 2:
        return QStringLiteral("行 > 並び替え");
    case 3:
        return QStringLiteral("項目 > 重複行削除");
    case 4:
        return QStringLiteral("項目 > 重複行マーク");
    case 5:
        return QStringLiteral("項目 > 並び替え");
    case 6:
        return QStringLiteral("文字コード変換");
    case 20:
        return QStringLiteral("行計算");
    default:
        return {};
    }
}

void TTP_ProgressForm::ClearRunLabels() {
    for (TM_LabelEx* l : {WorkLabel, WorkLabelA, ResultLabel, PercentLabel, PulseLabel})
        l->setText(QString());
}

// Asks for confirmation with No as the default button, so a stray Enter does not end the run. Only
// an explicit Yes returns true.
bool TTP_ProgressForm::CanStop() {
    return MessageDlgCenterPos(ProcessName(ProcessType) + QStringLiteral("を中止しますか？"), mtConfirmation,
                               mbYesNo, mbNo, this) == mrYes;
}

void TTP_ProgressForm::StopBtnClick() {
    // The same button serves two purposes: after the end it closes the window, before that it asks
    // to stop.
    if (Finished) {
        DoClose = true;
        close();
        return;
    }
    if (CanStop()) {
        // Tells Stop to leave the window open until the user closes it, so the end display can be
        // read. Stopping through the close box does not set this.
        ShowCloseBtn = true;
        // The end display at once; the run stops at its next look at TP_Stop and calls Stop.
        SetStop();
    }
}

// Switches to the end display and raises the stop request. It does not close the window or wait
// for the run to end.
void TTP_ProgressForm::SetStop() {
    ReportErrors("TP_ProgressF", "SetStop", this, [this] {
        // Writes the final elapsed time. It also toggles the pulse label, so it has to run before
        // the end caption is set there, and the timer is stopped so that no later tick overwrites
        // that caption.
        ShowTime();
        TP_Timer->stop();
        // Maps the process type to its closing message: type 5 gives 10000 + 500 = 10500, the end
        // of the item sort. Types 7 to 19 leave the work label as it is.
        if (ProcessType <= 6)
            ShowWork(10000 + 100 * ProcessType);
        else if (ProcessType == 20)
            ShowWork(20100);
        unsetCursor();
        QFont F = PulseLabel->font();
        F.setBold(true);
        PulseLabel->setFont(F);
        PulseLabel->UpdateCaption(QStringLiteral("【 終了 】"));
        StopBtn->setText(QStringLiteral("閉じる(ESC)"));
        // From here on the button, Escape and the close box close the window without asking.
        Finished = true;
        TextProcessingDatas().TP_Stop = true;
    });
}

// Called at the end of a run, and returns only once DoClose is set. If the user already stopped
// through the button, Finished is set and the end display is not built a second time.
void TTP_ProgressForm::Stop() {
    if (!Finished) SetStop();
    // A run that was not stopped with the button shows its end display briefly, then closes by
    // itself.
    if (!ShowCloseBtn && !DoClose) {
        Delay(2000);
        DoClose = true;
        close();
    }
    // Keeps the window responsive until the button, Escape or the close box sets DoClose. The
    // short sleep prevents a busy loop, and the second check skips it once closing has been
    // requested.
    while (!DoClose) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!DoClose) QThread::msleep(10);
    }
}

void TTP_ProgressForm::closeEvent(QCloseEvent* Event) {
    if (!DoClose) {
        // The close box: while running it only offers to stop; after the end it closes.
        Event->ignore();
        if (!Finished) {
            if (CanStop()) SetStop();
            return;
        }
        DoClose = true;
    }
    // Guards against a nested close event while the steps below are running.
    if (closing_) return;
    closing_ = true;
    TP_Timer->stop();
    RegisWrite();
    // Setting DoClose lets the loop in Stop end, and Finished keeps a later Stop from building the
    // end display on a hidden window.
    DoClose = Finished = true;
    TextProcessingDatas().TP_Stop = true;
    MirezaDatas().ProgressWindowShowing = false;
    hide();
    Event->ignore(); // hidden, not freed: the caller frees the window
    closing_ = false;
}

// Changes the width in steps of 5 and ignores other text. Narrowing ends at the minimum: 402 goes
// to 400, not 397. The new width is what RegisWrite stores on closing.
void TTP_ProgressForm::PressKey(const QString& Text) {
    if (Text == QStringLiteral("+"))
        resize(width() + 5, height());
    else if (Text == QStringLiteral("-"))
        resize(std::max(minimumWidth(), width() - 5), height());
}

void TTP_ProgressForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape) {
        // Escape closes the window once the run has ended; while it runs it does nothing.
        if (Finished) {
            DoClose = true;
            close();
        }
        Event->accept();
        return;
    }
    // Printable text is consumed here even when PressKey has no use for it. Control characters
    // below 0x20, such as the carriage return of Enter, go on to the base class.
    if (!Event->text().isEmpty() && Event->text().at(0).unicode() >= 0x20) {
        PressKey(Event->text());
        Event->accept();
        return;
    }
    TDlgForm::keyPressEvent(Event);
}
