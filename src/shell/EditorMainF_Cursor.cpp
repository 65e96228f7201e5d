// The main window's caret commands on the editor control a command aims at: the ends of the text,
// the saved position and the jump back to it, and erasing the clipboard's text.
// Invariant: the busy flags, the result-list folder lock and the clipboard hold are set only while
// one command runs and are cleared on every way out of it.
#include "EditorMainF.h"

#include "Mireza_Datas.h"
#include "Mireza_Menus.h"

#include "documents/ChildEditorF.h"

#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_KeyDown.h"
#include "editor/store/Editors.h"
#include "editor/store/Editors_Record.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Keys.h"
#include "editor/view/Editors_Select.h"
#include "search/M_Searchs.h"
#include "foundation/M_Clipbrds.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"

#include <QAction>

#include <algorithm>

namespace {

// The busy frame of the caret commands: the instance's and the document's busy flags set while the
// step runs, the result-list folder held when the list has the focus.
template <typename Step>
void Guarded(TEditorMainForm& Main, TEditors* AEditors, const char* Routine, Step&& step) {
    Main.update();
    // Past this test the step can rely on an active pane with its common data, which is why
    // handlers may pass the result of GetEditors without checking it for null.
    if (IsAppWorking() || !AEditors || !AEditors->FActiveEditor || !AEditors->FActiveEditor->FCommon) return;
    TCommonData& c = *AEditors->FActiveEditor->FCommon;
    // This return must stay ahead of the Flags object: its destructor clears the document's flag,
    // which here still belongs to the operation that set it.
    if (c.C_PWorking && *c.C_PWorking) return;
    TMirezaDatas& m = MirezaDatas();
    const bool list = Main.FCurrentFocus == 2;
    // A copy, so that the folder released at the end is the one that was held, even if the step
    // changes CurrentFSLDir.
    const QString fsl = m.CurrentFSLDir;
    // The destructor undoes the three marks on a normal return and on an exception alike. It
    // writes through doc after the step has ended, so a step must not destroy the document the
    // flag belongs to.
    struct Flags {
        bool* doc;
        bool list;
        QString fsl;
        ~Flags() {
            if (list) RegisWrite_FSLDirUsing(fsl, 0);
            if (doc) *doc = false;
            MirezaDatas().AppWorking = false;
        }
    } flags{c.C_PWorking, list, fsl};
    // The marks are set only after the flags object exists; if a later one fails, those already
    // set are still cleared.
    m.AppWorking = true;
    if (c.C_PWorking) *c.C_PWorking = true;
    if (list) RegisWrite_FSLDirUsing(fsl, OwnAppHandle());
    ReportErrors("EditorMainF", Routine, &Main, [&] { step(AEditors->FActiveEditor); });
}

QString Grouped(int64_t Value) {
    QString s;
    ThousandFormat(static_cast<long double>(Value), s);
    return s;
}

} // namespace

void TEditorMainForm::JumpFileTop(TEditors* AEditors) {
    // The leading :: reaches the free function; the plain name would find this method instead.
    Guarded(*this, AEditors, "JumpFileTop", [](TCustomEditor* pane) { ::JumpFileTop(pane); });
}

void TEditorMainForm::JumpFileEnd(TEditors* AEditors) {
    Guarded(*this, AEditors, "JumpFileEnd", [](TCustomEditor* pane) { ::JumpFileEnd(pane); });
}

void TEditorMainForm::SaveCurrentPos(TEditors* AEditors) {
    if (!AEditors || !AEditors->FActiveEditor || !AEditors->FActiveEditor->FCommon) return;
    ReportErrors("EditorMainF", "SaveCurrentPos", this, [&] {
        if (MessageDlgCenterPos(QStringLiteral("「現在位置」を保存しますか？"), mtConfirmation, mbYesNo, mbYes,
                                AEditors) != mrYes)
            return;
        TCommonData& c = *AEditors->FActiveEditor->FCommon;
        // With C_CurCharIndex 120 and C_CurOverCharX 5 the position is 115. It is refused when
        // C_LastCharIndex is 110 and accepted when that is 115, since the end of the text itself
        // may be saved. A refusal leaves the earlier saved position as it was.
        const int64_t pos = c.C_CurCharIndex - c.C_CurOverCharX;
        if (pos > c.C_LastCharIndex) {
            MessageDlgCenterPos(QStringLiteral("「現在位置」はファイル最後の位置を超えていますので、\r\n"
                                               "「現在位置」を保存できません。"),
                                mtInformation, mbOKOnly, mbOK, AEditors);
            return;
        }
        c.C_SaveCharIndex = pos;
    });
}

void TEditorMainForm::JumpSavePos(TEditors* AEditors) {
    if (!AEditors || !AEditors->FActiveEditor || !AEditors->FActiveEditor->FCommon) return;
    ReportErrors("EditorMainF", "JumpSavePos", this, [&] {
        const TCommonData& c = *AEditors->FActiveEditor->FCommon;
        const int64_t saved = c.C_SaveCharIndex;
        // -1 marks that nothing was saved. It must be tested before the range, because it would
        // also pass the test for negative values and bring up the wrong message.
        if (saved == -1) {
            MessageDlgCenterPos(QStringLiteral("「現在位置」は保存されていません。"), mtInformation, mbOKOnly, mbOK,
                                AEditors);
            return;
        }
        // The saved index is checked again at the jump, as the text may have become shorter since:
        // a position of 500 is refused once the text ends at 300.
        if (saved > c.C_LastCharIndex || saved < 0) {
            MessageDlgCenterPos(QStringLiteral("保存されている「現在位置」は") + u' ' + Grouped(saved) + u' ' +
                                    QStringLiteral("です。\r\nこれはファイル最後の位置") + u' ' +
                                    Grouped(c.C_LastCharIndex) + u' ' + QStringLiteral("を超えています。"),
                                mtInformation, mbOKOnly, mbOK, AEditors);
            return;
        }
        AEditors->ActiveCharIndex(saved);
    });
}

void TEditorMainForm::SaveCurrentPosItemClick() { SaveCurrentPos(GetEditors()); }

void TEditorMainForm::JumpSavePosItemClick() { JumpSavePos(GetEditors()); }

void TEditorMainForm::MoveCursorLineToWindowTopItemClick() {
    Guarded(*this, GetEditors(), "MoveCursorLineToWindowTopItemClick", ::MoveCursorLineToWindowTop);
}

void TEditorMainForm::MoveCursorLineToWindowBottomItemClick() {
    Guarded(*this, GetEditors(), "MoveCursorLineToWindowBottomItemClick", ::MoveCursorLineToWindowBottom);
}

void TEditorMainForm::MoveCursorToWindowTopItemClick() {
    Guarded(*this, GetEditors(), "MoveCursorToWindowTopItemClick", ::MoveCursorToWindowTop);
}

void TEditorMainForm::MoveCursorToWindowBottomItemClick() {
    Guarded(*this, GetEditors(), "MoveCursorToWindowBottomItemClick", ::MoveCursorToWindowBottom);
}

// ---------------------------------------------------------------- the clipboard's text

void TEditorMainForm::EraseClipboardTextItemClick() {
    if (IsAppWorking()) return;
    DoEraseClipboardText();
}

void TEditorMainForm::DoEraseClipboardText() {
    if (IsClpbrdUsing(false)) return;
    // Releases the clipboard mark only if this call set it. Answering No leaves held false, so the
    // registry entry is not touched.
    struct Hold {
        bool held = false;
        ~Hold() {
            if (held) RegisWrite_ClpbrdUsing(0);
        }
    } hold;
    ReportErrors("EditorMainF", "DoEraseClipboardText", this, [&] {
        if (MessageDlgCenterPos(QStringLiteral("クリップボードのテキストを削除しますか？"), mtConfirmation, mbYesNo,
                                mbYes, this) != mrYes)
            return;
        // The mark is written after the question, so the clipboard is not held while the user is
        // still deciding.
        RegisWrite_ClpbrdUsing(OwnAppHandle());
        hold.held = true;
        ClearClipboard();
        HasText = HasClipboard();
        SetMenuEnabled_HasText(false);
    });
}

void TEditorMainForm::HasClipboardText() {
    HasText = HasClipboard();
    SetMenuEnabled_HasText(HasText);
}

// Sets HasText as well as the menus. The active document refreshes its own items afterwards, and
// only when it has an editor control.
void TEditorMainForm::SetMenuEnabled_HasText(bool Value) {
    HasText = Value;
    for (QAction* a : findChildren<QAction*>(QStringLiteral("EraseClipboardTextItem")))
        a->setEnabled(Value && ActionConnected(a));
    if (TChildEditorForm* child = ActiveChildForm()) {
        if (child->ChildEditor) child->SetMenuItem_Enabled_Child();
    }
}

// ---------------------------------------------------------------- the last hit and replacement

void TEditorMainForm::SelectSearchWord() {
    repaint();
    if (IsAppWorking()) return;
    TEditors* editors = GetEditors();
    if (!editors || !editors->FActiveEditor || !editors->FActiveEditor->FCommon) return;
    ReportErrors("EditorMainF", "SelectSearchWord", this, [&] {
        TCustomEditor* pane = editors->FActiveEditor;
        TCommonData& c = *pane->FCommon;
        // The last hit can be selected once: C_ProperSearched is cleared below, so a second call
        // shows this message until the flag is set again.
        if (!c.C_SearchObject || !c.C_ProperSearched) {
            MessageDlgCenterPos(QStringLiteral("検索メニューの実行により取得した検索文字列はありません。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        pane->setFocus();
        // The end is the start plus the length: a hit at 40 with length 5 passes 40 and 45.
        SetSerialSelectInfo(pane, c.C_ProperSearchedCharIndex, c.C_ProperSearchedCharIndex + c.C_ProperSearchedLen);
        // The hit is copied to the C_SearchedWord fields before C_ProperSearched is cleared, so
        // its place and length stay known as the selected word.
        c.C_SearchedWordSelected = true;
        c.C_SearchedWordCharIndex = c.C_ProperSearchedCharIndex;
        c.C_SearchedWordLen = c.C_ProperSearchedLen;
        c.C_ProperSearched = false;
        pane->update();
    });
}

// Shared by the four jumps below. With IsSearchWord false it does nothing unless a replacement was
// recorded; with true the caller vouches for APos, which is only brought into range.
void TEditorMainForm::MoveSearchWordEnd(TEditors* AEditor, bool IsSearchWord, const char* Routine, int64_t APos) {
    repaint();
    if (IsAppWorking() || !AEditor || !AEditor->FActiveEditor || !AEditor->FActiveEditor->FCommon) return;
    ReportErrors("EditorMainF", Routine, this, [&] {
        TCustomEditor* pane = AEditor->FActiveEditor;
        const TSearch* search = pane->FCommon->C_SearchObject;
        if (!IsSearchWord && (!search || !search->SearchReplaced)) return;
        // The recorded position may lie behind the present end of the text: 900 becomes 700 when
        // C_LastCharIndex is 700. The upper bound must not be negative, since std::clamp requires
        // bounds in order.
        const int64_t pos = std::clamp<int64_t>(APos, 0, pane->FCommon->C_LastCharIndex);
        pane->setFocus();
        // This call and the next come before MoveCurCharIndex, so they still work with the caret's
        // old position.
        pane->SetCurLineToStrMass();
        pane->SetLastEditInfo();
        MoveCurCharIndex(pane, pos, 0, 1);
        MoveCursor(pane);
    });
}

namespace {

// The search object of the active pane of Editors; nil when there is none.
const TSearch* SearchOf(TEditors* Editors) {
    return Editors && Editors->FActiveEditor && Editors->FActiveEditor->FCommon
               ? Editors->FActiveEditor->FCommon->C_SearchObject
               : nullptr;
}

} // namespace

void TEditorMainForm::MoveTopSearchWord() {
    TEditors* e = GetEditors();
    if (const TSearch* s = SearchOf(e)) MoveSearchWordEnd(e, true, "MoveTopSearchWord", s->SearchedStartCharIndex);
}

void TEditorMainForm::MoveBottomSearchWord() {
    TEditors* e = GetEditors();
    // SearchedStopCharIndex is the last character of the hit, so the place behind it is one
    // further: a hit from 10 to 14 puts the caret at 15.
    if (const TSearch* s = SearchOf(e))
        MoveSearchWordEnd(e, true, "MoveBottomSearchWord", s->SearchedStopCharIndex + 1);
}

void TEditorMainForm::MoveTopReplaceWord() {
    TEditors* e = GetEditors();
    if (const TSearch* s = SearchOf(e)) MoveSearchWordEnd(e, false, "MoveTopReplaceWord", s->SearchReplacedCharIndex);
}

void TEditorMainForm::MoveBottomReplaceWord() {
    TEditors* e = GetEditors();
    // Start plus length already lies behind the last character, so no 1 is added: 10 with length 5
    // gives 15. An empty replacement gives the same place as MoveTopReplaceWord.
    if (const TSearch* s = SearchOf(e))
        MoveSearchWordEnd(e, false, "MoveBottomReplaceWord", s->SearchReplacedCharIndex + s->SearchReplacedLen);
}
