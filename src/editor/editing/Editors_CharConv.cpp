/*
 * Converts the characters of a document range from one form to another (half and full width,
 * letter case, kana, tabs and spaces), and replays such a conversion for undo and redo. The text
 * is walked block by block and line by line; neighbouring characters that convert are gathered
 * into runs, and a block's new text is built aside and stored once its lines are done. With
 * journalling on, a line-use flag per line and a record per converted piece go to the journal
 * files, and the replay reads both in the same order. Record positions count within their line in
 * the text before the conversion, so undo has to correct them for length changes earlier on that
 * line.
 */
#include "Editors_CharConv.h"
#include "Editors_JournalRange.h"

#include <QFile>
#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_Datas.h"
#include "Editors_LineBits.h"
#include "Editors_LineTop.h"
#include "Editors_MassOpe.h"
#include "Editors_Record.h"
#include "Editors_SelDelete.h"
#include "Editors_Undo.h"
#include "Editors_UndoFiles.h"
#include "M_Strings.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_HorzPos.h"
#include "editor/view/Editors_LineBreak.h"
#include "editor/view/Editors_Walk.h"
#include "platform/BinaryIO.h"
#include "platform/Exceptions.h"
#include "platform/Tuning.h"
#include "platform/WinErrors.h"

namespace {

TCommonData& Com(TCustomEditor* e) {
    return *e->FCommon;
}

// Bits of a record's first byte.
constexpr uint8_t kLineTop = 1; // the first record since the start or since a line end passed
constexpr uint8_t kOldText = 2; // kinds 0 to 5: the old text follows (its inverse would differ)

// A run may not mix two groups other than grNone; the pass splits it there, so that commas,
// brackets and the plain classes get records of their own. Characters with types 4, 4, 19, 4 give
// three runs under ctHankaku_Zenkaku: plain, comma, plain.
enum Group : int32_t { grNone = 0, grKatakana = 1, grPlain = 2, grComma = 3, grBracket = 4 };

// The two katakana width kinds have no entry in ChangeCharInverse, so their old text is stored in
// every case. Tab and space kinds need none, since such a run holds one repeated character and its
// length is enough to rebuild it. Writer and reader both ask here, so a change alters the
// journal's format.
bool HasOldText(TChangeCharType kind, uint8_t flags) {
    return kind == ctKatakana_Hankaku_Zenkaku || kind == ctKatakana_Zenkaku_Hankaku ||
           (flags & kOldText) != 0;
}

// Relies on the order of the enum: the katakana width kinds and the tab and space kinds come last,
// and their results may differ in length. For the kinds before them the reader takes the old
// length as the new one.
bool HasNewLength(TChangeCharType kind) {
    return kind >= ctKatakana_Hankaku_Zenkaku;
}

// One conversion record.
struct Record {
    uint8_t flags = 0;
    TChangeCharType kind = ctHankaku_Zenkaku;
    // 1-based from the top of the logical line, counted in the text before the conversion.
    int32_t position = 1;
    // In UTF-16 units, and equal to the size of oldText when that is written, because the reader
    // derives the byte count from it.
    int32_t oldLength = 0;
    QString oldText;
    int32_t newLength = 0;
};

// Layout: flags and kind (1 byte each), position and old length (4 each), then 2 bytes per unit of
// old text and 4 bytes of new length where the kind asks for them. A katakana width record of two
// old characters takes 10 + 4 + 4 = 18 bytes, a tab record 10 + 4 = 14, a case record without old
// text 10.
QByteArray RecordBytes(const Record& r) {
    QByteArray out;
    plat::BinaryWriter w(out);
    w.U8(r.flags);
    w.U8(r.kind);
    w.I32(r.position);
    w.I32(r.oldLength);
    if (HasOldText(r.kind, r.flags))
        for (QChar ch : r.oldText)
            w.U16(ch.unicode());
    if (HasNewLength(r.kind)) w.I32(r.newLength);
    return out;
}

// Appends the records of one conversion to UndoData; a record never straddles two parts.
class RecordWriter {
  public:
    // The range starts at the present end of the UndoData part, and start and stop are equal until
    // Commit, so an unused writer reports an empty range. partSize_ begins with what the part
    // already holds, which lets the limit in Add cover older entries too.
    explicit RecordWriter(TCustomEditor* e) : e_(e) {
        TCommonData& c = Com(e);
        OpenUndoFileB(e, udUndoData, -1);
        range_.StartFileIndex = range_.StopFileIndex = c.C_UndoDataFileIndex;
        range_.StartFilePos = range_.StopFilePos = partSize_ = c.C_UndoDataFile->size();
    }
    // Closes the file without flushing: records added since the last write are dropped unless
    // Commit ran first.
    ~RecordWriter() { FileClose(&Com(e_), Com(e_).C_UndoDataFile); }
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    void Add(const Record& r) {
        const QByteArray rec = RecordBytes(r);
        // partSize_ includes bytes still in the buffer, so the limit holds before they are
        // written. With a limit of 1000, a part at 995 and a record of 14 bytes, the record goes
        // whole into the next part. The test for a non-empty part lets a record larger than the
        // limit into an empty one instead of changing parts without end.
        if (partSize_ > 0 && partSize_ + rec.size() > plat::Tuned().UndoDataPartLimit) {
            // The buffer belongs to the old part, so it has to be written before ModefiyUndoFile
            // changes the file.
            Flush();
            ModefiyUndoFile(e_, Com(e_).C_UndoDataFile);
            partSize_ = 0;
        }
        buf_ += rec;
        partSize_ += rec.size();
        // Collects about 1 MiB before writing, to spare a write per record.
        if (buf_.size() >= (1 << 20)) Flush();
    }
    // Writes what is buffered and notes the end as the range's stop.
    void Commit() {
        Flush();
        TCommonData& c = Com(e_);
        // The stop can lie in a later part than the start, when Add changed parts in between.
        range_.StopFileIndex = c.C_UndoDataFileIndex;
        range_.StopFilePos = c.C_UndoDataFile->size();
        c.C_UndoDataFilePos = range_.StopFilePos;
    }
    const TUndoFileInfo2& Range() const { return range_; }

  private:
    void Flush() {
        if (buf_.isEmpty()) return;
        QFile* f = Com(e_).C_UndoDataFile;
        // A short write counts as a failure as well. The buffer is cleared only after the full
        // write.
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

// Reads the records of a range front to back, part by part; every field is checked against what
// the range holds in its part.
class RecordReader {
  public:
    RecordReader(TCustomEditor* e, const TUndoFileInfo2& range) : e_(e), in_(e, udUndoData, range) {}
    bool More() { return in_.More(); }
    // Whether the next record starts a line (nothing is consumed); false at the range's end.
    bool NextIsLineTop() {
        // The range's end answers true, which ends the replay's loop over a line's records. A
        // caller that needs a record to exist must therefore ask More() as well.
        if (!More()) return true;
        return (uint8_t(*in_.Need(1)) & kLineTop) != 0;
    }
    // Takes one record and leaves the reader at the next. Fields are checked before they are used,
    // and a value the writer could not have produced is reported through UndoJournalDamaged.
    Record Read() {
        if (!More()) UndoJournalDamaged(e_);
        plat::BinaryReader h(QByteArrayView(in_.Need(10), 10));
        Record r;
        r.flags = h.U8();
        const uint8_t kind = h.U8();
        r.position = h.I32();
        r.oldLength = h.I32();
        // Just the two known flag bits may be set, the kind must lie within the enum, and a
        // position starts at 1.
        if ((r.flags & ~(kLineTop | kOldText)) != 0 || kind > ctSpace_Tab || r.position < 1 ||
            r.oldLength < 0)
            UndoJournalDamaged(e_);
        r.kind = TChangeCharType(kind);
        // The writer sets this flag for kinds 0 to 5 alone; the katakana width kinds carry old
        // text without it.
        if ((r.flags & kOldText) && r.kind > ctHiragana_Katakana) UndoJournalDamaged(e_);
        in_.Skip(10);
        if (HasOldText(r.kind, r.flags)) {
            // Widened before doubling: from 1,073,741,824 characters on, the byte count no longer
            // fits in 32 bits.
            const int64_t bytes = 2 * int64_t(r.oldLength);
            r.oldText.resize(r.oldLength);
            plat::BinaryReader t(QByteArrayView(in_.Need(bytes), bytes));
            for (int32_t i = 0; i < r.oldLength; ++i)
                r.oldText[i] = QChar(t.U16());
            in_.Skip(bytes);
        }
        // Stands for the kinds that store no new length.
        r.newLength = r.oldLength;
        if (HasNewLength(r.kind)) {
            r.newLength = plat::BinaryReader(QByteArrayView(in_.Need(4), 4)).I32();
            in_.Skip(4);
            if (r.newLength < 0) UndoJournalDamaged(e_);
        }
        return r;
    }

  private:
    TCustomEditor* e_;
    TJournalRangeReader in_;
};

// Spaces (kind 8) or tabs (kind 9) that take the place of a run from pixel X0 to X1.
QString TabSpaceText(TCustomEditor* e, TChangeCharType kind, int32_t x0, int32_t x1) {
    TCommonData& c = Com(e);
    // The width is divided by that of a space and the remainder dropped: from pixel 8 to 32 with
    // spaces 8 wide gives 24 / 8 = 3 spaces. The lower bound of 1 keeps a zero width from dividing
    // by zero.
    if (kind == ctTab_Space)
        return QString(std::max(0, (x1 - x0) / std::max<int32_t>(1, c.C_SpaceCharWidth)), u' ');
    // The number of tabs is the difference of the two indexes CalcTabPos gives: indexes 2 and 5
    // make three tabs, equal indexes an empty text.
    int32_t a = x0, b = x1;
    const int32_t ia = CalcTabPos(e, a, false), ib = CalcTabPos(e, b, false);
    return QString(std::max(0, ib - ia), u'\t');
}

// The box's candidate spans (in-block indexes) of the logical line from I to End.
void BoxSpans(TCustomEditor* e, const QString& s, int32_t i, int32_t end,
              std::vector<std::pair<int32_t, int32_t>>& spans) {
    TCommonData& c = Com(e);
    const int32_t n = int32_t(s.size());
    // The last character before the line end. With 10 characters in the block, a line end at 6
    // gives 5; a line without one, where End is 11, gives 10.
    const int32_t last = std::min(end, n + 1) - 1;
    // The selection may have been drawn leftwards, so the two pixel columns are put in order
    // first.
    const int32_t x1 = std::min(c.C_SelStartX, c.C_SelStopX), x2 = std::max(c.C_SelStartX, c.C_SelStopX);
    spans.clear();
    // One turn per display row; without word wrap the whole logical line is one row. Rows are
    // taken in order, so the spans come out ascending, which DoChangeCharType needs because it
    // moves through them with an index that never goes back.
    for (int32_t rowStart = i;;) {
        int32_t rowLast = last;
        if (c.C_WordWrap && rowStart <= last) {
            bool lineEnd = false;
            rowLast = GetWordWrapIndex(e, s, rowStart, std::min(end, n), lineEnd);
            // An answer outside the row is replaced by the line's last character, so the loop ends
            // instead of standing still.
            if (rowLast > last || rowLast < rowStart) rowLast = last;
        }
        const auto [a, b] = GetBoxRowSpan(e, s, rowStart, rowLast, x1, x2);
        // A row that does not reach into the box's columns yields an empty span, which is left
        // out.
        if (b >= a) spans.emplace_back(a, b);
        if (rowLast >= last) break;
        rowStart = rowLast + 1;
    }
}

// What the conversion pass needs while it walks.
struct Pass {
    TCustomEditor* e;
    TChangeCharType kind;
    TChangeChars set;
    bool journal;
    // Null unless the pass is journalled.
    RecordWriter* writer;
    int64_t newTop = 0; // the block's first character in the rewritten text
    // True until the line's first record is written; that record gets kLineTop, by which the
    // replay tells where one line's records stop and the next line's begin.
    bool lineTop = true;
    // Stored word wrap, kinds 8 and 9: the last in-block index of each display row of the line
    // whose top is rowsLine, and the length changes of the pieces already rewritten on that line
    // (their first in-block index and new minus old length).
    int32_t rowsLine = 0;
    std::vector<int32_t> rowLasts{};
    std::vector<std::pair<int32_t, int32_t>> shifts{};
};

// The display rows of the line s[LineTop .. End] under stored word wrap, kept for the line's runs.
void LineRows(Pass& p, const QString& s, int32_t lineTop, int32_t end) {
    // The rows are worked out once per line, since a line can hold many runs. In-block indexes
    // start at 1, so a rowsLine of 0 matches no line; DoChangeCharType sets it to 0 at each line
    // because a line of another block can have the same index.
    if (p.rowsLine == lineTop) return;
    p.rowsLine = lineTop;
    p.rowLasts.clear();
    // The shifts belong to the previous line and would misplace the row starts of this one.
    p.shifts.clear();
    // Unlike in BoxSpans, the line end character counts as part of the last row here.
    const int32_t last = std::min(end, int32_t(s.size()));
    for (int32_t rowStart = lineTop;;) {
        bool lineEnd = false;
        int32_t rowLast = GetWordWrapIndex(p.e, s, rowStart, last, lineEnd);
        if (rowLast > last || rowLast < rowStart) rowLast = last;
        p.rowLasts.push_back(rowLast);
        if (rowLast >= last) break;
        rowStart = rowLast + 1;
    }
}

// Spaces or tabs for the piece s[A .. B] of a line under stored word wrap: each display row the
// piece touches is measured from that row's start (a row that wraps inside or right after the
// piece ends at the wrap width), and the rows' counts are added.
QString WrappedTabSpaceText(Pass& p, const QString& s, int32_t a, int32_t b, int32_t lineTop, int32_t end,
                            const QString& out) {
    TCommonData& c = Com(p.e);
    LineRows(p, s, lineTop, end);
    const int32_t last = std::min(end, int32_t(s.size()));
    QString now;
    int32_t rowStart = lineTop;
    for (const int32_t rowLast : p.rowLasts) {
        // The part of the piece that lies on this row; it is empty for rows before the piece.
        const int32_t segA = std::max(a, rowStart), segB = std::min(b, rowLast);
        if (segA <= segB) {
            // The row's text before the segment, as rewritten so far.
            QString prefix;
            // A row that starts inside the piece has nothing before its segment, so its prefix
            // stays empty and is measured from the row's left edge.
            if (rowStart < a) {
                // Out holds rewritten text, so the row's start there is moved by the length
                // changes made on this row. If the row starts at 1, the piece at 6, and an earlier
                // tab became 4 spaces (+3), the prefix is the last 5 + 3 = 8 characters of Out.
                int32_t grown = 0;
                for (const auto& [at, delta] : p.shifts)
                    if (at >= rowStart) grown += delta;
                const qsizetype from = out.size() - (a - rowStart) - grown;
                prefix = out.mid(std::max<qsizetype>(0, from));
            }
            const int32_t x0 = GetPosXA(p.e, prefix, 1, int32_t(prefix.size()), false);
            int32_t x1 = c.C_WordWrapPos;
            // The segment is measured when text follows it on the row or the row is the line's
            // last. Otherwise the row wraps right after the segment, and the blank reaches to the
            // wrap width set above.
            if (segB < rowLast || rowLast >= last) {
                const QString upTo = prefix + QStringView(s).mid(segA - 1, segB - segA + 1).toString();
                x1 = GetPosXA(p.e, upTo, 1, int32_t(upTo.size()), false);
            }
            const QString part = TabSpaceText(p.e, p.kind, x0, std::max(x0, x1));
            now += part;
            // Noted at once, so that a later piece on the same row finds its prefix.
            p.shifts.emplace_back(segA, int32_t(part.size()) - (segB - segA + 1));
        }
        if (rowLast >= b) break;
        rowStart = rowLast + 1;
    }
    return now;
}

// Converts the run s[A .. B] (in-block) of the line whose top is in-block LineTop (LineTopOut in
// Out) and whose line end is at LineEnd, cut after bookmarked characters when journalled; true when anything
// was converted.
void ConvertRun(Pass& p, const QString& s, int32_t a, int32_t b, int32_t lineTop, int32_t lineTopOut,
                int32_t lineEnd, QString& out) {
    TCommonData& c = Com(p.e);
    std::vector<int32_t> cuts; // in-block indexes that end a piece
    if (p.journal) {
        // Out holds exactly the text before the run, so its size plus the block's top is the
        // document index of character A. With newTop 100, 4 characters in Out and A = 5, the base
        // is 99 and character 5 has index 104.
        const int64_t base = p.newTop + out.size() - a; // document index of in-block k is base + k
        std::vector<int64_t> marks;
        const int32_t nm = std::min<int32_t>(c.C_BookMarkCount, int32_t(c.C_BookMarkPoses.size()));
        for (int32_t i = 0; i < nm; ++i) {
            const int64_t pos = c.C_BookMarkPoses[size_t(i)];
            // A bookmark on the run's last character needs no cut, since the run ends there
            // anyway. A bookmark on character 8 of a run 5..12 gives the pieces 5..8 and 9..12.
            if (pos >= base + a && pos < base + b) marks.push_back(pos - base);
        }
        // The pieces are cut from front to back, so the marks must ascend. Two bookmarks on one
        // character must give one cut, or an empty piece would follow.
        std::sort(marks.begin(), marks.end());
        for (int64_t m : marks)
            if (cuts.empty() || cuts.back() != int32_t(m)) cuts.push_back(int32_t(m));
    }
    cuts.push_back(b);
    int32_t from = a;
    for (int32_t to : cuts) {
        const QStringView old = QStringView(s).mid(from - 1, to - from + 1);
        QString now;
        if ((p.kind == ctTab_Space || p.kind == ctSpace_Tab) && c.C_WordWrap) {
            now = WrappedTabSpaceText(p, s, from, to, lineTop, lineEnd, out);
        } else if (p.kind == ctTab_Space || p.kind == ctSpace_Tab) {
            // The run's start is measured on the line as rewritten so far, its end with the old
            // characters added. If "a" ends at pixel 8 and a tab after it at 32, the tab gives way
            // to 24 pixels of spaces.
            const QStringView prefix = QStringView(out).mid(lineTopOut - 1);
            const int32_t x0 = GetPosXA(p.e, prefix, 1, int32_t(prefix.size()), false);
            const QString line = prefix.toString() + old.toString();
            const int32_t x1 = GetPosXA(p.e, line, 1, int32_t(line.size()), false);
            now = TabSpaceText(p.e, p.kind, x0, x1);
        } else {
            now = ChangeCharText(old, p.kind, p.set);
        }
        if (p.journal) {
            Record r;
            r.flags = p.lineTop ? kLineTop : 0;
            r.kind = p.kind;
            // Counted in s, the text before the conversion, so earlier pieces on the line do not
            // move it.
            r.position = from - lineTop + 1;
            r.oldLength = int32_t(old.size());
            r.newLength = int32_t(now.size());
            // The inverse is tried out now. "abc" made large and then small again gives "abc", so
            // the record needs no text; if the result differed, undo could not rebuild the old
            // characters and they are kept.
            if (p.kind <= ctHiragana_Katakana && ChangeCharInverse(now, p.kind, p.set) != old)
                r.flags |= kOldText;
            if (HasOldText(r.kind, r.flags)) r.oldText = old.toString();
            p.writer->Add(r);
            p.lineTop = false;
        }
        // Has to come before Out grows, because the place passed on is the index of the piece's
        // first character. Replay keeps the same order.
        if (now.size() != old.size())
            p.e->ModifyVisibleFirstCharIndex(p.newTop + out.size(), now.size() - old.size(), -100, -100, 1);
        out += now;
        from = to + 1;
    }
}

// The line of the document the walker left in C_Temp*.
int64_t TempReturnLine(TCommonData& c) {
    // Holds just until the next position lookup, which overwrites these fields.
    return c.C_TempMassTopReturnCharY + c.C_TempMassReturnCharY;
}

// The progress kinds' routine names.
const char* RoutineOf(TEditProgress kind) {
    return kind == fpChangeCharType
               ? "DoChangeCharType"
               : (kind == fpUndoChangeCharType ? "UndoChangeCharType" : "RedoChangeCharType");
}

// Undo and redo of a journalled conversion: one pass over the blocks of lines First .. Last.
void Replay(TCustomEditor* e, bool undo, TSelectType selectType, TChangeChars set, int64_t first,
            int64_t last, const TUndoFileInfo2& lineUseRange, const TUndoFileInfo2& records) {
    TCommonData& c = Com(e);
    e->SetCurLineToStrMass();
    TKeepValue<bool> noIncrease(c.C_NoIncreaseEditing, true);
    // The line numbers come from the journal and must fit the present document.
    if (first < 0 || last < first || last > c.C_LastReturnCharY) UndoJournalDamaged(e);
    const int64_t oldLastChar = c.C_LastCharIndex, oldLastLine = c.C_LastLine,
                  oldLastReturn = c.C_LastReturnCharY;
    // The last line is looked up before the first, because both lookups fill the same C_Temp
    // fields and the pass below starts from the first line's values.
    c.C_CalcFlag = 1;
    CalcTempInfoFromReturnLine(e, last);
    const int64_t lastRow = c.C_TempLine;
    c.C_CalcFlag = 1;
    CalcTempInfoFromReturnLine(e, first);
    const int32_t firstMass = c.C_TempMassIndex;
    const int32_t firstTop = c.C_TempLineTopMassCharIndex;
    const int32_t firstTopRow = c.C_TempLineTopMassLine;
    const int64_t firstRow = c.C_TempLine;
    int64_t newTop = c.C_TempMassTopCharIndex;
    TLoadLineUse lineUse(e, first, last, lineUseRange, udLineUse);
    RecordReader reader(e, records);
    TLinePassProgress progress;
    const TEditProgress pk = undo ? fpUndoChangeCharType : fpRedoChangeCharType;
    progress.Start(e, RoutineOf(pk), last - first + 1, pk, false);
    int64_t line = first;
    int32_t lastMass = firstMass;
    std::exception_ptr failure;
    try {
        for (int32_t k = firstMass; k < c.C_Lines->Count() && line <= last; ++k) {
            TMassLoadScope scope(e, k);
            PStrMass m = scope.Mass();
            const QString& s = m->MassStr;
            const int32_t n = int32_t(s.size());
            int32_t i = k == firstMass ? firstTop : 1;
            int32_t row = k == firstMass ? firstTopRow : 0;
            QString out;
            out.reserve(n + 64);
            // The lines before the range in the first block are taken over unchanged.
            out.append(QStringView(s).left(i - 1));
            std::vector<TLineInfos> flags = m->LineInfo;
            bool changed = false;
            int64_t linesHere = 0;
            while (i <= n && line <= last) {
                const int32_t end = GetLineEndCharIndex(s, i, n);
                // Read for unconverted lines too: the flags were saved one per line, and a skipped
                // read would shift those of the lines after it.
                const bool used = lineUse.GetLineBoolBuf();
                int32_t at = i;
                if (used) {
                    // A line marked as converted must have a record that opens a line; anything
                    // else means that flags and records have come apart.
                    if (!reader.NextIsLineTop() || !reader.More()) UndoJournalDamaged(e);
                    int64_t accum = 0;
                    bool firstRecord = true;
                    while (reader.More() && (firstRecord || !reader.NextIsLineTop())) {
                        const Record r = reader.Read();
                        firstRecord = false;
                        // The record's run in the present text and what takes its place.
                        const int64_t target = int64_t(i) + r.position - 1 + (undo ? accum : 0);
                        const int64_t len = undo ? r.newLength : r.oldLength;
                        // Records may not overlap or go backwards, and the run must stop before
                        // the line end character.
                        if (target < at || target + len > end) UndoJournalDamaged(e);
                        const QStringView here = QStringView(s).mid(target - 1, len);
                        QString put;
                        if (undo) {
                            // The stored text comes first, then the repeated tab or space; only
                            // when neither applies is the old text computed from the present one.
                            if (HasOldText(r.kind, r.flags))
                                put = r.oldText;
                            else if (r.kind == ctTab_Space)
                                put = QString(r.oldLength, u'\t');
                            else if (r.kind == ctSpace_Tab)
                                put = QString(r.oldLength, u' ');
                            else
                                put = ChangeCharInverse(here, r.kind, set);
                            if (put.size() != r.oldLength) UndoJournalDamaged(e);
                        } else {
                            if (r.kind == ctTab_Space)
                                put = QString(r.newLength, u' ');
                            else if (r.kind == ctSpace_Tab)
                                put = QString(r.newLength, u'\t');
                            else if (HasOldText(r.kind, r.flags)) {
                                // Redo must find the very text the conversion started from,
                                // otherwise the document and the journal do not match.
                                if (here != r.oldText) UndoJournalDamaged(e);
                                put = ChangeCharText(r.oldText, r.kind, set);
                            } else {
                                put = ChangeCharText(here, r.kind, set);
                            }
                        }
                        // Copies the untouched characters between the previous record and this
                        // one.
                        out.append(QStringView(s).mid(at - 1, target - at));
                        if (put.size() != len)
                            e->ModifyVisibleFirstCharIndex(newTop + out.size(), put.size() - len, -100, -100,
                                                           1);
                        out.append(put);
                        at = int32_t(target + len);
                        accum += r.newLength - r.oldLength;
                        changed = true;
                    }
                }
                // The rest of the line with its line end; End may lie one past the block's text,
                // hence the bound.
                out.append(QStringView(s).mid(at - 1, std::max(0, std::min(end, n) - at + 1)));
                PassLineRows(flags, row, used && !undo);
                ++line;
                ++linesHere;
                // The document's end or a line without a line end finishes the pass, whatever line
                // number was asked for.
                if (end > n || s[end - 1].unicode() == EOF_CHAR) {
                    line = last + 1;
                    i = n + 1;
                    break;
                }
                i = end + 1;
            }
            if (i <= n) out.append(QStringView(s).mid(i - 1));
            if (changed) {
                MassChanged(m);
                // The replaced text may differ in length, so the document's last index moves by
                // the difference. n still holds the old length; s refers to MassStr and changes
                // with the next statement.
                c.C_LastCharIndex += int64_t(out.size()) - n;
                m->MassStr = out;
                m->CharCount = int32_t(out.size());
                // Undo leaves the block's row flags as they are; only redo stores the ones passed
                // through above.
                if (!undo) m->LineInfo = std::move(flags);
                c.C_TextChanged = true;
            }
            lastMass = k;
            newTop += m->CharCount;
            progress.Report(linesHere);
        }
    } catch (...) {
        // Held back so that Finalize_Edit still runs for the blocks already rewritten; it is
        // thrown again at the end.
        failure = std::current_exception();
    }
    lastMass = std::clamp(lastMass, firstMass, std::max(firstMass, c.C_Lines->Count() - 1));
    Finalize_Edit(e, firstMass, lastMass, 0, 0, oldLastChar, oldLastLine, oldLastReturn, firstRow, lastRow,
                  last - first + 1, stNone, progress.shown, progress.form);
    progress.shown = false;
    (void)selectType;
    if (failure) std::rethrow_exception(failure);
}

struct ConvStep {
    TSelectType selectType = stNone;
    TChangeChars set;
    int64_t start = 0, first = 0, last = 0;
    TUndoFileInfo2 lineUse, records;
};

// The entry is 90 bytes: selection type and character set (1 each), start, first and last line (8
// each), which makes 26, then two file ranges of 32 bytes. The values are checked against the
// present document before a caller uses them.
ConvStep ReadConvStep(TCustomEditor* e) {
    TCommonData& c = Com(e);
    if (c.C_DoEditSize != 90) UndoJournalDamaged(e);
    const QByteArray b = ReadStepInfo(e, 90);
    ConvStep s;
    if (uint8_t(b[0]) > stHScale_CSV_Header) UndoJournalDamaged(e);
    s.selectType = TSelectType(uint8_t(b[0]));
    s.set = TChangeChars::FromRaw(uint8_t(b[1]));
    s.start = I64At(b, 2);
    s.first = I64At(b, 10);
    s.last = I64At(b, 18);
    if (!UndoFileInfo2FromBytes(b, 26, s.lineUse) || !UndoFileInfo2FromBytes(b, 58, s.records))
        UndoJournalDamaged(e);
    if (s.start < 0 || s.start > c.C_LastCharIndex || s.first < 0 || s.last < s.first ||
        s.last > c.C_LastReturnCharY)
        UndoJournalDamaged(e);
    return s;
}

} // namespace

// Decides from the class GetUniCodeType gives the character. Set is consulted for the two width
// kinds of ctHankaku_Zenkaku and ctZenkaku_Hankaku alone. Group is filled in even when Set leaves
// the class out, so it has a meaning for the caller only with a true result.
bool ChangeCharConverts(char16_t C, TChangeCharType Kind, TChangeChars Set, int32_t& Group) {
    const int32_t t = GetUniCodeType(C);
    Group = grNone;
    const auto in = [&](TChangeChar m, int32_t g) {
        Group = g;
        return Set.Contains(m);
    };
    switch (Kind) {
    case ctHankaku_Zenkaku:
        switch (t) {
        case 4:
            return in(ccNumber, grPlain);
        case 6:
            return in(ccAlphaLarge, grPlain);
        case 8:
            return in(ccAlphaSmall, grPlain);
        case 15:
            return in(ccSpace, grPlain);
        case 17:
            return in(ccSymbol, grPlain);
        case 19:
            return in(ccComma, grComma);
        case 21:
            return in(ccBracket, grBracket);
        default:
            return false;
        }
    case ctZenkaku_Hankaku:
        switch (t) {
        case 5:
            return in(ccNumber, grPlain);
        case 7:
            return in(ccAlphaLarge, grPlain);
        case 9:
            return in(ccAlphaSmall, grPlain);
        case 16:
            return in(ccSpace, grPlain);
        case 18:
            return in(ccSymbol, grPlain);
        case 20:
            return in(ccComma, grComma);
        case 22:
            return in(ccBracket, grBracket);
        default:
            return false;
        }
    case ctSmall_Large:
        return t == 8 || t == 9 || t == 11;
    case ctLarge_Small:
        return t == 6 || t == 7 || t == 10;
    case ctKatakana_Hiragana:
    case ctKatakana_Zenkaku_Hankaku:
        Group = grKatakana;
        return t == 2;
    case ctHiragana_Katakana:
        Group = grPlain;
        return t == 3;
    case ctKatakana_Hankaku_Zenkaku:
        Group = grKatakana;
        return t == 1;
    // Tabs and spaces leave Group at grNone, so neighbouring ones stay in one run.
    case ctTab_Space:
        return t == 12;
    case ctSpace_Tab:
        return t == 15;
    }
    return false;
}

QString ChangeCharText(QStringView Text, TChangeCharType Kind, TChangeChars Set) {
    QString r;
    switch (Kind) {
    case ctHankaku_Zenkaku:
        HankakuToZenkaku_Unicode(Text, Set, r);
        break;
    case ctZenkaku_Hankaku:
        ZenkakuToHankaku_Unicode(Text, Set, r);
        break;
    case ctSmall_Large:
        r = Text.toString();
        for (QChar& ch : r)
            if (ch >= u'a' && ch <= u'z') ch = QChar(ch.unicode() - 0x20);
        break;
    case ctLarge_Small:
        r = Text.toString();
        for (QChar& ch : r)
            if (ch >= u'A' && ch <= u'Z') ch = QChar(ch.unicode() + 0x20);
        break;
    case ctKatakana_Hiragana:
        KatakanaToHiragana_Unicode(Text, r);
        break;
    case ctHiragana_Katakana:
        HiraganaToKatakana_Unicode(Text, r);
        break;
    case ctKatakana_Hankaku_Zenkaku:
        Katakana_HankakuToZenkaku_Unicode(Text, r);
        break;
    case ctKatakana_Zenkaku_Hankaku:
        Katakana_ZenkakuToHankaku_Unicode(Text, r);
        break;
    // Tab and space kinds arrive here unchanged: their result depends on pixel columns, which the
    // text alone does not tell, and is made by TabSpaceText.
    default:
        r = Text.toString();
        break;
    }
    return r;
}

// The table is indexed by the kind and must follow the order of the enum's first six values. Later
// kinds get their text back as it was, so their callers have to rebuild the old text in another
// way.
QString ChangeCharInverse(QStringView Text, TChangeCharType Kind, TChangeChars Set) {
    static const TChangeCharType inverse[] = {ctZenkaku_Hankaku, ctHankaku_Zenkaku,   ctLarge_Small,
                                              ctSmall_Large,     ctHiragana_Katakana, ctKatakana_Hiragana};
    if (Kind > ctHiragana_Katakana) return Text.toString();
    return ChangeCharText(Text, inverse[Kind], Set);
}

// Converts the characters from Start up to, but not including, Stop. Candidates are tested one by
// one and joined into runs, which ConvertRun rewrites and journals; a block's text is replaced
// after its last line, and one journal entry covers the whole pass.
void DoChangeCharType(TCustomEditor* Editor, TChangeCharType AChangeType, TChangeChars AChangeSet,
                      int64_t Start, int64_t Stop, bool Undoable) {
    TCustomEditor* e = Editor;
    TCommonData& c = Com(e);
    e->SetCurLineToStrMass();
    Start = std::clamp<int64_t>(Start, 0, c.C_LastCharIndex);
    Stop = std::clamp<int64_t>(Stop, Start, c.C_LastCharIndex);
    if (Stop <= Start) return;
    ChangeWorkingCursor(e);
    TAtExit cursor{[e] { RestoreCursor(e); }};
    TKeepValue<bool> noIncrease(c.C_NoIncreaseEditing, true);
    const int64_t oldLastChar = c.C_LastCharIndex, oldLastLine = c.C_LastLine,
                  oldLastReturn = c.C_LastReturnCharY;
    const bool box = c.C_SelectType == stBox || c.C_SelectType == stHScale;

    // Stop is looked up before Start, and each line number is read at once, because the lookups
    // share the C_Temp fields. If Stop is the first character of a line, that line is still walked
    // but has no candidates.
    c.C_CalcFlag = 1;
    const TCharPos stopPos = GetCharPos(e, Stop);
    int64_t last = TempReturnLine(c);
    c.C_CalcFlag = 1;
    const TCharPos startPos = GetCharPos(e, Start);
    const int64_t first = TempReturnLine(c);
    c.C_CalcFlag = 1;
    CalcTempInfoFromReturnLine(e, first);
    const int32_t firstMass = c.C_TempMassIndex;
    const int32_t firstTop = c.C_TempLineTopMassCharIndex;
    const int32_t firstTopRow = c.C_TempLineTopMassLine;
    int64_t oldTop = c.C_TempMassTopCharIndex;

    // Without a journal the savers and the writer below stay empty, and their uses are guarded by
    // this flag or by the writer itself.
    const bool journal = Undoable && e->CouldUndo();
    std::optional<TSaveLineInfo> lineInfo;
    std::optional<TSaveLineUse> lineUse;
    std::optional<RecordWriter> writer;
    TUndoFileInfo2 lineUseStart;
    if (journal) {
        lineInfo.emplace(e, first);
        lineUse.emplace(e, udLineUse);
        // Kept so that a pass that converts nothing can take its line flags out of the file again.
        lineUseStart = lineUse->FileInfo();
        writer.emplace(e);
    }
    TLinePassProgress progress;
    progress.Start(e, "DoChangeCharType", last - first + 1, fpChangeCharType, true);

    Pass p{e, AChangeType, AChangeSet, journal, writer ? &*writer : nullptr};
    p.newTop = oldTop;
    int64_t line = first;
    int32_t lastMass = firstMass;
    bool anything = false;
    std::vector<std::pair<int32_t, int32_t>> spans;
    std::exception_ptr failure;
    try {
        // A stop request is looked at between blocks, so a block is never left half converted by
        // it.
        for (int32_t k = firstMass; k < c.C_Lines->Count() && line <= last && !progress.stop; ++k) {
            TMassLoadScope scope(e, k);
            PStrMass m = scope.Mass();
            const QString s = m->MassStr;
            const int32_t n = int32_t(s.size());
            int32_t i = k == firstMass ? firstTop : 1;
            int32_t row = k == firstMass ? firstTopRow : 0;
            QString out;
            out.reserve(n + (AChangeType == ctKatakana_Zenkaku_Hankaku || AChangeType == ctTab_Space
                                 ? n / 4 + 64
                                 : 0));
            out.append(QStringView(s).left(i - 1));
            std::vector<TLineInfos> flags = m->LineInfo;
            bool changedHere = false;
            int64_t linesHere = 0;
            // In-block limits of the range: characters from..to-1 are candidates.
            const int64_t fromLocal = Start - oldTop + 1, toLocal = Stop - oldTop + 1;
            while (i <= n && line <= last) {
                const int32_t end = GetLineEndCharIndex(s, i, n);
                const int32_t lineTop = i, lineTopOut = int32_t(out.size()) + 1;
                if (box) BoxSpans(e, s, i, end, spans);
                p.lineTop = true;
                // Forces LineRows to work out the rows afresh for this line.
                p.rowsLine = 0;
                bool converted = false;
                int32_t at = i;   // next character of s to copy
                int32_t runA = 0; // start of the open run (0: none)
                int32_t runGroup = grNone;
                size_t span = 0;
                const auto closeRun = [&](int32_t b) {
                    if (runA == 0) return;
                    // The text before the run has to be in Out first, because ConvertRun takes the
                    // run's document index and its pixel column from what Out holds.
                    out.append(QStringView(s).mid(at - 1, runA - at));
                    ConvertRun(p, s, runA, b, lineTop, lineTopOut, end, out);
                    at = b + 1;
                    runA = 0;
                    runGroup = grNone;
                    converted = true;
                };
                // Stops before the line end character, so a conversion never touches a line end.
                for (int32_t j = i; j < std::min(end, n + 1); ++j) {
                    bool candidate = j >= fromLocal && j < toLocal;
                    if (candidate && box) {
                        // Spans that end before j are left behind for good; both the spans and j
                        // ascend.
                        while (span < spans.size() && spans[span].second < j)
                            ++span;
                        candidate = span < spans.size() && spans[span].first <= j;
                    }
                    int32_t g = grNone;
                    if (candidate)
                        candidate = ChangeCharConverts(s[j - 1].unicode(), AChangeType, AChangeSet, g);
                    if (!candidate) {
                        closeRun(j - 1);
                        continue;
                    }
                    // Only two different groups other than grNone split a run. The character that
                    // caused the split opens the next run on the following line of code.
                    if (runA != 0 && g != grNone && runGroup != grNone && g != runGroup) closeRun(j - 1);
                    if (runA == 0) runA = j;
                    if (g != grNone) runGroup = g;
                }
                // A run that reaches the last character of the line has met nothing that would
                // close it.
                closeRun(std::min(end, n + 1) - 1);
                out.append(QStringView(s).mid(at - 1, std::max(0, std::min(end, n) - at + 1)));
                // Saved for unconverted lines too, as the replay reads one flag per line. This
                // comes before PassLineRows, which works on the flags and the row being saved
                // here.
                if (journal) {
                    lineUse->SaveLineUseBuf(converted);
                    lineInfo->SaveLineInfoBuf(size_t(row) < flags.size() ? flags[size_t(row)] : LI_LINE);
                }
                PassLineRows(flags, row, converted);
                changedHere = changedHere || converted;
                ++line;
                ++linesHere;
                if (end > n || s[end - 1].unicode() == EOF_CHAR) {
                    line = last + 1;
                    i = n + 1;
                    break;
                }
                i = end + 1;
            }
            if (i <= n) out.append(QStringView(s).mid(i - 1));
            // The block's records are written out before its text is replaced below.
            if (writer) writer->Commit();
            if (changedHere) {
                MassChanged(m);
                c.C_LastCharIndex += int64_t(out.size()) - n;
                m->MassStr = out;
                m->CharCount = int32_t(out.size());
                m->LineInfo = std::move(flags);
                c.C_TextChanged = true;
                anything = true;
            }
            lastMass = k;
            // The two tops drift apart: Start and Stop are indexes of the old text and need the
            // old length, while records, bookmarks and the view are placed in the new text.
            oldTop += n;
            p.newTop += m->CharCount;
            progress.Report(linesHere);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // A stopped pass is a finished conversion of the lines before the stop.
    if (line - 1 < last) last = std::max(first, line - 1);
    try {
        if (journal) {
            if (anything) {
                // The savers are finished before their range is read, so that it goes into the
                // entry complete.
                lineInfo->Finish();
                lineUse->Finish();
                const TUndoFileInfo2 lineRange = lineUse->FileInfo();
                DoEdit_ChangeCharType(e, AChangeSet.ToRaw(), Start, first, last, lineRange, writer->Range());
            } else {
                // Nothing was converted and no entry is written, so the line flags saved by the
                // pass are cut off the file. The savers are released before the file is truncated.
                lineInfo.reset();
                lineUse.reset();
                SetUndoFileInfo2(e, udLineUse, lineUseStart, true);
                TruncateUndoFile(e, udLineUse);
            }
        }
    } catch (...) {
        // The first failure is the one reported.
        if (!failure) failure = std::current_exception();
    }
    writer.reset();
    if (anything) {
        lastMass = std::clamp(lastMass, firstMass, std::max(firstMass, c.C_Lines->Count() - 1));
        Finalize_Edit(e, firstMass, lastMass, 0, 0, oldLastChar, oldLastLine, oldLastReturn, startPos.CharY,
                      stopPos.CharY, last - first + 1, stNone, progress.shown, progress.form);
        progress.shown = false;
        if (c.C_UseAccentRange) {
            c.C_DoCalcAccentRangeInfo = true;
            e->PartialInvalidate(-1, -1, c.C_CurCharY, -1);
        }
    }
    if (failure) std::rethrow_exception(failure);
}

// Runs the whole command: picks the range from the selection, converts it, and puts selection and
// caret back. The conversion, the selection steps and the last caret move are journalled between
// DoEdit_EditBegin and DoEdit_EditEnd, and that pair must stay balanced even when the conversion
// fails.
void ChangeCharType(TCustomEditor* Editor, TChangeCharType AChangeType, TChangeChars AChangeSet) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = Com(e);
    e->SetCurLineToStrMass();
    if (c.C_IsReadOnly) return;
    // These two kinds convert just the classes in the set, so an empty set could change nothing.
    // The other kinds do not look at it here.
    if ((AChangeType == ctHankaku_Zenkaku || AChangeType == ctZenkaku_Hankaku) && AChangeSet.ToRaw() == 0)
        return;
    const int64_t caret = c.C_CurCharIndex;
    const int32_t caretOver = c.C_CurOverCharX;
    const bool undoable = ChangeCharDatas().ChangeCharUndoable;
    const bool journal = undoable && e->CouldUndo();
    const TSelectType kind = c.C_SelectType;
    const bool selected = kind != stNone;
    if (journal) {
        Start_ReEdit(e);
        if (selected) CanDoEdit_Select(e);
    }
    const int64_t selStart = selected ? c.C_SelStartCharIndex : caret;
    const int32_t selStartOver = selected ? c.C_SelStartOverCharX : caretOver;
    e->ResetSelectInfo();
    if (journal) {
        DoEdit_EditBegin(e);
        SaveVisibleFirstReturnCharY(e);
    }
    std::exception_ptr failure;
    try {
        if (selected) MoveCurCharIndex(e, c.C_SelStartCharIndex, c.C_SelStartOverCharX, 1);
        int64_t a = 0, b = 0;
        switch (kind) {
        case stNone:
            // Without a selection the conversion goes from the caret to the end of the document.
            a = c.C_CurCharIndex - c.C_CurOverCharX;
            b = c.C_LastCharIndex;
            break;
        case stSerial:
        case stLine:
        case stBox:
        case stHScale:
            // A box converts between its first row and its last row; BoxSpans keeps it to its columns.
            a = c.C_SelStartCharIndex - c.C_SelStartOverCharX;
            b = c.C_SelStopCharIndex - c.C_SelStopOverCharX;
            if (kind == stBox || kind == stHScale) {
                // From the first row's start to the start of the row after the last one.
                c.C_CalcFlag = 1;
                // The end is settled before the start, as both use the C_Temp fields. The
                // document's last row has no row after it, so there the end of the document is
                // taken.
                const TCharPos lastRow = GetCharPos(e, b);
                if (lastRow.CharY >= c.C_LastLine) {
                    b = c.C_LastCharIndex;
                } else {
                    c.C_CalcFlag = 1;
                    CalcTempInfoFromLine(e, lastRow.CharY + 1);
                    b = c.C_TempLineTopCharIndex;
                }
                c.C_CalcFlag = 1;
                CalcTempInfoFromCharIndex(e, a);
                a = c.C_TempLineTopCharIndex;
            }
            break;
        case stAll:
            a = 0;
            b = c.C_LastCharIndex;
            break;
        default:
            break;
        }
        // A selection type not handled above leaves both limits at 0 and converts nothing.
        if (b > a) DoChangeCharType(e, AChangeType, AChangeSet, a, b, undoable);
    } catch (...) {
        // Kept until the journal group is closed and the selection restored.
        failure = std::current_exception();
    }
    if (journal) {
        // The conversion may have shortened the document, so the old caret index is limited to its
        // new end.
        AfterEdit_SelectBox(e, std::min(caret, c.C_LastCharIndex + caretOver), caretOver);
        if (selected) DoEdit_Select(e);
    }
    e->RestoreSelectInfo();
    c.C_CalcFlag = 1;
    e->SetCurLineToStrMass();
    // The caret goes to the start of the former selection, or back to its old place without one,
    // and is kept within the document's new length.
    SetCurCharIndexB(e, std::clamp<int64_t>(selStart - selStartOver, 0, c.C_LastCharIndex), 0);
    // The caret's last move is journalled inside the group, so that one undo takes the whole
    // conversion back (after the group it would make the first undo a move onto the caret).
    if (journal) {
        DoEdit_MoveCurCharIndex(e, c.C_CurCharIndex, c.C_CurOverCharX, etMoveCurCharIndex);
        DoEdit_EditEnd(e);
    }
    e->CaretPosChanged();
    if (!undoable) {
        // The history cannot hold this conversion: it goes without a question.
        TEditorsDatas& d = EditorsDatas();
        // Set for the length of ResetUndo only; the former value returns at the end of this block.
        TKeepValue<bool> unrecorded(d.UnrecordedEditing, true);
        ResetUndo(e);
    }
    if (failure) std::rethrow_exception(failure);
}

void UndoChangeCharType(TCustomEditor* Editor, TSelectType SelectType, TChangeChars AChangeSet, int64_t First,
                        int64_t Last, TUndoFileInfo2 LineUse, TUndoFileInfo2 Records) {
    Replay(Editor, true, SelectType, AChangeSet, First, Last, LineUse, Records);
}

void RedoChangeCharType(TCustomEditor* Editor, TSelectType SelectType, TChangeChars AChangeSet, int64_t First,
                        int64_t Last, TUndoFileInfo2 LineUse, TUndoFileInfo2 Records) {
    Replay(Editor, false, SelectType, AChangeSet, First, Last, LineUse, Records);
}

// Reads and checks the entry before the document is touched, and moves the caret to the
// conversion's start. The journal ranges are set after the replay, so a replay that throws leaves
// them alone.
void Undo_ChangeCharType(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    const ConvStep s = ReadConvStep(Editor);
    CaretTo(Editor, s.start, 0);
    UndoChangeCharType(Editor, s.selectType, s.set, s.first, s.last, s.lineUse, s.records);
    SetUndoFileInfo2(Editor, udLineUse, s.lineUse, true);
    SetUndoFileInfo2(Editor, udUndoData, s.records, true);
    c.C_PreEditType = etChangeCharType;
}

// Mirrors Undo_ChangeCharType, except that under word wrap the top line is fetched first and both
// ranges are set with false instead of true.
void Redo_ChangeCharType(TCustomEditor* Editor) {
    TCommonData& c = Com(Editor);
    const ConvStep s = ReadConvStep(Editor);
    CaretTo(Editor, s.start, 0);
    if (c.C_WordWrap) GetCurrentWordWrapTopLine(Editor);
    RedoChangeCharType(Editor, s.selectType, s.set, s.first, s.last, s.lineUse, s.records);
    SetUndoFileInfo2(Editor, udLineUse, s.lineUse, false);
    SetUndoFileInfo2(Editor, udUndoData, s.records, false);
    c.C_PreEditType = etChangeCharType;
}

// The leading :: in these members selects the free function; without it the name would resolve to
// the member, which takes no editor argument.
void TCustomEditor::ChangeCharType(TChangeCharType AChangeType, TChangeChars AChangeSet) {
    ::ChangeCharType(this, AChangeType, AChangeSet);
}

// Takes the undo setting from ChangeCharDatas, while callers of the free function decide it
// themselves.
void TCustomEditor::DoChangeCharType(TChangeCharType AChangeType, TChangeChars AChangeSet, int64_t Start,
                                     int64_t Stop) {
    ::DoChangeCharType(this, AChangeType, AChangeSet, Start, Stop, ChangeCharDatas().ChangeCharUndoable);
}

void TCustomEditor::UndoChangeCharType(TSelectType SelectType, TChangeChars AChangeSet, int64_t First,
                                       int64_t Last, TUndoFileInfo2 LineUse, TUndoFileInfo2 Records) {
    ::UndoChangeCharType(this, SelectType, AChangeSet, First, Last, LineUse, Records);
}

void TCustomEditor::RedoChangeCharType(TSelectType SelectType, TChangeChars AChangeSet, int64_t First,
                                       int64_t Last, TUndoFileInfo2 LineUse, TUndoFileInfo2 Records) {
    ::RedoChangeCharType(this, SelectType, AChangeSet, First, Last, LineUse, Records);
}
