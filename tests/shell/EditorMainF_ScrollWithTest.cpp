// Other document windows following the active one: caret lines and columns moved by real keys, a
// vertical scroll repeated in the followers, and windows that must not follow (the active one, a
// minimised one, one that refuses, a lone window).
#include "../documents/DocumentWindowFixture.h"

#include <QMdiSubWindow>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// A document window of 200 numbered lines of 120 characters, its caret at the top, in a normal frame.
TChildEditorForm* OpenLong(DocumentWindowFixture& f, const QString& name) {
    QByteArray text;
    for (int i = 0; i < 200; ++i) text += QByteArray::number(i).leftJustified(120, 'x') + "\r\n";
    const QString file = PathInHome(name);
    WriteFile(file, text);
    MirezaDatas().CurrentChildName = file;
    ShellDatas().CurrentLoadFileName = file;
    ShellDatas().CurrentChildCharCode = ccShift_JIS;
    ShellDatas().OpenEmptyFileType = oefNone;
    TChildEditorForm* w = f.main.CreateChildEditor();
    QCoreApplication::processEvents();
    if (!w || !w->Common()) return nullptr;
    if (w->SubWindow()) {
        w->SubWindow()->showNormal();
        w->SubWindow()->resize(400, 300);
    }
    QCoreApplication::processEvents();
    return w;
}

// Makes W the active window with its first pane focused.
void Activate(DocumentWindowFixture& f, TChildEditorForm* w) {
    f.main.MDIClient->setActiveSubWindow(w->SubWindow());
    QCoreApplication::processEvents();
    PaneOf(w)->setFocus();
    QCoreApplication::processEvents();
}

// Turns the mouse wheel over the active pane of W by Notches notches (positive: down the text).
void Wheel(TChildEditorForm* w, int Notches) {
    TCustomEditor* p = PaneOf(w);
    const QPoint at(p->width() / 2, p->height() / 2);
    for (int k = 0; k < std::abs(Notches); ++k) {
        QWheelEvent e(at, p->mapToGlobal(at), QPoint(), QPoint(0, Notches > 0 ? -120 : 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(p, &e);
    }
    QCoreApplication::processEvents();
}

} // namespace

TEST(ScrollWith, TheWheelOverTheActiveWindowScrollsTheOthersBySameLines) {
    DocumentWindowFixture f;
    TChildEditorForm* b = OpenLong(f, QStringLiteral("docs/b.txt"));
    TChildEditorForm* a = OpenLong(f, QStringLiteral("docs/a.txt"));
    ASSERT_TRUE(a && b);
    Activate(f, a);
    ASSERT_EQ(f.main.ActiveChildForm(), a);
    a->ChildEditor->SetCanVertScrollWith(true);
    const int64_t lineHeight = b->Common()->C_LineHeight;
    ASSERT_GT(lineHeight, 0);
    const int64_t aTop = PaneOf(a)->FCurrentScrollY, bTop = PaneOf(b)->FCurrentScrollY;
    Wheel(a, 2);
    const int64_t moved = PaneOf(a)->FCurrentScrollY - aTop;
    ASSERT_GT(moved, 0);
    EXPECT_EQ(PaneOf(b)->FCurrentScrollY - bTop, moved);
    // Back up: the follower comes back with it.
    Wheel(a, -2);
    EXPECT_EQ(PaneOf(a)->FCurrentScrollY, aTop);
    EXPECT_EQ(PaneOf(b)->FCurrentScrollY, bTop);
    // Without scroll-with mode the other window stays.
    a->ChildEditor->SetCanVertScrollWith(false);
    Wheel(a, 2);
    EXPECT_GT(PaneOf(a)->FCurrentScrollY, aTop);
    EXPECT_EQ(PaneOf(b)->FCurrentScrollY, bTop);
}

TEST(ScrollWith, OtherWindowsFollowTheActiveOneButNotAMinimisedOne) {
    DocumentWindowFixture f;
    TChildEditorForm* b = OpenLong(f, QStringLiteral("docs/b.txt"));
    TChildEditorForm* c = OpenLong(f, QStringLiteral("docs/c.txt"));
    TChildEditorForm* a = OpenLong(f, QStringLiteral("docs/a.txt"));
    ASSERT_TRUE(a && b && c);
    ASSERT_NE(a->Common(), b->Common());
    Activate(f, a);
    ASSERT_EQ(f.main.ActiveChildForm(), a);
    // Scroll-with mode of the active window.
    a->ChildEditor->SetCanVertScrollWith(true);
    a->ChildEditor->SetCanHorzScrollWith(true);
    c->SubWindow()->showMinimized();
    QCoreApplication::processEvents();
    Activate(f, a);

    const int64_t bLine = b->Common()->C_CurCharY, cLine = c->Common()->C_CurCharY;
    for (int i = 0; i < 3; ++i) QTest::keyClick(PaneOf(a), Qt::Key_Down);
    EXPECT_EQ(a->Common()->C_CurCharY, 3);
    EXPECT_EQ(b->Common()->C_CurCharY, bLine + 3);
    EXPECT_EQ(c->Common()->C_CurCharY, cLine);  // minimised: stays

    const int32_t bColumn = b->Common()->C_CurCharX;
    for (int i = 0; i < 4; ++i) QTest::keyClick(PaneOf(a), Qt::Key_Right);
    EXPECT_EQ(a->Common()->C_CurCharX, 4);
    EXPECT_EQ(b->Common()->C_CurCharX, bColumn + 4);

    // A vertical scroll of the active window is repeated by the followers, not by the active one.
    const int64_t aTop = PaneOf(a)->FCurrentScrollY, bTop = PaneOf(b)->FCurrentScrollY;
    const int64_t lineHeight = b->Common()->C_LineHeight;
    ASSERT_GT(lineHeight, 0);
    f.main.DoVertScrollWith(-5, taNone, true, false);
    EXPECT_EQ(PaneOf(b)->FCurrentScrollY, bTop + 5 * lineHeight);
    EXPECT_EQ(PaneOf(a)->FCurrentScrollY, aTop);
    EXPECT_EQ(PaneOf(c)->FCurrentScrollY, 0);

    // A window that refuses requests from others keeps its place.
    b->ChildEditor->SetCanNotVertScrollWith(true);
    f.main.DoVertScrollWith(-5, taNone, true, false);
    EXPECT_EQ(PaneOf(b)->FCurrentScrollY, bTop + 5 * lineHeight);
    b->ChildEditor->SetCanNotVertScrollWith(false);
}

TEST(ScrollWith, ALoneWindowScrollsAlone) {
    DocumentWindowFixture f;
    TChildEditorForm* a = OpenLong(f, QStringLiteral("docs/a.txt"));
    ASSERT_TRUE(a);
    Activate(f, a);
    a->ChildEditor->SetCanVertScrollWith(true);
    const int64_t top = PaneOf(a)->FCurrentScrollY;
    f.main.DoVertScrollWith(-5, taNone, true, false);
    EXPECT_EQ(PaneOf(a)->FCurrentScrollY, top);
    EXPECT_TRUE(f.main.CouldScrollWith());
    QTest::keyClick(PaneOf(a), Qt::Key_Down);
    EXPECT_EQ(a->Common()->C_CurCharY, 1);
}
