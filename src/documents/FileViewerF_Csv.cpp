// The viewer's column view carried from one block to the next.
#include "FileViewerF.h"

#include "EditorsControl.h"
#include "Editors_Types.h"

namespace {
// Copies every column-view field between the viewer (V) and the document record (D), in one order
// for both directions; Load tells the direction.
void CopyViewCsvFields(TFileViewerForm& v, TCommonData& d, bool Load) {
    // The first argument is the viewer's field and the second the document's; both are taken by
    // reference, so the assignment lands in the real records. With Load true the document receives
    // the viewer's value, with Load false the viewer receives the document's. A new pair must keep
    // this argument order, or it would travel backwards in both directions.
    auto copy = [Load](auto& viewerField, auto& documentField) {
        if (Load)
            documentField = viewerField;
        else
            viewerField = documentField;
    };
    copy(v.View_CSV_Form, d.C_CSV_Form);
    copy(v.View_CSV_Key_Mode, d.C_CSV_Key_Mode);
    copy(v.View_CSV_Delimiter, d.C_CSV_Delimiter);
    copy(v.View_CSV_DelimiterWidth, d.C_CSV_DelimiterWidth);
    copy(v.View_CSV_FieldIndex, d.C_CSV_FieldIndex);
    copy(v.View_CSV_FieldCount, d.C_CSV_FieldCount);
    copy(v.View_CSV_FirstField, d.C_CSV_FirstField);
    copy(v.View_CSV_LastField, d.C_CSV_LastField);
    copy(v.View_CSV_AllWidth, d.C_CSV_AllWidth);
    copy(v.View_CSV_FieldInfoes, d.C_CSV_FieldInfoes);
    copy(v.View_CSV_ShowFieldIndexes, d.C_CSV_ShowFieldIndexes);
    copy(v.View_CSV_CurrentField, d.C_CSV_CurrentField);
    copy(v.View_CSV_FixedField, d.C_CSV_FixedField);
    copy(v.View_CSV_FieldNameAlignType, d.C_CSV_FieldNameAlignType);
    copy(v.View_CSV_ShowDelimiter, d.C_CSV_ShowDelimiter);
    copy(v.View_CSV_ShowLineEndCode, d.C_CSV_ShowLineEndCode);
    copy(v.View_CSV_ShowEOF, d.C_CSV_ShowEOF);
    copy(v.View_CSV_ShowHorzLine, d.C_CSV_ShowHorzLine);
    copy(v.View_CSV_ShowVertLine, d.C_CSV_ShowVertLine);
    copy(v.View_CSV_DoDrawSearchedWord, d.C_CSV_DoDrawSearchedWord);
    copy(v.View_CSV_HorzLineColor, d.C_CSV_HorzLineColor);
    copy(v.View_CSV_VertLineColor, d.C_CSV_VertLineColor);
    copy(v.View_CSV_HeaderBackColor, d.C_CSV_HeaderBackColor);
    copy(v.View_CSV_HeaderFontColor, d.C_CSV_HeaderFontColor);
    copy(v.View_CSV_ActiveHeaderBackColor, d.C_CSV_ActiveHeaderBackColor);
    copy(v.View_CSV_ActiveHeaderFontColor, d.C_CSV_ActiveHeaderFontColor);
    copy(v.View_CSV_ActiveHeaderFocusRectColor, d.C_CSV_ActiveHeaderFocusRectColor);
    copy(v.View_CSV_ActiveHeaderFocusRectShow, d.C_CSV_ActiveHeaderFocusRectShow);
    copy(v.View_CSV_FieldNameOption, d.C_CSV_FieldNameOption);
    copy(v.View_CSV_HorzScrollMargin, d.C_CSV_HorzScrollMargin);
    copy(v.View_CSV_FieldHorzMargin, d.C_CSV_FieldHorzMargin);
    copy(v.View_CSV_FieldVertMargin, d.C_CSV_FieldVertMargin);
    copy(v.View_CSV_ModifyFieldWidthLineNum, d.C_CSV_ModifyFieldWidthLineNum);
}
} // namespace

// Takes the column view out of the main editor's document into the viewer's own fields (Load is
// false). Without a main editor the viewer keeps the values it had.
void TFileViewerForm::SaveCSVInfoes_FileViewer() {
    if (TCustomEditor* pane = FileViewer->MainEditor()) CopyViewCsvFields(*this, *pane->FCommon, false);
}

// The way back: the fields kept in the viewer are written into the main editor's current document
// record.
void TFileViewerForm::LoadCSVInfoes_FileViewer() {
    TCustomEditor* pane = FileViewer->MainEditor();
    if (!pane) return;
    TCommonData& c = *pane->FCommon;
    CopyViewCsvFields(*this, c, true);
    // Runs after the copy because it reads the form and margin just loaded. The clamp comes before
    // the cast, since a margin of -3 would turn into 65533 as uint16_t. Outside the column form
    // the line space is not touched.
    if (c.C_CSV_Form) FileViewer->SetLineSpace(uint16_t(std::max(0, c.C_CSV_FieldVertMargin)));
}
