// Recording edits as journal steps: the framing of a step (type byte, size field, info), one
// recorder per step kind, the merging of caret moves, the cut of redo steps, stepping back, the
// clean/changed count, the box-selection layout record and the journal reset.
// Invariant: the n-th type byte, size field and info of the journal belong to one step; a step's
// info is exactly as long as its size field says, and no info byte is written before its framing.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "Editors_Types.h"

class TCustomEditor;

// Where a step lies in the three record kinds.
struct TDecFilePos {
    int64_t TypePos = 0;
    int64_t SizePos = 0;
    int64_t DataPos = 0;
};

// The layout options that give a box selection's columns their meaning.
struct TSelectBoxOptions {
    QString sboFontName;
    uint16_t sboFontSize = 0;
    uint16_t sboCharSpace = 0;
    int32_t sboWordWrapLength = 0;
    THowBoxSelectSide sboBoxSelectSide = hbsLeft;
    plat::EnumSet<TSymbolOption, 2> sboSymbolOption;
    plat::EnumSet<TShowOption, 4> sboShowOption;
    plat::EnumSet<TCursorOption, 2> sboCursorOption;
    plat::EnumSet<TEditOption, 4> sboEditOption;
    uint8_t sboSpaceCharMethod = 0;
    QString sboTabString, sboLineTopProhibit, sboLineEndProhibit;
};

// A variable info part longer than this (in bytes, with the step's fixed fields) leaves the step
// for the UndoData file, because the 2-byte size field cannot express the step's length.
constexpr int64_t kMaxStepInfoSize = 65535;
// The first 2 bytes of a spilled bookmark step's info (an ID length or count no inline step has).
constexpr uint16_t kSpilledStepMark = 0xFFFF;

// Framing and cutting
// Frames a step of C_DoEditType with C_DoEditSize info bytes (cutting redo steps first when DoModify).
void DoEdit_Common(TCustomEditor* Editor, bool DoModify);
// The journal cut before a step recorded after undos: the undone steps leave the journal.
void ModifyUndoCount(TCustomEditor* Editor);
// Called by an editing command before it edits: drops the redo steps.
void Start_ReEdit(TCustomEditor* Editor);
// Removes a cursor-move step that ends the journal; Pre := the type before the position.
void Delete_etMoveCursor(TCustomEditor* Editor, TEditType& Pre);
// Reads the step before the current position into C_DoEditType / C_DoEditSize; with MoveBack the
// record positions then stand at the step's start.
void DecFilePos(TCustomEditor* Editor, bool MoveBack, TDecFilePos& D);
// Removes the journal's last step and lowers the counters.
void DecFilePosA(TCustomEditor* Editor);
// Lowers the undo and redo counts after a step was removed; clears C_Undone.
void DecUndoRedoCount(TCustomEditor* Editor);
// Rewrites the target pair of the last cursor-move step with the caret; false when it cannot seek.
bool ModifyMoveCursor(TCustomEditor* Editor);
// Writes the caret pair (or the selection start while a drag starts) to the info.
void WriteCurCharIndex(TCustomEditor* Editor);
// After every caret move: records a cursor move or merges it into the last one.
void MoveCursor(TCustomEditor* Editor);
// Puts the caret back at the pair noted when it moved after an undo.
void SetPreMovePosToCurrent(TCustomEditor* Editor);
// Keeps the clean/changed count for a step of type T recorded (Forward) or undone.
void ChangeFileCount(TCustomEditor* Editor, TEditType T, bool Forward);
// Discards the whole journal after asking (unless UnrecordedEditing); false when not done.
bool ResetUndo(TCustomEditor* Editor);

// Recorders (one per step kind)
void DoEdit_FirstEdit(TCustomEditor* Editor);
void DoEdit_AddBookMark(TCustomEditor* Editor, int32_t Index);
void DoEdit_DeleteBookMark(TCustomEditor* Editor, int32_t Index);
void DoEdit_DeleteBookMarkAll(TCustomEditor* Editor);
void DoEdit_DeleteBookMarkOverWrite(TCustomEditor* Editor, const TUndoFileInfo2& AFileInfo);
void DoEdit_DeleteBookMarks(TCustomEditor* Editor, int32_t ABookMarkCount, const std::vector<QString>& ABookMarkIDs,
                            const std::vector<QString>& ABookMarkNames, const std::vector<int64_t>& ABookMarkPoses,
                            const std::vector<uint32_t>& ABookMarkAccesses,
                            const std::vector<double>& ABookMarkCreateTimes,
                            const std::vector<double>& ABookMarkAccessTimes);
// Saves Count bookmarks to BookMarkData and frames a step of C_DoEditType with their range and count.
void SetDoEdit_DeleteBookMarks(TCustomEditor* Editor, int32_t Count, const std::vector<QString>& IDs,
                               const std::vector<QString>& Names, const std::vector<int64_t>& Poses,
                               const std::vector<uint32_t>& Accesses, const std::vector<double>& CreateTimes,
                               const std::vector<double>& AccessTimes);
// Appends the bookmark records to BookMarkData; Range := where they went.
void SaveBookMarks(TCustomEditor* Editor, TUndoFileInfo2& Range, int32_t Count, const std::vector<QString>& IDs,
                   const std::vector<QString>& Names, const std::vector<int64_t>& Poses,
                   const std::vector<uint32_t>& Accesses, const std::vector<double>& CreateTimes,
                   const std::vector<double>& AccessTimes);
void DoEdit_MoveCursor(TCustomEditor* Editor, bool DoModify);
void DoEdit_MoveCurCharIndex(TCustomEditor* Editor, int64_t ACharIndex, int32_t AOverCharX, TEditType AEditType);
void DoEdit_KeyPress(TCustomEditor* Editor);
void DoEdit_KeyPressOverWrite(TCustomEditor* Editor);
void DoEdit_Return(TCustomEditor* Editor);
void DoEdit_Change_CRLF(TCustomEditor* Editor, int64_t ACharIndex, uint8_t Ch);
void DoEdit_Tab(TCustomEditor* Editor, uint8_t Count);
void DoEdit_Indent(TCustomEditor* Editor, const QString& IndentStr);
void DoEdit_KeyIme(TCustomEditor* Editor);
// Records an input-method overwrite: the composed string's length and the replaced text in the work code.
void DoEdit_KeyImeOverWrite(TCustomEditor* Editor);
// KeyType etBackSpace or etDelete, UnitCount 1 or 2; Units: the deleted unit(s), the unit nearer
// the start in the low 16 bits (what GetPreChar/GetCurChar and their pair forms give).
void DoEdit_Delete(TCustomEditor* Editor, TEditType KeyType, int32_t UnitCount, uint32_t Units);
void DoEdit_DeleteReturn(TCustomEditor* Editor, TEditType AEditType, char16_t Ch);
void DoEdit_PasteSerial(TCustomEditor* Editor, const TUndoFileInfo2& AOverWriteFileInfo, int64_t WrittenLen,
                        int64_t WroteLen, int64_t SourceLen, int64_t UseLen, bool OverLineEnd);
void DoEdit_PasteBox(TCustomEditor* Editor, bool DoInsert, bool AddFileEnd, char16_t WCh,
                     const TUndoFileInfo2& AFileInfo, const TUndoFileInfo2& BFileInfo,
                     const TUndoFileInfo2& CFileInfo, int64_t AddCharCount, int64_t AReturnCharY,
                     int64_t BReturnCharY, int64_t AddReturnCount, int32_t SpaceLen);
void DoEdit_CutOverFileEnd(TCustomEditor* Editor, int64_t ALastCharIndex);
void DoEdit_DeleteSerial(TCustomEditor* Editor, TEditType AEditType, bool Trimming, int32_t ALineEndSpaceCount,
                         int32_t ALastEmptyLinesStrCount);
// The box delete's step: three values it supplies, the line-use bits, the deleted text and a byte.
void DoEdit_DeleteBox(TCustomEditor* Editor, int64_t AValue, int64_t BValue, int64_t CValue,
                      const TUndoFileInfo2& ALineUseInfo, const TUndoFileInfo2& ADeleteInfo, uint8_t AByte);
void DoEdit_DeleteSpaceTabs(TCustomEditor* Editor, int64_t ACharIndex, int64_t BCharIndex,
                            const TUndoFileInfo2& AFileInfo, int32_t ADataCount, bool DoMove);
void DoEdit_InsertTabToLineTop(TCustomEditor* Editor, int64_t AReturnCharY, int64_t BReturnCharY, bool InsertTab);
void DoEdit_DeleteTabFromLineTop(TCustomEditor* Editor, bool DeleteTab, int64_t AReturnCharY, int64_t BReturnCharY,
                                 const TUndoFileInfo2& AFileInfo);
void DoEdit_ChangeCharType(TCustomEditor* Editor, uint8_t AChangeSet, int64_t StartCharIndex,
                           int64_t StartReturnCharY, int64_t StopReturnCharY, const TUndoFileInfo2& AFileInfo,
                           const TUndoFileInfo2& BFileInfo);
// The replacement of one hit: ReplacedStr, the hit's text, gives way to ReplaceStr (LineInfos the
// edited marks of its lines); Forward the search's direction, OverLineEnds the line ends the hit passes.
void DoEdit_SearchReplace(TCustomEditor* Editor, const QByteArray& LineInfos, const QString& ReplaceStr,
                          const QString& ReplacedStr, bool Forward, int32_t OverLineEnds);
// The closing step of a replace-all run logged in AFileInfo; Flags: bit 0 case-sensitive, 1 pattern
// search, 2 pattern replacement, 3 skip codes.
void DoEdit_SearchReplaceAll(TCustomEditor* Editor, int64_t ALastCharIndex, int64_t ALastReturnCharY,
                             int64_t ASearchCount, const TUndoFileInfo2& AFileInfo, bool Forward,
                             uint8_t Flags, const QString& SearchWord, const QString& ReplaceWord);
// The bookmarks listed in C_TempBookMarkIndexes, before a replace removed them; empties the list.
void DoEdit_DeleteBookMark_SearchReplace(TCustomEditor* Editor);
void DoEdit_SelectDropBegin(TCustomEditor* Editor);
void DoEdit_SelectDropEnd(TCustomEditor* Editor);
void DoEdit_Select(TCustomEditor* Editor);
void DoEdit_SelectA(TCustomEditor* Editor, TEditType AEditType);
// Records a selection step when the selection was made by hand since the last step.
void CanDoEdit_Select(TCustomEditor* Editor);
void DoEdit_OverLineEnd(TCustomEditor* Editor, uint8_t Flag, const QString& FillStr, int64_t LineEndPos);
void DoEdit_OverFileEnd(TCustomEditor* Editor, uint8_t EditedFlag, int32_t Count);
void DoEdit_LineInfo(TCustomEditor* Editor, int64_t SaveStart, int64_t SaveReturn, const TUndoFileInfo& AFileInfo,
                     const TUndoFileInfo& BFileInfo);
void DoEdit_Continue(TCustomEditor* Editor);
void DoEdit_EditBegin(TCustomEditor* Editor);
void DoEdit_EditEnd(TCustomEditor* Editor);

// Box-selection layout options
// Appends a layout record for the pane's current options to OptionData.
void SaveSelectBoxOptions(TCustomEditor* Editor);
// Reads the layout record at OptionData's current place into Options; a record without the box side
// and the cursor and edit sets (it ends at C_OptionDataFileInfo's stop) keeps the caller's values.
void LoadSelectBoxOptions(TCustomEditor* Editor, TSelectBoxOptions& Options);

// Appends Bytes at the end of the journal data kind K (continuing into its next part where the
// part is full); the range they took.
TUndoFileInfo2 AppendJournalData(TCustomEditor* Editor, TUndoDataType K, const QByteArray& Bytes);

// Spilled variable info
// Reads the bytes of a range of UndoData (a spilled step's variable info).
QByteArray ReadSpilledInfo(TCustomEditor* Editor, const TUndoFileInfo2& Range);
