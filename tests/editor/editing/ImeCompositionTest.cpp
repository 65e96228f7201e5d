// The input method's composition shown in the pane: drawn at the caret in the pane's font and text
// colours, underlined, with the input method's formats and cursor, going on in the next row at the
// pane's edge, in whichever pane has the focus; the text and the journal stay untouched, Escape
// takes it back, and the input method is told the caret's rectangle.
#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QTest>
#include <QTextCharFormat>

#include "ControlTestUtil.h"
#include "EditTestUtil.h"
#include "editor/editing/Editors_Ime.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_Focus.h"
#include "editor/view/Editors_Scroll.h"

namespace {

constexpr TColor kFore = 0x00800000;  // the text colour (BGR): a dark blue

void Compose(QWidget* pane, const QString& Text, const QList<QInputMethodEvent::Attribute>& Attributes = {}) {
    QInputMethodEvent e(Text, Attributes);
    QCoreApplication::sendEvent(pane, &e);
    QCoreApplication::processEvents();
}

// How many pixels of rows Top .. Top + Height of the pane's picture have colour C.
int Count(const QImage& img, int Top, int Height, const QColor& C) {
    int n = 0;
    for (int y = std::max(0, Top); y < std::min(img.height(), Top + Height); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y).rgb() == C.rgb();
    return n;
}

struct Composing : EditDoc {
    explicit Composing(const std::vector<QString>& Blocks, int32_t WrapColumns = 0) : EditDoc(Blocks, WrapColumns) {
        c->C_DefinedFontColors[fcText] = kFore;
        ed->setFocus();
        QCoreApplication::processEvents();
    }
    QImage Grab() {
        ed->update();
        return ed->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST(ImeComposition, TheCompositionIsDrawnAtTheCaretAndLeavesTextAndJournalAlone) {
    Composing d({B("abcd~ef")});
    SetCurCharIndex(d.ed.get(), 2, 0);
    const QString text = d.Doc();
    const std::vector<int> steps = d.Steps();
    const int32_t top = int32_t(d.ed->FCurrentY), h = d.c->C_LineHeight, x0 = d.ed->FCurrentX;
    const QColor fore = ColorOf(d.ed.get(), kFore);
    const QImage before = d.Grab();
    // The caret row right of the caret (the caret's own cells left out), the rows below, the row's
    // part left of the caret.
    const QRect right(x0 + 4, top, before.width() - x0 - 4, h);
    const QRect below(0, top + h, before.width(), before.height() - top - h);
    const QRect left(0, top, x0, h);

    // The input method marks the part being converted and puts its cursor after the first character.
    QTextCharFormat converting;
    converting.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    converting.setBackground(QColor(Qt::green));
    Compose(d.ed.get(), QStringLiteral("にほんご"),
            {{QInputMethodEvent::TextFormat, 2, 2, converting}, {QInputMethodEvent::Cursor, 1, 1, {}}});
    EXPECT_EQ(PreeditText(d.ed.get()), QStringLiteral("にほんご"));
    EXPECT_EQ(d.Doc(), text);
    EXPECT_EQ(d.Steps(), steps);
    const QImage shown = d.Grab();
    EXPECT_NE(shown.copy(right), before.copy(right));
    EXPECT_EQ(shown.copy(below), before.copy(below)) << "nothing below the caret row";
    EXPECT_EQ(shown.copy(left), before.copy(left)) << "nothing left of the caret";
    EXPECT_EQ(Count(before, 0, before.height(), QColor(Qt::green)), 0);
    EXPECT_GT(Count(shown, top, h, QColor(Qt::green)), 0) << "the part being converted in its format";
    // Underlined from the caret on in the text colour.
    int underline = 0, underlineBefore = 0;
    for (int x = x0 + 4; x < x0 + 20; ++x) {
        underline += shown.pixelColor(x, top + h - 2).rgb() == fore.rgb();
        underlineBefore += before.pixelColor(x, top + h - 2).rgb() == fore.rgb();
    }
    EXPECT_GT(underline, 10);
    EXPECT_EQ(underlineBefore, 0);

    // Escape takes it back: the picture is the one before and the text is as it was.
    QTest::keyClick(d.ed.get(), Qt::Key_Escape);
    EXPECT_FALSE(HasPreedit(d.ed.get()));
    EXPECT_EQ(d.Doc(), text);
    EXPECT_EQ(d.Steps(), steps);
    EXPECT_EQ(d.Grab().copy(right), before.copy(right));

    // A commit ends it: the composition goes, the committed text is in the document.
    Compose(d.ed.get(), QStringLiteral("にほん"));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("日本"));
    QCoreApplication::sendEvent(d.ed.get(), &commit);
    EXPECT_FALSE(HasPreedit(d.ed.get()));
    EXPECT_EQ(d.Doc(), B("ab日本cd~ef"));
    EXPECT_EQ(Count(d.Grab(), 0, d.ed->height(), QColor(Qt::green)), 0);
}

// In wrapped text a composition longer than the row goes on at the start of the next row, as the
// text typed would.
TEST(ImeComposition, ALongCompositionInWrappedTextGoesOnInTheNextRow) {
    Composing d({B("abcd~~~gh")}, 20);
    ASSERT_TRUE(d.c->C_WordWrap);
    const int32_t top = int32_t(d.ed->FCurrentY), h = d.c->C_LineHeight;
    const QImage before = d.Grab();
    const QRect second(d.ed->FMarginX, top + h, 40, h);
    Compose(d.ed.get(), QString(60, QChar(0x3042)));
    const QImage shown = d.Grab();
    EXPECT_NE(shown.copy(second), before.copy(second)) << "the second row from the text's left edge";
    EXPECT_EQ(d.Doc(), B("abcd~~~gh"));
}

// The bounding box of the pixels of colour C.
QRect Ink(const QImage& img, const QColor& C) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y).rgb() == C.rgb()) r |= QRect(x, y, 1, 1);
    return r;
}

// Unwrapped text, the caret at the pane's right edge (by End, or by Right keys that scrolled the
// view along): the composition stays on the caret's row, the view scrolling sideways as the text
// typed would, over nothing of the next line; so does one wider than the whole pane, whose
// latest part is in view.
TEST(ImeComposition, AtThePanesRightEdgeItStaysOnTheCaretRowAndTheViewScrolls) {
    const struct {
        const char* how;
        Qt::Key key;
        int presses;
        int32_t length;
    } cases[] = {{"End", Qt::Key_End, 1, 4}, {"Right x150", Qt::Key_Right, 150, 8}, {"End", Qt::Key_End, 1, 80}};
    QTextCharFormat converting;
    converting.setBackground(QColor(Qt::green));
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.how << ", " << k.length << " characters composed");
        Composing d({QString(300, u'x') + B("~tail~more")});
        TCustomEditor* e = d.ed.get();
        ASSERT_FALSE(d.c->C_WordWrap || d.c->C_DoQuickWordWrap);
        for (int i = 0; i < k.presses; ++i)
            QTest::keyClick(e, k.key);
        QCoreApplication::processEvents();
        ASSERT_GT(e->FCurrentScrollX, 0) << "the view follows the caret to the right";
        const QString text = QString(k.length, QChar(0x3042));
        ASSERT_GT(e->FCurrentX + QFontMetrics(e->FFont).horizontalAdvance(text), e->FClientWidth)
            << "the composition does not fit right of the caret";
        const int32_t top = int32_t(e->FCurrentY), h = d.c->C_LineHeight;
        const int32_t column = d.c->C_CurCharX;
        Compose(e, text, {{QInputMethodEvent::TextFormat, 0, int(text.size()), converting}});
        const QImage shown = d.Grab();
        const QRect green = Ink(shown, QColor(Qt::green));
        ASSERT_FALSE(green.isEmpty());
        EXPECT_GE(green.top(), top);
        EXPECT_LT(green.bottom(), top + h) << "one row: the caret's";
        EXPECT_LE(green.right(), e->FClientWidth - 1) << "its end in view";
        EXPECT_GE(green.left(), e->FMarginX) << "nothing drawn over the line numbers";
        if (k.length < 10) {
            EXPECT_EQ(green.width(), QFontMetrics(e->FFont).horizontalAdvance(text)) << "the whole composition";
            EXPECT_EQ(green.left(), e->FCurrentX) << "from the caret";
        }
        EXPECT_EQ(d.c->C_CurCharX, column) << "the caret stays on its character";
        EXPECT_EQ(d.Doc(), QString(300, u'x') + B("~tail~more"));
        // The commit goes in where the composition stood, the caret after it still in view.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(e, &commit);
        QCoreApplication::processEvents();
        EXPECT_EQ(d.c->C_CurCharX, column + k.length);
        EXPECT_LE(e->FCurrentX, e->FClientWidth);
        EXPECT_GE(e->FCurrentX, e->FMarginX);
    }
}

// Text that is not wrapped (wrapping off, the quick kind chosen: the factory setting) bounds the
// composition by nothing but the pane: it stays on the caret's row, right of the caret, also past
// the wrap guide's column and in a long line scrolled far to the right.
TEST(ImeComposition, InUnwrappedTextItStaysOnTheCaretRow) {
    const struct { int32_t length, column, firstColumn; } cases[] = {{280, 69, 0}, {600, 500, 450}};
    const QString text = QStringLiteral("にほんごのにゅうりょく");
    QTextCharFormat converting;
    converting.setBackground(QColor(Qt::green));
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.length << " columns, caret at " << k.column);
        Composing d({QString(k.length, u'x') + B("~tail")});
        TCustomEditor* e = d.ed.get();
        d.c->C_QuickWordWrap = true;
        d.c->C_WordWrapLength = 80;
        d.c->C_WordWrapPos = 80 * d.c->C_SpaceCharWidth;
        ASSERT_FALSE(d.c->C_WordWrap || d.c->C_DoQuickWordWrap);
        e->resize(110 * d.c->C_SpaceCharWidth + e->FMarginX + 40, 300);
        QCoreApplication::processEvents();
        SetScrollXA(e, k.firstColumn * d.c->C_SpaceCharWidth, e->FCurrentScrollX);
        SetCurCharIndex(e, k.column, 0);
        CalcCaretPosFromChar(e, false);
        CaretShow(e);
        const int32_t caretX = e->FCurrentX, top = int32_t(e->FCurrentY), h = d.c->C_LineHeight;
        ASSERT_EQ(caretX, e->FMarginX + (k.column - k.firstColumn) * d.c->C_SpaceCharWidth);
        const int32_t width = QFontMetrics(e->FFont).horizontalAdvance(text);
        ASSERT_LT(caretX + width, e->FClientWidth) << "the composition fits right of the caret";

        Compose(e, text, {{QInputMethodEvent::TextFormat, 0, int(text.size()), converting}});
        const QImage shown = d.Grab();
        QRect green;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixelColor(x, y).rgb() == QColor(Qt::green).rgb()) green |= QRect(x, y, 1, 1);
        ASSERT_FALSE(green.isEmpty());
        EXPECT_GE(green.left(), caretX);
        EXPECT_GE(green.top(), top);
        EXPECT_LT(green.bottom(), top + h) << "one row: the caret's";
        EXPECT_EQ(green.width(), width) << "the whole composition in that row, the caret under it";
        const QRect area = ImeCompositionArea(e);
        EXPECT_EQ(area.right() + 1, e->FClientWidth);
        QTest::keyClick(e, Qt::Key_Escape);
    }
}

// The input method asks where the caret is: the caret's place in the pane, row high, also while
// the caret is hidden for the composition.
TEST(ImeComposition, TheCursorRectangleIsTheCarets) {
    Composing d({B("abcd~efgh")});
    // The caret moved by keys: to column 0, 3, and down to column 3 of the next row.
    const struct {
        Qt::Key key;
        int presses;
        int32_t column;
        int64_t row;
    } steps[] = {{Qt::Key_Right, 0, 0, 0}, {Qt::Key_Right, 3, 3, 0}, {Qt::Key_Down, 1, 3, 1}};
    for (const auto& k : steps) {
        for (int i = 0; i < k.presses; ++i)
            QTest::keyClick(d.ed.get(), k.key);
        Compose(d.ed.get(), QStringLiteral("か"));
        const QRect r = static_cast<QWidget*>(d.ed.get())->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        EXPECT_EQ(r.left(), d.ed->FMarginX + k.column * d.c->C_SpaceCharWidth) << k.column;
        EXPECT_EQ(r.top(), int32_t(GetPosY(d.ed.get(), k.row))) << k.row;
        EXPECT_EQ(r.height(), d.c->C_LineHeight);
        QTest::keyClick(d.ed.get(), Qt::Key_Escape);
    }
}

// Each pane of a divided control shows the composition typed into it, and only that pane.
TEST(ImeComposition, OnlyThePaneWithTheFocusShowsIt) {
    ShownControl s(QStringLiteral("first") + QChar(LEC_CRLF) + QStringLiteral("second"), wdHDouble);
    QTextCharFormat converting;
    converting.setBackground(QColor(Qt::green));
    const auto greens = [](TUnitEditor* p) {
        p->update();
        const QImage img = p->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return Count(img, 0, img.height(), QColor(Qt::green));
    };
    for (const int32_t pane : {1, 2}) {
        TUnitEditor* p = s.Pane(pane);
        TUnitEditor* other = s.Pane(3 - pane);
        p->setFocus();
        QCoreApplication::processEvents();
        Compose(p, QStringLiteral("にほんご"), {{QInputMethodEvent::TextFormat, 0, 4, converting}});
        EXPECT_TRUE(HasPreedit(p)) << pane;
        EXPECT_FALSE(HasPreedit(other)) << pane;
        EXPECT_GT(greens(p), 0) << pane;
        EXPECT_EQ(greens(other), 0) << pane;
        QTest::keyClick(p, Qt::Key_Escape);
        EXPECT_FALSE(HasPreedit(p));
    }
}

} // namespace
