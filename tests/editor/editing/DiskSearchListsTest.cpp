// The folder-search result list: lines appended into the last block with every full block written
// to its swap file, the totals counted from -1, the list completed with the end mark, a line's text
// replaced in place, and the search word read back from the head lines.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "../store/StoreTestUtil.h"
#include "Editors_Assist.h"
#include "editor/editing/DiskSearchLists.h"

namespace {

// A result list over a work folder in the test's home, started, with blocks of `capacity` characters.
struct List {
    TDiskSearchLists box;
    // A shortcut into the box, so the box has to be declared before it: members are initialised in
    // the order of their declaration.
    TCommonData* c = box.FCommon;

    explicit List(int32_t capacity = 2048000) {
        c->C_MainUseWorkDir = testsupport::PathInHome(QStringLiteral("work/list/"));
        box.Start();
        // Written straight into the field because SetStrMassLength counts in thousands (2048
        // becomes 2048000), while the tests need blocks of 10, 20 or 30 characters.
        c->C_StrMassLength = capacity;
        c->C_UseLineEndCode = LEC_CRLF;
    }
    // Appends lines given with "\n" as the list's line-end code.
    void Add(QString lines) {
        // Counted before the replacement, which leaves no "\n" to count.
        const int32_t n = int32_t(lines.count(u'\n'));
        lines.replace(u'\n', QChar(LEC_CRLF));
        box.AddLines(lines, n);
    }
    PStrMass Block(int32_t k) const { return c->C_Lines->Get(k); }
    // The whole text (blocks on disk read back and released again), line ends as "\n".
    QString Text() {
        QString all;
        for (int32_t k = 0; k < c->C_Lines->Count(); ++k) {
            // The result tells whether this call did the loading. Only such blocks are released
            // again, so reading the text leaves each block in memory or on disk as it was found.
            const bool loaded = DoLoadMassInfo(box.ActiveEditor(), k);
            all += Block(k)->MassStr.left(Block(k)->CharCount);
            if (loaded) DeleteMassInfo(box.ActiveEditor(), Block(k));
        }
        return all.replace(QChar(LEC_CRLF), u'\n');
    }
    // The counts summed over the blocks, each from -1 as the totals are.
    std::array<int64_t, 3> Sums() const {
        // A single block holding "abc\n" has counts 4, 1 and 1, which gives 3, 0 and 0.
        std::array<int64_t, 3> s{-1, -1, -1};
        for (int32_t k = 0; k < c->C_Lines->Count(); ++k) {
            s[0] += Block(k)->CharCount;
            s[1] += Block(k)->LineCount;
            s[2] += Block(k)->ReturnCount;
        }
        return s;
    }
    // The same order as Sums, characters, lines, line ends, so that the two can be compared
    // directly.
    std::array<int64_t, 3> Totals() const { return {c->C_LastCharIndex, c->C_LastLine, c->C_LastReturnCharY}; }
};

TEST(DiskSearchLists, ConstructedAsAnEmptyResultList) {
    TDiskSearchLists box;
    EXPECT_EQ(box.FCommon->C_EditorClass, ecDiskSearchList);
    EXPECT_FALSE(box.FCommon->C_UseAccent);
    EXPECT_FALSE(box.FCommon->C_UseAccent_Add);
    EXPECT_TRUE(box.FCommon->C_DoDrawSearchedWord);
    EXPECT_EQ(box.FCommon->C_LastCharIndex, -1);
    EXPECT_EQ(box.FCommon->C_LastLine, -1);
    EXPECT_EQ(box.FCommon->C_LastReturnCharY, -1);
    EXPECT_EQ(box.FMassStrLen, 0);
    box.SetStrMassLength(2048);
    // The argument is in thousands of characters.
    EXPECT_EQ(box.FCommon->C_StrMassLength, 2048000);
    box.FCommon->C_MainUseWorkDir = testsupport::PathInHome(QStringLiteral("work/list/"));
    box.Clear();
    // The end mark is one character on one line. Counted from -1, it brings the last index to 0.
    EXPECT_EQ(box.FMassStrLen, 1);
    EXPECT_EQ(box.FLineInfoLen, 1);
    EXPECT_EQ(box.FCommon->C_LastCharIndex, 0) << "a cleared list holds the end mark alone";
}

TEST(DiskSearchLists, TotalsCountFromMinusOne) {
    List l;
    l.Add(QStringLiteral("abc\n"));
    // Four characters and one line from -1 make 3, 0, 0. The next five characters and two lines
    // bring that to 8, 2, 2, so the totals are last indexes rather than counts.
    EXPECT_EQ(l.Totals(), (std::array<int64_t, 3>{3, 0, 0}));
    l.Add(QStringLiteral("de\nf\n"));
    EXPECT_EQ(l.Totals(), (std::array<int64_t, 3>{8, 2, 2}));
    EXPECT_EQ(l.Block(0)->LineInfo, (std::vector<TLineInfos>{LI_LINE, LI_LINE, LI_LINE}));
}

TEST(DiskSearchLists, FullBlocksGoToTheirSwapFilesAndALongLineGetsABlockOfItsOwn) {
    List l(20);
    l.Add(QStringLiteral("1234567\n"));
    l.Add(QStringLiteral("abcdefg\n"));
    ASSERT_EQ(l.c->C_Lines->Count(), 1);
    // The line is not split: block 0 closes with its 16 characters and the new line opens block 1.
    l.Add(QStringLiteral("ABCDEFG\n")); // 16 + 8 reaches the capacity: block 0 closes
    ASSERT_EQ(l.c->C_Lines->Count(), 2);
    EXPECT_TRUE(l.Block(0)->MassStr.isEmpty()) << "a full block leaves memory";
    EXPECT_TRUE(l.Block(0)->LineInfo.empty());
    EXPECT_EQ(l.Block(0)->MassFileNameNum, 0);
    EXPECT_TRUE(QFileInfo::exists(GetWorkStrFileName(l.c, 0, false)));
    EXPECT_EQ(l.box.FLineInfoLen, 2024);
    const QString longLine = QString(30, u'x') + u'\n';
    // The line's 31 characters are more than a block's 20. It is not cut either: block 1 closes
    // with 8 characters, and the long line gets block 2, which is allowed to exceed the capacity.
    l.Add(longLine);
    ASSERT_EQ(l.c->C_Lines->Count(), 3);
    EXPECT_EQ(l.Block(2)->CharCount, 31) << "the long line sits alone in its block";
    EXPECT_EQ(l.Block(2)->LineCount, 1);
    // The oversized block takes nothing more, so even this short line opens a block of its own.
    l.Add(QStringLiteral("z\n"));
    ASSERT_EQ(l.c->C_Lines->Count(), 4);
    EXPECT_EQ(l.Totals(), l.Sums());
    l.box.AddEnd();
    EXPECT_EQ(l.Text(), QStringLiteral("1234567\nabcdefg\nABCDEFG\n") + longLine + QStringLiteral("z\n") +
                            QChar(EOF_CHAR));
    EXPECT_EQ(l.Totals(), l.Sums());
    // Three lines of 8, one of 31, one of 2 and the end mark are 58 characters, so the last index
    // is 57. The end mark also counts as a sixth line and a sixth line end, which gives 5 and 5.
    EXPECT_EQ(l.Totals(), (std::array<int64_t, 3>{57, 5, 5}));
    EXPECT_TRUE(l.Block(3)->MassStr.isEmpty()) << "the completed list's last block is on disk too";
    // The last block holds 'z', its line end and the end mark: three characters on two lines.
    EXPECT_EQ(l.box.FMassStrLen, 3);
    EXPECT_EQ(l.box.FLineInfoLen, 2);
}

TEST(DiskSearchLists, AFirstLineLongerThanABlockLeavesNoEmptyBlock) {
    List l(10);
    // The line is too long for any block, but block 0 is still empty. It is used as it is rather
    // than closed, so the list has one block and not two.
    l.Add(QString(15, u'y') + u'\n');
    ASSERT_EQ(l.c->C_Lines->Count(), 1);
    EXPECT_EQ(l.Block(0)->CharCount, 16);
    l.box.AddEnd();
    EXPECT_EQ(l.Text(), QString(15, u'y') + u'\n' + QChar(EOF_CHAR));
}

TEST(DiskSearchLists, AddEndCompletesTheLastLine) {
    struct Case {
        QString added; // whole lines added
        QString text;  // the completed text
    };
    const QString eof{QChar(EOF_CHAR)};
    const Case cases[] = {
        {QString(), eof},
        {QStringLiteral("ab\n"), QStringLiteral("ab\n") + eof},
    };
    for (const Case& k : cases) {
        List l;
        QString s = k.added;
        // The count is taken from k.added because replace changes s within the same call, and C++
        // does not fix the order in which arguments are evaluated. The first case also passes an
        // empty text with zero lines.
        l.box.AddLines(s.replace(u'\n', QChar(LEC_CRLF)), int32_t(k.added.count(u'\n')));
        l.box.AddEnd();
        EXPECT_EQ(l.Text(), k.text) << k.added.toStdString();
        EXPECT_EQ(l.c->C_LastCharIndex, k.text.size() - 1) << k.added.toStdString();
        EXPECT_EQ(l.Totals(), l.Sums()) << k.added.toStdString();
        // The end mark stands on a line of its own after the last line end, so "ab\n" gives two
        // lines and an empty list gives one.
        EXPECT_EQ(l.Block(0)->LineCount, int32_t(k.text.count(u'\n')) + 1);
    }
}

TEST(DiskSearchLists, ReplaceLinesKeepsTheLineEndAndTheLineCount) {
    // The two head lines take 11 + 12 = 23 characters; the next 18 would pass 30, so they open
    // block 1. Replacing a head line must then work on a block that is no longer in memory.
    List l(30);
    l.Add(QStringLiteral("[検索時間]=計測中\n[検索文字列]=abc\n"));
    l.Add(QStringLiteral("file1(1): abc def\n")); // block 0 closes: the head lines are on disk
    ASSERT_EQ(l.c->C_Lines->Count(), 2);
    ASSERT_TRUE(l.Block(0)->MassStr.isEmpty());
    const auto before = l.Totals();
    // Lines are numbered from 1 here. The three characters after "=" become six, so the character
    // total grows by 3 while the line total stays.
    l.box.ReplaceLines(QStringLiteral("[検索時間]=12.5 秒"), 1);
    EXPECT_EQ(l.Totals()[1], before[1]);
    EXPECT_EQ(l.Totals()[0], before[0] + 3);
    // 0 is taken as the first line as well: the text below starts with "X".
    l.box.ReplaceLines(QStringLiteral("X"), 0);
    l.box.ReplaceLines(QStringLiteral("last\nline"), 3); // only the text before a line end goes in
    l.box.AddEnd();
    l.box.ReplaceLines(QStringLiteral("end"), 4);
    EXPECT_EQ(l.Text(), QStringLiteral("X\n[検索文字列]=abc\nlast\nend") + QChar(EOF_CHAR));
    EXPECT_EQ(l.Totals(), l.Sums());
    l.box.ReplaceLines(QStringLiteral("none"), 5); // past the last line: nothing
    EXPECT_EQ(l.Text(), QStringLiteral("X\n[検索文字列]=abc\nlast\nend") + QChar(EOF_CHAR));
}

TEST(DiskSearchLists, HeadLinesGiveTheSearchWordAndOptions) {
    const QString on{QChar(0x25CB)}, off{QChar(0x00D7)};
    // A second head line of at least 54 characters with the four labels.
    const QString options = QStringLiteral("[オプション]=英文字大小区別：") + on + QStringLiteral("  英単語：") + off +
                            QStringLiteral("  ワード：") + on + QStringLiteral("  正規表現：") + off +
                            QStringLiteral("  フォルダ：C:/data/検索対象/サブフォルダ");
    ASSERT_GE(options.size(), 54);
    struct Case {
        QString text;
        QString word;
        bool flags[4]; // character, English, word, regular expression
    };
    // The word is read only if the first line has its label and the second line is long enough;
    // otherwise it becomes empty and the four options keep their earlier values. In the last case,
    // padded to 57 characters, only the first label is there, so one option is read and the others
    // stay. The word is everything after the first "=", hence "a=b".
    const Case cases[] = {
        {QStringLiteral("[検索文字列]=abc\n") + options + u'\n', QStringLiteral("abc"), {true, false, true, false}},
        {QStringLiteral("[検索時間]=1 秒\n[検索文字列]=abc\n") + options + u'\n', QString(), {false, true, false, true}},
        {QStringLiteral("[検索文字列]=abc\n[オプション]=英文字大小区別：") + on + u'\n', QString(),
         {false, true, false, true}},
        {QStringLiteral("[検索文字列]=a=b\n") + options.left(options.indexOf(QStringLiteral("  英単語"))) +
             QString(40, u' ') + u'\n',
         QStringLiteral("a=b"),
         {true, true, false, true}},
    };
    for (const Case& k : cases) {
        List l;
        // The starting values are the exact opposite of what the first case expects, so an option
        // that is not read shows up at once.
        l.c->C_CharacterSearch1 = l.c->C_WordSearch1 = false;
        l.c->C_EnglishSearch1 = l.c->C_Regular_ExpressionSearch1 = true;
        // "old" must never survive: a head that can't be read clears the word.
        l.c->C_SearchWord1 = QStringLiteral("old");
        l.Add(k.text);
        l.box.AddEnd();
        l.box.SetSearchWordInfoFromMassStr();
        EXPECT_EQ(l.c->C_SearchWord1, k.word) << k.text.toStdString();
        EXPECT_EQ(l.c->C_CharacterSearch1, k.flags[0]) << k.text.toStdString();
        EXPECT_EQ(l.c->C_EnglishSearch1, k.flags[1]) << k.text.toStdString();
        EXPECT_EQ(l.c->C_WordSearch1, k.flags[2]) << k.text.toStdString();
        EXPECT_EQ(l.c->C_Regular_ExpressionSearch1, k.flags[3]) << k.text.toStdString();
    }
}

TEST(DiskSearchLists, WordWrapSettingsFollowTheSwitch) {
    List l;
    // The wrap position is the length times this width, 40 × 8 = 320, so the width has to be set
    // before SetWordWrap.
    l.c->C_SpaceCharWidth = 8;
    l.c->C_QuickWordWrap = false;
    l.box.SetWordWrap(true, 40);
    EXPECT_EQ(l.c->C_WordWrapLength, 40);
    EXPECT_EQ(l.c->C_WordWrapPos, 320);
    EXPECT_TRUE(l.c->C_WordWrap);
    EXPECT_TRUE(l.c->C_ShowOption.Contains(soWordWrapReturnLine));
    EXPECT_TRUE(l.c->C_WindowOption.Contains(woVScaleRuledLine_Return));
    EXPECT_TRUE(l.c->C_ShowWordWrapOnlyReturn);
    // With quick wrapping chosen, the same call turns the ordinary wrap flag off and the quick one
    // on; the two are not on together.
    l.c->C_QuickWordWrap = true;
    l.box.SetWordWrap(true, 40);
    EXPECT_FALSE(l.c->C_WordWrap);
    EXPECT_TRUE(l.c->C_DoQuickWordWrap);
    // Switching off clears the display options and the quick flag even though C_QuickWordWrap, the
    // choice of method, is still true.
    l.box.SetWordWrap(false, 40);
    EXPECT_FALSE(l.c->C_ShowOption.Contains(soWordWrap));
    EXPECT_FALSE(l.c->C_WindowOption.Contains(woOnlyReturnLineNum));
    EXPECT_FALSE(l.c->C_DoQuickWordWrap);
    EXPECT_FALSE(l.c->C_ShowWordWrapOnlyReturn);
}

} // namespace
