// Saving documents: byte-exact files per target encoding and line-end code set, control-code
// filters, divided saves with a small limit, line ranges, stream and box selections, and saves that
// must leave the original alone (read-only, interrupted by a write failure).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Editors_Assist.h"
#include "Editors_Datas.h"
#include "Editors_Save.h"
#include "Editors_UndoFiles.h"
#include "EditProgressF.h"
#include "M_ChangeCharCodes.h"
#include "foundation/Mireza_Datas.h"
#include "ScriptedResponder.h"
#include "StoreTestUtil.h"
#include "ViewTestSupport.h"
#include "platform/DiskWaits.h"
#include "platform/FileWriter.h"
#include "platform/Tuning.h"

namespace {

QString Out(const QString& name) { return testsupport::PathInHome(QStringLiteral("out/") + name); }

QStringList FilesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

struct Target {
    TCharacterCodeType code;
    QByteArray bom;
};

// The expected bytes: `text` (UTF-16, real line ends) in the target code.
QByteArray Encoded(TCharacterCodeType code, const QString& text)
{
    QByteArray b;
    switch (code) {
    case ccShift_JIS: ToSJis(text, b); break;
    case ccJIS: ToJis(text, b); break;
    case ccEUC_JP: ToEUCjp(text, b); break;
    case ccUTF8:
    case ccUTF8_BOM: ToUTF8(text, b); break;
    case ccUTF16LE:
    case ccUTF16LE_BOM:
    case ccUTF16BE:
    case ccUTF16BE_BOM:
        for (QChar ch : text) {
            const char16_t u = ch.unicode();
            const bool be = code == ccUTF16BE || code == ccUTF16BE_BOM;
            b += char(be ? u >> 8 : u & 0xFF);
            b += char(be ? u & 0xFF : u >> 8);
        }
        break;
    default: break;
    }
    return b;
}

TEST(SaveFile, EveryTargetAgainstLineEndSets)
{
    // Text with line ends: "a" CR LF, "あ日本" CR, "c" LF, "d"; its UTF-8 bytes hold 81-9F.
    const QString text = QStringLiteral("a\r\nあ日本\rc\nd");
    struct SetRow {
        int32_t set;
        QString text;  // what the line ends become (targets whose default is CR LF)
    };
    const SetRow sets[] = {
        {123, QStringLiteral("a\r\nあ日本\rc\nd")},
        {-1, QStringLiteral("a\r\nあ日本\rc\nd")},
        {111, QStringLiteral("a\r\nあ日本\r\nc\r\nd")},
        {-10, QStringLiteral("a\r\nあ日本\r\nc\r\nd")},
        {333, QStringLiteral("a\nあ日本\nc\nd")},
        {232, QStringLiteral("a\rあ日本\nc\rd")},
    };
    const Target targets[] = {{ccShift_JIS, ""},          {ccJIS, ""},
                              {ccEUC_JP, ""},             {ccUTF16LE, ""},
                              {ccUTF16LE_BOM, "\xFF\xFE"}, {ccUTF16BE, ""},
                              {ccUTF16BE_BOM, "\xFE\xFF"}, {ccUTF8, ""},
                              {ccUTF8_BOM, "\xEF\xBB\xBF"}};
    // A Shift_JIS and a UTF-8 document (byte pass) and a UTF-16 one (UTF-16 pass), saved with every
    // control-code filter: without C0 or C1 codes in the text, no filter changes a byte.
    const struct {
        TCharacterCodeType code;
        QByteArray bytes;
    } sources[] = {{ccShift_JIS, Encoded(ccShift_JIS, text)},
                   {ccUTF8, Encoded(ccUTF8, text)},
                   {ccUTF16LE_BOM, QByteArray("\xFF\xFE") + Encoded(ccUTF16LE, text)}};
    for (const auto& src : sources) {
        TestDoc d;
        ASSERT_TRUE(d.LoadBytes(src.bytes, src.code));
        d.c->C_CurrentCharCode = src.code;
        for (uint8_t ctrl = 0; ctrl <= 3; ++ctrl) {
            for (const SetRow& s : sets) {
                for (const Target& t : targets) {
                    SCOPED_TRACE(testing::Message() << "source " << int(src.code) << " filter " << int(ctrl) << " set "
                                                    << s.set << " target " << int(t.code));
                    const QString path = Out(QStringLiteral("t.txt"));
                    d.c->C_FileSaved = false;
                    SaveFile(d.ed.get(), t.code, s.set, ctrl, path, GetUseSaveFileSize(d.ed.get()), false, true);
                    EXPECT_TRUE(d.c->C_FileSaved);
                    EXPECT_EQ(testsupport::ReadFile(path).toHex(), (t.bom + Encoded(t.code, s.text)).toHex());
                }
            }
        }
    }
}

TEST(SaveFile, ControlCodeFilters)
{
    struct Row {
        TCharacterCodeType source;
        QByteArray bytes;
        uint8_t loadCtrl, saveCtrl;
        TCharacterCodeType target;
        QByteArray expect;
    };
    const Row rows[] = {
        // C0 kept in the document, dropped or kept by the save
        {ccShift_JIS, "a\x0c\tb", 1, 0, ccShift_JIS, "a\tb"},
        {ccShift_JIS, "a\x0c\tb", 1, 1, ccShift_JIS, "a\x0c\tb"},
        // Shift_JIS bytes in the C1 range are characters, copied as they are
        {ccShift_JIS, "\x81\x80\x83\x40", 0, 0, ccShift_JIS, "\x81\x80\x83\x40"},
        // UTF-8: C2 80..C2 9F go unless C1 is kept; a lone 0x85 cannot exist in valid text
        {ccUTF8, "x\xc2\x85y", 2, 0, ccUTF8, "xy"},
        {ccUTF8, "x\xc2\x85y", 2, 2, ccUTF8, "x\xc2\x85y"},
        // ... and only those: the same bytes inside other characters stay
        {ccUTF8, "\xe3\x81\x82\xc2\x80\xc2\xa9\xe6\x97\xa5", 2, 0, ccUTF8, "\xe3\x81\x82\xc2\xa9\xe6\x97\xa5"},
        // a Shift_JIS document saved in UTF-8: the half-width katakana C2 stays
        {ccShift_JIS, "\xc2\x80\xc2", 2, 0, ccUTF8, "\xef\xbe\x82\xef\xbe\x82"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.bytes.toHex().toStdString());
        TestDoc d;
        ASSERT_TRUE(d.LoadBytes(r.bytes, r.source, 123, r.loadCtrl));
        d.c->C_CurrentCharCode = r.source;
        const QString path = Out(QStringLiteral("c.txt"));
        SaveFile(d.ed.get(), r.target, 123, r.saveCtrl, path, GetUseSaveFileSize(d.ed.get()), false, true);
        EXPECT_EQ(testsupport::ReadFile(path).toHex(), r.expect.toHex());
    }
}

QByteArray Lines(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i) b += "line" + QByteArray::number(i) + "\r\n";
    return b;
}

TEST(SaveFile, DividedSaveWithSmallLimit)
{
    TestDoc d;
    QByteArray text;
    for (int i = 0; i < 10; ++i) text += QByteArray(598, char('a' + i)) + "\r\n";
    text += "end";
    ASSERT_TRUE(d.LoadBytes(text, ccShift_JIS));
    d.c->C_CurrentCharCode = ccShift_JIS;
    const QString path = Out(QStringLiteral("div.txt"));
    testsupport::WriteFile(Out(QStringLiteral("div#7.txt")), "old piece");
    testsupport::WriteFile(Out(QStringLiteral("div#x.txt")), "not a piece");
    d.ed->SaveDividedFile(ccShift_JIS, 123, 0, path, 2000, true);
    EXPECT_TRUE(d.c->C_FileSaved);
    EXPECT_FALSE(EditorsDatas().DividedSaving);
    QByteArray joined;
    int pieces = 0;
    for (int i = 0; QFileInfo::exists(Out(QStringLiteral("div#%1.txt").arg(i))); ++i, ++pieces) {
        const QByteArray p = testsupport::ReadFile(Out(QStringLiteral("div#%1.txt").arg(i)));
        EXPECT_LE(p.size(), 2000) << i;
        EXPECT_TRUE(p.endsWith("\r\n") || p.endsWith("end")) << i;
        joined += p;
    }
    EXPECT_GE(pieces, 4);
    EXPECT_LT(pieces, 7);
    EXPECT_EQ(joined, text);
    EXPECT_FALSE(QFileInfo::exists(path));  // a divided save writes only pieces
    EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("div#7.txt"))));
    EXPECT_TRUE(QFileInfo::exists(Out(QStringLiteral("div#x.txt"))));

    // A plain save of the same name touches none of the pieces.
    d.ed->SaveAsFile(ccShift_JIS, 123, 0, path, true);
    EXPECT_EQ(testsupport::ReadFile(path), text);
    EXPECT_TRUE(QFileInfo::exists(Out(QStringLiteral("div#0.txt"))));
}

TEST(SaveFile, DividedSaveOfOneLongLineAndOfASmallText)
{
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes("0123456789012345678901234567890123456789", ccShift_JIS));
    d.c->C_CurrentCharCode = ccUTF8_BOM;
    const QString path = Out(QStringLiteral("long.txt"));
    d.ed->SaveDividedFile(ccUTF8_BOM, 123, 0, path, 20, true);
    // The line is kept whole in one piece; every piece carries the mark.
    EXPECT_EQ(testsupport::ReadFile(Out(QStringLiteral("long#0.txt"))),
              QByteArray("\xEF\xBB\xBF") + "0123456789012345678901234567890123456789");

    TestDoc e;
    ASSERT_TRUE(e.LoadBytes("ab\r\n", ccShift_JIS));
    const QString small = Out(QStringLiteral("small.txt"));
    e.ed->SaveDividedFile(ccShift_JIS, 123, 0, small, 1000, true);
    EXPECT_EQ(testsupport::ReadFile(Out(QStringLiteral("small#0.txt"))), QByteArray("ab\r\n"));
    EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("small#1.txt"))));
}

// The pieces of `name` in order, each without its mark (checked to be there).
QList<QByteArray> PiecesOf(const QString& name, const QByteArray& bom)
{
    QList<QByteArray> pieces;
    for (int i = 0; QFileInfo::exists(Out(QStringLiteral("%1#%2.txt").arg(name).arg(i))); ++i) {
        const QByteArray p = testsupport::ReadFile(Out(QStringLiteral("%1#%2.txt").arg(name).arg(i)));
        EXPECT_TRUE(p.startsWith(bom)) << i;
        pieces << p.mid(bom.size());
    }
    return pieces;
}

// Each piece takes whole lines while they fit, so the next piece's first line would not have; a
// line longer than a piece stands alone. Kana lines make the encoded size differ from the stored one.
TEST(SaveFile, DividedPiecesTakeWholeLinesWhileTheyFit)
{
    QString text;
    for (int i = 0; i < 40; ++i) {
        text += i % 3 == 0 ? QString(i % 7 + 1, QChar(0x3042)) : QString(i % 11, QChar(u'x'));
        if (i == 17) text += QString(150, QChar(u'L'));
        text += i % 5 == 0 ? QStringLiteral("\n") : QStringLiteral("\r\n");
    }
    text += QStringLiteral("end");
    struct Row {
        TCharacterCodeType work, target;
        int64_t limit;
        QByteArray bom;
    };
    const Row rows[] = {{ccShift_JIS, ccShift_JIS, 100, {}},
                        {ccShift_JIS, ccUTF8, 57, {}},
                        {ccUTF8, ccUTF8_BOM, 100, "\xEF\xBB\xBF"},
                        {ccUTF8, ccShift_JIS, 64, {}},
                        {ccShift_JIS, ccUTF16LE_BOM, 120, "\xFF\xFE"}};
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(n);
        TestDoc d;
        ASSERT_TRUE(d.LoadBytes(Encoded(r.work, text), r.work));
        d.c->C_WorkFileCharCode = r.work;
        const QString name = QStringLiteral("fill%1").arg(n++);
        d.ed->SaveDividedFile(r.target, 123, 0, Out(name + QStringLiteral(".txt")), r.limit, true);
        EXPECT_TRUE(d.c->C_FileSaved);
        const QList<QByteArray> pieces = PiecesOf(name, r.bom);
        ASSERT_GE(pieces.size(), 3);
        const QByteArray lineEnd = r.target == ccUTF16LE_BOM ? QByteArray("\n\0", 2) : QByteArray("\n");
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            const QByteArray& p = pieces[i];
            EXPECT_FALSE(p.isEmpty()) << i;
            const int64_t size = p.size() + r.bom.size();
            const qsizetype firstEnd = p.indexOf(lineEnd);
            const bool oneLine = firstEnd < 0 || firstEnd + lineEnd.size() == p.size();
            EXPECT_TRUE(size <= r.limit || oneLine) << i << " " << size;
            if (i + 1 == pieces.size()) break;
            EXPECT_TRUE(p.endsWith(lineEnd)) << i;
            const QByteArray& next = pieces[i + 1];
            const qsizetype nextEnd = next.indexOf(lineEnd);
            const int64_t nextLine = nextEnd < 0 ? next.size() : nextEnd + lineEnd.size();
            EXPECT_GT(size + nextLine, r.limit) << i;
        }
        EXPECT_EQ(pieces.join(), Encoded(r.target, text));
    }
}

// A write failing in a later piece, when the earlier pieces are finished but not yet synced, leaves
// no temporary and no new piece; the old set stays whole.
TEST(SaveFile, DividedSaveFailingInALaterPieceKeepsTheOldSet)
{
    ScriptedResponder responder;
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes(Lines(40000), ccShift_JIS));
    const QString path = Out(QStringLiteral("late.txt"));
    for (int k = 0; k < 3; ++k) testsupport::WriteFile(Out(QStringLiteral("late#%1.txt").arg(k)), "old");
    {
        plat::ScopedWriteFault fault(300000);
        d.ed->SaveDividedFile(ccShift_JIS, 123, 0, path, 100000, true);
    }
    EXPECT_FALSE(d.c->C_FileSaved);
    EXPECT_FALSE(responder.Shown.empty());
    EXPECT_EQ(FilesIn(QFileInfo(path).path()),
              QStringList({QStringLiteral("late#0.txt"), QStringLiteral("late#1.txt"), QStringLiteral("late#2.txt")}));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(testsupport::ReadFile(Out(QStringLiteral("late#%1.txt").arg(k))), QByteArray("old"));

    d.ed->SaveDividedFile(ccShift_JIS, 123, 0, path, 100000, true);
    EXPECT_TRUE(d.c->C_FileSaved);
    EXPECT_EQ(PiecesOf(QStringLiteral("late"), {}).join(), Lines(40000));
}

TEST(SaveFile, NoticesNameTheTargetAndNoTemporaryFileStays)
{
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes(Lines(3), ccShift_JIS));
    QStringList notices;
    d.ed->OnDiskFileUsing = [&](TCustomEditor*, const QString& n, TFileUsingType t) {
        notices << QStringLiteral("%1 %2").arg(int(t)).arg(QFileInfo(n).fileName());
    };
    const QString path = Out(QStringLiteral("n.txt"));
    d.ed->SaveAsFile(ccShift_JIS, 123, 0, path, true);
    EXPECT_EQ(notices, QStringList({QStringLiteral("1 n.txt"), QStringLiteral("2 n.txt")}));
    EXPECT_EQ(FilesIn(QFileInfo(path).path()), QStringList({QStringLiteral("n.txt")}));

    // A target in use is not written at all.
    d.ed->OnIsDiskFileUsing = [](TCustomEditor*, const QString&) { return true; };
    QFile::remove(path);
    d.ed->SaveAsFile(ccShift_JIS, 123, 0, path, true);
    EXPECT_FALSE(QFileInfo::exists(path));
}

// While a save writes its temporary file, the instance's folder records it, so that a start after a
// crash can remove it; the record goes with the save, whether it succeeded or failed.
TEST(SaveFile, TheTemporaryFileIsRecordedInTheInstanceFolderWhileItIsWritten)
{
    ScriptedResponder responder;
    const QString instance = testsupport::PathInHome(QStringLiteral("data/1234"));
    QDir().mkpath(instance);
    const QString before = MirezaDatas().AppInstanceDir;
    MirezaDatas().AppInstanceDir = instance;
    const auto records = [&] {
        return QDir(instance).entryList({QStringLiteral("SaveTemp_*.txt")}, QDir::Files);
    };
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes(Lines(3), ccShift_JIS));
    const QString path = Out(QStringLiteral("r.txt"));
    QStringList seen;
    d.ed->OnDiskFileUsing = [&](TCustomEditor*, const QString&, TFileUsingType t) {
        if (t != fuSaveBegin) return;
        for (const QString& r : records()) {
            const QString temp = QString::fromUtf8(testsupport::ReadFile(instance + u'/' + r));
            if (QFileInfo(temp).isFile() && QFileInfo(temp).path() == QFileInfo(path).path()) seen << temp;
        }
    };
    d.ed->SaveAsFile(ccShift_JIS, 123, 0, path, true);
    EXPECT_EQ(seen.size(), 1);
    EXPECT_EQ(records(), QStringList());
    {
        plat::ScopedWriteFault fault(10);
        d.ed->SaveAsFile(ccUTF16LE_BOM, 123, 0, path, true);
    }
    EXPECT_FALSE(d.c->C_FileSaved);
    EXPECT_EQ(records(), QStringList());
    EXPECT_EQ(FilesIn(QFileInfo(path).path()), QStringList({QStringLiteral("r.txt")}));
    MirezaDatas().AppInstanceDir = before;
}

TEST(SaveFile, ReadOnlyTargetIsRefused)
{
    ScriptedResponder responder;
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes(Lines(2), ccShift_JIS));
    const QString path = Out(QStringLiteral("ro.txt"));
    testsupport::WriteFile(path, "keep");
    testsupport::WriteFile(Out(QStringLiteral("ro#0.txt")), "piece");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    d.ed->SaveDividedFile(ccShift_JIS, 123, 0, path, 10, true);
    EXPECT_FALSE(d.c->C_FileSaved);
    ASSERT_EQ(responder.Shown.size(), 1u);
    EXPECT_TRUE(responder.LastText().endsWith(QStringLiteral("ro.txt は書き込み禁止です。")));
    EXPECT_EQ(testsupport::ReadFile(path), QByteArray("keep"));
    EXPECT_EQ(testsupport::ReadFile(Out(QStringLiteral("ro#0.txt"))), QByteArray("piece"));
}

TEST(SaveFile, InterruptedSaveLeavesTheOriginal)
{
    ScriptedResponder responder;
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes(Lines(200), ccShift_JIS));
    const QString path = Out(QStringLiteral("orig.txt"));
    const QByteArray original = "the original content\r\n";
    testsupport::WriteFile(path, original);
    ::chmod(QFile::encodeName(path).constData(), 0640);
    {
        plat::ScopedWriteFault fault(100);
        d.ed->SaveAsFile(ccUTF16LE_BOM, 123, 0, path, true);
    }
    EXPECT_FALSE(d.c->C_FileSaved);
    EXPECT_EQ(testsupport::ReadFile(path), original);
    EXPECT_EQ(FilesIn(QFileInfo(path).path()), QStringList({QStringLiteral("orig.txt")}));
    EXPECT_FALSE(responder.Shown.empty());  // the failure is reported

    // Divided: no piece of the failed save stays, the old ones are kept.
    testsupport::WriteFile(Out(QStringLiteral("orig#0.txt")), "old piece");
    {
        plat::ScopedWriteFault fault(300);
        d.ed->SaveDividedFile(ccShift_JIS, 123, 0, path, 100, true);
    }
    EXPECT_FALSE(d.c->C_FileSaved);
    EXPECT_EQ(testsupport::ReadFile(Out(QStringLiteral("orig#0.txt"))), QByteArray("old piece"));
    EXPECT_EQ(FilesIn(QFileInfo(path).path()), QStringList({QStringLiteral("orig#0.txt"), QStringLiteral("orig.txt")}));

    // The next save succeeds and keeps the file's mode.
    d.ed->SaveAsFile(ccShift_JIS, 123, 0, path, true);
    EXPECT_TRUE(d.c->C_FileSaved);
    EXPECT_EQ(testsupport::ReadFile(path), Lines(200));
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(SaveFile, SymbolicLinkKeepsPointingAtTheReplacedFile)
{
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes("new\r\n", ccShift_JIS));
    const QString real = Out(QStringLiteral("real.txt"));
    const QString link = Out(QStringLiteral("link.txt"));
    testsupport::WriteFile(real, "old");
    ASSERT_TRUE(QFile::link(real, link));
    d.ed->SaveAsFile(ccShift_JIS, 123, 0, link, true);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(testsupport::ReadFile(real), QByteArray("new\r\n"));
}

TEST(SaveFile, UnwritableTargetIsReportedNotSaved)
{
    ScriptedResponder responder;
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes("x", ccShift_JIS));
    d.ed->SaveAsFile(ccShift_JIS, 123, 0, QFileInfo(Out(QStringLiteral("x"))).path() + QStringLiteral("/missing/dir/x.txt"), true);
    EXPECT_FALSE(d.c->C_FileSaved);
    EXPECT_FALSE(responder.Shown.empty());
}

// Japanese text of several lines in Shift_JIS.
QByteArray JapaneseLines(int n) {
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b += "\x93\xfa\x96\x7b\x8c\xea" + QByteArray::number(i) + "\r\n"; // 日本語i
    return b;
}

// A damage done to block 1 of a document: to its swap file, or to its counts in the block table.
struct BlockDamage {
    const char* what;
    std::function<void(QByteArray& swap)> swap;
    std::function<void(TStrMass& m)> table;
};

TEST(SaveFile, DamagedBlockEndsTheSaveAndKeepsTheOriginal) {
    auto setI32 = [](QByteArray& b, int32_t v) {
        for (int i = 0; i < 4; ++i)
            b[i] = char(uint32_t(v) >> (8 * i));
    };
    auto i32 = [](const QByteArray& b) {
        return int32_t(uint8_t(b[0]) | uint8_t(b[1]) << 8 | uint8_t(b[2]) << 16 |
                       uint32_t(uint8_t(b[3])) << 24);
    };
    const BlockDamage rows[] = {
        {"swap file deleted", [](QByteArray& b) { b = QByteArray("deleted"); }, nullptr},
        {"swap file emptied", [](QByteArray& b) { b.clear(); }, nullptr},
        {"swap file truncated by one byte", [](QByteArray& b) { b.chop(1); }, nullptr},
        {"swap file holds only its length", [](QByteArray& b) { b.truncate(4); }, nullptr},
        {"length field larger", [&](QByteArray& b) { setI32(b, i32(b) + 1); }, nullptr},
        {"length field smaller", [&](QByteArray& b) { setI32(b, i32(b) - 2); }, nullptr},
        {"length field negative", [&](QByteArray& b) { setI32(b, -1); }, nullptr},
        {"character count larger", nullptr, [](TStrMass& m) { m.CharCount += 1; }},
        {"character count smaller", nullptr, [](TStrMass& m) { m.CharCount -= 1; }},
        {"line-end count larger", nullptr, [](TStrMass& m) { m.ReturnCount += 1; }},
        {"line-end count smaller", nullptr, [](TStrMass& m) { m.ReturnCount -= 1; }},
        {"line count larger than the flags", nullptr, [](TStrMass& m) { m.LineCount += 1; }},
        {"swap file of another block", nullptr, [](TStrMass& m) { m.MassFileNameNum += 1; }},
    };
    const QByteArray source = JapaneseLines(12);
    const QByteArray original = "the original\r\n";
    for (int kind = 0; kind < 2; ++kind) {
        for (const BlockDamage& row : rows) {
            SCOPED_TRACE(testing::Message()
                         << row.what << (kind ? " (UTF-16 work code)" : " (Shift_JIS work code)"));
            ScriptedResponder responder;
            TestDoc d;
            d.c->C_StrMassLength = 30;
            QByteArray bytes = source;
            if (kind == 1) {
                QString t;
                ToUTF16(source, 932, t);
                bytes = QByteArray("\xFF\xFE") + Encoded(ccUTF16LE, t);
            }
            ASSERT_TRUE(d.LoadBytes(bytes, kind ? ccUTF16LE_BOM : ccShift_JIS));
            ASSERT_GE(d.c->C_Lines->Count(), 3);
            d.c->C_CurrentFileName = QStringLiteral("/home/u/文書.txt");
            PStrMass m = d.c->C_Lines->Get(1);
            const QString swap = GetWorkStrFileName(d.c, m->MassFileNameNum, false);
            if (row.swap) {
                QByteArray b = testsupport::ReadFile(swap);
                row.swap(b);
                if (b == "deleted")
                    QFile::remove(swap);
                else
                    testsupport::WriteFile(swap, b);
            }
            if (row.table) row.table(*m);
            const QString path = Out(QStringLiteral("t.txt"));
            testsupport::WriteFile(path, original);
            SaveFile(d.ed.get(), ccShift_JIS, 123, 0, path, GetUseSaveFileSize(d.ed.get()), false, true);
            EXPECT_FALSE(d.c->C_FileSaved);
            EXPECT_EQ(testsupport::ReadFile(path), original);
            EXPECT_EQ(FilesIn(QFileInfo(path).path()), QStringList({QStringLiteral("t.txt")}));
            ASSERT_FALSE(responder.Shown.empty());
            EXPECT_TRUE(responder.LastText().contains(QStringLiteral("文書.txt")))
                << responder.LastText().toStdString();
            EXPECT_TRUE(responder.LastText().contains(QStringLiteral("作業ファイルが壊れている")));
        }
    }
}

TEST(SaveFile, ShiftJisBlocksAreCountedAsTheLoaderCountsThem) {
    // Runs of lead bytes, a lead byte taking a line-end byte as its trail byte, and a lead byte
    // taking another lead byte, placed at every offset against the block checks' 64-byte steps.
    QByteArray kanji;
    for (int i = 0; i < 40; ++i)
        kanji += "\x88\xa0";
    const QByteArray body = kanji +
                            "\x81\x0a"
                            "x\r\n"
                            "\x81\x81\x81\x81\x81\x40\r\n" +
                            kanji +
                            "\x0a\x7f"
                            "end";
    for (int offset = 0; offset < 70; ++offset) {
        SCOPED_TRACE(offset);
        TestDoc d;
        d.c->C_StrMassLength = 90;
        const QByteArray file = QByteArray(offset, 'a') + body;
        ASSERT_TRUE(d.LoadBytes(file, ccShift_JIS, 123, 1));
        const QString path = Out(QStringLiteral("counted.txt"));
        SaveFile(d.ed.get(), ccShift_JIS, 123, 1, path, GetUseSaveFileSize(d.ed.get()), false, true);
        EXPECT_TRUE(d.c->C_FileSaved);
        QByteArray expect = file;
        expect.replace("\x0a\x7f", "\x0a"); // DEL is never stored
        EXPECT_EQ(testsupport::ReadFile(path).toHex(), expect.toHex());
    }
}

TEST(SaveFile, EncodingsThatWriteNothingAreRefused) {
    for (TCharacterCodeType code : {ccNone, ccBinary}) {
        SCOPED_TRACE(int(code));
        ScriptedResponder responder;
        TestDoc d;
        ASSERT_TRUE(d.LoadBytes(Lines(2), ccShift_JIS));
        d.c->C_CurrentCharCode = ccNone;
        const QString path = Out(QStringLiteral("none.txt"));
        testsupport::WriteFile(path, "keep");
        SaveFile(d.ed.get(), code, 123, 0, path, GetUseSaveFileSize(d.ed.get()), false, true);
        EXPECT_FALSE(d.c->C_FileSaved);
        EXPECT_EQ(testsupport::ReadFile(path), QByteArray("keep"));
        ASSERT_EQ(responder.Shown.size(), 1u);
        // ccAuto with a document that has no encoding is the same refusal.
        SaveFile(d.ed.get(), ccAuto, 123, 0, path, GetUseSaveFileSize(d.ed.get()), false, true);
        EXPECT_FALSE(d.c->C_FileSaved);
        EXPECT_EQ(testsupport::ReadFile(path), QByteArray("keep"));
    }
    // A new document whose work code was never set is saved, not left out.
    TestDoc n;
    const QString path = Out(QStringLiteral("new.txt"));
    SaveFile(n.ed.get(), ccUTF8, 123, 0, path, GetUseSaveFileSize(n.ed.get()), false, true);
    EXPECT_TRUE(n.c->C_FileSaved);
    EXPECT_TRUE(QFileInfo(path).isFile());
}

TEST(SaveFile, UnchangedBytesStayAndAnEndCodeInsideTheTextIsWritten) {
    // Codes that code page 932 reads as another code's character are written as they were read.
    const QByteArray sjis("\xED\x40\xFA\x5C\x87\x90\x81\xE0\r\n\xEE\xF9\xFA\x4A");
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes(sjis, ccShift_JIS));
    const QString path = Out(QStringLiteral("same.txt"));
    SaveFile(d.ed.get(), ccShift_JIS, 123, 0, path, GetUseSaveFileSize(d.ed.get()), false, true);
    EXPECT_TRUE(d.c->C_FileSaved);
    EXPECT_EQ(testsupport::ReadFile(path).toHex(), sjis.toHex());
    // U+FFFF marks the end of a document's text, where the panes stop reading: inside a UTF-16 file it
    // is left out by the load, which notes that the document is not the file.
    const QByteArray utf16("\xFF\xFE"
                           "a\0\xFF\xFF"
                           "b\0\r\0\n\0c\0",
                           14);
    TestDoc u;
    ASSERT_TRUE(u.LoadBytes(utf16, ccUTF16LE_BOM));
    EXPECT_EQ(u.c->C_LoadInexact, LIX_BadUtf16);
    SaveFile(u.ed.get(), ccUTF16LE_BOM, 123, 0, path, GetUseSaveFileSize(u.ed.get()), false, true);
    EXPECT_TRUE(u.c->C_FileSaved);
    EXPECT_EQ(testsupport::ReadFile(path).toHex(), QByteArray("\xFF\xFE" "a\0b\0\r\0\n\0c\0", 12).toHex());
}

// Files with a surrogate alone or with bytes that are no UTF-8, read into many blocks that all live in
// their swap files: saved untouched in their own encoding, they come back byte for byte; where the
// work code cannot hold the unit, the load already replaces it and says so, whatever is swapped after.
TEST(SaveFile, LoneSurrogatesAndStrayBytesSurviveTheSwapFiles) {
    const auto units = [](std::initializer_list<char16_t> u, bool be) {
        QByteArray b;
        for (char16_t c : u) {
            b += char(be ? c >> 8 : c & 0xFF);
            b += char(be ? c & 0xFF : c >> 8);
        }
        return b;
    };
    const std::initializer_list<char16_t> text = {u'a', 0xD800, u'b', u'\r', u'\n', 0xDC00, u'c', u'\r', u'\n',
                                                  u'x', 0xDBFF, u'\r', u'\n', 0xDFFF, u'q', 0xD800, u'y', u'\r', u'\n',
                                                  u'z', 0xDBFF};
    const std::initializer_list<char16_t> replaced = {u'a', 0xFFFD, u'b', u'\r', u'\n', 0xFFFD, u'c', u'\r',
                                                      u'\n', u'x', 0xFFFD, u'\r', u'\n', 0xFFFD, u'q', 0xFFFD, u'y',
                                                      u'\r', u'\n', u'z', 0xFFFD};
    struct Row {
        const char* what;
        TCharacterCodeType code;
        bool encodeUtf8;
        QByteArray file;
        QByteArray saved;
        uint8_t inexact;
    };
    const QByteArray stray("a\xED\xA0\x80" "b\r\n\xED\xBF\xBF" "c\xC0\xAF\r\n\xF4\x90\x80\x80" "d\r\ne\xFF", 24);
    const Row rows[] = {
        {"UTF-16LE", ccUTF16LE, false, units(text, false), units(text, false), LIX_BadUtf16},
        {"UTF-16BE", ccUTF16BE, false, units(text, true), units(text, true), LIX_BadUtf16},
        {"UTF-16LE into UTF-8 work files", ccUTF16LE, true, units(text, false), units(replaced, false),
         LIX_BadUtf16},
        {"UTF-8 with encoded surrogates and stray bytes", ccUTF8, false, stray, stray, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ScriptedResponder boxes;
        TestDoc d;
        d.c->C_StrMassLength = 8;
        if (r.encodeUtf8) d.c->C_FileOption = {foEncodeUTF8};
        ASSERT_TRUE(d.LoadBytes(r.file.repeated(300), r.code));
        ASSERT_GE(d.c->C_Lines->Count(), 3);
        EXPECT_EQ(d.c->C_LoadInexact & r.inexact, r.inexact);
        const QString path = Out(QStringLiteral("lone.txt"));
        SaveFile(d.ed.get(), r.code, 123, 0, path, GetUseSaveFileSize(d.ed.get()), false, true);
        EXPECT_TRUE(d.c->C_FileSaved);
        const QByteArray saved = testsupport::ReadFile(path);
        EXPECT_TRUE(saved == r.saved.repeated(300)) << saved.left(64).toHex().toStdString();
    }
}

TEST(SaveFile, HardLinkedFileIsWrittenInPlace) {
    ScriptedResponder responder;
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes(Lines(50), ccShift_JIS));
    const QString a = Out(QStringLiteral("a.txt")), b = Out(QStringLiteral("b.txt"));
    const QByteArray original = "old text\r\n";
    testsupport::WriteFile(a, original);
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()), 0);
    struct stat before {
    }, after{};
    ::stat(QFile::encodeName(a).constData(), &before);
    SaveFile(d.ed.get(), ccShift_JIS, 123, 0, a, GetUseSaveFileSize(d.ed.get()), false, true);
    EXPECT_TRUE(d.c->C_FileSaved);
    ::stat(QFile::encodeName(b).constData(), &after);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(testsupport::ReadFile(b), Lines(50));
    EXPECT_EQ(FilesIn(QFileInfo(a).path()), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    EXPECT_TRUE(FilesIn(d.work).filter(QStringLiteral(".orig")).isEmpty());

    // A disk that fills while the file is written in place: the failure is reported and the
    // original is whole, in the file or (when even that write fails) in the copy the message names.
    testsupport::WriteFile(a, original);
    {
        plat::ScopedWriteFault fault(2 * Lines(50).size() + original.size() + 100);
        SaveFile(d.ed.get(), ccUTF16LE, 123, 0, a, GetUseSaveFileSize(d.ed.get()), false, true);
    }
    EXPECT_FALSE(d.c->C_FileSaved);
    ASSERT_FALSE(responder.Shown.empty());
    const QStringList aside = QDir(d.work).entryList({QStringLiteral("*.orig")}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(responder.LastText().contains(aside[0]));
    EXPECT_EQ(testsupport::ReadFile(d.work + u'/' + aside[0]), original);
    EXPECT_EQ(FilesIn(QFileInfo(a).path()), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
}

TEST(SaveFile, OwnerAndGroupOfAReplacedFileStay) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes(Lines(2), ccShift_JIS));
    const QString path = Out(QStringLiteral("theirs.txt"));
    testsupport::WriteFile(path, "old");
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    SaveFile(d.ed.get(), ccShift_JIS, 123, 0, path, GetUseSaveFileSize(d.ed.get()), false, true);
    EXPECT_TRUE(d.c->C_FileSaved);
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(testsupport::ReadFile(path), Lines(2));
}

// As an ordinary user: saves the empty document over args[0] and into the new file args[1]; the
// exit code has bit 0 set when the first save reported success, bit 1 when the second did not.
MRZA_CHILD_ROLE(SaveAsOrdinaryUser) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) return 99;
    TCustomEditor ed;
    ed.FCommon->C_MainUseWorkDir = args.value(2);
    int result = 0;
    SaveFile(&ed, ccShift_JIS, 123, 0, args.value(0), GetUseSaveFileSize(&ed), false, true);
    if (ed.FCommon->C_FileSaved) result |= 1;
    SaveFile(&ed, ccShift_JIS, 123, 0, args.value(1), GetUseSaveFileSize(&ed), false, true);
    if (!ed.FCommon->C_FileSaved) result |= 2;
    return result;
}

TEST(SaveFile, AnotherUsersFileInAnOpenFolderIsNotReplaced) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to play an ordinary user";
    ::chmod(QFile::encodeName(testsupport::Home()).constData(), 0755);
    const QString dir = Out(QStringLiteral("shared/x")).chopped(2);
    const QString work = Out(QStringLiteral("work/x")).chopped(2);
    ::chmod(QFile::encodeName(QFileInfo(dir).path()).constData(), 0755);
    ::chmod(QFile::encodeName(dir).constData(), 0777);
    ::chmod(QFile::encodeName(work).constData(), 0777);
    const QString rootsFile = dir + QStringLiteral("/roots.txt");
    testsupport::WriteFile(rootsFile, "root's text");
    ::chmod(QFile::encodeName(rootsFile).constData(), 0644);
    const int rc =
        testsupport::RunChild("SaveAsOrdinaryUser", {rootsFile, dir + QStringLiteral("/mine.txt"), work});
    if (rc == 99) GTEST_SKIP() << "the machine does not let this process become an ordinary user";
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(testsupport::ReadFile(rootsFile), QByteArray("root's text"));
    struct stat st {};
    ::stat(QFile::encodeName(rootsFile).constData(), &st);
    EXPECT_EQ(st.st_uid, 0u);
}

// A process that only waits to be ended.
MRZA_CHILD_ROLE(WaitUntilKilled) {
    for (;;)
        ::sleep(1);
}

TEST(SaveFile, TemporaryFilesOfKilledSavesAreSweptByTheNextSave) {
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes(Lines(2), ccShift_JIS));
    qint64 gone = 0;
    {
        testsupport::ChildProcess child("WaitUntilKilled");
        gone = child.Pid();
        child.Kill();
    }
    const QString dir = QFileInfo(Out(QStringLiteral("x"))).path();
    const QString stale = dir + QStringLiteral("/.doc.txt.%1-0.tmp").arg(gone);
    const QString mine = dir + QStringLiteral("/.doc.txt.%1-7.tmp").arg(::getpid());
    const QString alive = dir + QStringLiteral("/.doc.txt.1-0.tmp");
    const QString other = dir + QStringLiteral("/.notes.tmp");
    for (const QString& f : {stale, mine, alive, other})
        testsupport::WriteFile(f, "partial");
    SaveFile(d.ed.get(), ccShift_JIS, 123, 0, dir + QStringLiteral("/other.txt"),
             GetUseSaveFileSize(d.ed.get()), false, true);
    EXPECT_TRUE(d.c->C_FileSaved);
    EXPECT_FALSE(QFileInfo::exists(stale));
    for (const QString& f : {mine, alive, other})
        EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
}

// A progress window that records its size and line labels at every step.
struct RecordingProgress : TEditProgressForm {
    static inline QStringList Sizes, Lines;
    void SetProgressStep(int64_t step) override
    {
        TEditProgressForm::SetProgressStep(step);
        Sizes << State2LabelA->text();
        Lines << State3LabelA->text();
    }
};

// A document large enough for a save to show its progress, in many blocks.
QByteArray LargeText()
{
    QByteArray text;
    for (int i = 0; i < 100000; ++i) text += "line " + QByteArray::number(100000 + i) + " of text\r\n";
    return text + "last";
}

TEST(SaveFile, TheProgressWindowCountsKilobytesLinesAndTheForecastAfterEachBlock)
{
    TestDoc d;
    d.ed->SetStrMassLengthPower(262144);  // characters a block holds
    const QByteArray text = LargeText();
    ASSERT_TRUE(d.LoadBytes(text, ccShift_JIS));
    ASSERT_GT(d.c->C_Lines->Count(), 3);
    const QString lines = QStringLiteral("100,001");
    const auto kb = [](int64_t bytes) {
        QString digits = QString::number((bytes + 1023) / 1024);
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, u',');
        return digits;
    };
    SetEditProgressFactory([]() -> TEditProgressForm* { return new RecordingProgress; });
    struct Restore {
        ~Restore() { SetEditProgressFactory(nullptr); }
    } restore;
    {
        RecordingProgress::Sizes.clear();
        RecordingProgress::Lines.clear();
        const QString path = Out(QStringLiteral("whole.txt"));
        SaveFile(d.ed.get(), ccShift_JIS, 123, 0, path, GetUseSaveFileSize(d.ed.get()), false, true);
        ASSERT_TRUE(d.c->C_FileSaved);
        ASSERT_EQ(testsupport::ReadFile(path), text);
        const QStringList& sizes = RecordingProgress::Sizes;
        ASSERT_GE(sizes.size(), d.c->C_Lines->Count());
        // What was written grows with the blocks and ends at the file's size, the forecast with it.
        EXPECT_TRUE(sizes.front().contains(QStringLiteral(" KB → 予測："))) << sizes.front().toStdString();
        EXPECT_GT(QSet<QString>(sizes.begin(), sizes.end()).size(), 1);
        EXPECT_EQ(sizes.back(), kb(text.size()) + QStringLiteral(" KB → 予測：") + kb(text.size()) + QStringLiteral(" KB"));
        // Lines done of all, after each block (the window's last refresh shows the last again).
        int previous = 0;
        for (const QString& l : RecordingProgress::Lines) {
            EXPECT_TRUE(l.endsWith(QStringLiteral(" / ") + lines + QStringLiteral(" 行"))) << l.toStdString();
            const int done = l.section(u' ', 0, 0).remove(u',').toInt();
            EXPECT_GE(done, previous) << l.toStdString();
            previous = done;
        }
        EXPECT_EQ(RecordingProgress::Lines.back(), lines + QStringLiteral(" / ") + lines + QStringLiteral(" 行"));
    }
    {
        // A divided save shows the current piece's kilobytes and lines before the totals.
        RecordingProgress::Sizes.clear();
        RecordingProgress::Lines.clear();
        const QString path = Out(QStringLiteral("div.txt"));
        d.ed->SaveDividedFile(ccShift_JIS, 123, 0, path, 600000, true);
        ASSERT_TRUE(d.c->C_FileSaved);
        int pieces = 0;
        while (QFileInfo::exists(Out(QStringLiteral("div#%1.txt").arg(pieces)))) ++pieces;
        ASSERT_GT(pieces, 2);
        const int64_t last = QFileInfo(Out(QStringLiteral("div#%1.txt").arg(pieces - 1))).size();
        EXPECT_EQ(RecordingProgress::Sizes.back(), kb(last) + QStringLiteral(" ； ") + kb(text.size()) +
                                                       QStringLiteral(" KB → 予測：") + kb(text.size()) +
                                                       QStringLiteral(" KB"));
        const QString lastLines = RecordingProgress::Lines.back();
        EXPECT_TRUE(lastLines.endsWith(QStringLiteral(" ； ") + lines + QStringLiteral(" / ") + lines + QStringLiteral(" 行")))
            << lastLines.toStdString();
        EXPECT_LT(lastLines.section(QStringLiteral(" ； "), 0, 0).remove(u',').toInt(), 100001);
    }
}

TEST(SaveFile, WaitingForTheDiskKeepsTheWindowsClockRunningAndMakesTheFolderDurable)
{
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes(Lines(20), ccShift_JIS));
    const QString path = Out(QStringLiteral("durable.txt"));
    const QStringList before = plat::SyncedFolders();
    // Each wait for the disk lasts a while: the windows' timers still run meanwhile.
    plat::InjectSyncDelay(300);
    int ticks = 0;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
    clock.start(10);
    SaveFile(d.ed.get(), ccShift_JIS, 123, 0, path, GetUseSaveFileSize(d.ed.get()), false, true);
    clock.stop();
    plat::InjectSyncDelay(0);
    EXPECT_TRUE(d.c->C_FileSaved);
    EXPECT_EQ(testsupport::ReadFile(path), Lines(20));
    EXPECT_GE(ticks, 20);
    // The saved file's folder, and only it, was made durable after the rename.
    const QStringList synced = plat::SyncedFolders().mid(before.size());
    EXPECT_EQ(synced, QStringList{QFileInfo(path).absolutePath()});
}

TEST(SaveFile, SaveSizes)
{
    TestDoc d;
    d.c->C_SaveFileSize = 1;
    EXPECT_EQ(GetUseSaveFileSize(d.ed.get()), 1048575);
    d.c->C_FileOption = {foSaveOneFile};
    EXPECT_EQ(GetUseSaveFileSize(d.ed.get()), 1125899906842623LL);
    EXPECT_EQ(SerialPieceName(QStringLiteral("/a/b.c/text.txt"), 1000), QStringLiteral("/a/b.c/text#1000.txt"));
    EXPECT_EQ(SerialPieceName(QStringLiteral("/a/b.c/text"), 2), QStringLiteral("/a/b.c/text#2"));
}

TEST(SaveAsLines, RangesToSeparateFiles)
{
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes(Lines(6) + "last", ccShift_JIS));
    d.c->C_CurrentCharCode = ccShift_JIS;
    std::vector<TSaveAsLinesInfo> list(3);
    list[0] = {3, 1, Out(QStringLiteral("r1.txt")), 0, 333, 0};  // swapped
    list[1] = {5, 99, Out(QStringLiteral("r2.txt")), 0, 123, 0};  // clamped to the last line
    list[2] = {50, 60, Out(QStringLiteral("r3.txt")), 0, 123, 0};  // wholly beyond: skipped
    SaveAsLines(d.ed.get(), list);
    EXPECT_EQ(list[0].BeginLine, 1);
    EXPECT_EQ(list[0].EndLine, 3);
    EXPECT_EQ(list[1].EndLine, 6);
    EXPECT_EQ(testsupport::ReadFile(Out(QStringLiteral("r1.txt"))), QByteArray("line1\nline2\nline3\n"));
    EXPECT_EQ(testsupport::ReadFile(Out(QStringLiteral("r2.txt"))), QByteArray("line5\r\nlast"));
    EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("r3.txt"))));
}

TEST(SaveAsLines, RangeDividedIntoPieces)
{
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes(Lines(6), ccShift_JIS));
    d.c->C_CurrentCharCode = ccShift_JIS;
    d.c->C_SaveFileSize = 1;
    plat::ScopedTuning tuning;
    // A range written in buffers of two lines with a limit of 1 MB - 1 fits one file.
    std::vector<TSaveAsLinesInfo> list(1);
    list[0] = {0, 5, Out(QStringLiteral("p.txt")), 0, 123, 0};
    SaveAsLines(d.ed.get(), list);
    EXPECT_EQ(testsupport::ReadFile(Out(QStringLiteral("p.txt"))), Lines(6));
    EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("p#0.txt"))));
}

TEST(SaveAsLines, RangesOverManyBlocksHoldExactlyTheirLines)
{
    // Lines with every kind of line end, a tab, a C0 code and kanji, cut into blocks of a few
    // lines; the ranges come in order and out of order, touch and overlap, and end at the text's end.
    QByteArray source;
    std::vector<QByteArray> lines;
    for (int i = 0; i < 40; ++i) {
        const char* ends[] = {"\r\n", "\n", "\r"};
        QByteArray line = "\x93\xfa" + QByteArray::number(i) + (i % 7 == 3 ? "\t\x01" : "") + ends[i % 3];
        lines.push_back(line);
        source += line;
    }
    source += "tail";
    lines.push_back("tail");
    auto linesOf = [&](int from, int to) {
        QByteArray b;
        for (int i = from; i <= to; ++i) b += lines[size_t(i)];
        return b;
    };
    struct Row {
        const char* what;
        int charCodeIndex;  // 0: the document's own (Shift_JIS)
        uint8_t ctrl;
    };
    const Row rows[] = {
        {"own encoding, control codes kept", 0, 3},
        {"own encoding, C0 dropped", 0, 2},
        {"into UTF-8", 8, 3},
    };
    const std::pair<int, int> ranges[] = {{0, 4}, {5, 9}, {10, 10}, {2, 30}, {31, 40}, {39, 40}, {12, 13}, {0, 40}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TestDoc d;
        d.c->C_StrMassLength = 30;
        ASSERT_TRUE(d.LoadBytes(source, ccShift_JIS, 123, 3));
        ASSERT_GE(d.c->C_Lines->Count(), 5);
        d.c->C_CurrentCharCode = ccShift_JIS;
        std::vector<TSaveAsLinesInfo> list;
        for (const auto& [from, to] : ranges)
            list.push_back({from, to, Out(QStringLiteral("r%1-%2.txt").arg(from).arg(to)), r.charCodeIndex, -1, r.ctrl});
        EXPECT_TRUE(SaveAsLines(d.ed.get(), list));
        for (const auto& [from, to] : ranges) {
            SCOPED_TRACE(testing::Message() << from << ".." << to);
            QByteArray expect = linesOf(from, to);
            if (!(r.ctrl & 1)) expect.replace("\x01", "");
            if (r.charCodeIndex == 8) {
                QString t;
                ToUTF16(expect, 932, t);
                expect = t.toUtf8();
            }
            EXPECT_EQ(testsupport::ReadFile(Out(QStringLiteral("r%1-%2.txt").arg(from).arg(to))).toHex(),
                      expect.toHex());
        }
    }
}

TEST(SaveAsLines, ADamagedBlockFailsItsRangeAndWritesNoFile)
{
    ScriptedResponder responder;
    TestDoc d;
    d.c->C_StrMassLength = 30;
    ASSERT_TRUE(d.LoadBytes(JapaneseLines(12), ccShift_JIS));
    ASSERT_GE(d.c->C_Lines->Count(), 3);
    d.c->C_CurrentCharCode = ccShift_JIS;
    const QString swap = GetWorkStrFileName(d.c, d.c->C_Lines->Get(1)->MassFileNameNum, false);
    // The length field two characters short.
    QByteArray b = testsupport::ReadFile(swap);
    const uint32_t len = uint8_t(b[0]) | uint8_t(b[1]) << 8 | uint8_t(b[2]) << 16 | uint32_t(uint8_t(b[3])) << 24;
    for (int i = 0; i < 4; ++i) b[i] = char((len - 2) >> (8 * i));
    testsupport::WriteFile(swap, b);
    for (uint8_t ctrl : {uint8_t(3), uint8_t(0)}) {
        SCOPED_TRACE(int(ctrl));
        responder.Shown.clear();
        std::vector<TSaveAsLinesInfo> list(1);
        list[0] = {0, 11, Out(QStringLiteral("all.txt")), 0, -1, ctrl};
        EXPECT_FALSE(SaveAsLines(d.ed.get(), list));
        EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("all.txt"))));
        EXPECT_TRUE(FilesIn(QFileInfo(Out(QStringLiteral("all.txt"))).path()).isEmpty());
        ASSERT_FALSE(responder.Shown.empty());
        EXPECT_TRUE(responder.LastText().contains(QStringLiteral("作業ファイルが壊れている")));
    }
}

TEST(SaveAsLines, AWriteCutShortEndsTheCommandAndKeepsTheWholeFiles)
{
    ScriptedResponder responder;
    TestDoc d;
    d.c->C_StrMassLength = 30;
    ASSERT_TRUE(d.LoadBytes(Lines(30), ccShift_JIS));
    d.c->C_CurrentCharCode = ccShift_JIS;
    std::vector<TSaveAsLinesInfo> list(3);
    for (int i = 0; i < 3; ++i)
        list[size_t(i)] = {i * 10, i * 10 + 9, Out(QStringLiteral("part%1.txt").arg(i)), 0, -1, 3};
    d.c->C_Closed = true;  // no state files: the room below is the ranges' alone
    {
        // Room for the first range and part of the second.
        plat::ScopedWriteFault full(Lines(10).size() + 20);
        EXPECT_FALSE(SaveAsLines(d.ed.get(), list));
    }
    EXPECT_EQ(testsupport::ReadFile(Out(QStringLiteral("part0.txt"))), Lines(10));
    EXPECT_EQ(FilesIn(QFileInfo(Out(QStringLiteral("x"))).path()), QStringList({QStringLiteral("part0.txt")}));
    ASSERT_FALSE(responder.Shown.empty());
}

// Selects document characters From .. To - 1 of a one-block document (stream or box).
void Select(TestDoc& d, int64_t from, int64_t to, TSelectType type)
{
    const QString text = d.Text();
    auto place = [&](int64_t idx, int32_t& charX, int64_t& charY, int32_t& massCharIndex) {
        int64_t lineStart = 0, line = 0;
        for (int64_t i = 0; i < idx; ++i) {
            const char16_t u = text.at(i).unicode();
            if (u == 0x0A || u == 0x0D || u == 0x7F) {
                lineStart = i + 1;
                ++line;
            }
        }
        charX = int32_t(idx - lineStart);
        charY = line;
        massCharIndex = int32_t(lineStart + 1);
    };
    TCommonData& c = *d.c;
    c.C_SelectType = type;
    c.C_SelStartCharIndex = from;
    c.C_SelStopCharIndex = to;
    c.C_SelStartOverCharX = c.C_SelStopOverCharX = 0;
    c.C_SelStartMassIndex = c.C_SelStopMassIndex = 0;
    place(from, c.C_SelStartCharX, c.C_SelStartCharY, c.C_SelStartMassCharIndex);
    place(to, c.C_SelStopCharX, c.C_SelStopCharY, c.C_SelStopMassCharIndex);
}

TEST(SaveSelection, StreamSelection)
{
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes("abc\r\n\r\nde\nfg", ccShift_JIS));
    d.c->C_CurrentCharCode = ccUTF8_BOM;
    Select(d, 1, 9, stSerial);  // "bc", CR LF, CR LF, "de", LF, "f"
    const QString path = Out(QStringLiteral("sel.txt"));
    EXPECT_EQ(SaveAsFileSelSerial(d.ed.get(), ccAuto, 333, 0, path, nullptr, 1 << 20, false, false, true, ftPlane), 8);
    EXPECT_EQ(testsupport::ReadFile(path), QByteArray("\xEF\xBB\xBF") + "bc\n\nde\nf");

    // Empty lines of a kind in the set are left out; appending writes no mark.
    EditorsDatas().DeleteReturnOnlySet = 1;
    EXPECT_EQ(SaveAsFileSelSerial(d.ed.get(), ccUTF8, 123, 0, path, nullptr, 1 << 20, true, false, true, ftPlane), 8);
    EditorsDatas().DeleteReturnOnlySet = 0;
    EXPECT_EQ(testsupport::ReadFile(path), QByteArray("\xEF\xBB\xBF") + "bc\n\nde\nf" + "bc\r\nde\nf");

    // The selection's order is restored when it was made backwards.
    Select(d, 1, 3, stSerial);
    std::swap(d.c->C_SelStartCharIndex, d.c->C_SelStopCharIndex);
    std::swap(d.c->C_SelStartCharX, d.c->C_SelStopCharX);
    const QString back = Out(QStringLiteral("back.txt"));
    EXPECT_EQ(SaveAsFileSelSerial(d.ed.get(), ccUTF16BE, 123, 0, back, nullptr, 1 << 20, false, false, true, ftPlane), 2);
    EXPECT_EQ(testsupport::ReadFile(back).toHex(), QByteArray("00620063"));
    EXPECT_EQ(d.c->C_SelStartCharIndex, 3);
}

TEST(SaveSelection, BoxSelection)
{
    TestDoc d;
    testsupport::TFixedCharMeasurer measurer;
    d.ed->SetMeasurer(&measurer);
    d.ed->SetCharSize(true);
    ASSERT_TRUE(d.LoadBytes("abcdef\r\nx\r\nghijkl\r\nmnopqr", ccShift_JIS));
    d.c->C_UseLineEndCode = LEC_CRLF;
    Select(d, 2, 23, stBox);  // rows 0..3, columns 2..4
    d.c->C_SelStartX = 2 * d.c->C_SpaceCharWidth;
    d.c->C_SelStopX = 5 * d.c->C_SpaceCharWidth;
    const QString path = Out(QStringLiteral("box.txt"));
    EXPECT_EQ(SaveAsFileSelBox(d.ed.get(), ccShift_JIS, 0, 0, path, nullptr, 1 << 20, false, false, true, ftPlane),
              15);
    // A row shorter than the box's left column gives only its line end.
    EXPECT_EQ(testsupport::ReadFile(path), QByteArray("cde\r\n\r\nijk\r\nopq"));
}

TEST(SaveSelection, DividedSelectionAndAppendToTheLastPiece)
{
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes(Lines(8), ccShift_JIS));
    Select(d, 0, 42, stSerial);  // "line0" CR LF .. "line6" CR LF
    const QString path = Out(QStringLiteral("s.txt"));
    testsupport::WriteFile(Out(QStringLiteral("s#9.txt")), "stale");
    SaveAsFileSelSerial(d.ed.get(), ccShift_JIS, 123, 0, path, nullptr, 16, false, false, false, ftPlane);
    QByteArray joined;
    int n = 0;
    for (; QFileInfo::exists(Out(QStringLiteral("s#%1.txt").arg(n))); ++n)
        joined += testsupport::ReadFile(Out(QStringLiteral("s#%1.txt").arg(n)));
    EXPECT_GE(n, 3);
    EXPECT_EQ(joined, Lines(7));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("s#9.txt"))));

    // Appending with Divided continues in the last piece of the set.
    const QString lastPiece = Out(QStringLiteral("s#%1.txt").arg(n - 1));
    const QByteArray before = testsupport::ReadFile(lastPiece);
    Select(d, 0, 3, stSerial);
    EXPECT_EQ(SaveAsFileSelSerial(d.ed.get(), ccShift_JIS, 123, 0, Out(QStringLiteral("s#0.txt")), nullptr, 1 << 20,
                                  true, true, false, ftPlane),
              3);
    EXPECT_EQ(testsupport::ReadFile(lastPiece), before + "lin");
}

TEST(SaveSelection, IntoAJournalFileAndAsALine)
{
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes("ab\tc\r\nd", ccShift_JIS));
    SetOtherWorkFiles(d.ed.get());
    OpenUndoFileB(d.ed.get(), udSelectDrop, -1);
    Select(d, 0, 6, stSerial);
    d.c->C_DoChange_CRLF_Set = {crlfSave_Use_7F};
    EXPECT_EQ(SaveAsFileSelSerial(d.ed.get(), ccUTF16LE, 123, 0, QString(), &d.c->C_SelectDropDataFile, 1 << 20,
                                  false, false, true, ftSelectDrop),
              6);
    FileClose(d.c, d.c->C_SelectDropDataFile);
    EXPECT_EQ(testsupport::ReadFile(GetUndoFileName(d.ed.get(), udSelectDrop, 0)).toHex(),
              QByteArray("6100620009006300" "7f006400"));

    QString s;
    GetSelectLine(d.ed.get(), 3, s);  // the backslash fills the third place: the limit grows by one
    EXPECT_EQ(s, QStringLiteral("ab\\t"));
    GetSelectLine(d.ed.get(), 100, s);
    EXPECT_EQ(s, QStringLiteral("ab\\tc\\rd"));
    d.c->C_SelectType = stNone;
    GetSelectLine(d.ed.get(), 100, s);
    EXPECT_TRUE(s.isEmpty());
}

// Selects document characters From .. To - 1 of a document of any number of blocks (stream).
void SelectAcross(TestDoc& d, int64_t from, int64_t to)
{
    TCommonData& c = *d.c;
    auto place = [&](int64_t idx, int32_t& mass, int32_t& massCharIndex) {
        int64_t top = 0;
        mass = 0;
        while (mass + 1 < c.C_Lines->Count() && top + c.C_Lines->Get(mass)->CharCount <= idx)
            top += c.C_Lines->Get(mass++)->CharCount;
        massCharIndex = int32_t(idx - top + 1);
    };
    c.C_SelectType = stSerial;
    c.C_SelStartCharIndex = from;
    c.C_SelStopCharIndex = to;
    c.C_SelStartOverCharX = c.C_SelStopOverCharX = 0;
    c.C_SelStartCharX = c.C_SelStopCharX = 0;
    place(from, c.C_SelStartMassIndex, c.C_SelStartMassCharIndex);
    place(to, c.C_SelStopMassIndex, c.C_SelStopMassCharIndex);
}

// The bytes a stream selection of a block-coded text must give: CR LF as the 7F mark or CR LF,
// C0 codes but the tab kept only when asked, C1 codes only in UTF-8 and when asked.
QByteArray ExpectedSelection(const QString& coded, int64_t from, int64_t to, TCharacterCodeType code, bool keepC0,
                             bool keepC1, bool crlfAs7F)
{
    QString t;
    for (int64_t i = from; i < to; ++i) {
        const char16_t u = coded.at(i).unicode();
        if (u == 0xFFFF) break;
        if (u == 0x7F) t += crlfAs7F ? QStringLiteral("\x7f") : QStringLiteral("\r\n");
        else if (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D && !keepC0) continue;
        else if (u >= 0x80 && u <= 0x9F && !keepC1) continue;
        else t += QChar(u);
    }
    return Encoded(code, t);
}

TEST(SaveSelection, StoredBytesGiveExactlyTheSelectedText)
{
    // Kanji, every kind of line end, a tab, C0 and C1 codes and (outside Shift_JIS) a character of
    // two units, cut into blocks of a few lines; selections start and end at every kind of place.
    QString text;
    for (int i = 0; i < 24; ++i) {
        const char* ends[] = {"\r\n", "\n", "\r"};
        text += QStringLiteral("日本語") + QString::number(i) + (i % 5 == 2 ? QStringLiteral("\t\x01") : QString()) +
                (i % 7 == 4 ? QStringLiteral("\x85") : QString()) +
                (i % 4 == 1 ? QStringLiteral("x\U0001F600y") : QString()) + QLatin1String(ends[i % 3]);
    }
    text += QStringLiteral("終わり");
    struct Work {
        const char* what;
        TCharacterCodeType load, code;
        bool pairs;  // the text may hold characters of two units
    };
    const Work works[] = {
        {"Shift_JIS", ccShift_JIS, ccShift_JIS, false},
        {"UTF-8", ccUTF8, ccUTF8, true},
        {"UTF-16", ccUTF16LE_BOM, ccUTF16LE, true},
    };
    struct Filter {
        uint8_t ctrl;
        bool crlfAs7F;
    };
    const Filter filters[] = {{3, false}, {0, false}, {3, true}};
    for (const Work& w : works) {
        QString source = text;
        if (!w.pairs) source.remove(QStringLiteral("\U0001F600"));
        if (w.code == ccShift_JIS) source.remove(QChar(0x85));
        QByteArray bytes;
        if (w.code == ccUTF16LE) bytes = QByteArray("\xFF\xFE") + Encoded(ccUTF16LE, source);
        else bytes = Encoded(w.code, source);
        TestDoc d;
        d.c->C_StrMassLength = 16;
        ASSERT_TRUE(d.LoadBytes(bytes, w.load, 123, 3));
        ASSERT_GE(d.c->C_Lines->Count(), 6);
        const QString coded = d.Text();
        ASSERT_EQ(coded, Coded(source));
        const int64_t n = coded.size();
        const QString path = Out(QStringLiteral("sel.txt"));
        for (const Filter& f : filters) {
            d.c->C_DoChange_CRLF_Set = {};
            if (f.crlfAs7F) d.c->C_DoChange_CRLF_Set = {crlfSave_Use_7F};
            const bool keepC1 = (f.ctrl & 2) && w.code != ccShift_JIS;
            for (int64_t from = 0; from < n; from += 11) {
                for (int64_t len : {int64_t(1), int64_t(29), n}) {
                    const int64_t to = std::min(n, from + len);
                    SCOPED_TRACE(testing::Message() << w.what << " ctrl " << int(f.ctrl) << (f.crlfAs7F ? " 7F" : "")
                                                    << " chars " << from << ".." << to);
                    SelectAcross(d, from, to);
                    // A place inside a character of two units has no bytes of its own: such a
                    // selection must give what the text gives.
                    const bool split = coded.at(from).isLowSurrogate() || (to < n && coded.at(to).isLowSurrogate());
                    SaveAsFileSelSerial(d.ed.get(), w.code, 123, f.ctrl, path, nullptr, INT64_MAX, false, false,
                                        true, ftPlane);
                    const QByteArray own = testsupport::ReadFile(path);
                    SaveAsFileSelSerial(d.ed.get(), ccUTF16LE, 123, f.ctrl, path, nullptr, INT64_MAX, false, false,
                                        true, ftPlane);
                    const QByteArray units = testsupport::ReadFile(path);
                    EXPECT_EQ(own.toHex(), Encoded(w.code, QString(reinterpret_cast<const QChar*>(units.constData()),
                                                                   units.size() / 2)).toHex());
                    if (split) continue;
                    EXPECT_EQ(own.toHex(),
                              ExpectedSelection(coded, from, to, w.code, f.ctrl & 1, keepC1, f.crlfAs7F).toHex());
                }
            }
        }
        // Empty lines of the kinds in the delete-only set are left out the same way.
        d.c->C_DoChange_CRLF_Set = {};
        EditorsDatas().DeleteReturnOnlySet = 7;
        SelectAcross(d, 3, n);
        SaveAsFileSelSerial(d.ed.get(), w.code, 123, 3, path, nullptr, INT64_MAX, false, false, true, ftPlane);
        const QByteArray own = testsupport::ReadFile(path);
        SaveAsFileSelSerial(d.ed.get(), ccUTF16LE, 123, 3, path, nullptr, INT64_MAX, false, false, true, ftPlane);
        const QByteArray units = testsupport::ReadFile(path);
        EditorsDatas().DeleteReturnOnlySet = 0;
        EXPECT_EQ(own.toHex(),
                  Encoded(w.code, QString(reinterpret_cast<const QChar*>(units.constData()), units.size() / 2)).toHex())
            << w.what;
    }
}

TEST(SaveSelection, ADamagedBlockInsideTheSelectionWritesNothing)
{
    for (TCharacterCodeType code : {ccShift_JIS, ccUTF16LE}) {
        SCOPED_TRACE(int(code));
        ScriptedResponder responder;
        TestDoc d;
        d.c->C_StrMassLength = 30;
        ASSERT_TRUE(d.LoadBytes(JapaneseLines(12), ccShift_JIS));
        ASSERT_GE(d.c->C_Lines->Count(), 3);
        const QString swap = GetWorkStrFileName(d.c, d.c->C_Lines->Get(1)->MassFileNameNum, false);
        QByteArray b = testsupport::ReadFile(swap);
        b.remove(6, 2);  // a kanji fewer than the block's counts
        testsupport::WriteFile(swap, b);
        SelectAcross(d, 2, d.c->C_LastCharIndex);
        const QString path = Out(QStringLiteral("sel.txt"));
        EXPECT_EQ(SaveAsFileSelSerial(d.ed.get(), code, 123, 3, path, nullptr, INT64_MAX, false, false, true,
                                      ftCommonWork),
                  0);
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_TRUE(FilesIn(QFileInfo(path).path()).isEmpty());
        ASSERT_FALSE(responder.Shown.empty());
        EXPECT_TRUE(responder.LastText().contains(QStringLiteral("作業ファイルが壊れている")));
    }
}

TEST(SaveSelection, LargeBlocksGiveTheirTextAndTheirDamageWhole)
{
    // Blocks of several hundred kilobytes, read in pieces: short lines with every kind of line end,
    // and a line longer than a piece (and than a block).
    QString text;
    for (int i = 0; i < 40000; ++i) {
        const char* ends[] = {"\r\n", "\n", "\r"};
        text += QStringLiteral("日本語の行") + QString::number(i) + QLatin1String(ends[i % 3]);
        if (i == 2000) text += QString(400000, QChar(0x6F22)) + QStringLiteral("x\n");
    }
    text += QStringLiteral("終わり");
    for (TCharacterCodeType code : {ccShift_JIS, ccUTF8}) {
        SCOPED_TRACE(int(code));
        ScriptedResponder responder;
        TestDoc d;
        d.c->C_StrMassLength = 200000;
        ASSERT_TRUE(d.LoadBytes(Encoded(code, text), code, 123, 3));
        ASSERT_GE(d.c->C_Lines->Count(), 4);
        const QString coded = d.Text();
        const int64_t n = coded.size();
        const QString path = Out(QStringLiteral("sel.txt"));
        d.c->C_DoChange_CRLF_Set = {crlfSave_Use_7F};
        SelectAcross(d, 0, n);
        SaveAsFileSelSerial(d.ed.get(), code, 123, 3, path, nullptr, INT64_MAX, false, false, true, ftCommonWork);
        EXPECT_TRUE(testsupport::ReadFile(path) == ExpectedSelection(coded, 0, n, code, true, true, true));
        // A line end turned into a letter far into a block: the block's counts tell, and nothing is
        // written although its first pieces were already read.
        QFile::remove(path);
        bool damaged = false;
        for (int32_t k = 1; k < d.c->C_Lines->Count() && !damaged; ++k) {
            const QString swap = GetWorkStrFileName(d.c, d.c->C_Lines->Get(k)->MassFileNameNum, false);
            QByteArray b = testsupport::ReadFile(swap);
            const int64_t textEnd = 4 + (uint8_t(b[0]) | uint8_t(b[1]) << 8 | uint8_t(b[2]) << 16);
            const qsizetype at = b.lastIndexOf('\n', textEnd - 1);
            if (at < 280000) continue;
            b[at] = 'x';
            testsupport::WriteFile(swap, b);
            damaged = true;
        }
        ASSERT_TRUE(damaged);
        EXPECT_EQ(SaveAsFileSelSerial(d.ed.get(), code, 123, 3, path, nullptr, INT64_MAX, false, false, true,
                                      ftCommonWork),
                  0);
        EXPECT_TRUE(FilesIn(QFileInfo(path).path()).isEmpty());
        ASSERT_FALSE(responder.Shown.empty());
        EXPECT_TRUE(responder.LastText().contains(QStringLiteral("改行数が一致しません")));
    }
}

TEST(SaveSelection, StreamRangeIntoTheDeleteJournal)
{
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes("abc\r\ndef", ccShift_JIS));
    d.c->C_WorkFileCharCode = ccShift_JIS;
    SetOtherWorkFiles(d.ed.get());
    OpenUndoFileB(d.ed.get(), udDelete, -1);
    d.c->C_CurMassIndex = 0;
    d.c->C_CurMassCharIndexA = 2;
    EXPECT_EQ(SaveSerialFile(d.ed.get(), d.c->C_DeleteDataFile, 4, 0, true, sfDelete), 5);  // "bc" CR LF "d"
    // Up to the end of the text: the end mark is not copied.
    EXPECT_EQ(SaveSerialFile(d.ed.get(), d.c->C_DeleteDataFile, 100, 0, false, sfDelete), 6);
    FileClose(d.c, d.c->C_DeleteDataFile);
    EXPECT_EQ(testsupport::ReadFile(GetUndoFileName(d.ed.get(), udDelete, 0)), QByteArray("bc\r\ndbc\x7f" "def"));
}

}  // namespace

namespace {

// A progress window that records its figures at every step and, at step StopAt, is closed as the user
// closes it (the question is answered by the test's responder).
struct FigureRecorder : TEditProgressForm {
    struct Step {
        QString label2, sizes, lines, max, owner;
        TEditProgress kind;
    };
    static inline std::vector<Step> Steps;
    static inline int StopAt = 0;
    void SetProgressStep(int64_t step) override
    {
        TEditProgressForm::SetProgressStep(step);
        Steps.push_back({Label2->text(), State2LabelA->text(), State3LabelA->text(), MaxStrA, AEditProgressFileName,
                         ProgressType});
        if (int(Steps.size()) == StopAt) close();
    }
};

// Records the windows of one test and puts the window factory back afterwards.
struct RecordFigures {
    explicit RecordFigures(int stopAt = 0)
    {
        FigureRecorder::Steps.clear();
        FigureRecorder::StopAt = stopAt;
        SetEditProgressFactory([]() -> TEditProgressForm* { return new FigureRecorder; });
    }
    ~RecordFigures() { SetEditProgressFactory(nullptr); }
    const std::vector<FigureRecorder::Step>& Steps() const { return FigureRecorder::Steps; }
};

QString Kb(int64_t bytes)
{
    QString digits = QString::number((bytes + 1023) / 1024);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, u',');
    return digits;
}

// Lines of 21 bytes, "line 1nnnnn of text" CR LF, Count of them and a last line "last".
QByteArray TextLines(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i) text += "line " + QByteArray::number(100000 + i) + " of text\r\n";
    return text + "last";
}

// A document of Count such lines in small blocks, so that a save steps many times; it keeps undo data,
// so that the user may stop its saves.
void LoadSmallBlocks(TestDoc& d, int count)
{
    d.ed->SetStrMassLengthPower(32768);
    ASSERT_TRUE(d.LoadBytes(TextLines(count), ccShift_JIS));
    d.c->C_EditOption.Include(eoCanUndo);
    ASSERT_GT(d.c->C_Lines->Count(), 10);
}

}  // namespace

TEST(SaveAsLines, TheProgressWindowShowsEachRangeItsPiecesSizesLinesAndForecasts)
{
    TestDoc d;
    LoadSmallBlocks(d, 55000);  // 1.1 MB: more than one piece of 1 MB
    d.c->C_SaveFileSize = 1;
    const QByteArray text = TextLines(55000);
    {
        // One range: its own figures; a new piece shows its number.
        RecordFigures rec;
        std::vector<TSaveAsLinesInfo> list{{0, 55000, Out(QStringLiteral("one.txt")), 0, 123, 0}};
        ASSERT_TRUE(SaveAsLines(d.ed.get(), list));
        const auto& steps = rec.Steps();
        ASSERT_GE(steps.size(), size_t(d.c->C_Lines->Count()));
        EXPECT_TRUE(steps.front().label2.startsWith(QStringLiteral(" 1 / 1 : "))) << steps.front().label2.toStdString();
        EXPECT_FALSE(steps.front().label2.contains(QStringLiteral("No.")));
        EXPECT_TRUE(steps.back().label2.startsWith(QStringLiteral(" 1 / 1 : No.2 "))) << steps.back().label2.toStdString();
        EXPECT_TRUE(steps.front().sizes.contains(QStringLiteral(" KB → 予測："))) << steps.front().sizes.toStdString();
        EXPECT_EQ(steps.back().sizes, Kb(text.size()) + QStringLiteral(" KB → 予測：") + Kb(text.size()) +
                                          QStringLiteral(" KB"));
        int previous = 0;
        for (const auto& s : steps) {
            ASSERT_TRUE(s.lines.endsWith(QStringLiteral(" / 55,001 行"))) << s.lines.toStdString();
            const int done = s.lines.section(u' ', 0, 0).remove(u',').toInt();
            EXPECT_GE(done, previous);
            previous = done;
        }
        EXPECT_EQ(steps.back().lines, QStringLiteral("55,001 / 55,001 行"));
        QByteArray joined = testsupport::ReadFile(Out(QStringLiteral("one#0.txt"))) +
                            testsupport::ReadFile(Out(QStringLiteral("one#1.txt")));
        EXPECT_EQ(joined, text);
    }
    {
        // Two ranges: this range's figures, then all ranges'; the serial text names the range.
        RecordFigures rec;
        std::vector<TSaveAsLinesInfo> list{{0, 29999, Out(QStringLiteral("a.txt")), 0, 123, 0},
                                           {30000, 55000, Out(QStringLiteral("b.txt")), 0, 123, 0}};
        ASSERT_TRUE(SaveAsLines(d.ed.get(), list));
        const auto& steps = rec.Steps();
        const int64_t a = QFileInfo(Out(QStringLiteral("a.txt"))).size(), b = QFileInfo(Out(QStringLiteral("b.txt"))).size();
        ASSERT_EQ(a + b, text.size());
        int firstOfB = -1;
        for (size_t i = 0; i < steps.size(); ++i)
            if (firstOfB < 0 && steps[i].label2.startsWith(QStringLiteral(" 2 / 2 : "))) firstOfB = int(i);
        ASSERT_GT(firstOfB, 0);
        for (int i = 0; i < firstOfB; ++i) {
            EXPECT_TRUE(steps[size_t(i)].label2.startsWith(QStringLiteral(" 1 / 2 : ")));
            EXPECT_TRUE(steps[size_t(i)].lines.contains(QStringLiteral(" / 30,000 ； "))) << steps[size_t(i)].lines.toStdString();
        }
        EXPECT_EQ(steps[size_t(firstOfB) - 1].lines, QStringLiteral("30,000 / 30,000 ； 30,000 / 55,001 行"));
        EXPECT_EQ(steps.back().lines, QStringLiteral("25,001 / 25,001 ； 55,001 / 55,001 行"));
        EXPECT_EQ(steps.back().sizes, Kb(b) + QStringLiteral(" ； ") + Kb(a + b) + QStringLiteral(" KB → 予測：") + Kb(b) +
                                          QStringLiteral(" / ") + Kb(a + b) + QStringLiteral(" KB"));
    }
}

TEST(SaveAsLines, AStopInsideARangeKeepsTheFinishedRangesAndTheOriginalOfTheStoppedOne)
{
    TestDoc d;
    LoadSmallBlocks(d, 30000);
    plat::ScopedTuning tuning;
    plat::Tuned().SaveProgressChars = 1000;
    ScriptedResponder answers;
    answers.Answer({mrYes});
    const QString a = Out(QStringLiteral("stop/a.txt")), b = Out(QStringLiteral("stop/b.txt")),
                  c = Out(QStringLiteral("stop/c.txt"));
    testsupport::WriteFile(b, "original");
    // The first range fills one step; the second is stopped at its second block.
    RecordFigures rec(3);
    std::vector<TSaveAsLinesInfo> list{{0, 9, a, 0, 123, 0}, {10, 29000, b, 0, 123, 0}, {29001, 30000, c, 0, 123, 0}};
    EXPECT_FALSE(SaveAsLines(d.ed.get(), list));
    EXPECT_EQ(rec.Steps().size(), 4u);  // the window's last refresh follows the stop
    ASSERT_EQ(answers.Shown.size(), 1u);
    EXPECT_EQ(answers.Shown[0].Text, QStringLiteral("処理を中止しますか?"));
    EXPECT_EQ(testsupport::ReadFile(a), TextLines(10).left(10 * 21));
    EXPECT_EQ(testsupport::ReadFile(b), QByteArray("original"));
    EXPECT_FALSE(QFileInfo::exists(c));
    EXPECT_EQ(FilesIn(QFileInfo(a).absolutePath()), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
}

TEST(SaveSelection, TheProgressWindowShowsKindPieceNumbersSizesAndForecasts)
{
    TestDoc d;
    LoadSmallBlocks(d, 20000);
    plat::ScopedTuning tuning;
    plat::Tuned().SaveProgressChars = 1000;
    const QByteArray text = TextLines(20000);
    const int64_t all = text.size() - 4;
    SelectAcross(d, 0, 20000 * 20);  // every line but the last (a CR LF is one character)
    d.c->C_SelStartReturnCharY = 0;
    d.c->C_SelStopReturnCharY = 20000;
    struct Row {
        const char* what;
        TFileType kind;
        bool oneFile;
        int64_t limit;
        TEditProgress progressKind;
        QString owner;      // the window's owner text ("" for the document's name)
        QString number;     // the second label's number text ("" when the save makes one file)
        QString sizesTail;  // the forecast at the end
    };
    const Row rows[] = {
        {"a user file in pieces", ftPlane, false, 100000, fpSaveAsFileSelSerial, QString(),
         QStringLiteral(" No.1 : sel0.txt : 最大：2GB = 98 KB"),
         QStringLiteral(" → 最大：98 / 予測：") + Kb(all) + QStringLiteral(" KB")},
        {"a result list's common work file", ftCommonWorkDSL, false, 100000, fpSaveAsCommonWorkFileSelSerialDSL,
         QStringLiteral(" ディスク検索リスト"), QStringLiteral(" No.1 : sel1.txt : 最大：2GB = 98 KB"),
         QStringLiteral(" → 最大：98 / 予測：") + Kb(all) + QStringLiteral(" KB")},
        {"a work file saved whole", ftWork, true, INT64_MAX, fpSaveAsWorkFileSelSerial, QString(), QString(),
         QStringLiteral(" → 予測：") + Kb(all) + QStringLiteral(" KB")},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        RecordFigures rec;
        const QString path = Out(QStringLiteral("sel%1.txt").arg(n++));
        EXPECT_EQ(SaveAsFileSelSerial(d.ed.get(), ccShift_JIS, 123, 0, path, nullptr, r.limit, false, false, r.oneFile,
                                      r.kind),
                  all);
        const auto& steps = rec.Steps();
        ASSERT_GE(steps.size(), 6u);
        EXPECT_EQ(steps.front().kind, r.progressKind);
        EXPECT_EQ(steps.front().owner, r.owner.isEmpty() ? d.c->C_CurrentFileName : r.owner);
        if (r.number.isEmpty()) {
            EXPECT_TRUE(steps.back().label2.isEmpty()) << steps.back().label2.toStdString();
        } else {
            // From the first kilobyte on, the number of the last piece follows the first number text.
            EXPECT_TRUE(steps.front().label2.startsWith(r.number + QStringLiteral("  : 最終：No.")))
                << steps.front().label2.toStdString();
            EXPECT_TRUE(steps.back().label2.startsWith(QStringLiteral(" No.")));
            EXPECT_FALSE(steps.back().label2.startsWith(QStringLiteral(" No.1 "))) << steps.back().label2.toStdString();
            EXPECT_TRUE(steps.back().label2.contains(QStringLiteral("  : 最終：No.")));
        }
        EXPECT_TRUE(steps.back().sizes.endsWith(r.sizesTail)) << steps.back().sizes.toStdString();
        EXPECT_EQ(steps.back().lines, QStringLiteral("20,000 / 20,001 行"));
    }
}

TEST(SaveSelection, AStopKeepsTheWholeNewPiecesAndReplacesNothing)
{
    TestDoc d;
    LoadSmallBlocks(d, 20000);
    plat::ScopedTuning tuning;
    plat::Tuned().SaveProgressChars = 1000;
    const QByteArray text = TextLines(20000);
    SelectAcross(d, 0, 20000 * 20);
    ScriptedResponder answers;
    answers.Answer({mrYes});
    const QString dir = Out(QStringLiteral("selstop"));
    testsupport::WriteFile(dir + QStringLiteral("/p#1.txt"), "old piece");
    testsupport::WriteFile(dir + QStringLiteral("/kept.txt"), "old file");
    int current = -1;  // the piece being written at the stop
    {
        // Pieces of two or three blocks: at the seventh block a later piece is being written.
        RecordFigures rec(7);
        EXPECT_EQ(SaveAsFileSelSerial(d.ed.get(), ccShift_JIS, 123, 0, dir + QStringLiteral("/p.txt"), nullptr, 100000,
                                      false, false, false, ftPlane),
                  0);
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral(" : p#([0-9]+)\\.txt")).match(rec.Steps()[6].label2);
        ASSERT_TRUE(m.hasMatch()) << rec.Steps()[6].label2.toStdString();
        current = m.captured(1).toInt();
    }
    ASSERT_GE(current, 3);
    ASSERT_EQ(answers.Shown.size(), 1u);
    // The whole pieces before it stay where no file was; the old piece 1 and the unfinished piece do not change.
    QStringList expected{QStringLiteral("kept.txt")};
    for (int i = 0; i < current; ++i) {
        expected << QStringLiteral("p#%1.txt").arg(i);
        const QByteArray piece = testsupport::ReadFile(dir + QStringLiteral("/p#%1.txt").arg(i));
        if (i == 1) {
            EXPECT_EQ(piece, QByteArray("old piece"));
            continue;
        }
        EXPECT_FALSE(piece.isEmpty()) << i;
        EXPECT_TRUE(piece.endsWith("\r\n")) << i;
        EXPECT_TRUE(text.contains(piece)) << i;
        if (i == 0) {
            EXPECT_TRUE(text.startsWith(piece));
        }
    }
    EXPECT_EQ(FilesIn(dir), expected);

    // A stopped save into one existing file leaves it as it was, appending too.
    for (bool more : {false, true}) {
        SCOPED_TRACE(more ? "appending" : "replacing");
        RecordFigures rec(2);
        answers.Answer({mrYes});
        EXPECT_EQ(SaveAsFileSelSerial(d.ed.get(), ccShift_JIS, 123, 0, dir + QStringLiteral("/kept.txt"), nullptr,
                                      INT64_MAX, more, false, true, ftPlane),
                  0);
        EXPECT_EQ(testsupport::ReadFile(dir + QStringLiteral("/kept.txt")), QByteArray("old file"));
    }
    EXPECT_EQ(FilesIn(dir), expected);
}

TEST(SaveSelection, TheBoxSaveCountsItsCharactersAndForecastsThem)
{
    TestDoc d;
    testsupport::TFixedCharMeasurer measurer;
    d.ed->SetMeasurer(&measurer);
    d.ed->SetCharSize(true);
    ASSERT_TRUE(d.LoadBytes("abcdef\r\nx\r\nghijkl\r\nmnopqr", ccShift_JIS));
    d.c->C_UseLineEndCode = LEC_CRLF;
    Select(d, 2, 23, stBox);  // rows 0..3, columns 2..4
    d.c->C_SelStartX = 2 * d.c->C_SpaceCharWidth;
    d.c->C_SelStopX = 5 * d.c->C_SpaceCharWidth;
    plat::ScopedTuning tuning;
    plat::Tuned().SaveBoxProgressUnits = 3;
    RecordFigures rec;
    const QString path = Out(QStringLiteral("boxprogress.txt"));
    EXPECT_EQ(SaveAsFileSelBox(d.ed.get(), ccShift_JIS, 0, 0, path, nullptr, 1 << 20, false, false, true, ftPlane), 15);
    ASSERT_GE(rec.Steps().size(), 1u);
    EXPECT_EQ(rec.Steps()[0].kind, fpSaveAsFileSelBox);
    EXPECT_EQ(rec.Steps()[0].max, QStringLiteral(" ： 箱型選択 ： 9 → 予測：9 個"));
    EXPECT_EQ(rec.Steps()[0].lines, QStringLiteral("4 / 4 行"));
    EXPECT_EQ(rec.Steps()[0].sizes, QStringLiteral("1 KB → 予測：1 KB"));
}

TEST(SaveSelection, TheJournalCopyShowsLinesAndBytesOfEachJournalPart)
{
    TestDoc d;
    LoadSmallBlocks(d, 20000);
    d.c->C_WorkFileCharCode = ccShift_JIS;
    SetOtherWorkFiles(d.ed.get());
    OpenUndoFileB(d.ed.get(), udDelete, -1);
    plat::ScopedTuning tuning;
    plat::Tuned().SaveProgressChars = 1000;
    plat::Tuned().UndoDataPartLimit = 200000;
    d.c->C_CurMassIndex = 0;
    d.c->C_CurMassCharIndexA = 1;
    RecordFigures rec;
    const QByteArray text = TextLines(20000);
    EXPECT_EQ(SaveSerialFile(d.ed.get(), d.c->C_DeleteDataFile, text.size(), 0, false, sfDelete), text.size() - 20000);
    FileClose(d.c, d.c->C_DeleteDataFile);
    const auto& steps = rec.Steps();
    ASSERT_GE(steps.size(), 6u);
    // Lines and kilobytes grow with the blocks and start again with each journal part.
    int restarts = 0;
    int64_t previousLines = 0;
    for (const auto& s : steps) {
        ASSERT_TRUE(s.sizes.endsWith(QStringLiteral(" KB"))) << s.sizes.toStdString();
        ASSERT_TRUE(s.lines.endsWith(QStringLiteral(" 行"))) << s.lines.toStdString();
        const int64_t lines = s.lines.section(u' ', 0, 0).remove(u',').toLongLong();
        if (lines < previousLines) ++restarts;
        previousLines = lines;
    }
    EXPECT_GE(restarts, 1);
    EXPECT_LT(previousLines, 20001);
}
