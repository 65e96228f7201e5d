/*
 * Recognises the accent words and ranges in a document's text and keeps the state of its long
 * range, the one that may run over many lines. Rule texts go into sorted lists, and the
 * recognisers test them at a position counted from 1 within a block. From these the view gets the
 * last range string in front of its first visible character and a list of the starts and stops in
 * the visible part. The caret line's events are kept apart in the document's common data and
 * merged in while that line is changed. Edits are judged against this state to decide whether the
 * lines below need repainting, and painting refreshes it first.
 */
#include "Editors_Accent.h"

#include <algorithm>
#include <optional>

#include "Editors.h"
#include "Editors_BlockText.h"
#include "Editors_Walk.h"
#include "Search_Datas.h"

namespace {

// A line end takes one code unit in a block, CRLF included, so looking at a single position is
// enough.
bool IsLineEndCode(char16_t u) {
    return u == LEC_LF || u == LEC_CR || u == LEC_CRLF;
}

// Positions count from 1; outside the text the result is 0, which lets callers look past either
// end without a test of their own.
char16_t At(QStringView Text, int32_t P) {
    return P >= 1 && P <= Text.size() ? Text[P - 1].unicode() : 0;
}

int32_t Size(QStringView Text) {
    return int32_t(Text.size());
}

// The part of a rule text up to its first blank.
QStringView FrontPart(const QString& Text) {
    const qsizetype blank = Text.indexOf(u' ');
    return blank < 0 ? QStringView(Text) : QStringView(Text).left(blank);
}

// The part after the first blank up to the next blank (empty without a blank).
QStringView BackPart(const QString& Text) {
    const qsizetype blank = Text.indexOf(u' ');
    if (blank < 0) return {};
    const QStringView rest = QStringView(Text).mid(blank + 1);
    const qsizetype next = rest.indexOf(u' ');
    return next < 0 ? rest : rest.left(next);
}

// Whether S begins at P: its first character must be there; the rest is compared up to Stop
// (characters beyond Stop are not compared), and a string longer than one needs P + 1 <= Stop.
bool MatchAt(QStringView Text, int32_t P, QStringView S, int32_t Stop) {
    if (S.isEmpty() || At(Text, P) != S[0].unicode()) return false;
    if (S.size() == 1) return true;
    if (P + 1 > Stop) return false;
    for (int32_t k = 1; k < S.size(); ++k) {
        const int32_t q = P + k;
        // For a three-character S at P 5 with Stop 6, the third character goes uncompared and the
        // match stands; with Stop 5 the test above has already refused it.
        if (q > Stop) break;
        if (At(Text, q) != S[k].unicode()) return false;
    }
    return true;
}

// The first position of P's line (after the last line-end code before P).
int32_t LineTop(QStringView Text, int32_t P) {
    // Starts one before P, so a line end at P still belongs to the line it closes. In "ab", line
    // end, "cd", position 3 gives 1 and position 5 gives 4.
    int32_t q = std::min(P, Size(Text) + 1) - 1;
    while (q >= 1 && !IsLineEndCode(At(Text, q)))
        --q;
    return q + 1;
}

// Inserts Text with its kind into a list kept sorted by ordinal comparison; an equal text stays alone.
template <class Word>
void InsertSorted(std::vector<Word>& List, int32_t& Count, const QString& Text, int32_t Index) {
    // The binary search holds only while the list is filled through here. Of two texts where one
    // begins the other, such as # and ##, the shorter comes first, and the recognisers that walk
    // in list order find it first.
    const auto pos = std::lower_bound(List.begin(), List.end(), Text, [](const Word& w, const QString& t) {
        return QStringView(w.AccentWord).compare(t, Qt::CaseSensitive) < 0;
    });
    // The entry added first keeps its AccentInfoIndex; a later one with the same text is dropped.
    if (pos != List.end() && pos->AccentWord == Text) return;
    Word w;
    w.AccentWord = Text;
    w.AccentInfoIndex = Index;
    List.insert(pos, w);
    Count = int32_t(List.size());
}

// The length of the longer long-range string.
int32_t RangeLen(const TCommonData& c) {
    return std::max<int32_t>(int32_t(c.C_AccentRangeStart.size()), int32_t(c.C_AccentRangeStop.size()));
}

// The length of the longest line word (its compared part).
int32_t LineWordLen(const TCommonData& c) {
    int32_t w = 0;
    for (const TAccentWord& a : c.C_AccentLines)
        w = std::max(w, int32_t(FrontPart(a.AccentWord).size()));
    return w;
}

// The block holding a document character index, read with the caret line's buffer laid over it.
class TIndexText {
  public:
    TIndexText(TCustomEditor* Editor, int64_t CharIndex) {
        TCommonData& c = *Editor->FCommon;
        if (!c.C_Lines || c.C_Lines->Count() == 0 || CharIndex < 0) return;
        // The lookup leaves its result in the shared C_Temp fields, so building this object
        // overwrites what an earlier lookup put there.
        c.C_CalcFlag = 0;
        CalcTempInfoFromCharIndex(Editor, CharIndex);
        if (c.C_TempMassIndex < 0 || c.C_TempMassIndex >= c.C_Lines->Count()) return;
        rowFirst_ = c.C_TempMassCharIndex;
        // Turns the document index into a position in the block: with a block top of 1000, index
        // 1004 becomes 5.
        pos_ = int32_t(CharIndex - c.C_TempMassTopCharIndex + 1);
        block_.emplace(Editor, c.C_TempMassIndex);
    }
    bool Valid() const { return block_.has_value(); }
    // Dereferences block_, so Valid must be asked first.
    QStringView Text() const { return block_->Text(); }
    int32_t RowFirst() const { return rowFirst_; }
    int32_t Pos() const { return pos_; }

  private:
    std::optional<TBlockText> block_;
    int32_t rowFirst_ = 1, pos_ = 1;
};

// Set while a paint asks for the range state: the blocks the paint keeps in use stay loaded.
bool KeepForPaint = false;

// Keeps block K loaded when the paint running keeps it in use (see SetCurrentUsingStrMasses).
void KeepIfPainted(TCustomEditor& e, TBlockText& b, int32_t k) {
    const TCommonData& c = *e.FCommon;
    // The search back from the first visible character may enter the block before it when fewer
    // characters than C_AccentRangeSize lie in front. With a size of 1000 and a first position of
    // 300 that block is kept as well.
    const bool back = c.C_UseAccentRange && e.FVisibleFirstMassCharIndex <= c.C_AccentRangeSize;
    if (KeepForPaint && k >= e.FVisibleFirstMassIndex - (back ? 1 : 0) && k <= e.FVisibleLastMassIndex)
        b.Keep();
}

void RecordEvent(std::vector<TAccentRangePos>& List, int32_t& Count, bool IsCurLine, bool IsStart,
                 int64_t Pos) {
    // Grows the list by spare slots, so its size can exceed Count until the caller trims it; until
    // then Count alone tells how many entries hold events.
    if (Count >= int32_t(List.size())) List.resize(size_t(Count) + 4);
    List[size_t(Count)] = {IsCurLine, IsStart, Pos};
    ++Count;
}

// The open/closed rule of the event walks: a start counts while no event was recorded or the range
// is closed, a stop while no event was recorded or the range is open.
struct TRangeWalk {
    // Recorded events therefore alternate. From stop, stop, start, start, stop the walk takes the
    // first, third and fifth; the first event may be of either kind because the walk does not know
    // the state before its text.
    bool NoEvent = true, Open = false;
    // Whether an event of this kind is recorded; updates the state when it is.
    bool Take(bool IsStart) {
        if (IsStart ? (NoEvent || !Open) : (NoEvent || Open)) {
            NoEvent = false;
            Open = IsStart;
            return true;
        }
        return false;
    }
};

// The events of Text from position 1 to its length, each at BaseIndex + position - 1.
void ScanEvents(TCustomEditor* Editor, QStringView Text, int64_t BaseIndex,
                std::vector<TAccentRangePos>& List, int32_t& Count, bool IsCurLine) {
    const TCommonData& c = *Editor->FCommon;
    const int32_t n = Size(Text);
    TRangeWalk walk;
    for (int32_t i = 1; i <= n;) {
        const int32_t r = IsAccentRangeWord(Editor, Text, i, n);
        if (r < 0) {
            ++i;
            continue;
        }
        const bool isStart = r == 0;
        const int32_t len = std::max(1, isStart ? c.C_AccentRangeStartLen : c.C_AccentRangeStopLen);
        if (walk.Take(isStart)) {
            // Position 1 of Text stands at BaseIndex itself.
            RecordEvent(List, Count, IsCurLine, isStart, BaseIndex + i - 1);
            i += len;
        } else if (isStart) {
            i += len;
        } else {
            ++i;
        }
    }
}

} // namespace

// ---- rule lists ----

void ResetAccentInfo(TCommonData& c) {
    // Lists and counts are emptied together because the counts are kept beside the lists.
    // C_UseAccent_Add stays as it is, and the next SetAccentRange takes C_UseAccentRange from it.
    c.C_AccentInfos.clear();
    c.C_AccentWords.clear();
    c.C_AccentLines.clear();
    c.C_AccentShortRanges.clear();
    c.C_AccentRanges.clear();
    c.C_Regular_ExpressionAccentWords.clear();
    c.C_AccentInfoCount = c.C_AccentWordCount = c.C_AccentLineCount = c.C_AccentShortRangeCount = 0;
    c.C_AccentRangeCount = c.C_Regular_ExpressionAccentWordCount = 0;
    c.C_AccentRangeStart.clear();
    c.C_AccentRangeStop.clear();
    c.C_AccentRangeStartLen = c.C_AccentRangeStopLen = 0;
    c.C_ExistsAccentRange = c.C_UseAccentRange = false;
}

void AddAccentInfo(TCommonData& c, const TAccentInfo& Info) {
    // Appended and never sorted, so an index into this list stays valid while more entries are
    // added.
    c.C_AccentInfos.push_back(Info);
    c.C_AccentInfoCount = int32_t(c.C_AccentInfos.size());
}

void AddAccentWord(TCommonData& c, const QString& Text, int32_t Index) {
    InsertSorted(c.C_AccentWords, c.C_AccentWordCount, Text, Index);
}

void AddAccentLine(TCommonData& c, const QString& Text, int32_t Index) {
    InsertSorted(c.C_AccentLines, c.C_AccentLineCount, Text, Index);
}

// Text holds the start part, a blank and the stop part. The whole text is the sort key, so two
// rules with the same start and different stops both stay, and InAccentShortRange uses the one
// sorted first.
void AddAccentShortRange(TCommonData& c, const QString& Text, int32_t Index) {
    InsertSorted(c.C_AccentShortRanges, c.C_AccentShortRangeCount, Text, Index);
}

void AddAccentRange(TCommonData& c, const QString& Text, int32_t Index) {
    InsertSorted(c.C_AccentRanges, c.C_AccentRangeCount, Text, Index);
}

void AddRegular_ExpressionAccentWord(TCustomEditor* Editor, const QString& Text, int32_t Index) {
    TCommonData& c = *Editor->FCommon;
    // The message is prepared once for a filled list, at its first pattern, and again after
    // ResetAccentInfo has emptied it.
    if (c.C_Regular_ExpressionAccentWords.empty() && c.C_SearchObject &&
        SearchHighlightHost().PreparePatternMessage)
        SearchHighlightHost().PreparePatternMessage(c.C_SearchObject);
    InsertSorted(c.C_Regular_ExpressionAccentWords, c.C_Regular_ExpressionAccentWordCount, Text, Index);
}

void SetAccentRange(TCommonData& c, const QString& Text, int32_t Index) {
    c.C_ExistsAccentRange = true;
    // The range strings are stored even when added accents are off; then C_ExistsAccentRange is
    // set while the state calculations stay idle.
    c.C_UseAccentRange = c.C_UseAccent_Add;
    c.C_AccentRangeTypeIndex = Index;
    const qsizetype blank = Text.indexOf(u' ');
    c.C_AccentRangeStart = blank < 0 ? Text : Text.left(blank);
    c.C_AccentRangeStop = blank < 0 ? QString() : Text.mid(blank + 1);
    c.C_AccentRangeStartLen = int32_t(c.C_AccentRangeStart.size());
    c.C_AccentRangeStopLen = int32_t(c.C_AccentRangeStop.size());
}

// ---- recognisers ----

bool IsAccentSymbol(QStringView Text, int32_t P) {
    // Counts the quotes between the line's top and P, without P itself; an odd count of either
    // kind means P lies inside a quotation. In a "b" c the letter b has one double quote before it
    // and fails, while c has two and passes.
    int32_t doubles = 0, singles = 0;
    for (int32_t q = std::min(P, Size(Text) + 1) - 1; q >= 1; --q) {
        const char16_t u = At(Text, q);
        if (IsLineEndCode(u)) break;
        if (u == u'"')
            ++doubles;
        else if (u == u'\'')
            ++singles;
    }
    return doubles % 2 == 0 && singles % 2 == 0;
}

int32_t IsAccentRangeWord(TCustomEditor* Editor, QStringView Text, int32_t P, int32_t Stop) {
    const TCommonData& c = *Editor->FCommon;
    // A start must stand outside quotes and short ranges and have no line word before it on its
    // line, while a stop needs nothing but its text. The text is compared first, so the costlier
    // walks back through the line run just for real candidates.
    if (MatchAt(Text, P, c.C_AccentRangeStart, Stop) && IsAccentSymbol(Text, P) &&
        !ExistsAccentLineWordInFront(Editor, Text, P, Stop) && !InAccentShortRange(Editor, Text, P, Stop))
        return 0;
    if (MatchAt(Text, P, c.C_AccentRangeStop, Stop)) return 1;
    return -1;
}

bool IsAccentLineWord(TCustomEditor* Editor, QStringView Text, int32_t P, int32_t Stop, uint16_t& Kind) {
    const TCommonData& c = *Editor->FCommon;
    if (P < 1 || P > Stop) return false;
    const char16_t first = At(Text, P);
    for (size_t k = 0; k < c.C_AccentLines.size(); ++k) {
        const QStringView word = FrontPart(c.C_AccentLines[k].AccentWord);
        if (word.isEmpty() || word[0].unicode() != first) continue;
        bool same = true;
        for (int32_t j = 1; j < word.size() && same; ++j)
            same = P + j <= Stop && At(Text, P + j) == word[j].unicode();
        if (!same) continue;
        // The quote test depends on P alone, so another word matching here could not pass it
        // either.
        if (!IsAccentSymbol(Text, P)) return false;
        // Kind is the place in the sorted C_AccentLines, not the AccentInfoIndex; adding another
        // line word can shift it.
        Kind = uint16_t(k);
        return true;
    }
    return false;
}

bool ExistsAccentLineWordA(TCustomEditor* Editor, QStringView Text, int32_t P) {
    if (Editor->FCommon->C_AccentLines.empty()) return false;
    uint16_t kind = 0;
    const int32_t n = Size(Text);
    // P itself counts here, so a range start that is also a line word is reported;
    // ExistsAccentLineWordInFront stops one position earlier.
    for (int32_t q = LineTop(Text, P); q <= std::min(P, n); ++q)
        if (IsAccentLineWord(Editor, Text, q, n, kind)) return true;
    return false;
}

bool ExistsAccentLineWordInFront(TCustomEditor* Editor, QStringView Text, int32_t P, int32_t Stop) {
    if (Editor->FCommon->C_AccentLines.empty()) return false;
    uint16_t kind = 0;
    // Words must begin before P but may reach past it, up to Stop.
    for (int32_t q = LineTop(Text, P); q < P; ++q)
        if (IsAccentLineWord(Editor, Text, q, Stop, kind)) return true;
    return false;
}

bool ExistsAccentLineWord(TCustomEditor* Editor, int64_t CharIndex) {
    if (Editor->FCommon->C_AccentLines.empty()) return false;
    const TIndexText t(Editor, CharIndex);
    // The edit check can ask with an index below zero after subtracting the deleted length; that
    // ends here as no line word.
    if (!t.Valid()) return false;
    uint16_t kind = 0;
    const int32_t n = Size(t.Text());
    for (int32_t q = t.RowFirst(); q <= std::min(t.Pos(), n); ++q)
        if (IsAccentLineWord(Editor, t.Text(), q, n, kind)) return true;
    return false;
}

bool InAccentShortRange(TCustomEditor* Editor, QStringView Text, int32_t P, int32_t Stop) {
    const auto& list = Editor->FCommon->C_AccentShortRanges;
    if (P <= 1 || list.empty()) return false;
    // _CalcAccentIndex: the first entry in list order whose start part begins at Q.
    const auto entryAt = [&](int32_t Q) -> const TAccentWord* {
        for (const TAccentWord& a : list)
            if (MatchAt(Text, Q, FrontPart(a.AccentWord), Stop)) return &a;
        return nullptr;
    };
    // Short ranges do not pass a line end, so replaying the line from its top up to P is enough.
    int32_t q = LineTop(Text, P);
    while (q < P) {
        // _AccentIndex: the next start before P.
        const TAccentWord* entry = nullptr;
        // On a hit the loop ends before q moves, leaving q on the start found.
        for (; q < P && !(entry = entryAt(q)); ++q) {
        }
        if (!entry) return false;
        const QStringView stop = BackPart(entry->AccentWord);
        int32_t t = q + int32_t(FrontPart(entry->AccentWord).size());
        for (; t < P; ++t)
            if (!stop.isEmpty() && MatchAt(Text, t, stop, Stop)) break;
        // With the rule "( )" and the text a(b)c, positions 3 and 4 are inside, so the stop
        // character counts as part of the range. Position 2, the start, is outside, and so is 5,
        // since the walk goes on behind the stop.
        if (t >= P) return true;
        q = t + int32_t(stop.size());
    }
    return false;
}

bool ExistsAccentRangeStart(TCustomEditor* Editor, int64_t CharIndex) {
    const TIndexText t(Editor, CharIndex);
    if (!t.Valid()) return false;
    const int32_t n = Size(t.Text());
    // Looks from the index to the end of its line; stops on the way are passed over, because one
    // valid start is enough.
    for (int32_t q = std::max(1, t.Pos()); q <= n; ++q) {
        const char16_t u = At(t.Text(), q);
        if (IsLineEndCode(u) || u == EOF_CHAR) break;
        if (IsAccentRangeWord(Editor, t.Text(), q, n) == 0) return true;
    }
    return false;
}

// ---- long-range state ----

void CalcAccentRangeInfo(TCustomEditor* Editor) {
    // A Limit of 0 leaves C_AccentRangeSize as the sole bound on the search back. The flag is
    // cleared last, so the next paint does not repeat the work unless something sets it again.
    CalcAccentRangeFrontType(Editor, 0);
    CalcAccentRangePos(Editor);
    Editor->FCommon->C_DoCalcAccentRangeInfo = false;
}

// Searches backward from the character before the first visible one for the nearest range string.
// The front type becomes 1 for a start, 2 for a stop and 0 for none in reach. A positive Limit
// shortens the search, and a negative one ends it at the first line end.
void CalcAccentRangeFrontType(TCustomEditor* Editor, int32_t Limit) {
    TCustomEditor& e = *Editor;
    TCommonData& c = *e.FCommon;
    // Reset before the early returns, so leaving at one of them means no range in front.
    e.FAccentRangeFrontType = 0;
    e.FAccentRangeFrontPos = 0;
    e.FIsStartAccentRange = false;
    if (!c.C_UseAccentRange || c.C_SelectDropping || c.C_UndoSelectDropping || !c.C_Lines) return;
    if (e.FVisibleFirstLine > c.C_LastLine || e.FVisibleFirstMassIndex < 0 ||
        e.FVisibleFirstMassIndex >= c.C_Lines->Count())
        return;
    int64_t budget = c.C_AccentRangeSize;
    if (Limit > 0 && Limit < budget) budget = Limit;
    const QString& start = c.C_AccentRangeStart;
    const QString& stop = c.C_AccentRangeStop;
    // A one-character string counts only below U+F8F4.
    const auto matches = [](QStringView T, int32_t Q, const QString& S) {
        if (S.size() == 1 && S[0].unicode() >= 0xF8F4) return false;
        return MatchAt(T, Q, S, Size(T));
    };
    // The document index of the block's first character: a first visible index of 1500 at position
    // 301 gives 1200, and a string found at position 100 then stands at 1299.
    int64_t top = e.FVisibleFirstCharIndex - (e.FVisibleFirstMassCharIndex - 1);
    for (int32_t k = e.FVisibleFirstMassIndex; k >= 0 && budget > 0; --k) {
        // Walking back one block moves the top by that block's own length, which keeps the
        // reported index right across blocks.
        if (k < e.FVisibleFirstMassIndex) top -= c.C_Lines->Get(k)->CharCount;
        TBlockText b(Editor, k);
        KeepIfPainted(e, b, k);
        const QStringView text = b.Text();
        int32_t q = k == e.FVisibleFirstMassIndex ? e.FVisibleFirstMassCharIndex - 1 : Size(text);
        for (; q >= 1; --q) {
            // The budget counts characters looked at over all blocks, so the cost of a paint stays
            // bounded in a long document.
            if (--budget < 0) return;
            if (Limit < 0 && IsLineEndCode(At(text, q))) return;
            bool isStart = matches(text, q, start);
            if (!isStart && !matches(text, q, stop)) continue;
            // _ReCheck: the found string's first character may end a string of the other kind.
            for (;;) {
                const QString& other = isStart ? stop : start;
                const int32_t from = q - int32_t(other.size()) + 1;
                if (other.size() < 2 || from < 1 || other.back() != QChar(At(text, q)) ||
                    !MatchAt(text, from, other, Size(text)))
                    break;
                q = from;
                isStart = !isStart;
            }
            uint8_t state = isStart ? 1 : 2;
            // A start behind a line word or inside a short range opens nothing. The search still
            // ends at it, with type 0 and position 0.
            if (isStart &&
                (ExistsAccentLineWordA(Editor, text, q) || InAccentShortRange(Editor, text, q, Size(text))))
                state = 0;
            e.FAccentRangeFrontType = state;
            e.FAccentRangeFrontPos = state == 0 ? 0 : top + q - 1;
            e.FIsStartAccentRange = state == 1;
            return;
        }
    }
}

void CalcAccentRangePos(TCustomEditor* Editor) {
    TCustomEditor& e = *Editor;
    TCommonData& c = *e.FCommon;
    e.FAccentRangePos.clear();
    e.FAccentRangePosCount = 0;
    if (!c.C_UseAccentRange || !c.C_Lines || e.FVisibleFirstLine > c.C_LastLine) return;
    const int32_t startLen = std::max(1, c.C_AccentRangeStartLen),
                  stopLen = std::max(1, c.C_AccentRangeStopLen);
    TRangeWalk walk;
    bool curTaken = false;
    // ci is the document index of position i, so the two must move by the same step throughout the
    // walk.
    int64_t ci = e.FVisibleFirstCharIndex;
    for (int32_t k = std::max(0, e.FVisibleFirstMassIndex);
         k < c.C_Lines->Count() && ci <= e.FVisibleLastCharIndex; ++k) {
        TBlockText b(Editor, k);
        KeepIfPainted(e, b, k);
        const QStringView text = b.Text();
        const int32_t n = Size(text);
        const bool curBlock = c.C_CurLineChanged && k == c.C_CurMassIndex;
        int32_t i = k == e.FVisibleFirstMassIndex ? e.FVisibleFirstMassCharIndex : 1;
        while (i <= n && ci <= e.FVisibleLastCharIndex) {
            // While the line is changed its stretch of the block is stepped over whole, and the
            // list that CalcCurAccentRange filled stands in for it. That list must therefore be up
            // to date before this runs.
            if (curBlock && i >= c.C_CurLineTopMassCharIndex && i <= c.C_CurLineEndMassCharIndex) {
                // The edited line: its events come from its buffer, once.
                if (!curTaken) {
                    curTaken = true;
                    const int32_t m =
                        std::min<int32_t>(c.C_CurAccentRangePosCount, int32_t(c.C_CurAccentRangePos.size()));
                    for (int32_t j = 0; j < m; ++j) {
                        const TAccentRangePos& p = c.C_CurAccentRangePos[size_t(j)];
                        // Drops events of the edited line that lie before the visible part or
                        // after it.
                        if (p.AccentPos < ci || p.AccentPos > e.FVisibleLastCharIndex) continue;
                        // The line's list came from a walk that knew nothing of the lines above,
                        // so its events are judged again here; a start inside an already open
                        // range falls out.
                        if (walk.Take(p.IsAccentStart))
                            RecordEvent(e.FAccentRangePos, e.FAccentRangePosCount, true, p.IsAccentStart,
                                        p.AccentPos);
                    }
                }
                // For a line at positions 101 to 150, entering at 101 skips 50 and entering at 120
                // skips 31; both go on at 151.
                const int32_t skip = c.C_CurLineEndMassCharIndex + 1 - i;
                i += skip;
                ci += skip;
                continue;
            }
            int32_t step = 1;
            const int32_t r = IsAccentRangeWord(Editor, text, i, n);
            if (r >= 0) {
                const bool isStart = r == 0;
                if (walk.Take(isStart)) {
                    RecordEvent(e.FAccentRangePos, e.FAccentRangePosCount, false, isStart, ci);
                    // Steps follow ScanEvents: a whole string when it is taken or a refused start,
                    // one character for a refused stop.
                    step = isStart ? startLen : stopLen;
                } else if (isStart) {
                    step = startLen;
                }
            }
            i += step;
            ci += step;
        }
    }
    // Trims the spare slots RecordEvent left, so size and count agree for readers.
    e.FAccentRangePos.resize(size_t(e.FAccentRangePosCount));
}

void CalcCurAccentRange(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    c.C_CurAccentRangePos.clear();
    c.C_CurAccentRangePosCount = 0;
    if (c.C_AccentRangeStart.isEmpty() && c.C_AccentRangeStop.isEmpty()) return;
    // The document index of the line's first character: block top 1200 and line position 301 give
    // 1500, and an event at position 5 is stored as 1504.
    const int64_t base = c.C_CurMassTopCharIndex + c.C_CurLineTopMassCharIndex - 1;
    ScanEvents(Editor, c.C_CurLineStr, base, c.C_CurAccentRangePos, c.C_CurAccentRangePosCount, true);
    c.C_CurAccentRangePos.resize(size_t(c.C_CurAccentRangePosCount));
}

// Finds the last range string in the caret line's buffer: 0 for a start, 1 for a stop, -1 for
// none. Call it before the edit and pass the result to CheckAccentRange after it.
void CalcPreAccentRange(TCustomEditor* Editor, int32_t& PreType) {
    const TCommonData& c = *Editor->FCommon;
    PreType = -1;
    if (c.C_AccentRangeStartLen <= 0 || c.C_AccentRangeStopLen <= 0) return;
    const QStringView buf = c.C_CurLineStr;
    const int32_t n = Size(buf);
    // Starts at the last place where the shorter string still fits: 10 characters and lengths 2
    // and 3 begin the search at 9.
    for (int32_t q = n - std::min(c.C_AccentRangeStartLen, c.C_AccentRangeStopLen) + 1; q >= 1; --q) {
        int32_t r = IsAccentRangeWord(Editor, buf, q, n);
        if (r < 0) continue;
        PreType = r;
        for (;;) {
            const QString& found = r == 0 ? c.C_AccentRangeStart : c.C_AccentRangeStop;
            const QString& other = r == 0 ? c.C_AccentRangeStop : c.C_AccentRangeStart;
            const int32_t from = q - int32_t(other.size()) + 1;
            if (other.size() < 2 || from < 1 || found[0] != other.back() || !MatchAt(buf, from, other, n))
                break;
            // The overlapping string must also pass the quote, line-word and short-range rules and
            // be of the other kind; otherwise the one found first stands.
            const int32_t r2 = IsAccentRangeWord(Editor, buf, from, n);
            if (r2 < 0 || r2 == r) break;
            q = from;
            r = r2;
            PreType = r;
        }
        return;
    }
}

bool CheckAccentRange(TCustomEditor* Editor, int32_t PreType) {
    TCommonData& c = *Editor->FCommon;
    CalcCurAccentRange(Editor);
    // The line's last event is what decides the state passed on to the lines below, so it alone is
    // compared with PreType. Completing a start in a line that had no range string changes -1 to a
    // start and repaints; adding text after it changes nothing.
    const int32_t n = c.C_CurAccentRangePosCount;
    bool changed;
    if (n == 0)
        changed = PreType != -1;
    else if (c.C_CurAccentRangePos[size_t(n - 1)].IsAccentStart)
        changed = PreType != 0;
    else
        changed = PreType != 1;
    if (!changed) return false;
    // The line goes back into its block before the repaint is requested, which covers the caret's
    // row down to the last line.
    Editor->SetCurLineToStrMass();
    Editor->PartialInvalidate(-1, -1, c.C_CurCharY, c.C_LastLine);
    return true;
}

namespace {

// The edit check: one edit of the caret's block judged against the long-range state before it.
class TEditCheck {
  public:
    // MassText is the block's text before the edit, with P the edit's position in it and X its
    // document index. E is the number of characters the edit covers; with neither flag set the
    // edit replaces characters in place.
    TEditCheck(TCustomEditor* Editor, QStringView MassText, int32_t P, int64_t X, int64_t Line,
               const QString& Text, int32_t E, bool IsInsert, bool IsDelete)
        : e_(*Editor), c_(*Editor->FCommon), text_(MassText), p_(P), x_(X), line_(Line), ins_(Text),
          e_len_(E), insert_(IsInsert), delete_(IsDelete) {
        // A range string touching the edit begins at most this many characters before it: strings
        // of 4 and 3 characters give 3, and single characters give 0.
        r_ = std::max(0, RangeLen(c_) - 1);
        w_ = LineWordLen(c_);
        n_ = Size(text_);
        inside_ = InsideBefore();
    }

    bool Run() {
        // 1. The current text around the edit.
        if (ScanRange(text_, std::max(p_ - r_, 1), std::min(p_ + e_len_ + r_, n_), true)) return repainted_;
        const bool lineWords = !c_.C_AccentLines.empty();
        // 2. A line word in front of a start may be made or broken.
        if (lineWords && IsInvalidPos()) {
            ScanLine(text_, std::max(p_ - w_, 1), std::min(p_ + e_len_ + w_, n_));
            if (repainted_) return true;
        }
        // 3. The text as the edit leaves it.
        const QString after = r_ > 0 ? CheckingStr(r_) : Changed();
        if (ScanRange(after, 1, Size(after), false)) return repainted_;
        // 4. Line words in it.
        if (lineWords && IsInvalidPos()) {
            const QString afterW = w_ > 0 ? CheckingStr(w_) : Changed();
            ScanLine(afterW, 1, Size(afterW));
        }
        return repainted_;
    }

  private:
    int32_t StrLen(bool IsStart) const {
        return std::max(1, IsStart ? c_.C_AccentRangeStartLen : c_.C_AccentRangeStopLen);
    }
    int32_t EventCount() const {
        // Bounded by the list's real size as well, so a count and a list out of step cannot lead
        // to a read past the end.
        return std::min<int32_t>(e_.FAccentRangePosCount, int32_t(e_.FAccentRangePos.size()));
    }
    const TAccentRangePos& Event(int32_t k) const { return e_.FAccentRangePos[size_t(k)]; }

    // Whether the edit's place lies inside the long range before the edit.
    bool InsideBefore() const {
        // The state in front of the visible part holds until an event overrides it; the last event
        // up to X + 1 wins.
        bool inside = e_.FAccentRangeFrontType == 1;
        for (int32_t k = 0; k < EventCount() && Event(k).AccentPos <= x_ + 1; ++k)
            inside = Event(k).IsAccentStart;
        return inside;
    }

    void Repaint() {
        // Reaches down to the last line because an opened or closed range changes the look of all
        // that follows it.
        e_.PartialInvalidate(-1, -1, line_, c_.C_LastLine);
        repainted_ = true;
    }

    // _DoInvalid: the judgement of one start or stop found; true when decided.
    bool DoInvalid(bool IsStart) {
        if (IsStart) {
            const int64_t s = std::max<int64_t>(x_ - r_, 1);
            // A start behind a line word opens nothing, so the matter is settled. A deletion still
            // repaints when no line word is found E characters earlier.
            if (ExistsAccentLineWord(&e_, s)) {
                if (delete_ && !ExistsAccentLineWord(&e_, s - e_len_)) Repaint();
                return true;
            }
        }
        for (int32_t k = 0; k < EventCount(); ++k) {
            const TAccentRangePos& p = Event(k);
            if (p.AccentPos > x_ + 1) break;
            // Passes over events that end before X: one at 10 with length 2 ends at 11 and is
            // skipped for X 12.
            if (p.AccentPos + StrLen(p.IsAccentStart) - 1 < x_) continue;
            if (p.IsAccentStart == inside_) {
                Repaint();
                return true;
            }
            break;
        }
        // A start outside the range or a stop inside it flips the state. A start inside or a stop
        // outside changes nothing, and the scan goes on.
        if (IsStart != inside_) {
            Repaint();
            return true;
        }
        return false;
    }

    // __Ok: whether a string at Q of length SL touches the edit.
    bool Touches(int32_t Q, int32_t SL) const {
        // An insertion matters only when it splits the string: for one at 5 with length 2 that is
        // position 6, not 5 or 7.
        if (insert_) return Q < p_ && p_ < Q + SL;
        // A deletion also counts right behind the string, where other text may move up to it:
        // deleting one character touches the string at 5 with length 2 from 5 through 7.
        if (delete_) return Q < p_ + e_len_ && p_ <= Q + SL;
        return Q <= p_ + e_len_ && p_ <= Q + SL;
    }

    // _CheckAccentRange: range strings from From to To; true when the latest judgement was decided.
    bool ScanRange(QStringView T, int32_t From, int32_t To, bool FirstPhase) {
        bool decided = false;
        for (int32_t q = From; q <= To;) {
            const int32_t r = IsAccentRangeWord(&e_, T, q, To);
            if (r < 0) {
                ++q;
                continue;
            }
            const int32_t sl = StrLen(r == 0);
            // Only the first scan needs this test; the text built for the second already holds
            // little more than the edit and its neighbours.
            if (FirstPhase && !Touches(q, sl)) {
                ++q;
                continue;
            }
            // Holds the latest judgement, so an undecided string after a decided one makes the
            // result false and Run goes on to its next step.
            decided = DoInvalid(r == 0);
            q += decided ? sl : 1;
        }
        return decided;
    }

    // _CheckAccentLine: at the first line word from From to To, a repaint when no line word stood
    // in front and a start follows.
    void ScanLine(QStringView T, int32_t From, int32_t To) {
        uint16_t kind = 0;
        for (int32_t q = From; q <= To; ++q) {
            if (!IsAccentLineWord(&e_, T, q, To, kind)) continue;
            if (!ExistsAccentLineWord(&e_, std::max<int64_t>(x_ - w_, 1)) &&
                ExistsAccentRangeStart(&e_, std::max<int64_t>(x_ - r_, 1)))
                Repaint();
            // The first line word settles the matter, repaint or not, since it covers the rest of
            // its line.
            return;
        }
    }

    // _IsInvalidPos: the first event after X is a start on the edit's line, entered from outside.
    bool IsInvalidPos() const {
        int32_t k = 0;
        while (k < EventCount() && Event(k).AccentPos <= x_)
            ++k;
        if (k >= EventCount() || !Event(k).IsAccentStart) return false;
        int32_t end = std::max(p_, 1);
        while (end <= n_) {
            const char16_t u = At(text_, end);
            if (IsLineEndCode(u) || u == EOF_CHAR) break;
            ++end;
        }
        // x_ + (end - p_) is the document index of the line end: with P 20, X 519 and the line end
        // at 30 it is 529, so an event at 528 is on the line and one at 529 is not.
        if (Event(k).AccentPos >= x_ + (end - p_)) return false;
        // Without an earlier event the state in front of the visible part tells whether the start
        // is entered from outside.
        return k > 0 ? !Event(k - 1).IsAccentStart : e_.FAccentRangeFrontType != 1;
    }

    // The changed characters alone: the deleted character, or the inserted text.
    QString Changed() const { return delete_ ? QString(QChar(At(text_, p_))) : ins_; }

    // _Calc_CheckingStr: the text around the edit as the edit leaves it, K characters each side.
    QString CheckingStr(int32_t K) const {
        int32_t left = std::max(p_ - K, 1);
        for (int32_t q = p_ - 1, seen = 0; q >= 2 && seen < K; --q, ++seen) {
            if (IsLineEndCode(At(text_, q))) {
                left = q + 1;
                break;
            }
        }
        int32_t q = delete_ ? p_ + e_len_ : p_;
        for (int32_t seen = 0; q < n_; ++q, ++seen) {
            const char16_t u = At(text_, q);
            if (IsLineEndCode(u) || u == EOF_CHAR || seen == K) break;
        }
        const int32_t right = q - 1;
        const auto part = [&](int32_t From, int32_t To) {
            // Bounds are inclusive and count from 1; an empty stretch, as at the top of a line,
            // gives an empty string.
            return From > To ? QString() : text_.mid(From - 1, std::min(To, n_) - From + 1).toString();
        };
        QString s = part(left, p_ - 1);
        if (delete_)
            s += part(p_ + e_len_, right);
        else
            s += ins_ + (insert_ ? part(p_, right) : part(p_ + e_len_, right + 1));
        const int32_t cap = delete_ ? right - left + 1 - e_len_ : right - left + 1 + e_len_;
        if (cap >= 0 && s.size() > cap) s.truncate(cap);
        return s;
    }

    TCustomEditor& e_;
    TCommonData& c_;
    QStringView text_;
    int32_t p_;
    int64_t x_, line_;
    QString ins_;
    int32_t e_len_;
    bool insert_, delete_;
    int32_t r_ = 0, w_ = 0, n_ = 0;
    bool inside_ = false, repainted_ = false;
};

} // namespace

// Call it while the block and the event list still show the state before the edit; the text after
// it is built here from the arguments. The result is true when a repaint was requested.
bool CheckAccentRangePos(TCustomEditor* Editor, QStringView MassText, int32_t P, int64_t X, int64_t Line,
                         const QString& Text, int32_t E, bool IsInsert, bool IsDelete) {
    const TCommonData& c = *Editor->FCommon;
    if (!c.C_UseAccent && !c.C_UseAccent_Add) return false;
    if (c.C_AccentRangeStart.isEmpty() && c.C_AccentRangeStop.isEmpty()) return false;
    return TEditCheck(Editor, MassText, P, X, Line, Text, E, IsInsert, IsDelete).Run();
}

void PaintAccentRangeInfo(TCustomEditor* Editor, bool FirstState) {
    TCommonData& c = *Editor->FCommon;
    if (!c.C_UseAccentRange) return;
    // The flag is shared by the whole program, so the destructor clears it on leaving, also when a
    // calculation throws; otherwise later calculations would keep blocks loaded too.
    struct Keep {
        Keep() { KeepForPaint = true; }
        ~Keep() { KeepForPaint = false; }
    } keep;
    // A first paint or a set flag renews both parts of the state. A short text change or a new
    // horizontal width renews the visible events alone and leaves the front type as it was.
    if (c.C_DoCalcAccentRangeInfo || FirstState)
        Editor->CalcAccentRangeInfo();
    else if (c.C_ShortTextChanged || Editor->FScaleXWidthChanged)
        CalcAccentRangePos(Editor);
}
