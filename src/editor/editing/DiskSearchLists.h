// TDiskSearchLists: the editor control that shows the result list of a search over files and
// folders. The search writes the list line by line (head lines, one line per hit, a summary put
// over the first line); lines go straight into the last block, and a block that fills is written
// to its swap file at once and leaves memory, so that a list larger than memory builds quickly.
// Invariant: while the list grows only the last block is resident, its text is exactly CharCount
// characters, and C_LastCharIndex, C_LastLine and C_LastReturnCharY are the blocks' counts summed
// from -1.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

#include "EditorsControl.h"

class TDiskSearchLists : public TEditors {
    Q_OBJECT
  public:
    // An editor control of class ecDiskSearchList, without highlighting, drawing found words, empty.
    explicit TDiskSearchLists(QWidget* parent = nullptr);

    // One pane, the document emptied (the end mark alone).
    void Clear();
    // One pane, the document emptied and made ready for a new list (totals -1, first block empty).
    void Start();
    // Totals -1 and the first block emptied, so that the first character and line added count 0.
    void Reset();
    // The encoding in which the list's blocks are swapped.
    void SetWorkFileCharCode(TCharacterCodeType ACode);
    // Blocks of ALen thousand characters.
    void SetStrMassLength(int32_t ALen);
    // Sets the list's wrapping (WrapNum columns) and the options that go with it, without re-wrapping.
    void SetWordWrap(bool IsWrap, int32_t WrapNum);
    // Wraps (IsWrap) or unwraps the list.
    void DoWordWrapA(bool IsWrap);
    // Appends WS, AReturnCount whole lines with their line-end codes, to the end of the list; a
    // block that would overflow is written to its swap file first and the lines start a new one.
    void AddLines(QStringView WS, int32_t AReturnCount);
    // Puts WS in place of the text of logical line AReturnLine (from 1; 0 or less: the first) before
    // its line end; the line count stays.
    void ReplaceLines(QStringView WS, int64_t AReturnLine);
    // Completes the list: a last line end, the end mark, the last block written to its swap file.
    void AddEnd();
    // Takes the search word and the four search options back from the list's head lines.
    void SetSearchWordInfoFromMassStr();

    // The last block's character count when the list was completed (1 after Clear, 0 after Reset).
    int32_t FMassStrLen = 0;
    // The capacity of the last block's line-flag array.
    int32_t FLineInfoLen = 0;

  private:
    // The last block, read back from its swap file when something released it while it grew.
    PStrMass LastMass();
    // Writes a full block to its swap file under its index and takes its text and line flags out of
    // it into Text and Flags (they stay in the block when the write failed).
    void CloseMass(PStrMass Mass, int32_t Index, QString* Text, std::vector<TLineInfos>* Flags);
};
