/*
 * Connects the editor's selection, painting and undo journal to the search engine by filling three
 * host tables with functions that get the search object or the editor as an argument. The
 * selection functions write range, counts and last hit straight into the search object. The
 * painting functions read from it or run its matcher, and the two that match do so under a guard
 * that restores its match fields. The journal functions rebuild the words of a stored search and
 * replay a stored replace-all. The functions capture nothing, so the tables keep no pointer to a
 * search object.
 */
#include "EditorSearchHost.h"

#include "Editors_Undo.h"
#include "M_Searchs.h"
#include "Search_Datas.h"

namespace {

// The search object's match state, which the plain matcher overwrites.
struct TMatchState {
    int64_t SearchedStartCharIndex = 0, SearchedStopCharIndex = 0;
    int32_t SearchedStartMassCharIndex = 0, SearchedStopMassCharIndex = 0, SearchedLen = 0, SearchedLenA = 0,
            SearchOver_LEC_Count = 0, SearchOver_LEC_CountB = 0;
    bool CouldSearch = false, CharacterSearching = false, EnglishSearching = false, WordSearching = false,
         SearchedOver_LEC = false;
    QString SearchedWord;
};

// Fields are matched by name, so one body both saves from the search object and restores to it. A
// field added to TMatchState must be added here too, or the guard would leave the matcher's value
// behind.
template <class From, class To> void CopyMatchState(const From& F, To& T) {
    T.SearchedStartCharIndex = F.SearchedStartCharIndex;
    T.SearchedStopCharIndex = F.SearchedStopCharIndex;
    T.SearchedStartMassCharIndex = F.SearchedStartMassCharIndex;
    T.SearchedStopMassCharIndex = F.SearchedStopMassCharIndex;
    T.SearchedLen = F.SearchedLen;
    T.SearchedLenA = F.SearchedLenA;
    T.SearchOver_LEC_Count = F.SearchOver_LEC_Count;
    T.SearchOver_LEC_CountB = F.SearchOver_LEC_CountB;
    T.CouldSearch = F.CouldSearch;
    T.CharacterSearching = F.CharacterSearching;
    T.EnglishSearching = F.EnglishSearching;
    T.WordSearching = F.WordSearching;
    T.SearchedOver_LEC = F.SearchedOver_LEC;
    T.SearchedWord = F.SearchedWord;
}

// The search object a painter matches with: the document's, or one with the defaults.
TSearch& Matcher(TSearch* s) {
    // One object serves all calls that come without a search object, so a value left in it would
    // reach the next call; the callers put a TMatchStateGuard on it before they match.
    static TSearch defaults;
    return s ? *s : defaults;
}

// Puts the search object's match state back when the scope ends in any way.
class TMatchStateGuard {
  public:
    explicit TMatchStateGuard(TSearch& s) : s_(s) { CopyMatchState(s_, saved_); }
    ~TMatchStateGuard() { CopyMatchState(saved_, s_); }
    TMatchStateGuard(const TMatchStateGuard&) = delete;
    TMatchStateGuard& operator=(const TMatchStateGuard&) = delete;

  private:
    TSearch& s_;
    TMatchState saved_;
};

// The words in use of a search record read back: a word file is read again; the too-large marks stay
// as the file says.
void PrepareWords(TSearchDatas& d) {
    bool tooLarge = false;
    SetSearchDatas(d.sdIsSearchWordFile, d.sdOriginalSearchWord, d.sdOriginalSearchWordFile,
                   d.sdUseOriginalSearchWord, tooLarge);
    SetSearchDatas(d.sdIsReplaceWordFile, d.sdOriginalReplaceWord, d.sdOriginalReplaceWordFile,
                   d.sdUseOriginalReplaceWord, tooLarge);
    // Each conversion below writes its result here and the word is replaced afterwards, so a word
    // is not source and result of the same call.
    QString w;
    if (d.sdReplace_SearchCtrlCode) {
        DoChangeCode_Word(d.sdUseOriginalSearchWord, 1, w);
        d.sdUseOriginalSearchWord = w;
    }
    if (d.sdReplace_ReplaceCtrlCode) {
        DoChangeCode_Word(d.sdUseOriginalReplaceWord, 1, w);
        d.sdUseOriginalReplaceWord = w;
    }
    // Deletion works on the word after its control codes were converted, and only when the word
    // came from a file, is not empty and at least one kind of code is marked. A typed word skips
    // this step.
    const auto sw = TSearchSW_DeleteCodeSet::FromRaw(d.sdSearchSW_DeleteCodeSet);
    if (d.sdIsSearchWordFile && !d.sdUseOriginalSearchWord.isEmpty() && sw.ToRaw() != 0) {
        SearchSW_DoDeleteCode(d.sdUseOriginalSearchWord, sw, w);
        d.sdUseOriginalSearchWord = w;
    }
    const auto rw = TSearchRW_DeleteCodeSet::FromRaw(d.sdSearchRW_DeleteCodeSet);
    if (d.sdIsReplaceWordFile && !d.sdUseOriginalReplaceWord.isEmpty() && rw.ToRaw() != 0) {
        SearchRW_DoDeleteCode(d.sdUseOriginalReplaceWord, rw, w);
        d.sdUseOriginalReplaceWord = w;
    }
}

void InstallRangeHost() {
    TSearchRangeHost& h = SearchRangeHost();
    h.SetTextSelected = [](TSearch* s, bool Selected) { s->IsSearchTextSelected = Selected; };
    h.SetSearchRange = [](TSearch* s, int64_t StartIndex, int64_t StartLine, int64_t StopIndex,
                          int64_t StopLine) {
        s->SearchStartIndex = StartIndex;
        s->SearchStartLine = StartLine;
        s->SearchStopIndex = StopIndex;
        s->SearchStopLine = StopLine;
    };
    // A new selection restarts both counts and sets the side to begin from: ssTop when searching
    // forward, ssBottom when searching backward.
    h.SelectionMade = [](TSearch* s) {
        s->SearchedWordCount = 0;
        s->TotalSearchedWordCount = 0;
        s->SearchStartType = s->ForwardSearching ? ssTop : ssBottom;
    };
    h.BoxSelectionCleared = [](TSearch* s) { s->SelectSearching = false; };
    // The column comes first here and the line second; ShownHit below gives them back line first.
    h.HitMoved = [](TSearch* s, int32_t CharX, int64_t CharY) {
        s->SearchedIndex = CharX;
        s->SearchedLine = CharY;
    };
    h.ReplacedShown = [](TSearch* s, bool Replaced, int64_t CharIndex, int32_t Len) {
        s->SearchReplaced = Replaced;
        // Without a replacement the old offset and length stay in place, so they mean something
        // only while SearchReplaced is true.
        if (!Replaced) return;
        s->SearchReplacedCharIndex = CharIndex;
        s->SearchReplacedLen = Len;
    };
}

void InstallHighlightHost() {
    TSearchHighlightHost& h = SearchHighlightHost();
    h.ShownHit = [](const TSearch* s) {
        return TShownSearchHit{s->SearchedLine, s->SearchedIndex, s->SearchedLen};
    };
    h.SearchStyle = [](const TSearch* s) { return s->SearchStyle; };
    h.SkipsLineEnds = [](const TSearch* s) { return s->SkipCRLFSearching; };
    h.PreparePatternMessage = [](TSearch* s) { s->SetSearchMsg(); };
    h.IsWordHit = [](TSearch* Search, QStringView Line, int32_t Index, int32_t Len, bool English, bool Word) {
        TSearch& s = Matcher(Search);
        const TMatchStateGuard guard(s);
        return s.CheckIsWord(Line, Index, Len, -1, English, Word);
    };
    h.AccentWordLast = [](TSearch* Search, const QString& Word, QStringView Text, int32_t Start,
                          TSearchStyles Style) -> int32_t {
        TSearch& s = Matcher(Search);
        const TMatchStateGuard guard(s);
        // Set only after the guard has saved the old flags, so the style of this mark does not
        // carry over into the document's own search.
        s.CharacterSearching = Style.Contains(ssCharacter);
        s.EnglishSearching = Style.Contains(ssEnglish);
        s.WordSearching = Style.Contains(ssWord);
        if (!s.IsNormalSearchWord(Word, int32_t(Word.size()), Text, Start, -1, s.EnglishSearching,
                                  s.WordSearching))
            return 0;
        // The stop position is a result the matcher left in the object, so it is copied out before
        // the guard restores the field.
        int32_t last = s.SearchedStopMassCharIndex;
        if (s.SearchOver_LEC_Count > 0 && s.SkipCRLFSearching) {
            last = s.SearchedStopMassCharIndex_OLEC;
            // A stop index below Start is moved up by the mass count: with Start 40, a stop of 3
            // and a count of 50, the result is 53.
            if (last < Start) last += s.SearchedMassCharCount_OLEC;
        }
        return last;
    };
}

void InstallJournalHost() {
    TSearchJournalHost& h = SearchJournalHost();
    h.PrepareWords = PrepareWords;
    h.ReplayReplaceAll = [](TCustomEditor* Editor, bool Undo, int64_t& Caret,
                            const TSearchReplaceAllStep& st) {
        // Forward is the direction of the recorded run, not of the replay: undoing a forward run
        // picks UndoForwardReplaceAll, redoing a backward one RedoBackwardReplaceAll.
        const auto replay = Undo ? (st.Forward ? UndoForwardReplaceAll : UndoBackwardReplaceAll)
                                 : (st.Forward ? RedoForwardReplaceAll : RedoBackwardReplaceAll);
        replay(Editor, Caret, st.SearchWord, st.LastCharIndex, st.LastReturnCharY, st.Count, st.ReplaceWord,
               st.Flags, st.Range);
    };
}

} // namespace

void InstallEditorSearchHost() {
    InstallRangeHost();
    InstallHighlightHost();
    InstallJournalHost();
}
