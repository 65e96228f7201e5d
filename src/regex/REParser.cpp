/*
 * Recursive descent from the lexer's tokens to a tree of codes owned by FRegExp. RegExpr splits
 * alternatives, Term joins factors, Factor applies a quantifier to what Primay reads, and the
 * group parsers call back into RegExpr or Term. A parse method finds its first token current in
 * FLex and leaves the token after its construct current; options pushed when a group opens are
 * popped by CloseGroup. Parse then works on the finished tree: it resolves names, checks for
 * endless recursion and marks the groups that references use. Code after an FLex->Error call
 * relies on that call not returning.
 */
#include "REParser.h"

#include <functional>
#include <set>

namespace {
const QString UnmatchedParen = QStringLiteral("%s ( がマッチしません");
} // namespace

TREParser::TREParser(TMRegExp* ARegExp, const QString& Expression)
    : FRegExp(ARegExp), FLex(std::make_unique<TRELex>(ARegExp, Expression)),
      IsRealRegEx(ARegExp->IsRealRegEx) {
    // One flag per group number, set when a reference uses that group. FJoinMatchGroupSize has to
    // equal the vector's size, because AddJoinMatchGroup and Parse test it instead of the vector.
    FJoinMatchGroup.assign(20, false);
    FJoinMatchGroupSize = 20;
}

TREParser::~TREParser() = default;

// FRegExp takes ownership; tree nodes link to each other by raw pointers, so a code must be
// registered here before it is put into the tree.
TRECode* TREParser::AddCode(std::unique_ptr<TRECode> Code) {
    return FRegExp->AddCode(std::move(Code));
}

TREBinCode* TREParser::NewBinCode(TREOperator AOp, TRECode* ALeft, TRECode* ARight, int AMin, int AMax) {
    return FRegExp->AddBinCode(std::make_unique<TREBinCode>(FRegExp, AOp, ALeft, ARight, AMin, AMax));
}

void TREParser::AddJoinMatchGroup(int Index) {
    if (Index >= FJoinMatchGroupSize) {
        // Grows by a quarter beyond the index, so that rising group numbers do not resize each
        // time: index 20 gives 20 + 5 + 1 = 26 flags.
        FJoinMatchGroupSize = Index + Index / 4 + 1;
        FJoinMatchGroup.resize(size_t(FJoinMatchGroupSize), false);
    }
    FJoinMatchGroup[size_t(Index)] = true;
}

bool TREParser::IsQuantifier() const {
    const TREToken t = FLex->FToken;
    return t == tkQuest || t == tkStar || t == tkPlus || t == tkBound;
}

void TREParser::Parse() {
    FCurrentGroup = FGroupLevel = FGroupCount = 0;
    FHasRecursion = FHasGoSub = FHasTailAnchor = FHasReference = false;
    FReferenceErrorList.clear();
    FGoSubErrorList.clear();
    FLex->GetToken();
    TRECode* root = RegExpr();
    // Stored before the checks below, because CheckRecursion walks FRegExp->FCode.
    FRegExp->FCode = root;
    // Term stops at "|", ")" or the end, and RegExpr consumes the "|". What is left over here is a
    // ")" that no group opened, as in "a)b".
    if (FLex->FToken != tkEnd) {
        if (FLex->FToken == tkRPar) FLex->Error(UnmatchedParen);
        FLex->Error(QStringLiteral("%s正規表現が正しく終了していません"));
    }
    TGroupCollection& groups = FRegExp->FGroups;
    // These references were read before their group was defined, so their index is filled in now.
    // The position was stored with the name so that an error still points at the reference.
    for (const TForwardRef& r : FReferenceErrorList) {
        if (r.Name.isEmpty())
            FRegExp->Error(QStringLiteral("bug?: not set reference group name on TREParser.Parse"));
        const int i = groups.IndexOfName(r.Name);
        if (i < 0)
            FLex->ErrorText(QStringLiteral("存在しないグループ名<%1>を参照しています").arg(r.Name),
                            r.Position);
        r.Code->SetGroupIndex(i);
        AddJoinMatchGroup(i);
    }
    for (const TForwardRef& r : FGoSubErrorList) {
        if (r.Name.isEmpty())
            FRegExp->Error(QStringLiteral("bug?: not set gosub group name TREParser.Parse"));
        const int i = groups.IndexOfName(r.Name);
        if (i < 0)
            FLex->ErrorText(QStringLiteral("存在しないグループ名<%1>を参照しています").arg(r.Name),
                            r.Position);
        // A reference may use a name that several groups share, but a call has to select one body
        // to run.
        if (groups.IsDuplicateGroupName(r.Name))
            FLex->ErrorText(
                QStringLiteral("多重定義されたグループ名<%1>の部分式は呼び出せません").arg(r.Name),
                r.Position);
        r.Node->FGroupIndex = i;
    }
    // Must come after the loop above, as it reads the FGroupIndex values stored there.
    CheckRecursion();
    // The flags may be fewer than the groups when the pattern has many groups and few references.
    if (FJoinMatchGroupSize < FGroupCount + 1) {
        FJoinMatchGroupSize = FGroupCount + 1;
        FJoinMatchGroup.resize(size_t(FJoinMatchGroupSize), false);
    }
    // Group 0, the whole match, is left out; FHasReference is set only when a group that exists is
    // referenced.
    for (int i = 1; i < groups.Count() && i < FJoinMatchGroupSize; ++i) {
        if (FJoinMatchGroup[size_t(i)]) {
            groups[i].FJoinMatch = true;
            FHasReference = true;
        }
    }
}

// Builds a left-leaning tree: "a|b|c" becomes (a|b)|c, so the order of the alternatives is kept
// from left to right.
TRECode* TREParser::RegExpr() {
    TRECode* left = Term();
    while (FLex->FToken == tkUnion) {
        FLex->GetToken();
        TRECode* right = Term();
        left = NewBinCode(opUnion, left, right);
    }
    return left;
}

TRECode* TREParser::Term() {
    const auto ends = [&] {
        const TREToken t = FLex->FToken;
        return t == tkEnd || t == tkUnion || t == tkRPar;
    };
    // An empty alternative becomes a node of its own, so "a|" has a right side and opUnion does
    // not get a null one from here.
    if (ends()) return NewBinCode(opEmply, nullptr, nullptr);
    TRECode* left = Factor();
    // "|" and ")" are left current for the caller, which decides whether another alternative
    // follows or a group closes.
    while (!ends())
        left = NewBinCode(opConcat, left, Factor());
    return left;
}

TRECode* TREParser::Factor() {
    // Catches a quantifier at the start of an alternative, as in "*a" or "a|*", before Primay sees
    // it.
    if (IsQuantifier()) FLex->Error(QStringLiteral("%s繰り返す対象がありません"));
    TRECode* code = Primay();
    if (!code) FLex->Error(QStringLiteral("%s認識できない正規表現です"));
    if (!IsQuantifier()) return code;

    // The quantifier and its counts are copied now, because the GetToken below moves the lexer on
    // to a possible suffix.
    const TREToken q = FLex->FToken;
    const int n = FLex->FMin, m = FLex->FMax;
    TRECode* callout = nullptr;
    // Built before GetToken too, since its position and length describe the quantifier token
    // itself.
    if (FLex->FOptions.Contains(TREOption::roAutoCallout))
        callout = AddCode(
            std::make_unique<TRECalloutCode>(FRegExp, 255, FLex->TokenStartPosition(), FLex->TokenLength()));
    CheckAheadMatch(code);
    CheckEmptyLoop(code);
    FLex->GetToken();
    TRELoopKind kind = lkGreedy;
    // A "?" after the quantifier makes it lazy, a "+" possessive: "a+?" and "a++". Without this
    // step the suffix would be taken for a second quantifier.
    if (FLex->FToken == tkQuest) {
        kind = lkReluctant;
        FLex->GetToken();
    } else if (FLex->FToken == tkPlus) {
        kind = lkPossessive;
        FLex->GetToken();
    }
    // Leaf codes with a greedy or possessive repeat get the compact opStar, opPlus or opBound;
    // everything else becomes opLoop. So "a*" is opStar, while "(ab)*" and "a*?" are opLoop. With
    // automatic callouts Primay returns a concatenation, which is no leaf, so those repeats are
    // opLoop too.
    const bool leaf = dynamic_cast<TREBinCode*>(code) == nullptr;
    const bool simple = leaf && (kind == lkGreedy || kind == lkPossessive);
    TRELoopKind matchKind = kind;
    // A repeated "." steps one character at a time, possessive or not, as "\X" steps one sequence.
    if (simple && dynamic_cast<TREAnyCharCode*>(code)) matchKind = lkAny;
    if (simple && dynamic_cast<TRECombiningSequence*>(code)) matchKind = lkCombiningSequence;
    TREBinCode* node;
    switch (q) {
    case tkStar:
        node = NewBinCode(simple ? opStar : opLoop, code, nullptr, 0, 32767);
        break;
    case tkPlus:
        node = NewBinCode(simple ? opPlus : opLoop, code, nullptr, 1, 32767);
        break;
    case tkQuest:
        // "?" is a loop of 0 to 1 rounds even for a leaf.
        node = NewBinCode(opLoop, code, nullptr, 0, 1);
        break;
    default:
        node = NewBinCode(simple ? opBound : opLoop, code, nullptr, n, m);
        break;
    }
    // The special kinds belong to the compact repeats only. For ".?" matchKind is lkAny, but the
    // node is opLoop and therefore gets lkGreedy.
    node->FMatchKind = node->FOp == opLoop ? kind : matchKind;
    // The callout for the quantifier stands before the whole repeat, so it is not repeated with
    // it.
    return callout ? NewBinCode(opConcat, callout, node) : node;
}

TRECode* TREParser::Primay() {
    if (!FLex->FOptions.Contains(TREOption::roAutoCallout)) return PrimayItem();
    // Position and length are read before PrimayItem moves the lexer on.
    const int pos = FLex->TokenStartPosition();
    const int len = FLex->TokenLength();
    auto* callout =
        static_cast<TRECalloutCode*>(AddCode(std::make_unique<TRECalloutCode>(FRegExp, 255, pos, len)));
    const char16_t* start = FLex->FTokenStartP;
    const bool isChar = FLex->FToken == tkChar;
    TRECode* item = PrimayItem();
    if (!item) return nullptr;
    // PrimayItem may join several character tokens into one literal, so the length is measured
    // again afterwards: for "abc" it grows from one token to 3.
    if (isChar) callout->FData.PatternLength = static_cast<int>(FLex->FTokenStartP - start);
    return NewBinCode(opConcat, callout, item);
}

TRECode* TREParser::PrimayItem() {
    TRELex& lex = *FLex;
    // A copy, because the nodes built below need the options in force at the item's first token.
    const TREOptions opts = lex.FOptions;
    TRECode* code = nullptr;
    switch (lex.FToken) {
    case tkChar: {
        UCharArray chars{lex.FWChar};
        lex.GetToken();
        // Joins characters into one literal while the options stay the same. For "abc*" it
        // collects a and b, then sees the star after c, pushes c back and returns "ab", so the
        // star repeats c alone.
        while (lex.FToken == tkChar && lex.FOptions == opts) {
            const UCChar c = lex.FWChar;
            lex.GetToken();
            if (IsQuantifier()) {
                lex.PushToken(); // the character belongs to the quantifier
                break;
            }
            chars.push_back(c);
        }
        return chars.size() == 1 ? NewLiteralCode(chars[0]) : NewLiteralCode(chars);
    }
    case tkDot:
        code = AddCode(std::make_unique<TREAnyCharCode>(FRegExp, opts));
        break;
    case tkExceptEOL:
        // Gets an empty option set, so none of the pattern's options change what it matches,
        // unlike tkDot.
        code = AddCode(std::make_unique<TREAnyCharCode>(FRegExp, TREOptions{}));
        break;
    case tkLHead:
        code = AddCode(std::make_unique<TRELineHeadCode>(FRegExp, opts));
        break;
    case tkLTail:
        code = AddCode(std::make_unique<TRELineTailCode>(FRegExp, opts));
        FHasTailAnchor = true;
        break;
    case tkTHead:
        code = AddCode(std::make_unique<TRETextHeadCode>(FRegExp, opts));
        break;
    case tkTTail:
        code = AddCode(std::make_unique<TRETextTailCode>(FRegExp, opts));
        FHasTailAnchor = true;
        break;
    case tkTTailEnd:
        code = AddCode(std::make_unique<TRETextEndCode>(FRegExp, opts));
        FHasTailAnchor = true;
        break;
    case tkWordBoundary:
    case tkNEWordBoundary:
        code = AddCode(std::make_unique<TREBoundaryCode>(FRegExp, opts, lex.FToken == tkNEWordBoundary));
        break;
    case tkWordChar:
    case tkNEWordChar:
        code = AddCode(std::make_unique<TREWordCharCode>(FRegExp, opts, lex.FToken == tkNEWordChar));
        break;
    case tkDigitChar:
    case tkNEDigitChar:
        code = AddCode(std::make_unique<TREDigitCharCode>(FRegExp, opts, lex.FToken == tkNEDigitChar));
        break;
    case tkSpaceChar:
    case tkNESpaceChar:
        code = AddCode(std::make_unique<TRESpaceCharCode>(FRegExp, opts, lex.FToken == tkNESpaceChar));
        break;
    case tkHorizontalSpaceChar:
    case tkNEHorizontalSpaceChar:
        code = AddCode(
            std::make_unique<TREHorizontalSpaceCharCode>(FRegExp, lex.FToken == tkNEHorizontalSpaceChar));
        break;
    case tkVerticalSpaceChar:
    case tkNEVerticalSpaceChar:
        code =
            AddCode(std::make_unique<TREVerticalSpaceCharCode>(FRegExp, lex.FToken == tkNEVerticalSpaceChar));
        break;
    case tkLineBreak:
        code = AddCode(std::make_unique<TRELineBreakCharCode>(FRegExp, opts));
        break;
    case tkCombiningSequence:
        code = AddCode(std::make_unique<TRECombiningSequence>(FRegExp, opts));
        break;
    case tkGlobalPos:
        code = AddCode(std::make_unique<TREGlobalPosCode>(FRegExp, opts));
        break;
    case tkProperty:
    case tkNEProperty:
        code = AddCode(
            std::make_unique<TREPropertyCode>(FRegExp, lex.FUniodeProperty, lex.FToken == tkNEProperty));
        break;
    case tkPosixCharProperty:
    case tkNEPosixCharProperty:
        code = AddCode(std::make_unique<TREPosixCharPropertyCode>(FRegExp, lex.FPosixClass,
                                                                  lex.FToken == tkNEPosixCharProperty));
        break;
    // NewCharClassCode reads on past the closing bracket itself, hence the direct return.
    case tkCharClassFirst:
    case tkNegativeCharClassFirst:
        return NewCharClassCode(lex.FToken == tkNegativeCharClassFirst);
    case tkEmpty:
        code = NewBinCode(opEmply, nullptr, nullptr);
        break;
    case tkGroupBegin:
        return ParseGroup();
    case tkLPar:
    case tkLParWithOption: {
        // The outer options are pushed before UpdateOptions changes them, and the first token
        // inside is read after that, so it is already lexed under the new ones.
        lex.PushOptions();
        if (lex.FToken == tkLParWithOption) lex.UpdateOptions();
        lex.GetToken();
        TRECode* body = RegExpr();
        CloseGroup();
        // Parentheses without a group number leave no node: the body is returned as it is, and a
        // repeated single character inside them is still a leaf for Factor.
        return body;
    }
    case tkOption:
        // The options hold to the end of the enclosing group, but "|" still parts its alternatives:
        // "ID:(?i)abc|NAME:xyz" finds "name:XYZ" without an "ID:" before it.
        lex.UpdateOptions();
        if (FGroupLevel == 0) FRegExp->FOptions = lex.FOptions;
        lex.GetToken();
        // With nothing after the option Term returns an opEmply node, so Factor does not take a
        // trailing option for an unknown item.
        return Term();
    case tkNoBackTrack:
    case tkAheadMatch:
    case tkAheadNoMatch:
    case tkBehindMatch:
    case tkBehindNoMatch: {
        // Kept in a variable, because RegExpr replaces lex.FToken before the operator is used.
        const TREToken t = lex.FToken;
        const TREOperator op = t == tkNoBackTrack    ? opNoBackTrack
                               : t == tkAheadMatch   ? opAheadMatch
                               : t == tkAheadNoMatch ? opAheadNoMatch
                               : t == tkBehindMatch  ? opBehindMatch
                                                     : opBehindNoMatch;
        lex.PushOptions();
        lex.GetToken();
        TRECode* body = RegExpr();
        if (lex.FToken != tkRPar) lex.Error(UnmatchedParen);
        if (op == opBehindMatch || op == opBehindNoMatch) CheckVariableLength(body);
        CloseGroup();
        return NewBinCode(op, body, nullptr);
    }
    case tkKeepPattern:
        // Like an option, \K reaches to the end of its own alternative: each of
        // "price: \K\d+|cost: \K\d+" finds its number alone.
        lex.GetToken();
        return NewBinCode(opKeepPattern, Term(), nullptr);
    case tkReference:
    case tkReferenceRelative:
    case tkNamedReference:
        return ParseReference();
    case tkGoSub:
    case tkGoSubRelative:
    case tkGoSubName:
        return ParseGoSub();
    case tkIfMatch:
    case tkIfMatchRef:
    case tkInSubRef:
    case tkDefine:
        return ParseConditional();
    case tkBranchReset:
        return ParseBranchReset();
    case tkFail:
        code = NewBinCode(opFail, nullptr, nullptr);
        break;
    case tkCallout:
        code = AddCode(std::make_unique<TRECalloutCode>(FRegExp, lex.FMin, lex.CurrentPosition(), 1));
        break;
    case tkbcPrune:
    case tkbcSkip:
    case tkbcThen:
    case tkbcCommit:
    case tkbcMark:
    case tkbcAccept:
        return ParseVerb();
    default:
        // Nothing can begin with this token. It is not consumed, and the callers turn the null
        // into an error.
        return nullptr;
    }
    // The cases that break out of the switch still stand on their own token; those that return
    // directly have already moved past theirs.
    lex.GetToken();
    return code;
}

void TREParser::CloseGroup() {
    if (FLex->FToken != tkRPar) FLex->Error(UnmatchedParen);
    // Popped before the next token is read, so the text after ")" is lexed under the outer
    // options: in "(?i:a)b" the b is not affected by the i.
    FLex->PopOptions();
    FLex->GetToken();
}

TRECode* TREParser::ParseGroup() {
    TRELex& lex = *FLex;
    lex.PushOptions();
    // The number is given at the opening parenthesis, so an outer group comes before the groups
    // inside it: in "((a)b)" the outer one is 1 and the inner one 2.
    ++FGroupCount;
    ++FGroupLevel;
    FGroupStack.push_back(FCurrentGroup);
    FCurrentGroup = FGroupCount;
    // Copied before the body is parsed, as a named group inside would overwrite the lexer's field.
    const QString name = lex.FGroupName;
    TGroupCollection& groups = FRegExp->FGroups;
    int index;
    // Count includes group 0. For the first group Count is 1 and FGroupCount 1, so a group is
    // added. In the second alternative of a branch reset Count is already 2 for number 1, so the
    // existing group is used.
    if (groups.Count() <= FGroupCount) {
        index = groups.Add(name);
    } else {
        // A number used again inside a branch reset: the name becomes another name of that group.
        index = FGroupCount;
        if (!name.isEmpty() && !groups.NameExists(name)) groups.AddGroupName(name, index);
    }
    // A position in the pattern text; CheckRecursion reports its error there.
    groups[index].FSubExp = lex.CurrentPosition() - 1;
    lex.GetToken();
    TRECode* body = RegExpr();
    if (lex.FToken != tkRPar) lex.Error(UnmatchedParen);
    FCurrentGroup = FGroupStack.back();
    FGroupStack.pop_back();
    --FGroupLevel;
    TREBinCode* node = NewBinCode(opGroup, body, nullptr);
    node->FGroupIndex = index;
    node->FGroupName = name;
    CloseGroup();
    return node;
}

TRECode* TREParser::ParseBranchReset() {
    TRELex& lex = *FLex;
    lex.PushOptions();
    // Every alternative starts numbering from this count again. In "(?|(a)(b)|(c))(d)" the first
    // reaches 2, the second goes back to 0 and reaches 1, highest stays 2, and d becomes group 3.
    // Term is called directly instead of RegExpr because the count has to be reset between
    // alternatives.
    const int saved = FGroupCount;
    lex.GetToken();
    TRECode* node = Term();
    int highest = FGroupCount;
    while (lex.FToken == tkUnion) {
        lex.GetToken();
        FGroupCount = saved;
        node = NewBinCode(opUnion, node, Term());
        highest = std::max(highest, FGroupCount);
    }
    // The next group after the reset takes the number after the highest reached in any alternative.
    FGroupCount = highest;
    CloseGroup();
    return node;
}

TRECode* TREParser::ParseConditional() {
    TRELex& lex = *FLex;
    const TREToken t = lex.FToken;
    // Undone by CloseGroup on both ways out, the define branch and the common end.
    lex.PushOptions();
    TRECode* condition = nullptr;
    switch (t) {
    case tkIfMatchRef:
        // FMin holds the group number; 0 means that the condition names its group instead.
        if (lex.FMin != 0)
            condition = AddCode(std::make_unique<TREIfThenReferenceCode>(FRegExp, lex.FMin));
        else
            condition = AddCode(std::make_unique<TREIfThenNamedReferenceCode>(FRegExp, lex.FGroupName));
        lex.GetToken();
        break;
    case tkInSubRef:
        if (!lex.FGroupName.isEmpty())
            condition = AddCode(std::make_unique<TREInSubNameReferenceCode>(FRegExp, lex.FGroupName));
        else
            condition = AddCode(std::make_unique<TREInSubReferenceCode>(FRegExp, lex.FMin));
        lex.GetToken();
        break;
    case tkIfMatch: {
        lex.GetToken();
        const TREToken c = lex.FToken;
        if (c != tkAheadMatch && c != tkAheadNoMatch && c != tkBehindMatch && c != tkBehindNoMatch &&
            c != tkCallout)
            lex.Error(QStringLiteral("%s条件式が不正です"));
        // PrimayItem is called directly, so the condition takes no quantifier and gets no
        // automatic callout around it. A lookaround reads its own closing parenthesis, and the yes
        // branch follows at once.
        condition = PrimayItem();
        if (!condition) lex.Error(QStringLiteral("%s条件式が不正です"));
        break;
    }
    default: { // tkDefine
        lex.GetToken();
        // The body is a single alternative. It goes into the FLeft of an opIfThen node below
        // opDefine, where CheckRecursion still finds the groups defined in it.
        TRECode* body = Term();
        if (lex.FToken == tkUnion) lex.Error(QStringLiteral("条件構文の分岐が多すぎます"));
        CloseGroup();
        return NewBinCode(opDefine, NewBinCode(opIfThen, body, nullptr), nullptr);
    }
    }
    TRECode* yes = Term();
    // Stays null when there is no "|", which CheckRecursion reads as a branch that matches empty
    // text.
    TRECode* no = nullptr;
    if (lex.FToken == tkUnion) {
        lex.GetToken();
        no = Term();
        if (lex.FToken == tkUnion) lex.Error(QStringLiteral("条件構文の分岐が多すぎます"));
    }
    CloseGroup();
    return NewBinCode(opIfMatch, condition, NewBinCode(opIfThen, yes, no));
}

TRECode* TREParser::ParseReference() {
    TRELex& lex = *FLex;
    const TREOptions opts = lex.FOptions;
    TRECode* code;
    if (lex.FToken == tkNamedReference) {
        const QString name = lex.FGroupName;
        const int i = FRegExp->FGroups.IndexOfName(name);
        auto* ref = static_cast<TRENamedReferenceCode*>(
            AddCode(std::make_unique<TRENamedReferenceCode>(FRegExp, name, i, opts)));
        // A group already defined is marked at once. Otherwise the index is -1, and Parse resolves
        // the name when all groups are known.
        if (i >= 0)
            AddJoinMatchGroup(i);
        else
            FReferenceErrorList.push_back({name, lex.GetCompileErrorPos(), ref, nullptr});
        code = ref;
    } else {
        if (opts.Contains(TREOption::roNamedGroupOnly))
            lex.ErrorAtPos(QStringLiteral("%sグループ番号では参照できません。グループ名を使ってください"));
        int n = lex.FMin;
        if (lex.FToken == tkReferenceRelative) {
            // Negative numbers count back from the group opened last: with FGroupCount 3, -1 is
            // group 3, -3 is group 1, and -4 is refused. Positive ones count forward, so 1 means
            // group 4.
            if (n < 0) {
                if (-n > FGroupCount)
                    lex.ErrorText(QStringLiteral("グループ番号<%1>は参照できません").arg(n),
                                  lex.GetCompileErrorPos());
                n = FGroupCount + n + 1;
            } else {
                n = FGroupCount + n;
            }
        } else if (n > lex.FGroupCount) {
            lex.ErrorText(QStringLiteral("グループ番号<%1>は参照できません").arg(n),
                          lex.GetCompileErrorPos());
        }
        if (n < 1 || n > 65535)
            lex.ErrorText(QStringLiteral("グループ番号<%1>は範囲を越えています").arg(n),
                          lex.GetCompileErrorPos());
        code = AddCode(std::make_unique<TREReferenceCode>(FRegExp, n, opts));
        AddJoinMatchGroup(n);
    }
    lex.GetToken();
    return code;
}

TRECode* TREParser::ParseGoSub() {
    TRELex& lex = *FLex;
    TREBinCode* node = NewBinCode(opGoSub, nullptr, nullptr);
    FHasGoSub = true;
    if (lex.FToken == tkGoSubName) {
        const QString name = lex.FGroupName;
        node->FGroupName = name;
        const int i = FRegExp->FGroups.IndexOfName(name);
        // May be -1 for a group defined later; Parse sets the index again for every call by name.
        node->FGroupIndex = i;
        // Names are checked (and duplicates refused) once every group is known.
        FGoSubErrorList.push_back({name, lex.GetCompileErrorPos(), nullptr, node});
        FHasRecursion = i >= 0 && FGroupLevel >= i;
    } else {
        if (lex.FOptions.Contains(TREOption::roNamedGroupOnly))
            lex.ErrorAtPos(QStringLiteral("%sグループ番号では参照できません。グループ名を使ってください"));
        int n = lex.FMin;
        if (lex.FToken == tkGoSubRelative) {
            const int rel = n;
            // With FGroupCount 2, +1 calls group 3 and -1 calls group 2, the one opened last.
            n = rel > 0 ? FGroupCount + rel : FGroupCount + rel + 1;
            if (n < 1)
                lex.ErrorText(QStringLiteral("グループ番号<%1>は範囲を越えています").arg(rel),
                              lex.GetCompileErrorPos());
        }
        // Unlike in ParseReference, 0 is allowed here: it calls the whole pattern.
        if (n < 0 || n > 65535)
            lex.ErrorText(QStringLiteral("グループ番号<%1>は範囲を越えています").arg(n),
                          lex.GetCompileErrorPos());
        node->FGroupIndex = n;
        FHasRecursion = !FHasRecursion && FGroupLevel == n;
    }
    lex.GetToken();
    return node;
}

TRECode* TREParser::ParseVerb() {
    TRELex& lex = *FLex;
    const TREToken t = lex.FToken;
    TREBinCode* node;
    if (t == tkbcAccept) {
        node = NewBinCode(opAccept, nullptr, nullptr);
    } else {
        const TREOperator op = t == tkbcPrune    ? opPrune
                               : t == tkbcSkip   ? opSkip
                               : t == tkbcThen   ? opThen
                               : t == tkbcCommit ? opCommint
                                                 : opMark;
        node = NewBinCode(op, nullptr, nullptr);
        const QString name = lex.FGroupName;
        // For a verb FGroupIndex is an index into FVerbNames, not a group number, and -1 means no
        // name. A mark always gets an entry, even for an empty name.
        node->FGroupIndex = -1;
        if (op == opMark || !name.isEmpty()) {
            // Verbs with the same name share one entry, so names can be compared by index.
            int i = static_cast<int>(FRegExp->FVerbNames.indexOf(name));
            if (i < 0) {
                FRegExp->FVerbNames.append(name);
                i = static_cast<int>(FRegExp->FVerbNames.size()) - 1;
            }
            node->FGroupIndex = i;
        }
    }
    lex.GetToken();
    return node;
}

TRECode* TREParser::NewLiteralCode(const QString& Str) {
    const TREOptions opts = FLex->FOptions;
    // Folding needs the general literal code; the two classes below are chosen only when none of
    // the three options is set.
    if (opts.Contains(TREOption::roIgnoreCase) || opts.Contains(TREOption::roIgnoreWidth) ||
        opts.Contains(TREOption::roIgnoreKana))
        return AddCode(std::make_unique<TRELiteralCode>(FRegExp, Str, opts));
    // QString::size counts UTF-16 units, so one character beyond U+FFFF has size 2 and goes to the
    // class for longer text.
    if (Str.size() == 1) return AddCode(std::make_unique<TRELiteralSingleCode>(FRegExp, Str, opts));
    return AddCode(std::make_unique<TRELiteralSimpleCode>(FRegExp, Str, opts));
}

TRECode* TREParser::NewLiteralCode(const UCharArray& Str) {
    return NewLiteralCode(UCharArrayToString(Str));
}

TRECode* TREParser::NewLiteralCode(UCChar Ch) {
    QString s;
    AppendUChar(s, Ch);
    return NewLiteralCode(s);
}

TRECode* TREParser::NewCharClassCode(bool Negative) {
    TRELex& lex = *FLex;
    const TREOptions opts = lex.FOptions;
    // The class is gathered in a temporary object; Build copies it into the owner's list.
    auto cls = std::make_unique<TRECharClassCode>(FRegExp, Negative, opts);
    lex.GetToken();
    // True until one member has been read; it makes an empty class an error.
    bool first = true;
    for (;; first = false) {
        const TREToken t = lex.FToken;
        switch (t) {
        case tkChar:
            cls->Add(lex.FWChar);
            break;
        case tkRangeChar:
            cls->Add(lex.FStartWChar, lex.FLastWChar);
            break;
        case tkWordChar:
        case tkNEWordChar:
            cls->Add(std::make_unique<TREWordCharCode>(FRegExp, opts, t == tkNEWordChar));
            break;
        case tkDigitChar:
        case tkNEDigitChar:
            cls->Add(std::make_unique<TREDigitCharCode>(FRegExp, opts, t == tkNEDigitChar));
            break;
        case tkSpaceChar:
        case tkNESpaceChar:
            cls->Add(std::make_unique<TRESpaceCharCode>(FRegExp, opts, t == tkNESpaceChar));
            break;
        case tkHorizontalSpaceChar:
        case tkNEHorizontalSpaceChar:
            cls->Add(std::make_unique<TREHorizontalSpaceCharCode>(FRegExp, t == tkNEHorizontalSpaceChar));
            break;
        case tkVerticalSpaceChar:
        case tkNEVerticalSpaceChar:
            cls->Add(std::make_unique<TREVerticalSpaceCharCode>(FRegExp, t == tkNEVerticalSpaceChar));
            break;
        case tkPosixBracket:
        case tkNEPosixBracket:
            cls->Add(std::make_unique<TREPosixCharClassCode>(FRegExp, lex.FPosixClass, opts,
                                                             t == tkNEPosixBracket));
            break;
        case tkProperty:
        case tkNEProperty:
            cls->Add(std::make_unique<TREPropertyCode>(FRegExp, lex.FUniodeProperty, t == tkNEProperty));
            break;
        case tkPosixCharProperty:
        case tkNEPosixCharProperty:
            cls->Add(std::make_unique<TREPosixCharPropertyCode>(FRegExp, lex.FPosixClass,
                                                                t == tkNEPosixCharProperty));
            break;
        case tkCharClassEnd:
            // This break leaves the switch only; the test after the switch ends the loop. As the
            // first token, the class end falls through to the error instead.
            if (!first) break;
            [[fallthrough]];
        default:
            if (first) lex.Error(QStringLiteral("%s不正な文字クラスです"));
            lex.Error(QStringLiteral("%s [ がマッチしません"));
        }
        if (t == tkCharClassEnd) break;
        lex.GetToken();
    }
    lex.GetToken();
    // A class of one character, such as "[a]", becomes a literal, which the search optimiser can
    // use as lead or anchor text. A negated class cannot take this way.
    if (!Negative && cls->FCharCount == 1 && cls->FCharSetList.empty()) return NewLiteralCode(cls->FWChar);
    // Left after this line is a class made of exactly one set and no characters; that set can
    // stand alone.
    if (cls->FCharCount > 0 || cls->FCharSetList.size() != 1) return cls->Build();
    // Moved out of the temporary class, which is destroyed on return.
    std::unique_ptr<TRECharSetCode> set = std::move(cls->FCharSetList[0]);
    // Two negations cancel out: "[^\d]" gives false != true, so true, and "[^\D]" gives true !=
    // true, so false, the same as "\d".
    set->FNegative = set->FNegative != Negative;
    return AddCode(std::move(set));
}

// Looks at the quantifier's direct operand alone; a capturing group around the lookahead is an
// opGroup node and passes.
void TREParser::CheckAheadMatch(TRECode* ACode) {
    auto* b = dynamic_cast<TREBinCode*>(ACode);
    if (b && (b->FOp == opAheadMatch || b->FOp == opAheadNoMatch))
        FLex->Error(QStringLiteral("先読みでの繰り返しは指定できません"));
}

void TREParser::CheckEmptyLoop(TRECode* ACode) {
    if (dynamic_cast<TREBoundaryCode*>(ACode) || dynamic_cast<TRETextHeadCode*>(ACode) ||
        dynamic_cast<TRETextTailCode*>(ACode) || dynamic_cast<TRETextEndCode*>(ACode))
        FLex->Error(QStringLiteral("%s長さゼロの繰り返しはできません"));
}

// Refuses any repeat in a lookbehind body, even one with equal bounds such as "a{2}", and any leaf
// whose length varies. Alternatives are checked one by one and not against each other, so "a|bc"
// passes.
void TREParser::CheckVariableLength(TRECode* ACode) {
    // Nodes such as groups have no right side, so null is normal here.
    if (!ACode) return;
    if (auto* b = dynamic_cast<TREBinCode*>(ACode)) {
        if (b->FOp == opPlus || b->FOp == opStar || b->FOp == opBound || b->FOp == opLoop)
            FLex->Error(QStringLiteral("%s戻り読み内で可変長文字列は使えません"));
        CheckVariableLength(b->FLeft);
        CheckVariableLength(b->FRight);
        return;
    }
    if (ACode->IsVariable()) FLex->Error(QStringLiteral("%s戻り読み内で可変長文字列は使えません"));
}

void TREParser::CheckRecursion() {
    if (!FHasGoSub) return;
    // Every group (0 = the whole pattern) and the calls it can make before consuming anything; a cycle
    // among those calls would recurse for ever. Calls under a recursion condition, (?(R)...), are guarded.
    const int count = FRegExp->FGroups.Count();
    std::vector<TREBinCode*> bodies(size_t(count), nullptr);
    std::function<void(TRECode*)> collect = [&](TRECode* c) {
        auto* b = dynamic_cast<TREBinCode*>(c);
        if (!b) return;
        // The first body found for a number is kept; a branch reset can give several groups the
        // same one.
        if (b->FOp == opGroup && b->FGroupIndex > 0 && b->FGroupIndex < count &&
            !bodies[size_t(b->FGroupIndex)])
            bodies[size_t(b->FGroupIndex)] = b;
        collect(b->FLeft);
        collect(b->FRight);
    };
    collect(FRegExp->FCode);

    std::vector<char> groupNullable(size_t(count), 0);
    // Whether c may match without consuming anything. In doubt it answers true, which can only add
    // calls to the check, not hide one.
    std::function<bool(TRECode*)> nullable = [&](TRECode* c) -> bool {
        if (!c) return true;
        auto* b = dynamic_cast<TREBinCode*>(c);
        if (!b) {
            // The referenced group may have matched empty text, so the reference counts as
            // possibly empty whatever its own length says.
            if (dynamic_cast<TREReferenceCode*>(c)) return true;
            return c->GetCharLength().Min == 0;
        }
        switch (b->FOp) {
        case opEmply:
            return true;
        case opConcat:
            return nullable(b->FLeft) && nullable(b->FRight);
        case opUnion:
            return nullable(b->FLeft) || nullable(b->FRight);
        case opGroup:
        case opNoBackTrack:
        case opKeepPattern:
            return nullable(b->FLeft);
        case opStar:
            return true;
        case opPlus:
        case opBound:
        case opLoop:
            // With a minimum of 0 the body can be left out; otherwise the repeat is empty only if
            // its body can be.
            return b->FMin == 0 || nullable(b->FLeft);
        case opAheadMatch:
        case opAheadNoMatch:
        case opBehindMatch:
        case opBehindNoMatch:
        case opDefine:
            return true;
        case opGoSub:
            // Uses what is known about the called group so far, which is why the loop below
            // repeats until nothing changes.
            if (b->FGroupIndex == 0) return groupNullable[0] != 0;
            return b->FGroupIndex > 0 && b->FGroupIndex < count && groupNullable[size_t(b->FGroupIndex)];
        case opIfMatch: {
            auto* then = static_cast<TREBinCode*>(b->FRight);
            return nullable(then->FLeft) || nullable(then->FRight);
        }
        case opFail:
        case opAccept:
            // Nothing after a fail or an accept is reached from here, so the calls that follow
            // must not be counted.
            return false;
        default:
            return true;
        }
    };
    // Least fixed point of the groups' nullability.
    for (bool changed = true; changed;) {
        changed = false;
        for (int g = 0; g < count; ++g) {
            TRECode* body =
                g == 0 ? FRegExp->FCode : (bodies[size_t(g)] ? bodies[size_t(g)]->FLeft : nullptr);
            if (!groupNullable[size_t(g)] && (g == 0 || bodies[size_t(g)]) && nullable(body)) {
                groupNullable[size_t(g)] = 1;
                changed = true;
            }
        }
    }
    // Gathers into out the groups that c can call while still at its starting position.
    std::function<void(TRECode*, std::set<int>&)> leftCalls = [&](TRECode* c, std::set<int>& out) {
        auto* b = dynamic_cast<TREBinCode*>(c);
        if (!b) return;
        switch (b->FOp) {
        case opGoSub:
            out.insert(b->FGroupIndex);
            return;
        case opConcat:
            leftCalls(b->FLeft, out);
            // The right side matters only if the left can be empty: "a(?1)" adds nothing, "a*(?1)"
            // adds group 1.
            if (nullable(b->FLeft)) leftCalls(b->FRight, out);
            return;
        case opUnion:
            leftCalls(b->FLeft, out);
            leftCalls(b->FRight, out);
            return;
        case opIfMatch: {
            if (dynamic_cast<TREInSubReferenceCode*>(b->FLeft) ||
                dynamic_cast<TREInSubNameReferenceCode*>(b->FLeft))
                return;
            leftCalls(b->FLeft, out);
            auto* then = static_cast<TREBinCode*>(b->FRight);
            leftCalls(then->FLeft, out);
            leftCalls(then->FRight, out);
            return;
        }
        case opDefine:
            // A define body does not run where it stands. Its groups are in bodies and are
            // followed when something calls them.
            return;
        default:
            // Groups, repeats and lookarounds: their content starts at the same position, so its
            // calls count for the enclosing group too.
            leftCalls(b->FLeft, out);
            return;
        }
    };
    std::vector<std::set<int>> edges(static_cast<size_t>(count));
    for (int g = 0; g < count; ++g) {
        if (g == 0)
            leftCalls(FRegExp->FCode, edges[0]);
        else if (bodies[size_t(g)])
            leftCalls(bodies[size_t(g)]->FLeft, edges[size_t(g)]);
    }
    // A group reaching itself through calls made before consuming anything.
    for (int g = 0; g < count; ++g) {
        // A search over the call edges from g. g itself is not marked as seen, so coming back to
        // it is noticed: "(a|(?1)b)" has the edge 1 to 1 and is refused, while in "(a(?1)?b)" the
        // a is consumed first and there is no edge.
        std::vector<char> seen(size_t(count), 0);
        std::vector<int> stack(edges[size_t(g)].begin(), edges[size_t(g)].end());
        while (!stack.empty()) {
            const int h = stack.back();
            stack.pop_back();
            // Numbers without a group are passed over, and seen keeps cycles that do not contain g
            // from running for ever.
            if (h < 0 || h >= count || seen[size_t(h)]) continue;
            if (h == g) {
                const TGroup& grp = FRegExp->FGroups[g];
                // The message quotes the group's own text, or the whole expression when the
                // pattern calls itself.
                const QString text = g == 0 ? FRegExp->FExpression : grp.SubExpression();
                const int pos = g == 0 ? 1 : grp.FSubExp;
                QString msg = QStringLiteral("%s終了しないかもしない再帰があります");
                msg.replace(QLatin1String("%s"), text.isEmpty() ? text : text + QStringLiteral("..."));
                FLex->ErrorText(msg, pos);
            }
            seen[size_t(h)] = 1;
            stack.insert(stack.end(), edges[size_t(h)].begin(), edges[size_t(h)].end());
        }
    }
}
