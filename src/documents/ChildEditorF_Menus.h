// What the document window's menus, pop-up menu and strip show: the enabled state of every item as
// a function of the document's state, the pop-up group a right click opens, the guards a command
// runs behind, and the position text of a document that is a part of a file.
// Invariant: the rule only names items; an item that has no handler stays disabled whatever it says.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "editor/store/Editors.h"
#include "editor/store/Editors_Types.h"

// Guards a document-window command runs behind: busy refuses while the instance or the window works,
// window while the window works, none never.
enum TChildGuard : uint8_t { cgNone, cgBusy, cgWindow };
// Marks of a command: repaint the window before the guard; needs the editor control.
inline constexpr uint8_t cmU = 1, cmE = 2;

// The document's state the enabling rule reads.
struct TChildMenuState {
    bool ReadOnly = false;           // C_IsReadOnly
    TSelectType SelectType = stNone; // C_SelectType
    bool CommonWorkFile = false;     // the common work file exists and is not empty
    bool WorkFile = false;           // the document's own work file exists and is not empty
    bool Clipboard = false;          // the clipboard holds text
    bool WordWrap = false;           // C_WordWrap
    int32_t ChildCount = 1;          // open document windows
    bool EmptyFile = false;          // an empty new document
    int64_t FileChangeCount = 0;     // C_FileChangeCount
    bool FileNamed = true;           // C_FileNamed
    int32_t UndoCount = 0, RedoCount = 0;
    bool CanUndo = false, CanRedo = false; // the editor control's undo state
    bool SearchObject = false;            // the main window has a search object
    TSearchDatas SearchData;              // C_SearchData
    bool SearchObjectWordFile = false;    // its search word comes from a file
    bool SearchObjectReplaceFile = false; // it replaces and its replace word comes from a file
    bool SearchWord1 = false;             // C_SearchWord1 is not empty
    int32_t BookMarkCount = 0;
    bool DiskSearchListShowing = false;
    bool SearchWordEditing = false; // the instance edits a search word
};

// One item of the rule: its name in the command table (the window's items carry "CHI_" before it)
// and whether it is enabled.
struct TChildItemState {
    const char* Name;
    bool Enabled;
};
// The enabled state of every item the rule names, in the order it applies them.
std::vector<TChildItemState> ChildMenuEnabledStates(const TChildMenuState& State);
// The pop-up items that are enabled only with a writable document and a selection, applied last.
std::vector<TChildItemState> ChildPopupEnabledStates(const TChildMenuState& State);
// Cutting is allowed: word wrap off, or the selection is neither a box nor a column-ruler one.
bool CanCutSelection(const TChildMenuState& State);
// Next search possible (F) and replace possible (P).
bool CanFindNext(const TChildMenuState& State);
bool CanReplaceNext(const TChildMenuState& State);

// The groups of the pop-up menu, each closed by its separator.
enum TChildPopupGroup : uint8_t { pgEdit, pgJump, pgSearch, pgFile, pgWindow, pgCSVHeader, pgSelect };
// The separator names that close each group, in group order (the selection group runs to the end).
extern const char* const ChildPopupGroupEnds[6];

// What a right click on the editor control does.
enum TRightClickAction : uint8_t {
    rcaNothing,      // no pop-up and no command
    rcaPopup,        // the pop-up group Group opens
    rcaKeepPopup,    // the pop-up opens with its items as they were
    rcaSearchSetUp,  // the search set-up opens for this window
    rcaSelectText,   // the text-selection command
    rcaFilePartOpen, // the partial-open dialog (column ruler of a part of a file)
    rcaWorkFiler,    // the file panel (column ruler)
    rcaJumpPos       // the jump dialog
};
struct TRightClick {
    TRightClickAction Action = rcaNothing;
    TChildPopupGroup Group = pgEdit;
};
// The action of a right click at RightDown with Shift held; Selection: a selection exists;
// PartFile: the document is a part of a file; Freezing: selection or hot-found freezing is on;
// HotFreezing: hot-found freezing is on.
TRightClick ChildRightClick(TRightMouseDownType RightDown, TShiftState Shift, bool Selection, bool PartFile,
                            bool Freezing, bool HotFreezing);

// "read - offset / size MB" of a part of ReadSize bytes at OffSet in a file of FileSize bytes: read
// size and offset in whole MiB, the size rounded up, each with "," grouping.
QString PartFilePosText(int64_t ReadSize, int64_t OffSet, int64_t FileSize);
