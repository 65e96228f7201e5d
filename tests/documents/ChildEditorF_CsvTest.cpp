// The column view of a partial document survives the re-read of another part: every setting the
// window copies out before the re-read comes back after it, and the column view's row spacing with it.
#include "DocumentWindowFixture.h"

#include <gtest/gtest.h>

namespace {

// Every column-view setting that must survive, as one comparable text.
QString CsvState(const TCommonData& c) {
    // The values are joined with bars into one text, so a single comparison covers them all and a
    // failure prints both states side by side. A setting left out of this list would go unnoticed
    // if the re-read lost it.
    QStringList s;
    s << QString::number(c.C_CSV_Form) << QString::number(c.C_CSV_Key_Mode) << QString::number(c.C_CSV_Delimiter)
      << QString::number(c.C_CSV_DelimiterWidth) << QString::number(c.C_CSV_FieldIndex)
      << QString::number(c.C_CSV_FieldCount) << QString::number(c.C_CSV_FirstField)
      << QString::number(c.C_CSV_LastField) << QString::number(c.C_CSV_AllWidth);
    // Each field becomes one entry of name, width, alignment letter and shown flag, so a lost
    // field as well as a changed one alters the text.
    for (const TCSV_FieldInfo& f : c.C_CSV_FieldInfoes)
        s << f.FieldName + u':' + QString::number(f.FieldWidth) + u':' + QChar(f.FieldAlign) + u':' +
                 QString::number(f.FieldShow);
    for (int32_t i : c.C_CSV_ShowFieldIndexes) s << QString::number(i);
    s << QString::number(c.C_CSV_CurrentField) << QString::number(c.C_CSV_FixedField)
      << QString::number(c.C_CSV_FieldNameAlignType) << QString::number(c.C_CSV_ShowDelimiter)
      << QString::number(c.C_CSV_ShowLineEndCode) << QString::number(c.C_CSV_ShowEOF)
      << QString::number(c.C_CSV_ShowHorzLine) << QString::number(c.C_CSV_ShowVertLine)
      << QString::number(c.C_CSV_DoDrawSearchedWord) << QString::number(c.C_CSV_HorzLineColor)
      << QString::number(c.C_CSV_VertLineColor) << QString::number(c.C_CSV_HeaderBackColor)
      << QString::number(c.C_CSV_HeaderFontColor) << QString::number(c.C_CSV_ActiveHeaderBackColor)
      << QString::number(c.C_CSV_ActiveHeaderFontColor) << QString::number(c.C_CSV_ActiveHeaderFocusRectColor)
      << QString::number(c.C_CSV_ActiveHeaderFocusRectShow) << QString::number(c.C_CSV_FieldNameOption.Contains(csvfnName))
      << QString::number(c.C_CSV_HorzScrollMargin) << QString::number(c.C_CSV_FieldHorzMargin)
      << QString::number(c.C_CSV_FieldVertMargin) << QString::number(c.C_CSV_ModifyFieldWidthLineNum);
    return s.join(u'|');
}

} // namespace

TEST(CsvViewState, SurvivesTheReReadOfAnotherPart) {
    DocumentWindowFixture fx;
    TChildEditorForm* w = fx.Open(QStringLiteral("docs/table.csv"));
    ASSERT_TRUE(w);
    // A reference to the window's own record, not a copy: the wipe, the load and the checks below
    // all have to meet the same object.
    TCommonData& c = *w->Common();
    c.C_CSV_Form = true;
    c.C_CSV_Key_Mode = true;
    c.C_CSV_Delimiter = u',';
    c.C_CSV_DelimiterWidth = 1;
    c.C_CSV_FieldIndex = 2;
    c.C_CSV_FieldCount = 3;
    c.C_CSV_FirstField = 1;
    c.C_CSV_LastField = 2;
    c.C_CSV_AllWidth = 300;
    // The last numbers are running totals of the ones before them: 120, then 120 + 60 = 180, then
    // 180 + 120 = 300, which agrees with C_CSV_AllWidth above.
    c.C_CSV_FieldInfoes = {{QStringLiteral("名前"), true, u'L', 120, 120},
                           {QStringLiteral("数"), true, u'R', 60, 180},
                           {QStringLiteral("備考"), false, u'C', 120, 300}};
    // Fields 0 and 1 are the two marked true above; the third one is marked false and so is
    // missing here.
    c.C_CSV_ShowFieldIndexes = {0, 1};
    c.C_CSV_CurrentField = 1;
    c.C_CSV_FixedField = 1;
    c.C_CSV_FieldNameAlignType = 2;
    c.C_CSV_ShowDelimiter = c.C_CSV_ShowHorzLine = c.C_CSV_ShowVertLine = true;
    c.C_CSV_HorzLineColor = 0x112233;
    c.C_CSV_VertLineColor = 0x445566;
    c.C_CSV_HeaderBackColor = 0x778899;
    // The one colour here whose top byte is in use: keeping only the lower three bytes would turn
    // it into 0x000008 and fail the comparison.
    c.C_CSV_HeaderFontColor = 0xFF000008;
    c.C_CSV_ActiveHeaderBackColor = 0x010203;
    c.C_CSV_ActiveHeaderFontColor = 0x040506;
    c.C_CSV_ActiveHeaderFocusRectColor = 0x070809;
    c.C_CSV_ActiveHeaderFocusRectShow = true;
    c.C_CSV_FieldNameOption.Include(csvfnName);
    c.C_CSV_HorzScrollMargin = 4;
    c.C_CSV_FieldHorzMargin = 3;
    c.C_CSV_FieldVertMargin = 5;
    c.C_CSV_ModifyFieldWidthLineNum = 250;
    // The widths the control measures for this spacing are part of the state to keep.
    w->ChildEditor->SetLineSpace(5);
    // Taken after SetLineSpace, so that widths changed by that call are already in the expected
    // text.
    const QString before = CsvState(c);

    // Has to run before the wipe; afterwards there would be only emptied settings to copy out.
    w->SaveCSVInfoes_PartChildEditor();
    // A re-read starts the record's column view afresh.
    c.C_CSV_Form = false;
    // Lists, numbers, colours and a margin are emptied as samples. For the settings left alone,
    // the final comparison shows that the load does not disturb them.
    c.C_CSV_FieldInfoes.clear();
    c.C_CSV_ShowFieldIndexes.clear();
    c.C_CSV_CurrentField = c.C_CSV_FieldCount = c.C_CSV_ModifyFieldWidthLineNum = 0;
    c.C_CSV_HorzLineColor = c.C_CSV_HeaderBackColor = 0;
    c.C_CSV_FieldVertMargin = 0;
    // Makes sure the wipe really changed the state; otherwise the comparison after the load would
    // pass even if the load did nothing.
    ASSERT_NE(CsvState(c), before);
    w->LoadCSVInfoes_PartChildEditor();
    EXPECT_EQ(CsvState(c), before);
    // Checked on its own, because the line spacing is not part of the text that CsvState builds.
    EXPECT_EQ(c.C_LineSpace, 5);
}
