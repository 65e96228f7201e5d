#include "Editors_Load.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <map>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "ByteRuns.h"
#include "EditProgressF.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_Datas.h"
#include "Editors_ListInfo.h"
#include "Editors_PreparedBlock.h"
#include "Editors_Utils.h"
#include "M_ChangeCharCodes.h"
#include "M_CharCodes.h"
#include "M_FileNames.h"
#include "M_Files.h"
#include "M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "Mireza_Utils.h"
#include "platform/BinaryIO.h"
#include "platform/CodePages.h"
#include "platform/FileReader.h"
#include "platform/FileWriter.h"
#include "platform/Tuning.h"
#include "platform/WinErrors.h"
#include "platform/Exceptions.h"
#include "editor/view/Editors_WordWrap.h"

namespace {

constexpr int kRecordSize = 17;

bool IsUTF16(TCharacterCodeType c)
{
    return c == ccUTF16LE || c == ccUTF16LE_BOM || c == ccUTF16BE || c == ccUTF16BE_BOM;
}

// A block code for a line-end type.
char16_t BlockCodeOf(TLineEndCodeType t)
{
    switch (t) {
    case leCR: return LEC_CR;
    case leLF: return LEC_LF;
    default: return LEC_CRLF;
    }
}

// A growable buffer of plain units that are never zero-filled (they are always written before read).
template <typename T>
class RawBuffer {
public:
    T* data() { return p_.get(); }
    int64_t size() const { return cap_; }
    // Makes room for `n` units, keeping the first `keep` units.
    void Reserve(int64_t n, int64_t keep)
    {
        if (n <= cap_) return;
        const int64_t cap = std::max(n, cap_ + cap_ / 2);
        std::unique_ptr<T[]> q(new T[size_t(cap)]);
        if (keep > 0) std::memcpy(q.get(), p_.get(), size_t(keep) * sizeof(T));
        p_ = std::move(q);
        cap_ = cap;
    }

private:
    std::unique_ptr<T[]> p_;
    int64_t cap_ = 0;
};

// Raised inside the character walk; reported with the walker's name and the wrong-encoding notice.
struct WalkError : Exception {
    using Exception::Exception;
};

// Clears a program-wide switch when the load ends, also on an exception.
struct RawReadingGuard {
    RawReadingGuard() { CharCodesSwitches().RawTextReading = true; }
    ~RawReadingGuard() { CharCodesSwitches().RawTextReading = false; }
};

// Where one chunk of a file is cut, in units.
// The document whose loads delete line ends, and which.
struct LineEndDeletion {
    const TCommonData* common = nullptr;
    uint8_t set = 0;
};
LineEndDeletion& DeletingLineEnds() {
    static LineEndDeletion d;
    return d;
}

// Removes from the n units at p the line ends Set names (bit 0 CR LF, bit 1 CR, bit 2 LF); the count kept.
template <typename U>
int64_t DeleteLineEnds(U* p, int64_t n, uint8_t Set) {
    int64_t kept = 0;
    for (int64_t i = 0; i < n; ++i) {
        if (p[i] == U(0x0D) && i + 1 < n && p[i + 1] == U(0x0A)) {
            if (Set & 1) {
                ++i;
                continue;
            }
            p[kept++] = p[i++];
        } else if ((p[i] == U(0x0D) && (Set & 2)) || (p[i] == U(0x0A) && (Set & 4))) {
            continue;
        }
        p[kept++] = p[i];
    }
    return kept;
}

struct Cut {
    int64_t skip = 0;  // units skipped at the start (the partial first line of a part)
    int64_t keep = 0;  // units kept from the start (up to and including its last line end)
};

template <typename U>
bool IsLineEndUnit(U u) { return u == U(0x0A) || u == U(0x0D); }

// Whether the unit at pos begins a line: the unit before it ends one (an LF, or a CR not followed by
// an LF). A part read from such a position keeps its first line; otherwise the line it starts inside
// belongs to the part before it.
bool BeginsLine(plat::FileReader& f, int64_t pos, int unitBytes, bool bigEndian)
{
    if (pos < unitBytes) return true;
    f.Seek(pos - unitBytes);
    const QByteArray two = f.Read(2 * unitBytes);
    if (two.size() < unitBytes) return false;
    auto unit = [&](int i) -> uint32_t {
        if (unitBytes == 1) return uint8_t(two[i]);
        const uint8_t a = uint8_t(two[2 * i]), b = uint8_t(two[2 * i + 1]);
        return bigEndian ? (uint32_t(a) << 8 | b) : (uint32_t(b) << 8 | a);
    };
    const uint32_t before = unit(0);
    if (before == 0x0A) return true;
    if (before != 0x0D) return false;
    return two.size() < 2 * unitBytes || unit(1) != 0x0A;
}

// UTF-8: the bytes of the well-formed character that the byte b starts, 0 when it starts none.
int Utf8LeadLen(uint8_t b)
{
    return b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
}

// UTF-8: whether q[0..m) (m >= 1) is the start, or the whole, of a well-formed character.
bool Utf8StartsChar(const uint8_t* q, int m)
{
    const int len = Utf8LeadLen(q[0]);
    if (len == 0 || m > len) return false;
    if (m >= 2) {
        const uint8_t lo = q[0] == 0xE0 ? 0xA0 : q[0] == 0xF0 ? 0x90 : 0x80;
        const uint8_t hi = q[0] == 0xED ? 0x9F : q[0] == 0xF4 ? 0x8F : 0xBF;
        if (q[1] < lo || q[1] > hi) return false;
    }
    for (int k = 2; k < m; ++k)
        if ((q[k] & 0xC0) != 0x80) return false;
    return true;
}

// The number of units of `p[0..n)` that end on a character boundary, for a chunk without line ends.
int64_t SafeEnd(const uint8_t* p, int64_t n, TCharacterCodeType src)
{
    switch (src) {
    case ccShift_JIS:
    case ccEUC_JP: {
        int64_t i = 0, last = 0;
        while (i < n) {
            const uint8_t b = p[i];
            int len = 1;
            if (src == ccShift_JIS) {
                if (plat::IsSjisLeadByte(b)) len = i + 1 < n && !plat::IsSjisTrailByte(p[i + 1]) ? 1 : 2;
            } else {
                len = b == 0x8F ? 3 : (b >= 0x8E) ? 2 : 1;
            }
            if (i + len > n) break;
            i += len;
            last = i;
        }
        return last > 0 ? last : n;
    }
    case ccUTF8:
    case ccUTF8_BOM: {
        int64_t j = n;
        int back = 0;
        while (j > 0 && back < 5 && (p[j - 1] & 0xC0) == 0x80) {
            --j;
            ++back;
        }
        if (j > 0) {
            const uint8_t b = p[j - 1];
            int cont = b >= 0xFC ? 5 : b >= 0xF8 ? 4 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
            if (b >= 0xFE) cont = 0;
            if (cont > back) return j - 1 > 0 ? j - 1 : n;
        }
        return n;
    }
    default: return n;
    }
}

// UTF-16 units read from a file: false when they hold a surrogate alone, a zero unit or U+FFFF.
bool IsWellFormedText(const char16_t* p, int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
        const char16_t u = p[i];
        if (u == 0 || u == 0xFFFF) return false;
        if (u < 0xD800 || u > 0xDFFF) continue;
        if (u > 0xDBFF || i + 1 >= n || p[i + 1] < 0xDC00 || p[i + 1] > 0xDFFF) return false;
        ++i;
    }
    return true;
}

int64_t SafeEnd(const char16_t* p, int64_t n, TCharacterCodeType)
{
    if (n > 1 && p[n - 1] >= 0xD800 && p[n - 1] <= 0xDBFF) return n - 1;
    return n;
}

// The running load.
// What a load on a worker thread shares with the user-interface thread: its stop request, its
// running totals, and its end.
struct EarlyShared {
    std::atomic<bool> stop{false};
    std::mutex m;
    std::condition_variable ended;  // also told when the file's encoding is known
    bool codeKnown = false;
    bool go = false;  // the folder is ready: the worker may read the file into it
    bool done = false;
    bool ok = false;
    int64_t bytes = 0, chars = 0, returns = 0, lines = 0;
    // the first block once its swap file is complete: its file, rows and work code
    QString firstFile;
    int32_t firstNum = -1, firstLines = 0;
    TCharacterCodeType firstCode = ccNone;
};

class Loader {
public:
    Loader(TCustomEditor* editor, bool showProgress, TEditProgressForm* form)
        : editor_(editor), c_(*editor->FCommon), showProgress_(showProgress && form), form_(form),
          table_(EditorsDatas().Open_File.get()), tableSize_(&EditorsDatas().Open_FileSize),
          serial_(EditorsDatas().UseSerialFilesInfo)
    {
        if (DeletingLineEnds().common == &c_) deleteLineEnds_ = DeletingLineEnds().set;
    }
    // A load on a worker thread: it writes the table `table`, asks nothing and shows nothing; any
    // message the load would give ends it as failed, so that the load on the user-interface thread
    // gives the message instead.
    // Its record belongs to no pane and is not wrapped.
    Loader(TCommonData& common, plat::FileWriter* table, int32_t* tableSize, EarlyShared* early)
        : editor_(nullptr), c_(common), showProgress_(false), form_(nullptr), table_(table),
          tableSize_(tableSize), serial_(nullptr), early_(early)
    {
    }
    // A block left unfinished by a failure leaves no swap file behind.
    ~Loader()
    {
        if (!blockFile_.IsOpen()) return;
        blockFile_ = plat::FileWriter();
        QFile::remove(blockName_);
    }

    bool Run(const QString& fileName, TCharacterCodeType charCode, int32_t lineEndCodeSet, uint8_t ctrlCodeSet,
             bool isInvalidLineEndCode, int64_t startPos, int64_t readSize);

private:
    // Reading one file.
    bool ReadFile(const QString& name, TCharacterCodeType code, int32_t set);
    template <typename SrcUnit>
    void ReadChunks(plat::FileReader& f, int64_t fileSize, int64_t readPos, TCharacterCodeType code);
    template <typename SrcUnit>
    Cut CutChunk(const SrcUnit* p, int64_t n, bool atEOF, bool lastOfPart, int64_t endUnit, TCharacterCodeType code);
    template <typename SrcUnit>
    void Convert(SrcUnit* p, int64_t n, TCharacterCodeType code);
    void WarnLoadedAsOther();
    // Notes what makes the document differ from the file (LIX_ bits) in the document's record.
    void MarkInexact(uint8_t why) { c_.C_LoadInexact |= why; }
    [[noreturn]] void WalkFailed(const QString& walker, const std::exception& e);

    // The walk over converted text, in the work code.
    void WalkBytes(uint8_t* p, int64_t n);
    void WalkUnits(const char16_t* p, int64_t n);
    void LineEnd(TLineEndCodeType kind);
    void KeepRun(int64_t from, int64_t n);
    void PutByte(uint8_t b);
    void FlushRuns();
    void WriteBlockBytes(const void* p, int64_t n);
    void AppendUnits(const char16_t* p, int64_t n);
    void AppendSentinel();
    void NewStrMass();
    bool AddStrMass();
    void WriteBlock();
    void FinishPendingCR(bool nextIsLF);
    void Progress();
    void DoWordWrap();

    TCustomEditor* editor_;  // none for a load on a worker thread
    TCommonData& c_;
    bool showProgress_;
    TEditProgressForm* form_;
    plat::FileWriter* table_;
    int32_t* tableSize_;
    TSerialFilesInfo* serial_;
    EarlyShared* early_ = nullptr;
    // The user asked to stop (the progress window's stop, or the worker's stop request).
    bool StopAsked() const { return early_ ? early_->stop.load() : (showProgress_ && !form_->Result); }
    TCharacterCodeType wc_ = ccNone;
    char16_t targetCRLF_ = LEC_CRLF, targetCR_ = LEC_CR, targetLF_ = LEC_LF;
    bool keepC0_ = false, keepC1_ = false, fileKeepC1_ = false;
    int32_t maxLine_ = 2097151;

    // the part and the state of the files
    int64_t partStart_ = 0, partEnd_ = -1;
    bool partStartPending_ = false;
    bool firstFile_ = true;
    bool stopped_ = false;
    uint8_t deleteLineEnds_ = 0; // line ends deleted from every chunk (bits as DeleteLineEnds takes)
    bool walkFailed_ = false;
    // A block that found no room in the work folder: told once the load's blocks are gone again.
    std::optional<EFileError> noRoom_;
    // The file whose end of reading is told once a failed load has cleared its blocks away (the
    // watchers' records then find the room the blocks took).
    QString endPending_;
    bool ended_ = false;  // the end sentinel was written
    bool wrap_ = false;   // word wrap was on when the load began: rows are cut when a block ends
    std::vector<char> wrapBytes_; // the byte work codes: the block's text as written, for cutting its rows
    QString wrapText_;            // and that text in UTF-16
    QString fileName_;    // the file being read and its encoding, for the wrong-encoding message
    TCharacterCodeType fileCode_ = ccNone;

    // the block being built: UTF-16 units here, or bytes (Shift_JIS, UTF-8) kept in the buffer being
    // walked (the text moves down over what the walk has read: CR LF becomes one byte, dropped
    // controls leave gaps) and written from there to the block's swap file, which stays open
    // until the block ends
    RawBuffer<char16_t> units_;
    uint8_t* walk_ = nullptr;  // the buffer being walked, during a walk
    int64_t read_ = 0;         // the bytes of it read so far
    int64_t kept_ = 0, keptFrom_ = 0;  // its block bytes not yet written: [keptFrom_, kept_)
    plat::FileWriter blockFile_;
    QString blockName_;
    int64_t len_ = 0;
    int32_t blockChars_ = 0, blockReturns_ = 0;
    std::vector<TLineInfos> lineInfo_;
    int32_t blockLimit_ = 0;
    int64_t lineCount_ = 0;
    bool pendingCR_ = false;
    // Shift_JIS: the last byte kept in the line is a lead byte without a trail byte, before a byte
    // that is no trail byte (kLeadBeforeStop) or at the end of the walked data (kLeadAtEnd). A trail
    // byte kept right after it (the next data, or after control bytes that are not kept) makes one
    // character with it, as the stored bytes read.
    enum : uint8_t { kNoLead, kLeadBeforeStop, kLeadAtEnd };
    uint8_t loneLead_ = kNoLead;
    // UTF-8: the last bytes kept in the line start a well-formed character that a byte not kept cut
    // off (each counted as a character of its own); the bytes kept after it may complete it
    uint8_t utf8Tail_[4] = {};
    int utf8TailLen_ = 0;
    int64_t segKept_ = 0;  // where the bytes kept since the last line end or byte not kept begin in the walk
    void SetUtf8Tail(const uint8_t* q, int64_t m);

    // Shift_JIS bytes checked while loading for codes that do not encode back the same
    static constexpr int64_t kExactCheckBytes = 4 << 20;
    int64_t exactChecked_ = 0;

    // running totals for the progress window
    int64_t bytesDone_ = 0, bytesReported_ = 0, chars_ = 0, returns_ = 0, lines_ = 0;

    // the converted chunk
    QByteArray convBytes_;
    QString convText_;
    // JIS: the mode switch in effect at the start of the next chunk, and at the start of the text
    // being converted, so that a line longer than a chunk keeps its mode
    QByteArray jisState_, jisConvState_;
    QByteArray sjisCarry_;  // a converted lead byte whose trail byte the next chunk brings
};

bool Loader::Run(const QString& fileName, TCharacterCodeType charCode, int32_t lineEndCodeSet, uint8_t ctrlCodeSet,
                 bool isInvalidLineEndCode, int64_t startPos, int64_t readSize)
{
    // A worker's load reads only byte encodings, whose walk does not consult the program-wide switch.
    std::optional<RawReadingGuard> raw;
    if (!early_) raw.emplace();
    wrap_ = c_.C_WordWrap;
    if (wrap_ && c_.C_WordWrapPos <= 0) c_.C_WordWrapPos = c_.C_WordWrapLength * c_.C_SpaceCharWidth;
    // A block's bytes are gathered in one buffer that never moves (a UTF-8 character is at most 4 bytes).
    if (wrap_) wrapBytes_.reserve(size_t(std::max(1, c_.C_StrMassLength)) * 4 + 4096);
    maxLine_ = std::max<int32_t>(1, plat::Tuned().LoadMaxLineLength);
    c_.C_LoadInexact = 0;
    partStart_ = std::max<int64_t>(0, startPos);
    partEnd_ = readSize < 0 ? -1 : partStart_ + readSize;
    if (isInvalidLineEndCode) lineEndCodeSet = -10;
    bool result = true;
    TSerialFilesInfo* serial = serial_;

    auto setUp = [&](TCharacterCodeType code, int32_t set) {
        if (early_) {
            c_.C_CurrentCharCode = code;
        } else {
            TEditorsDatas& d = EditorsDatas();
            c_.C_CurrentCharCode = d.SerialFilesCharCode >= ccShift_JIS ? d.SerialFilesCharCode : code;
            d.SerialFilesCharCode = ccNone;
        }
        SetWorkFileCharCode(&c_);
        wc_ = c_.C_WorkFileCharCode;
        bool c0 = false, c1 = false;
        SetCtrlCodeInfo(c_.C_CurrentCharCode, wc_, ctrlCodeSet, c1, c0);
        keepC0_ = c0;
        keepC1_ = c1;
        (void)set;
    };
    auto targets = [&](TCharacterCodeType code, int32_t set) {
        if (isInvalidLineEndCode) set = -10;
        targetCRLF_ = BlockCodeOf(GetLineEndCodeTypeFrom(code, set, leCRLF));
        targetCR_ = BlockCodeOf(GetLineEndCodeTypeFrom(code, set, leCR));
        targetLF_ = BlockCodeOf(GetLineEndCodeTypeFrom(code, set, leLF));
    };

    try {
        if (!serial) {
            setUp(charCode, lineEndCodeSet);
            targets(c_.C_CurrentCharCode, lineEndCodeSet);
            // Without a work code no block can be written: nothing is loaded.
            if (wc_ != ccShift_JIS && wc_ != ccUTF8 && wc_ != ccUTF16LE_BOM) return false;
            NewStrMass();
            firstFile_ = true;
            ReadFile(fileName, charCode, lineEndCodeSet);
            firstFile_ = false;
        } else {
            const auto& list = serial->SF_SerialFiles;
            bool setDone = false;
            for (size_t i = 0; i < list.size() && !stopped_ && !walkFailed_; ++i) {
                const TSerialFilesListInfo& item = list[i];
                if (!QFileInfo(item.SFL_FileName).isFile()) continue;
                if (showProgress_) {
                    form_->Label2->setText(
                        TEditProgressForm::GetSerialNumber(int64_t(i) + 1, int64_t(list.size())) +
                        TEditProgressForm::GetUseFileName(item.SFL_FileName));
                }
                if (!setDone) {
                    // The first file that exists sets the document's encoding and work code.
                    setUp(item.SFL_CharCode, item.SFL_LineEndCodeSet);
                    if (wc_ != ccShift_JIS && wc_ != ccUTF8 && wc_ != ccUTF16LE_BOM) return false;
                    NewStrMass();
                    setDone = true;
                }
                // Each file's own line-end set applies to its line ends.
                targets(item.SFL_CharCode, item.SFL_LineEndCodeSet);
                ReadFile(item.SFL_FileName, item.SFL_CharCode, item.SFL_LineEndCodeSet);
                firstFile_ = false;
                if (showProgress_ && !form_->Result) stopped_ = true;
            }
            if (!setDone) {
                setUp(ccShift_JIS, lineEndCodeSet);
                NewStrMass();
            }
        }
        if (!stopped_ && !walkFailed_ && !ended_) {
            FinishPendingCR(false);
            AppendSentinel();
            AddStrMass();
        }
        // The table is complete only when the system took it whole.
        if (!walkFailed_) table_->Close();
    } catch (const WalkError&) {
        result = false;
    } catch (const std::exception& e) {
        if (IsNoRoomError(e))
            noRoom_ = static_cast<const EFileError&>(e);
        else if (!early_)
            Message_Error_Editor(QStringLiteral("Editors_Assist -> LoadAllFile -> _OpenFile\r\n") + ExceptionMessage(e),
                             editor_->GetEditControl());
        result = false;
    }
    c_.C_CurrentLineEndCodeType = c_.C_CurrentCharCode == ccEUC_JP ? leLF
                                  : (c_.C_CurrentCharCode == ccUTF16BE || c_.C_CurrentCharCode == ccUTF16BE_BOM)
                                      ? leCR
                                      : leCRLF;
    if (walkFailed_ || !result) {
        // The text read so far is not the file's (or not all of it): the document becomes empty,
        // and no table record is left that names a deleted swap file.
        if (table_) {
            try {
                if (table_->IsOpen()) table_->Truncate(0);
            } catch (const std::exception&) {
                // SetLinesInfoFromFile takes no record of a table whose size is not Open_FileSize.
            }
            *tableSize_ = 0;
        }
        for (int32_t n = 0; n <= c_.C_LastMassFileNameNum; ++n) {
            const QString name = GetWorkStrFileName(&c_, n, false);
            QFile::remove(name);
            QFile::remove(name.left(name.size() - 4) + QStringLiteral(".zip"));
        }
        c_.C_UseMassNumes->SetBoolsLength(0);
        c_.C_LastMassFileNameNum = -1;
        c_.C_LastLine = c_.C_LastReturnCharY = c_.C_LastCharIndex = -1;
    }
    if (!endPending_.isEmpty()) editor_->DiskFileUsing(std::exchange(endPending_, QString()), fuLoadEnd);
    if (noRoom_ && !early_) ReportNoRoom(editor_, fileName, *noRoom_);
    return result;
}

bool Loader::ReadFile(const QString& name, TCharacterCodeType code, int32_t)
{
    fileName_ = name;
    fileCode_ = code;
    // A worker's load tells the document's watchers nothing: the document that takes it does.
    if (!early_) editor_->DiskFileUsing(name, fuLoadBegin);
    struct EndNotice {
        TCustomEditor* e;
        const QString& n;
        QString& pending;
        const int unwinding = std::uncaught_exceptions();
        ~EndNotice()
        {
            if (!e) return;
            if (std::uncaught_exceptions() > unwinding)
                pending = n;
            else
                e->DiskFileUsing(n, fuLoadEnd);
        }
    } endNotice{early_ ? nullptr : editor_, name, endPending_};
    plat::FileReader f;
    try {
        f.Open(name);
    } catch (const EFileError&) {
        return false;  // a file that cannot be opened is skipped
    }
    const int64_t fileSize = f.Size();
    // C1 codes of a Japanese byte code are its own bytes, not controls.
    fileKeepC1_ = keepC1_;
    if (!fileKeepC1_ && (code == ccShift_JIS || ((code == ccJIS || code == ccEUC_JP) && wc_ == ccShift_JIS)))
        fileKeepC1_ = true;
    if (code == ccUTF16LE_BOM || code == ccUTF16BE_BOM) bytesDone_ += 2;
    if (code == ccUTF8_BOM) bytesDone_ += 3;

    const int64_t start = firstFile_ ? partStart_ : 0;
    const int64_t end = firstFile_ ? partEnd_ : -1;
    if (IsUTF16(code)) {
        int64_t readPos = start & ~int64_t(1);
        // An odd last byte is no unit: the document cannot hold it.
        if (fileSize % 2 != 0 && (end < 0 || end >= fileSize)) MarkInexact(LIX_BadUtf16);
        if (fileSize < 2) return true;  // nothing to read: the document gets only its end
        f.Seek(0);
        const QByteArray head = f.Read(2);
        const bool le = code == ccUTF16LE || code == ccUTF16LE_BOM;
        const bool bom = head.size() == 2 && ((le && uint8_t(head[0]) == 0xFF && uint8_t(head[1]) == 0xFE) ||
                                              (!le && uint8_t(head[0]) == 0xFE && uint8_t(head[1]) == 0xFF));
        if (bom && readPos < 2) readPos = 2;
        partStartPending_ = firstFile_ && start >= 3 &&
                            !BeginsLine(f, readPos, 2, code == ccUTF16BE || code == ccUTF16BE_BOM);
        ReadChunks<char16_t>(f, fileSize, readPos, code);
    } else {
        int64_t readPos = start;
        if (code == ccUTF8_BOM) readPos += 3;
        partStartPending_ = firstFile_ && start > 0 && !BeginsLine(f, readPos, 1, false);
        ReadChunks<uint8_t>(f, fileSize, readPos, code);
    }
    return true;
}

template <typename SrcUnit>
Cut Loader::CutChunk(const SrcUnit* p, int64_t n, bool atEOF, bool lastOfPart, int64_t endUnit,
                     TCharacterCodeType code)
{
    Cut cut;
    cut.keep = n;
    if (partStartPending_) {
        int64_t i = 0;
        while (i < n && !IsLineEndUnit(p[i])) ++i;
        if (i < n) {
            if (p[i] == SrcUnit(0x0D) && i + 1 < n && p[i + 1] == SrcUnit(0x0A)) ++i;
            cut.skip = i + 1;
            partStartPending_ = false;
        } else {
            cut.skip = n;  // the whole chunk belongs to the line the part starts inside
        }
    }
    if (lastOfPart) {
        // The part ends with the whole line that holds its last byte.
        int64_t i = std::max<int64_t>(endUnit, cut.skip);
        while (i < n && !IsLineEndUnit(p[i])) ++i;
        if (i < n) {
            if (p[i] == SrcUnit(0x0D) && i + 1 < n && p[i + 1] == SrcUnit(0x0A)) ++i;
            cut.keep = i + 1;
        }
        return cut;
    }
    if (atEOF) return cut;
    // Cut after the chunk's last line end; a CR LF pair is cut between CR and LF.
    int64_t i = n;
    while (i > cut.skip && !IsLineEndUnit(p[i - 1])) --i;
    if (i > cut.skip) {
        if (p[i - 1] == SrcUnit(0x0D) && i < n && p[i] == SrcUnit(0x0A)) {
            // CR then LF inside the chunk: keep both
            cut.keep = i + 1;
        } else {
            cut.keep = i;  // after LF; or a CR at the very end: its LF, if any, begins the next chunk
        }
        if constexpr (sizeof(SrcUnit) == 1) {
            if (code == ccJIS) {
                // In the double-byte mode a line-end byte can be half of a pair: cut between pairs.
                int64_t safe = cut.keep;
                JisStateAfter(reinterpret_cast<const uint8_t*>(p), cut.keep, jisState_, &safe);
                if (safe < cut.keep) cut.keep = safe > cut.skip ? safe : n;
            }
        }
        return cut;
    }
    // A run longer than a chunk without any line end is kept whole, up to a character boundary;
    // the line-length rule breaks it.
    if (cut.skip < n) {
        if constexpr (sizeof(SrcUnit) == 1) {
            if (code == ccJIS) {
                const uint8_t* b = reinterpret_cast<const uint8_t*>(p);
                int64_t safe = n;
                JisStateAfter(b, n, jisState_, &safe);
                cut.keep = safe > cut.skip ? safe : n;
                return cut;
            }
        }
        cut.keep = cut.skip + SafeEnd(p + cut.skip, n - cut.skip, code);
    }
    return cut;
}

template <typename SrcUnit>
void Loader::ReadChunks(plat::FileReader& f, int64_t fileSize, int64_t readPos, TCharacterCodeType code)
{
    constexpr int64_t unitBytes = sizeof(SrcUnit);
    const int64_t end = firstFile_ ? partEnd_ : -1;
    // A whole file is read in pieces that stay in the processor's cache; a part keeps the chunk
    // size, by which it finds the line that holds its last byte. Every chunk is cut at a line end,
    // so the size of the pieces never changes what is loaded.
    constexpr int64_t kCachedBytes = 256 << 10;
    int64_t chunkUnits = std::max<int64_t>(2, plat::Tuned().LoadChunkUnits);
    if (end < 0) chunkUnits = std::min(chunkUnits, kCachedBytes / unitBytes - 1);
    const int64_t extraUnits = std::max<int64_t>(1, (chunkUnits + 1) / 10);
    const int64_t bufUnits = chunkUnits + 1 + extraUnits;
    RawBuffer<SrcUnit> buf;
    buf.Reserve(bufUnits + 1, 0);
    const bool smallPart = end >= 0 && (end - partStart_) < chunkUnits * unitBytes;
    while (!stopped_ && !walkFailed_) {
        if (end >= 0 && readPos >= end) break;
        if (readPos >= fileSize) break;
        int64_t want = chunkUnits;
        bool lastOfPart = false;
        if (end >= 0 && readPos + chunkUnits * unitBytes >= end) {
            lastOfPart = true;
            want = smallPart ? bufUnits : std::min(bufUnits, (end - readPos + unitBytes - 1) / unitBytes + extraUnits);
        }
        f.Seek(readPos);
        const int64_t got = f.Read(buf.data(), want * unitBytes);
        const int64_t n = got / unitBytes;
        if (n <= 0) break;
        const bool atEOF = readPos + got >= fileSize;
        if constexpr (sizeof(SrcUnit) == 2) {
            if (code == ccUTF16BE || code == ccUTF16BE_BOM) ChangeWideChar_BE_LE(buf.data(), int32_t(n));
        }
        const int64_t endUnit = lastOfPart ? std::max<int64_t>(0, (end - 1 - readPos) / unitBytes) : 0;
        const Cut cut = CutChunk(buf.data(), n, atEOF, lastOfPart, endUnit, code);
        if constexpr (sizeof(SrcUnit) == 1) {
            if (code == ccJIS) {
                const uint8_t* b = reinterpret_cast<const uint8_t*>(buf.data());
                jisConvState_ = JisStateAfter(b, cut.skip, jisState_);
                jisState_ = JisStateAfter(b, cut.keep, jisState_);
            }
        }
        if (cut.keep > cut.skip) {
            int64_t units = cut.keep - cut.skip;
            if (deleteLineEnds_) units = DeleteLineEnds(buf.data() + cut.skip, units, deleteLineEnds_);
            if (units > 0) Convert(buf.data() + cut.skip, units, code);
        }
        readPos += cut.keep * unitBytes;
        bytesDone_ += cut.keep * unitBytes;
        if (lastOfPart || cut.keep <= 0) break;
    }
    if (!sjisCarry_.isEmpty()) {
        convBytes_ = std::move(sjisCarry_);
        sjisCarry_.clear();
        if (!stopped_ && !walkFailed_)
            WalkBytes(reinterpret_cast<uint8_t*>(convBytes_.data()), convBytes_.size());
    }
    // A CR at the end of the file (or of the part) is a line end of its own.
    if (!stopped_ && !walkFailed_) FinishPendingCR(false);
}

template <typename SrcUnit>
void Loader::Convert(SrcUnit* p, int64_t n, TCharacterCodeType code)
{
    if constexpr (sizeof(SrcUnit) == 2) {
        const QStringView text(p, qsizetype(n));
        if (wc_ != ccUTF16LE_BOM && !(c_.C_LoadInexact & LIX_BadUtf16) && !IsWellFormedText(p, n))
            MarkInexact(LIX_BadUtf16);
        if (wc_ == ccUTF16LE_BOM) {
            WalkUnits(p, n);
        } else if (wc_ == ccUTF8) {
            bool lone = false; // a surrogate alone is written as U+FFFD
            if (text.contains(QChar(EOF_CHAR))) {
                // U+FFFF marks the end of a document's text: inside it, it is not kept.
                QString kept = text.toString();
                kept.remove(QChar(EOF_CHAR));
                convBytes_ = plat::EncodeCodePage(plat::CP_UTF8, kept, &lone);
                MarkInexact(LIX_BadUtf16);
            } else {
                convBytes_ = plat::EncodeCodePage(plat::CP_UTF8, text, &lone);
            }
            if (lone) MarkInexact(LIX_BadUtf16);
            WalkBytes(reinterpret_cast<uint8_t*>(convBytes_.data()), convBytes_.size());
        } else {
            bool lost = false;
            convBytes_ = plat::EncodeCodePage(plat::CP_SJIS, text, &lost);
            if (lost) WarnLoadedAsOther();
            WalkBytes(reinterpret_cast<uint8_t*>(convBytes_.data()), convBytes_.size());
        }
        return;
    } else {
        const QByteArrayView src(reinterpret_cast<const char*>(p), qsizetype(n));
        const bool srcUTF8 = code == ccUTF8 || code == ccUTF8_BOM;
        // Bytes of the Japanese byte codes become Shift_JIS by the program's own arithmetic.
        auto toSJis = [&](QByteArray& out) -> QByteArrayView {
            if (code == ccJIS) {
                if (jisConvState_.isEmpty()) {
                    JisToShift_Jis(src, leCRLF, leCR, leLF, true, out);
                } else {
                    // The chunk goes on in the mode the text before it switched to.
                    QByteArray joined = jisConvState_;
                    joined.append(src);
                    JisToShift_Jis(joined, leCRLF, leCR, leLF, true, out);
                }
                return out;
            }
            if (code == ccEUC_JP) {
                EUC_jpToShift_Jis(src, leCRLF, leCR, leLF, true, out);
                return out;
            }
            return src;
        };
        // Decoding UTF-8 or Shift_JIS tells whether the text encodes back to the same bytes.
        auto decode = [&]() -> QString {
            if (code == ccUTF7) return plat::DecodeCodePage(plat::CP_UTF7, src);
            QString text;
            bool exact = true;
            bool* check = (c_.C_LoadInexact & LIX_Undecodable) ? nullptr : &exact;
            if (srcUTF8) {
                plat::DecodeCodePageAppend(plat::CP_UTF8, src, text, check);
            } else {
                QByteArray tmp;
                const QByteArrayView sj = toSJis(tmp);
                plat::DecodeCodePageAppend(plat::CP_SJIS, sj, text, code == ccShift_JIS ? check : nullptr);
            }
            if (!exact) MarkInexact(LIX_Undecodable);
            return text;
        };
        if (wc_ == ccUTF16LE_BOM) {
            convText_ = decode();
            WalkUnits(reinterpret_cast<const char16_t*>(convText_.constData()), convText_.size());
        } else if (wc_ == ccUTF8) {
            if (srcUTF8) {
                WalkBytes(reinterpret_cast<uint8_t*>(p), n);
            } else {
                convBytes_ = plat::EncodeCodePage(plat::CP_UTF8, decode());
                WalkBytes(reinterpret_cast<uint8_t*>(convBytes_.data()), convBytes_.size());
            }
        } else {
            if (code == ccShift_JIS || code == ccBinary || code == ccNone) {
                // The stored bytes are the file's; once a block is edited they are encoded again.
                // The first bytes are checked here (most files whole); a block beyond is checked
                // when it is first decoded, before any edit can encode it again.
                if (!(c_.C_LoadInexact & LIX_Undecodable) && exactChecked_ < kExactCheckBytes) {
                    exactChecked_ += n;
                    if (!plat::SjisBytesExact(p, n)) MarkInexact(LIX_Undecodable);
                }
                WalkBytes(reinterpret_cast<uint8_t*>(p), n);
            } else if (code == ccJIS || code == ccEUC_JP) {
                // The converters pair the bytes of their own code, so malformed text can give a
                // Shift_JIS lead byte at the end of one chunk whose trail byte starts the next: the
                // lead waits for it, so the walk counts the characters the work file will hold.
                QByteArray conv;
                toSJis(conv);
                convBytes_ = sjisCarry_ + conv;
                sjisCarry_.clear();
                const uint8_t* b = reinterpret_cast<const uint8_t*>(convBytes_.constData());
                const int64_t m = convBytes_.size();
                int64_t k = 0;
                while (k < m - 1) k += plat::IsSjisLeadByte(b[k]) && plat::IsSjisTrailByte(b[k + 1]) ? 2 : 1;
                if (k == m - 1 && plat::IsSjisLeadByte(b[k])) {
                    sjisCarry_ = convBytes_.right(1);
                    convBytes_.chop(1);
                }
                WalkBytes(reinterpret_cast<uint8_t*>(convBytes_.data()), convBytes_.size());
            } else {
                bool lost = false;
                convBytes_ = plat::EncodeCodePage(plat::CP_SJIS, decode(), &lost);
                if (lost) WarnLoadedAsOther();
                WalkBytes(reinterpret_cast<uint8_t*>(convBytes_.data()), convBytes_.size());
            }
        }
    }
}

// Tells the user once per document that characters of the file became others in the work files, and
// notes that the document is not the file.
void Loader::WarnLoadedAsOther()
{
    MarkInexact(LIX_Undecodable); // a save writes them as they now stand
    if (early_) throw WalkError(QStringLiteral("WarnLoadedAsOther"));
    if (c_.C_UnkeepableCharWarned) return;
    c_.C_UnkeepableCharWarned = true;
    MessageDlgCenterPos(QStringLiteral("作業ファイルの文字コード(Shift_JIS)で保持できない文字が含まれています。\r\n"
                                       "この文字は「?」または別の文字として読み込まれました。"),
                        mtWarning, mbOKOnly, mbOK, editor_->GetEditControl());
}

// ---------------------------------------------------------------- the walk

// Reports an exception of the character walk, then that the file may be in another encoding; the
// load stops and the document is left empty.
void Loader::WalkFailed(const QString& walker, const std::exception& e)
{
    walkFailed_ = true;
    if (early_) throw WalkError(ExceptionMessage(e));
    // A block that found no room in the work folder says nothing of the file's encoding.
    if (IsNoRoomError(e)) {
        noRoom_ = static_cast<const EFileError&>(e);
        throw WalkError(ExceptionMessage(e));
    }
    Message_Error_Editor(QStringLiteral("Editors_Assist -> LoadAllFile -> ") + walker + QStringLiteral("\r\n") +
                             ExceptionMessage(e),
                         editor_->GetEditControl());
    QString codeName;
    GetCharCodeName(fileCode_ >= ccShift_JIS ? fileCode_ : c_.C_CurrentCharCode, false, codeName);
    MessageDlgCenterPos(GetMsg_Dir_FileName(fileName_) + QStringLiteral("\r\n\r\nこのファイルの文字コードは\r\n     ") +
                            codeName +
                            QStringLiteral("\r\nではないかもしれません。\r\n\r\n一旦、空のファイルを表示しますが、\r\n"
                                           "他の文字コードを選択して\r\n読み込みをやり直してみてください。"),
                        mtInformation, mbOKOnly, mbOK, MirezaDatas().MainForm);
    throw WalkError(ExceptionMessage(e));
}

void Loader::NewStrMass()
{
    const size_t cap = size_t(std::max(1024, c_.C_MaxStrMassLength));
    if (wc_ == ccUTF16LE_BOM) units_.Reserve(int64_t(cap), 0);
    len_ = 0;
    blockChars_ = 0;
    blockReturns_ = 0;
    wrapBytes_.clear();
    lineInfo_.clear();
    lineInfo_.reserve(size_t(std::max(16, plat::Tuned().LineInfoReserve)));
    blockLimit_ = std::max(1, c_.C_StrMassLength);
}

// Keeps n bytes of the walked buffer from `from` (all read) as the next bytes of the block.
void Loader::KeepRun(int64_t from, int64_t n)
{
    if (kept_ != from) std::memmove(walk_ + kept_, walk_ + from, size_t(n));
    kept_ += n;
    len_ += n;
}

// Adds one byte to the block: in the walked buffer where the walk has read past it, else written.
void Loader::PutByte(uint8_t b)
{
    if (walk_ && kept_ < read_) {
        walk_[kept_++] = b;
    } else {
        FlushRuns();
        WriteBlockBytes(&b, 1);
    }
    ++len_;
}

// Writes the block bytes kept in the walked buffer.
void Loader::FlushRuns()
{
    if (walk_ && kept_ > keptFrom_) WriteBlockBytes(walk_ + keptFrom_, kept_ - keptFrom_);
    keptFrom_ = kept_;
}

// Writes bytes of the block's text, opening its swap file (length field still empty) first.
void Loader::WriteBlockBytes(const void* p, int64_t n)
{
    if (!blockFile_.IsOpen()) {
        blockName_ = GetWorkStrFileName(&c_, c_.C_LastMassFileNameNum + 1, true);
        blockFile_.Open(blockName_, plat::FileWriter::Mode::Create, 0600);
        const char noLength[4] = {};
        blockFile_.Write(noLength, 4);
    }
    blockFile_.Write(p, n);
    if (wrap_ && n > 0)
        wrapBytes_.insert(wrapBytes_.end(), static_cast<const char*>(p), static_cast<const char*>(p) + n);
}

void Loader::AppendUnits(const char16_t* p, int64_t n)
{
    if (len_ + n > units_.size()) units_.Reserve(len_ + n + 1024, len_);
    std::memcpy(units_.data() + len_, p, size_t(n) * 2);
    len_ += n;
}

void Loader::AppendSentinel()
{
    if (wc_ == ccUTF16LE_BOM) {
        const char16_t s = EOF_CHAR;
        AppendUnits(&s, 1);
    } else {
        PutByte(0x1A);
    }
    ++blockChars_;
    ++blockReturns_;
    if (!wrap_) lineInfo_.push_back(LI_LINE);
    ++chars_;
    ++returns_;
    ++lines_;
    ended_ = true;
}

void Loader::LineEnd(TLineEndCodeType kind)
{
    lineCount_ = 0;
    loneLead_ = kNoLead;
    utf8TailLen_ = 0;
    segKept_ = kept_;  // after its code, which may have gone to the file directly
    const char16_t code = kind == leCRLF ? targetCRLF_ : kind == leCR ? targetCR_ : targetLF_;
    if (wc_ == ccUTF16LE_BOM) {
        AppendUnits(&code, 1);
    } else {
        PutByte(uint8_t(code));
    }
    ++blockChars_;
    ++blockReturns_;
    if (!wrap_) lineInfo_.push_back(LI_LINE);
    ++chars_;
    ++returns_;
    ++lines_;
    if (blockChars_ >= blockLimit_) {
        if (AddStrMass()) {
            stopped_ = true;
            return;
        }
        NewStrMass();
    }
}

void Loader::FinishPendingCR(bool nextIsLF)
{
    if (!pendingCR_) return;
    pendingCR_ = false;
    LineEnd(nextIsLF ? leCRLF : leCR);
}

// Where a byte that is not kept follows the stored bytes q[0..m) of the line: keeps the start of a
// well-formed character at their end, if they end in one.
void Loader::SetUtf8Tail(const uint8_t* q, int64_t m)
{
    utf8TailLen_ = 0;
    for (int k = 1; k <= 3 && k <= m; ++k) {
        const uint8_t* t = q + m - k;
        if ((t[0] & 0xC0) == 0x80) continue;  // a continuation byte: its lead is further back
        if (k < Utf8LeadLen(t[0]) && Utf8StartsChar(t, k)) {
            std::memcpy(utf8Tail_, t, size_t(k));
            utf8TailLen_ = k;
        }
        return;
    }
}

void Loader::WalkBytes(uint8_t* p, int64_t n)
{
    const bool utf8 = wc_ == ccUTF8;
    int64_t i = 0;
    // UTF-8: a byte that ends the bytes a character taken across dropped bytes can take
    const auto endsJoin = [&](int64_t k) {
        return p[k] < 0x20 || p[k] == 0x7F ||
               (!fileKeepC1_ && p[k] == 0xC2 && k + 1 < n && p[k + 1] >= 0x80 && p[k + 1] <= 0x9F);
    };
    walk_ = p;
    read_ = kept_ = keptFrom_ = segKept_ = 0;
    struct EndWalk {
        uint8_t*& walk;
        ~EndWalk() { walk = nullptr; }
    } endWalk{walk_};
    try {
        if (pendingCR_ && n > 0) {
            const bool lf = p[0] == 0x0A;
            read_ = lf ? 1 : 0;
            FinishPendingCR(lf);
            if (lf) i = 1;
        }
        while (i < n && !stopped_) {
            if (loneLead_ == kLeadAtEnd && !utf8) {
                // The data before ended in a lead byte: its trail byte, if this is one, goes with it.
                if (plat::IsSjisTrailByte(p[i])) {
                    loneLead_ = kNoLead;
                    KeepRun(i, 1);
                    ++i;
                    ++lineCount_;
                    continue;
                }
                loneLead_ = p[i] < 0x20 || p[i] == 0x7F ? kLeadBeforeStop : kNoLead;
            }
            if (lineCount_ >= maxLine_) {
                // An over-long line is broken by a CR line end; a real LF right behind makes it CR LF.
                const bool lf = p[i] == 0x0A;
                MarkInexact(LIX_LineSplit);
                read_ = lf ? i + 1 : i;
                LineEnd(lf ? leCRLF : leCR);
                if (lf) ++i;
                continue;
            }
            // A run of ordinary characters is copied at once. The quick scan counts the characters
            // of the whole run up to its stop byte; the walk below takes what the scan leaves to it
            // (malformed UTF-8, a line reaching its limit, a lead byte cut by the end of the data)
            // and, after a quick run, the one character at which the scan stopped.
            if (utf8TailLen_ > 0 && !endsJoin(i)) {
                // Bytes not kept separated these bytes from the start of a character before them: in
                // the block they stand side by side, and continuation bytes may complete it.
                uint8_t q[4];
                std::memcpy(q, utf8Tail_, size_t(utf8TailLen_));
                int m = utf8TailLen_;
                const int len = Utf8LeadLen(q[0]);
                int64_t j = i;
                while (m < len && j < n && !endsJoin(j)) {
                    q[m] = p[j];
                    if (!Utf8StartsChar(q, m + 1)) break;
                    ++m;
                    ++j;
                }
                const int64_t taken = j - i;
                // The bytes taken stay characters of their own, unless they complete the character.
                const int64_t delta = m == len ? (len == 4 ? 2 : 1) - utf8TailLen_ : taken;
                const bool open = m < len && (j == n || endsJoin(j));
                if (open) std::memcpy(utf8Tail_, q, size_t(m));
                utf8TailLen_ = open ? m : 0;
                if (taken > 0) {
                    KeepRun(i, taken);
                    blockChars_ += int32_t(delta);
                    chars_ += delta;
                    lineCount_ += delta;
                    i = j;
                    segKept_ = kept_;
                    continue;
                }
            }
            const int64_t runStart = i;
            if (loneLead_ == kLeadBeforeStop && p[i] >= 0x20 && p[i] != 0x7F) {
                // A control byte not kept separated this byte from a lead byte before it: in the
                // block they stand side by side, and a trail byte makes one character with the lead.
                loneLead_ = kNoLead;
                if (!utf8 && plat::IsSjisTrailByte(p[i])) {
                    ++i;
                    ++lineCount_;
                    if (lineCount_ >= maxLine_ || i >= n) {
                        KeepRun(runStart, 1);
                        continue;
                    }
                }
            }
            bool quick = false;
            if (!utf8) {
                const TSjisRun r = ScanSjisRun(p, n, i);
                int64_t end = r.End;
                if (r.OpenLead && end == n) --end;  // a lead byte cut by the end of the data
                if (end > i && lineCount_ + (end - i) < maxLine_) {
                    const int64_t chars = (end - i) - r.Pairs;
                    blockChars_ += int32_t(chars);
                    chars_ += chars;
                    lineCount_ += end - i;
                    i = end;
                    quick = true;
                    loneLead_ = r.OpenLead && end == r.End ? kLeadBeforeStop : kNoLead;
                }
            } else {
                const TUtf8Run r = ScanUtf8Run(p, n, i, !fileKeepC1_);
                if (r.Valid && r.End > i && lineCount_ + (r.End - i) < maxLine_) {
                    blockChars_ += int32_t(r.Chars);
                    chars_ += r.Chars;
                    lineCount_ += r.Chars;
                    i = r.End;
                    quick = true;
                }
            }
            int64_t budget = quick ? 1 : n;
            for (; budget > 0 && i < n && lineCount_ < maxLine_; --budget) {
                const uint8_t b = p[i];
                if (b < 0x20 || b == 0x7F) break;
                int64_t len = 1;
                int32_t w = 1;
                if (utf8) {
                    if (b >= 0x80) {
                        if (b == 0xC2 && !fileKeepC1_ && i + 1 < n && p[i + 1] >= 0x80 && p[i + 1] <= 0x9F) break;
                        // A byte that starts no well-formed character is one of its own (U+FFFD).
                        len = plat::Utf8CharLen(p + i, n - i);
                        if (len == 0) {
                            MarkInexact(LIX_Undecodable);
                            len = 1;
                        }
                        if (len == 4) w = 2;
                    }
                } else if (plat::IsSjisLeadByte(b) && i + 1 < n && plat::IsSjisTrailByte(p[i + 1])) {
                    len = 2;  // a lead byte before a line end or at the end stays a character of its own
                }
                if (i + len > n) break;
                i += len;
                blockChars_ += w;
                chars_ += w;
                lineCount_ += utf8 ? w : len;
                loneLead_ = utf8 || len != 1 || !plat::IsSjisLeadByte(b) ? kNoLead
                            : i == n                                    ? kLeadAtEnd
                                                                        : kLeadBeforeStop;
            }
            if (i > runStart) KeepRun(runStart, i - runStart);
            if (budget == 0 || i >= n || lineCount_ >= maxLine_) continue;
            const uint8_t b = p[i];
            if (b == 0x0A) {
                read_ = i + 1;
                LineEnd(leLF);
                ++i;
            } else if (b == 0x0D) {
                if (i + 1 < n) {
                    const bool lf = p[i + 1] == 0x0A;
                    read_ = i + (lf ? 2 : 1);
                    LineEnd(lf ? leCRLF : leCR);
                    i += lf ? 2 : 1;
                } else {
                    pendingCR_ = true;  // its LF, if any, begins the next chunk
                    lineCount_ = 0;
                    ++i;
                }
            } else if (b == 0x7F) {
                ++i;  // DEL: 0x7F is the block code of CR LF
                if (utf8 && kept_ > segKept_) SetUtf8Tail(walk_ + segKept_, kept_ - segKept_);
                segKept_ = kept_;
            } else if (b < 0x20) {
                if (b == 0x09 || keepC0_) {
                    read_ = i + 1;
                    loneLead_ = kNoLead;
                    utf8TailLen_ = 0;
                    PutByte(b);
                    ++blockChars_;
                    ++chars_;
                    ++lineCount_;
                } else if (utf8 && kept_ > segKept_) {
                    SetUtf8Tail(walk_ + segKept_, kept_ - segKept_);
                }
                segKept_ = kept_;
                ++i;
            } else if (utf8 && b == 0xC2 && i + 1 < n && p[i + 1] >= 0x80 && p[i + 1] <= 0x9F) {
                i += 2;  // a C1 code not kept
                if (kept_ > segKept_) SetUtf8Tail(walk_ + segKept_, kept_ - segKept_);
                segKept_ = kept_;
            } else {
                // A multi-byte sequence cut by the end of the data ends the reading of this file.
                break;
            }
        }
        FlushRuns();
    } catch (const std::exception& e) {
        WalkFailed(utf8 ? QStringLiteral("_LoadAsUTF8") : QStringLiteral("_LoadAsSJis"), e);
    }
}

void Loader::WalkUnits(const char16_t* p, int64_t n)
{
    int64_t i = 0;
    try {
        if (pendingCR_ && n > 0) {
            const bool lf = p[0] == 0x0A;
            FinishPendingCR(lf);
            if (lf) i = 1;
        }
        while (i < n && !stopped_) {
            if (lineCount_ >= maxLine_) {
                const bool lf = p[i] == 0x0A;
                MarkInexact(LIX_LineSplit);
                LineEnd(lf ? leCRLF : leCR);
                if (lf) ++i;
                continue;
            }
            const int64_t runStart = i;
            while (i < n && lineCount_ < maxLine_) {
                const char16_t u = p[i];
                if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F && !fileKeepC1_) || u == EOF_CHAR) break;
                int64_t len = 1;
                if (u >= 0xD800 && u <= 0xDFFF) {
                    if (u <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF)
                        len = 2;
                    else
                        MarkInexact(LIX_BadUtf16); // a surrogate alone
                }
                i += len;
                blockChars_ += int32_t(len);
                chars_ += len;
                lineCount_ += len;
            }
            if (i > runStart) AppendUnits(p + runStart, i - runStart);
            if (i >= n || lineCount_ >= maxLine_) continue;
            const char16_t u = p[i];
            if (u == 0x0A) {
                LineEnd(leLF);
                ++i;
            } else if (u == 0x0D) {
                if (i + 1 < n) {
                    const bool lf = p[i + 1] == 0x0A;
                    LineEnd(lf ? leCRLF : leCR);
                    i += lf ? 2 : 1;
                } else {
                    pendingCR_ = true;
                    lineCount_ = 0;
                    ++i;
                }
            } else if (u == 0x7F) {
                ++i;
            } else if (u == EOF_CHAR) {
                // U+FFFF marks the end of a document's text: inside it, it is not kept.
                MarkInexact(IsUTF16(fileCode_) ? LIX_BadUtf16 : LIX_Undecodable);
                ++i;
            } else if (u < 0x20) {
                if (u == 0x09 || keepC0_) {
                    AppendUnits(p + i, 1);
                    ++blockChars_;
                    ++chars_;
                    ++lineCount_;
                } else if (u == 0 && IsUTF16(fileCode_)) {
                    MarkInexact(LIX_BadUtf16); // a zero unit is no text
                }
                ++i;
            } else {
                ++i;  // a C1 code not kept
            }
        }
    } catch (const std::exception& e) {
        WalkFailed(QStringLiteral("_LoadAsUTF16"), e);
    }
}

// Shows a load's running totals in its progress window: bytes read since the last showing, and the
// characters and lines read with their estimates for the whole file.
void ShowLoadProgress(TEditProgressForm* form, const TCommonData& c, int64_t bytesDone, int64_t& bytesReported,
                      int64_t chars, int64_t returns, int64_t lines)
{
    const int64_t step = bytesDone - bytesReported;
    bytesReported = bytesDone;
    form->SetProgressStep(step);
    const int64_t total = c.C_TotalFileSize > 0 ? c.C_TotalFileSize : 0;
    auto estimate = [&](int64_t count) -> int64_t {
        if (bytesDone <= 0 || total <= 0) return count;
        const long double e = (long double)count / (long double)bytesDone * (long double)total;
        return int64_t(e + 0.999999L);
    };
    // Characters "done → 予測：estimate"; logical and display lines "done ： done → 予測：estimate ：
    // estimate".
    form->SetLabelData(10, 0, 11, 0, chars, estimate(chars), returns, lines);
    form->State3Label_Data_2 = estimate(returns);
    form->State3Label_Data_3 = estimate(lines);
}

void Loader::Progress()
{
    if (early_) {
        std::lock_guard<std::mutex> lock(early_->m);
        early_->bytes = bytesDone_;
        early_->chars = chars_;
        early_->returns = returns_;
        early_->lines = lines_;
        return;
    }
    if (!showProgress_) return;
    ShowLoadProgress(form_, c_, bytesDone_, bytesReported_, chars_, returns_, lines_);
}

// Finishes the block being built; true when the load must stop.
bool Loader::AddStrMass()
{
    bool stop = false;
    if (StopAsked() && !ended_) {
        stop = true;
        AppendSentinel();
    }
    if (!stop && int64_t(*tableSize_) + 2 * kRecordSize > plat::Tuned().MaxOpenFileSize) {
        if (early_) throw WalkError(QStringLiteral("MaxOpenFileSize"));
        DoMessageBeep(0x30);
        MessageDlgCenterPos(QStringLiteral("ミレザエディタが開くことができるファイルサイズに達しました。\r\n"
                                           "これ以上、文字数が増える編集はしないでください。"),
                            mtInformation, mbOKOnly, mbOK, editor_->GetEditControl());
        stop = true;
        if (!ended_) AppendSentinel();
    }
    WriteBlock();
    Progress();
    if (stop) stopped_ = true;
    return stop;
}

// Cuts the finished block's text into display rows: one flag byte per row.
void Loader::DoWordWrap()
{
    try {
        QStringView text;
        if (wc_ == ccUTF16LE_BOM) {
            text = QStringView(units_.data(), qsizetype(len_));
        } else {
            const bool endsInSentinel = !wrapBytes_.empty() && uint8_t(wrapBytes_.back()) == 0x1A;
            const QByteArrayView body(wrapBytes_.data(),
                                      qsizetype(wrapBytes_.size()) - (endsInSentinel ? 1 : 0));
            wrapText_.resize(0);
            plat::DecodeCodePageAppend(wc_ == ccUTF8 ? plat::CP_UTF8 : plat::CP_SJIS, body, wrapText_);
            if (endsInSentinel) wrapText_.append(QChar(EOF_CHAR));
            text = wrapText_;
        }
        lineInfo_.clear();
        if (!editor_) throw Exception(QStringLiteral("no pane to wrap for"));
        WrapBlockRows(editor_, text, lineInfo_);
        lines_ += int64_t(lineInfo_.size()) - blockReturns_;
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Editors_Assist -> LoadAllFile -> _DoWordWrap\r\n") +
                              ExceptionMessage(e) +
                              QStringLiteral("\r\n編集経過ダイアログボックスが表示されている場合は\r\n"
                                             "先にこの[エラー]ダイアログボックスの[OK]ボタンをクリックしてください。"));
    }
    wrapBytes_.clear();
}

void Loader::WriteBlock()
{
    if (wc_ != ccUTF16LE_BOM && blockChars_ > 0) {
        // the rest of the text into the swap file, which takes the block's number
        FlushRuns();
        if (!blockFile_.IsOpen()) WriteBlockBytes(nullptr, 0);
    }
    const int32_t num = c_.C_LastMassFileNameNum + 1;
    c_.C_LastMassFileNameNum = num;
    TBoolByBit& bits = *c_.C_UseMassNumes;
    if (num >= bits.BoolsCount() - 1) {
        const int32_t old = bits.BoolsCount();
        bits.SetBoolsLength(old + 128);
        bits.SetBools(old, old + 127, false);
    }
    SetMassFileNameNum_True(c_, num);
    const QString name = GetWorkStrFileName(&c_, num, true);
    if (blockChars_ == 0) {
        // An empty block gets no swap file and no record.
        if (blockFile_.IsOpen()) blockFile_ = plat::FileWriter();
        QFile::remove(name);
        SetMassFileNameNum_False(c_, num);
        c_.C_LastMassFileNameNum = num - 1;
        return;
    }
    if (wrap_) DoWordWrap();
    const int32_t lineCount = int32_t(lineInfo_.size());
    {
        QByteArray head;
        plat::BinaryWriter hw(head);
        hw.I32(int32_t(len_));
        if (wc_ == ccUTF16LE_BOM) {
            plat::FileWriter f(name, plat::FileWriter::Mode::Create, 0600);
            f.Write(head);
            f.Write(units_.data(), len_ * 2);
            f.Write(lineInfo_.data(), lineCount);
            f.Close();
        } else {
            blockFile_.Write(lineInfo_.data(), lineCount);
            blockFile_.Seek(0);
            blockFile_.Write(head);
            blockFile_.Close();
        }
    }
    if (c_.C_Compressed) CreateZipFile(name, false);
    QByteArray rec;
    plat::BinaryWriter w(rec);
    w.I32(num);
    w.U8(0);  // MassInfo, miChanged cleared
    w.I32(lineCount);
    w.I32(blockReturns_);
    w.I32(blockChars_);
    table_->Write(rec);
    *tableSize_ += kRecordSize;
    if (early_ && !c_.C_Compressed && (wc_ == ccShift_JIS || wc_ == ccUTF8)) {
        std::lock_guard<std::mutex> lock(early_->m);
        if (early_->firstNum < 0) {
            early_->firstFile = name;
            early_->firstNum = num;
            early_->firstLines = lineCount;
            early_->firstCode = wc_;
        }
    }
    c_.C_LastLine += lineCount;
    c_.C_LastReturnCharY += blockReturns_;
    c_.C_LastCharIndex += blockChars_;
}

// A load begun on a worker thread into a folder of its own, before the document that takes it exists.
struct EarlyLoad {
    QString file, dir;
    TCharacterCodeType code = ccNone;  // ccAuto until the worker has judged the file (shared.codeKnown)
    TCharacterCodeType askedCode = ccNone;  // the encoding the load was asked to read in (ccAuto: judged)
    int32_t lineEndCodeSet = -1;
    uint8_t ctrlCodeSet = 0;
    bool isInvalidLineEndCode = false;
    int64_t size = -1;
    QDateTime modified;
    // the state a document has before its load; the taking document must be in it too
    int32_t firstNum = 0, firstBits = 0;
    int64_t firstLine = 0, firstReturn = 0, firstChar = 0;
    std::unique_ptr<TCommonData> common;  // the blocks' bookkeeping, which no pane owns
    std::unique_ptr<plat::FileWriter> table;
    int32_t tableSize = 0;
    EarlyShared shared;
    // the first block, read and decoded by the waiting user-interface thread
    std::optional<TPreparedBlock> first;
    int32_t firstBlockNum = -1;
    std::thread worker;

    ~EarlyLoad()
    {
        {
            std::lock_guard<std::mutex> lock(shared.m);
            shared.stop = true;
            shared.ended.notify_all();
        }
        if (worker.joinable()) worker.join();
        table.reset();
        if (common) DestroyA(*common);
        common.reset();
        if (!dir.isEmpty()) QDir(dir).removeRecursively();
    }
};

std::unique_ptr<EarlyLoad>& EarlyLoadSlot()
{
    static std::unique_ptr<EarlyLoad> slot;
    return slot;
}

TCharacterCodeType ByteWorkCode(TCharacterCodeType code)
{
    if (code == ccShift_JIS) return ccShift_JIS;
    if (code == ccUTF8 || code == ccUTF8_BOM) return ccUTF8;
    return ccNone;
}

int32_t EffectiveLineEndSet(int32_t set, bool invalid) { return invalid ? -10 : set; }

// The encoding the early load reads its file in, once the worker has judged it where it was asked to.
TCharacterCodeType KnownCode(EarlyLoad& e)
{
    std::unique_lock<std::mutex> lock(e.shared.m);
    e.shared.ended.wait(lock, [&] { return e.shared.codeKnown; });
    return e.code;
}

// Whether the document's load of FileName with these settings gives what the early load wrote.
bool EarlyLoadFits(EarlyLoad& e, TCustomEditor* Editor, const QString& FileName, TCharacterCodeType CharCode,
                   int32_t LineEndCodeSet, uint8_t CtrlCodeSet, bool IsInvalidLineEndCode, int64_t StartPos,
                   int64_t ReadSize)
{
    const TCommonData& c = *Editor->FCommon;
    const TCommonData& w = *e.common;
    const TEditorsDatas& d = EditorsDatas();
    if (FileName != e.file || CtrlCodeSet != e.ctrlCodeSet) return false;
    if (CharCode != KnownCode(e) || ByteWorkCode(CharCode) == ccNone) return false;
    if (EffectiveLineEndSet(LineEndCodeSet, IsInvalidLineEndCode) !=
        EffectiveLineEndSet(e.lineEndCodeSet, e.isInvalidLineEndCode))
        return false;
    if (StartPos > 0 || ReadSize >= 0 || d.UseSerialFilesInfo || d.SerialFilesCharCode >= ccShift_JIS) return false;
    if (c.C_WordWrap || c.C_Compressed || c.C_StrMassLength != w.C_StrMassLength) return false;
    if (c.C_WorkFileCharCode != ccNone && c.C_WorkFileCharCode != ccAuto &&
        c.C_WorkFileCharCode != ByteWorkCode(CharCode))
        return false;
    return c.C_LastMassFileNameNum == e.firstNum && c.C_UseMassNumes->BoolsCount() == e.firstBits &&
           c.C_LastLine == e.firstLine && c.C_LastReturnCharY == e.firstReturn && c.C_LastCharIndex == e.firstChar;
}

// Waits for the early load, showing its totals in the progress window and passing a stop on.
void WaitEarlyLoad(EarlyLoad& e, const TCommonData& c, bool ShowProgress, TEditProgressForm* ProgressForm)
{
    // The first page is decoded as soon as the load ends: the decoder's tables are made meanwhile.
    if (e.code == ccShift_JIS) plat::DecodeCodePage(plat::CP_SJIS, QByteArrayView("\x82\xA0", 2));
    EarlyShared& sh = e.shared;
    int64_t reported = 0;
    std::unique_lock<std::mutex> lock(sh.m);
    while (!sh.done) {
        if (sh.firstNum >= 0 && e.firstBlockNum < 0) {
            // The first block is what the document shows first: it is read while the rest loads.
            const QString file = sh.firstFile;
            const TCharacterCodeType code = sh.firstCode;
            const int32_t rows = sh.firstLines;
            e.firstBlockNum = sh.firstNum;
            lock.unlock();
            try {
                TPreparedBlock b;
                PrepareBlock(file, code, rows, b);
                e.first = std::move(b);
            } catch (const std::exception&) {
                // The document reads the block itself and reports what is wrong with it.
            }
            lock.lock();
            continue;
        }
        if (ShowProgress && ProgressForm) {
            const int64_t bytes = sh.bytes, chars = sh.chars, returns = sh.returns, lines = sh.lines;
            lock.unlock();
            if (bytes != reported) ShowLoadProgress(ProgressForm, c, bytes, reported, chars, returns, lines);
            QCoreApplication::processEvents();
            if (!ProgressForm->Result) sh.stop = true;
            lock.lock();
            if (sh.done) break;
        }
        sh.ended.wait_for(lock, std::chrono::milliseconds(5));
    }
    const int64_t bytes = sh.bytes, chars = sh.chars, returns = sh.returns, lines = sh.lines;
    lock.unlock();
    if (ShowProgress && ProgressForm && bytes != reported)
        ShowLoadProgress(ProgressForm, c, bytes, reported, chars, returns, lines);
    if (e.worker.joinable()) e.worker.join();
}

// The folders of the early load's swap files that can move whole into the document, each with the
// document's folder it becomes: each holds only swap files of the list, all of which go, under the
// same names, to one folder of the document that no other folder goes to and that is missing or empty.
std::map<QString, QString> FoldersMovedWhole(const std::vector<int32_t>& nums, const TCommonData& w,
                                             const TCommonData& c)
{
    struct Group {
        QString to;
        int64_t count = 0;
        bool ok = true;
    };
    std::map<QString, Group> groups;
    std::map<QString, int> targets;
    // Swap files' names are full paths: a name's folder is what stands before its last slash.
    const auto split = [](const QString& name) {
        const qsizetype slash = name.lastIndexOf(u'/');
        return std::pair{name.left(slash), QStringView(name).sliced(slash + 1)};
    };
    for (const int32_t num : nums) {
        const QString fromName = GetWorkStrFileName(&w, num, false), toName = GetWorkStrFileName(&c, num, false);
        const auto [from, fromFile] = split(fromName);
        const auto [to, toFile] = split(toName);
        auto [it, added] = groups.try_emplace(from);
        Group& g = it->second;
        if (added) {
            g.to = to;
            ++targets[g.to];
        }
        g.ok = g.ok && g.to == to && fromFile == toFile;
        ++g.count;
    }
    std::map<QString, QString> whole;
    for (const auto& [dir, g] : groups) {
        if (!g.ok || targets[g.to] != 1) continue;
        if (CountFolderEntries(dir) != g.count) continue;
        const QDir::Filters all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
        if (QFileInfo::exists(g.to) && (!QFileInfo(g.to).isDir() || !QDir(g.to).isEmpty(all))) continue;
        whole.emplace(dir, g.to);
    }
    return whole;
}

// Moves the early load's blocks into the document: its swap files to the document's places, its table
// records after the document's, its totals into the document. False, with the document as it was
// before its load, when that cannot be done.
bool AdoptEarlyLoad(EarlyLoad& e, TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    const TCommonData& w = *e.common;
    TEditorsDatas& d = EditorsDatas();
    const QFileInfo now(e.file);
    if (!now.isFile() || now.size() != e.size || now.lastModified() != e.modified) return false;
    if (c.C_WorkFileCharCode != ccNone && c.C_WorkFileCharCode != ccAuto &&
        c.C_WorkFileCharCode != w.C_WorkFileCharCode)
        return false;
    QByteArray records;
    try {
        records = plat::FileReader::ReadAll(e.table->Path());
    } catch (const std::exception&) {
        return false;
    }
    if (records.size() != e.tableSize || !d.Open_File || !d.Open_File->IsOpen()) return false;
    try {
        std::vector<int32_t> nums;
        plat::BinaryReader r(records, e.table->Path());
        while (r.Remaining() >= kRecordSize) {
            const int32_t num = r.I32();
            r.U8();
            r.I32();
            r.I32();
            r.I32();
            if (num < 0 || num > w.C_LastMassFileNameNum) return false;
            nums.push_back(num);
        }
        const std::map<QString, QString> whole = FoldersMovedWhole(nums, w, c);
        for (const auto& [dir, to] : whole) {
            // A folder of swap files moves in one step onto the document's empty folder.
            CheckWorkStrDir(to);
            if (::rename(QFile::encodeName(dir).constData(), QFile::encodeName(to).constData()) != 0)
                return false;
        }
        for (const int32_t num : nums) {
            const QString fromName = GetWorkStrFileName(&w, num, false);
            if (whole.count(QFileInfo(fromName).path())) continue;
            const QByteArray from = QFile::encodeName(fromName);
            const QByteArray to = QFile::encodeName(GetWorkStrFileName(&c, num, true));
            if (::rename(from.constData(), to.constData()) != 0) return false;
        }
        d.Open_File->Write(records);
        d.Open_FileSize += int32_t(records.size());
        d.Open_File->Close();
    } catch (const std::exception&) {
        return false;
    }
    c.C_CurrentCharCode = w.C_CurrentCharCode;
    c.C_WorkFileCharCode = w.C_WorkFileCharCode;
    c.C_CurrentLineEndCodeType = w.C_CurrentLineEndCodeType;
    c.C_LoadInexact = w.C_LoadInexact;
    c.C_LastMassFileNameNum = w.C_LastMassFileNameNum;
    c.C_LastLine = w.C_LastLine;
    c.C_LastReturnCharY = w.C_LastReturnCharY;
    c.C_LastCharIndex = w.C_LastCharIndex;
    const int32_t bits = w.C_UseMassNumes->BoolsCount();
    c.C_UseMassNumes->SetBoolsLength(bits);
    for (int32_t i = 0; i < bits; ++i) c.C_UseMassNumes->SetBool(i, w.C_UseMassNumes->GetBool(i));
    d.SerialFilesCharCode = ccNone;
    return true;
}

// The document's load takes the early load when it fits and it succeeded: true when the document
// holds the file's blocks, false when the document must read the file itself.
bool TakeEarlyLoad(TCustomEditor* Editor, const QString& FileName, TCharacterCodeType CharCode,
                   int32_t LineEndCodeSet, uint8_t CtrlCodeSet, bool IsInvalidLineEndCode, int64_t StartPos,
                   int64_t ReadSize, bool ShowProgress, TEditProgressForm* ProgressForm)
{
    std::unique_ptr<EarlyLoad>& slot = EarlyLoadSlot();
    if (!slot) return false;
    // A load that was never given its folder holds nothing to take.
    if (!slot->common || !EarlyLoadFits(*slot, Editor, FileName, CharCode, LineEndCodeSet, CtrlCodeSet,
                                        IsInvalidLineEndCode, StartPos, ReadSize)) {
        // Its file is read otherwise: the worker stops rather than read it a second time beside.
        if (FileName == slot->file) slot.reset();
        return false;
    }
    const std::unique_ptr<EarlyLoad> e = std::move(slot);
    Editor->DiskFileUsing(FileName, fuLoadBegin);
    WaitEarlyLoad(*e, *Editor->FCommon, ShowProgress, ProgressForm);
    Editor->DiskFileUsing(FileName, fuLoadEnd);
    bool ok = false;
    {
        std::lock_guard<std::mutex> lock(e->shared.m);
        ok = e->shared.ok;
    }
    // A load that failed is read again by the document, which reports what went wrong.
    if (!ok || !AdoptEarlyLoad(*e, Editor)) {
        if (ProgressForm) ProgressForm->ASizeCount = 0;
        return false;
    }
    if (e->first)
        KeepPreparedBlock(std::move(*e->first), GetWorkStrFileName(Editor->FCommon, e->firstBlockNum, false));
    return true;
}

}  // namespace

void BeginEarlyLoad(const QString& FileName, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                    uint8_t CtrlCodeSet, bool IsInvalidLineEndCode)
{
    std::unique_ptr<EarlyLoad>& slot = EarlyLoadSlot();
    if (slot || (CharCode != ccAuto && ByteWorkCode(CharCode) == ccNone)) return;
    const QFileInfo info(FileName);
    // A small file is read at once when its document opens.
    if (!info.isFile() || info.size() <= plat::Tuned().LoadProgressBytes) return;
    auto e = std::make_unique<EarlyLoad>();
    e->file = FileName;
    e->code = CharCode;
    e->askedCode = CharCode;
    e->lineEndCodeSet = LineEndCodeSet;
    e->ctrlCodeSet = CtrlCodeSet;
    e->isInvalidLineEndCode = IsInvalidLineEndCode;
    e->size = info.size();
    e->modified = info.lastModified();
    EarlyLoad* p = e.get();
    p->shared.codeKnown = CharCode != ccAuto;
    p->worker = std::thread([p] {
        bool ok = false;
        try {
            if (!p->shared.codeKnown) {
                // The encoding is judged while the program starts, before the folder for the blocks is known.
                const TCharacterCodeType code = GetFileCharCode(p->file);
                std::lock_guard<std::mutex> lock(p->shared.m);
                p->code = code;
                p->shared.codeKnown = true;
                p->shared.ended.notify_all();
            }
            {
                std::unique_lock<std::mutex> lock(p->shared.m);
                p->shared.ended.wait(lock, [p] { return p->shared.go || p->shared.stop; });
            }
            if (!p->shared.stop && ByteWorkCode(p->code) != ccNone) {
                Loader loader(*p->common, p->table.get(), &p->tableSize, &p->shared);
                ok = loader.Run(p->file, p->code, p->lineEndCodeSet, p->ctrlCodeSet, p->isInvalidLineEndCode, 0,
                                -1);
            }
        } catch (...) {
            ok = false;
        }
        std::lock_guard<std::mutex> lock(p->shared.m);
        p->shared.codeKnown = true;
        p->shared.ok = ok;
        p->shared.done = true;
        p->shared.ended.notify_all();
    });
    slot = std::move(e);
}

void StartEarlyLoad(const QString& FileName, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                    uint8_t CtrlCodeSet, bool IsInvalidLineEndCode, const QString& Dir)
{
    std::unique_ptr<EarlyLoad>& slot = EarlyLoadSlot();
    if (Dir.isEmpty()) return;
    // A load begun for another file or with other settings, or already given its folder, stays as it is.
    if (slot && (slot->common || slot->file != FileName || slot->ctrlCodeSet != CtrlCodeSet ||
                 slot->lineEndCodeSet != LineEndCodeSet || slot->isInvalidLineEndCode != IsInvalidLineEndCode ||
                 CharCode != slot->askedCode))
        return;
    if (!slot) BeginEarlyLoad(FileName, CharCode, LineEndCodeSet, CtrlCodeSet, IsInvalidLineEndCode);
    if (!slot) return;
    EarlyLoad& e = *slot;
    try {
        QDir(Dir).removeRecursively();
        e.dir = Dir;
        // A record as a new pane's, made without one: the load may start before any window can exist.
        auto common = std::make_unique<TCommonData>();
        TCommonData& c = *common;
        SetCommonData(c);
        c.C_EditorClass = ecCustomEditor;
        c.C_MainUseWorkDir = Dir.endsWith(u'/') ? Dir : Dir + u'/';
        c.C_WordWrap = false;
        c.C_Compressed = false;
        c.C_WorkFileCharCode = ccNone;
        c.C_TotalFileSize = e.size;
        LoadBefore(c);
        auto table = std::make_unique<plat::FileWriter>(c.C_MainUseWorkDir + QStringLiteral("OpenFileInfo.wrk"),
                                                        plat::FileWriter::Mode::Create, 0600);
        e.firstNum = c.C_LastMassFileNameNum;
        e.firstBits = c.C_UseMassNumes->BoolsCount();
        e.firstLine = c.C_LastLine;
        e.firstReturn = c.C_LastReturnCharY;
        e.firstChar = c.C_LastCharIndex;
        std::lock_guard<std::mutex> lock(e.shared.m);
        e.common = std::move(common);
        e.table = std::move(table);
        e.shared.go = true;
        e.shared.ended.notify_all();
    } catch (const std::exception&) {
        slot.reset();  // the document reads the file itself
    }
}

void DiscardEarlyLoad()
{
    EarlyLoadSlot().reset();
    DropPreparedBlock();
}

void Open_OpenFile(TCustomEditor* Editor)
{
    if (!Editor || !Editor->FCommon) return;
    TEditorsDatas& d = EditorsDatas();
    QString dir = Editor->FCommon->C_MainUseWorkDir;
    if (!dir.isEmpty() && !dir.endsWith(u'/')) dir += u'/';
    d.Open_FileSize = 0;
    try {
        d.Open_File = std::make_unique<plat::FileWriter>(dir + QStringLiteral("OpenFileInfo.wrk"),
                                                         plat::FileWriter::Mode::Create, 0600);
    } catch (const std::exception& e) {
        // Without its block table the load cannot run: LoadAllFile then fails.
        d.Open_File.reset();
        if (!ReportNoRoom(Editor, Editor->FCommon->C_CurrentFileName, e))
            Message_Error_Editor(QStringLiteral("Editors_Assist -> Open_OpenFile\r\n") + ExceptionMessage(e),
                                 Editor->GetEditControl());
    }
}

namespace {

// Tells the user that the document just loaded from FileName is not the file byte for byte and that
// saving over the file will change it; the swap text's own warning is then not given again. Characters
// the load already told of (Told: the work code cannot hold them) are not told again.
void TellLoadInexact(TCustomEditor* Editor, const QString& FileName, bool Told) {
    TCommonData& c = *Editor->FCommon;
    const uint8_t why = Told ? uint8_t(c.C_LoadInexact & ~LIX_Undecodable) : c.C_LoadInexact;
    if (!why) return;
    QString text = GetMsg_Dir_FileName(FileName) + QStringLiteral("\r\n");
    if (why & LIX_Undecodable) {
        QString codeName;
        GetCharCodeName(c.C_CurrentCharCode, false, codeName);
        text += QStringLiteral("\r\nこのファイルには、文字コード ") + codeName +
                QStringLiteral(" として正しく読み込めないバイトが含まれています。");
        c.C_ChangedFormWarned = true;
    }
    if (why & LIX_BadUtf16)
        text +=
            QStringLiteral("\r\nこのファイルは 0 のバイトを含みますが、UTF-16 の文字として正しくありません。"
                           "\r\nバイナリファイルかもしれません。");
    if (why & LIX_LineSplit)
        text += QStringLiteral("\r\n1行の文字数が上限を超える行を、途中で改行して読み込みました。");
    text += QStringLiteral("\r\n\r\nこのまま上書き保存すると、元のファイルの内容が変わります。");
    MessageDlgCenterPos(text, mtWarning, mbOKOnly, mbOK, Editor->GetEditControl());
}

} // namespace

bool LoadAllFile(TCustomEditor* Editor, const QString& FileName, TCharacterCodeType CharCode,
                 int32_t LineEndCodeSet, uint8_t CtrlCodeSet, bool IsInvalidLineEndCode, int64_t StartPos,
                 int64_t ReadSize, bool ShowProgress, TEditProgressForm* ProgressForm)
{
    if (!Editor || !Editor->FCommon) return false;
    if (!EditorsDatas().Open_File || !EditorsDatas().Open_File->IsOpen()) {
        Editor->FCommon->C_OpenError = true;
        return false;
    }
    if (TakeEarlyLoad(Editor, FileName, CharCode, LineEndCodeSet, CtrlCodeSet, IsInvalidLineEndCode, StartPos,
                      ReadSize, ShowProgress, ProgressForm)) {
        Editor->FCommon->C_OpenError = false;
        TellLoadInexact(Editor, FileName, false);
        return true;
    }
    const bool toldBefore = Editor->FCommon->C_UnkeepableCharWarned;
    Loader loader(Editor, ShowProgress, ProgressForm);
    const bool ok =
        loader.Run(FileName, CharCode, LineEndCodeSet, CtrlCodeSet, IsInvalidLineEndCode, StartPos, ReadSize);
    Editor->FCommon->C_OpenError = !ok;
    if (ok) TellLoadInexact(Editor, FileName, !toldBefore && Editor->FCommon->C_UnkeepableCharWarned);
    return ok;
}

void SetLinesInfoFromFile(TCustomEditor* Editor)
{
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines) return;
    TEditorsDatas& d = EditorsDatas();
    if (!d.Open_File) return;
    QByteArray all;
    try {
        all = plat::FileReader::ReadAll(d.Open_File->Path());
    } catch (const std::exception& e) {
        Message_Error_Editor(QStringLiteral("Editors_Assist -> SetLinesInfoFromFile\r\n") +
                                 ExceptionMessage(e),
                             Editor->GetEditControl());
    }
    if (all.size() != d.Open_FileSize) {
        // The table does not hold every block written: no block of it is taken.
        if (!all.isEmpty() || d.Open_FileSize != 0) Editor->FCommon->C_OpenError = true;
        all.clear();
    }
    plat::BinaryReader r(all, d.Open_File->Path());
    while (r.Remaining() >= kRecordSize) {
        auto* m = new TStrMass;
        m->MassFileNameNum = r.I32();
        m->MassInfo = TMassInfos(r.U8() & ~MI_BIT(miChanged));
        m->LineCount = r.I32();
        m->ReturnCount = r.I32();
        m->CharCount = r.I32();
        Editor->FCommon->C_Lines->Add(m);
    }
    // A document always holds at least its end-sentinel block.
    if (Editor->FCommon->C_Lines->Count() == 0) SetFileEndMark(Editor);
}

void Close_OpenFile(TCustomEditor*)
{
    TEditorsDatas& d = EditorsDatas();
    if (!d.Open_File) return;
    const QString name = d.Open_File->Path();
    try {
        d.Open_File->Close();
    } catch (const std::exception&) {
        // The table was read back whole before (SetLinesInfoFromFile) and is deleted now.
    }
    QFile::remove(name);
    d.Open_File.reset();
}

namespace {
QString& noRoomWorkFolder() {
    static QString folder;
    return folder;
}
} // namespace

bool IsNoRoomError(const std::exception& e) {
    const auto* f = dynamic_cast<const EFileError*>(&e);
    return f && plat::IsDiskFullError(f->WinError);
}

bool ReportNoRoom(TCustomEditor* Editor, const QString& FileName, const std::exception& e) {
    if (!IsNoRoomError(e) || !Editor || !Editor->FCommon) return false;
    // The folder the user chose for work files: the one that holds the document's own folder.
    QString folder = QDir::cleanPath(Editor->FCommon->C_MainUseWorkDir);
    if (!folder.isEmpty()) folder = QFileInfo(folder).path();
    noRoomWorkFolder() = folder;
    MessageDlgCenterPos(GetMsg_Dir_FileName(FileName) +
                            QStringLiteral("\r\nを開くことができません。\r\n\r\n") +
                            plat::NoRoomMessage(QStringLiteral("ワークフォルダ"), folder,
                                                QStringLiteral("に文書を置けません。")),
                        mtError, mbOKOnly, mbOK, Editor->GetEditControl());
    return true;
}

QString TakeNoRoomWorkFolder() {
    return std::exchange(noRoomWorkFolder(), QString());
}

TLoadLineEndDeletion::TLoadLineEndDeletion(const TCustomEditor* Editor, uint8_t Set)
    : savedCommon_(DeletingLineEnds().common), savedSet_(DeletingLineEnds().set) {
    DeletingLineEnds() = {Editor ? Editor->FCommon : nullptr, Set};
}

TLoadLineEndDeletion::~TLoadLineEndDeletion() { DeletingLineEnds() = {savedCommon_, savedSet_}; }
