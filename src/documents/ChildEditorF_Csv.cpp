/*
 * Carries the column-view settings between the document window and its common data, and holds
 * window handlers for help, the web page, the column view and file use. One template lists the
 * copied fields for both directions: saving fills the window's members, loading writes them back.
 * The handlers work on the active pane or pass the request on to the main window or the shared
 * field form. A ChildPartReadSize of -1 is the special value that changes both the help topic and
 * the mode of the field form. BindCsvItems has to run after the pop-up menu exists.
 */
#include "ChildEditorF_Csv.h"

#include "ChildEditorF.h"
#include "ChildEditorF_Commands.h"

#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "editor/view/Editors_Options.h"
#include "fileio/SaveAsLinesF.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_SmallDialogs.h"
#include "foundation/M_SysUtils.h"
#include "textproc/CSV_FieldF.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Copies every column-view field between the window (W) and the document (D), in one order for
// both directions; Load tells the direction.
template <typename W, typename D> void CopyCsvFields(W& w, D& d, bool Load) {
    // Both parameters are deduced references, so each pair may have its own type, but its two
    // sides must be assignable to each other in both directions. A new column-view field needs its
    // own line below, or its value is dropped on both save and load.
    auto copy = [Load](auto& windowField, auto& documentField) {
        if (Load)
            documentField = windowField;
        else
            windowField = documentField;
    };
    copy(w.ChildPart_CSV_Form, d.C_CSV_Form);
    copy(w.ChildPart_CSV_Key_Mode, d.C_CSV_Key_Mode);
    copy(w.ChildPart_CSV_Delimiter, d.C_CSV_Delimiter);
    copy(w.ChildPart_CSV_DelimiterWidth, d.C_CSV_DelimiterWidth);
    copy(w.ChildPart_CSV_FieldIndex, d.C_CSV_FieldIndex);
    copy(w.ChildPart_CSV_FieldCount, d.C_CSV_FieldCount);
    copy(w.ChildPart_CSV_FirstField, d.C_CSV_FirstField);
    copy(w.ChildPart_CSV_LastField, d.C_CSV_LastField);
    copy(w.ChildPart_CSV_AllWidth, d.C_CSV_AllWidth);
    copy(w.ChildPart_CSV_FieldInfoes, d.C_CSV_FieldInfoes);
    copy(w.ChildPart_CSV_ShowFieldIndexes, d.C_CSV_ShowFieldIndexes);
    copy(w.ChildPart_CSV_CurrentField, d.C_CSV_CurrentField);
    copy(w.ChildPart_CSV_FixedField, d.C_CSV_FixedField);
    copy(w.ChildPart_CSV_FieldNameAlignType, d.C_CSV_FieldNameAlignType);
    copy(w.ChildPart_CSV_ShowDelimiter, d.C_CSV_ShowDelimiter);
    copy(w.ChildPart_CSV_ShowLineEndCode, d.C_CSV_ShowLineEndCode);
    copy(w.ChildPart_CSV_ShowEOF, d.C_CSV_ShowEOF);
    copy(w.ChildPart_CSV_ShowHorzLine, d.C_CSV_ShowHorzLine);
    copy(w.ChildPart_CSV_ShowVertLine, d.C_CSV_ShowVertLine);
    copy(w.ChildPart_CSV_DoDrawSearchedWord, d.C_CSV_DoDrawSearchedWord);
    copy(w.ChildPart_CSV_HorzLineColor, d.C_CSV_HorzLineColor);
    copy(w.ChildPart_CSV_VertLineColor, d.C_CSV_VertLineColor);
    copy(w.ChildPart_CSV_HeaderBackColor, d.C_CSV_HeaderBackColor);
    copy(w.ChildPart_CSV_HeaderFontColor, d.C_CSV_HeaderFontColor);
    copy(w.ChildPart_CSV_ActiveHeaderBackColor, d.C_CSV_ActiveHeaderBackColor);
    copy(w.ChildPart_CSV_ActiveHeaderFontColor, d.C_CSV_ActiveHeaderFontColor);
    copy(w.ChildPart_CSV_ActiveHeaderFocusRectColor, d.C_CSV_ActiveHeaderFocusRectColor);
    copy(w.ChildPart_CSV_ActiveHeaderFocusRectShow, d.C_CSV_ActiveHeaderFocusRectShow);
    copy(w.ChildPart_CSV_FieldNameOption, d.C_CSV_FieldNameOption);
    copy(w.ChildPart_CSV_HorzScrollMargin, d.C_CSV_HorzScrollMargin);
    copy(w.ChildPart_CSV_FieldHorzMargin, d.C_CSV_FieldHorzMargin);
    copy(w.ChildPart_CSV_FieldVertMargin, d.C_CSV_FieldVertMargin);
}

}  // namespace

// Only -1 selects topic 1000; any other size, 0 included, selects 30102000.
int ChildHelpContext(int64_t APartReadSize) {
    return APartReadSize != -1 ? 30102000 : 1000;
}

// ---------------------------------------------------------------- column view across parts

void TChildEditorForm::SaveCSVInfoes_PartChildEditor() {
    // Without common data the window keeps the values of its last save.
    TCommonData* c = Common();
    if (!c) return;
    CopyCsvFields(*this, *c, false);
    // This field is not in CopyCsvFields, so save and load each carry it by hand; the two
    // assignments have to stay a pair.
    ChildPart_CSV_ModifyFieldWidthLineNum = c->C_CSV_ModifyFieldWidthLineNum;
}

void TChildEditorForm::LoadCSVInfoes_PartChildEditor() {
    TCommonData* c = Common();
    if (!c) return;
    // True means from window to document, so this overwrites the document's settings with whatever
    // the window last saved. It has to come before the line spacing below, which reads the form
    // flag and margin just copied.
    CopyCsvFields(*this, *c, true);
    // The column view draws its rows apart by the field margin.
    if (c->C_CSV_Form) ChildEditor->SetLineSpace(c->C_CSV_FieldVertMargin);
    c->C_CSV_ModifyFieldWidthLineNum = ChildPart_CSV_ModifyFieldWidthLineNum;
}

// ---------------------------------------------------------------- help

void TChildEditorForm::ShowHelp() {
    DoShowHelp(ChildHelpContext(ChildPartReadSize));
}

// Unlike ShowHelp, this leaves the -1 case to the main window's own help item, and does nothing if
// there is no main window.
void TChildEditorForm::CHI_MEditorHelpItemClick() {
    if (ChildPartReadSize != -1) {
        DoShowHelp(30102000);
        return;
    }
    if (TEditorMainForm* main = EditorMainForm()) main->MEditorHelpItemClick();
}

void TChildEditorForm::Help_M1_PopItemClick() { DoShowHelp(10003210); }
void TChildEditorForm::Help_M2_PopItemClick() { DoShowHelp(10003220); }
void TChildEditorForm::Help_M3_PopItemClick() { DoShowHelp(10003230); }
void TChildEditorForm::Help_M4_PopItemClick() { DoShowHelp(10003240); }
void TChildEditorForm::Help_CSV_Header_PopItemClick() { DoShowHelp(10003245); }
void TChildEditorForm::Help_M5_PopItemClick() { DoShowHelp(10003250); }
void TChildEditorForm::Help_SelectPopItemClick() { DoShowHelp(10003310); }

// ---------------------------------------------------------------- web page

void TChildEditorForm::DoShowWebPage() {
    ReportErrors("ChildEditorF", "DoShowWebPage", this, [&] {
        // Only the text after the last dot counts, in lower case: "INDEX.HTML" gives "html" and
        // passes, while "page.html.txt" gives "txt" and is refused. The returns below leave the
        // lambda, not DoShowWebPage itself.
        const QString suffix = QFileInfo(ChildName).suffix().toLower();
        if (suffix != QStringLiteral("html") && suffix != QStringLiteral("htm")) {
            MessageDlgCenterPos(GetMsg_Dir_FileName(ChildName) + kCrLf + QStringLiteral("はHTMLファイルではありません。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        // False for a directory as well as for a missing path, so both end in the message below.
        if (QFileInfo(ChildName).isFile()) {
            if (TEditorMainForm* main = EditorMainForm()) main->ShowWebPage(ChildName, false);
            return;
        }
        MessageDlgCenterPos(GetMsg_Dir_FileName(ChildName) + kCrLf + QStringLiteral("は外部ファイルに存在しません。"),
                            mtInformation, mbOKOnly, mbOK, this);
    });
}

void TChildEditorForm::CHI_ShowWebPageItemClick() {
    // Paints at once instead of queueing, so the window is redrawn even when the busy test then
    // ends the command.
    repaint();
    // Has to stand before the guard, which itself raises the window's working flags.
    if (IsAppWorking() || CHI_Working) return;
    // The guard needs a name: an unnamed temporary would be destroyed at the end of this line, and
    // the page would be shown with the flags already lowered.
    TChildWorking busy(this);
    DoShowWebPage();
}

// ---------------------------------------------------------------- column-view items

void TChildEditorForm::CSV_ArrangePopItemClick() {
    if (!ChildEditor || !ChildEditor->ActiveEditor()) return;
    TCustomEditor* pane = ChildEditor->ActiveEditor();
    // A toggle read from the pane itself, so two calls in a row on the same pane ask for the form
    // it started with.
    SetCSV_Form(pane, !GetCSV_Form(pane));
}

void TChildEditorForm::CSV_ArrangeInfo_DeletePopItemClick() {
    Delete_CSV_ArrangeInfo_ActiveFile(this);
}

void TChildEditorForm::DoShowCSV_FieldForm(uint8_t Operate) {
    TCSV_FieldDatas& d = CSV_FieldDatas();
    // A form that is hidden, or that already belongs to this document, is kept and goes on to the
    // call below.
    if (TCSV_FieldForm* form = d.CSV_FieldForm;
        form && form->isVisible() && form->CSV_ObjectFileName != ChildName) {
        // Released without its closing work, as the window of another document.
        d.CSV_FieldForm = nullptr;
        // The shared pointer is already null here, so code reached from hiding or from the wait
        // can't pick up the old form through it. deleteLater destroys the form only when the event
        // loop gets to it, so hide is what takes it off the screen now.
        form->hide();
        form->deleteLater();
        Delay(500);
    }
    // These two values reach the form through the shared data, not as arguments, so they are set
    // before the call.
    d.TempCSV_FieldShowType = csvfsChild;
    d.TempStandardForm_CSV_Field = nullptr;
    // The first argument is 0 for a read size of -1 and 1 for any other. Operate is 0 from the
    // arrange items and 1 from the field operation item.
    ShowCSV_FieldForm(ChildPartReadSize != -1 ? 1 : 0, Operate, QStringLiteral("ChildEditorF"), this);
}

void TChildEditorForm::CHI_CSV_ArrangeItemClick() { DoShowCSV_FieldForm(0); }
void TChildEditorForm::CHI_CSV_FieldOperateItemClick() { DoShowCSV_FieldForm(1); }
void TChildEditorForm::CSV_Arrange_DialogPopItemClick() { DoShowCSV_FieldForm(0); }

// ---------------------------------------------------------------- test and hidden items

void TChildEditorForm::CHI_TestItemClick() {
    TCommonData* c = Common();
    if (!c) return;
    MessageDlgCenterPos(QString::number(c->C_SearchData.sdUseOriginalSearchWord.size()) + kCrLf +
                            QString::number(c->C_SearchData.sdUseOriginalReplaceWord.size()),
                        mtInformation, mbOKOnly, mbOK, this);
}

void TChildEditorForm::CHI_ScriptiItemClick() {}

// ---------------------------------------------------------------- save as lines

void TChildEditorForm::CHI_SaveAsLinesItemClick() {
    if (TEditorMainForm* main = EditorMainForm()) main->DoSaveAsLines(1);
}

// ---------------------------------------------------------------- file use

void TChildEditorForm::ChildEditorDiskFileUsing(const QString& FileName, TFileUsingType FileUsingType) {
    ReportErrors("ChildEditorF", "ChildEditorDiskFileUsing", this, [&] {
        // The two begin kinds record this application's handle for the file, and every other kind
        // writes 0 over it.
        const bool begins = FileUsingType == fuSaveBegin || FileUsingType == fuLoadBegin;
        RegisWrite_FileUsing(FileName, begins ? OwnAppHandle() : 0);
    });
}

// The answer goes back through IsUsing, whose incoming value is ignored.
void TChildEditorForm::ChildEditorIsDiskFileUsing(const QString& FileName, bool& IsUsing) {
    IsUsing = IsFileUsing(FileName, false);
}

// Meant to run once per menu: a second run would connect the handlers again, and one click on the
// arrange item would toggle the column view twice, leaving it as it was.
void TChildEditorForm::BindCsvItems() {
    const std::pair<const char*, void (TChildEditorForm::*)()> rows[] = {
        {"CHI_CSV_ArrangePopItem", &TChildEditorForm::CSV_ArrangePopItemClick},
        {"CHI_CSV_ArrangeInfo_DeletePopItem", &TChildEditorForm::CSV_ArrangeInfo_DeletePopItemClick},
        {"CHI_CSV_Arrange_DialogPopItem", &TChildEditorForm::CSV_Arrange_DialogPopItemClick},
        {"CHI_CSV_Arrange_Dialog2PopItem", &TChildEditorForm::CSV_Arrange_DialogPopItemClick},
        {"CHI_CSV_FieldOperatePopItem", &TChildEditorForm::CHI_CSV_FieldOperateItemClick},
    };
    if (!ChildPopupMenu) return;
    for (const auto& [name, handler] : rows) {
        // The search goes by object name through nested children too, and takes every match. A
        // name without a match is passed over silently, so a misspelt row just leaves its item
        // unconnected.
        for (QAction* a : ChildPopupMenu->findChildren<QAction*>(QString::fromUtf8(name))) {
            a->setEnabled(true);
            // The handler is copied into the lambda because the table is local and gone by the
            // time of a click. Passing the window as context ends the connection when the window
            // is destroyed.
            connect(a, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });
        }
    }
}
