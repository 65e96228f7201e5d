// The column view of delimited text: records split into fields, columns measured from a document's
// blocks (quoted delimiters and line ends, records crossing blocks, fields growing), header names,
// the settings' reset values, the field helpers of the caret line, and the progress of a large
// arrangement.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "EditProgressF.h"
#include "PaintTestUtil.h"
#include "editor/view/Editors_CSV.h"
#include "editor/view/Editors_CurPos.h"
#include "platform/Tuning.h"

namespace {

// The end mark, appended to the last block of a document. It adds nothing to a column's width.
const QString kEnd = QString(QChar(0xFFFF));

// Pixel width of a column holding Chars half-width characters (8 pixels each, 10 pixels each side).
int32_t Col(int32_t Chars) {
    // One character gives 28 and five give 60. Quotes count as characters too, so "b,c" with its
    // quotes is five wide.
    return 8 * Chars + 20;
}

struct CsvDoc : ViewDoc {
    explicit CsvDoc(const std::vector<QString>& Blocks) { Build(Blocks); }
    // Measures every line of the document.
    void ArrangeAll(int32_t From = -1, int32_t To = -1) {
        // The list starts empty, so no line counts as measured already. The upper bound is not
        // measured itself, hence the + 1 to take in the last line.
        std::vector<TCSV_ArrangeLines> ranges;
        Arrange_CSV_Lines(ed.get(), ranges, From, To, 0, c->C_LastReturnCharY + 1);
    }
    std::vector<int32_t> Widths() const {
        std::vector<int32_t> r;
        for (const TCSV_FieldInfo& f : c->C_CSV_FieldInfoes)
            r.push_back(f.FieldWidth);
        return r;
    }
    // Every FieldPos is the running sum of the widths of the shown fields.
    void ExpectRunningPositions() const {
        // FieldPos is the right edge of a column, not its left: widths of 36 and 44 give 36 and
        // 80.
        int32_t pos = 0;
        for (size_t i = 0; i < c->C_CSV_FieldInfoes.size(); ++i) {
            const TCSV_FieldInfo& f = c->C_CSV_FieldInfoes[i];
            // Hiding a field takes its width away only once C_CSV_Arranged is set; until then a
            // hidden field still counts in the sum.
            if (f.FieldShow || !c->C_CSV_Arranged) pos += f.FieldWidth;
            EXPECT_EQ(f.FieldPos, pos) << "field " << i;
        }
    }
};

TEST(CSVSplit, RecordsIntoFieldStrings) {
    struct Case {
        QString text;
        bool keepEnds;
        QStringList fields;
    };
    // With keepEnds each string keeps the delimiter or line end that closed it. A closing
    // delimiter opens no further field, so ",," gives two empty strings and "a,b," two fields. In
    // "a\r\r\nb" the first CR ends one line and CR LF an empty second one. A quote that is never
    // closed takes in delimiters and line breaks up to the end of the text.
    const Case cases[] = {
        {QStringLiteral("a,\"b,c\",d"), false, {"a", "\"b,c\"", "d"}},
        {QStringLiteral("a,\"b,c\",d\n"), true, {"a,", "\"b,c\",", "d\n"}},
        {QStringLiteral("\"x\ny\",z"), false, {"\"x\ny\"", "z"}},
        {QStringLiteral("a\r\nb"), false, {"a", "b"}},
        {QStringLiteral("a\r\r\nb"), false, {"a", "", "b"}},
        {QStringLiteral("a,b\x7f"), true, {"a,", "b\x7f"}},
        {QStringLiteral("a,b") + kEnd, true, {"a,", "b" + kEnd}},
        {QStringLiteral("a,b,"), true, {"a,", "b,"}},
        {QStringLiteral(",,"), false, {"", ""}},
        {QStringLiteral("\"unclosed,x\ny"), false, {"\"unclosed,x\ny"}},
        {QString(), true, {}},
    };
    // The document only provides the pane and its settings; the text to split is passed in
    // directly.
    CsvDoc d({kEnd});
    for (const Case& k : cases) {
        QStringList got;
        CalcFieldStrList(d.ed.get(), k.text, got, k.keepEnds);
        EXPECT_EQ(got, k.fields) << k.text.toStdString() << " keepEnds " << k.keepEnds;
    }
}

TEST(CSVArrange, ColumnsOfADocument) {
    struct Case {
        const char* what;
        std::vector<QString> blocks;
        std::vector<int32_t> widths;
    };
    // Each width is that of the longest value in the column over all records. A line break inside
    // quotes counts as one character: the value x, break, y,z,w with its two quotes has nine. The
    // value that crosses the blocks is joined before it is measured and has five.
    const Case cases[] = {
        {"a quoted delimiter", {QStringLiteral("a,\"b,c\",d\n") + kEnd}, {Col(1), Col(5), Col(1)}},
        {"a line break inside quotes keeps one record",
         {QStringLiteral("ab,\"x\ny,z,w\"\nb,c\n") + kEnd},
         {Col(2), Col(9)}},
        {"a record crossing a block boundary",
         {QStringLiteral("a,\"x\n"), QStringLiteral("y\",bb\n") + kEnd},
         {Col(1), Col(5), Col(2)}},
        {"the first record growing to five fields",
         {QStringLiteral("a,b,c\nlonger,1,2,3,4\n") + kEnd},
         {Col(6), Col(1), Col(1), Col(1), Col(1)}},
        {"lines of only a line end or one character are not measured",
         {QStringLiteral("\nx\nab,c\n\n") + kEnd},
         {Col(2), Col(1)}},
        {"the last line without a line end", {QStringLiteral("a,bbb,c") + kEnd}, {Col(1), Col(3), Col(1)}},
        {"CR and CR LF line ends", {QStringLiteral("a,b\rccc,d\x7f") + kEnd}, {Col(3), Col(1)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CsvDoc d(k.blocks);
        d.ArrangeAll();
        EXPECT_EQ(d.Widths(), k.widths);
        EXPECT_EQ(d.c->C_CSV_FieldCount, int32_t(k.widths.size()));
        ASSERT_EQ(d.c->C_CSV_ShowFieldIndexes.size(), k.widths.size());
        // With nothing hidden, the list of shown fields maps each position to itself, and the
        // default names count from 1.
        for (size_t i = 0; i < k.widths.size(); ++i) {
            EXPECT_EQ(d.c->C_CSV_ShowFieldIndexes[i], int32_t(i));
            EXPECT_EQ(d.c->C_CSV_FieldInfoes[i].FieldName, QStringLiteral("項目-%1").arg(i + 1));
            EXPECT_TRUE(d.c->C_CSV_FieldInfoes[i].FieldShow);
            EXPECT_EQ(d.c->C_CSV_FieldInfoes[i].FieldAlign, u'L');
        }
        EXPECT_EQ(d.c->C_CSV_FirstField, 0);
        EXPECT_EQ(d.c->C_CSV_LastField, int32_t(k.widths.size()) - 1);
        d.ExpectRunningPositions();
    }
}

TEST(CSVArrange, LaterRecordsWidenOnlyTheChosenFieldsAndNeverShrink) {
    CsvDoc d({QStringLiteral("aa,bb,cc,dd,ee\n") + kEnd});
    d.ArrangeAll();
    ASSERT_EQ(d.Widths(), (std::vector<int32_t>{Col(2), Col(2), Col(2), Col(2), Col(2)}));
    bool first = true;
    // The bounds 3 and 1 come in reverse order and still choose fields 1 to 3, which grow from two
    // characters to four; fields 0 and 4 keep their widths although their values are longer.
    Arrange_CSV_From(d.ed.get(), QStringLiteral("aaaa,bbbb,cccc,dddd,eeee"), first, 3, 1);
    EXPECT_TRUE(first); // the table existed already
    EXPECT_EQ(d.Widths(), (std::vector<int32_t>{Col(2), Col(4), Col(4), Col(4), Col(2)}));
    // Shorter values leave the widths alone, since a width is only ever raised by measuring.
    Arrange_CSV_From(d.ed.get(), QStringLiteral("a,b,c"), first, -1, -1);
    EXPECT_EQ(d.Widths(), (std::vector<int32_t>{Col(2), Col(4), Col(4), Col(4), Col(2)}));
    d.ExpectRunningPositions();
    // A shorter record that widens an early field moves the edges of the fields it does not reach.
    Arrange_CSV_From(d.ed.get(), QStringLiteral("wide-wide"), first, -1, -1);
    // The record has one field of nine characters. Field 0 grows by 56 pixels, from 36 to 92, and
    // the right edges of the four fields after it must move by as much.
    EXPECT_EQ(d.Widths()[0], Col(9));
    d.ExpectRunningPositions();
}

TEST(CSVArrange, OnlyLinesOutsideTheMeasuredRangesAreMeasured) {
    CsvDoc d({QStringLiteral("a,b\nwide-value,b\nc,d\nvery-wide-value,e\n") + kEnd});
    std::vector<TCSV_ArrangeLines> ranges;
    // Lines 2 and 3 only (the upper bound is not measured).
    Arrange_CSV_Lines(d.ed.get(), ranges, -1, -1, 4, 2);
    EXPECT_EQ(d.Widths(), (std::vector<int32_t>{Col(15), Col(1)}));
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].CSV_AL_Start, 2);
    EXPECT_EQ(ranges[0].CSV_AL_Stop, 4);
    // Line 1 lies in no range; after it is measured a second walk over lines 0 to 3 changes nothing.
    ranges.push_back({0, 1});
    Arrange_CSV_Lines(d.ed.get(), ranges, -1, -1, 0, 4);
    EXPECT_EQ(d.Widths(), (std::vector<int32_t>{Col(15), Col(1)}));
    d.c->C_CSV_FieldInfoes.clear();
    ranges = {{0, 1}, {2, 4}};
    Arrange_CSV_Lines(d.ed.get(), ranges, -1, -1, 0, 4);
    EXPECT_EQ(d.Widths(), (std::vector<int32_t>{Col(10), Col(1)}));
}

TEST(CSVArrange, AStrayQuoteEndsWithTheMeasuredRange) {
    CsvDoc d({QStringLiteral("a,\"b\n") + QString(300, u'x') + QStringLiteral("\nc,d\n") + kEnd});
    std::vector<TCSV_ArrangeLines> ranges;
    Arrange_CSV_Lines(d.ed.get(), ranges, -1, -1, 0, 1);
    EXPECT_EQ(d.Widths(), (std::vector<int32_t>{Col(1), Col(2)}));
    // Over the whole document the open value runs to the end.
    d.c->C_CSV_FieldInfoes.clear();
    // The open value now takes the quote and b, a line break, 300 x, another break and c,d: 2 + 1
    // + 300 + 1 + 3 is 307. The last line end is not counted.
    d.ArrangeAll();
    EXPECT_EQ(d.Widths(), (std::vector<int32_t>{Col(1), Col(307)}));
}

TEST(CSVArrange, HiddenFieldsTakeNoWidthOnceArrangedUntilAllAreShownAgain) {
    CsvDoc d({QStringLiteral("aa,bbb,c\n") + kEnd});
    d.ArrangeAll();
    // Set before the document is marked arranged, so the next measuring run is the first to leave
    // this field's width out of the positions.
    d.c->C_CSV_FieldInfoes[1].FieldShow = false;
    EXPECT_FALSE(Get_DoDrawSearchedWord(d.ed.get())); // marks the document arranged
    EXPECT_TRUE(d.c->C_CSV_Arranged);
    d.ArrangeAll();
    // A hidden field has no extent of its own: its right edge falls on that of the field before
    // it.
    EXPECT_EQ(d.c->C_CSV_FieldInfoes[1].FieldPos, d.c->C_CSV_FieldInfoes[0].FieldPos);
    d.ExpectRunningPositions();
    // The dialog lists the shown fields.
    Set_ShowFieldIndexes_Init(d.ed.get());
    // Set_ShowFieldIndexes advances count for each field added, and the final call needs the
    // total. The order of the three steps matters: start the list, add the fields, then finish,
    // which works out the first field, the last field and the full width.
    int32_t count = 0;
    for (int32_t i : {0, 2})
        Set_ShowFieldIndexes(d.ed.get(), i, count);
    Set_ShowFieldIndexes_Final(d.ed.get(), count);
    EXPECT_EQ(d.c->C_CSV_ShowFieldIndexes, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(d.c->C_CSV_FirstField, 0);
    EXPECT_EQ(d.c->C_CSV_LastField, 2);
    EXPECT_EQ(d.c->C_CSV_AllWidth, Col(2) + Col(1));
    // Nothing happens while the view is off; once on, every field shows again.
    Set_FieldShow_True_All(d.ed.get());
    // C_CSV_Form is still off at this point, as ArrangeAll measures without switching the view on.
    EXPECT_FALSE(d.c->C_CSV_FieldInfoes[1].FieldShow);
    d.c->C_CSV_Form = true;
    Set_FieldShow_True_All(d.ed.get());
    EXPECT_TRUE(d.c->C_CSV_FieldInfoes[1].FieldShow);
    EXPECT_EQ(d.c->C_CSV_ShowFieldIndexes, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(d.c->C_CSV_AllWidth, Col(2) + Col(3) + Col(1));
    d.ExpectRunningPositions();
    // Without any shown field the first and last are the last field.
    Set_ShowFieldIndexes_Init(d.ed.get());
    Set_ShowFieldIndexes_Final(d.ed.get(), 0);
    // The table still has three fields, so index 2 is the last one, not the -1 of an empty table.
    EXPECT_EQ(d.c->C_CSV_FirstField, 2);
    EXPECT_EQ(d.c->C_CSV_LastField, 2);
    EXPECT_EQ(d.c->C_CSV_AllWidth, 0);
}

TEST(CSVArrange, PagesMeasureAroundThePaneAndWidenToTheHeaderNames) {
    QString text;
    // Row 60 is the only wide one, so the first column's width tells whether the measured lines
    // reached it.
    for (int i = 0; i < 100; ++i)
        text += i == 60 ? QStringLiteral("a-very-wide-value,b\n") : QStringLiteral("a,b\n");
    CsvDoc d({text + kEnd});
    // This many lines are measured beyond the visible ones. Rows 0 to 20 plus 5 stay far from row
    // 60, while rows 50 to 56 plus 5 include it.
    d.c->C_CSV_ModifyFieldWidthLineNum = 5;
    d.c->C_CSV_FieldNameOption = decltype(d.c->C_CSV_FieldNameOption){}; // headers "1" and "2"
    // The visible range is written by hand, so the test depends on neither the pane's size nor a
    // real scroll.
    d.ed->FVisibleFirstReturnCharY = 0;
    d.ed->FVisibleLastReturnCharY = 20;
    Arrange_CSV_Pages(d.ed.get(), -1, -1);
    EXPECT_TRUE(d.c->C_CSV_Form);
    EXPECT_TRUE(IsActiveFile_CSV_Form(d.ed.get()));
    EXPECT_EQ(d.Widths(), (std::vector<int32_t>{Col(1), Col(1)}));
    EXPECT_EQ(d.c->C_CSV_AllWidth, 2 * Col(1));
    d.ed->FVisibleFirstReturnCharY = 50;
    d.ed->FVisibleLastReturnCharY = 56;
    Arrange_CSV_Pages(d.ed.get(), -1, -1);
    // The 17 characters of row 60 now count; the second column has nothing longer than one
    // character.
    EXPECT_EQ(d.Widths(), (std::vector<int32_t>{Col(17), Col(1)}));
    EXPECT_EQ(d.c->C_LineSpace, d.c->C_CSV_FieldVertMargin);
    // With the default header names ("1-A 項目-1") a narrow field widens to its name.
    d.c->C_CSV_FieldNameOption = decltype(d.c->C_CSV_FieldNameOption){csvfnNumber, csvfnAlphabet, csvfnName};
    Arrange_CSV_Header(d.ed.get());
    // The expected width must be measured with the font the header uses: the scale font if there
    // is one, otherwise the pane's own.
    const QFontMetrics metrics(d.c->C_HScaleFont ? *d.c->C_HScaleFont : d.ed->FFont);
    // The name's width plus 12 pixels applies only where it is more than the column already has,
    // hence the maximum.
    EXPECT_EQ(d.Widths()[1],
              std::max(Col(1), int32_t(metrics.horizontalAdvance(QStringLiteral("2-B 項目-2"))) + 12));
    d.ExpectRunningPositions();
}

TEST(CSVArrange, PagesMeasureAroundEveryPaneOfTheControl) {
    // The control owns its panes, so d.ed only borrows the first one and has to let go of it at
    // the end of the test; otherwise it would be freed twice.
    TEditors box;
    ViewDoc d;
    // The control's first pane takes the document's place; the control frees it.
    d.ed.reset(box.FEditor[1]);
    // The control's panes share one set of common data: the call made on pane two further down
    // leaves its table here.
    d.c = d.ed->FCommon;
    d.ed->SetMeasurer(&d.measurer);
    d.ed->SetCharSize(true);
    box.CreateUnitEditor(2);
    TCustomEditor* two = box.FEditor[2];
    two->SetMeasurer(&d.measurer);
    d.ed->SetCharSize(true);
    QString text;
    // Row 4 is in view of the first pane and row 83 of the second. Row 40 is in neither, even with
    // three lines added, and its 19 characters would show in the first column if it were measured.
    for (int i = 0; i < 100; ++i) {
        if (i == 4)
            text += QStringLiteral("a,wide-in-one\n");
        else if (i == 40)
            text += QStringLiteral("a-value-nobody-sees,b\n");
        else if (i == 83)
            text += QStringLiteral("wide-in-two,b\n");
        else
            text += QStringLiteral("a,b\n");
    }
    d.Build({text + kEnd});
    d.c->C_CSV_ModifyFieldWidthLineNum = 3;
    d.c->C_CSV_FieldNameOption = decltype(d.c->C_CSV_FieldNameOption){};
    d.ed->FVisibleFirstReturnCharY = 0;
    d.ed->FVisibleLastReturnCharY = 5;
    two->FVisibleFirstReturnCharY = 80;
    two->FVisibleLastReturnCharY = 85;
    // Called on the second pane alone, yet the second column gets its width from row 4, which only
    // the first pane shows.
    Arrange_CSV_Pages(two, -1, -1);
    std::vector<int32_t> widths;
    for (const TCSV_FieldInfo& f : d.c->C_CSV_FieldInfoes)
        widths.push_back(f.FieldWidth);
    EXPECT_EQ(widths, (std::vector<int32_t>{Col(11), Col(11)}));
    EXPECT_TRUE(d.c->C_CSV_Form);
    (void)d.ed.release();
}

TEST(CSVSettings, SwitchingTheViewOnAndOff) {
    PaintDoc d({QStringLiteral("aaaa,bbbb,cccc\n") + kEnd}, 400, 200);
    d.ed->SetShowHScale(true);
    std::vector<TCSV_ArrangeLines> ranges;
    // The table is measured before the view is on; SetCSV_Form can then find the caret's field
    // from it.
    Arrange_CSV_Lines(d.ed.get(), ranges, -1, -1, 0, 2);
    // Column 7 lies in bbbb, which covers columns 5 to 8, so the current field becomes 1 when the
    // view is switched on.
    MoveCurrentA(d.ed.get(), 7, 0);
    d.c->C_ShowOption.Include(soWordWrap);
    SetCSV_Form(d.ed.get(), true);
    EXPECT_FALSE(GetCSV_Form(d.ed.get())) << "refused under word wrap";
    d.c->C_ShowOption.Exclude(soWordWrap);
    const int32_t textTop = d.ed->FMarginY;
    SetCSV_Form(d.ed.get(), true);
    EXPECT_TRUE(GetCSV_Form(d.ed.get()));
    EXPECT_GT(d.ed->FScaleY_CSV_Header, 0);
    EXPECT_EQ(d.ed->FMarginY, textTop + d.ed->FScaleY_CSV_Header) << "the header pushes the text down";
    EXPECT_EQ(d.c->C_CSV_CurrentField, 1) << "the field under the caret";
    // Set while the view is on to show that switching it off clears this option as well.
    d.c->C_ShowOption.Include(soWordWrapLengthLine);
    SetCSV_Form(d.ed.get(), false);
    EXPECT_FALSE(d.c->C_ShowOption.Contains(soWordWrapLengthLine));
    // The space taken by the header is given back in full.
    EXPECT_EQ(d.ed->FMarginY, textTop);
    EXPECT_EQ(d.c->C_CSV_FieldInfoes.size(), 3u) << "the table stays";
}

TEST(CSVHeaderNames, NumberLettersAndName) {
    using Opts = decltype(TCommonData::C_CSV_FieldNameOption);
    struct Case {
        Opts options;
        int32_t index;
        QString name, header;
    };
    const Opts all{csvfnNumber, csvfnAlphabet, csvfnName};
    // The letters run like spreadsheet columns: 26 single letters take indexes 0 to 25 and 676
    // pairs 26 to 701, so 701 is ZZ and 702 is AAA. A hyphen joins number and letters, and a space
    // comes before the name. With no option set the number is used, so a header is not empty.
    const Case cases[] = {
        {all, 0, QStringLiteral("項目-1"), QStringLiteral("1-A 項目-1")},
        {all, 25, QStringLiteral("項目-26"), QStringLiteral("26-Z 項目-26")},
        {all, 26, QStringLiteral("項目-27"), QStringLiteral("27-AA 項目-27")},
        {all, 701, QStringLiteral("n"), QStringLiteral("702-ZZ n")},
        {all, 702, QStringLiteral("n"), QStringLiteral("703-AAA n")},
        {Opts{csvfnAlphabet}, 27, QStringLiteral("n"), QStringLiteral("AB")},
        {Opts{csvfnName}, 0, QStringLiteral("名前"), QStringLiteral("名前")},
        {Opts{csvfnNumber, csvfnName}, 2, QStringLiteral("名前"), QStringLiteral("3 名前")},
        {Opts{csvfnAlphabet, csvfnName}, 1, QStringLiteral("名前"), QStringLiteral("B 名前")},
        {Opts{csvfnNumber}, 9, QStringLiteral("n"), QStringLiteral("10")},
        {Opts{}, 4, QStringLiteral("n"), QStringLiteral("5")},
    };
    CsvDoc d({kEnd});
    for (const Case& k : cases) {
        d.c->C_CSV_FieldNameOption = k.options;
        QString got;
        GetCSV_FieldName(d.ed.get(), k.index, k.name, got);
        EXPECT_EQ(got, k.header) << "options " << int(k.options.ToRaw()) << " index " << k.index;
    }
}

TEST(CSVSettings, ResetValuesAtCreationAndAfterAReset) {
    CsvDoc d({QStringLiteral("a,b\n") + kEnd});
    // One list of checks serves both a new document and one that was reset, so the two cannot
    // drift apart.
    auto expectReset = [&](const TCommonData& c) {
        EXPECT_FALSE(c.C_CSV_Form);
        EXPECT_FALSE(c.C_CSV_Arranged);
        EXPECT_FALSE(c.C_CSV_Key_Mode);
        // 44 is the character code of the comma; delimiters are compared as codes.
        EXPECT_EQ(c.C_CSV_Delimiter, 44);
        EXPECT_EQ(c.C_CSV_HeaderSelect_Delimiter, 44);
        EXPECT_EQ(c.C_CSV_DelimiterWidth, 0);
        EXPECT_EQ(c.C_CSV_FieldIndex, -1);
        EXPECT_EQ(c.C_CSV_FieldCount, 0);
        EXPECT_EQ(c.C_CSV_FirstField, -1);
        EXPECT_EQ(c.C_CSV_LastField, -1);
        EXPECT_EQ(c.C_CSV_AllWidth, 0);
        EXPECT_TRUE(c.C_CSV_FieldInfoes.empty());
        EXPECT_TRUE(c.C_CSV_ShowFieldIndexes.empty());
        EXPECT_EQ(c.C_CSV_CurrentField, 0);
        EXPECT_EQ(c.C_CSV_SelStartFieldIndex, -1);
        EXPECT_EQ(c.C_CSV_SelStopFieldIndex, -1);
        EXPECT_FALSE(c.C_CSV_ShowDelimiter || c.C_CSV_ShowLineEndCode || c.C_CSV_ShowEOF);
        EXPECT_TRUE(c.C_CSV_ShowHorzLine && c.C_CSV_ShowVertLine);
        EXPECT_FALSE(c.C_CSV_DoDrawSearchedWord);
        EXPECT_EQ(c.C_CSV_HorzLineColor, 0xA6CAF0u);
        EXPECT_EQ(c.C_CSV_VertLineColor, 0xA6CAF0u);
        EXPECT_EQ(c.C_CSV_HeaderBackColor, 0xFF00000Fu);
        EXPECT_EQ(c.C_CSV_HeaderFontColor, 0xFF000012u);
        EXPECT_EQ(c.C_CSV_ActiveHeaderBackColor, 0xFF000014u);
        EXPECT_EQ(c.C_CSV_ActiveHeaderFontColor, 0xFF0000u);
        EXPECT_EQ(c.C_CSV_ActiveHeaderFocusRectColor, 0x0000FFu);
        EXPECT_TRUE(c.C_CSV_ActiveHeaderFocusRectShow);
        EXPECT_EQ(c.C_CSV_FieldNameOption.ToRaw(), 7);
        EXPECT_EQ(c.C_CSV_HorzScrollMargin, 5);
        EXPECT_EQ(c.C_CSV_FieldHorzMargin, 10);
        EXPECT_EQ(c.C_CSV_FieldVertMargin, 6);
        EXPECT_EQ(c.C_CSV_ModifyFieldWidthLineNum, 1000);
        EXPECT_FALSE(c.C_CSV_Field_WidthChanging);
        EXPECT_EQ(c.C_CSV_Field_Index_WidthChanging, -1);
        EXPECT_EQ(c.C_CSV_Field_Pos_WidthChanging, 0);
    };
    expectReset(*d.c);
    // From here the state is moved away from its reset values, the table included, so that the
    // second check cannot pass by chance.
    d.ArrangeAll();
    d.c->C_CSV_Form = true;
    d.c->C_CSV_Key_Mode = true;
    d.c->C_IsReadOnly = true;
    d.c->C_CSV_Delimiter = 9;
    d.c->C_CSV_FieldHorzMargin = 3;
    d.c->C_CSV_FieldNameOption = {};
    Reset_CSV(d.ed.get());
    expectReset(*d.c);
    // Read-only is no setting of the column view, but the reset clears it too, so a caller who
    // needs it has to set it again.
    EXPECT_FALSE(d.c->C_IsReadOnly);
}

TEST(CSVFields, FieldOfALineAndTheCaretLine) {
    CsvDoc d({QStringLiteral("x\nab,\"c,d\",,efg\n") + kEnd});
    d.ArrangeAll();
    int32_t length = -1;
    // The length is set to 0 even when the view is off, which the starting value of -1 brings out.
    EXPECT_EQ(GetFieldCharInfo(d.ed.get(), 1, length, 1), 0) << "nothing while the view is off";
    EXPECT_EQ(length, 0);
    d.c->C_CSV_Form = true;
    struct Case {
        int32_t field, start, length;
    };
    // In ab,"c,d",,efg the quoted value starts at 3 and is five long with its quotes. The empty
    // field lies at 9 with length 0, and efg starts at 10. Field 7 does not exist and gives the
    // last field instead.
    const Case cases[] = {{0, 0, 2}, {1, 3, 5}, {2, 9, 0}, {3, 10, 3}, {7, 10, 3}};
    for (const Case& k : cases) {
        EXPECT_EQ(GetFieldCharInfo(d.ed.get(), k.field, length, 1), k.start) << "field " << k.field;
        EXPECT_EQ(length, k.length) << "field " << k.field;
    }
    // The caret's line is read from its edit buffer, not from the block.
    d.c->C_CurCharY = 1;
    // The buffer differs from the block on purpose: abcd,e puts field 1 at column 5 with length 1,
    // where the block would give 3 and 5.
    d.c->C_CurLineStr = QStringLiteral("abcd,e\n");
    // The length is held apart from the string and must be set with it.
    d.c->C_CurLineStrLen = int32_t(d.c->C_CurLineStr.size());
    EXPECT_EQ(GetFieldCharInfo(d.ed.get(), 1, length, 1), 5);
    EXPECT_EQ(length, 1);
    // Moving up or down keeps the caret inside the current field of the target line.
    d.c->C_CurCharY = 0;
    d.c->C_CSV_CurrentField = 1;
    // The allowed range is 3 to 8, as the caret may also stand right after the closing quote: 0 is
    // raised to 3, 20 is lowered to 8, and 5 stays.
    const std::pair<int32_t, int32_t> moves[] = {{0, 3}, {3, 3}, {5, 5}, {8, 8}, {20, 8}};
    for (const auto& [from, to] : moves)
        EXPECT_EQ(ModifyCurCharX_CSV_MoveVert(d.ed.get(), from, 1), to) << from;
    d.c->C_CSV_Form = false;
    // With the view off the column comes back unchanged, even past the end of the line.
    EXPECT_EQ(ModifyCurCharX_CSV_MoveVert(d.ed.get(), 20, 1), 20);
}

TEST(CSVFields, FieldStartsInTheCaretLineBuffer) {
    CsvDoc d({kEnd});
    struct Case {
        QString buffer;
        int32_t field, result;
    };
    const QString line = QStringLiteral("ab,\"c,d\",,efg\n");
    // A field past the last gives the buffer's length, line end included: 14 for the long line and
    // 2 for a and its break. GetFieldCharInfo differs here, as it falls back to the last field.
    const Case cases[] = {
        {line, 0, 0},      {line, 1, 3},      {line, 2, 9},
        {line, 3, 10},     {line, 4, 14},     {line, 9, 14},
        {QString(), 0, 0}, {QString(), 2, 0}, {QStringLiteral("a\n"), 1, 2},
    };
    for (const Case& k : cases) {
        d.c->C_CurLineStr = k.buffer;
        d.c->C_CurLineStrLen = int32_t(k.buffer.size());
        EXPECT_EQ(GetFieldTopCharIndex_Current(d.ed.get(), k.field), k.result)
            << k.buffer.toStdString() << " field " << k.field;
    }
    // A missing editor gives -1, which is distinct from 0, the start of the first field.
    EXPECT_EQ(GetFieldTopCharIndex_Current(nullptr, 0), -1);
}

TEST(CSVFields, InsideAQuotedValue) {
    CsvDoc d({kEnd});
    const QString text = QStringLiteral("a,\"b,c\",d");
    struct Case {
        int32_t from, to;
        bool inside;
    };
    // Positions count from 1 and the end is not scanned. The quotes are at 3 and 7, so 1 to 4
    // passes one and is inside, while 1 to 8 passes both and is outside. From 4 to 8 only the
    // closing quote is seen, which reads as an opening one: the start is taken to be outside
    // quotes. An end past the text, such as 11, is allowed.
    const Case cases[] = {{1, 3, false}, {1, 4, true},  {1, 6, true},   {1, 8, false},
                          {4, 8, true},  {1, 9, false}, {1, 10, false}, {1, 11, false}};
    // Position 5 is the quoted comma, so the answer is false only because the view is off.
    EXPECT_FALSE(IsDoubleQuart_CSV(d.ed.get(), text, 1, 5)) << "view off";
    d.c->C_CSV_Form = true;
    for (const Case& k : cases)
        EXPECT_EQ(IsDoubleQuart_CSV(d.ed.get(), text, k.from, k.to), k.inside) << k.from << ".." << k.to;
}

TEST(CSVFields, SearchHitsDrawnByTheArrangedSetting) {
    CsvDoc d({QStringLiteral("a,b\n") + kEnd});
    d.c->C_CanDrawSearchedWord = true;
    d.c->C_DoDrawSearchedWord = true;
    Set_DoDrawSearchedWord(d.ed.get());
    EXPECT_TRUE(d.c->C_DoDrawSearchedWord) << "without a table the general setting holds";
    d.ArrangeAll();
    // Now that a table exists, the general flag is overwritten with the column view's own setting,
    // which is off after creation.
    Set_DoDrawSearchedWord(d.ed.get());
    EXPECT_TRUE(d.c->C_CSV_Arranged);
    EXPECT_FALSE(d.c->C_DoDrawSearchedWord);
    d.c->C_CSV_DoDrawSearchedWord = true;
    EXPECT_TRUE(Get_DoDrawSearchedWord(d.ed.get()));
}

// A progress window that records its start and stops at its first step.
struct StoppingProgress : TEditProgressForm {
    // Static, because the window is made through the factory and the test holds no pointer to it.
    // The values outlive the window and are not cleared between runs.
    static inline TEditProgress Kind = fp1;
    static inline int64_t Started = 0;
    void StartProgress(QWidget*, const QString&, const QString&, int64_t AMax, int64_t, bool, bool,
                       TEditProgress AKind, uint8_t) override {
        Kind = AKind;
        Started = AMax;
        // Marks the window as shown.
        DoShowForm = true;
    }
    // A false Result is what asks the running arrangement to stop.
    void SetProgressStep(int64_t) override { Result = false; }
};

TEST(CSVArrange, ALargeArrangementShowsProgressAndAStopKeepsTheWidthsSoFar) {
    plat::ScopedTuning tuning;
    // The threshold is in cells, lines times fields: the small document stays far below 100, and
    // the large one has 102.
    plat::Tuned().CSVArrangeProgressCells = 100;
    plat::Tuned().CSVArrangeProgressStep = 10;
    QString text;
    for (int i = 0; i < 50; ++i)
        text += i == 40 ? QStringLiteral("wide-value,b\n") : QStringLiteral("a,b\n");
    {
        // Arranged before the large document, because Started can be relied on to be 0 only while
        // no window has been started.
        CsvDoc small({QStringLiteral("a,b\nc,d\n") + kEnd});
        SetEditProgressFactory([]() -> TEditProgressForm* { return new StoppingProgress; });
        small.ArrangeAll();
        EXPECT_EQ(StoppingProgress::Started, 0) << "under the threshold: no window";
    }
    CsvDoc d({text + kEnd});
    d.ArrangeAll();
    // Takes the factory away again, so that later tests do not get a window that stops their work.
    SetEditProgressFactory(nullptr);
    EXPECT_EQ(StoppingProgress::Kind, fpArrange_CSV_Fieldes);
    // The 50 rows and the line of the end mark, times two fields.
    EXPECT_EQ(StoppingProgress::Started, 51 * 2);
    // The stop comes at the first step, before row 40 with its 10 characters is read. What was
    // measured until then stays as a usable table.
    EXPECT_EQ(d.Widths(), (std::vector<int32_t>{Col(1), Col(1)}));
}

TEST(CSVPaint, AHeaderChangeRepaintsOnlyTheTwoColumnsInKeyMode) {
    PaintDoc d({QStringLiteral("aaaa,bbbb,cccc\n") + kEnd}, 400, 200);
    // The short numeric headers fit within the four-character columns, so no column is widened by
    // its name.
    d.c->C_CSV_FieldNameOption = decltype(d.c->C_CSV_FieldNameOption){};
    Arrange_CSV_Pages(d.ed.get(), -1, -1);
    ASSERT_TRUE(d.c->C_CSV_Form);
    QCoreApplication::processEvents();
    // Cleared after the pending events are handled, so that what is found later comes from the
    // calls below.
    d.ed->FDirtyRegion = QRegion();
    d.c->C_CSV_Key_Mode = true;
    d.c->C_CSV_CurrentField = 0;
    Invalidate_Editor_Header(d.ed.get(), 0, false);
    // Column 0 is both the old and the current field, so nothing has to change on screen.
    EXPECT_TRUE(d.ed->FDirtyRegion.isEmpty()) << "the current field itself";
    Invalidate_Editor_Header(d.ed.get(), 2, false);
    const auto& f = d.c->C_CSV_FieldInfoes;
    const int32_t x0 = d.ed->FMarginXA;
    const int32_t y = d.ed->FClientHeight / 2;
    // FieldPos is the right edge, so two pixels less is just inside the column. The height is the
    // middle of the pane, which shows that the repaint covers the column below its header too.
    EXPECT_TRUE(d.ed->FDirtyRegion.contains(QPoint(x0 + f[0].FieldPos - 2, y)));
    EXPECT_TRUE(d.ed->FDirtyRegion.contains(QPoint(x0 + f[2].FieldPos - 2, y)));
    // Column 1 is probed in its middle, away from the edges it shares with the two repainted
    // columns.
    EXPECT_FALSE(d.ed->FDirtyRegion.contains(QPoint(x0 + f[1].FieldPos - f[1].FieldWidth / 2, y)));
    d.c->C_CSV_Key_Mode = false;
    Invalidate_Editor_Header(d.ed.get(), 2, false);
    // Outside key mode the same call also marks the column between. The region was not cleared,
    // but the check above found this point unmarked, so the mark is new.
    EXPECT_TRUE(d.ed->FDirtyRegion.contains(QPoint(x0 + f[1].FieldPos - f[1].FieldWidth / 2, y)));
}

} // namespace
