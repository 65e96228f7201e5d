/*
 * Reads and decodes a block's swap file ahead of its use and keeps the result in one process-wide
 * slot until a matching caller takes it. PrepareBlock fills a block owned by its caller and does
 * not touch the slot; KeepPreparedBlock moves that block in under its final path, and
 * TakePreparedBlock moves it out after comparing code, row count and a new stat of the file. The
 * slot has no lock, so the functions that reach it must not run at the same time on different
 * threads.
 */
#include "Editors_PreparedBlock.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <sys/stat.h>

#include "platform/BinaryIO.h"
#include "platform/CodePages.h"
#include "platform/Exceptions.h"
#include "platform/FileReader.h"

namespace {

std::optional<TPreparedBlock>& PreparedSlot()
{
    static std::optional<TPreparedBlock> slot;
    return slot;
}

bool StatIdentity(const QString& Name, uint64_t& Dev, uint64_t& Ino, int64_t& Size, int64_t& MtimeNs)
{
    struct stat st {};
    if (::stat(QFile::encodeName(Name).constData(), &st) != 0) return false;
    Dev = uint64_t(st.st_dev);
    Ino = uint64_t(st.st_ino);
    Size = int64_t(st.st_size);
    MtimeNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

}  // namespace

QString DecodeSwapText(QByteArrayView Bytes, TCharacterCodeType Code, bool* Exact)
{
    QString text;
    text.reserve(Bytes.size() + 1);
    DecodeSwapTextTo(Bytes, Code, Exact, text);
    return text;
}

void DecodeSwapTextTo(QByteArrayView Bytes, TCharacterCodeType Code, bool* Exact, QString& Out)
{
    // A last byte of 0x1A cannot be the tail of a multi-byte character (Shift_JIS trail bytes
    // start at 0x40, UTF-8 ones at 0x80), so it can be cut off before decoding.
    const bool endsInSentinel = !Bytes.isEmpty() && uint8_t(Bytes.back()) == 0x1A;
    const QByteArrayView body = Bytes.first(Bytes.size() - (endsInSentinel ? 1 : 0));
    const int cp = Code == ccUTF8 ? plat::CP_UTF8 : plat::CP_SJIS;
    Out.resize(0);
    plat::DecodeCodePageAppend(cp, body, Out, Exact);
    if (endsInSentinel) Out.append(QChar(EOF_CHAR));
}

void PrepareBlock(const QString& Name, TCharacterCodeType Code, int32_t LineCount, TPreparedBlock& Out)
{
    if (Code != ccShift_JIS && Code != ccUTF8) throw EReadError(Name);
    if (!StatIdentity(Name, Out.Dev, Out.Ino, Out.Size, Out.MtimeNs)) throw EReadError(Name);
    const QByteArray data = plat::FileReader::ReadAll(Name);
    // A different size means that the file changed after the stat, so the identity would not
    // describe these bytes.
    if (data.size() != Out.Size) throw EReadError(Name);
    plat::BinaryReader r(data, Name);
    const int32_t h = r.Remaining() >= 4 ? r.I32() : 0;
    r.CheckCount(h, 1);
    const QByteArrayView bytes = QByteArrayView(data).sliced(r.Pos(), h);
    r.Skip(h);
    Out.Exact = true;
    Out.Text = DecodeSwapText(bytes, Code, &Out.Exact);
    const int64_t count = r.CheckCount(std::max(0, LineCount), 1);
    const QByteArray flags = r.Bytes(count);
    Out.LineInfo.assign(flags.begin(), flags.end());
    Out.Code = Code;
    Out.LineCount = LineCount;
}

void KeepPreparedBlock(TPreparedBlock&& Block, const QString& Path)
{
    Block.Path = Path;
    PreparedSlot() = std::move(Block);
}

std::optional<TPreparedBlock> TakePreparedBlock(const QString& Name, TCharacterCodeType Code, int32_t LineCount)
{
    std::optional<TPreparedBlock>& slot = PreparedSlot();
    if (!slot || slot->Path != Name) return std::nullopt;
    std::optional<TPreparedBlock> b = std::move(slot);
    // A moved-from optional still counts as filled; the reset empties the slot before the checks
    // can return.
    slot.reset();
    uint64_t dev = 0, ino = 0;
    int64_t size = -1, mtime = 0;
    if (b->Code != Code || b->LineCount != LineCount || !StatIdentity(Name, dev, ino, size, mtime) ||
        dev != b->Dev || ino != b->Ino || size != b->Size || mtime != b->MtimeNs)
        return std::nullopt;
    return b;
}

void ForgetPreparedBlock(const QString& Name)
{
    if (PreparedSlot() && PreparedSlot()->Path == Name) PreparedSlot().reset();
}

void DropPreparedBlock() { PreparedSlot().reset(); }
