// Reading a logged range of one journal kind front to back, part by part. Every request is checked
// against what the range holds in its current part, so a damaged journal is reported (the undo
// journal's damage message), never read past.
#pragma once

#include <QByteArray>
#include <QFile>
#include <cstdint>

#include "editor/store/Editors_Types.h"

class TCustomEditor;

class TJournalRangeReader {
  public:
    TJournalRangeReader(TCustomEditor* e, TUndoDataType kind, const TUndoFileInfo2& range);
    // Whether a byte is left in the range (steps into the next part when this one is used up).
    bool More();
    // Bytes of the range left in the current part.
    int64_t Left() const { return partEnd_ - (fileBase_ + bufPos_); }
    // N bytes of the current part at the read position (not consumed).
    const char* Need(int64_t n);
    // Consumes N bytes that Need made available.
    void Skip(int64_t n) { bufPos_ += n; }

  private:
    void Open(int32_t part, int64_t pos);
    TCustomEditor* e_;
    TUndoDataType kind_;
    TUndoFileInfo2 range_;
    QFile file_;
    int32_t part_ = 0;
    int64_t partEnd_ = 0, fileBase_ = 0, bufPos_ = 0;
    QByteArray buf_;
};
