/*
 * Writes through an owned descriptor at a position kept in pos_, which pwrite receives on each
 * call, so Seek needs no system call. Both Write overloads end in one loop that repeats after
 * short writes and interruptions. That loop also consults the process-wide fault state, which all
 * writers share and which is not locked. Close reports a failed close, while the destructor and
 * move assignment close silently.
 */
#include "FileWriter.h"

#include "WinErrors.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace plat {

namespace {
struct WriteFault {
    bool armed = false;
    int64_t bytesLeft = 0;
    int err = ENOSPC;
};

WriteFault& fault() {
    static WriteFault f;
    return f;
}
}  // namespace

// A negative count becomes 0, so the next write of at least one byte fails.
void InjectWriteFault(int64_t bytes, int err) { fault() = WriteFault{true, bytes < 0 ? 0 : bytes, err}; }

void ClearWriteFault() { fault() = WriteFault{}; }

FileWriter::FileWriter(const QString& path, Mode mode, int permissions) { Open(path, mode, permissions); }

FileWriter::~FileWriter() {
    // Close can throw, which must not happen in a destructor, so the descriptor is closed
    // directly.
    if (fd_ >= 0) ::close(fd_);
}

FileWriter::FileWriter(FileWriter&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), pos_(other.pos_), path_(std::move(other.path_)) {}

FileWriter& FileWriter::operator=(FileWriter&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        pos_ = other.pos_;
        path_ = std::move(other.path_);
    }
    return *this;
}

void FileWriter::Fail(int err, const QString& what) const {
    const int code = WinErrorFromErrno(err, path_);
    throw EFileError(path_ + QLatin1Char('\n') + what + QLatin1Char('\n') + WinErrorMessage(code), code);
}

void FileWriter::Open(const QString& path, Mode mode, int permissions) {
    // If this close raises, the new file is not opened and path_ still names the old one.
    if (fd_ >= 0) Close();
    path_ = path;
    pos_ = 0;
    int flags = O_WRONLY | O_CLOEXEC;
    switch (mode) {
    case Mode::Create: flags |= O_CREAT | O_TRUNC; break;
    case Mode::Append: flags |= O_CREAT; break;
    case Mode::Update: break;
    }
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do fd = ::open(name.constData(), flags, static_cast<mode_t>(permissions));
    while (fd < 0 && errno == EINTR);
    if (fd < 0) Fail(errno, QStringLiteral("ファイルを開けません。"));
    fd_ = fd;
    // The end is looked up once, without O_APPEND: bytes another writer adds later do not move
    // pos_ and can be overwritten.
    if (mode == Mode::Append) pos_ = Size();
}

void FileWriter::Write(QByteArrayView bytes) { Write(bytes.data(), bytes.size()); }

void FileWriter::Write(const void* data, int64_t count) {
    if (fd_ < 0) Fail(EBADF, QStringLiteral("ファイルに書き込めません。"));
    const char* p = static_cast<const char*>(data);
    int64_t todo = count;
    int faultErr = 0;
    WriteFault& f = fault();
    // The part that still fits is written before the failure: with 10 bytes left, a write of 16
    // stores 10, advances pos_ by 10 and then raises. A write of exactly 10 succeeds, and the next
    // non-empty one raises with nothing written.
    if (f.armed && todo > f.bytesLeft) {
        todo = f.bytesLeft;
        faultErr = f.err;
    }
    while (todo > 0) {
        const ssize_t n = ::pwrite(fd_, p, static_cast<size_t>(todo), pos_);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(errno, QStringLiteral("ファイルに書き込めません。"));
        }
        p += n;
        todo -= n;
        pos_ += n;
        if (f.armed) f.bytesLeft -= n;
    }
    if (faultErr != 0) Fail(faultErr, QStringLiteral("ファイルに書き込めません。"));
}

void FileWriter::Seek(int64_t pos) {
    if (pos < 0) Fail(EINVAL, QStringLiteral("ファイルの位置を移動できません。"));
    pos_ = pos;
}

int64_t FileWriter::Size() const {
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) Fail(fd_ < 0 ? EBADF : errno, QStringLiteral("ファイルの大きさを取得できません。"));
    return st.st_size;
}

void FileWriter::Truncate(int64_t size) {
    // The tests run in this order so that errno is used only when ftruncate itself was called and
    // failed.
    if (fd_ < 0 || size < 0 || ::ftruncate(fd_, size) != 0)
        Fail(fd_ < 0 ? EBADF : size < 0 ? EINVAL : errno, QStringLiteral("ファイルの大きさを変更できません。"));
}

void FileWriter::Flush() {
    if (fd_ < 0 || ::fsync(fd_) != 0) Fail(fd_ < 0 ? EBADF : errno, QStringLiteral("ファイルに書き込めません。"));
}

void FileWriter::Close() {
    if (fd_ < 0) return;
    // fd_ is cleared before closing, so the destructor cannot close the same number again after a
    // failure, when it may already belong to another file.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR) Fail(errno, QStringLiteral("ファイルに書き込めません。"));
}

}  // namespace plat
