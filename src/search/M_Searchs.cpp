#include "M_Searchs.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <exception>
#include <iterator>

#include "M_Files.h"
#include "DslTempFile.h"
#include "M_StdUtils.h"
#include "M_SysUtils.h"
#include "platform/Exceptions.h"

#include "Editors.h"
#include "Mireza_Utils.h"
#include "Search_Datas.h"
#include "SwapBlockScan.h"
#include "editor/view/Editors_BlockText.h"
#include "regex/M_MRegularExpressions.h"

#include "EditProgressF.h"
#include "Editors_Assist.h"
#include "Editors_LineEdited.h"
#include "Editors_MassOpe.h"
#include "Editors_Record.h"
#include "Editors_Undo.h"
#include "M_Msgs.h"
#include "editor/editing/Editors_BlockEdit.h"
#include "editor/editing/Editors_Search.h"
#include "editor/editing/Editors_JournalRange.h"
#include "search/SearchCommands.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_HorzPos.h"
#include "editor/view/Editors_Jump.h"
#include "editor/view/Editors_Select.h"
#include "editor/view/Editors_Walk.h"
#include "platform/BinaryIO.h"
#include "platform/Tuning.h"
#include "editor/editing/BookMarkList.h"
#include "editor/store/Editors_Utils.h"

void TSearch::SetSearchMsg() {
    SearchMsg = QStringLiteral("[検索文字列]の正規表現が正しくありません。\r\n\r\n") +
                (IsSearchWordFile ? OriginalSearchWordFile : OriginalSearchWord) + QStringLiteral("\r\n\r\n");
}

QString GetStr_ForShowingSearchedWord(TCustomEditor* Editor, int64_t& ATopCharIndex) {
    TCommonData& c = *Editor->FCommon;
    ATopCharIndex = -1;
    const int32_t k0 = c.C_DrawFirstMassIndex;
    if (!c.C_Lines || k0 < 0 || k0 >= c.C_Lines->Count()) return {};
    const int64_t range = std::max(0, c.C_SearchAnalysisRangeCharCount1);
    const int64_t first = c.C_DrawFirstCharIndex, last = c.C_DrawLastCharIndex + range;
    const int32_t pos = std::max(1, c.C_DrawFirstMassCharIndex);
    // The characters in front of the first drawn one, from its block and the blocks before it.
    QString s;
    int64_t need = std::min(range, first);
    for (int32_t k = k0; k >= 0 && need > 0; --k) {
        const TBlockText b(Editor, k);
        const int32_t end = k == k0 ? std::min(pos - 1, b.Size()) : b.Size();
        const int32_t take = int32_t(std::min<int64_t>(need, end));
        s.prepend(b.Text().mid(end - take, take));
        need -= take;
    }
    ATopCharIndex = first - s.size() - 1;
    int64_t ci = first;
    for (int32_t k = k0, p = pos; k < c.C_Lines->Count() && ci <= last; ++k, p = 1) {
        const TBlockText b(Editor, k);
        const int32_t take = int32_t(std::min<int64_t>(std::max(0, b.Size() - p + 1), last - ci + 1));
        s += b.Text().mid(p - 1, take);
        ci += take;
    }
    if (!s.isEmpty() && s.back().unicode() == EOF_CHAR) s.chop(1);
    return s;
}

void Search_RegExp_MultiLines(TCustomEditor* Editor, MRegularExpressions::TRegEx& ARegex,
                              std::vector<TRegExpMatchInfo>& AMatchInfoes, int64_t& ATopCharIndex) {
    using namespace MRegularExpressions;
    TCommonData& c = *Editor->FCommon;
    AMatchInfoes.clear();
    TSearch* search = c.C_SearchObject;
    // The object paints for the duration, also when the match fails.
    struct Painting {
        TSearch* s;
        bool old;
        explicit Painting(TSearch* p) : s(p), old(p && p->SearchedWordPainting) {
            if (s) s->SearchedWordPainting = true;
        }
        ~Painting() {
            if (s) s->SearchedWordPainting = old;
        }
    } painting(search);
    const QString text = GetStr_ForShowingSearchedWord(Editor, ATopCharIndex);
    // With skip codes the pattern runs over the text without its skip characters (line ends stay
    // while painting), and each hit is mapped back into the full text.
    const bool skipping = search && search->SkipCodeSearching && !search->SearchSkipCodeSet.Empty();
    TSearchSkipCharInfoes skipped;
    QString searched;
    if (skipping) {
        int32_t lines = -1;
        searched = search->DeleteSkipChars(text, lines, skipped, true);
    }
    const QString& matched = skipping ? searched : text;
    try {
        const TMatchCollection matches = ARegex.Matches(matched);
        AMatchInfoes.reserve(size_t(matches.GetCount()));
        for (int32_t m = 0; m < matches.GetCount(); ++m) {
            TMatch match = matches.GetItem(m);
            TRegExpMatchInfo info;
            info.remIndex = match.GetIndex();
            info.remLength = match.GetLength();
            info.remValue = match.GetValue();
            MapBackSkipChars(match, skipped);
            info.remIndexA = match.mIndexA;
            info.remLengthA = match.mLengthA;
            info.remValueA = text.mid(info.remIndexA - 1, info.remLengthA);
            if ((skipping && !search->CheckRetCount_RegExpSearchedWord(QStringView(info.remValueA))) ||
                (search && (search->EnglishSearching || search->WordSearching) &&
                 !search->CheckIsWord(text, info.remIndexA, info.remLengthA, -1, search->EnglishSearching,
                                      search->WordSearching))) {
                info.remIndexA = -1;
                info.remLengthA = 0;
                info.remValueA.clear();
            }
            AMatchInfoes.push_back(info);
        }
    } catch (const std::exception& e) {
        AMatchInfoes.clear();
        Message_Error_Editor(QStringLiteral("Editors_Assist -> Search_Regular_Expression_MultiLines\r\n") +
                                 QString::fromUtf8(e.what()),
                             Editor);
    }
}

// ---------------------------------------------------------------- search kinds and option texts

namespace {
// The kind letters in the order of TSearchType.
constexpr char16_t kSearchTypeLetters[] = u"NSRABCDIJEFGH";
// The option letters in the order of TRegExOption.
constexpr char16_t kRegExpOptionLetters[] = u"NIMECSP";
// The line-end delete letters in the order of the delete codes.
constexpr char16_t kDeleteCodeLetters[] = u"ABC";

template <class Set> QString DeleteLetters(Set S) {
    QString r;
    for (uint8_t i = 0; i < 3; ++i)
        if (S.ToRaw() & (1u << i)) r += QChar(kDeleteCodeLetters[i]);
    return r;
}

uint8_t DeleteBits(QStringView S) {
    uint8_t bits = 0;
    for (uint8_t i = 0; i < 3; ++i)
        if (S.contains(QChar(kDeleteCodeLetters[i]))) bits |= uint8_t(1u << i);
    return bits;
}

bool IsLineEndUnit(QChar C) {
    return C.unicode() == 0x0A || C.unicode() == 0x0D || C.unicode() == 0x7F;
}

void DoDeleteCode(QStringView S, uint8_t DeleteBits, QString& Result) {
    Result = S.toString();
    if (S.isEmpty()) return;
    const qsizetype n = S.size();
    // The leading run of one line-end code, never the last character.
    qsizetype top = 0;
    if (IsLineEndUnit(S[0]))
        while (top < n - 1 && S[top] == S[0])
            ++top;
    // The trailing run of what remains, not reaching into the first `top` characters of it.
    const QStringView rest = S.mid(top);
    qsizetype tail = 0;
    if (!rest.isEmpty() && IsLineEndUnit(rest.back()))
        while (tail < rest.size() - top && rest[rest.size() - 1 - tail] == rest.back())
            ++tail;
    const QStringView middle = rest.first(rest.size() - tail);
    QString mid;
    mid.reserve(middle.size());
    for (const QChar c : middle) {
        const char16_t u = c.unicode();
        if ((u == 0x7F && (DeleteBits & 1)) || (u == 0x0D && (DeleteBits & 2)) ||
            (u == 0x0A && (DeleteBits & 4)))
            continue;
        mid += c;
    }
    Result = S.first(top).toString() + mid + rest.last(tail).toString();
}

int HexDigit(QChar C) {
    const char16_t u = C.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}
} // namespace

QString GetSearchTypeStr(TSearchType AType) {
    const auto i = uint8_t(AType);
    return i <= uint8_t(TSearchType::stFolderReplace) ? QString(QChar(kSearchTypeLetters[i]))
                                                      : QStringLiteral("N");
}

TSearchType GetSearchTypeFrom(QStringView S) {
    if (S.size() != 1) return TSearchType::stNone;
    for (uint8_t i = 0; i <= uint8_t(TSearchType::stFolderReplace); ++i)
        if (S[0] == QChar(kSearchTypeLetters[i])) return TSearchType(i);
    return TSearchType::stNone;
}

int32_t GetSearchObjectType(TSearchType AType, int32_t AIndex, int32_t ADefault) {
    using enum TSearchType;
    switch (AType) {
    case stDiskSearch:
        return AIndex;
    case stDiskReplace:
        return AIndex + 5;
    case stSearch_OpenDlg:
        return 21;
    case stReplace_OpenDlg:
        return 22;
    case stDefinedFileSearch:
        return 11;
    case stDefinedFileReplace:
        return 12;
    case stFolderSearch:
        return 13;
    case stFolderReplace:
        return 14;
    default:
        return ADefault;
    }
}

QString GetSearchOption(bool B) {
    return B ? QStringLiteral("○") : QStringLiteral("×");
}

bool IsTrueOption(QStringView S) {
    return S == u"○";
}

QString GetRegExpOptionStr(MRegularExpressions::TRegExOptions Options) {
    QString r;
    for (uint8_t i = 0; i < 7; ++i)
        if (Options.Contains(MRegularExpressions::TRegExOption(i))) r += QChar(kRegExpOptionLetters[i]);
    return r.isEmpty() ? QStringLiteral("N") : r;
}

MRegularExpressions::TRegExOptions CalcRegExpOptions(QStringView S) {
    MRegularExpressions::TRegExOptions set;
    for (uint8_t i = 0; i < 7; ++i)
        if (S.contains(QChar(kRegExpOptionLetters[i]))) set.Include(MRegularExpressions::TRegExOption(i));
    return set;
}

QString GetSWRW_Rep_Ctrl(bool SW, bool RW) {
    return QStringLiteral("SW:") + (SW ? u'R' : u'0') + QStringLiteral("/RW:") + (RW ? u'R' : u'0');
}

void CalcSWRW_Rep_Ctrl(QStringView S, bool& SW, bool& RW) {
    const auto after = [&](QStringView mark) {
        const qsizetype i = S.indexOf(mark);
        return i >= 0 && i + 3 < S.size() && S[i + 3] == u'R';
    };
    SW = after(u"SW:");
    RW = after(u"RW:");
}

QString GetSWRW_Del_CRLF(bool WithRW, TSearchSW_DeleteCodeSet SWSet, TSearchRW_DeleteCodeSet RWSet) {
    QString r;
    if (SWSet.ToRaw() & 7) r = QStringLiteral("SW:") + DeleteLetters(SWSet);
    if (WithRW && (RWSet.ToRaw() & 7)) {
        if (!r.isEmpty()) r += u'/';
        r += QStringLiteral("RW:") + DeleteLetters(RWSet);
    }
    return r;
}

void CalcSWRW_DeleteCodeSets(QStringView S, TSearchSW_DeleteCodeSet& SWSet, TSearchRW_DeleteCodeSet& RWSet) {
    const qsizetype rw = S.indexOf(u"RW:");
    const QStringView swPart = rw >= 0 ? S.first(rw) : S;
    SWSet = TSearchSW_DeleteCodeSet::FromRaw(swPart.contains(u"SW:") ? DeleteBits(swPart) : 0);
    RWSet = TSearchRW_DeleteCodeSet::FromRaw(rw >= 0 ? DeleteBits(S.mid(rw)) : 0);
}

QString GetSearchAnalyCharCountStr(int32_t N) {
    QString s;
    AddCommaToNumber(QString::number(N), s);
    return s;
}

int32_t GetSearchAnalyCharCount(QStringView S) {
    QString digits;
    GetNumberOnly(S, digits);
    bool ok = false;
    const int32_t n = digits.toInt(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' は有効な整数値ではありません。").arg(S.toString()));
    return n;
}

QString GetFileName_SearchMenuFile(const QString& AFileName) {
    QString dir;
    GetDirectoryNameFrom(AFileName, true, dir);
    return QFileInfo(AFileName).fileName() + u'<' + dir;
}

QString GetFileName_SearchMenu(const QString& AFileName, TSearchSW_DeleteCodeSet ADeleteSet) {
    const QString letters = DeleteLetters(ADeleteSet);
    return (letters.isEmpty() ? QStringLiteral("\"F\"") : QStringLiteral("\"F-") + letters + u'"') +
           GetFileName_SearchMenuFile(AFileName);
}

QString GetFileName_ReplaceMenu(const QString& AFileName, TSearchRW_DeleteCodeSet ADeleteSet) {
    return GetFileName_SearchMenu(AFileName, TSearchSW_DeleteCodeSet::FromRaw(ADeleteSet.ToRaw()));
}

// ---------------------------------------------------------------- word preparation

void SetSearchDatas(bool IsFile, const QString& Text, QString& WordFile, QString& UseWord, bool& TooLarge) {
    TooLarge = false;
    if (!IsFile) {
        WordFile.clear();
        UseWord = Text;
        return;
    }
    WordFile = Text;
    UseWord.clear();
    const QFileInfo info(Text);
    if (!info.isFile()) return;
    if (info.size() > kSearchWordFileMaxBytes) {
        TooLarge = true;
        return;
    }
    QString word;
    if (!GetTextFromFile(Text, word)) return;
    if (word.size() > kSearchWordMaxChars) {
        TooLarge = true;
        return;
    }
    UseWord = word;
}

void DoChangeCode_Word(QStringView S, int32_t Mode, QString& Result) {
    QString r;
    r.reserve(S.size());
    const qsizetype n = S.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = S[i];
        if (c != u'\\' || i + 1 >= n) {
            r += c;
            continue;
        }
        const char16_t e = S[i + 1].unicode();
        switch (e) {
        case u'n':
            r += Mode == 2 ? QStringLiteral("\r\n") : QString(QChar(Mode == 3 ? 0x7F : 0x0A));
            ++i;
            continue;
        case u'r':
            if (i + 3 < n && S[i + 2] == u'\\' && S[i + 3] == u'n') {
                r += QChar(0x7F);
                i += 3;
            } else {
                r += QChar(0x0D);
                ++i;
            }
            continue;
        case u't':
            r += QChar(0x09);
            ++i;
            continue;
        case u'f':
            r += QChar(0x0C);
            ++i;
            continue;
        case u'e':
            r += QChar(0x1B);
            ++i;
            continue;
        case u'c':
            if (i + 2 < n) {
                const char16_t a = S[i + 2].unicode();
                int code = -1;
                if (a >= u'@' && a <= u'_')
                    code = a - 0x40;
                else if (a >= u'a' && a <= u'z')
                    code = a - u'a' + 1;
                else if (a >= u'1' && a <= u'5')
                    code = a - u'1' + 27;
                if (code >= 0) {
                    r += QChar(char16_t(code));
                    i += 2;
                    continue;
                }
            }
            break;
        case u'x':
            if (i + 3 < n && HexDigit(S[i + 2]) >= 0 && HexDigit(S[i + 3]) >= 0) {
                r += QChar(char16_t(HexDigit(S[i + 2]) * 16 + HexDigit(S[i + 3])));
                i += 3;
                continue;
            }
            break;
        default:
            break;
        }
        r += c;
        r += S[i + 1];
        ++i;
    }
    Change_CRLF_7F(r, Result);
}

void SearchSW_DoDeleteCode(QStringView S, TSearchSW_DeleteCodeSet DeleteSet, QString& Result) {
    DoDeleteCode(S, DeleteSet.ToRaw(), Result);
}

void SearchRW_DoDeleteCode(QStringView S, TSearchRW_DeleteCodeSet DeleteSet, QString& Result) {
    DoDeleteCode(S, DeleteSet.ToRaw(), Result);
}

void GetSearchSpaceVisible(bool& ASpace, bool& ASpace2) {
    const TSearch* search = SearchState().SearchObject;
    ASpace = !search || search->SearchSpaceVisible;
    ASpace2 = !search || search->SearchSpace2Visible;
}

// ---------------------------------------------------------------- searching a document

namespace {

TCommonData& Com(TCustomEditor* e) { return *e->FCommon; }

// ASCII letters as upper case (the comparison of a search that ignores case).
inline char16_t FoldUnit(char16_t u) { return u >= u'a' && u <= u'z' ? char16_t(u - 0x20) : u; }
template <bool F> inline char16_t Unit(char16_t u) { return F ? FoldUnit(u) : u; }

// The word as compared with the text: upper-cased ASCII when the search ignores case.
QString PreparedWord(const TSearch& s) {
    QString w = s.SearchWord;
    if (!s.CharacterSearching)
        for (QChar& ch : w)
            ch = QChar(FoldUnit(ch.unicode()));
    return w;
}

// The last start i in [from, maxStart] where w matches t (-1: none).
template <bool F> int64_t FindLast(const char16_t* t, int64_t from, int64_t maxStart, const char16_t* w, int32_t m) {
    if (m <= 0) return -1;
    from = std::max<int64_t>(0, from);
    int32_t skip[256];
    std::fill(std::begin(skip), std::end(skip), m);
    for (int32_t k = m - 1; k >= 1; --k)
        skip[w[k] & 0xFF] = k;
    for (int64_t i = maxStart; i >= from;) {
        const char16_t u = Unit<F>(t[i]);
        if (u == w[0]) {
            int32_t k = 1;
            while (k < m && Unit<F>(t[i + k]) == w[k])
                ++k;
            if (k >= m) return i;
        }
        i -= skip[u & 0xFF];
    }
    return -1;
}

// The first start i >= from where w matches t (-1: none), by the plain matcher's quick search.
int64_t FindFirstIn(const TSearch& s, QStringView t, int64_t from, const QString& w, bool fold) {
    if (from > t.size() || t.size() > INT32_MAX) return -1;
    int32_t pos = int32_t(from);
    const auto* d = reinterpret_cast<const char16_t*>(t.utf16());
    const auto* p = reinterpret_cast<const char16_t*>(w.utf16());
    return s.QuickSearch(!fold, d, int32_t(t.size()), pos, int32_t(w.size()), p) ? pos : -1;
}

int64_t FindLastIn(QStringView t, int64_t from, int64_t maxStart, const QString& w, bool fold) {
    const auto* d = reinterpret_cast<const char16_t*>(t.utf16());
    const auto* p = reinterpret_cast<const char16_t*>(w.utf16());
    maxStart = std::min<int64_t>(maxStart, t.size() - w.size());
    return fold ? FindLast<true>(d, from, maxStart, p, int32_t(w.size()))
                : FindLast<false>(d, from, maxStart, p, int32_t(w.size()));
}

// The block holding document offset At (Top := its first offset); false past the text.
bool BlockOf(const TCommonData& c, int64_t at, int32_t& k, int64_t& top) {
    top = 0;
    for (k = 0; k < c.C_Lines->Count(); ++k) {
        const int32_t n = c.C_Lines->Get(k)->CharCount;
        if (at < top + n) return true;
        top += n;
    }
    return false;
}

// One hit: its document offset and its block (-1: none).
struct THit {
    int64_t at = -1;
    int32_t block = -1;
};

// The characters a hit starting in block k may take from the next block (up to End).
QString LookAhead(TCustomEditor* e, int32_t k, int64_t blockEnd, int64_t end, int32_t m, int32_t range) {
    const int64_t need = std::min<int64_t>({int64_t(m) - 1, int64_t(range), end - blockEnd});
    if (need <= 0 || k + 1 >= Com(e).C_Lines->Count()) return {};
    return GetNextStrFromMassStr(e, k + 1, int32_t(need));
}

// The edit progress window of a find: the block walks report each block they pass (and where they
// got to) and stop when the user stopped, through the window or through the engine's stop check
// (the Break key); the pattern engine asks it too, at most every 100 ms. A find over a long range
// shows the window from the start; a find next shows it only once it has run for a while, with what
// is left of the range as its maximum.
constexpr int64_t FindNextProgressMs = 3000;
struct TFindProgress {
    TCustomEditor* e = nullptr;
    QString routine;
    TEditProgressForm* form = nullptr;
    bool shown = false, stop = false;
    bool late = false;        // a find next: the window comes after FindNextProgressMs
    int64_t startedMs = 0;    // the progress clock when the find began
    int64_t range = 0, done = 0;
    int64_t reached = -1;     // the document offset the walk got to (-1: no block passed yet)
    std::function<bool()> outer;
    QElapsedTimer clock;
    ~TFindProgress() { Finalize_Progress(shown, form); }
    // Creates and starts the window over Max characters; false when it could not be made.
    bool Show(int64_t Max) {
        try {
            if (!Create_Progress(form, routine) || !form) return false;
        } catch (const std::exception&) {
            form = nullptr;
            return false;
        }
        shown = true;
        form->StartProgress(e->GetEditControl(), Com(e).C_CurrentFileName, QString(), std::max<int64_t>(1, Max), 1,
                            true, true, fpSearch, uint8_t(e->GetUndoType()));
        clock.start();
        return true;
    }
    // The find next has run long enough: its window shows now, over what is left.
    void ShowWhenLate() {
        if (!late || shown || EditProgressClock().Now() - startedMs < FindNextProgressMs) return;
        late = false;
        Show(range - done);
    }
    bool Passed(int64_t n, int64_t at) {
        done += n;
        reached = at;
        const bool wasShown = shown;
        ShowWhenLate();
        if (shown && form && !stop) {
            clock.start();
            ShowProgress(true, form, stop, wasShown ? n : 0);
        }
        if (!stop && outer && outer()) stop = true;
        return stop;
    }
    bool Asked() {
        ShowWhenLate();
        return shown && clock.isValid() && clock.elapsed() >= 100 ? Passed(0, reached) : stop;
    }
};
TFindProgress* g_findProgress = nullptr;

// A block of N characters was searched and the walk is at document offset At; true when the
// running find was stopped.
bool BlockPassed(int64_t n, int64_t at) { return g_findProgress && g_findProgress->Passed(n, at); }

// The first hit of W that starts at or after From and ends at or before End; with PassSwapped the
// swapped-out blocks that cannot hold W are passed over without being loaded. Load, when given, makes
// each block that is searched resident first (a run that replaces in it keeps it so), so that it is
// not decoded once for the search and again for the replacement.
THit FindForward(TCustomEditor* e, const TSearch& s, const QString& w, bool fold, int64_t from, int64_t end,
                 int32_t range, bool passSwapped = true, const std::function<void(int32_t)>& load = {}) {
    TCommonData& c = Com(e);
    const int32_t m = int32_t(w.size());
    int32_t k = 0;
    int64_t top = 0;
    if (m <= 0 || from + m > end || !BlockOf(c, from, k, top)) return {};
    TSwapBlockScan scan(e, passSwapped ? w : QString(), fold);
    scan.TallyLineEnds(s.FSwapLineEnds);
    for (; k < c.C_Lines->Count() && top < end; ++k) {
        const int32_t count = c.C_Lines->Get(k)->CharCount;
        if (scan.Skips(k, end - top > count)) {
            if (BlockPassed(count, top + count)) return {};
            top += count;
            continue;
        }
        if (load) load(k);
        const TBlockText b(e, k);
        const int64_t n = b.Size();
        const int64_t lo = std::max<int64_t>(0, from - top);
        const int64_t i = FindFirstIn(s, b.Text().left(std::min<int64_t>(n, end - top)), lo, w, fold);
        if (i >= 0) return {top + i, k};
        // A hit that starts here and runs into the next block.
        const int64_t tail = std::max<int64_t>(lo, n - (m - 1));
        if (tail < n && end - top > n) {
            const QString joined = b.Text().mid(tail).toString() + LookAhead(e, k, top + n, end, m, range);
            const int64_t j = FindFirstIn(s, joined, 0, w, fold);
            if (j >= 0) return {top + tail + j, k};
        }
        if (BlockPassed(n, top + n)) return {};
        top += n;
    }
    return {};
}

// The last hit of W that starts at or after Begin, before End, and ends at or before Limit.
THit FindBackward(TCustomEditor* e, const QString& w, bool fold, int64_t begin, int64_t end, int64_t limit,
                  int32_t range) {
    TCommonData& c = Com(e);
    const int32_t m = int32_t(w.size());
    int32_t k = 0;
    int64_t top = 0;
    if (m <= 0 || end <= begin || begin + m > limit) return {};
    if (!BlockOf(c, std::min(end, limit - m + 1) - 1, k, top)) return {};
    TSwapBlockScan scan(e, w, fold);
    for (; k >= 0; --k) {
        const int32_t count = c.C_Lines->Get(k)->CharCount;
        if (scan.Skips(k, limit - top > count)) {
            if (top <= begin || k == 0) break;
            if (BlockPassed(count, top)) return {};
            top -= c.C_Lines->Get(k - 1)->CharCount;
            continue;
        }
        const TBlockText b(e, k);
        const int64_t n = b.Size();
        const int64_t lo = std::max<int64_t>(0, begin - top);
        const int64_t maxStart = std::min<int64_t>(end - 1 - top, limit - m - top);
        // A hit that starts here and runs into the next block lies after every hit inside it.
        const int64_t tail = std::max<int64_t>(lo, n - (m - 1));
        if (tail < n && limit - top > n && maxStart >= tail) {
            const QString joined = b.Text().mid(tail).toString() + LookAhead(e, k, top + n, limit, m, range);
            const int64_t j = FindLastIn(joined, 0, maxStart - tail, w, fold);
            if (j >= 0) return {top + tail + j, k};
        }
        const int64_t i = FindLastIn(b.Text(), lo, std::min<int64_t>(maxStart, n - m), w, fold);
        if (i >= 0) return {top + i, k};
        if (top <= begin || k == 0) break;
        if (BlockPassed(n, top)) return {};
        top -= c.C_Lines->Get(k - 1)->CharCount;
    }
    return {};
}

// The text of Len characters at document offset At, across blocks.
QString TextAt(TCustomEditor* e, int64_t at, int32_t len) {
    TCommonData& c = Com(e);
    QString s;
    int32_t k = 0;
    int64_t top = 0;
    if (!BlockOf(c, at, k, top)) return s;
    for (; k < c.C_Lines->Count() && s.size() < len; ++k) {
        const TBlockText b(e, k);
        const int64_t from = std::max<int64_t>(0, at - top);
        s += b.Text().mid(from, len - s.size());
        top += b.Size();
    }
    return s;
}

// The search object of the pane's document (nullptr without one).
TSearch* SearchOf(TCustomEditor* e) { return e && e->FCommon ? e->FCommon->C_SearchObject : nullptr; }

// Records a found hit of Len characters in the search object and shows it.
void TakeHit(TCustomEditor* e, TSearch& s, const THit& h, int32_t len) {
    s.Searched = true;
    s.CouldSearch = true;
    s.SearchedWordB = TextAt(e, h.at, len);
    s.SearchedWord = s.SearchedWordB;
    s.SearchedLenA = len;
    s.SearchOver_LEC_Count = GetReturnCountIn(s.SearchedWordB);
    s.SearchOver_LEC_CountB = s.SearchOver_LEC_Count;
    s.SearchedOver_LEC = s.SearchOver_LEC_Count > 0;
    s.SearchedLen = len - s.SearchOver_LEC_Count;
    DrawSearchedWord(e, h.block, h.at);
}

// Whether the search needs the block matchers (a pattern, the word tests or skip codes) rather than
// the plain comparison of the word.
bool UsesMatchers(const TSearch& s) {
    return s.Regular_ExpressionSearching || s.WordSearching || s.EnglishSearching ||
           (s.SkipCodeSearching && !s.SearchSkipCodeSet.Empty());
}

// The plain matcher's word, length, first character and shift table taken from the search word.
void PrepareMatcher(TSearch& s) {
    if (s.Regular_ExpressionSearching) return;
    s.SearchWord = PreparedWord(s);
    s.SearchLen = int32_t(s.SearchWord.size());
    if (s.SearchLen > 0) s.FirstChar = s.SearchWord.at(0).unicode();
    s.SetSkipTable(reinterpret_cast<const char16_t*>(s.SearchWord.utf16()), s.SearchLen);
}

// ARegex := the compiled pattern of a pattern search (nothing for a plain one); false, after the
// invalid-pattern box, when the pattern does not compile.
bool CompilePattern(TCustomEditor* e, TSearch& s, std::optional<MRegularExpressions::TRegEx>& ARegex) {
    ARegex.reset();
    if (!s.Regular_ExpressionSearching) return true;
    try {
        s.Create_Regular_Expression(ARegex, true);
        return true;
    } catch (const std::exception& ex) {
        ARegex.reset();
        s.SetSearchMsg();
        Message_Error_Editor(s.SearchMsg + ExceptionMessage(ex), e);
        return false;
    }
}

// One hit found by the block matchers: its place, length and what the engine matched.
struct TDocHit {
    int64_t at = -1;
    int32_t len = 0;
    int32_t block = -1;
    TTempSearchedInfo info;
};

// The hits beginning at or after From and ending at or before End, none overlapping, by the block
// matchers (ARegex for a pattern search); only the first when First, only those of the first block
// that has any when OneBlock. False after a pattern error or a stop (the hits found before stay). Load,
// when given, makes each block that is searched resident first (see FindForward).
bool MatchForward(TCustomEditor* e, TSearch& s, MRegularExpressions::TRegEx* ARegex, int64_t from, int64_t end,
                  bool first, std::vector<TDocHit>& hits, bool oneBlock = false,
                  const std::function<void(int32_t)>& load = {}) {
    TCommonData& c = Com(e);
    int32_t k = 0;
    int64_t top = 0;
    if (from >= end || !BlockOf(c, from, k, top)) return true;
    bool fold = false;
    const QString literal = ARegex ? s.RegExpPrefilterWord(*ARegex, fold) : QString();
    TSwapBlockScan reader(e, literal, fold, s.SearchAnalysisRangeCharCount);
    reader.TallyLineEnds(s.FSwapLineEnds);
    QString pws;
    for (; k < c.C_Lines->Count() && top < end; ++k) {
        const int32_t n = c.C_Lines->Get(k)->CharCount;
        if (from < top + n && from < end && !reader.Skips(k, end - top > n)) {
            if (load) load(k);
            reader.Window(k, top, end, s.SearchAnalysisRangeCharCount, pws);
            const int32_t start = int32_t(from - top + 1);
            const int32_t stop = int32_t(std::min<int64_t>(n, end - top));
            const int32_t limit = int32_t(std::min<int64_t>(pws.size(), end - top));
            TTempSearchedInfoes infos;
            if (ARegex) {
                bool failed = false;
                s.RegExpSearch_FW_ML_MI(pws, start, stop, -1, limit, from, 0, *ARegex, infos, failed);
                if (failed || s.RegExpStopped) return false;
            } else {
                s.NormalSearch_FW_ML_MI(pws, start, stop, -1, limit, from, 0, infos);
            }
            for (TTempSearchedInfo& i : infos) {
                TDocHit h;
                h.at = top + i.tsiSearchedStartMassCharIndex - 1;
                h.len = i.tsiSearchedLenA;
                h.block = k;
                h.info = std::move(i);
                if (h.len <= 0 || h.at < from) continue;
                hits.push_back(std::move(h));
                from = hits.back().at + hits.back().len;
                if (first) return true;
            }
            if (oneBlock && !hits.empty()) return true;
        }
        if (BlockPassed(n, top + n)) return false;
        top += n;
    }
    return true;
}

// The last hit beginning at or after Begin and before End and ending at or before Limit, by the block
// matchers; none when H.at stays -1. False after a pattern error or a stop.
bool MatchBackward(TCustomEditor* e, TSearch& s, MRegularExpressions::TRegEx* ARegex, int64_t begin, int64_t end,
                   int64_t limit, TDocHit& h) {
    TCommonData& c = Com(e);
    int32_t k = 0;
    int64_t top = 0;
    if (end <= begin || begin >= limit || !BlockOf(c, std::min(end, limit) - 1, k, top)) return true;
    bool fold = false;
    const QString literal = ARegex ? s.RegExpPrefilterWord(*ARegex, fold) : QString();
    TSwapBlockScan scan(e, literal, fold, s.SearchAnalysisRangeCharCount);
    for (; k >= 0; --k) {
        const int32_t n = c.C_Lines->Get(k)->CharCount;
        if (scan.Skips(k, limit - top > n)) {
            h.at = -1;
            if (top <= begin || k == 0) break;
            if (BlockPassed(n, top)) return false;
            top -= c.C_Lines->Get(k - 1)->CharCount;
            continue;
        }
        const TBlockText b(e, k);
        const QString pws = b.Text().toString();
        QString ahead;
        const int64_t need = std::min<int64_t>(std::max(0, s.SearchAnalysisRangeCharCount), limit - (top + n));
        if (need > 0 && k + 1 < c.C_Lines->Count()) ahead = GetNextStrFromMassStr(e, k + 1, int32_t(need));
        const int32_t low = int32_t(std::max<int64_t>(1, begin - top + 1));
        const int32_t high = int32_t(std::min<int64_t>(n, end - top));
        const int32_t last = int32_t(std::min<int64_t>(limit - top, int64_t(n) + ahead.size()));
        int64_t ci = top;
        bool found = false;
        if (high >= low) {
            if (ARegex) {
                bool failed = false;
                found = s.RegExpSearch_BW_ML_SI(pws, ahead, low, high, -1, last, ci, *ARegex, failed);
                if (failed || s.RegExpStopped) return false;
                if (found) {
                    h.at = top + s.SearchedStartMassCharIndex - 1;
                    h.len = s.SearchedLenA;
                }
            } else {
                int32_t start = high, stop = low;
                TNormalMatchInfoes infos;
                found = s.NormalSearch_BW_ML(pws, ahead, start, stop, last + 1, n, ci, true, infos);
                if (found) {
                    h.at = top + start - 1;
                    h.len = s.SearchedLenA;
                }
            }
        }
        if (found && h.len > 0) {
            h.block = k;
            return true;
        }
        h.at = -1;
        if (top <= begin || k == 0) break;
        if (BlockPassed(n, top)) return false;
        top -= c.C_Lines->Get(k - 1)->CharCount;
    }
    return true;
}

// Whether a box selection (or a column range) limits the search to its columns.
bool BoxSearching(const TCommonData& c) { return c.C_SelectType == stBox || c.C_SelectType == stHScale; }

// Whether the hit of Len characters at document offset At lies on one row of the box selection and
// inside its columns there (CalcFlag: 10 forward, 11 backward).
bool InsideBox(TCustomEditor* e, int64_t at, int32_t len, uint8_t CalcFlag) {
    TCommonData& c = Com(e);
    if (len <= 0) return false;
    const uint8_t saved = uint8_t(c.C_CalcFlag);
    struct Back {
        TCommonData& c;
        uint8_t f;
        ~Back() { c.C_CalcFlag = f; }
    } back{c, saved};
    c.C_CalcFlag = CalcFlag;
    CalcTempInfoFromCharIndex(e, at + len - 1);
    const int64_t lastRow = c.C_TempLine;
    CalcTempInfoFromCharIndex(e, at);
    const int64_t row = c.C_TempLine;
    if (row != lastRow || row < std::min(c.C_SelStartCharY, c.C_SelStopCharY) ||
        row > std::max(c.C_SelStartCharY, c.C_SelStopCharY))
        return false;
    const int32_t k = c.C_TempMassIndex;
    const int32_t rowStart = c.C_TempMassCharIndex;
    const int32_t pos = rowStart + int32_t(at - c.C_TempLineTopCharIndex);
    const TBlockText b(e, k);
    const QStringView s = b.Text();
    if (pos < 1 || pos + len - 1 > s.size()) return false;
    for (int32_t j = pos; j < pos + len; ++j) {
        const char16_t u = s[j - 1].unicode();
        if (u == LEC_LF || u == LEC_CR || u == LEC_CRLF || u == EOF_CHAR) return false;
    }
    const TSelectInfo si = GetSelectInfo(e, s, rowStart, std::min(c.C_SelStartX, c.C_SelStopX),
                                         std::max(c.C_SelStartX, c.C_SelStopX));
    return pos >= si.CharIndex1 + 1 && pos + len - 1 <= si.CharIndex2;
}

// The document offsets of the first character the box selection holds on display row Row and of the
// place after its last one there (CalcFlag 8 walks from the top, 0 from the nearest known place).
std::pair<int64_t, int64_t> BoxRowExtent(TCustomEditor* e, int64_t row, uint8_t CalcFlag = 8) {
    TCommonData& c = Com(e);
    c.C_CalcFlag = CalcFlag;
    CalcTempInfoFromLine(e, row);
    const int32_t rowStart = c.C_TempMassCharIndex;
    const int64_t lineTop = c.C_TempLineTopCharIndex;
    const TBlockText b(e, c.C_TempMassIndex);
    const TSelectInfo si = GetSelectInfo(e, b.Text(), rowStart, std::min(c.C_SelStartX, c.C_SelStopX),
                                         std::max(c.C_SelStartX, c.C_SelStopX));
    return {lineTop + (si.CharIndex1 + 1 - rowStart), lineTop + (si.CharIndex2 + 1 - rowStart)};
}

}  // namespace

bool SetSearchRange(TCustomEditor* Editor) {
    TSearch* s = SearchOf(Editor);
    if (!s) return false;
    TCommonData& c = Com(Editor);
    Editor->SetCurLineToStrMass();
    const int64_t caret = c.C_CurCharIndex - c.C_CurOverCharX;
    s->SelectSearching = c.C_SelectType != stNone;
    int64_t selA = std::min(c.C_SelStartCharIndex, c.C_SelStopCharIndex);
    int64_t selB = std::max(c.C_SelStartCharIndex, c.C_SelStopCharIndex);
    // A box runs from its top row's left edge to its bottom row's right edge, whichever corners it
    // was dragged between.
    if (BoxSearching(c) && selA != selB) {
        selA = std::min(selA, BoxRowExtent(Editor, std::min(c.C_SelStartCharY, c.C_SelStopCharY)).first);
        selB = std::max(selB, BoxRowExtent(Editor, std::max(c.C_SelStartCharY, c.C_SelStopCharY)).second);
    }
    // The end mark never belongs to a hit.
    const int64_t last = std::max<int64_t>(0, c.C_LastCharIndex);
    int64_t start = 0, stop = last;
    int32_t startOver = 0, stopOver = 0;
    if (s->SearchStartType == ssCursor) {
        if (s->ForwardSearching) {
            start = caret;
            startOver = 0;
            if (s->SelectSearching) stop = std::max(caret, selB);
        } else {
            stop = caret;
            if (s->SelectSearching) start = std::min(caret, selA);
        }
    } else if (s->SelectSearching) {
        start = selA;
        stop = selB;
    }
    start = std::clamp<int64_t>(start, 0, last);
    stop = std::clamp<int64_t>(stop, 0, last);
    s->SearchStartCharIndex = start;
    s->SearchStartOverCharX = startOver;
    s->SearchStopCharIndex = stop;
    s->SearchStopOverCharX = stopOver;
    if (s->SelectSearching && selA == selB) {
        CanNotFindMessageA(Editor);
        return false;
    }
    return true;
}

namespace {
// Shows the edit progress window of a find over more than 1,000,000 characters (a find next's only
// once it has run FindNextProgressMs) and makes the walks and the pattern engine report to it while
// it lives; false when a window due from the start could not be made.
struct TFindWatch {
    TFindProgress progress;
    TSearch& s;
    std::function<bool()> oldStop;
    TFindWatch(TSearch& search) : s(search), oldStop(search.StopCheck) {}
    ~TFindWatch() {
        g_findProgress = nullptr;
        s.StopCheck = oldStop;
    }
    bool Start(TCustomEditor* e, bool SerialSearchNext, const char* routine) {
        const int64_t range = s.SearchStopCharIndex - s.SearchStartCharIndex;
        s.RegExpStopped = false;
        SearchStopDatas().Stopped = false;
        progress.e = e;
        progress.routine = QString::fromLatin1(routine);
        progress.range = range;
        progress.outer = oldStop;
        progress.startedMs = EditProgressClock().Now();
        if (SerialSearchNext)
            progress.late = true;
        else if (range > 1000000 && !progress.Show(range))
            return false;
        g_findProgress = &progress;
        const std::function<bool()> outer = oldStop;
        s.StopCheck = [this, outer] { return progress.Asked() || (outer && outer()); };
        return true;
    }
    // Whether the user stopped the find (the window, or the stop check inside the pattern engine).
    bool Stopped() const { return progress.stop || s.RegExpStopped; }
    // Where a backward find got to: the start of the last block it searched.
    static int64_t StopReachedBackward(const TSearch& s, int64_t reached) {
        return reached < 0 ? s.SearchStopCharIndex : std::max(s.SearchStartCharIndex, reached);
    }
    // After a stop: the question whether to jump to where the find got to.
    void AfterStop(TCustomEditor* e, int64_t reached) {
        SearchStopDatas().Stopped = true;
        Com(e).C_ProperSearching = false;
        JumpByStopping(e, QStringLiteral("検索"), reached + 1);
    }
};
}  // namespace

bool ForwardSearchW(TCustomEditor* Editor, bool SerialSearchNext) {
    TSearch* s = SearchOf(Editor);
    if (!s || s->SearchWord.isEmpty()) return false;
    ChangeWorkingCursor(Editor);
    struct Restore {
        TCustomEditor* e;
        ~Restore() { RestoreCursor(e); }
    } restore{Editor};
    TFindWatch watch(*s);
    if (!watch.Start(Editor, SerialSearchNext, "ForwardSearchW")) return false;
    if (UsesMatchers(*s)) {
        std::optional<MRegularExpressions::TRegEx> regex;
        if (!CompilePattern(Editor, *s, regex)) return false;
        PrepareMatcher(*s);
        std::vector<TDocHit> hits;
        bool done = true;
        // In a box the search resumes one position past each hit outside the box's columns.
        for (int64_t from = s->SearchStartCharIndex;;) {
            hits.clear();
            done = MatchForward(Editor, *s, regex ? &*regex : nullptr, from, s->SearchStopCharIndex, true, hits);
            if (!done || hits.empty() || !BoxSearching(Com(Editor)) || InsideBox(Editor, hits[0].at, hits[0].len, 10))
                break;
            from = hits[0].at + 1;
        }
        if (!hits.empty()) TakeHit(Editor, *s, {hits[0].at, hits[0].block}, hits[0].len);
        // A pattern error was shown and a stop is the user's: neither is a search that found nothing.
        if (!done) Com(Editor).C_ProperSearching = false;
        if (hits.empty() && watch.Stopped())
            watch.AfterStop(Editor, std::max(s->SearchStartCharIndex, watch.progress.reached));
        return done || !hits.empty();
    }
    const QString w = PreparedWord(*s);
    THit h;
    for (int64_t from = s->SearchStartCharIndex;;) {
        h = FindForward(Editor, *s, w, !s->CharacterSearching, from, s->SearchStopCharIndex,
                        s->SearchAnalysisRangeCharCount);
        if (h.at < 0 || !BoxSearching(Com(Editor)) || InsideBox(Editor, h.at, int32_t(w.size()), 10)) break;
        if (watch.Stopped()) {
            h = {};
            break;
        }
        from = h.at + 1;
    }
    if (h.at >= 0)
        TakeHit(Editor, *s, h, int32_t(w.size()));
    else if (watch.Stopped())
        watch.AfterStop(Editor, std::max(s->SearchStartCharIndex, watch.progress.reached));
    return true;
}

bool BackwardSearchW(TCustomEditor* Editor, bool SerialSearchNext) {
    TSearch* s = SearchOf(Editor);
    if (!s || s->SearchWord.isEmpty()) return false;
    TCommonData& c = Com(Editor);
    ChangeWorkingCursor(Editor);
    struct Restore {
        TCustomEditor* e;
        ~Restore() { RestoreCursor(e); }
    } restore{Editor};
    // Hits begin before the range's end; in a selection they also end inside it.
    const int64_t limit =
        s->SelectSearching ? std::max(c.C_SelStartCharIndex, c.C_SelStopCharIndex) : std::max<int64_t>(0, c.C_LastCharIndex);
    TFindWatch watch(*s);
    if (!watch.Start(Editor, SerialSearchNext, "BackwardSearchW")) return false;
    if (UsesMatchers(*s)) {
        std::optional<MRegularExpressions::TRegEx> regex;
        if (!CompilePattern(Editor, *s, regex)) return false;
        PrepareMatcher(*s);
        TDocHit h;
        bool done = true;
        // In a box the search resumes before each hit outside the box's columns.
        for (int64_t end = s->SearchStopCharIndex;;) {
            h = TDocHit();
            done = MatchBackward(Editor, *s, regex ? &*regex : nullptr, s->SearchStartCharIndex, end,
                                 std::max(limit, s->SearchStopCharIndex), h);
            if (!done || h.at < 0 || !BoxSearching(c) || InsideBox(Editor, h.at, h.len, 11)) break;
            end = h.at;
            h = TDocHit();
        }
        if (h.at >= 0) TakeHit(Editor, *s, {h.at, h.block}, h.len);
        if (!done) Com(Editor).C_ProperSearching = false;
        if (h.at < 0 && watch.Stopped()) watch.AfterStop(Editor, TFindWatch::StopReachedBackward(*s, watch.progress.reached));
        return done || h.at >= 0;
    }
    const QString w = PreparedWord(*s);
    THit h;
    for (int64_t end = s->SearchStopCharIndex;;) {
        h = FindBackward(Editor, w, !s->CharacterSearching, s->SearchStartCharIndex, end,
                         std::max(limit, s->SearchStopCharIndex), s->SearchAnalysisRangeCharCount);
        if (h.at < 0 || !BoxSearching(c) || InsideBox(Editor, h.at, int32_t(w.size()), 11)) break;
        if (watch.Stopped()) {
            h = {};
            break;
        }
        end = h.at;
    }
    if (h.at >= 0)
        TakeHit(Editor, *s, h, int32_t(w.size()));
    else if (watch.Stopped())
        watch.AfterStop(Editor, TFindWatch::StopReachedBackward(*s, watch.progress.reached));
    return true;
}

int64_t SearchFileLine(TCustomEditor* Editor, int64_t AReturnCharY, int32_t AWrapCharX, int32_t ALen) {
    TSearch* s = SearchOf(Editor);
    TCommonData& c = Com(Editor);
    if (!s || !c.C_Lines || AReturnCharY < 1 || AReturnCharY - 1 > c.C_LastReturnCharY) return AReturnCharY - 1;
    s->SearchFileLine_Doing = true;
    struct Done {
        TSearch* s;
        ~Done() { s->SearchFileLine_Doing = false; }
    } done{s};
    JumpReturnLine(Editor, AReturnCharY - 1, false);
    Editor->SetCurLineToStrMass();
    const int64_t last = std::max<int64_t>(0, c.C_LastCharIndex);
    const int64_t at = std::min(last, c.C_CurCharIndex - c.C_CurOverCharX + std::max(0, AWrapCharX - 1));
    const int64_t stop = std::min(last, at + std::max(0, ALen));
    c.C_CalcFlag = 0;
    SetCurCharIndex(Editor, at, 0);
    if (stop > at) {
        SetSerialSelectInfo(Editor, at, stop);
        if (c.C_SelectType == stSerial) {
            c.C_SearchedFileLine = true;
            c.C_SearchedWordSelected = true;
            c.C_SearchedWordCharIndex = at;
            c.C_SearchedWordLen = int32_t(stop - at);
        }
    }
    Editor->InvalidateEditors();
    return AReturnCharY - 1;
}

bool SetSearchedInfo(TCustomEditor* Editor, int32_t Index, bool DoSetDraw, uint8_t ACalcFlag, int64_t ACharIndex) {
    TSearch* s = SearchOf(Editor);
    TCommonData& c = Com(Editor);
    if (!s || !c.C_Lines || Index < 0 || Index >= c.C_Lines->Count()) return false;
    const int64_t last = std::max<int64_t>(0, c.C_LastCharIndex);
    if (ACharIndex + s->SearchedLenA - 1 > last) {
        // The hit lies outside the text: most likely the file was read in the wrong character code.
        MessageDlgCenterPos(QStringLiteral(
            "探している文字列の位置はこのファイルの範囲を超えています。\r\n\r\n"
            "ファイルのテキストは正常に表示されていますか？\r\n"
            "もし、文字化けしているならば、ファイルの文字コードが\r\n"
            "正しく判別されていませんので、ファイルの読み込みをやり直してください。\r\n"
            "読み込みのやり直しは以下の手順で操作します。\r\n"
            "  1. 問題ファイルのテキストウィンドウでルーラーを右クリックします。\r\n"
            "  2. ポップアップメニューが表示されます。\r\n"
            "  3. 「同じフィルを開く」メニューを選択します。\r\n"
            "  4. [ファイルを開く]ダイアログボックスが表示されます。\r\n"
            "  5. [ファイル名]コンボボックスで表示されるファイル名が\r\n"
            "     問題ファイルと同じであるかどうか確認します。\r\n"
            "  6. もし、ファイル名が問題ファイルと異なる場合は、\r\n"
            "     [参照]ボタンをクリックして、問題ファイルと同名の外部ファイルを開きます。\r\n"
            "  7. [ファイルを見る]ボタンをクリックし、\r\n"
            "     [ファイルを見る]テキストが正常に表示されるかどうか確認します。\r\n"
            "  8. もし、テキストが文字化けして正常に表示しない場合は\r\n"
            "     文字コードが間違っています。\r\n"
            "     [ファイルを見る]ダイアログボックスを閉じて\r\n"
            "     [ファイルを開く]ダイアログボックスに戻り、\r\n"
            "     [文字コード]コンボボックスで他の文字コードを選択します。\r\n"
            "  9. 7と8を繰り返し、テキストが文字化けなく正常に\r\n"
            "     表示される文字コードを探します。\r\n"
            " 10. 文字コードが問題ないことを確認した後、\r\n"
            "     [ファイルを開く]ダイアログボックスで[開く]ボタンをクリックします。\r\n"
            " 11. 問題ファイルと同名の外部ファイルの読み込みを開始します。\r\n"
            " 12. 外部ファイルの読み込みが終了しましたら、\r\n"
            "     中断した操作（検索文字列へのアクセス）を再度、実行してください。"),
                            mtInformation, mbOKOnly, mbOK, Editor->GetEditControl());
        s->SearchedLenA = int32_t(std::max<int64_t>(1, std::min<int64_t>(s->SearchedLenA, last - std::min(ACharIndex, last) + 1)));
    }
    ACharIndex = std::clamp<int64_t>(ACharIndex, 0, last);
    s->SearchedStartCharIndex = ACharIndex;
    s->SearchedStopCharIndex = std::min<int64_t>(ACharIndex + s->SearchedLenA - 1, c.C_LastCharIndex);
    c.C_CalcFlag = ACalcFlag;
    CalcTempInfoFromCharIndex(Editor, ACharIndex);
    s->SearchedCharIndex = ACharIndex;
    s->SearchedIndex = int32_t(ACharIndex - c.C_TempLineTopCharIndex);
    s->SearchedLine = c.C_TempLine;
    s->SearchedMassIndex = c.C_TempMassIndex;
    s->SearchedMassLine = c.C_TempMassLine;
    s->SearchedMassCharIndex = c.C_TempMassCharIndex + s->SearchedIndex;
    s->SearchedMassReturnCharY = c.C_TempMassReturnCharY;
    s->SearchedReturnLine = int64_t(c.C_TempMassTopReturnCharY) + c.C_TempMassReturnCharY;
    if (DoSetDraw) {
        c.C_ProperSearched = true;
        c.C_ProperSearchedCharIndex = ACharIndex;
        c.C_ProperSearchedLen = s->SearchedLenA;
        c.C_ProperSearchedWord = s->SearchedWordB;
        c.C_ProperSearchedStartMassIndex = c.C_TempMassIndex;
        c.C_ProperSearchedStartMassCharIndex = s->SearchedMassCharIndex;
        c.C_ProperSearchedStopMassIndex = c.C_TempMassIndex;
        c.C_ProperSearchedStopMassCharIndex = s->SearchedMassCharIndex + s->SearchedLenA - 1;
    }
    return Index == c.C_CurMassIndex;
}

void CanNotFindMessageA(TCustomEditor* Editor) {
    TSearch* s = SearchOf(Editor);
    if (!s || s->ReplaceAllSearching || s->CanFindNoMore) return;
    Com(Editor).C_ShowCursorCount = 2;
    const bool selecting = s->SelectSearching;
    if (s->CanNotFindMessage(Editor->GetEditControl()) == 6 && selecting) CancelSelecting(Editor);
}

void JumpByStopping(TCustomEditor* Editor, const QString& S, int64_t ACharIndex) {
    if (!Editor || !Editor->FCommon) return;
    SearchStopDatas().Jumped = false;
    if (MessageDlgCenterPos(S + QStringLiteral("を中断した文字位置にジャンプしますか？"), mtConfirmation, mbYesNo, mbYes,
                            Editor->GetEditControl()) != mrYes)
        return;
    SearchStopDatas().Jumped = true;
    TCommonData& c = Com(Editor);
    c.C_CalcFlag = 0;
    SetCurCharIndex(Editor, std::clamp<int64_t>(ACharIndex - 1, 0, std::max<int64_t>(0, c.C_LastCharIndex)), 0);
    Editor->MoveCurrentWindow();
}

// ---------------------------------------------------------------- replace-all

QString GetReplacementWord(const TSearch& s, const QString& Source, const MRegularExpressions::TMatch* AMatch) {
    using namespace MRegularExpressions;
    if (s.OriginalReplaceWord.isEmpty() || !s.ReplaceRegular_ExpressionSearching) return s.ReplaceWord;
    // The pattern is literal text unless the search itself is a pattern search.
    TMRegularExpressionsDatas& mode = MRegularExpressionsDatas();
    const bool old = mode.RealRegExMode;
    mode.RealRegExMode = s.Regular_ExpressionSearching;
    struct Back {
        bool& ref;
        bool v;
        ~Back() { ref = v; }
    } back{mode.RealRegExMode, old};
    if (AMatch && AMatch->GetSuccess()) return AMatch->Result(s.UseOriginalReplaceWord);
    TRegExOptions options = s.RegExpOptions;
    if (!s.CharacterSearching) options.Include(TRegExOption::roIgnoreCase);
    TRegEx regex(s.UseOriginalSearchWord, options);
    return regex.Replace(Source, s.UseOriginalReplaceWord);
}

namespace {

// One replaced hit as its journal record keeps it.
struct TReplaceRecord {
    int64_t CharIndex = 0;  // 1-based place of the replacement in the text after the earlier ones
    QString SearchedWord, ReplacedWord;
    int32_t ReturnInReplaceWord = 0;
    QByteArray LineEditTypes;  // one per logical line the hit touched: 0 covered before, 1 plain, 2 edited
    struct TMark {
        QString ID, Name;
        int64_t Pos = 0;
    };
    std::vector<TMark> BookMarks;
};

// Which texts a record holds (the others are the run's words), from the closing step's flags.
bool StoresSearched(uint8_t Flags) { return !(Flags & 1) || (Flags & 2) || (Flags & 8); }
bool StoresReplaced(uint8_t Flags, const QString& ReplaceWord) { return !ReplaceWord.isEmpty() && (Flags & 4); }
uint8_t RunFlags(const TSearch& s) {
    return uint8_t((s.CharacterSearching ? 1 : 0) | (s.Regular_ExpressionSearching ? 2 : 0) |
                   (s.ReplaceRegular_ExpressionSearching ? 4 : 0) | (s.SkipCodeSearching ? 8 : 0));
}

void WriteRecord(QByteArray& out, const TReplaceRecord& r, bool searched, bool replaced) {
    plat::BinaryWriter w(out);
    w.I64(r.CharIndex);
    if (searched) {
        w.I32(int32_t(r.SearchedWord.size()));
        w.Utf16(r.SearchedWord);
    }
    if (replaced) {
        w.I32(int32_t(r.ReplacedWord.size()));
        w.Utf16(r.ReplacedWord);
    }
    w.I32(r.ReturnInReplaceWord);
    w.I32(int32_t(r.LineEditTypes.size()) - 1);
    w.Bytes(r.LineEditTypes);
    w.I32(int32_t(r.BookMarks.size()));
    for (const auto& b : r.BookMarks) {
        w.U16(uint16_t(b.ID.size()));
        w.Utf16(b.ID);
        w.U16(uint16_t(b.Name.size()));
        w.Utf16(b.Name);
        w.I64(b.Pos);
    }
}

// The records of a logged range, read front to back across its parts.
class TRecordReader {
  public:
    TRecordReader(TCustomEditor* e, const TUndoFileInfo2& range) : e_(e), r_(e, udUndoData, range) {}
    bool More() { return r_.More(); }
    QByteArray Take(int64_t n) {
        if (n < 0) UndoJournalDamaged(e_);
        QByteArray out;
        while (out.size() < n) {
            if (!r_.More()) UndoJournalDamaged(e_);
            const int64_t take = std::min<int64_t>(n - out.size(), r_.Left());
            out.append(r_.Need(take), qsizetype(take));
            r_.Skip(take);
        }
        return out;
    }
    int32_t I32() { return int32_t(Fixed<uint32_t>()); }
    int64_t I64() { return int64_t(Fixed<uint64_t>()); }
    uint16_t U16() { return Fixed<uint16_t>(); }
    // A text of Units UTF-16 units; the same text as the one read before shares its storage.
    QString Text(int64_t units) {
        if (units < 0 || units > int64_t(kSearchWordMaxChars) * 2) UndoJournalDamaged(e_);
        if (units > 0 && r_.More() && r_.Left() >= units * 2) {
            const char* p = r_.Need(units * 2);
            r_.Skip(units * 2);
            for (const QString& t : lastText_)
                if (t.size() == units && std::memcmp(t.utf16(), p, size_t(units) * 2) == 0) return t;
            QString& slot = lastText_[nextSlot_];
            nextSlot_ ^= 1;
            slot = plat::BinaryReader(QByteArrayView(p, qsizetype(units * 2))).Utf16(int(units));
            return slot;
        }
        const QByteArray b = Take(units * 2);
        return plat::BinaryReader(b).Utf16(int(units));
    }
    // Least: the least place a record may hold (a backward run's distances reach -1).
    TReplaceRecord Record(bool searched, bool replaced, const QString& sw, const QString& rw, int64_t least = 1) {
        TReplaceRecord r;
        r.CharIndex = I64();
        r.SearchedWord = searched ? Text(I32()) : sw;
        r.ReplacedWord = replaced ? Text(I32()) : rw;
        r.ReturnInReplaceWord = I32();
        const int32_t k = I32();
        if (k < 0 || k > r.SearchedWord.size()) UndoJournalDamaged(e_);
        r.LineEditTypes = Take(int64_t(k) + 1);
        const int32_t b = I32();
        if (b < 0 || b > Com(e_).C_BookMarkCount) UndoJournalDamaged(e_);
        for (int32_t i = 0; i < b; ++i) {
            TReplaceRecord::TMark m;
            m.ID = Text(U16());
            m.Name = Text(U16());
            m.Pos = I64();
            r.BookMarks.push_back(m);
        }
        if (r.CharIndex < least) UndoJournalDamaged(e_);
        return r;
    }

  private:
    // A little-endian number, read in place when the current part holds it whole.
    template <class T> T Fixed() {
        const char* p = nullptr;
        QByteArray split;
        if (r_.More() && r_.Left() >= int64_t(sizeof(T))) {
            p = r_.Need(sizeof(T));
            r_.Skip(sizeof(T));
        } else {
            split = Take(sizeof(T));
            p = split.constData();
        }
        return qFromLittleEndian<T>(p);
    }
    TCustomEditor* e_;
    TJournalRangeReader r_;
    QString lastText_[2];  // the last two texts read, shared by the records that repeat them
    int nextSlot_ = 0;
};

// The row of a block where the logical line holding a 1-based position begins, for the hits of a
// run, which come in text order: the walk goes on from the last hit while it stays in one block, as
// a replacement leaves the text and the rows before its hit alone.
class TRowWalk {
  public:
    // The row where the logical line holding Pos begins; Line := that line (-1 when there is none).
    int32_t TopRow(const TStrMass& m, int32_t pos, int32_t& line) {
        if (&m != m_ || pos < pos_) {
            m_ = &m;
            pos_ = 1;
            line_ = 0;
            rowLine_ = -1;
            row_ = -1;
        }
        const int32_t n = int32_t(m.MassStr.size());
        const char16_t* t = reinterpret_cast<const char16_t*>(m.MassStr.utf16());
        for (int32_t i = pos_; i < pos && i <= n; ++i)
            if (IsMassLineEnd(t[i - 1])) ++line_;
        pos_ = std::max(pos_, pos);
        line = -1;
        if (line_ < rowLine_) return std::max(0, m.LineCount - 1);
        const int32_t rows = std::min<int32_t>(m.LineCount, int32_t(m.LineInfo.size()));
        for (int32_t r = row_ + 1; rowLine_ < line_ && r < rows; ++r)
            if (m.LineInfo[size_t(r)] & LI_BIT(liPreLineEnd)) {
                ++rowLine_;
                row_ = r;
            }
        if (rowLine_ != line_ || row_ < 0) {
            m_ = nullptr;
            return std::max(0, m.LineCount - 1);
        }
        line = line_;
        return row_;
    }

  private:
    const TStrMass* m_ = nullptr;
    int32_t pos_ = 1, line_ = 0, rowLine_ = -1, row_ = -1;
};

// Whether no line end lies between document offsets From and To (From <= To). The blocks are looked
// at from the last one back: a run's hit lies in a resident block, which mostly holds a line end
// before the hit, so that the block of the hit before (released meanwhile) need not be decoded again.
bool NoLineEndBetween(TCustomEditor* e, int64_t from, int64_t to) {
    TCommonData& c = Com(e);
    int32_t k = 0, first = 0;
    int64_t top = 0, firstTop = 0;
    if (from >= to) return true;
    if (!BlockOf(c, from, first, firstTop) || !BlockOf(c, to - 1, k, top)) return false;
    for (; k >= first; --k) {
        const TBlockText b(e, k);
        const int64_t a = std::max<int64_t>(0, from - top), z = std::min<int64_t>(b.Size(), to - top);
        const char16_t* t = reinterpret_cast<const char16_t*>(b.Text().utf16());
        for (int64_t i = z - 1; i >= a; --i)
            if (IsMassLineEnd(t[i])) return false;
        if (k > first) top -= c.C_Lines->Get(k - 1)->CharCount;
    }
    return true;
}

// Blocks a run made resident, released again when the run leaves them (a block merged away
// meanwhile is no longer in the list and is passed over).
class TLoadedBlocks {
  public:
    explicit TLoadedBlocks(TCustomEditor* e) : e_(e) {}
    ~TLoadedBlocks() { ReleaseAllBut(nullptr); }
    // Makes block K resident; releases the blocks loaded before that are not K.
    PStrMass Use(int32_t k) {
        TCommonData& c = Com(e_);
        PStrMass m = c.C_Lines->Get(k);
        // The block already held alone (each replacement of a block asks for it again).
        if (held_.size() == 1 && held_.front() == m && !m->MassStr.isEmpty()) return m;
        ReleaseAllBut(m);
        if (DoLoadMassInfo(e_, k) && std::find(held_.begin(), held_.end(), m) == held_.end()) held_.push_back(m);
        return m;
    }

  private:
    void ReleaseAllBut(PStrMass keep) {
        TCommonData& c = Com(e_);
        std::vector<PStrMass> still;
        for (PStrMass m : held_) {
            if (m == keep) {
                still.push_back(m);
                continue;
            }
            for (int32_t i = 0; i < c.C_Lines->Count(); ++i)
                if (c.C_Lines->Get(i) == m && m != c.C_CurPStrMass) {
                    DeleteMassInfo(e_, m);
                    break;
                }
        }
        held_ = still;
    }
    TCustomEditor* e_;
    std::vector<PStrMass> held_;
};

// Replaces Len characters at document offset At by To (the text there must be From); the block
// touched is returned in K. False when the text there is not From.
// KnownBlock, when given, is the block holding At and KnownTop its first offset.
bool ReplaceAt(TCustomEditor* e, TLoadedBlocks& blocks, int64_t at, const QString& from, const QString& to,
               int32_t& k, int32_t& pos, int32_t knownLine = -1, int32_t knownRow = -1, int32_t knownBlock = -1,
               int64_t knownTop = 0) {
    TCommonData& c = Com(e);
    int64_t top = knownTop;
    k = knownBlock;
    if (knownBlock < 0 && !BlockOf(c, at, k, top)) return false;
    blocks.Use(k);
    pos = int32_t(at - top + 1);
    TReplaceRange r;
    r.SearchedStr = from;
    r.ReplaceStr = to;
    r.CharIndex = at;
    r.MassIndex = k;
    r.MassCharIndex = pos;
    r.KnownLine = knownLine;
    r.KnownRow = knownLine >= 0 ? knownRow : -1;
    return ReplaceStrMass(e, r);
}

// After a run or a replay: running totals, repaint and the caret placed again at Caret.
void FinishReplaceAll(TCustomEditor* e, int64_t preLastLine, int64_t preLastReturn, int64_t caret, int32_t over) {
    TCommonData& c = Com(e);
    ModifyStrMassSerial(e, 0, c.C_Lines->Count() - 1);
    c.C_TextChanged = true;
    c.C_LastLineChanged = preLastLine != c.C_LastLine;
    c.C_LastReturnChanged = preLastReturn != c.C_LastReturnCharY;
    c.C_CalcFlag = 0;
    SetCurCharIndex(e, std::clamp<int64_t>(caret - over, 0, std::max<int64_t>(0, c.C_LastCharIndex)) + over, over);
    e->VScaleInvalidate(0, c.C_LastLine);
    e->InvalidateEditors();
}

// The next hits of a replace-all in text order, none overlapping, in the present text: forward those
// from From to End of one block at a time (or the next one of a plain word); backward every hit of the
// range at once. False after a pattern error or a stop (the hits found before are kept). Replacing:
// the hits are for a run that replaces them.
bool NextHits(TCustomEditor* e, TSearch& s, MRegularExpressions::TRegEx* ARegex, int64_t from, int64_t end,
              std::vector<TDocHit>& hits, const std::function<void(int32_t)>& load = {}) {
    TCommonData& c = Com(e);
    hits.clear();
    if (s.ForwardSearching && UsesMatchers(s)) return MatchForward(e, s, ARegex, from, end, false, hits, true, load);
    if (UsesMatchers(s)) return MatchForward(e, s, ARegex, s.SearchStartCharIndex, end, false, hits);
    const QString w = PreparedWord(s);
    const bool fold = !s.CharacterSearching;
    const int32_t m = int32_t(w.size());
    if (m <= 0) return true;
    if (s.ForwardSearching) {
        // A run that replaces has each block that may hold a hit loaded once, for the search and the
        // replacements; the swapped-out blocks without one are passed over by their stored bytes.
        const THit h = FindForward(e, s, w, fold, from, end, s.SearchAnalysisRangeCharCount, true, load);
        if (h.at >= 0) hits.push_back({h.at, m, h.block, {}});
        return true;
    }
    int64_t limit = std::max(end, s.SelectSearching ? std::max(c.C_SelStartCharIndex, c.C_SelStopCharIndex)
                                                     : std::max<int64_t>(0, c.C_LastCharIndex));
    for (;;) {
        const THit h = FindBackward(e, w, fold, s.SearchStartCharIndex, end, limit, s.SearchAnalysisRangeCharCount);
        if (h.at < 0) break;
        hits.push_back({h.at, m, h.block, {}});
        end = limit = h.at;
    }
    std::reverse(hits.begin(), hits.end());
    return true;
}

// Whether a hit lies inside the box selection's columns (0), outside them so that no hit overlapping
// it can lie inside (1), or across a line end or an edge of the box (2). The hits are judged in text
// order in a text that does not change meanwhile, so each walk starts from the nearest known place.
int BoxPlace(TCustomEditor* e, int64_t at, int32_t len) {
    if (InsideBox(e, at, len, 0)) return 0;
    const QString text = TextAt(e, at, len);
    for (const QChar ch : text)
        if (IsLineEndOrEOF(ch.unicode())) return 2;
    TCommonData& c = Com(e);
    c.C_CalcFlag = 0;
    CalcTempInfoFromCharIndex(e, at);
    const int64_t row = c.C_TempLine;
    if (row < std::min(c.C_SelStartCharY, c.C_SelStopCharY) || row > std::max(c.C_SelStartCharY, c.C_SelStopCharY))
        return 1;
    const auto [first, last] = BoxRowExtent(e, row, 0);
    return (at < first && at + len > first) || (at < last && at + len > last) ? 2 : 1;
}

// The next hits of a forward run that lie inside the box selection's columns, in text order. After a
// hit across the box's edge the search resumes one character further, so that a hit overlapping it
// inside the box is still found.
bool NextBoxHits(TCustomEditor* e, TSearch& s, MRegularExpressions::TRegEx* ARegex, int64_t from, int64_t end,
                 std::vector<TDocHit>& hits, const std::function<void(int32_t)>& load = {}) {
    std::vector<TDocHit> found;
    for (;;) {
        const bool ok = NextHits(e, s, ARegex, from, end, found, load);
        hits.clear();
        if (found.empty()) return ok;
        int64_t next = found.back().at + found.back().len;
        for (TDocHit& h : found) {
            const int place = BoxPlace(e, h.at, h.len);
            if (place == 0) {
                hits.push_back(std::move(h));
            } else if (place == 2) {
                // The hits kept so far are replaced first; the next call meets this one again.
                if (hits.empty()) next = h.at + 1;
                break;
            }
        }
        if (!hits.empty() || !ok) return ok;
        from = next;
    }
}

// Every hit of a forward run from From to End inside the box selection's columns, in text order. They
// are all taken before the first is replaced: a replacement that moves the rest of its line does not
// bring a hit into the columns or out of them.
bool AllBoxHits(TCustomEditor* e, TSearch& s, MRegularExpressions::TRegEx* ARegex, int64_t from, int64_t end,
                std::vector<TDocHit>& hits, const std::function<void(int32_t)>& load) {
    hits.clear();
    std::vector<TDocHit> part;
    for (;;) {
        const bool ok = NextBoxHits(e, s, ARegex, from, end, part, load);
        if (part.empty()) return ok;
        from = part.back().at + part.back().len;
        std::move(part.begin(), part.end(), std::back_inserter(hits));
        if (!ok) return false;
    }
}

// A document's run inside a disk search, shown in the search progress window: the size of the range
// at the start, then after each block the part of the range searched, the hits so far and the times.
// The search object's hit counts follow the run's hits as they are found.
struct TDocumentProgress {
    TSearch* s = nullptr; // none: the run is not shown in the search progress window
    int64_t range = 0, done = 0, pending = 0, baseTotal = 0;
    // Shows the range's size: the whole document's characters and lines, or a selection's.
    void Start(TCustomEditor* e, TSearch& Search) {
        if (!Search.SearchProgressShowing || (Search.SearchType != TSearchType::stDiskSearch &&
                                              Search.SearchType != TSearchType::stDiskReplace))
            return;
        s = &Search;
        baseTotal = s->TotalSearchedWordCount;
        TCommonData& c = Com(e);
        const int64_t start = s->SearchStartCharIndex, stop = s->SearchStopCharIndex;
        range = std::max<int64_t>(0, stop - start);
        if (!s->SelectSearching) {
            s->ShowSearchRangeSize(c.C_LastCharIndex, c.C_LastReturnCharY + 1, 0);
        } else {
            const auto lineOf = [&](int64_t At) {
                e->CalcTempInfoFromCharIndex(At);
                return c.C_TempMassTopReturnCharY + c.C_TempMassReturnCharY;
            };
            const int64_t first = lineOf(start), last = range > 0 ? lineOf(stop - 1) : first;
            const bool box = c.C_SelectType == stBox || c.C_SelectType == stHScale ||
                             c.C_SelectType == stHScale_CSV_Header;
            s->ShowSearchRangeSize(range, last - first + 1, box ? 2 : 1);
        }
        s->ShowSearchProgress(0, range, pending);
    }
    // Chars more of the range searched and Hits more found.
    void Step(int64_t Chars, int64_t Hits) {
        if (!s) return;
        done = std::min(range, done + std::max<int64_t>(0, Chars));
        pending += Hits;
        s->SearchedWordCount += Hits;
        s->TotalSearchedWordCount += Hits;
        s->ShowSearchProgress(done, range, pending, true);
    }
    // The run is over with Count hits: the whole range searched unless the run was cut short.
    void Finish(int64_t Count, bool Whole) {
        if (!s) return;
        s->SearchedWordCount = Count;
        s->TotalSearchedWordCount = baseTotal + Count;
        pending = 0;
        s->ShowSearchProgress(Whole ? range : done, range, pending, true);
    }
};

// The edit progress window of a long replace-all: made when the range is long, told of the characters
// passed, the hits replaced and the logical lines searched, and asked (also from inside the pattern
// engine, at most every 100 ms) whether the user stopped. In a disk search the search progress window
// shows the run instead.
struct TRunProgress {
    TDocumentProgress document;
    TCommonData* c = nullptr;
    int64_t hits = 0; // replaced since the last step
    int64_t replaced = 0; // replaced in the whole run
    TEditProgressForm* form = nullptr;
    bool shown = false, stop = false, forward = true;
    int64_t pending = 0;
    // The range's first and last offsets and its logical lines, as the text stood at the start.
    int64_t rangeStart = 0, rangeStop = 0, rangeLines = 0;
    int64_t lastShown = -1; // the tick of the last refresh (-1: none yet)
    ~TRunProgress() { Finalize_Progress(shown, form); }
    // False when the window was needed but could not be made.
    bool Start(TCustomEditor* e, int64_t chars) {
        c = &Com(e);
        TSearch* s = c->C_SearchObject;
        if (s &&
            (s->SearchType == TSearchType::stDiskSearch || s->SearchType == TSearchType::stDiskReplace)) {
            document.Start(e, *s);
            return true;
        }
        if (c->C_StrMassLength <= 0 || chars < c->C_StrMassLength) return true;
        if (!Create_Progress(form, s && !s->ForwardSearching ? QStringLiteral("BackwardReplaceAll") : QStringLiteral("ForwardReplaceAll")) || !form)
            return false;
        shown = true;
        forward = !s || s->ForwardSearching;
        rangeStart = s ? s->SearchStartCharIndex : 0;
        rangeStop = s ? s->SearchStopCharIndex : c->C_LastCharIndex;
        const auto lineOf = [&](int64_t At) {
            e->CalcTempInfoFromCharIndex(At);
            return c->C_TempMassTopReturnCharY + c->C_TempMassReturnCharY;
        };
        rangeLines = rangeStop > rangeStart ? lineOf(rangeStop - 1) - lineOf(rangeStart) + 1 : 0;
        form->StartProgress(e->GetEditControl(), c->C_CurrentFileName, QString(), std::max<int64_t>(chars, 1), 1, true,
                            true, fpReplaceAll, uint8_t(e->GetUndoType()));
        return true;
    }
    // The logical lines of the blocks wholly passed once the run has reached offset Reached: those
    // from the range's start up to it going forward, from it up to the range's end going backward.
    int64_t LinesDone(int64_t reached) const {
        int64_t top = 0, lines = 0;
        for (int32_t k = 0; k < c->C_Lines->Count(); ++k) {
            const PStrMass m = c->C_Lines->Get(k);
            const int64_t end = top + m->CharCount;
            if (forward ? (top >= rangeStart && end <= reached) : (top >= reached && top < rangeStop))
                lines += m->ReturnCount;
            top = end;
        }
        return std::min(lines, rangeLines);
    }
    // Adds Chars passed up to offset Reached (-1: not known); true when the user stopped. The
    // engine's checks (FromEngine) report only once the run itself has reported.
    bool Step(int64_t chars, bool FromEngine = false, int64_t reached = -1) {
        if (!FromEngine) {
            document.Step(chars, hits);
            replaced += hits;
            hits = 0;
        }
        pending += chars;
        if (!shown || !form || stop || (FromEngine && lastShown < 0)) return stop;
        const int64_t now = EditProgressClock().Now();
        if (lastShown >= 0 && now - lastShown < 100) return stop;
        lastShown = now;
        form->State2Label_Data = replaced;
        if (reached >= 0) form->State3Label_Data = LinesDone(reached);
        ShowProgress(true, form, stop, pending);
        pending = 0;
        return stop;
    }
    // The run is over: the window's last refresh shows every hit replaced, and the whole range's
    // lines unless the run was cut short.
    void Done(int64_t count, bool whole) {
        if (!shown || !form) return;
        form->State2Label_Data = count;
        if (whole) form->State3Label_Data = rangeLines;
    }
};

// One hit of a block before its replacement: its place, texts, the row and logical line where its
// line begins, and the edited marks of its lines.
struct TBlockHit {
    int64_t at = 0;
    QString searched, replaced;
    int32_t line = -1, row = -1;
    QByteArray types;
};

// The hits that start in [From, Bound) and end at or before Limit, front to back, as the forward
// run finds them; false after a pattern error or a stop.
bool HitsBefore(TCustomEditor* e, TSearch& s, MRegularExpressions::TRegEx* rx, int64_t from, int64_t bound,
                int64_t limit, std::vector<TDocHit>& hits) {
    hits.clear();
    if (UsesMatchers(s)) {
        const bool ok = MatchForward(e, s, rx, from, limit, false, hits, true);
        while (!hits.empty() && hits.back().at >= bound) hits.pop_back();
        return ok;
    }
    const QString w = PreparedWord(s);
    const int32_t m = int32_t(w.size());
    if (m <= 0) return true;
    for (;;) {
        const THit h = FindForward(e, s, w, !s.CharacterSearching, from, limit, s.SearchAnalysisRangeCharCount, false);
        if (h.at < 0 || h.at >= bound) break;
        hits.push_back({h.at, m, h.block, {}});
        from = h.at + m;
    }
    return true;
}

// The backward run: the blocks of the range from the last to the first; the hits of a block are found
// front to back and replaced back to front, so the places of the earlier ones stay as found. A hit
// never reaches the first replacement of a later block, so no text is replaced twice. Record gets
// every replaced hit's record (field CharIndex: the distance of the replacement from the end of the
// text as it stands after it), its place and its length change, from the end of the text to its start.
// Registered gets each hit of a block, front to back, before any of the block's replacements (its
// block and the block's first offset).
template <class TRecordSink, class TRegisterSink>
int64_t BackwardBlocks(TCustomEditor* e, TSearch& s, MRegularExpressions::TRegEx* rx, TLoadedBlocks& blocks,
                       TRunProgress& progress, bool& failed, TRecordSink&& Record, TRegisterSink&& Registered) {
    TCommonData& c = Com(e);
    const int64_t start = s.SearchStartCharIndex;
    int64_t bound = s.SearchStopCharIndex, limit = s.SearchStopCharIndex;
    int64_t total = 0, count = 0;
    const int64_t lastChar = c.C_LastCharIndex;
    std::vector<TDocHit> found;
    std::vector<TBlockHit> hits;
    while (bound > start && !progress.stop) {
        int32_t k = 0;
        int64_t top = 0;
        if (!BlockOf(c, bound - 1, k, top)) break;
        PStrMass m = blocks.Use(k);
        const int64_t from = std::max(start, top);
        if (!HitsBefore(e, s, rx, from, bound, limit, found)) failed = !s.RegExpStopped;
        hits.clear();
        TRowWalk walk;
        for (const TDocHit& h : found) {
            TBlockHit b;
            b.at = h.at;
            b.searched = TextAt(e, h.at, h.len);
            if (b.searched.size() != h.len) break;
            b.replaced = GetReplacementWord(s, b.searched, h.info.tsiMatch.GetSuccess() ? &h.info.tsiMatch : nullptr);
            if (b.replaced.size() > plat::Tuned().ReplaceWordMaxChars) continue;
            m = c.C_Lines->Get(k);
            b.row = walk.TopRow(*m, int32_t(h.at - top + 1), b.line);
            QByteArray old;
            const int32_t lines = GetReturnCountIn(b.searched) + 1;
            SaveLineEdited(e, old, k, b.row, lines);
            for (int32_t j = 0; j < lines; ++j)
                b.types.append(char(j < old.size() && (uint8_t(old.at(j)) & LI_BIT(liEdited)) ? 2 : 1));
            Registered(b, k, top);
            hits.push_back(std::move(b));
        }
        for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
            const int32_t sLen = int32_t(it->searched.size()), rLen = int32_t(it->replaced.size());
            c.C_TempBookMarkIndexes.clear();
            e->ModifyVisibleFirstCharIndex(it->at + 1, rLen - sLen, sLen, rLen, 1);
            int32_t kk = 0, pos = 0;
            if (!ReplaceAt(e, blocks, it->at, it->searched, it->replaced, kk, pos, it->line, it->row)) {
                failed = true;
                return count;
            }
            total += rLen - sLen;
            TReplaceRecord r;
            r.SearchedWord = it->searched;
            r.ReplacedWord = it->replaced;
            r.ReturnInReplaceWord = GetReturnCountIn(it->replaced);
            r.LineEditTypes = it->types;
            r.CharIndex = lastChar + total - it->at;
            Record(r, it->at, int64_t(rLen - sLen));
            ++count;
        }
        if (!hits.empty()) limit = hits.front().at;
        if (progress.Step(bound - top, false, top)) break;
        bound = top;
    }
    return count;
}

// The hits of W in block K (its first offset Top) that start at or after From and end at or before
// End, front to back as the plain find finds them one by one; the last may run into the next block.
void PlainHitsOfBlock(TCustomEditor* e, const TSearch& s, const QString& w, bool fold, int32_t k, int64_t top,
                      int64_t from, int64_t end, std::vector<int64_t>& hits) {
    const int32_t m = int32_t(w.size());
    const TBlockText b(e, k);
    const int64_t n = b.Size();
    const QStringView t = b.Text().left(std::min<int64_t>(n, end - top));
    int64_t lo = std::max<int64_t>(0, from - top);
    for (;;) {
        const int64_t i = FindFirstIn(s, t, lo, w, fold);
        if (i < 0) break;
        hits.push_back(top + i);
        lo = i + m;
    }
    const int64_t tail = std::max<int64_t>(lo, n - (m - 1));
    if (tail < n && end - top > n) {
        const QString joined = b.Text().mid(tail).toString() + LookAhead(e, k, top + n, end, m, s.SearchAnalysisRangeCharCount);
        const int64_t j = FindFirstIn(s, joined, 0, w, fold);
        if (j >= 0) hits.push_back(top + tail + j);
    }
}

// One hit of a block as the forward run found it: its place, length and the engine's match (none
// for a plain word).
struct TFoundHit {
    int64_t at = 0;
    int32_t len = 0;
    const MRegularExpressions::TMatch* match = nullptr;
};

// The forward run without a list: one block at a time. The walk passes over the blocks without a hit
// (swapped-out ones by their stored bytes) and loads the next one that has some; its hits are found
// front to back and replaced back to front, so the rows and places of the earlier ones stay as found,
// and the block is written once when the run leaves it. The records, the marks of the hits' lines and
// the caret come out as replacing the hits one by one front to back gives them. Record gets every
// replaced hit's record, its place (in the text as it stands before the replacement) and its length
// change, front to back.
template <class TRecordSink>
int64_t ForwardBlocks(TCustomEditor* e, TSearch& s, MRegularExpressions::TRegEx* rx, TLoadedBlocks& blocks,
                      TRunProgress& progress, bool& failed, TRecordSink&& Record) {
    TCommonData& c = Com(e);
    int64_t from = s.SearchStartCharIndex, end = s.SearchStopCharIndex;
    int64_t count = 0, prevEnd = -1;
    const bool matchers = UsesMatchers(s);
    const QString w = matchers ? QString() : PreparedWord(s);
    const bool fold = !s.CharacterSearching;
    if (!matchers && w.isEmpty()) return 0;
    const auto load = [&blocks](int32_t k) { blocks.Use(k); };
    std::vector<TDocHit> matched;
    std::vector<int64_t> plain;
    std::vector<TFoundHit> found;
    std::vector<TBlockHit> hits;
    std::vector<TReplaceRange> ranges;
    // A line end known to lie at or after the last replacement's end (-1: none known), noted while
    // the block of that replacement is resident, so that the next block's first hit need not load it
    // again to learn whether it shares a line with that replacement.
    int64_t lineEndAfterPrev = -1;
    while (from < end && !progress.stop) {
        const int64_t before = from;
        found.clear();
        if (matchers) {
            matched.clear();
            if (!MatchForward(e, s, rx, from, end, false, matched, true, load)) failed = !s.RegExpStopped;
            for (const TDocHit& h : matched)
                found.push_back({h.at, h.len, h.info.tsiMatch.GetSuccess() ? &h.info.tsiMatch : nullptr});
        } else {
            const THit h = FindForward(e, s, w, fold, from, end, s.SearchAnalysisRangeCharCount, true, load);
            if (h.at >= 0) {
                int32_t k = 0;
                int64_t top = 0;
                plain.clear();
                if (BlockOf(c, h.at, k, top)) PlainHitsOfBlock(e, s, w, fold, k, top, h.at, end, plain);
                for (const int64_t at : plain) found.push_back({at, int32_t(w.size()), nullptr});
            }
        }
        if (found.empty()) break;
        int32_t k = 0;
        int64_t top = 0;
        if (!BlockOf(c, found.front().at, k, top)) break;
        PStrMass m = blocks.Use(k);
        bool more = !failed;
        // The hits as they stand before any of the block's replacements.
        hits.clear();
        {
            const TBlockText b(e, k);
            const QStringView t = b.Text();
            TRowWalk walk;
            int64_t lastEnd = prevEnd;
            for (const TFoundHit& h : found) {
                TBlockHit x;
                x.at = h.at;
                x.searched = h.at - top + h.len <= t.size() ? t.mid(h.at - top, h.len).toString() : TextAt(e, h.at, h.len);
                if (x.searched.size() != h.len) {
                    more = false;
                    break;
                }
                x.replaced = GetReplacementWord(s, x.searched, h.match);
                if (x.replaced.size() > plat::Tuned().ReplaceWordMaxChars) continue;
                x.row = walk.TopRow(*m, int32_t(h.at - top + 1), x.line);
                QByteArray old;
                const int32_t lines = GetReturnCountIn(x.searched) + 1;
                SaveLineEdited(e, old, k, x.row, lines);
                for (int32_t j = 0; j < lines; ++j)
                    x.types.append(char(j < old.size() && (uint8_t(old.at(j)) & LI_BIT(liEdited)) ? 2 : 1));
                // The hit's first line is the one the replacement before ended in.
                if (lastEnd >= 0) {
                    bool joined = true;
                    if (lastEnd < top) {
                        joined = !(lineEndAfterPrev >= lastEnd && lineEndAfterPrev < h.at) &&
                                 NoLineEndBetween(e, lastEnd, h.at);
                    } else {
                        for (int64_t i = lastEnd - top; i < h.at - top && joined; ++i)
                            if (IsMassLineEnd(t[i].unicode())) joined = false;
                    }
                    if (joined) x.types[0] = 0;
                }
                lastEnd = h.at + h.len;
                hits.push_back(std::move(x));
            }
        }
        size_t done = hits.size();
        // Unwrapped hits without line ends are replaced in one pass over the block.
        if (hits.size() > 1 && !c.C_WordWrap) {
            ranges.clear();
            for (const TBlockHit& h : hits) {
                TReplaceRange r;
                r.SearchedStr = h.searched;
                r.ReplaceStr = h.replaced;
                r.MassIndex = k;
                r.MassCharIndex = int32_t(h.at - top + 1);
                r.KnownLine = h.line;
                r.KnownRow = h.row;
                ranges.push_back(std::move(r));
            }
            if (ReplaceStrMassRun(e, k, ranges)) done = 0;
        }
        for (size_t i = done == 0 ? 0 : hits.size(); i-- > 0;) {
            const TBlockHit& h = hits[i];
            int32_t kk = 0, pos = 0;
            if (!ReplaceAt(e, blocks, h.at, h.searched, h.replaced, kk, pos, h.line, h.row, k, top)) {
                more = false;
                break;
            }
            done = i;
        }
        // The bookmarks are moved and hidden hit by hit front to back, each hit at its place once the
        // ones before it are replaced, as the text does not come into it.
        int64_t shift = 0;
        for (size_t i = done; i < hits.size(); ++i) {
            const TBlockHit& h = hits[i];
            const int32_t sLen = int32_t(h.searched.size()), rLen = int32_t(h.replaced.size());
            const int64_t delta = rLen - sLen;
            c.C_TempBookMarkIndexes.clear();
            e->ModifyVisibleFirstCharIndex(h.at + shift + 1, delta, sLen, rLen, 1);
            TReplaceRecord r;
            r.SearchedWord = h.searched;
            r.ReplacedWord = h.replaced;
            r.ReturnInReplaceWord = GetReturnCountIn(h.replaced);
            r.LineEditTypes = h.types;
            r.CharIndex = h.at + shift + 1;
            Record(r, h.at + shift, delta);
            shift += delta;
            end += delta;
            from = prevEnd = h.at + shift + h.searched.size();
            ++count;
        }
        c.C_TempBookMarkIndexes.clear();
        lineEndAfterPrev = -1;
        if (done < hits.size() && k < c.C_Lines->Count()) {
            const TBlockText b(e, k);
            const char16_t* t = reinterpret_cast<const char16_t*>(b.Text().utf16());
            for (int64_t i = b.Size() - 1; i >= 0 && top + i >= prevEnd; --i)
                if (IsMassLineEnd(t[i])) {
                    lineEndAfterPrev = top + i;
                    break;
                }
        }
        if (done == hits.size() && !found.empty()) from = std::max(from, found.back().at + found.back().len);
        if (!more || done > 0) break;
        if (progress.Step(std::max<int64_t>(0, found.back().at - before), false, from)) break;
    }
    return count;
}

// The result list of a backward run. Each hit is taken while its block is registered, when the text
// before it is still that of the text before the run: its line, column and line text. Once replaced, it
// is written to "TempForDSL.wrk" (the block's last hit first) with the replacement's distance from the
// end of the text, which the replacements made earlier in the text leave as it is. After the run the
// file is read from its end, which gives the hits in text order, and each replacement is listed at its
// place in the finished text.
class TBackwardList {
  public:
    // Creates the file in the document's work folder; raises the object-creation error when it cannot.
    TBackwardList(TCustomEditor* e, uint8_t type) : e_(e), type_(type) {
        TCommonData& c = Com(e);
        const QString dir = c.C_MainUseWorkDir;
        try {
            if (!dir.isEmpty()) file_.emplace(DirWithSlash(dir) + QStringLiteral("TempForDSL.wrk"), type != 1);
        } catch (const EFileError&) {
            file_.reset();
        }
        if (!file_)
            Error_CreateObject(QStringLiteral("Editor_Assist"), QStringLiteral("_Initialize"), QStringLiteral("FileCreate"));
        // The logical line each block starts on; the blocks before the one being worked on keep their
        // text until the run reaches them.
        firstLines_.reserve(size_t(c.C_Lines->Count()) + 1);
        int64_t line = 0;
        for (int32_t k = 0; k < c.C_Lines->Count(); ++k) {
            firstLines_.push_back(line);
            line += c.C_Lines->Get(k)->ReturnCount;
        }
    }

    // Takes hit H of block K (first offset Top); the hits of a block come front to back.
    void Register(const TBlockHit& h, int32_t k, int64_t top) {
        const TBlockText b(e_, k);
        const QStringView t = b.Text();
        if (k != block_ || top != top_) {
            block_ = k;
            top_ = top;
            pos_ = top;
            line_ = size_t(k) < firstLines_.size() ? firstLines_[size_t(k)] : 0;
            lineTop_ = -1;
            // The hits of the block before were replaced: from its first hit on the text is no longer
            // as it was. This block's first hit comes first, and nothing of this block is replaced
            // until its hits are all taken.
            if (pendingAt_ >= 0) {
                keptAt_ = pendingAt_;
                keptRest_ = std::move(pendingRest_);
            }
            pendingAt_ = h.at;
            pendingRest_ = LineRest(t, top, h.at);
        }
        for (int64_t i = pos_ - top; i < h.at - top && i < t.size(); ++i)
            if (IsMassLineEnd(t[i].unicode())) {
                ++line_;
                lineTop_ = top + i + 1;
            }
        pos_ = h.at;
        if (lineTop_ < 0) lineTop_ = LineTopBefore(k, top);
        TDslTempEntry x;
        x.Line = line_;
        x.Column = int32_t(h.at - lineTop_);
        x.CharIndex = h.at;
        x.Searched = h.searched;
        x.SearchedEnds = GetReturnCountIn(h.searched);
        const int32_t before = int32_t(std::min<int64_t>(h.at - lineTop_, kContextMax));
        x.Before = lineTop_ >= top ? t.mid(lineTop_ - top, before).toString() : TextAt(e_, lineTop_, before);
        x.After = LineRest(t, top, h.at + h.searched.size());
        if (type_ != 1) {
            x.Replaced = h.replaced;
            x.ReplacedEnds = GetReturnCountIn(h.replaced);
        }
        pending_.push_back(std::move(x));
    }

    // The block's last hit not written yet was replaced; Distance: the text's last offset after the
    // replacement minus the replacement's offset.
    void Replaced(int64_t distance) {
        if (pending_.empty()) return;
        pending_.back().Distance = distance;
        file_->Add(pending_.back());
        pending_.pop_back();
    }

    // Lists the hits in text order through the search object; a damaged or incomplete file is
    // reported, and no line is listed from an entry that does not fit the finished text.
    void ListAll(TSearch& s) {
        const TCommonData& c = Com(e_);
        const int64_t last = c.C_LastCharIndex;
        int64_t next = 0;
        bool first = true, fits = true;
        // The block of the hits being listed stays loaded while they are, so that each hit's line is
        // read from memory rather than from the block's swap file again.
        TLoadedBlocks blocks(e_);
        int32_t held = -1;
        const bool whole = file_->ReadBack([&](const TDslTempEntry& x) {
            int64_t at = 0;
            if (type_ != 1) {
                at = last - x.Distance;
                int32_t k = -1;
                int64_t top = 0;
                if (at >= 0 && at >= next && BlockOf(Com(e_), at, k, top) && k != held) {
                    blocks.Use(k);
                    held = k;
                }
                if (at < next || TextAt(e_, at, int32_t(x.Replaced.size())) != x.Replaced) return fits = false;
                next = at + x.Replaced.size();
            }
            s.ListBackwardReplacedHit(e_, x, at, first);
            first = false;
            return true;
        });
        if (whole && fits && !file_->WriteFailed()) return;
        MessageDlgCenterPos(file_->WriteFailed()
                                ? QStringLiteral("置換結果の一時ファイル「TempForDSL.wrk」に書き込めなかったため、"
                                                 "置換した箇所の一部を一覧に表示できませんでした。\r\n"
                                                 "置換そのものは行われています。")
                                : QStringLiteral("置換結果の一時ファイル「TempForDSL.wrk」が壊れているため、"
                                                 "置換した箇所の一部を一覧に表示できませんでした。\r\n"
                                                 "置換そのものは行われています。"),
                            mtError, mbOKOnly, mbOK, e_->GetEditControl());
    }

  private:
    static constexpr int64_t kContextMax = 1000000;

    // The offset where the logical line holding offset Top of block K begins (the blocks before it
    // are looked at from the last one back).
    int64_t LineTopBefore(int32_t k, int64_t top) {
        for (int32_t j = k - 1; j >= 0; --j) {
            const TBlockText b(e_, j);
            const QStringView t = b.Text();
            top -= t.size();
            for (int64_t i = t.size() - 1; i >= 0; --i)
                if (IsMassLineEnd(t[i].unicode())) return top + i + 1;
        }
        return 0;
    }

    // The text from offset From (at most keptAt_) up to and including the line end after it, as it
    // was before the run, without the end mark; T is the text of the block that starts at Top. The
    // text before keptAt_ is still as it was; from there on keptRest_ holds the line's old rest.
    QString LineRest(QStringView t, int64_t top, int64_t from) {
        QString rest;
        const int64_t kept = keptAt_ >= 0 ? keptAt_ : std::max<int64_t>(0, Com(e_).C_LastCharIndex + 1);
        const int64_t own = std::clamp<int64_t>(kept - top, 0, t.size());
        for (int64_t i = from - top; i < own; ++i) {
            const char16_t u = t[i].unicode();
            if (IsMassLineEnd(u) || u == EOF_CHAR) return t.mid(from - top, i - (from - top) + (u == EOF_CHAR ? 0 : 1)).toString();
        }
        if (from - top < own) rest = t.mid(from - top, own - (from - top)).toString();
        // The line goes on in the blocks after this one.
        for (int64_t at = std::max<int64_t>(from, top + own); at < kept && rest.size() < kContextMax;) {
            const QString piece = TextAt(e_, at, int32_t(std::min<int64_t>(4096, kept - at)));
            if (piece.isEmpty()) break;
            for (qsizetype i = 0; i < piece.size(); ++i) {
                const char16_t u = piece[i].unicode();
                if (IsMassLineEnd(u) || u == EOF_CHAR) return rest + piece.left(i + (u == EOF_CHAR ? 0 : 1));
            }
            rest += piece;
            at += piece.size();
        }
        if (rest.size() < kContextMax) rest += QStringView(keptRest_).left(kContextMax - rest.size());
        return rest;
    }

    TCustomEditor* e_;
    uint8_t type_;
    std::optional<TDslTempFile> file_;
    std::vector<int64_t> firstLines_;
    std::vector<TDslTempEntry> pending_;
    int32_t block_ = -1;
    int64_t top_ = -1, pos_ = 0, line_ = 0, lineTop_ = -1;
    // The text before KeptAt is as it was before the run, and KeptRest is the old text of the line
    // from there up to its line end (-1: nothing replaced yet). The pending pair takes over when the
    // block being worked on is left.
    int64_t keptAt_ = -1, pendingAt_ = -1;
    QString keptRest_, pendingRest_;
};

// One replace-all over the range of the search object (both directions).
int64_t ReplaceAllRun(TCustomEditor* e) {
    TSearch* s = SearchOf(e);
    if (!s) return -1;
    TCommonData& c = Com(e);
    ChangeWorkingCursor(e);
    struct Restore {
        TCustomEditor* e;
        ~Restore() { RestoreCursor(e); }
    } restore{e};
    e->SetCurLineToStrMass();
    if (!SetSearchRange(e)) return -1;
    s->SearchedWordCount = 0;
    if (s->SearchWord.isEmpty()) return 0;
    // A box selection is searched hit by hit from its top in both directions, keeping only the hits
    // inside its columns.
    const bool box = BoxSearching(c);
    struct Direction {
        TSearch& s;
        bool forward;
        ~Direction() { s.ForwardSearching = forward; }
    } direction{*s, s->ForwardSearching};
    if (box) s->ForwardSearching = true;
    std::optional<MRegularExpressions::TRegEx> regex;
    if (!CompilePattern(e, *s, regex)) return -1;
    if (UsesMatchers(*s)) PrepareMatcher(*s);
    MRegularExpressions::TRegEx* const rx = regex ? &*regex : nullptr;
    const auto nextHits = [&](int64_t from, int64_t end, std::vector<TDocHit>& found,
                              const std::function<void(int32_t)>& load) {
        return box ? NextBoxHits(e, *s, rx, from, end, found, load) : NextHits(e, *s, rx, from, end, found, load);
    };
    std::vector<TDocHit> hits;
    if (!s->ReplaceSearching) {
        int64_t found = 0;
        // The block holding the hits stays loaded while they are listed, so that listing a hit reads
        // its line from memory instead of loading the block again.
        TLoadedBlocks blocks(e);
        // The line ends of the blocks the walks pass, counted as they read them, place the hits.
        TSwapLineEndMap lineEnds;
        struct Tally {
            TSearch& s;
            ~Tally() { s.FSwapLineEnds = nullptr; }
        } tally{*s};
        if (s->DiskSearching_Started && s->KeepsDSL()) s->FSwapLineEnds = &lineEnds;
        TDocumentProgress document;
        document.Start(e, *s);
        for (int64_t from = s->SearchStartCharIndex;;) {
            nextHits(from, s->SearchStopCharIndex, hits, [&blocks](int32_t k) { blocks.Use(k); });
            if (hits.empty()) break;
            found += int64_t(hits.size());
            for (const TDocHit& h : hits) s->ListDocumentHit(e, h.at, h.len);
            const int64_t next = hits.back().at + hits.back().len;
            document.Step(next - from, int64_t(hits.size()));
            if (!s->ForwardSearching) break;
            from = next;
        }
        if (document.s) {
            document.Finish(found, !s->StopSearching && !s->SkipSearchDir && !s->SkipSearchFile &&
                                       !s->RegExpStopped);
        } else {
            s->SearchedWordCount = found;
            s->TotalSearchedWordCount += found;
        }
        return s->SearchedWordCount;
    }
    if (c.C_IsReadOnly) return 0;
    // A backward run lists its hits once it is over, from the entries it wrote on its way.
    std::optional<TBackwardList> backwardList;
    if (!s->ForwardSearching && s->ReplaceListingType() != 0) backwardList.emplace(e, s->ReplaceListingType());
    const bool journalOpen = e->CouldUndo();
    const bool journal = journalOpen && s->ReplaceUndoableSearching;
    int64_t caret = c.C_CurCharIndex;
    const int32_t over = c.C_CurOverCharX;
    const int64_t rangeStart = s->SearchStartCharIndex;
    // Every replacement lies before the box's bottom-right corner, which then moves by their sum.
    SetBoxLaterCornerRight(e);
    const int64_t preLastChar = c.C_LastCharIndex, preLastLine = c.C_LastLine, preLastReturn = c.C_LastReturnCharY;
    const std::vector<int64_t> savedPoses = c.C_BookMarkPoses;
    const bool searched = StoresSearched(RunFlags(*s)), replaced = StoresReplaced(RunFlags(*s), s->ReplaceWord);
    TRunProgress progress;
    if (!progress.Start(e, s->SearchStopCharIndex - s->SearchStartCharIndex)) return -1;
    // The pattern engine asks the window now and then while it matches one block.
    struct StopBack {
        TSearch& s;
        std::function<bool()> old;
        ~StopBack() { s.StopCheck = old; }
    } stopBack{*s, s->StopCheck};
    if (progress.shown) {
        const std::function<bool()> outer = s->StopCheck;
        s->StopCheck = [&progress, outer] { return progress.Step(0, true) || (outer && outer()); };
    }
    c.C_NoIncreaseEditing = true;
    SearchState().ReplaceAllRunning = true;
    s->ReplaceAllSearching = true;
    struct Flags {
        TCommonData& c;
        TSearch& s;
        ~Flags() {
            c.C_NoIncreaseEditing = false;
            SearchState().ReplaceAllRunning = false;
            s.ReplaceAllSearching = false;
        }
    } flags{c, *s};
    TBookMarkList* window = BookMarkDatas().BookMarkForm;
    TUndoFileInfo2 range;
    bool haveRange = false;
    QByteArray pending;
    const auto flush = [&]() {
        if (pending.isEmpty()) return;
        const TUndoFileInfo2 r = AppendJournalData(e, udUndoData, pending);
        if (!haveRange) {
            range.StartFileIndex = r.StartFileIndex;
            range.StartFilePos = r.StartFilePos;
            haveRange = true;
        }
        range.StopFileIndex = r.StopFileIndex;
        range.StopFilePos = r.StopFilePos;
        pending.clear();
    };
    // A replacement's record takes the bookmarks its hit hid (they leave the bookmark window) and
    // goes into the journal.
    const auto takeRecord = [&](TReplaceRecord& r) {
        for (const int32_t i : c.C_TempBookMarkIndexes) {
            if (i < 0 || size_t(i) >= c.C_BookMarkIDs.size()) continue;
            const QString& name = c.C_BookMarkNames[size_t(i)];
            r.BookMarks.push_back(
                {c.C_BookMarkIDs[size_t(i)], name, size_t(i) < savedPoses.size() ? savedPoses[size_t(i)] : 0});
            if (window) window->DeleteListViewItem(window->GetBookMarkListViewIndex(name, c.C_CurrentFileName));
        }
        c.C_TempBookMarkIndexes.clear();
        ++progress.hits;
        if (journal) {
            WriteRecord(pending, r, searched, replaced);
            if (pending.size() >= 1048576) flush();
        }
    };
    int64_t count = 0, prevEnd = -1;
    bool failed = false;
    if (!s->ForwardSearching) {
        TLoadedBlocks blocks(e);
        count = BackwardBlocks(
            e, *s, rx, blocks, progress, failed,
            [&](TReplaceRecord& r, int64_t at, int64_t delta) {
                if (backwardList) backwardList->Replaced(r.CharIndex);
                takeRecord(r);
                if (at < caret - over) caret += delta;
            },
            [&](const TBlockHit& h, int32_t k, int64_t top) {
                if (backwardList) backwardList->Register(h, k, top);
            });
        flush();
    } else if (!box && s->ReplaceListingType() == 0) {
        TLoadedBlocks blocks(e);
        count = ForwardBlocks(e, *s, rx, blocks, progress, failed, [&](TReplaceRecord& r, int64_t at, int64_t delta) {
            takeRecord(r);
            if (at < caret - over) caret += delta;
        });
        flush();
    } else {
        TLoadedBlocks blocks(e);
        TRowWalk walk;
        int64_t from = s->SearchStartCharIndex, end = s->SearchStopCharIndex;
        bool more = true;
        while (more) {
            const int64_t before = from;
            const auto load = [&blocks](int32_t k) { blocks.Use(k); };
            if (box ? !AllBoxHits(e, *s, rx, from, end, hits, load) : !NextHits(e, *s, rx, from, end, hits, load))
                failed = !s->RegExpStopped;
            if (hits.empty()) break;
            more = !box && s->ForwardSearching && !progress.stop;
            // The hits of one batch are places in the text before the batch's first replacement.
            int64_t shift = 0;
            for (const TDocHit& hit : hits) {
                const int64_t at = hit.at + shift;
                from = at + hit.len;
                TReplaceRecord r;
                r.SearchedWord = TextAt(e, at, hit.len);
                r.ReplacedWord = GetReplacementWord(*s, r.SearchedWord,
                                                    hit.info.tsiMatch.GetSuccess() ? &hit.info.tsiMatch : nullptr);
                if (r.ReplacedWord.size() > plat::Tuned().ReplaceWordMaxChars) continue;
                const int32_t sLen = int32_t(r.SearchedWord.size()), rLen = int32_t(r.ReplacedWord.size());
                int32_t k = 0;
                int64_t top = 0;
                if (sLen != hit.len || !BlockOf(c, at, k, top)) {
                    more = false;
                    break;
                }
                PStrMass m = blocks.Use(k);
                const int32_t lines = GetReturnCountIn(r.SearchedWord) + 1;
                QByteArray old;
                int32_t line = -1;
                const int32_t row = walk.TopRow(*m, int32_t(at - top + 1), line);
                SaveLineEdited(e, old, k, row, lines);
                for (int32_t j = 0; j < lines; ++j)
                    r.LineEditTypes.append(char(j < old.size() && (uint8_t(old.at(j)) & LI_BIT(liEdited)) ? 2 : 1));
                if (prevEnd >= 0 && NoLineEndBetween(e, prevEnd, at)) r.LineEditTypes[0] = 0;
                s->ListReplacedHit(e, at, r.SearchedWord, r.ReplacedWord, true);
                e->ModifyVisibleFirstCharIndex(at + 1, rLen - sLen, sLen, rLen, 1);
                int32_t pos = 0;
                if (!ReplaceAt(e, blocks, at, r.SearchedWord, r.ReplacedWord, k, pos, line, row)) {
                    more = false;
                    break;
                }
                s->ListReplacedHit(e, at, r.SearchedWord, r.ReplacedWord, false);
                r.CharIndex = at + 1;
                r.ReturnInReplaceWord = GetReturnCountIn(r.ReplacedWord);
                takeRecord(r);
                if (at < caret - over) caret += rLen - sLen;
                shift += rLen - sLen;
                end += rLen - sLen;
                from = at + rLen;
                prevEnd = at + rLen;
                ++count;
            }
            if (progress.Step(std::max<int64_t>(0, hits.back().at - before), false, from)) more = false;
        }
        s->FlushReplacedHits(e);
        flush();
    }
    if (count > 0) {
        if (journal && haveRange)
            DoEdit_SearchReplaceAll(e, preLastChar, preLastReturn, count, range, s->ForwardSearching,
                                    RunFlags(*s), s->SearchWord, s->ReplaceWord);
        if (c.C_SelectType != stNone) ModifySelectRange(e, c.C_SelectType, preLastChar);
        FinishReplaceAll(e, preLastLine, preLastReturn, caret, over);
        // A caret after the range's start follows the text it stood in, kept inside a box selection.
        if (caret - over > rangeStart)
            MoveCurCharIndex_SelectReplace(
                e, over, std::clamp<int64_t>(caret - over, 0, std::max<int64_t>(0, c.C_LastCharIndex)));
        if (journalOpen && !journal) ResetUndo(e);
        if (backwardList) backwardList->ListAll(*s);
    }
    progress.Done(count, !progress.stop && !failed);
    Finalize_Progress(progress.shown, progress.form);
    progress.shown = false;
    if (progress.stop) JumpByStopping(e, QStringLiteral("置換"), c.C_CurCharIndex + 1);
    if (progress.document.s) {
        progress.document.Finish(count, !progress.stop && !failed && !s->StopSearching && !s->SkipSearchDir &&
                                            !s->SkipSearchFile && !s->RegExpStopped);
    } else {
        s->SearchedWordCount = count;
        s->TotalSearchedWordCount += count;
    }
    return failed && count == 0 ? -1 : count;
}

// Replays the records of a run: Undo puts the matched texts back, redo the replacements.
void ReplayReplaceAll(TCustomEditor* e, bool undo, int64_t& caret, const QString& sw, const QString& rw,
                      int64_t count, uint8_t flags, const TUndoFileInfo2& fileInfo, bool backward = false) {
    TCommonData& c = Com(e);
    if (undo) SetSelectType(e, stNone);
    // Above 1,000 records the edit progress window shows, without a stop: a replay is never cut short.
    struct Progress {
        TEditProgressForm* form = nullptr;
        bool shown = false, stop = false;
        ~Progress() { Finalize_Progress(shown, form); }
    } progress;
    if (count > 1000 &&
        Create_Progress(progress.form, backward ? (undo ? QStringLiteral("UndoBackwardReplaceAll") : QStringLiteral("RedoABackwardReplaceAll"))
                                                : (undo ? QStringLiteral("UndoForwardReplaceAll") : QStringLiteral("RedoForwardReplaceAll"))) &&
        progress.form) {
        progress.shown = true;
        progress.form->StartProgress(e->GetEditControl(), c.C_CurrentFileName, QString(), count, 1, true, false,
                                     undo ? fpUndoReplaceAll : fpRedoReplaceAll, uint8_t(e->GetUndoType()));
    }
    int64_t replayed = 0;
    SearchState().ReplaceAllRunning = true;
    struct Flag {
        ~Flag() { SearchState().ReplaceAllRunning = false; }
    } flag;
    const bool searched = StoresSearched(flags), replaced = StoresReplaced(flags, rw);
    const int64_t preLastLine = c.C_LastLine, preLastReturn = c.C_LastReturnCharY;
    TBookMarkList* window = BookMarkDatas().BookMarkForm;
    std::vector<int32_t> restore, restoreAtZero;
    int64_t delta = 0;
    // A damaged record ends the replay: the blocks already replayed keep consistent totals.
    struct Totals {
        TCustomEditor* e;
        int64_t line, ret, &caret;
        ~Totals() {
            if (std::uncaught_exceptions() == 0) return;
            try {
                FinishReplaceAll(e, line, ret, caret, 0);
            } catch (...) {
                // the replay's own error is the one reported
            }
        }
    } totals{e, preLastLine, preLastReturn, caret};
    {
        TRecordReader reader(e, fileInfo);
        TLoadedBlocks blocks(e);
        TRowWalk walk;
        // The bookmarks a record hid come back (undo) or leave the bookmark window again (redo).
        const auto bookMarks = [&](const TReplaceRecord& r) {
            for (const auto& b : r.BookMarks) {
                int32_t i = -1;
                for (size_t j = 0; j < c.C_BookMarkIDs.size() && j < size_t(c.C_BookMarkCount); ++j)
                    if (c.C_BookMarkIDs[j] == b.ID) {
                        i = int32_t(j);
                        break;
                    }
                if (i < 0) continue;
                if (undo) {
                    c.C_BookMarkPoses[size_t(i)] = -b.Pos;
                    (b.Pos == 0 ? restoreAtZero : restore).push_back(i);
                    if (b.Pos == 0) c.C_BookMarkPoses[size_t(i)] = -1;
                    if (window && window->GetBookMarkListViewIndex(b.Name, c.C_CurrentFileName) < 0) {
                        const TAddingActiveBookMarkScope adding;
                        window->AddBookMarkList_AIndex(e, i);
                    }
                } else if (window) {
                    window->DeleteListViewItem(window->GetBookMarkListViewIndex(b.Name, c.C_CurrentFileName));
                }
            }
        };
        // The edited marks of before the run for the line of a matched text put back, the line's
        // flag before the replacement being FirstFlag.
        const auto marksOf = [](const TReplaceRecord& r, TLineInfos firstFlag) {
            QByteArray marks;
            for (const char t : r.LineEditTypes)
                marks.append(char(t == 2 ? LI_BIT(liEdited) : t == 1 ? 0 : (firstFlag & LI_BIT(liEdited))));
            return marks;
        };
        const auto apply = [&](const TReplaceRecord& r, int64_t at) {
            bookMarks(r);
            const QString& from = undo ? r.ReplacedWord : r.SearchedWord;
            const QString& to = undo ? r.SearchedWord : r.ReplacedWord;
            int32_t k = 0, pos = 0;
            int64_t top = 0;
            if (!BlockOf(c, at, k, top)) UndoJournalDamaged(e);
            PStrMass m = blocks.Use(k);
            int32_t line = -1;
            const int32_t row = walk.TopRow(*m, int32_t(at - top + 1), line);
            const TLineInfos firstFlag = m->LineInfo.empty() ? 0 : m->LineInfo[size_t(row)];
            const int32_t fromLen = int32_t(from.size()), toLen = int32_t(to.size());
            e->ModifyVisibleFirstCharIndex(at + 1, toLen - fromLen, fromLen, toLen, 1);
            c.C_TempBookMarkIndexes.clear();
            if (!ReplaceAt(e, blocks, at, from, to, k, pos, line, row, k, top)) UndoJournalDamaged(e);
            if (undo) {
                // The lines of the matched text get their edited marks of before the run.
                const QByteArray marks = marksOf(r, firstFlag);
                m = c.C_Lines->Get(k);
                SetSavedLineEdited(e, marks, 0, k, walk.TopRow(*m, pos, line), marks.size());
                delta += toLen - fromLen;
            }
            if (at < caret) caret += toLen - fromLen;
            if (progress.shown && ++replayed % 1000 == 0) ShowProgress(true, progress.form, progress.stop, 1000);
        };
        // Records of one block, each with its place in the text as it stands when the ones before it
        // are replayed: replayed in one pass over the block when none holds a line end and the text is
        // not wrapped, else one by one. The result is the same either way.
        std::vector<std::pair<TReplaceRecord, int64_t>> batch;
        std::vector<TReplaceRange> ranges;
        std::vector<TLineInfos> firstFlags;
        const auto replayBatch = [&]() {
            if (batch.empty()) return;
            int32_t k = 0;
            int64_t top = 0, shift = 0;
            bool together = batch.size() > 1 && !c.C_WordWrap && BlockOf(c, batch.front().second, k, top);
            ranges.clear();
            firstFlags.clear();
            if (together) {
                PStrMass m = blocks.Use(k);
                TRowWalk rows;
                for (const auto& [r, at] : batch) {
                    TReplaceRange x;
                    x.SearchedStr = undo ? r.ReplacedWord : r.SearchedWord;
                    x.ReplaceStr = undo ? r.SearchedWord : r.ReplacedWord;
                    x.MassIndex = k;
                    x.MassCharIndex = int32_t(at - shift - top + 1);
                    x.KnownRow = rows.TopRow(*m, x.MassCharIndex, x.KnownLine);
                    if (at - shift < top || x.KnownLine < 0 || (undo && r.LineEditTypes.size() != 1)) {
                        together = false;
                        break;
                    }
                    firstFlags.push_back(m->LineInfo[size_t(x.KnownRow)]);
                    shift += x.ReplaceStr.size() - x.SearchedStr.size();
                    ranges.push_back(std::move(x));
                }
            }
            if (!together || !ReplaceStrMassRun(e, k, ranges)) {
                for (const auto& [r, at] : batch)
                    apply(r, at);
                batch.clear();
                return;
            }
            walk = TRowWalk();
            // What follows each replacement one by one, in the same order.
            TLineInfos lastFlag = 0;
            for (size_t i = 0; i < batch.size(); ++i) {
                const TReplaceRecord& r = batch[i].first;
                const int64_t at = batch[i].second;
                const TReplaceRange& x = ranges[i];
                const int32_t fromLen = int32_t(x.SearchedStr.size()), toLen = int32_t(x.ReplaceStr.size());
                bookMarks(r);
                e->ModifyVisibleFirstCharIndex(at + 1, toLen - fromLen, fromLen, toLen, 1);
                c.C_TempBookMarkIndexes.clear();
                if (undo) {
                    const bool sameRow = i > 0 && ranges[i - 1].KnownRow == x.KnownRow;
                    const QByteArray marks = marksOf(r, sameRow ? lastFlag : firstFlags[i]);
                    lastFlag = TLineInfos(marks.isEmpty() ? 0 : uint8_t(marks.front()));
                    SetSavedLineEdited(e, marks, 0, k, x.KnownRow, marks.size());
                    delta += toLen - fromLen;
                }
                if (at < caret) caret += toLen - fromLen;
                if (progress.shown && ++replayed % 1000 == 0) ShowProgress(true, progress.form, progress.stop, 1000);
            }
            batch.clear();
        };
        if (!backward) {
            // The change of length of the records waiting in the batch.
            int64_t waiting = 0;
            int32_t batchBlock = -1;
            while (reader.More()) {
                TReplaceRecord r = reader.Record(searched, replaced, sw, rw);
                const int64_t change = undo ? r.SearchedWord.size() - r.ReplacedWord.size()
                                            : r.ReplacedWord.size() - r.SearchedWord.size();
                // Its place as the replay reaches it, and in the text before the batch.
                const int64_t at = r.CharIndex - 1 + delta + (undo ? waiting : 0);
                int32_t k = -1;
                int64_t top = 0;
                if (!BlockOf(c, at - waiting, k, top) || k != batchBlock) {
                    replayBatch();
                    waiting = 0;
                    batchBlock = k;
                }
                const int64_t place = r.CharIndex - 1 + delta + (undo ? waiting : 0);
                batch.emplace_back(std::move(r), place);
                waiting += change;
            }
            replayBatch();
        } else {
            // The records run from the end of the text to its start, each placed by its distance from
            // the end. Those of one block are replayed front to back, each moved by the length changes
            // of the ones before it.
            const int64_t last = c.C_LastCharIndex;
            int64_t redone = 0, groupTop = -1;
            std::vector<std::pair<TReplaceRecord, int64_t>> group;
            const auto flushGroup = [&]() {
                int64_t shift = 0;
                for (auto it = group.rbegin(); it != group.rend(); ++it) {
                    batch.emplace_back(std::move(it->first), it->second + shift);
                    shift += undo ? batch.back().first.SearchedWord.size() - batch.back().first.ReplacedWord.size()
                                  : batch.back().first.ReplacedWord.size() - batch.back().first.SearchedWord.size();
                }
                group.clear();
                replayBatch();
            };
            while (reader.More()) {
                TReplaceRecord r = reader.Record(searched, replaced, sw, rw, -1);
                if (!undo) redone += r.ReplacedWord.size() - r.SearchedWord.size();
                const int64_t at = last + redone - r.CharIndex;
                if (at < 0 || (!group.empty() && at > group.back().second)) UndoJournalDamaged(e);
                if (!group.empty() && at < groupTop) flushGroup();
                if (group.empty()) {
                    int32_t k = 0;
                    if (!BlockOf(c, at, k, groupTop)) UndoJournalDamaged(e);
                }
                group.emplace_back(std::move(r), at);
            }
            flushGroup();
        }
    }
    for (const int32_t i : restore)
        if (size_t(i) < c.C_BookMarkPoses.size()) c.C_BookMarkPoses[size_t(i)] = -c.C_BookMarkPoses[size_t(i)];
    for (const int32_t i : restoreAtZero)
        if (size_t(i) < c.C_BookMarkPoses.size()) c.C_BookMarkPoses[size_t(i)] = 0;
    FinishReplaceAll(e, preLastLine, preLastReturn, caret, 0);
}

}  // namespace

int64_t ForwardReplaceAll(TCustomEditor* Editor) { return ReplaceAllRun(Editor); }

int64_t BackwardReplaceAll(TCustomEditor* Editor) { return ReplaceAllRun(Editor); }

void UndoForwardReplaceAll(TCustomEditor* Editor, int64_t& ACurCharIndex, const QString& SearchWord, int64_t,
                           int64_t, int64_t SearchCount, const QString& ReplaceWord, uint8_t Flags,
                           const TUndoFileInfo2& FileInfo) {
    ReplayReplaceAll(Editor, true, ACurCharIndex, SearchWord, ReplaceWord, SearchCount, Flags, FileInfo);
}

void RedoForwardReplaceAll(TCustomEditor* Editor, int64_t& ACurCharIndex, const QString& SearchWord, int64_t,
                           int64_t, int64_t SearchCount, const QString& ReplaceWord, uint8_t Flags,
                           const TUndoFileInfo2& FileInfo) {
    ReplayReplaceAll(Editor, false, ACurCharIndex, SearchWord, ReplaceWord, SearchCount, Flags, FileInfo);
}

void UndoBackwardReplaceAll(TCustomEditor* Editor, int64_t& ACurCharIndex, const QString& SearchWord, int64_t,
                            int64_t, int64_t SearchCount, const QString& ReplaceWord, uint8_t Flags,
                            const TUndoFileInfo2& FileInfo) {
    ReplayReplaceAll(Editor, true, ACurCharIndex, SearchWord, ReplaceWord, SearchCount, Flags, FileInfo, true);
}

void RedoBackwardReplaceAll(TCustomEditor* Editor, int64_t& ACurCharIndex, const QString& SearchWord, int64_t,
                            int64_t, int64_t SearchCount, const QString& ReplaceWord, uint8_t Flags,
                            const TUndoFileInfo2& FileInfo) {
    ReplayReplaceAll(Editor, false, ACurCharIndex, SearchWord, ReplaceWord, SearchCount, Flags, FileInfo, true);
}

// ---------------------------------------------------------------- stops and the kind switch

TSearchStopDatas& SearchStopDatas() {
    static TSearchStopDatas datas;
    return datas;
}

TSearchMenuSwitchInfo& SearchMenuSwitchInfo() {
    static TSearchMenuSwitchInfo info;
    return info;
}

void ResetSearchMenuInfo() {
    TSearchMenuSwitchInfo& i = SearchMenuSwitchInfo();
    i.SearchMenuSwitching = false;
    i.ReplaceState = false;
    i.SwitchedForm = nullptr;
    i.SearchFolderForm = nullptr;
    i.DefinedSearchFileForm = nullptr;
    i.FileOpenForm = nullptr;
    i.OpenSerialFilesForm = nullptr;
    i.OpenDividedFilesForm = nullptr;
}
