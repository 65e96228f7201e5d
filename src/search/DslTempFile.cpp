#include "DslTempFile.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

#include "platform/BinaryIO.h"
#include "platform/FileReader.h"

namespace {

constexpr int64_t kFlushBytes = 1 << 20;

// Reads a file from its end towards its start through a window of whole reads.
class TBackReader {
  public:
    TBackReader(const QString& path, int64_t end) : file_(path), pos_(end) {}
    // Bytes before the read position.
    int64_t Left() const { return pos_; }
    // The N bytes before the read position, which moves back over them; false when the file holds
    // fewer (N too large for a damaged length).
    bool Back(int64_t n, QByteArrayView& out) {
        if (n < 0 || n > pos_) return false;
        if (pos_ - n < winStart_ || pos_ > winStart_ + window_.size()) {
            const int64_t from = std::max<int64_t>(0, pos_ - std::max<int64_t>(n, kFlushBytes));
            file_.Seek(from);
            window_ = file_.Read(pos_ - from);
            winStart_ = from;
            if (window_.size() != pos_ - from) return false;
        }
        pos_ -= n;
        out = QByteArrayView(window_.constData() + (pos_ - winStart_), qsizetype(n));
        return true;
    }
    bool I32(int32_t& v) {
        QByteArrayView b;
        if (!Back(4, b)) return false;
        v = qFromLittleEndian<int32_t>(b.data());
        return true;
    }
    bool I64(int64_t& v) {
        QByteArrayView b;
        if (!Back(8, b)) return false;
        v = qFromLittleEndian<int64_t>(b.data());
        return true;
    }
    // A text written before its length; false when the length does not fit the bytes before it.
    bool Text(QString& s) {
        int32_t n = 0;
        QByteArrayView b;
        if (!I32(n) || n < 0 || !Back(int64_t(n) * 2, b)) return false;
        s = plat::BinaryReader(b).Utf16(n);
        return true;
    }

  private:
    plat::FileReader file_;
    int64_t pos_;
    QByteArray window_;
    int64_t winStart_ = 0;
};

int32_t CountLineEnds(const QString& s) {
    int32_t n = 0;
    for (const QChar ch : s) {
        const char16_t u = ch.unicode();
        if (u == 0x0A || u == 0x0D || u == 0x7F) ++n;
    }
    return n;
}

// The entries of the file Path up to byte End, from the last to the first (see ReadBack).
bool ReadEntries(const QString& path, int64_t end, bool withReplacement,
                 const std::function<bool(const TDslTempEntry&)>& Take) {
    TBackReader r(path, end);
    int64_t nextFrom = 0, nextLine = 0;
    while (r.Left() > 0) {
        TDslTempEntry e;
        bool ok = true;
        if (withReplacement) {
            ok = r.I64(e.Distance) && r.I32(e.ReplacedEnds) && r.Text(e.Replaced) && e.Distance >= 0 &&
                 e.ReplacedEnds == CountLineEnds(e.Replaced);
        }
        ok = ok && r.Text(e.After) && r.Text(e.Before) && r.I32(e.SearchedEnds) && r.Text(e.Searched) &&
             r.I64(e.CharIndex) && r.I32(e.Column) && r.I64(e.Line);
        // Entries come in text order: a hit never starts before the end of the one before it.
        ok = ok && e.SearchedEnds == CountLineEnds(e.Searched) && e.Column >= 0 && e.Column <= e.CharIndex &&
             e.CharIndex >= nextFrom && e.Line >= nextLine;
        if (!ok) return false;
        nextFrom = e.CharIndex + e.Searched.size();
        nextLine = e.Line + e.SearchedEnds;
        if (!Take(e)) break;
    }
    return true;
}

} // namespace

TDslTempFile::TDslTempFile(const QString& Path, bool WithReplacement) : path_(Path), withReplacement_(WithReplacement) {
    // A file left by an earlier run may carry wider rights: it is made anew.
    QFile::remove(path_);
    file_.Open(path_, plat::FileWriter::Mode::Create, 0600);
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TDslTempFile::~TDslTempFile() {
    try {
        if (file_.IsOpen()) file_.Close();
    } catch (...) {
        // The file is deleted below; a failed close loses nothing.
    }
    QFile::remove(path_);
}

std::function<void(const QString&)>& TDslTempFile::BeforeReadBack() {
    static std::function<void(const QString&)> hook;
    return hook;
}

bool TDslTempFile::Add(const TDslTempEntry& AEntry) {
    if (failed_) return false;
    plat::BinaryWriter w(pending_);
    const auto text = [&w](const QString& s) {
        w.Utf16(s);
        w.I32(int32_t(s.size()));
    };
    w.I64(AEntry.Line);
    w.I32(AEntry.Column);
    w.I64(AEntry.CharIndex);
    text(AEntry.Searched);
    w.I32(AEntry.SearchedEnds);
    text(AEntry.Before);
    text(AEntry.After);
    if (withReplacement_) {
        text(AEntry.Replaced);
        w.I32(AEntry.ReplacedEnds);
        w.I64(AEntry.Distance);
    }
    ++count_;
    if (pending_.size() >= kFlushBytes) Flush();
    return !failed_;
}

void TDslTempFile::Flush() {
    if (failed_ || pending_.isEmpty()) return;
    try {
        file_.Write(pending_);
        written_ += pending_.size();
    } catch (const EFileError&) {
        failed_ = true;
    }
    pending_.clear();
}

bool TDslTempFile::ReadBack(const std::function<bool(const TDslTempEntry&)>& Take) {
    Flush();
    try {
        if (file_.IsOpen()) file_.Close();
    } catch (const EFileError&) {
        failed_ = true;
    }
    if (BeforeReadBack()) BeforeReadBack()(path_);
    int64_t end = QFileInfo(path_).exists() ? QFile(path_).size() : 0;
    // After a failed write only the entries written whole before it count.
    if (failed_) end = std::min(end, written_);
    if (end <= 0) return end == 0 && count_ == 0;
    try {
        return ReadEntries(path_, end, withReplacement_, Take);
    } catch (const EFileError&) {
        return false;
    }
}
