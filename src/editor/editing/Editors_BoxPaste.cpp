/*
 * Pastes a text as a column box at the caret and replays such a paste from the journal in both
 * directions. PasteTextBoxA pulls units from BoxSource, rebuilds the blocks line by line through
 * BlockRewrite and hands leftover source lines to EndRows, which appends them at the document's
 * end. With undo on, it logs a use bit per line passed and a 12-byte record per line that got
 * text. Undo_PasteBox walks bits and records in step and moves the text to the InsertData journal;
 * Redo_PasteBox reads it from there, so an undo must come first. Block positions are 1-based,
 * document indexes 0-based.
 */
#include "Editors_BoxPaste.h"

#include <QFileInfo>
#include <algorithm>
#include <exception>

#include "EditProgressF.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_InsertSerial.h"
#include "Editors_LineBits.h"
#include "Editors_Record.h"
#include "Editors_SelDelete.h"
#include "Editors_Undo.h"
#include "Editors_UndoFiles.h"
#include "Editors_Utils.h"
#include "M_ChangeCharCodes.h"
#include "M_CharCodes.h"
#include "M_SysUtils.h"
#include "editor/view/Editors_CurPos.h"
#include "editor/view/Editors_HorzPos.h"
#include "editor/view/Editors_Walk.h"
#include "platform/BinaryIO.h"
#include "platform/FileReader.h"
#include "platform/Tuning.h"

namespace {

// A row added at the end is a whole logical line, which is why EndRows can raise LineCount and
// ReturnCount by the same number and give these flags to all its rows.
constexpr TLineInfos kNewRow = LI_BIT(liPreLineEnd) | LI_BIT(liLineEnd) | LI_BIT(liEdited); // 7
constexpr int64_t kTextProgressChars = 104857;
constexpr int64_t kUndoProgressLines = 1000;
constexpr int64_t kUndoProgressChars = 10000000;
constexpr int32_t kLeastBlockLimit = 1024;
// Three Int32 fields of 4 bytes. It has to match what PasteRecordWriter::Add writes, because the
// reader steps through the journal by this size.
constexpr int32_t kPasteRecordSize = 12;
constexpr int64_t kFlushBytes = 1 << 20;

// Inside a block LEC_CRLF (0x7F) is the one-character code for a CR LF line end; in source text it
// ends a line only when the caller passes use7F. The argument may be -1, the end of the source,
// which is no break.
bool IsBreak(int32_t u, bool use7F) {
    return u == LEC_CR || u == LEC_LF || (u == LEC_CRLF && use7F);
}

// The block code written after each row added at the end.
char16_t RowEndCode(TLineEndCodeType t) {
    switch (t) {
    case leCR:
        return LEC_CR;
    case leLF:
        return LEC_LF;
    default:
        return LEC_CRLF;
    }
}

// 1-based index of the row end (a line end or the end mark) from S on; Size + 1 when none.
int32_t RowEnd(const QString& s, int32_t S) {
    // The result is usable directly as a 1-based E: the row with its end is E - S + 1 characters
    // long, and E > Size tells that the block holds no further row end.
    return GetLineEndCharIndex(QStringView(s), S, int32_t(s.size()));
}

// A block's text rewritten in place from a copy: the text before S is taken over at once, the
// rest from S on when the rewrite ends (also after a failure), and CharCount, the document's total
// and Added (when given) follow the change of length.
struct BlockRewrite {
    // S is a reference to the caller's read position. Move it past a row only after that row has
    // been written to MassStr, since the destructor takes everything from S on as not yet copied.
    PStrMass m;
    TCommonData& c;
    const QString copy;
    int32_t& S;
    int64_t* added;
    BlockRewrite(PStrMass mass, TCommonData& common, int32_t& start, int64_t* addedChars)
        : m(mass), c(common), copy(mass->MassStr), S(start), added(addedChars) {
        // The block is marked as changed before its text is emptied. The copy made in the
        // initializer list then holds the old text alone, and the appends go into a fresh buffer
        // with room for growth: a block of 1000 characters reserves 1000 + 250 + 64 = 1314.
        MassChanged(m);
        m->MassStr = QString();
        m->MassStr.reserve(copy.size() + copy.size() / 4 + 64);
        m->MassStr.append(QStringView(copy).left(S - 1));
    }
    // Runs when the rewrite's scope ends, so CharCount and C_LastCharIndex are stale until then;
    // code that needs them must stand after the closing brace. With S past the end nothing is left
    // to copy. Example: a copy of 200 characters that became 212 gives a delta of 12, added to the
    // document total and to the caller's count.
    ~BlockRewrite() {
        if (S <= copy.size()) m->MassStr.append(QStringView(copy).mid(S - 1));
        const int64_t delta = int64_t(m->MassStr.size()) - copy.size();
        m->CharCount = int32_t(m->MassStr.size());
        c.C_LastCharIndex += delta;
        if (added) *added += delta;
    }
    // A second copy of the object would append the tail and count the change of length twice.
    BlockRewrite(const BlockRewrite&) = delete;
    BlockRewrite& operator=(const BlockRewrite&) = delete;
};

// Where the rows added at the end are appended: the document's last block up to a limit, then new
// blocks, each written to its swap file when full. Every row begun ends with the row end code or,
// the last, with the end mark; the block counts and totals follow each finished block.
class EndRows {
  public:
    EndRows(TCustomEditor* e, char16_t wch) : e_(e), c_(*e->FCommon), wch_(wch) {}

    // Takes the last block (resident): its end mark becomes the row end code.
    void Start() {
        // The value from DoLoadMassInfo is kept so that Finish passes the block to DeleteMassInfo
        // just when this object loaded it.
        const int32_t last = c_.C_Lines->Count() - 1;
        loaded_ = DoLoadMassInfo(e_, last);
        m_ = c_.C_Lines->Get(last);
        // The false call before the change and the true call in Finish form a pair around the
        // filling of a block; NextBlock opens the same pair for a new one.
        ResetLastInfo(e_, m_, false);
        MassChanged(m_);
        // A last block already longer than the usual length may grow up to the greater limit
        // instead of being left at once. The floor of 1024 keeps a very small configured length
        // from producing a block for nearly each row.
        limit_ = m_->CharCount > c_.C_StrMassLength ? c_.C_MaxStrMassLength : c_.C_StrMassLength;
        limit_ = std::max(limit_, kLeastBlockLimit);
        if (!m_->MassStr.isEmpty() && m_->MassStr.back().unicode() == EOF_CHAR)
            m_->MassStr.back() = QChar(wch_);
        else
            m_->MassStr.append(QChar(wch_)); // a block without its end mark gets its row ended
        // Replacing the end mark leaves the length as it was and adds 0; appending the row end
        // code to a block without a mark adds 1. Both cases are covered by comparing with the old
        // CharCount.
        added_ += int64_t(m_->MassStr.size()) - m_->CharCount;
        m_->CharCount = int32_t(m_->MassStr.size());
        // When the block is full already, the first added row opens a new one.
        if (m_->MassStr.size() >= limit_) NextBlock();
    }
    // Must be called before the row's text. A row counts from its beginning, so a row cut short by
    // an exception is still included when Finish brings the block's counts up to date.
    void BeginRow() {
        ++rowsInBlock_;
        ++rows_;
    }
    void Append(QChar ch) {
        m_->MassStr.append(ch);
        ++added_;
    }
    void Append(QStringView s) {
        m_->MassStr.append(s);
        added_ += s.size();
    }
    void Spaces(int32_t n) {
        if (n <= 0) return;
        m_->MassStr.append(QString(n, QChar(u' ')));
        added_ += n;
    }
    // Ends the current row; the last one with the end mark (the block is then finished).
    void EndRow(bool last) {
        Append(QChar(last ? EOF_CHAR : wch_));
        if (last)
            Finish();
        else if (m_->MassStr.size() >= limit_)
            NextBlock();
    }
    // Finishes the block being filled (when not done yet).
    void Finish() {
        // Finish clears m_ at the end, so a second call does nothing. The guards in the paste and
        // the redo rely on that: they call it again after EndRow(true) has finished the block.
        if (!m_) return;
        m_->CharCount = int32_t(m_->MassStr.size());
        m_->LineCount += rowsInBlock_;
        m_->ReturnCount += rowsInBlock_;
        // The flags are first brought to the old number of rows, then the new ones follow.
        // Example: 10 rows plus 3 new ones give LineCount 13; the resize goes to 13 - 3 = 10 and
        // the insert adds 3 times kNewRow.
        m_->LineInfo.resize(size_t(m_->LineCount - rowsInBlock_), LI_LINE);
        m_->LineInfo.insert(m_->LineInfo.end(), size_t(rowsInBlock_), kNewRow);
        rowsInBlock_ = 0;
        Q_ASSERT(int32_t(m_->LineInfo.size()) == m_->LineCount);
        ResetLastInfo(e_, m_, true);
        if (loaded_) DeleteMassInfo(e_, m_);
        m_ = nullptr;
    }
    int64_t Rows() const { return rows_; }
    int64_t Added() const { return added_; }
    int32_t Length() const { return m_ ? int32_t(m_->MassStr.size()) : 0; }

  private:
    // The full block is finished before its successor enters the list, so its counts are complete
    // by then. The new block is inserted at index Count(), behind all others, and loaded_ is set
    // so that Finish hands it to DeleteMassInfo like a loaded one.
    void NextBlock() {
        Finish();
        auto* nm = new TStrMass;
        nm->MassFileNameNum = GetMassFileNameNum(e_);
        nm->MassStr.reserve(limit_ + 64);
        MassChanged(nm);
        InsertLineList(e_, c_.C_Lines->Count(), 1, &nm);
        ResetLastInfo(e_, nm, false);
        m_ = nm;
        loaded_ = true;
    }

    TCustomEditor* e_;
    TCommonData& c_;
    char16_t wch_;
    PStrMass m_ = nullptr;
    bool loaded_ = false;
    int32_t limit_ = kLeastBlockLimit;
    int32_t rowsInBlock_ = 0;
    int64_t rows_ = 0, added_ = 0;
};

// The text of one paste: a string, a range of a journal or work file, or a list of files, read in
// chunks that end after a line end.
class BoxSource {
  public:
    BoxSource(TCustomEditor* e) : e_(e), c_(*e->FCommon) {}

    enum Kind { Text, Journal, Files };
    Kind kind_ = Text;

    // The units not yet consumed: data_[pos_ .. len_).
    const char16_t* data_ = nullptr;
    int64_t pos_ = 0, len_ = 0;
    QString own_;
    int64_t consumed_ = 0;
    // Source bytes per UTF-16 unit of the latest chunk. The progress window counts bytes for files
    // and journals while consumed_ counts units, so the paste multiplies by this.
    long double ratio_ = 1.0L;
    TLineEndCodeType type_ = leCRLF;
    bool keepC0_ = false, keepC1_ = false;

    // journal
    QFile* journal_ = nullptr;
    TCharacterCodeType journalCode_ = ccNone;
    int64_t journalLeft_ = 0, journalPartSize_ = 0, journalPosition_ = 0, journalStart_ = 0,
            journalLength_ = 0;
    QByteArray journalBytes_;
    QString journalUnits_;

    // files
    const std::vector<TSerialFilesListInfo>* list_ = nullptr;
    int32_t listIndex_ = 0;
    plat::FileReader file_;
    QString fileName_;
    TCharacterCodeType fileCode_ = ccNone;
    int64_t filePos_ = 0, fileSize_ = 0;
    bool fileUsing_ = false;
    TEditProgressForm* form_ = nullptr;
    bool showing_ = false;

    ~BoxSource() { CloseFile(); }

    // The unit k places ahead (refilling when needed); -1 at the source's end.
    int32_t Peek(int64_t k = 0) {
        while (pos_ + k >= len_)
            if (!Refill()) return -1;
        return data_[pos_ + k];
    }
    bool AtEnd() { return Peek(0) < 0; }
    // Does not check the range: the units must have been seen with Peek before.
    void Take(int64_t n = 1) {
        pos_ += n;
        consumed_ += n;
    }
    // Consumes a line end: CR LF together (unless 0x7F ends lines), else one CR, LF or 0x7F.
    void TakeLineEnd(bool use7F) {
        const int32_t u = Peek(0);
        if (u == LEC_CR && !use7F && Peek(1) == LEC_LF)
            Take(2);
        else if (u == LEC_CR || u == LEC_LF || u == LEC_CRLF)
            Take(1);
    }
    // Whether the unit never enters a block: U+FFFF, 0x7F inside a line, the controls not kept.
    bool Dropped(char16_t u) const {
        if (u == EOF_CHAR || u == LEC_CRLF) return true;
        // Tab, LF and CR pass here whatever the settings are; line ends are handled by the callers
        // before or instead of this test. With keepC0_ off, 0x01 is dropped and 0x09 stays; with
        // keepC1_ off, 0x85 is dropped and 0xA0 stays.
        const bool c0 = u < 0x20 && u != 9 && u != LEC_LF && u != LEC_CR;
        const bool c1 = u >= 0x80 && u <= 0x9F;
        return (c0 && !keepC0_) || (c1 && !keepC1_);
    }

    void OpenFile(const QString& name, TCharacterCodeType code) {
        fileName_ = name;
        fileCode_ = code;
        // The use is announced, and fileUsing_ set, before the file is opened. CloseFile therefore
        // reports the end of the use also when opening failed.
        e_->DiskFileUsing(name, fuLoadBegin);
        fileUsing_ = true;
        fileSize_ = filePos_ = 0;
        try {
            file_.Open(name);
            fileSize_ = file_.Size();
        } catch (const std::exception&) {
            fileSize_ = 0; // a file that cannot be opened gives nothing
        }
        // Reading starts behind the byte order mark, which takes 2 bytes in UTF-16 and 3 in UTF-8,
        // so the mark does not end up in the pasted text.
        if (code == ccUTF16LE_BOM || code == ccUTF16BE_BOM)
            filePos_ = 2;
        else if (code == ccUTF8_BOM)
            filePos_ = 3;
    }
    // May be called repeatedly: IsOpen and fileUsing_ make further calls do nothing. NextFile, the
    // end of the paste and the destructor all use it.
    void CloseFile() {
        if (file_.IsOpen()) file_.Close();
        if (fileUsing_) e_->DiskFileUsing(fileName_, fuLoadEnd);
        fileUsing_ = false;
    }

  private:
    TCustomEditor* e_;
    TCommonData& c_;

    // Brings in the next chunk for Peek; false means the source is used up. A plain text is
    // complete from the start and has nothing to refill.
    bool Refill() {
        if (kind_ == Text) return false;
        const int64_t before = std::max<int64_t>(0, len_ - pos_);
        QString fresh;
        int64_t bytes = 0;
        // A chunk can yield no units, for example a read that returns nothing, and that is not the
        // end of the source. Reading goes on until units arrive or the reader reports that there
        // is no more.
        while (fresh.isEmpty()) {
            const bool more = kind_ == Journal ? ReadJournal(fresh, bytes) : ReadFiles(fresh, bytes);
            if (!more) break;
        }
        if (fresh.isEmpty()) return false;
        if (before > 0)
            own_ = QString(reinterpret_cast<const QChar*>(data_ + pos_), qsizetype(before)) + fresh;
        else
            own_ = std::move(fresh);
        // Only the fresh units count, as the bytes belong to them. Example: 3000 bytes that decode
        // to 1000 units give 3.0.
        ratio_ = bytes > 0 ? (long double)bytes / (long double)(own_.size() - before) : 1.0L;
        data_ = reinterpret_cast<const char16_t*>(own_.constData());
        pos_ = 0;
        len_ = own_.size();
        return true;
    }

    // journalStart_ and journalLength_ are filled by the read and mark the useful part of the
    // buffer. In Shift_JIS and UTF-8 that part is bytes to be converted; in the other codes it is
    // already UTF-16 units.
    bool ReadJournal(QString& fresh, int64_t& bytes) {
        if (journalLeft_ <= 0 || !journal_) return false;
        int64_t got = 0;
        if (journalCode_ == ccShift_JIS || journalCode_ == ccUTF8) {
            got = ReadUndoFile(e_, journalStart_, journalLength_, journalBytes_, journalLeft_,
                               journalPartSize_, journalPosition_, journal_);
            const QByteArrayView chunk(journalBytes_.constData() + journalStart_, qsizetype(journalLength_));
            if (journalCode_ == ccShift_JIS)
                SJis_UTF16LE(chunk, type_, type_, type_, true, true, fresh);
            else
                UTF8_UTF16LE(chunk, type_, type_, type_, true, true, fresh);
            bytes = journalLength_;
        } else {
            got = ReadUndoUnicodeFile(e_, journalStart_, journalLength_, journalUnits_, journalLeft_,
                                      journalPartSize_, journalPosition_, journal_);
            fresh = journalUnits_.mid(journalStart_, journalLength_);
            // Two bytes for each UTF-16 unit, so that the ratio fits a progress total given in
            // bytes.
            bytes = 2 * fresh.size();
        }
        journalLength_ = 0;
        if (got <= 0) {
            // A read without result ends the source: the next call leaves at the first test
            // instead of trying again.
            journalLeft_ = 0;
            return !fresh.isEmpty();
        }
        journalLeft_ -= got;
        return true;
    }

    bool NextFile() {
        // Also the end for a single file, whose list_ the paste has set to null.
        if (!list_ || listIndex_ + 1 >= int32_t(list_->size())) return false;
        CloseFile();
        ++listIndex_;
        QString name = (*list_)[size_t(listIndex_)].SFL_FileName;
        TCharacterCodeType code = ccNone;
        int32_t set = -1;
        ShowProgressLabel2(e_, showing_ ? form_ : nullptr, *list_, listIndex_);
        GetFilesListInfo(*list_, listIndex_, name, code, set);
        if (name.isEmpty()) return false;
        OpenFile(name, code);
        return true;
    }

    // One chunk of the current file (the next file when it is read), cut after its last line end.
    // A JIS text is read whole, so that its mode switches stay with the bytes they govern.
    bool ReadFiles(QString& fresh, int64_t& bytes) {
        // Passes over files that are empty or could not be opened, since their size is 0, until
        // one has bytes left or the list ends.
        while (!(filePos_ < fileSize_ && file_.IsOpen()))
            if (!NextFile()) return false;
        const bool wide = fileCode_ == ccUTF16LE || fileCode_ == ccUTF16LE_BOM || fileCode_ == ccUTF16BE ||
                          fileCode_ == ccUTF16BE_BOM;
        const int64_t unit = wide ? 2 : 1;
        // The length is counted in units and turned into bytes. With a maximum block length of
        // 4096, a UTF-16 file is read 8192 bytes at a time and a one-byte code 4096.
        const int64_t chunk = fileCode_ == ccJIS
                                  ? fileSize_ - filePos_
                                  : std::max<int64_t>(kLeastBlockLimit, c_.C_MaxStrMassLength) * unit;
        file_.Seek(filePos_);
        QByteArray raw = file_.Read(std::min<int64_t>(chunk, fileSize_ - filePos_));
        // Treated as the end of this file. Returning true with nothing in fresh makes Refill call
        // again, which then moves on to the next file.
        if (raw.isEmpty()) {
            filePos_ = fileSize_;
            return true;
        }
        // The bytes are swapped before the search for a line end below, which puts a unit together
        // with its low byte first.
        if (wide && (fileCode_ == ccUTF16BE || fileCode_ == ccUTF16BE_BOM))
            ChangeWideChar_BE_LE(reinterpret_cast<char16_t*>(raw.data()), int32_t(raw.size() / 2));
        int64_t cut = raw.size() - raw.size() % unit;
        // The last chunk of a file is taken whole. Otherwise the search runs backwards over units
        // to the last CR or LF and leaves the rest for the next read: in the 10 bytes of "ab", CR,
        // LF, "cdefgh" the LF has index 3, so cut is 4 and the next chunk starts at "c". Without a
        // line end the chunk stays as read, less an incomplete unit.
        if (filePos_ + raw.size() < fileSize_) {
            for (int64_t i = raw.size() / unit - 1; i >= 0; --i) {
                const char16_t u = unit == 1 ? char16_t(uint8_t(raw[qsizetype(i)]))
                                             : char16_t(uint8_t(raw[qsizetype(2 * i)]) |
                                                        (uint8_t(raw[qsizetype(2 * i + 1)]) << 8));
                if (u == LEC_LF || u == LEC_CR) {
                    cut = (i + 1) * unit;
                    break;
                }
            }
        }
        if (cut <= 0) cut = raw.size(); // a file whose size is odd: its last byte comes alone
        raw.truncate(cut);
        filePos_ += cut;
        bytes = cut;
        // When the conversion of a UTF-16 file reports failure, its units are taken over as they
        // are.
        if (!Bytes_UTF16LE(fileCode_, raw, type_, type_, type_, keepC0_, keepC1_, fresh) && wide)
            fresh = QString(reinterpret_cast<const QChar*>(raw.constData()), raw.size() / 2);
        return true;
    }
};

// Appends records at the end of a journal data kind (UndoData, InsertData), a record never split
// between parts: one that would pass the part limit starts the next part.
class RecordAppender {
  public:
    // handle, index and kindPos are the document's own journal fields for this kind, held by
    // reference, so opening another part shows here at once. The start of the range is the end of
    // the file as found when opened.
    RecordAppender(TCustomEditor* e, TUndoDataType kind, QFile*& handle, int32_t& index, int64_t& kindPos)
        : e_(e), kind_(kind), handle_(handle), index_(index), kindPos_(kindPos) {
        OpenUndoFileB(e, kind, -1);
        start_ = {index_, handle_->size()};
        pos_ = start_.UndoFilePos;
    }
    // Closes the file but does not write what is pending; records reach the journal for certain
    // only through Close.
    ~RecordAppender() {
        if (handle_) FileClose(e_->FCommon, handle_);
    }
    RecordAppender(const RecordAppender&) = delete;
    RecordAppender& operator=(const RecordAppender&) = delete;

    void Add(const QByteArray& rec) {
        // Example with a limit of 100: at position 60 with 30 bytes waiting, a record of 12 would
        // end at 102, so the waiting bytes are written and the record starts the next part at 0.
        // The second condition lets a record larger than the limit go into an empty part instead
        // of opening another one.
        if (pos_ + pending_.size() + rec.size() > plat::Tuned().UndoDataPartLimit &&
            pos_ + pending_.size() > 0) {
            Flush();
            OpenUndoFileA(e_, kind_, true, 0);
            pos_ = 0;
        }
        pending_ += rec;
        if (pending_.size() >= kFlushBytes) Flush();
    }
    // Writes what waits and closes the file; the range written.
    TUndoFileInfo2 Close() {
        // The flush comes first, since pos_ is used below as the end of the range. A range may
        // begin in one part and end in a later one.
        Flush();
        kindPos_ = pos_;
        FileClose(e_->FCommon, handle_);
        return {start_.UndoFileIndex, start_.UndoFilePos, index_, pos_};
    }

  private:
    void Flush() {
        int64_t n = pending_.size();
        // The position and the count are handed over as variables; pos_ is what the next flush and
        // Close go on from.
        if (n > 0) WriteBuf_Char(e_, handle_, pending_.constData(), pos_, n);
        pending_.clear();
    }
    TCustomEditor* e_;
    TUndoDataType kind_;
    QFile*& handle_;
    int32_t& index_;
    int64_t& kindPos_;
    TUndoFileInfo start_;
    int64_t pos_ = 0;
    QByteArray pending_;
};

// The 12-byte paste records of one paste, in the UndoData journal.
class PasteRecordWriter {
  public:
    explicit PasteRecordWriter(TCustomEditor* e)
        : out_(e, udUndoData, e->FCommon->C_UndoDataFile, e->FCommon->C_UndoDataFileIndex,
               e->FCommon->C_UndoDataFilePos) {}
    // kept is the number of the line's characters before the box column, fill the spaces put in to
    // reach the column, pasted the units that entered. Undo and redo need no pixel measuring
    // because of these three numbers.
    void Add(int32_t kept, int32_t fill, int32_t pasted) {
        QByteArray rec;
        plat::BinaryWriter w(rec);
        w.I32(kept);
        w.I32(fill);
        w.I32(pasted);
        out_.Add(rec);
    }
    TUndoFileInfo2 Close() { return out_.Close(); }

  private:
    RecordAppender out_;
};

// The pieces of a window kept open for one operation and finished however it ends.
struct Window {
    TEditProgressForm* form = nullptr;
    bool show = false;
    // Runs on early returns and exceptions too, so a window opened for the operation does not stay
    // behind.
    ~Window() { Finalize_Progress(show, form); }
};

} // namespace

void PasteTextBoxA(TCustomEditor* Editor, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                   uint8_t CtrlCodeSet, QStringView Text, const QString& FileName,
                   TSerialFilesInfo* FilesList, QFile* File, int64_t Length, int32_t& MassIndex, int64_t& Row,
                   int64_t& Lines, bool StopAtNul) {
    // Set before the checks, so a caller sees 0 lines after any early return.
    Lines = 0;
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines) return;
    TCustomEditor* e = Editor;
    TCommonData& c = *e->FCommon;
    if (MassIndex < 0 || MassIndex >= c.C_Lines->Count()) return;
    BoxSource src(e);
    Window window;

    // 1. The source.
    const bool textBranch = !Text.isNull() || FileName.isEmpty();
    int32_t set = LineEndCodeSet;
    if (textBranch) {
        if (Length > 0 && File) {
            src.kind_ = BoxSource::Journal;
            src.journal_ = File;
            src.journalLeft_ = Length;
            src.journalCode_ = CharCode;
        } else {
            src.data_ = reinterpret_cast<const char16_t*>(Text.data());
            src.len_ = Text.size();
            if (StopAtNul) {
                // The text ends before its first NUL: "ab", NUL, "cd" pastes as "ab".
                const qsizetype nul = Text.indexOf(QChar(0));
                if (nul >= 0) src.len_ = nul;
            }
        }
        // Bytes for a journal range, units for a string, the same measure that ratio_ later turns
        // the consumed units into.
        const int64_t count = src.kind_ == BoxSource::Journal ? Length : src.len_;
        if (count > kTextProgressChars) {
            Create_Progress(window.form, QStringLiteral("PasteTextBoxA"));
            window.show = window.form != nullptr;
            if (window.show)
                window.form->StartProgress(e->GetEditControl(), c.C_CurrentFileName, QString(), count, 1,
                                           true, true, fpInsertBoxText, uint8_t(e->GetUndoType()));
        }
    } else {
        src.kind_ = BoxSource::Files;
        TSerialFilesInfo single;
        // A lone file is wrapped into a list with one entry, so both cases run through the same
        // size calculation and opening.
        if (!FilesList) {
            single.SF_SerialFiles.push_back({FileName, CharCode, LineEndCodeSet});
            FilesList = &single;
        }
        if (!CalcSerialFilesInfo(e, *FilesList)) return;
        src.list_ = &FilesList->SF_SerialFiles;
        QString name = src.list_->front().SFL_FileName;
        TCharacterCodeType code = ccNone;
        GetFilesListInfo(*src.list_, src.listIndex_, name, code, set);
        if (name.isEmpty()) return;
        src.OpenFile(name, code);
        if (FilesList->SF_DoShow) {
            static constexpr TEditProgress kinds[] = {fp1,
                                                      fpInsertBoxFile,
                                                      fpInsertBoxPluralFile,
                                                      fpInsertBoxDividedFile,
                                                      fpInsertBoxWorkFile,
                                                      fpInsertBoxCommonWorkFile,
                                                      fpInsertBoxMemoFile,
                                                      fpInsertBoxClipboard};
            const TFileInsertType fit = c.C_FileInsertType;
            Create_Progress(window.form, QStringLiteral("PasteTextBoxA"));
            window.show = window.form != nullptr;
            if (window.show) {
                window.form->StartProgress(e->GetEditControl(), c.C_CurrentFileName, name,
                                           FilesList->SF_FileSize, 1, true, true,
                                           kinds[fit <= fitClipboard ? fit : 0], uint8_t(e->GetUndoType()));
                ShowProgressLabel2(e, window.form, *src.list_, src.listIndex_);
            }
        }
        // The list's copy is read while this call runs only.
        if (FilesList == &single) src.list_ = nullptr;
    }
    src.form_ = window.form;
    src.showing_ = window.show;

    // 2. Preparation.
    src.type_ = GetLineEndCodeType_Box(c.C_UseLineEndCode, c.C_CurrentCharCode, set);
    const char16_t wch = RowEndCode(src.type_);
    SetCtrlCodeInfo(c.C_CurrentCharCode, c.C_WorkFileCharCode, CtrlCodeSet, src.keepC1_, src.keepC0_);
    const bool use7F = c.C_DoChange_CRLF_Set.Contains(crlfPaste_Use_7F);
    const int64_t startReturn = c.C_CurReturnCharY;
    // The totals are noted before anything changes: the window shows them plus what was added, and
    // the old last row later tells whether rows were appended.
    const int64_t docChars = c.C_LastCharIndex + 1, docReturns = c.C_LastReturnCharY + 1;
    const int64_t oldLastLine = c.C_LastLine;
    const bool journal = e->CouldUndo();
    std::unique_ptr<TSaveLineInfo> lineInfo;
    std::unique_ptr<TSaveLineUse> lineUse;
    std::unique_ptr<PasteRecordWriter> records;
    if (journal) {
        try {
            lineInfo = std::make_unique<TSaveLineInfo>(e, startReturn);
        } catch (const std::bad_alloc&) {
            Error_CreateObject(QStringLiteral("Editors_Assist"), QStringLiteral("PasteTextBoxA"),
                               QStringLiteral("TSaveLineInfo:ASaveLineInfo"));
        }
        try {
            lineUse = std::make_unique<TSaveLineUse>(e, udLineUse);
        } catch (const std::bad_alloc&) {
            Error_CreateObject(QStringLiteral("Editors_Assist"), QStringLiteral("PasteTextBoxA"),
                               QStringLiteral("TSaveLineUse:ASaveLineUse"));
        }
        records = std::make_unique<PasteRecordWriter>(e);
    }

    int64_t added = 0, addedRows = 0, row = Row, scanned = 0, reported = 0;
    bool stop = false;
    int32_t lastMass = MassIndex;
    // moreAdded, moreLines: what the rows being added at the end hold so far
    auto progress = [&](int64_t moreAdded = 0, int64_t moreLines = 0) {
        if (!window.show) return;
        const int64_t a = added + moreAdded, l = Lines + moreLines;
        window.form->SetLabelData(2, 0, 2, 0, a, docChars + a, l, docReturns + l);
        ShowProgress(true, window.form, stop, int64_t((long double)(src.consumed_ - reported) * src.ratio_));
        reported = src.consumed_;
    };

    // An exception is held here while the lines already changed are still journaled and the
    // caller's position is set; it is thrown again at the very end.
    std::exception_ptr failure;
    int32_t boxX = 0, spaceLen = 0;
    // The document index of the current block's first character, kept up to date by hand as the
    // blocks grow.
    int64_t docTop = c.C_CurMassTopCharIndex;
    try {
        // 3. One pass over the blocks from the caret's block.
        for (int32_t mi = MassIndex; mi < c.C_Lines->Count() && !stop; ++mi) {
            lastMass = mi;
            const bool loaded = DoLoadMassInfo(e, mi);
            PStrMass m = c.C_Lines->Get(mi);
            int32_t S = 1, massLine = 0;
            if (mi == MassIndex) {
                S = std::clamp(c.C_CurMassCharIndex, 1, std::max(1, m->CharCount));
                massLine = c.C_CurMassLine;
                // The box column is a pixel position measured once, on the caret's line. Further
                // lines look for the character at that x, so the box stays aligned even where
                // character widths differ.
                boxX = GetPosXA(e, m->MassStr, S, c.C_CurCharX, true, false);
                // the indent of the rows added at the end: the caret's x in space widths
                if (c.C_SpaceCharWidth > 0)
                    spaceLen = std::max(0, (boxX - e->FMarginXA) / c.C_SpaceCharWidth);
            }
            {
                BlockRewrite rewrite(m, c, S, &added);
                const QString& copy = rewrite.copy;
                const int32_t n = int32_t(copy.size());
                QString& out = m->MassStr;
                while (S <= n) {
                    // Tested before the line is counted or logged. A source ending in a line end
                    // therefore does not touch one more line of the document: "ab", LF changes a
                    // single line.
                    if (src.AtEnd()) {
                        stop = true;
                        break;
                    }
                    const int32_t E = RowEnd(copy, S);
                    if (E > n) break; // a block that does not end in a row end: its tail stays
                    scanned += E - S + 1;
                    // CharIndex + 1 is the 1-based character in front of which the box text goes;
                    // it can lie beyond the row end when the line is shorter than the box column.
                    int32_t B = GetCharXInfoA(e, copy, S, e->FMarginXA, boxX).CharIndex + 1;
                    B = std::max(B, S);
                    // Copies the part left of the column, at most up to the character before the
                    // row end, so the line end itself stays behind the pasted text.
                    out.append(QStringView(copy).mid(S - 1, std::min(B, E) - S));
                    const bool empty = IsBreak(src.Peek(0), true);
                    int32_t fill = 0;
                    // The line is too short. Example: "abc" with its end at E = 4 and the column
                    // at B = 7 gives fill = 3 and then B = 4, so 3 spaces go in between "abc" and
                    // the pasted text. For an empty source line no spaces are added, which keeps
                    // trailing blanks out.
                    if (B > E) {
                        if (!empty) fill = B - E;
                        B = E;
                    }
                    // Taken before the fill spaces are appended: this is the document index at
                    // which the insertion begins, with the growth of earlier lines in this block
                    // included.
                    const int64_t at = docTop + out.size();
                    if (fill > 0) out.append(QString(fill, QChar(u' ')));
                    // the logical line's flags and journal bits
                    ++Lines;
                    // A bit is written for an empty source line as well. Undo and redo read one
                    // bit per line passed and fetch a record just for the set ones, so leaving a
                    // bit out would shift all that follow.
                    if (lineUse) lineUse->SaveLineUseBuf(!empty);
                    if (massLine < int32_t(m->LineInfo.size())) {
                        // The flags are saved before the edited bit is set, so the journal holds
                        // the old state.
                        if (lineInfo) lineInfo->SaveLineInfoBuf(m->LineInfo[size_t(massLine)]);
                        m->LineInfo[size_t(massLine)] |= LI_BIT(liEdited);
                    }
                    ++massLine;
                    ++row;
                    int32_t pasted = 0;
                    if (!empty) {
                        for (;;) {
                            const int32_t u = src.Peek(0);
                            // Left over here is either a line end, which TakeLineEnd consumes
                            // below, or the source's end.
                            if (u < 0 || u == LEC_CR || u == LEC_LF || (u == LEC_CRLF && use7F)) break;
                            src.Take();
                            // A dropped unit is consumed but not counted: pasted must equal what
                            // stands in the line, as undo removes exactly that many characters.
                            if (src.Dropped(char16_t(u))) continue;
                            out.append(QChar(char16_t(u)));
                            ++pasted;
                        }
                    }
                    // The rest of the line from the column on, with its line end. In the short
                    // line above B equals E, so this is the line end alone.
                    out.append(QStringView(copy).mid(B - 1, E - B + 1));
                    if (!empty && records) records->Add(B - S, fill, pasted);
                    if (fill + pasted > 0) e->ModifyVisibleFirstCharIndex(at, fill + pasted, -100, -100, 1);
                    src.TakeLineEnd(use7F);
                    // Moved on only now that the whole line stands in the new text; from here on
                    // the rewrite's tail starts at the next line.
                    S = E + 1;
                    // Reports after about one block length of old text has been passed, and leaves
                    // this loop when stop was set.
                    if (window.show && scanned >= c.C_StrMassLength) {
                        progress();
                        scanned = 0;
                        if (stop) break;
                    }
                }
            }
            // Has to come after the rewrite's scope, which is where CharCount gets its new value.
            docTop += m->CharCount;
            progress();
            // Lines left over become rows at the end of the document.
            if (mi == c.C_Lines->Count() - 1 && !stop && !src.AtEnd()) {
                EndRows rows(e, wch);
                const int64_t lastChar = c.C_LastCharIndex;
                struct Rows {
                    EndRows& r;
                    int64_t& added;
                    int64_t& addedRows;
                    int64_t& lines;
                    bool started = false;
                    // The counts are passed on in a destructor so that rows already appended are
                    // journaled also when reading the source fails midway. started keeps it from
                    // counting rows when Start did not get through.
                    ~Rows() {
                        if (!started) return;
                        r.Finish();
                        added += r.Added();
                        addedRows = r.Rows();
                        lines += r.Rows();
                    }
                } tally{rows, added, addedRows, Lines};
                rows.Start();
                tally.started = true;
                // rowBegun tells whether the row to be closed has been counted; indented delays
                // the spaces until the row's first unit that is kept. A source line that is empty,
                // or holds nothing but dropped units, therefore gets no indent.
                bool rowBegun = false, indented = false;
                auto begin = [&] {
                    rows.BeginRow();
                    rowBegun = true;
                    indented = false;
                };
                begin();
                int64_t sinceReport = 0;
                for (;;) {
                    const int32_t u = src.Peek(0);
                    if (u < 0) break;
                    if (IsBreak(u, use7F)) {
                        src.TakeLineEnd(use7F);
                        rows.EndRow(false);
                        rowBegun = false;
                        if (window.show && ++sinceReport >= 1024) {
                            progress(rows.Added(), rows.Rows());
                            sinceReport = 0;
                        }
                        // Tested between ending a row and beginning the next, so a stop leaves
                        // rowBegun false for the step after the loop.
                        if (stop) break;
                        begin();
                        continue;
                    }
                    src.Take();
                    if (src.Dropped(char16_t(u))) continue;
                    if (!indented) {
                        rows.Spaces(spaceLen);
                        indented = true;
                    }
                    rows.Append(QChar(char16_t(u)));
                }
                if (!rowBegun) begin(); // stopped after a row end: the end mark gets a row of its own
                // A source ending in a line end gives a last row with nothing but the end mark.
                // Example: "ab", LF, "cd", LF left over appends three rows: "ab", "cd" and the
                // empty last one.
                rows.EndRow(true);
                // The change begins at lastChar, the place of the old end mark, read before Start
                // replaced it.
                e->ModifyVisibleFirstCharIndex(lastChar, rows.Added(), -100, -100, 1);
                lastMass = c.C_Lines->Count() - 1;
            } else if (loaded) {
                DeleteMassInfo(e, m);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }

    // 11. Finishing, also after a failure.
    if (c.C_LastLine != oldLastLine) {
        MassIndex = c.C_Lines->Count() - 1;
        Row = c.C_LastLine;
    } else {
        MassIndex = lastMass;
        Row = row - 1;
    }
    src.CloseFile();
    if (added != 0) c.C_TextChanged = true;
    try {
        if (journal) {
            lineInfo->Finish();
            lineUse->Finish();
            // The range is read before the object is released, and the document's line-use
            // position is moved to its end so that the next writer continues there.
            const TUndoFileInfo2 use = lineUse->FileInfo();
            c.C_LineUseDataFilePos = use.StopFilePos;
            lineUse.reset();
            const TUndoFileInfo2 recs = records->Close();
            records.reset();
            if (Lines > 0)
                DoEdit_PasteBox(e, true, addedRows > 0, wch, use, recs, TUndoFileInfo2{}, added, startReturn,
                                startReturn + Lines - addedRows - 1, addedRows, spaceLen);
        }
    } catch (...) {
        // The first failure is the one reported; a later one while journaling does not replace it.
        if (!failure) failure = std::current_exception();
    }
    if (failure) std::rethrow_exception(failure);
}

// ---------------------------------------------------------------- undo and redo

namespace {

// The fields of an etInsertBox entry as stored, the place of the kept text last.
struct BoxEntry {
    bool doInsert = true, addFileEnd = false;
    char16_t wch = LEC_CRLF;
    int64_t addCharCount = 0, aReturn = 0, bReturn = 0, addReturnCount = 0;
    int32_t spaceLen = 0;
    TUndoFileInfo2 a, b, cRange;
    TUndoFileInfo place;
};

BoxEntry ReadBoxEntry(TCustomEditor* e, const QByteArray& info) {
    BoxEntry k;
    if (info.size() < 2) UndoJournalDamaged(e);
    k.doInsert = info[0] != 0;
    k.addFileEnd = info[1] != 0;
    // The first two bytes decide which optional fields exist, so they are read before the size can
    // be checked. An insert without added rows takes 2 + 24 + 64 + 16 = 106 bytes, one with added
    // rows 14 more (Int64, Int32, 16-bit code).
    const int64_t need = 2 + 24 + (k.addFileEnd ? 14 : 0) + 64 + (k.doInsert ? 0 : 32) + 16;
    if (info.size() != need) UndoJournalDamaged(e);
    plat::BinaryReader r(info);
    r.Skip(2);
    k.addCharCount = r.I64();
    k.aReturn = r.I64();
    k.bReturn = r.I64();
    if (k.addFileEnd) {
        k.addReturnCount = r.I64();
        k.spaceLen = r.I32();
        k.wch = r.U16();
    }
    // From here on the fields are addressed by offset: 26 without added rows, 40 with them. Each
    // range takes 32 bytes, the final place 16.
    int32_t o = int32_t(r.Pos());
    UndoFileInfo2FromBytes(info, o, k.a);
    UndoFileInfo2FromBytes(info, o + 32, k.b);
    o += 64;
    if (!k.doInsert) {
        UndoFileInfo2FromBytes(info, o, k.cRange);
        o += 32;
    }
    UndoFileInfoFromBytes(info, o, k.place);
    return k;
}

// Reads the 12-byte paste records of a range back, crossing parts.
class PasteRecordReader {
  public:
    PasteRecordReader(TCustomEditor* e, const TUndoFileInfo2& range) : e_(e), c_(*e->FCommon), range_(range) {
        // The shared UndoData position is set to the range before reading and again in the
        // destructor, as crossing into another part moves the shared index.
        SetUndoFileInfo2(e, udUndoData, range, true);
        OpenUndoFileB(e, udUndoData, range.StartFilePos);
        index_ = range.StartFileIndex;
        pos_ = range.StartFilePos;
        size_ = c_.C_UndoDataFile->size();
    }
    ~PasteRecordReader() {
        SetUndoFileInfo2(e_, udUndoData, range_, true);
        if (c_.C_UndoDataFile) FileClose(&c_, c_.C_UndoDataFile);
    }
    PasteRecordReader(const PasteRecordReader&) = delete;
    PasteRecordReader& operator=(const PasteRecordReader&) = delete;

    // The next record; false when the range holds none.
    bool Next(int32_t& kept, int32_t& fill, int32_t& pasted) {
        // Fill delivers whole records, so fewer than 12 unread bytes means the buffer is used up.
        if (buf_.size() - at_ < kPasteRecordSize && !Fill()) return false;
        plat::BinaryReader r(QByteArrayView(buf_).sliced(at_, kPasteRecordSize));
        kept = r.I32();
        fill = r.I32();
        pasted = r.I32();
        at_ += kPasteRecordSize;
        return true;
    }

  private:
    bool Fill() {
        buf_.clear();
        at_ = 0;
        for (;;) {
            const bool lastPart = index_ >= range_.StopFileIndex;
            // Parts before the last one are read to their end, the last one up to the range's stop
            // position, and neither beyond the file's size.
            const int64_t end = lastPart ? std::min(size_, range_.StopFilePos) : size_;
            if (end - pos_ >= kPasteRecordSize) {
                // Rounded down to whole records, at most 8192 at a time. With 100 bytes left, 8
                // records or 96 bytes are read; the remaining 4 are too few for a record, so the
                // next call goes to the next part or reports the end.
                const int64_t n = std::min<int64_t>((end - pos_) / kPasteRecordSize, 8192) * kPasteRecordSize;
                c_.C_UndoDataFile->seek(pos_);
                buf_ = c_.C_UndoDataFile->read(n);
                if (buf_.size() != n) UndoJournalDamaged(e_);
                pos_ += n;
                return true;
            }
            if (lastPart || index_ + 1 >= c_.C_UndoDataFileCount) return false;
            // A record does not cross a part border, as RecordAppender starts the next part
            // instead, so reading can resume at position 0 there.
            OpenUndoFileA(e_, udUndoData, false, 0);
            index_ = c_.C_UndoDataFileIndex;
            pos_ = 0;
            size_ = c_.C_UndoDataFile->size();
        }
    }

    TCustomEditor* e_;
    TCommonData& c_;
    TUndoFileInfo2 range_;
    int32_t index_ = 0;
    int64_t pos_ = 0, size_ = 0;
    QByteArray buf_;
    qsizetype at_ = 0;
};

// Appends the removed text to the InsertData journal in the work code, a record never split
// between parts; the first record's place is where redo reads them back.
class InsertTextWriter {
  public:
    explicit InsertTextWriter(TCustomEditor* e)
        : e_(e), out_(e, udInsert, e->FCommon->C_InsertDataFile, e->FCommon->C_InsertDataFileIndex,
                      e->FCommon->C_InsertDataFilePos) {}

    // Int32 length and the text (length in the work code's units).
    void Text(QStringView s) {
        QByteArray rec;
        AppendText(rec, s);
        out_.Add(rec);
    }
    // A row added at the end: its character count without the indent, then its text when any.
    void Row(QStringView s) {
        QByteArray rec;
        plat::BinaryWriter(rec).I32(int32_t(s.size()));
        if (!s.isEmpty()) AppendText(rec, s);
        out_.Add(rec);
    }
    // Where the first record went.
    TUndoFileInfo Close() {
        const TUndoFileInfo2 r = out_.Close();
        return {r.StartFileIndex, r.StartFilePos};
    }

  private:
    void AppendText(QByteArray& rec, QStringView s) {
        const QByteArray b = ToWorkCode(e_, s.toString());
        plat::BinaryWriter w(rec);
        w.I32(int32_t(WorkCodeUnits(e_, b)));
        w.Bytes(b);
    }
    TCustomEditor* e_;
    RecordAppender out_;
};

// Reads the kept text back from the InsertData journal, checking every length against the part.
class InsertTextReader {
  public:
    InsertTextReader(TCustomEditor* e, const TUndoFileInfo& place) : e_(e), c_(*e->FCommon) {
        c_.C_InsertDataFileIndex = place.UndoFileIndex;
        OpenUndoFileB(e, udInsert, place.UndoFilePos);
        pos_ = place.UndoFilePos;
        size_ = c_.C_InsertDataFile->size();
        // A place right at the part's end is allowed: it arises when the first record did not fit
        // any more and went to the next part, which Bytes then opens.
        if (pos_ < 0 || pos_ > size_) UndoJournalDamaged(e);
    }
    ~InsertTextReader() {
        if (c_.C_InsertDataFile) FileClose(&c_, c_.C_InsertDataFile);
    }
    InsertTextReader(const InsertTextReader&) = delete;
    InsertTextReader& operator=(const InsertTextReader&) = delete;

    int32_t Int() {
        // Passing true lets the read cross into the next part. For the text length inside a row's
        // record this has no effect, because the record lies in one part and bytes are left there.
        const QByteArray b = Bytes(4, true);
        return plat::BinaryReader(b).I32();
    }
    // Int32 length, then the text in the work code.
    QString Text() {
        const int32_t n = Int();
        const bool wide = c_.C_WorkFileCharCode != ccUTF8 && c_.C_WorkFileCharCode != ccShift_JIS;
        if (n < 0) UndoJournalDamaged(e_);
        // The stored length counts bytes in UTF-8 and Shift_JIS and two-byte units otherwise. It
        // is widened before doubling so that a large damaged value cannot overflow and slip past
        // the size check.
        return FromWorkCode(e_, Bytes(wide ? 2 * int64_t(n) : n, false));
    }

  private:
    // N bytes, read ahead in chunks; a record starts in the next part when this one is used up.
    QByteArray Bytes(int64_t n, bool recordStart) {
        if (recordStart && pos_ >= size_ && c_.C_InsertDataFileIndex + 1 < c_.C_InsertDataFileCount) {
            OpenUndoFileA(e_, udInsert, false, 0);
            pos_ = 0;
            size_ = c_.C_InsertDataFile->size();
            buf_.clear();
            at_ = 0;
        }
        // Checked before any reading or allocation, so a wrong length ends here instead of asking
        // for bytes the part does not have.
        if (n > size_ - pos_) UndoJournalDamaged(e_);
        if (buf_.size() - at_ < n) {
            // Reading resumes behind what is already buffered: with pos_ at 100 and 10 unread
            // bytes, from is 110. The unread bytes are kept, the used ones dropped, and at least
            // the missing part of n is fetched.
            const int64_t from = pos_ + (buf_.size() - at_);
            const int64_t want = std::min<int64_t>(size_ - from, std::max<int64_t>(n, kFlushBytes));
            buf_ = buf_.mid(at_);
            at_ = 0;
            c_.C_InsertDataFile->seek(from);
            const QByteArray more = c_.C_InsertDataFile->read(want);
            if (more.size() != want) UndoJournalDamaged(e_);
            buf_ += more;
        }
        QByteArray b = buf_.mid(at_, n);
        at_ += n;
        pos_ += n;
        return b;
    }
    TCustomEditor* e_;
    TCommonData& c_;
    int64_t pos_ = 0, size_ = 0;
    QByteArray buf_; // the part's bytes from pos_ on, read ahead
    qsizetype at_ = 0;
};

// The block position of logical line Line: block, 1-based first character and row in the block,
// and the document index of the block's first character.
struct LinePlace {
    int32_t mass = 0, index = 1, row = 0;
    int64_t top = 0;
};
// The calculation leaves its result in the document's shared C_Temp fields; they are copied out at
// once, so a later call does not change a place already obtained.
LinePlace PlaceOf(TCustomEditor* e, int64_t line) {
    TCommonData& c = *e->FCommon;
    c.C_CalcFlag = 1;
    CalcTempInfoFromReturnLine(e, line);
    return {c.C_TempMassIndex, c.C_TempMassCharIndex, c.C_TempMassLine, c.C_TempMassTopCharIndex};
}
// The document index where logical line Line starts; past the last line, the end of the text.
int64_t LineStart(TCustomEditor* e, int64_t line) {
    const TCommonData& c = *e->FCommon;
    if (line > c.C_LastReturnCharY) return c.C_LastCharIndex + 1;
    const LinePlace p = PlaceOf(e, line);
    // top is 0-based and index 1-based, hence the - 1: a line at index 1 of a block starting at
    // 1000 starts at 1000.
    return p.top + p.index - 1;
}

// The shared frame of the undo and the redo: the checks of the entry, the start of its first line,
// the progress window, and the closing steps (caret back, totals noted, panes repainted).
// The window counts the characters of the touched lines as the blocks are rebuilt; its second row
// counts the characters taken out (undo) or put back (redo), its third the lines done.
struct BoxReplay {
    TCustomEditor* e;
    TCommonData& c;
    const BoxEntry& k;
    int64_t stopLine = 0;
    int64_t caret = 0;
    int32_t over = 0;
    int64_t lastLine = 0, lastReturn = 0;
    Window window;
    bool stopDummy = false;

    BoxReplay(TCustomEditor* editor, const BoxEntry& entry, bool redo)
        : e(editor), c(*editor->FCommon), k(entry) {
        // Done first, before totals and positions are read and before blocks are rewritten.
        e->SetCurLineToStrMass();
        stopLine = k.bReturn + k.addReturnCount;
        // Before an undo the document still contains the added rows, before a redo it does not.
        // bReturn may be aReturn - 1, which stands for no existing line at all; added rows without
        // the addFileEnd flag contradict each other.
        const int64_t lastExisting = redo ? c.C_LastReturnCharY : c.C_LastReturnCharY - k.addReturnCount;
        if (k.aReturn < 0 || k.bReturn < k.aReturn - 1 || k.bReturn > lastExisting || k.addReturnCount < 0 ||
            k.spaceLen < 0 || (!redo && stopLine > c.C_LastReturnCharY) ||
            (!k.addFileEnd && k.addReturnCount != 0))
            UndoJournalDamaged(e);
        // Remembered for Close, which runs after the blocks have changed.
        caret = c.C_CurCharIndex;
        over = c.C_CurOverCharX;
        lastLine = c.C_LastLine;
        lastReturn = c.C_LastReturnCharY;
        // the characters from the first touched line to the line after the last one, plus 1
        const int64_t range = LineStart(e, stopLine + 1) - LineStart(e, k.aReturn) + 1;
        // A window appears only for a replay over more than 1000 lines or 10000000 characters; in
        // smaller ones Progress returns at once.
        if (stopLine - k.aReturn > kUndoProgressLines || range > kUndoProgressChars) {
            Create_Progress(window.form,
                            redo ? QStringLiteral("RedoPasteTextBox") : QStringLiteral("UndoPasteTextBox"));
            window.show = window.form != nullptr;
            if (window.show)
                window.form->StartProgress(e->GetEditControl(), c.C_CurrentFileName, QString(), range, 1,
                                           true, false, redo ? fpRedoInsertBox : fpUndoInsertBox,
                                           uint8_t(e->GetUndoType()));
        }
    }
    // After a block: Chars of the touched lines passed in it; Edited characters taken out or put
    // back and Lines lines done so far; the document's characters and lines (its totals when none
    // are given).
    void Progress(int64_t chars, int64_t edited, int64_t lines, int64_t docChars = -1,
                  int64_t docLines = -1) {
        if (!window.show) return;
        const int64_t allLines = stopLine - k.aReturn;
        window.form->SetLabelData(5, 0, 3, 0, edited, k.addCharCount, std::min(lines, allLines), allLines);
        window.form->State2Label_Data_2 = docChars >= 0 ? docChars : c.C_LastCharIndex + 1;
        window.form->State3Label_Data_2 = docLines >= 0 ? docLines : c.C_LastReturnCharY + 1;
        // stopDummy is not read by either replay: a step once begun runs through all its lines and
        // is not broken off from the window.
        ShowProgress(true, window.form, stopDummy, chars);
    }
    // The closing steps: the caret where it was, the totals' changes noted, the panes repainted.
    void Close() {
        c.C_LastLineChanged = c.C_LastLine != lastLine;
        c.C_LastReturnChanged = c.C_LastReturnCharY != lastReturn;
        // over is the caret's distance past its line's text. It is taken off before limiting the
        // place to the text and put back after: caret 53 with over 3 gives 50, and if the text now
        // ends at 40, the caret goes to 40 + 3.
        int64_t at = std::clamp<int64_t>(caret - over, 0, c.C_LastCharIndex);
        SetCurCharIndex(e, at + over, over);
        e->SetCurInfo();
        e->InvalidateEditors();
        e->UpdateEditors();
    }
};

} // namespace

void UndoPasteTextBox(TCustomEditor* Editor, bool DoInsert, bool AddFileEnd, char16_t WCh,
                      int64_t AddCharCount, int64_t AReturnCharY, int64_t BReturnCharY,
                      int64_t AddReturnCount, int32_t SpaceLen, const TUndoFileInfo2& AFileInfo,
                      const TUndoFileInfo2& BFileInfo, const TUndoFileInfo2& CFileInfo,
                      TUndoFileInfo& InsertInfo) {
    TCustomEditor* e = Editor;
    TCommonData& c = *e->FCommon;
    // The arguments are gathered in the form BoxReplay checks. The place stays empty, since it is
    // the result of the undo and comes back in InsertInfo.
    const BoxEntry k{DoInsert,       AddFileEnd, WCh,       AddCharCount, AReturnCharY, BReturnCharY,
                     AddReturnCount, SpaceLen,   AFileInfo, BFileInfo,    CFileInfo,    {}};
    TKeepValue<bool> noIncrease(c.C_NoIncreaseEditing, true);
    BoxReplay replay(e, k, false);
    const LinePlace first = PlaceOf(e, k.aReturn);
    int64_t cutAt = -1;
    int64_t removed = 0, linesDone = 0;
    {
        TLoadLineUse use(e, k.aReturn, k.bReturn, k.a, udLineUse);
        PasteRecordReader records(e, k.b);
        InsertTextWriter kept(e);
        // Declared after kept and so run before kept is destroyed, on an exception too. InsertInfo
        // is therefore set before it is used below the block.
        TAtExit closeKept{[&] { InsertInfo = kept.Close(); }};
        int64_t line = k.aReturn;
        int64_t docTop = first.top;
        bool stop = false;
        // Unlike redo, the loop runs up to stopLine, so the added rows are read and logged before
        // they are cut.
        for (int32_t mi = first.mass; mi < c.C_Lines->Count() && line <= replay.stopLine && !stop; ++mi) {
            TMassLoadScope scope(e, mi);
            PStrMass m = scope.Mass();
            const int32_t n = m->CharCount;
            int32_t S = mi == first.mass ? std::clamp(first.index, 1, std::max(1, n)) : 1;
            const int32_t firstS = S;
            {
                BlockRewrite rewrite(m, c, S, nullptr);
                const QString& copy = rewrite.copy;
                QString& out = m->MassStr;
                while (S <= n && line <= replay.stopLine) {
                    const int32_t E = RowEnd(copy, S);
                    if (E > n) break;
                    if (line <= k.bReturn) {
                        if (use.GetLineBoolBuf()) {
                            int32_t keptCount = 0, fill = 0, pasted = 0;
                            // Tested before anything of this line is written: S still points to
                            // its start, and the rewrite copies the line over unchanged.
                            if (!records.Next(keptCount, fill, pasted)) {
                                stop = true;
                                break;
                            }
                            // The piece must end before the line end, which keeps a damaged record
                            // from removing it. In "abc", 3 spaces and "xy" with E = 9 the sum is
                            // 1 + 3 + 3 + 2 = 9, just allowed.
                            if (keptCount < 0 || fill < 0 || pasted < 0 ||
                                int64_t(S) + keptCount + fill + pasted > E)
                                UndoJournalDamaged(e);
                            const int32_t from = S + keptCount; // 1-based: the first fill space
                            out.append(QStringView(copy).mid(S - 1, keptCount));
                            // The fill spaces are not stored, as their number is in the record;
                            // redo makes them again from there.
                            if (pasted > 0) kept.Text(QStringView(copy).mid(from - 1 + fill, pasted));
                            if (fill + pasted > 0)
                                e->ModifyVisibleFirstCharIndex(docTop + out.size(), -(fill + pasted), -100,
                                                               -100, 1);
                            removed += fill + pasted;
                            // The part behind the piece including the line end. In the example
                            // from is 4, so copying starts at offset 8 and takes one character,
                            // the line end.
                            out.append(QStringView(copy).mid(from - 1 + fill + pasted,
                                                             E - (from + fill + pasted) + 1));
                        } else {
                            out.append(QStringView(copy).mid(S - 1, E - S + 1));
                        }
                    } else {
                        // a row added at the end: kept whole here, cut off below with the line end
                        // that joined it
                        int32_t from = S;
                        // The indent is skipped because redo puts it in again from spaceLen. A row
                        // starting with its end has none, and the min keeps from at the row end at
                        // most. With spaceLen 10 a row starting at 101 is stored from 111.
                        if (!IsLineEndOrEOF(copy.at(S - 1).unicode())) from = std::min(S + k.spaceLen, E);
                        kept.Row(QStringView(copy).mid(from - 1, E - from));
                        out.append(QStringView(copy).mid(S - 1, E - S + 1));
                        removed += E - S + 1;
                    }
                    ++line;
                    S = E + 1;
                }
                // The rewrite has not appended its tail yet, so the part from S on is added here
                // by hand; the sum equals the block's new length.
                docTop += int64_t(out.size()) + (S <= n ? n - S + 1 : 0);
            }
            linesDone = line - k.aReturn;
            replay.Progress(S - firstS, removed, linesDone);
        }
        if (k.addFileEnd && !stop) {
            // the line end that joined the added rows to the old last row goes with them
            const LinePlace added = PlaceOf(e, k.bReturn + 1);
            cutAt = added.top + added.index - 1 - 1;
        }
    }
    // Sets the line-use journal to the step's range again, after its reader has gone out of scope.
    SetUndoFileInfo2(e, udLineUse, k.a, true);
    c.C_InsertDataFileInfo = InsertInfo;
    if (cutAt >= 0) {
        c.C_CalcFlag = 1;
        CutLast(e, cutAt);
        replay.Progress(0, removed, linesDone); // the document's totals without the rows
    }
    replay.Close();
}

void RedoPasteTextBox(TCustomEditor* Editor, bool DoInsert, bool AddFileEnd, char16_t WCh,
                      int64_t AddCharCount, int64_t AReturnCharY, int64_t BReturnCharY,
                      int64_t AddReturnCount, int32_t SpaceLen, const TUndoFileInfo2& AFileInfo,
                      const TUndoFileInfo2& BFileInfo, const TUndoFileInfo2& CFileInfo,
                      const TUndoFileInfo& InsertInfo) {
    TCustomEditor* e = Editor;
    TCommonData& c = *e->FCommon;
    const BoxEntry k{DoInsert,       AddFileEnd, WCh,       AddCharCount, AReturnCharY, BReturnCharY,
                     AddReturnCount, SpaceLen,   AFileInfo, BFileInfo,    CFileInfo,    InsertInfo};
    TKeepValue<bool> noIncrease(c.C_NoIncreaseEditing, true);
    BoxReplay replay(e, k, true);
    const LinePlace first = PlaceOf(e, k.aReturn);
    {
        TLoadLineUse use(e, k.aReturn, k.bReturn, k.a, udLineUse);
        PasteRecordReader records(e, k.b);
        InsertTextReader texts(e, k.place);
        int64_t line = k.aReturn;
        int64_t docTop = first.top;
        int64_t inserted = 0;
        bool stop = false;
        // Walks only the lines that existed before the paste; the added rows are appended behind
        // the last block afterwards.
        for (int32_t mi = first.mass; mi < c.C_Lines->Count() && line <= k.bReturn && !stop; ++mi) {
            TMassLoadScope scope(e, mi);
            PStrMass m = scope.Mass();
            const int32_t n = m->CharCount;
            int32_t S = 1, massLine = 0;
            if (mi == first.mass) {
                S = std::clamp(first.index, 1, std::max(1, n));
                massLine = first.row;
            }
            const int32_t firstS = S;
            {
                BlockRewrite rewrite(m, c, S, nullptr);
                const QString& copy = rewrite.copy;
                QString& out = m->MassStr;
                while (S <= n && line <= k.bReturn) {
                    const int32_t E = RowEnd(copy, S);
                    if (E > n) break;
                    // every line the paste passed was marked edited, empty pasted line or not
                    if (massLine < int32_t(m->LineInfo.size()))
                        m->LineInfo[size_t(massLine)] |= LI_BIT(liEdited);
                    ++massLine;
                    // Bits, records and texts are three streams read in the order the paste and
                    // the undo wrote them. A set bit takes one record, and a record with pasted >
                    // 0 takes one text.
                    if (use.GetLineBoolBuf()) {
                        int32_t keptCount = 0, fill = 0, pasted = 0;
                        if (!records.Next(keptCount, fill, pasted)) {
                            stop = true;
                            break;
                        }
                        // Here the line is still without the piece, so only the kept part has to
                        // lie before the line end; fill and pasted add to the line and need no
                        // room in it.
                        if (keptCount < 0 || fill < 0 || pasted < 0 || int64_t(S) + keptCount > E)
                            UndoJournalDamaged(e);
                        out.append(QStringView(copy).mid(S - 1, keptCount));
                        const int64_t at = docTop + out.size();
                        out.append(QString(fill, QChar(u' ')));
                        int64_t put = fill;
                        if (pasted > 0) {
                            const QString t = texts.Text();
                            out.append(t);
                            // Counts the text really read back rather than the logged number, so
                            // the visible positions follow what stands in the line.
                            put += t.size();
                        }
                        if (put > 0) e->ModifyVisibleFirstCharIndex(at, put, -100, -100, 1);
                        inserted += put;
                        // The rest of the line from the column on, with its line end.
                        out.append(QStringView(copy).mid(S - 1 + keptCount, E - (S + keptCount) + 1));
                    } else {
                        out.append(QStringView(copy).mid(S - 1, E - S + 1));
                    }
                    ++line;
                    S = E + 1;
                }
            }
            // After the rewrite's scope, where CharCount has taken the new length.
            docTop += m->CharCount;
            replay.Progress(S - firstS, inserted, line - k.aReturn);
        }
        if (k.addFileEnd && !stop && k.addReturnCount > 0) {
            // Read before Start turns the end mark into a row end, as the totals change with the
            // rows.
            const int64_t lastChar = c.C_LastCharIndex, lastReturn = c.C_LastReturnCharY;
            EndRows rows(e, k.wch);
            rows.Start();
            // Finishes the block also when a damaged length or a failed read ends the loop early,
            // so its counts fit its text.
            struct Finish {
                EndRows& r;
                ~Finish() { r.Finish(); }
            } finish{rows};
            int64_t shown = 0; // the rows' characters the window counted last
            for (int64_t i = 0; i < k.addReturnCount; ++i) {
                rows.BeginRow();
                // The mirror image of InsertTextWriter::Row: a count, and for a row with text its
                // length and characters. A count of 0 is an empty row and gets no indent, as in
                // the paste.
                const int32_t count = texts.Int();
                if (count < 0) UndoJournalDamaged(e);
                if (count > 0) {
                    rows.Spaces(k.spaceLen);
                    rows.Append(texts.Text());
                }
                rows.EndRow(i + 1 == k.addReturnCount);
                // the rows added lie past the lines counted above: the counters follow them alone
                if (rows.Added() - shown >= c.C_StrMassLength) {
                    shown = rows.Added();
                    replay.Progress(0, inserted + shown, line - k.aReturn + i + 1, lastChar + 1 + shown,
                                    lastReturn + 1 + i + 1);
                }
            }
            inserted += rows.Added();
            e->ModifyVisibleFirstCharIndex(lastChar, rows.Added(), -100, -100, 1);
        }
        replay.Progress(0, inserted, line - k.aReturn + (k.addFileEnd && !stop ? k.addReturnCount : 0));
    }
    c.C_InsertDataFileInfo = k.place;
    c.C_InsertDataFileIndex = k.place.UndoFileIndex;
    c.C_InsertDataFilePos = k.place.UndoFilePos;
    // The text is back in the document, so the InsertData journal is set to where it began and
    // truncated from there; a further undo writes it anew. The reader must be closed by then,
    // which the end of the block above takes care of.
    TruncateUndoFile(e, udInsert);
    replay.Close();
}

void Undo_PasteBox(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    const QByteArray info = ReadStepInfo(Editor, c.C_DoEditSize);
    const BoxEntry k = ReadBoxEntry(Editor, info);
    TUndoFileInfo place;
    UndoPasteTextBox(Editor, k.doInsert, k.addFileEnd, k.wch, k.addCharCount, k.aReturn, k.bReturn,
                     k.addReturnCount, k.spaceLen, k.a, k.b, k.cRange, place);
    // The place makes up the last 16 bytes of the entry. Writing it back after the undo is what
    // lets Redo_PasteBox find the text, since the undo itself returns it only in a local variable.
    RewriteStepInfo(Editor, 16, UndoFileInfoBytes(place));
    c.C_PreEditType = c.C_DoEditType;
}

void Redo_PasteBox(TCustomEditor* Editor) {
    TCommonData& c = *Editor->FCommon;
    const QByteArray info = ReadStepInfo(Editor, c.C_DoEditSize);
    const BoxEntry k = ReadBoxEntry(Editor, info);
    // Takes k.place as the undo stored it in the entry; all other fields are as the paste logged
    // them.
    RedoPasteTextBox(Editor, k.doInsert, k.addFileEnd, k.wch, k.addCharCount, k.aReturn, k.bReturn,
                     k.addReturnCount, k.spaceLen, k.a, k.b, k.cRange, k.place);
    c.C_PreEditType = c.C_DoEditType;
}
