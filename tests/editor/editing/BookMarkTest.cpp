// Bookmarks: their positions while text is inserted, deleted and replaced, the refusals when one is
// added, the bookmarks a stream or box delete takes with it (and undo brings back), the journal
// payloads of the bookmark steps and their undo and redo, which of them put bookmarks back as the
// active document's, and line marks.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <functional>

#include "BookMarkList.h"
#include "EditTestUtil.h"
#include "Editors_BookMark.h"
#include "Editors_Redo.h"
#include "Editors_SelDelete.h"
#include "Editors_Undo.h"
#include "ScriptedResponder.h"
#include "editor/view/Editors_Select.h"
#include "platform/BinaryIO.h"
#include "platform/Exceptions.h"

namespace {

struct MarkDoc : EditDoc {
    explicit MarkDoc(const std::vector<QString>& blocks) : EditDoc(blocks) {
        c->C_EditOption.Include(eoCanSelect);
    }
    // Bookmarks "1".."n" named "m1".."mn" at the positions.
    void Marks(const std::vector<int64_t>& poses) {
        for (size_t i = 0; i < poses.size(); ++i)
            SetBookMarkA(ed.get(), int32_t(i), QString::number(i + 1), QStringLiteral("m%1").arg(i + 1),
                         poses[i], uint32_t(i), 100.0 + double(i), 200.0 + double(i));
    }
    std::vector<int64_t> Poses() const {
        return std::vector<int64_t>(c->C_BookMarkPoses.begin(),
                                    c->C_BookMarkPoses.begin() + c->C_BookMarkCount);
    }
    QStringList Names() const {
        QStringList out;
        for (int32_t i = 0; i < c->C_BookMarkCount; ++i)
            out << c->C_BookMarkNames[size_t(i)];
        return out;
    }
    QByteArray Part(TUndoDataType kind, int32_t index) {
        for (QFile* f : {c->C_UndoEditInfoFile, c->C_BookMarkDataFile})
            if (f) f->flush();
        return testsupport::ReadFile(GetUndoFileName(ed.get(), kind, index));
    }
};

// Undo (redo) commands until the bookmarks change or nothing is left to do.
void UndoUntilChange(MarkDoc& d) {
    const QStringList before = d.Names();
    for (int i = 0; i < 8 && d.Names() == before && d.c->C_UndoCount < d.c->C_RedoCount; ++i)
        Undo(d.ed.get());
}
void RedoUntilChange(MarkDoc& d) {
    const QStringList before = d.Names();
    for (int i = 0; i < 8 && d.Names() == before && d.c->C_UndoCount > 0; ++i)
        Redo(d.ed.get());
}

TEST(BookMark, PositionsFollowInsertsDeletesAndReplaces) {
    struct Case {
        const char* name;
        int64_t p, d;
        int32_t s, r, modify;
        std::vector<int64_t> want;
        std::vector<int32_t> hidden;
    };
    // Bookmarks at 5, 10, 13 and 20 (and a hidden one at -7 that never moves).
    const Case cases[] = {
        {"insert of 3 at 10", 10, 3, -100, -100, 0, {5, 13, 16, 23, -7}, {}},
        {"delete of 4 at 8 (the bookmark at 10 was deleted before)",
         8,
         -4,
         -100,
         -100,
         0,
         {5, 6, 9, 16, -7},
         {}},
        {"insert at 11 with AModify 1 moves the one just before", 11, 2, 0, 0, 1, {5, 12, 15, 22, -7}, {}},
        {"insert at 11 without AModify leaves it", 11, 2, 0, 0, 0, {5, 10, 15, 22, -7}, {}},
        {"replace of 4 by 1 at 10 compares position + 1", 10, -3, 4, 1, 0, {5, -10, 10, 17, -7}, {1}},
        {"replace of 4 by 1 at 12", 12, -3, 4, 1, 0, {5, 10, -13, 17, -7}, {2}},
        {"replace of 4 by nothing at 10", 10, -4, 4, 0, 0, {5, -10, -13, 16, -7}, {1, 2}},
        {"no change", 10, 0, -100, -100, 0, {5, 10, 13, 20, -7}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        MarkDoc d({B("abcdefghijklmnopqrstuvwxyz")});
        d.Marks({5, 10, 13, 20, -7});
        d.c->C_BookMarkChanged = false;
        ResetBookMark(d.ed.get(), k.p, k.d, k.s, k.r, k.modify);
        EXPECT_EQ(d.Poses(), k.want);
        if (k.s > 0) {
            EXPECT_EQ(d.c->C_TempBookMarkIndexes, k.hidden);
        }
        EXPECT_EQ(d.c->C_BookMarkChanged, k.d != 0);
    }
}

TEST(BookMark, AddingIsRefusedBeyondTheEndAndWhereOneIs) {
    ScriptedResponder answers;
    MarkDoc d({B("abc")});
    SetCurCharIndex(d.ed.get(), 3, 0); // the end mark
    EXPECT_TRUE(AddBookMark(d.ed.get(), QStringLiteral("i"), QStringLiteral("end"), 0, 1, 1));
    EXPECT_TRUE(answers.Shown.empty());
    EXPECT_FALSE(AddBookMark(d.ed.get(), QStringLiteral("j"), QStringLiteral("again"), 0, 1, 1));
    ASSERT_EQ(answers.Shown.size(), 1u);
    EXPECT_EQ(answers.Shown[0].Text, QStringLiteral("( 1 )番目と同じ位置です。"));
    d.c->C_CurCharIndex = 4; // one beyond the end mark
    EXPECT_FALSE(AddBookMark(d.ed.get(), QStringLiteral("k"), QStringLiteral("beyond"), 0, 1, 1));
    ASSERT_EQ(answers.Shown.size(), 2u);
    EXPECT_EQ(answers.Shown[1].Text,
              QStringLiteral("ﾌｧｲﾙの最後尾より後ろにしおりをつけることはできません。"));
    EXPECT_EQ(d.Names(), QStringList{QStringLiteral("end")});
    EXPECT_EQ(d.Steps(), (std::vector<int>{etMoveCurCharIndex, etContinue, etAddBookMark}));

    // A read-only document takes the bookmark but journals nothing.
    MarkDoc r({B("abc")});
    r.c->C_IsReadOnly = true;
    EXPECT_TRUE(AddBookMark(r.ed.get(), QStringLiteral("i"), QStringLiteral("n"), 0, 1, 1));
    EXPECT_EQ(r.c->C_BookMarkCount, 1);
    EXPECT_TRUE(r.Steps().empty());
}

TEST(BookMark, LookupsFindTheFirstOfTwoAlikeAndAreCaseSensitive) {
    MarkDoc d({B("abcdef")});
    d.Marks({1, 2, 3});
    d.c->C_BookMarkIDs[2] = d.c->C_BookMarkIDs[1];
    d.c->C_BookMarkNames[2] = d.c->C_BookMarkNames[1];
    EXPECT_EQ(GetBookMarkIndex(d.ed.get(), QStringLiteral("2"), QStringLiteral("m2")), 1);
    EXPECT_EQ(GetBookMarkIndex(d.ed.get(), QStringLiteral("2"), QStringLiteral("M2")), -1);
    SetCurCharIndex(d.ed.get(), 3, 0);
    EXPECT_EQ(GetCurrentBookMarkIndex(d.ed.get()), 2);
    MoveToBookMark(d.ed.get(), 0);
    EXPECT_EQ(d.c->C_CurCharIndex, 1);
}

TEST(BookMark, ABoxDeleteTakesTheBookmarksWhollyInsideItsEdges) {
    ScriptedResponder answers;
    // Columns 1 .. 3 of both rows: bookmarks on the left and right edge characters go; those just
    // outside (columns 0 and 4) stay and the one behind the box moves back.
    MarkDoc d({B("abcdef\nabcdef")});
    d.Marks({0, 1, 3, 4, 7 + 1, 7 + 3, 7 + 4, 7 + 5});
    d.AltDrag(0, 1, 1, 4);
    ASSERT_EQ(d.c->C_SelectType, stBox);
    SelDelete(d.ed.get(), false);
    EXPECT_EQ(d.Doc(), B("aef\naef"));
    EXPECT_EQ(d.Names(), (QStringList{QStringLiteral("m1"), QStringLiteral("m4"), QStringLiteral("m7"),
                                      QStringLiteral("m8")}));
    EXPECT_EQ(d.Poses(), (std::vector<int64_t>{0, 1, 4 + 1, 4 + 2}));
    const std::vector<int> steps = d.Steps();
    const std::vector<int> group = {etEditBegin, etDeleteBookMarks, etContinue, etLineInfo, etDeleteBox};
    EXPECT_TRUE(std::search(steps.begin(), steps.end(), group.begin(), group.end()) != steps.end());

    Undo(d.ed.get());
    EXPECT_EQ(d.Doc(), B("abcdef\nabcdef"));
    std::vector<int64_t> poses = d.Poses();
    std::sort(poses.begin(), poses.end());
    EXPECT_EQ(poses, (std::vector<int64_t>{0, 1, 3, 4, 8, 10, 11, 12}));
    EXPECT_EQ(d.c->C_BookMarkCount, 8);
    Redo(d.ed.get());
    EXPECT_EQ(d.Doc(), B("aef\naef"));
    poses = d.Poses();
    std::sort(poses.begin(), poses.end());
    EXPECT_EQ(poses, (std::vector<int64_t>{0, 1, 5, 6}));
}

TEST(BookMark, AStreamDeleteTakesTheBookmarksOfItsRangeAndUndoBringsThemBack) {
    ScriptedResponder answers;
    MarkDoc d({B("abcdefghijklmnopqrstuvwxyz")});
    d.Marks({5, 10, 20});
    SetSelectRange(d.ed.get(), 8, 12, 0, 0, stSerial, true, false);
    SelDelete(d.ed.get(), false);
    EXPECT_EQ(d.Poses(), (std::vector<int64_t>{5, 16}));
    Undo(d.ed.get());
    EXPECT_EQ(d.Poses(), (std::vector<int64_t>{5, 20, 10}));
    Redo(d.ed.get());
    EXPECT_EQ(d.Poses(), (std::vector<int64_t>{5, 16}));
}

// Across blocks the stop block is merged into the start block: a bookmark after the range moves
// back by the deleted characters only, also when a whole block between them goes.
TEST(BookMark, AStreamDeleteAcrossBlocksMovesLaterBookmarksByItsLength) {
    ScriptedResponder answers;
    struct Case {
        int64_t start, stop;
    };
    for (const Case k : {Case{4, 10}, Case{4, 18}}) {
        SCOPED_TRACE(k.stop);
        MarkDoc d({QStringLiteral("abcdefg\n"), QStringLiteral("ijklmno\n"), B("qrstuvwxyz")});
        d.Marks({2, 21});
        SetSelectRange(d.ed.get(), k.start, k.stop, 0, 0, stSerial, true, false);
        SelDelete(d.ed.get(), false);
        EXPECT_EQ(d.Poses(), (std::vector<int64_t>{2, 21 - (k.stop - k.start)}));
        Undo(d.ed.get());
        EXPECT_EQ(d.Poses(), (std::vector<int64_t>{2, 21}));
        Redo(d.ed.get());
        EXPECT_EQ(d.Poses(), (std::vector<int64_t>{2, 21 - (k.stop - k.start)}));
    }
}

TEST(BookMark, StepPayloadsAndTheirUndoAndRedo) {
    ScriptedResponder answers;
    MarkDoc d({B("abcdef")});
    SetCurCharIndex(d.ed.get(), 2, 0);
    ASSERT_TRUE(AddBookMark(d.ed.get(), QStringLiteral("id"), QStringLiteral("名前"), 0, 1, 1));
    // etMoveCurCharIndex (24 bytes), then etAddBookMark: lengths and UTF-16 texts, access, two times.
    QByteArray info = d.Part(udUndoEditInfo, 0);
    QByteArray want;
    plat::BinaryWriter w(want);
    w.U16(2);
    w.Utf16(QStringLiteral("id"));
    w.U16(2);
    w.Utf16(QStringLiteral("名前"));
    w.U32(0);
    EXPECT_EQ(info.mid(24, want.size()).toHex(), want.toHex());
    EXPECT_EQ(info.size(), 24 + want.size() + 16);

    SetCurCharIndex(d.ed.get(), 4, 0);
    ASSERT_TRUE(AddBookMark(d.ed.get(), QStringLiteral("id2"), QStringLiteral("n2"), 0, 1, 1));
    EXPECT_TRUE(DeleteBookMarkName(d.ed.get(), QStringLiteral("id"), QStringLiteral("名前"), bkSingle));
    // etDeleteBookMark carries the bookmark's position, access count and times too.
    info = d.Part(udUndoEditInfo, 0);
    QByteArray del;
    plat::BinaryWriter v(del);
    v.U16(2);
    v.Utf16(QStringLiteral("id"));
    v.U16(2);
    v.Utf16(QStringLiteral("名前"));
    v.I64(2);
    v.U32(0);
    v.F64(1);
    v.F64(1);
    EXPECT_EQ(info.right(del.size()).toHex(), del.toHex());
    EXPECT_EQ(d.Names(), QStringList{QStringLiteral("n2")});
    EXPECT_TRUE(DeleteBookMarkName(d.ed.get(), QString(), QString(), bkAll));
    EXPECT_EQ(d.c->C_BookMarkCount, 0);
    // etDeleteBookMarkAll keeps the bookmark in BookMarkData: 32 bytes and the two texts.
    QByteArray all;
    plat::BinaryWriter a(all);
    a.U16(3);
    a.Utf16(QStringLiteral("id2"));
    a.U16(2);
    a.Utf16(QStringLiteral("n2"));
    a.I64(4);
    a.U32(0);
    a.F64(1);
    a.F64(1);
    EXPECT_EQ(d.Part(udBookMark, 0).toHex(), all.toHex());

    // Undo: all come back, then the single one, then the adds go (commands that only bring the
    // caret back are passed over); redo does the same steps again in order.
    const std::vector<QStringList> states = {
        {QStringLiteral("n2")}, {QStringLiteral("n2"), QStringLiteral("名前")}, {QStringLiteral("名前")}, {}};
    for (const QStringList& want : states) {
        UndoUntilChange(d);
        EXPECT_EQ(d.Names(), want);
    }
    EXPECT_EQ(d.c->C_BookMarkCount, 0);
    const std::vector<QStringList> again = {
        {QStringLiteral("名前")}, {QStringLiteral("名前"), QStringLiteral("n2")}, {QStringLiteral("n2")}, {}};
    for (const QStringList& want : again) {
        RedoUntilChange(d);
        EXPECT_EQ(d.Names(), want);
    }
}

TEST(BookMark, ADamagedBookmarkRecordIsReported) {
    ScriptedResponder answers;
    MarkDoc d({B("abcdef")});
    d.Marks({1, 2});
    ASSERT_TRUE(DeleteBookMarkName(d.ed.get(), QString(), QString(), bkAll));
    {
        // The first name's length now runs past the logged range.
        QFile f(GetUndoFileName(d.ed.get(), udBookMark, 0));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(4));
        f.write(QByteArray::fromHex("ff7f"));
    }
    EXPECT_THROW(Undo(d.ed.get()), EFileError);
    EXPECT_EQ(d.c->C_BookMarkCount, 0);
    EXPECT_FALSE(d.c->C_Undoing);
}

// Undo and redo that put bookmarks back tell the pane while AddingActiveBookMark is set, so that the
// bookmark window marks those rows as the active document's; a bookmark the user adds is told
// without it, and the flag is down again after every step.
TEST(BookMark, UndoAndRedoPutBookmarksBackAsTheActiveDocuments) {
    ScriptedResponder answers;
    struct Case {
        const char* what;
        std::function<void(MarkDoc&)> prepare, act;
        bool flagged;
    };
    const auto deleteOne = [](MarkDoc& d) {
        d.Marks({2, 4});
        ASSERT_TRUE(DeleteBookMarkName(d.ed.get(), QStringLiteral("1"), QStringLiteral("m1"), bkSingle));
    };
    const auto deleteAll = [](MarkDoc& d) {
        d.Marks({2, 4});
        ASSERT_TRUE(DeleteBookMarkName(d.ed.get(), QString(), QString(), bkAll));
    };
    const auto deleteRange = [](MarkDoc& d) {
        d.Marks({5, 10});
        SetSelectRange(d.ed.get(), 8, 12, 0, 0, stSerial, true, false);
        SelDelete(d.ed.get(), false);
    };
    const auto addThenUndo = [](MarkDoc& d) {
        SetCurCharIndex(d.ed.get(), 3, 0);
        ASSERT_TRUE(AddBookMark(d.ed.get(), QStringLiteral("id"), QStringLiteral("n"), 0, 1, 1));
        UndoUntilChange(d);
        ASSERT_EQ(d.c->C_BookMarkCount, 0);
    };
    const Case cases[] = {
        {"undo of a single delete", deleteOne, UndoUntilChange, true},
        {"undo of delete all", deleteAll, UndoUntilChange, true},
        {"undo of a delete that took a bookmark", deleteRange, UndoUntilChange, true},
        {"redo of an add", addThenUndo, RedoUntilChange, true},
        {"the user's own add", [](MarkDoc&) {},
         [](MarkDoc& d) {
             SetCurCharIndex(d.ed.get(), 1, 0);
             ASSERT_TRUE(AddBookMark(d.ed.get(), QStringLiteral("id"), QStringLiteral("n"), 0, 1, 1));
         },
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MarkDoc d({B("abcdefghijklmnopqrstuvwxyz")});
        k.prepare(d);
        std::vector<bool> told;
        d.ed->OnBookMarkAdd = [&](TCustomEditor*, const QString&, const QString&, uint32_t, double, double) {
            told.push_back(BookMarkDatas().AddingActiveBookMark);
        };
        d.ed->OnBookMarkSet = [&](TCustomEditor*, int32_t, int32_t) {
            told.push_back(BookMarkDatas().AddingActiveBookMark);
        };
        k.act(d);
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told, std::vector<bool>(told.size(), k.flagged));
        EXPECT_FALSE(BookMarkDatas().AddingActiveBookMark);
    }
}

TEST(BookMark, LineMarksSetTheRowFlagAndLeaveTheList) {
    MarkDoc d({B("a\nb\nc")});
    AddLineMark(d.ed.get(), 1);
    AddLineMark(d.ed.get(), 2);
    AddLineMark(d.ed.get(), 7); // beyond the last line: listed, nothing marked
    auto marked = [&] {
        std::vector<bool> out;
        for (TLineInfos f : d.c->C_Lines->Get(0)->LineInfo)
            out.push_back((f & LI_BIT(liLineMarked)) != 0);
        return out;
    };
    EXPECT_EQ(marked(), (std::vector<bool>{false, true, true}));
    SetCurCharIndex(d.ed.get(), 4, 0);
    EXPECT_EQ(GetCurrentLineMarkIndex(d.ed.get()), 1);
    DeleteLineMark(d.ed.get(), 1);
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(d.c->C_LineMarkCount, 2);
    DeleteLineMarkIndex(d.ed.get(), 5); // beyond the list: nothing
    EXPECT_EQ(d.c->C_LineMarkCount, 2);
    ClearLineMark(d.ed.get());
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(d.c->C_LineMarkCount, 0);
}

} // namespace
