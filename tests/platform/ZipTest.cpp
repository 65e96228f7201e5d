#include "CodePages.h"
#include "FileWriter.h"
#include "WinErrors.h"
#include "TestSupport.h"
#include "Zip.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>

using namespace plat;
using testsupport::PathInHome;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {
uint32_t crc32(const QByteArray& data) {
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : data) {
        c ^= static_cast<uint8_t>(ch);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}
void le16(QByteArray& b, uint32_t v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); }
void le32(QByteArray& b, uint32_t v) {
    le16(b, v & 0xFFFF);
    le16(b, v >> 16);
}

// A one-entry archive, stored (not deflated), with the name bytes as given, the general flags
// (bit 11: the name is UTF-8), the maker (high byte 3: Unix) and the external attributes (on Unix
// the file mode in the high half): what another program may have written.
QByteArray storedZip(const QByteArray& name, const QByteArray& data, uint16_t flags, uint16_t madeBy = 20,
                     uint32_t external = 0) {
    QByteArray z;
    const uint32_t crc = crc32(data);
    le32(z, 0x04034b50);
    le16(z, 20), le16(z, flags), le16(z, 0), le16(z, 0), le16(z, 0x21);
    le32(z, crc), le32(z, data.size()), le32(z, data.size());
    le16(z, name.size()), le16(z, 0);
    z += name;
    z += data;
    const uint32_t central = z.size();
    le32(z, 0x02014b50);
    le16(z, madeBy), le16(z, 20), le16(z, flags), le16(z, 0), le16(z, 0), le16(z, 0x21);
    le32(z, crc), le32(z, data.size()), le32(z, data.size());
    le16(z, name.size()), le16(z, 0), le16(z, 0), le16(z, 0), le16(z, 0);
    le32(z, external), le32(z, 0);
    z += name;
    const uint32_t centralSize = z.size() - central;
    le32(z, 0x06054b50);
    le16(z, 0), le16(z, 0), le16(z, 1), le16(z, 1);
    le32(z, centralSize), le32(z, central), le16(z, 0);
    return z;
}
}  // namespace

TEST(Zip, RoundTripOfOneDeflatedEntry) {
    QByteArray text;
    for (int i = 0; i < 5000; ++i) text += "line " + QByteArray::number(i) + "\r\n";
    const QString src = PathInHome("Dir1/Str5.wrk");
    WriteFile(src, text);
    const QString zip = PathInHome("Dir1/Str5.zip");
    WriteFile(zip, "old archive");  // replaced
    ZipAddFile(zip, src);
    EXPECT_LT(QFileInfo(zip).size(), text.size() / 4);  // deflated, not stored
    EXPECT_EQ(ZipEntryNames(zip), QStringList{"Str5.wrk"});

    const ZipEntry e = ZipReadFirst(zip);
    EXPECT_EQ(e.Name, QStringLiteral("Str5.wrk"));
    EXPECT_EQ(e.Data, text);

    QFile::remove(src);
    WriteFile(PathInHome("Dir1/other"), "x");
    EXPECT_EQ(ZipExtractFirst(zip, PathInHome("Dir1")), src);
    EXPECT_EQ(ReadFile(src), text);
    WriteFile(src, "changed since");  // extracting again replaces the file
    ZipExtractFirst(zip, QFileInfo(src).path());
    EXPECT_EQ(ReadFile(src), text);
    EXPECT_EQ(QDir(PathInHome("Dir1")).entryList(QDir::Files), (QStringList{"other", "Str5.wrk", "Str5.zip"}));
}

TEST(Zip, EmptyEntryAndJapaneseNames) {
    const QString zip = PathInHome("e.zip");
    ZipWriteEntry(zip, QStringLiteral("空.wrk"), QByteArray());
    const ZipEntry e = ZipReadFirst(zip);
    EXPECT_EQ(e.Name, QStringLiteral("空.wrk"));
    EXPECT_TRUE(e.Data.isEmpty());
    // The name was written flagged UTF-8: bit 11 of the local header's flags.
    const QByteArray bytes = ReadFile(zip);
    ASSERT_GE(bytes.size(), 8);
    EXPECT_TRUE(static_cast<uint8_t>(bytes[7]) & 0x08);
    QDir().mkpath(PathInHome("out"));
    EXPECT_EQ(ZipExtractFirst(zip, PathInHome("out")), PathInHome("out") + QStringLiteral("/空.wrk"));
    EXPECT_TRUE(QFileInfo::exists(PathInHome("out/空.wrk")));
    EXPECT_EQ(QFileInfo(PathInHome("out/空.wrk")).size(), 0);
}

// Names not flagged UTF-8 are code page 932; flagged ones are UTF-8; ASCII reads either way.
TEST(Zip, NamesWithoutTheUtf8FlagAreCodePage932) {
    const QString japanese = QStringLiteral("テスト表.wrk");  // 表 has 0x5C as its second byte
    struct Row {
        QByteArray rawName;
        uint16_t flags;
        QString name;
    } rows[] = {
        {EncodeCodePage(CP_SJIS, japanese), 0, japanese},
        {japanese.toUtf8(), 0x0800, japanese},
        {"Str0.wrk", 0, "Str0.wrk"},
        {"Str0.wrk", 0x0800, "Str0.wrk"},
        {(QChar(0xFEFF) + japanese).toUtf8(), 0x0800, QChar(0xFEFF) + japanese},
        {(QChar(0xFFFE) + japanese).toUtf8(), 0x0800, QChar(0xFFFE) + japanese},
    };
    for (const Row& row : rows) {
        const QString zip = PathInHome("n.zip");
        WriteFile(zip, storedZip(row.rawName, "data", row.flags));
        const ZipEntry e = ZipReadFirst(zip);
        EXPECT_EQ(e.Name, row.name) << row.rawName.toHex().constData();
        EXPECT_EQ(e.Data, QByteArray("data"));
    }
}

TEST(Zip, DamagedArchivesRaiseJapaneseErrors) {
    const QByteArray good = storedZip("a.txt", "hello, world", 0);
    QByteArray badCrc = good;
    badCrc[30 + 5] = 'H';  // the data no longer matches its checksum
    QByteArray cut = good.left(good.size() - 10);
    QByteArray noEntries;
    le32(noEntries, 0x06054b50);
    noEntries.append(18, '\0');
    struct Row {
        const char* what;
        QByteArray bytes;
    } rows[] = {
        {"not a zip", "this is plain text, not an archive"},
        {"empty file", QByteArray()},
        {"checksum", badCrc},
        {"truncated", cut},
        {"no entries", noEntries},
    };
    for (const Row& row : rows) {
        const QString zip = PathInHome("bad.zip");
        WriteFile(zip, row.bytes);
        const QString folder = PathInHome("x");
        QDir().mkpath(folder);
        try {
            ZipExtractFirst(zip, folder);
            ADD_FAILURE() << row.what << ": extracted";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message.startsWith(zip)) << row.what;
            EXPECT_TRUE(e.Message.contains(QStringLiteral("ZIP"))) << row.what << ": " << e.what();
        }
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty()) << row.what;  // nothing half-written is left
    }
    EXPECT_THROW(ZipReadFirst(PathInHome("missing.zip")), Exception);
    EXPECT_THROW(ZipAddFile(PathInHome("a.zip"), PathInHome("missing.wrk")), EFileError);
    EXPECT_THROW(ZipWriteEntry(testsupport::Home() + "/no/such/a.zip", "a", "x"), Exception);
}

// Into an existing folder (so that only the guard can refuse), no entry escapes it: names with
// "..", a folder part or an absolute path, and a symbolic link entry are refused and write nothing.
TEST(Zip, EntriesThatWouldLeaveTheFolderAreRefused) {
    const QString in = PathInHome("in");
    QDir().mkpath(in + "/sub");
    const QString absolute = testsupport::Home() + "/abs.txt";
    const uint32_t linkMode = (S_IFLNK | 0777u) << 16;
    struct Row {
        QByteArray name;
        uint16_t madeBy;
        uint32_t external;
    } rows[] = {
        {"../evil.txt", 20, 0},
        {"..", 20, 0},
        {"sub/a.txt", 20, 0},
        {"sub\\a.txt", 20, 0},
        {absolute.toUtf8(), 20, 0},
        {"link", 0x0314, linkMode},  // made on Unix, a link whose target is the data
    };
    const QString zip = PathInHome("p.zip");
    for (const Row& r : rows) {
        WriteFile(zip, storedZip(r.name, "x", 0, r.madeBy, r.external));
        EXPECT_THROW(ZipExtractFirst(zip, in), Exception) << r.name.constData();
    }
    EXPECT_FALSE(QFileInfo::exists(testsupport::Home() + "/evil.txt"));
    EXPECT_FALSE(QFileInfo::exists(absolute));
    EXPECT_TRUE(QDir(in).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
    EXPECT_TRUE(QDir(in + "/sub").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    // The same archive maker with a plain file mode extracts.
    WriteFile(zip, storedZip("plain.txt", "x", 0, 0x0314, (S_IFREG | 0644u) << 16));
    EXPECT_EQ(ReadFile(ZipExtractFirst(zip, in)), QByteArray("x"));
}

// A write that fails part-way leaves the old archive, and the old extracted file, as they were.
TEST(Zip, AFailedWriteLeavesTheOldFile) {
    const QString dir = PathInHome("w");
    QDir().mkpath(dir);
    const QString zip = dir + "/Str1.zip";
    ZipWriteEntry(zip, "Str1.wrk", "old text");
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(zip).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // the program's own work files are private
    const QByteArray oldArchive = ReadFile(zip);
    ZipExtractFirst(zip, dir);
    {
        ScopedWriteFault fault(20);
        try {
            ZipWriteEntry(zip, "Str1.wrk", QByteArray(10000, 'n'));
            ADD_FAILURE() << "archive written despite the fault";
        } catch (const EFileError& e) {
            EXPECT_EQ(e.WinError, ERROR_DISK_FULL);
            EXPECT_TRUE(e.Message.startsWith(zip + "\n")) << e.what();
        }
        EXPECT_THROW(ZipExtractFirst(zip, dir), EFileError);
    }
    EXPECT_EQ(ReadFile(zip), oldArchive);
    EXPECT_EQ(ReadFile(dir + "/Str1.wrk"), QByteArray("old text"));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), (QStringList{"Str1.wrk", "Str1.zip"}));
}

// Without a usable libzip (missing, or without its routines) every routine fails with a message
// naming the library, writes nothing and leaves an existing archive as it was.
TEST(Zip, AnUnloadableLibraryIsReportedAndChangesNothing) {
    const QString dir = PathInHome("z");
    const QString out = dir + "/out";
    QDir().mkpath(out);
    const QString zip = dir + "/Str1.zip";
    ZipWriteEntry(zip, "Str1.wrk", "old text");  // the usual library is already loaded
    const QByteArray oldArchive = ReadFile(zip);
    const QString src = dir + "/new.wrk";
    WriteFile(src, "new text");
    struct Restore {
        ~Restore() { SetZipLibraryNameForTest(nullptr); }
    } restore;
    struct Call {
        const char* what;
        std::function<void()> run;
    } calls[] = {
        {"write", [&] { ZipWriteEntry(zip, "Str1.wrk", "new text"); }},
        {"add", [&] { ZipAddFile(zip, src); }},
        {"names", [&] { ZipEntryNames(zip); }},
        {"read", [&] { ZipReadFirst(zip); }},
        {"extract", [&] { ZipExtractFirst(zip, out); }},
    };
    for (const char* library : {"libmrza-no-such-zip.so.4", "libc.so.6"}) {
        SetZipLibraryNameForTest(library);
        for (const Call& call : calls) {
            try {
                call.run();
                ADD_FAILURE() << library << ", " << call.what << ": no failure";
            } catch (const Exception& e) {
                EXPECT_TRUE(e.Message.startsWith(zip + "\n"))
                    << library << ", " << call.what << ": " << e.what();
                EXPECT_TRUE(e.Message.contains(QString::fromUtf8(library))) << call.what << ": " << e.what();
            }
        }
    }
    EXPECT_EQ(ReadFile(zip), oldArchive);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), (QStringList{"new.wrk", "Str1.zip"}));
    EXPECT_TRUE(QDir(out).entryList(QDir::Files | QDir::Hidden).isEmpty());
    SetZipLibraryNameForTest(nullptr);  // the usual library works again
    EXPECT_EQ(ZipReadFirst(zip).Data, QByteArray("old text"));
}
