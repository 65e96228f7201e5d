/*
 * Turns typed characters, Return, Backspace and Delete into changes of the caret line or of the
 * blocks. KeyPress sorts out tabs and line ends, clears a selection through EditSelectBlock and
 * inserts what remains, while both deleting keys meet in DeleteKeyA and finish in DeleteKeyAfter.
 * The caret line may be held as an edited string apart from the blocks, so paths that leave the
 * line or join lines call SetCurLineToStrMass first. Where Recording holds, the text change is
 * accompanied by DoEdit_ calls that write the undo steps.
 */
#include "Editors_EditKeys.h"

#include <algorithm>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_BlockEdit.h"
#include "Editors_BookMark.h"
#include "Editors_LineBuffer.h"
#include "Editors_LineEdited.h"
#include "Editors_Lines.h"
#include "Editors_MassOpe.h"
#include "Editors_Record.h"
#include "Editors_SelDelete.h"
#include "Editors_SmallEdits.h"
#include "Editors_TrailBlanks.h"
#include "M_Msgs.h"
#include "Search_Datas.h"
#include "editor/view/Editors_Accent.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_HorzPos.h"
#include "editor/view/Editors_Keys.h"
#include "editor/view/Editors_LineBreak.h"
#include "editor/view/Editors_Scroll.h"
#include "editor/view/Editors_Select.h"

namespace {

// Decides only whether steps are written. Code that tests CouldUndo alone keeps its editing
// behaviour in a list document, where no step is recorded.
bool Recording(TCustomEditor* e) {
    return e->CouldUndo() && !e->FCommon->C_IsList;
}

// Puts a value back when the scope ends, also after an exception.
template <typename T> struct Restore {
    T& ref;
    T old;
    // The old value is copied in the initialiser list, before the body stores v. The object needs
    // a name: an unnamed one would be destroyed at the end of its own statement and undo the
    // change at once.
    Restore(T& r, T v) : ref(r), old(r) { ref = v; }
    ~Restore() { ref = old; }
};

// The control code a character stands for in control-code input (mode 1 C0, mode 2 C1); Ch itself
// when it has none.
char16_t CtrlCodeOf(char16_t ch, uint8_t mode) {
    // -1 marks "no match", since 0 is itself a code. Small and capital letters agree: c and C both
    // give 3 in mode 1 and 131 in mode 2.
    int32_t code = -1;
    if (ch == u'0' || ch == u'@')
        code = 0;
    else if (ch >= u'A' && ch <= u'Z')
        code = ch - u'A' + 1;
    else if (ch >= u'a' && ch <= u'z')
        code = ch - u'a' + 1;
    else if (ch == u'1' || ch == u'[')
        code = 27;
    else if (ch == u'2' || ch == u'\\')
        code = 28;
    else if (ch == u'3' || ch == u']')
        code = 29;
    else if (ch == u'4' || ch == u'^')
        code = 30;
    else if (ch == u'5' || ch == u'_')
        code = 31;
    if (code < 0) return ch;
    return char16_t(mode == 2 ? code + 128 : code);
}

// The Tab key's typing: a tab character, or blanks up to the next stop with eoSubstituteSpaceForTab.
void TypeTab(TCustomEditor* e) {
    TCommonData& c = *e->FCommon;
    // KeyPress clears the key after this return as well, so in overwrite mode with this option the
    // tab is swallowed and neither text nor caret changes.
    if (!c.C_InsertKey && c.C_CursorOption.Contains(coDoNotInputTab)) return;
    Start_ReEdit(e);
    const bool rec = Recording(e);
    if (rec) SetCurLineEdited(e, 1);
    e->SetLastEditInfo();
    int32_t x = e->FCurrentX;
    CalcTabPos(e, x, true);
    uint8_t n = 0;
    QString text(QChar(u'\t'));
    if (e->CouldUndo() && c.C_EditOption.Contains(eoSubstituteSpaceForTab)) {
        // With the caret at x 30, the next stop at 64 and blanks 8 wide, (64 - 30) / 8 gives 4
        // blanks. The clamp gives one blank when the stop is nearer than a blank's width, and 255
        // is the most that n can hold. For a real tab character n stays 0 and is handed to
        // DoEdit_Tab like that.
        const int32_t w = std::max<int32_t>(1, c.C_SpaceWidthA);
        n = uint8_t(std::clamp((x - e->FCurrentX) / w, 1, 255));
        text = QString(n, u' ');
    }
    InsertStr(e, text, c.C_InsertKey, true);
    if (rec) DoEdit_Tab(e, n);
}

// Return typed as a character: the key's own preparation, then ReturnKey.
void TypeReturn(TCustomEditor* e) {
    TCommonData& c = *e->FCommon;
    Start_ReEdit(e);
    // The same test as in ReturnKey: in overwrite mode without coInsertReturn the key only moves
    // the caret, so the line must not be marked as edited.
    if ((c.C_InsertKey || c.C_CursorOption.Contains(coInsertReturn)) && Recording(e)) SetCurLineEdited(e, 1);
    ReturnKey(e, Qt::NoModifier);
}

// A caret move of the keys: the last edit position first, then the caret shown and the move journalled.
void ReportMove(TCustomEditor* e) {
    AfterMove(e);
    MoveCursor(e);
}

} // namespace

void KeyPress(TCustomEditor* Editor, char16_t& Key) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0) return;
    if (c.C_IsReadOnly || OverLimit_CurOverCharX(e, true)) return;
    if (c.C_ScanfStarted && c.C_ScanfType == 3) return;
    if (e->FHScrolling) return;
    // While a step is undone or redone no control-code conversion takes place, and tab, line feed,
    // return and 127 are turned away instead of being typed.
    if (c.C_Undoing || c.C_Redoing) {
        if (Key == 9 || Key == 10 || Key == 13 || Key == 127) return;
    } else {
        // Modes 1 and 2 turn the typed character into a control code; mode 3 (a code chosen from the
        // code table) takes any code as it comes; plain typing ignores codes below 32.
        if (c.C_InputCtrlCodeType == 1 || c.C_InputCtrlCodeType == 2)
            Key = CtrlCodeOf(Key, c.C_InputCtrlCodeType);
        else if (Key < 32 && c.C_InputCtrlCodeType != 3)
            return;
        if (Key == 9) {
            TypeTab(e);
            Key = 0;
            return;
        }
        if (Key == 10 || Key == 13) {
            // ReturnKey reads this code when it builds the line end; the override lasts for this
            // one Return.
            Restore<char16_t> code(c.C_UseLineEndCode, Key == 10 ? LEC_LF : LEC_CR);
            TypeReturn(e);
            Key = 0;
            return;
        }
    }
    // This kind of input takes a single character. Once the caret is past the start, further
    // characters are dropped, while Return was handled above and can still end the input.
    if (c.C_ScanfStarted && c.C_ScanfType == 1 && c.C_CurCharIndex > c.C_ScanfStartCharIndex) return;
    if (OverLineLength(e)) return;
    if (c.C_SelectType != stNone) {
        EditSelectBlock(e);
        // The deletion may have left the caret in another column: the character is typed there.
        if (c.C_MovedCurrentWindow || e->CurrentEditor() != e) {
            // The key starts again in the pane that is current now, with the flag cleared first so
            // that the second pass does not turn round on it. A key already converted to a control
            // code passes CtrlCodeOf unchanged, because none of its cases matches 0 to 31 or 128
            // to 159.
            c.C_MovedCurrentWindow = false;
            KeyPress(e->CurrentEditor(), Key);
            return;
        }
    }
    const bool rec = Recording(e);
    bool insert = c.C_InsertKey;
    // Typing over the last position of a line would replace its line end, so the character is
    // inserted there. A line of five characters and a line end has length 6 and switches at column
    // 5.
    if (e->CouldUndo() && !insert && c.C_CurCharX >= c.C_CurLineLen - 1) insert = true;
    Start_ReEdit(e);
    if (rec) {
        // The character typed over takes its bookmark with it (journalled, so undo brings it back).
        if (!insert) DoDeleteBookMark(e);
        // The line is marked while it still has its old text, and the step is written after the
        // insert; TypeTab keeps the same order.
        SetCurLineEdited(e, 1);
    }
    InsertStr(e, QString(QChar(Key)), insert, true);
    if (rec) {
        if (insert)
            DoEdit_KeyPress(e);
        else
            DoEdit_KeyPressOverWrite(e);
    }
}

void PressKey(TCustomEditor* Editor, char16_t Key) {
    KeyPress(Editor, Key);
}

// Works in stages: the plain move of overwrite mode, the preparation of the row, one insert of
// line end and indent together, the undo steps, and last the answer to a running input request,
// which is read back from the text.
void ReturnKey(TCustomEditor* Editor, Qt::KeyboardModifiers Shift) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0) return;
    const bool undo = e->CouldUndo();
    // While an input is awaited the line end goes behind the whole line, so that Return pressed in
    // the middle of an answer does not split it.
    if (c.C_ScanfStarted && c.C_CurCharX < c.C_CurLineLen - 1) {
        e->SetCurLineToStrMass();
        SetCurCharX(e, c.C_CurLineLen - 1);
    }
    if (!c.C_InsertKey && undo && !c.C_CursorOption.Contains(coInsertReturn)) {
        // Overwrite mode: Return only moves to the next row's start.
        e->SetLastEditInfo();
        e->SetCurLineToStrMass();
        Restore<bool> noRuler(c.C_DoNotDrawVScale, true);
        SetCurCharXY(e, 0, c.C_CurCharY + 1);
        if (e->FCurrentScrollX > 0) SetScrollX(e, 0, e->FCurrentScrollX);
        ScrollToCaretRow(e);
        ReportMove(e->CurrentEditor());
        return;
    }
    if (c.C_WordWrap && c.C_CurCharY > 0 && c.C_CurCharY == e->FVisibleFirstLine && e->CanScrollUp()) {
        // Under word wrap the new line end can change the row above the caret: that row is
        // brought into view first.
        Restore<bool> up(c.C_DoScrollUp, true);
        SetScrollY(e, e->FCurrentScrollY - c.C_LineHeight, e->FCurrentScrollY);
        e->UpdateEditors();
    }
    // From here on the text is inserted even in overwrite mode; the user's own mode comes back
    // when the function ends.
    Restore<bool> mode(c.C_InsertKey, true);
    // A caret inside a tab has no character position at which the line could be split, so the tab
    // becomes blanks before the line goes to the blocks.
    if (c.C_TabIndex > 0) ModifyCurrentTab(e);
    e->SetCurLineToStrMass();
    QString indent;
    // The indent is read before the split. Ctrl+Return gives none, and neither does a caret at the
    // very start of the line, where the text pushed down keeps its own leading blanks.
    if (c.C_WrapCharX > 0 && !(Shift & Qt::ControlModifier) && c.C_CursorOption.Contains(coAutoIndent) &&
        undo)
        e->GetIndent(indent);
    // Blanks left before the caret go first, as a step chained to the Return.
    if (undo && c.C_CurCharX > 0 && c.C_CurOverCharX == 0 &&
        c.C_EditOption.Contains(eoDeleteOnlySpaceTabLineByReturn)) {
        DeleteLineEndSpaceTabs(e, false);
        e->SetCurLineToStrMass();
    }
    if (c.C_CurCharX >= c.C_CurLineLen) DoMoveNextLineTop(e, c.C_SpaceWidthA);
    // Columns past the text are not filled up: with index 50 and 4 such columns the line end goes
    // in at 46.
    if (c.C_CurOverCharX > 0) SetCurCharIndex(e, c.C_CurCharIndex - c.C_CurOverCharX, 0);
    c.C_ShortTextChanged = true;
    // A code of 0 means that none was chosen and gives CRLF. Line end and indent are inserted as
    // one string, though the journal receives them as two steps.
    const char16_t code = c.C_UseLineEndCode ? c.C_UseLineEndCode : LEC_CRLF;
    InsertCurLine(e, QString(QChar(code)) + indent, true, true, true);
    // The new line may have gone on in the next column: the rest happens in that pane.
    e = e->CurrentEditor();
    c.C_FirstEdited = true;
    if (Recording(e)) {
        DoEdit_Return(e);
        if (!indent.isEmpty()) DoEdit_Indent(e, indent);
    }
    if (e->FCurrentScrollX > 0) ShowCurCharX(e, 10);
    if (c.C_ScanfStarted && (c.C_ScanfType == 1 || c.C_ScanfType == 2)) {
        e->SetCurLineToStrMass();
        if (c.C_ScanfType == 1) {
            QString s;
            const int64_t keep = c.C_CurCharIndex;
            // The caret is put on the start of the answer just to read its first character, then
            // goes back to where the Return left it. An empty result is passed on as character 0.
            SetCurCharIndex(e, c.C_ScanfStartCharIndex, 0);
            e->GetCurString(1, s);
            SetCurCharIndex(e, keep, 0);
            e->GetCharReturn(s.isEmpty() ? char16_t(0) : s.at(0).unicode());
        } else {
            const int64_t keep = c.C_CurCharIndex;
            // Behind the answer lie the new line end, one unit long, and the indent. With the
            // start at 100, the caret at 108 and an indent of 2, 108 - 1 - 2 - 100 gives an answer
            // of 5 units.
            const int64_t n = std::max<int64_t>(0, keep - 1 - indent.size() - c.C_ScanfStartCharIndex);
            SetCurCharIndex(e, c.C_ScanfStartCharIndex, 0);
            QString s;
            e->GetCurString(int32_t(n), s);
            SetCurCharIndex(e, keep, 0);
            e->ScanfReturn(s);
        }
        Inputable(e, 0);
    }
}

void BackSpaceKey(TCustomEditor* Editor, Qt::KeyboardModifiers) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0) return;
    // DeleteKeyAfter measures from this x how far the deletion moved the caret, so it must be
    // taken before anything changes.
    e->FPreCurrentX = e->FCurrentX;
    if (c.C_CurCharIndex == 0 && c.C_CurOverCharX == 0 && c.C_CurCharY <= c.C_LastLine) {
        DoBeep();
        return;
    }
    if (e->CouldUndo()) {
        if (c.C_CurLineChanged && (c.C_WrapCharX >= c.C_CurLineStrLen || c.C_CurCharY > c.C_LastLine))
            e->SetCurLineToStrMass();
        // Rows below the text hold nothing to delete, so the caret only walks back. With the last
        // row 20, it goes from row 23, column 0, to row 22, and from row 21 to the end of the
        // text.
        if (c.C_CurCharY > c.C_LastLine) {
            e->SetLastEditInfo();
            if (c.C_CurCharX > 0)
                SetCurCharX(e, c.C_CurCharX - 1);
            else if (c.C_CurCharY - 1 > c.C_LastLine)
                SetCurCharXY(e, 0, c.C_CurCharY - 1);
            else
                SetCurCharIndex(e, c.C_LastCharIndex, 0);
            ReportMove(e);
            return;
        }
        if (c.C_CurOverCharX > 0) {
            e->SetLastEditInfo();
            SetCurCharX(e, c.C_CurCharX - 1);
            ReportMove(e);
            return;
        }
        if (c.C_WrapCharX == 0 && c.C_CurCharIndex > 0) {
            // Without this option Backspace at a line start steps onto the line end before it and
            // deletes nothing.
            if (!c.C_EditOption.Contains(eoCanDeleteLineEndByBackSpace)) {
                e->SetLastEditInfo();
                e->SetCurLineToStrMass();
                SetCurCharIndex(e, c.C_CurCharIndex - 1, 0);
                ReportMove(e);
                return;
            }
            // Measured before the caret moves, so a join that would be too long leaves the caret
            // on its own line.
            if (int64_t(GetFrontLineLen(e)) + c.C_CurLineStrLen > MAX_JOINED_LINE - 1) {
                WarnOverLineLength(e);
                return;
            }
        }
    }
    if (c.C_WrapCharX == 0) {
        e->SetCurLineToStrMass();
        c.C_CalcFlag = 3;
        c.C_FirstEdited = true;
        // At a line start the key is carried out as a forward deletion of the previous line end.
        // Any edited text must already be in the blocks, because this step leaves the line.
        SetCurCharIndex(e, c.C_CurCharIndex - 1, 0);
        DeleteKeyA(e, false, true);
    } else {
        DeleteKeyA(e, false, false);
    }
    DeleteKeyAfter(e);
}

void DeleteKey(TCustomEditor* Editor, Qt::KeyboardModifiers) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0) return;
    e->FPreCurrentX = e->FCurrentX;
    if (c.C_CurLineChanged && c.C_WrapCharX == c.C_CurLineStrLen - 1) e->SetCurLineToStrMass();
    DeleteKeyA(e, true, false);
    DeleteKeyAfter(e);
}

// A line end at the caret takes the joining branch, which may move lines between blocks; any other
// character is deleted within its line. Both callers reach the joining branch with the caret on
// the line end, so it can read that character the same way for both.
void DeleteKeyA(TCustomEditor* Editor, bool IsDelete, bool AtLineEnd) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if ((c.C_CurLineChanged && c.C_CurLineStrLen < c.C_WrapCharX) ||
        (!c.C_CurLineChanged && c.C_CurOverCharX > 0) || c.C_CurCharY > c.C_LastLine) {
        CanNotKeyDown(e);
        return;
    }
    const bool rec = Recording(e);
    if (IsDelete || AtLineEnd) {
        const char16_t ch =
            c.C_WrapCharX < c.C_CurLineStrLen ? c.C_CurLineStr.at(c.C_WrapCharX).unicode() : 0;
        // A caret past the string reads as 0 and stops Delete, while the end mark of the document
        // stops both keys.
        if (ch == EOF_CHAR || (IsDelete && c.C_WrapCharX >= c.C_CurLineStrLen)) {
            CanNotKeyDown(e);
            return;
        }
        if (IsMassLineEnd(ch)) {
            if (int64_t(GetBackLineLen(e)) + c.C_CurLineStrLen >= MAX_JOINED_LINE) {
                WarnOverLineLength(e);
                return;
            }
            e->SetCurLineToStrMass();
            const int64_t at = c.C_CurCharIndex;
            PStrMass m = c.C_CurPStrMass;
            const int32_t index = c.C_CurMassIndex;
            // Joining the lines may make or break a long-range text.
            if (c.C_UseAccentRange && m)
                CheckAccentRangePos(e, m->MassStr, c.C_CurMassCharIndexA, at, c.C_CurCharY, QString(), 1, false,
                                    true);
            // Only a block's last line end with another block behind it needs this; elsewhere both
            // lines already share a block.
            if (m && c.C_CurMassCharIndexA == m->CharCount && index + 1 < c.C_Lines->Count()) {
                // The joined line must lie in one block. A block keeps at least one line: when the
                // chosen side cannot spare one the other side gives it, else the next block joins
                // this one whole.
                const int32_t chars = m->CharCount;
                const bool toNext = c.C_Lines->Get(index + 1)->CharCount < m->CharCount;
                // The block with fewer characters takes the line first: with 300 here and 200 in
                // the next, this block's last line moves on. An unchanged CharCount shows that the
                // move did not happen, so the other direction is tried, and after that the merge.
                for (bool next : {toNext, !toNext})
                    if (m->CharCount == chars) {
                        if (next)
                            MoveStrMassEndLineToNext(e, index, 1);
                        else
                            MoveStrMassTopLineToPrior(e, index + 1, 1);
                    }
                if (m->CharCount == chars) MergeStrMass(e, index, index + 1, true);
                // The moves may change which block holds the line but not the document index, so
                // the caret is placed again from the index taken before them.
                PlaceCaretAfterTextChange(e, at);
            }
            if (IsDelete && rec) SetCurLineEdited(e, 1);
            // The step receives ch, the code of this very line end, since a document can hold CR,
            // LF and CRLF ends side by side.
            if (rec) DoEdit_DeleteReturn(e, IsDelete ? etDeleteReturn : etBackSpaceReturn, ch);
            DeleteCurLine(e, 1, false, true);
            if (!IsDelete && rec) SetCurLineEditedA(e, 1);
            ChangeSelectInfo(e, -1, at);
            return;
        }
    }
    if (c.C_TabIndex > 0) ModifyCurrentTab(e);
    const int32_t count = IsDelete ? GetCurCharCount(e) : GetPreCharCount(e);
    if (count <= 0) {
        CanNotKeyDown(e);
        return;
    }
    if (rec) {
        const uint32_t units = IsDelete ? (count == 2 ? GetCurChar2(e) : GetCurChar(e))
                                        : (count == 2 ? GetPreChar2(e) : GetPreChar(e));
        // The deleted character takes its bookmark with it; Backspace looks at the one before the caret.
        {
            // For Backspace the index is shifted only inside these braces: with the caret at 40
            // behind a surrogate pair, the bookmark is looked for at 38. The step below is written
            // with the true index again.
            Restore<int64_t> at(c.C_CurCharIndex, IsDelete ? c.C_CurCharIndex : c.C_CurCharIndex - count);
            DoDeleteBookMark(e);
        }
        SetCurLineEdited(e, 1);
        DoEdit_Delete(e, IsDelete ? etDelete : etBackSpace, count, units);
    }
    // Taken before the deletion for comparison: if the caret row, the last row or the last return
    // row differs afterwards, the ruler is invalidated from the top row of the line.
    const int64_t preRow = c.C_CurCharY, preLast = c.C_LastLine, preReturns = c.C_LastReturnCharY;
    int32_t preAccent = -1;
    if (c.C_UseAccentRange) CalcPreAccentRange(e, preAccent);
    DeleteCurLine(e, count, true, IsDelete);
    if (c.C_UseAccentRange) c.C_DoCalcAccentRangeFrontType = CheckAccentRange(e, preAccent);
    ChangeSelectInfo(e, -count, c.C_CurCharIndex);
    if (preRow != c.C_CurCharY || preLast != c.C_LastLine || preReturns != c.C_LastReturnCharY)
        e->VScaleInvalidate(c.C_CurLineTopCharY, -1);
}

void DeleteKeyAfter(TCustomEditor* Editor) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    AfterMove(e);
    const int32_t w = std::max<int32_t>(1, c.C_SpaceCharWidth);
    const int32_t moved = std::abs(e->FPreCurrentX - e->FCurrentX) / w;
    // Columns that fit into the text area, the base of the percentage and of the limit below. An
    // area of 80 columns with C_HScrollNum 25 gives 20 in type 1.
    const int32_t area = (e->FClientWidth - e->FMarginX) / w;
    int32_t m = 0;
    switch (c.C_HScrollType) {
    case 0:
        m = moved;
        break;
    case 1:
        m = area * c.C_HScrollNum / 100;
        break;
    case 2:
        m = std::min(c.C_HScrollNum, area - 2);
        break;
    default:
        m = 0;
    }
    // The margin is at least the distance moved and at most half the pane: 800 pixels with 8 pixel
    // columns allow 50. The inner max keeps the upper bound from going below 0, as std::clamp
    // needs a low bound that does not exceed the high one.
    m = std::clamp(std::max(m, moved), 0, std::max(0, e->FClientWidth / 2 / w));
    ShowCurCharX(e, m);
    e->update();
}

void EditSelectBlock(TCustomEditor* Editor) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    // In these cases the selection stays, and KeyPress goes on to insert the character with it
    // still in place.
    if (c.C_SelectDropping || c.C_UndoSelectDropping || c.C_SelectType == stNone ||
        c.C_EditOption.Contains(eoSaveSelectBlock))
        return;
    if (c.C_EditOption.Contains(eoReplaceSelect)) {
        SelDelete(e, false);
        if (e->CouldUndo() && !c.C_IsReadOnly) DoEdit_Continue(e);
    } else {
        CancelSelecting(e);
    }
}

void ModifyCurrentTab(TCustomEditor* Editor) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    // C_TabIndex tells how many columns the caret stands inside a tab. If no tab is at the caret
    // the value is out of date and is only reset.
    if (c.C_TabIndex == 0 || c.C_WrapCharX >= c.C_CurLineStrLen ||
        c.C_CurLineStr.at(c.C_WrapCharX) != u'\t') {
        c.C_TabIndex = 0;
        return;
    }
    int32_t start = 1;
    const QStringView row = CaretRowText(c, start);
    const int32_t tabX = GetPosXA(e, row, start, c.C_CurCharX, true);
    int32_t next = tabX;
    CalcTabPos(e, next, true);
    // With the tab starting at x 16, the next stop at 64 and columns 8 wide, six blanks replace
    // it. A caret 4 columns inside lands behind the fourth blank; the limit n - 1 keeps it before
    // the tab's end.
    const int32_t n = std::max(1, (next - tabX) / std::max<int32_t>(1, c.C_SpaceCharWidth));
    const int32_t inside = std::min<int32_t>(c.C_TabIndex, n - 1);
    c.C_TabIndex = 0;
    // The tab goes and its blanks come: one delete and one insert at the caret.
    DeleteCurLine(e, 1, true, true);
    InsertStr(e, QString(n, u' '), true, false);
    // The offset in the line and the document index go on by the same amount, or they would point
    // at different characters.
    c.C_WrapCharX += inside;
    c.C_CurCharIndex += inside;
    SetCurLineInfo(e);
}

int32_t GetPreCharCount(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_WrapCharX <= 0) return 0;
    const uint32_t two = GetPreChar2(Editor);
    // The pair arrives in text order, with the unit next to the caret in the high 16 bits: D83D
    // DE00 before the caret reads as 0xDE00D83D. Half a pair standing alone counts as one unit, so
    // it can still be deleted.
    const char16_t lo = char16_t(two >> 16), hi = char16_t(two & 0xFFFF);
    return QChar::isLowSurrogate(lo) && QChar::isHighSurrogate(hi) && c.C_WrapCharX >= 2 ? 2 : 1;
}

int32_t GetCurCharCount(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_CurOverCharX > 0 && !IsFreeCursor_Horz(Editor)) return 0;
    const uint32_t two = GetCurChar2(Editor);
    const char16_t first = char16_t(two & 0xFFFF), second = char16_t(two >> 16);
    return QChar::isHighSurrogate(first) && QChar::isLowSurrogate(second) ? 2 : 1;
}

void MoveLastEditedPos(TCustomEditor* Editor) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    // Copied first, because SetLastEditedPos overwrites the stored position with the caret's
    // present one; a second call therefore leads back.
    const int64_t index = c.C_LastEditedCharIndex;
    const int32_t over = c.C_LastEditedOverCharX;
    e->SetCurLineToStrMass();
    e->SetLastEditedPos();
    SetCurCharIndex(e, index - over, 0);
    // The jump goes to real text first and then out past it: index 120 with 5 columns over goes to
    // 115 and five columns right. With word wrap the extra columns are given up.
    if (!c.C_WordWrap && over > 0) SetCurCharX(e, c.C_CurCharX + over);
    ShowPos(e, c.C_CurCharX, c.C_CurCharY, 10);
    ReportMove(e);
}

void DoMoveNextLineTop(TCustomEditor* Editor, int32_t X) {
    TCustomEditor* e = Editor->CurrentEditor();
    if (!e->FCommon->C_WordWrap) return;
    if (e->FCurrentX + X > e->GetWordWrapLengthLinePos()) MoveNextLineTop(e);
}

void MoveNextLineTop(TCustomEditor* Editor) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    // Only a row that was wrapped qualifies, with the caret right behind its last character. That
    // index is both the end of this row and the start of the next, and the caret takes the second
    // place.
    if (c.C_CurCharY > c.C_LastLine || c.C_CurLineChanged || c.C_CurCharX != c.C_CurLineLen ||
        (c.C_CurInfo & LI_BIT(liLineEnd)))
        return;
    SetCurCharXY(e, 0, c.C_CurCharY + 1);
    ShowCaretFromChar(e, -1);
    c.C_MovedNextLineTop = true;
}
