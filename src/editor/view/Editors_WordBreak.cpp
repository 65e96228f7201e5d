/*
 * Sorts UTF-16 units into numbered classes by code range and decides, from two classes and the
 * edit options, whether a unit carries a word on. GetCharBreak settles the broad options itself
 * and hands letters, digits and katakana to the three GetBreak helpers. The scans take the class
 * of one character, hold it fixed while they step outward, and test HankakuSymbol before
 * GetCharBreak, which has no rule of its own for symbols.
 */
#include "Editors_WordBreak.h"

#include <algorithm>
#include <initializer_list>

#include "Editors_MassOpe.h"
#include "M_Strings.h"

namespace {

bool In(int32_t v, std::initializer_list<int32_t> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// Letters and low lines: E own class, D digit class, L low-line class, H and F same-case classes.
bool GetBreakA(const TCommonData* c, int32_t AType, int32_t E, int32_t D, int32_t L, int32_t H, int32_t F)
{
    const bool half = c->C_EditOption.Contains(eoNoAllHalf), large = c->C_EditOption.Contains(eoNoLargeSmall),
               num = c->C_EditOption.Contains(eoNoNumAlpha);
    bool joins = false;
    // Each branch lists the word classes this unit may continue. With no option set, 'b' (class 4)
    // in a word begun on 'A' (class 2) is checked against 4 and 3 and breaks; eoNoLargeSmall
    // checks 2, 3 and 4, so it joins.
    if (half && large) joins = In(AType, {2, 3, 4, 7, 8, 9}) || (num && In(AType, {1, 6}));
    else if (half) joins = In(AType, {H, F, 3, 8}) || (num && In(AType, {1, 6}));
    else if (large) joins = In(AType, {D + 1, D + 2, D + 3}) || (num && AType == D);
    else joins = In(AType, {E, L}) || (num && AType == D);
    return !joins;
}

// Digits of digit class D.
bool GetBreakB(const TCommonData* c, int32_t AType, int32_t D)
{
    const bool num = c->C_EditOption.Contains(eoNoNumAlpha);
    bool joins = false;
    // D to D + 3 spans one width: 1 to 4 for half-width, 6 to 9 for full-width. Renumbering the
    // classes would break this arithmetic.
    if (c->C_EditOption.Contains(eoNoAllHalf)) joins = num ? In(AType, {1, 2, 3, 4, 6, 7, 8, 9}) : In(AType, {1, 6});
    else joins = num ? In(AType, {D, D + 1, D + 2, D + 3}) : AType == D;
    return !joins;
}

// Katakana of class K (5 half-width, 11 full-width).
bool GetBreakC(const TCommonData* c, int32_t AType, int32_t K)
{
    if (c->C_EditOption.Contains(eoNoAllHalf)) return !In(AType, {5, 11, 13});
    // Joining is not symmetric: full-width katakana continues a word begun on class 13, but a
    // class 13 unit breaks a word begun on katakana.
    return K == 5 ? AType != 5 : !In(AType, {11, 13});
}

bool IsCJK(char16_t u) { return (u >= 0x4E00 && u <= 0xA4FF) || (u >= 0xF900 && u <= 0xFAFF); }

}  // namespace

int32_t GetCharType(char16_t u)
{
    if (u >= u'0' && u <= u'9') return 1;
    if (u >= u'A' && u <= u'Z') return 2;
    if (u == u'_') return 3;
    if (u >= u'a' && u <= u'z') return 4;
    if (u >= 0xFF66 && u <= 0xFF9F) return 5;
    if (u >= 0xFF10 && u <= 0xFF19) return 6;
    if (u >= 0xFF21 && u <= 0xFF3A) return 7;
    if (u == 0xFF3F) return 8;
    if (u >= 0xFF41 && u <= 0xFF5A) return 9;
    if (u >= 0x3041 && u <= 0x309E) return 10;
    if (u >= 0x30A1 && u <= 0x30FE) return 11;
    if (IsCJK(u)) return 12;
    // The gaps leave out U+00D7 and U+00F7, the multiplication and division signs, which fall
    // through to 13.
    if ((u >= 0x00C0 && u <= 0x00D6) || (u >= 0x00D8 && u <= 0x00F6) || (u >= 0x00F8 && u <= 0x024F)) return 20;
    if (u >= 0x0250 && u <= 0x02AF) return 21;
    if (u >= 0x0380 && u <= 0x03FF) return 22;
    if (u >= 0x0400 && u <= 0x045F) return 23;
    if (u >= 0x0460 && u <= 0x04F9) return 24;
    if ((u >= 0x1100 && u <= 0x137F) || (u >= 0x3130 && u <= 0x318F) || (u >= 0xAC00 && u <= 0xD7FF)) return 25;
    return 13;
}

bool GetCharBreak(const TCommonData* Common, char16_t Ch, int32_t AType)
{
    const auto& o = Common->C_EditOption;
    if (o.Contains(eoAllWord)) return false;
    const int32_t t = GetCharType(Ch);
    // Half-width units break words of a class above 5 and otherwise go on to the finer tests
    // below; classes 6 to 12 are decided here and join any word begun above 5.
    if (o.Contains(eoNoAll)) {
        if (t >= 1 && t <= 5) {
            if (AType > 5) return true;
        } else if ((t >= 6 && t <= 12)) {
            return AType <= 5;
        }
    }
    switch (t) {
    case 1: return GetBreakB(Common, AType, 1);
    case 2:
    case 3: return GetBreakA(Common, AType, 2, 1, 3, 2, 7);
    case 4: return GetBreakA(Common, AType, 4, 1, 3, 4, 9);
    case 6: return GetBreakB(Common, AType, 6);
    case 7:
    case 8: return GetBreakA(Common, AType, 7, 6, 8, 2, 7);
    case 9: return GetBreakA(Common, AType, 9, 6, 8, 4, 9);
    case 5: return GetBreakC(Common, AType, 5);
    case 11: return GetBreakC(Common, AType, 11);
    case 10:
    case 12:
    case 25: return AType != t;
    default: return t >= 20 && t <= 24 ? AType != t : AType != 13;
    }
}

bool SearchLeft(const TCommonData* Common, QStringView Text, int32_t& Pos)
{
    const int32_t n = int32_t(Text.size());
    if (n == 0) return false;
    int32_t i = std::min(Pos, n);
    int32_t c = 0;
    bool result = false;
    while (i > 0) {
        const char16_t u = Text[i - 1].unicode();
        if (!HankakuSymbol(u)) {
            c = GetCharType(u);
            result = true;
            break;
        }
        // Only a triple click looks past symbols for a word further left; otherwise c stays 0 and
        // the next loop crosses the symbol run instead.
        if (!Common->C_TripleClicked) break;
        --i;
    }
    while (i > 0) {
        const char16_t u = Text[i - 1].unicode();
        if (HankakuSymbol(u)) {
            if (c > 0) break;
        } else if (c == 0 || GetCharBreak(Common, u, c)) {
            break;
        }
        --i;
    }
    // i units remain to the left, so i is also the 0-based column: "ab,cd" with Pos 5 stops at the
    // comma with i = 3, the column of 'c'.
    Pos = i;
    return result;
}

bool SearchRight(const TCommonData* Common, QStringView Text, int32_t& Pos)
{
    const int32_t n = int32_t(Text.size());
    if (n == 0) return false;
    int32_t i = Pos + 1, c = 0;
    bool result = false;
    if (Pos >= 0 && i < n && !HankakuSymbol(Text[Pos].unicode())) {
        c = GetCharType(Text[Pos].unicode());
        result = true;
        i = Pos + 2;
    }
    // The last unit is never examined, since it is taken to be the line end. In "ab," plus a line
    // end, Pos 0 becomes 2.
    while (i > 0 && i < n) {
        const char16_t u = Text[i - 1].unicode();
        if (HankakuSymbol(u)) {
            if (c > 0) break;
        } else if (c == 0 || GetCharBreak(Common, u, c)) {
            break;
        }
        ++i;
    }
    Pos = i - 1;
    return result;
}

void SearchWordEnd(const TCommonData* Common, QStringView Text, int32_t& Pos)
{
    const int32_t n = int32_t(Text.size());
    if (Pos < 0 || Pos >= n) return;
    const int32_t c = GetCharType(Text[Pos].unicode());
    int32_t i = Pos + 1;  // 1-based: the word's first character
    // The first pass tests the first character against its own class, so a symbol there leaves Pos
    // unchanged.
    while (i < n) {
        const char16_t u = Text[i - 1].unicode();
        if (HankakuSymbol(u) || GetCharBreak(Common, u, c)) break;
        ++i;
    }
    Pos = i - 1;
}

void GetCurPosWord(const TCommonData* Common, int32_t ACount, QString& Result)
{
    Result.clear();
    if (!Common) return;
    const TCommonData& c = *Common;
    // The extra 1 reserves the line end: length 6 with the caret at column 2 leaves 3 characters,
    // columns 2 to 4.
    const int32_t count = std::min(ACount, c.C_CurLineStrLen - c.C_WrapCharX - 1);
    if (count <= 0 || c.C_WrapCharX < 0) return;
    if (c.C_CurLineChanged) Result = c.C_CurLineStr.mid(c.C_WrapCharX, count);
    else if (c.C_CurMassStr && c.C_CurMassCharIndexA >= 1)
        Result = c.C_CurMassStr->mid(c.C_CurMassCharIndexA - 1, count);
    // A block's text runs on into the following lines, so the copy is cut at the first line end.
    for (qsizetype i = 0; i < Result.size(); ++i)
        if (IsMassLineEnd(Result[i].unicode()) || Result[i].unicode() == EOF_CHAR) {
            Result.truncate(i);
            break;
        }
    if (!Result.isEmpty() && Result.back().isHighSurrogate()) Result.chop(1);
}
