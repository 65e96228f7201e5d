/*
 * Applies typed edits to the caret's logical line while it sits in the buffer C_CurLineStr, and
 * postpones writing it back to its block. InsertStr sets the order: hold write-back, make the
 * caret's place exist, change the buffer and the counts, move the caret, then let FinishBufferEdit
 * renew rows, panes and screen. DeleteCurLineStr takes the same path backwards for undone typing.
 * All steps share the caret fields of TCommonData, so a step that reads the caret as its start
 * must run before the caret moves. Text that goes straight into a block needs the buffer written
 * back first.
 */
#include "Editors_LineBuffer.h"

#include <algorithm>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_CursorKeys.h"
#include "Editors_Datas.h"
#include "Editors_LineEdited.h"
#include "Editors_MassOpe.h"
#include "Editors_Record.h"
#include "Editors_TempPos.h"
#include "editor/view/Editors_Accent.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_HorzPos.h"
#include "editor/view/Editors_Invalid.h"
#include "editor/view/Editors_LineBreak.h"
#include "editor/view/Editors_QuickWrap.h"
#include "editor/view/Editors_Scroll.h"
#include "editor/view/Editors_Walk.h"

namespace {

// Flags of an empty row that follows a line end; AddLastLines gives them to the rows it appends
// and to the caret's row.
constexpr TLineInfos kNewRow = LI_BIT(liPreLineEnd) | LI_BIT(liLineEnd) | LI_BIT(liEdited);

// Keeps write-back held for one in-buffer edit; a nested edit restores the outer state.
struct HoldWriteBack {
    TCommonData& c;
    bool old;
    // SetCurLineToStrMassA returns at once while this flag is set, so the line stays in the buffer
    // until the edit is complete. The old value is kept because edits nest: InsertStr can reach
    // itself again through AddLineEndOverA.
    explicit HoldWriteBack(TCommonData& cc) : c(cc), old(cc.C_DoNotSetCurLineToStrMass) {
        c.C_DoNotSetCurLineToStrMass = true;
    }
    ~HoldWriteBack() { c.C_DoNotSetCurLineToStrMass = old; }
};

// Moves the caret fields that count columns by N (the row stays).
void MoveCaretBy(TCommonData& c, int32_t n) {
    c.C_CurCharX += n;
    c.C_WrapCharX += n;
    c.C_CurCharIndex += n;
    c.C_CurMassCharIndexA += n;
}

// The block counts and the document end after the buffer grew (or shrank) by N characters at the caret.
void BufferGrew(TCustomEditor* e, int64_t at, int32_t n) {
    TCommonData& c = *e->FCommon;
    if (n == 0) return;
    e->ModifyVisibleFirstCharIndex(at, n, -100, -100, 1);
    if (c.C_CurPStrMass) {
        c.C_CurPStrMass->CharCount += n;
        MassChanged(c.C_CurPStrMass);
    }
    c.C_LastCharIndex += n;
    c.C_StrMassInfoChanged = true;
}

// The right-edge scroll before typing: columns by the horizontal-scroll type.
void ScrollRightBeforeTyping(TCustomEditor* e) {
    TCommonData& c = *e->FCommon;
    const int32_t w = std::max<int32_t>(1, c.C_SpaceCharWidth);
    // Nothing scrolls while the caret is more than three blank widths away from the right edge.
    if (e->FCurrentX <= e->FClientWidth - 3 * w) return;
    int32_t n = 1;
    // Type 1 scrolls by a percentage of the text width, rounded up to whole columns: width 820,
    // margin 20, C_HScrollNum 25 and blanks of 8 give 200 pixels and 25 columns. Type 2 takes
    // C_HScrollNum as columns, but no more than lie between the margin and the caret, so the caret
    // is not pushed out on the left. Other types move one column.
    if (c.C_HScrollType == 1) {
        const int32_t px = (e->FClientWidth - e->FMarginX) * c.C_HScrollNum / 100;
        n = (px + w - 1) / w;
    } else if (c.C_HScrollType == 2) {
        const int32_t room = (e->FCurrentX - e->FMarginX + w - 1) / w;
        n = std::min(c.C_HScrollNum, room);
    }
    n = std::max(1, n);
    SetScrollX(e, e->FCurrentScrollX + n * w, e->FCurrentScrollX);
    ShowCaretFromChar(e, -1);
}

// Sets one selection end (Start or stop) from a new offset: on the caret's row by arithmetic, else
// by a walk when the blocks hold the text.
void MoveSelEnd(TCustomEditor* e, bool start, int64_t index) {
    TCommonData& c = *e->FCommon;
    int64_t& ci = start ? c.C_SelStartCharIndex : c.C_SelStopCharIndex;
    int32_t& cx = start ? c.C_SelStartCharX : c.C_SelStopCharX;
    int64_t& cy = start ? c.C_SelStartCharY : c.C_SelStopCharY;
    int32_t& x = start ? c.C_SelStartX : c.C_SelStopX;
    const int32_t over = start ? c.C_SelStartOverCharX : c.C_SelStopOverCharX;
    // The distance is taken before the old index is overwritten, since the column on the caret's
    // row is corrected by it.
    const int64_t d = index - ci;
    ci = index;
    if (cy == c.C_CurCharY) {
        cx = std::max<int64_t>(0, cx + d);
        x = GetPosX(e, cx, cy, true);
        return;
    }
    // A walk over the blocks would count the old text of the line still in the buffer, so here
    // only the document index is updated.
    if (c.C_CurLineChanged) return;
    c.C_CalcFlag = 0;
    // The walk gets the index without the columns past the line end, because no characters stand
    // there. The column below is counted from the full index and so includes them again.
    CalcTempInfoFromCharIndex(e, index - over);
    if (c.C_TempMassIndex < 0 || c.C_TempMassIndex >= c.C_Lines->Count()) return;
    cx = int32_t(index - c.C_TempLineTopCharIndex);
    cy = c.C_TempLine;
    (start ? c.C_SelStartMassIndex : c.C_SelStopMassIndex) = c.C_TempMassIndex;
    (start ? c.C_SelStartMassCharIndex : c.C_SelStopMassCharIndex) = c.C_TempMassCharIndex;
    (start ? c.C_SelStartMassCharIndexA : c.C_SelStopMassCharIndexA) = c.C_TempMassCharIndex + cx;
    (start ? c.C_SelStartMassLine : c.C_SelStopMassLine) = c.C_TempMassLine;
    x = GetPosX(e, cx, cy, true);
}

// The end of an in-buffer edit: rows, change marks, write-back when the line count changed, the
// panes, the caret kept in view and the repaint from PreRow. PreAccent: the line's last long-range
// text before the edit (CalcPreAccentRange).
void FinishBufferEdit(TCustomEditor* e, int64_t preRow, int64_t preLast, int64_t preReturns, bool scroll,
                      int32_t preAccent) {
    TCommonData& c = *e->FCommon;
    // The rows of the edited line are renewed first: the comparisons with the old totals and with
    // preRow below need the new values.
    SetCurLineInfo(e);
    SetCurInfoA(e);
    // Quick wrap cuts the edited line into rows anew before the caret is placed on one of them.
    if (c.C_DoQuickWordWrap) e->FDoCalc_QWW = true;
    c.C_DoCalcAccentRangeFrontType = c.C_UseAccentRange && CheckAccentRange(e, preAccent);
    c.C_TextChanged = true;
    c.C_ShortTextChanged = true;
    c.C_LastLineChanged = preLast != c.C_LastLine;
    c.C_LastReturnChanged = preReturns != c.C_LastReturnCharY;
    if (c.C_LastReturnChanged) {
        // The hold must be dropped before the write-back, which would otherwise be refused. The
        // destructor of HoldWriteBack sets the outer value again when the edit returns.
        c.C_DoNotSetCurLineToStrMass = false;
        e->SetCurLineToStrMass();
    }
    ModifyCurStrMass(e);
    e->ModifyVisibleFirstInfo(preRow, c.C_LastLine - preLast, c.C_CurReturnCharY,
                              c.C_LastReturnCharY - preReturns);
    // Only a caret that went down a row may go on in the next column.
    if (scroll) ScrollToCaretRow(e, c.C_CurCharY > preRow);
    // A caret that went on in the next column is shown by that pane.
    TCustomEditor* now = e->CurrentEditor();
    InvalidA(now, preRow);
    AfterEdit(now);
}

} // namespace

void ScrollToCaretRow(TCustomEditor* Editor, bool Offer) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_DoQuickWordWrap) return QWW_ScrollToCaretRow(Editor);
    if (c.C_LineHeight <= 0 || Editor->FClientHeight <= 0) return;
    // Below the last usable row the caret goes on in the next column when that one shows its row.
    if (Offer ? !DoDownScroll(Editor, c.C_CurCharY)
              : GetPosY(Editor, c.C_CurCharY) <= Editor->FClientHeight - c.C_LineHeight - 1)
        return;
    // Scrolls two rows further than needed to make the caret row the last visible one: caret row
    // 50 with last visible row 49 gives 3 rows. The lower bound of 1 keeps the pane moving down
    // even when the visible range is already past the caret row.
    const int64_t rows = std::max<int64_t>(1, c.C_CurCharY - Editor->FVisibleLastLine + 2);
    c.C_DoScrollUp = true;
    SetScrollY(Editor, Editor->FCurrentScrollY + rows * c.C_LineHeight, Editor->FCurrentScrollY);
    c.C_DoScrollUp = false;
}

void InsertStr(TCustomEditor* Editor, const QString& S, bool Insert, bool DoMove) {
    TCustomEditor* e = Editor;
    TCommonData& c = *e->FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0) return;
    ScrollRightBeforeTyping(e);
    HoldWriteBack hold(c);
    // Needed when the caret stands in columns past the line end, behind the stored text or below
    // the last row. It runs before the old totals are read, so that rows it adds are not counted a
    // second time as a change made by the typed text.
    if (c.C_CurOverCharX > 0 || c.C_WrapCharX >= c.C_CurLineStrLen || c.C_CurCharY > c.C_LastLine)
        ModifyInsertCurLine(e, true, true);
    const int64_t preRow = c.C_CurCharY, preLast = c.C_LastLine, preReturns = c.C_LastReturnCharY;
    int32_t preAccent = -1;
    if (c.C_UseAccentRange) CalcPreAccentRange(e, preAccent);
    c.C_CurLineChanged = true;
    const int32_t n = int32_t(S.size());
    if (Insert) {
        InsertStrToCurLine(e, S);
    } else {
        int64_t first = 0;
        int32_t added = 0;
        OverWriteStrToCurLine(e, S, first, added);
    }
    // The caret moves only after the text is in, since both insert forms take C_WrapCharX and
    // C_CurCharIndex as the place where S begins.
    if (DoMove) MoveCaretBy(c, n);
    FinishBufferEdit(e, preRow, preLast, preReturns, true, preAccent);
}

void InsertStrToCurLine(TCustomEditor* Editor, const QString& S) {
    TCommonData& c = *Editor->FCommon;
    if (S.isEmpty()) return;
    // The string may be longer than C_CurLineStrLen; what lies behind that length is not part of
    // the line and is cut off before the string's size becomes the new length.
    c.C_CurLineStr.truncate(c.C_CurLineStrLen);
    c.C_CurLineStr.insert(std::clamp(c.C_WrapCharX, 0, c.C_CurLineStrLen), S);
    c.C_CurLineStrLen = int32_t(c.C_CurLineStr.size());
    BufferGrew(Editor, c.C_CurCharIndex, int32_t(S.size()));
}

void OverWriteStrToCurLine(TCustomEditor* Editor, const QString& S, int64_t& FirstIndex, int32_t& Added) {
    TCommonData& c = *Editor->FCommon;
    const int32_t n = int32_t(S.size());
    const int32_t l = c.C_CurLineStrLen;
    // The start is held at or before the terminating character, which is set aside and put back as
    // the last one. Example: "abcd" with its line end has l = 5; three characters at w = 3 replace
    // "d", newLen becomes 7 and Added 2.
    const int32_t w = std::clamp(c.C_WrapCharX, 0, std::max(0, l - 1));
    c.C_CurLineStr.truncate(l);
    const QChar terminator = l > 0 ? c.C_CurLineStr.at(l - 1) : QChar(EOF_CHAR);
    c.C_OverWriteStr = c.C_CurLineStr.mid(w, std::min(n, std::max(0, l - 1 - w)));
    const int32_t newLen = std::max(l, w + n + 1);
    c.C_CurLineStr.resize(newLen);
    c.C_CurLineStr.replace(w, n, S);
    c.C_CurLineStr[newLen - 1] = terminator;
    c.C_CurLineStrLen = newLen;
    Added = newLen - l;
    // Only the characters beyond the old text count as new. In the example above they begin at the
    // caret index + 3 - 2, one behind the caret, because the first typed character replaced "d".
    FirstIndex = Added > 0 ? c.C_CurCharIndex + n - Added : c.C_CurCharIndex;
    BufferGrew(Editor, FirstIndex, Added);
    // BufferGrew returns at once when the length stays the same, so the block is marked as changed
    // here.
    if (Added == 0 && c.C_CurPStrMass) MassChanged(c.C_CurPStrMass);
}

void DeleteCurLineStr(TCustomEditor* Editor, int32_t Count) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    // A count reaching back over the start of the logical line is refused as a whole; nothing is
    // deleted then.
    if (Count <= 0 || Count > c.C_WrapCharX) return;
    Start_ReEdit(e);
    c.C_CalcFlag = 4;
    HoldWriteBack hold(c);
    const int64_t preRow = c.C_CurCharY, preLast = c.C_LastLine, preReturns = c.C_LastReturnCharY;
    int32_t preAccent = -1;
    if (c.C_UseAccentRange) CalcPreAccentRange(e, preAccent);
    c.C_CurLineChanged = true;
    // The caret goes back first, so that C_WrapCharX names the first character to remove: from 5
    // with Count 2 it becomes 3, and characters 3 and 4 go.
    MoveCaretBy(c, -Count);
    c.C_CurLineStr.truncate(c.C_CurLineStrLen);
    c.C_CurLineStr.remove(c.C_WrapCharX, Count);
    c.C_CurLineStrLen -= Count;
    BufferGrew(e, c.C_CurCharIndex, -Count);
    FinishBufferEdit(e, std::min(preRow, c.C_CurCharY), preLast, preReturns, false, preAccent);
    // The undone characters may have begun on a row above the pane's first visible row.
    DoScrollUp(e);
}

void ModifyInsertCurLine(TCustomEditor* Editor, bool DoLineEnd, bool InBuffer) {
    TCustomEditor* e = Editor;
    TCommonData& c = *e->FCommon;
    // The blanks past the line end are themselves typed through InsertStr; this stops that inner
    // call from adding and journalling them again.
    if (EditorsDatas().OverLineEndAdding) return;
    // Index, columns past the line end and undo state are copied first, because adding rows and
    // blanks changes the caret fields. The journal needs the line end as it was: index 120 with 5
    // such columns gives 115.
    const int64_t ci = c.C_CurCharIndex;
    const int32_t over = c.C_CurOverCharX;
    const bool undone = c.C_Undone;
    int32_t added = 0;
    bool fill = false, empty = false, wasEdited = false;
    if (c.C_CurCharY > c.C_LastLine) {
        const int64_t oldLast = c.C_LastLine;
        wasEdited = AddLastLines(e);
        added = int32_t(std::max<int64_t>(0, c.C_LastLine - oldLast));
        e->PartialInvalidate(0, -1, oldLast, -1);
        e->VScaleInvalidate(oldLast, -1);
        fill = over >= 0;
    } else {
        fill = over > 0;
        empty = c.C_WrapCharX == 0 && c.C_CurLineStrLen == 1;
    }
    QString fillStr;
    if (DoLineEnd && fill && c.C_WrapCharX >= c.C_CurLineStrLen) AddLineEndOver(e, InBuffer, fillStr);
    // The text is changed by now in either case; from here on only journal steps are written. The
    // step for the added rows comes before the one for the blanks, the order in which they were
    // made.
    if (!e->CouldUndo() || c.C_IsList) return;
    if ((empty || fill) && !c.C_SelectDropping) {
        SetCurLineEdited(e, 1);
        DoEdit_Continue(e);
    }
    if (added > 0) DoEdit_OverFileEnd(e, wasEdited ? 1 : 0, added);
    if (undone && (empty || fill) && !c.C_SelectDropping)
        DoEdit_MoveCurCharIndex(e, ci - over, 0, etMoveCurCharIndex);
    if (fill) DoEdit_OverLineEnd(e, InBuffer ? 1 : 0, fillStr, ci - over);
}

bool AddLastLines(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    // With last row 9 and caret row 12, n is 3. The closing EOF_CHAR is replaced by a line end,
    // two more line ends and a new EOF_CHAR follow, so text and row flags both grow by exactly 3,
    // as the assertion below demands.
    const int64_t n64 = c.C_CurCharY - c.C_LastLine;
    if (!c.C_Lines || c.C_Lines->Count() == 0 || n64 <= 0) return false;
    const int32_t n = int32_t(n64);
    const int32_t index = c.C_Lines->Count() - 1;
    bool wasEdited = false;
    {
        TMassLoadScope scope(Editor, index);
        PStrMass m = scope.Mass();
        if (!m || m->LineCount <= 0 || m->MassStr.isEmpty() || m->LineInfo.empty()) return false;
        const int32_t lastRow = m->LineCount - 1;
        // Read before SetLineEdited marks the row, as the journal step needs the former state.
        wasEdited = m->LineInfo[size_t(lastRow)] & LI_BIT(liEdited);
        SetLineEdited(Editor, c.C_LastLine, index, lastRow, true, 1);
        const QChar code(c.C_UseLineEndCode ? c.C_UseLineEndCode : LEC_CRLF);
        m->MassStr[m->MassStr.size() - 1] = code;
        m->MassStr.append(QString(n - 1, code));
        m->MassStr.append(QChar(EOF_CHAR));
        m->LineInfo[size_t(lastRow)] |= LI_BIT(liLineEnd);
        m->LineInfo.insert(m->LineInfo.end(), size_t(n), kNewRow);
        m->LineCount += n;
        m->ReturnCount += n;
        m->CharCount += n;
        MassChanged(m);
        c.C_LastLine += n;
        c.C_LastReturnCharY += n;
        c.C_LastCharIndex += n;
        c.C_StrMassInfoChanged = true;
        c.C_TextChanged = true;
        Q_ASSERT(m->CharCount == m->MassStr.size() && m->LineCount == int32_t(m->LineInfo.size()));
    }
    // C_LastLine now equals the caret row, so the caret keeps its column on a row that exists. Its
    // text is only the closing character, hence length 1.
    const int32_t column = c.C_CurCharX;
    SetCurCharXY(Editor, column, c.C_LastLine);
    c.C_CurInfo = kNewRow;
    c.C_CurLineLen = 1;
    return wasEdited;
}

void AddLineEndOver(TCustomEditor* Editor, bool InBuffer, QString& Fill) {
    struct Adding {
        // The flag lives in the shared editor data and is cleared by the destructor, so an
        // exception while adding does not leave it set and block later fills.
        Adding() { EditorsDatas().OverLineEndAdding = true; }
        ~Adding() { EditorsDatas().OverLineEndAdding = false; }
    } adding;
    if (InBuffer)
        AddLineEndOverA(Editor, Fill);
    else
        AddLineEndOverB(Editor, Fill);
}

void GetOverLineEndStrA(TCustomEditor* Editor, QString& Fill) {
    TCommonData& c = *Editor->FCommon;
    int32_t start = 1;
    const QStringView text = CaretRowText(c, start);
    // Measured in pixels, from the row's terminating character to the caret column, so that tabs
    // can be fitted by GetTabs. With plain blanks, 5 columns of 8 pixels give 40 / 8 = 5 blanks.
    const int32_t x1 = GetPosXA(Editor, text, start, std::max(0, c.C_CurLineLen - 1), false);
    const int32_t x2 = x1 + c.C_CurOverCharX * std::max<int32_t>(1, c.C_SpaceWidthA);
    if (c.C_EditOption.Contains(eoFillTabs))
        Fill = GetTabs(Editor, x1, x2);
    else
        Fill = QString(std::max(0, (x2 - x1) / std::max<int32_t>(1, c.C_SpaceWidthA)), u' ');
}

void GetOverLineEndStrB(TCustomEditor* Editor, QString& Fill) {
    GetOverLineEndStrA(Editor, Fill);
}

void AddLineEndOverA(TCustomEditor* Editor, QString& Fill) {
    TCommonData& c = *Editor->FCommon;
    // The fill is worked out first, since it depends on C_CurOverCharX, which is cleared below.
    // InsertStr then finds the caret at the line end and leaves it there (DoMove false).
    GetOverLineEndStrA(Editor, Fill);
    c.C_CurLineChanged = true;
    MoveCaretBy(c, -c.C_CurOverCharX);
    c.C_CurOverCharX = 0;
    InsertStr(Editor, Fill, true, false);
    // The caret advances by the characters of Fill and not by the columns: one tab may cover eight
    // columns yet moves the index by 1.
    c.C_WrapCharX += int32_t(Fill.size());
    c.C_CurCharIndex += Fill.size();
    SetCurLineInfo(Editor);
}

void AddLineEndOverB(TCustomEditor* Editor, QString& Fill) {
    TCommonData& c = *Editor->FCommon;
    // The insert below changes the block's text directly, so a pending buffer has to be in the
    // block first. The target is the place of the line's terminating character, which stays behind
    // the fill.
    Editor->SetCurLineToStrMass();
    GetOverLineEndStrB(Editor, Fill);
    const int64_t lineEnd = c.C_CurCharIndex - c.C_CurOverCharX;
    InsertStrToMass(Editor, Fill, lineEnd, c.C_CurMassIndex, c.C_CurMassLine,
                    c.C_CurMassCharIndex + c.C_CurLineLen - 1);
    PlaceCaretAfterTextChange(Editor, lineEnd + Fill.size());
}

void PlaceCaretAfterTextChange(TCustomEditor* Editor, int64_t At) {
    Editor->FCommon->C_CalcFlag = 1;
    SetCurCharIndex(Editor, At, 0);
}

void ChangeSelectInfo(TCustomEditor* Editor, int32_t Delta, int64_t ACharIndex) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_SelectType == stNone || Delta == 0) return;
    Editor->ResetSelectInfo();
    // The two comparisons differ on purpose at the edges. With a selection 10 to 20 and Delta 3, a
    // change at 10 moves it to 13 to 23, while one at 20 leaves it alone: text added right behind
    // the selection does not join it.
    if (c.C_SelStopCharIndex > ACharIndex)
        MoveSelEnd(Editor, false, std::max<int64_t>(0, c.C_SelStopCharIndex + Delta));
    if (c.C_SelStartCharIndex >= ACharIndex)
        MoveSelEnd(Editor, true, std::max<int64_t>(0, c.C_SelStartCharIndex + Delta));
    Editor->RestoreSelectInfo();
}

void SetCurLineToStrMassA(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_CurLineChanged || c.C_DoNotSetCurLineToStrMass) return;
    SetCurLineStrToStrMass(Editor);
    SetCurLineInfoToStrMass(Editor);
    // Cleared last: if one of the two writes throws, the line still counts as changed and the
    // buffer is not taken for written.
    c.C_CurLineChanged = false;
}
