/*
 * Changes the document's blocks and keeps the document totals in step with the counts of each
 * block. DeleteFileEndSpaceLine works backwards from the last block, hands wholly blank blocks to
 * DeleteLinesItem and trims the first one that still holds text. DeleteLinesItem leaves the caret
 * alone, so its caller must set the caret afterwards, as DeleteFileEndSpaceLine does. InsertText
 * goes through InsertCurLine piece by piece, and Inputable only switches the input state.
 */
#include "Editors_SmallEdits.h"

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_BlockEdit.h"
#include "Editors_MassOpe.h"

#include <algorithm>
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"

void InsertText(TCustomEditor* Editor, const QString& Text) {
    if (!Editor || !Editor->FCommon || Text.isEmpty()) return;
    // Each piece is collected in a string that grows as needed (no fixed-size buffer).
    QString piece;
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = Text.at(i).unicode();
        // CR LF becomes the single code LEC_CRLF and the LF is skipped, but u still holds the CR,
        // so the test below ends the piece. "a", CR, LF, "b" is thus inserted as "a" with
        // LEC_CRLF, then "b".
        if (u == LEC_CR && i + 1 < n && Text.at(i + 1).unicode() == LEC_LF) {
            piece.append(QChar(LEC_CRLF));
            ++i;
        } else {
            piece.append(QChar(u));
        }
        if (u == LEC_CR || u == LEC_LF) {
            InsertCurLine(Editor, piece, true, true, true);
            piece.clear();
        }
    }
    // The rest has no line end, hence the false as last argument. A text that ends in a line end
    // leaves nothing here.
    if (!piece.isEmpty()) InsertCurLine(Editor, piece, true, true, false);
    MoveCurrentA(Editor, Editor->FCommon->C_CurCharX, Editor->FCommon->C_CurCharY);
}

void Inputable(TCustomEditor* Editor, uint8_t InputType) {
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    c.C_ScanfType = InputType;
    switch (InputType) {
    case 0:
        c.C_ScanfStarted = false;
        c.C_EditOption.Exclude(eoCanInput);
        c.C_ReadOnly = true;
        break;
    case 1:
    case 2:
        c.C_ScanfStarted = true;
        c.C_EditOption.Include(eoCanInput);
        c.C_ReadOnly = false;
        // The start of the input is the caret's index on entry, so it is stored before the caret
        // is moved.
        c.C_ScanfStartCharIndex = c.C_CurCharIndex;
        MoveCurrentA(Editor, c.C_CurCharX, c.C_CurCharY);
        Editor->setFocus();
        break;
    case 3:
        c.C_ScanfStarted = true;
        c.C_EditOption.Exclude(eoCanInput);
        c.C_ReadOnly = true;
        Editor->setFocus();
        break;
    default:
        break;
    }
    // Runs for unknown types too, so the effective state follows C_ReadOnly and C_CSV_Key_Mode
    // after each call.
    c.C_IsReadOnly = c.C_ReadOnly || c.C_CSV_Key_Mode;
}

void NewFile(TCustomEditor* Editor) {
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    CaretHide(Editor);
    c.C_FileNamed = false;
    c.C_CurrentFileName.clear();
    c.C_LineEndPosMax = 0;
    c.C_LastCharIndex = 0;
    c.C_LastReturnCharY = 0;
    c.C_CurLineChanged = false;
    c.C_Lines->Clear();
    c.C_CurrentUsingStrMasses.clear();
    // Both refer to the caret's block, which has just left the list, so they are cleared before
    // anything looks at the caret again.
    c.C_CurPStrMass = nullptr;
    c.C_CurMassStr = nullptr;
    Editor->SetFileEndMark();
    // The caret's block went with the list: the caret goes to the new block.
    c.C_CurMassIndex = 0;
    SetCurCharIndex(Editor, 0, 0);
}

void SetEdited(TMassInfos& MassInfo, bool Edited) {
    if (Edited)
        MassInfo |= MI_BIT(miEdited);
    else
        MassInfo &= TMassInfos(~MI_BIT(miEdited));
}

void DeleteLinesItem(TCustomEditor* Editor, int32_t Index) {
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines) return;
    TCommonData& c = *Editor->FCommon;
    if (Index < 0 || Index >= c.C_Lines->Count()) return;
    PStrMass m = c.C_Lines->Get(Index);
    // The totals are reduced while the block is still in the list, because its counts are read
    // through m.
    c.C_LastCharIndex -= m->CharCount;
    c.C_LastLine -= m->LineCount;
    c.C_LastReturnCharY -= m->ReturnCount;
    c.C_Lines->Delete(Index);
}

void DeleteFileEndSpaceLine(TCustomEditor* Editor, bool DoInvalid) {
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines || Editor->FCommon->C_Lines->Count() == 0)
        return;
    TCommonData& c = *Editor->FCommon;
    Editor->SetCurLineToStrMass();
    // Kept before any block or row goes, as the repaint at the end needs the old last row.
    const int64_t oldLast = c.C_LastLine;
    for (;;) {
        const int32_t index = c.C_Lines->Count() - 1;
        TMassLoadScope scope(Editor, index);
        PStrMass m = scope.Mass();
        if (!m || m->MassStr.isEmpty()) return;
        // The block's last character (the end mark, or the line end of a block that became the
        // last) is where the end mark stands afterwards; blanks and line ends before it go.
        const QString& s = m->MassStr;
        const int32_t slot = int32_t(s.size()) - 1;
        int32_t keep = slot;
        while (keep > 0) {
            const char16_t u = s.at(keep - 1).unicode();
            if (!IsMassLineEnd(u) && u != u' ' && u != u'\t') break;
            --keep;
        }
        // Nothing but blanks stands before the last character, so the whole block goes and the
        // loop takes the one before it. Block 0 is never removed; it is cut down to the end mark
        // alone.
        if (keep == 0 && index > 0) {
            DeleteLinesItem(Editor, index);
            continue;
        }
        // Line ends are counted before the text is cut. With "ab", blank, CR and end mark, slot is
        // 4 and keep is 2, so dropped is 1, the new size is 3 and the totals lose 2 characters and
        // 1 line end.
        int32_t dropped = 0;
        for (int32_t i = keep; i < slot; ++i)
            if (IsMassLineEnd(s.at(i).unicode())) ++dropped;
        const int32_t oldSize = int32_t(s.size());
        m->MassStr.truncate(keep);
        m->MassStr.append(QChar(EOF_CHAR));
        m->CharCount = int32_t(m->MassStr.size());
        c.C_LastCharIndex -= oldSize - m->CharCount;
        m->ReturnCount -= dropped;
        c.C_LastReturnCharY -= dropped;
        // The rows from the first dropped logical line on go.
        int32_t rows = m->LineCount;
        // ReturnCount is already reduced here. If it fell from 3 to 2, the third row marked
        // liPreLineEnd is the first to go, and rows becomes its index.
        for (int32_t k = 0, seen = 0; k < m->LineCount; ++k)
            if ((m->LineInfo[size_t(k)] & LI_BIT(liPreLineEnd)) && ++seen > m->ReturnCount) {
                rows = k;
                break;
            }
        c.C_LastLine -= m->LineCount - rows;
        m->LineCount = rows;
        m->LineInfo.resize(size_t(rows));
        if (!m->LineInfo.empty()) m->LineInfo.back() |= LI_BIT(liLineEnd);
        // Under word wrap the last kept line lost its blanks and now ends in the end mark: its
        // rows are cut again from its text.
        RewrapMassLines(Editor, index, m->CharCount, m->CharCount);
        MassChanged(m);
        c.C_StrMassInfoChanged = true;
        Q_ASSERT(m->CharCount == m->MassStr.size() && m->LineCount == int32_t(m->LineInfo.size()));
        break;
    }
    // A caret behind the new end goes to the end mark without overhang; one still inside keeps its
    // index and overhang.
    if (c.C_CurCharIndex > c.C_LastCharIndex || c.C_CurCharY > c.C_LastLine) {
        SetCurCharIndex(Editor, c.C_LastCharIndex, 0);
        ShowCaretFromChar(Editor, -1);
    } else {
        SetCurCharIndex(Editor, c.C_CurCharIndex, c.C_CurOverCharX);
    }
    if (DoInvalid) {
        Editor->PartialInvalidate(0, -1, std::min(oldLast, c.C_LastLine), -1);
        Editor->VScaleInvalidate(std::min(oldLast, c.C_LastLine), -1);
    }
}

void DeleteLineEndSpace(TCustomEditor* Editor, int64_t First, int64_t Last) {
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines || Editor->FCommon->C_Lines->Count() == 0)
        return;
    TCommonData& c = *Editor->FCommon;
    if (First > Last) std::swap(First, Last);
    if (First > c.C_LastLine) return;
    Last = std::min(Last, c.C_LastLine);
    const int32_t x = c.C_CurCharX;
    const int64_t y = c.C_CurCharY;
    // The caret visits the start of First and returns, so its old position has to be read
    // beforehand.
    MoveCurrentA(Editor, 0, First);
    MoveCurrentA(Editor, x, y);
    Editor->PartialInvalidate(0, -1, First, Last);
}
