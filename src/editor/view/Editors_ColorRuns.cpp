/*
 * Walks the piece from its first to its last position and asks the sources of colour in turn; a
 * source that takes the character at i_ appends a run and moves i_ past it. Characters nobody
 * takes are not written at once: they stay between lastEnd_ and pending_ and go out as one plain
 * run just before the next coloured one, or at the end of the walk. Pattern definitions are
 * matched against the whole line before the walk starts, so the walk compares positions with ready
 * hits. The runs land in the common data, while the open or closed state of the accent range is
 * kept in the pane itself.
 */
#include "Editors_ColorRuns.h"

#include <algorithm>
#include <exception>

#include "Editors.h"
#include "Editors_Accent.h"
#include "Editors_DrawSurface.h"
#include "Mireza_Utils.h"
#include "Search_Datas.h"
#include "regex/M_MRegularExpressions.h"

namespace {

// 0x7F is one unit that stands for the pair CR LF, as its expansion in GetLineStr shows, so it
// ends a line just like a lone LF or CR.
bool IsLineEndCode(char16_t u) {
    return u == 0x0A || u == 0x0D || u == 0x7F;
}

// Red goes to the lowest byte and blue to the third: red 255, green 128, blue 0 gives 0x0080FF.
TColor ToTColor(const QColor& c) {
    return TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16);
}

// The engine's pattern mode set to regular expressions for one call and put back afterwards.
class TRegExModeGuard {
  public:
    TRegExModeGuard() : saved_(MRegularExpressionsDatas().RealRegExMode) {
        MRegularExpressionsDatas().RealRegExMode = true;
    }
    // Being a destructor, this puts the mode back even when matching throws, and does so before
    // the handler runs.
    ~TRegExModeGuard() { MRegularExpressionsDatas().RealRegExMode = saved_; }
    TRegExModeGuard(const TRegExModeGuard&) = delete;
    TRegExModeGuard& operator=(const TRegExModeGuard&) = delete;

  private:
    bool saved_;
};

// One pattern-highlight match: piece indexes of its first and last character.
struct TPatternHit {
    // Both ends are inclusive and count in the same 1-based positions as i_, so
    // DrawRegExpAccentWord can compare them directly.
    int32_t First = 0, Last = 0;
};

// The working state of one build.
class TRunBuilder {
  public:
    // Keeps a reference to the caller's flag and a view of the caller's text, so both must outlive
    // the builder. FCommon is dereferenced here; the caller has to rule out null beforehand.
    TRunBuilder(TCustomEditor* Editor, bool& OverEnd, QStringView Text, int64_t CharIndex, int32_t Start,
                int32_t Stop)
        : ed_(Editor), c_(*Editor->FCommon), overEnd_(OverEnd), text_(Text), charIndex_(CharIndex),
          start_(Start), stop_(Stop) {}
    void Run();

  private:
    // Positions outside the text read as 0, which is not a line-end code; loops that look for a
    // line end therefore need their own bound on the position.
    char16_t At(int32_t Pos) const { return Pos >= 1 && Pos <= text_.size() ? text_[Pos - 1].unicode() : 0; }
    // charIndex_ belongs to position 1: with charIndex_ 100, position 5 is document index 104.
    int64_t DocIndex(int32_t Pos) const { return charIndex_ + Pos - 1; }
    void Append(int32_t StrStop, TColor Font, TColor Back, TFontStyles Style);
    void DrawPlane();
    void DrawAccent(TColor Font, TColor Back, TFontStyles Style);
    void DrawAccent(const TAccentInfo& Info) {
        DrawAccent(Info.FontColor, Info.BackColor, GetFontStyles(Info.SearchStyle));
    }
    // Definitions refer to their colours by index; an index outside the table gives nullptr, and
    // the callers then leave the text uncoloured.
    const TAccentInfo* Info(int32_t Index) const {
        return Index >= 0 && Index < int32_t(c_.C_AccentInfos.size()) ? &c_.C_AccentInfos[size_t(Index)]
                                                                      : nullptr;
    }
    QString GetLineStr() const;
    void CalcRegular_ExpressionAccentWord();
    void SetAccentRangeFrontType();
    bool DoDrawProperSearchedWord();
    bool DoDrawSearchedWord();
    void DrawAccentRange();
    void DrawAccentShortRange();
    void DrawAccentLine();
    void DrawAccentWord();
    void DrawRegExpAccentWord();
    void SetAccent(const TAccentInfo& Info, int32_t Last);
    void DrawSpecial();
    // The last position before the line-end code at or after From (the text's end when none follows).
    int32_t LineLast(int32_t From) const;

    TCustomEditor* ed_;
    TCommonData& c_;
    bool& overEnd_;
    QStringView text_;
    int64_t charIndex_;
    int32_t start_, stop_;
    // i_ is the next position to decide, pending_ the start of the run being tried, lastEnd_ the
    // first position not yet covered by a run. Positions lastEnd_ to pending_ - 1 are plain text
    // still owed.
    int32_t i_ = 0, pending_ = 0, lastEnd_ = 0;
    // properInRange_ tells that the found word can touch this piece at all; properWritten_ keeps
    // it from being drawn a second time.
    bool matched_ = false, properInRange_ = false, properWritten_ = false, drawHits_ = false;
    TColor plainFont_ = 0, plainBack_ = 0;
    TFontStyles plainStyle_ = 0;
    TSearch* search_ = nullptr;
    // Indexed like C_Regular_ExpressionAccentWords. A definition without hits keeps an empty
    // entry, otherwise the later ones would be paired with the wrong colours.
    std::vector<std::vector<TPatternHit>> patternHits_;
    // Moves forward along with i_, so a long hit list is passed through once per build instead of
    // once per character.
    size_t hitCursor_ = 0;
};

// A run stores just its last position; its first is the one after the previous run's stop. With
// stops 4 and 9 the second run covers 5 to 9, so runs must be appended in order and without gaps.
// A run that looks like the one before it is merged by moving that one's stop.
void TRunBuilder::Append(int32_t StrStop, TColor Font, TColor Back, TFontStyles Style) {
    int32_t& n = c_.C_DrawStrFontInfoCount;
    if (n > 0) {
        TDrawStrFontInfo& last = c_.C_DrawStrFontInfo[size_t(n - 1)];
        if (last.FontColor == Font && last.BackColor == Back && last.FontStyle == Style) {
            last.StrStop = StrStop;
            return;
        }
    }
    // The array grows in steps of 8 and is not shrunk here. Entries at or beyond
    // C_DrawStrFontInfoCount are left over from earlier builds, so readers must go by the count.
    if (n >= int32_t(c_.C_DrawStrFontInfo.size())) {
        c_.C_DrawStrFontInfo.resize(size_t(n) + 8);
        c_.C_DrawStrFontInfoSize = int32_t(c_.C_DrawStrFontInfo.size());
    }
    c_.C_DrawStrFontInfo[size_t(n)] = {StrStop, Font, Back, Style};
    ++n;
}

// Pays the plain text still owed: with lastEnd_ 3 and pending_ 7 it appends a run that stops at 6
// and moves lastEnd_ to 7. When nothing is owed it does nothing, so it can be called before any
// coloured run.
void TRunBuilder::DrawPlane() {
    if (lastEnd_ < pending_) {
        Append(pending_ - 1, plainFont_, plainBack_, plainStyle_);
        lastEnd_ = pending_;
    }
}

// Colours pending_ to i_ - 1, so the caller must have moved i_ past the match first. The plain
// text before it has to go out first, because a run has no start of its own and would swallow the
// gap.
void TRunBuilder::DrawAccent(TColor Font, TColor Back, TFontStyles Style) {
    const int32_t first = std::max(pending_, start_), last = std::min(i_ - 1, stop_);
    if (first > last) return;
    DrawPlane();
    Append(last, Font, Back, Style);
    lastEnd_ = i_;
}

// The line from start_ up to and including its line-end code, or up to stop_ when none comes
// before. Expanding 0x7F to two characters shifts no match position, since the code is the last
// character taken.
QString TRunBuilder::GetLineStr() const {
    int32_t k = start_;
    while (k <= stop_ && k <= text_.size() && !IsLineEndCode(At(k)))
        ++k;
    QString s;
    if (k <= stop_ && k <= text_.size()) {
        s = text_.mid(start_ - 1, k - start_).toString();
        s += At(k) == 0x7F ? QStringLiteral("\r\n") : QString(QChar(At(k)));
    } else {
        const int32_t last = std::min<int32_t>(stop_, int32_t(text_.size()));
        s = text_.mid(start_ - 1, std::max(0, last - start_ + 1)).toString();
        // A closing 0xFFFF is dropped here, and a string left empty becomes a single 0xFFFF below,
        // so the patterns are not run on an empty string.
        if (!s.isEmpty() && s.back().unicode() == 0xFFFF) s.chop(1);
    }
    if (s.isEmpty()) s = QString(QChar(0xFFFF));
    return s;
}

// Finds the hits of every added pattern once per build and stores them as positions of the piece.
// The match runs over the line from start_, so text before the piece is not seen by a pattern.
void TRunBuilder::CalcRegular_ExpressionAccentWord() {
    using namespace MRegularExpressions;
    const auto& words = c_.C_Regular_ExpressionAccentWords;
    const int32_t count = std::min<int32_t>(c_.C_Regular_ExpressionAccentWordCount, int32_t(words.size()));
    patternHits_.assign(size_t(std::max(0, count)), {});
    if (count <= 0) return;
    const QString line = GetLineStr();
    for (int32_t k = 0; k < count; ++k) {
        const TAccentInfo* info = Info(words[size_t(k)].AccentInfoIndex);
        // The definition is skipped but its empty hit list stays in place, which keeps the indexes
        // aligned.
        if (!info) continue;
        try {
            TRegExOptions options;
            if (!info->SearchStyle.Contains(ssCharacter)) options.Include(TRegExOption::roIgnoreCase);
            TMatchCollection matches;
            {
                // The inner block ends right after the match, so the engine's mode is restored
                // before the host examines the hits.
                TRegExModeGuard mode;
                matches = TRegEx::Matches(line, words[size_t(k)].AccentWord, options);
            }
            for (int32_t m = 0; m < matches.GetCount(); ++m) {
                const TMatch match = matches.GetItem(m);
                // A pattern such as a* also matches between characters; such a hit covers nothing
                // that could be coloured.
                if (match.GetLength() <= 0) continue;
                // The host has the last word on whole-word conditions; without that hook each
                // non-empty match counts.
                const TSearchHighlightHost& host = SearchHighlightHost();
                if (host.IsWordHit && !host.IsWordHit(search_, line, match.GetIndex(), match.GetLength(),
                                                      info->SearchStyle.Contains(ssEnglish),
                                                      info->SearchStyle.Contains(ssWord)))
                    continue;
                // The match index counts from 1 within the line: with start_ 5, a match at 3 of
                // length 4 covers positions 7 to 10.
                const int32_t first = start_ + match.GetIndex() - 1;
                patternHits_[size_t(k)].push_back({first, first + match.GetLength() - 1});
            }
        } catch (const std::exception& e) {
            // A pattern that fails loses the hits gathered so far and is reported; the loop goes
            // on with the remaining patterns.
            patternHits_[size_t(k)].clear();
            Message_Error_Editor(
                QStringLiteral(
                    "Editors_Assist -> CalcDrawStrFontInfo -> _CalcRegular_ExpressionAccentWord\r\n") +
                    QString::fromUtf8(e.what()),
                ed_);
        }
    }
}

// Finds out whether the piece begins inside an accent range: the nearest mark before start_ that
// counts decides, 1 for a start mark and 2 for a stop mark. Searching from the back relies on
// FAccentRangePos being ordered by position. When no mark counts, the pane keeps the state it had.
void TRunBuilder::SetAccentRangeFrontType() {
    const int64_t first = DocIndex(start_);
    const int64_t editedEnd = c_.C_CurMassTopCharIndex + c_.C_CurLineEndMassCharIndex;
    const int32_t n = std::min<int32_t>(ed_->FAccentRangePosCount, int32_t(ed_->FAccentRangePos.size()));
    for (int32_t k = n - 1; k >= 0; --k) {
        const TAccentRangePos& p = ed_->FAccentRangePos[size_t(k)];
        if (p.AccentPos >= first) continue;
        // Marks of the line being edited and marks of the stored text are kept apart by IsCurLine.
        // A mark of the same kind as the piece counts; an edited-line mark counts for stored text
        // that starts at or after the end of the edited line, and a stored mark counts for the
        // edited line up to that line's end.
        bool counts = p.IsCurLine == c_.C_IsEditingLine;
        if (p.IsCurLine && !c_.C_IsEditingLine) counts = editedEnd <= first;
        if (!p.IsCurLine && c_.C_IsEditingLine) counts = p.AccentPos <= editedEnd;
        if (!counts) continue;
        ed_->FAccentRangeFrontType = p.IsAccentStart ? 1 : 2;
        return;
    }
}

// Draws the current found word when i_ lies in it. True means that its run reached stop_ and the
// walk is over; after a word that ends earlier the result is false and the other sources continue
// behind it.
bool TRunBuilder::DoDrawProperSearchedWord() {
    pending_ = i_;
    // Pays the plain text even when the word does not start here. Append merges these single
    // steps, so the list does not grow with them.
    DrawPlane();
    const int64_t d = DocIndex(i_);
    const int64_t wordLast = c_.C_ProperSearchedCharIndex + c_.C_ProperSearchedLen - 1;
    if (d < c_.C_ProperSearchedCharIndex || d > wordLast) return false;
    // With i_ 4 at document index 103 and a word covering 103 to 107, the run ends at position 8,
    // or at stop_ when that comes first.
    const int32_t last = int32_t(std::min<int64_t>(stop_, i_ + (wordLast - d)));
    Append(last, c_.C_DefinedFontColors[fcFindText], c_.C_DefinedBackColors[fcFindText],
           c_.C_DefinedFontStyles[fcFindText]);
    properWritten_ = true;
    i_ = last + 1;
    lastEnd_ = i_;
    if (last >= stop_) overEnd_ = true;
    return overEnd_;
}

// Draws the search hit that covers i_, including one that began before the piece. True means the
// walk has nothing left to do here: the hit goes on past a line end, or i_ is beyond stop_.
bool TRunBuilder::DoDrawSearchedWord() {
    if (!c_.C_DidSearch_RegExp_MultiLines || !c_.C_RegExpMatchInfoes) return false;
    const int64_t d = DocIndex(i_);
    // The hits come in document order and i only grows: hits ending before i are passed for good.
    const std::vector<TRegExpMatchInfo>& hits = *c_.C_RegExpMatchInfoes;
    // remIndexA counts from 1 and C_CharIndex0 is the document index of its first character: with
    // 200, a hit at 11 of length 3 covers 210 to 212. Hits with a smaller index or no length are
    // passed over.
    const auto valid = [](const TRegExpMatchInfo& h) { return h.remIndexA >= 1 && h.remLengthA > 0; };
    while (hitCursor_ < hits.size() &&
           (!valid(hits[hitCursor_]) ||
            c_.C_CharIndex0 + hits[hitCursor_].remIndexA - 1 + hits[hitCursor_].remLengthA - 1 < d))
        ++hitCursor_;
    for (size_t k = hitCursor_; k < hits.size(); ++k) {
        const TRegExpMatchInfo& hit = hits[k];
        if (!valid(hit)) continue;
        const int64_t first = c_.C_CharIndex0 + hit.remIndexA - 1, last = first + hit.remLengthA - 1;
        // The hits are ordered, so once one starts behind i_ no later one can cover it.
        if (first > d) break;
        if (d > last) continue;
        // A hit that starts where the found word starts is left alone, so the search-hit colours
        // do not replace those of the found word.
        if (properInRange_ && first == c_.C_ProperSearchedCharIndex) return false;
        pending_ = i_;
        const int32_t runLast = int32_t(std::min<int64_t>(stop_, i_ + (last - d)));
        // Line ends the hit crosses inside the text at hand.
        int32_t lec = 0;
        const int64_t from = std::max<int64_t>(1, first - charIndex_ + 1);
        const int64_t to = std::min<int64_t>(text_.size(), last - charIndex_ + 1);
        for (int64_t p = from; p <= to; ++p)
            if (IsLineEndCode(At(int32_t(p)))) ++lec;
        i_ = runLast + 1;
        DrawAccent(c_.C_SearchWordAccent);
        // A hit containing a line end counts as running on, unless this run stops on the line-end
        // code itself.
        if (lec > 0 && !IsLineEndCode(At(runLast))) overEnd_ = true;
        return overEnd_ || i_ > stop_;
    }
    return false;
}

// When From already stands on a line-end code the result is From - 1; SetAccent widens such an
// empty stretch to one character.
int32_t TRunBuilder::LineLast(int32_t From) const {
    int32_t k = From;
    while (k <= text_.size() && !IsLineEndCode(At(k)))
        ++k;
    return k - 1;
}

// Colours from i_ to the end of the range's stop text. State 1 means the piece is already inside a
// range, so no start mark is needed; otherwise one must stand exactly at i_. If no stop mark
// follows, the run goes to stop_ and the state stays 1, which carries the range on into what comes
// next.
void TRunBuilder::DrawAccentRange() {
    if (!c_.C_UseAccentRange || i_ > stop_ || c_.C_AccentRangeStart.isEmpty() ||
        c_.C_AccentRangeStop.isEmpty())
        return;
    // The scan ends at the first mark behind Pos, which needs the list in ascending order. The
    // first character is compared before this is called, so the list is searched just where a mark
    // is possible.
    const auto isPos = [&](int64_t Pos, bool Start) {
        const int32_t n = std::min<int32_t>(ed_->FAccentRangePosCount, int32_t(ed_->FAccentRangePos.size()));
        for (int32_t k = 0; k < n; ++k) {
            const TAccentRangePos& p = ed_->FAccentRangePos[size_t(k)];
            if (p.AccentPos > Pos) break;
            if (p.AccentPos == Pos && p.IsAccentStart == Start && p.IsCurLine == c_.C_IsEditingLine)
                return true;
        }
        return false;
    };
    pending_ = i_;
    if (ed_->FAccentRangeFrontType != 1) {
        if (At(i_) != c_.C_AccentRangeStart[0].unicode() || !isPos(DocIndex(i_), true)) return;
        ed_->FAccentRangeFrontType = 1;
    }
    const char16_t stopFirst = c_.C_AccentRangeStop[0].unicode();
    int32_t j = i_;
    for (; j <= stop_; ++j) {
        if (At(j) == stopFirst && isPos(DocIndex(j), false)) break;
    }
    if (j <= stop_) {
        ed_->FAccentRangeFrontType = 2;
        // The stop text belongs to the range: a mark at 12 of length 2 puts i_ at 14. A length of
        // 0 still moves past one character.
        i_ = j + std::max(1, c_.C_AccentRangeStopLen);
    } else {
        i_ = stop_ + 1;
    }
    // Without a definition the range is passed over all the same; lastEnd_ stays behind, so its
    // characters come out plain later.
    if (const TAccentInfo* info = Info(c_.C_AccentRangeTypeIndex)) DrawAccent(*info);
    ed_->FAccentRangeCount = std::max<uint8_t>(ed_->FAccentRangeCount, 1);
    matched_ = true;
}

void TRunBuilder::DrawAccentShortRange() {
    const auto& list = c_.C_AccentShortRanges;
    const int32_t count = std::min<int32_t>(c_.C_AccentShortRangeCount, int32_t(list.size()));
    if (count <= 0 || i_ > stop_) return;
    pending_ = i_;
    const QStringView rest = QStringView(text_).mid(i_ - 1);
    for (int32_t k = 0; k < count; ++k) {
        const QString& entry = list[size_t(k)].AccentWord;
        const qsizetype blank = entry.indexOf(u' ');
        const QString startText = blank < 0 ? entry : entry.left(blank);
        const QString stopText = blank < 0 ? QString() : entry.mid(blank + 1);
        if (startText.isEmpty() || !rest.startsWith(startText)) continue;
        const TAccentInfo* info = Info(list[size_t(k)].AccentInfoIndex);
        if (!info) continue;
        const int32_t lineLast = LineLast(i_);
        int32_t last = lineLast;
        if (!stopText.isEmpty()) {
            // The search for the stop text begins behind the start text, so a quote mark used for
            // both does not close on itself. It stays within the line.
            const qsizetype found = QStringView(text_)
                                        .mid(i_ - 1 + startText.size(),
                                             std::max<qsizetype>(0, lineLast - i_ + 1 - startText.size()))
                                        .indexOf(stopText);
            // With i_ 5, a start text of 2, found 3 and a stop text of 2, the range ends at
            // position 11. Without a stop text the whole rest of the line is taken.
            if (found >= 0) last = i_ + int32_t(startText.size() + found + stopText.size()) - 1;
        }
        SetAccent(*info, last);
        return;
    }
}

void TRunBuilder::DrawAccentLine() {
    const auto& list = c_.C_AccentLines;
    const int32_t count = std::min<int32_t>(c_.C_AccentLineCount, int32_t(list.size()));
    if (count <= 0 || i_ > stop_) return;
    pending_ = i_;
    uint16_t k = 0;
    // The matching rule lies in IsAccentLineWord, which hands back the index of the definition;
    // from i_ the rest of the line then takes its colour.
    if (!IsAccentLineWord(ed_, text_, i_, int32_t(text_.size()), k) || k >= count) return;
    if (const TAccentInfo* info = Info(list[k].AccentInfoIndex)) SetAccent(*info, LineLast(i_));
}

void TRunBuilder::DrawAccentWord() {
    const auto& list = c_.C_AccentWords;
    const int32_t count = std::min<int32_t>(c_.C_AccentWordCount, int32_t(list.size()));
    if (count <= 0 || i_ > stop_) return;
    pending_ = i_;
    for (int32_t k = 0; k < count; ++k) {
        const QString& word = list[size_t(k)].AccentWord;
        const TAccentInfo* info = Info(list[size_t(k)].AccentInfoIndex);
        if (word.isEmpty() || !info) continue;
        char16_t ch = At(i_);
        // When case is ignored, a to z in the text is raised to capitals before the comparison, so
        // the stored word must begin with a capital to match. Other letters are compared as they
        // stand.
        if (!info->SearchStyle.Contains(ssCharacter) && ch >= u'a' && ch <= u'z') ch = char16_t(ch - 0x20);
        if (ch != word[0].unicode()) continue;
        const TSearchHighlightHost& host = SearchHighlightHost();
        // The host compares the full word and answers with the position of its last character, 0
        // or less for no match. Without the hook no word is coloured.
        const int32_t last =
            host.AccentWordLast ? host.AccentWordLast(search_, word, text_, i_, info->SearchStyle) : 0;
        if (last <= 0) continue;
        SetAccent(*info, last);
        return;
    }
}

// Takes just hits that start exactly at i_. A hit whose beginning was covered by an earlier run is
// dropped whole, and of two hits starting together the earlier definition wins, whatever their
// lengths.
void TRunBuilder::DrawRegExpAccentWord() {
    if (i_ > stop_) return;
    pending_ = i_;
    const auto& words = c_.C_Regular_ExpressionAccentWords;
    for (size_t k = 0; k < patternHits_.size(); ++k) {
        for (const TPatternHit& hit : patternHits_[k]) {
            if (hit.First != i_) continue;
            if (const TAccentInfo* info = Info(words[k].AccentInfoIndex)) {
                SetAccent(*info, hit.Last);
                return;
            }
        }
    }
}

// Turns a match from pending_ to Last into a run and moves i_ behind it: 7 to 10 gives 11. At
// least one character is taken, which lets the repeating loop in Run make progress.
void TRunBuilder::SetAccent(const TAccentInfo& Info, int32_t Last) {
    const int32_t last = std::min(stop_, Last);
    i_ = pending_ + std::max(1, last - pending_ + 1);
    DrawAccent(Info);
    matched_ = true;
}

// Handles one character per call; Append joins neighbours of the same look into one run. A
// character without a class leaves i_ alone, and Run steps over it.
void TRunBuilder::DrawSpecial() {
    const int32_t cls = GetCharColorClass(At(i_), c_.C_FontsCheckedOption);
    if (cls < 0) return;
    pending_ = i_;
    DrawPlane();
    Append(i_, c_.C_DefinedFontColors[size_t(cls)], c_.C_DefinedBackColors[size_t(cls)],
           c_.C_DefinedFontStyles[size_t(cls)]);
    ++i_;
    lastEnd_ = i_;
    matched_ = true;
}

void TRunBuilder::Run() {
    overEnd_ = false;
    // An overlap test done once, so pieces away from the found word skip it at each position.
    if (c_.C_ProperSearched && c_.C_ProperSearchedLen > 0) {
        const int64_t wordLast = c_.C_ProperSearchedCharIndex + c_.C_ProperSearchedLen - 1;
        properInRange_ = c_.C_ProperSearchedCharIndex <= DocIndex(stop_) && wordLast >= charIndex_;
    }
    c_.C_DrawStrFontInfoCount = 0;
    patternHits_.clear();
    drawHits_ =
        c_.C_DoDrawSearchedWord && (c_.C_DidSearch_RegExp_MultiLines || c_.C_DidSearch_Normal_MultiLines);
    // Must come before the walk, since DrawAccentRange reads the state it sets.
    SetAccentRangeFrontType();
    // Plain text takes what the drawing surface has set at this moment; without a surface the text
    // class stands in.
    if (TDrawSurface* s = ed_->FCanvas) {
        plainFont_ = ToTColor(s->TextColor());
        plainBack_ = ToTColor(s->BrushColor());
        plainStyle_ = s->FontStyle();
    } else {
        plainFont_ = c_.C_DefinedFontColors[fcText];
        plainBack_ = c_.C_DefinedBackColors[fcText];
        plainStyle_ = c_.C_DefinedFontStyles[fcText];
    }
    search_ = c_.C_SearchObject;
    if (c_.C_UseAccent_Add) CalcRegular_ExpressionAccentWord();

    i_ = pending_ = lastEnd_ = start_;
    bool finished = false;
    while (i_ <= stop_ && !finished) {
        const int32_t t = i_;
        bool skipClasses = false;
        if (!c_.C_UseAccent_Add) {
            if (properInRange_ && !properWritten_ && DoDrawProperSearchedWord()) break;
            if (drawHits_ && DoDrawSearchedWord()) {
                if (overEnd_) break;
                skipClasses = true;
            }
        } else {
            // The order of the calls is the order of strength. Each source starts at the i_ the
            // one before left, so one pass can append several runs; after a match the pass is
            // repeated so that the strongest source is asked first again.
            do {
                matched_ = false;
                if (properInRange_ && !properWritten_ && DoDrawProperSearchedWord()) {
                    finished = true;
                    break;
                }
                if (drawHits_ && DoDrawSearchedWord()) {
                    if (overEnd_) finished = true;
                    break;
                }
                DrawAccentRange();
                DrawAccentShortRange();
                DrawAccentLine();
                DrawAccentWord();
                DrawRegExpAccentWord();
            } while (matched_ && i_ != stop_ && i_ <= stop_);
            if (finished) break;
        }
        if (!skipClasses && c_.C_UseAccent) {
            matched_ = false;
            if (i_ <= stop_) DrawSpecial();
        }
        // If no source moved i_, the character is plain and the walk steps over it; without this
        // the loop would not end.
        if (i_ == t) ++i_;
    }
    // The plain characters after the last run.
    const int32_t first = std::max(start_, lastEnd_), last = std::min(stop_, i_ - 1);
    if (first <= last) {
        // DrawPlane writes up to pending_ - 1, hence one past the last position.
        pending_ = last + 1;
        DrawPlane();
    }
}

} // namespace

void CalcDrawStrFontInfo(TCustomEditor* Editor, bool& OverEnd, QStringView Text, int64_t CharIndex,
                         int32_t Start, int32_t Stop) {
    // An early return below leaves the run list as the previous build made it, because the count
    // is reset in Run.
    OverEnd = false;
    if (!Editor || !Editor->FCommon || !Editor->FUsing) return;
    if (!HasColorRunSources(*Editor->FCommon)) return;
    TRunBuilder(Editor, OverEnd, Text, CharIndex, Start, Stop).Run();
}

bool HasColorRunSources(const TCommonData& Common) {
    return Common.C_ProperSearched || Common.C_DoDrawSearchedWord || Common.C_UseAccent ||
           Common.C_UseAccent_Add;
}

// Copies the colours and styles, so it has to be called again after the class colours or the
// search object change. The style set is replaced first and the font styles are added to it
// afterwards.
void SetSearchWordAccent(TCustomEditor* Editor) {
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    TAccentInfo& a = c.C_SearchWordAccent;
    a.AccentName.clear();
    a.FontColor = c.C_DefinedFontColors[fcSearchText];
    a.BackColor = c.C_DefinedBackColors[fcSearchText];
    const TSearchHighlightHost& host = SearchHighlightHost();
    a.SearchStyle =
        c.C_SearchObject && host.SearchStyle ? host.SearchStyle(c.C_SearchObject) : TSearchStyles();
    const TFontStyles style = c.C_DefinedFontStyles[fcSearchText];
    if (style & fsBold) a.SearchStyle.Include(ssBold);
    if (style & fsItalic) a.SearchStyle.Include(ssItalic);
    if (style & fsUnderline) a.SearchStyle.Include(ssUnderline);
    if (style & fsStrikeOut) a.SearchStyle.Include(ssStrikeout);
}

TFontStyles GetFontStyles(TSearchStyles Styles) {
    // Works as long as the four lowest members of the search-style set are the font styles in the
    // bit order of TFontStyles.
    return TFontStyles(Styles.ToRaw() & 0x0F);
}

// The first range holding the character decides. The digit 7 gets fcArabicNumeral_1 if that is
// ticked, else fcHankaku if that is ticked, else -1. Since later ranges are not consulted, the
// ranges must not overlap.
int32_t GetCharColorClass(char16_t Ch, plat::EnumSet<TAccentFonts, 4> Checked) {
    struct TClassRange {
        char16_t First, Last;
        int8_t Preferred, Fallback;
    };
    static constexpr TClassRange kRanges[] = {
        {0x0020, 0x002F, fcSymbol_1, fcHankaku},
        {0x0030, 0x0039, fcArabicNumeral_1, fcHankaku},
        {0x003A, 0x0040, fcSymbol_1, fcHankaku},
        {0x0041, 0x005A, fcLargeAlphabet_1, fcHankaku},
        {0x005B, 0x0060, fcSymbol_1, fcHankaku},
        {0x0061, 0x007A, fcSmallAlphabet_1, fcHankaku},
        {0x007B, 0x007E, fcSymbol_1, fcHankaku},
        {0x0386, 0x03AB, fcLargeGreek, -1},
        {0x03AC, 0x03CE, fcSmallGreek, -1},
        {0x2160, 0x216F, fcLargeRomanNumeral, fcHankaku},
        {0x2170, 0x217F, fcSmallRomanNumeral, fcHankaku},
        {0x3000, 0x301F, fcSymbol_2, fcZenkaku},
        {0x3041, 0x309E, fcHIRAGANA, fcZenkaku},
        {0x30A1, 0x30FE, fcKATAKANA_2, fcZenkaku},
        {0x4E00, 0x9FAF, fcKANJI, fcZenkaku},
        {0xFF01, 0xFF0F, fcSymbol_2, fcZenkaku},
        {0xFF10, 0xFF19, fcArabicNumeral_2, fcZenkaku},
        {0xFF1A, 0xFF20, fcSymbol_2, fcZenkaku},
        {0xFF21, 0xFF3A, fcLargeAlphabet_2, fcZenkaku},
        {0xFF3B, 0xFF40, fcSymbol_2, fcZenkaku},
        {0xFF41, 0xFF5A, fcSmallAlphabet_2, fcZenkaku},
        {0xFF5B, 0xFF5E, fcSymbol_2, fcZenkaku},
        {0xFF61, 0xFF9F, fcKATAKANA_1, fcHankaku},
    };
    for (const TClassRange& r : kRanges) {
        if (Ch < r.First || Ch > r.Last) continue;
        if (Checked.Contains(TAccentFonts(r.Preferred))) return r.Preferred;
        // A fallback of -1, as for Greek letters, must be ruled out before it is cast to a class.
        if (r.Fallback >= 0 && Checked.Contains(TAccentFonts(r.Fallback))) return r.Fallback;
        return -1;
    }
    return -1;
}
