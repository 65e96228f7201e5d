// One table of display modes and commands over a real document window: no wrap, stored wrap, quick
// wrap, the column view, two panes as columns and panes divided above and below, each driven with
// real keys, the wheel, the scroll bar and the mouse. After every command it checks what the user
// sees: the caret stands on a row the pane shows and is drawn at its character, the status bar
// reports the caret's line, column, index and character, the line cursor stands on the caret row,
// the view does not move sideways or vertically while the caret stays inside it, and the text is
// what the command makes of it. Every pane measures with fixed widths (8 pixels a letter), so the
// rows and columns follow from the text alone: lines of 100 letters wrap at 30 into 30, 30, 30, 10.
#include "DocumentWindowFixture.h"
#include "ModalTestUtil.h"
#include "ViewTestSupport.h"
#include "editor/store/Search_Datas.h"
#include "foundation/M_ComboBoxes.h"
#include "search/M_Searchs.h"
#include "search/dialogs/JumpF.h"
#include "search/dialogs/SearchF.h"
#include "settings/WordWrapLength_FixF.h"
#include "shell/EditorMainF_StatusBar.h"
#include "textproc/CSV_FieldF.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <functional>
#include <iostream>
#include <optional>

using namespace testsupport;

namespace {

enum class Mode { NoWrap, StoredWrap, QuickWrap, Columns, Csv, Stacked };

constexpr int32_t kWrap = 30;   // wrap width in letters
constexpr int32_t kCell = 8;    // pixels of a letter
constexpr int kLines = 40;      // lines of the text document

const char* NameOf(Mode M) {
    switch (M) {
    case Mode::NoWrap: return "no wrap";
    case Mode::StoredWrap: return "stored wrap";
    case Mode::QuickWrap: return "quick wrap";
    case Mode::Columns: return "panes as columns";
    case Mode::Csv: return "column view";
    case Mode::Stacked: return "panes above/below";
    }
    return "?";
}

bool Wraps(Mode M) { return M == Mode::StoredWrap || M == Mode::QuickWrap; }

// Line i of the text document: "q" and two letters naming it, then the alphabet over and over up
// to 100 letters (one word: only the width breaks it; "q" and its two letters occur nowhere else).
QString TextLine(int I) {
    QString s = QStringLiteral("q") + QChar(char16_t(u'a' + I / 26)) + QChar(char16_t(u'a' + I % 26));
    while (s.size() < 100) s += QChar(char16_t(u'a' + s.size() % 26));
    return s;
}

QByteArray Document(Mode M) {
    QByteArray bytes;
    for (int i = 0; i < kLines; ++i)
        bytes += M == Mode::Csv ? QByteArray("r") + QByteArray::number(i).rightJustified(2, '0') + ",aaaa,bbbb\n"
                                : TextLine(i).toLatin1() + '\n';
    return bytes;
}

// The checks made after a command.
enum Check : uint32_t {
    cShown = 1,       // the caret is on a row the pane shows, drawn at that row's y
    cX = 2,           // the caret is drawn at its column's x
    cStatus = 4,      // the status bar tells the caret's line, column, index and character
    cLineCursor = 8,  // the line cursor is on the caret row
    cColumn = 16,     // the first column stays while the caret stays inside the view
    cView = 32,       // no pane scrolls while the caret moves to a row a pane showed
    cText = 64,       // the text is what the command makes it
    cCaret = 128,     // the caret is where the command puts it
    cEndLine = 256,   // the end-of-file line is drawn under the last row when that row is shown
};

const char* CheckName(uint32_t C) {
    switch (C) {
    case cShown: return "caret on a shown row";
    case cX: return "caret x";
    case cStatus: return "status bar";
    case cLineCursor: return "line cursor";
    case cColumn: return "first column";
    case cView: return "view kept";
    case cText: return "text";
    case cCaret: return "caret place";
    case cEndLine: return "end-of-file line";
    }
    return "?";
}

// Where a character index lies in display rows: the row counted from the document's first row
// and the column in it; at a wrapped row's end the same index also closes the row before.
struct Place {
    int64_t row = 0, line = 0;
    int32_t col = 0, lineCol = 0;
    bool rowEnd = false; // also the end of row - 1 (column kWrap)
};

struct Geometry {
    QString text;
    int32_t wrap = 0;
    std::vector<int64_t> lineStart, firstRow;

    Geometry(const QString& Text, int32_t Wrap) : text(Text), wrap(Wrap) {
        int64_t start = 0, row = 0;
        for (;;) {
            lineStart.push_back(start);
            firstRow.push_back(row);
            const int64_t end = text.indexOf(QChar(u'\n'), start);
            const int64_t len = (end < 0 ? text.size() : end) - start;
            row += wrap > 0 ? std::max<int64_t>(1, (len + wrap - 1) / wrap + (len > 0 && len % wrap == 0)) : 1;
            if (end < 0) break;
            start = end + 1;
        }
    }
    int64_t Lines() const { return int64_t(lineStart.size()); }
    int64_t RowOfLine(int64_t Line) const {
        return firstRow[size_t(std::clamp<int64_t>(Line, 0, Lines() - 1))];
    }
    Place At(int64_t Index) const {
        Place p;
        p.line = int64_t(std::upper_bound(lineStart.begin(), lineStart.end(), Index) - lineStart.begin()) - 1;
        p.lineCol = int32_t(Index - lineStart[size_t(p.line)]);
        p.row = firstRow[size_t(p.line)];
        p.col = p.lineCol;
        if (wrap > 0) {
            p.row += p.lineCol / wrap;
            p.col = p.lineCol % wrap;
            p.rowEnd = p.col == 0 && p.lineCol > 0;
        }
        return p;
    }
};

// What a pane showed.
struct PaneView {
    bool exists = false;
    int64_t firstRow = 0;
    int32_t rows = 0, usable = 0, scrollX = 0, cols = 0;
};

// What the window showed at one moment.
struct Seen {
    QString text;
    int64_t caret = 0;
    int active = 0;
    std::array<PaneView, 5> panes{};
    QStringList status;
};

// A document window in one display mode, its panes measuring with fixed widths.
struct Window {
    Mode mode;
    DocumentWindowFixture f;
    TFixedCharMeasurer measurer;
    TChildEditorForm* w = nullptr;

    explicit Window(Mode M) : mode(M) {}

    TEditors* Box() const { return w->ChildEditor; }
    TCustomEditor* Pane() const { return PaneOf(w); }
    TCommonData& C() const { return *w->Common(); }
    TEditorStatusBar* Bar() const { return f.main.findChild<TEditorStatusBar*>(QStringLiteral("EditorStatusBar")); }
    int Active() const { return Box()->ActiveEditorType(); }

    void Measure() {
        for (TUnitEditor* p : Box()->FEditor)
            if (p) p->SetMeasurer(&measurer);
        for (TUnitEditor* p : Box()->FEditor)
            if (p) p->SetCharSize(true);
        QCoreApplication::processEvents();
    }

    bool Open() {
        f.main.resize(720, 560);
        w = f.Open(QStringLiteral("docs/modes.txt"), Document(mode));
        if (!w) return false;
        Measure();
        switch (mode) {
        case Mode::StoredWrap:
        case Mode::QuickWrap:
            if (!WrapAt(kWrap, mode == Mode::QuickWrap)) return false;
            break;
        case Mode::Csv:
            w->CSV_Arrange_DialogPopItemClick();
            QCoreApplication::processEvents();
            if (!CSV_FieldDatas().CSV_FieldForm) return false;
            QTest::mouseClick(CSV_FieldDatas().CSV_FieldForm->AutoArrangeBtn, Qt::LeftButton);
            CSV_FieldDatas().CSV_FieldForm->close();
            QCoreApplication::processEvents();
            if (!C().C_CSV_Form) return false;
            break;
        case Mode::Columns:
            Box()->SetShowOption(TShowOptions(Box()->GetShowOption()).Include(soMultiColumn));
            f.main.DivideSingleWindow(Box(), wdHDouble, true);
            PlaceBorder();
            break;
        case Mode::Stacked:
            f.main.DivideSingleWindow(Box(), wdVDouble, true);
            PlaceBorder();
            break;
        default:
            break;
        }
        Measure();
        C().C_EditOption.Include(eoCanUndo);
        Box()->SetShowOption(TShowOptions(Box()->GetShowOption()).Include(soHorzLineCursor).Include(soEOFLine));
        QCoreApplication::processEvents();
        // The main window is active again after the set-up's dialogs, as on the desktop: its
        // shortcut keys reach the commands.
        f.main.activateWindow();
        (void)QTest::qWaitForWindowActive(&f.main);
        // Panes made by the division measured with their own fonts when they were first shown.
        Measure();
        if (Box()->FWinCount > 1) Box()->ChangeWindow(false);
        QCoreApplication::processEvents();
        Pane()->setFocus();
        Key(Qt::Key_Home, Qt::ControlModifier);
        return true;
    }

    // The border of a division follows the mouse until a click places it: in the middle.
    void PlaceBorder() {
        const QPoint mid(Box()->width() / 2, Box()->height() / 2);
        QTest::mouseMove(Box(), mid);
        QTest::mouseClick(Box(), Qt::LeftButton, Qt::NoModifier, mid);
        QCoreApplication::processEvents();
    }

    // "指定幅設定(&S)" answered with the width and the quick box.
    bool WrapAt(int32_t Width, bool Quick) {
        QAction* item = w->ChildMenuItem(QStringLiteral("CHI_WordWrapFixedWidthSet_Item"));
        if (!item) return false;
        ModalScript script({{QStringLiteral("WordWrapLength_FixForm"), [=](QWidget* d) {
                                 auto* form = static_cast<TWordWrapLength_FixForm*>(d);
                                 form->WordWrapLength_FixEdit->setText(QString::number(Width));
                                 form->DoWordWrapCheck->setChecked(true);
                                 form->QuickCheck->setChecked(Quick);
                                 QTimer::singleShot(0, [form] { QTest::mouseClick(form->OKBtn, Qt::LeftButton); });
                             }}});
        item->trigger();
        if (!QTest::qWaitFor([&] { return script.Done(); })) return false;
        QCoreApplication::processEvents();
        return C().C_ShowOption.Contains(soWordWrap) && C().C_DoQuickWordWrap == Quick;
    }

    void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier, int Times = 1) {
        for (int i = 0; i < Times; ++i) QTest::keyClick(Pane(), K, M);
        QCoreApplication::processEvents();
    }
    void Type(const QString& Text) {
        QTest::keyClicks(Pane(), Text);
        QCoreApplication::processEvents();
    }
    void Item(const char* Name) {
        QAction* a = w->ChildMenuItem(QString::fromLatin1(Name));
        if (!a) {
            ADD_FAILURE() << "no item " << Name;
            return;
        }
        a->trigger();
        QCoreApplication::processEvents();
    }
    void Wheel(int Notches) {
        TCustomEditor* p = Pane();
        const QPoint at(p->width() / 3, p->height() / 2);
        for (int k = 0; k < std::abs(Notches); ++k) {
            QWheelEvent e(at, p->mapToGlobal(at), QPoint(), QPoint(0, Notches > 0 ? -120 : 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(p, &e);
        }
        QCoreApplication::processEvents();
    }
    // A click on the vertical bar below its thumb: one page down. The columns share one bar, on
    // the last column.
    void BarPageDown() {
        QScrollBar* bar = Pane()->FVScrollBar;
        for (TUnitEditor* p : Box()->FEditor)
            if ((!bar || !bar->isVisible()) && p && p->FVScrollBar && p->FVScrollBar->isVisible()) bar = p->FVScrollBar;
        if (!bar || !bar->isVisible()) {
            ADD_FAILURE() << "no vertical bar";
            return;
        }
        // The part of the bar below the thumb, as the style lays it out; none when the bar is at
        // its end (the columns' shared bar once the last column shows the end).
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.subControls = QStyle::SC_All;
        opt.orientation = bar->orientation();
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = opt.sliderValue = bar->sliderPosition();
        opt.singleStep = bar->singleStep();
        opt.pageStep = bar->pageStep();
        const QRect below = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddPage, bar);
        if (below.isEmpty()) return;
        const QPoint at = below.center();
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }
    // The pixel of column Col on the pane's visible row Row.
    QPoint At(int Row, int Col) const {
        TCustomEditor* p = Pane();
        return QPoint(p->FMarginXA + Col * kCell + 2, p->FMarginY + Row * C().C_LineHeight + 2);
    }
    void AltDrag(QPoint From, QPoint To) {
        TCustomEditor* p = Pane();
        QTest::mousePress(p, Qt::LeftButton, Qt::AltModifier, From);
        for (const QPoint& q : {QPoint((From.x() + To.x()) / 2, (From.y() + To.y()) / 2), To}) {
            QMouseEvent ev(QEvent::MouseMove, q, p->mapToGlobal(q), Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
            QCoreApplication::sendEvent(p, &ev);
        }
        QTest::mouseRelease(p, Qt::LeftButton, Qt::AltModifier, To);
        QCoreApplication::processEvents();
    }
    void FindNext(const QString& Word) {
        TSearchDatas d;
        d.sdOriginalSearchWord = d.sdUseOriginalSearchWord = Word;
        d.sdSearchType = int32_t(TSearchType::stSearch);
        d.sdForwardSearching = true;
        SearchState().SearchData_Temp = d;
        Item("CHI_RackSearchInfoApplyItem");
        QTest::keyClick(Pane(), Qt::Key_F3);
        QCoreApplication::processEvents();
    }
    // The jump dialog: to logical line Line (from 1).
    void JumpToLine(int Line) {
        f.main.JumpPosItemClick();
        QCoreApplication::processEvents();
        TJumpForm* form = SearchFormDatas().JumpForm;
        if (!form) {
            ADD_FAILURE() << "no jump dialog";
            return;
        }
        const int kind = form->KindComboBox->findText(Wraps(mode) ? QStringLiteral("段落行") : QStringLiteral("通し行"));
        if (kind >= 0) {
            form->KindComboBox->setCurrentIndex(kind);
            form->KindComboBoxChange();
        }
        form->MethodComboBox->setCurrentIndex(0);
        form->MethodComboBoxChange();
        form->ComboBox1->setFocus();
        form->ComboBox1->lineEdit()->selectAll();
        QTest::keyClicks(form->ComboBox1, QString::number(Line));
        QTest::mouseClick(form->JumpBtn, Qt::LeftButton);
        form->close();
        QCoreApplication::processEvents();
        Pane()->setFocus();
    }

    Geometry Geo(const QString& Text) const { return Geometry(Text, Wraps(mode) ? kWrap : 0); }

    Seen Look() {
        Seen s;
        s.text = DocText(w);
        s.caret = C().C_CurCharIndex;
        s.active = Active();
        const Geometry g = Geo(s.text);
        for (int i = 1; i <= 4; ++i) {
            TUnitEditor* p = Box()->FEditor[size_t(i)];
            if (!p || !p->isVisible()) continue;
            PaneView& v = s.panes[size_t(i)];
            v.exists = true;
            v.firstRow = mode == Mode::QuickWrap
                             ? g.RowOfLine(p->FFirstQuickWordWrapReturnCharY) + p->FVisibleFirstQuickWordWrapLine
                             : p->FVisibleFirstLine;
            // Rows inside the pane, and those above its lowest usable y (FClientHeight -
            // C_LineHeight - 1), which an edit does not scroll away from.
            v.rows = int32_t((p->FClientHeight - p->FMarginY) / C().C_LineHeight);
            v.usable = int32_t((p->FClientHeight - p->FMarginY - 1) / C().C_LineHeight);
            v.scrollX = p->FCurrentScrollX;
            v.cols = (p->FClientWidth - p->FMarginX) / kCell;
        }
        if (TEditorStatusBar* bar = Bar())
            for (const QString& t : bar->Texts) s.status << t;
        return s;
    }
};

// One command of the table: what it does and what it must make of the text and the caret.
struct Command {
    const char* name;
    std::function<void(Window&)> setup; // not checked
    std::function<void(Window&)> act;
    // The expected text from the text and caret before; nullopt: unchanged.
    std::function<std::optional<QString>(const QString&, int64_t)> edit;
    // The expected caret from what was seen before and after; -1: not checked.
    std::function<int64_t(const Seen&, const Seen&, const Window&)> caret;
    bool keepsView; // a move or edit that must not scroll while its target row was shown
    bool csvOnly = false;  // a rule of the column view alone
    bool lineRows = false; // counts on one row a line (not under wrapping)
};

const QString kClip = QStringLiteral("PQ");

void StartInContinuationRow(Window& W) {
    W.Key(Qt::Key_Home, Qt::ControlModifier);
    W.Key(Qt::Key_Down, Qt::NoModifier, 3);
    W.Key(Qt::Key_Right, Qt::NoModifier, 5);
}
void StartAtWindowBottom(Window& W) {
    W.Key(Qt::Key_Home, Qt::ControlModifier);
    W.Item("CHI_MoveCursorToWindowBottomItem");
    W.Key(Qt::Key_End);
}

std::optional<QString> Unchanged(const QString&, int64_t) { return std::nullopt; }
int64_t AnyCaret(const Seen&, const Seen&, const Window&) { return -1; }

std::vector<Command> Commands() {
    using S = const Seen&;
    const auto keys = [](Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) {
        return [K, M](Window& W) { W.Key(K, M); };
    };
    const auto insert = [](QString Text) {
        return [Text](const QString& T, int64_t K) { return std::optional<QString>(QString(T).insert(K, Text)); };
    };
    const auto caretPlus = [](int64_t N) { return [N](S B, S, const Window&) { return B.caret + N; }; };
    return {
        {"Left", StartInContinuationRow, keys(Qt::Key_Left), Unchanged, caretPlus(-1), true},
        {"Right", StartInContinuationRow, keys(Qt::Key_Right), Unchanged, caretPlus(1), true},
        {"Up", StartInContinuationRow, keys(Qt::Key_Up), Unchanged, AnyCaret, true},
        {"Down", StartInContinuationRow, keys(Qt::Key_Down), Unchanged, AnyCaret, true},
        {"Down at the window bottom", StartAtWindowBottom, keys(Qt::Key_Down), Unchanged, AnyCaret, true},
        {"Down at the end", [](Window& W) { W.Key(Qt::Key_End, Qt::ControlModifier); W.Key(Qt::Key_Up); },
         [](Window& W) { W.Key(Qt::Key_Down, Qt::NoModifier, 2); }, Unchanged,
         [](S, S A, const Window&) {
             // The column view never goes onto a last row that holds only the end mark.
             const Geometry g(A.text, 0);
             return g.At(A.caret).line < g.Lines() - 1 ? A.caret : -2;
         },
         true, true},
        {"Page Down at the end", [](Window& W) { W.Key(Qt::Key_End, Qt::ControlModifier); W.Key(Qt::Key_Up, Qt::NoModifier, 3); },
         keys(Qt::Key_PageDown), Unchanged,
         [](S, S A, const Window&) {
             // The column view never goes onto a last row that holds only the end mark.
             const Geometry g(A.text, 0);
             return g.At(A.caret).line < g.Lines() - 1 ? A.caret : -2;
         },
         false, true},
        {"Page Down", StartInContinuationRow, keys(Qt::Key_PageDown), Unchanged, AnyCaret, false},
        {"Page Up", [](Window& W) { StartInContinuationRow(W); W.Key(Qt::Key_PageDown, Qt::NoModifier, 2); },
         keys(Qt::Key_PageUp), Unchanged, AnyCaret, false},
        {"Home", StartInContinuationRow, keys(Qt::Key_Home), Unchanged, AnyCaret, true},
        {"End", StartInContinuationRow, keys(Qt::Key_End), Unchanged, AnyCaret, true},
        {"Ctrl+End", StartInContinuationRow, keys(Qt::Key_End, Qt::ControlModifier), Unchanged,
         [](S, S A, const Window& W) {
             // The column view stops on the last line of fields, above the end mark's own line.
             const Geometry g(A.text, 0);
             if (W.mode == Mode::Csv) return g.At(A.caret).line == g.Lines() - 2 ? A.caret : -2;
             return int64_t(A.text.size());
         },
         false},
        {"Ctrl+Home", [](Window& W) { W.Key(Qt::Key_End, Qt::ControlModifier); },
         keys(Qt::Key_Home, Qt::ControlModifier), Unchanged, [](S, S, const Window&) { return int64_t(0); }, false},
        {"window top", [](Window& W) { StartInContinuationRow(W); W.Key(Qt::Key_PageDown); },
         [](Window& W) { W.Item("CHI_MoveCursorToWindowTopItem"); }, Unchanged, AnyCaret, true},
        {"window bottom", StartInContinuationRow, [](Window& W) { W.Item("CHI_MoveCursorToWindowBottomItem"); },
         Unchanged, AnyCaret, true},
        {"wheel", StartInContinuationRow, [](Window& W) { W.Wheel(3); }, Unchanged, AnyCaret, false},
        {"scroll bar", StartInContinuationRow, [](Window& W) { W.BarPageDown(); }, Unchanged, AnyCaret, false},
        {"typing", StartInContinuationRow, [](Window& W) { W.Type(QStringLiteral("Z")); }, insert(QStringLiteral("Z")),
         caretPlus(1), true},
        {"Return", StartInContinuationRow, keys(Qt::Key_Return), insert(QStringLiteral("\n")), caretPlus(1), true},
        {"Return at the window bottom", StartAtWindowBottom, keys(Qt::Key_Return), insert(QStringLiteral("\n")),
         caretPlus(1), true},
        {"Backspace", StartInContinuationRow, keys(Qt::Key_Backspace),
         [](const QString& T, int64_t K) { return std::optional<QString>(QString(T).remove(K - 1, 1)); },
         caretPlus(-1), true},
        {"Delete", StartInContinuationRow, keys(Qt::Key_Delete),
         [](const QString& T, int64_t K) { return std::optional<QString>(QString(T).remove(K, 1)); }, caretPlus(0),
         true},
        {"paste", StartInContinuationRow,
         [](Window& W) {
             QApplication::clipboard()->setText(kClip);
             W.Key(Qt::Key_V, Qt::ControlModifier);
         },
         insert(kClip), caretPlus(0), true}, // the caret stays at the paste's start
        {"paste at the window bottom", StartAtWindowBottom,
         [](Window& W) {
             QApplication::clipboard()->setText(QStringLiteral("P\nQ"));
             W.Key(Qt::Key_V, Qt::ControlModifier);
         },
         insert(QStringLiteral("P\nQ")), caretPlus(0), true},
        {"selection delete",
         [](Window& W) {
             StartInContinuationRow(W);
             W.Key(Qt::Key_Right, Qt::ShiftModifier, 3);
         },
         keys(Qt::Key_Delete),
         [](const QString& T, int64_t K) { return std::optional<QString>(QString(T).remove(K - 3, 3)); },
         caretPlus(-3), true},
        {"selection delete across the window bottom",
         [](Window& W) {
             StartAtWindowBottom(W);
             W.Key(Qt::Key_Home);
             W.Key(Qt::Key_Down, Qt::ShiftModifier, 2);
         },
         keys(Qt::Key_Delete),
         [](const QString& T, int64_t K) {
             // The selection ran from the bottom line's start over two whole lines to K.
             const int64_t from = T.lastIndexOf(QChar(u'\n'), T.lastIndexOf(QChar(u'\n'), K - 2) - 1) + 1;
             return std::optional<QString>(QString(T).remove(from, K - from));
         },
         AnyCaret, false, false, true}, // a caret brought back into view keeps two rows below it
        {"undo of a deletion across the window bottom",
         [](Window& W) {
             StartAtWindowBottom(W);
             W.Key(Qt::Key_Home);
             W.Key(Qt::Key_Down, Qt::ShiftModifier, 2);
             W.Key(Qt::Key_Delete);
         },
         keys(Qt::Key_Z, Qt::ControlModifier),
         [](const QString& T, int64_t) {
             // The two lines are back: the document as it was opened.
             return std::optional<QString>(QString::fromLatin1(Document(T.startsWith(u'r') ? Mode::Csv : Mode::NoWrap)));
         },
         AnyCaret, false, false, true},
        {"undo",
         [](Window& W) {
             StartInContinuationRow(W);
             W.Type(QStringLiteral("Z"));
         },
         keys(Qt::Key_Z, Qt::ControlModifier),
         [](const QString& T, int64_t K) { return std::optional<QString>(QString(T).remove(K - 1, 1)); },
         caretPlus(-1), true},
        {"undo at the window bottom",
         [](Window& W) {
             StartAtWindowBottom(W);
             W.Key(Qt::Key_Return);
         },
         keys(Qt::Key_Z, Qt::ControlModifier),
         [](const QString& T, int64_t K) { return std::optional<QString>(QString(T).remove(K - 1, 1)); },
         caretPlus(-1), true},
        {"redo",
         [](Window& W) {
             StartInContinuationRow(W);
             W.Type(QStringLiteral("Z"));
             W.Key(Qt::Key_Z, Qt::ControlModifier);
         },
         keys(Qt::Key_Y, Qt::ControlModifier), insert(QStringLiteral("Z")), caretPlus(1), true},
        {"redo at the window bottom",
         [](Window& W) {
             StartAtWindowBottom(W);
             W.Key(Qt::Key_Return);
             W.Key(Qt::Key_Z, Qt::ControlModifier);
         },
         keys(Qt::Key_Y, Qt::ControlModifier), insert(QStringLiteral("\n")), caretPlus(1), true},
        {"find next", [](Window& W) { W.Key(Qt::Key_Home, Qt::ControlModifier); },
         [](Window& W) { W.FindNext(W.mode == Mode::Csv ? QStringLiteral("r25,") : QStringLiteral("qaz")); },
         Unchanged,
         [](S, S A, const Window&) {
             const int64_t hit = A.text.indexOf(A.text.contains(QStringLiteral("r25,")) ? QStringLiteral("r25,")
                                                                                       : QStringLiteral("qaz"));
             return A.caret == hit || A.caret == hit + (A.text.contains(QStringLiteral("r25,")) ? 4 : 3) ? A.caret
                                                                                                         : hit;
         },
         false},
        {"jump to a line", [](Window& W) { W.Key(Qt::Key_Home, Qt::ControlModifier); },
         [](Window& W) { W.JumpToLine(31); }, Unchanged,
         [](S, S A, const Window&) { return Geometry(A.text, 0).lineStart[30]; }, false},
        {"box selection with the mouse", [](Window& W) { W.Key(Qt::Key_Home, Qt::ControlModifier); },
         [](Window& W) {
             W.AltDrag(W.At(1, 2), W.At(3, 5));
         },
         Unchanged, AnyCaret, true},
    };
}

// Numbers of a status text "A行：B[C]桁" (C -1 when not shown).
bool ParseLineColumn(const QString& Text, int64_t& A, int64_t& B, int64_t& Scale) {
    static const QRegularExpression re(QStringLiteral("^\\s*([\\d,]+)行：\\s*([\\d,]+)(?:\\[\\s*([\\d,]+)\\])?桁$"));
    const QRegularExpressionMatch m = re.match(Text);
    if (!m.hasMatch()) return false;
    const auto num = [](QString s) { return s.remove(u',').toLongLong(); };
    A = num(m.captured(1));
    B = num(m.captured(2));
    Scale = m.captured(3).isEmpty() ? -1 : num(m.captured(3));
    return true;
}

// Runs one case and returns the failed checks with their messages.
std::vector<std::pair<uint32_t, std::string>> RunCase(Window& W, const Command& K) {
    std::vector<std::pair<uint32_t, std::string>> failed;
    const auto fail = [&](uint32_t C, const std::string& M) { failed.emplace_back(C, M); };
    K.setup(W);
    const Seen before = W.Look();
    K.act(W);
    W.Box()->CaretPosChanged();
    const Seen after = W.Look();
    const Geometry g = W.Geo(after.text);
    const Place p = g.At(after.caret);
    TCustomEditor* pane = W.Pane();
    const TCommonData& c = W.C();
    const int64_t lh = c.C_LineHeight;
    const PaneView& v = after.panes[size_t(after.active)];
    // The caret's row: where its character is, or the end of the row before at a wrapped row's end.
    const int64_t y = pane->FCurrentY;
    const int64_t shownRow = lh > 0 ? (y - pane->FMarginY) / lh : -1;
    const bool onRowBefore = p.rowEnd && shownRow == p.row - 1 - v.firstRow;
    const int64_t row = onRowBefore ? p.row - 1 : p.row;
    const int32_t col = onRowBefore ? kWrap : p.col;
    std::ostringstream where;
    where << "caret " << after.caret << " (line " << p.line << " column " << p.lineCol << ", row " << row
          << " column " << col << "), pane " << after.active << " first row " << v.firstRow << " of " << v.rows
          << ", y " << y << ", x " << pane->FCurrentX;

    if (row < v.firstRow || row >= v.firstRow + v.rows)
        fail(cShown, "the caret's row is not shown: " + where.str());
    else if (y != pane->FMarginY + (row - v.firstRow) * lh)
        fail(cShown, "the caret is drawn on another row: " + where.str());
    if (W.mode != Mode::Csv && pane->FCurrentX != pane->FMarginXA + col * kCell)
        fail(cX, "the caret is drawn at another x: " + where.str() + ", want x " +
                     std::to_string(pane->FMarginXA + col * kCell));

    // The status bar.
    if (after.status.size() >= 3) {
        const QString index = after.status[1].section(u'/', 0, 0).trimmed().remove(u',');
        if (index.toLongLong() != after.caret + 1)
            fail(cStatus, "the status bar's index is " + after.status[1].toStdString() + ": " + where.str());
        const char16_t cur = after.caret < after.text.size() ? after.text[after.caret].unicode() : char16_t(0xFFFF);
        const QString code = CharCodeText(cur, 0, false);
        if (after.status[2] != code)
            fail(cStatus, "the status bar's character is " + after.status[2].toStdString() + ", want " +
                              code.toStdString());
        int64_t a = 0, b = 0, scale = -1;
        const bool logical = c.C_ShowWordWrapOnlyReturn || !Wraps(W.mode);
        const int64_t wantA = (logical ? p.line : row) + 1, wantB = (logical ? p.lineCol : col) + 1;
        if (!ParseLineColumn(after.status[0], a, b, scale) || a != wantA || b != wantB ||
            (scale >= 0 && W.mode != Mode::Csv && scale != col + 1))
            fail(cStatus, "the status bar says " + after.status[0].toStdString() + ", want line " +
                              std::to_string(wantA) + " column " + std::to_string(wantB) + " [" +
                              std::to_string(col + 1) + "]: " + where.str());
    } else {
        fail(cStatus, "no status bar");
    }

    if (pane->FCursorHorzLinePos != y)
        fail(cLineCursor, "the line cursor is at y " + std::to_string(pane->FCursorHorzLinePos) + ": " + where.str());

    // The first column stays while the caret stays inside the columns shown before.
    const PaneView& vb = before.panes[size_t(after.active)];
    if (W.mode != Mode::Csv && vb.exists && col * kCell >= vb.scrollX &&
        (col + 1) * kCell <= vb.scrollX + vb.cols * kCell && v.scrollX != vb.scrollX)
        fail(cColumn, "the view moved sideways from " + std::to_string(vb.scrollX) + " to " +
                          std::to_string(v.scrollX) + ": " + where.str());

    // No pane scrolls while the caret moves to a row that was shown: by the active pane, or by any
    // of the columns.
    if (K.keepsView) {
        bool wasShown = false;
        for (int i = 1; i <= 4; ++i) {
            const PaneView& b = before.panes[size_t(i)];
            if (!b.exists || (W.mode != Mode::Columns && i != before.active)) continue;
            wasShown = wasShown || (row >= b.firstRow && row < b.firstRow + b.usable);
        }
        if (wasShown)
            for (int i = 1; i <= 4; ++i) {
                if (W.mode != Mode::Columns && i != before.active) continue;
                if (before.panes[size_t(i)].exists && after.panes[size_t(i)].exists &&
                    before.panes[size_t(i)].firstRow != after.panes[size_t(i)].firstRow)
                    fail(cView, "pane " + std::to_string(i) + " scrolled from row " +
                                    std::to_string(before.panes[size_t(i)].firstRow) + " to " +
                                    std::to_string(after.panes[size_t(i)].firstRow) + ": " + where.str());
            }
    }

    // The end-of-file line: two pixels under the last row, drawn whenever that row is shown.
    if (W.mode != Mode::Csv) {
        const Place end = g.At(after.text.size());
        const int64_t endY = pane->FMarginY + (end.row + 1 - v.firstRow) * lh + 1;
        if (end.row >= v.firstRow && endY + 6 < pane->FClientHeight) {
            const QImage image = pane->grab().toImage();
            const int x = pane->FClientWidth * 3 / 4;
            const QRgb empty = image.pixel(x, int(endY) + 5);
            if (image.pixel(x, int(endY)) == empty && image.pixel(x, int(endY) + 1) == empty)
                fail(cEndLine, "no end-of-file line at y " + std::to_string(endY) + ": " + where.str());
        }
    }

    const std::optional<QString> want = K.edit(before.text, before.caret);
    if (after.text != want.value_or(before.text))
        fail(cText, "the text differs (" + std::to_string(after.text.size()) + " characters, want " +
                        std::to_string(want.value_or(before.text).size()) + ")");
    const int64_t wantCaret = K.caret(before, after, W);
    if (wantCaret != -1 && wantCaret != after.caret)
        fail(cCaret, "the caret is at " + std::to_string(after.caret) + " (from " + std::to_string(before.caret) +
                         "), want " + std::to_string(wantCaret));
    return failed;
}

} // namespace

TEST(DisplayModesTable, EveryCommandLeavesWhatTheUserSeesConsistent) {
    // The paste item is offered while the clipboard holds text.
    QApplication::clipboard()->setText(kClip);
    const Mode modes[] = {Mode::NoWrap, Mode::StoredWrap, Mode::QuickWrap, Mode::Columns, Mode::Csv, Mode::Stacked};
    for (Mode mode : modes)
        for (const Command& k : Commands()) {
            if ((k.csvOnly && mode != Mode::Csv) || (k.lineRows && Wraps(mode))) continue;
            Window win(mode);
            if (!win.Open()) {
                ADD_FAILURE() << NameOf(mode) << ": the window could not be set up";
                break;
            }
            for (const auto& [check, message] : RunCase(win, k))
                ADD_FAILURE() << NameOf(mode) << " / " << k.name << ": " << CheckName(check) << ": " << message;
        }
}

