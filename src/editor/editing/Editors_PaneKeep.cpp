/*
 * Keeps the first and last visible positions of a control's panes right when an edit, a rewrap or
 * a character shift in one pane moves text under the others. Pure table functions turn the window
 * division and the editing pane into an ordered list of steps, and TKeeper carries them out one
 * after another. A correction usually walks the text to a target line, takes the result over with
 * SetVisibleFirstInfo and then recomputes the last visible position. The walks work through the
 * common data shared by the panes, so each result must be taken over before the next walk starts.
 * FDidSetVisibleFirstInfo marks the panes already dealt with, and ResetFollowing is called before
 * each plan runs. Character indexes are shifted separately, by plain arithmetic on all panes.
 */
#include "Editors_PaneKeep.h"

#include "Editors.h"
#include "UnitEditor.h"
#include "Editors_BookMark.h"
#include "Editors_PaneScroll.h"
#include "MulDiv.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Paint.h"
#include "editor/view/Editors_Scroll.h"
#include "editor/view/Editors_Walk.h"

#include <algorithm>

namespace {

using Steps = std::vector<TKeepStep>;

// Corrects pane i by itself through Correct; used for a pane that leads a row other than the
// edited one.
TKeepStep M(int32_t i) {
    return {ksM, i, 0};
}
// Pane j takes only the last visible position of pane i, which therefore has to be up to date when
// the step runs.
TKeepStep L(int32_t i, int32_t j) {
    return {ksL, i, j};
}
// Corrects pane i, then brings j along: a recomputed i hands over its whole first-visible state,
// otherwise only its last visible position.
TKeepStep C(int32_t i, int32_t j) {
    return {ksC, i, j};
}
// Differs from C only when pane i was not recomputed: pane j then checks its own last visible
// position instead of copying it.
TKeepStep MV(int32_t i, int32_t j) {
    return {ksMV, i, j};
}
TKeepStep V(int32_t i) {
    return {ksV, i, 0};
}
// The following column comes first and the column it continues from second, the reverse of the
// other two-pane steps.
TKeepStep A(int32_t j, int32_t i) {
    return {ksA, j, i};
}
// Here i is not the pane to correct first but the column in front of the editing pane; the editing
// pane itself comes from the keeper.
TKeepStep P(int32_t i) {
    return {ksP, i, 0};
}
TKeepStep Done(int32_t i) {
    return {ksDone, i, 0};
}
TKeepStep R(int32_t i) {
    return {ksR, i, 0};
}
TKeepStep S(int32_t i, int32_t j) {
    return {ksS, i, j};
}
// Pane j continues as the next column after pane i, so i must be settled earlier in the plan.
TKeepStep MC(int32_t i, int32_t j) {
    return {ksMC, i, j};
}
TKeepStep W(int32_t i) {
    return {ksW, i, 0};
}
// Rewraps pane i and moves j onto it only if the scroll position of i changed.
TKeepStep WS(int32_t i, int32_t j) {
    return {ksWS, i, j};
}

// Row E (1 to 4) of a table; an empty row where the pane does not exist.
Steps Pick(int32_t E, const std::vector<Steps>& Rows) {
    // E counts from 1, so pane 2 reads Rows[1]. In a table of three rows, pane 4 gives an empty
    // plan rather than a read past the end.
    return E >= 1 && size_t(E) <= Rows.size() ? Rows[size_t(E - 1)] : Steps{};
}

// States in which at least two panes stand side by side. wdSingle, wdVDouble and wdVTriple are not
// among them, so their plain tables apply even with MultiColumn set.
bool MultiColumnState(TWindowDivideState State) {
    return State == wdHDouble || State == wdCross || State == wdRightDouble || State == wdLeftDouble ||
           State == wdHTriple || State == wdDownDouble || State == wdUpDouble;
}

} // namespace

// Each Pick table has one row per editing pane. Steps run from left to right, and a pane that
// serves as a source is settled before the step that reads it.
std::vector<TKeepStep> ModifyVisibleFirstInfoSteps(TWindowDivideState State, bool MultiColumn, int32_t E) {
    if (MultiColumn && MultiColumnState(State)) {
        switch (State) {
        case wdHDouble:
            return Pick(E, {{A(2, 1)}, {P(1)}});
        case wdCross:
            // Two chains of columns, 1 to 3 and 2 to 4. An edit in pane 1 lets 3 follow it, then
            // corrects 2 before 4 continues from it.
            return Pick(E, {{A(3, 1), M(2), A(4, 2)},
                            {A(4, 2), M(1), A(3, 1)},
                            {P(1), M(2), A(4, 2)},
                            {P(2), M(1), A(3, 1)}});
        case wdRightDouble:
            return Pick(E, {{A(2, 1), M(3)}, {P(1), M(3)}, {M(1), A(2, 1)}});
        case wdLeftDouble:
        case wdUpDouble:
            return Pick(E, {{A(3, 1), M(2)}, {M(1), A(3, 1)}, {P(1), M(2)}});
        case wdHTriple:
            // Column 3 continues from column 2, so for an edit in pane 1 the step A(2, 1) has to
            // precede A(3, 2). For an edit in pane 3, pane 1 is merely marked as done and pane 2
            // is handled as the previous column.
            return Pick(E, {{A(2, 1), A(3, 2)}, {P(1), A(3, 2)}, {Done(1), P(2)}});
        case wdDownDouble:
            return Pick(E, {{M(2), A(3, 2)}, {M(1), A(3, 2)}, {P(2), M(1)}});
        default:
            return {};
        }
    }
    switch (State) {
    case wdVDouble:
        return Pick(E, {{M(2)}, {M(1)}});
    case wdHDouble:
        return Pick(E, {{L(1, 2)}, {L(2, 1)}});
    case wdCross:
        // The pane beside the editing one shares its text and copies the last position; the other
        // row is corrected once and its result passed on. An edit in pane 4 gives L(4, 2), then
        // C(1, 3).
        return Pick(E, {{L(1, 3), C(2, 4)}, {L(2, 4), C(1, 3)}, {L(3, 1), C(2, 4)}, {L(4, 2), C(1, 3)}});
    case wdRightDouble:
        // The neighbour in the edited row gets V instead of a copy, so it works out its last
        // visible position itself.
        return Pick(E, {{M(3), V(2)}, {M(3), V(1)}, {MV(1, 2)}});
    case wdLeftDouble:
        return Pick(E, {{M(2), V(3)}, {MV(1, 3)}, {M(2), V(1)}});
    case wdVTriple:
        return Pick(E, {{M(2), M(3)}, {M(1), M(3)}, {M(1), M(2)}});
    case wdHTriple:
        return Pick(E, {{L(1, 2), L(1, 3)}, {L(2, 1), L(2, 3)}, {L(3, 1), L(3, 2)}});
    case wdDownDouble:
        return Pick(E, {{C(2, 3)}, {M(1), L(2, 3)}, {M(1), L(3, 2)}});
    case wdUpDouble:
        return Pick(E, {{L(1, 3), M(2)}, {C(1, 3)}, {L(3, 1), M(2)}});
    default:
        return {};
    }
}

// The plan does not depend on which pane was edited. The leading pane of each row gets R, and the
// rest of the row is then filled from it.
std::vector<TKeepStep> AfterEditSteps(TWindowDivideState State, bool MultiColumn) {
    if (MultiColumn && MultiColumnState(State)) {
        switch (State) {
        case wdHDouble:
            return {R(1), MC(1, 2)};
        case wdCross:
            return {R(1), MC(1, 3), R(2), MC(2, 4)};
        case wdRightDouble:
            return {R(1), MC(1, 2), R(3)};
        case wdLeftDouble:
        case wdUpDouble:
            return {R(1), MC(1, 3), R(2)};
        case wdHTriple:
            // A chain: pane 3 is placed after pane 2, so the two MC steps cannot change places.
            // The plain wdHTriple table below copies from pane 1 both times instead.
            return {R(1), MC(1, 2), MC(2, 3)};
        case wdDownDouble:
            return {R(1), R(2), MC(2, 3)};
        default:
            return {};
        }
    }
    switch (State) {
    case wdSingle:
        return {R(1)};
    case wdVDouble:
        return {R(1), R(2)};
    case wdHDouble:
        return {R(1), S(1, 2)};
    case wdCross:
        return {R(1), S(1, 3), R(2), S(2, 4)};
    case wdRightDouble:
        return {R(1), S(1, 2), R(3)};
    case wdLeftDouble:
    case wdUpDouble:
        return {R(1), S(1, 3), R(2)};
    case wdVTriple:
        return {R(1), R(2), R(3)};
    case wdHTriple:
        return {R(1), S(1, 2), S(1, 3)};
    case wdDownDouble:
        return {R(1), R(2), S(2, 3)};
    default:
        return {};
    }
}

// Only rows other than that of the editing pane get steps, except in wdSingle. States with all
// panes in one row fall to the default and give none. There is no multi-column table, since
// PaneModifyVisibleFirstLines returns before asking for one.
std::vector<TKeepStep> ModifyVisibleFirstLinesSteps(TWindowDivideState State, int32_t E) {
    switch (State) {
    case wdSingle:
        return {W(1)};
    case wdVDouble:
        return Pick(E, {{W(2)}, {W(1)}});
    case wdCross:
        // Panes 1 and 3 form the upper row and 2 and 4 the lower one, so an edit in either pane of
        // a row rewraps the leader of the other.
        return E == 1 || E == 3 ? Steps{WS(2, 4)} : E == 2 || E == 4 ? Steps{WS(1, 3)} : Steps{};
    case wdRightDouble:
        return Pick(E, {{W(3)}, {W(3)}, {WS(1, 2)}});
    case wdLeftDouble:
    case wdUpDouble:
        return Pick(E, {{W(2)}, {WS(1, 3)}, {W(2)}});
    case wdVTriple:
        return Pick(E, {{W(2), W(3)}, {W(1), W(3)}, {W(1), W(2)}});
    case wdDownDouble:
        return Pick(E, {{WS(2, 3)}, {W(1)}, {W(1)}});
    default:
        return {};
    }
}

namespace {

// One run of the corrections after an edit in pane E.
class TKeeper {
  public:
    // PaneControl may give null, so the callers below test for a control before they build a
    // keeper. The keeper only refers to the panes and the common data and owns neither.
    TKeeper(TCustomEditor* E, int64_t ALine, int64_t AChangeLine, int64_t AReturnCharY, int64_t AReturnLine)
        : e_(E), control_(PaneControl(E)), c_(*E->FCommon), line_(ALine), change_(AChangeLine),
          returnCharY_(AReturnCharY), returnLine_(AReturnLine) {}

    void Run(const std::vector<TKeepStep>& Plan, bool Shift) {
        shift_ = Shift;
        for (const TKeepStep& s : Plan)
            Step(s);
    }
    // V(i) for a pane.
    void LastVisible(TCustomEditor* T) {
        if (!T) return;
        // The walk is needed only if the line counts changed and the pane reaches down to the
        // edited line: a last line of 40 with an edit at 50 needs none. A pane already marked is
        // skipped, so a second call costs nothing.
        if (!T->FDidSetVisibleFirstInfo && T->FVisibleLastLine >= line_ && (change_ != 0 || returnLine_ != 0))
            CalcVisibleLastInfo(T);
        T->FDidSetVisibleFirstInfo = true;
    }

  private:
    TCustomEditor* Pane(int32_t i) const { return ControlPane(control_, i); }
    // A height of 0 counts as 1, so scroll positions computed from line numbers do not all
    // collapse to 0.
    int32_t LineHeight() const { return std::max<int32_t>(1, c_.C_LineHeight); }
    bool InEditedRows(int64_t Line) const {
        // The range is half open: a top row of 10 with 3 rows covers 10, 11 and 12.
        return Line >= c_.C_CurLineTopCharY && Line < c_.C_CurLineTopCharY + c_.C_CurLineCount;
    }

    void Step(const TKeepStep& s) {
        switch (s.Kind) {
        case ksM:
            Correct(Pane(s.A));
            break;
        case ksL:
            CopyLast(Pane(s.A), Pane(s.B));
            break;
        case ksC:
            // Correct runs first in either case; its result only chooses how much of pane A is
            // handed to pane B.
            if (Correct(Pane(s.A)))
                MoveOnto(Pane(s.A), Pane(s.B));
            else
                CopyLast(Pane(s.A), Pane(s.B));
            break;
        case ksMV:
            if (Correct(Pane(s.A)))
                MoveOnto(Pane(s.A), Pane(s.B));
            else
                LastVisible(Pane(s.B));
            break;
        case ksV:
            LastVisible(Pane(s.A));
            break;
        case ksA:
            FollowColumn(Pane(s.A), Pane(s.B));
            break;
        case ksP:
            AfterPreviousColumn(Pane(s.A));
            break;
        case ksDone:
            SetDidSetVisibleFirstInfo(control_, s.A);
            break;
        case ksR:
            // The null test stands here because this step calls an outside function directly; the
            // keeper's own methods test their panes themselves.
            if (TCustomEditor* t = Pane(s.A)) SetVisibleFirstReturnCharY(t);
            break;
        case ksS:
            MoveOnto(Pane(s.A), Pane(s.B));
            break;
        case ksMC:
            NextColumn(Pane(s.A), Pane(s.B));
            break;
        case ksW:
            Rewrapped(Pane(s.A));
            break;
        case ksWS:
            if (Rewrapped(Pane(s.A))) MoveOnto(Pane(s.A), Pane(s.B));
            break;
        }
    }

    // S(i→j).
    void MoveOnto(TCustomEditor* I, TCustomEditor* J) {
        if (!I || !J) return;
        // The shift is worked out from J's old first line, so it has to come before J takes over
        // the state of I.
        if (shift_) ScrollShift(J);
        SetVisibleFirstInfoTo(I, J);
        J->FDidSetVisibleFirstInfo = true;
    }
    // MC(i→j).
    void NextColumn(TCustomEditor* I, TCustomEditor* J) {
        if (!I || !J) return;
        SetMultiColumnVisibleFirstInfoTo(I, I, J, 1);
        J->FDidSetVisibleFirstInfo = true;
    }
    // L(i→j).
    void CopyLast(TCustomEditor* I, TCustomEditor* J) {
        if (!I || !J) return;
        J->FVisibleLastLine = I->FVisibleLastLine;
        J->FVisibleLastCharIndex = I->FVisibleLastCharIndex;
        J->FVisibleLastMassIndex = I->FVisibleLastMassIndex;
        J->FDidSetVisibleFirstInfo = true;
    }

    // Places the pane's first visible line from the walk just made and redoes what depends on it.
    void SettleAtFirstLine(TCustomEditor* T) {
        T->FCurrentScrollY = T->FVisibleFirstLine * LineHeight();
        CalcMarginYA(T);
        T->CalcMarginY();
        T->FCurrentY = GetPosY(T, c_.C_CurCharY);
        SetVScrollBar(T);
        CalcVisibleLastInfo(T);
    }

    // The scroll shift of pane T for the lines the edit added or removed in front of it.
    void ScrollShift(TCustomEditor* T) {
        // Nothing shifts when no rows were added or removed, or when the pane starts above the
        // edited line and so keeps its place.
        if (change_ == 0 || c_.C_NoIncreaseEditing || T->FVisibleFirstLine < line_) return;
        const bool keepText = c_.C_EditOption.Contains(eoScrollVScaleNotText);
        if (!keepText && !(change_ < 0 && T->FVisibleFirstLine + change_ >= c_.C_LastLine)) return;
        int64_t shift = change_;
        if (change_ < 0) {
            const int64_t lastRemoved = line_ - change_ - 1;
            const int64_t top = T->FVisibleFirstMassTopLine;
            if (top >= line_ && top <= lastRemoved)
                shift = line_ - top;
            else if (T->FVisibleFirstLine >= line_ && T->FVisibleFirstLine <= lastRemoved)
                shift = line_ - T->FVisibleFirstLine;
            change_ = shift;
        }
        // Scrolling stops at the top: position 30 with a shift of -3 rows of 18 would be -24 and
        // becomes 0.
        T->FCurrentScrollY = std::max<int64_t>(0, T->FCurrentScrollY + shift * LineHeight());
        CalcMarginYA(T);
        T->CalcMarginY();
        T->FCurrentY = GetPosY(T, c_.C_CurCharY);
        SetVScrollBar(T);
        T->FVScaleOnlyScrolling = true;
    }

    // The number of display rows of the logical line whose first row is Top.
    int64_t RowsOfLine(TCustomEditor* T, int64_t ReturnLine, int64_t Top) {
        // The last logical line has no successor to walk to, so its rows run to the end of the
        // text: last row 50 and Top 48 give 3. For other lines a new walk replaces the temporary
        // position, so the caller must have taken over the earlier one.
        if (ReturnLine >= c_.C_LastReturnCharY) return c_.C_LastLine - Top + 1;
        c_.C_CalcFlag = 1;
        CalcTempInfoFromReturnLine(T, ReturnLine + 1);
        return c_.C_TempLine - Top;
    }

    // M(i): true when the pane's first line was recomputed.
    bool Correct(TCustomEditor* T) {
        // A false result does not mean failure alone: it also covers a pane whose first line could
        // stay, which tells C and MV not to move the second pane.
        if (!T) return false;
        if (shift_) ScrollShift(T);
        if (c_.C_NoIncreaseEditing) {
            // The pane keeps its first logical line and its row's share of it.
            const int64_t k = T->FVisibleFirstMassLine - T->FVisibleFirstLineTopMassLine;
            const int64_t returnLine =
                std::clamp<int64_t>(T->FVisibleFirstReturnCharY, 0, c_.C_LastReturnCharY);
            c_.C_CalcFlag = 1;
            CalcTempInfoFromReturnLine(T, returnLine);
            SetVisibleFirstInfo(T);
            const int64_t top = T->FVisibleFirstLine;
            const int64_t rows = RowsOfLine(T, returnLine, top);
            // Raising the divisor to k + 1 keeps it above zero and above k. With 6 rows and k 2, n
            // is 6 and r is 2, so the pane stays on the same row of its logical line.
            const int64_t n = std::max<int64_t>(rows, k + 1);
            const int32_t r =
                plat::MulDiv(int32_t(std::min<int64_t>(rows, INT32_MAX)), int32_t(k), int32_t(n));
            // For r 0 the first row of the logical line, taken over above, is already the right
            // one.
            if (r > 0) {
                c_.C_CalcFlag = 3;
                CalcTempInfoFromLine(T, top + r);
                SetVisibleFirstInfo(T);
            }
            SettleAtFirstLine(T);
            return true;
        }
        // Text above the edit has not moved, so the first line still holds and only the end of the
        // pane may show something else.
        if (T->FVisibleFirstLine < line_) {
            LastVisible(T);
            return false;
        }
        T->FDidSetVisibleFirstInfo = true;
        // The stored block fields cannot simply be adjusted here, so the first line is found again
        // from the pane's margin, limited to the existing lines.
        if (c_.C_MassIndexChanged || !c_.C_ShortTextChanged) {
            const int64_t first = std::clamp<int64_t>(GetCharY(T, T->FMarginY), 0, c_.C_LastLine);
            c_.C_CalcFlag = 1;
            CalcTempInfoFromLine(T, first);
            SetVisibleFirstInfo(T);
        } else {
            // Sets how far the edited rows reach. With top row 10 and 3 rows, an edit without
            // added or removed lines gives c0 1, and a pane starting after 12 lies behind them;
            // two added rows give c0 3 and the limit 10; a removal gives c0 0 and the limit 13.
            const int64_t c0 = returnLine_ < 0 || change_ < 0 ? 0 : change_ > 0 ? change_ + 1 : 1;
            if (T->FVisibleFirstLine > c_.C_CurLineTopCharY + c_.C_CurLineCount - c0) {
                // Behind the edited rows with unchanged counts, every stored position is still
                // valid.
                if (change_ == 0 && returnLine_ == 0) return false;
                MoveBlockFields(T);
                // The line number before the edit. A pane at 100 with 2 rows inserted above has
                // been moved to 102; without eoScrollVScaleNotText it walks back to 100 and keeps
                // its scroll position while the text moves under it. With the option it stays at
                // 102, matching the scroll done by ScrollShift.
                const int64_t back = T->FVisibleFirstLine - change_;
                if (change_ != 0 && !c_.C_EditOption.Contains(eoScrollVScaleNotText) && back >= 0 &&
                    back <= c_.C_LastLine) {
                    c_.C_CalcFlag = 3;
                    CalcTempInfoFromLine(T, back);
                    SetVisibleFirstInfo(T);
                }
            } else if (!c_.C_WordWrap) {
                if (change_ == 0 && returnLine_ == 0)
                    CalcVisibleLastInfo(T);
                else {
                    // The mark set above would make LastVisible skip its walk, so it is taken back
                    // first.
                    T->FDidSetVisibleFirstInfo = false;
                    LastVisible(T);
                }
                return false;
            } else {
                const int64_t first = std::clamp<int64_t>(GetCharY(T, T->FMarginY), 0, c_.C_LastLine);
                // After logical lines were removed, a length of 1 does not count as text; in other
                // cases a single character is enough.
                const bool holdsText = c_.C_CurLineStrLen > (returnLine_ < 0 ? 1 : 0);
                const bool own = holdsText && e_->FVisibleFirstLine < c_.C_CurLineTopCharY &&
                                 c_.C_CurLineTopCharY + c_.C_CurLineCount > T->FVisibleFirstLine;
                c_.C_CalcFlag = own ? 4 : 3;
                // The walk goes through the pane itself only if the edited line has text, begins
                // below the editing pane's first line and reaches past this pane's first line.
                // Otherwise it goes through the editing pane. The result is placed in T either
                // way.
                CalcTempInfoFromLine(own ? T : e_, first);
                SetVisibleFirstInfo(T);
            }
        }
        CalcVisibleLastInfo(T);
        return true;
    }

    // The pane's block-relative first-visible fields moved by an edit in front of them in its block.
    void MoveBlockFields(TCustomEditor* T) {
        // An edit before the block moves the block's top, while one inside the block but before
        // the first visible line moves the relative part. With top 100 and relative 20, two lines
        // added at 110 give 100 + 22, added at 90 they give 102 + 20: both 122.
        if (returnLine_ != 0) {
            if (returnCharY_ < T->FVisibleFirstMassTopReturnCharY)
                T->FVisibleFirstMassTopReturnCharY += returnLine_;
            else if (returnCharY_ - T->FVisibleFirstMassTopReturnCharY < T->FVisibleFirstMassReturnCharY)
                T->FVisibleFirstMassReturnCharY += int32_t(returnLine_);
            T->FVisibleFirstReturnCharY =
                T->FVisibleFirstMassTopReturnCharY + T->FVisibleFirstMassReturnCharY;
        }
        if (change_ != 0) {
            if (line_ < T->FVisibleFirstMassTopLine) {
                T->FVisibleFirstMassTopLine += change_;
            } else {
                // Inside the block two distances are tested separately, because an edit can fall
                // between the first row of the wrapped line and the row shown first; then only the
                // second one moves.
                const int64_t rel = line_ - T->FVisibleFirstMassTopLine;
                if (rel < T->FVisibleFirstLineTopMassLine)
                    T->FVisibleFirstLineTopMassLine += int32_t(change_);
                if (rel < T->FVisibleFirstMassLine) T->FVisibleFirstMassLine += int32_t(change_);
            }
            // The absolute line is rebuilt from its two parts, so the sum stays true whichever of
            // them moved.
            T->FVisibleFirstLine = T->FVisibleFirstMassTopLine + T->FVisibleFirstMassLine;
        }
    }

    // A(j, i).
    void FollowColumn(TCustomEditor* J, TCustomEditor* I) {
        if (!J || !I) return;
        if (J->FVisibleFirstLine < line_) {
            LastVisible(J);
            return;
        }
        J->FDidSetVisibleFirstInfo = true;
        // Changed line counts move the column boundary, so J is placed again from column I, which
        // must be settled by now.
        if (c_.C_NoIncreaseEditing || change_ != 0 || returnLine_ != 0) {
            J->FDidSetVisibleFirstInfo = false;
            // With unchanged counts only a column that begins inside the edited rows needs a new
            // walk. One that begins further down keeps its positions and just carries the mark.
            NextColumn(I, J);
        } else if ((c_.C_CurLineChanged || c_.C_ShortTextChanged) && InEditedRows(J->FVisibleFirstLine)) {
            c_.C_CalcFlag = 4;
            CalcTempInfoFromLine(J, J->FVisibleFirstLine);
            SetVisibleFirstInfo(J);
            CalcVisibleLastInfo(J);
        }
    }

    // P(i): the editing pane is a later column after column I.
    void AfterPreviousColumn(TCustomEditor* I) {
        if (!I) return;
        if ((c_.C_CurLineChanged || c_.C_ShortTextChanged) && InEditedRows(e_->FVisibleFirstLine)) {
            const int64_t first = std::clamp<int64_t>(GetCharY(e_, e_->FMarginY), 0, c_.C_LastLine);
            const bool viaPrevious =
                I->FVisibleFirstLine > c_.C_CurLineTopCharY || first < I->FVisibleFirstLine;
            c_.C_CalcFlag = viaPrevious ? 3 : 4;
            CalcTempInfoFromLine(viaPrevious ? I : e_, first);
            SetVisibleFirstInfo(e_);
            CalcVisibleLastInfo(e_);
        }
        // The previous column is checked last, after the walk that may have used its first line.
        LastVisible(I);
    }

    // W(i): true when the pane's scroll position changed.
    bool Rewrapped(TCustomEditor* T) {
        if (!T) return false;
        // Rewrapping renumbers the display rows, so the pane is held by its first visible
        // character. The index is limited because the text may now end before it.
        c_.C_CalcFlag = 1;
        CalcTempInfoFromCharIndex(T, std::clamp<int64_t>(T->FVisibleFirstCharIndex, 0, c_.C_LastCharIndex));
        SetVisibleFirstInfo(T);
        const int64_t old = T->FCurrentScrollY;
        T->FCurrentScrollY = T->FVisibleFirstLine * LineHeight();
        CalcMarginYA(T);
        SetVScrollBar(T);
        CalcVisibleLastInfo(T);
        // An unchanged scroll position needs no repaint and no move of the second pane, although
        // the first and last positions were refreshed all the same.
        if (T->FCurrentScrollY == old) return false;
        T->InvalidateEditor();
        return true;
    }

    TCustomEditor* e_;
    TEditors* control_;
    // Shared by the panes: C_CalcFlag and the temporary position of a walk live here, so a walk
    // and the call that takes its result over belong together.
    TCommonData& c_;
    // The edited display line and the rows added (negative when removed), then the same pair for
    // logical lines. ScrollShift may reduce change_ during a run.
    int64_t line_, change_, returnCharY_, returnLine_;
    bool shift_ = true;
};

} // namespace

void PaneModifyVisibleFirstInfo(TCustomEditor* E, int64_t ALine, int64_t AChangeLine, int64_t AReturnCharY,
                                int64_t AReturnLine) {
    TEditors* control = PaneControl(E);
    if (!control) return;
    const TCommonData& c = *E->FCommon;
    // With no lines added or removed, no block change and no wrapping, no pane has to move; all
    // are marked as done and the plan is skipped.
    if (AChangeLine == 0 && AReturnLine == 0 && !c.C_MassIndexChanged && !c.C_NoIncreaseEditing &&
        !c.C_WordWrap) {
        ResetDidSetVisibleFirstInfo(control, true);
        return;
    }
    ResetFollowing(control);
    TKeeper keeper(E, ALine, AChangeLine, AReturnCharY, AReturnLine);
    // The editing pane comes first, because the L steps of the plan copy its last visible
    // position.
    keeper.LastVisible(E);
    keeper.Run(
        ModifyVisibleFirstInfoSteps(control->FWindowDivideState, control->FMultiColumn, E->FEditorType),
        true);
}

void PaneModifyVisibleFirstInfo_AfterEdit(TCustomEditor* E) {
    TEditors* control = PaneControl(E);
    if (!control) return;
    ResetFollowing(control);
    // The zeros are enough: the steps R, S and MC read no edit data as long as shifting is off.
    TKeeper(E, 0, 0, 0, 0).Run(AfterEditSteps(control->FWindowDivideState, control->FMultiColumn), false);
}

void PaneModifyVisibleFirstLines(TCustomEditor* E) {
    TEditors* control = PaneControl(E);
    // In the multi-column view the call ends here without touching a pane.
    if (!control || control->FMultiColumn) return;
    ResetFollowing(control);
    TKeeper(E, 0, 0, 0, 0)
        .Run(ModifyVisibleFirstLinesSteps(control->FWindowDivideState, E->FEditorType), false);
}

void PaneModifyVisibleFirstCharIndex(TCustomEditor* E, int64_t ACharIndex, int64_t ACharCount,
                                     int32_t ASearchStrLen, int32_t AReplaceStrLen, int32_t AModify) {
    if (ACharCount == 0) return;
    TEditors* control = PaneControl(E);
    if (!control) return;
    // Covers every pane, the editing one included. An insertion before a pane's first character
    // moves that pane's indexes, and one at or after it leaves them alone.
    for (int32_t i = 1; i <= 4; ++i) {
        TCustomEditor* t = ControlPane(control, i);
        if (!t) continue;
        // Run for the active pane only, so that the bookmarks are not shifted again for each
        // further pane.
        if (t->FIsActive) ResetBookMark(t, ACharIndex, ACharCount, ASearchStrLen, AReplaceStrLen, AModify);
        bool grew = false;
        if (ACharIndex < t->FVisibleFirstMassTopCharIndex) {
            t->FVisibleFirstMassTopCharIndex += ACharCount;
            grew = true;
        } else {
            const int64_t rel = ACharIndex - t->FVisibleFirstMassTopCharIndex;
            // The relative index counts from 1, hence the - 1. With a block top of 1000 and a
            // relative index of 21, the first character is 1020. Three characters inserted at 1010
            // have rel 10, below 20, and give 24 and 1023; inserted at 1020 they change nothing.
            if (rel < t->FVisibleFirstLineTopMassCharIndex - 1) {
                t->FVisibleFirstLineTopMassCharIndex += int32_t(ACharCount);
                grew = true;
            }
            if (rel < t->FVisibleFirstMassCharIndex - 1) {
                t->FVisibleFirstMassCharIndex += int32_t(ACharCount);
                grew = true;
            }
        }
        // The last index moves by the same count as the first, and only together with it.
        if (grew) {
            t->FVisibleFirstCharIndex = t->FVisibleFirstMassTopCharIndex + t->FVisibleFirstMassCharIndex - 1;
            t->FVisibleLastCharIndex += ACharCount;
        }
    }
}

// ---- the control's panes ----

void TUnitEditor::ModifyVisibleFirstInfo(int64_t ALine, int64_t AChangeLine, int64_t AReturnCharY,
                                         int64_t AReturnLine) {
    // The choice has to be made here: the pane function returns without doing anything when there
    // is no control, and a lone editor would then go uncorrected.
    if (PaneControl(this))
        PaneModifyVisibleFirstInfo(this, ALine, AChangeLine, AReturnCharY, AReturnLine);
    else
        TSingleEditor::ModifyVisibleFirstInfo(ALine, AChangeLine, AReturnCharY, AReturnLine);
}

void TUnitEditor::ModifyVisibleFirstInfo_AfterEdit() {
    if (PaneControl(this))
        PaneModifyVisibleFirstInfo_AfterEdit(this);
    else
        TSingleEditor::ModifyVisibleFirstInfo_AfterEdit();
}

// Inside a control the base version is not called, even in the multi-column view, where the pane
// function does nothing.
void TUnitEditor::ModifyVisibleFirstLines() {
    if (PaneControl(this))
        PaneModifyVisibleFirstLines(this);
    else
        TSingleEditor::ModifyVisibleFirstLines();
}

void TUnitEditor::ModifyVisibleFirstCharIndex(int64_t ACharIndex, int64_t ACharCount, int32_t ASearchStrLen,
                                              int32_t AReplaceStrLen, int32_t AModify) {
    if (PaneControl(this))
        PaneModifyVisibleFirstCharIndex(this, ACharIndex, ACharCount, ASearchStrLen, AReplaceStrLen, AModify);
    else
        TSingleEditor::ModifyVisibleFirstCharIndex(ACharIndex, ACharCount, ASearchStrLen, AReplaceStrLen,
                                                   AModify);
}
