// Indenting and unindenting line tops: one tab or space put in front of every non-empty logical
// line of the selection, or taken from every line that starts with one, in one pass over the
// blocks with bookmarks and first visible lines kept on their characters, journalled for undo and
// redo; and the progress window of such line passes.
// Invariant: a pass changes only the first character of a line, so the line count and every
// line's rows stay; a stopped pass is journalled for exactly the lines it passed.
#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <vector>

#include "editor/store/EditProgressF.h"
#include "editor/store/Editors_Types.h"

class TCustomEditor;

// The progress window of a pass over lines: made only above 1,000 lines, reported after each
// block, closed however the pass ends.
struct TLinePassProgress {
    TEditProgressForm* form = nullptr;
    bool shown = false;
    bool stop = false;
    ~TLinePassProgress();
    // Opens the window for Lines lines when needed (a window that cannot be made raises the
    // creation error); CanStop: the user may stop the pass.
    void Start(TCustomEditor* Editor, const char* Routine, int64_t Lines, TEditProgress Kind, bool CanStop);
    // Reports Step more lines done; Stop is set when the user stopped.
    void Report(int64_t Step);
};

// Moves Row past the rows of one logical line in a block's flags, marking them edited when Edited;
// false when the flags end before the line's last row.
bool PassLineRows(std::vector<TLineInfos>& Flags, int32_t& Row, bool Edited);

// Indents the lines of the selection with a tab (InsertTab) or a space, as one journal group;
// nothing for a read-only document or a selection SetLineRange refuses.
void InsertTabToLineTop(TCustomEditor* Editor, bool InsertTab);
// The indent pass over logical lines First .. Last; also the redo of an indent.
void InsertTabToLineTopA(TCustomEditor* Editor, TSelectType SelectType, bool InsertTab, int64_t First,
                         int64_t Last);
// Removes the indent from lines First .. Last again (no journal).
void UndoInsertTabToLineTop(TCustomEditor* Editor, bool InsertTab, int64_t First, int64_t Last);
// Unindents the lines of the selection (or of the caret) by one tab or space, as one journal group.
void DeleteTabFromLineTop(TCustomEditor* Editor, bool DeleteTab);
// Deletes, with their journal step, the bookmarks on the characters an unindent of lines First ..
// Last removes.
void DoDeleteBookMark_DeleteTabFromLineTop(TCustomEditor* Editor, bool DeleteTab, int64_t First,
                                           int64_t Last);
// The unindent pass over logical lines First .. Last; also the redo of an unindent.
void DeleteTabFromLineTopA(TCustomEditor* Editor, TSelectType SelectType, bool DeleteTab, int64_t First,
                           int64_t Last);
// Puts the removed characters back on the lines whose bits in LineUse are set.
void UndoDeleteTabFromLineTop(TCustomEditor* Editor, bool DeleteTab, const TUndoFileInfo2& LineUse,
                              int64_t First, int64_t Last);
// True when the lower end of the selection (the end on the larger logical line) is at a line top.
bool IsLineTopSelectBottom(TCustomEditor* Editor);
// True when the character at CharIndex begins a logical line.
bool IsReturnLineTop(TCustomEditor* Editor, int64_t CharIndex);
// The logical lines an indent acts on; false when the selection does not start at a line top or
// ends inside a line other than at the end of the document.
bool SetLineRange(TCustomEditor* Editor, int64_t& First, int64_t& Last);

// Journal handlers of etInsertTabToLineTop and etDeleteTabFromLineTop.
void Undo_InsertTabToLineTop(TCustomEditor* Editor);
void Redo_InsertTabToLineTop(TCustomEditor* Editor);
void Undo_DeleteTabFromLineTop(TCustomEditor* Editor);
void Redo_DeleteTabFromLineTop(TCustomEditor* Editor);
