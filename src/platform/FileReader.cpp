/*
 * Reads through a descriptor it owns and a position it keeps itself: pread is given pos_ on each
 * call, so the kernel's own file offset is never used. Open sets up both, Seek only changes the
 * number, and the buffer Read advances it by what arrived. The QByteArray Read and ReadAll build
 * on that one loop. Failures leave through Fail, which turns errno into the thrown code.
 */
#include "FileReader.h"

#include "WinErrors.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace plat {

FileReader::FileReader(const QString& path) { Open(path); }

FileReader::~FileReader() { Close(); }

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
FileReader::FileReader(FileReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), pos_(other.pos_), path_(std::move(other.path_)) {}

FileReader& FileReader::operator=(FileReader&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        pos_ = other.pos_;
        path_ = std::move(other.path_);
    }
    return *this;
}

void FileReader::Fail(int err, const QString& what) const {
    const int code = WinErrorFromErrno(err, path_);
    throw EFileError(path_ + QLatin1Char('\n') + what + QLatin1Char('\n') + WinErrorMessage(code), code);
}

void FileReader::Open(const QString& path) {
    Close();
    path_ = path;
    pos_ = 0;
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) Fail(errno, QStringLiteral("ファイルを開けません。"));
    struct stat st;
    // Opening a folder with O_RDONLY succeeds, so it is refused here; fd_ is still -1, which
    // leaves the reader closed after the throw.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        Fail(EISDIR, QStringLiteral("ファイルを開けません。"));
    }
    fd_ = fd;
}

int64_t FileReader::Size() const {
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        Fail(fd_ < 0 ? EBADF : errno, QStringLiteral("ファイルの大きさを取得できません。"));
    return st.st_size;
}

void FileReader::Seek(int64_t pos) {
    if (pos < 0) Fail(EINVAL, QStringLiteral("ファイルの位置を移動できません。"));
    pos_ = pos;
}

int64_t FileReader::Read(void* buffer, int64_t count) {
    if (fd_ < 0) Fail(EBADF, QStringLiteral("ファイルを読み込めません。"));
    char* p = static_cast<char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd_, p + done, static_cast<size_t>(count - done), pos_);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(errno, QStringLiteral("ファイルを読み込めません。"));
        }
        // Zero means the end of the file, or a position past it; the bytes gathered so far are the
        // result.
        if (n == 0) break;
        done += n;
        pos_ += n;
    }
    return done;
}

QByteArray FileReader::Read(int64_t count) {
    if (count <= 0) return {};
    const int64_t size = Size();
    // Bounding by what is left keeps a huge count from allocating more than the file holds: size
    // 10, position 8 and count 100 allocate 2 bytes.
    const int64_t avail = size > pos_ ? size - pos_ : 0;
    QByteArray out(static_cast<qsizetype>(std::min(count, avail)), Qt::Uninitialized);
    // The file may shrink after Size was taken; truncating drops the uninitialized tail.
    out.truncate(static_cast<qsizetype>(Read(out.data(), out.size())));
    return out;
}

void FileReader::Close() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

QByteArray FileReader::ReadAll(const QString& path) {
    FileReader r(path);
    return r.Read(r.Size());
}

}  // namespace plat
