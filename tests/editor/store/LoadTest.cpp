// Loading files into blocks: line ends, control codes, byte-order marks, chunk and line-length
// boundaries, parts, cancelling, and a document swapped out and in again.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <cerrno>

#include "EditProgressF.h"
#include "Editors_Datas.h"
#include "platform/CodePages.h"
#include "Editors_Lines.h"
#include "Editors_Save.h"
#include "M_ChangeCharCodes.h"
#include "M_FileNames.h"
#include "platform/FileWriter.h"
#include "ScriptedResponder.h"
#include "StoreTestUtil.h"
#include "platform/Tuning.h"

namespace {

// In a block's text one unit, 0x7F, stands for a CR LF pair, while a lone CR or LF stays as
// itself. 0xFFFF is the sentinel that ends a document. It takes part in the character and line
// counts, so expected sizes are one higher than the visible text. Since 0x7F is taken, a DEL from
// a file can't be kept in the text.
const QChar CRLF(0x7F), EOFC(0xFFFF);

TEST(Load, ShiftJisBlockBytesAndCounts)
{
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes("a\r\nb", ccShift_JIS, 123));
    ASSERT_EQ(d.c->C_Lines->Count(), 1);
    PStrMass m = d.c->C_Lines->Get(0);
    EXPECT_TRUE(m->MassStr.isEmpty());  // every block starts swapped out
    // The four characters are a, the one-unit CR LF, b and the sentinel. The sentinel also closes
    // a line, which makes two line ends and two lines out of a file with a single CR LF.
    EXPECT_EQ(m->CharCount, 4);
    EXPECT_EQ(m->ReturnCount, 2);
    EXPECT_EQ(m->LineCount, 2);
    // The swap file starts with the length 4 as a little-endian 32-bit number. The four text bytes
    // 61 7f 62 1a follow, with the sentinel stored as 1a, and then two more bytes, as many as
    // LineCount. Blocks are read back from this layout, so a change to the writer has to be
    // matched in the reader.
    EXPECT_EQ(testsupport::ReadFile(GetWorkStrFileName(d.c, m->MassFileNameNum, false)).toHex(),
              QByteArray("04000000617f621a0303"));
    EXPECT_EQ(d.Text(), QStringLiteral("a") + CRLF + QStringLiteral("b") + EOFC);
    // The C_Last fields hold the last index, not a count: two lines give 1 and four characters
    // give 3.
    EXPECT_EQ(d.c->C_LastLine, 1);
    EXPECT_EQ(d.c->C_LastReturnCharY, 1);
    EXPECT_EQ(d.c->C_LastCharIndex, 3);
    EXPECT_EQ(d.c->C_CurrentLineEndCodeType, leCRLF);
    EXPECT_FALSE(QFileInfo::exists(d.work + QStringLiteral("/OpenFileInfo.wrk")));
}

TEST(Load, LineEndCodeSets)
{
    struct Row {
        // The decimal digits say what CR LF, a lone CR and a lone LF become, in this order, where
        // 1 is CR LF, 2 is CR and 3 is LF. So 123 keeps each as it is, and 323 turns CR LF into LF
        // and leaves the other two alone. The value -10 gives the same text as 111.
        int32_t set;
        QString expect;
    };
    const QString lf(QChar(0x0A)), cr(QChar(0x0D));
    const Row rows[] = {
        {123, QStringLiteral("a") + CRLF + QStringLiteral("b") + cr + QStringLiteral("c") + lf + QStringLiteral("d")},
        {111, QStringLiteral("a") + CRLF + QStringLiteral("b") + CRLF + QStringLiteral("c") + CRLF + QStringLiteral("d")},
        {-10, QStringLiteral("a") + CRLF + QStringLiteral("b") + CRLF + QStringLiteral("c") + CRLF + QStringLiteral("d")},
        {323, QStringLiteral("a") + lf + QStringLiteral("b") + cr + QStringLiteral("c") + lf + QStringLiteral("d")},
        {333, QStringLiteral("a") + lf + QStringLiteral("b") + lf + QStringLiteral("c") + lf + QStringLiteral("d")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.set);
        TestDoc d;
        ASSERT_TRUE(d.LoadBytes("a\r\nb\rc\nd", ccShift_JIS, r.set));
        EXPECT_EQ(d.Text(), r.expect + EOFC);
    }
}

TEST(Load, ControlCodes)
{
    struct Row {
        TCharacterCodeType code;
        QByteArray bytes;
        // Bits that keep control codes: 1 keeps C0 codes such as the form feed, 2 keeps C1 codes
        // such as U+0085, and 0 drops both. DEL goes even with bit 1 set, because 0x7F in the text
        // would read as a line end.
        uint8_t ctrl;
        QString expect;
    };
    const Row rows[] = {
        // DEL disappears, TAB stays, a form feed only with C0 kept
        {ccShift_JIS, "a\x7f\tb\x0c", 0, QStringLiteral("a\tb")},
        {ccShift_JIS, "a\x7f\tb\x0c", 1, QStringLiteral("a\tb\x0c")},
        // C1 in UTF-8 text: dropped unless kept
        {ccUTF8, "x\xc2\x85y", 0, QStringLiteral("xy")},
        {ccUTF8, "x\xc2\x85y", 2, QStringLiteral("x") + QChar(0x85) + QStringLiteral("y")},
        // Shift_JIS lead bytes in the C1 range are characters
        {ccShift_JIS, "\x82\xa0", 0, QStringLiteral("あ")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.bytes.toHex().toStdString());
        TestDoc d;
        ASSERT_TRUE(d.LoadBytes(r.bytes, r.code, 123, r.ctrl));
        EXPECT_EQ(d.Text(), r.expect + EOFC);
    }
}

TEST(Load, EncodingsAndByteOrderMarks)
{
    struct Row {
        TCharacterCodeType code;
        QByteArray bytes;
        // The work files don't use the file's own encoding. The UTF-16 forms, big-endian included,
        // end up as UTF-16LE, UTF-8 stays UTF-8, and EUC-JP and JIS go through Shift_JIS. The text
        // is the same for every row, so a byte-order mark that slipped into it would show at once.
        TCharacterCodeType work;
    };
    const Row rows[] = {
        {ccUTF16LE_BOM, QByteArray::fromHex("fffe4230 0d000a00 6100"), ccUTF16LE_BOM},
        {ccUTF16LE, QByteArray::fromHex("4230 0d000a00 6100"), ccUTF16LE_BOM},
        {ccUTF16BE_BOM, QByteArray::fromHex("feff3042 000d000a 0061"), ccUTF16LE_BOM},
        {ccUTF8_BOM, QByteArray::fromHex("efbbbf e38182 0d0a 61"), ccUTF8},
        {ccUTF8, QByteArray::fromHex("e38182 0d0a 61"), ccUTF8},
        {ccEUC_JP, QByteArray::fromHex("a4a2 0d0a 61"), ccShift_JIS},
        {ccJIS, QByteArray::fromHex("1b244224221b2842 0d0a 61"), ccShift_JIS},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.code));
        TestDoc d;
        ASSERT_TRUE(d.LoadBytes(r.bytes, r.code, 123));
        EXPECT_EQ(d.c->C_WorkFileCharCode, r.work);
        EXPECT_EQ(d.Text(), QStringLiteral("あ") + CRLF + QStringLiteral("a") + EOFC);
    }
}

TEST(Load, Utf16FileShorterThanTwoBytesIsAnEmptyDocument)
{
    // A single byte is half a UTF-16 unit and gives no character. The result is still one block
    // that holds the sentinel, so the last line is 0 and not -1.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("a")}) {
        TestDoc d;
        ASSERT_TRUE(d.LoadBytes(bytes, ccUTF16LE, 123));
        ASSERT_EQ(d.c->C_Lines->Count(), 1);
        EXPECT_EQ(d.Text(), QString(EOFC));
        EXPECT_EQ(d.c->C_LastLine, 0);
    }
}

TEST(Load, CrLfSplitByChunkBoundaryIsOneLineEnd)
{
    plat::ScopedTuning tuning;
    // Counted in fours the units fall into "abc\r", "\ndef" and "\r\r\n". The first cut separates
    // a CR from its LF, so a CR at the end of a chunk can't be judged until the next unit is
    // known. The later "\r\r\n" has to give a lone CR followed by one CR LF.
    plat::Tuned().LoadChunkUnits = 4;
    for (TCharacterCodeType code : {ccShift_JIS, ccUTF8, ccUTF16LE}) {
        SCOPED_TRACE(int(code));
        TestDoc d;
        QByteArray bytes = "abc\r\ndef\r\r\n";
        if (code == ccUTF16LE) {
            const QString s = QString::fromLatin1(bytes);
            // The units are copied as they lie in memory, which is UTF-16LE on a little-endian
            // machine. The size is doubled because QString counts units and not bytes.
            bytes = QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
        }
        ASSERT_TRUE(d.LoadBytes(bytes, code, 123));
        EXPECT_EQ(d.Text(), QStringLiteral("abc") + CRLF + QStringLiteral("def") + QChar(0x0D) + CRLF + EOFC);
    }
}

TEST(Load, LineLongerThanTheLimitAndTheChunkIsBrokenNeverCut)
{
    plat::ScopedTuning tuning;
    plat::Tuned().LoadChunkUnits = 1000000;  // the line is longer than a chunk and has no line end
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes(QByteArray(3000000, 'x'), ccShift_JIS, 123));
    const QString text = d.Text();
    // 3,000,000 letters, one inserted CR and the sentinel. The break comes after 2,097,151
    // letters, inside the third chunk, so the running line length has to be carried from chunk to
    // chunk. Nothing is lost: the letters are counted again below.
    ASSERT_EQ(text.size(), 3000002);
    EXPECT_EQ(text.indexOf(QChar(0x0D)), 2097151);
    EXPECT_EQ(text.count(QChar(u'x')), 3000000);
    EXPECT_EQ(text.back(), EOFC);
    EXPECT_EQ(d.c->C_LastReturnCharY, 1);
    EXPECT_EQ(d.c->C_LastCharIndex, 3000001);
}

TEST(Load, BrokenLineTakesARealLfAsCrLf)
{
    plat::ScopedTuning tuning;
    // With a limit of 3, "abc" is full when the real LF arrives. That LF serves as the break and
    // becomes CR LF, although the set 123 would otherwise keep it as LF. "def" is full with no
    // line end after it, so a CR is inserted before "gh".
    plat::Tuned().LoadMaxLineLength = 3;
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes("abc\ndefgh", ccShift_JIS, 123));
    EXPECT_EQ(d.Text(), QStringLiteral("abc") + CRLF + QStringLiteral("def") + QChar(0x0D) + QStringLiteral("gh") + EOFC);
}

TEST(Load, JisLineLongerThanAChunkKeepsItsMode) {
    // 日本語 twenty times in the kanji mode, then ASCII, half-width katakana, a line end and a line.
    QByteArray kanji;
    QString kanjiText;
    for (int i = 0; i < 20; ++i) {
        // These six bytes are plain ASCII values and mean three kanji only while the mode set by
        // the escape lasts. A chunk that forgot the mode of the chunk before it would read them as
        // letters.
        kanji += "\x46\x7c\x4b\x5c\x38\x6c";
        kanjiText += QStringLiteral("日本語");
    }
    const QByteArray file = "ab\x1b$B" + kanji + "\x1b(Bcd\x1b(I\x31\x32\x1b(B\r\nx";
    const QString expect = QStringLiteral("ab") + kanjiText + QStringLiteral("cdｱｲ") + CRLF + u'x' + EOFC;
    plat::ScopedTuning tuning;
    // The small sizes cut at awkward places. With 4 the first chunk is "ab", ESC and "$", so the
    // escape itself is split from its "B"; with 5 the cut falls right behind the escape, and the
    // odd sizes can also split two-byte characters. The last size takes the whole file at once and
    // serves as the reference.
    for (int32_t chunk : {4, 5, 7, 16, 61, 4194303}) {
        SCOPED_TRACE(chunk);
        plat::Tuned().LoadChunkUnits = chunk;
        TestDoc d;
        ASSERT_TRUE(d.LoadBytes(file, ccJIS, 123));
        EXPECT_EQ(d.Text(), expect);
    }
}

TEST(Load, FullWorkDiskFailsTheLoadAndLeavesAnEmptyDocument) {
    QByteArray text;
    for (int i = 0; i < 12; ++i)
        text += "line " + QByteArray::number(i) + "\r\n";
    // What a load that succeeds writes: the swap files, whose length field is written twice (empty
    // first, as the text goes out while it is read), and one 17-byte table record per block.
    int64_t total = 0;
    {
        TestDoc probe;
        // Each line takes seven characters in memory, six letters and one unit for CR LF, so
        // twelve lines in blocks of about 20 characters give the three or more blocks demanded
        // below. Several blocks are needed for a failure to fall between two of them.
        probe.c->C_StrMassLength = 20;
        ASSERT_TRUE(probe.LoadBytes(text, ccShift_JIS));
        // For each block this adds the swap file's size, 4 bytes for the second writing of its
        // length field and 17 for its table record. The sum must be exact: the round with budget
        // equal to total has to succeed, and the round with one byte less has to fail. A change to
        // either format changes these numbers.
        for (int32_t k = 0; k < probe.c->C_Lines->Count(); ++k)
            total += QFileInfo(GetWorkStrFileName(probe.c, probe.c->C_Lines->Get(k)->MassFileNameNum, false))
                         .size() +
                     4 + 17;
        ASSERT_GE(probe.c->C_Lines->Count(), 3);
    }
    const QString src = testsupport::PathInHome(QStringLiteral("in/source.txt"));
    testsupport::WriteFile(src, text);
    // Every budget short of that fails: in a swap file, in a table record, or between them.
    for (int64_t budget = 0; budget <= total; ++budget) {
        SCOPED_TRACE(budget);
        ScriptedResponder responder;
        TestDoc d;
        // The work folder is emptied and made anew, so that the files found in Dir1 further down
        // can come from this round alone.
        QDir(d.work).removeRecursively();
        QDir().mkpath(d.work);
        d.c->C_StrMassLength = 20;
        d.c->C_CurrentFileName = src;
        bool ok;
        {
            // The write fault ends with this inner scope. The SaveFile further down therefore
            // doesn't run under it, and what keeps it from writing is the state the failed load
            // left behind.
            plat::ScopedWriteFault fault(budget);
            ok = d.Load(src, ccShift_JIS);
        }
        if (budget == total) {
            EXPECT_TRUE(ok);
            EXPECT_FALSE(d.c->C_OpenError);
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(d.c->C_OpenError);
        ASSERT_FALSE(responder.Shown.empty());
        EXPECT_TRUE(
            responder.Shown.front().Text.contains(QStringLiteral("ディスクに十分な空き領域がありません")));
        EXPECT_EQ(d.Text(), QString(EOFC));
        EXPECT_TRUE(QDir(d.work + QStringLiteral("/Dir1")).entryList(QDir::Files).isEmpty())
            << QDir(d.work + QStringLiteral("/Dir1")).entryList(QDir::Files).join(u' ').toStdString();
        // The empty document never replaces the file it failed to load.
        SaveFile(d.ed.get(), ccShift_JIS, 123, 0, src, GetUseSaveFileSize(d.ed.get()), false, true);
        // src is both the document's current file and the target of the save. Had the save gone
        // through, the user's text would have been replaced by an empty document.
        EXPECT_FALSE(d.c->C_FileSaved);
        EXPECT_EQ(testsupport::ReadFile(src), text);
    }
}

TEST(Load, TextThatWouldBeWrittenInAnotherFormIsToldOnce) {
    const struct {
        const char* what;
        QByteArray bytes;
        TCharacterCodeType code;
        // True where decoding the bytes and encoding the result would not give the same bytes
        // again. Code page 932 holds some characters under two codes: 87 90 and 81 E0 are both the
        // sign U+2252, which is written as 81 E0, so the first is told and the second isn't.
        bool told;
    } rows[] = {
        {"NEC-selected IBM code read as an IBM code's character", "\xED\x40", ccShift_JIS, true},
        {"NEC code read as a JIS character", "\x87\x90", ccShift_JIS, true},
        {"NEC-selected IBM not sign", "\xEE\xF9", ccShift_JIS, true},
        {"IBM code read as a NEC code's character", "\xFA\x4A", ccShift_JIS, true},
        {"unassigned code", "\x85\x40", ccShift_JIS, true},
        {"ordinary kana and its JIS sign", "\x82\xA0\x81\xE0", ccShift_JIS, false},
        {"stray byte in UTF-8", "a\xC3(b", ccUTF8, true},
        {"valid UTF-8", "\xE3\x81\x82", ccUTF8, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ScriptedResponder responder;
        TestDoc d;
        // Such small blocks, together with the odd bytes standing on two lines, spread the finding
        // over more than one block. There must be one message per document and not one for each
        // block or place.
        d.c->C_StrMassLength = 4;
        ASSERT_TRUE(d.LoadBytes("x\r\n" + row.bytes + "\r\n" + row.bytes + "\r\ny", row.code));
        ASSERT_GE(d.c->C_Lines->Count(), 2);
        // The load tells, naming the file; reading the blocks does not tell again.
        EXPECT_EQ(responder.Shown.size(), row.told ? 1u : 0u);
        // Reading the text brings in every block and decodes it again. Doing so twice shows that
        // neither the first reading nor a repeated one adds a message.
        d.Text();
        d.Text();
        EXPECT_EQ(responder.Shown.size(), row.told ? 1u : 0u);
        EXPECT_EQ(d.c->C_LoadInexact, row.told ? LIX_Undecodable : 0);
    }
}

TEST(Load, PartFromOffset100EndsWithTheLineOfItsLastByte)
{
    QByteArray bytes;
    for (int i = 0; i < 40; ++i) bytes += QByteArray::number(1000 + i) + "-line\r\n";  // 11 bytes a line
    const QString p = testsupport::PathInHome(QStringLiteral("in/part.txt"));
    testsupport::WriteFile(p, bytes);
    // With chunks of 40 the 50 bytes of the part don't fit into one chunk, so the skipping at the
    // start and the finishing at the end must also work when they fall into different reads.
    for (int chunk : {4194303, 40}) {
        SCOPED_TRACE(chunk);
        plat::ScopedTuning tuning;
        plat::Tuned().LoadChunkUnits = chunk;
        TestDoc d;
        // Offset 100 lies in line 9 (bytes 99..109); the part's last byte 149 lies in line 13 (143..153).
        ASSERT_TRUE(d.Load(p, ccShift_JIS, 123, 0, 100, 50));
        QString expect;
        for (int i = 10; i <= 13; ++i) expect += QString::number(1000 + i) + QStringLiteral("-line") + CRLF;
        EXPECT_EQ(d.Text(), expect + EOFC);
    }
}

// A part that begins where a line begins keeps that line: the last part of a file whose tail is only
// a few bytes shows them, whatever ended the line before and whatever the tail's characters are.
TEST(Load, PartFromALineStartKeepsItsFirstLine)
{
    struct Row {
        const char* what;
        TCharacterCodeType code;
        const char* headEnd;  // the line end of the line before the part
        QString tail;         // the part: the file's last characters
        QString expect;
    };
    const QString dd = QStringLiteral("\uFF24\uFF24");  // two full-width D
    const Row rows[] = {
        {"one byte", ccShift_JIS, "\r\n", QStringLiteral("D"), QStringLiteral("D")},
        {"a line without line end", ccShift_JIS, "\r\n", QStringLiteral("DDDD"), QStringLiteral("DDDD")},
        {"a line with CR LF", ccShift_JIS, "\r\n", QStringLiteral("DDDD\r\n"), QStringLiteral("DDDD") + CRLF},
        {"after an LF", ccShift_JIS, "\n", QStringLiteral("DDDD"), QStringLiteral("DDDD")},
        {"after a lone CR", ccShift_JIS, "\r", QStringLiteral("DDDD"), QStringLiteral("DDDD")},
        {"inside a CR LF split by the offset", ccShift_JIS, "\r", QStringLiteral("\nDDDD\r\n"),
         QStringLiteral("DDDD") + CRLF},
        {"Shift_JIS double bytes", ccShift_JIS, "\r\n", dd + QStringLiteral("\r\n"), dd + CRLF},
        {"UTF-8 three bytes", ccUTF8, "\r\n", dd, dd},
        {"UTF-16 units", ccUTF16LE, "\r\n", dd, dd},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        QString head;
        for (int i = 0; i < 40; ++i) head += QStringLiteral("%1-line\r\n").arg(1000 + i);
        // Takes the CR LF off the last head line, so that the row's own line end can stand
        // directly before the part.
        head.chop(2);
        head += QLatin1String(r.headEnd);
        auto encode = [&](const QString& text) {
            if (r.code == ccUTF16LE) return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
            if (r.code == ccUTF8) return text.toUtf8();
            return plat::EncodeCodePage(plat::CP_SJIS, text);
        };
        const QByteArray bytes = encode(head + r.tail);
        const QString p = testsupport::PathInHome(QStringLiteral("in/tail.txt"));
        testsupport::WriteFile(p, bytes);
        // The part's offset is in bytes of the encoded file, hence the size of the encoded head.
        // The head is 440 characters when it ends in CR LF, which is offset 440 in Shift_JIS and
        // 880 in UTF-16.
        const int64_t start = encode(head).size();
        for (int chunk : {4194303, 40}) {
            SCOPED_TRACE(chunk);
            plat::ScopedTuning tuning;
            plat::Tuned().LoadChunkUnits = chunk;
            TestDoc d;
            // The length of 1 MiB reaches far beyond the end of the file, so the part is cut off
            // there. For the row split between CR and LF, the part begins with the LF that belongs
            // to the line before; it must vanish without showing an empty line.
            ASSERT_TRUE(d.Load(p, r.code, 123, 0, start, 1 << 20));
            EXPECT_EQ(d.Text(), r.expect + EOFC);
        }
    }
}

// A progress window that the user stops at its second report.
class StoppingProgress : public TEditProgressForm {
public:
    void SetProgressStep(int64_t step) override
    {
        TEditProgressForm::SetProgressStep(step);
        // Clearing Result is the stop signal to the load. It is cleared again at every later step,
        // so the request can't get lost if the load reports once more before it stops.
        if (++Steps >= 2) Result = false;
    }
    int Steps = 0;
};

TEST(Load, CancelKeepsWhatWasReadEndedBySentinel)
{
    QByteArray bytes;
    for (int i = 0; i < 200; ++i) bytes += "line " + QByteArray::number(i) + "\n";
    TestDoc d;
    // Small blocks make the load finish some of them before the stop arrives. With large blocks
    // there would be nothing read to keep.
    d.ed->SetStrMassLengthPower(20);
    StoppingProgress progress;
    progress.StartProgress(nullptr, {}, {}, bytes.size(), 1, true, true, fpRead, 0);
    const QString p = testsupport::PathInHome(QStringLiteral("in/cancel.txt"));
    testsupport::WriteFile(p, bytes);
    // A load the user stopped still returns true: it leaves a usable, shortened document and is no
    // error.
    ASSERT_TRUE(d.Load(p, ccShift_JIS, 123, 0, 0, -1, &progress));
    const QString text = d.Text();
    EXPECT_EQ(text.back(), EOFC);
    EXPECT_LT(text.size(), bytes.size());
    QString full = QString::fromLatin1(bytes);
    full.replace(u'\n', QChar(0x0A));
    // The last character is the sentinel, which the file doesn't have. What comes before it must
    // be an unbroken beginning of the file.
    EXPECT_TRUE(full.startsWith(text.chopped(1)));
    EXPECT_EQ(d.c->C_Lines->Count(), 3);  // two finished blocks, the third holds only the sentinel
}

TEST(Load, JoinedFilesReadInOrder)
{
    TestDoc d;
    const QString a = testsupport::PathInHome(QStringLiteral("in/a.txt"));
    const QString b = testsupport::PathInHome(QStringLiteral("in/b.txt"));
    testsupport::WriteFile(a, "one\r\n");
    testsupport::WriteFile(b, QByteArray::fromHex("e38182 0a"));
    TSerialFilesInfo info;
    // Each entry carries its own encoding and line-end set. The second names a file that was never
    // written: it is skipped, and the files around it are joined without a gap or a message of
    // failure in the result.
    info.SF_SerialFiles = {{a, ccShift_JIS, 123}, {testsupport::PathInHome(QStringLiteral("in/gone.txt")), ccShift_JIS, 123},
                           {b, ccUTF8, 123}};
    EditorsDatas().UseSerialFilesInfo = &info;
    const bool ok = d.Load(QString(), ccShift_JIS);
    // The global points at a local variable, so it is cleared before anything can leave the
    // function. ASSERT_TRUE returns on failure, which is why the result is kept in ok and checked
    // afterwards.
    EditorsDatas().UseSerialFilesInfo = nullptr;
    ASSERT_TRUE(ok);
    EXPECT_EQ(d.Text(), QStringLiteral("one") + CRLF + QStringLiteral("あ") + QChar(0x0A) + EOFC);
}

// A document of many blocks, each swapped out and in again, equals the file.
TEST(Load, EveryBlockSwappedOutAndInEqualsTheFile)
{
    QString source;
    for (int i = 0; i < 300; ++i) source += QStringLiteral("行%1 日本語テキスト\r\n").arg(i);
    const QByteArray bytes = plat::EncodeCodePage(plat::CP_SJIS, source);
    for (TCharacterCodeType work : {ccShift_JIS, ccUTF8, ccUTF16LE_BOM}) {
        SCOPED_TRACE(int(work));
        TestDoc d;
        d.ed->SetStrMassLengthPower(200);
        d.c->C_WorkFileCharCode = ccNone;
        const QString p = testsupport::PathInHome(QStringLiteral("in/many.txt"));
        testsupport::WriteFile(p, bytes);
        // The work code is fixed by the setting before the load.
        d.c->C_Lines->Clear();
        // The empty document made by TestDoc is taken apart before a new one is loaded: its
        // blocks, the used swap-file numbers and the last indexes. An index of -1 means there is
        // nothing yet, as 0 would already be the first line or character.
        d.c->C_UseMassNumes->SetBoolsLength(0);
        d.c->C_LastLine = d.c->C_LastReturnCharY = d.c->C_LastCharIndex = d.c->C_LastMassFileNameNum = -1;
        // The setting is 1 for Shift_JIS, 2 for UTF-16 and 3 for UTF-8. The source is a Shift_JIS
        // file in all three rounds, so the last two also convert while loading.
        SetWorkFileCharCodeType(d.c, work == ccShift_JIS ? 1 : work == ccUTF16LE_BOM ? 2 : 3);
        // Open_OpenFile and Close_OpenFile enclose both the load and SetLinesInfoFromFile. The
        // block list is looked at after all four calls are done.
        Open_OpenFile(d.ed.get());
        ASSERT_TRUE(LoadAllFile(d.ed.get(), p, ccShift_JIS, 123, 0, false, 0, -1, false, nullptr));
        SetLinesInfoFromFile(d.ed.get());
        Close_OpenFile(d.ed.get());
        ASSERT_GT(d.c->C_Lines->Count(), 10);
        d.c->C_CurrentUsingStrMasses = {-1};  // no block is kept resident
        EXPECT_EQ(d.Text(), Coded(source));
        // Every block resident, marked changed, released (written) and read again.
        for (int32_t i = 0; i < d.c->C_Lines->Count(); ++i) {
            // The result true means that this call brought the block into memory, so the caller
            // has to release it again.
            ASSERT_TRUE(DoLoadMassInfo(d.ed.get(), i));
            PStrMass m = d.c->C_Lines->Get(i);
            EXPECT_EQ(m->MassStr.size(), m->CharCount);
            // The mark makes the release write the block out. The second comparison of the whole
            // text then reads files written by the release and no longer those written by the
            // load.
            MassChanged(m);
            DeleteMassInfo(d.ed.get(), m);
            EXPECT_TRUE(m->MassStr.isEmpty());
        }
        EXPECT_EQ(d.Text(), Coded(source));
        int64_t chars = 0;
        for (int32_t i = 0; i < d.c->C_Lines->Count(); ++i) chars += d.c->C_Lines->Get(i)->CharCount;
        // The counts of all blocks together include the sentinel, so their sum less one is the
        // index of the last character.
        EXPECT_EQ(chars - 1, d.c->C_LastCharIndex);
    }
}

// Long runs without control codes are counted by whole blocks of bytes: lead and trail bytes that
// look alike (trail bytes in the lead ranges, runs of them across block edges), half-width kana,
// characters of two to four UTF-8 bytes and a C2 lead byte must count as a character walk counts them.
TEST(Load, LongRunsCountEveryCharacter)
{
    const QString pieces[] = {QStringLiteral("表ソ能"), QStringLiteral("ｱｲｳｴｵ"), QStringLiteral("abc"),
                              QStringLiteral("日本語"), QStringLiteral("ー"), QStringLiteral("\u00e9\u00a2")};
    QString sjis, utf8;
    // A fixed seed gives the same text in every run, so a failure can be repeated.
    uint32_t seed = 7;
    for (int line = 0; line < 40; ++line) {
        QString l;
        for (int k = 0; k < 30 + line * 7; ++k) {
            // The unsigned product wraps at 32 bits, which is well defined. From 7 the first step
            // gives 3429651764; shifted right by 16 that is 52332, and the remainder by 5 is 2, so
            // the text begins with "abc". The upper bits are used because the lower bits of such a
            // generator repeat after few steps.
            seed = seed * 1103515245u + 12345u;
            // The remainder by 5 leaves out the sixth piece, which holds U+00E9, a character
            // without a Shift_JIS code. It is added by hand to the UTF-8 text alone.
            l += pieces[(seed >> 16) % 5];
        }
        sjis += l + QStringLiteral("\r\n");
        // U+00A2 is C2 A2 in UTF-8 and shares its lead byte with the C1 codes, yet must be counted
        // and kept. U+1F600 is one character of four bytes but two UTF-16 units, and the counts
        // compared below are in units.
        utf8 += l + pieces[5] + QString::fromUcs4(U"\U0001F600") + l + QStringLiteral("\r\n");
    }
    struct Row {
        QString text;
        int cp;
        TCharacterCodeType code;
    };
    for (const Row& r : {Row{sjis, plat::CP_SJIS, ccShift_JIS}, Row{utf8, plat::CP_UTF8, ccUTF8}}) {
        SCOPED_TRACE(int(r.code));
        TestDoc d;
        ASSERT_TRUE(d.LoadBytes(plat::EncodeCodePage(r.cp, r.text), r.code));
        EXPECT_EQ(d.Text(), Coded(r.text));
        int64_t chars = 0;
        for (int32_t i = 0; i < d.c->C_Lines->Count(); ++i) chars += d.c->C_Lines->Get(i)->CharCount;
        EXPECT_EQ(chars, Coded(r.text).size());
    }
}

// An exception in the character walk (here a failing disk under the swap files) is reported, then
// the user is told that the file may be in another encoding; the document is left empty.
TEST(Load, FailedWalkShowsTheWrongEncodingMessage)
{
    QByteArray bytes;
    for (int i = 0; i < 50; ++i) bytes += "line " + QByteArray::number(i) + "\r\n";
    ScriptedResponder boxes;
    TestDoc d;
    d.ed->SetStrMassLengthPower(20);
    const QString p = testsupport::PathInHome(QStringLiteral("in/walk.txt"));
    testsupport::WriteFile(p, bytes);
    {
        // The first write fails with an I/O error and not with a full disk. This matters for the
        // messages: a full disk gives a single box that says nothing about the encoding, while
        // other failures are followed by the advice to try another one.
        plat::ScopedWriteFault fault(0, EIO);
        EXPECT_FALSE(d.Load(p, ccEUC_JP));
    }
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_TRUE(boxes.Shown[0].Text.contains(QStringLiteral("Editors_Assist -> LoadAllFile -> _LoadAsSJis\r\n")))
        << boxes.Shown[0].Text.toStdString();
    EXPECT_EQ(boxes.Shown[1].Text, GetMsg_Dir_FileName(p) +
                                       QStringLiteral("\r\n\r\nこのファイルの文字コードは\r\n     EUC-JP\r\n"
                                                      "ではないかもしれません。\r\n\r\n一旦、空のファイルを表示しますが、\r\n"
                                                      "他の文字コードを選択して\r\n読み込みをやり直してみてください。"));
    EXPECT_EQ(boxes.Shown[1].DlgType, mtInformation);
    EXPECT_EQ(d.Text(), QString(EOFC));  // nothing but the end
}

// A UTF-8 file read into Shift_JIS work files: characters that code page 932 writes as others
// (U+301C as U+FF5E) are told once, like those it cannot hold at all.
TEST(Load, OneWayCharactersIntoShiftJisWorkFilesAreTold)
{
    for (const QString& text : {QStringLiteral("波〜線\r\n"), QStringLiteral("x😀\r\n")}) {
        SCOPED_TRACE(text.toStdString());
        ScriptedResponder boxes;
        TestDoc d;
        const QString p = testsupport::PathInHome(QStringLiteral("in/oneway.txt"));
        // The text stands in the file twice, so one box for the whole file is distinguished from
        // one box for each place.
        testsupport::WriteFile(p, text.toUtf8() + text.toUtf8());
        d.c->C_Lines->Clear();
        d.c->C_UseMassNumes->SetBoolsLength(0);
        d.c->C_LastLine = d.c->C_LastReturnCharY = d.c->C_LastCharIndex = d.c->C_LastMassFileNameNum = -1;
        // A UTF-8 file would normally get UTF-8 work files, which can hold every character.
        // Shift_JIS has to be forced through the setting, after the empty document is cleared and
        // before the load, to have characters that don't survive.
        SetWorkFileCharCodeType(d.c, 1);
        Open_OpenFile(d.ed.get());
        ASSERT_TRUE(LoadAllFile(d.ed.get(), p, ccUTF8, 123, 0, false, 0, -1, false, nullptr));
        SetLinesInfoFromFile(d.ed.get());
        Close_OpenFile(d.ed.get());
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("保持できない文字")));
    }
}

// Every block's counts match its text: its length, and its line ends (the sentinel included).
void ExpectCountsMatchText(TestDoc& d)
{
    int64_t chars = 0, returns = 0;
    for (int32_t i = 0; i < d.c->C_Lines->Count(); ++i) {
        // Remembers whether this call loaded the block. A block that was already resident may hold
        // changes or be in use, so only the ones loaded here are released again at the end of the
        // loop.
        const bool loaded = DoLoadMassInfo(d.ed.get(), i);
        PStrMass m = d.c->C_Lines->Get(i);
        int32_t ends = 0;
        for (QChar ch : m->MassStr) ends += ch == QChar(0x0A) || ch == QChar(0x0D) || ch == CRLF || ch == EOFC;
        EXPECT_EQ(m->MassStr.size(), m->CharCount) << "block " << i;
        EXPECT_EQ(ends, m->ReturnCount) << "block " << i;
        EXPECT_EQ(int32_t(m->LineInfo.size()), m->LineCount) << "block " << i;
        chars += m->CharCount;
        returns += m->ReturnCount;
        if (loaded) DeleteMassInfo(d.ed.get(), m);
    }
    EXPECT_EQ(chars - 1, d.c->C_LastCharIndex);
    EXPECT_EQ(returns - 1, d.c->C_LastReturnCharY);
}

// Invalid and cut-off sequences inside long runs, before line ends and at the end of the file:
// every block's counts match its text, and Shift_JIS and UTF-8 (whose bytes the work files keep as
// they are) are saved back byte for byte. JIS and EUC-JP pass through Shift_JIS by the converters'
// own pairing of bytes, which does not give malformed bytes back.
// A control code that is not kept leaves a lone Shift_JIS lead byte beside the byte after it; a
// trail byte there makes one character with the lead, as the block reads it back, also across chunks
// and a long run of lead candidates, and the save finds the counts it checks.
TEST(Load, LeadByteBeforeADroppedControlPairsWithTheTrailAfterIt)
{
    // Without the dropped codes the bytes pair up as 88 9F and 82 A0. The third 88 and the nine
    // after it make five pairs, which leaves "A" as a letter; with the pairing off by one, 41
    // would be taken as a trail byte and disappear. The final 82 stands before CR LF and stays
    // alone.
    const QByteArray line = "\x88\x0c\x9f \x82\x7f\xa0 \x88\x01\x02" + QByteArray(9, '\x88') + "A\x82\x0c\r\n";
    QByteArray kept = line;
    kept.replace('\x0c', "").replace('\x7f', "").replace('\x01', "").replace('\x02', "");
    // 0 leaves the chunk size as it is. With 10 the first chunk ends between the dropped 01 and
    // 02, after the lead byte 88, so the waiting lead has to be remembered across the chunk's end
    // as well.
    for (int64_t chunk : {int64_t(0), int64_t(7), int64_t(10)}) {
        SCOPED_TRACE(chunk);
        plat::ScopedTuning tuning;
        if (chunk > 0) plat::Tuned().LoadChunkUnits = chunk;
        TestDoc d;
        ASSERT_TRUE(d.LoadBytes(line.repeated(3), ccShift_JIS, 123, 0));
        ExpectCountsMatchText(d);
        QString want = plat::DecodeCodePage(plat::CP_SJIS, kept.repeated(3));
        want.replace(QStringLiteral("\r\n"), QString(CRLF));
        EXPECT_EQ(d.Text(), want + EOFC);
        const QString path = testsupport::PathInHome(QStringLiteral("out/dropped.txt"));
        // Cleared beforehand, so that a true value afterwards can come from this save alone.
        d.c->C_FileSaved = false;
        SaveFile(d.ed.get(), ccShift_JIS, 123, 0, path, GetUseSaveFileSize(d.ed.get()), false, true);
        EXPECT_TRUE(d.c->C_FileSaved);
        EXPECT_EQ(testsupport::ReadFile(path).toHex(' '), kept.repeated(3).toHex(' '));
    }
}

// The same in UTF-8: the start of a character, a control or C1 code that is not kept, and the rest of
// the character make one character in the block; what does not complete it stays byte by byte.
TEST(Load, Utf8CharacterAcrossADroppedControlIsOneCharacter)
{
    // E3 81 82 is one kana, with the dropped code after its first or second byte; C2 85 inside it
    // is a dropped C1 code of two bytes. F0 9F 98 80 is interrupted twice. E3 before 41, the
    // surrogate ED A0 80 and E3 81 before the line end make no valid character and stay as single
    // bytes.
    const QByteArray line = "a\xE3\x0c\x81\x82 \xE3\x81\x7f\x82 \xF0\x9F\x0c\x98\x0c\x80 "
                            "\xE3\x81\xC2\x85\x82 \xE3\x0c\x41 \xED\x0c\xA0\x80 \xE3\x81\x0c\r\n";
    QByteArray kept = line;
    kept.replace('\x0c', "").replace('\x7f', "").replace("\xC2\x85", "");
    for (int64_t chunk : {int64_t(0), int64_t(7), int64_t(10)}) {
        SCOPED_TRACE(chunk);
        plat::ScopedTuning tuning;
        if (chunk > 0) plat::Tuned().LoadChunkUnits = chunk;
        TestDoc d;
        ASSERT_TRUE(d.LoadBytes(line.repeated(3), ccUTF8, 123, 0));
        ExpectCountsMatchText(d);
        // The expected text is decoded from the bytes with the dropped codes already taken out.
        // The loaded block has to look as if those codes had never been in the file.
        QString want = plat::DecodeCodePage(plat::CP_UTF8, kept.repeated(3));
        want.replace(QStringLiteral("\r\n"), QString(CRLF));
        EXPECT_EQ(d.Text(), want + EOFC);
        const QString path = testsupport::PathInHome(QStringLiteral("out/dropped.txt"));
        d.c->C_FileSaved = false;
        SaveFile(d.ed.get(), ccUTF8, 123, 0, path, GetUseSaveFileSize(d.ed.get()), false, true);
        EXPECT_TRUE(d.c->C_FileSaved);
        EXPECT_EQ(testsupport::ReadFile(path).toHex(' '), kept.repeated(3).toHex(' '));
    }
}

TEST(Load, InvalidAndCutOffSequencesKeepCountsAndBytes)
{
    const QString japanese = QStringLiteral("日本語のテキスト、ｶﾀｶﾅと ABC。");
    QByteArray sjisFill, eucFill;
    ToSJis(japanese.repeated(3), sjisFill);
    ToEUCjp(japanese.repeated(3), eucFill);
    // Each encoding gets filler in its own valid bytes, so that the odd sequences sit inside long
    // runs of ordinary text. JIS rows use plain ASCII, which needs no escape to be read.
    const QByteArray utf8Fill = japanese.repeated(3).toUtf8();
    const QByteArray asciiFill = QByteArray("plain ASCII text for the long runs ").repeated(3);
    struct Row {
        const char* what;
        TCharacterCodeType code;
        QByteArray odd;
    };
    const Row rows[] = {
        {"Shift_JIS: Latin-1 e-acute, lead byte before CR LF", ccShift_JIS, "caf\xE9"},
        {"Shift_JIS: lead byte before a blank and before FD", ccShift_JIS, "\x82 \x82\xFD"},
        {"Shift_JIS: lead bytes before TAB and a C0 code", ccShift_JIS, "\xE9\t\x82\x01"},
        {"Shift_JIS: single bytes with no character", ccShift_JIS, "\x80\xA0\xFD\xFE\xFF\x85\x40"},
        {"EUC-JP: cut-off two-byte character", ccEUC_JP, "\xA4"},
        {"EUC-JP: cut-off three-byte character", ccEUC_JP, "\x8F\xA1"},
        {"EUC-JP: half-width kana prefix alone", ccEUC_JP, "\x8E"},
        {"JIS: kanji mode left open", ccJIS, "\x1B$B\x30\x21"},
        {"JIS: odd byte in kanji mode", ccJIS, "\x1B$B\x30\x21\x30\x1B(B"},
        {"JIS: cut-off escape", ccJIS, "\x1B$"},
        {"UTF-8: cut-off sequences", ccUTF8, "caf\xC3 \xE3\x81"},
        {"UTF-8: lone continuation and C1 bytes", ccUTF8, "\x85\xA0\xBF"},
        {"UTF-8: overlong forms", ccUTF8, "\xC0\xAF\xC1\xBF\xE0\x80\xAF\xF0\x80\x80\xAF"},
        {"UTF-8: surrogate, above U+10FFFF, five bytes", ccUTF8, "\xED\xA0\x80\xF4\x90\x80\x80\xF8\x88\x80\x80\x80"},
        {"UTF-8: FE and FF", ccUTF8, "\xFE\xFF"},
        {"UTF-8: balanced but misplaced continuation bytes", ccUTF8, "\xE3\x81\xE3\x81\x81\x81"},
    };
    for (int64_t chunk : {int64_t(0), int64_t(7)}) {
        plat::ScopedTuning tuning;
        if (chunk > 0) plat::Tuned().LoadChunkUnits = chunk;
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << r.what << ", chunk " << chunk);
            const QByteArray& fill = r.code == ccShift_JIS ? sjisFill
                                     : r.code == ccEUC_JP  ? eucFill
                                     : r.code == ccUTF8    ? utf8Fill
                                                           : asciiFill;
            // Puts the odd bytes in each position that could go wrong: between two runs, alone on
            // a line before CR LF, before LF, before a lone CR, at the start of a line and as the
            // last bytes of the file.
            const QByteArray bytes = fill + r.odd + fill + "\r\n" + r.odd + "\r\n" + r.odd + "\n" + fill + r.odd + "\r" +
                                     r.odd + fill + "\r\n" + r.odd;
            TestDoc d;
            d.ed->SetStrMassLengthPower(100);
            // The value 3 keeps both C0 and C1 codes. Nothing may be dropped here, since the saved
            // file is compared with the source byte for byte.
            ASSERT_TRUE(d.LoadBytes(bytes, r.code, 123, 3));
            ExpectCountsMatchText(d);
            const bool kept = r.code == ccShift_JIS || r.code == ccUTF8;
            if (kept) {
                EXPECT_EQ(d.c->C_LastReturnCharY, 5);  // five line ends and the end
            }
            const QString path = testsupport::PathInHome(QStringLiteral("out/odd.txt"));
            d.c->C_FileSaved = false;
            SaveFile(d.ed.get(), r.code, 123, 3, path, GetUseSaveFileSize(d.ed.get()), false, true);
            EXPECT_TRUE(d.c->C_FileSaved);
            if (kept) {
                EXPECT_EQ(testsupport::ReadFile(path).toHex(' '), bytes.toHex(' '));
            }
        }
    }
}

TEST(Lines, LineAccessOverBlockBoundaries)
{
    QString source;
    for (int i = 0; i < 50; ++i) source += QStringLiteral("line%1\r\n").arg(i);
    source += QStringLiteral("last");
    TestDoc d;
    // Lines of seven or eight characters don't divide a block of 30 evenly, so many blocks and
    // line positions are covered.
    d.ed->SetStrMassLengthPower(30);
    ASSERT_TRUE(d.LoadBytes(source.toLatin1(), ccShift_JIS, 123));
    ASSERT_GT(d.c->C_Lines->Count(), 5);
    d.c->C_CurrentUsingStrMasses = {-1};  // no block is kept resident
    // GetLine returns the line with its line-end unit, or with the sentinel for the last one.
    // Numbers outside the document, 51 and -1 here, give an empty string.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(GetLine(d.ed.get(), i), QStringLiteral("line%1").arg(i) + CRLF) << i;
    EXPECT_EQ(GetLine(d.ed.get(), 50), QStringLiteral("last") + EOFC);
    EXPECT_TRUE(GetLine(d.ed.get(), 51).isEmpty());
    EXPECT_TRUE(GetLine(d.ed.get(), -1).isEmpty());
    // Whatever blocks the calls above brought in, they have released again. A block left resident
    // would show its text here.
    for (int32_t i = 0; i < d.c->C_Lines->Count(); ++i) EXPECT_TRUE(d.c->C_Lines->Get(i)->MassStr.isEmpty()) << i;
    QString last;
    GetRealLastLine(d.ed.get(), last);
    EXPECT_EQ(last, QStringLiteral("last") + EOFC);
    // A column far behind the end of the line gives the same answer as one inside it.
    EXPECT_EQ(GetLineInfos(d.ed.get(), 0, 100000), LI_LINE);
    EXPECT_EQ(GetLineInfos(d.ed.get(), 0, 3), LI_LINE);
}

TEST(Lines, RealLastLineSkipsTheSentinelOnlyLine)
{
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes("a\r\nb\r\n", ccShift_JIS, 123));
    QString last;
    GetRealLastLine(d.ed.get(), last);
    EXPECT_EQ(last, QStringLiteral("b") + CRLF);
    EXPECT_EQ(GetLine(d.ed.get(), 1), QStringLiteral("b") + CRLF);
}

TEST(Lines, LineEndsAndLineFlagsInsideABlock)
{
    TStrMass m;
    m.MassStr = QStringLiteral("ab") + CRLF + QStringLiteral("c") + EOFC;
    m.CharCount = 5;
    // Positions count from 1 here, unlike QString's: a is 1, b is 2, the line end 3, c is 4 and
    // the sentinel 5. From 1 the line ends at 3, and index moves on to 4, the start of the next
    // line. From 4 the end is the sentinel at 5, and a start of 0 gives 0.
    int32_t index = 1;
    EXPECT_EQ(GetLineEndFromStrMass(&m, index), 3);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(GetLineEndFromStrMass(&m, index), 5);
    index = 0;
    EXPECT_EQ(GetLineEndFromStrMass(&m, index), 0);

    TStrMass w;
    // Four rows on the screen but two real lines. Deleting the wrapping joins the first three
    // entries into 1 + 0 + 6 = 7 and leaves the 3, so LineCount falls back to ReturnCount.
    w.LineInfo = {1, 0, 2 + 4, 3};
    w.LineCount = 4;
    w.ReturnCount = 2;
    Delete_LineInfo(&w);
    EXPECT_EQ(w.LineInfo, (std::vector<TLineInfos>{7, 3}));
    EXPECT_EQ(w.LineCount, 2);

    int32_t wrap = -1, lastLen = -1;
    // The length of 2 is c and the sentinel, the characters behind the last line end. The call
    // gets by without an editor for this block.
    EXPECT_EQ(GetMassLastLineLength(nullptr, &m, wrap, lastLen), 2);
    EXPECT_EQ(wrap, 0);
}

TEST(Lines, OverLineLengthRefusesWithTheMessage)
{
    ScriptedResponder boxes;
    TestDoc d;
    // The line is exactly as long as the limit. Inserting would make it longer and is refused even
    // at column 10, while overwriting there doesn't lengthen it and passes. At column 524288
    // overwriting is refused too.
    d.c->C_CurLineStrLen = 524288;
    d.c->C_WrapCharX = 10;
    d.c->C_InsertKey = true;
    EXPECT_TRUE(OverLineLength(d.ed.get()));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("一行の最大文字数は 524,288 に設定されています。\r\n524,288 を超える文字位置でキー入力を行うことはできません。"));
    d.c->C_InsertKey = false;
    EXPECT_FALSE(OverLineLength(d.ed.get()));
    d.c->C_WrapCharX = 524288;
    EXPECT_TRUE(OverLineLength(d.ed.get()));
}

}  // namespace

TEST(Load, FullDiskIsReportedAndLeavesNoSwapFileOfAnUnfinishedBlock)
{
    QByteArray bytes;
    // Ten lines of 15 bytes, 90 of 16 and 200 of 17 make 4990 bytes. The swap files also hold
    // lengths and bytes for the lines, and the table needs room as well, so even 5000 bytes are
    // not enough.
    for (int i = 0; i < 300; ++i) bytes += "line " + QByteArray::number(i) + " \x93\xfa\x96\x7b\x8c\xea\r\n";
    auto swapFiles = [](const QString& dir) {
        int n = 0;
        for (QDirIterator it(dir, {QStringLiteral("Str*.wrk")}, QDir::Files, QDirIterator::Subdirectories);
             it.hasNext(); it.next())
            ++n;
        return n;
    };
    // the disk fills inside the first block, at a later block's start, and near the end
    for (int64_t room : {int64_t(0), int64_t(7), int64_t(2000), int64_t(5000), int64_t(bytes.size()) - 40}) {
        SCOPED_TRACE(room);
        ScriptedResponder boxes;
        TestDoc d;
        d.ed->SetStrMassLengthPower(400);
        bool ok = true;
        {
            plat::ScopedWriteFault fault(room);
            ok = d.LoadBytes(bytes, ccShift_JIS);
        }
        EXPECT_FALSE(ok);
        // one box, which names the work folder without room; nothing of the file's encoding
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_TRUE(boxes.Shown.front().Text.endsWith(
            QStringLiteral("\r\nワークフォルダ\r\n") + QFileInfo(QDir::cleanPath(d.c->C_MainUseWorkDir)).path() +
            QStringLiteral("\r\nに文書を置けません。\r\nディスクに十分な空き領域がありません。")))
            << boxes.Shown.front().Text.toStdString();
        // every swap file left belongs to a swapped-out block of the document
        int blocks = 0;
        for (int32_t k = 0; k < d.c->C_Lines->Count(); ++k) {
            const PStrMass m = d.c->C_Lines->Get(k);
            // A block that has a file number and no text in memory is swapped out, and its file
            // has to stay. Comparing this number with the files on disk finds both a forgotten
            // half-written file and a missing one.
            blocks += m->MassFileNameNum >= 0 && m->MassStr.isEmpty();
        }
        EXPECT_EQ(swapFiles(d.work), blocks);
    }
}

namespace {

TEST(Load, NotesWhatMakesTheDocumentDifferFromTheFile) {
    struct Row {
        const char* what;
        QByteArray bytes;
        TCharacterCodeType code;
        // A line that reaches this length is split and noted, even when its own line end comes
        // next: with 4, "abcd" is noted and "abc" is not.
        int32_t maxLine;
        uint8_t inexact;
    };
    // These bytes come from the encoder itself, so decoding and encoding them again changes
    // nothing and the expected note is 0, in spite of characters such as ① and 髙.
    const QByteArray sjisText = plat::EncodeCodePage(plat::CP_SJIS, QStringLiteral("日本語①髙ｶﾅ\r\nabc"));
    const QByteArray utf8Text = QStringLiteral("日本語①髙ｶﾅ\r\nabc😀").toUtf8();
    const QString utf16Text = QStringLiteral("日本語\r\nabc😀");
    const QByteArray utf16 =
        QByteArray(reinterpret_cast<const char*>(utf16Text.utf16()), utf16Text.size() * 2);
    // Byte strings with zero bytes are built with an explicit size, since a plain literal would
    // end at the first zero. A unit FFFF in the file is noted as bad UTF-16, because left in the
    // text it would be taken for the sentinel.
    const Row rows[] = {
        {"Shift_JIS text", sjisText, ccShift_JIS, 100, 0},
        {"Shift_JIS lead byte at the end", sjisText + "\x82", ccShift_JIS, 100, LIX_Undecodable},
        {"Shift_JIS lead byte before a line end", "a\x82\r\nb", ccShift_JIS, 100, LIX_Undecodable},
        {"Shift_JIS code without a character", "a\x85\x40", ccShift_JIS, 100, LIX_Undecodable},
        {"Shift_JIS code written as another", "a\xED\x40", ccShift_JIS, 100, LIX_Undecodable},
        {"UTF-8 read as Shift_JIS", utf8Text, ccShift_JIS, 100, LIX_Undecodable},
        {"UTF-8 text", utf8Text, ccUTF8, 100, 0},
        {"UTF-8 stray byte", utf8Text + "\xFF" + utf8Text, ccUTF8, 100, LIX_Undecodable},
        {"UTF-8 cut character at the end", utf8Text + "\xE3\x81", ccUTF8, 100, LIX_Undecodable},
        {"line at the limit", "abcd\r\nef", ccShift_JIS, 4, LIX_LineSplit},
        {"line below the limit", "abc\r\nef", ccShift_JIS, 4, 0},
        {"long UTF-8 line", "abcdefghij", ccUTF8, 4, LIX_LineSplit},
        {"UTF-16 text", utf16, ccUTF16LE, 100, 0},
        {"long UTF-16 line", utf16, ccUTF16LE, 2, LIX_LineSplit},
        {"UTF-16 surrogate alone", utf16 + QByteArray("\x00\xD8", 2), ccUTF16LE, 100, LIX_BadUtf16},
        {"UTF-16 zero unit", QByteArray("a\x00\x00\x00", 4), ccUTF16LE, 100, LIX_BadUtf16},
        {"UTF-16 U+FFFF",
         QByteArray("a\x00\xFF\xFF"
                    "b\x00",
                    6),
         ccUTF16LE, 100, LIX_BadUtf16},
        {"UTF-16 odd last byte", utf16 + "x", ccUTF16LE, 100, LIX_BadUtf16},
    };
    plat::ScopedTuning tuning;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        plat::Tuned().LoadMaxLineLength = r.maxLine;
        TestDoc d;
        ASSERT_TRUE(d.LoadBytes(r.bytes, r.code));
        EXPECT_EQ(int(d.c->C_LoadInexact), int(r.inexact));
        // U+FFFF stands only at the end of the text.
        EXPECT_EQ(d.Text().indexOf(EOFC), d.Text().size() - 1);
    }
}

TEST(Load, ACodeBeyondTheBytesCheckedIsNotedWhenItsBlockIsFirstRead) {
    QByteArray bytes;
    const QByteArray line =
        plat::EncodeCodePage(plat::CP_SJIS, QStringLiteral("日本語のテキスト、かなカナ。\r\n"));
    // The line is 30 bytes long, and the loop stops at the first multiple of it that reaches 6
    // MiB, 6,291,480 bytes. The code without a character that follows lies so far back that the
    // load ends without noting it.
    while (bytes.size() < (6 << 20))
        bytes += line;
    bytes += "\x85\x40\r\n";
    TestDoc d;
    ASSERT_TRUE(d.LoadBytes(bytes, ccShift_JIS));
    ASSERT_GT(d.c->C_Lines->Count(), 1);
    EXPECT_EQ(int(d.c->C_LoadInexact), 0);
    // Made after the load, so the one message counted below comes from reading the blocks. A late
    // finding is still told to the user and still recorded in C_LoadInexact.
    ScriptedResponder responder;
    d.Text();
    EXPECT_EQ(int(d.c->C_LoadInexact), int(LIX_Undecodable));
    EXPECT_EQ(responder.Shown.size(), 1u);
}

} // namespace
