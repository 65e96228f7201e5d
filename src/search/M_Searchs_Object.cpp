// The search object's life: its defaults, its registry values, the copies between the object and a
// search record, and the serial replace in one document window.
#include "M_Searchs.h"

#include <QWidget>

#include <exception>

#include "Editors.h"
#include "foundation/Mireza_Datas.h"
#include "Mireza_Regis.h"
#include "Mireza_Utils.h"
#include "Search_Datas.h"
#include "editor/view/Editors_Paint.h"
#include "regex/M_MRegularExpressions.h"
#include "platform/Clock.h"
#include "editor/editing/DiskSearchLists.h"
#include "search/SearchProgressF.h"

namespace {
constexpr const char* kUnit = "M_Searchs";

// A value read from the registry: the default when it is missing.
int32_t ReadInt(TRegistry& reg, const QString& name, int32_t def) {
    return reg.ValueExists(name) ? reg.ReadInteger(name) : def;
}
bool ReadFlag(TRegistry& reg, const QString& name, bool def) {
    return reg.ValueExists(name) ? reg.ReadBool(name) : def;
}
// A stored set wider than its type reads as empty.
template <class Set> Set ReadSet(TRegistry& reg, const QString& name, uint32_t mask) {
    // The whole value is dropped, not just the stray bits: with mask 7 a stored 5 is taken, while
    // 9 has a bit outside the mask and gives the empty set, as does a negative number.
    const int32_t v = ReadInt(reg, name, 0);
    return v >= 0 && (uint32_t(v) & ~mask) == 0 ? Set::FromRaw(typename Set::Raw(v)) : Set();
}
} // namespace

// One table for the whole program, made at the first call and handed out by reference, so a change
// made by one caller is seen by the next.
TSkipTable& SkipTable() {
    static TSkipTable table{};
    return table;
}

bool& SearchLinePainting() {
    static bool painting = false;
    return painting;
}

// The SearchProgressForm in here is only a borrowed pointer; the TSearch that made the form owns
// it and takes the pointer out again in its destructor.
TSearchRunDatas& SearchRunDatas() {
    static TSearchRunDatas datas;
    return datas;
}

TSearchListHost& SearchListHost() {
    static TSearchListHost host;
    return host;
}

namespace {

// The hits of the pane's current search around its drawn lines, for highlighting them: the search
// word as a pattern for a pattern search and literally otherwise, case-blind without case
// distinction. Nothing without a search object or with a pattern that does not compile.
void CollectDrawnHits(TCustomEditor* Editor, std::vector<TRegExpMatchInfo>& AMatchInfoes,
                      int64_t& ATopCharIndex) {
    // Emptied before the first return, so each early way out leaves no hits of an earlier paint.
    // ATopCharIndex is not touched on those ways.
    AMatchInfoes.clear();
    TSearch* s = Editor && Editor->FCommon ? Editor->FCommon->C_SearchObject : nullptr;
    if (!s || s->UseOriginalSearchWord.isEmpty()) return;
    // The expression is made in the engine's pattern path also for a plain word, matched literally.
    // The engine's program-wide mode also decides how the matching reads the expression.
    bool& realMode = MRegularExpressionsDatas().RealRegExMode;
    // Takes the three old values when it is made, so it must stand before the assignments below.
    // Its destructor puts them back on every way out, the return in the catch included; otherwise
    // a mere paint would change the user's next search. The two references are declared first
    // because the initializers after them read through them.
    struct Restore {
        TSearch& s;
        bool& mode;
        bool painting = s.SearchedWordPainting, pattern = s.Regular_ExpressionSearching, real = mode;
        ~Restore() {
            s.SearchedWordPainting = painting;
            s.Regular_ExpressionSearching = pattern;
            mode = real;
        }
    } restore{*s, realMode};
    s->SearchedWordPainting = true;
    s->Regular_ExpressionSearching = true;
    std::optional<MRegularExpressions::TRegEx> regex;
    try {
        // The flag itself is already overwritten here, so the user's real choice between pattern
        // and plain word goes in as restore.pattern.
        s->Create_Regular_Expression(regex, restore.pattern);
    } catch (const std::exception&) {
        // The find reports a pattern that does not compile; the paint draws no hits.
        return;
    }
    // Set only once the expression is made, and before the matching that reads it: true for a
    // pattern search, false for a plain word.
    realMode = restore.pattern;
    if (regex) Search_RegExp_MultiLines(Editor, *regex, AMatchInfoes, ATopCharIndex);
}

} // namespace

// Makes a bare object without owner, registry values or progress form. The constructor with an
// owner runs this one first, so its own settings come on top of the resets.
TSearch::TSearch() {
    // Panes draw the hits of a search once the engine exists.
    DrawnHitsCollector() = CollectDrawnHits;
    SearchStartTime = SearchFileTime = plat::MonotonicMs();
    ResetSearchedDatas();
    ResetSearchData(LastSearchData);
    ResetSearchData(ResultSearchData);
}

// The order counts: RegisRead builds its key from SelfRegPath and reports its errors to FOwner, so
// both are set before it.
TSearch::TSearch(QWidget* AOwner) : TSearch() {
    FOwner = AOwner;
    SelfRegPath = MirezaRegis().DataPath + QStringLiteral("SearchObject\\");
    // Makes the destructor write the options back to the registry.
    RegisterOwned = true;
    RegisRead();
    if (TDiskSearchLists* list = DSLList(); list && list->FCommon)
        list->FCommon->C_DoSaveMassInfoWhenEnd = false;
    // The three lists must keep as many entries as MemoryPosCount says.
    MemoryPosCount = 10;
    MemoryWordPos.assign(10, 0);
    MemoryStrPos.assign(10, 0);
    MemoryBracket.assign(10, 0);
    FZenkaku.resize(2);
    FZenkaku1.resize(2);
    FZenkaku2.resize(2);
    // Only one progress form is shared at a time. The object that finds none makes and owns it;
    // later ones leave their FProgressForm empty. After the owner is gone, the next object
    // constructed this way makes a new form.
    if (!SearchRunDatas().SearchProgressForm) {
        FProgressForm = std::make_unique<TSearchProgressForm>();
        SearchRunDatas().SearchProgressForm = FProgressForm.get();
    }
}

TSearch::~TSearch() {
    if (RegisterOwned) RegisWrite();
    // FProgressForm is destroyed after this body, so the shared pointer must be cleared now or it
    // would dangle. The comparison keeps an object from clearing a pointer to a form that is not
    // its own.
    if (FProgressForm && SearchRunDatas().SearchProgressForm == FProgressForm.get())
        SearchRunDatas().SearchProgressForm = nullptr;
}

// Value names, types and ranges must match those in RegisWrite. Without a registry or with a key
// that does not open, the fields keep what they had.
void TSearch::RegisRead() {
    ReportErrors(kUnit, "RegisRead", FOwner, [&] {
        TRegistry* reg = AppRegistry();
        if (!reg || !reg->OpenKey(SelfRegPath + QStringLiteral("Search_Options"), true)) return;
        // Only the seven low bits are options: 127 is taken as it is, while 128 or a negative
        // number gives no options at all.
        const int32_t options = ReadInt(*reg, QStringLiteral("RegExpOptions"), 0);
        RegExpOptions = MRegularExpressions::TRegExOptions::FromRaw(options >= 0 && options <= 0x7F ? uint8_t(options) : 0);
        // A negative count falls back to 10000; zero is kept.
        const int32_t range = ReadInt(*reg, QStringLiteral("SearchAnalysisRangeCharCount"), 10000);
        SearchAnalysisRangeCharCount = range >= 0 ? range : 10000;
        SkipCodeSearching = ReadFlag(*reg, QStringLiteral("DoSkip"), false);
        SearchSkipCodeSet = ReadSet<TSearchSkipCodeSet>(*reg, QStringLiteral("SkipCodeSet"), 0xFFFF);
        SearchSkipChars = reg->ReadString(QStringLiteral("SearchSkipChars"));
        // The length is not stored in the registry; it is worked out anew whenever the characters
        // are loaded, here and in DoLoadSearchData.
        SearchSkipCharsLen = int32_t(SearchSkipChars.size());
        Replace_SearchCtrlCode = ReadFlag(*reg, QStringLiteral("Replace_SearchCtrlCode"), false);
        Replace_ReplaceCtrlCode = ReadFlag(*reg, QStringLiteral("Replace_ReplaceCtrlCode"), false);
        SearchSW_DeleteCodeSet = ReadSet<TSearchSW_DeleteCodeSet>(*reg, QStringLiteral("SearchSW_DeleteCodeSet"), 7);
        SearchRW_DeleteCodeSet = ReadSet<TSearchRW_DeleteCodeSet>(*reg, QStringLiteral("SearchRW_DeleteCodeSet"), 7);
        SkipCRLFSearching = ReadFlag(*reg, QStringLiteral("SkipCRLF"), false);
    });
}

void TSearch::RegisWrite() {
    ReportErrors(kUnit, "RegisWrite", FOwner, [&] {
        TRegistry* reg = AppRegistry();
        if (!reg) return;
        const QString key = SelfRegPath + QStringLiteral("Search_Options");
        // The old key goes first, so no value under a name that is no longer written stays behind.
        // OpenKey then has to create the key again, hence its true.
        if (reg->KeyExists(key)) reg->DeleteKey(key);
        if (!reg->OpenKey(key, true)) return;
        reg->WriteInteger(QStringLiteral("RegExpOptions"), RegExpOptions.ToRaw());
        reg->WriteInteger(QStringLiteral("SearchAnalysisRangeCharCount"), SearchAnalysisRangeCharCount);
        reg->WriteBool(QStringLiteral("DoSkip"), SkipCodeSearching);
        reg->WriteInteger(QStringLiteral("SkipCodeSet"), SearchSkipCodeSet.ToRaw());
        reg->WriteString(QStringLiteral("SearchSkipChars"), SearchSkipChars);
        reg->WriteBool(QStringLiteral("Replace_SearchCtrlCode"), Replace_SearchCtrlCode);
        reg->WriteBool(QStringLiteral("Replace_ReplaceCtrlCode"), Replace_ReplaceCtrlCode);
        reg->WriteInteger(QStringLiteral("SearchSW_DeleteCodeSet"), SearchSW_DeleteCodeSet.ToRaw());
        reg->WriteInteger(QStringLiteral("SearchRW_DeleteCodeSet"), SearchRW_DeleteCodeSet.ToRaw());
        reg->WriteBool(QStringLiteral("SkipCRLF"), SkipCRLFSearching);
    });
}

// Clears only what a search found or replaced. Words, options and direction stay, so the same
// search can be run again afterwards.
void TSearch::ResetSearchedDatas() {
    Searched = false;
    SearchedCharIndex = 0;
    SearchedLen = SearchedLenA = SearchedIndex = 0;
    SearchedLine = SearchedReturnLine = 0;
    SearchedMassIndex = SearchedMassLine = SearchedMassCharIndex = SearchedMassCharIndexA = 0;
    SearchedMassReturnCharY = 0;
    SearchedStartCharIndex = SearchedStopCharIndex = 0;
    SearchedStartMassCharIndex = SearchedStopMassCharIndex = 0;
    SearchedStopMassCharIndex_OLEC = SearchedMassCharCount_OLEC = 0;
    SearchedLineStr.clear();
    SearchedLineCount = 0;
    SearchedLineEndCount = -1;
    SearchReplaced = false;
    SearchReplacedCharIndex = 0;
    // A start value below any real length, so that a replacement by nothing, of length 0, still
    // differs from none.
    SearchReplacedLen = -1;
}

// The record's own sdReplaceSearching and sdForwardSearching survive the save, and the object's
// values are not stored, so the caller must set them in the record. DoLoadSearchData does take
// both: with a record set to forward and an object searching backward, saving and then loading
// turns the object to forward.
void TSearch::DoSaveSearchData(TSearchDatas& AInfo) const {
    const bool replacing = AInfo.sdReplaceSearching, forward = AInfo.sdForwardSearching;
    AInfo.sdSearchType = int32_t(SearchType);
    AInfo.sdOriginalSearchWord = OriginalSearchWord;
    AInfo.sdUseOriginalSearchWord = UseOriginalSearchWord;
    AInfo.sdOriginalSearchWordFile = OriginalSearchWordFile;
    AInfo.sdIsSearchWordFile = IsSearchWordFile;
    AInfo.sdOriginalReplaceWord = OriginalReplaceWord;
    AInfo.sdUseOriginalReplaceWord = UseOriginalReplaceWord;
    AInfo.sdOriginalReplaceWordFile = OriginalReplaceWordFile;
    AInfo.sdIsReplaceWordFile = IsReplaceWordFile;
    AInfo.sdCharacterSearching = CharacterSearching;
    AInfo.sdWordSearching = WordSearching;
    AInfo.sdEnglishSearching = EnglishSearching;
    AInfo.sdRegular_ExpressionSearching = Regular_ExpressionSearching;
    AInfo.sdReplaceRegular_ExpressionSearching = ReplaceRegular_ExpressionSearching;
    AInfo.sdDrawSearchedWordSearching = DrawSearchedWordSearching;
    AInfo.sdReplaceUndoableSearching = ReplaceUndoableSearching;
    AInfo.sdReplaceConfirmSearching = ReplaceConfirmSearching;
    AInfo.sdReplaceAllSearching = ReplaceAllSearching;
    AInfo.sdRegExpOptions = RegExpOptions.ToRaw();
    AInfo.sdSearchAnalysisRangeCharCount = SearchAnalysisRangeCharCount;
    AInfo.sdSkipCodeSearching = SkipCodeSearching;
    AInfo.sdSearchSkipCodeSet = SearchSkipCodeSet.ToRaw();
    AInfo.sdSearchSkipChars = SearchSkipChars;
    AInfo.sdReplace_SearchCtrlCode = Replace_SearchCtrlCode;
    AInfo.sdReplace_ReplaceCtrlCode = Replace_ReplaceCtrlCode;
    AInfo.sdSearchSW_DeleteCodeSet = SearchSW_DeleteCodeSet.ToRaw();
    AInfo.sdSearchRW_DeleteCodeSet = SearchRW_DeleteCodeSet.ToRaw();
    AInfo.sdSkipCRLFSearching = SkipCRLFSearching;
    AInfo.sdSearchWordTooLarge = SearchWordTooLarge;
    AInfo.sdReplaceWordTooLarge = ReplaceWordTooLarge;
    AInfo.sdReplaceSearching = replacing;
    AInfo.sdForwardSearching = forward;
}

// A type outside the known range becomes stNone. The upper bound is stFolderReplace, so a type
// added after it would be refused until the bound is moved.
void TSearch::DoLoadSearchData(const TSearchDatas& AInfo) {
    SearchType = AInfo.sdSearchType >= 0 && AInfo.sdSearchType <= int32_t(TSearchType::stFolderReplace)
                     ? TSearchType(AInfo.sdSearchType)
                     : TSearchType::stNone;
    OriginalSearchWord = AInfo.sdOriginalSearchWord;
    UseOriginalSearchWord = AInfo.sdUseOriginalSearchWord;
    OriginalSearchWordFile = AInfo.sdOriginalSearchWordFile;
    IsSearchWordFile = AInfo.sdIsSearchWordFile;
    OriginalReplaceWord = AInfo.sdOriginalReplaceWord;
    UseOriginalReplaceWord = AInfo.sdUseOriginalReplaceWord;
    OriginalReplaceWordFile = AInfo.sdOriginalReplaceWordFile;
    IsReplaceWordFile = AInfo.sdIsReplaceWordFile;
    CharacterSearching = AInfo.sdCharacterSearching;
    WordSearching = AInfo.sdWordSearching;
    EnglishSearching = AInfo.sdEnglishSearching;
    Regular_ExpressionSearching = AInfo.sdRegular_ExpressionSearching;
    ReplaceRegular_ExpressionSearching = AInfo.sdReplaceRegular_ExpressionSearching;
    DrawSearchedWordSearching = AInfo.sdDrawSearchedWordSearching;
    ReplaceUndoableSearching = AInfo.sdReplaceUndoableSearching;
    ReplaceConfirmSearching = AInfo.sdReplaceConfirmSearching;
    ReplaceAllSearching = AInfo.sdReplaceAllSearching;
    ReplaceSearching = AInfo.sdReplaceSearching;
    ForwardSearching = AInfo.sdForwardSearching;
    // Stray bits are cut off here and the rest kept: 0x85 becomes 0x05, where RegisRead would take
    // no options at all.
    RegExpOptions = MRegularExpressions::TRegExOptions::FromRaw(uint8_t(AInfo.sdRegExpOptions & 0x7F));
    SearchAnalysisRangeCharCount = AInfo.sdSearchAnalysisRangeCharCount;
    SkipCodeSearching = AInfo.sdSkipCodeSearching;
    SearchSkipCodeSet = TSearchSkipCodeSet::FromRaw(AInfo.sdSearchSkipCodeSet);
    SearchSkipChars = AInfo.sdSearchSkipChars;
    Replace_SearchCtrlCode = AInfo.sdReplace_SearchCtrlCode;
    Replace_ReplaceCtrlCode = AInfo.sdReplace_ReplaceCtrlCode;
    // Cut to three bits in the same way: 9 becomes 1, while ReadSet would give the empty set.
    SearchSW_DeleteCodeSet = TSearchSW_DeleteCodeSet::FromRaw(AInfo.sdSearchSW_DeleteCodeSet & 7);
    SearchRW_DeleteCodeSet = TSearchRW_DeleteCodeSet::FromRaw(AInfo.sdSearchRW_DeleteCodeSet & 7);
    SkipCRLFSearching = AInfo.sdSkipCRLFSearching;
    SearchWordTooLarge = AInfo.sdSearchWordTooLarge;
    ReplaceWordTooLarge = AInfo.sdReplaceWordTooLarge;
    // These two come last, when the skip characters and the skip code set are already those of the
    // record.
    SearchSkipCharsLen = int32_t(SearchSkipChars.size());
    SetSearchSkipChars_Use();
}

// Overwrites all settings the record carries, direction and replace flag included. Before a result
// has been stored, ResultSearchData holds the reset values from the constructor.
void TSearch::RestoreFromResultSearchData() {
    DoLoadSearchData(ResultSearchData);
}

// Copies the whole record, including the two flags that DoSaveSearchData leaves alone in its
// target.
void CopySearchDataFrom(const TSearchDatas& Source, TSearchDatas& Dest) {
    Dest = Source;
}

// Runs DiskSearch over a list holding just the window's file and returns its result, or -1 when
// the window does not fit, no search object is registered or an exception came up.
int64_t TSearch::Replace_Serial(bool IsForward, QWidget* AForm) {
    // inherits compares class names through Qt's meta-object, so derived windows pass too, but
    // renaming the class would make every call return -1 without a compile error.
    if (!AForm || !AForm->inherits("TChildEditorForm") || !SearchState().SearchObject) return -1;
    const char* routine = IsForward ? "Replace_Forward" : "Replace_Backward";
    int64_t result = -1;
    try {
        SearchFileWorkDir = MirezaDatas().CurrentFSLDir;
        // The slash is added only to a folder that has a name: an empty one would otherwise become
        // "/", the root.
        if (!SearchFileWorkDir.isEmpty() && !SearchFileWorkDir.endsWith(u'/')) SearchFileWorkDir += u'/';
        // Tells DiskSearch the direction: 8 is forward, 9 backward.
        SearchObjectType = IsForward ? 8 : 9;
        // Null when the window holds no editor; the list then stays empty and DiskSearch runs
        // without a name.
        TCustomEditor* editor = AForm->findChild<TCustomEditor*>();
        FSearchFileNames.clear();
        if (editor && editor->FCommon) FSearchFileNames.append(editor->FCommon->C_CurrentFileName);
        Replace_Serial_Doing = true;
        // Takes back the flag and the one-file list however DiskSearch ends. After an exception
        // this happens before the catch block runs, so the error box already appears with the
        // serial replace marked as over.
        struct Done {
            TSearch& s;
            ~Done() {
                s.Replace_Serial_Doing = false;
                s.FSearchFileNames.clear();
            }
        } done{*this};
        result = DiskSearch(SearchObjectType);
    } catch (const std::exception& e) {
        Message_Error(ErrorReportText(QString::fromUtf8(kUnit), QString::fromUtf8(routine), e), FOwner);
        result = -1;
    }
    return result;
}
