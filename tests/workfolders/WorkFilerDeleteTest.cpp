// Deleting work files from the shown panel with real keys: the questions the delete settings ask, an
// open row refused, a file another instance has open (or opens while a question is up) keeps its work
// folder, the delete of the selection, the file-set entry, a plural work file whose further folder holds a
// user's file, and the marks released after a failure. The real files are never touched.
#include "workfolders/WorkFilerF.h"

#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_IniFiles.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "platform/InstanceChannel.h"
#include "settings/CommonOptionF.h"
#include "shell/EditorMainF_FileSets.h"
#include "shell/Mireza_AppDirs.h"
#include "shell/Mireza_Datas.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace testsupport;

namespace {

const QString kYes = QStringLiteral("このベルダファイルを削除しますか？");

// A work-file folder of FileName in the entry Entry (its first folder First).
void WorkFolder(const QString& First, const QString& Entry, const QString& Stamp, const QString& FileName) {
    // The two .wrk files hold one placeholder letter each; a row of the panel is tied to its text
    // file only by the names written into FileInfo.dat below.
    WriteFile(First + Stamp + QStringLiteral("/ListInfo.wrk"), "x");
    WriteFile(First + Stamp + QStringLiteral("/Dir1/Str1.wrk"), "y");
    TM_MemIniFile ini(First + Stamp + QStringLiteral("/FileInfo.dat"));
    ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("FileName"), FileName);
    // Both entry values hold the whole entry, not just First. For a plural entry such as
    // "p1/<+>p2/" the folder lies under p1/ while both values still name p1/ and p2/.
    ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("IndWorkDirName"), Entry);
    ini.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("IndWorkDirStr"), Entry);
    ini.UpdateFile();
}

// A responder that runs Before ahead of the first box it answers.
struct HookedResponder : ScriptedResponder {
    // Runs once: Present empties it before the call, so later boxes, and any box raised while it
    // runs, go straight to the scripted answer.
    std::function<void()> Before;
    int Present(const TMessageRequest& r) override {
        // The hook finishes before the answer is returned, so its effect falls between the
        // question appearing and the user's choice.
        if (Before) std::exchange(Before, nullptr)();
        return ScriptedResponder::Present(r);
    }
};

// The panel over three work files a.txt, b.txt, c.txt (rows 0 to 2, their real files beside), shown
// offscreen, with an instance channel of its own.
struct DeletePanel : ::testing::Test {
    plat::InstanceChannel channel;
    TCommonOptionForm options;
    HookedResponder responder;
    std::unique_ptr<TWorkFilerForm> panel;
    QString w;
    QStringList names;
    void SetUp() override {
        ASSERT_TRUE(channel.Listen());
        MirezaDatas().AppChannel = &channel;
        // The child role further down takes number 2, so the two processes count as different
        // instances.
        MirezaDatas().AppNumber = 1;
        RegisOpen();
        MirezaDatas().AppDataDir = PathInHome(QStringLiteral("appdata"));
        QDir().mkpath(MirezaDatas().AppDataDir);
        CommonOptionDatas().CommonOptionForm = &options;
        w = PathInHome(QStringLiteral("wp/"));
        // The folder names of a, b and c in that order. The tests spell them out again, so
        // 2kldh9t2hn is a's folder everywhere and 2kldh9t3io is b's.
        const char* const stamps[] = {"2kldh9t2hn", "2kldh9t3io", "2kldh9t4jp"};
        for (int i = 0; i < 3; ++i) {
            // i = 0 gives docs/a.txt and i = 2 gives docs/c.txt, so an index into names equals the
            // row number as long as no row has been deleted.
            names << PathInHome(QStringLiteral("docs/%1.txt").arg(QChar(u'a' + i)));
            // The content is built from the path, which lets ExpectRealFilesUntouched work out the
            // expected text from the name alone.
            WriteFile(names.back(), "real " + names.back().toUtf8());
            WorkFolder(w, w, QString::fromLatin1(stamps[i]), names.back());
        }
        // The entry list has to be in place before Show, because the panel builds its rows from
        // the folders of these entries.
        options.FWorkDirList = {w};
        Show();
        ASSERT_EQ(panel->WorkFileListView.size(), 3u);
    }
    void Show() {
        // Show may be called again within a test: the new form is built first, then the assignment
        // destroys the old one. The global pointer has to be renewed before anything uses it.
        panel = std::make_unique<TWorkFilerForm>();
        WorkFilerDatas().WorkFilerForm = panel.get();
        panel->ShowPanel(wfsMain);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        panel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
        // Rows in name order.
        std::sort(panel->WorkFileListView.begin(), panel->WorkFileListView.end(),
                  [&](const auto& x, const auto& y) {
                      // SubItems starts at the second column, so column n of the list is found at
                      // index n - 1.
                      return x.SubItems.value(TWorkFilerForm::kFullNameColumn - 1) <
                             y.SubItems.value(TWorkFilerForm::kFullNameColumn - 1);
                  });
        // The sort moved only the entries of WorkFileListView. Without the refresh the visible
        // items would keep their old order, and Click(Row) and Cell(Row) would mean different
        // files.
        panel->RefreshListView();
        ASSERT_EQ(panel->ListView->topLevelItemCount(), int(panel->WorkFileListView.size()));
        panel->ListView->setFocus();
    }
    void TearDown() override {
        // Taken down in reverse: the panel is destroyed while the option form, the registry and
        // the channel are still in place, and only then are those released.
        WorkFilerDatas().WorkFilerForm = nullptr;
        panel.reset();
        CommonOptionDatas().CommonOptionForm = nullptr;
        RegisClose();
        MirezaDatas().AppChannel = nullptr;
    }
    void Click(int Row, Qt::KeyboardModifiers Mods = {}) {
        const QRect r = panel->ListView->visualItemRect(panel->ListView->topLevelItem(Row));
        // visualItemRect answers in viewport coordinates, so the click goes to the viewport and
        // not to the list widget. Only the height comes from the row; x is a fixed 10 pixels.
        QTest::mouseClick(panel->ListView->viewport(), Qt::LeftButton, Mods, QPoint(10, r.center().y()));
    }
    void Key(int Key, Qt::KeyboardModifiers Mods = {}) {
        QTest::keyClick(panel->ListView, Qt::Key(Key), Mods);
    }
    // Which of a, b, c still have their work-file folder and their row.
    std::string Left() const {
        // Builds two halves around a '|': the names whose folder is still found on disk, then the
        // names in row order. "abc|abc" means nothing was deleted and "b|b" that only b survived
        // in both places. A folder and row that disagree show up as unequal halves.
        std::string s;
        for (const QString& n : names) {
            QString e, t, u;
            if (!GetWorkFileFolderName(n, e, t, u).isEmpty()) s += QFileInfo(n).baseName().toStdString();
        }
        s += '|';
        for (size_t i = 0; i < panel->WorkFileListView.size(); ++i)
            s += QFileInfo(panel->Cell(int32_t(i), TWorkFilerForm::kFullNameColumn)).baseName().toStdString();
        return s;
    }
    void ExpectRealFilesUntouched() const {
        // Goes on after a mismatch, so that one run reports every changed file.
        for (const QString& n : names)
            EXPECT_EQ(ReadFile(n), "real " + n.toUtf8()) << n.toStdString();
    }
};

TEST_F(DeletePanel, TheQuestionsFollowTheDeleteSettings) {
    struct Case {
        const char* what;
        // all, none, question and fileSet go to items 0, 1, 3 and 4 of ConfirmDeletePopItems; size
        // goes to the separate size item.
        bool all, none, question, fileSet, size;
        // Counted in millions of characters: with limit 1, "1,000,000" passes without a question
        // and "1,000,001" asks.
        int limit;
        const char* marks; // "F" file set, "Q" delete check
        const char* chars;
        std::vector<int> answers;
        // Its length is also the exact number of boxes expected, so an empty list demands a silent
        // delete.
        std::vector<const char*> asked; // the start of each question after the name
        bool deleted;
    };
    // The table fixes which setting wins. "None" silences every other question, but only while
    // "all" is not ticked too. When file set, check mark and size all apply, a single question
    // appears, and it is the file-set one.
    const std::vector<Case> cases = {
        {"all and none both ticked: asks",
         true,
         true,
         false,
         false,
         false,
         500,
         "",
         "10",
         {mrNo},
         {"このベルダ"},
         false},
        {"all ticked, yes", true, false, false, false, false, 500, "", "10", {mrYes}, {"このベルダ"}, true},
        {"only none ticked: asks nothing", false, true, true, true, true, 1, "FQ", "9,000,000", {}, {}, true},
        {"file set and check mark ask once",
         false,
         false,
         true,
         true,
         true,
         1,
         "FQ",
         "9,000,000",
         {mrYes},
         {"このファイルはファイルセット"},
         true},
        {"file-set question declined",
         false,
         false,
         true,
         true,
         false,
         500,
         "F",
         "10",
         {mrNo},
         {"このファイルはファイルセット"},
         false},
        {"check mark asks", false, false, true, false, false, 500, "Q", "10", {mrYes}, {"このベルダ"}, true},
        {"one character over the limit asks",
         false,
         false,
         false,
         false,
         true,
         1,
         "",
         "1,000,001",
         {mrNo},
         {"このベルダファイルの文字数は 1 Ｍ個を超えています。"},
         false},
        {"exactly the limit asks nothing",
         false,
         false,
         false,
         false,
         true,
         1,
         "",
         "1,000,000",
         {},
         {},
         true},
        {"size question off", false, false, false, false, false, 1, "", "9,000,000", {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh panel for each case picks up the folder rebuilt after a delete and drops the
        // cell texts the previous case had set.
        Show();
        // Item 2 is ticked in every case. "check mark asks" gives false, false, true, true, false
        // for items 0 to 4.
        for (size_t i = 0; i < 5; ++i)
            panel->ConfirmDeletePopItems[i]->setChecked(
                std::array<bool, 5>{c.all, c.none, true, c.question, c.fileSet}[i]);
        panel->ConfirmDelete_Size_PopItem->setChecked(c.size);
        options.FWFF_DeleteCharNum = c.limit;
        // The marks and the character count are typed straight into the cells, so no real file set
        // or huge text is needed. This must come after Show, which builds the rows anew.
        panel->SetCell(0, TWorkFilerForm::kFileSetColumn,
                       QString::fromUtf8(strchr(c.marks, 'F') ? "FS" : ""));
        panel->SetCell(0, TWorkFilerForm::kDelCheckCol, QString::fromUtf8(strchr(c.marks, 'Q') ? "？" : ""));
        panel->SetCell(0, TWorkFilerForm::kCharsCol, QString::fromLatin1(c.chars));
        responder.Shown.clear();
        // The answers are queued before the key is sent, since the box is raised and answered
        // inside that key press.
        for (int a : c.answers)
            responder.Answer({a});
        // Read before the delete, because afterwards row 0 may belong to the next file.
        const QString shownName = panel->Cell(0, TWorkFilerForm::kNameCol);
        Click(0);
        Key(Qt::Key_Delete);
        // Must stop the test on a mismatch: the loop below indexes Shown by the positions in
        // asked.
        ASSERT_EQ(responder.Shown.size(), c.asked.size()) << responder.LastText().toStdString();
        for (size_t k = 0; k < c.asked.size(); ++k) {
            EXPECT_EQ(responder.Shown[k].DlgType, mtConfirmation);
            EXPECT_TRUE(responder.Shown[k].Text.startsWith(shownName + QStringLiteral("\r\n\r\n") +
                                                           QString::fromUtf8(c.asked[k])))
                << responder.Shown[k].Text.toStdString();
        }
        EXPECT_EQ(QFileInfo::exists(w + QStringLiteral("2kldh9t2hn")), !c.deleted);
        EXPECT_EQ(panel->GetWorkFileListIndex(names[0]) < 0, c.deleted);
        ExpectRealFilesUntouched();
        // The next case starts with a's work file again.
        if (c.deleted) WorkFolder(w, w, QStringLiteral("2kldh9t2hn"), names[0]);
    }
    // The size item and the options holder's setting are one.
    panel->ConfirmDelete_Size_PopItem->setChecked(true);
    EXPECT_TRUE(options.FWFF_DeleteConfirm);
    panel->ConfirmDelete_Size_PopItem->setChecked(false);
    EXPECT_FALSE(options.FWFF_DeleteConfirm);
}

TEST_F(DeletePanel, AnOpenRowIsRefusedEvenWithoutQuestions) {
    // Item 1 switches the questions off, so the one box that appears can only be the refusal.
    panel->ConfirmDeletePopItems[1]->setChecked(true);
    RegisWrite_OpenFile(names[1], OwnAppHandle());
    Click(1);
    Key(Qt::Key_Delete);
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("このファイルは今開いています。")));
    EXPECT_EQ(Left(), "abc|abc");
    // Zero shows that a refused delete has also given back the mark saying the panel is busy with
    // a dialog.
    EXPECT_EQ(RegisRead_WFFDialogUsing(), 0u);
}

// Another instance that has the files named by its arguments open until it is killed.
MRZA_CHILD_ROLE(workfiler_holder) {
    plat::InstanceChannel channel;
    channel.Listen();
    MirezaDatas().AppChannel = &channel;
    MirezaDatas().AppNumber = 2;
    RegisOpen();
    for (const QString& name : args)
        RegisWrite_OpenFile(name, OwnAppHandle());
    // Printed only once every file is registered as open; the parent waits for this line. The
    // flush is needed because output to a pipe is buffered and would otherwise stay in the child.
    std::printf("open\n");
    std::fflush(stdout);
    // qWait keeps the event loop running, so the channel can still be served, and the 60 second
    // limit ends the child even if nobody kills it.
    QTest::qWait(60000);
    return 0;
}

TEST_F(DeletePanel, AFileAnotherInstanceHasOpenKeepsItsWorkFolder) {
    ChildProcess other("workfiler_holder", {names[1]});
    ASSERT_TRUE(other.WaitForLine("open"));
    panel->ConfirmDeletePopItems[1]->setChecked(true);

    // The single delete is refused.
    Click(1);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Left(), "abc|abc");
    EXPECT_FALSE(responder.Shown.empty());

    // The delete of the selection skips it.
    responder.Shown.clear();
    panel->ListView->selectAll();
    // Deleting the selection asks its own question even though item 1 has silenced the questions
    // for a single row.
    responder.Answer({mrYes});
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Left(), "b|b");
    ASSERT_FALSE(responder.Shown.empty());
    // The first box is compared, not the last, because further messages may follow the question.
    EXPECT_EQ(responder.Shown.front().Text, QStringLiteral("選択行をすべて削除しますか？"));

    // When every selected row is open somewhere nothing goes, and the user is told.
    responder.Shown.clear();
    panel->ListView->selectAll();
    responder.Answer({mrYes});
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Left(), "b|b");
    EXPECT_EQ(responder.LastText(), QStringLiteral("1行も削除できませんでした。"));
    ExpectRealFilesUntouched();
    other.Kill();
}

TEST_F(DeletePanel, AFileOpenedWhileTheQuestionIsUpKeepsItsWorkFolder) {
    // With item 0 ticked the delete has to ask; without a question the hook would never run.
    panel->ConfirmDeletePopItems[0]->setChecked(true);
    // Declared outside the hook so that the child outlives it and still holds the file when the
    // answer is acted on.
    std::unique_ptr<ChildProcess> other;
    responder.Before = [&] {
        other = std::make_unique<ChildProcess>("workfiler_holder", QStringList{names[2]});
        ASSERT_TRUE(other->WaitForLine("open"));
    };
    // The user agrees, yet c must stay: being free before the question is not enough, the file has
    // to be free after the answer as well.
    responder.Answer({mrYes});
    Click(2);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Left(), "abc|abc");
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("削除しませんでした")));
    // The delete was given up halfway, so the dialog mark, the mark on the file and the name of
    // the file being worked on must all have been cleared.
    EXPECT_EQ(RegisRead_WFFDialogUsing(), 0u);
    EXPECT_EQ(RegisRead_FileUsing(names[2]), 0u);
    EXPECT_TRUE(RegisRead_WorkingFileName().isEmpty());
    ExpectRealFilesUntouched();
    other->Kill();
}

TEST_F(DeletePanel, DeletingTheLastFileSetMemberRemovesTheFileSet) {
    // The set has a and c as members, with a the active one; b stays outside it.
    WriteFileList(QString::fromLatin1(kFileSetKey), names[0], {names[0], names[2]});
    ShellDatas().ExistsFileSet = true;
    Show();
    panel->SetWorkFileList_FileSet();
    panel->ConfirmDeletePopItems[1]->setChecked(true);
    QStringList left;
    QString active;

    Click(0);
    Key(Qt::Key_Delete);
    ASSERT_TRUE(ReadFileList(QString::fromLatin1(kFileSetKey), left, active));
    // The deleted member's place is blanked, not removed: {a, c} becomes {"", c}, and c keeps its
    // position. The active name is emptied because it was a.
    EXPECT_EQ(left, (QStringList{QString(), names[2]}));
    EXPECT_TRUE(active.isEmpty());
    EXPECT_TRUE(ShellDatas().ExistsFileSet);

    Click(1); // c.txt, now the second row
    ASSERT_EQ(panel->Cell(1, TWorkFilerForm::kFullNameColumn), names[2]);
    Key(Qt::Key_Delete);
    // With c gone no named member is left, so the whole entry disappears and the flag falls with
    // it.
    EXPECT_FALSE(ReadFileList(QString::fromLatin1(kFileSetKey), left, active));
    EXPECT_FALSE(ShellDatas().ExistsFileSet);
    EXPECT_EQ(Left(), "b|b");
    ExpectRealFilesUntouched();
}

TEST_F(DeletePanel, APluralWorkFileKeepsAUsersFileInItsFurtherFolder) {
    const QString first = PathInHome(QStringLiteral("p1/")), second = PathInHome(QStringLiteral("p2/"));
    const QString entry = first + QStringLiteral("<+>") + second;
    const QString doc = PathInHome(QStringLiteral("docs/p.txt"));
    WriteFile(doc, "plural");
    WorkFolder(first, entry, QStringLiteral("2kldh9t5kq"), doc);
    // The further folder has the same stamp as the first, but its information file is
    // SubWorkDirInfo.dat instead of FileInfo.dat.
    WriteFile(second + QStringLiteral("2kldh9t5kq/Dir1/Str1.wrk"), "z");
    {
        TM_MemIniFile sub(second + QStringLiteral("2kldh9t5kq/SubWorkDirInfo.dat"));
        sub.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("FileName"), doc);
        sub.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("IndWorkDirName"), entry);
        sub.WriteStringEx(QStringLiteral("DataInfo"), QStringLiteral("IndWorkDirStr"), entry);
        sub.UpdateFile();
    }
    WriteFile(second + QStringLiteral("2kldh9t5kq/mine.txt"), "the user's own");
    // Replaces the fixture's entry, so the new panel lists only p.txt; the folders of a, b and c
    // stay on disk unlisted.
    options.FWorkDirList = {entry};
    Show();
    panel->ConfirmDeletePopItems[1]->setChecked(true);
    ASSERT_EQ(panel->WorkFileListView.size(), 1u);
    Click(0);
    Key(Qt::Key_Delete);
    EXPECT_FALSE(QFileInfo::exists(first + QStringLiteral("2kldh9t5kq")));
    // The work data in the further folder goes, while the folder itself remains because mine.txt
    // is in it. The message names that folder, and the row is still removed.
    EXPECT_FALSE(QFileInfo::exists(second + QStringLiteral("2kldh9t5kq/Dir1")));
    EXPECT_EQ(ReadFile(second + QStringLiteral("2kldh9t5kq/mine.txt")), "the user's own");
    EXPECT_TRUE(responder.LastText().contains(second + QStringLiteral("2kldh9t5kq")));
    EXPECT_TRUE(panel->WorkFileListView.empty());
    EXPECT_EQ(ReadFile(doc), "plural");
}

TEST_F(DeletePanel, AFailedDeleteKeepsItsRowAndReleasesTheMarks) {
    // The work folder vanished behind the panel's back: the delete fails and says so.
    QDir(w + QStringLiteral("2kldh9t3io")).removeRecursively();
    panel->ConfirmDeletePopItems[1]->setChecked(true);
    Click(1);
    Key(Qt::Key_Delete);
    EXPECT_EQ(panel->GetWorkFileListIndex(names[1]), 1);
    EXPECT_EQ(responder.Shown.back().DlgType, mtError);
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("DeleteWorkFileA")));
    EXPECT_EQ(RegisRead_WFFDialogUsing(), 0u);
    EXPECT_EQ(RegisRead_FileUsing(names[1]), 0u);
    EXPECT_TRUE(RegisRead_WorkingFileName().isEmpty());
    // The "？" buttons set the mark in the information file of a work file that is not open.
    Click(0);
    // The button sits on this tab, which has to be the current page before the button can be
    // clicked.
    panel->WFF_PageControl->setCurrentWidget(panel->TabSheet2);
    QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("DelCheckOnBtn")), Qt::LeftButton);
    EXPECT_EQ(panel->Cell(0, TWorkFilerForm::kDelCheckCol), QStringLiteral("？"));
    // Reads the file anew from disk and tests only the bit of value 2, so other bits do not
    // matter: a stored 3 passes as well as a 2.
    EXPECT_EQ(TM_MemIniFile(w + QStringLiteral("2kldh9t2hn/FileInfo.dat"))
                      .ReadInteger(QStringLiteral("FileInfo"), QStringLiteral("BoolInfo"), 0) &
                  2,
              2);
}

} // namespace

TEST_F(DeletePanel, NumbersMoveWithUpAndDnAndCloseTheGapOfADeletedRow) {
    // "a1 b2 c3": each file's number, in name order.
    const auto numbers = [&] {
        std::vector<std::pair<QString, QString>> rows;
        for (size_t i = 0; i < panel->WorkFileListView.size(); ++i)
            rows.emplace_back(QFileInfo(panel->Cell(int32_t(i), TWorkFilerForm::kFullNameColumn)).baseName(),
                              panel->Cell(int32_t(i), TWorkFilerForm::kNoCol));
        // Sorted by file name, so the text changes only when a number does, not when rows move.
        std::sort(rows.begin(), rows.end());
        QStringList out;
        for (const auto& [name, no] : rows) out << name + no;
        return out.join(u' ').toStdString();
    };
    // Renumbering asks for confirmation, so the answer has to be waiting before the call.
    responder.Answer({mrYes});
    panel->RenumberItemClick();
    ASSERT_EQ(numbers(), "a1 b2 c3");
    panel->WFF_PageControl->setCurrentWidget(panel->TabSheet2);
    auto* up = panel->findChild<QPushButton*>(QStringLiteral("UpBtn"));
    auto* down = panel->findChild<QPushButton*>(QStringLiteral("DownBtn"));
    ASSERT_TRUE(up && down);
    ASSERT_TRUE(up->isEnabled() && down->isEnabled());

    Click(1);
    // b goes from 2 to 1 and a, which held 1, takes 2: the two numbers are swapped while the rows
    // stay put.
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(numbers(), "a2 b1 c3");
    QTest::mouseClick(up, Qt::LeftButton); // already number 1
    EXPECT_EQ(numbers(), "a2 b1 c3");
    Click(2);
    QTest::mouseClick(down, Qt::LeftButton); // already the last number
    EXPECT_EQ(numbers(), "a2 b1 c3");

    // Deleting number 2 moves number 3 down; the rows keep their places.
    panel->ConfirmDeletePopItems[1]->setChecked(true);
    // Row 0 is still a, now carrying number 2. After the delete b keeps 1 and c drops from 3 to 2.
    Click(0);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Left(), "bc|bc");
    EXPECT_FALSE(QFileInfo::exists(w + QStringLiteral("2kldh9t2hn")));
    EXPECT_EQ(numbers(), "b1 c2");
    ExpectRealFilesUntouched();
}
