// A load begun on a worker thread before its document exists: a document that loads the same,
// unchanged file the same way takes its blocks and holds exactly what reading the file itself gives;
// any other load reads the file itself, and a failure is reported by that read as before.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <cstdio>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "Editors_Assist.h"
#include "Editors_Datas.h"
#include "Editors_PreparedBlock.h"
#include "ScriptedResponder.h"
#include "platform/CodePages.h"
#include "platform/FileWriter.h"
#include "StoreTestUtil.h"
#include "platform/Tuning.h"

namespace {

// What a loaded document holds: its counters, and each block's record with its swap file's bytes.
struct Held {
    int64_t lastLine = 0, lastReturn = 0, lastChar = 0;
    int32_t lastNum = 0;
    TCharacterCodeType code = ccNone, workCode = ccNone;
    TLineEndCodeType lineEnd = leCRLF;
    std::vector<QByteArray> blocks;

    bool operator==(const Held&) const = default;
};

// A new document: the record as the load's preparation leaves it, in a work folder of its own.
struct NewDoc {
    TestDoc d;
    explicit NewDoc(const QString& name)
    {
        d.work = testsupport::PathInHome(QStringLiteral("work/") + name);
        QDir().mkpath(d.work);
        d.c->C_MainUseWorkDir = d.work;
        d.ed->LoadBefore();
    }
    bool Load(const QString& path, TCharacterCodeType code, int32_t set, uint8_t ctrl, bool invalid,
              int64_t size = -1)
    {
        d.c->C_TotalFileSize = QFileInfo(path).size();
        Open_OpenFile(d.ed.get());
        const bool ok = LoadAllFile(d.ed.get(), path, code, set, ctrl, invalid, 0, size, false, nullptr);
        SetLinesInfoFromFile(d.ed.get());
        Close_OpenFile(d.ed.get());
        return ok;
    }
    Held Holds() const
    {
        Held h;
        const TCommonData& c = *d.c;
        h.lastLine = c.C_LastLine;
        h.lastReturn = c.C_LastReturnCharY;
        h.lastChar = c.C_LastCharIndex;
        h.lastNum = c.C_LastMassFileNameNum;
        h.code = c.C_CurrentCharCode;
        h.workCode = c.C_WorkFileCharCode;
        h.lineEnd = c.C_CurrentLineEndCodeType;
        for (int32_t i = 0; i < c.C_Lines->Count(); ++i) {
            const PStrMass m = c.C_Lines->Get(i);
            h.blocks.push_back(QByteArray::number(m->MassFileNameNum) + ' ' + QByteArray::number(m->LineCount) +
                               ' ' + QByteArray::number(m->ReturnCount) + ' ' +
                               QByteArray::number(m->CharCount) + ' ' +
                               testsupport::ReadFile(GetWorkStrFileName(&c, m->MassFileNameNum, false)));
        }
        return h;
    }
};

// A file of several blocks at the default block size, with mixed line ends and Japanese text.
QString BigFile(TCharacterCodeType code)
{
    const QString path = testsupport::PathInHome(QStringLiteral("in/big.txt"));
    QString text;
    for (int i = 0; i < 400000; ++i)
        text += QStringLiteral("行") + QString::number(i) + (i % 3 == 0 ? QStringLiteral("\r") : QStringLiteral("\r\n"));
    QByteArray bytes = code == ccShift_JIS ? plat::EncodeCodePage(plat::CP_SJIS, text) : text.toUtf8();
    if (code == ccUTF8_BOM) bytes.prepend("\xEF\xBB\xBF");
    testsupport::WriteFile(path, bytes);
    return path;
}

// The early load's folder, in a folder standing for the instance's own.
QString EarlyDir()
{
    QDir().mkpath(testsupport::PathInHome(QStringLiteral("inst")));
    return testsupport::PathInHome(QStringLiteral("inst/Load"));
}

TEST(EarlyLoad, TakenBlocksEqualTheDocumentsOwnRead)
{
    // the encoding given, or judged by the worker (ccAuto)
    for (const auto& [code, given] : {std::pair{ccShift_JIS, ccShift_JIS}, std::pair{ccUTF8_BOM, ccUTF8_BOM},
                                      std::pair{ccShift_JIS, ccAuto}, std::pair{ccUTF8_BOM, ccAuto}}) {
        SCOPED_TRACE(testing::Message() << int(code) << " given " << int(given));
        const QString file = BigFile(code);
        NewDoc own(QStringLiteral("own"));
        ASSERT_TRUE(own.Load(file, code, -1, 3, true));
        ASSERT_GE(own.d.c->C_Lines->Count(), 2);

        StartEarlyLoad(file, given, -1, 3, true, EarlyDir());
        // The first block's swap file is moved into the document, not written again.
        const QByteArray first = QFile::encodeName(EarlyDir() + QStringLiteral("/Dir1/Str0.wrk"));
        struct stat early {};
        for (int i = 0; i < 6000 && ::stat(first.constData(), &early) != 0; ++i) QThread::msleep(10);
        ASSERT_NE(early.st_ino, 0u);
        NewDoc taker(QStringLiteral("taker"));
        ASSERT_TRUE(taker.Load(file, code, -1, 3, true));
        EXPECT_TRUE(taker.Holds() == own.Holds());
        struct stat taken {};
        ASSERT_EQ(::stat(QFile::encodeName(GetWorkStrFileName(taker.d.c, 0, false)).constData(), &taken), 0);
        EXPECT_EQ(taken.st_ino, early.st_ino);
        EXPECT_FALSE(taker.d.c->C_OpenError);
        // The early folder went with the taking; nothing is left to discard.
        EXPECT_FALSE(QFileInfo::exists(EarlyDir()));
        DiscardEarlyLoad();
    }
}

// The swap files go to the document's own folders whatever their layout. A folder of them moves
// whole only onto an empty folder of the document that takes all of them under the same names: a
// folder of the document that holds another file keeps it, and a document with one file a folder
// takes them one by one.
TEST(EarlyLoad, TakenBlocksGoToTheDocumentsFolders)
{
    const QString file = BigFile(ccShift_JIS);
    NewDoc own(QStringLiteral("own"));
    ASSERT_TRUE(own.Load(file, ccShift_JIS, -1, 3, true));
    ASSERT_GE(own.d.c->C_Lines->Count(), 2);
    struct Row {
        const char* what;
        int32_t perFolder;  // files a folder of the document takes (0: as it is)
        bool otherFile;     // the document's first folder already holds another file
        bool folderMoves;
        bool earlyStray = false;  // the early load's folder holds a hidden file that is no swap file
    };
    const Row rows[] = {
        {"an empty folder", 0, false, true},
        {"a folder holding another file", 0, true, false},
        {"one file a folder", 1, false, false},
        {"an early folder holding a hidden stray file", 0, false, false, true},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        StartEarlyLoad(file, ccShift_JIS, -1, 3, true, EarlyDir());
        const QByteArray earlyFolder = QFile::encodeName(EarlyDir() + QStringLiteral("/Dir1"));
        struct stat early {};
        for (int i = 0; i < 6000 && ::stat(earlyFolder.constData(), &early) != 0; ++i) QThread::msleep(10);
        ASSERT_NE(early.st_ino, 0u);
        if (r.earlyStray) testsupport::WriteFile(EarlyDir() + QStringLiteral("/Dir1/.stray"), "s");
        NewDoc taker(QStringLiteral("taker%1").arg(++n));
        if (r.perFolder > 0) taker.d.c->C_FileNumInWorkStrDir = r.perFolder;
        const QString folder = GetWorkStrDirName(taker.d.c, 0, r.otherFile);
        const QString other = folder + QStringLiteral("/other.txt");
        if (r.otherFile) testsupport::WriteFile(other, "x");
        ASSERT_TRUE(taker.Load(file, ccShift_JIS, -1, 3, true));
        EXPECT_TRUE(taker.Holds() == own.Holds());
        EXPECT_FALSE(taker.d.c->C_OpenError);
        EXPECT_FALSE(QFileInfo::exists(EarlyDir()));
        if (r.otherFile) {
            EXPECT_EQ(testsupport::ReadFile(other), QByteArray("x"));
        }
        struct stat taken {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &taken), 0);
        EXPECT_EQ(taken.st_ino == early.st_ino, r.folderMoves);
        DiscardEarlyLoad();
    }
}

// A load begun at start-up judges the encoding at once but writes nothing until its folder is given for
// the same file and settings; without that, a document reads the file itself and the load ends when it
// is discarded.
TEST(EarlyLoad, ABegunLoadReadsOnlyOnceItsFolderIsGivenForTheSameFileAndSettings)
{
    const QString file = BigFile(ccShift_JIS);
    const QString other = testsupport::PathInHome(QStringLiteral("in/other.txt"));
    ASSERT_TRUE(QFile::copy(file, other));
    NewDoc own(QStringLiteral("own"));
    ASSERT_TRUE(own.Load(file, ccShift_JIS, -1, 3, true));
    struct Row {
        const char* what;
        QString startFile;  // empty: no folder is given
        int32_t startSet;
        bool taken;
    };
    const Row rows[] = {
        {"the same file and settings", file, -1, true},
        {"no folder given", QString(), -1, false},
        {"a folder given for another file", other, -1, false},
        {"a folder given with another line-end set", file, 123, false},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        BeginEarlyLoad(file, ccAuto, -1, 3, true);
        if (!r.startFile.isEmpty()) StartEarlyLoad(r.startFile, ccAuto, r.startSet, 3, r.startSet == -1, EarlyDir());
        EXPECT_EQ(QFileInfo::exists(EarlyDir()), r.taken);
        const QByteArray first = QFile::encodeName(EarlyDir() + QStringLiteral("/Dir1/Str0.wrk"));
        struct stat early {};
        for (int i = 0; r.taken && i < 6000 && ::stat(first.constData(), &early) != 0; ++i) QThread::msleep(10);
        NewDoc taker(QStringLiteral("taker%1").arg(++n));
        ASSERT_TRUE(taker.Load(file, ccShift_JIS, -1, 3, true));
        EXPECT_TRUE(taker.Holds() == own.Holds());
        EXPECT_FALSE(taker.d.c->C_OpenError);
        // Taken: the document holds the early load's swap files themselves.
        struct stat held {};
        ASSERT_EQ(::stat(QFile::encodeName(GetWorkStrFileName(taker.d.c, 0, false)).constData(), &held), 0);
        EXPECT_EQ(held.st_ino == early.st_ino, r.taken);
        DiscardEarlyLoad();
        EXPECT_FALSE(QFileInfo::exists(EarlyDir()));
    }
}

TEST(EarlyLoad, AnyOtherLoadReadsTheFileItself)
{
    struct Row {
        const char* what;
        int32_t set;
        int64_t size;
        bool change;
        TCharacterCodeType given = ccShift_JIS, load = ccShift_JIS;
    };
    const Row rows[] = {
        {"another line-end set", 123, -1, false},
        {"a part of the file", -1, 3000000, false},
        {"the file changed after the early load began", -1, -1, true},
        {"another encoding than the worker judged", -1, -1, false, ccAuto, ccEUC_JP},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const QString file = BigFile(ccShift_JIS);
        StartEarlyLoad(file, r.given, -1, 3, true, EarlyDir());
        if (r.change) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("追加\r\n");
            f.close();
        }
        NewDoc taker(QStringLiteral("taker"));
        ASSERT_TRUE(taker.Load(file, r.load, r.set, 3, r.set == -1, r.size));
        NewDoc own(QStringLiteral("own"));
        DiscardEarlyLoad();
        EXPECT_FALSE(QFileInfo::exists(EarlyDir()));
        ASSERT_TRUE(own.Load(file, r.load, r.set, 3, r.set == -1, r.size));
        EXPECT_TRUE(taker.Holds() == own.Holds());
    }
}

// A file that vanishes while the early load reads it: the document holds no block of it, and gives the
// same result and messages as a read of the vanished file without an early load.
TEST(EarlyLoad, AVanishedFileGivesTheMessagesOfTheDocumentsOwnRead)
{
    const QString file = BigFile(ccShift_JIS);
    const QByteArray bytes = testsupport::ReadFile(file);
    auto shown = [](const ScriptedResponder& r) {
        QStringList texts;
        for (const TMessageRequest& m : r.Shown) texts << m.Text;
        return texts;
    };
    QStringList expected;
    Held expectedHeld;
    bool expectedOk = false;
    {
        QFile::remove(file);
        ScriptedResponder responder;
        NewDoc own(QStringLiteral("own"));
        expectedOk = own.Load(file, ccShift_JIS, -1, 3, true);
        expected = shown(responder);
        expectedHeld = own.Holds();
    }
    testsupport::WriteFile(file, bytes);
    StartEarlyLoad(file, ccShift_JIS, -1, 3, true, EarlyDir());
    QFile::remove(file);
    ScriptedResponder responder;
    NewDoc taker(QStringLiteral("taker"));
    EXPECT_EQ(taker.Load(file, ccShift_JIS, -1, 3, true), expectedOk);
    EXPECT_EQ(shown(responder), expected);
    EXPECT_TRUE(taker.Holds() == expectedHeld);
    EXPECT_FALSE(QFileInfo::exists(EarlyDir()));
    DiscardEarlyLoad();
}

// The first block read ahead from its swap file stands for that file only while the file is
// unchanged: a rewritten, replaced or damaged file is read (and reported) as it is now.
TEST(EarlyLoad, APreparedBlockIsTakenOnlyForItsUnchangedFile)
{
    const QString file = BigFile(ccShift_JIS);
    NewDoc doc(QStringLiteral("doc"));
    ASSERT_TRUE(doc.Load(file, ccShift_JIS, -1, 3, true));
    TCommonData& c = *doc.d.c;
    const PStrMass m = c.C_Lines->Get(0);
    ASSERT_TRUE(m->MassStr.isEmpty());
    const QString swap = GetWorkStrFileName(&c, m->MassFileNameNum, false);
    LoadMassInfo(doc.d.ed.get(), m, true, true);
    const QString text = m->MassStr;
    const std::vector<TLineInfos> rows = m->LineInfo;
    ASSERT_FALSE(text.isEmpty());
    auto swapOut = [&] {
        m->MassStr.clear();
        m->LineInfo.clear();
    };
    auto prepare = [&] {
        TPreparedBlock b;
        PrepareBlock(swap, ccShift_JIS, m->LineCount, b);
        KeepPreparedBlock(std::move(b), swap);
    };

    // Unchanged: the prepared text is what the file gives, and it is taken once.
    swapOut();
    prepare();
    LoadMassInfo(doc.d.ed.get(), m, true, true);
    EXPECT_EQ(m->MassStr, text);
    EXPECT_EQ(m->LineInfo, rows);

    // Rewritten through the store after it was prepared: the new text is read.
    swapOut();
    prepare();
    LoadMassInfo(doc.d.ed.get(), m, true, true);
    m->MassStr.replace(0, 1, QStringLiteral("変"));
    MassChanged(m);
    ASSERT_TRUE(SaveMassInfo(doc.d.ed.get(), m, true, true));
    const QString changed = m->MassStr;
    swapOut();
    LoadMassInfo(doc.d.ed.get(), m, true, true);
    EXPECT_EQ(m->MassStr, changed);

    // Replaced by another file of the same size: the replacement is read.
    swapOut();
    prepare();
    const QByteArray now = testsupport::ReadFile(swap);
    QByteArray other = now;
    other[4] = other[5] = other[6] = other[7] = 'A';
    testsupport::WriteFile(swap + QStringLiteral(".new"), other);
    ASSERT_EQ(::rename(QFile::encodeName(swap + QStringLiteral(".new")).constData(),
                       QFile::encodeName(swap).constData()),
              0);
    LoadMassInfo(doc.d.ed.get(), m, true, true);
    EXPECT_TRUE(m->MassStr.startsWith(QStringLiteral("AAAA")));

    // Damaged after it was prepared: the damage is reported, no prepared text stands in.
    swapOut();
    prepare();
    testsupport::WriteFile(swap + QStringLiteral(".new"), now.left(6));
    ASSERT_EQ(::rename(QFile::encodeName(swap + QStringLiteral(".new")).constData(),
                       QFile::encodeName(swap).constData()),
              0);
    {
        ScriptedResponder responder;
        LoadMassInfo(doc.d.ed.get(), m, true, true);
        EXPECT_TRUE(m->MassStr.isEmpty());
        EXPECT_EQ(responder.Shown.size(), 1u);
    }
    DropPreparedBlock();
}

// Bytes that do not encode back to themselves warn once, whether the block was read ahead or not.
TEST(EarlyLoad, APreparedBlockWarnsOfAChangedFormAsTheFileReadDoes)
{
    const QString path = testsupport::PathInHome(QStringLiteral("in/odd.txt"));
    QByteArray bytes;
    for (int i = 0; i < 20; ++i) bytes += "abc\x81" " def\r\n";
    testsupport::WriteFile(path, bytes);
    for (const bool prepared : {false, true}) {
        SCOPED_TRACE(prepared);
        NewDoc doc(prepared ? QStringLiteral("p") : QStringLiteral("f"));
        ASSERT_TRUE(doc.Load(path, ccShift_JIS, -1, 3, true));
        EXPECT_EQ(doc.d.c->C_LoadInexact, LIX_Undecodable);
        // As for a block beyond the bytes the load checks: its first read tells.
        doc.d.c->C_LoadInexact = 0;
        doc.d.c->C_ChangedFormWarned = false;
        const PStrMass m = doc.d.c->C_Lines->Get(0);
        m->MassStr.clear();
        m->LineInfo.clear();
        if (prepared) {
            const QString swap = GetWorkStrFileName(doc.d.c, m->MassFileNameNum, false);
            TPreparedBlock b;
            PrepareBlock(swap, ccShift_JIS, m->LineCount, b);
            KeepPreparedBlock(std::move(b), swap);
        }
        ScriptedResponder responder;
        LoadMassInfo(doc.d.ed.get(), m, true, true);
        EXPECT_FALSE(m->MassStr.isEmpty());
        EXPECT_EQ(responder.Shown.size(), 1u);
        EXPECT_EQ(doc.d.c->C_LoadInexact, LIX_Undecodable);
        DropPreparedBlock();
    }
}

TEST(EarlyLoad, AFailureIsReportedByTheDocumentsOwnRead)
{
    const QString file = BigFile(ccShift_JIS);
    plat::ScopedTuning tuning;
    // The block table may hold only a few records: the load stops with the size message.
    plat::Tuned().MaxOpenFileSize = 40;
    NewDoc own(QStringLiteral("own"));
    Held expected;
    {
        ScriptedResponder responder;
        own.Load(file, ccShift_JIS, -1, 3, true);
        ASSERT_EQ(responder.Shown.size(), 1u);
        expected = own.Holds();
    }
    StartEarlyLoad(file, ccShift_JIS, -1, 3, true, EarlyDir());
    ScriptedResponder responder;
    NewDoc taker(QStringLiteral("taker"));
    taker.Load(file, ccShift_JIS, -1, 3, true);
    // The message comes once, from the document's read, and the document holds what that read gives.
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_TRUE(taker.Holds() == expected);
    EXPECT_FALSE(QFileInfo::exists(EarlyDir()));
    DiscardEarlyLoad();
}

TEST(EarlyLoad, AFullDiskIsReportedAsTheDocumentsOwnReadReportsIt)
{
    const QString file = BigFile(ccShift_JIS);
    // The disk has room for a part of the file's blocks only.
    constexpr int64_t kRoom = 200000;
    QStringList expected;
    {
        plat::ScopedWriteFault full(kRoom);
        ScriptedResponder responder;
        NewDoc own(QStringLiteral("taker"));
        EXPECT_FALSE(own.Load(file, ccShift_JIS, -1, 3, true));
        for (const auto& shown : responder.Shown) expected << shown.Text;
    }
    // The same document again, in the same folder: the messages name the same folder.
    QDir(testsupport::PathInHome(QStringLiteral("work/taker"))).removeRecursively();
    ASSERT_EQ(expected.size(), 1);
    ASSERT_TRUE(expected[0].contains(QStringLiteral("を開くことができません"))) << expected[0].toStdString();
    plat::ScopedWriteFault full(kRoom);
    StartEarlyLoad(file, ccShift_JIS, -1, 3, true, EarlyDir());
    ScriptedResponder responder;
    NewDoc taker(QStringLiteral("taker"));
    EXPECT_FALSE(taker.Load(file, ccShift_JIS, -1, 3, true));
    QStringList shown;
    for (const auto& s : responder.Shown) shown << s.Text;
    // The one message names the document's file, as the document's own read gives it; the early
    // load's folder is gone.
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(QFileInfo::exists(EarlyDir()));
    DiscardEarlyLoad();
}

} // namespace
