#include "Editors_Save.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <cstring>
#include <iterator>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "EditProgressF.h"
#include "Editors.h"
#include "ByteRuns.h"
#include "Editors_Assist.h"
#include "Editors_Datas.h"
#include "Editors_Lines.h"
#include "Editors_ListInfo.h"
#include "Editors_SwapText.h"
#include "Editors_TempPos.h"
#include "Editors_UndoFiles.h"
#include "Editors_Utils.h"
#include "M_CharCodes.h"
#include "M_ChangeCharCodes.h"
#include "M_FileNames.h"
#include "M_Files.h"
#include "foundation/Mireza_Datas.h"
#include "M_Msgs.h"
#include "M_StdUtils.h"
#include "Mireza_Utils.h"
#include "editor/view/Editors_HorzPos.h"
#include "platform/BinaryIO.h"
#include "platform/CodePages.h"
#include "platform/DiskWaits.h"
#include "platform/FileAttributes.h"
#include "platform/FileReader.h"
#include "platform/FileWriter.h"
#include "platform/Tuning.h"
#include "platform/WinErrors.h"

namespace {

constexpr int64_t kSaveCapacity = 2097152;       // output units between flushes of the whole-file save
// Output units a whole-file save writes at once when it is not divided: few enough that they are
// still in the processor's cache when the system copies them (which is many times faster).
constexpr int64_t kWriteUnits = 131072;

bool IsUnicodeTarget(TCharacterCodeType c)
{
    return c == ccUTF16LE || c == ccUTF16LE_BOM || c == ccUTF16BE || c == ccUTF16BE_BOM;
}
bool IsBigEndian(TCharacterCodeType c) { return c == ccUTF16BE || c == ccUTF16BE_BOM; }


// The pieces name#N.ext of the name: folder + base + "#", and the extension with its dot.
void PieceBase(const QString& fileName, QString& base, QString& ext)
{
    const int slash = fileName.lastIndexOf(u'/');
    const int dot = fileName.lastIndexOf(u'.');
    if (dot > slash + 1) {
        base = fileName.left(dot);
        ext = fileName.mid(dot);
    } else {
        base = fileName;
        ext.clear();
    }
}

// The file a write to `path` replaces: the target of a link, else `path`.
QString ReplaceTarget(const QString& path)
{
    QFileInfo fi(path);
    if (!fi.isSymLink()) return path;
    const QString canon = fi.canonicalFilePath();
    return canon.isEmpty() ? fi.symLinkTarget() : canon;
}

void RaiseErrno(int err, const QString& path, const QString& what)
{
    const int code = plat::WinErrorFromErrno(err, path);
    throw EFileError(path + QStringLiteral("\r\n") + what + QStringLiteral("\r\n") + plat::WinErrorMessage(code), code);
}

// The files one save makes: each goes to a temporary file beside its target; Commit renames them
// all over their targets, and whatever is not committed is deleted again. Only one file is open.
class SaveTargets {
public:
    explicit SaveTargets(TCustomEditor* editor, bool privateFiles) : editor_(editor), private_(privateFiles) {}
    // Files are closed without waiting for the disk; MakeDurable or Commit waits for each before any
    // replaces its target (many small files are written faster so,
    // the disk working behind the writer).
    void DeferDurability() { deferSync_ = true; }
    // Folders already swept of stale temporary files by this command (each is swept once).
    void ShareSweptFolders(QSet<QString>* Swept) { swept_ = Swept; }
    // Waits until every finished deferred file is on the disk, the windows painting meanwhile.
    // Raises EFileError.
    void MakeDurable()
    {
        End();
        if (!deferSync_ || durable_) return;
        for (const Piece& p : pieces_) {
            plat::FileWriter f(p.temp, plat::FileWriter::Mode::Update, 0600);
            plat::FlushHandlingEvents(f);
            f.Close();
        }
        durable_ = true;
    }
    ~SaveTargets() { Discard(); }
    SaveTargets(const SaveTargets&) = delete;
    SaveTargets& operator=(const SaveTargets&) = delete;

    // Starts the file that will become `name`; with Append its present content is copied first.
    // Announces it (fuSaveBegin). Raises EFileError.
    void Begin(const QString& name, bool append)
    {
        End();
        Piece p;
        p.name = name;
        p.target = ReplaceTarget(name);
        const QFileInfo fi(p.target);
        const QString dir = fi.absolutePath();
        if (!QFileInfo(dir).isDir()) RaiseErrno(ENOENT, p.target, QStringLiteral("ファイルを作成できません。"));
        // Whether this user may replace the file: the folder takes the new file, the file's own
        // permission says whether it may be overwritten (a writable folder alone is not enough).
        if (::access(QFile::encodeName(dir).constData(), W_OK) != 0)
            RaiseErrno(errno, p.target, QStringLiteral("ファイルを作成できません。"));
        struct stat st {};
        if (::stat(QFile::encodeName(p.target).constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) RaiseErrno(EISDIR, p.target, QStringLiteral("ファイルを作成できません。"));
            if (::access(QFile::encodeName(p.target).constData(), W_OK) != 0)
                RaiseErrno(errno, p.target, QStringLiteral("ファイルに書き込めません。"));
            p.mode = int(st.st_mode & 07777);
            p.uid = st.st_uid;
            p.gid = st.st_gid;
            p.links = st.st_nlink;
        }
        if (!swept_ || !swept_->contains(dir)) {
            RemoveStaleTemporaries(dir);
            if (swept_) swept_->insert(dir);
        }
        static unsigned counter = 0;
        const unsigned number = counter++;
        p.temp = QStringLiteral("%1/.%2.%3-%4.tmp").arg(dir, fi.fileName()).arg(::getpid()).arg(number);
        p.record = RecordTemporary(p.temp, number);
        pieces_.push_back(p);
        writer_.Open(p.temp, plat::FileWriter::Mode::Create, private_ ? 0600 : 0666);
        open_ = true;
        if (append && p.mode >= 0) {
            plat::FileReader in(p.target);
            for (;;) {
                const QByteArray chunk = in.Read(8 << 20);
                if (chunk.isEmpty()) break;
                writer_.Write(chunk);
            }
        }
        editor_->DiskFileUsing(name, fuSaveBegin);
    }
    plat::FileWriter& Writer() { return writer_; }
    bool IsOpen() const { return open_; }
    int64_t Pos() const { return writer_.Pos(); }
    int32_t Count() const { return int32_t(pieces_.size()); }
    // Gives the file being written (or the first one) another final name.
    void Rename(int32_t index, const QString& name)
    {
        pieces_[size_t(index)].name = name;
        pieces_[size_t(index)].target = ReplaceTarget(name);
    }
    // Closes the current file, making its content durable, and announces its end (fuSaveEnd).
    void End()
    {
        if (!open_) return;
        open_ = false;
        const QString name = pieces_.back().name;
        try {
            if (!deferSync_) plat::FlushHandlingEvents(writer_);
            writer_.Close();
        } catch (...) {
            editor_->DiskFileUsing(name, fuSaveEnd);
            throw;
        }
        editor_->DiskFileUsing(name, fuSaveEnd);
    }
    // Renames every finished file over its target. Raises EFileError (the targets not reached stay).
    void Commit()
    {
        MakeDurable();
        QStringList folders;
        for (Piece& p : pieces_) {
            if (p.links > 1) {
                // Every name of a file with several links must show the new text: it is written in place.
                WriteInPlace(p);
            } else {
                const QByteArray temp = QFile::encodeName(p.temp);
                if (p.mode >= 0) {
                    // The owner and group stay where this user may set them (root saving another's file).
                    if (::chown(temp.constData(), p.uid, p.gid) != 0) {
                        [[maybe_unused]] const int ignored = ::chown(temp.constData(), uid_t(-1), p.gid);
                    }
                    ::chmod(temp.constData(), mode_t(p.mode));
                }
                if (::rename(temp.constData(), QFile::encodeName(p.target).constData()) != 0)
                    RaiseErrno(errno, p.target, QStringLiteral("ファイルを保存できません。"));
                const QString folder = QFileInfo(p.target).absolutePath();
                if (!folders.contains(folder)) folders << folder;
            }
            p.committed = true;
        }
        // The new names reach the disk too: a crash after the save keeps the saved files.
        for (const QString& folder : folders) plat::SyncFolder(folder);
    }
    // After a stop: puts in place the finished files whose names hold no file yet, and drops the
    // file being written and every file that would replace one. Raises EFileError.
    void CommitNew()
    {
        if (open_) {
            open_ = false;
            writer_ = plat::FileWriter();
            editor_->DiskFileUsing(pieces_.back().name, fuSaveEnd);
            ::unlink(QFile::encodeName(pieces_.back().temp).constData());
            pieces_.back().committed = true;  // nothing of it is left to put in place
        }
        std::vector<Piece> fresh;
        for (Piece& p : pieces_) {
            struct stat st {};
            if (!p.committed && ::lstat(QFile::encodeName(p.target).constData(), &st) != 0 && errno == ENOENT)
                fresh.push_back(p);
        }
        if (fresh.empty()) return Discard();
        std::swap(pieces_, fresh);
        Commit();
        std::swap(pieces_, fresh);
        for (const Piece& f : fresh)
            for (Piece& p : pieces_)
                if (p.temp == f.temp) p.committed = true;
        Discard();
    }
    // Deletes the temporary files not committed.
    void Discard()
    {
        if (open_) {
            open_ = false;
            writer_ = plat::FileWriter();
            editor_->DiskFileUsing(pieces_.back().name, fuSaveEnd);
        }
        for (Piece& p : pieces_) {
            if (!p.committed) ::unlink(QFile::encodeName(p.temp).constData());
            if (!p.record.isEmpty()) ::unlink(QFile::encodeName(p.record).constData());
        }
        pieces_.clear();
    }
    // The final names of the files made.
    QStringList Names() const
    {
        QStringList l;
        for (const Piece& p : pieces_) l << p.target;
        return l;
    }

private:
    struct Piece {
        QString name, target, temp, record;
        int mode = -1;
        uid_t uid = 0;
        gid_t gid = 0;
        nlink_t links = 0;
        bool committed = false;
    };

    // Copies the whole of `from` over the content of the existing file `to` (emptied first) and
    // makes it durable. Raises EFileError.
    static void CopyContent(const QString& from, const QString& to, bool create) {
        plat::FileReader in(from);
        plat::FileWriter out(to, plat::FileWriter::Mode::Create, create ? 0600 : 0666);
        for (;;) {
            const QByteArray chunk = in.Read(8 << 20);
            if (chunk.isEmpty()) break;
            out.Write(chunk);
        }
        plat::FlushHandlingEvents(out);
        out.Close();
    }

    // Replaces the content of a file with several links by the finished temporary file: the
    // original is copied aside into the work folder first and comes back from that copy when
    // the write fails. Raises EFileError (the original restored).
    void WriteInPlace(const Piece& p) {
        QString aside = editor_->FCommon->C_MainUseWorkDir;
        if (aside.isEmpty() || !QFileInfo(aside).isDir()) aside = QFileInfo(p.temp).absolutePath();
        if (!aside.endsWith(u'/')) aside += u'/';
        aside += QFileInfo(p.temp).fileName() + QStringLiteral(".orig");
        try {
            CopyContent(p.target, aside, true);
        } catch (...) {
            ::unlink(QFile::encodeName(aside).constData());
            throw;
        }
        try {
            CopyContent(p.temp, p.target, false);
        } catch (const EFileError& e) {
            // The finished text goes first, so that the original finds room again.
            ::unlink(QFile::encodeName(p.temp).constData());
            try {
                CopyContent(aside, p.target, false);
            } catch (...) {
                // The copy aside stays in the work folder: it is the only whole original now.
                throw EFileError(
                    e.Message + QStringLiteral("\r\n元のファイルの内容は次のファイルに残っています。\r\n") +
                        aside,
                    e.WinError);
            }
            ::unlink(QFile::encodeName(aside).constData());
            throw;
        }
        ::unlink(QFile::encodeName(p.temp).constData());
        ::unlink(QFile::encodeName(aside).constData());
    }

    // Notes the temporary file Temp in this instance's folder while it is written, so that a later
    // start removes it when this process ends before the save does; the record's name, or an empty
    // name when the instance has no folder (the save goes on without a record).
    static QString RecordTemporary(const QString& Temp, unsigned Number) {
        const QString folder = MirezaDatas().AppInstanceDir;
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) return {};
        const QString record =
            QStringLiteral("%1/SaveTemp_%2-%3.txt").arg(folder).arg(::getpid()).arg(Number);
        QFile f(record);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(Temp.toUtf8()) != Temp.toUtf8().size())
            return {};
        return record;
    }

    // Deletes the temporary files ".<name>.<pid>-<n>.tmp" of this user that saves of processes no
    // longer running left in `dir` when they were killed.
    static void RemoveStaleTemporaries(const QString& dir) {
        static const QRegularExpression re(QStringLiteral("^\\..+\\.([0-9]+)-[0-9]+\\.tmp$"));
        const QDir d(dir);
        for (const QString& n :
             d.entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::System)) {
            const QRegularExpressionMatch m = re.match(n);
            if (!m.hasMatch()) continue;
            bool ok = false;
            const qlonglong pid = m.captured(1).toLongLong(&ok);
            if (!ok || pid <= 0 || pid > 0x7FFFFFFF || pid == ::getpid()) continue;
            if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
            const QByteArray path = QFile::encodeName(d.filePath(n));
            struct stat st {};
            if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
                ::unlink(path.constData());
        }
    }

    TCustomEditor* editor_;
    bool private_;
    std::vector<Piece> pieces_;
    plat::FileWriter writer_;
    bool open_ = false;
    bool deferSync_ = false;
    bool durable_ = false;
    QSet<QString>* swept_ = nullptr;
};

// Deletes the old pieces of FileName that are not among the files just made.
void DeleteOldPieces(const QString& fileName, const QStringList& keep)
{
    QString base, ext;
    PieceBase(ReplaceTarget(fileName), base, ext);
    const QFileInfo bi(base);
    const QDir dir(bi.absolutePath());
    const QRegularExpression re(QStringLiteral("^") + QRegularExpression::escape(bi.fileName() + u'#') +
                                QStringLiteral("[0-9]+") + QRegularExpression::escape(ext) + QStringLiteral("$"));
    for (const QString& n : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!re.match(n).hasMatch()) continue;
        const QString full = dir.filePath(n);
        if (!keep.contains(full)) QFile::remove(full);
    }
}

void ShowReadOnly(TCustomEditor* editor, const QString& fileName)
{
    DoMessageBeep(0x30);
    MessageDlgCenterPos(GetMsg_Dir_FileName(fileName) + QStringLiteral(" は書き込み禁止です。"), mtInformation,
                        mbOKOnly, mbOK, editor->GetEditControl());
}

void ReportSaveError(TCustomEditor* editor, const QString& routine, const std::exception& e)
{
    Message_Error_Editor(QStringLiteral("Editors_Assist -> ") + routine + QStringLiteral("\r\n") + ExceptionMessage(e),
                         editor->GetEditControl());
}

// The written form of a line-end type.
const char16_t* LineEndText(TLineEndCodeType t, int& len)
{
    static const char16_t crlf[] = {0x0D, 0x0A}, cr[] = {0x0D}, lf[] = {0x0A};
    switch (t) {
    case leCR: len = 1; return cr;
    case leLF: len = 1; return lf;
    default: len = 2; return crlf;
    }
}

// UTF-16 text converted to a byte target.
void EncodeUnits(TCharacterCodeType code, QStringView text, QByteArray& out)
{
    out.clear();
    switch (code) {
    case ccShift_JIS: ToSJis(text, out); break;
    case ccJIS: ToJis(text, out); break;
    case ccEUC_JP: ToEUCjp(text, out); break;
    case ccUTF8:
    case ccUTF8_BOM: ToUTF8(text, out); break;
    case ccUTF7: ToUTF7(text, out); break;
    default: break;
    }
}

// UTF-16 units as file bytes, little or big endian.
QByteArray UnitBytes(const char16_t* p, int64_t n, bool bigEndian)
{
    QByteArray b(n * 2, Qt::Uninitialized);
    char* d = b.data();
    for (int64_t i = 0; i < n; ++i) {
        const char16_t u = p[i];
        d[2 * i] = char(bigEndian ? u >> 8 : u & 0xFF);
        d[2 * i + 1] = char(bigEndian ? u & 0xFF : u >> 8);
    }
    return b;
}

// Stored bytes of code page CodePage converted to a target.
void EncodeStored(TCharacterCodeType code, QByteArrayView src, int codePage, QByteArray& out)
{
    out.resize(0);  // keeps its memory for the next piece
    switch (code) {
    case ccShift_JIS: ToSJis(src, codePage, out); break;
    case ccJIS: ToJis(src, codePage, out); break;
    case ccEUC_JP: ToEUCjp(src, codePage, out); break;
    case ccUTF8:
    case ccUTF8_BOM: ToUTF8(src, codePage, out); break;
    case ccUTF7: ToUTF7(src, codePage, out); break;
    case ccUTF16LE:
    case ccUTF16LE_BOM:
    case ccUTF16BE:
    case ccUTF16BE_BOM: {
        QString t;
        ToUTF16(src, codePage, t);
        out = UnitBytes(reinterpret_cast<const char16_t*>(t.constData()), t.size(), IsBigEndian(code));
        break;
    }
    default: break;
    }
}

// Restores the cursor and frees the progress window on every exit.
struct SaveScope {
    TEditProgressForm* form = nullptr;
    bool shown = false;
    ~SaveScope() { Finalize_Progress(shown, form); }
};

bool StartSaveProgress(SaveScope& scope, TCustomEditor* editor, const QString& title, const QString& name,
                       TEditProgress kind, bool canStop, int64_t max, const QString& fileName)
{
    if (!Create_Progress(scope.form, title)) return false;
    scope.form->StartProgress(editor->GetEditControl(), name, fileName, max, 0, true, canStop, kind,
                              uint8_t(editor->GetUndoType()));
    scope.shown = true;
    return true;
}

// Whether the user may stop a save: while the document keeps undo data and no undo or redo runs.
bool CanStopSave(TCustomEditor* editor)
{
    const TCommonData& c = *editor->FCommon;
    return c.C_EditOption.Contains(eoCanUndo) && !c.C_Undoing && !c.C_Redoing;
}

}  // namespace

// ---------------------------------------------------------------- limits and helpers

bool DoSaveOneFile(TCustomEditor* Editor)
{
    const TEditorsDatas& g = EditorsDatas();
    return g.SaveOneFile_Priority ? g.AlwaysUseSaveOneFile : Editor->FCommon->C_FileOption.Contains(foSaveOneFile);
}

int64_t GetUseSaveFileSize(TCustomEditor* Editor)
{
    if (DoSaveOneFile(Editor)) return 1125899906842623LL;
    const TEditorsDatas& g = EditorsDatas();
    const int64_t mb = g.SaveFileSize_Priority ? g.AlwaysUseSaveFileSize : Editor->GetSaveFileSize();
    return mb * 1048576 - 1;
}

int32_t BOMLength(TCharacterCodeType Code)
{
    switch (Code) {
    case ccUTF16LE_BOM:
    case ccUTF16BE_BOM: return 2;
    case ccUTF8_BOM: return 3;
    default: return 0;
    }
}

void SetBOM_Handle(TCharacterCodeType Code, plat::FileWriter& Handle)
{
    switch (Code) {
    case ccUTF16LE_BOM: Handle.Write(QByteArrayView("\xFF\xFE", 2)); break;
    case ccUTF16BE_BOM: Handle.Write(QByteArrayView("\xFE\xFF", 2)); break;
    case ccUTF8_BOM: Handle.Write(QByteArrayView("\xEF\xBB\xBF", 3)); break;
    default: break;
    }
}

void GetMassAnsiString(TCustomEditor* Editor, PStrMass Block, QByteArray& Text)
{
    Text.resize(0);  // keeps its memory for the next block
    if (!Block || Block->MassFileNameNum == -1) return;
    TCommonData& c = *Editor->FCommon;
    const QString name = GetWorkStrFileName(&c, Block->MassFileNameNum, false);
    if (c.C_Compressed) {
        const int dot = name.lastIndexOf(u'.');
        const QString zip = (dot > name.lastIndexOf(u'/') ? name.left(dot) : name) + QStringLiteral(".zip");
        if (QFileInfo::exists(zip)) ExtractFileFromZip(zip);
    }
    if (!QFileInfo::exists(name)) return;
    plat::FileReader f(name);
    const QByteArray head = f.Read(4);
    if (head.size() < 4) return;
    plat::BinaryReader hr(head, name);
    const int64_t len = hr.I32();
    if (len < 0 || 4 + len > f.Size()) throw EReadError(name + QStringLiteral("\r\n作業ファイルが壊れています。"));
    Text.resize(len);
    Text.resize(f.Read(Text.data(), len));
}

QString SerialPieceName(const QString& FileName, int32_t Number)
{
    QString base, ext;
    PieceBase(FileName, base, ext);
    return base + u'#' + QString::number(Number) + ext;
}

void DeleteSerialNameFiles(const QString& FileName) { DeleteOldPieces(FileName, {}); }

// ---------------------------------------------------------------- block checks

namespace {

// The name a save error gives the document: its file, else the file being written.
QString DocumentName(TCustomEditor* editor, const QString& target) {
    const QString& cur = editor->FCommon->C_CurrentFileName;
    return GetMsg_Dir_FileName(cur.isEmpty() ? target : cur);
}

[[noreturn]] void RaiseDamagedBlock(TCustomEditor* editor, const QString& target, int32_t index,
                                    const QString& swap, const QString& what) {
    throw EReadError(DocumentName(editor, target) +
                     QStringLiteral("\r\n\r\n作業ファイルが壊れているため、保存できません。\r\n") +
                     QStringLiteral("ブロック %1：").arg(index + 1) + swap + QStringLiteral("\r\n") + what);
}

// Line-end codes of a block text: LF, CR, the CR LF code, and the end sentinel as the last unit of
// the last block.
int64_t CountLineEnds(QStringView text, bool lastBlock) {
    int64_t n = 0;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        n += u == LEC_LF || u == LEC_CR || u == LEC_CRLF;
    }
    if (lastBlock && !text.isEmpty() && text.back().unicode() == EOF_CHAR) ++n;
    return n;
}

// The characters and line ends that swap bytes in a byte work code hold, counted as the loader
// counts them, with the same scanners: a Shift_JIS lead byte takes the next byte with it when that
// is a trail byte; a well-formed UTF-8 character counts its UTF-16 units, any other byte one.
// Line-end bytes are never part of a character. `sentinel` tells whether the last character is the
// byte 0x1A (the end sentinel when the block is the last).
void CountMassBytes(const uint8_t* p, int64_t n, bool utf8, int64_t& chars, int64_t& lineEnds, bool& sentinel) {
    int64_t c = 0, e = 0, i = 0;
    const auto isLineEnd = [](uint8_t b) { return b == 0x0A || b == 0x0D || b == 0x7F; };
    if (!utf8) {
        CountSjisText(p, n, c, e);
    } else {
        while (i < n) {
            // A run up to its stop byte at once, then the stop byte; byte by byte, up to and
            // including the next control byte, what the quick scan leaves (malformed text).
            const TUtf8Run r = ScanUtf8Run(p, n, i, false);
            if (r.Valid) {
                c += r.Chars;
                i = r.End;
            }
            while (i < n) {
                const uint8_t b = p[i];
                const int len = std::max(1, plat::Utf8CharLen(p + i, n - i));
                c += len == 4 ? 2 : 1;
                e += isLineEnd(b);
                i += len;
                if (r.Valid || b < 0x20 || b == 0x7F) break;
            }
        }
    }
    sentinel = n > 0 && p[n - 1] == 0x1A;
    chars = c;
    lineEnds = e;
}

void CountMassBytes(const QByteArray& bytes, bool utf8, int64_t& chars, int64_t& lineEnds, bool& sentinel) {
    CountMassBytes(reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size(), utf8, chars, lineEnds,
                   sentinel);
}

// Raises when a block text does not hold the block's character and line-end counts, or the last
// block does not end the document with the end sentinel.
void CheckMassCounts(TCustomEditor* editor, const QString& target, int32_t index, const QString& swap,
                     int64_t chars, int64_t lineEnds, bool endsInSentinel) {
    const PStrMass m = editor->FCommon->C_Lines->Get(index);
    if (chars != m->CharCount)
        RaiseDamagedBlock(editor, target, index, swap,
                          QStringLiteral("文字数が一致しません（%1 / %2）。").arg(chars).arg(m->CharCount));
    if (lineEnds != m->ReturnCount)
        RaiseDamagedBlock(
            editor, target, index, swap,
            QStringLiteral("改行数が一致しません（%1 / %2）。").arg(lineEnds).arg(m->ReturnCount));
    if (index == editor->FCommon->C_Lines->Count() - 1 && !endsInSentinel)
        RaiseDamagedBlock(editor, target, index, swap, QStringLiteral("文書の終わりがありません。"));
}

// Raises when the resident text of block `index` does not hold the block's counts.
void CheckMassText(TCustomEditor* editor, const QString& target, int32_t index, QStringView text) {
    const bool lastBlock = index == editor->FCommon->C_Lines->Count() - 1;
    CheckMassCounts(editor, target, index, QStringLiteral("（メモリ上のテキスト）"), text.size(),
                    CountLineEnds(text, lastBlock), !text.isEmpty() && text.back().unicode() == EOF_CHAR);
}

// Opens block `index`'s swap file for a save and checks what its text part must hold: the file
// exists and holds its length field, the text and the line flags. Returns the text's bytes, `f` at
// their first. Raises EReadError naming the document otherwise.
int64_t OpenMassForSave(TCustomEditor* editor, const QString& target, int32_t index, plat::FileReader& f) {
    TCommonData& c = *editor->FCommon;
    const PStrMass m = c.C_Lines->Get(index);
    if (m->MassFileNameNum < 0)
        RaiseDamagedBlock(editor, target, index, QString(), QStringLiteral("作業ファイルがありません。"));
    const QString name = GetWorkStrFileName(&c, m->MassFileNameNum, false);
    if (c.C_Compressed) {
        const int dot = name.lastIndexOf(u'.');
        const QString zip = (dot > name.lastIndexOf(u'/') ? name.left(dot) : name) + QStringLiteral(".zip");
        if (QFileInfo::exists(zip)) ExtractFileFromZip(zip);
    }
    if (!QFileInfo(name).isFile())
        RaiseDamagedBlock(editor, target, index, name, QStringLiteral("作業ファイルがありません。"));
    f.Open(name);
    const int64_t size = f.Size();
    const QByteArray head = f.Read(4);
    if (head.size() < 4)
        RaiseDamagedBlock(editor, target, index, name, QStringLiteral("作業ファイルの長さが足りません。"));
    plat::BinaryReader hr(head, name);
    const int64_t h = hr.I32();
    const bool unicode = c.C_WorkFileCharCode == ccUTF16LE_BOM;
    const int64_t textBytes = h * (unicode ? 2 : 1);
    if (h < 0 || 4 + textBytes + std::max(0, m->LineCount) > size)
        RaiseDamagedBlock(editor, target, index, name, QStringLiteral("作業ファイルの長さが足りません。"));
    if (unicode && h != m->CharCount)
        RaiseDamagedBlock(editor, target, index, name,
                          QStringLiteral("文字数が一致しません（%1 / %2）。").arg(h).arg(m->CharCount));
    return textBytes;
}

// The text part of block `index`'s swap file, read for a save into `bytes` (its memory reused) and
// checked before any of it is used: the file exists, holds its length field, the text and the line
// flags, and the text holds the block's character and line-end counts. Raises EReadError naming the
// document otherwise.
void ReadMassForSave(TCustomEditor* editor, const QString& target, int32_t index, QByteArray& bytes) {
    bytes.resize(0);
    TCommonData& c = *editor->FCommon;
    plat::FileReader f;
    const int64_t textBytes = OpenMassForSave(editor, target, index, f);
    const QString& name = f.Path();
    bytes.resize(qsizetype(textBytes));
    if (f.Read(bytes.data(), textBytes) != textBytes)
        RaiseDamagedBlock(editor, target, index, name, QStringLiteral("作業ファイルの長さが足りません。"));
    const bool lastBlock = index == c.C_Lines->Count() - 1;
    if (c.C_WorkFileCharCode == ccUTF16LE_BOM) {
        const int64_t h = textBytes / 2;
        const QStringView text(reinterpret_cast<const char16_t*>(bytes.constData()), qsizetype(h));
        CheckMassCounts(editor, target, index, name, h, CountLineEnds(text, lastBlock),
                        !text.isEmpty() && text.back().unicode() == EOF_CHAR);
    } else {
        int64_t chars = 0, lineEnds = 0;
        bool sentinel = false;
        CountMassBytes(bytes, c.C_WorkFileCharCode == ccUTF8, chars, lineEnds, sentinel);
        if (lastBlock && sentinel) ++lineEnds;
        CheckMassCounts(editor, target, index, name, chars, lineEnds, sentinel);
    }
}

// Whether block `index` is read for a save from its swap file as it stands: its text unchanged
// since it was last written there, in a byte work code, the swap files not archived.
bool StreamsMassForSave(TCustomEditor* editor, int32_t index) {
    const TCommonData& c = *editor->FCommon;
    return !c.C_Compressed && (c.C_WorkFileCharCode == ccUTF8 || c.C_WorkFileCharCode == ccShift_JIS) &&
           !(c.C_Lines->Get(index)->MassInfo & MI_BIT(miChanged));
}

// The text part of block `index`'s swap file (StreamsMassForSave) read for a save a piece at a time
// into `piece` (its memory reused: it holds a piece and the line it ends in), each piece ending
// just after a line-end byte but the last, and handed to `use(p, n, last)` while it is still in the
// processor's cache. The same checks as ReadMassForSave's are made; since they need the whole text,
// a damaged block raises EReadError after the pieces before were handed over, so the caller's
// output must be one that is dropped whole on an error. Line-end bytes are never part of a
// character, so counting the pieces one by one counts what the whole text holds.
template <class Use>
void StreamMassForSave(TCustomEditor* editor, const QString& target, int32_t index, QByteArray& piece, Use&& use) {
    constexpr int64_t kPiece = 262144;
    TCommonData& c = *editor->FCommon;
    plat::FileReader f;
    int64_t left = OpenMassForSave(editor, target, index, f);
    const bool utf8 = c.C_WorkFileCharCode == ccUTF8;
    int64_t have = 0, searched = 0, chars = 0, lineEnds = 0;
    bool sentinel = false;
    if (piece.size() < kPiece) piece.resize(kPiece);
    while (left > 0) {
        if (piece.size() - have < kPiece / 2) piece.resize(piece.size() * 2);  // a long line
        const int64_t want = std::min<int64_t>(left, piece.size() - have);
        if (f.Read(piece.data() + have, want) != want)
            RaiseDamagedBlock(editor, target, index, f.Path(), QStringLiteral("作業ファイルの長さが足りません。"));
        auto* p = reinterpret_cast<uint8_t*>(piece.data());
        have += want;
        left -= want;
        int64_t cut = have;
        if (left > 0) {
            cut = 0;
            for (int64_t i = have; i > searched; --i) {
                const uint8_t b = p[i - 1];
                if (b == 0x0A || b == 0x0D || b == 0x7F) {
                    cut = i;
                    break;
                }
            }
            if (cut == 0) {
                searched = have;  // no line end yet: the next piece is read behind this one
                continue;
            }
        }
        int64_t pieceChars = 0, pieceLineEnds = 0;
        CountMassBytes(p, cut, utf8, pieceChars, pieceLineEnds, sentinel);
        chars += pieceChars;
        lineEnds += pieceLineEnds;
        use(static_cast<const uint8_t*>(p), cut, left == 0);
        std::memmove(p, p + cut, size_t(have - cut));
        have -= cut;
        searched = 0;
    }
    const bool lastBlock = index == c.C_Lines->Count() - 1;
    if (lastBlock && sentinel) ++lineEnds;
    CheckMassCounts(editor, target, index, f.Path(), chars, lineEnds, sentinel);
}

// The bytes of block `index` in the byte work code, checked: a changed resident block is written
// to its swap file first; when that fails its resident text is encoded as the swap file would hold it.
void MassBytesForSave(TCustomEditor* editor, const QString& target, int32_t index, QByteArray& bytes) {
    TCommonData& c = *editor->FCommon;
    PStrMass m = c.C_Lines->Get(index);
    if (m->MassInfo & MI_BIT(miChanged)) SaveMassInfo(editor, m, true, true);
    if (!(m->MassInfo & MI_BIT(miChanged))) {
        ReadMassForSave(editor, target, index, bytes);
        return;
    }
    CheckMassText(editor, target, index, m->MassStr);
    const bool sentinel = m->MassStr.endsWith(QChar(EOF_CHAR));
    const QStringView body = sentinel ? QStringView(m->MassStr).chopped(1) : QStringView(m->MassStr);
    if (c.C_WorkFileCharCode == ccUTF8) ToUTF8(body, bytes);
    else ToSJis(body, bytes);
    if (sentinel) bytes.append(char(0x1A));
}

} // namespace

// ---------------------------------------------------------------- whole file

namespace {

// Whether the Shift_JIS byte at `k` of p[0..k] is the trail byte of a lead byte: a byte that is
// no lead candidate ends a character, so the lead bytes right before `k` pair from the first.
bool IsSjisTrail(const uint8_t* p, int64_t k)
{
    int64_t j = k;
    while (j > 0 && ((p[j - 1] >= 0x81 && p[j - 1] <= 0x9F) || (p[j - 1] >= 0xE0 && p[j - 1] <= 0xFC)))
        --j;
    return ((k - j) & 1) != 0;
}

// One whole-file save: the pass over the blocks, the pending buffer and the pieces.
class WholeSave {
public:
    WholeSave(TCustomEditor* e, TCharacterCodeType code, int32_t set, uint8_t ctrl, const QString& fileName,
              int64_t limit, bool divided, SaveScope& scope)
        : e_(e), c_(*e->FCommon), code_(code), fileName_(fileName), limit_(limit), divided_(divided),
          targets_(e, false), scope_(scope)
    {
        if (divided_) {
            // The pieces are written to the disk behind the writer; all are on it before any replaces its file.
            targets_.DeferDurability();
        }
        crlfType_ = GetLineEndCodeTypeFrom(code, set, leCRLF);
        crType_ = GetLineEndCodeTypeFrom(code, set, leCR);
        lfType_ = GetLineEndCodeTypeFrom(code, set, leLF);
        SetCtrlCodeInfo(code, c_.C_WorkFileCharCode, ctrl, keepC1_, keepC0_);
        if (!keepC1_ && (code == ccShift_JIS || ((code == ccJIS || code == ccEUC_JP) && c_.C_WorkFileCharCode == ccShift_JIS)))
            keepC1_ = true;
        bpu_ = IsUnicodeTarget(code) ? 2 : 1;
        totalChars_ = c_.C_LastCharIndex + 1;
        totalLines_ = c_.C_LastReturnCharY + 1;
    }

    // True when the whole text was written and the files replaced their targets.
    bool Run()
    {
        TCharacterCodeType work = c_.C_WorkFileCharCode;
        // A work code never set reads the swap files as Shift_JIS, as the block loader does.
        if (work != ccUTF16LE_BOM && work != ccShift_JIS && work != ccUTF8)
            c_.C_WorkFileCharCode = work = ccShift_JIS;
        unicodeWork_ = work == ccUTF16LE_BOM;
        srcCodePage_ = work == ccUTF8 ? CP_UTF8 : CP_SHIFT_JIS;
        raw_ = !unicodeWork_ && (srcCodePage_ == CP_SHIFT_JIS ? code_ == ccShift_JIS
                                                               : code_ == ccUTF8 || code_ == ccUTF8_BOM);
        if (!StartPiece()) return false;
        const int32_t count = c_.C_Lines->Count();
        for (int32_t k = 0; k < count && !ended_; ++k) {
            PStrMass m = c_.C_Lines->Get(k);
            const bool lastBlock = k == count - 1;
            // Every block is checked against the block table before any of its text is used.
            if (unicodeWork_) {
                if (!m->MassStr.isEmpty()) {
                    CheckMassText(e_, fileName_, k, m->MassStr);
                    PassUnicode(m->MassStr, lastBlock);
                } else {
                    ReadMassForSave(e_, fileName_, k, blockBytes_);
                    PassUnicode(QString(reinterpret_cast<const QChar*>(blockBytes_.constData()),
                                        blockBytes_.size() / 2),
                                lastBlock);
                }
            } else {
                MassBytesForSave(e_, fileName_, k, blockBytes_);
                PassBytes(blockBytes_, lastBlock);
            }
            doneChars_ += m->CharCount;
            doneLines_ += m->ReturnCount;
            if (scope_.shown) {
                ShowSizes();
                bool stop = false;
                ShowProgress(true, scope_.form, stop, m->CharCount);
                if (stop) return false;
            }
        }
        // The blocks must hold every character of the document; a file written from fewer would
        // pass for the document while missing part of it.
        if (doneChars_ != totalChars_)
            throw EReadError(fileName_ + QStringLiteral("\r\n文書の文字数と保存する文字数が一致しません。"));
        if (!ended_) EndOfText();
        if (divided_) {
            WriteOut(bpending_.data(), int64_t(bpending_.size()));
            WriteOut(obuf_.data(), int64_t(obuf_.size()));
            targets_.MakeDurable();
        }
        targets_.Commit();
        if (divided_) DeleteOldPieces(fileName_, targets_.Names());
        return true;
    }

private:
    QString PieceName(int32_t index) const { return SerialPieceName(fileName_, index); }

    bool StartPiece()
    {
        ShowSizes();
        if (targets_.IsOpen()) finishedBytes_ += pieceBytes_;
        targets_.End();
        const bool first = targets_.Count() == 0;
        const QString name = divided_ || !first ? PieceName(targets_.Count()) : fileName_;
        targets_.Begin(name, false);
        pieceBytes_ = 0;
        pieceLines_ = 0;
        ShowSizes();
        SetBOM_Handle(code_, targets_.Writer());
        pieceBytes_ = bomBytes_ = targets_.Pos();
        return true;
    }

    // The sizes in the progress window: KB written to all files, lines done of all lines (in a divided
    // save the current file's first), and the forecast of the whole output from the characters done.
    void ShowSizes()
    {
        if (!scope_.shown || !scope_.form) return;
        // A divided save holds the output that fits the current file until more comes: it is written.
        const int64_t held = divided_ ? int64_t(raw_ ? bpending_.size() : obuf_.size()) : 0;
        const int64_t piece = pieceBytes_ + held;
        const int64_t written = finishedBytes_ + piece;
        const int64_t forecast =
            doneChars_ > 0 ? int64_t(std::trunc(static_cast<long double>(written) / doneChars_ * totalChars_)) : 0;
        TEditProgressForm& f = *scope_.form;
        f.ShowSaveSizeB(written, doneLines_, totalLines_);
        if (!f.DoShowForm) return;
        // In a divided save the current file's KB and lines come first; the forecast follows the KB.
        if (f.State2_Visible) {
            const QString head = divided_ ? Grouped(FileSize_KB(piece)) + QStringLiteral(" ； ") : QString();
            f.State2LabelA->setText(head + f.State2LabelA->text() + QStringLiteral(" → 予測：") +
                                    Grouped(FileSize_KB(forecast)) + f.StateUnitStr2);
            f.State2LabelA->adjustSize();
        }
        if (f.State3_Visible && divided_) {
            f.State3LabelA->setText(Grouped(pieceLines_) + QStringLiteral(" ； ") + f.State3LabelA->text());
            f.State3LabelA->adjustSize();
        }
    }

    // A whole number with "," every three digits ("%0.0n").
    static QString Grouped(int64_t v)
    {
        QString digits = QString::number(v < 0 ? -v : v);
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, u',');
        return v < 0 ? QStringLiteral("-") + digits : digits;
    }

    // Pending units as they will be written.
    void Flush()
    {
        int64_t bytes = 0;
        if (unicodeWork_) {
            if (upending_.empty()) return;
            const char16_t* p = upending_.data();
            const int64_t n = int64_t(upending_.size());
            if (IsUnicodeTarget(code_)) {
                const QByteArray b = UnitBytes(p, n, IsBigEndian(code_));
                targets_.Writer().Write(b);
                bytes = b.size();
            } else {
                QByteArray b;
                EncodeUnits(code_, QStringView(p, n), b);
                targets_.Writer().Write(b);
                bytes = b.size();
            }
            upending_.clear();
        } else {
            if (bpending_.isEmpty()) return;
            const int64_t n = int64_t(bpending_.size());
            const QByteArrayView src(bpending_.data(), n);
            if (code_ == ccShift_JIS && srcCodePage_ == CP_SHIFT_JIS) {
                targets_.Writer().Write(src);
                bytes = n;
            } else if ((code_ == ccUTF8 || code_ == ccUTF8_BOM) && srcCodePage_ == CP_UTF8) {
                targets_.Writer().Write(src);
                bytes = n;
            } else {
                EncodeStored(code_, src, srcCodePage_, encoded_);
                targets_.Writer().Write(encoded_);
                bytes = encoded_.size();
            }
            bpending_.resize(0);  // keeps its memory
        }
        pieceBytes_ += bytes;
    }

    int64_t Pending() const { return unicodeWork_ ? int64_t(upending_.size()) : int64_t(bpending_.size()); }

    void AfterLineEnd()
    {
        if (!divided_) {
            if (Pending() > kWriteUnits) Flush();
            return;
        }
        DividedLine();
    }

    void EndOfText()
    {
        ended_ = true;
        if (Pending() == 0) return;
        if (!divided_) {
            Flush();
            return;
        }
        DividedLine();
    }

    // Writes `n` bytes of finished output to the current piece.
    void WriteOut(const char* p, int64_t n)
    {
        if (n <= 0) return;
        targets_.Writer().Write(p, n);
        pieceBytes_ += n;
    }

    // The pending text, which ends at a line end or the end of the text, goes to the pieces as one
    // line: the stored bytes as they are when the target is the work code, else encoded first.
    void DividedLine()
    {
        if (raw_) {
            int64_t used = bpending_.size();
            CutLine(bpending_.data(), used);
            bpending_.resize(used);
            return;
        }
        QByteArray b;
        if (unicodeWork_) {
            const char16_t* p = upending_.data();
            const int64_t n = int64_t(upending_.size());
            if (IsUnicodeTarget(code_)) b = UnitBytes(p, n, IsBigEndian(code_));
            else EncodeUnits(code_, QStringView(p, n), b);
            upending_.clear();
        } else {
            const QByteArrayView src(bpending_.data(), bpending_.size());
            EncodeStored(code_, src, srcCodePage_, b);
            bpending_.resize(0);  // keeps its memory
        }
        obuf_.append(b);
        int64_t used = obuf_.size();
        CutLine(obuf_.data(), used);
        obuf_.resize(used);
    }

    // buf[0, lineStart_) is output that fits the current piece and buf[lineStart_, used) the line
    // just ended. A line that does not fit starts the next piece (the output before it ends the
    // current one); a line longer than a piece stays whole in a piece of its own. Output is written
    // in large runs; `used` becomes what is still held, and every byte held fits the current piece.
    void CutLine(char* buf, int64_t& used)
    {
        if (used == lineStart_) return;
        if (pieceBytes_ + used > limit_ && pieceBytes_ + lineStart_ > bomBytes_) {
            WriteOut(buf, lineStart_);
            StartPiece();
            std::memmove(buf, buf + lineStart_, size_t(used - lineStart_));
            used -= lineStart_;
        }
        ++pieceLines_;
        if (used >= kWriteUnits || pieceBytes_ + used > limit_) {
            WriteOut(buf, used);
            used = 0;
        }
        lineStart_ = used;
    }

    void PassUnicode(const QString& s, bool lastBlock) {
        const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
        const int64_t n = s.size();
        int crlfLen, crLen, lfLen;
        const char16_t* crlfText = LineEndText(crlfType_, crlfLen);
        const char16_t* crText = LineEndText(crType_, crLen);
        const char16_t* lfText = LineEndText(lfType_, lfLen);
        upending_.reserve(upending_.size() + size_t(n) * 2 + 4);
        for (int64_t i = 0; i < n; ++i) {
            const char16_t u = p[i];
            if (u >= 0x20 && u != 0x7F && (u < 0x80 || u > 0x9F) && u != EOF_CHAR) {
                upending_.push_back(u);
                continue;
            }
            if (u == LEC_CRLF || u == LEC_CR || u == LEC_LF) {
                const char16_t* t = u == LEC_CRLF ? crlfText : u == LEC_CR ? crText : lfText;
                const int len = u == LEC_CRLF ? crlfLen : u == LEC_CR ? crLen : lfLen;
                upending_.insert(upending_.end(), t, t + len);
                AfterLineEnd();
                continue;
            }
            if (u == EOF_CHAR && lastBlock && i == n - 1) {
                EndOfText();
                return;
            }
            if (u < 0x20 && u != 0x09 && !keepC0_) continue;
            if (u >= 0x80 && u <= 0x9F && !keepC1_) continue;
            upending_.push_back(u);
        }
    }

    // The bytes of one block, line ends and controls as the save writes them. Only a byte below
    // 0x20 or 0x7F needs an action (neither is ever a trail byte), and with C1 codes dropped the
    // first byte of a C1 code: C2 of C2 80..C2 9F in UTF-8, a lone 80 in Shift_JIS. The runs
    // between such bytes are copied whole.
    void PassBytes(const QByteArray& bytes, bool lastBlock)
    {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.constData());
        const int64_t n = bytes.size();
        int crlfLen, crLen, lfLen;
        const char16_t* crlfText = LineEndText(crlfType_, crlfLen);
        const char16_t* crText = LineEndText(crType_, crLen);
        const char16_t* lfText = LineEndText(lfType_, lfLen);
        const uint8_t extra = keepC1_ ? 0 : srcCodePage_ == CP_UTF8 ? 0xC2 : 0x80;
        // Room for every byte and a doubled line end per byte, so the loop appends by pointer.
        int64_t used = bpending_.size();
        bpending_.resize(used + n * 2 + 8);
        char* out = bpending_.data();
        int64_t stops[256];
        int64_t i = 0;  // the next byte to copy
        while (i < n) {
            int64_t scanned = n;
            const int64_t count = CollectCtrlBytes(p, n, i, extra, stops, int64_t(std::size(stops)), scanned);
            for (int64_t k = 0; k < count; ++k) {
                const int64_t s = stops[k];
                if (s < i) continue;  // taken with the byte before it
                std::memcpy(out + used, p + i, size_t(s - i));
                used += s - i;
                const uint8_t b = p[s];
                i = s + 1;
                if (b == 0x7F || b == 0x0D || b == 0x0A) {
                    const char16_t* t = b == 0x7F ? crlfText : b == 0x0D ? crText : lfText;
                    const int len = b == 0x7F ? crlfLen : b == 0x0D ? crLen : lfLen;
                    for (int j = 0; j < len; ++j) out[used++] = char(t[j]);
                    if (divided_ && raw_) {
                        CutLine(out, used);  // only ever holds less
                        continue;
                    }
                    if (!divided_ && used <= kWriteUnits) continue;
                    bpending_.resize(used);
                    AfterLineEnd();
                    used = bpending_.size();
                    bpending_.resize(used + (n - i) * 2 + 8);
                    out = bpending_.data();
                    continue;
                }
                if (b == 0x1A) {
                    if (lastBlock && i == n) {
                        bpending_.resize(used);
                        EndOfText();
                        return;
                    }
                    out[used++] = char(b);
                    continue;
                }
                if (b < 0x20) {
                    if (b == 0x09 || keepC0_) out[used++] = char(b);
                    continue;
                }
                if (b == 0xC2) {
                    if (i < n && p[i] >= 0x80 && p[i] <= 0x9F) ++i;  // a C1 code, not kept
                    else out[used++] = char(b);
                    continue;
                }
                // 0x80 in Shift_JIS: a C1 code, unless it is the trail byte of a character
                if (IsSjisTrail(p, s)) out[used++] = char(b);
            }
            if (scanned > i) {
                std::memcpy(out + used, p + i, size_t(scanned - i));
                used += scanned - i;
                i = scanned;
            }
        }
        bpending_.resize(used);
    }

    TCustomEditor* e_;
    TCommonData& c_;
    TCharacterCodeType code_;
    QString fileName_;
    int64_t limit_;
    bool divided_;
    SaveTargets targets_;
    SaveScope& scope_;
    TLineEndCodeType crlfType_ = leCRLF, crType_ = leCR, lfType_ = leLF;
    bool keepC0_ = false, keepC1_ = false;
    int bpu_ = 1;
    int64_t totalChars_ = 0, totalLines_ = 0, doneChars_ = 0, doneLines_ = 0;
    int64_t finishedBytes_ = 0;  // the bytes of the files finished before the current one
    int64_t pieceLines_ = 0;     // the lines that went to the current file
    bool unicodeWork_ = false;
    int srcCodePage_ = CP_SHIFT_JIS;
    QByteArray blockBytes_;  // the stored bytes of one block at a time, read into the same memory
    std::vector<char16_t> upending_;
    QByteArray bpending_;  // grown without filling (the pass writes every byte it adds)
    QByteArray encoded_;   // the pending bytes encoded, in the same memory each time
    QByteArray obuf_;  // encoded output of a divided save not yet written (it fits the current piece)
    int64_t pieceBytes_ = 0, bomBytes_ = 0;
    int64_t lineStart_ = 0;  // where the line being cut begins in the output held
    bool raw_ = false;       // the target is the work code: the stored bytes are the output
    bool ended_ = false;
};

// Whether two names are the same file on disk.
bool SameFile(const QString& a, const QString& b) {
    struct stat sa {
    }, sb{};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// True when the document may be written over fileName: always, unless its load found that the
// document is not that file byte for byte (C_LoadInexact); then only when the user says so.
bool ConfirmInexactOverwrite(TCustomEditor* editor, const QString& fileName) {
    const TCommonData& c = *editor->FCommon;
    if (!c.C_LoadInexact || c.C_CurrentFileName.isEmpty() || !SameFile(fileName, c.C_CurrentFileName))
        return true;
    QString why;
    if (c.C_LoadInexact & (LIX_Undecodable | LIX_BadUtf16))
        why += QStringLiteral("\r\nこのファイルには、文字として正しく読み込めなかったバイトがあります。");
    if (c.C_LoadInexact & LIX_LineSplit)
        why += QStringLiteral("\r\nこのファイルには、読み込むときに途中で改行した長い行があります。");
    return MessageDlgCenterPos(GetMsg_Dir_FileName(fileName) + QStringLiteral("\r\n") + why +
                                   QStringLiteral("\r\n\r\n保存すると元のファイルの内容が変わります。\r\n\r\n"
                                                  "保存しますか？"),
                               mtConfirmation, mbYesNo, mbNo, editor->GetEditControl()) == mrYes;
}

// False (with the reason shown) when the document cannot be written in CharCode to FileName: an
// encoding that writes nothing, no document text, or the file a failed load or restore came from.
bool CanSaveDocument(TCustomEditor* editor, TCharacterCodeType charCode, const QString& fileName) {
    const TCommonData& c = *editor->FCommon;
    QString why;
    if (charCode < ccShift_JIS || charCode > ccUTF7)
        why = QStringLiteral("保存する文字コードが指定されていないため、保存できません。");
    else if (c.C_Lines->Count() == 0)
        why = QStringLiteral("保存する文書がありません。");
    else if (c.C_OpenError && !c.C_CurrentFileName.isEmpty() && SameFile(fileName, c.C_CurrentFileName))
        why = QStringLiteral("このファイルは正しく読み込まれなかったため、上書き保存できません。");
    if (why.isEmpty()) return ConfirmInexactOverwrite(editor, fileName);
    DoMessageBeep(0x30);
    MessageDlgCenterPos(GetMsg_Dir_FileName(fileName) + QStringLiteral("\r\n\r\n") + why, mtWarning, mbOKOnly,
                        mbOK, editor->GetEditControl());
    return false;
}

}  // namespace

void SaveFile(TCustomEditor* Editor, TCharacterCodeType CharCode, int32_t LineEndCodeSet, uint8_t CtrlCodeSet,
              const QString& FileName, int64_t SaveFileSize, bool Divided, bool DoChangeFileName)
{
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines) return;
    TCommonData& c = *Editor->FCommon;
    if (plat::IsReadOnlyFile(FileName)) {
        ShowReadOnly(Editor, FileName);
        return;
    }
    Editor->SetCurLineToStrMass();
    c.C_FileSaved = false;
    if (CharCode == ccAuto) CharCode = c.C_CurrentCharCode;
    if (!CanSaveDocument(Editor, CharCode, FileName)) return;
    SaveScope scope;
    const int64_t totalChars = c.C_LastCharIndex + 1;
    if (totalChars > plat::Tuned().SaveProgressChars) {
        const bool sameName = FileName == c.C_CurrentFileName;
        const TEditProgress kind = Divided ? (sameName ? fpDividedWrite : fpDividedWriteAsName)
                                           : (sameName ? fpWrite : fpWriteAsName);
        StartSaveProgress(scope, Editor, QStringLiteral("SaveFile"), c.C_CurrentFileName, kind, true, totalChars,
                          FileName);
    }
    if (!c.C_FileNamed) c.C_FileNamed = DoChangeFileName;
    bool ok = false;
    try {
        WholeSave save(Editor, CharCode, LineEndCodeSet, CtrlCodeSet, FileName, SaveFileSize, Divided, scope);
        ok = save.Run();
    } catch (const std::exception& e) {
        // Nothing replaced a target: the original and its pieces are as they were.
        ReportSaveError(Editor, QStringLiteral("SaveFile"), e);
        ok = false;
    }
    c.C_FileSaved = ok && c.C_FileNamed;
}

bool TakeSavedLineEnds(TCustomEditor* Editor, TCharacterCodeType CharCode, int32_t LineEndCodeSet)
{
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines) return false;
    TCommonData& c = *Editor->FCommon;
    if (CharCode == ccAuto) CharCode = c.C_CurrentCharCode;
    const auto unitOf = [](TLineEndCodeType t) { return t == leCR ? LEC_CR : t == leLF ? LEC_LF : LEC_CRLF; };
    const char16_t crlf = unitOf(GetLineEndCodeTypeFrom(CharCode, LineEndCodeSet, leCRLF));
    const char16_t cr = unitOf(GetLineEndCodeTypeFrom(CharCode, LineEndCodeSet, leCR));
    const char16_t lf = unitOf(GetLineEndCodeTypeFrom(CharCode, LineEndCodeSet, leLF));
    if (crlf == LEC_CRLF && cr == LEC_CR && lf == LEC_LF) return false;
    // Every unit that is a line end goes over to the unit the save wrote for it.
    const auto convert = [&](QString& text) {
        bool changed = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t u = text[i].unicode();
            const char16_t to = u == LEC_CRLF ? crlf : u == LEC_CR ? cr : u == LEC_LF ? lf : u;
            if (to != u) {
                text[i] = QChar(to);
                changed = true;
            }
        }
        return changed;
    };
    Editor->SetCurLineToStrMass();
    bool any = false;
    for (int32_t k = 0; k < c.C_Lines->Count(); ++k) {
        PStrMass m = c.C_Lines->Get(k);
        const bool loaded = DoLoadMassInfo(Editor, k);
        if (convert(m->MassStr)) {
            m->MassInfo |= MI_BIT(miChanged);
            any = true;
        }
        // A block read in for this goes back out (written first when it changed).
        if (loaded) DeleteMassInfo(Editor, m);
    }
    convert(c.C_CurLineStr);
    if (any) c.C_StrMassInfoChanged = true;
    return any;
}

// ---------------------------------------------------------------- line ranges

namespace {

// The text of the blocks that line-range saves read, and where lines lie in it. A block is read in
// one of two forms: its swap-file bytes as they stand (when the target takes them unchanged but for
// the line ends), or its text as UTF-16 units. The blocks last read stay at hand, since ranges come
// mostly in order and each one starts in the block where the one before ended.
class LineRangeText {
public:
    // A place in the text: unit Index of block Mass.
    struct Place {
        int32_t Mass = 0;
        int64_t Index = 0;
    };
    struct View {
        const uint8_t* Bytes = nullptr;   // raw form
        const char16_t* Units = nullptr;  // unit form
        int64_t Size = 0;                 // units of the block, the end sentinel included
    };

    LineRangeText(TCustomEditor* e, const QString& target) : e_(e), c_(*e->FCommon), target_(target)
    {
        GetMassReturnTops(e, tops_);
        TCharacterCodeType work = c_.C_WorkFileCharCode;
        if (work != ccUTF16LE_BOM && work != ccShift_JIS && work != ccUTF8) work = ccShift_JIS;
        work_ = work;
    }

    // Whether a range in CharCode may be written from the swap bytes: the target is the work code
    // itself (control codes are dropped from the bytes as from the text).
    bool CanWriteRaw(TCharacterCodeType charCode) const
    {
        if (work_ == ccShift_JIS) return charCode == ccShift_JIS;
        if (work_ == ccUTF8) return charCode == ccUTF8 || charCode == ccUTF8_BOM;
        return false;
    }

    int32_t Blocks() const { return c_.C_Lines->Count(); }
    bool Utf8Work() const { return work_ == ccUTF8; }

    // The text of block k in the form asked. Raises EReadError for a damaged block.
    View Get(int32_t k, bool raw)
    {
        for (Slot& s : slots_)
            if (s.mass == k && s.raw == raw) return s.view;
        Slot& s = slots_[next_];
        next_ = (next_ + 1) % slots_.size();
        s.mass = -1;
        s.units.clear();
        PStrMass m = c_.C_Lines->Get(k);
        if (raw) {
            MassBytesForSave(e_, target_, k, s.bytes);
            s.view = {reinterpret_cast<const uint8_t*>(s.bytes.constData()), nullptr, s.bytes.size()};
        } else if (work_ == ccUTF16LE_BOM && m->MassStr.isEmpty()) {
            ReadMassForSave(e_, target_, k, s.bytes);
            s.units = QString(reinterpret_cast<const QChar*>(s.bytes.constData()), s.bytes.size() / 2);
            s.view = {nullptr, reinterpret_cast<const char16_t*>(s.units.constData()), s.units.size()};
        } else {
            const bool loaded = DoLoadMassInfo(e_, k);
            s.units = m->MassStr;  // shared, so it stays when the block is released
            if (loaded) DeleteMassInfo(e_, m);
            CheckMassText(e_, target_, k, s.units);
            s.units.detach();
            s.view = {nullptr, reinterpret_cast<const char16_t*>(s.units.constData()), s.units.size()};
        }
        s.mass = k;
        s.raw = raw;
        return s.view;
    }

    // Where logical line Line (0-based, at most the last) begins: after the line end before it.
    Place LineStart(int64_t Line, bool raw)
    {
        if (Line <= 0) return {};
        const Place p = AfterLineEnd(Line - 1, raw);
        if (p.Mass + 1 < Blocks() && p.Index >= Get(p.Mass, raw).Size) return {p.Mass + 1, 0};
        return p;
    }

    // Where logical line Line ends: after its line end; at the end sentinel for the last line.
    Place LineEnd(int64_t Line, bool raw)
    {
        if (Line >= c_.C_LastReturnCharY) {
            const int32_t last = Blocks() - 1;
            return {last, std::max<int64_t>(0, Get(last, raw).Size - 1)};
        }
        return AfterLineEnd(Line, raw);
    }

    // The characters of the blocks that hold lines BeginLine..EndLine, by the blocks' counts alone.
    int64_t BlockChars(int64_t BeginLine, int64_t EndLine) const
    {
        const int32_t last = Blocks() - 1;
        int32_t a = BeginLine <= 0 ? 0 : FindMassOfLineEnd(tops_, BeginLine - 1);
        int32_t b = EndLine >= c_.C_LastReturnCharY ? last : FindMassOfLineEnd(tops_, EndLine);
        if (a < 0) a = last;
        if (b < 0) b = last;
        int64_t n = 0;
        for (int32_t k = a; k <= b; ++k) n += c_.C_Lines->Get(k)->CharCount;
        return n;
    }

private:
    static bool IsLineEndUnit(uint32_t u) { return u == LEC_LF || u == LEC_CR || u == LEC_CRLF; }

    // The place after line-end code N of the document.
    Place AfterLineEnd(int64_t N, bool raw)
    {
        const int32_t k = FindMassOfLineEnd(tops_, N);
        if (k < 0) {
            const int32_t last = Blocks() - 1;
            return {last, Get(last, raw).Size};
        }
        const View v = Get(k, raw);
        int64_t left = N - tops_[size_t(k)], from = 0;
        if (found_.mass == k && found_.raw == raw && found_.n >= 0 && found_.n <= N) {
            if (found_.n == N) return {k, found_.index};
            left = N - found_.n - 1;
            from = found_.index;
        }
        int64_t at = -1;
        if (v.Bytes) {
            const uint8_t* p = v.Bytes;
            int64_t stops[256];
            for (int64_t i = from; i < v.Size && at < 0;) {
                int64_t scanned = v.Size;
                const int64_t n = CollectCtrlBytes(p, v.Size, i, 0, stops, int64_t(std::size(stops)), scanned);
                for (int64_t j = 0; j < n; ++j)
                    if (IsLineEndUnit(p[stops[j]]) && left-- == 0) {
                        at = stops[j] + 1;
                        break;
                    }
                i = scanned;
            }
        } else {
            const char16_t* p = v.Units;
            for (int64_t i = from; i < v.Size; ++i)
                if (IsLineEndUnit(p[i]) && left-- == 0) {
                    at = i + 1;
                    break;
                }
        }
        if (at >= 0) {
            found_ = {k, raw, N, at};
            return {k, at};
        }
        // The counts promise more line ends than the block holds.
        throw EReadError(GetMsg_Dir_FileName(c_.C_CurrentFileName.isEmpty() ? target_ : c_.C_CurrentFileName) +
                         QStringLiteral("\r\n\r\n作業ファイルが壊れているため、保存できません。\r\n") +
                         QStringLiteral("ブロック %1：").arg(k + 1) +
                         QStringLiteral("改行数が一致しません。"));
    }

    struct Slot {
        int32_t mass = -1;
        bool raw = false;
        QByteArray bytes;
        QString units;
        View view;
    };

    TCustomEditor* e_;
    TCommonData& c_;
    QString target_;
    TCharacterCodeType work_ = ccShift_JIS;
    std::vector<int64_t> tops_;
    // The last line end found: ranges in order look up the next ones from there.
    struct Found {
        int32_t mass = -1;
        bool raw = false;
        int64_t n = -1, index = 0;
    } found_;
    std::array<Slot, 3> slots_;
    size_t next_ = 0;
};

// A whole number as "%0.0n" writes it.
QString Grouped(int64_t v)
{
    QString s;
    ThousandFormat(static_cast<long double>(v), s);
    return s;
}

// The progress window of one save-as-lines command and the figures its ranges share. Characters
// are counted by whole blocks, as the window's maximum is, so that a range's forecast ends at its size.
struct LinesProgress {
    TEditProgressForm* form = nullptr;  // the window, when shown
    int32_t count = 0;                  // ranges in the list
    QString serial;                     // " n / m : " of the range being written
    int64_t totalChars = 0;             // characters of all valid ranges (C_TotalFileSize)
    int64_t totalLines = 0;             // lines of all valid ranges
    int64_t bytesBefore = 0, charsBefore = 0, linesBefore = 0;  // of the ranges written before
};

// The window's figures of the range being written: Bytes and Lines of it so far, Chars of its
// RangeChars done, RangeLines in all.
void ShowLinesSizes(const LinesProgress& p, int64_t Bytes, int64_t Lines, int64_t RangeLines, int64_t Chars,
                    int64_t RangeChars)
{
    TEditProgressForm& f = *p.form;
    if (!f.DoShowForm) return;
    const auto forecast = [](int64_t bytes, int64_t done, int64_t all) {
        return FileSize_KB(int64_t(std::trunc(static_cast<long double>(bytes) / done * all)));
    };
    QString tail;
    if (p.count <= 1) {
        f.ShowSaveSizeD1(Bytes, Lines, RangeLines);
        if (Chars > 0) tail = QStringLiteral(" → 予測：") + Grouped(forecast(Bytes, Chars, RangeChars));
    } else {
        f.ShowSaveSizeD2(Bytes, p.bytesBefore + Bytes, Lines, RangeLines, p.linesBefore + Lines, p.totalLines);
        if (Chars > 0)
            tail = QStringLiteral(" → 予測：") + Grouped(forecast(Bytes, Chars, RangeChars)) + QStringLiteral(" / ") +
                   Grouped(forecast(p.bytesBefore + Bytes, p.charsBefore + Chars, p.totalChars));
    }
    if (!tail.isEmpty() && f.State2_Visible) {
        f.State2LabelA->setText(f.State2LabelA->text() + tail + f.StateUnitStr2);
        f.State2LabelA->adjustSize();
    }
}

// The window's second label: the range's serial text and the name of the file being written.
void ShowLinesLabel(const LinesProgress* p, const QString& Text)
{
    if (!p || !p->form || !p->form->DoShowForm) return;
    p->form->Label2->setText(p->serial + Text);
    p->form->Label2->adjustSize();
}

// One range written beside its file (and its numbered pieces past the size limit, Counter of them)
// into Targets, which replace the files when committed; false when it failed (reported, nothing
// left behind) or the user stopped it in the progress window (Stopped; nothing left behind), and
// the whole command must end. Progress, when given, shows its figures after each block.
bool WriteLineRange(TCustomEditor* Editor, LineRangeText& text, int64_t BeginLine, int64_t EndLine,
                    const QString& FileName, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                    uint8_t CtrlCodeSet, SaveTargets& targets, int32_t& counter, int64_t& BytesDone,
                    int64_t& CharsDone, LinesProgress* Progress, bool& Stopped)
{
    Stopped = false;
    TCommonData& c = *Editor->FCommon;
    const int64_t limit = GetUseSaveFileSize(Editor);
    if (CharCode == ccAuto) CharCode = c.C_CurrentCharCode;
    const TLineEndCodeType crlfType = GetLineEndCodeTypeFrom(CharCode, LineEndCodeSet, leCRLF);
    const TLineEndCodeType crType = GetLineEndCodeTypeFrom(CharCode, LineEndCodeSet, leCR);
    const TLineEndCodeType lfType = GetLineEndCodeTypeFrom(CharCode, LineEndCodeSet, leLF);
    bool keepC0 = false, keepC1 = false;
    SetCtrlCodeInfo(CharCode, c.C_WorkFileCharCode, CtrlCodeSet, keepC1, keepC0);
    const bool unicode = IsUnicodeTarget(CharCode);
    const bool raw = text.CanWriteRaw(CharCode);
    int64_t finished = 0;
    counter = 0;
    std::vector<char16_t> buf;
    QByteArray bytes;
    // The window's measures of this range: lines written, and characters by whole blocks.
    const bool shown = Progress && Progress->form;
    const int64_t rangeChars = shown ? text.BlockChars(BeginLine, EndLine) : 0;
    const int64_t rangeLines = EndLine - BeginLine + 1;
    int64_t lines = 0, blockChars = 0;
    const auto showSizes = [&]() {
        if (shown) ShowLinesSizes(*Progress, finished + targets.Pos() + bytes.size(), lines, rangeLines, blockChars,
                                  rangeChars);
    };
    try {
        targets.Begin(FileName, false);
        SetBOM_Handle(CharCode, targets.Writer());
        ShowLinesLabel(Progress, TEditProgressForm::GetUseFileName(FileName));
        // The file goes on in a numbered piece when the next write would pass the size limit.
        auto write = [&]() {
            if (bytes.isEmpty()) return;
            if (targets.Pos() + bytes.size() > limit) {
                const QByteArray held = std::exchange(bytes, QByteArray());
                showSizes();
                bytes = held;
                finished += targets.Pos();
                targets.End();
                QString base, ext;
                PieceBase(FileName, base, ext);
                if (counter == 0) targets.Rename(0, base + QStringLiteral("#0") + ext);
                ++counter;
                const QString piece = base + u'#' + QString::number(counter) + ext;
                targets.Begin(piece, false);
                SetBOM_Handle(CharCode, targets.Writer());
                ShowLinesLabel(Progress, QStringLiteral("No.") + Grouped(counter + 1) + u' ' +
                                             TEditProgressForm::GetUseFileName(piece));
            }
            targets.Writer().Write(bytes);
            bytes.resize(0);
        };
        auto writeBuf = [&]() {
            if (unicode) bytes = UnitBytes(buf.data(), int64_t(buf.size()), IsBigEndian(CharCode));
            else EncodeUnits(CharCode, QStringView(buf.data(), qsizetype(buf.size())), bytes);
            buf.clear();
            write();
        };
        const LineRangeText::Place from = text.LineStart(BeginLine, raw);
        const LineRangeText::Place to = text.LineEnd(EndLine, raw);
        int crlfLen, crLen, lfLen;
        const char16_t* crlfText = LineEndText(crlfType, crlfLen);
        const char16_t* crText = LineEndText(crType, crLen);
        const char16_t* lfText = LineEndText(lfType, lfLen);
        // After each block: the figures, then the window advances by the block; a stop there drops
        // the range's files (true).
        const auto afterBlock = [&](int32_t k) {
            const int64_t n = c.C_Lines->Get(k)->CharCount;
            blockChars += n;
            if (!shown) return false;
            if (k == to.Mass) lines = rangeLines;  // the last line too, when the text ends without a line end
            showSizes();
            ShowProgress(true, Progress->form, Stopped, n);
            if (!Stopped) return false;
            targets.Discard();
            return true;
        };
        for (int32_t k = from.Mass; k <= to.Mass && k < text.Blocks(); ++k) {
            const LineRangeText::View v = text.Get(k, raw);
            const int64_t first = k == from.Mass ? from.Index : 0;
            int64_t last = k == to.Mass ? to.Index : v.Size;
            if (k == text.Blocks() - 1) last = std::min(last, v.Size - 1);  // never the end sentinel
            if (raw) {
                // The swap bytes as they stand but for the line-end codes; runs between control
                // bytes are copied whole.
                const uint8_t* p = v.Bytes;
                int64_t used = bytes.size();
                bytes.resize(used + (last - first) * 2 + 8);
                char* out = bytes.data();
                // With C1 codes dropped the first byte of one is a stop too: C2 of C2 80..C2 9F in
                // UTF-8, a lone 80 in Shift_JIS.
                const uint8_t extra = keepC1 ? 0 : text.Utf8Work() ? 0xC2 : 0x80;
                int64_t stops[256];
                int64_t i = first;
                while (i < last) {
                    int64_t scanned = last;
                    const int64_t n = CollectCtrlBytes(p, last, i, extra, stops, int64_t(std::size(stops)), scanned);
                    for (int64_t j = 0; j < n; ++j) {
                        const int64_t s = stops[j];
                        if (s < i) continue;  // taken with the byte before it
                        const uint8_t b = p[s];
                        int64_t skip = 0;     // bytes dropped from s on
                        if (b == 0x7F || b == 0x0D || b == 0x0A) {
                            skip = 1;
                        } else if (b < 0x20) {
                            if (b != 0x09 && !keepC0) skip = 1;
                        } else if (b == 0xC2) {
                            if (s + 1 < last && p[s + 1] >= 0x80 && p[s + 1] <= 0x9F) skip = 2;
                        } else if (b == 0x80) {
                            if (!IsSjisTrail(p, s)) skip = 1;
                        }
                        if (skip == 0) continue;
                        std::memcpy(out + used, p + i, size_t(s - i));
                        used += s - i;
                        if (b == 0x7F || b == 0x0D || b == 0x0A) {
                            const char16_t* t = b == 0x7F ? crlfText : b == 0x0D ? crText : lfText;
                            const int len = b == 0x7F ? crlfLen : b == 0x0D ? crLen : lfLen;
                            for (int q = 0; q < len; ++q) out[used++] = char(t[q]);
                            ++lines;
                        }
                        i = s + skip;
                    }
                    if (scanned < i) scanned = i;
                    std::memcpy(out + used, p + i, size_t(scanned - i));
                    used += scanned - i;
                    i = scanned;
                }
                bytes.resize(used);
                if (bytes.size() >= plat::Tuned().SaveLinesBufferUnits || k == to.Mass) write();
                if (afterBlock(k)) return false;
                continue;
            }
            const char16_t* s = v.Units;
            for (int64_t i = first; i < last; ++i) {
                const char16_t u = s[i];
                if (u == LEC_LF || u == LEC_CR || u == LEC_CRLF) {
                    const char16_t* t = u == LEC_CRLF ? crlfText : u == LEC_CR ? crText : lfText;
                    const int len = u == LEC_CRLF ? crlfLen : u == LEC_CR ? crLen : lfLen;
                    buf.insert(buf.end(), t, t + len);
                    ++lines;
                } else if (!((u < 0x20 && u != 0x09 && !keepC0) || (u >= 0x80 && u <= 0x9F && !keepC1))) {
                    buf.push_back(u);
                }
                if (int64_t(buf.size()) >= plat::Tuned().SaveLinesBufferUnits - 2) writeBuf();
            }
            writeBuf();
            if (afterBlock(k)) return false;
        }
        write();
        showSizes();
        BytesDone += finished + targets.Pos();
        targets.End();
    } catch (const std::exception& e) {
        ReportSaveError(Editor, QStringLiteral("SaveAsFileLines"), e);
        targets.Discard();
        return false;
    }
    CharsDone += blockChars;
    return true;
}

// Puts a written range in place of its files; false when that failed (reported, its files kept).
bool CommitLineRange(TCustomEditor* Editor, SaveTargets& targets, const QString& FileName, int32_t counter)
{
    try {
        targets.Commit();
        // Pieces replace an earlier set of the same name; the rest of that set goes only now.
        if (counter > 0) DeleteOldPieces(FileName, targets.Names());
    } catch (const std::exception& e) {
        ReportSaveError(Editor, QStringLiteral("SaveAsFileLines"), e);
        targets.Discard();
        return false;
    }
    return true;
}

// Whether a range's target may be written now (a read-only one is named).
bool RangeTargetFree(TCustomEditor* Editor, const QString& FileName)
{
    if (Editor->IsDiskFileUsing(FileName)) return false;
    if (Editor->FCommon->C_Lines->Count() == 0) return false;
    if (plat::IsReadOnlyFile(FileName)) {
        ShowReadOnly(Editor, FileName);
        return false;
    }
    return true;
}

// Writes one range unless its target may not be written now; Stop when the command must end.
void SaveOneRange(TCustomEditor* Editor, LineRangeText& text, int64_t BeginLine, int64_t EndLine,
                  int64_t& LinesDone, int64_t& BytesDone, int64_t& CharsDone, const QString& FileName,
                  TCharacterCodeType CharCode, int32_t LineEndCodeSet, uint8_t CtrlCodeSet, bool& Stop)
{
    Stop = false;
    if (!RangeTargetFree(Editor, FileName)) return;
    SaveTargets targets(Editor, false);
    int32_t counter = 0;
    bool stopped = false;
    if (!WriteLineRange(Editor, text, BeginLine, EndLine, FileName, CharCode, LineEndCodeSet, CtrlCodeSet, targets,
                        counter, BytesDone, CharsDone, nullptr, stopped) ||
        !CommitLineRange(Editor, targets, FileName, counter)) {
        Stop = true;
        return;
    }
    LinesDone += EndLine - BeginLine + 1;
}

}  // namespace

bool SaveAsLines(TCustomEditor* Editor, std::vector<TSaveAsLinesInfo>& List)
{
    if (!Editor || !Editor->FCommon || !Editor->FCommon->C_Lines || List.empty()) return false;
    TCommonData& c = *Editor->FCommon;
    // The document's state files first, so that its work files stand for it while the ranges are written.
    SaveListInfo(Editor);
    Editor->SetCurLineToStrMass();
    if (c.C_Lines->Count() == 0) return false;
    const int64_t last = c.C_LastReturnCharY;
    std::vector<bool> valid(List.size(), false);
    int64_t totalChars = 0, totalLines = 0;
    LineRangeText text(Editor, c.C_CurrentFileName);
    for (size_t i = 0; i < List.size(); ++i) {
        TSaveAsLinesInfo& r = List[i];
        if (!(r.BeginLine <= last || r.EndLine <= last)) continue;
        valid[i] = true;
        if (r.EndLine < r.BeginLine) std::swap(r.BeginLine, r.EndLine);
        if (r.BeginLine <= last && last < r.EndLine) r.EndLine = last;
        // The size of the work, by the blocks' counts (the progress window's measure).
        totalChars += text.BlockChars(r.BeginLine, r.EndLine);
        totalLines += r.EndLine - r.BeginLine + 1;
    }
    c.C_TotalFileSize = totalChars;
    SaveScope scope;
    if (totalChars > plat::Tuned().SaveProgressChars && Create_Progress(scope.form, QStringLiteral("SaveAsLines"))) {
        // A result list's ranges are saved without its name and undo state, and may always be stopped.
        const bool list = c.C_EditorClass == ecDiskSearchList;
        scope.form->StartProgress(Editor->GetEditControl(), list ? QString() : c.C_CurrentFileName, QString(),
                                  totalChars, 0, true, list || Editor->CouldUndo(),
                                  list ? fpSaveAsDiskSearchListLines : fpSaveAsLines,
                                  list ? 0 : uint8_t(Editor->GetUndoType()));
        scope.shown = true;
    }
    LinesProgress progress;
    progress.form = scope.shown ? scope.form : nullptr;
    progress.count = int32_t(List.size());
    progress.totalChars = totalChars;
    progress.totalLines = totalLines;
    int64_t linesDone = 0, bytesDone = 0, charsDone = 0;
    bool stop = false, all = true;
    // The ranges written so far, put in place of their files once every one was written (each
    // made durable first).
    struct Written {
        std::unique_ptr<SaveTargets> targets;
        const TSaveAsLinesInfo* range;
        int32_t counter;
    };
    std::vector<Written> written;
    QSet<QString> swept;
    for (size_t i = 0; i < List.size(); ++i) {
        if (!valid[i]) continue;
        if (stop) {
            all = false;
            break;
        }
        const TSaveAsLinesInfo& r = List[i];
        if (!RangeTargetFree(Editor, r.FileName)) {
            all = false;
        } else {
            auto targets = std::make_unique<SaveTargets>(Editor, false);
            targets->DeferDurability();
            targets->ShareSweptFolders(&swept);
            int32_t counter = 0;
            if (progress.form)
                progress.serial = TEditProgressForm::GetSerialNumber(int64_t(i) + 1, int64_t(List.size()));
            progress.bytesBefore = bytesDone;
            progress.charsBefore = charsDone;
            bool stopped = false;
            if (WriteLineRange(Editor, text, r.BeginLine, r.EndLine, r.FileName,
                               GetCharCodeFromIndex(r.CharCodeIndex, true), r.LineEndCodeSet, r.CtrlCodeSet,
                               *targets, counter, bytesDone, charsDone, &progress, stopped)) {
                written.push_back({std::move(targets), &r, counter});
                progress.linesBefore += r.EndLine - r.BeginLine + 1;
            } else {
                stop = true, all = false;
            }
        }
        if (scope.shown && scope.form && !scope.form->Result) stop = true;
    }
    // The files written reach the disk together; when the disk fails none replaces its target.
    try {
        for (Written& w : written) w.targets->MakeDurable();
    } catch (const std::exception& e) {
        ReportSaveError(Editor, QStringLiteral("SaveAsLines"), e);
        return false;
    }
    // A range adds its lines only when its file was written whole and put in place.
    for (Written& w : written) {
        if (CommitLineRange(Editor, *w.targets, w.range->FileName, w.counter))
            linesDone += w.range->EndLine - w.range->BeginLine + 1;
        else
            all = false;
    }
    return all;
}

void SaveAsFileLines(TCustomEditor* Editor, int32_t, int32_t, int64_t BeginLine, int64_t EndLine, int64_t,
                     int64_t& LinesDone, int64_t& BytesDone, int64_t& CharsDone, const QString&,
                     const QString& FileName, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                     uint8_t CtrlCodeSet, bool& Stop)
{
    Stop = false;
    Editor->SetCurLineToStrMass();
    if (Editor->FCommon->C_Lines->Count() == 0) return;
    LineRangeText text(Editor, FileName);
    SaveOneRange(Editor, text, BeginLine, EndLine, LinesDone, BytesDone, CharsDone, FileName, CharCode,
                 LineEndCodeSet, CtrlCodeSet, Stop);
}

// ---------------------------------------------------------------- selections

namespace {

// One selection save: where its text goes (numbered pieces of a file, or an open journal file) and
// the pending text.
class SelectionSave {
public:
    SelectionSave(TCustomEditor* e, TCharacterCodeType code, uint8_t ctrl, const QString& fileName, QFile** fileRec,
                  int64_t limit, bool more, bool divided, bool oneFile, TFileType kind)
        : e_(e), c_(*e->FCommon), code_(code), fileName_(fileName), fileRec_(fileRec), limit_(limit), more_(more),
          divided_(divided), oneFile_(oneFile), kind_(kind),
          targets_(e, kind >= ftSelectDrop && kind <= ftMemoFileDSL)
    {
        SetCtrlCodeInfo(code, c_.C_WorkFileCharCode, ctrl, keepC1_, keepC0_);
        unicode_ = IsUnicodeTarget(code);
        crlfAs7F_ = c_.C_DoChange_CRLF_Set.Contains(crlfSave_Use_7F);
    }

    // Opens the target; false when there is nothing to write to.
    bool Open()
    {
        if (fileRec_) {
            QFile* f = *fileRec_;
            if (!f || !f->isOpen()) return false;
            pos_ = f->size();
            f->seek(pos_);
            return true;
        }
        QString name = fileName_;
        if (more_ && (kind_ == ftPlane ? divided_ : (kind_ >= ftWork && kind_ <= ftMemoFileDSL))) {
            QString plain;
            GetFileNameWithOutNum(fileName_, plain);
            if (!plain.isEmpty()) fileName_ = plain;
            name = fileName_;
            int32_t lastIndex = -1;
            CalcLastWorkFileName(name, lastIndex);
            number_ = lastIndex;
        }
        if (name.isEmpty()) return false;
        if (more_ && number_ >= 0) CalcTotalWorkFileSize(fileName_, existing_);
        else if (more_) existing_ = QFileInfo(name).size();
        name_ = name;
        targets_.Begin(name, more_);
        if (!more_) SetBOM_Handle(code_, targets_.Writer());
        pos_ = targets_.Pos();
        return true;
    }

    // The name the progress window shows for the target.
    QString ShownName() const { return kind_ == ftSelectDrop ? QStringLiteral("Select_Drag_DropFile") : name_; }
    // Starts the progress window of a selection of Chars characters in Lines lines (rows of a box),
    // kind by the target, and shows the first piece's number text.
    void StartProgress(SaveScope& scope, bool box, int64_t chars, int64_t lines)
    {
        if (!Create_Progress(scope.form, box ? QStringLiteral("SaveAsFileSelBox") : QStringLiteral("SaveAsFileSelSerial")))
            return;
        const bool list = kind_ == ftCommonWorkDSL || kind_ == ftMemoFileDSL || kind_ == ftDiskSearch;
        scope.form->StartProgress(e_->GetEditControl(), list ? QStringLiteral(" ディスク検索リスト") : c_.C_CurrentFileName,
                                  ShownName(), chars, 0, true, list || e_->CouldUndo(), ProgressKind(box),
                                  list ? 0 : uint8_t(e_->GetUndoType()));
        scope.shown = true;
        form_ = scope.form;
        box_ = box;
        total_ = chars;
        totalLines_ = lines;
        if (!oneFile_) {
            numberText_ = TEditProgressForm::GetNumberFileName(more_, shownNumber_, LimitKb(), ShownName());
            ShowLabel2(numberText_);
        }
    }
    // Counts a line end (or a row) written or left out; Chars characters of the selection taken.
    void CountLine() { ++lines_; }
    void CountChars(int64_t Chars) { done_ += Chars; }
    // A box row of Chars characters appended.
    void CountRow(int64_t Chars)
    {
        boxChars_ += Chars;
        ++rowsDone_;
    }
    // After each block: the sizes, then the window advances by Step; true when the user stopped.
    bool AfterBlock(int64_t Step)
    {
        if (!form_) return false;
        ShowSizes();
        if (box_ && rowsDone_ > 0 && form_->DoShowForm) {
            const int64_t forecast =
                std::min(total_, int64_t(std::trunc(static_cast<long double>(boxChars_) / rowsDone_ * totalLines_)));
            form_->MaxStrA = QStringLiteral(" ： 箱型選択 ： ") + Grouped(boxChars_) + QStringLiteral(" → 予測：") +
                             Grouped(forecast) + QStringLiteral(" 個");
        }
        bool stopped = false;
        ShowProgress(true, form_, stopped, Step);
        return stopped;
    }
    // After a stop: the text of the file record stays where it is; of files, the pieces written
    // whole whose names held no file stay, and nothing replaces a file.
    void Stopped()
    {
        if (fileRec_) return;
        targets_.CommitNew();
    }

    void AppendUnit(char16_t u) { buf_.push_back(u); }
    void AppendUnits(const char16_t* p, int64_t n) { buf_.insert(buf_.end(), p, p + n); }
    // Bytes already in the target code, after every unit appended before them.
    void AppendBytes(const uint8_t* p, int64_t n)
    {
        Convert();
        bytes_.append(reinterpret_cast<const char*>(p), qsizetype(n));
    }
    void AppendLineEnd(TLineEndCodeType t, bool asBytes = false)
    {
        if (asBytes) Convert();
        if (t == leCRLF && crlfAs7F_) {
            if (asBytes) bytes_.append(char(LEC_CRLF));
            else buf_.push_back(LEC_CRLF);
            return;
        }
        int len;
        const char16_t* p = LineEndText(t, len);
        if (!asBytes) {
            buf_.insert(buf_.end(), p, p + len);
            return;
        }
        for (int j = 0; j < len; ++j) bytes_.append(char(p[j]));
    }
    bool KeepsC0() const { return keepC0_; }
    bool KeepsC1() const { return keepC1_; }
    bool Keeps(char16_t u) const
    {
        if (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D && !keepC0_) return false;
        if (u >= 0x80 && u <= 0x9F && !keepC1_) return false;
        return true;
    }

    // After a line end or row: a new piece when the pending text would pass the limit; a write
    // when the buffer is full or Force.
    void Check(bool force)
    {
        Convert();
        const int64_t pending = PendingBytes();
        if (pos_ + pending > limit_ && !fileRec_ && pending > 0) {
            NewPiece();
            WritePending();
        } else if (force || pending > plat::Tuned().SaveSelBufferUnits) {
            WritePending();
        }
    }
    // The units written, without the byte-order mark.
    int64_t Written() const { return written_; }
    // The pending text of a box save after a stop is not written.
    void DropPending()
    {
        buf_.clear();
        bytes_.resize(0);
    }
    // Makes the files the targets'; old pieces of a new set go after the new ones exist.
    void Finish()
    {
        Convert();
        WritePending();
        if (fileRec_) return;
        targets_.Commit();
        if (!more_ && number_ >= 0) DeleteOldPieces(fileName_, targets_.Names());
    }
    void Discard() { targets_.Discard(); }

private:
    void Convert()
    {
        if (unicode_ || buf_.empty()) return;
        QByteArray b;
        EncodeUnits(code_, QStringView(buf_.data(), qsizetype(buf_.size())), b);
        bytes_.append(b);
        buf_.clear();
    }
    int64_t PendingBytes() const { return unicode_ ? int64_t(buf_.size()) * 2 : bytes_.size(); }
    void WritePending()
    {
        if (unicode_) {
            if (buf_.empty()) return;
            const int64_t n = int64_t(buf_.size());
            if (fileRec_) {
                QString s(reinterpret_cast<const QChar*>(buf_.data()), qsizetype(n));
                if (IsBigEndian(code_)) ChangeUnicode_LE_BE(s, 1, int32_t(n));
                int64_t count = n;
                Write_WideChar(e_, *fileRec_, s, pos_, count);
            } else {
                targets_.Writer().Write(UnitBytes(buf_.data(), n, IsBigEndian(code_)));
                pos_ = targets_.Pos();
            }
            written_ += n;
            writtenBytes_ += n * 2;
            buf_.clear();
        } else {
            if (bytes_.isEmpty()) return;
            if (fileRec_) {
                int64_t count = bytes_.size();
                Write_AnsiChar(e_, *fileRec_, bytes_, pos_, count);
            } else {
                targets_.Writer().Write(bytes_);
                pos_ = targets_.Pos();
            }
            written_ += bytes_.size();
            writtenBytes_ += bytes_.size();
            bytes_.resize(0);  // keeps its memory
        }
    }
    void NewPiece()
    {
        ShowSizes();
        targets_.End();
        number_ = std::max(0, number_ + 1);
        if (kind_ == ftPlane && number_ == 0) {
            targets_.Rename(0, SerialPieceName(fileName_, 0));
            number_ = 1;
        }
        name_ = SerialPieceName(fileName_, number_);
        targets_.Begin(name_, false);
        SetBOM_Handle(code_, targets_.Writer());
        pos_ = targets_.Pos();
        ++shownNumber_;
        if (form_ && !oneFile_) {
            numberText_ = TEditProgressForm::GetNumberFileName(more_, shownNumber_, LimitKb(), ShownName());
            ShowLabel2(lastText_.isEmpty() ? numberText_ : numberText_ + lastText_);
        }
        ShowSizes();
    }

    TEditProgress ProgressKind(bool box) const
    {
        switch (kind_) {
        case ftSelectDrop: return box ? fpSaveAsFileSelBox : fpSaveAsFileSelSerial;
        case ftWork:
            return box ? (more_ ? fpSaveAsWorkFileSelBoxMore : fpSaveAsWorkFileSelBox)
                       : (more_ ? fpSaveAsWorkFileSelSerialMore : fpSaveAsWorkFileSelSerial);
        case ftCommonWork:
            return box ? (more_ ? fpSaveAsCommonWorkFileSelBoxMore : fpSaveAsCommonWorkFileSelBox)
                       : (more_ ? fpSaveAsCommonWorkFileSelSerialMore : fpSaveAsCommonWorkFileSelSerial);
        case ftCommonWorkDSL:
            return box ? (more_ ? fpSaveAsCommonWorkFileSelBoxMoreDSL : fpSaveAsCommonWorkFileSelBoxDSL)
                       : (more_ ? fpSaveAsCommonWorkFileSelSerialMoreDSL : fpSaveAsCommonWorkFileSelSerialDSL);
        case ftMemoFile: return box ? fpSaveAsMemoFileSelBox : fpSaveAsMemoFileSelSerial;
        case ftMemoFileDSL: return box ? fpSaveAsMemoFileSelBoxDSL : fpSaveAsMemoFileSelSerialDSL;
        case ftDiskSearch:
            return box ? (more_ ? fpSaveAsDiskSearchListSelBoxMore : fpSaveAsDiskSearchListSelBox)
                       : (more_ ? fpSaveAsDiskSearchListSelSerialMore : fpSaveAsDiskSearchListSelSerial);
        default:
            return box ? (more_ ? fpSaveAsFileSelBoxMore : fpSaveAsFileSelBox)
                       : (more_ ? fpSaveAsFileSelSerialMore : fpSaveAsFileSelSerial);
        }
    }

    // The piece limit in kilobytes (a limit near the largest number has no room to round up).
    int64_t LimitKb() const { return limit_ / 1024 + (limit_ % 1024 != 0); }

    void ShowLabel2(const QString& Text)
    {
        if (!form_ || !form_->DoShowForm) return;
        form_->Label2->setText(Text);
        form_->Label2->adjustSize();
    }

    // The written and total sizes and lines, and the forecast of what the save will have written.
    void ShowSizes()
    {
        if (!form_ || !form_->DoShowForm) return;
        TEditProgressForm& f = *form_;
        // Text held for the next write counts as written.
        Convert();
        const int64_t held = PendingBytes();
        const int64_t w = writtenBytes_ + held;
        f.ShowSaveSizeC(more_ || !oneFile_, w, pos_ + held, existing_ + w, lines_, totalLines_);
        if ((box_ ? rowsDone_ : done_) <= 0 || !f.State2_Visible) return;
        // A box's output grows with its rows, a stream's with its characters.
        const long double whole = box_ ? static_cast<long double>(w) / rowsDone_ * totalLines_
                                       : static_cast<long double>(w) / done_ * total_;
        QString tail;
        if (oneFile_) {
            const int64_t kb = FileSize_KB(int64_t(std::trunc(whole)));
            tail = QStringLiteral(" → 予測：") + Grouped(kb);
            if (more_) tail += QStringLiteral(" / ") + Grouped(kb + FileSize_KB(existing_));
        } else {
            if (lastText_.isEmpty() && w > 1000) {
                // The number of the last piece, once, from the first kilobyte written.
                const int64_t more = limit_ > 0 ? int64_t(std::ceil((whole - w) / limit_)) : 0;
                lastText_ = QStringLiteral("  : 最終：No.") + Grouped(std::max<int64_t>(shownNumber_, shownNumber_ - 1 + more));
                ShowLabel2(numberText_ + lastText_);
            }
            const int64_t kb = FileSize_KB(int64_t(std::trunc(whole)) + (more_ ? existing_ : 0));
            const int64_t limitKb = LimitKb();
            tail = kb > limitKb ? QStringLiteral(" → 最大：") + Grouped(limitKb) + QStringLiteral(" / 予測：") + Grouped(kb)
                                : QStringLiteral(" → 予測：") + Grouped(kb);
        }
        f.State2LabelA->setText(f.State2LabelA->text() + tail + f.StateUnitStr2);
        f.State2LabelA->adjustSize();
    }

    TCustomEditor* e_;
    TCommonData& c_;
    TCharacterCodeType code_;
    QString fileName_;
    QFile** fileRec_;
    int64_t limit_;
    bool more_, divided_;
    bool oneFile_;
    TFileType kind_;
    SaveTargets targets_;
    bool keepC0_ = false, keepC1_ = false, unicode_ = false, crlfAs7F_ = false;
    std::vector<char16_t> buf_;
    QByteArray bytes_;
    int64_t pos_ = 0, written_ = 0, writtenBytes_ = 0, existing_ = 0;
    int32_t number_ = -1;
    QString name_;  // the file being written
    // The progress window (none while it is not shown) and its figures.
    TEditProgressForm* form_ = nullptr;
    bool box_ = false;
    int64_t total_ = 0, totalLines_ = 0, done_ = 0, lines_ = 0, boxChars_ = 0, rowsDone_ = 0;
    int32_t shownNumber_ = 1;
    QString numberText_, lastText_;
};

// The common start of the two selection saves: false when nothing is to be written.
bool SelectionStart(TCustomEditor* e, const QString& fileName, QFile** fileRec, bool& more,
                    TCharacterCodeType& code)
{
    if (!fileRec && e->IsDiskFileUsing(fileName)) return false;
    TCommonData& c = *e->FCommon;
    e->SetCurLineToStrMass();
    if (!c.C_Lines || c.C_Lines->Count() == 0) return false;
    if (!fileRec && plat::IsReadOnlyFile(fileName)) {
        ShowReadOnly(e, fileName);
        return false;
    }
    if (!fileRec && !QFileInfo(fileName).isFile()) more = false;
    if (code == ccAuto) code = c.C_CurrentCharCode;
    return true;
}

// Restores the selection order on every exit.
struct SelectScope {
    TCustomEditor* e;
    explicit SelectScope(TCustomEditor* editor) : e(editor) { e->ResetSelectInfo(); }
    ~SelectScope() { e->RestoreSelectInfo(); }
};

}  // namespace

namespace {

// The byte where unit Units of a block's stored bytes p[0..n) begins (a four-byte UTF-8 character
// is two units), counted as the block's character count counts; -1 inside such a character.
int64_t ByteOfUnit(const uint8_t* p, int64_t n, int64_t units, bool utf8)
{
    int64_t i = 0;
    while (units > 0 && i < n) {
        if (utf8) {
            const int len = std::max(1, plat::Utf8CharLen(p + i, n - i));
            if (len == 4 && units == 1) return -1;
            units -= len == 4 ? 2 : 1;
            i += len;
        } else {
            i += plat::IsSjisLeadByte(p[i]) && i + 1 < n && plat::IsSjisTrailByte(p[i + 1]) ? 2 : 1;
            --units;
        }
    }
    return i;
}

// The pass of a stream selection over the text of its blocks: line ends in the target's set (a
// line end right after another dropped when the delete-only set names it), control codes dropped
// by the save's rule, and the end sentinel ending the text.
class SelectionPass {
public:
    SelectionPass(SelectionSave& save, TCharacterCodeType code, int32_t lineEndCodeSet)
        : save_(save), deleteOnly_(EditorsDatas().DeleteReturnOnlySet)
    {
        crlf_ = GetLineEndCodeTypeFrom(code, lineEndCodeSet, leCRLF);
        cr_ = GetLineEndCodeTypeFrom(code, lineEndCodeSet, leCR);
        lf_ = GetLineEndCodeTypeFrom(code, lineEndCodeSet, leLF);
    }
    bool Ended() const { return ended_; }

    // Units p[from..to) of a block.
    void Units(const char16_t* p, int64_t from, int64_t to)
    {
        afterLineEnd_ = true;
        int64_t run = from;
        for (int64_t i = from; i < to; ++i) {
            const char16_t u = p[i];
            if (u >= 0x20 && u != LEC_CRLF && (u < 0x80 || u > 0x9F) && u != EOF_CHAR) continue;
            if (i > run) {
                save_.AppendUnits(p + run, i - run);
                afterLineEnd_ = false;
            }
            run = i + 1;
            if (u == LEC_LF || u == LEC_CR || u == LEC_CRLF) {
                LineEnd(u, false);
            } else if (u == EOF_CHAR) {
                ended_ = true;
                return;
            } else {
                afterLineEnd_ = false;
                if (save_.Keeps(u)) save_.AppendUnit(u);
            }
        }
        if (to > run) {
            save_.AppendUnits(p + run, to - run);
            afterLineEnd_ = false;
        }
    }

    // Stored bytes p[from..to) of a block of n bytes in the target's own code: runs between the
    // bytes that need an action are copied as they stand. Only a byte below 0x20 or 0x7F needs one
    // (neither is ever a trail byte) and, with C1 codes dropped, the first byte of a C1 code: C2 of
    // C2 80..C2 9F in UTF-8, a lone 80 in Shift_JIS.
    void Bytes(const uint8_t* p, int64_t n, int64_t from, int64_t to, bool lastBlock, bool utf8)
    {
        afterLineEnd_ = true;
        const bool keepC0 = save_.KeepsC0();
        const uint8_t extra = save_.KeepsC1() ? 0 : utf8 ? 0xC2 : 0x80;
        int64_t stops[256];
        int64_t i = from;
        while (i < to) {
            int64_t scanned = to;
            const int64_t count = CollectCtrlBytes(p, to, i, extra, stops, int64_t(std::size(stops)), scanned);
            for (int64_t j = 0; j < count; ++j) {
                const int64_t s = stops[j];
                if (s < i) continue;  // dropped with the byte before it
                const uint8_t b = p[s];
                const bool lineEnd = b == 0x0A || b == 0x0D || b == 0x7F;
                const bool sentinel = b == 0x1A && lastBlock && s == n - 1;
                int64_t skip = 1;
                if (b == 0xC2 && extra) {
                    if (!(s + 1 < to && p[s + 1] >= 0x80 && p[s + 1] <= 0x9F)) continue;
                    skip = 2;
                } else if (b == 0x80 && extra) {
                    if (IsSjisTrail(p, s)) continue;
                } else if (!lineEnd && !sentinel && (b == 0x09 || keepC0)) {
                    continue;
                }
                Run(p, i, s);
                i = s + skip;
                if (lineEnd) {
                    LineEnd(b, true);
                } else if (sentinel) {
                    ended_ = true;
                    return;
                } else {
                    afterLineEnd_ = false;  // a control code dropped
                }
            }
            if (scanned < i) scanned = i;
            Run(p, i, scanned);
            i = scanned;
        }
    }

private:
    void Run(const uint8_t* p, int64_t from, int64_t to)
    {
        if (to <= from) return;
        save_.AppendBytes(p + from, to - from);
        afterLineEnd_ = false;
    }
    void LineEnd(char16_t u, bool asBytes)
    {
        const uint8_t bit = u == LEC_LF ? 4 : u == LEC_CR ? 2 : 1;
        save_.CountLine();
        if (!(afterLineEnd_ && (deleteOnly_ & bit))) {
            save_.AppendLineEnd(u == LEC_CRLF ? crlf_ : u == LEC_CR ? cr_ : lf_, asBytes);
            save_.Check(false);
        }
        afterLineEnd_ = true;
    }

    SelectionSave& save_;
    uint8_t deleteOnly_;
    TLineEndCodeType crlf_ = leCRLF, cr_ = leCR, lf_ = leLF;
    bool afterLineEnd_ = true, ended_ = false;
};

}  // namespace

int64_t SaveAsFileSelSerial(TCustomEditor* Editor, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                            uint8_t CtrlCodeSet, const QString& FileName, QFile** FileRec, int64_t Limit, bool More,
                            bool Divided, bool SaveOneFile, TFileType Kind)
{
    if (!Editor || !Editor->FCommon) return 0;
    if (!SelectionStart(Editor, FileName, FileRec, More, CharCode)) return 0;
    TCommonData& c = *Editor->FCommon;
    SelectionSave save(Editor, CharCode, CtrlCodeSet, FileName, FileRec, Limit, More, Divided, SaveOneFile, Kind);
    try {
        if (!save.Open()) return 0;
        SelectScope sel(Editor);
        const int64_t total = (c.C_SelStopCharIndex - c.C_SelStopOverCharX) - (c.C_SelStartCharIndex - c.C_SelStartOverCharX);
        SaveScope scope;
        if (total > plat::Tuned().SaveProgressChars)
            save.StartProgress(scope, false, total, c.C_SelStopReturnCharY - c.C_SelStartReturnCharY + 1);
        // A target in the byte work code takes the stored bytes as they stand but for line ends and
        // dropped control codes; other targets take the blocks' text.
        LineRangeText text(Editor, FileName);
        const bool raw = text.CanWriteRaw(CharCode);
        SelectionPass pass(save, CharCode, LineEndCodeSet);
        bool stopped = false;
        QByteArray piece;
        const int32_t blocks = c.C_Lines->Count();
        for (int32_t k = c.C_SelStartMassIndex; k <= c.C_SelStopMassIndex && k < blocks && !pass.Ended(); ++k) {
            PStrMass m = c.C_Lines->Get(k);
            const int32_t first =
                k == c.C_SelStartMassIndex ? c.C_SelStartMassCharIndex + c.C_SelStartCharX - c.C_SelStartOverCharX : 1;
            const int32_t last = k == c.C_SelStopMassIndex
                                     ? c.C_SelStopMassCharIndex + c.C_SelStopCharX - c.C_SelStopOverCharX - 1
                                     : m->CharCount;
            const int64_t from = std::max(1, first) - 1;  // units [from, to) of the block
            const int64_t to = std::min<int64_t>(last, m->CharCount);
            if (from < to && raw && !FileRec && from == 0 && to >= m->CharCount && StreamsMassForSave(Editor, k)) {
                // A whole block goes through a small buffer: the file being written is dropped whole
                // when a block proves damaged.
                StreamMassForSave(Editor, FileName, k, piece, [&](const uint8_t* p, int64_t n, bool last) {
                    pass.Bytes(p, n, 0, n, last && k == blocks - 1, text.Utf8Work());
                });
            } else if (from < to) {
                LineRangeText::View v = text.Get(k, raw);
                int64_t byteFrom = -1, byteTo = -1;
                if (raw) {
                    byteFrom = ByteOfUnit(v.Bytes, v.Size, from, text.Utf8Work());
                    byteTo = to >= m->CharCount ? v.Size : ByteOfUnit(v.Bytes, v.Size, to, text.Utf8Work());
                }
                if (raw && byteFrom >= 0 && byteTo >= 0) {
                    pass.Bytes(v.Bytes, v.Size, byteFrom, byteTo, k == blocks - 1, text.Utf8Work());
                } else {
                    // An end inside a four-byte character: the block's text gives its half.
                    if (raw) v = text.Get(k, false);
                    pass.Units(v.Units, from, std::min(to, v.Size));
                }
            }
            save.Check(true);
            save.CountChars(std::max<int64_t>(0, to - from));
            if (save.AfterBlock(m->CharCount)) {
                stopped = true;
                break;
            }
        }
        if (pass.Ended()) save.CountLine();
        if (stopped) {
            // The block's text is written; what the files hold whole stays, nothing is replaced.
            save.Stopped();
            return 0;
        }
        save.Finish();
        return save.Written();
    } catch (const std::exception& e) {
        save.Discard();
        ReportSaveError(Editor, QStringLiteral("SaveAsFileSelSerial"), e);
        return 0;
    }
}

int64_t SaveAsFileSelBox(TCustomEditor* Editor, TCharacterCodeType CharCode, int32_t LineEndCodeSet,
                         uint8_t CtrlCodeSet, const QString& FileName, QFile** FileRec, int64_t Limit, bool More,
                         bool Divided, bool SaveOneFile, TFileType Kind)
{
    if (!Editor || !Editor->FCommon) return 0;
    if (!SelectionStart(Editor, FileName, FileRec, More, CharCode)) return 0;
    TCommonData& c = *Editor->FCommon;
    SelectionSave save(Editor, CharCode, CtrlCodeSet, FileName, FileRec, Limit, More, Divided, SaveOneFile, Kind);
    try {
        if (!save.Open()) return 0;
        SelectScope sel(Editor);
        const int64_t total = (c.C_SelStopCharIndex - c.C_SelStopOverCharX) - (c.C_SelStartCharIndex - c.C_SelStartOverCharX);
        const int64_t rows = c.C_SelStopCharY - c.C_SelStartCharY + 1;
        SaveScope scope;
        const int64_t threshold = plat::Tuned().SaveBoxProgressUnits;
        if (total > threshold || rows > threshold) save.StartProgress(scope, true, total, rows);
        const TLineEndCodeType lineEnd = GetLineEndCodeType_Box(c.C_UseLineEndCode, CharCode, LineEndCodeSet);
        int64_t row = c.C_SelStartCharY;
        bool done = false, stopped = false;
        for (int32_t k = c.C_SelStartMassIndex; k < c.C_Lines->Count() && !done; ++k) {
            PStrMass m = c.C_Lines->Get(k);
            const bool loaded = DoLoadMassInfo(Editor, k);
            const QString& s = m->MassStr;
            const int32_t n = int32_t(s.size());
            int32_t i = k == c.C_SelStartMassIndex ? std::max(1, c.C_SelStartMassCharIndex) : 1;
            try {
                CheckMassText(Editor, FileName, k, s);
                while (i <= n && !done) {
                    // One logical line, or with word wrap one display row of it.
                    int32_t end = i;
                    while (end <= n) {
                        const char16_t u = s.at(end - 1).unicode();
                        if (u == LEC_LF || u == LEC_CR || u == LEC_CRLF || u == EOF_CHAR) break;
                        ++end;
                    }
                    int32_t rowStart = i;
                    for (;;) {
                        int32_t rowLast = end - 1;
                        if (c.C_WordWrap) {
                            bool lineEnds = false;
                            rowLast = GetWordWrapIndex(Editor, s, rowStart, end, lineEnds);
                            if (rowLast >= end) rowLast = end - 1;
                        }
                        // The box's columns as the view draws them, as the clipboard copy takes them.
                        const auto [first, last] =
                            GetBoxRowSpan(Editor, s, rowStart, rowLast, c.C_SelStartX, c.C_SelStopX);
                        if (first <= last) save.Check(false);
                        for (int32_t j = first; j <= last; ++j) {
                            const char16_t u = s.at(j - 1).unicode();
                            if (save.Keeps(u)) save.AppendUnit(u);
                        }
                        save.CountRow(std::max(0, last - first + 1));
                        save.CountLine();
                        if (row >= c.C_SelStopCharY) {
                            done = true;
                            break;
                        }
                        save.AppendLineEnd(lineEnd);
                        save.Check(false);
                        ++row;
                        if (rowLast >= end - 1) break;
                        rowStart = rowLast + 1;
                    }
                    if (end <= n && s.at(end - 1).unicode() == EOF_CHAR) done = true;
                    i = end + 1;
                }
            } catch (...) {
                if (loaded) DeleteMassInfo(Editor, m);
                throw;
            }
            if (loaded) DeleteMassInfo(Editor, m);
            if (save.AfterBlock(m->CharCount)) {
                stopped = true;
                break;
            }
        }
        if (stopped) {
            // The rows still pending are not written; what the files hold whole stays.
            save.DropPending();
            save.Stopped();
            return 0;
        }
        save.Finish();
        return save.Written();
    } catch (const std::exception& e) {
        save.Discard();
        ReportSaveError(Editor, QStringLiteral("SaveAsFileSelBox"), e);
        return 0;
    }
}

// ---------------------------------------------------------------- journal copies

int64_t SaveSerialFile(TCustomEditor* Editor, QFile*& F, int64_t Count, int64_t, bool ChangeCRLF, TSaveFileType Kind)
{
    if (!Editor || !Editor->FCommon || !F) return 0;
    TCommonData& c = *Editor->FCommon;
    const int64_t capacity = std::max<int64_t>(c.C_StrMassLength, 1048576);
    int64_t pos = F->size();
    F->seek(pos);
    SaveScope scope;
    bool done = false, stopped = false;
    if (Count > plat::Tuned().SaveProgressChars) {
        static const TEditProgress kinds[] = {fpSaveForInsert, fpSaveForOverWrite, fpSaveForDelete, fpSaveSerialFile};
        StartSaveProgress(scope, Editor, QStringLiteral("SaveSerialFile"), c.C_CurrentFileName, kinds[Kind],
                          CanStopSave(Editor), Count, QString());
    }
    const TCharacterCodeType work = c.C_WorkFileCharCode;
    std::vector<char16_t> buf;
    int64_t taken = 0, handed = 0, result = 0;
    // The window's figures: lines and bytes since the start of the journal part being written.
    int64_t lines = 0, bytes = 0;
    const auto wrote = [&](int64_t n, bool newPart) {
        bytes = newPart ? 0 : bytes + n;
        if (newPart) lines = 0;
    };
    auto write = [&]() {
        if (buf.empty()) return;
        handed += int64_t(buf.size());
        const QStringView view(buf.data(), qsizetype(buf.size()));
        if (work == ccUTF16LE_BOM) {
            int64_t n = int64_t(buf.size());
            result += n;
            wrote(n * 2, Write_WideChar(Editor, F, view.toString(), pos, n));
        } else {
            QByteArray b;
            if (work == ccUTF8) ToUTF8(view, b);
            else ToSJis(view, b);
            int64_t n = b.size();
            result += n;
            wrote(n, Write_AnsiChar(Editor, F, b, pos, n));
        }
        buf.clear();
    };
    const auto afterBlock = [&](int64_t step) {
        if (!scope.shown) return;
        scope.form->ShowSaveSizeA(bytes, lines);
        ShowProgress(true, scope.form, stopped, step);
    };
    QByteArray swap;
    for (int32_t k = c.C_CurMassIndex; k < c.C_Lines->Count() && !done && Count > 0; ++k) {
        PStrMass m = c.C_Lines->Get(k);
        // A block in a UTF-8 work code goes over as its swap file holds it.
        int64_t took = 0, units = 0;
        if (work == ccUTF8 && (k != c.C_CurMassIndex || c.C_CurMassCharIndexA <= 1) &&
            ReadSwapTextUtf8(Editor, m, Count - taken, ChangeCRLF, swap, took, units)) {
            write();
            bool newPart = false;
            const int64_t n = WriteJournalBytes(Editor, F, swap, pos, &newPart);
            result += n;
            wrote(n, newPart);
            // Line ends of the bytes as written: a CR LF pair is one.
            for (qsizetype i = 0; i < swap.size(); ++i) {
                const char b = swap.at(i);
                if (b == 0x0A || b == 0x7F || (b == 0x0D && !(i + 1 < swap.size() && swap.at(i + 1) == 0x0A))) ++lines;
            }
            handed += units;
            taken += took;
            done = taken >= Count;
            afterBlock(m->CharCount);
            if (stopped) break;
            continue;
        }
        const bool loaded = DoLoadMassInfo(Editor, k);
        const QString& s = m->MassStr;
        try {
            for (int32_t i = k == c.C_CurMassIndex ? std::max(1, c.C_CurMassCharIndexA) : 1; i <= int32_t(s.size());
                 ++i) {
                const char16_t u = s.at(i - 1).unicode();
                if (u == EOF_CHAR) {
                    ++lines;
                    write();
                    done = true;
                    break;
                }
                if (u == LEC_LF || u == LEC_CR || u == LEC_CRLF) ++lines;
                if (u == LEC_CRLF && ChangeCRLF) {
                    buf.push_back(0x0D);
                    buf.push_back(0x0A);
                } else {
                    buf.push_back(u);
                }
                if (++taken >= Count) {
                    write();
                    done = true;
                    break;
                }
                // A surrogate pair is encoded whole.
                if (int64_t(buf.size()) >= capacity - 2 && !QChar::isHighSurrogate(buf.back())) write();
            }
        } catch (...) {
            if (loaded) DeleteMassInfo(Editor, m);
            throw;
        }
        if (loaded) DeleteMassInfo(Editor, m);
        afterBlock(m->CharCount);
        if (stopped) break;
    }
    write();
    if (taken > handed) DoBeep();
    return result;
}

void GetSelectLine(TCustomEditor* Editor, int32_t MaxLen, QString& S)
{
    S.clear();
    if (!Editor || !Editor->FCommon) return;
    TCommonData& c = *Editor->FCommon;
    Editor->SetCurLineToStrMass();
    if (!c.C_Lines || c.C_Lines->Count() == 0 || c.C_SelectType == stNone || MaxLen <= 0) return;
    SelectScope sel(Editor);
    int32_t limit = MaxLen;
    bool ended = false;
    for (int32_t k = c.C_SelStartMassIndex; k <= c.C_SelStopMassIndex && k < c.C_Lines->Count() && !ended; ++k) {
        PStrMass m = c.C_Lines->Get(k);
        const bool loaded = DoLoadMassInfo(Editor, k);
        const QString& s = m->MassStr;
        const int32_t first =
            k == c.C_SelStartMassIndex ? c.C_SelStartMassCharIndex + c.C_SelStartCharX - c.C_SelStartOverCharX : 1;
        const int32_t last = k == c.C_SelStopMassIndex
                                 ? c.C_SelStopMassCharIndex + c.C_SelStopCharX - c.C_SelStopOverCharX - 1
                                 : m->CharCount;
        for (int32_t i = std::max(1, first); i <= std::min<int32_t>(last, int32_t(s.size())); ++i) {
            if (S.size() >= limit) {
                ended = true;
                break;
            }
            const char16_t u = s.at(i - 1).unicode();
            if (u == EOF_CHAR) {
                ended = true;
                break;
            }
            if (u == 0x09 || u == LEC_LF || u == LEC_CR || u == LEC_CRLF) {
                S += u'\\';
                if (S.size() == limit) ++limit;  // the pair stays whole
                S += u == 0x09 ? u't' : u'r';
            } else {
                S += QChar(u);
            }
        }
        if (loaded) DeleteMassInfo(Editor, m);
    }
}

void RemoveRecordedSaveTemporaries(const QString& InstanceDir)
{
    static const QRegularExpression re(QStringLiteral("^\\..+\\.[0-9]+-[0-9]+\\.tmp$"));
    const QDir d(InstanceDir);
    for (const QString& n : d.entryList({QStringLiteral("SaveTemp_*.txt")}, QDir::Files | QDir::Hidden)) {
        QFile record(d.filePath(n));
        if (!record.open(QIODevice::ReadOnly) || record.size() > 65536) continue;
        const QString temp = QString::fromUtf8(record.readAll());
        if (!temp.startsWith(u'/') || !re.match(QFileInfo(temp).fileName()).hasMatch()) continue;
        const QByteArray path = QFile::encodeName(temp);
        struct stat st {};
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlink(path.constData());
    }
}
