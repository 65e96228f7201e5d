// Journal part files with the part limits lowered: record writes that move to a new part, reads and
// seeks across parts, split data writes, cuts, size fields and the chunked readers.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "Editors_UndoFiles.h"
#include "StoreTestUtil.h"
#include "platform/FileReader.h"
#include "platform/Tuning.h"

namespace {

// Drives the journal's file functions directly on a document whose part limits are lowered to 100
// bytes, so that two short writes are enough to reach a second part. The constructor lowers the
// limits before it calls SetOtherWorkFiles, and the tests then compare the part files on disk with
// the document's own index, position, size and count fields. Two ways of writing are told apart: a
// record goes whole into one part, while data is split at the limit. Several tests set the index
// and position by hand to stand at a chosen place. The last test only turns journal points into
// bytes and back, without a document.
struct JournalDoc : TestDoc {
    plat::ScopedTuning tuning;
    JournalDoc()
    {
        plat::Tuned().UndoRecordPartLimit = 100;
        plat::Tuned().UndoDataPartLimit = 100;
        SetOtherWorkFiles(ed.get());
    }
    QByteArray Part(TUndoDataType k, int32_t i) { return testsupport::ReadFile(GetUndoFileName(ed.get(), k, i)); }
};

QByteArray Bytes(int n, char fill) { return QByteArray(n, fill); }

TEST(UndoFiles, PartNames)
{
    JournalDoc d;
    // The part index follows the kind's name with no separator: kind name "LineUseData_2" and part
    // 0 give "LineUseData_20", which is not a part 20.
    EXPECT_TRUE(GetUndoFileName(d.ed.get(), udLineUse_2, 0).endsWith(QStringLiteral("/LineUseData_20.wrk")));
    EXPECT_TRUE(GetUndoFileName(d.ed.get(), udUndoEditType, 12).endsWith(QStringLiteral("/UndoEditType12.wrk")));
    // Part 0 of this kind is on disk as soon as the document is set up, before the test writes
    // anything.
    EXPECT_TRUE(QFileInfo::exists(GetUndoFileName(d.ed.get(), udUndoSaveInfo, 0)));
    EXPECT_TRUE(d.c->C_WorkFileName.endsWith(QStringLiteral("/WorkFile.wrk")));
}

TEST(UndoFiles, RecordWriteNeverStraddlesParts)
{
    JournalDoc d;
    Write_EditInfo(d.ed.get(), Bytes(93, 'a').constData(), 93);
    Write_EditInfo(d.ed.get(), "0123456789", 10);  // 93 + 10 > 100: all ten start part 1
    EXPECT_EQ(d.c->C_UndoEditInfoFileCount, 2);
    EXPECT_EQ(d.c->C_UndoEditInfoFileIndex, 1);
    EXPECT_EQ(d.Part(udUndoEditInfo, 0), Bytes(93, 'a'));
    EXPECT_EQ(d.Part(udUndoEditInfo, 1), QByteArray("0123456789"));

    // Writing over bytes a part holds stays in that part.
    JournalDoc e;
    Write_EditInfo(e.ed.get(), Bytes(93, 'a').constData(), 93);
    // Stepping back to 10 makes the next write an overwrite: 10 old bytes, 4 new ones and 79 old
    // ones are still 93, so the size field must not grow.
    e.c->C_UndoEditInfoFilePos = 10;
    Write_EditInfo(e.ed.get(), "XYZW", 4);
    EXPECT_EQ(e.c->C_UndoEditInfoFileCount, 1);
    EXPECT_EQ(e.Part(udUndoEditInfo, 0), Bytes(10, 'a') + "XYZW" + Bytes(79, 'a'));
    EXPECT_EQ(e.c->C_UndoEditInfoFileSize, 93);
}

TEST(UndoFiles, RecordReadAndSeekAcrossParts)
{
    JournalDoc d;
    // 94 + 8 = 102 is over the limit, so the second record starts part 1 and part 0 ends at 94,
    // short of its 100 bytes. The seeks below count with that real length, not with the limit.
    Write_EditInfo(d.ed.get(), Bytes(94, 'a').constData(), 94);
    Write_EditInfo(d.ed.get(), "abcdefgh", 8);
    // Back to 6 bytes before the end of part 0: an 8-byte read takes the start of part 1.
    d.c->C_UndoEditInfoFile->close();
    // The last write left part 1 current, so the index is set back by hand before part 0 is opened
    // at byte 88.
    d.c->C_UndoEditInfoFileIndex = 0;
    OpenUndoFileB(d.ed.get(), udUndoEditInfo, 88);
    char buf[9] = {};
    // The 6 bytes left in part 0 cannot hold the 8 asked for. They are passed over, not joined
    // with the first 2 bytes of part 1, because a record lies whole in one part.
    ASSERT_TRUE(Read_EditInfo(d.ed.get(), buf, 8));
    EXPECT_EQ(QByteArray(buf, 8), QByteArray("abcdefgh"));
    EXPECT_EQ(d.c->C_UndoEditInfoFileIndex, 1);
    EXPECT_EQ(d.c->C_UndoEditInfoFilePos, 8);
    // Nothing more to read in the last part.
    EXPECT_FALSE(Read_EditInfo(d.ed.get(), buf, 1));

    // Seek back across the boundary: -9 from position 8 of part 1 stands 1 byte before the end of part 0.
    ASSERT_TRUE(Seek_EditInfo(d.ed.get(), -8));
    EXPECT_EQ(d.c->C_UndoEditInfoFilePos, 0);
    ASSERT_TRUE(Seek_EditInfo(d.ed.get(), -1));
    EXPECT_EQ(d.c->C_UndoEditInfoFileIndex, 0);
    EXPECT_EQ(d.c->C_UndoEditInfoFilePos, 93);
    // This read moves the position from 93 to 94, the end of part 0, which is why the next seek
    // needs -94 to reach the start.
    ASSERT_TRUE(Read_EditInfo(d.ed.get(), buf, 1));
    EXPECT_EQ(buf[0], 'a');
    // At position 0 of part 0 a backward seek fails and moves nothing.
    ASSERT_TRUE(Seek_EditInfo(d.ed.get(), -94));
    EXPECT_FALSE(Seek_EditInfo(d.ed.get(), -1));
    EXPECT_EQ(d.c->C_UndoEditInfoFilePos, 0);
    // Forward over the boundary.
    ASSERT_TRUE(Seek_EditInfo(d.ed.get(), 96));
    // 96 bytes from the start are the 94 of part 0 and 2 more in part 1.
    EXPECT_EQ(d.c->C_UndoEditInfoFileIndex, 1);
    EXPECT_EQ(d.c->C_UndoEditInfoFilePos, 2);
    // Part 1 holds 8 bytes, and 2 + 7 = 9 would lie past its end with no further part to go on to.
    EXPECT_FALSE(Seek_EditInfo(d.ed.get(), 7));
}

TEST(UndoFiles, SizeFieldWidths)
{
    JournalDoc d;
    struct Row {
        TEditType type;
        int32_t width;
    };
    const Row rows[] = {{etNone, 0}, {etKeyPress, 0}, {etEditEnd, 0}, {etAddBookMark, 2}, {etOverLineEnd, 2},
                        {etReturn, 1}, {etDeleteBox, 1}, {etLineInfoA, 1}};
    for (const Row& r : rows) EXPECT_EQ(GetSizeType(d.ed.get(), r.type), r.width) << int(r.type);
    EXPECT_EQ(GetSizeType(d.ed.get(), 56), 0);
    // A two-byte size is stored low byte first, so 0x1234 becomes 34 12; 90 fits one byte as 5a;
    // the 7 for etKeyPress has width 0 and leaves nothing in the file.
    WriteEditSize(d.ed.get(), etAddBookMark, 0x1234);
    WriteEditSize(d.ed.get(), etDeleteBox, 90);
    WriteEditSize(d.ed.get(), etKeyPress, 7);
    EXPECT_EQ(d.Part(udUndoEditSize, 0).toHex(), QByteArray("34125a"));
    // The stored bytes carry no mark of their type or width, so the sizes must be read back in the
    // order they were written, each with the type it was written with.
    d.c->C_UndoEditSizeFilePos = 0;
    EXPECT_EQ(ReadEditSize(d.ed.get(), etAddBookMark), 0x1234);
    EXPECT_EQ(ReadEditSize(d.ed.get(), etDeleteBox), 90);
    // The 7 was not stored, so a type of width 0 reads as 0 and takes no bytes.
    EXPECT_EQ(ReadEditSize(d.ed.get(), etKeyPress), 0);
}

TEST(UndoFiles, DataWritesSplitAtThePartLimit)
{
    JournalDoc d;
    OpenUndoFileB(d.ed.get(), udDelete, -1);
    QByteArray first = Bytes(53, 'x');
    int64_t pos = 0, count = first.size();
    EXPECT_FALSE(Write_AnsiChar(d.ed.get(), d.c->C_DeleteDataFile, first, pos, count));
    EXPECT_EQ(pos, 53);
    QByteArray hundred;
    for (int i = 0; i < 100; ++i) hundred += char('0' + i % 10);
    // The count is passed by reference and is down to 0 after a write, so it is set again before
    // each one. The position is carried over, since this text goes on where the first ended.
    count = 100;
    EXPECT_TRUE(Write_AnsiChar(d.ed.get(), d.c->C_DeleteDataFile, hundred, pos, count));
    EXPECT_EQ(count, 0);
    // The same 53 as before, but now in part 1: 53 + 47 fills part 0 to its 100 bytes, and the
    // other 53 bytes start the next part.
    EXPECT_EQ(pos, 53);
    EXPECT_EQ(d.c->C_DeleteDataFileCount, 2);
    FileClose(d.c, d.c->C_DeleteDataFile);
    EXPECT_EQ(d.Part(udDelete, 0), first + hundred.left(47));
    EXPECT_EQ(d.Part(udDelete, 1), hundred.mid(47));

    // UTF-16: a split falls between units.
    OpenUndoFileB(d.ed.get(), udUndoData, -1);
    const QByteArray pad = Bytes(98, 'p');
    pos = 0;
    count = pad.size();
    Write_AnsiChar(d.ed.get(), d.c->C_UndoDataFile, pad, pos, count);
    // This count is in characters while the position is in bytes. From byte 98 just one two-byte
    // unit fits, so the first character ends part 0 and the other two go to part 1.
    count = 3;
    EXPECT_TRUE(Write_WideChar(d.ed.get(), d.c->C_UndoDataFile, QStringLiteral("あいう"), pos, count));
    FileClose(d.c, d.c->C_UndoDataFile);
    EXPECT_EQ(d.Part(udUndoData, 0).mid(98).toHex(), QByteArray("4230"));
    EXPECT_EQ(d.Part(udUndoData, 1).toHex(), QByteArray("44304630"));
    EXPECT_FALSE(d.c->C_UndoDataFileUse);
}

TEST(UndoFiles, CuttingKinds)
{
    JournalDoc d;
    // Record kind: cut at the position, later parts deleted.
    Write_EditType(d.ed.get(), Bytes(60, 't').constData(), 60);
    Write_EditType(d.ed.get(), Bytes(60, 'u').constData(), 60);
    ASSERT_EQ(d.c->C_UndoEditTypeFileCount, 2);
    d.c->C_UndoEditTypeFile->close();
    // The cut works from the current part and position, so the test goes back to byte 20 of part 0
    // while part 1 still exists.
    d.c->C_UndoEditTypeFileIndex = 0;
    OpenUndoFileB(d.ed.get(), udUndoEditType, 20);
    TruncateUndoFile(d.ed.get(), udUndoEditType);
    EXPECT_EQ(d.Part(udUndoEditType, 0), Bytes(20, 't'));
    EXPECT_FALSE(QFileInfo::exists(GetUndoFileName(d.ed.get(), udUndoEditType, 1)));
    EXPECT_EQ(d.c->C_UndoEditTypeFileCount, 1);

    // InsertData is cut at its own cut point, not at its position.
    OpenUndoFileB(d.ed.get(), udInsert, -1);
    QByteArray text = Bytes(150, 'i');
    int64_t pos = 0, count = text.size();
    Write_AnsiChar(d.ed.get(), d.c->C_InsertDataFile, text, pos, count);
    FileClose(d.c, d.c->C_InsertDataFile);
    ASSERT_EQ(d.c->C_InsertDataFileCount, 2);
    d.c->C_InsertDataFileInfo = {0, 30};
    // The position differs from the cut point {part 0, byte 30} on purpose: a cut made at the
    // position would leave 50 bytes instead of 30.
    d.c->C_InsertDataFilePos = 50;
    TruncateUndoFile(d.ed.get(), udInsert);
    EXPECT_EQ(d.Part(udInsert, 0), Bytes(30, 'i'));
    EXPECT_EQ(d.c->C_InsertDataFileCount, 1);
    EXPECT_FALSE(QFileInfo::exists(GetUndoFileName(d.ed.get(), udInsert, 1)));

    // SearchWordData in use: only its later parts go.
    OpenUndoFileB(d.ed.get(), udSearchWord, -1);
    pos = 0;
    count = text.size();
    Write_AnsiChar(d.ed.get(), d.c->C_SearchWordDataFile, text, pos, count);
    FileClose(d.c, d.c->C_SearchWordDataFile);
    d.c->C_SearchWordDataFileIndex = 0;
    d.c->C_SearchWordDataFilePos = 10;
    // With a use count of 1, part 0 must keep all its 100 bytes although the position stands at
    // 10; part 1, with the other 50, is still deleted.
    d.c->C_SearchWordFileUseCount = 1;
    TruncateUndoFile(d.ed.get(), udSearchWord);
    EXPECT_EQ(d.Part(udSearchWord, 0).size(), 100);
    EXPECT_FALSE(QFileInfo::exists(GetUndoFileName(d.ed.get(), udSearchWord, 1)));

    // The journal cut drops the undone steps from the counters.
    d.c->C_RedoCount = 5;
    // C_RedoCount includes the steps that are undone at the moment, so cutting 2 of 5 leaves 3,
    // and no undone step remains.
    d.c->C_UndoCount = 2;
    TruncateUndoFiles(d.ed.get());
    EXPECT_EQ(d.c->C_RedoCount, 3);
    EXPECT_EQ(d.c->C_UndoCount, 0);
}

TEST(UndoFiles, LoggedTextComesBackInChunksEndingAfterLineEnds)
{
    JournalDoc d;
    plat::Tuned().UndoReadChunkMin = 16;
    plat::Tuned().UndoDataPartLimit = 40;
    d.c->C_StrMassLength = 10;
    QString text;
    // Each line is 4 units, since LEC_CRLF is a single one. Twelve lines take 96 bytes, which at
    // 40 bytes a part makes parts of 40, 40 and 16; five lines fill a part exactly.
    for (int i = 0; i < 12; ++i) text += QStringLiteral("ab%1").arg(i % 10) + QChar(LEC_CRLF);
    OpenUndoFileB(d.ed.get(), udInsert, -1);
    int64_t pos = 0;
    for (int i = 0; i < 12; ++i) {
        int64_t count = 4;
        Write_WideChar(d.ed.get(), d.c->C_InsertDataFile, text.mid(i * 4, 4), pos, count);
    }
    FileClose(d.c, d.c->C_InsertDataFile);
    ASSERT_GT(d.c->C_InsertDataFileCount, 2);

    d.c->C_InsertDataFileIndex = 0;
    OpenUndoFileB(d.ed.get(), udInsert, 0);
    QString buffer, got;
    int64_t start = 0, length = 0, partSize = 0, position = 0, remaining = text.size();
    int rounds = 0;
    // The round limit keeps a reader that makes no progress from hanging the test; the comparison
    // of the whole text then reports what is missing.
    while (remaining > 0 && rounds++ < 100) {
        const int64_t n = ReadUndoUnicodeFile(d.ed.get(), start, length, buffer, remaining, partSize, position,
                                              d.c->C_InsertDataFile);
        if (n == 0) break;
        remaining -= n;
        ASSERT_LE(length, 16);
        if (remaining > 0) {
            // Only the last chunk may end elsewhere. Any earlier one must close with a line end,
            // so that no line is divided between two chunks.
            EXPECT_EQ(buffer.at(start + length - 1), QChar(LEC_CRLF)) << rounds;
        }
        got += buffer.mid(start, length);
        length = 0;  // consumed
    }
    FileClose(d.c, d.c->C_InsertDataFile);
    EXPECT_EQ(got, text);
}

TEST(UndoFiles, OutsideFileChunksEndAfterLineEnds)
{
    JournalDoc d;
    d.c->C_MaxStrMassLength = 8;
    const QString path = testsupport::PathInHome(QStringLiteral("in/outside.txt"));
    // Both LF and CR occur as line ends, and the last 11 characters have none, which is longer
    // than the limit of 8 set above.
    testsupport::WriteFile(path, "abc\ndefgh\nij\rklmnopqrstu");
    plat::FileReader f(path);
    QByteArray buffer, got;
    int64_t start = 0, length = 0, buffered = 0, position = 0;
    const int64_t stop = f.Size();
    int rounds = 0;
    while (position < stop && rounds++ < 20) {
        ReadFile(d.ed.get(), false, start, length, buffer, buffered, position, stop, f);
        got += buffer.mid(start, length);
        // Setting the length to 0 tells the reader that the chunk was used up; otherwise the same
        // text could be added twice.
        length = 0;
    }
    EXPECT_EQ(got, QByteArray("abc\ndefgh\nij\rklmnopqrstu"));

    // UTF-16 big-endian input comes back swapped.
    const QString path2 = testsupport::PathInHome(QStringLiteral("in/be.txt"));
    testsupport::WriteFile(path2, QByteArray::fromHex("3042000a3044"));
    plat::FileReader g(path2);
    QString ubuf;
    // The second file starts afresh: offsets left from the first one would make the reader begin
    // past the start.
    start = length = buffered = position = 0;
    ReadUnicodeFile(d.ed.get(), true, start, length, ubuf, buffered, position, g.Size(), g);
    EXPECT_EQ(ubuf.mid(start, length), QStringLiteral("あ\nい"));
}

TEST(UndoFiles, JournalPointsInStoredForm)
{
    // The offset needs more than 32 bits, so a field cut to four bytes would lose its 01, and the
    // -1 shows that the sign survives.
    const TUndoFileInfo2 r{3, 0x0102030405LL, -1, 77};
    const QByteArray b = UndoFileInfo2Bytes(r);
    ASSERT_EQ(b.size(), 32);
    // The first 8 bytes hold the index 3 and the next 8 the offset, both with the low byte first.
    EXPECT_EQ(b.left(16).toHex(), QByteArray("03000000000000000504030201000000"));
    TUndoFileInfo2 back;
    ASSERT_TRUE(UndoFileInfo2FromBytes(b, 0, back));
    EXPECT_EQ(back.StartFilePos, r.StartFilePos);
    EXPECT_EQ(back.StopFileIndex, -1);
    EXPECT_EQ(back.StopFilePos, 77);
    TUndoFileInfo p;
    // From byte 20 only 12 of the 32 bytes are left, too few for a point, so the conversion must
    // refuse.
    EXPECT_FALSE(UndoFileInfoFromBytes(b, 20, p));
}

}  // namespace
