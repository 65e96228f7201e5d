// Search-word preparation: word files and their limits, escapes, line-end codes, the skip-character
// list and the texts that show a word.
#include "M_Searchs.h"

#include <QFileInfo>

#include "M_Files.h"
#include "M_StrUtils.h"
#include "M_Strings.h"

namespace {
bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
// Expects a valid high and low half: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
char32_t CodePoint(char16_t h, char16_t l) { return 0x10000 + ((char32_t(h) - 0xD800) << 10) + (char32_t(l) - 0xDC00); }

// One entry of the skip list at I: a single character or a surrogate pair (Len 2).
struct TSkipEntry {
    char16_t First = 0, Second = 0;
    // 0 means that the position was past the end of the list.
    int Len = 0;
    bool IsPair() const { return Len == 2; }
    char32_t Code() const { return IsPair() ? CodePoint(First, Second) : char32_t(First); }
};
TSkipEntry EntryAt(const QString& L, qsizetype i) {
    TSkipEntry e;
    if (i >= L.size()) return e;
    e.First = L[i].unicode();
    e.Len = 1;
    // A high half without its low half counts as a single character.
    if (IsHigh(e.First) && i + 1 < L.size() && IsLow(L[i + 1].unicode())) {
        e.Second = L[i + 1].unicode();
        e.Len = 2;
    }
    return e;
}

// The skip list walked entry by entry: Single(entry) for a character or pair, Hyphen() for "--",
// Range(x, y) for "-XY"; a callback returning true ends the walk with true.
template <class Single, class Hyphen, class Range>
bool WalkSkipList(const QString& L, Single single, Hyphen hyphen, Range range) {
    qsizetype i = 0;
    while (i < L.size()) {
        if (L[i] == u'-') {
            // Tested before the range, so a range cannot begin with a hyphen: "--z" is a hyphen
            // and then the single character z, while "-az," is the range a to z and then the
            // comma.
            if (i + 1 < L.size() && L[i + 1] == u'-') {
                if (hyphen()) return true;
                i += 2;
                continue;
            }
            const TSkipEntry x = EntryAt(L, i + 1);
            const TSkipEntry y = x.Len ? EntryAt(L, i + 1 + x.Len) : TSkipEntry{};
            if (!x.Len || !y.Len) {
                ++i;  // a hyphen without two characters after it is passed over
                continue;
            }
            if (range(x, y)) return true;
            i += 1 + x.Len + y.Len;
            continue;
        }
        const TSkipEntry e = EntryAt(L, i);
        if (single(e)) return true;
        i += e.Len;
    }
    return false;
}

// The word file's text (CR LF as 0x7F) or nothing when it cannot be read.
bool ReadWordFile(const QString& Name, QString& Word) {
    // Cleared first, so a name that is not a regular file leaves an empty word and not the
    // previous one.
    Word.clear();
    if (!QFileInfo(Name).isFile()) return false;
    return GetTextFromFile(Name, Word);
}
} // namespace

// With DoSet and a file, Text is the file's name and the word is read from it here; TooLarge then
// stays false whatever its length. Other cases go to SetSearchDatas.
void SetSearchDatasA(bool DoSet, bool IsFile, const QString& Text, QString& WordFile, QString& UseWord,
                     bool& TooLarge) {
    if (!DoSet || !IsFile) {
        SetSearchDatas(IsFile, Text, WordFile, UseWord, TooLarge);
        return;
    }
    TooLarge = false;
    WordFile = Text;
    ReadWordFile(Text, UseWord);
}

void SetSearchDatasB(bool IsFile, const QString& Text, QString& WordFile, QString& UseWord, bool& TooLarge) {
    TooLarge = false;
    if (!IsFile) {
        WordFile.clear();
        UseWord = Text;
    } else {
        WordFile = Text;
        ReadWordFile(Text, UseWord);
    }
    // A word of exactly kSearchWordMaxChars characters still passes. A longer one is flagged but
    // kept.
    TooLarge = UseWord.size() > kSearchWordMaxChars;
}

// Empties and flags an overlong word. A word that is already flagged is left as it stands.
void SetSearchDatasC(QString& Word, bool& TooLarge) {
    if (!TooLarge && Word.size() > kSearchWordMaxChars) {
        Word.clear();
        TooLarge = true;
    }
}

void TSearch::ChangeCode_Word(QStringView S, QString& Result) const {
    DoChangeCode_Word(S, 1, Result);
}

// Builds the working words in a fixed order: load, escapes, code deletion, case folding, then the
// lengths and the skip table. A later step uses the result of the earlier ones, so they cannot be
// swapped.
void TSearch::SetSearchWordInfo(bool DoSet) {
    CanFindNoMore = false;
    SetSearchDatasA(DoSet, IsSearchWordFile, OriginalSearchWord, OriginalSearchWordFile, UseOriginalSearchWord,
                    SearchWordTooLarge);
    SetSearchDatasA(DoSet, IsReplaceWordFile, OriginalReplaceWord, OriginalReplaceWordFile, UseOriginalReplaceWord,
                    ReplaceWordTooLarge);
    QString w;
    if (Replace_SearchCtrlCode) {
        ChangeCode_Word(UseOriginalSearchWord, w);
        UseOriginalSearchWord = w;
    }
    if (Replace_ReplaceCtrlCode) {
        ChangeCode_Word(UseOriginalReplaceWord, w);
        UseOriginalReplaceWord = w;
    }
    // Only words from files lose codes, and this comes after the escapes, so codes that an escape
    // produced are subject to the set too.
    if (IsSearchWordFile && !UseOriginalSearchWord.isEmpty() && !SearchSW_DeleteCodeSet.Empty()) {
        SearchSW_DoDeleteCode(UseOriginalSearchWord, SearchSW_DeleteCodeSet, w);
        UseOriginalSearchWord = w;
    }
    if (IsReplaceWordFile && !UseOriginalReplaceWord.isEmpty() && !SearchRW_DeleteCodeSet.Empty()) {
        SearchRW_DoDeleteCode(UseOriginalReplaceWord, SearchRW_DeleteCodeSet, w);
        UseOriginalReplaceWord = w;
    }
    SearchWord = UseOriginalSearchWord;
    // A pattern is not folded, as upper case would change its meaning: \d would become \D.
    // Create_Regular_Expression ignores case by an option instead.
    if (!CharacterSearching && !Regular_ExpressionSearching)
        for (QChar& c : SearchWord)
            c = QChar(SearchUpperCase(c.unicode()));
    SearchLen = int32_t(SearchWord.size());
    ReplaceWord = UseOriginalReplaceWord;
    ReplaceLen = int32_t(ReplaceWord.size());
    // An empty word leaves FirstChar at its earlier value.
    if (!SearchWord.isEmpty()) FirstChar = SearchWord[0].unicode();
    SearchedLen = SearchLen;
    // Has to follow the folding, since the table is made from the final characters of SearchWord.
    SetSkipTable(reinterpret_cast<const char16_t*>(SearchWord.utf16()), SearchLen);
    // The skip list is folded like the word.
    SetSearchSkipChars_Use();
    SearchStyle = TSearchStyles();
    if (CharacterSearching) SearchStyle.Include(ssCharacter);
    if (EnglishSearching) SearchStyle.Include(ssEnglish);
    if (WordSearching) SearchStyle.Include(ssWord);
    if (Regular_ExpressionSearching) SearchStyle.Include(ssRegular_Expression);
    if (ReplaceRegular_ExpressionSearching) SearchStyle.Include(ssReplaceRegular_Expression);
    if (SkipCodeSearching) SearchStyle.Include(ssSkipCode);
    if (SkipCRLFSearching) SearchStyle.Include(ssSkipCRLF);
    DidSetSearchWordInfo = true;
}

void TSearch::SetSearchSkipChars_Use() {
    // Folding comes after the escapes are resolved; before that it would change the escape letters
    // themselves.
    ChangeStrToCtrlCode(SearchSkipChars, SearchSkipChars_Use);
    if (!CharacterSearching && !Regular_ExpressionSearching)
        for (QChar& c : SearchSkipChars_Use)
            c = QChar(SearchUpperCase(c.unicode()));
    SearchSkipChars_UseLen = int32_t(SearchSkipChars_Use.size());
}

bool TSearch::DoIncludeSearchSkipChars(char16_t Ch) const {
    return WalkSkipList(
        SearchSkipChars_Use, [&](const TSkipEntry& e) { return !e.IsPair() && e.First == Ch; },
        [&] { return Ch == u'-'; },
        [&](const TSkipEntry& x, const TSkipEntry& y) {
            // A pair as the upper end lies above every single character, so only the lower end is
            // compared then. A range given backwards, such as "-ZA", contains nothing.
            return !x.IsPair() && x.First <= Ch && (IsHigh(y.First) || Ch <= y.First);
        });
}

bool TSearch::DoIncludeSearchSkipChars(char16_t High, char16_t Low) const {
    const char32_t code = CodePoint(High, Low);
    return WalkSkipList(
        SearchSkipChars_Use, [&](const TSkipEntry& e) { return e.IsPair() && e.Code() == code; }, [] { return false; },
        [&](const TSkipEntry& x, const TSkipEntry& y) {
            // A pair's code is above 0xFFFF, so a range that ends in a single character cannot
            // reach it. For the same reason a single character as the lower end needs no
            // comparison.
            if (!y.IsPair()) return false;
            return (!x.IsPair() || x.Code() <= code) && code <= y.Code();
        });
}

// For display only: a backslash in S is not doubled, so "\n" typed as two characters looks the
// same as an LF. Result is written last, so S may be a view of it.
void TSearch::GetShowingWord(QStringView S, QString& Result) const {
    QString r;
    r.reserve(S.size());
    for (const QChar c : S) {
        switch (c.unicode()) {
        case 0x00: r += u"\\0"; break;
        case 0x07: r += u"\\a"; break;
        case 0x08: r += u"\\b"; break;
        case 0x09: r += u"\\t"; break;
        case 0x0A: r += u"\\n"; break;
        case 0x0B: r += u"\\v"; break;
        case 0x0C: r += u"\\f"; break;
        case 0x0D: r += u"\\r"; break;
        case 0x1B: r += u"\\e"; break;
        case 0x7F: r += u"\\r\\n"; break;
        default: r += c;
        }
    }
    Result = r;
}

void TSearch::ShortSearchWord(const QString& S, QString& Result) const {
    ShortenStr(S, u"...", 20, Result);
}

void TSearch::ShortReplaceWord(const QString& S, QString& Result) const {
    ShortenStr(S, u"...", 20, Result);
}

// Text shorter than MaxLength is shown whole; otherwise half of MaxLength is taken from each end.
// With MaxLength 10 the alphabet becomes "abcde", the separator and "vwxyz", so the result is
// longer than MaxLength by the separator.
void GetShowSearchText(const QString& Text, const QString& Separator, int32_t MaxLength, QString& Result) {
    if (Text.size() < MaxLength) {
        Result = Text;
        return;
    }
    const int32_t half = std::max(0, MaxLength / 2);
    qsizetype head = half, tail = half;
    // The cut would split a surrogate pair, so the head takes the low half as well and the tail
    // gives up one character.
    if (half >= 1 && half < Text.size() && IsHigh(Text[half - 1].unicode()) && IsLow(Text[half].unicode())) {
        ++head;
        --tail;
    }
    tail = std::max<qsizetype>(0, std::min(tail, Text.size() - head));
    // The tail never begins inside a pair either.
    if (tail > 0 && IsLow(Text[Text.size() - tail].unicode())) --tail;
    Result = Text.left(head) + Separator + Text.right(tail);
}
