/*
 * Shows the progress of a running search and lets the user stop it or skip a folder or file. The
 * form does not touch the search's work directly: its buttons and keys set flags on the search
 * object, which the search has to look at itself. Each ordinary show resets the form for a new
 * run, a confirmed stop swaps the run buttons for Close, and closing stores the width for the next
 * form. The window's caption can also be mirrored to the main window at a limited rate.
 */
#include "SearchProgressF.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

#include "M_Searchs.h"
#include "Search_Datas.h"
#include "foundation/FormFit.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_ProgressAside.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Clock.h"
#include "platform/Tuning.h"

namespace {
constexpr int kMinWidth = 450, kShortHeight = 245;

QLabel* MakeLabel(QWidget* owner, const char* name, const QString& caption = QString()) {
    auto* l = new QLabel(caption, owner);
    l->setObjectName(QString::fromUtf8(name));
    return l;
}
QPushButton* MakeButton(QWidget* owner, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, owner);
    b->setObjectName(QString::fromUtf8(name));
    // Push buttons in a QDialog are auto-default otherwise, and Enter could then click one of
    // them.
    b->setAutoDefault(false);
    return b;
}
} // namespace

TSearchProgressForm::TSearchProgressForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SearchProgressForm"));
    setWindowTitle(QStringLiteral("ファイル検索中..."));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    FitToTextOnEveryShow(this);
    auto* grid = new QGridLayout;
    // Pointers to the label members, so that one loop can create and store them. This table, names
    // and captions are matched by index and must keep the same order and the same 10 entries.
    const std::pair<QLabel**, QLabel**> rows[] = {
        {&DSLFolderLabel, &DSLFolderNameLabel},     {&SearchWordTitleLabel, &SearchWordLabel},
        {&ReplaceWordTitleLabel, &ReplaceWordLabel}, {&SearchDirTitleLabel, &SearchDirLabel},
        {&FileTitleLabel, &SearchFileLabel},        {&SizeLabel, &SearchSizeLabel},
        {&ProgressLabel, &SearchProgressLabel},     {&CountTitleLabel, &SearchWordCountLabel},
        {&SearchFileTitleLabel, &SearchFileCountLabel}, {&SearchTimeTitleLabel, &SearchTimeCountLabel}};
    const char* names[][2] = {{"DSLFolderLabel", "DSLFolderNameLabel"},     {"SearchWordTitleLabel", "SearchWordLabel"},
                              {"ReplaceWordTitleLabel", "ReplaceWordLabel"}, {"SearchDirTitleLabel", "SearchDirLabel"},
                              {"FileTitleLabel", "SearchFileLabel"},        {"SizeLabel", "SearchSizeLabel"},
                              {"ProgressLabel", "SearchProgressLabel"},     {"CountTitleLabel", "SearchWordCountLabel"},
                              {"SearchFileTitleLabel", "SearchFileCountLabel"},
                              {"SearchTimeTitleLabel", "SearchTimeCountLabel"}};
    const QString captions[] = {QStringLiteral("FSLフォルダ ："),    QStringLiteral("検索文字列 ："),
                                QStringLiteral("置換文字列 ："),     QStringLiteral("検索フォルダ ："),
                                QStringLiteral("検索ファイル ："),   QStringLiteral("ファイルサイズ ："),
                                QStringLiteral("検索進行状況 ："),   QStringLiteral("検索文字列数 ："),
                                QStringLiteral("検索ファイル数 ："), QStringLiteral("経過時間 ：")};
    for (int i = 0; i < 10; ++i) {
        *rows[i].first = MakeLabel(this, names[i][0], captions[i]);
        *rows[i].second = MakeLabel(this, names[i][1]);
        (*rows[i].second)->setTextFormat(Qt::PlainText);
        grid->addWidget(*rows[i].first, i, 0, Qt::AlignRight);
        grid->addWidget(*rows[i].second, i, 1);
    }
    grid->setColumnStretch(1, 1);
    WinSizeLabel = MakeLabel(this, "WinSizeLabel", QStringLiteral("ウィンドウ幅可変(+,-)"));
    CloseBtn = MakeButton(this, "CloseBtn", QStringLiteral("閉じる(Esc)"));
    SkipSearchDirBtn = MakeButton(this, "SkipSearchDirBtn", QStringLiteral("スキップフォルダ(PgDn)"));
    SkipSearchFileBtn = MakeButton(this, "SkipSearchFileBtn", QStringLiteral("スキップファイル(→)"));
    BreakBtn = MakeButton(this, "BreakBtn", QStringLiteral("中止(Break)"));
    CloseBtn->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(WinSizeLabel);
    buttons->addStretch();
    // The focus normally rests on one of these buttons, so key events reach them before the form;
    // the filter lets the form handle them first.
    for (QPushButton* b : {CloseBtn, SkipSearchDirBtn, SkipSearchFileBtn, BreakBtn}) {
        buttons->addWidget(b);
        b->installEventFilter(this);
    }
    connect(CloseBtn, &QPushButton::clicked, this, &TSearchProgressForm::ClickCloseBtn);
    connect(BreakBtn, &QPushButton::clicked, this, &TSearchProgressForm::ClickBreakBtn);
    connect(SkipSearchDirBtn, &QPushButton::clicked, this, &TSearchProgressForm::ClickSkipDirBtn);
    connect(SkipSearchFileBtn, &QPushButton::clicked, this, &TSearchProgressForm::ClickSkipFileBtn);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(buttons);

    SizeRegPath = MirezaRegis().ControlsPath + QStringLiteral("SearchProgress\\");
    int32_t width = 600;
    if (TRegistry* reg = AppRegistry(); reg && !MirezaRegis().ControlsPath.isEmpty() && reg->OpenKey(SizeRegPath, false)) {
        width = IntegerRead(QStringLiteral("ClientWidth"), 600);
        reg->CloseKey();
    }
    // A width stored on a larger screen that this one cannot show is not taken.
    QRect area;
    GetScreenClientRect(area);
    // A width of 0 or less also falls back to 600, while a small positive one is raised below: 300
    // stored opens at 450.
    if (width <= 0 || width > area.width()) width = 600;
    setMinimumWidth(kMinWidth);
    setMinimumHeight(kShortHeight);
    setMaximumHeight(266);
    resize(std::max(width, kMinWidth), kShortHeight);
    setCursor(Qt::WaitCursor);
    SP_Interval = 200;
    DidStop = false;
    // The callback shows the window again in the middle of a run. restoring_ makes showEvent leave
    // the buttons, DidStop and the search's stop flag as they are.
    RegisterProgressWindow(this, [this](QWidget*, bool) {
        restoring_ = true;
        show();
        restoring_ = false;
    });
}

TSearchProgressForm::~TSearchProgressForm() {
    // The registered callback holds a pointer to this form, so it must be gone before the form is.
    UnregisterProgressWindow(this);
    // The shared pointer is cleared only if it still names this form; one that already names
    // another form stays.
    if (SearchRunDatas().SearchProgressForm == this) SearchRunDatas().SearchProgressForm = nullptr;
}

// A search set on the form takes precedence over the shared one. The result can be null, and
// callers check for that.
TSearch* TSearchProgressForm::SearchObject() const { return Search ? Search : SearchState().SearchObject; }

// A Clock set on the form replaces the monotonic time in milliseconds.
int64_t TSearchProgressForm::Tick() const { return Clock ? Clock() : plat::MonotonicMs(); }

bool TSearchProgressForm::FolderSearchShowing() const {
    const TSearch* s = SearchObject();
    return s && s->DiskSearching && isVisible() && isActiveWindow();
}

// 0 also covers the focus being on CloseBtn.
int TSearchProgressForm::FocusedButton() const {
    if (BreakBtn->hasFocus()) return 1;
    if (SkipSearchDirBtn->hasFocus()) return 2;
    if (SkipSearchFileBtn->hasFocus()) return 3;
    return 0;
}

// isVisibleTo(this) tells whether the button itself was hidden, even while the whole form is not
// on screen; isVisible would be false then.
bool TSearchProgressForm::SkipDirVisible() const { return SkipSearchDirBtn->isVisibleTo(this); }
bool TSearchProgressForm::SkipFileVisible() const { return SkipSearchFileBtn->isVisibleTo(this); }
QWidget* TSearchProgressForm::Form() const { return const_cast<TSearchProgressForm*>(this); }

// Only raises the flag and returns at once, without waiting for the search to end.
void TSearchProgressForm::StopSearch() {
    if (TSearch* s = SearchObject()) s->StopSearching = true;
}

void TSearchProgressForm::ShowStopped() {
    CloseBtn->show();
    BreakBtn->hide();
    SkipSearchDirBtn->hide();
    SkipSearchFileBtn->hide();
    unsetCursor();
}

// Any answer but Yes leaves the run and the buttons unchanged. After Yes the form stays open with
// only the Close button, and DidStop lets closeEvent pass without asking again.
void TSearchProgressForm::ClickBreakBtn() {
    try {
        if (MessageDlgCenterPos(QStringLiteral("ディスク検索を中止しますか?"), mtConfirmation, mbYesNo, mbYes, this) !=
            mrYes)
            return;
        StopSearch();
        ShowStopped();
        DidStop = true;
    } catch (const std::exception& e) {
        Message_Error(ErrorReportText(QStringLiteral("SearchProgressF"), QStringLiteral("ClickBreakBtn"), e), this);
    }
}

void TSearchProgressForm::ClickSkipDirBtn() {
    // Keys reach this method as well as clicks, so the visibility test keeps a skip from being
    // requested for a kind of search that does not offer it.
    if (TSearch* s = SearchObject(); s && SkipDirVisible()) s->SkipSearchDir = true;
}

void TSearchProgressForm::ClickSkipFileBtn() {
    if (TSearch* s = SearchObject(); s && SkipFileVisible()) s->SkipSearchFile = true;
}

void TSearchProgressForm::ClickCloseBtn() {
    // close() runs closeEvent before it returns, so the mark is needed just for this call.
    // Clearing it lets a later close from the title bar ask again.
    closing_ = true;
    close();
    closing_ = false;
}

void TSearchProgressForm::SetMainFormCaption() {
    QWidget* main = MirezaDatas().MainForm;
    if (!main) return;
    main->setWindowTitle(windowTitle());
    copiedCaption_ = windowTitle();
    // The main window's title is read back after the copy, and later comparisons use this value to
    // notice that someone else changed it.
    mainCaptionAfterCopy_ = main->windowTitle();
    captionCopyTick_ = Tick();
}

// Copies the caption again when either window's title has changed since the last copy, but not
// sooner than the interval allows. With an interval of 250 and a copy at 1000, a call at 1249 does
// nothing and one at 1250 copies. A time earlier than the last copy counts as due, so a clock set
// back cannot block the caption.
void TSearchProgressForm::KeepMainFormCaption() {
    const QWidget* main = MirezaDatas().MainForm;
    if (!main) return;
    if (main->windowTitle() == mainCaptionAfterCopy_ && windowTitle() == copiedCaption_) return;
    const int64_t now = Tick();
    if (now >= captionCopyTick_ && now - captionCopyTick_ < plat::Tuned().ProgressCaptionIntervalMs) return;
    SetMainFormCaption();
}

void TSearchProgressForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Everything below starts a new run and would undo a stop already asked for if it ran when the
    // window is merely shown again.
    if (restoring_) return;
    MirezaDatas().ProgressWindowShowing = true;
    SearchRunDatas().SearchProgressShowing = true;
    setCursor(Qt::WaitCursor);
    DidStop = false;
    BreakBtn->show();
    CloseBtn->hide();
    const TSearch* s = SearchObject();
    const uint8_t type = s ? s->SearchObjectType : 0;
    // Type 0, or no search at all, offers no skipping; types 1 to 10 offer skipping a file; from
    // 11 on a folder can be skipped too.
    SkipSearchDirBtn->setVisible(type > 10);
    SkipSearchFileBtn->setVisible(type != 0);
    // A stop left over from an earlier run would otherwise end this one.
    if (TSearch* o = SearchObject()) o->StopSearching = false;
    // The first button on offer takes the focus, so it is the skip-file button, or BreakBtn when
    // the type is 0. This decides which shortcut works at first, since ButtonKey ties each key to
    // its own button.
    for (QPushButton* b : {SkipSearchFileBtn, BreakBtn, CloseBtn})
        if (b->isVisibleTo(this)) {
            b->setFocus();
            break;
        }
}

void TSearchProgressForm::closeEvent(QCloseEvent* event) {
    // The title bar's close during a run asks first; Close, a confirmed stop or the end close at once.
    if (!closing_ && !DidStop && !CloseBtn->isVisibleTo(this)) {
        // The close is refused before the question is put. Even a Yes leaves the window open here;
        // the next close then goes through because DidStop is set.
        event->ignore();
        ClickBreakBtn();
        return;
    }
    // Reached only when the window really closes; the constructor of the next form reads this
    // width.
    if (TRegistry* reg = AppRegistry(); reg && !MirezaRegis().ControlsPath.isEmpty() && reg->OpenKey(SizeRegPath, true)) {
        reg->WriteInteger(QStringLiteral("ClientWidth"), width());
        reg->CloseKey();
    }
    MirezaDatas().ProgressWindowShowing = false;
    SearchRunDatas().SearchProgressShowing = false;
    event->accept();
    hide();
}

// Changes the width by 5 per key, down to kMinWidth: from 452, "-" gives 450. Returns whether the
// text was one of the two size keys.
bool TSearchProgressForm::SizeKey(const QString& Text) {
    if (Text == QStringLiteral("+")) {
        resize(width() + 5, height());
        return true;
    }
    if (Text == QStringLiteral("-")) {
        resize(std::max(kMinWidth, width() - 5), height());
        return true;
    }
    return false;
}

// Serves keys that no button's filter has taken. QDialog's own handler is not called, so Escape
// does not dismiss the form here.
void TSearchProgressForm::keyPressEvent(QKeyEvent* event) {
    if (!SizeKey(event->text())) {
        switch (event->key()) {
        case Qt::Key_Pause:
            if (BreakBtn->isVisibleTo(this)) ClickBreakBtn();
            break;
        case Qt::Key_PageDown:
            if (SkipDirVisible()) ClickSkipDirBtn();
            break;
        case Qt::Key_Right:
            if (SkipFileVisible()) ClickSkipFileBtn();
            break;
        default:
            break;
        }
    }
    event->accept();
}

// A key acts only on the button that has the focus, for instance Page Down on SkipSearchDirBtn.
// Escape and Enter belong to CloseBtn alone, so they cannot end a run in progress. Returns false
// for any other pairing.
bool TSearchProgressForm::ButtonKey(QPushButton* Button, int Key) {
    if (Button == CloseBtn && (Key == Qt::Key_Escape || Key == Qt::Key_Return || Key == Qt::Key_Enter)) {
        ClickCloseBtn();
    } else if (Button == BreakBtn && Key == Qt::Key_Pause) {
        ClickBreakBtn();
    } else if (Button == SkipSearchDirBtn && Key == Qt::Key_PageDown) {
        ClickSkipDirBtn();
    } else if (Button == SkipSearchFileBtn && Key == Qt::Key_Right) {
        ClickSkipFileBtn();
    } else {
        return false;
    }
    return true;
}

bool TSearchProgressForm::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Characters only size the window; the buttons act on the key's release.
        SizeKey(k->text());
        // The press is swallowed whether or not it sized the window, so the button never sees it
        // and Space or Enter does not click it in Qt's usual way.
        return true;
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(event);
        // A key held down can send repeated releases; ignoring those gives one action per
        // keystroke, so holding Right skips one file and not several.
        if (!k->isAutoRepeat()) ButtonKey(button, k->key());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
