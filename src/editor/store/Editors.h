// TCustomEditor: one editor pane. It owns the document record when it is the first pane of its
// editor control and shares it otherwise; the store's routines take the pane as first argument
// and the pane's methods of the same names only forward to them.
// Invariant: FCommon of every pane of a control is the one record its first pane created.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>

#include "Editors_Types.h"

class TEditProgressForm;
class TEditors;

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

class TCustomEditor : public QWidget {
    Q_OBJECT
public:
    // A first pane (Shared null) creates and fills its own record and gives it the end-sentinel
    // block; another pane of the same control shares the first pane's record.
    explicit TCustomEditor(QWidget* parent = nullptr, PCommonData Shared = nullptr);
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
    // Writes the line being edited back into its block when it changed (the editing code's buffer).
    void SetCurLineToStrMass();
    // Empties the document: its blocks and swap files go, the end-sentinel block stays.
    void ClearAll();
    // The pane's vertical text offsets (the view computes them).
    void ChangeCharVertPos() {}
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
    void ModifyVisibleFirstInfoB(int32_t MassIndex, int32_t Lines, int32_t Kind, int32_t Chars, int32_t Returns);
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
    uint8_t FEditorType = 0;  // non-zero for a pane of a multi-pane editor control
    QWidget* FParentEditor = nullptr;  // the editor control, when the pane is inside one
    QFont FFont;
    int16_t FCursor = 0;
    bool FScaleXWidthChanged = false;
    std::function<void(TCustomEditor*, const QString&, TFileUsingType)> OnDiskFileUsing;
    std::function<bool(TCustomEditor*, const QString&)> OnIsDiskFileUsing;

    // Pane services the journal recorders call; the view completes them (least versions here).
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
    // Repaints the line-number ruler between two display lines (either order).
    void VScaleInvalidate(int64_t, int64_t) { update(); }
    // Repaints the text between two display lines (either order).
    void PartialInvalidate(int64_t, int64_t, int64_t, int64_t) { update(); }
    // Repaints every pane of the editor control.
    void InvalidateEditors() { update(); }
    // Reloads the caret line's flag byte after its flags changed.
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

private:
    bool ownsCommon_ = false;
    bool selectExchanged_ = false;
};

// TEditors: the editor control holding up to four panes over one document. Its panes have a
// non-zero FEditorType and FParentEditor pointing at it.
class TEditors : public QWidget {
    Q_OBJECT
public:
    explicit TEditors(QWidget* parent = nullptr) : QWidget(parent) {}
    // Records the current layout (caret and the active pane's scroll offsets) in FRestoreWindow.
    virtual void SaveWindow();
    // Sets the line spacing of every pane.
    void SetLineSpace(uint16_t Space);

    TCustomEditor* FActiveEditor = nullptr;
    uint16_t FWinCount = 1;
    TRestoreWindow FRestoreWindow;
};
