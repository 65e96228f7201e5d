// Tag-jump targets read out of lines.
#include <gtest/gtest.h>

#include "ViewTestUtil.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_TagJump.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Checks how a line of text is split into a file name, a line, a column and a length. A table
// feeds lines straight to the parser and compares a fresh result with the expected fields. A
// second test goes through a pane, where the caret's row picks the line, and then through the
// overload that takes the text itself but still depends on the caret's row. Numbers that are
// absent or refused leave 1 for line and column and 0 for length.
const QString kEof = QString(QChar(0xFFFF));

TEST(TagJump, LinesGiveTheirFileLineColumnAndLength) {
    struct Case {
        QString line;
        QString name;
        int64_t returnY;
        int32_t wrapX, len;
    };
    // The scan up to the colon holds at most 1023 characters: the name and its numbers.
    const QString longName(1023, QChar(u'n'));
    // With "(5,6)" behind it this name fills the limit exactly, 1018 + 5 = 1023; one more
    // character makes 1024 and the whole name is dropped, not cut.
    const QString nameWithNumbers(1018, QChar(u'm'));
    // A zero or overflowing line number also discards its column, so (0,5) gives 1 and 1, while a
    // zero column keeps its line, so (4,0) gives 4 and 1. After a closing quote the numbers are
    // not read.
    const Case cases[] = {
        {u"C:\\dir\\a.txt(120,5): text\r\n"_s, u"C:\\dir\\a.txt"_s, 120, 5, 0},
        {u"C:\\dir\\a.txt(120,5,3): text\n"_s, u"C:\\dir\\a.txt"_s, 120, 5, 3},
        {u"a.txt(7): x\n"_s, u"a.txt"_s, 7, 1, 0},
        {u"a.txt:12: x\n"_s, u"a.txt"_s, 1, 1, 0},
        {u"a.txt(12)\n"_s, u"a.txt(12)"_s, 1, 1, 0},
        {u"\"C:\\my dir\\a.txt\"(3,1): x\n"_s, u"C:\\my dir\\a.txt"_s, 1, 1, 0},
        {u"<C:\\x.txt>\n"_s, u"C:\\x.txt"_s, 1, 1, 0},
        {u"\n"_s, QString(), 1, 1, 0},
        {u" \t\n"_s, QString(), 1, 1, 0},
        {u"a.txt(0,5): x\n"_s, u"a.txt"_s, 1, 1, 0},
        {u"a.txt(4,0): x\n"_s, u"a.txt"_s, 4, 1, 0},
        {u":abc\n"_s, QString(), 1, 1, 0},
        {u"a.txt(99999999999999999999,2): x\n"_s, u"a.txt"_s, 1, 1, 0},
        {u"  /home/u/dir/a b.txt(15,3,4): hit\n"_s, u"/home/u/dir/a b.txt"_s, 15, 3, 4},
        {u"/srv/x.txt"_s + kEof, u"/srv/x.txt"_s, 1, 1, 0},
        {u"../rel/y.txt(2, 9): z\n"_s, u"../rel/y.txt"_s, 2, 9, 0},
        {u"a.txt[3]{4}: x\n"_s, u"a.txt[3]{4}"_s, 1, 1, 0},
        {u"a|b.txt(3,4): x\n"_s, u"a"_s, 1, 1, 0},
        {longName + u"\n"_s, longName, 1, 1, 0},
        {longName + u"n\n"_s, QString(), 1, 1, 0},
        {nameWithNumbers + u"(5,6): x\n"_s, nameWithNumbers, 5, 6, 0},
        {nameWithNumbers + u"m(5,6): x\n"_s, QString(), 1, 1, 0},
    };
    for (const Case& k : cases) {
        TSearchListFileOpen r;
        GetListFileName(k.line, r);
        EXPECT_EQ(r.SFileName, k.name) << k.line.left(60).toStdString();
        EXPECT_EQ(r.SFileNameW, k.name) << k.line.left(60).toStdString();
        EXPECT_EQ(r.SReturnCharY, k.returnY) << k.line.left(60).toStdString();
        EXPECT_EQ(r.SWrapCharX, k.wrapX) << k.line.left(60).toStdString();
        EXPECT_EQ(r.SLen, k.len) << k.line.left(60).toStdString();
    }
}

TEST(TagJump, ThePaneReadsTheCaretsLogicalLineAndNothingBelowTheText) {
    ViewDoc d;
    d.Build({u"first\n/tmp/b.txt(3,2): hit\n"_s + kEof});
    d.ed->HandleAllocate();
    SetCurCharXY(d.ed.get(), 4, 1);
    TSearchListFileOpen r;
    // A value left from before, so that the 0 expected below shows that the call resets the
    // length.
    r.SLen = 9;
    GetSearchListFileOpen(d.ed.get(), r);
    EXPECT_EQ(r.SFileName, u"/tmp/b.txt"_s);
    EXPECT_EQ(r.SReturnCharY, 3);
    EXPECT_EQ(r.SWrapCharX, 2);
    EXPECT_EQ(r.SLen, 0);

    // Below the last line nothing is read, and the result is cleared.
    GetSearchListFileOpen(*d.c, u"/tmp/b.txt(3,2): hit\n"_s, r);
    EXPECT_EQ(r.SFileName, u"/tmp/b.txt"_s);
    // The result still holds /tmp/b.txt from the call above, so the empty name can only come from
    // clearing.
    d.c->C_CurCharY = d.c->C_LastLine + 1;
    GetSearchListFileOpen(*d.c, u"/tmp/b.txt(3,2): hit\n"_s, r);
    EXPECT_TRUE(r.SFileName.isEmpty());
    EXPECT_EQ(r.SReturnCharY, 1);
    EXPECT_EQ(r.SWrapCharX, 1);
}

} // namespace
