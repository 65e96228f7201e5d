/*
 * Turns what the lexer and the parser produce into short strings that tests can compare with a
 * literal. Each entry point builds a TMRegExp with its fields set directly, then either reads
 * tokens one by one or parses the pattern and walks the resulting tree. Names come from tables
 * indexed by enum values, so the tables and the enums must change together. Errors are read by
 * running the same parse and catching its exception.
 */
#include "RegexTestSupport.h"

namespace regextest {

namespace {
// Indexed by the value of FToken, with nothing to check the match. A token added to the enum needs
// its name at the same position, or all later tokens print under a wrong name.
const char* const TokenNames[] = {"End",
                                  "Char",
                                  "Union",
                                  "Quest",
                                  "Dot",
                                  "RangeChar",
                                  "LHead",
                                  "LTail",
                                  "Empty",
                                  "LPar",
                                  "RPar",
                                  "Star",
                                  "Plus",
                                  "Bound",
                                  "CharClassFirst",
                                  "NegativeCharClassFirst",
                                  "CharClassEnd",
                                  "GroupBegin",
                                  "Reference",
                                  "ReferenceRelative",
                                  "NamedReference",
                                  "LParWithOption",
                                  "WordChar",
                                  "NEWordChar",
                                  "DigitChar",
                                  "NEDigitChar",
                                  "SpaceChar",
                                  "NESpaceChar",
                                  "THead",
                                  "TTail",
                                  "TTailEnd",
                                  "WordBoundary",
                                  "NEWordBoundary",
                                  "Option",
                                  "HorizontalSpaceChar",
                                  "NEHorizontalSpaceChar",
                                  "VerticalSpaceChar",
                                  "NEVerticalSpaceChar",
                                  "LineBreak",
                                  "PosixBracket",
                                  "NEPosixBracket",
                                  "Property",
                                  "NEProperty",
                                  "NoBackTrack",
                                  "KeepPattern",
                                  "AheadMatch",
                                  "AheadNoMatch",
                                  "BehindMatch",
                                  "BehindNoMatch",
                                  "CombiningSequence",
                                  "GoSub",
                                  "GoSubName",
                                  "GoSubRelative",
                                  "IfMatch",
                                  "IfMatchRef",
                                  "GlobalPos",
                                  "BranchReset",
                                  "ExceptEOL",
                                  "Fail",
                                  "Callout",
                                  "InSubRef",
                                  "Define",
                                  "bcPrune",
                                  "bcSkip",
                                  "bcMark",
                                  "bcThen",
                                  "bcCommit",
                                  "bcAccept",
                                  "EOLType",
                                  "PosixCharProperty",
                                  "NEPosixCharProperty"};
// Indexed by FOp in the same way. "then" and "then_" are two different operators, and the
// underscore is what keeps them apart in a dump.
const char* const OpNames[] = {"empty",  "concat",  "union", "group",  "lhead",  "ltail",  "plus",
                               "star",   "bound",   "loop",  "atomic", "keep",   "ahead",  "!ahead",
                               "behind", "!behind", "gosub", "if",     "then",   "define", "fail",
                               "prune",  "skip",    "mark",  "then_",  "commit", "accept", "quest"};
// Indexed by FMatchKind. The first two kinds both print nothing, so a dump cannot tell them apart.
const char* const KindNames[] = {"", "", "?", "??", "+", "any", "X"};

QString Hex(UCChar c) {
    // Upper case without padding, so "a" gives 61 and "あ" gives 3042.
    return QString::number(uint32_t(c), 16).toUpper();
}
} // namespace

// Writes the fields directly and compiles nothing, so a lexer or parser can then be run on the
// object by itself. The caller owns the result and must keep it alive while either of them uses
// it.
std::unique_ptr<TMRegExp> MakeRegExp(const QString& Pattern, TREOptions Options, bool Real) {
    auto re = std::make_unique<TMRegExp>();
    re->FExpression = Pattern;
    re->FOptions = Options;
    re->IsRealRegEx = Real;
    return re;
}

QString Tokens(const QString& Pattern, TREOptions Options, bool Real) {
    auto re = MakeRegExp(Pattern, Options, Real);
    TRELex lex(re.get(), Pattern);
    QStringList out;
    // Stops after 200 tokens, so a lexer that never reached the end could not hang a test. A list
    // cut off this way lacks the closing "End".
    for (int guard = 0; guard < 200; ++guard) {
        lex.GetToken();
        QString t = QString::fromLatin1(TokenNames[lex.FToken]);
        // Adds only the values that belong to the kind of token. A bound with FMin 2 and FMax 5,
        // for example, prints as "Bound:2,5".
        switch (lex.FToken) {
        case tkChar:
            t += ":" + Hex(lex.FWChar);
            break;
        case tkRangeChar:
            t += ":" + Hex(lex.FStartWChar) + "-" + Hex(lex.FLastWChar);
            break;
        case tkBound:
            t += QStringLiteral(":%1,%2").arg(lex.FMin).arg(lex.FMax);
            break;
        case tkReference:
        case tkReferenceRelative:
        case tkGoSub:
        case tkGoSubRelative:
        case tkCallout:
        case tkIfMatchRef:
        case tkInSubRef:
            t += QStringLiteral(":%1").arg(lex.FMin);
            break;
        case tkProperty:
        case tkNEProperty:
            t += ":" + UnicodePropertyName(lex.FUniodeProperty);
            break;
        case tkPosixBracket:
        case tkNEPosixBracket:
        case tkPosixCharProperty:
        case tkNEPosixCharProperty:
            // The class is printed as its enum number, so expected strings depend on the order of
            // that enum.
            t += QStringLiteral(":%1").arg(int(lex.FPosixClass));
            break;
        default:
            break;
        }
        // Applies to any token for which the lexer holds a name, whatever its kind.
        if (!lex.FGroupName.isEmpty()) t += "<" + lex.FGroupName + ">";
        out << t;
        // Tested after the token was added, so a complete list finishes with "End".
        if (lex.FToken == tkEnd) break;
    }
    return out.join(' ');
}

// Writes a node and, by recursion, what lies below it. Operators print their name, their own
// values and their children in brackets; the leaves print a short sign. A missing node prints as
// "-".
QString Dump(TRECode* c) {
    if (!c) return QStringLiteral("-");
    if (auto* b = dynamic_cast<TREBinCode*>(c)) {
        QString s = QString::fromLatin1(OpNames[b->FOp]);
        switch (b->FOp) {
        case opStar:
        case opPlus:
        case opBound:
        case opLoop:
            // Limits are printed as stored, followed by the sign of the match kind: a plus with 1,
            // 3 and kind 2 gives "plus{1,3}?".
            s += QStringLiteral("{%1,%2}%3")
                     .arg(b->FMin)
                     .arg(b->FMax)
                     .arg(QString::fromLatin1(KindNames[b->FMatchKind]));
            break;
        case opGroup:
        case opGoSub:
            // Index and name follow the operator directly, as in "group2<n>"; an unnamed group
            // shows the number alone.
            s += QString::number(b->FGroupIndex);
            if (!b->FGroupName.isEmpty()) s += "<" + b->FGroupName + ">";
            break;
        case opPrune:
        case opSkip:
        case opMark:
        case opThen:
        case opCommint:
            s += QString::number(b->FGroupIndex);
            break;
        default:
            break;
        }
        // A node with only a left child prints "op(left)". With only a right child the left place
        // is still written, as "op(-,right)", so the two cases stay distinct.
        if (b->FLeft || b->FRight) {
            s += "(" + Dump(b->FLeft);
            if (b->FRight) s += "," + Dump(b->FRight);
            s += ")";
        }
        return s;
    }
    // Put before the character matchers and classes below. Literals and the any-character node do
    // not show it, and the boundary uses a capital letter instead.
    const QString neg = c->FNegative ? QStringLiteral("!") : QString();
    // From here on the order of the tests matters: dynamic_cast also succeeds for derived types,
    // so a class must be tested before any class it derives from, or it would print under its
    // base's sign.
    if (auto* l = dynamic_cast<TRELiteralSingleCode*>(c)) return "'" + l->FStrings + "'";
    if (auto* l = dynamic_cast<TRELiteralSimpleCode*>(c)) return "\"" + l->FStrings + "\"";
    if (auto* l = dynamic_cast<TRELiteralCode*>(c)) return "lit\"" + l->FStrings + "\"";
    if (auto* a = dynamic_cast<TREAnyCharCode*>(c))
        return a->FIsMatchAll ? QStringLiteral("anyS") : QStringLiteral("any");
    if (dynamic_cast<TREWordCharCode*>(c)) return neg + "w";
    if (dynamic_cast<TREDigitCharCode*>(c)) return neg + "d";
    if (dynamic_cast<TRESpaceCharCode*>(c)) return neg + "s";
    if (dynamic_cast<TREHorizontalSpaceCharCode*>(c)) return neg + "h";
    if (dynamic_cast<TREVerticalSpaceCharCode*>(c)) return neg + "v";
    if (auto* p = dynamic_cast<TREPropertyCode*>(c))
        return neg + "p:" + UnicodePropertyName(p->FUniCodeProperty);
    if (auto* p = dynamic_cast<TREPosixCharPropertyCode*>(c))
        return neg + "pp:" + QString::number(p->FPosixClass);
    if (auto* p = dynamic_cast<TREPosixCharClassCode*>(c))
        return neg + "posix:" + QString::number(p->FPosixClass);
    if (dynamic_cast<TRECharClassMapACode*>(c)) return neg + "classA";
    if (dynamic_cast<TRECharClassMapIACode*>(c)) return neg + "classIA";
    if (dynamic_cast<TRECharClassMapUCode*>(c)) return neg + "classU";
    if (dynamic_cast<TRECharClassMapIUCode*>(c)) return neg + "classIU";
    if (dynamic_cast<TRECharClassSimpleCharSetCode*>(c)) return neg + "classSet";
    if (dynamic_cast<TRECharClassSimpleCharSetICode*>(c)) return neg + "classSetI";
    if (dynamic_cast<TRECharClassNICode*>(c)) return neg + "classNI";
    if (dynamic_cast<TRECharClassCode*>(c)) return neg + "class";
    if (dynamic_cast<TRELineBreakCharCode*>(c)) return "R";
    if (dynamic_cast<TRECombiningSequence*>(c)) return "X";
    if (dynamic_cast<TREBoundaryCode*>(c)) return c->FNegative ? QStringLiteral("B") : QStringLiteral("b");
    if (dynamic_cast<TRELineHeadCode*>(c)) return "^";
    if (dynamic_cast<TRELineTailCode*>(c)) return "$";
    if (dynamic_cast<TRETextHeadCode*>(c)) return "A";
    if (dynamic_cast<TRETextTailCode*>(c)) return "Z";
    if (dynamic_cast<TRETextEndCode*>(c)) return "z";
    if (dynamic_cast<TREGlobalPosCode*>(c)) return "G";
    // Shows the name and the index, so a test can see which group the name was tied to.
    if (auto* r = dynamic_cast<TRENamedReferenceCode*>(c))
        return "ref<" + r->FGroupName + ">" + QString::number(r->FGroupIndex);
    if (auto* r = dynamic_cast<TREReferenceCode*>(c)) return "ref" + QString::number(r->FGroupIndex);
    if (auto* r = dynamic_cast<TREIfThenReferenceCode*>(c)) return "isset" + QString::number(r->FGroupIndex);
    if (auto* r = dynamic_cast<TREIfThenNamedReferenceCode*>(c)) return "isset<" + r->FGroupName + ">";
    if (auto* r = dynamic_cast<TREInSubReferenceCode*>(c)) return "inR" + QString::number(r->FGroupIndex);
    if (auto* r = dynamic_cast<TREInSubNameReferenceCode*>(c)) return "inR<" + r->FGroupName + ">";
    // Number, position and length in the pattern: callout 1 at position 3 with length 2 gives
    // "C1@3+2".
    if (auto* r = dynamic_cast<TRECalloutCode*>(c))
        return QStringLiteral("C%1@%2+%3")
            .arg(r->FData.CalloutNumber)
            .arg(r->FData.PatternPosition)
            .arg(r->FData.PatternLength);
    // A node type without a line above shows up as a question mark in the dump and does not stop
    // the test.
    return QStringLiteral("?");
}

// Only parses, so the dump shows the tree before any later stage. It is turned into text while the
// expression object still exists, and the returned string does not depend on the tree. A syntax
// error leaves as an exception.
QString Tree(const QString& Pattern, TREOptions Options, bool Real) {
    auto re = MakeRegExp(Pattern, Options, Real);
    TREParser p(re.get(), Pattern);
    p.Parse();
    return Dump(re->FCode);
}

QString CompileError(const QString& Pattern, TREOptions Options, bool Real) {
    try {
        // The dump itself is thrown away; only the exception matters here.
        Tree(Pattern, Options, Real);
    } catch (const EMRegExpCompile& e) {
        return e.Message;
    }
    // An empty string means that the pattern parsed without an error.
    return QString();
}

} // namespace regextest
