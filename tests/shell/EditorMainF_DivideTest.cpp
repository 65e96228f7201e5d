// The divide commands of a document window and of the file viewer: which divide items each divide state
// offers, the menu items dividing the real control, and a busy instance refusing.
#include "EditorMainF_Divide.h"

#include "../documents/DocumentWindowFixture.h"
#include "Mireza_SmallDialogs.h"
#include "documents/FileViewerF.h"
#include "ModalTestUtil.h"
#include "editor/editing/UnitEditor.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <gtest/gtest.h>

TEST(DivideCommands, EachStateOffersOnlyTheDivisionsItAccepts) {
    // Each row: the state and the items enabled in it (all other divide items disabled).
    const struct {
        // The halves decide what is left to divide: wdVDouble still offers the upper and lower
        // half, wdHDouble the left and right one, and the three-pane states with one undivided
        // half offer just that half. The cross and the two triples can only be combined or made
        // single.
        TWindowDivideState state;
        QStringList enabled;
    } rows[] = {
        {wdSingle,
         {"DivideWindowItem", "DivideHorzItem", "DivideVertItem", "DoubleWindowItem", "HDoubleWindowItem",
          "VDoubleWindowItem", "TripleWindowItem", "LeftDoubleWindowItem", "RightDoubleWindowItem",
          "UpDoubleWindowItem", "DownDoubleWindowItem", "HTripleWindowItem", "VTripleWindowItem", "CrossWindowItem"}},
        {wdVDouble,
         {"DivideWindowItem", "DivideHorzItem", "DivideUpHorzItem", "DivideDownHorzItem", "DivideVertItem",
          "CombineWindowItem", "SingleWindowItem"}},
        {wdHDouble,
         {"DivideWindowItem", "DivideHorzItem", "DivideVertItem", "DivideLeftVertItem", "DivideRightVertItem",
          "CombineWindowItem", "SingleWindowItem"}},
        {wdRightDouble, {"DivideWindowItem", "DivideLeftVertItem", "CombineWindowItem", "SingleWindowItem"}},
        {wdLeftDouble, {"DivideWindowItem", "DivideRightVertItem", "CombineWindowItem", "SingleWindowItem"}},
        {wdDownDouble, {"DivideWindowItem", "DivideUpHorzItem", "CombineWindowItem", "SingleWindowItem"}},
        {wdUpDouble, {"DivideWindowItem", "DivideDownHorzItem", "CombineWindowItem", "SingleWindowItem"}},
        {wdCross, {"CombineWindowItem", "SingleWindowItem"}},
        {wdVTriple, {"CombineWindowItem", "SingleWindowItem"}},
        {wdHTriple, {"CombineWindowItem", "SingleWindowItem"}},
    };
    // The names come from the shared DivideItemNames table, so an item enabled in a state whose
    // row does not list it fails just as a listed one that is disabled.
    for (const auto& r : rows)
        for (const char* name : DivideItemNames)
            EXPECT_EQ(DivideItemEnabled(QLatin1String(name), r.state), r.enabled.contains(QLatin1String(name)))
                << int(r.state) << " " << name;
}

TEST(DivideCommands, MenuItemsDivideTheDocumentAndFollowItsState) {
    DocumentWindowFixture f;
    TChildEditorForm* w = f.Open();
    ASSERT_NE(w, nullptr);
    // Looks the item up afresh at each call, so it reads the state after the latest change. A
    // missing item reads as disabled instead of crashing the test.
    const auto enabled = [w](const char* name) {
        QAction* a = w->ChildMenuItem(QStringLiteral("CHI_") + QLatin1String(name));
        return a && a->isEnabled();
    };
    QAction* cross = w->ChildMenuItem(QStringLiteral("CHI_CrossWindowItem"));
    ASSERT_NE(cross, nullptr);
    ASSERT_TRUE(cross->isEnabled());
    cross->trigger();
    // Whatever the command left in the event queue runs before the state is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(w->ChildEditor->WindowDivideState(), wdCross);
    // Four panes take no further division, while combining, going back to one pane, restoring and
    // moving between panes are all possible now.
    EXPECT_FALSE(enabled("DivideHorzItem"));
    EXPECT_FALSE(enabled("VDoubleWindowItem"));
    EXPECT_TRUE(enabled("CombineWindowItem"));
    EXPECT_TRUE(enabled("SingleWindowItem"));
    EXPECT_TRUE(enabled("RestoreWindowItem"));
    EXPECT_TRUE(enabled("NextDividedWindowItem"));

    // The way back must turn the same items round: the divisions return, and with one pane there
    // is nothing left to combine or move to.
    w->ChildMenuItem(QStringLiteral("CHI_SingleWindowItem"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->ChildEditor->WindowDivideState(), wdSingle);
    EXPECT_TRUE(enabled("VDoubleWindowItem"));
    EXPECT_FALSE(enabled("CombineWindowItem"));
    EXPECT_FALSE(enabled("NextDividedWindowItem"));

    // A busy instance keeps the layout.
    MirezaDatas().AppWorking = true;
    // The control is single and would accept wdHDouble, so only the busy flag can be what stops
    // it. The flag is shared by the whole program and is dropped again at once, before the layout
    // is checked.
    f.main.DivideSingleWindow(w->ChildEditor, wdHDouble, true);
    MirezaDatas().AppWorking = false;
    EXPECT_EQ(w->ChildEditor->WindowDivideState(), wdSingle);
    // A control no window owns: nothing of dividing is offered.
    f.main.ChangeWindowItem(nullptr);
    // VDoubleWindowItem was enabled just before in the same single state, so its being off here
    // comes from the null control and not from the layout.
    for (const char* name : {"VDoubleWindowItem", "CrossWindowItem", "RestoreWindowItem"}) EXPECT_FALSE(enabled(name)) << name;
}

TEST(DivideCommands, TheViewersMenuDividesItsControlAndFollowsItsState) {
    DocumentWindowFixture f;
    const QString file = testsupport::PathInHome(QStringLiteral("viewed.txt"));
    testsupport::WriteFile(file, "first\r\nsecond\r\n");
    QString line;
    // ViewFile returns with the viewer still open here; the form is then fetched from the shared
    // viewer data, where the main viewer is kept.
    ViewFile(file, ccAuto, -1, 1, 3, 0, nullptr, line);
    // A guarded pointer, because the form can be deleted on its own; it then reads as null instead
    // of dangling.
    QPointer<TFileViewerForm> v = FileViewerDatas().FileViewerForm;
    ASSERT_FALSE(v.isNull());
    auto* menu = v->findChild<QMenu*>(QStringLiteral("FV_DivideItem"));
    ASSERT_NE(menu, nullptr);
    const auto enabled = [&v](const char* name) {
        QAction* a = v->findChild<QAction*>(QStringLiteral("FV_") + QLatin1String(name));
        return a && a->isEnabled();
    };
    // The signal is sent by hand, which runs the refresh tied to opening the menu without putting
    // a menu on the screen.
    emit menu->aboutToShow();
    EXPECT_TRUE(enabled("DoubleWindowItem"));
    EXPECT_FALSE(enabled("CombineWindowItem"));
    EXPECT_FALSE(enabled("NextDividedWindowItem"));
    v->findChild<QAction*>(QStringLiteral("FV_CrossWindowItem"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(v->FileViewer->WindowDivideState(), wdCross);
    // The menu's own items are refreshed again after the division, as they would be when the user
    // next opens it.
    emit menu->aboutToShow();
    EXPECT_FALSE(enabled("DivideWindowItem"));
    EXPECT_TRUE(enabled("CombineWindowItem"));
    EXPECT_TRUE(enabled("PriorDividedWindowItem"));
    // The pop-up copies follow their items at once, without the pop-up opening.
    EXPECT_TRUE(enabled("CombineWindow_PopItem"));
    EXPECT_TRUE(enabled("NextDividedWindow_PopItem"));
    v->findChild<QAction*>(QStringLiteral("FV_SingleWindowItem"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(v->FileViewer->WindowDivideState(), wdSingle);
    // A control no window owns: the viewer's items offer nothing either.
    emit menu->aboutToShow();
    // Baseline for the pop-up copies: with one pane both are off, so the next step can show them
    // turning on.
    EXPECT_FALSE(enabled("CombineWindow_PopItem"));
    EXPECT_FALSE(enabled("NextDividedWindow_PopItem"));
    // Two panes turn the copies on without either menu being opened. They have to be on at this
    // point, otherwise their being off after the null control below would prove nothing.
    v->findChild<QAction*>(QStringLiteral("FV_HDoubleWindowItem"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(enabled("NextDividedWindow_PopItem"));
    f.main.ChangeWindowItem(nullptr);
    EXPECT_FALSE(enabled("VDoubleWindowItem"));
    EXPECT_FALSE(enabled("RestoreWindowItem"));
    EXPECT_FALSE(enabled("CombineWindow_PopItem"));
    EXPECT_FALSE(enabled("NextDividedWindow_PopItem"));
    // Closing may already have deleted the form; the guarded pointer is then null and the delete
    // at the end does nothing. The busy flag is reset so that it does not reach later tests.
    v->close();
    MirezaDatas().AppWorking = false;
    delete v.data();
}

// A viewer shown modally (as the file-information and recent-file commands show it) is not the main
// viewer: its divide items follow its own panes from the moment it shows, act on them, and its
// delimited-text arrangement acts on its own text.
TEST(DivideCommands, AModalViewersDivideAndArrangeItemsActOnItsOwnControl) {
    DocumentWindowFixture f;
    const QString file = testsupport::PathInHome(QStringLiteral("modal.csv"));
    testsupport::WriteFile(file, "a,b,c\r\nd,e,f\r\n");
    // The checks run inside the viewer's modal loop, so failures are gathered as text and reported
    // after ViewFile returns. A fatal assertion in there would leave only the lambda, skip the
    // reject at its end and keep the modal loop running.
    QStringList failures;
    bool acted = false;
    // Has to be registered before ViewFile is called, since that call does not return until the
    // viewer is closed. The flag acted later proves that the lambda really ran.
    whenShown<TFileViewerForm>([&](TFileViewerForm* v) {
        acted = true;
        const auto item = [v](const char* Name) {
            return v->findChild<QAction*>(QStringLiteral("FV_") + QLatin1String(Name));
        };
        const auto expect = [&](bool Condition, const QString& What) {
            if (!Condition) failures << What;
        };
        expect(v != FileViewerDatas().FileViewerForm, QStringLiteral("a modal viewer is not the main one"));
        // One pane: nothing to combine, go back to or move between, and only the first divisions.
        for (const char* name :
             {"RestoreWindowItem", "DivideLeftVertItem", "DivideRightVertItem", "DivideUpHorzItem",
              "DivideDownHorzItem", "CombineWindowItem", "SingleWindowItem", "NextDividedWindowItem",
              "PriorDividedWindowItem", "CombineWindow_PopItem", "NextDividedWindow_PopItem"})
            expect(item(name) && !item(name)->isEnabled(),
                   QStringLiteral("single: %1 on").arg(QLatin1String(name)));
        // No menu signal has been sent so far, so these states are the ones the viewer set up when
        // it was shown.
        expect(item("HDoubleWindowItem")->isEnabled(), QStringLiteral("single: HDouble off"));
        // Two panes side by side: the divisions of either half, combining and moving are offered.
        item("HDoubleWindowItem")->trigger();
        QCoreApplication::processEvents();
        expect(v->FileViewer->WindowDivideState() == wdHDouble, QStringLiteral("HDouble not taken"));
        // This time the pop-up's signal does the refresh, and the items of the divide menu are
        // checked along with the pop-up copies.
        emit v->FileViewPopupMenu->aboutToShow();
        for (const char* name : {"DivideLeftVertItem", "DivideRightVertItem", "CombineWindowItem",
                                 "SingleWindowItem", "NextDividedWindowItem", "PriorDividedWindowItem",
                                 "CombineWindow_PopItem", "NextDividedWindow_PopItem"})
            expect(item(name)->isEnabled(), QStringLiteral("hdouble: %1 off").arg(QLatin1String(name)));
        item("SingleWindowItem")->trigger();
        QCoreApplication::processEvents();
        expect(v->FileViewer->WindowDivideState() == wdSingle, QStringLiteral("single not taken"));
        // Restoring depends on the layouts used before, so the menu is refreshed after the return
        // to one pane and before the item is read.
        emit v->findChild<QMenu*>(QStringLiteral("FV_DivideItem"))->aboutToShow();
        expect(item("RestoreWindowItem")->isEnabled(), QStringLiteral("restore off after a change"));
        // The layout went from single to wdHDouble and back to single; restoring undoes the last
        // step and must give wdHDouble again.
        item("RestoreWindowItem")->trigger();
        QCoreApplication::processEvents();
        expect(v->FileViewer->WindowDivideState() == wdHDouble, QStringLiteral("restore did not go back"));
        // The comma arrangement turns this viewer's text into columns.
        item("CSV_Arrange_CommaItem")->trigger();
        QCoreApplication::processEvents();
        // The arrangement is read from the data of the viewer's own main editor, which shows that
        // the command reached this form and not another window.
        const TCommonData& c = *v->FileViewer->MainEditor()->FCommon;
        expect(c.C_CSV_Form && c.C_CSV_Delimiter == u',', QStringLiteral("not arranged"));
        // Ends the modal loop; without it ViewFile below would never return.
        v->reject();
    });
    QString line;
    // Apart from the file, the call differs from the one in the test above only in its fourth
    // argument, 0 instead of 1. Here it blocks until the lambda rejects the form.
    ViewFile(file, ccAuto, -1, 0, 3, 0, nullptr, line);
    EXPECT_TRUE(acted);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    MirezaDatas().AppWorking = false;
    // Objects released with deleteLater are not destroyed by plain event processing at this level,
    // so their deletion is forced while the fixture still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
