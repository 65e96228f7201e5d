// The tool windows the main window's compare, list-editor and work-file panel commands reach: the
// comparison itself runs in the editor controls; the windows are built with the tool-window and
// work-folder work, and until then the program's holder has none.
// Invariant: the holder is never nil; a test may put a recording one in its place.
#pragma once

#include <cstdint>

class QComboBox;
class TEditorMainForm;
enum TWorkFilerShowType : uint8_t;
class QPushButton;
class QString;
class QWidget;
class TEditors;
enum TWorkFilerShowType : uint8_t;

class TPanelWindows {
public:
    virtual ~TPanelWindows() = default;
    // Compares A's document with B's from FromPos (the editor control's comparison).
    virtual void CompareFile(TEditors* A, TEditors* B, uint8_t FromPos);
    // The compare window's start position when it is showing; false when it is not.
    virtual bool CompareFormFromPos(uint8_t& FromPos);
    // Shows the work-file panel with the opener's show type Type against Reference (none: the main
    // window); false when there is none to show.
    virtual bool ShowWorkFiler(TWorkFilerShowType Type, QWidget* Reference);
    // Shows the compare-settings window (made once, the window list closed first); false when it
    // could not be made.
    virtual bool ShowCompareFileSet();
    // Runs the list editor on the history AType (a TListType ordinal) of the dialog AForm, placed
    // over AControl; true when it wrote the list back, false when cancelled or when there is none.
    virtual bool ListEdit(uint8_t AType, QWidget* AControl, QWidget* AForm);
};

// Shows the work-file panel for its opener: ShowType picks its stored place, Reference the window it
// is placed against (Main when nil).
void ShowWorkFilerForm(TEditorMainForm* Main, TWorkFilerShowType ShowType, QWidget* Reference);
// A row holding Box and, at its right, a "..." button named Name (returned in Button); the row takes
// the box's place in the caller's layout.
QWidget* BoxWithListEditButton(QComboBox* Box, const char* Name, QPushButton*& Button);
// Runs the list editor on the history AType of Box in the dialog Form, placed over Button, then writes
// the box's list to HistoryName in the combo-box folder at once (also when the edit was cancelled).
void EditComboBoxHistory(uint8_t AType, QWidget* Button, QComboBox* Box, QWidget* Form, const QString& HistoryName);

// The holder of the tool windows; Set replaces it (nil puts the program's own back).
TPanelWindows& PanelWindows();
void SetPanelWindows(TPanelWindows* Windows);
