/*
 * Keeps the undo journal's bytes in numbered part files and reads them back, for sixteen kinds
 * that share one set of helpers. Ref maps a kind to its fields in the document record, so the
 * name, handle, position, part count and part index live there and survive between calls. The four
 * record kinds stay open and are read, written and stepped through in whole entries at a
 * remembered position. The data kinds are opened on demand, may split text between parts and are
 * read in chunks that end at line ends where possible. SetOtherWorkFiles has to run before record
 * entries are read, and TruncateUndoFiles drops whatever lies behind the current positions.
 */
#include "Editors_UndoFiles.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>

#include "Editors.h"
#include "Editors_Datas.h"
#include "Editors_Utils.h"
#include "M_CharCodes.h"
#include "M_ChangeCharCodes.h"
#include "M_Msgs.h"
#include "platform/BinaryIO.h"
#include "platform/FileReader.h"
#include "platform/Tuning.h"
#include "platform/WinErrors.h"

namespace {

// Takes effect only when an open creates the part: the owner alone may read and write it, since
// the parts hold document text.
constexpr QFileDevice::Permissions kPartPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The fields of one kind in the document record.
struct KindRef {
    // The members refer straight into the document record, so an assignment through a KindRef
    // changes the document's state. File refers to the pointer field itself and therefore still
    // shows the current handle after the QFile was deleted and made anew.
    QString& FileName;
    QFile*& File;
    // Null for the record kinds, so it has to be tested before it is read.
    bool* Use;       // data kinds only
    // Null for the data kinds, whose size is asked from the open file instead.
    int64_t* Size;   // record kinds only
    int64_t& Pos;
    int32_t& Count;
    int32_t& Index;
};

// Indexed by the kind's number, so the order has to match TUndoDataType. The stems are also the
// names on disk: changing one cuts the link to parts already written.
const char* const kStems[16] = {"UndoEditType", "UndoEditSize", "UndoEditInfo",  "UndoSaveInfo",
                                "LineInfoData", "LineUseData",  "LineUseData_2", "InsertData",
                                "OverWriteData", "DeleteData",  "UndoData",      "BookMarkData",
                                "OptionData",   "SelectDropData", "SearchWordData", "ReplaceWordData"};

// Rests on the enum order: the four record kinds come first and udUndoSaveInfo is the last of
// them.
bool IsRecordKind(TUndoDataType k) { return k <= udUndoSaveInfo; }

KindRef Ref(TCommonData& c, TUndoDataType k)
{
    switch (k) {
#define MRZA_REF_HELD(kind, name)                                                                               \
    case kind:                                                                                                  \
        return KindRef{c.C_##name##FileName, c.C_##name##File,     nullptr, &c.C_##name##FileSize,              \
                       c.C_##name##FilePos,  c.C_##name##FileCount, c.C_##name##FileIndex};
        MRZA_REF_HELD(udUndoEditType, UndoEditType)
        MRZA_REF_HELD(udUndoEditSize, UndoEditSize)
        MRZA_REF_HELD(udUndoEditInfo, UndoEditInfo)
        MRZA_REF_HELD(udUndoSaveInfo, UndoSaveInfo)
#undef MRZA_REF_HELD
#define MRZA_REF_DATA(kind, name)                                                                              \
    case kind:                                                                                                 \
        return KindRef{c.C_##name##FileName, c.C_##name##File,     &c.C_##name##FileUse, nullptr,              \
                       c.C_##name##FilePos,  c.C_##name##FileCount, c.C_##name##FileIndex};
        MRZA_REF_DATA(udLineInfo, LineInfoData)
        MRZA_REF_DATA(udLineUse, LineUseData)
        MRZA_REF_DATA(udLineUse_2, LineUseData_2_)
        MRZA_REF_DATA(udInsert, InsertData)
        MRZA_REF_DATA(udOverWrite, OverWriteData)
        MRZA_REF_DATA(udDelete, DeleteData)
        MRZA_REF_DATA(udUndoData, UndoData)
        MRZA_REF_DATA(udBookMark, BookMarkData)
        MRZA_REF_DATA(udOption, OptionData)
        MRZA_REF_DATA(udSelectDrop, SelectDropData)
        MRZA_REF_DATA(udSearchWord, SearchWordData)
        MRZA_REF_DATA(udReplaceWord, ReplaceWordData)
#undef MRZA_REF_DATA
    }
    // Reached only by a value that matches none of the sixteen cases; it falls back to the edit
    // type kind, so the function always returns valid references.
    return Ref(c, udUndoEditType);
}

// The kind whose handle field is the variable Handle refers to, or -1.
int32_t KindOfHandleField(TCommonData& c, QFile** field)
{
    // Compares the addresses of the fields, not the pointers in them, so a field that is still
    // null is found too. A caller's own copy of a handle gives -1.
    for (int k = 0; k < 16; ++k)
        if (&Ref(c, TUndoDataType(k)).File == field) return k;
    return -1;
}

[[noreturn]] void IoFail(const QFile& f, const QString& what)
{
    // The code is the same for every failure; the actual cause is in the text, which joins the
    // file name, the failed action and Qt's error string with line breaks.
    throw EFileError(f.fileName() + QStringLiteral("\r\n") + what + QStringLiteral("\r\n") + f.errorString(),
                     plat::ERROR_IO_DEVICE);
}

void SeekOrFail(QFile& f, int64_t pos)
{
    if (!f.seek(pos)) IoFail(f, QStringLiteral("ファイルの位置を移動できません。"));
}

void WriteOrFail(QFile& f, const char* data, int64_t n)
{
    if (n <= 0) return;
    // A partial write counts as a failure too, so no caller goes on with half an entry on disk.
    if (f.write(data, n) != n) IoFail(f, QStringLiteral("ファイルに書き込めません。"));
}

void ReadOrFail(QFile& f, char* data, int64_t n)
{
    if (n <= 0) return;
    // Fewer bytes than asked for raise the error, so the buffer is completely filled whenever this
    // returns.
    if (f.read(data, n) != n) IoFail(f, QStringLiteral("ファイルを読み込めません。"));
}

// Opens Name for reading and writing (created when missing) at Pos, -1 meaning its end.
void OpenPart(QFile& f, const QString& name, int64_t pos)
{
    if (f.isOpen()) f.close();
    f.setFileName(name);
    // ReadWrite without Truncate keeps the contents of an existing part. Unbuffered passes each
    // write to the system at once, so a second handle on the same part does not miss bytes held
    // back in Qt's buffer.
    if (!f.open(QIODevice::ReadWrite | QIODevice::Unbuffered, kPartPermissions)) IoFail(f, QStringLiteral("ファイルを開けません。"));
    SeekOrFail(f, pos < 0 ? f.size() : pos);
}

void DeleteLaterParts(TCustomEditor* editor, TUndoDataType k)
{
    KindRef r = Ref(*editor->FCommon, k);
    // With index 1 and count 4, parts 2 and 3 are removed and the count becomes 2. The current
    // part is kept, and a part that is already missing is passed over, as the result of remove is
    // not looked at.
    for (int32_t i = r.Index + 1; i < r.Count; ++i) QFile::remove(GetUndoFileName(editor, k, i));
    r.Count = r.Index + 1;
}

void PutI32(char* p, int32_t v)
{
    // Going through the unsigned type makes the shifts well defined and keeps the sign: -1 is
    // stored as four FF bytes and GetI32 gives -1 again. Writing byte by byte fixes the order as
    // little-endian on any processor.
    const uint32_t u = uint32_t(v);
    for (int i = 0; i < 4; ++i) p[i] = char((u >> (8 * i)) & 0xFF);
}
void PutI64(char* p, int64_t v)
{
    const uint64_t u = uint64_t(v);
    for (int i = 0; i < 8; ++i) p[i] = char((u >> (8 * i)) & 0xFF);
}
int32_t GetI32(const char* p)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= uint32_t(uint8_t(p[i])) << (8 * i);
    return int32_t(u);
}
int64_t GetI64(const char* p)
{
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= uint64_t(uint8_t(p[i])) << (8 * i);
    return int64_t(u);
}

// An empty directory stays empty instead of becoming the root, so the names are then relative to
// the current directory.
QString WithDelimiter(const QString& dir) { return dir.isEmpty() || dir.endsWith(u'/') ? dir : dir + u'/'; }

// Units of the two chunked-reader buffers.
char16_t UnitAt(const QByteArray& b, qsizetype i) { return uint8_t(b.at(i)); }
char16_t UnitAt(const QString& s, qsizetype i) { return s.at(i).unicode(); }

// The units of a byte range read into a byte buffer or a UTF-16 buffer.
void AppendRead(QByteArray& buf, const QByteArray& bytes) { buf.append(bytes); }
void AppendRead(QString& buf, const QByteArray& bytes)
{
    // Two bytes make one unit, low byte first; an odd byte at the end is dropped.
    const qsizetype n = bytes.size() / 2;
    const qsizetype old = buf.size();
    buf.resize(old + n);
    char16_t* d = reinterpret_cast<char16_t*>(buf.data()) + old;
    for (qsizetype i = 0; i < n; ++i) d[i] = char16_t(uint8_t(bytes[2 * i]) | (uint8_t(bytes[2 * i + 1]) << 8));
}

// The position after the last line end among units From.. of Buf, a final CR not counting;
// -1 when there is none.
template <typename Buf>
qsizetype CutPointAfterLineEnd(const Buf& buf, qsizetype from, bool crlfMarkIsLineEnd)
{
    qsizetype last = buf.size() - 1;
    // A CR at the very end may be the first half of a CR LF pair whose LF comes with the next
    // chunk. For "a", CR, LF, "b", CR the search starts at "b" and returns 3, so "b" and the CR
    // are read again together with what follows.
    if (last >= from && UnitAt(buf, last) == LEC_CR) --last;
    for (qsizetype i = last; i >= from; --i) {
        const char16_t u = UnitAt(buf, i);
        if (u == LEC_LF || u == LEC_CR || (crlfMarkIsLineEnd && u == LEC_CRLF)) return i + 1;
    }
    return -1;
}

// One call delivers one chunk: the caller's unused text (textLength units from textStart) moves to
// the front of the buffer and new units are added behind it. The result counts only the new units
// that were kept, and the caller has to subtract it from its own remaining count, which is passed
// by value. Zero means that nothing was added.
template <typename Buf>
int64_t ReadUndoChunks(TCustomEditor* editor, int64_t unit, int64_t& textStart, int64_t& textLength, Buf& buffer,
                       int64_t remaining, int64_t& partSize, int64_t& position, QFile*& handle)
{
    if (remaining <= 0 || !handle || !handle->isOpen()) return 0;
    TCommonData& c = *editor->FCommon;
    // An earlier call may have stopped exactly at the end of a part, so the step to the next part
    // is made before anything is read.
    if (handle->pos() >= handle->size()) {
        if (!OpenNextUndoFile(editor, handle)) return 0;
        partSize = handle->size();
        position = 0;
    }
    int64_t result = 0;
    for (;;) {
        partSize = handle->size();
        position = handle->pos();
        const int64_t available = (partSize - position) / unit;
        if (available <= 0) return result;
        if (textLength > 0) buffer = buffer.mid(textStart, textLength);
        else buffer.clear();
        const int64_t carried = buffer.size();
        // The tuned minimum keeps the chunk from becoming tiny when C_StrMassLength is small. The
        // carried units count against the chunk, so a buffer that is already full gives a room of
        // zero or less and nothing is read.
        const int64_t m = std::max<int64_t>(c.C_StrMassLength, plat::Tuned().UndoReadChunkMin);
        const int64_t room = unit == 2 ? m - 2 * carried : m - carried;
        const int64_t take = std::max<int64_t>(0, std::min({room, remaining, available}));
        QByteArray bytes(take * unit, Qt::Uninitialized);
        ReadOrFail(*handle, bytes.data(), bytes.size());
        AppendRead(buffer, bytes);
        int64_t kept = take;
        // Only a chunk with more text behind it is trimmed; the last one keeps a tail without a
        // line end, as nothing would follow to complete it.
        if (take > 0 && remaining > take) {
            const char16_t lastUnit = UnitAt(buffer, buffer.size() - 1);
            if (lastUnit != LEC_LF && !CharCodesSwitches().RawTextReading && lastUnit != LEC_CRLF) {
                // The search starts behind the carried units, because those came from an earlier
                // read and the file cannot be wound back over them here. Without a line end among
                // the new units the whole chunk is kept, so a very long line still makes progress.
                const qsizetype cut = CutPointAfterLineEnd(buffer, carried, true);
                if (cut >= 0) {
                    const int64_t back = buffer.size() - cut;
                    // Winds the file back over the cut units so that the next call reads them
                    // again. Ten bytes with an LF as the sixth give cut 6 and back 4: six are kept
                    // and the next read starts at the seventh.
                    SeekOrFail(*handle, handle->pos() - back * unit);
                    buffer.truncate(cut);
                    kept -= back;
                }
            }
        }
        textStart = 0;
        textLength = buffer.size();
        remaining -= kept;
        position += kept * unit;
        result += kept;
        // Goes on only when the part was used up to its end and text is still due. A line split
        // between two parts is thus joined in one buffer, since the text read so far is carried
        // into the next pass.
        if (!(kept == available && kept > 0 && remaining > 0)) return result;
        if (!OpenNextUndoFile(editor, handle)) return result;
    }
}

// Fills the buffer from a document file up to C_MaxStrMassLength units or to stopPosition,
// whichever comes first. It loops because one read may bring less than was asked for. Position
// advances only by the units kept, and the result is their sum over all passes.
template <typename Buf>
int64_t ReadFileChunks(TCustomEditor* editor, int64_t unit, bool swapBytes, int64_t& textStart, int64_t& textLength,
                       Buf& buffer, int64_t& bufferedCount, int64_t& position, int64_t stopPosition,
                       plat::FileReader& file)
{
    TCommonData& c = *editor->FCommon;
    const int64_t bound = std::max<int32_t>(1, c.C_MaxStrMassLength);
    const bool raw = CharCodesSwitches().RawTextReading;
    int64_t result = 0;
    for (;;) {
        if (position >= stopPosition) break;
        if (textLength > 0) {
            buffer = buffer.mid(textStart, textLength);
            bufferedCount = buffer.size();
        } else {
            buffer.clear();
            bufferedCount = 0;
        }
        if (bufferedCount >= bound) break;
        const int64_t room = bound - bufferedCount;
        if (room < 1) break;
        // Whole units only: with five bytes left and two-byte units, two units are wanted; the
        // next pass finds one byte, wants zero and ends the loop.
        const int64_t want = std::min(room, (stopPosition - position) / unit);
        if (want <= 0) break;
        file.Seek(position);
        QByteArray bytes = file.Read(want * unit);
        const int64_t got = bytes.size() / unit;
        if (got <= 0) break;
        // A half unit at the end of a short read is dropped here. As position advances by whole
        // units, its byte is read again on the next pass.
        bytes.truncate(got * unit);
        const qsizetype from = buffer.size();
        AppendRead(buffer, bytes);
        if constexpr (std::is_same_v<Buf, QString>) {
            // Swaps only the units just read; the carried ones in front were swapped when they
            // came in and would be turned back by a second swap.
            if (swapBytes) ChangeWideChar_BE_LE(reinterpret_cast<char16_t*>(buffer.data()) + from, int32_t(got));
        } else {
            Q_UNUSED(swapBytes);
        }
        int64_t kept = got;
        const bool isLast = position + got * unit >= stopPosition;
        const char16_t lastUnit = UnitAt(buffer, buffer.size() - 1);
        // A chunk that is not the last and does not end in LF is cut back to its last line end.
        // Raw reading and a final LEC_CRLF unit normally prevent the cut, but not while a file is
        // being inserted.
        const bool cutRule = !isLast && lastUnit != LEC_LF &&
                             (EditorsDatas().FileInserting || (!raw && lastUnit != LEC_CRLF));
        if (cutRule) {
            const qsizetype cut = CutPointAfterLineEnd(buffer, from, !raw);
            if (cut >= 0) {
                kept -= buffer.size() - cut;
                buffer.truncate(cut);
            }
        }
        position += kept * unit;
        bufferedCount += kept;
        textStart = 0;
        textLength = bufferedCount;
        result += kept;
        // Stops here even when no line end was found and the chunk was kept whole; the next call
        // goes on from position.
        if (cutRule) break;
    }
    return result;
}

}  // namespace

// ---------------------------------------------------------------- naming and opening

QString GetUndoFileName(TCustomEditor* Editor, TUndoDataType Kind, int32_t Index)
{
    // Kind udInsert with index 2 gives InsertData2.wrk in the work directory.
    return WithDelimiter(Editor->FCommon->C_MainUseWorkDir) + QLatin1String(kStems[Kind]) + QString::number(Index) +
           QStringLiteral(".wrk");
}

// Takes up the journal from the indexes and positions already in the document record. The record
// kinds are opened at once and stay open; for the data kinds only the names are set, and FileOpen
// opens them when they are needed.
void SetOtherWorkFiles(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    c.C_WorkFileName = WithDelimiter(c.C_MainUseWorkDir) + QStringLiteral("WorkFile.wrk");
    for (int k = udUndoEditType; k <= udUndoSaveInfo; ++k) {
        KindRef r = Ref(c, TUndoDataType(k));
        if (!r.File) r.File = new QFile;
        r.FileName = GetUndoFileName(Editor, TUndoDataType(k), r.Index);
        // Has to be asked before OpenPart, which creates a missing file and would make the answer
        // always true.
        const bool exists = QFileInfo(r.FileName).isFile();
        if (!exists) r.Pos = 0;
        OpenPart(*r.File, r.FileName, 0);
        *r.Size = r.File->size();
        // A position past the part's end (a damaged state file) stands at the end instead.
        r.Pos = std::clamp<int64_t>(r.Pos, 0, *r.Size);
        SeekOrFail(*r.File, r.Pos);
    }
    for (int k = udLineInfo; k <= udReplaceWord; ++k) {
        KindRef r = Ref(c, TUndoDataType(k));
        r.FileName = GetUndoFileName(Editor, TUndoDataType(k), r.Index);
    }
}

void FileOpen(TCommonData* Common, QFile*& Handle, const QString& Name, int64_t Pos)
{
    if (!Handle) Handle = new QFile;
    // Finds a kind only if Handle is the field of the document record itself. With a local pointer
    // the file is opened all the same, but no use flag is set, and TruncateUndoFiles would then
    // not pass the kind over.
    const int32_t k = KindOfHandleField(*Common, &Handle);
    if (k > udUndoSaveInfo) *Ref(*Common, TUndoDataType(k)).Use = true;
    OpenPart(*Handle, Name, Pos);
}

void FileClose(TCommonData* Common, QFile*& Handle)
{
    const int32_t k = KindOfHandleField(*Common, &Handle);
    // The flag falls before the null test, so closing a kind that is not open still marks it as
    // unused.
    if (k > udUndoSaveInfo) *Ref(*Common, TUndoDataType(k)).Use = false;
    if (!Handle) return;
    Handle->close();
    delete Handle;
    Handle = nullptr;
}

void OpenUndoFileB(TCustomEditor* Editor, TUndoDataType Kind, int64_t Pos)
{
    TCommonData& c = *Editor->FCommon;
    KindRef r = Ref(c, Kind);
    // The name follows from the current index, so the caller sets the index first. Pos may be -1
    // for the end of the part; the position stored afterwards is the real one.
    r.FileName = GetUndoFileName(Editor, Kind, r.Index);
    if (IsRecordKind(Kind)) {
        if (!r.File) r.File = new QFile;
        OpenPart(*r.File, r.FileName, Pos);
        *r.Size = r.File->size();
    } else {
        FileOpen(&c, r.File, r.FileName, Pos);
    }
    r.Pos = r.File->pos();
}

// Moves a kind to its next part. CountNew is true for a writer that adds a part and false for a
// reader that walks through existing ones. With count 0 and index 0, a writer gets index 1 and
// count 2, as part 0 exists as well.
void OpenUndoFileA(TCustomEditor* Editor, TUndoDataType Kind, bool CountNew, int64_t Pos)
{
    TCommonData& c = *Editor->FCommon;
    KindRef r = Ref(c, Kind);
    if (CountNew) r.Count += 1;
    r.Index += 1;
    // A kind that starts with no part counted (the long-word kinds) still counts every part it has.
    if (CountNew) r.Count = std::max(r.Count, r.Index + 1);
    // A record kind keeps its QFile object and only opens another file with it. A data kind's
    // object is deleted and made anew, so any copy of the old pointer is invalid afterwards and
    // has to be fetched again from the record.
    if (IsRecordKind(Kind)) {
        if (r.File) r.File->close();
    } else {
        FileClose(&c, r.File);
    }
    OpenUndoFileB(Editor, Kind, Pos);
}

int32_t UndoKindOfHandle(const TCommonData* Common, const QFile* Handle)
{
    // Closed kinds have a null handle, so a null argument would match the first of them.
    if (!Handle) return -1;
    TCommonData& c = const_cast<TCommonData&>(*Common);
    for (int k = 0; k < 16; ++k)
        if (Ref(c, TUndoDataType(k)).File == Handle) return k;
    return -1;
}

void ModefiyUndoFile(TCustomEditor* Editor, QFile*& Handle)
{
    TCommonData& c = *Editor->FCommon;
    const int32_t k = UndoKindOfHandle(&c, Handle);
    // Record kinds, bookmarks, options and unknown handles keep the part they have.
    if (k <= udUndoSaveInfo || k == udBookMark || k == udOption) return;
    OpenUndoFileA(Editor, TUndoDataType(k), true, 0);
    // The old object was deleted on the way, so a caller that passed its own copy gets the new
    // pointer here.
    Handle = Ref(c, TUndoDataType(k)).File;
}

bool OpenNextUndoFile(TCustomEditor* Editor, QFile*& Handle)
{
    TCommonData& c = *Editor->FCommon;
    const int32_t k = UndoKindOfHandle(&c, Handle);
    // Rejects unknown handles, the record kinds, which change parts on their own, and the three
    // line kinds before udInsert.
    if (k < udInsert) return false;
    KindRef r = Ref(c, TUndoDataType(k));
    if (r.Index >= r.Count - 1) return false;
    OpenUndoFileA(Editor, TUndoDataType(k), false, 0);
    Handle = r.File;
    return true;
}

void SetUndoFileInfo2(TCustomEditor* Editor, TUndoDataType Kind, const TUndoFileInfo2& Range, bool UseStart)
{
    // Sets only index and position; a file that is already open still stands in its old part until
    // the kind is opened again.
    KindRef r = Ref(*Editor->FCommon, Kind);
    r.Index = UseStart ? Range.StartFileIndex : Range.StopFileIndex;
    r.Pos = UseStart ? Range.StartFilePos : Range.StopFilePos;
}

void CopyUndoFileInfo(TCustomEditor*, TUndoFileInfo& A, const TUndoFileInfo& B) { A = B; }

QByteArray UndoFileInfoBytes(const TUndoFileInfo& Info)
{
    // Sixteen bytes: the index at 0, four zero bytes, the position at 8. Index 1 and position 300
    // give 01 00 00 00, four zeros, then 2C 01 and six zeros. The reading function relies on the
    // same offsets.
    QByteArray b(16, '\0');
    PutI32(b.data(), Info.UndoFileIndex);
    PutI64(b.data() + 8, Info.UndoFilePos);
    return b;
}

QByteArray UndoFileInfo2Bytes(const TUndoFileInfo2& Info)
{
    QByteArray b(32, '\0');
    PutI32(b.data(), Info.StartFileIndex);
    PutI64(b.data() + 8, Info.StartFilePos);
    PutI32(b.data() + 16, Info.StopFileIndex);
    PutI64(b.data() + 24, Info.StopFilePos);
    return b;
}

bool UndoFileInfoFromBytes(const QByteArray& Bytes, int32_t Offset, TUndoFileInfo& Info)
{
    if (Offset < 0 || Bytes.size() < qsizetype(Offset) + 16) return false;
    const char* p = Bytes.constData() + Offset;
    Info.UndoFileIndex = GetI32(p);
    Info.UndoFilePos = GetI64(p + 8);
    return true;
}

bool UndoFileInfo2FromBytes(const QByteArray& Bytes, int32_t Offset, TUndoFileInfo2& Info)
{
    // Too few bytes or a negative offset leave Info as it was. The sum is formed in qsizetype so
    // that a large offset does not overflow a 32-bit int.
    if (Offset < 0 || Bytes.size() < qsizetype(Offset) + 32) return false;
    const char* p = Bytes.constData() + Offset;
    Info.StartFileIndex = GetI32(p);
    Info.StartFilePos = GetI64(p + 8);
    Info.StopFileIndex = GetI32(p + 16);
    Info.StopFilePos = GetI64(p + 24);
    return true;
}

// ---------------------------------------------------------------- record kinds

void PreWrite_Record(TCustomEditor* Editor, TUndoDataType Kind, int64_t N)
{
    KindRef r = Ref(*Editor->FCommon, Kind);
    // An entry is not split between two parts. With a limit of 100, position 90 and 16 bytes, 106
    // is too much: the old part ends at 90 and the entry starts at 0 in a new one. An exact fit
    // stays in the old part.
    if (r.Pos + N <= plat::Tuned().UndoRecordPartLimit) return;
    OpenUndoFileA(Editor, Kind, true, 0);
    *r.Size = 0;
    r.Pos = 0;
}

void Write_Record(TCustomEditor* Editor, TUndoDataType Kind, const void* Buffer, int64_t N)
{
    if (N <= 0) return;
    PreWrite_Record(Editor, Kind, N);
    KindRef r = Ref(*Editor->FCommon, Kind);
    if (!r.File || !r.File->isOpen()) OpenUndoFileB(Editor, Kind, r.Pos);
    // Reads and writes share one handle, so the position in the document record counts and the
    // file is moved to it each time.
    SeekOrFail(*r.File, r.Pos);
    WriteOrFail(*r.File, static_cast<const char*>(Buffer), N);
    r.Pos += N;
    // The size only grows here: writing over bytes in the middle of a part leaves those behind
    // them in place.
    if (r.Pos > *r.Size) *r.Size = r.Pos;
}

// More than a question: when the current part cannot supply N bytes and a later one exists, the
// kind is moved to the start of that part. On false nothing has moved.
bool CanRead_Record(TCustomEditor* Editor, TUndoDataType Kind, int64_t N)
{
    KindRef r = Ref(*Editor->FCommon, Kind);
    if (r.Pos + N <= *r.Size) return true;
    if (r.Index >= r.Count - 1) return false;
    OpenUndoFileA(Editor, Kind, false, 0);
    r.Pos = 0;
    *r.Size = r.File->size();
    return true;
}

bool Read_Record(TCustomEditor* Editor, TUndoDataType Kind, void* Buffer, int64_t N)
{
    // False means that no later part exists and leaves the buffer untouched; a failing read raises
    // EFileError instead.
    if (!CanRead_Record(Editor, Kind, N)) return false;
    KindRef r = Ref(*Editor->FCommon, Kind);
    SeekOrFail(*r.File, r.Pos);
    ReadOrFail(*r.File, static_cast<char*>(Buffer), N);
    r.Pos += N;
    return true;
}

// Moves the position by Delta bytes without reading, across the border to a neighbouring part if
// needed. False means that there is no such part, and the position stays.
bool Seek_Record(TCustomEditor* Editor, TUndoDataType Kind, int32_t Delta)
{
    if (Delta == 0) return true;
    KindRef r = Ref(*Editor->FCommon, Kind);
    int64_t delta = Delta;
    if (delta > 0 && r.Pos + delta > *r.Size) {
        if (r.Index >= r.Count - 1) return false;
        // The rest of the current part is used up first: position 90 of 100 and Delta 16 leave 6
        // to go in the next part.
        delta -= *r.Size - r.Pos;
        OpenUndoFileA(Editor, Kind, false, 0);
        *r.Size = r.File->size();
        r.Pos = 0;
    } else if (delta < 0 && r.Pos + delta < 0) {
        if (r.Index <= 0) return false;
        // Position 4 and Delta -10 leave -6, counted from the end of the previous part; if that
        // holds 100 bytes, the new position is 94.
        delta += r.Pos;
        if (r.File) r.File->close();
        r.Index -= 1;
        OpenUndoFileB(Editor, Kind, -1);
        *r.Size = r.File->size();
        r.Pos = *r.Size;
    }
    if (r.Pos + delta >= 0 && r.Pos + delta <= *r.Size) {
        r.Pos += delta;
        SeekOrFail(*r.File, r.Pos);
    }
    return true;
}

void PreWrite_EditType(TCustomEditor* Editor, int64_t N) { PreWrite_Record(Editor, udUndoEditType, N); }
void PreWrite_EditSize(TCustomEditor* Editor, int64_t N) { PreWrite_Record(Editor, udUndoEditSize, N); }
void PreWrite_EditInfo(TCustomEditor* Editor, int64_t N) { PreWrite_Record(Editor, udUndoEditInfo, N); }
void PreWrite_SaveInfo(TCustomEditor* Editor, int64_t N) { PreWrite_Record(Editor, udUndoSaveInfo, N); }
void Write_EditType(TCustomEditor* Editor, const void* Buffer, int64_t N) { Write_Record(Editor, udUndoEditType, Buffer, N); }
void Write_EditSize(TCustomEditor* Editor, const void* Buffer, int64_t N) { Write_Record(Editor, udUndoEditSize, Buffer, N); }
void Write_EditInfo(TCustomEditor* Editor, const void* Buffer, int64_t N) { Write_Record(Editor, udUndoEditInfo, Buffer, N); }
void Write_SaveInfo(TCustomEditor* Editor, const void* Buffer, int64_t N) { Write_Record(Editor, udUndoSaveInfo, Buffer, N); }

void StringWrite_EditInfo(TCustomEditor* Editor, const QByteArray& S) { Write_EditInfo(Editor, S.constData(), S.size()); }
void StringWrite_SaveInfo(TCustomEditor* Editor, const QByteArray& S) { Write_SaveInfo(Editor, S.constData(), S.size()); }

namespace {
// Low byte first, the order in which AppendRead puts the units together again.
QByteArray Utf16Bytes(const QString& s)
{
    QByteArray b(s.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s.at(i).unicode();
        b[2 * i] = char(u & 0xFF);
        b[2 * i + 1] = char(u >> 8);
    }
    return b;
}
}  // namespace

void StringWrite_EditInfoW(TCustomEditor* Editor, const QString& S) { StringWrite_EditInfo(Editor, Utf16Bytes(S)); }
void StringWrite_SaveInfoW(TCustomEditor* Editor, const QString& S) { StringWrite_SaveInfo(Editor, Utf16Bytes(S)); }

bool CanRead_EditType(TCustomEditor* Editor, int64_t N) { return CanRead_Record(Editor, udUndoEditType, N); }
bool CanRead_EditSize(TCustomEditor* Editor, int64_t N) { return CanRead_Record(Editor, udUndoEditSize, N); }
bool CanRead_EditInfo(TCustomEditor* Editor, int64_t N) { return CanRead_Record(Editor, udUndoEditInfo, N); }
bool CanRead_SaveInfo(TCustomEditor* Editor, int64_t N) { return CanRead_Record(Editor, udUndoSaveInfo, N); }

bool Read_EditType(TCustomEditor* Editor, void* Buffer, int64_t N)
{
    TCommonData& c = *Editor->FCommon;
    // At the end of the current part the user hears a beep, but the read is still tried, since a
    // later part may go on.
    if (c.C_UndoEditTypeFile && c.C_UndoEditTypeFile->isOpen() &&
        c.C_UndoEditTypeFile->size() <= c.C_UndoEditTypeFilePos)
        DoBeep();
    return Read_Record(Editor, udUndoEditType, Buffer, N);
}
bool Read_EditSize(TCustomEditor* Editor, void* Buffer, int64_t N) { return Read_Record(Editor, udUndoEditSize, Buffer, N); }
bool Read_EditInfo(TCustomEditor* Editor, void* Buffer, int64_t N) { return Read_Record(Editor, udUndoEditInfo, Buffer, N); }
bool Read_SaveInfo(TCustomEditor* Editor, void* Buffer, int64_t N) { return Read_Record(Editor, udUndoSaveInfo, Buffer, N); }

namespace {
// All or nothing: S holds N bytes and N is returned, or S is empty and the result is 0.
int64_t StringReadBytes(TCustomEditor* editor, TUndoDataType kind, int64_t n, QByteArray& s)
{
    s.clear();
    if (n <= 0) return 0;
    QByteArray b(n, Qt::Uninitialized);
    if (!Read_Record(editor, kind, b.data(), n)) return 0;
    s = b;
    return n;
}
int64_t StringReadUnits(TCustomEditor* editor, TUndoDataType kind, int64_t n, QString& s)
{
    s.clear();
    QByteArray b;
    // N counts UTF-16 units but the result counts bytes: N = 3 reads and returns 6.
    const int64_t got = StringReadBytes(editor, kind, n * 2, b);
    AppendRead(s, b);
    return got;
}
}  // namespace

int64_t StringRead_EditInfo(TCustomEditor* Editor, int64_t N, QByteArray& S) { return StringReadBytes(Editor, udUndoEditInfo, N, S); }
int64_t StringRead_SaveInfo(TCustomEditor* Editor, int64_t N, QByteArray& S) { return StringReadBytes(Editor, udUndoSaveInfo, N, S); }
int64_t StringRead_EditInfoW(TCustomEditor* Editor, int64_t N, QString& S) { return StringReadUnits(Editor, udUndoEditInfo, N, S); }
int64_t StringRead_SaveInfoW(TCustomEditor* Editor, int64_t N, QString& S) { return StringReadUnits(Editor, udUndoSaveInfo, N, S); }

bool Seek_EditType(TCustomEditor* Editor, int32_t Delta) { return Seek_Record(Editor, udUndoEditType, Delta); }
bool Seek_EditSize(TCustomEditor* Editor, int32_t Delta) { return Seek_Record(Editor, udUndoEditSize, Delta); }
bool Seek_EditInfo(TCustomEditor* Editor, int32_t Delta) { return Seek_Record(Editor, udUndoEditInfo, Delta); }
bool Seek_SaveInfo(TCustomEditor* Editor, int32_t Delta) { return Seek_Record(Editor, udUndoSaveInfo, Delta); }

// ---------------------------------------------------------------- size fields

int32_t GetSizeType(TCustomEditor*, uint8_t EditType)
{
    // Gives the bytes that a step of this kind has in the size file: 0, 1 or 2. The width is not
    // stored anywhere, so writer and reader both depend on this table; changing an entry would
    // shift every later size of journals already written.
    switch (EditType) {
    case etNone:
    case etFirstEdit:
    case etKeyPress:
    case etChange_CRLF_DeleteBox:
    case etSelectDropBegin:
    case etContinue:
    case etEditBegin:
    case etEditEnd:
        return 0;
    case etAddBookMark:
    case etDeleteBookMark:
    case etKeyImeOverWrite:
    case etSearchReplace:
    case etSearchReplaceAll:
    case etSearchReplaceAllSelect:
    case etDeleteBookMark_SearchReplace:
    case etOverLineEnd:
        return 2;
    default:
        // Kinds not listed have a one-byte size up to etEditEnd and none above it.
        return EditType > etEditEnd ? 0 : 1;
    }
}

void WriteEditSize(TCustomEditor* Editor, uint8_t EditType, int32_t Size)
{
    const int32_t width = GetSizeType(Editor, EditType);
    if (width == 0) return;
    // Low byte first: 300 is stored as 2C 01. A kind with a one-byte size can hold 0 to 255.
    const char b[2] = {char(Size & 0xFF), char((Size >> 8) & 0xFF)};
    Write_EditSize(Editor, b, width);
}

int32_t ReadEditSize(TCustomEditor* Editor, uint8_t EditType)
{
    const int32_t width = GetSizeType(Editor, EditType);
    if (width == 0) return 0;
    uint8_t b[2] = {0, 0};
    // Zero also stands for a size that could not be read, the same value as for a kind without a
    // size.
    if (!Read_EditSize(Editor, b, width)) return 0;
    return width == 1 ? b[0] : int32_t(b[0] | (b[1] << 8));
}

// ---------------------------------------------------------------- data kinds

namespace {
// Writes Count units of Unit bytes from Data, splitting at the data part limit.
bool WriteSplit(TCustomEditor* editor, QFile*& handle, const char* data, int64_t unit, int64_t& pos, int64_t& count)
{
    const int64_t limit = plat::Tuned().UndoDataPartLimit;
    bool newPart = false;
    int64_t done = 0;
    // Writes at the handle's own position; pos only keeps count, so both have to agree on entry.
    // With limit 100, pos 96 and five two-byte units, two units fill the old part, three go to the
    // next one and pos ends at 6.
    if (pos + count * unit > limit) {
        // The division rounds down, so a UTF-16 unit is not torn apart between parts; a pos
        // already beyond the limit gives 0 instead of a negative count.
        const int64_t k = std::clamp<int64_t>((limit - pos) / unit, 0, count);
        WriteOrFail(*handle, data, k * unit);
        done = k;
        ModefiyUndoFile(editor, handle);
        pos = 0;
        newPart = true;
    }
    WriteOrFail(*handle, data + done * unit, (count - done) * unit);
    pos += (count - done) * unit;
    count = 0;
    return newPart;
}
}  // namespace

bool Write_AnsiChar(TCustomEditor* Editor, QFile*& Handle, const QByteArray& S, int64_t& Pos, int64_t& Count)
{
    // Count cannot exceed what S holds; after the write it is 0, so a caller's pending count is
    // cleared.
    Count = std::clamp<int64_t>(Count, 0, S.size());
    return WriteSplit(Editor, Handle, S.constData(), 1, Pos, Count);
}

bool Write_WideChar(TCustomEditor* Editor, QFile*& Handle, const QString& S, int64_t& Pos, int64_t& Count)
{
    Count = std::clamp<int64_t>(Count, 0, S.size());
    const QByteArray bytes = Utf16Bytes(Count == S.size() ? S : S.left(Count));
    return WriteSplit(Editor, Handle, bytes.constData(), 2, Pos, Count);
}

void WriteBuf_Char(TCustomEditor* Editor, QFile*& Handle, const char* Buffer, int64_t& Pos, int64_t& Count)
{
    // There is no length to check against, so Buffer must hold at least Count bytes.
    WriteSplit(Editor, Handle, Buffer, 1, Pos, Count);
}

// Cuts a kind at its current place and removes the later parts. Record kinds are cut at their
// position and stay open; data kinds are opened for the cut only and closed again.
void TruncateUndoFile(TCustomEditor* Editor, TUndoDataType Kind)
{
    TCommonData& c = *Editor->FCommon;
    KindRef r = Ref(c, Kind);
    if (IsRecordKind(Kind)) {
        if (!r.File || !r.File->isOpen()) OpenUndoFileB(Editor, Kind, r.Pos);
        SeekOrFail(*r.File, r.Pos);
        if (!r.File->resize(r.Pos)) IoFail(*r.File, QStringLiteral("ファイルの大きさを変更できません。"));
        *r.Size = r.Pos;
        DeleteLaterParts(Editor, Kind);
        return;
    }
    bool cut = true;
    switch (Kind) {
    case udInsert:
        r.Index = c.C_InsertDataFileInfo.UndoFileIndex;
        r.Pos = c.C_InsertDataFileInfo.UndoFilePos;
        break;
    case udOption: {
        // True for a box or column-scale selection made by hand while C_Undone is not set. Like a
        // saved box option that was undone, it cuts the option data at the start of its last
        // range, dropping the range; otherwise the cut is at the stop and keeps it.
        const bool boxByHand = c.C_ManualSelected && !c.C_Undone &&
                               (c.C_SelectType == stBox || c.C_SelectType == stHScale ||
                                c.C_SelectType == stHScale_CSV_Header);
        if ((c.C_SavedSelectBoxOption && c.C_Undone) || boxByHand) {
            r.Index = c.C_OptionDataFileInfo.StartFileIndex;
            r.Pos = c.C_OptionDataFileInfo.StartFilePos;
            c.C_SelectBoxOptionChanged = true;
        } else {
            r.Index = c.C_OptionDataFileInfo.StopFileIndex;
            r.Pos = c.C_OptionDataFileInfo.StopFilePos;
            c.C_SelectBoxOptionChanged = false;
        }
        break;
    }
    // While the use count is not zero the current part keeps its length; only the later parts are
    // removed. The same holds for the two word kinds below.
    case udSelectDrop: cut = c.C_SelectDropFileUseCount == 0; break;
    case udSearchWord: cut = c.C_SearchWordFileUseCount == 0; break;
    case udReplaceWord: cut = c.C_ReplaceWordFileUseCount == 0; break;
    default: break;
    }
    if (cut) {
        r.FileName = GetUndoFileName(Editor, Kind, r.Index);
        FileOpen(&c, r.File, r.FileName, r.Pos);
        const bool ok = r.File->resize(r.Pos);
        // Closed before the error is raised, so a failed cut leaves neither an open handle nor a
        // set use flag.
        FileClose(&c, r.File);
        if (!ok) throw EFileError(r.FileName + QStringLiteral("\r\nファイルの大きさを変更できません。"),
                                  plat::ERROR_IO_DEVICE);
    }
    DeleteLaterParts(Editor, Kind);
}

void TruncateUndoFiles(TCustomEditor* Editor)
{
    TCommonData& c = *Editor->FCommon;
    for (int k = 0; k < 16; ++k) {
        KindRef r = Ref(c, TUndoDataType(k));
        // A data kind that is open at the moment is passed over, because cutting it would close
        // and delete the handle its user still holds. Record kinds have no flag and are always
        // cut.
        if (r.Use && *r.Use) continue;
        TruncateUndoFile(Editor, TUndoDataType(k));
    }
    // The steps behind the position are gone, so they leave the total: C_RedoCount 10 with
    // C_UndoCount 3 becomes 7 and 0.
    c.C_RedoCount -= c.C_UndoCount;
    c.C_UndoCount = 0;
}

// ---------------------------------------------------------------- chunked readers

int64_t ReadUndoFile(TCustomEditor* Editor, int64_t& TextStart, int64_t& TextLength, QByteArray& Buffer,
                     int64_t Remaining, int64_t& PartSize, int64_t& Position, QFile*& Handle)
{
    return ReadUndoChunks(Editor, 1, TextStart, TextLength, Buffer, Remaining, PartSize, Position, Handle);
}

int64_t ReadUndoUnicodeFile(TCustomEditor* Editor, int64_t& TextStart, int64_t& TextLength, QString& Buffer,
                            int64_t Remaining, int64_t& PartSize, int64_t& Position, QFile*& Handle)
{
    return ReadUndoChunks(Editor, 2, TextStart, TextLength, Buffer, Remaining, PartSize, Position, Handle);
}

int64_t ReadFile(TCustomEditor* Editor, bool SwapBytes, int64_t& TextStart, int64_t& TextLength, QByteArray& Buffer,
                 int64_t& BufferedCount, int64_t& Position, int64_t StopPosition, plat::FileReader& File)
{
    return ReadFileChunks(Editor, 1, SwapBytes, TextStart, TextLength, Buffer, BufferedCount, Position,
                          StopPosition, File);
}

int64_t ReadUnicodeFile(TCustomEditor* Editor, bool SwapBytes, int64_t& TextStart, int64_t& TextLength,
                        QString& Buffer, int64_t& BufferedCount, int64_t& Position, int64_t StopPosition,
                        plat::FileReader& File)
{
    return ReadFileChunks(Editor, 2, SwapBytes, TextStart, TextLength, Buffer, BufferedCount, Position,
                          StopPosition, File);
}

// Appends one unit to a string that grows in blocks. Next is the 1-based place of the unit and has
// to start at 1. S is usually longer than its text: only the first Next - 1 units are filled, so
// the caller has to cut it at the end.
void SetMassStr(TCustomEditor* Editor, QString& S, char16_t Ch, int32_t& Next, int32_t& Capacity)
{
    if (Next >= Capacity) {
        // With Next 1, Capacity 0 and a C_StrMassLength of 100 the string grows to 101 units at
        // once, which spares a resize for each character.
        Capacity = Next + std::max<int32_t>(1, Editor->FCommon->C_StrMassLength);
        S.resize(Capacity);
    }
    // Covers a string that is shorter than the Capacity passed with it; the index below would
    // otherwise lie outside it.
    if (S.size() < Next) S.resize(Next);
    S[Next - 1] = QChar(Ch);
    Next += 1;
}

void AddCurrentUsingStrMasses(TCommonData* Common)
{
    auto& list = Common->C_CurrentUsingStrMasses;
    // Each index is entered once, so calling this again for the same current mass changes nothing.
    if (std::find(list.begin(), list.end(), Common->C_CurMassIndex) == list.end())
        list.push_back(Common->C_CurMassIndex);
}
