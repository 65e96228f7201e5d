/*
 * Keeps a whole ini file as an ordered list of sections and entries, with hash indexes beside them
 * for lookup by name. Loading turns bytes into text, splits the text into lines and feeds them to
 * addLine; the typed readers and writers convert to and from text around ReadString and
 * WriteString. UpdateFile turns the lists back into bytes and either hands them to the current
 * thread's batch or writes them at once. The indexes hold positions, not items, so code that
 * erases an item must rebuild its index. A process-wide record of durable writes, guarded by a
 * mutex, lets an unchanged rewrite be skipped.
 */
#include "M_IniFiles.h"

#include "M_Files.h"
#include "platform/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// NameIndex relies on this and nameHash agreeing: two names that compare equal here must hash
// alike, or a lookup would miss a stored name. Change the folding in both or in neither.
bool sameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A hash of a name that names equal without regard to case share: each character taken case-folded,
// a surrogate pair as the one character it encodes (as the case-blind comparison folds it), a lone
// surrogate as its own unit.
uint32_t nameHash(QStringView name) {
    // FNV-1a, taken over case-folded characters instead of bytes.
    uint32_t h = 2166136261u;
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = name[i].unicode();
        uint32_t f = c;
        if (c < 0x80) {
            if (c >= u'A' && c <= u'Z') f = c + 32u;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(name[i + 1].unicode())) {
            // The ++i consumes the low surrogate, so the loop does not hash it a second time on
            // its own.
            f = uint32_t(QChar::toCaseFolded(QChar::surrogateToUcs4(c, name[++i].unicode())));
        } else if (!QChar::isSurrogate(c)) {
            f = uint32_t(QChar::toCaseFolded(char32_t(c)));
        }
        h = (h ^ f) * 16777619u;
    }
    // The table places a name by the low bits of its hash, so the high bits are mixed down into
    // them here.
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h;
}

// File bytes to text: a byte-order mark decides the encoding; without one the bytes are UTF-16LE.
QString bytesToText(const QByteArray& bytes) {
    // Unsigned bytes are needed: as plain char, 0xEF or 0xFF could be negative and the mark tests
    // would fail.
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) return QString::fromUtf8(bytes.mid(3));
    bool bigEndian = false;
    qsizetype start = 0;
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) start = 2;
    else if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF) {
        start = 2;
        bigEndian = true;
    }
    QString text;
    // An odd last byte is dropped: FF FE followed by 3 bytes gives (5 - 2) / 2 = 1 character.
    text.resize((n - start) / 2);
    // When file and machine are both little-endian the units can be copied as they are; otherwise
    // the loop below assembles each one from its two bytes.
    if (!bigEndian && QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        std::memcpy(text.data(), p + start, size_t(text.size()) * 2);
        return text;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const uchar* q = p + start + 2 * i;
        text[i] = QChar(bigEndian ? char16_t((q[0] << 8) | q[1]) : char16_t(q[0] | (q[1] << 8)));
    }
    return text;
}

// Fixes the byte order whatever the machine's own is. No byte-order mark is added here; UpdateFile
// puts it in front.
QByteArray textToUtf16LE(const QString& text) {
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) qToLittleEndian<quint16>(text[i].unicode(), out.data() + 2 * i);
    return out;
}

// A 32-bit integer in decimal, or hexadecimal after "$" or "0x"; false when the text is none.
bool parseInt32(const QString& s, int32_t& out) {
    QString t = s.trimmed();
    if (t.isEmpty()) return false;
    bool negative = false;
    if (t[0] == u'-' || t[0] == u'+') {
        negative = t[0] == u'-';
        t.remove(0, 1);
    }
    bool ok = false;
    if (t.startsWith(u'$') || t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        t.remove(0, t[0] == u'$' ? 1 : 2);
        // The sign was already taken off above. A second one, as in "$-5", is refused here because
        // the Qt conversion might accept it.
        if (t.isEmpty() || t[0] == u'-' || t[0] == u'+') return false;
        const qulonglong v = t.toULongLong(&ok, 16);
        if (!ok || v > 0xFFFFFFFFull) return false;
        // Hexadecimal text names a 32-bit pattern, so "$FFFFFFFF" is -1 and "$80000000" is the
        // smallest int32_t. The negation is done unsigned, since negating that smallest value as
        // signed would overflow.
        const auto bits = static_cast<int32_t>(static_cast<uint32_t>(v));
        out = negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(bits)) : bits;
        return true;
    }
    if (t.isEmpty() || t[0] == u'-' || t[0] == u'+') return false;
    const qlonglong v = t.toLongLong(&ok, 10);
    if (!ok) return false;
    // The sign is applied in 64 bits before the range test, so "-2147483648" passes although
    // 2147483648 alone does not fit.
    const qlonglong signedV = negative ? -v : v;
    if (signedV < INT32_MIN || signedV > INT32_MAX) return false;
    out = static_cast<int32_t>(signedV);
    return true;
}

// A number with "." as the decimal point and an optional exponent; false when the text is none.
bool parseFloat(const QString& s, double& out) {
    const QString t = s.trimmed();
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E')) return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return false;
    out = v;
    return true;
}

// The general number format of settings files: at most 15 significant digits, fixed notation
// for values from 0.00001 up to 15 integer digits, otherwise mantissa "E" exponent ("1E20", "1.5E-6").
QString floatToText(double v) {
    if (std::isnan(v)) return QStringLiteral("NAN");
    if (std::isinf(v)) return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (v == 0) return QStringLiteral("0");
    // Rounding to 15 digits happens here, before the exponent is looked at, so a carry is already
    // in it: 999999999999999.9 becomes 1.00000000000000e+15 and is written "1E15".
    const QString e = QString::number(std::fabs(v), 'e', 14);  // d.dddddddddddddde+XX
    const qsizetype ePos = e.indexOf(u'e');
    QString digits = e.left(ePos);
    digits.remove(u'.');
    int exp = e.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0')) digits.chop(1);
    QString r;
    // exp is the power of ten of the first digit, so exp 14 means 15 integer digits, the longest
    // fixed form.
    if (exp >= 15 || exp < -5) {
        r = digits.left(1);
        if (digits.size() > 1) r += u'.' + digits.mid(1);
        r += u'E' + QString::number(exp);
    } else if (exp >= 0) {
        // 1234.5 has digits "12345" and exp 3, so four digits go before the point. 1200 has digits
        // "12" and exp 3, so two zeros are appended and no point is written.
        if (digits.size() <= exp + 1) r = digits + QString(exp + 1 - digits.size(), u'0');
        else r = digits.left(exp + 1) + u'.' + digits.mid(exp + 1);
    } else {
        // 0.00001 has exp -5, which gives "0.", four zeros and the digit "1".
        r = QStringLiteral("0.") + QString(-exp - 1, u'0') + digits;
    }
    return v < 0 ? u'-' + r : r;
}

// The files this process last wrote durably, each with the identity (device and inode) the
// written file got. A rewrite with the same bytes is skipped while the file on disk is still
// that file and holds exactly those bytes: it is already whole on disk.
struct FileIdentity {
    dev_t dev = 0;
    ino_t ino = 0;
};
// Guards the map below, which threads share. It is held just for the map access, not during file
// reads and writes.
std::mutex writtenLock;
std::unordered_map<QString, FileIdentity> written;

// Whether the file at Name is still the one this process last wrote durably and holds Bytes.
bool stillWritten(const QString& Name, const QByteArray& Bytes) {
    FileIdentity id;
    {
        // The identity is copied out so that the lock is released before the file is opened and
        // read.
        const std::lock_guard lock(writtenLock);
        const auto it = written.find(Name);
        if (it == written.end()) return false;
        id = it->second;
    }
    const int fd = ::open(QFile::encodeName(Name).constData(), O_RDONLY | O_CLOEXEC);
    // A failure to open, stat or read counts as "not the same", which leads the caller to write
    // the file again.
    if (fd < 0) return false;
    bool same = false;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_dev == id.dev && st.st_ino == id.ino && S_ISREG(st.st_mode) &&
        st.st_size == Bytes.size()) {
        // One byte more than expected is asked for, so a file that grew after fstat yields got ==
        // Bytes.size() + 1 and is seen as different.
        QByteArray now(Bytes.size() + 1, Qt::Uninitialized);
        qsizetype got = 0;
        for (ssize_t n; got < now.size(); got += n) {
            n = ::read(fd, now.data() + got, size_t(now.size() - got));
            // An interrupted read counts as zero bytes, so the loop tries again from the same
            // place instead of giving up.
            if (n < 0 && errno == EINTR) n = 0;
            else if (n <= 0) break;
        }
        same = got == Bytes.size() && std::memcmp(now.constData(), Bytes.constData(), size_t(got)) == 0;
    }
    ::close(fd);
    return same;
}

// A null Id removes the record, after which the next durable write of Name cannot be skipped.
void rememberWritten(const QString& Name, const FileIdentity* Id) {
    const std::lock_guard lock(writtenLock);
    if (Id) written[Name] = *Id;
    else written.erase(Name);
}

// Writes Bytes to Name through a temporary file that takes the name; false on failure.
bool writeIniBytes(const QString& Name, const QByteArray& Bytes, bool Durable) {
    if (!Durable) {
        // A write that did not wait for the disk must not count as durable. With the record gone,
        // a later durable update with the same bytes is really written.
        rememberWritten(Name, nullptr);
        try {
            WriteFileReplacing(Name, Bytes, false);
            return true;
        } catch (const Exception&) {
            return false;
        }
    }
    if (stillWritten(Name, Bytes)) return true;
    // Forgotten first: a failed or interrupted write leaves nothing to skip against.
    rememberWritten(Name, nullptr);
    QSaveFile f(Name);
    struct stat st {};
    // The order matters: fstat needs the open handle, and commit closes it. The device and inode
    // read here still hold afterwards, because commit renames that same file into place.
    const bool ok = f.open(QIODevice::WriteOnly) && f.write(Bytes) == Bytes.size() &&
                    ::fstat(f.handle(), &st) == 0 && f.commit();
    // The committed file is the written one: the temporary file takes the name.
    const FileIdentity id{st.st_dev, st.st_ino};
    if (ok) rememberWritten(Name, &id);
    return ok;
}

QString cannotWrite(const QString& Name) { return QStringLiteral("ファイル %1 を作成できません。").arg(Name); }

// The batch that keeps this thread's updates; null when they are written at once.
thread_local TM_MemIniFile::WriteBatch* keepingBatch = nullptr;

}  // namespace

// Only the outermost batch of a thread becomes active. An inner one stays inactive, its Commit
// does nothing, and updates made during its life land in the outer batch.
TM_MemIniFile::WriteBatch::WriteBatch() : active_(keepingBatch == nullptr) {
    if (active_) keepingBatch = this;
}

// An exception leaving a destructor would end the program, so a failed write is swallowed here.
// After an explicit Commit the call returns at once.
TM_MemIniFile::WriteBatch::~WriteBatch() {
    try {
        Commit();
    } catch (const std::exception&) {
    }
}

void TM_MemIniFile::WriteBatch::Commit() {
    if (!active_) return;
    // The batch is ended before the first write, so it stays ended even if a write fails: updates
    // that follow go straight to disk, and the destructor does not write again. Commit must run on
    // the thread that made the batch, since keepingBatch is per thread.
    active_ = false;
    keepingBatch = nullptr;
    const auto kept = std::move(kept_);
    kept_.clear();
    QString failed;
    // Kept bytes are written durably, even those from an UpdateFile call with Durable false. A
    // failure does not stop the loop; the first failed name is remembered for the exception.
    for (const auto& [name, bytes] : kept)
        if (!writeIniBytes(name, bytes, true) && failed.isEmpty()) failed = name;
    if (!failed.isEmpty()) throw EFileError(cannotWrite(failed), 0);
}

QString FloatToText(double Value) { return floatToText(Value); }

bool TextToFloat(const QString& Text, double& Value) { return parseFloat(Text, Value); }

TM_MemIniFile::TM_MemIniFile(const QString& FileName) : fileName_(FileName) { loadFile(); }

void TM_MemIniFile::loadFile() {
    // The old content goes first, so when opening fails and this raises, the ini is left empty.
    clearSections();
    // Kept bytes are newer than the file on disk, so they take precedence. Names are compared
    // exactly here, so two spellings of one path count as two files.
    if (keepingBatch)
        for (const auto& [name, bytes] : keepingBatch->kept_)
            if (name == fileName_) {
                setText(bytesToText(bytes));
                return;
            }
    QFile f(fileName_);
    if (!f.exists()) return;
    if (!f.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("ファイル %1 を開けません。").arg(fileName_), 0);
    const QByteArray bytes = f.readAll();
    setText(bytesToText(bytes));
}

// Leaves no slots at all: find then answers at once, and the next add allocates through grow.
void TM_MemIniFile::NameIndex::clear() {
    slots_.clear();
    used_ = 0;
}

void TM_MemIniFile::NameIndex::grow() {
    std::vector<Slot> old = std::move(slots_);
    // The size starts at 16 and doubles, so it stays a power of two; masking with size - 1 depends
    // on that.
    slots_.assign(std::max<size_t>(16, old.size() * 2), Slot{});
    const size_t mask = slots_.size() - 1;
    for (const Slot& o : old) {
        if (o.At == 0) continue;
        // The stored hash suffices to place a slot again. Names need no comparing, because the
        // table holds no two equal ones.
        size_t i = o.Hash & mask;
        while (slots_[i].At != 0) i = (i + 1) & mask;
        slots_[i] = o;
    }
}

template <typename NameOf> void TM_MemIniFile::NameIndex::add(const QString& Name, size_t At, NameOf&& NameAt) {
    // At most half the slots are ever used: 16 slots take 8 names and the ninth makes it 32. The
    // free slots are what ends the probing loops here and in find.
    if ((used_ + 1) * 2 > slots_.size()) grow();
    const uint32_t h = nameHash(Name);
    const size_t mask = slots_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (s.At == 0) {
            s = Slot{h, uint32_t(At + 1)};
            ++used_;
            return;
        }
        // A repeated name gets no slot, so lookups keep finding the earlier item.
        if (s.Hash == h && sameName(NameAt(size_t(s.At - 1)), Name)) return;
    }
}

template <typename NameOf> size_t TM_MemIniFile::NameIndex::find(QStringView Name, NameOf&& NameAt) const {
    if (slots_.empty()) return SIZE_MAX;
    const uint32_t h = nameHash(Name);
    const size_t mask = slots_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.At == 0) return SIZE_MAX;
        if (s.Hash == h && sameName(NameAt(size_t(s.At - 1)), Name)) return size_t(s.At - 1);
    }
}

// Index.add must come before the push_back: it needs the position the entry is about to take, and
// the name before e is moved away. A repeated name is still stored in Entries and written back to
// the file, though find returns the first.
void TM_MemIniFile::Section::add(Entry e) {
    if (e.HasEquals)
        Index.add(e.Name, Entries.size(), [this](size_t i) -> const QString& { return Entries[i].Name; });
    Entries.push_back(std::move(e));
}

// Needed after an erase, because the positions behind the erased entry have shifted. Going from
// front to back gives a repeated name to its first entry.
void TM_MemIniFile::Section::reindex() {
    Index.clear();
    for (size_t i = 0; i < Entries.size(); ++i)
        if (Entries[i].HasEquals)
            Index.add(Entries[i].Name, i, [this](size_t j) -> const QString& { return Entries[j].Name; });
}

const TM_MemIniFile::Entry* TM_MemIniFile::Section::find(const QString& name) const {
    const size_t i = Index.find(name, [this](size_t j) -> const QString& { return Entries[j].Name; });
    return i == SIZE_MAX ? nullptr : &Entries[i];
}

const TM_MemIniFile::Section* TM_MemIniFile::findSection(const QString& name) const {
    const size_t i = sectionIndex_.find(name, [this](size_t j) -> const QString& { return sections_[j].Name; });
    return i == SIZE_MAX ? nullptr : &sections_[i];
}

// The returned reference lasts until sections_ next grows or loses an item, so fetch it anew after
// adding or erasing a section.
TM_MemIniFile::Section& TM_MemIniFile::sectionForWrite(const QString& name) {
    const auto nameAt = [this](size_t j) -> const QString& { return sections_[j].Name; };
    const size_t i = sectionIndex_.find(name, nameAt);
    if (i != SIZE_MAX) return sections_[i];
    sectionIndex_.add(name, sections_.size(), nameAt);
    sections_.push_back(Section{name, {}, {}});
    return sections_.back();
}

void TM_MemIniFile::clearSections() {
    sections_.clear();
    sectionIndex_.clear();
}

void TM_MemIniFile::reindexSections() {
    sectionIndex_.clear();
    for (size_t i = 0; i < sections_.size(); ++i)
        sectionIndex_.add(sections_[i].Name, i, [this](size_t j) -> const QString& { return sections_[j].Name; });
}

QString TM_MemIniFile::ReadString(const QString& Section, const QString& Ident, const QString& Default) const {
    if (const auto* s = findSection(Section))
        if (const Entry* e = s->find(Ident)) return e->Value;
    return Default;
}

void TM_MemIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value) {
    auto& s = sectionForWrite(Section);
    if (const Entry* e = s.find(Ident)) {
        // find returns a const pointer, so its offset is used to reach the writable entry. The
        // name keeps its stored spelling and position, which leaves the index valid.
        s.Entries[size_t(e - s.Entries.data())].Value = Value;
        return;
    }
    s.add(Entry{Ident, Value, true});
}

void TM_MemIniFile::AppendString(const QString& Section, const QString& Ident, const QString& Value) {
    sectionForWrite(Section).add(Entry{Ident, Value, true});
}

int32_t TM_MemIniFile::ReadInteger(const QString& Section, const QString& Ident, int32_t Default) const {
    int32_t v = 0;
    // A missing name gives an empty string, which parseInt32 refuses, so missing, empty and
    // malformed values share one path to Default.
    return parseInt32(ReadString(Section, Ident, QString()), v) ? v : Default;
}

void TM_MemIniFile::WriteInteger(const QString& Section, const QString& Ident, int32_t Value) {
    WriteString(Section, Ident, QString::number(Value));
}

bool TM_MemIniFile::ReadBool(const QString& Section, const QString& Ident, bool Default) const {
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TM_MemIniFile::WriteBool(const QString& Section, const QString& Ident, bool Value) {
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TM_MemIniFile::ReadFloat(const QString& Section, const QString& Ident, double Default) const {
    double v = 0;
    return parseFloat(ReadString(Section, Ident, QString()), v) ? v : Default;
}

void TM_MemIniFile::WriteFloat(const QString& Section, const QString& Ident, double Value) {
    WriteString(Section, Ident, floatToText(Value));
}

void TM_MemIniFile::WriteStringEx(const QString& Section, const QString& Ident, const QString& Value) {
    WriteString(Section, Ident, u'{' + Value + u'}');
}

void TM_MemIniFile::ReadStringEx(const QString& Section, const QString& Ident, const QString& Default,
                                 QString& Value) const {
    // Default is wrapped in braces so that a missing name goes through the same stripping. A
    // stored text without both braces is returned whole, and just one pair is removed: "{{a}}"
    // gives "{a}".
    const QString s = ReadString(Section, Ident, u'{' + Default + u'}');
    if (s.size() >= 2 && s.startsWith(u'{') && s.endsWith(u'}')) Value = s.mid(1, s.size() - 2);
    else Value = s;
}

void TM_MemIniFile::WriteInt64(const QString& Section, const QString& Ident, int64_t Value) {
    WriteString(Section, Ident, QString::number(static_cast<qlonglong>(Value)));
}

int64_t TM_MemIniFile::ReadInt64(const QString& Section, const QString& Ident, int64_t Default) const {
    // Default travels as decimal text, so for a missing name it is parsed back to the same number.
    const QString s = ReadString(Section, Ident, QString::number(static_cast<qlonglong>(Default)));
    if (s.isEmpty()) return Default;
    const QString t = s.trimmed();
    bool ok = !t.isEmpty();
    // Accepts decimal digits with one optional leading sign, so "$10", a lone "-" and blanks alone
    // raise. A number too large for 64 bits passes this loop but fails in toLongLong and raises
    // too.
    for (qsizetype i = 0; ok && i < t.size(); ++i)
        ok = (t[i] >= u'0' && t[i] <= u'9') || (i == 0 && (t[i] == u'-' || t[i] == u'+') && t.size() > 1);
    qlonglong v = 0;
    if (ok) v = t.toLongLong(&ok, 10);
    if (!ok) throw EConvertError(QStringLiteral("'%1' は有効な整数値ではありません。").arg(s));
    return v;
}

bool TM_MemIniFile::SectionExists(const QString& Section) const { return findSection(Section) != nullptr; }

bool TM_MemIniFile::ValueExists(const QString& Section, const QString& Ident) const {
    const auto* s = findSection(Section);
    return s && s->find(Ident);
}

// A repeated name is listed as often as it occurs; lines without "=" are left out.
QStringList TM_MemIniFile::ReadSection(const QString& Section) const {
    QStringList names;
    if (const auto* s = findSection(Section))
        for (const Entry& e : s->Entries)
            if (e.HasEquals) names << e.Name;
    return names;
}

QStringList TM_MemIniFile::ReadSections() const {
    QStringList names;
    for (const auto& s : sections_) names << s.Name;
    return names;
}

QStringList TM_MemIniFile::ReadSectionValues(const QString& Section) const {
    QStringList lines;
    if (const auto* s = findSection(Section))
        for (const Entry& e : s->Entries)
            if (e.HasEquals) lines << e.Name + u'=' + e.Value;
    return lines;
}

void TM_MemIniFile::EraseSection(const QString& Section) {
    const size_t i = sectionIndex_.find(Section, [this](size_t j) -> const QString& { return sections_[j].Name; });
    if (i == SIZE_MAX) return;
    // Later sections move down by one, so their indexed positions are wrong until reindexSections
    // has run.
    sections_.erase(sections_.begin() + ptrdiff_t(i));
    reindexSections();
}

void TM_MemIniFile::DeleteKey(const QString& Section, const QString& Ident) {
    const size_t i = sectionIndex_.find(Section, [this](size_t j) -> const QString& { return sections_[j].Name; });
    if (i == SIZE_MAX) return;
    auto& s = sections_[i];
    const Entry* e = s.find(Ident);
    if (!e) return;
    // This invalidates e and shifts the later entries.
    s.Entries.erase(s.Entries.begin() + (e - s.Entries.data()));
    // A later entry of the same name, if any, is now the first one.
    s.reindex();
}

void TM_MemIniFile::Clear() { clearSections(); }

QStringList TM_MemIniFile::GetStrings() const {
    QStringList lines;
    for (const auto& s : sections_) {
        lines << u'[' + s.Name + u']';
        for (const Entry& e : s.Entries) lines << (e.HasEquals ? e.Name + u'=' + e.Value : e.Name);
        lines << QString();
    }
    return lines;
}

// Current is the section that takes the following lines, null until the first header. Growing
// sections_ may move the sections, but that happens here just when a header is read, and Current
// is then set afresh. Blank lines and lines starting with ";" are not stored, so a later
// UpdateFile writes the file without them.
void TM_MemIniFile::addLine(QStringView Line, Section*& Current) {
    const QStringView t = Line.trimmed();
    if (t.isEmpty() || t.startsWith(u';')) return;
    if (t.startsWith(u'[') && t.endsWith(u']')) {
        // A header that repeats an earlier name, in whatever case, reopens that section, and its
        // lines are appended there.
        Current = &sectionForWrite(t.mid(1, t.size() - 2).toString());
        return;
    }
    if (!Current) return;  // lines before the first section belong to none
    qsizetype lead = 0;
    while (Line[lead].isSpace()) ++lead;
    const QStringView fromName = Line.mid(lead);
    // The first "=" splits the line and the value is kept untrimmed: "Key = a=b" gives the name
    // "Key" and the value " a=b".
    const qsizetype eq = fromName.indexOf(u'=');
    if (eq < 0) Current->add(Entry{t.toString(), QString(), false});
    else Current->add(Entry{fromName.left(eq).trimmed().toString(), fromName.mid(eq + 1).toString(), true});
}

void TM_MemIniFile::SetStrings(const QStringList& Lines) {
    clearSections();
    Section* current = nullptr;
    for (const QString& line : Lines) addLine(line, current);
}

void TM_MemIniFile::setText(QStringView Text) {
    clearSections();
    Section* current = nullptr;
    // Lines end in CR LF, CR or LF; the part after the last break is a line too.
    const char16_t* p = Text.utf16();
    const qsizetype n = Text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c != u'\r' && c != u'\n') continue;
        addLine(Text.sliced(start, i - start), current);
        // CR LF counts as one break; the LF is stepped over.
        if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    addLine(Text.sliced(start), current);
}

// Without Reload the content in memory stays, and the next UpdateFile writes it under the new
// name.
void TM_MemIniFile::Rename(const QString& NewFileName, bool Reload) {
    fileName_ = NewFileName;
    if (Reload) loadFile();
}

void TM_MemIniFile::UpdateFile(bool Durable) const {
    QString text;
    for (const QString& line : GetStrings()) text += line + QStringLiteral("\r\n");
    // The length 2 is explicit. An empty ini still produces these two bytes.
    QByteArray bytes = QByteArray("\xFF\xFE", 2) + textToUtf16LE(text);
    if (WriteBatch* batch = keepingBatch) {
        for (auto& [name, kept] : batch->kept_)
            if (name == fileName_) {
                // A later update replaces the kept bytes but keeps the file's place in the write
                // order.
                kept = std::move(bytes);
                return;
            }
        batch->kept_.emplace_back(fileName_, std::move(bytes));
        return;
    }
    if (!writeIniBytes(fileName_, bytes, Durable)) throw EFileError(cannotWrite(fileName_), 0);
}

