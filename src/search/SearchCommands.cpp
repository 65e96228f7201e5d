/*
 * Runs the find, replace and replace-all commands of an editor pane. Search steps past a hit on
 * show, sets the range and calls the forward or backward search; CouldSearchA, which
 * DrawSearchedWord sets, then tells it whether there was a hit. SearchReplace works only on a hit
 * where the caret still stands, so a search has to come first. Replace-all needs no earlier hit
 * and returns a count, or -1 when it did not run. The commands share the pane's common data and
 * its TSearch object, and scope guards reset flags and cursors on early returns too.
 */
#include "SearchCommands.h"

#include <QDir>
#include <QWidget>
#include <algorithm>

#include "Editors.h"
#include "editor/editing/Editors_BlockEdit.h"
#include "editor/editing/Editors_Search.h"
#include "M_Msgs.h"
#include "M_Searchs.h"
#include "M_SysUtils.h"
#include "editor/store/Editors_LineEdited.h"
#include "editor/store/Editors_Record.h"
#include "editor/view/Editors_AutoScroll.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_Select.h"
#include "editor/view/Editors_Walk.h"
#include "foundation/Mireza_Datas.h"
#include "platform/Tuning.h"
#include "foundation/OwnWorkFolders.h"

namespace {

// FCommon must not be null here; SearchOf is the lookup that tolerates a null editor or null
// common data.
TCommonData& Com(TCustomEditor* e) {
    return *e->FCommon;
}

TSearch* SearchOf(TCustomEditor* e) {
    return e && e->FCommon ? e->FCommon->C_SearchObject : nullptr;
}

// Runs F when the scope ends, also after an exception.
template <typename F> struct TFinally {
    F f;
    ~TFinally() { f(); }
};
// Lets the type be deduced from a lambda in TFinally last{...}. The lambdas capture by reference,
// so what they use must be declared before the guard.
template <typename F> TFinally(F) -> TFinally<F>;

// The row of the block where the logical line of the range's start begins.
int32_t TopRowOfRange(TCustomEditor* e, const TReplaceRange& r) {
    TCommonData& c = Com(e);
    if (r.MassIndex < 0 || r.MassIndex >= c.C_Lines->Count()) return 0;
    const PStrMass m = c.C_Lines->Get(r.MassIndex);
    // MassLine is held to the last row; a block without rows gives -1 here, which the return turns
    // into 0. The walk back stops at a row marked liPreLineEnd, where a logical line begins.
    int32_t row = std::min<int32_t>(r.MassLine, int32_t(m->LineInfo.size()) - 1);
    while (row > 0 && !(m->LineInfo[size_t(row)] & LI_BIT(liPreLineEnd)))
        --row;
    return std::max(0, row);
}

} // namespace

bool Search(TCustomEditor* Editor, bool SerialSearchNext) {
    TSearch* s = SearchOf(Editor);
    if (!s || s->SearchWord.isEmpty()) return false;
    TCustomEditor* e = Editor;
    TCommonData& c = Com(e);
    e->SetCurLineToStrMass();
    // Saved before the caret is stepped past a hit, so a failed search returns to where the user
    // was and not one character away.
    s->PreSearchCharIndex = c.C_CurCharIndex;
    s->PreSearchOverCharX = c.C_CurOverCharX;
    // Runs after the return value is settled, so CouldSearchA and C_ProperSearching can still be
    // read below to choose the result and the message.
    TFinally last{[&]() {
        s->CouldSearchA = false;
        SearchStopDatas().Jumped = false;
        c.C_MovedCurrentWindow = false;
        c.C_ProperSearching = false;
        c.C_ShowCursorCount = 2;
    }};
    // The hit on show is passed over: the search starts one character further on.
    if (c.C_ProperSearched && s->Searched && !s->SearchedWordB.isEmpty()) {
        EraseFindWord(e);
        const int64_t at = c.C_CurCharIndex - c.C_CurOverCharX;
        // At the end of the text in the search direction there is nowhere to step to, and the
        // search ends without a message. Otherwise a hit at 120 is left for 121 going forward or
        // 119 going backward.
        if (s->ForwardSearching ? at >= c.C_LastCharIndex : at <= 0) return false;
        c.C_CalcFlag = 0;
        SetCurCharIndex(e, at + (s->ForwardSearching ? 1 : -1), 0);
    }
    // Only the search dialog's run starts from the top or the end of the range it chose.
    if (!SearchRunDatas().SearchFromSearchForm) s->SearchStartType = ssCursor;
    const auto restoreCaret = [&]() {
        c.C_CalcFlag = 0;
        SetCurCharIndex(e, s->PreSearchCharIndex, s->PreSearchOverCharX);
        s->PreSearchCharIndex = -1;
    };
    if (!SetSearchRange(e)) {
        // The caret may already have been stepped past the old hit, so this return has to put it
        // back too.
        restoreCaret();
        return false;
    }
    s->CouldSearch = s->CouldSearchA = false;
    s->SearchOver_LEC_Count = s->SearchOver_LEC_CountB = 0;
    s->Searched = s->CanFindNoMore = s->ReplaceAllSearching = s->SearchedOver_LEC = false;
    s->SearchedWord.clear();
    s->SearchedWordB.clear();
    SearchStopDatas().Jumped = false;
    // Cleared before the run, so the stop message below can only speak of this search.
    SearchStopDatas().Stopped = false;
    c.C_ShowCursorCount = 1;
    c.C_ProperSearching = true;
    {
        // While this is set, SetRegular_ExpressionSearchedInfo also fills SearchOver_LEC_CountB,
        // which a later SearchReplace needs.
        s->Search_Doing = true;
        TFinally doing{[&]() { s->Search_Doing = false; }};
        if (s->ForwardSearching)
            ForwardSearch(e, SerialSearchNext);
        else
            BackwardSearch(e, SerialSearchNext);
    }
    FinishSearching(e, false);
    if (s->CouldSearchA) {
        if (s->SearchBeep) DoBeep();
        e->NextSearched(true);
        return true;
    }
    // The caret stays where a stopped search got to when the user chose to jump there.
    if (!SearchStopDatas().Jumped) restoreCaret();
    // Set before the run; if it is still set the word was not found. If it was cleared on the way,
    // the stop message is given when the search was stopped.
    if (c.C_ProperSearching) {
        CanNotFindMessageA(e);
    } else if (SearchStopDatas().Stopped) {
        DoMessageBeep(0x30);
        MessageDlgCenterPos(QStringLiteral("検索を中止します。"), mtInformation, mbOKOnly, mbOK,
                            e->GetEditControl());
    }
    return false;
}

// Marks a find next for its duration: its progress window then closes without the wait it keeps
// after other operations.
struct TFindNextMark {
    // Initialized before the constructor's body sets the flag, so it holds the earlier value and a
    // nested mark does not clear an outer one.
    bool old = MirezaDatas().UndoOrFindNextRunning;
    TFindNextMark() { MirezaDatas().UndoOrFindNextRunning = true; }
    ~TFindNextMark() { MirezaDatas().UndoOrFindNextRunning = old; }
};

void SearchNext(TCustomEditor* Editor) {
    TSearch* s = SearchOf(Editor);
    if (!s) return;
    const TFindNextMark mark;
    Editor->SetCurLineToStrMass();
    // A search type other than find or replace is changed to ConfirmSearchType first. SearchNextA
    // leaves the type alone and asks for a serial search.
    if (s->SearchType != TSearchType::stSearch && s->SearchType != TSearchType::stReplace)
        s->SearchType = s->ConfirmSearchType;
    Search(Editor, false);
}

void SearchNextA(TCustomEditor* Editor) {
    if (!SearchOf(Editor)) return;
    const TFindNextMark mark;
    Editor->SetCurLineToStrMass();
    Search(Editor, true);
}

bool ForwardSearch(TCustomEditor* Editor, bool SerialSearchNext) {
    ChangeWorkingCursor(Editor);
    // The cursor comes back even when ForwardSearchW throws; the result is passed on unchanged.
    TFinally restore{[&]() { RestoreCursor(Editor); }};
    return ForwardSearchW(Editor, SerialSearchNext);
}

bool BackwardSearch(TCustomEditor* Editor, bool SerialSearchNext) {
    ChangeWorkingCursor(Editor);
    TFinally restore{[&]() { RestoreCursor(Editor); }};
    return BackwardSearchW(Editor, SerialSearchNext);
}

void DrawSearchedWord(TCustomEditor* Editor, int32_t Index, int64_t ACharIndex) {
    TSearch* s = SearchOf(Editor);
    if (!s) return;
    TCustomEditor* e = Editor;
    TCommonData& c = Com(e);
    c.C_SearchedWordDrawing = true;
    // Runs after the hit has been drawn up, so the start and stop copied are the ones current at
    // the end. CouldSearchA is what reports the hit to Search.
    TFinally last{[&]() {
        c.C_DrawSearchedStartCharIndex = s->SearchedStartCharIndex;
        c.C_DrawSearchedStopCharIndex = s->SearchedStopCharIndex;
        c.C_SearchedWordDrawing = false;
        s->SearchOver_LEC_Count = 0;
        s->CouldSearchA = true;
    }};
    // Works once: the flag skips SetLastEditInfo for this hit and is cleared with it.
    if (s->SearchFileLine_Doing)
        s->SearchFileLine_Doing = false;
    else
        e->SetLastEditInfo();
    SetSearchedInfo(e, Index, true, 8, ACharIndex);
    // The caret goes to the hit and the pane scrolls to show it.
    MoveCurCharIndex(e, s->SearchedCharIndex, 0, 0);
    MoveCursor(e);
    // The paint that follows draws the hit: no paint is skipped, as a skipped paint would leave the
    // region it was asked for as it was (the caret's old row, the old hit).
    e->InvalidateEditors();
}

void FinishSearching(TCustomEditor* Editor, bool ShowCaret) {
    if (ShowCaret) {
        CaretHide(Editor);
        CaretShow(Editor);
    }
    // The column and the CSV field are copied from the caret's present place, so a move made after
    // this call is not reflected in them.
    Editor->FFixedPosX = Editor->FCurrentX;
    Com(Editor).C_CSV_FixedField = Com(Editor).C_CSV_CurrentField;
}

void SearchReplace(TCustomEditor* Editor) {
    TSearch* s = SearchOf(Editor);
    if (!s) return;
    TCustomEditor* e = Editor;
    TCommonData& c = Com(e);
    EraseFindWord(e);
    e->SetCurLineToStrMass();
    // The caret must still stand on the hit and the hit must be on show; otherwise nothing is
    // replaced.
    if (c.C_CurCharX != s->SearchedIndex || c.C_CurCharY != s->SearchedLine || !s->Searched ||
        s->SearchedWordB.isEmpty())
        return;
    const QString found = s->SearchedWordB;
    s->SearchedLenA = int32_t(found.size());
    s->SearchReplaced = false;
    // Both are taken before the edit, as the caret and the length of the text change with it.
    const int64_t after = c.C_CurCharIndex + 1, preLast = c.C_LastCharIndex;
    // Resetting SearchedIndex and SearchedLine keeps the same hit from being replaced twice.
    // SearchOver_LEC_CountB is cleared only here because the journal steps below still read it.
    TFinally last{[&]() {
        s->SearchReplaced = true;
        s->SearchReplacedCharIndex = s->SearchedStartCharIndex;
        s->SearchReplacedLen = s->ReplaceLen;
        s->SearchedWord = found;
        s->SearchedIndex = -1;
        s->SearchedLine = -1;
        s->SearchOver_LEC_CountB = 0;
    }};
    QString by;
    if (!s->OriginalReplaceWord.isEmpty() && s->ReplaceRegular_ExpressionSearching) {
        // A plain search may leave no match value, so the hit itself is the text that the
        // replacement is built from.
        if (!s->Regular_ExpressionSearching && s->SearchedWord_Replace.isEmpty())
            s->SearchedWord_Replace = found;
        by = GetReplacementWord(*s, s->SearchedWord_Replace);
    } else {
        by = s->ReplaceWord;
    }
    s->ReplaceLen = int32_t(std::min<qsizetype>(by.size(), INT32_MAX));
    // Checked on the finished text, since group references can make it far longer than the
    // replacement word.
    if (by.size() > plat::Tuned().ReplaceWordMaxChars) {
        DoMessageBeep(0x40);
        MessageDlgCenterPos(QStringLiteral("置換文字列の文字数が1千万個を超えています。\r\n"
                                           "内部ファイル検索・置換は実行できません。\r\n"
                                           "外部ファイル検索・置換ならば実行できる場合があります。"),
                            mtInformation, mbOKOnly, mbOK, e);
        return;
    }
    const int64_t at = s->SearchedCharIndex;
    SetBoxLaterCornerRight(e);
    const TReplaceRange r = ReplaceRangeAt(e, at, found, by);
    Start_ReEdit(e);
    if (e->CouldUndo() && !c.C_IsList) {
        const int32_t foundLen = int32_t(found.size()), newLen = int32_t(by.size());
        // The size change is signed: replacing 3 characters by 5 gives 2, and 5 by 3 gives -2.
        e->ModifyVisibleFirstCharIndex(after, newLen - foundLen, foundLen, newLen, 1);
        if (!c.C_TempBookMarkIndexes.empty()) {
            JournalHiddenBookMarks(e);
            DoEdit_Continue(e);
        }
        QByteArray rows;
        // Saved before DrawReplaceStrA, so the journal gets the rows as they were. A hit over one
        // line end touches two logical lines, hence the + 1.
        SaveLineEdited(e, rows, r.MassIndex, TopRowOfRange(e, r), int64_t(s->SearchOver_LEC_CountB) + 1);
        DoEdit_SearchReplace(e, rows, by, s->SearchedWordB, s->ForwardSearching, s->SearchOver_LEC_CountB);
    }
    DrawReplaceStrA(e, r);
    if (c.C_SelectType != stNone) ModifySelectRange(e, c.C_SelectType, preLast);
    c.C_CalcFlag = 0;
    // Forward, the caret goes behind the new text so that the next search does not begin in it: 5
    // characters put in at 100 leave it at 105. Backward it stays at 100.
    SetCurCharIndex(e, s->ForwardSearching ? at + by.size() : at, 0);
    e->MoveCurrentWindow();
    e->InvalidateEditors();
}

namespace {

// The replace-all framed as one undo command: the caret before the run and after it journalled
// around the run's steps. With a document window (AForm) the run is the search object's serial
// replace, which lists its hits in the result list kept in the document's own folder; without one
// the pane replaces on its own and lists nothing.
int64_t ReplaceAllIn(TCustomEditor* Editor, QWidget* AForm) {
    TSearch* s = SearchOf(Editor);
    if (!s) return -1;
    TCustomEditor* e = Editor;
    TCommonData& c = Com(e);
    e->SetCurLineToStrMass();
    s->SearchedOver_LEC = false;
    ChangeWorkingCursor(e);
    TFinally restore{[&]() { RestoreCursor(e); }};
    EraseFindWord(e);
    if (s->ReplaceWord.size() > plat::Tuned().ReplaceWordMaxChars) {
        DoMessageBeep(0x40);
        MessageDlgCenterPos(QStringLiteral("置換文字列の文字数が1千万個を超えています。\r\n"
                                           "内部ファイル検索・置換は実行できません。\r\n"
                                           "外部ファイル検索・置換ならば実行できる場合があります。"),
                            mtInformation, mbOKOnly, mbOK, e);
        return -1;
    }
    // Taken before the range is set and the run begins, so the first journal entry holds the
    // user's own caret position.
    const int64_t caret = c.C_CurCharIndex;
    const int32_t over = c.C_CurOverCharX;
    if (!SetSearchRange(e)) return -1;
    Start_ReEdit(e);
    // Asked once, so the closing caret entry is written exactly when the opening one was.
    const bool journal = e->CouldUndo();
    if (journal) {
        if (c.C_SelectType != stNone) CanDoEdit_Select(e);
        DoEdit_MoveCurCharIndex(e, caret, over, etMoveCurCharIndex);
        DoEdit_Continue(e);
    }
    s->ReplaceAllSearching = true;
    // Declared after the cursor guard, so the flag is cleared before the cursor is restored.
    TFinally running{[&]() { s->ReplaceAllSearching = false; }};
    const QString dir = QDir(c.C_MainUseWorkDir).filePath(WorkFolderNames::IndividualFSLDir);
    // A folder that cannot be made is reported, but the run goes on.
    if (!c.C_MainUseWorkDir.isEmpty() && !QDir().mkpath(dir))
        Error_CreateObject(QStringLiteral("Editors"), QStringLiteral("SearchReplaceAll"),
                           QStringLiteral("ADir"));
    int64_t count;
    if (AForm) {
        // The result list of the run goes into the document's own folder, not over another search's.
        if (!c.C_MainUseWorkDir.isEmpty()) MirezaDatas().CurrentFSLDir = DirWithSlash(dir);
        count = s->ForwardSearching ? s->Replace_Serial_Forward(AForm) : s->Replace_Serial_Backward(AForm);
    } else {
        count = s->ForwardSearching ? ForwardReplaceAll(e) : BackwardReplaceAll(e);
    }
    // After at least one replacement the mark left by a single replace no longer applies.
    if (count > 0) s->SearchReplaced = false;
    e->MoveCurrentWindow();
    if (journal) {
        // Ties the final caret entry to the steps of the run, so that one undo covers them
        // together.
        DoEdit_Continue(e);
        DoEdit_MoveCurCharIndex(e, c.C_CurCharIndex, c.C_CurOverCharX, etMoveCurCharIndex);
    }
    return count;
}

} // namespace

int64_t SearchReplaceAll(TCustomEditor* Editor, QWidget* AForm) {
    // The form is checked by its Qt class name; a null or different window gives -1 before
    // anything is touched.
    if (!AForm || !AForm->inherits("TChildEditorForm")) return -1;
    return ReplaceAllIn(Editor, AForm);
}

int64_t SearchReplaceAllA(TCustomEditor* Editor) {
    // The null form selects the pane's own replace-all, which leaves CurrentFSLDir as it is.
    return ReplaceAllIn(Editor, nullptr);
}
