#include "Editors_Walk.h"

#include <algorithm>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_BlockText.h"
#include "Editors_LineBreak.h"
#include "Editors_Paint.h"

namespace {

using BlockText = TBlockText;

enum Unit { uLine, uChar, uReturn };

// A full position of the temporary position's shape.
struct Pos {
    int32_t Mass = 0;
    int64_t TopLine = 0, TopReturn = 0, TopChar = 0;
    int32_t Line = 0, Return = 0, CharIndex = 1, LineTopLine = 0, LineTopCharIndex = 1;
};

int64_t Top(const Pos& p, Unit u) { return u == uLine ? p.TopLine : u == uChar ? p.TopChar : p.TopReturn; }

int64_t CountOf(PStrMass m, Unit u)
{
    return u == uLine ? m->LineCount : u == uChar ? m->CharCount : m->ReturnCount;
}

void Store(TCommonData& c, const Pos& p)
{
    c.C_TempMassIndex = p.Mass;
    c.C_TempMassTopLine = p.TopLine;
    c.C_TempMassTopReturnCharY = p.TopReturn;
    c.C_TempMassTopCharIndex = p.TopChar;
    c.C_TempMassLine = p.Line;
    c.C_TempMassReturnCharY = p.Return;
    c.C_TempMassCharIndex = std::max(1, p.CharIndex);
    c.C_TempLineTopMassLine = p.LineTopLine;
    c.C_TempLineTopMassCharIndex = p.LineTopCharIndex;
}

Pos TempPos(const TCommonData& c)
{
    return {c.C_TempMassIndex, c.C_TempMassTopLine, c.C_TempMassTopReturnCharY, c.C_TempMassTopCharIndex,
            c.C_TempMassLine, c.C_TempMassReturnCharY, c.C_TempMassCharIndex, c.C_TempLineTopMassLine,
            c.C_TempLineTopMassCharIndex};
}

Pos CaretPos(const TCommonData& c)
{
    return {c.C_CurMassIndex, c.C_CurMassTopLine, c.C_CurMassTopReturnCharY, c.C_CurMassTopCharIndex,
            c.C_CurMassLine, c.C_CurMassReturnCharY, c.C_CurMassCharIndex, c.C_CurLineTopMassLine,
            c.C_CurLineTopMassCharIndex};
}

Pos VisibleFirstPos(const TCustomEditor* e)
{
    return {e->FVisibleFirstMassIndex, e->FVisibleFirstMassTopLine, e->FVisibleFirstMassTopReturnCharY,
            e->FVisibleFirstMassTopCharIndex, e->FVisibleFirstMassLine, e->FVisibleFirstMassReturnCharY,
            e->FVisibleFirstMassCharIndex, e->FVisibleFirstLineTopMassLine, e->FVisibleFirstLineTopMassCharIndex};
}

// A cached position is used only when it names a block of the list; otherwise the walk starts at the top.
Pos Checked(const TCommonData& c, Pos p)
{
    if (p.Mass < 0 || p.Mass >= c.C_Lines->Count()) return Pos{};
    return p;
}

// Enters block k (offsets already in p) at its last row.
void EnterAtEnd(TCustomEditor* e, Pos& p, const BlockText& b)
{
    TCommonData& c = *e->FCommon;
    PStrMass m = b.Mass();
    const int32_t n = b.Size();
    // The block's last logical line: from after the line end before the final one to the final one.
    const int32_t lastEnd = n;
    const int32_t prevEnd = n >= 1 ? b.LineEndBefore(lastEnd) : 0;
    const int32_t L = lastEnd - prevEnd;
    int32_t W = 0, R = L;
    if (c.C_WordWrap && n >= 1) {
        int32_t first = prevEnd + 1;
        for (;;) {
            bool le = false;
            const int32_t last = b.RowLast(first, lastEnd, le);
            if (le || last >= lastEnd || last < first) {
                R = lastEnd - first + 1;
                break;
            }
            ++W;
            first = last + 1;
        }
    }
    p.Line = m->LineCount - 1;
    p.Return = m->ReturnCount - 1;
    p.CharIndex = m->CharCount - R + 1;
    p.LineTopLine = m->LineCount - W - 1;
    p.LineTopCharIndex = m->CharCount - L + 1;
}

Pos DocumentEnd(TCustomEditor* e, std::unique_ptr<BlockText>& keep)
{
    TCommonData& c = *e->FCommon;
    Pos p;
    p.Mass = c.C_Lines->Count() - 1;
    PStrMass m = c.C_Lines->Get(p.Mass);
    p.TopLine = c.C_LastLine - m->LineCount + 1;
    p.TopReturn = c.C_LastReturnCharY - m->ReturnCount + 1;
    p.TopChar = c.C_LastCharIndex - m->CharCount + 1;
    keep = std::make_unique<BlockText>(e, p.Mass);
    EnterAtEnd(e, p, *keep);
    return p;
}

// Steps rows of the logical line [first .. lineEnd] forward from row `row` while `more` says so.
template <typename More>
void StepRows(const BlockText& b, int32_t& first, int32_t& row, int32_t lineEnd, More more)
{
    while (more(row, first)) {
        bool le = false;
        const int32_t last = b.RowLast(first, lineEnd, le);
        if (le || last >= lineEnd || last < first) break;
        first = last + 1;
        ++row;
    }
}

class Walker {
public:
    Walker(TCustomEditor* e, Unit u, int64_t t) : e_(e), c_(*e->FCommon), u_(u), t_(t) {}

    void Forward(Pos s)
    {
        const int32_t count = c_.C_Lines->Count();
        bool skipped = false;
        while (s.Mass < count - 1 && Top(s, u_) + CountOf(c_.C_Lines->Get(s.Mass), u_) <= t_) {
            PStrMass m = c_.C_Lines->Get(s.Mass);
            s.TopLine += m->LineCount;
            s.TopReturn += m->ReturnCount;
            s.TopChar += m->CharCount;
            ++s.Mass;
            skipped = true;
        }
        if (skipped) s.Line = s.Return = s.LineTopLine = 0, s.CharIndex = s.LineTopCharIndex = 1;
        s.CharIndex = std::max(1, s.CharIndex);
        Store(c_, s);
        if (u_ == uLine && s.TopLine + s.Line == t_) return;
        if (u_ == uChar && s.TopChar + s.CharIndex - 1 >= t_) return;
        if (u_ == uReturn && s.TopReturn + s.Return == t_) {
            s.Line = s.LineTopLine;
            s.CharIndex = s.LineTopCharIndex;
            Store(c_, s);
            return;
        }
        BlockText b(e_, s.Mass);
        const bool wrap = c_.C_WordWrap;
        const int32_t n = b.Size();
        const int32_t tIn = int32_t(t_ - s.TopChar + 1);  // the character walker's in-block target
        const int32_t tRow = int32_t(t_ - s.TopLine);     // the display-line walker's in-block target
        int32_t i = s.CharIndex, scanFirst = s.CharIndex, scanRow = s.Line;
        while (i <= n) {
            const int32_t p = b.LineEndFrom(i);
            if (p > n) break;
            if (u_ == uLine && wrap) {
                int32_t rows = 0;
                while (!(b.Flags(s.Line) & LI_BIT(liLineEnd)) && s.Line < b.Mass()->LineCount - 1) {
                    ++s.Line;
                    ++rows;
                    if (s.Line == tRow) {
                        int32_t first = scanFirst, row = scanRow;
                        StepRows(b, first, row, p, [&](int32_t r, int32_t) { return r < tRow; });
                        s.CharIndex = first;
                        s.Line = tRow;
                        Store(c_, s);
                        return;
                    }
                }
            } else if (u_ == uChar && tIn <= p) {
                int32_t first = s.LineTopCharIndex, row = s.LineTopLine;
                if (wrap) {
                    StepRows(b, first, row, p, [&](int32_t, int32_t f) {
                        bool le = false;
                        return b.RowLast(f, p, le) < tIn;
                    });
                }
                s.CharIndex = first;
                s.Line = row;
                Store(c_, s);
                return;
            } else if (wrap) {
                while (!(b.Flags(s.Line) & LI_BIT(liLineEnd)) && s.Line < b.Mass()->LineCount - 1) ++s.Line;
            }
            ++s.Line;
            ++s.Return;
            s.LineTopLine = s.Line;
            s.LineTopCharIndex = s.CharIndex = p + 1;
            scanFirst = p + 1;
            scanRow = s.Line;
            i = p + 1;
            if ((u_ == uLine && s.Line == tRow) || (u_ == uReturn && s.TopReturn + s.Return == t_) ||
                (u_ == uChar && s.TopChar + s.CharIndex - 1 >= t_)) {
                Store(c_, s);
                return;
            }
        }
        if (u_ == uLine) s.Line = tRow;
        Store(c_, s);
    }

    void Backward(Pos s, std::unique_ptr<BlockText> held = nullptr)
    {
        bool skipped = false;
        while (s.Mass > 0 && t_ < Top(s, u_)) {
            --s.Mass;
            PStrMass m = c_.C_Lines->Get(s.Mass);
            s.TopLine -= m->LineCount;
            s.TopReturn -= m->ReturnCount;
            s.TopChar -= m->CharCount;
            skipped = true;
        }
        if (skipped) {
            held = std::make_unique<BlockText>(e_, s.Mass);
            EnterAtEnd(e_, s, *held);
        }
        if (t_ <= Top(s, u_)) {
            s.Line = s.Return = s.LineTopLine = 0;
            s.CharIndex = s.LineTopCharIndex = 1;
            Store(c_, s);
            return;
        }
        Store(c_, s);
        const bool wrap = c_.C_WordWrap;
        if (u_ == uLine && s.TopLine + s.Line == t_) return;
        if (u_ == uChar && s.TopChar + s.CharIndex - 1 <= t_) return;
        if (u_ == uReturn && !wrap && s.TopReturn + s.Return == t_) return;
        if (!held || held->Mass() != c_.C_Lines->Get(s.Mass)) held = std::make_unique<BlockText>(e_, s.Mass);
        const BlockText& b = *held;
        const int32_t tIn = int32_t(t_ - s.TopChar + 1);
        const int32_t tRow = int32_t(t_ - s.TopLine);
        const int32_t startIndex = s.CharIndex;
        int32_t i = s.CharIndex - 1;
        for (;;) {
            const int32_t p = i >= 1 ? b.LineEndBefore(i + 1) : 0;
            // The logical line being left begins at p + 1.
            s.LineTopCharIndex = p + 1;
            if (wrap)
                while (s.Line > 0 && !(b.Flags(s.Line) & LI_BIT(liPreLineEnd))) --s.Line;
            s.LineTopLine = s.Line;
            const int32_t lineEnd = b.LineEndFrom(p + 1);
            bool done = false;
            if (u_ == uLine) {
                if (tRow >= s.LineTopLine) {
                    int32_t first = p + 1, row = s.LineTopLine;
                    if (tRow > s.LineTopLine)
                        StepRows(b, first, row, lineEnd, [&](int32_t r, int32_t f) {
                            bool le = false;
                            return r < tRow && b.RowLast(f, lineEnd, le) < startIndex - 1;
                        });
                    s.Line = tRow;
                    s.CharIndex = first;
                    done = true;
                }
            } else if (u_ == uChar) {
                if (tIn >= p + 1) {
                    int32_t first = p + 1, row = s.LineTopLine;
                    if (wrap)
                        StepRows(b, first, row, lineEnd, [&](int32_t, int32_t f) {
                            bool le = false;
                            const int32_t last = b.RowLast(f, lineEnd, le);
                            return last < tIn && last < startIndex - 1;
                        });
                    s.Line = row;
                    s.CharIndex = first;
                    done = true;
                }
            } else if (s.TopReturn + s.Return == t_) {
                s.Line = s.LineTopLine;
                s.CharIndex = p + 1;
                done = true;
            }
            if (done || p == 0) {
                if (!done) s.CharIndex = 1;
                Store(c_, s);
                return;
            }
            s.Line = s.LineTopLine - 1;
            --s.Return;
            i = p - 1;
        }
    }

    // Places the target beyond the document's end in the last block, one row and one character
    // for each unit past the end.
    void Beyond(int64_t last)
    {
        Pos p;
        p.Mass = c_.C_Lines->Count() - 1;
        PStrMass m = c_.C_Lines->Get(p.Mass);
        p.TopLine = c_.C_LastLine - m->LineCount + 1;
        p.TopReturn = c_.C_LastReturnCharY - m->ReturnCount + 1;
        p.TopChar = c_.C_LastCharIndex - m->CharCount + 1;
        const int32_t k = int32_t(std::min<int64_t>(t_ - last, INT32_MAX / 2));
        p.Line = m->LineCount - 1 + k;
        p.Return = m->ReturnCount - 1 + k;
        p.CharIndex = m->CharCount + k;
        p.LineTopLine = p.Line;
        p.LineTopCharIndex = p.CharIndex;
        Store(c_, p);
    }

    void FromEnd()
    {
        // The last block is entered (loaded) only when it holds the target; otherwise the walk
        // skips back over it by its counts.
        Pos p;
        p.Mass = c_.C_Lines->Count() - 1;
        PStrMass m = c_.C_Lines->Get(p.Mass);
        p.TopLine = c_.C_LastLine - m->LineCount + 1;
        p.TopReturn = c_.C_LastReturnCharY - m->ReturnCount + 1;
        p.TopChar = c_.C_LastCharIndex - m->CharCount + 1;
        if (t_ < Top(p, u_)) {
            Backward(p);
            return;
        }
        std::unique_ptr<BlockText> keep;
        p = DocumentEnd(e_, keep);
        Backward(p, std::move(keep));
    }

private:
    TCustomEditor* e_;
    TCommonData& c_;
    Unit u_;
    int64_t t_;
};

// The common frame of the three walkers.
void Walk(TCustomEditor* e, Unit u, int64_t T)
{
    if (!e || !e->FCommon || !e->FCommon->C_Lines || e->FCommon->C_Lines->Count() == 0) return;
    TCommonData& c = *e->FCommon;
    int32_t hint = c.C_CalcFlag;
    // A walk from the first visible row needs that row's fields right.
    if (e->FVisibleFirstStale) {
        e->FVisibleFirstStale = false;
        CalcVisibleFirstInfo(e);
    }
    if (u == uLine) {
        if ((hint == 2 || hint == 3) && !c.C_TextChanged && e->FVScrolling) hint = 3;
        else if (hint == 3 && c.C_WordWrapping) hint = 1;
        if ((hint == 0 || hint >= 4) && c.C_Selecting) hint = 3;
        if (hint == 5 || hint == 6 || hint == 7) hint = 0;
    } else if (u == uChar) {
        if (hint == 3 && c.C_WordWrapping) hint = 1;
        if (c.C_Selecting) hint = 3;
        if (hint == 5) hint = 0;
    } else if (hint == 5 || hint == 6 || hint == 7) {
        hint = 0;
    }
    struct Working {
        TCommonData& c;
        explicit Working(TCommonData& cc) : c(cc) { c.C_AbsoluteWorking = true; }
        ~Working()
        {
            c.C_CalcFlag = 0;
            c.C_AbsoluteWorking = false;
        }
    } working(c);

    const int64_t last = u == uLine ? c.C_LastLine : u == uChar ? c.C_LastCharIndex : c.C_LastReturnCharY;
    Walker w(e, u, T);
    if (T <= 0) {
        Store(c, Pos{});
    } else if (T == last) {
        w.FromEnd();
    } else if (T > last) {
        w.Beyond(last);
    } else {
        const Pos temp = Checked(c, TempPos(c));
        const int64_t tempValue = u == uLine ? c.C_TempLine
                                  : u == uChar ? c.C_TempLineTopCharIndex
                                               : c.C_TempMassTopReturnCharY + c.C_TempMassReturnCharY;
        const bool tempValid = temp.Mass == c.C_TempMassIndex;
        switch (hint) {
        case 8: w.Forward(Pos{}); break;
        case 9: w.FromEnd(); break;
        case 10: w.Forward(temp); break;
        case 11: w.Backward(temp); break;
        case 7: w.Forward(Pos{}); break;
        case 4: {
            Pos top = Checked(c, CaretPos(c));
            top.Line = c.C_CurLineTopMassLine;
            top.CharIndex = c.C_CurLineTopMassCharIndex;
            const int64_t topValue = u == uLine ? c.C_CurLineTopCharY
                                     : u == uChar ? c.C_CurMassTopCharIndex + c.C_CurLineTopMassCharIndex - 1
                                                  : c.C_CurMassTopReturnCharY + c.C_CurMassReturnCharY;
            if (T >= topValue) w.Forward(top);
            else w.Backward(top);
            break;
        }
        case 2: {
            const Pos caret = Checked(c, CaretPos(c));
            bool back = false;
            if (u == uLine) back = T < c.C_CurCharY;
            else if (u == uChar) back = c.C_CurCharIndex - c.C_CurCharX >= T;
            else back = T <= c.C_CurReturnCharY;
            if (back) w.Backward(caret);
            else w.Forward(caret);
            break;
        }
        case 3: {
            const Pos first = Checked(c, VisibleFirstPos(e));
            const int64_t firstValue = u == uLine   ? e->FVisibleFirstLine
                                       : u == uChar ? e->FVisibleFirstCharIndex
                                                    : e->FVisibleFirstReturnCharY;
            if (T >= firstValue) {
                w.Forward(first);
                break;
            }
            int64_t span = 0;
            if (u == uLine) span = e->FVisibleLastLine - e->FVisibleFirstLine + 1;
            else if (u == uChar) span = std::max<int64_t>(10000, e->FVisibleLastCharIndex - e->FVisibleFirstCharIndex + 1);
            else
                span = std::max(e->FVisibleLastLine - e->FVisibleFirstLine + 1,
                                e->FVisibleLastReturnCharY - e->FVisibleFirstReturnCharY + 1);
            if (T >= last - span) w.FromEnd();
            else w.Backward(first);
            break;
        }
        case 1:
            if (u == uLine) {
                if (last - T > T) w.Forward(Pos{});
                else w.FromEnd();
            } else {
                if (last - T < T) w.FromEnd();
                else w.Forward(Pos{});
            }
            break;
        default: {
            const bool after = u == uLine ? T > tempValue : T >= tempValue;
            if (!tempValid) {
                if (last - T < T) w.FromEnd();
                else w.Forward(Pos{});
            } else if (after) {
                if (last - T < T - tempValue) w.FromEnd();
                else w.Forward(temp);
            } else if (u == uChar ? tempValue <= last : tempValue < last) {
                if (hint != 6 && tempValue - T < T) w.Backward(temp);
                else w.Forward(Pos{});
            } else {
                if (last - T < T) w.FromEnd();
                else w.Forward(Pos{});
            }
        }
        }
    }
    c.C_TempLine = u == uLine ? T : c.C_TempMassTopLine + c.C_TempMassLine;
    c.C_TempLineTopCharIndex = c.C_TempMassTopCharIndex + c.C_TempMassCharIndex - 1;
    CalcTempLineCount(e);
}

}  // namespace

void CalcTempInfoFromLine(TCustomEditor* Editor, int64_t Line) { Walk(Editor, uLine, Line); }

void CalcTempInfoFromCharIndex(TCustomEditor* Editor, int64_t CharIndex) { Walk(Editor, uChar, CharIndex); }

void CalcTempInfoFromReturnLine(TCustomEditor* Editor, int64_t ReturnLine) { Walk(Editor, uReturn, ReturnLine); }

int64_t GetReturnLineFromLine(TCustomEditor* Editor, int64_t Line)
{
    if (!Editor || !Editor->FCommon) return 0;
    TCommonData& c = *Editor->FCommon;
    const bool fromFirst = !Editor->FVisibleFirstStale;
    if (fromFirst && Line <= Editor->FVisibleFirstLine) return Editor->FVisibleFirstReturnCharY;
    int64_t row = fromFirst ? Editor->FVisibleFirstLine : 0, ret = fromFirst ? Editor->FVisibleFirstReturnCharY : 0;
    const int32_t count = c.C_Lines ? c.C_Lines->Count() : 0;
    int32_t k = fromFirst ? Editor->FVisibleFirstMassIndex : 0;
    int32_t r = fromFirst ? Editor->FVisibleFirstMassLine : 0;
    while (k >= 0 && k < count && row < Line) {
        PStrMass m = c.C_Lines->Get(k);
        TMassLoadScope scope(Editor, k, true);
        for (; r < m->LineCount && row < Line; ++r, ++row) {
            const TLineInfos f = r < int32_t(m->LineInfo.size()) ? m->LineInfo[size_t(r)] : LI_LINE;
            if (f & LI_BIT(liLineEnd)) ++ret;
        }
        ++k;
        r = 0;
    }
    return ret + (Line - row);
}

TCharPos GetCharPos(TCustomEditor* Editor, int64_t CharIndex)
{
    TCharPos r;
    if (!Editor || !Editor->FCommon) return r;
    CalcTempInfoFromCharIndex(Editor, CharIndex);
    const TCommonData& c = *Editor->FCommon;
    r.CharX = int32_t(std::max<int64_t>(0, CharIndex - c.C_TempLineTopCharIndex));
    r.CharY = std::max<int64_t>(0, c.C_TempLine);
    return r;
}

TCharPos GetCharPosA(TCustomEditor* Editor, int64_t CharIndex, int32_t Flag)
{
    if (Editor && Editor->FCommon) Editor->FCommon->C_CalcFlag = Flag;
    return GetCharPos(Editor, CharIndex);
}
