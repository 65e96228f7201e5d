// Character-type conversion: each kind on a selection and back by undo exactly (also where two
// characters convert to the same one), box selections, the journal's parts and damaged records,
// conversions that find nothing or are not undoable, and the progress window's threshold.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <algorithm>

#include "EditTestUtil.h"
#include "EditProgressF.h"
#include "Editors_CharConv.h"
#include "Editors_Redo.h"
#include "Editors_Undo.h"
#include "Editors_UndoFiles.h"
#include "editor/editing/Editors_EditKeys.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_LineBreak.h"
#include "editor/view/Editors_Select.h"
#include "platform/Exceptions.h"
#include "platform/Tuning.h"

namespace {

QString Shown(QString t) {
    t.replace(QChar(LEC_CRLF), QStringLiteral("~"));
    t.replace(QChar(EOF_CHAR), QStringLiteral("$"));
    t.replace(u'\t', u'>');
    return t;
}

// A text in block coding from UTF-16 with ">" for a tab and "~" for CR LF.
QString U(const char16_t* s) {
    QString t = QString(reinterpret_cast<const QChar*>(s), qsizetype(std::char_traits<char16_t>::length(s)));
    t.replace(u'~', QChar(LEC_CRLF));
    t.replace(u'>', u'\t');
    return t + QChar(EOF_CHAR);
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
    c.C_BookMarkNames.assign(poses.size(), QStringLiteral("m"));
    c.C_BookMarkAccesses.assign(poses.size(), 0);
    c.C_BookMarkCreateTimes.assign(poses.size(), 0);
    c.C_BookMarkAccessTimes.assign(poses.size(), 0);
}

void Convert(EditDoc& d, int64_t a, int64_t b, TChangeCharType kind, TChangeChars set) {
    SetSelectRange(d.ed.get(), a, b, 0, 0, stSerial, true, false);
    d.c->C_ManualSelected = true;
    ChangeCharType(d.ed.get(), kind, set);
}

const TChangeChars kAll = TChangeChars::FromRaw(0xFF);

struct Undoable : ::testing::Test {
    void SetUp() override { ChangeCharDatas().ChangeCharUndoable = true; }
    void TearDown() override { ChangeCharDatas().ChangeCharUndoable = true; }
};

// Each kind on a stream selection, undone to the exact old text and redone.
TEST_F(Undoable, EachKindConvertsAndComesBackExactly) {
    struct Row {
        const char* name;
        TChangeCharType kind;
        TChangeChars set;
        const char16_t* text;
        int64_t a, b;
        const char16_t* expected;
    };
    const Row rows[] = {
        {"half-width ka, ki with voiced marks to full width",
         ctKatakana_Hankaku_Zenkaku,
         {},
         u"x\uFF76\uFF9E\uFF77\uFF9Ey",
         1,
         5,
         u"x\u30AC\u30AEy"},
        {"full-width katakana to half width",
         ctKatakana_Zenkaku_Hankaku,
         {},
         u"\u30AC\u30AE~a",
         0,
         2,
         u"\uFF76\uFF9E\uFF77\uFF9E~a"},
        {"upper case changes only a to z", ctSmall_Large, {}, u"a\u00E9\uFF42b", 0, 4, u"A\u00E9\uFF42B"},
        {"lower case", ctLarge_Small, {}, u"AB\u00C9~CD", 0, 6, u"ab\u00C9~cd"},
        {"digits only", ctHankaku_Zenkaku, TChangeChars{ccNumber}, u"a1,2", 0, 4, u"a\uFF11,\uFF12"},
        {"full-width backslash and yen both to a backslash", ctZenkaku_Hankaku, TChangeChars{ccSymbol},
         u"\uFF3C\uFFE5\uFF3C", 0, 3, u"\\\\\\"},
        {"all classes to full width", ctHankaku_Zenkaku, kAll, u"A b(1)", 0, 6,
         u"\uFF21\u3000\uFF42\uFF08\uFF11\uFF09"},
        {"katakana to hiragana",
         ctKatakana_Hiragana,
         {},
         u"\u30AB\u30BF~\u30AB\u30CA",
         0,
         5,
         u"\u304B\u305F~\u304B\u306A"},
        {"hiragana to katakana", ctHiragana_Katakana, {}, u"\u304B\u306A", 0, 2, u"\u30AB\u30CA"},
        {"tabs to spaces", ctTab_Space, {}, u"ab>c~>d", 0, 6, u"ab  c~    d"},
        {"spaces to tabs, the rest dropped", ctSpace_Tab, {}, u"ab   c~      d", 0, 13, u"ab>c~>d"},
    };
    for (const Row& r : rows) {
        EditDoc d({U(r.text)});
        SetIntervalTabs(d.ed.get(), 4);
        SetMarks(d, {int64_t(U(r.text).size()) - 2});
        Convert(d, r.a, r.b, r.kind, r.set);
        const QString after = Shown(d.Doc());
        EXPECT_EQ(after, Shown(U(r.expected))) << r.name;
        EXPECT_EQ(d.c->C_BookMarkPoses, std::vector<int64_t>{int64_t(U(r.expected).size()) - 2})
            << r.name << ": the last character's bookmark follows it";
        d.CheckTotals();
        Undo(d.ed.get());
        EXPECT_EQ(Shown(d.Doc()), Shown(U(r.text))) << r.name;
        EXPECT_EQ(d.c->C_BookMarkPoses, std::vector<int64_t>{int64_t(U(r.text).size()) - 2}) << r.name;
        d.CheckTotals();
        RedoEdit(d);
        EXPECT_EQ(Shown(d.Doc()), after) << r.name;
    }
}

// Without a selection the text from the caret to the end is converted.
TEST_F(Undoable, WithoutSelectionFromTheCaretToTheEnd) {
    EditDoc d({U(u"abc~def")});
    SetCurCharIndex(d.ed.get(), 2, 0);
    ChangeCharType(d.ed.get(), ctSmall_Large, {});
    EXPECT_EQ(Shown(d.Doc()), Shown(U(u"abC~DEF")));
}

// A bookmark inside a run keeps its character while the run shrinks and grows around it.
TEST_F(Undoable, BookmarkInsideAShrinkingRunKeepsItsCharacter) {
    EditDoc d({U(u"\uFF76\uFF9E\uFF77\uFF9E\uFF78\uFF9E")});
    SetMarks(d, {3});
    Convert(d, 0, 6, ctKatakana_Hankaku_Zenkaku, {});
    EXPECT_EQ(Shown(d.Doc()), Shown(U(u"\u30AC\u30AE\u30B0")));
    EXPECT_EQ(d.c->C_BookMarkPoses, std::vector<int64_t>{1});
    Undo(d.ed.get());
    EXPECT_EQ(Shown(d.Doc()), Shown(U(u"\uFF76\uFF9E\uFF77\uFF9E\uFF78\uFF9E")));
    EXPECT_EQ(d.c->C_BookMarkPoses, std::vector<int64_t>{3});
}

// A box converts only the characters inside it on every row.
TEST_F(Undoable, BoxConvertsOnlyInsideTheBox) {
    EditDoc d({U(u"abcd~efgh~ijkl")});
    d.c->C_EditOption.Include(eoCanSelect);
    const auto px = [&](int64_t line, int32_t col) {
        return QPoint(d.ed->FMarginXA + col * d.c->C_SpaceCharWidth + 1,
                      int32_t(GetPosY(d.ed.get(), line)) + 2);
    };
    const QPoint a = px(0, 1), b = px(2, 3);
    QTest::mousePress(d.ed.get(), Qt::LeftButton, Qt::AltModifier, a);
    for (const QPoint p : {(a + b) / 2, b}) {
        QMouseEvent ev(QEvent::MouseMove, p, d.ed->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                       Qt::AltModifier);
        QCoreApplication::sendEvent(d.ed.get(), &ev);
    }
    QTest::mouseRelease(d.ed.get(), Qt::LeftButton, Qt::AltModifier, b);
    ASSERT_EQ(d.c->C_SelectType, stBox);
    ChangeCharType(d.ed.get(), ctSmall_Large, {});
    EXPECT_EQ(Shown(d.Doc()), Shown(U(u"aBCd~eFGh~iJKl")));
    Undo(d.ed.get());
    EXPECT_EQ(Shown(d.Doc()), Shown(U(u"abcd~efgh~ijkl")));
}

// Nothing to convert: no step and the line-use journal as it was; an empty set for a width kind
// is refused.
TEST_F(Undoable, NothingToConvertWritesNoStep) {
    EditDoc d({U(u"123~456")});
    const int32_t redo = d.c->C_RedoCount;
    Convert(d, 0, 7, ctSmall_Large, {});
    Convert(d, 0, 7, ctHankaku_Zenkaku, {});
    EXPECT_EQ(Shown(d.Doc()), Shown(U(u"123~456")));
    for (int k : d.Steps())
        EXPECT_NE(k, int(etChangeCharType));
    EXPECT_EQ(QFile(GetUndoFileName(d.ed.get(), udLineUse, 0)).size(), 0);
    (void)redo;
}

// A conversion the dialog made not undoable leaves an empty history and no bookmarks.
TEST_F(Undoable, NotUndoableClearsHistoryAndBookmarks) {
    EditDoc d({U(u"ab~cd")});
    char16_t typed = u'x';
    KeyPress(d.ed.get(), typed);
    SetMarks(d, {4});
    ChangeCharDatas().ChangeCharUndoable = false;
    Convert(d, 0, 6, ctSmall_Large, {});
    EXPECT_EQ(Shown(d.Doc()), Shown(U(u"XAB~CD")));
    EXPECT_EQ(d.c->C_RedoCount, 0);
    EXPECT_EQ(d.c->C_BookMarkCount, 0);
    Undo(d.ed.get());
    EXPECT_EQ(Shown(d.Doc()), Shown(U(u"XAB~CD")));
}

// Records continue in the next part of the journal when a part is full; undo reads across.
TEST_F(Undoable, RecordsAcrossJournalParts) {
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("ab cd") + QChar(LEC_CRLF);
    EditDoc d({text.left(900), text.mid(900) + QChar(EOF_CHAR)});
    plat::Tuned().UndoDataPartLimit = 100;
    Convert(d, 0, d.c->C_LastCharIndex, ctSmall_Large, {});
    EXPECT_GT(d.c->C_UndoDataFileCount, 10);
    EXPECT_EQ(d.Doc().count(QStringLiteral("AB CD")), 300);
    Undo(d.ed.get());
    EXPECT_EQ(d.Doc(), text + QChar(EOF_CHAR));
    RedoEdit(d);
    EXPECT_EQ(d.Doc().count(QStringLiteral("AB CD")), 300);
    plat::Tuned().UndoDataPartLimit = 2147483647;
}

// Records cut short or holding lengths beyond their line are a damaged journal: reported, and the
// text stays as the conversion left it.
TEST_F(Undoable, DamagedRecordsAreReported) {
    for (int cut : {1, 4, 12}) {
        EditDoc d({U(u"\uFF76\uFF9E\uFF77\uFF9E~x")});
        Convert(d, 0, 4, ctKatakana_Hankaku_Zenkaku, {});
        const QString after = d.Doc();
        QFile f(GetUndoFileName(d.ed.get(), udUndoData, 0));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.resize(f.size() - cut);
        f.close();
        EXPECT_THROW(Undo(d.ed.get()), EFileError) << cut;
        EXPECT_EQ(d.Doc(), after) << cut;
    }
}

// A progress window shows above 1,000 lines.
struct Progress : TEditProgressForm {
    static inline std::vector<TEditProgress> kinds;
    static inline int reports = 0, stopAt = -1;
    void SetProgressStep(int64_t Step) override {
        if (++reports == stopAt) Result = false;
        TEditProgressForm::SetProgressStep(Step);
    }
    void StartProgress(QWidget* AControl, const QString& AFileName, const QString& BFileName, int64_t AMax,
                       int64_t AShowCount, bool AProgress, bool ACanClose, TEditProgress AType,
                       uint8_t AUndoType) override {
        kinds.push_back(AType);
        TEditProgressForm::StartProgress(AControl, AFileName, BFileName, AMax, AShowCount, AProgress,
                                         ACanClose, AType, AUndoType);
    }
    static TEditProgressForm* Make() { return new Progress; }
};

TEST_F(Undoable, ProgressAboveOneThousandLines) {
    SetEditProgressFactory(&Progress::Make);
    for (int lines : {1000, 1001}) {
        Progress::kinds.clear();
        QString text;
        for (int i = 0; i < lines; ++i)
            text += QStringLiteral("a") + QChar(LEC_CRLF);
        text.chop(1);
        EditDoc d({text + QChar(EOF_CHAR)});
        Convert(d, 0, d.c->C_LastCharIndex, ctSmall_Large, {});
        Undo(d.ed.get());
        const auto shown = [](TEditProgress k) {
            return std::count(Progress::kinds.begin(), Progress::kinds.end(), k);
        };
        EXPECT_EQ(shown(fpChangeCharType), lines > 1000 ? 1 : 0) << lines;
        EXPECT_EQ(shown(fpUndoChangeCharType), lines > 1000 ? 1 : 0) << lines;
    }
    SetEditProgressFactory(nullptr);
}

// A conversion the user stopped is a finished conversion of the blocks before the stop, journalled
// and undone like any other.
TEST_F(Undoable, StoppedConversionUndoesWhatItConverted) {
    SetEditProgressFactory(&Progress::Make);
    Progress::reports = 0;
    Progress::stopAt = 1;
    std::vector<QString> blocks;
    QString all;
    for (int b = 0; b < 3; ++b) {
        QString block;
        for (int i = 0; i < 600; ++i)
            block += QStringLiteral("ab") + QChar(LEC_CRLF);
        blocks.push_back(block);
        all += block;
    }
    blocks.back() += QChar(EOF_CHAR);
    EditDoc d(blocks);
    Convert(d, 0, d.c->C_LastCharIndex, ctSmall_Large, {});
    const QString converted = d.Doc();
    EXPECT_EQ(converted.count(QStringLiteral("AB")), 600) << "the first block before the stop";
    Undo(d.ed.get());
    EXPECT_EQ(d.Doc(), all + QChar(EOF_CHAR));
    RedoEdit(d);
    EXPECT_EQ(d.Doc(), converted);
    Progress::stopAt = -1;
    SetEditProgressFactory(nullptr);
}

// Under stored word wrap tabs and spaces are measured row by row: each display row a run touches
// counts from that row's start, a row that wraps after the run ends at the wrap width, and the
// rows' counts are added. Wrap at 10 cells, tab stops every 4.
TEST_F(Undoable, TabsAndSpacesUnderWrapAreMeasuredRowByRow) {
    struct Row {
        const char* name;
        TChangeCharType kind;
        const char16_t* text;
        const char16_t* expected;
    };
    const Row rows[] = {
        {"two tabs, the second passing the wrap width, end their row: 6 to 10", ctTab_Space, u"abcdef>>x~y",
         u"abcdef    x~y"},
        {"tabs across a row end: 6 to the wrap width, then 0 to 4", ctTab_Space, u"abcdef>>>x~y",
         u"abcdef        x~y"},
        {"a tab on the second row counts from its start", ctTab_Space, u"abcdefghijk>m~y",
         u"abcdefghijk   m~y"},
        {"spaces across a row end: one stop before the wrap, none after", ctSpace_Tab, u"abcdefg      x~y",
         u"abcdefg>x~y"},
        {"spaces on the second row count from its start", ctSpace_Tab, u"abcdefghijkl  m~y",
         u"abcdefghijkl>m~y"},
        {"a run after a shortened run on the same row", ctSpace_Tab, u"abcdefghija  b   c~y",
         u"abcdefghijab>c~y"},
        {"spaces of a whole row and the next", ctSpace_Tab, u"ab~          c", u"ab~>>c"},
    };
    for (const Row& r : rows) {
        EditDoc d({U(r.text)}, 10);
        SetIntervalTabs(d.ed.get(), 4);
        d.Build({U(r.text)}, 10);
        const int64_t end = int64_t(U(r.text).size()) - 1;
        Convert(d, 0, end, r.kind, {});
        const QString after = Shown(d.Doc());
        EXPECT_EQ(after, Shown(U(r.expected))) << r.name;
        d.CheckTotals();
        Undo(d.ed.get());
        EXPECT_EQ(Shown(d.Doc()), Shown(U(r.text))) << r.name;
        d.CheckTotals();
        RedoEdit(d);
        EXPECT_EQ(Shown(d.Doc()), after) << r.name;
        d.CheckTotals();
    }
}

// Under stored word wrap a conversion that changes lengths cuts its lines into rows again.
TEST_F(Undoable, WrappedLinesAreCutAgain) {
    EditDoc d({U(u"\uFF76\uFF9E\uFF77\uFF9E\uFF78\uFF9E~x")}, 4);
    const int64_t rows = d.c->C_LastLine;
    EditDoc wrapped({U(u"\u30AC\u30AE\u30B0~x")}, 4);
    Convert(d, 0, 6, ctKatakana_Hankaku_Zenkaku, {});
    EXPECT_EQ(Shown(d.Doc()), Shown(U(u"\u30AC\u30AE\u30B0~x")));
    EXPECT_EQ(d.c->C_LastLine, wrapped.c->C_LastLine);
    d.CheckTotals();
    Undo(d.ed.get());
    EXPECT_EQ(d.c->C_LastLine, rows);
    d.CheckTotals();
}

} // namespace
