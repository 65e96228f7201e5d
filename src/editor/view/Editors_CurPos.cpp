/*
 * Moves the caret: a row and column, a document index or a pixel position is turned into the caret
 * fields, and these back into pixels and scroll offsets. A walk first fills the C_Temp fields,
 * SetCurrentInfo copies them into the C_Cur fields with the caret at the row's start, SetCurCharX
 * then adds the column, and CalcCaretPosFromChar yields the pixels. The text position is kept in
 * FCommon, the pixel position in the pane. While C_CurLineChanged is set the caret's line lives in
 * C_CurLineStr and is newer than its block, so it must be written back before the caret leaves it.
 * Quick word wrap is handed to the QWW functions at several of these steps.
 */
#include "Editors_CurPos.h"

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_Caret.h"
#include "Editors_HorzPos.h"
#include "Editors_Keys.h"
#include "Editors_LineBreak.h"
#include "Editors_MassOpe.h"
#include "Editors_QuickWrap.h"
#include "Editors_Record.h"
#include "Editors_Scroll.h"
#include "Editors_UndoFiles.h"
#include "Editors_Walk.h"

#include <QStringView>
#include <algorithm>

namespace {

// Asked after each walk: when the walk ended on no block, the callers give up before they copy
// anything into the caret fields.
bool TempValid(const TCommonData& c) {
    return c.C_Lines && c.C_TempMassIndex >= 0 && c.C_TempMassIndex < c.C_Lines->Count();
}

// The last index of the caret row in Text from Start: with word wrap where the wrap routine cuts it
// (-1 from it meaning the line end), else the logical line's line-end code.
int32_t RowLastIndex(TCustomEditor* Editor, QStringView Text, int32_t Start, bool& StopsAtLineEnd) {
    const int32_t n = int32_t(Text.size());
    const int32_t lineEnd = GetLineEndCharIndex(Text, Start, n);
    StopsAtLineEnd = true;
    if (!Editor->FCommon->C_WordWrap || Start > n) return lineEnd;
    bool le = false;
    const int32_t last = GetWordWrapIndex(Editor, Text, Start, std::min(lineEnd, n), le);
    // A cut counts when it falls before the line end. With the line end at 30, a cut at 20 returns
    // 20 and clears StopsAtLineEnd; a cut at 30 is simply the line end.
    if (last < 0 || le || last >= lineEnd) return lineEnd;
    StopsAtLineEnd = false;
    return last;
}

// Counts how far the caret stands beyond the line's last unit, the line-end code included: 10
// units and column 12 give 3, column 9 gives 0. Below the last line there is no text, so the whole
// column counts.
void OverCharXFromWrap(TCommonData& c, int32_t NewCharX) {
    c.C_CurOverCharX =
        c.C_CurCharY <= c.C_LastLine ? std::max(0, c.C_WrapCharX - c.C_CurLineStrLen + 1) : NewCharX;
}

} // namespace

// Start is 1-based and counts within the line for the edit buffer, but within the block otherwise,
// so it is valid for the returned view alone. The view points into live text: take it anew after a
// write-back or a change of block.
QStringView CaretRowText(const TCommonData& c, int32_t& Start) {
    if (c.C_CurLineChanged) {
        Start = c.C_CurLineLeftCharIndex;
        return QStringView(c.C_CurLineStr);
    }
    Start = c.C_CurMassCharIndex;
    return c.C_CurMassStr ? QStringView(*c.C_CurMassStr) : QStringView();
}

int64_t GetPosY(const TCustomEditor* Editor, int64_t ACharY) {
    return ACharY * Editor->FCommon->C_LineHeight + Editor->FMarginYA;
}

// The inverse of GetPosY: with margin 5 and row height 20, y 65 is row 3. Anything above the first
// row gives 0, but there is no upper limit, so the result can lie below the last line.
int64_t GetCharY(const TCustomEditor* Editor, int64_t Y) {
    const int32_t h = Editor->FCommon->C_LineHeight;
    if (h <= 0) return 0;
    return std::max<int64_t>(0, (Y - Editor->FMarginYA) / h);
}

bool IsFreeCursor_Horz(const TCustomEditor* Editor) {
    return Editor->FCommon->C_CursorOption.Contains(coFreeCursor_Horz);
}

// Needs the C_Temp fields of a walk just made to the target row. All caret fields are derived from
// them together, as they describe one position in several counts: document, block, line and row.
void SetCurrentInfo(TCustomEditor* Editor, int32_t CharX, int64_t) {
    TCommonData& c = *Editor->FCommon;
    if (!TempValid(c)) return;
    CalcTempLineCount(Editor);
    if (c.C_CurLineChanged) {
        // If the old caret row lies within the rows of the walked line, the caret stays in the
        // edited line and the buffer is kept. With top 40 and 3 rows, row 42 stays and row 43
        // forces a write-back.
        const int64_t top = c.C_TempMassTopLine + c.C_TempLineTopMassLine;
        if (c.C_CurCharY < top || c.C_CurCharY > top + c.C_TempLineCount - 1) {
            // Writing the edit back walks again: the target row is walked to once more afterwards.
            const int64_t line = c.C_TempLine;
            Editor->SetCurLineToStrMass();
            c.C_CalcFlag = 0;
            CalcTempInfoFromLine(Editor, line);
            if (!TempValid(c)) return;
            CalcTempLineCount(Editor);
        }
    }
    // These belong to the row just left; SetCurCharX fills them again under quick wrap.
    c.C_QWW_CurLineTopIndex = 0;
    c.C_QWW_CurCharX = 0;
    c.C_CurCharX = std::clamp(CharX, 0, MAX_CHAR_X);
    c.C_CurMassIndex = c.C_TempMassIndex;
    c.C_CurPStrMass = c.C_Lines->Get(c.C_CurMassIndex);
    c.C_CurMassStr = &c.C_CurPStrMass->MassStr;
    c.C_CurMassTopLine = c.C_TempMassTopLine;
    c.C_CurMassTopReturnCharY = c.C_TempMassTopReturnCharY;
    c.C_CurMassTopCharIndex = c.C_TempMassTopCharIndex;
    c.C_CurMassLine = c.C_TempMassLine;
    c.C_CurMassReturnCharY = c.C_TempMassReturnCharY;
    c.C_CurMassCharIndex = c.C_TempMassCharIndex;
    c.C_CurLineTopMassLine = c.C_TempLineTopMassLine;
    c.C_CurLineTopMassCharIndex = c.C_TempLineTopMassCharIndex;
    c.C_CurLineCount = c.C_TempLineCount;
    c.C_CurMassCharIndexA = c.C_CurMassCharIndex + c.C_CurCharX;
    c.C_CurCharIndex = c.C_TempLineTopCharIndex + c.C_CurCharX;
    c.C_CurReturnCharY = c.C_CurMassTopReturnCharY + c.C_CurMassReturnCharY;
    c.C_CurCharY = c.C_CurMassTopLine + c.C_CurMassLine;
    c.C_CurLineTopCharY = c.C_CurMassTopLine + c.C_CurLineTopMassLine;
    c.C_CurLineIndex = c.C_CurMassLine - c.C_CurLineTopMassLine;
    // The row's 1-based start within its logical line: row start 131 and line start 101 in the
    // block give 31. With the caret in column 4, C_WrapCharX below becomes 34, its column counted
    // from the line's start.
    c.C_CurLineLeftCharIndex = c.C_CurMassCharIndex - c.C_CurLineTopMassCharIndex + 1;
    c.C_WrapCharX = c.C_CurMassCharIndexA - c.C_CurLineTopMassCharIndex;
    // The caret's line needs its block's text as well as its line flags: one read brings both.
    if (!c.C_CurLineChanged && c.C_CurCharY <= c.C_LastLine) DoLoadMassInfo(Editor, c.C_CurMassIndex);
    Editor->SetCurInfo();
    SetCurLine(Editor);
    // Has to be last, since it needs the line length that SetCurLine has just set.
    OverCharXFromWrap(c, c.C_CurCharX);
}

// Moves the caret along its row. Just the fields that depend on the column are updated, so the row
// fields must already be right.
void SetCurCharX(TCustomEditor* Editor, int32_t NewCharX, int64_t) {
    TCommonData& c = *Editor->FCommon;
    NewCharX = std::clamp(NewCharX, 0, MAX_CHAR_X);
    // Works by the difference to the old column and so must run before C_CurCharX is overwritten:
    // index 500 in column 3 becomes 505 for column 8.
    c.C_CurCharIndex += NewCharX - c.C_CurCharX;
    c.C_QWW_CurLineTopIndex = 0;
    c.C_QWW_CurCharX = 0;
    // Under quick wrap the column is also counted within the caret's row.
    int32_t rowTop = 0;
    if (QWW_CaretRowTopIndex(Editor, NewCharX, rowTop)) {
        c.C_QWW_CurLineTopIndex = rowTop;
        // Column 57 of a line whose shown row begins at 40 is column 17 of that row.
        c.C_QWW_CurCharX = NewCharX - rowTop;
    }
    c.C_CurCharX = NewCharX;
    c.C_CurMassCharIndexA = c.C_CurMassCharIndex + NewCharX;
    c.C_WrapCharX = c.C_CurMassCharIndexA - c.C_CurLineTopMassCharIndex;
    OverCharXFromWrap(c, NewCharX);
}

void SetCurCharY(TCustomEditor* Editor, int64_t Y, int64_t CharY) {
    TCommonData& c = *Editor->FCommon;
    // In a list or with line selection the caret may not go below the last line; otherwise
    // LimitLine sets the bound.
    const int64_t limit = c.C_IsList || c.C_ShowOption.Contains(soLineSelect) ? c.C_LastLine : LimitLine(&c);
    CharY = std::max<int64_t>(0, std::min(CharY, limit));
    // Chooses the kind of walk and is set directly before it, so that nothing in between can use
    // it up.
    c.C_CalcFlag = 3;
    SetCurCharYA(Editor, Y, CharY);
}

void SetCurCharYA(TCustomEditor* Editor, int64_t Y, int64_t CharY) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0) return;
    // An object rather than two assignments, so the flag is lowered on the early return as well.
    struct Setting {
        TCommonData& c;
        explicit Setting(TCommonData& cc) : c(cc) { c.C_CurCharYSetting = true; }
        ~Setting() { c.C_CurCharYSetting = false; }
    } setting(c);
    CalcTempInfoFromLine(Editor, CharY);
    if (!TempValid(c)) return;
    // The target block is made current just for the call that notes it as in use. The old index
    // then returns, because SetCurrentInfo may first have to write back the edit of the line being
    // left.
    const int32_t old = c.C_CurMassIndex;
    c.C_CurMassIndex = c.C_TempMassIndex;
    AddCurrentUsingStrMasses(&c);
    c.C_CurMassIndex = old;
    SetCurrentInfo(Editor, 0, Y);
    // While a selection is dragged the line-number ruler marks the row the caret reached.
    if (c.C_Selecting && CharY >= Editor->FVisibleFirstLine && CharY <= Editor->FVisibleLastLine)
        Editor->DrawVScaleFocus();
}

// The row must come first: placing it resets the column to 0, and the column is counted from the
// row's start.
void SetCurCharXY(TCustomEditor* Editor, int32_t ACharX, int64_t ACharY, int64_t Y) {
    SetCurCharY(Editor, Y, ACharY);
    SetCurCharX(Editor, ACharX, Y);
}

void SetCurCharXYA(TCustomEditor* Editor, int32_t ACharX, int64_t ACharY, bool DoShowCaret, int64_t Y) {
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines) return;
    SetCurCharXY(Editor, ACharX, ACharY, Y);
    if (!DoShowCaret) return;
    ShowCaretFromChar(Editor, Y);
    // FFixedPosX is the x that CalcCharPos aims for when a move gives none. It changes just when
    // the caret is shown, so silent placements leave the aim alone.
    Editor->FFixedPosX = Editor->FCurrentX;
    Editor->FCommon->C_CSV_FixedField = Editor->FCommon->C_CSV_CurrentField;
}

void SetCurCharXYB(TCustomEditor* Editor, int32_t X, int64_t Y, bool DoShowCaret) {
    // The row is needed first, since which column lies under X depends on the text of that row.
    const int64_t row = GetCharY(Editor, Y);
    SetCurCharXYA(Editor, GetCharX(Editor, X, row), row, DoShowCaret, Y);
}

void SetCurCharIndex(TCustomEditor* Editor, int64_t ACharIndex, int32_t AOverCharX, int64_t Y) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0) return;
    // ACharIndex includes the columns past the line end, so these are taken off to reach a real
    // character. Index 120 with 5 such columns looks up 115; in a row starting at 100 that is
    // column 15, and the caret ends in column 20.
    const int64_t target =
        std::clamp<int64_t>(ACharIndex - AOverCharX, 0, std::max<int64_t>(0, c.C_LastCharIndex));
    CalcTempInfoFromCharIndex(Editor, target);
    if (!TempValid(c)) return;
    const int32_t column = int32_t(std::clamp<int64_t>(target - c.C_TempLineTopCharIndex, 0, MAX_CHAR_X));
    SetCurrentInfo(Editor, 0, Y);
    SetCurCharX(Editor, AOverCharX + column, Y);
}

void SetCurCharIndexA(TCustomEditor* Editor, int64_t ACharIndex, int32_t AOverCharX, int64_t Y) {
    // The edit is stored before the walk, so that the walk sees the line as it now is.
    Editor->SetCurLineToStrMass();
    SetCurCharIndex(Editor, ACharIndex, AOverCharX, Y);
}

void SetCurCharIndexB(TCustomEditor* Editor, int64_t ACharIndex, int32_t AOverCharX, int64_t Y) {
    TCommonData& c = *Editor->FCommon;
    c.C_CalcFlag = c.C_CurCharY > c.C_LastLine ? 1 : 2;
    SetCurCharIndex(Editor, ACharIndex, AOverCharX, Y);
}

namespace {

// The caret column from pixel X on Pane's caret row, stored with SetCurCharX.
void ColumnFromX(TCustomEditor* Pane, int32_t X) {
    TCommonData& c = *Pane->FCommon;
    // Below the last line there are no characters to measure, so the column is counted in cells: X
    // 87 with margin 7 and width 8 gives 10. A width of 0 gives column 0.
    if (c.C_CurCharY > c.C_LastLine) {
        SetCurCharX(Pane, c.C_SpaceWidthA > 0 ? (X - Pane->FMarginXA) / c.C_SpaceWidthA : 0);
        return;
    }
    int32_t start = 1;
    const QStringView text = CaretRowText(c, start);
    const TCharXInfo info = GetCharXInfoA(Pane, text, start, Pane->FMarginXA, X);
    c.C_CSV_CurrentField = info.FieldIndex;
    int32_t column = info.CharX;
    // A row that wraps has no place behind its last character: there the next row begins. With
    // start 21 and last 40 the column is limited to 19.
    if (c.C_WordWrap && !text.isEmpty()) {
        bool atLineEnd = true;
        const int32_t last = RowLastIndex(Pane, text, start, atLineEnd);
        if (!atLineEnd) column = std::min(column, last - start);
    }
    SetCurCharX(Pane, column);
}

} // namespace

// SetX and SetY tell which coordinate the caller really gives. A pane of a split control that was
// also the active one before takes both in any case.
void CalcCharPos(TCustomEditor* Editor, int32_t X, bool SetX, bool SetY, int64_t Y) {
    TCommonData& c = *Editor->FCommon;
    const bool inControl = Editor->FEditorType != 0;
    const bool wasActive = inControl && Editor->FEditorType == c.C_PreActiveEditorType;
    // Quick word wrap: the character under X on the row shown at Y (else on the caret's row).
    if (c.C_DoQuickWordWrap && (SetX || SetY || wasActive)) {
        // With neither a given Y nor such a pane, the caret's present y selects the row. The clamp
        // keeps the value within 32 bits for the call.
        const int64_t y = SetY || wasActive ? Y : Editor->FCurrentY;
        QWW_MoveCaretToXY(Editor, X, int32_t(std::clamp<int64_t>(y, INT32_MIN / 2, INT32_MAX / 2)));
        return;
    }
    if (SetY || wasActive) {
        int64_t row = GetCharY(Editor, Y);
        if (c.C_MouseDowned || !c.C_CursorOption.Contains(coFreeCursor_Vert))
            row = std::min(row, LimitLine(&c));
        SetCurCharY(Editor, Y, row);
    }
    // Comes after the row is set, because ColumnFromX reads the text of the caret's row.
    if (SetX || wasActive) {
        ColumnFromX(Editor, X);
    } else if (inControl) {
        // FFixedPosX is read against the left margin of the pane that was active before, which may
        // be scrolled differently from this one. Without such a pane this one's margin serves.
        TCustomEditor* pre = nullptr;
        if (auto* box = qobject_cast<TEditors*>(Editor->FParentEditor);
            box && c.C_PreActiveEditorType >= 1 && c.C_PreActiveEditorType <= 4)
            pre = box->FEditor[c.C_PreActiveEditorType];
        ColumnFromX(pre ? pre : Editor, Editor->FFixedPosX);
    }
}

void CalcCaretPosFromXY(TCustomEditor* Editor, int32_t X, int64_t Y, bool DoModify) {
    const TCommonData& c = *Editor->FCommon;
    // Keeps the point inside the visible text, one cell from the right edge and, below, one row
    // from the bottom. The outer max lets the left and top margins win in a pane too small for
    // both limits.
    X = std::max(Editor->FMarginX, std::min(X, Editor->FClientWidth - int32_t(c.C_SpaceCharWidth)));
    Y = std::max<int64_t>(Editor->FMarginY, std::min<int64_t>(Y, Editor->FClientHeight - c.C_LineHeight - 1));
    // A click to the right of the wrap border is taken as a click on the end of that row.
    if (c.C_WordWrap && X > Editor->FMarginXA + c.C_WordWrapPos + 1)
        X = GetLineEnd(Editor, GetCharY(Editor, Y)) + Editor->FMarginXA;
    CalcCharPos(Editor, X, true, true, Y);
    CalcCaretPosFromChar(Editor, DoModify, Y);
}

void CalcCaretPosFromChar(TCustomEditor* Editor, bool DoModify, int64_t) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_CurCharY < 0 || c.C_CurCharY > c.C_LastLine) {
        Editor->FCurrentX = c.C_CurCharX * c.C_SpaceWidthA + Editor->FMarginXA;
    } else {
        int32_t start = 1;
        const QStringView text = CaretRowText(c, start);
        int32_t column = c.C_CurCharX;
        // With DoModify the column is pulled back onto the row, unless the row ends with a line
        // end and the cursor may move freely past it. The limit is last - start, the column of the
        // last unit: for 1 to 11 that is 10, just in front of it.
        if (DoModify && !text.isEmpty()) {
            bool atLineEnd = true;
            const int32_t last = RowLastIndex(Editor, text, start, atLineEnd);
            const bool free = last >= 1 && last <= text.size() && IsLineEndOrEOF(text[last - 1].unicode()) &&
                              IsFreeCursor_Horz(Editor);
            if (!free) {
                if (column < last - start)
                    c.C_CurOverCharX = 0;
                else
                    column = std::max(0, last - start);
            }
        }
        Editor->FCurrentX = GetPosXA(Editor, text, start, column, true);
        // The corrected column is stored through SetCurCharX, so that the document and block
        // indexes follow it.
        SetCurCharX(Editor, column);
    }
    Editor->FCurrentY = GetPosY(Editor, c.C_CurCharY);
    QWW_CalcCaretPos(Editor);
    // Reads FCurrentX and so has to follow everything above that sets it.
    SetCurIndex(Editor);
}

void SetCurIndex(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    const int32_t before = c.C_CurIndex;
    c.C_CurPosX = Editor->FCurrentX - Editor->FMarginXA;
    // The cell under the caret, counted from the start of the text: x 95 with margin 7 and cells
    // of 8 is cell 11. A cell width of 0, before the metrics are known, gives 0.
    c.C_CurIndex = c.C_SpaceCharWidth > 0 ? c.C_CurPosX / c.C_SpaceCharWidth : 0;
    // The column ruler's mark leaves the cell the caret left. The previous x stays as the caret
    // display last saw it, so the vertical line cursor can still be erased where it was drawn.
    if (before != c.C_CurIndex) {
        c.C_PreIndex = before;
        Editor->DrawHScaleFocus(true);
    }
}

// The old flags are saved before any exit, so C_PreInfo is refreshed even when C_CurInfo stays as
// it was for lack of a block or a matching row.
void SetCurInfoA(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    c.C_PreInfo = c.C_CurInfo;
    if (c.C_CurCharY > c.C_LastLine) {
        c.C_CurInfo = LI_LINE;
        return;
    }
    if (!c.C_Lines || c.C_CurMassIndex < 0 || c.C_CurMassIndex >= c.C_Lines->Count()) return;
    PStrMass m = c.C_Lines->Get(c.C_CurMassIndex);
    // Line flags are loaded on demand; an empty list means that they have not been read for this
    // block.
    if (m->LineInfo.empty()) DoLoadMassLineInfo(Editor, c.C_CurMassIndex);
    if (c.C_CurMassLine >= 0 && size_t(c.C_CurMassLine) < m->LineInfo.size())
        c.C_CurInfo = m->LineInfo[size_t(c.C_CurMassLine)];
}

// Fills C_CurLineStr with the whole logical line and C_CurLineLen with the length of the caret's
// row, which differ when the line wraps.
void SetCurLine(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    auto rowLength = [&](QStringView text, int32_t start) {
        bool atLineEnd = true;
        const int32_t last = RowLastIndex(Editor, text, start, atLineEnd);
        return std::max(0, std::min<int32_t>(last, int32_t(text.size())) - start + 1);
    };
    // The buffer is newer than the block here. Reading the line again would lose the edit, so just
    // the row length is worked out anew.
    if (c.C_CurLineChanged) {
        c.C_CurLineLen = c.C_WordWrap && c.C_CurCharY <= c.C_LastLine
                             ? rowLength(QStringView(c.C_CurLineStr), c.C_CurLineLeftCharIndex)
                             : c.C_CurLineStrLen;
        return;
    }
    if (!c.C_Lines || c.C_CurMassIndex < 0 || c.C_CurMassIndex >= c.C_Lines->Count()) return;
    // The caret block stays resident while it is the caret's.
    DoLoadMassInfo(Editor, c.C_CurMassIndex);
    AddCurrentUsingStrMasses(&c);
    c.C_CurPStrMass = c.C_Lines->Get(c.C_CurMassIndex);
    c.C_CurMassStr = &c.C_CurPStrMass->MassStr;
    const QString& s = *c.C_CurMassStr;
    c.C_CurLineStr.clear();
    if (c.C_CurCharY <= c.C_LastLine && c.C_CurLineTopMassCharIndex >= 1 &&
        c.C_CurLineTopMassCharIndex <= s.size()) {
        const int32_t end = std::min<int32_t>(
            GetLineEndCharIndex(s, c.C_CurLineTopMassCharIndex, int32_t(s.size())), int32_t(s.size()));
        // The line-end code is part of the line: units 101 to 112 of the block give 12 characters.
        // Below the last line the string stays empty.
        c.C_CurLineStr = s.mid(c.C_CurLineTopMassCharIndex - 1, end - c.C_CurLineTopMassCharIndex + 1);
    }
    c.C_CurLineStrLen = int32_t(c.C_CurLineStr.size());
    c.C_CurLineLen = c.C_WordWrap && c.C_CurCharY <= c.C_LastLine
                         ? rowLength(QStringView(s), c.C_CurMassCharIndex)
                         : c.C_CurLineStrLen;
    c.C_PreLinestrLen = c.C_CurLineStrLen;
}

// Cuts the edited line into rows again and puts the caret on the row that holds C_WrapCharX, its
// column from the line's start. Any change in the number of rows is then passed on to the block
// and the document.
void SetCurLineInfo(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    const int32_t len = std::max(0, std::min<int32_t>(c.C_CurLineStrLen, int32_t(c.C_CurLineStr.size())));
    const QStringView text = QStringView(c.C_CurLineStr).left(len);
    // Read first, because C_CurCharX is overwritten below and is counted anew from this value.
    const int32_t w = c.C_WrapCharX;
    const TLineInfos edited = c.C_CurInfo & LI_BIT(liEdited);
    c.C_PreLineCount = c.C_CurLineCount;
    c.C_CurLineInfo.clear();
    c.C_CurLinePos.clear();
    c.C_CurLineIndex = 0;
    c.C_CurLineLeftCharIndex = 1;
    c.C_CurLineCurLen = len;
    c.C_CurCharX = w;
    c.C_CurOverCharX = 0;
    // Rows as (first, last) buffer indices; without word wrap the line is one row.
    bool placed = false;
    // w counts from 0 and first from 1: w 25 on a row starting at 21 is column 5.
    auto placeOn = [&](int32_t row, int32_t first, int32_t last) {
        c.C_CurLineIndex = row;
        c.C_CurLineLeftCharIndex = first;
        c.C_CurLineCurLen = std::max(0, last - first + 1);
        c.C_CurCharX = w - first + 1;
        placed = true;
    };
    int32_t first = 1;
    for (int32_t row = 0;; ++row) {
        int32_t last = len;
        if (c.C_WordWrap && first <= len) {
            bool le = false;
            last = GetWordWrapIndex(Editor, text, first, len, le);
            // A cut that cannot be used makes the rest of the line one row. This also ensures that
            // first grows with each round, so the loop ends.
            if (last < first || le || last > len) last = len;
        }
        const bool lineEnd = last >= len;
        // The first row is marked as following a line end and the last as ending the line; a line
        // of one row gets both marks. The edited mark goes to every row.
        c.C_CurLineInfo.push_back(
            TLineInfos((row == 0 ? LI_BIT(liPreLineEnd) : 0) | edited | (lineEnd ? LI_BIT(liLineEnd) : 0)));
        c.C_CurLinePos.push_back(first);
        if (!placed && last >= w) {
            // A caret just after a wrapped row's last character begins the next row.
            if (w == last && !lineEnd) {
                // The next row has not been cut yet, so its length is a provisional 1, put right
                // in the following round. With rows 1 to 20 and 21 to 35, w 20 lands on the second
                // row in column 0.
                placeOn(row + 1, last + 1, last + 1);
                c.C_CurCharX = 0;
                c.C_FirstEdited = true;
            } else {
                placeOn(row, first, last);
            }
        } else if (placed && row == c.C_CurLineIndex && row > 0 && c.C_CurLineLeftCharIndex == first) {
            c.C_CurLineCurLen = last - first + 1; // the row the caret was moved onto
        }
        if (lineEnd) break;
        first = last + 1;
    }
    const int32_t count = int32_t(c.C_CurLineInfo.size());
    if (!placed || c.C_CurLineIndex >= count) {
        // A caret past the line's last row stands on that row.
        const int32_t lastFirst = c.C_CurLinePos.back();
        placeOn(count - 1, lastFirst, len);
    }
    c.C_CurLineCount = count;
    c.C_CurCharY = c.C_CurLineTopCharY + c.C_CurLineIndex;
    c.C_CurMassLine = c.C_CurLineTopMassLine + c.C_CurLineIndex;
    // The in-block row start follows the row the caret now stands on.
    c.C_CurMassCharIndex = c.C_CurLineTopMassCharIndex + c.C_CurLineLeftCharIndex - 1;
    c.C_CurMassCharIndexA = c.C_CurMassCharIndex + c.C_CurCharX;
    // Can be negative: a line that shrinks from 3 rows to 2 gives -1, and both counts go down with
    // it.
    const int32_t gained = count - c.C_PreLineCount;
    if (c.C_CurPStrMass) c.C_CurPStrMass->LineCount += gained;
    c.C_LastLine += gained;
    SetCurLineInfoToStrMass(Editor);
    // The block now holds the line's new rows: a later write-back replaces these, not the old ones.
    c.C_PreLineCount = c.C_CurLineCount;
    // The last unit of the line in block positions: a line starting at 101 with 12 units ends at
    // 112.
    c.C_CurLineEndMassCharIndex = c.C_CurLineTopMassCharIndex + c.C_CurLineStrLen - 1;
    c.C_CurLineLen = c.C_CurLineCurLen;
}

// Scrolls the pane when the position is out of view or close to the lower or right edge, and
// leaves the scroll offsets alone otherwise.
void ShowPos(TCustomEditor* Editor, int32_t ACharX, int64_t ACharY, int32_t WordWidth) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    e->SetScrollEditor();
    ACharX = std::max(0, ACharX);
    ACharY = std::max<int64_t>(0, ACharY);
    // The distance from the top at which the row is to appear, half the pane's height or a
    // quarter, so that some lines before it are seen too.
    const int64_t part = e->FClientHeight / (c.C_CursorOption.Contains(coShowPosCenterLine) ? 2 : 4);
    if (c.C_DoQuickWordWrap) {
        // The caret's row is what is shown, by rows.
        QWW_ShowCaretRowAt(e, int32_t(part));
    } else {
        const int64_t y = GetPosY(e, ACharY);
        const int64_t rowTop = ACharY * c.C_LineHeight; // the row's y without scrolling, from FMarginY
        if (y < e->FMarginY)
            SetScrollY(e, rowTop - part, e->FCurrentScrollY);
        else if (y + 3 * c.C_LineHeight > e->FClientHeight)
            SetScrollY(e, rowTop + e->FMarginY - part - c.C_LineHeight, e->FCurrentScrollY);
    }
    // Uses the caret's own row and column under quick wrap and the arguments otherwise, so the
    // caller has to place the caret first for the quick wrap case.
    const int32_t x = c.C_DoQuickWordWrap ? QWW_GetPosX(e, c.C_CurCharX, c.C_CurCharY, true)
                                          : GetPosX(e, ACharX, ACharY, true);
    // Free of the scroll offset, as a scroll position must be. With offset 800, a WordWidth of 10
    // and cells of 8, scrolling left goes to 720, which leaves ten cells in view before the
    // position.
    const int32_t offset = x - e->FMarginXA;
    const int32_t cells = WordWidth * c.C_SpaceCharWidth;
    if (x < e->FMarginX)
        SetScrollX(e, offset - cells, e->FCurrentScrollX);
    else if (x + 3 * c.C_SpaceCharWidth > e->FClientWidth)
        SetScrollX(e, e->FMarginX + offset - e->FClientWidth + cells, e->FCurrentScrollX);
}

// The horizontal half of ShowPos for the caret itself. Its x is worked out from the present text
// and column rather than taken from FCurrentX, and M is the number of cells to leave beside it.
void ShowCurCharX(TCustomEditor* Editor, int32_t M) {
    TCommonData& c = *Editor->FCommon;
    Editor->SetScrollEditor();
    int32_t x = 0;
    if (c.C_DoQuickWordWrap) {
        x = QWW_GetPosX(Editor, c.C_CurCharX, c.C_CurCharY, true);
    } else if (c.C_CurCharY > c.C_LastLine) {
        x = c.C_CurCharX * c.C_SpaceWidthA + Editor->FMarginXA;
    } else {
        int32_t start = 1;
        const QStringView text = CaretRowText(c, start);
        x = GetPosXA(Editor, text, start, c.C_CurCharX, true);
    }
    const int32_t offset = x - Editor->FMarginXA;
    const int32_t cells = M * c.C_SpaceCharWidth;
    if (x < Editor->FMarginX)
        SetScrollX(Editor, offset - cells, Editor->FCurrentScrollX);
    else if (x + 2 * c.C_SpaceCharWidth > Editor->FClientWidth)
        SetScrollX(Editor, Editor->FMarginX + offset - Editor->FClientWidth + cells, Editor->FCurrentScrollX);
}

// Puts the caret at one end of the selection, or of the found word when nothing is selected; with
// neither it does nothing. IsForward picks the smaller index.
void MoveCursorSelect(TCustomEditor* Editor, bool IsForward) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0) return;
    int64_t a = 0, b = 0;
    if (c.C_SelectType != stNone) {
        // Columns past the line end are taken off, since they have no character of their own. The
        // start may lie behind the stop, which is why min and max choose the end below.
        a = c.C_SelStartCharIndex - c.C_SelStartOverCharX;
        b = c.C_SelStopCharIndex - c.C_SelStopOverCharX;
    } else if (c.C_ProperSearched) {
        a = c.C_ProperSearchedCharIndex;
        b = a + c.C_ProperSearchedLen;
    } else {
        return;
    }
    Editor->SetCurLineToStrMass();
    Editor->SetLastEditInfo();
    MoveCurCharIndex(Editor, IsForward ? std::min(a, b) : std::max(a, b), 0, 1);
    MoveCursor(Editor);
}

void MoveCurCharIndex(TCustomEditor* Editor, int64_t ACharIndex, int32_t AOverCharX, uint8_t ACalcFlag) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0) return;
    // Writing the buffer back walks itself: the walk kind applies to the placement after it.
    e->SetCurLineToStrMass();
    c.C_CalcFlag = ACalcFlag;
    SetCurCharIndex(e, ACharIndex, AOverCharX);
    if (c.C_DoQuickWordWrap) QWW_MoveCurCharIndex(e, ACharIndex, AOverCharX, ACalcFlag);
    MoveCurrentB(e);
}

// Finishes a move: the caret's x becomes the one later vertical moves aim for. It is read after
// ShowCaretFromChar, so that it is the x of the caret as shown.
void AfterMove(TCustomEditor* Editor) {
    ShowCaretFromChar(Editor, -1);
    Editor->FFixedPosX = Editor->FCurrentX;
    Editor->FCommon->C_CSV_FixedField = Editor->FCommon->C_CSV_CurrentField;
}

void AfterEdit(TCustomEditor* Editor) {
    AfterMove(Editor);
    ShowCurCharX(Editor, 10);
    // A pane without the focus is told of the new position here.
    if (!Editor->hasFocus()) Editor->CaretPosChanged();
}

void MoveCurrentA(TCustomEditor* Editor, int32_t AIndex, int64_t ALine) {
    TCustomEditor* e = Editor->CurrentEditor();
    if (!e->FCommon->C_Lines || e->FCommon->C_Lines->Count() == 0) return;
    if (e->FCommon->C_DoQuickWordWrap) {
        // ALine is a logical line; the caret goes to the row holding AIndex.
        QWW_MoveCurrentA(e, AIndex, ALine);
        e->FFixedPosX = int32_t(e->FCurrentX);
        return;
    }
    SetCurCharXY(e, AIndex, ALine);
    // Takes the stored column and row instead of the arguments, since placing the caret may have
    // limited them.
    ShowPos(e, e->FCommon->C_CurCharX, e->FCommon->C_CurCharY, 0);
    AfterMove(e);
}
