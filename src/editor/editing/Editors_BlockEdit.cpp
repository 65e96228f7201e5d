/*
 * Edits text directly in the document's blocks (TStrMass) and keeps rows, totals, caret and
 * repaint in step. InsertCurLine and the block path of DeleteCurLine write the line buffer back,
 * edit the block, cut its rows again with RewrapMassLines, place the caret and end in
 * FinishBlockEdit. A single replacement runs from DrawReplaceStrA into ReplaceStrMass;
 * ReplaceStrMassRun does many in one pass for unwrapped text. They share the row flags in
 * LineInfo: liPreLineEnd marks a row that begins a logical line, liLineEnd one that ends it. Where
 * a block's LineCount, CharCount or ReturnCount changes here, the matching document total moves by
 * the same amount.
 */
#include "Editors_BlockEdit.h"

#include <algorithm>
#include <limits>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_CursorKeys.h"
#include "Editors_LineBuffer.h"
#include "Editors_MassOpe.h"
#include "Editors_QuickWrap.h"
#include "Search_Datas.h"
#include "editor/view/Editors_Accent.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Invalid.h"
#include "editor/view/Editors_LineBreak.h"
#include "editor/view/Editors_Walk.h"

// Works on whole logical lines: it widens From back to the start of its line, collects the new
// rows for each line up to To, and swaps them for the old rows in one go at the end. Without word
// wrap, or for a block without text or rows, it changes nothing.
void RewrapMassLines(TCustomEditor* e, int32_t massIndex, int32_t from, int32_t to) {
    TCommonData& c = *e->FCommon;
    if (!c.C_WordWrap || !c.C_Lines || massIndex < 0 || massIndex >= c.C_Lines->Count()) return;
    TMassLoadScope scope(e, massIndex);
    PStrMass m = scope.Mass();
    if (!m || m->MassStr.isEmpty() || m->LineInfo.empty()) return;
    const QString& s = m->MassStr;
    const int32_t n = int32_t(s.size());
    from = std::clamp(from, 1, n);
    to = std::clamp(to, from, n);
    // Positions count from 1, so the character before pos is s.at(pos - 2). With a line end as
    // third character, from = 5 walks back to pos = 4, the first character of the second line.
    int32_t pos = from;
    while (pos > 1 && !IsMassLineEnd(s.at(pos - 2).unicode()))
        --pos;
    // The number of line ends before pos is the index of the logical line within the block, which
    // the row search below needs.
    int32_t line = 0;
    for (int32_t i = 1; i < pos; ++i)
        if (IsMassLineEnd(s.at(i - 1).unicode())) ++line;
    int32_t row = 0;
    for (int32_t seen = -1; row < m->LineCount; ++row)
        if ((m->LineInfo[size_t(row)] & LI_BIT(liPreLineEnd)) && ++seen == line) break;
    if (row >= m->LineCount) return;
    std::vector<TLineInfos> rows;
    int32_t oldRows = 0;
    for (;;) {
        // end stops on the line end itself, on EOF_CHAR or on the block's last character, so the
        // line's closing character belongs to its last row.
        int32_t end = pos;
        while (end < n && !IsMassLineEnd(s.at(end - 1).unicode()) && s.at(end - 1).unicode() != EOF_CHAR)
            ++end;
        // LineInfo still holds the old rows here, so row + oldRows is where this logical line used
        // to begin. Its edited mark passes to all of its new rows; a line with no old row counts
        // as edited.
        const int32_t k = row + oldRows;
        const TLineInfos edited =
            k < m->LineCount ? (m->LineInfo[size_t(k)] & LI_BIT(liEdited)) : LI_BIT(liEdited);
        // The first old row of the line is counted without a test, because it carries liPreLineEnd
        // itself; the count then runs up to the next row with that flag.
        do {
            ++oldRows;
        } while (row + oldRows < m->LineCount &&
                 !(m->LineInfo[size_t(row + oldRows)] & LI_BIT(liPreLineEnd)));
        int32_t first = pos;
        for (bool top = true;; top = false) {
            bool le = false;
            int32_t last = GetWordWrapIndex(e, s, first, end, le);
            // A wrap position outside first .. end is replaced by end, so the loop moves forward
            // each turn and cannot run past the line.
            if (last < first || last > end) last = end;
            const bool ends = le || last >= end;
            rows.push_back(
                TLineInfos((top ? LI_BIT(liPreLineEnd) : 0) | (ends ? LI_BIT(liLineEnd) : 0) | edited));
            if (ends) break;
            first = last + 1;
        }
        // Goes on while To lies beyond this line and both text and old rows are left. A To inside
        // the line just cut ends the loop.
        if (end >= to || end >= n || row + oldRows >= m->LineCount) break;
        pos = end + 1;
    }
    // Only now are the old rows dropped, since the loop above read their flags and bounds. Three
    // old rows and five new ones give gained = 2, added to the block and to the document total
    // alike.
    auto at = m->LineInfo.begin() + row;
    m->LineInfo.erase(at, at + oldRows);
    m->LineInfo.insert(m->LineInfo.begin() + row, rows.begin(), rows.end());
    const int32_t gained = int32_t(rows.size()) - oldRows;
    m->LineCount += gained;
    c.C_LastLine += gained;
    MassChanged(m);
    Q_ASSERT(m->LineCount == int32_t(m->LineInfo.size()));
}

namespace {

// Change marks, the panes and the repaint after a block edit that began on row PreRow.
void FinishBlockEdit(TCustomEditor* e, int64_t preRow, int64_t preLast, int64_t preReturns) {
    TCommonData& c = *e->FCommon;
    c.C_TextChanged = true;
    // These two flags compare the totals with the values the caller saved before its edit; the end
    // of the repaint range below depends on them.
    c.C_LastLineChanged = preLast != c.C_LastLine;
    c.C_LastReturnChanged = preReturns != c.C_LastReturnCharY;
    e->ModifyVisibleFirstInfo(std::max<int64_t>(0, preRow - 1), c.C_LastLine - preLast, c.C_CurReturnCharY,
                              c.C_LastReturnCharY - preReturns);
    // The caret has been placed already, so the smaller and the larger of preRow and C_CurCharY
    // cover both its old and its new row. Once the number of rows or logical lines has changed,
    // everything below has shifted, and the repaint runs to the end.
    const int64_t from = e->InvalidStartCharY(std::min(preRow, c.C_CurCharY));
    const int64_t to =
        c.C_LastLineChanged || c.C_LastReturnChanged ? INVALID_TO_END : std::max(preRow, c.C_CurCharY);
    e->VScaleInvalidate(from, to);
    e->PartialInvalidate(0, -1, from, to);
}

} // namespace

// S goes in one of three ways: overwriting, inserting with line ends, or plain inserting. Empty
// text or a document without blocks is left alone before any flag is set.
void InsertCurLine(TCustomEditor* Editor, const QString& S, bool Insert, bool DoMove, bool IsReturn) {
    TCustomEditor* e = Editor;
    TCommonData& c = *e->FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0 || S.isEmpty()) return;
    c.C_ShortTextChanged = true;
    c.C_OverWriteStr.clear();
    e->SetCurLineToStrMass();
    if (c.C_CurPStrMass) MassChanged(c.C_CurPStrMass);
    // The old row and totals must be read before the first edit call, because FinishBlockEdit
    // works out from them how far the document grew.
    const int64_t preRow = c.C_CurCharY, preLast = c.C_LastLine, preReturns = c.C_LastReturnCharY;
    const bool below = c.C_CurCharY > c.C_LastLine;
    ModifyInsertCurLine(e, true, false);
    e->SetCurLineToStrMass();
    // Taken after the buffer is written back and before the text goes in, so RewrapMassLines and
    // the caret start from the place of insertion, whatever the insert calls do to the
    // current-line fields.
    const int64_t at = c.C_CurCharIndex;
    const int32_t massIndex = c.C_CurMassIndex, massPos = c.C_CurMassCharIndexA;
    if (c.C_UseAccentRange && c.C_CurPStrMass)
        CheckAccentRangePos(e, c.C_CurPStrMass->MassStr, massPos, at, c.C_CurCharY, S, int32_t(S.size()), Insert,
                            false);
    // Overwriting is refused on the line's last character, where text is inserted instead: with
    // C_CurLineStrLen 5 and C_WrapCharX 4 the test fails. This case is tested first, so IsReturn
    // plays no part when overwriting.
    if (!Insert && c.C_CurLineStrLen != c.C_WrapCharX + 1 && !below)
        OverWriteCurStrToMass(e, S, at, c.C_CurMassIndex, c.C_CurMassCharIndexA);
    else if (IsReturn)
        InsertLinesToMass(e, S, at, c.C_CurMassIndex, c.C_CurMassLine, c.C_CurMassCharIndexA);
    else
        InsertStrToMass(e, S, at, c.C_CurMassIndex, c.C_CurMassLine, c.C_CurMassCharIndexA);
    // The range spans the inserted text, so each logical line that S touched or created has its
    // rows cut again.
    RewrapMassLines(e, massIndex, massPos, massPos + int32_t(S.size()));
    ModifyCurStrMass(e);
    PlaceCaretAfterTextChange(e, DoMove ? at + S.size() : at);
    SetCurInfoA(e);
    // Must follow the placing of the caret, because it reads the new C_CurCharY and
    // C_CurReturnCharY.
    FinishBlockEdit(e, preRow, preLast, preReturns);
    if (c.C_DoQuickWordWrap) {
        // Quick wrap cuts the changed lines into rows anew, puts the caret on its row and keeps
        // that row in view.
        e->FDoCalc_QWW = true;
        QWW_ShowCaretRow(e);
    } else {
        ScrollToCaretRow(e);
    }
    AfterEdit(e->CurrentEditor());
}

// The buffer path changes the current line and the counts; the block path deletes through
// DeleteStr and finds the caret again from its document offset. Both share the scroll and repaint
// steps at the end.
void DeleteCurLine(TCustomEditor* Editor, int32_t Count, bool InBuffer, bool Stay) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    if (!c.C_Lines || c.C_Lines->Count() == 0 || Count <= 0) return;
    const int64_t preRow = c.C_CurCharY, preLast = c.C_LastLine, preReturns = c.C_LastReturnCharY;
    if (InBuffer) {
        // While the flag is set the buffer is not to be written back, since line, counts and caret
        // agree again only after the steps below. The old value is restored, not simply cleared,
        // so a caller that had set it keeps it.
        const bool old = c.C_DoNotSetCurLineToStrMass;
        c.C_DoNotSetCurLineToStrMass = true;
        c.C_CurLineChanged = true;
        // Moving the caret back first turns the removal below into one to the left of it. With
        // C_WrapCharX 5 and Count 2 the caret goes to 3 and the characters at 3 and 4 go; with
        // Stay, those at 5 and 6 go.
        if (!Stay) {
            c.C_CurCharX -= Count;
            c.C_WrapCharX -= Count;
            c.C_CurCharIndex -= Count;
            c.C_CurMassCharIndexA -= Count;
        }
        // The string may be longer than the line's valid length. Cutting it first keeps the
        // surplus out of the new length, which is taken from the string's size.
        c.C_CurLineStr.truncate(c.C_CurLineStrLen);
        c.C_CurLineStr.remove(c.C_WrapCharX, Count);
        c.C_CurLineStrLen = int32_t(c.C_CurLineStr.size());
        e->ModifyVisibleFirstCharIndex(c.C_CurCharIndex, -Count, -100, -100, 1);
        if (c.C_CurPStrMass) {
            c.C_CurPStrMass->CharCount -= Count;
            MassChanged(c.C_CurPStrMass);
        }
        c.C_LastCharIndex -= Count;
        c.C_StrMassInfoChanged = true;
        SetCurLineInfo(e);
        SetCurInfoA(e);
        c.C_DoNotSetCurLineToStrMass = old;
    } else {
        e->SetCurLineToStrMass();
        // The document offset outlives the deletion, while block, row and column of the caret may
        // not, so the caret is placed again from it.
        const int64_t at = c.C_CurCharIndex;
        DeleteStr(e, at, c.C_CurMassIndex, c.C_CurMassLine, c.C_CurMassReturnCharY, c.C_CurMassCharIndex,
                  c.C_CurCharX, Count);
        PlaceCaretAfterTextChange(e, at);
        // RewrapMassLines needs the caret's block place, hence the first placing; the new rows can
        // then put the same offset on another row and column, hence the second.
        if (c.C_WordWrap) {
            RewrapMassLines(e, c.C_CurMassIndex, c.C_CurMassCharIndexA, c.C_CurMassCharIndexA);
            PlaceCaretAfterTextChange(e, at);
        }
        SetCurInfoA(e);
    }
    // A caret taken above the pane's first visible row comes back into view.
    DoScrollUp(e);
    c.C_ShortTextChanged = true;
    if (preReturns != c.C_LastReturnCharY) e->SetCurLineToStrMass();
    FinishBlockEdit(e, preRow, preLast, preReturns);
}

namespace {

// Line ends in a text.
int32_t ReturnsOf(const QString& s) {
    int32_t n = 0;
    for (QChar ch : s)
        if (IsMassLineEnd(ch.unicode())) ++n;
    return n;
}

// The row index in a block where its logical line Line begins (LineCount when there is none); the
// walk may start at row FromRow, where logical line FromLine (at most Line) begins.
int32_t RowOfLine(const TStrMass& m, int32_t line, int32_t fromRow = 0, int32_t fromLine = 0) {
    int32_t seen = fromLine - 1;
    for (int32_t row = fromRow; row < m.LineCount; ++row)
        if ((m.LineInfo[size_t(row)] & LI_BIT(liPreLineEnd)) && ++seen == line) return row;
    return m.LineCount;
}

} // namespace

// Finds the rows of the touched logical lines while text and flags still agree, then changes the
// text and totals and builds the rows anew from it. Current line, caret and bookmarks are left to
// the caller.
bool ReplaceStrMass(TCustomEditor* Editor, const TReplaceRange& R) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_Lines || R.MassIndex < 0 || R.MassIndex >= c.C_Lines->Count()) return false;
    PStrMass m = c.C_Lines->Get(R.MassIndex);
    if (m->MassStr.isEmpty() || R.MassCharIndex < 1) return false;
    const int32_t foundLen = int32_t(R.SearchedStr.size()), newLen = int32_t(R.ReplaceStr.size());
    const bool replaceEndsInLineEnd = newLen > 0 && IsMassLineEnd(R.ReplaceStr.back().unicode());
    // The found range and the line end after it must lie in this block.
    const int32_t last = R.MassCharIndex + foundLen - 1;
    // last is the 1-based place of the found text's last character. In a block of 10 characters a
    // range of 3 at place 9 gives last = 11, and 2 characters are asked for: the missing one and
    // the one after it.
    if (last >= m->CharCount && R.MassIndex + 1 < c.C_Lines->Count()) {
        ModifyStrMassInfo_BackwardReplaceAll_A(Editor, R.MassIndex, last - m->CharCount + 1,
                                               replaceEndsInLineEnd);
        m = c.C_Lines->Get(R.MassIndex);
    }
    if (last > m->CharCount || m->MassStr.mid(R.MassCharIndex - 1, foundLen) != R.SearchedStr) return false;
    const QString& s0 = m->MassStr;
    const int32_t pos = R.MassCharIndex;
    // The logical lines touched: from the one holding the range start through the one holding its
    // last character, and the one after when the found text ends in a line end.
    const bool known = R.KnownLine >= 0 && R.KnownRow >= 0 && R.KnownRow < m->LineCount &&
                       (m->LineInfo[size_t(R.KnownRow)] & LI_BIT(liPreLineEnd));
    // Counting line ends from the block's start costs time in proportion to the text, which a
    // caller that knows line and row saves. KnownRow is used only when it carries liPreLineEnd.
    int32_t lineA = 0;
    if (known)
        lineA = R.KnownLine;
    else
        for (int32_t i = 1; i < pos; ++i)
            if (IsMassLineEnd(s0.at(i - 1).unicode())) ++lineA;
    const int32_t foundReturns = ReturnsOf(R.SearchedStr), newReturns = ReturnsOf(R.ReplaceStr);
    const bool foundEndsInLineEnd = foundLen > 0 && IsMassLineEnd(R.SearchedStr.back().unicode());
    // Found text with one line end touches two logical lines, unless it lies in the block's last
    // one: ReturnCount 4 and lineA 3 leave 1.
    const int32_t oldLines = std::min(1 + foundReturns, m->ReturnCount - lineA);
    // Two old lines with one line end found and three put in make four. At least one line is aimed
    // for; the loop below still yields no row when no text is left there.
    const int32_t newLines = std::max(1, oldLines + newReturns - foundReturns);
    const bool atLineStart = pos == 1 || IsMassLineEnd(s0.at(pos - 2).unicode());
    const bool wholeLinesRemoved = newLen == 0 && atLineStart && foundEndsInLineEnd;
    const int32_t rowA = known ? R.KnownRow : RowOfLine(*m, lineA);
    // rowB is the first row behind the touched lines. Both rows must be found before the text
    // changes, and a missing rowA ends the call with nothing replaced.
    const int32_t rowB = rowA >= m->LineCount ? m->LineCount : RowOfLine(*m, lineA + oldLines, rowA, lineA);
    if (rowA >= m->LineCount) return false;
    m->MassStr.replace(pos - 1, foundLen, R.ReplaceStr);
    m->ReturnCount += newReturns - foundReturns;
    c.C_LastReturnCharY += newReturns - foundReturns;
    m->CharCount += newLen - foundLen;
    c.C_LastCharIndex += newLen - foundLen;
    // The rows of the new lines.
    const QString& s = m->MassStr;
    const int32_t n = int32_t(s.size());
    // When whole lines vanish, the line now at this place is the untouched one that followed, so
    // it gets no edited mark.
    const TLineInfos edited = wholeLinesRemoved ? 0 : LI_BIT(liEdited);
    std::vector<TLineInfos> rows;
    // Unwrapped, a line is one row whatever its text: a range and replacement without line ends that
    // leave text at their place make the one row of their line, found without reading the line.
    const bool oneRow = !c.C_WordWrap && foundReturns == 0 && newReturns == 0 && pos <= n;
    if (oneRow) rows.push_back(TLineInfos(LI_BIT(liPreLineEnd) | LI_BIT(liLineEnd) | edited));
    int32_t first = pos;
    while (!oneRow && first > 1 && !IsMassLineEnd(s.at(first - 2).unicode()))
        --first;
    for (int32_t k = 0; !oneRow && k < newLines && first <= n; ++k) {
        int32_t end = first;
        while (end < n && !IsMassLineEnd(s.at(end - 1).unicode()) && s.at(end - 1).unicode() != EOF_CHAR)
            ++end;
        for (int32_t f = first, top = 1;; top = 0) {
            // le starts as true so that, without word wrap, the whole line becomes one row on the
            // first turn.
            bool le = true;
            int32_t lastCol = end;
            if (c.C_WordWrap) lastCol = GetWordWrapIndex(Editor, s, f, end, le);
            if (lastCol < f || lastCol > end) lastCol = end;
            const bool ends = le || lastCol >= end;
            rows.push_back(
                TLineInfos((top ? LI_BIT(liPreLineEnd) : 0) | (ends ? LI_BIT(liLineEnd) : 0) | edited));
            if (ends) break;
            f = lastCol + 1;
        }
        first = end + 1;
    }
    auto at = m->LineInfo.begin() + rowA;
    // With the same number of rows the flags are overwritten in place, which spares moving the
    // rest of the vector.
    if (int32_t(rows.size()) == rowB - rowA) {
        std::copy(rows.begin(), rows.end(), at);
    } else {
        m->LineInfo.erase(at, at + (rowB - rowA));
        m->LineInfo.insert(m->LineInfo.begin() + rowA, rows.begin(), rows.end());
    }
    const int32_t gained = int32_t(rows.size()) - (rowB - rowA);
    m->LineCount += gained;
    c.C_LastLine += gained;
    MassChanged(m);
    c.C_StrMassInfoChanged = true;
    Editor->InvalidateEditors();
    Q_ASSERT(m->CharCount == m->MassStr.size() && m->LineCount == int32_t(m->LineInfo.size()));
    return true;
}

// Checks all ranges first and writes only afterwards, so a refusal leaves block and totals as they
// were.
bool ReplaceStrMassRun(TCustomEditor* Editor, int32_t MassIndex, const std::vector<TReplaceRange>& Ranges) {
    TCommonData& c = *Editor->FCommon;
    if (c.C_WordWrap || !c.C_Lines || MassIndex < 0 || MassIndex >= c.C_Lines->Count() || Ranges.empty())
        return false;
    PStrMass m = c.C_Lines->Get(MassIndex);
    const QStringView s0 = m->MassStr;
    if (s0.isEmpty() || m->CharCount != s0.size() || m->LineCount != int32_t(m->LineInfo.size())) return false;
    // Every range must be one ReplaceStrMass would replace within its own row, without reading its line.
    int64_t size = s0.size();
    // free is the lowest place where the next range may start; it moves behind each range, so
    // overlapping or unordered ranges are refused.
    int32_t free = 1;
    for (const TReplaceRange& r : Ranges) {
        const int32_t pos = r.MassCharIndex, len = int32_t(r.SearchedStr.size());
        // At least one character must remain after the range. In a block of 10, place 8 with
        // length 2 passes (9 < 10), with length 3 it does not.
        if (r.MassIndex != MassIndex || pos < free || int64_t(pos) - 1 + len >= s0.size()) return false;
        if (ReturnsOf(r.SearchedStr) != 0 || ReturnsOf(r.ReplaceStr) != 0) return false;
        if (r.KnownLine < 0 || r.KnownLine >= m->ReturnCount || r.KnownRow < 0 || r.KnownRow >= m->LineCount ||
            !(m->LineInfo[size_t(r.KnownRow)] & LI_BIT(liPreLineEnd)))
            return false;
        // The row after must begin another logical line, otherwise this line spans several rows
        // and one flag value could not describe it.
        if (r.KnownRow + 1 < m->LineCount && !(m->LineInfo[size_t(r.KnownRow + 1)] & LI_BIT(liPreLineEnd)))
            return false;
        if (s0.mid(pos - 1, len) != r.SearchedStr) return false;
        free = pos + len;
        size += r.ReplaceStr.size() - len;
    }
    // CharCount is a 32-bit number, so a result beyond its range is refused; the sum itself is
    // kept in 64 bits.
    if (size > std::numeric_limits<int32_t>::max()) return false;
    QString out;
    out.reserve(qsizetype(size));
    qsizetype from = 0;
    // s0 is a view of the old text, so the places stay valid however much earlier replacements
    // grow or shrink, and MassStr must not change inside this loop. For "abcde" and a range of 2
    // at place 2, "a" and the replacement are appended and from becomes 3, leaving "de" for the
    // tail.
    for (const TReplaceRange& r : Ranges) {
        out.append(s0.mid(from, r.MassCharIndex - 1 - from));
        out.append(r.ReplaceStr);
        from = r.MassCharIndex - 1 + r.SearchedStr.size();
        m->LineInfo[size_t(r.KnownRow)] = TLineInfos(LI_BIT(liPreLineEnd) | LI_BIT(liLineEnd) | LI_BIT(liEdited));
    }
    out.append(s0.mid(from));
    // Worked out before out is moved away, as its size can't be relied on afterwards.
    const int32_t change = int32_t(out.size()) - m->CharCount;
    m->MassStr = std::move(out);
    m->CharCount += change;
    c.C_LastCharIndex += change;
    MassChanged(m);
    c.C_StrMassInfoChanged = true;
    Editor->InvalidateEditors();
    Q_ASSERT(m->CharCount == m->MassStr.size());
    return true;
}

TReplaceRange ReplaceRangeAt(TCustomEditor* Editor, int64_t At, const QString& Found, const QString& By) {
    TCommonData& c = *Editor->FCommon;
    TReplaceRange r;
    r.SearchedStr = Found;
    r.ReplaceStr = By;
    r.CharIndex = At;
    c.C_CalcFlag = 0;
    CalcTempInfoFromCharIndex(Editor, At);
    r.MassIndex = c.C_TempMassIndex;
    // At less the row's first offset is the column. For At 120 in a row that begins at offset 115
    // and at block place 31, the column is 5 and the block place 36. KnownLine and KnownRow stay
    // -1, so ReplaceStrMass counts the lines itself.
    r.MassCharIndex = c.C_TempMassCharIndex + int32_t(At - c.C_TempLineTopCharIndex);
    r.MassLine = c.C_TempMassLine;
    r.Line = c.C_TempLine;
    r.CharX = int32_t(At - c.C_TempLineTopCharIndex);
    r.ReturnCharY = int64_t(c.C_TempMassTopReturnCharY) + c.C_TempMassReturnCharY;
    return r;
}

void DrawReplaceStrA(TCustomEditor* Editor, const TReplaceRange& R) {
    TCustomEditor* e = Editor;
    TCommonData& c = *e->FCommon;
    if (!c.C_Lines || R.MassIndex < 0 || R.MassIndex >= c.C_Lines->Count()) return;
    // The pending line must reach its block first, or the replacement would work on outdated text.
    e->SetCurLineToStrMass();
    const int32_t index = R.MassIndex;
    // Re-indexes the neighbours and releases a block loaded here, also when the replace fails.
    struct Finish {
        TCustomEditor* e;
        int32_t index;
        bool loaded;
        ~Finish() {
            TCommonData& c = *e->FCommon;
            if (loaded && index < c.C_Lines->Count()) DeleteMassInfo(e, c.C_Lines->Get(index));
            ModifyStrMassSerial(e, std::max(0, index - 1), std::min(index + 1, c.C_Lines->Count() - 1));
        }
    } finish{e, index, DoLoadMassInfo(e, index)};
    if (c.C_Lines->Get(index)->MassStr.isEmpty()) return;
    const int32_t foundLen = int32_t(R.SearchedStr.size()), newLen = int32_t(R.ReplaceStr.size());
    // The bookmark shift counts places from 1: a bookmark on the range's first characters stays
    // while the replacement still covers it.
    if (!e->CouldUndo()) e->ModifyVisibleFirstCharIndex(R.CharIndex + 1, newLen - foundLen, foundLen, newLen, 1);
    c.C_TempBookMarkIndexes.clear();
    // Kept from before the replacement to tell afterwards whether rows or logical lines were
    // gained or lost.
    const int64_t preLast = c.C_LastLine, preReturns = c.C_LastReturnCharY;
    if (!ReplaceStrMass(e, R)) return;
    c.C_TextChanged = true;
    if (!c.C_WordWrap) {
        e->PartialInvalidate(0, -1, R.Line, R.Line);
        e->VScaleInvalidate(R.Line, R.Line);
    }
    c.C_LastLineChanged = preLast != c.C_LastLine;
    c.C_LastReturnChanged = preReturns != c.C_LastReturnCharY;
    if (c.C_LastLineChanged)
        e->ModifyVisibleFirstInfo(R.Line, c.C_LastLine - preLast, R.ReturnCharY,
                                  c.C_LastReturnCharY - preReturns);
    else if (c.C_WordWrap)
        e->ModifyVisibleFirstInfo(R.Line, 0, R.ReturnCharY, c.C_LastReturnCharY - preReturns);
    // The block's text has changed under the line buffer, so the current line and its info are set
    // again after the totals and the first visible row are right.
    SetCurLine(e);
    e->SetCurInfo();
}
