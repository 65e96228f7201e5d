// TEditors: the editor control. It holds up to four panes (TUnitEditor) over one document: pane 1
// creates the document record and the others share it. It keeps the active pane, moves the focus
// between panes, coordinates their painting and raises one event per kind for its owner, with
// itself as Sender (the "Es" events also with the pane number).
// Invariant: pane 1 exists for the control's whole life and is freed last, after panes 4, 3 and 2,
// because it disposes of the record the others use.
#pragma once

#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "ControlsBase.h"
#include "Editors_ControlProps.h"
#include "UnitEditor.h"

class TUnitEditor;
struct TSerialFilesListInfo;

class TEditors : public TControlsBase {
    Q_OBJECT
  public:
    explicit TEditors(QWidget* parent = nullptr);
    // Frees panes 4, 3, 2, then pane 1 with the document record, then the temporary layout.
    ~TEditors() override;

    // ---- panes ----
    // Creates pane AEditorType when it does not exist (pane 1 with a new record, the others sharing it).
    void CreateUnitEditor(int32_t AEditorType);
    // Frees pane AEditorType if it exists.
    void FreeUnitEditor(int32_t AEditorType);
    // Frees the panes numbered above the pane count after the count fell.
    void FreeUnitEditors() override;
    TCustomEditor* ActiveEditor() const { return FActiveEditor; }
    uint8_t ActiveEditorType() const { return FActiveEditorType; }
    TUnitEditor* MainEditor() const { return FEditor[1]; }
    PCommonData CommonDatas() const { return FCommon; }

    // ---- focus ----
    // Makes pane Index the active, focused pane with the caret at the document's position.
    void ResetFocus(int32_t Index) override;
    // wdSingle without laying out, then the focus to pane 1.
    void ResetSingle() override;
    // After a layout chosen by name: the focus to the first pane showing the caret.
    void SetFocusDividedWindow() override;
    // The focus to the next / previous pane in reading order.
    void NextDividedWindow();
    void PriorDividedWindow();
    // Writes the active pane's line back, then focuses pane Index at its first visible character.
    void MoveDividedWindow(int32_t Index);
    // Passes a click on to the active pane.
    void Click();
    // The control's own focus handling (also called by a pane gaining or losing the focus).
    void WMSetFocus();
    void WMKillFocus();
    void SetSizeType(int32_t Value) { FSizeType = Value; }

    // ---- layout (the container's operations the control completes) ----
    bool AdjustScrollWindow() override;
    void AdjustFirstX(int32_t A, int32_t B, bool WithScrollBar) override;
    void AdjustFirstXB(int32_t A, int32_t B, bool WithScrollBar) override;
    void AdjustFirstY(int32_t A, int32_t B, bool WithScrollBar) override;
    void AdjustFirstYB(int32_t A, int32_t B, bool WithScrollBar) override;
    void AdjustScrollX(int32_t A, int32_t B) override;
    void AdjustScrollY(int32_t A, int32_t B) override;
    // Pane 1 takes the view of the focused pane.
    void AdjustSingleWindow();
    // The focus and view moves when a three-pane layout becomes the cross at once.
    void AdjustCrossFromTriple();
    // Creates the panes the new state needs, then raises the event.
    void ChangingWindowDivideState() override;
    void ChangedWindowDivideState() override;
    void CombineWindow() override;
    void RestoreWindow() override;
    void ResetScrollPos() override;
    void SetWindowDivideState(TWindowDivideState Value) override;
    int32_t GetMarginX(int32_t Index) override;
    int32_t GetMarginY(int32_t Index) override;
    void DivideWindow(TDivideWindow AState) override;
    // Raises OnWindowSaved, then records the current layout in FRestoreWindow.
    void SaveWindow() override;
    // Records the current layout in FTempRestoreWindow (allocated on first use).
    void SaveTempWindow() override;
    void ChangeWindow(bool DoAdjust) override;

    // ---- painting ----
    // Sets FErase of every existing pane up to the pane count.
    void SetErase(bool Value);
    // Marks every existing pane for a full repaint.
    void InvalidateEditors();
    // Paints at once every existing pane waiting for a paint.
    void UpdateEditors();
    // Queries over the existing panes up to the pane count.
    bool DidPaint();
    bool IsSized();
    bool IsPainting();
    // Scrolling together with other windows: DidScroll asks the owner when this document scrolls with
    // others, else CouldScroll; CouldScroll is false while a pane is in the middle of a scroll (true
    // whenever requests from other windows are ignored); CanScrollWithOther is the owner's answer.
    bool DidScroll();
    bool CouldScroll();
    bool CanScrollWithOther();

    // ---- event raisers called by the panes ----
    virtual void EsActivate(int32_t EditorNumber);
    virtual void EsDeactivate(int32_t EditorNumber);
    virtual void EsClick(int32_t EditorNumber);
    virtual void EsDblClick(int32_t EditorNumber);
    virtual void EsPreKeyDown(int32_t EditorNumber, uint16_t& Key, TShiftState Shift);
    virtual void EsKeyDown(int32_t EditorNumber, uint16_t& Key, TShiftState Shift);
    virtual void EsKeyPress(int32_t EditorNumber, char16_t& Key);
    virtual void EsKeyUp(int32_t EditorNumber, uint16_t& Key, TShiftState Shift);
    virtual void EsMouseDown(int32_t EditorNumber, int32_t Button, TShiftState Shift, int32_t X, int32_t Y);
    virtual void EsMouseMove(int32_t EditorNumber, TShiftState Shift, int32_t X, int32_t Y);
    virtual void EsMouseUp(int32_t EditorNumber, int32_t Button, TShiftState Shift, int32_t X, int32_t Y);
    virtual void EsMouseWheel(int32_t EditorNumber, TShiftState Shift, int32_t WheelDelta, QPoint& MousePos,
                              bool Handled);
    virtual void EsMouseWheelDown(int32_t EditorNumber, TShiftState Shift, QPoint& MousePos, bool Handled);
    virtual void EsMouseWheelUp(int32_t EditorNumber, TShiftState Shift, QPoint& MousePos, bool Handled);

    void ChangeFile(bool Changed);
    void SelectChanged(TSelectType ASelectType);
    void NextSearched(bool Drawed);
    // Recomputes CanUndo / CanRedo and raises OnUndoChanged (nothing in a read-only document).
    void UndoChanged();
    // True when steps may be recorded in the document.
    bool CouldUndo() const;
    void CursorChanged();
    void ScanfReturn(const QString& ReturnStr);
    void GetCharReturn(char16_t ReturnChar);
    void ScanfFinish();
    void SelectDragStarted(uint8_t AShift);
    // The control on which a dragged selection started; null when none or unassigned.
    TEditors* WhitchSelectDragStarted();
    void SelectDragStop();
    void BookMarkAdded(const QString& ABookMarkID, const QString& ABookMarkName, uint32_t ABookMarkAccess,
                       double ABookMarkCreateTime, double ABookMarkAccessTime);
    void BookMarkDeleted(int32_t Index, bool IsSingle);
    void BookMarkDeletedAll();
    void BookMarkInserted(int32_t Index);
    void BookMarkSet(int32_t ABookMarkCount, int32_t ACount);
    void DiskFileUsing(const QString& FileName, TFileUsingType FileUsingType);
    // The owner's answer whether FileName is in use; false when unassigned.
    bool IsDiskFileUsing(const QString& FileName);
    // Raises OnCaretPosChanged with the active pane's caret (computed only when assigned).
    void CaretPosChanged();
    void RightMouseDown(TRightMouseDownType RightDown, uint8_t Shift, int32_t X, int32_t Y);
    void ChangeLineMarks(const std::vector<int64_t>& OldLineMark, const std::vector<int64_t>& NewLineMark);
    void InsertModeChanged(bool Insert);
    // Info := the active pane's caret position (no event).
    void GetCaretPosInfo(TCaretPosInfo& Info);
    // Scrolling together with another window: passed to the owner with the active pane's scroll state.
    void HorzScrollWithOther(int32_t DeltaCharX);
    void VertScrollWithOther(int64_t DeltaCharY);
    void MoveCurCharXWithOther(int32_t DeltaCharX);
    void MoveCurCharYWithOther(int64_t DeltaCharY);
    // As above with the caret's move since it was last recorded (C_PreCharX / C_PreCharY).
    void MoveCurCharXWithOther();
    void MoveCurCharYWithOther();
    // Requests of the owner relayed from another window; ignored while this document refuses them.
    void HorzScrollWith(int32_t DeltaCharX, TTimerActive TimerActive, bool IncreaseScroll, bool PageScrolling);
    void VertScrollWith(int64_t DeltaCharY, TTimerActive TimerActive, bool IncreaseScroll, bool PageScrolling);
    void MoveCurCharXWith(int32_t DeltaCharX);
    void MoveCurCharYWith(int64_t DeltaCharY);
    // Switches the multi-column view to match the document, then bars, rulers, focus and paint.
    void SetMultiColumn();

    // ---- scroll bars, rulers and the layout record ----
    // Creates pane Index when missing and gives it these scroll-bar modes and rulers.
    void ChangeScrolls(int32_t Index, TUseScrollBar UseH, TUseScrollBar UseV, bool ShowH, bool ShowV);
    // The scroll bars and rulers of every pane of the current layout.
    void ChangeScrollBars();
    void SetSameScaleScrollBar(bool Value);
    void SetSameScaleScrollBarA();
    // Multi-column off, every pane at the top left, the caret at the start of the document.
    void ResetScrolls();
    // Keeps the focus and the rows of the panes consistent (multi-column view: the columns chained).
    void AdjustVertScroll();
    // Records the current layout in R (nothing while hidden or of zero size).
    void SaveWindowA(TRestoreWindow* R);
    // Re-creates the layout R (split positions scaled to the current size); DoMoveCurrent: the caret too.
    void RestoreWindowA(const TRestoreWindow* R, bool DoMoveCurrent);
    // ---- document operations (through the active pane unless said otherwise) ----
    void LoadAsFile(const QString& FileName, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                    uint8_t CtrlCodeSet, bool IsInvalidLineEndCode, int64_t AOffSet, int64_t ReadSize);
    void LoadSerialFiles(const std::vector<TSerialFilesListInfo>* SerialFiles, uint8_t CtrlCodeSet, bool IsPlural);
    void ReopenPartFile(const QString& FileName, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                        uint8_t CtrlCodeSet, bool IsInvalidLineEndCode, int64_t AOffSet, int64_t ReadSize);
    void InsertFileMenu(bool IsSerial);
    void ResetCurrent();
    // Pane 1 wraps (or unwraps) the document; Quiet leaves out the wrap's beep.
    void DoWordWrap(bool IsWordWrap, bool Quiet = false);
    void ActiveLine(int64_t ALine);
    void ActiveCharIndex(int64_t ACharIndex);
    bool MoveCurrentWindow();
    // The control when it is showing, else the program's main window.
    QWidget* GetEditControl();
    // A bookmark at the caret, created and accessed now, never accessed before.
    void AddBookMark(const QString& ABookMarkID, const QString& ABookMarkName);
    void AddBookMarks(const QString& ABookMarkID, const QString& ABookMarkName, int64_t ABookMarkPos,
                      uint32_t ABookMarkAccess, double ABookMarkCreateTime, double ABookMarkAccessTime);
    bool EmptyFile();
    void CloseFiles();
    // The last system command of the main window and of the document window.
    void MainFormSysCommand(int32_t CmdType);
    void ChildFormSysCommand(int32_t CmdType);

    // ---- fields ----
    TCustomEditor* FActiveEditor = nullptr;
    uint8_t FActiveEditorType = 1;
    PCommonData FCommon = nullptr;
    bool FEnabled = true;
    QString FImeName;
    bool FMultiColumnSetting = false, FSameScaleScrollBar = false;
    int32_t FSizeType = 0;
    int32_t FTempX = 0;
    int64_t FTempY = 0;
    int32_t FVScaleMinFigure = 3;
    TImeMode FImeMode = imDontCare;
    // The panes by number (slot 0 unused); null where no pane exists.
    std::array<TUnitEditor*, 5> FEditor{};
    bool CanUndo = false, CanRedo = false;
    TRestoreWindow FRestoreWindow;
    // The input-method state of the active pane kept while the control is not focused.
    bool FImeOpen = false;
    uint32_t FImeConversion = 0, FImeSentence = 0;

    // ---- events ----
    std::function<void(TEditors*, int32_t)> OnEsActivate, OnEsDeactivate, OnEsClick, OnEsDblClick;
    std::function<void(TEditors*, int32_t, uint16_t&, TShiftState)> OnEsPreKeyDown, OnEsKeyDown, OnEsKeyUp;
    std::function<void(TEditors*, int32_t, char16_t&)> OnEsKeyPress;
    std::function<void(TEditors*, int32_t, int32_t, TShiftState, int32_t, int32_t)> OnEsMouseDown,
        OnEsMouseUp;
    std::function<void(TEditors*, int32_t, TShiftState, int32_t, int32_t)> OnEsMouseMove;
    std::function<void(TEditors*, int32_t, TShiftState, int32_t, QPoint&, bool)> OnEsMouseWheel;
    std::function<void(TEditors*, int32_t, TShiftState, QPoint&, bool)> OnEsMouseWheelDown, OnEsMouseWheelUp;
    std::function<void(TEditors*)> OnPainted, OnMovedCursor, OnUndoChanged, OnScanfFinish,
        OnBookMarkDeleteAll, OnSelectDragStop;
    std::function<void(TEditors*, TCaretPosInfo&)> OnCaretPosChanged;
    std::function<void(TEditors*, TRightMouseDownType, uint8_t, int32_t, int32_t)> OnRightMouseDown;
    std::function<void(TEditors*, const std::vector<int64_t>&, const std::vector<int64_t>&)>
        OnLineMarkChanged;
    std::function<void(TEditors*, bool)> OnInsertModeChanged, OnFileChanged, OnNextSearched;
    // Raised with the pane that wrapped the text.
    std::function<void(TCustomEditor*, bool)> OnWordWrapped;
    std::function<void(TEditors*, TSelectType)> OnSelectChanged;
    std::function<void(TEditors*, int16_t)> OnCursorChanged;
    std::function<void(TEditors*, const QString&)> OnScanfReturn;
    std::function<void(TEditors*, char16_t)> OnGetCharReturn;
    std::function<void(TEditors*, const QString&, const QString&, uint32_t, double, double)> OnBookMarkAdd;
    std::function<void(TEditors*, int32_t, bool)> OnBookMarkDelete;
    std::function<void(TEditors*, int32_t)> OnBookMarkInsert;
    std::function<void(TEditors*, int32_t, int32_t)> OnBookMarkSet;
    std::function<void(TEditors*, const QString&, TFileUsingType)> OnDiskFileUsing;
    std::function<void(TEditors*, const QString&, bool&)> OnIsDiskFileUsing;
    std::function<void(TEditors*, uint8_t)> OnSelectDragStarted;
    std::function<TEditors*(TEditors*)> OnWhitchSelectDragStarted;
    std::function<bool(TEditors*)> OnCanScrollWithOther;
    std::function<void(TEditors*, int32_t, TTimerActive, bool, bool)> OnHorzScrollWithOther;
    std::function<void(TEditors*, int64_t, TTimerActive, bool, bool)> OnVertScrollWithOther;
    std::function<void(TEditors*, int32_t)> OnMoveCurCharXWithOther;
    std::function<void(TEditors*, int64_t)> OnMoveCurCharYWithOther;

    // ---- properties ----
    EDITORS_CONTROL_PROPERTIES

  protected:
    void paintEvent(QPaintEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void changeEvent(QEvent* Event) override;
};
