/*
 * Drives a regular expression from pattern text to match, replacement and split results. Changing
 * the expression or options only marks the pattern as uncompiled; Compile then parses it, builds
 * the NFA and prepares the match engine on the next search. Searches go through MatchCore, which
 * records the bounds that ExecNext resumes from, while Substitute, Replace and Split read the
 * matched text from FGroups. Bounds and groups are raw pointers into FInputString, so they hold
 * only until the next SetInputString. ExecPos needs an input set beforehand, and ExecNext a
 * compiled pattern.
 */
#include "M_MRegExp.h"

#include "RECodes.h"
#include "REParser.h"
#include "RENFA.h"
#include "REMatchEngine.h"

#include <algorithm>

// Like the other line-break tests, returns the length of the break at P in UTF-16 units, or 0 for
// none, and reads nothing at or past PEnd. The single character 0x7F counts as a break too;
// DecodeEscape produces it from the escape pair \r\n.
int IsAnyCRLF(const char16_t* P, const char16_t* PEnd) {
    if (P >= PEnd) return 0;
    switch (*P) {
    case 0x0A:
    case 0x7F:
        return 1;
    case 0x0D:
        // A CR in the last position gives 1, because P[1] would lie outside the text; CR followed
        // by LF is one break of length 2.
        return P + 1 < PEnd && P[1] == 0x0A ? 2 : 1;
    default:
        return 0;
    }
}

int IsLF(const char16_t* P, const char16_t* PEnd) {
    return P < PEnd && *P == 0x0A ? 1 : 0;
}

int IsCR(const char16_t* P, const char16_t* PEnd) {
    return P < PEnd && *P == 0x0D ? 1 : 0;
}

// Stricter than IsAnyCRLF: a lone CR, a lone LF or a CR cut off from its LF by PEnd gives 0.
int IsCRLF(const char16_t* P, const char16_t* PEnd) {
    return P + 1 < PEnd && P[0] == 0x0D && P[1] == 0x0A ? 2 : 0;
}

int IsCRLFA(const char16_t* P, const char16_t* PEnd) {
    return P < PEnd && *P == 0x7F ? 1 : 0;
}

int IsAnyEOL(const char16_t* P, const char16_t* PEnd) {
    if (P >= PEnd) return 0;
    switch (*P) {
    case 0x0D:
        return P + 1 < PEnd && P[1] == 0x0A ? 2 : 1;
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x7F:
    case 0x85:
    case 0x2028:
    case 0x2029:
        return 1;
    default:
        return 0;
    }
}

TMRegExp::TMRegExp()
    : FGroups(this), FGroupStack(this), FSubStack(this), FMatchEngine(std::make_unique<TREMatchEngine>(this)) {}

// Defaulted here, where REMatchEngine.h is included, because deleting the engine through its smart
// pointer needs the complete type.
TMRegExp::~TMRegExp() = default;

void TMRegExp::SetLineBreakKind(TRELineBreakKind Value) {
    FLineBreakKind = Value;
    // Indexed directly by the enum value, so the order must stay that of TRELineBreakKind.
    static const TRELineBreakFunc tests[] = {IsAnyCRLF, IsLF, IsCR, IsCRLF, IsCRLFA, IsAnyEOL};
    IsLineBreak = tests[Value];
}

void TMRegExp::Error(const QString& ErrorMes) const {
    throw EMRegExpRuntime(ErrorMes);
}

// FCodeList owns the node; the returned raw pointer stays valid while the list grows and dies with
// ClearCodeLists. Nodes added through AddBinCode live shorter, since Compile drops them once the
// NFA is built.
TRECode* TMRegExp::AddCode(std::unique_ptr<TRECode> Code) {
    FCodeList.push_back(std::move(Code));
    return FCodeList.back().get();
}

TREBinCode* TMRegExp::AddBinCode(std::unique_ptr<TREBinCode> Code) {
    FBinCodeList.push_back(std::move(Code));
    return FBinCodeList.back().get();
}

void TMRegExp::ClearCodeLists() {
    // FCode points into the lists, so it is reset along with them rather than left dangling.
    FCode = nullptr;
    FBinCodeList.clear();
    FCodeList.clear();
}

// Open addressing with linear probing: returns the slot that holds this triple, or the empty slot
// where it belongs. The mask needs a power-of-two size (1024, then doubled), and the loop ends
// only because SetAlreadyTried keeps free slots in the table.
size_t TMRegExp::TriedSlot(TRENFAState* NFACode, const char16_t* AStr, uint32_t ARun) const {
    const size_t mask = FTried.size() - 1;
    size_t h = (reinterpret_cast<uintptr_t>(NFACode) >> 4) * 0x9E3779B97F4A7C15ull ^
               static_cast<size_t>(AStr - FTextTopP) * 0xC2B2AE3D27D4EB4Full ^
               size_t(ARun) * 0x165667B19E3779F9ull;
    for (h &= mask;; h = (h + 1) & mask) {
        const TTriedRec& r = FTried[h];
        if (!r.Code || (r.Code == NFACode && r.Pos == AStr && r.Run == ARun)) return h;
    }
}

// The emptiness test must come first: TriedSlot derives its mask from the size and cannot work on
// an empty table. A null Code in the slot found means the triple was not entered.
bool TMRegExp::IsAlreadyTried(TRENFAState* NFACode, const char16_t* AStr, uint32_t ARun) const {
    return !FTried.empty() && FTried[TriedSlot(NFACode, AStr, ARun)].Code;
}

// Enters the triple once; a duplicate leaves the table and FTriedUsed unchanged, so FTriedUsed
// lists each occupied slot a single time.
void TMRegExp::SetAlreadyTried(TRENFAState* NFACode, const char16_t* AStr, uint32_t ARun) {
    if (FTried.empty()) FTried.assign(1024, {nullptr, nullptr, 0});
    // Grows at half load: with 1024 slots, the call that finds 512 used doubles the table to 2048.
    // The recursive calls below then refill at most a quarter of it, so they cannot trigger
    // another growth.
    if (FTriedUsed.size() * 2 >= FTried.size()) {
        // Grow and re-enter every pair.
        std::vector<TTriedRec> old;
        old.swap(FTried);
        FTried.assign(old.size() * 2, {nullptr, nullptr, 0});
        // The recorded indexes belong to the old size; the calls below record the new ones.
        FTriedUsed.clear();
        for (const TTriedRec& r : old)
            if (r.Code) SetAlreadyTried(r.Code, r.Pos, r.Run);
    }
    const size_t h = TriedSlot(NFACode, AStr, ARun);
    if (FTried[h].Code) return;
    FTried[h] = {NFACode, AStr, ARun};
    FTriedUsed.push_back(h);
}

void TMRegExp::ClearMatchExplosionState() {
    // Only the slots used are emptied, so a search over a long input costs nothing here.
    if (FTried.size() > 65536 && FTriedUsed.size() < FTried.size() / 64) {
        // A table above 65536 slots with under 1/64 of them used is released, and the next entry
        // starts again at 1024.
        FTried.clear();
    } else {
        for (size_t i : FTriedUsed)
            FTried[i] = {nullptr, nullptr, 0};
    }
    FTriedUsed.clear();
}

// ---- properties

void TMRegExp::SetExpression(const QString& Value) {
    // Setting an equal value keeps the compiled pattern; a real change is compiled by the next
    // search, so a syntax error shows up there and not here.
    if (Value == FExpression) return;
    FExpression = Value;
    FCompiled = false;
}

void TMRegExp::SetOptions(TREOptions Value) {
    if (Value == FOptions) return;
    FOptions = Value;
    FCompiled = false;
}

namespace {
// The position in this table is the Index that GetOption and SetOption take, so reordering it
// changes their meaning for callers. Its length must agree with the bound of 8 in both.
const TREOption OptionByIndex[] = {TREOption::roIgnoreCase, TREOption::roMultiLine, TREOption::roNamedGroupOnly,
                                   TREOption::roSingleLine, TREOption::roExtended,  TREOption::roIgnoreWidth,
                                   TREOption::roIgnoreKana, TREOption::roAutoCallout};
} // namespace

bool TMRegExp::GetOption(int Index) const {
    return Index >= 0 && Index < 8 && FOptions.Contains(OptionByIndex[Index]);
}

// An index outside 0 to 7 is ignored. The change is made on a copy and passed to SetOptions, so
// setting an option to the value it already has does not force a recompile.
void TMRegExp::SetOption(int Index, bool Value) {
    if (Index < 0 || Index >= 8) return;
    TREOptions o = FOptions;
    if (Value) o.Include(OptionByIndex[Index]);
    else o.Exclude(OptionByIndex[Index]);
    SetOptions(o);
}

void TMRegExp::SetIgnoreZenHan(bool V) {
    SetIgnoreWidth(V);
    SetIgnoreKana(V);
}

void TMRegExp::SetDefinedCharClassLegacy(bool V) {
    TREOptions o = FOptions;
    if (V) o.Include(TREOption::roDefinedCharClassLegacy);
    else o.Exclude(TREOption::roDefinedCharClassLegacy);
    SetOptions(o);
}

// Takes a new subject text and forgets the previous match. The search window becomes the whole
// text, and the groups are reset because their pointers referred to the old buffer.
void TMRegExp::SetInputString(const QString& Value) {
    FInputString = Value;
    FInputSet = true;
    FModified = true;
    ClearMatchExplosionState();
    // These pointers go into the buffer of FInputString, so that string must not be modified while
    // they are in use.
    FTextTopP = reinterpret_cast<const char16_t*>(FInputString.constData());
    FTextEndP = FTextTopP + FInputString.size();
    FMatchTopP = FTextTopP;
    FMatchEndP = FTextEndP;
    FMatchStartP = FTextTopP;
    FSearchStartP = FTextTopP;
    FSuccess = false;
    FGlobalStartP = FGlobalEndP = nullptr;
    FGroups.Reset();
}

// With several groups of one name, the index from IndexOfMatchedName takes precedence; IndexOfName
// is asked only when that is negative.
int TMRegExp::IndexFromGroupName(const QString& Name) const {
    const int i = FGroups.IndexOfMatchedName(Name);
    return i >= 0 ? i : FGroups.IndexOfName(Name);
}

QString TMRegExp::RegMark() const {
    return FLastRegMarkIndex >= 0 && FLastRegMarkIndex < FVerbNames.size() ? FVerbNames[FLastRegMarkIndex] : QString();
}

QString TMRegExp::RegError() const {
    return FLastRegErrorIndex >= 0 && FLastRegErrorIndex < FVerbNames.size() ? FVerbNames[FLastRegErrorIndex]
                                                                             : QString();
}

void TMRegExp::SetOptimize(bool Value) {
    FMatchEngine->FOptimizer->SetEnabled(Value);
    // What the optimizer prepares is built during Compile, so the switch takes effect with the
    // next compilation.
    FCompiled = false;
}

int TMRegExp::LeadCharMode() const { return FMatchEngine->FOptimizer->LeadCharMode(); }

// Compiles if needed, so an invalid pattern raises here. Returns false and leaves both output
// arguments untouched when there is no usable literal; Options are the comparison options the
// literal must be searched with.
bool TMRegExp::RequiredLiteral(QString& Text, TRECompareOptions& Options) {
    Compile();
    const TRESearchOptimizer& o = *FMatchEngine->FOptimizer;
    // The lead literal begins every match; a single anchor literal lies on every path through it. The
    // literals searched together for alternatives are not one required literal.
    const TRELiteralCode* lit = nullptr;
    if ((o.FLeadCharMode == lcmSimple || o.FLeadCharMode == lcmFirstLiteral) && o.FLeadStrings)
        lit = o.FLeadStrings;
    else if (o.FAnchorStrings && !o.FACSearch)
        lit = o.FAnchorStrings;
    if (!lit || lit->FLength <= 0) return false;
    Text = lit->FStrings;
    Options = lit->FCompareOptions;
    return true;
}

// ---- compiling and searching

namespace {

// The start-of-line test the builder puts before a leading ".*" (every match of ".*x" may as well start
// at its line start): it also holds where the current search started, so a search from the middle of
// a line still finds a match beginning there.
class TREImplicitLineHeadCode : public TRELineHeadCode {
public:
    using TRELineHeadCode::TRELineHeadCode;
    bool Holds(const char16_t* P) override { return P == FRegExp->FSearchStartP || TRELineHeadCode::Holds(P); }
};

// Gathers the non-binary nodes of the parse tree from left to right. A null child is skipped, so
// nodes with only one operand need no special case.
void CollectLeaves(TRECode* Code, std::vector<TRECode*>& Leaves) {
    auto* b = dynamic_cast<TREBinCode*>(Code);
    if (!b) {
        if (Code) Leaves.push_back(Code);
        return;
    }
    CollectLeaves(b->FLeft, Leaves);
    CollectLeaves(b->FRight, Leaves);
}

} // namespace

// Tells the builder's own line-head tests from those written in the pattern: the latter are leaves
// of the parse tree, while a line-head code on a transition but absent from the tree was added
// later. It therefore has to run while FCode and the binary nodes still exist.
void TMRegExp::MarkImplicitLineHeads() {
    std::vector<TRECode*> leaves;
    CollectLeaves(FCode, leaves);
    std::sort(leaves.begin(), leaves.end());
    for (const auto& t : FTransitions) {
        if (t->FKind != nkAnchor || !dynamic_cast<TRELineHeadCode*>(t->FCode)) continue;
        if (std::binary_search(leaves.begin(), leaves.end(), t->FCode)) continue;
        // The new node goes into FCodeList, which keeps it alive as long as the transitions. The
        // replaced node stays in that list too, so other pointers to it remain valid.
        t->FCode = AddCode(std::make_unique<TREImplicitLineHeadCode>(this, t->FCode->FOptions));
    }
}

// Rebuilds everything derived from the expression and options. FCompiled becomes true only at the
// very end, so after an exception at any step the next search compiles again and does not run on a
// half-built NFA.
void TMRegExp::Compile() {
    if (FCompiled) return;
    ClearCodeLists();
    FStateList.clear();
    FTransitions.clear();
    FLoopState.Free();
    FGroups.Clear();
    FGroups.IsRealRegEx = IsRealRegEx;
    FVerbNames.clear();
    FHasGoSub = FHasReference = false;
    FMinMatchLength = -1;
    // Parsing may alter FOptions; the saved value is put back on success and failure alike, so the
    // caller's settings survive.
    const TREOptions saved = FOptions;
    try {
        TREParser parser(this, FExpression);
        parser.Parse();
        FOptions = saved;
        FHasGoSub = parser.HasGoSub();
        TRENFA nfa(this);
        nfa.IsRealRegEx = IsRealRegEx;
        nfa.Compile(&parser);
        MarkImplicitLineHeads();
    } catch (...) {
        FOptions = saved;
        FStateList.clear();
        FTransitions.clear();
        ClearCodeLists();
        FGroups.Clear();
        throw;
    }
    // The tree's inner nodes have served their purpose once the transitions exist. The leaves in
    // FCodeList must stay, because the transitions point to them.
    FBinCodeList.clear();
    FCode = nullptr;
    FMatchEngine->IsRealRegEx = IsRealRegEx;
    FMatchEngine->Prepare();
    FMatchEngine->Optimize();
    FGroupStack.Clear();
    FSubStack.Clear();
    ClearMatchExplosionState();
    FCompiled = true;
}

// The common end of every search. FSearchStartP is set before matching because
// TREImplicitLineHeadCode compares positions with it, and tried states are cleared because they
// apply to one search only.
bool TMRegExp::MatchCore(const char16_t* AStr) {
    FSearchStartP = AStr;
    FStopped = false;
    ClearMatchExplosionState();
    bool result;
    try {
        result = FMatchEngine->Match(AStr);
    } catch (const TREStopSignal&) {
        // A stop signal counts as no match; FStopped tells it apart from an ordinary failure, and
        // the groups are reset so no partial captures remain.
        result = false;
        FStopped = true;
        FGroups.Reset();
    }
    if (result) {
        FGlobalStartP = FGroups[0].FStartP;
        FGlobalEndP = FGroups[0].FEndP;
    } else {
        FGlobalStartP = FGlobalEndP = FMatchTopP;
    }
    FSuccess = result;
    // Called after the bounds and FSuccess are set, so the handler can already read the finished
    // match.
    if (result && FOnMatch) FOnMatch(this);
    return result;
}

// Compiles before taking over the input, so an invalid pattern raises while the previous input is
// still in place.
bool TMRegExp::Exec(const QString& AInputStr) {
    FMatchOffset = 1;
    FMatchLength = 0;
    Compile();
    SetInputString(AInputStr);
    FModified = false;
    return MatchCore(FTextTopP);
}

// Continues from the end of the last match within the same window. After a failed search it
// returns false without searching; without a compiled pattern it raises EMRegExpRuntime.
bool TMRegExp::ExecNext() {
    if (!FCompiled) Error(QStringLiteral("Execメソッドが実行されていません"));
    if (!FSuccess || !FGlobalEndP) return false;
    const char16_t* start = FGlobalEndP;
    // An empty match would be found again at the same place for ever, so the start moves on one
    // character, or two units over a surrogate pair. After an empty match at index 0 of "ab" the
    // search resumes at index 1 and FMatchOffset is 2. At the end of the window the search is
    // over.
    if (FGlobalEndP == FGlobalStartP) {
        if (start >= FMatchEndP) {
            FSuccess = false;
            return false;
        }
        start += start + 1 < FMatchEndP && start[0] >= 0xD800 && start[0] <= 0xDBFF && start[1] >= 0xDC00 &&
                         start[1] <= 0xDFFF
                     ? 2
                     : 1;
    }
    FMatchOffset = static_cast<int>(start - FTextTopP) + 1;
    return MatchCore(start);
}

// Searches the current input from the 1-based AOffset. With AMaxLength above 0 the window is cut
// down to that range; otherwise it is the whole text, and only the starting point moves.
bool TMRegExp::ExecPos(int AOffset, int AMaxLength) {
    FMatchOffset = AOffset;
    FMatchLength = AMaxLength;
    if (AOffset < 1 || !FInputSet) {
        FSuccess = false;
        return false;
    }
    Compile();
    FModified = false;
    // An offset of size + 1 is still accepted, so a pattern that matches empty can match at the
    // end of the text.
    if (AOffset - 1 > FInputString.size()) {
        FSuccess = false;
        FGlobalStartP = FGlobalEndP = nullptr;
        return false;
    }
    const char16_t* start = FTextTopP + (AOffset - 1);
    if (AMaxLength <= 0) {
        FMatchTopP = FTextTopP;
        FMatchEndP = FTextEndP;
    } else {
        FMatchTopP = start;
        // For 10 characters, AOffset 4 and AMaxLength 20, the window runs from index 3 to 10 and
        // FMatchLength becomes 7.
        FMatchEndP = std::min(FTextEndP, start + AMaxLength);
        FMatchLength = static_cast<int>(FMatchEndP - start);
    }
    FMatchStartP = FMatchTopP;
    return MatchCore(start);
}

// ---- replacing and splitting

QString TMRegExp::Replace(const QString& Input, const QString& Replacement, int AOffset, int ACount) {
    QString result;
    SetInputString(Input);
    // Decoding comes before Substitute, so a dollar sign produced by an escape still starts a
    // reference; a literal one is written as $$.
    const QString templ = DecodeEscape(Replacement);
    const char16_t* top = FTextTopP;
    // Copying starts at the top of the text even when AOffset is larger, so the part before the
    // offset is kept unchanged.
    const char16_t* prev = top;
    int count = 0;
    for (bool ok = ExecPos(AOffset, 0); ok; ok = ExecNext()) {
        const char16_t* s = FGroups[0].FStartP;
        const char16_t* e = FGroups[0].FEndP;
        // Empty matches are neither replaced nor counted against ACount. An ACount of 0 or less
        // sets no limit.
        if (e == s) continue;
        if (ACount > 0 && count >= ACount) break;
        ++count;
        QString rep = Substitute(templ);
        if (FOnReplace) FOnReplace(this, rep);
        if (s > prev) result.append(QStringView(prev, s - prev));
        result.append(rep);
        // Together with the test s > prev, this keeps the copy position from moving back, so no
        // text is copied twice if a match begins before the previous one ended.
        prev = std::max(prev, e);
    }
    result.append(QStringView(prev, FTextEndP - prev));
    return result;
}

// Runs the template version with an empty template and lets AReplaceFunc supply each text; an
// empty function therefore deletes the matches. Mind the argument order: here ACount comes before
// AOffset, in the other overload after it.
QString TMRegExp::Replace(const QString& Input, int ACount, int AOffset, TREReplaceFunc AReplaceFunc) {
    struct TRestore {
        TMRegExp* R;
        TREReplaceFunc F;
        TREReplaceEvent E;
        // Restoring in a destructor brings the caller's handlers back even when compiling,
        // matching or the callback throws.
        ~TRestore() {
            R->FReplaceFunc = std::move(F);
            R->FOnReplace = std::move(E);
        }
    } restore{this, FReplaceFunc, FOnReplace};
    FReplaceFunc = std::move(AReplaceFunc);
    FOnReplace = [](TMRegExp* Sender, QString& Text) {
        if (Sender->FReplaceFunc) Text = Sender->FReplaceFunc(Sender);
    };
    return Replace(Input, QString(), AOffset, ACount);
}

// Collects the text between non-empty matches, beginning at the top of the text whatever AOffset
// is. When the first search finds nothing, APieces stays empty; it does not receive the whole
// input.
void TMRegExp::Split(const QString& Input, QStringList& APieces, int AOffset, int ACount) {
    APieces.clear();
    SetInputString(Input);
    if (!ExecPos(AOffset, 0)) return;
    const char16_t* prev = FTextTopP;
    for (bool ok = true; ok; ok = ExecNext()) {
        const char16_t* s = FGroups[0].FStartP;
        const char16_t* e = FGroups[0].FEndP;
        if (e == s) continue;
        APieces.append(QStringView(prev, std::max<qsizetype>(0, s - prev)).toString());
        prev = e;
        // Leaves room for the remainder appended below: with ACount 3, two pieces are cut and the
        // rest of the text becomes the third.
        if (ACount > 0 && APieces.size() >= ACount - 1) break;
    }
    APieces.append(QStringView(prev, FTextEndP - prev).toString());
}

// Expands the $ references against the last successful match and gives an empty string without
// one. References to unknown groups or names add nothing, and a $ at the end of the template is
// copied.
QString TMRegExp::Substitute(const QString& ATemplate) const {
    QString r;
    if (ATemplate.isEmpty() || !FSuccess) return r;
    const TGroup& whole = FGroups[0];
    const qsizetype n = ATemplate.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = ATemplate[i];
        if (c != u'$' || i + 1 >= n) {
            r += c;
            continue;
        }
        const QChar d = ATemplate[++i];
        // Just one ASCII digit is read, so $12 means group 1 followed by the character 2. The
        // range test is needed because isDigit also accepts digits of other scripts.
        if (d.isDigit() && d.unicode() < 0x80) {
            const int g = d.unicode() - '0';
            if (g < FGroups.Count()) r += FGroups[g].Strings();
        } else if (d == u'{') {
            // Without a closing brace the name runs to the end of the template. Setting i to j
            // lets the loop's increment step over the brace.
            qsizetype j = i + 1;
            while (j < n && ATemplate[j] != u'}') ++j;
            const QString name = ATemplate.mid(i + 1, j - i - 1);
            if (FGroups.NameExists(name)) r += FGroups.Names(name).Strings();
            i = j;
        } else if (d == u'&') {
            r += whole.Strings();
        } else if (d == u'`') {
            r += QStringView(FTextTopP, whole.FStartP - FTextTopP);
        } else if (d == u'\'') {
            r += QStringView(whole.FEndP, FTextEndP - whole.FEndP);
        } else if (d == u'_') {
            r += FInputString;
        } else if (d == u'+') {
            // Goes down from the highest group number and takes the first group whose Index() is
            // above 0; group 0, the whole match, is not considered.
            for (int g = FGroups.Count() - 1; g >= 1; --g) {
                if (FGroups[g].Index() > 0) {
                    r += FGroups[g].Strings();
                    break;
                }
            }
        } else {
            // Any other character loses its dollar sign, which is how $$ yields a single $.
            r += d;
        }
    }
    return r;
}

namespace {

bool IsOctal(QChar c) { return c >= u'0' && c <= u'7'; }

int HexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Quotes the template up to and including Pos and marks the spot with an arrow. It throws
// EMRegExpCompile, whereas Error throws EMRegExpRuntime.
[[noreturn]] void TemplateError(const QString& S, qsizetype Pos, const QString& Fmt) {
    QString text = S.left(std::min(Pos + 1, S.size())) + QStringLiteral(" <-- ");
    QString msg = Fmt;
    msg.replace(QLatin1String("%s"), text);
    throw EMRegExpCompile(msg);
}

} // namespace

// Turns backslash escapes into characters in one pass from left to right; malformed ones raise
// through TemplateError. A lone backslash at the end is copied, and dollar signs are left for
// Substitute.
QString TMRegExp::DecodeEscape(const QString& S) {
    const int groupCount = TRELex::CountGroup(S);
    QString r;
    const qsizetype n = S.size();
    qsizetype i = 0;
    const auto put = [&](uint32_t code) { AppendUChar(r, code); };
    while (i < n) {
        const QChar c = S[i];
        if (c != u'\\' || i + 1 >= n) {
            r += c;
            ++i;
            continue;
        }
        const QChar d = S[i + 1];
        switch (d.unicode()) {
        case '0': {
            qsizetype j = i + 1;
            uint32_t code = 0;
            // The leading 0 counts as one of the three digits: \012 gives 10, and in \0123 the 3
            // stays ordinary text.
            for (int k = 0; k < 3 && j < n && IsOctal(S[j]); ++k, ++j) code = code * 8 + (S[j].unicode() - '0');
            put(code);
            i = j;
            break;
        }
        case 'o': {
            if (i + 2 >= n || S[i + 2] != u'{') TemplateError(S, i + 1, QStringLiteral("%s\\o の次は { が必要です"));
            qsizetype j = i + 3;
            uint32_t code = 0;
            int digits = 0;
            for (; j < n && S[j] != u'}'; ++j) {
                // Seven octal digits fit in 32 bits but can exceed the Unicode range, hence the
                // separate check after the loop.
                if (!IsOctal(S[j]) || digits >= 7) TemplateError(S, j, QStringLiteral("%s8進数が必要です"));
                code = code * 8 + (S[j].unicode() - '0');
                ++digits;
            }
            if (j >= n) TemplateError(S, n - 1, QStringLiteral("%s\\o の最後には } が必要です"));
            if (code > 0x10FFFF) TemplateError(S, j, QStringLiteral("%sコードポイントの範囲を超えています"));
            put(code);
            i = j + 1;
            break;
        }
        case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9': {
            qsizetype j = i + 1;
            qint64 num = 0;
            while (j < n && S[j].isDigit() && S[j].unicode() < 0x80) {
                // The value stops growing once it is past 0x10FFFF, so a long run of digits cannot
                // overflow, while j still moves to its end.
                if (num <= 0x10FFFF) num = num * 10 + (S[j].unicode() - '0');
                ++j;
            }
            if (num <= groupCount) {
                r += QStringView(S).mid(i, j - i);
                i = j;
                break;
            }
            if (num > 0x10FFFF) TemplateError(S, j - 1, QStringLiteral("%sコードポイントの範囲を超えています"));
            qsizetype k = i + 1;
            uint32_t code = 0;
            // Above the group count the digits are read again as octal: with no groups, \101 gives
            // 65, the letter A.
            for (int m = 0; m < 3 && k < n && IsOctal(S[k]); ++m, ++k) code = code * 8 + (S[k].unicode() - '0');
            put(code);
            i = k;
            break;
        }
        case 'a': put(7); i += 2; break;
        case 'e': put(27); i += 2; break;
        case 'f': put(12); i += 2; break;
        case 'n': put(10); i += 2; break;
        case 't': put(9); i += 2; break;
        case 'r':
            if (i + 3 < n && S[i + 2] == u'\\' && S[i + 3] == u'n') {
                // The escapes \r\n in succession become the single character 0x7F, which
                // IsAnyCRLF, IsCRLFA and IsAnyEOL accept as a line break; EncodeEscape reverses
                // this.
                put(0x7F);
                i += 4;
            } else {
                put(13);
                i += 2;
            }
            break;
        case 'c': {
            if (i + 2 >= n) TemplateError(S, i + 1, QStringLiteral("%sエスケープ文字の書式が間違っています"));
            char16_t x = S[i + 2].unicode();
            if (x == '\\') {
                // The backslash itself has to be doubled after \c, and the result is 0x5C ^ 0x40 =
                // 0x1C.
                if (i + 3 >= n || S[i + 3] != u'\\')
                    TemplateError(S, i + 2, QStringLiteral("%sエスケープ文字の書式が間違っています"));
                put(uint32_t('\\') ^ 0x40);
                i += 4;
                break;
            }
            if (x >= 'a' && x <= 'z') x = char16_t(x - 32);
            // Limits the result to the control codes 0 to 0x1F; \ca and \cA both give 0x41 ^ 0x40
            // = 1.
            if (x < 0x40 || x > 0x5F) TemplateError(S, i + 2, QStringLiteral("%sエスケープ文字の書式が間違っています"));
            put(uint32_t(x) ^ 0x40);
            i += 3;
            break;
        }
        case 'x': {
            if (i + 2 < n && S[i + 2] == u'{') {
                qsizetype j = i + 3;
                uint32_t code = 0;
                for (; j < n && S[j] != u'}'; ++j) {
                    const int v = HexValue(S[j]);
                    if (v < 0) TemplateError(S, j, QStringLiteral("%s16進数が必要です"));
                    code = code * 16 + uint32_t(v);
                    // Checked after every digit, so code is at most 0x10FFFF before the next
                    // multiplication and cannot overflow 32 bits.
                    if (code > 0x10FFFF) TemplateError(S, j, QStringLiteral("%sコードポイントの範囲を超えています"));
                }
                if (j >= n) TemplateError(S, n - 1, QStringLiteral("%s { がマッチしません"));
                put(code);
                i = j + 1;
            } else {
                const int h1 = i + 2 < n ? HexValue(S[i + 2]) : -1;
                const int h2 = i + 3 < n ? HexValue(S[i + 3]) : -1;
                // Without braces exactly two hex digits are required: \x41 gives 65, and a single
                // digit raises.
                if (h1 < 0) TemplateError(S, std::min(i + 2, n - 1), QStringLiteral("%s16進数が必要です"));
                if (h2 < 0) TemplateError(S, std::min(i + 3, n - 1), QStringLiteral("%s16進数が必要です"));
                put(uint32_t(h1 * 16 + h2));
                i += 4;
            }
            break;
        }
        default:
            r += d;
            i += 2;
            break;
        }
    }
    return r;
}

QString TMRegExp::EncodeEscape(const QString& Str) {
    QString r;
    const qsizetype n = Str.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = Str[i].unicode();
        switch (c) {
        case 7: r += QStringLiteral("\\a"); break;
        case 9: r += QStringLiteral("\\t"); break;
        case 13: r += QStringLiteral("\\r"); break;
        case 10: r += QStringLiteral("\\n"); break;
        case 12: r += QStringLiteral("\\f"); break;
        case 27: r += QStringLiteral("\\e"); break;
        case 0x7F: r += QStringLiteral("\\r\\n"); break;
        default:
            // A surrogate pair is copied whole, since the loop looks at single UTF-16 units and
            // would otherwise judge each half separately.
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && Str[i + 1].unicode() >= 0xDC00 &&
                Str[i + 1].unicode() <= 0xDFFF) {
                r += Str[i];
                r += Str[++i];
            } else if (IsPrintU(c)) {
                r += Str[i];
            } else {
                // Pads to at least two hex digits, so 0x01 becomes \x{01}, a form that
                // DecodeEscape reads back.
                r += QString::asprintf("\\x{%.2x}", unsigned(c));
            }
        }
    }
    return r;
}

// Makes S match literally when used as a pattern: a.b becomes a\.b.
QString TMRegExp::EscapeRegExChars(const QString& S) {
    static const QString meta = QStringLiteral("$()*+.?[\\]^{|}");
    QString r = S;
    // Walking backwards keeps the indexes still to be visited valid, and inserted backslashes are
    // not escaped again.
    for (qsizetype i = r.size() - 1; i >= 0; --i) {
        if (r[i] == QChar(0)) r.replace(i, 1, QStringLiteral("\\0"));
        else if (meta.contains(r[i])) r.insert(i, u'\\');
    }
    return r;
}

bool TMRegExp::RegIsMatch(const QString& ARegExpStr, const QString& AInputStr, TREOptions AOptions) {
    TMRegExp re;
    re.SetOptions(AOptions);
    re.SetExpression(ARegExpStr);
    // Set after SetOptions, which replaces the whole set; in the other order AOptions would
    // overwrite it.
    re.SetNamedGroupOnly(true);
    return re.Exec(AInputStr);
}

// On success AMatches holds the whole match first, then one entry per group up to GroupCount(). It
// is emptied before the search, so it is empty when nothing matches.
bool TMRegExp::RegMatch(const QString& ARegExpStr, const QString& AInputStr, QStringList& AMatches,
                        TREOptions AOptions) {
    TMRegExp re;
    re.SetOptions(AOptions);
    re.SetExpression(ARegExpStr);
    AMatches.clear();
    if (!re.Exec(AInputStr)) return false;
    for (int i = 0; i <= re.GroupCount(); ++i) AMatches.append(re.FGroups[i].Strings());
    return true;
}

void TMRegExp::RegSplit(const QString& ARegExpStr, const QString& AInputStr, QStringList& APieces,
                        TREOptions AOptions) {
    TMRegExp re;
    re.SetOptions(AOptions);
    re.SetExpression(ARegExpStr);
    re.Split(AInputStr, APieces, 1, 0);
}

QString TMRegExp::RegReplace(const QString& ARegExpStr, const QString& AInputStr, const QString& AReplaceStr,
                             TREOptions AOptions) {
    TMRegExp re;
    re.SetOptions(AOptions);
    re.SetExpression(ARegExpStr);
    return re.Replace(AInputStr, AReplaceStr, 1, 0);
}

QString TMRegExp::RegReplace(const QString& ARegExpStr, const QString& AInputStr, TREReplaceFunc AReplaceFunc,
                             TREOptions AOptions) {
    TMRegExp re;
    re.SetOptions(AOptions);
    re.SetExpression(ARegExpStr);
    // The arguments are count 0 and offset 1, the reverse of the order in the template version
    // above: no limit, from the first character.
    return re.Replace(AInputStr, 0, 1, std::move(AReplaceFunc));
}
