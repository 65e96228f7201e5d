// Switching the search dialog's kind: what the window kind in use allows, and a switch whose
// other dialog is cancelled bringing the dialog back in its kind, place and replace state.
#include "DocumentWindowFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "search/M_Searchs.h"
#include "search/dialogs/SearchF.h"
#include "search/dialogs/SearchFolderF.h"

// Covers three layers of the same rule: the refusal function, the enabled state of the dialog's
// switch items, and a refused switch on a dialog that has no document behind it.
TEST(SearchSwitch, TheWindowKindInUseDecidesWhatMaySwitch) {
    // Kinds 1 to 8 for the window kinds 0 none, 1 document, 2 result list, 3 viewer.
    const char* refused[4] = {"11000000", "00000000", "01111111", "01111111"};
    // Rows are window kinds and columns are kinds less one: kind 2 over a result list reads
    // refused[2][1], a '1', so it is refused, while kind 1 reads refused[2][0] and may go on.
    for (uint8_t type = 0; type < 4; ++type)
        for (uint8_t kind = 1; kind <= 8; ++kind)
            EXPECT_EQ(SearchMenuSwitchRefused(type, kind), refused[type][kind - 1] == '1')
                << "window kind " << int(type) << ", kind " << int(kind);

    // No document is opened here, so the last part of the test really runs without a window. The
    // dialog is declared after the fixture and so is destroyed before the main window that is its
    // parent.
    DocumentWindowFixture fx;
    TSearchForm f(&fx.main);
    struct Case {
        uint8_t type;
        bool search, replace;
    };
    // These pairs are the inverse of the first two columns of the table above: a document allows
    // both items, a result list or a viewer only the search, no window neither of them.
    const Case cases[] = {{0, false, false}, {1, true, true}, {2, true, false}, {3, true, false}};
    for (const Case& c : cases) {
        f.SetSwitchMenuEnabled(c.type);
        EXPECT_EQ(f.SwitchItems[0]->isEnabled(), c.search) << int(c.type);
        EXPECT_EQ(f.SwitchItems[1]->isEnabled(), c.replace) << int(c.type);
    }
    EXPECT_EQ(f.SwitchItems[2]->text(), QStringLiteral("B：内部ファイ ル検索・置換（&V)"));
    // With no window open, a switch to a find is refused and leaves nothing pending.
    f.SearchMenu_FromSelf(1);
    EXPECT_FALSE(SearchMenuSwitchInfo().SearchMenuSwitching);
    EXPECT_FALSE(f.isVisible());
}

// The open dialog is modal, so it is cancelled from a timer, while the folder dialog of the next
// test can be clicked directly.
TEST(SearchSwitch, ACancelledOpenDialogBringsTheDialogBackAsItWas) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    w->CHI_ReplaceItemClick();
    QCoreApplication::processEvents();
    TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"));
    ASSERT_NE(f, nullptr);
    // Makes sure the replace kind is set before the switch; otherwise the same check after the
    // cancel could pass without anything having been brought back.
    ASSERT_EQ(SearchFormDatas().SearchMenuKind, smReplace);
    f->move(120, 90);
    // The place is read back instead of assuming 120, 90, because the window system may adjust a
    // requested position.
    const QPoint place = f->pos();
    bool cancelled = false;
    QTimer poll;
    // SwitchItemClick may not return while a modal dialog runs its own event loop. The timer still
    // fires inside that loop, so it has to be started before the click.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            cancelled = true;
            d->reject();
        }
    });
    poll.start(20);
    f->SwitchItemClick(6);
    (void)QTest::qWaitFor([&] { return cancelled && f->isVisible(); }, 30000);
    poll.stop();
    EXPECT_TRUE(cancelled);
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(SearchFormDatas().SearchMenuKind, smReplace);
    EXPECT_TRUE(SearchFormDatas().SearchReplacing);
    EXPECT_EQ(f->pos(), place);
    EXPECT_FALSE(SearchMenuSwitchInfo().SearchMenuSwitching);
    f->close();
}

// The folder dialog leaves control with the test, so its Cancel button is clicked after
// SwitchItemClick has returned; the search dialog is then waited for, as it need not be back at
// once.
TEST(SearchSwitch, ACancelledFolderDialogBringsTheDialogBackAsItWas) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    w->CHI_ReplaceItemClick();
    QCoreApplication::processEvents();
    TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"));
    ASSERT_NE(f, nullptr);
    f->move(120, 90);
    const QPoint place = f->pos();
    f->SwitchItemClick(5);
    QCoreApplication::processEvents();
    TSearchFolderForm* folder = SearchFolderFDatas().SearchFolderForm;
    ASSERT_NE(folder, nullptr);
    ASSERT_TRUE(folder->isVisible());
    QTest::mouseClick(folder->CancelBtn, Qt::LeftButton);
    (void)QTest::qWaitFor([&] { return f->isVisible(); }, 30000);
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(SearchFormDatas().SearchMenuKind, smReplace);
    EXPECT_TRUE(SearchFormDatas().SearchReplacing);
    EXPECT_EQ(f->pos(), place);
    EXPECT_FALSE(SearchMenuSwitchInfo().SearchMenuSwitching);
    f->close();
}

// These two dialogs are left through their own close button instead of reject(), and the class
// name proves that the kind led to the right one.
TEST(SearchSwitch, CancelledJoinedAndDividedOpenDialogsBringTheDialogBack) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    const struct {
        uint8_t kind;
        const char* dialogClass;
    } cases[] = {{7, "TOpenSerialFilesForm"}, {8, "TOpenDividedFilesForm"}};
    for (const auto& c : cases) {
        w->CHI_ReplaceItemClick();
        QCoreApplication::processEvents();
        TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"));
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(SearchFormDatas().SearchMenuKind, smReplace);
        f->move(120, 90);
        const QPoint place = f->pos();
        // Serves as result and as signal: it stays empty until the timer has met a modal dialog,
        // and the wait below needs it filled as well as the search dialog visible.
        QString shown;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown = QString::fromLatin1(d->metaObject()->className());
                if (auto* b = d->findChild<QPushButton*>(QStringLiteral("CloseBtn"))) QTest::mouseClick(b, Qt::LeftButton);
            }
        });
        poll.start(20);
        f->SwitchItemClick(c.kind);
        (void)QTest::qWaitFor([&] { return !shown.isEmpty() && f->isVisible(); }, 30000);
        poll.stop();
        EXPECT_EQ(shown, QString::fromLatin1(c.dialogClass));
        ASSERT_TRUE(f->isVisible()) << int(c.kind);
        EXPECT_EQ(SearchFormDatas().SearchMenuKind, smReplace) << int(c.kind);
        EXPECT_TRUE(SearchFormDatas().SearchReplacing) << int(c.kind);
        EXPECT_EQ(f->pos(), place) << int(c.kind);
        EXPECT_FALSE(SearchMenuSwitchInfo().SearchMenuSwitching) << int(c.kind);
        // Closes the dialog and lets the events run out, so that the second kind starts from a
        // newly requested replace dialog.
        f->close();
        QCoreApplication::processEvents();
    }
}

// The folder dialog a switch opens is the document's own: it comes back where the user left it.
TEST(SearchSwitch, TheFolderDialogOpenedByASwitchKeepsItsPlace) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    // Lives outside the loop, as the place noted in round 0 is what round 1 compares with.
    QPoint left;
    for (int round = 0; round < 2; ++round) {
        w->CHI_FindItemClick();
        QCoreApplication::processEvents();
        TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"));
        ASSERT_NE(f, nullptr);
        f->move(120, 90);
        f->SwitchItemClick(5);
        QCoreApplication::processEvents();
        TSearchFolderForm* folder = SearchFolderFDatas().SearchFolderForm;
        ASSERT_NE(folder, nullptr);
        ASSERT_TRUE(folder->isVisible());
        if (round == 0) {
            // Moved relative to where it opened, so the noted place differs from the opening one
            // and a dialog that merely opened at its usual place again would fail in round 1.
            folder->move(folder->pos() + QPoint(150, 120));
            left = folder->pos();
        } else {
            EXPECT_EQ(folder->pos(), left);
        }
        QTest::mouseClick(folder->CancelBtn, Qt::LeftButton);
        (void)QTest::qWaitFor([&] { return f->isVisible(); }, 30000);
        f->close();
        QCoreApplication::processEvents();
    }
}
