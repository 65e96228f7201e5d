// The search dialog's settings carried into the search object, into the recorded result of a run
// and into the search-information entry, and a document's stored settings shown back; the option
// pages' check boxes and their bits.
#include "SearchF.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>

#include "documents/FileViewerF.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_IncDecs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "shell/EditorMainF.h"

namespace {

constexpr const char* kUnit = "SearchF";

// Turns "/a/b" into "/a/b/" and leaves "/a/b/" alone. An empty name stays empty, since adding a
// slash would make it the root directory.
QString WithSlash(QString Dir) {
    if (!Dir.isEmpty() && !Dir.endsWith(u'/')) Dir += u'/';
    return Dir;
}

// Sets a button without running the handlers connected to its signals, so showing stored settings
// does not look like a user's click. The earlier blocking state is put back, so a caller that had
// already blocked the button keeps it blocked.
void SetChecked(QAbstractButton* B, bool V) {
    const bool blocked = B->blockSignals(true);
    B->setChecked(V);
    B->blockSignals(blocked);
}

// The skip-code check boxes in bit order.
std::array<QCheckBox*, 14> SkipChecks(const TSearchForm* F) {
    // Position i is bit i of the skip-code set, for writing in SetSkipCodeInfo and for reading in
    // SetCheckBoxes_SearchOption. Moving an entry changes the meaning of sets already stored.
    // CRLF_Check is bit 0 (1), Tab_Check bit 5 (32) and SkipCharsUsable_Check bit 13 (8192), so
    // the fourteen fit into 16 bits.
    return {F->CRLF_Check,     F->CR_Check,        F->LF_Check,           F->Space_Check,
            F->Space2_Check,   F->Tab_Check,       F->C0_Check,           F->C1_Check,
            F->Hyphen_Check,   F->CRLF_Multi_Check, F->CR_Multi_Check,    F->LF_Multi_Check,
            F->MultiLineOnly_Check, F->SkipCharsUsable_Check};
}

// The pattern option check boxes in bit order.
std::array<QCheckBox*, 7> RegExpChecks(const TSearchForm* F) {
    // The same rule as for the skip codes: position i is bit i. roIgnoreCaseCheck is 2 and
    // roSingleLineCheck is 32, so both together give 34. Seven boxes fit into the 8-bit value; a
    // ninth would not.
    return {F->roNoneCheck,     F->roIgnoreCaseCheck, F->roMultiLineCheck,         F->roExplicitCaptureCheck,
            F->roCompiledCheck, F->roSingleLineCheck, F->roIgnorePatternSpaceCheck};
}

// A word as a run uses it: escapes expanded with the code-replace check, line ends removed from a
// word read from a file.
template <class DeleteSet>
void PrepareUsedWord(QString& Used, bool IsFile, bool CtrlCode, DeleteSet Set,
                     void (*DeleteCode)(QStringView, DeleteSet, QString&)) {
    // Expansion runs before deletion, so a line end that an escape produces in a file's word can
    // be deleted as well. Swapping the two steps would let it through.
    if (CtrlCode) {
        QString r;
        DoChangeCode_Word(Used, 1, r);
        Used = r;
    }
    // A typed word skips this step and keeps its line ends whatever the delete set says. The
    // result goes to a separate string because DeleteCode reads Used through a view, which writing
    // to Used could invalidate.
    if (IsFile && !Used.isEmpty()) {
        QString r;
        DeleteCode(Used, Set, r);
        Used = r;
    }
}

} // namespace

// ---------------------------------------------------------------- the option pages' bits

void SetSkipCodeInfo(QWidget* AForm, uint16_t& ASet) {
    auto* f = qobject_cast<TSearchForm*>(AForm);
    // With a widget that is not a TSearchForm the set is left untouched, not cleared, so callers
    // give it a starting value first. SetDeleteCodeSet and SetRegExpOptions behave the same way.
    if (!f) return;
    // Cleared first because the loop only adds bits. CRLF_Check and Tab_Check ticked give 1 + 32 =
    // 33.
    ASet = 0;
    const auto checks = SkipChecks(f);
    for (size_t i = 0; i < checks.size(); ++i)
        if (checks[i]->isChecked()) ASet |= uint16_t(1u << i);
}

void SetDeleteCodeSet(QWidget* AForm, uint8_t& ASWSet, uint8_t& ARWSet) {
    auto* f = qobject_cast<TSearchForm*>(AForm);
    if (!f) return;
    // CRLF is 1, CR is 2 and LF is 4 in both sets, so CRLF and LF ticked give 5.
    // SetCheckBoxes_SearchOption tests the same three masks and must change together with these
    // lines.
    ASWSet = uint8_t((f->SWD_CRLF_Check->isChecked() ? 1 : 0) | (f->SWD_CR_Check->isChecked() ? 2 : 0) |
                     (f->SWD_LF_Check->isChecked() ? 4 : 0));
    ARWSet = uint8_t((f->RWD_CRLF_Check->isChecked() ? 1 : 0) | (f->RWD_CR_Check->isChecked() ? 2 : 0) |
                     (f->RWD_LF_Check->isChecked() ? 4 : 0));
}

void SetRegExpOptions(QWidget* AForm, uint8_t& AOptions) {
    auto* f = qobject_cast<TSearchForm*>(AForm);
    if (!f) return;
    AOptions = 0;
    const auto checks = RegExpChecks(f);
    for (size_t i = 0; i < checks.size(); ++i)
        if (checks[i]->isChecked()) AOptions |= uint8_t(1u << i);
}

// Carries the option pages into the search object. SetSearchData and SaveToResultSearchData read
// the delete sets from there, so this has to run before them for the current boxes to count.
// SkipCRLFSearching becomes true only when skipping is on and at least one of the CRLF, CR and LF
// boxes is ticked.
void TSearchForm::SetSearchOption() {
    // The body is a lambda run through ReportErrors, so a return inside it leaves the lambda only.
    // The other methods here are built the same way.
    ReportErrors(kUnit, "SetSearchOption", this, [&] {
        // 1, 2.
        SearchFormDatas().OpenSearchDialogInfo.Exclude(osdSkipCode);
        // The boxes are collected into local values before the search object is looked up.
        // osdSkipCode is already taken out by then, even when the method stops below, and while it
        // is out SetCheckBoxes_SearchOption shows the search object's options instead of the
        // document's.
        uint16_t skip = 0;
        uint8_t sw = 0, rw = 0, options = 0;
        SetSkipCodeInfo(this, skip);
        SetDeleteCodeSet(this, sw, rw);
        SetRegExpOptions(this, options);
        // 3.
        TSearch* s = Search();
        if (!EditorMainForm() || !s) return;
        // 4.
        s->RegExpOptions = MRegularExpressions::TRegExOptions::FromRaw(options);
        s->SearchAnalysisRangeCharCount = int32_t(DefinedAnalysisCharCountIncDec->Count());
        // 5.
        if (IsShown(ReplaceUndoableCheck)) s->ReplaceUndoableSearching = ReplaceUndoableCheck->isChecked();
        // 6.
        s->SkipCodeSearching = DoSkipCheck->isChecked();
        s->SearchSkipCodeSet = TSearchSkipCodeSet::FromRaw(skip);
        s->SearchSkipChars = SkipCharsComboBox->currentText();
        // Counts UTF-16 units, not visible characters: a character outside the basic plane adds
        // two.
        s->SearchSkipCharsLen = int32_t(s->SearchSkipChars.size());
        // 7.
        const auto orDefault = [](const QComboBox* C, const QString& D) {
            // An empty box yields its default mark, so none of the three strings is stored empty.
            // The box itself is not filled in.
            return C->currentText().isEmpty() ? D : C->currentText();
        };
        s->CRLF_SubStr = orDefault(CRLF_SubStrComboBox, QStringLiteral("■"));
        s->CR_SubStr = orDefault(CR_SubStrComboBox, QStringLiteral("▲"));
        s->LF_SubStr = orDefault(LF_SubStrComboBox, QStringLiteral("▼"));
        // 8. The backup options are taken only while their page shows.
        if (Search_PageControl->isTabVisible(Search_PageControl->indexOf(FileReplace_TabSheet))) {
            // While the page is hidden all nine values keep what an earlier call stored.
            s->FRBO_MakeBackupFile = FRBO_MakeBackupFileCheck->isChecked();
            s->FRBO_ChangeFolder_Use = FRBO_FolderChangeCheck->isChecked();
            s->FRBO_FileTopAddStr_Use = FRBO_FileTopAddStrCheck->isChecked();
            s->FRBO_FileEndAddStr_Use = FRBO_FileEndAddStrCheck->isChecked();
            s->FRBO_ChangeExt_Use = FRBO_ExtChangeCheck->isChecked();
            s->FRBO_ChangeFolder = FRBO_ChangeFolderComboBox->currentText();
            s->FRBO_FileTopAddStr = FRBO_FileTopAddStrComboBox->currentText();
            s->FRBO_FileEndAddStr = FRBO_FileEndAddStrComboBox->currentText();
            s->FRBO_ChangeExt = FRBO_ChangeExtComboBox->currentText();
        }
        // 9.
        s->SearchSW_DeleteCodeSet = TSearchSW_DeleteCodeSet::FromRaw(sw);
        s->SearchRW_DeleteCodeSet = TSearchRW_DeleteCodeSet::FromRaw(rw);
        // 10.
        s->SkipCRLFSearching =
            DoSkipCheck->isChecked() && (CRLF_Check->isChecked() || CR_Check->isChecked() || LF_Check->isChecked());
    });
}

namespace {
// Whether a document's stored search holds a word to show back.
bool HoldsWord(const TSearchDatas& D) {
    // Two things must hold: the name or text is filled in, and there is a usable word or the
    // too-large mark. A word file marked too large counts even with an empty used word; without
    // the mark the same data does not.
    const bool named = D.sdIsSearchWordFile ? !D.sdOriginalSearchWordFile.isEmpty() : !D.sdOriginalSearchWord.isEmpty();
    return named && (D.sdSearchWordTooLarge || !D.sdUseOriginalSearchWord.isEmpty());
}
// The active document's stored search; nil without one.
TCustomEditor* ActivePane() {
    // Any missing link, from the main form over the editors to the active editor, gives null, so
    // callers need just one test.
    TEditorMainForm* main = EditorMainForm();
    TEditors* editors = main ? main->GetEditors() : nullptr;
    return editors ? editors->ActiveEditor() : nullptr;
}
} // namespace

// Shows stored options in the boxes, the reverse of SetSearchOption. The values come from one of
// two places: the active document's stored search, if osdSkipCode is set and that search holds a
// word, or else the search object. Both fill the same locals, so the part that updates the boxes
// exists once.
void SetCheckBoxes_SearchOption(TSearchForm* AForm) {
    if (!AForm) return;
    ReportErrors(kUnit, "SetCheckBoxes_SearchOption", AForm, [&] {
        TEditorMainForm* main = EditorMainForm();
        TSearch* s = main ? main->FSearch : nullptr;
        uint8_t options = 0, sw = 0, rw = 0;
        int32_t count = 0;
        bool skip = false;
        uint16_t skipSet = 0;
        QString skipChars;
        bool chosen = false;
        // 1.
        if (main && SearchFormDatas().OpenSearchDialogInfo.Contains(osdSkipCode))
            if (TCustomEditor* pane = ActivePane(); pane && HoldsWord(pane->FCommon->C_SearchData)) {
                const TSearchDatas& d = pane->FCommon->C_SearchData;
                options = uint8_t(d.sdRegExpOptions);
                count = d.sdSearchAnalysisRangeCharCount;
                skip = d.sdSkipCodeSearching;
                skipSet = d.sdSearchSkipCodeSet;
                skipChars = d.sdSearchSkipChars;
                sw = d.sdSearchSW_DeleteCodeSet;
                rw = d.sdSearchRW_DeleteCodeSet;
                // Marks the document as the source. Without it the block below would overwrite
                // these values with those of the search object.
                chosen = true;
            }
        // 2.
        if (!chosen) {
            // With neither source available the method leaves before the first box is changed, so
            // the dialog keeps what it shows.
            if (!s) return;
            options = s->RegExpOptions.ToRaw();
            count = s->SearchAnalysisRangeCharCount;
            skip = s->SkipCodeSearching;
            skipSet = s->SearchSkipCodeSet.ToRaw();
            skipChars = s->SearchSkipChars;
            sw = s->SearchSW_DeleteCodeSet.ToRaw();
            rw = s->SearchRW_DeleteCodeSet.ToRaw();
        }
        SetChecked(AForm->DoSkipCheck, skip);
        AForm->SkipCharsComboBox->setEditText(skipChars);
        // 3.
        const auto reChecks = RegExpChecks(AForm);
        // Undoes the packing of SetRegExpOptions: 34 is binary 100010, so positions 1 and 5 are
        // ticked and the other five are cleared.
        for (size_t i = 0; i < reChecks.size(); ++i) SetChecked(reChecks[i], (options >> i) & 1);
        // 4.
        const int64_t c = std::clamp<int64_t>(count, 0, AForm->DefinedAnalysisCharCountIncDec->Max());
        // The stored count was limited to the range from 0 to the control's maximum, so -5 becomes
        // 0. Counter and text are both set from the limited value and therefore agree.
        AForm->DefinedAnalysisCharCountIncDec->SetCount(c);
        AForm->DefinedAnalysisCharCountComboBox->setEditText(GetSearchAnalyCharCountStr(int32_t(c)));
        AForm->DefinedAnalysisCharCountComboBox->SetNumberText();
        // 5.
        const auto skipChecks = SkipChecks(AForm);
        for (size_t i = 0; i < skipChecks.size(); ++i) SetChecked(skipChecks[i], (skipSet >> i) & 1);
        // A stored value of 5 ticks CRLF (1) and LF (4) and clears CR (2).
        SetChecked(AForm->SWD_CRLF_Check, sw & 1);
        SetChecked(AForm->SWD_CR_Check, sw & 2);
        SetChecked(AForm->SWD_LF_Check, sw & 4);
        SetChecked(AForm->RWD_CRLF_Check, rw & 1);
        SetChecked(AForm->RWD_CR_Check, rw & 2);
        SetChecked(AForm->RWD_LF_Check, rw & 4);
    });
}

// ---------------------------------------------------------------- the dialog and the search object

void TSearchForm::SetSearchInfo() {
    // Stores the switches only: the words, the start position and the file names are left to
    // SetSearchData. An empty search box therefore makes no difference here.
    ReportErrors(kUnit, "SetSearchInfo", this, [&] {
        TSearch* s = Search();
        if (!EditorMainForm() || !s) return;
        s->CharacterSearching = CharacterCheck->isChecked();
        s->WordSearching = WordCheck->isChecked();
        s->EnglishSearching = EnglishCheck->isChecked();
        s->Regular_ExpressionSearching = Regular_ExpressionCheck->isChecked();
        s->ReplaceRegular_ExpressionSearching = ReplaceRegExpCheck->isChecked();
        s->Replace_SearchCtrlCode = Replace_SearchCodeCheck->isChecked();
        s->Replace_ReplaceCtrlCode = Replace_ReplaceCodeCheck->isChecked();
        s->DrawSearchedWordSearching = CanDrawSearchedWordCheck->isChecked();
        s->ReplaceConfirmSearching = ReplaceConfirmCheck->isChecked();
        s->ReplaceAllSearching = ReplaceAllCheck->isChecked();
        s->ReplaceUndoableSearching = ReplaceUndoableCheck->isChecked();
        s->SearchObjectType =
            uint8_t(GetSearchObjectType(s->SearchType, SearchObjectComboBox->currentIndex(), s->SearchObjectType));
        s->DiskAllSearching = DiskSearchAllCheck->isChecked();
    });
}

// Prepares the search object for a run. SearchType must be set beforehand, since it decides which
// of the later steps apply, and SetSearchOption must have stored the delete sets. The order inside
// matters too: step 3 compares the box with the word of the previous run, so it has to come before
// step 8 overwrites that word.
void TSearchForm::SetSearchData(TEditors* Editors) {
    ReportErrors(kUnit, "SetSearchData", this, [&] {
        TSearch* s = Search();
        TEditorMainForm* main = EditorMainForm();
        if (!main || !s) return;
        using enum TSearchType;
        const TSearchType t = s->SearchType;
        // 1.
        s->DiskSearching = false;
        if (FileComboBox->currentText().isEmpty()) FileComboBox->setEditText(QStringLiteral("*.*"));
        // 2.
        MirezaDatas().CurrentFSLDir = WithSlash(FSLDirComboBox->currentText());
        // 3. A new word starts the running count again.
        if (SearchComboBox->currentText() != s->OriginalSearchWord) s->TotalSearchedWordCount = 0;
        // 4.
        s->CharacterSearching = CharacterCheck->isChecked();
        // These switches are stored ahead of the words because steps 8, 9 and 12 read some of them
        // back from the search object: the code-replace switches for the escapes, and the
        // character and pattern switches for the upper-casing.
        s->WordSearching = WordCheck->isChecked();
        s->EnglishSearching = EnglishCheck->isChecked();
        s->Regular_ExpressionSearching = Regular_ExpressionCheck->isChecked();
        s->ReplaceRegular_ExpressionSearching = ReplaceRegExpCheck->isChecked();
        s->Replace_SearchCtrlCode = Replace_SearchCodeCheck->isChecked();
        s->Replace_ReplaceCtrlCode = Replace_ReplaceCodeCheck->isChecked();
        s->DrawSearchedWordSearching = CanDrawSearchedWordCheck->isChecked();
        // 5.
        if (CharCodeComboBox->currentIndex() < 0 || CharCodeComboBox->currentIndex() > 2)
            CharCodeComboBox->setCurrentIndex(1);
        // The index was brought into 0 to 2 just above, so it cannot run past the table. No
        // selection (-1) becomes 1 and gives ccUTF16LE_BOM.
        static const TCharacterCodeType kCodes[] = {ccShift_JIS, ccUTF16LE_BOM, ccUTF8};
        s->SearchListCharCode = kCodes[CharCodeComboBox->currentIndex()];
        // 6.
        if (IsShown(FSL_ReplaceListShowTypeGroup) && ReplaceListShowTypeIndex() >= 0)
            SearchRunDatas().ReplaceListShowType = uint8_t(ReplaceListShowTypeIndex());
        // 7.
        s->DiskAllSearching = IsShown(DiskSearchAllCheck) && DiskSearchAllCheck->isChecked();
        // 8.
        s->OriginalSearchWord = SearchComboBox->currentText();
        if (!s->OriginalSearchWord.isEmpty()) AddList_ComboBox(s->OriginalSearchWord, SearchComboBox, false, true);
        s->IsSearchWordFile = SearchFileCheck->isChecked();
        // The original text stays as typed in OriginalSearchWord. UseOriginalSearchWord is the
        // copy that the next call expands and strips in place.
        SetSearchDatasB(s->IsSearchWordFile, s->OriginalSearchWord, s->OriginalSearchWordFile, s->UseOriginalSearchWord,
                        s->SearchWordTooLarge);
        PrepareUsedWord(s->UseOriginalSearchWord, s->IsSearchWordFile, s->Replace_SearchCtrlCode,
                        s->SearchSW_DeleteCodeSet, &SearchSW_DoDeleteCode);
        // 9.
        s->SearchWord = s->UseOriginalSearchWord;
        // Only SearchWord is upper-cased; UseOriginalSearchWord keeps its case. A pattern must be
        // left alone because case carries meaning there: \d matches a digit, \D anything but a
        // digit.
        if (!s->CharacterSearching && !s->Regular_ExpressionSearching) s->SearchWord = s->SearchWord.toUpper();
        // Taken after the upper-casing, which can change the length: "straße" has 6 units and
        // "STRASSE" has 7.
        s->SearchLen = int32_t(s->SearchWord.size());
        // 10.
        s->ReplaceWord.clear();
        // Results of the previous run are dropped here, so they cannot be taken for results of
        // this one.
        s->SearchedLineStr.clear();
        s->SearchedLineCount = 0;
        // 11.
        if (t == stSearch || t == stReplace) {
            // The name is chosen in order: a viewer that is showing, then the disk search list for
            // a plain search in window type 2, then the active child. If none applies, the
            // previous name stays.
            const TFileViewerForm* viewer = FileViewerDatas().FileViewerForm;
            if (viewer && viewer->Showing)
                s->SearchedObjectName = viewer->windowTitle();
            else if (t == stSearch && Editors && main->EditorsType == 2)
                s->SearchedObjectName = QStringLiteral("ディスク検索リスト");
            else if (TChildEditorForm* child = main->ActiveChildForm(); child && child->ChildEditor)
                s->SearchedObjectName = child->ChildName;
            s->ReplaceSearching = SearchFormDatas().SearchReplacing;
            s->ForwardSearching = ForwardRadio->isChecked();
            s->SearchStartType = StartTopRadio->isChecked()      ? ssTop
                                 : StartBottomRadio->isChecked() ? ssBottom
                                                                 : ssCursor;
            // Only a start at the cursor carries the running count on, and then only for an
            // unchanged word, because step 3 has already cleared it for a new one.
            if (s->SearchStartType != ssCursor) s->TotalSearchedWordCount = 0;
        }
        // 12.
        if (IsReplaceSearchType(t)) {
            // The replace word goes through the same preparation with its own file check, code
            // switch and delete set. It is never upper-cased, as it is text to be written and not
            // compared.
            s->OriginalReplaceWord = ReplaceComboBox->currentText();
            AddList_ComboBox(s->OriginalReplaceWord, ReplaceComboBox, true, true);
            s->IsReplaceWordFile = ReplaceFileCheck->isChecked();
            SetSearchDatasB(s->IsReplaceWordFile, s->OriginalReplaceWord, s->OriginalReplaceWordFile,
                            s->UseOriginalReplaceWord, s->ReplaceWordTooLarge);
            PrepareUsedWord(s->UseOriginalReplaceWord, s->IsReplaceWordFile, s->Replace_ReplaceCtrlCode,
                            s->SearchRW_DeleteCodeSet, &SearchRW_DoDeleteCode);
            s->ReplaceWord = s->UseOriginalReplaceWord;
            s->ReplaceLen = int32_t(s->ReplaceWord.size());
        } else {
            // Every replace field is emptied, so a plain search after a replace run does not carry
            // the old replace word along.
            s->OriginalReplaceWord.clear();
            s->UseOriginalReplaceWord.clear();
            s->OriginalReplaceWordFile.clear();
            s->ReplaceWord.clear();
            s->IsReplaceWordFile = s->ReplaceWordTooLarge = false;
            s->ReplaceLen = 0;
        }
        // 13.
        if (t == stReplace) {
            s->ReplaceConfirmSearching = ReplaceConfirmCheck->isChecked();
            s->ReplaceAllSearching = ReplaceAllCheck->isChecked();
            s->ReplaceUndoableSearching = ReplaceUndoableCheck->isChecked();
            // Overrides the value step 11 took from SearchReplacing, so this step has to stay
            // after it.
            s->ReplaceSearching = true;
        }
        // 14.
        if (IsDiskSearchType(t)) {
            // A disk run goes forward from the top whatever the direction and start buttons say,
            // and its count starts at zero each time.
            s->ReplaceSearching = SearchFormDatas().SearchReplacing;
            s->ForwardSearching = true;
            s->SearchStartType = ssTop;
            s->TotalSearchedWordCount = 0;
            if (FileComboBox->currentText().isEmpty()) FileComboBox->setEditText(QStringLiteral("*.*"));
            s->SearchFileName = FileComboBox->currentText();
            if (FSLDirComboBox->currentText().isEmpty()) FSLDirComboBox->setEditText(MirezaDatas().CurrentFSLDir);
            MirezaDatas().CurrentFSLDir = WithSlash(FSLDirComboBox->currentText());
            // Unbalanced groups stop here, reported, with the lists as they were.
            s->CheckSearchFileName();
            // Reached only when the check above lets the file names through. The words and
            // switches stored in the earlier steps stay in the search object either way.
            SetExtractWorkDir();
            s->SetSearchFileNameList();
            s->SearchObjectType =
                uint8_t(GetSearchObjectType(t, SearchObjectComboBox->currentIndex(), s->SearchObjectType));
            if (!FileComboBox->currentText().isEmpty()) AddList_ComboBox(FileComboBox->currentText(), FileComboBox, false, false);
        }
    });
}

// Builds the record from two sources: the words and main-page switches come from the dialog's
// controls, the option-page values from the search object. An option box changed since the last
// SetSearchOption is therefore not in the record.
void TSearchForm::SaveToResultSearchData() {
    ReportErrors(kUnit, "SaveToResultSearchData", this, [&] {
        TSearch* s = Search();
        if (!EditorMainForm() || !s) return;
        TSearchDatas& r = s->ResultSearchData;
        // 1.
        r.sdSearchType = int32_t(s->SearchType);
        r.sdOriginalSearchWord = SearchComboBox->currentText();
        r.sdIsSearchWordFile = SearchFileCheck->isChecked();
        SetSearchDatasB(r.sdIsSearchWordFile, r.sdOriginalSearchWord, r.sdOriginalSearchWordFile,
                        r.sdUseOriginalSearchWord, r.sdSearchWordTooLarge);
        // 2.
        const bool replacing = IsReplaceSearchType(s->SearchType);
        // Without a replace type the fields are cleared instead of skipped, because
        // ResultSearchData lives on in the search object and could still hold an earlier replace
        // word.
        if (replacing) {
            r.sdOriginalReplaceWord = ReplaceComboBox->currentText();
            r.sdIsReplaceWordFile = ReplaceFileCheck->isChecked();
            SetSearchDatasB(r.sdIsReplaceWordFile, r.sdOriginalReplaceWord, r.sdOriginalReplaceWordFile,
                            r.sdUseOriginalReplaceWord, r.sdReplaceWordTooLarge);
        } else {
            r.sdOriginalReplaceWord.clear();
            r.sdOriginalReplaceWordFile.clear();
            r.sdUseOriginalReplaceWord.clear();
            r.sdIsReplaceWordFile = r.sdReplaceWordTooLarge = false;
        }
        // 3.
        r.sdCharacterSearching = CharacterCheck->isChecked();
        r.sdWordSearching = WordCheck->isChecked();
        r.sdEnglishSearching = EnglishCheck->isChecked();
        r.sdRegular_ExpressionSearching = Regular_ExpressionCheck->isChecked();
        r.sdReplaceRegular_ExpressionSearching = ReplaceRegExpCheck->isChecked();
        r.sdReplace_SearchCtrlCode = Replace_SearchCodeCheck->isChecked();
        r.sdReplace_ReplaceCtrlCode = Replace_ReplaceCodeCheck->isChecked();
        r.sdDrawSearchedWordSearching = CanDrawSearchedWordCheck->isChecked();
        r.sdReplaceConfirmSearching = ReplaceConfirmCheck->isChecked();
        r.sdReplaceAllSearching = ReplaceAllCheck->isChecked();
        r.sdReplaceUndoableSearching = ReplaceUndoableCheck->isChecked();
        r.sdForwardSearching = ForwardRadio->isChecked();
        r.sdReplaceSearching = SearchFormDatas().SearchReplacing;
        // 4.
        r.sdRegExpOptions = s->RegExpOptions.ToRaw();
        r.sdSearchAnalysisRangeCharCount = s->SearchAnalysisRangeCharCount;
        r.sdSkipCodeSearching = s->SkipCodeSearching;
        r.sdSearchSkipCodeSet = s->SearchSkipCodeSet.ToRaw();
        r.sdSearchSkipChars = s->SearchSkipChars;
        // Both delete sets must be in the record before step 5, which reads them back from there
        // to strip the words.
        r.sdSearchSW_DeleteCodeSet = s->SearchSW_DeleteCodeSet.ToRaw();
        r.sdSearchRW_DeleteCodeSet = s->SearchRW_DeleteCodeSet.ToRaw();
        r.sdSkipCRLFSearching = s->SkipCRLFSearching;
        // These replace the two flags obtained while the words were read above, so the record
        // carries the flags of the search object.
        r.sdSearchWordTooLarge = s->SearchWordTooLarge;
        r.sdReplaceWordTooLarge = s->ReplaceWordTooLarge;
        // 5.
        PrepareUsedWord(r.sdUseOriginalSearchWord, r.sdIsSearchWordFile, r.sdReplace_SearchCtrlCode,
                        TSearchSW_DeleteCodeSet::FromRaw(r.sdSearchSW_DeleteCodeSet), &SearchSW_DoDeleteCode);
        // Skipped for a plain search, whose replace word was emptied in step 2.
        if (replacing)
            PrepareUsedWord(r.sdUseOriginalReplaceWord, r.sdIsReplaceWordFile, r.sdReplace_ReplaceCtrlCode,
                            TSearchRW_DeleteCodeSet::FromRaw(r.sdSearchRW_DeleteCodeSet), &SearchRW_DoDeleteCode);
    });
}

// Fills the entry from the dialog much as SaveToResultSearchData does, but the type comes from
// AddInfoMenuKind and not from the search object: smSearch_AddInfo gives stSearch, every other
// kind gives stReplace.
void TSearchForm::SaveToSearchData_Add() {
    ReportErrors(kUnit, "SaveToSearchData_Add", this, [&] {
        TSearch* s = Search();
        if (!EditorMainForm() || !s) return;
        TSearchFormDatas& d = SearchFormDatas();
        TSearchDatas& r = d.SearchData_Add;
        r.sdSearchType = int32_t(d.AddInfoMenuKind == smSearch_AddInfo ? TSearchType::stSearch : TSearchType::stReplace);
        r.sdOriginalSearchWord = SearchComboBox->currentText();
        r.sdIsSearchWordFile = SearchFileCheck->isChecked();
        SetSearchDatasB(r.sdIsSearchWordFile, r.sdOriginalSearchWord, r.sdOriginalSearchWordFile,
                        r.sdUseOriginalSearchWord, r.sdSearchWordTooLarge);
        // The replace word is stored for both types, so an entry of type stSearch also carries
        // whatever the replace box holds.
        r.sdOriginalReplaceWord = ReplaceComboBox->currentText();
        r.sdIsReplaceWordFile = ReplaceFileCheck->isChecked();
        SetSearchDatasB(r.sdIsReplaceWordFile, r.sdOriginalReplaceWord, r.sdOriginalReplaceWordFile,
                        r.sdUseOriginalReplaceWord, r.sdReplaceWordTooLarge);
        r.sdCharacterSearching = CharacterCheck->isChecked();
        r.sdWordSearching = WordCheck->isChecked();
        r.sdEnglishSearching = EnglishCheck->isChecked();
        r.sdRegular_ExpressionSearching = Regular_ExpressionCheck->isChecked();
        r.sdReplaceRegular_ExpressionSearching = ReplaceRegExpCheck->isChecked();
        r.sdReplace_SearchCtrlCode = Replace_SearchCodeCheck->isChecked();
        r.sdReplace_ReplaceCtrlCode = Replace_ReplaceCodeCheck->isChecked();
        r.sdDrawSearchedWordSearching = CanDrawSearchedWordCheck->isChecked();
        r.sdReplaceConfirmSearching = ReplaceConfirmCheck->isChecked();
        r.sdReplaceAllSearching = ReplaceAllCheck->isChecked();
        r.sdReplaceUndoableSearching = ReplaceUndoableCheck->isChecked();
        r.sdReplaceSearching = r.sdForwardSearching = d.SearchReplacing;
        // The option-page values come from the search object, so SetSearchOption has to run first
        // for the boxes as they stand now to reach the entry.
        r.sdRegExpOptions = s->RegExpOptions.ToRaw();
        r.sdSearchAnalysisRangeCharCount = s->SearchAnalysisRangeCharCount;
        r.sdSkipCodeSearching = s->SkipCodeSearching;
        r.sdSearchSkipCodeSet = s->SearchSkipCodeSet.ToRaw();
        r.sdSearchSkipChars = s->SearchSkipChars;
        r.sdSearchSW_DeleteCodeSet = s->SearchSW_DeleteCodeSet.ToRaw();
        r.sdSearchRW_DeleteCodeSet = s->SearchRW_DeleteCodeSet.ToRaw();
        r.sdSkipCRLFSearching = s->SkipCRLFSearching;
        // Comes after the switches and delete sets are stored, since it takes both from the entry
        // itself. The original words remain as typed beside the prepared ones.
        PrepareUsedWord(r.sdUseOriginalSearchWord, r.sdIsSearchWordFile, r.sdReplace_SearchCtrlCode,
                        TSearchSW_DeleteCodeSet::FromRaw(r.sdSearchSW_DeleteCodeSet), &SearchSW_DoDeleteCode);
        PrepareUsedWord(r.sdUseOriginalReplaceWord, r.sdIsReplaceWordFile, r.sdReplace_ReplaceCtrlCode,
                        TSearchRW_DeleteCodeSet::FromRaw(r.sdSearchRW_DeleteCodeSet), &SearchRW_DoDeleteCode);
    });
}

// Shows the active document's stored search in the dialog, the reverse of the saving methods.
// Groups that are not shown keep their state. For the direction only the wanted radio button is
// checked.
void TSearchForm::SetSearchDataFromActiveEditor() {
    ReportErrors(kUnit, "SetSearchDataFromActiveEditor", this, [&] {
        if (!EditorMainForm()) return;
        TCustomEditor* pane = ActivePane();
        // Without an active editor, or with a stored search that holds no word, the dialog keeps
        // what it shows.
        if (!pane || !HoldsWord(pane->FCommon->C_SearchData)) return;
        const TSearchDatas& d = pane->FCommon->C_SearchData;
        // 1.
        SearchComboBox->setEditText(d.sdIsSearchWordFile ? d.sdOriginalSearchWordFile : d.sdOriginalSearchWord);
        // The check has to match the text just set: a file name with the check on, the word itself
        // with it off. The replace pair below follows the same rule.
        SetChecked(SearchFileCheck, d.sdIsSearchWordFile);
        // 2.
        if (IsShown(ReplaceComboBox)) {
            ReplaceComboBox->setEditText(d.sdIsReplaceWordFile ? d.sdOriginalReplaceWordFile : d.sdOriginalReplaceWord);
            SetChecked(ReplaceFileCheck, d.sdIsReplaceWordFile);
        }
        // 3.
        SetChecked(CharacterCheck, d.sdCharacterSearching);
        SetChecked(EnglishCheck, d.sdEnglishSearching);
        SetChecked(WordCheck, d.sdWordSearching);
        SetChecked(Regular_ExpressionCheck, d.sdRegular_ExpressionSearching);
        SetChecked(ReplaceRegExpCheck, d.sdReplaceRegular_ExpressionSearching);
        SetChecked(Replace_SearchCodeCheck, d.sdReplace_SearchCtrlCode);
        SetChecked(Replace_ReplaceCodeCheck, d.sdReplace_ReplaceCtrlCode);
        // The one switch here that is read from the document's own current setting and not from
        // its stored search.
        SetChecked(CanDrawSearchedWordCheck, pane->FCommon->C_DoDrawSearchedWord);
        // 4.
        if (IsShown(ReplaceOptionGroup)) {
            SetChecked(ReplaceConfirmCheck, d.sdReplaceConfirmSearching);
            SetChecked(ReplaceAllCheck, d.sdReplaceAllSearching);
            SetChecked(ReplaceUndoableCheck, d.sdReplaceUndoableSearching);
        }
        // 5.
        if (IsShown(SearchDirGroup)) SetChecked(d.sdForwardSearching ? ForwardRadio : BackwardRadio, true);
    });
}

// Joins the common work directory and the registered ones into a single string, each preceded by a
// bar and a double quote. With common directory W, Count 3, value 0 = A, value 1 missing and value
// 2 = C, the result is |"W|"A|"C.
void TSearchForm::SetExtractWorkDir() {
    ReportErrors(kUnit, "SetExtractWorkDir", this, [&] {
        TSearch* s = Search();
        TRegistry* reg = AppRegistry();
        if (!EditorMainForm() || !s || !reg) return;
        if (!reg->OpenKey(MirezaRegis().CommonOptionPath + QStringLiteral("WorkDirs\\"), false)) return;
        const QString count = QStringLiteral("Count");
        // A missing Count reads as 0. ExtractWorkDir then keeps its earlier value, as it also does
        // when the key cannot be opened.
        const int32_t n = reg->ValueExists(count) ? reg->ReadInteger(count) : 0;
        if (n > 0) {
            const QString pair = QStringLiteral("|\"");
            QString dirs = pair + MirezaDatas().CommonWorkDir;
            for (int32_t i = 0; i < n; ++i) {
                const QString name = QString::number(i);
                // Values are named by number from 0 to Count - 1. A gap or an empty value is
                // passed over and does not end the list.
                if (!reg->ValueExists(name)) continue;
                if (const QString dir = reg->ReadString(name); !dir.isEmpty()) dirs += pair + dir;
            }
            s->ExtractWorkDir = dirs;
        }
        // Run for a zero count as well, so the key opened above does not stay open on the shared
        // registry object.
        reg->CloseKey();
    });
}
