// The editor control's document operations: the load chain through the active pane, reloading
// another part, the empty-document query, bookmarks taken from a file and closing the journal.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "Editors_ControlDocs.h"
#include "Editors_Datas.h"
#include "Editors_EditKeys.h"
#include "Editors_UndoFiles.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "ViewTestSupport.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors_Assist.h"
#include "editor/view/Editors_CurPos.h"

namespace {

// An editor control over a fresh work folder, its pane measuring with fixed widths and its journal open.
struct DocControl {
    testsupport::TFixedCharMeasurer measurer;
    TEditors box;
    TCommonData* c = nullptr;
    QString work;

    DocControl()
    {
        c = box.FCommon;
        box.FEditor[1]->SetMeasurer(&measurer);
        box.FEditor[1]->SetCharSize(true);
        work = testsupport::PathInHome(QStringLiteral("work/control/x")).chopped(1);
        QDir(work).removeRecursively();
        QDir().mkpath(work);
        c->C_MainUseWorkDir = work;
        SetOtherWorkFiles(box.FEditor[1]);
        c->C_EditOption.Include(eoCanUndo);
        c->C_InsertKey = true;
        SetCurCharXY(box.FEditor[1], 0, 0);
    }
    // The document's text with the block codes written as "\r\n" and the end mark left out.
    QString Plain()
    {
        box.FActiveEditor->SetCurLineToStrMass();
        QString all;
        for (int32_t i = 0; i < c->C_Lines->Count(); ++i) {
            const bool loaded = DoLoadMassInfo(box.FEditor[1], i);
            all += c->C_Lines->Get(i)->MassStr;
            if (loaded) DeleteMassInfo(box.FEditor[1], c->C_Lines->Get(i));
        }
        all.chop(1);
        return all.replace(QChar(0x7F), QStringLiteral("\r\n"));
    }
};

QString Write(const QString& Name, const QByteArray& Bytes)
{
    const QString p = testsupport::PathInHome(QStringLiteral("files/") + Name);
    testsupport::WriteFile(p, Bytes);
    return p;
}

TEST(ControlDocs, LoadChainReadsTheFileWithTheCaretAtTheTop)
{
    const QString p = Write(QStringLiteral("doc.txt"), "first\r\nsecond\r\n");
    DocControl d;
    d.c->C_CurCharIndex = 5;
    d.box.LoadAsFile(p, ccAuto, -1, 3, false, 0, -1);
    EXPECT_EQ(d.Plain(), QStringLiteral("first\r\nsecond\r\n"));
    EXPECT_EQ(d.c->C_CurrentCharCode, ccShift_JIS);
    EXPECT_EQ(d.c->C_CurCharIndex, 0);
    EXPECT_EQ(d.c->C_CurCharY, 0);
    EXPECT_TRUE(d.c->C_FileNamed);
    EXPECT_FALSE(d.c->C_OpenError);
    for (const char* name : {"FileInfo.dat", "ListInfo.wrk"})
        EXPECT_TRUE(QFileInfo::exists(QDir(d.work).filePath(QLatin1String(name)))) << name;
    // With the window's option file the work folder can restore the document.
    testsupport::WriteFile(QDir(d.work).filePath(QStringLiteral("Option.wrk")), "options");
    EXPECT_TRUE(d.box.FActiveEditor->WorkFilesExists());

    // Joined files read as one document.
    const std::vector<TSerialFilesListInfo> files{{Write(QStringLiteral("a.txt"), "one\r\n"), ccShift_JIS, -1},
                                                  {Write(QStringLiteral("b.txt"), "two\r\n"), ccShift_JIS, -1}};
    d.box.LoadSerialFiles(&files, 3, true);
    EXPECT_EQ(d.Plain(), QStringLiteral("one\r\ntwo\r\n"));
    EXPECT_EQ(EditorsDatas().UseSerialFilesInfo, nullptr);
    EXPECT_EQ(d.c->C_CurCharIndex, 0);
}

TEST(ControlDocs, EmptyFileUntilTheDocumentHoldsACharacter)
{
    DocControl d;
    EXPECT_TRUE(d.box.EmptyFile());
    PressKey(d.box.FActiveEditor, u'a');
    EXPECT_FALSE(d.box.EmptyFile());
    DocControl e;
    e.box.LoadAsFile(Write(QStringLiteral("one.txt"), "x"), ccShift_JIS, -1, 3, false, 0, -1);
    EXPECT_FALSE(e.box.EmptyFile());
    e.box.LoadAsFile(Write(QStringLiteral("none.txt"), ""), ccShift_JIS, -1, 3, false, 0, -1);
    EXPECT_TRUE(e.box.EmptyFile());
}

TEST(ControlDocs, ReopenPartFileDiscardsTheUndoHistoryOfThePartBefore)
{
    const QString p = Write(QStringLiteral("parts.txt"), "aaaaa\r\nbbbbb\r\n");
    DocControl d;
    d.box.LoadAsFile(p, ccShift_JIS, -1, 3, false, 0, 7);
    PressKey(d.box.FActiveEditor, u'z');
    d.box.FActiveEditor->SetCurLineToStrMass();
    ASSERT_EQ(d.Plain(), QStringLiteral("zaaaaa\r\n"));
    ASSERT_GT(d.c->C_UndoEditTypeFilePos, 0);
    d.box.ReopenPartFile(p, ccShift_JIS, -1, 3, false, 6, 7);
    EXPECT_EQ(d.Plain(), QStringLiteral("bbbbb\r\n"));
    EXPECT_EQ(d.c->C_UndoEditTypeFilePos, 0);
    EXPECT_EQ(d.c->C_UndoEditTypeFile->size(), 0);
    EXPECT_TRUE(QFileInfo::exists(GetUndoFileName(d.box.FEditor[1], udUndoEditType, 0)));
    EXPECT_EQ(d.c->C_UndoCount, 0);
    EXPECT_EQ(d.c->C_RedoCount, 0);
    EXPECT_FALSE(d.c->C_DoReopenPartFile);
    // A part that cannot be read leaves an empty document with its end mark.
    d.box.ReopenPartFile(p, ccShift_JIS, -1, 3, false, 100, 7);
    EXPECT_EQ(d.c->C_Lines->Count(), 1);
    EXPECT_TRUE(d.box.EmptyFile());
}

TEST(ControlDocs, AddBookMarksGrowsTheArraysOnly)
{
    DocControl d;
    int events = 0;
    d.box.OnBookMarkAdd = [&](TEditors*, const QString&, const QString&, uint32_t, double, double) { ++events; };
    for (int i = 0; i < 3; ++i)
        d.box.AddBookMarks(QString::number(i), QStringLiteral("name") + QString::number(i), 10 * i, uint32_t(i),
                           45000.5 + i, 45001.5 + i);
    EXPECT_EQ(d.c->C_BookMarkCount, 0);
    EXPECT_EQ(events, 0);
    ASSERT_EQ(d.c->C_BookMarkIDs.size(), 3u);
    for (size_t k : {d.c->C_BookMarkNames.size(), d.c->C_BookMarkPoses.size(), d.c->C_BookMarkAccesses.size(),
                     d.c->C_BookMarkCreateTimes.size(), d.c->C_BookMarkAccessTimes.size()})
        EXPECT_EQ(k, 3u);
    EXPECT_EQ(d.c->C_BookMarkNames[2], QStringLiteral("name2"));
    EXPECT_EQ(d.c->C_BookMarkPoses[2], 20);
    EXPECT_EQ(d.c->C_BookMarkAccessTimes[1], 45002.5);
}

TEST(ControlDocs, CloseFilesClosesTheJournalAndMarksTheDocument)
{
    DocControl d;
    ASSERT_TRUE(d.c->C_UndoEditTypeFile && d.c->C_UndoEditTypeFile->isOpen());
    d.box.CloseFiles();
    EXPECT_TRUE(d.c->C_DoCloseFiles);
    for (QFile* f : {d.c->C_UndoEditTypeFile, d.c->C_UndoEditSizeFile, d.c->C_UndoEditInfoFile,
                     d.c->C_UndoSaveInfoFile})
        EXPECT_FALSE(f->isOpen());
    d.box.MainFormSysCommand(0xF020);
    d.box.ChildFormSysCommand(0xF120);
    EXPECT_EQ(d.c->C_MainFormCmdType, 0xF020);
    EXPECT_EQ(d.c->C_ChildFormCmdType, 0xF120);
}

}  // namespace
