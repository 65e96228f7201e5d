// The search-information window: which records count as the same search, adding after each run,
// the rack, the stored copy in the registry, the window without a document, ".sil" files written and
// read back, damaged or partial, and its pop-up menu's halves and the row items it enables.
#include "DocumentWindowFixture.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <functional>

#include "editor/editing/EditorsControl.h"
#include "editor/store/EditProgressF.h"
#include "editor/store/Search_Datas.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Regis.h"
#include "platform/Launcher.h"
#include "platform/Registry.h"
#include "search/M_Searchs.h"
#include "search/SearchInfoListFile.h"
#include "search/dialogs/SearchDataF.h"
#include "search/dialogs/SearchF.h"
#include "shell/Regis_Dlgs.h"

namespace {

// Builds the sample record the tests start from. ResetSearchData gives every other field its
// default first, so a test changes just the field it is about. Each word goes into both its
// original and its "Use" field, because the rack is later checked by either one. The range of
// 10000 is what column 11 shows as "10,000".
TSearchDatas Record(TSearchType Type, const QString& Word, const QString& Replace = QString()) {
    TSearchDatas d;
    ResetSearchData(d);
    d.sdSearchType = int32_t(Type);
    d.sdOriginalSearchWord = Word;
    d.sdUseOriginalSearchWord = Word;
    d.sdOriginalReplaceWord = Replace;
    d.sdUseOriginalReplaceWord = Replace;
    d.sdCharacterSearching = true;
    d.sdSearchAnalysisRangeCharCount = 10000;
    return d;
}

// A registry of the test's own, and the list made as the main window makes it.
struct ListFixture : ::testing::Test {
    // Stands in for the message boxes. Answer sets the replies to the questions that follow, and
    // Shown keeps the boxes in the order they came, questions and notices alike. A question
    // followed by a notice therefore counts as two entries, with the notice at index 1.
    ScriptedResponder responder;
    TSearchDataForm* form = nullptr;
    // The registry is opened before the form is built. The form is then entered in
    // SearchDialogsDatas, because RegisWrite_SearchData and RegisRead_SearchData take no argument
    // and have to find the list under test through that shared pointer.
    void SetUp() override {
        RegisOpen();
        form = new TSearchDataForm();
        SearchDialogsDatas().SearchDataForm = form;
    }
    // Destroying the form must also clear the shared pointer, or code that runs later would reach
    // a deleted window. The registry closes last, so it is still open while the form goes.
    void TearDown() override {
        delete form;
        EXPECT_EQ(SearchDialogsDatas().SearchDataForm, nullptr);
        RegisClose();
    }
    // Gives each row as number, colon and column 20, top row first, for example "3:<T>two". Column
    // 20 holds the search word with its "<T>" mark, so one comparison covers order, numbering and
    // words.
    QStringList Words() const {
        QStringList w;
        for (const TListRow& r : form->SearchDataListView)
            w << r.Caption + u':' + form->Column(r, 20);
        return w;
    }
};

} // namespace

TEST_F(ListFixture, RowEqualityFollowsTheKindTheWordsAndTheOptionsThatCount) {
    struct Case {
        const char* Name;
        void (*Change)(TSearchDatas&);
        bool Equal;
    };
    // Each case starts from a plain search for "abc" and names the change that is made to it. The
    // skip code set counts only while skipping is on: 5 alone still matches, 5 together with
    // sdSkipCodeSearching does not. Likewise the undo flag is ignored here because the row is a
    // search, while the replace checks below expect it to count.
    const Case cases[] = {
        {"same", [](TSearchDatas&) {}, true},
        {"other word", [](TSearchDatas& d) { d.sdOriginalSearchWord = QStringLiteral("abd"); }, false},
        {"word case", [](TSearchDatas& d) { d.sdOriginalSearchWord = QStringLiteral("ABC"); }, false},
        {"char flag", [](TSearchDatas& d) { d.sdCharacterSearching = false; }, false},
        {"regex flag", [](TSearchDatas& d) { d.sdRegular_ExpressionSearching = true; }, false},
        {"range", [](TSearchDatas& d) { d.sdSearchAnalysisRangeCharCount = 20000; }, false},
        {"regex options", [](TSearchDatas& d) { d.sdRegExpOptions = 2; }, false},
        {"skip code while skipping is off", [](TSearchDatas& d) { d.sdSearchSkipCodeSet = 5; }, true},
        {"skip code while skipping", [](TSearchDatas& d) { d.sdSkipCodeSearching = true; d.sdSearchSkipCodeSet = 5; }, false},
        {"search word delete set", [](TSearchDatas& d) { d.sdSearchSW_DeleteCodeSet = 2; }, false},
        {"undo of a search row does not count", [](TSearchDatas& d) { d.sdReplaceUndoableSearching = true; }, true},
        {"replace kind", [](TSearchDatas& d) { d.sdSearchType = int32_t(TSearchType::stReplace); }, false},
        {"a word file of the same name", [](TSearchDatas& d) { d.sdIsSearchWordFile = true; }, false},
        {"folder search", [](TSearchDatas& d) { d.sdSearchType = int32_t(TSearchType::stFolderSearch); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Rows and records are two parallel lists, so both are emptied for each case. The row
        // added next is then the only one, which makes index 0 the sign of a match.
        form->SearchDataListView.clear();
        form->SearchDatas.clear();
        ASSERT_TRUE(form->AddSearchData(Record(TSearchType::stSearch, QStringLiteral("abc"))));
        TSearchDatas other = Record(TSearchType::stSearch, QStringLiteral("abc"));
        c.Change(other);
        // The lookup runs before the add, since a successful add puts the changed record itself
        // into the list. AddSearchData has to agree with the lookup: it returns false for a record
        // found and true for a new one.
        EXPECT_EQ(form->GetSearchDataIndex(other) == 0, c.Equal);
        EXPECT_EQ(form->AddSearchData(other), !c.Equal);
    }
    // Replace rows compare the replace word, its undo flag and the control-code flags too.
    const TSearchDatas replace = Record(TSearchType::stReplace, QStringLiteral("a"), QStringLiteral("b"));
    form->SearchDataListView.clear();
    ASSERT_TRUE(form->AddSearchData(replace));
    EXPECT_EQ(form->GetSearchDataIndex(replace), 0);
    TSearchDatas r2 = replace;
    r2.sdOriginalReplaceWord = QStringLiteral("c");
    EXPECT_EQ(form->GetSearchDataIndex(r2), -1);
    r2 = replace;
    // The flag is turned from whatever the reset left, so the records differ whichever default it
    // has.
    r2.sdReplaceUndoableSearching = !replace.sdReplaceUndoableSearching;
    EXPECT_EQ(form->GetSearchDataIndex(r2), -1);
    r2 = replace;
    r2.sdReplace_ReplaceCtrlCode = true;
    EXPECT_EQ(form->GetSearchDataIndex(r2), -1);
}

// Numbers grow with each add while the newest row goes to index 0, so the list reads from the
// highest number down. The same folder record is added twice and both calls succeed, giving rows 3
// and 2 with equal words; a plain search would be turned away the second time.
TEST_F(ListFixture, NewRowsGoOnTopWithTheHighestNumberAndFolderSearchesAlwaysAdd) {
    ASSERT_TRUE(form->AddSearchData(Record(TSearchType::stSearch, QStringLiteral("one"))));
    TSearchDatas folder = Record(TSearchType::stFolderSearch, QStringLiteral("two"));
    ASSERT_TRUE(form->AddSearchData(folder));
    ASSERT_TRUE(form->AddSearchData(folder));
    EXPECT_EQ(Words(), (QStringList{QStringLiteral("3:<T>two"), QStringLiteral("2:<T>two"), QStringLiteral("1:<T>one")}));
    // Selects an older row first, so that the later check for a selection of row 0 alone also
    // proves that an add drops the previous selection.
    form->ListView->topLevelItem(2)->setSelected(true);
    // A folder replace shows "<T> " alone in its replace column and keeps its word hidden.
    TSearchDatas folderReplace = Record(TSearchType::stFolderReplace, QStringLiteral("x"), QStringLiteral("y z"));
    ASSERT_TRUE(form->AddSearchData(folderReplace));
    const TListRow& top = form->SearchDataListView.front();
    // The list control shows every row as a full refill would, the new one current and alone selected.
    ASSERT_EQ(form->ListView->topLevelItemCount(), 4);
    // Compares the tree widget with the row list cell by cell: the caption is column 0 and the sub
    // items follow it. An add that changed only one of the two would show up here.
    for (int i = 0; i < 4; ++i) {
        const QTreeWidgetItem* item = form->ListView->topLevelItem(i);
        QStringList texts;
        for (int c = 0; c < item->columnCount(); ++c) texts << item->text(c);
        EXPECT_EQ(texts, QStringList{form->SearchDataListView[size_t(i)].Caption} + form->SearchDataListView[size_t(i)].SubItems);
    }
    EXPECT_EQ(form->SelectedRows(), std::vector<int32_t>{0});
    EXPECT_EQ(form->ItemIndex(), 0);
    EXPECT_EQ(form->Column(top, 1), QStringLiteral("R"));
    EXPECT_EQ(form->Column(top, 3), QStringLiteral("<T> "));
    // The replace word "y z" is kept in column 21 although column 3 shows just its mark, so code
    // that needs the word must read column 21.
    EXPECT_EQ(form->Column(top, 21), QStringLiteral("<T>y z"));
    EXPECT_EQ(form->Column(top, 10), QString()); // undo only for a replace inside a document
    EXPECT_EQ(form->Column(top, 11), QStringLiteral("10,000"));
    EXPECT_EQ(form->Column(top, 12), QStringLiteral("N"));
}

// Key G asks first and then copies the current row to SearchData_Temp. Three paths are followed:
// Yes without a current row, No with one, and Yes with one. Only the last may change the rack.
TEST_F(ListFixture, TheRackTakesTheCurrentRowAndIsLeftAloneWithoutOne) {
    form->AddSearchData(Record(TSearchType::stReplace, QStringLiteral("find"), QStringLiteral("put")));
    form->ShowRows(-1);
    form->ListView->setCurrentItem(nullptr);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // Cleared again after the window is up, because a Qt item view that receives the focus without
    // a current item makes one current by itself.
    form->ListView->setCurrentItem(nullptr);
    // A recognisable record is put in the rack, so that "kept" still being there proves nothing
    // was copied.
    SearchState().SearchData_Temp = Record(TSearchType::stSearch, QStringLiteral("kept"));
    responder.Answer({mrYes});
    QTest::keyClick(form->ListView, Qt::Key_G);
    // Two boxes: the question answered with Yes, then the notice that no row is selected. The
    // missing row is thus reported after the question, not before it.
    ASSERT_EQ(responder.Shown.size(), 2u);
    EXPECT_EQ(responder.Shown[1].Text, QStringLiteral("検索情報ファイルリストで対象となる行が選択されていません。"));
    EXPECT_EQ(SearchState().SearchData_Temp.sdOriginalSearchWord, QStringLiteral("kept"));

    form->ShowRows(0);
    responder.Answer({mrNo});
    QTest::keyClick(form->ListView, Qt::Key_G);
    EXPECT_EQ(SearchState().SearchData_Temp.sdOriginalSearchWord, QStringLiteral("kept"));
    responder.Answer({mrYes});
    QTest::keyClick(form->ListView, Qt::Key_G);
    const TSearchDatas& rack = SearchState().SearchData_Temp;
    EXPECT_EQ(rack.sdSearchType, int32_t(TSearchType::stReplace));
    EXPECT_EQ(rack.sdOriginalSearchWord, QStringLiteral("find"));
    EXPECT_EQ(rack.sdUseOriginalReplaceWord, QStringLiteral("put"));
    EXPECT_TRUE(rack.sdCharacterSearching);
}

// Writes the list, empties it and reads it back. Before writing, number 3 is on top; after
// reading, number 1 is, because the rows return sorted by number. The numbers themselves do not
// change.
TEST_F(ListFixture, TheRegistryCopyReadsBackInOrderAndADamagedCountAddsWhatIsWhole) {
    for (const char* w : {"first", "second", "third"})
        form->AddSearchData(Record(TSearchType::stSearch, QString::fromUtf8(w)));
    EXPECT_EQ(Words(), (QStringList{QStringLiteral("3:<T>third"), QStringLiteral("2:<T>second"), QStringLiteral("1:<T>first")}));
    RegisWrite_SearchData();
    form->SearchDataListView.clear();
    form->SearchDatas.clear();
    RegisRead_SearchData();
    // Every row keeps its number; the rows come back in the order of their numbers.
    EXPECT_EQ(Words(), (QStringList{QStringLiteral("1:<T>first"), QStringLiteral("2:<T>second"), QStringLiteral("3:<T>third")}));
    EXPECT_TRUE(responder.Shown.empty());
    ASSERT_EQ(form->SearchDatas.size(), 3u);
    // The records have to follow the same order as the rows, since a row and its record are
    // matched by index.
    EXPECT_EQ(form->SearchDatas[0].sdOriginalSearchWord, QStringLiteral("first"));

    // A count far beyond the entries present: the three whole entries, and a notice.
    TRegistry* reg = AppRegistry();
    ASSERT_TRUE(reg->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("SearchData\\Datas\\"), false));
    // The count claims two thousand million entries while three exist, so reading must be bounded
    // by what is present and not by the count. The list then holds three rows, not six, although
    // three were already in it, and the damage is told in a single notice.
    reg->WriteInteger(QStringLiteral("Count"), 2000000000);
    RegisRead_SearchData();
    EXPECT_EQ(form->SearchDataListView.size(), 3u);
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_TRUE(responder.Shown[0].Text.contains(QStringLiteral("壊れています")));
}

namespace {
// The values of a key as "name data" lines, sorted.
QStringList keyLines(const QString& key) {
    QStringList lines;
    for (const QString& name : plat::Registry::ValueNames(key)) {
        // The name has just come from ValueNames, which is why the result is dereferenced without
        // a check. A value is expected to be text or a 32-bit integer; std::get would throw for
        // another kind.
        const plat::RegValue v = *plat::Registry::ReadValue(key, name);
        const QString* text = std::get_if<QString>(&v);
        lines << name + u' ' + (text ? *text : QString::number(std::get<int32_t>(v)));
    }
    // Sorting makes two dumps comparable even when their values were created in a different order.
    lines.sort();
    return lines;
}
} // namespace

// Runs in a separate process and writes the lines of the key in argument 0 to the file in argument
// 1. The closing newline lets a search for a whole line, such as "Count 3" with its line end,
// match the last line too.
MRZA_CHILD_ROLE(key_lines) {
    testsupport::WriteFile(args.value(1), keyLines(args.value(0)).join(u'\n').toUtf8() + '\n');
    return 0;
}

TEST_F(ListFixture, TheRegistryCopyWrittenAfterEachChangeIsWhatAWholeRewriteLeaves) {
    // The plat::Registry functions are given the path without its first character and without a
    // trailing backslash, unlike the path passed to OpenKey in the test above.
    const QString key = (MirezaRegis().ControlsPath + QStringLiteral("SearchData\\Datas")).mid(1);
    // Reads the key through a child process, so the result is what has reached the shared store
    // and not what this process holds in memory. The child must have ended, within 60 seconds and
    // with code 0, before its file is read.
    const auto linesSeenElsewhere = [&](const QString& name) {
        const QString file = testsupport::PathInHome(name);
        EXPECT_EQ(testsupport::ChildProcess("key_lines", {key, file}).Wait(60000), 0);
        return QString::fromUtf8(testsupport::ReadFile(file));
    };
    // After each change, what another process reads equals what writing the list from nothing leaves.
    const auto sameAsARewrite = [&] {
        RegisWrite_SearchData();
        const QString changed = linesSeenElsewhere(QStringLiteral("changed.txt"));
        plat::Registry::DeleteTree((MirezaRegis().ControlsPath + QStringLiteral("SearchData")).mid(1));
        RegisWrite_SearchData();
        const QString whole = linesSeenElsewhere(QStringLiteral("whole.txt"));
        EXPECT_EQ(changed, whole);
        return whole;
    };
    // ShowRows makes the row current, the queued Yes answers the question, and Delete then removes
    // that row. The answer has to be set before the key, because the question comes up while the
    // key is handled.
    const auto removeRow = [&](int row) {
        form->ShowRows(row);
        responder.Answer({mrYes});
        QTest::keyClick(form->ListView, Qt::Key_Delete);
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on each other. Four rows stand as fourth, third, second, first; moving index
    // 3 up gives fourth, third, first, second. Deleting index 0 and then index 1 leaves third and
    // second, and "fifth" on top makes the three rows checked after the loop.
    const Step steps[] = {
        {"first", [&] { form->AddSearchData(Record(TSearchType::stSearch, QStringLiteral("first"))); }},
        {"second", [&] { form->AddSearchData(Record(TSearchType::stSearch, QStringLiteral("second"))); }},
        {"third", [&] { form->AddSearchData(Record(TSearchType::stSearch, QStringLiteral("third"))); }},
        {"a replace and a search already listed",
         [&] {
             form->AddSearchData(Record(TSearchType::stReplace, QStringLiteral("fourth"), QStringLiteral("put")));
             EXPECT_FALSE(form->AddSearchData(Record(TSearchType::stSearch, QStringLiteral("second"))));
         }},
        {"a row moved up", [&] {
             form->ShowRows(3);
             QTest::keyClick(form->ListView, Qt::Key_U);
         }},
        {"the top row deleted", [&] { removeRow(0); }},
        {"a middle row deleted", [&] { removeRow(1); }},
        {"one more on top", [&] { form->AddSearchData(Record(TSearchType::stSearch, QStringLiteral("fifth"))); }},
    };
    QString whole;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        whole = sameAsARewrite();
    }
    EXPECT_TRUE(whole.contains(QStringLiteral("Count 3\n"))) << whole.toStdString();
    EXPECT_TRUE(whole.contains(QStringLiteral("1_SearchWord <T>fifth\n"))) << whole.toStdString();
    // The list once had four entries, so a shorter list must also remove the values of the entries
    // it no longer has.
    EXPECT_FALSE(whole.contains(QStringLiteral("4_")));

    // A long list: the store takes the entries by column once they are many, and the entries added
    // after that one by one.
    const Step more[] = {
        {"many more",
         [&] {
             for (int i = 1; i <= 140; ++i)
                 form->AddSearchData(Record(TSearchType::stSearch, QStringLiteral("many%1").arg(i)));
         }},
        {"one more after them", [&] { form->AddSearchData(Record(TSearchType::stSearch, QStringLiteral("last"))); }},
        {"two rows among them deleted",
         [&] {
             // The higher index goes first, so that row 20 is still in its place when its turn
             // comes.
             removeRow(70);
             removeRow(20);
         }},
        {"a row among them moved up", [&] {
             form->ShowRows(100);
             QTest::keyClick(form->ListView, Qt::Key_U);
         }},
        {"two more on top",
         [&] {
             form->AddSearchData(Record(TSearchType::stReplace, QStringLiteral("top1"), QStringLiteral("put")));
             form->AddSearchData(Record(TSearchType::stSearch, QStringLiteral("top2")));
         }},
    };
    for (const Step& step : more) {
        SCOPED_TRACE(step.what);
        step.change();
        whole = sameAsARewrite();
        // Nothing beyond the list's last entry.
        const int n = int(form->SearchDataListView.size());
        EXPECT_TRUE(whole.contains(QStringLiteral("Count %1\n").arg(n)));
        // The newline in front ties the search to the start of a line. With 3 rows, for example, a
        // bare "4_" would also be found inside "14_" or "144_".
        EXPECT_FALSE(whole.contains(QStringLiteral("\n%1_").arg(n + 1)));
    }
    // The total adds up as 3 rows from the first steps, 140 more, one more, two deleted and two
    // added: 3 + 140 + 1 - 2 + 2 = 144.
    EXPECT_TRUE(whole.contains(QStringLiteral("Count 144\n"))) << whole.left(200).toStdString();
    EXPECT_TRUE(whole.contains(QStringLiteral("1_SearchWord <T>top2\n")));
    EXPECT_TRUE(whole.contains(QStringLiteral("144_No 144\n")));
    EXPECT_FALSE(whole.contains(QStringLiteral("145_")));
}

// With no window type and no editors there is nothing to apply a row to. The button is disabled,
// and the two other ways of applying a row, Return and a double click, must neither close the
// window nor bring up a message.
TEST_F(ListFixture, AWindowShownWithoutADocumentCannotApplyRows) {
    form->AddSearchData(Record(TSearchType::stSearch, QStringLiteral("w")));
    RegisWrite_SearchData();
    form->SD_SearchWindowType = swNone;
    form->SD_Editors = nullptr;
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_FALSE(form->SetBtn->isEnabled());
    ASSERT_EQ(form->SearchDataListView.size(), 1u);
    form->ShowRows(0);
    QTest::keyClick(form->ListView, Qt::Key_Return);
    QTest::mouseDClick(form->ListView->viewport(), Qt::LeftButton, {},
                       form->ListView->visualItemRect(form->ListView->topLevelItem(0)).center());
    // Lets events still waiting in the queue run first, so that a close posted by the key or the
    // double click would be seen by the check below.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(responder.Shown.empty());
}

// Starts as 3:c, 2:b, 1:a. Deleting b closes the gap, so c goes from 3 to 2 while a keeps 1.
// Moving a up changes only the order: it is on top still numbered 1. Ctrl+Delete then takes every
// selected row, and an emptied list has no sort label either.
TEST_F(ListFixture, DeletingRenumbersTheRowsAfterAndMovingKeepsNumbers) {
    for (const char* w : {"a", "b", "c"})
        form->AddSearchData(Record(TSearchType::stSearch, QString::fromUtf8(w)));
    form->ShowRows(1); // "2:b"
    responder.Answer({mrYes});
    QTest::keyClick(form->ListView, Qt::Key_Delete);
    EXPECT_EQ(Words(), (QStringList{QStringLiteral("2:<T>c"), QStringLiteral("1:<T>a")}));
    form->ShowRows(1);
    QTest::keyClick(form->ListView, Qt::Key_U);
    EXPECT_EQ(Words(), (QStringList{QStringLiteral("1:<T>a"), QStringLiteral("2:<T>c")}));
    form->ListView->selectAll();
    responder.Answer({mrYes});
    QTest::keyClick(form->ListView, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(form->SearchDataListView.empty());
    EXPECT_TRUE(form->SortLabel->text().isEmpty());
}

TEST_F(ListFixture, DeletingTheSelectedRowsTakesThemOneByOneThenPausesBeforeTheMessage) {
    for (const char* w : {"a", "b", "c", "d"})
        form->AddSearchData(Record(TSearchType::stSearch, QString::fromUtf8(w)));
    form->ShowRows(0, {0, 1, 2});
    int shownMidway = -1;
    size_t messagesMidway = 0;
    // The timer fires while keyClick is still running, which works only because the pauses between
    // deletions process events. At 10 ms the first 50 ms pause is normally under way, with one row
    // gone and three left. The locals captured by reference stay alive because keyClick returns
    // only after the last pause.
    QTimer::singleShot(10, [&] {
        shownMidway = form->ListView->Count();
        messagesMidway = responder.Shown.size();
    });
    responder.Answer({mrYes});
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(form->ListView, Qt::Key_Delete, Qt::ControlModifier);
    // Three pauses of 50 ms and one of 500 ms before the finish message.
    EXPECT_GE(clock.elapsed(), 650);
    EXPECT_TRUE(shownMidway == 2 || shownMidway == 3) << shownMidway;
    EXPECT_EQ(messagesMidway, 1u) << "only the question before the rows have gone";
    EXPECT_EQ(Words(), QStringList{QStringLiteral("1:<T>a")});
    EXPECT_EQ(form->ItemIndex(), 0);
    // The question and the finish message. Midway only the question had been shown, so the message
    // comes after the rows have gone.
    EXPECT_EQ(responder.Shown.size(), 2u);
}

// ---------------------------------------------------------------- ".sil" files

TEST_F(ListFixture, AListFileRoundTripsAndLoadingItTwiceAddsItsRowsOnce) {
    // Picks values that a text file could easily lose or alter: a tab inside the search word,
    // blanks at both ends of the replace word, a non-ASCII skip character and a range of seven
    // digits.
    TSearchDatas r = Record(TSearchType::stReplace, QStringLiteral("a\tb"), QStringLiteral(" r "));
    r.sdReplace_SearchCtrlCode = true;
    r.sdSkipCodeSearching = true;
    r.sdSearchSkipCodeSet = 300;
    r.sdSearchSkipChars = QStringLiteral("・");
    r.sdRegExpOptions = 6;
    r.sdSearchAnalysisRangeCharCount = 1234567;
    form->AddSearchData(r);
    form->AddSearchData(Record(TSearchType::stSearch, QStringLiteral("plain")));
    const QString file = testsupport::PathInHome(QStringLiteral("list.sil"));
    // The last argument decides what is saved: true writes the whole list, false only the selected
    // rows. Just the newest row is selected at this point, yet both rows must reach the file.
    ASSERT_TRUE(form->WriteFiles_ListView(file, false, false, true));
    std::vector<QStringList> written;
    // The cells are copied before the list is emptied, as they are the reference for the rows read
    // back.
    for (const TListRow& row : form->SearchDataListView)
        written.push_back(form->Cells(row));

    form->SearchDataListView.clear();
    form->SearchDatas.clear();
    EXPECT_EQ(form->ReadFiles_ListView(file, false, false), 2);
    EXPECT_EQ(responder.LastText(), QStringLiteral("2個の検索情報を追加しました。"));
    ASSERT_EQ(form->SearchDataListView.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(form->Cells(form->SearchDataListView[i]), written[i]) << i;
    // Rows that were loaded come up selected. The second load finds both of them already listed,
    // so it returns 0 and the list stays at two rows.
    EXPECT_EQ(form->SelectedRows(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(form->ReadFiles_ListView(file, false, false), 0);
    EXPECT_EQ(responder.LastText(), QStringLiteral("一つも追加しませんでした。"));
    EXPECT_EQ(form->SearchDataListView.size(), 2u);
}

// Saving onto an existing file updates its keys and does not start the file afresh. Rows 0 to 2
// are w9, w8 and w7; they overwrite entries 1 to 3 and the count becomes 3, while entry 10 stays
// in the file. Loading therefore has to stop at the count and must not pick up leftover entries.
TEST_F(ListFixture, ThreeRowsSavedOverTenLeaveTheRestAndLoadOnlyThree) {
    for (int i = 0; i < 10; ++i)
        form->AddSearchData(Record(TSearchType::stSearch, QStringLiteral("w%1").arg(i)));
    const QString file = testsupport::PathInHome(QStringLiteral("ten.sil"));
    ASSERT_TRUE(form->WriteFiles_ListView(file, false, false, true));
    form->ShowRows(0, {0, 1, 2});
    ASSERT_TRUE(form->WriteFiles_ListView(file, false, false, false));
    const TM_MemIniFile ini(file);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("SI_File_Info"), QStringLiteral("SearchInfoListCount"), 0), 3);
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("SI_File_Info"), QStringLiteral("10_SearchWord")));
    form->SearchDataListView.clear();
    EXPECT_EQ(form->ReadFiles_ListView(file, false, false), 3);
    // In the ten-row list w9 had number 10. Loaded into an empty list as the first entry of the
    // file, it gets number 1.
    EXPECT_EQ(Words().first(), QStringLiteral("1:<T>w9"));
}

TEST_F(ListFixture, MissingKeysTakeTheirDefaultsAndADamagedCountAddsWhatIsThere) {
    const QString file = testsupport::PathInHome(QStringLiteral("part.sil"));
    {
        TM_MemIniFile ini(file);
        const QString s = QStringLiteral("SI_File_Info");
        // Entry 1 has only a type and a word, so its other cells take defaults: "10,000" for the
        // range and "N" in column 12. Entry 2 is dropped because its range has no digits. Entries
        // 3 to 5 are counted but absent, and entry 40 lies beyond the count of 5. One row is left
        // to add.
        ini.WriteStringEx(s, QStringLiteral("1_SearchType"), QStringLiteral("S"));
        ini.WriteStringEx(s, QStringLiteral("1_SearchWord"), QStringLiteral("<T>only"));
        ini.WriteStringEx(s, QStringLiteral("2_SearchType"), QStringLiteral("S"));
        ini.WriteStringEx(s, QStringLiteral("2_SearchWord"), QStringLiteral("<T>nodigits"));
        ini.WriteStringEx(s, QStringLiteral("2_SearchAnalysisRangeCharCount"), QStringLiteral("abc"));
        ini.WriteStringEx(s, QStringLiteral("40_SearchWord"), QStringLiteral("<T>beyond the count"));
        ini.WriteInteger(s, QStringLiteral("SearchInfoListCount"), 5);
        ini.UpdateFile();
    }
    EXPECT_EQ(form->ReadFiles_ListView(file, false, false), 1);
    ASSERT_EQ(form->SearchDataListView.size(), 1u);
    const TListRow& row = form->SearchDataListView[0];
    EXPECT_EQ(form->Column(row, 11), QStringLiteral("10,000"));
    EXPECT_EQ(form->Column(row, 12), QStringLiteral("N"));
    // Column 2 puts a blank between the mark and the word, which the stored form "<T>only" does
    // not have. Column 20 is the one to use for comparing words.
    EXPECT_EQ(form->Column(row, 2), QStringLiteral("<T> only"));
    ASSERT_EQ(responder.Shown.size(), 2u);
    EXPECT_TRUE(responder.Shown[0].Text.contains(QStringLiteral("壊れています")));
    EXPECT_EQ(responder.Shown[1].Text, QStringLiteral("1個の検索情報を追加しました。"));

    // A file that is not UTF-16 is refused and adds nothing.
    const QString utf8 = testsupport::PathInHome(QStringLiteral("utf8.sil"));
    testsupport::WriteFile(utf8, QByteArray("[SI_File_Info]\r\nSearchInfoListCount=1\r\n"));
    EXPECT_EQ(form->ReadFiles_ListView(utf8, false, false), 0);
    EXPECT_EQ(form->SearchDataListView.size(), 1u);
}

// Goes through the real search dialog of a document window. Two runs with the same word may add
// only one row, so the size is compared with the one noted beforehand, as the list need not start
// out empty.
TEST(SearchDataList, TheSameSearchInADocumentTwiceAddsOneRow) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open();
    ASSERT_NE(w, nullptr);
    TSearchDataForm* list = SearchDialogsDatas().SearchDataForm;
    ASSERT_NE(list, nullptr);
    const size_t before = list->SearchDataListView.size();
    for (int run = 0; run < 2; ++run) {
        w->CHI_FindItemClick();
        QCoreApplication::processEvents();
        TSearchForm* f = ExistsSearchForm(QStringLiteral("SearchForm"));
        ASSERT_NE(f, nullptr);
        f->SearchComboBox->lineEdit()->setText(QStringLiteral("needle"));
        QTest::keyClick(f->SearchComboBox->lineEdit(), Qt::Key_Return);
        QCoreApplication::processEvents();
        // Closes the dialog if the search left it open, so that the second run begins from the
        // menu command just as the first did.
        if (f->isVisible()) f->close();
    }
    ASSERT_EQ(list->SearchDataListView.size(), before + 1);
    EXPECT_EQ(list->Column(list->SearchDataListView.front(), 20), QStringLiteral("<T>needle"));
    // Shown from the document window, the window applies rows to it.
    w->CHI_SearchInfoListItemClick();
    QCoreApplication::processEvents();
    // The pointer is fetched again, because the command that shows the window may have set a
    // different form as the current list.
    list = SearchDialogsDatas().SearchDataForm;
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->SD_SearchWindowType, swChildWindow);
    EXPECT_TRUE(list->SetBtn->isEnabled());
    EXPECT_EQ(list->Column(list->SearchDataListView.front(), 20), QStringLiteral("<T>needle"));
    list->close();
}

TEST_F(ListFixture, TheMenuShowsItsHeaderHalfOnTheHeaderAndEnablesRowItemsThatCanAct) {
    TEditors editors;
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // The items a right click shows, each "name" or "name-" when disabled.
    const auto shown = [&](QWidget* On, QPoint At) {
        QContextMenuEvent ev(QContextMenuEvent::Mouse, At, On->mapToGlobal(At));
        QCoreApplication::sendEvent(On, &ev);
        QStringList items;
        for (QAction* a : form->SearchDataPopupMenu->actions())
            if (a->isVisible() && !a->isSeparator()) items << a->objectName() + (a->isEnabled() ? "" : "-");
        form->SearchDataPopupMenu->hide();
        return items;
    };
    // Aims close to the bottom edge of the viewport, away from the rows at the top, so that the
    // click itself does not choose a row and disturb the state being checked.
    const auto onRows = [&] { return shown(form->ListView->viewport(), QPoint(20, form->ListView->viewport()->height() - 4)); };
    EXPECT_EQ(shown(form->ListView->header()->viewport(), QPoint(20, 5)),
              (QStringList{"M1_CancelPopItem", "ModifyColumnWidthPopItem", "RenumberPopItem", "ShowListItemPopItem",
                           "FontPopItem", "ShowTimePopItem", "Help_M1_PopItem"}));
    const QStringList rowHalf{"M2_CancelPopItem", "SetPopItem",       "GetPopItem",        "AddPopItem",
                              "DeletePopItem",    "SelectAllPopItem", "DeleteSelectPopItem", "ViewSWPopItem",
                              "ViewRWPopItem",    "SelectQuitPopItem", "ConfirmDeletePopItem", "ClosePopItem",
                              "HelpPopItem"};
    // {state, the row items disabled}
    struct Case {
        const char* State;
        std::function<void()> Make;
        QStringList Disabled;
    };
    // The states are cumulative: each Make changes what the one before it left. SetPopItem needs
    // rows and a document to apply them to, but stays enabled when no row is current. The two view
    // items do need a current row, and ViewRWPopItem needs it to be a replace row.
    const Case cases[] = {
        {"an empty list", [] {}, {"SetPopItem", "SelectAllPopItem", "ViewSWPopItem", "ViewRWPopItem"}},
        {"a search row, no window to apply it to",
         [&] {
             form->AddSearchData(Record(TSearchType::stSearch, QStringLiteral("w")));
             form->ShowRows(0);
         },
         {"SetPopItem", "ViewRWPopItem"}},
        {"a search row and a document",
         [&] {
             form->SD_Editors = &editors;
             form->SD_SearchWindowType = swChildWindow;
         },
         {"ViewRWPopItem"}},
        {"a replace row", [&] {
             form->AddSearchData(Record(TSearchType::stReplace, QStringLiteral("a"), QStringLiteral("b")));
             form->ShowRows(0);
         }, {}},
        {"rows, none current", [&] { form->ListView->setCurrentItem(nullptr); }, {"ViewSWPopItem", "ViewRWPopItem"}},
    };
    for (const Case& c : cases) {
        c.Make();
        QStringList expected;
        for (const QString& name : rowHalf) expected << name + (c.Disabled.contains(name) ? "-" : "");
        EXPECT_EQ(onRows(), expected) << c.State;
    }
    // The editors object is local to this test, while the form lives until TearDown, so the form
    // must not keep a pointer to it.
    form->SD_Editors = nullptr;
    // Each half has its own help topic.
    struct HelpRecorder : plat::ILauncher {
        QList<int> Topics;
        // Installs the recorder as it is constructed and keeps the launcher it replaces; the
        // destructor puts that one back. Topics is declared first, so it already exists when the
        // recorder goes into use.
        plat::ILauncher* Previous = plat::SetLauncher(this);
        ~HelpRecorder() override { plat::SetLauncher(Previous); }
        bool StartProgram(const QString&, const QStringList&, const QString&) override { return true; }
        bool OpenDocument(const QUrl&) override { return true; }
        bool ShowHelpFile(int Topic) override { return Topics << Topic, true; }
    } help;
    for (const char* name : {"Help_M1_PopItem", "HelpPopItem"})
        form->SearchDataPopupMenu->findChild<QAction*>(QLatin1String(name))->trigger();
    EXPECT_EQ(help.Topics, (QList<int>{60401520, 60401540}));
}

// A header click sorts by that column: the first sort of the filled list by number goes upwards,
// the same column clicked again turns, and another column starts upwards.
TEST_F(ListFixture, EachColumnKeepsItsOwnSortOrder) {
    // The rows become 1:b, 2:c and 3:a with 3 on top, so number order and word order differ and
    // each sort gives a sequence of its own.
    for (const char* w : {"b", "c", "a"})
        form->AddSearchData(Record(TSearchType::stSearch, QString::fromUtf8(w)));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    ASSERT_EQ(form->SortLabel->text(), QStringLiteral("▼ No"));
    QHeaderView* header = form->ListView->header();
    // Takes a field, not a column: SD_ItemOrders tells which column shows that field at present.
    // The click lands 4 pixels inside the section of that column.
    const auto click = [&](int Field) {
        const int column = form->SD_ItemOrders[size_t(Field)];
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
        QCoreApplication::processEvents();
    };
    click(0);
    EXPECT_EQ(form->SortLabel->text(), QStringLiteral("▲ No"));
    EXPECT_EQ(Words(), (QStringList{QStringLiteral("1:<T>b"), QStringLiteral("2:<T>c"), QStringLiteral("3:<T>a")}));
    click(0);
    EXPECT_EQ(form->SortLabel->text(), QStringLiteral("▼ No"));
    EXPECT_EQ(Words(), (QStringList{QStringLiteral("3:<T>a"), QStringLiteral("2:<T>c"), QStringLiteral("1:<T>b")}));
    // Although the number sort was last left downwards, the new column starts upwards: a, b, c,
    // which are the numbers 3, 1, 2.
    click(2);
    EXPECT_EQ(form->SortLabel->text(), QStringLiteral("▲ 検索文字列"));
    EXPECT_EQ(Words(), (QStringList{QStringLiteral("3:<T>a"), QStringLiteral("1:<T>b"), QStringLiteral("2:<T>c")}));
    click(2);
    EXPECT_EQ(form->SortLabel->text(), QStringLiteral("▼ 検索文字列"));
    EXPECT_EQ(Words(), (QStringList{QStringLiteral("2:<T>c"), QStringLiteral("1:<T>b"), QStringLiteral("3:<T>a")}));
}

// The window in front is an editing tool window while it is active, and no longer once it closed;
// it becomes the list the other windows address.
TEST(SearchDataList, TheActiveWindowIsAnEditingToolWindowUntilItCloses) {
    DocumentWindowFixture fx;
    // Cleared first, so that the flag being true afterwards can only come from the window becoming
    // active.
    EditProgressDatas().EditingFormActivated = false;
    auto* form = new TSearchDataForm();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_TRUE(EditProgressDatas().EditingFormActivated);
    // The test never sets this pointer itself; the form must have entered itself as the shared
    // list.
    EXPECT_EQ(SearchDialogsDatas().SearchDataForm, form);
    form->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(EditProgressDatas().EditingFormActivated);
}

// Rows dragged within the list move before the row they are dropped on (Ctrl: to the end) with
// their numbers and their settings.
TEST_F(ListFixture, DraggedRowsMoveWithTheirNumbersAndSettings) {
    for (const char* w : {"b", "c", "a"})
        form->AddSearchData(Record(TSearchType::stSearch, QString::fromUtf8(w)));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    TM_ListView* list = form->ListView;
    // Selects just the dragged row and passes a hand-made drop event to the form's eventFilter,
    // naming the list's viewport as the watched object. The call goes through QObject, where
    // eventFilter is public. The height of the drop point picks the target row.
    const auto drop = [&](int Row, int OnRow, Qt::KeyboardModifiers Keys) {
        list->clearSelection();
        list->topLevelItem(Row)->setSelected(true);
        QMimeData data;
        // The format name is the one Qt's item views use for their own drags. The content is a
        // mere placeholder, so the rows to move have to come from the selection and not from the
        // data.
        data.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray("x"));
        QDropEvent event(QPointF(10, list->visualItemRect(list->topLevelItem(OnRow)).center().y()), Qt::MoveAction,
                         &data, Qt::LeftButton, Keys);
        QObject& watcher = *form;
        watcher.eventFilter(list->viewport(), &event);
    };
    // From 3:a, 2:c, 1:b the last row is dropped on the first and goes in before it. With Ctrl the
    // row under the pointer does not matter: row 0, dropped on row 1, ends up last.
    drop(2, 0, Qt::NoModifier);
    EXPECT_EQ(Words(), (QStringList{QStringLiteral("1:<T>b"), QStringLiteral("3:<T>a"), QStringLiteral("2:<T>c")}));
    drop(0, 1, Qt::ControlModifier);
    EXPECT_EQ(Words(), (QStringList{QStringLiteral("3:<T>a"), QStringLiteral("2:<T>c"), QStringLiteral("1:<T>b")}));
    ASSERT_EQ(form->SearchDatas.size(), 3u);
    // The records must move along with the rows, or "b" would take on another row's settings. The
    // tree widget is checked as well, since it shows its own copy of the texts.
    EXPECT_EQ(form->SearchDatas[2].sdOriginalSearchWord, QStringLiteral("b"));
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("1"));
}
