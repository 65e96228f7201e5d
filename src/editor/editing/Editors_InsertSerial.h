// Stream insertion: text from memory, from the journal or from files flows in at a place of a
// block. The caret's block is cut there, the text fills it and then new blocks, each written to its
// swap file as soon as it is full, and the cut-off tail is joined to the last block that took text.
// Invariant: when the call returns (also after a failure) every block but the document's last ends
// in a line end, the totals are the blocks' sums, and the journal entry names exactly the characters
// the blocks received.
#pragma once

#include <QFile>
#include <QString>
#include <QStringView>
#include <cstdint>

#include "Editors_Datas.h"
#include "Editors_Types.h"
#include "platform/EnumSet.h"

class TCustomEditor;

// Where the inserted text comes from.
enum TSourceType : uint8_t { stClipboard, stUndoFile, stSaveFile };
// Reported by the cut of the caret's block: a CR before the insertion point that an inserted LF follows.
enum TChange_CRLF : uint8_t { crlf_Top, crlf_Bottom };
using TChange_CRLFs = plat::EnumSet<TChange_CRLF, 1>;

// Inserts Text (stClipboard; a null view when none), UndoLen units of the journal file UndoFile
// (stUndoFile) or the files of FilesList / FileName (stSaveFile) as a stream before the character
// MassCharIndexA (1-based) of block MassIndex, which is resident and holds document index CharIndex
// on its row MassLine after MassReturnCharY line ends. LastMassIndex := the last block that received
// text; ReturnLines := the logical lines the text spans; Remaining := the units not consumed (0 unless
// stopped). With StopAtNul the text ends at its first NUL. The caret, the selection and the repaint
// are the caller's.
void InsertTextSerialA(TCustomEditor* Editor, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                       uint8_t CtrlCodeSet, QStringView Text, const QString& FileName,
                       TSerialFilesInfo* FilesList, QFile* UndoFile, int64_t UndoLen, int64_t CharIndex,
                       int32_t MassIndex, int32_t MassLine, int32_t MassReturnCharY, int32_t MassCharIndexA,
                       int32_t& LastMassIndex, int64_t& ReturnLines, int64_t& Remaining, bool StopAtNul,
                       TChange_CRLFs& CRLFSet);

// Cuts block MassIndex before its 1-based character Index (row MassLine, Returns line ends before it):
// Back := a new block with the rest; CRLFSet reports a CR before and an LF at the cut.
void SetBackStrMass(TCustomEditor* Editor, PStrMass& Back, int32_t MassIndex, int32_t MassLine,
                    int32_t Returns, int32_t Index, TChange_CRLFs& CRLFSet);
// Inserts Count blocks before position Index of the block list and adds their counts to the totals.
void InsertLineList(TCustomEditor* Editor, int32_t Index, int32_t Count, PStrMass* Masses);
// Appends Mass (a block of no list) to block Index, rebalances that block and disposes Mass.
void AddPStrMass(TCustomEditor* Editor, int32_t Index, PStrMass Mass);
