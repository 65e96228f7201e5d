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
#include "editor/view/Editors_CharWidth.h"
#include "editor/view/Editors_LineBreak.h"
#include "editor/view/Editors_Measure.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_Walk.h"
#include "editor/view/Editors_WordBreak.h"
#include "shell/Mireza_Datas.h"

#include <utility>

TCustomEditor::TCustomEditor(QWidget* parent, PCommonData Shared, uint8_t EditorType) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The default pane font: the Japanese fixed-pitch face of the settings, as installed here.
    FFont = QFont(plat::InstalledFontName(QStringLiteral("ＭＳ ゴシック")), 12);
    setFont(FFont);
    FEditorType = EditorType;
    FParentEditor = EditorType != 0 ? qobject_cast<TEditors*>(parent) : nullptr;
    if (FEditorType == 0 || FEditorType > 4) {
        FParentEditor = nullptr;
        FEditorType = 0;
    }
    if (FEditorType < 2 || !Shared) SetCommonData();
    else FCommon = Shared;
    FCommon->C_EditorClass = ecCustomEditor;
    FCommon->C_OpenError = false;
    if (auto* box = qobject_cast<TEditors*>(FParentEditor)) box->FEditor[FEditorType] = this;
    FMarginX = FCommon->C_LeftMargin;
    if (FCommon->C_ActiveSignPos == 1 || FCommon->C_ActiveSignPos == 2) FMarginX += FCommon->C_ActiveSignThickness + 1;
    FMarginY = FScaleY + FCommon->C_TopMargin;
    if (FCommon->C_ActiveSignPos == 0 || FCommon->C_ActiveSignPos == 2) FMarginY += FCommon->C_ActiveSignThickness + 1;
    if (FCommon->C_LeftMargin == 0) ++FMarginX;
    if (FCommon->C_TopMargin == 0) ++FMarginY;
    FCursorHorzLinePos = FMarginY;
    FCursorVertLinePos = FMarginX;
    FUsualLeft = FMarginX;
    FScaleXFormat = FCommon->C_WindowOption.Contains(woVScaleThousand) ? QStringLiteral("%3.0n") : QStringLiteral("%3d");
    FVScaleFigure = FVScaleMinFigure = 3;
    if (FEditorType < 2) {
        FMarginXA = FMarginX;
        FMarginYA = FMarginY;
        FCurrentX = FFixedPosX = FMarginX;
        FCurrentY = FMarginY;
        ::InitInfos(this);
    }
    FUsing = true;
}

TCustomEditor::~TCustomEditor()
{
    FUsing = false;
    auto* box = qobject_cast<TEditors*>(FParentEditor);
    if (FCommon) {
        if (ownsCommon_) {
            if (FEditorType == 0) SaveRemainingMassInfo();
            ::DestroyA(this);
            FCommon->C_Closed = true;
            delete FCommon;
        } else {
            DeleteUnusingMassInfo();
        }
        FCommon = nullptr;
    }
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
        if (m && (m->MassInfo & MI_BIT(miChanged)) && !m->MassStr.isEmpty()) SaveMassInfo(this, m, true, true);
    }
}

void TCustomEditor::DeleteUnusingMassInfo()
{
    if (!FCommon || !FCommon->C_Lines) return;
    TCommonData& c = *FCommon;
    auto* box = qobject_cast<TEditors*>(FParentEditor);
    const std::vector<int32_t> listed = c.C_CurrentUsingStrMasses;
    for (int32_t k : listed) {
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

TCustomEditor* TCustomEditor::CurrentEditor()
{
    if (auto* box = qobject_cast<TEditors*>(FParentEditor); box && box->FActiveEditor) return box->FActiveEditor;
    return this;
}

QWidget* TCustomEditor::GetParentEditor() { return FParentEditor ? FParentEditor : this; }

void TCustomEditor::AddStrMassP(PStrMass Mass)
{
    if (!FCommon || !FCommon->C_Lines || !Mass) return;
    FCommon->C_Lines->Add(Mass);
    FCommon->C_LastLine += Mass->LineCount;
    FCommon->C_LastReturnCharY += Mass->ReturnCount;
    FCommon->C_LastCharIndex += Mass->CharCount;
}

void TCustomEditor::CaretPosChanged()
{
    if (!OnCaretPosChanged || !FCommon) return;
    TCaretPosInfo info;
    info.CharY = FCommon->C_CurCharY;
    info.ReturnCharY = FCommon->C_CurReturnCharY;
    info.CharIndex = FCommon->C_CurCharIndex;
    info.CharX = FCommon->C_CurCharX;
    info.LastLine = FCommon->C_LastLine;
    info.LastReturnCharY = FCommon->C_LastReturnCharY;
    info.LastCharIndex = FCommon->C_LastCharIndex;
    OnCaretPosChanged(this, info);
}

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

void TCustomEditor::SetTabString(const QString& Text)
{
    if (!FCommon || Text == FCommon->C_TabString) return;
    FCommon->C_TabString = Text;
    ::SetAllTabsFromStr(this, Text);
    InvalidateEditor();
}

TCharMeasurer* TCustomEditor::Measurer()
{
    if (FMeasurer) return FMeasurer;
    if (!ownMeasurer_) ownMeasurer_ = std::make_unique<TFontCharMeasurer>(FFont);
    return ownMeasurer_.get();
}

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

void TCustomEditor::RedoWordWrap()
{
    if (!FCommon || !FCommon->C_Lines || FCommon->C_Lines->Count() == 0 || !FCommon->C_NeedRedoWordWrap) return;
    FCommon->C_NeedRedoWordWrap = false;
    DoWordWrap(FCommon->C_WordWrap);
}

void TCustomEditor::DoWordWrap(bool IsWordWrap)
{
    // The stored word wrap rebuilds the rows of every block; until it exists only the owner learns of it.
    WordWrapped(IsWordWrap);
}

void TCustomEditor::DoWordWrap_Type(uint8_t DoType)
{
    HandleAllocate();
    TCommonData& c = *FCommon;
    if (DoType == 3 && MirezaDatas().WordWrapModeChanged) {
        MirezaDatas().WordWrapModeChanged = false;
        DoWordWrap(false);
        Delay(100);
    }
    if (DoType == 1) c.C_ShowOption.Include(soWordWrap_WindowWidth);
    else if (DoType == 2 || DoType == 3) c.C_ShowOption.Exclude(soWordWrap_WindowWidth);
    c.C_WordWrap_WindowWidth = DoType == 1;
    DoWordWrap(DoType != 4);
    c.C_WordWrap_WindowWidth = false;
}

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
        const int pane = Font.pointSize() > 0 ? Font.pointSize() : 10;
        const bool bitmap = name.compare(QStringLiteral("FixedSys"), Qt::CaseInsensitive) == 0 ||
                            name.compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0;
        if (FCommon->C_VScaleFont) FCommon->C_VScaleFont->setPointSize(bitmap ? 13 : pane);
        if (FCommon->C_HScaleFont) FCommon->C_HScaleFont->setPointSize(bitmap ? 11 : std::max(1, pane - 2));
    }
    if (FEditorType == 0) FCommon->C_FontChanged = false;
}

void TCustomEditor::SetFonts()
{
    SetCharSize(false);
    if (FCommon->C_FontChanged) SetImeFont();
    FFixedPosX = FCurrentX;
    FCommon->C_CSV_FixedField = FCommon->C_CSV_CurrentField;
    InvalidateEditor();
}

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
    CalcMarginX();
    CalcMarginY();
    InvalidateEditor();
}

void TCustomEditor::SetShowVScale(bool Value)
{
    if (Value == FShowVScale) return;
    FShowVScale = Value;
    CalcMarginX();
    CalcMarginY();
    InvalidateEditor();
}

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
    // Display-line numbering; the logical-line forms come with the line-number ruler.
    FMaxVisibleReturnCharY = FVisibleLastLine;
}

void TCustomEditor::SetVScaleWidth()
{
    TCommonData& c = *FCommon;
    int32_t extra = 8;
    for (int i = fcVScaleFont; i <= fcVScaleEditedFocusFont; ++i)
        if (c.C_DefinedFontStyles[size_t(i)] & 2) extra = c.C_CharHeight / 3 + 8;
    const QFont f = c.C_VScaleFont ? *c.C_VScaleFont : FFont;
    SetScaleX(extra + FVScaleFigure * int32_t(QFontMetrics(f).averageCharWidth()));
}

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
    const TFontStyles st = c.C_DefinedFontStyles[fcVScaleEditedFocusFont];
    f.setBold(st & 1);
    f.setItalic(st & 2);
    return int32_t(QFontMetrics(f).horizontalAdvance(text)) + 6;
}

int32_t TCustomEditor::GetVScaleWidth_LastLine()
{
    return GetVScaleWidth_Line(FCommon->C_LastLine, FCommon->C_LastReturnCharY);
}

int32_t TCustomEditor::GetClientWidth_LastLine()
{
    return FClientWidth - GetVScaleWidth_LastLine() - GetLeftMargin();
}

int32_t TCustomEditor::GetWordWrapLength_WindowWidth() { return ::GetWordWrapLength_WindowWidth(this); }

void TCustomEditor::CalcClientWidth_WordWrap()
{
    SetWordWrapLength_Win(GetWordWrapLength_WindowWidth());
    SetWordWrapLength(FCommon->C_WordWrapLength_Win);
}

void TCustomEditor::CalcFixedWidth_WordWrap() { SetWordWrapLength(FCommon->C_WordWrapLength_Fix); }

void TCustomEditor::SetWordWrapLength(int32_t Value)
{
    FCommon->C_WordWrapLength = Value;
    FCommon->C_WordWrapPos = Value * FCommon->C_SpaceCharWidth;
}

void TCustomEditor::SetWordWrapLength_Win(int32_t Value) { FCommon->C_WordWrapLength_Win = Value; }

int32_t TCustomEditor::GetWordWrapLengthEx() const
{
    return FCommon->C_ShowOption.Contains(soWordWrap_WindowWidth) ? FCommon->C_WordWrapLength_Win
                                                                   : FCommon->C_WordWrapLength_Fix;
}

void TCustomEditor::CalcMarginX()
{
    TCommonData& c = *FCommon;
    const int32_t old = FMarginX;
    FMarginX = (FShowVScale ? FScaleX : 0) + c.C_LeftMargin;
    if (c.C_ActiveSignPos == 1 || c.C_ActiveSignPos == 2) FMarginX += c.C_ActiveSignThickness + 1;
    if (c.C_LeftMargin == 0) ++FMarginX;
    FCurrentX += FMarginX - old;
    FFixedPosX += FMarginX - old;
    FMarginXA = FMarginX - FCurrentScrollX;
}

void TCustomEditor::CalcMarginY()
{
    TCommonData& c = *FCommon;
    const int64_t old = FMarginY;
    FMarginY = (FShowHScale ? FScaleY : 0) + c.C_TopMargin;
    if (c.C_ActiveSignPos == 0 || c.C_ActiveSignPos == 2) FMarginY += c.C_ActiveSignThickness + 1;
    if (c.C_TopMargin == 0) ++FMarginY;
    FCurrentY += FMarginY - old;
    FMarginYA = FMarginY - FCurrentScrollY;
}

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

bool TCustomEditor::IsDiskFileUsing(const QString& FileName)
{
    return OnIsDiskFileUsing ? OnIsDiskFileUsing(this, FileName) : false;
}

int32_t TCustomEditor::GetUndoType() const
{
    if (!FCommon || FCommon->C_Undoing == FCommon->C_Redoing) return 0;  // also when both are set
    return FCommon->C_Undoing ? 1 : 2;
}

QWidget* TCustomEditor::GetEditControl()
{
    if (FParentEditor) return FParentEditor;
    if (isVisible()) return this;
    return FCommon ? FCommon->C_MDIForm : nullptr;
}

void TCustomEditor::SetStrMassLength(int32_t L)
{
    if (!FCommon || L <= 0) return;
    if (FCommon->C_LastCharIndex > 0 || FCommon->C_UndoCount > 0 || FCommon->C_RedoCount > 0) return;
    SetStrMassLengthPower(L);
}

void TCustomEditor::SetStrMassLengthPower(int32_t L)
{
    if (!FCommon || L <= 0) return;
    FCommon->C_StrMassLength = L;
    FCommon->C_MinStrMassLength = L / 2;
    FCommon->C_MaxStrMassLength = L + L / 2;
}

void TCustomEditor::SetCurLineToStrMass()
{
    if (!FCommon || !FCommon->C_CurLineChanged) return;
    ::SetCurLineStrToStrMass(this);
    ::SetCurLineInfoToStrMass(this);
    FCommon->C_CurLineChanged = false;
    MoveCurCharIndex(this, FCommon->C_CurCharIndex, FCommon->C_CurOverCharX);
}

void TCustomEditor::ClearAll()
{
    if (!FCommon || !FCommon->C_Lines) return;
    TCommonData& c = *FCommon;
    for (int32_t i = 0; i < c.C_Lines->Count(); ++i) {
        PStrMass m = c.C_Lines->Get(i);
        RemoveMassInfo(this, m);
        if (m->MassFileNameNum >= 0) SetMassFileNameNum_False(this, m->MassFileNameNum);
    }
    c.C_Lines->Clear();
    c.C_LastLine = -1;
    c.C_LastReturnCharY = -1;
    c.C_LastCharIndex = -1;
    c.C_CurCharIndex = 0;
    ::SetFileEndMark(this);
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

void TCustomEditor::ResetSelectInfo()
{
    selectExchanged_ = false;
    if (!FCommon) return;
    TCommonData& c = *FCommon;
    if (c.C_SelStartCharIndex - c.C_SelStartOverCharX < c.C_SelStopCharIndex - c.C_SelStopOverCharX ||
        (c.C_SelStartCharIndex - c.C_SelStartOverCharX == c.C_SelStopCharIndex - c.C_SelStopOverCharX &&
         c.C_SelStartCharX <= c.C_SelStopCharX))
        return;
    std::swap(c.C_SelStartX, c.C_SelStopX);
    std::swap(c.C_SelStartCharX, c.C_SelStopCharX);
    std::swap(c.C_SelStartOverCharX, c.C_SelStopOverCharX);
    std::swap(c.C_SelStartCharY, c.C_SelStopCharY);
    std::swap(c.C_SelStartCharIndex, c.C_SelStopCharIndex);
    std::swap(c.C_SelStartReturnCharY, c.C_SelStopReturnCharY);
    std::swap(c.C_SelStartMassIndex, c.C_SelStopMassIndex);
    std::swap(c.C_SelStartMassCharIndex, c.C_SelStopMassCharIndex);
    std::swap(c.C_SelStartMassCharIndexA, c.C_SelStopMassCharIndexA);
    std::swap(c.C_SelStartMassLine, c.C_SelStopMassLine);
    std::swap(c.C_SelStartMassReturnCharY, c.C_SelStopMassReturnCharY);
    selectExchanged_ = true;
}

void TCustomEditor::RestoreSelectInfo()
{
    if (!selectExchanged_ || !FCommon) return;
    // Exchanging again undoes the exchange.
    selectExchanged_ = false;
    TCommonData& c = *FCommon;
    std::swap(c.C_SelStartX, c.C_SelStopX);
    std::swap(c.C_SelStartCharX, c.C_SelStopCharX);
    std::swap(c.C_SelStartOverCharX, c.C_SelStopOverCharX);
    std::swap(c.C_SelStartCharY, c.C_SelStopCharY);
    std::swap(c.C_SelStartCharIndex, c.C_SelStopCharIndex);
    std::swap(c.C_SelStartReturnCharY, c.C_SelStopReturnCharY);
    std::swap(c.C_SelStartMassIndex, c.C_SelStopMassIndex);
    std::swap(c.C_SelStartMassCharIndex, c.C_SelStopMassCharIndex);
    std::swap(c.C_SelStartMassCharIndexA, c.C_SelStopMassCharIndexA);
    std::swap(c.C_SelStartMassLine, c.C_SelStopMassLine);
    std::swap(c.C_SelStartMassReturnCharY, c.C_SelStopMassReturnCharY);
}

void TCustomEditor::SaveFile(TCharacterCodeType CharCode, int32_t LineEndCodeSet, uint8_t CtrlCodeSet,
                             const QString& FileName, int64_t SaveFileSize, bool Divided, bool DoChangeFileName)
{
    ::SaveFile(this, CharCode, LineEndCodeSet, CtrlCodeSet, FileName, SaveFileSize, Divided, DoChangeFileName);
}

void TCustomEditor::SaveAsFile(TCharacterCodeType CharCode, int32_t LineEndCodeSet, uint8_t CtrlCodeSet,
                               const QString& FileName, bool DoChangeFileName)
{
    SetCurLineToStrMass();
    if (IsDiskFileUsing(FileName)) return;
    if (FCommon) FCommon->C_FileSaved = false;
    ::SaveFile(this, CharCode, LineEndCodeSet, CtrlCodeSet, FileName, GetUseSaveFileSize(this), false,
               DoChangeFileName);
}

void TCustomEditor::SaveDividedFile(TCharacterCodeType CharCode, int32_t LineEndCodeSet, uint8_t CtrlCodeSet,
                                    const QString& FileName, int64_t FileSize, bool DoChangeFileName)
{
    SetCurLineToStrMass();
    if (IsDiskFileUsing(FileName)) return;
    if (FCommon) FCommon->C_FileSaved = false;
    struct Flag {
        Flag() { EditorsDatas().DividedSaving = true; }
        ~Flag() { EditorsDatas().DividedSaving = false; }
    } flag;
    ::SaveFile(this, CharCode, LineEndCodeSet, CtrlCodeSet, FileName, FileSize, true, DoChangeFileName);
}

void TCustomEditor::ModifyVisibleFirstInfo(int64_t, int64_t, int64_t, int64_t) {}

void TCustomEditor::ModifyVisibleFirstCharIndex(int64_t, int64_t, int32_t, int32_t, int32_t)
{
    // A single pane only moves its bookmarks, which the view keeps; the multi-pane control moves
    // its panes' first-visible indexes.
}

void TCustomEditor::ChangeFile(bool Changed)
{
    if (OnFileChanged) OnFileChanged(this, Changed);
}

void TCustomEditor::UndoChanged()
{
    if (OnUndoChanged && FCommon && !FCommon->C_IsReadOnly) OnUndoChanged(this);
}

void TEditors::SaveWindow()
{
    if (!FActiveEditor || !FActiveEditor->FCommon) return;
    FRestoreWindow.ScrollX[0] = FActiveEditor->FCurrentScrollX;
    FRestoreWindow.ScrollY[0] = FActiveEditor->FCurrentScrollY;
    FRestoreWindow.AWidth = width();
    FRestoreWindow.AHeight = height();
    FRestoreWindow.CharX = FActiveEditor->FCommon->C_CurCharX;
    FRestoreWindow.CharY = FActiveEditor->FCommon->C_CurCharY;
    FRestoreWindow.FocusIndex = 1;
}

void TEditors::SetLineSpace(uint16_t Space)
{
    if (FActiveEditor && FActiveEditor->FCommon) FActiveEditor->FCommon->C_LineSpace = Space;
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
