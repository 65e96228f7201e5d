/*
 * Searches a text for whichever of several literals occurs first, and hands out the literals found
 * at one start one by one. Literals come either from a code list, which enters the trie on
 * compiling, or as strings, which enter it at once. Exec compiles when needed, sets the text range
 * and scans: cheap screens propose a place, a walk down the trie collects the ends of the literals
 * matching there, and the lowest literal index is handed out first. The collected ends stay in a
 * list shared by these steps, so further literals at the same start can be fetched without a new
 * walk. Literals folded under different options bypass the trie and are compared separately.
 */
#include "RETrieSearch.h"

#include "RECodes.h"

#include <deque>
#include <emmintrin.h>

// ---- TRETrieList

TRETrieNode* TRETrieList::Add(std::unique_ptr<TRETrieNode> Node) {
    // Read before the node is moved from.
    const UCChar c = Node->FWChar;
    if (FList.empty()) {
        // The first child sets both bounds; taking min and max against the initial full range
        // would never narrow it.
        FStartWChar = FLastWChar = c;
    } else {
        FStartWChar = std::min(FStartWChar, c);
        FLastWChar = std::max(FLastWChar, c);
    }
    FList.push_back(std::move(Node));
    // The bucket stores the index of the node just appended. 'a' (97) and 'p' (112) both leave
    // remainder 7 and share a bucket, which Find tells apart by comparing characters.
    FBuckets[c % 15].push_back(Count() - 1);
    // The pointer stays valid when the list grows, since the vector moves the owning pointers and
    // not the nodes.
    return FList.back().get();
}

int TRETrieList::Find(UCChar C) const {
    // The bounds reject most foreign characters without touching a bucket.
    if (FList.empty() || C < FStartWChar || C > FLastWChar) return -1;
    for (int i : FBuckets[C % 15])
        if (FList[size_t(i)]->FWChar == C) return i;
    return -1;
}

void TRETrieList::Clear() {
    FList.clear();
    for (auto& b : FBuckets)
        b.clear();
    // Back to the widest range, as in a new list.
    FStartWChar = 0;
    FLastWChar = 0x10FFFF;
}

// ---- TRETrieSearch

namespace {
// The reading under which every literal is found: each folding any literal uses, and ASCII-only case
// folding only when every literal that folds case does so.
TRECompareOptions UnionOptions(TRECompareOptions A, TRECompareOptions B, bool First) {
    if (First) return B;
    // ASCII-only is taken out of the plain union, since a single literal with it would otherwise
    // narrow the others. Ignore-case with ASCII-only joined to plain ignore-case gives plain
    // ignore-case; joined to no options it stays ASCII-only.
    TRECompareOptions r = (A | B) - TRECompareOptions{coASCIIOnly};
    const bool aCase = A.Contains(coIgnoreCase), bCase = B.Contains(coIgnoreCase);
    const bool ascii =
        (!aCase || A.Contains(coASCIIOnly)) && (!bCase || B.Contains(coASCIIOnly)) && (aCase || bCase);
    if (ascii) r.Include(coASCIIOnly);
    return r;
}
} // namespace

// The root exists from the start, so the walks need no null test for it.
TRETrieSearch::TRETrieSearch() : FRoot(std::make_unique<TRETrieNode>()) {}

void TRETrieSearch::Add(TRECode* ACode) {
    // Inserting at the front moves the existing codes up by one: after adding a and then b, b has
    // index 0 and is handed out first. As indexes are final only when the list is complete, the
    // trie is left to Compile.
    FCodeList.insert(FCodeList.begin(), ACode);
    if (auto* lit = dynamic_cast<TRELiteralCode*>(ACode)) {
        const int len = lit->FLength;
        if (FCodeList.size() == 1) {
            FCharLength = {len, len};
            FOptions = lit->FCompareOptions;
        } else {
            FCharLength.Min = std::min(FCharLength.Min, len);
            FCharLength.Max = std::max(FCharLength.Max, len);
            FOptions = UnionOptions(FOptions, lit->FCompareOptions, false);
        }
    }
    FCompiled = FACCompiled = false;
}

void TRETrieSearch::Add(const QString& S, TRECompareOptions AOptions) {
    const int len = static_cast<int>(S.size());
    if (FStrCount == 0)
        FCharLength = {len, len};
    else {
        FCharLength.Min = std::min(FCharLength.Min, len);
        FCharLength.Max = std::max(FCharLength.Max, len);
    }
    // Has to precede Insert, which copies the joined options into the root and the new nodes.
    FOptions = UnionOptions(FOptions, AOptions, FStrCount == 0);
    // The literal is stored folded, in the order case, width, kana, so that the text folded during
    // a search can be compared with it directly.
    QString folded = S;
    if (AOptions.Contains(coIgnoreCase)) folded = ToFoldCase(folded, AOptions.Contains(coASCIIOnly));
    if (AOptions.Contains(coIgnoreWidth)) folded = ToWide(folded);
    if (AOptions.Contains(coIgnoreKana)) folded = ToKatakana(folded);
    Insert(folded, AOptions, FStrCount++, nullptr);
    FMatchEndPList.resize(size_t(FStrCount), nullptr);
    FACCompiled = false;
}

void TRETrieSearch::Insert(const QString& S, TRECompareOptions O, int Index, TRECode* Code) {
    FRoot->FOptions = FOptions;
    FRoot->FChildren.FOptions = FOptions;
    TRETrieNode* node = FRoot.get();
    const char16_t* p = QStringView(S).utf16();
    const char16_t* e = p + S.size();
    TUnicodeMultiChar buf;
    bool first = true;
    // One read may yield several folded characters, so the walk goes on until the buffer is
    // drained, even when p has reached the end.
    while (p < e || buf.Count > 0) {
        int len = 0;
        const UCChar c = GetREChar(p, len, node->FOptions, buf, e);
        p += len;
        const int i = node->FChildren.Find(c);
        TRETrieNode* child;
        if (i >= 0) {
            child = node->FChildren.Get(i);
        } else {
            auto n = std::make_unique<TRETrieNode>();
            n->FParent = node;
            n->FWChar = c;
            n->FOptions = FOptions;
            n->FChildren.FOptions = FOptions;
            child = node->FChildren.Add(std::move(n));
        }
        if (first) child->FIsHead = true;
        first = false;
        node = child;
    }
    // Indexes may arrive with gaps, because codes that are no literals insert nothing. Their
    // entries keep an empty text and are passed over by the searches.
    if (size_t(Index) >= FLiterals.size()) FLiterals.resize(size_t(Index) + 1);
    FLiterals[size_t(Index)] = {S, O};
    // One differing literal is enough, and the flag stays set until the trie is rebuilt or
    // cleared.
    for (const TLiteral& l : FLiterals)
        if (!l.Text.isEmpty() && l.Options != O) FMixedOptions = true;
    if (node == FRoot.get()) return; // an empty literal is never a candidate
    // Literals equal after folding end at the same node: "abc" and "ABC", both ignoring case,
    // leave two indexes here.
    node->FEndIndexes.push_back(Index);
    // The first literal ending at a node names it; the others are found through FEndIndexes.
    if (!node->FAccepted) {
        node->FAccepted = true;
        node->FOptions = O;
        node->FSourceString = S;
        node->FSourceIndex = Index;
        node->FCode = Code;
    }
}

void TRETrieSearch::Compile() {
    if (FCompiled) return;
    // A code list is the sole source when there is one: root and literals are rebuilt from it,
    // with the options of all its literals already joined.
    if (!FCodeList.empty()) {
        FRoot = std::make_unique<TRETrieNode>();
        FLiterals.clear();
        FMixedOptions = false;
        for (size_t i = 0; i < FCodeList.size(); ++i) {
            auto* lit = dynamic_cast<TRELiteralCode*>(FCodeList[i]);
            if (lit) Insert(lit->FStrings, lit->FCompareOptions, static_cast<int>(i), lit);
        }
        // One slot per code, literal or not, so that a slot number is also a code-list index.
        FMatchEndPList.assign(FCodeList.size(), nullptr);
    } else {
        FMatchEndPList.resize(size_t(FStrCount), nullptr);
    }
    FCompiled = true;
}

void TRETrieSearch::ACCompile() {
    if (!FCompiled) Compile();
    if (FACCompiled) return;
    // Breadth first: a node's failure is the node for the longest proper suffix of its path.
    std::deque<TRETrieNode*> queue;
    for (int i = 0; i < FRoot->FChildren.Count(); ++i) {
        TRETrieNode* c = FRoot->FChildren.Get(i);
        c->FFailure = FRoot.get();
        queue.push_back(c);
    }
    while (!queue.empty()) {
        TRETrieNode* n = queue.front();
        queue.pop_front();
        for (int i = 0; i < n->FChildren.Count(); ++i) {
            TRETrieNode* c = n->FChildren.Get(i);
            TRETrieNode* f = n->FFailure;
            // Falls back to ever shorter suffixes until one can be extended by this character.
            // With "she" and "he", the node for "sh" gets "h" as its failure, and the node for
            // "she" then gets "he".
            while (f && f->FChildren.Find(c->FWChar) < 0 && f != FRoot.get())
                f = f->FFailure;
            const int k = f ? f->FChildren.Find(c->FWChar) : -1;
            c->FFailure = k >= 0 && f->FChildren.Get(k) != c ? f->FChildren.Get(k) : FRoot.get();
            queue.push_back(c);
        }
    }
    // Needs the finished list of literals, hence its place after Compile.
    BuildHeadTable();
    FACCompiled = true;
}

void TRETrieSearch::BuildHeadTable() {
    FHasHeadTable = false;
    // The tables hold raw units, so they can serve only when text and literals are compared
    // without folding and under the same options.
    if (HasFolding() || FMixedOptions) return;
    std::fill(std::begin(FHeads), std::end(FHeads), uint8_t(0));
    FPairs.assign(0x80 * 0x80, false);
    FNonASCIIHead = false;
    FScreens.clear();
    FScreenMaxLength = 0;
    for (const TLiteral& l : FLiterals) {
        if (l.Text.isEmpty()) continue;
        // Entered before the ASCII test below, so literals with a non-ASCII head are screened too.
        FScreens.push_back({l.Text.front().unicode(), l.Text.back().unicode(), int(l.Text.size())});
        FScreenMaxLength = std::max(FScreenMaxLength, int(l.Text.size()));
        const char16_t c0 = l.Text[0].unicode();
        if (c0 >= 0x80) {
            FNonASCIIHead = true;
            continue;
        }
        // A literal of one unit gets a second unit beyond ASCII, which selects entry 2: whatever
        // follows, the place must be walked.
        const char16_t c1 = l.Text.size() > 1 ? l.Text[1].unicode() : 0xFFFF;
        if (c1 >= 0x80) {
            FHeads[c0] = 2;
        } else {
            // Does not lower a 2 to 1. With "if" and "in" the entry for 'i' is 1 and the pairs
            // 13542 and 13550 are set; "is" in the text gives 13555 and is passed over.
            if (FHeads[c0] == 0) FHeads[c0] = 1;
            FPairs[size_t(c0) * 0x80 + c1] = true;
        }
    }
    // Every screen costs work in every block, so with more than eight literals the head table does
    // the whole job.
    if (FScreens.size() > 8) FScreens.clear();
    FHasHeadTable = true;
}

const char16_t* TRETrieSearch::ScreenFrom(const char16_t* P, const char16_t* Stop) const {
    // The last block may begin just before Stop and reach beyond it, so a hit can lie after Stop.
    // The room that Scan leaves for the longest literal keeps all loads inside the text.
    for (; P < Stop; P += 16) {
        const auto* v = reinterpret_cast<const __m128i*>(P);
        const __m128i v0 = _mm_loadu_si128(v), v1 = _mm_loadu_si128(v + 1);
        __m128i hit0 = _mm_setzero_si128(), hit1 = _mm_setzero_si128();
        for (const TScreen& s : FScreens) {
            const auto* w = reinterpret_cast<const __m128i*>(P + s.Length - 1);
            const __m128i f = _mm_set1_epi16(short(s.First)), l = _mm_set1_epi16(short(s.Last));
            hit0 = _mm_or_si128(
                hit0, _mm_and_si128(_mm_cmpeq_epi16(v0, f), _mm_cmpeq_epi16(_mm_loadu_si128(w), l)));
            hit1 = _mm_or_si128(
                hit1, _mm_and_si128(_mm_cmpeq_epi16(v1, f), _mm_cmpeq_epi16(_mm_loadu_si128(w + 1), l)));
        }
        // One bit per place, so the lowest set bit is the leftmost place that any screen allows.
        if (const unsigned mask = unsigned(_mm_movemask_epi8(_mm_packs_epi16(hit0, hit1))))
            return P + __builtin_ctz(mask);
    }
    return Stop;
}

void TRETrieSearch::ClearMatchList() {
    std::fill(FMatchEndPList.begin(), FMatchEndPList.end(), nullptr);
    FMatchCount = 0;
}

namespace {
// The text a literal consumes at AStr under its own options, -1 when it does not occur there.
int VerifyLiteral(const char16_t* AStr, const char16_t* End, const QString& S, TRECompareOptions O) {
    int len = 0;
    if (REStrCompOptions(AStr, End, QStringView(S).utf16(), static_cast<int>(S.size()), O, len) != 0)
        return -1;
    return len;
}
} // namespace

void TRETrieSearch::CollectAt(const char16_t* AStr) {
    // Results of an earlier start must go first, because a filled slot counts as already found.
    ClearMatchList();
    FLastStartP = AStr;
    const char16_t* end = FMatchEndP;
    if (FMixedOptions) {
        // One reading cannot serve literals folded differently (a pair read as one character hides
        // its first half from a literal without width folding): compare each literal on its own.
        for (size_t k = 0; k < FLiterals.size() && k < FMatchEndPList.size(); ++k) {
            const int l = VerifyLiteral(AStr, end, FLiterals[k].Text, FLiterals[k].Options);
            if (l < 0 || FLiterals[k].Text.isEmpty()) continue;
            FMatchEndPList[k] = AStr + l;
            ++FMatchCount;
        }
        return;
    }
    TRETrieNode* node = FRoot.get();
    const char16_t* p = AStr;
    TUnicodeMultiChar buf;
    const bool folding = HasFolding();
    // The walk does not stop at the first accepted node: with "a", "ab" and "abc", the text "abcd"
    // yields the ends 1, 2 and 3.
    while ((p < end || buf.Count > 0) && node->FChildren.Count() > 0) {
        int len = 0;
        const UCChar c = GetREChar(p, len, node->FOptions, buf, end);
        const int i = node->FChildren.Find(c);
        if (i < 0) break;
        node = node->FChildren.Get(i);
        p += len;
        if (!node->FAccepted) continue;
        // Every literal that ends here, verified under its own options.
        const auto check = [&](int index, const QString& s, TRECompareOptions o) {
            // A slot is filled at most once, which keeps FMatchCount equal to the number of slots
            // in use.
            if (index < 0 || size_t(index) >= FMatchEndPList.size() || FMatchEndPList[size_t(index)]) return;
            int l;
            if (!folding) {
                // Without folding the path itself proves the match, so comparing the units
                // consumed with the literal's length is enough.
                if (s.size() != p - AStr || buf.Count > 0) return;
                l = static_cast<int>(s.size());
            } else {
                // With folding the consumed length can differ from the literal's, so the end is
                // taken from a comparison with the text.
                l = VerifyLiteral(AStr, end, s, o);
                if (l < 0) return;
            }
            FMatchEndPList[size_t(index)] = AStr + l;
            ++FMatchCount;
        };
        for (int k : node->FEndIndexes)
            check(k, FLiterals[size_t(k)].Text, FLiterals[size_t(k)].Options);
    }
}

bool TRETrieSearch::HandOut() {
    // Slots are tried by index and not by length, so a short literal with a low index comes before
    // a longer one. Emptying the slot makes the next call go on to the following literal.
    for (size_t i = 0; i < FMatchEndPList.size(); ++i) {
        if (FMatchEndPList[i]) {
            FEndP = FMatchEndPList[i];
            FMatchEndPList[i] = nullptr;
            --FMatchCount;
            return true;
        }
    }
    FMatchCount = 0;
    return false;
}

bool TRETrieSearch::IsMatch(const char16_t* AStr) {
    if (!FCompiled) Compile();
    // While ends are left for the same start, they are handed out without a new walk. The range
    // end in FMatchEndP has to be set beforehand, since CollectAt reads it.
    if (FMatchCount > 0 && AStr == FLastStartP) return HandOut();
    CollectAt(AStr);
    return HandOut();
}

const char16_t* TRETrieSearch::Find(const char16_t* AStr) {
    // Leaves FStartP alone: the place is the return value, and the literal's end is in FEndP.
    for (const char16_t* p = AStr; p < FMatchEndP; p += RECharStep(p, FMatchEndP, FOptions))
        if (IsMatch(p)) return p;
    return nullptr;
}

const char16_t* TRETrieSearch::NextPlace(const char16_t* P, const char16_t* S, const char16_t* Stop) const {
    const char16_t* end = FMatchEndP;
    while (P < end) {
        // The second half of a pair is never a place of its own.
        if (P > S && *P >= 0xDC00 && *P <= 0xDFFF && P[-1] >= 0xD800 && P[-1] <= 0xDBFF) {
            ++P;
            continue;
        }
        if (P < Stop) {
            const char16_t* q = ScreenFrom(P, Stop);
            // A hit exactly at Stop looks the same as no hit, but is not lost: the head table
            // examines that place next.
            if (q == Stop) {
                P = Stop;
                continue;
            }
            if (q > S && *q >= 0xDC00 && *q <= 0xDFFF && q[-1] >= 0xD800 && q[-1] <= 0xDBFF) {
                P = q + 1;
                continue;
            }
            return q;
        }
        const char16_t c = *P;
        if (c < 0x80) {
            const uint8_t h = FHeads[c];
            // An entry of 1 rejects a place only when the next unit exists and is ASCII; otherwise
            // the trie decides.
            if (h == 0 || (h == 1 && P + 1 < end && P[1] < 0x80 && !FPairs[size_t(c) * 0x80 + P[1]])) {
                ++P;
                continue;
            }
        } else if (!FNonASCIIHead || FRoot->FChildren.Find(ToUChar(P, end)) < 0) {
            P += RECharStep(P, end, FOptions);
            continue;
        }
        return P;
    }
    return end;
}

bool TRETrieSearch::Scan(const char16_t* S) {
    FStartP = nullptr;
    const bool folding = HasFolding();
    const TRETrieList& heads = FRoot->FChildren;
    if (FHasHeadTable) {
        // Where sixteen places and the longest literal after them still lie inside the text.
        const char16_t* end = FMatchEndP;
        // For 100 units of text and a longest literal of 5, stop is S + 80. A block starting at 79
        // loads units up to 79 + 4 + 15 = 98, still inside. Shorter texts, or an empty screen
        // list, leave everything to the head table.
        const char16_t* stop =
            FScreens.empty() || end - S < FScreenMaxLength + 15 ? S : end - FScreenMaxLength - 15;
        for (const char16_t* p = NextPlace(S, S, stop); p < end;
             p = NextPlace(p + RECharStep(p, end, FOptions), S, stop)) {
            CollectAt(p);
            // The screens look at no more than a few units, so a proposed place counts only when a
            // literal was really collected there.
            if (HandOut()) {
                FStartP = p;
                return true;
            }
        }
        return false;
    }
    for (const char16_t* p = S; p < FMatchEndP; p += RECharStep(p, FMatchEndP, FOptions)) {
        // Quick rejection by the first character before the anchored walk.
        if (!folding && heads.Find(ToUChar(p, FMatchEndP)) < 0) continue;
        CollectAt(p);
        if (HandOut()) {
            FStartP = p;
            return true;
        }
    }
    return false;
}

bool TRETrieSearch::Exec(const char16_t* AStr, int ATextLen) {
    if (!FACCompiled) ACCompile();
    FMatchTopP = AStr;
    FMatchEndP = AStr + ATextLen;
    FSkipP = nullptr;
    return Scan(AStr);
}

bool TRETrieSearch::ExecNext() {
    // After a failed scan FStartP is null, and the call returns false unless a skip position was
    // set.
    const char16_t* from = FSkipP ? FSkipP : FStartP;
    FSkipP = nullptr;
    if (!from || from >= FMatchEndP) return false;
    // Goes on one character after the start, so overlapping occurrences are found. Other literals
    // at the old start are not reported here; IsMatch hands those out.
    return Scan(from + RECharStep(from, FMatchEndP, FOptions));
}

QString TRETrieSearch::GetPrefix() const {
    QString r;
    const TRETrieNode* node = FRoot.get();
    // Stops where literals part or where one ends: "foobar" and "foobaz" give "fooba", while "foo"
    // and "foobar" give "foo". The result is in folded form, and literals of a code list count
    // only after Compile.
    while (node->FChildren.Count() == 1) {
        node = node->FChildren.Get(0);
        AppendUChar(r, node->FWChar);
        if (node->FAccepted) break;
    }
    return r;
}

QString TRETrieSearch::MatchString() const {
    // FEndP can survive a failed scan, so both ends are tested.
    if (!FStartP || !FEndP) return QString();
    return QStringView(FStartP, FEndP - FStartP).toString();
}

void TRETrieSearch::Clear() {
    FRoot = std::make_unique<TRETrieNode>();
    FCodeList.clear();
    FLiterals.clear();
    FMixedOptions = false;
    FMatchEndPList.clear();
    // Forces the head tables to be rebuilt before the next Exec, which is why they need no
    // clearing here.
    FCompiled = FACCompiled = false;
    FStartP = FEndP = FMatchTopP = FMatchEndP = FSkipP = FLastStartP = nullptr;
    FOptions = {};
    FCharLength = {};
    FMatchCount = 0;
    // At zero, the next string added sets lengths and options afresh instead of joining them to
    // old ones.
    FStrCount = 0;
}
