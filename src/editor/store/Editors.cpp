/*
 * Implements one editor pane as a Qt widget: set-up and teardown, margins, rulers, spacing,
 * scrolling, painting, the caret, and the hand-over of Qt events to the editor's free functions.
 * Text and shared settings live in the TCommonData behind FCommon, which several panes may share;
 * scroll offset, margins and caret place belong to the pane. Many methods are thin wrappers, where
 * the leading :: picks the free function of the same name instead of calling the method again.
 * Changes gather in FDirtyRegion; paintEvent draws that region into FBackImage, then copies the
 * image to the screen. The cell size must be known before anything derived from it is computed.
 */
#include "Editors.h"

#include "Editors_Assist.h"
#include "Editors_Datas.h"
#include "Editors_Load.h"
#include "Editors_ListInfo.h"
#include "Editors_MassOpe.h"
#include "Editors_RepeatedLines.h"
#include "Editors_TempPos.h"
#include "Editors_Save.h"
#include "M_SysUtils.h"
#include "platform/FontNames.h"
#include "platform/LargeBuffer.h"
#include "Mireza_Utils.h"
#include "editor/editing/Editors_BookMark.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CharWidth.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_DrawSurface.h"
#include "editor/view/Editors_Invalid.h"
#include "editor/view/Editors_LineBreak.h"
#include "editor/view/Editors_Measure.h"
#include "editor/view/Editors_Mouse.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_Paint.h"
#include "editor/view/Editors_Scroll.h"
#include "editor/view/Editors_ScrollBarPaint.h"
#include "editor/view/Editors_Select.h"
#include "editor/view/Editors_Walk.h"
#include "editor/view/Editors_Focus.h"
#include "editor/editing/Editors_KeyDown.h"
#include "editor/editing/Editors_Ime.h"
#include "editor/view/Editors_WordBreak.h"
#include "editor/view/Editors_WordWrap.h"
#include "editor/view/Editors_Accent.h"
#include "editor/view/Editors_AutoScroll.h"
#include "editor/view/Editors_DrawSelect.h"
#include "editor/view/Editors_DrawStr.h"
#include "editor/view/Editors_HScale.h"
#include "editor/view/Editors_Marks.h"
#include "editor/view/Editors_QuickWrap.h"
#include "editor/view/Editors_VScale.h"
#include "foundation/Mireza_Datas.h"

#include <QApplication>
#include <QFocusEvent>
#include <cmath>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>
#include <utility>

// Type 0 is a lone pane and types 1 to 4 belong to a TEditors box; a larger type is treated as 0
// and loses its parent. Types 0 and 1 create their own TCommonData, the others adopt Shared and
// create their own only when it is null. FCommon must exist before the margins are worked out from
// it. FUsing is raised last, because CalcMarginX and CalcMarginY refresh the scroll bars only once
// it is true.
TCustomEditor::TCustomEditor(QWidget* parent, PCommonData Shared, uint8_t EditorType) : QWidget(parent)
{
    // Qt then skips erasing the background, so paintEvent has to cover the exposed rectangle
    // itself, from the backing image or with the base colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The default pane font: the Japanese fixed-pitch face of the settings, as installed here.
    FFont = QFont(plat::InstalledFontName(QStringLiteral("ＭＳ ゴシック")), 12);
    setFont(FFont);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    // The filter must be a child of the pane: the destructor looks for it among children() to take
    // it out again.
    installEventFilter(new TEditorInputFilter(this));
    // Moves with no button held set the pointer shape.
    setMouseTracking(true);
    FHScrollBar = new TCachedScrollBar(Qt::Horizontal, this);
    FVScrollBar = new TCachedScrollBar(Qt::Vertical, this);
    FHScrollBar->setObjectName(QStringLiteral("HScrollBar"));
    FVScrollBar->setObjectName(QStringLiteral("VScrollBar"));
    FHScrollBar->hide();
    FVScrollBar->hide();
    // Qt emits actionTriggered after the slider position has moved but before the value follows,
    // so ScrollBarAction can read the wanted place from sliderPosition().
    connect(FHScrollBar, &QScrollBar::actionTriggered, this, [this](int a) { ScrollBarAction(true, a); });
    connect(FVScrollBar, &QScrollBar::actionTriggered, this, [this](int a) { ScrollBarAction(false, a); });
    // -1 matches no slider action, so ScrollBarAction falls into its default case and reports the
    // end of the scroll.
    connect(FHScrollBar, &QScrollBar::sliderReleased, this, [this] { ScrollBarAction(true, -1); });
    connect(FVScrollBar, &QScrollBar::sliderReleased, this, [this] { ScrollBarAction(false, -1); });
    caretTimer_ = new QTimer(this);
    // The caret is drawn over the copied image in paintEvent and is not part of the image, so a
    // blink needs no more than a repaint of its small rectangle.
    connect(caretTimer_, &QTimer::timeout, this, [this] {
        FCaretBlinkOn = !FCaretBlinkOn;
        update(FCaretRect);
    });
    FEditorType = EditorType;
    FParentEditor = EditorType != 0 ? qobject_cast<TEditors*>(parent) : nullptr;
    if (FEditorType == 0 || FEditorType > 4) {
        FParentEditor = nullptr;
        FEditorType = 0;
    }
    if (FEditorType < 2 || !Shared) SetCommonData();
    else FCommon = Shared;
    // A pane that adopted Shared leaves the class alone, since the pane that created the data has
    // set it.
    if (ownsCommon_) FCommon->C_EditorClass = ecCustomEditor;
    FCommon->C_OpenError = false;
    // With a left margin of 0 and a sign 3 thick at position 1, x starts at 0, gains 3 + 1 for the
    // sign and one more for the zero margin, giving 5. The top margin follows the same steps, with
    // sign positions 0 and 2 and the ruler height FScaleY added.
    FMarginX = FCommon->C_LeftMargin;
    if (FCommon->C_ActiveSignPos == 1 || FCommon->C_ActiveSignPos == 2) FMarginX += FCommon->C_ActiveSignThickness + 1;
    FMarginY = FScaleY + FCommon->C_TopMargin;
    if (FCommon->C_ActiveSignPos == 0 || FCommon->C_ActiveSignPos == 2) FMarginY += FCommon->C_ActiveSignThickness + 1;
    if (FCommon->C_LeftMargin == 0) ++FMarginX;
    if (FCommon->C_TopMargin == 0) ++FMarginY;
    FCursorHorzLinePos = FMarginY;
    FCursorVertLinePos = FMarginX;
    FUsualLeft = FMarginX;
    // Both forms begin with three figures, in step with FVScaleFigure below; SetVScaleInfo builds
    // the string anew when the number of figures changes.
    FScaleXFormat = FCommon->C_WindowOption.Contains(woVScaleThousand) ? QStringLiteral("%3.0n") : QStringLiteral("%3d");
    FVScaleFigure = FVScaleMinFigure = 3;
    // Types 2 to 4 join a document that is already set up, so they neither place the caret here
    // nor run InitInfos on the shared data again.
    if (FEditorType < 2) {
        FMarginXA = FMarginX;
        FMarginYA = FMarginY;
        FCurrentX = FFixedPosX = FMarginX;
        FCurrentY = FMarginY;
        ::InitInfos(this);
    }
    FUsing = true;
}

// The pane that created the shared data takes it down, while a borrowing pane only lets go of
// blocks that no sibling shows. Borrowing panes have to be destroyed before the owner, because
// their own destructors still read FCommon. The box's pointers to this pane are cleared last,
// which is why the box is looked up before anything is released.
TCustomEditor::~TCustomEditor()
{
    // The input filter reads this pane; the focus-out the widget's own destruction sends must not reach it.
    for (QObject* child : children())
        if (auto* filter = dynamic_cast<TEditorInputFilter*>(child)) removeEventFilter(filter);
    FUsing = false;
    auto* box = qobject_cast<TEditors*>(FParentEditor);
    if (FCommon) {
        if (ownsCommon_) {
            // Only a lone pane writes its changed blocks back here; an owning pane of type 1 goes
            // straight on to DestroyA.
            if (FEditorType == 0) SaveRemainingMassInfo();
            ::DestroyA(this);
            FCommon->C_Closed = true;
            delete FCommon;
        } else {
            DeleteUnusingMassInfo();
        }
        FCommon = nullptr;
    }
    // The slot is cleared only while it still holds this pane, so a pane that has already taken
    // its place stays registered.
    if (box && FEditorType >= 1 && FEditorType <= 4 && box->FEditor[FEditorType] == this) {
        box->FEditor[FEditorType] = nullptr;
        if (box->FActiveEditor == this) box->FActiveEditor = nullptr;
    }
}

void TCustomEditor::SaveRemainingMassInfo()
{
    // Writes back every changed resident block so that the work folder holds the whole text.
    if (!FCommon || !FCommon->C_Lines) return;
    for (int32_t i = 0; i < FCommon->C_Lines->Count(); ++i) {
        PStrMass m = FCommon->C_Lines->Get(i);
        // A block with an empty MassStr has no text in memory to write, so it is passed over even
        // when it is marked as changed.
        if (m && (m->MassInfo & MI_BIT(miChanged)) && !m->MassStr.isEmpty()) SaveMassInfo(this, m, true, true);
    }
}

// Releases the blocks on the shared using list that no other pane of the box has in view. If a
// sibling shows blocks 3 to 5, then block 4 stays and block 7 is released. A pane without a box
// has no siblings to ask, so the whole list goes.
void TCustomEditor::DeleteUnusingMassInfo()
{
    if (!FCommon || !FCommon->C_Lines) return;
    TCommonData& c = *FCommon;
    auto* box = qobject_cast<TEditors*>(FParentEditor);
    // A copy is walked, so the loop stays valid even if releasing a block edits
    // C_CurrentUsingStrMasses.
    const std::vector<int32_t> listed = c.C_CurrentUsingStrMasses;
    for (int32_t k : listed) {
        // The list holds plain indexes, so one that no longer falls inside C_Lines is ignored.
        if (k < 0 || k >= c.C_Lines->Count()) continue;
        bool used = false;
        if (box)
            for (TCustomEditor* p : box->FEditor)
                if (p && p != this && p->FCommon == FCommon && k >= p->FVisibleFirstMassIndex &&
                    k <= p->FVisibleLastMassIndex)
                    used = true;
        if (!used) ::DeleteMassInfo(this, c.C_Lines->Get(k));
    }
}

// Falls back to this pane when there is no box or the box has no active pane, so callers need no
// null test.
TCustomEditor* TCustomEditor::CurrentEditor()
{
    if (auto* box = qobject_cast<TEditors*>(FParentEditor); box && box->FActiveEditor) return box->FActiveEditor;
    return this;
}

QWidget* TCustomEditor::GetParentEditor() { return FParentEditor ? FParentEditor : this; }

// Appends a block and moves the document totals on. The totals are the indexes of the last line,
// last logical line and last character, not counts: ClearAll sets them to -1, so from there a
// first block of 100 lines makes C_LastLine 99.
void TCustomEditor::AddStrMassP(PStrMass Mass)
{
    if (!FCommon || !FCommon->C_Lines || !Mass) return;
    FCommon->C_Lines->Add(Mass);
    FCommon->C_LastLine += Mass->LineCount;
    FCommon->C_LastReturnCharY += Mass->ReturnCount;
    FCommon->C_LastCharIndex += Mass->CharCount;
}

// The listener is tested first, so the position info is not built when nobody reads it. Nothing is
// reported while CaretBlockReadable says no, since the info is about the caret's place in that
// block.
void TCustomEditor::CaretPosChanged()
{
    if (!OnCaretPosChanged || !CaretBlockReadable(this)) return;
    OnCaretPosChanged(this, GetCaretPosInfo(this));
}

// Like the notifiers that follow, this does nothing when no handler is set, so the editing code
// can call it without a test.
void TCustomEditor::NextSearched(bool Drawed)
{
    if (OnNextSearched) OnNextSearched(this, Drawed);
}

void TCustomEditor::RightMouseDown(TRightMouseDownType RightDown, uint8_t Shift, int32_t X, int32_t Y)
{
    if (OnRightMouseDown) OnRightMouseDown(this, RightDown, Shift, X, Y);
}

void TCustomEditor::ChangeLineMarks(const std::vector<int64_t>& OldLineMark, const std::vector<int64_t>& NewLineMark)
{
    if (OnLineMarkChanged) OnLineMarkChanged(this, OldLineMark, NewLineMark);
}

void TCustomEditor::InsertModeChanged(bool Insert)
{
    if (OnInsertModeChanged) OnInsertModeChanged(this, Insert);
}

void TCustomEditor::CursorChanged(int16_t NewCursor)
{
    if (OnCursorChanged) OnCursorChanged(this, NewCursor);
}

void TCustomEditor::ScanfReturn(const QString& ReturnStr)
{
    if (OnScanfReturn) OnScanfReturn(this, ReturnStr);
}

void TCustomEditor::GetCharReturn(char16_t ReturnChar)
{
    if (OnGetCharReturn) OnGetCharReturn(this, ReturnChar);
}

void TCustomEditor::ScanfFinish()
{
    if (OnScanfFinish) OnScanfFinish(this);
}

void TCustomEditor::BookMarkAdded(const QString& ABookMarkID, const QString& ABookMarkName, uint32_t ABookMarkAccess,
                                  double ABookMarkCreateTime, double ABookMarkAccessTime)
{
    if (OnBookMarkAdd) OnBookMarkAdd(this, ABookMarkID, ABookMarkName, ABookMarkAccess, ABookMarkCreateTime,
                                     ABookMarkAccessTime);
}

void TCustomEditor::BookMarkDeleted(int32_t Index, bool IsSingle)
{
    if (OnBookMarkDelete) OnBookMarkDelete(this, Index, IsSingle);
}

void TCustomEditor::BookMarkInserted(int32_t Index)
{
    if (OnBookMarkInsert) OnBookMarkInsert(this, Index);
}

void TCustomEditor::BookMarkSet(int32_t ABookMarkCount, int32_t ACount)
{
    if (OnBookMarkSet) OnBookMarkSet(this, ABookMarkCount, ACount);
}

void TCustomEditor::WordWrapped(bool IsWordWrapped)
{
    if (OnWordWrapped) OnWordWrapped(this, IsWordWrapped);
}

void TCustomEditor::CalcTempInfoFromLine(int64_t Line) { ::CalcTempInfoFromLine(this, Line); }
void TCustomEditor::CalcTempInfoFromCharIndex(int64_t CharIndex) { ::CalcTempInfoFromCharIndex(this, CharIndex); }
void TCustomEditor::CalcTempInfoFromReturnLine(int64_t ReturnLine) { ::CalcTempInfoFromReturnLine(this, ReturnLine); }
int64_t TCustomEditor::GetReturnLineFromLine(int64_t Line) { return ::GetReturnLineFromLine(this, Line); }
TCharPos TCustomEditor::GetCharPos(int64_t CharIndex) { return ::GetCharPos(this, CharIndex); }
int32_t TCustomEditor::GetCharWidthA(char16_t Ch, bool Regular) { return ::GetCharWidthA(this, Ch, Regular); }
int32_t TCustomEditor::GetCharWidthB(const char16_t* Text, int32_t Count, bool Regular)
{
    return ::GetCharWidthB(this, Text, Count, Regular);
}

// The string is stored as well as applied, because SetTabs reads it again when the spacing or the
// font changes and the stops have to be placed anew. An unchanged string costs nothing.
void TCustomEditor::SetTabString(const QString& Text)
{
    if (!FCommon || Text == FCommon->C_TabString) return;
    FCommon->C_TabString = Text;
    ::SetAllTabsFromStr(this, Text);
    InvalidateEditor();
}

// A measurer set from outside in FMeasurer takes precedence. Otherwise a font-based one is made on
// first use and kept by the pane; SetPaneFont then hands it the new font instead of replacing it,
// so a pointer returned earlier stays good.
TCharMeasurer* TCustomEditor::Measurer()
{
    if (FMeasurer) return FMeasurer;
    if (!ownMeasurer_) ownMeasurer_ = std::make_unique<TFontCharMeasurer>(FFont);
    return ownMeasurer_.get();
}

// First-time measuring of the cell size, done once per pane. The flag goes up before SetCharSize,
// so a nested call returns at once. FDidSetInitScrollInfo is down for the length of the measuring
// and up afterwards.
void TCustomEditor::HandleAllocate()
{
    if (handleAllocated_) return;
    handleAllocated_ = true;
    FDidSetInitScrollInfo = false;
    SetCharSize(false);
    FDidSetInitScrollInfo = true;
}

void TCustomEditor::SetCharSize(bool Force) { ::SetCharSize(this, Force); }

void TCustomEditor::SetCursorOption(plat::EnumSet<TCursorOption, 2> Value) { ::SetCursorOption(this, Value); }
void TCustomEditor::SetEditOption(plat::EnumSet<TEditOption, 4> Value) { ::SetEditOption(this, Value); }
void TCustomEditor::SetSymbolOption(plat::EnumSet<TSymbolOption, 2> Value) { ::SetSymbolOption(this, Value); }
void TCustomEditor::SetShowOption(plat::EnumSet<TShowOption, 4> Value) { ::SetShowOption(this, Value); }
void TCustomEditor::SetWindowOption(plat::EnumSet<TWindowOption, 4> Value) { ::SetWindowOption(this, Value); }
void TCustomEditor::SetFileOption(plat::EnumSet<TFileOption, 1> Value) { ::SetFileOption(this, Value); }
void TCustomEditor::SetFontsCheckedOption(plat::EnumSet<TAccentFonts, 4> Value)
{
    ::SetFontsCheckedOption(this, Value);
}
void TCustomEditor::SetWordWrapInfo(bool IsWordWrap) { ::SetWordWrapInfo(this, IsWordWrap); }

// Carries out a wrap that an earlier change only asked for by raising C_NeedRedoWordWrap. The
// request is cleared before the wrap starts, so a call made during the wrap does not begin a
// second one.
void TCustomEditor::RedoWordWrap()
{
    if (!FCommon || !FCommon->C_Lines || FCommon->C_Lines->Count() == 0 || !FCommon->C_NeedRedoWordWrap) return;
    FCommon->C_NeedRedoWordWrap = false;
    // Wrapping on, of either kind, wraps anew (the quick kind only takes out stored rows).
    DoWordWrap(FCommon->C_WordWrap || FCommon->C_DoQuickWordWrap);
}

void TCustomEditor::DoWordWrap(bool IsWordWrap, bool Quiet) { ::DoWordWrap(this, IsWordWrap, Quiet); }

// 1 wraps at the window width, 2 and 3 at the fixed length, and 4 takes the wrapping out; 4 leaves
// soWordWrap_WindowWidth as it was. The option has to be set before DoWordWrap, because
// GetWordWrapLengthEx chooses the length by it.
void TCustomEditor::DoWordWrap_Type(uint8_t DoType)
{
    HandleAllocate();
    TCommonData& c = *FCommon;
    // For type 3, a change of wrap mode first takes out the rows wrapped under the old mode. The
    // global flag is cleared here, so this happens once per change.
    if (DoType == 3 && MirezaDatas().WordWrapModeChanged) {
        MirezaDatas().WordWrapModeChanged = false;
        DoWordWrap(false);
        Delay(100);
    }
    if (DoType == 1) c.C_ShowOption.Include(soWordWrap_WindowWidth);
    else if (DoType == 2 || DoType == 3) c.C_ShowOption.Exclude(soWordWrap_WindowWidth);
    // Holds true only while this wrap at the window width runs and is lowered right after it.
    c.C_WordWrap_WindowWidth = DoType == 1;
    DoWordWrap(DoType != 4);
    c.C_WordWrap_WindowWidth = false;
}

// Before the pane is in use only the font and the measurer change. Afterwards a lone pane raises
// C_FontChanged around SetFonts, which makes SetFonts renew the input method font and place the
// caret again. A pane in a box does not touch the flag and acts on whatever value it finds.
void TCustomEditor::SetPaneFont(const QFont& Font)
{
    FFont = Font;
    setFont(Font);
    if (ownMeasurer_) ownMeasurer_->SetFont(Font);
    if (!FUsing) return;
    if (FEditorType == 0) FCommon->C_FontChanged = true;
    HandleAllocate();
    SetFonts();
    if (FCommon->C_FontChanged) {
        const QString name = Font.family();
        // pointSize() is -1 for a font sized in pixels, so 10 stands in for it.
        const int pane = Font.pointSize() > 0 ? Font.pointSize() : 10;
        const bool bitmap = name.compare(QStringLiteral("FixedSys"), Qt::CaseInsensitive) == 0 ||
                            name.compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0;
        // A 12-point pane gets a 12-point vertical scale and a 10-point horizontal one. The lower
        // bound of 1 matters for panes of 1 or 2 points, because Qt accepts only point sizes above
        // zero.
        if (FCommon->C_VScaleFont) FCommon->C_VScaleFont->setPointSize(bitmap ? 13 : pane);
        if (FCommon->C_HScaleFont) FCommon->C_HScaleFont->setPointSize(bitmap ? 11 : std::max(1, pane - 2));
    }
    if (FEditorType == 0) FCommon->C_FontChanged = false;
}

// The cell size comes first, since the scroll ranges and the caret's pixel position are worked out
// from it. Before the first layout FClientWidth is 0, and the scroll and caret steps are left out.
void TCustomEditor::SetFonts()
{
    SetCharSizeA(this, false);
    if (FCommon->C_FontChanged) SetImeFont();
    if (FClientWidth > 0) {
        if (FUseHScrollBar != usHide) HScrollInfo(this);
        if (FUseVScrollBar != usHide) VScrollInfo(this);
        if (FCommon->C_FontChanged) MoveCurrentA(this, FCommon->C_CurCharX, FCommon->C_CurCharY);
    }
    // The x that vertical caret moves aim for is taken from the caret as it now stands; the old
    // one was measured in the previous cell width.
    FFixedPosX = FCurrentX;
    FCommon->C_CSV_FixedField = FCommon->C_CSV_CurrentField;
    InvalidateEditor();
}

// Panes of type 2 and up leave the shared C_ImeFont to the pane that owns the data.
// inputMethodQuery hands this font to the input method.
void TCustomEditor::SetImeFont()
{
    if (!FUsing || FEditorType >= 2) return;
    // Only the font reaches the input method: its family and size, regular style.
    QFont f = FFont;
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    FCommon->C_ImeFont = f;
}

void TCustomEditor::SetScaleFontName(const QString& Value) { ::SetScaleFontName(this, Value); }

// Stores the choice in the shared data and passes it to the panes of the box, or to this pane when
// it stands alone. SetShowHScale and SetShowVScale compare with the pane's own flag, so a pane
// already in the right state does no new layout.
void TCustomEditor::SetShowScale(bool AShowHScale, bool AShowVScale)
{
    TCommonData& c = *FCommon;
    if (AShowHScale == c.C_ShowHScale && AShowVScale == c.C_ShowVScale) return;
    c.C_ShowHScale = AShowHScale;
    c.C_ShowVScale = AShowVScale;
    if (auto* box = qobject_cast<TEditors*>(FParentEditor)) {
        for (TCustomEditor* p : box->FEditor)
            if (p) {
                p->SetShowHScale(AShowHScale);
                p->SetShowVScale(AShowVScale);
            }
        return;
    }
    SetShowHScale(AShowHScale);
    SetShowVScale(AShowVScale);
}

// Works like SetShowScale, but only modes are stored: no bar appears or vanishes here.
// UpdateScrollBarVisibility turns the modes into visible bars.
void TCustomEditor::SetUseScrollBar(TUseScrollBar AHScrollBar, TUseScrollBar AVScrollBar)
{
    TCommonData& c = *FCommon;
    if (AHScrollBar == c.C_UseHScrollBar && AVScrollBar == c.C_UseVScrollBar) return;
    c.C_UseHScrollBar = AHScrollBar;
    c.C_UseVScrollBar = AVScrollBar;
    if (auto* box = qobject_cast<TEditors*>(FParentEditor)) {
        for (TCustomEditor* p : box->FEditor)
            if (p) {
                p->SetUseHScrollBar(AHScrollBar);
                p->SetUseVScrollBar(AVScrollBar);
            }
        return;
    }
    SetUseHScrollBar(AHScrollBar);
    SetUseVScrollBar(AVScrollBar);
}

void TCustomEditor::SetShowHScale(bool Value)
{
    if (Value == FShowHScale) return;
    FShowHScale = Value;
    ScaleChanged();
}

void TCustomEditor::SetShowVScale(bool Value)
{
    if (Value == FShowVScale) return;
    FShowVScale = Value;
    ScaleChanged();
}

void TCustomEditor::ScaleChanged()
{
    CalcMarginX();
    CalcMarginY();
    InvalidateEditor();
}

// A print view keeps the mode it has. Elsewhere a new mode also marks the bar as enabled again, so
// a disabled state from the old mode does not linger.
void TCustomEditor::SetUseHScrollBar(TUseScrollBar Value)
{
    if (FCommon->C_EditorClass == ecPrintView || Value == FUseHScrollBar) return;
    FUseHScrollBar = Value;
    FHScrollBarEnabled = true;
}

void TCustomEditor::SetUseVScrollBar(TUseScrollBar Value)
{
    if (FCommon->C_EditorClass == ecPrintView || Value == FUseVScrollBar) return;
    FUseVScrollBar = Value;
    FVScrollBarEnabled = true;
}

void TCustomEditor::SetVScaleMinFigure(int32_t Value)
{
    if (Value == FVScaleMinFigure) return;
    FVScaleMinFigure = Value;
    InvalidateEditor();
}

// For 5 figures the format becomes %5.0n with thousands separators and %5d without, the same two
// forms the constructor starts with.
void TCustomEditor::SetVScaleInfo(int32_t Figure)
{
    FScaleXFormat = FCommon->C_WindowOption.Contains(woVScaleThousand)
                        ? QStringLiteral("%") + QString::number(Figure) + QStringLiteral(".0n")
                        : QStringLiteral("%") + QString::number(Figure) + QStringLiteral("d");
    FVScaleFigure = Figure;
    FScaleXChanged = false;
    FScaleXWidthChanged = true;
    InvalidateEditor();
}

int32_t TCustomEditor::CalcVScaleFigure() { return ::CalcVScaleFigure(this); }

void TCustomEditor::CalcMaxVisibleReturnCharY()
{
    TCommonData& c = *FCommon;
    // Display-line numbering (quick word wrap keeps this form until its row table exists).
    if (!(c.C_ShowWordWrapOnlyReturn && c.C_WordWrap) || !c.C_Lines || c.C_Lines->Count() == 0) {
        FMaxVisibleReturnCharY = FVisibleLastLine;
        return;
    }
    // Logical-line numbering: one more for every visible row after the first that starts a line,
    // read from the visible blocks' line flags, and for every row beyond the document's blocks.
    int64_t n = FVisibleFirstReturnCharY - (c.C_WindowOption.Contains(woVScaleFromZero) ? 1 : 0);
    int64_t row = FVisibleFirstLine;
    int32_t k = std::clamp(FVisibleFirstMassIndex, 0, c.C_Lines->Count() - 1);
    // The first visible row is already counted through FVisibleFirstReturnCharY, so the walk
    // starts one row later, both in the block and on the screen.
    int32_t r = FVisibleFirstMassLine + 1;
    ++row;
    while (row <= FVisibleLastLine && k < c.C_Lines->Count()) {
        PStrMass m = c.C_Lines->Get(k);
        // The scope spans the reads of this block's LineInfo and ends before the next block is
        // opened, so a tall view does not hold its blocks all at once.
        TMassLoadScope scope(this, k, true);
        for (; r < m->LineCount && row <= FVisibleLastLine; ++r, ++row)
            if (r < int32_t(m->LineInfo.size()) && (m->LineInfo[size_t(r)] & LI_BIT(liPreLineEnd))) ++n;
        ++k;
        r = 0;
    }
    if (row <= FVisibleLastLine) n += FVisibleLastLine - row + 1;
    FMaxVisibleReturnCharY = n;
}

// One italic style among the scale fonts is enough to widen the ruler, as slanted figures reach
// past their cell. With a character height of 18, four figures and an average width of 7, the
// ruler takes 18 / 3 + 8 + 28 = 42 pixels, against 36 without italics.
void TCustomEditor::SetVScaleWidth()
{
    TCommonData& c = *FCommon;
    int32_t extra = 8;
    for (int i = fcVScaleFont; i <= fcVScaleEditedFocusFont; ++i)
        if (c.C_DefinedFontStyles[size_t(i)] & 2) extra = c.C_CharHeight / 3 + 8;
    const QFont f = c.C_VScaleFont ? *c.C_VScaleFont : FFont;
    SetScaleX(extra + FVScaleFigure * int32_t(QFontMetrics(f).averageCharWidth()));
}

// FScaleX is stored before CalcMarginX runs, since that method adds it to the left margin.
void TCustomEditor::SetScaleX(int32_t W)
{
    if (W == FScaleX) return;
    FScaleX = W;
    CalcMarginX();
    FScaleXChanged = true;
}

int32_t TCustomEditor::GetVScaleWidth_Line(int64_t ALine, int64_t AReturnLine)
{
    TCommonData& c = *FCommon;
    if (!FShowVScale) return 2;
    const int64_t n = c.C_ShowWordWrapOnlyReturn ? AReturnLine : ALine;
    QString text;
    auto thousands = [](int64_t v) {
        QString d = QString::number(v);
        // Commas go in from the right: 1234567 becomes 1234,567 at i = 4 and 1,234,567 at i = 1.
        // Stopping above 0 keeps a comma from standing before the first digit of 123.
        for (int i = int(d.size()) - 3; i > 0; i -= 3) d.insert(i, u',');
        return d;
    };
    const bool sep = c.C_WindowOption.Contains(woVScaleThousand);
    if (c.C_WindowOption.Contains(woPageVScale) && c.C_PageLines > 0) {
        const int64_t page = n / c.C_PageLines + (c.C_WindowOption.Contains(woPageFromZero) ? 0 : 1);
        text = QStringLiteral("P") + (sep ? thousands(page) : QString::number(page)) + QStringLiteral(" ");
    } else {
        const int64_t v = n + (c.C_WindowOption.Contains(woVScaleFromZero) ? 0 : 1);
        text = (sep ? thousands(v) : QString::number(v)).rightJustified(FVScaleFigure, u' ');
    }
    QFont f = c.C_VScaleFont ? *c.C_VScaleFont : FFont;
    // Bit 1 of the style stands for bold and bit 2 for italic. Both change the width of the text,
    // so they are applied before it is measured.
    const TFontStyles st = c.C_DefinedFontStyles[fcVScaleEditedFocusFont];
    f.setBold(st & 1);
    f.setItalic(st & 2);
    return int32_t(QFontMetrics(f).horizontalAdvance(text)) + 6;
}

int32_t TCustomEditor::GetVScaleWidth_LastLine()
{
    return GetVScaleWidth_Line(FCommon->C_LastLine, FCommon->C_LastReturnCharY);
}

// The last line carries the highest number, so its label tells how much width the scale can take
// from the text.
int32_t TCustomEditor::GetClientWidth_LastLine()
{
    return FClientWidth - GetVScaleWidth_LastLine() - GetLeftMargin();
}

int32_t TCustomEditor::GetWordWrapLength_WindowWidth() { return ::GetWordWrapLength_WindowWidth(this); }

// The window length has to be stored first: SetWordWrapLength does not take over its argument, and
// the new length is read back through GetWordWrapLengthEx.
void TCustomEditor::CalcClientWidth_WordWrap()
{
    SetWordWrapLength_Win(GetWordWrapLength_WindowWidth());
    SetWordWrapLength(FCommon->C_WordWrapLength_Win);
}

void TCustomEditor::CalcFixedWidth_WordWrap() { SetWordWrapLength(FCommon->C_WordWrapLength_Fix); }

// Value is only checked against the range and the current length. The length that takes effect
// comes from C_WordWrapLength_Win or C_WordWrapLength_Fix, so a caller stores it there beforehand.
void TCustomEditor::SetWordWrapLength(int32_t Value)
{
    TCommonData& c = *FCommon;
    if (Value < 1 || Value > MAX_CHAR_X || Value == c.C_WordWrapLength) return;
    WordWrapLengthChanged();
}

void TCustomEditor::WordWrapLengthChanged()
{
    TCommonData& c = *FCommon;
    SetHScroll(this);
    // The rewrap is put off until RedoWordWrap, and it is asked for only when wrapping is on.
    c.C_NeedRedoWordWrap = c.C_WordWrap;
    c.C_WordWrapLength = GetWordWrapLengthEx();
    // The wrap column in pixels: 80 columns of 8 pixels give 640.
    c.C_WordWrapPos = c.C_WordWrapLength * c.C_SpaceCharWidth;
    InvalidateEditor();
}

void TCustomEditor::SetWordWrapLength_Win(int32_t Value) { FCommon->C_WordWrapLength_Win = Value; }

int32_t TCustomEditor::GetWordWrapLengthEx() const
{
    return FCommon->C_ShowOption.Contains(soWordWrap_WindowWidth) ? FCommon->C_WordWrapLength_Win
                                                                   : FCommon->C_WordWrapLength_Fix;
}

// Rebuilds the left text edge from the margin, the active-pane sign and the vertical scale. The
// sign counts only when the box has two or more panes. With a margin of 4, a sign 2 thick and a
// scale of 40, the edge is 4 + 2 + 1 + 40 = 47. The scroll limit and the drawing rectangles follow
// from the edge, so they are recomputed after it.
void TCustomEditor::CalcMarginX()
{
    TCommonData& c = *FCommon;
    const int32_t old = FMarginX;
    FMarginX = c.C_LeftMargin;
    auto* box = qobject_cast<TEditors*>(FParentEditor);
    if (box && box->FWinCount >= 2 && (c.C_ActiveSignPos == 1 || c.C_ActiveSignPos == 2))
        FMarginX = c.C_LeftMargin + c.C_ActiveSignThickness + 1 + (c.C_LeftMargin == 0 ? 1 : 0);
    if (FShowVScale)
        FMarginX += FScaleX;
    else
        FScaleX = 0;
    // The caret and the x kept for vertical moves shift by the same distance as the edge, so the
    // caret stays on its character: from an old edge of 44 to a new one of 47 both move by 3.
    FCurrentX += FMarginX - old;
    FFixedPosX += FMarginX - old;
    FUsualLeft = FMarginX;
    CalcMarginXA(this);
    CalcMaxScrollX(this);
    CalcDrawRect(this);
    if (FUsing) HScrollInfo(this);
}

// The vertical counterpart of CalcMarginX. A character height of 16 gives a ruler of 22 pixels; in
// CSV form a header row of another 22 joins it, so FScaleY is 44. With the ruler hidden all three
// heights are zero, so code that reads FScaleY needs no test of its own.
void TCustomEditor::CalcMarginY()
{
    TCommonData& c = *FCommon;
    const int64_t old = FMarginY;
    FMarginY = c.C_TopMargin;
    auto* box = qobject_cast<TEditors*>(FParentEditor);
    if (box && box->FWinCount >= 2 && (c.C_ActiveSignPos == 0 || c.C_ActiveSignPos == 2))
        FMarginY = c.C_TopMargin + c.C_ActiveSignThickness + 1 + (c.C_TopMargin == 0 ? 1 : 0);
    if (FShowHScale) {
        FScaleY_Ruler = c.C_CharHeight + 6;
        FScaleY_CSV_Header = c.C_CSV_Form ? c.C_CharHeight + 6 : 0;
        FScaleY = FScaleY_Ruler + FScaleY_CSV_Header;
        FMarginY += FScaleY;
    } else {
        FScaleY = FScaleY_Ruler = FScaleY_CSV_Header = 0;
    }
    FCursorVertLineLength = FClientHeight - FScaleY;
    FCurrentY += FMarginY - old;
    CalcMarginYA(this);
    CalcMaxScrollY(this);
    CalcDrawRect(this);
    if (FUsing) VScrollInfo(this);
}

// ownsCommon_ tells the destructor that this pane deletes the data. The free function fills in the
// settings first, because ChangeCharVertPos reads the line spacing from them.
void TCustomEditor::SetCommonData()
{
    FCommon = new TCommonData;
    ownsCommon_ = true;
    ::SetCommonData(this);
    ChangeCharVertPos();
    ::SetFileEndMark(this);
}

void TCustomEditor::DiskFileUsing(const QString& FileName, TFileUsingType FileUsingType)
{
    if (OnDiskFileUsing) OnDiskFileUsing(this, FileName, FileUsingType);
}

// Without a handler the answer is no, and the save methods that ask this go ahead.
bool TCustomEditor::IsDiskFileUsing(const QString& FileName)
{
    return OnIsDiskFileUsing ? OnIsDiskFileUsing(this, FileName) : false;
}

// Gives 1 while undoing and 2 while redoing. Equal flags are dealt with first, which is why the
// last line can decide on C_Undoing alone.
int32_t TCustomEditor::GetUndoType() const
{
    if (!FCommon || FCommon->C_Undoing == FCommon->C_Redoing) return 0;  // also when both are set
    return FCommon->C_Undoing ? 1 : 2;
}

// The box comes first, then the pane itself while it is visible, then the shared MDI form. The
// result is null when FCommon is missing as well.
QWidget* TCustomEditor::GetEditControl()
{
    if (FParentEditor) return FParentEditor;
    if (isVisible()) return this;
    return FCommon ? FCommon->C_MDIForm : nullptr;
}

// The block size can change only while the document has no text and no undo or redo records; after
// that the call is ignored, since blocks cut to the old size exist. SetStrMassLengthPower sets the
// size without this test.
void TCustomEditor::SetStrMassLength(int32_t L)
{
    if (!FCommon || L <= 0) return;
    if (FCommon->C_LastCharIndex > 0 || FCommon->C_UndoCount > 0 || FCommon->C_RedoCount > 0) return;
    SetStrMassLengthPower(L);
}

void TCustomEditor::SetStrMassLengthPower(int32_t L)
{
    if (FCommon) ::SetStrMassLengthPower(*FCommon, L);
}

// Writes the line under edit from its own buffer back into its block. Code that reads or saves the
// blocks calls this first, or it would see the line as it was before the edit. When the line is
// unchanged the call returns at once, so it can be made freely.
void TCustomEditor::SetCurLineToStrMass()
{
    if (!FCommon || !FCommon->C_CurLineChanged) return;
    ::SetCurLineStrToStrMass(this);
    ::SetCurLineInfoToStrMass(this);
    FCommon->C_CurLineChanged = false;
    SetCurCharXY(this, FCommon->C_CurCharX, FCommon->C_CurCharY);
}

// Empties the document but keeps the shared data and its settings. The selection goes first, as it
// refers to the text, then the blocks, then the totals. The end mark is set and the caret moved to
// 0, 0 only when the list is empty, so neither works from the old text.
void TCustomEditor::ClearAll()
{
    if (!FCommon || !FCommon->C_Lines) return;
    TCommonData& c = *FCommon;
    // A found word frozen as the selection keeps the text it was found in.
    if (c.C_SelectType == stSerial && c.C_SearchedWordSelected && c.C_IsFreezingSelection) return;
    c.C_IsSelected = false;
    SetSelectType(this, stNone);
    SelectChanged(stNone);
    c.C_SearchedFileLine = false;
    c.C_SearchedWordSelected = false;
    // The line being edited belongs to the text that goes.
    c.C_CurLineChanged = false;
    for (int32_t i = 0; i < c.C_Lines->Count(); ++i) {
        PStrMass m = c.C_Lines->Get(i);
        // Each block gives up its contents and its file number while the list still holds it;
        // after Clear these pointers must not be used.
        RemoveMassInfo(this, m);
        if (m->MassFileNameNum >= 0) SetMassFileNameNum_False(this, m->MassFileNameNum);
    }
    c.C_Lines->Clear();
    c.C_CurrentUsingStrMasses.clear();
    // Both refer to a block that has just left the list.
    c.C_CurPStrMass = nullptr;
    c.C_CurMassStr = nullptr;
    // -1 is the last index of an empty text, and it lets AddStrMassP simply add the counts of the
    // first block.
    c.C_LastLine = -1;
    c.C_LastReturnCharY = -1;
    c.C_LastCharIndex = -1;
    c.C_CurCharIndex = 0;
    ::SetFileEndMark(this);
    MoveCurrentA(this, 0, 0);
    InvalidateEditor();
    UpdateEditors();
    ::Reset_ScaleXWidthChanged(this);
}

bool TCustomEditor::DoLoadMassInfo(int32_t Index) { return ::DoLoadMassInfo(this, Index); }
void TCustomEditor::DeleteMassInfo(PStrMass Mass) { ::DeleteMassInfo(this, Mass); }
void TCustomEditor::SetFileEndMark() { ::SetFileEndMark(this); }

bool TCustomEditor::LoadAllFile(const QString& FileName, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                                uint8_t CtrlCodeSet, bool IsInvalidLineEndCode, int64_t StartPos,
                                int64_t ReadSize, bool ShowProgress, TEditProgressForm* ProgressForm)
{
    return ::LoadAllFile(this, FileName, CharCode, LineEndCodeSet, CtrlCodeSet, IsInvalidLineEndCode, StartPos,
                         ReadSize, ShowProgress, ProgressForm);
}

// Puts the ends of the selection in text order. A selection dragged backwards from index 50 to 20
// gives 20 < 50, so the ends are exchanged and the exchange is remembered for RestoreSelectInfo.
// Columns past the line end are taken off before comparing. The flag is cleared at the start, so
// the two calls have to come in pairs and not nested.
void TCustomEditor::ResetSelectInfo()
{
    selectExchanged_ = false;
    if (!FCommon) return;
    TCommonData& c = *FCommon;
    c.C_ReverseSelect =
        c.C_SelStopCharIndex - c.C_SelStopOverCharX < c.C_SelStartCharIndex - c.C_SelStartOverCharX;
    if (!c.C_ReverseSelect) return;
    ExchangeSelectInfo(this);
    selectExchanged_ = true;
}

void TCustomEditor::RestoreSelectInfo()
{
    if (!selectExchanged_ || !FCommon) return;
    // Exchanging again undoes the exchange.
    selectExchanged_ = false;
    ExchangeSelectInfo(this);
}

void TCustomEditor::SaveFile(TCharacterCodeType CharCode, int32_t LineEndCodeSet, uint8_t CtrlCodeSet,
                             const QString& FileName, int64_t SaveFileSize, bool Divided, bool DoChangeFileName)
{
    ::SaveFile(this, CharCode, LineEndCodeSet, CtrlCodeSet, FileName, SaveFileSize, Divided, DoChangeFileName);
}

// The edited line is written to its block first, so that the saved text holds it. A target that
// IsDiskFileUsing reports as in use ends the save without a word to the caller.
void TCustomEditor::SaveAsFile(TCharacterCodeType CharCode, int32_t LineEndCodeSet, uint8_t CtrlCodeSet,
                               const QString& FileName, bool DoChangeFileName)
{
    SetCurLineToStrMass();
    if (IsDiskFileUsing(FileName)) return;
    // The work folder describes the document that is being saved.
    if (FCommon && (FCommon->C_FileNamed || DoChangeFileName)) SaveListInfo();
    // Lowered before the save, so a true value left by an earlier save cannot pass for the outcome
    // of this one.
    if (FCommon) FCommon->C_FileSaved = false;
    ::SaveFile(this, CharCode, LineEndCodeSet, CtrlCodeSet, FileName, GetUseSaveFileSize(this), false,
               DoChangeFileName);
}

void TCustomEditor::SaveDividedFile(TCharacterCodeType CharCode, int32_t LineEndCodeSet, uint8_t CtrlCodeSet,
                                    const QString& FileName, int64_t FileSize, bool DoChangeFileName)
{
    SetCurLineToStrMass();
    if (IsDiskFileUsing(FileName)) return;
    // The work folder describes the document that is being saved.
    if (FCommon && (FCommon->C_FileNamed || DoChangeFileName)) SaveListInfo();
    if (FCommon) FCommon->C_FileSaved = false;
    // DividedSaving is shared by the whole editor. A local object clears it, so it is lowered even
    // if the save leaves by an exception.
    struct Flag {
        Flag() { EditorsDatas().DividedSaving = true; }
        ~Flag() { EditorsDatas().DividedSaving = false; }
    } flag;
    ::SaveFile(this, CharCode, LineEndCodeSet, CtrlCodeSet, FileName, FileSize, true, DoChangeFileName);
}

void TCustomEditor::ModifyVisibleFirstInfo(int64_t ALine, int64_t AChangeLine, int64_t, int64_t AReturnLine) {
    FDidSetVisibleFirstInfo = true;
    if ((AChangeLine != 0 || AReturnLine != 0) && ALine < FVisibleFirstLine) FVisibleFirstStale = true;
}

void TCustomEditor::ModifyVisibleFirstCharIndex(int64_t ACharIndex, int64_t ACharCount, int32_t ASearchStrLen,
                                                int32_t AReplaceStrLen, int32_t AModify) {
    // A lone pane only moves the bookmarks; the multi-pane control also moves its panes'
    // first-visible indexes.
    if (ACharCount != 0 && ACharIndex < FVisibleFirstCharIndex) FVisibleFirstStale = true;
    if (FEditorType == 0) ResetBookMark(this, ACharIndex, ACharCount, ASearchStrLen, AReplaceStrLen, AModify);
}

void TCustomEditor::ChangeFile(bool Changed)
{
    if (OnFileChanged) OnFileChanged(this, Changed);
}

void TCustomEditor::UndoChanged()
{
    if (OnUndoChanged && FCommon && !FCommon->C_IsReadOnly) OnUndoChanged(this);
}

int32_t TCustomEditor::ModifyStrMass(int32_t& AMassIndex, int64_t& PreLen, int32_t StartIndex, int32_t TotalIndex,
                                     int64_t TotalMass, bool DoShow, TEditProgressForm* AProgress)
{
    return ::ModifyStrMass(this, AMassIndex, PreLen, StartIndex, TotalIndex, TotalMass, DoShow, AProgress);
}
void TCustomEditor::ModifyStrMassSerial(int32_t FromMassIndex, int32_t ToMassIndex)
{
    ::ModifyStrMassSerial(this, FromMassIndex, ToMassIndex);
}
void TCustomEditor::ModifyLastStrMass() { ::ModifyLastStrMass(this); }
void TCustomEditor::ModifyCurStrMass() { ::ModifyCurStrMass(this); }
void TCustomEditor::MoveStrMassEndLineToNext(int32_t Index, int32_t N) { ::MoveStrMassEndLineToNext(this, Index, N); }
void TCustomEditor::MoveStrMassTopLineToPrior(int32_t Index, int32_t N) { ::MoveStrMassTopLineToPrior(this, Index, N); }
void TCustomEditor::ModifyVisibleFirstInfoB(int32_t MassIndex, int32_t Lines, int32_t Kind, int32_t Chars,
                                            int32_t Returns)
{
    ::ModifyVisibleFirstInfoB(this, MassIndex, Lines, Kind, Chars, Returns);
}
void TCustomEditor::InsertStrToMass(const QString& Text, int64_t ACharIndex, int32_t MassIndex, int32_t LinePos,
                                    int32_t Pos)
{
    ::InsertStrToMass(this, Text, ACharIndex, MassIndex, LinePos, Pos);
}
void TCustomEditor::InsertLinesToMass(const QString& Text, int64_t ACharIndex, int32_t MassIndex, int32_t LinePos,
                                      int32_t Pos)
{
    ::InsertLinesToMass(this, Text, ACharIndex, MassIndex, LinePos, Pos);
}
void TCustomEditor::OverWriteCurStrToMass(const QString& Text, int64_t ACharIndex, int32_t MassIndex, int32_t Pos)
{
    ::OverWriteCurStrToMass(this, Text, ACharIndex, MassIndex, Pos);
}
void TCustomEditor::DeleteStr(int64_t ACharIndex, int32_t MassIndex, int32_t LinePos, int32_t Return, int32_t Top,
                              int32_t X, int32_t Count)
{
    ::DeleteStr(this, ACharIndex, MassIndex, LinePos, Return, Top, X, Count);
}
void TCustomEditor::DeleteSerial(int64_t ACharIndex, int32_t StartMassIndex, int32_t StartLinePos,
                                 int32_t StartReturn, int32_t StartTop, int32_t StartX, int32_t StopMassIndex,
                                 int32_t StopLinePos, int32_t StopReturn, int32_t StopTop, int32_t StopX)
{
    ::DeleteSerial(this, ACharIndex, StartMassIndex, StartLinePos, StartReturn, StartTop, StartX, StopMassIndex,
                   StopLinePos, StopReturn, StopTop, StopX);
}
void TCustomEditor::SetCurLineStrToStrMass() { ::SetCurLineStrToStrMass(this); }
void TCustomEditor::SetCurLineInfoToStrMass() { ::SetCurLineInfoToStrMass(this); }
char16_t TCustomEditor::GetCurChar() { return ::GetCurChar(this); }
char16_t TCustomEditor::GetPreChar() { return ::GetPreChar(this); }
uint32_t TCustomEditor::GetCurChar2() { return ::GetCurChar2(this); }
uint32_t TCustomEditor::GetPreChar2() { return ::GetPreChar2(this); }
void TCustomEditor::GetCurString(int32_t Count, QString& S) { ::GetCurString(this, Count, S); }
QString TCustomEditor::GetCurPosWord(int32_t ACount)
{
    QString s;
    ::GetCurPosWord(FCommon, ACount, s);
    return s;
}
void TCustomEditor::GetPreString(int32_t Count, QString& S) { ::GetPreString(this, Count, S); }
void TCustomEditor::GetIndent(QString& S) { ::GetIndent(this, S); }
int64_t TCustomEditor::InvalidStartCharY(int64_t CharY) { return ::InvalidStartCharY(this, CharY); }
void TCustomEditor::SaveListInfo() { ::SaveListInfo(this); }
bool TCustomEditor::LoadListInfo(TEditors* AEditors) {
    return ::LoadListInfo(this, AEditors);
}
void TCustomEditor::SaveListInfo_SearchInfo(const QString& ADir) { ::SaveListInfo_SearchInfo(this, ADir); }
bool TCustomEditor::LoadListInfo_SearchInfo(const QString& ADir) { return ::LoadListInfo_SearchInfo(this, ADir); }
void TCustomEditor::LoadBefore() { ::LoadBefore(this); }
void TCustomEditor::LoadAfter(int16_t ACursor) { ::LoadAfter(this, ACursor); }
void TCustomEditor::DeleteRepeatedSameLines(bool SkipReturn) { ::DeleteRepeatedSameLines(this, SkipReturn); }

// ---- invalidation ----

void TCustomEditor::InvalidateAddRect(const QRect& Rect, bool Erase) {
    if (!isVisible() || Rect.isEmpty()) return;
    FDoPaint = true;
    FErase = Erase;
    FDirtyRegion += Rect;
    update(Rect);
}

// The whole client area replaces whatever was waiting, since it covers it. The size is held to at
// least 1 by 1, in step with the smallest backing image.
void TCustomEditor::InvalidateEditor() {
    if (!isVisible()) return;
    FDoPaint = true;
    FErase = true;
    FDirtyRegion = QRegion(0, 0, std::max(1, FClientWidth), std::max(1, FClientHeight));
    update();
}

void TCustomEditor::InvalidateEditors() {
    if (auto* box = qobject_cast<TEditors*>(FParentEditor)) {
        for (TCustomEditor* p : box->FEditor)
            if (p) p->InvalidateEditor();
        return;
    }
    InvalidateEditor();
}

void TCustomEditor::InvalidateFullEditRect() {
    if (!isVisible() || FFullEditRect.isEmpty()) return;
    FDirtyRegion += FFullEditRect;
    update(FFullEditRect);
}

namespace {

// The other panes of the control when Pane is its active pane and is not painting.
std::vector<TCustomEditor*> RepeatingPanes(TCustomEditor* Pane) {
    std::vector<TCustomEditor*> r;
    auto* box = qobject_cast<TEditors*>(Pane->FParentEditor);
    // An inactive or painting pane gets an empty list, and the caller then invalidates nothing but
    // itself.
    if (!box || box->FActiveEditor != Pane || Pane->FPainting) return r;
    for (TCustomEditor* p : box->FEditor)
        if (p && p != Pane) r.push_back(p);
    return r;
}

} // namespace

// For the siblings the free function is called and not this method, so a sibling does not pass the
// request on in its turn.
void TCustomEditor::PartialInvalidate(int32_t X1, int32_t X2, int64_t Line1, int64_t Line2) {
    ::PartialInvalidate(this, X1, X2, Line1, Line2);
    for (TCustomEditor* p : RepeatingPanes(this))
        ::PartialInvalidate(p, X1, X2, Line1, Line2);
}

void TCustomEditor::VScaleInvalidate(int64_t Line1, int64_t Line2) {
    ::VScaleInvalidate(this, Line1, Line2);
    for (TCustomEditor* p : RepeatingPanes(this))
        ::VScaleInvalidate(p, Line1, Line2);
}

void TCustomEditor::VScaleVisibleFirstLine_Invalidate() {
    ::VScaleVisibleFirstLine_Invalidate(this);
}

// The accent ranges are not recomputed on the spot: the flag asks for it later, so several edits
// in a row cost one calculation.
void TCustomEditor::Finalize_Invalid(int64_t StartCharY, int64_t StopCharY, int64_t ALastLine,
                                     int64_t AReturnCharY, int64_t AReturnLine) {
    DoInvalidate(this, StartCharY, StopCharY, ALastLine, AReturnCharY, AReturnLine);
    if (FCommon->C_UseAccentRange) FCommon->C_DoCalcAccentRangeInfo = true;
}

// repaint() paints before it returns, while update() only queues the work, so the panes show the
// new state as soon as this call ends.
void TCustomEditor::UpdateEditors() {
    if (auto* box = qobject_cast<TEditors*>(FParentEditor)) {
        for (TCustomEditor* p : box->FEditor)
            if (p) p->repaint();
        return;
    }
    repaint();
}

// ---- layout properties ----

void TCustomEditor::SetLeftMargin(int32_t Value) {
    const uint16_t v = uint16_t(std::clamp(Value, 0, 0xFFFF));
    if (v == FCommon->C_LeftMargin) return;
    FCommon->C_LeftMargin = v;
    LeftMarginChanged();
}

void TCustomEditor::LeftMarginChanged() {
    CalcMarginX();
    InvalidateEditor();
}

void TCustomEditor::SetTopMargin(int32_t Value) {
    const uint16_t v = uint16_t(std::clamp(Value, 0, 0xFFFF));
    if (v == FCommon->C_TopMargin) return;
    FCommon->C_TopMargin = v;
    TopMarginChanged();
}

void TCustomEditor::TopMarginChanged() {
    CalcMarginY();
    InvalidateEditor();
}

namespace {

// The caret x from its column after the cell size changed, placed and kept for vertical moves.
void ReplaceCaretX(TCustomEditor* Pane) {
    CalcCaretPosFromChar(Pane, false);
    CaretPosSet(Pane);
    CaretShow(Pane);
    Pane->FFixedPosX = Pane->FCurrentX;
    Pane->FCommon->C_CSV_FixedField = Pane->FCommon->C_CSV_CurrentField;
}

} // namespace

// The order of the steps matters. The scroll offset is converted while C_SpaceCharWidth and
// C_CharSpace still hold the old spacing; the new spacing is stored next, then the cell, the tab
// stops, the scroll range and the caret are derived from it.
void TCustomEditor::SetCharSpace(int32_t Value) {
    TCommonData& c = *FCommon;
    const uint16_t v = uint16_t(std::clamp(Value, 0, 0xFFFF));
    if (v == c.C_CharSpace) return;
    // ChangeCurrentScrollXBy divides by the cell width, so it must have been measured once.
    if (c.C_CharWidth == 0) ::SetCharSize(this, false);
    c.C_SpaceCharWidth = uint16_t(c.C_CharWidth + c.C_CharSpace);
    if (FIsActive || FEditorType == 0) ChangeCurrentScrollXBy(int32_t(v) - c.C_CharSpace);
    c.C_CharSpace = v;
    c.C_CharHalfSpace = uint16_t(v / 2);
    SetCharSizeA(this, true);
    SetTabs();
    SetHScroll(this);
    ChangeCharHorzPos();
    if (FIsActive) ReplaceCaretX(this);
}

// The space character's width enters the cell, so the size is measured again by force, and the tab
// stops, the scroll range and the caret's x follow from it.
void TCustomEditor::SetSpaceCharMethod(uint8_t Value) {
    if (Value == FCommon->C_SpaceCharMethod) return;
    FCommon->C_SpaceCharMethod = Value;
    ::SetCharSize(this, true);
    SetTabs();
    SetHScroll(this);
    if (FIsActive) ReplaceCaretX(this);
}

// Follows the order of SetCharSpace: the offset is converted with the old line height before the
// new spacing is stored. At a height of 20 an offset of 2000 means 100 lines; with 4 more pixels
// per line it becomes 2400, and the same line stays at the top.
void TCustomEditor::SetLineSpace(int32_t Value) {
    TCommonData& c = *FCommon;
    const uint16_t v = uint16_t(std::clamp(Value, 0, 0xFFFF));
    if (v == c.C_LineSpace) return;
    if (c.C_CharHeight == 0) ::SetCharSize(this, false);
    c.C_LineHeight = uint16_t(c.C_CharHeight + c.C_LineSpace);
    if (FIsActive || FEditorType == 0) ChangeCurrentScrollYBy(int32_t(v) - c.C_LineSpace);
    c.C_LineSpace = v;
    ::SetCharSize(this, false);
    SetVScroll(this);
    ChangeCharVertPos();
    if (FIsActive) {
        FCurrentY = c.C_CurCharY * c.C_LineHeight + FMarginYA;
        CaretPosSet(this);
        CaretShow(this);
    }
    InvalidateEditors();
}

void TCustomEditor::SetCharHorzPosType(TCharHorzPosType Value) {
    if (Value == FCommon->C_CharHorzPosType) return;
    FCommon->C_CharHorzPosType = Value;
    ChangeCharHorzPos();
}

// The place of a glyph within its extra spacing: with a spacing of 5 it is 0 for left, 2 for
// centre and 5 for the remaining type.
void TCustomEditor::ChangeCharHorzPos() {
    TCommonData& c = *FCommon;
    c.C_CharHorzPos = c.C_CharHorzPosType == chLeft     ? 0
                      : c.C_CharHorzPosType == chCenter ? uint16_t(c.C_CharSpace / 2)
                                                        : c.C_CharSpace;
    InvalidateEditors();
}

void TCustomEditor::SetCharVertPosType(TCharVertPosType Value) {
    if (Value == FCommon->C_CharVertPosType) return;
    FCommon->C_CharVertPosType = Value;
    ChangeCharVertPos();
}

void TCustomEditor::SetCharVertSpace(int32_t Value) {
    const uint16_t v = uint16_t(std::clamp(Value, 0, 0xFFFF));
    if (v == FCommon->C_CharVertSpace) return;
    FCommon->C_CharVertSpace = v;
    ChangeCharVertPos();
}

// Splits the line spacing above and below the text. With a line space of 9 and a vertical space of
// 3, half is 4 and the limited value is 3: top gives 0 and 3, centre 4 and 4, bottom 9 and 6. The
// limit keeps the vertical space from exceeding half the line spacing.
void TCustomEditor::ChangeCharVertPos() {
    if (!FCommon) return;
    TCommonData& c = *FCommon;
    const int32_t half = c.C_LineSpace / 2;
    const int32_t limited = std::min<int32_t>(half, c.C_CharVertSpace);
    switch (c.C_CharVertPosType) {
    case cvTop:
        c.C_CharVertPos = 0;
        c.C_CharVertPosA = uint16_t(limited);
        break;
    case cvCenter:
        c.C_CharVertPos = c.C_CharVertPosA = uint16_t(half);
        break;
    case cvBottom:
        c.C_CharVertPos = c.C_LineSpace;
        c.C_CharVertPosA = uint16_t(c.C_LineSpace - limited);
        break;
    }
    FCurrentY = c.C_CurCharY * c.C_LineHeight + FMarginYA;
    CaretSizeSet(this);
    InvalidateEditors();
}

// 0 turns insertion on and 1 turns it off. Higher modes are stored but leave C_InsertKey as it is.
// The caret is renewed and the handler called only when the insert state really flips.
void TCustomEditor::SetInputMode(uint8_t Value) {
    TCommonData& c = *FCommon;
    if (Value == c.C_InputMode) return;
    c.C_InputMode = Value;
    if (Value > 1) return;
    const bool insert = Value == 0;
    if (insert == c.C_InsertKey) return;
    c.C_InsertKey = insert;
    CaretShow(this);
    InsertModeChanged(insert);
}

void TCustomEditor::SetLineLength(int32_t Value) {
    if (Value < 1 || Value > MAX_CHAR_X) return;
    FCommon->C_LineLength = Value;
}

// The limit is applied before the comparison, so 40 counts as 32 and setting it a second time
// changes nothing.
void TCustomEditor::SetInitialTab(int32_t Value) {
    const int32_t v = std::min(Value, 32);
    if (v == FCommon->C_InitialTab) return;
    FCommon->C_InitialTab = v;
    InvalidateEditor();
}

void TCustomEditor::SetTabs() {
    ::SetAllTabsFromStr(this, FCommon->C_TabString);
}

// A pane in a box acts only while C_FontChanged is up; a lone pane acts on each call. The rewrap
// is merely asked for and left to RedoWordWrap.
void TCustomEditor::ResetChangingFont() {
    if (FEditorType != 0 && !FCommon->C_FontChanged) return;
    SetTabs();
    FCommon->C_NeedRedoWordWrap = FCommon->C_WordWrap;
}

// D is the change of the cell width in pixels. The offset grows by D for each whole cell scrolled
// away, so the same column stays at the left edge: an offset of 805 with cells of 10 and D = 2
// gains 2 * 80 = 160 and becomes 965. C_SpaceCharWidth must still hold the old width here.
int32_t TCustomEditor::ChangeCurrentScrollXBy(int32_t D) {
    const int32_t cell = FCommon->C_SpaceCharWidth;
    if (cell <= 0) return 0;
    const int32_t delta = D * (FCurrentScrollX / cell);
    FCurrentScrollX += delta;
    CalcMarginXA(this);
    return delta;
}

// The same conversion for rows, with C_LineHeight still at its old value; it works in 64 bits
// because the offset of a long document can exceed 32.
int64_t TCustomEditor::ChangeCurrentScrollYBy(int32_t D) {
    const int32_t h = FCommon->C_LineHeight;
    if (h <= 0) return 0;
    const int64_t delta = D * (FCurrentScrollY / h);
    FCurrentScrollY += delta;
    CalcMarginYA(this);
    return delta;
}

// ---- scrolling ----

void TCustomEditor::SetActiveEditor() {
    if (FEditorType == 0) FIsActive = true;
}

void TCustomEditor::SetScrollEditor() {
    if (FEditorType == 0) FScrollEditor = true;
}

void TCustomEditor::Scroll(const QRect& ARect, int32_t DX, int64_t DY) {
    FErase = true;
    ScrollUsual(ARect, DX, DY);
}

// During a timed auto-scroll a move along the running axis takes the timer path, which uses its
// own rectangles and hides the caret. Other moves take the usual path.
void TCustomEditor::ScrollA(const QRect& ARect, int32_t DX, int64_t DY) {
    FScrolled = true;
    if (FTimerActive == taHorz && DX != 0)
        ScrollXTimer(DX);
    else if (FTimerActive == taVert && DY != 0)
        ScrollYTimer(DY);
    else
        Scroll(ARect, DX, DY);
}


namespace {

// Moves the part of Image inside Area by (DX, DY); the strip the move uncovered. Areas and offsets
// are in the pane's coordinates; the image may hold more pixels per unit (its pixel ratio).
QRect MoveInside(QImage& Image, const QRect& Area, int32_t DX, int32_t DY) {
    // The area is clipped to the image first, since the row copy below writes straight into its
    // memory.
    const QRect area = Area.intersected(BackImageRect(Image));
    if (area.isEmpty()) return QRect();
    // A move as long as the area leaves no pixel to reuse, so the whole area is reported as
    // uncovered and nothing is copied.
    if (std::abs(DX) >= area.width() || std::abs(DY) >= area.height()) return area;
    // The pixels move inside the image itself, row by row: no second image per scroll.
    const QRect px = ToImagePixels(Image, area);
    // Offsets turn into image pixels: at a ratio of 1.5 a move by -10 shifts the image by -15.
    // Clamping keeps the row count and the row length from going below zero.
    const qreal ratio = Image.devicePixelRatio();
    const int32_t dx = std::clamp(int32_t(std::lround(DX * ratio)), -px.width(), px.width());
    const int32_t dy = std::clamp(int32_t(std::lround(DY * ratio)), -px.height(), px.height());
    const int32_t bytes = Image.depth() / 8;
    const int32_t rows = px.height() - std::abs(dy);
    const size_t length = size_t(px.width() - std::abs(dx)) * size_t(bytes);
    if (bytes > 0 && rows > 0 && length > 0) {
        uchar* bits = Image.bits();
        const qsizetype stride = Image.bytesPerLine();
        // Source and target start at opposite ends of the free strip. With dx = 15 pixels are read
        // from the left edge and written 15 further right; with dx = -15 it is the other way
        // round. The rows use dy in the same way.
        const qsizetype from = qsizetype(px.left() + std::max(0, -dx)) * bytes;
        const qsizetype to = qsizetype(px.left() + std::max(0, dx)) * bytes;
        // Rows moving down are walked from the bottom, so that none is overwritten before it moves.
        for (int32_t i = 0; i < rows; ++i) {
            const int32_t row = dy > 0 ? rows - 1 - i : i;
            const int32_t source = px.top() + row + std::max(0, -dy);
            const int32_t target = px.top() + row + std::max(0, dy);
            std::memmove(bits + target * stride + to, bits + source * stride + from, length);
        }
    }
    // The uncovered strip lies on the side the pixels left. For an area from x 100 to 299 and DX =
    // -30 it starts at 299 - 30 + 1 = 270 and is 30 wide. With no move at all the last return has
    // a height of 0, which InvalidateAddRect ignores.
    if (DX > 0) return QRect(area.left(), area.top(), DX, area.height());
    if (DX < 0) return QRect(area.right() + DX + 1, area.top(), -DX, area.height());
    if (DY > 0) return QRect(area.left(), area.top(), area.width(), DY);
    return QRect(area.left(), area.bottom() + DY + 1, area.width(), -DY);
}

} // namespace

void TCustomEditor::ScrollUsual(const QRect& ARect, int32_t DX, int64_t DY) {
    // The offsets choose the rectangle; ARect is used only when both are 0. In that case, as in a
    // diagonal move, the test below fails and the area is simply painted anew.
    const QRect area = DX != 0 ? FHScrollRectA : DY != 0 ? FVScrollRectA : ARect;
    // A scroll within the image moves the drawn pixels; only the uncovered strip is painted again.
    const bool move = !FBackImage.isNull() && !FFirstDraw && isVisible() && (DX == 0) != (DY == 0) &&
                      std::abs(DX) < area.width() && std::abs(DY) < area.height();
    if (!move) {
        InvalidateAddRect(area, true);
        return;
    }
    // Narrowing to 32 bits loses nothing, as the test above has shown that DY is smaller than the
    // height of the area.
    const int32_t dy = int32_t(DY);
    // The line cursor is part of the image, so it is taken off before the pixels move and put back
    // afterwards; otherwise the move would carry a copy of it along.
    if (FCanDrawLineCursor) DrawLineCursor(this, false, false, false);
    const QRect strip = MoveInside(FBackImage, area, DX, dy);
    // Parts still waiting to be painted move with the pixels.
    const QRegion inside = FDirtyRegion.intersected(area);
    // A strip waiting at y 100 to 109 waits at 80 to 89 after a move by -20. What is pushed out of
    // the area is dropped, and waiting parts outside the area stay where they are.
    FDirtyRegion = (FDirtyRegion - area) + inside.translated(DX, dy).intersected(area);
    if (FCanDrawLineCursor) DrawLineCursor(this, false, true, false);
    // Every pixel of the area has moved, so all of it is copied to the screen again, though only
    // the strip is drawn anew.
    update(area);
    InvalidateAddRect(strip, true);
    RepaintMarginsAfterMove(area, DX, dy);
}

void TCustomEditor::RepaintMarginsAfterMove(const QRect& Area, int32_t DX, int32_t DY) {
    // The margins between the rulers and the text (the active-pane sign) do not scroll: they are
    // painted again, and so is the place the move copied them to.
    const QRect top(Area.left(), FScaleY, Area.width(), FMarginY - FScaleY);
    const QRect left(FScaleX, Area.top(), FMarginX - FScaleX, Area.height());
    // With the ruler ending at 20 and the text starting at 24, a move by 30 down leaves a copy of
    // that margin at y 50 to 53, and both places are painted. Clipping to Area drops copies that
    // were moved out of it.
    for (const QRect& margin : {top, left, top.translated(DX, DY), left.translated(DX, DY)}) {
        const QRect r = margin.intersected(Area);
        if (!r.isEmpty()) InvalidateAddRect(r, true);
    }
}

// The auto-scroll form of a sideways scroll. The caret is hidden first, as it does not travel with
// the text. While no image exists there is nothing to move, so the whole rectangle is invalidated.
void TCustomEditor::ScrollXTimer(int32_t DX) {
    FScrolled = true;
    ShowSystemCaret(false);
    if (FCanDrawLineCursor) DrawVertLineCursor(this, false, false, false);
    FScrollRect = FBackImage.isNull() ? FHScrollRect : MoveInside(FBackImage, FHScrollRect, DX, 0);
    if (FCanDrawLineCursor) DrawVertLineCursor(this, false, true, false);
    update(FHScrollRect);
    InvalidateAddRect(FScrollRect, true);
    if (!FBackImage.isNull()) RepaintMarginsAfterMove(FHScrollRect, DX, 0);
}

void TCustomEditor::ScrollYTimer(int64_t DY) {
    FScrolled = true;
    ShowSystemCaret(false);
    if (FCanDrawLineCursor) DrawVertLineCursor(this, false, false, false);
    const QRect area = FShowVScale ? FVScrollRectA : FVScrollRect;
    // The offset is 64-bit and the image code takes 32. Limiting it to the client height changes
    // nothing visible, since a move that long uncovers the whole area anyway.
    const int32_t dy = int32_t(std::clamp<int64_t>(DY, -FClientHeight, FClientHeight));
    FScrollRect = FBackImage.isNull() ? area : MoveInside(FBackImage, area, 0, dy);
    if (FCanDrawLineCursor) DrawVertLineCursor(this, false, true, false);
    update(area);
    InvalidateAddRect(FScrollRect, true);
    if (!FBackImage.isNull()) RepaintMarginsAfterMove(area, 0, dy);
}

// usShow and usShowUnenable show the bar in all cases, usHideUnenable only while the pane reports
// it as showing, and other modes hide it. The layout runs only when a bar really changes.
void TCustomEditor::UpdateScrollBarVisibility() {
    auto wanted = [](TUseScrollBar mode, bool showing) {
        return mode == usShow || mode == usShowUnenable || (mode == usHideUnenable && showing);
    };
    const bool h = wanted(FUseHScrollBar, FHScrollBarShowing);
    const bool v = wanted(FUseVScrollBar, FVScrollBarShowing);
    // isHidden() tells what was asked for the bar itself. isVisible() would also be false as long
    // as the pane is not on the screen, and the comparison would then fail each time.
    if (h == !FHScrollBar->isHidden() && v == !FVScrollBar->isHidden()) return;
    FHScrollBar->setVisible(h);
    FVScrollBar->setVisible(v);
    LayoutPane();
}

void TCustomEditor::NewBackImage() {
    // As many pixels as the screen shows for the client area, so that text stays sharp on a scaled
    // screen; everything draws in the pane's own coordinates.
    const qreal ratio = std::max<qreal>(1, devicePixelRatioF());
    const int width = std::max(1, int(std::ceil(FClientWidth * ratio)));
    const int height = std::max(1, int(std::ceil(FClientHeight * ratio)));
    // A pane's image is megabytes: its memory is taken in large pieces rather than page by page.
    QImage image;
    // The 32-bit format takes four bytes per pixel. A client area of 1000 by 800 at a ratio of 1.5
    // becomes 1500 by 1200 pixels, with lines of 6000 bytes and 7200000 bytes in all.
    const qsizetype line = qsizetype(width) * 4;
    // If the large block cannot be had, the image stays null and an ordinary QImage is made below.
    try {
        auto pixels = std::make_unique<plat::LargeBuffer>(size_t(line) * size_t(height));
        image = QImage(
            reinterpret_cast<uchar*>(pixels->get()), width, height, line, QImage::Format_RGB32,
            [](void* buffer) { delete static_cast<plat::LargeBuffer*>(buffer); }, pixels.get());
        // From here the image owns the buffer and frees it through its clean-up function. Were the
        // image null, pixels would still own the buffer and free it at the end of the block.
        if (!image.isNull()) pixels.release();
    } catch (const std::bad_alloc&) {
    }
    if (image.isNull()) image = QImage(width, height, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(palette().color(QPalette::Base));
    FBackImage = image;
    // The new image holds nothing yet: the next paint draws all of it.
    FDirtyRegion = QRegion(BackImageRect(image));
    FDoPaint = FErase = true;
}

// Fits the bars and the client area into the widget. A call made while a layout is running only
// raises relayout_, and the loop then makes another pass, three at most, so two bars that
// influence each other cannot keep it going for ever.
void TCustomEditor::LayoutPane() {
    if (!FCommon) return;
    if (laying_) {
        relayout_ = true;
        return;
    }
    laying_ = true;
    // Showing or hiding a bar changes the client size, which may show or hide the other one: a
    // few passes settle it.
    for (int pass = 0; pass < 3; ++pass) {
        relayout_ = false;
        const bool h = !FHScrollBar->isHidden(), v = !FVScrollBar->isHidden();
        const int32_t hh = h ? FHScrollBar->sizeHint().height() : 0;
        const int32_t vw = v ? FVScrollBar->sizeHint().width() : 0;
        // A widget of 800 by 600 with both bars 16 thick leaves a client area of 784 by 584. A
        // widget smaller than its bars gives 0, not a negative size.
        const int32_t w = std::max(0, width() - vw), hgt = std::max(0, height() - hh);
        if (h) FHScrollBar->setGeometry(0, hgt, w, hh);
        if (v) FVScrollBar->setGeometry(w, 0, vw, hgt);
        if (w != FClientWidth || hgt != FClientHeight) {
            FClientWidth = w;
            FClientHeight = hgt;
            FSizeChanged = true;
            // A paint in progress draws on the image: it is replaced after that paint. Before its
            // first paint a pane has drawn nothing worth keeping: its image is made when it is first
            // drawn, once, at the size it has then, rather than at each size it passes through.
            if (!FPainting) {
                if (FFirstDraw) {
                    FBackImage = QImage();
                    FDoPaint = FErase = true;
                } else {
                    NewBackImage();
                }
            }
            // The line cursors were drawn for the old size, so they no longer count as drawn.
            // FSizeChanged stays up while the margins and the visible range are recomputed.
            FDidDrawHorzLineCursor = FDidDrawVertLineCursor = false;
            CalcMarginX();
            CalcMarginY();
            CalcVisibleLastInfo(this);
            FSizeChanged = false;
        }
        if (!relayout_) break;
    }
    laying_ = false;
}

// Translates a slider action into the scroll code the pane's handlers expect. Setting the slider
// position at the end can make the bar emit actionTriggered again, and the guard drops that nested
// call.
void TCustomEditor::ScrollBarAction(bool Horizontal, int Action) {
    if (inScrollBarAction_ || !FCommon) return;
    inScrollBarAction_ = true;
    QScrollBar* bar = Horizontal ? FHScrollBar : FVScrollBar;
    TScrollCode code = SB_ENDSCROLL;
    switch (Action) {
    case QAbstractSlider::SliderSingleStepAdd:
        code = SB_LINEDOWN;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        code = SB_LINEUP;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = SB_PAGEDOWN;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = SB_PAGEUP;
        break;
    case QAbstractSlider::SliderToMinimum:
        code = SB_TOP;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = SB_BOTTOM;
        break;
    case QAbstractSlider::SliderMove:
        code = SB_THUMBTRACK;
        break;
    default:
        code = SB_ENDSCROLL;
        break;
    }
    // The handler may settle on another offset than the one asked for, so the bar is set from the
    // pane afterwards. A scroll bar takes an int while the vertical offset is 64-bit, so it goes
    // through VScrollThumbPos and is then clamped.
    ReportErrors("Editors", Horizontal ? "TCustomEditor.WMHScroll" : "TCustomEditor.WMVScroll", this, [&] {
        if (Horizontal)
            WMHScroll(this, code, bar->sliderPosition());
        else
            WMVScroll(this, code, bar->sliderPosition());
        // The bar shows the offset the pane took, not the one the request asked for.
        if (Horizontal)
            bar->setSliderPosition(int(std::clamp<int64_t>(FCurrentScrollX, 0, INT32_MAX)));
        else
            bar->setSliderPosition(
                int(std::clamp<int64_t>(VScrollThumbPos(this, FCurrentScrollY), 0, INT32_MAX)));
    });
    inScrollBarAction_ = false;
}

// ---- the caret ----

void TCustomEditor::CreateSystemCaret(int32_t Width, int32_t Height) {
    const QRect old = FCaretRect;
    FCaretRect.setSize(QSize(std::max(1, Width), std::max(1, Height)));
    update(old);
    update(FCaretRect);
}

// cursorFlashTime() is a full period, on and off, so the timer runs at half of it: 1000 ms toggles
// the caret every 500. A time of 0 or less means no blinking, and the caret then stays on without
// a timer.
void TCustomEditor::ShowSystemCaret(bool Show) {
    if (Show == FCaretShown) return;
    FCaretShown = Show;
    FCaretBlinkOn = true;
    const int flash = QApplication::cursorFlashTime();
    if (Show && flash > 0)
        caretTimer_->start(flash / 2);
    else
        caretTimer_->stop();
    update(FCaretRect);
}

// A moved caret starts in its visible phase, so it can be followed while it travels. The input
// method is told only when the pane has the focus, so that its window keeps to the caret.
void TCustomEditor::PlaceSystemCaret(int32_t X, int32_t Y) {
    const QRect old = FCaretRect;
    FCaretRect.moveTo(X, Y);
    if (old == FCaretRect) return;
    FCaretBlinkOn = true;
    update(old);
    update(FCaretRect);
    if (hasFocus() && QGuiApplication::inputMethod())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void TCustomEditor::Paint() { ::Paint(this); }

void TCustomEditor::paintEvent(QPaintEvent* Event) {
    ::EnsureFirstBackImage(this);
    // What is invalid is drawn into the backing image first; then the asked part is copied.
    if (!FBackImage.isNull() && (FFirstDraw || !FDirtyRegion.isEmpty())) {
        const QRect whole = BackImageRect(FBackImage);
        FClipHandle = FFirstDraw ? QRegion(whole) : FDirtyRegion.intersected(whole);
        // Cleared before Paint runs, so that whatever is invalidated during the drawing is kept
        // for the next paint and not lost.
        FDirtyRegion = QRegion();
        FDoPaint = false;
        ReportErrors("Editors", "TCustomEditor.Paint", this, [&] { Paint(); });
        // More may have been drawn into the image than Qt asked to see; the difference is
        // requested now, or the screen would keep the old pixels there.
        const QRegion rest = FClipHandle - Event->region();
        FClipHandle = QRegion();
        if (!rest.isEmpty()) update(rest);
        // The pane was laid out anew while it painted: its new image is painted next.
        if (BackImageRect(FBackImage).size() != QSize(std::max(1, FClientWidth), std::max(1, FClientHeight)) ||
            FBackImage.devicePixelRatio() != std::max<qreal>(1, devicePixelRatioF())) {
            NewBackImage();
            update();
        }
    }
    QPainter p(this);
    if (!FBackImage.isNull())
        p.drawImage(QRectF(Event->rect()), FBackImage, QRectF(ToImagePixels(FBackImage, Event->rect())));
    else
        p.fillRect(Event->rect(), palette().base());
    if (FCaretShown && FCaretBlinkOn && FCaretRect.intersects(Event->rect())) {
        p.save();
        // XOR with white inverts what lies beneath. The caret goes to the screen and not into the
        // image, so copying the image again is enough to remove it.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(FCaretRect, Qt::white);
        p.restore();
    }
    // The input method's composition over the text and the caret, never in the text; it draws its
    // own cursor.
    if (HasPreedit(this))
        ReportErrors("Editors", "TCustomEditor.DrawPreedit", this, [&] { DrawPreedit(this, p); });
    // Stays up when something was invalidated while this paint ran.
    FDoPaint = !FDirtyRegion.isEmpty();
    FFirstDraw = false;
}

// The layout comes first, so that WMSize finds the new client size and margins.
void TCustomEditor::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    LayoutPane();
    if (FCommon) ReportErrors("Editors", "TCustomEditor.WMSize", this, [&] { WMSize(this); });
}

// The modifiers and buttons of a mouse event as the dispatch's shift state.
TShiftState MouseShiftStateOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
    TShiftState s = ShiftStateOf(Modifiers);
    if (Buttons & Qt::LeftButton) s.Include(ssLeft);
    if (Buttons & Qt::RightButton) s.Include(ssRight);
    if (Buttons & Qt::MiddleButton) s.Include(ssMiddle);
    return s;
}

int32_t ButtonNumber(Qt::MouseButton Button) {
    return Button == Qt::LeftButton ? 1 : Button == Qt::RightButton ? 2 : Button == Qt::MiddleButton ? 3 : 0;
}

void TCustomEditor::wheelEvent(QWheelEvent* Event) {
    if (!FCommon || FCommon->C_LineHeight == 0) return;
    ReportErrors("Editors", "TCustomEditor.WMMouseWheel", this, [&] {
        // Scrolling can move the line under edit out of view, so it is written back to its block
        // before anything moves.
        SetCurLineToStrMass();
        SetLastEditInfo();
        const QPoint angle = Event->angleDelta();
        const bool horizontal = angle.x() != 0 && angle.y() == 0;
        // A full notch is 120 units, and fine-grained wheels send less. The remainder is carried
        // over: three steps of 50 add up to 150, which gives one notch and leaves 30. Division
        // rounds towards zero, so -150 gives -1 and leaves -30.
        wheelRest_ += horizontal ? angle.x() : angle.y();
        const int32_t notches = wheelRest_ / 120;
        wheelRest_ %= 120;
        Event->accept();
        if (notches == 0) return;
        if (horizontal) {
            // One notch at three wheel lines with cells of 8 pixels moves the view by 24 pixels; a
            // positive angle lowers the offset.
            const int32_t lines = notches * std::max(1, QApplication::wheelScrollLines());
            SetScrollX(this, FCurrentScrollX - lines * FCommon->C_SpaceCharWidth, FCurrentScrollX);
            return;
        }
        const TShiftState shift = MouseShiftStateOf(Event->modifiers(), Event->buttons());
        // Each notch is handed on as a step of its own, as DoMouseWheelA is given one unit of 120
        // per call.
        for (int32_t k = 0; k < std::abs(notches); ++k)
            DoMouseWheelA(this, shift, notches > 0 ? 120 : -120);
    });
}

void TCustomEditor::mousePressEvent(QMouseEvent* Event) {
    if (!FCommon) return;
    // The event of the triple-click timer may still be waiting in the queue when the press
    // arrives, so the elapsed time is checked here too.
    ReportErrors("Editors", "TCustomEditor.MouseDown", this, [&] {
        // A triple-click window the clock has passed closes before the press is looked at.
        if (FCommon->C_TripleClicked && MouseClock()() - FTripleClickTime >= TRIPLE_CLICK_MS)
            MouseTimer(this, TRIPLE_CLICK_TIMER);
        const QPoint p = Event->position().toPoint();
        MouseDown(this, ButtonNumber(Event->button()), MouseShiftStateOf(Event->modifiers(), Event->buttons()),
                  p.x(), p.y());
    });
}

// Qt sends this event in place of the second press, so it goes through the same MouseDown, marked
// with ssDouble. The pressed button is added to the shift state in case buttons() does not name
// it.
void TCustomEditor::mouseDoubleClickEvent(QMouseEvent* Event) {
    if (!FCommon) return;
    ReportErrors("Editors", "TCustomEditor.MouseDown", this, [&] {
        const QPoint p = Event->position().toPoint();
        MouseDown(this, ButtonNumber(Event->button()),
                  MouseShiftStateOf(Event->modifiers(), Event->buttons() | Event->button()).Include(ssDouble), p.x(),
                  p.y());
    });
}

void TCustomEditor::mouseMoveEvent(QMouseEvent* Event) {
    if (!FCommon) return;
    ReportErrors("Editors", "TCustomEditor.MouseMove", this, [&] {
        const QPoint p = Event->position().toPoint();
        MouseMove(this, MouseShiftStateOf(Event->modifiers(), Event->buttons()), p.x(), p.y());
    });
}

// Qt leaves the released button out of buttons(), so the shift state names the ones still held,
// and the released one is passed as a number.
void TCustomEditor::mouseReleaseEvent(QMouseEvent* Event) {
    if (!FCommon) return;
    ReportErrors("Editors", "TCustomEditor.MouseUp", this, [&] {
        const QPoint p = Event->position().toPoint();
        MouseUp(this, ButtonNumber(Event->button()), MouseShiftStateOf(Event->modifiers(), Event->buttons()),
                p.x(), p.y());
    });
}

// Only the triple-click timer is handled here; the caret's QTimer receives its own events.
void TCustomEditor::timerEvent(QTimerEvent* Event) {
    if (FCommon && Event->timerId() == FTripleClickTimerId) {
        MouseTimer(this, TRIPLE_CLICK_TIMER);
        return;
    }
    QWidget::timerEvent(Event);
}

void TCustomEditor::focusInEvent(QFocusEvent* Event) {
    QWidget::focusInEvent(Event);
    // The release of a key that was down when the focus left goes to another widget, so the mark
    // starts clear.
    FKeyDowned = false;
    SetActiveEditor();
    if (!FCommon) return;
    ReportErrors("Editors", "TCustomEditor.WMSetFocus", this, [&] {
        WMSetFocus(this);
        CaretShow(this);
    });
    if (FEditorType == 0 && OnActivate) OnActivate(this);
}

void TCustomEditor::focusOutEvent(QFocusEvent* Event) {
    QWidget::focusOutEvent(Event);
    // The caret is hidden before the test for FCommon, so it goes even when there is no shared
    // data.
    ShowSystemCaret(false);
    if (!FCommon) return;
    // focusWidget() names the widget that now has the focus; it is null when the focus has left
    // the application.
    ReportErrors("Editors", "TCustomEditor.WMKillFocus", this,
                 [&] { WMKillFocus(this, QApplication::focusWidget()); });
    if (FEditorType == 0 && OnDeactivate) OnDeactivate(this);
}

// The rectangle is taken from the caret's text position and a full line height, and the font is
// the one SetImeFont prepared. Without FCommon the plain caret rectangle is returned. Queries not
// handled here go to QWidget.
QVariant TCustomEditor::inputMethodQuery(Qt::InputMethodQuery Query) const {
    // The caret's place, also while the caret is hidden during a composition.
    if (Query == Qt::ImCursorRectangle && FCommon)
        return QVariant(QRect(int32_t(FCurrentX), int32_t(FCurrentY), std::max(1, FCaretRect.width()),
                              std::max<int32_t>(1, FCommon->C_LineHeight)));
    if (Query == Qt::ImCursorRectangle) return QVariant(FCaretRect);
    if (Query == Qt::ImFont && FCommon) return QVariant(FCommon->C_ImeFont);
    // ImeCompositionArea takes a non-const pane, while Qt declares this query const.
    auto* self = const_cast<TCustomEditor*>(this);
    if (Query == Qt::ImInputItemClipRectangle && FCommon) return QVariant(ImeCompositionArea(self));
    // A read-only document turns the input method off, so no composition begins that could not be
    // entered.
    if (Query == Qt::ImEnabled) return QVariant(FCommon && !FCommon->C_IsReadOnly);
    return QWidget::inputMethodQuery(Query);
}

// QWidget::event would use Tab and Shift+Tab to move the focus before keyPressEvent saw them, so
// they are caught here and sent to the pane directly. Returning true marks them as handled.
bool TCustomEditor::event(QEvent* Event) {
    // Tab belongs to the pane, not to focus navigation, unless the pane is a tab stop.
    if (Event->type() == QEvent::KeyPress && !FTabStop) {
        auto* key = static_cast<QKeyEvent*>(Event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(Event);
}

void TCustomEditor::keyPressEvent(QKeyEvent* Event) {
    if (!FCommon) return;
    // An accepted key event does not travel on to the parent widget, so the box or the form does
    // not act on the same key again.
    Event->accept();
    ReportErrors("Editors", "TCustomEditor.KeyDown", this, [&] { PaneKeyPress(this, Event); });
}

void TCustomEditor::keyReleaseEvent(QKeyEvent* Event) {
    if (!FCommon) return;
    Event->accept();
    // While a key is held Qt sends pairs of releases and presses marked as auto-repeat; those
    // releases are dropped, so KeyUp sees just the real one.
    ReportErrors("Editors", "TCustomEditor.KeyUp", this, [&] {
        if (!Event->isAutoRepeat()) KeyUp(this, VirtualKeyOf(Event->key()), ShiftStateOf(Event->modifiers()));
    });
}

void TCustomEditor::inputMethodEvent(QInputMethodEvent* Event) {
    if (!FCommon) return;
    Event->accept();
    ReportErrors("Editors", "TCustomEditor.WMImeComposition", this, [&] { PaneInputMethod(this, Event); });
}

// ---- editor control panes: the lone pane's forms of the hooks ----

void TCustomEditor::DrawBookMarkA(QStringView Text, int32_t First, int32_t Last, int32_t CharX, int64_t Line,
                                  bool Show) {
    ::DrawBookMarkA(this, Text, First, Last, CharX, Line, Show);
}
void TCustomEditor::DrawHScaleFocus(bool Move) { ::DrawHScaleFocus(this, Move); }
// The pane draws the border into its own image: there is nothing to take before drawing.
void TCustomEditor::DrawLine_FieldBorder_Start(int32_t) {}
void TCustomEditor::DrawLine_FieldBorder_Stop() { ::DrawLine_FieldBorder_Stop(this); }
void TCustomEditor::DrawLine_FieldBorder(int32_t X) { ::DrawLine_FieldBorder(this, X); }
void TCustomEditor::DrawSerialLinesA(TColor FontColor, TColor BackColor, TFontStyles FontStyle, bool Selected,
                                     int64_t StartLine, int64_t StopLine) {
    ::DrawSerialLinesA(this, FontColor, BackColor, FontStyle, Selected, StartLine, StopLine);
}
void TCustomEditor::DrawVScaleFocus() { ::DrawVScaleFocus(this); }
void TCustomEditor::Invalid(int32_t X1, int32_t X2, int64_t Line1, int64_t Line2) {
    ::Invalid(this, X1, X2, Line1, Line2);
}
void TCustomEditor::RectFill(int32_t X1, int32_t X2, int64_t Y1, int64_t Y2) { ::RectFill(this, X1, X2, Y1, Y2); }
void TCustomEditor::SetFontBrushColor(TColor FontColor, TColor BackColor, TFontStyles FontStyle) {
    ::SetFontBrushColor(this, FontColor, BackColor, FontStyle);
}
void TCustomEditor::DrawHorzLineCursorA(bool DoDraw, bool Power) { ::DrawHorzLineCursorA(this, DoDraw, Power); }
void TCustomEditor::DrawVertLineCursorA(bool DoDraw, bool Power) { ::DrawVertLineCursorA(this, DoDraw, Power); }
void TCustomEditor::QWW_CurLineInvalidate(int32_t Before, int32_t After) {
    ::QWW_CurLineInvalidate(this, Before, After);
}
void TCustomEditor::QWW_Invalidate(uint8_t Kind) { ::QWW_Invalidate(this, Kind); }
void TCustomEditor::SetSelCurQuickWordWrapLine(bool AtStart) { ::SetSelCurQuickWordWrapLine(this, AtStart); }
// Pane types above 1 skip this step and leave their first visible row as it is.
void TCustomEditor::ModifyVisibleFirstInfo_AfterEdit() {
    if (FEditorType <= 1) ::SetVisibleFirstReturnCharY(this);
}
void TCustomEditor::CalcAccentRangeInfo() { ::CalcAccentRangeInfo(this); }
std::vector<TDrawLines> TCustomEditor::GetDrawLines(int64_t LineA, int64_t LineB) {
    return ::GetDrawLines(this, LineA, LineB);
}
