// The search option lists and the copy dialog: the list file, the CURRENT filter, the row summary
// of option files, adding, deleting, files dropped in, the keys, and copying rows' files to a folder.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_IniFiles.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "shell/Mireza_Datas.h"
#include "documents/FileViewerF.h"
#include "platform/Launcher.h"
#include "platform/Registry.h"
#include "search/dialogs/SaveSearchOptionF.h"
#include "search/dialogs/SearchOptionF.h"
#include "settings/CommonOptionF.h"
#include "settings/ControlFontF.h"

using testsupport::PathInHome;

namespace {

// Writes an option file with a search word (a word file when IsFile) and some options set.
void WriteOption(const QString& File, const QString& Word, bool IsFile = false, const QString& Replace = QString()) {
    QDir().mkpath(QFileInfo(File).absolutePath());
    TM_MemIniFile ini(File);
    const QString s = QStringLiteral("SearchReplaceOption");
    ini.WriteStringEx(s, QStringLiteral("SearchWord"), Word);
    ini.WriteBool(s, QStringLiteral("SearchFileCheck"), IsFile);
    ini.WriteStringEx(s, QStringLiteral("ReplaceWord"), Replace);
    // The fixed options below are what the summary test reads back: the regular-expression and
    // word checks show as "RegEx-Word", the undo check as "Undo" and 123456 as "123,456". Changing
    // one here changes the cells expected there.
    ini.WriteBool(s, QStringLiteral("Regular_ExpressionCheck"), true);
    ini.WriteBool(s, QStringLiteral("WordCheck"), true);
    ini.WriteBool(s, QStringLiteral("ReplaceUndoableCheck"), true);
    ini.WriteInteger(s, QStringLiteral("DefinedAnalysisCharCount"), 123456);
    ini.UpdateFile();
}

// The list file's bytes for Text (UTF-16LE without a mark).
void WriteListFile(const QString& Text) {
    // Low byte first: 'A', U+0041, becomes the bytes 41 00. A QChar is one UTF-16 unit, so a
    // character outside the basic plane goes out as its two halves in order.
    QByteArray b;
    for (QChar c : Text) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    testsupport::WriteFile(TSearchOptionForm::ListFileName(), b);
}

// Gives each test the two lists, ALL and CURRENT, made by hand and entered in the shared data. The
// responder answers the questions the windows ask and keeps the messages they show. A test that
// deletes a window has to put a new one in its place, because TearDown deletes both.
struct OptionLists : ::testing::Test {
    ScriptedResponder responder;
    TSearchOptionForm* all = nullptr;
    TSearchOptionForm* current = nullptr;
    void SetUp() override {
        MirezaDatas().AppDataDir = PathInHome(QStringLiteral("data"));
        QDir().mkpath(MirezaDatas().AppDataDir);
        // The data folder and the registry come before the windows, and the registry is closed
        // after them, so the windows can use both from their constructor to their destructor.
        RegisOpen();
        all = new TSearchOptionForm(true);
        current = new TSearchOptionForm(false);
        SearchOptionDatas().SearchOptionForm = all;
        SearchOptionDatas().SearchOptionFormA = current;
    }
    void TearDown() override {
        delete all;
        delete current;
        // Deleting the ALL window must clear its shared pointer, so nothing reaches the freed
        // window through it. Tests that make a new window have to enter it there again for the
        // same reason.
        EXPECT_EQ(SearchOptionDatas().SearchOptionForm, nullptr);
        RegisClose();
    }
    // No separator is added, so this relies on SearchOptionDirectory ending with one.
    static QString Opt(const QString& Name) { return SearchOptionDirectory() + Name; }
    // Joins the number in column 0 and the bare file name, for example "1:AS240101120000.sro", so
    // one comparison covers the order, the numbering and the files. With true as its second
    // argument, GetFileNameFromList gives the full path instead.
    static QStringList Names(const TSearchOptionForm* F) {
        QStringList n;
        for (int i = 0; i < F->SearchOptionListView->Count(); ++i) {
            QString name;
            F->GetFileNameFromList(i, false, name);
            n << F->SearchOptionListView->topLevelItem(i)->text(0) + u':' + name;
        }
        return n;
    }
};

} // namespace

// Together the cases pin the form of a name: a kind letter up to G, then S or R, twelve digits and
// ".sro", in either letter case and with a path allowed in front. AS2401011200a0 has a letter
// among the digits, AS24010112000 has eleven digits and AS2401011200000 has thirteen, so all three
// are refused.
TEST(SearchOptionNames, TheNameRulesOfOptionFiles) {
    const struct {
        const char* Name;
        bool Ok;
    } cases[] = {{"AS240101120000.sro", true},  {"/x/y/GR991231235959.SRO", true}, {"as240101120000.sro", true},
                 {"HS240101120000.sro", false}, {"AX240101120000.sro", false},     {"AS2401011200a0.sro", false},
                 {"AS24010112000.sro", false},  {"AS240101120000.txt", false},     {"AS2401011200000.sro", false}};
    for (const auto& c : cases)
        EXPECT_EQ(CheckSearchOptionFileName(QString::fromUtf8(c.Name)), c.Ok) << c.Name;
}

TEST_F(OptionLists, TheListFileGivesRowsOnlyForWholeLinesOfExistingFiles) {
    WriteOption(Opt(QStringLiteral("AS240101120000.sro")), QStringLiteral("one"));
    WriteOption(Opt(QStringLiteral("AR240101120001.sro")), QStringLiteral("two"));
    // The second line names a file that is gone; the last line has no CR LF.
    WriteListFile(QStringLiteral("AS240101120000.sro\r\nBS240101120009.sro\r\nAR240101120001.sro"));
    all->ReadSearchOptionFile();
    EXPECT_EQ(Names(all), QStringList{QStringLiteral("1:AS240101120000.sro")});
    // An empty or a missing list file leaves the rows as they are.
    all->DidWrite = true;
    WriteListFile(QString());
    all->ReadSearchOptionFile();
    EXPECT_EQ(Names(all).size(), 1);
    QFile::remove(TSearchOptionForm::ListFileName());
    all->DidWrite = true;
    all->ReadSearchOptionFile();
    EXPECT_EQ(Names(all).size(), 1);
    // A changed list is written whole; the line of the missing file is gone from it.
    all->AddSearchOptionToTop(Opt(QStringLiteral("AR240101120001.sro")));
    all->WriteSearchOptionFile();
    // The added row goes on top, so AR comes first. Every line written ends with CR LF, the last
    // one too; a last line without it would be dropped by the next read, as the first read above
    // shows.
    const QString expected = QStringLiteral("AR240101120001.sro\r\nAS240101120000.sro\r\n");
    EXPECT_EQ(testsupport::ReadFile(TSearchOptionForm::ListFileName()),
              QByteArray(reinterpret_cast<const char*>(expected.utf16()), expected.size() * 2));
}

TEST_F(OptionLists, TheCurrentListShowsTheDialogsKindWithOrWithoutTheSearchReplaceDistinction) {
    QString list;
    for (const char* n : {"AS240101120000.sro", "AR240101120001.sro", "BS240101120002.sro"}) {
        WriteOption(Opt(QString::fromLatin1(n)), QStringLiteral("w"));
        list += QString::fromLatin1(n) + QStringLiteral("\r\n");
    }
    WriteListFile(list);
    // The files are AS, AR and BS. Without the distinction only the first letter counts, so "AS"
    // finds AS and AR, and "BR" finds BS. With it both letters must match, so "AS" and "AR" find
    // one row each and "BR" finds none. An empty kind filters nothing and gives all three, even
    // with the distinction on.
    const struct {
        const char* Kind;
        bool Distinct;
        int Rows;
    } cases[] = {{"AS", false, 2}, {"AS", true, 1}, {"AR", true, 1}, {"BR", false, 1}, {"BR", true, 0}, {"", true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Kind) + (c.Distinct ? " distinct" : ""));
        current->SearchOptionListView->clear();
        current->CurSearchTypeStr = QString::fromLatin1(c.Kind);
        {
            // Setting the check box with its signals on could run its handler as a user's click
            // would. With them blocked, the read below is the only thing that fills the list that
            // was just cleared.
            const QSignalBlocker block(current->S_R_DistinctionCheck);
            current->S_R_DistinctionCheck->setChecked(c.Distinct);
        }
        current->ReadSearchOptionFile();
        EXPECT_EQ(current->SearchOptionListView->Count(), c.Rows);
    }
    // The ALL list keeps every line whatever the kind.
    all->CurSearchTypeStr = QStringLiteral("AS");
    all->ReadSearchOptionFile();
    EXPECT_EQ(all->SearchOptionListView->Count(), 3);
}

TEST_F(OptionLists, TheSummaryCellsOfAnOptionFile) {
    // The lengths sit on both sides of the limit. 53 characters are shown whole; 54 are cut to 50
    // with "..." after them, so the cut cell is again 53 long.
    const QString w54 = QString(54, u'あ'), w53 = QString(53, u'い');
    WriteOption(Opt(QStringLiteral("DR240315093007.sro")), w54, false, w53);
    WriteOption(Opt(QStringLiteral("AS240315093008.sro")), QStringLiteral("/words/list.txt"), true);
    all->AddSearchOptionToTop(Opt(QStringLiteral("DR240315093007.sro")));
    all->AddSearchOptionToTop(Opt(QStringLiteral("AS240315093008.sro")));
    ASSERT_EQ(all->SearchOptionListView->Count(), 2);
    const QTreeWidgetItem* file = all->SearchOptionListView->topLevelItem(0);
    EXPECT_EQ(file->text(4), QStringLiteral("\"F\"/words/list.txt"));
    const QTreeWidgetItem* row = all->SearchOptionListView->topLevelItem(1);
    // The kind, S/R and time cells come from the file name: DR240315093007 gives "D", "R" and
    // 2024-03-15 09:30:07. The word cells, columns 4 and 5, are checked on their own below.
    const QStringList cells = {row->text(0), row->text(1), row->text(2), row->text(3), row->text(6), row->text(7), row->text(8)};
    EXPECT_EQ(cells, (QStringList{QStringLiteral("2"), QStringLiteral("D"), QStringLiteral("R"),
                                  QStringLiteral("2024-03-15 09:30:07"), QStringLiteral("RegEx-Word"),
                                  QStringLiteral("Undo"), QStringLiteral("123,456")}));
    EXPECT_EQ(row->text(4), QString(50, u'あ') + QStringLiteral("..."));
    EXPECT_EQ(row->text(5), w53);
    // A split pair at the cut keeps its high half out.
    const QString pairs = QString(49, u'x') + QStringLiteral("😀😀😀😀😀");
    // Each emoji takes two UTF-16 units. 49 letters and ten halves make 59 units, so the text is
    // cut; the 50th unit is the first half of a pair, and the cut moves back to 49 letters so that
    // no lone half is shown.
    EXPECT_EQ(SearchOptionWordCell(pairs, false), QString(49, u'x') + QStringLiteral("..."));
}

TEST_F(OptionLists, AddingTwiceWithinASecondAddsOneRowAndDeletingKeepsAFileAnotherRowNames) {
    const QString a = Opt(QStringLiteral("AS240101120000.sro"));
    const QString b = Opt(QStringLiteral("AR240101120005.sro"));
    WriteOption(a, QStringLiteral("x"));
    WriteOption(b, QStringLiteral("y"));
    all->AddSearchOptionToTop(a);
    // The same name right after itself is not added again. The add of a after b further down is
    // taken, so the rule looks at the last added name and not at the rows already in the list.
    all->AddSearchOptionToTop(a);
    EXPECT_EQ(all->SearchOptionListView->Count(), 1);
    all->AddSearchOptionToTop(b);
    all->AddSearchOptionToTop(a); // another name in between: a second row with the same time
    ASSERT_EQ(Names(all), (QStringList{QStringLiteral("1:AS240101120000.sro"), QStringLiteral("2:AR240101120005.sro"),
                                       QStringLiteral("3:AS240101120000.sro")}));
    all->SearchOptionListView->topLevelItem(0)->setSelected(true);
    // The answer is handed over before the call, because the question is asked inside Delete and
    // has to be answered before it returns.
    responder.Answer({mrYes});
    all->Delete();
    EXPECT_EQ(Names(all), (QStringList{QStringLiteral("1:AR240101120005.sro"), QStringLiteral("2:AS240101120000.sro")}));
    // The row left as number 2 still names this file, so deleting the first row keeps it. Once L
    // has removed both remaining rows, no row names a or b, and both files go.
    EXPECT_TRUE(QFile::exists(a));
    responder.Answer({mrYes});
    QTest::keyClick(all->SearchOptionListView, Qt::Key_L);
    EXPECT_EQ(all->SearchOptionListView->Count(), 0);
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_TRUE(all->SortLabel->text().isEmpty());
}

TEST_F(OptionLists, DroppedFilesAreCopiedInUnderAFreeNameAndKeepTheirBytes) {
    // Dropped files are judged by the common options' dropped-file rules, as in the program.
    TCommonOptionForm commonOptions;
    CommonOptionDatas().CommonOptionForm = &commonOptions;
    // Clears the shared pointer before commonOptions is destroyed, since locals go in reverse
    // order of declaration. It also runs when an ASSERT leaves the test early.
    const auto unset = qScopeGuard([] { CommonOptionDatas().CommonOptionForm = nullptr; });
    // Refused: a UTF-8 file named right, and a UTF-16 file whose kind letter is past "G".
    const QString utf8 = PathInHome(QStringLiteral("drop/AS240101120000.sro"));
    testsupport::WriteFile(utf8, QByteArray("[SearchReplaceOption]\r\nSearchWord={x}\r\n"));
    const QString wrongKind = PathInHome(QStringLiteral("drop/HS240101120000.sro"));
    WriteOption(wrongKind, QStringLiteral("x"));
    all->DropFiles({utf8, wrongKind});
    EXPECT_EQ(responder.LastText(), QStringLiteral("一つも追加しませんでした。"));
    EXPECT_EQ(all->SearchOptionListView->Count(), 0);
    // While dropped files are for viewing, a proper option file is not taken in either.
    const QString proper = PathInHome(QStringLiteral("drop/AS240101120001.sro"));
    WriteOption(proper, QStringLiteral("x"));
    // Set only around the call, so the drop further down is judged in the normal state.
    ShellDatas().DoDropToViewFile = true;
    all->DropFiles({proper});
    ShellDatas().DoDropToViewFile = false;
    EXPECT_EQ(responder.LastText(), QStringLiteral("一つも追加しませんでした。"));
    EXPECT_EQ(all->SearchOptionListView->Count(), 0);
    EXPECT_FALSE(QFile::exists(Opt(QStringLiteral("AS240101120001.sro"))));

    // Accepted through a real drop: a file of the same name already in the option folder stays.
    const QString mine = Opt(QStringLiteral("AS240101120000.sro"));
    WriteOption(mine, QStringLiteral("mine"));
    const QByteArray mineBytes = testsupport::ReadFile(mine);
    const QString dropped = PathInHome(QStringLiteral("drop2/AS240101120000.sro"));
    WriteOption(dropped, QStringLiteral("dropped"));
    // Kept so the end of the test can tell that the source is unchanged and that the copy has the
    // same bytes, not just the same options.
    const QByteArray droppedBytes = testsupport::ReadFile(dropped);
    all->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(all));
    // Forgets the messages of the refused drops. The wait below ends as soon as a message is
    // there, and an old one would end it before this drop is done.
    responder.Shown.clear();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(dropped)});
    QDragEnterEvent enter(QPoint(20, 60), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Qt hands a drop only to a widget that accepted the drag first, so the enter event is checked
    // before the drop is sent.
    QApplication::sendEvent(all, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 60), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(all, &drop);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !responder.Shown.empty(); }));
    EXPECT_EQ(responder.LastText(), QStringLiteral("1個追加しました。"));
    EXPECT_EQ(testsupport::ReadFile(mine), mineBytes);
    EXPECT_EQ(testsupport::ReadFile(dropped), droppedBytes);
    ASSERT_EQ(all->SearchOptionListView->Count(), 1);
    QString listed;
    all->GetFileNameFromList(0, true, listed);
    // The dropped file's name is taken, so the copy gets the next second: 12:00:00 becomes
    // 12:00:01. That name is free because the refused file of the same name was not copied in
    // before.
    EXPECT_EQ(listed, Opt(QStringLiteral("AS240101120001.sro")));
    EXPECT_EQ(testsupport::ReadFile(listed), droppedBytes);
    EXPECT_EQ(all->SearchOptionListView->topLevelItem(0)->text(4), QStringLiteral("dropped"));
    EXPECT_TRUE(all->SearchOptionListView->topLevelItem(0)->isSelected());
    EXPECT_EQ(current->SearchOptionListView->Count(), 1); // both lists take it
}

TEST_F(OptionLists, CtrlDownAppliesTheRowThenMovesButNotPastTheLast) {
    for (const char* n : {"AS240101120000.sro", "AS240101120001.sro"})
        WriteOption(Opt(QString::fromLatin1(n)), QStringLiteral("w"));
    all->AddSearchOptionToTop(Opt(QStringLiteral("AS240101120000.sro")));
    all->AddSearchOptionToTop(Opt(QStringLiteral("AS240101120001.sro")));
    QStringList applied;
    all->ApplyOptionFile = [&](const QString& F) { applied << QFileInfo(F).fileName(); };
    // The file added last is on top, so row 0 is the one ending in 01 and row 1 the one ending in
    // 00. The first press applies row 0 and moves to row 1; the second applies row 1 and finds no
    // row below, so the index stays 1.
    all->SearchOptionListView->setCurrentItem(all->SearchOptionListView->topLevelItem(0));
    QTest::keyClick(all->SearchOptionListView, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(all->SearchOptionListView->ItemIndex(), 1);
    QTest::keyClick(all->SearchOptionListView, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(all->SearchOptionListView->ItemIndex(), 1);
    EXPECT_EQ(applied, (QStringList{QStringLiteral("AS240101120001.sro"), QStringLiteral("AS240101120000.sro")}));
}

TEST_F(OptionLists, CtrlLeftAndRightTurnTheDialogsPagesRoundPastHiddenTabs) {
    QTabWidget pages;
    for (const char* t : {"基本", "オプション１", "オプション２", "ファイル検索"}) pages.addTab(new QWidget, QString::fromUtf8(t));
    pages.setTabVisible(2, false);
    all->DialogPages = [&] { return &pages; };
    // Page 2 is hidden and must be passed over: right from 1 goes to 3, and left from 3 goes to 1.
    // At the ends the keys wrap, so right from 3 gives 0 and left from 0 gives 3.
    const struct {
        int From;
        Qt::Key Key;
        int To;
    } cases[] = {{0, Qt::Key_Right, 1}, {1, Qt::Key_Right, 3}, {3, Qt::Key_Right, 0},
                 {0, Qt::Key_Left, 3},  {3, Qt::Key_Left, 1}};
    for (const auto& c : cases) {
        pages.setCurrentIndex(c.From);
        QTest::keyClick(all->SearchOptionListView, c.Key, Qt::ControlModifier);
        EXPECT_EQ(pages.currentIndex(), c.To) << c.From;
    }
    // Without a showing dialog the keys do nothing.
    all->DialogPages = [] { return static_cast<QTabWidget*>(nullptr); };
    QTest::keyClick(all->SearchOptionListView, Qt::Key_Right, Qt::ControlModifier);
}

TEST_F(OptionLists, KeysOnTheButtonRowAddDeleteApplyAndPress) {
    for (const char* n : {"AS240101120000.sro", "AS240101120001.sro"})
        WriteOption(Opt(QString::fromLatin1(n)), QStringLiteral("w"));
    all->AddSearchOptionToTop(Opt(QStringLiteral("AS240101120000.sro")));
    all->AddSearchOptionToTop(Opt(QStringLiteral("AS240101120001.sro")));
    all->show();
    QStringList applied;
    int added = 0;
    all->ApplyOptionFile = [&](const QString& F) { applied << QFileInfo(F).fileName(); };
    all->AddCurrentOptions = [&] { ++added; };
    // The current row and the selection are set separately, because the keys use different ones: S
    // applies the current row, while Up moves the selected rows.
    all->SearchOptionListView->setCurrentItem(all->SearchOptionListView->topLevelItem(1));
    all->SearchOptionListView->topLevelItem(1)->setSelected(true);
    QTest::keyClick(all->UpBtn, Qt::Key_A);
    EXPECT_EQ(added, 1);
    QTest::keyClick(all->UpBtn, Qt::Key_S);
    EXPECT_EQ(applied, QStringList{QStringLiteral("AS240101120000.sro")});
    // E presses the focused button: Up moves the selected row up.
    QTest::keyClick(all->UpBtn, Qt::Key_E);
    QString first;
    all->GetFileNameFromList(0, false, first);
    EXPECT_EQ(first, QStringLiteral("AS240101120000.sro"));
    // L deletes all rows after the question.
    responder.Answer({mrYes});
    QTest::keyClick(all->SetBtn, Qt::Key_L);
    EXPECT_EQ(all->SearchOptionListView->Count(), 0);
}

TEST_F(OptionLists, TheButtonRowHidesAndItsStateIsKeptInTheRegistry) {
    all->show();
    EXPECT_EQ(all->ShowControl_LabelBtn->text(), QStringLiteral("隠す"));
    QTest::mouseClick(all->ShowControl_LabelBtn, Qt::LeftButton);
    EXPECT_EQ(all->ShowControl_LabelBtn->text(), QStringLiteral("表示"));
    for (QPushButton* b : {all->SetBtn, all->AddBtn, all->DelBtn, all->AllDelBtn, all->UpBtn, all->DownBtn,
                           all->All_CurrentBtn})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    all->close();
    // A new window reads the hidden row back; a click shows it again.
    delete all;
    all = new TSearchOptionForm(true);
    // The old window's destructor has cleared this pointer. The new window is also kept in all, so
    // TearDown deletes it and not the old one.
    SearchOptionDatas().SearchOptionForm = all;
    all->show();
    EXPECT_EQ(all->ShowControl_LabelBtn->text(), QStringLiteral("表示"));
    EXPECT_FALSE(all->SetBtn->isVisible());
    QTest::mouseClick(all->ShowControl_LabelBtn, Qt::LeftButton);
    EXPECT_TRUE(all->SetBtn->isVisible());
}

TEST_F(OptionLists, TheListFontChosenInTheFontDialogComesBackInANewWindow) {
    all->show();
    ShowControlFontForm(all, QStringLiteral("検索オプション"), nullptr, all->SearchOptionListView,
                        all->SearchOptionListView, QStringLiteral("SearchOption"));
    // The font dialog does not block: the call returns with it open, and the test finds it in the
    // shared data and works its controls itself.
    TControlFontForm* dialog = ControlFontDatas().ControlFontForm;
    ASSERT_NE(dialog, nullptr);
    dialog->FontNameComboBox->setCurrentIndex(dialog->FontNameComboBox->findText(QStringLiteral("ＭＳ 明朝")));
    dialog->FontSizeComboBox->setCurrentText(QStringLiteral("14"));
    QTest::mouseClick(dialog->OkBtn, Qt::LeftButton);
    delete dialog;
    EXPECT_EQ(all->SearchOptionListView->font().pointSize(), 14);
    all->close();
    delete all;
    all = new TSearchOptionForm(true);
    SearchOptionDatas().SearchOptionForm = all;
    all->show();
    EXPECT_EQ(all->SearchOptionListView->font().family(), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(all->SearchOptionListView->font().pointSize(), 14);
    all->close();

    // A damaged value gives the default of that value only.
    ASSERT_TRUE(AppRegistry()->OpenKey(all->SelfRegPath_Common, true));
    // The key is opened through the window's own path only to learn its full name. With that the
    // values can be written directly, with a type or range the window then has to reject.
    const QString key = AppRegistry()->CurrentPath();
    AppRegistry()->CloseKey();
    // Each row spoils one of the two values and keeps the other good. A name that is empty or a
    // number gives the default family but leaves size 12; a size that is text, 0 or 100000 gives
    // 10 points but leaves the chosen family.
    const struct {
        plat::RegValue Name, Size;
        const char* Family;
        int Points;
    } cases[] = {
        {QString(), int32_t(12), "ＭＳ Ｐゴシック", 12},
        {int32_t(3), int32_t(12), "ＭＳ Ｐゴシック", 12},
        {QStringLiteral("ＭＳ 明朝"), QStringLiteral("大"), "ＭＳ 明朝", 10},
        {QStringLiteral("ＭＳ 明朝"), int32_t(0), "ＭＳ 明朝", 10},
        {QStringLiteral("ＭＳ 明朝"), int32_t(100000), "ＭＳ 明朝", 10},
    };
    for (const auto& c : cases) {
        plat::Registry::WriteValue(key, u"FontName", c.Name);
        plat::Registry::WriteValue(key, u"FontSize", c.Size);
        all->show();
        EXPECT_EQ(all->SearchOptionListView->font().family(), QString::fromUtf8(c.Family)) << c.Family << c.Points;
        EXPECT_EQ(all->SearchOptionListView->font().pointSize(), c.Points) << c.Family << c.Points;
        // The window reads its font when it is shown, so it is hidden here for the next row's show
        // to read again.
        all->hide();
    }
    // No stored values: the default font.
    plat::Registry::DeleteTree(key);
    all->show();
    EXPECT_EQ(all->SearchOptionListView->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(all->SearchOptionListView->font().pointSize(), 10);
}

TEST_F(OptionLists, AWindowComingBackRestoresItsSelectionAndTheCurrentListFollowsTheKind) {
    QString list;
    for (const char* n : {"AS240101120000.sro", "AS240101120001.sro", "BS240101120002.sro"}) {
        WriteOption(Opt(QString::fromLatin1(n)), QStringLiteral("w"));
        list += QString::fromLatin1(n) + QStringLiteral("\r\n");
    }
    WriteListFile(list);
    all->ReadSearchOptionFile();
    all->show();
    QCoreApplication::processEvents();
    all->SearchOptionListView->clearSelection();
    all->SearchOptionListView->topLevelItem(0)->setSelected(true);
    // Rows 0 and 2 are selected with a gap between them, so the restore has to bring back the
    // single rows and not a range.
    all->SearchOptionListView->topLevelItem(2)->setSelected(true);
    all->SortLabel->setText(QStringLiteral("▲ S/R"));
    all->Save_SOF_Info();
    all->SearchOptionListView->clearSelection();
    all->SortLabel->clear();
    // Called directly in place of the window becoming active again. The selection and the sort
    // label were emptied just before, so what is found afterwards came from Save_SOF_Info.
    all->FormActivate();
    EXPECT_FALSE(all->IsHiding);
    EXPECT_EQ(all->SortLabel->text(), QStringLiteral("▲ S/R"));
    EXPECT_TRUE(all->SearchOptionListView->topLevelItem(0)->isSelected());
    EXPECT_FALSE(all->SearchOptionListView->topLevelItem(1)->isSelected());
    EXPECT_TRUE(all->SearchOptionListView->topLevelItem(2)->isSelected());
    // A changed row count drops the kept selection.
    all->Save_SOF_Info();
    all->SearchOptionListView->clearSelection();
    // The list grows from three rows to four, so the kept row positions may belong to other rows.
    // FormActivate then has to leave the selection empty.
    all->AddSearchOptionList(GetSearchOptionInfoFrom(Opt(QStringLiteral("AS240101120000.sro")), all));
    all->SearchOptionListView->clearSelection();
    all->FormActivate();
    EXPECT_TRUE(all->SearchOptionListView->selectedItems().isEmpty());

    // The CURRENT list reads its rows again when the dialog has turned to another kind.
    QString kind = QStringLiteral("AS");
    // The kind is asked for at each call, so changing the variable below acts as the dialog
    // turning to another kind. Only BS240101120002 is of kind BS, hence one row instead of two.
    current->DialogTopStr = [&] { return kind; };
    current->CurSearchTypeStr = kind;
    current->ReadSearchOptionFile();
    EXPECT_EQ(current->SearchOptionListView->Count(), 2);
    SearchOptionDatas().SearchOptionListAll = false;
    kind = QStringLiteral("BS");
    current->FormActivate();
    EXPECT_EQ(current->CurSearchTypeStr, QStringLiteral("BS"));
    EXPECT_EQ(current->SearchOptionListView->Count(), 1);
    // This is shared state that SetUp does not reset, so the test puts it back to true for the
    // tests that follow.
    SearchOptionDatas().SearchOptionListAll = true;
}

TEST_F(OptionLists, TheCopyDialogCopiesTheSelectedRowsFilesAndReplacesWithoutAQuestion) {
    const QString a = Opt(QStringLiteral("AS240101120000.sro"));
    WriteOption(a, QStringLiteral("new"));
    all->AddSearchOptionToTop(a);
    const QString target = PathInHome(QStringLiteral("saved/"));
    QDir().mkpath(target);
    // The content "old" cannot be a copied option file, so it shows whether the file was left
    // alone or replaced.
    testsupport::WriteFile(target + QStringLiteral("AS240101120000.sro"), QByteArray("old"));

    all->ShowSaveSearchOptionForm();
    TSaveSearchOptionForm* f = all->SaveSearchOptionForm;
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    // An empty folder keeps the dialog open.
    f->SaveSearchOptionDirComboBox->setEditText(QString());
    f->OkBtn->click();
    EXPECT_EQ(responder.LastText(), QStringLiteral("[保存フォルダ]コンボボックスで\r\nフォルダが指定されていません。"));
    EXPECT_TRUE(f->isVisible());
    // No selected row: nothing copied, the dialog closes.
    f->SaveSearchOptionDirComboBox->setEditText(target);
    // Adding a row does not select it, and this step relies on that: with nothing selected the
    // dialog has no file to copy and closes.
    f->OkBtn->click();
    EXPECT_EQ(responder.LastText(), QStringLiteral("一つも保存しませんでした。"));
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(testsupport::ReadFile(target + QStringLiteral("AS240101120000.sro")), QByteArray("old"));
    // Enter in the folder box is OK; the file there is replaced.
    all->SearchOptionListView->topLevelItem(0)->setSelected(true);
    all->ShowSaveSearchOptionForm();
    // Fetched again, because showing the dialog a second time may give another window. The folder
    // is filled in from the run before, even though that run copied nothing.
    f = all->SaveSearchOptionForm;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_EQ(f->SaveSearchOptionDirComboBox->currentText(), target);
    QTest::keyClick(f->SaveSearchOptionDirComboBox->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(responder.LastText(), QStringLiteral("1個保存しました。"));
    EXPECT_TRUE(f->SaveSearchOptionResult);
    EXPECT_EQ(testsupport::ReadFile(target + QStringLiteral("AS240101120000.sro")), testsupport::ReadFile(a));
}

namespace {

// Pops the list's menu up with a context-menu event over Target at At and returns the captions shown.
QStringList PopUp(TSearchOptionForm* F, QWidget* Target, QPoint At) {
    // The event goes straight to the widget without a mouse press, so no press changes the current
    // row or the selection. The menu has to open without blocking, because the wait below is
    // reached only when sendEvent returns.
    QContextMenuEvent e(QContextMenuEvent::Mouse, At, Target->mapToGlobal(At));
    QApplication::sendEvent(Target, &e);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(F->SearchOptionPopupMenu));
    QStringList shown;
    for (const QAction* a : F->SearchOptionPopupMenu->actions())
        if (a->isVisible() && !a->isSeparator()) shown << a->text();
    return shown;
}

// Clicks the shown item of the open menu with the caption; false when it is not shown.
bool ClickMenuItem(TSearchOptionForm* F, const QString& Caption) {
    QMenu* m = F->SearchOptionPopupMenu;
    for (QAction* a : m->actions())
        if (a->isVisible() && a->text() == Caption) {
            // A click in the middle of the item closes the menu and runs the item as for a user;
            // triggering the action alone would leave the menu open. The caption compared above
            // includes the & mark.
            QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
            QCoreApplication::processEvents();
            return true;
        }
    ADD_FAILURE() << "no item " << Caption.toStdString();
    m->hide();
    return false;
}

// Gives a point in viewport coordinates, which is what PopUp and the mouse clicks on the viewport
// take. Row counts from 0 and must exist.
QPoint RowPoint(TSearchOptionForm* F, int Row) {
    return F->SearchOptionListView->visualItemRect(F->SearchOptionListView->topLevelItem(Row)).center();
}

// Records the help topics asked for.
struct HelpRecorder : plat::ILauncher {
    QList<int> Topics;
    // Installs this object as it is constructed and keeps the launcher that was there; the
    // destructor puts that one back. Topics is declared before it, so the list exists before a
    // call can arrive.
    plat::ILauncher* previous = plat::SetLauncher(this);
    ~HelpRecorder() override { plat::SetLauncher(previous); }
    bool StartProgram(const QString&, const QStringList&, const QString&) override { return true; }
    bool OpenDocument(const QUrl&) override { return true; }
    bool ShowHelpFile(int Topic) override {
        Topics << Topic;
        return true;
    }
};

} // namespace

// Over the column header the menu shows group M1, over the rows group M2, and the label buttons
// Ｍ１ and Ｍ２ open the same groups 100 pixels left of and 15 below their top-left corner; the
// ALL/CURRENT item names the list the click turns to, and each group's help has its own topic.
TEST_F(OptionLists, TheMenuShowsItsHeaderGroupAndItsRowGroup) {
    HelpRecorder help;
    WriteOption(Opt(QStringLiteral("AS240101120000.sro")), QStringLiteral("w"));
    all->AddSearchOptionToTop(Opt(QStringLiteral("AS240101120000.sro")));
    all->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(all));
    const QStringList m1{"M1 ： キャンセル(&T)", "列幅調整(&Y)",     "「No」振り直し(&H)",
                         "項目表示(&B)",         "フォント設定(&J)", "ヘルプ(&M)"};
    const QStringList m2{"M2 ： キャンセル(&T)",
                         "設定(&Y)",
                         "追加(&H)",
                         "削除(&B)",
                         "すべて削除(&U)",
                         "ALL→CURRENT(&J)",
                         "実行後すぐ終了？(&N)",
                         "検索文字列：ファイルを見る(&I)",
                         "置換文字列：ファイルを見る(&K)",
                         "選択行保存(&O)",
                         "重複行削除(&L)",
                         "ヘルプ(&M)"};
    QHeaderView* header = all->SearchOptionListView->header();
    EXPECT_EQ(PopUp(all, header->viewport(), QPoint(20, header->height() / 2)), m1);
    ClickMenuItem(all, QStringLiteral("ヘルプ(&M)"));
    EXPECT_EQ(PopUp(all, all->SearchOptionListView->viewport(), RowPoint(all, 0)), m2);
    ClickMenuItem(all, QStringLiteral("ヘルプ(&M)"));
    EXPECT_EQ(help.Topics, (QList<int>{60403410, 60403420}));

    QTest::mouseClick(all->Menu1_LabelBtn, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(all->SearchOptionPopupMenu));
    EXPECT_EQ(all->SearchOptionPopupMenu->pos(), all->Menu1_LabelBtn->mapToGlobal(QPoint(-100, 15)));
    EXPECT_TRUE(all->findChild<QAction*>(QStringLiteral("RenumberPopItem"))->isVisible());
    EXPECT_FALSE(all->findChild<QAction*>(QStringLiteral("SetPopItem"))->isVisible());
    all->SearchOptionPopupMenu->hide();
    // Switched before the menu opens, because the caption names the list to turn to: with CURRENT
    // selected it reads CURRENT→ALL.
    SearchOptionDatas().SearchOptionListAll = false;
    QTest::mouseClick(all->Menu2_LabelBtn, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(all->SearchOptionPopupMenu));
    EXPECT_EQ(all->SearchOptionPopupMenu->pos(), all->Menu2_LabelBtn->mapToGlobal(QPoint(-100, 15)));
    EXPECT_EQ(all->All_CurrentPopItem->text(), QStringLiteral("CURRENT→ALL(&J)"));
    EXPECT_FALSE(all->findChild<QAction*>(QStringLiteral("RenumberPopItem"))->isVisible());
    all->SearchOptionPopupMenu->hide();
    SearchOptionDatas().SearchOptionListAll = true;
}

// The row group's set, add, delete, delete-all and ALL/CURRENT items do what the buttons do; deleted
// rows take their files from the disk and the list file follows.
TEST_F(OptionLists, TheRowGroupsItemsSetAddDeleteAndSwitchTheList) {
    // Each file is added at the top, so the rows end up as BS, AR, AS, and row 1 is AR, the one
    // applied and deleted below.
    for (const char* n : {"AS240101120000.sro", "AR240101120001.sro", "BS240101120002.sro"}) {
        WriteOption(Opt(QString::fromLatin1(n)), QStringLiteral("w"));
        all->AddSearchOptionToTop(Opt(QString::fromLatin1(n)));
    }
    all->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(all));
    QStringList applied;
    int added = 0, switched = 0;
    all->ApplyOptionFile = [&](const QString& F) { applied << QFileInfo(F).fileName(); };
    all->AddCurrentOptions = [&] { ++added; };
    all->ShowSelectedList = [&] { ++switched; };
    QTabWidget pages;   // the search dialog's pages: it shows
    all->DialogPages = [&]() -> QTabWidget* { return &pages; };
    QWidget* rows = all->SearchOptionListView->viewport();
    QTest::mouseClick(rows, Qt::LeftButton, {}, RowPoint(all, 1));
    PopUp(all, rows, RowPoint(all, 1));
    ClickMenuItem(all, QStringLiteral("設定(&Y)"));
    EXPECT_EQ(applied, QStringList{QStringLiteral("AR240101120001.sro")});
    PopUp(all, rows, RowPoint(all, 1));
    ClickMenuItem(all, QStringLiteral("追加(&H)"));
    EXPECT_EQ(added, 1);

    // Delete: the selected row after the question, its file gone, the list file without it.
    responder.Answer({mrYes});
    PopUp(all, rows, RowPoint(all, 1));
    ClickMenuItem(all, QStringLiteral("削除(&B)"));
    EXPECT_EQ(responder.LastText(), QStringLiteral("削除しますか？"));
    EXPECT_FALSE(QFile::exists(Opt(QStringLiteral("AR240101120001.sro"))));
    EXPECT_EQ(Names(all),
              (QStringList{QStringLiteral("1:BS240101120002.sro"), QStringLiteral("2:AS240101120000.sro")}));
    all->WriteSearchOptionFile();
    const QString expected = QStringLiteral("BS240101120002.sro\r\nAS240101120000.sro\r\n");
    EXPECT_EQ(testsupport::ReadFile(TSearchOptionForm::ListFileName()),
              QByteArray(reinterpret_cast<const char*>(expected.utf16()), expected.size() * 2));

    // ALL→CURRENT: the other list is asked for and the ALL list is no longer the selected one.
    PopUp(all, rows, RowPoint(all, 0));
    // The item changes the shared flag and calls the hook, which stands in for the dialog that
    // would show the other list. The flag is put back below for later tests.
    ClickMenuItem(all, QStringLiteral("ALL→CURRENT(&J)"));
    EXPECT_EQ(switched, 1);
    EXPECT_FALSE(SearchOptionDatas().SearchOptionListAll);
    SearchOptionDatas().SearchOptionListAll = true;

    // Delete all: No keeps everything; Yes deletes every row and file.
    responder.Answer({mrNo});
    PopUp(all, rows, RowPoint(all, 0));
    ClickMenuItem(all, QStringLiteral("すべて削除(&U)"));
    EXPECT_EQ(all->SearchOptionListView->Count(), 2);
    responder.Answer({mrYes});
    PopUp(all, rows, RowPoint(all, 0));
    ClickMenuItem(all, QStringLiteral("すべて削除(&U)"));
    EXPECT_EQ(all->SearchOptionListView->Count(), 0);
    EXPECT_FALSE(QFile::exists(Opt(QStringLiteral("AS240101120000.sro"))));
    EXPECT_FALSE(QFile::exists(Opt(QStringLiteral("BS240101120002.sro"))));
}

// "重複行削除" removes the later rows that repeat an earlier row's saving time, keeps their files and
// says how many it removed; with nothing repeated it says so. Rows numbered out of order by a sort
// are numbered 1..n again by "「No」振り直し" after its question.
TEST_F(OptionLists, DuplicateRowsGoAndRowsAreNumberedAgain) {
    const QString a = Opt(QStringLiteral("AS240101120000.sro")),
                  b = Opt(QStringLiteral("AR240101120005.sro"));
    WriteOption(a, QStringLiteral("x"));
    WriteOption(b, QStringLiteral("y"));
    for (const QString& f : {a, b, a, b, a}) {
        all->AddSearchOptionToTop(f);
        // Makes the next add count as a later one, so that no add is refused as a repeat within
        // the second.
        all->AddSearchOptionTime.invalidate();
    }
    ASSERT_EQ(all->SearchOptionListView->Count(), 5);
    all->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(all));
    QWidget* rows = all->SearchOptionListView->viewport();
    PopUp(all, rows, RowPoint(all, 0));
    ClickMenuItem(all, QStringLiteral("重複行削除(&L)"));
    // From the top the rows are a, b, a, b, a. The first a and the first b stay, the three below
    // them go, and the numbers run from 1 again.
    EXPECT_EQ(responder.LastText(), QStringLiteral("3個削除しました。"));
    EXPECT_EQ(Names(all),
              (QStringList{QStringLiteral("1:AS240101120000.sro"), QStringLiteral("2:AR240101120005.sro")}));
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(b));
    EXPECT_TRUE(all->DidChange);
    PopUp(all, rows, RowPoint(all, 0));
    ClickMenuItem(all, QStringLiteral("重複行削除(&L)"));
    EXPECT_EQ(responder.LastText(), QStringLiteral("一つも削除しませんでした。"));

    // Clicks on the S/R column sort by it one way ("▼", rising), then the other ("▲"); renumbering then
    // numbers the rows from the top again.
    QHeaderView* header = all->SearchOptionListView->header();
    // Takes the first row's S/R letter and the sort mark after each of two clicks. Which way comes
    // first is left open, so the two results are sorted before they are compared: rising puts R on
    // top, falling puts S.
    QStringList firsts;
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
        firsts << all->SearchOptionListView->topLevelItem(0)->text(2) + all->SortLabel->text();
    }
    firsts.sort();
    EXPECT_EQ(firsts, (QStringList{QStringLiteral("R▼ S/R"), QStringLiteral("S▲ S/R")}));
    // Renumbering shows only when the numbers are out of order. Rising order puts AR, number 2, on
    // top; if the second click left the other order, one more click turns it.
    if (all->SearchOptionListView->topLevelItem(0)->text(0) != QStringLiteral("2"))
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    ASSERT_EQ(all->SearchOptionListView->topLevelItem(0)->text(0), QStringLiteral("2"));
    responder.Answer({mrYes});
    PopUp(all, header->viewport(), QPoint(20, header->height() / 2));
    ClickMenuItem(all, QStringLiteral("「No」振り直し(&H)"));
    EXPECT_EQ(Names(all),
              (QStringList{QStringLiteral("1:AR240101120005.sro"), QStringLiteral("2:AS240101120000.sro")}));
    EXPECT_EQ(all->SortLabel->text(), QStringLiteral("▼ No"));
}

// The word-file items are offered only for a row whose search or replace word names a file that
// exists, and show that file in the file viewer.
TEST_F(OptionLists, TheWordFileItemsShowTheRowsWordFile) {
    const QString words = PathInHome(QStringLiteral("words/list.txt"));
    testsupport::WriteFile(words, "abc\r\ndef\r\n");
    WriteOption(Opt(QStringLiteral("AS240101120000.sro")), words, true, QStringLiteral("plain"));
    // Marked as a word file but never written, so its row has a path with no file behind it.
    WriteOption(Opt(QStringLiteral("AS240101120001.sro")), PathInHome(QStringLiteral("gone.txt")), true);
    all->AddSearchOptionToTop(Opt(QStringLiteral("AS240101120000.sro")));
    all->AddSearchOptionToTop(Opt(QStringLiteral("AS240101120001.sro")));
    all->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(all));
    QWidget* rows = all->SearchOptionListView->viewport();
    // Row 1 names a file that is gone: both items are disabled.
    QTest::mouseClick(rows, Qt::LeftButton, {}, RowPoint(all, 0));
    // RowPoint counts from 0 where the comments count from 1. The option added last, with the
    // missing file, is at the top.
    PopUp(all, rows, RowPoint(all, 0));
    EXPECT_FALSE(all->ViewSearchWordPopItem->isEnabled());
    EXPECT_FALSE(all->ViewReplaceWordPopItem->isEnabled());
    all->SearchOptionPopupMenu->hide();
    // Row 2: its search word is the file, its replace word plain text.
    QTest::mouseClick(rows, Qt::LeftButton, {}, RowPoint(all, 1));
    PopUp(all, rows, RowPoint(all, 1));
    EXPECT_TRUE(all->ViewSearchWordPopItem->isEnabled());
    EXPECT_FALSE(all->ViewReplaceWordPopItem->isEnabled());
    ClickMenuItem(all, QStringLiteral("検索文字列：ファイルを見る(&I)"));
    TFileViewerForm* viewer = FileViewerDatas().FileViewerForm;
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->ViewFileName, words);
    EXPECT_EQ(viewer->ViewFileType, vfSearchOption);
    viewer->close();
    // The viewer outlives its close here, so the test deletes it and clears the shared pointer;
    // otherwise a later test would find a freed window.
    delete viewer;
    FileViewerDatas().FileViewerForm = nullptr;
    QCoreApplication::processEvents();
}

// The row items that act on the search dialog are enabled only with it (adding only while it
// shows); applying needs a current row, saving rows needs rows.
TEST_F(OptionLists, RowItemsAreEnabledWhenTheyCanAct) {
    all->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(all));
    QWidget* rows = all->SearchOptionListView->viewport();
    // The order fixes the digits in the expected strings: set, add, ALL/CURRENT, save.
    const char* items[] = {"SetPopItem", "AddPopItem", "All_CurrentPopItem", "SaveSelectPopItem"};
    // "1" for each item enabled on a right click over the rows, in the order above.
    const auto shown = [&] {
        PopUp(all, rows, QPoint(20, rows->height() - 4));
        QString on;
        for (const char* name : items) on += all->findChild<QAction*>(QLatin1String(name))->isEnabled() ? u'1' : u'0';
        all->SearchOptionPopupMenu->hide();
        return on;
    };
    EXPECT_EQ(shown(), QStringLiteral("0000")) << "an empty list alone";
    WriteOption(Opt(QStringLiteral("AS240101120000.sro")), QStringLiteral("w"));
    all->AddSearchOptionToTop(Opt(QStringLiteral("AS240101120000.sro")));
    // Takes the current row away in case adding set one, so that only the presence of a row can
    // enable an item.
    all->SearchOptionListView->setCurrentItem(nullptr);
    EXPECT_EQ(shown(), QStringLiteral("0001")) << "rows, the list alone";
    QTabWidget pages;
    // The DialogPages hook captures this by reference and looks at it on each call, so a case
    // changes it without setting the hook again.
    bool dialogShows = false;
    // The three hooks do nothing; their being set stands for a search dialog that exists. With
    // them the list switch is enabled even when the dialog is hidden.
    all->ApplyOptionFile = [](const QString&) {};
    all->AddCurrentOptions = [] {};
    all->ShowSelectedList = [] {};
    all->DialogPages = [&]() -> QTabWidget* { return dialogShows ? &pages : nullptr; };
    // The first digit follows the current row and the second follows whether the dialog shows. The
    // third and fourth are 1 in every case, because the hooks are set and the list has a row.
    const struct {
        const char* State;
        bool Current, Shows;
        const char* Enabled;
    } cases[] = {
        {"no current row, the dialog hidden", false, false, "0011"},
        {"a current row, the dialog hidden", true, false, "1011"},
        {"no current row, the dialog showing", false, true, "0111"},
        {"a current row, the dialog showing", true, true, "1111"},
    };
    for (const auto& c : cases) {
        all->SearchOptionListView->setCurrentItem(c.Current ? all->SearchOptionListView->topLevelItem(0) : nullptr);
        dialogShows = c.Shows;
        EXPECT_EQ(shown(), QString::fromLatin1(c.Enabled)) << c.State;
    }
}
