/*
 * Tracks a long editor operation and, when enough time remains, shows its progress window.
 * Create_Progress makes and records a form, StartProgress gives it a kind and a total, the free
 * ShowProgress adds steps and carries the user's stop back to the caller, and Finalize_Progress
 * ends and deletes it. Refreshes come from a timer or from the steps themselves, depending on an
 * option, and events are pumped inside them, so handlers run while the operation is still under
 * way. The kind number decides titles, units and counter rows. Clock, hooks and view settings are
 * shared through static objects.
 */
#include "EditProgressF.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "Editors.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Files.h"
#include "foundation/M_Math.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_ProgressAside.h"
#include "foundation/M_SysUtils.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "platform/Clock.h"
#include "platform/ProgramIdentity.h"
#include "platform/Tuning.h"
#include "foundation/CommonOptionDatas.h"

namespace {

// A whole number with "," every three digits, as "%0.0n" writes it.
QString N(int64_t v) {
    // The loop inserts commas from the right, so earlier insertions do not shift later positions:
    // 1234567 becomes 1234,567 at index 4 and then 1,234,567 at index 1. The sign is put back
    // last, which keeps it out of the digit grouping.
    QString digits = QString::number(v < 0 ? -v : v);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return v < 0 ? QStringLiteral("-") + digits : digits;
}

// Rounds a quotient of non-negative numbers up, so 1001 by 1000 gives 2 and 1000 by 1000 gives 1.
// A divisor of zero or less gives 0, so callers need no check of their own for an empty total.
int64_t CeilDiv(int64_t a, int64_t b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}

// Seconds rounded up of a millisecond count (0 for none).
int64_t CeilSec(int64_t ms) {
    return ms <= 0 ? 0 : Get1div1000(ms);
}

// The two trailing spaces are part of the text that ArrangeControls measures, so the width of the
// date-time labels includes them.
QString DateTimeText(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + "  ";
}

// Waits about ms milliseconds while events keep being handled, so the window repaints and reacts
// during the pause. Handlers run inside this call, so a caller's state can change before it
// returns.
void PumpWait(int32_t ms) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        const int64_t left = ms - t.elapsed();
        if (left <= 0) break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(std::min<int64_t>(left, 10)));
        // The time is read again because the events just handled may have used up the rest. The
        // short sleep keeps the loop from spinning when no events are pending.
        if (ms - t.elapsed() > 0) QThread::msleep(1);
    }
}

void PumpOnce() {
    QCoreApplication::processEvents();
}

// Both ends belong to the range.
bool InRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// Extra rows below the first file-name row: 1 a caller's row, 2 a caller's row and the second name.
int32_t ExtraRows(int kind) {
    // The result counts the labels below Label1 that ShowCaptions must reveal: kind 47 gives 2
    // (Label2 and Label3), kind 46 gives 1 (Label2), kind 1 gives 0. A kind listed in neither
    // table gets no extra row here, though ShowCaptions may still add some.
    static const int two[] = {47, 49, 50, 51, 52, 53, 62, 63, 89, 90, 99, 100};
    static const int one[] = {5,  6,  7,  8,  11, 12, 13, 14, 15, 16, 25, 26, 27, 28, 29, 30, 46, 48,
                              54, 55, 56, 57, 58, 59, 60, 61, 64, 65, 91, 92, 93, 94, 95, 96, 97, 98};
    if (std::find(std::begin(two), std::end(two), kind) != std::end(two)) return 2;
    if (std::find(std::begin(one), std::end(one), kind) != std::end(one)) return 1;
    return 0;
}

// For these kinds ShowCaptions puts a fixed list title in the first row instead of a file name.
bool IsDiskSearchListKind(int kind) {
    return kind == 50 || kind == 51 || kind == 62 || kind == 63 || kind == 65 || kind == 99 || kind == 100;
}

// The recorded windows, innermost last.
std::vector<TEditProgressForm*>& RecordedStack() {
    // The pointers do not own the forms. Create_Progress pushes a form and the form's destructor
    // takes it out, so an entry does not outlive its window.
    static std::vector<TEditProgressForm*> stack;
    return stack;
}

// While this is null, Create_Progress builds a plain TEditProgressForm itself.
TEditProgressForm* (*progressFactory)() = nullptr;

// Progress windows alive, recorded or made directly by other subsystems.
int liveWindows = 0;

// Vertical gap between the file-name rows; ShowLabelRows uses it both for the added height and for
// the positions.
constexpr int kRowGap = 8;
// The designed geometry: rows 18 pixels high and 21 apart from top 10, the left column's titles
// ending at x 76 and its date-times at x 90, the right column's titles ending at x 290 and their
// values at x 300, a bottom panel 40 pixels high, 44 pixels for the file-name row. A larger font
// moves them apart as far as its texts need.
constexpr int kRowHeight = 18;
// The pitch is the row height plus a gap of 3 pixels, a relation RowPitch keeps when the font
// makes the rows taller.
constexpr int kRowPitch = 21;
constexpr int kFirstRowTop = 10;
constexpr int kLeftTitleRight = 76;
constexpr int kDateLeft = 90;
constexpr int kRightTitleRight = 290;
constexpr int kRightValueGap = 10;
constexpr int kPanel1Height = 40;
constexpr int kExplanationHeight = 44;

} // namespace

// Returns a reference, so assigning to it replaces the time source and the wait for every window
// at once. Elapsed times, refresh limits and pauses all go through it.
TEditProgressClock& EditProgressClock() {
    static TEditProgressClock clock{&plat::MonotonicMs, &PumpWait};
    return clock;
}

void ResetEditProgressClock() {
    EditProgressClock() = TEditProgressClock{&plat::MonotonicMs, &PumpWait};
}

// State shared by all progress windows, such as the detail view switch, which therefore does not
// belong to a single form.
TEditProgressDatas& EditProgressDatas() {
    static TEditProgressDatas datas;
    return datas;
}

// Holds optional hooks into the rest of the program. A hook may be empty, so each use tests it
// before the call.
TEditProgressHost& EditProgressHost() {
    static TEditProgressHost host;
    return host;
}

// Looks the kind up in a table built on the first call. The texts are UTF-8 literals, hence
// fromUtf8.
QString TEditProgressForm::KindTitle(TEditProgress AType) {
    static const std::vector<std::pair<int, const char*>> titles = {
        {1, "ファイルを読み込んでいます..."},
        {2, "ワードラップ ： ファイルを読み込んでいます..."},
        {3, "部分的にファイルを読み込んでいます..."},
        {4, "ワードラップ ： 部分的にファイルを読み込んでいます..."},
        {5, "分割ファイルを読み込んでいます..."},
        {6, "ワードラップ ： 分割ファイルを読み込んでいます..."},
        {7, "複数ファイルをつなげて読み込んでいます..."},
        {8, "ワードラップ ： 複数ファイルをつなげて読み込んでいます..."},
        {11, "カーソル位置にファイルを挿入しています..."},
        {12, "カーソル位置に複数のファイルを挿入しています..."},
        {13, "カーソル位置に分割ファイルを挿入しています..."},
        {14, "カーソル位置にファイルを上書きしています..."},
        {15, "カーソル位置に複数のファイルを上書きしています..."},
        {16, "カーソル位置に分割ファイルを上書きしています..."},
        {17, "カーソル位置に個別ワークファイルを挿入しています..."},
        {18, "カーソル位置に共用ワークファイルを挿入しています..."},
        {19, "カーソル位置にメモファイルを挿入しています..."},
        {20, "カーソル位置にクリップボードから挿入しています..."},
        {21, "カーソル位置に個別ワークファイルを上書きしています..."},
        {22, "カーソル位置に共用ワークファイルを上書きしています..."},
        {23, "カーソル位置にメモファイルを上書きしています..."},
        {24, "カーソル位置にクリップボードから上書きしています..."},
        {25, "カーソル位置にファイルを箱型に挿入しています..."},
        {26, "カーソル位置に複数のファイルを箱型に挿入しています..."},
        {27, "カーソル位置に分割ファイルを箱型に挿入しています..."},
        {28, "カーソル位置にファイルを箱型に上書きしています..."},
        {29, "カーソル位置に複数のファイルを箱型に上書きしています..."},
        {30, "カーソル位置に分割ファイルを箱型に上書きしています..."},
        {31, "カーソル位置に個別ワークファイルを箱型に挿入しています..."},
        {32, "カーソル位置に共用ワークファイルを箱型に挿入しています..."},
        {33, "カーソル位置にメモファイルを箱型に挿入しています..."},
        {34, "カーソル位置にクリップボードから箱型に挿入しています..."},
        {35, "カーソル位置に個別ワークファイルを箱型に上書きしています..."},
        {36, "カーソル位置に共用ワークファイルを箱型に上書きしています..."},
        {37, "カーソル位置にメモファイルを箱型に上書きしています..."},
        {38, "カーソル位置にクリップボードから箱型に上書きしています..."},
        {41, "カーソル位置にテキストを挿入しています..."},
        {42, "カーソル位置にテキストを上書きしています..."},
        {43, "カーソル位置にテキストを箱型に挿入しています..."},
        {46, "ファイルを保存しています..."},
        {47, "名前をつけてファイルを保存しています..."},
        {48, "ファイルを分割保存しています..."},
        {49, "名前をつけてファイルを分割保存しています..."},
        {50, "名前をつけて保存しています..."},
        {51, "分割保存しています..."},
        {52, "選択部分を保存しています..."},
        {53, "選択部分を追加保存しています..."},
        {54, "選択部分を個別ワークファイルに保存しています..."},
        {55, "選択部分を個別ワークファイルに追加保存しています..."},
        {56, "選択部分を共用ワークファイルに保存しています..."},
        {57, "選択部分を共用ワークファイルに追加保存しています..."},
        {58, "選択部分を共用ワークファイルに保存しています..."},
        {59, "選択部分を共用ワークファイルに追加保存しています..."},
        {60, "選択部分をメモファイルに保存しています..."},
        {61, "選択部分をメモファイルに保存しています..."},
        {62, "選択部分を保存しています..."},
        {63, "選択部分を追加保存しています..."},
        {64, "行を指定して保存しています..."},
        {65, "行を指定して保存しています..."},
        {66, "挿入したテキストを保存しています..."},
        {67, "上書きしたテキストを保存しています..."},
        {68, "削除するテキストを保存しています..."},
        {69, "テキストを保存しています..."},
        {70, "選択部分をクリップボードにコピーしています..."},
        {73, "ワードラップを解除しています..."},
        {77, "行の情報を変更する前に戻しています..."},
        {78, "選択部分の行の先頭にタブを挿入しています..."},
        {79, "行の先頭に挿入したタブを削除しています..."},
        {80, "選択部分の行の先頭からタブを削除しています..."},
        {81, "行の先頭からタブを削除する前に戻しています..."},
        {82, "選択部分の行の先頭からスペースを削除しています..."},
        {83, "行の先頭からスペースを削除する前に戻しています..."},
        {84, "選択部分を文字変換しています..."},
        {85, "文字変換する前に戻しています..."},
        {86, "文字変換しています..."},
        {89, "箱型選択部分を保存しています..."},
        {90, "箱型選択部分を追加保存しています..."},
        {91, "箱型選択部分を個別ワークファイルに保存しています..."},
        {92, "箱型選択部分を個別ワークファイルに追加保存しています..."},
        {93, "箱型選択部分を共用ワークファイルに保存しています..."},
        {94, "箱型選択部分を共用ワークファイルに追加保存しています..."},
        {95, "箱型選択部分を共用ワークファイルに保存しています..."},
        {96, "箱型選択部分を共用ワークファイルに追加保存しています..."},
        {97, "箱型選択部分をメモファイルに保存しています..."},
        {98, "箱型選択部分をメモファイルに保存しています..."},
        {99, "箱型選択部分を保存しています..."},
        {100, "箱型選択部分を追加保存しています..."},
        {101, "選択部分をクリップボードにコピーしています..."},
        {104, "箱型選択部分を削除しています..."},
        {105, "箱型に削除する前に戻しています..."},
        {106, "箱型に削除しています..."},
        {107, "箱型に挿入する前に戻しています..."},
        {108, "箱型に挿入しています..."},
        {109, "箱型に上書きする前に戻しています..."},
        {110, "箱型に上書きをしています..."},
        {113, "すべて置換しています..."},
        {116, "すべて置換する前に戻しています..."},
        {117, "すべて置換しています..."},
        {120, "ファイル構成を修正しています..."},
        {123, "ワードラップしています..."},
        {124, "検索中です..."},
        {125, "二つのファイルを比較しています..."},
        {128, "重複行を削除しています..."},
        {131, "CSVファイルを編集しています..."},
        {134, "CSVファイルを編集しています..."},
        {137, "CSVファイルを整列しています..."},
        {140, "変更する行の情報を保存しています..."},
        {143, "ベルダファイルを複写しています..."},
        {144, "ベルダファイルを移動しています..."},
        {147, "ランダムテキストを生成しています..."},
    };
    for (const auto& [kind, text] : titles)
        if (kind == int(AType)) return QString::fromUtf8(text);
    // An empty title means an unlisted kind; ShowCaptions then uses the hint about stopping as the
    // window title.
    return {};
}

// ---- creation and destruction ----

TEditProgressForm::TEditProgressForm(QWidget* Owner) : TDlgForm(Owner) {
    // The form is built complete but hidden. ShowProgress decides later whether it appears at all,
    // so everything here must also work for a window that is not shown.
    setObjectName(QStringLiteral("EditProgressForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setCursor(Qt::WaitCursor);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A height of 0 makes the panel stretchable and any other height fixes it. ExplanationPanel is
    // thus the one that takes up extra window height, which ShowLabelRows relies on when it adds
    // rows.
    auto panel = [&](const char* name, int height) {
        auto* p = new QWidget(this);
        p->setObjectName(QString::fromLatin1(name));
        if (height > 0) p->setFixedHeight(height);
        layout->addWidget(p, height > 0 ? 0 : 1);
        return p;
    };
    ExplanationPanel = panel("ExplanationPanel", 0);
    ShowPanel = panel("ShowPanel", 1); // its height follows its rows' once they exist
    Panel1 = panel("Panel1", kPanel1Height);
    auto label = [](QWidget* parent, const char* name, const QString& text = {}) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    Label1 = label(ExplanationPanel, "Label1");
    Label2 = label(ExplanationPanel, "Label2");
    Label3 = label(ExplanationPanel, "Label3");
    Label4 = label(ExplanationPanel, "Label4");
    Label5 = label(ExplanationPanel, "Label5");

    // Left column: titles right-aligned, minutes and seconds with their units, date-times; right
    // column: counter titles right-aligned, their values left-aligned (ArrangeControls places them).
    auto timeRow = [&](const char* title, const char* text, QLabel*& t, QLabel*& m, QLabel*& mu, QLabel*& s,
                       QLabel*& su, const char* mName, const char* sName) {
        t = label(ShowPanel, title, QString::fromUtf8(text));
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m = label(ShowPanel, mName, QStringLiteral("0"));
        m->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        mu = label(ShowPanel, "", QStringLiteral("分"));
        s = label(ShowPanel, sName, QStringLiteral("0"));
        s->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        su = label(ShowPanel, "", QStringLiteral("秒"));
    };
    timeRow("NeedTimeTitleLabel", "かかる時間 ：", NeedTimeTitleLabel, NeedTime_M_Label, NeedTime_M_Unit,
            NeedTime_S_Label, NeedTime_S_Unit, "NeedTime_M_Label", "NeedTime_S_Label");
    timeRow("PastTimeTitleLabel", "すぎた時間 ：", PastTimeTitleLabel, PastTime_M_Label, PastTime_M_Unit,
            PastTime_S_Label, PastTime_S_Unit, "PastTime_M_Label", "PastTime_S_Label");
    timeRow("LeftTimeTitleLabel", "のこり時間 ：", LeftTimeTitleLabel, LeftTime_M_Label, LeftTime_M_Unit,
            LeftTime_S_Label, LeftTime_S_Unit, "LeftTime_M_Label", "LeftTime_S_Label");
    auto dateRow = [&](const char* title, const char* text, QLabel*& t, QLabel*& v, const char* vName) {
        t = label(ShowPanel, title, QString::fromUtf8(text));
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v = label(ShowPanel, vName);
    };
    dateRow("StartTimeLabel", "開始時刻 ：", StartTimeLabel, StartTimeLabelA, "StartTimeLabelA");
    dateRow("CurrentTimeLabel", "現在時刻 ：", CurrentTimeLabel, CurrentTimeLabelA, "CurrentTimeLabelA");
    dateRow("StopTimeLabel", "終了時刻 ：", StopTimeLabel, StopTimeLabelA, "StopTimeLabelA");
    auto counterRow = [&](const char* title, const char* value, QLabel*& t, QLabel*& v) {
        t = label(ShowPanel, title);
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v = label(ShowPanel, value);
        v->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    };
    counterRow("State1Label", "State1LabelA", State1Label, State1LabelA);
    counterRow("Speed1Label", "Speed1LabelA", Speed1Label, Speed1LabelA);
    counterRow("State2Label", "State2LabelA", State2Label, State2LabelA);
    counterRow("Speed2Label", "Speed2LabelA", Speed2Label, Speed2LabelA);
    counterRow("State3Label", "State3LabelA", State3Label, State3LabelA);
    counterRow("Speed3Label", "Speed3LabelA", Speed3Label, Speed3LabelA);

    PercentLabel = label(Panel1, "PercentLabel", QStringLiteral("0 %"));
    QFont bold = PercentLabel->font();
    bold.setBold(true);
    PercentLabel->setFont(bold);
    PercentLabel->setStyleSheet(QStringLiteral("color: blue"));
    PercentLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditProgressBar = new QProgressBar(Panel1);
    EditProgressBar->setObjectName(QStringLiteral("EditProgressBar"));
    EditProgressBar->setTextVisible(false);
    // Equal ends put a Qt progress bar into its busy state; SetMaxStr gives it a real maximum once
    // the total is known.
    EditProgressBar->setRange(0, 0);
    CommentLabel = label(Panel1, "CommentLabel");

    EditProgressTimer = new QTimer(this);
    EditProgressTimer->setObjectName(QStringLiteral("EditProgressTimer"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    ShowLabelAllPopItem = PopupMenu1->addAction(QStringLiteral("詳細表示"));
    ShowLabelAllPopItem->setObjectName(QStringLiteral("ShowLabelAllPopItem"));
    ShowLabelAllPopItem->setCheckable(true);
    ShowLabelAllPopItem->setShortcut(QKeySequence(Qt::Key_F8));
    ShowLabelAllPopItem->setShortcutContext(Qt::WindowShortcut);
    // A window shortcut needs its action attached to the window itself, otherwise F8 would depend
    // on the popup menu alone.
    addAction(ShowLabelAllPopItem);
    // The slot listens to triggered and not to toggled, because Set_DoShowAllLabel calls
    // setChecked, which would emit toggled and start the slot again.
    connect(ShowLabelAllPopItem, &QAction::triggered, this, [this] { Set_DoShowAllLabel(); });

    ++liveWindows;
    // 1-2: the detail view is on; the program knows a progress window exists.
    EditProgressDatas().DoShowAllLabel = true;
    ShowLabelAllPopItem->setChecked(true);
    MirezaDatas().EditProgressFormExists = true;
    EditProgressDatas().EditingFormActivated = true;
    WindowSizeChangeType = 1;
    // 3-4
    EditProgressTimer->setInterval(CommonOptionDatas().EditProgressInterval);
    // The form is the connection's context object, so the lambda is disconnected when the form is
    // destroyed.
    connect(EditProgressTimer, &QTimer::timeout, this, [this] {
        // The operation waits for the box that is up: its times and counters wait with it.
        if (MessageBoxShowing()) return;
        ShowProgress();
        PumpOnce();
        // An empty optional leaves Result as it is. A value overwrites it with its negation, and a
        // false Result reaches the operation as Stop through the free ShowProgress.
        if (const auto& skip = EditProgressHost().SkipCurrentFile)
            if (const std::optional<bool> skipping = skip()) Result = !*skipping;
    });
    EditProgressTimer->start();
    // After an error box the operation ends (or goes on without its window); after a question or a
    // notice the window comes back once the operation moves on.
    RegisterProgressWindow(this, [this](QWidget*, bool AfterError) {
        HiddenForMessage = !AfterError;
        // Remembers the progress at the moment the window was hidden. ShowProgress brings it back
        // when ASizeCount has passed this number, that is, when the operation has really moved on.
        HiddenAtCount = ASizeCount;
    });
    // An explicit hide is remembered by Qt, so these labels stay hidden when the parent window is
    // shown, until SetDoShowLabel or ShowLabelRows reveals them.
    for (QLabel* l : {Label2, Label3, Label4, Label5, State3Label, State3LabelA})
        l->hide();
    for (QLabel* l : {State2Label, State2LabelA, Speed2Label, Speed2LabelA, Speed3Label, Speed3LabelA})
        l->hide();
    // 5: the width the last window had.
    SizeRegPath = MirezaRegis().ControlsPath + QStringLiteral("EditProgress\\");
    // 600 is used when there is no registry, the key does not open or no width is stored.
    int32_t width = 600;
    if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SizeRegPath, true))
        width = IntegerRead(QStringLiteral("Width"), 600);
    // A width stored on a larger screen that this one cannot show is not taken.
    QRect area;
    GetScreenClientRect(area);
    if (width > area.width()) width = 600;
    // The designed 218 pixels, more when the font needs taller rows.
    const int height = kExplanationHeight + ShowPanelHeight(true) + Panel1Height();
    // The panel heights are fixed from the same functions that make up the window height, so the
    // file-name panel gets exactly its designed share.
    ShowPanel->setFixedHeight(ShowPanelHeight(true));
    Panel1->setFixedHeight(Panel1Height());
    setMinimumSize(460, height);
    resize(std::max(width, 460), height);
    // Qt holds back the resize event of a hidden window until it is shown, so the controls are
    // placed here by a direct call.
    ArrangeControls();
    // 6: who is working besides the operation.
    const TEditProgressHost& host = EditProgressHost();
    if (host.ViewerShowing && host.ViewerShowing()) {
        // Type 2 makes ShowMainCaption write the progress into the viewer's caption too. The
        // caption read on the next line is what StopProgress puts back.
        ShowType = 2;
        TempViewCaption = host.ViewerCaption ? host.ViewerCaption() : QString();
        const QFileInfo fi(host.ViewerFileName ? host.ViewerFileName() : QString());
        // The name comes first and the folder follows after "<": a.txt in C:/x becomes
        // a.txt<C:/x/.
        TempViewFileName = fi.fileName() + u'<' + fi.absolutePath() + u'/';
    } else if (MirezaDatas().UseMDIChildCount == 0 && host.ResultListWorking && host.ResultListWorking()) {
        // Type 1 makes ShowMainCaption append the result list's caption in brackets. It is chosen
        // when no viewer shows and no child windows are counted.
        ShowType = 1;
    }
}

// Undoes what the constructor, StartProgress and Create_Progress set up. The window is
// unregistered first because the registered callback holds this pointer.
TEditProgressForm::~TEditProgressForm() {
    UnregisterProgressWindow(this);
    --liveWindows;
    // Forms made without Create_Progress skip this part: they neither restore the cursor nor store
    // the width.
    if (recorded_) {
        if (TempControl) TempControl->setCursor(tempCursor_ ? *tempCursor_ : QCursor());
        if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SizeRegPath, true))
            reg->WriteInteger(QStringLiteral("Width"), width());
        auto& stack = RecordedStack();
        // Removes the form by value and not from the top, so windows may be destroyed in any
        // order.
        stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    }
    delete tempCursor_;
    // The program's flags fall only with the last window, whoever made it (a window made directly by
    // another subsystem would otherwise leave Escape swallowed for good).
    if (liveWindows == 0) {
        EditProgressDatas().EditingFormActivated = false;
        MirezaDatas().EditProgressFormExists = false;
    }
}

// ---- set-up ----

void TEditProgressForm::StartProgress(QWidget* AControl, const QString& AFileName, const QString& BFileName,
                                      int64_t AMax, int64_t AShowCount, bool AProgress, bool ACanClose,
                                      TEditProgress AType, uint8_t AUndoType) {
    // 1 (a timer tick before the set-up found no total and marked the window finished: it starts afresh)
    IsLast = false;
    // Everything a previous run left behind is cleared from here on, since the same form can be
    // started again. Kind and total must be stored before SetUpCounters, which reads both.
    HiddenForMessage = false;
    Finish = false;
    TempControl = AControl;
    if (AControl) {
        // The cursor is copied to the heap so that a null pointer can mean that none was saved.
        // The old copy is freed before it is replaced.
        delete tempCursor_;
        tempCursor_ = new QCursor(AControl->cursor());
        AControl->setCursor(Qt::WaitCursor);
    }
    Result = true;
    ResetSuspendTime();
    // A running QTimer begins its interval anew; one that an earlier StopProgress stopped runs
    // again.
    if (CommonOptionDatas().UseEditProgressInterval) EditProgressTimer->start();
    // 2
    ASizeCount = 0;
    ShowCount = AShowCount;
    ACount = 0;
    StartNow = QDateTime::currentDateTime();
    for (QLabel* l : {StartTimeLabelA, CurrentTimeLabelA, StopTimeLabelA})
        l->setText(DateTimeText(StartNow));
    DoChangeLabel = true;
    BarPos = 0;
    EditProgressBar->setMinimum(0);
    EditProgressBar->setValue(0);
    // 3
    CallControl = AControl && AControl->isVisible() ? AControl : MirezaDatas().MainForm.data();
    // CallControl, just chosen, is where PlaceWindow centres the window. A hidden control has no
    // useful position, so the main form takes its place.
    ProgressType = AType;
    UndoType = AUndoType;
    DoProgress = AProgress;
    CanClose = ACanClose;
    AEditProgressFileName = AFileName;
    BEditProgressFileName = BFileName;
    ProgressMax = AMax;
    // 4-5
    SetUpCounters();
    // Must follow SetUpCounters, which fills BMax, the unit strings and the visibility flags used
    // there.
    LayoutCounters();
    // 6
    StartTime = ShowTime = EditProgressClock().Now();
    // A negative tick marks that no caption has been written yet, so the first ShowMainCaption is
    // not held back by the interval.
    MainCaptionTick = -1;
    MainCaptionShown.clear();
}

// Sets the total of the first counter and the bar. The bar counts in int, so a total of 2147482647
// or more is scaled: 4294965294 gives a ratio of 0.5 and a BarMax of 2147482647. ShowProgress
// multiplies by the same ratio, so bar and total stay in step. A total of 0 takes the ratio 1 and
// avoids the division. With 2048 and KB, MaxStr becomes " / 2,048 KB".
void TEditProgressForm::SetMaxStr(const QString& Name, const QString& Unit, long double Max) {
    BMax = Max;
    Ratio_Int = Max >= 2147482647.0L ? 2147482647.0L / Max : 1.0L;
    BarMax = int32_t(std::trunc(BMax * Ratio_Int));
    EditProgressBar->setMaximum(BarMax);
    FmtStr = QStringLiteral("%0.0n");
    MaxStr = QStringLiteral(" / ") + N(int64_t(BMax)) + u' ' + Unit;
    SpeedUnitStr1 = u' ' + Unit + QStringLiteral("/秒");
    State1Label->setText(Name + QStringLiteral(" ： "));
}

// Picks units and counter rows from the kind number. The ranges join without gaps from 45 to 145,
// the first branch takes everything below and the last everything above. The unit given to
// SetMaxStr must match the conversion in DisplayValue for the same kind, otherwise the counter and
// the bar would end short of their total or beyond it.
void TEditProgressForm::SetUpCounters() {
    const int v = int(ProgressType);
    // Fills the second counter row and its speed row. An empty speed unit means the counter has no
    // speed, which hides that row.
    auto counter2 = [&](const QString& title, const QString& value, const QString& unit,
                        const QString& speed) {
        State2Label->setText(title);
        State2LabelA->setText(value);
        StateUnitStr2 = unit;
        SpeedUnitStr2 = speed;
        State2_Visible = true;
        Speed2_Visible = !speed.isEmpty();
        Speed2Label->clear();
        Speed2LabelA->setText(QStringLiteral("0"));
    };
    auto counter3 = [&](const QString& title, const QString& value, const QString& unit,
                        const QString& speed) {
        State3Label->setText(title);
        State3LabelA->setText(value);
        StateUnitStr3 = unit;
        SpeedUnitStr3 = speed;
        State3_Visible = true;
        Speed3_Visible = !speed.isEmpty();
        Speed3Label->clear();
        Speed3LabelA->setText(QStringLiteral("0"));
    };
    // Clears the rows of an earlier run; each branch turns on what it needs, and several use the
    // first counter alone.
    State2_Visible = Speed2_Visible = State3_Visible = Speed3_Visible = false;
    const QString pcs = QStringLiteral(" 個"), pcsSpeed = QStringLiteral(" 個/秒");
    const QString lines = QStringLiteral(" 行"), linesSpeed = QStringLiteral(" 行/秒");
    if (v < 45) {
        SetMaxStr(QStringLiteral("バイト数"), QStringLiteral("KB"), FileSize_KB(ProgressMax));
        const uint8_t type = v < 10 ? 0 : 2;
        // Type 0 prints one number and type 2 two numbers separated by a semicolon, as
        // ShowCounters formats them. Kinds 10 to 44 get the second form until SetLabelData chooses
        // another.
        State2LabelType = State3LabelType = type;
        counter2(QStringLiteral("文字数 ： "), QStringLiteral("0 個"), pcs, pcsSpeed);
        counter3(QStringLiteral("行数 ： "), QStringLiteral("0"), lines, linesSpeed);
    } else if (InRange(v, 45, 71) || InRange(v, 88, 102)) {
        SetMaxStr(QStringLiteral("文字数"), QStringLiteral("個"), ProgressMax);
        counter2(QStringLiteral("バイト数 ： "), QStringLiteral("0 KB"), QStringLiteral(" KB"),
                 QStringLiteral(" KB/秒"));
        counter3(QStringLiteral("行数 ： "), QStringLiteral("0 行"), lines, linesSpeed);
        // ShowCounters must not write these two rows: the ShowSaveSize methods set their texts
        // directly. The stored data still feeds the speed rows.
        State2Label_DataUse = State3Label_DataUse = false;
    } else if (InRange(v, 72, 87)) {
        SetMaxStr(QStringLiteral("行数"), QStringLiteral("行"), ProgressMax);
    } else if (InRange(v, 103, 111)) {
        SetMaxStr(QStringLiteral("編集文字数"), QStringLiteral("個"), ProgressMax);
        const QString title = (v == 105 || v == 108)   ? QStringLiteral("挿入文字数 ： ")
                              : (v == 109 || v == 110) ? QStringLiteral("置換文字数 ： ")
                                                       : QStringLiteral("削除文字数 ： ");
        counter2(title, QStringLiteral("0"), pcs, pcsSpeed);
        counter3(QStringLiteral("編集行数 ： "), QStringLiteral("0 行"), lines, linesSpeed);
    } else if (InRange(v, 112, 114)) {
        SetMaxStr(QStringLiteral("検索文字数"), QStringLiteral("個"), ProgressMax);
        counter2(QStringLiteral("置換数 ： "), QString(), pcs, pcsSpeed);
        counter3(QStringLiteral("検索行数 ： "), QStringLiteral("0 行"), lines, linesSpeed);
    } else if (InRange(v, 115, 118)) {
        SetMaxStr(QStringLiteral("置換数"), QStringLiteral("個"), ProgressMax);
    } else if (InRange(v, 119, 121)) {
        SetMaxStr(QStringLiteral("処理量"), QString(), ProgressMax);
    } else if (InRange(v, 122, 126)) {
        SetMaxStr(v == 124 ? QStringLiteral("検索文字数") : QStringLiteral("文字数"), QStringLiteral("個"),
                  ProgressMax);
        const QString title = v == 123   ? QStringLiteral("折返行数 ： ")
                              : v == 124 ? QStringLiteral("検索行数 ： ")
                                         : QStringLiteral("比較行数 ： ");
        counter2(title, QStringLiteral("0"), lines, linesSpeed);
        if (v == 124) counter3(QStringLiteral("現在行 ： "), QStringLiteral("0"), lines, QString());
    } else if (InRange(v, 127, 129)) {
        SetMaxStr(QStringLiteral("回数"), QStringLiteral("回"), ProgressMax);
    } else if (InRange(v, 130, 132) || InRange(v, 142, 145)) {
        SetMaxStr(QStringLiteral("バイト数"), QStringLiteral("KB"), FileSize_KB(ProgressMax));
    } else if (InRange(v, 133, 135) || InRange(v, 139, 141)) {
        SetMaxStr(QStringLiteral("行数"), QStringLiteral("行"), ProgressMax);
    } else if (InRange(v, 136, 138)) {
        SetMaxStr(QStringLiteral("項目数"), QStringLiteral("個"), ProgressMax);
    } else {
        // The total counts in thousands, rounded up, so 1500 lines give 2 and a short job does not
        // end up with a total of 0.
        SetMaxStr(QStringLiteral("行数"), QStringLiteral("千行"), CeilDiv(ProgressMax, 1000));
        Label1->show();
        if (v == 147)
            counter2(QStringLiteral("サイズ ： "), QStringLiteral("0 KB"), QStringLiteral(" KB"), QString());
    }
}

// Puts in starting texts and then measures. Visibility comes before FitValues, which skips hidden
// labels.
void TEditProgressForm::LayoutCounters() {
    Speed1Label->clear();
    // The total stands in for the current amount, as in "2,048 / 2,048 KB", so FitValues measures
    // a counter of full length before the first refresh.
    State1LabelA->setText(N(int64_t(BMax)) + MaxStr);
    Speed1LabelA->setText(QStringLiteral("0") + SpeedUnitStr1);
    State2Label->setVisible(State2_Visible);
    State2LabelA->setVisible(State2_Visible);
    ArrangeControls();
    FitValues();
    ShowLabelType();
}

// ---- the layout ----

int TEditProgressForm::RowHeight() const {
    // The title's size hint follows the font, so a large font raises the row above the designed 18
    // pixels while a small one does not lower it.
    return std::max(kRowHeight, NeedTimeTitleLabel->sizeHint().height());
}

// With the designed height of 18 this is 21; a font that needs 24 pixels gives 27.
int TEditProgressForm::RowPitch() const {
    return std::max(kRowPitch, RowHeight() + 3);
}

// With the designed sizes the detail view needs 10 + 5 * 21 + 18 + 1 = 134 pixels, and 44 + 134 +
// 40 makes the window's 218. Without details it needs 71. The difference is three pitches, the
// amount SetDoShowLabel adds to or takes from the window height.
int TEditProgressForm::ShowPanelHeight(bool Detail) const {
    // Six rows with the detail view, three without; one pixel below the last.
    const int rows = Detail ? 6 : 3;
    return kFirstRowTop + (rows - 1) * RowPitch() + RowHeight() + 1;
}

// Holds the bar row and the hint line with 2 pixels above, between and below. A row of 18 and a
// hint of up to 16 pixels fit into the designed 40.
int TEditProgressForm::Panel1Height() const {
    return std::max(kPanel1Height, 2 + RowHeight() + 2 + CommentLabel->sizeHint().height() + 2);
}

// Places each row label and the bottom panel from the current font, texts and window width. It
// keeps no state, so it can be called again whenever one of them changes, as resizeEvent,
// LayoutCounters and ShowCaptions do.
void TEditProgressForm::ArrangeControls() {
    const int rowH = RowHeight(), pitch = RowPitch();
    const auto top = [&](int Row) { return kFirstRowTop + Row * pitch; };
    // The width a label needs for a text, with its margins and 2 pixels to spare so that the last
    // character is not cut.
    const auto textWidth = [](const QLabel* L, const QString& Text) {
        return L->fontMetrics().horizontalAdvance(Text) + 2 * L->margin() + 2;
    };
    // Left column.
    QLabel* const titles[6] = {NeedTimeTitleLabel, PastTimeTitleLabel, LeftTimeTitleLabel,
                               StartTimeLabel,     CurrentTimeLabel,   StopTimeLabel};
    int titleW = 0;
    for (QLabel* t : titles)
        titleW = std::max(titleW, textWidth(t, t->text()));
    // The edge stays at 76 until the widest title plus the left margin of 8 needs more: 80 pixels
    // of text move it to 88.
    const int titleRight = std::max(kLeftTitleRight, 8 + titleW);
    for (int row = 0; row < 6; ++row)
        titles[row]->setGeometry(titleRight - titleW, top(row), titleW, rowH);
    const QFontMetrics fm = NeedTimeTitleLabel->fontMetrics();
    // Room is kept for four digits of minutes and two of seconds whatever the present values are,
    // so the units do not jump as the numbers grow.
    const int minutesW = fm.horizontalAdvance(QStringLiteral("9999")) + 2;
    const int secondsW = fm.horizontalAdvance(QStringLiteral("99")) + 2;
    const int minuteUnitW = fm.horizontalAdvance(QStringLiteral("分")) + 2;
    const int secondUnitW = fm.horizontalAdvance(QStringLiteral("秒")) + 2;
    QLabel* const times[3][4] = {{NeedTime_M_Label, NeedTime_M_Unit, NeedTime_S_Label, NeedTime_S_Unit},
                                 {PastTime_M_Label, PastTime_M_Unit, PastTime_S_Label, PastTime_S_Unit},
                                 {LeftTime_M_Label, LeftTime_M_Unit, LeftTime_S_Label, LeftTime_S_Unit}};
    int leftEnd = 0;
    for (int row = 0; row < 3; ++row) {
        int x = titleRight + 4;
        for (QLabel* l : times[row]) {
            const int w = l == times[row][0]   ? minutesW
                          : l == times[row][1] ? minuteUnitW
                          : l == times[row][2] ? secondsW
                                               : secondUnitW;
            l->setGeometry(x, top(row), w, rowH);
            x += w + 2;
        }
        leftEnd = std::max(leftEnd, x);
    }
    const int dateLeft = std::max(kDateLeft, titleRight + 14);
    // A sample date-time is measured, not the text on display, so the column keeps its width while
    // the clock runs.
    const int dateW = textWidth(StartTimeLabelA, DateTimeText(QDateTime(QDate(2000, 12, 30), QTime(23, 59, 59))));
    QLabel* const dates[3] = {StartTimeLabelA, CurrentTimeLabelA, StopTimeLabelA};
    for (int row = 0; row < 3; ++row)
        dates[row]->setGeometry(dateLeft, top(row + 3), dateW, rowH);
    leftEnd = std::max(leftEnd, dateLeft + dateW);
    // Right column: the titles end together, the values start together and reach the right edge.
    QLabel* const counters[6][2] = {{State1Label, State1LabelA}, {Speed1Label, Speed1LabelA},
                                    {State2Label, State2LabelA}, {Speed2Label, Speed2LabelA},
                                    {State3Label, State3LabelA}, {Speed3Label, Speed3LabelA}};
    int counterW = 0;
    for (const auto& c : counters)
        if (!c[0]->text().isEmpty()) counterW = std::max(counterW, textWidth(c[0], c[0]->text()));
    // The column moves right when the left one has grown. With leftEnd 260 and titles 70 wide the
    // edge is 338 and the values start at 348.
    const int counterRight = std::max(kRightTitleRight, leftEnd + 8 + counterW);
    const int valueLeft = counterRight + kRightValueGap;
    // In a narrow window the rest can be negative, hence the lower limit of 0; FitValues then
    // widens the window.
    const int valueW = std::max(0, width() - valueLeft - 8);
    for (int row = 0; row < 6; ++row) {
        QLabel* title = counters[row][0];
        // Speed titles are cleared in LayoutCounters and SetUpCounters; an empty one gets width 0
        // and leaves its value alone in the row.
        const int w = title->text().isEmpty() ? 0 : textWidth(title, title->text());
        title->setGeometry(counterRight - w, top(row), w, rowH);
        counters[row][1]->setGeometry(valueLeft, top(row), valueW, rowH);
    }
    // The bottom panel: the percentage right-aligned before the bar, the bar to the right edge, the
    // stop hint below them.
    const int percentW = PercentLabel->fontMetrics().horizontalAdvance(QStringLiteral("100 %")) + 6;
    PercentLabel->setGeometry(8, 2, percentW, rowH);
    const int barLeft = 8 + percentW + 8;
    EditProgressBar->setGeometry(barLeft, 2, std::max(0, width() - barLeft - 8), rowH);
    const QSize comment = CommentLabel->sizeHint();
    // The hint gets its full width even beyond the window edge. FitValues makes the window wide
    // enough for it afterwards.
    CommentLabel->setGeometry(8, 2 + rowH + 2, std::max(comment.width(), width() - 16), comment.height());
}

void TEditProgressForm::FitValues() {
    // A value longer than its row widens the window (the width stays the user's otherwise).
    int need = width();
    // isHidden is used because isVisible is false for every child of a window not yet shown. A
    // value at x 300 with a hint of 320 needs 628, so a window of 600 grows to that. The width
    // does not shrink here.
    for (QLabel* v : {State1LabelA, Speed1LabelA, State2LabelA, Speed2LabelA, State3LabelA, Speed3LabelA})
        if (!v->isHidden()) need = std::max(need, v->x() + v->sizeHint().width() + 8);
    need = std::max(need, CommentLabel->x() + CommentLabel->sizeHint().width() + 8);
    if (need > width()) resize(need, height());
}

// Positions are absolute inside the panels, so the right column and the bar follow the window
// width through this call.
void TEditProgressForm::resizeEvent(QResizeEvent* Event) {
    TDlgForm::resizeEvent(Event);
    ArrangeControls();
}

// ---- the detail view ----

void TEditProgressForm::SetDoShowLabel(bool Show) {
    // Switches between six rows and three. The first, speed and second counter fill the upper
    // three rows and do not depend on the detail view; the rest share the lower three rows with
    // the date-times.
    const bool detail = Show;
    State2Label->setVisible(State2_Visible);
    State2LabelA->setVisible(State2_Visible);
    Speed2LabelA->setVisible(Speed2_Visible && detail);
    Speed2Label->setVisible(Speed2_Visible && detail);
    State3Label->setVisible(State3_Visible && detail);
    State3LabelA->setVisible(State3_Visible && detail);
    Speed3Label->setVisible(Speed3_Visible && detail);
    Speed3LabelA->setVisible(Speed3_Visible && detail);
    // StartTimeLabel stands for the whole date-time group. If it is already in the wanted state
    // the height must not change again, since the step below is relative to the current height.
    if (StartTimeLabel->isHidden() == !Show) return;
    for (QLabel* l : {StartTimeLabel, StartTimeLabelA, CurrentTimeLabel, CurrentTimeLabelA, StopTimeLabel,
                      StopTimeLabelA})
        l->setVisible(Show);
    const int d = Show ? 3 * RowPitch() : -3 * RowPitch();
    ShowPanel->setFixedHeight(ShowPanelHeight(Show));
    const int h = height() + d;
    // The height was pinned by an earlier setFixedHeight, and resize would be clamped to it, so
    // both limits are opened first. It is pinned again at the end, which leaves the user the width
    // to change.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    resize(width(), h);
    setFixedHeight(h);
}

void TEditProgressForm::ShowLabelType() {
    SetDoShowLabel(EditProgressDatas().DoShowAllLabel);
}

// The choice lives in EditProgressDatas and is turned on again by the constructor. The check mark
// is set from the flag, because F8 in keyPressEvent arrives here without going through the menu
// item.
void TEditProgressForm::Set_DoShowAllLabel() {
    EditProgressDatas().DoShowAllLabel = !EditProgressDatas().DoShowAllLabel;
    ShowLabelAllPopItem->setChecked(EditProgressDatas().DoShowAllLabel);
    ShowLabelType();
}

// ---- steps and the refresh ----

void TEditProgressForm::SetProgressStep(int64_t AStep) {
    // The last step may go past the total: 90 of 100 plus 30 gives 120, which ShowProgress cuts to
    // 100 and marks as finished.
    if (ASizeCount < ProgressMax) ASizeCount += AStep;
    // With the interval option the timer refreshes the window and a step is mere counting;
    // otherwise each step asks for a refresh, which ShowProgress limits by time.
    if (IsLast || !CommonOptionDatas().UseEditProgressInterval) ShowProgress();
    // The operation runs in the thread of the window, so this is where its clicks, keys and timer
    // ticks get handled between steps.
    PumpOnce();
}

// Converts a raw amount to the unit the kind counts in. These ranges have to agree with the totals
// chosen in SetUpCounters.
int64_t TEditProgressForm::DisplayValue(int64_t Amount) const {
    const int v = int(ProgressType);
    if (v < 45 || InRange(v, 130, 132) || InRange(v, 142, 145)) return FileSize_KB(Amount);
    if (InRange(v, 146, 148)) return CeilDiv(Amount, 1000);
    return Amount;
}

// One refresh: advance the state, estimate the duration, decide on showing, then write labels, bar
// and captions. The estimate scales the elapsed seconds by the bar, rounded to the nearest: BarMax
// 1000, BarPos 300 and 4 seconds give (4000 + 150) / 300 = 13. At BarPos 0 it is 0, meaning
// unknown. Time spent suspended is taken off before the seconds are counted.
void TEditProgressForm::ShowProgress() {
    // 1
    if (ProgressMax == 0) Finish = true;
    // A finished run is not refreshed again until StartProgress clears the flag. A total of 0 ends
    // here as well.
    if (Finish) return;
    if (ASizeCount >= ProgressMax) {
        ASizeCount = ProgressMax;
        Finish = true;
    }
    // 2
    const int64_t now = EditProgressClock().Now();
    // Without the timer, steps can arrive very often, so refreshes closer than 100 ms are dropped.
    // The completing step and the one from StopProgress pass, so the final numbers are not lost.
    if (!Finish && !IsLast && !CommonOptionDatas().UseEditProgressInterval && now - ShowTime < 100) return;
    ShowTime = now;
    // 3
    const int64_t value = DisplayValue(ASizeCount);
    // The same scaling as in SetMaxStr, which keeps a huge amount inside the int range of the bar.
    BarPos = int32_t(std::trunc(value * Ratio_Int));
    // 4
    DoChangeLabel = IsLast ? true : !DoChangeLabel;
    // 5
    PastSec = int32_t(CeilSec(now - StartTime - MirezaDatas().SuspendedMs));
    // 6
    const int64_t estimate = BarPos > 0 ? (int64_t(BarMax) * PastSec + BarPos / 2) / BarPos : 0;
    // 7 (a message box that is up puts the decision off: the window never shows over it)
    if (Started && PastSec > 1 && estimate > 1 && !MessageBoxShowing()) {
        // The decision is made once, at the first refresh with at least 2 seconds past and an
        // estimate of at least 2. The window appears when more than 5 seconds remain: an estimate
        // of 13 after 4 seconds leaves 9 and shows it, 7 after 2 leaves 5 and does not.
        Started = false;
        if (estimate - PastSec > 5) {
            // Texts and height must be settled before show, because showEvent positions the window
            // by its final size.
            ShowCaptions();
            // Marks the time inside show, during which BringToFront may hold back; a later return
            // of the window does not count as first.
            FirstShow = true;
            show();
            FirstShow = false;
            QWidget* main = MirezaDatas().MainForm;
            // A user who minimized the program gets the progress window minimized too.
            if (main && main->isMinimized()) showMinimized();
        }
    }
    // Brings back a window that a question or notice had hidden, once the count has passed the one
    // noted when it was hidden.
    if (HiddenForMessage && !IsLast && ASizeCount > HiddenAtCount && !MessageBoxShowing()) {
        HiddenForMessage = false;
        show();
    }
    // 8-9
    ShowTimes(estimate);
    // 10
    const int32_t percent =
        ProgressMax > 0 ? int32_t(std::min<int64_t>(100, CeilDiv(ASizeCount * 100 / 1, ProgressMax))) : 100;
    // Rounded up and capped at 100, so 1 of 1000 already reads 1 % and 999 of 1000 reads 100 %.
    PercentLabel->setText(QString::number(percent) + QStringLiteral(" %"));
    // 11-12
    ShowCounters(value);
    // The counters just written can be longer than before, so the width is checked on each
    // refresh.
    FitValues();
    // 13
    EditProgressBar->setValue(BarPos);
    // 14
    ShowMainCaption(percent, estimate);
}

void TEditProgressForm::ShowTimes(int64_t Estimate) {
    // Splits seconds into minutes and seconds and hides the minutes while they are 0: 125 shows 2
    // and 5, 45 shows 45 alone.
    auto put = [](QLabel* m, QLabel* mu, QLabel* s, int64_t sec) {
        const int64_t min = sec / 60;
        m->setText(QString::number(min));
        m->setVisible(min != 0);
        mu->setVisible(min != 0);
        s->setText(QString::number(sec % 60));
    };
    // ShowProgress flips DoChangeLabel at each refresh, so the estimate, which wavers, is
    // rewritten every second time and stays readable. The elapsed time is written each time.
    if (DoChangeLabel) put(NeedTime_M_Label, NeedTime_M_Unit, NeedTime_S_Label, Estimate);
    put(PastTime_M_Label, PastTime_M_Unit, PastTime_S_Label, PastSec);
    const int64_t left = std::max<int64_t>(0, Estimate - PastSec);
    // In the last minute the remaining time is written on every refresh, so the countdown does not
    // skip.
    if (DoChangeLabel || left < 60) put(LeftTime_M_Label, LeftTime_M_Unit, LeftTime_S_Label, left);
    if (EditProgressDatas().DoShowAllLabel) {
        CurrentTimeLabelA->setText(DateTimeText(QDateTime::currentDateTime()));
        // The end is the start plus the suspended time plus the estimate: a start at 10:00:00 with
        // 30 seconds suspended and an estimate of 90 gives 10:02:00.
        if (DoChangeLabel)
            StopTimeLabelA->setText(
                DateTimeText(StartNow.addSecs(MirezaDatas().SuspendedMs / 1000 + Estimate)));
    }
}

// Writes the counters from the data that callers stored through SetLabelData or the ShowSaveSize
// methods. The label types choose how many of the numbers appear and what separates them.
void TEditProgressForm::ShowCounters(int64_t Value) {
    const int64_t shown = std::min<int64_t>(Value, int64_t(BMax));
    State1LabelA->setText(N(shown) + MaxStr + MaxStrA);
    // Speeds need at least one elapsed second. Until then the second and third counters keep the
    // texts they have.
    if (PastSec <= 0) return;
    auto speed = [this](int64_t v) { return N(CeilDiv(v, PastSec)); };
    if (!Speed1LabelA->isHidden()) Speed1LabelA->setText(speed(Value) + SpeedUnitStr1);
    const int64_t d = State2Label_Data, d1 = State2Label_Data_1, d2 = State2Label_Data_2;
    if (State2_Visible && State2Label_DataUse) {
        QString t;
        // With 5, 10 and 100, type 1 gives "5 / 10", type 3 gives "5 / 10 ； 100" and type 10 gives
        // "5 → 予測：10"; the unit follows. An unlisted type prints the first number.
        switch (State2LabelType) {
        case 1:
            t = N(d) + QStringLiteral(" / ") + N(d1);
            break;
        case 2:
            t = N(d) + QStringLiteral(" ； ") + N(d1);
            break;
        case 3:
        case 5:
            t = N(d) + QStringLiteral(" / ") + N(d1) + QStringLiteral(" ； ") + N(d2);
            break;
        case 4:
            t = N(d) + QStringLiteral(" / A: ") + N(d1) + QStringLiteral(" , B: ") + N(d2);
            break;
        case 10:
            t = N(d) + QStringLiteral(" → 予測：") + N(d1);
            break;
        default:
            t = N(d);
        }
        State2LabelA->setText(t + StateUnitStr2);
    }
    if (Speed2_Visible) {
        // Type 1 shows two speeds from the first two numbers; other types show the first.
        Speed2LabelA->setText(
            (Speed2LabelType == 1 ? speed(d) + QStringLiteral(" → ") + speed(d1) : speed(d)) + SpeedUnitStr2);
    }
    const int64_t e = State3Label_Data, e1 = State3Label_Data_1, e2 = State3Label_Data_2,
                  e3 = State3Label_Data_3;
    if (State3_Visible && State3Label_DataUse) {
        QString t;
        // Unlike the second row, a type not listed here leaves the label's text untouched.
        bool set = true;
        switch (State3LabelType) {
        case 0:
            t = N(e);
            break;
        case 1:
            t = N(e) + QStringLiteral(" / ") + N(e1);
            break;
        case 2:
            t = N(e) + QStringLiteral(" ； ") + N(e1);
            break;
        case 3:
            t = N(e) + QStringLiteral(" / ") + N(e1) + QStringLiteral(" ； ") + N(e2);
            break;
        case 10:
            t = N(e) + QStringLiteral(" → 予測：") + N(e1);
            break;
        case 11:
            t = N(e) + QStringLiteral(" ： ") + N(e1) + QStringLiteral(" → 予測：") + N(e2) +
                QStringLiteral(" ： ") + N(e3);
            break;
        default:
            set = false;
        }
        if (set) {
            State3LabelA->setText(t + StateUnitStr3);
        }
    }
    if (Speed3_Visible && (Speed3LabelType == 0 || Speed3LabelType == 1)) {
        // Speed types other than 0 and 1 leave this label as it is.
        Speed3LabelA->setText(
            (Speed3LabelType == 1 ? speed(e) + QStringLiteral(" ： ") + speed(e1) : speed(e)) +
            SpeedUnitStr3);
    }
}

// Rebuilt from its parts for each caption, so the progress is not appended to a title that already
// carries one.
QString TEditProgressForm::CurrentMainCaption() const {
    const TMirezaDatas& m = MirezaDatas();
    return m.CaptionPrefix + QString::number(m.AppNumber) + m.CaptionSuffix;
}

// Builds a caption of program name, percentage, remaining time and the operation's title, and
// offers it to the viewer and the main window.
void TEditProgressForm::ShowMainCaption(int32_t Percent, int64_t Estimate) {
    // The main window's caption changes at most once per caption interval: every change makes the
    // desktop redraw the title bar and its task list.
    const int64_t now = EditProgressClock().Now();
    // The test for now below the tick covers a clock that was replaced by one with smaller values;
    // the caption would otherwise stay frozen until that clock caught up.
    if (MainCaptionTick >= 0 && now >= MainCaptionTick && now - MainCaptionTick < plat::Tuned().ProgressCaptionIntervalMs)
        return;
    // The time part is renewed on every second pass and reused in between, as the estimate wavers.
    // 125 seconds left read "02分05秒".
    if (ShowMainCaptionCount++ % 2 == 0 || MainCaptionTime.isEmpty()) {
        const int64_t left = std::max<int64_t>(0, Estimate - PastSec);
        MainCaptionTime = QString::asprintf("%.2d分%.2d秒", int(left / 60), int(left % 60));
    }
    QString caption = CurrentMainCaption() + QStringLiteral("- ") + QString::number(Percent) +
                      QStringLiteral("%,") + MainCaptionTime;
    if (!TempCaption.isEmpty()) caption += QStringLiteral(" - ") + TempCaption;
    const TEditProgressHost& host = EditProgressHost();
    if (ShowType == 1 && host.ResultListCaption)
        if (const std::optional<QString> list = host.ResultListCaption())
            caption += QStringLiteral(" - [") + *list + u']';
    if (ShowType == 2 && host.SetViewerCaption)
        host.SetViewerCaption(caption + QStringLiteral(" - ") + TempViewFileName);
    QWidget* main = MirezaDatas().MainForm;
    // Skips the write when nothing differs. The window's present title is compared with the one
    // read back after the last write, so a title changed by someone else in between is written
    // over.
    if (!main || (caption == MainCaptionShown && main->windowTitle() == MainCaptionAfter)) return;
    main->setWindowTitle(caption);
    MainCaptionShown = caption;
    MainCaptionAfter = main->windowTitle();
    // The tick moves on a real write alone, so an unchanged caption does not delay the next
    // change.
    MainCaptionTick = now;
}

// ---- the first show ----

void TEditProgressForm::ShowLabelRows(int32_t Rows) {
    // Shows Rows labels below Label1 and makes the window taller by the same space, which goes to
    // the stretching panel. With labels 18 high, 2 rows add 52 pixels and the rows stand at 8, 34
    // and 60. Rows beyond the five labels are ignored.
    QLabel* rows[5] = {Label1, Label2, Label3, Label4, Label5};
    const int rowH = Label1->sizeHint().height();
    int added = 0;
    for (int i = 1; i <= Rows && i < 5; ++i) {
        rows[i]->show();
        added += rowH + kRowGap;
    }
    if (added > 0) {
        // The height is pinned at this point, so the limits are opened before the window can grow;
        // ShowCaptions pins the new height at its end.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        resize(width(), height() + added);
    }
    for (int i = 0; i <= Rows && i < 5; ++i)
        rows[i]->move(8, 8 + i * (rowH + kRowGap));
}

// Prepares texts, rows and titles just before the first show. It adds height to the window, so
// running it twice for one window would add the rows twice.
void TEditProgressForm::ShowCaptions() {
    // 1
    CommentLabel->setText((CanClose
                               ? QStringLiteral("×ボタンをクリックするかBreakキーを押すとストップします。")
                               : QStringLiteral("処理を中断することはできません。")) +
                          QStringLiteral(" ウィンドウ幅可変(+,-)"));
    // The hint has just received its text, so its size hint changed and the bottom panel must be
    // laid out and measured again.
    ArrangeControls();
    FitValues();
    // 2
    const int v = int(ProgressType);
    Label1->setText(IsDiskSearchListKind(v) ? QStringLiteral(" ディスク検索リスト")
                                            : GetUseFileName(AEditProgressFileName));
    Label1->adjustSize();
    int32_t rows = ExtraRows(v);
    // 3
    if (v == 143 || v == 144) {
        // Here the second string carries several lines. The first two go to Label2 and Label3 and
        // the rest is joined in Label4: a, b, c, d end as a, b and c with d below. A missing part
        // gives an empty label.
        Label1->setText(AEditProgressFileName);
        const QStringList parts = BEditProgressFileName.split(QStringLiteral("\r\n"));
        Label2->setText(parts.value(0));
        Label3->setText(parts.value(1));
        Label4->setText(parts.mid(2).join(QStringLiteral("\r\n")));
        rows = 3;
    } else if (v == 147) {
        Label1->setText(AEditProgressFileName);
    } else if (v == 125) {
        Label1->setText(QStringLiteral("A： ") + GetUseFileName(AEditProgressFileName));
        Label2->setText(QStringLiteral("B： ") + GetUseFileName(BEditProgressFileName));
        rows = 1;
    } else if (v == 131 || v == 134) {
        Label2->setText(GetUseFileName(BEditProgressFileName));
    } else if ((v == 1 || v == 2) && AEditProgressFileName != BEditProgressFileName &&
               !BEditProgressFileName.isEmpty()) {
        // When reading, a second name gets its row if it is neither empty nor equal to the first.
        Label2->setText(GetUseFileName(BEditProgressFileName));
        rows = 1;
    } else if (rows == 2) {
        // Label2 is left for the caller, who fills it through ShowProgressLabel2 or directly; the
        // second name goes below it.
        Label3->setText(GetUseFileName(BEditProgressFileName));
    }
    for (QLabel* l : {Label1, Label2, Label3, Label4, Label5})
        l->adjustSize();
    if (rows == 0) {
        // A single row is centred in its panel: 44 pixels with a label of 18 put it at 13.
        Label1->move(8, std::max(0, (ExplanationPanel->height() - Label1->height()) / 2));
    } else {
        ShowLabelRows(rows);
    }
    // 4
    QString title = KindTitle(ProgressType);
    if (title.isEmpty())
        title = CanClose ? QStringLiteral("×ボタンをクリックするかBreakキーを押すとストップします。")
                         : QStringLiteral("処理を中断することはできません。");
    if (UndoType == 1) title = QStringLiteral(" Undo :") + title;
    if (UndoType == 2) title = QStringLiteral(" Redo :") + title;
    // Kept without the additions of GetCaption, because ShowMainCaption appends it and changeEvent
    // passes it to GetCaption again.
    TempCaption = title;
    setWindowTitle(GetCaption(TempCaption));
    // Fixes the height after all rows are in, so the user can drag the width alone.
    setFixedHeight(height());
}

// Centres the window on the calling control, or at the top of the screen while many files are
// being worked on. With neither a control nor that state the position is left to the system.
void TEditProgressForm::PlaceWindow() {
    const auto& manyFiles = EditProgressHost().ManyFilesWorking;
    const bool atTop = manyFiles && manyFiles();
    if (atTop) {
        QScreen* screen = CallControl ? CallControl->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        const QRect area = screen->availableGeometry();
        // Uses the frame and not the client width, so the border counts: a frame of 620 on an area
        // 1920 wide starts 650 from its left edge.
        move(area.left() + (area.width() - frameGeometry().width()) / 2, area.top());
    } else if (CallControl) {
        SetPosOnControl(this, CallControl);
    }
}

// Leaves the window where it is on its first show when the main window is minimized and a window
// of this program is active; otherwise raises it.
void TEditProgressForm::BringToFront() {
    QWidget* main = MirezaDatas().MainForm;
    if (FirstShow && main && main->isMinimized() && QApplication::activeWindow()) return;
    raise();
}

// Runs on every show, including the return after a message box, so each step here must bear
// repetition.
void TEditProgressForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // Stays set after a hide. StopProgress and Finalize_Progress read it to choose their pauses.
    EverShown = true;
    EditProgressClock().Wait(50);
    MirezaDatas().KeyRepeating = false;
    // A drag under way in an editor would keep receiving the mouse, and clicks on this window
    // would not arrive.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    EditorsDatas().EditProgressShowing = true;
    BringToFront();
    PlaceWindow();
    // The constructor set the wait cursor; the arrow tells the user that this window can be
    // operated.
    setCursor(Qt::ArrowCursor);
    // StopProgress builds the main window's title from this value after the progress captions.
    MirezaDatas().TempCaption = ProgramIdentity().InternalName;
}

void TEditProgressForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // Activation raises the window and renews its title. Returning from the minimized state renews
    // the title too, but not before ShowCaptions has set one.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow()) {
        BringToFront();
        setWindowTitle(GetCaption(TempCaption));
        EditProgressDatas().EditingFormActivated = true;
    } else if (Event->type() == QEvent::WindowStateChange && !isMinimized() && !TempCaption.isEmpty()) {
        setWindowTitle(GetCaption(TempCaption));
    }
}

// ---- the user's stop ----

void TEditProgressForm::RequestStop() {
    // Asks the user and then just sets flags: the operation learns of the stop at its next step,
    // when the free ShowProgress turns a false Result into Stop. If stopping is not allowed there
    // is a beep and no question.
    if (!CanClose) {
        DoMessageBeep(0x40);
        return;
    }
    if (MessageDlgCenterPos(QStringLiteral("処理を中止しますか?"), mtConfirmation, mbYesNo, mbYes, this) ==
        mrYes) {
        // Marks a stop by the user, for which StopProgress waits a shorter time.
        PowerStop = true;
        Result = false;
    }
}

void TEditProgressForm::closeEvent(QCloseEvent* Event) {
    // The window never closes itself: the operation decides when it ends.
    Event->ignore();
    RequestStop();
}

void TEditProgressForm::keyPressEvent(QKeyEvent* Event) {
    // The Pause key is the one the hint calls Break.
    if (Event->key() == Qt::Key_Pause) {
        RequestStop();
    } else if (Event->key() == Qt::Key_F8 && Event->modifiers() == Qt::NoModifier) {
        Set_DoShowAllLabel();
    } else if (Event->text() == QStringLiteral("+")) {
        // Width moves in steps of 5 pixels. The minus key ends at the minimum width; the height is
        // not touched.
        resize(width() + 5, height());
    } else if (Event->text() == QStringLiteral("-")) {
        resize(std::max(minimumWidth(), width() - 5), height());
    }
    Event->accept(); // every key stays with the window (Escape does not close it)
}

void TEditProgressForm::contextMenuEvent(QContextMenuEvent* Event) {
    PopupMenu1->popup(Event->globalPos());
}

// ---- the end ----

void TEditProgressForm::StopProgress() {
    // 1
    IsLast = true;
    // A step of 0 adds nothing but triggers a last refresh. IsLast lets it pass the time limit and
    // rewrite all time labels, unless the run had already reached its total.
    SetProgressStep(0);
    Finish = true;
    EditProgressTimer->stop();
    EditorsDatas().EditProgressShowing = false;
    // 2
    // The pause lets the user read a window that showed; nothing showed, nothing to read.
    const bool showing = isVisible();
    // A visible window stays 3 seconds, or 1.2 after the user's stop. One that showed earlier but
    // is hidden now gets half a second, unless undo or find next is running. A window that did not
    // show costs no wait.
    if (showing)
        EditProgressClock().Wait(PowerStop ? 1200 : 3000);
    else if (EverShown && !MirezaDatas().UndoOrFindNextRunning)
        EditProgressClock().Wait(500);
    // 3
    if (MirezaDatas().TempCaption.isEmpty()) MirezaDatas().TempCaption = ProgramIdentity().InternalName;
    // Replaces the last progress caption, which would otherwise remain in the title bar.
    if (QWidget* main = MirezaDatas().MainForm) main->setWindowTitle(GetCaption(MirezaDatas().TempCaption));
    if (ShowType == 2 && EditProgressHost().SetViewerCaption)
        EditProgressHost().SetViewerCaption(TempViewCaption);
    // 4
    DoShowForm = false;
    // The form still exists after this and Finalize_Progress deletes it. DoShowForm is false by
    // now, so late calls of the free ShowProgress and the ShowSaveSize methods do nothing.
    hide();
}

// ---- labels the callers set ----

void TEditProgressForm::SetLabelData(uint8_t AState2Type, uint8_t ASpeed2Type, uint8_t AState3Type,
                                     uint8_t ASpeed3Type, int64_t AState2_Data, int64_t AState2_Data_1,
                                     int64_t AState3_Data, int64_t AState3_Data_1) {
    // Stores formats and numbers for the next refresh and writes no label itself. The third number
    // of each row and the fourth of the third row keep their values.
    State2LabelType = AState2Type;
    Speed2LabelType = ASpeed2Type;
    State3LabelType = AState3Type;
    Speed3LabelType = ASpeed3Type;
    State2Label_Data = AState2_Data;
    State2Label_Data_1 = AState2_Data_1;
    State3Label_Data = AState3_Data;
    State3Label_Data_1 = AState3_Data_1;
}

// Writes the size and line rows at once, for kinds whose rows ShowCounters leaves alone. The
// numbers are also stored, since the speed rows are computed from them.
void TEditProgressForm::ShowSaveSizeA(int64_t TotalSaveSize, int64_t TotalSaveReturn) {
    if (!DoShowForm) return;
    State2Label_Data = FileSize_KB(TotalSaveSize);
    State3Label_Data = TotalSaveReturn;
    if (State2_Visible) State2LabelA->setText(N(FileSize_KB(TotalSaveSize)) + QStringLiteral(" KB"));
    if (State3_Visible) State3LabelA->setText(N(TotalSaveReturn) + QStringLiteral(" 行"));
}

// Shows the lines as done of total, such as "20 / 500 行", and takes the line speed from the done
// part.
void TEditProgressForm::ShowSaveSizeB(int64_t TotalSaveSize, int64_t SaveReturn, int64_t TotalSaveReturn) {
    if (!DoShowForm) return;
    State2Label_Data = FileSize_KB(TotalSaveSize);
    State3Label_Data = SaveReturn;
    if (State2_Visible) State2LabelA->setText(N(FileSize_KB(TotalSaveSize)) + QStringLiteral(" KB"));
    if (State3_Visible)
        State3LabelA->setText(N(SaveReturn) + QStringLiteral(" / ") + N(TotalSaveReturn) + " 行");
}

// The size that drives the speed is passed apart from the size on display, so the two may count
// differently. With ShowBoth and a size below its total the row reads "512 / 2,048 KB", otherwise
// the size alone.
void TEditProgressForm::ShowSaveSizeC(bool ShowBoth, int64_t SpeedSaveSize, int64_t SaveSize,
                                      int64_t TotalSaveSize, int64_t SaveReturn, int64_t TotalSaveReturn) {
    if (!DoShowForm) return;
    State2Label_Data = FileSize_KB(SpeedSaveSize);
    State3Label_Data = SaveReturn;
    if (State2_Visible)
        State2LabelA->setText(ShowBoth && SaveSize < TotalSaveSize
                                  ? N(FileSize_KB(SaveSize)) + QStringLiteral(" / ") +
                                        N(FileSize_KB(TotalSaveSize)) + " KB"
                                  : N(FileSize_KB(SaveSize)) + QStringLiteral(" KB"));
    if (State3_Visible)
        State3LabelA->setText(N(SaveReturn) + QStringLiteral(" / ") + N(TotalSaveReturn) + " 行");
}

// Shows a single size, which also drives the speed, with the lines as done of total.
void TEditProgressForm::ShowSaveSizeD1(int64_t SaveSize, int64_t SaveReturn, int64_t TotalSaveReturn) {
    if (!DoShowForm) return;
    State2Label_Data = FileSize_KB(SaveSize);
    State3Label_Data = SaveReturn;
    if (State2_Visible) State2LabelA->setText(N(FileSize_KB(SaveSize)) + QStringLiteral(" KB"));
    if (State3_Visible)
        State3LabelA->setText(N(SaveReturn) + QStringLiteral(" / ") + N(TotalSaveReturn) + " 行");
}

// Shows a current part and the whole together: "1 ； 5 KB" for the sizes and "10 / 20 ； 110 / 200
// 行" for the lines. The speeds are taken from the whole, so they do not fall back when a new part
// begins.
void TEditProgressForm::ShowSaveSizeD2(int64_t SaveSize, int64_t TotalSaveSize, int64_t CurSaveReturn,
                                       int64_t CurTotalSaveReturn, int64_t SaveReturn,
                                       int64_t TotalSaveReturn) {
    if (!DoShowForm) return;
    State2Label_Data = FileSize_KB(TotalSaveSize);
    State3Label_Data = SaveReturn;
    if (State2_Visible)
        State2LabelA->setText(N(FileSize_KB(SaveSize)) + QStringLiteral(" ； ") +
                              N(FileSize_KB(TotalSaveSize)) + " KB");
    if (State3_Visible)
        State3LabelA->setText(N(CurSaveReturn) + QStringLiteral(" / ") + N(CurTotalSaveReturn) +
                              QStringLiteral(" ； ") + N(SaveReturn) + QStringLiteral(" / ") +
                              N(TotalSaveReturn) + " 行");
}

// The index is printed as given, so callers pass it counted from 1: 2 and 5 give " 2 / 5 : ".
QString TEditProgressForm::GetSerialNumber(int64_t AIndex, int64_t ACount) {
    return QStringLiteral(" ") + N(AIndex) + QStringLiteral(" / ") + N(ACount) + QStringLiteral(" : ");
}

// The folder is dropped and a size of 0 or less is left out: More with index 3, no size and
// C:/x/a.txt gives "追加： No.3 : a.txt". The size is printed with KB and not converted.
QString TEditProgressForm::GetNumberFileName(bool More, int32_t AIndex, int64_t AFileSize,
                                             const QString& AFileName) {
    QString s = QStringLiteral(" No.") + N(AIndex) + QStringLiteral(" : ") + QFileInfo(AFileName).fileName();
    if (AFileSize > 0) s += QStringLiteral(" : 最大：2GB = ") + N(AFileSize) + QStringLiteral(" KB");
    return More ? QStringLiteral("追加：") + s : s;
}

// Shortens a name by the user's options for this window. Without an option object the result is
// empty.
QString TEditProgressForm::GetUseFileName(const QString& AFileName) {
    const TCommonOptionValues* o = CommonOptionDatas().CommonOptionForm;
    if (!o) return {};
    // A local copy, so leaving out the number and the read-only mark does not alter the stored
    // options.
    TWindowNames names = o->FEditProgressWindowNames;
    names.Exclude(wnNumber);
    names.Exclude(wnReadOnlyMark);
    QString s;
    GetShortenFileName(AFileName, names, 0, o->FEditProgressShortFolderNameLen,
                       o->FEditProgressShortFileNameLen, o->FEditProgressNameNumberForwardStr,
                       o->FEditProgressNameNumberBackwardStr, o->FEditProgressNameReadOnlyForwardStr,
                       o->FEditProgressNameReadOnlyBackwardStr, s);
    return s;
}

// ---- the editor core's helpers ----

TEditProgressForm* RecordedEditProgress() {
    // The innermost window is the one made last; null when none is recorded.
    return RecordedStack().empty() ? nullptr : RecordedStack().back();
}

// Hides the window without ending it: it stays recorded and its owner still has to finalize it.
void CloseRecordedEditProgress() {
    TEditProgressForm* f = RecordedEditProgress();
    if (f && f->isVisible()) f->hide();
}

// Passing null returns Create_Progress to building the plain form.
void SetEditProgressFactory(TEditProgressForm* (*Factory)()) {
    progressFactory = Factory;
}

bool Create_Progress(TEditProgressForm*& Form, const QString& Routine) {
    // Cleared first, so the caller's old pointer cannot be mistaken for a new form if creation
    // fails.
    Form = nullptr;
    try {
        if (progressFactory) {
            Form = progressFactory();
        } else {
            GetOwnerHandle(MirezaDatas().MainForm);
            Form = new TEditProgressForm;
        }
    } catch (const std::bad_alloc&) {
        Form = nullptr;
    }
    if (!Form) Error_CreateObject(QStringLiteral("Editors"), Routine, QStringLiteral("TEditProgressForm"));
    // This flag makes the destructor restore the cursor, save the width and remove the form from
    // the stack.
    Form->recorded_ = true;
    RecordedStack().push_back(Form);
    return true;
}

// The call an operation makes for each step. It does nothing when progress is off, the form is
// null or the form has already been stopped.
void ShowProgress(bool DoShow, TEditProgressForm* Form, bool& Stop, int64_t Step) {
    if (!DoShow || !Form || !Form->DoShowForm) return;
    Form->SetProgressStep(Step);
    // Stop stays set once it is true; a Result that turns true again does not take it back.
    if (!Stop) Stop = !Form->Result;
}

// Takes the pointer by reference and clears it, so a second call has no effect. Without DoShow the
// form is deleted with no last refresh and no pause from StopProgress.
void Finalize_Progress(bool DoShow, TEditProgressForm*& Form) {
    if (!Form) return;
    if (DoShow) Form->StopProgress();
    // Read before the delete, since the short wait afterwards depends on it and the form is gone
    // by then.
    const bool shown = Form->EverShown;
    delete Form;
    Form = nullptr;
    if (shown) EditProgressClock().Wait(50);
}

// Fills the caller's row with the file now being inserted. Index counts from 0 and the display
// from 1, so index 1 of 5 files reads " 2 / 5 : " and the name. Other insert types leave the row
// unchanged.
void ShowProgressLabel2(TCustomEditor* Editor, TEditProgressForm* Form,
                        const std::vector<TSerialFilesListInfo>& List, int32_t Index) {
    if (!Form || !Editor || !Editor->FCommon || Index < 0 || Index >= int32_t(List.size())) return;
    const TFileInsertType t = Editor->FCommon->C_FileInsertType;
    const QString name = TEditProgressForm::GetUseFileName(List[size_t(Index)].SFL_FileName);
    if (t == fitSingle)
        Form->Label2->setText(name);
    else if (t == fitPlural || t == fitDivided)
        Form->Label2->setText(TEditProgressForm::GetSerialNumber(Index + 1, int64_t(List.size())) + name);
    else
        return;
    // The text changed after ShowCaptions had sized the labels, so the label must be sized again
    // or a longer name would be cut.
    Form->Label2->adjustSize();
}

// Adds up the sizes and removes from the list every file that is missing, unreadable or empty, so
// later steps work on files with content. The caller's list is changed in place.
bool CalcSerialFilesInfo(TCustomEditor* Editor, TSerialFilesInfo& Info) {
    // The size is read without touching the file's attributes.
    Info.SF_FileSize = 0;
    auto& files = Info.SF_SerialFiles;
    for (size_t i = 0; i < files.size();) {
        const QFileInfo fi(files[i].SFL_FileName);
        const int64_t size = fi.exists() && fi.isFile() && fi.isReadable() ? fi.size() : 0;
        Info.SF_FileSize += size;
        // After an erase the next file stands at the same index, so i moves on just when the file
        // is kept.
        if (size == 0)
            files.erase(files.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    const bool wrapped = Editor && Editor->FCommon && Editor->FCommon->C_WordWrap;
    // Progress is worth showing above 1 MB, or above 512 KB with word wrap. A total of exactly the
    // limit does not count.
    Info.SF_DoShow = Info.SF_FileSize > (wrapped ? 524288 : 1048576);
    if (files.empty()) {
        // Reached when the list was empty from the start or lost all its entries; the user is told
        // and the caller must not go on reading.
        DoMessageBeep(0x30);
        MessageDlgCenterPos(QStringLiteral("読み込むファイルが存在しません。"), mtInformation, mbOKOnly, mbOK,
                            Editor ? Editor->GetEditControl() : nullptr);
        return false;
    }
    return true;
}

// Moves AIndex and AFileName forward to the first file that exists and is not binary, and returns
// its character code and line end setting. With a missing first, a binary second and a text third
// entry, index 0 ends at 2. An empty AFileName afterwards means that none was found. An index
// beyond the list leaves the name as it was.
void GetFilesListInfo(const std::vector<TSerialFilesListInfo>& List, int32_t& AIndex, QString& AFileName,
                      TCharacterCodeType& ACharCode, int32_t& ALineEndCodeSet) {
    ACharCode = ccNone;
    ALineEndCodeSet = -1;
    const int32_t count = int32_t(List.size());
    while (AIndex < count) {
        while (!QFileInfo::exists(AFileName)) {
            if (AIndex + 1 < count) {
                ++AIndex;
                AFileName = List[size_t(AIndex)].SFL_FileName;
            } else {
                AFileName.clear();
                break;
            }
        }
        if (AFileName.isEmpty()) return;
        ACharCode = List[size_t(AIndex)].SFL_CharCode;
        ALineEndCodeSet = List[size_t(AIndex)].SFL_LineEndCodeSet;
        if (ACharCode != ccBinary) return;
        // The last entry is binary too, so the name is cleared as the sign that nothing is left to
        // read.
        if (AIndex + 1 >= count) {
            AFileName.clear();
            return;
        }
        ++AIndex;
        AFileName = List[size_t(AIndex)].SFL_FileName;
    }
}

// Adds or subtracts the counts of a block of text to keep the stored end position in step without
// counting again. Removing 10 characters, 2 lines and 1 return lowers the three values by 10, 2
// and 1. The same block added and then removed leaves them unchanged.
void ResetLastInfo(TCustomEditor* Editor, TStrMass* Mass, bool Add) {
    if (!Editor || !Editor->FCommon || !Mass) return;
    TCommonData& c = *Editor->FCommon;
    const int64_t sign = Add ? 1 : -1;
    c.C_LastCharIndex += sign * Mass->CharCount;
    c.C_LastLine += sign * Mass->LineCount;
    c.C_LastReturnCharY += sign * Mass->ReturnCount;
}
