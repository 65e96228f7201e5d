// What the user sees of a find over a document window of the real main window: the hit found from
// the search dialog or by F3 is the found word under the caret, drawn in the found-word colours, the
// other hits of the drawn area in the search colours while highlighting is on, the next F3 goes on to
// the next hit, the cells of a hit passed are drawn plain again, and the view follows the hit while
// the dialog stays open. The pixels are read from the pane as it is shown.
#include "SearchDialogFixture.h"

#include <algorithm>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_HorzPos.h"
#include "editor/view/Editors_Options.h"
#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"

namespace {

// The text of three lines with "foo" at document offsets 4, 12, 20 and 28.
const QString kText = QStringLiteral("abc foo def\nfoo ghi foo\nxyz foo end");
constexpr int64_t kHits[] = {4, 12, 20, 28};

// The pixel rectangle of the character band of the cells CharX .. CharX + Count - 1 of display line
// Line, as the pane shows it.
QRect Cells(TCustomEditor* Pane, int64_t Line, int32_t CharX, int32_t Count) {
    const TCommonData& c = *Pane->FCommon;
    const int32_t left = GetPosX(Pane, CharX, Line, true), right = GetPosX(Pane, CharX + Count, Line, true);
    const int64_t top = GetPosY(Pane, Line) + c.C_CharVertPos;
    return QRect(left, int(top), right - left, c.C_CharHeight);
}

// How many pixels of Rect in the pane's picture have the colour Color.
int PixelsOf(TCustomEditor* Pane, const QRect& Rect, const QColor& Color) {
    QCoreApplication::processEvents();
    const QImage image = Pane->grab().toImage();
    const QRect shown = Rect.intersected(image.rect());
    int n = 0;
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x)
            if (image.pixelColor(x, y) == Color) ++n;
    return n;
}

// Whether most of the pixels of Rect have the colour Color (the glyphs cover the rest).
bool MostlyIn(TCustomEditor* Pane, const QRect& Rect, const QColor& Color) {
    return Rect.width() > 0 && PixelsOf(Pane, Rect, Color) * 2 > Rect.width() * Rect.height();
}

QColor BackOf(TCustomEditor* Pane, TAccentFonts Class) {
    return ColorOf(Pane, Pane->FCommon->C_DefinedBackColors[Class]);
}

// The display line and column of document offset At in a document without wrapped lines.
struct TCell {
    int64_t line;
    int32_t x;
};
TCell CellOf(int64_t At) {
    const QString before = kText.left(At);
    const int64_t line = before.count(u'\n');
    return {line, int32_t(At - (before.lastIndexOf(u'\n') + 1))};
}

// A document window holding kText with the caret at its start and the search dialog open over it
// with Word typed in; highlighting of hits as Accent says.
struct FindFixture {
    DocumentWindowFixture fx;
    TChildEditorForm* w = nullptr;
    TSearchForm* f = nullptr;
    explicit FindFixture(const QString& Word, bool Accent = true, const QString& Text = kText,
                         bool QuickWrap = false) {
        w = fx.Open();
        if (!w) return;
        Type(w, Text);
        QTest::keyClick(PaneOf(w), Qt::Key_Home, Qt::ControlModifier);
        if (QuickWrap) {
            // Wrapped at the window's width, drawn by the quick wrap.
            w->Common()->C_QuickWordWrap = true;
            QAction* item = w->ChildMenuItem(QStringLiteral("CHI_WordWrapWinWidth_Item"));
            if (!item) return;
            item->trigger();
            QCoreApplication::processEvents();
            if (!w->Common()->C_DoQuickWordWrap) return;
        }
        f = OpenDialog(w, false);
        if (!f) return;
        f->activateWindow();
        if (!QTest::qWaitForWindowActive(f)) f = nullptr;
        if (!f) return;
        TypeInto(f->SearchComboBox, Word);
        f->CanDrawSearchedWordCheck->setChecked(Accent);
    }
    ~FindFixture() {
        if (f) f->close();
    }
    TCustomEditor* pane() const { return PaneOf(w); }
    TCommonData& c() const { return *w->Common(); }
    // F3 typed where the keys go now: a find hands the focus to the document, the dialog stays open.
    void F3() {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fx.main));
        EXPECT_EQ(QApplication::activeWindow(), &fx.main);
        EXPECT_TRUE(pane()->hasFocus());
        EXPECT_TRUE(f->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QCoreApplication::processEvents();
    }
    QRect HitCells(int64_t At) {
        const TCell cell = CellOf(At);
        return Cells(pane(), cell.line, cell.x, 3);
    }
};

} // namespace

TEST(FindShowsItsHit, TheDialogsHitIsTheFoundWordAndTheOtherHitsAreDrawnInTheSearchColours) {
    FindFixture t(QStringLiteral("foo"));
    ASSERT_NE(t.f, nullptr);
    QTest::keyClick(t.f->SearchComboBox->lineEdit(), Qt::Key_F3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.f->isVisible()) << "the dialog stays open";
    EXPECT_EQ(t.c().C_CurCharIndex, kHits[0]);
    EXPECT_TRUE(t.c().C_ProperSearched);
    EXPECT_EQ(t.c().C_ProperSearchedCharIndex, kHits[0]);
    EXPECT_EQ(t.c().C_ProperSearchedLen, 3);
    const QColor found = BackOf(t.pane(), fcFindText), hit = BackOf(t.pane(), fcSearchText);
    ASSERT_NE(found, hit);
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(MostlyIn(t.pane(), t.HitCells(kHits[i]), hit)) << "hit " << i;
    // Text that is no hit keeps the text colours.
    const QRect plain = Cells(t.pane(), 0, 0, 3);
    EXPECT_EQ(PixelsOf(t.pane(), plain, hit), 0);
    EXPECT_EQ(PixelsOf(t.pane(), plain, found), 0);
}

TEST(FindShowsItsHit, WithoutHighlightingOnlyTheFoundWordIsMarked) {
    FindFixture t(QStringLiteral("foo"), false);
    ASSERT_NE(t.f, nullptr);
    QTest::keyClick(t.f->SearchComboBox->lineEdit(), Qt::Key_F3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(MostlyIn(t.pane(), t.HitCells(kHits[0]), BackOf(t.pane(), fcFindText)));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(PixelsOf(t.pane(), t.HitCells(kHits[i]), BackOf(t.pane(), fcSearchText)), 0) << "hit " << i;
}

TEST(FindShowsItsHit, F3AfterTheDialogWalksOnAndThePassedHitIsDrawnAsAHitAgain) {
    FindFixture t(QStringLiteral("foo"));
    ASSERT_NE(t.f, nullptr);
    QTest::keyClick(t.f->SearchComboBox->lineEdit(), Qt::Key_F3);
    QCoreApplication::processEvents();
    ASSERT_EQ(t.c().C_CurCharIndex, kHits[0]);
    const QColor found = BackOf(t.pane(), fcFindText), hit = BackOf(t.pane(), fcSearchText);
    for (int step = 1; step <= 2; ++step) {
        SCOPED_TRACE(step);
        t.F3();
        EXPECT_EQ(t.c().C_CurCharIndex, kHits[step]);
        EXPECT_EQ(t.c().C_ProperSearchedCharIndex, kHits[step]);
        EXPECT_TRUE(MostlyIn(t.pane(), t.HitCells(kHits[step]), found));
        // The hit passed is no longer the found word: it is one of the hits again.
        EXPECT_EQ(PixelsOf(t.pane(), t.HitCells(kHits[step - 1]), found), 0);
        EXPECT_TRUE(MostlyIn(t.pane(), t.HitCells(kHits[step - 1]), hit));
    }
}

TEST(FindShowsItsHit, AMovedFoundWordLeavesNoColourBehindWhenHitsAreNotHighlighted) {
    FindFixture t(QStringLiteral("foo"), false);
    ASSERT_NE(t.f, nullptr);
    QTest::keyClick(t.f->SearchComboBox->lineEdit(), Qt::Key_F3);
    QCoreApplication::processEvents();
    const QColor found = BackOf(t.pane(), fcFindText);
    t.F3();
    ASSERT_EQ(t.c().C_CurCharIndex, kHits[1]);
    EXPECT_EQ(PixelsOf(t.pane(), t.HitCells(kHits[0]), found), 0);
    EXPECT_TRUE(MostlyIn(t.pane(), t.HitCells(kHits[1]), found));
    // A caret move without a find erases the found word.
    QTest::keyClick(t.pane(), Qt::Key_Right);
    QCoreApplication::processEvents();
    EXPECT_FALSE(t.c().C_ProperSearched);
    EXPECT_EQ(PixelsOf(t.pane(), t.HitCells(kHits[1]), found), 0);
}

TEST(FindShowsItsHit, TheViewFollowsAHitBelowItWhileTheDialogStaysOpen) {
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    text += QStringLiteral("the target here");
    FindFixture t(QStringLiteral("target"), true, text);
    ASSERT_NE(t.f, nullptr);
    ASSERT_EQ(t.pane()->FVisibleFirstLine, 0);
    QTest::keyClick(t.f->SearchComboBox->lineEdit(), Qt::Key_F3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.f->isVisible());
    const int64_t at = text.indexOf(QStringLiteral("target"));
    EXPECT_EQ(t.c().C_CurCharIndex, at);
    EXPECT_EQ(t.c().C_CurCharY, 300);
    // The hit's line is on screen and drawn in the found-word colours.
    EXPECT_LE(t.pane()->FVisibleFirstLine, 300);
    EXPECT_GT(t.pane()->FVisibleFirstLine + t.pane()->FVisibleLineCount, 300);
    EXPECT_TRUE(MostlyIn(t.pane(), Cells(t.pane(), 300, 4, 6), BackOf(t.pane(), fcFindText)));
}

TEST(FindShowsItsHit, QuickWrappedTextShowsTheHitsToo) {
    FindFixture t(QStringLiteral("foo"), true, kText, true);
    ASSERT_NE(t.f, nullptr);
    ASSERT_TRUE(t.c().C_DoQuickWordWrap);
    QTest::keyClick(t.f->SearchComboBox->lineEdit(), Qt::Key_F3);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.c().C_CurCharIndex, kHits[0]);
    const QColor found = BackOf(t.pane(), fcFindText), hit = BackOf(t.pane(), fcSearchText);
    EXPECT_TRUE(MostlyIn(t.pane(), t.HitCells(kHits[0]), found));
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(MostlyIn(t.pane(), t.HitCells(kHits[i]), hit)) << "hit " << i;
    EXPECT_EQ(PixelsOf(t.pane(), Cells(t.pane(), 0, 0, 3), hit), 0);
}

TEST(FindShowsItsHit, APlainWordIsMatchedLiterallyAPatternAsAPatternAndCaseAsTheSearchSays) {
    // "x.z" at 0, "xyz" at 4, "XYZ" at 8.
    const QString text = QStringLiteral("x.z xyz XYZ");
    struct Case {
        const char* word;
        bool pattern, caseBlind;
        std::vector<int> shown; // the offsets drawn as hits (the first is the found word)
    } cases[] = {
        {"x.z", false, false, {0}},
        {"x.z", true, false, {0, 4}},
        {"xyz", false, true, {4, 8}},
        {"xyz", false, false, {4}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.word) + (k.pattern ? " pattern" : "") +
                     (k.caseBlind ? " case-blind" : ""));
        FindFixture t(QString::fromUtf8(k.word), true, text);
        ASSERT_NE(t.f, nullptr);
        t.f->Regular_ExpressionCheck->setChecked(k.pattern);
        t.f->CharacterCheck->setChecked(!k.caseBlind);
        QTest::keyClick(t.f->SearchComboBox->lineEdit(), Qt::Key_F3);
        QCoreApplication::processEvents();
        ASSERT_EQ(t.c().C_CurCharIndex, k.shown.front());
        const QColor found = BackOf(t.pane(), fcFindText), hit = BackOf(t.pane(), fcSearchText);
        for (const int at : {0, 4, 8}) {
            const QRect cells = Cells(t.pane(), 0, at, 3);
            const bool shown = std::find(k.shown.begin(), k.shown.end(), at) != k.shown.end();
            if (at == k.shown.front())
                EXPECT_TRUE(MostlyIn(t.pane(), cells, found)) << at;
            else if (shown)
                EXPECT_TRUE(MostlyIn(t.pane(), cells, hit)) << at;
            else
                EXPECT_EQ(PixelsOf(t.pane(), cells, hit) + PixelsOf(t.pane(), cells, found), 0) << at;
        }
    }
}
