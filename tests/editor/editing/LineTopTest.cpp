// Indenting and unindenting line tops: which lines a selection reaches, the text and selection
// afterwards, bookmarks on and after removed characters, undo and redo, stopped passes and the
// progress window's threshold.
#include <gtest/gtest.h>

#include <algorithm>

#include "EditTestUtil.h"
#include "Editors_LineTop.h"
#include "Editors_Redo.h"
#include "Editors_Undo.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Select.h"

namespace {

QString Shown(QString t) {
    t.replace(QChar(LEC_CRLF), QStringLiteral("~"));
    t.replace(QChar(EOF_CHAR), QStringLiteral("$"));
    t.replace(u'\t', u'>');
    return t;
}

// A text in block coding with ">" for a tab.
QString T(const char* s) {
    return B(s).replace(u'>', u'\t');
}

// Redo of a command that began with a selection: the first redo may bring only the selection back.
void RedoEdit(EditDoc& d) {
    const QString before = d.Doc();
    Redo(d.ed.get());
    if (d.Doc() == before) Redo(d.ed.get());
}

void SetMarks(EditDoc& d, const std::vector<int64_t>& poses) {
    TCommonData& c = *d.c;
    c.C_BookMarkCount = int32_t(poses.size());
    c.C_BookMarkPoses = poses;
    c.C_BookMarkIDs.assign(poses.size(), QStringLiteral("1"));
    c.C_BookMarkNames.clear();
    for (size_t i = 0; i < poses.size(); ++i)
        c.C_BookMarkNames.push_back(QString::number(i));
    c.C_BookMarkAccesses.assign(poses.size(), 0);
    c.C_BookMarkCreateTimes.assign(poses.size(), 0);
    c.C_BookMarkAccessTimes.assign(poses.size(), 0);
}

void Select(EditDoc& d, int64_t a, int64_t b) {
    SetSelectRange(d.ed.get(), a, b, 0, 0, stSerial, true, false);
    d.c->C_ManualSelected = true;
}

// A progress window that records its kinds and stops at a chosen report.
struct StopProgress : TEditProgressForm {
    static inline int reports = 0, stopAt = -1;
    static inline std::vector<TEditProgress> kinds;
    void StartProgress(QWidget* AControl, const QString& AFileName, const QString& BFileName, int64_t AMax,
                       int64_t AShowCount, bool AProgress, bool ACanClose, TEditProgress AType,
                       uint8_t AUndoType) override {
        kinds.push_back(AType);
        TEditProgressForm::StartProgress(AControl, AFileName, BFileName, AMax, AShowCount, AProgress,
                                         ACanClose, AType, AUndoType);
    }
    void SetProgressStep(int64_t Step) override {
        if (++reports == stopAt) Result = false;
        TEditProgressForm::SetProgressStep(Step);
    }
    static TEditProgressForm* Make() { return new StopProgress; }
};

struct LineTopProgress : ::testing::Test {
    void SetUp() override {
        StopProgress::reports = 0;
        StopProgress::stopAt = -1;
        StopProgress::kinds.clear();
        SetEditProgressFactory(&StopProgress::Make);
    }
    void TearDown() override { SetEditProgressFactory(nullptr); }
};

// "l1~l2~l3~l4~l5~l6~l7": line k (1-based) starts at 3 (k - 1).
TEST(LineTop, WhichLinesASelectionIndentsAndUnindents) {
    struct Row {
        const char* name;
        bool indent;
        bool tab;
        int64_t a, b;
        const char* expected;
        int64_t selStart, selStop;
    };
    const Row rows[] = {
        {"lines 3 to 5, top of 3 to top of 6", true, true, 6, 15, "l1~l2~>l3~>l4~>l5~l6~l7", 6, 18},
        {"backwards, with spaces", true, false, 15, 6, "l1~l2~ l3~ l4~ l5~l6~l7", 18, 6},
        {"a start inside a line: nothing", true, true, 7, 15, "l1~l2~l3~l4~l5~l6~l7", 7, 15},
        {"an end inside a line other than the last: nothing", true, true, 6, 13, "l1~l2~l3~l4~l5~l6~l7", 6,
         13},
        {"the end of the document", true, true, 15, 20, "l1~l2~l3~l4~l5~>l6~>l7", 15, 22},
    };
    for (const Row& r : rows) {
        EditDoc d({B("l1~l2~l3~l4~l5~l6~l7")});
        Select(d, r.a, r.b);
        InsertTabToLineTop(d.ed.get(), r.tab);
        EXPECT_EQ(Shown(d.Doc()), Shown(T(r.expected))) << r.name;
        EXPECT_EQ(d.c->C_SelStartCharIndex, r.selStart) << r.name;
        EXPECT_EQ(d.c->C_SelStopCharIndex, r.selStop) << r.name;
        d.CheckTotals();
    }
}

TEST(LineTop, EmptyLinesStayAndTheEndMarkLineIsIndented) {
    EditDoc d({B("a~~b~")});
    InsertTabToLineTopA(d.ed.get(), stNone, true, 0, 3);
    EXPECT_EQ(Shown(d.Doc()), Shown(T(">a~~>b~>")));
    d.CheckTotals();
    Undo(d.ed.get());
    EXPECT_EQ(Shown(d.Doc()), Shown(B("a~~b~")));
}

// An unindent takes the character only where it stands; undo puts it back only there, redo takes
// it again. A selection starting inside a line is unindented too.
TEST(LineTop, UnindentOnlyWhereTheLineStartsWithIt) {
    const char* text = ">a~b~>>c~ d~>e";
    EditDoc d({T(text)});
    Select(d, 1, 13);
    DeleteTabFromLineTop(d.ed.get(), true);
    EXPECT_EQ(Shown(d.Doc()), Shown(T("a~b~>c~ d~e")));
    EXPECT_EQ(d.c->C_SelStartCharIndex, 0);
    EXPECT_EQ(d.c->C_SelStopCharIndex, 10);
    d.CheckTotals();
    Undo(d.ed.get());
    EXPECT_EQ(Shown(d.Doc()), Shown(T(text)));
    RedoEdit(d);
    EXPECT_EQ(Shown(d.Doc()), Shown(T("a~b~>c~ d~e")));
}

// Bookmarks: one on a removed leading tab is deleted and comes back with undo, on the range's last
// line too; one later in a line moves one place left and back.
TEST(LineTop, BookmarksOnRemovedTabsComeBack) {
    EditDoc d({T(">a~>bc~>d~x")});
    SetMarks(d, {0, 5, 7, 8});
    Select(d, 0, 8);
    DeleteTabFromLineTop(d.ed.get(), true);
    EXPECT_EQ(Shown(d.Doc()), Shown(T("a~bc~d~x")));
    EXPECT_EQ(d.c->C_BookMarkPoses, std::vector<int64_t>({3, 5}));
    Undo(d.ed.get());
    EXPECT_EQ(Shown(d.Doc()), Shown(T(">a~>bc~>d~x")));
    std::vector<int64_t> back = d.c->C_BookMarkPoses;
    std::sort(back.begin(), back.end());
    EXPECT_EQ(back, std::vector<int64_t>({0, 5, 7, 8}));
    RedoEdit(d);
    EXPECT_EQ(Shown(d.Doc()), Shown(T("a~bc~d~x")));
    EXPECT_EQ(d.c->C_BookMarkPoses, std::vector<int64_t>({3, 5}));
}

// An indent stopped by the user is undone only over the lines it passed: later lines that began
// with a tab of their own keep it.
TEST_F(LineTopProgress, StoppedIndentUndoesOnlyWhatItAdded) {
    std::vector<QString> blocks;
    QString all;
    for (int i = 0; i < 1500; ++i)
        all += QStringLiteral("\tx") + QChar(LEC_CRLF);
    for (int i = 0; i < 1500; i += 100) {
        QString block;
        for (int k = 0; k < 100; ++k)
            block += QStringLiteral("\tx") + QChar(LEC_CRLF);
        blocks.push_back(block);
    }
    blocks.back() += QChar(EOF_CHAR);
    EditDoc d(blocks);
    StopProgress::stopAt = 2;
    Select(d, 0, d.c->C_LastCharIndex);
    InsertTabToLineTop(d.ed.get(), true);
    ASSERT_EQ(StopProgress::kinds, std::vector<TEditProgress>{fpInsertTabToLineTop});
    const QString indented = d.Doc();
    EXPECT_EQ(indented.count(QStringLiteral("\t\tx")), 200) << "two blocks passed before the stop";
    Undo(d.ed.get());
    EXPECT_EQ(d.Doc(), all + QChar(EOF_CHAR));
    RedoEdit(d);
    EXPECT_EQ(d.Doc(), indented);
}

TEST_F(LineTopProgress, WindowAboveOneThousandLines) {
    for (int lines : {1000, 1001}) {
        StopProgress::kinds.clear();
        QString text;
        for (int i = 0; i < lines; ++i)
            text += QStringLiteral("\ty") + QChar(LEC_CRLF);
        EditDoc d({text + QChar(EOF_CHAR)});
        DeleteTabFromLineTopA(d.ed.get(), stNone, true, 0, lines - 1);
        EXPECT_EQ(StopProgress::kinds.size(), lines > 1000 ? 1u : 0u) << lines;
        if (lines > 1000) {
            EXPECT_EQ(StopProgress::kinds[0], fpDeleteTabFromLineTop);
        }
    }
}

// Under stored word wrap the indented lines are cut into rows again, and back on undo.
TEST(LineTop, WrappedLinesAreCutAgain) {
    EditDoc d({B("abcdefgh~ij")}, 4);
    const int64_t rows = d.c->C_LastLine;
    EditDoc wrapped({B(" abcdefgh~ ij")}, 4);
    InsertTabToLineTopA(d.ed.get(), stNone, false, 0, 1);
    EXPECT_EQ(Shown(d.Doc()), Shown(B(" abcdefgh~ ij")));
    EXPECT_EQ(d.c->C_LastLine, wrapped.c->C_LastLine);
    d.CheckTotals();
    Undo(d.ed.get());
    EXPECT_EQ(Shown(d.Doc()), Shown(B("abcdefgh~ij")));
    EXPECT_EQ(d.c->C_LastLine, rows);
    d.CheckTotals();
}

} // namespace
