// The pattern search over a block's text: the compiled expression of a search, the text with the
// skip characters deleted and the hits mapped back to the full text, forward, backward, line by line
// and for every hit. A stopped match is told apart from a match that found nothing.
#include "M_Searchs.h"

#include <algorithm>
#include <exception>

#include "Mireza_Utils.h"
#include "SwapBlockScan.h"
#include "regex/M_MRegExp.h"

using namespace MRegularExpressions;

namespace {
// 0x7F stands for a CR LF pair held as one character, so the three line-end codes of the text are
// covered.
inline bool IsLE(char16_t u) { return u == 0x0A || u == 0x0D || u == 0x7F; }
inline bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The engine's mode for one creation, put back however the creation ends.
struct TModeGuard {
    bool saved;
    // The old mode is read in the initializer, before the body overwrites it, so guards can nest.
    explicit TModeGuard(bool mode) : saved(MRegularExpressionsDatas().RealRegExMode) {
        MRegularExpressionsDatas().RealRegExMode = mode;
    }
    ~TModeGuard() { MRegularExpressionsDatas().RealRegExMode = saved; }
};

// The caller's stop check handed to the engine for one search, taken back afterwards.
struct TStopGuard {
    TRegEx& r;
    // The guard keeps a reference, so the regex has to outlive it. Without an engine object
    // nothing is installed and Stopped() gives false.
    TStopGuard(TRegEx& regex, const std::function<bool()>& check) : r(regex) {
        if (r.FRegExp) r.FRegExp->SetStopCheck(check);
    }
    ~TStopGuard() {
        if (r.FRegExp) r.FRegExp->SetStopCheck(nullptr);
    }
    bool Stopped() const { return r.FRegExp && r.FRegExp->Stopped(); }
};

} // namespace

// A deletion is placed by sscIndexA, read here as the number of kept characters ahead of it. It
// lies before the match when that number is below the 1-based index, and inside when a matched
// character still follows it. For "ab\ncd" with the LF deleted, sscIndexA is 2: a match of "bc"
// (index 2, length 2) becomes index 2, length 3, and a match of "cd" (index 3) moves to index 4. A
// match of "ab" keeps length 2, as deletions after its last character stay outside.
void MapBackSkipChars(TMatch& M, const TSearchSkipCharInfoes& Info) {
    const int32_t index = M.GetIndex(), length = M.GetLength();
    int32_t before = 0, inside = 0;
    for (const TSearchSkipCharInfo& d : Info) {
        if (d.sscIndexA < index)
            ++before;
        else if (d.sscIndexA <= index + length - 2)
            ++inside;
    }
    // Written even when nothing was deleted, because the callers take places in the full text from
    // mIndexA and mLengthA. GetIndex() goes on serving as a position in the prepared text.
    M.mIndexA = index + before;
    M.mLengthA = length + inside;
}

namespace {

void ReportMatchError(const char* Routine, const std::exception& e) {
    Message_Error_Editor(ErrorReportText(QStringLiteral("RegExpSearch"), QString::fromUtf8(Routine), e), nullptr);
}
} // namespace

// Outside pattern searching ARegex is left as it was. The pattern is the unfolded
// UseOriginalSearchWord; ignoring case is left to roIgnoreCase. Exceptions from the creation pass
// to the caller.
void TSearch::Create_Regular_Expression(std::optional<TRegEx>& ARegex, bool AIsRealRegEx) {
    if (!Regular_ExpressionSearching) return;
    const TModeGuard mode(AIsRealRegEx);
    TRegExOptions options = RegExpOptions;
    if (!CharacterSearching) options.Include(TRegExOption::roIgnoreCase);
    ARegex.emplace(UseOriginalSearchWord, options);
}

// Asks the engine for a literal that a match requires and narrows it with ExactPart, which also
// settles Fold. An empty result means there is no such word, so no text can be ruled out by it.
QString TSearch::RegExpPrefilterWord(TRegEx& ARegex, bool& Fold) const {
    Fold = false;
    // Deleted skip characters may stand between the literal's characters in the text.
    if ((SkipCodeSearching && !SearchSkipCodeSet.Empty()) || !ARegex.FRegExp) return {};
    QString literal;
    TRECompareOptions options;
    try {
        if (!ARegex.FRegExp->RequiredLiteral(literal, options)) return {};
    } catch (const std::exception&) {
        // An exception here loses only the prefilter word, so it is not reported.
        return {};
    }
    return TSwapBlockScan::ExactPart(literal, options, Fold);
}

bool CheckRegExp(const QString& APattern, const QString& ACaption) {
    try {
        const TModeGuard mode(true);
        TRegEx regex(APattern);
        // The trial match brings out exceptions that come at matching and not at creation; its
        // result does not matter.
        regex.IsMatch(QStringLiteral("abcde"));
        return true;
    } catch (const std::exception& e) {
        Message_Error_Editor(ACaption + QStringLiteral("\r\n") + ExceptionMessage(e), nullptr);
        return false;
    }
}

// Copies S without the characters that the skip set names and logs the deletions in AInfo, in text
// order, for MapBackSkipChars. ALineCount is filled with the number of line-end codes only when it
// comes in as -1. SearchOver_LEC_Count is added to and not reset here.
QString TSearch::DeleteSkipChars(QStringView S, int32_t& ALineCount, TSearchSkipCharInfoes& AInfo, bool IsRegExp) {
    if (ALineCount == -1) {
        ALineCount = 0;
        for (const QChar c : S)
            if (IsLE(c.unicode())) ++ALineCount;
    }
    AInfo.clear();
    // The kept characters are written straight into a buffer of the full length, cut at the end.
    QString r(S.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(r.data());
    qsizetype kept = 0;
    const TSearchSkipCodeSet set = SearchSkipCodeSet;
    const bool painting = SearchedWordPainting || SearchLinePainting();
    int32_t lf = 0, cr = 0, crlf = 0;
    bool hyphen = false;
    const qsizetype n = S.size();
    const auto drop = [&](qsizetype i) {
        // A deletion does not advance kept, so neighbouring deletions share one count: in "a\t\tb"
        // with tabs skipped both are logged with 1.
        AInfo.push_back({int32_t(i + 1), int32_t(kept), S[i].unicode()});
    };
    // The user's list can name ordinary letters, so the quick path below is closed while
    // scSkipChars is set.
    const bool userChars = set.Contains(scSkipChars);
    const char16_t* in = reinterpret_cast<const char16_t*>(S.utf16());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i];
        // Printable characters other than the hyphen and the ideographic blank are kept at once.
        if (!userChars && ((c > 0x20 && c < 0x7F && c != u'-') || (c >= 0xA0 && c != 0x3000 && c != 0xFFFF))) {
            out[kept++] = c;
            continue;
        }
        // 0xFFFF ends the text: what follows it is neither kept nor logged.
        if (c == 0xFFFF) break;
        bool skip = false;
        if (IsLE(c)) {
            const TSearchSkipCode kind = c == 0x0A ? scLF : c == 0x0D ? scCR : scCRLF;
            const TSearchSkipCode multi = c == 0x0A ? scLF_Multi : c == 0x0D ? scCR_Multi : scCRLF_Multi;
            int32_t& seen = c == 0x0A ? lf : c == 0x0D ? cr : crlf;
            // For a plain word only the first line end of a kind is dropped here unless its _Multi
            // code is set. For a pattern they all go, since the window may hold many hits; the
            // multi-line searches then apply the limit to a mapped hit with
            // CheckRetCount_RegExpSearchedWord. While painting, this branch drops no line end.
            if (!painting && set.Contains(kind) && (IsRegExp || seen == 0 || set.Contains(multi))) {
                skip = true;
                ++seen;
                ++SearchOver_LEC_Count;
            }
        } else if (c <= 0x08 || c == 0x0B || c == 0x0C || (c >= 0x0E && c <= 0x1F)) {
            skip = set.Contains(scC0);
        } else if (c == 0x09) {
            skip = set.Contains(scTab);
        } else if (c == 0x20) {
            skip = set.Contains(scSpace);
        } else if (c == 0x3000) {
            skip = set.Contains(scSpace2);
        } else if (c >= 0x80 && c <= 0x9F) {
            skip = set.Contains(scC1);
        } else if (c == u'-' && set.Contains(scHyphen) && !hyphen && i + 1 < n && IsLE(S[i + 1].unicode())) {
            // The next character is looked up in S, so the hyphen goes even when the line end
            // after it is kept.
            skip = hyphen = true;
        }
        if (!skip && set.Contains(scSkipChars)) {
            if (IsHigh(c) && i + 1 < n && IsLow(S[i + 1].unicode())) {
                if (DoIncludeSearchSkipChars(c, S[i + 1].unicode())) {
                    // Each half gets its own entry because MapBackSkipChars counts UTF-16 units.
                    // The extra ++i steps over the low half.
                    drop(i);
                    drop(i + 1);
                    ++i;
                    continue;
                }
            } else {
                skip = DoIncludeSearchSkipChars(SearchUpperCase(c));
            }
        }
        if (skip)
            drop(i);
        else
            out[kept++] = c;
    }
    r.truncate(kept);
    return r;
}

// Takes the hit as it stands in the full text and counts its line ends by kind. With scLF set but
// not scLF_Multi, "a\nb" passes and "a\nb\nc" fails at the second LF. While painting, or when the
// kind is not in the set, one line end is enough to refuse the hit.
bool TSearch::CheckRetCount_RegExpSearchedWord(QStringView S) const {
    const bool painting = SearchedWordPainting || SearchLinePainting();
    int32_t lf = 0, cr = 0, crlf = 0;
    for (const QChar ch : S) {
        const char16_t c = ch.unicode();
        if (!IsLE(c)) continue;
        const TSearchSkipCode kind = c == 0x0A ? scLF : c == 0x0D ? scCR : scCRLF;
        const TSearchSkipCode multi = c == 0x0A ? scLF_Multi : c == 0x0D ? scCR_Multi : scCRLF_Multi;
        int32_t& seen = c == 0x0A ? lf : c == 0x0D ? cr : crlf;
        if (painting || !SearchSkipCodeSet.Contains(kind)) return false;
        if (++seen > 1 && !SearchSkipCodeSet.Contains(multi)) return false;
    }
    return true;
}

// AMatch must have been through MapBackSkipChars, as mIndexA and mLengthA are used on the full
// text. I1 is the 1-based place of the window in PWS, and the callers here pass 1 for AStart: a
// window at 11 with a match at 3 gives 11 + 3 + 1 - 2 = 13.
void TSearch::SetRegular_ExpressionSearchedInfo(QStringView PWS, int32_t ALen, int32_t AStart, int32_t I1,
                                                const TMatch& AMatch) {
    CouldSearch = false;
    // An empty match is no hit. Callers also set mLengthA to 0 to have a match refused here. The
    // position fields then keep their earlier values.
    if (!AMatch.GetSuccess() || AMatch.mLengthA <= 0) {
        SearchedWord.clear();
        return;
    }
    CouldSearch = true;
    const int32_t start = I1 + AMatch.mIndexA + AStart - 2;
    SearchedStartMassCharIndex = start;
    SearchedStopMassCharIndex = start + AMatch.mLengthA - 1;
    const QStringView full = PWS.mid(start - 1, AMatch.mLengthA);
    int32_t lec = 0;
    for (qsizetype i = 0; i < full.size(); ++i) {
        const char16_t c = full[i].unicode();
        // A CR right before an LF is left to the LF, so the pair counts once: "a\r\nb" gives lec
        // 1, SearchedLenA 4 and SearchedLen 3.
        if (c == 0x0D && i + 1 < full.size() && full[i + 1].unicode() == 0x0A) continue;
        if (IsLE(c)) ++lec;
    }
    SearchOver_LEC_Count = lec;
    SearchedLenA = AMatch.mLengthA;
    SearchedLen = AMatch.mLengthA - lec;
    SearchedOver_LEC = lec > 0;
    // This second count is kept for SearchReplace, which journals by it after the search has
    // ended.
    if (Search_Doing) SearchOver_LEC_CountB = lec;
    SearchedWord = full.toString();
    // The replacement is built from the match's own value, while SearchedWord holds the full text
    // with the skipped characters.
    SearchedWord_Replace = AMatch.GetValue();
    CheckIsWord(PWS, start, AMatch.mLengthA, ALen, EnglishSearching, WordSearching);
}

namespace {
// The prepared text of a window and the mapping of its deletions.
struct TPrepared {
    QString Text;
    TSearchSkipCharInfoes Info;
};
TPrepared Prepare(TSearch& s, QStringView Window) {
    TPrepared p;
    if (s.SkipCodeSearching && !s.SearchSkipCodeSet.Empty()) {
        // The -1 makes DeleteSkipChars count the lines; the count is not used here. True selects
        // the pattern rule, which drops all line ends of a skipped kind.
        int32_t lines = -1;
        p.Text = s.DeleteSkipChars(Window, lines, p.Info, true);
    } else {
        p.Text = Window.toString();
    }
    return p;
}
} // namespace

// Finds the first acceptable hit that begins in Start..Stop; text is read up to Limit, so a hit
// may run past Stop. On a hit Start moves to it, otherwise to Stop, and ACharIndex grows by the
// same distance: from 11 to a hit at 25 adds 14. After an error or a stop ACharIndex is unchanged.
bool TSearch::RegExpSearch_FW_ML_SI(QStringView PWS, int32_t& Start, int32_t& Stop, int32_t SelStop, int32_t Limit,
                                    int64_t& ACharIndex, TRegEx& ARegex, TMatch& AMatch, bool& IsRegexpError) {
    CouldSearch = false;
    SearchedLineEndCount = -1;
    IsRegexpError = false;
    RegExpStopped = false;
    const int32_t n = int32_t(PWS.size());
    if (n == 0) return false;
    if (Limit <= 0 || Limit > n) Limit = n;
    if (Start <= 0) Start = 1;
    if (Stop < Start) Stop = Limit;
    if (Start > Limit) return false;
    const int32_t start0 = Start;
    const bool skipping = SkipCodeSearching && !SearchSkipCodeSet.Empty();
    const TPrepared prepared = Prepare(*this, PWS.mid(Start - 1, Limit - Start + 1));
    const TStopGuard stop(ARegex, StopCheck);
    int32_t pos = 1, hit = 0;
    while (pos <= prepared.Text.size()) {
        TMatch m;
        try {
            m = ARegex.Match(prepared.Text, pos);
        } catch (const std::exception& e) {
            IsRegexpError = true;
            ReportMatchError("_Succeeded_Forward", e);
            return false;
        }
        // Looked at before the result, since a stopped match must not be taken for the end of the
        // hits.
        if (stop.Stopped()) {
            RegExpStopped = true;
            return false;
        }
        if (!m.GetSuccess()) break;
        MapBackSkipChars(m, prepared.Info);
        const int32_t at = Start + m.mIndexA - 1, last = at + m.mLengthA - 1;
        // Hits come in rising order, so none after this one can begin within Stop.
        if (at > Stop) break;
        // SelStop is exclusive: the hit's last character has to lie before it. -1 means no such
        // bound.
        if ((SelStop == -1 || last < SelStop) && last <= Limit) {
            if (skipping && !CheckRetCount_RegExpSearchedWord(PWS.mid(at - 1, m.mLengthA))) m.mLengthA = 0;
            SetRegular_ExpressionSearchedInfo(PWS, Limit, 1, Start, m);
            if (CouldSearch) {
                hit = at;
                AMatch = m;
                break;
            }
        }
        // pos counts in the prepared text, hence GetIndex() and not mIndexA. The next try begins
        // one character after the start of the refused match, so an overlapping hit is still
        // found, and an empty match cannot hold the loop in place.
        pos = std::max(pos + 1, m.GetIndex() + 1);
    }
    CouldSearch = hit > 0;
    Start = hit ? hit : Stop;
    ACharIndex += Start - start0;
    return CouldSearch;
}

// Collects the hits in one pass and appends them to AInfo, which is not cleared. Returns the
// number appended; after an error or a stop that is 0. A refused match is passed over without a
// new try inside it, unlike in RegExpSearch_FW_ML_SI.
int32_t TSearch::RegExpSearch_FW_ML_MI(QStringView PWS, int32_t Start, int32_t Stop, int32_t SelStop, int32_t Limit,
                                       int64_t ACharIndex, int64_t AReturnCount, TRegEx& ARegex,
                                       TTempSearchedInfoes& AInfo, bool& IsRegexpError) {
    CouldSearch = false;
    IsRegexpError = false;
    RegExpStopped = false;
    const int32_t n = int32_t(PWS.size());
    if (n == 0) return 0;
    if (Limit <= 0 || Limit > n) Limit = n;
    if (Start <= 0) Start = 1;
    if (Stop < Start) Stop = Limit;
    if (Start > Limit) return 0;
    const bool skipping = SkipCodeSearching && !SearchSkipCodeSet.Empty();
    const TPrepared prepared = Prepare(*this, PWS.mid(Start - 1, Limit - Start + 1));
    const TStopGuard stop(ARegex, StopCheck);
    TMatchCollection matches;
    try {
        matches = ARegex.Matches(prepared.Text, 1);
    } catch (const std::exception& e) {
        IsRegexpError = true;
        ReportMatchError("_Succeeded_Forward", e);
        return 0;
    }
    if (stop.Stopped()) {
        RegExpStopped = true;
        return 0;
    }
    int32_t count = 0, linePos = Start;
    int64_t line = AReturnCount;
    // Each match is copied because the mapping changes it.
    for (TMatch m : matches) {
        MapBackSkipChars(m, prepared.Info);
        const int32_t at = Start + m.mIndexA - 1, last = at + m.mLengthA - 1;
        if (at > Stop) break;
        if (SelStop != -1 && last >= SelStop) continue;
        if (skipping && !CheckRetCount_RegExpSearchedWord(PWS.mid(at - 1, m.mLengthA))) continue;
        SetRegular_ExpressionSearchedInfo(PWS, Limit, 1, Start, m);
        if (!CouldSearch) continue;
        for (int32_t i = linePos; i < at; ++i)
            if (IsLE(PWS[i - 1].unicode())) ++line;
        TTempSearchedInfo info;
        info.tsiSearchedCharIndex = ACharIndex + (at - Start);
        info.tsiSearchedReturnLine = line;
        info.tsiSearchedStartMassCharIndex = at;
        info.tsiSearchedStopMassCharIndex = last;
        info.tsiSearchedLenA = m.mLengthA;
        info.tsiSearchedWord = SearchedWord;
        info.tsiSearchedWord_Replace = m.GetValue();
        info.tsiSearchOver_LEC_Count = SearchOver_LEC_Count;
        info.tsiMatch = m;
        AInfo.push_back(info);
        ++count;
        // Line ends inside the hit count only after the hit is recorded, as its line is the one
        // where it begins.
        for (int32_t i = at; i <= last; ++i)
            if (IsLE(PWS[i - 1].unicode())) ++line;
        linePos = last + 1;
    }
    CouldSearch = count > 0;
    return count;
}

// Finds the hit that begins last in Start..Stop. PWSA is the text after PWS: a hit may run into it
// but must begin in PWS. ACharIndex belongs to Start on entry, and a hit adds at - Start to it.
bool TSearch::RegExpSearch_BW_ML_SI(QStringView PWS, QStringView PWSA, int32_t Start, int32_t Stop, int32_t SelStop,
                                    int32_t Limit, int64_t& ACharIndex, TRegEx& ARegex, bool& IsRegexpError) {
    CouldSearch = false;
    SearchedLineEndCount = -1;
    IsRegexpError = false;
    RegExpStopped = false;
    const int32_t n = int32_t(PWS.size());
    if (n == 0) return false;
    QString joined;
    QStringView text = PWS;
    if (!PWSA.isEmpty()) {
        joined = PWS.toString();
        joined += PWSA.first(std::min<qsizetype>(PWSA.size(), std::max(0, SearchAnalysisRangeCharCount)));
        // text is only a view of joined, so joined must stay alive and unchanged from here on.
        text = joined;
    }
    const int32_t total = int32_t(text.size());
    if (Limit <= 0 || Limit > total) Limit = total;
    if (Start <= 0) Start = 1;
    if (Stop > n) Stop = n;
    if (Stop < Start) return false;
    const bool skipping = SkipCodeSearching && !SearchSkipCodeSet.Empty();
    constexpr int32_t kSlice = 500000;
    // 1,200,000 characters give 2 full slices and a remainder, so 3 slices of 400,000 each. Short
    // text counts as one slice, so the division below is never by zero.
    int32_t slices = n / kSlice;
    if (slices == 0 || n % kSlice) ++slices;
    const int32_t sliceLen = std::max(1, n / slices);
    const int32_t range = std::max(0, SearchAnalysisRangeCharCount);
    const TStopGuard stop(ARegex, StopCheck);
    int32_t sliceEnd = n;
    while (sliceEnd >= Start) {
        // Each slice begins at a line start at least sliceLen characters before its end.
        int32_t sliceStart = std::max(1, sliceEnd - sliceLen + 1);
        while (sliceStart > 1 && !IsLE(PWS[sliceStart - 2].unicode()))
            --sliceStart;
        sliceStart = std::max(sliceStart, Start);
        // The window reads on past the slice so that a hit beginning in it can end later. The sum
        // is taken in 64 bits so that it cannot overflow.
        const int32_t windowEnd = std::min<int32_t>(Limit, int32_t(std::min<int64_t>(total, int64_t(sliceEnd) + range)));
        const TPrepared prepared = Prepare(*this, text.mid(sliceStart - 1, windowEnd - sliceStart + 1));
        TMatchCollection matches;
        try {
            matches = ARegex.Matches(prepared.Text, 1);
        } catch (const std::exception& e) {
            IsRegexpError = true;
            ReportMatchError("_Succeeded_Backward", e);
            return false;
        }
        if (stop.Stopped()) {
            RegExpStopped = true;
            return false;
        }
        // Going from the last match down, the first one accepted is the nearest to the end.
        for (int32_t k = matches.GetCount() - 1; k >= 0; --k) {
            TMatch m = matches.FList[size_t(k)];
            MapBackSkipChars(m, prepared.Info);
            const int32_t at = sliceStart + m.mIndexA - 1, last = at + m.mLengthA - 1;
            // A match that begins after sliceEnd belongs to the slice searched before this one.
            if (at > Stop || at > sliceEnd || at < Start) continue;
            if (SelStop != -1 && last >= SelStop) continue;
            if (last > Limit) continue;
            if (skipping && !CheckRetCount_RegExpSearchedWord(text.mid(at - 1, m.mLengthA))) continue;
            SetRegular_ExpressionSearchedInfo(text, Limit, 1, sliceStart, m);
            if (CouldSearch) {
                ACharIndex += at - Start;
                return true;
            }
        }
        if (sliceStart <= Start) break;
        sliceEnd = sliceStart - 1;
    }
    CouldSearch = false;
    return false;
}

// Searches one line at a time, so a match cannot cross a line end. Forward, Stop is the highest
// start of a hit; backward, lines are visited down from Start while their end is not before Stop.
// AReturnCount follows the lines passed.
bool TSearch::RegExpSearch(bool IsForward, QStringView PWS, int32_t& Start, int32_t& Stop, int32_t Limit,
                           int64_t& ACharIndex, int64_t& AReturnCount, TRegEx& ARegex, bool& IsRegexpError) {
    CouldSearch = false;
    SearchedLineEndCount = -1;
    IsRegexpError = false;
    RegExpStopped = false;
    const int32_t n = int32_t(PWS.size());
    if (n == 0) return false;
    if (Limit <= 0 || Limit > n) Limit = n;
    if (Start <= 0) Start = 1;
    const int32_t start0 = Start;
    const TStopGuard stop(ARegex, StopCheck);
    // 0xFFFF closes a line here too, although IsLE does not count it.
    const auto lineEndAt = [&](int32_t p) { return IsLE(PWS[p - 1].unicode()) || PWS[p - 1].unicode() == 0xFFFF; };
    // Matches of the line [From, To] (its line-end code included); false after an error or a stop.
    const auto matchLine = [&](int32_t from, int32_t to, bool all, int32_t before, int32_t& hitAt) -> bool {
        hitAt = 0;
        const TPrepared prepared = Prepare(*this, PWS.mid(from - 1, to - from + 1));
        TMatchCollection matches;
        try {
            // Forward needs just the first match of a line; backward needs them all, to pick the
            // last one at or before Start.
            if (all)
                matches = ARegex.Matches(prepared.Text, 1);
            else if (TMatch m = ARegex.Match(prepared.Text, 1); m.GetSuccess())
                matches.FList.push_back(m);
        } catch (const std::exception& e) {
            IsRegexpError = true;
            ReportMatchError(IsForward ? "_Succeeded_Forward" : "_Succeeded_Backward", e);
            return false;
        }
        if (stop.Stopped()) {
            RegExpStopped = true;
            return false;
        }
        for (int32_t k = matches.GetCount() - 1; k >= 0; --k) {
            TMatch m = matches.FList[size_t(k)];
            MapBackSkipChars(m, prepared.Info);
            const int32_t at = from + m.mIndexA - 1;
            if (before > 0 && at > before) continue;
            SetRegular_ExpressionSearchedInfo(PWS, Limit, 1, from, m);
            if (CouldSearch) {
                hitAt = at;
                return true;
            }
        }
        return true;
    };
    int32_t hitAt = 0;
    if (IsForward) {
        for (int32_t p = Start; p <= Stop && p <= Limit;) {
            int32_t e = p;
            while (e < Limit && !lineEndAt(e))
                ++e;
            if (!matchLine(p, e, false, Stop, hitAt)) return false;
            if (hitAt) {
                Start = hitAt;
                ACharIndex += hitAt - start0;
                return true;
            }
            // A line cut off by Limit has no line-end code and does not raise the count.
            if (lineEndAt(e)) ++AReturnCount;
            p = e + 1;
        }
    } else {
        int32_t e = std::min(Start, Limit);
        // The line of Start is taken to its end, so a hit that begins at or before Start and runs
        // past it is still matched whole.
        while (e < Limit && !lineEndAt(e))
            ++e;
        while (e >= 1 && e >= Stop) {
            int32_t b = e;
            while (b > 1 && !lineEndAt(b - 1))
                --b;
            if (!matchLine(b, e, true, Start, hitAt)) return false;
            if (hitAt) {
                // ACharIndex goes back by the distance moved: from 40 to a hit at 31 takes off 9.
                ACharIndex -= start0 - hitAt;
                Start = hitAt;
                return true;
            }
            if (b > 1) --AReturnCount;
            e = b - 1;
        }
    }
    Start = Stop;
    return false;
}
