#include "Editors_InsertSerial.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <exception>
#include <string_view>
#include <vector>

#include "ByteRuns.h"
#include "EditProgressF.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_MassOpe.h"
#include "Editors_Record.h"
#include "Editors_UndoFiles.h"
#include "Editors_Utils.h"
#include "M_ChangeCharCodes.h"
#include "M_CharCodes.h"
#include "platform/BinaryIO.h"
#include "platform/CodePages.h"
#include "platform/FileReader.h"
#include "platform/FileWriter.h"
#include "platform/LargeBuffer.h"
#include "platform/Tuning.h"
#include "platform/WinErrors.h"

namespace {

constexpr TLineInfos kNewLine = LI_BIT(liPreLineEnd) | LI_BIT(liLineEnd) | LI_BIT(liEdited); // 7
constexpr int64_t kTextProgressChars = 1048576;
constexpr int32_t kLeastBlockLimit = 1024;
// The journal's bytes are read, and a block's bytes written, this many at a time.
constexpr int64_t kRawChunk = 262144;

bool IsLineEndUnit(char16_t u) {
    return u == LEC_LF || u == LEC_CR || u == LEC_CRLF;
}

char16_t BlockCode(TLineEndCodeType t, char16_t fallback) {
    switch (t) {
    case leCRLF:
        return LEC_CRLF;
    case leCR:
        return LEC_CR;
    case leLF:
        return LEC_LF;
    default:
        return fallback;
    }
}

// Double-byte Shift_JIS characters (lead << 8 | trail) that the decoder reads as one character and
// the swap writer writes back as the same two bytes (code page 932 has several codes for some).
const std::vector<bool>& SjisPairsWrittenBack() {
    static const std::vector<bool> same = [] {
        std::vector<bool> t(65536, false);
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!plat::IsSjisLeadByte(uint8_t(lead))) continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (!plat::IsSjisTrailByte(uint8_t(trail))) continue;
                const char pair[2] = {char(lead), char(trail)};
                const QString u = plat::DecodeCodePage(plat::CP_SJIS, QByteArrayView(pair, 2));
                bool lost = false;
                const QByteArray back = plat::EncodeCodePage(plat::CP_SJIS, u, &lost);
                t[size_t(lead) << 8 | size_t(trail)] =
                    u.size() == 1 && !lost && back == QByteArrayView(pair, 2);
            }
        }
        return t;
    }();
    return same;
}

// Sets the decoders' switches for the insertion and puts them back afterwards.
struct DecoderSwitches {
    TCharCodesSwitches saved = CharCodesSwitches();
    DecoderSwitches(bool workFile, bool text) {
        CharCodesSwitches().RawTextReading = workFile || text;
        CharCodesSwitches().WorkFileInserting = workFile;
    }
    ~DecoderSwitches() { CharCodesSwitches() = saved; }
};

// One insertion (all its state is local to the call).
class SerialInserter {
  public:
    SerialInserter(TCustomEditor* editor, TSourceType kind, bool stopAtNul)
        : e_(editor), c_(*editor->FCommon), kind_(kind), stopAtNul_(stopAtNul) {}

    TCustomEditor* e_;
    TCommonData& c_;
    TSourceType kind_;
    bool stopAtNul_;

    // the source: units [pos_, len_) of data_ are still to be inserted
    const char16_t* data_ = nullptr;
    int64_t pos_ = 0, len_ = 0;
    QString own_; // the refilled buffer of the journal and file sources
    long double ratio_ = 1.0L;

    // journal source
    QFile* undoFile_ = nullptr;
    int64_t undoLeft_ = 0, undoPartSize_ = 0, undoPosition_ = 0;
    TCharacterCodeType undoCode_ = ccNone;
    QByteArray undoBytes_;
    QString undoUnits_;
    int64_t undoStart_ = 0, undoLength_ = 0;
    // a journal in a byte work code: the bytes read and not yet taken are raw_[rawPos_..rawLen_)
    plat::LargeBuffer raw_;
    int64_t rawCap_ = 0, rawLen_ = 0, rawPos_ = 0;
    // Blocks take the journal's bytes as they stand while its text needs no rewriting (UTF-8 into
    // UTF-8 swap files): the resident block decodes them, new blocks go to their swap files unchanged.
    bool fast_ = false;
    // A single file in the work code is read as the journal is (its bytes in undoFile_).
    bool fileAsRaw_ = false;

    // file source
    const std::vector<TSerialFilesListInfo>* list_ = nullptr;
    int32_t listIndex_ = 0;
    plat::FileReader file_;
    QString fileName_;
    TCharacterCodeType fileCode_ = ccNone;
    int64_t filePos_ = 0, fileSize_ = 0;
    bool fileUsing_ = false;
    QByteArray jisState_; // JIS: the mode switch in effect where the next chunk starts

    // conversion
    TLineEndCodeType crlfType_ = leCRLF, crType_ = leCR, lfType_ = leLF;
    bool keepC0_ = false, keepC1_ = false, convert_ = false;
    bool use7F_ = false, keep7FApart_ = false;

    // counters
    int64_t consumed_ = 0, added_ = 0, returns_ = 0, lines_ = 0, progressReturns_ = 0, reported_ = 0;
    int64_t docChars_ = 0, docReturns_ = 0;

    // progress
    TEditProgressForm* form_ = nullptr;
    bool showing_ = false, stop_ = false;

    int64_t Remaining() const { return len_ - pos_; }

    void SetTargets(int32_t set) {
        crlfType_ = GetLineEndCodeTypeFrom(c_.C_CurrentCharCode, set, leCRLF);
        crType_ = GetLineEndCodeTypeFrom(c_.C_CurrentCharCode, set, leCR);
        lfType_ = GetLineEndCodeTypeFrom(c_.C_CurrentCharCode, set, leLF);
    }

    // Refills the source: the unconsumed rest stays in front of the new text. False when nothing came.
    bool Refill() {
        if (kind_ == stClipboard) return false;
        const int64_t before = Remaining();
        int64_t bytes = 0;
        if (before <= 0) {
            // Nothing left to keep: the buffer is refilled in place, its storage used again.
            data_ = nullptr;
            pos_ = len_ = 0;
            own_.resize(0);
            if (kind_ == stUndoFile || fileAsRaw_)
                ReadJournal(own_, bytes);
            else
                ReadFiles(own_, bytes);
        } else {
            QString rest(reinterpret_cast<const QChar*>(data_ + pos_), qsizetype(before));
            QString fresh;
            if (kind_ == stUndoFile || fileAsRaw_)
                ReadJournal(fresh, bytes);
            else
                ReadFiles(fresh, bytes);
            if (fresh.isEmpty()) return false;
            own_ = rest + fresh;
        }
        if (own_.size() <= before) {
            own_.clear();
            return false;
        }
        ratio_ = bytes > 0 ? (long double)bytes / (long double)(own_.size() - before) : 1.0L;
        data_ = reinterpret_cast<const char16_t*>(own_.constData());
        pos_ = 0;
        len_ = own_.size();
        return true;
    }

    void ReadJournal(QString& fresh, int64_t& bytes) {
        if (undoCode_ == ccShift_JIS || undoCode_ == ccUTF8) {
            ReadJournalBytes(fresh, bytes);
            return;
        }
        while (fresh.isEmpty() && undoLeft_ > 0 && undoFile_) {
            int64_t got = 0;
            if (undoCode_ == ccUTF16LE_BOM) {
                got = ReadUndoUnicodeFile(e_, undoStart_, undoLength_, undoUnits_, undoLeft_, undoPartSize_,
                                          undoPosition_, undoFile_);
                fresh = undoUnits_.mid(undoStart_, undoLength_);
                bytes = 2 * fresh.size();
            }
            undoLength_ = 0; // the whole chunk went into the source
            if (got <= 0) {
                undoLeft_ = 0;
                break;
            }
            undoLeft_ -= got;
        }
    }

    // Makes room in raw_ for more bytes behind those not taken, which move to its front.
    void RawRoom(int64_t more) {
        if (rawPos_ > 0 && (rawLen_ + more > rawCap_ || rawPos_ >= rawLen_ / 2)) {
            std::memmove(raw_.get(), raw_.get() + rawPos_, size_t(rawLen_ - rawPos_));
            rawLen_ -= rawPos_;
            rawPos_ = 0;
        }
        if (rawLen_ + more <= rawCap_) return;
        int64_t cap = std::max(rawLen_ + more, 2 * rawCap_);
        // Blocks filled straight from the bytes hold a whole block's bytes here: the room for one is
        // taken at once (no more than the text left), since each larger copy of the buffer would be
        // new memory, which the system must hand over page by page.
        if (fast_) {
            const int64_t block = 3 * int64_t(std::max(c_.C_StrMassLength, kLeastBlockLimit)) + 2 * kRawChunk;
            cap = std::max(cap, std::min(block, rawLen_ + undoLeft_));
        }
        plat::LargeBuffer bigger{size_t(cap)};
        if (rawLen_ > 0) std::memcpy(bigger.get(), raw_.get(), size_t(rawLen_));
        raw_ = std::move(bigger);
        rawCap_ = cap;
    }

    // Appends the journal's next chunk to raw_, read straight into its storage (kept from chunk to
    // chunk, so the text is read in pieces that stay in the processor's cache while they are scanned);
    // false (and the journal counted used up) when none came. The text goes on from part file to part
    // file.
    bool PullRaw() {
        const int64_t chunk = std::min<int64_t>(
            kRawChunk, std::max<int64_t>(c_.C_StrMassLength, plat::Tuned().UndoReadChunkMin));
        while (undoLeft_ > 0 && undoFile_ && undoFile_->isOpen()) {
            const int64_t at = undoFile_->pos(), size = undoFile_->size();
            if (at >= size) {
                if (fileAsRaw_ || !OpenNextUndoFile(e_, undoFile_)) break;
                continue;
            }
            const int64_t take = std::min({chunk, undoLeft_, size - at});
            RawRoom(take);
            if (undoFile_->read(raw_.get() + rawLen_, take) != take) {
                throw EFileError(undoFile_->fileName() +
                                     QStringLiteral("\r\nファイルを読み込めません。\r\n") +
                                     undoFile_->errorString(),
                                 plat::ERROR_IO_DEVICE);
            }
            rawLen_ += take;
            undoLeft_ -= take;
            return true;
        }
        undoLeft_ = 0;
        return false;
    }

    const uint8_t* RawAt() const { return reinterpret_cast<const uint8_t*>(raw_.get()) + rawPos_; }
    int64_t RawLeft() const { return rawLen_ - rawPos_; }

    // Where a piece of p[0..n) ends for the decoder, when more bytes follow it (p[n] is read): after
    // its last line end, else on the last character boundary; never between a CR and what follows,
    // never inside a character.
    int64_t PieceCut(const uint8_t* p, int64_t n) const {
        for (int64_t i = n - 1; i >= 0; --i) {
            const uint8_t b = p[i];
            if (b == LEC_LF || b == LEC_CRLF || (b == LEC_CR && p[i + 1] != LEC_LF)) return i + 1;
        }
        int64_t end = p[n - 1] == LEC_CR ? n - 1 : n;
        if (undoCode_ == ccUTF8) {
            int64_t k = end;
            while (k > 0 && end - k < 3 && (p[k - 1] & 0xC0) == 0x80)
                --k;
            if (k > 0 && p[k - 1] >= 0xC0) {
                const int64_t len = p[k - 1] >= 0xF0 ? 4 : p[k - 1] >= 0xE0 ? 3 : 2;
                if (k - 1 + len > end) end = k - 1;
            }
        } else {
            int64_t i = 0;
            while (i < end) {
                if (!plat::IsSjisLeadByte(p[i])) {
                    ++i;
                } else if (i + 1 < end) {
                    i += plat::IsSjisTrailByte(p[i + 1]) ? 2 : 1;
                } else {
                    break; // a lead byte whose partner is not read yet
                }
            }
            end = i;
        }
        return end > 0 ? end : n;
    }

    // The next piece of a journal in a byte work code, decoded.
    void ReadJournalBytes(QString& fresh, int64_t& bytes) {
        const int64_t piece = std::max<int64_t>(c_.C_StrMassLength, plat::Tuned().UndoReadChunkMin);
        while (RawLeft() <= piece && PullRaw()) {
        }
        const int64_t left = RawLeft();
        if (left <= 0) return;
        const int64_t cut = left <= piece ? left : PieceCut(RawAt(), piece);
        const QByteArrayView chunk(reinterpret_cast<const char*>(RawAt()), qsizetype(cut));
        if (undoCode_ == ccShift_JIS)
            SJis_UTF16LE(chunk, crlfType_, crType_, lfType_, true, true, fresh);
        else
            UTF8_UTF16LE(chunk, crlfType_, crType_, lfType_, true, true, fresh);
        rawPos_ += cut;
        bytes = cut;
    }

    // What a fill takes straight from the journal's bytes.
    struct Span {
        int64_t bytes = 0, units = 0, lineEnds = 0;
        bool partial = false; // a line without its end follows the last line end
    };

    // How far the bytes read decide the text: not into a character the end of what was read cuts,
    // nor up to a CR whose next byte is not read yet.
    static int64_t DecidedEnd(const uint8_t* p, int64_t n) {
        int64_t end = n, k = n;
        while (k > 0 && n - k < 3 && (p[k - 1] & 0xC0) == 0x80)
            --k;
        if (k > 0 && p[k - 1] >= 0xC0) {
            const int64_t len = p[k - 1] >= 0xF0 ? 4 : p[k - 1] >= 0xE0 ? 3 : 2;
            if (k - 1 + len > n) end = k - 1;
        }
        if (end > 0 && p[end - 1] == LEC_CR) --end;
        return end;
    }

    // The journal's bytes a fill of a block holding l units takes: up to the first line end at which
    // the block reaches limit, or to the end of the text. False when any of them needs the decoding
    // walk: a control code or line end that the insertion drops or rewrites, bytes the decoder
    // replaces or that the swap writer would write otherwise, U+FFFF or NUL.
    bool ScanSpan(int64_t l, int64_t limit, Span& sp) {
        return undoCode_ == ccUTF8 ? ScanSpanUtf8(l, limit, sp) : ScanSpanSjis(l, limit, sp);
    }

    enum class Taken { Char, Full, Walk };
    // A byte below 0x20 or 0x7F at the span's end, next the byte after it (-1: none): a character
    // of the span, the line end at which the block is full, or a byte the walk must take.
    Taken TakeControl(uint8_t b, int next, int64_t l, int64_t limit, Span& sp) const {
        if (b == LEC_LF || b == LEC_CR || b == LEC_CRLF) {
            if (b == LEC_CRLF && !use7F_) return Taken::Walk;
            if (b == LEC_CR && !keep7FApart_ && next == LEC_LF) return Taken::Walk;
            ++sp.units;
            ++sp.lineEnds;
            sp.partial = false;
            return l + sp.units >= limit ? Taken::Full : Taken::Char;
        }
        if (b == 9 || (b != 0 && keepC0_)) {
            ++sp.units;
            sp.partial = true;
            return Taken::Char;
        }
        return Taken::Walk;
    }

    bool ScanSpanUtf8(int64_t l, int64_t limit, Span& sp) {
        const uint8_t* p = RawAt();
        int64_t n = RawLeft(), safe = undoLeft_ > 0 ? DecidedEnd(p, n) : n, j = 0;
        for (;;) {
            if (j >= safe) {
                if (undoLeft_ <= 0 && j >= n) break;
                PullRaw();
                p = RawAt();
                n = RawLeft();
                safe = undoLeft_ > 0 ? DecidedEnd(p, n) : n;
                continue;
            }
            const TUtf8Run r = ScanUtf8Run(p, safe, j, !keepC1_);
            if (!r.Valid) return false;
            if (r.End > j) {
                sp.units += r.Chars;
                sp.partial = true;
                j = r.End;
            }
            if (j >= safe) continue;
            const uint8_t b = p[j];
            if (b < 0x20 || b == 0x7F) {
                const Taken t = TakeControl(b, j + 1 < n ? p[j + 1] : -1, l, limit, sp);
                if (t == Taken::Walk) return false;
                ++j;
                if (t == Taken::Full) break;
            } else if (b == 0xC2 && plat::Utf8CharLen(p + j, safe - j) == 2 && p[j + 1] > 0x9F) {
                j += 2;
                ++sp.units;
                sp.partial = true;
            } else {
                return false;
            }
        }
        sp.bytes = j;
        static constexpr char kEof[] = "\xEF\xBF\xBF";
        return std::string_view(reinterpret_cast<const char*>(p), size_t(j)).find(kEof) ==
               std::string_view::npos;
    }

    // Shift_JIS: ASCII, half-width katakana, and double-byte characters that the swap writer writes
    // back as the same two bytes.
    bool ScanSpanSjis(int64_t l, int64_t limit, Span& sp) {
        const std::vector<bool>& same = SjisPairsWrittenBack();
        const uint8_t* p = RawAt();
        int64_t n = RawLeft(), j = 0;
        for (;;) {
            // a byte whose meaning waits for the next one: that one is read first
            if (j + 1 >= n && undoLeft_ > 0) {
                PullRaw();
                p = RawAt();
                n = RawLeft();
                continue;
            }
            if (j >= n) break;
            const uint8_t b = p[j];
            if ((b >= 0x20 && b < 0x7F) || (b >= 0xA1 && b <= 0xDF)) {
                ++j;
                ++sp.units;
                sp.partial = true;
            } else if (plat::IsSjisLeadByte(b)) {
                if (j + 1 >= n || !same[size_t(b) << 8 | p[j + 1]]) return false;
                j += 2;
                ++sp.units;
                sp.partial = true;
            } else if (b < 0x20 || b == 0x7F) {
                const Taken t = TakeControl(b, j + 1 < n ? p[j + 1] : -1, l, limit, sp);
                if (t == Taken::Walk) return false;
                ++j;
                if (t == Taken::Full) break;
            } else {
                return false;
            }
        }
        sp.bytes = j;
        return true;
    }

    // Counts a span taken into Mass.
    void TakeSpan(PStrMass mass, const Span& sp, int64_t& k, bool& p) {
        mass->ReturnCount += int32_t(sp.lineEnds);
        k = sp.lineEnds;
        p = sp.partial;
        returns_ += k;
        progressReturns_ += k;
        added_ += sp.units;
        consumed_ += sp.units;
        rawPos_ += sp.bytes;
        if (sp.units > 0) ratio_ = (long double)sp.bytes / (long double)sp.units;
    }

    // Fills the new block Mass straight from the journal's bytes and writes it to its swap file as
    // the swap writer would; false (Mass untouched) when the text there needs the decoding walk.
    bool FillSwapped(PStrMass mass, int64_t& k, bool& p) {
        if (!fast_ || pos_ < len_) return false;
        Span sp;
        if (!ScanSpan(0, std::max(c_.C_StrMassLength, kLeastBlockLimit), sp)) {
            fast_ = false;
            return false;
        }
        const QByteArrayView bytes(reinterpret_cast<const char*>(RawAt()), qsizetype(sp.bytes));
        mass->CharCount = int32_t(sp.units);
        mass->LineCount = int32_t(sp.lineEnds + (sp.partial ? 1 : 0));
        const std::vector<TLineInfos> flags(size_t(mass->LineCount), kNewLine);
        e_->SetCurLineToStrMass();
        bool written = false;
        try {
            QByteArray head;
            plat::BinaryWriter(head).I32(int32_t(bytes.size()));
            plat::FileWriter f(GetWorkStrFileName(&c_, mass->MassFileNameNum, true),
                               plat::FileWriter::Mode::Create, 0600);
            f.Write(head);
            // in pieces that stay in the processor's cache on their way into the file
            for (qsizetype at = 0; at < bytes.size(); at += kRawChunk)
                f.Write(bytes.sliced(at, std::min<qsizetype>(kRawChunk, bytes.size() - at)));
            f.Write(flags.data(), int64_t(flags.size()));
            f.Close();
            written = true;
        } catch (const std::exception&) {
            written = false;
        }
        if (written) {
            mass->MassInfo &= TMassInfos(~(MI_BIT(miChanged) | MI_BIT(miResetUndo)));
        } else {
            // The swap writer reports the failure and keeps the text resident.
            mass->MassStr = plat::DecodeCodePage(undoCode_ == ccUTF8 ? plat::CP_UTF8 : plat::CP_SJIS, bytes);
            mass->LineInfo = flags;
            MassChanged(mass);
            DeleteMassInfo(e_, mass);
        }
        TakeSpan(mass, sp, k, p);
        return true;
    }

    // Fast reading: at the end when no byte is left, or the next character ends the text.
    bool RawAtEnd() {
        while (RawLeft() < 3 && PullRaw()) {
        }
        const int64_t n = RawLeft();
        if (n <= 0) return true;
        const uint8_t* p = RawAt();
        if (stopAtNul_ && p[0] == 0) return true;
        // U+FFFF ends the text; in Shift_JIS these bytes are two characters.
        return undoCode_ == ccUTF8 && n >= 3 && p[0] == 0xEF && p[1] == 0xBF && p[2] == 0xBF;
    }

    // Opens the file of list entry listIndex_ (or FileName alone) at start; the byte-order mark is skipped.
    void OpenFile(const QString& name, TCharacterCodeType code, int64_t start) {
        fileName_ = name;
        fileCode_ = code;
        e_->DiskFileUsing(name, fuLoadBegin);
        fileUsing_ = true;
        fileSize_ = 0;
        filePos_ = 0;
        jisState_.clear();
        try {
            file_.Open(name);
            fileSize_ = file_.Size();
        } catch (const std::exception&) {
            fileSize_ = 0; // a file that cannot be opened contributes nothing
        }
        if (start > 0)
            filePos_ = start;
        else if (code == ccUTF16LE_BOM || code == ccUTF16BE_BOM)
            filePos_ = 2;
        else if (code == ccUTF8_BOM)
            filePos_ = 3;
    }

    void CloseFile() {
        if (file_.IsOpen()) file_.Close();
        if (fileUsing_) e_->DiskFileUsing(fileName_, fuLoadEnd);
        fileUsing_ = false;
    }

    // Moves to the next usable file of the list; false when none is left.
    bool NextFile() {
        if (!list_ || listIndex_ + 1 >= int32_t(list_->size())) return false;
        CloseFile();
        ++listIndex_;
        QString name = (*list_)[size_t(listIndex_)].SFL_FileName;
        TCharacterCodeType code = ccNone;
        int32_t set = -1;
        ShowProgressLabel2(e_, showing_ ? form_ : nullptr, *list_, listIndex_);
        GetFilesListInfo(*list_, listIndex_, name, code, set);
        if (name.isEmpty()) return false;
        SetTargets(set);
        OpenFile(name, code, 0);
        return true;
    }

    // One chunk of the current file, cut after its last line end (a longer line is read whole).
    void ReadFiles(QString& fresh, int64_t& bytes) {
        for (;;) {
            if (filePos_ < fileSize_ && file_.IsOpen()) break;
            if (!NextFile()) return;
        }
        const bool wide = fileCode_ == ccUTF16LE || fileCode_ == ccUTF16LE_BOM || fileCode_ == ccUTF16BE ||
                          fileCode_ == ccUTF16BE_BOM;
        const int64_t unit = wide ? 2 : 1;
        const int64_t chunk = std::max<int64_t>(kLeastBlockLimit, c_.C_MaxStrMassLength) * unit;
        QByteArray raw;
        int64_t cut = -1;
        JisWalk walk{0, jisState_};
        while (filePos_ + raw.size() < fileSize_) {
            file_.Seek(filePos_ + raw.size());
            const QByteArray more = file_.Read(std::min<int64_t>(chunk, fileSize_ - filePos_ - raw.size()));
            if (more.isEmpty()) break;
            const qsizetype scanFrom = raw.size();
            raw += more;
            if (wide && (fileCode_ == ccUTF16BE || fileCode_ == ccUTF16BE_BOM))
                ChangeWideChar_BE_LE(reinterpret_cast<char16_t*>(raw.data()) + scanFrom / 2,
                                     int32_t(more.size() / 2));
            const bool atEnd = filePos_ + raw.size() >= fileSize_;
            if (atEnd) {
                cut = raw.size() - raw.size() % unit;
                break;
            }
            cut = fileCode_ == ccJIS ? LastJisCut(raw, scanFrom, walk) : LastCut(raw, unit, scanFrom);
            if (cut > 0) break;
        }
        if (cut < 0) cut = raw.size() - raw.size() % unit;
        raw.truncate(cut);
        filePos_ += cut;
        bytes = cut;
        if (raw.isEmpty()) return;
        if (fileCode_ == ccJIS) {
            // The chunk goes on in the mode the text before it switched to.
            const QByteArray before = jisState_;
            jisState_ = JisStateAfter(reinterpret_cast<const uint8_t*>(raw.constData()), raw.size(), before);
            if (!before.isEmpty()) raw.prepend(before);
        }
        if (Bytes_UTF16LE(fileCode_, raw, crlfType_, crType_, lfType_, keepC0_, keepC1_, fresh)) return;
        switch (fileCode_) {
        case ccUTF16LE:
        case ccUTF16LE_BOM:
        case ccUTF16BE:
        case ccUTF16BE_BOM:
            ChangeLineEndCode_Unicode(
                QStringView(reinterpret_cast<const char16_t*>(raw.constData()), raw.size() / 2), 1, crlfType_,
                crType_, lfType_, fresh);
            break;
        default:
            break;
        }
    }

    // How far a JIS chunk was walked, and the mode switch in effect there.
    struct JisWalk {
        int64_t pos;
        QByteArray state;
    };

    // JIS: as LastCut, but only after a line end the decoder reads as one: on a character boundary
    // and in a single-byte mode other than half-width katakana (there the bytes of CR and LF are
    // characters, and a kanji pair can hold them). walk goes on from where the last call left it.
    static int64_t LastJisCut(const QByteArray& raw, qsizetype scanFrom, JisWalk& walk) {
        const auto* p = reinterpret_cast<const uint8_t*>(raw.constData());
        const int64_t n = raw.size();
        int64_t cut = -1;
        for (int64_t i = std::max<int64_t>(walk.pos, scanFrom - 1); i < n; ++i) {
            if (p[i] != LEC_LF && p[i] != LEC_CR) continue;
            if (p[i] == LEC_CR && (i + 1 >= n || p[i + 1] == LEC_LF)) continue;
            int64_t safe = 0;
            walk.state = JisStateAfter(p + walk.pos, i + 1 - walk.pos, walk.state, &safe);
            walk.pos += safe;
            const QByteArray& st = walk.state;
            const bool singleByte = st.isEmpty() || (st.size() == 3 && st[1] == '(' && st[2] != 'I');
            if (walk.pos == i + 1 && singleByte) cut = i + 1;
        }
        return cut;
    }

    // The end of the last whole line in raw from scanFrom on (after an LF or the one-unit CR LF mark
    // of the work files, or after a CR that no LF follows inside raw); -1 when raw holds none.
    static int64_t LastCut(const QByteArray& raw, int64_t unit, qsizetype scanFrom) {
        const int64_t n = raw.size() / unit;
        auto at = [&](int64_t i) -> char16_t {
            if (unit == 1) return char16_t(uint8_t(raw[qsizetype(i)]));
            return char16_t(uint8_t(raw[qsizetype(2 * i)]) | (uint8_t(raw[qsizetype(2 * i + 1)]) << 8));
        };
        for (int64_t i = n - 1; i >= std::max<int64_t>(0, scanFrom / unit - 1); --i) {
            const char16_t u = at(i);
            if (u == LEC_LF || u == LEC_CRLF) return (i + 1) * unit;
            if (u == LEC_CR && i + 1 < n) return (i + 1) * unit;
        }
        return -1;
    }

    // The unit k places ahead, refilling when the buffer ends; -1 at the source's end.
    int32_t Peek(int64_t k) {
        while (pos_ + k >= len_) {
            if (!Refill()) return -1;
        }
        return data_[pos_ + k];
    }

    bool AtEnd() {
        if (fast_ && pos_ >= len_) return RawAtEnd();
        const int32_t u = Peek(0);
        return u < 0 || u == EOF_CHAR || (stopAtNul_ && u == 0);
    }

    char16_t LineEndCode(char16_t code, bool convert) const {
        if (!convert) return code;
        if (code == LEC_LF) return BlockCode(lfType_, code);
        if (code == LEC_CR) return BlockCode(crType_, code);
        return BlockCode(crlfType_, code);
    }

    // Fills Mass from its end on; false when it was full and took nothing. k and p: the line ends
    // written and whether a partial line follows the last.
    bool Fill(PStrMass mass, int64_t& k, bool& p) {
        k = 0;
        p = false;
        if (AtEnd()) return true;
        const bool convert = convert_ && e_->CouldUndo();
        QString& s = mass->MassStr;
        const int32_t l = int32_t(s.size());
        int32_t limit = l > c_.C_StrMassLength ? c_.C_MaxStrMassLength : c_.C_StrMassLength;
        limit = std::max(limit, kLeastBlockLimit);
        if (l >= limit && l > 0 && IsLineEndUnit(s.back().unicode())) return false;
        // The decoder takes the room it needs itself: a block reserved here first would be moved
        // whole into the larger room the decoder asks for.
        if (fast_ && pos_ >= len_) {
            Span sp;
            if (ScanSpan(l, limit, sp)) {
                plat::DecodeCodePageAppend(undoCode_ == ccUTF8 ? plat::CP_UTF8 : plat::CP_SJIS,
                                           QByteArrayView(reinterpret_cast<const char*>(RawAt()), sp.bytes),
                                           s);
                mass->CharCount = int32_t(s.size());
                TakeSpan(mass, sp, k, p);
                return true;
            }
            fast_ = false;
        }
        s.reserve(std::max<qsizetype>(l + 1, limit) + 64);
        // The block's counts follow what was appended, also when a refill fails half-way.
        struct Counts {
            PStrMass m;
            int32_t before;
            int64_t& added;
            ~Counts() {
                const int32_t now = int32_t(m->MassStr.size());
                m->CharCount = now;
                added += now - before;
            }
        } counts{mass, l, added_};
        for (;;) {
            if (AtEnd()) break;
            const char16_t u = data_[pos_];
            char16_t code = 0;
            int32_t take = 1;
            bool lineEnd = false;
            if (u == LEC_CRLF) {
                if (!use7F_) {
                    ++pos_;
                    ++consumed_;
                    continue;
                }
                lineEnd = true;
                code = LEC_CRLF;
            } else if (u == LEC_LF) {
                lineEnd = true;
                code = LEC_LF;
            } else if (u == LEC_CR) {
                lineEnd = true;
                code = LEC_CR;
                if (!keep7FApart_ && Peek(1) == LEC_LF) {
                    code = LEC_CRLF;
                    take = 2;
                }
            }
            if (lineEnd) {
                s.append(QChar(LineEndCode(code, convert)));
                pos_ += take;
                consumed_ += take;
                ++mass->ReturnCount;
                ++k;
                ++returns_;
                ++progressReturns_;
                p = false;
                if (s.size() >= limit) break;
                continue;
            }
            const bool c0 = u < 0x20 && u != 9 && u != LEC_LF && u != LEC_CR;
            const bool c1 = u >= 0x80 && u <= 0x9F;
            if ((c0 && !keepC0_) || (c1 && !keepC1_)) {
                ++pos_;
                ++consumed_;
                continue;
            }
            // A run of ordinary characters is appended in one step.
            int64_t run = 1;
            while (pos_ + run < len_) {
                const char16_t v = data_[pos_ + run];
                if (v < 0x20 || (v >= 0x7F && v <= 0x9F) || v == EOF_CHAR) break;
                ++run;
            }
            s.append(reinterpret_cast<const QChar*>(data_ + pos_), qsizetype(run));
            pos_ += run;
            consumed_ += run;
            p = true;
        }
        return true;
    }

    // Line count and flags of a new block after its fill.
    void SetNewBlockLines(PStrMass m, int64_t k, bool p) {
        m->LineCount = int32_t(k + (p ? 1 : 0));
        m->LineInfo.assign(size_t(std::max(m->LineCount, 0)), kNewLine);
        MassChanged(m);
    }

    void Progress(int64_t consumedBefore) {
        if (!showing_ || !form_) return;
        form_->SetLabelData(2, 0, 2, 0, added_, docChars_ + added_, progressReturns_,
                            docReturns_ + progressReturns_);
        ShowProgress(true, form_, stop_, int64_t((long double)(consumed_ - consumedBefore) * ratio_));
    }
};

} // namespace

void SetBackStrMass(TCustomEditor* Editor, PStrMass& Back, int32_t MassIndex, int32_t MassLine,
                    int32_t Returns, int32_t Index, TChange_CRLFs& CRLFSet) {
    TCommonData& c = *Editor->FCommon;
    PStrMass m = c.C_Lines->Get(MassIndex);
    const int32_t n = int32_t(m->MassStr.size());
    Index = std::clamp(Index, 1, n + 1);
    if (Index >= 2 && m->MassStr.at(Index - 2).unicode() == LEC_CR) CRLFSet.Include(crlf_Top);
    if (Index <= n && m->MassStr.at(Index - 1).unicode() == LEC_LF) CRLFSet.Include(crlf_Bottom);
    MassChanged(m);
    Back = new TStrMass;
    Back->MassStr = m->MassStr.mid(Index - 1);
    Back->CharCount = int32_t(Back->MassStr.size());
    const int32_t line = std::clamp(MassLine, 0, std::max(0, m->LineCount - 1));
    Back->LineInfo.assign(m->LineInfo.begin() + std::min<size_t>(size_t(line), m->LineInfo.size()),
                          m->LineInfo.end());
    Back->LineCount = m->LineCount - line;
    Back->ReturnCount = m->ReturnCount - Returns;
    if (Back->MassStr.isEmpty()) {
        // A cut at the block's very end leaves no line behind it.
        Back->LineInfo.clear();
        Back->LineCount = Back->ReturnCount = 0;
    }
    MassChanged(Back);
    m->MassStr.truncate(Index - 1);
    m->CharCount = Index - 1;
    m->LineCount = line + 1;
    m->LineInfo.resize(size_t(line + 1), LI_LINE);
    m->ReturnCount = Returns;
    if (Editor->CouldUndo()) m->LineInfo[size_t(line)] |= LI_BIT(liEdited);
}

void InsertLineList(TCustomEditor* Editor, int32_t Index, int32_t Count, PStrMass* Masses) {
    if (Count <= 0) return;
    TCommonData& c = *Editor->FCommon;
    const int32_t old = c.C_Lines->Count();
    c.C_Lines->SetCount(old + Count);
    for (int32_t i = old - 1; i >= Index; --i)
        c.C_Lines->Put(i + Count, c.C_Lines->Get(i));
    for (int32_t i = 0; i < Count; ++i) {
        c.C_Lines->Put(Index + i, Masses[i]);
        ResetLastInfo(Editor, Masses[i], true);
    }
    // Blocks kept resident by number move with their blocks.
    for (int32_t& used : c.C_CurrentUsingStrMasses)
        if (used >= Index) used += Count;
    c.C_StrMassInfoChanged = true;
}

void AddPStrMass(TCustomEditor* Editor, int32_t Index, PStrMass Mass) {
    TCommonData& c = *Editor->FCommon;
    ResetLastInfo(Editor, Mass, true);
    const bool loaded = DoLoadMassInfo(Editor, Index);
    PStrMass t = c.C_Lines->Get(Index);
    MassChanged(t);
    const bool joinsLine = !t->MassStr.isEmpty() && !IsLineEndUnit(t->MassStr.back().unicode()) &&
                           !Mass->LineInfo.empty() && t->LineCount > 0;
    t->MassStr.append(Mass->MassStr);
    t->CharCount = int32_t(t->MassStr.size());
    t->ReturnCount += Mass->ReturnCount;
    if (!joinsLine) {
        t->LineInfo.resize(size_t(t->LineCount));
        const size_t from = t->LineInfo.size();
        t->LineInfo.insert(t->LineInfo.end(), Mass->LineInfo.begin(), Mass->LineInfo.end());
        if (!Mass->LineInfo.empty()) t->LineInfo[from] |= LI_BIT(liPreLineEnd);
        t->LineCount += Mass->LineCount;
    } else {
        t->LineInfo.resize(size_t(t->LineCount));
        TLineInfos& last = t->LineInfo.back();
        last = TLineInfos((last & ~LI_BIT(liLineEnd)) | (Mass->LineInfo.front() & LI_BIT(liLineEnd)));
        if (Editor->CouldUndo()) last |= LI_BIT(liEdited);
        t->LineInfo.insert(t->LineInfo.end(), Mass->LineInfo.begin() + 1, Mass->LineInfo.end());
        t->LineCount += Mass->LineCount - 1;
        c.C_LastLine -= 1;
    }
    delete Mass;
    Q_ASSERT(t->CharCount == t->MassStr.size() && int32_t(t->LineInfo.size()) == t->LineCount);
    int32_t at = Index;
    int64_t preLen = 0;
    ModifyStrMass(Editor, at, preLen, Index, 1, 100, false, nullptr);
    if (loaded)
        for (int32_t i = Index; i <= at && i < c.C_Lines->Count(); ++i)
            if (DoDeleteMass(&c, i)) DeleteMassInfo(Editor, c.C_Lines->Get(i));
}

void InsertTextSerialA(TCustomEditor* Editor, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                       uint8_t CtrlCodeSet, QStringView Text, const QString& FileName,
                       TSerialFilesInfo* FilesList, QFile* UndoFile, int64_t UndoLen, int64_t CharIndex,
                       int32_t MassIndex, int32_t MassLine, int32_t MassReturnCharY, int32_t MassCharIndexA,
                       int32_t& LastMassIndex, int64_t& ReturnLines, int64_t& Remaining, bool StopAtNul,
                       TChange_CRLFs& CRLFSet) {
    ReturnLines = 0;
    LastMassIndex = MassIndex;
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines) return;
    TCommonData& c = *Editor->FCommon;
    if (MassIndex < 0 || MassIndex >= c.C_Lines->Count()) return;
    TEditorsDatas& d = EditorsDatas();
    const bool textBranch = !Text.isNull() || FileName.isEmpty();
    const TSourceType kind = !textBranch ? stSaveFile : (UndoLen > 0 ? stUndoFile : stClipboard);
    SerialInserter ins(Editor, kind, StopAtNul);

    int64_t startPos = 0;
    QString firstName = FileName;
    TCharacterCodeType firstCode = CharCode;
    int32_t firstSet = LineEndCodeSet;
    if (kind == stClipboard) {
        ins.data_ = reinterpret_cast<const char16_t*>(Text.data());
        ins.len_ = Text.size();
        const qsizetype nul = Text.indexOf(QChar(0));
        if (nul >= 0) ins.len_ = nul;
        Remaining = ins.len_;
    } else if (kind == stUndoFile) {
        ins.undoFile_ = UndoFile;
        ins.undoLeft_ = UndoLen;
        ins.undoCode_ = CharCode;
        Remaining = UndoLen;
    } else {
        Remaining = 0;
        if (FilesList) {
            if (!CalcSerialFilesInfo(Editor, *FilesList)) return;
            ins.list_ = &FilesList->SF_SerialFiles;
            firstName = FilesList->SF_SerialFiles.front().SFL_FileName;
            GetFilesListInfo(FilesList->SF_SerialFiles, ins.listIndex_, firstName, firstCode, firstSet);
            if (firstName.isEmpty()) return;
        }
        if (d.InsertFileStartPos > 0) {
            startPos = d.InsertFileStartPos;
            d.InsertFileStartPos = 0;
        }
    }

    // the progress window
    struct Window {
        TEditProgressForm* form = nullptr;
        bool show = false;
        ~Window() { Finalize_Progress(show, form); }
    } window;
    if (kind != stSaveFile && Remaining > kTextProgressChars) {
        Create_Progress(window.form, QStringLiteral("InsertTextSerialA"));
        window.show = window.form != nullptr;
        if (window.show)
            window.form->StartProgress(Editor->GetEditControl(), c.C_CurrentFileName, QString(), Remaining, 1, true,
                                       Editor->CouldUndo(), fpInsertSerialText, uint8_t(Editor->GetUndoType()));
    }

    const TFileInsertType fit = c.C_FileInsertType;
    const bool workFile = fit == fitWorkFile || fit == fitCommonWorkFile || fit == fitMemoFile;
    d.WorkFilePasting = workFile;
    struct ClearWorkFilePasting {
        ~ClearWorkFilePasting() { EditorsDatas().WorkFilePasting = false; }
    } clearWorkFilePasting;
    DecoderSwitches switches(workFile, d.TextPasting);
    ins.convert_ = workFile || fit == fitClipboard;
    ins.use7F_ = c.C_DoChange_CRLF_Set.Contains(crlfPaste_Use_7F);
    ins.keep7FApart_ = c.C_DoChange_CRLF_Set.Contains(crlfPaste_DoNotChange_7F);
    ins.SetTargets(firstSet);
    SetCtrlCodeInfo(c.C_CurrentCharCode, c.C_WorkFileCharCode, CtrlCodeSet, ins.keepC1_, ins.keepC0_);
    // One whole file in the work code, every control code kept: its bytes are taken as the
    // journal's are, and blocks whose text needs no rewriting go to their swap files unchanged.
    QFile rawFile;
    if (kind == stSaveFile && startPos == 0 && (!FilesList || FilesList->SF_SerialFiles.size() == 1) &&
        (firstCode == ccUTF8 || firstCode == ccShift_JIS) && c.C_WorkFileCharCode == firstCode && ins.keepC0_ &&
        ins.keepC1_) {
        rawFile.setFileName(firstName);
        if (rawFile.open(QIODevice::ReadOnly)) {
            ins.undoFile_ = &rawFile;
            ins.undoLeft_ = rawFile.size();
            ins.undoCode_ = firstCode;
            ins.fileAsRaw_ = true;
        }
    }
    ins.fast_ = (kind == stUndoFile || ins.fileAsRaw_) && (ins.undoCode_ == ccUTF8 || ins.undoCode_ == ccShift_JIS) &&
                c.C_WorkFileCharCode == ins.undoCode_ && !c.C_Compressed && ins.crlfType_ == leCRLF &&
                ins.crType_ == leCR && ins.lfType_ == leLF;

    struct FileClose {
        SerialInserter& ins;
        ~FileClose() { ins.CloseFile(); }
    } fileClose{ins};
    if (kind == stSaveFile) {
        ins.OpenFile(firstName, firstCode, startPos);
        if (FilesList && FilesList->SF_DoShow) {
            static constexpr TEditProgress kinds[] = {fp1,
                                                      fpInsertSerialFile,
                                                      fpInsertSerialPluralFile,
                                                      fpInsertSerialDividedFile,
                                                      fpInsertSerialWorkFile,
                                                      fpInsertSerialCommonWorkFile,
                                                      fpInsertSerialMemoFile,
                                                      fpInsertSerialClipboard};
            Create_Progress(window.form, QStringLiteral("InsertTextSerialA"));
            window.show = window.form != nullptr;
            if (window.show) {
                window.form->StartProgress(Editor->GetEditControl(), c.C_CurrentFileName, firstName,
                                           FilesList->SF_FileSize - startPos, 1, true, Editor->CouldUndo(),
                                           kinds[fit <= fitClipboard ? fit : 0], uint8_t(Editor->GetUndoType()));
                ShowProgressLabel2(Editor, window.form, FilesList->SF_SerialFiles, ins.listIndex_);
            }
        }
    }
    ins.form_ = window.form;
    ins.showing_ = window.show;

    // _Init: the caret's block leaves the totals and is cut at the insertion point.
    ins.docChars_ = c.C_LastCharIndex + 1;
    ins.docReturns_ = c.C_LastReturnCharY + 1;
    PStrMass m = c.C_Lines->Get(MassIndex);
    ResetLastInfo(Editor, m, false);
    PStrMass back = nullptr;
    SetBackStrMass(Editor, back, MassIndex, MassLine, MassReturnCharY, MassCharIndexA, CRLFSet);
    const int32_t caretLine = m->LineCount - 1;
    const bool cutAfterCR = !m->MassStr.isEmpty() && m->MassStr.back().unicode() == LEC_CR;

    std::vector<PStrMass> made;
    std::exception_ptr failure;
    bool caretDone = false;
    // _SetP1: the first part goes into the caret's block.
    auto finishCaretBlock = [&](int64_t k, bool p) {
        if (caretDone) return;
        caretDone = true;
        MassChanged(m);
        const int32_t lines =
            k >= 1 ? int32_t(k + (p ? 1 : 0))
                   : ((!m->MassStr.isEmpty() && !IsLineEndUnit(m->MassStr.back().unicode())) ? 1 : 0);
        m->LineCount = caretLine + lines;
        m->LineInfo.resize(size_t(std::max(m->LineCount, 0)), kNewLine);
        if (k >= 1 && caretLine < m->LineCount) {
            m->LineInfo[size_t(caretLine)] |= LI_BIT(liLineEnd);
            for (int32_t i = caretLine + 1; i < m->LineCount; ++i)
                m->LineInfo[size_t(i)] = kNewLine;
        }
        if (m->LineCount > 0 && !m->MassStr.isEmpty() && !IsLineEndUnit(m->MassStr.back().unicode())) {
            TLineInfos& last = m->LineInfo.back();
            last = TLineInfos((last & ~LI_BIT(liLineEnd)) | LI_BIT(liEdited));
        }
        ResetLastInfo(Editor, m, true);
    };
    int64_t k = 0, fk = 0;
    bool p = false, fp = false;
    PStrMass filling = nullptr;
    try {
        const int32_t firstWritten = int32_t(m->MassStr.size());
        ins.Fill(m, k, p);
        if (cutAfterCR && int32_t(m->MassStr.size()) > firstWritten) {
            const char16_t first = m->MassStr.at(firstWritten).unicode();
            if (first == LEC_LF) CRLFSet.Include(crlf_Top);
        }
        finishCaretBlock(k, p);
        // _DoFinish: the first report may stop the insertion.
        if (ins.showing_) {
            ShowProgress(true, ins.form_, ins.stop_, int64_t((long double)ins.consumed_ * ins.ratio_));
            ins.reported_ = ins.consumed_;
        }
        // _Read_Insert: the rest goes into new blocks, each written out when full.
        made.reserve(1024);
        while (!ins.stop_ && !ins.AtEnd()) {
            auto* nm = new TStrMass;
            nm->MassFileNameNum = GetMassFileNameNum(Editor);
            MassChanged(nm);
            made.push_back(nm);
            filling = nm;
            const int64_t before = ins.consumed_;
            if (ins.FillSwapped(nm, fk, fp)) {
                filling = nullptr;
            } else {
                ins.Fill(nm, fk, fp);
                ins.SetNewBlockLines(nm, fk, fp);
                filling = nullptr;
                DeleteMassInfo(Editor, nm);
            }
            ins.Progress(before);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    finishCaretBlock(k, p);
    if (filling) ins.SetNewBlockLines(filling, fk, fp);
    // Blocks that received nothing (a failure right after one was made) are not kept.
    while (!made.empty() && made.back()->CharCount == 0) {
        PStrMass empty = made.back();
        made.pop_back();
        SetMassFileNameNum_False(Editor, empty->MassFileNameNum);
        RemoveMassInfo(Editor, empty);
        delete empty;
    }
    const int32_t count = int32_t(made.size());
    InsertLineList(Editor, MassIndex + 1, count, made.data());
    AddPStrMass(Editor, MassIndex + count, back);
    LastMassIndex = std::min(MassIndex + count, c.C_Lines->Count() - 1);
    ReturnLines += ins.returns_ + 1;
    Remaining = (ins.stop_ || failure) ? std::max<int64_t>(0, ins.Remaining()) : 0;
    if (ins.added_ != 0) c.C_TextChanged = true;
    Editor->ModifyVisibleFirstCharIndex(CharIndex, ins.added_, -100, -100, 1);
    // _EndProcess: one journal entry names what the blocks received.
    if (c.C_InsertKey && Editor->CouldUndo())
        DoEdit_PasteSerial(Editor, TUndoFileInfo2{}, 0, 0, ins.consumed_, ins.added_, false);
    if (failure) std::rethrow_exception(failure);
}
