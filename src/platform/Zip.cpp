#include "Zip.h"

#include "CodePages.h"
#include "FileReader.h"
#include "FileWriter.h"
#include "WinErrors.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <zip.h>

namespace plat {

namespace {

// Every libzip routine the unit calls. The library is opened on first use, not linked, so that
// starting the program does not have to load it (and what it pulls in).
// clang-format off
#define MRZA_LIBZIP_ROUTINES(X) \
    X(zip_close) \
    X(zip_discard) \
    X(zip_error_code_zip) \
    X(zip_error_init) \
    X(zip_fclose) \
    X(zip_file_add) \
    X(zip_file_get_error) \
    X(zip_file_get_external_attributes) \
    X(zip_fopen_index) \
    X(zip_fread) \
    X(zip_get_error) \
    X(zip_get_name) \
    X(zip_get_num_entries) \
    X(zip_open) \
    X(zip_open_from_source) \
    X(zip_set_file_compression) \
    X(zip_source_buffer) \
    X(zip_source_buffer_create) \
    X(zip_source_close) \
    X(zip_source_error) \
    X(zip_source_free) \
    X(zip_source_keep) \
    X(zip_source_open) \
    X(zip_source_read) \
    X(zip_source_stat) \
    X(zip_stat_index) \
    X(zip_stat_init)
// clang-format on

struct LibZip {
#define MRZA_LIBZIP_POINTER(f) decltype(&::f) f = nullptr;
    MRZA_LIBZIP_ROUTINES(MRZA_LIBZIP_POINTER)
#undef MRZA_LIBZIP_POINTER
};

constexpr const char* kLibZipName = "libzip.so.4";

// The loaded routines (never freed once published, so that a closer can always reach them), the
// reason loading failed, and the library to load; `loadMutex` guards all three's changes.
std::mutex loadMutex;
std::atomic<const LibZip*> loadedLibZip{nullptr};
QString loadFailure;
QByteArray libZipName = kLibZipName;

// Opens the library and looks up every routine; null with `failure` set when that is not possible.
const LibZip* loadLibZip(const char* name, QString& failure) {
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        failure =
            QStringLiteral("ZIP ファイルを扱うライブラリ %1 を読み込めません。").arg(QString::fromUtf8(name));
        return nullptr;
    }
    auto lib = std::make_unique<LibZip>();
#define MRZA_LIBZIP_LOOKUP(f)                                                                                \
    lib->f = reinterpret_cast<decltype(&::f)>(dlsym(handle, #f));                                            \
    if (!lib->f) {                                                                                           \
        failure = QStringLiteral("ZIP ファイルを扱うライブラリ %1 に %2 がありません。")                     \
                      .arg(QString::fromUtf8(name), QStringLiteral(#f));                                     \
        dlclose(handle);                                                                                     \
        return nullptr;                                                                                      \
    }
    MRZA_LIBZIP_ROUTINES(MRZA_LIBZIP_LOOKUP)
#undef MRZA_LIBZIP_LOOKUP
    return lib.release();  // the library stays loaded for the life of the program
}

// Loads libzip on the first call; raises Exception naming the library when it cannot be loaded.
void requireLibZip(const QString& zipPath) {
    if (loadedLibZip.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> lock(loadMutex);
    if (!loadedLibZip.load(std::memory_order_relaxed) && loadFailure.isEmpty()) {
        if (const LibZip* lib = loadLibZip(libZipName.constData(), loadFailure))
            loadedLibZip.store(lib, std::memory_order_release);
    }
    if (!loadedLibZip.load(std::memory_order_relaxed))
        throw Exception(zipPath + QLatin1Char('\n') + loadFailure);
}

// The routines, once `requireLibZip` has succeeded.
const LibZip& lz() {
    const LibZip* lib = loadedLibZip.load(std::memory_order_acquire);
    Q_ASSERT(lib);
    return *lib;
}

QString reasonOf(int zipError) {
    switch (zipError) {
    case ZIP_ER_NOENT: return QStringLiteral("ファイルが見つかりません。");
    case ZIP_ER_NOZIP: return QStringLiteral("ZIP 形式のファイルではありません。");
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ZLIB:
    case ZIP_ER_EOF: return QStringLiteral("ZIP ファイルが壊れています。");
    case ZIP_ER_MEMORY: return QStringLiteral("メモリが足りません。");
    case ZIP_ER_OPEN: return QStringLiteral("ファイルを開けません。");
    case ZIP_ER_READ: return QStringLiteral("ファイルを読み込めません。");
    case ZIP_ER_WRITE:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_RENAME:
    case ZIP_ER_CLOSE: return QStringLiteral("ファイルに書き込めません。");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD: return QStringLiteral("暗号化された ZIP ファイルは扱えません。");
    default: return QStringLiteral("ZIP ファイルを処理できません (コード %1)。").arg(zipError);
    }
}

[[noreturn]] void fail(const QString& zipPath, const QString& what, int zipError) {
    throw Exception(zipPath + QLatin1Char('\n') + what + QLatin1Char('\n') + reasonOf(zipError));
}

struct ArchiveCloser {
    void operator()(zip_t* za) const { lz().zip_discard(za); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* f) const { lz().zip_fclose(f); }
};
using EntryFile = std::unique_ptr<zip_file_t, EntryCloser>;

Archive openForReading(const QString& zipPath) {
    requireLibZip(zipPath);
    int err = 0;
    zip_t* za = lz().zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za) fail(zipPath, QStringLiteral("ZIP ファイルを開けません。"), err);
    return Archive(za);
}

// The entry's name: UTF-8 when the archive flags it so (or it is plain ASCII), else code page 932.
QString entryName(zip_t* za, zip_uint64_t index, const QString& zipPath) {
    const char* raw = lz().zip_get_name(za, index, ZIP_FL_ENC_RAW);
    const char* strict = lz().zip_get_name(za, index, ZIP_FL_ENC_STRICT);
    if (!raw || !strict)
        fail(zipPath, QStringLiteral("ZIP ファイルを読み込めません。"),
             lz().zip_error_code_zip(lz().zip_get_error(za)));
    const QByteArray rawBytes(raw);
    // Without the UTF-8 flag the strict reading converts the name from CP437, which changes it
    // unless it is ASCII; so an unchanged name is UTF-8 (flagged) or ASCII (the same in both).
    if (rawBytes == QByteArray(strict)) {
        // A leading U+FEFF is part of the name.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return utf8(rawBytes);
    }
    return DecodeCodePage(CP_SJIS, rawBytes);
}

zip_int64_t firstEntry(zip_t* za, const QString& zipPath) {
    if (lz().zip_get_num_entries(za, 0) < 1)
        throw Exception(zipPath + QLatin1Char('\n') + QStringLiteral("ZIP ファイルにファイルが入っていません。"));
    return 0;
}

// Reads the entry in pieces, handing each to `sink`; checks that the size and checksum match.
template <typename Sink>
void readEntry(zip_t* za, zip_uint64_t index, const QString& zipPath, Sink&& sink) {
    zip_stat_t st;
    lz().zip_stat_init(&st);
    if (lz().zip_stat_index(za, index, 0, &st) != 0)
        fail(zipPath, QStringLiteral("ZIP ファイルを読み込めません。"),
             lz().zip_error_code_zip(lz().zip_get_error(za)));
    EntryFile f(lz().zip_fopen_index(za, index, 0));
    if (!f)
        fail(zipPath, QStringLiteral("ZIP ファイルを読み込めません。"),
             lz().zip_error_code_zip(lz().zip_get_error(za)));
    QByteArray buf(1 << 16, Qt::Uninitialized);
    zip_uint64_t total = 0;
    for (;;) {
        const zip_int64_t n = lz().zip_fread(f.get(), buf.data(), static_cast<zip_uint64_t>(buf.size()));
        if (n < 0)
            fail(zipPath, QStringLiteral("ZIP ファイルを読み込めません。"),
                 lz().zip_error_code_zip(lz().zip_file_get_error(f.get())));
        if (n == 0) break;
        total += static_cast<zip_uint64_t>(n);
        sink(QByteArrayView(buf.constData(), static_cast<qsizetype>(n)));
    }
    if ((st.valid & ZIP_STAT_SIZE) && total != st.size)
        fail(zipPath, QStringLiteral("ZIP ファイルを読み込めません。"), ZIP_ER_INCONS);
}

// The bytes of an archive holding one deflated entry, built in memory.
QByteArray buildArchive(const QString& zipPath, const QString& entry, QByteArrayView data) {
    requireLibZip(zipPath);
    const QString what = QStringLiteral("ZIP ファイルを作成できません。");
    zip_error_t error;
    lz().zip_error_init(&error);
    zip_source_t* target = lz().zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target) fail(zipPath, what, lz().zip_error_code_zip(&error));
    struct SourceFree {
        void operator()(zip_source_t* s) const { lz().zip_source_free(s); }
    };
    std::unique_ptr<zip_source_t, SourceFree> keep(target);
    lz().zip_source_keep(target); // the archive frees its reference at close; ours keeps the bytes
    zip_t* raw = lz().zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!raw) {
        lz().zip_source_free(target); // the reference the archive would have taken
        fail(zipPath, what, lz().zip_error_code_zip(&error));
    }
    Archive za(raw);
    auto errorOf = [&] { return lz().zip_error_code_zip(lz().zip_get_error(za.get())); };
    zip_source_t* src =
        lz().zip_source_buffer(za.get(), data.data(), static_cast<zip_uint64_t>(data.size()), 0);
    if (!src) fail(zipPath, what, errorOf());
    const QByteArray name = entry.toUtf8();
    const zip_int64_t index =
        lz().zip_file_add(za.get(), name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        lz().zip_source_free(src);
        fail(zipPath, what, errorOf());
    }
    if (lz().zip_set_file_compression(za.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) != 0)
        fail(zipPath, what, errorOf());
    if (lz().zip_close(za.get()) != 0) fail(zipPath, what, errorOf());
    (void)za.release();

    zip_stat_t st;
    lz().zip_stat_init(&st);
    if (lz().zip_source_stat(target, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        lz().zip_source_open(target) != 0)
        fail(zipPath, what, lz().zip_error_code_zip(lz().zip_source_error(target)));
    QByteArray bytes(static_cast<qsizetype>(st.size), Qt::Uninitialized);
    const zip_int64_t n = lz().zip_source_read(target, bytes.data(), st.size);
    lz().zip_source_close(target);
    if (n != static_cast<zip_int64_t>(st.size)) fail(zipPath, what, ZIP_ER_READ);
    return bytes;
}

// Writes `bytes` to a file beside `target` and renames it over `target` when complete, so that a
// failure leaves the old file as it was.
void replaceFile(const QString& target, QByteArrayView bytes, int permissions) {
    static int counter = 0;
    const QFileInfo info(target);
    const QString temp = info.dir().filePath(QStringLiteral(".%1.%2-%3.tmp")
                                                  .arg(info.fileName())
                                                  .arg(QCoreApplication::applicationPid())
                                                  .arg(++counter));
    try {
        FileWriter w(temp, FileWriter::Mode::Create, permissions);
        w.Write(bytes);
        w.Close();
    } catch (const EFileError& e) {
        QFile::remove(temp);
        QString message = e.Message;
        throw EFileError(message.replace(temp, target), e.WinError);  // the user knows the target, not the temporary
    }
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        const int err = errno;
        QFile::remove(temp);
        const int code = WinErrorFromErrno(err, target);
        throw EFileError(target + QLatin1Char('\n') + QStringLiteral("ファイルに書き込めません。") + QLatin1Char('\n') +
                             WinErrorMessage(code),
                         code);
    }
}

}  // namespace

void SetZipLibraryNameForTest(const char* name) {
    std::lock_guard<std::mutex> lock(loadMutex);
    libZipName = name ? name : kLibZipName;
    loadedLibZip.store(nullptr, std::memory_order_release); // what was loaded stays in memory, unused
    loadFailure.clear();
}

void ZipWriteEntry(const QString& zipPath, const QString& entryName, QByteArrayView data, int permissions) {
    if (entryName.isEmpty())
        throw Exception(zipPath + QLatin1Char('\n') + QStringLiteral("ZIP ファイルに入れるファイルの名前がありません。"));
    replaceFile(zipPath, buildArchive(zipPath, entryName, data), permissions);
}

void ZipAddFile(const QString& zipPath, const QString& filePath, int permissions) {
    const QByteArray data = FileReader::ReadAll(filePath);
    ZipWriteEntry(zipPath, QFileInfo(filePath).fileName(), data, permissions);
}

QStringList ZipEntryNames(const QString& zipPath) {
    Archive za = openForReading(zipPath);
    QStringList names;
    const zip_int64_t count = lz().zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) names << entryName(za.get(), static_cast<zip_uint64_t>(i), zipPath);
    return names;
}

ZipEntry ZipReadFirst(const QString& zipPath) {
    Archive za = openForReading(zipPath);
    const zip_int64_t index = firstEntry(za.get(), zipPath);
    ZipEntry e;
    e.Name = entryName(za.get(), static_cast<zip_uint64_t>(index), zipPath);
    readEntry(za.get(), static_cast<zip_uint64_t>(index), zipPath, [&](QByteArrayView piece) { e.Data.append(piece); });
    return e;
}

QString ZipExtractFirst(const QString& zipPath, const QString& folder) {
    Archive za = openForReading(zipPath);
    const zip_int64_t index = firstEntry(za.get(), zipPath);
    const QString name = entryName(za.get(), static_cast<zip_uint64_t>(index), zipPath);
    // The entry goes into the folder asked for and nowhere else.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        throw Exception(zipPath + QLatin1Char('\n') +
                        QStringLiteral("ZIP ファイルの中のファイル名が正しくありません。") + QLatin1Char('\n') + name);
    // A symbolic link (an entry of a Unix archive with the link file type) is never written out.
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (lz().zip_file_get_external_attributes(za.get(), static_cast<zip_uint64_t>(index), 0, &opsys,
                                              &attributes) == 0 &&
        opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK)
        throw Exception(zipPath + QLatin1Char('\n') +
                        QStringLiteral("ZIP ファイルの中のファイルが通常のファイルではありません。") +
                        QLatin1Char('\n') + name);
    const QString target = QDir(folder).filePath(name);
    QByteArray data;
    readEntry(za.get(), static_cast<zip_uint64_t>(index), zipPath, [&](QByteArrayView piece) { data.append(piece); });
    replaceFile(target, data, 0600);
    return target;
}

}  // namespace plat
