// Focus moving between the panes of an editor control and away from it, sizing before and after the
// first paint, the pointer hidden while typing, and where the input method's composition goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLineEdit>

#include "KeyPaneUtil.h"
#include "editor/view/Editors_Focus.h"

namespace {

TEST(Focus, MovingBetweenPanesKeepsTheDocumentFocusedAndLeavingClearsEveryPane) {
    QWidget top;
    auto* box = new TEditors(&top);
    box->FWindowDivideState = wdHDouble;
    box->FSplitPosX = 200;
    box->CreateUnitEditor(2);
    TCustomEditor* one = box->FEditor[1];
    TCustomEditor* two = box->FEditor[2];
    auto* other = new QLineEdit(&top);
    auto* outer = new QHBoxLayout(&top);
    outer->addWidget(box);
    outer->addWidget(other);
    top.resize(600, 300);
    top.show();
    QApplication::setActiveWindow(&top);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
    TCommonData& c = *one->FCommon;

    one->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(c.C_IsFocused);
    EXPECT_TRUE(one->FFocused);

    two->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(c.C_IsFocused);
    EXPECT_FALSE(one->FFocused);
    EXPECT_TRUE(two->FFocused);

    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(c.C_IsFocused);
    EXPECT_FALSE(one->FFocused);
    EXPECT_FALSE(two->FFocused);
}

TEST(Focus, AStandAlonePaneTellsItsInsertModeWhenFocused) {
    KeyPane p(QStringLiteral("abc"));
    QApplication::setActiveWindow(p.ed.get());
    p.ed->clearFocus();
    QCoreApplication::processEvents();
    std::vector<bool> told;
    p.ed->OnInsertModeChanged = [&](TCustomEditor*, bool insert) { told.push_back(insert); };
    p.ed->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(p.ed->hasFocus());
    EXPECT_TRUE(p.c->C_IsFocused);
    EXPECT_EQ(told, std::vector<bool>{p.c->C_InsertKey});
}

TEST(Focus, APaneDestroyedWithTheFocusGoesWithoutReadingItself) {
    // The widget's destruction sends the pane its last focus-out after the pane's own part is gone;
    // the pane's input filter must not see it (a sanitizer build reports the read).
    KeyPane p(QStringLiteral("abc"));
    QApplication::setActiveWindow(p.ed.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.ed.get()));
    p.ed->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(p.ed->hasFocus());
    p.ed.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

TEST(Focus, ASizeIsKeptForTheLineCursorsAndThePaint) {
    KeyPane p(QStringLiteral("abc"));
    p.ed->resize(320, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.ed->FUsualWidth, p.ed->FClientWidth);
    EXPECT_EQ(p.ed->FCursorVertLineLength, p.ed->FClientHeight - p.ed->FScaleY);
}

TEST(Focus, TypingHidesThePointerOnlyOverThePane) {
    struct Case {
        bool over, alwaysShow, hidden;
    };
    for (const Case& k : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        KeyPane p(QStringLiteral("abcdef"), k.alwaysShow ? TCursorOptions{coAlwaysShow} : TCursorOptions{});
        QCursor::setPos(p.ed->mapToGlobal(k.over ? QPoint(50, 20) : QPoint(-50, -50)));
        p.Press(Qt::Key_Right);
        EXPECT_EQ(IsCursorHidden(p.ed.get()), k.hidden) << k.over << k.alwaysShow;
        EXPECT_EQ(p.ed->cursor().shape() == Qt::BlankCursor, k.hidden);
        ShowCursor(p.ed.get());
        EXPECT_FALSE(IsCursorHidden(p.ed.get()));
    }
}

TEST(Focus, TheCompositionAreaStaysInsideTheClientAndNearTheWrapGuide) {
    KeyPane p(QString(60, u'x'), {}, 400, 300, 30);
    p.At(3, 0);
    const QRect plain = ImeCompositionArea(p.ed.get());
    EXPECT_EQ(plain.left(), p.ed->FMarginX);
    EXPECT_EQ(plain.top(), ImeCompositionPos(p.ed.get()).y());
    EXPECT_EQ(plain.right() + 1, std::min(p.ed->GetWordWrapLengthLinePos(), p.ed->FClientWidth));
    EXPECT_EQ(plain.bottom() + 1, p.ed->FClientHeight);
    // A caret right of the guide: a quarter of the client more, never past the client.
    p.c->C_WordWrapPos = 40 * p.c->C_SpaceCharWidth;
    p.ed->FCurrentX = p.ed->GetWordWrapLengthLinePos() + 8;
    EXPECT_EQ(ImeCompositionArea(p.ed.get()).right() + 1, p.ed->FClientWidth);
    EXPECT_EQ(static_cast<QWidget*>(p.ed.get())->inputMethodQuery(Qt::ImInputItemClipRectangle).toRect(),
              ImeCompositionArea(p.ed.get()));
}

} // namespace
