// The document record, swap file names and numbers, swap file bytes and the block use pattern.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <functional>

#include "Editors_Utils.h"
#include "ScriptedResponder.h"
#include "StoreTestUtil.h"
#include "platform/BinaryIO.h"
#include "platform/FileWriter.h"

namespace {

// Adjacent literals are joined by the compiler, so a file image can be spelled as its parts side
// by side: byte count, text, line flags.
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// The record is set up by hand here because the state between SetCommonData and SetFileEndMark has
// to be seen: no blocks and last line -1 first, then exactly one block.
TEST(DocumentRecord, CreationGivesNoBlocksThenTheEndSentinelBlock)
{
    TCustomEditor pane;
    TCommonData& rec = *pane.FCommon;
    rec.C_Lines->Clear();
    SetCommonData(&pane);
    EXPECT_EQ(rec.C_Lines->Count(), 0);
    EXPECT_EQ(rec.C_LastLine, -1);
    // The three block lengths belong together: the minimum is half of the standard 2048000 and the
    // maximum one and a half times it.
    EXPECT_EQ(rec.C_StrMassLength, 2048000);
    EXPECT_EQ(rec.C_MinStrMassLength, 1024000);
    EXPECT_EQ(rec.C_MaxStrMassLength, 3072000);
    EXPECT_EQ(rec.C_LineLength, 524288);
    EXPECT_EQ(rec.C_CurrentLineEndCodeType, leCRLF);
    EXPECT_FALSE(rec.C_IsInvalidLineEndCode);  // each line end is kept
    EXPECT_EQ(rec.C_UndoEditTypeFileCount, 1);
    EXPECT_EQ(rec.C_SearchWordDataFileCount, 0);
    EXPECT_EQ(rec.C_CRLF_SubStr1, QStringLiteral("■"));

    SetFileEndMark(&pane);
    ASSERT_EQ(rec.C_Lines->Count(), 1);
    const PStrMass m = rec.C_Lines->Get(0);
    EXPECT_EQ(m->MassStr, QString(QChar(0xFFFF)));
    EXPECT_EQ(m->LineInfo, std::vector<TLineInfos>{3});
    EXPECT_EQ(m->CharCount, 1);
    EXPECT_EQ(m->LineCount, 1);
    EXPECT_EQ(m->ReturnCount, 1);
    EXPECT_EQ(rec.C_LastLine, 0);
    DestroyA(&pane);
}

TEST(DocumentRecord, LimitLineAndWorkCode)
{
    TestDoc d;
    // The expected limit is 2^53 - 1. While selecting, the limit drops to one line past the last
    // even though the free cursor is still on; with the cursor options emptied it is the last line
    // itself.
    EXPECT_EQ(LimitLine(d.c), 9007199254740991LL);  // free vertical cursor, even when empty
    d.c->C_Selecting = true;
    EXPECT_EQ(LimitLine(d.c), d.c->C_LastLine + 1);
    d.c->C_Selecting = false;
    d.c->C_CursorOption = {};
    EXPECT_EQ(LimitLine(d.c), d.c->C_LastLine);

    // The first call fixes both the type and the code. The second call, with another type, must
    // leave both as they are, so the type is still 3 afterwards.
    SetWorkFileCharCodeType(d.c, 3);
    EXPECT_EQ(d.c->C_WorkFileCharCode, ccUTF8);
    SetWorkFileCharCodeType(d.c, 1);  // fixed already: nothing changes
    EXPECT_EQ(d.c->C_WorkFileCharCode, ccUTF8);
    EXPECT_EQ(d.c->C_WorkFileCharCodeType, 3);

    // The code goes back to ccNone because UTF-8 is still set from above and would hide the
    // result. With the document's encoding still ccAuto no code is chosen; once it is known,
    // foEncodeUTF8 in the file options gives UTF-8 even for a UTF-16BE document.
    d.c->C_WorkFileCharCode = ccNone;
    d.c->C_CurrentCharCode = ccAuto;
    SetWorkFileCharCode(d.c);
    EXPECT_EQ(d.c->C_WorkFileCharCode, ccNone);
    d.c->C_CurrentCharCode = ccUTF16BE;
    d.c->C_FileOption = {foEncodeUTF8};
    SetWorkFileCharCode(d.c);
    EXPECT_EQ(d.c->C_WorkFileCharCode, ccUTF8);
}

TEST(SwapNumbers, LowestFreeNumberAndShrinking)
{
    TestDoc d;
    TCustomEditor* e = d.ed.get();
    TBoolByBit& bits = *d.c->C_UseMassNumes;
    // Sets up one case: every number is cleared before the used ones are marked, so nothing
    // carries over from the case before. C_LastMassFileNameNum goes to the bit count less one, the
    // relation the calls under test have to keep.
    auto setBits = [&](std::initializer_list<int> used, int count) {
        bits.SetBoolsLength(count);
        bits.SetBools(0, count - 1, false);
        for (int n : used) bits.SetBool(n, true);
        d.c->C_LastMassFileNameNum = count - 1;
    };
    // With 0, 1 and 3 in use the gap at 2 is handed out. With 0 to 2 in use there is no gap, so
    // the answer is 3 and the bit list grows to four entries to hold it.
    setBits({0, 1, 3}, 4);
    EXPECT_EQ(GetMassFileNameNum(e), 2);
    setBits({0, 1, 2}, 3);
    EXPECT_EQ(GetMassFileNameNum(e), 3);
    EXPECT_EQ(bits.BoolsCount(), 4);
    EXPECT_EQ(d.c->C_LastMassFileNameNum, 3);

    // Freeing the highest number also trims the unused ones below it. From {0, 2, 5}, freeing 5
    // leaves 2 as the highest, so three entries remain; from {0, 5} only the entry for 0 is left.
    setBits({0, 2, 5}, 6);
    SetMassFileNameNum_False(e, 5);
    EXPECT_EQ(bits.BoolsCount(), 3);
    EXPECT_EQ(d.c->C_LastMassFileNameNum, 2);
    setBits({0, 5}, 6);
    SetMassFileNameNum_False(e, 5);
    EXPECT_EQ(bits.BoolsCount(), 1);
    EXPECT_EQ(d.c->C_LastMassFileNameNum, 0);

    // Marking a number past the end lengthens the list from one entry to five, and the numbers
    // skipped on the way, such as 2, must come out free.
    setBits({0}, 1);
    SetMassFileNameNum_True(e, 4);
    EXPECT_EQ(bits.BoolsCount(), 5);
    EXPECT_FALSE(bits.GetBool(2));
    EXPECT_TRUE(bits.GetBool(4));
    EXPECT_EQ(d.c->C_LastMassFileNameNum, 4);
}

TEST(SwapNames, FoldersOfTenThousandAndSpreadFolders)
{
    TestDoc d;
    d.c->C_MainUseWorkDir = QStringLiteral("/w/doc/");
    d.c->C_FileNumInWorkStrDir = 10000;
    // The folder number is the block number divided by 10000, plus one: 9999 is still in Dir1 and
    // 10000 begins Dir2. The file name keeps the whole number.
    EXPECT_EQ(GetWorkStrFileName(d.c, 0, false), QStringLiteral("/w/doc/Dir1/Str0.wrk"));
    EXPECT_EQ(GetWorkStrFileName(d.c, 9999, false), QStringLiteral("/w/doc/Dir1/Str9999.wrk"));
    EXPECT_EQ(GetWorkStrFileName(d.c, 10000, false), QStringLiteral("/w/doc/Dir2/Str10000.wrk"));
    EXPECT_EQ(GetWorkStrDirIndex(d.c, 10000), 2);
    // Spread over three folders, number 7 goes to the folder at index 7 mod 3 = 1, which is "/b/",
    // and is numbered 7 div 3 = 2 inside it. That smaller number also picks the subfolder, hence
    // Dir1.
    d.c->C_IsPluralIndWorkDir = true;
    d.c->C_UseWorkDirs = {QStringLiteral("/a"), QStringLiteral("/b/"), QStringLiteral("/c")};
    d.c->C_UseWorkDirCount = 3;
    EXPECT_EQ(GetWorkStrFileName(d.c, 7, false), QStringLiteral("/b/Dir1/Str2.wrk"));
}

TEST(SwapNames, MissingFolderIsMadeForAnyNumberPrivate)
{
    // A new document numbers its blocks before any is written: the first written may be any number.
    TestDoc d;
    const QString f5 = GetWorkStrFileName(d.c, 5, true);
    const QFileInfo dir(QFileInfo(f5).path());
    ASSERT_TRUE(dir.isDir());
    // The mask keeps just the read bits of group and others, so 0 means that neither can list the
    // folder.
    EXPECT_EQ(int(dir.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)), 0);
    EXPECT_EQ(QFileInfo(GetWorkStrFileName(d.c, 0, false)).path(), dir.filePath());
    // Without the check nothing is made.
    const QString far = GetWorkStrFileName(d.c, 50000, false);
    // The inner path() cuts off the file name, so it is the folder that is looked for; the file
    // itself would be missing in any case.
    EXPECT_FALSE(QFileInfo(QFileInfo(far).path()).exists());
}

// A block "a" CR LF "あ" U+FFFF with flags 3, 3, written in each work code.
TEST(SwapFiles, BytesPerWorkCodeAndReadBack)
{
    struct Row {
        TCharacterCodeType code;
        QByteArray bytes;
    };
    // The leading count is little-endian and leaves out itself and the flags. It counts bytes for
    // Shift_JIS (5) and UTF-8 (6) but two-byte units for UTF-16 (4). The sentinel is stored as 1a
    // in the byte encodings and as ffff in UTF-16, and no byte-order mark is written despite the
    // code's name.
    const Row rows[] = {
        {ccShift_JIS, Hex("05000000" "617f82a01a" "0303")},
        {ccUTF8, Hex("06000000" "617fe381821a" "0303")},
        {ccUTF16LE_BOM, Hex("04000000" "61007f004230ffff" "0303")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.code));
        TestDoc d;
        d.c->C_WorkFileCharCode = r.code;
        PStrMass m = d.c->C_Lines->Get(0);
        m->MassStr = QStringLiteral("a") + QChar(0x7F) + QStringLiteral("あ") + QChar(0xFFFF);
        m->CharCount = 4;
        m->LineCount = 2;
        m->ReturnCount = 2;
        m->LineInfo = {3, 3};
        MassChanged(m);
        // The two booleans select the text and the line flags, in that order; here both are
        // written.
        ASSERT_TRUE(SaveMassInfo(d.ed.get(), m, true, true));
        const QString name = GetWorkStrFileName(d.c, m->MassFileNameNum, false);
        EXPECT_EQ(testsupport::ReadFile(name).toHex(), r.bytes.toHex());
        EXPECT_EQ(int(QFileInfo(name).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)), 0);
        EXPECT_FALSE(m->MassInfo & MI_BIT(miChanged));
        const QString text = m->MassStr;
        // With the block saved, its text can be dropped, so the load that follows has to take
        // everything from the file.
        DeleteMassInfo(d.ed.get(), m);
        EXPECT_TRUE(m->MassStr.isEmpty());
        LoadMassInfo(d.ed.get(), m, true, true);
        EXPECT_EQ(m->MassStr, text);
        EXPECT_EQ(m->LineInfo, (std::vector<TLineInfos>{3, 3}));
    }
}

// A UTF-8 block far longer than the piece the writer encodes at a time, with a surrogate pair across
// the first piece's end: the file holds the whole text's bytes behind their count, and reads back.
TEST(SwapFiles, ALongUtf8BlockIsWrittenWholeAcrossPieces)
{
    TestDoc d;
    d.c->C_WorkFileCharCode = ccUTF8;
    PStrMass m = d.c->C_Lines->Get(0);
    const QString pair = QString::fromUcs4(U"\U00020BB7");
    // The 65535 letters put the pair's first half at unit 65536 and its second at unit 65537, so a
    // cut after 65536 units falls between them. Encoding the halves apart would give replacement
    // characters instead of one four-byte sequence.
    const QString body = QString(65535, u'a') + pair + QStringLiteral("日本語の行").repeated(40000) + QChar(0x7F);
    m->MassStr = body + QChar(0xFFFF);
    m->CharCount = int32_t(m->MassStr.size());
    m->LineCount = m->ReturnCount = 2;
    m->LineInfo = {3, 3};
    MassChanged(m);
    ASSERT_TRUE(SaveMassInfo(d.ed.get(), m, true, true));
    // The count must cover the whole text: 65535 letters, 4 bytes for the pair, 600000 for the
    // repeated phrase, the line end and the 1a, which makes 665541 bytes.
    const QByteArray text = body.toUtf8() + '\x1a';
    QByteArray count;
    plat::BinaryWriter(count).I32(int32_t(text.size()));
    const QString name = GetWorkStrFileName(d.c, m->MassFileNameNum, false);
    EXPECT_TRUE(testsupport::ReadFile(name) == count + text + Hex("0303"));
    DeleteMassInfo(d.ed.get(), m);
    LoadMassInfo(d.ed.get(), m, true, true);
    EXPECT_TRUE(m->MassStr == body + QChar(0xFFFF));
}

TEST(SwapFiles, ResetUndoClearsEditedFlagsOnLoadAndOnDisk)
{
    TestDoc d;
    d.c->C_WorkFileCharCode = ccShift_JIS;
    PStrMass m = d.c->C_Lines->Get(0);
    m->MassStr = QStringLiteral("ab") + QChar(0x7F) + QChar(0xFFFF);
    m->CharCount = 4;
    m->LineCount = m->ReturnCount = 2;
    // The edited mark is the bit of value 4, so 7 is a 3 with that mark. The file is saved with
    // both marks on, and the reset is requested only after the block has been released.
    m->LineInfo = {7, 7};
    ASSERT_TRUE(SaveMassInfo(d.ed.get(), m, true, true));
    DeleteMassInfo(d.ed.get(), m);
    m->MassInfo |= MI_BIT(miResetUndo);
    LoadMassInfo(d.ed.get(), m, true, true);
    EXPECT_EQ(m->LineInfo, (std::vector<TLineInfos>{3, 3}));
    // The request is used up by the load, and the load itself rewrites the flags in the file.
    // Otherwise a later load, with the request gone, would bring the old marks back.
    EXPECT_FALSE(m->MassInfo & MI_BIT(miResetUndo));
    EXPECT_TRUE(testsupport::ReadFile(GetWorkStrFileName(d.c, m->MassFileNameNum, false)).endsWith(Hex("0303")));
}

TEST(SwapFiles, FailedWriteKeepsTheBlockResidentAndChanged)
{
    ScriptedResponder boxes;
    TestDoc d;
    d.c->C_WorkFileCharCode = ccUTF16LE_BOM;
    PStrMass m = d.c->C_Lines->Get(0);
    m->MassStr = QStringLiteral("edited") + QChar(0x7F) + QChar(0xFFFF);
    m->CharCount = 8;
    m->LineCount = m->ReturnCount = 2;
    m->LineInfo = {7, 3};
    MassChanged(m);
    {
        // A changed block is written before its text is released. If that write fails, the text in
        // memory is the only copy of the edit and must stay, still marked as changed. The fault
        // ends at the closing brace, so the next release can write.
        plat::ScopedWriteFault fault(3);
        DeleteMassInfo(d.ed.get(), m);
    }
    EXPECT_EQ(m->MassStr, QStringLiteral("edited") + QChar(0x7F) + QChar(0xFFFF));
    EXPECT_TRUE(m->MassInfo & MI_BIT(miChanged));
    ASSERT_FALSE(boxes.Shown.empty());
    EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("Editors_Assist -> SaveMassInfo")));
    // Once the disk takes it again, the block is written and released.
    DeleteMassInfo(d.ed.get(), m);
    EXPECT_TRUE(m->MassStr.isEmpty());
    LoadMassInfo(d.ed.get(), m, true, true);
    EXPECT_EQ(m->MassStr, QStringLiteral("edited") + QChar(0x7F) + QChar(0xFFFF));
}

TEST(SwapFiles, CharacterOutsideShiftJisStaysResidentAndIsToldOnce)
{
    // Outside code page 932, or written by it as another character (U+301C reads back as U+FF5E).
    const QString texts[] = {QStringLiteral("x😀"), QStringLiteral("x〜"), QStringLiteral("x−1"),
                             QStringLiteral("x‖"), QStringLiteral("x¥"), QStringLiteral("x¢")};
    for (const QString& t : texts) {
        SCOPED_TRACE(t.toStdString());
        ScriptedResponder boxes;
        TestDoc d;
        d.c->C_WorkFileCharCode = ccShift_JIS;
        PStrMass m = d.c->C_Lines->Get(0);
        m->MassStr = t + QChar(0xFFFF);
        // The count is in UTF-16 units, not visible characters: the emoji takes two, so the first
        // text has 4 with the sentinel.
        m->CharCount = int32_t(m->MassStr.size());
        MassChanged(m);
        DeleteMassInfo(d.ed.get(), m);
        // The second try fails as the first did and keeps the text again, but it must not raise a
        // second box.
        DeleteMassInfo(d.ed.get(), m);
        EXPECT_EQ(m->MassStr, t + QChar(0xFFFF));
        EXPECT_TRUE(m->MassInfo & MI_BIT(miChanged));
        EXPECT_EQ(boxes.Shown.size(), 1u);
        EXPECT_FALSE(QFileInfo::exists(GetWorkStrFileName(d.c, m->MassFileNameNum, false)));
    }
}

// UTF-8 has no form for a surrogate without its partner (the encoder writes U+FFFD): a block holding
// one stays resident and changed, the old swap file stays as it was, and the user is told once; the
// same text in UTF-16 swap files is written and reads back unit for unit.
TEST(SwapFiles, LoneSurrogateStaysResidentInUtf8AndIsKeptInUtf16)
{
    // The cases are a high half before a letter, a low half alone, a pair in the wrong order, a
    // high half at the end, and a low half more than 65536 units into the text. The first literal
    // is split because a "b" directly after \xD800 would be read as another hex digit.
    const QString texts[] = {
        QStringView(u"a\xD800" "b").toString(),
        QStringView(u"\xDC00").toString(),
        QStringView(u"x\xDC00\xD800y").toString(),
        QStringView(u"end\xDBFF").toString(),
        QString(70000, u'a') + QChar(0xDFFF) + QStringLiteral("z"),
    };
    for (const QString& t : texts) {
        SCOPED_TRACE(t.size());
        for (TCharacterCodeType code : {ccUTF8, ccUTF16LE_BOM}) {
            ScriptedResponder boxes;
            TestDoc d;
            d.c->C_WorkFileCharCode = code;
            PStrMass m = d.c->C_Lines->Get(0);
            const QString name = GetWorkStrFileName(d.c, m->MassFileNameNum, true);
            // An older swap file is put in place first. In the UTF-8 case it must survive byte for
            // byte, so the text has to be found unwritable before the file is touched.
            const QByteArray old = Hex("02000000" "61" "1a" "03");
            testsupport::WriteFile(name, old);
            m->MassStr = t + QChar(0xFFFF);
            m->CharCount = int32_t(m->MassStr.size());
            m->LineCount = m->ReturnCount = 1;
            m->LineInfo = {7};
            MassChanged(m);
            DeleteMassInfo(d.ed.get(), m);
            DeleteMassInfo(d.ed.get(), m);
            if (code == ccUTF8) {
                EXPECT_EQ(m->MassStr, t + QChar(0xFFFF));
                EXPECT_TRUE(m->MassInfo & MI_BIT(miChanged));
                ASSERT_EQ(boxes.Shown.size(), 1u);
                EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("UTF-8")));
                EXPECT_TRUE(testsupport::ReadFile(name) == old);
            } else {
                EXPECT_TRUE(m->MassStr.isEmpty());
                EXPECT_TRUE(boxes.Shown.empty());
                LoadMassInfo(d.ed.get(), m, true, true);
                EXPECT_EQ(m->MassStr, t + QChar(0xFFFF));
            }
        }
    }
}

TEST(SwapFiles, DamagedLengthLeavesTheBlockUnloaded)
{
    ScriptedResponder boxes;
    TestDoc d;
    PStrMass m = d.c->C_Lines->Get(0);
    // Text and flags are emptied so that anything present after the load can only have come from
    // the file.
    m->MassStr.clear();
    m->LineInfo.clear();
    const QString name = GetWorkStrFileName(d.c, m->MassFileNameNum, true);
    // The count bytes read as 2147483647 while two bytes follow. The load has to refuse such a
    // count, leave the text empty and show one box.
    testsupport::WriteFile(name, Hex("ffffff7f" "6162"));
    LoadMassInfo(d.ed.get(), m, true, true);
    EXPECT_TRUE(m->MassStr.isEmpty());
    EXPECT_EQ(boxes.Shown.size(), 1u);
}

// Swap-file bytes that the work code would write back differently are read as their characters,
// and the user is told of them once per document.
TEST(SwapFiles, BytesOfAnotherFormAreToldOnceWhenRead)
{
    const QChar eof(0xFFFF);
    struct Row {
        TCharacterCodeType code;
        QByteArray file;
        QString text;
        bool told;
    };
    // The closing 1a comes back as the sentinel; the second row has none and gets none. Each
    // invalid UTF-8 byte here becomes its own U+FFFD: one for ff, two for the cut e381, three for
    // the encoded surrogate eda080. In Shift_JIS, 8790 is a second form of a character that is
    // written back with other bytes, and a lone lead byte 82 must not swallow the 1a after it.
    const Row rows[] = {
        {ccUTF8, Hex("05000000" "61e381821a" "03"), QStringLiteral("aあ") + eof, false},
        {ccUTF8, Hex("02000000" "6162" "03"), QStringLiteral("ab"), false},
        {ccUTF8, Hex("03000000" "61ff1a" "03"), QStringLiteral("a\uFFFD") + eof, true},
        {ccUTF8, Hex("04000000" "61e3811a" "03"), QStringLiteral("a\uFFFD\uFFFD") + eof, true},
        {ccUTF8, Hex("04000000" "eda0801a" "03"), QStringLiteral("\uFFFD\uFFFD\uFFFD") + eof, true},
        {ccShift_JIS, Hex("03000000" "82a01a" "03"), QStringLiteral("あ") + eof, false},
        {ccShift_JIS, Hex("03000000" "87901a" "03"), QStringLiteral("≒") + eof, true},
        {ccShift_JIS, Hex("02000000" "821a" "03"), QStringLiteral("・") + eof, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file.toHex().toStdString());
        ScriptedResponder boxes;
        TestDoc d;
        d.c->C_WorkFileCharCode = r.code;
        PStrMass m = d.c->C_Lines->Get(0);
        m->MassStr.clear();
        m->LineInfo.clear();
        m->LineCount = m->ReturnCount = 1;
        testsupport::WriteFile(GetWorkStrFileName(d.c, m->MassFileNameNum, true), r.file);
        // The same file is loaded twice into one document. The text must come out the same both
        // times, while the number of boxes stays at one.
        for (int round = 0; round < 2; ++round) {
            LoadMassInfo(d.ed.get(), m, true, true);
            EXPECT_EQ(m->MassStr, r.text);
            EXPECT_EQ(m->LineInfo, (std::vector<TLineInfos>{3}));
            EXPECT_EQ(boxes.Shown.size(), r.told ? 1u : 0u);
            m->MassStr.clear();
            m->LineInfo.clear();
        }
    }
}

// Blocks read one after another on one thread, a long one before a short one, and a block read from
// the warning box of another's load while that load still has bytes to take: each gets its own text
// and line flags.
TEST(SwapFiles, EachLoadReadsItsOwnFileAfterALongerOneAndFromAWarning)
{
    const QChar eof(0xFFFF);
    const auto swapFile = [](const QByteArray& text, const QByteArray& flags) {
        QByteArray bytes;
        plat::BinaryWriter(bytes).I32(int32_t(text.size()));
        return bytes + text + flags;
    };
    // Gives each document a folder of its own, since the first blocks of several documents could
    // otherwise share a swap file name. Chopping the "x" leaves a path that ends in a slash, as
    // the work folder setting needs.
    const auto doc = [](TestDoc& d, const char* folder, const QByteArray& file, int32_t lines) {
        d.work = testsupport::PathInHome(QString::fromLatin1(folder) + QStringLiteral("/x")).chopped(1);
        QDir().mkpath(d.work);
        d.c->C_MainUseWorkDir = d.work;
        d.c->C_WorkFileCharCode = ccUTF8;
        PStrMass m = d.c->C_Lines->Get(0);
        m->MassStr.clear();
        m->LineInfo.clear();
        m->LineCount = m->ReturnCount = lines;
        testsupport::WriteFile(GetWorkStrFileName(d.c, m->MassFileNameNum, true), file);
        return m;
    };
    const QString longText = QStringLiteral("日本語の行\r\n").repeated(30000);
    TestDoc a, b, c;
    // The 30000 lines and the sentinel's own line make 30001 flags. The three files use the flag
    // values 3, 1 and 2, so flags taken from the wrong file would show.
    PStrMass ma = doc(a, "work/a", swapFile(longText.toUtf8() + '\x1a', QByteArray(30001, 3)), 30001);
    PStrMass mb = doc(b, "work/b", swapFile(Hex("61e381821a"), Hex("01")), 1);
    PStrMass mc = doc(c, "work/c", swapFile(Hex("61ff1a"), Hex("02")), 1);

    LoadMassInfo(a.ed.get(), ma, true, true);
    EXPECT_TRUE(ma->MassStr == longText + eof);
    EXPECT_EQ(ma->LineInfo, std::vector<TLineInfos>(30001, 3));
    LoadMassInfo(b.ed.get(), mb, true, true);
    EXPECT_EQ(mb->MassStr, QStringLiteral("aあ") + eof);
    EXPECT_EQ(mb->LineInfo, (std::vector<TLineInfos>{1}));

    // The box about the invalid byte of c loads a and b again before c's flags are read.
    struct LoadsOthers : IMessagePresenter {
        std::function<void()> also;
        int shown = 0;
        // Creating the object installs it as the presenter and remembers the one before, which the
        // destructor puts back. The members above are initialised first, so they are ready once
        // boxes can arrive.
        IMessagePresenter* previous = SetMessagePresenter(this);
        ~LoadsOthers() override { SetMessagePresenter(previous); }
        int Present(const TMessageRequest& r) override {
            ++shown;
            if (also) also();
            // Answers with the request's default button, so the load goes on without waiting for a
            // user.
            return MsgDlgBtnResult(r.DefaultButton);
        }
    } boxes;
    // Emptying both blocks forces real reads inside the box. The files of a and b are valid UTF-8
    // and raise no box of their own, so this does not call itself again and the count stays at 1.
    boxes.also = [&] {
        ma->MassStr.clear();
        ma->LineInfo.clear();
        mb->MassStr.clear();
        mb->LineInfo.clear();
        LoadMassInfo(a.ed.get(), ma, true, true);
        LoadMassInfo(b.ed.get(), mb, true, true);
    };
    LoadMassInfo(c.ed.get(), mc, true, true);
    EXPECT_EQ(boxes.shown, 1);
    EXPECT_EQ(mc->MassStr, QStringLiteral("a\uFFFD") + eof);
    EXPECT_EQ(mc->LineInfo, (std::vector<TLineInfos>{2}));
    EXPECT_TRUE(ma->MassStr == longText + eof);
    EXPECT_EQ(ma->LineInfo, std::vector<TLineInfos>(30001, 3));
    EXPECT_EQ(mb->MassStr, QStringLiteral("aあ") + eof);
    EXPECT_EQ(mb->LineInfo, (std::vector<TLineInfos>{1}));
}

TEST(SwapFiles, ZippedBlockRoundTrip)
{
    TestDoc d;
    d.c->C_WorkFileCharCode = ccUTF8;
    d.c->C_Compressed = true;
    PStrMass m = d.c->C_Lines->Get(0);
    const QString text = QStringLiteral("圧縮") + QChar(0x0D) + QStringLiteral("zip") + QChar(0xFFFF);
    m->MassStr = text;
    m->CharCount = int32_t(text.size());
    m->LineCount = m->ReturnCount = 2;
    m->LineInfo = {3, 3};
    MassChanged(m);
    DeleteMassInfo(d.ed.get(), m);
    const QString name = GetWorkStrFileName(d.c, m->MassFileNameNum, false);
    // Only the archive may remain: the name's last four characters, ".wrk", give way to ".zip" and
    // no loose file is left beside it.
    EXPECT_FALSE(QFileInfo::exists(name));
    EXPECT_TRUE(QFileInfo::exists(name.chopped(4) + QStringLiteral(".zip")));
    EXPECT_TRUE(DoLoadMassInfo(d.ed.get(), 1) == false);  // outside the blocks
    // The entry -1 matches no block. Emptying the list would not do the same, because an empty
    // list has a meaning of its own.
    d.c->C_CurrentUsingStrMasses = {-1};  // no block is kept resident
    EXPECT_TRUE(DoLoadMassInfo(d.ed.get(), 0));
    EXPECT_EQ(m->MassStr, text);
    EXPECT_EQ(m->LineInfo, (std::vector<TLineInfos>{3, 3}));
}

TEST(SwapFiles, FlagWritesOfZippedBlocksReachTheArchive)
{
    TestDoc d;
    d.c->C_WorkFileCharCode = ccShift_JIS;
    d.c->C_Compressed = true;
    PStrMass m = d.c->C_Lines->Get(0);
    const QString text = QStringLiteral("ab") + QChar(0x7F) + QChar(0xFFFF);
    m->MassStr = text;
    m->CharCount = 4;
    m->LineCount = m->ReturnCount = 2;
    m->LineInfo = {3, 3};
    MassChanged(m);
    DeleteMassInfo(d.ed.get(), m);
    const QString name = GetWorkStrFileName(d.c, m->MassFileNameNum, false);
    // Drops the resident text and flags and loads both again, so the flags returned are those in
    // the archive. It also checks that rewriting the flags has not damaged the text stored with
    // them.
    auto flagsOnDisk = [&] {
        m->MassStr.clear();
        m->LineInfo.clear();
        LoadMassInfo(d.ed.get(), m, true, true);
        EXPECT_EQ(m->MassStr, text);
        return m->LineInfo;
    };

    // A write of the flags alone, the text not resident (a line mark set).
    m->MassStr.clear();
    LoadMassInfo(d.ed.get(), m, false, true);
    m->LineInfo = {7, 3};
    // Saving the flags alone must update the archive itself. A loose file left under the plain
    // name would be a second copy of the block, out of step with the archive.
    ASSERT_TRUE(SaveMassInfo(d.ed.get(), m, false, true));
    EXPECT_FALSE(QFileInfo::exists(name));
    EXPECT_EQ(flagsOnDisk(), (std::vector<TLineInfos>{7, 3}));

    // Clearing the edited marks when the undo history is reset.
    m->MassStr.clear();
    m->LineInfo.clear();
    m->MassInfo |= MI_BIT(miResetUndo);
    LoadMassInfo(d.ed.get(), m, true, true);
    EXPECT_EQ(m->LineInfo, (std::vector<TLineInfos>{3, 3}));
    // The check before this one sees only the flags in memory; reading them again proves that the
    // cleared marks were written back too.
    EXPECT_EQ(flagsOnDisk(), (std::vector<TLineInfos>{3, 3}));
}

TEST(Blocks, ResidentSetDecidesRelease)
{
    TestDoc d;
    // True means that the block may be released: block 0 is kept, block 1 is not in the set, and
    // without a record nothing holds a block back.
    EXPECT_FALSE(DoDeleteMass(d.c, 0));  // block 0 is in the resident set at creation
    EXPECT_TRUE(DoDeleteMass(d.c, 1));
    EXPECT_TRUE(DoDeleteMass(nullptr, 0));
    d.c->C_CurrentUsingStrMasses.clear();  // an empty set follows the progress window's flag
    EXPECT_FALSE(DoDeleteMass(d.c, 0));
    EXPECT_TRUE(GetNextStrFromMassStr(d.ed.get(), 0, 5).isEmpty());
}

TEST(Blocks, WideCharThroughTheCurrentLineBuffer)
{
    TCommonData c;
    const QString block = QStringLiteral("ab") + QChar(0x7F) + QStringLiteral("cd") + QChar(0x7F) + QStringLiteral("ef");
    c.C_CalcMassStr = &block;
    c.C_IsCalcStrMass = true;
    // Positions count from 1 in the text as edited. The current line with its line end fills 4 to
    // 8 and is read from C_CurLineStr; 1 to 3 come straight from the block. Past 8 the two added
    // characters are taken off again: position 9 is the block's position 7, the "e".
    c.C_CurLineTopMassCharIndex = 4;
    c.C_CurLineEndMassCharIndex = 8;  // the current line "cXYd" replaces "cd" (+2)
    c.C_CalcModified = 2;
    c.C_CurLineStr = QStringLiteral("cXYd") + QChar(0x7F);
    const QString seen = QStringLiteral("ab") + QChar(0x7F) + QStringLiteral("cXYd") + QChar(0x7F) + QStringLiteral("ef");
    for (int i = 1; i <= seen.size(); ++i) EXPECT_EQ(GetWideCharFromMassStr(&c, i), seen.at(i - 1).unicode()) << i;
}

}  // namespace
