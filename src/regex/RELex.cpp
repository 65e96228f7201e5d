/*
 * Splits a pattern into tokens on demand: a GetToken call leaves one token in FToken and its
 * payload, such as a character, range ends, counts or a group name, in the fields beside it.
 * FContext selects the rules for the next token: normal syntax, the inside of a class, or a quoted
 * run. LexNormal, LexCharClass and LexEscape hand special syntax on to narrower readers, and all
 * of them advance the shared cursor FP. SaveToken and PushToken let the caller step back over
 * recent tokens. Malformed input ends in an EMRegExpCompile exception, so the readers return no
 * error codes.
 */
#include "RELex.h"

#include <algorithm>
#include <climits>

namespace {

// Accepts ASCII digits only. A full-width digit in a pattern therefore never counts as a number
// and stays an ordinary character.
bool IsDigit(char16_t c) {
    return c >= '0' && c <= '9';
}
bool IsOctal(char16_t c) {
    return c >= '0' && c <= '7';
}
// Returns -1 for a character that is no hex digit; LexBraced and the "\x" escape use that as their
// stop test.
int HexValue(char16_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
bool IsLetter(char16_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The message text with its first "%s" replaced by Arg.
QString FormatS(const QString& Fmt, const QString& Arg) {
    QString r = Fmt;
    // Only the first "%s" is replaced, and a message without one passes through unchanged, as the
    // invalid group name message in LexName does.
    const qsizetype i = r.indexOf(QLatin1String("%s"));
    if (i >= 0) r.replace(i, 2, Arg);
    return r;
}

} // namespace

// The cursors point into the buffer of FPattern, so that string must not be changed while the
// lexer is in use. FLastP is one past the last unit. Groups are counted up front because LexEscape
// has to tell "\12" as a reference from "\12" as an octal character before later groups have been
// read.
TRELex::TRELex(TMRegExp* ARegExp, const QString& Expression) : FRegExp(ARegExp), FPattern(Expression) {
    FTopP = QStringView(FPattern).utf16();
    FLastP = FTopP + FPattern.size();
    FP = FTokenStartP = FTopP;
    FOptions = ARegExp->FOptions;
    FNewOptions = FOptions;
    IsRealRegEx = ARegExp->IsRealRegEx;
    FLineBreakKind = ARegExp->FLineBreakKind;
    FGroupCount = IsRealRegEx ? CountGroup(Expression) : 0;
}

// Counts openers in the raw text without tokenizing it. Plain "(" and the named forms count, other
// "(?" forms do not: "(a)(?:b)(?<n>c)" gives 2.
int TRELex::CountGroup(const QString& S) {
    int n = 0;
    for (qsizetype i = 0; i < S.size(); ++i) {
        const QChar c = S[i];
        if (c == u'\\') {
            // Steps over the escaped unit, so "\(" is not counted and the second half of "\\" does
            // not escape what follows it.
            ++i;
        } else if (c == u'(') {
            const QStringView rest = QStringView(S).mid(i + 1);
            if (!rest.startsWith(u'?') || rest.startsWith(u"?<") || rest.startsWith(u"?'") ||
                rest.startsWith(u"?P<"))
                ++n;
        }
    }
    return n;
}

// Marks the place inside the pattern: position 2 in "ab(c" gives "ab <-- (c". A position of 0 or
// less gives an empty string.
QString TRELex::ErrorPosString(int Pos) const {
    if (Pos <= 0) return QString();
    return FPattern.left(Pos) + QStringLiteral(" <-- ") + FPattern.mid(Pos);
}

// Always throws. Callers depend on control not coming back, since many go on using values that the
// failed check has just ruled out.
void TRELex::ErrorText(const QString& Text, int Pos) const {
    throw EMRegExpCompile(Text + QStringLiteral("; ") + ErrorPosString(Pos));
}

// Quotes the pattern from the token start up to and including the unit at FP, cut at the pattern
// end. Callers therefore move FP to the offending place first: for "a{99999}" LexBound sets FP to
// the "}" and the message quotes "{99999}...".
void TRELex::Error(const QString& Fmt) const {
    const qsizetype start = FTokenStartP - FTopP;
    const qsizetype count = std::min<qsizetype>(FP - FTokenStartP + 1, FLastP - FTokenStartP);
    const QString t = count > 0 ? FPattern.mid(start, count) : QString();
    ErrorText(FormatS(Fmt, t.isEmpty() ? t : t + QStringLiteral("...")), GetCompileErrorPos());
}

// Same quote as Error but without the trailing dots; used where an escape is cut short or
// malformed.
void TRELex::ErrorAtPos(const QString& Fmt) const {
    const qsizetype start = FTokenStartP - FTopP;
    const qsizetype count = std::min<qsizetype>(FP - FTokenStartP + 1, FLastP - FTokenStartP);
    ErrorText(FormatS(Fmt, count > 0 ? FPattern.mid(start, count) : QString()), GetCompileErrorPos());
}

// The bound is tested before each unit is read, so a text that runs past the pattern end is a
// plain mismatch.
bool TRELex::StartsWith(const char16_t* P, const char16_t* Text) const {
    for (; *Text; ++Text, ++P)
        if (P >= FLastP || *P != *Text) return false;
    return true;
}

void TRELex::CharNext(const char16_t*& P, int Len) const {
    P = std::min(P + Len, FLastP);
}

void TRELex::CharPrev(const char16_t*& P, int Len) const {
    P = std::max(P - Len, FTopP);
}

int TRELex::ReadDecimal(const char16_t*& P) const {
    int n = 0;
    while (P < FLastP && IsDigit(*P)) {
        // Saturates instead of overflowing: once n exceeds 214748363 it is pinned at 2147483640.
        // The remaining digits are still consumed, and the huge value still fails the limit checks
        // of callers such as LexBound.
        n = n > (INT_MAX - 9) / 10 ? INT_MAX / 10 * 10 : n * 10 + (*P - '0');
        ++P;
    }
    return n;
}

// Takes one code point as written, two units for a surrogate pair. Class members and escaped
// characters come through here unfolded, while ordinary text goes through ReadFoldedChar.
UCChar TRELex::ReadChar() {
    const UCChar c = ToUChar(FP, FLastP);
    CharNext(FP, c >= 0x10000 ? 2 : 1);
    return c;
}

// Folds under the current compare options. One pattern character may fold to several code points;
// the remainder waits in FFold, and GetToken hands it out as further tkChar tokens before it lexes
// anything else.
UCChar TRELex::ReadFoldedChar() {
    int len = 0;
    const UCChar c = GetREChar(FP, len, GetRECompareOptions(), FFold, FLastP);
    CharNext(FP, len);
    return c;
}

// Stores the current token and cursor in a ring of three slots, with FPrevCount naming the slot to
// write next. A field that describes a token must be copied both here and in PushToken, or it
// keeps the value of the later token after a step back.
void TRELex::SaveToken() {
    TRELexRec& r = FPrevLex[FPrevCount];
    r.FStored = true;
    r.FToken = FToken;
    r.FOptions = FOptions;
    r.FNewOptions = FNewOptions;
    r.FP = FP;
    r.FTokenStartP = FTokenStartP;
    r.FTopP = FTopP;
    r.FWChar = FWChar;
    r.FStartWChar = FStartWChar;
    r.FLastWChar = FLastWChar;
    r.FMin = FMin;
    r.FMax = FMax;
    r.FLevel = FLevel;
    r.FContext = FContext;
    r.FUniCodeProperty = FUniodeProperty;
    r.FFold = FFold;
    r.FPosixClass = FPosixClass;
    r.FGroupName = FGroupName;
    r.FOptionList = FOptionList;
    r.FIsQuote = FIsQuote;
    r.FNegativeCharClassFirst = FNegativeCharClassFirst;
    r.FLineBreakKind = FLineBreakKind;
    FPrevCount = (FPrevCount + 1) % 3;
}

// Undoes the latest saving GetToken: the previous token becomes current again and FP returns to
// just after it, so the next GetToken reads the same text anew. The ring limits this to three
// steps back.
void TRELex::PushToken() {
    // Adding 2 modulo 3 steps back by one without going negative: from slot 0 it reaches slot 2.
    FPrevCount = (FPrevCount + 2) % 3;
    TRELexRec& r = FPrevLex[FPrevCount];
    if (!r.FStored) return;
    FToken = r.FToken;
    FOptions = r.FOptions;
    FNewOptions = r.FNewOptions;
    FP = r.FP;
    FTokenStartP = r.FTokenStartP;
    FTopP = r.FTopP;
    FWChar = r.FWChar;
    FStartWChar = r.FStartWChar;
    FLastWChar = r.FLastWChar;
    FMin = r.FMin;
    FMax = r.FMax;
    FLevel = r.FLevel;
    FContext = r.FContext;
    FUniodeProperty = r.FUniCodeProperty;
    FFold = r.FFold;
    FPosixClass = r.FPosixClass;
    FGroupName = r.FGroupName;
    FOptionList = r.FOptionList;
    FIsQuote = r.FIsQuote;
    FNegativeCharClassFirst = r.FNegativeCharClassFirst;
    FLineBreakKind = r.FLineBreakKind;
    // A slot is good for one restore; it must be filled by SaveToken before it can be used again.
    r.FStored = false;
}

// With Skip set the current token is not saved, so PushToken cannot come back to it.
void TRELex::GetToken(bool Skip) {
    if (!Skip) SaveToken();
    for (;;) {
        // The payload is cleared on every pass. Readers rely on this: "(?(R)" sets neither a
        // number nor a name and leaves them as 0 and empty.
        FWChar = FStartWChar = FLastWChar = 0;
        FMin = FMax = FLevel = 0;
        FGroupName.clear();
        if (FOptions.Contains(TREOption::roExtended) && FFold.Count == 0)
            while (FP < FLastP && (*FP == 0x09 || *FP == 0x0A || *FP == 0x0D || *FP == 0x20))
                ++FP;
        FTokenStartP = FP;
        if (FFold.Count > 0) {
            // The rest of a character whose folding gave several code points.
            FToken = tkChar;
            FWChar = ReadFoldedChar();
            return;
        }
        if (AtEnd(FP)) {
            // Neither an open class nor a quote without its "\E" may run to the end of the pattern.
            if (FContext != ctNormal) Error(QStringLiteral("%s [ がマッチしません"));
            FToken = tkEnd;
            return;
        }
        // For a plain text search each character stands for itself; no operator, escape or context
        // is looked at.
        if (!IsRealRegEx) {
            FToken = tkChar;
            FWChar = ReadFoldedChar();
            return;
        }
        // A reader sets FAgain when it consumed text that yields no token, such as "(?#...)", "\Q"
        // or "(*CR)". The loop then starts over with a fresh token start, so the caller never sees
        // an empty token.
        FAgain = false;
        switch (FContext) {
        case ctCharClass:
        case ctNegativeCharClass:
            LexCharClass();
            break;
        case ctQuote:
            // Within a quote only "\E" is special; any other backslash is returned as a character.
            if (StartsWith(FP, u"\\E")) {
                FP += 2;
                FContext = ctNormal;
                FIsQuote = false;
                FAgain = true;
            } else {
                FToken = tkChar;
                FWChar = ReadFoldedChar();
            }
            break;
        case ctNormal:
            LexNormal();
            break;
        }
        if (!FAgain) return;
    }
}

// Each text includes its ")", so "(*CR)" cannot match the start of "(*CRLF)" and the table order
// does not matter. The kind is set in the lexer and in the owning expression at once.
bool TRELex::LexLineBreakVerb() {
    static const struct {
        const char16_t* Text;
        TRELineBreakKind Kind;
    } verbs[] = {{u"(*CR)", lbCR},       {u"(*LF)", lbLF},           {u"(*CRLF)", lbCRLF},
                 {u"(*CRLFA)", lbCRLFA}, {u"(*ANYCRLF)", lbAnyCRLF}, {u"(*ANY)", lbAny}};
    for (const auto& v : verbs) {
        if (StartsWith(FP, v.Text)) {
            FP += std::char_traits<char16_t>::length(v.Text);
            FLineBreakKind = v.Kind;
            FRegExp->SetLineBreakKind(v.Kind);
            return true;
        }
    }
    return false;
}

void TRELex::LexNormal() {
    // Has to come before the "(" case: LexVerb takes verbs it does not know as marks, so "(*CR)"
    // would end up as a tkbcMark.
    if (LexLineBreakVerb()) {
        FAgain = true;
        return;
    }
    const char16_t c = *FP;
    switch (c) {
    case '$':
        ++FP;
        FToken = tkLTail;
        return;
    case '(':
        ++FP;
        LexGroupOpener();
        return;
    case ')':
        ++FP;
        FToken = tkRPar;
        return;
    case '*':
        ++FP;
        // Star and plus leave FMax at 0 and are told apart by token and FMin, whereas an open
        // bound such as "{2,}" carries 32767 as its maximum.
        FToken = tkStar;
        FMin = 0;
        FMax = 0;
        return;
    case '+':
        ++FP;
        FToken = tkPlus;
        FMin = 1;
        FMax = 0;
        return;
    case '.':
        ++FP;
        FToken = tkDot;
        return;
    case '?':
        ++FP;
        FToken = tkQuest;
        return;
    case '^':
        ++FP;
        FToken = tkLHead;
        return;
    case '|':
        ++FP;
        FToken = tkUnion;
        return;
    case '[':
        // LexPosixBracket steps over the "[" when it finds no POSIX bracket, hence the reset to
        // the token start before the class is opened. A well-formed "[:name:]" out here throws.
        if (At(FP + 1) == ':') {
            LexPosixBracket(false);
            if (FToken != tkChar) return;
            // Not a POSIX bracket: an ordinary class opener, so "[:]" and "[:：]" find colons.
            FP = FTokenStartP;
        }
        ++FP;
        if (At(FP) == '^') {
            ++FP;
            FToken = tkNegativeCharClassFirst;
            FContext = ctNegativeCharClass;
        } else {
            FToken = tkCharClassFirst;
            FContext = ctCharClass;
        }
        // Set for "[" and "[^" alike, despite its name. It tells LexCharClass that the next item
        // is the first one, where "]" follows a different rule.
        FNegativeCharClassFirst = true;
        return;
    case '\\':
        ++FP;
        if (AtEnd(FP)) ErrorAtPos(QStringLiteral("%s正規表現が正しく終了していません"));
        LexEscape(false);
        return;
    case '{':
        // Only "{" followed by a digit starts a bound; "{a}" and "{,3}" are read as ordinary
        // characters.
        if (IsDigit(At(FP + 1))) {
            LexBound();
            return;
        }
        break;
    default:
        break;
    }
    FToken = tkChar;
    FWChar = ReadFoldedChar();
}

// Reads "{n}", "{n,}" or "{n,m}" with FP on the "{". "{3}" gives 3 to 3, "{2,}" gives 2 to 32767
// and "{2, 5}" gives 2 to 5, as spaces are accepted after the comma. Both numbers are limited to
// 32767.
void TRELex::LexBound() {
    const char16_t* p = FP + 1;
    const int n = ReadDecimal(p);
    if (n > 32767) {
        FP = p;
        Error(QStringLiteral("%s繰り返しの数が大きすぎます"));
    }
    int m = n;
    if (At(p) == ',') {
        ++p;
        while (At(p) == ' ')
            ++p;
        if (IsDigit(At(p))) {
            m = ReadDecimal(p);
            if (m > 32767) {
                FP = p;
                Error(QStringLiteral("%s繰り返しの数が大きすぎます"));
            }
        } else {
            m = 32767;
        }
    }
    // FP moves before the checks so that their messages quote the bound as far as it was read.
    FP = p;
    if (At(p) != '}') Error(QStringLiteral("%s { がマッチしません"));
    if (m < n) Error(QStringLiteral("%s最大値より最小値のほうが大きいです"));
    FP = p + 1;
    FToken = tkBound;
    FMin = n;
    FMax = m;
}

// Reads one item of a class: its end, a set escape, a POSIX bracket, a single character or a
// range. Characters are passed on unfolded.
void TRELex::LexCharClass() {
    // The flag is taken and cleared at once, so it holds for one item only. With it "[]a]"
    // contains "]" and "a"; without it "[a]]" still contains "a" and "]", because the first "]" is
    // followed by another.
    const bool first = FNegativeCharClassFirst;
    FNegativeCharClassFirst = false;
    const char16_t c = *FP;
    // A "]" is a character when it comes first and a later "]" closes the class, or when another
    // "]" follows it; otherwise it closes the class.
    if (c == ']' && !(first ? std::find(FP + 1, FLastP, u']') != FLastP : At(FP + 1) == ']')) {
        ++FP;
        FToken = tkCharClassEnd;
        FContext = ctNormal;
        return;
    }
    if (c == '\\') {
        ++FP;
        if (AtEnd(FP)) ErrorAtPos(QStringLiteral("%s正規表現が正しく終了していません"));
        LexEscape(true);
        // A set such as "\d" cannot begin a range, so it returns before the "-" test: "[\d-z]"
        // gives the set, then "-", then "z".
        if (FToken != tkChar) return;
    } else if (c == '[' && At(FP + 1) == ':') {
        LexPosixBracket(true);
        if (FToken != tkChar) return;
    } else {
        FToken = tkChar;
        FWChar = ReadChar();
    }
    // A range: a "-" followed by one more character (not "]", not a class escape or POSIX bracket).
    if (At(FP) != '-' || AtEnd(FP + 1) || At(FP + 1) == ']') return;
    // Keeps the position of the "-" for the case where a set follows. "[a-\d]" then returns "a"
    // alone, and later calls deliver "-" and the digit set.
    const char16_t* save = FP;
    // Must be copied before the right end is read, because LexEscape overwrites FWChar.
    const UCChar start = FWChar;
    ++FP;
    UCChar last;
    if (At(FP) == '\\') {
        const char16_t l = At(FP + 1);
        if (QStringView(u"dDwWsShHvVpP").contains(QChar(l))) {
            FP = save;
            return;
        }
        ++FP;
        if (AtEnd(FP)) ErrorAtPos(QStringLiteral("%s正規表現が正しく終了していません"));
        LexEscape(true);
        last = FWChar;
    } else if (At(FP) == '[' && At(FP + 1) == ':') {
        FP = save;
        return;
    } else {
        last = ReadChar();
    }
    // Equal ends are accepted, so "[a-a]" is a range of one character. "[z-a]" throws and names
    // "z-a" in the message.
    if (last < start) {
        const QString t = FPattern.mid(FTokenStartP - FTopP, FP - FTokenStartP);
        ErrorText(QStringLiteral("文字クラスの範囲指定が違います [%1]").arg(t), GetCompileErrorPos());
    }
    FToken = tkRangeChar;
    FStartWChar = start;
    FLastWChar = last;
    FWChar = 0;
}

// Has three outcomes: a POSIX class token, an exception, or tkChar with the cursor just past the
// "[" when no ":" comes before the next "]". Callers must test FToken for the last one. In
// "[[:alpha:]]" the cursor ends on the outer "]", which then closes the class.
void TRELex::LexPosixBracket(bool InClass) {
    const char16_t* p = FP + 2;
    bool negative = false;
    if (At(p) == '^') {
        negative = true;
        ++p;
    }
    const char16_t* q = p;
    while (!AtEnd(q) && *q != ':' && *q != ']')
        ++q;
    if (AtEnd(q) || *q == ']') {
        // "[:]" or no ":" before "]": the "[" is an ordinary character.
        FToken = tkChar;
        FWChar = '[';
        ++FP;
        return;
    }
    const QString name = QStringView(p, q - p).toString();
    if (At(q + 1) != ']') {
        FP = q + 1;
        Error(QStringLiteral("%s [ がマッチしません"));
    }
    if (!InClass) {
        FP = q + 1;
        Error(QStringLiteral("%sPOSIX文字クラスが使えるのは文字クラスの中だけです"));
    }
    const TREPosixClassKind kind = FindPosixClassName(name);
    FP = q + 1;
    if (kind == pckNone)
        ErrorText(QStringLiteral("[:%1:] はPOSIXクラスではありません").arg(name), GetCompileErrorPos());
    FP = q + 2;
    FToken = negative ? tkNEPosixBracket : tkPosixBracket;
    FPosixClass = kind;
}

// Takes up to MaxDigits octal digits and stops at the first other character. No digit at all gives
// 0, which makes a bare "\0" the null character; "\012" reads "12" and gives 1 * 8 + 2 = 10.
UCChar TRELex::LexOctal(int MaxDigits) {
    UCChar v = 0;
    for (int i = 0; i < MaxDigits && IsOctal(At(FP)); ++i, ++FP)
        v = v * 8 + (*FP - '0');
    return v;
}

// Reads digits up to the "}" and consumes it: "\x{41}" gives 4 * 16 + 1 = 65. Empty braces, a
// foreign character and a missing "}" all throw.
UCChar TRELex::LexBraced(int Base, int MaxDigits) {
    // FP is after "{".
    uint32_t v = 0;
    int digits = 0;
    for (;;) {
        const char16_t c = At(FP);
        if (AtEnd(FP) || c == '}') break;
        const int d = Base == 16 ? HexValue(c) : (IsOctal(c) ? c - '0' : -1);
        // The digit limit also keeps v within 32 bits before the code point check: six hex digits
        // reach at most 0xFFFFFF. Leading zeros count as digits, and one digit too many is
        // reported as a missing "}".
        if (d < 0 || digits >= MaxDigits) {
            if (digits == 0 && d < 0)
                Error(Base == 16 ? QStringLiteral("%s16進数が必要です")
                                 : QStringLiteral("%s8進数が必要です"));
            Error(Base == 16 ? QStringLiteral("%s } がありません")
                             : QStringLiteral("%s\\o の最後には } が必要です"));
        }
        v = v * uint32_t(Base) + uint32_t(d);
        ++digits;
        ++FP;
    }
    if (digits == 0)
        Error(Base == 16 ? QStringLiteral("%s16進数が必要です") : QStringLiteral("%s8進数が必要です"));
    if (AtEnd(FP))
        Error(Base == 16 ? QStringLiteral("%s } がありません")
                         : QStringLiteral("%s\\o の最後には } が必要です"));
    if (v >= 0x110000) Error(QStringLiteral("%sコードポイントの範囲を超えています"));
    ++FP;
    return v;
}

// Expects FP after the backslash and not at the pattern end, which the callers check. The token is
// preset to tkChar, so cases that yield a character only need to set FWChar.
void TRELex::LexEscape(bool InClass) {
    const char16_t c = *FP;
    ++FP;
    FToken = tkChar;
    // Assertions and other non-character escapes mean nothing within a class, so there the letter
    // stands for itself: "[\A]" contains "A".
    auto token = [&](TREToken t) {
        if (InClass)
            FWChar = c;
        else
            FToken = t;
    };
    switch (c) {
    case '0':
        FWChar = LexOctal(2);
        return;
    case 'o':
        if (At(FP) != '{') Error(QStringLiteral("%s\\o の次は { が必要です"));
        ++FP;
        FWChar = LexBraced(8, 7);
        return;
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9': {
        // A class has no references: "\1" to "\7" start an octal number of up to three digits,
        // while "\8" and "\9" are the digits themselves. FP steps back so that LexOctal sees the
        // first digit too.
        if (InClass) {
            if (c >= '8')
                FWChar = c;
            else {
                --FP;
                FWChar = LexOctal(3);
            }
            return;
        }
        // Rereads the number from its first digit without moving FP, since it may turn out not to
        // be a reference. With 12 groups "\12" refers to group 12; with 3 groups it is octal 12,
        // character 10. "\81" without that many groups gives "8" and leaves "1" for the next
        // token.
        const char16_t* p = FP - 1;
        const int n = ReadDecimal(p);
        // A single digit 1 to 7 always refers to a group (the parser refuses a missing one).
        if (n <= FGroupCount || (p == FP && c <= '7')) {
            FP = p;
            FToken = tkReference;
            FMin = n;
        } else if (c <= '7') {
            --FP;
            FWChar = LexOctal(3);
        } else {
            FWChar = c;
        }
        return;
    }
    case 'A':
        token(tkTHead);
        return;
    case 'B':
        token(tkNEWordBoundary);
        return;
    case 'G':
        token(tkGlobalPos);
        return;
    case 'K':
        token(tkKeepPattern);
        return;
    case 'N':
        token(tkExceptEOL);
        return;
    case 'R':
        token(tkLineBreak);
        return;
    case 'X':
        token(tkCombiningSequence);
        return;
    case 'Z':
        token(tkTTail);
        return;
    case 'b':
        token(tkWordBoundary);
        return;
    case 'z':
        token(tkTTailEnd);
        return;
    case 'Q':
        if (InClass)
            FWChar = c;
        else {
            // Only the context changes here; the next pass of GetToken reads the quoted text, so
            // "\Q\E" yields no token of its own.
            FContext = ctQuote;
            FIsQuote = true;
            FAgain = true;
        }
        return;
    case 'E':
        // Outside a quote "\E" has no meaning of its own and is passed over.
        if (InClass)
            FWChar = c;
        else
            FAgain = true;
        return;
    case 'g':
    case 'k':
        if (InClass)
            FWChar = c;
        else
            LexBackRef(c == 'g');
        return;
    case 'd':
        FToken = tkDigitChar;
        return;
    case 'D':
        FToken = tkNEDigitChar;
        return;
    case 'w':
        FToken = tkWordChar;
        return;
    case 'W':
        FToken = tkNEWordChar;
        return;
    case 's':
        FToken = tkSpaceChar;
        return;
    case 'S':
        FToken = tkNESpaceChar;
        return;
    case 'h':
        FToken = tkHorizontalSpaceChar;
        return;
    case 'H':
        FToken = tkNEHorizontalSpaceChar;
        return;
    case 'v':
        FToken = tkVerticalSpaceChar;
        return;
    case 'V':
        FToken = tkNEVerticalSpaceChar;
        return;
    case 'p':
    case 'P':
        LexProperty(c == 'P');
        return;
    case 'a':
        FWChar = 0x07;
        return;
    case 'e':
        FWChar = 0x1B;
        return;
    case 'f':
        FWChar = 0x0C;
        return;
    case 'n':
        FWChar = 0x0A;
        return;
    case 't':
        FWChar = 0x09;
        return;
    case 'r':
        // The escapes "\r\n" written back to back are taken together as a single tkChar, inside a
        // class as well.
        if (StartsWith(FP, u"\\n")) {
            FP += 2;
            FWChar = 0x7F; // the document's mark for a CR LF pair
        } else {
            FWChar = 0x0D;
        }
        return;
    case 'c': {
        const char16_t x = At(FP);
        if (AtEnd(FP) || !((x >= '@' && x <= '_') || (x >= 'a' && x <= 'z')))
            ErrorAtPos(QStringLiteral("%sエスケープ文字の書式が間違っています"));
        ++FP;
        // A backslash as the control character may be written doubled, and the second one is
        // consumed with it.
        if (x == '\\' && At(FP) == '\\') ++FP;
        // Lower case is raised first, then bit 0x40 is flipped: "\cA" and "\ca" both give 0x41 ^
        // 0x40 = 1, and "\c[" gives 0x1B.
        FWChar = UCChar((x >= 'a' && x <= 'z' ? x - 32 : x) ^ 0x40);
        return;
    }
    case 'x':
        if (At(FP) == '{') {
            ++FP;
            FWChar = LexBraced(16, 6);
        } else {
            int v = 0, digits = 0;
            // Takes one or two digits, so "\x4g" is character 4 followed by "g".
            while (digits < 2 && HexValue(At(FP)) >= 0) {
                v = v * 16 + HexValue(*FP);
                ++FP;
                ++digits;
            }
            if (digits == 0) Error(QStringLiteral("%s16進数が必要です"));
            FWChar = UCChar(v);
        }
        return;
    default:
        // Steps back and rereads through ReadChar, so an escaped character outside the BMP is
        // taken as a whole pair and not as its first half.
        --FP;
        FWChar = ReadChar();
        return;
    }
}

// Reads from FP up to Close and consumes Close. Names consist of word characters, tested per code
// point, and may not start with a digit unless FirstMayBeDigit is set. An empty name is returned
// without an error, because LexBackRef needs to detect it.
QString TRELex::LexName(char16_t Close, bool FirstMayBeDigit, const QString& EndError) {
    const char16_t* start = FP;
    while (!AtEnd(FP) && *FP != Close) {
        const UCChar c = ToUChar(FP, FLastP);
        if (!IsWordU(c) || (!FirstMayBeDigit && FP == start && IsDigit(*FP)))
            Error(QStringLiteral("グループ名の中に不正な文字があります"));
        FP += c >= 0x10000 ? 2 : 1;
    }
    if (AtEnd(FP)) Error(EndError.isEmpty() ? QStringLiteral("%sグループが終了していません") : EndError);
    const QString name = QStringView(start, FP - start).toString();
    ++FP;
    return name;
}

// "\g<...>" and "\g'...'" are subroutine calls; "\g{...}", a bare "\g1" and the "\k" forms are
// references. Each takes a number, and the bracketed ones also a name.
void TRELex::LexBackRef(bool IsG) {
    // FP is after "\k" or "\g".
    const char16_t open = At(FP);
    // Returns the sign apart from the value in FMin, because "+1" and "1" both store 1 but only
    // the signed one is relative. "\g{-2}" stores -2 and becomes tkReferenceRelative. A close of 0
    // means that no closing bracket is expected.
    auto number = [&](char16_t close) {
        int sign = 0;
        if (At(FP) == '+' || At(FP) == '-') {
            sign = At(FP) == '+' ? 1 : -1;
            ++FP;
        }
        if (!IsDigit(At(FP))) Error(QStringLiteral("%sグループ番号がありません"));
        const int n = ReadDecimal(FP);
        if (close) {
            if (At(FP) != close) Error(QStringLiteral("%s正規表現が終了していません"));
            ++FP;
        }
        FMin = sign < 0 ? -n : n;
        return sign;
    };
    if (open == '<' || open == '\'' || open == '{') {
        const char16_t close = open == '<' ? '>' : open == '\'' ? '\'' : '}';
        ++FP;
        const char16_t c = At(FP);
        const bool numeric = IsDigit(c) || c == '+' || c == '-';
        if (IsG && open != '{') {
            if (numeric) {
                FToken = number(close) != 0 ? tkGoSubRelative : tkGoSub;
            } else {
                FGroupName = LexName(close, false);
                if (FGroupName.isEmpty()) Error(QStringLiteral("%sグループ番号がありません"));
                FToken = tkGoSubName;
            }
            return;
        }
        if (numeric) {
            FToken = number(close) != 0 ? tkReferenceRelative : tkReference;
            return;
        }
        // One unit before this position is the opening bracket. Going back there makes "\k<>" come
        // out as the characters "k", "<" and ">".
        const char16_t* save = FP;
        FGroupName = LexName(close, false);
        if (FGroupName.isEmpty()) {
            if (IsG) Error(QStringLiteral("%sグループ番号がありません"));
            // "\k" with an empty name is the letter itself.
            FP = save - 1;
            FToken = tkChar;
            FWChar = 'k';
            return;
        }
        FToken = tkNamedReference;
        return;
    }
    if (IsDigit(open) || open == '+' || open == '-') {
        FToken = number(0) != 0 ? tkReferenceRelative : tkReference;
        return;
    }
    Error(QStringLiteral("%sグループ番号がありません"));
}

// Handles "\pL" with a single category letter and "\p{name}". A "^" in the braces flips the
// negation, so "\P{^L}" is the same as "\pL".
void TRELex::LexProperty(bool Negative) {
    const char16_t c = At(FP);
    static const QStringView majors = u"LMNPSZ";
    if (!AtEnd(FP) && majors.contains(QChar(c))) {
        ++FP;
        FUniodeProperty = c == 'L'   ? upL
                          : c == 'M' ? upM
                          : c == 'N' ? upN
                          : c == 'P' ? upP
                          : c == 'S' ? upS
                                     : upZ;
        FToken = Negative ? tkNEProperty : tkProperty;
        return;
    }
    if (c != '{') Error(QStringLiteral("%sプロパティが不正です"));
    ++FP;
    if (At(FP) == '^') {
        Negative = !Negative;
        ++FP;
    }
    const char16_t* start = FP;
    while (!AtEnd(FP) && *FP != '}') {
        const char16_t d = *FP;
        if (!(IsLetter(d) || IsDigit(d) || d == '_' || d == '&'))
            Error(QStringLiteral("%sプロパティが不正です"));
        ++FP;
    }
    if (AtEnd(FP)) Error(QStringLiteral("%s ] がありません"));
    const QString name = QStringView(start, FP - start).toString();
    // Names are tried in order: as a property, then as a POSIX class with a leading "is" dropped,
    // and last with the first two characters replaced by "In", so "IsGreek" is finally looked up
    // as "InGreek".
    int prop = FindPropertyName(name);
    if (prop < 0) {
        const QString rest = name.startsWith(QLatin1String("is"), Qt::CaseInsensitive) ? name.mid(2) : name;
        const TREPosixClassKind kind = FindPosixClassName(rest);
        if (kind != pckNone) {
            ++FP;
            FPosixClass = kind;
            FToken = Negative ? tkNEPosixCharProperty : tkPosixCharProperty;
            return;
        }
        prop = FindPropertyName(QStringLiteral("In") + name.mid(2));
    }
    if (prop < 0)
        ErrorText(QStringLiteral("{%1} はプロパティではありません").arg(name), GetCompileErrorPos());
    ++FP;
    FUniodeProperty = prop;
    FToken = Negative ? tkNEProperty : tkProperty;
}

void TRELex::LexVerb() {
    // FP is after "(*".
    const char16_t* start = FP;
    while (IsLetter(At(FP)))
        ++FP;
    const QStringView verb(start, FP - start);
    bool named = true;
    if (verb == u"PRUNE")
        FToken = tkbcPrune;
    else if (verb == u"SKIP")
        FToken = tkbcSkip;
    else if (verb == u"MARK")
        FToken = tkbcMark;
    else if (verb == u"THEN")
        FToken = tkbcThen;
    else if (verb == u"COMMIT")
        FToken = tkbcCommit;
    else if (verb == u"ACCEPT") {
        FToken = tkbcAccept;
        // ACCEPT and FAIL take no name, so a ":" after them fails the ")" test below.
        named = false;
    } else if (verb == u"FAIL" || verb == u"F") {
        FToken = tkFail;
        named = false;
    } else {
        // Any other verb, "(*:name)" among them, is a mark.
        FToken = tkbcMark;
    }
    if (named && At(FP) == ':') {
        ++FP;
        const char16_t* n = FP;
        while (!AtEnd(FP) && *FP != ')')
            ++FP;
        FGroupName = QStringView(n, FP - n).toString();
    }
    if (At(FP) != ')' || AtEnd(FP)) Error(QStringLiteral("%sバックトラック制御記号が正しく終了していません"));
    ++FP;
}

void TRELex::LexGroupOpener() {
    // FP is after "(".
    if (At(FP) == '*') {
        ++FP;
        LexVerb();
        return;
    }
    if (At(FP) != '?' || AtEnd(FP)) {
        // When only named groups capture, a plain "(" gives the same token as "(?:".
        FToken = FOptions.Contains(TREOption::roNamedGroupOnly) ? tkLPar : tkGroupBegin;
        return;
    }
    ++FP;
    const char16_t c = At(FP);
    const QString unmatched = QStringLiteral("%s ( がマッチしません");
    auto closeNumber = [&]() {
        if (At(FP) != ')') Error(QStringLiteral("%s正規表現が終了していません"));
        ++FP;
    };
    if (AtEnd(FP)) Error(QStringLiteral("%s認識できない正規表現です"));
    switch (c) {
    case '!':
        // "(?!)" can never match and shares its token with "(*FAIL)"; it must be tested before the
        // general negative lookahead.
        if (At(FP + 1) == ')') {
            FP += 2;
            FToken = tkFail;
        } else {
            ++FP;
            FToken = tkAheadNoMatch;
        }
        return;
    case '#':
        // The comment ends at the first ")", whether or not a backslash precedes it.
        while (!AtEnd(FP) && *FP != ')')
            ++FP;
        if (AtEnd(FP)) Error(unmatched);
        ++FP;
        FAgain = true;
        return;
    case '&':
        ++FP;
        FGroupName = LexName(')', false, unmatched);
        FToken = tkGoSubName;
        return;
    case '\'':
        ++FP;
        FGroupName = LexName('\'', false);
        FToken = tkGroupBegin;
        return;
    // Conditions are a group number, a name in "<>" or quotes, a recursion test, DEFINE, or an
    // assertion. In the last case FP stays on the inner "(", so the next GetToken reads that
    // group. A bare name such as "(?(name)" is refused.
    case '(': {
        const char16_t* p = FP + 1;
        const char16_t d = At(p);
        if (IsDigit(d)) {
            FP = p;
            FMin = ReadDecimal(FP);
            closeNumber();
            FToken = tkIfMatchRef;
        } else if (d == '<' || d == '\'') {
            FP = p + 1;
            FGroupName = LexName(d == '<' ? '>' : '\'', false);
            if (At(FP) != ')') Error(QStringLiteral("%s条件式が認識できません"));
            ++FP;
            // Number and name share one token: a name leaves FMin at 0, a number leaves FGroupName
            // empty.
            FToken = tkIfMatchRef;
        } else if (d == 'R' && (At(p + 1) == ')' || IsDigit(At(p + 1)) || At(p + 1) == '&')) {
            // "(?(R2)" stores 2 in FMin, "(?(R&n)" stores the name, and "(?(R)" leaves both unset.
            FP = p + 1;
            if (*FP == '&') {
                ++FP;
                FGroupName = LexName(')', false);
            } else if (IsDigit(*FP)) {
                FMin = ReadDecimal(FP);
                closeNumber();
            } else {
                ++FP;
            }
            FToken = tkInSubRef;
        } else if (StartsWith(p, u"DEFINE)")) {
            FP = p + 7;
            FToken = tkDefine;
        } else if (d == '?' || d == '*') {
            // The condition is read again as a group of its own.
            FToken = tkIfMatch;
        } else {
            FP = p;
            Error(QStringLiteral("%s条件式が認識できません"));
        }
        return;
    }
    case ')':
        ++FP;
        FToken = tkEmpty;
        return;
    case '+':
    case '-':
    case '^':
        // A digit decides between a call and options: "(?-2)" is a relative call with FMin -2,
        // while "(?-i)" goes to LexInlineOptions with FP still on the sign.
        if (IsDigit(At(FP + 1))) {
            ++FP;
            const int n = ReadDecimal(FP);
            closeNumber();
            FToken = tkGoSubRelative;
            FMin = c == '+' ? n : -n;
            return;
        }
        if (c == '+') Error(QStringLiteral("%s認識できない正規表現です"));
        LexInlineOptions();
        return;
    case ':':
        ++FP;
        FToken = tkLPar;
        return;
    case '<':
        // Lookbehind shares its "(?<" start with named groups, so "=" and "!" are ruled out before
        // a name is read.
        if (At(FP + 1) == '=') {
            FP += 2;
            FToken = tkBehindMatch;
        } else if (At(FP + 1) == '!') {
            FP += 2;
            FToken = tkBehindNoMatch;
        } else {
            ++FP;
            FGroupName = LexName('>', false);
            FToken = tkGroupBegin;
        }
        return;
    case '=':
        ++FP;
        FToken = tkAheadMatch;
        return;
    case '>':
        ++FP;
        FToken = tkNoBackTrack;
        return;
    case 'C': {
        ++FP;
        // The number is optional and defaults to 0.
        const int n = IsDigit(At(FP)) ? ReadDecimal(FP) : 0;
        if (n > 255) Error(QStringLiteral("%sコールアウト番号は 0 から 255 までです"));
        if (At(FP) != ')' || AtEnd(FP)) Error(unmatched);
        ++FP;
        FToken = tkCallout;
        FMin = n;
        return;
    }
    case 'P': {
        const char16_t d = At(FP + 1);
        if (d == '<') {
            FP += 2;
            FGroupName = LexName('>', false);
            FToken = tkGroupBegin;
        } else if (d == '=' || d == '>') {
            FP += 2;
            FGroupName = LexName(')', false);
            FToken = d == '=' ? tkNamedReference : tkGoSubName;
        } else {
            ++FP;
            Error(QStringLiteral("%sグループ名がありません"));
        }
        return;
    }
    case 'R':
        if (At(FP + 1) == ')') {
            FP += 2;
            // "(?R)" is a call of group 0, the same token and number as "(?0)".
            FToken = tkGoSub;
            FMin = 0;
            return;
        }
        Error(QStringLiteral("%s認識できない正規表現です"));
    case '|':
        ++FP;
        FToken = tkBranchReset;
        return;
    default:
        if (IsDigit(c)) {
            FMin = ReadDecimal(FP);
            closeNumber();
            FToken = tkGoSub;
            return;
        }
        // These letters must match the switch in LexInlineOptions; an option letter added only
        // there would still be refused here when it comes first.
        if (QStringView(u"ikmnswxadlu").contains(QChar(c))) {
            LexInlineOptions();
            return;
        }
        Error(QStringLiteral("%s認識できない正規表現です"));
    }
}

// Builds the result in FNewOptions and leaves FOptions as it is. "(?i)" ends as tkOption, "(?i:"
// as tkLParWithOption with the group still open.
void TRELex::LexInlineOptions() {
    using enum TREOption;
    FNewOptions = FOptions;
    bool caret = false, negative = false;
    int aCount = 0;
    char16_t charset = 0;
    if (At(FP) == '^') {
        caret = true;
        FNewOptions = TREOptions{roMultiLine, roSingleLine, roExtended};
        ++FP;
    }
    for (;;) {
        if (AtEnd(FP)) Error(QStringLiteral("%sオプションの指定が終了していません"));
        const char16_t c = *FP;
        if (c == ')' || c == ':') {
            ++FP;
            FToken = c == ')' ? tkOption : tkLParWithOption;
            break;
        }
        if (c == '-') {
            if (caret) Error(QStringLiteral("%s\"(?^...)\"内では修飾子を無効にできません"));
            negative = true;
            ++FP;
            continue;
        }
        TREOption o = roNone;
        switch (c) {
        case 'i':
            o = roIgnoreCase;
            break;
        case 'k':
            o = roIgnoreKana;
            break;
        case 'm':
            o = roMultiLine;
            break;
        case 'n':
            o = roNamedGroupOnly;
            break;
        case 's':
            o = roSingleLine;
            break;
        case 'w':
            o = roIgnoreWidth;
            break;
        case 'x':
            o = roExtended;
            break;
        case 'a':
        case 'd':
        case 'l':
        case 'u':
            if (negative) Error(QStringLiteral("%s無効にできない修飾子です"));
            // The character set letters exclude one another, but the same one may be repeated,
            // which lets "aa" through to the count below.
            if (charset && charset != c) Error(QStringLiteral("%s修飾子\"adlu\" は同時に設定できません"));
            charset = c;
            if (c == 'a') {
                if (++aCount > 2) Error(QStringLiteral("%s修飾子\"a\"が設定できるのは2個までです"));
                FNewOptions.Include(roASCIICharClass);
            } else {
                FNewOptions.Exclude(roASCIICharClass).Exclude(roASCIIOnly);
            }
            break;
        default:
            Error(QStringLiteral("%s認識できない正規表現です"));
        }
        if (o != roNone) {
            if (negative)
                FNewOptions.Exclude(o);
            else
                FNewOptions.Include(o);
        }
        negative = false;
        ++FP;
    }
    // Done after the loop because the letters come in any order: "(?aai)" and "(?iaa)" both switch
    // on roASCIIOnly, while "aa" without case folding acts like a single "a".
    if (aCount == 2 && FNewOptions.Contains(roIgnoreCase)) FNewOptions.Include(roASCIIOnly);
}
