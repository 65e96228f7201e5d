/*
 * Walks a byte range that can span several numbered journal files, with one file open and a window
 * of its bytes in buf_. Need fills the window and Skip consumes from it, but neither crosses into
 * the next part; only More does, so it has to be asked whenever a part may be used up.
 */
#include "Editors_JournalRange.h"

#include <algorithm>

#include "editor/store/Editors_Undo.h"
#include "editor/store/Editors_UndoFiles.h"

namespace {
constexpr int64_t kReadChunk = 1 << 20;
}

TJournalRangeReader::TJournalRangeReader(TCustomEditor* e, TUndoDataType kind, const TUndoFileInfo2& range)
    : e_(e), kind_(kind), range_(range) {
    if (range.StartFileIndex < 0 || range.StopFileIndex < range.StartFileIndex || range.StartFilePos < 0 ||
        range.StopFilePos < 0 ||
        (range.StartFileIndex == range.StopFileIndex && range.StopFilePos < range.StartFilePos))
        UndoJournalDamaged(e);
    Open(range.StartFileIndex, range.StartFilePos);
}

bool TJournalRangeReader::More() {
    while (Left() == 0) {
        if (part_ >= range_.StopFileIndex) return false;
        Open(part_ + 1, 0);
    }
    return true;
}

void TJournalRangeReader::Open(int32_t part, int64_t pos) {
    part_ = part;
    file_.close();
    file_.setFileName(GetUndoFileName(e_, kind_, part));
    if (!file_.open(QIODevice::ReadOnly)) UndoJournalDamaged(e_);
    // Only the last part stops at the range's own end; an earlier one is read to its file's end.
    partEnd_ = part == range_.StopFileIndex ? range_.StopFilePos : file_.size();
    if (partEnd_ > file_.size() || pos > partEnd_ || !file_.seek(pos)) UndoJournalDamaged(e_);
    buf_.clear();
    bufPos_ = 0;
    fileBase_ = pos;
}

const char* TJournalRangeReader::Need(int64_t n) {
    if (n > Left()) UndoJournalDamaged(e_);
    if (int64_t(buf_.size()) - bufPos_ < n) {
        buf_.remove(0, qsizetype(bufPos_));
        fileBase_ += bufPos_;
        bufPos_ = 0;
        // With 4 unread bytes kept, 100 left and n = 10, it reads min(1 MiB, 100) - 4 = 96.
        const int64_t want = std::min(std::max(n, kReadChunk), partEnd_ - fileBase_) - buf_.size();
        const QByteArray more = file_.read(want);
        if (more.size() != want) UndoJournalDamaged(e_);
        buf_ += more;
    }
    return buf_.constData() + bufPos_;
}
