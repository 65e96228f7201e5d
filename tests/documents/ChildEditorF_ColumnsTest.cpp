// Edits at the bottom of a column of the multi-column view, driven by real keys and the window's
// commands: Return, a paste, undo and redo and typing over a selection leave the caret in the column
// that shows its line, and the column it left does not scroll. Two panes one above the other keep
// the caret in the pane that was edited and scroll it.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>

#include <functional>

#include "DocumentWindowFixture.h"
#include "editor/editing/UnitEditor.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_HorzPos.h"

namespace {

// A document of 300 lines "L<i>" in a window whose control shows two panes: side by side as the
// columns of the multi-column view, or one above the other.
struct TwoPanes {
    DocumentWindowFixture f;
    TChildEditorForm* w = nullptr;
    TEditors* box = nullptr;
    TCommonData* c = nullptr;
    bool laidOut = false;

    explicit TwoPanes(bool Columns) {
        QByteArray text;
        for (int i = 0; i < 300; ++i)
            text += "L" + QByteArray::number(i) + "\n";
        w = f.Open(QStringLiteral("docs/columns.txt"), text);
        if (!w) return;
        box = w->ChildEditor;
        c = w->Common();
        f.main.DivideSingleWindow(box, Columns ? wdHDouble : wdVDouble, true);
        QCoreApplication::processEvents();
        // The user places the new border with a click.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() / 2, box->height() / 2));
        QCoreApplication::processEvents();
        if (Columns) box->SetShowOption(TShowOptions(box->GetShowOption()).Include(soMultiColumn));
        // The panes take their places when the window lays them out.
        laidOut = QTest::qWaitFor([this] { return P(2) && P(2)->FClientHeight > 100; }, 5000);
    }
    TCustomEditor* P(int I) const { return box->FEditor[size_t(I)]; }
    TCustomEditor* Active() const { return box->ActiveEditor(); }
    // The last line of pane 1's usable height.
    int64_t Bottom() const {
        const TCustomEditor* p = P(1);
        int64_t y = p->FVisibleFirstLine;
        while (GetPosY(p, y + 1) <= p->FClientHeight - c->C_LineHeight - 1)
            ++y;
        return y;
    }
    void At(int I, int32_t X, int64_t Y) {
        P(I)->setFocus();
        P(I)->SetActiveEditor();
        SetCurCharXY(P(I), X, Y);
        CalcCaretPosFromChar(P(I), true);
        P(I)->FFixedPosX = P(I)->FCurrentX;
        QCoreApplication::processEvents();
    }
    void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) {
        QTest::keyClick(Active(), K, M);
        QCoreApplication::processEvents();
    }
    // The active pane shows the caret's whole row.
    bool ActiveShowsCaret() const {
        const TCustomEditor* p = Active();
        const int64_t y = GetPosY(p, c->C_CurCharY);
        return y >= p->FMarginY && y + c->C_LineHeight <= p->FClientHeight;
    }
};

TEST(PaneColumns, AnEditThatCarriesTheCaretPastAColumnsBottomGoesOnInTheNext) {
    struct Row {
        const char* what;
        bool columns;
        std::function<void(TwoPanes&, int64_t)> act;
        int pane;       // the active pane afterwards
        int32_t x;      // the caret afterwards, relative to the bottom line of pane 1
        int64_t dy;
        bool scrolls;   // pane 1 scrolled
    };
    const auto endOf = [](int64_t y) { return int32_t(QByteArray::number(y).size()) + 1; };
    const Row rows[] = {
        {"return at the end of the bottom line", true,
         [&](TwoPanes& t, int64_t b) {
             t.At(1, endOf(b), b);
             t.Key(Qt::Key_Return);
         },
         2, 0, 1, false},
        {"return in overwrite mode only moves", true,
         [&](TwoPanes& t, int64_t b) {
             t.At(1, 1, b);
             t.Key(Qt::Key_Insert);
             t.Key(Qt::Key_Return);
         },
         2, 0, 1, false},
        {"a paste that leaves the caret behind its text", true,
         [&](TwoPanes& t, int64_t b) {
             t.c->C_CursorOption.Include(coPasteBackwardCursor);
             t.At(1, 0, b);
             QGuiApplication::clipboard()->setText(QStringLiteral("x\ny\n"));
             t.w->CHI_SerialPasteItemClick();
         },
         2, 0, 2, false},
        {"redo of a return", true,
         [&](TwoPanes& t, int64_t b) {
             t.At(1, endOf(b), b);
             t.Key(Qt::Key_Return);
             t.w->CHI_UndoItemClick();
             t.w->CHI_RedoItemClick();
         },
         2, 0, 1, false},
        {"undo of a move into column two", true,
         [&](TwoPanes& t, int64_t b) {
             t.At(1, 1, b);
             t.Key(Qt::Key_Down);
             t.w->CHI_UndoItemClick();
         },
         1, 1, 0, false},
        {"return at the bottom of the upper of two stacked panes", false,
         [&](TwoPanes& t, int64_t b) {
             t.At(1, endOf(b), b);
             t.Key(Qt::Key_Return);
         },
         1, 0, 1, true},
    };
    for (const Row& r : rows) {
        TwoPanes t(r.columns);
        ASSERT_NE(t.w, nullptr) << r.what;
        ASSERT_TRUE(t.laidOut) << r.what;
        ASSERT_EQ(t.box->FMultiColumn, r.columns) << r.what;
        const int64_t b = t.Bottom();
        if (r.columns) {
            ASSERT_EQ(t.P(2)->FVisibleFirstLine, b + 1) << r.what;
        }
        const int64_t first = t.P(1)->FVisibleFirstLine;
        r.act(t, b);
        EXPECT_EQ(t.box->FActiveEditorType, r.pane) << r.what;
        EXPECT_EQ(t.c->C_CurCharY, b + r.dy) << r.what;
        EXPECT_EQ(t.c->C_CurCharX, r.x) << r.what;
        EXPECT_TRUE(t.ActiveShowsCaret()) << r.what;
        EXPECT_EQ(t.P(1)->FVisibleFirstLine != first, r.scrolls) << r.what;
    }
}

TEST(PaneColumns, TypingOverASelectionFromTheColumnBeforeTypesWhereTheSelectionBegan) {
    TwoPanes t(true);
    ASSERT_NE(t.w, nullptr);
    ASSERT_TRUE(t.laidOut);
    ASSERT_TRUE(t.box->FMultiColumn);
    t.c->C_EditOption.Include(eoReplaceSelect);
    const int64_t b = t.Bottom(), from = b - 5;
    t.At(1, 1, from);
    for (int k = 0; k < 6; ++k)
        t.Key(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(t.box->FActiveEditorType, 2);
    ASSERT_EQ(t.c->C_CurCharY, b + 1);
    QTest::keyClicks(t.Active(), QStringLiteral("Z"));
    QCoreApplication::processEvents();
    const QString line = QStringLiteral("LZ") + QString::number(b + 1);
    EXPECT_TRUE(DocText(t.w).contains(QStringLiteral("\n") + line + QStringLiteral("\n"))) << line.toStdString();
    EXPECT_EQ(t.box->FActiveEditorType, 1);
    EXPECT_EQ(t.c->C_CurCharX, 2);
    EXPECT_EQ(t.c->C_CurCharY, from);
    EXPECT_TRUE(t.ActiveShowsCaret());
    EXPECT_EQ(t.Active()->FCurrentX, GetPosX(t.Active(), 2, from, true));
    // Down keeps the column typed in.
    t.Key(Qt::Key_Down);
    EXPECT_EQ(t.box->FActiveEditorType, 1);
    EXPECT_EQ(t.c->C_CurCharY, from + 1);
    EXPECT_EQ(t.c->C_CurCharX, 2);
}

// A move with the left button held at P of pane E.
void DragTo(TCustomEditor* E, QPoint P) {
    QMouseEvent ev(QEvent::MouseMove, P, E->mapToGlobal(P), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(E, &ev);
    QCoreApplication::processEvents();
}

TEST(PaneColumns, ADragPastTheBottomOfAColumnGoesOnInTheNext) {
    TwoPanes t(true);
    ASSERT_NE(t.w, nullptr);
    ASSERT_TRUE(t.laidOut);
    const int64_t b = t.Bottom();
    TCustomEditor* one = t.P(1);
    TCustomEditor* two = t.P(2);
    const auto at = [&](TCustomEditor* p, int64_t line) {
        return QPoint(p->FMarginXA + t.c->C_SpaceCharWidth + 1, int32_t(GetPosY(p, line)) + 2);
    };
    one->setFocus();
    QTest::mousePress(one, Qt::LeftButton, Qt::NoModifier, at(one, b - 1));
    DragTo(one, at(one, b));
    ASSERT_EQ(t.c->C_CurCharY, b);
    DragTo(one, QPoint(at(one, b).x(), one->FClientHeight + 2));
    EXPECT_EQ(t.box->FActiveEditorType, 2);
    EXPECT_EQ(t.c->C_CurCharY, b + 1);
    EXPECT_EQ(t.c->C_SelectType, stSerial);
    EXPECT_EQ(t.c->C_SelStartCharY, b - 1);
    EXPECT_EQ(t.c->C_SelStopCharY, b + 1);
    EXPECT_EQ(one->FVisibleFirstLine, 0) << "column one does not scroll";
    // The gesture goes on in column two.
    DragTo(two, at(two, b + 3));
    EXPECT_EQ(t.c->C_CurCharY, b + 3);
    EXPECT_EQ(t.c->C_SelStopCharY, b + 3);
    QTest::mouseRelease(two, Qt::LeftButton, Qt::NoModifier, at(two, b + 3));
    EXPECT_EQ(t.c->C_SelStartCharY, b - 1);
    EXPECT_EQ(one->FVisibleFirstLine, 0);
    EXPECT_EQ(two->FVisibleFirstLine, b + 1);
}

} // namespace
