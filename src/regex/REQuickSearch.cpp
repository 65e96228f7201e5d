#include "REQuickSearch.h"

namespace {
inline char16_t LowerA(char16_t c) {
    return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c;
}
} // namespace

void TREQuickSearch::SetFindText(const QString& Value) {
    if (Value == FFindText && FPattern) return;
    FFindText = Value;
    FPattern = QStringView(FFindText).utf16();
    FPatternLen = static_cast<int>(FFindText.size());
    FMatchLen = FPatternLen;
    FCompiled = false;
}

void TREQuickSearch::SetOptions(TRECompareOptions Value) {
    if (Value == FOptions) return;
    FOptions = Value;
    FCompiled = false;
}

void TREQuickSearch::Compile() {
    if (FPatternLen > 2) {
        for (int& e : FSkipTable)
            e = FPatternLen;
        for (int i = 0; i < FPatternLen; ++i)
            FSkipTable[FPattern[i] & 0xFF] = FPatternLen - i;
    }
    FCompiled = true;
}

bool TREQuickSearch::Exec(const char16_t* AStr, int ATextLen) {
    if (!FCompiled) Compile();
    FTextTopP = AStr;
    FTextEndP = AStr + ATextLen;
    FTextLen = ATextLen;
    FSkipP = nullptr;
    return Search(AStr);
}

bool TREQuickSearch::ExecNext() {
    const char16_t* from = FSkipP ? FSkipP : FMatchP;
    FSkipP = nullptr;
    if (!from || from >= FTextEndP) {
        FMatchP = nullptr;
        return false;
    }
    from += RECharStep(from, FTextEndP, FOptions);
    FTextLen = static_cast<int>(FTextEndP - from);
    return Search(from);
}

void TREQuickSearch::Clear() {
    FFindText.clear();
    FPattern = nullptr;
    FPatternLen = 0;
    FTextTopP = FTextEndP = nullptr;
    FTextLen = 0;
    FOptions = {};
    FMatchP = nullptr;
    FMatchLen = 0;
    FSkipP = nullptr;
    FCompiled = false;
}

bool TREQuickSearch::Found(const char16_t* P, int Len) {
    FMatchP = P;
    FMatchLen = Len;
    return true;
}

bool TREQuickSearch::Search(const char16_t* S) {
    FMatchP = nullptr;
    const char16_t* end = FTextEndP;
    const int textLen = static_cast<int>(end - S);
    const int m = FPatternLen;
    const bool ignoreCase = FOptions.Contains(coIgnoreCase);
    const bool asciiOnly = FOptions.Contains(coASCIIOnly);
    const bool fullCase = ignoreCase && !asciiOnly;
    const bool width = FOptions.Contains(coIgnoreWidth);
    const bool kana = FOptions.Contains(coIgnoreKana);
    if (!fullCase && !width && textLen < m) return false;
    if (m == 0) return Found(S, 0);

    int len = 0;
    if (m == 1) {
        const char16_t pc = FPattern[0];
        for (const char16_t* p = S; p < end;) {
            const int units = RECharStep(p, end, FOptions);
            if (width || kana) {
                TUnicodeMultiChar buf;
                int l = 0;
                const UCChar c = GetREChar(p, l, FOptions, buf, end);
                if (c == pc && buf.Count == 0) return Found(p, l);
                p += units;
                continue;
            }
            if (!ignoreCase) {
                if (*p == pc) return Found(p, 1);
            } else if (asciiOnly) {
                if (LowerA(*p) == pc) return Found(p, 1);
            } else {
                const UCChar c = ToUChar(p, end);
                if (c < 0x80) {
                    if (LowerA(char16_t(c)) == pc) return Found(p, 1);
                } else {
                    TUnicodeMultiChar f;
                    GetUnicodeFoldCase(c, f);
                    if (f.Count == 1 && f.Chars[0] == pc) return Found(p, units);
                }
            }
            p += units;
        }
        return false;
    }

    if (m == 2 || width || fullCase) {
        // Foldings that change lengths leave no shift that is safe: compare at every position.
        const char16_t* p = REStrPos(S, textLen, FPattern, FOptions, len, m);
        return p ? Found(p, len) : false;
    }

    // Sunday-style shifts: exact, ASCII case or kana folding, all of which keep lengths.
    for (int i = 0; i <= textLen - m;) {
        const char16_t* w = S + i;
        bool equal;
        if (kana) {
            equal = REStrLJComp(w, end, FPattern, m, FOptions, len) == 0;
        } else if (!ignoreCase) {
            equal = REStrLComp(w, end, FPattern, m) == 0;
        } else {
            equal = REStrLIAComp(w, end, FPattern, m) == 0;
        }
        if (equal) return Found(w, m);
        if (i + m >= textLen) break;
        char16_t next = w[m];
        if (kana)
            next = char16_t(ToKatakanaChar(ignoreCase ? LowerA(next) : next));
        else if (ignoreCase)
            next = LowerA(next);
        i += FSkipTable[next & 0xFF];
    }
    return false;
}
