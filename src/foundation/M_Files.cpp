/*
 * Reads, writes, copies, measures and deletes files and folders through the system's own calls,
 * and works out path texts: shortened, numbered or taken from a folder list. Whole-file writes go
 * through TReplacingFile, which fills a temporary file beside the target and renames it over the
 * target in Commit; without a Commit its destructor removes the temporary file. Strings pass
 * through unitsFromBytes and bytesFromUnits, so they are UTF-16 little-endian on disk unless a
 * function takes bytes or an encoding. Handles are plain descriptors which the caller closes.
 * Depending on the function a failure is thrown, kept silent, or returned as false or -1.
 */
#include "M_Files.h"

#include "M_ChangeCharCodes.h"
#include "M_CharCodes.h"
#include "M_FileNames.h"
#include "Mireza_Utils.h"
#include "Places.h"
#include "WinErrors.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QtEndian>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray encodePath(const QString& path) {
    return QFile::encodeName(path);
}

// UTF-16 code units from little-endian bytes; a final odd byte is ignored.
QString unitsFromBytes(QByteArrayView bytes) {
    QString s;
    s.resize(bytes.size() / 2);
    char16_t* out = reinterpret_cast<char16_t*>(s.data());
    // qFromLittleEndian reads from any address and gives the right value on any machine, which a
    // cast of the byte pointer to char16_t would not.
    for (qsizetype i = 0; i < s.size(); ++i)
        out[i] = qFromLittleEndian<char16_t>(bytes.data() + 2 * i);
    return s;
}

// The code units of S as little-endian bytes.
QByteArray bytesFromUnits(QStringView s) {
    QByteArray b(s.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        qToLittleEndian<char16_t>(s[i].unicode(), b.data() + 2 * i);
    return b;
}

// Turns a failed system call into an exception whose text names the path and the reason, with the
// Windows code carried beside it. The errno is a parameter so that later calls cannot change it.
[[noreturn]] void failErrno(int err, const QString& path) {
    int code = plat::WinErrorFromErrno(err, path);
    throw EFileError(GetMsg_Dir_FileName(path) + QStringLiteral("\r\n") + plat::WinErrorMessage(code), code);
}

// write may take fewer bytes than asked, so the loop goes on behind the part that was taken, and
// an interrupted call is repeated. After false some of the data may already be in the file.
bool writeAllFd(int fd, const char* data, int64_t count) {
    while (count > 0) {
        ssize_t n = ::write(fd, data, static_cast<size_t>(count));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        count -= n;
    }
    return true;
}

// The file a write to `path` replaces: the target of a link, else `path`.
QString replaceTarget(const QString& path) {
    QFileInfo fi(path);
    if (!fi.isSymLink()) return path;
    // The canonical path is empty when the link points to nothing; the file the link names is then
    // the target. Without following the link, the rename in Commit would put a plain file in the
    // link's place.
    QString canon = fi.canonicalFilePath();
    return canon.isEmpty() ? fi.symLinkTarget() : canon;
}

} // namespace

// The target is resolved before anything else, so that the temporary file lies in the target's own
// folder and the rename stays within one file system. A missing folder, or a target that is itself
// a folder, throws before any file is created.
TReplacingFile::TReplacingFile(const QString& FileName) : target_(replaceTarget(FileName)) {
    QFileInfo fi(target_);
    const QString dir = fi.absolutePath();
    if (!QFileInfo(dir).isDir()) failErrno(ENOENT, target_);
    // The process id tells running programs apart and the counter tells the writers of this one
    // apart: "/d/a.txt" may get "/d/.a.txt.4711-0.tmp".
    static std::atomic<unsigned> counter{0};
    temp_ = QStringLiteral("%1/.%2.%3-%4.tmp")
                .arg(dir, fi.fileName())
                .arg(::getpid())
                .arg(counter.fetch_add(1));
    struct stat st {};
    if (::stat(encodePath(target_).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) failErrno(EISDIR, target_);
        // The rename puts a new file in the old one's place, created with 0666 less the umask, so
        // the old permission bits have to be remembered here and set again in Commit.
        keepMode_ = static_cast<int>(st.st_mode & 07777);
    }
    writer_.Open(temp_, plat::FileWriter::Mode::Create, 0666);
}

TReplacingFile::~TReplacingFile() {
    // True when Commit was not reached or threw before its end. Only the temporary file goes then;
    // the target still has its former contents.
    if (!done_) {
        writer_ = plat::FileWriter();
        ::unlink(encodePath(temp_).constData());
    }
}

// The order matters: the data is flushed if asked for, the file closed and its mode set before the
// rename, so the target never appears under its name with the wrong mode. done_ is set last, so a
// throw on the way leaves the clearing up to the destructor.
void TReplacingFile::Commit(bool Durable) {
    if (Durable) writer_.Flush();
    writer_.Close();
    if (keepMode_ >= 0) ::chmod(encodePath(temp_).constData(), static_cast<mode_t>(keepMode_));
    if (::rename(encodePath(temp_).constData(), encodePath(target_).constData()) != 0)
        failErrno(errno, target_);
    done_ = true;
}

// A read may bring less than asked, so the loop goes on to the end of the file or the full count.
// With 4 bytes left, a request for 10 returns 4 and the next one 0. An error gives -1 only if
// nothing was read before it.
int64_t ReadAllFd(int fd, char* data, int64_t count) {
    int64_t done = 0;
    while (done < count) {
        ssize_t n = ::read(fd, data + done, static_cast<size_t>(count - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return done > 0 ? done : -1;
        }
        if (n == 0) break;
        done += n;
    }
    return done;
}

// ---- Handles

THandle FileOpenHandle(const QString& FileName, bool ForWrite) {
    if (FileName.isEmpty()) return INVALID_HANDLE_VALUE;
    // Non-blocking only for the open itself: a pipe or device never holds the program up.
    int fd =
        ::open(encodePath(FileName).constData(), (ForWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return INVALID_HANDLE_VALUE;
    // The kind is asked of the open descriptor, not of the name, so the answer holds for the very
    // file that was opened. Folders, pipes and devices are closed again and refused.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return INVALID_HANDLE_VALUE;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

THandle FileCreateHandle(const QString& FileName) {
    if (FileName.isEmpty()) return INVALID_HANDLE_VALUE;
    // An existing file is emptied in place and keeps its mode; 0666 less the umask applies to a
    // new file only.
    int fd = ::open(encodePath(FileName).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd < 0 ? INVALID_HANDLE_VALUE : fd;
}

void FileCloseHandle(THandle Handle) {
    // A negative handle is skipped, so the result of a failed open may be passed on without a
    // test.
    if (Handle >= 0) ::close(Handle);
}

// ---- Whole files

void WriteFileReplacing(const QString& FileName, QByteArrayView Bytes, bool Durable) {
    // If Write throws, the destructor removes the temporary file on the way out. The target
    // changes only in Commit, and then as a whole.
    TReplacingFile file(FileName);
    file.Writer().Write(Bytes);
    file.Commit(Durable);
}

void StrToFile(const QString& FileName, QStringView S) {
    // With an empty S nothing happens and an existing file keeps its contents, whereas SaveString
    // leaves an empty file.
    if (FileName.isEmpty() || S.isEmpty()) return;
    try {
        WriteFileReplacing(FileName, bytesFromUnits(S));
    } catch (const Exception&) {
        // This form of writing stays silent; the callers that must know use SaveString.
    }
}

void FileToStr(const QString& FileName, QString& S) {
    QByteArray bytes;
    // A file that cannot be read gives an empty S, just like an empty file. LoadString lets the
    // exception through and so keeps the two cases apart.
    FileToAnsiStr(FileName, bytes);
    S = unitsFromBytes(bytes);
}

void AnsiStrToFile(const QString& FileName, QByteArrayView Bytes) {
    // The same rule as in StrToFile: empty input leaves the file as it is.
    if (FileName.isEmpty() || Bytes.isEmpty()) return;
    try {
        WriteFileReplacing(FileName, Bytes);
    } catch (const Exception&) {
    }
}

void FileToAnsiStr(const QString& FileName, QByteArray& Bytes) {
    Bytes.clear();
    if (FileName.isEmpty()) return;
    try {
        Bytes = plat::FileReader::ReadAll(FileName);
    } catch (const Exception&) {
        Bytes.clear();
    }
}

void LoadString(const QString& FileName, QString& S) {
    // A byte order mark is not looked for; one at the start of the file arrives as the first unit,
    // U+FEFF.
    S = unitsFromBytes(plat::FileReader::ReadAll(FileName));
}

void SaveString(const QString& FileName, QStringView S) {
    WriteFileReplacing(FileName, bytesFromUnits(S));
}

bool MakeFile(const QString& FileName, QStringView S) {
    // A failed write leaves as an exception, so the result is never false.
    SaveString(FileName, S);
    return true;
}

// ---- Strings in open files

void StringWrite(plat::FileWriter& F, QStringView S) {
    F.Write(bytesFromUnits(S));
}

void UnicodeStringWrite(plat::FileWriter& F, QStringView S) {
    StringWrite(F, S);
}

void AnsiStringWrite(plat::FileWriter& F, QByteArrayView Bytes) {
    F.Write(Bytes);
}

void StringRead(plat::FileReader& F, int64_t N, QString& S) {
    S.clear();
    if (N <= 0) return;
    // N counts code units, hence twice as many bytes. If 8 bytes are asked for and 5 come, S gets
    // two units and the position goes back by one, to 4 bytes behind the start.
    QByteArray bytes = F.Read(N * 2);
    S = unitsFromBytes(bytes);
    if (bytes.size() % 2) F.Seek(F.Pos() - 1); // a half unit at the end is not consumed
}

void UnicodeStringRead(plat::FileReader& F, int64_t N, QString& S) {
    StringRead(F, N, S);
}

void AnsiStringRead(plat::FileReader& F, int64_t N, QByteArray& Bytes) {
    Bytes.clear();
    if (N <= 0) return;
    Bytes = F.Read(N);
}

// ---- Strings at handle positions

void StringWrite_Handle(THandle Handle, QStringView S) {
    // The text goes where the handle stands, so the caller positions it first, for example with
    // Seek64. Nothing is reported back.
    if (S.isEmpty() || Handle < 0) return;
    QByteArray b = bytesFromUnits(S);
    writeAllFd(Handle, b.constData(), b.size());
}

void UnicodeStringWrite_Handle(THandle Handle, QStringView S) {
    StringWrite_Handle(Handle, S);
}

void AnsiStringWrite_Handle(THandle Handle, QByteArrayView Bytes) {
    if (Bytes.isEmpty() || Handle < 0) return;
    writeAllFd(Handle, Bytes.data(), Bytes.size());
}

void AnsiStringRead_Handle(THandle Handle, int64_t N, bool& IsEnd, int64_t Pos, QByteArray& Bytes) {
    Bytes.clear();
    // IsEnd keeps the caller's value when N is not positive, so a loop that ends on IsEnd needs a
    // positive N.
    if (N <= 0) return;
    if (Handle < 0 || Pos < 0 || ::lseek(Handle, Pos, SEEK_SET) < 0) {
        IsEnd = true;
        return;
    }
    Bytes.resize(N);
    int64_t got = ReadAllFd(Handle, Bytes.data(), N);
    Bytes.resize(got > 0 ? got : 0);
    struct stat st {};
    // The end is judged by the file's present size and not by a short read: in a file of 100
    // bytes, Pos 60 with N 40 sets IsEnd at once, without a further empty read. A failing fstat
    // counts as the end too, so a reading loop stops.
    IsEnd = ::fstat(Handle, &st) != 0 || Pos + Bytes.size() >= st.st_size;
}

void StringRead_Handle(THandle Handle, int64_t N, bool& IsEnd, int64_t Pos, QString& S) {
    S.clear();
    if (N <= 0) return;
    QByteArray bytes;
    // N is in code units but Pos in bytes, so the next piece starts at Pos + 2 * S.size().
    AnsiStringRead_Handle(Handle, N * 2, IsEnd, Pos, bytes);
    S = unitsFromBytes(bytes);
}

void UnicodeStringRead_Handle(THandle Handle, int64_t N, bool& IsEnd, int64_t Pos, QString& S) {
    StringRead_Handle(Handle, N, IsEnd, Pos, S);
}

// Reads one piece for a loop that goes through a text file. Here N is in bytes, unlike in
// StringRead_Handle, and must be large enough for a whole line with its end. Pos is moved to the
// first byte not handed out, ready for the next call, and the piece that reaches FileSize is not
// cut.
void StringRead_HandleA(THandle Handle, int64_t& Pos, int64_t FileSize, int64_t N, bool& IsEnd, QString& S) {
    S.clear();
    if (N <= 0) return;
    QByteArray bytes;
    if (Handle >= 0 && Pos >= 0 && ::lseek(Handle, Pos, SEEK_SET) >= 0) {
        bytes.resize(N);
        int64_t got = ReadAllFd(Handle, bytes.data(), N);
        bytes.resize(got > 0 ? got : 0);
    }
    S = unitsFromBytes(bytes);
    if (bytes.isEmpty()) {
        IsEnd = true;
        return;
    }
    Pos += bytes.size();
    if (Pos < FileSize) {
        // Keep whole lines: cut back behind the last line end, never between CR and its LF.
        const qsizetype k = S.size();
        qsizetype j = k;
        // A CR at the very end is stepped over first, because its LF may begin the next piece. For
        // "ab\r\ncd\r" k is 7; j goes to 6 and then back to 4, behind the LF, so Pos goes back 6
        // bytes and "cd\r" is read again. An odd last byte made no unit and is given back as well.
        if (j > 0 && S[j - 1] == u'\r') --j;
        while (j > 0 && S[j - 1] != u'\n' && S[j - 1] != u'\r')
            --j;
        Pos -= 2 * (k - j) + (bytes.size() % 2);
        S.truncate(j);
    }
    IsEnd = Pos >= FileSize;
}

// ---- Sizes and positions

int64_t FileSize64(THandle Handle) {
    // Besides giving the size, a successful call moves the handle to the start of the file. A
    // caller in the middle of a file has to note FilePos64 before and seek back after.
    struct stat st {};
    if (Handle < 0 || ::fstat(Handle, &st) != 0) return -1;
    ::lseek(Handle, 0, SEEK_SET);
    return st.st_size;
}

int64_t FileSize64From(const QString& FileName) {
    THandle h = FileOpenHandle(FileName);
    if (h < 0) return -1;
    int64_t size = FileSize64(h);
    FileCloseHandle(h);
    return size;
}

int64_t FilePos64(THandle Handle) {
    return Handle < 0 ? -1 : ::lseek(Handle, 0, SEEK_CUR);
}

void Seek64(THandle Handle, int64_t Pos) {
    if (Handle >= 0) ::lseek(Handle, Pos, SEEK_SET);
}

void Seek64From(THandle Handle, int64_t Offset) {
    if (Handle >= 0) ::lseek(Handle, Offset, SEEK_CUR);
}

bool Failure_Handle(THandle Handle) {
    return Handle == INVALID_HANDLE_VALUE || Handle < 0;
}

bool Succeed_Handle(THandle Handle) {
    return !Failure_Handle(Handle);
}

int64_t FileSize_KB(int64_t Bytes) {
    // Rounds up: 0 gives 0, 1 and 1024 give 1, and 1025 gives 2.
    return (Bytes + 1023) / 1024;
}

QString FileSize_KB_Str(const QString& FileName) {
    int64_t size = FileSize64From(FileName);
    // A file that cannot be opened, or is no regular file, is shown as "0 KB", the same as an
    // empty one.
    if (size < 0) size = 0;
    static const QLocale grouping(QLocale::English, QLocale::UnitedStates);
    return grouping.toString(static_cast<qlonglong>(FileSize_KB(size))) + QStringLiteral(" KB");
}

// ---- Folders

void GetDirectoryName(QStringView Dir, bool WithBackslash, QString& Result) {
    // The text is copied before Result is touched, so Dir may be a view of Result itself, as in
    // the call from GetFileNameAsDateTime.
    QString d = Dir.toString();
    if (WithBackslash) {
        // The trailing slashes all go before one is added: "/a//" gives "/a/", and "/" becomes
        // empty and then "/" again. An empty Dir also becomes "/", which is why listFolder keeps
        // empty pieces away from here.
        while (d.endsWith(u'/'))
            d.chop(1);
        Result = d + u'/';
    } else {
        if (d.endsWith(u'/') && d.size() > 1) d.chop(1); // the root stays the root
        Result = d;
    }
}

void GetDirectoryNameFrom(QStringView FileName, bool WithBackslash, QString& Result) {
    GetDirectoryName(FileName.left(FileName.lastIndexOf(u'/') + 1), WithBackslash, Result);
}

bool IsEmptyFolder(const QString& Dir) {
    DIR* d = ::opendir(encodePath(Dir).constData());
    // A folder that is missing or cannot be opened counts as empty here; CountFolderEntries tells
    // that case apart with -1.
    if (!d) return true;
    bool empty = true;
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
            empty = false;
            break;
        }
    }
    ::closedir(d);
    return empty;
}

int64_t CountFolderEntries(const QString& Dir) {
    DIR* d = ::opendir(encodePath(Dir).constData());
    if (!d) return -1;
    int64_t count = 0;
    while (dirent* e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) ++count;
    ::closedir(d);
    return count;
}

namespace {

// Matches without recursion, case-sensitively. A star first takes nothing; at a later mismatch the
// last star takes one more character and matching resumes behind it. Returning to the last star is
// enough, since a longer match of an earlier one would gain nothing.
bool matchFrom(QStringView name, QStringView mask) {
    qsizetype n = 0, m = 0, starM = -1, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == u'?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == u'*') {
            // For the name "a1b2" and the mask "a*2" the star is noted with starN 1. "1" and "b"
            // do not fit "2", so starN moves to 2 and 3, where "2" matches and both texts end.
            starM = m++;
            starN = n;
        } else if (starM >= 0) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the end of the mask stand for an empty rest; anything else left there means no
    // match.
    while (m < mask.size() && mask[m] == u'*')
        ++m;
    return m == mask.size();
}

// The names of a folder's entries other than "." and "..".
QStringList entriesOf(const QString& dir) {
    QStringList names;
    DIR* d = ::opendir(encodePath(dir).constData());
    // A folder that cannot be opened gives an empty list and no error. As the list is complete
    // before the caller sees it, entries can be deleted while going through it without disturbing
    // a running readdir.
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        names.append(QFile::decodeName(e->d_name));
    }
    ::closedir(d);
    return names;
}

// lstat describes a link itself and not its target. Copying, deleting and measuring depend on this
// to avoid walking through a link into another folder.
bool lstatPath(const QString& path, struct stat& st) {
    return ::lstat(encodePath(path).constData(), &st) == 0;
}

QString withSlash(const QString& dir) {
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

// The absolute path of `path` with every existing part resolved (the rest as written).
QString resolvedPath(const QString& path) {
    QString abs = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString head = abs, tail;
    // Takes components off the end until an existing path is left, as realpath-like resolving
    // needs one. For "/a/new/x" with only "/a" on the disk, tail grows to "/x" and then "/new/x",
    // and head ends as "/a". CopyFileAll compares such results as text, and its target often does
    // not exist yet.
    while (!head.isEmpty() && !QFileInfo::exists(head)) {
        qsizetype slash = head.lastIndexOf(u'/');
        tail.prepend(head.mid(slash));
        head = slash > 0 ? head.left(slash) : QString();
        if (slash == 0) break;
    }
    QString canon = head.isEmpty() ? QString() : QFileInfo(head).canonicalFilePath();
    return QDir::cleanPath(canon + tail);
}

// Copies one regular file through a complete temporary file; the copy keeps mode and times.
// With `durable` (a move) the copy is on the disk before the caller deletes the source.
bool copyRegularFile(const QString& src, const QString& dst, const struct stat& srcStat, bool durable) {
    // O_NOFOLLOW makes the open fail if the name has become a link since copyTree looked at it.
    int in = ::open(encodePath(src).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return false;
    bool ok = false;
    try {
        TReplacingFile out(dst);
        // Only the permission bits are taken from the source; set-id and sticky bits are left out.
        out.SetMode(static_cast<int>(srcStat.st_mode & 0777));
        // One buffer for every file this thread copies: a fresh megabyte for each file of a tree
        // cost a mapping, its page faults and an unmapping per file.
        static thread_local QByteArray buf(1 << 20, Qt::Uninitialized);
        int64_t total = 0;
        for (;;) {
            int64_t got = ReadAllFd(in, buf.data(), buf.size());
            if (got < 0) throw EFileError(src, plat::ERROR_IO_DEVICE);
            if (got == 0) break;
            out.Writer().Write(buf.constData(), got);
            total += got;
        }
        // A total that differs from the size found by lstat means that the file changed during the
        // copy. The throw drops the temporary file, leaves the target as it was and ends in false.
        if (total != srcStat.st_size) throw EFileError(src, plat::ERROR_IO_DEVICE);
        const QString temp = out.Temp();
        const struct timespec times[2] = {srcStat.st_atim, srcStat.st_mtim};
        ::utimensat(AT_FDCWD, encodePath(temp).constData(), times, 0);
        out.Commit(durable);
        // The check of a move: the target holds as many bytes as the source.
        struct stat dstStat {};
        ok =
            ::stat(encodePath(out.Target()).constData(), &dstStat) == 0 && dstStat.st_size == srcStat.st_size;
    } catch (const Exception&) {
        ok = false;
    }
    ::close(in);
    return ok;
}

// Recreates a symbolic link (its text, not what it points to).
bool copyLink(const QString& src, const QString& dst) {
    QByteArray target(4096, Qt::Uninitialized);
    ssize_t n = ::readlink(encodePath(src).constData(), target.data(), static_cast<size_t>(target.size()));
    // readlink cuts a text that is too long without saying so, so a completely filled buffer is
    // refused. It adds no end mark either; n is the only measure of the length.
    if (n < 0 || n >= target.size()) return false;
    target.resize(n);
    struct stat st {};
    // symlink fails on a name that exists, so an old file or link is removed first. A folder in
    // that place is kept and the copy fails.
    if (lstatPath(dst, st)) {
        if (S_ISDIR(st.st_mode)) return false;
        if (::unlink(encodePath(dst).constData()) != 0) return false;
    }
    return ::symlink(target.constData(), encodePath(dst).constData()) == 0;
}

// A failure does not stop the walk: whatever can be copied is copied, and false tells that
// something was not. In a move each entry is deleted only after its own copy succeeded, so what
// failed is still in the source.
bool copyTree(const QString& srcDir, const QString& dstDir, bool move) {
    if (!QDir().mkpath(dstDir)) return false;
    bool ok = true;
    const QStringList names = entriesOf(srcDir);
    QStringList folders;
    for (const QString& name : names) {
        const QString src = withSlash(srcDir) + name, dst = withSlash(dstDir) + name;
        struct stat st {};
        if (!lstatPath(src, st)) {
            ok = false;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            folders.append(name);
            continue;
        }
        bool copied = false;
        if (S_ISREG(st.st_mode))
            copied = copyRegularFile(src, dst, st, move);
        else if (S_ISLNK(st.st_mode))
            copied = copyLink(src, dst);
        // Devices, pipes and sockets are not copied.
        if (!copied) {
            ok = false;
            continue;
        }
        if (move && ::unlink(encodePath(src).constData()) != 0) ok = false;
    }
    for (const QString& name : folders) {
        if (!copyTree(withSlash(srcDir) + name, withSlash(dstDir) + name, move)) ok = false;
    }
    // rmdir takes empty folders only, so a source folder in which something was left stays, and
    // the result becomes false.
    if (move && ::rmdir(encodePath(srcDir).constData()) != 0) ok = false;
    return ok;
}

// A folder whose whole removal is refused: the root, the home folder, a mount point.
bool isProtectedFolder(const QString& dir) {
    const QString canon = QFileInfo(dir).canonicalFilePath();
    // Doubt counts as protected: a path that cannot be resolved here, or examined below, is
    // refused as well.
    if (canon.isEmpty() || canon == QStringLiteral("/")) return true;
    for (const QString& home : {QDir::homePath(), plat::HomeDir()}) {
        // Both sides are compared in resolved form, so a link that leads to the home folder is
        // recognised too.
        const QString h = QFileInfo(home).canonicalFilePath();
        if (!h.isEmpty() && canon == h) return true;
    }
    struct stat self {
    }, parent{};
    if (::stat(encodePath(canon).constData(), &self) != 0) return true;
    if (::stat(encodePath(canon + QStringLiteral("/..")).constData(), &parent) != 0) return true;
    // A plain folder lies on the same device as its parent; a different number marks a mount
    // point.
    return self.st_dev != parent.st_dev;
}

void deleteIn(const QString& dir, QStringView mask, bool removeFolders, bool subFolders, dev_t device) {
    const QStringList names = entriesOf(dir);
    QStringList folders;
    for (const QString& name : names) {
        // The mask applies to folder names too: with "*.bak" a folder "old" is not entered, even
        // if it holds files that end in ".bak".
        if (!MatchesMask(name, mask)) continue;
        const QString path = withSlash(dir) + name;
        struct stat st {};
        if (!lstatPath(path, st)) continue;
        if (S_ISDIR(st.st_mode)) {
            if (st.st_dev == device) folders.append(name); // never into another file system
            continue;
        }
        ::unlink(encodePath(path).constData()); // a link goes, its target stays
    }
    // RemoveFolders alone descends as well, because a folder must be emptied before rmdir can take
    // it.
    if (removeFolders || subFolders)
        for (const QString& name : folders)
            deleteIn(withSlash(dir) + name, mask, removeFolders, subFolders, device);
    // This includes the folder the call began with. One that still holds entries, such as names
    // outside the mask, makes rmdir fail and stays.
    if (removeFolders) ::rmdir(encodePath(dir).constData());
}

int64_t sizeOf(const QString& dir, bool subFolders) {
    int64_t total = 0;
    for (const QString& name : entriesOf(dir)) {
        const QString path = withSlash(dir) + name;
        struct stat st {};
        if (!lstatPath(path, st)) continue;
        if (S_ISREG(st.st_mode)) {
            // Only regular files count, and links are not followed. The size comes from opening
            // the file, so one that cannot be opened adds nothing to the total.
            int64_t size = FileSize64From(path);
            if (size > 0) total += size;
        } else if (S_ISDIR(st.st_mode) && subFolders) {
            total += sizeOf(path, subFolders);
        }
    }
    return total;
}

} // namespace

bool MatchesMask(QStringView Name, QStringView Mask) {
    // Both masks take every name, also one without a dot, which "*.*" taken literally would not
    // match.
    if (Mask == u"*.*" || Mask == u"*") return true;
    if (matchFrom(Name, Mask)) return true;
    // As on the classic system, a mask ending in ".*" also takes a name without a dot.
    if (Mask.endsWith(u".*") && !Name.contains(u'.')) return matchFrom(Name, Mask.chopped(2));
    return false;
}

bool CopyFileAll(const QString& SrcDir, const QString& DstDir, bool Move) {
    if (SrcDir.isEmpty() || DstDir.isEmpty() || !QFileInfo(SrcDir).isDir()) return false;
    // Both paths are resolved first, so that a link or ".." cannot hide that the target lies
    // inside the source. The slash added for the comparison keeps "/a/bc" from counting as a part
    // of "/a/b".
    const QString src = resolvedPath(SrcDir), dst = resolvedPath(DstDir);
    // A tree copied into itself would never end.
    if (dst == src || dst.startsWith(withSlash(src))) return false;
    return copyTree(src, dst, Move);
}

void DeleteFiles(const QString& Dir, QStringView Mask, bool RemoveFolders, bool SubFolders) {
    if (Dir.isEmpty() || !QFileInfo(Dir).isDir()) return;
    // The protection is asked for only when the call would remove or enter folders; deleting just
    // the files directly in Dir is allowed in the home folder too.
    if ((RemoveFolders || SubFolders) && isProtectedFolder(Dir)) return;
    struct stat st {};
    // stat follows a link given as Dir. The device found here is the limit that deleteIn does not
    // cross.
    if (::stat(encodePath(Dir).constData(), &st) != 0) return;
    deleteIn(withSlash(Dir), Mask, RemoveFolders, SubFolders, st.st_dev);
}

void DeleteDirectoryFiles(const QString& Dir, bool RemoveFolders, bool SubFolders) {
    DeleteFiles(Dir, u"*.*", RemoveFolders, SubFolders);
}

bool RemoveDir_Just(const QString& Dir) {
    // rmdir refuses a folder that still has entries, so nothing inside it is ever lost here.
    return !Dir.isEmpty() && ::rmdir(encodePath(Dir).constData()) == 0;
}

int64_t GetDirectorySize(const QString& Dir, bool SubFolders) {
    if (Dir.isEmpty()) return 0;
    return sizeOf(Dir, SubFolders);
}

// ---- ShortenDirName

namespace {

// A component's display length: a unit of a surrogate pair counts twice.
int64_t componentLength(QStringView c) {
    int64_t len = 0;
    for (QChar ch : c)
        len += ch.isSurrogate() ? 2 : 1;
    return len;
}

// The first `count` units of s, without a leading surrogate at the end.
QString headUnits(QStringView s, qsizetype count) {
    if (count <= 0) return {};
    QStringView h = s.left(count);
    if (!h.isEmpty() && h.back().isHighSurrogate()) h.chop(1);
    return h.toString();
}

} // namespace

void ShortenDirName(QString& Path, int32_t MaxLen) {
    // E is the excess over MaxLen, and the replacing goes on until it is below zero. A path of
    // exactly MaxLen characters therefore does not return here.
    int64_t E = static_cast<int64_t>(Path.size()) - MaxLen;
    if (E < 0) return;
    // Components with their start offsets; a trailing "/" ends the last component.
    QList<QStringView> comps;
    QList<qsizetype> starts;
    {
        // Cuts the path at its slashes: "/a/b/" gives an empty piece, "a" and "b", with the starts
        // 0, 1 and 3. The empty piece before a leading slash counts as the first component.
        qsizetype from = 0;
        const QStringView p(Path);
        while (from <= p.size()) {
            qsizetype slash = p.indexOf(u'/', from);
            qsizetype end = slash < 0 ? p.size() : slash;
            if (slash < 0 && from == p.size() && !comps.isEmpty()) break; // after a trailing "/"
            comps.append(p.mid(from, end - from));
            starts.append(from);
            if (slash < 0) break;
            from = slash + 1;
        }
    }
    const qsizetype n = comps.size();
    if (n == 1) {
        // The dots and the slash added here take five characters, so with a MaxLen of 5 or less
        // headUnits adds no letter of the name.
        Path = QStringLiteral("..") + headUnits(Path, MaxLen - 5) + QStringLiteral("../");
        return;
    }
    // 1-based range of replaced components; 0 when none was found.
    qsizetype first = 0, last = 0;
    // Replaces from the third component to the right and spares the last.
    // "/home/user/documents/a.txt" has 26 characters; with MaxLen 22 E starts at 4, "user" brings
    // it to 2 and "documents" to -5. Components 3 and 4 go, and the result is "/home/../../a.txt".
    if (n > 3) {
        for (qsizetype i = 3; i <= n - 1; ++i) {
            // A component of one or two characters is no longer than the dots that replace it, so
            // it does not lower E.
            int64_t len = componentLength(comps[i - 1]);
            if (len > 2) E -= len - 2;
            if (E < 0) {
                first = 3;
                last = i;
                break;
            }
        }
    }
    if (first == 0 && n >= 2) {
        // Everything between the second and the last component counts, then the range widens left.
        if (n > 2) {
            E -= componentLength(comps[1]) - 2;
            if (E < 0) first = 2;
        }
        if (first == 0) {
            E -= componentLength(comps[0]) - 2;
            if (E < 0) first = 1;
        }
        if (first != 0) last = n - 1;
    }
    if (first == 0) {
        // Reached when replacing everything before the last component is still not enough. Dots
        // and slashes take four characters around a whole name and six around a cut one: with
        // MaxLen 10 a last component of up to 6 characters stays whole, and a longer one keeps its
        // first 4.
        const QStringView lastComp = comps[n - 1];
        if (MaxLen < componentLength(lastComp) + 4)
            Path = QStringLiteral("../") + headUnits(lastComp, MaxLen - 6) + QStringLiteral("../");
        else
            Path = QStringLiteral("../") + lastComp.toString() + u'/';
        return;
    }
    // comps holds views into Path, so the new text is built apart and assigned to Path at the very
    // end.
    QString result = first == 1 ? QString() : Path.left(starts[first - 1]);
    for (qsizetype i = first; i <= last; ++i)
        result += QStringLiteral("../");
    // Points behind the slash that follows the last replaced component, so the rest is taken over
    // as it stands, with any trailing slash.
    const qsizetype after = starts[last - 1] + comps[last - 1].size() + 1;
    result += Path.mid(after);
    Path = result;
}

// ---- Text files

void Change_CRLF_7F(QStringView S, QString& Result) {
    // Only the pair CR LF becomes U+007F; a lone CR or LF stays, so "a\r\nb\n" turns into "a",
    // U+007F, "b" and LF. Building in a string of its own lets Result be the string that S views.
    QString out;
    out.reserve(S.size());
    for (qsizetype i = 0; i < S.size(); ++i) {
        if (S[i] == u'\r' && i + 1 < S.size() && S[i + 1] == u'\n') {
            out += QChar(0x7F);
            ++i;
        } else {
            out += S[i];
        }
    }
    Result = out;
}

bool GetTextFromFile(const QString& FileName, QString& Text) {
    Text.clear();
    const TCharacterCodeType code = GetFileCharCode(FileName);
    // These codes name no encoding to decode with, so the result is false and Text stays empty.
    if (code == ccNone || code == ccAuto || code == ccBinary) return false;
    QByteArray bytes;
    try {
        bytes = plat::FileReader::ReadAll(FileName);
    } catch (const Exception&) {
        return false;
    }
    QString text;
    // Every line end stays as it is and control characters are kept.
    const TLineEndCodeType crlf = leCRLF, cr = leCR, lf = leLF;
    switch (code) {
    case ccUTF16LE:
    case ccUTF16LE_BOM:
    case ccUTF16BE:
    case ccUTF16BE_BOM:
        // Both byte orders are first read as little-endian, and big-endian text is swapped
        // afterwards. The mark is one unit in either order, so it can be removed before the swap.
        text = unitsFromBytes(bytes);
        if ((code == ccUTF16LE_BOM || code == ccUTF16BE_BOM) && !text.isEmpty()) text.remove(0, 1);
        if (code == ccUTF16BE || code == ccUTF16BE_BOM)
            ChangeUnicode_LE_BE(text, 1, static_cast<int32_t>(text.size()));
        break;
    default:
        // The UTF-8 mark takes three bytes and has to go before decoding. qMin covers a file that
        // has become shorter since its encoding was determined.
        if (code == ccUTF8_BOM) bytes.remove(0, qMin<qsizetype>(3, bytes.size()));
        if (!Bytes_UTF16LE(code, bytes, crlf, cr, lf, true, true, text)) return false;
        break;
    }
    // Text is filled only here, so a false result never comes with a part of the text.
    Change_CRLF_7F(text, Text);
    return true;
}

void CopyToFile(const QString& FileName, TCharacterCodeType Code) {
    // WriteFileReplacing throws for a missing folder; this test turns that case into a silent
    // return. Other failures to write still reach the caller as exceptions.
    if (FileName.isEmpty() || !QFileInfo(QFileInfo(FileName).absolutePath()).isDir()) return;
    if (!QGuiApplication::instance()) return;
    QClipboard* clip = QGuiApplication::clipboard();
    if (!clip) return;
    // The text comes from the clipboard. Without any, an existing file is left alone.
    const QString text = clip->text();
    if (text.isEmpty()) return;
    QByteArray bytes;
    // Only UTF-16LE with its mark and UTF-8 without one are written; for any other code the
    // function returns before the file is touched.
    if (Code == ccUTF16LE_BOM) {
        bytes = QByteArray("\xFF\xFE", 2) + bytesFromUnits(text);
    } else if (Code == ccUTF8) {
        bytes = text.toUtf8();
    } else {
        return;
    }
    WriteFileReplacing(FileName, bytes);
}

// ---- Numbered file names

bool GetSerialNumberFormat(QStringView Format, QString& Pre, QString& Post, int32_t& StartNumber,
                           int32_t& ZeroWidth, int32_t& BlankWidth) {
    // Splits a pattern at its first run of digits: " (01)" gives Pre " (", Post ")", StartNumber 1
    // and ZeroWidth 2. The outputs get their defaults first, so they are defined even when there
    // is no digit and the result is false.
    Pre.clear();
    Post.clear();
    StartNumber = 1;
    ZeroWidth = 0;
    BlankWidth = 0;
    qsizetype from = 0;
    while (from < Format.size() && !(Format[from] >= u'0' && Format[from] <= u'9'))
        ++from;
    if (from == Format.size()) return false;
    qsizetype to = from;
    while (to < Format.size() && Format[to] >= u'0' && Format[to] <= u'9')
        ++to;
    const QStringView digits = Format.mid(from, to - from);
    Pre = Format.left(from).toString();
    Post = Format.mid(to).toString();
    bool ok = false;
    int32_t v = digits.toInt(&ok);
    // Digits beyond the range of 32 bits make toInt fail, and counting then starts at 1.
    StartNumber = ok ? v : 1;
    // Only a leading zero asks for padding: "01" means two places, while "10" and a single "0"
    // mean none.
    if (digits.size() >= 2 && digits[0] == u'0') ZeroWidth = static_cast<int32_t>(digits.size());
    if (ZeroWidth == 0 && !Pre.isEmpty()) {
        // Blanks right before the number belong to its field and leave Pre: "_  5" gives Pre "_"
        // and BlankWidth 3, so 12 is later written as " 12".
        qsizetype blanks = 0;
        while (blanks < Pre.size() && Pre[Pre.size() - 1 - blanks] == u' ')
            ++blanks;
        BlankWidth = static_cast<int32_t>(blanks + digits.size());
        Pre.chop(blanks);
    }
    return true;
}

void GetFileName_SerialNumber(const QString& FileName, const QString& Pre, const QString& Post,
                              int32_t Number, int32_t ZeroWidth, int32_t BlankWidth, QString& Result) {
    // A negative number means that none is to be added.
    if (Number < 0) {
        Result = FileName;
        return;
    }
    // The width is a minimum: 7 with ZeroWidth 3 becomes "007", while 1234 stays whole. BlankWidth
    // goes before ZeroWidth if both are set.
    QString num = QString::number(Number);
    if (BlankWidth > 0)
        num = num.rightJustified(BlankWidth, u' ');
    else if (ZeroWidth > 0)
        num = num.rightJustified(ZeroWidth, u'0');
    // The number stands before the extension: "/d/a.txt" with Pre "_" and "007" becomes
    // "/d/a_007.txt".
    Result = RemoveFileExt(FileName) + Pre + num + Post + ExtractFileNameExt(FileName, true);
}

void GetSerialNumberFileNameA(const QString& FileName, QStringView Format, int32_t Number, QString& Result) {
    QString pre, post;
    int32_t start = 1, zero = 0, blank = 0;
    GetSerialNumberFormat(Format, pre, post, start, zero, blank);
    // Number is raised to the format's start value if it is lower. The disk is not looked at, so
    // the name may already be taken; GetSerialNumberFileName is the form that searches the folder.
    GetFileName_SerialNumber(FileName, pre, post, qMax(Number, start), zero, blank, Result);
}

int32_t GetFileSerialNumber(const QString& FileName, const QString& Pre, const QString& Post) {
    const qsizetype slash = FileName.lastIndexOf(u'/');
    // A name without a slash is looked up in the current folder, and qMax keeps the "/" of a file
    // that lies directly in the root.
    const QString dir = slash < 0 ? QStringLiteral(".") : FileName.left(qMax<qsizetype>(1, slash));
    if (!QFileInfo(dir).isDir()) return -1;
    const QString name = FileName.mid(slash + 1);
    const QString head = RemoveFileExt(name) + Pre;
    const QString ext = ExtractFileNameExt(name, true);
    const QString mask = head + u'*' + Post + ext;
    int32_t best = -1;
    for (const QString& entry : entriesOf(dir)) {
        // The mask is only a first filter: a "*" or "?" in the name itself would act as a
        // wildcard. The exact start and end are therefore compared again below.
        if (!matchFrom(entry, mask)) continue;
        struct stat st {};
        if (!lstatPath(withSlash(dir) + entry, st) || S_ISDIR(st.st_mode)) continue;
        const QString base = RemoveFileExt(entry);
        // A negative length means that the name is too short to hold both parts without overlap.
        const qsizetype len = base.size() - head.size() - Post.size();
        if (len < 0 || !base.startsWith(head) || !base.endsWith(Post)) continue;
        QString middle = base.mid(head.size(), len);
        // Skips the blanks of a padded number: "a_ 12.txt" with Pre "_" leaves " 12" and counts as
        // 12. A middle with anything but digits after that, or too large for 32 bits, counts as -1
        // and so does not raise the result.
        while (middle.startsWith(u' '))
            middle.remove(0, 1);
        bool ok = !middle.isEmpty();
        for (QChar c : middle)
            ok = ok && c >= u'0' && c <= u'9';
        int32_t v = ok ? middle.toInt(&ok) : -1;
        if (!ok) v = -1;
        best = qMax(best, v);
    }
    return best;
}

void RemoveFileName_SerialNumberFormat(const QString& FileName, const QString& Pre, const QString& Post,
                                       QString& Result) {
    // Works from the end inwards: Post, the digits, then Pre. Result is the unchanged name until
    // every part has been found, so a name that does not fit comes back as it was. "a_007.txt"
    // with Pre "_" and no Post gives "a.txt".
    Result = FileName;
    // Without Pre and Post nothing would mark the digits as a serial number, and a name such as
    // "photo12.jpg" would lose a part of its own.
    if (FileName.isEmpty() || (Pre.isEmpty() && Post.isEmpty())) return;
    const QString ext = ExtractFileNameExt(FileName, true);
    QString n = RemoveFileExt(FileName);
    if (!Post.isEmpty()) {
        if (!n.endsWith(Post)) return;
        n.chop(Post.size());
    }
    qsizetype digitsFrom = n.size();
    while (digitsFrom > 0 && n[digitsFrom - 1] >= u'0' && n[digitsFrom - 1] <= u'9')
        --digitsFrom;
    if (digitsFrom == n.size()) return;
    n.truncate(digitsFrom);
    if (!Pre.isEmpty()) {
        // Pre is compared before any blank is cut, because with a zero-padded format it may itself
        // end in a blank. Only if that fails are the blanks taken as padding of the number.
        if (!n.endsWith(Pre)) {
            while (n.endsWith(u' '))
                n.chop(1);
            if (!n.endsWith(Pre)) return;
        }
        n.chop(Pre.size());
    }
    Result = n + ext;
}

void GetSerialNumberFileName(const QString& FileName, QStringView Format, QString& Result) {
    Result = FileName;
    // A name that is not on the disk yet is returned unnumbered.
    if (FileName.isEmpty() || !QFileInfo::exists(FileName)) return;
    QString pre, post;
    int32_t start = 1, zero = 0, blank = 0;
    GetSerialNumberFormat(Format, pre, post, start, zero, blank);
    QString plain;
    // A number already in the name goes first, so numbers do not pile up: with the format "_1" and
    // "a_3.txt" as the highest, the next name is "a_4.txt" and not "a_3_1.txt".
    RemoveFileName_SerialNumberFormat(FileName, pre, post, plain);
    const int32_t highest = GetFileSerialNumber(plain, pre, post);
    // With no numbered file the highest is -1, next becomes 0 and is then raised to the start
    // value, so the first number is the one in the format.
    int32_t next = highest >= 0 ? highest + 1 : 0;
    if (next < start) next = start;
    GetFileName_SerialNumber(plain, pre, post, next, zero, blank, Result);
}

void GetFileNameAsDateTime(const QString& Dir, const QString& Name, const QString& Ext, QString& FileName) {
    QString dir = Dir;
    // An empty or missing Dir is replaced by the desktop folder. No time is read in this function:
    // Name arrives ready made.
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) GetWindowFolderPath(CSIDL_DESKTOP, dir);
    GetDirectoryName(dir, true, dir);
    FileName = dir + Name + u'.' + Ext;
}

// ---- Work folder lists

namespace {

const QString kListSeparator = QStringLiteral("<+>");

// A folder of a list with or without its trailing "/"; an empty piece stays empty (never the root).
QString listFolder(const QString& piece, bool withSlash) {
    if (piece.isEmpty()) return piece;
    QString d;
    GetDirectoryName(piece, withSlash, d);
    return d;
}

} // namespace

void GetFileNameFromWorkFolders(QStringView Text, QString& FileName) {
    FileName.clear();
    // Only a text such as "<F>name", with at least one character behind the mark, refers to a list
    // file. For anything else FileName stays empty, which DivideFolderNames takes as the sign to
    // split the text itself.
    if (Text.size() <= 3 || !(Text.startsWith(u"<F>") || Text.startsWith(u"<f>"))) return;
    QString dir;
    GetAppDataDir(dir);
    GetDirectoryName(dir, true, dir);
    // Only a file of the data folder itself: "<F>../x" would read any file as a folder list.
    const QString name = Text.mid(3).toString();
    if (name.contains(u'/') || name == u"." || name == u"..") return;
    const QString file = dir + name;
    if (QFileInfo(file).isFile()) FileName = file;
}

void DivideFolderNames(QStringView Text, QStringList& List, bool WithBackslash, QString& ListFile) {
    GetFileNameFromWorkFolders(Text, ListFile);
    if (ListFile.isEmpty()) {
        DoDivideFolderNames(Text, List, WithBackslash);
        return;
    }
    List.clear();
    QString content;
    FileToStr(ListFile, content);
    // The pairs have to be replaced before the single CRs; otherwise each CR LF would become two
    // line ends and add an empty entry.
    content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    content.replace(u'\r', u'\n');
    QStringList lines = content.split(u'\n');
    // The line end of the last line leaves one empty piece, which is dropped. An empty line
    // further up stays as an empty entry, and WorkFodersExists returns false for a list that has
    // one.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (const QString& line : lines)
        List.append(listFolder(line, WithBackslash));
}

void DoDivideFolderNames(QStringView Text, QStringList& List, bool WithBackslash) {
    List.clear();
    const QString text = Text.toString();
    qsizetype from = 0;
    for (;;) {
        // "/a<+>/b" gives two entries. An empty piece before a separator is kept as an empty
        // entry, while a separator at the very end adds nothing after it.
        qsizetype sep = text.indexOf(kListSeparator, from);
        if (sep < 0) break;
        List.append(listFolder(text.mid(from, sep - from), WithBackslash));
        from = sep + kListSeparator.size();
    }
    if (from < text.size()) List.append(listFolder(text.mid(from), WithBackslash));
}

// True for an empty list, so a caller that needs at least one folder has to test for that itself.
bool WorkFodersExists(const QStringList& List) {
    for (const QString& dir : List)
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) return false;
    return true;
}
