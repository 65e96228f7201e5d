// A pane's file operations: reading a file whole or in part, the progress window from its size on,
// read-only files, the work folder's state of an earlier run, the selection save that appends,
// and the save commands failing or without file dialogs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

#include <sys/stat.h>

#include "EditProgressF.h"
#include "EditingTestUtil.h"
#include "Editors_FileOpe.h"
#include "ScriptedResponder.h"
#include "platform/FileWriter.h"
#include "platform/Tuning.h"

namespace {

// Creates the file below files/ in the test's home and returns its full path, which the tests use
// both for loading and for reading the result back.
QString Write(const QString& Name, const QByteArray& Bytes)
{
    const QString p = testsupport::PathInHome(QStringLiteral("files/") + Name);
    testsupport::WriteFile(p, Bytes);
    return p;
}

// Counts the progress windows a load asks for. Make is static and has no object to count in, so
// the counter is static too and must be reset before each load.
struct CountingProgress : TEditProgressForm {
    static inline int created = 0;
    static TEditProgressForm* Make()
    {
        ++created;
        return new CountingProgress;
    }
};

TEST(FileOpe, ProgressWindowFromOneMebibyteAndOneByteOn)
{
    SetEditProgressFactory(&CountingProgress::Make);
    for (const auto& [size, shown] : {std::pair{1048576, 0}, std::pair{1048577, 1}}) {
        QByteArray bytes(size, 'a');
        // A line end at every hundredth byte gives lines of ordinary length; 1048576 bytes make
        // 10485 full lines and an unfinished one of 76.
        for (int i = 99; i < size; i += 100) bytes[i] = '\n';
        const QString p = Write(QStringLiteral("big.txt"), bytes);
        CmdDoc d("x");
        ScriptedResponder answers;
        CountingProgress::created = 0;
        d.ed->LoadAsFile(p, ccShift_JIS, -1, 0, false, 3, -1);
        EXPECT_EQ(CountingProgress::created, shown) << size;
        // The last index counts from 0 and includes the end mark, so 1048576 one-byte characters
        // give a count of 1048577.
        EXPECT_EQ(d.c->C_LastCharIndex + 1, int64_t(size) + 1) << size;
        EXPECT_FALSE(d.c->C_OpenError);
    }
    // The factory setting outlasts this test; without this, later loads in the same run would
    // still go through CountingProgress.
    SetEditProgressFactory(nullptr);
}

TEST(FileOpe, PartReadsStayInsideTheFile)
{
    const QString p = Write(QStringLiteral("lines.txt"), "aaaa\r\nbbbb\r\ncccc\r\ndddd\r\n");
    // The file has 24 bytes in lines of 6. Offset 5 falls in the first line's end, so reading
    // starts at 6; offset 14 falls in the third line, so reading starts at 18 and size 100 is cut
    // at the end of the file. Offset 24 gives an empty document, while 25 lies past the end and
    // leaves the old text in place.
    struct Case {
        int64_t offset, size;
        QString text;
    };
    // A part starts after the line end its offset falls in (or at 0) and ends with a whole line.
    for (const Case& k : {Case{0, 6, QStringLiteral("aaaa\r\n")}, Case{5, 6, QStringLiteral("bbbb\r\n")},
                          Case{14, 100, QStringLiteral("dddd\r\n")}, Case{24, 5, QString()},
                          Case{25, 5, QStringLiteral("before")}}) {
        CmdDoc d("before");
        // The size comes before the offset in this call, the reverse of the order in Case; a size
        // of -1 reads the whole file.
        d.ed->LoadAsFile(p, ccShift_JIS, k.size, k.offset, false, 3, -1);
        EXPECT_EQ(d.Plain(), k.text) << k.offset;
        // Even an empty result keeps one block, so code that takes the last block of the list
        // finds one.
        EXPECT_GE(d.c->C_Lines->Count(), 1);
    }
    CmdDoc whole("before");
    whole.ed->LoadAsFile(p, ccAuto, -1, 0, false, 3, -1);
    EXPECT_EQ(whole.Plain(), QStringLiteral("aaaa\r\nbbbb\r\ncccc\r\ndddd\r\n"));
    EXPECT_TRUE(whole.c->C_FileNamed);
    EXPECT_TRUE(QFileInfo::exists(QDir(whole.work).filePath(QStringLiteral("ListInfo.wrk"))));
}

TEST(FileOpe, ReadOnlyFileOpensReadOnlyAndKeepsItsMode)
{
    const QString p = Write(QStringLiteral("locked.txt"), "text\r\n");
    ::chmod(QFile::encodeName(p).constData(), 0444);
    CmdDoc d("x");
    d.ed->LoadAsFile(p, ccShift_JIS, -1, 0, false, 3, -1);
    EXPECT_TRUE(d.c->C_ReadOnly);
    EXPECT_TRUE(d.c->C_IsReadOnly);
    EXPECT_EQ(d.Plain(), QStringLiteral("text\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(p).constData(), &st), 0);
    // The mask drops the file type bits that st_mode also carries, leaving the permissions for the
    // comparison.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    ::chmod(QFile::encodeName(p).constData(), 0644);
}

TEST(FileOpe, WorkFilesExistOnlyWithEveryBlockFile)
{
    plat::ScopedTuning tuning;
    plat::Tuned().StrMassDivideMin = 1;
    QByteArray bytes;
    for (int i = 0; i < 40; ++i) bytes += "line of text\r\n";
    const QString p = Write(QStringLiteral("blocks.txt"), bytes);
    // The text is 40 lines of 14 bytes, 560 in all, so with the small length given here it splits
    // into several blocks, each with a file that can go missing.
    CmdDoc d("x", true, 64);
    d.ed->LoadAsFile(p, ccShift_JIS, -1, 0, false, 3, -1);
    ASSERT_GT(d.c->C_Lines->Count(), 2);
    EXPECT_FALSE(d.ed->WorkFilesExists()) << "the window's option file is missing";
    // The document window writes its options beside the state files; the journal the document holds
    // open survives the read.
    testsupport::WriteFile(QDir(d.work).filePath(QStringLiteral("Option.wrk")), "options");
    EXPECT_TRUE(d.ed->WorkFilesExists());
    QStringList blocks;
    // Block files lie one folder below the work folder. The state files and Option.wrk lie
    // directly in it and so stay out of the count.
    for (const QString& sub : QDir(d.work).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString& f : QDir(QDir(d.work).filePath(sub)).entryList(QDir::Files))
            blocks << QDir(QDir(d.work).filePath(sub)).filePath(f);
    ASSERT_EQ(blocks.size(), d.c->C_Lines->Count());
    ASSERT_TRUE(QFile::remove(blocks.first()));
    EXPECT_FALSE(d.ed->WorkFilesExists());
    // A missing journal file is as bad as a missing block.
    CmdDoc e("x");
    // A second document is needed because the first now lacks a block. This one is shown to be
    // complete before its journal file is removed, so the final false can only come from that
    // file.
    e.ed->LoadAsFile(p, ccShift_JIS, -1, 0, false, 3, -1);
    testsupport::WriteFile(QDir(e.work).filePath(QStringLiteral("Option.wrk")), "options");
    ASSERT_TRUE(e.ed->WorkFilesExists());
    QFile::remove(GetUndoFileName(e.ed.get(), udUndoEditInfo, 0));
    EXPECT_FALSE(e.ed->WorkFilesExists());
}

TEST(FileOpe, AppendingInTheAutomaticEncodingTakesTheTargets)
{
    const QString target = Write(QStringLiteral("utf8.txt"), QStringLiteral("あいう\r\n").toUtf8());
    CmdDoc d(QByteArray("\x82\xA9\x82\xAB\r\n"));  // "かき" in Shift_JIS
    // Two characters are selected without their line end, so the appended text ends the file with
    // no line break.
    d.Select(0, 2);
    EXPECT_GT(d.ed->SaveAsFileSel(true, false, 3, -1, ccAuto, target), 0);
    // The appended part is converted, not copied: かき takes 4 bytes in the document's Shift_JIS but
    // 6 in UTF-8, so the target grows from 11 to 17 bytes.
    EXPECT_EQ(testsupport::ReadFile(target), QStringLiteral("あいう\r\nかき").toUtf8());
    const QString missing = testsupport::PathInHome(QStringLiteral("files/none.txt"));
    // Without an existing target there is no encoding to take over, so the call returns 0 and must
    // not create the file.
    EXPECT_EQ(d.ed->SaveAsFileSel(true, false, 3, -1, ccAuto, missing), 0);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(FileOpe, FailedSaveLeavesTheDocumentChangedAndTheFileAsItWas)
{
    const QString p = Write(QStringLiteral("keep.txt"), "old text");
    CmdDoc d("new text");
    d.c->C_CurrentFileName = p;
    d.c->C_FileNamed = true;
    d.c->C_FileChangeCount = 5;
    bool changed = false;
    d.ed->OnFileChanged = [&](TCustomEditor*, bool Changed) { changed = Changed; };
    {
        ScriptedResponder answers;
        // The fault lasts only for this block, so the SaveAs further down can succeed on the same
        // document.
        plat::ScopedWriteFault fault(2);
        EXPECT_FALSE(d.ed->SaveMenu());
        EXPECT_FALSE(answers.Shown.empty()) << "the failure is reported";
    }
    EXPECT_EQ(d.c->C_FileChangeCount, 5);
    // The handler is called with true after the failed save, so the owner keeps showing the
    // document as changed.
    EXPECT_TRUE(changed);
    EXPECT_EQ(testsupport::ReadFile(p), QByteArray("old text"));
    // The path is the document's own file, so this save clears the change count;
    // ACloneSaveLeavesTheChangedStateAsItWas gives SaveAs another path and the count stays.
    EXPECT_TRUE(d.ed->SaveAs(p));
    EXPECT_EQ(d.c->C_FileChangeCount, 0);
    EXPECT_FALSE(changed);
    EXPECT_EQ(testsupport::ReadFile(p), QByteArray("new text"));
}

// A clone writes the text under another name: the document's own file is as it was, so the
// document stays changed until it is saved over its own file.
TEST(FileOpe, ACloneSaveLeavesTheChangedStateAsItWas)
{
    const QString own = Write(QStringLiteral("own.txt"), "old text");
    CmdDoc d("new text");
    d.c->C_CurrentFileName = own;
    d.c->C_FileNamed = true;
    d.c->C_FileChangeCount = 3;
    // Every report is collected, since a single flag could not tell a report of false from no
    // report at all.
    std::vector<bool> told;
    d.ed->OnFileChanged = [&](TCustomEditor*, bool Changed) { told.push_back(Changed); };
    const QString clone = QFileInfo(own).absolutePath() + QStringLiteral("/own_001.txt");
    EXPECT_TRUE(d.ed->SaveAs(clone));
    EXPECT_EQ(testsupport::ReadFile(clone), QByteArray("new text"));
    EXPECT_EQ(testsupport::ReadFile(own), QByteArray("old text"));
    EXPECT_EQ(d.c->C_FileChangeCount, 3);
    EXPECT_EQ(d.c->C_CurrentFileName, own);
    EXPECT_FALSE(d.c->C_FileSaved);
    EXPECT_TRUE(told.empty()) << "no change of state is reported";
    // SaveMenu still writes to own.txt because the clone save did not change the current file
    // name.
    EXPECT_TRUE(d.ed->SaveMenu());
    EXPECT_EQ(d.c->C_FileChangeCount, 0);
    EXPECT_EQ(testsupport::ReadFile(own), QByteArray("new text"));
}

TEST(FileOpe, WithoutFileDialogsSaveAsAndInsertAskNothingAndChangeNothing)
{
    // Swaps the shared dialog host for an empty one and keeps the old one. The checks that follow
    // use EXPECT, since a failing ASSERT would return before the host is put back and leave later
    // tests without dialogs.
    const TFileDialogHost kept = std::exchange(FileDialogHost(), TFileDialogHost{});
    CmdDoc d("text");
    d.c->C_FileNamed = false;
    d.c->C_CurrentFileName.clear();
    d.c->C_FileChangeCount = 2;
    EXPECT_FALSE(d.ed->SaveMenu());
    EXPECT_FALSE(d.c->C_FileNamed);
    EXPECT_EQ(d.c->C_FileChangeCount, 2);
    d.ed->InsertFileMenu(true);
    EXPECT_EQ(d.Plain(), QStringLiteral("text"));
    // This flag is not part of the document, so an insert that ends without a file must clear it
    // again.
    EXPECT_FALSE(EditorsDatas().FileInserting);
    FileDialogHost() = kept;
}

}  // namespace

TEST(FileOpe, LoadThatFailsPartWayCountsAsFailed)
{
    // A load cut short by a full disk must never pass for a loaded document, which a save would
    // then write over the whole file.
    QByteArray bytes;
    // 20000 lines of 22 bytes make 440000 bytes, below the size at which the progress window
    // appears.
    for (int i = 0; i < 20000; ++i) bytes += "0123456789abcdefghij\r\n";
    const QString p = Write(QStringLiteral("long.txt"), bytes);
    CmdDoc d("before");
    ScriptedResponder boxes;
    // Cleared first, so that a true afterwards comes from this load.
    d.c->C_OpenError = false;
    {
        plat::ScopedWriteFault fault(0);
        d.ed->LoadAsFile(p, ccShift_JIS, -1, 0, false, 3, -1);
    }
    EXPECT_TRUE(d.c->C_OpenError);
    EXPECT_FALSE(boxes.Shown.empty());
}
