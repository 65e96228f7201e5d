// Search and replace inside one file on disk: the file is read in chunks cut on character boundaries,
// decoded in its own encoding into text with CR LF as 0x7F, searched in passes of two buffers, and in a
// replace run written to a temporary file beside it that takes its place only when complete.
// Invariant: the original file is never changed unless the whole replaced text was written without a
// stop, a skip or a failure and every chunk came back byte for byte through the file's encoding; a file
// without hits is never rewritten.
#include "M_Searchs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "ExternalByteScan.h"
#include "M_ChangeCharCodes.h"
#include "M_CharCodes.h"
#include "M_DateTimes.h"
#include "M_FileUtils.h"
#include "M_StdUtils.h"
#include "Mireza_Utils.h"
#include "platform/Clock.h"
#include "editor/store/Editors_Utils.h"
#include "search/FolderScanPool.h"
#include "search/SearchProgressF.h"

namespace {
constexpr const char* kUnit = "M_Searchs";

bool IsLE(char16_t u) { return u == 0x0A || u == 0x0D || u == 0x7F; }
bool IsUtf16(TCharacterCodeType c) { return c >= ccUTF16LE && c <= ccUTF16BE_BOM; }
bool IsBigEndian(TCharacterCodeType c) { return c == ccUTF16BE || c == ccUTF16BE_BOM; }

QByteArray Bom(TCharacterCodeType c) {
    switch (c) {
    case ccUTF16LE_BOM: return QByteArray("\xFF\xFE", 2);
    case ccUTF16BE_BOM: return QByteArray("\xFE\xFF", 2);
    case ccUTF8_BOM: return QByteArray("\xEF\xBB\xBF", 3);
    default: return {};
    }
}

// Text (plain characters, line ends as they are in the file) in the file's encoding.
void Encode(TCharacterCodeType Code, QStringView Text, QByteArray& Out) {
    Out.resize(0);
    switch (Code) {
    case ccShift_JIS: ToSJis(Text, Out); break;
    case ccJIS: ToJis(Text, Out); break;
    case ccEUC_JP: ToEUCjp(Text, Out); break;
    case ccUTF8:
    case ccUTF8_BOM: ToUTF8(Text, Out); break;
    case ccUTF7: ToUTF7(Text, Out); break;
    default: {
        Out.resize(Text.size() * 2);
        char* p = Out.data();
        const bool be = IsBigEndian(Code);
        for (qsizetype i = 0; i < Text.size(); ++i) {
            const char16_t u = Text[i].unicode();
            p[2 * i + (be ? 1 : 0)] = char(u & 0xFF);
            p[2 * i + (be ? 0 : 1)] = char(u >> 8);
        }
        break;
    }
    }
}

// The end of the last whole character within the first N bytes of P (an encoding without state).
int64_t CharBoundary(TCharacterCodeType Code, const uint8_t* P, int64_t N) {
    switch (Code) {
    case ccShift_JIS: {
        int64_t i = 0;
        while (i < N) {
            const uint8_t b = P[i];
            const int64_t w = ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
            if (i + w > N) break;
            i += w;
        }
        return i;
    }
    case ccEUC_JP: {
        int64_t i = 0;
        while (i < N) {
            const uint8_t b = P[i];
            const int64_t w = b == 0x8F ? 3 : (b == 0x8E || (b >= 0xA1 && b <= 0xFE)) ? 2 : 1;
            if (i + w > N) break;
            i += w;
        }
        return i;
    }
    case ccUTF8:
    case ccUTF8_BOM: {
        if (N <= 0) return 0;
        int64_t j = N - 1;
        while (j > 0 && j > N - 4 && (P[j] & 0xC0) == 0x80)
            --j;
        const uint8_t b = P[j];
        const int64_t w = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return j + w <= N ? N : j;
    }
    case ccUTF7: {
        // The last place outside a run of base64 characters.
        int64_t last = 0;
        bool shifted = false;
        for (int64_t i = 0; i < N; ++i) {
            const uint8_t b = P[i];
            if (shifted) {
                const bool b64 = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                                 b == '+' || b == '/';
                if (b64) continue;
                shifted = false;
                if (b == '-') {
                    last = i + 1;
                    continue;
                }
            }
            if (b == '+') {
                if (i + 1 < N && P[i + 1] == '-') {
                    ++i;
                    last = i + 1;
                    continue;
                }
                shifted = true;
                continue;
            }
            last = i + 1;
        }
        return last;
    }
    default: return N;
    }
}

// Buffers the search of one file works in, kept from file to file so that a walk over many files does not
// allocate, fault in and give back megabytes per file. A search started while another runs (from its
// event loop) takes buffers of its own.
struct TExternalBuffers {
    QString first, second, pass, text;
    QByteArray bytes, back;
    bool busy = false;
};

class TExternalBufferLease {
  public:
    TExternalBufferLease() {
        static TExternalBuffers shared;
        b = shared.busy ? &own : &shared;
        b->busy = true;
    }
    ~TExternalBufferLease() { b->busy = false; }
    TExternalBufferLease(const TExternalBufferLease&) = delete;
    TExternalBufferLease& operator=(const TExternalBufferLease&) = delete;
    TExternalBuffers& operator*() { return *b; }

  private:
    TExternalBuffers own;
    TExternalBuffers* b;
};

// Reads a file on disk chunk by chunk as text with CR LF as 0x7F, and notes whether every chunk comes
// back byte for byte through the encoding (only when asked: a replace run).
class TExternalReader {
  public:
    // Head: the file's first bytes when they were read already (else null); they stand in for the file
    // as far as they reach, until DropHead.
    TExternalReader(QFile& F, TCharacterCodeType Code, int64_t Size, int64_t ChunkBytes, bool CheckRoundTrip,
                    TExternalBuffers& Buffers, const QByteArray* Head)
        : f(F), code(Code), size(Size), chunkBytes(std::max<int64_t>(16, ChunkBytes)), check(CheckRoundTrip),
          head(Head), bytes(Buffers.bytes), back(Buffers.back), text(Buffers.text) {
        pos = ByteOrderMarkSize(Code);
    }
    void DropHead() { head = nullptr; }
    int64_t Pos() const { return pos; }
    bool AtEnd() const { return pos >= size; }
    bool RoundTrip() const { return roundTrip; }

    // Appends the next chunk's text to Text; false when nothing was left. Raises on a read failure.
    bool Next(QString& Text) {
        if (pos >= size) return false;
        int64_t n = std::min(chunkBytes, size - pos);
        if (IsUtf16(code)) n &= ~int64_t(1);
        if (n <= 0) {
            // A last odd byte of a UTF-16 file: kept as it is only by not rewriting the file.
            roundTrip = false;
            pos = size;
            return false;
        }
        const uint8_t* p = nullptr;
        int64_t cut = 0;
        // A chunk without a single whole character (a long escape or base64 run) is read larger.
        for (;;) {
            bytes.resize(n);
            if (head && pos + n <= head->size())
                std::memcpy(bytes.data(), head->constData() + pos, size_t(n));
            else if (!f.seek(pos) || f.read(bytes.data(), n) != n)
                throw ESearchError(f.errorString());
            p = reinterpret_cast<const uint8_t*>(bytes.constData());
            const bool reachesEnd = pos + n >= size;
            cut = reachesEnd ? n : CutPoint(p, n);
            if (cut > 0) break;
            n = std::min(n * 2, size - pos);
            if (IsUtf16(code)) n &= ~int64_t(1);
        }
        bytes.truncate(cut);
        p = reinterpret_cast<const uint8_t*>(bytes.constData());
        const QByteArray state = jisState;
        pos += cut;
        if (IsUtf16(code)) {
            text.resize(cut / 2);
            char16_t* t = reinterpret_cast<char16_t*>(text.data());
            if (IsBigEndian(code)) {
                for (int64_t i = 0; i < cut / 2; ++i)
                    t[i] = char16_t(p[2 * i] << 8 | p[2 * i + 1]);
            } else {
                for (int64_t i = 0; i < cut / 2; ++i)
                    t[i] = char16_t(p[2 * i + 1] << 8 | p[2 * i]);
            }
        } else if (code == ccJIS) {
            ToUTF16(state + bytes, CP_JIS, text);
            jisState = JisStateAfter(p, cut, state);
        } else {
            ToUTF16(bytes, CodePageOf(code), text);
        }
        if (check && roundTrip) {
            if (text.contains(QChar(0x7F))) {
                roundTrip = false;
            } else if (!IsUtf16(code)) {
                Encode(code, text, back);
                // Text after a cut inside a line of JIS only comes back the same from the ASCII mode.
                const bool asciiState = state.isEmpty() || state == QByteArray("\x1B(B");
                if (!asciiState || back != bytes) roundTrip = false;
            }
        }
        // Appended with every CR LF pair as 0x7F, a run of text between CRs at a time.
        const QStringView src(text);
        const qsizetype base = Text.size();
        Text.resize(base + src.size());
        char16_t* out = reinterpret_cast<char16_t*>(Text.data()) + base;
        const char16_t* in = src.utf16();
        qsizetype from = 0, o = 0;
        for (;;) {
            const qsizetype cr = src.indexOf(QChar(0x0D), from);
            const qsizetype end = cr < 0 ? src.size() : cr;
            std::memcpy(out + o, in + from, size_t(end - from) * sizeof(char16_t));
            o += end - from;
            if (cr < 0) break;
            if (cr + 1 < src.size() && in[cr + 1] == 0x0A) {
                out[o++] = 0x7F;
                from = cr + 2;
            } else {
                out[o++] = 0x0D;
                from = cr + 1;
            }
        }
        Text.resize(base + o);
        return true;
    }

  private:
    // Where a chunk that does not reach the file's end is cut: after its last line end (a CR in the very
    // last place never, so that a CR LF pair stays whole), else at the end of its last whole character.
    int64_t CutPoint(const uint8_t* p, int64_t n) {
        if (IsUtf16(code)) {
            const bool be = IsBigEndian(code);
            const int64_t units = n / 2;
            auto unit = [&](int64_t i) {
                return be ? char16_t(p[2 * i] << 8 | p[2 * i + 1]) : char16_t(p[2 * i + 1] << 8 | p[2 * i]);
            };
            for (int64_t i = units - 1; i >= 0; --i) {
                const char16_t u = unit(i);
                if (u == 0x0A || (u == 0x0D && i != units - 1)) return (i + 1) * 2;
            }
            int64_t k = units;
            if (k > 0 && (unit(k - 1) == 0x0D || (unit(k - 1) >= 0xD800 && unit(k - 1) <= 0xDBFF))) --k;
            return k * 2;
        }
        for (int64_t i = n - 1; i >= 0; --i)
            if (p[i] == 0x0A || (p[i] == 0x0D && i != n - 1)) return i + 1;
        int64_t k = n;
        if (code == ccJIS) {
            int64_t safe = n;
            JisStateAfter(p, n, jisState, &safe);
            k = safe;
        } else {
            k = CharBoundary(code, p, n);
        }
        if (k > 0 && p[k - 1] == 0x0D) --k;
        return k;
    }

    QFile& f;
    TCharacterCodeType code;
    int64_t size, chunkBytes, pos = 0;
    bool check, roundTrip = true;
    const QByteArray* head;
    QByteArray jisState;
    QByteArray &bytes, &back;
    QString& text;
};

// Writes replaced text (CR LF as 0x7F) to the temporary file in the file's encoding. Encodings with a
// state (JIS, UTF-7) are written a run of whole lines at a time; a high surrogate waits for its pair.
class TExternalWriter {
  public:
    TExternalWriter(QFile& F, TCharacterCodeType Code) : f(F), code(Code) {}
    void Write(QStringView Text) {
        pending += Text;
        qsizetype n = pending.size();
        if (code == ccJIS || code == ccUTF7) {
            n = 0;
            for (qsizetype i = pending.size(); i > 0; --i)
                if (IsLE(pending[i - 1].unicode())) {
                    n = i;
                    break;
                }
        } else if (n > 0 && pending[n - 1].isHighSurrogate()) {
            --n;
        }
        if (n == 0) return;
        Put(QStringView(pending).left(n));
        pending.remove(0, n);
    }
    void Flush() {
        if (!pending.isEmpty()) Put(pending);
        pending.clear();
    }
    void PutBytes(const QByteArray& B) {
        if (f.write(B) != B.size()) throw ESearchError(f.errorString());
    }

  private:
    void Put(QStringView Text) {
        QString plain = Text.toString();
        plain.replace(QChar(0x7F), QStringLiteral("\r\n"));
        Encode(code, plain, buf);
        PutBytes(buf);
    }
    QFile& f;
    TCharacterCodeType code;
    QString pending;
    QByteArray buf;
};

// A name beside Target for the text being written: the extension changed to ".reptmp", numbered when a
// file of that name exists (it is never deleted: it may be the user's).
QString TempNameFor(const QString& Target) {
    const QFileInfo info(Target);
    const QString stem = DirWithSlash(info.path()) + (info.suffix().isEmpty() ? info.fileName() : info.completeBaseName());
    QString name = stem + QStringLiteral(".reptmp");
    for (int k = 1; QFileInfo::exists(name) || name == Target; ++k)
        name = stem + QStringLiteral(".reptmp") + QString::number(k);
    return name;
}

// The size label of the progress window.
QString SizeText(int64_t Size) {
    auto comma = [](int64_t n) {
        QString s;
        AddCommaToNumber(QString::number(n), s);
        return s;
    };
    const QString bytes = comma(Size) + QStringLiteral(" ﾊﾞｲﾄ");
    if (Size <= 10240) return bytes;
    if (Size <= 10485760) return bytes + QStringLiteral(" ( ") + comma((Size + 1023) / 1024) + QStringLiteral(" KB )");
    return bytes + QStringLiteral(" ( ") + comma((Size + 1048575) / 1048576) + QStringLiteral(" MB )");
}

// Whether a backup text may stand in a file name: no "/" and not "." or "..".
bool IsSafeNamePart(const QString& S) { return !S.contains(u'/') && S != QStringLiteral(".") && S != QStringLiteral(".."); }

// A replaced file whose new text is complete in its temporary file (Fd, open for writing; -1 once closed).
struct TReplacedFile {
    int Fd = -1;
    QString TmpName, Target, BackupName, FileName;
    bool MakeBackup = false;
    int64_t Bytes = 0;
};

// Files a batch holds at most, and bytes of new text, before it is made durable and renamed.
constexpr size_t kReplaceBatchFiles = 128;
constexpr int64_t kReplaceBatchBytes = int64_t(128) << 20;

// Puts the complete, durable temporary file of Done in the original's place, keeping the original's
// mode and first linking (or copying) it to the backup name when asked. Raises ESearchError when the
// original cannot be replaced; the original is then as it was.
void ReplaceOriginal(const TReplacedFile& Done) {
    // The mode bits as they are (the permissions Qt reports for the running user would add write bits for root).
    struct stat st {};
    if (::stat(QFile::encodeName(Done.Target).constData(), &st) == 0)
        ::chmod(QFile::encodeName(Done.TmpName).constData(), st.st_mode & 07777);
    if (Done.MakeBackup) {
        if (QFileInfo::exists(Done.BackupName) || QFileInfo(Done.BackupName).isSymLink())
            throw ESearchError(QStringLiteral("バックアップファイル「%1」が既に存在するため、「%2」は置換しませんでした。")
                                   .arg(Done.BackupName, Done.FileName));
        const QByteArray from = QFile::encodeName(Done.Target), to = QFile::encodeName(Done.BackupName);
        if (::link(from.constData(), to.constData()) != 0 && !QFile::copy(Done.Target, Done.BackupName))
            throw ESearchError(QStringLiteral("バックアップファイル「%1」を作成できないため、「%2」は置換しませんでした。")
                                   .arg(Done.BackupName, Done.FileName));
    }
    const QByteArray from = QFile::encodeName(Done.TmpName), to = QFile::encodeName(Done.Target);
    if (::rename(from.constData(), to.constData()) != 0)
        throw ESearchError(QStringLiteral("「%1」を置き換えられませんでした。%2")
                               .arg(Done.FileName, QString::fromLocal8Bit(std::strerror(errno))));
}

// Makes every temporary file of Files durable, then puts each in its original's place; a file that
// cannot be made durable or put in place leaves its original as it was and its temporary file is
// deleted. Errors := the report of each such file, in the order of Files. Touches no search state, so
// that it runs on the committing thread too.
void CommitFiles(std::vector<TReplacedFile>& Files, std::vector<QString>& Errors) {
    // Every temporary file of the batch is on disk before any original is replaced. Their writing was
    // started when each was complete, and the first sync commits the file system's journal for the
    // rest, so the batch waits for the disk about once.
    std::vector<QString> errors(Files.size());
    for (size_t i = 0; i < Files.size(); ++i) {
        if (::fdatasync(Files[i].Fd) != 0) errors[i] = QString::fromLocal8Bit(std::strerror(errno));
        if (::close(Files[i].Fd) != 0 && errors[i].isEmpty()) errors[i] = QString::fromLocal8Bit(std::strerror(errno));
        Files[i].Fd = -1;
    }
    for (size_t i = 0; i < Files.size(); ++i) {
        try {
            if (!errors[i].isEmpty()) throw ESearchError(errors[i]);
            ReplaceOriginal(Files[i]);
        } catch (const std::exception& e) {
            Errors.push_back(QString::fromUtf8(e.what()));
            QFile::remove(Files[i].TmpName);
        }
    }
    Files.clear();
}
} // namespace

// The replaced files of a run over files on disk, made durable and renamed in batches: on the walk's
// thread, or (Threaded) on a committing thread of their own while the walk goes on. The committing
// thread keeps the same batches; its reports wait for the walk's thread, which shows them before any
// later report of its own and before the run ends.
struct TReplaceBatch {
    explicit TReplaceBatch(bool Threaded) : threaded(Threaded) {}
    ~TReplaceBatch() {
        if (!thread.joinable()) {
            std::vector<QString> lost;
            CommitFiles(files, lost);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            quit = true;
        }
        wake.notify_all();
        thread.join();
    }
    // Takes a complete file; Errors := reports of batches committed since the last call.
    void Add(TReplacedFile File, std::vector<QString>& Errors) {
        if (!threaded) {
            ::sync_file_range(File.Fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            bytes += File.Bytes;
            files.push_back(std::move(File));
            if (files.size() >= kReplaceBatchFiles || bytes >= kReplaceBatchBytes) {
                CommitFiles(files, Errors);
                bytes = 0;
            }
            return;
        }
        if (!thread.joinable()) thread = std::thread([this] { Commit(); });
        std::unique_lock<std::mutex> lock(mutex);
        queue.push_back(std::move(File));
        ++handed;
        wake.notify_one();
        // Each waiting file holds a descriptor: a walk faster than the disk waits for the committing thread.
        idle.wait(lock, [this] { return handed - committed <= 2 * kReplaceBatchFiles; });
        // Reports of batches committed meanwhile are shown now, without waiting for the others.
        for (QString& e : errors)
            Errors.push_back(std::move(e));
        errors.clear();
    }
    // Commits every file taken so far; Errors := the reports not yet shown, in walk order.
    void Drain(std::vector<QString>& Errors) {
        if (!threaded) {
            CommitFiles(files, Errors);
            bytes = 0;
            return;
        }
        std::unique_lock<std::mutex> lock(mutex);
        if (committed < handed) {
            drain = true;
            wake.notify_one();
            idle.wait(lock, [this] { return committed == handed; });
        }
        for (QString& e : errors)
            Errors.push_back(std::move(e));
        errors.clear();
    }

  private:
    void Commit() {
        std::vector<TReplacedFile> taken, batch;
        std::vector<QString> failed;
        int64_t batchBytes = 0;
        for (;;) {
            bool draining = false, quitting = false;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return !queue.empty() || drain || quit; });
                taken.swap(queue);
                draining = drain;
                quitting = quit;
            }
            size_t done = 0;
            const auto commit = [&] {
                done += batch.size();
                CommitFiles(batch, failed);
                batchBytes = 0;
            };
            for (TReplacedFile& f : taken) {
                // Its writing starts now; the batch's syncs wait for it later.
                ::sync_file_range(f.Fd, 0, 0, SYNC_FILE_RANGE_WRITE);
                batchBytes += f.Bytes;
                batch.push_back(std::move(f));
                if (batch.size() >= kReplaceBatchFiles || batchBytes >= kReplaceBatchBytes) commit();
            }
            taken.clear();
            if (draining || quitting) commit();
            {
                std::lock_guard<std::mutex> lock(mutex);
                for (QString& e : failed)
                    errors.push_back(std::move(e));
                failed.clear();
                committed += done;
                // The walk's thread adds nothing while it waits for a drain: all it handed is committed.
                if (draining) drain = false;
                if (quitting && queue.empty()) return;
            }
            idle.notify_all();
        }
    }

    const bool threaded;
    // Walk's thread only (not threaded).
    std::vector<TReplacedFile> files;
    int64_t bytes = 0;
    // Shared with the committing thread, under mutex.
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::vector<TReplacedFile> queue;
    std::vector<QString> errors;
    size_t handed = 0, committed = 0;
    bool drain = false, quit = false;
    std::thread thread;
};

void TSearch::TReplaceBatchDeleter::operator()(TReplaceBatch* B) const { delete B; }

void TSearch::OpenReplaceBatch() {
    const int threads = ExternalScanWorkers < 0 ? TFolderScanPool::DefaultWorkers() : ExternalScanWorkers;
    if (!FReplaceBatch) FReplaceBatch.reset(new TReplaceBatch(threads > 0));
}

void TSearch::CommitReplaceBatch() {
    if (!FReplaceBatch) return;
    std::vector<QString> errors;
    FReplaceBatch->Drain(errors);
    ReportReplaceErrors(errors);
}

void TSearch::ReportReplaceErrors(const std::vector<QString>& Errors) {
    for (const QString& text : Errors)
        Message_Error(ErrorReportText(QString::fromUtf8(kUnit), QStringLiteral("SearchExternalFile"), ESearchError(text)),
                      FOwner);
}

QString TSearch::GetBackupFileName(const QString& SearchFileName) const {
    if (!FRBO_MakeBackupFile) return SearchFileName;
    const QFileInfo info(SearchFileName);
    const bool top = FRBO_FileTopAddStr_Use && !FRBO_FileTopAddStr.isEmpty();
    const bool end = FRBO_FileEndAddStr_Use && !FRBO_FileEndAddStr.isEmpty();
    const bool ext = FRBO_ChangeExt_Use && !FRBO_ChangeExt.isEmpty();
    if ((top && !IsSafeNamePart(FRBO_FileTopAddStr)) || (end && !IsSafeNamePart(FRBO_FileEndAddStr)) ||
        (ext && !IsSafeNamePart(FRBO_ChangeExt)))
        throw ESearchError(QStringLiteral("バックアップファイル名に使えない文字列が指定されています。"));
    const QString folder = FRBO_ChangeFolder_Use && !FRBO_ChangeFolder.isEmpty() && QFileInfo(FRBO_ChangeFolder).isDir()
                               ? DirWithSlash(FRBO_ChangeFolder)
                               : DirWithSlash(info.path());
    const QString fileName = info.fileName();
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot > 0 ? fileName.left(dot) : fileName;
    const QString ownExt = dot > 0 ? fileName.mid(dot) : QString();
    QString name = folder + (top ? FRBO_FileTopAddStr : QString()) + stem + (end ? FRBO_FileEndAddStr : QString()) +
                   (ext ? QStringLiteral(".") + FRBO_ChangeExt : ownExt);
    if (name == SearchFileName || QFileInfo(name).absoluteFilePath() == info.absoluteFilePath())
        name = folder + stem + (ownExt == QStringLiteral(".bak") ? QStringLiteral(".ba0") : QStringLiteral(".bak"));
    return name;
}

void TSearch::SearchFile_Do(const QString& FileName, TCharacterCodeType CharCode) {
    const QFileInfo info(FileName);
    DSF_FileName = info.fileName();
    DSF_DirName = DirWithSlash(info.path());
    DSF_CharCode = CharCode;
    DSF_IsExternalFile = true;
    DSF_DidSearchType = 1;
    DSF_SearchCount = 0;
    DSF_SearchedLineCount = 0;
    // The size and last write the detection of this file read already, else the file's own.
    if (const TFolderScan* scanned = ScannedWhole(FileName)) {
        DSF_FileSize = scanned->Size;
        DSF_FileWriteDate = FFileTimes.FromMSecsSinceEpoch(scanned->WriteMs);
    } else if (FHeadFd >= 0 && FHeadFileName == FileName) {
        DSF_FileSize = FHeadSize;
        DSF_FileWriteDate = FFileTimes.FromMSecsSinceEpoch(FHeadWriteMs);
    } else {
        DSF_FileSize = info.size();
        const QDateTime written = info.lastModified();
        DSF_FileWriteDate = written.isValid() ? FFileTimes.FromMSecsSinceEpoch(written.toMSecsSinceEpoch()) : 0;
    }
    SearchExternalFile(FileName, CharCode, false);
    DiskSearch_SaveSearchFileInfo(true);
}

void TSearch::SearchExternalFile(const QString& FileName, TCharacterCodeType CharCode, bool IsReplacing) {
    // The head read for the detection serves the first reads of this file only.
    struct THeadRelease {
        TSearch& s;
        ~THeadRelease() { s.ReleaseHead(); }
    } headRelease{*this};
    // A file the walk's pool judged (only one without a hit or without bytes comes here) is not read again.
    const TFolderScan* scanned = ScannedWhole(FileName);
    if (scanned && (scanned->Code != CharCode || !(scanned->NoHit || scanned->Size == 0))) scanned = nullptr;
    // A link is read and replaced through its target, so that the link stays.
    QString target = FileName;
    if (!scanned) {
        const QFileInfo nameInfo(FileName);
        if (nameInfo.isSymLink()) target = nameInfo.canonicalFilePath();
    }
    QFile in(target);
    if (!scanned) {
        // The file the detection left open is the same one (opened through the link).
        if (FHeadFd >= 0 && FHeadFileName == FileName && ::lseek(FHeadFd, 0, SEEK_SET) == 0 &&
            in.open(FHeadFd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            FHeadFd = -1;
        else if (!in.open(QIODevice::ReadOnly))
            return;
    }
    IsReplacing = SearchType == TSearchType::stDiskReplace || SearchType == TSearchType::stReplace_OpenDlg ||
                  SearchType == TSearchType::stDefinedFileReplace || SearchType == TSearchType::stFolderReplace;
    const uint8_t listType = IsReplacing ? SearchRunDatas().ReplaceListShowType : 0;
    // Reports of files replaced before this one come first.
    auto report = [&](const QString& text) {
        CommitReplaceBatch();
        Message_Error(ErrorReportText(QString::fromUtf8(kUnit), QStringLiteral("SearchExternalFile"), ESearchError(text)),
                      FOwner);
    };
    QString backupName;
    try {
        backupName = FRBO_MakeBackupFile ? GetBackupFileName(FileName) : QString();
    } catch (const std::exception& e) {
        if (IsReplacing) {
            report(QString::fromUtf8(e.what()));
            return;
        }
    }
    if (backupName.isEmpty()) {
        const QFileInfo info(FileName);
        backupName = DirWithSlash(info.path()) + (info.suffix().isEmpty() ? info.fileName() : info.completeBaseName()) +
                     QStringLiteral(".bak");
    }
    SearchedWordCount = 0;
    SearchFileTime = plat::MonotonicMs();
    FileSuspendedMs = 0;
    TSearchProgressForm* progress = SearchRunDatas().SearchProgressForm;
    if (progress) progress->ASP_Time = progress->Tick();
    HaveFileSearched = false;
    SearchedFileName = FileName;
    if (CharCode == ccNone || CharCode == ccAuto) CharCode = DetectSearchFileCharCode(FileName);
    if (CharCode == ccBinary || CharCode == ccNone) return;

    std::optional<MRegularExpressions::TRegEx> regex;
    if (Regular_ExpressionSearching) {
        try {
            Create_Regular_Expression(regex, true);
        } catch (const std::exception&) {
            return;
        }
    }
    const int64_t size = scanned ? scanned->Size : in.size();
    int64_t line = 0, lineStart = 0, lineScan = 0;
    bool readAll = false, failed = false;
    std::unique_ptr<QFile> tmp;
    std::unique_ptr<TExternalWriter> writer;
    QString tmpName;
    int64_t replaced = 0;
    TExternalBufferLease lease;
    TExternalBuffers& buffers = *lease;
    const QByteArray* head = FHeadFileName == FileName && FHeadBytes.size() <= size ? &FHeadBytes : nullptr;
    auto showSize = [&] {
        if (progress && progress->SearchSizeLabel) {
            if (progress->SizeLabel) progress->SizeLabel->setText(QStringLiteral("ファイルサイズ ："));
            progress->SearchSizeLabel->setText(SizeText(size));
        }
    };
    // A plain word whose bytes the file does not hold has no hit in it: such a file is read and its line
    // ends counted, but it is not decoded. Any other file is searched in full below.
    bool noHit = false;
    // Hits found since the hit counter was last written; none before the text is decoded.
    int64_t pending = 0, noPending = 0;
    // Feeds the file's text bytes to Scan (the head's first, as far as they reach) until the word's bytes
    // turn up or the file ends; true when they never did. A stop, skip or break between pieces ends the
    // file as one between passes would (readAll stays false); a failed read leaves the file to the full
    // search, which reports it.
    auto scanBytes = [&](TExternalByteScan& Scan) {
        int64_t at = ByteOrderMarkSize(CharCode);
        if (head && at < head->size()) {
            Scan.Feed(QByteArrayView(*head).sliced(at));
            at = head->size();
        }
        if (at < size && !in.seek(at)) return false;
        QByteArray& piece = buffers.bytes;
        const int64_t pieceBytes = std::max<int64_t>(16, ExternalChunkBytes);
        bool stopped = false;
        while (!Scan.Found() && at < size) {
            ShowSearchProgress(at, size, noPending);
            const int64_t n = std::min(pieceBytes, size - at);
            piece.resize(n);
            if (in.read(piece.data(), n) != n) return false;
            at += n;
            if (Scan.Feed(piece) || at >= size) break;
            if (PumpDue()) QCoreApplication::processEvents();
            if (StopSearching || SkipSearchDir || SkipSearchFile) {
                stopped = true;
                break;
            }
        }
        if (Scan.Found()) return false;
        readAll = !stopped;
        return true;
    };
    if (scanned && size > 0) {
        // Judged by the pool exactly as the scan below would have judged it.
        showSize();
        ShowSearchCountLabel();
        noHit = true;
        readAll = true;
        line = scanned->LineEnds;
    } else if (size > 0 && !regex && !(SkipCodeSearching && !SearchSkipCodeSet.Empty())) {
        TExternalByteScan scan(CharCode, SearchWord, !CharacterSearching);
        if (scan.Usable()) {
            showSize();
            ShowSearchCountLabel();
            noHit = scanBytes(scan);
            if (noHit) line = scan.LineEnds();
        }
    }
    TExternalReader reader(in, CharCode, size, ExternalChunkBytes, IsReplacing, buffers, head);
    if (size > 0 && noHit) {
        ShowSearchProgress(size, size, noPending);
        if (PumpDue()) QCoreApplication::processEvents();
        AddSearchListA();
        DoShowSearchCountLabel();
        ShowSearchFileCountLabel();
    } else if (size > 0) {
        showSize();
        const int64_t target0 = std::max<int64_t>(SearchAnalysisRangeCharCount, ExternalReadTarget);
        // Fills Buf to the read target; BytePos := where its text starts in the file.
        auto fill = [&](QString& Buf, int64_t& BytePos) {
            Buf.resize(0);
            BytePos = reader.Pos();
            ShowSearchProgress(BytePos, size, pending);
            while (Buf.size() < target0 && reader.Next(Buf)) {
            }
        };
        // Replace run: the file-wide index up to which the new text has been written; the new text of the
        // current line so far (for listing replaced hits), and the growth of line ends.
        int64_t written = 0, lineDelta = 0;
        QString newLine;
        // The replaced text starts only with the first hit: what came before it is copied as it stands.
        auto startWriting = [&](int64_t PassIndex, int64_t PassBytePos) {
            tmpName = TempNameFor(target);
            tmp = std::make_unique<QFile>(tmpName);
            if (!tmp->open(QIODevice::WriteOnly | QIODevice::NewOnly)) throw ESearchError(tmp->errorString());
            writer = std::make_unique<TExternalWriter>(*tmp, CharCode);
            writer->PutBytes(Bom(CharCode));
            const int64_t from = ByteOrderMarkSize(CharCode);
            QFile copy(target);
            if (!copy.open(QIODevice::ReadOnly) || !copy.seek(from)) throw ESearchError(copy.errorString());
            for (int64_t left = PassBytePos - from; left > 0;) {
                const QByteArray b = copy.read(std::min<int64_t>(left, 1 << 20));
                if (b.isEmpty()) throw ESearchError(copy.errorString());
                writer->PutBytes(b);
                left -= b.size();
            }
            written = PassIndex;
            newLine.clear();
        };
        auto newText = [&](QStringView S) {
            writer->Write(S);
            if (listType < 2) return;
            qsizetype k = S.size();
            while (k > 0 && !IsLE(S[k - 1].unicode()))
                --k;
            if (k > 0) newLine = S.mid(k).toString();
            else newLine += S;
        };
        // Moves the line counter to file index To (exclusive) over Pass, which starts at PassIndex.
        auto advance = [&](QStringView Pass, int64_t PassIndex, int64_t To) {
            if (To > lineScan) {
                const char16_t* p = Pass.utf16() + (lineScan - PassIndex);
                const int64_t n = To - lineScan;
                int64_t ends = 0;
                for (int64_t i = 0; i < n; ++i)
                    ends += int64_t(p[i] == 0x0A) | int64_t(p[i] == 0x0D) | int64_t(p[i] == 0x7F);
                if (ends > 0) {
                    line += ends;
                    int64_t k = n;
                    while (!IsLE(p[k - 1]))
                        --k;
                    lineStart = lineScan + k;
                }
            }
            lineScan = std::max(lineScan, To);
        };
        int64_t passIndex = 0, lastEnd = 0;
        QString &first = buffers.first, &second = buffers.second, &pass = buffers.pass;
        int64_t firstBytes = 0, secondBytes = 0;
        fill(first, firstBytes);
        reader.DropHead();
        FHeadFileName.clear();
        try {
            for (;;) {
                fill(second, secondBytes);
                pass.resize(0);
                pass.append(first);
                pass.append(second);
                const int32_t firstLen = int32_t(first.size());
                if (firstLen > 0) {
                    TTempSearchedInfoes hits;
                    if (regex) {
                        bool regexFailed = false;
                        RegExpSearch_FW_ML_MI(pass, 1, firstLen, -1, int32_t(pass.size()), passIndex, 0, *regex, hits,
                                              regexFailed);
                        if (regexFailed) {
                            failed = true;
                            break;
                        }
                    } else {
                        NormalSearch_FW_ML_MI(pass, 1, firstLen, -1, int32_t(pass.size()), passIndex, 0, hits);
                    }
                    for (const TTempSearchedInfo& h : hits) {
                        const int64_t at = passIndex + h.tsiSearchedStartMassCharIndex - 1;
                        const int32_t len = h.tsiSearchedLenA;
                        if (len <= 0 || at < lastEnd || h.tsiSearchedStartMassCharIndex > firstLen) continue;
                        lastEnd = at + len;
                        advance(pass, passIndex, at);
                        const int64_t p0 = at - passIndex;
                        const QString word = pass.mid(p0, len);
                        const int64_t top = std::max<int64_t>(0, lineStart - passIndex);
                        const QString before = pass.mid(top, std::min<int64_t>(p0 - top, 1000000));
                        qsizetype e = p0 + len;
                        while (e < pass.size() && !IsLE(pass[e].unicode()) && e - (p0 + len) < 1000000)
                            ++e;
                        const QString after = pass.mid(p0 + len, e - (p0 + len) + (e < pass.size() ? 1 : 0));
                        ++SearchedWordCount;
                        ++TotalSearchedWordCount;
                        ++pending;
                        if (!HaveFileSearched) {
                            HaveFileSearched = true;
                            ++HaveFileCount;
                            ShowSearchFileCountLabel();
                        }
                        SearchedLine = line;
                        SearchedIndex = int32_t(at - lineStart);
                        SearchedCharIndex = at;
                        SearchedWord = word;
                        SearchOver_LEC_Count = h.tsiSearchOver_LEC_Count;
                        if (!IsReplacing) {
                            SearchedFileName = FileName;
                            SearchedLenA = len;
                            AddSearchListAA(word, before, after, ShowLineCount);
                            continue;
                        }
                        if (!writer) startWriting(passIndex, firstBytes);
                        const QString replacement =
                            GetReplacementWord(*this, word, regex && h.tsiMatch.GetSuccess() ? &h.tsiMatch : nullptr);
                        newText(QStringView(pass).mid(written - passIndex, at - written));
                        const int32_t newCol = int32_t(newLine.size());
                        const QString newBefore = newLine;
                        newText(replacement);
                        written = at + len;
                        ++replaced;
                        if (listType == 1 || listType == 3) {
                            SearchedFileName = backupName;
                            SearchedLenA = len;
                            AddSearchListAA(word, before, after, ShowLineCount);
                        }
                        if (listType == 2 || listType == 3) {
                            if (listType == 3) DSLCountLine() = false;
                            SearchedFileName = FileName;
                            SearchedLenA = int32_t(replacement.size());
                            SearchedLine = line + lineDelta;
                            SearchedIndex = newCol;
                            AddSearchListAA(replacement, newBefore, after, ShowLineCount);
                        }
                        lineDelta += GetReturnCountIn(replacement) - GetReturnCountIn(word);
                    }
                    advance(pass, passIndex, passIndex + firstLen);
                    if (writer && written < passIndex + firstLen) {
                        newText(QStringView(pass).mid(written - passIndex, passIndex + firstLen - written));
                        written = passIndex + firstLen;
                    }
                    passIndex += firstLen;
                    ShowSearchCount(pending);
                }
                // Between passes of a file messages are always handled (a pass is up to a buffer of text); after
                // a file's only pass, as often as the walk handles them.
                const bool lastPass = second.isEmpty() && reader.AtEnd();
                if (!lastPass || PumpDue()) QCoreApplication::processEvents();
                if (lastPass) {
                    readAll = true;
                    break;
                }
                if (StopSearching || SkipSearchDir || SkipSearchFile) break;
                std::swap(first, second);
                second.resize(0);
                firstBytes = secondBytes;
            }
        } catch (const std::exception& e) {
            failed = true;
            CommitReplaceBatch();
            Message_Error(ErrorReportText(QString::fromUtf8(kUnit), QStringLiteral("SearchExternalFile"), e), FOwner);
        }
        ShowSearchProgress(readAll ? size : reader.Pos(), size, pending);
        AddSearchListA();
        DoShowSearchCountLabel();
        ShowSearchFileCountLabel();
    } else {
        readAll = true;
        ShowSearchProgress(0, 0, noPending);
    }
    DSF_SearchedLineCount = line + 1;
    DSF_DidSearchType = readAll && !failed ? 3 : 2;
    in.close();
    if (!tmp) return;
    // The replaced text takes the file's place only when it is complete and the file's text came back
    // byte for byte through its encoding; otherwise the original stays as it was.
    bool keep = readAll && !failed && replaced > 0;
    try {
        if (keep && !reader.RoundTrip()) {
            keep = false;
            report(QStringLiteral("「%1」は文字コードの変換で元に戻らない文字を含むため、置換しませんでした。").arg(FileName));
        }
        if (keep) {
            writer->Flush();
            if (!tmp->flush()) throw ESearchError(tmp->errorString());
            if (FReplaceBatch) {
                // Made durable together with the rest of the batch, then renamed over the original. The
                // batch keeps a descriptor of its own: the file object stays on this thread.
                const int fd = ::dup(tmp->handle());
                if (fd < 0) throw ESearchError(QString::fromLocal8Bit(std::strerror(errno)));
                const int64_t bytes = tmp->size();
                tmp->close();
                if (tmp->error() != QFileDevice::NoError) {
                    ::close(fd);
                    throw ESearchError(tmp->errorString());
                }
                std::vector<QString> errors;
                FReplaceBatch->Add({fd, tmpName, target, backupName, FileName, FRBO_MakeBackupFile, bytes}, errors);
                ReportReplaceErrors(errors);
                return;
            }
            if (::fsync(tmp->handle()) != 0) throw ESearchError(tmp->errorString());
            tmp->close();
            if (tmp->error() != QFileDevice::NoError) throw ESearchError(tmp->errorString());
            ReplaceOriginal({-1, tmpName, target, backupName, FileName, FRBO_MakeBackupFile, 0});
            return;
        }
    } catch (const std::exception& e) {
        report(QString::fromUtf8(e.what()));
    }
    tmp->close();
    QFile::remove(tmpName);
}
