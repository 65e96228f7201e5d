// The editor control's display and editing settings: the accessors that owners call on the control
// (never on a pane), and the declared defaults of the published ones. Almost every value lives once in
// the document record and so holds for all panes; a few live in the control and are copied into
// every pane. Invariant: a getter reads the value back from where its setter stored it, and a setter
// that only repaints does nothing (no repaint) when given the value already stored.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "editor/store/Editors_Types.h"
#include "editor/view/Editors_Options.h"

// The input-method modes a control passes to its panes; only imDisable has an effect on this
// platform (it turns input-method input off for the panes).
enum TImeMode : uint8_t {
    // The values are implicit and count up from 0, so imDisable is 0, imDontCare is 3 and
    // imHanguel is 11. Adding or moving a name in the middle renumbers all those after it, which
    // changes the meaning of any mode kept as a number, so a new mode belongs at the end.
    // GetImeMode hands back the control's own FImeMode rather than asking a pane, so it can report
    // a mode that has no effect here.
    imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata, imChinese, imSHanguel,
    imHanguel
};

// A colour of the control stored in the document record that repaints every pane when it changes.
#define EDITORS_COLOR_PROPERTY(Name) \
    void Set##Name(TColor Value);    \
    TColor Get##Name() const;

// The colour, background colour and style of one font class (TextColor, TextBackColor, TextStyle).
#define EDITORS_FONT_CLASS_PROPERTY(Prefix)      \
    void Set##Prefix##Color(TColor Value);       \
    TColor Get##Prefix##Color() const;           \
    void Set##Prefix##BackColor(TColor Value);   \
    TColor Get##Prefix##BackColor() const;       \
    void Set##Prefix##Style(TFontStyles Value);  \
    TFontStyles Get##Prefix##Style() const;

// A value stored in the document record with no further action.
#define EDITORS_PLAIN_PROPERTY(Type, Name) \
    void Set##Name(Type Value);            \
    Type Get##Name() const;

// The accessors declared inside TEditors (defined in Editors_ControlProps.cpp).
#define EDITORS_CONTROL_PROPERTIES                                                                         \
    /* set through the active pane */                                                                      \
    void SetCursorHorzLineType(TCursorHorzLineType Value);                                                 \
    TCursorHorzLineType GetCursorHorzLineType() const;                                                     \
    void SetCursorHorzLineSpace(uint16_t Value);                                                           \
    uint16_t GetCursorHorzLineSpace() const;                                                               \
    void SetHorzRuledLineNum(uint16_t Value);                                                              \
    uint16_t GetHorzRuledLineNum() const;                                                                  \
    void SetVertRuledLineNum(uint16_t Value);                                                              \
    uint16_t GetVertRuledLineNum() const;                                                                  \
    void SetActiveSignPos(uint16_t Value);                                                                 \
    uint16_t GetActiveSignPos() const;                                                                     \
    void SetActiveSignThickness(uint16_t Value);                                                           \
    uint16_t GetActiveSignThickness() const;                                                               \
    void SetCharSpace(uint16_t Value);                                                                     \
    uint16_t GetCharSpace() const;                                                                         \
    void SetSpaceCharMethod(uint8_t Value);                                                                \
    uint8_t GetSpaceCharMethod() const;                                                                    \
    void SetCharHorzPosType(TCharHorzPosType Value);                                                       \
    TCharHorzPosType GetCharHorzPosType() const;                                                           \
    void SetCharVertPosType(TCharVertPosType Value);                                                       \
    TCharVertPosType GetCharVertPosType() const;                                                           \
    void SetCharVertSpace(uint16_t Value);                                                                 \
    uint16_t GetCharVertSpace() const;                                                                     \
    void SetInputMode(uint8_t Value);                                                                      \
    uint8_t GetInputMode() const;                                                                          \
    void SetBoxSelectSide(THowBoxSelectSide Value);                                                        \
    THowBoxSelectSide GetBoxSelectSide() const;                                                            \
    void SetLineSpace(uint16_t Value);                                                                     \
    uint16_t GetLineSpace() const;                                                                         \
    void SetLineLength(int32_t Value);                                                                     \
    int32_t GetLineLength() const;                                                                         \
    void SetSaveFileSize(int32_t Value);                                                                   \
    int32_t GetSaveFileSize() const;                                                                       \
    void SetWorkFileSize(int32_t Value);                                                                   \
    int32_t GetWorkFileSize() const;                                                                       \
    void SetStrMassLength(int32_t Value);                                                                  \
    int32_t GetStrMassLength() const;                                                                      \
    void SetStrMassLengthPower(int32_t Value);                                                             \
    void SetWorkFileCharCodeType(uint8_t Value);                                                           \
    uint8_t GetWorkFileCharCodeType() const;                                                               \
    void SetPageLines(int32_t Value);                                                                      \
    int32_t GetPageLines() const;                                                                          \
    void SetInsertKey(bool Value);                                                                         \
    bool GetInsertKey() const;                                                                             \
    EDITORS_FONT_CLASS_PROPERTY(Text)                                                                      \
    EDITORS_FONT_CLASS_PROPERTY(CtrlCode0_)                                                                \
    EDITORS_FONT_CLASS_PROPERTY(CtrlCode1_)                                                                \
    EDITORS_FONT_CLASS_PROPERTY(BookMarkText)                                                              \
    EDITORS_FONT_CLASS_PROPERTY(VScaleFont)                                                                \
    EDITORS_FONT_CLASS_PROPERTY(VScaleFocusFont)                                                           \
    EDITORS_FONT_CLASS_PROPERTY(VScaleEditedFont)                                                          \
    EDITORS_FONT_CLASS_PROPERTY(VScaleEditedFocusFont)                                                     \
    EDITORS_FONT_CLASS_PROPERTY(SelectText)                                                                \
    EDITORS_FONT_CLASS_PROPERTY(FindText)                                                                  \
    void SetUseAccent(bool Value);                                                                         \
    bool GetUseAccent() const;                                                                             \
    void SetUseAccent_Add(bool Value);                                                                     \
    bool GetUseAccent_Add() const;                                                                         \
    /* Passes a highlight word to the active pane; the highlight ranges are computed again. */             \
    void SetAccentRange(const QString& AWord, int32_t AIndex);                                             \
    /* option sets: the active pane is called only when the set changes */                                 \
    void SetCursorOption(TCursorOptions Value);                                                            \
    TCursorOptions GetCursorOption() const;                                                                \
    void SetEditOption(TEditOptions Value);                                                                \
    TEditOptions GetEditOption() const;                                                                    \
    void SetSymbolOption(TSymbolOptions Value);                                                            \
    TSymbolOptions GetSymbolOption() const;                                                                \
    void SetShowOption(TShowOptions Value);                                                                \
    TShowOptions GetShowOption() const;                                                                    \
    void SetWindowOption(TWindowOptions Value);                                                            \
    TWindowOptions GetWindowOption() const;                                                                \
    void SetFileOption(TFileOptions Value);                                                                \
    TFileOptions GetFileOption() const;                                                                    \
    void SetFontsCheckedOption(TFontsCheckedOptions Value);                                                \
    TFontsCheckedOptions GetFontsCheckedOption() const;                                                    \
    /* stored with no further action */                                                                    \
    EDITORS_PLAIN_PROPERTY(bool, NeedRedoWordWrap)                                                         \
    EDITORS_PLAIN_PROPERTY(int32_t, CtrlKeyUpDownLine)                                                     \
    EDITORS_PLAIN_PROPERTY(int32_t, KeyPaintLineNum)                                                       \
    EDITORS_PLAIN_PROPERTY(int32_t, WordWrapLength_Fix)                                                    \
    EDITORS_PLAIN_PROPERTY(int32_t, WordWrapLength_Win)                                                    \
    EDITORS_PLAIN_PROPERTY(uint8_t, HScrollType)                                                           \
    EDITORS_PLAIN_PROPERTY(int32_t, HScrollNum)                                                            \
    EDITORS_PLAIN_PROPERTY(int32_t, HScrollSpeed)                                                          \
    EDITORS_PLAIN_PROPERTY(int32_t, VScrollSpeed)                                                          \
    EDITORS_PLAIN_PROPERTY(TSpaceTabChange, SpaceTabChange)                                                \
    EDITORS_PLAIN_PROPERTY(TSpaceTabChangePoss, SpaceTabChangePos)                                         \
    EDITORS_PLAIN_PROPERTY(int32_t, AccentRangeSize)                                                       \
    EDITORS_PLAIN_PROPERTY(bool, BookMarkChanged)                                                          \
    EDITORS_PLAIN_PROPERTY(bool, LineMarkChanged)                                                          \
    EDITORS_PLAIN_PROPERTY(int32_t, BookMarkCount)                                                         \
    int32_t GetLineMarkCount() const;                                                                      \
    EDITORS_PLAIN_PROPERTY(bool, CanHorzScrollWith)                                                        \
    EDITORS_PLAIN_PROPERTY(bool, CanNotHorzScrollWith)                                                     \
    EDITORS_PLAIN_PROPERTY(bool, CanVertScrollWith)                                                        \
    EDITORS_PLAIN_PROPERTY(bool, CanNotVertScrollWith)                                                     \
    void SetLineTopName(const QString& Value);                                                             \
    QString GetLineTopName() const;                                                                        \
    void SetLineEndName(const QString& Value);                                                             \
    QString GetLineEndName() const;                                                                        \
    /* stored when changed, then every pane repainted */                                                   \
    EDITORS_COLOR_PROPERTY(EOFColor)                                                                       \
    EDITORS_COLOR_PROPERTY(ReturnColor)                                                                    \
    EDITORS_COLOR_PROPERTY(ReturnColor_CR)                                                                 \
    EDITORS_COLOR_PROPERTY(ReturnColor_LF)                                                                 \
    EDITORS_COLOR_PROPERTY(FormFeedColor)                                                                  \
    EDITORS_COLOR_PROPERTY(TabColor)                                                                       \
    EDITORS_COLOR_PROPERTY(SpaceColor)                                                                     \
    EDITORS_COLOR_PROPERTY(WideSpaceColor)                                                                 \
    EDITORS_COLOR_PROPERTY(LeftMarginLineColor)                                                            \
    EDITORS_COLOR_PROPERTY(WordWrapLengthLineColor)                                                        \
    EDITORS_COLOR_PROPERTY(HorzRuledLineColor)                                                             \
    EDITORS_COLOR_PROPERTY(VertRuledLineColor)                                                             \
    EDITORS_COLOR_PROPERTY(WordWrapReturnLineColor)                                                        \
    EDITORS_COLOR_PROPERTY(PageLineColor)                                                                  \
    EDITORS_COLOR_PROPERTY(EOFLineColor)                                                                   \
    EDITORS_COLOR_PROPERTY(TabStopLineColor)                                                               \
    EDITORS_COLOR_PROPERTY(ActiveSignColor)                                                                \
    EDITORS_COLOR_PROPERTY(TextWindowColor)                                                                \
    EDITORS_COLOR_PROPERTY(HScaleColor)                                                                    \
    EDITORS_COLOR_PROPERTY(HScaleColor2)                                                                   \
    EDITORS_COLOR_PROPERTY(VScaleColor)                                                                    \
    EDITORS_COLOR_PROPERTY(VScaleRuledLineColor)                                                           \
    EDITORS_COLOR_PROPERTY(VScaleRuledLine_ReturnColor)                                                    \
    EDITORS_COLOR_PROPERTY(VScaleRuledLine_PageColor)                                                      \
    EDITORS_COLOR_PROPERTY(VScaleRuledLine_EOFColor)                                                       \
    EDITORS_COLOR_PROPERTY(CornerColor)                                                                    \
    EDITORS_COLOR_PROPERTY(HScaleLineColor)                                                                \
    EDITORS_COLOR_PROPERTY(HScaleFocusColor)                                                               \
    EDITORS_COLOR_PROPERTY(ScaleBorderColor)                                                               \
    EDITORS_COLOR_PROPERTY(HScaleFontColor)                                                                \
    void SetInitialTab(int32_t Value);                                                                     \
    int32_t GetInitialTab() const;                                                                         \
    void SetTabString(const QString& Value);                                                               \
    QString GetTabString() const;                                                                          \
    /* The rulers' font; the names of the old bitmap fonts (exact case) are ignored. */                    \
    void SetScaleFontName(const QString& Value);                                                           \
    QString GetScaleFontName() const;                                                                      \
    /* stored when changed, then every existing pane told */                                               \
    void SetLeftMargin(uint16_t Value);                                                                    \
    uint16_t GetLeftMargin() const;                                                                        \
    void SetTopMargin(uint16_t Value);                                                                     \
    uint16_t GetTopMargin() const;                                                                         \
    void SetWordWrapLength(int32_t Value);                                                                 \
    int32_t GetWordWrapLength() const;                                                                     \
    /* Every pane recomputes its left / top margin and repaints. */                                        \
    void AllLeftMarginChanged();                                                                           \
    void AllTopMarginChanged();                                                                            \
    /* rulers and scroll-bar modes: the panes' bars and rulers are chosen again */                         \
    void SetShowHScale(bool Value);                                                                        \
    bool GetShowHScale() const;                                                                            \
    void SetShowVScale(bool Value);                                                                        \
    bool GetShowVScale() const;                                                                            \
    void SetUseHScrollBar(TUseScrollBar Value);                                                            \
    TUseScrollBar GetUseHScrollBar() const;                                                                \
    void SetUseVScrollBar(TUseScrollBar Value);                                                            \
    TUseScrollBar GetUseVScrollBar() const;                                                                \
    bool GetSameScaleScrollBar() const { return FSameScaleScrollBar; }                                     \
    /* line-cursor colours: the cursor brush is always made again */                                      \
    EDITORS_COLOR_PROPERTY(FocusLineCursorBkColor)                                                         \
    EDITORS_COLOR_PROPERTY(FocusLineCursorFgColor)                                                         \
    EDITORS_COLOR_PROPERTY(NonFocusLineCursorBkColor)                                                      \
    EDITORS_COLOR_PROPERTY(NonFocusLineCursorFgColor)                                                      \
    /* held in the control and copied to the panes */                                                     \
    void SetImeMode(TImeMode Value);                                                                       \
    TImeMode GetImeMode() const { return FImeMode; }                                                       \
    void SetImeName(const QString& Value);                                                                 \
    QString GetImeName() const { return FImeName; }                                                        \
    void SetVScaleMinFigure(int32_t Value);                                                                \
    int32_t GetVScaleMinFigure() const { return FVScaleMinFigure; }                                        \
    void SetEnabled(bool Value);                                                                           \
    bool GetEnabled() const { return FEnabled; }                                                           \
    TEditorList* GetLines() const;                                                                         \
    void SetLineTopProhibit(const QString& Value);                                                         \
    QString GetLineTopProhibit() const;                                                                    \
    void SetLineEndProhibit(const QString& Value);                                                         \
    QString GetLineEndProhibit() const;                                                                    \
    /* Rebuild a prohibition array from Text without storing the string. */                               \
    void SetLineTopProhibitList(const QString& Text);                                                      \
    void SetLineEndProhibitList(const QString& Text);                                                      \
    /* The text of display line ALine with its line-end code; writing replaces it. */                     \
    QString GetLine(int64_t ALine);                                                                        \
    void SetLine(int64_t ALine, const QString& WS);                                                        \
    void SetLineA(const QString& WS, int64_t ALine);                                                       \
    int64_t GetLastLine() const;

// The declared default of one published colour or number property, by name, as a form that does not
// store the property leaves it; the window options start from these.
struct TEditorsDefault {
    // The entry holds a bare pointer and neither copies nor frees the characters, so the text must
    // live as long as the table does; a string literal meets this, while a pointer into a
    // temporary string would dangle. Two equal names can also sit at different addresses, so a
    // search has to compare the characters, not the pointers.
    const char* Name;
    // One signed 64-bit number carries every kind of default, and the entry does not record which
    // kind it is, so the reader must know the property's type and convert back. An enumeration's
    // fourth name is held as 3, true as 1, and an option set with bits 0 and 2 on as 1 + 4 = 5.
    // Zero is an ordinary default here (false, a first enumerator, an empty set), so a result of 0
    // from EditorsDeclaredDefault does not by itself mean the name is absent; pass Found to tell
    // the two apart.
    int64_t Value;
};
// The declared defaults of the published properties with a single value (colours as stored,
// enumerations by ordinal, Booleans as 0 and 1; the option sets as their bit sets).
const std::vector<TEditorsDefault>& EditorsDeclaredDefaults();
// The declared default of the property Name; Found false when it has none.
int64_t EditorsDeclaredDefault(const char* Name, bool* Found = nullptr);
