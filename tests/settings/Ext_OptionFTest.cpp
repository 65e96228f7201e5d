// The extension table: its registry rows read back renumbered with incomplete rows skipped, the
// lookups by extension, rows added, changed and deleted through the row dialog with the option-set
// list's "C  " rows kept in step.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <memory>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "../shell/ModalTestUtil.h"
#include "QuietOptionHost.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Beep.h"
#include "platform/Registry.h"
#include "settings/Ext_OptionF.h"
#include "settings/OptionF.h"
#include "settings/OptionF_Sets.h"

namespace {

// Drives the extension table, its row dialog and the option-set list through their widgets, and
// checks the outcome in Rows, in the list items and under the registry key built here. The fixture
// opens the registry layer and installs the option host before a test, and undoes both after the
// test's own forms are gone. Tests that involve the option-set list also enter their TOptionForm
// and TExt_OptionForm in the shared OptionDatas() before calling SetOptionItemsB, and take the
// pointers out again at their end, since both forms are locals. A shown table reads its rows from
// the registry, so rows assigned by hand are either stored before show() or assigned after it.
QString CommonKey() {
    return MirezaRegis().DataPath + QStringLiteral("Controls\\Ext_Option\\Common");
}

struct ExtTable : ::testing::Test {
    TQuietHost host;
    ScriptedResponder responder;
    void SetUp() override {
        RegisOpen();
        SetOptionHost(&host);
        plat::SetBeepHook([](uint32_t) {});
    }
    void TearDown() override {
        plat::SetBeepHook({});
        SetOptionHost(nullptr);
        RegisClose();
    }
    // Puts a real option file under the test home and returns its path, for rows whose file must
    // open. The folder is made first because it may not exist yet, and the writing form is a
    // temporary, so the forms under test share no state with it.
    QString OptionFile(const QString& Name) {
        const QString file = testsupport::PathInHome(QStringLiteral("sets/") + Name);
        QDir().mkpath(QFileInfo(file).absolutePath());
        TOptionForm writer;
        writer.WriteSpecialOption(file, true);
        return file;
    }
};

TEST_F(ExtTable, StoredRowsAreReadBackRenumberedWithoutIncompleteOnes) {
    const QString key = CommonKey();
    // Of the four counted rows, row 1 has no Checked value and row 3 has an empty extension, so
    // both are skipped. Rows 0 and 2 remain and become Rows[0] and Rows[1].
    plat::Registry::ReplaceValues(key, {
                                           {QStringLiteral("Use_Ext_Option"), int32_t(0)},
                                           {QStringLiteral("Count"), int32_t(4)},
                                           {QStringLiteral("0_Checked"), int32_t(1)},
                                           {QStringLiteral("0_No"), QStringLiteral("1")},
                                           {QStringLiteral("0_Ext"), QStringLiteral("txt")},
                                           {QStringLiteral("0_Option"), QStringLiteral("/a.opt")},
                                           {QStringLiteral("1_No"), QStringLiteral("2")},
                                           {QStringLiteral("1_Ext"), QStringLiteral("md")},
                                           {QStringLiteral("1_Option"), QStringLiteral("/b.opt")},
                                           {QStringLiteral("2_Checked"), int32_t(0)},
                                           {QStringLiteral("2_No"), QStringLiteral("7")},
                                           {QStringLiteral("2_Ext"), QStringLiteral("c")},
                                           {QStringLiteral("2_Option"), QStringLiteral("/c.opt")},
                                           {QStringLiteral("3_Checked"), int32_t(1)},
                                           {QStringLiteral("3_No"), QStringLiteral("8")},
                                           {QStringLiteral("3_Ext"), QString()},
                                           {QStringLiteral("3_Option"), QStringLiteral("/d.opt")},
                                       });
    TExt_OptionForm table;
    table.RegisRead();
    EXPECT_FALSE(OptionDatas().Use_Ext_Option);
    ASSERT_EQ(table.Rows.size(), 2u);
    // The number shown is counted afresh: the row stored as 2_ with the number "7" is now the
    // second row and shows "2".
    EXPECT_EQ(table.Ext_OptionListView->topLevelItem(1)->text(0), QStringLiteral("2"));
    EXPECT_EQ(table.Ext_OptionListView->topLevelItem(1)->text(1), QStringLiteral("c"));
    EXPECT_EQ(table.Ext_OptionListView->topLevelItem(1)->checkState(0), Qt::Unchecked);
    table.RegisWrite();
    // Writing has to clear what the longer table left behind. The row "c" moves from 2_Ext to
    // 1_Ext, and a surviving 2_Ext would show that old values were only partly overwritten.
    EXPECT_EQ(plat::Registry::ReadInteger(key, u"Count").value_or(-1), 2);
    EXPECT_EQ(plat::Registry::ReadString(key, u"1_Ext").value_or(QString()), QStringLiteral("c"));
    EXPECT_FALSE(plat::Registry::ValueExists(key, u"2_Ext"));
    // A count far beyond the stored values reads no rows that are not there.
    plat::Registry::WriteInteger(key, u"Count", 2000000000);
    // 2000000000 still fits a signed 32-bit value, so the reader gets the full count and must stop
    // by itself once the stored rows run out.
    table.RegisRead();
    EXPECT_EQ(table.Rows.size(), 2u);
    // OptionDatas() outlives the test, so the flag is put back for the tests that follow.
    OptionDatas().Use_Ext_Option = false;
}

// The row dialog takes the height its rows need: no gap opens between the option-file box and the
// buttons below it, whatever height a window has before it is laid out.
TEST_F(ExtTable, TheRowDialogIsAsHighAsItsRows) {
    TExt_OptionForm table;
    TExt_OptionSetForm d(&table, true);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.width(), 384);
    EXPECT_LE(d.height(), d.sizeHint().height());
    // Both points are mapped into the dialog's coordinates, since the two widgets may have
    // different parents. The gap runs from the bottom edge of the box to the top edge of the
    // button: a bottom at 70 and a top at 90 would give 20, which passes.
    const int gap = d.OkBtn->mapTo(&d, QPoint(0, 0)).y() -
                    d.OptionFileComboBox->mapTo(&d, QPoint(0, d.OptionFileComboBox->height())).y();
    EXPECT_LT(gap, 30) << gap;
    d.close();
}

// The row dialog opens at the width of its last OK, and a file picked with "参照(&J)" stays at the top
// of the option-file history even when the dialog is cancelled.
TEST_F(ExtTable, TheRowDialogKeepsItsWidthAndItsPickedFile) {
    TExt_OptionForm table;
    const QString file = OptionFile(QStringLiteral("typed.opt"));
    const QString picked = OptionFile(QStringLiteral("picked.opt"));
    // Each call builds a new dialog, so a width or history entry seen at opening can come only
    // from what an earlier dialog stored. A dialog that Act leaves open is rejected; one already
    // closed by OK or Cancel is left alone.
    const auto open = [&](const std::function<void(TExt_OptionSetForm*)>& Act) {
        TExt_OptionSetForm d(&table, true);
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        Act(&d);
        if (d.isVisible()) d.reject();
    };
    open([&](TExt_OptionSetForm* d) {
        EXPECT_EQ(d->width(), 384);
        d->resize(500, d->height());
        d->ExtComboBox->setCurrentText(QStringLiteral("txt"));
        d->OptionFileComboBox->setCurrentText(file);
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
        EXPECT_TRUE(d->Ext_OptionSetResult);
    });
    open([&](TExt_OptionSetForm* d) {
        EXPECT_EQ(d->width(), 500);
        d->resize(450, d->height());
        // The box is emptied first, so the path found in it afterwards can come only from the file
        // dialog.
        d->OptionFileComboBox->setCurrentText(QString());
        // The handler is set up before the click because the file dialog runs inside that click,
        // and the next line already expects its answer.
        whenShown<QFileDialog>([&](QFileDialog* f) { AnswerFileDialog(f, picked); });
        QTest::mouseClick(d->RefBtn, Qt::LeftButton);
        EXPECT_EQ(d->OptionFileComboBox->currentText(), picked);
        QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    open([&](TExt_OptionSetForm* d) {
        EXPECT_EQ(d->width(), 500) << "a cancelled dialog stores no width";
        // A failed ASSERT leaves only this lambda, so open still rejects the dialog. One entry is
        // enough to go on, as itemText gives an empty string for an index past the end and the
        // comparison then fails normally.
        ASSERT_GT(d->OptionFileComboBox->count(), 0);
        // The cancelled dialog put its picked file above the one confirmed earlier, so the order
        // is picked.opt, typed.opt, while its width of 450 was dropped.
        EXPECT_EQ(d->OptionFileComboBox->itemText(0), picked);
        EXPECT_EQ(d->OptionFileComboBox->itemText(1), file);
        EXPECT_EQ(d->ExtComboBox->itemText(0), QStringLiteral("txt"));
    });
}

TEST_F(ExtTable, LookupsByExtension) {
    TExt_OptionForm table;
    // Two rows differ only in case and tick, and the third keeps its dot in the extension. This
    // lets the cases below tell apart the effect of case, of the tick and of a leading dot.
    table.Rows = {{QStringLiteral("txt"), QStringLiteral("/off.opt"), false},
                  {QStringLiteral("TXT"), QStringLiteral("/on.opt"), true},
                  {QStringLiteral(".md"), QStringLiteral("/dot.opt"), true}};
    const struct {
        const char* Ext;
        bool Checked;
        const char* File;
    } cases[] = {
        {"txt", false, "/off.opt"}, {"Txt", true, "/on.opt"},  {".txt", true, ""},
        {"md", true, ""},           {".md", true, "/dot.opt"}, {"doc", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Ext);
        // The lookup ignores case but takes a dot literally: "md" does not find the row ".md", nor
        // ".txt" the row "TXT". With true the unticked row 0 is passed over, so "Txt" gives
        // /on.opt; with false row 0 is accepted and "txt" gives /off.opt.
        EXPECT_EQ(table.GetOptionFileFromExt(QString::fromLatin1(c.Ext), c.Checked),
                  QString::fromLatin1(c.File));
    }
    // This lookup drops one leading dot before comparing. ".txt" becomes "txt" and finds the
    // ticked row 1, "..md" becomes ".md" and finds row 2, and ".md" becomes "md", which no row
    // has, so the result is -1.
    EXPECT_EQ(table.GetExtOptionListViewIndexEx(QStringLiteral(".txt"), true), 1);
    EXPECT_EQ(table.GetExtOptionListViewIndexEx(QStringLiteral("..md"), true), 2);
    EXPECT_EQ(table.GetExtOptionListViewIndexEx(QStringLiteral(".md"), true), -1);
    EXPECT_TRUE(table.ExitExists(QStringLiteral("TxT")));
}

// Rows added through the row dialog appear as "C  " rows of the option-set list; an extension already
// in the table is refused unless a row keeps its own; deleting the loaded extension set hands the
// loaded mark to the factory set.
TEST_F(ExtTable, RowsAddedChangedAndDeletedKeepTheSetListInStep) {
    QDir().mkpath(GetAppDataDir() + QStringLiteral("/Init"));
    TOptionForm probe;
    probe.WriteSpecialOption(GetAppDataDir() + QStringLiteral("/Init/MZ_Init.opt"), true);
    auto options = std::make_unique<TOptionForm>();
    OptionDatas().OptionForm = options.get();
    TExt_OptionForm table;
    OptionDatas().Ext_OptionForm = &table;
    options->SetOptionItemsB();
    const QString a = OptionFile(QStringLiteral("a.opt")), b = OptionFile(QStringLiteral("b.opt"));
    // Sets up the answer to the row dialog, then presses the table's button; the dialog runs
    // inside that click, so the captured locals are still alive. The result tells whether OK
    // closed the dialog. A refused entry leaves it open, and it must then be cancelled for the
    // click to return.
    const auto define = [&](bool Adding, const QString& Ext, const QString& File) {
        bool closed = false;
        whenShown<TExt_OptionSetForm>([&](TExt_OptionSetForm* d) {
            d->ExtComboBox->setCurrentText(Ext);
            d->OptionFileComboBox->setCurrentText(File);
            QTest::mouseClick(d->OkBtn, Qt::LeftButton);
            closed = !d->isVisible();
            if (!closed) QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
        });
        QTest::mouseClick(Adding ? table.AddBtn : table.ChangeBtn, Qt::LeftButton);
        return closed;
    };
    table.show();
    ASSERT_TRUE(define(true, QStringLiteral("txt"), a));
    ASSERT_TRUE(define(true, QStringLiteral("md"), b));
    EXPECT_FALSE(define(true, QStringLiteral("TXT"), b));
    EXPECT_EQ(responder.LastText(), QStringLiteral("TXT\r\nこの拡張子は既に設定されています。"));
    ASSERT_EQ(table.Rows.size(), 2u);
    // The set list names an extension row "C", two spaces and the extension. Column 1 holds the
    // loaded mark, column 2 this name and column 3 the option file.
    const int txtRow = options->GetOptionListViewIndexFrom(QStringLiteral("C  txt"));
    ASSERT_GE(txtRow, 0);
    EXPECT_EQ(options->OptionListView->topLevelItem(txtRow)->text(3), a);
    // The selected row changed to its own extension in other case, with another file.
    table.ShowRows(0);
    EXPECT_TRUE(define(false, QStringLiteral("TXT"), b));
    EXPECT_EQ(table.Rows[0].Ext, QStringLiteral("TXT"));
    // The search for the old spelling still finds the same index, which shows both that it ignores
    // case and that the row was rewritten in place, not removed and added again.
    EXPECT_EQ(options->GetOptionListViewIndexFrom(QStringLiteral("C  txt")), txtRow);
    EXPECT_EQ(options->OptionListView->topLevelItem(txtRow)->text(2), QStringLiteral("C  TXT"));
    EXPECT_EQ(options->OptionListView->topLevelItem(txtRow)->text(3), b);
    // The md set loaded, then its row deleted in the table.
    const int mdRow = options->GetOptionListViewIndexFrom(QStringLiteral("C  md"));
    options->OptionListView->clearSelection();
    options->OptionListView->topLevelItem(mdRow)->setSelected(true);
    options->SetOptionToItems();
    EXPECT_EQ(options->OptionListView->topLevelItem(mdRow)->text(1), kSetLoaded);
    EXPECT_TRUE(options->windowTitle().endsWith(QStringLiteral("：拡張子 md")));
    table.ShowRows(1);
    // The answer to the delete question is queued before the click that asks it.
    responder.Answer({mrYes});
    QTest::mouseClick(table.DeleteBtn, Qt::LeftButton);
    EXPECT_EQ(table.Rows.size(), 1u);
    EXPECT_EQ(options->GetOptionListViewIndexFrom(QStringLiteral("C  md")), -1);
    EXPECT_EQ(options->OptionListView->topLevelItem(1)->text(1), kSetLoaded);
    // The pointers are cleared while both forms still exist, since the locals they point to end
    // with this scope.
    OptionDatas().Ext_OptionForm = nullptr;
    OptionDatas().OptionForm = nullptr;
    OptionDatas().Use_Ext_Option = false;
}

// Sorted by its extension column the table shows its rows out of their order: the check box, the
// keys U and Delete act on the row the user sees selected, and the stored order follows the numbers.
TEST_F(ExtTable, ASortedTableActsOnTheRowTheUserSelected) {
    const QString a = OptionFile(QStringLiteral("a.opt"));
    TExt_OptionForm table;
    table.Rows = {{QStringLiteral("txt"), a, true}, {QStringLiteral("md"), a, true}, {QStringLiteral("c"), a, true}};
    table.RegisWrite();  // a shown table reads what its opener stored
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    TM_ListView* list = table.Ext_OptionListView;
    list->DoColumnSort(1);
    // The first sort may run either way, so a second call on the same column turns it round if "c"
    // is not on top. The view then reads c, md, txt while Rows still holds txt, md, c.
    if (list->topLevelItem(0)->text(1) != QStringLiteral("c")) list->DoColumnSort(1);
    QTreeWidgetItem* top = list->topLevelItem(0);
    ASSERT_EQ(top->text(1), QStringLiteral("c"));
    top->setCheckState(0, Qt::Unchecked);
    // The item at the top of the view belongs to Rows[2]. Using its position in the view as an
    // index would have unticked Rows[0] instead.
    EXPECT_FALSE(table.Rows[2].Checked);
    EXPECT_TRUE(table.Rows[0].Checked);
    list->clearSelection();
    list->setCurrentItem(top);
    top->setSelected(true);
    // U moves "c" up by one in the stored order, not in the sorted view: txt, md, c becomes txt,
    // c, md. The new order is in the registry at once, without a call to RegisWrite.
    QTest::keyClick(list, Qt::Key_U);
    ASSERT_EQ(table.Rows.size(), 3u);
    EXPECT_EQ(table.Rows[1].Ext, QStringLiteral("c"));
    EXPECT_EQ(plat::Registry::ReadString(CommonKey(), u"1_Ext").value_or(QString()), QStringLiteral("c"));
    responder.Answer({mrYes});
    // Nothing is selected anew after U, so this also checks that the selection followed "c" to its
    // new place. Deleting by the old index 2 would have removed "md".
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_EQ(table.Rows.size(), 2u);
    EXPECT_EQ(table.Rows[0].Ext, QStringLiteral("txt"));
    EXPECT_EQ(table.Rows[1].Ext, QStringLiteral("md"));
    QTest::keyClick(list, Qt::Key_D);
    EXPECT_EQ(table.Rows[0].Ext, QStringLiteral("txt"));
    table.ShowRows(0);
    // With row 0 selected, D moves "txt" down by one, and txt, md becomes md, txt.
    QTest::keyClick(list, Qt::Key_D);
    EXPECT_EQ(table.Rows[0].Ext, QStringLiteral("md"));
    EXPECT_EQ(table.Rows[1].Ext, QStringLiteral("txt"));
}

// A shown table reads what another window stored; leaving it stores the option-set list; the options
// dialog shown while the table is open stores the ticks the user sees there instead of reading over them.
TEST_F(ExtTable, TheTableAndTheSetListFollowEachOtherWhenShownAndLeft) {
    QDir().mkpath(GetAppDataDir() + QStringLiteral("/Init"));
    TOptionForm probe;
    probe.WriteSpecialOption(GetAppDataDir() + QStringLiteral("/Init/MZ_Init.opt"), true);
    const QString a = OptionFile(QStringLiteral("a.opt")), b = OptionFile(QStringLiteral("b.opt"));
    auto options = std::make_unique<TOptionForm>();
    OptionDatas().OptionForm = options.get();
    TExt_OptionForm table;
    OptionDatas().Ext_OptionForm = &table;
    options->SetOptionItemsB();
    {
        // A second table plays the other window and is gone before the first is shown. The first
        // was built before these rows were stored and so can get them only by reading the registry
        // in show().
        TExt_OptionForm other;
        other.Rows = {{QStringLiteral("txt"), a, true}};
        other.RegisWrite();
    }
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    ASSERT_EQ(table.Rows.size(), 1u);
    EXPECT_EQ(table.Rows[0].Ext, QStringLiteral("txt"));

    const QString listKey = MirezaRegis().DataPath + QStringLiteral("Option\\Controls\\OptionList\\11");
    options->SetOptionList();
    options->AddOptionList(true, false, QStringLiteral("B  mine"), b);
    EXPECT_FALSE(plat::Registry::KeyExists(listKey));
    // The table has to be the active window first; otherwise activating the other widget would
    // take no focus away from it and nothing would be stored.
    table.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&table));
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    EXPECT_TRUE(plat::Registry::KeyExists(listKey));

    // The tick is removed only in the open table, while the registry still holds the row as
    // ticked. A reading at this point would bring the tick back.
    table.Ext_OptionListView->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    whenShown<TOptionForm>([](TOptionForm* d) { QTest::mouseClick(d->CancelBtn, Qt::LeftButton); });
    options->ShowModalOptions();
    EXPECT_FALSE(table.Rows[0].Checked);
    // The options dialog was left with Cancel, yet 0 is stored, so the ticks are saved on opening
    // and do not wait for OK. The fallback of -1 makes a missing value fail too.
    EXPECT_EQ(plat::Registry::ReadInteger(CommonKey(), u"0_Checked").value_or(-1), 0);
    OptionDatas().Ext_OptionForm = nullptr;
    OptionDatas().OptionForm = nullptr;
    OptionDatas().Use_Ext_Option = false;
}

// A row's option file is refused when it cannot be opened; otherwise the options dialog shows the
// row's set, and what the user confirms there is written back into the row's file.
TEST_F(ExtTable, ARowsOptionFileIsEditedInTheOptionsDialog) {
    QDir().mkpath(GetAppDataDir() + QStringLiteral("/Init"));
    TOptionForm probe;
    probe.WriteSpecialOption(GetAppDataDir() + QStringLiteral("/Init/MZ_Init.opt"), true);
    const QString a = OptionFile(QStringLiteral("a.opt"));
    // This path is only composed and never written, so the second row names a file that cannot be
    // opened.
    const QString missing = testsupport::PathInHome(QStringLiteral("sets/missing.opt"));
    auto options = std::make_unique<TOptionForm>();
    OptionDatas().OptionForm = options.get();
    TExt_OptionForm table;
    OptionDatas().Ext_OptionForm = &table;
    options->SetOptionItemsB();
    table.Rows = {{QStringLiteral("txt"), a, true}, {QStringLiteral("md"), missing, true}};
    // The rows were assigned directly and not through the row dialog, so the set list is brought
    // up to date by hand.
    options->SetOptionList();
    table.RegisWrite();
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    table.ShowRows(1);
    QTest::keyClick(table.Ext_OptionListView, Qt::Key_Return);
    EXPECT_EQ(responder.LastText(),
              QStringLiteral("オプションファイル\r\n") + missing + QStringLiteral("\r\nを開くことができません。"));
    EXPECT_EQ(responder.Shown.back().DlgType, mtError);

    table.ShowRows(0);
    QString title;
    whenShown<TOptionForm>([&](TOptionForm* d) {
        // The title is copied while the dialog is up, because the check comes after it has closed.
        // OK is then pressed until the dialog is hidden, three times at most.
        title = d->windowTitle();
        d->TabStopComboBox->setCurrentText(QStringLiteral("5"));
        for (int i = 0; i < 3 && d->isVisible(); ++i)
            QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    QTest::keyClick(table.Ext_OptionListView, Qt::Key_S);
    EXPECT_TRUE(title.endsWith(QStringLiteral("：拡張子 txt"))) << title.toStdString();
    // A new form reads the file, so the "5" can come only from disk and not from values still held
    // by the edited dialog.
    TOptionForm reader;
    ASSERT_TRUE(reader.ReadSpecialOption(a, true));
    EXPECT_EQ(reader.Cur.TabString, QStringLiteral("5"));
    EXPECT_TRUE(options->Ext_OptionBtn->isEnabled());
    // Confirming a row's set must not count as confirming the general options, so the result stays
    // false although OK was pressed.
    EXPECT_FALSE(options->OptionResult);
    OptionDatas().Ext_OptionForm = nullptr;
    OptionDatas().OptionForm = nullptr;
    OptionDatas().Use_Ext_Option = false;
}

} // namespace

// The rows' items of the pop-up menu are offered only when they have a row to act on.
TEST_F(ExtTable, RowItemsOfThePopupNeedARow) {
    const QString a = OptionFile(QStringLiteral("a.opt"));
    TExt_OptionForm table;
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    TM_ListView* list = table.Ext_OptionListView;
    const auto offered = [&] {
        // The signal is emitted by hand so that the items' states are refreshed without opening
        // the menu. The names are collected in the loop's fixed order, which the expected lists
        // have to follow.
        emit table.PopupMenu->aboutToShow();
        QStringList on;
        for (const char* n : {"SetPopItem", "DeletePopItem", "ClosePopItem"})
            if (table.PopupMenu->findChild<QAction*>(QLatin1String(n))->isEnabled()) on << QLatin1String(n);
        return on;
    };
    const struct {
        const char* What;
        int Rows, Current;
        QStringList Offered;
    } cases[] = {
        {"empty table", 0, -1, {"ClosePopItem"}},
        {"rows, none chosen", 2, -1, {"SetPopItem", "ClosePopItem"}},
        {"a chosen row", 2, 1, {"SetPopItem", "DeletePopItem", "ClosePopItem"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The table is already shown and has done its reading, so rows set here stay as they are
        // until ShowRows displays them.
        table.Rows.clear();
        for (int i = 0; i < c.Rows; ++i)
            table.Rows.push_back({QStringLiteral("e%1").arg(i), a, true});
        table.ShowRows(c.Current);
        // Qt keeps the selection and the current item apart, so both are cleared to make sure that
        // no row counts as chosen.
        if (c.Current < 0) {
            list->clearSelection();
            list->setCurrentItem(nullptr);
        }
        EXPECT_EQ(offered(), c.Offered);
    }
}
