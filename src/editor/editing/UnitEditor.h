// TSingleEditor: a pane that erases its background before every paint. TUnitEditor: a pane of the
// editor control (TEditors); it reports its events to the control, which raises them for the whole
// control, takes part in focus, keys and mouse, records the active and the scrolled pane and, in
// multi-column mode, hands the caret from pane to pane.
// Invariant: "every pane" means the existing panes numbered 1 to the control's FWinCount, in that
// order; a pane object numbered above the count is never visited.
#pragma once

#include <QPoint>
#include <cstdint>
#include <vector>

#include "editor/store/Editors.h"

class TEditors;

class TSingleEditor : public TCustomEditor {
    Q_OBJECT
  public:
    explicit TSingleEditor(QWidget* parent = nullptr, PCommonData Shared = nullptr, uint8_t EditorType = 0);
    // Erases the background, then paints.
    void Paint() override;
};

class TUnitEditor : public TSingleEditor {
    Q_OBJECT
  public:
    // Pane EditorType (1 to 4) of AOwner; Shared is null for pane 1, which creates the record.
    TUnitEditor(TEditors* AOwner, PCommonData Shared, uint8_t EditorType);
    ~TUnitEditor() override;

    // The control holding the pane (null when it stands alone).
    TEditors* ParentControl() const;
    // FSaveCharX / FSaveCharY := the document's caret column and line.
    void SaveCurCharXY();

    // ---- events forwarded to the control ----
    void Paint() override;
    void CaretPosChanged() override;
    void ChangeLineMarks(const std::vector<int64_t>& OldLineMark,
                         const std::vector<int64_t>& NewLineMark) override;
    void ScanfReturn(const QString& ReturnStr) override;
    void GetCharReturn(char16_t ReturnChar) override;
    void ScanfFinish() override;
    void BookMarkAdded(const QString& ABookMarkID, const QString& ABookMarkName, uint32_t ABookMarkAccess,
                       double ABookMarkCreateTime, double ABookMarkAccessTime) override;
    void BookMarkDeleted(int32_t Index, bool IsSingle) override;
    void BookMarkDeletedAll() override;
    void BookMarkInserted(int32_t Index) override;
    void BookMarkSet(int32_t ABookMarkCount, int32_t ACount) override;
    void ChangeFile(bool Changed) override;
    void SelectChanged(TSelectType SelectType) override;
    void NextSearched(bool Drawed) override;
    void UndoChanged() override;
    void DiskFileUsing(const QString& FileName, TFileUsingType FileUsingType) override;
    // Asks the control only; false without one.
    bool IsDiskFileUsing(const QString& FileName) override;
    void InsertModeChanged(bool Insert) override;
    void SelectDragStarted(uint8_t AShift) override;
    void SelectDragStop() override;
    // The control gets the pane's cursor first.
    void CursorChanged(int16_t NewCursor) override;
    // The point goes to the control in the control's client coordinates.
    void RightMouseDown(TRightMouseDownType RightDown, uint8_t Shift, int32_t X, int32_t Y) override;
    // The active pane of the control on which a dragged selection started (null when none).
    TCustomEditor* WhitchSelectDragStarted() override;
    void HorzScrollWithOther(int32_t Value) override;
    void VertScrollWithOther(int64_t Value) override;
    void MoveCurCharXWithOther() override;
    void MoveCurCharYWithOther() override;
    bool DidScroll() override;
    bool DidPaint() override;
    bool IsSized() override;
    bool IsPainting() override;
    void SetMultiColumn() override;

    // ---- the active and the scrolled pane, moving between panes ----
    void SetActiveEditor() override;
    void SetScrollEditor() override;
    // The focus to the next pane, the caret where the user left that pane.
    void MoveFocusWindow() override;
    // Multi-column mode: the caret left this column, so the next or previous column takes it.
    bool MoveCurrentWindow() override;
    // A click on another pane's ruler moves the caret there (outside multi-column mode).
    bool MoveCurrentWindowByScaleClicking(TMouseDownRange ARange) override;
    // Multi-column mode: a page key moves the caret to the next or previous column.
    bool MoveCurrentPage(bool AUp) override;
    // Panes showing only space after the end of the text move to its bottom.
    void ShowAllWindowText() override;

    // ---- scrolling together, keeping panes on their text, highlight ranges and drawing in every pane ----
    void CalcMarginX() override;
    void CalcMarginY() override;
    void CalcMaxVisibleReturnCharY() override;
    int32_t CalcVScaleFigure() override;
    int32_t ChangeCurrentScrollXBy(int32_t D) override;
    int64_t ChangeCurrentScrollYBy(int32_t D) override;
    void DrawBookMarkA(QStringView Text, int32_t First, int32_t Last, int32_t CharX, int64_t Line,
                       bool Show) override;
    void DrawHScaleFocus(bool Move) override;
    void DrawLine_FieldBorder_Start(int32_t X) override;
    void DrawLine_FieldBorder_Stop() override;
    void DrawLine_FieldBorder(int32_t X) override;
    void DrawSerialLinesA(TColor FontColor, TColor BackColor, TFontStyles FontStyle, bool Selected,
                          int64_t StartLine, int64_t StopLine) override;
    void DrawVScaleFocus() override;
    void ExcludeClipEditRect() override;
    void HScrolled() override;
    void Invalid(int32_t X1, int32_t X2, int64_t Line1, int64_t Line2) override;
    void ModifyVisibleFirstInfoB(int32_t MassIndex, int32_t Lines, int32_t Kind, int32_t Chars,
                                 int32_t Returns) override;
    void RectFill(int32_t X1, int32_t X2, int64_t Y1, int64_t Y2) override;
    void ResetDidSetVisibleFirstInfo(bool Value) override;
    void ResetFollowing() override;
    void Scroll(const QRect& ARect, int32_t DX, int64_t DY) override;
    void SetCurQuickWordWrapLine(int32_t Value) override;
    void SetPreQuickWordWrapLine(int32_t Value) override;
    void SetVScaleInfo(int32_t Figure) override;
    void VScaleVisibleFirstLine_Invalidate() override;
    void SetSelCurQuickWordWrapLine(bool AtStart) override;
    void VScrolled() override;
    bool CanScrollUp() override;
    bool CanVScroll(int64_t& NewScrollY, int64_t& OldScrollY) override;
    std::vector<TDrawLines> GetDrawLines(int64_t LineA, int64_t LineB) override;
    void CalcAccentRangeInfo() override;
    void DrawHorzLineCursorA(bool DoDraw, bool Power) override;
    void DrawVertLineCursorA(bool DoDraw, bool Power) override;
    void InvalidateEditRect() override;
    void PartialInvalidate(int32_t X1, int32_t X2, int64_t Line1, int64_t Line2) override;
    void QWW_CurLineInvalidate(int32_t Before, int32_t After) override;
    void QWW_Invalidate(uint8_t Kind) override;
    void ModifyVisibleFirstLines() override;
    void ModifyVisibleFirstCharIndex(int64_t ACharIndex, int64_t ACharCount, int32_t ASearchStrLen,
                                     int32_t AReplaceStrLen, int32_t AModify) override;
    void ModifyVisibleFirstInfo_AfterEdit() override;
    void ModifyVisibleFirstInfo(int64_t ALine, int64_t AChangeLine, int64_t AReturnCharY,
                                int64_t AReturnLine) override;
    void SelectClipEditRect() override;
    void SetFontBrushColor(TColor FontColor, TColor BackColor, TFontStyles FontStyle) override;
    void VScaleInvalidate(int64_t Line1, int64_t Line2) override;

    // The caret column and line this pane had at its last key or mouse release.
    int32_t FSaveCharX = 0;
    int64_t FSaveCharY = 0;

  protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void changeEvent(QEvent* Event) override;

  private:
    // Moves the caret to pane Index in multi-column mode (MoveCurrentWindow's move).
    void MoveToColumn(int32_t Index);
    // True when pane Index shows the caret line (at or after its first visible line or row).
    bool ShowsCaretLine(int32_t Index);
    bool pressed_ = false;
};
