// TCustomEditor: one editor pane. A stand-alone pane or pane 1 of an editor control creates the
// document record and frees it; panes 2 to 4 share pane 1's record. The pane keeps its own view
// state (margins, visible range, scroll offsets); the document's state lives in the record. Most
// methods only forward to the procedure of the same name that takes the pane first.
// Invariant: FCommon of every pane of a control is the one record its first pane created.
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "Editors_Types.h"

class TEditProgressForm;
class TEditors;
class TCharMeasurer;
class TDrawSurface;
class TFontCharMeasurer;
class QScrollBar;
class QTimer;
struct TCharPos;
enum TFileType : uint8_t;
struct TDrawLines;
struct TSerialFilesListInfo;

// The kind of area a right press hit, passed with OnRightMouseDown.
enum TRightMouseDownType : uint8_t {
    rmdNone, rmdCorner, rmdHScale, rmdHScale_Ruler, rmdHScale_CSV_Header, rmdVScale, rmdEdit, rmdSelect, rmdEmpty
};
enum TBorderStyle : uint8_t { bsNone, bsSingle };
enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TTimerActive : uint8_t { taNone, taHorz, taVert };

// The dispatch's shift state of a mouse event's modifiers and buttons, and the button's number
// (1 left, 2 right, 3 middle, 0 other).
TShiftState MouseShiftStateOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);
int32_t ButtonNumber(Qt::MouseButton Button);

// The caret's place as the status bar shows it: numbers from 1 unless the ruler counts from 0.
struct TCaretPosInfo {
    int32_t ScaleIndex = 0, Index = 0, WrapIndex = 0, PageLine = 0, PageNum = 0;
    int64_t Line = 0, ReturnLine = 0, Page = 0, CharIndex = 0, TotalChars = 0, TotalLine = 0, TotalReturn = 0;
    uint16_t CurWChar = 0, NextWChar = 0;
};

// The pane layout of one editor control, stored byte for byte (104 bytes) in a document's state.
struct TRestoreWindow {
    int32_t ScrollX[4] = {};
    int64_t ScrollY[4] = {};
    uint16_t VScaleFigure[4] = {};
    int32_t AWidth = 0, AHeight = 0, SplitPosX = 0, SplitPosXB = 0, SplitPosY = 0, SplitPosYB = 0;
    uint8_t State = 0;  // TWindowDivideState ordinal
    int32_t CharX = 0;
    int64_t CharY = 0;
    int32_t FocusIndex = 1;
    uint8_t AWindowDivideState = 0;
};

// Quick word wrap: one computed display row of a pane's row table. It names its characters by
// block and position, never by a pointer into a block's text (blocks are merged and dropped).
struct TQuickWordWrapLineData {
    int64_t qwwReturnLine = 0;   // the logical line of the row
    int32_t qwwWordWrapLine = 0; // the row's number within its logical line, from 0
    int32_t qwwMassIndex = -1;   // the block holding the row's characters; -1 for a filler row
    int32_t qwwStrIndex = 0;     // position (from 1) of the row's first character in the block's text
    int32_t qwwLineTopIndex = 0; // offset of the row's first character from its logical line's start
    int32_t qwwLineLen = 0;      // characters of the row, its line end included
};

class TCustomEditor : public QWidget {
    Q_OBJECT
public:
    // A stand-alone pane (EditorType 0, or above 4) or pane 1 creates, fills and owns a record with
    // the end-sentinel block; panes 2 to 4 (parent: their editor control) share the record given.
    explicit TCustomEditor(QWidget* parent = nullptr, PCommonData Shared = nullptr, uint8_t EditorType = 0);
    // Frees the record when this pane created it; panes 2 to 4 release the blocks only they used.
    ~TCustomEditor() override;

    // Allocates the record of a first pane, fills it and gives it the end-sentinel block.
    void SetCommonData();
    // Tells the pane's owner that FileName is being written or read (OnDiskFileUsing).
    virtual void DiskFileUsing(const QString& FileName, TFileUsingType FileUsingType);
    // True when the pane's owner reports FileName in use (OnIsDiskFileUsing); false without one.
    virtual bool IsDiskFileUsing(const QString& FileName);
    // 1 while an undo replays, 2 while a redo replays, else 0.
    int32_t GetUndoType() const;
    // The control on which messages and the progress window are centred.
    QWidget* GetEditControl();
    // The document's save size setting (MB).
    int32_t GetSaveFileSize() const { return FCommon ? FCommon->C_SaveFileSize : 0; }
    // Sets the block length L only while the document is empty and has no undo or redo steps.
    void SetStrMassLength(int32_t L);
    // Sets the block length L (> 0) with minimum L div 2 and maximum L + L div 2.
    void SetStrMassLengthPower(int32_t L);
    // Writes the current-line buffer back into its block when it changed, clears the mark and places
    // the caret again at its column and row.
    void SetCurLineToStrMass();
    // Empties the document: its blocks and swap files go, the end-sentinel block stays.
    void ClearAll();
    // The character's vertical offsets in its line from the line spacing and placement; the caret follows.
    void ChangeCharVertPos();
    // Orders the selection so that its start precedes its stop, noting whether the ends were exchanged.
    void ResetSelectInfo();
    // Exchanges the selection's ends back when ResetSelectInfo exchanged them.
    void RestoreSelectInfo();
    // The savers of the same names (the store's routines with this pane).
    void SaveFile(TCharacterCodeType CharCode, int32_t LineEndCodeSet, uint8_t CtrlCodeSet, const QString& FileName,
                  int64_t SaveFileSize, bool Divided, bool DoChangeFileName);
    // Writes the document to FileName as one file; C_FileSaved reports success.
    void SaveAsFile(TCharacterCodeType CharCode, int32_t LineEndCodeSet, uint8_t CtrlCodeSet, const QString& FileName,
                    bool DoChangeFileName);
    // Writes the document as numbered pieces of at most FileSize bytes; C_FileSaved reports success.
    void SaveDividedFile(TCharacterCodeType CharCode, int32_t LineEndCodeSet, uint8_t CtrlCodeSet,
                         const QString& FileName, int64_t FileSize, bool DoChangeFileName);
    // The file operations of the same names (reading, the work folder's state, the save and
    // insert commands).
    void LoadAsFile(const QString& FileName, TCharacterCodeType CharCode, int64_t ReadSize, int64_t AOffSet,
                    bool IsInvalidLineEndCode, uint8_t CtrlCodeSet, int32_t LineEndCodeSet);
    void LoadAsFile_Single(const QString& FileName, TCharacterCodeType CharCode, bool IsInvalidLineEndCode,
                           uint8_t CtrlCodeSet, int32_t LineEndCodeSet);
    void LoadSerialFiles(const std::vector<TSerialFilesListInfo>* SerialFiles, uint8_t CtrlCodeSet, bool IsPlural);
    void NewFile();
    bool WorkFilesExists();
    int64_t SaveAsFileSel(bool More, bool Divided, uint8_t CtrlCodeSet, int32_t LineEndCodeSet,
                          TCharacterCodeType CharCode, const QString& FileName);
    bool SaveAs(const QString& FileName);
    bool SaveMenu();
    bool SaveAsMenu();
    void InsertFileMenu(bool IsSerial);
    void InsertFile(const QString& FileName, TCharacterCodeType CharCode, bool IsSerial, uint8_t CtrlCodeSet,
                    int32_t LineEndCodeSet);
    // Recomputes both margins after the document changed length (the line-number ruler) and repaints.
    void ScaleChanged();

    // Store routines of the same names.
    bool DoLoadMassInfo(int32_t Index);
    void DeleteMassInfo(PStrMass Mass);
    void SetFileEndMark();
    bool LoadAllFile(const QString& FileName, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                     uint8_t CtrlCodeSet, bool IsInvalidLineEndCode, int64_t StartPos, int64_t ReadSize,
                     bool ShowProgress, TEditProgressForm* ProgressForm);

    // Block restructuring, edits inside blocks, state files and repeated lines: the store's
    // routines of the same names with this pane.
    int32_t ModifyStrMass(int32_t& AMassIndex, int64_t& PreLen, int32_t StartIndex, int32_t TotalIndex,
                          int64_t TotalMass, bool DoShow, TEditProgressForm* AProgress);
    void ModifyStrMassSerial(int32_t FromMassIndex, int32_t ToMassIndex);
    void ModifyLastStrMass();
    void ModifyCurStrMass();
    void MoveStrMassEndLineToNext(int32_t Index, int32_t N);
    void MoveStrMassTopLineToPrior(int32_t Index, int32_t N);
    virtual void ModifyVisibleFirstInfoB(int32_t MassIndex, int32_t Lines, int32_t Kind, int32_t Chars,
                                         int32_t Returns);
    void InsertStrToMass(const QString& Text, int64_t ACharIndex, int32_t MassIndex, int32_t LinePos, int32_t Pos);
    void InsertLinesToMass(const QString& Text, int64_t ACharIndex, int32_t MassIndex, int32_t LinePos, int32_t Pos);
    void OverWriteCurStrToMass(const QString& Text, int64_t ACharIndex, int32_t MassIndex, int32_t Pos);
    void DeleteStr(int64_t ACharIndex, int32_t MassIndex, int32_t LinePos, int32_t Return, int32_t Top, int32_t X,
                   int32_t Count);
    void DeleteSerial(int64_t ACharIndex, int32_t StartMassIndex, int32_t StartLinePos, int32_t StartReturn,
                      int32_t StartTop, int32_t StartX, int32_t StopMassIndex, int32_t StopLinePos, int32_t StopReturn,
                      int32_t StopTop, int32_t StopX);
    void SetCurLineStrToStrMass();
    void SetCurLineInfoToStrMass();
    char16_t GetCurChar();
    char16_t GetPreChar();
    uint32_t GetCurChar2();
    uint32_t GetPreChar2();
    void GetCurString(int32_t Count, QString& S);
    // Up to ACount characters of the current line from the caret on (a proposed bookmark name).
    QString GetCurPosWord(int32_t ACount);
    void GetPreString(int32_t Count, QString& S);
    void GetIndent(QString& S);
    int64_t InvalidStartCharY(int64_t CharY);
    void SaveListInfo();
    bool LoadListInfo(TEditors* AEditors);
    void SaveListInfo_SearchInfo(const QString& ADir);
    bool LoadListInfo_SearchInfo(const QString& ADir);
    void LoadBefore();
    void LoadAfter(int16_t ACursor);
    void DeleteRepeatedSameLines(bool SkipReturn);
    // Character conversion, line-top indents and trailing blanks: the editing routines of the same
    // names with this pane.
    void ChangeCharType(TChangeCharType AChangeType, TChangeChars AChangeSet);
    void DoChangeCharType(TChangeCharType AChangeType, TChangeChars AChangeSet, int64_t Start, int64_t Stop);
    void UndoChangeCharType(TSelectType SelectType, TChangeChars AChangeSet, int64_t First, int64_t Last,
                            TUndoFileInfo2 LineUse, TUndoFileInfo2 Records);
    void RedoChangeCharType(TSelectType SelectType, TChangeChars AChangeSet, int64_t First, int64_t Last,
                            TUndoFileInfo2 LineUse, TUndoFileInfo2 Records);
    void InsertTabToLineTop(bool InsertTab);
    void InsertTabToLineTopA(TSelectType SelectType, bool InsertTab, int64_t First, int64_t Last);
    void UndoInsertTabToLineTop(bool InsertTab, int64_t First, int64_t Last);
    void DeleteTabFromLineTop(bool DeleteTab);
    void DeleteTabFromLineTopA(TSelectType SelectType, bool DeleteTab, int64_t First, int64_t Last);
    void UndoDeleteTabFromLineTop(bool DeleteTab, const TUndoFileInfo2& LineUse, int64_t First, int64_t Last);
    void DeleteLineEndSpaceTabs(bool After);
    void DeleteLastEmptyLines();
    void UndoDeleteSpaceTabs(int32_t PartIndex, int64_t ACharIndex, int64_t BCharIndex, int64_t PartPos,
                             int64_t DataCount);
    void ReDeleteSpaceTabs(int32_t PartIndex, int64_t ACharIndex, int64_t BCharIndex, int64_t PartPos,
                           int64_t DataCount);

    // Re-anchors the pane's first visible line after lines moved between blocks (the view's task;
    // a pane without a view keeps its fields as the store's fix-ups left them).
    virtual void ModifyVisibleFirstInfo(int64_t ALine, int64_t AChangeLine, int64_t AReturnCharY, int64_t AReturnLine);
    // Told after ACharCount characters were inserted (negative: deleted) at document index ACharIndex.
    virtual void ModifyVisibleFirstCharIndex(int64_t ACharIndex, int64_t ACharCount, int32_t ASearchStrLen,
                                             int32_t AReplaceStrLen, int32_t AModify);
    // Tells the pane's owner that the document became changed (or clean again).
    virtual void ChangeFile(bool Changed);
    // Tells the pane's owner that the undo state changed.
    virtual void UndoChanged();

    PCommonData FCommon = nullptr;
    // The pane's first and last visible blocks and the first visible line's place in its block.
    int32_t FVisibleFirstMassIndex = 0, FVisibleLastMassIndex = 0;
    int64_t FVisibleFirstMassTopLine = 0, FVisibleFirstMassTopReturnCharY = 0, FVisibleFirstMassTopCharIndex = 0;
    int32_t FVisibleFirstMassLine = 0, FVisibleFirstMassReturnCharY = 0, FVisibleFirstMassCharIndex = 1,
            FVisibleFirstLineTopMassLine = 0, FVisibleFirstLineTopMassCharIndex = 1;
    // Scroll offsets and quick-wrap view state kept in the document's state files.
    int32_t FCurrentScrollX = 0;
    int64_t FCurrentScrollY = 0;
    int64_t FFirstQuickWordWrapReturnCharY = 0;
    int32_t FVisibleFirstQuickWordWrapLine = 0, FCurQuickWordWrapLine = 0;
    bool FReOpen = false, FHScrolling = false, FVScrolling = false;
    uint8_t FEditorType = 0;  // 0 stand-alone, 1 to 4 the pane's number in its editor control
    QWidget* FParentEditor = nullptr;  // the editor control, when the pane is inside one
    QFont FFont;
    int16_t FCursor = 0;
    bool FScaleXWidthChanged = false;
    std::function<void(TCustomEditor*, const QString&, TFileUsingType)> OnDiskFileUsing;
    std::function<bool(TCustomEditor*, const QString&)> OnIsDiskFileUsing;

    // Pane services the journal recorders call; the editing floor's panes override the virtual ones.
    // True when the document may record steps: eoCanUndo is on and no undo or redo replays.
    bool CouldUndo() const
    {
        return FCommon && FCommon->C_EditOption.Contains(eoCanUndo) && !FCommon->C_Undoing && !FCommon->C_Redoing;
    }
    // Notes whether text is selected for the search object and tells the owner (OnSelectChanged).
    virtual void SelectChanged(TSelectType SelectType);
    // The last edited pair := the caret pair.
    void SetLastEditedPos()
    {
        FCommon->C_LastEditedCharIndex = FCommon->C_CurCharIndex;
        FCommon->C_LastEditedOverCharX = FCommon->C_CurOverCharX;
    }
    // The last edit position := the caret pair, unless a selection is dragged or being made, the pane
    // is read-only or no step would be recorded.
    void SetLastEditInfo()
    {
        if (!FCommon || FCommon->C_CanSelectDrop || FCommon->C_Selecting || FCommon->C_IsReadOnly || !CouldUndo())
            return;
        FCommon->C_LastEditCharIndex = FCommon->C_CurCharIndex;
        FCommon->C_LastEditOverCharX = FCommon->C_CurOverCharX;
    }
    // Marks the ruler strip of two display lines (either order, -1: the end); the active pane of a
    // control repeats it on the other panes.
    virtual void VScaleInvalidate(int64_t Line1, int64_t Line2);
    // Marks part X1 .. X2 of two display lines (either order) for a repaint; repeated like the above.
    virtual void PartialInvalidate(int32_t X1, int32_t X2, int64_t Line1, int64_t Line2);
    // Marks the ruler strip of the first visible line during a vertical scroll.
    virtual void VScaleVisibleFirstLine_Invalidate();
    // Marks every pane of the editor control (this pane alone outside one) for a full repaint.
    void InvalidateEditors();
    // Adds Rect to the pane's dirty region (nothing while the pane is not showing); Erase: the paint erases
    // first.
    void InvalidateAddRect(const QRect& Rect, bool Erase);
    // Marks the text area with the rulers.
    void InvalidateFullEditRect();
    // The repaint after an edit (DoInvalidate), then long-range highlighting is due again when in use.
    void Finalize_Invalid(int64_t StartCharY, int64_t StopCharY, int64_t ALastLine, int64_t AReturnCharY,
                          int64_t AReturnLine);
    // Paints every pane of the control (this pane outside one) at once.
    void UpdateEditors();
    // Reloads the caret line's flag byte after its flags changed (C_PreInfo keeps the old one).
    void SetCurInfo();
    // Removes all bookmarks of the document.
    void ClearBookMark();
    // Tells the owner that all bookmarks went (OnBookMarkDeleteAll).
    virtual void BookMarkDeletedAll()
    {
        if (OnBookMarkDeleteAll) OnBookMarkDeleteAll(this);
    }
    std::function<void(TCustomEditor*)> OnUndoChanged, OnBookMarkDeleteAll;
    std::function<void(TCustomEditor*, bool)> OnFileChanged;
    std::function<void(TCustomEditor*, TSelectType)> OnSelectChanged;

    // ---- links and events ----
    // The active pane of the editor control, or this pane when it stands alone.
    TCustomEditor* CurrentEditor();
    // The editor control, or this pane when it stands alone.
    QWidget* GetParentEditor();
    // True when this pane created the record and frees it.
    bool OwnsCommon() const { return ownsCommon_; }
    // The event raisers: each calls its handler when one is assigned (the editor control's panes
    // override them to reach the control).
    virtual void CaretPosChanged();
    virtual void NextSearched(bool Drawed);
    virtual void RightMouseDown(TRightMouseDownType RightDown, uint8_t Shift, int32_t X, int32_t Y);
    virtual void ChangeLineMarks(const std::vector<int64_t>& OldLineMark, const std::vector<int64_t>& NewLineMark);
    virtual void InsertModeChanged(bool Insert);
    virtual void CursorChanged(int16_t NewCursor);
    virtual void ScanfReturn(const QString& ReturnStr);
    virtual void GetCharReturn(char16_t ReturnChar);
    virtual void ScanfFinish();
    virtual void BookMarkAdded(const QString& ABookMarkID, const QString& ABookMarkName, uint32_t ABookMarkAccess,
                               double ABookMarkCreateTime, double ABookMarkAccessTime);
    virtual void BookMarkDeleted(int32_t Index, bool IsSingle);
    virtual void BookMarkInserted(int32_t Index);
    virtual void BookMarkSet(int32_t ABookMarkCount, int32_t ACount);
    // Tells the owner that the text was wrapped (true) or unwrapped.
    virtual void WordWrapped(bool IsWordWrapped);
    // Operations a multi-pane control gives meaning to; a stand-alone pane does nothing.
    virtual void SetMultiColumn() {}
    virtual void SelectDragStarted(uint8_t) {}
    virtual void SelectDragStop() {}
    virtual void ShowAllWindowText() {}
    virtual void MoveFocusWindow() {}
    virtual void MoveCurCharXWithOther() {}
    virtual void MoveCurCharYWithOther() {}
    virtual TCustomEditor* WhitchSelectDragStarted() { return nullptr; }
    std::function<void(TCustomEditor*)> OnActivate, OnDeactivate, OnScanfFinish;
    std::function<void(TCustomEditor*, bool)> OnNextSearched, OnInsertModeChanged, OnWordWrapped;
    std::function<void(TCustomEditor*, const TCaretPosInfo&)> OnCaretPosChanged;
    std::function<void(TCustomEditor*, TRightMouseDownType, uint8_t, int32_t, int32_t)> OnRightMouseDown;
    std::function<void(TCustomEditor*, const std::vector<int64_t>&, const std::vector<int64_t>&)> OnLineMarkChanged;
    std::function<void(TCustomEditor*, int16_t)> OnCursorChanged;
    std::function<void(TCustomEditor*, const QString&)> OnScanfReturn;
    std::function<void(TCustomEditor*, char16_t)> OnGetCharReturn;
    std::function<void(TCustomEditor*, const QString&, const QString&, uint32_t, double, double)> OnBookMarkAdd;
    std::function<void(TCustomEditor*, int32_t, bool)> OnBookMarkDelete;
    std::function<void(TCustomEditor*, int32_t)> OnBookMarkInsert;
    std::function<void(TCustomEditor*, int32_t, int32_t)> OnBookMarkSet;

    // ---- small queries ----
    // Whether display line Line is the document's last.
    bool IsLastLine(int64_t Line) const { return FCommon && Line == FCommon->C_LastLine; }
    // Appends a block to the document and adds its counts to the document totals.
    void AddStrMassP(PStrMass Mass);
    // Releases the blocks listed as resident that no other pane of the control shows.
    void DeleteUnusingMassInfo();
    // Writes every changed resident block to its swap file.
    void SaveRemainingMassInfo();

    // ---- position walking, widths, wrapping and tabs (forwarders) ----
    void CalcTempInfoFromLine(int64_t Line);
    void CalcTempInfoFromCharIndex(int64_t CharIndex);
    void CalcTempInfoFromReturnLine(int64_t ReturnLine);
    int64_t GetReturnLineFromLine(int64_t Line);
    TCharPos GetCharPos(int64_t CharIndex);
    int32_t GetCharWidthA(char16_t Ch, bool Regular);
    int32_t GetCharWidthB(const char16_t* Text, int32_t Count, bool Regular);
    // Stores the tab text and sets the stops from it; repaints when it changed.
    void SetTabString(const QString& Text);
    // The measurer of the pane's font (the pane's own unless one was set).
    TCharMeasurer* Measurer();
    // Replaces the measurer (tests measure with fixed widths); the pane does not own it.
    void SetMeasurer(TCharMeasurer* Measurer) { FMeasurer = Measurer; }
    // Makes sure the pane is ready for options: computes the character size once.
    void HandleAllocate();
    // Recomputes the character metrics of the record from the pane's font.
    void SetCharSize(bool Force);

    // ---- pane options (the setters store into the shared record) ----
    void SetCursorOption(plat::EnumSet<TCursorOption, 2> Value);
    void SetEditOption(plat::EnumSet<TEditOption, 4> Value);
    void SetSymbolOption(plat::EnumSet<TSymbolOption, 2> Value);
    void SetShowOption(plat::EnumSet<TShowOption, 4> Value);
    void SetWindowOption(plat::EnumSet<TWindowOption, 4> Value);
    void SetFileOption(plat::EnumSet<TFileOption, 1> Value);
    void SetFontsCheckedOption(plat::EnumSet<TAccentFonts, 4> Value);
    void SetWordWrapInfo(bool IsWordWrap);
    void RedoWordWrap();
    void DoWordWrap_Type(uint8_t DoType);
    // Wraps (true) or unwraps the whole text; the stored word wrap completes it (with its beep
    // unless Quiet).
    void DoWordWrap(bool IsWordWrap, bool Quiet = false);
    // Called by the font setter: measures the new font and applies it to the rulers.
    void SetPaneFont(const QFont& Font);
    void SetFonts();
    void SetImeFont();
    void SetScaleFontName(const QString& Value);
    void SetShowScale(bool AShowHScale, bool AShowVScale);
    void SetUseScrollBar(TUseScrollBar AHScrollBar, TUseScrollBar AVScrollBar);
    void SetShowHScale(bool Value);
    void SetShowVScale(bool Value);
    void SetUseHScrollBar(TUseScrollBar Value);
    void SetUseVScrollBar(TUseScrollBar Value);
    void SetVScaleMinFigure(int32_t Value);
    virtual void SetVScaleInfo(int32_t Figure);
    virtual int32_t CalcVScaleFigure();
    virtual void CalcMaxVisibleReturnCharY();
    void SetVScaleWidth();
    void SetScaleX(int32_t W);
    int32_t GetVScaleWidth_Line(int64_t ALine, int64_t AReturnLine);
    int32_t GetVScaleWidth_LastLine();
    int32_t GetClientWidth_LastLine();
    int32_t GetWordWrapLength_WindowWidth();
    void CalcClientWidth_WordWrap();
    void CalcFixedWidth_WordWrap();
    void SetWordWrapLength(int32_t Value);
    void SetWordWrapLength_Win(int32_t Value);
    int32_t GetWordWrapLengthEx() const;
    // The left margin in characters.
    int32_t GetLeftMargin() const { return FCommon ? FCommon->C_LeftMargin : 0; }
    // Recomputes the margins from the record's margins and the active sign.
    virtual void CalcMarginX();
    virtual void CalcMarginY();
    // Marks the whole pane for a repaint with erasing (nothing while it is not showing).
    void InvalidateEditor();

    // ---- layout properties (stored in the shared record; the setters recompute what depends on them) ----
    int32_t GetTopMargin() const { return FCommon->C_TopMargin; }
    void SetLeftMargin(int32_t Value);
    void SetTopMargin(int32_t Value);
    // After the record's left / top margin changed: the pane's margin recomputed and the pane repainted.
    void LeftMarginChanged();
    void TopMarginChanged();
    // After the record's wrap length changed: the horizontal range, re-wrapping on the next occasion,
    // the length in force and its guide line, and a repaint.
    void WordWrapLengthChanged();
    int32_t GetCharSpace() const { return FCommon->C_CharSpace; }
    void SetCharSpace(int32_t Value);
    uint8_t GetSpaceCharMethod() const { return FCommon->C_SpaceCharMethod; }
    void SetSpaceCharMethod(uint8_t Value);
    int32_t GetLineSpace() const { return FCommon->C_LineSpace; }
    void SetLineSpace(int32_t Value);
    TCharHorzPosType GetCharHorzPosType() const { return FCommon->C_CharHorzPosType; }
    void SetCharHorzPosType(TCharHorzPosType Value);
    TCharVertPosType GetCharVertPosType() const { return FCommon->C_CharVertPosType; }
    void SetCharVertPosType(TCharVertPosType Value);
    int32_t GetCharVertSpace() const { return FCommon->C_CharVertSpace; }
    void SetCharVertSpace(int32_t Value);
    uint8_t GetInputMode() const { return FCommon->C_InputMode; }
    // 0 insert, 1 overwrite; other values are only stored.
    void SetInputMode(uint8_t Value);
    void SetBoxSelectSide(THowBoxSelectSide Value) { FCommon->C_BoxSelectSide = Value; }
    int32_t GetWordWrapLength() const { return FCommon->C_WordWrapLength; }
    int32_t GetWordWrapLength_Win() const { return FCommon->C_WordWrapLength_Win; }
    int32_t GetLineLength() const { return FCommon->C_LineLength; }
    // Accepted from 1 to 2,097,152.
    void SetLineLength(int32_t Value);
    int32_t GetWorkFileSize() const { return FCommon->C_WorkFileSize; }
    void SetSaveFileSize(int32_t Value) { FCommon->C_SaveFileSize = Value; }
    void SetWorkFileSize(int32_t Value) { FCommon->C_WorkFileSize = Value; }
    int32_t GetStrMassLength() const { return FCommon->C_StrMassLength; }
    int32_t GetInitialTab() const { return FCommon->C_InitialTab; }
    // Stores the value, capped at 32, and repaints.
    void SetInitialTab(int32_t Value);
    const QString& GetTabString() const { return FCommon->C_TabString; }
    int64_t GetListCount() const { return FCommon->C_SearchFileListCount; }
    void SetListCount(int64_t Value) { FCommon->C_SearchFileListCount = Value; }
    // Rebuilds the tab stops from the tab text.
    void SetTabs();
    // After a font change: the tab stops again, and the text is re-wrapped on the next occasion.
    void ResetChangingFont();
    // C_CharHorzPos from the horizontal placement and the character spacing; all panes repaint.
    void ChangeCharHorzPos();
    // Keeps the number of scrolled columns / rows when their size changes by D; the change.
    virtual int32_t ChangeCurrentScrollXBy(int32_t D);
    virtual int64_t ChangeCurrentScrollYBy(int32_t D);
    // x of the left-margin and of the word-wrap guide lines.
    int32_t GetLeftMarginLinePos() const { return FMarginX; }
    int32_t GetWordWrapLengthLinePos() const { return FMarginXA + FCommon->C_WordWrapPos; }

    // ---- scrolling hooks (empty in a single pane; an editor control's panes give them meaning) ----
    virtual void HScrolled() {}
    virtual void VScrolled() {}
    virtual void HorzScrollWithOther(int32_t) {}
    virtual void VertScrollWithOther(int64_t) {}
    // Whether a scroll-bar scroll may happen (it may change the new offset).
    virtual bool CanVScroll(int64_t&, int64_t&) { return true; }
    virtual bool CanScrollUp() { return FCurrentScrollY > 0; }
    // A stand-alone pane marks itself the active / the scrolled pane.
    virtual void SetActiveEditor();
    virtual void SetScrollEditor();
    // Marks the scrolled area for a repaint (a timer scroll moves the image instead).
    virtual void Scroll(const QRect& ARect, int32_t DX, int64_t DY);
    void ScrollA(const QRect& ARect, int32_t DX, int64_t DY);
    void ScrollUsual(const QRect& ARect, int32_t DX, int64_t DY);
    // Timer scrolls: the backing image moves by DX / DY inside the scrolled area and only the
    // uncovered strip is marked.
    void ScrollXTimer(int32_t DX);
    void ScrollYTimer(int64_t DY);
    // After the image of Area moved by DX / DY: the margins beside the text are marked again.
    void RepaintMarginsAfterMove(const QRect& Area, int32_t DX, int32_t DY);
    // Shows or hides the scroll bars by their modes and lays out the client area beside them.
    void UpdateScrollBarVisibility();
    // Lays out the scroll bars, the client size and the backing image from the widget size.
    void LayoutPane();

    // ---- the pane's caret ----
    void CreateSystemCaret(int32_t Width, int32_t Height);
    void ShowSystemCaret(bool Show);
    void PlaceSystemCaret(int32_t X, int32_t Y);
    // The caret rectangle and whether it is shown.
    QRect CaretRect() const { return FCaretRect; }
    bool CaretVisible() const { return FCaretShown; }

    // ---- the pane's own view state ----
    bool FUsing = false;
    TBorderStyle FBorderStyle = bsSingle;
    TScrollStyle FScrollBars = ssBoth;
    int32_t FClientWidth = 0, FClientHeight = 0, FUsualLeft = 0;
    int32_t FMarginX = 0, FMarginXA = 0, FMarginY = 0;
    int64_t FMarginYA = 0;
    int32_t FScaleX = 0, FScaleY = 0, FScaleY_Ruler = 0, FScaleY_CSV_Header = 0;
    int32_t FVScaleFigure = 3, FVScaleMinFigure = 3;
    QString FScaleXFormat;
    bool FScaleXChanged = false, FShowHScale = false, FShowVScale = false;
    int32_t FCurrentX = 0, FFixedPosX = 0;
    int32_t FPreCurrentX = 0; // the caret x before a Backspace or Delete
    int64_t FCurrentY = 0;
    int32_t FMaxScrollX = 0;
    int64_t FMaxScrollY = 0;
    int32_t FScrollCharNum = 1;
    int64_t FScrollLineNum = 1;
    TUseScrollBar FUseHScrollBar = usHideUnenable, FUseVScrollBar = usHideUnenable;
    bool FHScrollBarEnabled = false, FVScrollBarEnabled = false, FHScrollBarShowing = false,
         FVScrollBarShowing = false, FHScrollEnd = true, FVScrollEnd = true, FDidSetInitScrollInfo = false;
    TTimerActive FTimerActive = taNone;
    int32_t FVisibleFirstChar = 0, FVisibleLineCount = 1;
    int64_t FVisibleFirstCharIndex = 0, FVisibleFirstLine = 0, FVisibleFirstReturnCharY = 0, FVisibleLastLine = 0,
            FVisibleLastCharIndex = 0, FVisibleLastReturnCharY = 0, FPreVisibleFirstLine = -1,
            FMaxVisibleReturnCharY = 0;
    int64_t FFirstQuickWordWrapCharIndex = 1;
    // The first visible logical line kept across an edit that reflows the text.
    int64_t FVisibleFirstReturnCharYA = 0;
    int32_t FFileEndPos = -1, FFileEndLine = -1, FInvalidateLine1 = -1, FInvalidateLine2 = -1;
    bool FDoCalc_QWW = true, FDidDrawMovingSelect = true, FIsStartAccentRange = true, FErase = true, FDoPaint = true,
         FFirstDraw = true, FCanDrawLineCursor = true, FIsActive = false, FKeyDowned = false;
    int64_t FCursorHorzLinePos = 0;
    int32_t FCursorVertLinePos = 0, FCursorVertLineLength = 0;
    bool FDidDrawHorzLineCursor = false, FDidDrawVertLineCursor = false, FPreHorzFocused = false,
         FPreVertFocused = false;
    int32_t FPreQuickWordWrapLine = 0;
    // Quick word wrap: the row table of the logical lines the pane shows (row i of both arrays is
    // one row), the last computed line and its row count, rows computed from text, the rows shown
    // from the first visible one, the next computation starting from FFirstQuickWordWrapCharIndex,
    // and whether the end mark was drawn inside the client area.
    std::vector<TLineInfos> FQuickWordWrapLineInfo;
    std::vector<TQuickWordWrapLineData> FQuickWordWrapLineData;
    int64_t FLastQuickWordWrapReturnCharY = -1;
    int32_t FLastQuickWordWrapLineCount = 0, FValidQuickWordWrapLineCount = 0,
            FVisibleLastQuickWordWrapLine = 0;
    bool FQWW_ByCharIndex = false, FFileEndPage = false;
    // Invalidation and scrolling state.
    QRegion FDirtyRegion;
    bool FDoDrawVScale = false, FVScaleOnlyScrolling = false, FPainting = false, FScrolled = false,
         FHorzScrolled = false, FRightScroll = false, FPageScrolling = false, FMsg_VScrolled = false,
         FScrollEditor = false, FFollowing = false, FSizeChanged = false, FDidSetVisibleFirstInfo = false,
         FIncreaseScroll = false;
    // An edit before the first visible row moved the text under the first-visible fields: they are
    // walked again from the scroll position before anyone starts a walk from them.
    bool FVisibleFirstStale = false;
    QRect FCornerRect, FHScaleRect, FHScaleRect_Ruler, FHScaleRect_CSV_Header, FVScaleRect, FHScrollRect,
        FHScrollRectA, FVScrollRect, FVScrollRectA, FFullEditRect, FEditRect, FScrollRect;
    QScrollBar* FHScrollBar = nullptr;
    QScrollBar* FVScrollBar = nullptr;
    // The backing image the pane draws into; paintEvent copies it and draws the caret on top.
    QImage FBackImage;
    // Selection and mouse state of the pane: the visible origin when a selection began, the pointer
    // while the button is held, the y of a press on the line-number ruler, the field border being
    // dragged.
    int64_t FPreFirstLine = 0, FPreMouseDownedX = 0, FPreMouseDownedY = 0;
    int32_t FPreFirstChar = 0, FMouseDown_Y = 0, FDrawX = 0;
    // The time (by the mouse clock) the triple-click window opened and its timer (timer 3).
    int64_t FTripleClickTime = 0;
    int FTripleClickTimerId = 0;

    // ---- keys, focus and the input method ----
    // Hands the caret over to another pane when it left this pane's view; a lone pane keeps it.
    virtual bool MoveCurrentWindow() { return false; }
    // Hands a page move (AUp: Page Up) over to another pane; a lone pane writes the line back and keeps
    // it.
    virtual bool MoveCurrentPage(bool /*AUp*/)
    {
        SetCurLineToStrMass();
        return false;
    }
    // FPageKey: the last move was a page key; FPageKeyPosX: the x the series of page moves began at.
    bool FPageKey = false, FPageSelecting = false, FFocused = false, FTabStop = false;
    int32_t FPageKeyPosX = 0;
    // The input method's commit strings of the composition running (empty outside one).
    bool FComposing = false;
    // Auto-scroll and drawing while selecting: the pointer at the last timer decision, the new stop
    // x from the text's column 0, the caret x / y kept while a ruler selection grows, the caret row
    // the last moving-selection step handled, and the quick-wrap rows of the selection's ends.
    QPoint FOldMousePoint;
    int32_t FCurrentXA = 0, FTempCurrentX = 0;
    int64_t FTempCharY = 0, FTempCurrentY = 0;
    int32_t FTempQWW_CharY = 0, FSelStartQuickWordWrapLine = 0, FSelStopQuickWordWrapLine = 0;
    bool FTimerScrollDowned = false;
    // The surface the drawing routines draw on (the backing image's while painting; tests put a
    // recording one here) and the rectangle being drawn (characters right of it are not sent).
    TDrawSurface* FCanvas = nullptr;
    QRect FDrawRect;
    // Long-range highlighting of the visible text: the recorded start and stop markers (sorted by
    // position), whether the position drawn is inside a range (1) or outside (2), ranges drawn.
    std::vector<TAccentRangePos> FAccentRangePos;
    int32_t FAccentRangePosCount = 0;
    uint8_t FAccentRangeFrontType = 2, FAccentRangeCount = 0;
    // Highlighting rules: the character index of the range text found in front of the visible area.
    int64_t FAccentRangeFrontPos = 0;
    // ---- painting ----
    // The region being repainted and the clip set on the surface.
    QRegion FClipHandle;
    QRect FCanvasClip;
    // The right end of the horizontal span the column ruler draws (the client width outside scrolls).
    int32_t FUsualWidth = 0;
    bool FDrawBeginLine = false, FDidSetScrollBar = false;
    // Paints the dirty region into the canvas (the stages of the pane's paint).
    virtual void Paint();

    // ---- editor control panes: hooks the panes of a control override (the base serves a lone pane) ----
    virtual void DrawBookMarkA(QStringView Text, int32_t First, int32_t Last, int32_t CharX, int64_t Line, bool Show);
    virtual void DrawHScaleFocus(bool Move);
    virtual void DrawLine_FieldBorder_Start(int32_t X);
    virtual void DrawLine_FieldBorder_Stop();
    virtual void DrawLine_FieldBorder(int32_t X);
    virtual void DrawSerialLinesA(TColor FontColor, TColor BackColor, TFontStyles FontStyle, bool Selected,
                                  int64_t StartLine, int64_t StopLine);
    virtual void DrawVScaleFocus();
    virtual void ExcludeClipEditRect() {}
    virtual void SelectClipEditRect() {}
    virtual void Invalid(int32_t X1, int32_t X2, int64_t Line1, int64_t Line2);
    virtual void RectFill(int32_t X1, int32_t X2, int64_t Y1, int64_t Y2);
    virtual void SetFontBrushColor(TColor FontColor, TColor BackColor, TFontStyles FontStyle);
    virtual void DrawHorzLineCursorA(bool DoDraw, bool Power);
    virtual void DrawVertLineCursorA(bool DoDraw, bool Power);
    virtual void InvalidateEditRect() { InvalidateAddRect(FEditRect, false); }
    virtual void QWW_CurLineInvalidate(int32_t Before, int32_t After);
    virtual void QWW_Invalidate(uint8_t Kind);
    virtual void SetCurQuickWordWrapLine(int32_t Value) { FCurQuickWordWrapLine = Value; }
    virtual void SetPreQuickWordWrapLine(int32_t Value) { FPreQuickWordWrapLine = Value; }
    virtual void SetSelCurQuickWordWrapLine(bool AtStart);
    virtual void ResetDidSetVisibleFirstInfo(bool Value) { FDidSetVisibleFirstInfo = Value; }
    virtual void ResetFollowing() { FFollowing = false; }
    virtual void ModifyVisibleFirstLines() {}
    virtual void ModifyVisibleFirstInfo_AfterEdit();
    virtual void CalcAccentRangeInfo();
    virtual std::vector<TDrawLines> GetDrawLines(int64_t LineA, int64_t LineB);
    // Coordination queries a control answers for all its panes; a lone pane answers for itself.
    virtual bool DidScroll() { return true; }
    virtual bool DidPaint() { return !FDoPaint; }
    virtual bool IsPainting() { return FPainting; }
    virtual bool IsSized() { return FSizeChanged; }
    // Moves the caret to the pane of a clicked ruler; a lone pane keeps it.
    virtual bool MoveCurrentWindowByScaleClicking(TMouseDownRange) { return false; }
    // A blank backing image of the client size, wholly marked for the next paint.
    void NewBackImage();

    // ---- dragging a selection, work files, memo files and the clipboard pastes (their units' routines) ----
    void PrepareDragDrop(int32_t X, int32_t Y);
    void StartDragDrop();
    void CheckCanMoveCursorSelected(int32_t X, int64_t Y);
    void SelectDrop(int32_t X, int32_t Y, uint8_t Shift);
    int64_t SaveSelectDropData();
    void SelectDropToOther(TEditors* Editors, uint16_t Copy);
    TCharacterCodeType GetCommonWorkFileCharCode();
    void SaveCommonWorkFileSel(int32_t LineEndCodeSet, uint8_t CtrlCodeSet, int32_t FileLimit, bool Del, bool More,
                               TFileType FileType);
    void SaveWorkFileSel(int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet, bool Del, bool More);
    void SaveMemoFileSel(int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet, int32_t N, int32_t FileLimit,
                         TFileType FileType);
    void PasteWorkFile(TCharacterCodeType ACharCode, int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet,
                       const QString& AName, bool IsSerial);
    void PasteSerialFromCommonWorkFile(int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet);
    void PasteBoxFromCommonWorkFile(int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet);
    void PasteSerialFromWorkFile(int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet);
    void PasteBoxFromWorkFile(int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet);
    void PasteFromMemoFile(int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet, int32_t N, bool IsSerial);
    void SerialPaste(int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet);
    void BoxPaste(int32_t ALineEndCodeSet, uint8_t ACtrlCodeSet);

  protected:
    bool event(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void inputMethodEvent(QInputMethodEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void timerEvent(QTimerEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery Query) const override;

  private:
    void ScrollBarAction(bool Horizontal, int Action);
    QRect FCaretRect;
    bool FCaretShown = false, FCaretBlinkOn = true, inScrollBarAction_ = false, laying_ = false,
         relayout_ = false;
    int32_t wheelRest_ = 0;
    QTimer* caretTimer_ = nullptr;
    bool ownsCommon_ = false;
    bool selectExchanged_ = false;
    bool handleAllocated_ = false;
    TCharMeasurer* FMeasurer = nullptr;
    std::unique_ptr<TFontCharMeasurer> ownMeasurer_;
};

// The editor control and its panes.
#include "editor/editing/EditorsControl.h"
