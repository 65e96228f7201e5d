// A load begun on a worker thread before its document exists: a document that loads the same,
// unchanged file the same way takes its blocks and holds exactly what reading the file itself gives;
// any other load reads the file itself, and a failure is reported by that read as before.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <sys/stat.h>
#include <vector>

#include "Editors_Datas.h"
#include "ScriptedResponder.h"
#include "platform/CodePages.h"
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
    for (const TCharacterCodeType code : {ccShift_JIS, ccUTF8_BOM}) {
        SCOPED_TRACE(int(code));
        const QString file = BigFile(code);
        NewDoc own(QStringLiteral("own"));
        ASSERT_TRUE(own.Load(file, code, -1, 3, true));
        ASSERT_GE(own.d.c->C_Lines->Count(), 2);

        StartEarlyLoad(file, code, -1, 3, true, EarlyDir());
        // The first block's swap file is moved into the document, not written again.
        const QByteArray first = QFile::encodeName(EarlyDir() + QStringLiteral("/Dir1/Str0.wrk"));
        struct stat early {};
        for (int i = 0; i < 500 && ::stat(first.constData(), &early) != 0; ++i) QThread::msleep(10);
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

TEST(EarlyLoad, AnyOtherLoadReadsTheFileItself)
{
    struct Row {
        const char* what;
        int32_t set;
        int64_t size;
        bool change;
    };
    const Row rows[] = {
        {"another line-end set", 123, -1, false},
        {"a part of the file", -1, 3000000, false},
        {"the file changed after the early load began", -1, -1, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const QString file = BigFile(ccShift_JIS);
        StartEarlyLoad(file, ccShift_JIS, -1, 3, true, EarlyDir());
        if (r.change) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("追加\r\n");
            f.close();
        }
        NewDoc taker(QStringLiteral("taker"));
        ASSERT_TRUE(taker.Load(file, ccShift_JIS, r.set, 3, r.set == -1, r.size));
        NewDoc own(QStringLiteral("own"));
        DiscardEarlyLoad();
        EXPECT_FALSE(QFileInfo::exists(EarlyDir()));
        ASSERT_TRUE(own.Load(file, ccShift_JIS, r.set, 3, r.set == -1, r.size));
        EXPECT_TRUE(taker.Holds() == own.Holds());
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

} // namespace
