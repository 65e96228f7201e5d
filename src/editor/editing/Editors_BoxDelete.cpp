#include "Editors_BoxDelete.h"
#include "Editors_JournalRange.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "EditProgressF.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_Datas.h"
#include "Editors_LineBits.h"
#include "Editors_Record.h"
#include "Editors_SelDelete.h"
#include "Editors_Undo.h"
#include "Editors_UndoFiles.h"
#include "M_Msgs.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_HorzPos.h"
#include "editor/view/Editors_LineBreak.h"
#include "editor/view/Editors_Walk.h"
#include "platform/BinaryIO.h"
#include "platform/CodePages.h"
#include "platform/Exceptions.h"
#include "platform/Tuning.h"
#include "platform/WinErrors.h"

namespace {

// A box over more logical lines or characters than these shows the progress window.
constexpr int64_t kProgressLines = 1000;
constexpr int64_t kProgressChars = 10000000;
// Bytes of DeleteData read at once while replaying.

TCommonData& Com(TCustomEditor* e) {
    return *e->FCommon;
}

// The plain consistency message of the box delete; the caller decides how to go on.
void ShowBoxError(TCustomEditor* e, const QString& text) {
    MessageDlgCenterPos(text, mtInformation, mbOKOnly, mbOK, e->GetEditControl());
}

// Bytes per unit of the logged text (UTF-16 work code: 2).
int64_t UnitBytes(TCustomEditor* e) {
    return Com(e).C_WorkFileCharCode == ccUTF16LE_BOM ? 2 : 1;
}

bool LogsText(TCustomEditor* e) {
    const TCharacterCodeType code = Com(e).C_WorkFileCharCode;
    return code == ccShift_JIS || code == ccUTF16LE_BOM || code == ccUTF8;
}

// The progress window of one walk, closed however the walk ends.
struct BoxProgress {
    TEditProgressForm* form = nullptr;
    bool shown = false;
    bool stop = false;
    ~BoxProgress() { Finalize_Progress(shown, form); }
    // False when the window was needed but could not be made.
    bool Start(TCustomEditor* e, const char* routine, int64_t lines, int64_t chars, TEditProgress kind) {
        if (lines <= kProgressLines && chars <= kProgressChars) return true;
        if (!Create_Progress(form, QString::fromLatin1(routine)) || !form) return false;
        shown = true;
        form->StartProgress(e->GetEditControl(), Com(e).C_CurrentFileName, QString(),
                            std::max<int64_t>(chars, 1), 1, true, true, kind, uint8_t(e->GetUndoType()));
        return true;
    }
    // The report after a block; the window hears of it (and is asked for a stop) at most every
    // 100 ms, the steps in between added up.
    void Report(int64_t removed, int64_t linesDone, int64_t lines, int64_t step) {
        if (!shown || !form) return;
        pending += step;
        if (clock.isValid() && clock.elapsed() < 100) return;
        clock.start();
        form->State3LabelType = 1;
        form->State2Label_Data = removed;
        form->State3Label_Data = linesDone;
        form->State3Label_Data_1 = lines;
        ShowProgress(true, form, stop, pending);
        pending = 0;
    }
    QElapsedTimer clock;
    int64_t pending = 0;
};

// Appends one piece as DeleteBoxPieceBytes gives it: the flag, the position, the length in work-code
// units and the text, encoded straight behind its header.
void AppendPiece(TCustomEditor* e, bool first, int32_t position, QStringView text, QByteArray& out) {
    plat::BinaryWriter w(out);
    w.U8(first ? 1 : 0);
    w.I32(position);
    const qsizetype lenAt = out.size();
    w.I32(0);
    if (!LogsText(e)) return;
    const TCharacterCodeType code = Com(e).C_WorkFileCharCode;
    const qsizetype textAt = out.size();
    if (code == ccUTF16LE_BOM)
        out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    else
        plat::EncodeCodePageAppend(code == ccUTF8 ? plat::CP_UTF8 : plat::CP_SJIS, text, out);
    const int32_t len = int32_t((out.size() - textAt) / UnitBytes(e));
    QByteArray lenBytes;
    plat::BinaryWriter(lenBytes).I32(len);
    out.replace(lenAt, 4, lenBytes);
}

// Appends the pieces of one delete to DeleteData; a piece never straddles two parts. What a block
// logged is written before the block's new text is kept, so the range noted by Commit always
// covers exactly the text removed so far.
class PieceWriter {
  public:
    explicit PieceWriter(TCustomEditor* e) : e_(e) {
        TCommonData& c = Com(e);
        OpenUndoFileB(e, udDelete, -1);
        range_.StartFileIndex = range_.StopFileIndex = c.C_DeleteDataFileIndex;
        range_.StartFilePos = range_.StopFilePos = partSize_ = c.C_DeleteDataFile->size();
    }
    ~PieceWriter() { FileClose(&Com(e_), Com(e_).C_DeleteDataFile); }
    PieceWriter(const PieceWriter&) = delete;
    PieceWriter& operator=(const PieceWriter&) = delete;

    void Add(bool first, int32_t position, QStringView text) {
        // The piece is written straight into the buffer; when it belongs in the next part, what
        // came before it is written out first.
        const qsizetype at = buf_.size();
        AppendPiece(e_, first, position, text, buf_);
        const qsizetype size = buf_.size() - at;
        if (partSize_ > 0 && partSize_ + size > plat::Tuned().UndoDataPartLimit) {
            const QByteArray rec = buf_.sliced(at);
            buf_.truncate(at);
            Flush();
            ModefiyUndoFile(e_, Com(e_).C_DeleteDataFile);
            partSize_ = 0;
            buf_ += rec;
        }
        partSize_ += size;
    }
    // Writes what is buffered and notes the end as the range's stop.
    void Commit() {
        Flush();
        TCommonData& c = Com(e_);
        range_.StopFileIndex = c.C_DeleteDataFileIndex;
        range_.StopFilePos = c.C_DeleteDataFile->size();
    }
    // Drops what was buffered since the last commit.
    void Discard() {
        buf_.clear();
        partSize_ = Com(e_).C_DeleteDataFile ? Com(e_).C_DeleteDataFile->size() : 0;
    }
    const TUndoFileInfo2& Range() const { return range_; }

  private:
    void Flush() {
        if (buf_.isEmpty()) return;
        QFile* f = Com(e_).C_DeleteDataFile;
        if (!f->seek(f->size()) || f->write(buf_) != buf_.size())
            throw EFileError(f->fileName() + QStringLiteral("\r\nファイルに書き込めません。\r\n") +
                                 f->errorString(),
                             plat::ERROR_IO_DEVICE);
        buf_.clear();
    }
    TCustomEditor* e_;
    TUndoFileInfo2 range_;
    QByteArray buf_;
    int64_t partSize_ = 0;
};

// One piece read back from DeleteData.
struct Piece {
    bool first = false;
    int32_t position = 1;
    QString text;
};

// Reads the pieces of a logged range front to back, part by part; every header is checked against
// what the range holds in its part, so a damaged journal is reported, never read past.
class PieceReader {
  public:
    PieceReader(TCustomEditor* e, const TUndoFileInfo2& range) : e_(e), in_(e, udDelete, range) {}
    // Whether a piece is left in the range.
    bool More() { return in_.More(); }
    // Whether the next piece starts a new logical line (nothing is consumed).
    bool NextIsFirst() { return (uint8_t(*in_.Need(1)) & 1) != 0; }
    Piece Read() {
        plat::BinaryReader r(QByteArrayView(in_.Need(9), 9));
        const uint8_t flags = r.U8();
        Piece p;
        p.first = (flags & 1) != 0;
        p.position = r.I32();
        const int32_t len = r.I32();
        const int64_t bytes = int64_t(len) * UnitBytes(e_);
        if ((flags & ~1) != 0 || p.position < 1 || len < 0 || 9 + bytes > in_.Left()) UndoJournalDamaged(e_);
        in_.Skip(9);
        p.text = FromWorkCode(e_, QByteArray(in_.Need(bytes), int(bytes)));
        in_.Skip(bytes);
        return p;
    }

  private:
    TCustomEditor* e_;
    TJournalRangeReader in_;
};

// The first in-block index at or after From holding a line end or the end mark (N + 1: none).
int32_t LineEndFrom(const QString& s, int32_t from) {
    const int32_t n = int32_t(s.size());
    const QChar* d = s.constData();
    for (int32_t i = from; i <= n; ++i)
        if (IsLineEndOrEOF(d[i - 1].unicode())) return i;
    return n + 1;
}

// Marks the rows of the logical line beginning at row Row of a block's flags as edited; Row moves
// past them. False when the flags end before the line's last row.
bool MarkLineRows(std::vector<TLineInfos>& flags, int32_t& row, bool edited) {
    const int32_t n = int32_t(flags.size());
    for (;;) {
        if (row >= n) return false;
        TLineInfos& f = flags[size_t(row)];
        if (edited) f |= LI_BIT(liEdited);
        ++row;
        if (f & LI_BIT(liLineEnd)) return true;
    }
}

// The walk's common finish: blocks brought back to size, caret and repaint.
void FinishEdit(TCustomEditor* e, int32_t firstMass, int32_t lastMass, int64_t oldLastChar,
                int64_t oldLastLine, int64_t oldLastReturn, int64_t firstRow, int64_t lastRow, int64_t lines,
                TSelectType kind, BoxProgress& progress) {
    TCommonData& c = Com(e);
    lastMass = std::clamp(lastMass, firstMass, std::max(firstMass, c.C_Lines->Count() - 1));
    Finalize_Edit(e, firstMass, lastMass, 0, 0, oldLastChar, oldLastLine, oldLastReturn, firstRow, lastRow,
                  lines, kind, progress.shown, progress.form);
    progress.shown = false;
}

// Undo and redo of a logged box delete: one pass over the blocks of logical lines FirstReturn ..
// LastReturn, each block rebuilt and kept only when complete.
void Replay(TCustomEditor* e, bool undo, TSelectType kind, int64_t firstReturn, int64_t lastReturn,
            const TUndoFileInfo2& lineUseInfo, const TUndoFileInfo2& deleteInfo, bool trimming) {
    TCommonData& c = Com(e);
    e->SetCurLineToStrMass();
    TKeepValue<bool> noIncrease(c.C_NoIncreaseEditing, true);
    if (firstReturn < 0 || lastReturn < firstReturn || lastReturn > c.C_LastReturnCharY)
        UndoJournalDamaged(e);
    const int64_t oldLastChar = c.C_LastCharIndex, oldLastLine = c.C_LastLine,
                  oldLastReturn = c.C_LastReturnCharY;
    c.C_CalcFlag = 1;
    CalcTempInfoFromReturnLine(e, lastReturn);
    const int64_t lastRow = c.C_TempLine;
    const int64_t progressChars = c.C_TempMassTopCharIndex + c.C_TempMassCharIndex - 1;
    c.C_CalcFlag = 1;
    CalcTempInfoFromReturnLine(e, firstReturn);
    const int32_t firstMass = c.C_TempMassIndex;
    const int32_t firstTop = c.C_TempLineTopMassCharIndex;
    const int32_t firstTopRow = c.C_TempLineTopMassLine;
    const int64_t firstRow = c.C_TempLine;
    int64_t blockTop = c.C_TempMassTopCharIndex;

    TLoadLineUse lineUse(e, firstReturn, lastReturn, lineUseInfo, udLineUse);
    std::optional<PieceReader> reader;
    if (LogsText(e)) reader.emplace(e, deleteInfo);
    BoxProgress progress;
    const char* routine = undo ? "UndoDeleteBox" : "RedoDeleteBox";
    const TEditProgress pk =
        undo ? (trimming ? fpUndoTrimBox : fpUndoDeleteBox) : (trimming ? fpRedoTrimBox : fpRedoDeleteBox);
    if (!progress.Start(e, routine, lastReturn - firstReturn + 1, progressChars - blockTop, pk)) return;

    int64_t line = firstReturn, changed = 0;
    int32_t lastMass = firstMass;
    std::exception_ptr failure;
    try {
        for (int32_t k = firstMass; k < c.C_Lines->Count() && line <= lastReturn && !progress.stop; ++k) {
            TMassLoadScope scope(e, k);
            PStrMass m = scope.Mass();
            const QString& s = m->MassStr;
            const int32_t n = int32_t(s.size());
            if (n < m->CharCount) {
                ShowBoxError(
                    e,
                    QString::fromLatin1("Error: Editors_Assist -> %1 -> No.1").arg(QLatin1String(routine)));
                break;
            }
            int32_t i = k == firstMass ? firstTop : 1;
            int32_t row = k == firstMass ? firstTopRow : 0;
            QString out;
            out.reserve(n + (undo ? n / 4 + 16 : 0));
            out.append(QStringView(s).left(i - 1));
            std::vector<TLineInfos> flags = m->LineInfo;
            bool flagsShort = false;
            int64_t linesHere = 0;
            while (i <= n && line <= lastReturn) {
                const int32_t end = LineEndFrom(s, i);
                const bool lost = lineUse.GetLineBoolBuf();
                if (lost) {
                    if (!reader || !reader->More() || !reader->NextIsFirst()) UndoJournalDamaged(e);
                    int64_t taken = 0; // units of earlier pieces of this line that the text does not hold
                    int32_t at = i;    // read position in s
                    bool firstPiece = true;
                    while (reader->More() && (firstPiece || !reader->NextIsFirst())) {
                        const Piece p = reader->Read();
                        firstPiece = false;
                        const int64_t len = p.text.size();
                        if (undo) {
                            const int64_t target =
                                std::min<int64_t>(int64_t(i) + p.position - 1 - taken, end);
                            if (target < at) UndoJournalDamaged(e);
                            out.append(QStringView(s).mid(at - 1, int32_t(target - at)));
                            at = int32_t(target);
                            e->ModifyVisibleFirstCharIndex(blockTop + out.size(), len, -100, -100, 1);
                            out.append(p.text);
                            if (trimming) {
                                if (at + len > end) UndoJournalDamaged(e);
                                at += int32_t(len);
                            } else {
                                taken += len;
                            }
                        } else {
                            const int64_t target = int64_t(i) + p.position - 1;
                            if (target < at || target + len > end) UndoJournalDamaged(e);
                            out.append(QStringView(s).mid(at - 1, int32_t(target - at)));
                            at = int32_t(target + len);
                            if (trimming)
                                out.append(QString(int32_t(len), QChar(u' ')));
                            else
                                e->ModifyVisibleFirstCharIndex(blockTop + out.size(), -len, -100, -100, 1);
                        }
                    }
                    out.append(QStringView(s).mid(at - 1, std::min(end, n) - at + 1));
                } else {
                    out.append(QStringView(s).mid(i - 1, std::min(end, n) - i + 1));
                }
                if (!undo) {
                    // The rows of the line carry the edited mark when it lost text.
                    if (!MarkLineRows(flags, row, lost)) flagsShort = true;
                }
                ++line;
                ++linesHere;
                if (end > n || s[end - 1].unicode() == EOF_CHAR) {
                    line = lastReturn + 1;
                    i = n + 1;
                    break;
                }
                i = end + 1;
            }
            if (i <= n) out.append(QStringView(s).mid(i - 1));
            if (flagsShort)
                ShowBoxError(
                    e, QStringLiteral("Error: Editors_Assist -> RedoDeleteBox -> _Set_LineInfo -> No.1"));
            // The block takes its new text only now, complete.
            const int64_t diff = int64_t(out.size()) - n;
            if (diff != 0 || out != s) {
                MassChanged(m);
                m->MassStr = out;
                m->CharCount = int32_t(out.size());
                c.C_LastCharIndex += diff;
                changed += diff;
            }
            if (!undo) m->LineInfo = std::move(flags);
            lastMass = k;
            blockTop += m->CharCount;
            progress.Report(std::abs(changed), line - firstReturn, lastReturn - firstReturn + 1, n);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (changed != 0 || !undo) c.C_TextChanged = true;
    FinishEdit(e, firstMass, lastMass, oldLastChar, oldLastLine, oldLastReturn, firstRow, lastRow,
               lastReturn - firstReturn + 1, kind, progress);
    if (failure) std::rethrow_exception(failure);
}

// The fields of an etDeleteBox step.
struct BoxStep {
    TSelectType kind = stNone;
    int64_t start = 0, firstReturn = 0, lastReturn = 0;
    TUndoFileInfo2 lineUse, deleted;
    bool trimming = false;
};

BoxStep ReadBoxStep(TCustomEditor* e) {
    TCommonData& c = Com(e);
    if (c.C_DoEditSize != 90) UndoJournalDamaged(e);
    const QByteArray b = ReadStepInfo(e, 90);
    if (b.size() != 90) UndoJournalDamaged(e);
    plat::BinaryReader r(QByteArrayView(b.constData(), 25));
    BoxStep s;
    const uint8_t kind = r.U8();
    if (kind > stHScale_CSV_Header) UndoJournalDamaged(e);
    s.kind = TSelectType(kind);
    s.start = r.I64();
    s.firstReturn = r.I64();
    s.lastReturn = r.I64();
    if (!UndoFileInfo2FromBytes(b, 25, s.lineUse) || !UndoFileInfo2FromBytes(b, 57, s.deleted))
        UndoJournalDamaged(e);
    s.trimming = b[89] != 0;
    if (s.start < 0 || s.start > c.C_LastCharIndex) UndoJournalDamaged(e);
    return s;
}

void CaretToIndex(TCustomEditor* e, int64_t index) {
    e->SetCurLineToStrMass();
    SetCurCharIndex(e, std::clamp<int64_t>(index, 0, std::max<int64_t>(0, Com(e).C_LastCharIndex)), 0);
}

} // namespace

QByteArray DeleteBoxPieceBytes(TCustomEditor* Editor, bool FirstOfLine, int32_t Position, QStringView Text) {
    QByteArray out;
    AppendPiece(Editor, FirstOfLine, Position, Text, out);
    return out;
}

void DeleteBox(TCustomEditor* Editor, int64_t Start, int64_t Stop, bool Trimming) {
    TCommonData& c = Com(Editor);
    Editor->SetCurLineToStrMass();
    if (c.C_Lines->Count() == 0 || c.C_SelStartX == c.C_SelStopX) return;
    if (Stop < Start) std::swap(Start, Stop);
    Start = std::clamp<int64_t>(Start, 0, std::max<int64_t>(0, c.C_LastCharIndex));
    Stop = std::clamp<int64_t>(Stop, 0, std::max<int64_t>(0, c.C_LastCharIndex));
    const int64_t oldLastChar = c.C_LastCharIndex, oldLastLine = c.C_LastLine,
                  oldLastReturn = c.C_LastReturnCharY;
    const int32_t x1 = std::min(c.C_SelStartX, c.C_SelStopX), x2 = std::max(c.C_SelStartX, c.C_SelStopX);

    c.C_CalcFlag = 1;
    const TCharPos stopPos = GetCharPos(Editor, Stop);
    const int64_t lastRowTop = c.C_TempLineTopCharIndex;
    int64_t lastReturn = c.C_TempMassTopReturnCharY + c.C_TempMassReturnCharY;
    c.C_CalcFlag = 1;
    const TCharPos startPos = GetCharPos(Editor, Start);
    const int64_t firstRowTop = c.C_TempLineTopCharIndex;
    const int64_t firstReturn = c.C_TempMassTopReturnCharY + c.C_TempMassReturnCharY;
    const int32_t firstMass = c.C_TempMassIndex;
    const int32_t firstTop = c.C_TempLineTopMassCharIndex;
    const int32_t firstTopRow = c.C_TempLineTopMassLine;
    int64_t blockTop = c.C_TempMassTopCharIndex;

    // A drop point behind the box keeps its column while the box goes.
    const bool dropAfter = c.C_SelectDropping && c.C_SelectDropCharIndex > Stop;
    if (dropAfter) c.C_SelectDropCharIndex -= c.C_SelectDropOverCharX;
    struct DropBack {
        TCommonData& c;
        bool on;
        ~DropBack() {
            if (on) c.C_SelectDropCharIndex += c.C_SelectDropOverCharX;
        }
    } dropBack{c, dropAfter};

    const bool journal = Editor->CouldUndo() && !EditorsDatas().DeleteWithoutUndo;
    BoxProgress progress;
    if (!progress.Start(Editor, "DeleteBox", lastReturn - firstReturn + 1, Stop - Start + 1,
                        Trimming ? fpTrimBox : fpDeleteBox))
        return;
    std::optional<TSaveLineInfo> lineInfo;
    std::optional<TSaveLineUse> lineUse;
    std::optional<PieceWriter> pieces;
    TUndoFileInfo2 lineUseStart;
    if (journal) {
        lineInfo.emplace(Editor, firstReturn);
        lineUse.emplace(Editor, udLineUse);
        lineUseStart = lineUse->FileInfo();
        pieces.emplace(Editor);
    }

    int64_t line = firstReturn, removed = 0;
    int32_t lastMass = firstMass;
    bool anything = false, flagsShort = false;
    std::exception_ptr failure;
    try {
        bool done = false;
        for (int32_t k = firstMass; k < c.C_Lines->Count() && !done && !progress.stop; ++k) {
            TMassLoadScope scope(Editor, k);
            PStrMass m = scope.Mass();
            const QString& s = m->MassStr;
            const int32_t n = int32_t(s.size());
            if (n < m->CharCount) {
                // A damaged block is left as it is and the delete ends before it.
                ShowBoxError(Editor, QStringLiteral("Error: Editors_Assist -> DeleteBox -> No.1"));
                break;
            }
            int32_t i = k == firstMass ? firstTop : 1;
            int32_t row = k == firstMass ? firstTopRow : 0;
            QString out;
            out.reserve(n);
            out.append(QStringView(s).left(i - 1));
            std::vector<TLineInfos> flags = m->LineInfo;
            int64_t removedHere = 0, lineHere = line;
            struct Span {
                int32_t first, last;
            };
            std::vector<Span> spans;
            while (i <= n && !done) {
                const int32_t end = LineEndFrom(s, i);
                const int32_t last = std::min(end, n + 1) - 1; // the line's last character before its end
                spans.clear();
                for (int32_t rowStart = i;;) {
                    int32_t rowLast = last;
                    if (c.C_WordWrap && rowStart <= last) {
                        bool lineEnd = false;
                        rowLast = GetWordWrapIndex(Editor, s, rowStart, std::min(end, n), lineEnd);
                        if (rowLast > last || rowLast < rowStart) rowLast = last;
                    }
                    const int64_t rowTop = blockTop + rowStart - 1;
                    if (rowTop > lastRowTop) {
                        done = true;
                        break;
                    }
                    if (rowTop >= firstRowTop) {
                        const auto [a, b] = GetBoxRowSpan(Editor, s, rowStart, rowLast, x1, x2);
                        if (b >= a) spans.push_back({a, b});
                    }
                    if (rowLast >= last) break;
                    rowStart = rowLast + 1;
                }
                // The line as it stays, its pieces logged with the line before the delete as base.
                int32_t at = i;
                for (size_t p = 0; p < spans.size(); ++p) {
                    const Span& sp = spans[p];
                    const int32_t count = sp.last - sp.first + 1;
                    out.append(QStringView(s).mid(at - 1, sp.first - at));
                    if (pieces)
                        pieces->Add(p == 0, sp.first - i + 1, QStringView(s).mid(sp.first - 1, count));
                    if (Trimming)
                        out.append(QString(count, QChar(u' ')));
                    else
                        Editor->ModifyVisibleFirstCharIndex(blockTop + out.size(), -count, -100, -100, 1);
                    removedHere += count;
                    at = sp.last + 1;
                }
                out.append(QStringView(s).mid(at - 1, std::min(end, n) - at + 1));
                const bool lost = !spans.empty();
                if (lineUse) {
                    lineUse->SaveLineUseBuf(lost);
                    lineInfo->SaveLineInfoBuf(size_t(row) < flags.size() ? flags[size_t(row)] : LI_LINE);
                }
                if (!MarkLineRows(flags, row, lost)) flagsShort = true;
                ++lineHere;
                if (end > n || s[end - 1].unicode() == EOF_CHAR || lineHere > lastReturn) done = true;
                i = end + 1;
            }
            if (i <= n) out.append(QStringView(s).mid(i - 1));
            if (flagsShort) {
                ShowBoxError(Editor,
                             QStringLiteral("Error: Editors_Assist -> DeleteBox -> _Set_LineInfo -> No.1"));
                flagsShort = false;
            }
            // What the block logged is on disk before the block takes its new text.
            if (pieces) pieces->Commit();
            line = lineHere;
            lastMass = k;
            if (removedHere > 0) {
                MassChanged(m);
                m->MassStr = out;
                m->CharCount = int32_t(out.size());
                m->LineInfo = std::move(flags);
                c.C_LastCharIndex -= int64_t(n) - out.size();
                removed += removedHere;
                anything = anything || removedHere > 0;
            }
            blockTop += m->CharCount;
            progress.Report(removed, line - firstReturn, lastReturn - firstReturn + 1, n);
        }
    } catch (...) {
        failure = std::current_exception();
        if (pieces) pieces->Discard();
    }
    if (line - 1 < lastReturn) lastReturn = std::max(firstReturn, line - 1);
    if (anything) c.C_TextChanged = true;
    try {
        if (journal) {
            if (anything) {
                // Only the lines the walk finished are covered by the step.
                lineInfo->Finish();
                lineUse->Finish();
                TUndoFileInfo2 lineRange = lineUse->FileInfo();
                DoEdit_DeleteBox(Editor, Start, firstReturn, lastReturn, lineRange, pieces->Range(),
                                 Trimming ? 1 : 0);
            } else {
                lineInfo.reset();
                lineUse.reset();
                SetUndoFileInfo2(Editor, udLineUse, lineUseStart, true);
                TruncateUndoFile(Editor, udLineUse);
            }
        }
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    if (anything) {
        FinishEdit(Editor, firstMass, lastMass, oldLastChar, oldLastLine, oldLastReturn, startPos.CharY,
                   stopPos.CharY, lastReturn - firstReturn + 1, stNone, progress);
    }
    if (failure) std::rethrow_exception(failure);
}

void UndoDeleteBox(TCustomEditor* Editor, TSelectType SelectType, int64_t FirstReturn, int64_t LastReturn,
                   const TUndoFileInfo2& LineUseInfo, const TUndoFileInfo2& DeleteInfo, bool Trimming) {
    Replay(Editor, true, SelectType, FirstReturn, LastReturn, LineUseInfo, DeleteInfo, Trimming);
}

void RedoDeleteBox(TCustomEditor* Editor, TSelectType SelectType, int64_t FirstReturn, int64_t LastReturn,
                   const TUndoFileInfo2& LineUseInfo, const TUndoFileInfo2& DeleteInfo, bool Trimming) {
    Replay(Editor, false, SelectType, FirstReturn, LastReturn, LineUseInfo, DeleteInfo, Trimming);
}

namespace {

// Whether the block Mass, not in memory, ends in the sentinel in its swap file: the last byte of its
// text is the sentinel's byte in both byte codes a swap file is written in.
bool SwapFileEndsInSentinel(const TCommonData& c, const TStrMass& Mass) {
    if (!Mass.MassStr.isEmpty() || (c.C_WorkFileCharCode != ccShift_JIS && c.C_WorkFileCharCode != ccUTF8))
        return false;
    QFile f(GetWorkStrFileName(&c, Mass.MassFileNameNum, false));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(4);
    if (head.size() != 4) return false;
    const int64_t bytes = plat::BinaryReader(head, f.fileName()).I32();
    char last = 0;
    return bytes > 0 && f.seek(4 + bytes - 1) && f.getChar(&last) && uint8_t(last) == 0x1A;
}

} // namespace

void SetFileEnd(TCustomEditor* Editor, char16_t Ch) {
    TCommonData& c = Com(Editor);
    const int32_t k = c.C_Lines->Count() - 1;
    if (k < 0) return;
    // A block kept in its swap file with the sentinel at its end is not read back to set it again.
    if (Ch == EOF_CHAR && SwapFileEndsInSentinel(c, *c.C_Lines->Get(k))) return;
    TMassLoadScope scope(Editor, k);
    PStrMass m = scope.Mass();
    if (m->MassStr.isEmpty()) return;
    m->MassStr[m->MassStr.size() - 1] = QChar(Ch);
    MassChanged(m);
}

void Undo_DeleteBox(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    const BoxStep s = ReadBoxStep(Editor);
    CaretToIndex(Editor, s.start);
    UndoDeleteBox(Editor, s.kind, s.firstReturn, s.lastReturn, s.lineUse, s.deleted, s.trimming);
    AfterMove(Editor);
    SetUndoFileInfo2(Editor, udLineUse, s.lineUse, true);
    SetUndoFileInfo2(Editor, udDelete, s.deleted, true);
    c.C_PreEditType = etDeleteBox;
}

void Redo_DeleteBox(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    const BoxStep s = ReadBoxStep(Editor);
    const bool group = c.C_UndoSelectDropping;
    if (!group) SaveVisibleFirstReturnCharY(Editor);
    CaretToIndex(Editor, s.start);
    if (c.C_WordWrap) GetCurrentWordWrapTopLine(Editor);
    RedoDeleteBox(Editor, s.kind, s.firstReturn, s.lastReturn, s.lineUse, s.deleted, s.trimming);
    if (!group) AfterEdit_SelectBox(Editor, s.start, 0);
    SetUndoFileInfo2(Editor, udLineUse, s.lineUse, false);
    SetUndoFileInfo2(Editor, udDelete, s.deleted, false);
    c.C_PreEditType = etDeleteBox;
}
