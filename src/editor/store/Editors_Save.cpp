#include "Editors_Save.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

#include "EditProgressF.h"
#include "Editors.h"
#include "Editors_Assist.h"
#include "Editors_Datas.h"
#include "Editors_TempPos.h"
#include "Editors_UndoFiles.h"
#include "Editors_Utils.h"
#include "M_CharCodes.h"
#include "M_ChangeCharCodes.h"
#include "M_FileNames.h"
#include "M_Files.h"
#include "M_Msgs.h"
#include "Mireza_Utils.h"
#include "platform/BinaryIO.h"
#include "platform/FileAttributes.h"
#include "platform/FileReader.h"
#include "platform/FileWriter.h"
#include "platform/Tuning.h"
#include "platform/WinErrors.h"

namespace {

constexpr int64_t kSaveCapacity = 2097152;       // output units between flushes of the whole-file save
constexpr int64_t kSelCapacity = 1048576;        // output units between flushes of the selection saves
constexpr int64_t kProgressChars = 1048576;      // characters a save must exceed to show progress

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
        struct stat st {};
        if (::stat(QFile::encodeName(p.target).constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) RaiseErrno(EISDIR, p.target, QStringLiteral("ファイルを作成できません。"));
            p.mode = int(st.st_mode & 07777);
        }
        static unsigned counter = 0;
        p.temp = QStringLiteral("%1/.%2.%3-%4.tmp").arg(dir, fi.fileName()).arg(::getpid()).arg(counter++);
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
            writer_.Flush();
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
        End();
        for (Piece& p : pieces_) {
            if (p.mode >= 0) ::chmod(QFile::encodeName(p.temp).constData(), mode_t(p.mode));
            if (::rename(QFile::encodeName(p.temp).constData(), QFile::encodeName(p.target).constData()) != 0)
                RaiseErrno(errno, p.target, QStringLiteral("ファイルを保存できません。"));
            p.committed = true;
        }
    }
    // Deletes the temporary files not committed.
    void Discard()
    {
        if (open_) {
            open_ = false;
            writer_ = plat::FileWriter();
            editor_->DiskFileUsing(pieces_.back().name, fuSaveEnd);
        }
        for (Piece& p : pieces_)
            if (!p.committed) ::unlink(QFile::encodeName(p.temp).constData());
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
        QString name, target, temp;
        int mode = -1;
        bool committed = false;
    };
    TCustomEditor* editor_;
    bool private_;
    std::vector<Piece> pieces_;
    plat::FileWriter writer_;
    bool open_ = false;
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
    scope.form->StartProgress(editor->GetEditControl(), name, editor->GetUndoType(), kind, canStop, true, 0, false,
                              max, fileName);
    scope.shown = true;
    return true;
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
    Text.clear();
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
    Text = f.Read(len);
}

QString SerialPieceName(const QString& FileName, int32_t Number)
{
    QString base, ext;
    PieceBase(FileName, base, ext);
    return base + u'#' + QString::number(Number) + ext;
}

void DeleteSerialNameFiles(const QString& FileName) { DeleteOldPieces(FileName, {}); }

// ---------------------------------------------------------------- whole file

namespace {

// One whole-file save: the pass over the blocks, the pending buffer and the pieces.
class WholeSave {
public:
    WholeSave(TCustomEditor* e, TCharacterCodeType code, int32_t set, uint8_t ctrl, const QString& fileName,
              int64_t limit, bool divided, SaveScope& scope)
        : e_(e), c_(*e->FCommon), code_(code), fileName_(fileName), limit_(limit), divided_(divided),
          targets_(e, false), scope_(scope)
    {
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
        const TCharacterCodeType work = c_.C_WorkFileCharCode;
        if (work != ccUTF16LE_BOM && work != ccShift_JIS && work != ccUTF8) return false;
        unicodeWork_ = work == ccUTF16LE_BOM;
        srcCodePage_ = work == ccUTF8 ? CP_UTF8 : CP_SHIFT_JIS;
        if (!StartPiece()) return false;
        for (int32_t k = 0; k < c_.C_Lines->Count() && !ended_; ++k) {
            PStrMass m = c_.C_Lines->Get(k);
            if (unicodeWork_) {
                const bool loaded = DoLoadMassStr(e_, k);
                try {
                    PassUnicode(m->MassStr);
                } catch (...) {
                    if (loaded) DeleteMassInfo(e_, m);
                    throw;
                }
                if (loaded) DeleteMassInfo(e_, m);
            } else {
                if (m->MassInfo & MI_BIT(miChanged)) SaveMassInfo(e_, m, true, true);
                if (m->MassInfo & MI_BIT(miChanged)) {
                    // The block could not be written to its swap file: its resident text is saved.
                    QByteArray bytes;
                    const bool sentinel = m->MassStr.endsWith(QChar(EOF_CHAR));
                    const QStringView body = sentinel ? QStringView(m->MassStr).chopped(1) : QStringView(m->MassStr);
                    if (work == ccUTF8) ToUTF8(body, bytes);
                    else ToSJis(body, bytes);
                    if (sentinel) bytes.append(char(0x1A));
                    PassBytes(bytes, k == c_.C_Lines->Count() - 1);
                } else {
                    QByteArray bytes;
                    GetMassAnsiString(e_, m, bytes);
                    PassBytes(bytes, k == c_.C_Lines->Count() - 1);
                }
            }
            doneChars_ += m->CharCount;
            if (scope_.shown) {
                bool stop = false;
                ShowProgress(true, scope_.form, stop, m->CharCount);
                if (stop) return false;
            }
        }
        if (!ended_) EndOfText();
        targets_.Commit();
        if (divided_) DeleteOldPieces(fileName_, targets_.Names());
        return true;
    }

private:
    QString PieceName(int32_t index) const { return SerialPieceName(fileName_, index); }

    bool StartPiece()
    {
        targets_.End();
        const bool first = targets_.Count() == 0;
        const QString name = divided_ || !first ? PieceName(targets_.Count()) : fileName_;
        targets_.Begin(name, false);
        SetBOM_Handle(code_, targets_.Writer());
        pieceBytes_ = targets_.Pos();
        return true;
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
            if (divided_) ratio_ = std::nearbyint(double(bytes) * 100.0 / double(n)) / 100.0;
            upending_.clear();
        } else {
            if (bpending_.empty()) return;
            const int64_t n = int64_t(bpending_.size());
            const QByteArrayView src(bpending_.data(), n);
            if (code_ == ccShift_JIS && srcCodePage_ == CP_SHIFT_JIS) {
                targets_.Writer().Write(src);
                bytes = n;
            } else if ((code_ == ccUTF8 || code_ == ccUTF8_BOM) && srcCodePage_ == CP_UTF8) {
                targets_.Writer().Write(src);
                bytes = n;
            } else {
                QByteArray b;
                switch (code_) {
                case ccShift_JIS: ToSJis(src, srcCodePage_, b); break;
                case ccJIS: ToJis(src, srcCodePage_, b); break;
                case ccEUC_JP: ToEUCjp(src, srcCodePage_, b); break;
                case ccUTF8:
                case ccUTF8_BOM: ToUTF8(src, srcCodePage_, b); break;
                case ccUTF7: ToUTF7(src, srcCodePage_, b); break;
                case ccUTF16LE:
                case ccUTF16LE_BOM:
                case ccUTF16BE:
                case ccUTF16BE_BOM: {
                    QString t;
                    ToUTF16(src, srcCodePage_, t);
                    b = UnitBytes(reinterpret_cast<const char16_t*>(t.constData()), t.size(), IsBigEndian(code_));
                    break;
                }
                default: break;
                }
                targets_.Writer().Write(b);
                bytes = b.size();
            }
            if (divided_) ratio_ = std::nearbyint(double(bytes) * 100.0 / double(n)) / 100.0;
            bpending_.clear();
        }
        pieceBytes_ += bytes;
    }

    int64_t Pending() const { return unicodeWork_ ? int64_t(upending_.size()) : int64_t(bpending_.size()); }
    int64_t Estimate() const { return int64_t(std::nearbyint(double(Pending()) * ratio_)); }
    bool PieceEmpty() const { return pieceBytes_ == BOMLength(code_); }

    void AfterLineEnd()
    {
        if (!divided_) {
            if (Pending() > kSaveCapacity) Flush();
            return;
        }
        const int64_t est = Estimate();
        if (est >= 1024 && pieceBytes_ + est < limit_) {
            Flush();
        } else if (pieceBytes_ + est > limit_) {
            if (PieceEmpty()) Flush();
            StartPiece();
        }
    }

    void EndOfText()
    {
        ended_ = true;
        if (Pending() == 0) return;
        if (!divided_) {
            Flush();
            return;
        }
        const int64_t est = Estimate();
        if (!(PieceEmpty() || pieceBytes_ + est <= limit_)) StartPiece();
        Flush();
    }

    void PassUnicode(const QString& s)
    {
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
            if (u == EOF_CHAR) {
                EndOfText();
                return;
            }
            if (u < 0x20 && u != 0x09 && !keepC0_) continue;
            if (u >= 0x80 && u <= 0x9F && !keepC1_) continue;
            upending_.push_back(u);
        }
    }

    void PassBytes(const QByteArray& bytes, bool lastBlock)
    {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.constData());
        const int64_t n = bytes.size();
        const bool sjis = srcCodePage_ == CP_SHIFT_JIS;
        int crlfLen, crLen, lfLen;
        const char16_t* crlfText = LineEndText(crlfType_, crlfLen);
        const char16_t* crText = LineEndText(crType_, crLen);
        const char16_t* lfText = LineEndText(lfType_, lfLen);
        bool trail = false;
        // Room for every byte and a doubled line end per byte, so the loop appends by pointer.
        size_t used = bpending_.size();
        bpending_.resize(used + size_t(n) * 2 + 8);
        char* out = bpending_.data();
        auto sync = [&]() { bpending_.resize(used); };
        auto regrow = [&]() {
            const size_t room = bpending_.size() - used;
            bpending_.resize(used + std::max<size_t>(room, size_t(n) * 2 + 8));
            out = bpending_.data();
        };
        for (int64_t i = 0; i < n; ++i) {
            const uint8_t b = p[i];
            if (sjis) {
                if (trail) {
                    out[used++] = char(b);
                    trail = false;
                    continue;
                }
                if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
                    out[used++] = char(b);
                    trail = true;
                    continue;
                }
            }
            if (b >= 0x20 && b != 0x7F && (b < 0x80 || b > 0x9F) && b != 0xC2) {
                out[used++] = char(b);
                pendingC2_ = false;
                continue;
            }
            if (b == 0x7F || b == 0x0D || b == 0x0A) {
                const char16_t* t = b == 0x7F ? crlfText : b == 0x0D ? crText : lfText;
                const int len = b == 0x7F ? crlfLen : b == 0x0D ? crLen : lfLen;
                for (int j = 0; j < len; ++j) out[used++] = char(t[j]);
                sync();
                AfterLineEnd();
                used = bpending_.size();
                regrow();
                continue;
            }
            if (b == 0x1A && lastBlock && i == n - 1) {
                sync();
                EndOfText();
                return;
            }
            if (b < 0x20) {
                if (b != 0x09 && !keepC0_) continue;
                out[used++] = char(b);
                pendingC2_ = false;
                continue;
            }
            if (b >= 0x80 && b <= 0x9F && !keepC1_) {
                if (pendingC2_ && used > 0 && uint8_t(out[used - 1]) == 0xC2) {
                    --used;  // the C2 before it: together the UTF-8 form of a C1 code
                    pendingC2_ = false;
                }
                continue;
            }
            out[used++] = char(b);
            pendingC2_ = b == 0xC2;
        }
        sync();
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
    bool keepC0_ = false, keepC1_ = false, pendingC2_ = false;
    int bpu_ = 1;
    int64_t totalChars_ = 0, totalLines_ = 0, doneChars_ = 0;
    bool unicodeWork_ = false;
    int srcCodePage_ = CP_SHIFT_JIS;
    std::vector<char16_t> upending_;
    std::vector<char> bpending_;
    int64_t pieceBytes_ = 0;
    double ratio_ = 1.0;
    bool ended_ = false;
};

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
    SaveScope scope;
    const int64_t totalChars = c.C_LastCharIndex + 1;
    if (totalChars > kProgressChars) {
        const bool sameName = FileName == c.C_CurrentFileName;
        const TEditProgress kind = Divided ? (sameName ? fpDividedWrite : fpDividedWriteAsName)
                                           : (sameName ? fpWrite : fpWriteAsName);
        StartSaveProgress(scope, Editor, QStringLiteral("SaveFile"), c.C_CurrentFileName, kind, true, totalChars,
                          FileName);
    }
    if (!c.C_FileNamed) c.C_FileNamed = DoChangeFileName;
    if (CharCode == ccAuto) CharCode = c.C_CurrentCharCode;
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
