/*
 * Gives the editor control its properties: the getters mostly read the shared FCommon, and the
 * setters differ in what must happen after a value changes. Some hand the value to the active
 * pane, some only store it, and others store it and then repaint, tell each pane or lay out the
 * scroll bars again. Where a setter both stores and notifies, the shared value is normally written
 * first, because the notified code reads it from there. The methods use FCommon and FActiveEditor
 * without testing them, so both must exist before a property is used. The end of the code holds a
 * table of default values, looked up by property name.
 */
#include "Editors_ControlProps.h"

#include <cstring>

#include "EditorsControl.h"
#include "editor/store/Editors_Assist.h"
#include "editor/store/Editors_Lines.h"
#include "editor/view/Editors_Accent.h"
#include "editor/view/Editors_Keys.h"
#include "editor/view/Editors_LineBreak.h"

// ---- set through the active pane ----

void TEditors::SetCursorHorzLineType(TCursorHorzLineType Value) { ::SetCursorHorzLineType(FActiveEditor, Value); }
// The pattern of this group: the new value goes in through the active pane, but it is read back
// from FCommon. The getters therefore need no active pane, and they return what the called
// function stored, which need not be the value that was passed.
TCursorHorzLineType TEditors::GetCursorHorzLineType() const { return FCommon->C_CursorHorzLineType; }
void TEditors::SetCursorHorzLineSpace(uint16_t Value) { ::SetCursorHorzLineSpace(FActiveEditor, Value); }
uint16_t TEditors::GetCursorHorzLineSpace() const { return FCommon->C_CursorHorzLineSpace; }
void TEditors::SetHorzRuledLineNum(uint16_t Value) { ::SetHorzRuledLineNum(FActiveEditor, Value); }
uint16_t TEditors::GetHorzRuledLineNum() const { return FCommon->C_HorzRuledLineNum; }
void TEditors::SetVertRuledLineNum(uint16_t Value) { ::SetVertRuledLineNum(FActiveEditor, Value); }
uint16_t TEditors::GetVertRuledLineNum() const { return FCommon->C_VertRuledLineNum; }
void TEditors::SetActiveSignPos(uint16_t Value) { ::SetActiveSignPos(FActiveEditor, Value); }
uint16_t TEditors::GetActiveSignPos() const { return FCommon->C_ActiveSignPos; }
void TEditors::SetActiveSignThickness(uint16_t Value) { ::SetActiveSignThickness(FActiveEditor, Value); }
uint16_t TEditors::GetActiveSignThickness() const { return FCommon->C_ActiveSignThickness; }
// From here on many setters call a method of the pane instead of a free function. No comparison is
// made in this class, so an equal value reaches the pane as well.
void TEditors::SetCharSpace(uint16_t Value) { FActiveEditor->SetCharSpace(Value); }
uint16_t TEditors::GetCharSpace() const { return FCommon->C_CharSpace; }
void TEditors::SetSpaceCharMethod(uint8_t Value) { FActiveEditor->SetSpaceCharMethod(Value); }
uint8_t TEditors::GetSpaceCharMethod() const { return FCommon->C_SpaceCharMethod; }
void TEditors::SetCharHorzPosType(TCharHorzPosType Value) { FActiveEditor->SetCharHorzPosType(Value); }
TCharHorzPosType TEditors::GetCharHorzPosType() const { return FCommon->C_CharHorzPosType; }
void TEditors::SetCharVertPosType(TCharVertPosType Value) { FActiveEditor->SetCharVertPosType(Value); }
TCharVertPosType TEditors::GetCharVertPosType() const { return FCommon->C_CharVertPosType; }
void TEditors::SetCharVertSpace(uint16_t Value) { FActiveEditor->SetCharVertSpace(Value); }
uint16_t TEditors::GetCharVertSpace() const { return FCommon->C_CharVertSpace; }
void TEditors::SetInputMode(uint8_t Value) { FActiveEditor->SetInputMode(Value); }
uint8_t TEditors::GetInputMode() const { return FCommon->C_InputMode; }
void TEditors::SetBoxSelectSide(THowBoxSelectSide Value) { FActiveEditor->SetBoxSelectSide(Value); }
THowBoxSelectSide TEditors::GetBoxSelectSide() const { return FCommon->C_BoxSelectSide; }
void TEditors::SetLineSpace(uint16_t Value) { FActiveEditor->SetLineSpace(Value); }
uint16_t TEditors::GetLineSpace() const { return FCommon->C_LineSpace; }
void TEditors::SetLineLength(int32_t Value) { FActiveEditor->SetLineLength(Value); }
int32_t TEditors::GetLineLength() const { return FCommon->C_LineLength; }
void TEditors::SetSaveFileSize(int32_t Value) { FActiveEditor->SetSaveFileSize(Value); }
int32_t TEditors::GetSaveFileSize() const { return FCommon->C_SaveFileSize; }
void TEditors::SetWorkFileSize(int32_t Value) { FActiveEditor->SetWorkFileSize(Value); }
int32_t TEditors::GetWorkFileSize() const { return FCommon->C_WorkFileSize; }
void TEditors::SetStrMassLength(int32_t Value) { FActiveEditor->SetStrMassLength(Value); }
int32_t TEditors::GetStrMassLength() const { return FCommon->C_StrMassLength; }
void TEditors::SetStrMassLengthPower(int32_t Value) { FActiveEditor->SetStrMassLengthPower(Value); }
// Only the shared block is handed over, not the pane, unlike the setters around it.
void TEditors::SetWorkFileCharCodeType(uint8_t Value) { ::SetWorkFileCharCodeType(FActiveEditor->FCommon, Value); }
uint8_t TEditors::GetWorkFileCharCodeType() const { return FCommon->C_WorkFileCharCodeType; }
void TEditors::SetPageLines(int32_t Value) { ::SetPageLines(FActiveEditor, Value); }
// Reads through the active pane's own FCommon pointer, so this getter, unlike its neighbours,
// cannot be called while there is no active pane.
int32_t TEditors::GetPageLines() const { return FActiveEditor->FCommon->C_PageLines; }
void TEditors::SetInsertKey(bool Value) { ::SetInsertKey(FActiveEditor, Value); }
bool TEditors::GetInsertKey() const { return FCommon->C_InsertKey; }

// Font classes: the line-number ruler's normal colour lives beside the table.
#define EDITORS_DEFINE_FONT_CLASS(Prefix, Class)                                                          \
    void TEditors::Set##Prefix##Color(TColor Value) {                                                     \
        if (Class == fcVScaleFont) {                                                                      \
            if (FCommon->C_VScaleFontColor != Value) ::SetVScaleFontColor(FActiveEditor, Value);            \
        } else {                                                                                          \
            SetFontColorInvalidA(FActiveEditor, Class, Value);                                            \
        }                                                                                                 \
    }                                                                                                     \
    TColor TEditors::Get##Prefix##Color() const { return GetAccentFontColor(FActiveEditor, Class); }      \
    void TEditors::Set##Prefix##BackColor(TColor Value) { SetBackColorInvalidA(FActiveEditor, Class, Value); } \
    TColor TEditors::Get##Prefix##BackColor() const { return FCommon->C_DefinedBackColors[Class]; }        \
    void TEditors::Set##Prefix##Style(TFontStyles Value) { SetFontStyleInvalidA(FActiveEditor, Class, Value); } \
    TFontStyles TEditors::Get##Prefix##Style() const { return FCommon->C_DefinedFontStyles[Class]; }

// Each line below defines six methods, a setter and a getter each for colour, back colour and
// style. Text gives SetTextColor, GetTextColor, SetTextBackColor and so on; CtrlCode0_ keeps its
// underscore and gives SetCtrlCode0_Color, the spelling the defaults table uses too. The test for
// fcVScaleFont has a fixed result in each expansion: only the VScaleFont line compares the colour
// and calls SetVScaleFontColor, the others pass every value on. The font colour is read through
// GetAccentFontColor, while back colour and style come straight from the arrays indexed by class,
// so a new class needs its slot there.
EDITORS_DEFINE_FONT_CLASS(Text, fcText)
EDITORS_DEFINE_FONT_CLASS(CtrlCode0_, fcCtrlCode0)
EDITORS_DEFINE_FONT_CLASS(CtrlCode1_, fcCtrlCode1)
EDITORS_DEFINE_FONT_CLASS(BookMarkText, fcBookMarkText)
EDITORS_DEFINE_FONT_CLASS(VScaleFont, fcVScaleFont)
EDITORS_DEFINE_FONT_CLASS(VScaleFocusFont, fcVScaleFocusFont)
EDITORS_DEFINE_FONT_CLASS(VScaleEditedFont, fcVScaleEditedFont)
EDITORS_DEFINE_FONT_CLASS(VScaleEditedFocusFont, fcVScaleEditedFocusFont)
EDITORS_DEFINE_FONT_CLASS(SelectText, fcSelectText)
EDITORS_DEFINE_FONT_CLASS(FindText, fcFindText)

void TEditors::SetUseAccent(bool Value) { ::SetUseAccent(FActiveEditor, Value); }
// These two getters go through the active pane's FCommon, so they need an active pane just as the
// setters do.
bool TEditors::GetUseAccent() const { return FActiveEditor->FCommon->C_UseAccent; }
void TEditors::SetUseAccent_Add(bool Value) { ::SetUseAccent_Add(FActiveEditor, Value); }
bool TEditors::GetUseAccent_Add() const { return FActiveEditor->FCommon->C_UseAccent_Add; }

void TEditors::SetAccentRange(const QString& AWord, int32_t AIndex) {
    ::SetAccentRange(*FActiveEditor->FCommon, AWord, AIndex);
    // Raised after the range has been changed and without comparing, so setting the same word and
    // index again raises it too. Code that changes accent ranges by another way has to raise the
    // flag itself.
    FCommon->C_DoCalcAccentRangeInfo = true;
}

// ---- option sets: the pane is called only for a different set ----

void TEditors::SetCursorOption(TCursorOptions Value) {
    // The comparison covers the whole set: a set that differs in one option is passed on complete,
    // not as a difference. To change a single option, a caller reads the set, changes it and
    // writes it back.
    if (Value != FCommon->C_CursorOption) ::SetCursorOption(FActiveEditor, Value);
}
TCursorOptions TEditors::GetCursorOption() const { return FCommon->C_CursorOption; }
void TEditors::SetEditOption(TEditOptions Value) {
    if (Value != FCommon->C_EditOption) ::SetEditOption(FActiveEditor, Value);
}
TEditOptions TEditors::GetEditOption() const { return FCommon->C_EditOption; }
void TEditors::SetSymbolOption(TSymbolOptions Value) {
    if (Value != FCommon->C_SymbolOption) ::SetSymbolOption(FActiveEditor, Value);
}
TSymbolOptions TEditors::GetSymbolOption() const { return FCommon->C_SymbolOption; }
void TEditors::SetShowOption(TShowOptions Value) {
    // An equal set returns before ChangeScrollBars as well, so writing back an unchanged option
    // does not lay out the control again.
    if (Value == FCommon->C_ShowOption) return;
    ::SetShowOption(FActiveEditor, Value);
    // Comes after the option has been set, so that the layout is made for the new set.
    // SetWindowOption below keeps the same order.
    ChangeScrollBars();
}
TShowOptions TEditors::GetShowOption() const { return FCommon->C_ShowOption; }
void TEditors::SetWindowOption(TWindowOptions Value) {
    if (Value == FCommon->C_WindowOption) return;
    ::SetWindowOption(FActiveEditor, Value);
    ChangeScrollBars();
}
TWindowOptions TEditors::GetWindowOption() const { return FCommon->C_WindowOption; }
void TEditors::SetFileOption(TFileOptions Value) {
    if (Value != FCommon->C_FileOption) ::SetFileOption(FActiveEditor, Value);
}
TFileOptions TEditors::GetFileOption() const { return FCommon->C_FileOption; }
void TEditors::SetFontsCheckedOption(TFontsCheckedOptions Value) {
    if (Value != FCommon->C_FontsCheckedOption) ::SetFontsCheckedOption(FActiveEditor, Value);
}
TFontsCheckedOptions TEditors::GetFontsCheckedOption() const { return FCommon->C_FontsCheckedOption; }

// ---- stored with no further action ----

#define EDITORS_DEFINE_PLAIN(Type, Name)                                  \
    void TEditors::Set##Name(Type Value) { FCommon->C_##Name = Value; } \
    Type TEditors::Get##Name() const { return FCommon->C_##Name; }

// Each line defines a setter that stores its value without comparison and a getter that returns
// it. No pane is told and nothing is repainted, so a caller that wants a visible effect must start
// it. For example, SetWordWrapLength_Fix(100) rewraps nothing by itself; the panes hear of a new
// width through SetWordWrapLength. SetBookMarkCount likewise changes the number alone and leaves
// the bookmark arrays as they are. A property whose change must show at once does not belong in
// this list.
EDITORS_DEFINE_PLAIN(bool, NeedRedoWordWrap)
EDITORS_DEFINE_PLAIN(int32_t, CtrlKeyUpDownLine)
EDITORS_DEFINE_PLAIN(int32_t, KeyPaintLineNum)
EDITORS_DEFINE_PLAIN(int32_t, WordWrapLength_Fix)
EDITORS_DEFINE_PLAIN(int32_t, WordWrapLength_Win)
EDITORS_DEFINE_PLAIN(uint8_t, HScrollType)
EDITORS_DEFINE_PLAIN(int32_t, HScrollNum)
EDITORS_DEFINE_PLAIN(int32_t, HScrollSpeed)
EDITORS_DEFINE_PLAIN(int32_t, VScrollSpeed)
EDITORS_DEFINE_PLAIN(TSpaceTabChange, SpaceTabChange)
EDITORS_DEFINE_PLAIN(TSpaceTabChangePoss, SpaceTabChangePos)
EDITORS_DEFINE_PLAIN(int32_t, AccentRangeSize)
EDITORS_DEFINE_PLAIN(bool, BookMarkChanged)
EDITORS_DEFINE_PLAIN(bool, LineMarkChanged)
EDITORS_DEFINE_PLAIN(int32_t, BookMarkCount)
EDITORS_DEFINE_PLAIN(bool, CanHorzScrollWith)
EDITORS_DEFINE_PLAIN(bool, CanNotHorzScrollWith)
EDITORS_DEFINE_PLAIN(bool, CanVertScrollWith)
EDITORS_DEFINE_PLAIN(bool, CanNotVertScrollWith)

int32_t TEditors::GetLineMarkCount() const { return FCommon->C_LineMarkCount; }

// The name is only stored, and no pane is told or repainted here. SetLineEndName works the same
// way.
void TEditors::SetLineTopName(const QString& Value) {
    if (Value != FCommon->C_LineTopName) FCommon->C_LineTopName = Value;
}
QString TEditors::GetLineTopName() const { return FCommon->C_LineTopName; }
void TEditors::SetLineEndName(const QString& Value) {
    if (Value != FCommon->C_LineEndName) FCommon->C_LineEndName = Value;
}
QString TEditors::GetLineEndName() const { return FCommon->C_LineEndName; }

// ---- stored when changed, then every pane repainted ----

#define EDITORS_DEFINE_REPAINT_COLOR(Name)                \
    void TEditors::Set##Name(TColor Value) {              \
        if (FCommon->C_##Name == Value) return;           \
        FCommon->C_##Name = Value;                        \
        InvalidateEditors();                              \
    }                                                     \
    TColor TEditors::Get##Name() const { return FCommon->C_##Name; }

// Each setter returns on an equal colour, otherwise stores it and then calls InvalidateEditors, so
// the next paint finds the new value in FCommon. Setting ten colours that all differ asks for ten
// repaints, and setting them again asks for none. The macro joins C_ and the name, so a new colour
// needs a field of exactly that name, and a colour that also needs a font or brush changed cannot
// use it; SetHScaleFontColor below is written out for that reason.
EDITORS_DEFINE_REPAINT_COLOR(EOFColor)
EDITORS_DEFINE_REPAINT_COLOR(ReturnColor)
EDITORS_DEFINE_REPAINT_COLOR(ReturnColor_CR)
EDITORS_DEFINE_REPAINT_COLOR(ReturnColor_LF)
EDITORS_DEFINE_REPAINT_COLOR(FormFeedColor)
EDITORS_DEFINE_REPAINT_COLOR(TabColor)
EDITORS_DEFINE_REPAINT_COLOR(SpaceColor)
EDITORS_DEFINE_REPAINT_COLOR(WideSpaceColor)
EDITORS_DEFINE_REPAINT_COLOR(LeftMarginLineColor)
EDITORS_DEFINE_REPAINT_COLOR(WordWrapLengthLineColor)
EDITORS_DEFINE_REPAINT_COLOR(HorzRuledLineColor)
EDITORS_DEFINE_REPAINT_COLOR(VertRuledLineColor)
EDITORS_DEFINE_REPAINT_COLOR(WordWrapReturnLineColor)
EDITORS_DEFINE_REPAINT_COLOR(PageLineColor)
EDITORS_DEFINE_REPAINT_COLOR(EOFLineColor)
EDITORS_DEFINE_REPAINT_COLOR(TabStopLineColor)
EDITORS_DEFINE_REPAINT_COLOR(ActiveSignColor)
EDITORS_DEFINE_REPAINT_COLOR(TextWindowColor)
EDITORS_DEFINE_REPAINT_COLOR(HScaleColor)
EDITORS_DEFINE_REPAINT_COLOR(HScaleColor2)
EDITORS_DEFINE_REPAINT_COLOR(VScaleColor)
EDITORS_DEFINE_REPAINT_COLOR(VScaleRuledLineColor)
EDITORS_DEFINE_REPAINT_COLOR(VScaleRuledLine_ReturnColor)
EDITORS_DEFINE_REPAINT_COLOR(VScaleRuledLine_PageColor)
EDITORS_DEFINE_REPAINT_COLOR(VScaleRuledLine_EOFColor)
EDITORS_DEFINE_REPAINT_COLOR(CornerColor)
EDITORS_DEFINE_REPAINT_COLOR(HScaleLineColor)
EDITORS_DEFINE_REPAINT_COLOR(HScaleFocusColor)
EDITORS_DEFINE_REPAINT_COLOR(ScaleBorderColor)

// The column ruler's font colour also colours its font.
void TEditors::SetHScaleFontColor(TColor Value) {
    // The field is compared here but not assigned here: storing it is left to the free function,
    // which also gets the pane. Assigning it before the call would hide the change from any
    // comparison made there.
    if (FCommon->C_HScaleFontColor == Value) return;
    ::SetHScaleFontColor(FActiveEditor, Value);
    InvalidateEditors();
}
TColor TEditors::GetHScaleFontColor() const { return FCommon->C_HScaleFontColor; }

void TEditors::SetInitialTab(int32_t Value) {
    if (FCommon->C_InitialTab == Value) return;
    // Stored before the repaint is asked for, so the panes draw with the new value.
    FCommon->C_InitialTab = Value;
    InvalidateEditors();
}
int32_t TEditors::GetInitialTab() const { return FCommon->C_InitialTab; }

void TEditors::SetTabString(const QString& Value) {
    if (FCommon->C_TabString == Value) return;
    FCommon->C_TabString = Value;
    // The text is kept for the getter and for the comparison above, while the tabs are worked out
    // from it here. This has to come before the repaint, or the panes could be drawn with the tabs
    // of the old text.
    SetAllTabsFromStr(FActiveEditor, Value);
    InvalidateEditors();
}
QString TEditors::GetTabString() const { return FCommon->C_TabString; }

void TEditors::SetScaleFontName(const QString& Value) {
    // The name is copied before the call and compared with the stored one afterwards, not with
    // Value. If the called function keeps the old name, nothing is repainted. It must be a copy: a
    // reference to the field would show the new name and the two would always be equal.
    const QString before = FCommon->C_ScaleFontName;
    ::SetScaleFontName(FActiveEditor, Value);
    if (FCommon->C_ScaleFontName != before) InvalidateEditors();
}
QString TEditors::GetScaleFontName() const { return FCommon->C_ScaleFontName; }

// ---- stored when changed, then every existing pane told ----

void TEditors::AllLeftMarginChanged() {
    // A slot of FEditor can be null, so each is tested. The same holds for the other loops over
    // the panes.
    for (TUnitEditor* p : FEditor)
        if (p) p->LeftMarginChanged();
}

void TEditors::AllTopMarginChanged() {
    for (TUnitEditor* p : FEditor)
        if (p) p->TopMarginChanged();
}

void TEditors::SetLeftMargin(uint16_t Value) {
    if (FCommon->C_LeftMargin == Value) return;
    // Has to be stored before the panes are told: LeftMarginChanged takes no argument, so a pane
    // can learn the new margin only from the shared data. SetTopMargin depends on the same order.
    FCommon->C_LeftMargin = Value;
    AllLeftMarginChanged();
}
uint16_t TEditors::GetLeftMargin() const { return FCommon->C_LeftMargin; }

void TEditors::SetTopMargin(uint16_t Value) {
    if (FCommon->C_TopMargin == Value) return;
    FCommon->C_TopMargin = Value;
    AllTopMarginChanged();
}
uint16_t TEditors::GetTopMargin() const { return FCommon->C_TopMargin; }

void TEditors::SetWordWrapLength(int32_t Value) {
    if (FCommon->C_WordWrapLength == Value) return;
    // Stored first for the same reason as the margins: WordWrapLengthChanged is called without the
    // new length. With 80 stored, setting 80 again returns above and no pane is told.
    FCommon->C_WordWrapLength = Value;
    for (TUnitEditor* p : FEditor)
        if (p) p->WordWrapLengthChanged();
}
int32_t TEditors::GetWordWrapLength() const { return FCommon->C_WordWrapLength; }

// ---- rulers and scroll-bar modes ----

void TEditors::SetShowHScale(bool Value) {
    if (FCommon->C_ShowHScale == Value) return;
    // ChangeScrollBars must see the new flag, so it is stored first. There is no separate repaint
    // call here or in SetShowVScale; what follows a changed ruler is left to ChangeScrollBars.
    FCommon->C_ShowHScale = Value;
    ChangeScrollBars();
}
bool TEditors::GetShowHScale() const { return FCommon->C_ShowHScale; }

void TEditors::SetShowVScale(bool Value) {
    if (FCommon->C_ShowVScale == Value) return;
    FCommon->C_ShowVScale = Value;
    ChangeScrollBars();
}
bool TEditors::GetShowVScale() const { return FCommon->C_ShowVScale; }

void TEditors::SetUseHScrollBar(TUseScrollBar Value) {
    if (FCommon->C_UseHScrollBar == Value) return;
    FCommon->C_UseHScrollBar = Value;
    // The mode is given to each existing pane first, and ChangeScrollBars runs once after the
    // loop. Called inside the loop, it would work while some panes still had the old mode.
    // SetUseVScrollBar follows the same steps.
    for (TUnitEditor* p : FEditor)
        if (p) SetUseHScrollBarA(p, Value);
    ChangeScrollBars();
}
TUseScrollBar TEditors::GetUseHScrollBar() const { return FCommon->C_UseHScrollBar; }

void TEditors::SetUseVScrollBar(TUseScrollBar Value) {
    if (FCommon->C_UseVScrollBar == Value) return;
    FCommon->C_UseVScrollBar = Value;
    for (TUnitEditor* p : FEditor)
        if (p) SetUseVScrollBarA(p, Value);
    ChangeScrollBars();
}
TUseScrollBar TEditors::GetUseVScrollBar() const { return FCommon->C_UseVScrollBar; }

// ---- line-cursor colours: no comparison, the brush is always made again ----

#define EDITORS_DEFINE_LINE_CURSOR_COLOR(Name, Focus)                                  \
    void TEditors::Set##Name(TColor Value) {                                           \
        SetLineCursorColor(FActiveEditor, FCommon->C_##Name, Value, Focus);            \
        FActiveEditor->InvalidateEditRect();                                           \
    }                                                                                  \
    TColor TEditors::Get##Name() const { return FCommon->C_##Name; }

// The stored field and the new value are both passed to SetLineCursorColor, and the last argument
// tells the focused colours from the unfocused ones. An equal colour is not filtered out. Only the
// active pane's edit area is invalidated here, unlike the repaint colours above, which go through
// InvalidateEditors.
EDITORS_DEFINE_LINE_CURSOR_COLOR(FocusLineCursorBkColor, true)
EDITORS_DEFINE_LINE_CURSOR_COLOR(FocusLineCursorFgColor, true)
EDITORS_DEFINE_LINE_CURSOR_COLOR(NonFocusLineCursorBkColor, false)
EDITORS_DEFINE_LINE_CURSOR_COLOR(NonFocusLineCursorFgColor, false)

// ---- held in the control and copied to the panes ----

void TEditors::SetImeMode(TImeMode Value) {
    if (Value == FImeMode) return;
    // Only imDisable switches input methods off; every other mode switches them on. Going from
    // imDisable to imDontCare therefore changes the attribute, while going between two other modes
    // sets true again and changes just FImeMode. The loop reaches the panes that exist at this
    // moment.
    for (TUnitEditor* p : FEditor)
        if (p) p->setAttribute(Qt::WA_InputMethodEnabled, Value != imDisable);
    FImeMode = Value;
}

void TEditors::SetImeName(const QString& Value) {
    // The platform has no named input methods: the name is kept for the owner.
    if (Value != FImeName) FImeName = Value;
}

void TEditors::SetVScaleMinFigure(int32_t Value) {
    // The control keeps its own copy, and the comparison is with that copy, not with what a pane
    // holds. A pane whose figure was set directly is not brought back by setting the same value
    // here.
    if (Value == FVScaleMinFigure) return;
    for (TUnitEditor* p : FEditor)
        if (p) p->SetVScaleMinFigure(Value);
    FVScaleMinFigure = Value;
}

void TEditors::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    // The control comes before its panes because Qt does not let a child widget become enabled
    // while its parent is disabled. The check above uses FEnabled, the value last set through this
    // property, so a direct call of setEnabled() on the control is not seen by it.
    setEnabled(Value);
    FEnabled = Value;
    for (TUnitEditor* p : FEditor)
        if (p) p->setEnabled(Value);
    FActiveEditor->InvalidateEditRect();
}

// The list stays owned by FCommon. The caller gets a plain pointer, must not delete it, and can
// use it only as long as the shared data keeps this list.
TEditorList* TEditors::GetLines() const { return FCommon->C_Lines.get(); }

void TEditors::SetLineTopProhibit(const QString& Value) {
    if (Value == FCommon->C_LineTopProhibit) return;
    FCommon->C_LineTopProhibit = Value;
    // The text is kept for the getter and the comparison, and the array is filled from it. The two
    // change together here, so an equal text needs no new array.
    SetProhibitList(Value, FCommon->C_LineTopProhibitArray);
}
QString TEditors::GetLineTopProhibit() const { return FCommon->C_LineTopProhibit; }

void TEditors::SetLineEndProhibit(const QString& Value) {
    if (Value == FCommon->C_LineEndProhibit) return;
    FCommon->C_LineEndProhibit = Value;
    SetProhibitList(Value, FCommon->C_LineEndProhibitArray);
}
QString TEditors::GetLineEndProhibit() const { return FCommon->C_LineEndProhibit; }

// Fills the array alone. C_LineTopProhibit, which the getter returns and SetLineTopProhibit
// compares with, keeps its earlier text. SetLineEndProhibitList does the same for the line-end
// array.
void TEditors::SetLineTopProhibitList(const QString& Text) { SetProhibitList(Text, FCommon->C_LineTopProhibitArray); }
void TEditors::SetLineEndProhibitList(const QString& Text) { SetProhibitList(Text, FCommon->C_LineEndProhibitArray); }

QString TEditors::GetLine(int64_t ALine) { return ::GetLine(FActiveEditor, ALine); }
void TEditors::SetLine(int64_t ALine, const QString& WS) { ::SetLine(FActiveEditor, ALine, WS, true); }
// Differs from SetLine in the last argument, false instead of true, and takes the text before the
// line number.
void TEditors::SetLineA(const QString& WS, int64_t ALine) { ::SetLine(FActiveEditor, ALine, WS, false); }
int64_t TEditors::GetLastLine() const { return FCommon->C_LastLine; }

// ---- declared defaults ----

namespace {

// Red goes into the lowest byte, then green, then blue, and the top byte stays 0. Rgb(255, 128, 0)
// gives 255 + 128 * 256 = 33023, or 0x0080FF, which reads backwards to anyone used to RRGGBB. Each
// part must be 0 to 255; a larger one would run into the byte of the next colour.
constexpr TColor Rgb(uint32_t R, uint32_t G, uint32_t B) { return R | (G << 8) | (B << 16); }

constexpr TColor kBlack = Rgb(0, 0, 0), kWhite = Rgb(255, 255, 255), kGreen = Rgb(0, 128, 0),
                 kBlue = Rgb(0, 0, 255), kMaroon = Rgb(128, 0, 0), kNavy = Rgb(0, 0, 128),
                 kSilver = Rgb(192, 192, 192), kAqua = Rgb(0, 255, 255), kYellow = Rgb(255, 255, 0);
// Widened to int64_t so that a style can stand in the table beside the colours and numbers.
constexpr int64_t kBold = fsBold;

std::vector<TEditorsDefault> MakeDefaults() {
    // The table holds one number per property, so an option set is built from its named members
    // and turned into its raw bits with ToRaw. Building it by name keeps the defaults right if the
    // order of the options changes; a number written by hand would not follow.
    const int64_t cursorOption = TCursorOptions().Include(coFreeCursor_Horz).Include(coFreeCursor_Vert).ToRaw();
    const int64_t editOption = TEditOptions().Include(eoCanDeleteLineEndByBackSpace).ToRaw();
    const int64_t symbolOption =
        TSymbolOptions().Include(soReturn).Include(soReturn_CR).Include(soReturn_LF).Include(soEOF).ToRaw();
    const int64_t fontsChecked = TFontsCheckedOptions().Include(fcText).ToRaw();
    const int64_t spaceTabPos = TSpaceTabChangePoss().Include(stTop).Include(stOther).ToRaw();
    // Each row pairs a property name with its value as a number: flags are 0 or 1, enumerations
    // their ordinal, option sets and styles their bits, with 0 for an empty set. The names are
    // compared as text, so a misspelt row still compiles but is not found under the right name.
    // Text properties such as TabString have no row, since Value holds only a number. Changing a
    // value here changes just what the lookup reports; no setter in this code reads the table.
    return {
        {"CursorHorzLineType", chUpper}, {"CursorHorzLineSpace", 2}, {"HorzRuledLineNum", 1},
        {"VertRuledLineNum", 2}, {"ActiveSignPos", 0}, {"ActiveSignThickness", 1}, {"CharSpace", 0},
        {"SpaceCharMethod", 0}, {"CharHorzPosType", chCenter}, {"CharVertPosType", cvCenter},
        {"CharVertSpace", 0}, {"InputMode", 2}, {"BoxSelectSide", hbsLeft}, {"LineSpace", 0},
        {"LineLength", 524288}, {"SaveFileSize", 2048}, {"WorkFileSize", 2048}, {"StrMassLength", 2048000},
        {"WorkFileCharCodeType", 0}, {"PageLines", 25},
        {"TextColor", clWindowText}, {"TextBackColor", clWindow}, {"TextStyle", 0},
        {"CtrlCode0_Color", kBlue}, {"CtrlCode0_BackColor", clWindow}, {"CtrlCode0_Style", kBold},
        {"CtrlCode1_Color", Rgb(255, 0, 255)}, {"CtrlCode1_BackColor", clWindow}, {"CtrlCode1_Style", kBold},
        {"BookMarkTextColor", clWindowText}, {"BookMarkTextBackColor", clWindow}, {"BookMarkTextStyle", 0},
        {"VScaleFontColor", kBlack}, {"VScaleFontBackColor", clBtnFace}, {"VScaleFontStyle", 0},
        {"VScaleFocusFontColor", kWhite}, {"VScaleFocusFontBackColor", kNavy}, {"VScaleFocusFontStyle", 0},
        {"VScaleEditedFontColor", kBlack}, {"VScaleEditedFontBackColor", clBtnFace},
        {"VScaleEditedFontStyle", kBold}, {"VScaleEditedFocusFontColor", kWhite},
        {"VScaleEditedFocusFontBackColor", kNavy}, {"VScaleEditedFocusFontStyle", kBold},
        {"SelectTextColor", clHighlightText}, {"SelectTextBackColor", clHighlight}, {"SelectTextStyle", 0},
        {"FindTextColor", kWhite}, {"FindTextBackColor", kGreen}, {"FindTextStyle", 0},
        {"CursorOption", cursorOption}, {"EditOption", editOption}, {"SymbolOption", symbolOption},
        {"ShowOption", 0}, {"WindowOption", 0}, {"FileOption", 0}, {"FontsCheckedOption", fontsChecked},
        {"CtrlKeyUpDownLine", 2}, {"KeyPaintLineNum", 1}, {"WordWrapLength_Fix", 80}, {"WordWrapLength_Win", 80},
        {"HScrollType", 2}, {"HScrollNum", 10}, {"HScrollSpeed", 300}, {"VScrollSpeed", 300},
        {"SpaceTabChange", stcNone}, {"SpaceTabChangePos", spaceTabPos},
        {"EOFColor", kGreen}, {"ReturnColor", kGreen}, {"ReturnColor_CR", kMaroon}, {"ReturnColor_LF", kBlue},
        {"FormFeedColor", Rgb(255, 0, 0)}, {"TabColor", kGreen}, {"SpaceColor", kGreen},
        {"WideSpaceColor", kGreen}, {"LeftMarginLineColor", clBtnFace}, {"WordWrapLengthLineColor", clBtnFace},
        {"HorzRuledLineColor", clBtnFace}, {"VertRuledLineColor", clBtnFace}, {"WordWrapReturnLineColor", kSilver},
        {"PageLineColor", kMaroon}, {"EOFLineColor", kGreen}, {"TabStopLineColor", kYellow},
        {"ActiveSignColor", Rgb(255, 128, 0)}, {"TextWindowColor", clWindow}, {"HScaleColor", clBtnFace},
        {"HScaleColor2", clBtnShadow}, {"VScaleColor", clBtnFace}, {"VScaleRuledLineColor", kSilver},
        {"VScaleRuledLine_ReturnColor", kBlack}, {"VScaleRuledLine_PageColor", kMaroon},
        {"VScaleRuledLine_EOFColor", kGreen}, {"CornerColor", clBtnFace}, {"HScaleLineColor", clBtnText},
        {"HScaleFocusColor", clHotLight}, {"ScaleBorderColor", clBtnText}, {"HScaleFontColor", clBtnText},
        {"InitialTab", 4}, {"LeftMargin", 2}, {"TopMargin", 2}, {"WordWrapLength", 80},
        {"ShowHScale", 0}, {"ShowVScale", 0}, {"SameScaleScrollBar", 0},
        {"FocusLineCursorBkColor", kAqua}, {"FocusLineCursorFgColor", kAqua},
        {"NonFocusLineCursorBkColor", kYellow}, {"NonFocusLineCursorFgColor", kYellow},
        {"ImeMode", imDontCare}, {"VScaleMinFigure", 3}, {"Enabled", 1}, {"WindowDivideState", 0},
    };
}

}  // namespace

const std::vector<TEditorsDefault>& EditorsDeclaredDefaults() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and repeated lookups do not build the table again. C++ makes sure that two threads
    // calling at once build it only once.
    static const std::vector<TEditorsDefault> defaults = MakeDefaults();
    return defaults;
}

// Searches from the start and returns the first row whose name matches exactly, including upper
// and lower case. Name must be a terminated string and not null; Found may be null. Found is what
// tells a default of 0 from a missing name: "ShowOption" gives 0 with Found true, "TabString"
// gives 0 with Found false.
int64_t EditorsDeclaredDefault(const char* Name, bool* Found) {
    for (const TEditorsDefault& d : EditorsDeclaredDefaults())
        if (std::strcmp(d.Name, Name) == 0) {
            if (Found) *Found = true;
            return d.Value;
        }
    if (Found) *Found = false;
    return 0;
}
