/*
 * Stores display and editing options in the document record reached through FCommon, then triggers
 * the recalculation and repainting that a change calls for. The larger setters keep the old option
 * set, store the new one, and compare the two by groups of members, so each group runs its own
 * follow-up work. Derived values such as the wrap flags, ruler figures, ruled-line spacing and
 * margins must be refreshed before the repaint that uses them. Scroll-bar settings are the
 * exception, as they live in the pane itself. The column view at the end excludes word wrap and is
 * refused while that option is set.
 */
#include "Editors_Options.h"

#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScrollBar>
#include <exception>

#include "Editors.h"
#include "Editors_AccentDefaults.h"
#include "Editors_Assist.h"
#include "Editors_Caret.h"
#include "Editors_CharWidth.h"
#include "Editors_CurPos.h"
#include "Editors_Focus.h"
#include "Editors_Record.h"
#include "Editors_Select.h"
#include "Editors_TempPos.h"
#include "Editors_Utils.h"
#include "Editors_WordWrap.h"
#include "M_Msgs.h"
#include "platform/FontNames.h"

namespace {

// Repaints every pane of the document's editor control (a stand-alone pane repaints itself).
void InvalidateAll(TCustomEditor* e) {
    e->InvalidateEditors();
}

// Hides the caret while an option changes and shows it again at the end, also after a failure.
struct CaretHidden {
    TCustomEditor* e;
    // The count at construction is the baseline: a higher or lower count in the destructor means
    // the scope is not ending in the state it began in. Comparing counts, instead of testing for
    // zero, keeps the guard working when it is created while another exception is already being
    // handled.
    int failures = std::uncaught_exceptions();
    explicit CaretHidden(TCustomEditor* Editor) : e(Editor) { CaretHide(e); }
    ~CaretHidden() {
        // CaretShow runs only when the scope ends normally; during unwinding from an exception
        // thrown inside it, no further drawing call is made.
        if (std::uncaught_exceptions() == failures) CaretShow(e);
    }
};

// Tells whether a and b differ in at least one of the listed members; differences elsewhere are
// ignored. With a = {soTabStopLine}, b = {soProhibit} and members {soProhibit}, the result is
// true, while members {soPageLine} give false.
template <typename E, int B>
bool Changed(plat::EnumSet<E, B> a, plat::EnumSet<E, B> b, std::initializer_list<E> members)
{
    for (auto m : members)
        if (a.Contains(m) != b.Contains(m)) return true;
    return false;
}

}  // namespace

// Three results are possible. Without soWordWrap all three flags are false. With it and
// C_QuickWordWrap, C_WordWrap is false and the other two are true. With it alone, C_WordWrap is
// true and C_ShowWordWrapOnlyReturn follows woOnlyReturnLineNum. C_WordWrap and C_DoQuickWordWrap
// are therefore never both true, and code asking whether text is wrapped at all has to test both.
void SetWordWrapFlags(TCommonData& c)
{
    const bool wrap = c.C_ShowOption.Contains(soWordWrap);
    c.C_WordWrap = wrap && !c.C_QuickWordWrap;
    c.C_DoQuickWordWrap = wrap && c.C_QuickWordWrap;
    c.C_ShowWordWrapOnlyReturn = c.C_DoQuickWordWrap || (c.C_WordWrap && c.C_WindowOption.Contains(woOnlyReturnLineNum));
}

void SetCursorOption(TCustomEditor* Editor, TCursorOptions Value)
{
    Editor->HandleAllocate();
    TCommonData& c = *Editor->FCommon;
    // An unchanged set returns before the caret is hidden, so repeated calls cost nothing visible.
    if (Value == c.C_CursorOption) return;
    CaretHidden hidden(Editor);
    const TCursorOptions old = c.C_CursorOption;
    c.C_CursorOption = Value;
    if (Changed(old, Value, {coFreeCursor_Horz, coFreeCursor_Vert})) {
        // A list cannot have the free vertical cursor: the request is answered with a beep and the
        // member is taken out of the stored set again. This must come before MoveCurrentToInData,
        // which returns at once while that member is set.
        if (c.C_IsList && c.C_CursorOption.Contains(coFreeCursor_Vert)) {
            DoBeep();
            c.C_CursorOption.Exclude(coFreeCursor_Vert);
        }
        MoveCurrentToInData(Editor);
    }
    if (c.C_CursorOption.Contains(coAlwaysShow)) ShowCursor(Editor);
}

void MoveCurrentToInData(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    if (c.C_CursorOption.Contains(coFreeCursor_Vert)) return;
    Editor->SetCurLineToStrMass();
    Editor->SetLastEditInfo();
    // The line is clamped first, because the column step below works with the length of the line
    // the caret ends up on. AfterMove follows each of the two corrections separately.
    if (c.C_CurCharY > LimitLine(&c)) {
        SetCurCharXYA(Editor, c.C_CurCharX, LimitLine(&c));
        AfterMove(Editor);
    }
    // C_CurOverCharX above 0 means the caret stands beyond the line's characters. It is pulled
    // back to index C_CurLineLen - 1, so a length of 5 gives 4, and the max keeps an empty line at
    // 0. A selection in progress is left alone.
    if (!IsFreeCursor_Horz(Editor) && !c.C_Selecting && c.C_CurOverCharX > 0) {
        SetCurCharX(Editor, std::max(0, c.C_CurLineLen - 1));
        AfterMove(Editor);
    }
    ShowPos(Editor, c.C_CurCharX, c.C_CurCharY, 10);
    MoveCursor(Editor);
}

void SetEditOption(TCustomEditor* Editor, TEditOptions Value)
{
    Editor->HandleAllocate();
    TCommonData& c = *Editor->FCommon;
    if (Value == c.C_EditOption) return;
    CaretHidden hidden(Editor);
    // Compared before the new set overwrites the old one. The option concerns the look of a
    // selection, so the panes are repainted only when one exists.
    const bool lineSpace = Changed(c.C_EditOption, Value, {eoSelectLineSpace});
    c.C_EditOption = Value;
    if (lineSpace && c.C_SelectType != stNone) InvalidateAll(Editor);
}

void SetSymbolOption(TCustomEditor* Editor, TSymbolOptions Value)
{
    Editor->HandleAllocate();
    TCommonData& c = *Editor->FCommon;
    if (Value == c.C_SymbolOption) return;
    CaretHidden hidden(Editor);
    c.C_SymbolOption = Value;
    Editor->InvalidateAddRect(Editor->FFullEditRect, true);
}

void SetShowOption(TCustomEditor* Editor, TShowOptions Value)
{
    Editor->HandleAllocate();
    TCommonData& c = *Editor->FCommon;
    if (Value != c.C_ShowOption) {
        CaretHidden hidden(Editor);
        // The old set is kept because every group test below compares it with Value after the
        // record has already been changed.
        const TShowOptions old = c.C_ShowOption;
        c.C_ShowOption = Value;
        // The wrap flags are refreshed before any measuring, wrapping or drawing below can read
        // them.
        SetWordWrapFlags(c);
        if (Changed(old, Value, {soSameCharWidth})) {
            // Character widths change here, so the cell size is measured anew first and the caret
            // is then placed again on the same character and line, which now lie at another pixel
            // position.
            Editor->SetCharSize(true);
            MoveCurrentA(Editor, c.C_CurCharX, c.C_CurCharY);
            InvalidateAll(Editor);
        }
        if (Changed(old, Value,
                    {soWordWrapReturnLine, soPageLine, soEOFLine, soTabStopLine, soLeftMarginLine,
                     soWordWrapLengthLine, soVScaleHorzLineCursor, soWordWrapHorzLineCursor}))
            Editor->InvalidateAddRect(Editor->FFullEditRect, true);
        // A line cursor switched on is drawn, one switched off erased (the caret is hidden, so
        // none of them is on the image now unless it stays on).
        if (Changed(old, Value, {soHorzLineCursor}) &&
            Editor->FDidDrawHorzLineCursor != Value.Contains(soHorzLineCursor))
            Editor->DrawHorzLineCursorA(Value.Contains(soHorzLineCursor), true);
        if (Changed(old, Value, {soVertLineCursor}) &&
            Editor->FDidDrawVertLineCursor != Value.Contains(soVertLineCursor))
            Editor->DrawVertLineCursorA(Value.Contains(soVertLineCursor), true);
        if (Changed(old, Value,
                    {soProhibit, soReturnProhibit, soWordWrapProhibit, soInWordWrapLineProhibit, soLineInWordWrap,
                     soHorzRuledLine, soVertRuledLine}))
            InvalidateAll(Editor);
        // Ordinary wrapping only raises a flag here; quick wrapping takes the branch below and
        // needs no such flag.
        if (!c.C_QuickWordWrap && Changed(old, Value, {soWordWrap})) c.C_NeedRedoWordWrap = true;
        if (c.C_QuickWordWrap && Changed(old, Value, {soWordWrap}) && c.C_Lines && c.C_Lines->Count() > 0) {
            // Quick wrap comes or goes without a pass over the text: the panes show it at once,
            // the caret on its character.
            WrapChanged(Editor);
            MoveCurCharIndex(Editor, c.C_CurCharIndex, c.C_CurOverCharX, 1);
        }
        // SetMultiColumn runs for both directions of the switch, but the extra repaint of all
        // panes is made only when the option is being turned off.
        if (Changed(old, Value, {soMultiColumn})) {
            Editor->SetMultiColumn();
            if (old.Contains(soMultiColumn)) InvalidateAll(Editor);
        }
        c.C_IsProhibit = c.C_ShowOption.Contains(soProhibit);
    }
    // This stands outside the change test, so it runs for a pane of type 0 even when Value equals
    // the stored set. The caret guard has already ended by then.
    if (Editor->FEditorType == 0) Editor->RedoWordWrap();
}

void SetWindowOption(TCustomEditor* Editor, TWindowOptions Value)
{
    Editor->HandleAllocate();
    TCommonData& c = *Editor->FCommon;
    if (Value == c.C_WindowOption) return;
    const TWindowOptions old = c.C_WindowOption;
    c.C_WindowOption = Value;
    SetWordWrapFlags(c);
    // These options alter which numbers the ruler shows or how many places they take. The figure
    // count is therefore set first, the ruler width follows from it, and the repaint comes last.
    if (Changed(old, Value, {woOnlyReturnLineNum, woVScaleThousand, woVScaleMinFigure})) {
        Editor->SetVScaleInfo(Editor->FVScaleFigure);
        Reset_ScaleXWidthChanged(Editor);
        InvalidateAll(Editor);
    }
    if (Changed(old, Value, {woVScaleRuledLine, woVScaleRuledLine_Return, woVScaleRuledLine_Page}))
        InvalidateAll(Editor);
    if (Changed(old, Value, {woUseMinchoScale})) {
        // The switch replaces whatever ruler font name was stored, including one set through
        // SetScaleFontName. The record keeps the requested name, while the fonts receive the
        // family that InstalledFontName returns for it.
        c.C_ScaleFontName = Value.Contains(woUseMinchoScale) ? QStringLiteral("ＭＳ 明朝") : QStringLiteral("ＭＳ ゴシック");
        const QString family = plat::InstalledFontName(c.C_ScaleFontName);
        if (c.C_HScaleFont) c.C_HScaleFont->setFamily(family);
        if (c.C_VScaleFont) c.C_VScaleFont->setFamily(family);
    }
    if (Changed(old, Value,
                {woScale3D, woScaleBorder, woEditVScaleChange, woEditVScaleNumLineChange, woVScaleShowEndFigure,
                 woPageVScale, woUseMinchoScale}))
        InvalidateAll(Editor);
    // These options shift the origin or meaning of displayed positions, so the caret position is
    // reported again although the caret has not moved.
    if (Changed(old, Value, {woHScaleFromZero, woHScaleWordWrap, woVScaleFromZero, woPageFromZero})) {
        InvalidateAll(Editor);
        Editor->CaretPosChanged();
    }
}

void SetFileOption(TCustomEditor* Editor, TFileOptions Value)
{
    Editor->HandleAllocate();
    TCommonData& c = *Editor->FCommon;
    // Text, undo steps or redo steps each freeze the encoding choice. The stored foEncodeUTF8 is
    // copied into Value, so the caller's other file options still take effect while this one is
    // silently kept.
    if (c.C_LastCharIndex > 0 || c.C_UndoCount > 0 || c.C_RedoCount > 0) {
        if (c.C_FileOption.Contains(foEncodeUTF8)) Value.Include(foEncodeUTF8);
        else Value.Exclude(foEncodeUTF8);
    }
    c.C_FileOption = Value;
}

void SetFontsCheckedOption(TCustomEditor* Editor, TFontsCheckedOptions Value)
{
    Editor->HandleAllocate();
    TCommonData& c = *Editor->FCommon;
    // The mask covers the low 29 bits, one for each font class. A difference in higher bits is
    // stored but causes no repaint.
    const bool changed = ((c.C_FontsCheckedOption.ToRaw() ^ Value.ToRaw()) & 0x1FFFFFFFu) != 0;
    c.C_FontsCheckedOption = Value;
    if (changed) InvalidateAll(Editor);
}

// Unlike SetShowOption this does not raise C_NeedRedoWordWrap, so a caller that wants the text
// wrapped anew has to arrange that itself.
void SetWordWrapInfo(TCustomEditor* Editor, bool IsWordWrap)
{
    Editor->HandleAllocate();
    TCommonData& c = *Editor->FCommon;
    if (IsWordWrap) c.C_ShowOption.Include(soWordWrap);
    else c.C_ShowOption.Exclude(soWordWrap);
    SetWordWrapFlags(c);
    c.C_IsProhibit = c.C_ShowOption.Contains(soProhibit);
}

void SetAccentFontColor(TCustomEditor* Editor, TAccentFonts AFonts, TColor AFontColor)
{
    // The line-number ruler's colour has its own field and setter, which repaints at once; the
    // other classes are stored without a repaint. GetAccentFontColor makes the same distinction
    // when reading.
    if (AFonts == fcVScaleFont) SetVScaleFontColor(Editor, AFontColor);
    else Editor->FCommon->C_DefinedFontColors[AFonts] = AFontColor;
}

void SetAccentBackColor(TCustomEditor* Editor, TAccentFonts AFonts, TColor ABackColor)
{
    Editor->FCommon->C_DefinedBackColors[AFonts] = ABackColor;
}

void SetAccentFontStyle(TCustomEditor* Editor, TAccentFonts AFonts, TFontStyles AFontStyle)
{
    Editor->FCommon->C_DefinedFontStyles[AFonts] = AFontStyle;
}

TColor GetAccentFontColor(TCustomEditor* Editor, TAccentFonts AFonts)
{
    return AFonts == fcVScaleFont ? Editor->FCommon->C_VScaleFontColor : Editor->FCommon->C_DefinedFontColors[AFonts];
}

void SetFontColorInvalidA(TCustomEditor* Editor, TAccentFonts AFonts, TColor Value)
{
    TColor& f = Editor->FCommon->C_DefinedFontColors[AFonts];
    if (f == Value) return;
    f = Value;
    InvalidateAll(Editor);
}

void SetBackColorInvalidA(TCustomEditor* Editor, TAccentFonts AFonts, TColor Value)
{
    TColor& f = Editor->FCommon->C_DefinedBackColors[AFonts];
    if (f == Value) return;
    f = Value;
    InvalidateAll(Editor);
}

void SetFontStyleInvalidA(TCustomEditor* Editor, TAccentFonts AFonts, TFontStyles Value)
{
    TFontStyles& f = Editor->FCommon->C_DefinedFontStyles[AFonts];
    if (f == Value) return;
    f = Value;
    InvalidateAll(Editor);
}

void SetVScaleFontColor(TCustomEditor* Editor, TColor Value)
{
    TCommonData& c = *Editor->FCommon;
    c.C_VScaleFontColor = Value;
    InvalidateAll(Editor);
}

void SetHScaleFontColor(TCustomEditor* Editor, TColor Value)
{
    TCommonData& c = *Editor->FCommon;
    c.C_HScaleFontColor = Value;
    InvalidateAll(Editor);
}

void SetDefaultAccentFonts(TCustomEditor* Editor)
{
    for (int i = 0; i < ACCENT_FONTS_COUNT; ++i) {
        // The index serves both as table position and as enumerator value, so the default table
        // must keep the order of TAccentFonts.
        const TAccentDefault d = AccentClassDefault(i);
        SetAccentFontColor(Editor, TAccentFonts(i), d.FontColor);
        SetAccentBackColor(Editor, TAccentFonts(i), d.BackColor);
        SetAccentFontStyle(Editor, TAccentFonts(i), d.Style);
    }
    SetFontsCheckedOption(Editor, TFontsCheckedOptions());
}

// Field must refer to a colour inside the shared record if the other panes are to draw with the
// new value; the repaint reaches all of them.
void SetColor(TCustomEditor* Editor, TColor& Field, TColor Value)
{
    if (Field == Value) return;
    Field = Value;
    InvalidateAll(Editor);
}

QColor ColorOf(const TCustomEditor* Editor, TColor Value)
{
    // A top byte of 0xFF marks a system colour whose low byte picks the palette role: 0xFF000005
    // gives Base, and an unlisted number gives WindowText. Any other value is read as blue, green,
    // red from high to low, so 0x000000FF becomes pure red. Without an editor the default palette
    // is used.
    if ((Value & 0xFF000000u) == 0xFF000000u) {
        const QPalette pal = Editor ? Editor->palette() : QPalette();
        switch (Value & 0xFFu) {
        case 5: return pal.color(QPalette::Base);
        case 8: return pal.color(QPalette::Text);
        case 13: return pal.color(QPalette::Highlight);
        case 14: return pal.color(QPalette::HighlightedText);
        case 15: return pal.color(QPalette::Button);
        case 16: return pal.color(QPalette::Dark);
        case 18: return pal.color(QPalette::ButtonText);
        case 26: return pal.color(QPalette::Link);
        default: return pal.color(QPalette::WindowText);
        }
    }
    return QColor(int(Value & 0xFF), int((Value >> 8) & 0xFF), int((Value >> 16) & 0xFF));
}

void SetLineCursorColor(TCustomEditor* Editor, TColor& Field, TColor Value, bool Focus)
{
    // Field is stored before the pair is read from the record, so that the new colour is already
    // in the brush when Field is one of that pair. There is no test for an unchanged value, so the
    // brush is rebuilt on every call.
    Field = Value;
    TCommonData& c = *Editor->FCommon;
    const TColor bk = Focus ? c.C_FocusLineCursorBkColor : c.C_NonFocusLineCursorBkColor;
    const TColor fg = Focus ? c.C_FocusLineCursorFgColor : c.C_NonFocusLineCursorFgColor;
    // A two-colour checker pattern: back colour first, foreground second.
    QPixmap pattern(2, 2);
    pattern.fill(ColorOf(Editor, bk));
    {
        // The inner block ends the painter before the pixmap is handed to the brush. The two
        // points lie on one diagonal, and the fill leaves the back colour on the other.
        QPainter p(&pattern);
        p.setPen(ColorOf(Editor, fg));
        p.drawPoint(1, 0);
        p.drawPoint(0, 1);
    }
    c.C_CursorBrush = std::make_unique<QBrush>(pattern);
    Editor->update();
}

namespace {

// Stores Value in Field and repaints every pane when it changed.
template <typename T> void StoreAndRepaint(TCustomEditor* Editor, T& Field, T Value)
{
    if (Field == Value) return;
    Field = Value;
    InvalidateAll(Editor);
}

// As StoreAndRepaint; the panes' left margins depend on the active sign too.
void StoreActiveSign(TCustomEditor* Editor, uint16_t& Field, uint16_t Value)
{
    if (Field == Value) return;
    Field = Value;
    // Margins are recalculated in each pane before the repaint, since they are kept per pane while
    // the sign settings are shared.
    ForEachPane(Editor, [](TCustomEditor* pane) { pane->CalcMarginX(); });
    InvalidateAll(Editor);
}

// The mode is always stored, but the bar is touched only when it was disabled. Bar may be null, in
// which case just the pane's fields change.
void UseScrollBarA(QScrollBar* Bar, TUseScrollBar& Mode, bool& Enabled, TUseScrollBar Value)
{
    Mode = Value;
    if (Enabled) return;
    Enabled = true;
    if (Bar) Bar->setEnabled(true);
}

}  // namespace

void SetCursorHorzLineType(TCustomEditor* Editor, TCursorHorzLineType Value)
{
    StoreAndRepaint(Editor, Editor->FCommon->C_CursorHorzLineType, Value);
}

void SetCursorHorzLineSpace(TCustomEditor* Editor, uint16_t Value)
{
    StoreAndRepaint(Editor, Editor->FCommon->C_CursorHorzLineSpace, Value);
}

void SetHorzRuledLineHeight(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    // A derived value: line height 20 with a count of 3 gives 60 pixels. It has to be recomputed
    // whenever either factor changes.
    c.C_HorzRuledLineHeight = int32_t(c.C_LineHeight) * int32_t(c.C_HorzRuledLineNum);
}

void SetVertRuledLineWidth(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    c.C_VertRuledLineWidth = int32_t(c.C_SpaceCharWidth) * int32_t(c.C_VertRuledLineNum);
}

void SetHorzRuledLineNum(TCustomEditor* Editor, uint16_t Value)
{
    if (Editor->FCommon->C_HorzRuledLineNum == Value) return;
    Editor->FCommon->C_HorzRuledLineNum = Value;
    // The spacing is refreshed before the repaint, otherwise the lines would be drawn at the old
    // distance.
    SetHorzRuledLineHeight(Editor);
    InvalidateAll(Editor);
}

void SetVertRuledLineNum(TCustomEditor* Editor, uint16_t Value)
{
    if (Editor->FCommon->C_VertRuledLineNum == Value) return;
    Editor->FCommon->C_VertRuledLineNum = Value;
    SetVertRuledLineWidth(Editor);
    InvalidateAll(Editor);
}

void SetActiveSignPos(TCustomEditor* Editor, uint16_t Value)
{
    StoreActiveSign(Editor, Editor->FCommon->C_ActiveSignPos, Value);
}

void SetActiveSignThickness(TCustomEditor* Editor, uint16_t Value)
{
    StoreActiveSign(Editor, Editor->FCommon->C_ActiveSignThickness, Value);
}

void SetPageLines(TCustomEditor* Editor, int32_t Value)
{
    StoreAndRepaint(Editor, Editor->FCommon->C_PageLines, Value);
}

void SetUseAccent(TCustomEditor* Editor, bool Value)
{
    StoreAndRepaint(Editor, Editor->FCommon->C_UseAccent, Value);
}

void SetUseAccent_Add(TCustomEditor* Editor, bool Value)
{
    StoreAndRepaint(Editor, Editor->FCommon->C_UseAccent_Add, Value);
}

void SetUseHScrollBarA(TCustomEditor* Editor, TUseScrollBar Value)
{
    UseScrollBarA(Editor->FHScrollBar, Editor->FUseHScrollBar, Editor->FHScrollBarEnabled, Value);
}

void SetUseVScrollBarA(TCustomEditor* Editor, TUseScrollBar Value)
{
    UseScrollBarA(Editor->FVScrollBar, Editor->FUseVScrollBar, Editor->FVScrollBarEnabled, Value);
}

void SetScaleFontName(TCustomEditor* Editor, const QString& Value)
{
    static const QStringList refused = {QStringLiteral("System"),   QStringLiteral("FixedSys"),
                                        QStringLiteral("Terminal"), QStringLiteral("Small Fonts"),
                                        QStringLiteral("@System"),  QStringLiteral("@FixedSys"),
                                        QStringLiteral("@Terminal"), QStringLiteral("@Small Fonts")};
    // Names are compared whole and case-sensitively; a refused name leaves both the record and the
    // fonts as they were.
    if (refused.contains(Value)) return;
    TCommonData& c = *Editor->FCommon;
    if (Value == c.C_ScaleFontName) return;
    c.C_ScaleFontName = Value;
    const QString family = plat::InstalledFontName(Value);
    if (c.C_HScaleFont) c.C_HScaleFont->setFamily(family);
    if (c.C_VScaleFont) c.C_VScaleFont->setFamily(family);
    Editor->update();
}

int32_t CalcVScaleFigure(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    int64_t n = 0;
    // With woVScaleMinFigure the width follows FMaxVisibleReturnCharY alone. Otherwise the
    // document's last line counts, or its last return-delimited line when only those are numbered,
    // and the visible maximum can still raise it.
    if (c.C_WindowOption.Contains(woVScaleMinFigure)) {
        n = Editor->FMaxVisibleReturnCharY;
    } else {
        n = c.C_ShowWordWrapOnlyReturn ? c.C_LastReturnCharY : c.C_LastLine;
        n = std::max(n, Editor->FMaxVisibleReturnCharY);
    }
    int32_t figure = 0;
    bool page = false;
    if (c.C_WindowOption.Contains(woPageVScale) && c.C_PageLines > 0) {
        // The page count is rounded up: 1001 lines at 50 per page make 21 pages, so p and q are
        // both 2. The page form then needs p + 2 = 4 places and wins over q. With 20 lines at
        // 10000 per page, p is 1 and q is 5, so the page length decides.
        const int32_t p = int32_t(QString::number((n + c.C_PageLines - 1) / c.C_PageLines).size());
        const int32_t q = int32_t(QString::number(c.C_PageLines).size());
        page = q < p + 2;
        figure = page ? p + 2 : q;
    } else {
        figure = int32_t(QString::number(n).size());
    }
    figure = std::max(figure, c.C_WindowOption.Contains(woVScaleMinFigure) ? Editor->FVScaleMinFigure : 1);
    // Adds room for thousands separators. A plain number of 7 digits grows by (7 - 1) / 3 = 2 to 9
    // places, while 3 digits stay at 3. The page form grows only above 5 places, so 6 becomes 7.
    if (c.C_WindowOption.Contains(woVScaleThousand)) {
        if (page) figure = figure > 5 ? figure + (figure - 3) / 3 : figure;
        else figure = figure + (figure - 1) / 3;
    }
    return figure;
}

int32_t GetWordWrapLength_WindowWidth(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    const int32_t cell = c.C_SpaceCharWidth;
    if (cell == 0) return 80;
    int32_t w = Editor->GetClientWidth_LastLine();
    const int32_t cut = c.C_FixedSpaceCharWidth ? 2 : 5;
    // When the remainder beyond whole cells is too small, the width is cut so that one column
    // fewer is counted. With a fixed cell of 8, a width of 641 leaves 1, becomes 639 and gives 79
    // instead of 80; a width of 642 still gives 80.
    if (w % cell < cut) w -= cut;
    return std::max(8, w / cell);
}

// ---------------------------------------------------------------- column view

void SetCSV_Form(TCustomEditor* Editor, bool Value)
{
    TCommonData& c = *Editor->FCommon;
    if (c.C_ShowOption.Contains(soWordWrap)) return;
    c.C_CSV_Form = Value;
    if (!Value) c.C_ShowOption.Exclude(soWordWrapLengthLine);
    // Margins come first because the caret's pixel position is calculated from them afterwards.
    ForEachPane(Editor, [](TCustomEditor* pane) {
        pane->CalcMarginX();
        pane->CalcMarginY();
    });
    Editor->InvalidateEditors();
    CalcCaretPosFromChar(Editor, true, -1);
    if (Value) {
        // The current field is looked up only after the caret has been placed under the new
        // margins; subtracting FMarginXA makes its x relative to the text area. The second repaint
        // is needed because the field was not yet known at the first.
        c.C_CSV_CurrentField = GetFieldIndex(Editor, Editor->FCurrentX - Editor->FMarginXA);
        Editor->InvalidateEditors();
    }
    CaretShow(Editor);
}

bool GetCSV_Form(const TCustomEditor* Editor) { return Editor->FCommon->C_CSV_Form; }
