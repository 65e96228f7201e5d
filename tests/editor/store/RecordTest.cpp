// Journal steps as bytes on disk: the framing and info of a table of step kinds, the merging of
// caret moves, the cut after undos, the change count, spilled long infos and edited-line marks.
#include <gtest/gtest.h>

#include "Editors_Datas.h"
#include "Editors_LineEdited.h"
#include "Editors_Record.h"
#include "Editors_UndoFiles.h"
#include "Search_Datas.h"
#include "StoreTestUtil.h"
#include "platform/BinaryIO.h"
#include "platform/Exceptions.h"
#include "platform/Tuning.h"

namespace {

// A document ready to record steps. Undo is switched on, the journal files lie in an emptied
// folder, and every change notification is collected in fileChanged. The handler captures this, so
// a RecDoc must stay where it was built.
struct RecDoc : TestDoc {
    std::vector<bool> fileChanged;
    RecDoc()
    {
        // A fresh work folder: several documents of one test share the test's home.
        QDir(work).removeRecursively();
        QDir().mkpath(work);
        // Comes after the folder is made again, because the work files are set up inside it.
        SetOtherWorkFiles(ed.get());
        c->C_EditOption.Include(eoCanUndo);
        // Text inside a step is stored in the work file's encoding; the Shift_JIS case below
        // switches it and gets other bytes and another count.
        c->C_WorkFileCharCode = ccUTF16LE_BOM;
        ed->OnFileChanged = [this](TCustomEditor*, bool v) { fileChanged.push_back(v); };
    }
    // Reads the journal part back from disk, so the cases compare what was really written. A part
    // without data compares equal to an empty array.
    QByteArray Part(TUndoDataType k, int32_t i = 0) { return testsupport::ReadFile(GetUndoFileName(ed.get(), k, i)); }
};

// Builds expected bytes from pairs of width and value, lowest byte first. Any width other than 1,
// 2 or 4 is written as 8 bytes. {{1, 0x0D}, {8, 300}} gives 9 bytes: 0D, 2C, 01 and six zeros.
QByteArray LE(std::initializer_list<std::pair<int, int64_t>> fields)
{
    QByteArray b;
    plat::BinaryWriter w(b);
    for (auto [width, v] : fields) {
        if (width == 1) w.U8(uint8_t(v));
        else if (width == 2) w.U16(uint16_t(v));
        else if (width == 4) w.I32(int32_t(v));
        else w.I64(v);
    }
    return b;
}

// A stored range takes 32 bytes although its fields add up to 24, as the size expected for
// DeleteBookMarkOverWrite shows. The sizes in the cases below count on this.
QByteArray RangeBytes(int32_t a, int64_t b, int32_t c, int64_t d) { return UndoFileInfo2Bytes({a, b, c, d}); }

struct StepCase {
    const char* name;
    // Sets the document state the step reads and records exactly one step on a fresh document.
    std::function<void(RecDoc&)> record;
    uint8_t type;
    // Empty for steps without a size field. Return does have one, holding 0. The field is one or
    // two bytes wide depending on the step type, not on the value: OverLineEnd stores 17 in two
    // bytes.
    QByteArray size;  // the size field as stored
    QByteArray info;
};

// Each case records one step and compares the three journal files byte by byte: type, size and
// info. These bytes are the stored format, so a changed expectation here means that the format
// itself has changed.
TEST(Record, StepRecordsByteExact)
{
    // Four different values, so a swapped or dropped field shows up in the bytes.
    const TUndoFileInfo2 r{1, 2, 3, 4};
    const QByteArray rb = RangeBytes(1, 2, 3, 4);
    const std::vector<StepCase> cases = {
        {"FirstEdit", [](RecDoc& d) { DoEdit_FirstEdit(d.ed.get()); }, etFirstEdit, {}, {}},
        {"KeyPress", [](RecDoc& d) { DoEdit_KeyPress(d.ed.get()); }, etKeyPress, {}, {}},
        {"Return", [](RecDoc& d) { DoEdit_Return(d.ed.get()); }, etReturn, QByteArray(1, '\0'), {}},
        {"Continue", [](RecDoc& d) { DoEdit_Continue(d.ed.get()); }, etContinue, {}, {}},
        {"EditBegin", [](RecDoc& d) { DoEdit_EditBegin(d.ed.get()); }, etEditBegin, {}, {}},
        {"EditEnd", [](RecDoc& d) { DoEdit_EditEnd(d.ed.get()); }, etEditEnd, {}, {}},
        {"SelectDropBegin", [](RecDoc& d) { DoEdit_SelectDropBegin(d.ed.get()); }, etSelectDropBegin, {}, {}},
        {"MoveCursor",
         [](RecDoc& d) {
             // A move stores where it came from and where it went, each as an 8-byte index and a
             // 4-byte column past the line end: 24 bytes.
             d.c->C_LastEditCharIndex = 5, d.c->C_LastEditOverCharX = 1;
             d.c->C_CurCharIndex = 9, d.c->C_CurOverCharX = 2;
             DoEdit_MoveCursor(d.ed.get(), true);
         },
         etMoveCursor, LE({{1, 24}}), LE({{8, 5}, {4, 1}, {8, 9}, {4, 2}})},
        {"PasteBackward",
         [](RecDoc& d) {
             // Here the origin comes from the arguments and the destination from the caret.
             d.c->C_CurCharIndex = 7;
             DoEdit_MoveCurCharIndex(d.ed.get(), 3, 0, etPasteBackward);
         },
         etPasteBackward, LE({{1, 24}}), LE({{8, 3}, {4, 0}, {8, 7}, {4, 0}})},
        {"KeyPressOverWrite",
         [](RecDoc& d) {
             d.c->C_OverWriteStr = QStringLiteral("あ");
             DoEdit_KeyPressOverWrite(d.ed.get());
         },
         etKeyPressOverWrite, LE({{1, 2}}), LE({{2, 0x3042}})},
        {"Change_CRLF", [](RecDoc& d) { DoEdit_Change_CRLF(d.ed.get(), 300, 0x0D); }, etChange_CRLF, LE({{1, 9}}),
         LE({{1, 0x0D}, {8, 300}})},
        {"Tab", [](RecDoc& d) { DoEdit_Tab(d.ed.get(), 4); }, etTab, LE({{1, 1}}), LE({{1, 4}})},
        {"Indent", [](RecDoc& d) { DoEdit_Indent(d.ed.get(), QStringLiteral("  \t")); }, etIndent, LE({{1, 4}}),
         LE({{2, 3}, {2, 0}})},
        {"KeyIme",
         [](RecDoc& d) {
             // Only the size of the composed text is stored, not the text.
             d.c->C_ImeSize = 6;
             DoEdit_KeyIme(d.ed.get());
         },
         etKeyIme, LE({{1, 4}}), LE({{4, 6}})},
        {"KeyImeOverWrite Shift_JIS",
         [](RecDoc& d) {
             // C_ImeStr is a plain pointer that stays set after this lambda returns, so the string
             // must outlive it; hence the static.
             static QString ime = QStringLiteral("漢字");
             d.c->C_WorkFileCharCode = ccShift_JIS;
             d.c->C_ImeStr = &ime;
             // The second count is 3, the bytes of "aあ" in Shift_JIS, which with two 4-byte counts
             // makes 11. In the UTF-16 case below the count is 2, the characters, though they fill
             // 4 bytes.
             d.c->C_OverWriteStr = QStringLiteral("aあ");
             DoEdit_KeyImeOverWrite(d.ed.get());
         },
         etKeyImeOverWrite, LE({{2, 11}}), LE({{4, 2}, {4, 3}}) + QByteArray("a\x82\xa0")},
        {"KeyImeOverWrite UTF-16",
         [](RecDoc& d) {
             static QString ime = QStringLiteral("x");
             d.c->C_ImeStr = &ime;
             d.c->C_OverWriteStr = QStringLiteral("ab");
             DoEdit_KeyImeOverWrite(d.ed.get());
         },
         etKeyImeOverWrite, LE({{2, 12}}), LE({{4, 1}, {4, 2}, {2, 'a'}, {2, 'b'}})},
        {"BackSpace", [](RecDoc& d) { DoEdit_Delete(d.ed.get(), etBackSpace, 1, 'q'); }, etBackSpace, LE({{1, 2}}),
         LE({{2, 'q'}})},
        {"Delete2", [](RecDoc& d) { DoEdit_Delete(d.ed.get(), etDelete, 2, 0xDC00D800u); }, etDelete2,
         LE({{1, 4}}), LE({{2, 0xD800}, {2, 0xDC00}})},
        {"InsertSerial",
         [](RecDoc& d) {
             // The insert mode selects between etInsertSerial and the overwriting type; the
             // caret's index and column lead the info.
             d.c->C_InsertKey = true;
             d.c->C_CurCharIndex = 10, d.c->C_CurOverCharX = 1;
             DoEdit_PasteSerial(d.ed.get(), {}, 0, 0, 0, 5, false);
         },
         etInsertSerial, LE({{1, 45}}), LE({{8, 10}, {4, 1}, {8, 5}, {1, 0}}) + QByteArray(24, '\0')},
        {"OverWriteSerial while dropping",
         [r](RecDoc& d) {
             d.c->C_InsertKey = false;
             // While dropping, the step gets its own type, and the range and length of the dropped
             // text are appended: 20 + 32 + 18 + 32 + 8 = 110 bytes.
             d.c->C_SelectDropping = true;
             d.c->C_SelectDropFileInfo = r;
             d.c->C_SelectDropFileLen = 77;
             DoEdit_PasteSerial(d.ed.get(), r, 8, 9, 0, 5, true);
         },
         etSelectDropOverWriteSerial, LE({{1, 110}}),
         LE({{8, 0}, {4, 0}, {8, 5}}) + rb + LE({{8, 8}, {8, 9}, {1, 1}, {1, 0}}) + rb + LE({{8, 77}})},
        {"OverWriteBox with file end",
         [r](RecDoc& d) { DoEdit_PasteBox(d.ed.get(), false, true, u' ', r, r, r, 1, 2, 3, 4, 5); }, etOverWriteBox,
         LE({{1, 152}}),
         LE({{1, 0}, {1, 1}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {4, 5}, {2, ' '}}) + rb + rb + rb + QByteArray(16, '\0')},
        {"InsertBox",
         [r](RecDoc& d) { DoEdit_PasteBox(d.ed.get(), true, false, u' ', r, r, r, 1, 2, 3, 4, 5); }, etInsertBox,
         LE({{1, 106}}), LE({{1, 1}, {1, 0}, {8, 1}, {8, 2}, {8, 3}}) + rb + rb + QByteArray(16, '\0')},
        {"CutOverFileEnd", [](RecDoc& d) { DoEdit_CutOverFileEnd(d.ed.get(), 99); }, etCutOverFileEnd, LE({{1, 8}}),
         LE({{8, 99}})},
        {"SelectDropDeleteSerial",
         [r](RecDoc& d) {
             d.c->C_SelectDropping = true;
             // The selection was made backwards, from 9 to 4. The info holds the smaller index
             // first, so reading it needs no ordering.
             d.c->C_SelStartCharIndex = 9, d.c->C_SelStopCharIndex = 4;
             d.c->C_SelectDropFileLen = 5, d.c->C_SelectDropFileInfo = r;
             DoEdit_DeleteSerial(d.ed.get(), etDeleteSerial, false, 0, 0);
         },
         etSelectDropDeleteSerial, LE({{1, 56}}), LE({{8, 4}, {8, 9}, {8, 5}}) + rb},
        {"DeleteBox",
         [r](RecDoc& d) {
             d.c->C_SelectType = stBox;
             DoEdit_DeleteBox(d.ed.get(), 1, 2, 3, r, r, 7);
         },
         etDeleteBox, LE({{1, 90}}), LE({{1, stBox}, {8, 1}, {8, 2}, {8, 3}}) + rb + rb + LE({{1, 7}})},
        {"DeleteSpaceTabs", [r](RecDoc& d) { DoEdit_DeleteSpaceTabs(d.ed.get(), 1, 2, r, 3, true); },
         etDeleteSpaceTabs, LE({{1, 53}}), LE({{8, 1}, {8, 2}}) + rb + LE({{4, 3}, {1, 1}})},
        {"InsertTabToLineTop", [](RecDoc& d) { DoEdit_InsertTabToLineTop(d.ed.get(), 1, 2, true); },
         etInsertTabToLineTop, LE({{1, 17}}), LE({{8, 1}, {8, 2}, {1, 1}})},
        {"DeleteTabFromLineTop", [r](RecDoc& d) { DoEdit_DeleteTabFromLineTop(d.ed.get(), false, 1, 2, r); },
         etDeleteTabFromLineTop, LE({{1, 49}}), LE({{1, 0}, {8, 1}, {8, 2}}) + rb},
        {"ChangeCharType",
         [r](RecDoc& d) {
             d.c->C_SelectType = stSerial;
             DoEdit_ChangeCharType(d.ed.get(), 3, 1, 2, 4, r, r);
         },
         etChangeCharType, LE({{1, 90}}), LE({{1, stSerial}, {1, 3}, {8, 1}, {8, 2}, {8, 4}}) + rb + rb},
        {"SelectDropEnd",
         [](RecDoc& d) {
             d.c->C_SelectDropFileUseCount = 2;
             DoEdit_SelectDropEnd(d.ed.get());
         },
         etSelectDropEnd, LE({{1, 4}}), LE({{4, 2}})},
        {"Select serial",
         [](RecDoc& d) {
             d.c->C_SelectType = stSerial;
             // The caret stands on the selection's start, and the byte after the type is 1. Two
             // places of 12 bytes follow, which makes 26.
             d.c->C_SelStartCharIndex = 2, d.c->C_SelStopCharIndex = 6, d.c->C_CurCharIndex = 2;
             DoEdit_Select(d.ed.get());
         },
         etSelect, LE({{1, 26}}), LE({{1, stSerial}, {1, 1}, {8, 2}, {4, 0}, {8, 6}, {4, 0}})},
        {"Select none",
         [](RecDoc& d) {
             // Without a selection the type byte is the whole info.
             d.c->C_SelectType = stNone;
             DoEdit_Select(d.ed.get());
         },
         etSelect, LE({{1, 1}}), LE({{1, stNone}})},
        {"Select all",
         [](RecDoc& d) {
             d.c->C_SelectType = stAll;
             // Selecting everything needs no ends, so only the caret's place is kept: 1 + 1 + 12 =
             // 14 bytes.
             d.c->C_CurCharIndex = 3;
             DoEdit_Select(d.ed.get());
         },
         etSelect, LE({{1, 14}}), LE({{1, stAll}, {1, 0}, {8, 3}, {4, 0}})},
        {"OverLineEnd", [](RecDoc& d) { DoEdit_OverLineEnd(d.ed.get(), 1, QStringLiteral("  "), 40); },
         etOverLineEnd, LE({{2, 17}}), LE({{1, 1}, {8, 40}, {4, 2}, {2, ' '}, {2, ' '}})},
        {"OverFileEnd", [](RecDoc& d) { DoEdit_OverFileEnd(d.ed.get(), 1, 3); }, etOverFileEnd, LE({{1, 5}}),
         LE({{1, 1}, {4, 3}})},
        {"LineInfo", [](RecDoc& d) { DoEdit_LineInfo(d.ed.get(), 10, 9, {0, 4}, {0, 6}); }, etLineInfo,
         LE({{1, 32}}), LE({{8, 10}, {8, 9}}) + UndoFileInfoBytes({0, 4})},
        {"LineInfoA", [](RecDoc& d) { DoEdit_LineInfo(d.ed.get(), 10, 9, {0, 4}, {1, 1}); }, etLineInfoA,
         LE({{1, 48}}), LE({{8, 10}, {8, 9}}) + UndoFileInfoBytes({0, 4}) + UndoFileInfoBytes({1, 1})},
        // At the document end the next line is the caret line itself, marked just before.
        {"DeleteReturn at the end", [](RecDoc& d) { DoEdit_DeleteReturn(d.ed.get(), etDeleteReturn, LEC_CRLF); },
         etDeleteReturn, LE({{1, 1}}), LE({{1, 16 | 2}})},
        {"DeleteBookMarkOverWrite", [r](RecDoc& d) { DoEdit_DeleteBookMarkOverWrite(d.ed.get(), r); },
         etDeleteBookMarkOverWrite, LE({{1, 32}}), rb},
        {"DeleteBookMark",
         [](RecDoc& d) {
             // Bookmarks are kept in parallel arrays. The step takes one element from each at the
             // same index, so all of them are filled here.
             d.c->C_BookMarkIDs = {QStringLiteral("id")};
             d.c->C_BookMarkNames = {QStringLiteral("n")};
             d.c->C_BookMarkPoses = {12};
             d.c->C_BookMarkAccesses = {3};
             d.c->C_BookMarkCreateTimes = {1.5};
             d.c->C_BookMarkAccessTimes = {2.5};
             d.c->C_BookMarkCount = 1;
             DoEdit_DeleteBookMark(d.ed.get(), 0);
         },
         etDeleteBookMark, LE({{2, 38}}), [] {
             // Both texts have a 2-byte character count in front: 2 + 4 + 2 + 2 for them, then 8 +
             // 4 + 8 + 8 for position, accesses and the two times, 38 in all.
             QByteArray b;
             plat::BinaryWriter w(b);
             w.U16(2), w.Utf16(u"id"), w.U16(1), w.Utf16(u"n"), w.I64(12), w.I32(3), w.F64(1.5), w.F64(2.5);
             return b;
         }()},
        {"DeleteBookMark_SearchReplace",
         [](RecDoc& d) {
             d.c->C_BookMarkIDs = {QStringLiteral("a"), QStringLiteral("b")};
             d.c->C_BookMarkNames = {QString(), QStringLiteral("x")};
             d.c->C_BookMarkPoses = {1, 2};
             // Picks the second bookmark only. The info starts with the number of bookmarks, then
             // gives identifier, name and position of each: 2 + 4 + 4 + 8 = 18 bytes.
             d.c->C_TempBookMarkIndexes = {1};
             DoEdit_DeleteBookMark_SearchReplace(d.ed.get());
             // Recording uses the list up; indexes left in it would be written again by the next
             // such step.
             EXPECT_TRUE(d.c->C_TempBookMarkIndexes.empty());
         },
         etDeleteBookMark_SearchReplace, LE({{2, 18}}), LE({{2, 1}, {2, 1}, {2, 'b'}, {2, 1}, {2, 'x'}, {8, 2}})},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        RecDoc d;
        tc.record(d);
        EXPECT_EQ(d.Part(udUndoEditType), QByteArray(1, char(tc.type)));
        EXPECT_EQ(d.Part(udUndoEditSize), tc.size);
        EXPECT_EQ(d.Part(udUndoEditInfo), tc.info);
        // C_RedoCount is the number of steps in the journal, not of steps that can be redone.
        EXPECT_EQ(d.c->C_RedoCount, 1);
        EXPECT_EQ(d.c->C_PreEditType, tc.type);
        // The step reads back with its own type and size.
        TDecFilePos pos;
        // Steps the positions back over the one record, so type and size now come from the files
        // and the info starts at 0.
        DecFilePos(d.ed.get(), false, pos);
        EXPECT_EQ(d.c->C_DoEditType, tc.type);
        EXPECT_EQ(d.c->C_DoEditSize, tc.info.size());
        EXPECT_EQ(pos.DataPos, 0);
    }
}

// A search word of up to 64 characters lies in the step itself and takes 2 * 64 + 1 = 129 bytes,
// 148 in all. From 65 on the step holds a 32-byte range instead, 51 in all, and the word with its
// extra byte goes to the word file.
TEST(Record, LongWordsGoToWordFiles)
{
    for (int len : {64, 65}) {
        SCOPED_TRACE(len);
        RecDoc d;
        DoEdit_SearchReplace(d.ed.get(), QByteArray("\x07", 1), QStringLiteral("r"), QString(len, u'w'), true,
                             0);
        const int64_t expected = 17 + 2 + (len <= 64 ? 2 * len + 1 : 32);
        EXPECT_EQ(d.c->C_DoEditSize, expected);
        EXPECT_EQ(d.Part(udUndoEditInfo).size(), expected);
        if (len > 64) {
            EXPECT_EQ(d.Part(udSearchWord).size(), 2 * len + 1);
        }
    }
}

// The size field has two bytes and ends at 65535, while 40000 characters of UTF-16 take 80000. The
// long part moves to another file and the step keeps its range, so the size field stays true.
TEST(Record, StepsTooLongForTheirSizeFieldSpillToUndoData)
{
    RecDoc d;
    const QString fill(40000, u' ');
    DoEdit_OverLineEnd(d.ed.get(), 1, fill, 8);
    // 45 is the fixed part, 1 + 8 + 4, plus the 32-byte range that replaces the text.
    EXPECT_EQ(d.Part(udUndoEditSize), LE({{2, 45}}));
    const QByteArray info = d.Part(udUndoEditInfo);
    ASSERT_EQ(info.size(), 45);
    plat::BinaryReader r(info);
    EXPECT_EQ(r.U8(), 1);
    EXPECT_EQ(r.I64(), 8);
    EXPECT_EQ(r.I32(), 40000);
    TUndoFileInfo2 range;
    // The range starts at 13, right behind the mark, the index and the count read above.
    ASSERT_TRUE(UndoFileInfo2FromBytes(info, 13, range));
    EXPECT_EQ(ReadSpilledInfo(d.ed.get(), range), LE({}) + [&] {
        QByteArray b;
        plat::BinaryWriter(b).Utf16(fill);
        return b;
    }());

    // A bookmark whose texts pass the size field: the mark, then the range of the whole record.
    RecDoc e;
    // Unlike the case above, no field stays in the step. It shrinks to the 2-byte mark and the
    // range, 34 bytes, and the complete record lies elsewhere.
    e.c->C_BookMarkIDs = {QString(40000, u'i')};
    e.c->C_BookMarkNames = {QStringLiteral("n")};
    e.c->C_BookMarkCount = 1;
    DoEdit_AddBookMark(e.ed.get(), 0);
    const QByteArray binfo = e.Part(udUndoEditInfo);
    ASSERT_EQ(binfo.size(), 34);
    EXPECT_EQ(plat::BinaryReader(binfo).U16(), kSpilledStepMark);
    ASSERT_TRUE(UndoFileInfo2FromBytes(binfo, 2, range));
    const QByteArray rec = ReadSpilledInfo(e.ed.get(), range);
    plat::BinaryReader rr(rec);
    // In the spilled record the text counts are 4 bytes wide, whereas a bookmark stored in the
    // step uses 2. A reader must choose the width by the mark.
    EXPECT_EQ(rr.I32(), 40000);
    EXPECT_EQ(rr.Utf16(40000), QString(40000, u'i'));
    EXPECT_EQ(rr.I32(), 1);
}

TEST(Record, CaretMovesMergeIntoOneStep)
{
    RecDoc d;
    DoEdit_KeyPress(d.ed.get());
    // The origin of a move is the place of the last edit, not the caret's place before the move.
    d.c->C_LastEditCharIndex = 1;
    d.c->C_CurCharIndex = 4;
    MoveCursor(d.ed.get());
    d.c->C_CurCharIndex = 8;
    MoveCursor(d.ed.get());
    // The last of three moves wins: the single record is rewritten from 1 to 4, then to 8, then to
    // 2 with column 3, and its origin stays 1.
    d.c->C_CurCharIndex = 2, d.c->C_CurOverCharX = 3;
    MoveCursor(d.ed.get());
    // 0x0A is the key press and 0x07 the caret move, so three moves left one type byte.
    EXPECT_EQ(d.Part(udUndoEditType), QByteArray("\x0a\x07"));
    EXPECT_EQ(d.Part(udUndoEditInfo), LE({{8, 1}, {4, 0}, {8, 2}, {4, 3}}));
    EXPECT_EQ(d.c->C_RedoCount, 2);

    // Moves while undo is impossible record nothing.
    d.c->C_EditOption.Exclude(eoCanUndo);
    // The last step is made to look like a key press. Otherwise the move could merge into the one
    // before, and an unchanged count would prove nothing.
    d.c->C_PreEditType = etKeyPress;
    MoveCursor(d.ed.get());
    EXPECT_EQ(d.c->C_RedoCount, 2);
}

// Recording after undos drops the undone steps from all three files before the new step is
// appended, so the old tail can no longer be redone.
TEST(Record, NewStepAfterUndosCutsTheJournal)
{
    RecDoc d;
    DoEdit_KeyPress(d.ed.get());
    DoEdit_Tab(d.ed.get(), 2);
    DoEdit_Tab(d.ed.get(), 3);
    // The state after undoing the last two steps: the positions stand just after the step undone
    // last (the first tab), as an undo leaves them.
    TDecFilePos p;
    DecFilePos(d.ed.get(), true, p);
    // Two steps count as undone although the positions were moved back over only one; the step
    // undone last still lies in front of them.
    d.c->C_UndoCount = 2;
    d.c->C_Undone = true;
    d.c->C_DoEditType = etTab;
    // The key press has a type byte but neither size nor info. After it and the first tab the type
    // position is therefore 2 and the info position 1.
    EXPECT_EQ(d.c->C_UndoEditTypeFilePos, 2);
    EXPECT_EQ(d.c->C_UndoEditInfoFilePos, 1);
    Start_ReEdit(d.ed.get());  // C_Undone set: the cut is left to the framing
    // Set again so that the next step surely meets two undone steps.
    d.c->C_UndoCount = 2;
    DoEdit_Return(d.ed.get());
    // Key press and return are left. Both tabs are gone, with their size and info bytes, and the
    // single size byte is the return's own 0.
    EXPECT_EQ(d.Part(udUndoEditType), QByteArray("\x0a\x0c"));
    EXPECT_EQ(d.Part(udUndoEditSize), QByteArray(1, '\0'));
    EXPECT_EQ(d.Part(udUndoEditInfo), QByteArray());
    EXPECT_EQ(d.c->C_UndoCount, 0);
    // Three steps less two undone plus the new one.
    EXPECT_EQ(d.c->C_RedoCount, 2);
    EXPECT_FALSE(d.c->C_Undone);
}

// With steps undone, a caret move must not cut the journal, or looking around would lose the redo.
// MoveCursor only notes the place, and the move is recorded once editing starts again.
TEST(Record, StartReEditAfterMovedCaretRecordsTheMove)
{
    RecDoc d;
    DoEdit_KeyPress(d.ed.get());
    DoEdit_Tab(d.ed.get(), 2);
    // The tab undone: the positions stay just after it.
    d.c->C_UndoCount = 1;
    d.c->C_Undone = true;
    d.c->C_DoEditType = etTab;
    d.c->C_LastEditCharIndex = 6;
    MoveCursor(d.ed.get());  // noted, not recorded
    EXPECT_TRUE(d.c->C_DidSetPreMovePos);
    // The noted place is that of the last edit, 6, so the recorded move joins the edits before and
    // after it.
    EXPECT_EQ(d.c->C_PreMoveCharIndex, 6);
    d.c->C_CurCharIndex = 9;
    // Cuts the undone tab, then records the move from 6 to 9. The key press and the move make the
    // count 2.
    Start_ReEdit(d.ed.get());
    EXPECT_EQ(d.Part(udUndoEditType), QByteArray("\x0a\x07"));
    EXPECT_EQ(d.Part(udUndoEditInfo), LE({{8, 6}, {4, 0}, {8, 9}, {4, 0}}));
    EXPECT_EQ(d.c->C_UndoCount, 0);
    EXPECT_EQ(d.c->C_RedoCount, 2);
}

// The count goes up with each text change and down with each undo, and OnFileChanged fires only
// when it leaves or reaches 0. The caret move adds neither a count nor a notification.
TEST(Record, ChangeCountFollowsStepsAndUndo)
{
    RecDoc d;
    DoEdit_KeyPress(d.ed.get());
    EXPECT_EQ(d.c->C_FileChangeCount, 1);
    DoEdit_MoveCursor(d.ed.get(), false);  // not a text change
    EXPECT_EQ(d.c->C_FileChangeCount, 1);
    ChangeFileCount(d.ed.get(), etKeyPress, false);
    EXPECT_EQ(d.c->C_FileChangeCount, 0);
    EXPECT_EQ(d.fileChanged, (std::vector<bool>{true, false}));
    // Saved, then an undo past the save: changed again; redo: clean.
    ChangeFileCount(d.ed.get(), etKeyPress, false);
    ChangeFileCount(d.ed.get(), etKeyPress, true);
    EXPECT_EQ(d.fileChanged, (std::vector<bool>{true, false, true, false}));
}

TEST(Record, DecFilePosARemovesTheLastStep)
{
    RecDoc d;
    DoEdit_KeyPress(d.ed.get());
    DoEdit_Tab(d.ed.get(), 1);
    DecFilePosA(d.ed.get());
    EXPECT_EQ(d.c->C_RedoCount, 1);
    EXPECT_EQ(d.c->C_DoEditType, etKeyPress);
    EXPECT_EQ(d.c->C_PreEditType, etKeyPress);
    // The type position goes back by one byte, and the size position to 0, as the remaining key
    // press has no size field.
    EXPECT_EQ(d.c->C_UndoEditTypeFilePos, 1);
    EXPECT_EQ(d.c->C_UndoEditSizeFilePos, 0);
}

// The layout options of a box selection go to a file of their own, and steps refer to them by
// range. While the options stay the same, later steps point to the record already written.
TEST(Record, BoxSelectionLayoutReference)
{
    RecDoc d;
    d.c->C_SelectType = stBox;
    d.c->C_SelectBoxOptionChanged = true;
    d.c->C_TabString = QString();
    d.c->C_LineTopProhibit = QStringLiteral("、");
    d.c->C_BoxSelectSide = hbsOut;
    DoEdit_Select(d.ed.get());
    DoEdit_Select(d.ed.get());
    const QByteArray info = d.Part(udUndoEditInfo);
    // Each step has 59 bytes: the range starts at 26, takes 32, and byte 58 tells whether this
    // step wrote a new options record.
    ASSERT_EQ(info.size(), 2 * 59);
    TUndoFileInfo2 first, second;
    ASSERT_TRUE(UndoFileInfo2FromBytes(info, 26, first));
    ASSERT_TRUE(UndoFileInfo2FromBytes(info, 59 + 26, second));
    EXPECT_EQ(info.at(58), 1);
    EXPECT_EQ(info.at(59 + 58), 0);
    EXPECT_EQ(first.StartFilePos, 0);
    EXPECT_EQ(first.StopFilePos, d.Part(udOption).size());
    // Equal stops show that the second step appended nothing to the options file.
    EXPECT_EQ(second.StopFilePos, first.StopFilePos);

    // Reading starts at this position, so it is set back to the start of the first record.
    d.c->C_OptionDataFilePos = 0;
    TSelectBoxOptions o;
    // Differs from the hbsOut that was saved, so the value checked below can only come from the
    // file.
    o.sboBoxSelectSide = hbsIn;
    LoadSelectBoxOptions(d.ed.get(), o);
    EXPECT_EQ(o.sboLineTopProhibit, QStringLiteral("、"));
    EXPECT_TRUE(o.sboTabString.isEmpty());
    EXPECT_EQ(o.sboBoxSelectSide, hbsOut) << "the record holds the box side";
}

// A layout record of the older form (without the box side and the cursor and edit options) is read
// up to its range's stop, the record after it untouched, and keeps the caller's values for those.
TEST(Record, AnOlderLayoutRecordKeepsTheCallersSideAndOptions)
{
    RecDoc d;
    d.c->C_BoxSelectSide = hbsRight;
    d.c->C_CursorOption = plat::EnumSet<TCursorOption, 2>{coLeftCursorOnHalfCharWidth};
    d.c->C_LineTopProhibit = QStringLiteral("、");
    SaveSelectBoxOptions(d.ed.get());
    const QString file = GetUndoFileName(d.ed.get(), udOption, 0);
    // The older form: the last 7 bytes (side 1, cursor options 2, edit options 4) were not written.
    const int64_t older = d.Part(udOption).size() - 7;
    ASSERT_TRUE(QFile::resize(file, older));
    // The next record must start where the shortened one now ends, otherwise the two ranges would
    // not adjoin.
    d.c->C_OptionDataFilePos = older;
    d.c->C_LineTopProhibit = QStringLiteral("。");
    SaveSelectBoxOptions(d.ed.get());
    const int64_t newer = d.Part(udOption).size();

    struct Row {
        int64_t start, stop;
        QString prohibit;
        THowBoxSelectSide side;
        bool halfWidth;
    };
    for (const Row& r : {Row{0, older, QStringLiteral("、"), hbsIn, false},
                         Row{older, newer, QStringLiteral("。"), hbsRight, true}}) {
        // The range tells the loader where the record stops. In the first row the 7 bytes after
        // the stop are already the next record and must not be taken as this one's side and
        // options.
        d.c->C_OptionDataFileInfo = TUndoFileInfo2{0, r.start, 0, r.stop};
        d.c->C_OptionDataFileIndex = 0;
        d.c->C_OptionDataFilePos = r.start;
        TSelectBoxOptions o;
        // The shortened record has no side, so this value survives in the first row; the complete
        // one replaces it with hbsRight.
        o.sboBoxSelectSide = hbsIn;
        LoadSelectBoxOptions(d.ed.get(), o);
        EXPECT_EQ(o.sboLineTopProhibit, r.prohibit);
        EXPECT_EQ(o.sboBoxSelectSide, r.side);
        EXPECT_EQ(o.sboCursorOption.Contains(coLeftCursorOnHalfCharWidth), r.halfWidth);
        EXPECT_EQ(d.c->C_OptionDataFilePos, r.stop) << "the record is read to its end, no further";
    }
}

TEST(Record, DamagedOptionLengthIsAClearErrorNotAnAllocation)
{
    RecDoc d;
    // The font name's length claims 2,147,483,647 characters of a 4-byte file.
    testsupport::WriteFile(GetUndoFileName(d.ed.get(), udOption, 0), QByteArray("\xFF\xFF\xFF\x7F", 4));
    d.c->C_OptionDataFilePos = 0;
    TSelectBoxOptions o;
    // The length has to be held against what is left of the file before room is made for the text,
    // so the read ends in EReadError and the name stays empty.
    EXPECT_THROW(LoadSelectBoxOptions(d.ed.get(), o), EReadError);
    EXPECT_TRUE(o.sboFontName.isEmpty());
}

TEST(LineEdited, RunsOverBlockLines)
{
    RecDoc d;
    ASSERT_TRUE(d.LoadBytes("a\nb\nc\nd\n", ccShift_JIS));
    DoLoadMassInfo(d.ed.get(), 0);
    PStrMass m = d.c->C_Lines->Get(0);
    ASSERT_GE(m->LineInfo.size(), 4u);
    SetLineEdited(d.ed.get(), 0, 0, 1, true, 2);
    EXPECT_FALSE(m->LineInfo[0] & LI_BIT(liEdited));
    EXPECT_TRUE(m->LineInfo[1] & LI_BIT(liEdited));
    EXPECT_TRUE(m->LineInfo[2] & LI_BIT(liEdited));
    EXPECT_FALSE(m->LineInfo[3] & LI_BIT(liEdited));

    QByteArray saved;
    SaveLineEdited(d.ed.get(), saved, 0, 0, 0);
    EXPECT_TRUE(saved.isEmpty());
    SaveLineEdited(d.ed.get(), saved, 0, 1, 2);
    // One byte is saved for each of the two lines.
    ASSERT_EQ(saved.size(), 2);
    SetSavedLineEdited(d.ed.get(), QByteArray("\x04\x00", 2), 0, 0, 0, 2);
    EXPECT_TRUE(m->LineInfo[0] & LI_BIT(liEdited));
    EXPECT_FALSE(m->LineInfo[1] & LI_BIT(liEdited));
}

TEST(LineEdited, WrappedLogicalLineIsMarkedWhole)
{
    RecDoc d;
    ASSERT_TRUE(d.LoadBytes("abc\nd\n", ccShift_JIS));
    DoLoadMassInfo(d.ed.get(), 0);
    PStrMass m = d.c->C_Lines->Get(0);
    // Three display lines for the first logical line, as word wrap would cut it.
    m->LineInfo = {LI_BIT(liPreLineEnd), 0, LI_BIT(liLineEnd), LI_LINE, LI_LINE};
    // The flags describe the wrapping, but the spreading of a mark over display lines is expected
    // only in word wrap mode.
    d.c->C_WordWrap = true;
    SetLineEdited(d.ed.get(), 2, 0, 2, true, 1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(m->LineInfo[size_t(i)] & LI_BIT(liEdited)) << i;
    EXPECT_FALSE(m->LineInfo[3] & LI_BIT(liEdited));
}

TEST(LineEdited, CaretLineFirstMarkRecordsOnce)
{
    RecDoc d;
    ASSERT_TRUE(d.LoadBytes("a\nb\n", ccShift_JIS));
    // The caret's block and line are set by hand, since SetCurLineEdited works on the current
    // line.
    d.c->C_CurMassIndex = 0;
    d.c->C_CurPStrMass = d.c->C_Lines->Get(0);
    DoLoadMassInfo(d.ed.get(), 0);
    d.c->C_CurMassLine = 0;
    SetCurLineEdited(d.ed.get(), 1);
    // The line is marked already, so the second call must not add another step; one etFirstEdit
    // byte is all that the journal holds.
    SetCurLineEdited(d.ed.get(), 1);
    EXPECT_TRUE(d.c->C_FirstEdited);
    EXPECT_EQ(d.Part(udUndoEditType), QByteArray(1, char(etFirstEdit)));
}

}  // namespace

namespace {

TEST(Record, ResetUndoEmptiesTheJournalButKeepsTheWordFiles)
{
    RecDoc d;
    plat::ScopedTuning tuning;
    // The info of one of these steps is 9 bytes, already above the limit of 8, so six steps spread
    // over several part files.
    plat::Tuned().UndoRecordPartLimit = 8;
    for (int i = 0; i < 6; ++i) DoEdit_Change_CRLF(d.ed.get(), i, 0x0A);  // info over several parts
    // The word file belongs to no step recorded here and stands for data that the reset has to
    // leave in place.
    testsupport::WriteFile(GetUndoFileName(d.ed.get(), udLineUse_2, 0), "keep");
    // Makes sure that several parts really exist, otherwise their absence after the reset would
    // show nothing.
    ASSERT_TRUE(QFileInfo::exists(GetUndoFileName(d.ed.get(), udUndoEditInfo, 3)));
    // This setting is shared by all documents, so it is switched back as soon as the reset is
    // done.
    EditorsDatas().UnrecordedEditing = true;  // no question
    ASSERT_TRUE(ResetUndo(d.ed.get()));
    EditorsDatas().UnrecordedEditing = false;
    EXPECT_TRUE(QFileInfo::exists(GetUndoFileName(d.ed.get(), udLineUse_2, 0)));
    EXPECT_FALSE(QFileInfo::exists(GetUndoFileName(d.ed.get(), udUndoEditInfo, 1)));
    // Part 0 is read as empty whether or not the reset leaves a file there.
    EXPECT_EQ(d.Part(udUndoEditInfo), QByteArray());
    EXPECT_EQ(d.c->C_RedoCount, 0);
    // Recording goes on into the fresh part 0.
    DoEdit_KeyPress(d.ed.get());
    EXPECT_EQ(d.Part(udUndoEditType), QByteArray(1, char(etKeyPress)));
}

}  // namespace
