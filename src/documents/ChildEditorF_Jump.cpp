// The document window's caret and view commands: the ends of the text, the last edit position, the
// saved position, the refresh of the panes, and word wrap switched with a question first for a large
// document.
// Invariant: a word-wrap switch that the user declines, or that would change nothing, leaves the
// document as it was.
#include "ChildEditorF.h"
#include "ChildEditorF_Commands.h"
#include "ChildEditorF_Menus.h"

#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_EditKeys.h"
#include "editor/store/Editors.h"
#include "foundation/M_Controls.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"
#include "settings/CommonOptionF.h"
#include "shell/EditorMainF.h"

void TChildEditorForm::CHI_FileTopItemClick() {
    Forward(cgBusy, cmE, nullptr, [this](TEditorMainForm& m) {
        m.JumpFileTop(ChildEditor);
        ControlSetFocus(ChildEditor);
    });
}

void TChildEditorForm::CHI_FileEndItemClick() {
    Forward(cgBusy, cmE, nullptr, [this](TEditorMainForm& m) {
        m.JumpFileEnd(ChildEditor);
        ControlSetFocus(ChildEditor);
    });
}

void TChildEditorForm::CHI_MoveLastEditPosItemClick() {
    if (!CommandAllowed(cgBusy, cmU | cmE) || !ChildEditor->ActiveEditor()) return;
    TChildWorking working(this);
    ReportErrors("ChildEditorF", "CHI_MoveLastEditPosItemClick", this,
                 [this] { MoveLastEditedPos(ChildEditor->ActiveEditor()); });
}

void TChildEditorForm::CHI_UpdateActiveFileItemClick() {
    if (!CommandAllowed(cgBusy, cmU | cmE) || !ChildEditor->ActiveEditor()) return;
    ReportErrors("ChildEditorF", "CHI_UpdateActiveFileItemClick", this, [this] {
        ChildEditor->ActiveEditor()->SetCurLineToStrMass();
        ChildEditor->InvalidateEditors();
        ChildEditor->UpdateEditors();
    });
}

void TChildEditorForm::CHI_SaveCurrentPosItemClick() {
    Forward(cgNone, 0, nullptr, [this](TEditorMainForm& m) { m.SaveCurrentPos(ChildEditor); });
}

void TChildEditorForm::CHI_JumpSavePosItemClick() {
    Forward(cgNone, 0, nullptr, [this](TEditorMainForm& m) { m.JumpSavePos(ChildEditor); });
}

void TChildEditorForm::CHI_EraseClipboardTextItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.EraseClipboardTextItemClick(); });
}

void TChildEditorForm::CHI_SelectAllItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.SelectAllItemClick(); });
}

// ---------------------------------------------------------------- word wrap

void TChildEditorForm::CHI_WordWrapWinWidth_ItemClick() { CHI_WordWrap(1); }
void TChildEditorForm::CHI_WordWrapFixedWidth_ItemClick() { CHI_WordWrap(2); }
void TChildEditorForm::CHI_WordWrapRelease_ItemClick() { CHI_WordWrap(4); }

bool WordWrapNeedsQuestion(const TCommonOptionForm& o, int64_t LastCharIndex, int64_t LastReturnCharY) {
    const int64_t chars = int64_t(o.FWordWrap_Confirm_CharCount) * 1000000;
    const int64_t lines = int64_t(o.FWordWrap_Confirm_ReturnCount) * 10000;
    return (o.FWordWrap_Confirm_CharCount_Do && (chars == 0 || LastCharIndex > chars)) ||
           (o.FWordWrap_Confirm_ReturnCount_Do && (lines == 0 || LastReturnCharY > lines));
}

namespace {

QString Grouped(int64_t Value, const QString& Unit) {
    QString s;
    ThousandFormat(static_cast<long double>(Value), s);
    return s + u' ' + Unit;
}

} // namespace

void TChildEditorForm::CHI_WordWrap(uint8_t Kind) {
    if (!CommandAllowed(cgBusy, 0) || !ChildEditor || !ChildEditor->ActiveEditor()) return;
    TChildWorking working(this);
    ReportErrors("ChildEditorF", "CHI_WordWrap", this, [&] {
        TCustomEditor* pane = ChildEditor->ActiveEditor();
        TCommonData& c = *pane->FCommon;
        const bool wrapped = c.C_ShowOption.Contains(soWordWrap);
        bool change = false;
        switch (Kind) {
        case 1: change = !wrapped || pane->GetWordWrapLength_WindowWidth() != c.C_WordWrapLength; break;
        case 2: change = !(wrapped && c.C_WordWrapLength == c.C_WordWrapLength_Fix); break;
        case 3: change = true; break;
        case 4: change = wrapped; break;
        default: break;
        }
        if (!change) return;
        const TCommonOptionForm* options = CommonOptionDatas().CommonOptionForm;
        if (!options) return;
        if (WordWrapNeedsQuestion(*options, c.C_LastCharIndex, c.C_LastReturnCharY)) {
            static const char16_t* const kTitles[] = {u"ウィンドウ幅で折り返し（ワードラップ）",
                                                      u"指定幅で折り返し（ワードラップ）",
                                                      u"指定幅で折り返し（ワードラップ）：設定",
                                                      u"折り返し（ワードラップ）解除"};
            const QString crlf = QStringLiteral("\r\n");
            QString text = QString::fromUtf16(kTitles[Kind - 1]) + QStringLiteral("：") + crlf + crlf +
                           GetMsg_Dir_FileName(ChildName) + crlf + QStringLiteral("　文字数： ") +
                           Grouped(c.C_LastCharIndex + 1, QStringLiteral("個")) + crlf +
                           QStringLiteral("　改行数： ") + Grouped(c.C_LastReturnCharY + 1, QStringLiteral("行")) +
                           crlf + crlf;
            if (c.C_LastCharIndex > 100000000 || c.C_LastReturnCharY > 1000000)
                text += QStringLiteral("大きいファイルです。ワードラップには時間がかかります。\r\n");
            text += QStringLiteral("実行しますか ?");
            if (MessageDlgCenterPos(text, mtConfirmation, mbYesNo, mbYes, this) != mrYes) return;
        }
        pane->DoWordWrap_Type(Kind);
    });
}
