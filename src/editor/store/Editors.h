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

    PCommonData FCommon = nullptr;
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
    // Tells the owner that the undo state changed (OnUndoChanged), unless the document is read-only.
    virtual void UndoChanged()
    {
        if (OnUndoChanged && FCommon && !FCommon->C_IsReadOnly) OnUndoChanged(this);
    }
    // Tells the owner that the document became changed, or clean again (OnFileChanged).
    virtual void ChangeFile(bool Changed)
    {
        if (OnFileChanged) OnFileChanged(this, Changed);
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
    // Puts the caret at a character index with columns beyond the line end.
    void MoveCurCharIndex(int64_t CharIndex, int32_t OverCharX, bool = false)
    {
        FCommon->C_CurCharIndex = CharIndex;
        FCommon->C_CurOverCharX = OverCharX;
    }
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
